// crossword-grid COMMAND ARGS...: test tooling for the crossword grid.
// Prints one item a line: "message: " + every text the grid reports,
// "across: " / "down: " + each entry as stored.
//   words GRID                 GRID: equal lines of "1" and letters; the grid
//                              is switched through solution to clue mode
//   match DICTIONARY PATTERN   what FindMatches returns, an item a line
//   enum DICTIONARY WORD       the word as WordEnumeration leaves it, then
//                              the enumeration
#include <cstdio>
#include <string>
#include <vector>

#include "GridText.h"
#include "XWordGrid.h"

using namespace xword;

namespace {

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

void PrintEntries(const TXWordGrid& grid) {
    for (const auto& e : grid.AcrossWords()) Print("across: " + e);
    for (const auto& e : grid.DownWords()) Print("down: " + e);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: crossword-grid words GRID\n"
                 "       crossword-grid match DICTIONARY PATTERN\n"
                 "       crossword-grid enum DICTIONARY WORD\n");
    return 2;
}

int Words(TXWordGrid& grid, const std::string& path) {
    const auto text = ReadSmallFile(path);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::vector<std::string> rows;
    for (const auto& l : SplitLines(*text))
        if (!l.empty()) rows.push_back(l);
    if (rows.empty() || !grid.SetRows(static_cast<int>(rows.size())) || !grid.SetCols(static_cast<int>(rows[0].size()))) {
        std::fprintf(stderr, "the grid must have 1 to 31 rows and columns\n");
        return 1;
    }
    std::string cells;
    for (const auto& r : rows) cells += r;
    if (!grid.SetCellContents(cells)) {
        std::fprintf(stderr, "the grid's lines differ in length\n");
        return 1;
    }
    grid.SetGridMode(xgmSolution);
    grid.SetGridMode(xgmClue);
    PrintEntries(grid);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    TXWordGrid grid;
    grid.OnMessage = [](const std::string& text, TMessageKind) { Print("message: " + text); };
    if (command == "words" && argc == 3) return Words(grid, argv[2]);
    if ((command == "match" || command == "enum") && argc == 4) {
        grid.SetDictionaryName(argv[2]);
        if (command == "match") {
            std::vector<std::string> matches;
            grid.FindMatches(argv[3], matches);
            for (const auto& m : matches) Print(m);
        } else {
            std::string word = argv[3], enumeration;
            grid.WordEnumeration(word, enumeration);
            Print(word);
            Print(enumeration);
        }
        return 0;
    }
    return Usage();
}
