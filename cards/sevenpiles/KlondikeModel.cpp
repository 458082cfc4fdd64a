/*
 * Keeps the rules and the saved form of a Klondike solitaire game, all worked on one
 * KlondikeState: stock, turn up pile, home cells, columns and the active place. A move takes two
 * steps: a Check or Find function looks at the unchanged state and returns a verdict, mostly with
 * a text for the player, and an Apply function then carries it out without checking again.
 * CardUsedThisPass links the moves to the stock: it must be set before the turn up pile can be
 * turned over, and turning over clears it. Navigation changes only the active place and returns an
 * empty text on success. A saved record has to pass Check before a state is built from it.
 */
#include "KlondikeModel.h"

namespace korvane::sevenpiles {

using klondike::GetCardName;
using klondike::IsValidCard;

namespace {

using klondike::ColumnEmpty;
using klondike::FirstFaceUpRow;

// Byte offsets inside one record, relative to where the record starts. Each area begins where the
// one before ends: 192 bytes of stock at 8 per card are 24 cards, the count at 192 takes 4 bytes,
// so the turn up pile begins at 196. Changing one offset shifts the later ones and makes existing
// saved games unreadable.
constexpr std::size_t kStockOff = 0;
constexpr std::size_t kStockCountOff = 192;
constexpr std::size_t kTurnUpOff = 196;
constexpr std::size_t kTurnUpCountOff = 388;
constexpr std::size_t kUsedOff = 392;
constexpr std::size_t kHomeOff = 396;
constexpr std::size_t kLayoutOff = 444;
constexpr std::size_t kPadOff = kLayoutOff + klondike::ColumnLayout::kBytes;

std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// The source column's new last card after cards left it: it becomes active
// and is turned face up; a card turned up with the stock empty counts as a
// card used in this pass.
void ExposeLastCard(KlondikeState& s, int column) {
    // The qualified name reaches the shared function; without it this function would call itself.
    // The flag set here lets TurnStockCard turn the pile over once more, even though no card left
    // the turn up pile.
    if (klondike::ExposeLastCard(s, column) && s.StockCount == 0) s.CardUsedThisPass = 1;
}

// The building rule of the columns: a red 7 goes on a black 8, but not on a red 8 or a black 9. It
// knows nothing of empty columns or face-down cards, so callers test those themselves.
bool Takes(const TDeckCard& last, const TDeckCard& card) {
    return last.Colour != card.Colour && last.Rank == card.Rank + 1;
}

}  // namespace

// ---- record ----------------------------------------------------------------

RecordBuffer KlondikeState::encode() const {
    RecordBuffer b(kSize);
    write(b, 0);
    return b;
}

// Every slot of both piles is written, also those past the counts, because the areas have fixed
// sizes. The counts alone say which slots hold cards in play.
void KlondikeState::write(RecordBuffer& b, std::size_t off) const {
    for (int i = 0; i < kStockRoom; ++i) Stock[Z(i)].write(b, off + kStockOff + 8 * Z(i));
    b.setInteger(off + kStockCountOff, StockCount);
    for (int i = 0; i < kStockRoom; ++i) TurnUp[Z(i)].write(b, off + kTurnUpOff + 8 * Z(i));
    b.setInteger(off + kTurnUpCountOff, TurnUpCount);
    b.setByte(off + kUsedOff, CardUsedThisPass);
    // The flag fills one byte of four; the other three are set to zero, and the home cells follow
    // at 396.
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + kUsedOff + i, 0);
    for (int i = 0; i < kHomeCells; ++i) HomeCells[Z(i)].write(b, off + kHomeOff + 12 * Z(i));
    writeLayout(b, off + kLayoutOff);
    for (std::size_t i = kPadOff; i < kSize; ++i) b.setByte(off + i, 0);
}

