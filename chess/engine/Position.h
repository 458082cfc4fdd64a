// The engine's position record, man codes, move words and the small square
// and move routines every other part of the engine shares.
//
// A position is one flat record without pointers. It is copied whole for
// every half-move: to play a move, copy the record and call MakeMove on the
// copy; the previous position is simply the previous record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvane::chess {

// ---------------------------------------------------------------- squares --
// Squares are 0x88 numbers: 16 x rank + file (a1 = 0, h1 = 7, a8 = 112,
// h8 = 119); a number with bit 3 or bit 7 set is off the board. Tables over
// the 64 squares use plain numbers 8 x rank + file (a1 = 0, h8 = 63).
constexpr int kNoSquare = 255;
// The king square of a side without a king (a set-up position): off the
// board, next to no square of it, and every ray, jump or step from it ends
// on a border byte.
constexpr int kNoKing = 0x0C;

constexpr bool OnBoard(int sq) { return (sq & 0x88) == 0; }
constexpr int RankOf(int sq) { return sq >> 4; }
constexpr int FileOf(int sq) { return sq & 7; }
constexpr int ToPlain(int sq) { return (sq + (sq & 7)) >> 1; }
constexpr int ToSquare(int plain) { return plain + (plain & ~7); }

// ------------------------------------------------------------- man codes --
// Bit 4 (16) marks White, bit 3 (8) Black; the low three bits are the kind;
// pawns carry one more bit (64 White, 32 Black) so a pawn test is one
// comparison. Empty squares hold 0, squares off the board 129.
enum Kind : int { kKing = 2, kPawn = 3, kKnight = 4, kBishop = 5, kRook = 6, kQueen = 7 };

constexpr std::uint8_t kEmpty = 0;
constexpr std::uint8_t kOffBoard = 129;
constexpr std::uint8_t kWhiteBit = 16;
constexpr std::uint8_t kBlackBit = 8;

constexpr std::uint8_t kWhiteKing = 18, kWhitePawn = 83, kWhiteKnight = 20,
                       kWhiteBishop = 21, kWhiteRook = 22, kWhiteQueen = 23;
constexpr std::uint8_t kBlackKing = 10, kBlackPawn = 43, kBlackKnight = 12,
                       kBlackBishop = 13, kBlackRook = 14, kBlackQueen = 15;

constexpr int KindOf(std::uint8_t man) { return man & 7; }
constexpr bool IsWhiteMan(std::uint8_t man) { return (man & kWhiteBit) != 0; }
constexpr bool IsBlackMan(std::uint8_t man) { return (man & kBlackBit) != 0; }

// Sides: 0 White, 1 Black.
constexpr int kWhite = 0;
constexpr int kBlack = 1;

// The man of a kind for a side.
std::uint8_t ManCode(int side, int kind);

// Man values for material: pawn 1, knight 320, bishop 336, rook 512,
// queen 1008, king 0. Indexed by kind.
constexpr int kManValue[8] = {0, 0, 0, 1, 320, 336, 512, 1008};

// ------------------------------------------------------- castling rights --
constexpr std::uint32_t kWhiteKingSide = 1;
constexpr std::uint32_t kWhiteQueenSide = 2;
constexpr std::uint32_t kBlackKingSide = 16;
constexpr std::uint32_t kBlackQueenSide = 32;

// ------------------------------------------------------------ move words --
// bits 0-6 to-square, 7-13 from-square (0x88), then the flags below.
// Move 0 is no move; playing it is the null move. Two moves are the same
// move when bits 0-13 agree.
constexpr std::uint32_t kMoveCapture = 1u << 14;
constexpr std::uint32_t kMovePromotion = 1u << 15;
constexpr int kPromotionShift = 16;  // bits 16-17: 0 knight, 1 bishop, 2 rook, 3 queen
constexpr std::uint32_t kMoveEnPassant = 1u << 18;
constexpr std::uint32_t kMoveCastle = 1u << 19;
constexpr std::uint32_t kMoveSixthRank = 1u << 20;      // pawn move from its sixth rank
constexpr std::uint32_t kMoveKingUntested = 1u << 21;   // king move, legality not tested
constexpr std::uint32_t kMoveCaptureGenPawn = 1u << 22; // pawn move from the capture generator
constexpr std::uint32_t kMoveSquareBits = 0x3FFF;

