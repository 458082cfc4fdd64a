/*
 * Builds the main window, turns key releases into game actions, and answers with speech, sounds
 * and a redrawn grid. A key passes from FormKeyUp to HandleKeyUp, which filters out the Ctrl help,
 * keys hit during generation and keys hit during a pause, then to HandleGameKey and, if that
 * declines it, to HandleCommonKeys. The actions change the state behind Board() and then ask Grid
 * to show it. A change of mode goes through Grid->SetCurrentGridMode, which comes back to
 * GridModeChange, where the clock, the pauses and the grid's visibility are brought into line.
 * Since that step also zeroes the clock on entering play, code that restores a time must do so
 * after the mode change.
 */
#include "NinegridForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include "Counts.h"
#include "GameFiles.h"
#include "KeyHelp.h"
#include "ShellFields.h"
#include "SudokuGenerator.h"
#include "platform/ProgramFolder.h"

namespace ninegrid {

using namespace korvane;

namespace {

// The stars and the clock are placed back from the right edge by this width, while the title and
// the grid stand at fixed offsets from the left. A new width therefore moves the two groups apart
// or together.
constexpr int kClientWidth = 509, kClientHeight = 588;
// The tick has two uses: tmrTick repeats it during generation and during a Pause, and
// SpeakCellContent plays it for a blank cell.
constexpr int wvTick = 0, wvIllegalAction = 1, wvNewRegion = 2;
const char* const kOptionsFile = "ninegrid.opt";
// There is one slot for a saved game: SaveGame writes over it, RezoomGame deletes it after
// loading, and its mere existence decides which prompts and questions the player hears.
const char* const kSavedGameFile = "ninegrid.gam";

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPixmap StarPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? size * 0.45 : size * 0.19;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(size / 2.0 + r * std::cos(a), size / 2.0 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawPolygon(star);
    return pm;
}

// The pixmap has the same 300 by 64 size as the label that shows it, so the label's scaled
// contents do not stretch the text. The transparent fill lets the panel's colour through.
QPixmap TitlePixmap() {
    QPixmap pm(300, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(34);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(4, 0, 296, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvane Sudoku"));
    return pm;
}

// The arrow switches in HandleGameKey and MoveToNextBox treat their default case as the down
// arrow, so they depend on this test having been made first.
bool IsArrow(int key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

// Gives 1 to 9 for the top row or the numeric keypad and 0 for anything else, so callers can use
// the result as a condition. The two zero keys also give 0 and count as no digit. For example '7'
// minus '0' is 7.
int DigitOf(const KeyEvent& k) {
    if (k.key >= '1' && k.key <= '9') return k.key - '0';
    if (k.key >= VK_NUMPAD0 + 1 && k.key <= VK_NUMPAD9) return k.key - VK_NUMPAD0;
    return 0;
}

}  // namespace

// Creates the widgets and connects the grid's events and the timers. FormCreate uses the stars,
// the caption and Grid, so it can run only after this.
TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("ninegrid", parent) {
    SetGameName(QStringLiteral("Soo doh koo"));
    AutoClearToggleMarks = false;  // the dispatcher clears them after the Ctrl help and the generation check
    tgDifficulty = Marks().add(VK_F11, ssNone);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    QPalette pal = pnlMain->palette();
    // The number in the note has its bytes in the order blue, green, red, so it is the same colour
    // as the red, green, blue values here.
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xCB));  // $CBFFFF
    pnlMain->setPalette(pal);
    pnlMain->resize(kClientWidth, kClientHeight);
    setCentralWidget(pnlMain);
    resize(kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight);

    imgTitle = new QLabel(pnlMain);
    imgTitle->setGeometry(6, 8, 300, 64);
    imgTitle->setPixmap(TitlePixmap());
    imgTitle->setScaledContents(true);

    const QIcon star(StarPixmap(27));
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(pnlMain);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(10 + i));
        // Counts back from the right edge in steps of 27: star 0 starts at 509 - 6 - 135 = 368 and
        // star 4 at 476, which ends at 503 and leaves the 6 pixel margin.
        b->setGeometry(kClientWidth - 6 - 27 * (5 - i), 8, 27, 27);
        b->setCheckable(true);
        b->setIcon(star);
        b->setIconSize(QSize(21, 21));
        // Without this a button could take the keyboard focus, and the space bar, which asks for a
        // hint, would press the button instead.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAccessibleName(QStringLiteral("%1 star").arg(i + 1));
        Stars[std::size_t(i)] = b;
    }

    pnlClock = new QLabel(QStringLiteral("0:00"), pnlMain);
    pnlClock->setObjectName(QStringLiteral("pnlClock"));
    pnlClock->setGeometry(kClientWidth - 6 - 137, 43, 137, 25);
    pnlClock->setAlignment(Qt::AlignCenter);
    pnlClock->setAutoFillBackground(true);
    QPalette cp = pnlClock->palette();
    cp.setColor(QPalette::Window, Qt::black);
    cp.setColor(QPalette::WindowText, QColor(0, 255, 0));
    pnlClock->setPalette(cp);
    QFont cf(QStringLiteral("Courier New"));
    cf.setPixelSize(21);
    cf.setBold(true);
    pnlClock->setFont(cf);

    Grid = new TSudokuGrid(pnlMain);
    Grid->setObjectName(QStringLiteral("SudokuGrid"));
    Grid->move(6, 80);
    Grid->OnCurrentGridModeChange = [this] { GridModeChange(); };
    Grid->OnPuzzleComplete = [this] { PuzzleComplete(); };
    // The text is given to the voice before the box opens, so the player hears it while the box is
    // waiting to be closed.
    Grid->OnGenerationLimit = [this] {
        const QString text = QStringLiteral("More than %1 iterations - process stopped.").arg(GenerationAttemptLimit);
        SayText(text);
        ShowMessageBox(text);
    };
    ContentPanel = pnlMain;

    tmrStart.setOnTimer([this] { tmrStartTimer(); });
    GreetBeforeFirstKey(tmrStart);
    tmrClock.setOnTimer([this] { tmrClockTimer(); });
    // Only the sound is tied to this timer. StartRandomGame and PauseGame start it, and each has
    // its own way of stopping it.
    tmrTick.setOnTimer([this] { PlaySoundEffect(wvTick); });
    InitPuzzleFileDialogs();
    SetCaption({});
}

QString TfrmMain::SavedGamePath() const { return Q(ProgramFile(kSavedGameFile)); }
QString TfrmMain::OptionsPath() const { return Q(ProgramFile(kOptionsFile)); }

// ---- options --------------------------------------------------------------------

