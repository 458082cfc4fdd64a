/*
 * Turns key presses into moves on a minesweeper board, speaks what happened and paints the
 * squares. The board rules live in Game; the form moves its cursor, asks it to reveal, mark or
 * search, and puts the answer into words. The current state is held twice, by the frame and in
 * Game.GameState, and the two must agree: OnEnterState copies it, and code that uses
 * SetGameStateDirectly takes care of it separately. HandleCommandKey carries out commands, while
 * HandleChoiceKey takes the answers to the confirm and statistics questions. A finished game is
 * closed by GameOver, which tmrGameOver calls.
 */
#include "FieldprobeForm.h"

#include <QPainter>
#include <QVBoxLayout>

#include "KeyHelp.h"
#include "MinePictures.h"
#include "platform/ProgramFolder.h"

namespace fieldprobe {

using namespace korvane;

namespace {

// The surface stops at 539 of 600 pixels. The remaining 61 hold the two labels, placed from
// kSurfaceHeight: mines left at 547 to 571, frame rate at 573 to 593.
constexpr int kClientWidth = 558, kClientHeight = 600, kSurfaceHeight = 539;
// Sound numbers handed to PlaySoundOrSay and PlaySoundEffect. wvBookmarkCleared serves both for
// setting and for clearing a book mark; the words passed with it tell the two apart.
constexpr int wvIllegalAction = 0, wvEdgeOfBoard = 1, wvExplosion = 3, wvWrap = 4, wvRevealCells = 5, wvTada = 6,
              wvBookmarkCleared = 7;
const char* const kOptionsFile = "fieldprobe.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function because its result goes to the GameFrame constructor, which runs before the
// members of TfrmMain exist.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Mine Sweeper");
    s.savedGame = FieldprobeSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Mine Sweeper version 1.0");
    return s;
}

// Tests the key alone, so an arrow with Shift, Ctrl or Alt held also counts as an arrow.
bool IsArrow(int key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

QString Lower(const std::string& s) { return Q(s).toLower(); }

}  // namespace

// Builds the widgets and connects the timers but starts none of them; FormCreate does that once
// the board has been given a size.
TfrmMain::TfrmMain(QWidget* parent) : GameFrame("fieldprobe", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Minesweeper"));
    tgDifficulty = Marks().add(VK_F11, ssNone);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    // A plain QWidget does not paint its palette's Window colour unless this is on, so the grey
    // set below depends on it.
    main->setAutoFillBackground(true);
    QPalette pal = main->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    main->setPalette(pal);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    DXDraw = new DrawingSurface(main, [this](QPainter& p) { Paint(p); });
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    DXDraw->setGeometry(0, 0, kClientWidth, kSurfaceHeight);
    DXTimer.setOnTimer([this] { DXTimerTimer(); });
    // DescribeBoard supplies a key for the picture that Paint draws, so a change to what one of
    // them uses has to be made in the other too.
    DXTimer.watch(DXDraw, [this](PictureKey& key) { DescribeBoard(key); });

    lblMinesLeft = new QLabel(QStringLiteral("Mines left to flag: 0"), main);
    lblMinesLeft->setObjectName(QStringLiteral("lblMinesLeft"));
    lblMinesLeft->setGeometry(0, kSurfaceHeight + 8, kClientWidth, 24);
    lblMinesLeft->setAlignment(Qt::AlignCenter);
    QFont bold = lblMinesLeft->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblMinesLeft->setFont(bold);
    lblFrameRate = new QLabel(QStringLiteral("Frame rate:"), main);
    lblFrameRate->setGeometry(8, kSurfaceHeight + 34, 200, 20);
    lblFrameRate->hide();
    ContentPanel = main;

    // The welcome is a state of its own: OnEnterState speaks it and then moves on to gs_None,
    // which gives the first prompt.
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
    // Reveal starts this timer instead of calling GameOver, so the state stays gs_Playing between
    // the last reveal and the end of the game.
    tmrGameOver.setOnTimer([this] { GameOver(); });
}

// ---- options ---------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- start, states, prompts -----------------------------------------------------------------

void TfrmMain::FormCreate() {
    // The board takes its size and mine count from the options before ClearBoard. What follows
    // matches the gs_None case of OnEnterState, less the spoken prompt, which comes later by way
    // of the welcome state.
    Game.Rows = GameOptions.Rows;
    Game.Columns = GameOptions.Columns;
    Game.Mines = GameOptions.Mines;
    SetGameStateDirectly(gs_None);
    Game.GameState = gs_None;
    Game.ClearBoard();
    DXTimer.start();
    tmrStart.start();
}

// A range test, so it depends on the numeric order of the gs_ constants: a state added between
// gs_Playing and gs_ChooseStatistics counts as a game in progress unless it is excluded here as
// gs_GameOver is. Confirm questions inside the range count too, which is why StartNewGame refuses
// while one is open.
bool TfrmMain::GameInProgress() const {
    const std::uint8_t s = GameState();
    return s >= gs_Playing && s <= gs_ChooseStatistics && s != gs_GameOver;
}

// Copies the new state into Game first, so that the board already agrees with the frame when a
// case below clears it, speaks or changes state again.
void TfrmMain::OnEnterState(std::uint8_t state) {
    Game.GameState = state;
    switch (state) {
    // Entering the idle state wipes the board. Ending a game therefore needs no more than
    // SetGameState(gs_None), but a path that must keep the board cannot go through here.
    case gs_None:
        Game.ClearBoard();
        SpeakStatePrompt();
        break;
    case gs_Welcome:
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        // This enters OnEnterState a second time, with gs_None, before the outer call returns.
        // Nothing may follow it that still expects the welcome state.
        SetGameState(gs_None);
        break;
    // Silent, because the Q key in HandleCommandKey speaks this question itself right after
    // setting the state.
    case gs_ConfirmQuit:
        break;
    // Silent, because GameOver has the result to announce before the prompt, and
    // ReturnToPreviousState speaks the prompt itself when it comes back here.
    case gs_GameOver:
        break;
    default:
        SpeakStatePrompt();
        break;
    }
}

// Gives the words for a state without speaking them. Only the two statistics questions have a
// shorter form when verbose is false; gs_GameOver and unlisted states give an empty string.
QString TfrmMain::StatePrompt(std::uint8_t state, bool verbose) {
    // The name comes from the options, not from the game in play, since these prompts are about
    // the game that N would start. It is lowered because it falls in the middle of a sentence.
    const QString d = Lower(DifficultyName(GameOptions.Difficulty));
    switch (state) {
    case gs_None: {
        const QString rest = QStringLiteral("Hit N to start a new %1 game. Hit Q to quit the program.").arg(d);
        // The saved game is looked up each time the prompt is built, so the offer of R follows
        // saves and endings made since the last prompt.
        return CheckSavedGame() ? QStringLiteral("Hit R to rezoom your saved game. ") + rest : rest;
    }
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Mine Sweeper. ");
    case gs_Playing: {
        const QString mines = QStringLiteral("There are %1 mines to avoid!").arg(Game.Mines);
        // Until the first reveal the prompt also says how to begin; after it, only the mine count
        // remains.
        return Game.FirstRevealPending ? QStringLiteral("Hit the Enter key or the V key to start the game. ") + mines
                                       : mines;
    }
    case gs_ConfirmNewGame:
        return QStringLiteral("Do you really want to start a new ") + Q(DifficultyName(GameOptions.Difficulty)) +
               QStringLiteral(" game? Hit the N key again to start a new game. Hit Escape to cancel.");
    case gs_ConfirmEnd: return QStringLiteral("Do you really want to end the game? Hit E again to end. Hit Escape to cancel.");
    case gs_ConfirmQuit:
        return QStringLiteral(
            "Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape to cancel.");
    case gs_GameOver: return {};  // spoken by SpeakGameOverPrompt
    case gs_ChooseStatisticsReset:
        return verbose ? QStringLiteral("Which statistics do you want to reset? Enter B for beginner, I for "
                                        "Intermediate, or A. for advanced. Hit Escape to cancel.")
                       : QStringLiteral("Which statistics to reset? Enter B, I, or A. Hit Escape to cancel.");
    case gs_ChooseStatistics:
        return verbose ? QStringLiteral("Which statistics do you want to hear? Enter B for beginner, I for "
                                        "Intermediate, or A. for advanced. Hit Escape to cancel.")
                       : QStringLiteral("Which statistics? Enter B, I, or A. Hit Escape to cancel.");
    default: return {};
    }
}

// These are the same five states that HandleChoiceKey has branches for. A new question has to be
// added in both places, and to StatePrompt.
bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    return s == gs_ConfirmNewGame || s == gs_ConfirmEnd || s == gs_ConfirmQuit || s == gs_ChooseStatisticsReset ||
           s == gs_ChooseStatistics;
}

