// The tile-doubling game's model: the 4 x 4 board, the four slide passes
// with their repeated sweeps and merged flags, the new tile, the end test,
// the highest tile, the one-level undo, the spoken readouts of the board,
// the result and statistics, and the byte layout of the options record and
// the saved game. Plain C++; random numbers come from the generator it is
// given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace mergix {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_NoMoreMoves = 3,
    gs_GameEnded = 4,
    gs_ConfirmQuit = 5,
    gs_ConfirmEnd = 6,
    gs_ConfirmNewGame = 7,
    gs_ConfirmResetStatistics = 8,
};

enum class Direction { Left, Up, Right, Down };

struct TCell {
    std::int32_t Value = 0;  // 0 empty, else 2, 4, 8, ...
    std::uint8_t Merged = 0; // made by a merge in the current slide
    bool operator==(const TCell&) const = default;
};

// The panel colour of a value ($00BBGGRR).
std::uint32_t TileColour(int value);

// Where a new tile went (row and column 1..4); value 0: none placed.
struct NewTile {
    int value = 0, row = 0, column = 0;
};

// The game block (152 bytes; copied whole for undo and saved whole).
struct TGame {
    std::uint8_t State = gs_None;
    std::array<std::array<TCell, 4>, 4> Board{};  // [row - 1][column - 1]
    std::int32_t ActiveRow = 1, ActiveColumn = 1;
    std::int32_t Score = 0, LastPoints = 0, Highest = 0;

    static constexpr std::size_t kSize = 152;

    TCell& Cell(int row, int column) { return Board[std::size_t(row - 1)][std::size_t(column - 1)]; }
    const TCell& Cell(int row, int column) const { return Board[std::size_t(row - 1)][std::size_t(column - 1)]; }

    void FillBoard(int value);
    bool BoardFull() const;
    bool NoEqualNeighbours() const;
    bool NoMoreMoves() const { return BoardFull() && NoEqualNeighbours(); }
    bool CannotSlide(Direction d) const;
    // The slide pass alone: tiles moved and merged, the points of the merges.
    int SlidePass(Direction d);
    // The player's slide (the caller has checked CannotSlide): merged flags
    // cleared, the pass, the score and the points of the last slide.
    void Slide(Direction d);
    // A 2 or a 4 on an empty cell, each empty cell equally likely.
    NewTile AddRandomTile(korvane::Random& random);
    // The largest value on the board; true in `raised` when it beat the
    // game's highest tile so far, which is then raised to it.
    int HighestTile(bool* raised = nullptr);

    // A new game: empty board, highest tile 4, two tiles, cursor home.
    void NewGame(korvane::Random& random);

    void write(korvane::RecordBuffer& record, std::size_t at) const;
    static std::optional<TGame> read(const korvane::RecordBuffer& record, std::size_t at);
};

// ---- what is spoken --------------------------------------------------------------
// "New 2tile, row 3, column 1." (verbose) or "New 2, row 3, col 1.".
std::string NewTileText(const NewTile& t, bool verbose);
// "4. ", or "" for an empty cell (the "Empty" wave or "Empty. " instead).
std::string TileText(int value);
// "Row 1. 4, 4, Empty, 2, " and "Column 2. ...".
std::string RowText(const TGame& g, int row);
std::string ColumnText(const TGame& g, int column);
std::string LastMovePointsText(int points, bool verbose);
std::string HighestTileAndScoreText(int highest, int score);

struct TStatistics {
    std::int32_t Played = 0, Won = 0, BestScore = 0, HighestTile = 0;
    // True when games as the rules play them can have left these counts:
    // all 0 before the first game; games won no more than played and won
    // exactly when a tile of 2048 was reached; the highest tile a value a
    // full board can end with; a best score no more than the merges that
    // make tiles no higher than that can give.
    bool Possible() const;
    bool operator==(const TStatistics&) const = default;
};
// The highest tile 16 cells can make.
constexpr int kMostTile = 131072;
// What the merges that made a tile scored at the most: every merge scores
// the tile it makes, so a tile of 2^k built up from 2s has scored
// (k - 1) x 2^k (a new 4 has scored nothing).
std::int64_t TilePoints(int value);
// The most a game whose tiles never pass `highest` can score: the board
// holds 16 tiles.
std::int64_t MostPointsUpTo(int highest);
// The result sentences of a game that ended with no more moves, against
// the statistics before it.
std::string ResultWinText(int highest);
std::string ResultScoreText(int score, int best);
void UpdateStatistics(TStatistics& s, int score, int highest);
std::string StatisticsText(const TStatistics& s);

// mergix.opt, 48 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 48;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2,
                                                            .voiceRate = 4, .normalWidth = 8,
                                                            .normalHeight = 12, .actualWidth = 16,
                                                            .actualHeight = 20};
    // The board panel's size when the defaults were written: its designed size.
    static constexpr int kBoardSize = 537;
    std::int32_t BoardWidth = kBoardSize, BoardHeight = kBoardSize;
    TStatistics Statistics;

    korvane::RecordBuffer write() const;
    // Nothing for a board size other than the design's or statistics no
    // games can leave.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// mergix.gam: tag "mergix003" in an 11-byte field, the block at 12, 164 bytes.
constexpr std::size_t kGameOffset = 12;
korvane::SavedGameFormat MergixSavedGame();

}  // namespace mergix
