/*
 * Runs the window of a spoken word maze game: keys move the player through a maze to collect
 * letters, then rearrange those letters or type a word, which is checked and scored before the
 * next level. One state value steers it. Key handlers call the shared game object and set a state,
 * and entering a state speaks its prompt or runs the next step; SetGameStateDirectly changes the
 * state without that entry action. The maze and letter strip are painted from the same game object
 * and state, and a separate key describes what each picture depends on. The dictionary must load
 * before a game can start or resume.
 */
#include "WordMazeWindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "LetterPanels.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "platform/Waits.h"

namespace korvane::lettertrail {

namespace {

// The side panel and the letter strip have fixed sizes and the maze takes the rest: when the
// central widget fills the client area, 1018 - 241 leaves 777 pixels across and 740 - 106 leaves
// 634 down.
constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 740;
constexpr int kSidePanelWidth = 241;
constexpr int kStripPanelHeight = 106;
// Side of one square tile in the letter sheet. MakeLetterSheet lays tiles out by this step and
// DrawMaze cuts them out by it, so both must use the same value.
constexpr int kTile = 160;
constexpr int kWallWidth = 11;
constexpr const char* kOptionsFile = "lettertrail.opt";
constexpr const char* kDictionaryFile = "lettertrail.dic";
const QColor kGreen(0, 128, 0);

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Letter(char c) { return Q(LetterName(c)); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Word Maze");
    s.savedGame = WordMazeSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Word Maze version 1.0");
    return s;
}

void Colour(QWidget* w, const QColor& back) { PaintPanel(w, back, Qt::white); }

// Swaps the colours inside r to mark the active cell or letter. Both corners of a QRect built from
// two points are included, so a caller may reach a pixel past the image; clipping deals with that,
// and a rectangle wholly outside changes nothing. This opens its own QPainter on img, and an image
// takes one active painter at a time, so callers must end theirs first.
void Invert(QImage& img, const QRect& r) {
    const QRect area = r.intersected(img.rect());
    if (area.isEmpty()) return;
    QImage part = img.copy(area);
    part.invertPixels();
    QPainter p(&img);
    p.drawImage(area.topLeft(), part);
}

// A bold fixed-pitch font: the active letter's box is a whole number of
// letter widths.
QFont FixedFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono"), QStringLiteral("Courier New"),
                   QStringLiteral("monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // QFontInfo reports the font really found, not the one asked for, so this catches a system
    // that has none of the listed families and offers a proportional one instead. The system font
    // replaces f as a whole, which is why bold is set after this test and not before.
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setBold(true);
    return f;
}

QFont StripFont() {
    QFont f = FixedFont();
    f.setPointSize(72);
    return f;
}

}  // namespace

// Draws one row of 27 tiles, 4320 by 160 pixels, with A to Z in tiles 0 to 25 and the last tile
// left blank. The tile of a letter starts at its distance from 'A' times 160, so C starts at x =
// 320. DrawMaze scales tiles from this sheet to the cell size, so letters need not be drawn as
// text on each repaint.
QImage MakeLetterSheet() {
    QImage sheet(27 * kTile, kTile, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(112);
    p.setFont(f);
    for (int i = 0; i < 27; ++i) {
        const QRect tile(i * kTile, 0, kTile, kTile);
        p.fillRect(tile, QColor(139, 101, 54));                  // the darker edge
        // An inset of 10 on each side leaves a 140 by 140 tan face inside the darker 160 by 160
        // tile.
        p.fillRect(tile.adjusted(10, 10, -10, -10), QColor(222, 184, 135));  // tan
        if (i < 26) {
            p.setPen(Qt::black);
            p.drawText(tile, Qt::AlignCenter, QString(QChar('A' + i)));
        }
    }
    return sheet;
}

WordMazeWindow::WordMazeWindow(QWidget* parent) : GameFrame("lettertrail", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Word Maze"));
    // Built before any painting can happen, because DrawMaze copies its letter tiles from this
    // image.
    imgLetterSheet = MakeLetterSheet();

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    Colour(main, Qt::black);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // The stretch of 1 gives this row all the spare height, while the strip below keeps its fixed
    // height.
    column->addLayout(top, 1);

    // The lambda reads DXDraw when it paints, not when it is created, so it sees the pointer
    // assigned by this statement. The picture is made at the surface's current size, so it follows
    // a resized window.
    DXDraw = new DrawingSurface(main, [this](QPainter& p) { p.drawImage(0, 0, MazePicture(DXDraw->size())); });
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    top->addWidget(DXDraw, 1);

    auto* panel2 = new QWidget(main);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedWidth(kSidePanelWidth);
    Colour(panel2, kGreen);
    top->addWidget(panel2);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setBold(true);
    tahoma.setPixelSize(32);
    // Places a label by hand, as panel2 has no layout. With x = 20 and width 201, the margin on
    // the right is also 20 in the 241 pixel panel, so a change to the panel width calls for new
    // rectangles here.
    auto label = [&](const char* name, const QRect& r) {
        auto* l = new QLabel(panel2);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(tahoma);
        Colour(l, Qt::black);
        return l;
    };
    pnlLevelNumber = label("pnlLevelNumber", {20, 40, 201, 64});
    pnlScore = label("pnlScore", {20, 140, 201, 64});
    pnlScore->setText(QStringLiteral("0"));

    auto* panel1 = new QWidget(main);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(kStripPanelHeight);
    Colour(panel1, Qt::black);
    auto* strip = new QHBoxLayout(panel1);
    strip->setContentsMargins(1, 1, 1, 1);
    DXDraw2 = new DrawingSurface(panel1, [this](QPainter& p) { p.drawImage(0, 0, StripPicture(DXDraw2->size())); });
    DXDraw2->setObjectName(QStringLiteral("DXDraw2"));
    strip->addWidget(DXDraw2);
    column->addWidget(panel1);

    // A child of main that belongs to no layout, so it can lie over the maze. Nothing positions it
    // automatically: ShowSolutionEntry centres and raises it each time it is needed.
    pnlEnterWord = new QLabel(main);
    pnlEnterWord->setObjectName(QStringLiteral("pnlEnterWord"));
    pnlEnterWord->resize(951, 113);
    pnlEnterWord->setAlignment(Qt::AlignCenter);
    pnlEnterWord->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlEnterWord->setLineWidth(5);
    QFont lucida = FixedFont();
    lucida.setPixelSize(64);
    pnlEnterWord->setFont(lucida);
    Colour(pnlEnterWord, Qt::black);
    pnlEnterWord->setText(QStringLiteral("WORD"));
    pnlEnterWord->hide();

    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The state test keeps a late tick from throwing the player out of a game that has begun since
    // the timer was started.
    tmrWelcome.setOnTimer([this] {
        if (GameState() == gs_Welcome) SetGameState(gs_None);
    });
    // ScoreWord starts this timer after the last level. Until it fires the state stays at
    // gs_ScoringWord and keys still go to HandleGeneralKey, which is why ending or replacing the
    // game has to stop it.
    tmrGameOver.setOnTimer([this] { FinishGame(); });
    // The watched surfaces must exist by now, and both are registered before the timer starts.
    DXTimer.watch(DXDraw, [this](PictureKey& key) { DescribeMaze(key); });
    DXTimer.watch(DXDraw2, [this](PictureKey& key) { DescribeStrip(key); });
    DXTimer.start();
}

// Nothing to delete by hand: each widget the constructor makes with new has a Qt parent, directly
// or through a layout, and is destroyed with it.
WordMazeWindow::~WordMazeWindow() = default;

// ---- options and start ------------------------------------------------------------------

void WordMazeWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult WordMazeWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

void WordMazeWindow::FormCreate() {
    // A failed load does not stop the program from opening. The result is kept, and NewGame and
    // RezoomGame test it and refuse with a spoken message.
    DictionaryLoaded = Dictionary.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile));
    SetGameState(gs_Welcome);
}

