/*
 * Packs the columns and the active place into a record and back, checks such a record, and moves
 * cards and the active place about. CheckLayout works on the bytes themselves, so a record can be
 * refused before readLayout copies its counts and indexes unchecked. MoveActiveBlock leaves the
 * active row past the end of the shortened column until ExposeLastCard sets it again. The key
 * steps return an empty string on success and a sentence to speak otherwise.
 */
#include "ColumnLayout.h"

namespace korvane::klondike {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// A card takes 8 bytes and each column keeps its full kColumnRoom slots, so column 2, row 3 starts
// at (2 * kColumnRoom + 3) * 8.
std::size_t CardOff(int column, int row) { return (Z(column) * kColumnRoom + Z(row)) * 8; }

}  // namespace

// The range is tested before the id is used as an index. A refused id leaves the total alone, so a
// total of kDeckSize proves that each card was seen exactly once.
bool CardTally::mark(int id) {
    if (id < 0 || id >= kDeckSize || seen_[Z(id)]) return false;
    seen_[Z(id)] = true;
    ++total_;
    return true;
}

bool CardTally::take(const RecordBuffer& b, std::size_t at) {
    const TDeckCard c = TDeckCard::read(b, at);
    return IsValidCard(c) && mark(c.Id);
}

void ColumnLayout::writeLayout(RecordBuffer& b, std::size_t off, std::size_t activeOff) const {
    const int n = columns();
    // Slots past a column's count are written too, which keeps the offsets after the cards the
    // same for any deal.
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < kColumnRoom; ++r) card(c, r).write(b, off + CardOff(c, r));
    for (int c = 0; c < n; ++c) b.setInteger(off + Shape.countsOff() + 4 * Z(c), count(c));
    b.setInteger(activeOff, ActiveColumn);
    b.setInteger(activeOff + Shape.activeRowOff(), ActiveRow);
    if (Shape.activeFreeCell) b.setInteger(activeOff + Shape.activeFreeCellOff(), ActiveFreeCell);
    b.setByte(activeOff + Shape.zoneOff(), ActiveZone);
    if (Shape.faceStates)
        for (std::size_t i = 0; i < FaceStates.size(); ++i) b.setByte(activeOff + Shape.faceStatesOff() + i, FaceStates[i]);
}

void ColumnLayout::readLayout(const RecordBuffer& b, std::size_t off, std::size_t activeOff) {
    const int n = columns();
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < kColumnRoom; ++r) Columns[Z(c)][Z(r)] = TDeckCard::read(b, off + CardOff(c, r));
    for (int c = 0; c < n; ++c) ColumnCounts[Z(c)] = b.getInteger(off + Shape.countsOff() + 4 * Z(c));
    ActiveColumn = b.getInteger(activeOff);
    ActiveRow = b.getInteger(activeOff + Shape.activeRowOff());
    ActiveFreeCell = Shape.activeFreeCell ? b.getInteger(activeOff + Shape.activeFreeCellOff()) : -1;
    ActiveZone = b.getByte(activeOff + Shape.zoneOff());
    if (Shape.faceStates)
        for (std::size_t i = 0; i < FaceStates.size(); ++i) FaceStates[i] = b.getByte(activeOff + Shape.faceStatesOff() + i);
}

bool ColumnLayout::CheckLayout(const LayoutShape& shape, const RecordBuffer& b, std::size_t off, std::size_t activeOff,
                               CardTally& tally, int zones) {
    if (b.size() < off + shape.columnBytes() || b.size() < activeOff + shape.activeBytes()) return false;
    for (int c = 0; c < shape.columns; ++c) {
        const int n = b.getInteger(off + shape.countsOff() + 4 * Z(c));
        if (n < 0 || n > kColumnRoom) return false;
        for (int r = 0; r < n; ++r)
            if (!tally.take(b, off + CardOff(c, r))) return false;
    }
    // The caller tallies its other piles first: with 10 cards counted there, the columns must
    // supply the other kDeckSize - 10.
    if (tally.total() != kDeckSize) return false;
    const int column = b.getInteger(activeOff);
    const int row = b.getInteger(activeOff + shape.activeRowOff());
    if (column < 0 || column >= shape.columns) return false;
    const int n = b.getInteger(off + shape.countsOff() + 4 * Z(column));
    // With 5 cards the row must be 0 to 4; with none it must be -1, the value ExposeLastCard
    // leaves for an emptied column.
    if (n == 0 ? row != -1 : (row < 0 || row >= n)) return false;
    const int zone = b.getByte(activeOff + shape.zoneOff());
    if (zone < 1 || zone > zones) return false;
    if (shape.faceStates)
        for (std::size_t i = 0; i < kDeckSize; ++i)
            if (b.getByte(activeOff + shape.faceStatesOff() + i) > 1) return false;
    return true;
}

std::string AlreadyAtTopText(const std::string& name, bool alone) {
    if (alone) return "The " + name + " is already at the top of a column. The card has not been moved.";
    return "The block of cards, headed by the " + name + " is already at the top of a column. The block has not been moved.";
}

std::string MovingCardText(const std::string& name, int column) {
    return "Moving the " + name + " to column " + std::to_string(column + 1) + ".";
}

std::string MovingBlockText(int column) { return "Moving active block to column " + std::to_string(column + 1) + "."; }

std::string ColumnEmpty(int column) { return "Column " + std::to_string(column + 1) + " is empty."; }

