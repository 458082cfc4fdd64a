/*
 * Runs the window of a spoken rune-placing board game: it builds the panels, turns keys into
 * plays, and announces each result. Keys reach HandleCommandKey or HandleChoiceKey, which act on
 * the shared Game object. SetGameState then leads to OnEnterState, which speaks what the new state
 * needs. Level end and game end come through timers, so the play that causes them returns first,
 * and their handlers check that a game is still running. Drawing reads Game directly, so Game has
 * to be updated before ShowPanels or a state prompt is asked for. Best scores live in GameOptions,
 * and an unfinished game is saved on closing and taken up at the next start.
 */
#include "ElementfuseForm.h"

#include <QPainter>
#include <QResizeEvent>

#include "KeyHelp.h"
#include "RunePictures.h"
#include "platform/ProgramFolder.h"

namespace elementfuse {

using namespace korvane;

namespace {

// The side and bottom sizes are taken off the client size to give the board its room: 751 - 185 =
// 566 wide and 594 - 97 = 497 high at the starting size.
constexpr int kClientWidth = 751, kClientHeight = 594, kSideWidth = 185, kBottomHeight = 97;
// Three steps of 36 fill the forge's 108 exactly, one step for each degree of heat ShowForge can
// display. Change the two together.
constexpr int kForgeHeight = 108, kForgeStep = 36;
// Numbers handed to the sound routines to pick a sound. The sequence has gaps at 4 and 8, so the
// values must not be closed up or renumbered.
constexpr int wvPlayRune = 0, wvClearLine = 1, wvDropOnForge = 2, wvForgeCooling = 3, wvCanotPlayHere = 5,
              wvForgeOverHeat = 6, wvSkullExplosion = 7, wvEndGame = 9, wvPopWrap = 10, wvEndLevel = 11;
const char* const kOptionsFile = "elementfuse.opt";
const QColor kPanelGreen(0, 110, 40);

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString N(int n) { return QString::number(n); }

// Called in the constructor's initialiser list, before the form's own members exist, so it is a
// free function that touches nothing of the form.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Runeforge");
    s.savedGame = ElementfuseSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Runeforge version 1.0");
    return s;
}

QLabel* Panel(QWidget* parent, const char* name, QColor colour, int pointSize) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    // Without this a child widget does not paint its own background, and the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    l->setFont(f);
    return l;
}

// A widget painted by a routine of the form.
class PaintBox : public QWidget {
public:
    PaintBox(QWidget* parent, std::function<void(QPainter&)> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    // The painter lives just for this event, as Qt requires of painting on a widget. The routine
    // must use the painter it is given and not keep it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : GameFrame("elementfuse", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Runeforge"));

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    DXDraw = new DrawingSurface(main, [this](QPainter& p) { Paint(p); });
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    // What Paint draws from.
    DXTimer.watch(DXDraw, [this](PictureKey& key) {
        // The key has to cover whatever Paint reads from the game. If Paint comes to depend on
        // something new, add it here as well.
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Columns; ++c) key.addPlain(Game.Cell(r, c));
        // The cursor counts only during play because Paint draws its frame only then.
        if (GameState() == gs_Playing) key.add(Game.CursorRow).add(Game.CursorColumn);
    });

    auto* side = new QWidget(main);
    side->setObjectName(QStringLiteral("pnlSide"));
    side->setAutoFillBackground(true);
    QPalette green = side->palette();
    green.setColor(QPalette::Window, kPanelGreen);
    side->setPalette(green);
    pnlLevel = Panel(side, "pnlLevel", kPanelGreen.darker(130), 14);
    pnlLevel->setGeometry(12, 10, 161, 34);
    pnlScore = Panel(side, "pnlScore", kPanelGreen.darker(130), 14);
    pnlScore->setGeometry(12, 52, 161, 34);
    pbRuneToPlay = new PaintBox(side, [this](QPainter& p) { PaintRuneBox(p); });
    pbRuneToPlay->setObjectName(QStringLiteral("pbRuneToPlay"));
    pbRuneToPlay->setGeometry(12, 96, 161, 161);
    auto* forge = new QWidget(side);
    forge->setObjectName(QStringLiteral("pnlForge"));
    forge->setAutoFillBackground(true);
    QPalette black = forge->palette();
    black.setColor(QPalette::Window, Qt::black);
    forge->setPalette(black);
    forge->setGeometry(51, 272, 83, kForgeHeight);
    imgBubbles = new QLabel(forge);
    imgBubbles->setObjectName(QStringLiteral("imgBubbles"));
    // The fire picture stretches to the label's size, so ShowForge can show more or less heat by
    // changing the geometry alone.
    imgBubbles->setScaledContents(true);
    imgBubbles->setPixmap(QPixmap::fromImage(ForgeFire()));

    auto* bottom = new QWidget(main);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    bottom->setAutoFillBackground(true);
    bottom->setPalette(green);
    pnlRank = Panel(bottom, "pnlRank", kPanelGreen, 20);
    // Must come after the board, both panels and the rank label exist, because LayOut uses them
    // all without checking.
    LayOut();
    ShowForge();