bool WordMazeWindow::GameInProgress() const { return !Idle(); }

// Ends the greeting quietly. SetGameState(gs_None) would speak the idle prompt through
// OnEnterState, and callers are about to speak something of their own. Outside the welcome state
// it does nothing, so it can be called without a test.
void WordMazeWindow::EndWelcome() {
    if (GameState() != gs_Welcome) return;
    tmrWelcome.stop();
    SetGameStateDirectly(gs_None);
}

// The welcome counts as idle, so N, Q and R act at once without waiting for the greeting to finish
// or asking for confirmation.
bool WordMazeWindow::Idle() const {
    const auto s = GameState();
    return s == gs_None || s == gs_Welcome || s == gs_GameOver;
}

// ---- states and prompts ---------------------------------------------------------------------

void WordMazeWindow::OnEnterState(std::uint8_t state) {
    // Entry actions may set a further state themselves, so calls nest: one Enter while unjumbling
    // can run CheckSolution, then ScoreWord, then the gs_LevelComplete prompt before the first
    // SetGameState returns. Code placed after CheckSolution or ScoreWord here would therefore run
    // in a later state than the one passed in.
    switch (state) {
        case gs_Welcome:
            SpeakGreeting();
            tmrWelcome.start();
            break;
        case gs_Unjumbling:
            pnlEnterWord->hide();
            // Each entry through SetGameState starts again at the first letter, whether from the
            // maze goal, a cancelled entry or a rejected word. Paths that must keep the player's
            // place use SetGameStateDirectly instead. Positions count from 1.
            Game.ActivePosition = 1;
            // Waits for the letter to finish so that the prompt that follows does not cut it off.
            SayTextAndWait(Letter(Game.ActiveLetter()));
            SpeakStatePrompt();
            break;
        case gs_EnteringSolution:
            ShowSolutionEntry();
            SpeakStatePrompt();
            break;
        case gs_CheckingSolution: CheckSolution(); break;
        case gs_ScoringWord: ScoreWord(); break;
        // FinishGame does the closing work itself after setting this state, so entry has nothing
        // to do. Without this case the default would ask for a prompt.
        case gs_GameEnding: break;
        default: SpeakStatePrompt(); break;
    }
}

void WordMazeWindow::SpeakStatePrompt() {
    // The greeting stands in for a prompt here, as StatePrompt has no text for gs_Welcome and
    // would return an empty string.
    if (GameState() == gs_Welcome) {
        SpeakGreeting();
        return;
    }
    GameFrame::SpeakStatePrompt();
}

QString WordMazeWindow::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
        case gs_None:
        case gs_GameOver: return IdlePrompt();
        case gs_Traversing: return QStringLiteral("Use the arrow keys to move through the maze.");
        case gs_Unjumbling: return QStringLiteral("Unjumble letters to make the longest word possible.");
        case gs_EnteringSolution:
            return verbose ? QStringLiteral("Enter your solution. Escape to cancel.")
                           : QStringLiteral("Enter your solution.");
        case gs_LevelComplete:
            // The level just finished is still the current one, so the next is the last when Level
            // is one below kLevels: if kLevels were 10, this text would be heard after level 9.
            return Game.Level == kLevels - 1 ? QStringLiteral("Hit Enter to start the last level.")
                                             : QStringLiteral("Hit Enter to start the next level.");
        case gs_ConfirmQuit: return QStringLiteral("Hit the Q key again to quit, or Escape to continue playing.");
        case gs_ConfirmEnd:
            return QStringLiteral(
                "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
        case gs_ConfirmNewGame:
            return QStringLiteral("You are already playing a game. Hit N again to scrap the current game and start a "
                                  "new one. Hit Escape to cancel.");
        case gs_ConfirmResetStatistics:
            return QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.");
        default: return {};
    }
}