constexpr int MoveTo(std::uint32_t m) { return static_cast<int>(m & 127); }
constexpr int MoveFrom(std::uint32_t m) { return static_cast<int>((m >> 7) & 127); }
constexpr std::uint32_t MoveWord(int from, int to, std::uint32_t flags = 0) {
    return static_cast<std::uint32_t>(from << 7 | to) | flags;
}
constexpr bool SameMove(std::uint32_t a, std::uint32_t b) {
    return ((a ^ b) & kMoveSquareBits) == 0;
}
// The kind a promotion move makes (kKnight .. kQueen).
constexpr int PromotionKind(std::uint32_t m) { return kKnight + static_cast<int>((m >> kPromotionShift) & 3); }
constexpr std::uint32_t PromotionFlags(int kind) {
    return kMovePromotion | static_cast<std::uint32_t>(kind - kKnight) << kPromotionShift;
}

// ----------------------------------------------------------- man lists --
constexpr std::uint8_t kSlotCaptured = 128;
constexpr std::uint8_t kSlotEnd = 129;

// -------------------------------------------------------------- the record --
// Byte s + kBoardOffset of board holds 0x88 square s; every other byte holds
// kOffBoard, so rays and knight jumps from any square end on a border byte
// inside the array.
constexpr int kBoardOffset = 36;
constexpr int kBoardBytes = 192;

// The fields keep their documented order; the padding puts the board and the
// two man lists on 16-byte boundaries, so that reading a man list right after
// the record was copied is served straight from the copy's stores.
struct alignas(16) TChessPosition {
    std::int32_t enPassant;       // square a pawn passed with a double step, or 255
    std::uint32_t castling;       // rights, see above
    std::int32_t halfMoveClock;   // half-moves since a capture, pawn move or castling
    std::int32_t evenTrade;       // arrival square of an even trade, or 255
    std::uint32_t lastMove;       // 0 at the start and after a null move
    std::int32_t king[2];         // king squares, White then Black
    std::uint32_t key[2];         // position key, low word then high word
    std::uint32_t pawnKey[2];     // the same over pawns only
    std::int32_t material[2];     // sum of man values per side
    std::uint32_t signature[2];   // packed man counts per side, see below
    std::uint32_t lines[2][2];    // per side: [0] file counters, [1] rank counters
    std::uint32_t padding;
    std::uint8_t board[kBoardBytes];
    std::uint8_t men[2][16];      // 0x88 squares of the men other than the king

    TChessPosition() = default;
    TChessPosition(const TChessPosition& other) noexcept { CopyFrom(other); }
    TChessPosition& operator=(const TChessPosition& other) noexcept {
        CopyFrom(other);
        return *this;
    }

    std::uint8_t& At(int sq) { return board[sq + kBoardOffset]; }
    std::uint8_t At(int sq) const { return board[sq + kBoardOffset]; }
    std::uint8_t* Squares() { return board + kBoardOffset; }
    const std::uint8_t* Squares() const { return board + kBoardOffset; }

private:
    // The record is copied for every half-move of the search: one run of
    // 16-byte moves is much faster than the general block copy.
    void CopyFrom(const TChessPosition& other) noexcept;
};
static_assert(sizeof(TChessPosition) == 304, "the record is copied in 16-byte blocks");

inline void TChessPosition::CopyFrom(const TChessPosition& other) noexcept {
#if defined(__SSE2__)
    auto* to = reinterpret_cast<__m128i*>(this);
    const auto* from = reinterpret_cast<const __m128i*>(&other);
    const __m128i a0 = _mm_load_si128(from + 0), a1 = _mm_load_si128(from + 1), a2 = _mm_load_si128(from + 2),
                  a3 = _mm_load_si128(from + 3), a4 = _mm_load_si128(from + 4), a5 = _mm_load_si128(from + 5),
                  a6 = _mm_load_si128(from + 6), a7 = _mm_load_si128(from + 7), a8 = _mm_load_si128(from + 8),
                  a9 = _mm_load_si128(from + 9);
    _mm_store_si128(to + 0, a0); _mm_store_si128(to + 1, a1); _mm_store_si128(to + 2, a2);
    _mm_store_si128(to + 3, a3); _mm_store_si128(to + 4, a4); _mm_store_si128(to + 5, a5);
    _mm_store_si128(to + 6, a6); _mm_store_si128(to + 7, a7); _mm_store_si128(to + 8, a8);
    _mm_store_si128(to + 9, a9);
    const __m128i b0 = _mm_load_si128(from + 10), b1 = _mm_load_si128(from + 11), b2 = _mm_load_si128(from + 12),
                  b3 = _mm_load_si128(from + 13), b4 = _mm_load_si128(from + 14), b5 = _mm_load_si128(from + 15),
                  b6 = _mm_load_si128(from + 16), b7 = _mm_load_si128(from + 17), b8 = _mm_load_si128(from + 18);
    _mm_store_si128(to + 10, b0); _mm_store_si128(to + 11, b1); _mm_store_si128(to + 12, b2);
    _mm_store_si128(to + 13, b3); _mm_store_si128(to + 14, b4); _mm_store_si128(to + 15, b5);
    _mm_store_si128(to + 16, b6); _mm_store_si128(to + 17, b7); _mm_store_si128(to + 18, b8);
#else
    std::memcpy(static_cast<void*>(this), &other, sizeof other);
#endif
}

