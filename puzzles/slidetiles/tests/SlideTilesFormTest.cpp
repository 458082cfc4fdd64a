/*
 * Drives the real form with key taps and checks what it speaks, plays, shows and writes to its
 * files. Open starts the form, Tap sends a key, and Said hands over the texts spoken since it was
 * last asked, so a bare Said() discards what a later check should not see. Board positions are
 * written straight into form->Game where a shuffle would be unpredictable, and timers are fired by
 * hand where the moment matters. Expected texts are compared to the letter, spacing included.
 */
#include "SlideTilesForm.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormTest.h"
#include "RecordCases.h"

// Lets GoogleTest show a QString as readable text when a check fails. It is outside any namespace,
// like QString, so that argument-dependent lookup finds it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace slidetiles;

namespace {

// The greeting when there is no saved game; with one, the prompt would also offer R.
const QString kWelcome = "Welcome to Korvane 15 Puzzle. Hit N to start a new game. Hit Q to quit the program.";

class SlideTilesFormTest : public FormTest<TfrmMain> {
protected:
    SlideTilesFormTest() : FormTest(3) {}
    // The observer set by Answer captures this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override {
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    // The next dialog is answered by a key (press and release); its title is kept.
    void Answer(Qt::Key key) {
        ShellPresentation::SetDialogObserver([this, key](QWidget* d) {
            titles << d->windowTitle();
            // The key is sent from a zero timer, so it arrives once the dialog's event loop is
            // running rather than inside the observer. With the dialog as context, the timer is
            // dropped if the dialog is destroyed first.
            QTimer::singleShot(0, d, [d, key] {
                QTest::keyPress(d, key);
                QTest::keyRelease(d, key);
            });
        });
    }
    // A game one move from solved: the blank at the bottom right after 15 moved left.
    void AlmostSolved(int target, int moves) {
        // A real new game puts the form into gs_Playing before the board is replaced; its
        // announcements are then thrown away.
        Tap('N');
        Said();
        form->Game.SetSolvedBoard();
        form->Game.Cells[14] = 0;
        form->Game.Cells[15] = 15;
        // The cursor waits on the 15, so a single Enter solves the puzzle and adds one to moves.
        form->Game.CursorRow = 3;
        form->Game.CursorColumn = 3;
        form->Game.Target = target;
        form->Game.Moves = moves;
    }
    QStringList titles;
};

}  // namespace

TEST_F(SlideTilesFormTest, StartNewGameAndMoves) {
    Open();
    EXPECT_EQ(Said(), QStringList({kWelcome}));
    EXPECT_EQ(folder->read("slidetiles.opt").size(), 32u);
    Tap('N');
    const int target = form->Game.Target;
    EXPECT_GE(target, 75);
    // The last text is the tile under the cursor, which starts at the top left.
    EXPECT_EQ(Said(), QStringList({QStringLiteral("Your target for this game is %1 moves.").arg(target),
                                   "The tiles are shuffled.", QString::number(form->Game.Cell(0, 0))}));
    EXPECT_EQ(Played(), QStringList({"GameStart"}));
    EXPECT_EQ(form->lblTarget->text(), QStringLiteral("Target : %1").arg(target));
    EXPECT_EQ(form->TilePanel(0)->palette().color(QPalette::Window), QColor(Qt::blue));

    // With sound effects off the refusals are spoken.
    form->Options.soundEffects = 0;
    form->Game.SetSolvedBoard();  // 12 and 15 beside the blank, 7 far from it
    // Row 1, column 2 is index 6, which holds 7 on the solved board.
    form->Game.CursorRow = 1;
    form->Game.CursorColumn = 2;
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList({"The 7 is not next to the blank space."}));
    // X takes the cursor to the blank at the bottom right, which is why Right then meets the edge.
    Tap('X');
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList({"Blank.", "You cannot move the blank space!"}));
    Tap(VK_RIGHT);
    EXPECT_TRUE(Said().isEmpty());  // the edge says nothing with effects off
    // Shift with an arrow reads the neighbour and leaves the cursor in place; had Shift and Up
    // moved it to the 12, the plain Up below would say 8.
    Tap(VK_RIGHT, ssShift);
    Tap(VK_UP, ssShift);
    EXPECT_EQ(Said(), QStringList({"Right edge of board.", "The tile above is ", "12"}));
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList({"12"}));
    // Both refused moves left the count at 0.
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList({QStringLiteral("So far you  have 0moves towards a target of %1.").arg(target)}));
}

