// tileboard-moves WORDLIST BOARD RACK [SKILL [SEED]]
// Runs the computer player on a board from a text file and prints its sorted
// candidates and the move it chooses. BOARD: 15 lines of 15 characters, "."
// an empty square, a letter a tile, a lower-case letter a blank tile. RACK:
// letters, "?" for a blank, at most 7 tiles. SKILL 1 to 100, SEED 0 or more.
// Every argument is checked first: a refusal is one line on standard error,
// exit status 2.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MoveGenerator.h"
#include "ToolArgs.h"

using namespace tileboard;
namespace tools = korvane::tools;

namespace {

constexpr std::string_view kTool = "tileboard-moves";
// Stays within long long, so a seed that passes the check converts to unsigned long long without
// loss.
constexpr long long kMaxSeed = 999999999999999999LL;

// Fills the board row by row and stops at the first fault. On false, error holds only the reason,
// to which main adds the path, and the board may be partly filled, so the caller must not use it.
bool ReadBoard(const std::string& path, TBoard& board, std::string& error) {
    InitPremiumSquares(board);
    std::ifstream in(path);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        // A file with CRLF line ends leaves a carriage return on each line. Kept, it would make a
        // correct row 16 characters long and fail the length check below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines after the fifteenth row are skipped, so this test must come before the "more
        // than 15 lines" one. An empty line earlier goes on to the length check and is refused.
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
            // The cast matters because the character functions are undefined for negative values,
            // which a plain char can hold for bytes above 127.
            if (!std::isalpha(static_cast<unsigned char>(ch))) {
                error = std::string("unknown character '") + ch + "' at " + SquareName(row, col);
                return false;
            }
            board[row][col].Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Case is read from the original character: "c" is stored as the letter C with IsBlank
            // 1, "C" as the same letter with IsBlank 0.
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

// The rack, skill and seed are checked before a file is opened, so a bad rack is reported even
// when the word list is missing too. The word list is then read before the board.
int main(int argc, char** argv) {
    const auto arguments = tools::Arguments(argc, argv, kTool);
    if (!arguments) return tools::kRefused;
    const std::vector<std::string>& args = *arguments;
    if (args.size() < 3 || args.size() > 5) {
        std::fprintf(stderr, "usage: tileboard-moves WORDLIST BOARD RACK [SKILL [SEED]]\n");
        return tools::kRefused;
    }
    std::string rack;
    // Lower-case letters are folded to upper case here, so "sb?a" gives the same rack as "SB?A".
    // This differs from the board, where lower case marks a blank.
    for (const char ch : args[2]) {
        if (ch == '?')
            rack.push_back(BlankTile);
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))
            rack.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        else
            return tools::Refuse(kTool, "the rack " + tools::Quoted(args[2]) + " may hold only the letters A to Z and ? for a blank");
    }
    // Counts tiles after the loop has accepted each character, so a rack that is both too long and
    // has a bad character is refused for the character.
    if (rack.empty() || rack.size() > static_cast<std::size_t>(RackTileCount))
        return tools::Refuse(kTool, "the rack " + tools::Quoted(args[2]) + " must hold 1 to " +
                                        std::to_string(RackTileCount) + " tiles");
    // With SKILL and SEED left out the seed is the fixed value 1, not one taken from the clock.
    int skill = 100;
    unsigned long long seed = 1;
    if (args.size() > 3) {
        const auto n = tools::WholeNumber(args[3], 1, 100);
        if (!n) return tools::Refuse(kTool, "the skill " + tools::Quoted(args[3]) + " is not a whole number from 1 to 100");
        skill = static_cast<int>(*n);
    }
    if (args.size() > 4) {
        const auto n = tools::WholeNumber(args[4], 0, kMaxSeed);
        if (!n)
            return tools::Refuse(kTool, "the seed " + tools::Quoted(args[4]) + " is not a whole number from 0 to " +
                                            std::to_string(kMaxSeed));
        seed = static_cast<unsigned long long>(*n);
    }
    TWordLists words;
    if (!words.LoadDictionary(args[0]))
        return tools::Refuse(kTool, "cannot read the word list " + tools::Quoted(args[0]));
    // A file that loads but yields no words is a separate refusal from one that cannot be read.
    if (words.WordList().empty())
        return tools::Refuse(kTool, "the word list " + tools::Quoted(args[0]) + " holds no words");
    TBoard board;
    std::string error;
    if (!ReadBoard(args[1], board, error))
        return tools::Refuse(kTool, "the board " + tools::Quoted(args[1]) + ": " + error);

    korvane::Random random(seed);
    TMoveGenerator generator;
    // The search must run before Candidates and ChosenIndex are read, as they report on it.
    const TCandidateMove move = generator.FindComputerMove(rack, board, skill, words, random);
    for (const auto& c : generator.Candidates()) Print(c);
    // An empty Word means that no move was found. That is a valid answer, so the exit status stays
    // 0.
    if (move.Word.empty()) {
        std::printf("no word\n");
        return 0;
    }
    std::printf("chosen %d of %zu:\n", generator.ChosenIndex(), generator.Candidates().size());
    Print(move);
    return 0;
}
