// What a capture wins or loses once every man attacking the target square
// has joined in, cheapest first, each side free to stop. Used to order
// captures and to skip losing captures in the quiescence search.
#pragma once

#include <cstdint>

#include "Position.h"

namespace korvane::chess {

// Exchange values by kind: pawn 95, knight 320, bishop 336, rook 512,
// queen 1008, king 8192.
constexpr int kExchangeValue[8] = {0, 0, 8192, 95, 320, 336, 512, 1008};

// Centipawns for side (the side making the capture). A move to an empty
// square (a quiet move or en passant) is valued 47. The board bytes are
// changed during the call and restored before it returns; no allocation.
int StaticExchange(TChessPosition& p, std::uint32_t move, int side);

}  // namespace korvane::chess
