/*
 * Counts games won and lost together with the winning streaks, and moves the four counts to and
 * from a 16-byte record. Recording stops once the games reach kMostCount, so no counter grows past
 * it. Reading at an offset takes the bytes as they are; decode adds the checks and accepts only
 * counts that play can leave.
 */
#include "StreakStatistics.h"

#include <algorithm>

#include "Counts.h"

namespace korvane::cards {

// Added in 64 bits, since the sum of two large int32 counts could overflow.
bool TStreakStatistics::Full() const { return std::int64_t(GamesLost) + GamesWon >= kMostCount; }

void TStreakStatistics::RecordGameResult(int result) {
    // At the most a count holds the figures stay as they are.
    if (Full()) return;
    if (result == kGameWon) {
        ++GamesWon;
        ++LatestWinningStreak;
        LongestWinningStreak = std::max(LongestWinningStreak, LatestWinningStreak);
    } else if (result == kGameLost) {
        ++GamesLost;
        // The longest streak stays: won, won, lost, won leaves 1 now and 2 longest.
        LatestWinningStreak = 0;
    }
}

void TStreakStatistics::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, GamesLost);
    b.setInteger(off + 4, GamesWon);
    b.setInteger(off + 8, LatestWinningStreak);
    b.setInteger(off + 12, LongestWinningStreak);
}

TStreakStatistics TStreakStatistics::read(const RecordBuffer& b, std::size_t off) {
    TStreakStatistics s;
    s.GamesLost = b.getInteger(off);
    s.GamesWon = b.getInteger(off + 4);
    s.LatestWinningStreak = b.getInteger(off + 8);
    s.LongestWinningStreak = b.getInteger(off + 12);
    return s;
}

RecordBuffer TStreakStatistics::encode() const {
    RecordBuffer b(kSize);
    write(b, 0);
    return b;
}

bool TStreakStatistics::valid() const {
    return GamesLost >= 0 && GamesWon >= 0 && std::int64_t(GamesLost) + GamesWon <= kMostCount &&
           LatestWinningStreak >= 0 && LatestWinningStreak <= LongestWinningStreak && LongestWinningStreak <= kMostCount;
}

bool TStreakStatistics::streaksFit() const {
    return StreaksFit(GamesWon, GamesLost, LatestWinningStreak, LongestWinningStreak);
}

bool TStreakStatistics::consistent() const {
    // valid comes first, so StreaksAsPlayed is asked only about counts in range.
    return valid() && StreaksAsPlayed(GamesWon, GamesLost, LatestWinningStreak, LongestWinningStreak);
}

std::optional<TStreakStatistics> TStreakStatistics::decode(const RecordBuffer& b) {
    // A wrong size is refused before read fetches integers up to offset 12.
    if (b.size() != kSize) return std::nullopt;
    const TStreakStatistics s = read(b, 0);
    if (!s.consistent()) return std::nullopt;
    return s;
}

}  // namespace korvane::cards