// The game-over state has two prompts, the second waiting for the first.
static void SpeakGameOverPrompt(TfrmMain& f, const QString& idle) {
    f.SayTextAndWait("Use the arrow keys to examine the results of your game.");
    f.SayText(idle);
}

// Shift+F2, and after a refusal: the game-over state's two prompts too.
void TfrmMain::SpeakStatePrompt() {
    // StatePrompt is empty for gs_GameOver, so the idle prompt is passed instead: N, Q and, with a
    // saved game, R are what the player can do next.
    if (GameState() == gs_GameOver)
        SpeakGameOverPrompt(*this, StatePrompt(gs_None, Verbose()));
    else
        GameFrame::SpeakStatePrompt();
}

// OnEnterState says nothing on entering gs_GameOver, so that prompt is spoken here. For gs_Playing
// and gs_None it has already been spoken by SetGameState, and a second call would repeat it.
void TfrmMain::ReturnToPreviousState() {
    const std::uint8_t back = PreviousState();
    SetGameState(back);
    if (back == gs_GameOver) SpeakStatePrompt();
}

void TfrmMain::EnterChoice(std::uint8_t state) { SetGameState(state); }

// ---- the dispatcher -------------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    // Ctrl+Alt+Shift+T shows or hides unmarked mines in PictureAt, together with the frame rate
    // label. It returns before the frame sees the key, so it works in whatever state the form is
    // in.
    if (ev.is('T', ssCtrl | ssAlt | ssShift)) {
        MineDisplay = !MineDisplay;
        lblFrameRate->setVisible(MineDisplay);
        return;
    }
    GameFrame::FormKeyUp(ev);
}

