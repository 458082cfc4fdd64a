#include "NinegridForm.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QFileDialog>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "FormTest.h"
#include "RecordCases.h"

// Lets GoogleTest show a QString in a failure as quoted text. It has to stay in the global
// namespace, where QString lives, or argument-dependent lookup will not find it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace ninegrid;

namespace {

// 81 cells row by row, a dot for a blank, so a cell's index is 9 * row + column, both from zero.
// There are 30 givens. Index 2, which many tests fill in, is row 1, column 3 as spoken, and its
// solution is 4.
const char* const Puzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char* const Solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

class NinegridFormTest : public FormTest<TfrmMain> {
protected:
    NinegridFormTest() : FormTest(11) {}
    // The observer may hold references to the fixture or to locals of a test that has ended, so it
    // is removed before the base class takes the rest down.
    void TearDown() override {
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    // Destroys the window but leaves the folder, so a following Open starts from the files written
    // so far.
    void Close() { form.reset(); }
    // Answers the next yes/no dialogs with these keys, in turn.
    void Answer(std::vector<Qt::Key> keys) {
        // Replaces keys left over from an earlier call. An empty list is useful too: message boxes
        // are still accepted, while a dialog that wants a key is left alone.
        answers_ = std::move(keys);
        ShellPresentation::SetDialogObserver([this](QWidget* d) {
            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                boxes_ << box->text();
                // Accepting is put off until the event loop runs, so the observer returns first.
                // The box is the timer's context object, so nothing happens if it is gone by then.
                QTimer::singleShot(0, box, [box] { box->accept(); });
                return;
            }
            if (answers_.empty()) return;
            const Qt::Key k = answers_.front();
            answers_.erase(answers_.begin());
            QTimer::singleShot(350, d, [d, k] { QTest::keyPress(d, k); });
        });
    }
    // Plays the given puzzle as if it had been generated.
    void Play(const char* line, const char* solution = Solved) {
        SudokuBoard& b = form->Board();
        ParsePuzzleLine(line, b.Original);
        // The solution is handed in, not worked out; tests that need the program to find one type
        // the puzzle or import it.
        ParsePuzzleLine(solution, b.Solution);
        // Has to follow the parsing, as play starts from a copy of the givens.
        b.InProgress = b.Original;
        form->ShowStars(1);
        form->Grid->SetCurrentGridMode(gm_InProgress);
        // The game counts as changed from the start, before any move;
        // ClosingAChangedGameAsksAndSaves relies on this to get the question about saving.
        b.Modified = true;
        form->Grid->ShowGrid();
        form->Grid->SetCursor(0, 0);
    }
    void Effects(bool on) { form->Options.soundEffects = on ? 1 : 0; }
    // Everything said since the last Clear.
    QStringList Said() const { return Recorder(*form).texts(); }
    QString Last() const { return Recorder(*form).lastText(); }
    // Empties both recorders, so the exact lists compared afterwards hold what later keys caused
    // and nothing older.
    void Clear() {
        Recorder(*form).clear();
        SoundRecorder(*form).clear();
    }

    std::vector<Qt::Key> answers_;
    // Neither Answer nor Clear empties this, so it gathers the message boxes of the whole test.
    QStringList boxes_;
};

}  // namespace

TEST_F(NinegridFormTest, FirstStartGreetsAndWritesTheDefaultOptions) {
    Open();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Soo doh koo.",
                                   "Hit N to start a new 1 star game. Hit Shift N to enter a new puzzle. Hit Q to quit "
                                   "the program."}));
    const auto bytes = folder->read("ninegrid.opt");
    ASSERT_EQ(bytes.size(), 88u);
    RecordBuffer r{bytes};
    EXPECT_EQ(r.getByte(0), 1);  // sound effects
    EXPECT_EQ(r.getByte(1), 0);  // music
    EXPECT_EQ(r.getInteger(8), 1);
    // The name takes a length byte and 27 characters from offset 28, so the colours begin at 56.
    // The one checked next is the sixth, at four bytes each: 56 + 20 = 76.
    EXPECT_EQ(r.getShortString(28, 27), "BlackOnWhite");
    EXPECT_EQ(r.getColor(28 + 28 + 4 * 5), 0xC0C0FFu);  // the cursor's light red
    EXPECT_EQ(r.getByte(84), 1);
    EXPECT_EQ(form->windowTitle(), "Korvane Sudoku - NEW");
}

TEST_F(NinegridFormTest, NewRandomGameIsAnnouncedAndPlayed) {
    Open();
    Clear();
    Tap('N');
    const QStringList said = Said();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said[0], "Please wait while a new 1 star game is generated. This could take as little as one second, "
                       "or as long as several minutes.");
    EXPECT_EQ(said[1], "Get ready to play.");
    // Just the ending is compared, because whether the first cell holds a digit or is blank
    // depends on the generated puzzle.
    EXPECT_TRUE(said[2].endsWith("Row 1, column 1, box 1.")) << said[2].toStdString();
    EXPECT_TRUE(form->windowTitle().endsWith("RANDOM"));
    EXPECT_EQ(form->Board().Mode, gm_InProgress);
    EXPECT_TRUE(form->tmrClock.enabled());
    EXPECT_FALSE(form->tmrTick.enabled());
    // The pattern used for this puzzle marks its givens with 1, so the number of ones must equal
    // the number of fixed cells on the board.
    EXPECT_EQ(form->Board().FixedCellCount(), std::count(GivenPatterns(1)[std::size_t(
                                                             form->Grid->LastGeneration.PatternIndex)].begin(),
                                                         GivenPatterns(1)[std::size_t(
                                                             form->Grid->LastGeneration.PatternIndex)].end(), '1'));
    // N on the unchanged game starts another one; after a change it refuses.
    Tap('1');
    Tap(VK_RIGHT);
    Tap('5', ssShift);
    Clear();
    Tap('N');
    EXPECT_TRUE(Last().startsWith("You are playing a game. Before you can begin a new game"));
}

