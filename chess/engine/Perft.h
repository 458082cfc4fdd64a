// Move path enumeration: counts the leaves of the legal move tree, a check
// of the move generator against known counts and a measure of its speed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Position.h"

namespace korvane::chess {

// Leaves at depth below p with side to move and check descriptor check.
// The last ply is counted from the generator without playing its moves.
std::uint64_t Perft(TChessPosition& p, int side, int depth, int check);

// The same, playing every move down to the leaves.
std::uint64_t PerftPlayingLeaves(TChessPosition& p, int side, int depth, int check);

// Per root move (coordinate text, leaves below it), in generator order.
std::vector<std::pair<std::string, std::uint64_t>> PerftDivide(TChessPosition& p, int side, int depth);

}  // namespace korvane::chess
