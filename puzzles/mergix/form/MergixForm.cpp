/*
 * Drives the 2048 board by key, picture and speech. A key reaches HandleCommandKey, or
 * HandleChoiceKey while a confirmation is open; the handler changes the model in Game, ShowBoard
 * repaints the panels, and a sentence or a sound tells the player the result. The state number
 * decides which keys act, and OnEnterState copies it into Game.State, which is also what a saved
 * record carries. A finished board ends the game through tmrGameOver, not inside the slide.
 * InSavedFile and ChangedSinceSaved tie the running game to the saved file, so a change of game
 * has to set them.
 */
#include "MergixForm.h"

#include "KeyHelp.h"
#include "PanelPaint.h"
#include "platform/ProgramFolder.h"

namespace mergix {

using namespace korvane;

namespace {

constexpr int kClientWidth = 794, kClientHeight = 572, kBoardLeft = 17, kBoardTop = 17;
const char* const kOptionsFile = "mergix.opt";
constexpr int wvEmpty = 0, wvGameOver = 1, wvGameStart = 2, wvNewHighValue = 3, wvEdgeOfBoard = 4, wvTileMove = 5,
              wvError = 6;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs while the GameFrame base is being constructed, so it must not touch members of TfrmMain,
// which do not exist yet.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("2048");
    s.savedGame = MergixSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV 2048 version 1.0");
    return s;
}

// The text on a tile stays readable on the darkest colours.
QColor TextOn(std::uint32_t bgr) { return bgr == 0x000000 || bgr == 0x808080 ? Qt::white : Qt::black; }

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : GameFrame("mergix", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV 2048"));
    // HandleCommandKey answers the same combination, Alt and F12, with ToggleVerbose, so the two
    // places have to change together.
    Marks().bind(tgVerbose, VK_F12, ssAlt);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    PaintPanel(main, QColor(128, 0, 0), Qt::yellow);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    pnlBoard = new QWidget(main);
    pnlBoard->setObjectName(QStringLiteral("pnlBoard"));
    pnlBoard->setGeometry(kBoardLeft, kBoardTop, TOptions::kBoardSize, TOptions::kBoardSize);
    PaintPanel(pnlBoard, Qt::black, Qt::white);
    // The frame is created before the tiles because Qt draws later siblings on top. It is 132
    // pixels wide behind a tile of 120 and starts 6 pixels further left and up, so a 6 pixel
    // border shows around the active tile.
    pnlHighlight = new QLabel(pnlBoard);
    pnlHighlight->setObjectName(QStringLiteral("pnlHighlight"));
    pnlHighlight->setGeometry(15, 12, 132, 132);
    PaintPanel(pnlHighlight, Qt::cyan, Qt::black);
    pnlHighlight->hide();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Row and column go into the object name as digits, so row 2, column 3 becomes pnl23.
            const QByteArray name = QByteArray("pnl") + char('0' + r) + char('0' + c);
            // Tiles are 126 pixels apart, 120 for the tile and 6 for the gap. Row 2, column 3 lies
            // at x = 21 + 252 = 273 and y = 18 + 126 = 144. ShowHighlight relies on the same
            // spacing.
            QLabel* t = BoldLabel(pnlBoard, QStringLiteral("2048"), name.constData(),
                              QRect(21 + 126 * (c - 1), 18 + 126 * (r - 1), 120, 120), 48);
            PaintPanel(t, ToQColor(0xC0C0C0), Qt::black);
            // Row 2, column 3 goes to index 1 * 4 + 3 - 1 = 6. Tile() in the header computes the
            // same index, so both formulas must stay alike.
            tiles_[std::size_t((r - 1) * 4 + c - 1)] = t;
        }

