/*
 * Checks the board the player works on (entries, pencil marks, deletion, undo, hints, readouts,
 * mouse) and the records for saved games and options. Most board tests start from Playing, which
 * sets up one known puzzle with its solution, then move the cursor with At and compare the spoken
 * text and the cells. Cells are addressed by row and column through the cursor but by index in the
 * grids, index = row * 9 + column. The record tests write a good record and then damage single
 * fields, each of which must make reading fail.
 */
#include "RecordFile.h"
#include "SudokuBoard.h"
#include "SudokuFiles.h"
#include "SudokuGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "Counts.h"
#include "RecordCases.h"

using namespace ninegrid;

namespace {

const char* const Puzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char* const Solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A board playing the puzzle, its solution known.
SudokuBoard Playing(const char* line = Puzzle) {
    // The givens are copied into InProgress before play mode is set. Solution is the same for
    // whatever line is passed, so a line has to be a part of Solved.
    SudokuBoard b;
    EXPECT_TRUE(ParsePuzzleLine(line, b.Original));
    EXPECT_TRUE(ParsePuzzleLine(Solved, b.Solution));
    b.InProgress = b.Original;
    b.Difficulty = 1;
    b.SetCurrentGridMode(gm_InProgress);
    return b;
}

void At(SudokuBoard& b, int row, int col) {
    b.CurrentRow = row;
    b.CurrentCol = col;
}

}  // namespace

TEST(SudokuBoard, PencilMarksToggleAndAnEntryClearsThePeersMarksOnly) {
    SudokuBoard b = Playing();
    // Row 0, column 2 is cell 2, a blank whose solution is 4.
    At(b, 0, 2);
    EXPECT_EQ(b.EnterDigit(5, true).text, "Pencil 5 inserted.");
    EXPECT_EQ(b.InProgress[2].Mode, cm_Pencil);
    EXPECT_EQ(b.InProgress[2].Value(), "5");
    EXPECT_EQ(b.EnterDigit(5, true).text, "Pencil 5 deleted.");
    EXPECT_EQ(b.InProgress[2].Value(), "");
    // Deleting the last mark leaves an open cell with an empty value, not a blank in the mode it
    // had before.
    EXPECT_EQ(b.InProgress[2].Mode, cm_Pencil);

    // Marks 4 in the same row, column and box, and one elsewhere.
    for (auto [r, c] : {std::pair{0, 3}, {3, 2}, {1, 1}, {4, 4}}) {
        At(b, r, c);
        b.EnterDigit(4, true);
    }
    At(b, 0, 2);
    b.EnterDigit(4, true);
    // The cell holds a pencil 4 of its own at this point; the entry replaces it.
    const EntryResult r = b.EnterDigit(4, false);
    EXPECT_EQ(r.text, "Fixed 4 inserted.");
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(b.InProgress[2].Mode, cm_PenInProgress);
    EXPECT_EQ(b.InProgress[2].Value(), "4");
    EXPECT_EQ(b.InProgress[3].Value(), "");
    EXPECT_EQ(b.InProgress[29].Value(), "");
    EXPECT_EQ(b.InProgress[10].Value(), "");
    EXPECT_EQ(b.InProgress[40].Value(), "4");
    EXPECT_EQ(b.EnterDigit(7, false).text, "This cell already contains a fixed number.");
    EXPECT_EQ(b.EnterDigit(7, true).text, "This cell already contains a fixed number.");
    // The last refused try was a pencil 7, yet the number and the pen are still those of the
    // accepted entry.
    EXPECT_EQ(b.CurrentNumber, "4");
    EXPECT_EQ(b.Pen, pm_Big);
}

