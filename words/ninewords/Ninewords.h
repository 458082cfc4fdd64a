// The ninewords model: the game types and the puzzle generator, the score
// of a word (all words of a puzzle add up to 1000), the rating thresholds
// from Fair to Genius, the answers to a refused word, and the options
// record (ZYM.opt). The grid, the word being built, the lists and the saved
// game are the letter-grid model shared with cubewords (WordSearch.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Counts.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordList.h"
#include "WordSearch.h"
#include "WordSolver.h"

namespace korvane::ninewords {

// The game type: the range of solution counts a generated puzzle must have.
enum GameType : std::uint8_t { gtMostWords = 0, gtAverageWords = 1, gtLeastWords = 2 };
struct SolutionRange {
    std::size_t min, max;
};
SolutionRange RangeOf(std::uint8_t type);
// "Game type is set to generate the most words." ...
std::string GameTypeText(std::uint8_t type);
// The type as the game-type question words it ("generate an average number
// of words.").
std::string GameTypeQuestionText(std::uint8_t type);
// F11 twice: 1 -> 0 -> 2 -> 1.
std::uint8_t NextGameType(std::uint8_t type);

struct Puzzle {
    std::string letters;  // nine letters in reading order; the fifth is the target letter
    std::vector<std::string> solution;
};

// How many nine-letter words the generator draws before it gives up.
inline constexpr int kMaxPuzzleWords = 3000;

// Draws a nine-letter word of the main list, scrambles it and tries up to
// nine rotations until the number of solutions lies in the type's range;
// afterSolve runs after each solve (the window repaints). nullopt after
// maxWords nine-letter words without a fitting puzzle, or when the list
// holds no nine-letter word.
std::optional<Puzzle> GeneratePuzzle(const words::SortedWordList& main, words::WordFinder& finder, Random& rng,
                                     std::uint8_t type, const std::function<void()>& afterSolve = {},
                                     int maxWords = kMaxPuzzleWords);

// Points per letter: (1000 - 50 x nine-letter words) / letters of all
// words; 0 for a puzzle without a solution.
double ComputeLetterValue(const std::vector<std::string>& solution);
// A word's points: its length x the letter value, 50 more for nine letters.
double WordScore(std::string_view word, double letterValue);
// Scores are spoken and shown to the nearest whole number.
long RoundedScore(double score);

// The words needed for Fair, Good, Very good, Excellent and Genius.
struct Thresholds {
    std::array<int, 5> words{};  // fair, good, very good, excellent, genius
};
Thresholds SetRatingThresholds(int total);
// 0 (none) .. 5 (genius) for the words made; 0 for a puzzle without words.
int RatingOf(int made, int total, const Thresholds& t);
// "None", "FAIR", ... "GENIUS".
std::string RatingName(int rating);
// What Shift+F4 says.
std::string RatingText(int rating);
// "Fair: 10 words. Good: 21 words. ..."
std::string ThresholdsText(const Thresholds& t);
// What F5 says of the words still to find.
std::string WordsStillToFindText(const std::vector<std::string>& missed);

// Why a word that is not in the solution was refused.
std::string RefusalOf(std::string_view word, char target);
// A refused word goes to the unknown list: four letters or more and the
// target letter in it.
bool KeptAsUnknown(std::string_view word, char target);

// ZYM.opt, 88 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 88;
    static constexpr std::size_t kSchemeAt = 24;  // the colour scheme, 44 bytes
    static constexpr int kSchemeColours = 4;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 68, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t GameType = gtAverageWords;
    double HighestScore = 0;
    std::int32_t GamesPlayed = 0;
    std::int32_t PerfectScores = 0;

    // A game ended, solved whole or not: the counts stop at kMostCount.
    void CountGame(bool perfect);
    RecordBuffer write() const;
    // nullopt for a record no program wrote: a game type out of range, a
    // highest score that is not a number of 0 .. 1000, counts outside 0 ..
    // kMostCount or more perfect scores than games played, a highest score
    // without a game.
    static std::optional<TOptions> read(const RecordBuffer& record);
};

// A nine-letter word scores 50 beside its letters, out of a puzzle's 1000:
// a solution holds at most 20 of them (with more, its letters would score
// below nothing and the words made above 1000).
inline constexpr std::size_t kMostNineLetterWords = 20;

// The saved game's lines; a solution with more nine-letter words than
// kMostNineLetterWords is refused.
words::TextSavedGameFormat NinewordsSavedGame();

}  // namespace korvane::ninewords
