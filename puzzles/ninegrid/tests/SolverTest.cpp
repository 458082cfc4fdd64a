/*
 * Checks the solver with full solves of whole puzzles and with single steps on hand-made pencil
 * marks. Grids come from Parse, or from WithMarks, which opens a few cells of the solved grid.
 * SolvePuzzle changes the grid it is given, and the tests then read back cell values and modes,
 * the step text and the technique counters. Its last argument selects a full solve (false) or one
 * step (true). A full solve works out candidates itself, while a step takes the pencil marks as
 * they stand, so one grid can give different results in the two.
 */
#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ninegrid;

namespace {

const char* const Puzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char* const Solution = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Needs a naked pair (besides naked and hidden singles).
const char* const PairPuzzle = ".49...2......4..3..2.5.3.1.19.......8..654..9.......42.8.3.2.6..7..1......3...52.";

TGridData Parse(const char* line) {
    TGridData g;
    // EXPECT_TRUE and not ASSERT_TRUE, which does not compile in a function that returns a value.
    // After a failed parse the test is marked as failed but runs on with whatever g holds.
    EXPECT_TRUE(ParsePuzzleLine(line, g));
    return g;
}

std::string Values(const TGridData& g) {
    std::string s;
    // Looks at the number of digits, not at the mode: a pencil cell with the single mark 4 also
    // shows as 4, while an empty cell or one with marks 12 shows as a dot. Modes need checks of
    // their own.
    for (const auto& c : g) s += c.Value().size() == 1 ? c.Value()[0] : '.';
    return s;
}

// Rows and columns count from 0 here but from 1 in the step texts: {1, 6, "4"} is reported as row
// 2, column 7.
struct Open {
    int row, col;
    const char* marks;
};

// The solved grid with a few open cells holding the given pencil marks:
// every technique sees only those cells.
TGridData WithMarks(const std::vector<Open>& open) {
    TGridData g = Parse(Solution);
    for (const auto& o : open) {
        // Clear has to come first: it leaves the cell blank in the new mode, so after SetValue it
        // would wipe the marks.
        g[o.row * 9 + o.col].Clear(cm_Pencil);
        g[o.row * 9 + o.col].SetValue(o.marks);
    }
    return g;
}

}  // namespace

TEST(SudokuSolver, FullSolveWithNakedSinglesOnly) {
    TSudokuSolver solver;
    int passes = 0;
    solver.OnPass = [&] { ++passes; };
    TGridData g = Parse(Puzzle);
    ASSERT_TRUE(solver.SolvePuzzle(g, AllTechniques, false));
    EXPECT_EQ(Values(g), Solution);
    EXPECT_TRUE(IsGridSolved(g));
    EXPECT_EQ(g[0].Mode, cm_PenOriginal);
    EXPECT_EQ(g[2].Mode, cm_PenInProgress);
    const auto& counters = solver.TechniqueCounters();
    // The puzzle has 30 givens, which leaves 81 - 30 = 51 digits to place.
    EXPECT_EQ(counters[st_NakedSingle], 51);
    for (int t = 1; t < TechniqueCount; ++t) EXPECT_EQ(counters[t], 0) << t;
    EXPECT_EQ(solver.CountTechniquesUsed(), 1);
    EXPECT_EQ(solver.StepText(), "The puzzle has been solved!");
    EXPECT_EQ(passes, 52);  // one per placed digit and the last, finding nothing
}

TEST(SudokuSolver, EmptyGridIsNotSolved) {
    TSudokuSolver solver;
    TGridData g;
    ClearGridData(g);
    EXPECT_FALSE(solver.SolvePuzzle(g, AllTechniques, false));
    EXPECT_EQ(solver.CountTechniquesUsed(), 0);
    for (auto c : solver.TechniqueCounters()) EXPECT_EQ(c, 0);
    EXPECT_EQ(solver.StepText(), "");
    // A full solve that fails still leaves its candidates in the grid: without givens the centre
    // cell keeps all nine digits.
    EXPECT_EQ(g[40].Mode, cm_Pencil);
    EXPECT_EQ(g[40].Value(), "123456789");
}