// Answers the open question. A key that is not one of the answers leaves the state alone, so the
// question stays open.
void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    if (s == gs_ConfirmNewGame) {
        if (ev.is(VK_ESCAPE)) {
            SayTextAndWait("Start new game has been cancelled. Continue playing.");
            // Going back through SetGameState runs OnEnterState, which speaks the prompt of the
            // game being continued.
            SetGameState(PreviousState());
        } else if (ev.is('N')) {
            SayTextAndWait("A new game has been started.");
            // The state has to leave gs_ConfirmNewGame first: that state counts as a game in
            // progress, and StartNewGame would refuse. Setting it directly avoids speaking the
            // idle prompt between the old game and the new one.
            SetGameStateDirectly(gs_None);
            Game.GameState = gs_None;
            Game.ClearBoard();
            StartNewGame();
        }
    } else if (s == gs_ConfirmEnd) {
        if (ev.key == VK_ESCAPE) {
            SayTextAndWait("End game cancelled. Continue playing.");
            // The state is set directly here, so Game.GameState and the prompt are both taken care
            // of by hand.
            SetGameStateDirectly(PreviousState());
            Game.GameState = GameState();
            SpeakStatePrompt();
        } else if (ev.is('E')) {
            SayTextAndWait("Your current game has been ended.");
            // The board is cleared and the idle prompt spoken by OnEnterState. GameOver takes no
            // part, so a game ended this way is not entered in the statistics.
            SetGameState(gs_None);
        }
    } else if (s == gs_ConfirmQuit) {
        ConfirmQuitKey(ev, PreviousState(), StateReturn::Enter);
    } else if (s == gs_ChooseStatisticsReset || s == gs_ChooseStatistics) {
        const bool reset = s == gs_ChooseStatisticsReset;
        int d = 0;
        if (ev.is('B')) d = 1;
        else if (ev.is('I')) d = 2;
        else if (ev.is('A')) d = 3;
        if (ev.key == VK_ESCAPE) {
            SayTextAndWait(reset ? "Resetting statistics cancelled. Continue playing."
                                 : "Reading statistics cancelled. Continue playing.");
        } else if (d == 0) {
            return;
        } else if (reset) {
            ResetStatistics(d, false);
        } else {
            SpeakStatistics(d);
        }
        ReturnToPreviousState();
    }
}

