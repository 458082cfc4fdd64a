/*
 * Puts the rules in Model on the screen and under the keys. A key press reaches HandleCommandKey
 * or, while a question is open, HandleChoiceKey; those call Model, and AfterMove then passes on
 * its Changed mark and refreshes the panels and cards. Model calls back through TriPeaksTable for
 * redraws, tones, the bonus panel and two 200 ms timers, and when one of those expires the cleared
 * board or the game is finished off. While either timer runs, Busy holds back all but the
 * information keys. The frame's state is mirrored into Model.game.State, which is part of the
 * saved record.
 */
#include "TriPeaksWindow.h"

#include <QFont>
#include <QPalette>

#include "CardPrompts.h"
#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::threecrests {

namespace {

// The width fits the three counters exactly: 10 + 250 + 12 + 250 + 12 + 250 + 10 = 794.
constexpr int kClientWidth = 794;
constexpr int kClientHeight = 523;
constexpr int kCardWidth = cards::kSheetColumnWidth;
constexpr int kCardHeight = cards::kSheetRowHeight;
// With cards 71 wide, the stock ends at 319 + 71 = 390, so 6 pixels part it from the discard at
// 396.
const QRect kDiscardRect(396, 380, kCardWidth, kCardHeight);
const QRect kStockRect(319, 380, kCardWidth, kCardHeight);

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Try Peaks Solitaire");
    s.savedGame = TriPeaksSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Try Peaks Solitaire version 1.0a");
    return s;
}

}  // namespace

TriPeaksWindow::TriPeaksWindow() : GameFrame("threecrests", Settings()) {
    setWindowTitle(QStringLiteral("Korvane TriPeaks Solitaire"));
    QWidget* main = cards::MakeTablePanel(this, {kClientWidth, kClientHeight});

    // The table asks Sprites for its cards through this callback, so a change in Model shows once
    // a repaint is requested; no copy of the board is kept here.
    table_ = new cards::CardTable(main, {kClientWidth, kClientHeight}, {cards::MakeCardSheet()},
                                  [this] { return Sprites(); });
    table_->setGeometry(0, 0, kClientWidth, kClientHeight);
    pnlScore_ = cards::MakeTableLabel(main, QString(), {10, 10, 250, 40}, 22);
    pnlBoardsCompleted_ = cards::MakeTableLabel(main, QString(), {272, 10, 250, 40}, 22);
    pnlDealsLeft_ = cards::MakeTableLabel(main, QString(), {534, 10, 250, 40}, 22);
    // QRect::bottom() is top + height - 1: a card 96 high gives 475, so the count runs from 479 to
    // 503, inside the height of 523.
    pnlCardsLeft_ = cards::MakeTableLabel(main, QString(), {kStockRect.left(), kStockRect.bottom() + 4, kCardWidth, 24}, 16);
    pnlCardsLeft_->hide();
    pnlBonus_ = cards::MakeTableLabel(main, QString(), {247, 56, 300, 44}, 24);
    // Qt does not paint a child widget's Window colour unless this is set; without it the red
    // below would not show.
    pnlBonus_->setAutoFillBackground(true);
    QPalette red = pnlBonus_->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    red.setColor(QPalette::WindowText, QColor(255, 255, 255));
    pnlBonus_->setPalette(red);
    pnlBonus_->hide();

    tmrBonus.setOnTimer([this] { pnlBonus_->hide(); });
    tmrGameOver.setOnTimer([this] { EndGame(); });
    // This step comes from a timer and not from a key, so it must call AfterMove itself, or the
    // new counters and the unsaved mark would be missed.
    tmrBoardCompleted.setOnTimer([this] {
        Model.BoardCompleted(ProgramRandom());
        AfterMove();
    });
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    ContentPanel = main;
}

TriPeaksWindow::~TriPeaksWindow() = default;

// The board and counters are set up before the first state is entered, because entering gs_Welcome
// speaks and then moves straight on to gs_None.
void TriPeaksWindow::FormCreate() {
    Model.InitBoard();
    ShowCounters();
    SetGameState(gs_Welcome);
}

