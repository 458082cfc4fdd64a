// Star levels, random puzzles of a chosen level and the grading of typed or
// imported puzzles. A puzzle of d stars is one that the solver, limited to
// the techniques of level d, solves with exactly d + 1 different techniques.
#pragma once

#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {
class Random;
}

namespace ninegrid {

// 1 gives 3, 2 gives 31, 3 gives 191, 4 gives 511, 5 gives 2047, else 0.
TTechniqueMask TechniqueMaskForDifficulty(int difficulty);

// "1 star" .. "5 star" for 1..5, else empty.
std::string StarText(int difficulty);

// The given-cell patterns of a level (empty outside 1..5).
const std::vector<std::string_view>& GivenPatterns(int difficulty);

// Attempts that reached the solver before generation gives up.
constexpr std::int64_t GenerationAttemptLimit = 100000000;

// Called after every rejected attempt that reached the solver, with the number of
// such attempts so far; the program lets its window messages run here (the
// tick sound, the voice). Returning false cancels the generation. It is
// called hundreds of thousands of times a second: keep it cheap.
using GenerationProgress = std::function<bool(std::int64_t attempts)>;

struct GenerationResult {
    bool Accepted = false;     // a puzzle of the level was made
    bool LimitPassed = false;  // more than the limit of attempts: stopped
    bool Cancelled = false;    // the progress callback asked to stop
    std::int64_t Attempts = 0; // attempts that reached the solver
    int PatternIndex = -1;     // which pattern of the level the givens follow
    // When accepted: the givens (cm_PenOriginal; every other cell empty,
    // cm_PenOriginal) and the solver's solution (values only, modes
    // cm_PenOriginal). Otherwise both are empty grids.
    TGridData Original{};
    TGridData Solution{};
    std::array<std::int32_t, TechniqueCount> Counters{};  // of the accepted solve
};

// Makes a random puzzle of `difficulty` stars (1..5): fills a random pattern
// of the level with random legal digits (at most 20 draws a cell, else the
// attempt is dropped uncounted) until a full solve with the level's mask
// succeeds using exactly difficulty + 1 techniques, or more than `limit`
// attempts were solved. The grid control then starts play with it.
GenerationResult GenerateRandomPuzzle(int difficulty, korvane::Random& random,
                                      const GenerationProgress& progress = {},
                                      std::int64_t limit = GenerationAttemptLimit);

struct GradeResult {
    bool Solvable = false;
    int TechniquesUsed = 0;  // CountTechniquesUsed of the full solve
    int Difficulty = 0;      // techniques used - 1, limited to 1..5 (0 when unsolvable)
    std::array<std::int32_t, TechniqueCount> Counters{};
    TGridData Solution{};    // when solvable: the solved values, modes cm_PenOriginal
};

// Grades a typed or imported puzzle: a full solve of a copy of `original`
// with every technique. Givens that clash (two equal digits in a unit, or a
// fixed cell that holds no single digit) make it unsolvable without a solve.
// The solver's counters and step text are left as the solve left them.
GradeResult GradePuzzle(const TGridData& original, TSudokuSolver& solver);

}  // namespace ninegrid