// Returns false only for the group of keys left to the frame. Other keys return true, including
// those that do nothing in the present state and those no branch knows. The branches are tried in
// order, and some look at the key alone while others also compare the shift state.
bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    const bool playing = s == gs_Playing, over = s == gs_GameOver;
    const bool plain = ev.shift == ssNone, plainOrShift = plain || ev.shift == ssShift;
    const int k = ev.key;
    // Set by the kind of key, not by its effect: an arrow that hits the edge of the board also
    // leaves the game marked as changed.
    bool marks = false;  // keys after which the game counts as changed
    if ((k == VK_RETURN || k == 'V') && plain) {
        if (playing) Reveal();
        marks = true;
    } else if (k == VK_SPACE && plain) {
        // Before the first reveal the space bar places no mark; it repeats the prompt that tells
        // how to start.
        if (playing && Game.FirstRevealPending)
            SpeakStatePrompt();
        else if (playing)
            Mark();
        marks = true;
    } else if ((k == VK_HOME || k == VK_END) && plain) {
        if (playing || over) {
            // Home goes to row 0, column 0. End goes to the last row and column, one less than the
            // counts because the cursor counts from 0.
            Game.CursorRow = k == VK_HOME ? 0 : Game.Rows - 1;
            Game.CursorColumn = k == VK_HOME ? 0 : Game.Columns - 1;
            SayTextAndWait(k == VK_HOME ? "Home." : "End.");
        }
        marks = true;
    } else if (IsArrow(k)) {
        // Movement stays open after the game is over, so that the player can walk over the
        // uncovered board.
        if (playing || over) {
            if (k == VK_LEFT) Move(0, -1);
            else if (k == VK_RIGHT) Move(0, 1);
            else if (k == VK_UP) Move(-1, 0);
            else Move(1, 0);
        }
        marks = true;
    } else if (k >= '1' && k <= '8') {
        // The digit is kept so that C can repeat the search later. The key '3' gives 3; without
        // Shift the search runs forward, with Shift backward.
        Game.SearchDigit = k - '0';
        if (playing && plainOrShift) StartSearch(ev.shift == ssNone, Game.SearchDigit);
        marks = true;
    } else if (k >= VK_NUMPAD0 + 1 && k <= VK_NUMPAD0 + 8) {
        if (playing && plainOrShift) StartSearch(ev.shift == ssNone, k - VK_NUMPAD0);
        marks = true;
    } else if (k == 'C') {
        if (playing && plainOrShift) StartSearch(ev.shift == ssNone, Game.SearchDigit);
        marks = true;
    } else if (k == 'W') {
        // Digit 0 tells StartSearch to look for water instead of a number.
        if (playing && plainOrShift) StartSearch(ev.shift == ssNone, 0);
        marks = true;
    } else if (k == 'B') {
        if (playing && plain) BookmarkKey();
        else if (playing && ev.shift == ssShift) GoToBookmark();
        marks = true;
    } else if (k == 'A') {
        if (playing || over) {
            SpeakLocation();
            SpeakSquare();
        }
    } else if (ev.is('E')) {
        if (!GameInProgress())
            SayText("You are not playing a game, so you cannot end it.");
        else
            EnterChoice(gs_ConfirmEnd);
    } else if (k == 'H') {
        if (playing) GiveHint();
    } else if (ev.is('N')) {
        if (GameInProgress())
            EnterChoice(gs_ConfirmNewGame);
        else
            StartNewGame();
    } else if (ev.is('Q')) {
        // The question is asked only for a game in play with changes not yet saved. In other
        // cases, such as idle or after the game is over, Q quits at once.
        if (playing && ChangedSinceSaved) {
            SetGameState(gs_ConfirmQuit);
            SayText(StatePrompt(gs_ConfirmQuit, Verbose()));
        } else {
            QuitProgram();
        }
    } else if (k == 'R') {
        RezoomGame();
    } else if (k == 'S') {
        SaveGame();
    } else if (k == VK_F3) {
        ClearBookmarkSpoken();
        SpeakNumberedSquare();
        marks = true;
    } else if (ev.is(VK_F4)) {
        SpeakMinesLeft();
    } else if (ev.is(VK_F4, ssShift)) {
        SpeakRevealed();
    } else if (ev.is(VK_F7)) {
        EnterChoice(gs_ChooseStatistics);
    } else if (ev.is(VK_F7, ssShift)) {
        EnterChoice(gs_ChooseStatisticsReset);
    } else if (ev.is(VK_F11)) {
        CycleDifficulty();
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else if (ev.is(VK_F1) || ev.is(VK_F2) || ev.is(VK_F2, ssShift) || ev.is(VK_F6) || ev.is(VK_F6, ssShift) ||
               ev.is(VK_F8) || ev.is(VK_F8, ssShift) || ev.is(VK_F9) || ev.is(VK_F9, ssShift) || ev.is(VK_F12) ||
               ev.is('M')) {
        return false;  // the frame's shell keys
    } else if (k == 'M') {
        // Reached by M with a modifier held, since M alone was handed to the frame in the branch
        // above.
        ToggleWindowSize();
    }
    if (marks) ChangedSinceSaved = true;
    return true;
}

// ---- actions ------------------------------------------------------------------------------

void TfrmMain::Reveal() {
    // A new game has no mines until its first reveal. They must be in place before RevealCell
    // looks at the square under the cursor.
    if (Game.FirstRevealPending) Game.PlaceMines(ProgramRandom());
    switch (Game.RevealCell()) {
    case RevealOutcome::Flagged: SpeakSquare(); break;
    case RevealOutcome::AlreadyRevealed: PlaySoundOrSay(wvIllegalAction, "Already revealed."); break;
    case RevealOutcome::Exploded:
        PlaySoundOrSay(wvExplosion, "Explosion.");
        tmrGameOver.restart();
        tmrGameOver.start();
        break;
    case RevealOutcome::Opened: {
        // The square's words are waited for only when more speech follows. Say 12 squares open and
        // logical moves remain: with sound effects on, the signal is a sound and need not wait;
        // with them off, "Multiple squares revealed." is spoken, so the square is heard to its end
        // first.
        const bool multiple = Game.LastFloodCount > 1;
        const bool noMove = !Game.FindLogicalMove().Found;
        // The square opened is heard to its end when something is said after it.
        SpeakSquare(noMove || (multiple && !Options.soundEffectsOn()));
        if (multiple) PlaySoundOrSay(wvRevealCells, "Multiple squares revealed.");
        if (noMove) SayText("There are no further logical moves available.");
        break;
    }
    }
    // GameOver runs later from the timer, so the win is left in Game.GameWon for it to read.
    if (GameState() == gs_Playing && Game.AllRevealed()) {
        Game.GameWon = true;
        tmrGameOver.start();
    }
}

// CycleMark returns false when the square cannot take a mark. After a change the board is searched
// again for a logical move; if none is left, that message is spoken in place of the square's new
// mark.
void TfrmMain::Mark() {
    if (!Game.CycleMark()) {
        PlaySoundOrSay(wvIllegalAction, "Cannot place a flag on this square.");
        return;
    }
    if (Game.FindLogicalMove().Found)
        SpeakSquare();
    else
        SayText("There are no further logical moves available.");
}

