// The streak statistics of the games that keep them in a file of their own
// (the klondike family, hearts, the tablic solitaire): games lost and won,
// the winning streak now and the longest one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "RecordFile.h"

namespace korvane::cards {

inline constexpr int kGameWon = 1;
inline constexpr int kGameLost = 2;

// TStreakStatistics, 16 bytes: GamesLost, GamesWon, LatestWinningStreak,
// LongestWinningStreak (int32 each).
struct TStreakStatistics {
    static constexpr std::size_t kSize = 16;
    std::int32_t GamesLost = 0;
    std::int32_t GamesWon = 0;
    std::int32_t LatestWinningStreak = 0;
    std::int32_t LongestWinningStreak = 0;

    // kGameWon or kGameLost; once kMostCount games are counted (Full)
    // nothing changes.
    void RecordGameResult(int result);
    bool Full() const;

    RecordBuffer encode() const;
    // The four counts at `off` of a larger record.
    void write(RecordBuffer& b, std::size_t off) const;
    static TStreakStatistics read(const RecordBuffer& b, std::size_t off);
    // None negative, no more than kMostCount games, the streak now no
    // longer than the longest.
    bool valid() const;
    // The wins fit the streaks: they fall into one run before each game
    // lost and the latest streak after the last one, none of those runs
    // longer than the longest streak (at most (lost + 1) x longest wins),
    // and with no game lost every win is in the latest streak. This holds
    // also where a reset kept the longest streak of earlier games.
    bool streaksFit() const;
    // As play leaves the counts with nothing kept across a reset: valid,
    // the streaks fit, and the longest streak is one of those runs (the
    // latest, or one that ended before it began).
    bool consistent() const;
    // nullopt for a record of another size or counts no play leaves
    // (consistent).
    static std::optional<TStreakStatistics> decode(const RecordBuffer& b);
    friend bool operator==(const TStreakStatistics&, const TStreakStatistics&) = default;
};

}  // namespace korvane::cards
