/*
 * Shows the Hearts table, takes the player's keys and looks after the saved game, while the model
 * decides what is played and said. A key goes from FormKeyDown through InformationKey to
 * CommandKey, which runs the longer model steps inside RunStep; the model answers through Link,
 * which places cards, starts the end timer and records results. The card controls are indexed by
 * Id 1..52 and hold the faces on show; Faces in the game record is a copy, taken when cards are
 * hidden or a game is saved. The controls must exist before any layout, and controlsMade_ keeps
 * early resize events away from them.
 */
#include "HeartsWindow.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include "FrameVoice.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

namespace korvane::pointtricks {

using klondike::ClientArea;
using klondike::TPlayingCard;
using tricks::At;

namespace {

// The starting size only; places are stored as proportions of the table, so the layout follows
// later changes of size.
constexpr int kDesignWidth = 792;
constexpr int kDesignHeight = 573;

// Places in tenths of a percent of the client area.
struct Place {
    int left, top;
};
// Indexed by At(seat), in the order South, West, North, East. East's left of 520 is about 412
// pixels on a table 792 wide.
constexpr std::array<Place, tricks::kSeats> kTrickPlaces = {{{425, 576}, {330, 417}, {425, 258}, {520, 417}}};

// i counts from 0, while hand positions in the model count from 1. Cards are 33 apart, so South's
// thirteen run from left 227 to 227 + 33 * 12 = 623; West and East run down the side in the same
// way, from top 225 to 621.
Place HandPlace(TSeat s, int i) {
    switch (s) {
        case seSouth: return {227 + 33 * i, 813};
        case seWest: return {99, 225 + 33 * i};
        case seNorth: return {227 + 33 * i, 33};
        default: return {751, 225 + 33 * i};
    }
}

// The range test relies on the West, North and East turns having the neighbouring values 7, 8 and
// 9; South's turn, 10, must stay outside it or South could not play.
bool InComputerChain(std::uint8_t s) {
    return s == gs_Dealing || s == gs_ComputersPass || (s >= gs_WestTurn && s <= gs_EastTurn) ||
           s == gs_TrickComplete;
}

}  // namespace

// What the model asks of the window.
class HeartsWindow::Link : public HeartsTable {
public:
    explicit Link(HeartsWindow& w) : w_(w) {}