// Closes a finished game in a fixed order: announce it, enter the review state, tell the result,
// convert the board, save the statistics, deal with the saved game, and finally prompt.
void TfrmMain::GameOver() {
    // The player can end the game between the last reveal and the timer. Without this test an
    // abandoned game would be announced and counted.
    if (!GameInProgress()) return;  // the game was ended meanwhile
    const bool won = Game.GameWon;
    SayTextAndWait("Game over!");
    SetGameState(gs_GameOver);
    if (won) {
        PlaySoundEffect(wvTada);
        SayTextAndWait("Congratulations! You have won this game.");
    } else {
        SayTextAndWait("Bad luck! You have lost this game.");
    }
    Game.ConvertForReview(won);
    // Uses the difficulty of the game itself, not the option, because F11 can change the option
    // during play. Difficulty 3 is stored at index 2.
    GameOptions.Statistics[std::size_t(Game.GameDifficulty - 1)].Update(won);
    SaveOptionsReported();
    // The result is recorded before the saved game it came from goes.
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SpeakGameOverPrompt(*this, StatePrompt(gs_None, Verbose()));
}

// Takes a step of one row or column. The target is tested before anything changes, so a step off
// the board, such as left from column 0 to -1, leaves both cursor and book mark as they were.
void TfrmMain::Move(int dr, int dc) {
    const int r = Game.CursorRow + dr, c = Game.CursorColumn + dc;
    if (!Game.OnBoard(r, c)) {
        PlaySoundOrSay(wvEdgeOfBoard, "Edge");
        return;
    }
    ClearBookmarkSpoken();
    Game.CursorRow = r;
    Game.CursorColumn = c;
    SpeakSquare();
}

// Speaks the square under the cursor, and is silent outside a game and its review. The wait
// argument affects water, mine and revealed squares; the review kinds further down are spoken
// without waiting.
void TfrmMain::SpeakSquare(bool wait) {
    const std::uint8_t s = GameState();
    const bool over = s == gs_GameOver;
    if (!over && !GameInProgress()) return;
    const TMineCell& cell = Game.Cursor();
    const auto say = [&](const QString& text) { wait ? SayTextAndWait(text) : SayText(text); };
    switch (cell.Kind) {
    // A hidden mine shares this branch with plain water and is announced as water. Separate words
    // for the two would give the mines away.
    case ck_Water:
    case ck_Mine:
        say(cell.Mark == mk_Flag    ? QStringLiteral("Flag.")
            : cell.Mark == mk_Query ? QStringLiteral("Query.")
                                    : QStringLiteral("Water."));
        return;
    case ck_Revealed:
        say(cell.Count == 0 ? QStringLiteral("Empty.") : QString::number(cell.Count) + QStringLiteral("."));
        return;
    default: break;
    }
    // The remaining kinds name mines outright, so they are spoken only once the game is over.
    if (!over) return;
    switch (cell.Kind) {
    case ck_UnflaggedMine: SayText("Unflagged mine."); break;
    case ck_FlaggedMine: SayText("Flagged mine."); break;
    case ck_FlaggedNonMine: SayText("Flagged, but not a mine."); break;
    case ck_ExplodedMine: SayText("Exploded mine."); break;
    default: break;
    }
}

void TfrmMain::SpeakLocation() {
    // Rows and columns are kept from 0 but spoken from 1: the top left corner is "Row 1. Column
    // 1."
    SayTextAndWait(QStringLiteral("Row %1. Column %2.").arg(Game.CursorRow + 1).arg(Game.CursorColumn + 1));
}

// CountAround fills in flags and water and returns false when the square shows no number. A 3 with
// one flag and two water squares around it is read as "3. One flag. 2 water."; a count of zero is
// left out.
void TfrmMain::SpeakNumberedSquare() {
    if (GameState() != gs_Playing) return;
    int flags = 0, water = 0;
    if (!Game.CountAround(Game.CursorRow, Game.CursorColumn, flags, water)) {
        PlaySoundOrSay(wvIllegalAction, "Not a numbered square");
        return;
    }
    QString t = QString::number(Game.Cursor().Count) + QStringLiteral(". ");
    if (flags == 1) t += QStringLiteral("One flag. ");
    else if (flags > 1) t += QString::number(flags) + QStringLiteral(" flags. ");
    if (water == 1) t += QStringLiteral("One water. ");
    else if (water > 1) t += QString::number(water) + QStringLiteral(" water. ");
    SayText(t);
}

void TfrmMain::SpeakMinesLeft() {
    // The same difference that DXTimerTimer writes in the label. With 10 mines and 9 flags it is
    // 1, which gets its own singular sentence.
    const int n = Game.Mines - Game.FlagsPlaced;
    SayText(n == 1 ? QStringLiteral("There is one mine left to flag.")
                   : QStringLiteral("There are %1 mines left to flag.").arg(n));
}

void TfrmMain::SpeakRevealed() {
    // The total leaves the mines out, since those are not squares to reveal. A board of 9 by 9
    // with 10 mines gives 71.
    SayText(QStringLiteral("You have revealed %1 squares out of a total of %2.")
                .arg(Game.CountRevealed())
                .arg(Game.Rows * Game.Columns - Game.Mines));
}

