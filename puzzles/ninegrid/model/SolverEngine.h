// Inside the solver: candidates held as nine-bit sets, one per cell. Not part
// of the model's interface; the solver and the generator share it.
#pragma once

#include "SudokuSolver.h"

#include <array>
#include <cstdint>
#include <string>

namespace ninegrid::detail {

enum CellKind : std::uint8_t { ck_Other = 0, ck_Fixed = 1, ck_Open = 2 };

// Candidate digit d (1..9) is bit d - 1.
using DigitSet = std::uint16_t;
constexpr DigitSet AllDigits = 0x1FF;
inline DigitSet DigitBit(int d) { return static_cast<DigitSet>(1u << (d - 1)); }

struct Board {
    std::array<DigitSet, 81> cand{};       // open cells only
    std::array<std::uint8_t, 81> kind{};   // CellKind
    std::array<std::uint8_t, 81> digit{};  // fixed cells: 1..9, or 0 for a value that is no digit

    // Reads a grid as it stands (open cells keep their candidates).
    void Load(const TGridData& grid);
    // Reads givens and blanks and gives every blank all its legal digits.
    void LoadFilled(const TGridData& grid);
    // Writes every cell that differs from `before` back into the grid.
    void Store(TGridData& grid, const Board& before) const;
    bool Solved() const;
};

// The last step, kept as a description; the text is made when asked for.
enum class StepKind : std::uint8_t {
    None,
    Solved,
    NakedSingle,   // a = row, b = column
    HiddenSingle,  // unit = 0/1/2 (row, column, box), a = number
    UnitSearch,    // technique, unit, a = number (0 while the unit is not yet known)
    LockedLine,    // unit = 0/1, a = number
    LockedBox,     // unit = 0/1, a = number
    XWingRows,
    XWingColumns,
};

struct StepInfo {
    StepKind kind = StepKind::None;
    std::uint8_t technique = 0;
    std::uint8_t unit = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::string Text() const;
};

// Limits used by the generator, which only needs to know whether an
// attempt is accepted. Each one only cuts short a solve whose result would
// be rejected anyway.
struct Shortcuts {
    bool enabled = false;
    int maxTechniques = TechniqueCount;  // give up once more are used
    bool checkUnique = false;            // give up when singles stall and the
                                         // puzzle has not exactly one solution
};

class SolverEngine {
public:
    Board board;
    std::array<std::int32_t, TechniqueCount> counters{};
    StepInfo step;
    std::int32_t stepRow = 0;
    std::int32_t stepCol = 0;

    // The driver: returns what SolvePuzzle returns for the board as loaded.
    bool Run(TTechniqueMask mask, bool stepOnly, const std::function<void()>* onPass,
             const Shortcuts& shortcuts = {});

    bool Apply(TSolvingTechnique t);

private:
    void SetUnitStepPosition(int type, int n);

    bool contradiction_ = false;
    bool emptied_ = false;  // a removal emptied a cell at some time (sticky)
    std::uint8_t step_unit_ = 0;  // the kind of unit being searched

    void SetPrefix(TSolvingTechnique t);

    bool RemoveCandidate(int d, int cell);
    void PlaceDigit(int cell, int d);
    void RemoveFromPeers(int cell, int d);

    bool FindNakedSingle();
    bool FindHiddenSingle();
    bool FindLockedCandidatesInLine();
    bool FindLockedCandidatesInBox();
    bool FindXWing();
    bool UnitTechnique(TSolvingTechnique t);
    bool NakedPairsInUnit(const int* u);
    bool HiddenPairsInUnit(const int* u);
    bool NakedSetInUnit(const int* u, int size, TSolvingTechnique t);
    int NakedSetLevel(const int* u, int size, int level, int from, int* chosen, DigitSet& unionSet,
                      TSolvingTechnique t);
    bool HiddenSetInUnit(const int* u, int size, TSolvingTechnique t);
};

// Solutions of the board (its open cells' candidates, its fixed digits),
// counted up to `limit`.
int CountSolutions(const Board& board, int limit);

}  // namespace ninegrid::detail