TEST(SudokuBoard, DeleteIsReadBackAndGivensAreKept) {
    SudokuBoard b = Playing();
    At(b, 0, 0);
    EXPECT_EQ(b.DeleteCell(), "You cannot delete an original fixed value.");
    // A refused deletion leaves nothing to undo.
    EXPECT_TRUE(b.UndoList.empty());
    At(b, 0, 2);
    b.EnterDigit(4, false);
    EXPECT_EQ(b.DeleteCell(), "Fixed 4 deleted.");
    // The record follows at once: F4 and the hint see the deletion.
    EXPECT_EQ(b.InProgress[2].Value(), "");
    // The puzzle has 30 givens, so the count is back where it began.
    EXPECT_EQ(b.FixedCellCount(), 30);
    // The entry and its deletion are recorded separately.
    EXPECT_EQ(b.UndoList.size(), 2u);

    // In gm_Original the same calls edit the puzzle itself, and a digit entered there can be
    // deleted again.
    SudokuBoard e;
    e.SetCurrentGridMode(gm_Original);
    At(e, 4, 4);
    EXPECT_EQ(e.EnterDigit(6, false).text, "Fixed 6 inserted.");
    EXPECT_EQ(e.InProgress[40].Value(), "6");  // editing is mirrored into play
    EXPECT_EQ(e.DeleteCell(), "Fixed 6 deleted.");
    EXPECT_TRUE(IsGridEmpty(e.Original));
    EXPECT_TRUE(IsGridEmpty(e.InProgress));
}

TEST(SudokuBoard, UndoAndBackstep) {
    SudokuBoard b = Playing();
    EXPECT_EQ(b.Undo(), UndoResult::Empty);
    EXPECT_EQ(b.BackstepOverErrors(), BackstepResult::NoErrors);
    At(b, 0, 2);
    b.EnterDigit(4, false);  // right
    At(b, 0, 3);
    b.EnterDigit(2, false);  // wrong (6)
    At(b, 0, 5);
    b.EnterDigit(8, false);  // right
    EXPECT_TRUE(b.HasErrors());
    // Going back removes the right 8 along with the wrong 2, because the 8 came later; the 4,
    // entered before the error, stays.
    EXPECT_EQ(b.BackstepOverErrors(), BackstepResult::Backstepped);
    EXPECT_EQ(b.InProgress[2].Value(), "4");
    EXPECT_EQ(b.InProgress[3].Value(), "");
    // One entry is left to undo after the backstep, the 4.
    EXPECT_EQ(b.Undo(), UndoResult::Undone);
    EXPECT_EQ(b.InProgress[2].Value(), "");

    SudokuBoard c = Playing();
    c.UndoList.clear();
    // The wrong 9 (the solution has 4) is written straight into the grid, so the undo list holds
    // no step that could take it back.
    c.InProgress[2].Mode = cm_PenInProgress;
    c.InProgress[2].SetValue("9");
    EXPECT_EQ(c.BackstepOverErrors(), BackstepResult::NotEnough);
}

TEST(SudokuBoard, CompletionIsValidByTheRulesNotByTheStoredSolution) {
    SudokuBoard b = Playing();
    // A grid of every rule kept, differing from the stored solution by two
    // swapped digits of a rectangle is not one; take a relabelled solution.
    std::string other = Solved;
    // Exchanging 1 and 2 everywhere keeps each row, column and box complete while the grid differs
    // from Solution. Both cases are decided in one expression, so a 1 turned into 2 is not turned
    // back.
    for (char& ch : other) ch = ch == '1' ? '2' : ch == '2' ? '1' : ch;
    ParsePuzzleLine(other, b.InProgress);
    EXPECT_TRUE(b.CheckCompletedGrid());
    // Cell 1 already holds 3, so row 0 now has it twice.
    b.InProgress[0].SetValue("3");
    EXPECT_FALSE(b.CheckCompletedGrid());
    // An open cell makes the grid incomplete, whatever the other 80 hold.
    b.InProgress[0].Clear(cm_Pencil);
    EXPECT_FALSE(b.CheckCompletedGrid());

    SudokuBoard unsolved = Playing();
    // Without a stored solution only the rules can decide.
    ClearGridData(unsolved.Solution);
    ParsePuzzleLine(Solved, unsolved.InProgress);
    EXPECT_TRUE(unsolved.CheckCompletedGrid());
    EXPECT_EQ(PuzzleLine(unsolved.Solution), Solved);  // an empty solution takes the grid
}

