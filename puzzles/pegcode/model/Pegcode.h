// The code-guessing game's model: pegs and codes, the secret code, the
// scoring of a guess with black and white key pegs, the refusals of a guess,
// the compatibility of a code with an evaluated guess and the suggestion,
// the statistics, and the byte layout of the options record and the saved
// game. Plain C++; random numbers come from the generator it is given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace pegcode {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Guessing = 1,
    gs_Browsing = 2,
    gs_Tentative = 3,
    gs_Evaluating = 4,
    gs_ConfirmSuggestion = 5,
    gs_GoToGuess = 6,
    gs_ConfirmQuit = 7,
    gs_ConfirmEnd = 8,
    gs_Announcing = 9,
    gs_GameOver = 10,
    gs_GameEnded = 11,
    gs_ConfirmResetStatistics = 12,
};

// A peg: 0 empty, 1..6 red, blue, yellow, green, tan, pink (or 1..6).
using Code = std::array<std::int32_t, 4>;
enum KeyPeg : std::uint8_t { kp_None = 0, kp_Black = 1, kp_White = 2 };
using KeyPegs = std::array<KeyPeg, 4>;

constexpr int GuessRows = 10;

// The key pegs of a guess against a secret: blacks first, then whites.
KeyPegs Score(const Code& secret, const Code& guess);
int Blacks(const KeyPegs& k);
int Whites(const KeyPegs& k);

// "Red." .. "Pink." and "Empty.", or "1." .. "6." in number mode.
std::string PegWord(int value, bool numberMode);
// "1 black peg. 2 white pegs. " or "No black pegs. No white pegs."
std::string KeyPegsText(const KeyPegs& k);

// The secret's draw: values 0..6 drawn until one is allowed; without
// duplicates a value is used once, without empty holes 0 never.
Code DrawCode(korvane::Random& random, bool duplicates, bool emptyHoles);

struct GuessRow {
    Code Pegs{};
    std::array<std::uint8_t, 4> Marks{};  // scoring marks (kept for the saved game)
    KeyPegs Keys{};                       // the key pegs shown for an evaluated row
};

struct TGame {
    std::uint8_t State = gs_None;
    std::array<GuessRow, GuessRows> Rows{};
    std::int32_t Evaluated = 0;
    Code Secret{};
    std::array<std::uint8_t, 4> SecretMarks{};
    std::int32_t CurrentRow = 1;  // 1..10
    std::int32_t CurrentHole = 0; // 0..3
    std::uint8_t SuggestionUsed = 0;
    std::uint8_t NumberMode = 1;
    std::uint8_t Duplicates = 0;
    std::uint8_t EmptyHoles = 0;

    GuessRow& Row(int r) { return Rows[std::size_t(r - 1)]; }
    const GuessRow& Row(int r) const { return Rows[std::size_t(r - 1)]; }
    int LatestRow() const { return Evaluated + 1; }
    const Code& Latest() const { return Row(std::min(LatestRow(), GuessRows)).Pegs; }

    // Every peg and key peg of the ten rows emptied.
    void ClearBoard();
    // Scores row r against the secret and keeps its key pegs.
    void ScoreGuess(int r);
    bool IsRepeatedGuess(const Code& c) const;
    bool HasEmptyHole() const;   // of the latest guess
    bool HasDuplicates() const;  // of the latest guess (two empty holes count)
    bool IsCodeCracked() const;
    // Row r's guess, scored against c as the secret, gets row r's key pegs.
    bool IsCompatible(const Code& c, int r) const;
    // A code of the game's options, not guessed yet and compatible with
    // every evaluated guess.
    Code SuggestCode(korvane::Random& random) const;
};

struct TStatistics {
    std::int32_t Played = 0, Won = 0, TotalGuesses = 0, LeastGuesses = 999;
    // Once kMostCount games are counted nothing more is.
    void RecordWin(int guesses);  // played, won, total and least
    void RecordLoss();            // played
    // What the games and a reset can leave: no more than kMostCount games,
    // no more wins than games, and the guesses of the games won (1 to 10
    // each) in the total and least.
    bool Consistent() const;
};
// F7: the least and the average only once a game has been won.
std::string StatisticsText(const TStatistics& s);

struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 48;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 28,
                                                            .voiceRate = 4, .normalWidth = 8,
                                                            .normalHeight = 12, .actualWidth = 16,
                                                            .actualHeight = 20};
    std::uint8_t NumberMode = 1, Duplicates = 0, EmptyHoles = 0;
    TStatistics Statistics;

    korvane::RecordBuffer write() const;  // auto-advance always 1
    // Nothing for an option byte other than 0 or 1 or statistics that are
    // not Consistent.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// pegcode.gam: tag "HEK004", the game at byte 7, 740 bytes.
korvane::SavedGameFormat PegcodeSavedGame();
void WriteGame(const TGame& g, korvane::RecordBuffer& record);
// nullopt when a field is out of range or a guess evaluated cracked the
// code (the game would have ended); the key pegs are scored again.
std::optional<TGame> ReadGame(const korvane::RecordBuffer& record);

}  // namespace pegcode