TEST_F(NinegridFormTest, KeysAreIgnoredWhileGeneratingButCtrlHelpIsSpoken) {
    Open();
    Clear();
    // Set by hand, so no generation runs and the key filter is tested alone. It is taken back at
    // the end so that the window is not torn down as if one were still running.
    form->Board().RandomGenerationInProgress = true;
    Tap('A');
    Tap(VK_F11);
    EXPECT_TRUE(Said().isEmpty());
    Tap('H', ssCtrl);
    EXPECT_TRUE(Last().startsWith("Hit the H key to get a hint"));
    form->Board().RandomGenerationInProgress = false;
}

TEST_F(NinegridFormTest, MovesAndRefusalsWithSoundEffectsOff) {
    Open();
    Play(Puzzle);
    Effects(false);
    // Already in column 9, so Right cannot move; the refusal is followed by the same cell again.
    form->Grid->SetCursor(0, 8);
    Clear();
    Tap(VK_RIGHT);
    EXPECT_EQ(Said(), QStringList({"Edge of board.", "Blank. Row 1, column 9, box 3."}));
    form->Grid->SetCursor(1, 1);
    Tap(VK_LEFT, ssShift);
    EXPECT_EQ(Last(), "You cannot move left from box 1.");
    // The place inside the box is kept: row 4, column 1 is the centre of box 4, and row 1, column
    // 7, counted from zero, is the centre of box 3.
    form->Grid->SetCursor(4, 1);
    Tap(VK_LEFT, ssShift);  // box 4 to box 3
    EXPECT_EQ(form->Board().CurrentRow, 1);
    EXPECT_EQ(form->Board().CurrentCol, 7);
    form->Grid->SetCursor(0, 2);
    Tap('5', ssShift);
    EXPECT_EQ(Last(), "Pencil 5 inserted.");
    Tap('5', ssShift);
    EXPECT_EQ(Last(), "Pencil 5 deleted.");
    Tap(VK_HOME);
    Tap('5');
    EXPECT_EQ(Last(), "This cell already contains a fixed number.");
    Tap(VK_DELETE);
    EXPECT_EQ(Last(), "You cannot delete an original fixed value.");
    // The keys above may have left something to undo, so the list is emptied by hand to get the
    // refusal.
    form->Board().ClearUndoList();
    Tap(VK_BACK);
    EXPECT_EQ(Last(), "The undo list is empty.");
    Tap(VK_RIGHT, ssAlt);
    EXPECT_EQ(Last(), "Blank. Row 1, column 9, box 3.");

    // Verbose off: a new box plays its sound, the cell alone is spoken.
    Effects(true);
    form->Options.verbose = 0;
    // Right leads from index 2 to index 3, both blank, and so from box 1 into box 2. That gives
    // NewRegion followed by Tick, with no speech.
    form->Grid->SetCursor(0, 2);
    Clear();
    Tap(VK_RIGHT);
    EXPECT_EQ(SoundRecorder(*form).played(), QStringList({"NewRegion", "Tick"}));
    EXPECT_TRUE(Said().isEmpty());
}

TEST_F(NinegridFormTest, HintNeedsAllPencilMarksAndChangesNoCell) {
    Open();
    Play(Puzzle);
    form->Grid->SetCursor(8, 0);
    Clear();
    Tap('H');
    EXPECT_EQ(Last(), "Before you can be given a hint, you must insert all possible pencil marks. Hit Shift P to "
                      "insert all the pencil marks, and then hit H again.");
    Tap('P', ssShift);
    EXPECT_EQ(Last(), "Automatic pencil marks have been inserted.");
    // Copied after the marks are in and before the hint. The hint has to find its step without
    // applying it to this grid, so the whole grid must compare equal afterwards.
    const TGridData before = form->Board().InProgress;
    Tap(VK_F4);
    const QString count = Last();
    Tap('H');
    EXPECT_TRUE(Last().contains("row") || Last().contains("box") || Last().contains("column")) << Last().toStdString();
    EXPECT_EQ(form->Board().InProgress, before);
    // The displayed cells are checked as well as the model: an open cell shows its candidates, a
    // populated one no marks.
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(form->Grid->Cell(i)->PencilMarks(), before[std::size_t(i)].IsOpen()
                                                           ? std::string(before[std::size_t(i)].Value())
                                                           : std::string());
    // Asked before and after the hint with the same answer. The 30 are the givens, so pencil marks
    // do not make a cell populated.
    Tap(VK_F4);
    EXPECT_EQ(Last(), count);
    EXPECT_EQ(count, "30 cells have so far been populated.");
}