// The record is read only when every field holds what the program writes
// (the shell's fields and the scheme's name included); otherwise the
// defaults are written back.
void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// Does nothing while there is no grid control, so the scheme can be applied before one is created.
void TfrmMain::ApplyColourScheme() {
    if (Grid) Grid->ApplyColourScheme(Scheme);
}

// ---- start, clock, stars, caption -------------------------------------------------

void TfrmMain::FormCreate() {
    // Puts the board into a known empty state first and starts tmrStart last, because the timer's
    // handler already speaks about the board's difficulty and changes the mode.
    EscapePaused = false;
    ClearGridData(Board().Original);
    ClearGridData(Board().InProgress);
    ClearGridData(Board().Solution);
    Board().CurrentNumber = "1";
    Board().Pen = pm_Big;
    CurrentFileName.clear();
    // This sets Board().Difficulty as well as the buttons, so the first prompt and the first
    // random game use the level from the options.
    ShowStars(GameOptions.Difficulty);
    SetCaption({});
    Grid->ShowGrid();
    tmrStart.start();
}

void TfrmMain::tmrStartTimer() {
    // Runs from tmrStart rather than from FormCreate. The window size is settled and pending
    // events are handled before the welcome, which holds up the rest until it has been spoken.
    if (Window.normalWidth != Window.actualWidth) ToggleWindowSize(true);
    ProcessMessages();
    // Spoken to its end: the main prompt follows at once.
    SayTextAndWait("Welcome to Korvane Soo doh koo.");
    // In gm_None the grid is hidden and the clock is stopped, both done by GridModeChange.
    Grid->SetCurrentGridMode(gm_None);
    Marks().disarm(tgMusic);
    Marks().disarm(tgSoundEffects);
    // With its mark cleared, the next F11 counts as a first press, which reads the setting without
    // changing it.
    Marks().disarm(tgDifficulty);
    SetVoiceRate(Options.voiceRate);
    ShowStars(GameOptions.Difficulty);
    SpeakMainPrompt();
}

// Names the level in Board().Difficulty, the one StartRandomGame uses while it lies in 1 to 5. The
// offer to resume is added only while a saved game exists, which is also what the R key tests.
void TfrmMain::SpeakMainPrompt() {
    QString s = QStringLiteral("Hit N to start a new ") + Q(StarText(Board().Difficulty)) + QStringLiteral(" game. ");
    if (FileExists(ProgramFile(kSavedGameFile))) s += QStringLiteral("Hit R to re-zoom your saved game. ");
    s += QStringLiteral("Hit Shift N to enter a new puzzle. Hit Q to quit the program.");
    SayText(s);
}

// Sets the board's difficulty along with the buttons, so it is more than a display call. With n =
// 3 buttons 0, 1 and 2 are checked; n = 0 unchecks all five and leaves the difficulty at 0.
void TfrmMain::ShowStars(int n) {
    Board().Difficulty = n;
    for (int i = 0; i < 5; ++i) Stars[std::size_t(i)]->setChecked(i < n);
}

// Reads back what ShowStars put up, for 0 to 5. Counting stops at the first unchecked star, so
// stars 1, 2 and 4 checked would give 2. The test n < 5 comes first and keeps the index inside the
// array.
int TfrmMain::CountStars() const {
    int n = 0;
    while (n < 5 && Stars[std::size_t(n)]->isChecked()) ++n;
    return n;
}

// An empty name shows as NEW. Otherwise the folder and the last suffix are dropped, so
// "RANDOM.sud" shows as RANDOM and the saved game as ninegrid.
void TfrmMain::SetCaption(const std::string& fileName) {
    const QString name = fileName.empty() ? QStringLiteral("NEW") : QFileInfo(Q(fileName)).completeBaseName();
    setWindowTitle(QStringLiteral("Korvane Sudoku - ") + name);
}

// Hours appear only from 3600 seconds on, and the parts after the first are padded to two digits:
// 7 gives 0:07, 75 gives 1:15 and 3725 gives 1:02:05.
void TfrmMain::ShowClock() {
    const int s = ElapsedSeconds;
    if (s >= 3600)
        pnlClock->setText(QString::asprintf("%d:%2.2d:%2.2d", s / 3600, (s / 60) % 60, s % 60));
    else if (s >= 60)
        pnlClock->setText(QString::asprintf("%d:%2.2d", s / 60, s % 60));
    else
        pnlClock->setText(QString::asprintf("0:%2.2d", s));
}

// Zeroes the time and its display but leaves tmrClock as it is; callers start or stop the timer
// themselves.
void TfrmMain::ResetClock() {
    ElapsedSeconds = 0;
    ShowClock();
}

// The time is a count of timer ticks and not a difference between two clock readings, so stopping
// tmrClock is enough to leave a pause out of it.
void TfrmMain::tmrClockTimer() {
    AddCount(ElapsedSeconds);  // stops where a saved game's reader does
    ShowClock();
}

// Splits the time in the same way as ShowClock, for the voice: 3725 seconds become "1 hours, 2
// minutes, 5 seconds." The full stop is part of the result.
QString TfrmMain::ElapsedText() const {
    const int s = ElapsedSeconds;
    if (s >= 3600)
        return QStringLiteral("%1 hours, %2 minutes, %3 seconds.").arg(s / 3600).arg((s / 60) % 60).arg(s % 60);
    if (s >= 60) return QStringLiteral("%1 minutes, %2 seconds.").arg(s / 60).arg(s % 60);
    return QStringLiteral("%1 seconds.").arg(s);
}

// ---- the grid control's events --------------------------------------------------------

void TfrmMain::GridModeChange() {
    // The previous mode tells why editing was entered. Editing after editing means starting over
    // with an empty grid; editing after play means keeping the puzzle as set and changing it.
    const TGridMode mode = Board().Mode, previous = Board().PreviousMode;
    Grid->setVisible(mode == gm_Original || mode == gm_InProgress);
    if (mode == gm_Original) {
        // A puzzle being edited has no solution yet.
        ClearGridData(Board().Solution);
        // ResetForNewPuzzle passes through gm_Original merely to reset things. Its flag keeps the
        // player from hearing the editing prompts on that occasion.
        if (!ResettingQuietly) {
            if (previous == gm_Original) {
                Board().ClearGrid(Board().Original);
                Grid->ShowGrid();
                SayTextAndWait("Enter a new game from the keyboard.");
            } else if (previous == gm_InProgress) {
                SayTextAndWait("Modify your game using the keyboard.");
            }
        }
    } else if (mode == gm_InProgress) {
        SayTextAndWait("Get ready to play.");
    }
    if (mode == gm_InProgress) {
        // Entering play starts from zero each time. RezoomGame therefore puts the saved time back
        // after its mode change; done earlier, it would be lost here.
        ResetClock();
        tmrClock.start();
    } else {
        tmrClock.stop();
        // A pause belongs to the game being left. If KeyPaused stayed set, HandleKeyUp would go on
        // refusing the game keys in the next mode.
        KeyPaused = EscapePaused = false;
        // The same timer ticks while a puzzle is being generated, so a mode change in the middle
        // of that must not silence it. StartRandomGame stops it afterwards.
        if (!Board().RandomGenerationInProgress) tmrTick.stop();
    }
}

