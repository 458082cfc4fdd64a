/*
 * Builds nine-letter puzzles, scores and rates the words made from them, words the replies to the
 * player, and stores the options. A game type gives the range of solution sizes GeneratePuzzle
 * accepts; the solution it returns sets the value of a letter, from which each word's score
 * follows. The size of the solution also sets the thresholds that turn a count of words into a
 * rating from 0 to 5, and the rating texts index their tables by that number. The free functions
 * keep no state between calls, so a caller has to pass the same letter value and thresholds
 * throughout a game.
 */
#include "Ninewords.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace korvane::ninewords {

// The three ranges meet without overlapping, so a solution of 10 to 999 words suits exactly one
// type; fewer than 10 suits none. An unknown type is treated as average.
SolutionRange RangeOf(std::uint8_t type) {
    switch (type) {
        case gtMostWords: return {61, 999};
        case gtLeastWords: return {10, 25};
        default: return {26, 60};
    }
}

std::string GameTypeText(std::uint8_t type) {
    switch (type) {
        case gtMostWords: return "Game type is set to generate the most words.";
        case gtAverageWords: return "Game type is set to generate an average number of words.";
        case gtLeastWords: return "Game type is set to generate the least words.";
        default: return "Game type is set to an unknown type.";
    }
}

std::string GameTypeQuestionText(std::uint8_t type) {
    switch (type) {
        case gtMostWords: return "generate the greatest number of words.";
        case gtAverageWords: return "generate an average number of words.";
        case gtLeastWords: return "generate the least number of words.";
        default: return "an unknown type.";
    }
}

// Cycles average, most, least and back to average; an unknown type also lands on average.
std::uint8_t NextGameType(std::uint8_t type) {
    switch (type) {
        case gtAverageWords: return gtMostWords;
        case gtMostWords: return gtLeastWords;
        default: return gtAverageWords;
    }
}

std::optional<Puzzle> GeneratePuzzle(const words::SortedWordList& main, words::WordFinder& finder, Random& rng,
                                     std::uint8_t type, const std::function<void()>& afterSolve, int maxWords) {
    const SolutionRange range = RangeOf(type);
    // Words of other lengths do not count as drawn below, so without this check a list with no
    // nine-letter word would keep the loop running for ever.
    bool anyNine = false;
    for (const auto& w : main.words())
        if (w.size() == 9) {
            anyNine = true;
            break;
        }
    if (!anyNine) return std::nullopt;
    Puzzle p;
    for (int drawn = 0; drawn < maxWords;) {
        const auto word = main.randomWord(rng);
        if (!word || word->size() != 9) continue;
        ++drawn;
        p.letters = words::ScrambleLetters(*word, rng);
        // Tries each of the nine letters in the centre, since the same letters give a different
        // solution for each. A call therefore solves at most 9 * maxWords puzzles, and afterSolve
        // runs after each one, accepted or not.
        for (int rotation = 0; rotation < 9; ++rotation) {
            finder.FindAllWords(p.letters, p.solution);
            if (afterSolve) afterSolve();
            if (p.solution.size() >= range.min && p.solution.size() <= range.max) return p;
            // Another letter moves into the centre.
            std::rotate(p.letters.begin(), p.letters.begin() + 1, p.letters.end());
        }
    }
    return std::nullopt;
}

// Shares out 1000 points so that the whole solution adds up to them once each nine-letter word has
// its bonus of 50. With 190 letters and one nine-letter word a letter is worth 950 / 190 = 5; that
// word scores 9 * 5 + 50 = 95 and the others 181 * 5 = 905.
double ComputeLetterValue(const std::vector<std::string>& solution) {
    std::size_t letters = 0, nines = 0;
    for (const auto& w : solution) {
        letters += w.size();
        if (w.size() == 9) ++nines;
    }
    // An empty solution would divide by zero.
    if (letters == 0) return 0;
    return (1000.0 - 50.0 * static_cast<double>(nines)) / static_cast<double>(letters);
}

double WordScore(std::string_view word, double letterValue) {
    return static_cast<double>(word.size()) * letterValue + (word.size() == 9 ? 50.0 : 0.0);
}

// In the default rounding mode a half goes to the even number: 2.5 becomes 2.
long RoundedScore(double score) { return std::lrint(score); }

Thresholds SetRatingThresholds(int total) {
    Thresholds t;
    const int percent[5] = {20, 40, 60, 80, 90};
    // Whole-number division rounds down: 33 words give 6, 13, 19, 26 and 29.
    for (std::size_t i = 0; i < 5; ++i) t.words[i] = total * percent[i] / 100;
    return t;
}

