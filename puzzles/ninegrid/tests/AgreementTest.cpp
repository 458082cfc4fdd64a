// The model's solver against the plain string solver of LiteralSolver.h, on
// generated puzzles, random fills (mostly contradictory or with many
// solutions) and random pencil marks: both must agree on everything.
#include "LiteralSolver.h"
#include "Random.h"
#include "SudokuGenerator.h"
#include "SudokuSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ninegrid;

namespace {

// Solves the same grid with both solvers; returns false (after reporting)
// at the first difference.
bool Agree(const TGridData& start, TTechniqueMask mask, bool stepOnly, TSudokuSolver& model,
           plain::LiteralSolver& plain, TGridData* after = nullptr) {
    // Each solver works on its own copy, since both write their result into the grid.
    TGridData a = start, b = start;
    // Both start from the same position, so a step that leaves it alone, as the X-wing does, still
    // compares equal.
    model.StepRow = plain.row = 3;
    model.StepCol = plain.col = 5;
    const bool ra = model.SolvePuzzle(a, mask, stepOnly);
    const bool rb = plain.Solve(b, mask, stepOnly);
    bool same = ra == rb && model.StepText() == plain.text && model.StepRow == plain.row &&
                model.StepCol == plain.col && model.TechniqueCounters() == plain.counters;
    for (int i = 0; i < 81 && same; ++i) same = a[i].Value() == b[i].Value() && a[i].Mode == b[i].Mode;
    EXPECT_TRUE(same) << "mask " << mask << (stepOnly ? " step" : " full") << " on " << PuzzleLine(start)
                      << "\nmodel: " << ra << " \"" << model.StepText() << "\" " << model.StepRow << ","
                      << model.StepCol << "\nplain: " << rb << " \"" << plain.text << "\" " << plain.row << ","
                      << plain.col;
    // The caller gets the model's grid even when the solvers differ.
    if (after) *after = a;
    return same;
}

// Random legal digits on a random pattern, as the generator draws them.
TGridData RandomFill(korvane::Random& random) {
    const auto& patterns = GivenPatterns(1 + random.below(5));
    const std::string_view pattern = patterns[random.below(static_cast<int>(patterns.size()))];
    TGridData g;
    ClearGridData(g);
    for (int cell = 0; cell < 81; ++cell) {
        if (pattern[cell] != '1') continue;
        // Unlike the generator, a cell whose 20 draws all clash is left blank and the fill goes
        // on.
        for (int draw = 0; draw < 20; ++draw) {
            const int d = random.below(9) + 1;
            if (IsDigitLegal(g, d, cell / 9, cell % 9)) {
                g[cell].SetValue(std::string(1, static_cast<char>('0' + d)));
                break;
            }
        }
    }
    return g;
}

// The masks of levels 1 to 5, as TechniqueMaskForDifficulty returns them.
const TTechniqueMask Masks[] = {3, 31, 191, 511, 2047};

}  // namespace

TEST(SolverAgreement, GeneratedPuzzlesUnderEveryMaskAndStepByStep) {
    TSudokuSolver model;
    plain::LiteralSolver plain;
    std::vector<TGridData> puzzles;
    for (int d = 1; d <= 5; ++d) {
        // Seeds 41 to 45, one per level, are fixed so that a failure can be repeated.
        korvane::Random random(40 + d);
        for (int n = 0; n < 2; ++n) puzzles.push_back(GenerateRandomPuzzle(d, random).Original);
    }
    // One fixed line joins the ten generated puzzles.
    for (const char* line : {"9....6.5.1.....6....5..4..24....71..5..6.3..7..18....96..3..7....9.....8.1.2....6"}) {
        TGridData g;
        ParsePuzzleLine(line, g);
        puzzles.push_back(g);
    }
    // Each puzzle is solved under all five masks, not just that of its own level, so solves that
    // get stuck are compared too. Agree has already reported a difference when the test returns.
    for (const TGridData& p : puzzles) {
        for (TTechniqueMask mask : Masks)
            if (!Agree(p, mask, false, model, plain)) return;
        // the hint, step after step, from the filled candidates
        TGridData g = p;
        // A single step reads the candidates in the open cells, so they have to be filled in
        // first.
        FillAllCandidates(g);
        for (int step = 0; step < 100; ++step) {
            TGridData next;
            if (!Agree(g, 2047, true, model, plain, &next)) return;
            // A step that changes neither a value nor a mode would repeat for ever; the 100 is
            // only an upper bound.
            if (next == g) break;
            g = next;
        }
    }
}

TEST(SolverAgreement, RandomFillsAndRandomPencilMarks) {
    TSudokuSolver model;
    plain::LiteralSolver plain;
    korvane::Random random(8);
    for (int n = 0; n < 300; ++n) {
        const TGridData fill = RandomFill(random);
        // n % 5 gives each mask 60 of the 300 fills.
        if (!Agree(fill, Masks[n % 5], false, model, plain)) return;
    }
    // pencil marks as a careless player leaves them: any digits, any cells
    for (int n = 0; n < 400; ++n) {
        TGridData g = RandomFill(random);
        for (auto& cell : g) {
            // Placed digits stay, and about one blank in four is left without marks.
            if (!cell.Value().empty() || random.below(4) == 0) continue;
            std::string marks;
            // keep is 1..5, so a digit is marked with a chance of 1/9 to 5/9. The marks may come
            // out empty, which makes an open cell without candidates.
            const int keep = 1 + random.below(5);
            for (int d = 1; d <= 9; ++d)
                if (random.below(9) < keep) marks += static_cast<char>('0' + d);
            cell.Clear(cm_Pencil);
            cell.SetValue(marks);
        }
        // About one grid in three gets a single technique, so that the later ones in the order are
        // not hidden behind the earlier ones. Bit 11, st_Reserved, can be drawn too and never
        // applies.
        const TTechniqueMask mask = random.below(3) == 0 ? 1u << random.below(12) : 2047;
        for (int step = 0; step < 30; ++step) {
            TGridData next;
            if (!Agree(g, mask, true, model, plain, &next)) return;
            if (next == g) break;
            g = next;
        }
    }
}
