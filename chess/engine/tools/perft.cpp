// perft [--divide] FEN DEPTH: counts the leaves of the legal move tree below
// a position; with --divide, the count below each root move. Every argument
// is checked first: a refusal is one line on standard error, exit status 2.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "MoveGen.h"
#include "Perft.h"
#include "Position.h"
#include "ToolArgs.h"

using namespace korvane::chess;
namespace tools = korvane::tools;

namespace {

// Deeper trees than this are beyond what the machine finishes (depth 8 from
// the start position is 85 billion leaves, some ten minutes).
constexpr int kMaxDepth = 8;
constexpr std::string_view kTool = "perft";

void Usage() {
    std::fprintf(stderr, "usage: perft [--divide] \"FEN\" DEPTH   (DEPTH a whole number from 0 to %d)\n", kMaxDepth);
}

// The placement field: eight ranks of eight squares with "/" between them,
// men as the letters KQRBNP (White) and kqrbnp (Black), runs of empty
// squares as the digits 1 to 8. "" when it is one.
std::string BoardProblem(std::string_view fen) {
    const std::string_view board = fen.substr(0, fen.find(' '));
    if (board.empty()) return "no board before the first blank";
    int rank = 8, squares = 0;
    for (char c : board) {
        if (c == '/') {
            if (squares != 8) return "rank " + std::to_string(rank) + " has " + std::to_string(squares) + " squares, not 8";
            if (--rank < 1) return "more than 8 ranks";
            squares = 0;
            continue;
        }
        if (c >= '1' && c <= '8')
            squares += c - '0';
        else if (c != '\0' && std::strchr("KQRBNPkqrbnp", c))
            squares += 1;
        else
            return std::string("'") + c + "' is neither a man nor a count of empty squares 1 to 8";
        if (squares > 8) return "rank " + std::to_string(rank) + " has more than 8 squares";
    }
    if (rank > 1) return "fewer than 8 ranks";
    if (squares != 8) return "rank 1 has " + std::to_string(squares) + " squares, not 8";
    return {};
}

// The side field after the placement: exactly "w" or "b".
bool SideFieldValid(std::string_view fen) {
    std::size_t i = fen.find(' ');
    if (i == std::string_view::npos) return false;
    while (i < fen.size() && fen[i] == ' ') ++i;
    const std::size_t end = fen.find(' ', i);
    const std::string_view side = fen.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    return side == "w" || side == "b";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> options;
    const auto args = tools::Arguments(argc, argv, kTool, {"--divide"}, &options);
    if (!args) return tools::kRefused;
    if (args->size() > 2) return tools::Refuse(kTool, "one argument too many: " + tools::Quoted((*args)[2]));
    if (args->size() < 2) {
        Usage();
        return tools::kRefused;
    }
    const bool divide = !options.empty();
    const std::string& fen = (*args)[0];
    const std::string& depthText = (*args)[1];
    const auto depth = tools::WholeNumber(depthText, 0, kMaxDepth);
    if (!depth)
        return tools::Refuse(kTool, "the depth " + tools::Quoted(depthText) + " is not a whole number from 0 to " +
                                        std::to_string(kMaxDepth));
    const std::string board = BoardProblem(fen);
    if (!board.empty()) return tools::Refuse(kTool, "cannot read the position " + tools::Quoted(fen) + ": " + board);
    TChessPosition p;
    bool white = true;
    if (!SideFieldValid(fen) || !ReadFen(p, fen, white))
        return tools::Refuse(kTool, "cannot read the position " + tools::Quoted(fen) +
                                        ": the side to move after the board must be w or b");
    std::string problem = PositionProblem(p);
    if (problem.empty() && (p.At(p.king[kWhite]) != kWhiteKing || p.At(p.king[kBlack]) != kBlackKing))
        problem = p.At(p.king[kWhite]) != kWhiteKing ? "White has no king" : "Black has no king";
    if (problem.empty() && InCheck(p, white ? kBlack : kWhite))
        problem = "the side not to move is in check";
    if (!problem.empty()) return tools::Refuse(kTool, "the position " + tools::Quoted(fen) + " cannot be played: " + problem);

    const int side = white ? kWhite : kBlack;
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t nodes = 0;
    if (divide && *depth > 0) {
        for (const auto& [move, count] : PerftDivide(p, side, int(*depth))) {
            std::printf("%s %llu\n", move.c_str(), static_cast<unsigned long long>(count));
            nodes += count;
        }
    } else {
        nodes = Perft(p, side, int(*depth), InCheck(p, side));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu\n", static_cast<unsigned long long>(nodes));
    std::fprintf(stderr, "%.3f s, %.1f million nodes per second\n", seconds,
                 seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0);
    return 0;
}
