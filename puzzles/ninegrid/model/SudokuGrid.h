// The sudoku cell and grid records and the small routines on units and
// digit strings that the solver, the generator and the grid control share.
//
// A grid is 81 cell records, row after row; rows and columns are numbered
// 0..8 here and 1..9 in everything spoken; cell index = row * 9 + column.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {
class RecordBuffer;
}

namespace ninegrid {

// How a cell is used. A cell is fixed when its mode is cm_PenOriginal or
// cm_PenInProgress and its value is not empty; it is open when its mode is
// cm_Pencil (its value then holds candidate digits, ascending).
enum TCellMode : std::uint8_t {
    cm_None = 0,
    cm_PenOriginal = 1,    // a given: a digit of the puzzle as set
    cm_PenInProgress = 2,  // a digit placed later, by the player or the solver
    cm_Pencil = 3,         // an open cell with candidate digits
};

// One cell as stored in the saved game: a short string of at most 10
// characters (length byte + 10 character bytes), then the mode: 12 bytes.
struct TCellData {
    static constexpr std::size_t Capacity = 10;

    std::uint8_t Length = 0;
    char Chars[Capacity] = {};
    TCellMode Mode = cm_None;

    std::string_view Value() const {
        return {Chars, Length <= Capacity ? Length : Capacity};
    }
    // Values longer than 10 characters are cut to 10.
    void SetValue(std::string_view v);
    void Clear(TCellMode mode) {
        Length = 0;
        Mode = mode;
    }

    bool IsFixed() const {
        return (Mode == cm_PenOriginal || Mode == cm_PenInProgress) && Length != 0;
    }
    bool IsOpen() const { return Mode == cm_Pencil; }
    // The digit 1..9 a fixed cell holds, 0 when the cell is not fixed or its
    // value is not a single digit 1..9.
    int FixedDigit() const {
        if (!IsFixed() || Length != 1 || Chars[0] < '1' || Chars[0] > '9') return 0;
        return Chars[0] - '0';
    }

    // Same value and mode (bytes past the value do not count).
    friend bool operator==(const TCellData& a, const TCellData& b) {
        return a.Value() == b.Value() && a.Mode == b.Mode;
    }
};
static_assert(sizeof(TCellData) == 12);

using TGridData = std::array<TCellData, 81>;
static_assert(sizeof(TGridData) == 972);

constexpr std::size_t GridRecordSize = 972;

// Every cell an empty value with the given mode.
void ClearGridData(TGridData& grid, TCellMode mode = cm_PenOriginal);
bool IsGridEmpty(const TGridData& grid);
// Copies the 81 values only; the modes of the target stay.
void CopyValues(const TGridData& from, TGridData& to);

// The grid record at `offset` of a saved-game record (972 bytes).
void WriteGridData(korvane::RecordBuffer& record, std::size_t offset, const TGridData& grid);
TGridData ReadGridData(const korvane::RecordBuffer& record, std::size_t offset);

// Units: the nine cell indices of a row, a column or a box (boxes 0..8 are
// counted row after row across the grid, their cells listed row after row).
using UnitCells = std::array<int, 9>;
UnitCells RowCells(int row);
UnitCells ColumnCells(int column);
UnitCells BoxCells(int box);
UnitCells BoxCellsAt(int row, int column);
int BoxOfCell(int cell);
inline int BoxOriginRow(int box) { return 3 * (box / 3); }
inline int BoxOriginColumn(int box) { return 3 * (box % 3); }

// Every character "0".."9" that occurs in a or in b, ascending.
std::string UnionDigits(std::string_view a, std::string_view b);
// a with, for each character of b, its first occurrence deleted.
std::string RemoveDigits(std::string_view a, std::string_view b);

// False when any fixed cell of the row, column or box holds the digit (the
// cell itself included: callers test blank cells).
bool IsDigitLegal(const TGridData& grid, int digit, int row, int column);
// True when all 81 cells are fixed (presence only, not legality).
bool IsGridSolved(const TGridData& grid);
// Every open or blank cell becomes an open cell holding every digit legal in
// it (pencil marks already there are dropped).
void FillAllCandidates(TGridData& grid);
// True when two fixed cells of one unit hold the same digit, or a fixed
// cell holds anything but one digit 1..9: such givens have no solution.
bool GivensClash(const TGridData& grid);

// Puzzle lines: 81 characters, a digit 1..9 for a given and "." or "0" for a
// blank. ParsePuzzleLine fills `grid` with the givens (mode cm_PenOriginal,
// blanks empty) and returns false for a line of any other shape.
bool ParsePuzzleLine(std::string_view line, TGridData& grid);
// The values of fixed cells as digits, every other cell as ".".
std::string PuzzleLine(const TGridData& grid);

}  // namespace ninegrid