TEST(SudokuBoard, LastEntryCompletesTheGame) {
    std::string almost = Solved;
    // The other 80 digits become givens; cell 80, row 8 and column 8, needs the 9.
    almost[80] = '.';
    SudokuBoard b = Playing(almost.c_str());
    At(b, 8, 8);
    EXPECT_TRUE(b.EnterDigit(9, false).complete);
}

TEST(SudokuBoard, HintMovesTheCursorAndLeavesTheGridAsItWas) {
    SudokuBoard b = Playing();
    // The marks go in before the grid and the undo length are noted, so the comparison covers the
    // hint alone.
    b.InsertAllPencilMarks();
    const TGridData before = b.InProgress;
    const std::size_t undo = b.UndoList.size();
    TSudokuSolver solver;
    const HintResult r = b.Hint(solver);
    EXPECT_TRUE(r.found);
    EXPECT_FALSE(r.text.empty());
    EXPECT_EQ(b.InProgress, before);
    EXPECT_EQ(b.UndoList.size(), undo);
    // The board's cursor follows the position of the solver's step.
    EXPECT_EQ(b.CurrentRow, solver.StepRow);

    // Marks that contradict the givens: not solvable, nothing changed.
    SudokuBoard bad = Playing();
    // Every blank gets 5 as its only mark, although row 0 already has a given 5.
    for (auto& c : bad.InProgress)
        if (!c.IsFixed()) {
            c.Clear(cm_Pencil);
            c.SetValue("5");
        }
    const TGridData kept = bad.InProgress;
    const HintResult none = bad.Hint(solver);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.text, "From this position, the puzzle is not solvable.");
    EXPECT_EQ(bad.InProgress, kept);
    EXPECT_TRUE(bad.UndoList.empty());
}

TEST(SudokuBoard, HintTriesEveryTechniqueWhenTheLevelFindsNothing) {
    // A five-star puzzle graded from its start; at 1 star with all
    // candidates in place a single may still apply, so take a grid where
    // only the stronger techniques are left: a solved board's position
    // after the singles is found by solving with the 1-star mask.
    SudokuBoard b;
    ParsePuzzleLine("1....9.......4.9...8.3.5.7..52....41..86.43..46....85..3.4.6.9...4.3.......1....4", b.Original);
    b.InProgress = b.Original;
    b.SetCurrentGridMode(gm_InProgress);
    TSudokuSolver solver;
    // The full solve also leaves candidates in the cells it could not fill, which the single steps
    // below read.
    solver.SolvePuzzle(b.InProgress, TechniqueMaskForDifficulty(1), false);
    ASSERT_FALSE(IsGridSolved(b.InProgress));
    b.Difficulty = 1;
    // A step writes into its grid, so the check runs on a copy.
    TGridData probe = b.InProgress;
    ASSERT_FALSE(solver.SolvePuzzle(probe, TechniqueMaskForDifficulty(1), true));
    EXPECT_TRUE(b.Hint(solver).found);
}