// ---- keys --------------------------------------------------------------------------------------

bool WordMazeWindow::HandleCommandKey(const KeyEvent& ev) {
    // Typing a solution, the pause between levels and the confirmations each have a handler of
    // their own, so a letter typed into a solution cannot trigger a command such as Q or N. The
    // true at the end reports the key as taken whichever handler ran, even when that handler
    // ignored it.
    switch (GameState()) {
        case gs_EnteringSolution: HandleEnteringSolutionKey(ev); break;
        case gs_LevelComplete: HandleLevelCompleteKey(ev); break;
        case gs_ConfirmQuit:
        case gs_ConfirmEnd:
        case gs_ConfirmNewGame:
        case gs_ConfirmResetStatistics: HandleConfirmKey(ev); break;
        default: HandleGeneralKey(ev); break;
    }
    return true;
}

// Handles keys while moving, unjumbling, idle or waiting for the end of the last level. A case
// that returns has dealt with its key, even if the state or modifier did not fit and nothing was
// heard. Only keys without a case reach the end and repeat the state's prompt.
void WordMazeWindow::HandleGeneralKey(const KeyEvent& ev) {
    const auto s = GameState();
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const bool traversing = s == gs_Traversing, unjumbling = s == gs_Unjumbling;
    // Digits from the top row and the numeric keypad take the same path. They place the active
    // letter while unjumbling and are swallowed in other states, so they do not set off the
    // prompt.
    const bool digit = (ev.key >= '0' && ev.key <= '9') || ev.isNumpadDigit();
    if (digit) {
        if (unjumbling) HandleUnjumblingEdit(Game.MoveActiveLetter(ev.key, false, Verbose()));
        return;
    }
    switch (ev.key) {
        case VK_BACK:
            if (traversing) GoBack();
            return;
        case VK_RETURN:
            // Enter submits the letters as they are arranged, while Shift Enter opens typed entry.
            // Both end in gs_CheckingSolution, so there is one check and one scoring path.
            if (unjumbling && none) SetGameState(gs_CheckingSolution);
            else if (unjumbling && shift) SetGameState(gs_EnteringSolution);
            return;
        case VK_SPACE:
            if (traversing && none) SpeakDirections();
            else if (s == gs_GameOver && (none || shift)) SpeakMaximumWord(shift);
            return;
        case VK_HOME:
        case VK_END:
            // Plain keys move the active position and leave the letters in order; with Shift the
            // letter itself moves. The arrow keys below follow the same rule. Keys pass true to
            // MoveActiveLetter where digits pass false, so the two kinds of move stay distinct in
            // the game object.
            if (unjumbling && none) HandleUnjumblingEdit(Game.MoveActivePosition(ev.key));
            else if (unjumbling && shift) HandleUnjumblingEdit(Game.MoveActiveLetter(ev.key, true, Verbose()));
            return;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            if (traversing) {
                Walk(ev.key == VK_UP     ? dirUp
                     : ev.key == VK_DOWN ? dirDown
                     : ev.key == VK_LEFT ? dirLeft
                                         : dirRight);
            } else if (unjumbling && (ev.key == VK_LEFT || ev.key == VK_RIGHT)) {
                if (none) HandleUnjumblingEdit(Game.MoveActivePosition(ev.key));
                else if (shift) HandleUnjumblingEdit(Game.MoveActiveLetter(ev.key, true, Verbose()));
            }
            return;
        case 'A':
            if (traversing && (none || shift)) {
                SpeakPosition(shift);
            } else if (unjumbling && none) {
                SayTextAndWait(Letter(Game.ActiveLetter()));
            } else if (unjumbling && shift) {
                SayText(Q(SpellPhonetic(Game.ActiveLetter(), profile().spell) + ". "));
            }
            return;
        case 'E': EndGame(); return;
        case 'H':
            // Any modifier, not just Shift, asks for the phonetic form of the hint.
            if (unjumbling) SayText(Q(Game.GiveHint(!none, profile().spell, Dictionary, ProgramRandom())));
            return;
        case 'M':
            if (none) ToggleWindowSize();
            return;
        case 'N':
            if (!none) return;
            // With no game to lose, N starts one at once; otherwise the player must confirm, and
            // HandleConfirmKey calls NewGame after the second N. Q below works the same way.
            if (Idle()) NewGame();
            else SetGameState(gs_ConfirmNewGame);
            return;
        case 'Q':
            if (!none) return;
            if (Idle()) QuitProgram();
            else SetGameState(gs_ConfirmQuit);
            return;
        case 'R':
            if (none) RezoomGame();
            return;
        case 'S':
            if (none) SaveGame();
            return;
        case VK_F1:
            if (none) ShowHelpFile();
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            if ((none || shift) && s != gs_None && s != gs_GameOver) SpeakCollectedLetters(shift);
            return;
        case VK_F4:
            if (!unjumbling) return;
            if (none) {
                Game.ReshuffleLetters(Dictionary, ProgramRandom());
                SayText(Q(TWordMazeGame::ReshuffledText(Verbose())));
            } else if (shift || alt) {
                // Shift repeats the hints plainly and Alt phonetically, because alt is itself
                // passed as the phonetic flag.
                SayText(Q(Game.RepeatHints(alt, profile().spell)));
            }
            return;
        case VK_F5:
            if (none && s != gs_None)
                SayText(QStringLiteral("Your score so far in this game is %1 points.").arg(Game.Score));
            else if (shift)
                SayText(QStringLiteral("Your current high score is %1 points.").arg(GameOptions.HighScore));
            return;
        case VK_F6:
            if (none) ShowCredits();
            else if (shift) SayText(settings().versionText);
            return;
        case VK_F7:
            if (none) SayText(Q(GameOptions.StatisticsText()));
            else if (shift) SetGameState(gs_ConfirmResetStatistics);
            return;
        case VK_F8:
        case VK_F9: HandleCommonKey(ev); return;  // alone and with Shift
        case VK_F12:
            if (none || alt) ToggleVerbose();
            return;
        default: break;
    }
    SpeakStatePrompt();
}

