// The picture-pair game: the nine board formats and their geometry on the
// 9 x 6 grid of tile panels, the 117 pictures with their spoken forms,
// dealing pairs or groups of four, the comparison and scoring of two
// face-up tiles, the rounds and the result with the high-score rule, the
// options record with the high-score table and the saved game record.
// Plain C++; the form speaks and shows the tiles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace mindmatch {

constexpr int PanelColumns = 9, PanelRows = 6, PanelCount = 54, PictureCount = 117, FormatCount = 9;
constexpr int NameCapacity = 12;
// The largest value of a single player's next match.
constexpr std::int32_t MaxMultiplier = 1 << 29;

enum TTileState : std::uint8_t { ts_Removed = 0, ts_FaceDown = 1, ts_FaceUp = 2 };

enum : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_VerifyNames = 2,
    gs_EnterNames = 3,
    gs_FirstTile = 4,
    gs_SecondTile = 5,
    gs_Compare = 6,
    gs_ConfirmResetHighScore = 7,
    gs_Round2Pending = 8,
    gs_GameOver = 9,
    gs_ConfirmQuit = 10,
};

// Difficulty 0 Easy (groups of four), 1 Hard (pairs); game mode 0 single
// player, 1 two player; an interface 0 mouse, 1 keyboard.
enum : std::uint8_t { Easy = 0, Hard = 1 };
enum : std::uint8_t { SinglePlayer = 0, TwoPlayer = 1 };
enum : std::uint8_t { MouseInterface = 0, KeyboardInterface = 1 };

struct FormatSize {
    int Columns, Rows;
};
// Format 0..8 (any other value reads as the default, 6 x 4).
FormatSize FormatOf(int format);
// "Format is 6 by 4."
std::string FormatText(int format);

// Position (1 .. tiles, row by row) <-> panel index (1..54, row by row on
// the nine-column grid); a format uses the top-left block of panels.
int PanelIndexOf(int position, int columns);
int PositionOfPanel(int index, int columns, int rows);
inline int PanelIndexAt(int row, int column) { return row * PanelColumns + column + 1; }

// The short name (the face-up tile's caption; empty outside 1..117) and
// the spoken form ("It is a dog" with verbose on, "Dog" off, "Undefined"
// outside 1..117).
std::string PictureName(int picture);
std::string DescribePicture(int picture, bool verbose);

struct TTile {
    std::uint8_t Picture = 0;
    std::uint8_t State = ts_FaceDown;
    bool operator==(const TTile&) const = default;
};

// What CompareTiles found: the first two face-up tiles (panel indices).
struct FaceUpPair {
    int A = 0, B = 0;
    bool Found() const { return A > 0 && B > 0; }
};

// The game record, also the saved game.
struct TGame {
    std::uint8_t GameState = gs_None;
    std::int32_t Rows = 4, Columns = 6;
    std::string LastTileText;
    std::int32_t Multiplier = 1;
    std::int32_t CurrentPlayer = 1, Round = 1;
    std::array<std::string, 2> Names{"Player 1", "Player 2"};
    std::array<std::uint8_t, 2> Interfaces{KeyboardInterface, KeyboardInterface};
    std::array<std::int32_t, 2> Scores{};
    std::int32_t NumberOfPlayers = 1;
    std::uint8_t Format = 3, Difficulty = Hard, GameMode = SinglePlayer;
    std::int32_t Cursor = 0;
    std::array<TTile, PanelCount> Tiles{};  // by panel index 1..54
    std::string DigitBuffer;

    int TileCount() const { return Rows * Columns; }
    TTile& Panel(int index) { return Tiles[std::size_t(index - 1)]; }
    const TTile& Panel(int index) const { return Tiles[std::size_t(index - 1)]; }
    TTile& At(int position) { return Panel(PanelIndexOf(position, Columns)); }
    const TTile& At(int position) const { return Panel(PanelIndexOf(position, Columns)); }
    bool TwoPlayers() const { return GameMode == TwoPlayer; }
    bool KeyboardPlayer() const { return Interfaces[std::size_t(CurrentPlayer - 1)] == KeyboardInterface; }
    std::string& CurrentName() { return Names[std::size_t(CurrentPlayer - 1)]; }

    void ApplyFormat(int format);
    // Every tile of the format face down, the others removed; then the
    // pictures dealt in pairs (Hard) or fours (Easy) from two shuffles of
    // 2000 exchanges each.
    void DealTiles(korvane::Random& random);
    int CountTilesLeft() const;
    FaceUpPair FindFaceUp() const;
    // Scores a match of the current player and gives the text to say
    // ("" when nothing is said).
    std::string ScoreMatch();
    void DoubleMultiplier();
    void HalveMultiplier();
    // The next (previous) position after (before) the cursor whose tile is
    // still on the board, wrapping; the cursor when none is.
    int NextUnmatchedPosition() const;
    int PreviousUnmatchedPosition() const;

    // mindmatch.gam: 788 bytes, no tag.
    static constexpr std::size_t kSize = 788;
    korvane::RecordBuffer write() const;
    // Nothing when the record is of another size or any field is out of
    // range (a game that could not be played on, or reach outside the
    // tile table).
    static std::optional<TGame> read(const korvane::RecordBuffer& record);
};

// The texts of the end of a game: the result and, for one player, whether
// the score is a new high score.
struct GameResult {
    std::string Text;
    bool Wait = true;       // spoken to its end (one player)
    bool NewHighScore = false;
};
struct THighScore {
    std::string Name = "Undefined";
    std::int32_t Score = 0;
    bool operator==(const THighScore&) const = default;
};
GameResult AnnounceGameResult(const TGame& g, const THighScore& stored);
// The most a single player can score on a format: every pair matched at
// the first try.
std::int32_t BestPossibleScore(int format);

// mindmatch.opt, 448 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 448;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 420,
                                                            .voiceRate = 368};
    static constexpr std::size_t kSchemeAt = 372, kHighScoresAt = 8;
    static constexpr int kSchemeColours = 5;
    std::uint8_t Format = 3, Difficulty = Hard, GameMode = SinglePlayer;
    std::array<std::uint8_t, 2> Interfaces{KeyboardInterface, KeyboardInterface};
    std::array<THighScore, 18> HighScores{};
    std::array<std::string, 2> Names{"Player 1", "Player 2"};

    static int HighScoreEntry(int format, int difficulty) { return format * 2 + difficulty; }
    THighScore& HighScore(int format, int difficulty) {
        return HighScores[std::size_t(HighScoreEntry(format, difficulty))];
    }
    korvane::RecordBuffer write() const;
    // Nothing when a field is out of range (format, difficulty, mode,
    // interfaces, a name empty, longer than its field or not printable, a
    // high score below 0 or above the best its format allows).
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// A typed name as stored: lower case with its first letter a capital.
std::string CapitaliseName(const std::string& name);

}  // namespace mindmatch