void TfrmMain::ClearBookmarkSpoken() {
    // Callers need not test for a book mark first; without one nothing is said and nothing
    // changes.
    if (!Game.HasBookmark()) return;
    Game.ClearBookmark();
    PlaySoundOrSay(wvBookmarkCleared, "Book mark cleared.");
}

// Moves the cursor to the next match, where digit 0 stands for water and a larger digit for that
// number. A book mark is used up by the search.
void TfrmMain::StartSearch(bool forward, int digit) {
    // With a book mark set, the cursor may have been walked around it with B. The search starts
    // from the marked square, so the walk does not alter where it continues.
    if (Game.HasBookmark()) {
        Game.CursorRow = Game.BookmarkRow;
        Game.CursorColumn = Game.BookmarkColumn;
    }
    const Position start{Game.CursorRow, Game.CursorColumn};
    const auto r = digit > 0 ? Game.SearchNumber(start, forward, digit) : Game.SearchWater(start, forward);
    // The wrap is signalled before the new square is spoken, so the player knows the search has
    // started over when hearing what it found.
    if (r.Wrapped) PlaySoundOrSay(wvWrap, "Search has wrapped.");
    ClearBookmarkSpoken();
    Game.CursorRow = r.At.Row;
    Game.CursorColumn = r.At.Column;
    if (digit > 0)
        SpeakNumberedSquare();
    else
        SpeakSquare();
}

// The first press sets the book mark, and only on a numbered square. Later presses leave it where
// it is and move the cursor around it.
void TfrmMain::BookmarkKey() {
    if (!Game.HasBookmark()) {
        int flags = 0, water = 0;
        if (!Game.CountAround(Game.CursorRow, Game.CursorColumn, flags, water)) {
            PlaySoundOrSay(wvIllegalAction, "Not a numbered square.");
            return;
        }
        Game.BookmarkRow = Game.CursorRow;
        Game.BookmarkColumn = Game.CursorColumn;
        PlaySoundOrSay(wvBookmarkCleared, "Book mark set.");
    }
    // An empty result is announced and leaves the cursor where it was.
    const std::optional<Position> next = Game.WalkAroundBookmark();
    if (!next) {
        SayText("Program error number 1.");
        return;
    }
    Game.CursorRow = next->Row;
    Game.CursorColumn = next->Column;
    SpeakSquare();
}

void TfrmMain::GoToBookmark() {
    if (!Game.HasBookmark()) {
        PlaySoundOrSay(wvIllegalAction, "No bookmark!");
        return;
    }
    // Only the cursor moves; the book mark stays, so B can go on walking around it.
    Game.CursorRow = Game.BookmarkRow;
    Game.CursorColumn = Game.BookmarkColumn;
    SpeakSquare();
}

void TfrmMain::GiveHint() {
    const LogicalMove m = Game.FindLogicalMove();
    if (!m.Found) {
        SayText("There is no logical move available.");
        return;
    }
    SayTextAndWait("Hint.");
    // The book mark is dropped without the usual sound or words, so nothing comes between "Hint."
    // and the square it points to.
    Game.ClearBookmark();
    Game.CursorRow = m.Row;
    Game.CursorColumn = m.Column;
    // The hint is read as a number with the flags and water around it, leaving the player to work
    // out the move.
    SpeakNumberedSquare();
}

// Starts a game at the difficulty now set in the options. It refuses while GameInProgress is true,
// so a caller replacing a running game must set the state to gs_None first.
void TfrmMain::StartNewGame() {
    if (GameInProgress()) {
        SayText("You cannot start a new game, while you are already playing a game.");
        return;
    }
    Game.NewGame(GameOptions.Difficulty);
    // A new game is in no saved file yet. The first flag makes Q ask before quitting, and the
    // second keeps GameOver from ending a saved game that is not this one. Both are set before the
    // state change speaks its prompt.
    ChangedSinceSaved = true;
    InSavedFile = false;
    SetGameState(gs_Playing);
}

// Speaks the setting on each press but changes it only when TwoPressToggle returns true. The
// remainder makes the values go round: 1 to 2, 2 to 3, and 3 back to 1.
void TfrmMain::CycleDifficulty() {
    if (TwoPressToggle(tgDifficulty)) {
        GameOptions.SetDifficulty(GameOptions.Difficulty % 3 + 1);
        SaveOptionsReported();
        const std::uint8_t s = GameState();
        // Only an idle or finished board takes the new size. Leaving the review this way returns
        // to gs_None. A game in progress keeps its own rows, columns and mines, and the new
        // setting waits for the next one.
        if (s == gs_None || s == gs_GameOver) {
            Game.Rows = GameOptions.Rows;
            Game.Columns = GameOptions.Columns;
            Game.Mines = GameOptions.Mines;
            SetGameStateDirectly(gs_None);
            Game.GameState = gs_None;
            Game.ClearBoard();
        }
    }
    SayText(QStringLiteral("The difficulty option is set to ") + Q(DifficultyName(GameOptions.Difficulty)) +
            QStringLiteral("."));
}