// Signature fields: bits 0-7 men including the king, 8-11 knights,
// 12-15 bishops, 16-19 rooks, 20-23 queens, 24-31 pieces.
constexpr std::uint32_t kSigMen = 0xFF;
constexpr std::uint32_t kSigKnights = 0xF00;
constexpr std::uint32_t kSigBishops = 0xF000;
constexpr std::uint32_t kSigRooks = 0xF0000;
constexpr std::uint32_t kSigQueens = 0xF00000;
constexpr std::uint32_t kSigPieces = 0xFF000000;
// What one man of a kind adds to its side's signature.
constexpr std::uint32_t kSignatureOf[8] = {0, 0, 1, 1, 0x01000101, 0x01001001, 0x01010001, 0x01100001};

constexpr int SigCount(std::uint32_t sig, std::uint32_t field) {
    return static_cast<int>((sig & field) / (field & (~field + 1)));
}
// File (or rank) counter n: rooks and queens of a side on file (rank) n.
constexpr int LineCount(std::uint32_t counters, int n) { return (counters >> (4 * n)) & 15; }

// ------------------------------------------------------------------ keys --
// A man with code c on plain square q adds kKeyTable[16q + c mod 16] to the
// low word and kKeyTable[16q + c mod 16 + 2] to the high word (exclusive or);
// pawns add the same to the pawn key.
constexpr int kKeyTableSize = 1026;
extern const std::uint32_t kKeyTable[kKeyTableSize];

// ------------------------------------------------------------- operations --
// Plays a move on the position in place (copy the record first). Move 0 is
// the null move. Castling and en passant are recognised from the squares,
// so a move word without flags plays right; a promotion needs its bit.
void MakeMove(TChessPosition& p, std::uint32_t move);

// Rebuilds keys, material, signatures, counters, man lists and king squares
// from the board. Man lists: White's from a1 upward, Black's from h8 down.
void RecomputeDerived(TChessPosition& p);

// Sets up a position from a FEN text. A text shorter than 12 characters
// stands for the start position. Returns false, leaving p and whiteToMove
// untouched, when the side field is missing or not "w" or "b".
bool ReadFen(TChessPosition& p, std::string_view text, bool& whiteToMove);
// Why the engine does not take a position to play from: "" when it does;
// otherwise what is wrong ("Black has more than one king", "White has more
// than 16 men", "a pawn on the first or last rank"). A position without a
// king is not refused here (the engine cannot play it either; CanPlay).
std::string PositionProblem(const TChessPosition& p);

// The start position (White to move).
TChessPosition StartPosition();
extern const char* const kStartFen;

std::string WriteFen(const TChessPosition& p, bool whiteToMove, int fullMoveNumber);

// 64 characters, rank 8 first, files a to h: KQRBNP, kqrbnp, "." for empty.
std::string BoardToString(const TChessPosition& p);

// Colours and ranks swapped, castling rights of the sides swapped.
void MirrorPosition(TChessPosition& p);

// "a1".."h8"; empty for a number that is not a square.
std::string SquareToText(int sq);
// The 0x88 square of a two-character text, or -1.
int TextToSquare(std::string_view text);
// "e2e4", "e7e8q".
std::string MoveToText(std::uint32_t move);
// Inverse of MoveToText (no flags but the promotion); -1 when unreadable.
std::int32_t TextToMove(std::string_view text);

// Plain-square symmetries.
constexpr int MirrorRank(int q) { return q ^ 56; }
constexpr int MirrorFile(int q) { return q ^ 7; }
constexpr int MirrorDiagonal(int q) { return ((q & 7) << 3) | (q >> 3); }
// A 12-bit book move (to in bits 0-5, from in 6-11) with both ranks mirrored.
constexpr int FlipMoveRanks(int m) { return m ^ (56 | 56 << 6); }
int SquareDistance(int q1, int q2);
// Maps the reference square into the triangle a1-d1-d4, moving the other
// three the same way.
void NormaliseForSymmetry(int& reference, int& a, int& b, int& c);

}  // namespace korvane::chess
