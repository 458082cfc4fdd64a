/*
 * Runs the solitaire's window on Qt: it turns keys into calls on Model, speaks and sounds the
 * outcome, and shows the table and the number panels. A new game or D goes through DealFourCards,
 * which starts tmrDeal4Cards; four Deal4CardsTick calls lay the cards and hand play back. With the
 * deck used up, D leads to GameOver instead, and GameOverTick closes the game when tmrGameOver
 * fires. Until then the state has not changed, so the running timer itself marks the game as
 * ending. Model does not notify the window, so changes show only after ShowPanels or Redraw.
 */
#include "AcesUpWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "CardPrompts.h"
#include "CardSheet.h"
#include "Cards.h"

#include <span>
#include <utility>
#include "platform/ProgramFolder.h"

namespace korvane::rankdiscard {

namespace {

constexpr int kClientWidth = 634;
constexpr int kClientHeight = 452;
// Positions are pixels of the designed 380 by 452 table; paintEvent scales them to the real size.
constexpr int kColumnLeft[kColumns] = {28, 116, 204, 288};
constexpr int kTableTop = 28;
constexpr int kRowStep = 24;
constexpr int kTableWidth = 380;

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QString::fromUtf8(kGameName);
    s.savedGame = AcesUpSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Aces Up Solitaire version 1.0");
    return s;
}

}  // namespace

// The green table: the four column bases and the cards, drawn from the
// card sheet; the active place inverted.
class AcesUpTable : public QWidget {
public:
    // The window is kept to read its Model and card sheet at each paint, so the table holds no
    // copy that could grow stale.
    explicit AcesUpTable(AcesUpWindow* w) : QWidget(w), w_(w) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Drawn at the designed size, scaled with the window.
        p.scale(width() / double(kTableWidth), height() / double(kClientHeight));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const AcesUp& m = w_->Model;
        // Rows are painted from the top down, so a later card lies over the one before it.
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r <= kMaxRow; ++r) {
                const int id = m.CardAt(r, c);
                // Row 0 is always drawn. The first empty place ends the column, which relies on
                // columns having no gaps.
                if (r > 0 && id == 0) break;
                // The base and the first card share the top of 28, so the card covers the base.
                // Row 3 lies at 28 + 24 * 2 = 76.
                const int top = r == 0 ? kTableTop : kTableTop + kRowStep * (r - 1);
                const QRect target(kColumnLeft[c], top, cards::kSheetColumnWidth, cards::kSheetRowHeight);
                // After ClearActiveCard both values are -1, which matches no place, so nothing is
                // inverted.
                const bool active = r == m.game.ActiveRow && c == m.game.ActiveColumn;
                cards::DrawSheetCell(p, target, w_->CardSheet(),
                                     cards::SheetRectOfId(r == 0 ? cards::kColumnBasePicture : id), active);
            }
        }
    }

private:
    AcesUpWindow* w_;
};

AcesUpWindow::AcesUpWindow(QWidget* parent)
    : GameFrame("rankdiscard", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Aces Up Solitaire"));
    sheet_ = cards::MakeCardSheet();

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    QPalette pal = main->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    main->setPalette(pal);
    QFont bold = main->font();
    bold.setBold(true);
    main->setFont(bold);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    table_ = new AcesUpTable(this);
    // The constructor made the window the parent. Moving the table under the panel lets its
    // geometry count from the panel and its size follow when the panel is rescaled.
    table_->setParent(main);
    table_->setGeometry(0, 0, kTableWidth, kClientHeight);

    // Builds one box of captions and numbers and stores each number label through the address
    // passed in. ShowPanels uses those labels, so the groups must exist before its first call. A
    // box is 30 + 28 * rows high, 86 for two rows and 114 for three, which fits the tops 28, 130
    // and 232.
    auto group = [&](const QString& title, int top, std::initializer_list<std::pair<QString, QLabel**>> rows) {
        auto* box = new QGroupBox(title, main);
        box->setGeometry(390, top, 220, 30 + 28 * int(rows.size()));
        auto* lay = new QVBoxLayout(box);
        for (const auto& [caption, label] : rows) {
            auto* line = new QWidget(box);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new QLabel(caption, line));
            *label = new QLabel(QStringLiteral("0"), line);
            (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            h->addWidget(*label);
            lay->addWidget(line);
        }
    };
    group(QStringLiteral("Overall statistics"), 28,
          {{QStringLiteral("Games played"), &pnlGamesPlayed_}, {QStringLiteral("Average score"), &pnlAverageScore_}});
    group(QStringLiteral("Session statistics"), 130,
          {{QStringLiteral("Games played"), &pnlSessionGamesPlayed_},
           {QStringLiteral("Average score"), &pnlSessionAverageScore_}});
    group(QStringLiteral("Game statistics"), 232,
          {{QStringLiteral("Score"), &pnlScore_},
           {QStringLiteral("Missed cards"), &pnlMissedCards_},
           {QStringLiteral("Undealt cards"), &pnlUndealtCards_}});

    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // Both handlers stop their timer first, so one start gives one step.
    tmrDeal4Cards.setOnTimer([this] { Deal4CardsTick(); });
    tmrGameOver.setOnTimer([this] { GameOverTick(); });
    ContentPanel = main;  // M rescales the whole panel
}

