/*
 * Counts the paths of a given length through the legal move tree by recursion. A move that is
 * played is made on a fresh copy, so nothing has to be taken back, and GivesCheck's result goes
 * down as the child's check descriptor. PerftDivide plays the first ply itself and leaves the rest
 * to Perft.
 */
#include "Perft.h"

#include "MoveGen.h"

namespace korvane::chess {

std::uint64_t Perft(TChessPosition& p, int side, int depth, int check) {
    if (depth <= 0) return 1;
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, check, true);
    // Mate and stalemate come back as negative numbers, which must not reach the cast to unsigned
    // below.
    if (n <= 0) return 0;
    if (depth == 1) return static_cast<std::uint64_t>(n);
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        TChessPosition next = p;
        MakeMove(next, moves[i]);
        total += Perft(next, side ^ 1, depth - 1, GivesCheck(next, moves[i]));
    }
    return total;
}

std::uint64_t PerftPlayingLeaves(TChessPosition& p, int side, int depth, int check) {
    if (depth <= 0) return 1;
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, check, true);
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        TChessPosition next = p;
        MakeMove(next, moves[i]);
        total += depth == 1 ? 1 : PerftPlayingLeaves(next, side ^ 1, depth - 1, GivesCheck(next, moves[i]));
    }
    return total;
}

std::vector<std::pair<std::string, std::uint64_t>> PerftDivide(TChessPosition& p, int side, int depth) {
    std::vector<std::pair<std::string, std::uint64_t>> result;
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    for (int i = 0; i < n; ++i) {
        TChessPosition next = p;
        MakeMove(next, moves[i]);
        // With depth 1 Perft receives 0 and returns 1 for each root move.
        result.emplace_back(MoveToText(moves[i]), Perft(next, side ^ 1, depth - 1, GivesCheck(next, moves[i])));
    }
    return result;
}

}  // namespace korvane::chess
