// The transposition table and the history tables that rate quiet moves.
//
// The table has two halves of equal size, the first for positions with White
// to move, the second for Black to move. A half is an array of 16-byte
// buckets; a bucket holds two entries of two 32-bit words:
//   word 0: bits 20-31 of the hash value H, bits 5-19 of the key's high word
//           (together the 27-bit lock), bits 0-4 the depth (at most 31);
//   word 1: bits 0-14 score + 16384, bits 16-17 the bound, bits 18-31 the
//           move's bits 0-13 without bits 3 and 10 (always 0 between real
//           squares), which leaves bits 21 and 28 to the generation tag.
// H = key low word ^ en-passant square ^ castling rights; the bucket is
// H & mask in the half of the side to move.
#pragma once

#include <cstdint>
#include <memory>

#include "Position.h"

namespace korvane::chess {

// Bound types of an entry, and what ProbeTable reports beside them.
constexpr int kBoundMoveOnly = 0;
constexpr int kBoundLower = 1;
constexpr int kBoundUpper = 2;
constexpr int kBoundExact = 3;
constexpr int kBoundNoNull = 4;    // probe: a shallow upper bound, skip the null move
constexpr int kBoundUnknown = 5;   // probe: nothing known

// History index of a move: to-square x 16 + the moving man mod 16, plus 2048
// for a capture or promotion.
constexpr int kHistorySize = 4097;

class THashTable {
public:
    THashTable();  // 4 MB, empty
    THashTable(const THashTable&) = delete;
    THashTable& operator=(const THashTable&) = delete;

    // Resizes to 4, 8, 16, 32 or 64 MB: the largest that does not exceed
    // megabytes (limited to 4..64). The same number as last time keeps the
    // table and its contents; a new size starts empty.
    void SetHashSize(int megabytes);
    // With clear: every entry zero, generation tag reset. Without: the next
    // generation (entries of earlier ones give moves but no cut-offs).
    void NewSearch(bool clear);

    // Looks the position up. Out: move (0 = none), score (mate distance
    // counted from this ply), bound (kBound*; kBoundNoNull for a shallow
    // upper bound, kBoundUnknown on a miss). True only for an entry of the
    // current generation at least depth deep.
    bool ProbeTable(const TChessPosition& p, int beta, int side, int ply, int depth, std::uint32_t& move, int& score,
                    int& bound) const;
    void StoreTable(const TChessPosition& p, int depth, int side, int ply, std::uint32_t move, int score, int bound);
    // Stores the moves of a zero-ended line as move-only entries along the
    // line while each is legal; side is to move in p.
    void StorePv(const TChessPosition& p, const std::uint32_t* line, int side);
    // Starts loading the position's bucket into the cache.
    void Prefetch(const TChessPosition& p, int side) const { __builtin_prefetch(Bucket(HashValue(p), side)); }
    // The move handed to the last StoreTable.
    std::uint32_t LastStoredMove() const { return lastMove_; }

    int SizeBytes() const { return sizeBytes_; }
    int SizeMegabytes() const { return sizeBytes_ >> 20; }
    int BucketsPerHalf() const { return bucketsPerHalf_; }
    // Address of the first bucket (a multiple of 256).
    const void* TableStart() const { return table_; }

    // History tables.
    void ClearHistory();
    // Quiet moves count as tried (and cut off with cutOff); depth >= 1 adds
    // depth x depth to the move's history score. before: the position the
    // move is played from.
    void CreditHistory(std::uint32_t move, int depth, const TChessPosition& before, bool cutOff);
    int HistoryScore(std::uint32_t move, const TChessPosition& before) const {
        return history_[HistoryIndex(move, before.At(MoveFrom(move)))];
    }
    // True when the move caused a cut-off in less than about 23% of the
    // times it was tried. after: the position after the move.
    bool IsHistoryPoor(std::uint32_t move, const TChessPosition& after) const {
        const int i = HistoryIndex(move, after.At(MoveTo(move)));
        return static_cast<std::int64_t>(cut_[i]) * 65536 / tried_[i] < 15000;
    }
    static int HistoryIndex(std::uint32_t move, std::uint8_t man) {
        return MoveTo(move) * 16 + (man & 15) + ((move & (kMoveCapture | kMovePromotion)) ? 2048 : 0);
    }
    int HistoryAt(int index) const { return history_[index]; }
    int TriedAt(int index) const { return tried_[index]; }
    int CutAt(int index) const { return cut_[index]; }

    // The generation tag written into new entries (bits 21 and 28).
    std::uint32_t GenerationTag() const { return tag_; }

private:
    static std::uint32_t HashValue(const TChessPosition& p) {
        return p.key[0] ^ static_cast<std::uint32_t>(p.enPassant) ^ p.castling;
    }
    std::uint32_t* Bucket(std::uint32_t h, int side) const {
        return table_ + 4 * (static_cast<std::uint32_t>(side) * bucketsPerHalf_ + (h & mask_));
    }

    std::unique_ptr<std::uint8_t[]> block_;
    std::uint32_t* table_ = nullptr;
    int sizeBytes_ = 0;
    std::uint32_t bucketsPerHalf_ = 0;
    std::uint32_t mask_ = 0;
    std::uint32_t tag_ = 0;
    int requested_ = 0;
    std::uint32_t lastMove_ = 0;

    std::int32_t history_[kHistorySize];
    std::int32_t tried_[kHistorySize];
    std::int32_t cut_[kHistorySize];
};

}  // namespace korvane::chess
