// The columns of the family's layouts and the active place in them: the
// part of the state record every game of the family has, with its bytes,
// its checks, the arrow-key walk through the columns and the texts about
// them. A game's state derives from ColumnLayout and adds its own piles.
// The shape says how many columns there are, whether the record keeps a
// face state per card and whether it keeps an active free cell. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SolitaireModel.h"

namespace korvane::klondike {

inline constexpr int kLayoutColumns = 7;
inline constexpr int kMaxColumns = 8;
inline constexpr std::uint8_t kFaceUp = 0;
inline constexpr std::uint8_t kFaceDown = 1;

// What a game's column block holds. Its bytes: the columns' cards
// (kColumnRoom each), the counts; then the active column and row, the active
// free cell where there is one, the zone, and the face states where there
// are any.
struct LayoutShape {
    int columns = kLayoutColumns;
    bool faceStates = true;
    bool activeFreeCell = false;

    constexpr std::size_t countsOff() const { return std::size_t(columns) * kColumnRoom * 8; }
    // The bytes of the columns and their counts.
    constexpr std::size_t columnBytes() const { return countsOff() + 4 * std::size_t(columns); }
    // Offsets within the active fields.
    constexpr std::size_t activeRowOff() const { return 4; }
    constexpr std::size_t activeFreeCellOff() const { return 8; }
    constexpr std::size_t zoneOff() const { return activeFreeCell ? 12 : 8; }
    constexpr std::size_t faceStatesOff() const { return zoneOff() + 1; }
    constexpr std::size_t activeBytes() const { return faceStatesOff() + (faceStates ? kDeckSize : 0); }
    // The whole block when the active fields follow the counts.
    constexpr std::size_t bytes() const { return columnBytes() + activeBytes(); }
};

// Counts each card of the deck once while a record is checked.
class CardTally {
public:
    // False for an id off the deck or one already counted.
    bool mark(int id);
    // Reads the 8-byte card at the offset: false when it is not a valid card
    // or was counted already.
    bool take(const RecordBuffer& b, std::size_t at);
    int total() const { return total_; }

private:
    std::array<bool, kDeckSize> seen_{};
    int total_ = 0;
};

struct ColumnLayout {
    // The seven columns with face states of klondike and scorpion.
    static constexpr LayoutShape kClassic{};
    static constexpr std::size_t kBytes = kClassic.bytes();

    // The zone a fresh state has active.
    explicit ColumnLayout(std::uint8_t zone, LayoutShape shape = kClassic) : ActiveZone(zone), Shape(shape) {}

    std::array<std::array<TDeckCard, kColumnRoom>, kMaxColumns> Columns{};
    std::array<std::int32_t, kMaxColumns> ColumnCounts{};
    std::int32_t ActiveColumn = 0;
    std::int32_t ActiveRow = -1;
    std::int32_t ActiveFreeCell = -1;  // kept only where the shape has it
    std::uint8_t ActiveZone;
    std::array<std::uint8_t, kDeckSize> FaceStates{};
    LayoutShape Shape;

    // The columns and counts at the offset, the active fields right after
    // them or at activeOff (a game keeping fields of its own in between).
    void writeLayout(RecordBuffer& b, std::size_t off) const { writeLayout(b, off, off + Shape.columnBytes()); }
    void writeLayout(RecordBuffer& b, std::size_t off, std::size_t activeOff) const;
    void readLayout(const RecordBuffer& b, std::size_t off) { readLayout(b, off, off + Shape.columnBytes()); }
    void readLayout(const RecordBuffer& b, std::size_t off, std::size_t activeOff);
    // The block at the offset: counts in range, every card valid and counted
    // once (the tally holds the cards of the game's other piles, and must
    // reach the whole deck here), the active place on a card (row -1 in an
    // empty column), the zone 1..zones and every face state 0 or 1. The
    // active free cell is the game's to check.
    static bool CheckLayout(const RecordBuffer& b, std::size_t off, CardTally& tally, int zones) {
        return CheckLayout(kClassic, b, off, off + kClassic.columnBytes(), tally, zones);
    }
    static bool CheckLayout(const LayoutShape& shape, const RecordBuffer& b, std::size_t off, std::size_t activeOff,
                            CardTally& tally, int zones);