void WordMazeWindow::HandleEnteringSolutionKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    if (ev.isLetter()) {
        // The entry can be no longer than the hidden word: for a six-letter word the seventh
        // letter is refused, with a sentence in verbose mode and a sound otherwise, and Typed
        // stays as it was.
        if (Typed.size() < Game.HiddenWord.size()) {
            const char c = static_cast<char>(ev.key);
            Typed += c;
            pnlEnterWord->setText(Q(Typed));
            SayText(Letter(c));
        } else if (Verbose()) {
            SayText(QStringLiteral("You have entered the maximum number of letters."));
        } else {
            PlaySoundEffect(sndHitWall);
        }
        return;
    }
    switch (ev.key) {
        case VK_BACK:
            if (Typed.empty()) {
                PlaySoundEffect(sndHitWall);
            } else {
                Typed.pop_back();
                pnlEnterWord->setText(Q(Typed));
            }
            return;
        case VK_DELETE:
            Typed.clear();
            pnlEnterWord->setText(QString());
            SayText(QStringLiteral("Solution entry cleared."));
            return;
        case VK_RETURN:
            // A short word is refused before the state changes, so the entry stays open and what
            // was typed can be extended.
            if (Typed.size() < 3) {
                SayText(QStringLiteral("Word must be at least 3 letters long."));
                return;
            }
            // The typed word replaces the collected arrangement, which is what the check works
            // from. Cancelling with Escape skips this line and leaves the arrangement alone. The
            // cut to kMaxWord bounds the length whatever Typed holds.
            Game.Arrangement = Typed.substr(0, kMaxWord);
            pnlEnterWord->hide();
            // Lets the hidden label disappear from the screen now, since the state change below
            // runs the check and its spoken results before this handler returns.
            ProcessMessages();
            SetGameState(gs_CheckingSolution);
            return;
        case VK_ESCAPE:
            SayTextAndWait(QStringLiteral("Solution entry cancelled."));
            // Going through SetGameState is what closes the entry box, as the entry action of
            // gs_Unjumbling hides it.
            SetGameState(gs_Unjumbling);
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            if (none || shift) SpeakEnteredLetters(shift);
            return;
        default: break;
    }
    SpeakStatePrompt();
}

// Between levels only a few keys act. Enter builds the next level, and the space bar may reveal
// the hidden word because this level's word has already been scored.
void WordMazeWindow::HandleLevelCompleteKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    switch (ev.key) {
        case VK_RETURN: StartNextLevel(); return;
        case VK_SPACE:
            if (none || shift) SpeakMaximumWord(shift);
            return;
        case 'S':
            if (none) SaveGame();
            return;
        case VK_F1: ShowHelpFile(); return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F5:
            if (none) SayText(QStringLiteral("Your score so far in this game is %1 points.").arg(Game.Score));
            else if (shift)
                SayText(QStringLiteral("Your current high score is %1 points.").arg(GameOptions.HighScore));
            return;
        default: break;
    }
    SpeakStatePrompt();
}

// Answers the four "hit it again" questions. Repeating the key that asked carries the action out,
// Escape returns to the earlier state, and other keys repeat the question. A confirm state sends
// its keys here and not to HandleGeneralKey, so one question cannot be opened on top of another,
// and PreviousState still names the state that was interrupted.
void WordMazeWindow::HandleConfirmKey(const KeyEvent& ev) {
    const auto s = GameState();
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    // Back to the state the question was asked in, its entry action not run.
    auto resume = [this] { SetGameStateDirectly(PreviousState()); };
    if (ev.key == VK_F2) {
        if (shift) SpeakStatePrompt();
        else if (none && (s == gs_ConfirmNewGame || s == gs_ConfirmResetStatistics)) RepeatLastText();
        return;
    }
    switch (s) {
        case gs_ConfirmQuit:
            if (ev.key == VK_ESCAPE) {
                if (!none) return;
                QuitAllowed = false;
                SayTextAndWait(QStringLiteral("Quit program cancelled. Continue playing."));
                // The state goes back before the prompt is spoken, so the player hears the prompt
                // of the game and not the quit question again.
                resume();
                SpeakStatePrompt();
                return;
            }
            if (ev.key == 'Q') {
                if (none) QuitProgram();
                return;
            }
            break;
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait(QStringLiteral("End game cancelled. Continue playing."));
                resume();
                SpeakStatePrompt();
                return;
            }
            if (ev.key == 'E') {
                if (!none) return;
                // The question may have been asked while the last level's timer was running.
                // Stopping it keeps FinishGame from recording statistics and declaring game over
                // for a game that was ended here.
                tmrGameOver.stop();
                SavedGameEnded();
                SayTextAndWait(QStringLiteral("Your current game has been ended."));
                SetGameState(gs_None);
                return;
            }
            break;
        case gs_ConfirmNewGame:
            if (ev.key == VK_ESCAPE) {
                resume();
                // Reads the state just restored by resume. The two playing states get a fitting
                // sentence; in the others the return is silent.
                if (GameState() == gs_Traversing)
                    SayText(QStringLiteral("Start new game cancelled. Continue traversing the maze."));
                else if (GameState() == gs_Unjumbling)
                    SayText(QStringLiteral("Start new game cancelled. Continue unscrambling letters."));
                return;
            }
            if (ev.key == 'N') {
                // Must come before NewGame: a timer left from the old game's last level would
                // otherwise run FinishGame in the middle of the new one.
                tmrGameOver.stop();
                SavedGameEnded();
                NewGame();
                return;
            }
            break;
        case gs_ConfirmResetStatistics:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait(QStringLiteral("Resetting statistics has been cancelled."));
                const auto back = PreviousState();
                // The word of a level is never checked or scored twice.
                if (back == gs_CheckingSolution || back == gs_ScoringWord || back == gs_GameEnding) {
                    resume();
                    SpeakStatePrompt();
                } else {
                    SetGameState(back);
                }
                return;
            }
            if (ev.key == VK_F7) {
                if (!shift) return;
                GameOptions.Reset();
                SaveOptionsReported();
                // The state is restored before the message, so that the prompt after it belongs to
                // the interrupted state. The reset has already been saved by then.
                resume();
                SayTextAndWait(QStringLiteral("Your statistics have been reset to zero."));
                SpeakStatePrompt();
                return;
            }
            break;
        default: break;
    }
    SpeakStatePrompt();
}

