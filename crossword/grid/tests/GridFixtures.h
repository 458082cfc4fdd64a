// Small fixtures of the crossword grid tests: a temporary folder, files,
// grids from lines, and clues on every word.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GridText.h"
#include "XWordGrid.h"

namespace xword::testing {

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/xwordgrid-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const std::string& path) {
    auto t = ReadSmallFile(path);
    return t ? *t : std::string();
}

// Lines joined by CR LF, each ended by one.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// A grid whose messages are kept, with a folder for its files.
struct GridHarness {
    TempDir dir;
    TXWordGrid grid;
    std::vector<std::string> messages;
    GridHarness() {
        grid.OnMessage = [this](const std::string& t, TMessageKind) { messages.push_back(t); };
    }
    // Writes the bytes to a file of that name and imports it.
    bool Import(const std::string& name, const std::string& bytes, TFileFormat format) {
        WriteFile(dir.File(name), bytes);
        return grid.ImportFromFile(dir.File(name), format);
    }
};

// Sets the grid's size and squares from lines ("1" black, letters, "0").
inline void MakeGrid(TXWordGrid& grid, const std::vector<std::string>& rows) {
    ASSERT_TRUE(grid.SetRows(static_cast<int>(rows.size())));
    ASSERT_TRUE(grid.SetCols(static_cast<int>(rows[0].size())));
    std::string cells;
    for (const auto& r : rows) cells += r;
    ASSERT_TRUE(grid.SetCellContents(cells));
}

// Gives every entry of both lists the clue "<clue> <number>" through the
// clue window's store step; `skip` names one entry ("A004") left unclued.
inline void ClueAll(TXWordGrid& grid, const std::string& clue, const std::string& skip = "") {
    for (TDirection d : {xdrAcross, xdrDown}) {
        const auto list = d == xdrAcross ? grid.AcrossWords() : grid.DownWords();
        grid.SetDirection(d);
        for (const auto& entry : list) {
            TWordEntry e;
            ASSERT_TRUE(ParseEntry(entry, e));
            if ((d == xdrAcross ? "A" : "D") + e.Number == skip) continue;
            grid.FindWordAt(e.Row, e.Col);
            TClueDialog dialog;
            grid.FillClueDialog(dialog);
            grid.StoreClue(clue + " " + e.Number);
        }
    }
    grid.SetDirection(xdrAcross);
    grid.ClearCurrentWordSelection();
}

// The fixture grid of the model tests: six words, a white square at (5, 5)
// enclosed on all four sides.
inline const std::vector<std::string>& SmallGrid() {
    static const std::vector<std::string> rows{
        "CAT1A",
        "O1E1B",
        "WON1C",
        "11111",
        "DOG1X",
    };
    return rows;
}

// The small grid in solve mode with every clue given.
inline void SolveSmallGrid(TXWordGrid& grid) {
    MakeGrid(grid, SmallGrid());
    grid.SetGridMode(xgmSolution);
    grid.SetGridMode(xgmClue);
    ClueAll(grid, "Clue");
    grid.SetGridMode(xgmSolve);
    ASSERT_EQ(grid.GridMode(), xgmSolve);
}

}  // namespace xword::testing
