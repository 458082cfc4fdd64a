/*
 * Tests puzzle generation and grading against two independent yardsticks: a brute-force search
 * that counts solutions, and a plain generator that makes the same random draws without shortcuts.
 * The first tests pin the tables both rest on, the technique mask, star text and given patterns of
 * each level. Seeded runs then check that a generated puzzle fits its pattern, solves with the
 * level's number of techniques and has one solution. The last tests turn to grading, which derives
 * a difficulty from the techniques a solve used and refuses puzzles that clash or cannot be
 * solved.
 */
#include "Random.h"
#include "SudokuGenerator.h"
#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ninegrid;

namespace {

const char* const Puzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
// Needs three techniques when graded below, where Puzzle gets by with one.
const char* const PairPuzzle = ".49...2......4..3..2.5.3.1.19.......8..654..9.......42.8.3.2.6..7..1......3...52.";

// Uses EXPECT_TRUE because GoogleTest's fatal assertions work only in functions returning void;
// after a refused line the test goes on and reports further failures.
TGridData Parse(const std::string& line) {
    TGridData g;
    EXPECT_TRUE(ParsePuzzleLine(line, g));
    return g;
}

// Plain backtracking over a digit string, counting solutions up to `limit`;
// it shares nothing with the model.
class BruteForce {
public:
    explicit BruteForce(const std::string& line) : cells_(line) {}
    // The search ends once `limit` solutions are found, so Count(2) settles uniqueness cheaply: 1
    // means exactly one, 2 means at least two. Trial digits are taken back on the way out, which
    // leaves the grid as it was given.
    int Count(int limit) {
        count_ = 0;
        limit_ = limit;
        Search(0);
        return count_;
    }
    // Holds a solution only after Count has found one. Digits are tried in ascending order, so it
    // is the smallest solution when compared as a string.
    const std::string& First() const { return first_; }

private:
    // One loop covers row, column and box, with i / 3 and i % 3 walking the box. For cell 40 (row
    // 4, column 4), i = 5 gives br = 4 and bc = 5, which is cell 41. The cell itself has to be
    // blank, or its own digit would count as a clash.
    bool Fits(int cell, char d) const {
        const int r = cell / 9, c = cell % 9;
        for (int i = 0; i < 9; ++i) {
            if (cells_[r * 9 + i] == d || cells_[i * 9 + c] == d) return false;
            const int br = 3 * (r / 3) + i / 3, bc = 3 * (c / 3) + i % 3;
            if (cells_[br * 9 + bc] == d) return false;
        }
        return true;
    }
    // Fills the first blank at or after `cell`. Givens are skipped without being tested against
    // each other, so the caller has to supply givens that do not clash.
    void Search(int cell) {
        while (cell < 81 && cells_[cell] != '.') ++cell;
        if (cell == 81) {
            if (count_++ == 0) first_ = cells_;
            return;
        }
        for (char d = '1'; d <= '9' && count_ < limit_; ++d) {
            if (!Fits(cell, d)) continue;
            cells_[cell] = d;
            Search(cell + 1);
            // Without this the cell would pass for a given in later branches, and its old digit
            // would block other cells.
            cells_[cell] = '.';
        }
    }
    std::string cells_, first_;
    int count_ = 0, limit_ = 2;
};

// Takes a one-character value whatever the cell's mode, so grids solved by different routes can be
// compared as strings; a cell with no value or several candidates shows as a dot.
std::string SolutionLine(const TGridData& g) {
    std::string s;
    for (const auto& c : g) s += c.Value().size() == 1 ? c.Value()[0] : '.';
    return s;
}

// The generator exactly as the game describes it, on grid records and the
// public solver, with no shortcut of any kind.
std::string ReferenceGenerate(int difficulty, korvane::Random& random) {
    // Works for levels 1 to 5 only: other levels have no patterns to draw from, and the loop ends
    // only when a puzzle is accepted.
    const auto& patterns = GivenPatterns(difficulty);
    TSudokuSolver solver;
    for (;;) {
        TGridData original;
        ClearGridData(original, cm_PenOriginal);
        const std::string_view pattern = patterns[random.below(static_cast<int>(patterns.size()))];
        bool filled = true;
        // The order of draws must match GenerateRandomPuzzle: one for the pattern, then up to 20
        // for each given in cell order, with illegal digits using up a draw as well. A given that
        // fails all 20 ends the attempt at once, so the cells after it draw nothing.
        for (int cell = 0; cell < 81 && filled; ++cell) {
            if (pattern[cell] != '1') continue;
            filled = false;
            for (int draw = 0; draw < 20 && !filled; ++draw) {
                const int d = random.below(9) + 1;
                if (IsDigitLegal(original, d, cell / 9, cell % 9)) {
                    original[cell].SetValue(std::string(1, static_cast<char>('0' + d)));
                    filled = true;
                }
            }
        }
        if (!filled) continue;
        // The solver fills in the grid it is handed, so it gets a copy and the bare givens remain
        // to be returned.
        TGridData work = original;
        // The technique count belongs to the latest solve, so it is read after SolvePuzzle and
        // only when that succeeded.
        if (solver.SolvePuzzle(work, TechniqueMaskForDifficulty(difficulty), false) &&
            solver.CountTechniquesUsed() == difficulty + 1)
            return PuzzleLine(original);
    }
}

}  // namespace

