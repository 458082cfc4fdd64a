/*
 * Keeps search results by position so that a later visit can reuse a score, a bound or at least a
 * move, and counts how moves have fared. Storing and probing hash the position the same way, pick
 * a bucket in the half of the side to move and compare lock bits. A probe succeeds only on a deep
 * enough entry that carries the current tag. NewSearch changes that tag, so entries of the
 * previous search still supply moves but are replaced before current ones.
 */
#include "HashTable.h"

#include <cstring>

#include "MoveGen.h"

namespace korvane::chess {

namespace {

// The two tag bits sit in the holes of kMoveStoreBits: 3 + 18 = 21 and 10 + 18 = 28, so tag and
// move share word 1 without overlapping.
constexpr std::uint32_t kTagA = 1u << 21;
constexpr std::uint32_t kTagB = 1u << 28;
constexpr std::uint32_t kTagBits = kTagA | kTagB;
constexpr std::uint32_t kLockBits = 0xFFFFFFE0u;  // bits 5-31 of word 0
constexpr std::uint32_t kHashLockBits = 0xFFF00000u;
constexpr std::uint32_t kKeyLockBits = 0x000FFFE0u;
// Move bits 0-13 without bits 3 and 10, shifted to bits 18-31 of word 1.
constexpr std::uint32_t kMoveStoreBits = 0x3BF7u;
constexpr int kMoveShift = 18;

// Makes the stored score non-negative: the lowest accepted score, -11000, becomes 5384.
constexpr int kScoreBias = 16384;
constexpr int kMateZone = 9000;

int EntryDepth(std::uint32_t w0) { return static_cast<int>(w0 & 31); }
int EntryScore(std::uint32_t w1) { return static_cast<int>(w1 & 0x7FFF) - kScoreBias; }
int EntryBound(std::uint32_t w1) { return static_cast<int>((w1 >> 16) & 3); }
std::uint32_t EntryMove(std::uint32_t w1) { return (w1 >> kMoveShift) & kMoveStoreBits; }

}  // namespace

THashTable::THashTable() {
    tag_ = kTagA;
    SetHashSize(4);
    ClearHistory();
}

void THashTable::SetHashSize(int megabytes) {
    if (megabytes == requested_ && table_ != nullptr) return;
    requested_ = megabytes;
    int n = megabytes < 4 ? 4 : megabytes > 64 ? 64 : megabytes;
    int size = 4;
    while (size * 2 <= n) size *= 2;
    // The old block goes before the new one is requested, so two tables never exist together. With
    // table_ null, a failed allocation can be retried with the same number.
    block_.reset();
    table_ = nullptr;
    sizeBytes_ = size << 20;
    block_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(sizeBytes_) + 256);  // zeroed
    const auto address = reinterpret_cast<std::uintptr_t>(block_.get());
    // Rounds up to a multiple of 256: an address ending in 0x10 skips 240 bytes. The 256 spare
    // bytes cover the largest skip, 255.
    table_ = reinterpret_cast<std::uint32_t*>(block_.get() + ((256 - (address & 255)) & 255));
    // 32 bytes are one 16-byte bucket in each half. 4 MB gives 131072 buckets per half, a power of
    // two, as the mask needs.
    bucketsPerHalf_ = static_cast<std::uint32_t>(sizeBytes_ / 32);
    mask_ = bucketsPerHalf_ - 1;
}

void THashTable::NewSearch(bool clear) {
    if (clear) {
        std::memset(table_, 0, static_cast<std::size_t>(sizeBytes_));
        tag_ = kTagA;
        return;
    }
    switch (tag_) {
        case kTagA: tag_ = kTagB; break;
        case kTagB: tag_ = kTagBits; break;
        case kTagBits: tag_ = 0; break;
        default: tag_ = kTagA; break;
    }
}

bool THashTable::ProbeTable(const TChessPosition& p, int beta, int side, int ply, int depth, std::uint32_t& move,
                            int& score, int& bound) const {
    move = 0;
    bound = kBoundUnknown;
    const std::uint32_t h = HashValue(p);
    if (h == 0) return false;
    const std::uint32_t* bucket = Bucket(h, side);
    // The entry is chosen by the hash bits of the lock alone; its key bits
    // must then agree too, else the probe misses (the other entry is not
    // tried).
    const std::uint32_t hashLock = h & kHashLockBits;
    const std::uint32_t* entry;
    if ((bucket[0] & kHashLockBits) == hashLock) entry = bucket;
    else if ((bucket[2] & kHashLockBits) == hashLock) entry = bucket + 2;
    else return false;
    if ((entry[0] & kKeyLockBits) != (p.key[1] & kKeyLockBits)) return false;

    const std::uint32_t w0 = entry[0], w1 = entry[1];
    move = EntryMove(w1);
    score = EntryScore(w1);
    bound = EntryBound(w1);
    if (bound == kBoundExact) {
        if (score > kMateZone) score -= ply;
        else if (score < -kMateZone) score += ply;
    }
    // This comes before the depth tests, so the depth 0 entries of StorePv keep their move however
    // deep the search is.
    if (bound == kBoundMoveOnly) return false;
    const int entryDepth = EntryDepth(w0);
    if (entryDepth >= depth) return (w1 & kTagBits) == tag_;
    // For depth 8, an entry of depth 3 loses its move and one of depth 4 keeps it; from depth 6 on
    // it can also advise against the null move.
    if (entryDepth + 4 < depth) move = 0;
    if (entryDepth + 2 >= depth && bound != kBoundLower && score <= beta) bound = kBoundNoNull;
    return false;
}