TEST(SudokuBoard, Readouts) {
    SudokuBoard b = Playing();
    At(b, 0, 0);
    EXPECT_EQ(b.CellWithPositionText(), "5. Row 1, column 1, box 1.");
    At(b, 8, 6);
    // Row 8, column 6 is box 3 * 2 + 2 = 8, spoken as 9 because spoken numbers start at 1.
    EXPECT_EQ(b.CellWithPositionText(), "Blank. Row 9, column 7, box 9.");
    EXPECT_EQ(b.PencilMarksText(), "No pencil marks.");
    // The marks are entered out of order on purpose; they are read back ascending.
    for (int d : {7, 1, 3}) b.EnterDigit(d, true);
    EXPECT_EQ(b.PencilMarksText(), "Pencil 1, 3, 7.");
    // Pencil marks do not change the readout of the cell, which is still blank.
    EXPECT_EQ(b.CellWithPositionText(), "Blank. Row 9, column 7, box 9.");
    At(b, 0, 0);
    EXPECT_EQ(b.PencilMarksText(), "Fixed 5");
    EXPECT_EQ(b.ValidNumbersText(), "");
    At(b, 0, 2);
    // The row has 3, 5 and 7, the column 8, the box 3, 5, 6, 8 and 9, which leaves 1, 2 and 4.
    EXPECT_EQ(b.ValidNumbersText(), "Valid, 1. 2. 4. ");

    At(b, 0, 0);
    // With false the digits are sorted and the blanks counted; with true the cells are read in
    // order, each blank by name.
    EXPECT_EQ(b.UnitText(Unit::Box, false), "4 blanks. In box, 3. 5. 6. 8. 9. ");
    EXPECT_EQ(b.UnitText(Unit::Box, true), "In box, 5. 3. Blank. 6. Blank. Blank. Blank. 9. 8. ");
    EXPECT_EQ(b.UnitText(Unit::Row, false), "6 blanks. In row, 3. 5. 7. ");
    EXPECT_EQ(b.UnitText(Unit::Column, false), "4 blanks. In column, 4. 5. 6. 7. 8. ");

    SudokuBoard empty;
    empty.SetCurrentGridMode(gm_Original);
    EXPECT_EQ(empty.UnitText(Unit::Column, false), "The column is empty.");
    SudokuBoard full = Playing(Solved);
    EXPECT_EQ(full.UnitText(Unit::Row, false), "Row is complete.");
    // With no blank left there is no cell to report.
    EXPECT_EQ(full.FirstNakedSingle(), -1);

    std::string one = Solved;
    // Cell 40 is the only blank, and it is found without any pencil marks having been entered.
    one[40] = '.';
    SudokuBoard single = Playing(one.c_str());
    EXPECT_EQ(single.FirstNakedSingle(), 40);
}

TEST(SudokuBoard, MouseEntersThePenAndPicksUpDigits) {
    SudokuBoard b = Playing();
    // The flags after the cell are left button, Shift and Ctrl.
    b.MouseRelease(0, true, false, false);  // a given: its digit is picked up
    EXPECT_EQ(b.CurrentNumber, "5");
    EXPECT_FALSE(b.MouseRelease(2, true, false, false));
    EXPECT_EQ(b.InProgress[2].Value(), "5");  // entered as clicked; the rules are checked at the end
    b.MouseRelease(2, false, false, false);   // right button: pencil
    EXPECT_EQ(b.Pen, pm_Small);
    b.CurrentNumber = "4";
    // The right click has left the small pen active, so this left click writes a mark.
    b.MouseRelease(3, true, false, false);
    EXPECT_EQ(b.InProgress[3].Mode, cm_Pencil);
    EXPECT_EQ(b.InProgress[3].Value(), "4");
    b.MouseRelease(3, true, false, true);  // Ctrl: the one mark becomes the entry
    EXPECT_EQ(b.InProgress[3].Value(), "4");
    EXPECT_EQ(b.InProgress[3].Mode, cm_PenInProgress);
    // DeleteCell refuses a given, but a Shift click removes it.
    b.MouseRelease(0, true, true, false);  // Shift clears, givens included
    EXPECT_EQ(b.InProgress[0].Value(), "");
}