    // At start-up a saved game takes precedence over the welcome. FormCreate starts this timer, so
    // the choice is made after the form is built.
    tmrStart.setOnTimer([this] {
        if (CheckSavedGame())
            RezoomGame();
        else
            SetGameState(gs_Welcome);
    });
    GreetBeforeFirstKey(tmrStart);
    tmrWelcome.setOnTimer([this] {
        // The state is checked again because the player may have left the welcome by the time the
        // timer fires, and a started game must not be thrown back to idle.
        if (GameState() == gs_Welcome) SetGameState(gs_None);
    });
    tmrEndLevel.setOnTimer([this] { EndLevel(); });
    tmrEndGame.setOnTimer([this] { EndGame(); });
    // Sounds the warning while the forge stands at its highest heat. DropRuneOnForge starts it.
    // Cooling, the end of a level, the end of a game and a new game stop it.
    ForgeOverheatTimer.setOnTimer([this] { PlaySoundEffect(wvForgeOverHeat); });
}

// ---- options ------------------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- layout and drawing ----------------------------------------------------------------------------

// The board takes what the side and bottom panels leave; the window's
// size decides it (the maximised window draws a larger board).
void TfrmMain::LayOut() {
    QWidget* main = centralWidget();
    // The lower limits keep at least 9 by 8 pixels for the board however small the window gets, so
    // no width or height below turns negative.
    const int w = std::max(main->width(), kSideWidth + 9), h = std::max(main->height(), kBottomHeight + 8);
    DXDraw->setGeometry(0, 0, w - kSideWidth, h - kBottomHeight);
    // The panels are found by the object names given in the constructor. Renaming one there
    // without changing it here would make this a call through a null pointer.
    main->findChild<QWidget*>(QStringLiteral("pnlSide"))->setGeometry(w - kSideWidth, 0, kSideWidth, h - kBottomHeight);
    main->findChild<QWidget*>(QStringLiteral("pnlBottom"))->setGeometry(0, h - kBottomHeight, w, kBottomHeight);
    pnlRank->setGeometry(0, 0, w, kBottomHeight);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    GameFrame::resizeEvent(event);
    // The central widget is given the new size at once, since LayOut measures that widget and not
    // the window.
    centralWidget()->resize(event->size());
    LayOut();
}

QRect TfrmMain::CellRect(int row, int column) const {
    // Whole-number division gives every cell the same size. Pixels left over stay as a strip at
    // the right and bottom, which Paint has filled with the background.
    const int w = DXDraw->width() / Columns, h = DXDraw->height() / Rows;
    // Rows and columns count from 1, and both corners belong to the rectangle. With w at 62,
    // column 2 runs from x = 62 to x = 123, which is 62 pixels and meets column 3 without overlap.
    return QRect(QPoint((column - 1) * w, (row - 1) * h), QPoint(column * w - 1, row * h - 1));
}

void TfrmMain::Paint(QPainter& p) {
    // Filling first clears the last picture and also serves as the look of a cell that is neither
    // occupied nor gold.
    p.fillRect(DXDraw->rect(), QColor(75, 68, 60));
    const QImage& sheet = RuneSheet();
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) {
            const TRuneCell& cell = Game.Cell(r, c);
            const QRect rect = CellRect(r, c);
            // A rune hides the gold under it: occupancy is tested first here, and CellText speaks
            // the cell in the same order.
            if (cell.Occupied) {
                const QRect from = RuneSheetRect(cell.Symbol, cell.Colour);
                // An empty source rectangle means there is no picture to cut from the sheet for
                // this symbol and colour, so nothing is drawn over the background.
                if (!from.isEmpty()) p.drawImage(rect, sheet, from);
            } else if (cell.Gold) {
                p.fillRect(rect, QColor(119, 100, 54));
            }
        }
    // The cursor frame comes after all cells so that no neighbour paints over it. The OnBoard test
    // covers a cursor that does not stand on a cell.
    if (GameState() == gs_Playing && TRuneGame::OnBoard(Game.CursorRow, Game.CursorColumn)) {
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(CellRect(Game.CursorRow, Game.CursorColumn).adjusted(1, 1, -1, -1));
    }
}

void TfrmMain::PaintRuneBox(QPainter& p) {
    const QRect box = pbRuneToPlay->rect();
    p.fillRect(box, kPanelGreen);
    // Game.RuneToPlay still holds a rune after EndGameNow, so this flag and not the rune decides
    // that the box stays empty. ShowPanels clears the flag.
    if (runeBoxBlank_) return;
    const QRect from = RuneSheetRect(Game.RuneToPlay.Symbol, Game.RuneToPlay.Colour);
    if (!from.isEmpty()) p.drawImage(box, RuneSheet(), from);
}

void TfrmMain::ShowForge() {
    // Heat is held to 0 to 3 so that the fire cannot grow taller than the forge.
    const int heat = std::clamp(Game.ForgeHeat, 0, 3);
    // The fire rises from the bottom. At heat 2 the top is 108 - 2 * 36 = 36 and the height 72,
    // which fills the lower two thirds.
    imgBubbles->setGeometry(0, kForgeHeight - heat * kForgeStep, 83, heat * kForgeStep);
    imgBubbles->setVisible(heat > 0);
}