    void LayOutHand(TSeat s) override { w_.LayOutHand(s); }
    void ShowTrickCard(TSeat s, const TDeckCard& c) override { w_.ShowTrickCard(s, c); }
    void HideTrick() override { w_.HideTrick(); }
    void HideAllCards() override { w_.HideAllCards(); }
    void ShowRunningScores() override { w_.ShowRunningScores(); }
    void HighlightCursorCard() override { w_.HighlightCursorCard(); }
    // The move is relative to where the card stands, about 19 pixels on a table 573 high. It must
    // therefore be called once for each change of mark: a second call with the same value would
    // shift the card again.
    void PassMarkShown(const TDeckCard& c, bool marked) override {
        TPlayingCard* card = w_.Control(c.Id);
        const int step = w_.Client().H(33);
        card->move(card->x(), card->y() + (marked ? -step : step));
    }
    bool SavedGameExists() override { return FileExists(w_.SavedGamePath()); }
    void StartEndTimer() override { w_.tmrEndGame.start(); }
    void GameResult(bool won) override { w_.RecordResult(won); }
    void InternalError(const std::string& shown) override {
        // The message box holds up the step until it is answered, so the loss is recorded and the
        // program closed only afterwards.
        QMessageBox::critical(&w_, QStringLiteral("Korvane Hearts"), QString::fromStdString(shown));
        // The game is lost and the program closes without a further question.
        if (w_.GameInProgress()) w_.RecordResult(false);
        w_.Quit();
    }

private:
    HeartsWindow& w_;
};

HeartsWindow::HeartsWindow()
    : ShellWindow("pointtricks"), FamilyFiles(*this, klondike::OptionsLayout::Hearts) {
    SetGameName(QStringLiteral("Hearts"));
    setWindowTitle(QStringLiteral("Korvane Hearts"));
    StatisticsFailedText = "The statistics could not be saved.";
    // Naming the hints one by one leaves out the minimise and maximise buttons; the M key changes
    // the size instead.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The key handler clears the pending marks itself, once it knows the key
    // is taken.
    AutoClearToggleMarks = false;

    table_ = new QWidget(this);
    table_->setObjectName(QStringLiteral("pnlTable"));
    table_->setAutoFillBackground(true);
    QPalette p = table_->palette();
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    table_->setPalette(p);
    setCentralWidget(table_);
    resize(kDesignWidth, kDesignHeight);
    // Without a primary screen the window stays where the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    grpScores_ = new QGroupBox(QStringLiteral("  Running scores  "), table_);
    grpScores_->setObjectName(QStringLiteral("grpScores"));
    QPalette gp = grpScores_->palette();
    gp.setColor(QPalette::WindowText, QColor(255, 255, 255));
    grpScores_->setPalette(gp);
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), grpScores_);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblNorth_ = label("lblNorth", "North : 0");
    lblSouth_ = label("lblSouth", "South : 0");
    lblWest_ = label("lblWest", "West : 0");
    lblEast_ = label("lblEast", "East : 0");
    lblEast_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    voice_ = std::make_unique<cards::FrameVoice>(*this);
    link_ = std::make_unique<Link>(*this);
    // The model keeps references to the voice and the link, so both must exist before it is made.
    model_ = std::make_unique<Hearts>(*voice_, *link_, ProgramRandom());

    // The table can be resized before FormCreate has made the cards, and ResizeCards would then
    // have no controls to work on.
    klondike::WhenResized(table_, [this] {
        if (controlsMade_) ResizeCards();
    });
    tmrStart.setOnTimer([this] { tmrStartTimer(); });
    GreetBeforeFirstKey(tmrStart);
    tmrEndGame.setOnTimer([this] { tmrEndGameTimer(); });
}

// Defaulted here because Link is defined in this file and is a complete type at this point.
HeartsWindow::~HeartsWindow() = default;

std::string HeartsWindow::SavedGamePath() const { return ProgramFile("pointtricks.gam"); }

ClientArea HeartsWindow::Client() const { return ClientArea{table_->width(), table_->height()}; }

// ---------------------------------------------------------------- start

void HeartsWindow::FormCreate() {
    // The state is set without its prompt here. The prompt comes from tmrStartTimer, which enters
    // state 0 in the normal way once the timer fires.
    model_->Finished = false;
    LoadFamilyStatistics();
    model_->SetStateQuietly(gs_NoGame);
    model_->InitDeck();
    CreateCardControls();
    LastSpokenText.clear();
    tmrStart.start();
}

void HeartsWindow::CreateCardControls() {
    const klondike::CardMetrics m = klondike::CardMetricsFor(Client());
    for (int id = 1; id <= cards::kDeckSize; ++id) {
        const TDeckCard c = CardOf(id);
        auto* card = new TPlayingCard(table_, c.Rank, c.Suit);
        QFont f = card->font();
        // Qt takes only point sizes above zero, so a very small table still gets 1.
        f.setPointSize(std::max(1, m.fontSize));
        card->setFont(f);
        card->resize(m.width, m.height);
        // Indexed by the Id itself, so slot 0 stays unused.
        Cards[std::size_t(id)] = card;
    }
    // Set only after the whole loop, since ResizeCards goes through all 52 controls as soon as
    // this is true.
    controlsMade_ = true;
}

void HeartsWindow::tmrStartTimer() {
    ResizeCards();
    ProcessMessages();
    model_->InitDeck();
    model_->SetGameState(gs_NoGame);
}

// ---------------------------------------------------------------- the table

void HeartsWindow::PlaceCard(int id, int left, int top) {
    TPlayingCard* card = Control(id);
    card->move(left, top);
    card->SetZOrder(true);
    card->show();
}