TEST_F(NinegridFormTest, DifficultyTogglesOnTheSecondPressOnly) {
    Open();
    // Starts at 5 so that the toggle has to wrap round to 1.
    form->GameOptions.Difficulty = 5;
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Puzzle difficulty is 5 star.");
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Puzzle difficulty is 1 star.");
    EXPECT_EQ(RecordBuffer(folder->read("ninegrid.opt")).getInteger(8), 1);
    EXPECT_EQ(form->CountStars(), 1);
    // Another key in between makes the next F11 a first press again, which just tells the setting.
    // Two such presses therefore leave it at 1 star.
    Tap('A');
    Tap(VK_F11);
    Tap('A');
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Puzzle difficulty is 1 star.");
}

TEST_F(NinegridFormTest, ValidCompletionStopsTheClock) {
    Open();
    std::string almost = Solved;
    // Leaves a single blank, whose 9 completes the grid. The 65 seconds set below must be reported
    // as 1 minute and 5 seconds.
    almost[80] = '.';
    Play(almost.c_str());
    form->ElapsedSeconds = 65;
    form->Grid->SetCursor(8, 8);
    Clear();
    Tap('9');
    const QStringList said = Said();
    ASSERT_GE(said.size(), 4);
    EXPECT_EQ(said[1], "Congratulations! You have completed the puzzle and your solution is valid.");
    EXPECT_EQ(said[2], "It took you 1 minutes, 5 seconds. to solve the puzzle.");
    EXPECT_TRUE(said[3].startsWith("Hit N to start a new 1 star game."));
    EXPECT_FALSE(form->tmrClock.enabled());
    Tap(VK_F3);
    EXPECT_EQ(Last(), "Elapsed time, 1 minutes, 5 seconds.");
}

TEST_F(NinegridFormTest, WrongCompletionBacksteps) {
    Open();
    std::string almost = Solved;
    // The last two cells should be 7 and 9. They are filled the wrong way round, so the grid
    // becomes full with two errors in it.
    almost[79] = '.';
    almost[80] = '.';
    Play(almost.c_str());
    form->Grid->SetCursor(8, 7);
    Tap('9');  // wrong: 7 belongs here, and then 9 clashes in the row
    Tap(VK_RIGHT);
    Clear();
    Tap('7');
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("Bad luck! You have completed the puzzle but your solution is not valid. Your game will "
                              "be returned to the position prior to the error."));
    EXPECT_EQ(said.last(), "Your game has been backstepped over all the errors.");
    // The 9 was the first error, so the game goes back to before it, not just to before the 7 that
    // filled the grid.
    EXPECT_EQ(form->Board().InProgress[79].Value(), "");
    EXPECT_TRUE(form->tmrClock.enabled());
}

TEST_F(NinegridFormTest, SaveAndRezoom) {
    Open();
    Play(Puzzle);
    form->ElapsedSeconds = 42;
    form->Grid->SetCursor(0, 2);
    Tap('4');
    Tap('S');
    EXPECT_EQ(Last(), "Your current game has been saved.");
    EXPECT_EQ(folder->read("ninegrid.gam").size(), 2928u);
    EXPECT_TRUE(form->windowTitle().endsWith("ninegrid"));
    // From here a new window works with the saved file, and its prompt now offers R.
    Close();

    Open();
    EXPECT_EQ(Last(), "Hit N to start a new 1 star game. Hit R to re-zoom your saved game. Hit Shift N to enter a new "
                      "puzzle. Hit Q to quit the program.");
    Clear();
    // Gives utterances a length, so that one interrupted by the next would show up in cutOff.
    Recorder(*form).setUtteranceMs(20);
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"Re-zooming your saved game.", "Get ready to play.",
                                   "Your re-zoomed game is rated 1 star.", "5. Row 1, column 1, box 1."}));
    EXPECT_TRUE(Recorder(*form).cutOff().isEmpty());  // the announcement is heard before the game starts
    // Re-zooming uses up the saved game: the file reads as empty afterwards.
    EXPECT_TRUE(folder->read("ninegrid.gam").empty());
    EXPECT_EQ(form->Board().InProgress[2].Value(), "4");
    EXPECT_EQ(form->ElapsedSeconds, 42);
    EXPECT_FALSE(form->Board().Modified);
    // The solution must have come back with the game, since without one F5 says that it cannot
    // check for errors.
    Tap(VK_F5);
    EXPECT_EQ(Last(), "No errors.");
}