void TfrmMain::ShowPanels() {
    // Everything shown here is read from Game, so call this after a play is scored, a level
    // advanced or a game loaded, not before.
    pnlLevel->setText(QStringLiteral("Level ") + N(Game.Level));
    pnlScore->setText(N(Game.Score));
    pnlRank->setText(Q(RankForScore(Game.Score)));
    runeBoxBlank_ = false;
    pbRuneToPlay->update();
    ShowForge();
}

// ---- start, states and prompts ---------------------------------------------------------------------

void TfrmMain::FormCreate() {
    // The panels stay blank until a game begins and ShowPanels fills them.
    pnlLevel->clear();
    pnlScore->clear();
    pnlRank->clear();
    Game.ClearBoard();
    Game.ForgeHeat = 0;
    ShowForge();
    // Both timers use handlers set in the constructor, and tmrStart goes last because its handler
    // may replace the emptied Game with the saved one.
    DXTimer.start();
    tmrStart.start();
}

bool TfrmMain::GameInProgress() const {
    const std::uint8_t s = GameState();
    // A question asked in the middle of a game does not end it. Resetting the statistics can also
    // be asked while idle, so there the previous state decides. The end timers rely on this to
    // tell whether their game still exists.
    return s == gs_Playing || s == gs_ConfirmEnd || (s == gs_ConfirmResetStatistics && PreviousState() == gs_Playing);
}

void TfrmMain::OnEnterState(std::uint8_t state) {
    // The game object carries its own copy of the state, which has to follow the frame's. SaveGame
    // overrides that copy before writing.
    Game.GameState = state;
    switch (state) {
    case gs_None:
        // Going idle empties the board, whichever way the game was left.
        Game.ClearBoard();
        SpeakStatePrompt();
        break;
    case gs_Welcome:
        SpeakGreeting();
        tmrWelcome.start();
        break;
    case gs_LevelComplete:
        // These cases speak and wait in full, so they do not call SpeakStatePrompt. The summary
        // reads the level just finished, which is why EndLevel advances the game only after this
        // returns.
        PlaySoundEffectAndWait(wvEndLevel);
        SayTextAndWait("You have completed the level.");
        SpeakLevelScoreRank();
        break;
    case gs_ForgeOverheated:
        PlaySoundEffectAndWait(wvEndGame);
        SayTextAndWait("The forge has over heated! The game is over.");
        // This moves the state on to gs_GameOver before it returns, so gs_ForgeOverheated lasts
        // only as long as the announcements.
        ReportFinalScore();
        break;
    default: SpeakStatePrompt(); break;
    }
}

QString TfrmMain::StatePrompt(std::uint8_t state, bool) {
    switch (state) {
    case gs_None:
    case gs_GameOver:
        return QStringLiteral(
            "Hit E to start a new Easy game. Hit A. to start a new average game. Hit H to start a new hard game. "
            "Hit Q to quit the program.");
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Runeforge.");
    // The prompt names the rune to play, so the rune has to be drawn before the state is set or
    // the old one is announced.
    case gs_Playing: return QStringLiteral("Play ") + Q(RuneName(Game.RuneToPlay));
    case gs_LevelComplete: return QStringLiteral("You have completed the level.");
    case gs_ForgeOverheated: return QStringLiteral("The forge has over heated! The game is over.");
    case gs_ConfirmEnd:
        return QStringLiteral("Hit E again to end the current game. Hit Escape to return to the game.");
    case gs_ConfirmResetStatistics:
        return QStringLiteral(
            "Hit F 7 again to confirm the resetting of the game statistics. Hit Escape to cancel.");
    default: return {};
    }
}

bool TfrmMain::IsChoiceState(std::uint8_t s) const { return s == gs_ConfirmEnd || s == gs_ConfirmResetStatistics; }

// ---- the dispatcher ------------------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    // A key pressed while the welcome was spoken comes once it has ended:
    // the welcome is over, so the idle state takes it (E, A or H start).
    if (GameState() == gs_Welcome && !ev.isModifier()) {
        // The timer's work is done here, so it is stopped. A modifier pressed by itself leaves the
        // welcome running, and any other key goes on to the normal handling below.
        tmrWelcome.stop();
        SetGameState(gs_None);
    }
    // F2 in a confirmation says its prompt again.
    if (IsChoiceState(GameState()) && ev.is(VK_F2)) {
        SpeakStatePrompt();
        return;
    }
    GameFrame::FormKeyUp(ev);
}