    int columns() const { return Shape.columns; }
    int count(int column) const { return ColumnCounts[static_cast<std::size_t>(column)]; }
    const TDeckCard& card(int column, int row) const {
        return Columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    const TDeckCard& lastCard(int column) const { return card(column, count(column) - 1); }
    bool faceDown(const TDeckCard& c) const {
        return Shape.faceStates && FaceStates[static_cast<std::size_t>(c.Id)] == kFaceDown;
    }
    bool hasColumnCard() const { return count(ActiveColumn) > 0 && ActiveRow >= 0; }
    const TDeckCard& activeColumnCard() const { return card(ActiveColumn, ActiveRow); }
    bool activeIsLast() const { return ActiveRow == count(ActiveColumn) - 1; }
};

// A movable block: the cards from a row to the end of its column that move
// as one under the game's rule.
struct Block {
    bool movable = false;
    int cards = 0;   // from the row to the end of the column
    TDeckCard last;  // the column's last card
};

// A move to a column checked: refused, one card or a block.
enum class MoveVerdict { Refused, Card, Block };
struct MoveCheck {
    MoveVerdict verdict = MoveVerdict::Refused;
    std::string text;  // the refusal, or the announcement of the move
    std::string more;  // a second sentence after a refusal, if any
};

// The columns a card would go to on C, or the reason nothing can be offered.
struct TargetSearch {
    std::string refusal;  // set when the card cannot be considered at all
    std::string cardName;
    std::vector<TargetColumn> targets;
};

// The refusal of a card or block moved to an empty column from row 0 of its
// own: "The <name> is already at the top of a column. The card has not been
// moved." for a card alone in its column, else the block's sentence.
std::string AlreadyAtTopText(const std::string& name, bool alone);
// "Moving the <name> to column 3." / "Moving active block to column 3."
std::string MovingCardText(const std::string& name, int column);
std::string MovingBlockText(int column);

// "Column 3 is empty."
std::string ColumnEmpty(int column);

int FirstFaceUpRow(const ColumnLayout& s, int column);
int CountEmptyColumns(const ColumnLayout& s);
int CountFaceDownCards(const ColumnLayout& s, int column);

// Puts the card at the end of the column with the face state.
void AppendToColumn(ColumnLayout& s, int column, const TDeckCard& card, std::uint8_t face);
// Moves the active card and every card below it onto the end of the target
// column; the active place is left for the caller (ExposeLastCard).
void MoveActiveBlock(ColumnLayout& s, int target);
// The column's new last card becomes active and is turned face up; true
// when it was face down.
bool ExposeLastCard(ColumnLayout& s, int column);

// ---- the arrow keys in the columns: each returns the text to say instead
// of a description, or empty when the active card changed.
// Left / Right: the next column that has cards, at its last card.
std::string StepColumn(ColumnLayout& s, int direction);
// Up / Down within the face-up cards, wrapping at either end.
std::string StepUp(ColumnLayout& s);
std::string StepDown(ColumnLayout& s);
// Home: the first face-up card; End: the last card.
std::string GoHome(ColumnLayout& s);
std::string GoEnd(ColumnLayout& s);

// ---- locating
struct ColumnSpot {
    int column = 0;
    int row = 0;
};
// Where the card lies face up in the columns.
std::optional<ColumnSpot> FindFaceUpCard(const ColumnLayout& s, int id);
// "<name> is card 3, of 7, in column 2."
std::string CardPlaceText(const std::string& name, const ColumnLayout& s, ColumnSpot at);
// "The <name> cannot be located, because it is not yet face up."
std::string NotYetFaceUpText(const std::string& name);

// "2 face down cards in column 1. " for each column that has any.
std::string FaceDownCounts(const ColumnLayout& s);

}  // namespace korvane::klondike
