// The minefield game's model: the board of covered and revealed squares,
// the difficulty table, mines laid at the first reveal, the flood reveal,
// the marks, the logical-move finder, the review after the game, the
// statistics, and the byte layout of the options record and the saved game.
// Plain C++; random numbers come from the generator it is given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace fieldprobe {

enum TCellKind : std::uint8_t {
    ck_Water = 1,            // covered, no mine
    ck_Mine = 2,             // covered mine
    ck_Revealed = 3,
    ck_UnflaggedMine = 4,    // after the game
    ck_FlaggedMine = 5,
    ck_FlaggedNonMine = 6,
    ck_ExplodedMine = 7,
};

enum TMark : std::uint8_t { mk_None = 0, mk_Flag = 1, mk_Query = 2 };

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_ConfirmNewGame = 3,
    gs_ConfirmEnd = 4,
    gs_ConfirmQuit = 5,
    gs_GameOver = 6,
    gs_ChooseStatisticsReset = 7,
    gs_ChooseStatistics = 8,
};

struct TMineCell {
    std::uint8_t Kind = ck_Water;
    std::uint8_t Mark = mk_None;
    std::int32_t Count = 0;  // mines among the eight neighbours; 0 for a mine
    bool Covered() const { return Kind == ck_Water || Kind == ck_Mine; }
};

constexpr int MaxBoard = 30;

struct DifficultyInfo {
    const char* Name;  // "Beginner", "Intermediat", "Advanced"
    int Rows, Columns, Mines;
};
// 1..3; any other value gives the beginner row (named "Unknown" by DifficultyName).
const DifficultyInfo& DifficultyRow(int difficulty);
std::string DifficultyName(int difficulty);

struct Position {
    int Row = 0, Column = 0;
    bool operator==(const Position&) const = default;
};

struct LogicalMove {
    bool Found = false;
    int Row = 0, Column = 0, Flags = 0, Water = 0;
};

enum class RevealOutcome {
    Flagged,          // a flagged square: only spoken
    Opened,           // water opened (with its flood)
    Exploded,         // a mine without a flag
    AlreadyRevealed,
};

struct TMineGame {
    std::uint8_t GameState = gs_None;
    std::uint8_t GameDifficulty = 1;
    std::int32_t Rows = 9, Columns = 9, Mines = 10, FlagsPlaced = 0;
    std::array<std::array<TMineCell, MaxBoard>, MaxBoard> Board{};
    std::int32_t CursorRow = 0, CursorColumn = 0;
    std::int32_t BookmarkRow = -1, BookmarkColumn = -1;
    std::uint8_t FirstRevealPending = 1;
    std::int32_t SearchDigit = 1;
    // Not saved.
    bool GameWon = false;
    Position Exploded{-1, -1};
    int LastFloodCount = 0;  // squares the last reveal opened

    TMineCell& At(int r, int c) { return Board[std::size_t(r)][std::size_t(c)]; }
    const TMineCell& At(int r, int c) const { return Board[std::size_t(r)][std::size_t(c)]; }
    TMineCell& Cursor() { return At(CursorRow, CursorColumn); }
    const TMineCell& Cursor() const { return At(CursorRow, CursorColumn); }
    bool OnBoard(int r, int c) const { return r >= 0 && c >= 0 && r < Rows && c < Columns; }
    bool HasBookmark() const { return BookmarkRow >= 0; }
    void ClearBookmark() { BookmarkRow = BookmarkColumn = -1; }

    void ClearBoard();
    // A game of the difficulty's size; no mines until the first reveal.
    void NewGame(int difficulty);
    // Lays the mines away from the 3 by 3 block around the active square.
    void PlaceMines(korvane::Random& random);
    void ComputeAdjacentCounts();
    // Enter or V on the active square (the caller lays the mines first).
    RevealOutcome RevealCell();
    // Opens the square and floods; returns how many squares were opened.
    int FloodReveal(int row, int column);
    // Space: false when the active square is not covered.
    bool CycleMark();
    bool AllRevealed() const;
    int CountRevealed() const;
    LogicalMove FindLogicalMove() const;
    // False when the square is not revealed with a count above 0.
    bool CountAround(int row, int column, int& flags, int& water) const;
    // The end: flags left read 0, the mines shown for the review.
    void ConvertForReview(bool won);

    // ---- moving ----
    // Searches step once, then test; they wrap at the ends of the board.
    struct SearchResult {
        Position At;
        bool Wrapped = false;
    };
    SearchResult SearchNumber(Position start, bool forward, int digit) const;
    SearchResult SearchWater(Position start, bool forward) const;
    // B on the bookmark or beside it: the next square clockwise; nullopt
    // when the active square is neither (after Home or End).
    std::optional<Position> WalkAroundBookmark() const;
};

struct TMineStatistics {
    std::int32_t GamesPlayed = 0, GamesWon = 0, LongestWinningStreak = 0, LongestLosingStreak = 0;
    std::int32_t WinningRun = 0, LosingRun = 0, CurrentStreak = 0;
    void Update(bool won);
    // What the updates and resets can leave: nothing negative, no more than
    // kMostCount games (Update stops counting there), no more wins than
    // games, streaks within them, one run going on and the current streak
    // that run, and the games won and lost fitting their streaks (StreaksFit
    // each way; a longest streak that is not the run going on ended before
    // it began).
    bool Consistent() const;
    bool operator==(const TMineStatistics&) const = default;
};
// The statistics of a difficulty as spoken.
std::string StatisticsText(const TMineStatistics& s, int difficulty);

struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 124;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 24,
                                                            .voiceRate = 4, .normalWidth = 8,
                                                            .normalHeight = 12, .actualWidth = 16,
                                                            .actualHeight = 20};
    std::uint8_t Difficulty = 1;
    std::int32_t Rows = 9, Columns = 9, Mines = 10;
    std::array<TMineStatistics, 3> Statistics{};

    // Sets the difficulty with its table row.
    void SetDifficulty(int d);
    korvane::RecordBuffer write() const;
    // Nothing for a difficulty outside 1..3, a size other than its table
    // row's, or statistics that no games could have left.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

// fieldprobe.gam: tag "TUK003", the game at byte 7, 7252 bytes.
korvane::SavedGameFormat FieldprobeSavedGame();
void WriteGame(const TMineGame& g, korvane::RecordBuffer& record);
// nullopt when any field is out of range or the board is not one play
// leaves: the game's mines on it once the first square is opened (none
// before), every count its square's mines around, no mark on an open square,
// and covered water left (a board with none is a game already won).
std::optional<TMineGame> ReadGame(const korvane::RecordBuffer& record);

}  // namespace fieldprobe