// Called when the last cell has been filled, whether rightly or wrongly. It either congratulates
// the player or takes the board back to a state that can be played on.
void TfrmMain::PuzzleComplete() {
    // Stopped before anything is spoken, so that the time told below does not include the speech.
    tmrClock.stop();
    // For a finished puzzle these two let N start a new game at once and let E end this one
    // without a question about saving.
    Board().PuzzleSolved = true;
    Board().Modified = false;
    ProcessMessages();
    if (Board().CheckCompletedGrid()) {
        Grid->ShowGrid();
        SayTextAndWait("Congratulations! You have completed the puzzle and your solution is valid.");
        SayTextAndWait(QStringLiteral("It took you ") + ElapsedText() + QStringLiteral(" to solve the puzzle."));
        SpeakMainPrompt();
        // Leaves the clock stopped, so F3 goes on telling the finishing time.
        return;
    }
    SayTextAndWait(
        "Bad luck! You have completed the puzzle but your solution is not valid. Your game will be returned to the "
        "position prior to the error.");
    // Undoing is tried first. When the undo information does not reach back far enough, the puzzle
    // is restarted instead, with the cursor on the first cell and the time at zero.
    const BackstepResult r = Board().BackstepOverErrors();
    Grid->ShowGrid();
    if (r == BackstepResult::NotEnough) {
        SayTextAndWait("There is not enough backstep information to backstep over all the errors.");
        SayTextAndWait("Your game has been restarted instead.");
        Board().RestartPuzzle();
        Grid->ShowGrid();
        Grid->SetCursor(0, 0);
        SpeakCellWithPosition();
        ResetClock();
    } else {
        SayText(r == BackstepResult::NoErrors ? "The grid has no errors to backstep over."
                                              : "Your game has been backstepped over all the errors.");
    }
    // Reached after both outcomes: the time runs on from where it stopped after a backstep, or
    // from zero after a restart.
    tmrClock.start();
}

// ---- files and commands ------------------------------------------------------------------

WriteResult TfrmMain::WriteSavedGame() {
    // The record holds the three grids, the level, the pencil mark flag and the time. The undo
    // list is not part of it, so a resumed game cannot be undone past the point of saving.
    TSavedSudoku s;
    s.Difficulty = Board().Difficulty;
    s.Original = Board().Original;
    s.InProgress = Board().InProgress;
    s.Solution = Board().Solution;
    s.AllPencilMarks = Board().AllPencilMarks;
    s.ElapsedSeconds = ElapsedSeconds;
    return WriteRecordFile(ProgramFile(kSavedGameFile), s.write());
}

// The file name, the caption and the Modified flag change only once the record has been written.
// After a failure Modified keeps its value, so a changed game still brings up the question about
// saving.
bool TfrmMain::SaveGame() {
    Board().Difficulty = CountStars();
    if (!WriteSavedGame()) return false;
    CurrentFileName = ProgramFile(kSavedGameFile);
    Board().Modified = false;
    SetCaption(CurrentFileName);
    return true;
}

// Keys act when they are released. The press of N closes the box, and its release then reaches
// this window, where HandleN would take it as a command. The flag is set for an answer other than
// Yes, including a closed box, so FormKeyUp drops it when another key is released first.
int TfrmMain::AskYesNoNoted(const QString& title, const QString& question) {
    const int answer = AskYesNo(title, question);
    // The N that answered is released over the main window afterwards.
    if (answer != mrYes) IgnoreNextN = true;
    return answer;
}

// Saves in editing mode and during a Pause as well as in play, and the game goes on afterwards.
// The question comes up only when a saved game would be overwritten; an answer other than Yes
// leaves that file as it was.
void TfrmMain::SaveCurrentGame() {
    if (Board().Mode == gm_None) {
        SayText("You are not playing a game.");
        return;
    }
    if (FileExists(ProgramFile(kSavedGameFile)) &&
        AskYesNoNoted(QStringLiteral("Save a game"),
                      QStringLiteral("Do you want to save the current game, and lose the already saved game? Hit Y "
                                     "to save the game. Hit N to continue playing.")) != mrYes) {
        SayText("Your game has not been saved.");
        return;
    }
    SayText(SaveGame() ? "Your current game has been saved." : "Your game has not been saved.");
}

// Leaves empty grids, no undo steps, difficulty 0 and the mode gm_Original. Callers fill in a
// puzzle afterwards, since what they set before this call would be cleared.
void TfrmMain::ResetForNewPuzzle() {
    Grid->SetCursor(0, 0);
    ShowStars(0);
    Board().ClearGrid(Board().Original);
    Board().ClearGrid(Board().InProgress);
    Board().ClearGrid(Board().Solution);
    Board().Modified = false;
    Board().ClearUndoList();
    Board().AllPencilMarks = false;
    // Set just around the mode change, during which GridModeChange reads it. Left set, it would
    // also silence the prompts of a later, real change to editing.
    ResettingQuietly = true;
    Grid->SetCurrentGridMode(gm_Original);
    ResettingQuietly = false;
    CurrentFileName.clear();
    SetCaption({});
}

void TfrmMain::RezoomGame() {
    // The record is read and checked in full before the board is touched. A file that cannot be
    // read and a record that read() refuses end in the same message.
    const auto record = ReadRecordFile(ProgramFile(kSavedGameFile), TSavedSudoku::kSize);
    const auto saved = record ? TSavedSudoku::read(*record) : std::nullopt;
    if (!saved) {
        // Nothing is touched: the file stays, no game starts. The box is
        // spoken too, or the player would hear nothing until it is closed.
        SayTextAndWait("Cannot find file.");
        ShowMessageBox(QStringLiteral("Cannot find file."));
        SpeakMainPrompt();
        return;
    }
    // Must come before the copies below, because it clears the three grids and the pencil mark
    // flag.
    ResetForNewPuzzle();
    Board().Original = saved->Original;
    Board().InProgress = saved->InProgress;
    Board().Solution = saved->Solution;
    Board().AllPencilMarks = saved->AllPencilMarks;
    CurrentFileName = ProgramFile(kSavedGameFile);
    // Has to precede the next two lines: GridModeChange sets the time to zero here, and the saved
    // time then replaces it.
    Grid->SetCurrentGridMode(gm_InProgress);
    ElapsedSeconds = saved->ElapsedSeconds;
    ShowClock();
    Board().Modified = false;
    Board().ClearUndoList();
    tmrClock.start();
    // The reset above left the level at 0. This call restores it on the board too, where the
    // spoken rating below takes it from.
    ShowStars(saved->Difficulty);
    SetCaption(CurrentFileName);
    // Deleted only after the board holds the contents. From then on R and the main prompt find no
    // saved game until one is written again.
    DeleteFileIfExists(ProgramFile(kSavedGameFile));
    ProcessMessages();
    SayTextAndWait(QStringLiteral("Your re-zoomed game is rated ") + Q(StarText(Board().Difficulty)) +
                   QStringLiteral("."));
    SpeakCellWithPosition();
}

