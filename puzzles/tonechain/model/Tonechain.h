// The tone-sequence game's model: the sequence of the four notes, the
// checking of the player's notes with the rules of rounds and their ties,
// the score, the statistics with the game mode, and the byte layout of the
// options record and the saved game. Plain C++; random numbers come from
// the generator it is given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace tonechain {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_YourTurn = 2,
    gs_Repeating = 3,
    gs_Listening = 4,
    gs_RoundComplete = 5,
    gs_GameOver = 6,
    gs_ConfirmResetStatistics = 7,
    gs_ConfirmEnd = 8,
    gs_ConfirmQuit = 9,
    gs_ConfirmNewGame = 10,
};

constexpr int MaxNotes = 100;
// The most a round scores: every sequence of the 100 notes repeated whole.
constexpr int kMostRoundScore = MaxNotes * (MaxNotes + 1) / 2;

// The four notes: 1 up (green), 2 down (red), 3 right (blue), 4 left (yellow).
enum Note : std::uint8_t { nt_Up = 1, nt_Down = 2, nt_Right = 3, nt_Left = 4 };
// "Up." .. "Left.".
std::string NoteWord(int note);
// The wave of a note: "Note8", "Note1", "Note3", "Note5".
std::string NoteWave(int note);

// The game mode: 1 notes and speech, 2 notes only, 3 speech only.
std::string GameModeName(int mode);      // "Notes and speech" ...; "Illegal game mode"
bool ModeSoundsNotes(int mode);          // 1 and 2
bool ModeSpeaksNotes(int mode);          // 1 and 3
int NextGameMode(int mode);              // 1 -> 2 -> 3 -> 1
std::string GameModeStatus(int mode);    // "The game mode is set to notes and speech." ...

// What one of the player's notes did.
enum class NoteOutcome {
    Right,          // right, the repetition goes on
    Repeated,       // the whole sequence repeated: it grows by one note
    NextRound,      // the round is over and beat the one to beat
    GameOver,       // the round is over and did not
};

struct NoteResult {
    bool right = false;
    bool exhausted = false;  // all 100 notes were repeated
    NoteOutcome outcome = NoteOutcome::Right;
};

// The game block (132 bytes in the saved game).
struct TGame {
    std::uint8_t State = gs_None;
    std::int32_t Round = 1;
    std::array<std::uint8_t, MaxNotes> Sequence{};
    std::int32_t Length = 1;
    std::int32_t Position = 1;
    std::int32_t Run = 0;
    std::int32_t Longest = 0;
    std::int32_t ToBeat = 0;
    std::int32_t Score = 0;

    static constexpr std::size_t kSize = 132;

    // A fresh game: round 1, every count 0, a new sequence of length 1.
    void NewGame(korvane::Random& random);
    // Every note drawn again, the length 1.
    void GenerateSequence(korvane::Random& random);
    // The note at a 1-based index of the sequence.
    int NoteAt(int index) const { return Sequence[std::size_t(index - 1)]; }
    // The player's note at the position; the rules of the round decide
    // whether it goes on, grows, ends in a next round or ends the game.
    NoteResult GiveNote(int note);
    // The next round: the longest becomes the one to beat, round + 1, a
    // fresh sequence.
    void StartNextRound(korvane::Random& random);

    void write(korvane::RecordBuffer& record, std::size_t at) const;
    // nullopt when a field is out of range for a game saved at the start
    // of a repetition, or the fields disagree: the longest, the one to beat,
    // the round and the score as the rounds played can leave them. The
    // score and the round stop growing at kMostCount.
    static std::optional<TGame> read(const korvane::RecordBuffer& record, std::size_t at);
};

// "Get ready for round 2." below round 3, "Get ready for bonus round 3." from 3.
std::string RoundAnnouncement(int round);
// F5: "This is round 1. Score: 3 points. Longest sequence this game: 2. ".
std::string ProgressText(const TGame& g);

struct TStatistics {
    std::int32_t GamesPlayed = 0, TotalScore = 0, LastScore = 0, HighestScore = 0, LastLongest = 0,
                 LongestEver = 0;
    void RecordGame(int score, int longest);
    // True when games as the rules play them can have left these counts:
    // none negative, all 0 before the first game, no more than kMostCount
    // games nor points in one (RecordGame stops counting there, a game's
    // score stops growing there), the last game within the best, a longest
    // sequence no longer than the notes there are nor than the score of its
    // game, and the total between the best score and the games times it.
    bool Possible() const;
    bool operator==(const TStatistics&) const = default;
};
// F7, with the average only once a game was played.
std::string StatisticsText(const TStatistics& s);

// NOX.opt, 52 bytes. Byte 0 is the music switch of other games; this game
// has no music and neither reads nor checks it.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 52;
    static constexpr korvane::ShellFieldOffsets kShellFields{.soundEffects = 1, .verbose = 2,
                                                            .voiceRate = 4, .normalWidth = 8,
                                                            .normalHeight = 12, .actualWidth = 16,
                                                            .actualHeight = 20};
    TStatistics Statistics;
    std::uint8_t GameMode = 1;

    korvane::RecordBuffer write() const;
    // Nothing for a game mode out of 1..3 or statistics no games can leave.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// NOX.gam: tag "NOX002", the game block at byte 8, 140 bytes.
constexpr std::size_t kGameOffset = 8;
korvane::SavedGameFormat TonechainSavedGame();

}  // namespace tonechain