    const int x = 575, w = 200;
    pnlHighestValue = BoldLabel(main, QStringLiteral("2048"), "pnlHighestValue", QRect(x, kBoardTop, w, 120), 48);
    PaintPanel(pnlHighestValue, ToQColor(0x00FFFF), Qt::black);
    struct Stat {
        const char* label;
        const char* name;
        QRect at;
        QLabel** panel;
    };
    // The last entry is the address of the member pointer, so the loop below can create each panel
    // and store it in its member.
    const Stat stats[] = {{"Score", "pnlScore", QRect(x, 175, w, 56), &pnlScore},
                          {"Best", "pnlBest", QRect(x, 275, w, 56), &pnlBest},
                          {"Played", "pnlPlayed", QRect(x, 375, w, 56), &pnlPlayed},
                          {"Won", "pnlWon", QRect(x, 475, w, 56), &pnlWon}};
    for (const Stat& s : stats) {
        // The caption is 30 pixels high and begins 34 above its panel, which leaves a gap of 4.
        // For the score it covers y 141 to 171, just below the highest value panel, which ends at
        // 137.
        QLabel* label = BoldLabel(main, QString::fromLatin1(s.label), "", QRect(x, s.at.y() - 34, w, 30), 22);
        PaintPanel(label, QColor(128, 0, 0), Qt::yellow);
        *s.panel = BoldLabel(main, QStringLiteral("0"), s.name, s.at, 32);
        PaintPanel(*s.panel, Qt::black, Qt::white);
    }
    ContentPanel = main;

    tmrGameOver.setOnTimer([this] { GameOverTimer(); });
    tmrResumeGame.setOnTimer([this] {
        // Second half of RezoomGame, run from the timer once the board is already on the screen.
        // The state handed on here comes from the record, and TGame::read accepts none but
        // gs_Playing.
        SayTextAndWait("Your game has been rezoomed");
        SetGameState(Game.State);
        // Saved in the moment between the last slide and the game's end: the
        // game ends now, as it would have.
        if (Playing() && Game.NoMoreMoves()) tmrGameOver.start();
    });
}

// ---- options ---------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- states and prompts ----------------------------------------------------------------

void TfrmMain::FormCreate() {
    Game.FillBoard(2048);  // the title picture
    ShowBoard();
    // The welcome state is only passed through: OnEnterState speaks the greeting and moves on to
    // gs_None.
    SetGameState(gs_Welcome);
}

// The end, new game and quit confirmations count as a running game, because Escape leads from them
// back to gs_Playing with the board untouched.
bool TfrmMain::GameInProgress() const {
    const std::uint8_t s = GameState();
    return s == gs_Playing || s == gs_ConfirmQuit || s == gs_ConfirmEnd || s == gs_ConfirmNewGame;
}

void TfrmMain::OnEnterState(std::uint8_t state) {
    // SaveGame writes a record only in gs_Playing, so this copy puts the one state into it that
    // TGame::read accepts.
    Game.State = state;
    ShowHighlight();
    switch (state) {
    case gs_Welcome:
        SpeakGreeting();
        // This enters OnEnterState a second time, nested, for gs_None. Nothing that depends on the
        // welcome state may follow it.
        SetGameState(gs_None);
        break;
    // Uses the waiting call because GameOver goes straight on to speak the result.
    case gs_NoMoreMoves: SayTextAndWait(StatePrompt(state, Verbose())); break;
    default: SpeakStatePrompt(); break;
    }
}

// Only the new game and reset confirmations have a long and a short form; the other cases do not
// look at verbose. A state without a case gives an empty string.
QString TfrmMain::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
    case gs_None:
    case gs_GameEnded: return IdlePrompt();
    case gs_Welcome: return QStringLiteral("Welcome to Korvane 2048.");
    case gs_Playing:
        return QStringLiteral(
            "Hit the arrow keys to examine the tiles. Hit Shift and an arrow key to slide the tiles.");
    case gs_NoMoreMoves: return QStringLiteral("There are no more moves. The game is over.");
    case gs_ConfirmQuit:
        return QStringLiteral(
            "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    case gs_ConfirmEnd:
        return QStringLiteral(
            "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
    case gs_ConfirmNewGame:
        return verbose ? QStringLiteral("Are you sure you want to start a new game? Hit N again to start a new game. "
                                        "Hit Escape to continue playing. ")
                       : QStringLiteral("Hit N again to start a new game. Hit Escape to continue playing. ");
    case gs_ConfirmResetStatistics:
        return verbose ? QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.")
                       : QStringLiteral("Hit Shift F 7 again or Escape to cancel.");
    default: return {};
    }
}