TEST_F(SlideTilesFormTest, TheAlarmOnceAndTheSolvedPuzzle) {
    Open();
    form->Options.soundEffects = 0;
    AlmostSolved(80, 79);
    // 11 down and up again, the 80th and 81st moves (the alarm once), then 15 solves.
    auto moveAt = [&](int row, int column) {
        form->Game.CursorRow = row;
        form->Game.CursorColumn = column;
        Tap(VK_RETURN);
    };
    // This is move 80, equal to the target, so nothing is said; only move 81 exceeds it.
    moveAt(2, 2);
    EXPECT_TRUE(Said().isEmpty());
    moveAt(3, 2);
    EXPECT_EQ(Said(), QStringList({"You have exceeded the target!"}));
    EXPECT_FALSE(form->tmrPuzzleSolved.enabled());
    // Move 82 is also over the target but stays silent, because the alarm has already been given
    // in this game.
    moveAt(3, 3);
    EXPECT_TRUE(Said().isEmpty());
    ASSERT_TRUE(form->tmrPuzzleSolved.enabled());
    // Fired by hand, so the test need not wait out the 300 ms interval.
    form->tmrPuzzleSolved.fire();
    EXPECT_EQ(Said(), QStringList({"You have solved the puzzle in 82 moves. Your target was 80 moves. You have scored "
                                   "975 points.",
                                   "Congratulations! You have beaten your previous highest score of 0",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(form->GameOptions.HighestScore, 975);
    // Offset 28 is HighestScore in the options record, so this shows the new best reached the file
    // without closing the form.
    EXPECT_EQ(RecordBuffer(folder->read("slidetiles.opt")).getInteger(28), 975);
    EXPECT_EQ(form->lblScore->text(), "Score : 975");

    // An equal score is not a new highest score.
    AlmostSolved(78, 80);
    // The solving move is counted before scoring: 80 becomes 81, and 78000 div 81 is 962, which
    // leaves the 975 standing.
    moveAt(3, 3);
    form->tmrPuzzleSolved.fire();
    EXPECT_EQ(Said().first(), "You have solved the puzzle in 81 moves. Your target was 78 moves. You have scored 962 points.");
    EXPECT_EQ(form->GameOptions.HighestScore, 975);
    AlmostSolved(79, 80);
    moveAt(3, 3);
    // A move before the timer undoes the solution: the game goes on.
    moveAt(3, 2);
    // The 15 has slid back to the right, so the timer's work must look at the board again instead
    // of relying on having been started.
    form->tmrPuzzleSolved.fire();
    EXPECT_EQ(form->Game.State, gs_Playing);
}

TEST_F(SlideTilesFormTest, HighestScoreTwoPressesAndTileColour) {
    Open();
    form->GameOptions.HighestScore = 1100;
    Said();
    Tap(VK_F7);
    // Any key between the two presses breaks the pair, so the second F7 reads the score again and
    // resets nothing.
    Tap('Z');
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({"Your highest score so far is 1100", "Hit F7 again to re-set your highest score.",
                                   "Your highest score so far is 1100", "Hit F7 again to re-set your highest score."}));
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({"Your highest score has been reset to zero."}));
    EXPECT_EQ(form->GameOptions.HighestScore, 0);
    // The first F10 only reports the current colour, black by default; the second changes it and
    // saves the choice at once.
    Tap(VK_F10);
    Tap(VK_F10);
    EXPECT_EQ(Said(), QStringList({"Tiles are black with white numbers.", "Tiles are white with black numbers."}));
    EXPECT_EQ(RecordBuffer(folder->read("slidetiles.opt")).getByte(24), 1);
    EXPECT_EQ(form->TilePanel(5)->palette().color(QPalette::Window), QColor(Qt::white));
    Tap(VK_F9);
    Tap(VK_F9, ssShift);
    EXPECT_EQ(Said(), QStringList({"Music is off.", "Sound effects are on."}));
    // With Ctrl held a key speaks its help instead of acting: no end question appears here, and F7
    // below does not read the score.
    Tap('E', ssCtrl);
    EXPECT_EQ(Said(), QStringList({"Hit the Ee key to end the current game prematurely."}));
    Tap(VK_F7, ssCtrl);
    EXPECT_EQ(Said(), QStringList({"Hit F 7 to hear your highest score to date. Hit F 7 again to reset the highest "
                                   "scopre to zero."}));
}

// S in the moment between the solving move and its announcement saves the
// solved board; resumed, the puzzle is scored as it would have been.
TEST_F(SlideTilesFormTest, APuzzleSavedAsItWasSolvedIsScoredWhenResumed) {
    Open();
    form->Options.soundEffects = 0;
    AlmostSolved(80, 79);
    Tap(VK_RETURN);
    ASSERT_TRUE(form->tmrPuzzleSolved.enabled());
    // The timer has not fired yet, so the state is still gs_Playing and the solved board can be
    // saved.
    Tap('S');
    EXPECT_EQ(form->Game.State, gs_None);
    Said();
    Tap('R');
    EXPECT_EQ(Said().last(), "Your game has been re-zoomed. Get ready to play.");
    // Resuming has to notice a board that is already solved and start the timer again; no further
    // move would do it.
    ASSERT_TRUE(form->tmrPuzzleSolved.enabled());
    form->tmrPuzzleSolved.fire();
    EXPECT_EQ(Said().first(), "You have solved the puzzle in 80 moves. Your target was 80 moves. You have scored "
                              "1000 points.");
    EXPECT_EQ(form->GameOptions.HighestScore, 1000);
    EXPECT_EQ(form->Game.State, gs_None);
}

TEST_F(SlideTilesFormTest, SaveResumeOnceAndTheQuestions) {
    Open();
    Tap('S');
    EXPECT_EQ(Said().last(), "You can only save a game, when a game is in progress.");
    Tap('N');
    // A copy taken before saving, to compare with the board that comes back.
    const TGame game = form->Game;
    Tap(VK_F6, ssShift);
    EXPECT_EQ(Said().last(), "This is Korvane 15 puzzle, version 1.0a");
    Tap('S');
    EXPECT_EQ(Said(), QStringList({"Your game has been saved, and the current game has been closed. Hit N to start a "
                                   "new game. Hit R to re-zoom your saved game. Hit Q to quit the program."}));
    EXPECT_EQ(folder->read("slidetiles.gam").size(), 88u);
    EXPECT_EQ(form->Game.State, gs_None);
    EXPECT_EQ(form->lblTarget->text(), "Target : 0");
    Tap('R');
    EXPECT_EQ(form->Game.Cells, game.Cells);
    EXPECT_EQ(Said().last(), "Your game has been re-zoomed. Get ready to play.");
    // Resuming uses up the saved game, so the same position cannot be resumed twice.
    EXPECT_TRUE(folder->read("slidetiles.gam").empty());

    // A second save over an existing file asks; N keeps the game and the file,
    // and the answering key does not start a new game afterwards.
    Tap('S');
    // The first S finds no file and saves without asking. The new game then leaves that file in
    // place, so the next S has something to overwrite.
    Tap('N');
    Said();
    Answer(Qt::Key_N);
    Tap('S');
    EXPECT_EQ(titles, QStringList({"Save a game"}));
    EXPECT_EQ(Said().last(), "You have been returned to the game you were playing.");
    EXPECT_EQ(form->Game.State, gs_Playing);
    // Y replaces the older save and closes the game; the R that follows resumes it and empties the
    // file again.
    Answer(Qt::Key_Y);
    Tap('S');
    EXPECT_EQ(form->Game.State, gs_None);
    Tap('R');
    EXPECT_EQ(form->Game.State, gs_Playing);

    // E and closing the window during a game ask in the end-game form; G returns.
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&closed] { closed = true; });
    Answer(Qt::Key_G);
    Tap('E');
    EXPECT_EQ(Said().last(), "You have been returned to the game.");
    Answer(Qt::Key_G);
    // Alt+F4 goes through the same question as E, and answering G must also stop the window from
    // closing.
    Tap(VK_F4, ssAlt);
    EXPECT_EQ(titles.last(), "End a game prematurely");
    EXPECT_EQ(Said().last(), "You have been returned to the game.");
    EXPECT_FALSE(closed);
    Answer(Qt::Key_Y);
    Tap('E');
    // The prompt leaves out R, because the last resume used up the saved game.
    EXPECT_EQ(Said().last(), "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(form->Game.State, gs_None);
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"There is no game to re-zoom.", "Hit N to start a new game. Hit Q to quit the program."}));
    // With no game in progress Q closes the window without a question.
    Tap('Q');
    EXPECT_TRUE(closed);
    EXPECT_EQ(Said().last(), "Thank you for playing Korvane 15 Puzzle.");
}