// ---- files ----------------------------------------------------------------------------------

void TfrmMain::SaveGame() {
    const std::uint8_t s = GameState();
    // The two arguments tell the frame why there might be nothing to save: no game has been
    // started, or the game is already over.
    if (SaveRefused(s == gs_None || s == gs_Welcome, s == gs_GameOver)) return;
    RecordBuffer rec = NewSavedGameRecord();
    // The record is written as a game in play, the state in which RezoomGame resumes it.
    Game.GameState = gs_Playing;
    WriteGame(Game, rec);
    SaveGameRecord(std::move(rec));
}

void TfrmMain::RezoomGame() {
    // Passes on whether a game may be loaded now. An empty result ends the command with the
    // current board untouched.
    const std::optional<RecordBuffer> rec = RezoomRecord(!GameInProgress());
    if (!rec) return;
    const std::optional<TMineGame> g = ReadGame(*rec);
    if (!g) return;  // the record's check has refused it already
    // The board is replaced only after the whole record has been read into a separate game, so a
    // failed read cannot leave a mixture of two games.
    Game = *g;
    // What was just loaded equals what is on disk, so Q does not ask until a key marks the game as
    // changed.
    ChangedSinceSaved = false;
    ProcessMessages();
    const QString name = Q(DifficultyName(Game.GameDifficulty));
    SayTextAndWait(Verbose() ? QStringLiteral("Your ") + name + QStringLiteral(" game has been rezoomed.")
                             : name + QStringLiteral(" game rezoomed."));
    // Set directly, with the prompt called for explicitly, once the player has heard that the game
    // is back.
    SetGameStateDirectly(gs_Playing);
    SpeakStatePrompt();
    // Lets GameOver know that a saved copy exists and has to be dealt with when this game ends.
    InSavedFile = true;
}

void TfrmMain::SpeakStatistics(int d) {
    SayTextAndWait(Q(StatisticsText(GameOptions.Statistics[std::size_t(d - 1)], d)));
}

// Here d must be from 1 to 3, as it is used as an index without a check. The cleared figures are
// saved at once; silent drops only the closing sentence.
void TfrmMain::ResetStatistics(int d, bool silent) {
    GameOptions.Statistics[std::size_t(d - 1)] = TMineStatistics{};
    SaveOptionsReported();
    if (!silent)
        SayText(QStringLiteral("The statistics for ") + Lower(DifficultyName(d)) +
                QStringLiteral(" difficulty have been reset to zero."));
}

// ---- drawing ----------------------------------------------------------------------------------

int TfrmMain::BoardRows() const {
    // While idle the board has the size chosen in the options; otherwise it has the size of the
    // game, so changing the difficulty during play does not alter the grid.
    const std::uint8_t s = GameState();
    return (s == gs_None || s == gs_Welcome) ? GameOptions.Rows : Game.Rows;
}

int TfrmMain::BoardColumns() const {
    const std::uint8_t s = GameState();
    return (s == gs_None || s == gs_Welcome) ? GameOptions.Columns : Game.Columns;
}

// Chooses the picture for one square. Flags and queries on water and mine squares appear only
// while a game is in progress.
int TfrmMain::PictureAt(int r, int c) const {
    const TMineCell& cell = Game.At(r, c);
    const bool inGame = GameInProgress();
    switch (cell.Kind) {
    case ck_Water:
        if (!inGame) return picWater;
        return cell.Mark == mk_Flag ? picFlag : cell.Mark == mk_Query ? picQuery : picWater;
    case ck_Mine:
        if (!inGame) return picMine;
        if (cell.Mark == mk_Flag) return picFlag;
        if (cell.Mark == mk_Query) return picQuery;
        // An unmarked mine looks like water unless MineDisplay has been switched on.
        return MineDisplay ? picMine : picWater;
    // Relies on the pictures for 1 to 8 having consecutive numbers: a count of 3 gives picOne + 2.
    // A count of 0 gets the blank picture.
    case ck_Revealed: return cell.Count >= 1 && cell.Count <= 8 ? picOne + cell.Count - 1 : picBlank;
    case ck_UnflaggedMine: return picUnflaggedMine;
    case ck_FlaggedMine: return picFlaggedMine;
    case ck_FlaggedNonMine: return picFlaggedNonMine;
    case ck_ExplodedMine: return picRedMine;
    default: return picWater;
    }
}

void TfrmMain::DXTimerTimer() {
    lblMinesLeft->setText(QStringLiteral("Mines left to flag: %1").arg(Game.Mines - Game.FlagsPlaced));
    lblFrameRate->setText(QStringLiteral("Frame rate: %1").arg(DXTimer.tickRate()));
}