// Reports the outcome of a move in the jumble. A blocked move gives the wall sound, or hands
// PlaySoundOrSay a sentence when the game supplied one. Text in the result is spoken as well,
// whether or not the move was blocked.
void WordMazeWindow::HandleUnjumblingEdit(const EditResult& r) {
    if (r.hitWall) {
        if (r.orSay.empty()) PlaySoundEffect(sndHitWall);
        else PlaySoundOrSay(sndHitWall, Q(r.orSay));
    }
    if (!r.text.empty()) SayText(Q(r.text));
}

// ---- a game and its levels ------------------------------------------------------------------------

void WordMazeWindow::NewGame() {
    if (!DictionaryLoaded) {
        // Tells the two ways in apart. N pressed while idle arrives in an idle state, which can
        // stay. A confirmed replacement arrives in gs_ConfirmNewGame with the old game already
        // given up, so the state must be moved to gs_None, whose entry action speaks the prompt.
        if (Idle()) {
            // The refusal to its end, then what the player can do.
            EndWelcome();
            SayTextAndWait(Q(words::DictionaryMissing(kDictionaryFile).message));
            SpeakStatePrompt();
        } else {
            // The game in play was scrapped for the new one.
            SayTextAndWait(Q(words::DictionaryMissing(kDictionaryFile).message));
            SetGameState(gs_None);
        }
        return;
    }
    Game.NewGame();
    StartNextLevel();
}

// Starts the first level as well as later ones, since NewGame ends by calling it. The state stays
// what it was while the level is built and introduced, and turns to gs_Traversing only at the end,
// when the maze, the first letter and the panels are ready.
void WordMazeWindow::StartNextLevel() {
    PlaySoundEffectAndWait(sndStartLevel);
    if (!Game.BuildNextLevel(Dictionary, ProgramRandom())) {
        // No word of this level's length: the game cannot go on.
        SavedGameEnded();
        SayTextAndWait(Q(words::DictionaryUnsuitable(kDictionaryFile).message));
        SetGameState(gs_None);
        return;
    }
    Typed.clear();
    SayTextAndWait(Q(Game.LevelIntroText()));
    // The player starts in cell (1, 1) without walking into it, so Walk never gets to collect a
    // letter lying there. It is picked up here, and a value of 0 means the cell is empty.
    if (const char c = static_cast<char>(Game.Maze.cell(1, 1).Letter); c != 0) {
        Game.CollectLetter();
        CollectLetterSpoken(c);
    }
    // Marks the starting cell by hand for the same reason. DrawMaze shows only visited cells
    // during play, so without this the cell's walls would not be drawn at the start.
    Game.MarkVisited();
    ShowPanels();
    SetGameState(gs_Traversing);
}

void WordMazeWindow::CollectLetterSpoken(char letter) {
    PlaySoundEffectAndWait(sndPickUpLetter);
    SayTextAndWait(QStringLiteral("Pick up the letter ") + Letter(letter));
}

// Lets the game object make the move, then turns its result into sound. A wall ends the matter at
// once, while both kinds of cell go on to the goal test, so stepping onto the goal opens the
// jumble whether or not the cell was visited before.
void WordMazeWindow::Walk(Direction d) {
    const WalkResult r = Game.Walk(d);
    switch (r.kind) {
        case WalkResult::Wall: PlaySoundEffect(sndHitWall); return;
        case WalkResult::Visited:
            PlaySoundEffect(sndAlreadyVisited);
            if (r.letter) SayText(Letter(r.letter));
            break;
        case WalkResult::Unvisited:
            PlaySoundEffect(sndUnvisited);
            // Collecting waits for its sound and words to end, so the goal sound and the change of
            // state come after the letter has been announced.
            if (r.collected) CollectLetterSpoken(r.letter);
            break;
    }
    if (r.goal) {
        // Entered from above the sound plays to its end; from the left it does not.
        if (d == dirDown) PlaySoundEffectAndWait(sndMazeSolved);
        else PlaySoundEffect(sndMazeSolved);
        SetGameState(gs_Unjumbling);
    }
}

// The game object decides how far back to go; a zero return means there is no letter to read, and
// then only the sound is heard.
void WordMazeWindow::GoBack() {
    const char c = Game.GoBack();
    PlaySoundEffect(sndAlreadyVisited);
    if (c) SayText(Letter(c));
}