void HeartsWindow::LayOutHand(TSeat s) {
    const ClientArea a = Client();
    for (int p = 1; p <= model_->HandCount(s); ++p) {
        const Place at = HandPlace(s, p - 1);
        const int id = model_->HandCard(s, p).Id;
        PlaceCard(id, a.W(at.left), a.H(at.top));
        Control(id)->SetCardFace(s == seSouth ? klondike::cs_FaceUp : klondike::cs_FaceDown);
    }
}

// The face is turned before the card is moved, so it is never seen face down at its trick place.
// Letting events run here means that other handlers can be entered in the middle of a model step;
// busy_ is what makes FormKeyDown and ConfirmClose turn them away.
void HeartsWindow::ShowTrickCard(TSeat s, const TDeckCard& c) {
    const ClientArea a = Client();
    const Place at = kTrickPlaces[At(s)];
    Control(c.Id)->SetCardFace(klondike::cs_FaceUp);
    PlaceCard(c.Id, a.W(at.left), a.H(at.top));
    ProcessMessages();  // the card is seen on the table; keys meanwhile are dropped
}

void HeartsWindow::HideTrick() {
    const THeartsGame& g = model_->game;
    for (int i = 0; i < g.TrickCount; ++i) {
        const int id = g.Trick[std::size_t(i)].Id;
        // An Id that is no card has no control, so it is passed over.
        if (cards::IsCardId(id)) Control(id)->hide();
    }
}

void HeartsWindow::HideAllCards() {
    for (int id = 1; id <= cards::kDeckSize; ++id) {
        // The face is copied to the record before the card is hidden, so LayOutTable can put it
        // back. Do not call this between loading a saved game and laying it out: the old controls
        // would overwrite the loaded faces.
        model_->game.Faces[std::size_t(id - 1)] = Control(id)->CardState();
        Control(id)->hide();
    }
}

void HeartsWindow::ResizeCards() {
    if (!controlsMade_) return;
    HideAllCards();
    const klondike::CardMetrics m = klondike::CardMetricsFor(Client());
    for (int id = 1; id <= cards::kDeckSize; ++id) {
        TPlayingCard* card = Control(id);
        card->resize(m.width, m.height);
        QFont f = card->font();
        f.setPointSize(std::max(1, m.fontSize));
        card->setFont(f);
    }
    // HideAllCards above has just brought Faces up to date, so the record can be used as it is.
    LayOutTable(true);
}

// With facesFromRecord the cards are only hidden and Faces is left alone, as a loaded game needs;
// otherwise the faces on show are first copied into it. Either way, every face is set from Faces
// at the end.
void HeartsWindow::LayOutTable(bool facesFromRecord) {
    const ClientArea a = Client();
    grpScores_->setGeometry(a.W(740), a.H(10), a.W(236), a.H(142));
    const int bw = grpScores_->width();
    const int bh = grpScores_->height();
    const int lh = bh * 17 / 100;
    lblNorth_->setGeometry(1, bh * 198 / 1000, bw - 4, lh);
    lblSouth_->setGeometry(1, bh * 753 / 1000, bw - 4, lh);
    const int side = bw * 381 / 1000;
    lblWest_->setGeometry(1, bh * 47 / 100, side, lh);
    // East's label ends at bw - 4. For a box 186 wide, side is 70, so West covers 1 to 71 and East
    // 112 to 182, and the two do not meet.
    lblEast_->setGeometry(bw - 4 - side, bh * 47 / 100, side, lh);
    QFont f = grpScores_->font();
    // The size follows the table height: 573 * 8 / 453 gives 10 points.
    f.setPointSize(std::max(1, a.height * 8 / 453));
    grpScores_->setFont(f);

    if (facesFromRecord) {
        for (int id = 1; id <= cards::kDeckSize; ++id) Control(id)->hide();
    } else {
        HideAllCards();
    }
    const THeartsGame& g = model_->game;
    for (TSeat s : tricks::kAllSeats) {
        for (int p = 1; p <= model_->HandCount(s); ++p) {
            const Place at = HandPlace(s, p - 1);
            PlaceCard(model_->HandCard(s, p).Id, a.W(at.left), a.H(at.top));
        }
    }
    // Trick holds the cards in order of play, not by seat, so card i belongs to the seat i places
    // after the leader. With no leader there is no seat to count from, and the trick is skipped.
    if (tricks::IsSeat(g.Leader)) {
        for (int i = 0; i < g.TrickCount; ++i) {
            const Place at = kTrickPlaces[At(tricks::SeatAfter(static_cast<TSeat>(g.Leader), i))];
            PlaceCard(g.Trick[std::size_t(i)].Id, a.W(at.left), a.H(at.top));
        }
    }
    for (int id = 1; id <= cards::kDeckSize; ++id) Control(id)->SetCardFace(g.Faces[std::size_t(id - 1)]);
    HighlightCursorCard();
}

