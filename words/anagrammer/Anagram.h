// The anagram game's model: rounds of five jumbles of growing length at
// three difficulties, the game record (saved byte for byte in YEL.gam),
// jumbling, moving letters one step at a time or placing a typed solution,
// judging an answer, hints, reshuffles and skips with their costs, the
// statistics of each difficulty and the options record YEL.opt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Counts.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "TextUtil.h"
#include "WordList.h"

namespace korvane::anagrammer {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Arranging = 1,
    gs_EnteringSolution = 2,
    gs_PlacingSolution = 3,
    gs_CheckingSolution = 4,
    gs_ConfirmSkip = 5,
    gs_ConfirmReshuffle = 6,
    gs_SolutionShown = 7,
    gs_EndOfRound = 8,
    gs_ConfirmQuit = 9,
    gs_ConfirmEnd = 10,
    gs_ChooseStatistics = 11,
    gs_ChooseStatisticsReset = 12,
    gs_GameOver = 13,
    gs_Welcome = 14,
};

enum Difficulty : std::uint8_t { dfEasy = 0, dfIntermediate = 1, dfHard = 2 };

inline constexpr int kMinWordLength = 5;
inline constexpr int kMaxWordLength = 9;
inline constexpr int kJumblesPerRound = 5;
inline constexpr int kMaxTried = 10;
inline constexpr int kJumbleExchanges = 1000;
inline constexpr int kDefaultRoundCount = 3;
inline constexpr int kFirstHintCost = 5;
inline constexpr int kSecondHintCost = 10;
inline constexpr int kReshuffleCost = 5;
inline constexpr int kWrongAnswerCost = 5;
// Words drawn for a jumble before the list is found to have none that can
// be jumbled.
inline constexpr int kMaxWordDraws = 200;

// "Easy", "Intermediate", "Hard" (any other value "Easy").
std::string DifficultyName(int difficulty);
// The same in the fixed messages that spell the middle level "Intermediat".
std::string DifficultyMessageName(int difficulty);
// 5, 6 or 7 letters in round 1.
int FirstWordLength(int difficulty);
// The rounds that keep the longest word at 9 letters: 5, 4, 3.
int MaxRounds(int difficulty);
// The most a game of `rounds` rounds can score: every jumble answered with
// its word points and the whole of its bonus.
std::int32_t MaxGameScore(int difficulty, int rounds);
// The most a game can have scored before jumble `jumble` of round `round`.
std::int32_t MaxScoreBefore(int difficulty, int round, int jumble);
// The least score of a game. Reshuffles and wrong answers may take a score
// down without end; no player gets this low (two million reshuffles), so a
// stored score below it is damaged, and a score that gets there stays there.
inline constexpr std::int32_t kLowestScore = -kMostCount;

// The game record, bytes 8 .. 335 of YEL.gam.
struct TJumbleGame {
    std::uint8_t State = gs_None;
    std::int32_t ActivePosition = 1;
    std::int32_t WordPoints = 0;
    bool LetterMoved = false;
    std::string Solution;
    std::string Jumble;
    std::string Typed;
    std::int32_t JumblesPerRound = kJumblesPerRound;
    std::int32_t JumbleNumber = 1;
    std::int32_t WordLength = kMinWordLength;
    std::int32_t RoundCount = kDefaultRoundCount;
    std::int32_t RoundNumber = 1;
    std::int32_t RoundBonus = 30;
    std::int32_t Bonus = 30;
    std::uint8_t Difficulty = dfEasy;
    std::int32_t Hints = 0;
    std::array<std::string, kMaxTried> Tried{};
    std::int32_t Score = 0;

    void write(RecordBuffer& b, std::size_t at) const;
    // Every field range-checked; nullopt for a record that fails.
    static std::optional<TJumbleGame> read(const RecordBuffer& b, std::size_t at);
};

// What a move of the active letter did.
struct MoveResult {
    enum Kind { Edge, OutOfRange, Already, Moved } kind = Moved;
};

// The judgement of an arrangement.
enum class Submitted { NotMoved, Wrong, WrongAgain, Correct };

class AnagramGame {
public:
    TJumbleGame G;