// What Paint draws from.
void TfrmMain::DescribeBoard(PictureKey& key) const {
    // Clamped in the same way as in Paint, so that the key covers exactly the squares that are
    // drawn.
    const int rows = std::clamp(BoardRows(), 1, MaxBoard), cols = std::clamp(BoardColumns(), 1, MaxBoard);
    key.add(rows).add(cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) key.add(PictureAt(i, j));
    // The cursor is part of the key only in the states where Paint shows it.
    if (GameInProgress() || GameState() == gs_GameOver) key.add(Game.CursorRow).add(Game.CursorColumn);
}

void TfrmMain::Paint(QPainter& p) {
    p.fillRect(DXDraw->rect(), Qt::white);
    // The lower limit of 1 keeps the divisions below from dividing by zero, and MaxBoard bounds
    // the loops.
    const int rows = std::clamp(BoardRows(), 1, MaxBoard), cols = std::clamp(BoardColumns(), 1, MaxBoard);
    // The smaller of the two fits keeps the squares square, with about 5 percent kept back for
    // gaps. For 9 by 9 on 558 by 539: 558 / 9 = 62 gives 59, 539 / 9 = 59 gives 56, so size is 56
    // and gap 2. Nine steps of 58 plus the first gap take 524 pixels, which fits the height.
    const int size = std::min((DXDraw->width() / cols) * 100 / 105, (DXDraw->height() / rows) * 100 / 105);
    const int gap = size * 5 / 100;
    const bool cursor = GameInProgress() || GameState() == gs_GameOver;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const QRect sq(j * (size + gap) + gap, i * (size + gap) + gap, size, size);
            DrawMinePicture(p, sq, PictureAt(i, j));
            if (cursor && i == Game.CursorRow && j == Game.CursorColumn) {
                // Combining white with the picture by exclusive or inverts its colours, so the
                // cursor shows on any square without hiding it. The normal mode is put back
                // because the following squares use the same painter.
                p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                p.fillRect(sq, Qt::white);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            }
        }
}

// ---- key help ----------------------------------------------------------------------------------

QString TfrmMain::KeyHelp(int key) {
    switch (key) {
    case VK_RETURN:
        return "Hit the Enter key to reveal the contents of the current water square. If this is a mine, you blow "
               "yourself up and the game ends. ";
    case VK_SPACE:
        return "Hit space bar while playing a game, to put a flag on the active square to flag a water square as a "
               "potential mine. Hit space bar again, and the flag will change to a question mark to mark this square "
               "as a tentative mine. Hit space bar a third time to remove the query and change the active square "
               "back to a water square. ";
    case VK_END: return "Hit the End key to move the active square to the bottom right hand corner of the grid. ";
    case VK_HOME: return "Hit the Home key to move the active square to the top left hand corner of the grid. ";
    case VK_LEFT: return "Hit the left arrow to move the active square left to the previous column. ";
    case VK_UP: return "Hit the up arrow to move the active square up to the previous row. ";
    case VK_RIGHT: return "Hit the right arrow to move the active square right to the next column. ";
    case VK_DOWN: return "Hit the down arrow to move the active square down to the next row. ";
    case 'A': return "Hit the A. key to hear the attributes of the active square while playing a game. ";
    case 'B':
        return "Hit the B key to set a book mark on the current active square. Once a book mark has been set, "
               "repeated hitting of the B key will move the active square clockwise around the book marked cell. ";
    case 'C':
        return "Hit the C key to continue searching for the next numbered square, using the same number as last "
               "time. Hit Shift C to continue searching for the previous numbered square using the same number as "
               "last time.";
    case 'E': return "Hit the E key while playing a game, to end that game.";
    case 'H': return "Hit the H key to get a hint.";
    case 'M': return "Hit the M key to toggle between a normalized window and a maximized window.";
    case 'N': return "Hit the N key to start playing a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key while not playing a game, to rezoom a previously saved game.";
    case 'S': return "Hit the S key while playing a game, to save the current game to disk. ";
    case 'V':
        return "Hit the V key to reveal the contents of the current water square. If this is a mine, you blow "
               "yourself up and the game ends. ";
    case 'W':
        return "Hit the W key while playing a game to move to the next water square. Hit Shift W to move to the "
               "previous water square.";
    case VK_F1: return "Hit F 1 to display the KV Mine Sweeper reference manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt.";
    case VK_F3: return "Hit F 3 to hear the contents of the eight squares surrounding the current active square.";
    case VK_F4:
        return "Hit F 4 to hear the number of mines left to flag. Hit Shift F 4 to hear the number of squares "
               "revealed so far.";
    // Help for F6, F8, F9 and F12 comes from shared functions instead of being worded here.
    case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F7: return "Hit F 7 to hear your statistics for each of the three difficulty levels. ";
    case VK_F8:
    case VK_F9: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F11:
        return "Hit F 11 to hear the current setting of the Difficulty option. Hit F 11 again to cycle through the "
               "Difficulty settings.";
    case VK_F12: return QString::fromUtf8(CommonKeyHelpText(key));
    default:
        return Verbose() ? QStringLiteral("This key is not used by KV Mine Sweeper.") : QStringLiteral("Not used.");
    }
}

}  // namespace fieldprobe
