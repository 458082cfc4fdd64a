// The rune-placing game: the 8 x 9 board of runes on lead and gold, the
// rune generator, the placement rule, playing a rune with its scoring and
// line clearing, the forge, the levels, the ranks, the four cell lists the
// navigation keys walk, the options record with the best scores and the
// saved game. Plain C++; the form speaks and draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Counts.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace elementfuse {

constexpr int Rows = 8, Columns = 9, CellCount = Rows * Columns;
constexpr std::uint8_t symStone = 16, symSkull = 17;
constexpr std::uint8_t MaxSymbols = 15, MaxColours = 7;
// The most one play scores, before the difficulty's multiplier: four
// neighbours and two lines, on lead.
constexpr int MostPointsPerPlay = 50 + 250;
// The highest level a game can reach: the first takes 71 plays, each later
// one 72, and a game counts no more than korvane::kMostCount plays.
constexpr std::int32_t MostLevel = 2 + (korvane::kMostCount - 71) / 72;

// Game states; the first byte of the saved game block.
enum : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_LevelComplete = 3,
    gs_ForgeOverheated = 4,
    gs_GameOver = 5,
    gs_ConfirmEnd = 6,
    gs_ConfirmResetStatistics = 7,
};

struct TRuneCell {
    std::uint8_t Occupied = 0;
    std::uint8_t Symbol = 0;
    std::uint8_t Colour = 0;
    std::uint8_t Gold = 0;
    bool operator==(const TRuneCell&) const = default;
};

struct TRune {
    std::uint8_t Symbol = 0;
    std::uint8_t Colour = 0;
    bool IsStone() const { return Symbol == symStone; }
    bool IsSkull() const { return Symbol == symSkull; }
    bool operator==(const TRune&) const = default;
};

constexpr TRune Stone{symStone, 1};
constexpr TRune Skull{symSkull, 2};

struct TCellPos {
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    bool operator==(const TCellPos&) const = default;
};

// Up to 80 cells, numbered from 1; Position is the entry last visited (0
// after a rebuild).
struct TCellList {
    static constexpr int Capacity = 80;
    std::array<TCellPos, Capacity> Entries{};
    std::int32_t Position = 0;
    std::int32_t Count = 0;

    void Clear() {
        Entries = {};
        Position = 0;
        Count = 0;
    }
    void Add(int row, int column) {
        if (Count < Capacity) Entries[std::size_t(Count++)] = {row, column};
    }
    const TCellPos& At(int position) const { return Entries[std::size_t(position - 1)]; }
    // One step forward (wrapping past Count to 1) or back (wrapping at 0 to
    // Count); true when it wrapped. The list must not be empty.
    bool StepForward();
    bool StepBack();
    bool operator==(const TCellList&) const = default;
};

// What a difficulty sets: the symbols and colours a new game starts with
// and the score multiplier.
struct DifficultyRow {
    std::uint8_t Symbols, Colours;
    int Multiplier;
};
DifficultyRow DifficultyTable(int difficulty);

std::string SymbolName(int symbol);
std::string ColourName(int colour);
// "Red, Leo"; ", Stone" and ", Skull".
std::string RuneName(const TRune& r);
std::string DifficultyName(int difficulty);
// "cold", "cool", "warm", "hot".
std::string ForgeHeatName(int heat);
// The rank of a score: the highest threshold at most the score.
std::string RankForScore(std::int32_t score);

// The lines a play found full and the bonus they earned.
struct LinesCleared {
    int Row = -1;     // the row cleared, or -1
    int Column = -1;  // the column cleared, or -1
    int Bonus = 0;
    int Count() const { return (Row > 0) + (Column > 0); }
};

// What placing a rune (not a skull) did.
struct PlayResult {
    int NeighbourScore = 0;
    LinesCleared Lines;
    bool Cooled = false;  // the forge was above cold and cooled
};

struct TRuneGame {
    // ---- the saved block, in its order ----
    std::uint8_t GameState = gs_None;
    std::array<std::array<TRuneCell, Columns>, Rows> Board{};
    std::int32_t CursorRow = 4, CursorColumn = 5;
    std::int32_t Score = 0, Level = 1;
    TRune RuneToPlay{};
    std::uint8_t FreePlay = 0, TargetWasGold = 0, SymbolCount = 4, ColourCount = 4;
    std::int32_t PlaysSinceDrop = 0, PlaysThisGame = 0;
    std::int32_t ForgeHeat = 0;
    std::int32_t CompletedRow = -1, CompletedColumn = -1;
    std::uint8_t Difficulty = 1;
    std::int32_t LongestRun = 0;
    TCellList PlayableCells, ColourMatches, SymbolMatches, LeadCells;

