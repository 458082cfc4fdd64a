// The chess program's files: the options record "kingside.opt" (40 bytes),
// the saved game "kingside.gam" (26,164 bytes), the statistics
// "kingside.sts" (16 bytes), and the move list as the control panel shows it
// and "MoveList.txt" repeats it. Plain C++: byte layouts, range checks and
// texts; the form reads and writes the files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane::kingside {

// Who the computer plays (ComputerPlays).
enum : std::uint8_t { cpNobody = 0, cpWhite = 1, cpBlack = 2 };

// How a game was started (the last byte of the saved game).
enum TGameType : std::uint8_t { gt_None = 0, gt_New = 1, gt_Preset = 2 };

// The game modes are the shell's (gm_Sighted 1, gm_VisionImpaired 2,
// gm_Blind 3).

struct TChessOptions : RecordShellFields {
    static constexpr std::size_t kSize = 40;
    // Sound effects first, then music; the voice rate is the last field.
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .voiceRate = 36};

    std::uint32_t LightColour = 8716287;  // $00BBGGRR
    std::uint32_t DarkColour = 33280;
    std::uint32_t BackColour = 128;
    std::uint8_t ComputerPlays = cpBlack;
    std::int32_t SkillLevel = 1600;
    std::int32_t ResignThreshold = 7;
    std::int32_t HashSize = 16;
    std::uint8_t GameMode = 3;
    std::uint8_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised

    RecordBuffer write() const;
    // Every field brought into its range (a stored value outside it takes
    // the default).
    static TChessOptions read(const RecordBuffer& record);
    // True when every field of a stored record holds what the program
    // writes: the switches 0 or 1, the rate within -10..10, colours of red,
    // green and blue alone, who the computer plays, the skill, the game mode
    // and the window state within their ranges. (ResignThreshold and
    // HashSize are the file's to choose: the engine takes any value.) A
    // record that fails is unreadable: the defaults, written back.
    static bool Valid(const RecordBuffer& record);
};

inline constexpr int kMinSkill = 600;
inline constexpr int kMaxSkill = 2600;

// The live game record and the saved game.
struct TGameRecord {
    static constexpr std::size_t kSize = 26164;
    static constexpr std::size_t kMaxMoveTexts = 1000;
    static constexpr std::size_t kMoveTextLength = 25;
    static constexpr std::size_t kFenLength = 70;
    static constexpr std::size_t kCapturedLength = 20;

    std::string SavedFen;
    // Entry n of the design is MoveTexts[n - 1]; the count of entries in use
    // is HalfMoveCount (odd: Black to move). A game may go on past the
    // 1000 entries the file holds; it then cannot be saved.
    std::vector<std::string> MoveTexts;
    std::string CapturedBlack;  // lower-case letters, in the order of capture
    std::string CapturedWhite;  // upper-case letters
    RecordBuffer OptionsCopy{TChessOptions::kSize};
    std::uint8_t GameType = gt_None;

    int HalfMoveCount() const { return static_cast<int>(MoveTexts.size()); }
    // Adds the entry, cut to 25 characters.
    void AddMoveText(const std::string& text);
    // A result: after a white move an empty black entry first, so that the
    // result starts a line of its own.
    void AppendMoveText(const std::string& text);
    void Clear();

    // The saved-game record; nullopt when the game has more entries than the
    // file holds.
    std::optional<RecordBuffer> write() const;
    // Checks every field: the length bytes, the count (0 .. 1000), the
    // captured men, the options copy, the game type, and the position (one
    // the engine plays on from: chess::PlayableFen, whose text is kept).
    // The fields must also go together as a game in progress leaves them:
    // every move text a move of printable characters (a "-" only first,
    // where Black began a preset position), the count's parity the side to
    // move and, against the computer, the player's (a game is saved on the
    // player's turn), the captured men possible beside the men on the board (see
    // HistoryPossible), a position that has a move for the side to move (no
    // checkmate or stalemate: a finished game is not saved), and the
    // position's half-move clock and move number within the half-moves the
    // move texts record. nullopt when any is wrong.
    static std::optional<TGameRecord> read(const RecordBuffer& record);
};

// Whether the captured men and the move texts of a game can have led to
// the position on `board` (64 characters, rank 8 first, as the engine's
// board text) with that side to move: no colour has lost more men than it
// had, nor more than the other side made moves; in a game from the initial
// position every man missing from the board was taken by one move of the
// other side, and a colour's queens, rooks, bishops and knights beyond its
// first ones are promoted pawns.
bool HistoryPossible(const TGameRecord& game, const std::string& board, bool whiteToMove);

// The statistics: games against the computer by the player's colour. Each
// counter lies within 0 .. kMostCount, the games played of both colours
// together too, and no colour has more wins than games.
struct TChessStatistics {
    static constexpr std::size_t kSize = 16;
    std::int32_t PlayedAsWhite = 0;
    std::int32_t PlayedAsBlack = 0;
    std::int32_t WonAsWhite = 0;
    std::int32_t WonAsBlack = 0;

    int Played() const { return PlayedAsWhite + PlayedAsBlack; }
    int Won() const { return WonAsWhite + WonAsBlack; }
    // Whole percent, truncated; 0 with nothing played.
    int Percentage() const { return Played() > 0 ? Won() * 100 / Played() : 0; }

    RecordBuffer write() const;
    // nullopt for a counter outside its range or more games won than played.
    static std::optional<TChessStatistics> read(const RecordBuffer& record);
};

// How a counted game ended.
enum class TGameOutcome { WhiteWins, BlackWins, Draw, ComputerResigns, PlayerLoses };
// Counts a finished game against the computer (computerPlays white or
// black; nothing with two players). Once kMostCount games are counted the
// statistics stay as they are.
void CountGame(TChessStatistics& stats, int computerPlays, TGameOutcome outcome);

// F7 in blind mode.
std::string StatisticsSpeech(const TChessStatistics& stats);

// The move-list memo's lines from the move texts.
std::vector<std::string> MoveListLines(const std::vector<std::string>& moveTexts);
// "MoveList.txt": the date line, who played (against the computer), the
// heading and the memo's lines, one per line.
std::string MoveListFileText(const std::string& dateLine, int computerPlays, const std::vector<std::string>& lines);

}  // namespace korvane::kingside
