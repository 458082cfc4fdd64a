// The records of the cricket match and their bytes on disk: the team file
// (285 bytes, one per team in the Teams folder), the match record that is
// also the body of a saved match, and the options record. Plain C++.
//
// Records are read and written field by field at the offsets of the files;
// the gaps of the saved match are written as zero and ignored on reading.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::oversmatch {

inline constexpr int kPlayers = 11;
inline constexpr int kBowlers = 5;
inline constexpr int kMaxOvers = 20;
inline constexpr int kMaxBowlerOvers = 4;
// The most one ball adds to a total (a six; a wide or a no-ball adds one).
inline constexpr int kMostRunsOffABall = 6;
inline constexpr std::size_t kNameLength = 20;

enum TBattingStrength : std::uint8_t {
    batstrength_None = 0,
    batstrength_Strong = 1,
    batstrength_Medium = 2,
    batstrength_Weak = 3,
};

enum TBowlingStyle : std::uint8_t { bwlstyle_None = 0, bwlstyle_Pace = 1, bwlstyle_Spin = 2 };

enum TBowlingStrength : std::uint8_t {
    bwlstrength_None = 0,
    bwlstrength_Strong = 1,
    bwlstrength_Medium = 2,
    bwlstrength_Weak = 3,
};

enum THowOut : std::uint8_t {
    ho_None = 0,     // has not batted
    ho_NotOut = 1,   // batting, or not out
    ho_Bowled = 2,
    ho_Stumped = 3,
    ho_RunOut = 4,
    ho_Caught = 5,
    ho_Lbw = 6,
    ho_PlayedOn = 7,
};

inline constexpr std::uint8_t kHuman = 1;
inline constexpr std::uint8_t kComputer = 2;

// ---- team file ----------------------------------------------------------

struct TPlayerInfo {
    static constexpr std::size_t kSize = 24;
    std::string PlayerName;
    std::uint8_t BattingStrength = batstrength_None;
    std::uint8_t BowlingStyle = bwlstyle_None;
    std::uint8_t BowlingStrength = bwlstrength_None;
    bool operator==(const TPlayerInfo&) const = default;
};

struct TTeam {
    static constexpr std::size_t kSize = 285;
    std::string TeamName;
    std::array<TPlayerInfo, kPlayers> TeamInfo{};  // players 1..11 at 0..10

    RecordBuffer write() const;
    // The record as stored, or nothing when it breaks the team rules
    // (see TeamFault).
    static std::optional<TTeam> read(const RecordBuffer& b);
    bool operator==(const TTeam&) const = default;
};

// Why a team record may not be played, or an empty text when it may: names of
// at most 20 characters without "/" or a control character, batting strength
// 1..3 for all eleven, exactly five bowlers, each with style and strength
// set, and nobody with only one of the two.
std::string TeamFault(const RecordBuffer& b);
std::string TeamFault(const TTeam& t);
int BowlerCount(const TTeam& t);

// The team files of a folder: "<folder>/<name>.tdf".
std::string TeamFilePath(const std::string& teamsFolder, const std::string& name);
// Reads and checks a team file; false (team untouched) when it is missing,
// unreadable, not 285 bytes or breaks the team rules.
bool LoadTeam(const std::string& teamsFolder, const std::string& name, TTeam& team);
// Writes the team to the file named after its TeamName (replacing one).
korvane::WriteResult SaveTeam(const std::string& teamsFolder, const TTeam& team);
// Deletes the team file of that name; false when there was none or it stayed.
bool DeleteTeam(const std::string& teamsFolder, const std::string& name);
// The team files of the folder, sorted by name as a directory listing of the
// original system shows them (case ignored, then byte order).
std::vector<std::string> ListTeamFiles(const std::string& teamsFolder);

// ---- match record ---------------------------------------------------------

struct TBatsmanScore {
    static constexpr std::size_t kSize = 40;
    std::string Name;
    std::uint8_t BattingStrength = 0;
    std::int32_t Runs = 0;
    std::uint8_t HowOut = ho_None;
    std::int32_t PaceSurprises = 0;
    std::int32_t SpinSurprises = 0;
    bool operator==(const TBatsmanScore&) const = default;
};

