// Standard algebraic notation of moves.
#pragma once

#include <cstdint>
#include <string>

#include "Position.h"

namespace korvane::chess {

// The SAN text of a move ("Nbd2", "exd5", "e8=Q", "O-O", "Qh4#"), then plays
// the move on p. A check adds "+", a mate "#", a stalemate "=".
// moverWasBlack tells whose move it was. A move from an empty square is
// written in coordinates and not played.
std::string MoveToSan(TChessPosition& p, std::uint32_t move, bool& moverWasBlack);

// The same on a copy: p is unchanged.
std::string MoveSan(const TChessPosition& p, std::uint32_t move);

// A line of moves (ended by 0, at most 64 taken): each move as one blank and
// its SAN, with "." after every move of Black.
std::string PvToSan(const TChessPosition& p, const std::uint32_t* moves);

}  // namespace korvane::chess