void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    if (GameState() == gs_ConfirmResetStatistics) {
        if (ev.key == VK_ESCAPE) {
            SayTextAndWait("Resetting of game statistics cancelled. ");
            // Someone who asked during the welcome goes to idle instead, so that the greeting is
            // not started a second time.
            const std::uint8_t back = PreviousState();
            SetGameState(back == gs_Welcome ? gs_None : back);
        } else if (ev.is(VK_F7)) {
            ResetStatistics();
        }
        // Any other key is ignored, and the question stays open.
        return;
    }
    // What remains is the question about ending the game, the other state IsChoiceState accepts.
    // It is entered only from play, so Escape can return straight to gs_Playing.
    if (ev.key == VK_ESCAPE) {
        SayTextAndWait("You have been returned to your game.");
        SetGameState(gs_Playing);
    } else if (ev.is('E')) {
        EndGameNow();
    }
}

bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    // After a final score the state stays at gs_GameOver, so it counts as idle and the start keys
    // work there as they do in gs_None.
    const bool playing = s == gs_Playing, idle = s == gs_None || s == gs_GameOver;
    const bool plain = ev.shift == ssNone;
    const int k = ev.key;
    switch (k) {
    case VK_SPACE:
        if (playing) PlayRune();
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        // Turns the arrow into a step of one cell: Up gives dr = -1 and dc = 0, Right gives dr = 0
        // and dc = 1. One of the two is always zero, which the edge messages depend on.
        const int dr = k == VK_UP ? -1 : k == VK_DOWN ? 1 : 0, dc = k == VK_LEFT ? -1 : k == VK_RIGHT ? 1 : 0;
        if (plain) MoveCursor(dr, dc);
        else if (ev.shift == ssAlt) SpeakNeighbourCell(dr, dc);
        else if (ev.shift == ssShift && k == VK_LEFT) WalkPlayableCells(false);
        else if (ev.shift == ssShift && k == VK_RIGHT) WalkPlayableCells(true);
        else if (ev.shift == ssShift && k == VK_UP) BestPlayableCell();
        return true;
    }
    case 'A':
        // Several letters have two meanings: when idle they start a game (E is 1, A is 2, H is 3),
        // while in play A describes the active cell and E asks whether to end the game.
        if (idle) StartGame(2);
        else if (playing && plain) SayText(CellText(Game.CursorRow, Game.CursorColumn));
        return true;
    case 'C':
        if (playing && plain) NextMatch(Game.ColourMatches, true);
        return true;
    case 'D':
        if (playing && plain) DropRuneOnForge();
        return true;
    case 'E':
        if (plain && idle) StartGame(1);
        else if (plain && playing) SetGameState(gs_ConfirmEnd);
        return true;
    case 'F':
        if (playing && plain) SpeakLineNeeds();
        return true;
    case 'H':
        if (plain && idle) StartGame(3);
        return true;
    case 'L':
        if (playing && plain) NextLeadCell();
        return true;
    case 'R':
        if (playing && plain) NextMatch(Game.SymbolMatches, false);
        return true;
    case 'Q':
        if (plain) QuitProgram();
        return true;
    case 'M':
        if (plain) ToggleWindowSize();
        return true;
    case VK_F3:
        // The total is spoken as fixed words, so it has to be changed by hand if the board's
        // dimensions change.
        if (playing && plain)
            SayText(QStringLiteral("You have transmuted ") + N(Game.CountGoldCells()) +
                    QStringLiteral(" out of a total of seventy-two."));
        else if (playing && ev.shift == ssShift)
            SayText(QStringLiteral("The forge is ") + Q(ForgeHeatName(Game.ForgeHeat)) + QStringLiteral("."));
        return true;
    case VK_F5:
        // Difficulties count from 1 and the records from 0, so difficulty 2 reads entry 1. The
        // clamp keeps the index within the three records.
        if (playing && plain) SpeakLevelScoreRank();
        else if (playing && ev.shift == ssShift)
            SayText(QStringLiteral("The score to beat, currently stands at ") +
                    N(GameOptions.BestScores[std::size_t(std::clamp<int>(Game.Difficulty, 1, 3) - 1)].HighScore) +
                    QStringLiteral(" points. "));
        return true;
    case VK_F7:
        if (plain) SpeakStatistics();
        else if (ev.shift == ssShift) SetGameState(gs_ConfirmResetStatistics);
        return true;
    case VK_F1:
    case VK_F2:
    case VK_F6:
    case VK_F8:
    case VK_F9:
    case VK_F12:
        HandleShellKey(ev);
        return true;
    default:
        // A key without a meaning here repeats the prompt, so the player hears what can be done
        // now.
        SpeakStatePrompt();
        return true;
    }
}

// ---- games, plays and the forge ----------------------------------------------------------------------------

void TfrmMain::StartGame(int difficulty) {
    SayTextAndWait(QStringLiteral("Starting a new ") + Q(DifficultyName(difficulty)) + QStringLiteral(" game."));
    // A timer left over from the game before must not fire into the new one and end its level or
    // the game.
    ForgeOverheatTimer.stop();
    tmrEndLevel.stop();
    tmrEndGame.stop();
    // The order matters: the panels read the new game, and entering gs_Playing speaks its first
    // rune.
    Game.NewGame(difficulty, ProgramRandom());
    ShowPanels();
    SetGameState(gs_Playing);
}

