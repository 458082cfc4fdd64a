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
    // nullopt for a record of another size or counts out of range.
    static std::optional<TStreakStatistics> decode(const RecordBuffer& b);
    friend bool operator==(const TStreakStatistics&, const TStreakStatistics&) = default;
};

}  // namespace korvane::cards