int RatingOf(int made, int total, const Thresholds& t) {
    // With no words all thresholds are 0 and even a count of 0 would reach the top rating.
    if (total <= 0) return 0;
    int rating = 0;
    while (rating < 5 && made >= t.words[static_cast<std::size_t>(rating)]) ++rating;
    // The number of thresholds reached, which relies on their rising order. Of 33 words, 19 made
    // passes 6, 13 and 19 but not 26: rating 3.
    return rating;
}

std::string RatingName(int rating) {
    static const char* const names[] = {"None", "FAIR", "GOOD", "VERY GOOD", "EXCELLENT", "GENIUS"};
    return names[rating >= 0 && rating <= 5 ? rating : 0];
}

std::string RatingText(int rating) {
    static const char* const names[] = {"", "Fair.", "Good.", "Very good.", "Excellent.", "Genius"};
    if (rating <= 0 || rating > 5) return "You have not made enough words to be rated.";
    return std::string("Your current rating is: ") + names[rating];
}

std::string ThresholdsText(const Thresholds& t) {
    static const char* const names[] = {"Fair: ", "Good: ", "Very good: ", "Excellent: ", "Genius: "};
    std::string s;
    for (std::size_t i = 0; i < 5; ++i) s += names[i] + std::to_string(t.words[i]) + " words. ";
    return s;
}

std::string WordsStillToFindText(const std::vector<std::string>& missed) {
    if (missed.empty()) return "There are no more words left to find.";
    // The map keeps the lengths in rising order, so short words are read first. Lengths 4, 4 and 9
    // give "2, 4 letter words. One, 9 letter word."
    std::map<std::size_t, int> byLength;
    for (const auto& w : missed) ++byLength[w.size()];
    std::string s = "Words still to find:";
    for (const auto& [length, count] : byLength) {
        if (count == 1)
            s += " One, " + std::to_string(length) + " letter word.";
        else
            s += " " + std::to_string(count) + ", " + std::to_string(length) + " letter words.";
    }
    return s;
}

// Gives the first reason that applies. The length test comes first, so back() always has a
// character to read.
std::string RefusalOf(std::string_view word, char target) {
    if (word.size() < 4) return "Words must be 4 letters or more.";
    if (word.find(target) == std::string_view::npos) return "Word does not contain the target letter.";
    if (word.back() == 'S') return "Plurals and verb forms ending in S are not allowed.";
    return "Word unknown.";
}

// Repeats the first two tests of RefusalOf only: a word ending in S is kept although it is refused
// with a reason of its own.
bool KeptAsUnknown(std::string_view word, char target) {
    return word.size() >= 4 && word.find(target) != std::string_view::npos;
}

void TOptions::CountGame(bool perfect) {
    // A perfect game raises both counts, in keeping with the rule in read() that perfect scores
    // may not exceed games played.
    if (perfect) AddCount(PerfectScores);
    AddCount(GamesPlayed);
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // These offsets are the file layout and must stay the same as those in read().
    b.setByte(69, GameType);
    b.setDouble(72, HighestScore);
    b.setInteger(80, GamesPlayed);
    b.setInteger(84, PerfectScores);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& record) {
    // Comes before any field is fetched. A record that fails this or a later check is refused
    // whole, never partly used.
    if (record.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(record, kShellFields, o);
    o.GameType = record.getByte(69);
    o.HighestScore = record.getDouble(72);
    o.GamesPlayed = record.getInteger(80);
    o.PerfectScores = record.getInteger(84);
    if (o.GameType > gtLeastWords) return std::nullopt;
    // All the words of a puzzle score 1000 (within rounding); a highest
    // score is kept only at the end of a game that was counted.
    const double h = o.HighestScore;
    // A NaN would pass both comparisons, so finiteness is tested on its own.
    if (!std::isfinite(h) || h < 0 || h > 1000.5) return std::nullopt;
    if (!CountsReadable(o.GamesPlayed, o.PerfectScores) || o.PerfectScores > o.GamesPlayed) return std::nullopt;
    if (h > 0 && o.GamesPlayed == 0) return std::nullopt;
    return o;
}

words::TextSavedGameFormat NinewordsSavedGame() {
    // The test refuses a game with too many nine-letter words: each takes 50 from the 1000 points
    // in ComputeLetterValue, and at 20 nothing would be left for the letters.
    return {"A", "[TARGET LETTERS]", 9, [](const words::TextSavedGame& g) {
                return std::count_if(g.allWords.begin(), g.allWords.end(),
                                     [](const std::string& w) { return w.size() == 9; }) <=
                       static_cast<std::ptrdiff_t>(kMostNineLetterWords);
            }};
}

}  // namespace korvane::ninewords