AcesUpWindow::~AcesUpWindow() = default;

// Sets up an idle table. The deck is filled but counts as fully dealt, so the panel shows 0
// undealt cards, not 52, before the first game.
void AcesUpWindow::FormCreate() {
    Model.ClearTable();  // AttachCardPictures: the bases in row 0, no cards
    Model.game.Deck[0] = 0;
    cards::InitDeck(std::span(Model.game.Deck).subspan(1));
    Model.game.NextCard = kAllDealt;
    Model.game.Score = Model.game.CardsMissed = 0;
    Model.game.SessionGames = Model.game.SessionTotal = 0;
    ShowPanels();
    SetGameState(gs_Welcome);
}

// ---- options ------------------------------------------------------------

void AcesUpWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>("JUN.opt"); }

WriteResult AcesUpWindow::SaveOptions() { return SaveGameOptions("JUN.opt", GameOptions); }

// An open question about ending, a new game or quitting still counts as a game in progress, since
// asking alone does not give the table up.
bool AcesUpWindow::GameInProgress() const {
    const auto s = GameState();
    return s == gs_Playing || s == gs_Dealing || s == gs_ConfirmEnd || s == gs_ConfirmNewGame || s == gs_ConfirmQuit;
}

// ---- states ---------------------------------------------------------------

void AcesUpWindow::OnEnterState(std::uint8_t state) {
    switch (state) {
        // The welcome state lasts only as long as the greeting and passes straight on to gs_None.
        case gs_Welcome:
            SpeakGreeting();
            SetGameState(gs_None);
            break;
        // Dealing has no prompt; the sounds of the cards are heard instead.
        case gs_Dealing: break;
        default: SpeakStatePrompt(); break;
    }
}

QString AcesUpWindow::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
        case gs_None:
        case gs_GameOver: return IdlePrompt();
        case gs_Playing: return QStringLiteral("Hit space bar to remove a card.");
        case gs_ConfirmEnd:
            return QString::fromUtf8(cards::kConfirmEndPrompt);
        case gs_ConfirmNewGame: return Q(cards::ConfirmNewGamePrompt("", verbose));
        case gs_ConfirmResetStatistics:
            return verbose ? QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.")
                           : QStringLiteral("Hit Shift F 7 again to reset, or Escape to cancel.");
        case gs_ConfirmQuit:
            return QString::fromUtf8(cards::kConfirmQuitUnsavedPrompt);
        default: return {};
    }
}

// These are the states that HandleChoiceKey has a case for, so a new confirmation has to be added
// in both places.
bool AcesUpWindow::IsChoiceState(std::uint8_t state) const {
    return state == gs_ConfirmEnd || state == gs_ConfirmNewGame || state == gs_ConfirmResetStatistics ||
           state == gs_ConfirmQuit;
}

void AcesUpWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
        case gs_ConfirmResetStatistics:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait("Reset statistics cancelled. ");
                // The question can be asked during a game or between games, so the way back is the
                // previous state and not a fixed one.
                SetGameState(PreviousState());
            } else if (ev.is(VK_F7, ssShift)) {
                ResetStatistics();
            }
            break;
        case gs_ConfirmEnd:
            if (tmrGameOver.enabled()) break;  // the game is being ended
            if (ev.key == VK_ESCAPE) {
                CancelEnd(gs_Playing);
            } else if (ev.is('E')) {
                SayTextAndWait("Your current game has been ended.");
                // Ending by E goes past GameOver and so past FinishGame: no last charge, no bonus,
                // and neither the session nor the overall statistics count the game.
                tmrGameOver.start();
            }
            break;
        case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { NewGame(); }); break;
        case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); break;
        default: break;
    }
}