    // Rows 1..8, columns 1..9.
    TRuneCell& Cell(int row, int column) { return Board[std::size_t(row - 1)][std::size_t(column - 1)]; }
    const TRuneCell& Cell(int row, int column) const { return Board[std::size_t(row - 1)][std::size_t(column - 1)]; }
    static bool OnBoard(int row, int column) { return row >= 1 && row <= Rows && column >= 1 && column <= Columns; }

    // ---- a game and its levels ----
    void NewGame(int difficulty, korvane::Random& random);
    void StartNextLevel();
    void ClearBoard();
    TRune NextRune(korvane::Random& random) const;
    // Draws the next rune and rebuilds the four lists.
    void DrawNextRune(korvane::Random& random);

    // ---- the placement rule ----
    bool CanPlaceRune(int row, int column) const;
    bool RuneMatchesCell(int row, int column, int neighbourRow, int neighbourColumn, bool emptyResult) const;
    int NeighbourCount(int row, int column) const;
    int Multiplier() const { return DifficultyTable(Difficulty).Multiplier; }
    int NeighbourScore(int count, bool wasGold) const;
    int LineBonus(int lines, bool wasGold) const;
    int PotentialScore(int row, int column) const;

    // ---- playing ----
    // A skull on the active cell: the rune there goes, the cell stays gold.
    void RemoveRune();
    // Any other rune on the active cell: its neighbour score, counted
    // before it lies there; sets TargetWasGold.
    int PlaceRune();
    // Clears the first full row and the first full column (both found
    // before either is cleared) and gives the bonus.
    LinesCleared ClearCompletedLines();
    // Adds a placed rune's points, counts the play and cools the forge.
    bool ScorePlay(int neighbourScore, int bonus);
    // PlaceRune, ClearCompletedLines and ScorePlay in one (CanPlaceRune
    // must have accepted the cell).
    PlayResult PlayRune();
    // False (nothing changes) when the forge was already hot.
    bool HeatForge();
    // After a successful heating: the run counts.
    void NoteDrop();

    // The fewest plays that can have made the board's gold cells at this level.
    int MinimumPlays() const;
    bool IsBoardEmpty() const;
    bool IsBoardAllGold() const;
    int CountGoldCells() const;
    int EmptyInRow(int row) const;
    int EmptyInColumn(int column) const;

    // ---- the cell lists ----
    void BuildPlayableCells();
    void BuildColourMatches();
    void BuildSymbolMatches();
    void BuildLeadCells();
    void BuildLists();
    // The first entry of PlayableCells with the highest potential score.
    std::optional<TCellPos> BestPlayableCell() const;

    bool operator==(const TRuneGame&) const = default;
};

// ---- files ----------------------------------------------------------------------

struct TBestScore {
    std::int32_t HighScore = 0;
    std::int32_t HighLevel = 0;
    std::string HighRank = "No rank";
    // The reset record, or one a finished game can have stored.
    bool Possible() const;
    bool operator==(const TBestScore&) const = default;
};

// elementfuse.opt, 176 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 176;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2,
                                                            .voiceRate = 4, .normalWidth = 12,
                                                            .normalHeight = 16, .maximised = 8};
    static constexpr std::size_t kBestOffset = 20, kBestSize = 52, kRankCapacity = 40;
    std::uint8_t Maximised = 0;
    std::array<TBestScore, 3> BestScores{};

    korvane::RecordBuffer write() const;
    // Nothing when a best score is not Possible (a rank name too long for
    // its field among them).
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// elementfuse.gam: tag "ZUL003" in an 11-byte field, the game block at 12,
// 2948 bytes.
constexpr std::size_t kGameOffset = 12, kSavedGameSize = 2948;
korvane::SavedGameFormat ElementfuseSavedGame();
void WriteGame(const TRuneGame& g, korvane::RecordBuffer& record);
// Nothing when any field is out of range.
std::optional<TRuneGame> ReadGame(const korvane::RecordBuffer& record);

}  // namespace elementfuse