// These are the states for which HandleChoiceKey has a case. A new confirmation needs an entry in
// both, and a text in StatePrompt.
bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    return s == gs_ConfirmQuit || s == gs_ConfirmEnd || s == gs_ConfirmNewGame || s == gs_ConfirmResetStatistics;
}

// ---- the board on the screen ----------------------------------------------------------------

void TfrmMain::ShowBoard() {
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            const int v = Game.Cell(r, c).Value;
            QLabel* t = Tile(r, c);
            const std::uint32_t colour = TileColour(v);
            PaintPanel(t, ToQColor(colour), TextOn(colour));
            t->setText(v == 0 ? QString() : QString::number(v));
        }
    ShowHighlight();
    // This can do more than paint: through HighestTile it may raise Game.Highest and play a sound,
    // so Game must be complete before ShowBoard is called.
    ShowStatistics();
}

void TfrmMain::ShowHighlight() {
    if (!Playing()) {
        pnlHighlight->hide();
        return;
    }
    // In an unscaled board column 1 gives 15 and row 1 gives 12, the place set in the constructor;
    // column 3 gives 267, 6 left of its tile at 273. The product comes before the division because
    // these are integers, and dividing first would lose the scale. BoardWidth and BoardHeight must
    // not be zero, which TOptions::read ensures for values from the file.
    const int left = (Game.ActiveColumn * 126 - 111) * pnlBoard->width() / GameOptions.BoardWidth;
    const int top = (Game.ActiveRow * 126 - 114) * pnlBoard->height() / GameOptions.BoardHeight;
    pnlHighlight->move(left, top);
    pnlHighlight->show();
}

// The model reports a raise once per new value, so the sound does not repeat at every repaint.
// When the first 64 appears Highest goes from 32 to 64 and the sound plays; the next call finds 64
// again and is silent. After an undo Highest is back at 32, and the same merge sounds again.
int TfrmMain::HighestTile() {
    bool raised = false;
    const int high = Game.HighestTile(&raised);
    if (raised) PlaySoundEffectAndWait(wvNewHighValue);
    return high;
}

void TfrmMain::ShowStatistics() {
    const TStatistics& s = GameOptions.Statistics;
    pnlScore->setText(QString::number(Game.Score));
    pnlBest->setText(QString::number(s.BestScore));
    pnlPlayed->setText(QString::number(s.Played));
    pnlWon->setText(QString::number(s.Won));
    // In gs_None the panel shows a fixed 2048 and the model is not asked, which would raise
    // Highest and could play the sound.
    const int high = GameState() == gs_None ? 2048 : HighestTile();
    pnlHighestValue->setText(QString::number(high));
    PaintPanel(pnlHighestValue, ToQColor(TileColour(high)), TextOn(TileColour(high)));
}

// ---- a game -----------------------------------------------------------------------------------

void TfrmMain::NewGame() {
    Game.NewGame(ProgramRandom());  // the two tiles of a new game are not announced
    // UndoCopy still holds a position of the previous game, which must not come back into this
    // one.
    UndoAvailable = false;
    // The saved game stays in its file, but this game is not the one in it.
    InSavedFile = false;
    ChangedSinceSaved = false;
    ShowBoard();
    PlaySoundEffectAndWait(wvGameStart);
    SetGameState(gs_Playing);
    // If the first ShowBoard ran in gs_None, it painted 2048 as the highest value. Now that the
    // state is gs_Playing, the panel gets the real value of the new board.
    ShowBoard();
}