TEST_F(NinegridFormTest, SWithoutAPuzzleAndADamagedSavedGame) {
    Open();
    Tap('S');
    EXPECT_EQ(Last(), "You are not playing a game.");
    EXPECT_TRUE(folder->read("ninegrid.gam").empty());

    // The same length as a real save with one bad byte, so the size alone gives no reason to
    // refuse it.
    std::vector<std::uint8_t> bad(2928, 0);
    bad[15] = 9;  // a cell mode that does not exist
    EXPECT_TRUE(folder->write("ninegrid.gam", bad));
    // No key is needed, but the observer must be there to accept the message box, which would
    // otherwise wait for someone to close it.
    Answer({});
    Clear();
    Tap('R');
    EXPECT_EQ(boxes_, QStringList({"Cannot find file."}));
    EXPECT_TRUE(Said().contains("Cannot find file."));
    EXPECT_EQ(form->Board().Mode, gm_None);
    EXPECT_FALSE(form->tmrClock.enabled());
    // A save that cannot be read is kept, unlike one that has been re-zoomed.
    EXPECT_FALSE(folder->read("ninegrid.gam").empty());
    EXPECT_TRUE(Last().startsWith("Hit N to start"));

    // No saved game at all: the refusal, then the main prompt.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder->file("ninegrid.gam"))));
    Clear();
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"There is no game to re-zoom.",
                                   "Hit N to start a new 1 star game. Hit Shift N to enter a new puzzle. Hit Q to "
                                   "quit the program."}));
}

TEST_F(NinegridFormTest, DamagedOptionsAreReplacedByTheDefaults) {
    Open();
    const std::vector<std::uint8_t> defaults = folder->read("ninegrid.opt");
    ASSERT_EQ(defaults.size(), 88u);
    Close();
    // Three numeric fields get values that are not accepted, and the copy added below gets an
    // unknown name. Each copy is opened on its own, and the start must write the defaults back
    // byte for byte.
    auto copies = DamagedCopies(defaults, {{1, 2, true, "music 2"},
                                           {20, 100000, false, "a huge current width"},
                                           {24, 100000, false, "a huge current height"}});
    RecordBuffer named(defaults);
    named.setShortString(28, 27, "Gibberish");
    copies.push_back(named.bytes());
    for (const auto& damaged : copies) {
        EXPECT_TRUE(folder->write("ninegrid.opt", damaged));
        Open();
        EXPECT_EQ(folder->read("ninegrid.opt"), defaults);
        EXPECT_EQ(Said().last(),
                  "Hit N to start a new 1 star game. Hit Shift N to enter a new puzzle. Hit Q to quit the program.");
        Close();
    }
    // The music byte read as 2 went back to 0: F9 switches it both ways.
    Open();
    // The first press leaves the setting alone and the later ones switch it, which is why the byte
    // is 1 after two presses and 0 after three.
    Tap(VK_F9);
    Tap(VK_F9);
    EXPECT_EQ(folder->read("ninegrid.opt")[1], 1);
    Tap(VK_F9);
    EXPECT_EQ(folder->read("ninegrid.opt")[1], 0);
}

TEST_F(NinegridFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // One pass has N pressed before the welcome, the other while it speaks. Either way the key
    // must wait: both opening sentences come first and in order, and then the game starts.
    for (const bool during : {false, true}) {
        OpenWithAKeyAtTheWelcome(
            'N', during, [this] { return form->Board().Mode == gm_InProgress; }, 10000);
        const QStringList said = Said();
        ASSERT_GE(said.size(), 3);
        EXPECT_EQ(said[0], "Welcome to Korvane Soo doh koo.");
        EXPECT_EQ(said[1],
                  "Hit N to start a new 1 star game. Hit Shift N to enter a new puzzle. Hit Q to quit the program.");
        EXPECT_EQ(form->Board().Mode, gm_InProgress) << (during ? "during" : "before");
        form.reset();
    }
}

TEST_F(NinegridFormTest, RestartAnsweredNoSwallowsTheNRelease) {
    Open();
    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    Answer({Qt::Key_N});
    Clear();
    // Press and release are sent apart because the dialog opens during the press. The N that
    // answers it is pressed in the dialog but released in the main window, where it would
    // otherwise count as the command for a new game.
    PressKey(*form, 'G');
    ReleaseKey(*form, 'G');
    ReleaseKey(*form, 'N');  // the answer's release reaches the main window
    EXPECT_EQ(Said(), QStringList({"Do you really want to restart the game? Hit Y to restart the game from the "
                                   "beginning. Hit N to return to the game without restarting.",
                                   "You have been returned to your game without restarting."}));
    // The flag was used up by that release, so the next real N is obeyed.
    EXPECT_FALSE(form->IgnoreNextN);
    EXPECT_EQ(form->Board().InProgress[2].Value(), "4");
}

TEST_F(NinegridFormTest, RestartSpeaksTheCellToItsEndBeforeTheConfirmation) {
    Open();
    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    Recorder(*form).setUtteranceMs(20);
    Answer({Qt::Key_Y});
    Clear();
    Tap('G');
    // mid(1) leaves out the question. As utterances now have a length, the empty cutOff below
    // shows that the cell was spoken to its end before the confirmation.
    EXPECT_EQ(Said().mid(1), QStringList({"5. Row 1, column 1, box 1.", "Your game has been restarted."}));
    EXPECT_TRUE(Recorder(*form).cutOff().isEmpty());
    EXPECT_TRUE(form->Board().InProgress[2].Value().empty());
}

TEST_F(NinegridFormTest, RestartAnsweredNoWithEnterLeavesTheNextNAlone) {
    Open();
    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    Answer({Qt::Key_Return});  // No is the default button
    PressKey(*form, 'G');
    ReleaseKey(*form, 'G');
    // The release that follows is Enter's, so there is no N to swallow, and the N tapped next must
    // get its normal answer.
    ReleaseKey(*form, VK_RETURN);
    Clear();
    Tap('N');
    // The space after the last sentence is part of the spoken text.
    EXPECT_EQ(Said(), QStringList({"You are playing a game. Before you can begin a new game, you must end the current "
                                   "game. Hit the E key to end this game. "}));
}