// Tests nothing: counts are taken as they stand, so a record from a file must go through decode,
// which runs Check first.
KlondikeState KlondikeState::read(const RecordBuffer& b, std::size_t off) {
    KlondikeState s;
    for (int i = 0; i < kStockRoom; ++i) s.Stock[Z(i)] = TDeckCard::read(b, off + kStockOff + 8 * Z(i));
    s.StockCount = b.getInteger(off + kStockCountOff);
    for (int i = 0; i < kStockRoom; ++i) s.TurnUp[Z(i)] = TDeckCard::read(b, off + kTurnUpOff + 8 * Z(i));
    s.TurnUpCount = b.getInteger(off + kTurnUpCountOff);
    s.CardUsedThisPass = b.getByte(off + kUsedOff);
    for (int i = 0; i < kHomeCells; ++i) {
        auto cell = TCardCell::read(b, off + kHomeOff + 12 * Z(i));
        // A cell that cannot be read becomes an empty one here. Check refuses such a record, so
        // this matters only when read is called directly.
        s.HomeCells[Z(i)] = cell.value_or(TCardCell{});
    }
    s.readLayout(b, off + kLayoutOff);
    return s;
}

// Tells whether a record describes a game that can be played on. One tally runs through the stock,
// the turn up pile, the home cells and the columns, so the areas are judged together and not each
// on its own. Slots past the counts are not looked at.
bool KlondikeState::Check(const RecordBuffer& b, std::size_t off) {
    // Must come first: the reads below go up to the end of the record.
    if (b.size() < off + kSize) return false;
    klondike::CardTally tally;
    const int stock = b.getInteger(off + kStockCountOff);
    const int turnUp = b.getInteger(off + kTurnUpCountOff);
    // The two piles share the same cards, so their sum is limited as well: 20 in the stock and 10
    // turned up pass singly but fail together. Negative counts are refused before they can steer
    // the loops.
    if (stock < 0 || stock > kStockRoom || turnUp < 0 || turnUp > kStockRoom || stock + turnUp > kStockRoom) return false;
    for (int i = 0; i < stock; ++i)
        if (!tally.take(b, off + kStockOff + 8 * Z(i))) return false;
    for (int i = 0; i < turnUp; ++i)
        if (!tally.take(b, off + kTurnUpOff + 8 * Z(i))) return false;
    if (b.getByte(off + kUsedOff) > 1) return false;
    int homeCards = 0;
    for (int i = 0; i < kHomeCells; ++i) {
        auto cell = TCardCell::read(b, off + kHomeOff + 12 * Z(i));
        if (!cell) return false;
        if (!cell->Occupied) continue;
        if (!klondike::TallyHomeCell(tally, *cell)) return false;
        // A home cell stores only its top card, whose rank is also the number of cards in the
        // cell: a 7 on top stands for seven cards.
        homeCards += cell->Card.Rank;
    }
    // The last card moved home wins the game: a position in play has one
    // to go.
    if (homeCards == klondike::kDeckSize) return false;
    return CheckLayout(b, off + kLayoutOff, tally, kZoneColumns);
}

std::optional<KlondikeState> KlondikeState::decode(const RecordBuffer& b, std::size_t off) {
    if (!Check(b, off)) return std::nullopt;
    return read(b, off);
}

// ---- deal --------------------------------------------------------------------

void DealCards(KlondikeState& s, Deck& deck) {
    // Starts from an empty state, so nothing of an earlier game survives. The deck is dealt in the
    // order it has; shuffling it is up to the caller.
    s = KlondikeState{};
    deck.setTop(klondike::kDeckSize);
    // Column c gets c + 1 cards and only its last one lies face up: the third column gets two face
    // down and one face up.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r <= c; ++r) AppendToColumn(s, c, deck.DealTop(), r == c ? kFaceUp : kFaceDown);
    // The stock takes the deck's lowest places, 0 upwards. Its top is the highest index, so the
    // card at kStockRoom - 1 is the first to be turned.
    for (int j = 0; j < kStockRoom; ++j) {
        s.Stock[Z(j)] = deck.at(j);
        s.FaceStates[Z(deck.at(j).Id)] = kFaceDown;
    }
    s.CardUsedThisPass = 0;
    s.StockCount = kStockRoom;
    s.TurnUpCount = 0;
    s.ActiveColumn = 0;
    s.ActiveRow = FirstBlockRow(s, 0);
    s.ActiveZone = kZoneColumns;
}

// ---- queries ---------------------------------------------------------------

Block IsMovableBlock(const KlondikeState& s, int column, int row) {
    // The count and the last card are filled in for every row that exists, even when the block
    // cannot move; callers must look at movable first. In a column ending 9, 8, 7 in alternating
    // colours, the row of the 9 gives a movable block of three cards.
    Block b;
    const int n = s.count(column);
    if (row < 0 || row >= n) return b;
    b.cards = n - row;
    b.last = s.card(column, n - 1);
    if (s.faceDown(s.card(column, row))) return b;
    for (int r = row + 1; r < n; ++r)
        if (!Takes(s.card(column, r - 1), s.card(column, r))) return b;
    b.movable = true;
    return b;
}

