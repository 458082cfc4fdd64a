/*
 * Makes puzzles by trial: random legal digits go into one of the level's given patterns, the
 * solver engine runs on them with the level's techniques, and the fill is kept only when the solve
 * succeeds with exactly the wanted number of techniques. Grading goes the other way, from a
 * finished puzzle to its level, through the caller's TSudokuSolver with every technique.
 * Generation runs an engine of its own and needs no TSudokuSolver.
 */
#include "SudokuGenerator.h"

#include "Random.h"
#include "SolverEngine.h"

#include <algorithm>

namespace ninegrid {

// Each value is a sum of technique bits: 3 is the two singles, 31 adds both locked candidates and
// naked pairs, 191 (128 + 63) adds naked triples and hidden pairs but not naked quads (bit 6),
// which come in with 511. A mask needs at least d + 1 bits, or no puzzle of that level could be
// accepted.
TTechniqueMask TechniqueMaskForDifficulty(int difficulty) {
    switch (difficulty) {
        case 1: return 3;
        case 2: return 31;
        case 3: return 191;
        case 4: return 511;
        case 5: return 2047;
        default: return 0;
    }
}

std::string StarText(int difficulty) {
    if (difficulty < 1 || difficulty > 5) return {};
    return std::to_string(difficulty) + " star";
}

namespace {

int CountUsed(const std::array<std::int32_t, TechniqueCount>& counters) {
    return static_cast<int>(std::count_if(counters.begin(), counters.end(), [](std::int32_t c) { return c > 0; }));
}

}  // namespace

GenerationResult GenerateRandomPuzzle(int difficulty, korvane::Random& random, const GenerationProgress& progress,
                                      std::int64_t limit) {
    GenerationResult result;
    ClearGridData(result.Original);
    ClearGridData(result.Solution);
    const auto& patterns = GivenPatterns(difficulty);
    if (patterns.empty()) return result;  // no such level: nothing to make
    const TTechniqueMask mask = TechniqueMaskForDifficulty(difficulty);

    detail::SolverEngine engine;
    detail::Shortcuts shortcuts;
    shortcuts.enabled = true;
    shortcuts.maxTechniques = difficulty + 1;
    shortcuts.checkUnique = true;

    std::uint8_t givens[81];
    for (;;) {
        // Fill a random pattern of the level with random legal digits.
        const int index = random.below(static_cast<int>(patterns.size()));
        const std::string_view pattern = patterns[index];
        // One set per unit: rows at 0..8, columns at 9..17, boxes at 18..26. Cell 40 uses entries
        // 4, 13 and 22.
        detail::DigitSet used[27] = {};
        bool filled = true;
        for (int cell = 0; cell < 81 && filled; ++cell) {
            givens[cell] = 0;
            if (pattern[cell] != '1') continue;
            const int r = cell / 9, c = 9 + cell % 9, b = 18 + BoxOfCell(cell);
            filled = false;
            for (int draw = 0; draw < 20; ++draw) {
                const int d = random.below(9) + 1;
                const detail::DigitSet bit = detail::DigitBit(d);
                // A clashing digit still uses up one of the 20 draws.
                if ((used[r] | used[c] | used[b]) & bit) continue;
                used[r] |= bit;
                used[c] |= bit;
                used[b] |= bit;
                givens[cell] = static_cast<std::uint8_t>(d);
                filled = true;
                break;
            }
        }
        if (!filled) continue;  // dropped: neither solved nor counted

        // A full solve with the level's techniques.
        detail::Board& board = engine.board;
        for (int cell = 0; cell < 81; ++cell) {
            board.digit[cell] = givens[cell];
            if (givens[cell]) {
                board.kind[cell] = detail::ck_Fixed;
                board.cand[cell] = 0;
            } else {
                board.kind[cell] = detail::ck_Open;
                board.cand[cell] = detail::AllDigits & static_cast<detail::DigitSet>(
                                                           ~(used[cell / 9] | used[9 + cell % 9] |
                                                             used[18 + BoxOfCell(cell)]));
            }
        }
        const bool solved = engine.Run(mask, false, nullptr, shortcuts);
        ++result.Attempts;
        // At 3 stars only a solve with 4 techniques passes; one with 3 is turned down like a
        // failed solve.
        const bool accepted = solved && CountUsed(engine.counters) == difficulty + 1;
        if (accepted) {
            result.Accepted = true;
            result.PatternIndex = index;
            result.Counters = engine.counters;
            // Only values are set here: the clearing at the top already gave the cells
            // cm_PenOriginal, and SetValue leaves the mode alone.
            for (int cell = 0; cell < 81; ++cell) {
                if (givens[cell]) {
                    const char ch = static_cast<char>('0' + givens[cell]);
                    result.Original[cell].SetValue(std::string_view(&ch, 1));
                }
                const char sol = static_cast<char>('0' + board.digit[cell]);
                result.Solution[cell].SetValue(std::string_view(&sol, 1));
            }
            return result;
        }
        if (progress && !progress(result.Attempts)) {
            result.Cancelled = true;
            return result;
        }
        // The test follows the count, so a limit of 10 gives up after the 11th rejected attempt.
        if (result.Attempts > limit) {
            result.LimitPassed = true;
            return result;
        }
    }
}

GradeResult GradePuzzle(const TGridData& original, TSudokuSolver& solver) {
    GradeResult result;
    // This sets the modes of the solution; CopyValues below brings values only.
    ClearGridData(result.Solution);
    if (GivensClash(original)) return result;
    TGridData work = original;
    result.Solvable = solver.SolvePuzzle(work, AllTechniques, false);
    result.Counters = solver.TechniqueCounters();
    result.TechniquesUsed = solver.CountTechniquesUsed();
    if (!result.Solvable) return result;
    // One technique gives 0, raised to 1; four give 3; eight give 7, lowered to 5.
    result.Difficulty = std::clamp(result.TechniquesUsed - 1, 1, 5);
    CopyValues(work, result.Solution);
    return result;
}

}  // namespace ninegrid