void TfrmMain::EndGameNow() {
    // With these stopped, neither the end of a level nor an overheated forge can be announced for
    // a game the player has given up.
    ForgeOverheatTimer.stop();
    tmrEndLevel.stop();
    tmrEndGame.stop();
    Game.ClearBoard();
    pnlLevel->clear();
    pnlScore->clear();
    pnlRank->clear();
    // ShowForge reads the heat from Game, so it has to be zeroed first for the fire to disappear.
    Game.ForgeHeat = 0;
    ShowForge();
    runeBoxBlank_ = true;
    pbRuneToPlay->update();
    SayTextAndWait("Your current game has been ended.");
    SetGameState(gs_None);
}

void TfrmMain::PlayRune() {
    // A refused play changes nothing: the same rune stays to be played and the cursor stays where
    // it is.
    if (!Game.CanPlaceRune(Game.CursorRow, Game.CursorColumn)) {
        PlaySoundOrSay(wvCanotPlayHere, "Yoou cannot play here.");
        return;
    }
    // A skull takes a rune off the board instead of adding one. It completes no line and goes
    // through no scoring, so the panels are left alone.
    if (Game.RuneToPlay.IsSkull()) {
        Game.RemoveRune();
        DXDraw->repaint();
        PlaySoundEffectAndWait(wvSkullExplosion);
        SayTextAndWait("Rune removed from board.");
    } else {
        // The score for the neighbours is taken at placement and kept, because completed lines are
        // cleared before the play is scored.
        const int neighbourScore = Game.PlaceRune();
        PlaySoundEffect(wvPlayRune);
        // Repainting at once shows the placed rune while it is still there. ClearCompletedLines
        // may take it away in the next step.
        DXDraw->repaint();
        const LinesCleared lines = Game.ClearCompletedLines();
        if (lines.Row > 0) SayTextAndWait("Completed roe removed.");
        if (lines.Column > 0) SayTextAndWait("Completed column removed.");
        if (lines.Count() > 0) PlaySoundEffectAndWait(wvClearLine);
        // Scoring takes both parts together, the neighbours and the line bonus, and its result
        // tells whether the warning timer has to stop.
        const bool cooled = Game.ScorePlay(neighbourScore, lines.Bonus);
        ShowPanels();
        if (cooled) {
            ForgeOverheatTimer.stop();
            PlaySoundEffect(wvForgeCooling);
            ShowForge();
        }
    }
    AfterPlay();
}

// After a play: the level's end, or the next rune.
void TfrmMain::AfterPlay() {
    // No rune is drawn for a finished board. The timer lets the key handling return before
    // EndLevel starts its long announcements.
    if (Game.IsBoardAllGold()) {
        tmrEndLevel.start();
        return;
    }
    Game.DrawNextRune(ProgramRandom());
    pbRuneToPlay->update();
    // The state is already gs_Playing. It is set again for its prompt, which names the rune just
    // drawn.
    SetGameState(gs_Playing);
}

void TfrmMain::DropRuneOnForge() {
    // A false result means the forge could take no more. The game ends when the timer fires, and
    // until then the state is still gs_Playing, a gap TrySaveGameOnClose has to allow for.
    if (!Game.HeatForge()) {
        tmrEndGame.start();
        return;
    }
    ShowForge();
    // Heat 3 is the last warning. The sound plays at once and then from the timer, until a play
    // cools the forge or the game moves on.
    if (Game.ForgeHeat == 3) {
        PlaySoundEffect(wvForgeOverHeat);
        ForgeOverheatTimer.start();
    }
    SayTextAndWait("Rune dropped on forge.");
    PlaySoundEffect(wvDropOnForge);
    Game.NoteDrop();
    Game.DrawNextRune(ProgramRandom());
    pbRuneToPlay->update();
    SetGameState(gs_Playing);
}

void TfrmMain::EndLevel() {
    if (!GameInProgress()) return;  // the game was ended meanwhile
    // Entering this state speaks the summary to its end with the old level and score. Calling
    // StartNextLevel any earlier would announce the wrong level.
    SetGameState(gs_LevelComplete);
    ForgeOverheatTimer.stop();
    Game.StartNextLevel();
    ShowPanels();
    // Waiting here keeps this sentence from running into the prompt for the first rune of the
    // level.
    SayTextAndWait(QStringLiteral("Ready to begin level ") + N(Game.Level));
    SetGameState(gs_Playing);
}

void TfrmMain::EndGame() {
    // The player may have ended the game between the last drop and this timer, and then there is
    // no final score to report.
    if (!GameInProgress()) return;
    ForgeOverheatTimer.stop();
    SetGameState(gs_ForgeOverheated);
}

