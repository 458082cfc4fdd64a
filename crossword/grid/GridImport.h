// Inside the grid: what an import reader gathers before the grid changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xword {

struct TImported {
    std::string title, author, copyright;
    int rows = 0, cols = 0;
    std::string cells, solve;                 // CellContents and SolveContents as read ("1" black, "0" empty)
    std::vector<std::string> across, down;    // one clue per entry, in numbering order
    // The entries a file states itself, "NNN|RR|CC|LL|WORD|" and what
    // follows, when it does (a format that gives clues by position alone
    // leaves them empty and `statesEntries` false).
    bool statesEntries = false;
    std::vector<std::string> acrossEntries, downEntries;
    int presetMode = -1;                      // a grid mode set directly before the clues (-1 none)
    // Our own saved work: a clue of white space alone, which an earlier
    // version kept from an import, stays one blank so that the work opens.
    bool savedWork = false;
};

// The numbers of across and down entries a grid gives (and the entries).
std::pair<std::size_t, std::size_t> CountEntries(const std::string& cells, int rows, int cols,
                                                 std::vector<std::string>* across = nullptr,
                                                 std::vector<std::string>* down = nullptr);

// The check every crossword read from a file passes before the grid takes
// it: a size of 1 to 31, a solution of letters, black squares and "0"
// alone, one clue for every entry the grid numbers, and the entries the
// file states (if it does) exactly the grid's numbering, in order (number,
// row, column, length and the word, its case aside). A square of the
// player's grid that is neither a letter nor black is taken as empty ("0");
// its black squares must be the solution's. Every text (title, author,
// copyright, clues) is taken by CollapseWhiteSpace, a crossword read
// straight into solve mode must then have a clue on every entry, and one
// whose native file would be larger than the readers take is refused, so
// that whatever is saved of it reads again.
bool CheckCrossword(TImported& d);

bool ParseAcrossLiteBinary(const std::string& bytes, TImported& d);
bool ParseAcrossLiteText(const std::string& text, TImported& d);
bool ParseCrosswordPlus(const std::string& text, TImported& d);
bool ParseTactra(const std::string& text, TImported& d);
// 1 for the older saved page, 2 for the newer, 0 for neither.
int DetectGuardianVariant(const std::vector<std::string>& lines);

}  // namespace xword