TEST_F(NinegridFormTest, TypedPuzzleIsGradedAndPlayed) {
    Open();
    Tap('N', ssShift);
    EXPECT_EQ(form->Board().Mode, gm_Original);
    EXPECT_EQ(Last(), "Blank. Row 1, column 1, box 1.");
    const std::string line = Puzzle;
    // Enters the givens by key as a player would, placing the cursor by index: 40 is row 4, column
    // 4 from zero. Play is not used, since grading and solving are what this test is about.
    for (int i = 0; i < 81; ++i) {
        form->Grid->SetCursor(i / 9, i % 9);
        if (line[std::size_t(i)] != '.') Tap(line[std::size_t(i)]);
    }
    Clear();
    Tap('N');
    EXPECT_EQ(Said().first(), "Get ready to play.");
    EXPECT_EQ(Last(), "5. Row 1, column 1, box 1.");
    // No solution was handed in, so this one was found by the program.
    EXPECT_EQ(PuzzleLine(form->Board().Solution), Solved);
    EXPECT_EQ(form->Board().Difficulty, 1);
    Tap(VK_F5);
    EXPECT_EQ(Last(), "No errors.");

    // An unsolvable typed puzzle is still played, without a solution.
    Answer({Qt::Key_Y});
    Tap('N', ssShift);
    form->Grid->SetCursor(0, 2);
    Tap('5');
    Tap('N');
    EXPECT_EQ(Last(), "This puzzle has no solution. It cannot be played with Korvane Sudoku.");
    EXPECT_EQ(form->Board().Mode, gm_InProgress);
    // Without a solution there is nothing to compare with, so F5 has to say so and not report that
    // there are no errors.
    Tap(VK_F5);
    EXPECT_EQ(Last(), "Cannot check for errors.");
}

TEST_F(NinegridFormTest, PauseKeyPausesAndLetsOnlyItsKeysThrough) {
    Open();
    Play(Puzzle);
    Tap(VK_PAUSE);
    EXPECT_EQ(Last(), "Your game has been paused. Hit Pause again to continue your game.");
    // Pausing swaps the two timers, as the clock runs and the tick is off during play, and it also
    // hides the board.
    EXPECT_FALSE(form->tmrClock.enabled());
    EXPECT_TRUE(form->tmrTick.enabled());
    // isVisibleTo asks whether the grid itself is hidden within the form, whether or not the
    // window is on screen.
    EXPECT_FALSE(form->Grid->isVisibleTo(form.get()));
    Tap('5');
    EXPECT_EQ(Last(), "Your game is paused. Hit the Pause key to continue.");
    Tap(VK_F7);
    EXPECT_EQ(Last(), "The game is paused.");
    Tap(VK_PAUSE);
    EXPECT_EQ(Last(), "Your game has been continued.");
    EXPECT_TRUE(form->tmrClock.enabled());
    Tap(VK_ESCAPE);
    // Nothing is said this time, so the stopped clock is the sign that Escape paused the game.
    EXPECT_FALSE(form->tmrClock.enabled());
    EXPECT_EQ(Last(), "Your game has been continued.");  // the silent pause
}

// The texts are compared character for character. Spellings such as Gee belong to the expected
// result, so a change to the wording in the form needs the same change here.
TEST_F(NinegridFormTest, KeyHelpWordForWord) {
    Open();
    Tap('8', ssCtrl);
    EXPECT_EQ(Last(), "Hit this key to enter a fixed 8 into the blank current cell. Hit Shift 8 to enter a pencil "
                      "mark 8 into the current blank cell. If the current cell already contains a pencil mark 88 hit "
                      "Shift 8 to delete the pencil mark.");
    // The virtual key codes of the number pad follow one another, so this is the pad's 3; it has
    // help of the same kind as the digit keys.
    Tap(VK_NUMPAD0 + 3, ssCtrl);
    EXPECT_EQ(Last(), "Hit this key to enter a fixed 3 into the blank current cell. Hit Shift 3 to enter a pencil "
                      "mark 3 into the current blank cell. If the current cell already contains a pencil mark 3, hit "
                      "Shift 3 to delete the pencil mark.");
    Tap(VK_LEFT, ssCtrl);
    EXPECT_EQ(Last(), "Hit the left arrow key to move the current cell one column to the left. Hit Shift left arrow "
                      "to move left to the next 3 by 3 box. Hit olt left arrow to move to the beginning of the "
                      "current row.");
    Tap('G', ssCtrl);
    EXPECT_EQ(Last(), "Hit the Gee key to restart the current game.");
    Tap(VK_F12, ssCtrl);
    EXPECT_EQ(Last(), "Hit F 12 to hear the current setting of the verbose option. Hit F 12 again to toggle the "
                      "verbose option on anf off.");
    Tap('K', ssCtrl);
    EXPECT_EQ(Last(), "This key is not used by Korvane Sudoku.");
}

