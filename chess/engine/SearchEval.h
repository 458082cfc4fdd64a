// What the search asks of the evaluation: static exchange values, the static
// score of a position, and the scores of the few-men endings.
#pragma once

#include <cstdint>

#include "Position.h"

namespace korvane::chess {

int StaticExchange(TChessPosition& p, std::uint32_t move, int side);
// Score for side (the side to move); lazy set when the lazy exit was taken.
int EvaluatePosition(const TChessPosition& p, int lazyBound, int side, bool* lazy = nullptr);
// True for a material key (Black material x 65536 + White material) that
// has stored endgame knowledge.
bool EndgameSignature(std::uint32_t materialKey);
// Score from White's side; noAnswer set when there is none.
int ScoreEndgame(const TChessPosition& p, int side, bool& noAnswer);

}  // namespace korvane::chess