TEST_F(SlideTilesFormTest, ADamagedSavedGameStays) {
    Open();
    Tap('N');
    Tap('S');
    auto bytes = folder->read("slidetiles.gam");
    // Byte 4 starts the first cell, just after the state and its padding, so TGame::read meets a
    // value outside 0..15 and rejects the record.
    bytes[4] = 16;  // no such tile
    EXPECT_TRUE(folder->write("slidetiles.gam", bytes));
    Said();
    Tap('R');
    // R is still offered because the rejected file is kept, unlike after a successful resume.
    EXPECT_EQ(Said(), QStringList({"Game cannot be re-zoomed.",
                                   "Hit R to resume your saved game. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(folder->read("slidetiles.gam").size(), 88u);
    EXPECT_EQ(form->Game.State, gs_None);
}

TEST_F(SlideTilesFormTest, TheNewAndResumedGameReportsAreHeardToTheirEnd) {
    Open();
    Recorder(*form).setUtteranceMs(20);  // each text takes time, so a cut-off shows
    Tap('N');
    EXPECT_FALSE(Recorder(*form).cutOff().contains("The tiles are shuffled."));
    Tap(VK_RIGHT);
    Tap(VK_RETURN);
    // The shuffle decides whether Enter could move this tile, so the expected tile and move count
    // are taken from the form.
    const QString tile = form->Game.CursorTile() == 0 ? QStringLiteral("Blank.") : QString::number(form->Game.CursorTile());
    const int moves = form->Game.Moves, target = form->Game.Target;
    Tap('S');
    // Waiting 40 ms, twice the length of one utterance, gives the save message time to finish
    // before the resume begins.
    RunEventLoop(40);
    Said();
    Tap('R');
    const QString soFar = QStringLiteral("So far you  have %1moves towards a target of %2.").arg(moves).arg(target);
    EXPECT_EQ(Recorder(*form).texts(),
              QStringList({QStringLiteral("Your target for this game is %1 moves.").arg(target), soFar, tile,
                           "Your game has been re-zoomed. Get ready to play."}));
    EXPECT_FALSE(Recorder(*form).cutOff().contains(soFar));
    EXPECT_FALSE(Recorder(*form).cutOff().contains(tile));
}

TEST_F(SlideTilesFormTest, NPressedBeforeOrDuringTheWelcomeStartsAGameAfterIt) {
    // The start timer runs for 200 ms and the welcome then lasts 200 ms more, so 20 falls before
    // the welcome and 300 in the middle of it.
    for (int at : {20, 300}) {
        SCOPED_TRACE(at);
        form = std::make_unique<TfrmMain>();
        Recorder(*form).setUtteranceMs(200);
        // The key is scheduled before Start so that the early press can arrive while the start
        // timer is still running.
        QTimer::singleShot(at, form.get(), [this] { PostKey(*form, 'N'); });
        form->Start(true);
        RunEventLoop(1500);
        EXPECT_EQ(form->Game.State, gs_Playing);
        EXPECT_EQ(Said(), QStringList({kWelcome, QStringLiteral("Your target for this game is %1 moves.").arg(form->Game.Target),
                                       "The tiles are shuffled.", QString::number(form->Game.Cell(0, 0))}));
        // The welcome was heard whole when the key came before it.
        if (at < 200) EXPECT_FALSE(Recorder(*form).cutOff().contains(kWelcome));
        // Without this the next pass would build its form while the old one still existed, since
        // make_unique runs before the assignment frees it.
        form.reset();
    }
}

TEST_F(SlideTilesFormTest, ADamagedOptionsFileGivesTheDefaultsWrittenBack) {
    Open();
    const auto defaults = folder->read("slidetiles.opt");
    for (const auto& bytes : DamagedCopies(defaults)) {
        EXPECT_TRUE(folder->write("slidetiles.opt", bytes));
        // The old form must go before Open, so that a new one reads the damaged file.
        form.reset();
        Open();
        EXPECT_EQ(Said(), QStringList({kWelcome}));
        EXPECT_EQ(folder->read("slidetiles.opt"), defaults);
        EXPECT_EQ(form->size(), QSize(632, 446));
        // A single F7 reads the score without resetting it, so the 0 comes from the defaults.
        Tap(VK_F7);
        EXPECT_EQ(Said(), QStringList({"Your highest score so far is 0", "Hit F7 again to re-set your highest score."}));
    }
}