// Falls back to the last row when no card is face up, which gives -1 for an empty column.
int FirstFaceUpRow(const ColumnLayout& s, int column) {
    for (int r = 0; r < s.count(column); ++r)
        if (!s.faceDown(s.card(column, r))) return r;
    return s.count(column) - 1;
}

int CountEmptyColumns(const ColumnLayout& s) {
    int n = 0;
    for (int c = 0; c < s.columns(); ++c) n += s.count(c) == 0;
    return n;
}

int CountFaceDownCards(const ColumnLayout& s, int column) {
    int n = 0;
    for (int r = 0; r < s.count(column); ++r) n += s.faceDown(s.card(column, r));
    return n;
}

// The count is the index of the first free row until it is raised at the end. The column must have
// a free row when this is called.
void AppendToColumn(ColumnLayout& s, int column, const TDeckCard& card, std::uint8_t face) {
    auto& n = s.ColumnCounts[Z(column)];
    s.Columns[Z(column)][Z(n)] = card;
    s.FaceStates[Z(card.Id)] = s.Shape.faceStates ? face : kFaceUp;
    ++n;
}

// Example: active row 4 of 7 cards and a target holding 2 puts rows 4, 5 and 6 at 2, 3 and 4,
// leaving counts of 4 and 5. The target must be another column, or both counts would be one
// variable and the loop's end would move away with each card.
void MoveActiveBlock(ColumnLayout& s, int target) {
    auto& to = s.Columns[Z(target)];
    auto& toCount = s.ColumnCounts[Z(target)];
    auto& from = s.Columns[Z(s.ActiveColumn)];
    auto& fromCount = s.ColumnCounts[Z(s.ActiveColumn)];
    for (int r = s.ActiveRow; r < fromCount; ++r) to[Z(toCount++)] = from[Z(r)];
    fromCount = s.ActiveRow;
}

bool ExposeLastCard(ColumnLayout& s, int column) {
    // Set before the early return, so an emptied column ends up active with row -1.
    s.ActiveColumn = column;
    s.ActiveRow = s.count(column) - 1;
    if (s.ActiveRow < 0) return false;
    const TDeckCard& c = s.card(column, s.ActiveRow);
    if (!s.faceDown(c)) return false;
    s.FaceStates[Z(c.Id)] = kFaceUp;
    return true;
}

std::string StepColumn(ColumnLayout& s, int direction) {
    const int n = s.columns();
    // The loop below stops at a column with cards, so with none it would never end.
    if (CountEmptyColumns(s) == n) return "The layout is empty.";
    int c = s.ActiveColumn;
    do {
        // Adding n keeps the remainder from going negative: from column 0 of 7, direction -1 gives
        // 6. If no other column has cards, the walk comes back to the starting one.
        c = (c + direction + n) % n;
    } while (s.count(c) == 0);
    s.ActiveColumn = c;
    s.ActiveRow = s.count(c) - 1;
    return {};
}

std::string StepUp(ColumnLayout& s) {
    const int n = s.count(s.ActiveColumn);
    if (n == 0) return ColumnEmpty(s.ActiveColumn);
    if (n == 1) return {};
    // With 6 cards and rows 0 to 2 face down, Up from row 3 wraps to row 5. The first test keeps
    // the row above from being looked up when there is none.
    if (s.ActiveRow <= 0 || s.faceDown(s.card(s.ActiveColumn, s.ActiveRow - 1)))
        s.ActiveRow = n - 1;
    else
        --s.ActiveRow;
    return {};
}

std::string StepDown(ColumnLayout& s) {
    const int n = s.count(s.ActiveColumn);
    if (n == 0) return ColumnEmpty(s.ActiveColumn);
    if (n == 1) return {};
    if (s.ActiveRow >= n - 1)
        s.ActiveRow = FirstFaceUpRow(s, s.ActiveColumn);
    else
        ++s.ActiveRow;
    return {};
}

std::string GoHome(ColumnLayout& s) {
    if (s.count(s.ActiveColumn) == 0) return "The column is empty.";
    s.ActiveRow = FirstFaceUpRow(s, s.ActiveColumn);
    return {};
}

std::string GoEnd(ColumnLayout& s) {
    if (s.count(s.ActiveColumn) == 0) return "The column is empty.";
    s.ActiveRow = s.count(s.ActiveColumn) - 1;
    return {};
}

// A face-down card gives nullopt just as an absent one does.
std::optional<ColumnSpot> FindFaceUpCard(const ColumnLayout& s, int id) {
    for (int c = 0; c < s.columns(); ++c)
        for (int r = 0; r < s.count(c); ++r) {
            const TDeckCard& card = s.card(c, r);
            if (card.Id == id && !s.faceDown(card)) return ColumnSpot{c, r};
        }
    return std::nullopt;
}

std::string CardPlaceText(const std::string& name, const ColumnLayout& s, ColumnSpot at) {
    return name + " is card " + std::to_string(at.row + 1) + ", of " + std::to_string(s.count(at.column)) +
           ", in column " + std::to_string(at.column + 1) + ".";
}

std::string NotYetFaceUpText(const std::string& name) {
    return "The " + name + " cannot be located, because it is not yet face up.";
}

std::string FaceDownCounts(const ColumnLayout& s) {
    std::string text;
    for (int c = 0; c < s.columns(); ++c) {
        const int down = CountFaceDownCards(s, c);
        if (down > 0) text += std::to_string(down) + " face down cards in column " + std::to_string(c + 1) + ". ";
    }
    return text;
}

}  // namespace korvane::klondike