void TfrmMain::ReportFinalScore() {
    const int d = std::clamp<int>(Game.Difficulty, 1, 3);
    // A reference to the stored record, so it keeps the old value until it is assigned below, and
    // the messages can quote the score that was beaten.
    TBestScore& best = GameOptions.BestScores[std::size_t(d - 1)];
    const QString ending = QStringLiteral("points, for a game of ") + Q(DifficultyName(d)) + QStringLiteral(" difficulty.");
    if (Game.Score < best.HighScore)
        SayTextAndWait(QStringLiteral("Unfortunately you did not beat your previous highest score of ") +
                       N(best.HighScore) + ending);
    else if (Game.Score == best.HighScore)
        SayTextAndWait(QStringLiteral("You have equalled your previous highest score of ") + N(best.HighScore) + ending);
    else
        SayTextAndWait(QStringLiteral("Congratulations! You have beaten your previous highest score of ") +
                       N(best.HighScore) + ending);
    SpeakLevelScoreRank();
    if (Game.Score > best.HighScore) {
        // Written only after everything is spoken. With a record of 400 and a score of 450, the
        // player hears that 400 was beaten, and then 450 is stored. The rank is cut to the length
        // the options allow, and an equal score leaves the record as it was.
        best = {Game.Score, Game.Level, CurrentRankName().left(int(TOptions::kRankCapacity)).toStdString()};
        SaveOptionsReported();
    }
    SetGameState(gs_GameOver);
}

// ---- moving, cells and lists -------------------------------------------------------------------------------

QString TfrmMain::CellText(int row, int column) const {
    const TRuneCell& c = Game.Cell(row, column);
    QString t;
    // A rune is named even if its cell is gold already, so gold is heard only for an empty cell.
    if (c.Occupied) t = Q(RuneName({c.Symbol, c.Colour})) + QStringLiteral(". ");
    else if (c.Gold) t = QStringLiteral("Gold. ");
    else t = QStringLiteral("Led. ");
    return t + QStringLiteral("Roe %1, column %2.").arg(row).arg(column);
}

void TfrmMain::SpeakCell(int row, int column) { SayText(CellText(row, column)); }

void TfrmMain::SpeakCellScore(int row, int column) {
    const int p = Game.PotentialScore(row, column);
    // A cell that scores nothing is described instead. This speaks the cursor's cell and not the
    // arguments, so callers must move the cursor there first, as they all do.
    if (p <= 0) {
        SpeakCell(Game.CursorRow, Game.CursorColumn);
        return;
    }
    SayText(N(p) + (p == 1 ? QStringLiteral(" point. ") : QStringLiteral(" points. ")) +
            QStringLiteral("Roe %1, column %2.").arg(row).arg(column));
}

void TfrmMain::MoveCursor(int dr, int dc) {
    const int r = Game.CursorRow + dr, c = Game.CursorColumn + dc;
    // The cursor stops at the edge and does not wrap. It is changed only after this test, so it
    // never leaves the board by this route.
    if (!TRuneGame::OnBoard(r, c)) {
        SayText(dc < 0   ? "Cannot go left!"
                : dc > 0 ? "Cannot go right!"
                : dr < 0 ? "Cannot go up!"
                         : "Cannot go down!");
        return;
    }
    Game.CursorRow = r;
    Game.CursorColumn = c;
    SpeakCellScore(r, c);
}

void TfrmMain::SpeakNeighbourCell(int dr, int dc) {
    const int r = Game.CursorRow + dr, c = Game.CursorColumn + dc;
    if (!TRuneGame::OnBoard(r, c)) {
        SayText(dc < 0   ? "Left edge of board. "
                : dc > 0 ? "Right edge of board. "
                : dr < 0 ? "Top edge of board. "
                         : "Bottom edge of board. ");
        return;
    }
    SpeakCell(r, c);
}

void TfrmMain::WalkPlayableCells(bool forward) {
    if (GameState() != gs_Playing) {
        SayText("You are not playing a game.");
        return;
    }
    TCellList& list = Game.PlayableCells;
    if (list.Count == 0) {
        // An empty list has three causes, and the order tells them apart: a rune that may go
        // anywhere, a skull, and finally a rune that fits nowhere.
        SayText(Game.FreePlay ? "You can play this rune anywhere."
                : Game.RuneToPlay.IsSkull() ? "Play skull."
                                            : "You cannot play this rune!");
        return;
    }
    StepThrough(list, forward);
    SpeakCellScore(Game.CursorRow, Game.CursorColumn);
}

void TfrmMain::StepThrough(TCellList& list, bool forward) {
    // The list keeps its own position, so repeated keys go on from the last stop. A true result
    // means the step passed an end and wrapped round. The list must not be empty, and callers
    // check that first.
    if (forward ? list.StepForward() : list.StepBack()) PlaySoundOrSay(wvPopWrap, "Wrap.");
    Game.CursorRow = list.At(list.Position).Row;
    Game.CursorColumn = list.At(list.Position).Column;
}

void TfrmMain::BestPlayableCell() {
    if (GameState() != gs_Playing) {
        SayText("You are not playing a game.");
        return;
    }
    // Asked before the search, because no single cell stands out when the rune can go anywhere.
    if (Game.FreePlay) {
        SayText("You can play this rune anywhere.");
        return;
    }
    const std::optional<TCellPos> best = Game.BestPlayableCell();
    if (!best) {
        SayText("You cannot play this rune!");
        return;
    }
    // For a skull the cursor stays where it is even though a cell was found.
    if (Game.RuneToPlay.IsSkull()) {
        SayText("Play skull.");
        return;
    }
    Game.CursorRow = best->Row;
    Game.CursorColumn = best->Column;
    SpeakCellScore(best->Row, best->Column);
}