// Finds the highest row from which everything below moves as one block. With two face-down cards
// above a black 9 and a red 8 the answer is 2. An empty column gives -1, which then becomes the
// active row.
int FirstBlockRow(const KlondikeState& s, int column) {
    for (int r = 0; r < s.count(column); ++r)
        if (IsMovableBlock(s, column, r).movable) return r;
    return s.count(column) - 1;
}

int FindHomeCellForColumn(const KlondikeState& s, int column) {
    if (s.count(column) == 0) return -1;
    return klondike::FindHomeCellFor(s.HomeCells, s.lastCard(column));
}

int FindHomeCellForTurnUp(const KlondikeState& s) {
    return s.hasTurnUp() ? klondike::FindHomeCellFor(s.HomeCells, s.turnUpTop()) : -1;
}

int CountHomeCards(const KlondikeState& s) { return klondike::CountHomeCards(s.HomeCells); }

bool CanAutoMove(const KlondikeState& s, const TDeckCard& card) {
    // Beside the columns, only the top of the turn up pile is handed on as a loose card; the stock
    // and the cards beneath that top are not.
    std::vector<TDeckCard> loose;
    if (s.hasTurnUp()) loose.push_back(s.turnUpTop());
    return klondike::CanAutoMove(s.HomeCells, s, loose, card);
}

// ---- the stock ---------------------------------------------------------------

namespace {
// The stock must hold a card, since the index is taken from StockCount - 1. The card stays in its
// old slot, but the lowered count puts it out of play.
void TurnOneCard(KlondikeState& s) {
    const TDeckCard c = s.Stock[Z(s.StockCount - 1)];
    --s.StockCount;
    s.FaceStates[Z(c.Id)] = kFaceUp;
    s.TurnUp[Z(s.TurnUpCount++)] = c;
    s.ActiveZone = kZoneTurnUp;
}
}  // namespace

// Turns one card, first turning the pile over if the stock is empty. The order of the tests
// matters: with a card in the turn up pile assured, the stock is not empty when TurnOneCard runs
// after the turnover. Clearing the flag opens a new pass, which again needs a used card before the
// next turnover.
StockTurn TurnStockCard(KlondikeState& s) {
    if (s.StockCount > 0) {
        TurnOneCard(s);
        return StockTurn::Turned;
    }
    if (s.TurnUpCount == 0) return StockTurn::Exhausted;
    if (s.CardUsedThisPass == 0) return StockTurn::NoCardUsed;
    s.CardUsedThisPass = 0;
    TurnOverTurnUpPile(s);
    TurnOneCard(s);
    return StockTurn::TurnedOver;
}

// Reverses the pile so that the next pass shows the cards in the same order: A, B, C turned up in
// turn become C, B, A in the stock, with A on top again. The stock is overwritten, so it must be
// empty beforehand.
void TurnOverTurnUpPile(KlondikeState& s) {
    const int n = s.TurnUpCount;
    for (int j = 0; j < n; ++j) {
        const TDeckCard c = s.TurnUp[Z(n - 1 - j)];
        s.Stock[Z(j)] = c;
        s.FaceStates[Z(c.Id)] = kFaceDown;
    }
    s.StockCount = n;
    s.TurnUpCount = 0;
}

// ---- moves -------------------------------------------------------------------