TEST(SudokuSolver, MaskLimitsTheTechniques) {
    TSudokuSolver solver;
    TGridData g = Parse(PairPuzzle);
    // 3 sets bits 0 and 1, the naked and hidden singles.
    EXPECT_FALSE(solver.SolvePuzzle(g, 3, false));
    EXPECT_EQ(solver.TechniqueCounters()[st_NakedPairs], 0);
    EXPECT_FALSE(IsGridSolved(g));

    // The failed solve has written to g, so the next one needs a freshly parsed grid.
    g = Parse(PairPuzzle);
    EXPECT_TRUE(solver.SolvePuzzle(g, AllTechniques, false));
    EXPECT_GT(solver.TechniqueCounters()[st_NakedPairs], 0);
    EXPECT_EQ(solver.CountTechniquesUsed(), 3);

    // a second solve starts from cleared counters
    g = Parse(Puzzle);
    EXPECT_TRUE(solver.SolvePuzzle(g, AllTechniques, false));
    EXPECT_EQ(solver.CountTechniquesUsed(), 1);
    solver.ClearTechniqueCounters();
    EXPECT_EQ(solver.CountTechniquesUsed(), 0);
}

TEST(SudokuSolver, NakedSingleThatEmptiesAPeerFails) {
    // Row 1 holds 1..7; 9 is given in columns 8 and 9 further down, so both
    // open cells of row 1 can only take 8.
    std::string line(81, '.');
    for (int i = 0; i < 7; ++i) line[i] = static_cast<char>('1' + i);
    // Index 43 is row 5, column 8, and index 71 below is row 8, column 9. The two 9s share no row,
    // column or box, so the givens themselves do not conflict.
    line[4 * 9 + 7] = '9';
    line[7 * 9 + 8] = '9';
    TGridData g = Parse(line.c_str());
    TSudokuSolver solver;
    EXPECT_FALSE(solver.SolvePuzzle(g, AllTechniques, false));
    // The text of the last placement outlives the failure: 8 goes into column 8, which takes the
    // only candidate of column 9 and leaves that cell empty.
    EXPECT_EQ(solver.StepText(), "Naked single in row 1, column 8.");
    EXPECT_EQ(g[7].Value(), "8");
    EXPECT_EQ(g[8].Value(), "");

    // the same on pencil marks, one step
    TGridData marks = WithMarks({{0, 0, "5"}, {0, 5, "5"}});
    EXPECT_FALSE(solver.SolvePuzzle(marks, AllTechniques, true));
}

TEST(SudokuSolver, BlankEntryCellIsFilledByAFullSolveButIgnoredByAStep) {
    TSudokuSolver solver;
    TGridData g = Parse(Solution);
    g[40].Clear(cm_PenInProgress);
    // Copied before the full solve, which fills cell 40 of g.
    TGridData step = g;
    EXPECT_TRUE(solver.SolvePuzzle(g, AllTechniques, false));
    EXPECT_EQ(g[40].Value(), "5");
    EXPECT_EQ(g[40].Mode, cm_PenInProgress);

    // The blank cell is in pen mode and has no marks, and a step does not work out candidates for
    // it, so there is nothing to find.
    EXPECT_FALSE(solver.SolvePuzzle(step, AllTechniques, true));
    EXPECT_EQ(step[40].Value(), "");
}

TEST(SudokuSolver, StepOnACompleteGridChangesNothing) {
    TSudokuSolver solver;
    TGridData g = WithMarks({{1, 6, "3"}});
    ASSERT_TRUE(solver.SolvePuzzle(g, AllTechniques, true));
    const std::string before = solver.StepText();
    // Differs from the position of the first step (1, 6), so a step that finds nothing but still
    // writes a position would show.
    solver.StepRow = 4;
    solver.StepCol = 5;
    EXPECT_FALSE(solver.SolvePuzzle(g, AllTechniques, true));
    EXPECT_EQ(solver.StepText(), before);
    EXPECT_EQ(solver.StepRow, 4);
    EXPECT_EQ(solver.StepCol, 5);
}

