// tileboard-moves WORDLIST BOARD RACK [SKILL [SEED]]
// Runs the computer player on a board from a text file and prints its sorted
// candidates and the move it chooses. BOARD: 15 lines of 15 characters, "."
// an empty square, a letter a tile, a lower-case letter a blank tile. RACK:
// letters, "?" for a blank.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "MoveGenerator.h"

using namespace tileboard;

namespace {

bool ReadBoard(const std::string& path, TBoard& board, std::string& error) {
    InitPremiumSquares(board);
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() && row == BoardSize) continue;
        if (row >= BoardSize) {
            error = "more than 15 lines";
            return false;
        }
        if (line.size() != BoardSize) {
            error = "line " + std::to_string(row + 1) + " does not have 15 characters";
            return false;
        }
        for (int col = 0; col < BoardSize; ++col) {
            const char ch = line[col];
            if (ch == '.') continue;
            if (!std::isalpha(static_cast<unsigned char>(ch))) {
                error = std::string("unknown character '") + ch + "' at " + SquareName(row, col);
                return false;
            }
            board[row][col].Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            board[row][col].IsBlank = std::islower(static_cast<unsigned char>(ch)) ? 1 : 0;
        }
        ++row;
    }
    if (row != BoardSize) {
        error = "fewer than 15 lines";
        return false;
    }
    return true;
}

void Print(const TCandidateMove& m) {
    std::printf("%-15s %-4s %-6s %5d  %s\n", m.Word.c_str(), SquareName(m.Row, m.Col).c_str(),
                m.Across ? "across" : "down", m.Score, m.Marks.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fprintf(stderr, "usage: tileboard-moves WORDLIST BOARD RACK [SKILL [SEED]]\n");
        return 2;
    }
    TWordLists words;
    if (!words.LoadDictionary(argv[1])) {
        std::fprintf(stderr, "tileboard-moves: cannot read the word list %s\n", argv[1]);
        return 1;
    }
    TBoard board;
    std::string error;
    if (!ReadBoard(argv[2], board, error)) {
        std::fprintf(stderr, "tileboard-moves: board: %s\n", error.c_str());
        return 1;
    }
    std::string rack;
    for (const char* p = argv[3]; *p; ++p) {
        const char ch = *p;
        if (ch == '?') {
            rack.push_back(BlankTile);
        } else if (std::isalpha(static_cast<unsigned char>(ch))) {
            rack.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        } else {
            std::fprintf(stderr, "tileboard-moves: rack: unknown tile '%c'\n", ch);
            return 1;
        }
    }
    int skill = 100;
    unsigned long long seed = 1;
    try {
        if (argc > 4) skill = std::stoi(argv[4]);
        if (argc > 5) seed = std::stoull(argv[5]);
    } catch (...) {
        std::fprintf(stderr, "tileboard-moves: SKILL and SEED are numbers\n");
        return 2;
    }
    if (skill < 1 || skill > 100) {
        std::fprintf(stderr, "tileboard-moves: SKILL is 1 to 100\n");
        return 2;
    }

    korvane::Random random(seed);
    TMoveGenerator generator;
    const TCandidateMove move = generator.FindComputerMove(rack, board, skill, words, random);
    for (const auto& c : generator.Candidates()) Print(c);
    if (move.Word.empty()) {
        std::printf("no word\n");
        return 0;
    }
    std::printf("chosen %d of %zu:\n", generator.ChosenIndex(), generator.Candidates().size());
    Print(move);
    return 0;
}
