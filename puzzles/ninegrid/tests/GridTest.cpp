/*
 * Tests the grid model that solving and file handling build on: unit geometry, digit strings, cell
 * states, legality, candidates, puzzle lines and the binary record. Most tests parse a solved
 * grid, alter a few cells and check how the answer changes. The recurring rule is that a digit
 * counts as fixed only in a pen cell, so pencil marks neither block other cells nor make a grid
 * solved. Cells are numbered 0 to 80, row after row.
 */
#include "RecordFile.h"
#include "SudokuGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace ninegrid;

namespace {

const char* const Solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

TGridData Parse(const char* line) {
    TGridData g;
    EXPECT_TRUE(ParsePuzzleLine(line, g));
    return g;
}

}  // namespace

TEST(SudokuGrid, UnitsListTheirCellsRowAfterRow) {
    EXPECT_EQ(RowCells(2), (UnitCells{18, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(ColumnCells(4), (UnitCells{4, 13, 22, 31, 40, 49, 58, 67, 76}));
    // Boxes are numbered like cells, left to right and then down: box 5 covers rows 3 to 5 and
    // columns 6 to 8, counted from 0.
    EXPECT_EQ(BoxCells(5), (UnitCells{33, 34, 35, 42, 43, 44, 51, 52, 53}));
    EXPECT_EQ(BoxCellsAt(7, 1), BoxCells(6));
    for (int cell = 0; cell < 81; ++cell) {
        const UnitCells box = BoxCells(BoxOfCell(cell));
        // For cell 50, 50 / 27 = 1 gives 3 and column 5 / 3 = 1 adds 1, so it lies in box 4.
        EXPECT_EQ(BoxOfCell(cell), 3 * (cell / 27) + (cell % 9) / 3);
        EXPECT_NE(std::find(box.begin(), box.end(), cell), box.end()) << cell;
    }
}

TEST(SudokuGrid, DigitStrings) {
    // A union comes out sorted and without repeats, and drops characters that are not digits,
    // while 0 counts as a digit. Removal keeps the order and any repeat it did not take.
    struct Case {
        const char *a, *b, *unionDigits, *removed;
    } cases[] = {
        {"", "", "", ""},
        {"358", "13", "1358", "58"},
        {"123", "123", "123", ""},
        {"9", "0", "09", "9"},
        {"1223", "2", "123", "123"},  // only the first occurrence goes
        {"47", "x", "47", "47"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnionDigits(c.a, c.b), c.unionDigits) << c.a << " " << c.b;
        EXPECT_EQ(RemoveDigits(c.a, c.b), c.removed) << c.a << " " << c.b;
    }
}

TEST(SudokuGrid, CellValuesAreCutToTenCharacters) {
    TCellData c;
    c.SetValue("123456789012");
    EXPECT_EQ(c.Value(), "1234567890");
    // A shorter value must leave nothing of the longer one behind.
    c.SetValue("7");
    EXPECT_EQ(c.Value(), "7");
}

TEST(SudokuGrid, FixedOpenAndBlankCells) {
    TCellData c;
    c.Mode = cm_PenInProgress;
    EXPECT_FALSE(c.IsFixed());  // blank
    c.SetValue("4");
    EXPECT_TRUE(c.IsFixed());
    EXPECT_EQ(c.FixedDigit(), 4);
    // The value is still 4, so this shows that the mode decides: with cm_None a cell is neither
    // fixed nor open.
    c.Mode = cm_None;
    EXPECT_FALSE(c.IsFixed());
    EXPECT_FALSE(c.IsOpen());
    c.Mode = cm_Pencil;
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(c.FixedDigit(), 0);
}

TEST(SudokuGrid, DigitLegality) {
    TGridData g = Parse(Solved);
    // the cell itself holds the digit: not legal
    EXPECT_FALSE(IsDigitLegal(g, 5, 0, 0));
    g[0].Clear(cm_PenOriginal);
    EXPECT_TRUE(IsDigitLegal(g, 5, 0, 0));
    EXPECT_FALSE(IsDigitLegal(g, 3, 0, 0));  // row
    EXPECT_FALSE(IsDigitLegal(g, 8, 0, 0));  // column (row 3)
    EXPECT_FALSE(IsDigitLegal(g, 9, 0, 0));  // box (row 2)
    // pencil marks are not fixed digits
    g[1].Clear(cm_Pencil);
    // Cell 1 shares both row and box with cell 0, so a fixed 5 there would make the digit illegal.
    g[1].SetValue("5");
    EXPECT_TRUE(IsDigitLegal(g, 5, 0, 0));
}

TEST(SudokuGrid, SolvedMeansAllCellsFixedNotLegal) {
    TGridData g = Parse(Solved);
    EXPECT_TRUE(IsGridSolved(g));
    g[0].SetValue("3");  // breaks the row, but presence is all that counts
    EXPECT_TRUE(IsGridSolved(g));
    g[80].Clear(cm_PenInProgress);
    EXPECT_FALSE(IsGridSolved(g));
    // A lone pencil mark, even the right digit, does not complete the grid.
    g[80].Mode = cm_Pencil;
    g[80].SetValue("9");
    EXPECT_FALSE(IsGridSolved(g));
}

TEST(SudokuGrid, FillAllCandidatesDropsPencilMarks) {
    TGridData g = Parse(Solved);
    g[0].Clear(cm_Pencil);
    g[0].SetValue("1279");                 // the player's marks: replaced
    g[1].Clear(cm_PenInProgress);          // blank entry: becomes open
    g[2].Mode = cm_None;                   // a value with no mode: left alone
    // Cell 2 no longer counts as fixed, yet 4 stays out of cells 0 and 1 because their columns
    // hold it at cells 36 and 73. That leaves 5 and 3 as the single candidates.
    FillAllCandidates(g);
    EXPECT_EQ(g[0].Value(), "5");
    EXPECT_EQ(g[0].Mode, cm_Pencil);
    EXPECT_EQ(g[1].Value(), "3");
    EXPECT_EQ(g[1].Mode, cm_Pencil);
    EXPECT_EQ(g[2].Value(), "4");
    EXPECT_EQ(g[2].Mode, cm_None);

    TGridData empty;
    ClearGridData(empty);
    FillAllCandidates(empty);
    for (const auto& c : empty) EXPECT_EQ(c.Value(), "123456789");
}

TEST(SudokuGrid, GivensClash) {
    EXPECT_FALSE(GivensClash(Parse(Solved)));
    // Blanks repeat in each unit and must not count as a clash.
    EXPECT_FALSE(GivensClash(Parse(std::string(81, '.').c_str())));
    std::string row = std::string("55") + std::string(79, '.');
    std::string column = std::string("5") + std::string(8, '.') + "5" + std::string(71, '.');
    // The second 5 is at cell 10, row 1 and column 1, which shares only the box with cell 0. In
    // `apart` it is at cell 13, column 4, and shares no unit.
    std::string box = std::string("5") + std::string(9, '.') + "5" + std::string(70, '.');
    std::string apart = std::string("5") + std::string(12, '.') + "5" + std::string(67, '.');
    EXPECT_TRUE(GivensClash(Parse(row.c_str())));
    EXPECT_TRUE(GivensClash(Parse(column.c_str())));
    EXPECT_TRUE(GivensClash(Parse(box.c_str())));
    EXPECT_FALSE(GivensClash(Parse(apart.c_str())));
    TGridData odd = Parse(std::string(81, '.').c_str());
    odd[40].SetValue("x");  // a fixed cell that holds no digit
    EXPECT_TRUE(GivensClash(odd));
}

TEST(SudokuGrid, PuzzleLines) {
    TGridData g;
    const std::string line = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    ASSERT_TRUE(ParsePuzzleLine(line, g));
    EXPECT_EQ(g[0].Value(), "5");
    EXPECT_EQ(g[0].Mode, cm_PenOriginal);
    EXPECT_EQ(g[2].Value(), "");
    // Blank cells get the original mode too, so the mode alone does not mark a given; the value
    // has to be looked at.
    EXPECT_EQ(g[2].Mode, cm_PenOriginal);
    EXPECT_EQ(PuzzleLine(g), line);
    std::string zeros = line;
    std::replace(zeros.begin(), zeros.end(), '.', '0');
    TGridData z;
    // One trailing CR is accepted, as left by splitting CR LF text at the LF.
    ASSERT_TRUE(ParsePuzzleLine(zeros + "\r", z));
    EXPECT_EQ(PuzzleLine(z), line);
    EXPECT_FALSE(ParsePuzzleLine(line.substr(1), z));
    // The right length, but the bad character comes last. The first 80 cells would already be
    // shifted by one if the parser wrote before it had checked the whole line.
    EXPECT_FALSE(ParsePuzzleLine(line.substr(1) + "x", z));
    EXPECT_EQ(PuzzleLine(z), line);  // a refused line leaves the grid alone
}

TEST(SudokuGrid, GridRecordRoundTrip) {
    TGridData g = Parse(Solved);
    g[3].Clear(cm_Pencil);
    g[3].SetValue("1234567890");
    g[4].Clear(cm_PenInProgress);
    // A cell takes 12 bytes, one for the length, ten for characters and one for the mode, so 81
    // cells take 972. Four spare bytes on either side make the offset matter and reveal a write
    // past the end.
    korvane::RecordBuffer rec(4 + 972 + 4);
    WriteGridData(rec, 4, g);
    // cell 3 at offset 4 + 36: length byte, ten characters, mode
    EXPECT_EQ(rec.getByte(4 + 36), 10);
    EXPECT_EQ(rec.getByte(4 + 36 + 1), '1');
    EXPECT_EQ(rec.getByte(4 + 36 + 11), cm_Pencil);
    EXPECT_EQ(rec.getByte(4 + 972), 0);  // nothing written past the grid
    // Cell 3 uses the full ten characters and cell 4 none, so both ends of the length range make
    // the round trip.
    const TGridData back = ReadGridData(rec, 4);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(back[i].Value(), g[i].Value()) << i;
        EXPECT_EQ(back[i].Mode, g[i].Mode) << i;
    }
}