TEST(SudokuFiles, SavedGameRoundTripAndChecks) {
    TSavedSudoku s;
    s.Difficulty = 3;
    ParsePuzzleLine(Puzzle, s.Original);
    s.InProgress = s.Original;
    // Clear sets the mode and empties the cell, so it comes before the value.
    s.InProgress[2].Clear(cm_Pencil);
    s.InProgress[2].SetValue("124");
    ParsePuzzleLine(Solved, s.Solution);
    s.AllPencilMarks = true;
    s.ElapsedSeconds = 3725;
    const korvane::RecordBuffer rec = s.write();
    // 4 bytes of stars, three grids of 972 and 8 bytes for the flag and the seconds make 2928.
    ASSERT_EQ(rec.size(), 2928u);
    EXPECT_EQ(rec.getInteger(0), 3);
    EXPECT_EQ(rec.getByte(2920), 1);
    EXPECT_EQ(rec.getInteger(2924), 3725);
    const auto back = TSavedSudoku::read(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->InProgress, s.InProgress);
    EXPECT_EQ(back->Solution, s.Solution);

    // Original starts at 4 and InProgress at 976; cell 2 lies 24 bytes in, with its characters
    // from byte 1. There "124" turns into "424" and "1x4". Mode 4 is one past cm_Pencil, and 0x80
    // in the last byte of the seconds sets the sign bit.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{0, 6, true, "stars 6"},
         {4 + 11, 4, true, "cell mode 4"},
         {4 + 1, '0', true, "given 0"},
         {976, 11, true, "length above ten"},
         {976 + 24 + 1, '4', true, "pencil marks not ascending"},
         {976 + 24 + 2, 'x', true, "pencil mark letter"},
         {2920, 2, true, "flag 2"},
         {2927, 0x80, true, "seconds negative"},
         {2924, korvane::kMostCount + 1, false, "seconds past where the clock stops"}},
        [](const korvane::RecordBuffer& r) { return TSavedSudoku::read(r).has_value(); });
    korvane::testing::ExpectExtremesRejected(rec, 0, {{0, "stars"}, {2924, "seconds"}},
                                             [](const korvane::RecordBuffer& r) { return TSavedSudoku::read(r).has_value(); });
    // The clock's last second still reads back.
    s.ElapsedSeconds = korvane::kMostCount;
    EXPECT_TRUE(TSavedSudoku::read(s.write()));
}

TEST(SudokuFiles, OptionsLayoutAndDamagedRecords) {
    TOptions o;
    o.Difficulty = 4;
    o.Music = 1;
    o.SoundEffects = 0;
    o.Verbose = 0;
    // Numbers that differ from each other show up fields written in each other's place; the
    // negative rate checks that the sign is kept.
    o.VoiceRate = -3;
    o.NormalWidth = 525;
    o.NormalHeight = 627;
    o.ActualWidth = 1000;
    o.ActualHeight = 900;
    korvane::RecordBuffer rec = o.write();
    ASSERT_EQ(rec.size(), 88u);
    EXPECT_EQ(rec.getByte(0), 0);
    EXPECT_EQ(rec.getByte(1), 1);
    EXPECT_EQ(rec.getInteger(4), -3);
    EXPECT_EQ(rec.getInteger(8), 4);
    EXPECT_EQ(rec.getInteger(12), 525);
    EXPECT_EQ(rec.getInteger(20), 1000);
    EXPECT_EQ(rec.getByte(84), 0);
    EXPECT_EQ(TOptions::read(rec)->Difficulty, 4);

    // The name gives the last two rows something to damage: a length of 5 leaves "White", and 28
    // is one more than the 27 characters the field holds.
    rec.setShortString(TOptions::kSchemeAt, 27, "WhiteOnBlack");
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        rec, {{8, 0, false, "difficulty 0"},
              {8, 6, false, "difficulty 6"},
              {8, -1, false, "difficulty -1"},
              {0, 2, true, "sound effects 2"},
              {1, 0x26, true, "music 0x26"},
              {84, 2, true, "verbose 2"},
              {4, 11, false, "voice rate 11"},
              {12, 100000, false, "a normal width wider than the screen"},
              {20, 100000, false, "current width far beyond the screen"},
              {24, 0, false, "current height 0"},
              {28, 5, true, "scheme name cut short"},
              {28, 28, true, "scheme name longer than its field"}});
    korvane::testing::ExpectExtremesRejected(rec, 0, {{8, "difficulty"}},
                                             korvane::testing::ReadableOptions<TOptions>);
}
