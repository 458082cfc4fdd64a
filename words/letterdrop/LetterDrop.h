// The letter drop model: level after level six scrambled letters and a
// number of words to make from them, against a clock that shortens each
// level or untimed. The game record (saved whole between levels), the level
// being played, word making and scoring, the clock texts, the options
// record (JEX.opt) and the saved game's format (letterdrop.gam).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Counts.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordList.h"
#include "WordSearch.h"
#include "WordSolver.h"

namespace korvane::letterdrop {

// The game state: the first field of the game record.
enum TGameState : std::uint8_t {
    gs_Welcome = 0,
    gs_None = 1,
    gs_ChooseTimed = 2,
    gs_LevelReady = 3,
    gs_MakingWords = 4,
    gs_CheckingWord = 5,
    gs_EndOfLevel = 6,
    gs_TimeUp = 7,
    gs_GameOver = 8,
    gs_ConfirmQuit = 9,
};

inline constexpr int kStartTimeLimit = 315;
inline constexpr int kShortestTimeLimit = 15;
inline constexpr int kTimeStep = 15;
inline constexpr int kMaxUsedWords = 60;
inline constexpr std::size_t kMinSolutions = 21;
inline constexpr std::size_t kMaxSolutions = 42;
inline constexpr int kPointsPerLetter = 10;
inline constexpr int kSixLetterBonus = 100;
inline constexpr int kTimeBonusPerSecond = 10;
inline constexpr int kClockTickBelow = 30;
// The most a level can score: every word required (at most 42 / 3) a
// six-letter word, and a timed level finished with all of the first
// level's 300 seconds left.
inline constexpr int kMostWordsRequired = static_cast<int>(kMaxSolutions / 3);
inline constexpr std::int32_t kMostLevelScore =
    kMostWordsRequired * (6 * kPointsPerLetter + kSixLetterBonus) + (kStartTimeLimit - kTimeStep) * kTimeBonusPerSecond;

// The game record, saved whole at offset 12 of letterdrop.gam.
struct TGameRecord {
    static constexpr std::size_t kSize = 692;  // bytes 12 .. 703
    std::uint8_t State = gs_None;
    std::int32_t TotalScore = 0;
    std::int32_t Level = 0;  // the current or last level, 0 before the first
    std::int32_t TimeLimit = kStartTimeLimit;
    bool Timed = true;
    std::int32_t UsedCount = 0;
    std::array<std::string, kMaxUsedWords> UsedWords{};

    void write(RecordBuffer& b, std::size_t at) const;
    // Every field range-checked, and checked against the levels played: a
    // level of 0 .. kMostCount, its time limit, a total of up to
    // kMostLevelScore a level. nullopt for a record that fails.
    static std::optional<TGameRecord> read(const RecordBuffer& b, std::size_t at);
    bool used(std::string_view word) const;
    // Records a used six-letter word; nothing once the 60 slots are full.
    void addUsed(std::string_view word);
};

// A level that has been set up: its letters and its words.
struct LevelSetUp {
    std::string letters;             // six scrambled letters
    std::vector<std::string> words;  // every word of 3 to 6 letters they make
};

// How many words are drawn for a level before the list is found wanting.
inline constexpr int kMaxLevelDraws = 50000;

// Picks an unused six-letter word whose scrambled letters make 21 .. 42
// words; nullopt after maxDraws draws without one.
std::optional<LevelSetUp> SetUpLevel(const words::SortedWordList& list, words::WordFinder& finder, Random& rng,
                                     const TGameRecord& game, int maxDraws = kMaxLevelDraws);
// The level being played (not saved: a game is saved between levels).
struct TLevel {
    std::string Letters = "      ";  // a blank marks a letter moved into the word
    std::string Word;
    std::vector<int> From;            // the position (1 .. 6) each letter of the word came from
    int Position = 1;                 // the available letter the player is on
    words::WordListBox Words;         // the level's words
    words::WordListBox NotFound;      // those not found yet
    int WordsRequired = 0;
    int WordsFound = 0;
    std::int32_t WordScore = 0;
    std::int32_t SixLetterBonus = 0;
    std::int32_t TimeBonus = 0;
    int SecondsRemaining = 0;
    int SecondsElapsed = 0;

    char letterAt(int position) const { return Letters[static_cast<std::size_t>(position - 1)]; }
    // Moves the letter at a position (1 .. 6) into the word; false for a blank.
    bool MoveLetterToWord(int position);
    // The first position holding the letter, or 0.
    int Find(char letter) const;
    // Puts the word's last letter back; 0 when the word is empty.
    char RemoveLastLetter();
    void ClearWord();
    // Left (-1) or right (+1) with the wrap; true when it wrapped.
    bool MoveCurrentPosition(int direction);
    int SixLetterWords() const;
    int SixLetterWordsNotFound() const;
};

enum class WordCheck { Empty, NotKnown, AlreadyFound, Good };

// The whole game: the record and the level.
class LetterDropGame {
public:
    TGameRecord G;
    TLevel L;

    // N: a new game, timed or not.
    void NewGame(bool timed);
    // Enter: the next level on the letters set up.
    void StartLevel(const LevelSetUp& setUp);
    // Judges the word; a good word is scored and leaves the words not found.
    WordCheck SubmitWord(bool clearAfter);
    bool LevelDone() const { return L.WordsFound >= L.WordsRequired; }
    // The end of a level: the time bonus and the total.
    void CompleteLevel();
    // The level's points as SpeakLevelResults says them.
    std::int32_t LevelScore() const;
    // Seconds the level took.
    int LevelSeconds() const;
};

// "5:00", "1:15", "0:09".
std::string FormatClock(int seconds);
// "one minute. 15 seconds ", "4 minutes. 45 seconds ", "5 minutes. ".
std::string SpeakDuration(int seconds);
// The time limit of a level: 300 for level 1, 15 less each level, never
// below 15.
int TimeLimitOfLevel(int level);

// JEX.opt, 84 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 84;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 80, .voiceRate = 4,
                                                    .normalWidth = 20, .normalHeight = 24, .actualWidth = 28,
                                                    .actualHeight = 32};
    bool Timed = true;
    std::int32_t HighScore = 0;
    std::int32_t HighestLevel = 0;

    RecordBuffer write() const;
    // nullopt for a record no program wrote: the timed switch not 0 or 1,
    // a negative high score, a highest level outside 0 .. kMostCount.
    static std::optional<TOptions> read(const RecordBuffer& record);
};

// letterdrop.gam: the tag "JEX006", the game record at 12, 704 bytes.
inline constexpr std::size_t kGameRecordOffset = 12;
SavedGameFormat LetterDropSavedGame();

}  // namespace korvane::letterdrop