void TfrmMain::NextMatch(TCellList& list, bool colour) {
    // The caller picks the list. The colour flag only chooses the words used when there is nothing
    // to step to.
    if (list.Count > 0) {
        StepThrough(list, true);
        SpeakCell(Game.CursorRow, Game.CursorColumn);
        return;
    }
    const QString head = colour ? QStringLiteral("Color match not applicable. ") : QStringLiteral("Rune match not applicable. ");
    // Skulls and stones are dealt with first, because for them the reason is the kind of rune and
    // not what lies on the board.
    if (Game.RuneToPlay.IsSkull())
        SayText(head + QStringLiteral("Rune to play is a skull."));
    else if (Game.RuneToPlay.IsStone())
        SayText(head + QStringLiteral("Rune to play is a stone, and a stone can be played anywhere. "));
    else if (colour)
        SayText(head + QStringLiteral("There are no ") + Q(ColourName(Game.RuneToPlay.Colour)) +
                QStringLiteral(" runes on the board."));
    else
        SayText(QStringLiteral("There are no runes of type ") + Q(SymbolName(Game.RuneToPlay.Symbol)) +
                QStringLiteral(" on the board."));
}

void TfrmMain::NextLeadCell() {
    // Checked before the list, so the player learns that the key does not apply to this rune
    // instead of hearing that no such cells exist.
    if (!Game.RuneToPlay.IsSkull()) {
        SayText("This function is only active when the rune to play is a skull. ");
        return;
    }
    TCellList& list = Game.LeadCells;
    if (list.Count == 0) {
        SayText("There are no led cells with 2, 3, or 4 adjacent runes on the board. ");
        return;
    }
    StepThrough(list, true);
    SpeakCell(Game.CursorRow, Game.CursorColumn);
}

// ---- reports ---------------------------------------------------------------------------------------------------

void TfrmMain::SpeakLineNeeds() {
    // Gives one sentence for each line, with its own wording for a single rune. Three empty cells
    // in the row and one in the column give "3 runes to complete this roe. One rune to complete
    // this column."
    auto part = [](int n, const char* what) {
        return n == 1 ? QStringLiteral("One rune to complete this %1. ").arg(QLatin1String(what))
                      : QStringLiteral("%1 runes to complete this %2. ").arg(n).arg(QLatin1String(what));
    };
    SayText(part(Game.EmptyInRow(Game.CursorRow), "roe") + part(Game.EmptyInColumn(Game.CursorColumn), "column"));
}

void TfrmMain::SpeakLevelScoreRank() {
    // Reads the game as it stands now and waits until it is spoken, so call it before the level or
    // score moves on.
    SayTextAndWait(QStringLiteral("You have reached level %1 with a score of %2 points, and a rank of %3. ")
                       .arg(Game.Level)
                       .arg(Game.Score)
                       .arg(CurrentRankName()));
}

void TfrmMain::SpeakStatistics() {
    QString t = QStringLiteral("Here are your game statistics. ");
    // Takes its figures from the stored records and not from the running game, so it can answer
    // when no game is being played.
    for (int d = 1; d <= 3; ++d) {
        const TBestScore& b = GameOptions.BestScores[std::size_t(d - 1)];
        t += QStringLiteral("For a game of ") + Q(DifficultyName(d)) +
             QStringLiteral(" difficulty your highest score is: ") + N(b.HighScore) + QStringLiteral(" points. ") +
             QStringLiteral("You reached level ") + N(b.HighLevel) + QStringLiteral(", with a rank of ") +
             Q(b.HighRank) + QStringLiteral(". ");
    }
    SayText(t);
}

void TfrmMain::ResetStatistics() {
    // Puts all three records back to their default values, and saves at once so that the old ones
    // do not return at the next start.
    GameOptions.BestScores = {};
    SaveOptionsReported();
    // Spoken to its end: the prompt of the state returned to follows.
    SayTextAndWait("Your game statistics have been reset. ");
    const std::uint8_t back = PreviousState();
    SetGameState(back == gs_Welcome ? gs_None : back);
}

// ---- the saved game -------------------------------------------------------------------------------------------

bool TfrmMain::SaveGame() {
    // A game saved while a question is open is recorded as being played, so it comes back at the
    // board and not in the question.
    Game.GameState = gs_Playing;
    RecordBuffer rec = NewSavedGameRecord();
    WriteGame(Game, rec);
    return SaveGameRecord(std::move(rec));
}

