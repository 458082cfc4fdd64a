// The tile-board game's model: the 15 x 15 board with its premium squares,
// the 100 tiles and their pool, the players and their racks, the tiles put
// down during a turn, the words a play makes and their scores, and the final
// adjustment of the scores. Plain C++; the window builds on it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Random.h"

namespace tileboard {

class TWordLists;

constexpr int BoardSize = 15;
constexpr int CentreRow = 7;
constexpr int CentreCol = 7;
constexpr int MaxPlayers = 4;
constexpr int RackTileCount = 7;   // tiles on a rack in play
constexpr int MaxTentative = 7;
constexpr int MaxWordsMade = 20;
constexpr int AllTilesBonus = 50;  // for putting down all seven tiles
constexpr int TileSetSize = 100;

// The most points one word can make: fifteen letters of at most 10 points,
// each on a triple-letter square, the word counted 27 times (three
// triple-word squares in one line).
constexpr int MostWordScore = BoardSize * 10 * 3 * 27;
// The most a play can score: its main word, a cross word through each of
// its tiles (each holds one new tile, so one triple-word square at most),
// and the bonus.
constexpr int MostPlayScore = MostWordScore + MaxTentative * BoardSize * 10 * 3 * 3 + AllTilesBonus;
// The most points a player can hold: every play puts down at least one of
// the 100 tiles. A score stops here rather than pass it (only a damaged
// saved game could take it there).
constexpr int MostGameScore = TileSetSize * MostPlayScore;

constexpr std::size_t NameCapacity = 25;
constexpr std::size_t RackCapacity = 10;
constexpr std::size_t PoolCapacity = 255;
constexpr std::size_t WordCapacity = 20;
constexpr std::size_t PathCapacity = 255;

// Tiles are characters outside the board: "A" to "Z", and a space for a blank.
constexpr char BlankTile = ' ';

enum TPremium : std::uint8_t {
    pr_None = 0,
    pr_DoubleLetter = 1,
    pr_DoubleWord = 2,
    pr_TripleLetter = 3,
    pr_TripleWord = 4,
};

enum TPlayerType : std::uint8_t { pt_Human = 1, pt_Computer = 2 };

struct TBoardCell {
    char Letter = 0;            // 0 empty, else "A" to "Z" (a blank holds its letter)
    std::uint8_t IsBlank = 0;
    std::uint8_t Tentative = 0;
    std::uint8_t Premium = pr_None;