// No key is tapped before closing, because Play alone marks the game as changed. Y must save
// first, and the farewell comes last.
TEST_F(NinegridFormTest, ClosingAChangedGameAsksAndSaves) {
    Open();
    Play(Puzzle);
    Answer({Qt::Key_Y});
    Clear();
    form->close();
    EXPECT_EQ(Said(), QStringList({"You have modified the current game. Do you want to save the game before leaving? "
                                   "Hit Y to save your current game. Hit N to leave without saving.",
                                   "Your current game has been saved.", "Thank you for playing Korvane Soo doh koo."}));
    EXPECT_EQ(folder->read("ninegrid.gam").size(), 2928u);
    form.reset();
}

// ---- import and export ----------------------------------------------------------------

TEST_F(NinegridFormTest, ExportIsRefusedOutsidePlayAndWritesEachFormat) {
    Open();
    // Counts how often a file name is asked for. It must stay 0 for both refusals, with no game
    // and while a puzzle is being typed, so the mode has to be checked before the choice.
    int asked = 0;
    form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
        ++asked;
        return std::nullopt;
    };
    Tap('O');
    EXPECT_EQ(Last(), "You can only export a Sudoku puzzle while you are playing a game.");
    Tap('N', ssShift);
    Tap('O');
    EXPECT_EQ(Last(), "You can only export a Sudoku puzzle while you are playing a game.");
    EXPECT_EQ(asked, 0);

    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    // Sizes follow from the layout. Nine rows of nine characters with CR LF make 99 bytes; a 10
    // byte header gives 109; the classic format has three such grids with headers of 12, 15 and 12
    // bytes, 336 in all.
    const struct {
        int format;
        const char* file;
        std::size_t bytes;
        const char* said;
    } cases[] = {
        {0, "a.mcs", 336, "Your game has been exported in Marrowby Classic Sudoku format."},
        {1, "a.sdk", 109, "Your game has been exported in SadMan format."},
        {2, "a.ss", 195, "Your game has been exported in Simple Sudoku format."},
        {3, "a.spf", 264, "Your game has been exported in Sudoku Solver format."},
        {4, "a.sol", 99, "Your game has been exported in V B Forums Contest format."},
    };
    for (const auto& c : cases) {
        form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
            return TfrmMain::ExportChoice{QString::fromStdString(folder->file(c.file)), c.format};
        };
        // Set again in each round, so the check below shows that this very export cleared it.
        form->Board().Modified = true;
        Tap('O');
        EXPECT_EQ(Last(), c.said);
        EXPECT_EQ(folder->read(c.file).size(), c.bytes) << c.file;
        EXPECT_FALSE(form->Board().Modified);
    }

    // A name whose extension is none of the five gets the chosen one's: a
    // file already there under that name is replaced only when Y says so.
    EXPECT_TRUE(folder->write("notes.txt.sdk", {'k', 'e', 'e', 'p'}));
    form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
        return TfrmMain::ExportChoice{QString::fromStdString(folder->file("notes.txt")), 1};
    };
    // Refusing must leave the four bytes in place; the same export answered with Y then replaces
    // them with a puzzle of 109 bytes.
    Answer({Qt::Key_N});
    Tap('O');
    EXPECT_EQ(Last(), "Your game has not been exported.");
    EXPECT_EQ(folder->read("notes.txt.sdk"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    Answer({Qt::Key_Y});
    Tap('O');
    EXPECT_EQ(Last(), "Your game has been exported in SadMan format.");
    EXPECT_EQ(folder->read("notes.txt.sdk").size(), 109u);

    // A folder that cannot be written: the game stays changed.
    form->Board().Modified = true;
    // No folder called missing was made, so the file cannot be opened.
    form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
        return TfrmMain::ExportChoice{QString::fromStdString(folder->file("missing/x.ss")), 2};
    };
    Clear();
    Tap('O');
    EXPECT_EQ(Last(), "Cannot open export file!");
    EXPECT_EQ(SoundRecorder(*form).played(), QStringList({"IllegalAction"}));
    EXPECT_TRUE(form->Board().Modified);
    EXPECT_TRUE(form->GameInProgress());  // closing would ask to save
}