void WordMazeWindow::SpeakDirections() { SayTextAndWait(Q(Game.Maze.DirectionsText(Game.Current))); }

void WordMazeWindow::SpeakPosition(bool phonetic) { SayText(Q(Game.PositionText(phonetic, profile().spell))); }

void WordMazeWindow::EndGame() {
    if (GameState() == gs_None || GameState() == gs_Welcome || GameState() == gs_GameOver) {
        SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        return;
    }
    SetGameState(gs_ConfirmEnd);
}

void WordMazeWindow::CheckSolution() {
    const CheckResult r = Game.CheckSolution(Dictionary);
    if (r.accepted) {
        SetGameState(gs_ScoringWord);
        return;
    }
    SayTextAndWait(Q(r.reason));
    // To its end: the first letter of the arrangement follows at once.
    SayTextAndWait(QStringLiteral("Try again."));
    // Returning through the entry action reads the first letter and the prompt again, so the
    // player can rearrange or type another word at once.
    SetGameState(gs_Unjumbling);
}

// Runs as the entry action of gs_ScoringWord, so entering that state a second time would score the
// word again. The score panel is refreshed before the points are read out, so screen and speech
// agree.
void WordMazeWindow::ScoreWord() {
    const ScoreResult r = Game.ScoreWord();
    SayTextAndWait(Q(r.wordText));
    if (r.spellHiddenWord) SpellWord(Game.HiddenWord);
    ShowPanels();
    SayTextAndWait(Q(r.pointsText));
    if (!Game.LastLevel()) SetGameState(gs_LevelComplete);
    else tmrGameOver.start();
}

// Closes a completed game. Leaving gs_ScoringWord first marks the word as done before the waiting
// sound. The statistics are then updated and saved, and gs_GameOver comes last because its entry
// action speaks the idle prompt and the maze is then shown in full.
void WordMazeWindow::FinishGame() {
    SetGameState(gs_GameEnding);
    PlaySoundEffectAndWait(sndGameOver);
    const std::string text = GameOptions.UpdateStatistics(Game.Score);
    if (!text.empty()) SayTextAndWait(Q(text));
    SaveOptionsReported();
    SavedGameEnded();
    SetGameState(gs_GameOver);
}

// ---- read-outs ------------------------------------------------------------------------------------

void WordMazeWindow::SpellWord(const std::string& word) {
    for (char c : word) SayTextAndWait(Letter(c));
}

// Shared by the collected and the typed letters. An empty list gives only the text in none. The
// phonetic form is one joined utterance, while the plain form waits after the intro and after each
// letter, so the call returns only when the whole list has been heard.
void WordMazeWindow::SpeakLetters(const std::string& letters, const QString& none, const QString& intro,
                                  const QString& phoneticIntro, bool phonetic) {
    if (letters.empty()) {
        SayText(none);
        return;
    }
    if (phonetic) {
        SayTextAndWait(phoneticIntro + Q(PhoneticLetters(letters)));
        return;
    }
    SayTextAndWait(intro);
    SpellWord(letters);
}

// Joins the spelling words with a full stop and a space after each: if two letters are spelt Alfa
// and Bravo, the result is "Alfa. Bravo. ".
std::string WordMazeWindow::PhoneticLetters(const std::string& letters) const {
    std::string s;
    for (char c : letters) s += SpellPhonetic(c, profile().spell) + ". ";
    return s;
}

void WordMazeWindow::SpeakCollectedLetters(bool phonetic) {
    const QString collected = QStringLiteral("You have collected: ");
    SpeakLetters(Game.Arrangement, QStringLiteral("You have not yet collected any letters."),
                 GameState() == gs_Unjumbling ? QStringLiteral("Your letters are: ") : collected, collected, phonetic);
}

void WordMazeWindow::SpeakEnteredLetters(bool phonetic) {
    const QString entered = QStringLiteral("You have entered: ");
    SpeakLetters(Typed, QStringLiteral("You have not yet entered any letters."), entered, entered, phonetic);
}

void WordMazeWindow::SpeakMaximumWord(bool phonetic) {
    SayTextAndWait(Q(Game.MaximumWordText()));
    if (!phonetic) {
        SayTextAndWait(QStringLiteral("The word is spelt: "));
        SpellWord(Game.HiddenWord);
        return;
    }
    SayText(Q("The word is spelt: " + PhoneticLetters(Game.HiddenWord)));
}

// ---- the saved game ---------------------------------------------------------------------------------

void WordMazeWindow::SaveGame() {
    const auto s = GameState();
    if (s == gs_None || s == gs_Welcome) {
        SayText(QStringLiteral("Save is not active when a game is not in progress."));
        return;
    }
    if (s == gs_GameOver) {
        SayText(QStringLiteral("Save is not active when the game is over."));
        return;
    }
    // A game can be saved only while moving, unjumbling or between levels, the points from which
    // RezoomGame can carry on with just the state and the game object. A request made while a word
    // is being scored is dropped without a message.
    if (s != gs_Traversing && s != gs_Unjumbling && s != gs_LevelComplete) return;
    // The state is copied into the game object before writing, because RezoomGame takes it from
    // there to know where to continue.
    Game.State = s;
    RecordBuffer rec = NewSavedGameRecord();
    Game.write(rec, kGameBlockOffset);
    SaveGameRecord(std::move(rec));
}

