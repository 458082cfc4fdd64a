/*
 * Works out words and their crossings from flat cell strings, stored row by row at r * cols + c,
 * where '1' ends a word and '0' is a white square without a letter. ReadSolveWords takes the runs
 * straight from such a string, with '.' for each open square, which is what SolvedCount and
 * PartlySolved look for. BuildCellMap instead follows the grid's own word lists and notes each
 * cell's word and position in both directions. The filter, solution and cell lookups then search
 * that map.
 */
#include "SolveWords.h"

#include "GridText.h"

namespace cluegrid {

using xword::IsLetter;
using xword::UpperCaseLetter;

namespace {

bool White(char c) { return c == '0' || IsLetter(c); }
char Shown(char c) { return c == '0' ? '.' : UpperCaseLetter(c); }

}  // namespace

// A word has at least two squares: in a grid three columns wide, the row "a01" gives "A." and the
// row "1B1" gives nothing. A string that does not match the grid's size gives an empty list.
std::vector<std::string> ReadSolveWords(const std::string& solve, int rows, int cols, bool down) {
    std::vector<std::string> words;
    if (rows < 1 || cols < 1 || solve.size() != static_cast<std::size_t>(rows * cols)) return words;
    auto at = [&](int r, int c) { return solve[static_cast<std::size_t>(r * cols + c)]; };
    if (!down) {
        for (int r = 0; r < rows; ++r) {
            std::string run;
            // Runs one column past the edge and reads a '1' there, so a word reaching the last
            // column is closed by the same branch as the others.
            for (int c = 0; c <= cols; ++c) {
                const char ch = c < cols ? at(r, c) : '1';
                if (White(ch)) {
                    run += Shown(ch);
                    continue;
                }
                if (run.size() >= 2) words.push_back(run);
                run.clear();
            }
        }
        return words;
    }
    // Words come out in the order of their first squares, row by row. The last row is left out, as
    // no down word of two squares can start there.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (!White(at(r, c)) || !White(at(r + 1, c))) continue;
            // Only the top square of a run starts a word; otherwise each lower square would add a
            // shorter copy of it.
            if (r > 0 && at(r - 1, c) != '1') continue;
            std::string word;
            for (int k = r; k < rows && White(at(k, c)); ++k) word += Shown(at(k, c));
            words.push_back(word);
        }
    }
    return words;
}

// Entries count rows and columns from 1, the cell strings from 0: row 5, column 1 becomes 4 and 0.
// On failure row and col are left untouched.
bool GetWordStart(const std::string& entry, int& row, int& col) {
    xword::TWordEntry e;
    if (!xword::ParseEntry(entry, e)) return false;
    row = e.Row - 1;
    col = e.Col - 1;
    return true;
}

TCellMap BuildCellMap(const xword::TXWordGrid& grid) {
    const int rows = grid.Rows(), cols = grid.Cols();
    const std::string& cells = grid.CellContents();
    TCellMap map(static_cast<std::size_t>(rows * cols));
    if (cells.size() != map.size()) return map;
    auto walk = [&](const std::vector<std::string>& list, bool down) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            int r = 0, c = 0;
            if (!GetWordStart(list[k], r, c)) continue;
            int pos = 1;
            // Follows the word to the grid's edge or the next '1'. An entry that starts outside
            // the grid marks no cell.
            while (r >= 0 && c >= 0 && r < rows && c < cols && cells[static_cast<std::size_t>(r * cols + c)] != '1') {
                TCellWordRef& ref = map[static_cast<std::size_t>(r * cols + c)];
                (down ? ref.DownWord : ref.AcrossWord) = static_cast<int>(k);
                (down ? ref.DownPos : ref.AcrossPos) = pos++;
                (down ? r : c)++;
            }
        }
    };
    walk(grid.AcrossWords(), false);
    walk(grid.DownWords(), true);
    return map;
}

// Collects the words that cross the given one; across names the direction of the words collected,
// so the given word runs the other way.
TClueFilter BuildClueFilter(const TCellMap& map, bool across, int word) {
    TClueFilter filter;
    for (const TCellWordRef& ref : map) {
        const int from = across ? ref.DownWord : ref.AcrossWord;
        const int to = across ? ref.AcrossWord : ref.DownWord;
        if (from == word && to >= 0 && to <= 255) filter.set(static_cast<std::size_t>(to));
    }
    return filter;
}

// Going through the cells row by row meets a word's letters in reading order in both directions.
// It stops at position length, and a length beyond the word's end gives the whole word.
std::string SolutionOfWord(const TCellMap& map, const std::string& cells, bool down, int word, int length) {
    std::string out;
    for (std::size_t i = 0; i < map.size() && i < cells.size(); ++i) {
        const int w = down ? map[i].DownWord : map[i].AcrossWord;
        if (w != word) continue;
        out += UpperCaseLetter(cells[i]);
        if ((down ? map[i].DownPos : map[i].AcrossPos) == length) break;
    }
    return out;
}

std::vector<std::size_t> CellsOfWord(const TCellMap& map, bool down, int word) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < map.size(); ++i)
        if ((down ? map[i].DownWord : map[i].AcrossWord) == word) out.push_back(i);
    return out;
}

bool HasSolution(const std::string& cells) { return cells.find('0') == std::string::npos; }
bool GridIsFull(const std::string& solve) { return solve.find('0') == std::string::npos; }

int SolvedCount(const std::vector<std::string>& words) {
    int n = 0;
    for (const auto& w : words) n += w.find('.') == std::string::npos;
    return n;
}

// True for "A..", but false for "..." and "ABC".
bool PartlySolved(const std::string& word) {
    const int dots = xword::CountChar('.', word);
    return dots > 0 && dots < static_cast<int>(word.size());
}

// Each part ends in a space so that the two join into one text. Only a count of 1 is written as a
// word; none solved reads as "0".
std::string ProgressText(int acrossSolved, int acrossTotal, int downSolved, int downTotal, bool verbose) {
    auto part = [verbose](int solved, int total, const char* dir) {
        const std::string d = dir, n = std::to_string(total);
        if (verbose) {
            if (solved == 1) return "You have solved one " + d + " clue out of a total of " + n + " " + d + " clues. ";
            return "You have solved " + std::to_string(solved) + " " + d + " clues out of a total of " + n + " " + d +
                   " clues. ";
        }
        if (solved == 1) return "Solved one " + d + " clue out of " + n + ". ";
        return "Solved " + std::to_string(solved) + " " + d + " clues out of " + n + ". ";
    };
    return part(acrossSolved, acrossTotal, "across") + part(downSolved, downTotal, "down");
}

}  // namespace cluegrid