// Answering No to either question still ends the game, without saving. The one way to stay in the
// game is a save that was asked for and failed. An unmodified game ends without questions.
void TfrmMain::EndGame() {
    if (Board().Modified) {
        if (AskYesNoNoted(QStringLiteral("End current game"),
                          QStringLiteral("You have modified the current game. Do you want to save your game before "
                                         "ending? Hit Y to save the game before ending. Hit N to end the game "
                                         "without saving.")) != mrYes) {
            SayTextAndWait("Your game has been ended but not saved.");
        } else if (FileExists(ProgramFile(kSavedGameFile)) &&
                   AskYesNoNoted(QStringLiteral("Save a game"),
                                 QStringLiteral("Do you want to save the current game, and lose the already saved "
                                                "game? Hit Y to save the game. Hit N to end without saving.")) !=
                       mrYes) {
            SayTextAndWait("Your game has been ended but not saved.");
        } else if (SaveGame()) {
            SayTextAndWait("Your current game has been saved and the game ended.");
        } else {
            // The game stays: nothing is lost.
            SayTextAndWait("Your game has not been saved.");
            return;
        }
    } else {
        SayTextAndWait("Your current game has been ended.");
    }
    Board().ClearGrid(Board().InProgress);
    Grid->ShowGrid();
    // Hides the grid and stops the clock through GridModeChange, so the reset that follows leaves
    // 0:00 standing.
    Grid->SetCurrentGridMode(gm_None);
    ResetClock();
    ProcessMessages();
    SpeakMainPrompt();
}

// On an unmodified game this returns without a word or a question. Otherwise only Yes goes on to
// the restart.
void TfrmMain::RestartGame() {
    if (!Board().Modified) return;
    if (AskYesNoNoted(QStringLiteral("Restart current game"),
                      QStringLiteral("Do you really want to restart the game? Hit Y to restart the game from the "
                                     "beginning. Hit N to return to the game without restarting.")) != mrYes) {
        SayTextAndWait("You have been returned to your game without restarting.");
        return;
    }
    Board().RestartPuzzle();
    Grid->ShowGrid();
    Grid->SetCursor(0, 0);
    // Heard to its end: the confirmation that follows would cut it off.
    SayTextAndWait(Q(Board().CellWithPositionText()));
    ResetClock();
    SayTextAndWait("Your game has been restarted.");
    tmrClock.start();
}

// Returns true when the window may close. That includes both No answers, which give up the current
// game; false is returned only when the player wanted to save and writing failed.
bool TfrmMain::ConfirmClose() {
    if (AskYesNoNoted(QStringLiteral("Exit without saving"),
                      QStringLiteral("You have modified the current game. Do you want to save the game before "
                                     "leaving? Hit Y to save your current game. Hit N to leave without saving.")) !=
        mrYes) {
        SayTextAndWait("Your game has not been saved.");
        return true;
    }
    if (FileExists(ProgramFile(kSavedGameFile)) &&
        AskYesNoNoted(QStringLiteral("Save a game"),
                      QStringLiteral("Do you want to save the current game, and lose the already saved game? Hit Y "
                                     "to save the game. Hit N to leave without saving.")) != mrYes) {
        SayTextAndWait("Your game has not been saved.");
        return true;
    }
    if (!SaveGame()) {
        // The window stays open so that the game is not lost.
        SayTextAndWait("Your game has not been saved.");
        return false;
    }
    SayTextAndWait("Your current game has been saved.");
    return true;
}

// While a puzzle is being generated, StartRandomGame is still waiting inside the grid's generator,
// and closing now would take the grid away beneath it.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (Board().RandomGenerationInProgress) {
        // Generation is stopped first; the window closes once it has unwound.
        Grid->CancelGeneration = true;
        // StartRandomGame looks at this once the generator has returned, and then calls close()
        // again.
        CloseAfterGeneration = true;
        event->ignore();
        return;
    }
    ShellWindow::closeEvent(event);
}

