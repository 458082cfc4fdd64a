// The seven columns of the family's layouts and the active place in them:
// the part of the state record every seven-column game has, with its bytes,
// its checks, the arrow-key walk through the columns and the texts about
// them. A game's state derives from ColumnLayout and adds its own piles.
// Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "SolitaireModel.h"

namespace korvane::klondike {

inline constexpr int kLayoutColumns = 7;
inline constexpr std::uint8_t kFaceUp = 0;
inline constexpr std::uint8_t kFaceDown = 1;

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
    // The block's bytes: the columns' cards (kColumnRoom each), the counts,
    // the active column, row and zone, and a face state for each card id.
    static constexpr std::size_t kCountsOff = std::size_t{kLayoutColumns} * kColumnRoom * 8;
    static constexpr std::size_t kActiveColumnOff = kCountsOff + 4 * kLayoutColumns;
    static constexpr std::size_t kActiveRowOff = kActiveColumnOff + 4;
    static constexpr std::size_t kActiveZoneOff = kActiveRowOff + 4;
    static constexpr std::size_t kFaceStatesOff = kActiveZoneOff + 1;
    static constexpr std::size_t kBytes = kFaceStatesOff + kDeckSize;

    // The zone a fresh state has active.
    explicit ColumnLayout(std::uint8_t zone) : ActiveZone(zone) {}

    std::array<std::array<TDeckCard, kColumnRoom>, kLayoutColumns> Columns{};
    std::array<std::int32_t, kLayoutColumns> ColumnCounts{};
    std::int32_t ActiveColumn = 0;
    std::int32_t ActiveRow = -1;
    std::uint8_t ActiveZone;
    std::array<std::uint8_t, kDeckSize> FaceStates{};

    void writeLayout(RecordBuffer& b, std::size_t off) const;
    void readLayout(const RecordBuffer& b, std::size_t off);
    // The block at the offset: counts in range, every card valid and counted
    // once (the tally holds the cards of the game's other piles, and must
    // reach the whole deck here), the active place on a card (row -1 in an
    // empty column), the zone 1..zones and every face state 0 or 1.
    static bool CheckLayout(const RecordBuffer& b, std::size_t off, CardTally& tally, int zones);

    int count(int column) const { return ColumnCounts[static_cast<std::size_t>(column)]; }
    const TDeckCard& card(int column, int row) const {
        return Columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    bool faceDown(const TDeckCard& c) const { return FaceStates[static_cast<std::size_t>(c.Id)] == kFaceDown; }
    bool hasColumnCard() const { return count(ActiveColumn) > 0 && ActiveRow >= 0; }
    const TDeckCard& activeColumnCard() const { return card(ActiveColumn, ActiveRow); }
};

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