MoveCheck CheckMoveToColumn(const KlondikeState& s, int target) {
    const std::string n = std::to_string(target + 1);
    const bool inRange = target >= 0 && target < kColumns;
    if (s.ActiveZone == kZoneTurnUp) {
        if (!s.hasTurnUp()) return {MoveVerdict::Refused, "The Turn up pile is empty."};
        const TDeckCard& t = s.turnUpTop();
        const std::string name = GetCardName(t);
        const bool ok = inRange && (s.count(target) == 0 ? t.Rank == 13 : Takes(s.card(target, s.count(target) - 1), t));
        if (!ok) return {MoveVerdict::Refused, "You cannot move the " + name + " to column " + n};
        return {MoveVerdict::Card, klondike::MovingCardText(name, target)};
    }
    const int source = s.ActiveColumn;
    if (!s.hasColumnCard()) return {MoveVerdict::Refused, ColumnEmpty(source)};
    const TDeckCard& k = s.activeColumnCard();
    const std::string refused = "You cannot move the active card to column " + n;
    // A column never takes its own cards, and a face-down card never moves.
    if (!inRange || target == source || s.faceDown(k)) return {MoveVerdict::Refused, refused};
    const bool ok = s.count(target) == 0 ? k.Rank == 13 : Takes(s.card(target, s.count(target) - 1), k);
    if (!ok) return {MoveVerdict::Refused, refused};
    // Only a king gets this far with an empty target. Moving it from the top row of its own column
    // would merely swap one empty column for another.
    if (s.count(target) == 0 && s.ActiveRow == 0)
        return {MoveVerdict::Refused, klondike::AlreadyAtTopText(GetCardName(k), s.count(source) == 1)};
    if (s.ActiveRow == s.count(source) - 1) return {MoveVerdict::Card, klondike::MovingCardText(GetCardName(k), target)};
    return {MoveVerdict::Block, klondike::MovingBlockText(target)};
}

// Relies on CheckMoveToColumn having allowed the move. A card from the turn up pile becomes the
// active column card and counts as used in this pass.
void ApplyMoveToColumn(KlondikeState& s, int target) {
    auto& to = s.Columns[Z(target)];
    auto& toCount = s.ColumnCounts[Z(target)];
    if (s.ActiveZone == kZoneTurnUp) {
        to[Z(toCount++)] = s.turnUpTop();
        --s.TurnUpCount;
        s.ActiveColumn = target;
        s.ActiveRow = toCount - 1;
        s.ActiveZone = kZoneColumns;
        s.CardUsedThisPass = 1;
        return;
    }
    // Read before the move, so that the column the cards left is the one exposed, whatever happens
    // to ActiveColumn.
    const int source = s.ActiveColumn;
    MoveActiveBlock(s, target);
    ExposeLastCard(s, source);
}

// Lists the columns that could take the active card or block. A filled refusal means that nothing
// can be moved from the active place; an empty refusal with no targets means that the card may
// move but fits nowhere.
TargetSearch FindTargetColumns(const KlondikeState& s) {
    TargetSearch out;
    TDeckCard card;
    bool kingAtTop = false;
    if (s.ActiveZone == kZoneTurnUp) {
        if (!s.hasTurnUp()) {
            out.refusal = "The Turn up pile is empty.";
            return out;
        }
        card = s.turnUpTop();
    } else {
        if (!s.hasColumnCard()) {
            out.refusal = ColumnEmpty(s.ActiveColumn);
            return out;
        }
        if (!IsMovableBlock(s, s.ActiveColumn, s.ActiveRow).movable) {
            out.refusal = "The card is neither exposed, nor part of a block, and so cannot be moved.";
            return out;
        }
        card = s.activeColumnCard();
        kingAtTop = s.ActiveRow == 0;
    }
    out.cardName = GetCardName(card);
    if (card.Rank == 13) {
        // Empty columns are all alike, so the first one is enough. A king already in the top row
        // gets no target, as the move would gain nothing.
        if (!kingAtTop)
            for (int c = 0; c < kColumns; ++c)
                if (s.count(c) == 0) {
                    out.targets.push_back({c, true});
                    break;
                }
        return out;
    }
    // Reached by cards below a king, so empty columns are no targets. A red 6 can find up to two,
    // one for each black 7.
    for (int c = 0; c < kColumns && out.targets.size() < 3; ++c) {
        if (s.ActiveZone == kZoneColumns && c == s.ActiveColumn) continue;
        if (s.count(c) > 0 && Takes(s.card(c, s.count(c) - 1), card)) out.targets.push_back({c, false});
    }
    return out;
}

std::string MovingHomeText(const TDeckCard& card, HomeSource source) {
    return "Moving " + GetCardName(card) + (source == HomeSource::TurnUp ? " to the home cells. " : " to the home cells.");
}

