// The pawn part of the evaluation: one pass over the pawns of both colours,
// cached by pawn key in TPawnCache.
#pragma once

#include <cstdint>
#include <memory>

#include "Position.h"

namespace korvane::chess {

// Everything the rest of the evaluation uses of the pawns, from White's side
// unless said.
struct TPawnInfo {
    std::int16_t score = 0;     // pawn score, White minus Black
    std::int16_t middle = 0;    // middle-game pawn term, White minus Black
    std::uint8_t closure = 0;   // centre closure 0..3
    std::uint8_t files[2] = {0, 0};  // bit f: the side has a pawn on file f
    // Passed pawns on their side's ranks 4 to 7 (up to four, the most
    // advanced first), plain squares, 255 = none.
    std::uint8_t passed[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
    // White pawns with a Black pawn directly in front: [0] on light squares,
    // [1] on dark squares. (Each such pair also blocks a Black pawn, on the
    // other colour.)
    std::uint8_t blocked[2] = {0, 0};
    // Shelter codes 0 (best) .. 9: [side][0] king side, [side][1] queen side.
    std::uint8_t shelter[2][2] = {{0, 0}, {0, 0}};
    // Storm values 0..10: [side][0] on the king side, [side][1] on the queen
    // side.
    std::uint8_t storm[2][2] = {{0, 0}, {0, 0}};
    std::uint8_t lowFile = 0, highFile = 0;  // lowest and highest file with a pawn
};

// Passed-pawn value by plain square (White's view; Black mirrors the rank).
extern const std::int16_t kPassedPawnValue[64];

// 131072 entries of 32 bytes in one block; an entry is found by the pawn
// key's low word. Created once and never cleared.
class TPawnCache {
public:
    TPawnCache();
    ~TPawnCache();
    TPawnCache(const TPawnCache&) = delete;
    TPawnCache& operator=(const TPawnCache&) = delete;

    static constexpr int kEntries = 131072;
    bool Find(std::uint32_t low, std::uint32_t high, TPawnInfo& info) const;
    void Store(std::uint32_t low, std::uint32_t high, const TPawnInfo& info);

    struct Entry;

private:
    Entry* entries_;
};

// Computes the pawn information of the position without any cache.
void ComputePawnInfo(const TChessPosition& p, TPawnInfo& info);

// The pawn information: empty for pawn key 0, else from the cache (when
// given) or computed and stored.
void EvaluatePawns(const TChessPosition& p, TPawnInfo& info, TPawnCache* cache);

}  // namespace korvane::chess