// Generates within this one call, during which window events are still handled. That is why
// HandleKeyUp, FormKeyUp and closeEvent test RandomGenerationInProgress.
void TfrmMain::StartRandomGame() {
    // A level outside 1 to 5, such as the 0 left by ShowStars(0), is replaced by the level from
    // the options.
    const int d = Board().Difficulty >= 1 && Board().Difficulty <= 5 ? Board().Difficulty : GameOptions.Difficulty;
    Board().Difficulty = d;
    SayText(QStringLiteral("Please wait while a new ") + Q(StarText(d)) +
            QStringLiteral(" game is generated. This could take as little as one second, or as long as several "
                           "minutes."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tmrTick.start();
    Grid->GenerateRandomPuzzle(ProgramRandom());
    tmrTick.stop();
    // Pairs with setOverrideCursor above. It stands before the early return, or the wait cursor
    // would remain set on that path.
    QApplication::restoreOverrideCursor();
    if (CloseAfterGeneration) {
        // The zero delay lets this function and its callers return to the event loop before the
        // window closes.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Gives the caption RANDOM; the name is used for display and no file is written here.
    SetCaption("RANDOM.sud");
    Grid->SetCursor(0, 0);
    SpeakCellWithPosition();
}

// Starts play first and grades second, so an unsolvable puzzle is reported with the mode already
// gm_InProgress.
void TfrmMain::GradeAndPlay(bool typed) {
    SudokuBoard& b = Board();
    // The whole puzzle as set: entries and marks of an earlier game go.
    b.InProgress = b.Original;
    b.ClearUndoList();
    b.AllPencilMarks = false;
    Grid->SetCurrentGridMode(gm_InProgress);
    // A stand-by level while the puzzle is being graded. ShowStars below replaces it with the
    // grade when there is a solution.
    b.Difficulty = 5;
    const GradeResult g = GradePuzzle(b.Original, Grid->Solver);
    // The mode change and the grading lie between the first copy and this one, so play begins from
    // the puzzle as set.
    b.InProgress = b.Original;
    if (g.Solvable) {
        b.ClearGrid(b.Solution);
        CopyValues(g.Solution, b.Solution);
        // Makes E and closing ask about saving although the player has not made a move yet.
        b.Modified = true;
        ShowStars(g.Difficulty);
        // The grade becomes the stored option too, so a typed puzzle of level 4 also sets level 4
        // for later random games.
        GameOptions.Difficulty = g.Difficulty;
        SaveOptionsReported();
        Grid->ShowGrid();
        Grid->SetCursor(0, 0);
        SpeakCellWithPosition();
        return;
    }
    SayText("This puzzle has no solution. It cannot be played with Korvane Sudoku.");
    // With an empty solution F5 answers that it cannot check for errors.
    if (typed) ClearGridData(b.Solution);
    Grid->ShowGrid();
}

void TfrmMain::PlayTypedPuzzle() { GradeAndPlay(true); }

// ---- readouts and moves -------------------------------------------------------------------

void TfrmMain::SpeakCellContent() {
    const int cell = Board().CursorCell();
    if (Board().ShowsDigit(cell))
        SayText(Q(std::string(Board().Shown()[cell].Value()) + ". "));
    else
        PlaySoundOrSay(wvTick, "Blank");
}

void TfrmMain::SpeakCellWithPosition() { SayText(Q(Board().CellWithPositionText())); }

// The verbose option chooses between the cell with its position and the bare content.
void TfrmMain::SpeakCell() {
    if (Options.verboseOn())
        SpeakCellWithPosition();
    else
        SpeakCellContent();
}

// Takes steps relative to the cursor. A step that would leave the board is refused as a whole: the
// cursor stays, and its cell is read again after the warning. A step of 0 is allowed and simply
// reads the cell again.
void TfrmMain::MoveCursor(int rows, int cols) {
    const int r = Board().CurrentRow + rows, c = Board().CurrentCol + cols;
    if (r < 0 || r > 8 || c < 0 || c > 8) {
        PlaySoundOrSay(wvIllegalAction, "Edge of board.");
        PauseFor(600);
        SpeakCell();
        return;
    }
    // Compares the target with the current cell, so it must stand before SetCursor. Going from
    // column 2 to column 3 in the first row leads from box 0 to box 1 and plays the sound. In
    // verbose mode the spoken position takes its place.
    if (!Options.verboseOn() && BoxOfCell(r * 9 + c) != BoxOfCell(Board().CursorCell())) {
        PlaySoundEffect(wvNewRegion);
        PauseFor(100);
    }
    Grid->SetCursor(r, c);
    SpeakCell();
}

// Boxes count from 0 at the top left, row by row, and are spoken from 1. The cursor keeps its
// place within the box, because the steps are multiples of 3.
void TfrmMain::MoveToNextBox(int key) {
    const int box = BoxOfCell(Board().CursorCell());
    const QString number = QString::number(box + 1);
    auto refuse = [&](const char* direction) {
        PlaySoundOrSay(wvIllegalAction, QStringLiteral("You cannot move %1 from box ").arg(QLatin1String(direction)) +
                                            number + QStringLiteral("."));
    };
    switch (key) {
    case VK_LEFT:
        // At the left edge the move goes on to the last box of the row above: row 4, column 1 in
        // box 3 becomes row 1, column 7 in box 2. Box 0 has nothing before it and refuses.
        if (box % 3 > 0) MoveCursor(0, -3);
        else if (box == 0) refuse("left");
        else MoveCursor(-3, 6);
        break;
    case VK_RIGHT:
        // The mirror image: row 1, column 7 in box 2 becomes row 4, column 1 in box 3, and box 8
        // refuses.
        if (box % 3 < 2) MoveCursor(0, 3);
        else if (box == 8) refuse("right");
        else MoveCursor(3, -6);
        break;
    case VK_UP:
        // Up and down do not wrap, so boxes 0 to 2 refuse up and boxes 6 to 8 refuse down.
        if (box >= 3) MoveCursor(-3, 0);
        else refuse("up");
        break;
    default:
        if (box <= 5) MoveCursor(3, 0);
        else refuse("down");
        break;
    }
}

// HandleGameKey calls this only after all pencil marks have been inserted. When a hint was found,
// pending events are handled before it is spoken, so the redrawn grid can appear first.
void TfrmMain::SpeakHint() {
    const HintResult r = Board().Hint(Grid->Solver);
    Grid->ShowGrid();
    if (r.found) ProcessMessages();
    SayText(Q(r.text));
}

// Stops the clock, hides the grid and lets the tick run, or undoes all three. While KeyPaused is
// set, HandleKeyUp holds back the game keys.
void TfrmMain::PauseGame() {
    if (Board().Mode != gm_InProgress) {
        SayText("You cannot pause your game because you are not currently playing a game.");
        return;
    }
    if (KeyPaused) {
        Grid->show();
        tmrClock.start();
        tmrTick.stop();
        SayText("Your game has been continued.");
    } else {
        tmrClock.stop();
        Grid->hide();
        tmrTick.start();
        SayText("Your game has been paused. Hit Pause again to continue your game.");
    }
    // Flipped last, because the test above needs the state from before this key.
    KeyPaused = !KeyPaused;
}

void TfrmMain::ToggleDifficulty() {
    if (TwoPressToggle(tgDifficulty)) {
        // Steps through 1 to 5 and back to 1: 3 % 5 + 1 is 4 and 5 % 5 + 1 is 1. The first press
        // only reads the setting; TwoPressToggle lets the second one change it.
        GameOptions.Difficulty = GameOptions.Difficulty % 5 + 1;
        ShowStars(GameOptions.Difficulty);
        SaveOptionsReported();
    }
    SayText(QStringLiteral("Puzzle difficulty is ") + Q(StarText(GameOptions.Difficulty)) + QStringLiteral("."));
}

// Shift asks for a pencil mark instead of a fixed number. The board decides what happens and
// returns the words to speak, which may be empty, and whether the grid is now full.
void TfrmMain::EnterDigit(int digit, bool shift) {
    Board().CurrentNumber = DigitText(digit);
    if (Grid->OnCurrentNumberChange) Grid->OnCurrentNumberChange();
    const EntryResult r = Board().EnterDigit(digit, shift);
    Grid->ShowGrid();
    if (!r.text.empty()) SayText(Q(r.text));
    // Comes after the redraw, since PuzzleComplete speaks at length and may take the board back.
    if (r.complete) PuzzleComplete();
}

// ---- the dispatcher ---------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& key) {
    // Only the release of the N that answered No is swallowed: a question
    // answered with Enter or closed leaves the player's next N alone.
    if (IgnoreNextN && key.key != 'N' && !key.isModifier()) IgnoreNextN = false;
    // Handled before HandleKeyUp, so none of the spoken messages there can answer it. Outside play
    // and during generation it does nothing.
    if (key.key == VK_ESCAPE) {
        // The silent pause: the clock stops and the board is hidden.
        if (Board().Mode != gm_InProgress || Board().RandomGenerationInProgress) return;
        EscapePaused = !EscapePaused;
        Grid->setVisible(!EscapePaused);
        tmrClock.setEnabled(!EscapePaused);
        return;
    }
    HandleKeyUp(key);
}

// The order of the tests matters. Ctrl help comes first and so works during generation and during
// a pause; the generation test then stops the remaining keys.
void TfrmMain::HandleKeyUp(const KeyEvent& key) {
    if (key.isModifier()) return;
    if (key.shift.has(ssCtrl)) {
        SpeakKeyHelp(key.key);
        return;
    }
    if (Board().RandomGenerationInProgress) return;
    // Stands after the Ctrl help, so asking what a key does leaves a toggle that waits for its
    // second press alone.
    Marks().noteKey(key, profile().modifiers);
    bool gameKeys = true;
    if (KeyPaused) {
        // The keys listed here work during a pause without the reminder. With gameKeys off,
        // HandleGameKey is skipped for the rest too, so Q does not close the window until the game
        // is continued.
        const bool passes = key.key == VK_PAUSE || key.key == 'S' || key.key == VK_ADD || key.key == VK_SUBTRACT ||
                            (key.key >= VK_F1 && key.key <= VK_F12);
        if (!passes) SayText("Your game is paused. Hit the Pause key to continue.");
        gameKeys = false;
    }
    if (gameKeys && HandleGameKey(key)) return;
    HandleCommonKeys(key);
    // HandleCommonKeys keeps silent for Alt+F4, and the closing happens here, also during a pause.
    if (key.is(VK_F4, ssAlt)) close();
}

// Plain N moves towards play and Shift N towards editing; the current mode decides which step that
// is.
void TfrmMain::HandleN(const KeyEvent& key) {
    // Uses up the flag set by AskYesNoNoted, so one release of N is dropped and the following one
    // works.
    if (IgnoreNextN) {
        IgnoreNextN = false;
        return;
    }
    const TGridMode mode = Board().Mode;
    const bool shift = key.shift.has(ssShift);
    if (!shift) {
        if (mode == gm_None) {
            StartRandomGame();
        } else if (mode == gm_Original) {
            PlayTypedPuzzle();
        } else if (!Board().Modified || Board().PuzzleSolved) {
            StartRandomGame();
        } else {
            SayText(
                "You are playing a game. Before you can begin a new game, you must end the current game. Hit the E "
                "key to end this game. ");
        }
        return;
    }
    if (mode == gm_None) {
        Grid->SetCurrentGridMode(gm_Original);
        Grid->Highlight();
        SpeakCellWithPosition();
    } else if (mode == gm_Original) {
        if (AskYesNoNoted(QStringLiteral("Enter a new puzzle"),
                          QStringLiteral("You are currently editing a puzzle. Hit Y to clear the grid and begin to "
                                         "enter a new puzzle. Hit N to return to editing the current puzzle.")) !=
            mrYes) {
            SayTextAndWait("Please continue editing the current puzzle.");
            return;
        }
        // Setting the same mode again is what clears the grid: GridModeChange sees editing follow
        // editing and empties the puzzle.
        Grid->SetCurrentGridMode(gm_Original);
        Grid->Highlight();
        SpeakCellWithPosition();
    } else if (mode == gm_InProgress) {
        if (AskYesNoNoted(QStringLiteral("Modify the current puzzle"),
                          QStringLiteral("You have already started to solve the current puzzle. Hit Y to modify the "
                                         "original puzzle and start from the beginning. Hit N to return to the game "
                                         "without modifying.")) != mrYes) {
            SayTextAndWait("Please continue playing the game.");
            return;
        }
        // Coming from play, GridModeChange keeps the puzzle as set. The player's entries do not
        // survive the next N, when GradeAndPlay copies the puzzle over them.
        Grid->SetCurrentGridMode(gm_Original);
        Grid->Highlight();
        SpeakCellWithPosition();
    }
}

// True means the key belongs to the game, even if the current mode gives it nothing to do; it then
// goes no further. False passes it on to HandleCommonKeys.
bool TfrmMain::HandleGameKey(const KeyEvent& key) {
    SudokuBoard& b = Board();
    const bool playing = b.Mode == gm_InProgress, editing = b.Mode == gm_Original;
    const bool shift = key.shift.has(ssShift);
    if (const int d = DigitOf(key)) {
        if (editing || playing) EnterDigit(d, shift);
        return true;
    }
    if (IsArrow(key.key)) {
        // These compare the whole shift state, so Shift and Alt held together match neither and
        // give a single step.
        if (key.shift == ssShift) {
            MoveToNextBox(key.key);
        } else if (key.shift == ssAlt) {
            switch (key.key) {
            // Alt moves by the distance to the edge: from column 5 that is -5 to the left or 3 to
            // the right. At the edge the step is 0 and the cell is read again.
            case VK_LEFT: MoveCursor(0, -b.CurrentCol); break;
            case VK_RIGHT: MoveCursor(0, 8 - b.CurrentCol); break;
            case VK_UP: MoveCursor(-b.CurrentRow, 0); break;
            default: MoveCursor(8 - b.CurrentRow, 0); break;
            }
        } else {
            switch (key.key) {
            case VK_LEFT: MoveCursor(0, -1); break;
            case VK_RIGHT: MoveCursor(0, 1); break;
            case VK_UP: MoveCursor(-1, 0); break;
            default: MoveCursor(1, 0); break;
            }
        }
        return true;
    }
    switch (key.key) {
    case VK_BACK:
        if (!playing) return true;
        if (shift) {
            // Here NotEnough is only announced; the restart that follows it in PuzzleComplete does
            // not take place.
            const BackstepResult r = b.BackstepOverErrors();
            Grid->ShowGrid();
            if (r == BackstepResult::NoErrors) SayText("The grid has no errors to backstep over.");
            else if (r == BackstepResult::Backstepped) SayText("Your game has been backstepped over all the errors.");
            else if (r == BackstepResult::NotEnough)
                SayTextAndWait("There is not enough backstep information to backstep over all the errors.");
        } else if (b.Undo() == UndoResult::Empty) {
            PlaySoundOrSay(wvIllegalAction, "The undo list is empty.");
        } else {
            Grid->ShowGrid();
            SayText("Your previous action has been undone.");
        }
        return true;
    case VK_SPACE:
    case 'H':
        if (!playing) return true;
        if (b.AllPencilMarks)
            SpeakHint();
        else
            SayText(
                "Before you can be given a hint, you must insert all possible pencil marks. Hit Shift P to insert all "
                "the pencil marks, and then hit H again.");
        return true;
    case VK_HOME:
    case VK_END:
        if (editing || playing) {
            // One number serves for both row and column: 0 is the top left corner and 8 the bottom
            // right, spoken as row 9, column 9.
            const int at = key.key == VK_HOME ? 0 : 8;
            Grid->SetCursor(at, at);
            SpeakCellWithPosition();
        }
        return true;
    case VK_DELETE:
        if (editing || playing) {
            const std::string text = b.DeleteCell();
            Grid->ShowGrid();
            if (!text.empty()) SayText(Q(text));
        }
        return true;
    case 'A': SpeakCellWithPosition(); return true;
    case 'B': SayText(Q(b.UnitText(Unit::Box, shift))); return true;
    case 'C': SayText(Q(b.UnitText(Unit::Column, shift))); return true;
    case 'E':
        if (playing) EndGame();
        else SayText("You cannot end the game because you are not playing a game.");
        return true;
    case 'G':
        if (playing) RestartGame();
        else SayText("You cannot restart the game because you are not playing a game.");
        return true;
    case 'I': ImportPuzzleFile(); return true;
    case 'O': ExportPuzzleFile(); return true;
    case 'J':
        if (shift) {
            Grid->SetCursor(RememberedRow, RememberedCol);
            SayText("Active cell restored.");
        } else {
            // One cell is remembered at a time, and a further J replaces it.
            RememberedRow = b.CurrentRow;
            RememberedCol = b.CurrentCol;
            SayText("Active cell remembered.");
        }
        return true;
    case 'M':
        StopSpeech();
        ToggleWindowSize();
        return true;
    case 'N': HandleN(key); return true;
    case 'P':
        if (!playing) return true;
        if (shift) {
            b.InsertAllPencilMarks();
            Grid->ShowGrid();
            SayText("Automatic pencil marks have been inserted.");
        } else {
            SayText(Q(b.PencilMarksText()));
        }
        return true;
    // Goes through closeEvent, as Alt+F4 does.
    case 'Q': close(); return true;
    case 'R':
        // R resumes the saved game when there is none on the board, and reads the current row
        // while editing or playing.
        if (b.Mode == gm_None) {
            if (FileExists(ProgramFile(kSavedGameFile))) {
                SayTextAndWait("Re-zooming your saved game.");
                RezoomGame();
            } else {
                // Heard to its end, then what the player can do.
                SayTextAndWait("There is no game to re-zoom.");
                SpeakMainPrompt();
            }
        } else if (editing || playing) {
            SayText(Q(b.UnitText(Unit::Row, shift)));
        }
        return true;
    case 'V':
        if (!playing) return true;
        // Shift V gives the same readout as plain P.
        if (shift)
            SayText(Q(b.PencilMarksText()));
        else if (b.ShowsDigit(b.CursorCell()))
            SayText(QStringLiteral("This cell has already been fixed. ") + Q(b.CellWithPositionText()));
        else
            SayText(Q(b.ValidNumbersText()));
        return true;
    case 'X':
        if (!playing) return true;
        // The result is a cell index, or negative when there is no naked single. Index 31 is row
        // 31 / 9 = 3 and column 31 % 9 = 4, counted from 0.
        if (const int cell = b.FirstNakedSingle(); cell >= 0) {
            b.CurrentRow = cell / 9;
            b.CurrentCol = cell % 9;
            SayTextAndWait("Naked single.");
            Grid->Highlight();
            if (Options.verboseOn()) SpeakCellWithPosition();
        } else {
            SayText("There are no naked singles.");
        }
        return true;
    default:
        return false;
    }
}

// Takes what HandleGameKey declined, and also the keys hit during a pause. What it does not know
// goes on to the shell's HandleCommonKey, whose answer it returns.
bool TfrmMain::HandleCommonKeys(const KeyEvent& key) {
    const TGridMode mode = Board().Mode;
    switch (key.key) {
    case VK_PAUSE: PauseGame(); return true;
    case 'S': SaveCurrentGame(); return true;
    case VK_F1: ShowHelpFile(); return true;
    case VK_F3:
        if (mode == gm_None) SayText("You are not playing a game.");
        else SayText(QStringLiteral("Elapsed time, ") + ElapsedText());
        return true;
    case VK_F4:
        // Returns without speaking, because HandleKeyUp closes the window straight afterwards.
        if (key.shift == ssAlt) return true;  // closes the window
        if (mode == gm_None) SayText("You are not playing a game.");
        else SayText(QString::number(Board().FixedCellCount()) + QStringLiteral(" cells have so far been populated."));
        return true;
    case VK_F5:
        // Errors can be found only against a solution. While editing there is none, since
        // GridModeChange clears it.
        if (IsGridEmpty(Board().Solution)) SayText("Cannot check for errors.");
        else SayText(Board().HasErrors() ? "There are errors." : "No errors.");
        return true;
    case VK_F6: ShowCredits(); return true;
    case VK_F7:
        if (mode == gm_None) SayText("You are not playing a game.");
        else if (mode == gm_Original) SayText("You are editing a puzzle.");
        else if (KeyPaused) SayText("The game is paused.");
        else SayText("You are playing a game.");
        return true;
    case VK_F10: ToggleColourScheme(); return true;
    case VK_F11: ToggleDifficulty(); return true;
    default: return HandleCommonKey(key);
    }
}

// Explains a key without carrying it out. The texts are written out here, apart from the handlers,
// so a change to what a key does needs its text changed as well.
void TfrmMain::SpeakKeyHelp(int key) {
    StopSpeech();
    QString text;
    auto arrow = [](const char* dir, const char* vertical, const char* toEdge) {
        return QStringLiteral("Hit the %1 arrow key to move the current cell one %2. Hit Shift %1 arrow to move %1 "
                              "to the next 3 by 3 box. Hit olt %1 arrow to move to %3.")
            .arg(QLatin1String(dir), QLatin1String(vertical), QLatin1String(toEdge));
    };
    // Top row digits are turned into keypad codes, so that one branch serves both: '7' becomes
    // VK_NUMPAD0 + 7. Neither zero key enters that branch, and both end in the default text.
    if (key >= '1' && key <= '9') key = VK_NUMPAD0 + (key - '0');
    if (key > VK_NUMPAD0 && key <= VK_NUMPAD9) {
        const QString n = QString::number(key - VK_NUMPAD0);
        text = QStringLiteral("Hit this key to enter a fixed ") + n +
               QStringLiteral(" into the blank current cell. Hit Shift ") + n +
               QStringLiteral(" to enter a pencil mark ") + n + QStringLiteral(" into the current blank cell. ");
        if (n == QLatin1String("8"))
            text += QStringLiteral("If the current cell already contains a pencil mark 88 hit Shift 8 to delete the "
                                   "pencil mark.");
        else
            text += QStringLiteral("If the current cell already contains a pencil mark ") + n +
                    QStringLiteral(", hit Shift ") + n + QStringLiteral(" to delete the pencil mark.");
        SayText(text);
        return;
    }
    switch (key) {
    case VK_PAUSE:
    case 3:  // Ctrl+Pause arrives as Break
        text = "Hit the Pause key to pause your game. This will stop the timer. When you are ready to continue your "
               "game, hit the Pause key again, to continue.";
        break;
    case VK_BACK:
        text = "Hit the backspace key to undo the last thing entered into the grid. Hit Shift backspace to undo your "
               "moves back to just before your last error.";
        break;
    case VK_SPACE:
        text = "Hit the space bar to get a hint for solving the next step of the puzzle. Before you get your first "
               "hint, you must hit Shift P to ensure all possible pencil marks have been inserted.";
        break;
    case VK_END: text = "Hit the End key to reposition the active cell on row 9, column 9."; break;
    case VK_HOME: text = "Hit the Home key to reposition the active cell on row 1, column 1."; break;
    case VK_LEFT: text = arrow("left", "column to the left", "the beginning of the current row"); break;
    case VK_UP: text = arrow("up", "row up", "the top of the current column"); break;
    case VK_RIGHT: text = arrow("right", "column to the right", "the end of the current row"); break;
    case VK_DOWN: text = arrow("down", "row down", "the bottom of the current column"); break;
    case VK_DELETE:
        text = "Hit the delete key to delete the contents of the current cell. You cannot delete the givens supplied "
               "at the start of the game.";
        break;
    case 'A': text = "Hit the A key to hear the attributes of the current cell."; break;
    case 'B':
        text = "Hit the B key while a game is in progress, to hear the fixed numbers in the current 3 by 3 box. Hit "
               "Shift B while a game is in progress, to hear the contents of all cells in the box.";
        break;
    case 'C':
        text = "Hit the C key while a game is in progress, to hear the fixed numbers in the current column. Hit Shift "
               "C while a game is in progress, to hear the contents of all cells in the column.";
        break;
    case 'E': text = "Hit the E key to end the current game."; break;
    case 'G': text = "Hit the Gee key to restart the current game."; break;
    case 'H':
        text = "Hit the H key to get a hint for solving the next step of the puzzle. Before you get your first hint, "
               "you must hit Shift P to ensure all possible pencil marks have been inserted.";
        break;
    case 'I': text = "Hit the I key to Import a Sudoku puzzle from an external text file."; break;
    case 'J': text = "Hit the J key to remember the current active cell. Hit Shift J to jump to the remembered cell."; break;
    case 'M':
        text = "Hit the M key to toggle between a normalized and a maximized window. The maximized window is ideal for "
               "visually impaired players.";
        break;
    case 'N':
        text = "Hit the N key when not playing a game, to start a new random game. Hit Shift N when not playing a "
               "game, to enter a new puzzle from the keyboard. Hit the N key when in editing mode, to start playing "
               "the edited puzzle. Hit Shift N while playing a game, to return to editing the original puzzle. Hit "
               "Shift N while editing a puzzle, to clear the puzzle grid and enter a new puzzle.";
        break;
    case 'O': text = "Hit the O key to Export or output the current puzzle to an external text file."; break;
    case 'P':
        text = "Hit the P key to hear only the manual pencil marks you have inserted into the current cell. Hit Shift "
               "P to automatically insert all possible pencil marks.";
        break;
    case 'Q': text = "Hit the Q key to quit Korvane Sudoku."; break;
    case 'R':
        text = "Hit the R key when no game is in progress, to resume a previously saved game. Hit the R key while a "
               "game is in progress, to hear the fixed numbers in the current row. Hit Shift R while a game is in "
               "progress, to hear the contents of all cells in the row.";
        break;
    case 'S': text = "Hit the S key while a game is in progress, to save the current game for later."; break;
    case 'V':
        text = "Hit the V key to hear all the numbers which are valid in the current cell. Hit Shift V to hear the "
               "manual pencil marks you have inserted into the current cell.";
        break;
    case 'X':
        text = "Hit the X key to move to the first naked single in the grid. This key is best used towards the end of "
               "the game to clean up the remaining scattered blank cells.";
        break;
    case VK_ADD: text = "Hit the plus key on the numeric keypad to increase the voice rate."; break;
    case VK_SUBTRACT: text = "Hit the minus key on the numeric keypad to decrease the voice rate."; break;
    case VK_F1: text = "Hit F 1 to display the on-line help."; break;
    case VK_F2: text = "Hit F 2 to repeat the last thing spoken."; break;
    case VK_F3: text = "Hit F 3 to find out how long you have taken so far to solve the current puzzle."; break;
    case VK_F4: text = "Hit F 4 to find out how many cells so far have been populated with fixed numbers."; break;
    case VK_F5: text = "Hit F 5 to find out whether or not you have made any errors so far."; break;
    case VK_F6: text = "Hit F 6 to hear the program credits and version number."; break;
    case VK_F7: text = "Hit F 7 to find out whether you are in editing mode or game mode."; break;
    case VK_F8:
    // The shell supplies the wording for these two keys, and HandleCommonKeys passes the keys
    // themselves on to the shell as well.
    case VK_F9: text = QString::fromUtf8(ShellKeyHelpText(key)); break;
    case VK_F10:
        text = "Hit F 10 to hear the current setting of the color scheme option. Hit F 10 again to toggle between "
               "Black numbers on a white background, and White numbers on a black background.";
        break;
    case VK_F11:
        text = "Hit F 11 to hear the current setting of the difficulty option. Hit F 11 again to cycle through the "
               "difficulty settings to reset the difficulty. The difficulty setting will be used when a random puzzle "
               "is generated. When playing an edited puzzle, the difficulty level will be automatically set.";
        break;
    case VK_F12:
        text = "Hit F 12 to hear the current setting of the verbose option. Hit F 12 again to toggle the verbose "
               "option on anf off.";
        break;
    default: text = "This key is not used by Korvane Sudoku."; break;
    }
    SayText(text);
}

}  // namespace ninegrid