TEST_F(NinegridFormTest, TheExportDialogStartsOnTheClassicFormatAndTheNameSaysWhatIsWritten) {
    Open();
    // A puzzle imported from a SadMan file.
    std::string sadman = "[Puzzle]\r\n";
    for (int r = 0; r < 9; ++r) sadman += std::string(Puzzle).substr(std::size_t(r * 9), 9) + "\r\n";
    EXPECT_TRUE(folder->write("p.sdk", std::vector<std::uint8_t>(sadman.begin(), sadman.end())));
    QString chosen = QString::fromStdString(folder->file("p.sdk"));
    // Reads chosen at the time of the call, so assigning another name further down redirects the
    // next import.
    form->ChooseImportFile = [&] { return chosen; };
    Tap('I');
    ASSERT_EQ(form->Board().Mode, gm_InProgress);
    form->Grid->SetCursor(0, 2);
    Tap('4');

    // The dialog begins on the first filter, whose extension a bare name gets.
    QString firstFilter, firstSuffix;
    // ChooseExportFile is not set yet, so O opens the real dialog. Its settings are read, then it
    // is rejected once the event loop runs, and no file may appear.
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        auto* dlg = qobject_cast<QFileDialog*>(d);
        if (!dlg) return;
        firstFilter = dlg->selectedNameFilter();
        firstSuffix = dlg->defaultSuffix();
        QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
    });
    Tap('O');
    EXPECT_EQ(firstFilter, "Marrowby Classic Sudoku text format (*.mcs)");
    EXPECT_EQ(firstSuffix, "mcs");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder->file("back.mcs"))));

    // The name the player typed and the filter chosen (index - 1).
    const struct {
        // Counted from zero. A known extension in the typed name wins over the filter, so back.mcs
        // with filter 2 is still classic. A bare name gets the filter's extension, and an unknown
        // extension is kept with the filter's added behind it.
        int filter;
        const char* typed;
        const char* file;
        const char* head;
        std::size_t bytes;
        const char* said;
    } cases[] = {
        {2, "back.mcs", "back.mcs", "[Original]\r\n", 336,
         "Your game has been exported in Marrowby Classic Sudoku format."},
        {0, "x.sdk", "x.sdk", "[Puzzle]\r\n", 109, "Your game has been exported in SadMan format."},
        {0, "plain", "plain.mcs", "[Original]\r\n", 336,
         "Your game has been exported in Marrowby Classic Sudoku format."},
        {1, "notes.txt", "notes.txt.sdk", "[Puzzle]\r\n", 109, "Your game has been exported in SadMan format."},
    };
    for (const auto& c : cases) {
        form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
            return TfrmMain::ExportChoice{QString::fromStdString(folder->file(c.typed)), c.filter};
        };
        Tap('O');
        EXPECT_EQ(Last(), c.said) << c.typed;
        const std::vector<std::uint8_t> bytes = folder->read(c.file);
        EXPECT_EQ(bytes.size(), c.bytes) << c.file;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, std::strlen(c.head)), c.head) << c.file;
    }
    // The name exactly as typed must not exist, since that export went to notes.txt.sdk.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder->file("notes.txt"))));
    const std::vector<std::uint8_t> classic = folder->read("back.mcs");
    std::string expected = "[Original]\r\n";
    for (int r = 0; r < 9; ++r) expected += std::string(Puzzle).substr(std::size_t(r * 9), 9) + "\r\n";
    expected += "[In Progress]\r\n";
    std::string progress = Puzzle;
    // The typed 4 belongs to the In Progress grid, not to the givens above it.
    progress[2] = '4';
    for (int r = 0; r < 9; ++r) expected += progress.substr(std::size_t(r * 9), 9) + "\r\n";
    expected += "[Solution]\r\n";
    for (int r = 0; r < 9; ++r) expected += std::string(Solved).substr(std::size_t(r * 9), 9) + "\r\n";
    EXPECT_EQ(std::string(classic.begin(), classic.end()), expected);

    // Imported again, back.mcs plays the same puzzle from its givens.
    chosen = QString::fromStdString(folder->file("back.mcs"));
    // Import is refused while the game counts as changed, so the flag is cleared here in place of
    // ending the game.
    form->Board().Modified = false;
    Tap('I');
    EXPECT_EQ(PuzzleLine(form->Board().Original), Puzzle);
    // Play starts from the givens again; the 4 in the file's In Progress part is not taken over.
    EXPECT_EQ(PuzzleLine(form->Board().InProgress), Puzzle);
    EXPECT_EQ(PuzzleLine(form->Board().Solution), Solved);
}

TEST_F(NinegridFormTest, ImportPlaysTheGivensOfEveryKindOfFile) {
    Open();
    QString chosen;
    form->ChooseImportFile = [&] { return chosen; };
    // Writes the text, points the chooser at it and taps I. Clearing Modified first avoids the
    // refusal, and Clear leaves just this import's speech and sounds to check.
    auto import = [&](const std::string& name, const std::string& text) {
        EXPECT_TRUE(folder->write(name, std::vector<std::uint8_t>(text.begin(), text.end())));
        chosen = QString::fromStdString(folder->file(name));
        form->Board().Modified = false;  // an imported puzzle counts as changed
        Clear();
        Tap('I');
    };

    // Exported in the classic format, then played again from the givens.
    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    form->ChooseExportFile = [&]() -> std::optional<TfrmMain::ExportChoice> {
        return TfrmMain::ExportChoice{QString::fromStdString(folder->file("game.mcs")), 0};
    };
    Tap('O');
    chosen = QString::fromStdString(folder->file("game.mcs"));
    Clear();
    Tap('I');
    EXPECT_EQ(Said().first(), "Use your screen reader to select a puzzle file to import.");
    EXPECT_TRUE(Said().contains("Get ready to play."));
    EXPECT_EQ(Last(), "5. Row 1, column 1, box 1.");
    EXPECT_EQ(PuzzleLine(form->Board().InProgress), Puzzle);
    EXPECT_EQ(PuzzleLine(form->Board().Solution), Solved);
    // The title takes the file name without its folder and extension: game.mcs gives game.
    EXPECT_EQ(form->windowTitle(), "Korvane Sudoku - game");

    // Blanks written as "0", and a "[Puzzle]" header.
    std::string zeros;
    for (int r = 0; r < 9; ++r) {
        std::string row = std::string(Puzzle).substr(std::size_t(r * 9), 9);
        for (char& ch : row) ch = ch == '.' ? '0' : ch;
        zeros += row + "\r\n";
    }
    form->Board().Modified = false;
    import("zeros.txt", zeros);
    EXPECT_EQ(PuzzleLine(form->Board().Original), Puzzle);
    import("sadman.sdk", "[Puzzle]\n" + std::string(Puzzle).substr(0, 9) + "\n");
    // The file had a header and a single row, both ended by a bare line feed. That is enough for
    // an import, so just the first nine cells are checked.
    EXPECT_EQ(PuzzleLine(form->Board().Original).substr(0, 9), "53..7....");

    // Not a sudoku: refused, and the game on the board stays.
    const std::string before = PuzzleLine(form->Board().Original);
    import("hello.txt", "Hello world.");
    EXPECT_EQ(Last(), "Unable to translate the format. This does not appear to be a Sudoku file.");
    EXPECT_EQ(SoundRecorder(*form).played(), QStringList({"IllegalAction"}));
    // The refused text must not have touched the board left by the import before it.
    EXPECT_EQ(PuzzleLine(form->Board().Original), before);
    chosen = QString::fromStdString(folder->file("nothing-here.txt"));
    form->Board().Modified = false;
    Tap('I');
    EXPECT_EQ(Last(), "Cannot open file to import.");
    chosen = folder->path();  // a folder is not a puzzle file
    form->Board().Modified = false;
    Tap('I');
    EXPECT_EQ(Last(), "Cannot open file to import.");
}