void HeartsWindow::HighlightCursorCard() {
    for (int id = 1; id <= cards::kDeckSize; ++id) {
        TPlayingCard* card = Control(id);
        // The old cursor position is not remembered, so the highlighted card is found by its
        // colour and given back its own.
        if (card->Background() == klondike::kActiveAqua) card->SetBackground(card->FaceColour());
    }
    const int c = model_->game.Cursor;
    // Cursor counts from 1. The test covers 0 and a cursor beyond a hand that has shrunk, such as
    // 13 with twelve cards left; no card is then highlighted.
    if (c >= 1 && c <= model_->HandCount(seSouth))
        Control(model_->HandCard(seSouth, c).Id)->SetBackground(klondike::kActiveAqua);
}

QString HeartsWindow::ScoreLabelText(TSeat s) const { return QString::fromStdString(model_->ScoreLabel(s)); }

void HeartsWindow::ShowRunningScores() {
    lblSouth_->setText(ScoreLabelText(seSouth));
    lblWest_->setText(ScoreLabelText(seWest));
    lblNorth_->setText(ScoreLabelText(seNorth));
    lblEast_->setText(ScoreLabelText(seEast));
}

// ---------------------------------------------------------------- keys

void HeartsWindow::RunStep(const std::function<void()>& step) {
    busy_ = true;
    step();
    // Keys pressed while the cards were played (kept during the spoken
    // announcements) arrive now and are dropped.
    ProcessMessages();
    busy_ = false;
}

void HeartsWindow::FormKeyDown(const KeyEvent& key) {
    const std::uint8_t s = GameState();
    // Keys dropped here do not reach the marks either, so typing during the computers' play leaves
    // them unchanged.
    if (busy_ || InComputerChain(s)) return;
    Marks().noteKey(key, profile().modifiers);
    // A modifier alone is noted above but is no command. Shift with another key passes on, since
    // it changes the arrows, F2 and F3.
    if (key.isModifier()) return;
    // The game has no Ctrl+key help; Alt+F4 is the window's.
    if (key.shift.has(ssCtrl) || key.shift.has(ssAlt)) return;
    if (InformationKey(key)) return;
    // A finished game answers only the information keys until its end has
    // been recorded.
    if (s == gs_GameOver) return;
    CommandKey(key);
}

// Returns true when the key was taken, even if nothing is said, as for F4 with no scores to speak.
// Shift+F2 is not taken here and goes on to CommandKey.
bool HeartsWindow::InformationKey(const KeyEvent& key) {
    if (key.is(VK_ESCAPE) || key.is(VK_ESCAPE, ssShift)) {
        StopSpeech();
    } else if (key.is(VK_F1) || key.is(VK_F1, ssShift)) {
        ShowHelpFile();
    } else if (key.is(VK_F2)) {
        RepeatLastText();
    } else if (key.is(VK_F3)) {
        SayText(model_->TrickCardsText());
    } else if (key.is(VK_F3, ssShift)) {
        SayText(model_->PenaltyCountsText());
    } else if (key.key == VK_F4) {
        const std::string text = model_->RunningScoresText();
        if (!text.empty()) SayText(text);
    } else {
        return false;
    }
    return true;
}

