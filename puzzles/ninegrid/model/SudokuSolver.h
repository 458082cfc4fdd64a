// The logical sudoku solver: candidate digits and eleven named techniques,
// never trial and error. It grades puzzles (how many techniques a full
// solve needs), checks generated puzzles and gives the spoken hint (one
// step on the player's pencil marks).
#pragma once

#include "SudokuGrid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ninegrid {

// Each technique has a bit in the technique mask and a counter of the same
// index. They are tried in the order of TechniqueOrder, not of their bits.
enum TSolvingTechnique : std::uint8_t {
    st_NakedSingle = 0,
    st_HiddenSingle = 1,
    st_LockedCandidatesLine = 2,  // the box confines a digit to a line
    st_LockedCandidatesBox = 3,   // the line confines a digit to a box
    st_NakedPairs = 4,
    st_NakedTriples = 5,
    st_NakedQuads = 6,
    st_HiddenPairs = 7,
    st_HiddenTriples = 8,
    st_HiddenQuads = 9,
    st_XWing = 10,
    st_Reserved = 11,  // never applies
};

constexpr int TechniqueCount = 12;
using TTechniqueMask = std::uint16_t;  // bits 12..15 select nothing
constexpr TTechniqueMask AllTechniques = 2047;

constexpr TTechniqueMask TechniqueBit(TSolvingTechnique t) {
    return static_cast<TTechniqueMask>(1u << t);
}

// The order in which a pass tries the techniques.
constexpr std::array<TSolvingTechnique, TechniqueCount> TechniqueOrder = {
    st_NakedSingle,     st_HiddenSingle,  st_NakedPairs,       st_LockedCandidatesLine,
    st_LockedCandidatesBox, st_HiddenPairs, st_NakedTriples,   st_NakedQuads,
    st_HiddenTriples,   st_HiddenQuads,   st_XWing,            st_Reserved,
};

namespace detail {
class SolverEngine;
}

// One solver per program: the counters, the step text and the step position
// are kept between calls. Not re-entrant.
class TSudokuSolver {
public:
    TSudokuSolver();
    ~TSudokuSolver();
    TSudokuSolver(const TSudokuSolver&) = delete;
    TSudokuSolver& operator=(const TSudokuSolver&) = delete;

    // Full solve (stepOnly false): fills every open or blank cell with its
    // candidates, then applies the techniques of `mask` pass after pass;
    // true when all 81 cells end fixed. Single step (stepOnly true): applies
    // the first technique of `mask` that works on the candidates already in
    // the open cells (the player's pencil marks); true when one applied
    // without a contradiction. Either way the grid holds the result (placed
    // digits become cm_PenInProgress), the counters tell which techniques
    // were used and StepText / StepRow / StepCol describe the last step.
    // Open cells are read as sets of the digits 1..9 in their values.
    bool SolvePuzzle(TGridData& grid, TTechniqueMask mask, bool stepOnly);

    // How many of the 12 counters are above 0: the puzzle's grade.
    int CountTechniquesUsed() const;
    void ClearTechniqueCounters();
    const std::array<std::int32_t, TechniqueCount>& TechniqueCounters() const;

    // The spoken description of the last step ("Naked single in row 2,
    // column 7."); empty at start, overwritten, never cleared.
    std::string StepText() const;

    // The grid position of the last step (0-based). The caller sets them to
    // its cursor before a single step and moves the cursor to them after;
    // the X-wing leaves them as they were.
    std::int32_t StepRow = 0;
    std::int32_t StepCol = 0;

    // Called once per pass so that the program can let pending window
    // messages run (it must not start another solve from there).
    std::function<void()> OnPass;

private:
    std::unique_ptr<detail::SolverEngine> engine_;
};

}  // namespace ninegrid
