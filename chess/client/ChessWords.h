// The chess program's spoken vocabulary: square names, colour and piece
// words, square contents, moves in standard notation and in coordinates,
// skill names, the captured men and the last two moves. Plain C++.
//
// The colour and piece words end with a blank, so texts built from them
// can hold two blanks in a row; they are spoken as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane::kingside {

// A double quote, the file letter, a double quote, a blank and the rank
// digit: "\"e\" 4". file and rank count from 0 (a, rank 1).
std::string SquareName(int file, int rank);
// "white " for an upper-case letter, "black " for a lower-case one.
std::string ColourWord(char man);
// "king " .. "pawn ", "no piece " otherwise.
std::string PieceWord(char man);
// "White pawn.", "Empty square." ...
std::string SquareContents(char man);

// The engine's move text (Nf3, exd5, e8=Q+, O-O) as words.
std::string SanToSpeech(std::string_view san);
// "e2e4" as the two square names; a promotion "e7e8q" adds the piece word.
std::string MoveToSpeakString(std::string_view move);

// "Beginner" .. "Expert".
std::string SkillLevelName(int skill);

// The captured men after the opening: grouped (queen, rook, knight, bishop,
// pawn) or, byOrder, in the order of capture.
std::string CapturedPiecesText(const std::string& opening, const std::string& men, bool byOrder);
// L: the last two moves (or the first).
std::string LastMovesText(const std::vector<std::string>& moveTexts);

}  // namespace korvane::kingside