void THashTable::StoreTable(const TChessPosition& p, int depth, int side, int ply, std::uint32_t move, int score,
                            int bound) {
    lastMove_ = move;
    if (depth < 0 || score > 11000 || score < -11000) return;
    // An exact mate score is stored relative to this position: 9995 at ply 3 is kept as 9998 and
    // read at ply 5 as 9993. Other bounds are cut to the edge of the zone, which ProbeTable leaves
    // unadjusted.
    if (score > kMateZone) {
        if (bound == kBoundUpper) return;
        if (bound == kBoundExact) score += ply;
        else score = kMateZone;
        ++depth;
    } else if (score < -kMateZone) {
        if (bound == kBoundLower) return;
        if (bound == kBoundExact) score -= ply;
        else score = -kMateZone;
        ++depth;
    }
    const std::uint32_t h = HashValue(p);
    const std::uint32_t lock = (h & kHashLockBits) | (p.key[1] & kKeyLockBits);
    std::uint32_t* bucket = Bucket(h, side);
    std::uint32_t* entry;
    if ((bucket[0] & kLockBits) == lock) {
        entry = bucket;
    } else if ((bucket[2] & kLockBits) == lock) {
        entry = bucket + 2;
    } else {
        const bool firstCurrent = (bucket[1] & kTagBits) == tag_;
        const bool secondCurrent = (bucket[3] & kTagBits) == tag_;
        // With both entries current, a deeper first entry is spared and the second gives way,
        // except that a move-only store takes the first. Otherwise an entry of another generation
        // is overwritten, the first by preference.
        if (firstCurrent && secondCurrent)
            entry = (EntryDepth(bucket[0]) > depth && bound != kBoundMoveOnly) ? bucket + 2 : bucket;
        else if (firstCurrent)
            entry = bucket + 2;
        else
            entry = bucket;
    }
    entry[0] = lock | static_cast<std::uint32_t>(depth > 31 ? 31 : depth);
    entry[1] = (move & kMoveStoreBits) << kMoveShift | static_cast<std::uint32_t>(bound) << 16 | tag_ |
               static_cast<std::uint32_t>(score + kScoreBias);
}

void THashTable::StorePv(const TChessPosition& p, const std::uint32_t* line, int side) {
    TChessPosition copy = p;
    for (int i = 0; line[i] != 0; ++i) {
        std::uint32_t legal = 0;
        if (!IsLegalMove(copy, line[i], side, &legal)) break;
        // Stores the generator's own word, whose flags MakeMove then gets, not the word from the
        // line.
        StoreTable(copy, 0, side, 0, legal, 0, kBoundMoveOnly);
        MakeMove(copy, legal);
        side ^= 1;
    }
}

void THashTable::ClearHistory() {
    for (int i = 0; i < kHistorySize; ++i) {
        history_[i] = 0;
        // Starting at 1 keeps IsHistoryPoor from dividing by zero and rates an untried move as
        // good.
        tried_[i] = 1;
        cut_[i] = 1;
    }
}

void THashTable::CreditHistory(std::uint32_t move, int depth, const TChessPosition& before, bool cutOff) {
    const int i = HistoryIndex(move, before.At(MoveFrom(move)));
    if ((move & (kMoveCapture | kMovePromotion)) == 0) {
        if (tried_[i] + 1 > 16000) {
            for (int k = 0; k < 4096; ++k) {
                // Halving both counters keeps their ratio roughly, and the + 1 keeps them above
                // zero.
                tried_[k] = tried_[k] / 2 + 1;
                cut_[k] = cut_[k] / 2 + 1;
            }
        }
        ++tried_[i];
        if (cutOff) ++cut_[i];
    }
    if (depth >= 1) {
        const int add = depth * depth;
        if (history_[i] + add > 16000)
            for (int k = 0; k < 4096; ++k) history_[k] /= 2;
        history_[i] += add;
    }
}

}  // namespace korvane::chess