struct TBowlerFigures {
    static constexpr std::size_t kSize = 48;
    std::string Name;
    std::uint8_t BowlingStyle = 0;
    std::uint8_t BowlingStrength = 0;
    std::int32_t Overs = 0;
    std::int32_t Balls = 0;
    std::int32_t Maidens = 0;
    std::int32_t Wickets = 0;
    std::int32_t Runs = 0;
    std::int32_t Reserved = 0;
    bool operator==(const TBowlerFigures&) const = default;
};

struct TInningsSide {
    static constexpr std::size_t kSize = 724;
    std::string Name;
    std::uint8_t Controller = 0;
    std::array<TBatsmanScore, kPlayers> Batsmen{};  // batting order, 1..11 at 0..10
    std::array<TBowlerFigures, kBowlers> Bowlers{};  // 1..5 at 0..4
    std::int32_t Runs = 0;
    std::int32_t Extras = 0;
    std::int32_t Wickets = 0;
    std::int32_t Balls = 0;  // legal balls of the over in progress while this side bowls
    std::int32_t Overs = 0;  // completed overs bowled by this side
    bool operator==(const TInningsSide&) const = default;

    TBatsmanScore& batsman(int i) { return Batsmen.at(std::size_t(i - 1)); }
    const TBatsmanScore& batsman(int i) const { return Batsmen.at(std::size_t(i - 1)); }
    TBowlerFigures& bowler(int k) { return Bowlers.at(std::size_t(k - 1)); }
    const TBowlerFigures& bowler(int k) const { return Bowlers.at(std::size_t(k - 1)); }
};

struct TGame {
    static constexpr std::size_t kSize = 2068;
    std::uint8_t State = 0;
    TInningsSide BattingSide;
    TInningsSide FieldingSide;
    TTeam TeamA;
    TTeam TeamB;
    std::int32_t Innings = 0;
    std::int32_t Striker = 0;
    std::int32_t NonStriker = 0;
    std::int32_t NextBatsman = 0;
    std::int32_t Bowler = 0;
    std::int32_t PreviousBowler = 0;
    std::int32_t RunsAtOverStart = 0;
    bool FreeHit = false;
    std::uint8_t BowlerStyle = 0;
    std::int32_t AppealsLeft = 0;
    std::uint8_t PendingHowOut = 0;
    std::int32_t WicketRun = 0;
    bool operator==(const TGame&) const = default;

    // The record at `at` within b (b must hold kSize bytes from there).
    void write(RecordBuffer& b, std::size_t at) const;
    static TGame read(const RecordBuffer& b, std::size_t at);
};

// Why a match record read from a saved match may not be resumed, or an empty
// text: every index, count and name within its range, both teams playable,
// and each side's figures agreeing with each other and with the bowling
// of the other side (totals, wickets, overs); the over being bowled no
// further on than the side batting (its start's runs and its wicket run
// within the side's runs and wickets, its balls its bowler's), and a second
// innings past the first's total by no more than the ball that passed it.
std::string GameFault(const RecordBuffer& b, std::size_t at);

// ---- saved match ------------------------------------------------------------

inline constexpr const char* kSavedGameTag = "JY006";
inline constexpr std::size_t kSavedGameSize = 2076;
inline constexpr std::size_t kSavedGameBody = 8;

RecordBuffer WriteSavedGame(const TGame& game);
// "<first name> versus <second name>.gam", the names in byte order.
std::string SavedGameFileName(const std::string& nameA, const std::string& nameB);

// ---- options ------------------------------------------------------------------

struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 72;
    static constexpr ShellFieldOffsets kShellFields{.soundEffects = 0, .verbose = 68, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    static constexpr std::size_t kSchemeOffset = 24;
    static constexpr std::size_t kSchemeSize = 44;

    std::uint8_t AtmosphereOn = 1;
    std::uint8_t AustralianScoring = 0;
    // The colour scheme field: kept as stored, never used.
    std::array<std::uint8_t, kSchemeSize> Scheme{};

    RecordBuffer write() const;
    // The record, or nothing when a switch of the game's own is neither 0
    // nor 1. The shell's fields are checked with the shell's limits
    // (OptionsRecordReadable); the scheme field is kept whatever it holds.
    static std::optional<TOptions> read(const RecordBuffer& b);
};

}  // namespace korvane::oversmatch
