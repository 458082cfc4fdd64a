// The elevens solitaire: the tableau, the rules of removing, dealing and
// scoring, and the byte layouts of pairsum.opt and pairsum.gam. Plain C++;
// the form drives it and says what happened.
//
// The tableau is 3 rows by 4 columns (Easier) or 3 by 3 (Harder). The
// player holds two cards adding up to 11, or a jack, a queen and a king,
// and removes them; empty cells are refilled from the stock only when the
// player deals, and dealing is refused while removable cards remain. An
// empty cell holds rank 12 and suit 5 (the empty-cell picture of the card
// sheet), so every rank test looks at Occupied first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Cards.h"
#include "Counts.h"
#include "GameFiles.h"
#include "GameStatistics.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "StatisticsOptions.h"

namespace korvane::pairsum {

using cards::TCard;
using cards::TGameStatistics;

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_GameOver = 3,
    gs_ConfirmNewGame = 4,
    gs_ConfirmQuit = 5,
    gs_ConfirmEnd = 6,
    gs_ChooseStatistics = 7,
    gs_ChooseStatisticsReset = 8,
};

inline constexpr std::uint8_t kEasier = 1;
inline constexpr std::uint8_t kHarder = 2;
inline constexpr int kRows = 3;
inline constexpr int kMaxColumns = 4;
inline constexpr TCard kEmptyCellCard{12, 5};

// "easier", "harder" or "unknown difficulty".
std::string DifficultyName(int difficulty);
// "Easier" or "Harder" (the option and statistics texts).
std::string DifficultyWord(int difficulty);
int ColumnsOf(int difficulty);

// TElevensCell, 24 bytes: Occupied, Held, 2 pad, Card, the picture and
// panel references (written as zero, ignored on reading), Paired, 3 pad.
struct TElevensCell {
    static constexpr std::size_t kSize = 24;
    bool Occupied = false;
    bool Held = false;
    TCard Card = kEmptyCellCard;
    bool Paired = false;  // scratch mark of CountRemovable

    void write(RecordBuffer& b, std::size_t off) const;
    static TElevensCell read(const RecordBuffer& b, std::size_t off);
};

// TElevensGame, 728 bytes.
struct TElevensGame {
    static constexpr std::size_t kSize = 728;

    std::uint8_t State = gs_None;
    std::array<std::array<TElevensCell, kMaxColumns>, kRows> Cells{};
    std::int32_t DiscardCount = 0;
    std::array<TCard, cards::kDeckSize> Deck{};  // entry k (1..52) at index k - 1
    std::int32_t StockCount = 0;                 // the next card dealt is entry StockCount
    std::uint8_t Difficulty = kEasier;
    std::int32_t ColumnCount = 4;
    std::int32_t Score = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TElevensGame read(const RecordBuffer& b, std::size_t off);
};

// pairsum.gam: the tag "QIN002", a pad byte, the game record, then the
// active row and column.
inline constexpr const char* kSavedGameTag = "QIN002";
inline constexpr std::size_t kSavedGameSize = 744;
inline constexpr std::size_t kGameRecordOffset = 8;
inline constexpr std::size_t kCursorOffset = 736;
// Every count, index, state and card of the whole record in range.
bool SavedGameRecordValid(const RecordBuffer& b);
SavedGameFormat ElevensSavedGame();

// The most points a game can score: every card removed, 2 points each in
// Easier and 3 in Harder (nothing else adds any).
int MostPoints(int difficulty);
// The fewest: the penalties (a point for a wrong pair or triple, a point a
// card for an early deal) have no end in the rules, but no player takes ten
// million of them in one game. The score stops there; a saved game or
// statistics below it are damaged.
inline constexpr int kFewestPoints = -kMostCount;

// TOptions of pairsum.opt, 68 bytes: the difficulty (Choice) at 24,
// verbose at 25, the statistics of Easier and Harder.
using TOptions = cards::TStatisticsOptions<24, 25, MostPoints, kFewestPoints>;

// What Space did.
enum class HoldResult { EmptyCell, Released, Held };
// What Enter did.
enum class RemoveResult { WrongCount, NotEleven, NotRoyal, Removed };
// What D did.
enum class DealResult { StockEmpty, TableauFull, CardsToRemove, Dealt };

class Elevens {
public:
    TElevensGame game;
    int row = 1, column = 1;  // the active cell, 1-based

    TElevensCell& Cell(int r, int c) { return game.Cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; }
    const TElevensCell& Cell(int r, int c) const {
        return game.Cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }
    const TElevensCell& ActiveCell() const { return Cell(row, column); }
    // The last card removed, shown on the discard pile.
    std::optional<TCard> LastDiscard;

    // The layout of a difficulty: its columns, every used cell empty.
    void SetLayout(int difficulty);
    // The layout, then score, discard and stock back to a new game's.
    void ResetTableau(int difficulty);
    // A new game: the deck shuffled again, the tableau filled.
    void StartNewGame(int difficulty, Random& rng);
    // The deck in suit order (built once at the start).
    void InitDeck();

    HoldResult HoldCard();
    void ReleaseAll();
    int CountHeld() const;
    std::vector<TCard> HeldCards() const;
    // Enter: checks the held cards; a wrong pair or triple costs a point.
    // Removed cards go to the discard pile, 2 points each in Easier, 3 in
    // Harder. `removed` tells how many.
    RemoveResult RemoveHeldCards(int* removed = nullptr);
    // D: refills the empty cells from the stock, unless refused; dealing
    // while cards can be removed costs one point a card (`toRemove`).
    DealResult DealCards(int* toRemove = nullptr);

    // The removable cards as repeated greedy passes find them: pairs adding
    // up to 11 and jack-queen-king triples, each card counted once.
    int CountRemovable();
    bool MoveAvailable() const;
    bool HasRank(int rank) const;
    bool TableauFull() const;
    bool TableauEmpty() const;
    int TableauCount() const { return cards::kDeckSize - game.StockCount - game.DiscardCount; }
    bool AllRemoved() const { return game.DiscardCount == cards::kDeckSize; }

    // The cursor moves within the grid; false at its edge.
    bool MoveCursor(int dr, int dc);

    // The saved game with the cursor, and back.
    void WriteSavedGame(RecordBuffer& b) const;
    void ReadSavedGame(const RecordBuffer& b);

private:
    void Deal(TElevensCell& cell);
    // A penalty: the score falls, no lower than kFewestPoints.
    void Penalty(int points);
    std::optional<std::pair<int, int>> FindUnpaired(int rank) const;
};

// ---- what the game says ------------------------------------------------

inline constexpr const char* kGameName = "Elevens Solitaire";

// The active cell's card ("4 of Clubs"); "" for an empty cell.
std::string ActiveCellText(const Elevens& e);
// H: "Held cards are: 4 of Clubs. 7 of Hearts. "; "" when none is held.
std::string HeldCardsText(const Elevens& e);
// F3.
std::string CountsText(const Elevens& e);
// F7 then E or H.
std::string StatisticsText(int difficulty, const TGameStatistics& s);
// Ctrl+key: the help of a key, "" for a key without.
std::string KeyHelpText(int key);

}  // namespace korvane::pairsum
