// Legal move generation, attack tests and check detection.
//
// Generators take the position by non-const reference: the legality test
// moves men on the board bytes for a moment and puts them back, so the
// position is unchanged when a call returns.
#pragma once

#include <cstdint>

#include "Position.h"

namespace korvane::chess {

// Room for every move of any position: no position has more than 218 legal
// moves, plus at most ten king moves left untested.
constexpr int kMaxMoves = 256;

// Results of the generators when there is no legal move.
constexpr int kMated = -1;
constexpr int kStalemated = -2;

// ----------------------------------------------------- check descriptor --
// What GivesCheck hands to the generator of the next position:
//   0                    no check
//   kCheckFull (31)      found by a full attack test (castling, en passant,
//                        promotion)
//   line bits            a distant slider, or a discovered check, along that
//                        line: 1 file, 2 rank, 4 a1-h8 diagonal, 8 a8-h1
//                        diagonal
//   256 + 1024 x square + line bits (16 for a knight or pawn)
//                        contact check by the man that just moved, standing on
//                        that square: only its capture or a king move answers.
constexpr int kLineFile = 1;
constexpr int kLineRank = 2;
constexpr int kLineDiagonal = 4;      // a1-h8 direction, steps of 17
constexpr int kLineAntiDiagonal = 8;  // a8-h1 direction, steps of 15
constexpr int kLineKnight = 16;
constexpr int kCheckFull = 31;
constexpr int kCheckContact = 256;
constexpr int ContactSquare(int check) { return (check >> 10) & 127; }

// Line kind of the difference d of two 0x88 squares (d = one minus the
// other): one of the kLine values above, or 0.
struct LineKindTable {
    std::uint8_t kind[257];
    std::uint8_t adjacent[257];
    constexpr LineKindTable() : kind(), adjacent() {
        for (int d = -128; d <= 128; ++d) {
            const int a = d < 0 ? -d : d;
            std::uint8_t k = 0;
            if (a != 0 && a <= 112 && a % 16 == 0) k = kLineFile;
            else if (a > 0 && a < 8) k = kLineRank;
            else if (a != 0 && a % 17 == 0 && a / 17 <= 7) k = kLineDiagonal;
            else if (a != 0 && a % 15 == 0 && a / 15 <= 7) k = kLineAntiDiagonal;
            else if (a == 14 || a == 18 || a == 31 || a == 33) k = kLineKnight;
            kind[d + 128] = k;
            adjacent[d + 128] = (a == 1 || a == 15 || a == 16 || a == 17) ? 1 : 0;
        }
    }
};
inline constexpr LineKindTable kLineKinds{};
constexpr int LineKind(int d) { return kLineKinds.kind[d + 128]; }
constexpr bool Adjacent(int d) { return kLineKinds.adjacent[d + 128] != 0; }
// The step along a line kind (negate it for the other direction).
constexpr int LineStep(int kind) {
    return kind == kLineFile ? 16 : kind == kLineRank ? 1 : kind == kLineDiagonal ? 17 : 15;
}

constexpr int kKnightSteps[8] = {14, -14, 18, -18, 31, -31, 33, -33};
constexpr int kKingSteps[8] = {1, -1, 16, -16, 17, -17, 15, -15};

// Legal moves of the side to move into moves (room for kMaxMoves). check is
// the descriptor of the position. With full false, king moves and castling
// are not tested when not in check and carry kMoveKingUntested. Returns the
// count, or kMated / kStalemated when there is none.
int GenerateWhiteMoves(TChessPosition& p, std::uint32_t* moves, int check, bool full);
int GenerateBlackMoves(TChessPosition& p, std::uint32_t* moves, int check, bool full);
int GenerateMoves(TChessPosition& p, int side, std::uint32_t* moves, int check, bool full);

// Legal moves of side with its own check descriptor and full testing.
int CountLegalMoves(TChessPosition& p, int side);

// True when a legal move of side has the same squares. A promotion must name
// its piece (any of the four). The generated move, with all its flags, is
// stored in *legal when given.
bool IsLegalMove(TChessPosition& p, std::uint32_t move, int side, std::uint32_t* legal = nullptr);

// kCheckFull when side's king is attacked, else 0.
int InCheck(const TChessPosition& p, int side);

bool IsAttackedByBlack(const TChessPosition& p, int sq, bool slidersOnly);
bool IsAttackedByWhite(const TChessPosition& p, int sq, bool slidersOnly);
bool IsAttackedBy(const TChessPosition& p, int attacker, int sq, bool slidersOnly);

// True when the mover's king is not attacked after the move (a generated
// move, so that en passant is flagged). inCheck: the mover is in check now.
bool TestMoveLegal(TChessPosition& p, std::uint32_t move, bool inCheck);

// The check descriptor of the position after a generated move (its flags
// matter), for the side now to move.
int GivesCheck(const TChessPosition& after, std::uint32_t move);

// Captures for the quiescence search, not tested for legality; no
// under-promotions; pawn moves carry kMoveCaptureGenPawn. Returns the count.
int GenerateWhiteCaptures(const TChessPosition& p, std::uint32_t* moves);
int GenerateBlackCaptures(const TChessPosition& p, std::uint32_t* moves);

}  // namespace korvane::chess