void TfrmMain::SlideTiles(Direction d) {
    // A refused slide leaves before the undo copy is made, so the last real move can still be
    // undone, and no new tile appears.
    if (Game.CannotSlide(d)) {
        if (Verbose()) {
            PlaySoundEffectAndWait(wvError);
            SayText("You must slide at least one tile.");
        } else {
            PlaySoundOrSay(wvError, "You must slide at least one tile.");
        }
        return;
    }
    // The whole game is copied before the slide changes it, so score, last points, highest value
    // and active tile all go back together. There is one copy, hence one step of undo.
    UndoCopy = Game;
    UndoAvailable = true;
    Game.Slide(d);
    // A slide that passed the test above leaves an empty cell: a move vacates the cell it came
    // from and a merge frees one. The new tile is announced only if the game goes on.
    const NewTile t = Game.AddRandomTile(ProgramRandom());
    if (t.value != 0 && Playing() && !Game.NoMoreMoves()) SayText(Q(NewTileText(t, Verbose())));
    // The active tile returns to the top left corner after each successful slide; ShowBoard then
    // moves the frame there.
    Game.ActiveRow = Game.ActiveColumn = 1;
    ShowBoard();
    PlaySoundEffect(wvTileMove);
    // The end is left to the timer so that this key is finished first. HandleCommandKey sets
    // ChangedSinceSaved after this method returns, and would set it again after GameOver had
    // cleared it.
    if (Game.NoMoreMoves()) tmrGameOver.start();
}

void TfrmMain::UndoMove() {
    if (!UndoAvailable) {
        SayText("You can only undo your last move.");
        return;
    }
    // Cleared because the copy is used up: a second Backspace without a slide in between is
    // refused.
    UndoAvailable = false;
    Game = UndoCopy;
    ShowBoard();
    SayTextAndWait("Back");
}

void TfrmMain::MoveActiveTile(int key) {
    int& row = Game.ActiveRow;
    int& column = Game.ActiveColumn;
    // Tested before the move, so row and column stay within 1 to 4, the range Game.Cell is called
    // with.
    const bool wall = (key == VK_LEFT && column == 1) || (key == VK_UP && row == 1) ||
                      (key == VK_RIGHT && column == 4) || (key == VK_DOWN && row == 4);
    if (wall) {
        PlaySoundOrSay(wvEdgeOfBoard, "Edge.");
        return;
    }
    // The last branch takes any other key as down, so callers must pass one of the four arrow
    // keys, as HandleCommandKey does.
    if (key == VK_LEFT) --column;
    else if (key == VK_RIGHT) ++column;
    else if (key == VK_UP) --row;
    else ++row;
    ShowHighlight();
    SpeakActiveTile();
}

// An empty cell is told by a sound when sound effects are on and by a word when they are off, so
// the player gets an answer in both cases.
void TfrmMain::SpeakActiveTile() {
    const int v = Game.Cell(Game.ActiveRow, Game.ActiveColumn).Value;
    if (v != 0)
        SayText(Q(TileText(v)));
    else if (Options.soundEffectsOn())
        PlaySoundEffect(wvEmpty);
    else
        SayText("Empty. ");
}

// Unlike SpeakActiveTile it always speaks, since the position follows the value. A 64 in row 2,
// column 3 gives "64." and then "Row 2, Column 3."; an empty cell with sound effects on gives the
// sound and the position.
void TfrmMain::SpeakTileAttributes() {
    const int v = Game.Cell(Game.ActiveRow, Game.ActiveColumn).Value;
    QString text;
    if (v != 0)
        text = Q(TileText(v));
    else if (Options.soundEffectsOn())
        PlaySoundEffect(wvEmpty);
    else
        text = QStringLiteral("Empty. ");
    SayText(text + QStringLiteral(" Row %1, Column %2.").arg(Game.ActiveRow).arg(Game.ActiveColumn));
}

void TfrmMain::GameOverTimer() {
    // An undo in the meantime may have given the board its moves back.
    if (Playing() && Game.NoMoreMoves()) GameOver();
}

