// The free-cell games of the family, freecell and penguin: free cells, four
// home cells and columns of face-up cards, with the active card either in
// the free cells (zone 1) or in the columns (zone 2). What differs between
// the two games is a CellRules value: the number of free cells and columns,
// the beak (penguin's first card, which sets the home cells' first rank and
// the rank an empty column takes), wrapping ranks, building by suit or by
// alternating colour, whether a block needs room to move, and the few places
// where the two games word or place the cursor differently. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HomeCells.h"

namespace korvane::klondike {

inline constexpr int kMaxFreeCells = 7;
inline constexpr std::uint8_t kZoneFreeCells = 1;
inline constexpr std::uint8_t kZoneCellColumns = 2;

struct CellRules {
    int freeCells = 4;
    int columns = 8;
    // The first card dealt is the beak: the home cells start from its rank
    // and an empty column takes only the rank below it. Without a beak the
    // home cells start from the ace and an empty column takes any card.
    bool beak = false;
    bool wrapRanks = false;          // the ace follows the king, in the columns and the home cells
    bool suitBuilds = false;         // columns built down in suit, else in alternating colours
    bool blocksNeedSpace = true;     // a block moves only with enough empty free cells and columns
    bool autoMoveWaits = true;       // a card goes home by itself only when no lower card needs it
    bool locateHomeFirst = true;     // L looks in the home cells first ("The top card is the ...")
    bool cursorToBlockHead = false;  // after a move from a free cell or a column card home: FirstBlockRow
    bool describeFreeCellMoves = false;  // a free cell's card moved to a column is described
    const char* freeCellsEmpty = "All the Free cells are empty.";  // the description in zone 1

    // The record: free cells, home cells, the columns and counts, the beak,
    // the active column, row and free cell, the zone, 3 reserved bytes.
    constexpr LayoutShape shape() const { return {columns, false, true}; }
    constexpr std::size_t homeCellsOff() const { return 12 * std::size_t(freeCells); }
    constexpr std::size_t columnsOff() const { return homeCellsOff() + 12 * kHomeCellCount; }
    constexpr std::size_t beakOff() const { return columnsOff() + shape().columnBytes(); }
    constexpr std::size_t activeOff() const { return beakOff() + (beak ? 8 : 0); }
    constexpr std::size_t stateSize() const { return activeOff() + shape().activeBytes() + 3; }
};

struct CellsState : ColumnLayout {
    explicit CellsState(const CellRules& rules) : ColumnLayout(kZoneCellColumns, rules.shape()), rules_(&rules) {}

    std::array<TCardCell, kMaxFreeCells> FreeCells{};
    HomeCellRow HomeCells{};
    TDeckCard Beak;  // kept in the record only where the rules have a beak

    const CellRules& rules() const { return *rules_; }
    HomeRule homeRule() const { return {rules_->beak ? Beak.Rank : 1, rules_->wrapRanks}; }
    int freeCells() const { return rules_->freeCells; }
    const TCardCell& freeCell(int i) const { return FreeCells[static_cast<std::size_t>(i)]; }
    // The active free cell's card, when zone 1 has one.
    bool hasFreeCard() const { return ActiveFreeCell >= 0 && ActiveFreeCell < freeCells() && freeCell(ActiveFreeCell).Occupied; }
    const TDeckCard& activeFreeCard() const { return freeCell(ActiveFreeCell).Card; }

