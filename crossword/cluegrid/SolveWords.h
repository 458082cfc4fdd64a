// The player's words and the cell map: what the word lists show, which
// words cross which, the solution of one word, the progress report and the
// filters of the clue lists. Plain C++ over the grid's strings.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "XWordGrid.h"

namespace cluegrid {

// The words of one direction as the player has filled them: upper-case
// letters, "." for an empty square, in the order of the grid's word lists.
std::vector<std::string> ReadSolveWords(const std::string& solve, int rows, int cols, bool down);

// The across and down word through one cell and the cell's place in each
// (counted from 1); -1 where no word passes.
struct TCellWordRef {
    int AcrossWord = -1;
    int AcrossPos = -1;
    int DownWord = -1;
    int DownPos = -1;
    bool operator==(const TCellWordRef&) const = default;
};
using TCellMap = std::vector<TCellWordRef>;

// One record per cell, row by row (the order of CellContents).
TCellMap BuildCellMap(const xword::TXWordGrid& grid);
// Row and column (from 0) of the first square of a word list entry.
bool GetWordStart(const std::string& entry, int& row, int& col);

// Word indices a filtered list shows (0 to 255, as the lists can hold).
using TClueFilter = std::bitset<256>;
// The across words crossing down word `word` (across = true), or the down
// words crossing across word `word`.
TClueFilter BuildClueFilter(const TCellMap& map, bool across, int word);

// The solution letters of word `word` of a direction, `length` squares.
std::string SolutionOfWord(const TCellMap& map, const std::string& cells, bool down, int word, int length);

// Every index of the cells a word covers (for clearing all its letters).
std::vector<std::size_t> CellsOfWord(const TCellMap& map, bool down, int word);

// A crossword without solution letters keeps "0" in its cells; a grid is
// full when the player's letters leave no "0".
bool HasSolution(const std::string& cells);
bool GridIsFull(const std::string& solve);
// Words that hold no ".".
int SolvedCount(const std::vector<std::string>& words);
// A word that has some letters but not all.
bool PartlySolved(const std::string& word);

// "You have solved 2 across clues out of a total of 7 across clues. ..."
std::string ProgressText(int acrossSolved, int acrossTotal, int downSolved, int downTotal, bool verbose);

}  // namespace cluegrid
