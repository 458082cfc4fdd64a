// perft FEN DEPTH [--divide]: counts the leaves of the legal move tree below
// a position; with --divide, the count below each root move.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MoveGen.h"
#include "Perft.h"
#include "Position.h"

using namespace korvane::chess;

int main(int argc, char** argv) {
    bool divide = false;
    std::string fen;
    int depth = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--divide") divide = true;
        else if (fen.empty()) fen = arg;
        else if (depth < 0) depth = std::atoi(arg.c_str());
    }
    if (fen.empty() || depth < 0) {
        std::fprintf(stderr, "usage: perft [--divide] \"FEN\" DEPTH\n");
        return 2;
    }
    TChessPosition p;
    bool white = true;
    if (!ReadFen(p, fen, white)) {
        std::fprintf(stderr, "perft: cannot read the position \"%s\"\n", fen.c_str());
        return 2;
    }
    const int side = white ? kWhite : kBlack;
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t nodes = 0;
    if (divide && depth > 0) {
        for (const auto& [move, count] : PerftDivide(p, side, depth)) {
            std::printf("%s %llu\n", move.c_str(), static_cast<unsigned long long>(count));
            nodes += count;
        }
    } else {
        nodes = Perft(p, side, depth, InCheck(p, side));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu\n", static_cast<unsigned long long>(nodes));
    std::fprintf(stderr, "%.3f s, %.1f million nodes per second\n", seconds,
                 seconds > 0 ? static_cast<double>(nodes) / seconds / 1e6 : 0.0);
    return 0;
}
