/*
 * Carries out the rules of a family of free-cell games on one state record, with a CellRules value
 * settling where the games differ. The player's checks read the cursor, where ActiveZone tells
 * whether ActiveFreeCell or ActiveColumn with ActiveRow names the card, and return a verdict with
 * the words to speak. The Apply functions then change the state without testing again, so they
 * need an allowing answer obtained on that same state. Each of them also leaves the cursor on a
 * place that exists. Saved records pass through Check, which refuses what could not be a position
 * in play; readFrom itself refuses nothing.
 */
#include "CellsModel.h"

namespace korvane::klondike {

namespace {

// A negative index would turn into a huge one, so the -1 that stands for no cell must be ruled out
// before the call.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }

int CountOccupiedFreeCells(const CellsState& s) { return s.freeCells() - CountEmptyFreeCells(s); }

// The refusal of a card that heads no movable block.
std::string NotMovableText(bool blockMoves) {
    return blockMoves ? "The card is neither exposed, nor part of a block."
                      : "The card is not an exposed card, and so cannot be moved.";
}

constexpr const char* kNoSpaceForBlock = "There are not enough empty Free cells, plus empty columns, to move this block.";

// The "Only a ..." sentence after a refusal, where an empty column exists
// that the card's rank does not fit.
std::string OnlyRankIfEmptyColumn(const CellsState& s) {
    return s.rules().beak && CountEmptyColumns(s) > 0 ? OnlyRankText(s) : std::string();
}

std::vector<std::string> WithMore(std::string text, const std::string& more) {
    std::vector<std::string> texts{std::move(text)};
    if (!more.empty()) texts.push_back(more);
    return texts;
}

}  // namespace

// ---- record ------------------------------------------------------------------

RecordBuffer CellsState::encode() const {
    RecordBuffer b(rules_->stateSize());
    write(b, 0);
    return b;
}

void CellsState::write(RecordBuffer& b, std::size_t off) const {
    const CellRules& r = *rules_;
    // A cell takes 12 bytes, so with penguin's seven free cells the home cells begin at byte 84
    // and, four cells later, the columns at 132.
    for (int i = 0; i < r.freeCells; ++i) freeCell(i).write(b, off + 12 * Z(i));
    for (int i = 0; i < kHomeCellCount; ++i) HomeCells[Z(i)].write(b, off + r.homeCellsOff() + 12 * Z(i));
    writeLayout(b, off + r.columnsOff(), off + r.activeOff());
    if (r.beak) Beak.write(b, off + r.beakOff());
    // The record's last three bytes are set to zero, so equal states give equal bytes even in a
    // reused buffer. In penguin's 3096 bytes they are 3093 to 3095, right after the zone byte.
    for (std::size_t i = r.stateSize() - 3; i < r.stateSize(); ++i) b.setByte(off + i, 0);
}

// A cell that cannot be read becomes an empty one here, without a word to the caller. Run Check
// first where the bytes come from a file.
void CellsState::readFrom(const RecordBuffer& b, std::size_t off) {
    const CellRules& r = *rules_;
    for (int i = 0; i < r.freeCells; ++i) FreeCells[Z(i)] = TCardCell::read(b, off + 12 * Z(i)).value_or(TCardCell{});
    for (int i = 0; i < kHomeCellCount; ++i)
        HomeCells[Z(i)] = TCardCell::read(b, off + r.homeCellsOff() + 12 * Z(i)).value_or(TCardCell{});
    readLayout(b, off + r.columnsOff(), off + r.activeOff());
    if (r.beak) Beak = TDeckCard::read(b, off + r.beakOff());
}

// Works through the record in an order that matters: the size before any read, the beak before the
// home cells, whose first rank it sets, and the free cells before the cursor that may point at
// one. The tally is shared by all the places, so a card found in two of them is refused.
bool CellsState::Check(const CellRules& r, const RecordBuffer& b, std::size_t off) {
    if (b.size() < off + r.stateSize()) return false;
    CardTally tally;
    HomeRule home{1, r.wrapRanks};
    if (r.beak) {
        const TDeckCard beak = TDeckCard::read(b, off + r.beakOff());
        if (!IsValidCard(beak)) return false;
        home.firstRank = beak.Rank;
    }
    std::array<bool, kMaxFreeCells> occupied{};
    for (int i = 0; i < r.freeCells; ++i) {
        auto cell = TCardCell::read(b, off + 12 * Z(i));
        if (!cell) return false;
        occupied[Z(i)] = cell->Occupied;
        if (cell->Occupied && !tally.mark(cell->Card.Id)) return false;
    }
    for (int i = 0; i < kHomeCellCount; ++i) {
        auto cell = TCardCell::read(b, off + r.homeCellsOff() + 12 * Z(i));
        if (!cell || !TallyHomeCell(tally, *cell, home)) return false;
    }
    if (!CheckLayout(r.shape(), b, off + r.columnsOff(), off + r.activeOff(), tally, 2)) return false;
    const int freeCell = b.getInteger(off + r.activeOff() + r.shape().activeFreeCellOff());
    // -1 means that no free cell is selected. Any other value must name an occupied cell: with
    // seven cells, 7 is out of range, and 6 is refused while that cell is empty.
    if (freeCell != -1 && (freeCell < 0 || freeCell >= r.freeCells || !occupied[Z(freeCell)])) return false;
    // The last card moved home wins the game: a position in play has one
    // to go.
    CellsState s(r);
    s.readFrom(b, off);
    return !AllCardsHome(s);
}

// ---- queries -----------------------------------------------------------------

bool Follows(const CellsState& s, const TDeckCard& upper, const TDeckCard& lower) {
    // With wrapRanks the king follows the ace, so the 2, ace and king of spades make a run.
    if (s.rules().suitBuilds) return lower.Suit == upper.Suit && lower.Rank == NextRankDown(upper.Rank, s.rules().wrapRanks);
    // There is no wrap here: a card on an ace would need rank 0, so an ace takes nothing.
    return lower.Colour != upper.Colour && lower.Rank + 1 == upper.Rank;
}

// 0 means that an empty column takes any card. A beak of 7 gives 6, and with wrapRanks an ace as
// beak gives 13, the king.
int EmptyColumnRank(const CellsState& s) {
    return s.rules().beak ? NextRankDown(s.Beak.Rank, s.rules().wrapRanks) : 0;
}

bool EmptyColumnTakes(const CellsState& s, const TDeckCard& card) {
    const int rank = EmptyColumnRank(s);
    return rank == 0 || card.Rank == rank;
}

bool ColumnTakes(const CellsState& s, int column, const TDeckCard& card) {
    // The count is tested first because an empty column has no last card to compare with.
    return s.count(column) == 0 ? EmptyColumnTakes(s, card) : Follows(s, s.lastCard(column), card);
}

// A block runs from the given row to the end of the column, each card following the one above it.
// The cards and last fields are filled even when movable stays false, so movable must be read
// first. A row outside the column, such as -1 in an empty one, gives a block that cannot be moved.
Block IsMovableBlock(const CellsState& s, int column, int row, bool blockMoves) {
    Block b;
    const int n = s.count(column);
    if (row < 0 || row >= n) return b;
    b.cards = n - row;
    b.last = s.lastCard(column);
    if (!blockMoves) {
        b.movable = row == n - 1;
        return b;
    }
    // For the last row the loop has nothing to compare, so an exposed card is a movable block of
    // one.
    for (int r = row + 1; r < n; ++r)
        if (!Follows(s, s.card(column, r - 1), s.card(column, r))) return b;
    b.movable = true;
    return b;
}

// Searching from the top makes the first hit the longest block: in a column of 2 of spades, king
// of diamonds, row 0 fails and row 1 is returned.
int FirstBlockRow(const CellsState& s, int column, bool blockMoves) {
    for (int r = 0; r < s.count(column); ++r)
        if (IsMovableBlock(s, column, r, blockMoves).movable) return r;
    // Reached only for an empty column, since the last card of any other is movable. The result is
    // then -1, the row that stands for no card.
    return s.count(column) - 1;
}

bool BlockFitsSpace(const CellsState& s, int column, int row, int target) {
    if (!s.rules().blocksNeedSpace) return true;
    // An empty target cannot also serve as a resting place, so it is not counted.
    const int emptyOthers = CountEmptyColumns(s) - (s.count(target) == 0 ? 1 : 0);
    // Each spare place holds one card and the last card goes straight over. With two empty cells
    // and two empty columns, one of them the target, 2 + 1 + 1 = 4 cards fit.
    return s.count(column) - row <= CountEmptyFreeCells(s) + emptyOthers + 1;
}

int CountEmptyFreeCells(const CellsState& s) {
    int n = 0;
    for (int i = 0; i < s.freeCells(); ++i) n += !s.freeCell(i).Occupied;
    return n;
}

int FindEmptyFreeCell(const CellsState& s) {
    for (int i = 0; i < s.freeCells(); ++i)
        if (!s.freeCell(i).Occupied) return i;
    return -1;
}

// Leaves -1 when all the cells are empty. Call it whenever a card has left a free cell, because
// Check refuses a record whose active free cell is empty.
void SelectFirstFreeCell(CellsState& s) {
    s.ActiveFreeCell = -1;
    for (int i = 0; i < s.freeCells(); ++i)
        if (s.freeCell(i).Occupied) {
            s.ActiveFreeCell = i;
            return;
        }
}

int FindHomeCellForColumn(const CellsState& s, int column) {
    if (s.count(column) == 0) return -1;
    return FindHomeCellFor(s.HomeCells, s.lastCard(column), s.homeRule());
}

int FindHomeCellForFreeCell(const CellsState& s, int cell) {
    if (!s.freeCell(cell).Occupied) return -1;
    return FindHomeCellFor(s.HomeCells, s.freeCell(cell).Card, s.homeRule());
}

// Games without autoMoveWaits send a card home as soon as a home cell takes it. The others pass
// the free cells' cards on to the overload with four arguments, which is a different function and
// no recursion.
bool CanAutoMove(const CellsState& s, const TDeckCard& card) {
    if (!s.rules().autoMoveWaits) return true;
    std::vector<TDeckCard> loose;
    for (int i = 0; i < s.freeCells(); ++i)
        if (s.freeCell(i).Occupied) loose.push_back(s.freeCell(i).Card);
    return klondike::CanAutoMove(s.HomeCells, s, loose, card);
}

// Judged by the places the cards have left; the home cells are not looked at.
bool AllCardsHome(const CellsState& s) {
    return CountEmptyFreeCells(s) == s.freeCells() && CountEmptyColumns(s) == s.columns();
}

std::string OnlyRankText(const CellsState& s) {
    return "Only a " + RankWord(EmptyColumnRank(s)) + "can be moved to an empty column.";
}

// ---- moves -------------------------------------------------------------------

MoveCheck CheckMoveToColumn(const CellsState& s, int target, bool blockMoves) {
    // Guards the column lookups below: the tests stop at a target out of range, which is then
    // refused in the same words as a card that does not fit.
    const bool inRange = target >= 0 && target < s.columns();
    const std::string n = std::to_string(target + 1);
    if (s.ActiveZone == kZoneFreeCells) {
        if (!s.hasFreeCard()) return {MoveVerdict::Refused, s.rules().freeCellsEmpty};
        const TDeckCard& card = s.activeFreeCard();
        if (!inRange || !ColumnTakes(s, target, card))
            return {MoveVerdict::Refused, "You cannot move the " + GetCardName(card) + " to column " + n,
                    OnlyRankIfEmptyColumn(s)};
        return {MoveVerdict::Card, MovingCardText(GetCardName(card), target)};
    }
    const int source = s.ActiveColumn;
    if (!s.hasColumnCard()) return {MoveVerdict::Refused, ColumnEmpty(source)};
    // The order of the refusals decides what the player hears: first that the card cannot be moved
    // at all, then that the column does not take it, and last that there is no space.
    if (!IsMovableBlock(s, source, s.ActiveRow, blockMoves).movable)
        return {MoveVerdict::Refused, NotMovableText(blockMoves)};
    const TDeckCard& card = s.activeColumnCard();
    // A column never takes its own cards (a whole suit of penguin would fit
    // its own last card).
    if (!inRange || target == source || !ColumnTakes(s, target, card))
        return {MoveVerdict::Refused, "You cannot move the active card to column " + n, OnlyRankIfEmptyColumn(s)};
    // The card would fit, but moving a whole column to an empty one changes nothing except its
    // place, so it is refused with a text of its own.
    if (s.count(target) == 0 && s.ActiveRow == 0)
        return {MoveVerdict::Refused, AlreadyAtTopText(GetCardName(card), s.count(source) == 1)};
    if (!BlockFitsSpace(s, source, s.ActiveRow, target)) return {MoveVerdict::Refused, kNoSpaceForBlock};
    if (s.activeIsLast()) return {MoveVerdict::Card, MovingCardText(GetCardName(card), target)};
    return {MoveVerdict::Block, MovingBlockText(target)};
}

// Needs a Card or Block verdict from CheckMoveToColumn for the same target. Nothing is tested
// here, and in the free cell zone an ActiveFreeCell of -1 would index outside the array.
void ApplyMoveToColumn(CellsState& s, int target, bool blockMoves) {
    if (s.ActiveZone == kZoneFreeCells) {
        TCardCell& cell = s.FreeCells[Z(s.ActiveFreeCell)];
        AppendToColumn(s, target, cell.Card, kFaceUp);
        // Only after the append, because cell refers to the slot itself and clearing it first
        // would lose the card.
        cell = TCardCell{};
        s.ActiveColumn = target;
        // With cursorToBlockHead, a 6 of spades placed on an exposed 7 of spades puts the cursor
        // on the 7, or higher if the run goes on upwards; otherwise it stays on the card just
        // moved.
        s.ActiveRow = s.rules().cursorToBlockHead ? FirstBlockRow(s, target, blockMoves) : s.count(target) - 1;
        SelectFirstFreeCell(s);
        s.ActiveZone = kZoneCellColumns;
        return;
    }
    MoveActiveBlock(s, target);
    // The old row may be gone with the block, so it is worked out again; an empty column gives -1.
    s.ActiveRow = FirstBlockRow(s, s.ActiveColumn, blockMoves);
    s.ActiveZone = kZoneCellColumns;
}

// Lists up to three columns, those with a fitting last card before an empty one. Whether the cards
// form a movable block and whether there is space for them is left to ChooseTargetColumn.
std::vector<TargetColumn> FindTargetColumns(const CellsState& s, bool blockMoves) {
    (void)blockMoves;
    std::vector<TargetColumn> targets;
    const bool fromFreeCell = s.ActiveZone == kZoneFreeCells;
    if (fromFreeCell ? !s.hasFreeCard() : !s.hasColumnCard()) return targets;
    const TDeckCard& card = fromFreeCell ? s.activeFreeCard() : s.activeColumnCard();
    for (int c = 0; c < s.columns() && targets.size() < 3; ++c) {
        // Needed where ranks wrap: a suit running from the 4 down through the ace and king to the
        // 5 would fit its own last card.
        if (!fromFreeCell && c == s.ActiveColumn) continue;
        if (s.count(c) > 0 && Follows(s, s.lastCard(c), card)) targets.push_back({c, false});
    }
    // A card already at the top of its column gains nothing from an empty one. Empty columns are
    // all alike, so the first is enough.
    if (targets.size() < 3 && EmptyColumnTakes(s, card) && (fromFreeCell || s.ActiveRow > 0))
        for (int c = 0; c < s.columns(); ++c)
            if (s.count(c) == 0) {
                targets.push_back({c, true});
                break;
            }
    return targets;
}

// Fills in a column when there is exactly one target. In the other cases it gives the texts to
// speak: a refusal, or a question when several columns would do.
ColumnChoice ChooseTargetColumn(const CellsState& s, bool blockMoves) {
    ColumnChoice out;
    const bool fromFreeCell = s.ActiveZone == kZoneFreeCells;
    if (fromFreeCell && !s.hasFreeCard()) {
        out.texts = {s.rules().freeCellsEmpty};
        return out;
    }
    if (!fromFreeCell) {
        if (!s.hasColumnCard()) {
            out.texts = {ColumnEmpty(s.ActiveColumn)};
            return out;
        }
        if (!IsMovableBlock(s, s.ActiveColumn, s.ActiveRow, blockMoves).movable) {
            out.texts = {NotMovableText(blockMoves)};
            return out;
        }
    }
    const TDeckCard& card = fromFreeCell ? s.activeFreeCard() : s.activeColumnCard();
    const std::string name = GetCardName(card);
    std::vector<TargetColumn> targets = FindTargetColumns(s, blockMoves);
    if (!fromFreeCell && !targets.empty()) {
        // Space is judged for each target, since an empty target takes away one spare place. A
        // card from a free cell travels alone and skips this.
        std::erase_if(targets, [&](const TargetColumn& t) {
            return !BlockFitsSpace(s, s.ActiveColumn, s.ActiveRow, t.column);
        });
        // Columns were found but none has the space, which is a different refusal from finding no
        // column.
        if (targets.empty()) {
            out.texts = {kNoSpaceForBlock};
            return out;
        }
    }
    if (targets.size() == 1) {
        out.column = targets[0].column;
        return out;
    }
    if (!targets.empty()) {
        out.texts = {ChooseColumnMessage(name, targets)};
        return out;
    }
    // Nothing found. With a beak, a card of the empty columns' rank is held
    // back only by the want of an empty column.
    if (!fromFreeCell && s.rules().beak && card.Rank == EmptyColumnRank(s)) {
        out.texts = {s.ActiveRow == 0 ? "The " + name + " is already at the top of a column."
                                      : ChooseColumnMessage(name, {})};
        return out;
    }
    // A free cell card of the empty columns' rank also ends here, without the extra sentence: had
    // there been an empty column, it would have been a target.
    out.texts = WithMore(ChooseColumnMessage(name, {}), OnlyRankIfEmptyColumn(s));
    return out;
}

FreeCellCheck CheckMoveToFreeCells(const CellsState& s, bool blockMoves) {
    FreeCellCheck out;
    if (s.ActiveZone == kZoneFreeCells) {
        out.text = "You cannot move a Free cell card to another Free cell.";
        return out;
    }
    if (!s.hasColumnCard()) {
        out.text = "The column is empty. You cannot move a card to the Free cells.";
        return out;
    }
    const Block block = IsMovableBlock(s, s.ActiveColumn, s.ActiveRow, blockMoves);
    if (block.movable && block.cards > 1) {
        // Every card of the block needs a free cell of its own; empty columns do not help here.
        if (CountEmptyFreeCells(s) < block.cards) {
            out.text = "There are not enough empty free cells to move this block.";
            return out;
        }
        // A block's answer carries the number of cards but no cell and no text, unlike the single
        // card's below.
        out.verdict = MoveVerdict::Block;
        out.cards = block.cards;
        return out;
    }
    const int cell = FindEmptyFreeCell(s);
    if (cell < 0) {
        out.text = "There is no vacant Free cell.";
        return out;
    }
    if (!s.activeIsLast()) {
        out.text = "You can only move an exposed card to a Free Cell.";
        return out;
    }
    out.verdict = MoveVerdict::Card;
    out.cards = 1;
    out.cell = cell;
    out.text = "Moving the " + GetCardName(s.activeColumnCard()) + " to the Free cells.";
    return out;
}

// Takes the last card of the active column whatever ActiveRow says, and expects cell to be empty,
// as FindEmptyFreeCell gives it.
void ApplyMoveCardToFreeCell(CellsState& s, int cell, bool blockMoves) {
    const int column = s.ActiveColumn;
    s.FreeCells[Z(cell)] = TCardCell{1, s.lastCard(column)};
    s.ActiveFreeCell = cell;
    // Lowering the count is what removes the card, so it has to come after lastCard has been read.
    --s.ColumnCounts[Z(column)];
    s.ActiveRow = FirstBlockRow(s, column, blockMoves);
    s.ActiveZone = kZoneCellColumns;
}

// In the result, index is a free cell when fromFreeCell is set and a column otherwise. Look at
// allowed before applying it, because cell is -1 when no home cell takes the card.
HomeMove CheckMoveToHomeCells(const CellsState& s) {
    HomeMove m;
    if (s.ActiveZone == kZoneFreeCells) {
        if (!s.hasFreeCard()) {
            m.text = s.rules().freeCellsEmpty;
            return m;
        }
        m.fromFreeCell = true;
        m.index = s.ActiveFreeCell;
        m.cell = FindHomeCellForFreeCell(s, m.index);
        if (m.cell < 0) m.text = "You cannot move the " + GetCardName(s.activeFreeCard()) + " to a home cell.";
        m.allowed = m.cell >= 0;
        return m;
    }
    if (!s.hasColumnCard()) {
        m.text = "The column is empty. You cannot move a card to the Home cells.";
        return m;
    }
    if (!s.activeIsLast()) {
        m.text = "You can only move an exposed card to a home cell.";
        return m;
    }
    m.index = s.ActiveColumn;
    m.cell = FindHomeCellForColumn(s, m.index);
    if (m.cell < 0) m.text = "You cannot move the " + GetCardName(s.activeColumnCard()) + " to a home cell.";
    m.allowed = m.cell >= 0;
    return m;
}

// Refers into the state, so use it or copy it before ApplyMoveCardHome takes the card away.
const TDeckCard& HomeMoveCard(const CellsState& s, const HomeMove& m) {
    return m.fromFreeCell ? s.freeCell(m.index).Card : s.lastCard(m.index);
}

void ApplyMoveCardHome(CellsState& s, const HomeMove& m, bool blockMoves) {
    // Written while the card is still at its source. A home cell keeps only its top card: the 8 of
    // diamonds replaces the 7.
    s.HomeCells[Z(m.cell)] = TCardCell{1, HomeMoveCard(s, m)};
    if (m.fromFreeCell) {
        s.FreeCells[Z(m.index)] = TCardCell{};
        SelectFirstFreeCell(s);
    } else {
        s.ActiveColumn = m.index;
        --s.ColumnCounts[Z(m.index)];
        s.ActiveRow = s.rules().cursorToBlockHead ? FirstBlockRow(s, m.index, blockMoves) : s.count(m.index) - 1;
    }
    // Also after a move from a free cell, so the cursor is not left in a zone that may just have
    // become empty.
    s.ActiveZone = kZoneCellColumns;
}

std::string MovingHomeText(const TDeckCard& card) { return "Moving " + GetCardName(card) + " to the home cells."; }

// Finds one card at a time, columns before free cells. Apply the move and ask again until nothing
// comes back, because each card home can open the way for another: once the 8 of clubs is home,
// the 9 can follow.
std::optional<HomeMove> FindAutoMove(const CellsState& s) {
    for (int c = 0; c < s.columns(); ++c) {
        const int cell = FindHomeCellForColumn(s, c);
        if (cell >= 0 && CanAutoMove(s, s.lastCard(c))) return HomeMove{true, {}, false, c, cell};
    }
    for (int i = 0; i < s.freeCells(); ++i) {
        const int cell = FindHomeCellForFreeCell(s, i);
        if (cell >= 0 && CanAutoMove(s, s.freeCell(i).Card)) return HomeMove{true, {}, true, i, cell};
    }
    return std::nullopt;
}

// ---- what is said ------------------------------------------------------------

std::string DescribeActiveCard(const CellsState& s, bool columnNumbers, bool blockMoves) {
    if (s.ActiveZone == kZoneFreeCells)
        return s.hasFreeCard() ? GetCardName(s.activeFreeCard()) + ". Free." : s.rules().freeCellsEmpty;
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    const TDeckCard& k = s.activeColumnCard();
    const Block block = IsMovableBlock(s, s.ActiveColumn, s.ActiveRow, blockMoves);
    std::string text;
    // Tested before the block, since an exposed card is also a movable block of one and would be
    // read as running through itself.
    if (s.activeIsLast())
        text = GetCardName(k) + ". Exposed. ";
    else if (block.movable)
        text = GetCardName(k) + " through " + GetCardName(block.last) + ". ";
    else
        text = GetCardName(k) + ". ";
    if (columnNumbers) text += "Column " + std::to_string(s.ActiveColumn + 1) + ". ";
    return text;
}

// An empty answer means that the zone was switched; a text is the reason it was not.
std::string SwitchZone(CellsState& s) {
    if (s.ActiveZone == kZoneFreeCells) {
        s.ActiveZone = kZoneCellColumns;
        return {};
    }
    if (CountOccupiedFreeCells(s) == 0)
        return "The current zone cannot be switched to the Free Cells, because all of the Free Cells are empty.";
    // A free cell cursor that still names a card is kept, so the player returns to the same card.
    if (!s.hasFreeCard()) SelectFirstFreeCell(s);
    s.ActiveZone = kZoneFreeCells;
    return {};
}

std::string MoveToNeighbour(CellsState& s, int direction, bool blockMoves) {
    if (s.ActiveZone == kZoneFreeCells) {
        // This test also keeps the loop below from running for ever, as that stops only at an
        // occupied cell.
        if (CountOccupiedFreeCells(s) == 0) return "All the Free cells are empty.";
        const int n = s.freeCells();
        int i = s.ActiveFreeCell < 0 ? 0 : s.ActiveFreeCell;
        do {
            // Adding n keeps the remainder from going negative: one step left from cell 0 of 7
            // gives 6. With a single occupied cell the search comes back to it.
            i = (i + direction + n) % n;
        } while (!s.freeCell(i).Occupied);
        s.ActiveFreeCell = i;
        return {};
    }
    const std::string refusal = StepColumn(s, direction);
    // The row belonged to the column just left, so it is set afresh once the step has succeeded.
    if (refusal.empty()) s.ActiveRow = FirstBlockRow(s, s.ActiveColumn, blockMoves);
    return refusal;
}

std::string MoveUpInColumn(CellsState& s) {
    if (s.ActiveZone == kZoneFreeCells) return "The up arrow doesn't work in the Free cells.";
    return StepUp(s);
}

std::string MoveDownInColumn(CellsState& s) {
    if (s.ActiveZone == kZoneFreeCells) return "The down arrow doesn't work in the Free cells.";
    return StepDown(s);
}

std::string GoToFirstRow(CellsState& s) {
    if (s.ActiveZone == kZoneFreeCells) return "The home key only works in the Columns zone.";
    // An empty column is described as empty.
    if (s.count(s.ActiveColumn) > 0) s.ActiveRow = 0;
    return {};
}

std::string GoToLastRow(CellsState& s) {
    if (s.ActiveZone == kZoneFreeCells) return "The end key only works in the Columns zone.";
    // Gives -1 in an empty column, the same row FirstBlockRow returns there.
    s.ActiveRow = s.count(s.ActiveColumn) - 1;
    return {};
}

Located LocateCard(const CellsState& s, int rank, char suit) {
    const TDeckCard wanted = CardOf(suit, rank);
    const std::string name = GetCardName(wanted);
    Located out;
    // Comparing ranks works only for home cells built from the ace without wrapping. With a beak
    // of 7, a home cell showing the 9 holds the 7, 8 and 9 but not the 2, so penguin leaves this
    // off.
    if (s.rules().locateHomeFirst)
        for (const TCardCell& cell : s.HomeCells)
            if (cell.Occupied && cell.Card.Suit == wanted.Suit && cell.Card.Rank >= wanted.Rank) {
                out.text = name + " is already in the Home cells." + " The top card is the " + GetCardName(cell.Card);
                return out;
            }
    for (int i = 0; i < s.freeCells(); ++i)
        if (s.freeCell(i).Occupied && s.freeCell(i).Card.Id == wanted.Id) {
            out.text = name + " is in the Free cells.";
            out.found = true;
            out.zone = kZoneFreeCells;
            out.index = i;
            return out;
        }
    if (const auto at = FindFaceUpCard(s, wanted.Id)) {
        out.text = CardPlaceText(name, s, *at);
        out.found = true;
        out.index = at->column;
        out.row = at->row;
        return out;
    }
    // Concluded by elimination: the card is in no free cell and not among the columns' face-up
    // cards.
    out.text = name + " is already in the Home cells.";
    return out;
}

// There are three outcomes: none stays set when the cursor is on no card, refusal is filled when
// the ranks end there, and otherwise rank and suit name the card to look for.
NextRankSearch NextRankOfActive(const CellsState& s, int direction) {
    NextRankSearch out;
    const TDeckCard* card = nullptr;
    if (s.ActiveZone == kZoneFreeCells) {
        if (s.hasFreeCard()) card = &s.activeFreeCard();
    } else if (s.hasColumnCard()) {
        card = &s.activeColumnCard();
    }
    if (!card) return out;
    out.none = false;
    const bool wrap = s.rules().wrapRanks;
    if (!wrap && direction > 0 && card->Rank == 13) {
        out.refusal = "There is no card higher in rank than the King.";
        return out;
    }
    if (!wrap && direction < 0 && card->Rank == 1) {
        out.refusal = "There is no card lower in rank than the Ace.";
        return out;
    }
    out.rank = direction > 0 ? NextRankUp(card->Rank, wrap) : NextRankDown(card->Rank, wrap);
    out.suit = card->Suit;
    return out;
}

std::vector<std::string> SpeakFreeCells(const CellsState& s) {
    std::vector<std::string> lines;
    for (int i = 0; i < s.freeCells(); ++i)
        if (s.freeCell(i).Occupied)
            lines.push_back("Free cell " + std::to_string(i + 1) + ", " + GetCardName(s.freeCell(i).Card) + ".");
    // The list has at least one line, so there is something to say even with no card in the cells.
    if (lines.empty()) lines.push_back("All of the Free cells are empty.");
    return lines;
}

std::string SpeakEmptyCellsAndColumns(const CellsState& s) {
    const int cells = CountEmptyFreeCells(s);
    const int columns = CountEmptyColumns(s);
    std::string text = cells == 1 ? "There is one empty free cell and " : "There are " + std::to_string(cells) + " empty free cells and ";
    return text + (columns == 1 ? " one empty column." : std::to_string(columns) + " empty columns.");
}

}  // namespace korvane::klondike