    RecordBuffer encode() const;
    void write(RecordBuffer& b, std::size_t off) const;
    void readFrom(const RecordBuffer& b, std::size_t off);
    // Every count, index and card in range and each card of the deck in
    // exactly one place (a home cell stands for its card and those below
    // it); the active free cell -1 or an occupied cell; the zone 1 or 2;
    // a card still to go home (the last one wins the game).
    static bool Check(const CellRules& rules, const RecordBuffer& b, std::size_t off);

private:
    const CellRules* rules_;
};

// A game's state record: CellsState under the game's rules, with the
// members SolitaireGame expects (kSize, read, Check).
template <class Self, const CellRules& R>
struct CellsRecord : CellsState {
    static constexpr std::size_t kSize = R.stateSize();
    CellsRecord() : CellsState(R) {}
    static Self read(const RecordBuffer& b, std::size_t off) {
        Self s;
        s.readFrom(b, off);
        return s;
    }
    static bool Check(const RecordBuffer& b, std::size_t off) { return CellsState::Check(R, b, off); }
    static std::optional<Self> decode(const RecordBuffer& b, std::size_t off = 0) {
        if (!Check(b, off)) return std::nullopt;
        return read(b, off);
    }
};

// ---- queries -----------------------------------------------------------------

// Whether the lower card may lie on the upper one in a column.
bool Follows(const CellsState& s, const TDeckCard& upper, const TDeckCard& lower);
// The rank an empty column takes (0: any).
int EmptyColumnRank(const CellsState& s);
bool EmptyColumnTakes(const CellsState& s, const TDeckCard& card);
bool ColumnTakes(const CellsState& s, int column, const TDeckCard& card);
// With block moves off only the last card is a block.
Block IsMovableBlock(const CellsState& s, int column, int row, bool blockMoves);
// The first row heading a movable block; -1 for an empty column.
int FirstBlockRow(const CellsState& s, int column, bool blockMoves);
// The block from the row fits when its size is at most the empty free
// cells plus the empty columns other than the target plus one.
bool BlockFitsSpace(const CellsState& s, int column, int row, int target);
int CountEmptyFreeCells(const CellsState& s);
int FindEmptyFreeCell(const CellsState& s);
// ActiveFreeCell := the first occupied free cell, or -1.
void SelectFirstFreeCell(CellsState& s);
int FindHomeCellForColumn(const CellsState& s, int column);
int FindHomeCellForFreeCell(const CellsState& s, int cell);
bool CanAutoMove(const CellsState& s, const TDeckCard& card);
// Every free cell and column empty.
bool AllCardsHome(const CellsState& s);

// "Only a 6 can be moved to an empty column." (games with a beak).
std::string OnlyRankText(const CellsState& s);

// ---- moves -------------------------------------------------------------------

// A column key: the active free cell's card, or the active card with the
// cards below it, to the target column.
MoveCheck CheckMoveToColumn(const CellsState& s, int target, bool blockMoves);
void ApplyMoveToColumn(CellsState& s, int target, bool blockMoves);

// The columns that take the active card (the source column left out), an
// empty one last.
std::vector<TargetColumn> FindTargetColumns(const CellsState& s, bool blockMoves);
// C: the one column to move to, or what to say instead.
struct ColumnChoice {
    int column = -1;
    std::vector<std::string> texts;
};
ColumnChoice ChooseTargetColumn(const CellsState& s, bool blockMoves);

// F: one card or a block into the free cells, or the refusal.
struct FreeCellCheck {
    MoveVerdict verdict = MoveVerdict::Refused;
    std::string text;  // the refusal, or the card's announcement
    int cards = 0;     // cards to move
    int cell = -1;     // the free cell of one card
};
FreeCellCheck CheckMoveToFreeCells(const CellsState& s, bool blockMoves);
// The active column's last card into the free cell, which becomes the active
// free cell; the active row goes to the column's FirstBlockRow.
void ApplyMoveCardToFreeCell(CellsState& s, int cell, bool blockMoves);
inline constexpr const char* kMovingBlockToFreeCells = "Moving the active block to the free cells.";

// H: where the card goes home, or the refusal.
struct HomeMove {
    bool allowed = false;
    std::string text;  // the refusal
    bool fromFreeCell = false;
    int index = 0;     // the column or the free cell
    int cell = 0;      // the home cell
};
HomeMove CheckMoveToHomeCells(const CellsState& s);
void ApplyMoveCardHome(CellsState& s, const HomeMove& m, bool blockMoves);
const TDeckCard& HomeMoveCard(const CellsState& s, const HomeMove& m);
// "Moving <name> to the home cells."
std::string MovingHomeText(const TDeckCard& card);
// The next card to go home by itself: columns first, then free cells.
std::optional<HomeMove> FindAutoMove(const CellsState& s);

// ---- what is said ------------------------------------------------------------

std::string DescribeActiveCard(const CellsState& s, bool columnNumbers, bool blockMoves);

// Navigation: each returns the text to say instead of a description, or
// empty when the active card is to be highlighted and described.
std::string SwitchZone(CellsState& s);
std::string MoveToNeighbour(CellsState& s, int direction, bool blockMoves);  // Left -1, Right +1
std::string MoveUpInColumn(CellsState& s);
std::string MoveDownInColumn(CellsState& s);
std::string GoToFirstRow(CellsState& s);
std::string GoToLastRow(CellsState& s);

struct Located {
    std::string text;
    bool found = false;  // in a free cell or a column
    std::uint8_t zone = kZoneCellColumns;
    int index = 0;       // column or free cell
    int row = 0;
};
Located LocateCard(const CellsState& s, int rank, char suit);
// Shift+Up (+1) / Shift+Down (-1): the rank and suit to locate, the refusal
// at the king or ace where ranks do not wrap, or nothing (no active card).
struct NextRankSearch {
    bool none = true;
    std::string refusal;
    int rank = 0;
    char suit = 'X';
};
NextRankSearch NextRankOfActive(const CellsState& s, int direction);

// F3, F5.
std::vector<std::string> SpeakFreeCells(const CellsState& s);
std::string SpeakEmptyCellsAndColumns(const CellsState& s);

}  // namespace korvane::klondike
