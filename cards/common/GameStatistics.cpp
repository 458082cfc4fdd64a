/*
 * Keeps the running figures of finished games and turns them into bytes and spoken text.
 * RecordGameResult and ResetStatistics change a record in memory; valid() states the limits those
 * two keep, and ReadStatistics applies them to what comes from a file. Saving the options record
 * afterwards is left to the caller.
 */
#include "GameStatistics.h"

#include "Cards.h"
#include "Counts.h"

namespace korvane::cards {

void TGameStatistics::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, Played);
    b.setInteger(off + 4, Won);
    b.setInteger(off + 8, Highest);
    b.setInteger(off + 12, HighestEver);
    b.setInteger(off + 16, ScoreSum);
}

TGameStatistics TGameStatistics::read(const RecordBuffer& b, std::size_t off) {
    TGameStatistics s;
    s.Played = b.getInteger(off);
    s.Won = b.getInteger(off + 4);
    s.Highest = b.getInteger(off + 8);
    s.HighestEver = b.getInteger(off + 12);
    s.ScoreSum = b.getInteger(off + 16);
    return s;
}

bool TGameStatistics::valid() const {
    if (!CountReadable(Played) || Won < 0 || Won > Played) return false;
    if (Highest < 0 || HighestEver < Highest) return false;
    if (Played == 0) return Won == 0 && Highest == 0 && ScoreSum == 0;
    // With 3 games and a highest score of 60 the sum may be at most 180. There is no real lower
    // limit here, since scores may be negative while Highest stays at 0.
    return TotalReadable(ScoreSum, Played, std::numeric_limits<std::int32_t>::min(), Highest);
}

bool TGameStatistics::validWithin(int mostPoints, int fewestPoints) const {
    // Limiting HighestEver limits Highest too, as valid() has already shown that Highest is not
    // above it.
    return valid() && HighestEver <= mostPoints && TotalReadable(ScoreSum, Played, fewestPoints, Highest);
}

void WriteStatistics(RecordBuffer& b, std::size_t off, std::span<const TGameStatistics> s) { WriteRecords(b, off, s); }

bool ReadStatistics(const RecordBuffer& b, std::size_t off, std::span<TGameStatistics> s) {
    for (TGameStatistics& one : s) {
        one = TGameStatistics::read(b, off);
        // On failure the records read so far, this one included, have already been overwritten, so
        // the caller must not go on using the span.
        if (!one.valid()) return false;
        off += TGameStatistics::kSize;
    }
    return true;
}

HighScoreNews RecordGameResult(TGameStatistics& s, int score, bool won) {
    // At the most a count holds the figures stay as they are.
    if (s.Played >= kMostCount) return HighScoreNews::None;
    s.Played += 1;
    AddTotal(s.ScoreSum, score);
    if (won) s.Won += 1;
    // Equalling the highest is no news. With Highest 40 and HighestEver 70, a score of 60 raises
    // the first and gives BeatHighest; 75 raises both and gives BeatHighestEver.
    if (score <= s.Highest) return HighScoreNews::None;
    s.Highest = score;
    if (score <= s.HighestEver) return HighScoreNews::BeatHighest;
    s.HighestEver = score;
    return HighScoreNews::BeatHighestEver;
}

std::string_view HighScoreText(HighScoreNews news) {
    switch (news) {
        case HighScoreNews::BeatHighest: return "Congratulations! You have beaten your previous highest score.";
        case HighScoreNews::BeatHighestEver:
            return "Congratulations! Not only have you beaten your previous highest score, but you have beaten "
                   "your highest score ever!";
        case HighScoreNews::None: break;
    }
    return "";
}

// HighestEver is left alone, which is why StatisticsFigures can find it above Highest.
void ResetStatistics(TGameStatistics& s) {
    s.Played = 0;
    s.Won = 0;
    s.Highest = 0;
    s.ScoreSum = 0;
}

std::string StatisticsFigures(const TGameStatistics& s) {
    if (s.Played <= 0) return "You haven't played any games yet! ";
    std::string t = "Games played: " + std::to_string(s.Played) + ", ";
    t += "Games won: " + std::to_string(s.Won) + ", ";
    // Whole-number division drops the fraction: 100 points in 3 games is spoken as 33. The test
    // for no games above keeps the divisor from being zero.
    t += "Average score: " + std::to_string(s.ScoreSum / s.Played) + ", ";
    t += "Highest score: " + std::to_string(s.Highest);
    if (s.Highest < s.HighestEver) t += ", Highest score ever: " + std::to_string(s.HighestEver);
    return t + ". ";
}

std::string DifficultyStatisticsText(std::string_view difficulty, const TGameStatistics& s) {
    return "Here are your statistics for the  " + std::string(difficulty) + " difficulty. " + StatisticsFigures(s);
}

std::string DifficultyStatisticsResetText(std::string_view difficulty) {
    return "Your statistics for " + std::string(difficulty) + " difficulty have been reset.";
}

}  // namespace korvane::cards
