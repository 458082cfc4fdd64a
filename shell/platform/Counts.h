// The stored numbers the programs add to: games played, won and lost,
// streaks, rounds, passes, session games, score totals. Every reader takes
// such a number only within what play can produce, both bounds, and every
// addition stays within what the next reader takes: a counter stops at
// kMostCount, a total at kMostTotal (or -kMostTotal), instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korvane {

// The most any counter may hold. No player gets there (a game a minute for
// nineteen years), so a stored counter above it is damaged; a counter that
// reaches it stays there.
inline constexpr std::int32_t kMostCount = 10'000'000;

// The most a total may hold (a sum of scores, a score that grows for as
// long as a game goes on), either way: far above what play reaches, far
// below what 32 bits hold.
inline constexpr std::int32_t kMostTotal = 1'000'000'000;

// True when lo <= v <= hi (64-bit, so no bound can overflow).
constexpr bool Within(std::int64_t v, std::int64_t lo, std::int64_t hi) { return lo <= v && v <= hi; }

// A counter as play leaves it: 0 .. most.
constexpr bool CountReadable(std::int64_t v, std::int64_t most = kMostCount) { return Within(v, 0, most); }

// Each counter readable (0 .. kMostCount).
template <class... T>
constexpr bool CountsReadable(T... v) {
    return (CountReadable(std::int64_t(v)) && ...);
}

// Adds `by` to a stored number, staying within least .. most (a score
// with the game's own limits).
template <class T>
constexpr void AddWithin(T& value, std::int64_t by, std::int64_t least, std::int64_t most) {
    value = static_cast<T>(std::clamp<std::int64_t>(std::int64_t(value) + by, least, most));
}

// Adds `by` to a counter, staying within 0 .. most.
template <class T>
constexpr void AddCount(T& count, std::int64_t by = 1, std::int64_t most = kMostCount) {
    AddWithin(count, by, 0, most);
}

// Adds `by` to a 32-bit total (a sum of scores), staying within
// -kMostTotal .. kMostTotal.
template <class T>
constexpr void AddTotal(T& total, std::int64_t by) {
    AddWithin(total, by, -kMostTotal, kMostTotal);
}

// A total of `count` values, each within lo .. hi, as AddTotal leaves it.
constexpr bool TotalReadable(std::int64_t total, std::int64_t count, std::int64_t lo, std::int64_t hi) {
    return Within(total, std::clamp<std::int64_t>(count * lo, -kMostTotal, kMostTotal),
                  std::clamp<std::int64_t>(count * hi, -kMostTotal, kMostTotal));
}

// Games won counted with the winning streak going on (latest) and the
// longest one, as play leaves them: the wins fall into one run before each
// game lost and the latest streak after the last, none of those runs
// longer than the longest streak. So latest <= won, won <= latest + lost x
// longest (at most (lost + 1) x longest), and with nothing lost every win
// is in the latest streak. A reset that keeps the longest streak of earlier
// games keeps this too. (Losses with a losing streak: the same, sides
// exchanged.)
constexpr bool StreaksFit(std::int64_t won, std::int64_t lost, std::int64_t latest, std::int64_t longest) {
    if (latest > won) return false;
    if (lost == 0) return latest == won;
    return won <= latest + lost * longest;
}

// The same where nothing is kept across a reset: the longest streak is one
// of those runs, so one longer than the latest ended before the latest
// began, and both fit among the games won.
constexpr bool StreaksAsPlayed(std::int64_t won, std::int64_t lost, std::int64_t latest, std::int64_t longest) {
    return StreaksFit(won, lost, latest, longest) && (longest <= latest || latest + longest <= won);
}

}  // namespace korvane
