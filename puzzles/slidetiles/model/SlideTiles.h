// The sliding-tile game's model: the 4 x 4 board of fifteen tiles and the
// blank, the cursor, the shuffle walk of the blank whose length is the
// target, the move rules, the solved test, the score, and the byte layout
// of the options record and the saved game. Plain C++; random numbers come
// from the generator it is given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace slidetiles {

enum TGameState : std::uint8_t { gs_None = 0, gs_Playing = 1 };

// What Enter or Space on the cursor did.
enum class MoveResult { NotPlaying, Blank, NotNextToBlank, Moved };

struct TGame {
    std::uint8_t State = gs_None;
    std::array<std::int32_t, 16> Cells{};  // row x 4 + column; 0 the blank
    std::int32_t CursorColumn = -1, CursorRow = -1;
    std::int32_t Target = 0, Moves = 0, Score = 0;

    std::int32_t& Cell(int row, int column) { return Cells[std::size_t(row * 4 + column)]; }
    std::int32_t Cell(int row, int column) const { return Cells[std::size_t(row * 4 + column)]; }
    int CursorTile() const { return Cell(CursorRow, CursorColumn); }
    bool HasCursor() const { return CursorColumn >= 0 && CursorRow >= 0; }

    // 1..15 in order, the blank last; the cursor at the top left.
    void SetSolvedBoard();
    // Every cell 0, no cursor.
    void ClearBoard();
    // The walk of the blank from the solved board until every tile has
    // moved five times; the target is its length. Returns the solution
    // text: the tiles of the walk, most recent first, each with a blank.
    std::string ShufflePuzzle(korvane::Random& random);
    // The 1-based position of the cell holding a value (0 the blank); 0 when none does.
    int TilePosition(int value) const;
    bool IsNextToBlank(int tile) const;
    // The tile into the blank and the blank into the tile's cell.
    void SwapTileWithBlank(int tile);
    bool IsPuzzleSolved() const;
    // The tile under the cursor moved into the blank when it may be; moves + 1.
    MoveResult MoveTile();
    // Whether the cursor's cell holds the tile that belongs there.
    bool CursorOnHomeTile() const;

    static constexpr std::size_t kSize = 88;
    korvane::RecordBuffer write() const;
    // nullopt for a record that is not a game in progress: state 1, the
    // cells a permutation of 0..15, the cursor on the board, a target a
    // shuffle can make, moves and the last score as play leaves them.
    static std::optional<TGame> read(const korvane::RecordBuffer& record);
};

// The shortest shuffle: every one of the fifteen tiles moves five times.
constexpr int kLeastTarget = 75;

// Target x 1000 div moves (no more than korvane::kMostTotal).
int ScoreFor(int target, int moves);

// slidetiles.opt, 32 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 32;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .voiceRate = 4,
                                                            .normalWidth = 8, .normalHeight = 12,
                                                            .actualWidth = 16, .actualHeight = 20};
    std::uint8_t TileColour = 0;  // 0 black tiles with white numbers, 1 white with black
    std::int32_t HighestScore = 0;

    korvane::RecordBuffer write() const;
    // Nothing for a tile colour other than 0 or 1 or a score no puzzle gives.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

}  // namespace slidetiles