// On success, source, column and cell are what ApplyMoveCardHome needs; column is set only for a
// card from a column. Some refusals fill in source too, so allowed is the field to test.
HomeCheck CheckMoveToHomeCells(const KlondikeState& s) {
    HomeCheck h;
    if (s.ActiveZone == kZoneTurnUp) {
        if (!s.hasTurnUp()) {
            h.text = "The Turn up pile is empty.";
            return h;
        }
        h.source = HomeSource::TurnUp;
        h.cell = FindHomeCellForTurnUp(s);
        if (h.cell < 0) {
            h.text = "You cannot move the " + GetCardName(s.turnUpTop()) + " to a home cell.";
            return h;
        }
        h.allowed = true;
        h.text = MovingHomeText(s.turnUpTop(), h.source);
        return h;
    }
    if (!s.hasColumnCard()) {
        h.text = "The column is empty. You cannot move a card to the Home cells.";
        return h;
    }
    if (s.ActiveRow != s.count(s.ActiveColumn) - 1) {
        h.text = "You can only move an exposed card to a home cell.";
        return h;
    }
    h.source = HomeSource::Column;
    h.column = s.ActiveColumn;
    h.cell = FindHomeCellForColumn(s, h.column);
    if (h.cell < 0) {
        h.text = "You cannot move the " + GetCardName(s.activeColumnCard()) + " to a home cell.";
        return h;
    }
    h.allowed = true;
    h.text = MovingHomeText(s.activeColumnCard(), h.source);
    return h;
}

// Source, column and cell must come from an allowed HomeCheck. The new card replaces the one shown
// in the cell, and its rank now stands for all the cards beneath.
void ApplyMoveCardHome(KlondikeState& s, HomeSource source, int column, int cell) {
    TCardCell& home = s.HomeCells[Z(cell)];
    if (source == HomeSource::TurnUp) {
        home.Card = s.turnUpTop();
        home.Occupied = 1;
        --s.TurnUpCount;
        s.ActiveZone = kZoneColumns;
        s.CardUsedThisPass = 1;
        return;
    }
    // Copied before the count drops; afterwards count - 1 would point to the card above it in the
    // column.
    home.Card = s.card(column, s.count(column) - 1);
    home.Occupied = 1;
    --s.ColumnCounts[Z(column)];
    ExposeLastCard(s, column);
    // An automatic move can take a column card while the turn up pile is the active zone, so the
    // zone is set here too.
    s.ActiveZone = kZoneColumns;
}

// Finds one move per call, columns from left to right before the turn up pile. A card must fit a
// home cell and also pass CanAutoMove. The text stays unset, and since a move can make others
// possible, the search has to start afresh after each one.
std::optional<HomeCheck> FindAutoMove(const KlondikeState& s) {
    for (int c = 0; c < kColumns; ++c) {
        if (s.count(c) == 0) continue;
        const int cell = FindHomeCellForColumn(s, c);
        if (cell >= 0 && CanAutoMove(s, s.card(c, s.count(c) - 1))) {
            HomeCheck h;
            h.allowed = true;
            h.source = HomeSource::Column;
            h.column = c;
            h.cell = cell;
            return h;
        }
    }
    if (s.hasTurnUp()) {
        const int cell = FindHomeCellForTurnUp(s);
        if (cell >= 0 && CanAutoMove(s, s.turnUpTop())) {
            HomeCheck h;
            h.allowed = true;
            h.source = HomeSource::TurnUp;
            h.cell = cell;
            return h;
        }
    }
    return std::nullopt;
}

// True in just the cases where TurnStockCard would answer Exhausted or NoCardUsed. With an empty
// stock and five cards turned up it depends on the flag: 0 gives true, 1 gives false. Moves still
// open in the columns are not considered.
bool LostWithoutAsking(const KlondikeState& s) {
    return s.StockCount == 0 && (s.CardUsedThisPass == 0 || s.TurnUpCount == 0);
}

// The last case is a face-up card that heads no movable block; it gets its name alone, without
// "Exposed".
std::string DescribeActiveCard(const KlondikeState& s, bool columnNumbers) {
    if (s.ActiveZone == kZoneTurnUp)
        return s.hasTurnUp() ? GetCardName(s.turnUpTop()) + ". Turn up." : "The Turn up pile is empty.";
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    const TDeckCard& k = s.activeColumnCard();
    const Block block = IsMovableBlock(s, s.ActiveColumn, s.ActiveRow);
    const bool last = s.ActiveRow == s.count(s.ActiveColumn) - 1;
    std::string text;
    if (block.movable && !last)
        text = GetCardName(k) + " through " + GetCardName(block.last) + ". ";
    else if (block.movable)
        text = GetCardName(k) + ". Exposed. ";
    else if (s.faceDown(k))
        text = "Card is face down. ";
    else
        text = GetCardName(k) + ". ";
    if (columnNumbers) text += "Column " + std::to_string(s.ActiveColumn + 1) + ". ";
    return text;
}

