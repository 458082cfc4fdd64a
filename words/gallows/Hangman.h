// The hangman model: the 80-byte game record (saved whole as QEV.gam), the
// word to guess, easy and hard guessing, the two letter zones browsed by
// ear, the gallows parts, the statistics with winning streaks and the
// options record QEV.opt. The texts returned are what the program speaks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "TextUtil.h"
#include "WordList.h"

namespace korvane::gallows {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Guessing = 2,
    gs_Won = 3,
    gs_Lost = 4,
    gs_GameOver = 5,
    gs_ConfirmEnd = 6,
    gs_ConfirmQuit = 7,
    gs_ConfirmResetStatistics = 8,
};

enum Difficulty : std::uint8_t { dfEasy = 1, dfHard = 2 };
enum Zone : std::uint8_t { zWord = 1, zBad = 2 };

inline constexpr int kCells = 9;
inline constexpr int kMaxBadLetters = 9;
inline constexpr int kMinWordLength = 5;
inline constexpr int kMaxWordLength = 9;
inline constexpr std::size_t kUsedLettersCapacity = 30;

// "Rope", "Head.", ... "Right foot." for bad letter 1 .. 9.
std::string GallowsPart(int n);
// "easy", "hard".
std::string DifficultyName(int difficulty);

// The game record, 80 bytes.
struct THangmanGame {
    static constexpr std::size_t kSize = 80;

    std::uint8_t GameState = gs_None;
    std::uint8_t ActiveZone = zWord;
    std::int32_t ActiveCell = 1;
    std::string SecretWord;
    std::string UsedLetters;
    std::string WordZone = std::string(kCells, ' ');
    std::string BadZone = std::string(kCells, ' ');
    std::int32_t BadCount = 0;
    std::uint8_t Difficulty = dfEasy;

    RecordBuffer encode() const;
    // Exactly 80 bytes with every field in range (word of 5 .. 9 letters,
    // zones of blanks and letters, counts, zone, cell, difficulty, state)
    // and an undecided game that guesses can have made (the zones hold the
    // word's letters and the bad letters counted, the letters used are
    // those); nullopt otherwise.
    static std::optional<THangmanGame> decode(const std::vector<std::uint8_t>& bytes);
};

// What a guess did.
struct GuessResult {
    bool alreadyUsed = false;  // easy: the letter was guessed before; nothing changed
    bool found = false;
    bool occursInWord = false;
    std::string message;       // "Word contains A." and the like ("" when already used)
};

class HangmanGame {
public:
    THangmanGame G;

    // Both zones blank.
    void InitZones();
    // A new game of the difficulty on a word drawn from the list; false
    // (nothing changed) when the list is empty.
    bool ChooseWord(const words::SortedWordList& list, int difficulty, Random& rng);
    // Shift+letter: the letter judged; the state becomes gs_Won or gs_Lost
    // when the game is decided.
    GuessResult GuessLetter(char c);
    bool WordComplete() const;
    int WordLength() const { return static_cast<int>(G.SecretWord.size()); }
    // The lost word shown whole.
    void ShowLostWord();

    // ---- the zones ---------------------------------------------------------------------
    char Cell(int zone, int cell) const;
    int LastCell(int zone) const { return zone == zWord ? WordLength() : kCells; }
    static std::string ZoneName(int zone);        // "Word letters zone." / "Bad letters zone."
    static std::string ActiveZoneText(int zone);  // "Active zone is the word letters." ...
    // "Blank." or "A. "; phonetic: the phonetic word and ". ".
    std::string CellText(int zone, int cell, bool phonetic, SpellTable spell) const;
    // "Word letters are: Blank, A, ..." (phonetic with Shift).
    std::string WordLettersText(bool phonetic, SpellTable spell) const;
    // "Bad letters are: X, Y, " or "There are no bad letters."
    std::string BadLettersText(bool phonetic, SpellTable spell) const;
    // The gallows parts drawn, one text each; empty when none.
    std::vector<std::string> GallowsParts() const;
    // True when moved; false at the edge.
    bool MoveCell(int direction);
    void SwitchZone();
    std::string EdgeText(int direction) const;
};

// The statistics of one difficulty; the games won and lost stop counting
// together at kMostCount.
struct TStreakCounts {
    std::int32_t Won = 0;
    std::int32_t Lost = 0;
    std::int32_t Longest = 0;
    std::int32_t Latest = 0;

    void Record(bool won);
};

// QEV.opt, 104 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 104;
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 4;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 68, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    TStreakCounts Easy;
    TStreakCounts Hard;

    RecordBuffer write() const;
    // nullopt for a record no program wrote: a count negative or above
    // kMostCount (games won and lost together), a latest streak longer
    // than the games won or than the longest streak, more wins than the
    // streaks hold (StreaksFit).
    static std::optional<TOptions> read(const RecordBuffer& b);
    TStreakCounts& Of(int difficulty) { return difficulty == dfHard ? Hard : Easy; }
    // F7.
    std::string StatisticsText() const;
    void ResetStatistics(bool includingLongest);
};

inline constexpr const char* kSavedGameFile = "QEV.gam";

}  // namespace korvane::gallows