void WordMazeWindow::RezoomGame() {
    // Every refusal is heard to its end, then the prompt of the state the
    // game is in.
    if (!Idle()) {
        RezoomRecord(false, sndIllegalAction);
        return;
    }
    EndWelcome();
    if (!DictionaryLoaded) {
        // A resumed game could not be finished without the list.
        RefuseRezoom({words::DictionaryMissing(kDictionaryFile).message});
        return;
    }
    const auto rec = ReadSavedGameRecord();
    if (!rec) return;
    // The record is read into a separate object and copied over Game only when that succeeds, so a
    // record that cannot be read leaves the present game data untouched.
    const auto g = TWordMazeGame::read(*rec, kGameBlockOffset);
    if (!g) return;  // the format's check read it already
    Game = *g;
    Typed.clear();
    tmrWelcome.stop();
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    // Set directly because the entry action of gs_Unjumbling would move the active position back
    // to 1 and lose the saved place. The prompt is then spoken explicitly, since skipping the
    // entry action skips that too.
    SetGameStateDirectly(Game.State);
    SpeakStatePrompt();
    InSavedFile = true;
    ShowPanels();
}

// ---- display ------------------------------------------------------------------------------------------

void WordMazeWindow::ShowPanels() {
    pnlLevelNumber->setText(QStringLiteral("Level %1").arg(Game.Level));
    pnlScore->setText(QString::number(Game.Score));
}

void WordMazeWindow::ShowSolutionEntry() {
    // Each entry starts empty, so letters from a cancelled or rejected word do not come back.
    Typed.clear();
    QWidget* main = centralWidget();
    // Centred again on each showing, because the window may have changed size. In a main widget of
    // 1018 by 740 the 951 by 113 box lands at x = 33, y = 313.
    pnlEnterWord->move((main->width() - pnlEnterWord->width()) / 2, (main->height() - pnlEnterWord->height()) / 2);
    pnlEnterWord->setText(QString());
    pnlEnterWord->show();
    pnlEnterWord->raise();
}

QImage WordMazeWindow::MazePicture(QSize size) const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kGreen);
    // The comparison relies on the order of the state values: those below gs_Traversing show a
    // plain green field. DrawMaze divides by Rows and Columns, so the tests for more than zero
    // must hold before it is called.
    if (GameState() >= gs_Traversing && Game.Maze.Rows > 0 && Game.Maze.Columns > 0) {
        QPainter p(&img);
        DrawMaze(p, img);
    }
    return img;
}

QImage WordMazeWindow::StripPicture(QSize size) const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    if (GameState() >= gs_Traversing) {
        QPainter p(&img);
        DrawWordStrip(p, img);
    }
    return img;
}

// Records what MazePicture reads besides the size: the state, the dimensions, the current position
// and each cell. The early return mirrors the conditions under which only the green field is
// drawn. Anything new that the maze drawing comes to depend on must be added here too, or two
// different pictures would share a key.
void WordMazeWindow::DescribeMaze(PictureKey& key) const {
    const TMaze& m = Game.Maze;
    key.add(GameState());
    if (GameState() < gs_Traversing || m.Rows <= 0 || m.Columns <= 0) return;
    key.add(m.Rows).add(m.Columns).addPlain(Game.Current);
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Columns; ++j) key.addPlain(m.cell(i, j));
}

void WordMazeWindow::DescribeStrip(PictureKey& key) const {
    key.add(GameState());
    if (GameState() < gs_Traversing) return;
    key.add(Game.Arrangement);
    // The active position changes the strip only while unjumbling, when DrawWordStrip marks it, so
    // it is left out of the key in other states.
    if (GameState() == gs_Unjumbling) key.add(Game.ActivePosition);
}

void WordMazeWindow::DrawMaze(QPainter& p, QImage& img) const {
    const TMaze& m = Game.Maze;
    // Whole-number division leaves a rest unused: 777 pixels over 10 columns gives cells of 77 and
    // a green margin of 7 on the right.
    const int w = img.width() / m.Columns, h = img.height() / m.Rows;
    const auto s = GameState();
    // The range covers consecutive state values, and the reset question is named separately
    // because it lies outside that range. A new state added to the list needs checking against
    // this test, or the maze may vanish or appear while it is active.
    const bool playing = (s >= gs_Traversing && s <= gs_ConfirmNewGame) || s == gs_ConfirmResetStatistics;
    p.setPen(QPen(Qt::white, kWallWidth));
    for (int i = 1; i <= m.Rows; ++i)
        for (int j = 1; j <= m.Columns; ++j) {
            const TMazeCell& c = m.cell(i, j);
            // During play only visited cells appear, so the player sees the explored part; at game
            // over the whole maze is drawn.
            if (!(s == gs_GameOver || (playing && c.Visited))) continue;
            // Cells count from 1 and pixels from 0. With w = 111, column 2 runs from x0 = 111 to
            // x1 = 222. A wall between two cells lies on their shared edge, so it shows as soon as
            // either cell is drawn.
            const int x0 = (j - 1) * w, y0 = (i - 1) * h, x1 = j * w, y1 = i * h;
            if (!c.open(dirUp)) p.drawLine(x0, y0, x1, y0);
            if (!c.open(dirDown)) p.drawLine(x0, y1, x1, y1);
            if (!c.open(dirLeft)) p.drawLine(x0, y0, x0, y1);
            if (!c.open(dirRight)) p.drawLine(x1, y0, x1, y1);
            // Only A to Z have a letter tile; an empty cell holds 0 and is skipped. The inset
            // leaves room for the half of the 11 pixel wall that falls inside the cell: in column
            // 2 above, the tile fills x = 117 to 217.
            if (c.Letter >= 'A' && c.Letter <= 'Z')
                p.drawImage(QRect(QPoint(x0 + 6, y0 + 6), QPoint(x1 - 5, y1 - 5)), imgLetterSheet,
                            QRect((c.Letter - 65) * kTile, 0, kTile, kTile));
        }
    // Must come before Invert, which opens a second painter on the same image.
    p.end();
    const TPosition at = Game.Current;
    // Covers the same inset area as a letter tile, so the walls keep their colour while the
    // player's cell is inverted, with or without a letter in it.
    Invert(img, QRect(QPoint(w * (at.Col - 1) + 6, h * (at.Row - 1) + 6), QPoint(w * at.Col - 5, h * at.Row - 5)));
}