void HeartsWindow::CommandKey(const KeyEvent& key) {
    const std::uint8_t s = GameState();
    const bool shift = key.shift == ssShift;
    const bool choosing = s == gs_ChoosingPass || s == gs_PassChosen;
    // The letters are compared without regard to Shift. Enter depends on the state and does
    // nothing while fewer than three cards are marked, because gs_ChoosingPass has no branch.
    switch (key.key) {
        case VK_RETURN:
            if (key.autoRepeat) return;  // a held Enter plays one card
            if (s == gs_NoGame) {
                StopSpeech();
                NewGame();
            } else if (s == gs_WaitingToDeal) {
                StopSpeech();
                RunStep([this] { model_->DealCards(); });
            } else if (s == gs_PassChosen) {
                RunStep([this] { model_->ExchangeCards(); });
            } else if (s == gs_WaitingToPlay) {
                RunStep([this] { model_->BeginPlay(); });
            } else if (s == gs_SouthTurn) {
                RunStep([this] { model_->CheckHumanPlay(); });
            }
            return;
        case VK_LEFT:
            if (choosing || s == gs_SouthTurn) model_->MoveCursorLeft(shift);
            return;
        case VK_RIGHT:
            if (choosing || s == gs_SouthTurn) model_->MoveCursorRight(shift);
            return;
        case VK_UP:
        case VK_DOWN:
            if (key.shift != ssNone) return;
            if (choosing) {
                if (key.key == VK_UP)
                    model_->SelectPassCard();
                else
                    model_->DeselectPassCard();
            } else if (s == gs_SouthTurn) {
                StopSpeech();
                model_->SpeakCursorCard();
            }
            return;
        case 'E':
            StopSpeech();
            EndGame();
            return;
        case 'M':
            ToggleWindowSize();
            return;
        case 'N':
            StopSpeech();
            NewGame();
            return;
        case 'Q':
            StopSpeech();
            close();
            return;
        case 'R':
            if (s == gs_NoGame) {
                StopSpeech();
                RezoomGame();
            }
            return;
        case 'S':
            StopSpeech();
            SaveGame();
            return;
        default: break;
    }
    if (key.is(VK_F2, ssShift)) {
        // Entering the state again runs its entry action, not just its prompt, so it needs the
        // same protection as a played step.
        RunStep([this] { model_->RepeatStatePrompt(); });
    } else if (key.key == VK_F6) {
        ShowCredits();
    } else if (key.key == VK_F7) {
        SpeakFamilyStatistics();
    } else {
        HandleCommonKey(key);
    }
}

// ---------------------------------------------------------------- the game's files and flow

bool HeartsWindow::GameInProgress() const {
    // A finished game whose end has not yet been recorded still counts, so
    // that closing records it.
    return model_->GameInProgress() || GameState() == gs_GameOver || busy_;
}

// AnswerQuestion, when set, takes the place of the dialog. Any result other than mrYes counts as
// no.
bool HeartsWindow::Ask(FixedQuestion q) { return (AnswerQuestion ? AnswerQuestion(q) : AskFixed(q)) == mrYes; }

void HeartsWindow::RecordResult(bool won) {
    RecordFamilyResult(won ? klondike::kGameWon : klondike::kGameLost);
}

void HeartsWindow::NewGame() {
    if (model_->GameInProgress()) {
        if (!Ask(FixedQuestion::NewGame)) {
            SayText("You have been returned to the current game.");
            return;
        }
        // The loss is recorded only after a yes, and before StartNewGame empties the old game.
        RecordResult(false);
        HideAllCards();
    }
    Marks().disarm(tgStatistics);
    RunStep([this] { model_->StartNewGame(); });
}

void HeartsWindow::EndGame() {
    if (!model_->GameInProgress()) {
        SayText("End game does not function, when there is no game in progress.");
        return;
    }
    if (!Ask(FixedQuestion::EndGame)) {
        SayText("You have been returned to the game.");
        return;
    }
    RecordResult(false);
    SayText("Bad luck. You lose this game.");
    HideAllCards();
    model_->EnterIdleAfterGame();
}