TEST_F(NinegridFormTest, ImportNeedsTheChangedGameEndedAndPlaysUnsolvablePuzzles) {
    Open();
    Play(Puzzle);
    form->Grid->SetCursor(0, 2);
    Tap('4');
    int asked = 0;
    form->ChooseImportFile = [&] {
        ++asked;
        return QString::fromStdString(folder->file("two.txt"));
    };
    Tap('I');
    EXPECT_EQ(Last(), "You are playing a game. To import a puzzle you must first end the current game by hitting "
                      "the E key.");
    EXPECT_EQ(asked, 0);
    Answer({Qt::Key_N});
    Tap('E');
    // Two 5s in the first row: no solution, played all the same.
    const std::string text = "55.......\n";
    EXPECT_TRUE(folder->write("two.txt", std::vector<std::uint8_t>(text.begin(), text.end())));
    Clear();
    Tap('I');
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Last(), "This puzzle has no solution. It cannot be played with Korvane Sudoku.");
    EXPECT_EQ(form->Board().Mode, gm_InProgress);
    Tap(VK_F5);
    EXPECT_EQ(Last(), "Cannot check for errors.");

    // A classic file with letters and zeros in its rows: only digits reach the board.
    std::string classic = "[Original]\r\n";
    // Anything but 1 to 9 becomes a blank in its own place, so 5A0 B7CDE is read as 5....7... with
    // the 7 still in the sixth column.
    for (int r = 0; r < 9; ++r) classic += (r == 0 ? "5A0 B7CDE" : "........1") + std::string("\r\n");
    classic += "[In Progress]\r\n";
    for (int r = 0; r < 9; ++r) classic += ".........\r\n";
    classic += "[Solution]\r\n";
    for (int r = 0; r < 9; ++r) classic += "Z........\r\n";
    EXPECT_TRUE(folder->write("odd.MCS", std::vector<std::uint8_t>(classic.begin(), classic.end())));
    form->ChooseImportFile = [&] { return QString::fromStdString(folder->file("odd.MCS")); };
    Tap('I');
    for (const auto& cell : form->Board().Original) EXPECT_TRUE(cell.Value().empty() || cell.FixedDigit() != 0);
    for (const auto& cell : form->Board().Solution) EXPECT_TRUE(cell.Value().empty() || cell.FixedDigit() != 0);
    EXPECT_EQ(PuzzleLine(form->Board().Original).substr(0, 9), "5....7...");
}

TEST_F(NinegridFormTest, ClosingWhileGeneratingCancelsFirst) {
    Open();
    // Set by hand, so close meets the state of a running generation without one. It must refuse,
    // ask for the cancel and not report the window as closed.
    form->Board().RandomGenerationInProgress = true;
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    EXPECT_FALSE(form->close());  // refused for now: the generation stops first
    EXPECT_TRUE(form->Grid->CancelGeneration);
    EXPECT_FALSE(closed);
    form->Board().RandomGenerationInProgress = false;

    // A real generation that is cancelled at once leaves no game.
    form->Grid->Board.Difficulty = 5;
    korvane::Random random(1);
    QTimer::singleShot(0, form.get(), [this] { form->Grid->CancelGeneration = true; });
    // The refused close left this flag set, so it is cleared before the real start. The timer
    // above cannot fire until the event loop gets to run, which is during the generation.
    form->Grid->CancelGeneration = false;
    // True if a puzzle was finished before the cancel took effect. Both outcomes are allowed, and
    // the cancelled one must leave no game on the board.
    const bool accepted = form->Grid->GenerateRandomPuzzle(random);
    if (!accepted) {
        EXPECT_TRUE(form->Grid->LastGeneration.Cancelled);
        EXPECT_EQ(form->Board().Mode, gm_None);
    }
}