TEST(SudokuLevels, MasksAndStarTexts) {
    // From level 1 to 5 the masks have 2, 5, 7, 9 and 11 bits set, and each contains the one
    // before. Level 3 skips a bit: 191 is 255 less 64, and that 64 first appears in level 4's 511.
    const TTechniqueMask masks[] = {0, 3, 31, 191, 511, 2047, 0};
    const char* const stars[] = {"", "1 star", "2 star", "3 star", "4 star", "5 star", ""};
    for (int d = 0; d <= 6; ++d) {
        EXPECT_EQ(TechniqueMaskForDifficulty(d), masks[d]) << d;
        EXPECT_EQ(StarText(d), stars[d]) << d;
    }
    EXPECT_EQ(TechniqueMaskForDifficulty(-1), 0);
}

TEST(SudokuLevels, GivenPatterns) {
    // Indexed by level. Levels 0 and 6 lie just outside the range and must give an empty table.
    const std::size_t counts[] = {0, 8, 8, 10, 8, 7, 0};
    std::size_t total = 0;
    for (int d = 0; d <= 6; ++d) {
        const auto& patterns = GivenPatterns(d);
        ASSERT_EQ(patterns.size(), counts[d]) << d;
        total += patterns.size();
        for (auto p : patterns) {
            ASSERT_EQ(p.size(), 81u);
            EXPECT_EQ(p.find_first_not_of("01"), std::string_view::npos);
            const auto givens = std::count(p.begin(), p.end(), '1');
            EXPECT_GE(givens, 24);
            EXPECT_LE(givens, 36);
        }
    }
    EXPECT_EQ(total, 41u);
}

// Seeded generation at every level: the givens lie on a pattern of the
// level, the level's solve uses exactly d + 1 techniques, and the puzzle has
// exactly one solution, the one handed back.
TEST(SudokuGeneration, EveryLevelMakesAUniquePuzzleOfItsGrade) {
    for (int d = 1; d <= 5; ++d) {
        for (std::uint64_t seed : {11u, 2024u, 777u}) {
            SCOPED_TRACE("level " + std::to_string(d) + " seed " + std::to_string(seed));
            korvane::Random random(seed);
            const GenerationResult r = GenerateRandomPuzzle(d, random);
            ASSERT_TRUE(r.Accepted);
            EXPECT_FALSE(r.LimitPassed);
            EXPECT_GE(r.Attempts, 1);
            // Has to be fatal, as the index is used on the next line.
            ASSERT_GE(r.PatternIndex, 0);
            const std::string_view pattern = GivenPatterns(d)[r.PatternIndex];
            for (int i = 0; i < 81; ++i) {
                EXPECT_EQ(r.Original[i].Mode, cm_PenOriginal);
                EXPECT_EQ(r.Original[i].Value().size(), pattern[i] == '1' ? 1u : 0u) << i;
                EXPECT_EQ(r.Solution[i].Mode, cm_PenOriginal);
            }

            // A fresh solver starts from the givens alone, so matching counters show that the
            // result reports the accepted solve and not a sum over rejected attempts.
            TSudokuSolver solver;
            TGridData work = r.Original;
            ASSERT_TRUE(solver.SolvePuzzle(work, TechniqueMaskForDifficulty(d), false));
            EXPECT_EQ(solver.CountTechniquesUsed(), d + 1);
            EXPECT_GT(solver.TechniqueCounters()[st_NakedSingle], 0);
            EXPECT_GT(solver.TechniqueCounters()[st_HiddenSingle], 0);
            EXPECT_EQ(solver.TechniqueCounters(), r.Counters);
            EXPECT_EQ(SolutionLine(work), SolutionLine(r.Solution));

            // Confirms uniqueness without the solver, which could otherwise be wrong in the same
            // way on both sides of the comparison.
            BruteForce brute(PuzzleLine(r.Original));
            EXPECT_EQ(brute.Count(2), 1);
            EXPECT_EQ(brute.First(), SolutionLine(r.Solution));
        }
    }
}

// The generator's fast paths only cut short attempts that would be
// rejected: the same seed gives the same puzzle as the plain description.
TEST(SudokuGeneration, SameDrawsAsThePlainGenerator) {
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE("level " + std::to_string(d));
        // Equal seeds give equal streams. A fast path may skip solving work but not a draw, since
        // one draw fewer would shift each later pattern and digit.
        korvane::Random a(99), b(99);
        const GenerationResult r = GenerateRandomPuzzle(d, a);
        ASSERT_TRUE(r.Accepted);
        EXPECT_EQ(PuzzleLine(r.Original), ReferenceGenerate(d, b));
        EXPECT_EQ(a.bits(), b.bits());  // both consumed the same draws
    }
}