    // N: a new game of the difficulty with the round count brought within
    // 1 .. MaxRounds. False (nothing changed) when the lists have no word
    // for the first jumble.
    bool NewGame(int difficulty, int roundCount, const words::LengthSplitWordLists& lists, Random& rng);
    // A new word for this jumble and its first jumble (over every position).
    bool PickJumble(const words::LengthSplitWordLists& lists, Random& rng);
    // Shuffles the jumble until no word, a hinted first or last letter that
    // stands in place staying there. False when every arrangement was a
    // word (the letters then stay as they stood).
    bool JumbleWord(const words::LengthSplitWordLists& lists, Random& rng);

    char ActiveLetter() const;
    // The active position moved one place (no exchange); false at an end.
    bool MoveActivePosition(int direction);
    // Exchanges the active letter with its neighbour (direction -1 or +1);
    // Edge at an end. Each step costs a point of the bonus.
    MoveResult ShiftActiveLetter(int direction);
    // The active letter taken to position p by single steps.
    MoveResult MoveLetterTo(int position);
    // The typed entry holds exactly the jumble's letters.
    bool SameLetters() const;
    // The jumble rearranged into the typed entry by single steps, the last
    // occurrence of each letter first.
    void ArrangeTypedSolution();

    // Enter: the jumble judged as it stands.
    Submitted SubmitSolution(const words::LengthSplitWordLists& lists);
    // H: the sentences to speak (a third hint is free and changes nothing).
    std::vector<std::string> GiveHint(bool phonetic, SpellTable spell);
    std::vector<std::string> HintTexts(bool phonetic, SpellTable spell) const;
    // F4 twice.
    void ReshuffleJumble(const words::LengthSplitWordLists& lists, Random& rng);
    // X twice.
    void RevealSolution();
    bool LastJumbleOfRound() const { return G.JumbleNumber >= G.JumblesPerRound; }
    bool LastRound() const { return G.RoundNumber >= G.RoundCount; }
    // The next jumble of the round; the first of the next round.
    bool NextJumble(const words::LengthSplitWordLists& lists, Random& rng);
    bool NextRound(const words::LengthSplitWordLists& lists, Random& rng);

private:
    void StartJumble();
    // The score less a cost, never below kLowestScore.
    void Charge(std::int32_t cost);
};

// The statistics of one difficulty (24 bytes).
struct TStatistics {
    std::int32_t GamesEver = 0;
    std::int32_t TotalEver = 0;
    std::int32_t HighestEver = 0;
    std::int32_t Games = 0;  // since the last reset
    std::int32_t Total = 0;
    std::int32_t Highest = 0;

    void write(RecordBuffer& b, std::size_t at) const;
    static TStatistics read(const RecordBuffer& b, std::size_t at);
    // Figures that games of this difficulty can give: counts of 0 ..
    // kMostCount, the games since the reset among all games, highest scores
    // from 0 to a game's best (the one since the reset no higher than the
    // one ever), totals of their games' scores (each from kLowestScore to
    // the highest), and no score without a game.
    bool Possible(int difficulty) const;
    // A finished game's score counted (nothing once kMostCount games are,
    // the totals staying within 32 bits); the congratulations ("" none).
    std::string Record(std::int32_t score);
    // F7 then E, I or H.
    std::string Text(int difficulty) const;
    void Reset() { Games = Total = Highest = 0; }
};

// YEL.opt, 148 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 148;
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 4;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 73, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::int32_t RoundCount = kDefaultRoundCount;
    std::uint8_t Difficulty = dfEasy;
    std::array<TStatistics, 3> Statistics{};

    RecordBuffer write() const;
    // nullopt for a difficulty out of range, a round count no difficulty
    // can play, or statistics that are not Possible. (The shell's fields
    // and the scheme are the shell's to check.)
    static std::optional<TOptions> read(const RecordBuffer& b);
};

// YEL.gam: the tag "YEL002", the game record at 8, 336 bytes.
inline constexpr std::size_t kGameRecordOffset = 8;
SavedGameFormat AnagramSavedGame();

}  // namespace korvane::anagrammer
