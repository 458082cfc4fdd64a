// Dots and boxes: the board of boxes and their drawn sides, drawing a side
// with its claims and turn, the box lists behind F3, the computer's moves at
// three skill levels with its tracing of chains, and the two files (options
// and saved game). Plain C++; random numbers come from the caller's source.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFiles.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane::dotlines {

inline constexpr int kMaxBoard = 9;

// Sides of a box, as bits of TBox::Sides.
inline constexpr std::uint8_t sdTop = 2, sdBottom = 4, sdLeft = 8, sdRight = 16, sdAll = 30;
// Owners: the player (Red), the computer (Yellow); 3 marks a box visited in
// the chain search's working copies.
inline constexpr std::uint8_t owNone = 0, owRed = 1, owYellow = 2, owVisited = 3;
// The arrow keys name the sides: 37 left, 38 top, 39 right, 40 bottom.
inline constexpr int kKeyLeft = 37, kKeyTop = 38, kKeyRight = 39, kKeyBottom = 40;

struct TBox {
    std::uint8_t Owner = owNone;
    std::uint8_t Sides = 0;
};
int LineCount(const TBox& box);
using TBoard = std::array<std::array<TBox, kMaxBoard>, kMaxBoard>;

std::uint8_t SideOfKey(int key);  // 0 for a key that is no arrow
int KeyOfSide(std::uint8_t side);

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome,
    gs_ChooseBoardSize,
    gs_ChooseSkill,
    gs_ChooseFirst,
    gs_HumanTurn,
    gs_ComputerTurn,
    gs_ConfirmEnd,
    gs_GameOver,
    gs_AfterGame,
};

inline constexpr std::uint8_t kSkillLow = 1, kSkillMedium = 2, kSkillHigh = 3;
// "low", "medium", "high", "unknown".
std::string SkillName(std::uint8_t skill);

// A list of boxes for the F3 keys, with the entry last moved to (0 after a
// rebuild).
struct TBoxList {
    std::vector<std::pair<int, int>> Entries;
    int Position = 0;
    int Count() const { return int(Entries.size()); }
};

struct TChain {
    int StartRow = 0, StartCol = 0;
    int Key = 0;  // the side to draw at the start, as an arrow key
    int Length = 0;
};

struct Move {
    int row = 0, col = 0;
    int key = 0;  // the side, as an arrow key
    bool operator==(const Move&) const = default;
};

// What drawing a side did.
struct DrawResult {
    bool alreadyDrawn = false;
    std::string message;         // "The left line is already drawn. " ...
    bool activeComplete = false; // the box active when the line was drawn is now complete: move again
    int claimed = 0;             // boxes the mover took (one "CreateBox" each)
    bool finished = false;       // every box has an owner
};

class BoxesGame {
public:
    TBoard Board{};
    std::int32_t BoardSize = 5;
    std::int32_t ActiveRow = 0, ActiveCol = 0;
    std::uint8_t FirstPlayer = 1;
    std::uint8_t Skill = kSkillHigh;
    TBoxList ThreeLine, Safe;

    TBox& at(int r, int c) { return Board[std::size_t(r)][std::size_t(c)]; }
    const TBox& at(int r, int c) const { return Board[std::size_t(r)][std::size_t(c)]; }
    bool OnBoard(int r, int c) const { return r >= 0 && c >= 0 && r < BoardSize && c < BoardSize; }

    void ClearBoard();
    void RebuildBoxLists();
    // The arrow keys without modifiers: the active box moves one box,
    // wrapping at an edge (true when it wrapped).
    bool MoveActive(int key);
    // A side of the active box drawn by `mover` (owRed or owYellow).
    DrawResult DrawSide(int key, std::uint8_t mover);
    // Every complete box without an owner goes to `owner`, row by row, and
    // becomes the active box; returns how many.
    int ClaimCompletedBoxes(std::uint8_t owner);
    bool GameFinished() const;
    int RedBoxCount() const;
    int YellowBoxCount() const;

    // The computer's choice by skill; the box chosen becomes the active box.
    std::optional<Move> ComputerMove(Random& rng);
    std::optional<Move> ChooseRandomMove(Random& rng);
    // A box with three lines, else a safe side, else the shortest chain
    // opened at an end, else any side not drawn; nothing on a full board.
    std::optional<Move> ChooseStrategicMove(Random& rng);
    // A side of the box that gives no box a third line (chosen at random
    // among them).
    std::optional<std::uint8_t> IsSafeSide(int r, int c, Random& rng) const;
    // Every chain of boxes with two lines, in the order they are found.
    std::vector<TChain> Chains() const;
    std::optional<TChain> ChooseShortestChain() const;

    // F3 / Shift+F3: the next box of the list becomes the active box.
    // Nothing for an empty list; `wrapped` after the last entry.
    std::optional<std::pair<int, int>> NextInList(TBoxList& list, bool& wrapped);

    // The saved game's body (state and game data, from offset 12).
    RecordBuffer WriteSaved(std::uint8_t state) const;
    // The game of a saved record, checked: state, board size, active box,
    // sides, owners, first player and skill in range, each line between two
    // boxes a side of both, a board not yet full.
    static std::optional<BoxesGame> ReadSaved(const RecordBuffer& record);

private:
    std::pair<int, int> TracePathToStartOfChain(TBoard scratch, int r, int c, std::uint8_t& dir,
                                                std::uint8_t& back) const;
    int TracePath(TBoard& work, int r, int c, std::uint8_t dir) const;
    Move AnyUndrawnSide() const;
};

// dotlines.gam: 192 bytes, the tag "VUR002" in a short string of capacity 10.
SavedGameFormat BoxesSavedGame();
inline constexpr std::size_t kSavedGameSize = 192;

// dotlines.opt, 56 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 56;
    static constexpr ShellFieldOffsets kShellFields{
        .music = 0,          .soundEffects = 1,        .verbose = 2,           .voiceRate = 4,
        .normalWidth = 12,   .normalHeight = 16,       .actualWidth = 20,      .actualHeight = 24,
        .normalClientWidth = 28, .normalClientHeight = 32, .actualClientWidth = 36, .actualClientHeight = 40};
    std::int32_t NormalClientWidth = 0, NormalClientHeight = 0;
    std::int32_t ActualClientWidth = 0, ActualClientHeight = 0;
    std::int32_t GamesPlayed = 0, GamesWonFirst = 0, GamesWonSecond = 0;

    RecordBuffer write() const;
    // Nothing when a size is not above 0, the rate is outside -10 .. 10, a
    // count is outside 0 .. kMostCount or more games were won than played.
    // (The shell's fields are checked whole with ShellFieldsReadable.)
    static std::optional<TOptions> read(const RecordBuffer& record);
    // A finished game counted: a win under the first player's count or the
    // second's. The counts stop at kMostCount.
    void CountGame(bool won, bool wentFirst);
};

}  // namespace korvane::dotlines