void TfrmMain::GameOver() {
    PlaySoundEffectAndWait(wvGameOver);
    SetGameState(gs_NoMoreMoves);
    const int high = HighestTile();
    TStatistics& s = GameOptions.Statistics;
    SayTextAndWait(Q(ResultWinText(high)));
    // Has to come before UpdateStatistics, which raises BestScore. With a score of 3000 and a best
    // of 2500 the player hears that the best was beaten; afterwards both would be 3000 and the
    // comparison would fail.
    SayTextAndWait(Q(ResultScoreText(Game.Score, s.BestScore)));
    UpdateStatistics(s, Game.Score, high);
    SaveOptionsReported();
    // The result is recorded before the saved game it came from goes.
    if (InSavedFile) {
        // NewGame clears InSavedFile, so the end of a fresh game leaves an older saved game where
        // it is.
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    ShowStatistics();
    SayTextAndWait("Hit the F 7 key to hear your overall statistics.");
    // Entered last, because OnEnterState speaks the idle prompt, which belongs after the results.
    SetGameState(gs_GameEnded);
}

void TfrmMain::SpeakStatistics() { SayText(Q(StatisticsText(GameOptions.Statistics))); }

void TfrmMain::ResetStatistics() {
    // While Played is 0, TStatistics::Possible accepts nothing but the default value. Clearing
    // Played alone would make TOptions::read refuse the options file.
    GameOptions.Statistics = TStatistics{};
    SaveOptionsReported();
    SayTextAndWait("Your statistics have been reset.");
    ShowStatistics();
}

// ---- the saved game -----------------------------------------------------------------------

void TfrmMain::SaveGame() {
    const std::uint8_t s = GameState();
    if (s == gs_None || s == gs_GameEnded) {
        SayText("You cannot save a game, because you are not playing a game!");
        return;
    }
    // During a confirmation nothing is written, as the record would carry a state that TGame::read
    // refuses.
    if (s != gs_Playing) return;
    RecordBuffer rec = NewSavedGameRecord();
    Game.write(rec, kGameOffset);
    SaveGameRecord(std::move(rec));
}

void TfrmMain::RezoomGame() {
    const auto rec = RezoomRecord(GameState() == gs_None || GameState() == gs_GameEnded);
    if (!rec) return;
    const auto game = TGame::read(*rec, kGameOffset);
    if (!game) return;  // the record's check has refused it already
    Game = *game;
    // ShowBoard below needs the playing state already: in gs_None it would hide the frame and show
    // 2048 as the highest value. SetGameState itself follows from tmrResumeGame, after the
    // announcement.
    SetGameStateDirectly(Game.State);
    InSavedFile = true;
    ChangedSinceSaved = false;
    // UndoCopy belongs to whatever was played before the rezoom.
    UndoAvailable = false;
    ShowBoard();
    tmrResumeGame.start();
}

// ---- the dispatcher ----------------------------------------------------------------------------

void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    // Shift F7 is tested before the bare key, which matches F7 with any shift state and leads to
    // the reminder. Both ways out go to PreviousState, since the reset can be requested during a
    // game or outside one.
    case gs_ConfirmResetStatistics:
        if (ev.is(VK_ESCAPE)) {
            SayTextAndWait("Reset statistics cancelled. ");
            SetGameState(PreviousState());
        } else if (ev.is(VK_F7, ssShift)) {
            ResetStatistics();
            SetGameState(PreviousState());
        } else if (ev.key == VK_F7) {
            SayText("Hit Shift F 7 to reset your statistics or Escape to cancel.");
        }
        break;
    case gs_ConfirmEnd:
        if (ev.is(VK_ESCAPE)) {
            CancelEnd(gs_Playing, StateReturn::Enter);
        } else if (ev.is('E')) {
            // This path does not go through GameOver, so UpdateStatistics is not called and the
            // abandoned game changes neither the counts nor the best score.
            SayTextAndWait("Your current game has been ended.");
            // The saved game stays in its file; a later game's end must not delete it.
            InSavedFile = false;
            SetGameState(gs_GameEnded);
            ShowStatistics();
        }
        break;
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { NewGame(); }, EscapeKey::Alone); break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing, StateReturn::Enter); break;
    default: break;
    }
}