void HeartsWindow::SaveGame() {
    if (!model_->GameInProgress()) {
        SayText("You cannot save a game, when no game is in progress.");
        return;
    }
    // The faces live in the controls during play, so they must be copied before the record is
    // written. This changes nothing if the player then declines.
    for (int id = 1; id <= cards::kDeckSize; ++id)
        model_->game.Faces[std::size_t(id - 1)] = Control(id)->CardState();
    // Looked up before writing, since afterwards the file exists in either case.
    const bool replacing = FileExists(SavedGamePath());
    if (replacing && !Ask(FixedQuestion::SaveGame)) {
        SayText("You have been returned to the game you were playing.");
        return;
    }
    // A failed write returns with the state untouched, so the game on the table goes on and no
    // loss is recorded.
    if (!WriteRecordFile(SavedGamePath(), model_->game.write())) {
        SayText("Your game could not be saved.");
        return;
    }
    if (replacing) RecordResult(false);  // the saved game it replaces counts as lost
    // Set quietly because the message below already gives the player the choices; the idle prompt
    // would be spoken as well. The game being saved gets no result, as it can still be resumed.
    model_->SetStateQuietly(gs_NoGame);
    HideAllCards();
    SayText(
        "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit R to "
        "re-zoom your saved game. Hit Q to quit the program.");
}

void HeartsWindow::RezoomGame() {
    if (model_->GameInProgress()) {
        SayText("You cannot re-zoom a saved game, while a game is in progress.");
        return;
    }
    const std::string path = SavedGamePath();
    // A refusal is followed by the prompt (the voice queues it behind).
    if (!FileExists(path)) {
        SayText("There is no saved game to re-zoom.");
        model_->SayIdlePrompt();
        return;
    }
    const auto bytes = ReadWholeFile(path);
    std::optional<THeartsGame> saved;
    // Only a file of exactly 1480 bytes is passed to read, which then checks its contents.
    if (bytes && bytes->size() == THeartsGame::kSize) saved = THeartsGame::read(RecordBuffer(*bytes));
    // A game is resumed once: the file goes whether it could be read or not.
    DeleteFileIfExists(path);
    if (!saved) {
        SayText(
            "The format of the saved game file has changed. You can no longer re-zoom this saved game. The file has "
            "been deleted from the disk.");
        model_->SayIdlePrompt();
        return;
    }
    // The saved state is held back and the model kept in state 0 while the cards are laid out.
    // SetGameState below then enters it properly, with its entry action and prompt.
    const std::uint8_t state = saved->State;
    saved->State = gs_NoGame;
    model_->game = *saved;
    model_->Finished = false;
    Marks().disarm(tgStatistics);
    // A bare hide instead of HideAllCards, which would replace the loaded Faces with those of the
    // old controls.
    for (int id = 1; id <= cards::kDeckSize; ++id) Control(id)->hide();
    LayOutTable(true);
    ShowRunningScores();
    RunStep([this, state] {
        model_->SetCursorForTurn();
        model_->SetGameState(state);
        HighlightCursorCard();
        // The entry action may have moved the game on; the cursor card is then not announced for a
        // turn that has passed.
        if (model_->State() == state) model_->SpeakCursorCard();
        SayText("Your game has been re-zoomed.");
    });
}

void HeartsWindow::tmrEndGameTimer() { model_->GameOver(); }

// Returning false keeps the window open. During a step it refuses without a question, because the
// model is still in the middle of its work; a game in play is asked about and counts as lost if
// the player agrees.
bool HeartsWindow::ConfirmClose() {
    if (busy_) return false;  // the computers are playing
    if (GameState() == gs_GameOver) {
        // The game has ended: its result is recorded before the window goes.
        tmrEndGame.stop();
        model_->GameOver();
        return true;
    }
    if (!Ask(FixedQuestion::EndGame)) {
        SayText("You have been returned to the game.");
        return false;
    }
    RecordResult(false);
    return true;
}

}  // namespace korvane::pointtricks