bool TriPeaksWindow::GameInProgress() const {
    const auto s = GameState();
    // F7 and Shift+F7 work with or without a game, so the statistics questions count as play only
    // when they were opened from gs_Playing; the three confirmations count by themselves.
    return s == gs_Playing || s == gs_ConfirmQuit || s == gs_ConfirmEnd || s == gs_ConfirmNewGame ||
           ((s == gs_ChooseStatistics || s == gs_ChooseStatisticsReset) && PreviousState() == gs_Playing);
}

// ---------------------------------------------------------------- options

void TriPeaksWindow::LoadOptions() { Model.Options = LoadGameOptions<TriPeaksOptions>("JIR.opt"); }

WriteResult TriPeaksWindow::SaveOptions() { return SaveGameOptions("JIR.opt", Model.Options); }

// ---------------------------------------------------------------- drawing

std::vector<cards::CardSprite> TriPeaksWindow::Sprites() const {
    // Rows are added from the peaks down, so a card that overlaps another comes after it in the
    // list.
    std::vector<cards::CardSprite> s;
    const TTriPeaksGame& g = Model.game;
    for (int r = 0; r < kRows; ++r) {
        for (int p = 0; p < kPositions; ++p) {
            const Place at{r, p};
            // The grid has 4 x 10 = 40 cells but only 28 are places of the board; the other 12 are
            // skipped, as are cards already played.
            if (!UsedPlace(at) || !g.cell(at).Present) continue;
            const TBoardCell& c = g.cell(at);
            // A face-down card is drawn with the back, whose number goes through the same sheet
            // lookup as a card id.
            const int picture = c.Face == kFaceUp ? c.Card : Model.Options.BackCard;
            // The last value marks the active card. With no active card both numbers are -1 and no
            // cell matches.
            s.push_back({QRect(PictureLeft(at), PictureTop(r), kCardWidth, kCardHeight), cards::SheetRectOfId(picture),
                         g.ActiveRow == r && g.ActivePosition == p});
        }
    }
    if (g.StockCount > 0) s.push_back({kStockRect, cards::SheetRectOfId(Model.Options.BackCard)});
    if (g.Discard.Present) s.push_back({kDiscardRect, cards::SheetRectOfId(g.Discard.Card)});
    return s;
}

// update() only schedules a repaint, so several calls in a row are cheap and usually end in one
// drawing.
void TriPeaksWindow::RedrawBoard() { table_->update(); }

void TriPeaksWindow::ShowCounters() {
    const TTriPeaksGame& g = Model.game;
    pnlScore_->setText(QStringLiteral("Score: %1").arg(g.Score));
    pnlBoardsCompleted_->setText(QStringLiteral("Boards completed: %1").arg(g.BoardsCleared));
    pnlDealsLeft_->setText(QStringLiteral("Deals left: %1").arg(g.DealsLeft));
    pnlCardsLeft_->setText(QString::number(g.StockCount));
    // Visibility follows the discard, not the stock: with the last stock card turned the label
    // still shows 0, and before a deal it stays hidden.
    pnlCardsLeft_->setVisible(g.Discard.Present);
}

void TriPeaksWindow::ShowBonus(int points) {
    pnlBonus_->setText(QStringLiteral("Bonus %1 points!").arg(points));
    pnlBonus_->show();
    pnlBonus_->raise();
    // Restarting gives a second bonus its own full two seconds when it arrives while the first is
    // still shown.
    tmrBonus.restart();
}

void TriPeaksWindow::Tone(int hertz) { PlayToneAndWait(hertz, 250); }

// ---------------------------------------------------------------- states

void TriPeaksWindow::UpdateCaption() {
    const auto s = GameState();
    // The question states match neither branch and keep the caption they were opened under.
    // Model.game.GameType must be set before gs_Playing is entered, since the caption is read from
    // it here.
    if (s == gs_None || s == gs_GameOver)
        setWindowTitle(QStringLiteral("KV TriPeaks Solitaire"));
    else if (s == gs_Playing)
        setWindowTitle(Model.game.GameType == kLongGame ? QStringLiteral("KV TriPeaks Solitaire - Long game")
                                                        : QStringLiteral("KV TriPeaks Solitaire - Short game"));
}

void TriPeaksWindow::OnEnterState(std::uint8_t state) {
    UpdateCaption();
    if (state == gs_Welcome) {
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        // This enters gs_None from inside the entry to gs_Welcome; the return keeps the outer call
        // from speaking a prompt again.
        SetGameState(gs_None);
        return;
    }
    SpeakStatePrompt();
}