// True means the key belongs to this game, even if it does nothing just now: Backspace outside a
// game returns true without any effect. False is left for keys that have no command here.
bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const int k = ev.key;
    const bool arrow = k == VK_LEFT || k == VK_UP || k == VK_RIGHT || k == VK_DOWN;
    if (EndNewQuitKey(ev, Playing(), {gs_ConfirmEnd, gs_ConfirmNewGame, gs_ConfirmQuit}, [this] { NewGame(); }))
        return true;
    if (k == VK_BACK && (ev.shift == ssNone || ev.shift == ssShift)) {
        if (Playing()) UndoMove();
    } else if (arrow && ev.shift == ssNone) {
        if (Playing()) MoveActiveTile(k);
    } else if (arrow && ev.shift == ssShift) {
        if (Playing()) {
            SlideTiles(k == VK_LEFT ? Direction::Left : k == VK_UP ? Direction::Up
                                                      : k == VK_RIGHT ? Direction::Right : Direction::Down);
            ChangedSinceSaved = true;
        }
    } else if (k >= '1' && k <= '4' && (ev.shift == ssNone || ev.shift == ssShift)) {
        // The digit is turned into its number, so '3' reads row 3 and Shift with '3' reads column
        // 3.
        if (Playing()) SayText(Q(ev.shift == ssNone ? RowText(Game, k - '0') : ColumnText(Game, k - '0')));
    } else if (ev.is('A')) {
        if (Playing()) SpeakTileAttributes();
    } else if (ev.is('R')) {
        RezoomGame();
    } else if (ev.is('S')) {
        SaveGame();
    } else if (ev.is(VK_F3)) {
        if (Playing()) SayText(Q(LastMovePointsText(Game.LastPoints, Verbose())));
    } else if (ev.is(VK_F5)) {
        if (Playing()) {
            const int high = HighestTile();
            SayText(Q(HighestTileAndScoreText(high, Game.Score)));
        }
    } else if (ev.is(VK_F7)) {
        SpeakStatistics();
    } else if (ev.is(VK_F7, ssShift)) {
        // Not tied to gs_Playing, which is why the confirmation returns to PreviousState and not
        // to a fixed state.
        SetGameState(gs_ConfirmResetStatistics);
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

QString TfrmMain::KeyHelp(int key) {
    auto arrow = [](const char* way) {
        // One arg call fills every %1, so the direction is passed once and appears three times.
        return QStringLiteral("Hit the %1 arrow key to move the active tile %1 . Hit Shift %1 arrow during a game to "
                              "slide the tiles %1.")
            .arg(QString::fromLatin1(way));
    };
    switch (key) {
    case VK_BACK: return QStringLiteral("Hit the backspace key during a game to undo your last move.");
    case VK_LEFT: return arrow("left");
    case VK_UP: return arrow("up");
    case VK_RIGHT: return arrow("right");
    case VK_DOWN: return arrow("down");
    case '1':
    case '2':
    case '3':
    case '4':
        return QStringLiteral("Hit the %1 key during a game to read the contents of row %1 of the board. Hit Shift %1 "
                              "during a game to read the contents of column %1 of the board.")
            .arg(QChar(key));
    case 'A': return QStringLiteral("Hit the A. key during a game, to hear the attributes of the active tile. ");
    case 'E':
        return QStringLiteral(
            "Hit the E key, to end a game immediately. The game will not be included in your statistics.");
    case 'M':
    case 'N': return QString::fromUtf8(CommonKeyHelpText(key));
    case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
    case 'R':
    case 'S': return QString::fromUtf8(CommonKeyHelpText(key));
    case VK_F1: return QStringLiteral("Hit F 1 to display the Korvane 2048 reference manual.");
    case VK_F2: return QStringLiteral("Hit F 2 to hear the last thing spoken. Hit Shift F 2 to hear what to do next. ");
    case VK_F3: return QStringLiteral("Hit F 3 to hear the number of points you scored on your last move.");
    case VK_F5: return QStringLiteral("Hit F 5 to hear the highest value tile and your score so far.");
    case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F7: return QStringLiteral("Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ");
    case VK_F8:
    case VK_F9: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F12: return QString::fromUtf8(CommonKeyHelpText(key));
    default: return {};
    }
}

}  // namespace mergix
