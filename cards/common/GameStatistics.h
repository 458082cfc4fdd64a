// The statistics record that several card games keep in their options
// record, one per difficulty or scoring system: games played and won, the
// highest score since the last reset and ever, and the sum of the scores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "RecordFile.h"

namespace korvane::cards {

// TGameStatistics, 20 bytes.
struct TGameStatistics {
    static constexpr std::size_t kSize = 20;
    std::int32_t Played = 0;
    std::int32_t Won = 0;
    std::int32_t Highest = 0;      // since the last reset
    std::int32_t HighestEver = 0;  // never reset
    std::int32_t ScoreSum = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TGameStatistics read(const RecordBuffer& b, std::size_t off);
    // What a record kept by RecordGameResult and ResetStatistics can hold:
    // no count negative or above kMostCount, no more won than played; the
    // highest scores never below zero (they start there and only rise) and
    // the one since the reset no higher than the one ever; nothing but the
    // highest ever before the first game; and a sum within kMostTotal and
    // no more than the played games each at the highest.
    bool valid() const;
    // valid(), with no score above `mostPoints`, the most a game can give,
    // and, where a game cannot score below `fewestPoints`, no sum below the
    // played games each at that.
    bool validWithin(int mostPoints, int fewestPoints = std::numeric_limits<int>::min()) const;

    friend bool operator==(const TGameStatistics&, const TGameStatistics&) = default;
};

// The records of each difficulty or scoring system, one after the other
// from `off`. Reading fails when one of them is out of range.
void WriteStatistics(RecordBuffer& b, std::size_t off, std::span<const TGameStatistics> s);
bool ReadStatistics(const RecordBuffer& b, std::size_t off, std::span<TGameStatistics> s);

inline constexpr std::string_view kGameWonText = "Congratulations! You have won this game.";

enum class HighScoreNews { None, BeatHighest, BeatHighestEver };

// A finished game: played + 1, the score added (the sum stays within
// kMostTotal), won + 1 when won, and the highest scores raised. Tells which
// highest score the game beat. Once kMostCount games are counted nothing
// changes.
HighScoreNews RecordGameResult(TGameStatistics& s, int score, bool won);

// "Congratulations! You have beaten your previous highest score." and the
// one for the highest ever; "" for None.
std::string_view HighScoreText(HighScoreNews news);

// A reset: everything but the highest score ever back to zero.
void ResetStatistics(TGameStatistics& s);

// The figures as spoken after the game's own opening words: "You haven't
// played any games yet! ", or "Games played: 3, Games won: 1, Average
// score: 40, Highest score: 60. " (with ", Highest score ever: 70. " when
// the highest since the reset is below it).
std::string StatisticsFigures(const TGameStatistics& s);

// The words of the games with statistics per difficulty: "Here are your
// statistics for the  Easy difficulty. " and the figures; "Your statistics
// for Easy difficulty have been reset.".
std::string DifficultyStatisticsText(std::string_view difficulty, const TGameStatistics& s);
std::string DifficultyStatisticsResetText(std::string_view difficulty);

}  // namespace korvane::cards
