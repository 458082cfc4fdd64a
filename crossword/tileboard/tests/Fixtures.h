// Small helpers for laying words on a board in tests.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "TileBoard.h"
#include "WordLists.h"

namespace tileboard::test {

inline void SquareOf(const std::string& name, int& row, int& col) {
    col = name[0] - 'A';
    row = std::stoi(name.substr(1)) - 1;
}

// Lays `letters` from the square named like "H8"; a lower-case letter is a
// blank standing for that letter. Tentative tiles go through
// PlaceTentativeTile (so they are listed in play order); fixed ones are
// written straight onto the board.
inline void Lay(TGame& game, const std::string& square, const std::string& letters, bool across, bool tentative) {
    int row, col;
    SquareOf(square, row, col);
    for (char ch : letters) {
        const bool blank = ch >= 'a' && ch <= 'z';
        const char letter = blank ? static_cast<char>(ch - 32) : ch;
        if (ch != '.') {
            if (tentative) {
                game.PlaceTentativeTile(row, col, letter, blank);
            } else {
                game.Board[row][col].Letter = letter;
                game.Board[row][col].IsBlank = blank;
            }
        }
        (across ? col : row)++;
    }
}

// A folder of this test process's own, removed when the process ends.
inline std::filesystem::path TempDir() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("korvane-tileboard-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline TWordLists Words(const std::vector<std::string>& lines) {
    TWordLists w;
    w.LoadWords(lines);
    return w;
}

}  // namespace tileboard::test
