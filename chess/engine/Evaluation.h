// The static evaluation: a score in centipawns for the side to move, built
// from White's side (White's terms minus Black's). Used by the search at the
// quiescence stand-pat, for frontier pruning and for the easy-move test.
#pragma once

#include <cstdint>
#include <memory>

#include "Position.h"
#include "Random.h"

namespace korvane::chess {

// Whole scores by position key: 262144 32-bit entries. Each entry holds the
// key's low word above bit 17, bits 10-17 of the high word and the score
// + 512 in 10 bits; only scores from -511 to 511 are stored.
class TEvalCache {
public:
    TEvalCache();
    TEvalCache(const TEvalCache&) = delete;
    TEvalCache& operator=(const TEvalCache&) = delete;

    static constexpr int kEntries = 262144;
    static constexpr int kMiss = 65535;
    // The stored score, or kMiss.
    int Find(std::uint32_t low, std::uint32_t high) const;
    void Store(std::uint32_t low, std::uint32_t high, int score);

private:
    std::unique_ptr<std::uint32_t[]> entries_;
};

// The score of p for side (kWhite or kBlack, the side to move). When the
// material balance alone (or with the pawns) is already at least 400 (200)
// above lazyBound, that rough score less the margin is returned at once and
// *lazy is set. The pawn and evaluation caches live for the whole program.
// Not thread safe: one engine thread evaluates.
int EvaluatePosition(const TChessPosition& p, int lazyBound, int side, bool* lazy = nullptr);

// The knight square table is the base table plus, when randomise is set,
// 0 or 1 drawn per square.
void RandomiseKnightTable(bool randomise, korvane::Random& random);

// Switches the pawn and evaluation caches on or off (both on at start);
// for tests and measurements.
void SetEvaluationCaches(bool pawnCache, bool evalCache);

}  // namespace korvane::chess