    bool HasLetter() const { return Letter != 0; }
    bool IsFixed() const { return Letter != 0 && !Tentative; }
    bool operator==(const TBoardCell&) const = default;
};

// Board[row][col]; row 0 is row "1", column 0 is column "A".
using TBoard = std::array<std::array<TBoardCell, BoardSize>, BoardSize>;

// Tiles of "A" to "Z", then blanks (TileSetSize in all), and the points of "A" to "Z".
extern const std::array<std::int32_t, 27> TileCounts;
extern const std::array<std::int32_t, 26> LetterValues;

struct TPlayer {
    std::string Name;                        // capacity 25
    std::uint8_t PlayerType = pt_Human;
    std::int32_t Score = 0;
    std::string Rack;                        // capacity 10, at most 7 in play
    std::uint8_t RackOrder = 0;              // 0 unsorted, 1 alphabetic, 2 vowels, 3 points
    std::int32_t Skill = 100;                // 1 to 100
    bool operator==(const TPlayer&) const = default;
};

struct TSquare {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool operator==(const TSquare&) const = default;
};

// A word on the board: computer candidates, the suggestion, the last move
// and the words made by a play.
struct TCandidateMove {
    std::string Word;     // capacity 20
    std::string Marks;    // per letter: "B" new blank, "T" new tile, "F" already on the board
    std::int32_t Score = 0;
    std::int32_t Row = 0; // square of the first letter
    std::int32_t Col = 0;
    std::uint8_t Across = 0;
    bool operator==(const TCandidateMove&) const = default;
};

// Empties every square and lays out the premium squares.
void InitPremiumSquares(TBoard& board);
// Points of a tile: "A" to "Z" by the table, 0 for anything else (the blank).
int LetterValue(char tile);
// "H8" style name of a square (column letter, row number).
std::string SquareName(int row, int col);

// Score and marks of one candidate word whose new tiles lie tentatively on
// `board` from (row, col) rightwards (downwards): the word, its cross words,
// and 50 more when it puts down exactly seven tiles.
int ScoreWordAcross(const TBoard& board, int row, int col, const std::string& word, std::string& marks);
int ScoreWordDown(const TBoard& board, int row, int col, const std::string& word, std::string& marks);

// The game record; saved whole as the saved game.
struct TGame {
    std::uint8_t State = 0;       // the window's game state, kept for the saved game
    std::uint8_t SetupStep = 0;
    std::string DictionaryPath;   // the dictionary the game is played with
    TBoard Board{};
    std::string TilePool;         // drawn from the front, returned tiles go to the end
    std::array<TSquare, MaxTentative> TentativeSquares{};
    std::int32_t TentativeCount = 0;
    char CarriedTile = 0;         // 0 none, a space for a blank, else the letter
    std::int32_t PlayerCount = 0;
    std::array<TPlayer, MaxPlayers> Players{};
    std::array<TCandidateMove, MaxWordsMade> WordsMade{};
    std::int32_t WordsMadeCount = 0;
    TCandidateMove LastMove;
    std::uint8_t LastMoveValid = 0;
    std::int32_t CurrentPlayer = 1;
    std::int32_t PassCount = 0;

    // Not saved: why the last validation failed.
    std::string ValidationMessage;

    TGame() { tileboard::InitPremiumSquares(Board); }

    // Players are numbered from 1.
    TPlayer& Player(int number) { return Players.at(number - 1); }
    const TPlayer& Player(int number) const { return Players.at(number - 1); }
    TPlayer& Current() { return Player(CurrentPlayer); }

    void InitPremiumSquares() { tileboard::InitPremiumSquares(Board); }
    void FillTilePool(korvane::Random& random);
    void ShuffleTilePool(korvane::Random& random);
    // Draws from the front of the pool until the rack holds 7 tiles or the
    // pool is empty. The window makes its first rack tile active afterwards.
    void RefillRack(std::string& rack);
    int RackValue(int player) const;

    // Puts a tile down for this turn. Refused (false) off the board, on an
    // occupied square, for a letter outside "A" to "Z" or beyond 7 tiles.
    bool PlaceTentativeTile(int row, int col, char letter, bool isBlank);
    // Fixes the tentative tiles in the order they were put down; `paint` is
    // told of each so the window can draw it into its board picture.
    using TilePainter = std::function<void(int row, int col, const TBoardCell& cell)>;
    void CommitTentativeTiles(const TilePainter& paint = {});
    // Takes the tentative tile off a square (later tiles of the list move
    // up): its letter, a space for a blank, or 0 when the square holds no
    // tentative tile.
    char RemoveTentativeTile(int row, int col);
    // The carried tile, then every tentative tile in the order put down,
    // go to the end of `rack` (blanks as spaces); their squares are emptied.
    void ReturnTentativeTiles(std::string& rack);
    // Draws as many tiles from the front of the pool onto `rack` as
    // `setAside` holds, puts those at the end of the pool and shuffles it.
    void ExchangeTiles(std::string& rack, const std::string& setAside, korvane::Random& random);

    void ScorePlayAcross();
    void ScorePlayDown();
    void ScorePlay(bool across);
    // Racks' values off every score, their total to the player who went out,
    // then the players sorted by score (stable). The timer is the window's.
    void ScoreEndOfGame();

    bool IsFirstMove() const;
    bool ValidatePlay();
    bool CheckWordsInList(const TWordLists& words);
    bool ValidateAndScore(const TWordLists& words);
    int WordsMadeTotal() const;

private:
    void ScorePlayLine(bool across);
};

}  // namespace tileboard
