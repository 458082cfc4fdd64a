// Scores of the few-men endings that have stored knowledge, from White's
// side, built on the endgame table probes.
#pragma once

#include <cstdint>

#include "Position.h"

namespace korvane::chess {

// Distance from the centre by plain square (0 on d4..e5, 41 in the
// corners): the evaluation's king table and the knight ending's edge table.
extern const std::int16_t kCentreTable[64];

// Black material x 65536 + White material.
constexpr std::uint32_t MaterialKey(const TChessPosition& p) {
    return static_cast<std::uint32_t>(p.material[kBlack]) * 65536u + static_cast<std::uint32_t>(p.material[kWhite]);
}

// True for the fifteen material keys that have knowledge: king and pawn
// against king (either colour), king and pawn against king and pawn, king
// bishop and pawn against king, king and rook against king and pawn, king
// and queen against king and pawn, king and rook against king and knight,
// king rook and pawn against king and rook, king and queen against king and
// rook (each but the pawn against pawn for either colour).
bool EndgameSignature(std::uint32_t materialKey);

// The score from White's side; noAnswer is set (and 0 returned) when the
// knowledge has nothing to say (wrong side to move, a position the tables do
// not cover, an en-passant square in the pawn against pawn ending...).
int ScoreEndgame(const TChessPosition& p, int sideToMove, bool& noAnswer);

}  // namespace korvane::chess