// ---- navigation ----------------------------------------------------------------

std::string SwitchZone(KlondikeState& s) {
    if (s.ActiveZone == kZoneTurnUp) {
        s.ActiveZone = kZoneColumns;
        return {};
    }
    if (!s.hasTurnUp())
        return "The current zone cannot be switched to the Turn up pile, because the Turn up pile is empty.";
    s.ActiveZone = kZoneTurnUp;
    return {};
}

std::string StepColumn(KlondikeState& s, int direction) {
    // Set before the step, so even a refused step leaves the turn up pile. The row changes only
    // when the step succeeds.
    s.ActiveZone = kZoneColumns;
    const std::string refusal = klondike::StepColumn(s, direction);
    if (refusal.empty()) s.ActiveRow = FirstBlockRow(s, s.ActiveColumn);
    return refusal;
}

std::string StepUp(KlondikeState& s) {
    if (s.ActiveZone == kZoneTurnUp) return "The up arrow doesn't work in the Turn up zone.";
    // The qualified call is needed: a plain StepUp would find this function again and never end.
    // The same holds for the three functions below.
    return klondike::StepUp(s);
}

std::string StepDown(KlondikeState& s) {
    if (s.ActiveZone == kZoneTurnUp) return "The down arrow doesn't work in the Turn up zone.";
    return klondike::StepDown(s);
}

std::string GoHome(KlondikeState& s) {
    if (s.ActiveZone == kZoneTurnUp) return "The home key only works in the Columns zone.";
    return klondike::GoHome(s);
}

std::string GoEnd(KlondikeState& s) {
    if (s.ActiveZone == kZoneTurnUp) return "The end key only works in the Columns zone.";
    return klondike::GoEnd(s);
}

// Changes nothing itself; movesActive with zone, column and row tells the caller where the active
// place may go. For the turn up pile, column and row are not filled in.
Located LocateCard(const KlondikeState& s, int rank, char suit) {
    const TDeckCard wanted = klondike::CardOf(suit, rank);
    const std::string name = GetCardName(wanted);
    Located out;
    for (const TCardCell& cell : s.HomeCells) {
        // Home cells fill upwards from the ace, so a top card of equal or higher rank proves the
        // wanted one is there: with the 9 of clubs on top, the 4 of clubs is found.
        if (cell.Occupied && cell.Card.Suit == wanted.Suit && cell.Card.Rank >= wanted.Rank) {
            out.text = name + " is already in the Home cells." + " The top card is:" + GetCardName(cell.Card);
            return out;
        }
    }
    if (s.hasTurnUp() && s.turnUpTop().Id == wanted.Id) {
        out.text = name + " is the exposed Turn up.";
        out.movesActive = true;
        out.zone = kZoneTurnUp;
        return out;
    }
    if (const auto at = FindFaceUpCard(s, wanted.Id)) {
        out.text = CardPlaceText(name, s, *at);
        out.movesActive = true;
        out.zone = kZoneColumns;
        out.column = at->column;
        out.row = at->row;
        return out;
    }
    // Also the answer for cards beneath the top of the turn up pile, as only that top was
    // compared.
    out.text = klondike::NotYetFaceUpText(name);
    return out;
}

std::string SpeakTurnUpCard(const KlondikeState& s) {
    if (!s.hasTurnUp()) return "The Turn up pile is empty.";
    return "Turn up. " + GetCardName(s.turnUpTop()) + ".";
}

std::vector<std::string> SpeakHomeCells(const KlondikeState& s) { return klondike::SpeakHomeCells(s.HomeCells); }

std::string SpeakEmptyColumns(const KlondikeState& s) {
    const int n = CountEmptyColumns(s);
    if (n == 1) return "There is one empty column.";
    return "There are " + std::to_string(n) + " empty columns.";
}

std::string SpeakStockSummary(const KlondikeState& s) {
    // Both piles count as stock, since the turn up pile can come round again: 10 unturned and 5
    // turned up are spoken as 15.
    return std::to_string(s.StockCount + s.TurnUpCount) + " cards left in the stock. " + FaceDownCounts(s);
}

}  // namespace korvane::sevenpiles