QString TriPeaksWindow::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Try-Peaks Solitaire.");
    case gs_None:
    case gs_GameOver: return IdlePrompt();
    case gs_Playing: return Q(Model.PlayingPrompt());
    case gs_ChooseStatistics:
        return verbose ? QStringLiteral("Hit L to hear your long game statistics. Hit S to hear your short game "
                                        "statistics. Hit Escape to cancel.")
                       : QStringLiteral("Hit L or S or Escape to cancel.");
    case gs_ChooseStatisticsReset:
        return verbose ? QStringLiteral("Hit L to reset your long game statistics. Hit S to reset your short game "
                                        "statistics. Hit Escape to cancel.")
                       : QStringLiteral("Hit L or S or Escape to cancel.");
    case gs_ConfirmQuit:
        return QString::fromUtf8(cards::kConfirmQuitUnsavedPrompt);
    case gs_ConfirmEnd:
        return QString::fromUtf8(cards::kConfirmEndPrompt);
    case gs_ConfirmNewGame: return Q(cards::ConfirmNewGamePrompt("", verbose));
    default: return {};
    }
}

// Relies on the numbering: the questions are 4 to 8 and the states before them 0 to 3. A new state
// has to be placed on the right side of gs_ChooseStatistics.
bool TriPeaksWindow::IsChoiceState(std::uint8_t state) const { return state >= gs_ChooseStatistics; }

QString TriPeaksWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---------------------------------------------------------------- the game

void TriPeaksWindow::StartNewGame() {
    DialogChoice choice;
    choice.title = QStringLiteral("Select game type");
    choice.text = QStringLiteral("Please select the type of game you want to play.");
    choice.spoken = QStringLiteral("Hit S for a Short game. Hit L for a Long game.");
    choice.answers = {{QStringLiteral("&Short"), Qt::Key_S, kShortGame}, {QStringLiteral("&Long"), Qt::Key_L, kLongGame}};
    choice.focused = 0;
    choice.promptDelayMs = 250;
    choice.answerOnRelease = true;
    choice.closable = false;
    const int type = AskChoice(choice);
    // The saved file holds another game now: ending this one keeps it.
    InSavedFile = false;
    // An answer other than kLongGame starts a short game. The deal comes before gs_Playing because
    // the caption and prompt of that state read the model.
    Model.BeginGame(type == kLongGame ? kLongGame : kShortGame, ProgramRandom());
    SetGameState(gs_Playing);
    // The prompt is heard to its end before the start sound and the starter card.
    WaitUntilDone();
    Model.AnnounceStart();
    AfterMove();
}

void TriPeaksWindow::AfterMove() {
    // The mark is only passed on when set: moving the cursor after a card was played must not make
    // the game look saved.
    if (Model.Changed) ChangedSinceSaved = true;
    Model.Changed = false;
    ShowCounters();
    RedrawBoard();
}

// Reached through tmrGameOver, both when play runs out and when the player confirms with E, so
// both endings record a result.
void TriPeaksWindow::EndGame() {
    PlaySoundEffectAndWait(snd_GameOver);
    // The result is recorded before the saved game it came from goes.
    Model.RecordGameResult();
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SayTextAndWait(QStringLiteral("Game over. Hit F5 to hear your final score."));
    SetGameState(gs_GameOver);
}

void TriPeaksWindow::SaveGame() {
    if (!Playing()) {
        SayText(QStringLiteral("You cannot save a game, because you are not playing a game!"));
        return;
    }
    RecordBuffer record = NewSavedGameRecord();
    // Only gs_Playing gets this far, so that is the state written. The game fills the record from
    // 8 to 8 + 624 = 632, its full size.
    Model.game.write(record, kGameOffset);
    SaveGameRecord(std::move(record));
}

void TriPeaksWindow::RezoomGame() {
    const auto record = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver);
    // Without a record the current game and its undo step stay untouched.
    if (!record) return;
    Model.game = TTriPeaksGame::read(*record, kGameOffset);
    // A position of another game is no step back.
    Model.Snapshot.reset();
    InSavedFile = true;
    ShowCounters();
    RedrawBoard();
    SetGameState(gs_Playing);
    ChangedSinceSaved = false;
    // A mark left from before the load would make the next AfterMove report the loaded game as
    // changed.
    Model.Changed = false;
}

// ---------------------------------------------------------------- keys

