// Inside the grid: what an import reader gathers before the grid changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xword {

struct TImported {
    std::string title, author, copyright;
    int rows = 0, cols = 0;
    std::string cells, solve;                 // CellContents and SolveContents as read
    std::vector<std::string> across, down;    // one clue per entry, in numbering order
    int presetMode = -1;                      // a grid mode set directly before the clues (-1 none)
};

// The numbers of across and down entries a grid gives (and the entries).
std::pair<std::size_t, std::size_t> CountEntries(const std::string& cells, int rows, int cols,
                                                 std::vector<std::string>* across = nullptr,
                                                 std::vector<std::string>* down = nullptr);

bool ParseAcrossLiteBinary(const std::string& bytes, TImported& d);
bool ParseAcrossLiteText(const std::string& text, TImported& d);
bool ParseCrosswordPlus(const std::string& text, TImported& d);
bool ParseTactra(const std::string& text, TImported& d);
// 1 for the older saved page, 2 for the newer, 0 for neither.
int DetectGuardianVariant(const std::vector<std::string>& lines);

}  // namespace xword