bool TfrmMain::TrySaveGameOnClose(QString& said) {
    // A true result lets the window close, and false keeps it open. An enabled timer here means
    // the forge has overheated but EndGame has not run yet.
    if (tmrEndGame.enabled()) {
        // The forge overheated: the game is over and ends now, rather than
        // come back to be played on.
        tmrEndGame.stop();
        // Reports the final score and stores a new record before the window closes. No game is
        // saved, and the caller's text is left as it was.
        EndGame();
        return true;
    }
    if (!SaveGame()) {
        // The window stays open rather than lose the game.
        SayTextAndWait("Error. Your game could not be saved!");
        return false;
    }
    said = QStringLiteral("Your game has been saved. ");
    return true;
}

void TfrmMain::RezoomGame() {
    const std::optional<RecordBuffer> rec = ReadSavedGameRecord();
    const std::optional<TRuneGame> g = rec ? ReadGame(*rec) : std::nullopt;
    // A missing record and one that cannot be read end the same way. The running Game is
    // untouched, and the saved record is not deleted.
    if (!g) {
        SetGameStateDirectly(gs_None);  // idle, without the welcome
        return;
    }
    Game = *g;
    // Deleted only once the game has been read successfully, so the same game cannot be taken up a
    // second time.
    SavedGame().Delete();
    const QString name = Q(DifficultyName(Game.Difficulty));
    SayText(Verbose() ? QStringLiteral("Your ") + name + QStringLiteral(" game has been rezoomed.")
                      : name + QStringLiteral(" game rezoomed."));
    // The state is set directly and the prompt asked for separately, which keeps it after the
    // sentence about the resumed game.
    SetGameStateDirectly(gs_Playing);
    SpeakStatePrompt();
    // Has to follow the replacement of Game, so that the keys that walk through cells work from
    // the restored board.
    Game.BuildLists();
    ShowPanels();
    // Saved in the moment between the last gold cell and the level's end.
    if (Game.IsBoardAllGold()) tmrEndLevel.start();
}

// ---- key help -------------------------------------------------------------------------------------------------

QString TfrmMain::KeyHelp(int key) {
    // These texts describe what HandleCommandKey does with each key, with and without Shift or
    // Alt. When a key's behaviour changes there, its words have to change here.
    switch (key) {
    case VK_SPACE: return "Hit space bar during a game, to play the current random rune to the active cell. ";
    case VK_LEFT:
        return "Hit the left arrow during a game, to move the active cell left to the previous column. Hit Shift left "
               "arrow during a game, to move to the previous playable cell. Hit Alt left arrow, to hear the contents "
               "of the cell to the left of the active cell, without moving the active cell. ";
    case VK_UP:
        return "Hit the up arrow during a game, to move the active cell up to the previous roe. Hit Shift up arrow "
               "during a game, to move to the first highest scoring playable cell. Hit Alt up arrow, to hear the "
               "contents of the cell above the active cell, without moving the active cell. ";
    case VK_RIGHT:
        return "Hit the right arrow during a game, to move the active cell right to the next column. Hit Shift right "
               "arrow during a game, to move to the next playable cell. Hit Alt right arrow, to hear the contents of "
               "the cell to the right of the active cell, without moving the active cell. ";
    case VK_DOWN:
        return "Hit the down arrow during a game, to move the active cell down to the next roe. Hit Alt down arrow, to "
               "hear the contents of the cell below the active cell, without moving the active cell. ";
    case 'A':
        return "Hit the A. key during a game, to hear the attributes of the active cell. Hit the A. key when not "
               "playing a game, to start a new game of Average difficulty. ";
    case 'D': return "Hit the D key during a game, to drop the current rune onto the forge. ";
    case 'E':
        return "Hit the E key during a game, to end that game prematurely. Hit the E key when not playing a game, to "
               "start a new game of Easy difficulty. ";
    case 'F':
        return "Hit the F key during a game, to hear the number of Runes required to complete the active row and "
               "column. ";
    case 'H': return "Hit the H key when not playing a game, to start a new game of Hard difficulty. ";
    case 'L':
        return "Hit the L key during a game, to move to the next led cell which has 2, 3, or 4 adjacent runes. This "
               "key is only active when the rune to play is a skull. ";
    // The texts for M, F2 and F8 come from shared help routines, so their wording is not changed
    // in this form.
    case 'M': return QString::fromUtf8(CommonKeyHelpText(key));
    case 'Q': return "Hit the Q key to quit the program.";
    case VK_F1: return "Hit F 1 to display the KV Runeforge reference manual.";
    case VK_F2: return QString::fromUtf8(CommonKeyHelpText(key));
    case VK_F3:
        return "Hit F 3 during a game, to hear how many cells have been transmuted to gold. Hit Shift F 3 during a "
               "game, to hear the current temperature of the forge. ";
    case VK_F5:
        return "Hit F 5 during a game to hear your current score, level and rank. Hit Shift F 5 during a game to hear "
               "your current highest score. ";
    case VK_F6:
        return "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear the program version "
               "number only. ";
    case VK_F7: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case VK_F8: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F9:
        return "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the "
               "background music on and off. Hit Shift F 9 to hear the current setting of the sound effects option. "
               "Hit Shift F 9 again to toggle the sound effects option on and off. ";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off. ";
    // An empty string means this form has no help text for the key.
    default: return {};
    }
}

}  // namespace elementfuse