void TriPeaksWindow::StatisticsChoice(const KeyEvent& ev, bool reset) {
    if (ev.key == VK_ESCAPE) {
        SayTextAndWait(reset ? QStringLiteral("Reset statistics cancelled. ")
                             : QStringLiteral("Speak statistics cancelled. "));
        SetGameState(PreviousState());
        return;
    }
    // Zero can stand for no choice because the types are 1 and 2; another key leaves the question
    // open.
    const int type = ev.is('L') ? kLongGame : ev.is('S') ? kShortGame : 0;
    if (!type) return;
    if (reset) {
        // The fresh record is all zeros, and it is saved before the reset is announced.
        Model.Options.StatisticsOf(type) = {};
        SaveOptionsReported();
        SayTextAndWait(Q(StatisticsResetText(type)));
    } else {
        SayTextAndWait(Q(StatisticsText(type, Model.Options.StatisticsOf(type))));
    }
    // Leaves a second between the figures and the prompt spoken on returning to the earlier state.
    PauseFor(1000);
    SetGameState(PreviousState());
}

void TriPeaksWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ChooseStatistics: StatisticsChoice(ev, false); break;
    case gs_ChooseStatisticsReset: StatisticsChoice(ev, true); break;
    case gs_ConfirmEnd:
        if (Busy()) break;  // the game is being ended
        if (ev.is(VK_ESCAPE)) {
            CancelEnd(gs_Playing);
        } else if (ev.is('E')) {
            SayTextAndWait(QStringLiteral("Your current game has been ended."));
            // The state stays gs_ConfirmEnd until EndGame has run; meanwhile Busy makes a second E
            // or a late Escape do nothing.
            tmrGameOver.start();
        }
        break;
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { StartNewGame(); }); break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); break;
    default: break;
    }
}

// The keys that only tell: they answer while a board or the game ends too.
bool TriPeaksWindow::InformationKey(const KeyEvent& ev) {
    if (ev.is(VK_UP) || ev.is(VK_F3)) {
        Model.SpeakCardsRevealed();
    } else if (ev.is(VK_DOWN)) {
        Model.SpeakTopDiscard();
    } else if (ev.is('A')) {
        Model.SpeakCardPosition();
    } else if (ev.is(VK_F4)) {
        Model.SpeakGameType();
    } else if (ev.is(VK_F4, ssShift)) {
        Model.SpeakStockCount();
    } else if (ev.is(VK_F5)) {
        Model.SpeakScore();
    } else if (ev.is(VK_F2) || ev.is(VK_F2, ssShift)) {
        // F2 is passed on from here because HandleCommandKey swallows what is left over while
        // Busy.
        HandleShellKey(ev);
    } else {
        return false;
    }
    return true;
}

bool TriPeaksWindow::PlayKey(const KeyEvent& ev) {
    if (ev.is(VK_BACK)) {
        Model.UndoLastMove();
    } else if (ev.is(VK_SPACE)) {
        Model.PlayCard();
    } else if (ev.is(VK_LEFT)) {
        Model.MoveActiveLeft();
    } else if (ev.is(VK_RIGHT)) {
        Model.MoveActiveRight();
    } else if (ev.is(VK_DOWN, ssShift)) {
        Model.TurnStockCard();
    } else if (ev.is('D')) {
        Model.PlayerDeal(ProgramRandom());
    } else {
        return false;
    }
    // Runs for every play key, even one the rules turned down; then Changed is unset and the
    // redraw shows the same position.
    AfterMove();
    return true;
}

bool TriPeaksWindow::HandleCommandKey(const KeyEvent& ev) {
    // The order matters: reports answer first, then Busy consumes the rest by returning true, and
    // only after that can keys change the game or the state.
    if (InformationKey(ev)) return true;
    if (Busy()) return true;
    if (PlayKey(ev)) return true;
    if (EndNewQuitKey(ev, Playing(), {gs_ConfirmEnd, gs_ConfirmNewGame, gs_ConfirmQuit}, [this] { StartNewGame(); }))
        return true;
    if (ev.is('R')) {
        RezoomGame();
    } else if (ev.is('S')) {
        SaveGame();
    } else if (ev.is(VK_F7)) {
        SetGameState(gs_ChooseStatistics);
    } else if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ChooseStatisticsReset);
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

}  // namespace korvane::threecrests
