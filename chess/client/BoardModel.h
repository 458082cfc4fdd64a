// The board as the chess program keeps it: the 64-character board text
// (rank 8 first, "." empty, upper case White), the square indexes of the
// cursor (1 = a8 .. 64 = h1), the capture found between two boards, the
// FEN of the preset editor, and the board queries a blind player asks.
// Plain C++; the queries read the board text by their own rules and never
// ask the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::kingside {

inline constexpr char kStartBoard[] = "rnbqkbnrpppppppp................................PPPPPPPPRNBQKBNR";
inline const std::string kEmptyBoard(64, '.');

// file and rank count from 0 (a, rank 1).
struct TSquare {
    int file = 0;
    int rank = 0;
    bool operator==(const TSquare&) const = default;
};

// Square index 1..64 in board-text order, and back.
inline int SquareIndex(TSquare s) { return s.file - 8 * s.rank + 57; }
inline TSquare SquareOfIndex(int index) { return {(index - 1) % 8, 7 - (index - 1) / 8}; }
inline char ManAt(const std::string& board, TSquare s) { return board[std::size_t(SquareIndex(s) - 1)]; }
inline void PutMan(std::string& board, TSquare s, char man) { board[std::size_t(SquareIndex(s) - 1)] = man; }
// "e2".
std::string ShortSquare(TSquare s);
// "e2" -> the square; nullopt for anything else.
std::optional<TSquare> ParseSquare(std::string_view text);

inline bool IsWhiteMan(char man) { return man >= 'A' && man <= 'Z'; }
inline bool IsBlackMan(char man) { return man >= 'a' && man <= 'z'; }

// The man taken between two boards, found by counting the men of each
// colour and kind (an en-passant capture included; a promotion is not a
// capture); 0 when none was.
char DetectCapture(const std::string& before, const std::string& after);

// Where the cursor goes after a move: the destination of the move text, or
// for castling the moving side's king as `boardBefore` shows it (White's
// when halfMoveCountAfter is odd).
std::optional<TSquare> CursorSquareForMove(const std::string& san, const std::string& boardBefore,
                                           int halfMoveCountAfter);

// A typed move "e7e8" (or "e2e1" for Black) is a promotion: the from-square
// holds the pawn of the side to move and the move ends on its last rank.
bool IsPromotion(const std::string& board, const std::string& move, int halfMoveCount);

// The preset editor's FEN: the board, " w " or " b ", then "- - 0 0".
std::string BuildFen(const std::string& board, bool whiteFirst);

// The next square (by index, wrapping) after `from` that holds a man, going
// up (+1) or down (-1) through the indexes; nullopt on a board without any.
std::optional<int> NextOccupiedIndex(const std::string& board, int from, int step);
// The next square after `from` (wrapping, `from` itself last) holding
// exactly this man.
std::optional<int> FindPieceIndex(const std::string& board, char man, int from);

// ---------------------------------------------------------------- queries

enum class TQuery { None, CanCapture, ThreatenedBy, ProtectedSquare, AttackedSquare, ProtectedMan, AttackedMan };

struct TQueryInfo {
    const char* opening;      // "Can capture "
    const char* none;         // no man listed
    const char* wrongSquare;  // the square is of the wrong kind
    bool needsMan;            // the square must hold a man (else: must be empty)
    bool remembered;          // the two messages become the last spoken text
};
const TQueryInfo& QueryInfo(TQuery q);

struct TQueryEntry {
    char man = '.';
    TSquare square;
};

// The list of a query on the square; whiteToMove decides the friendly side
// of the two empty-square queries. The caller checks the kind of square.
std::vector<TQueryEntry> RunQuery(const std::string& board, TQuery q, TSquare square, bool whiteToMove);
// The opening, colour and piece words, "on " and the square name.
std::string QueryAnswer(TQuery q, const TQueryEntry& entry);

// ----------------------------------------------------------- preset editor

// Why a man may not be put on the square of a preset board ("" when it
// may): a seventeenth man of a colour, a second king, a pawn on the first
// or last rank.
std::string PresetPlacementRefusal(const std::string& board, char man, TSquare square);
// Why the position cannot be played ("" when it can): it needs exactly one
// king of each colour, and the side not to move must not be in check.
std::string PresetPlayRefusal(const std::string& board, bool whiteFirst);

inline constexpr char kMinimumPositionText[] =
    "A minimum position must contain a Black King and a White King. You cannot play this position.";

}  // namespace korvane::kingside