// One step of one technique on a fixture of pencil marks: the text, the
// position, the cells it changed and its counter.
TEST(SudokuSolver, SingleStepsOfEveryTechnique) {
    struct Change {
        int row, col;
        const char* value;
    };
    struct Case {
        const char* name;
        // Beyond the singles, each case allows just its own technique, because its marks may fit
        // another one too: in the naked pairs case 3 occurs only once in row 5, which is also a
        // hidden single.
        TTechniqueMask mask;
        std::vector<Open> open;
        const char* text;
        // For a hidden single in a row this is the start of the row, not the filled cell: in row 3
        // the digit goes to (2, 1) but the position is (2, 0).
        int row, col;  // expected step position (-1: left as it was)
        std::vector<Change> changes;
        TSolvingTechnique counter;
        // Naked sets, locked candidates and X-wings count the cells they changed, so the naked
        // pairs case expects 2. Hidden sets count once per set: the hidden pair trims two cells
        // for 1, the two quads trim eight for 2.
        int count;
    };
    // Example, X-wing in rows: rows 1 and 3 hold 5 only in columns 1 and 5, so 5 must take one of
    // those columns in each row, and the "15" in row 7, column 1 drops to "1".
    const std::vector<Case> cases = {
        {"naked single", AllTechniques, {{0, 0, "12"}, {1, 0, "45"}, {1, 6, "4"}},
         "Naked single in row 2, column 7.", 1, 6, {{1, 6, "4"}, {1, 0, "5"}}, st_NakedSingle, 1},
        {"hidden single in a row", AllTechniques, {{2, 0, "12"}, {2, 1, "123"}, {2, 2, "12"}},
         "Hidden single in row 3.", 2, 0, {{2, 1, "3"}}, st_HiddenSingle, 1},
        {"hidden single in a column", AllTechniques, {{0, 0, "12"}, {0, 3, "12"}, {1, 0, "13"}, {1, 3, "13"}},
         "Hidden single in column 1.", 0, 0, {{0, 0, "2"}, {0, 3, "1"}}, st_HiddenSingle, 1},
        {"hidden single in a box", AllTechniques, {{3, 3, "12"}, {3, 6, "12"}, {6, 3, "12"}, {6, 6, "12"}},
         "Hidden single in box 5.", 3, 3, {{3, 3, "1"}, {3, 6, "2"}, {6, 3, "2"}}, st_HiddenSingle, 1},
        {"naked pairs", TechniqueBit(st_NakedPairs), {{4, 0, "27"}, {4, 2, "27"}, {4, 5, "237"}, {4, 8, "79"}},
         "Naked pairs in row 5.", 4, 0, {{4, 5, "3"}, {4, 8, "9"}}, st_NakedPairs, 2},
        {"locked candidates in line, row", TechniqueBit(st_LockedCandidatesLine),
         {{3, 0, "12"}, {3, 1, "13"}, {4, 0, "23"}, {3, 5, "14"}},
         "Locked Candidates in line, row 4.", 3, 0, {{3, 5, "4"}}, st_LockedCandidatesLine, 1},
        {"locked candidates in line, column", TechniqueBit(st_LockedCandidatesLine),
         {{0, 1, "89"}, {2, 1, "18"}, {5, 1, "28"}},
         "Locked Candidates in line, column 2.", 0, 1, {{5, 1, "2"}}, st_LockedCandidatesLine, 1},
        {"locked candidates in box, row", TechniqueBit(st_LockedCandidatesBox),
         {{6, 3, "45"}, {6, 4, "46"}, {7, 5, "34"}, {8, 3, "49"}},
         "Locked Candidates in box, row 7.", 6, 3, {{7, 5, "3"}, {8, 3, "9"}}, st_LockedCandidatesBox, 2},
        {"locked candidates in box, column", TechniqueBit(st_LockedCandidatesBox),
         {{0, 2, "16"}, {0, 5, "16"}, {1, 1, "36"}, {1, 4, "36"}, {2, 2, "26"}, {2, 8, "26"}, {4, 1, "36"},
          {4, 7, "36"}},
         "Locked Candidates in box, column 3.", 0, 2, {{1, 1, "3"}}, st_LockedCandidatesBox, 1},
        {"hidden pairs", TechniqueBit(st_HiddenPairs), {{7, 0, "1235"}, {7, 4, "1245"}, {7, 6, "345"}, {7, 8, "35"}},
         "Hidden pairs in row 8.", 7, 0, {{7, 0, "12"}, {7, 4, "12"}}, st_HiddenPairs, 1},
        {"naked triples", TechniqueBit(st_NakedTriples),
         {{0, 0, "12"}, {0, 1, "23"}, {0, 2, "13"}, {0, 5, "1234"}, {0, 7, "345"}},
         "Naked triples in row 1.", 0, 0, {{0, 5, "4"}, {0, 7, "45"}}, st_NakedTriples, 2},
        {"naked quads", TechniqueBit(st_NakedQuads),
         {{0, 3, "12"}, {2, 3, "34"}, {4, 3, "13"}, {6, 3, "24"}, {8, 3, "12345"}},
         "Naked quads in column 4.", 0, 3, {{8, 3, "5"}}, st_NakedQuads, 1},
        {"hidden triples", TechniqueBit(st_HiddenTriples),
         {{6, 6, "1249"}, {7, 7, "2359"}, {8, 8, "1367"}, {6, 8, "4579"}, {8, 6, "4689"}},
         "Hidden triples in box 9.", 6, 6, {{6, 6, "12"}, {7, 7, "23"}, {8, 8, "13"}}, st_HiddenTriples, 1},
        {"two hidden quads in one step", TechniqueBit(st_HiddenQuads),
         {{8, 0, "129"}, {8, 1, "239"}, {8, 2, "349"}, {8, 3, "149"}, {8, 4, "569"}, {8, 5, "679"}, {8, 6, "789"},
          {8, 7, "589"}},
         "Hidden quads in row 9.", 8, 0,
         {{8, 0, "12"}, {8, 1, "23"}, {8, 2, "34"}, {8, 3, "14"}, {8, 4, "56"}, {8, 5, "67"}, {8, 6, "78"},
          {8, 7, "58"}},
         st_HiddenQuads, 2},
        {"x-wing in rows", TechniqueBit(st_XWing), {{0, 0, "56"}, {0, 4, "57"}, {2, 0, "58"}, {2, 4, "59"}, {6, 0, "15"}},
         "Exclude by X-Wing (rows)", -1, -1, {{6, 0, "1"}}, st_XWing, 1},
        {"x-wing in columns", TechniqueBit(st_XWing), {{0, 0, "56"}, {4, 0, "57"}, {0, 3, "58"}, {4, 3, "59"}, {0, 7, "25"}},
         "Exclude by X-Wing (columns)", -1, -1, {{0, 7, "2"}}, st_XWing, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSudokuSolver solver;
        TGridData g = WithMarks(c.open);
        // Starting from a copy means that cells not listed in changes must keep both value and
        // mode.
        TGridData expected = g;
        // Later changes of a single are peers that lost the digit. They stay pencil cells even
        // with one mark left, such as the "5" in the naked single case, as filling them takes
        // another step.
        for (std::size_t k = 0; k < c.changes.size(); ++k) {
            TCellData& cell = expected[c.changes[k].row * 9 + c.changes[k].col];
            cell.SetValue(c.changes[k].value);
            // the first change of a single is the digit it placed
            if (k == 0 && c.counter <= st_HiddenSingle) cell.Mode = cm_PenInProgress;
        }
        // Marker values: an X-wing reports no position, so these must still be there after the
        // step.
        solver.StepRow = 7;
        solver.StepCol = 8;
        // A failure here ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(solver.SolvePuzzle(g, c.mask, true));
        EXPECT_EQ(solver.StepText(), c.text);
        EXPECT_EQ(solver.StepRow, c.row < 0 ? 7 : c.row);
        EXPECT_EQ(solver.StepCol, c.col < 0 ? 8 : c.col);
        for (int i = 0; i < 81; ++i) {
            EXPECT_EQ(g[i].Value(), expected[i].Value()) << "cell " << i / 9 << "," << i % 9;
            EXPECT_EQ(g[i].Mode, expected[i].Mode) << "cell " << i / 9 << "," << i % 9;
        }
        EXPECT_EQ(solver.TechniqueCounters()[c.counter], c.count);
        EXPECT_EQ(solver.CountTechniquesUsed(), 1);
    }
}

TEST(SudokuSolver, StepOnlyTriesTheMaskedTechniques) {
    // Singles alone get stuck on this puzzle; the stuck grid, with its
    // candidates as pencil marks, has no single left, but a naked pair.
    TSudokuSolver solver;
    TGridData g = Parse(PairPuzzle);
    ASSERT_FALSE(solver.SolvePuzzle(g, 3, false));
    const TGridData stuck = g;
    EXPECT_FALSE(solver.SolvePuzzle(g, 3, true));
    for (int i = 0; i < 81; ++i) EXPECT_EQ(g[i].Value(), stuck[i].Value());
    // 31 sets bits 0 to 4, which adds the two locked candidate techniques and naked pairs to the
    // singles.
    ASSERT_TRUE(solver.SolvePuzzle(g, 31, true));
    // rfind with position 0 matches only at the start of the text, so this tests the prefix and
    // leaves the unit open.
    EXPECT_EQ(solver.StepText().rfind("Naked pairs in ", 0), 0u) << solver.StepText();
    // The same solver ran the full solve above, so this also requires that a step starts from
    // cleared counters.
    EXPECT_EQ(solver.CountTechniquesUsed(), 1);
    EXPECT_GT(solver.TechniqueCounters()[st_NakedPairs], 0);
}