// Returns true for a key it knows even when the key does nothing at the moment, for example Space
// outside a game. False means the key is not one of this game's.
bool AcesUpWindow::HandleCommandKey(const KeyEvent& ev) {
    // While the last deal's game-over step waits, the table is final.
    const bool ending = tmrGameOver.enabled();
    const auto s = GameState();
    if (ev.is('E') || ev.is('N') || ev.is('Q')) {
        // Not while the cards are dealt or the last deal's game is closed.
        if (s != gs_Dealing && !ending)
            EndNewQuitKey(ev, InPlay(), {gs_ConfirmEnd, gs_ConfirmNewGame, gs_ConfirmQuit}, [this] { NewGame(); });
        return true;
    }
    if (ev.is(VK_SPACE)) {
        if (InPlay() && !ending) RemoveCard();
    } else if (ev.is(VK_LEFT) || ev.is(VK_RIGHT) || ev.is(VK_UP) || ev.is(VK_DOWN) || ev.is(VK_DOWN, ssShift)) {
        if (InPlay() && !ending) Navigate(ev);
    } else if (ev.is('A')) {
        // Keys that only read Model, such as A, F3 and F4, do not test for ending. Those that
        // change the table must, because the game's score has already been counted by then.
        if (InPlay()) SayText(Q(ActiveCardText(Model)));
    } else if (ev.is('D')) {
        if (InPlay() && !ending) DealFourCards();
    } else if (ev.is('R')) {
        if (ending) return true;
        RezoomGame();
    } else if (ev.is('S')) {
        if (!ending) SaveGame();
    } else if (ev.is(VK_F3)) {
        if (InPlay()) SayText(Q(CardsLeftText(Model, Verbose())));
    } else if (ev.is(VK_F3, ssShift)) {
        if (InPlay()) SayText(Q(SuitsLeftText(Model, Verbose())));
    } else if (ev.is(VK_F4)) {
        if (InPlay()) SayText(Q(ColumnCardsText(Model, Verbose())));
    } else if (ev.is(VK_F5)) {
        SpeakFinalScore();
    } else if (ev.is(VK_F7)) {
        SpeakStatistics();
    } else if (ev.is(VK_F7, ssShift)) {
        // This only asks. The statistics are cleared when HandleChoiceKey gets Shift+F7 a second
        // time.
        SetGameState(gs_ConfirmResetStatistics);
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

QString AcesUpWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---- the game -------------------------------------------------------------

void AcesUpWindow::NewGame() {
    // The saved file holds another game now: ending this one keeps it.
    InSavedFile = false;
    // Model.NewGame keeps the session's counts, so the session panels carry on from the last game.
    Model.NewGame(ProgramRandom());
    ShowPanels();
    Redraw();
    PlaySoundEffectAndWait(sndGameStart);
    // The playing state is entered here for its prompt; DealFourCards changes it to gs_Dealing
    // right after.
    SetGameState(gs_Playing);
    // Set before the deal starts, so that the last tick of this first deal waits for the prompt.
    // Later deals find it false.
    promptBeforeDeal_ = true;
    DealFourCards();
}

// BeginDeal charges the missed cards while they are still exposed, and the panels show the charge
// whether or not cards follow. In a new game the table is empty, so nothing is charged.
void AcesUpWindow::DealFourCards() {
    const bool used = Model.BeginDeal();
    ShowPanels();
    if (used) {
        GameOver();
        return;
    }
    // No place is active while the cards are laid; the last tick picks one again.
    ClearActiveCard();
    // DealCount is the number of cards still to lay in this round, from which the tick works out
    // the column.
    DealCount = 4;
    SetGameState(gs_Dealing);
    tmrDeal4Cards.start();
}

// Lays one card per tick and starts the timer again until the round is done, so each card is seen
// and heard by itself.
void AcesUpWindow::Deal4CardsTick() {
    tmrDeal4Cards.stop();
    // DealCount runs 4, 3, 2, 1, which gives the columns 0, 1, 2, 3.
    const int column = 4 - DealCount;
    const DealtCard d = Model.DealOne(column);
    Redraw();
    PlaySoundEffectAndWait(sndCardMove);
    if (d.aceIntoEmpty) {
        // The 10 points are shown before the sound, which is waited for.
        ShowPanels();
        PlaySoundEffectAndWait(sndDring);
    }
    DealCount -= 1;
    ShowPanels();
    if (DealCount > 0) {
        tmrDeal4Cards.start();
        return;
    }
    // The prompt is heard to its end before the first card is named.
    if (std::exchange(promptBeforeDeal_, false)) WaitUntilDone();
    // The deal reached column 0 as well, so it has an exposed card to start from.
    SetActiveCard(Model.ColumnCount(0), 0);
    ChangedSinceSaved = true;
    // Up to here the state is gs_Dealing, which SaveGame, RezoomGame and the E, N and Q keys test
    // for.
    SetGameStateDirectly(gs_Playing);
}

// FinishGame has to run first, because it makes the score final and counts it in the session; the
// same score is then added to the overall statistics and saved. The state is left as it is, and
// the timer blocks changes to the table until GameOverTick.
void AcesUpWindow::GameOver() {
    Model.FinishGame();
    PlaySoundOrSayAndWait(sndGameOver, "Game over!");
    CountGame(GameOptions.GamesPlayed, GameOptions.TotalScore, Model.game.Score);
    SaveOptionsReported();
    ShowPanels();
    tmrGameOver.start();
}

void AcesUpWindow::GameOverTick() {
    tmrGameOver.stop();
    // RezoomGame sets this mark and NewGame clears it, so the end of a fresh game does not touch
    // an older saved one.
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    // Spoken to the end, so the idle prompt does not cut the result off.
    SpeakFinalScore(true);
    SetGameState(gs_GameOver);
}

void AcesUpWindow::RemoveCard() {
    // The place is taken before the call, because Model.RemoveCard changes the active row itself.
    const int r = Model.game.ActiveRow;
    const int c = Model.game.ActiveColumn;
    const RemoveResult result = Model.RemoveCard();
    switch (result) {
        // The four refusals return at once: the table, the active place and ChangedSinceSaved stay
        // as they were.
        case RemoveResult::NoCard: PlaySoundOrSay(sndCuckoo, "No card to remove!"); return;
        case RemoveResult::HiddenCard: PlaySoundOrSay(sndCuckoo, "Cannot remove hidden card!"); return;
        case RemoveResult::NoHigherCard: PlaySoundOrSay(sndCuckoo, "No higher card of the same suit!"); return;
        case RemoveResult::AlreadyAtTop: PlaySoundOrSay(sndCuckoo, "Card is already at top of column!"); return;
        case RemoveResult::Removed:
            ShowPanels();
            Redraw();
            PlaySoundEffectAndWait(sndCardMove);
            break;
        case RemoveResult::MovedAce:
            ShowPanels();
            Redraw();
            PlaySoundEffectAndWait(sndDring);
            break;
        // The move that costs 2 points has no sound of its own; the card named next is the only
        // answer.
        case RemoveResult::MovedOther:
            ShowPanels();
            Redraw();
            break;
    }
    // Says what lies there now. From row 3 this is the card in row 2, from row 1 it is the empty
    // column.
    SetActiveCard(r - 1, c);
    ChangedSinceSaved = true;
}

// Works on local copies of the place and sets it once at the end. With nothing active it starts
// from the exposed card of the first column and applies the key from there. Left and right land on
// the exposed card of the new column, or on row 0 if that is empty.
void AcesUpWindow::Navigate(const KeyEvent& ev) {
    int r = Model.game.ActiveRow;
    int c = Model.game.ActiveColumn;
    if (c < 0) {
        c = 0;
        r = Model.ColumnCount(0);
    }
    // Only the up and down keys use this count, and they stay in the column it was taken from.
    const int count = Model.ColumnCount(c);
    // Nothing is inverted while a wrap or edge sound plays; r and c still hold the old place.
    ClearActiveCard();
    if (ev.is(VK_LEFT)) {
        if (c == 0) {
            PlaySoundOrSayAndWait(sndSqueak, "Wrap");
            c = kColumns - 1;
        } else {
            c -= 1;
        }
        r = Model.ColumnCount(c);
    } else if (ev.is(VK_RIGHT)) {
        if (c == kColumns - 1) {
            PlaySoundOrSayAndWait(sndSqueak, "Wrap");
            c = 0;
        } else {
            c += 1;
        }
        r = Model.ColumnCount(c);
    } else if (ev.is(VK_UP)) {
        // The limit is row 1, so the base under a card is never reached. In an empty column r is 0
        // and stays there.
        if (r <= 1)
            PlaySoundOrSayAndWait(sndSqueak, "Top");
        else
            r -= 1;
    } else if (ev.is(VK_DOWN)) {
        if (r >= count)
            PlaySoundOrSayAndWait(sndSqueak, "Bottom");
        else
            r += 1;
    } else if (ev.is(VK_DOWN, ssShift)) {
        if (r >= count)
            PlaySoundOrSayAndWait(sndSqueak, "Bottom");
        else
            r = count;
    }
    // Runs even when the place did not change, so after an edge sound the same card is named
    // again.
    SetActiveCard(r, c);
}

// Sets the place, redraws, and then speaks it. An exposed card gets its signal before its name,
// and row 0 gets none, as IsExposed refuses it.
void AcesUpWindow::SetActiveCard(int row, int column) {
    Model.game.ActiveRow = row;
    Model.game.ActiveColumn = column;
    Redraw();
    if (Model.IsExposed(row, column)) PlaySoundOrSay(sndPop, "Exposed.");
    SayText(Q(PlaceText(Model, row, column, Verbose())));
}

void AcesUpWindow::ClearActiveCard() {
    Model.game.ActiveRow = -1;
    Model.game.ActiveColumn = -1;
    Redraw();
}

void AcesUpWindow::SpeakFinalScore(bool wait) {
    const auto s = GameState();
    // Outside play and the finished game there is no score to tell, so F5 stays silent and
    // SpeakStatistics goes straight to the statistics.
    if (s != gs_Playing && s != gs_GameOver) return;
    if (wait)
        SayTextAndWait(Q(FinalScoreText(Model)));
    else
        SayText(Q(FinalScoreText(Model)));
}

// The score is spoken to the end first: the statistics that follow would
// otherwise cut it off at once.
void AcesUpWindow::SpeakStatistics() {
    SpeakFinalScore(true);
    SayTextAndWait(Q(StatisticsText(Model, GameOptions)));
}

// Clears the overall statistics only; the session's counts belong to Model.game and stay. The
// zeros are saved before they are announced.
void AcesUpWindow::ResetStatistics() {
    GameOptions.GamesPlayed = 0;
    GameOptions.TotalScore = 0;
    SaveOptionsReported();
    SayTextAndWait("Your statistics have been reset.");
    ShowPanels();
    SetGameState(PreviousState());
}

void AcesUpWindow::SaveGame() {
    // Dealing is tested first because it has its own answer; the second message would tell a
    // player in the middle of a deal that no game is on.
    if (GameState() == gs_Dealing) {
        SayTextAndWait("You cannot save a game while cards are being dealt.");
        return;
    }
    if (!InPlay()) {
        SayTextAndWait("You cannot save a game, because you are not playing a game!");
        return;
    }
    RecordBuffer rec = NewSavedGameRecord();
    // The state lives in the frame, so it is copied into the record's field just before writing.
    Model.game.State = GameState();
    Model.game.write(rec, kGameRecordOffset);
    SaveGameRecord(std::move(rec));
}

void AcesUpWindow::RezoomGame() {
    // Refused during a game (with the playing prompt after it) or for the
    // file's own reasons (with the idle prompt).
    const auto rec = RezoomRecord(!InPlay() && GameState() != gs_Dealing);
    if (!rec) return;
    // Replaces the whole game, including the session's games and total, which continue from the
    // saved values. Without a record the function has already returned and the present table is
    // untouched.
    Model.game = TAcesUpGame::read(*rec, kGameRecordOffset);
    // The check of a saved game does not look at row 0, so the bases are set afresh.
    for (int c = 0; c < kColumns; ++c) Model.game.Cells[0][c] = cards::kColumnBasePicture;
    InSavedFile = true;
    ShowPanels();
    Redraw();
    SetGameState(gs_Playing);
    int r = Model.game.ActiveRow;
    int c = Model.game.ActiveColumn;
    // A record may hold no active place; play then starts at the exposed card of the first column.
    if (r < 0 || c < 0) {
        c = 0;
        r = Model.ColumnCount(0);
    }
    // The prompt is the only word of the resume: heard to its end first.
    WaitUntilDone();
    SetActiveCard(r, c);
    // The table now equals the file, so there is nothing new to save.
    ChangedSinceSaved = false;
}

// ---- the panels -------------------------------------------------------------

void AcesUpWindow::ShowPanels() {
    const auto& g = Model.game;
    pnlScore_->setText(QString::number(g.Score));
    pnlMissedCards_->setText(QString::number(g.CardsMissed));
    pnlUndealtCards_->setText(QString::number(kAllDealt - g.NextCard));
    pnlGamesPlayed_->setText(QString::number(GameOptions.GamesPlayed));
    // With no games the average is shown as 0 and nothing is divided. Otherwise the fraction is
    // dropped, as in StatisticsText, so the panel and the spoken number agree.
    pnlAverageScore_->setText(
        QString::number(GameOptions.GamesPlayed ? GameOptions.TotalScore / GameOptions.GamesPlayed : 0));
    pnlSessionGamesPlayed_->setText(QString::number(g.SessionGames));
    pnlSessionAverageScore_->setText(QString::number(g.SessionGames ? g.SessionTotal / g.SessionGames : 0));
}

// Only asks Qt for a repaint. The painting happens later in the event loop, and several requests
// before then can become one.
void AcesUpWindow::Redraw() { table_->update(); }

}  // namespace korvane::rankdiscard