TEST(SudokuGeneration, AttemptLimitCancelAndBadLevel) {
    korvane::Random random(5);
    // Relies on seed 5 yielding no acceptable puzzle within these attempts. The same random state
    // runs on into the calls below, so changing their order changes what they draw.
    GenerationResult r = GenerateRandomPuzzle(5, random, {}, 3);
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(r.LimitPassed);
    EXPECT_EQ(r.Attempts, 4);  // stops once the count has passed the limit
    EXPECT_TRUE(IsGridEmpty(r.Original));
    EXPECT_TRUE(IsGridEmpty(r.Solution));

    int calls = 0;
    // The callback gets the running attempt count, starting at 1. Its second call returns false,
    // which stops the run with Attempts at 2.
    r = GenerateRandomPuzzle(5, random, [&](std::int64_t attempts) {
        ++calls;
        EXPECT_EQ(attempts, calls);
        return calls < 2;
    });
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Attempts, 2);

    // A bad level is turned down before the first attempt, and LimitPassed stays false so that it
    // differs from giving up.
    for (int bad : {0, 6}) {
        r = GenerateRandomPuzzle(bad, random);
        EXPECT_FALSE(r.Accepted);
        EXPECT_FALSE(r.LimitPassed);
        EXPECT_EQ(r.Attempts, 0);
    }
}

TEST(SudokuGrading, StarsFromTheTechniquesUsed) {
    TSudokuSolver solver;
    // Difficulty is the number of techniques less one, kept within 1 to 5; this reverses the
    // generator's d + 1 rule.
    GradeResult g = GradePuzzle(Parse(Puzzle), solver);  // naked singles only: 0, limited to 1
    EXPECT_TRUE(g.Solvable);
    EXPECT_EQ(g.TechniquesUsed, 1);
    EXPECT_EQ(g.Difficulty, 1);
    EXPECT_EQ(PuzzleLine(g.Solution),
              "534678912672195348198342567859761423426853791713924856961537284287419635345286179");

    g = GradePuzzle(Parse(PairPuzzle), solver);
    EXPECT_TRUE(g.Solvable);
    EXPECT_EQ(g.TechniquesUsed, 3);
    EXPECT_EQ(g.Difficulty, 2);
    // Grading runs on the caller's solver, whose counters still describe that solve afterwards.
    EXPECT_EQ(g.Counters, solver.TechniqueCounters());

    // a generated 5-star puzzle needs six techniques: 5 stars
    korvane::Random random(3);
    const GenerationResult five = GenerateRandomPuzzle(5, random);
    ASSERT_TRUE(five.Accepted);
    g = GradePuzzle(five.Original, solver);
    EXPECT_EQ(g.TechniquesUsed, 6);
    EXPECT_EQ(g.Difficulty, 5);

    // seven techniques: 6, limited to 5
    const std::string seven = "9....6.5.1.....6....5..4..24....71..5..6.3..7..18....96..3..7....9.....8.1.2....6";
    g = GradePuzzle(Parse(seven), solver);
    EXPECT_TRUE(g.Solvable);
    EXPECT_EQ(g.TechniquesUsed, 7);
    EXPECT_EQ(g.Difficulty, 5);
    BruteForce brute(seven);
    // Shows that the puzzle above the top grade is still a proper one, with a single solution that
    // the grader found.
    EXPECT_EQ(brute.Count(2), 1);
    EXPECT_EQ(brute.First(), PuzzleLine(g.Solution));
}

TEST(SudokuGrading, UnsolvablePuzzles) {
    TSudokuSolver solver;
    // too few givens: many solutions
    EXPECT_FALSE(GradePuzzle(Parse(std::string(81, '.')), solver).Solvable);

    // Givens that clash are refused before any solve, even when the solver
    // alone would call the grid complete.
    std::string clash = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    clash[1] = '5';
    TGridData complete = Parse(clash);
    TGridData copy = complete;
    // With a digit in each cell nothing is left to solve, so the solver reports success although
    // the first row starts with 55. It runs on a copy, leaving `complete` for the grader.
    EXPECT_TRUE(solver.SolvePuzzle(copy, AllTechniques, false));
    const GradeResult g = GradePuzzle(complete, solver);
    EXPECT_FALSE(g.Solvable);
    EXPECT_EQ(g.Difficulty, 0);
    EXPECT_TRUE(IsGridEmpty(g.Solution));

    std::string open = Puzzle;
    open[2] = '5';  // a second 5 in the first row
    EXPECT_FALSE(GradePuzzle(Parse(open), solver).Solvable);
}
