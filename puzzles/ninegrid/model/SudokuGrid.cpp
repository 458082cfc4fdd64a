/*
 * Implements the cell and grid records as plain functions on 81 cells, with no state of their own.
 * Most rule checks go through the unit lists (row, column, box) and FixedDigit, so pencil marks
 * never count as placed digits. Other routines move grids to and from saved-game records and
 * 81-character puzzle lines. A cell's value and its mode are set separately: SetValue keeps the
 * mode, and Clear sets it.
 */
#include "SudokuGrid.h"

#include "RecordFile.h"

#include <algorithm>

namespace ninegrid {

void TCellData::SetValue(std::string_view v) {
    const std::size_t n = std::min(v.size(), Capacity);
    // Unused bytes are zeroed first, so nothing of a longer old value stays behind. For the same
    // reason v must not point into this cell's own Chars.
    std::fill(std::begin(Chars), std::end(Chars), '\0');
    std::copy_n(v.data(), n, Chars);
    Length = static_cast<std::uint8_t>(n);
}

void ClearGridData(TGridData& grid, TCellMode mode) {
    for (auto& cell : grid) cell.Clear(mode);
}

bool IsGridEmpty(const TGridData& grid) {
    return std::all_of(grid.begin(), grid.end(), [](const TCellData& c) { return c.Value().empty(); });
}

void CopyValues(const TGridData& from, TGridData& to) {
    for (int i = 0; i < 81; ++i) to[i].SetValue(from[i].Value());
}

void WriteGridData(korvane::RecordBuffer& record, std::size_t offset, const TGridData& grid) {
    for (int i = 0; i < 81; ++i) {
        // A cell takes 12 bytes: length at 0, characters at 1..10, mode at 11. Cell 80 starts at
        // 960 and ends the grid at 972.
        const std::size_t at = offset + 12 * static_cast<std::size_t>(i);
        record.setShortString(at, TCellData::Capacity, std::string(grid[i].Value()));
        record.setByte(at + 11, grid[i].Mode);
    }
}

TGridData ReadGridData(const korvane::RecordBuffer& record, std::size_t offset) {
    TGridData grid;
    for (int i = 0; i < 81; ++i) {
        const std::size_t at = offset + 12 * static_cast<std::size_t>(i);
        grid[i].SetValue(record.getShortString(at, TCellData::Capacity));
        grid[i].Mode = static_cast<TCellMode>(record.getByte(at + 11));
    }
    return grid;
}

UnitCells RowCells(int row) {
    UnitCells u{};
    for (int i = 0; i < 9; ++i) u[i] = row * 9 + i;
    return u;
}

UnitCells ColumnCells(int column) {
    UnitCells u{};
    for (int i = 0; i < 9; ++i) u[i] = column + 9 * i;
    return u;
}

UnitCells BoxCells(int box) {
    UnitCells u{};
    const int r0 = BoxOriginRow(box), c0 = BoxOriginColumn(box);
    // Box 5 starts at row 3, column 6; its entry i = 4 is (3 + 1) * 9 + 6 + 1 = 43.
    for (int i = 0; i < 9; ++i) u[i] = (r0 + i / 3) * 9 + c0 + i % 3;
    return u;
}

UnitCells BoxCellsAt(int row, int column) { return BoxCells(3 * (row / 3) + column / 3); }

// A band of three rows is 27 cells: cell 43 gives 3 * 1 + 7 / 3 = 5.
int BoxOfCell(int cell) { return 3 * (cell / 27) + (cell % 9) / 3; }

std::string UnionDigits(std::string_view a, std::string_view b) {
    std::string out;
    for (char ch = '0'; ch <= '9'; ++ch)
        if (a.find(ch) != std::string_view::npos || b.find(ch) != std::string_view::npos) out += ch;
    return out;
}

std::string RemoveDigits(std::string_view a, std::string_view b) {
    std::string out(a);
    // A character of b that is not in the string is skipped, and one listed once removes one copy:
    // "1223" without "2" is "123".
    for (char ch : b) {
        const auto at = out.find(ch);
        if (at != std::string::npos) out.erase(at, 1);
    }
    return out;
}

bool IsDigitLegal(const TGridData& grid, int digit, int row, int column) {
    for (const auto& unit : {RowCells(row), ColumnCells(column), BoxCellsAt(row, column)})
        for (int cell : unit)
            if (grid[cell].FixedDigit() == digit) return false;
    return true;
}

bool IsGridSolved(const TGridData& grid) {
    return std::all_of(grid.begin(), grid.end(), [](const TCellData& c) { return c.IsFixed(); });
}

void FillAllCandidates(TGridData& grid) {
    // Blanks have to become open cells before the second loop, which passes over everything that
    // is not open. Fixed cells keep their digits.
    for (auto& cell : grid)
        if (cell.IsOpen() || cell.Length == 0) cell.Clear(cm_Pencil);
    // Legality looks at fixed cells only, so the candidates written here do not affect the cells
    // filled later.
    for (int cell = 0; cell < 81; ++cell) {
        if (!grid[cell].IsOpen()) continue;
        std::string value;
        for (int d = 1; d <= 9; ++d)
            if (IsDigitLegal(grid, d, cell / 9, cell % 9)) value += static_cast<char>('0' + d);
        grid[cell].SetValue(value);
    }
}

bool GivensClash(const TGridData& grid) {
    for (int cell = 0; cell < 81; ++cell) {
        if (!grid[cell].IsFixed()) continue;
        const int d = grid[cell].FixedDigit();
        // A fixed cell with a value such as "12" or "x" has no FixedDigit and counts as a clash by
        // itself.
        if (d == 0) return true;
        for (const auto& unit : {RowCells(cell / 9), ColumnCells(cell % 9), BoxCells(BoxOfCell(cell))})
            for (int other : unit)
                if (other != cell && grid[other].FixedDigit() == d) return true;
    }
    return false;
}

bool ParsePuzzleLine(std::string_view line, TGridData& grid) {
    // Only the end of the line is trimmed; a leading space makes the length wrong or fails as a
    // character.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (line.size() != 81) return false;
    // Parsing goes into a local grid, so a rejected line leaves the caller's grid as it was.
    TGridData parsed;
    ClearGridData(parsed, cm_PenOriginal);
    for (int i = 0; i < 81; ++i) {
        const char ch = line[i];
        if (ch >= '1' && ch <= '9')
            parsed[i].SetValue(std::string_view(&line[i], 1));
        else if (ch != '.' && ch != '0')
            return false;
    }
    grid = parsed;
    return true;
}

std::string PuzzleLine(const TGridData& grid) {
    std::string out(81, '.');
    for (int i = 0; i < 81; ++i)
        if (const int d = grid[i].FixedDigit()) out[i] = static_cast<char>('0' + d);
    return out;
}

}  // namespace ninegrid