void WordMazeWindow::DrawWordStrip(QPainter& p, QImage& img) const {
    const QFont f = StripFont();
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, img.width() - 2, img.height() - 2), Qt::AlignLeft | Qt::AlignTop, Q(Game.Arrangement));
    p.end();
    if (GameState() == gs_Unjumbling && Game.ActivePosition > 0) {
        // In a fixed-pitch font one M is as wide as any other letter, so the position alone gives
        // the box. With m = 58 and position 3 it starts at 58 * 2 + 2 = 118, the added 2 matching
        // the left edge of the text. Drawing and measuring must use the same font f, or the box
        // drifts away from its letter.
        const int m = QFontMetrics(f).horizontalAdvance(QLatin1Char('M'));
        const int a = Game.ActivePosition;
        Invert(img, QRect(QPoint(m * (a - 1) + 2, 0), QPoint(m * a + 2, img.height())));
    }
}

// ---- help ------------------------------------------------------------------------------------------------

QString WordMazeWindow::KeyHelp(int key) {
    // Digits 1 to 9 share one text for each set of keys, and zero has its own cases below because
    // it stands for the tenth position. These texts describe what the key handlers do, so a change
    // to a key's action needs a matching change here.
    if (key >= '1' && key <= '9')
        return QStringLiteral("Hit a number key 1 through 9 when sorting a jumble, to move the active letter to the "
                              "corresponding position in the jumble.");
    if (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD9)
        return QStringLiteral("Hit a number key 1 through 9 on the numeric keypad when sorting a jumble, to move the "
                              "active letter to the corresponding position in the jumble.");
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit Backspace when in solution entry mode to backspace over the last letter "
                                  "entered. Hit Backspace when traversing the maze, to move back to the cell "
                                  "containing the last collected letter. ");
        case VK_RETURN:
            return QStringLiteral("Hit Enter during a game, to submit your solution to the current jumble. Hit Shift "
                                  "Enter to enter your solution word.");
        case VK_SPACE:
            return QStringLiteral("Hit the space bar while moving through the maze to hear in which directions you "
                                  "can move. Hit the space bar at the end of a level, to hear the maximum length word "
                                  "for that level. Hit Shift Spacebar to hear the maximum word for that level spelt "
                                  "phonetically. ");
        case VK_END:
            return QStringLiteral("Hit the End key to move the active cell to the right-most letter of the jumble. ");
        case VK_HOME:
            return QStringLiteral("Hit the Home key to move the active cell to the left-most letter of the jumble. ");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow to move left through the maze. Hit the left arrow to move the "
                                  "active cell towards the left of the jumble. Hit Shift left arrow to physically "
                                  "shift the active letter towards the left of the jumble.");
        case VK_UP: return QStringLiteral("Hit the up arrow to move up through the maze. ");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow to move right through the maze. Hit the right arrow to move the "
                                  "active cell towards the right of the jumble. Hit Shift right arrow to physically "
                                  "shift the active letter towards the right of the jumble.");
        case VK_DOWN: return QStringLiteral("Hit the down arrow to move down through the maze. ");
        case '0':
            return QStringLiteral("Hit the zero key along the top of your keyboard when sorting a 10-letter jumble, to "
                                  "move the active letter to the tenth position in the jumble.");
        case VK_NUMPAD0:
            return QStringLiteral("Hit the zero key on the numeric keypad when sorting a 10-letter jumble, to move the "
                                  "active letter to the tenth position in the jumble.");
        case 'A':
            return QStringLiteral("Hit the A. key while moving through the maze, to hear the alpha-numeric designation "
                                  "of the current cell. Hit Shift A. to hear the alpha-numeric designation spoken "
                                  "phonetically. Hit the A. key while unscrambling your letters, to hear the active "
                                  "letter spoken. Hit Shift A. while unscrambling your letters to hear the active "
                                  "letter spoken phonetically. ");
        case 'E': return QStringLiteral("Hit the E key during a game, to end that game prematurely.");
        case 'H':
            return QStringLiteral("Hit the H key during a game, to get a hint. Hit Shift H to get a hint phonetically. ");
        case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the KV Word Maze reference manual.");
        case VK_F3:
            return QStringLiteral("Hit F 3 to read the letters you have collected so far. Hit F 3 when you are "
                                  "entering your solution from the keyboard, to read the letters so far entered. Hit "
                                  "Shift F 3 to read the letters phonetically. ");
        case VK_F4:
            return QStringLiteral("Hit F 4 to reshuffle the letters of the current jumble. Hit Shift F 4 to repeat the "
                                  "hint or hints given so far without incurring a penalty. Hit Alt F 4 to repeat the "
                                  "hints so far using the International Phonetic Alphabet.");
        case VK_F5:
            return QStringLiteral("Hit F 5 during a game, to hear your score so far. Hit Shift F 5 during a game, to "
                                  "hear your current high score.");
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ");
        // These keys take their text from the shell's table; keys without a case here, such as N,
        // R and S, fall through to the common key help.
        case VK_F6:
        case VK_F8:
        case VK_F9: return Q(std::string(ShellKeyHelpText(key)));
        default: return Q(std::string(CommonKeyHelpText(key)));
    }
}

}  // namespace korvane::lettertrail
