/*
 * Holds the rules of Scorpion and the byte layout of a saved position, without any window code.
 * Functions that change the game work directly on a ScorpionState, while the speaking ones return
 * text for the window to say. Moves come in two steps: CheckMove judges and words the attempt, and
 * ApplyMove carries it out without checking again. Face states are kept by card Id, apart from the
 * columns and the reserve. Saved data should enter through decode, which runs Check before read.
 */
#include "ScorpionModel.h"

namespace korvane::clawdeck {

using klondike::CardOf;
using klondike::GetCardName;
using klondike::IsValidCard;

namespace {

using klondike::ColumnEmpty;

constexpr std::size_t kReserveOff = 0;
// Three reserve cards of 8 bytes fill offsets 0 to 23, the count takes 24 to 27, and the column
// layout starts at 28. Moving any of these changes the saved format.
constexpr std::size_t kReserveCountOff = 24;
constexpr std::size_t kLayoutOff = 28;
constexpr std::size_t kPadOff = kLayoutOff + klondike::ColumnLayout::kBytes;

// For indexes known to be zero or more; a negative one would become a huge value.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// ---- record ----------------------------------------------------------------

RecordBuffer ScorpionState::encode() const {
    RecordBuffer b(kSize);
    write(b, 0);
    return b;
}

void ScorpionState::write(RecordBuffer& b, std::size_t off) const {
    // All the slots are written whatever ReserveCount says, so the record keeps its fixed size
    // after the reserve is dealt.
    for (int i = 0; i < kReserveSize; ++i) Reserve[Z(i)].write(b, off + kReserveOff + 8 * Z(i));
    b.setInteger(off + kReserveCountOff, ReserveCount);
    writeLayout(b, off + kLayoutOff);
    // The tail is set to zero explicitly because the caller may pass a larger buffer with any
    // offset.
    for (std::size_t i = kPadOff; i < kSize; ++i) b.setByte(off + i, 0);
}

// Reads without any validation, so the range must already be known to fit the buffer.
ScorpionState ScorpionState::read(const RecordBuffer& b, std::size_t off) {
    ScorpionState s;
    for (int i = 0; i < kReserveSize; ++i) s.Reserve[Z(i)] = TDeckCard::read(b, off + kReserveOff + 8 * Z(i));
    s.ReserveCount = b.getInteger(off + kReserveCountOff);
    s.readLayout(b, off + kLayoutOff);
    return s;
}

bool ScorpionState::Check(const RecordBuffer& b, std::size_t off) {
    // Must come first: the reads below depend on the whole record being present.
    if (b.size() < off + kSize) return false;
    klondike::CardTally tally;
    const int reserve = b.getInteger(off + kReserveCountOff);
    // The reserve is dealt all at once, so a count of 1 or 2 cannot arise in play.
    if (reserve != 0 && reserve != kReserveSize) return false;
    // With a count of 0 the slots are skipped. They still hold the cards that were dealt out,
    // which now belong to the columns and would otherwise be tallied twice. The same tally then
    // goes on to CheckLayout.
    for (int i = 0; i < reserve; ++i)
        if (!tally.take(b, off + kReserveOff + 8 * Z(i))) return false;
    if (!CheckLayout(b, off + kLayoutOff, tally, 1)) return false;
    // A move that leaves the four suits in order ends the game at once; only
    // dealing the reserve, which is not a move, can leave them in play, and
    // then its cards end columns 1 to 3, each a whole suit.
    const ScorpionState s = read(b, off);
    if (!IsGameWon(s)) return true;
    // Whole suits in columns 1, 2, 3 and 5 are accepted; in columns 1, 2, 4 and 5 they are
    // refused, since column 3 did not end with a reserve card.
    for (int c = 0; c < kReserveSize; ++c)
        if (s.count(c) != 13) return false;
    return true;
}

std::optional<ScorpionState> ScorpionState::decode(const RecordBuffer& b, std::size_t off) {
    if (!Check(b, off)) return std::nullopt;
    return read(b, off);
}

// ---- deal --------------------------------------------------------------------

void DealCards(ScorpionState& s, Deck& deck) {
    // Clears everything left from the last game, including face states and the reserve count.
    s = ScorpionState{};
    deck.setTop(klondike::kDeckSize);
    // Rows 0 to 3 of the first three columns go face down, 12 cards in all. Seven columns of seven
    // use 49 cards and leave three for the reserve.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < 7; ++r) AppendToColumn(s, c, deck.DealTop(), (c <= 2 && r <= 3) ? kFaceDown : kFaceUp);
    for (int i = 0; i < kReserveSize; ++i) {
        s.Reserve[Z(i)] = deck.at(i);
        // Keeps reserve cards out of FindFaceUpCard until they are dealt.
        s.FaceStates[Z(deck.at(i).Id)] = kFaceDown;
    }
    s.ReserveCount = kReserveSize;
    s.ActiveColumn = 0;
    // Row 6 is the last card of the first column and lies face up.
    s.ActiveRow = 6;
    s.ActiveZone = 1;
}

bool DealReserveCards(ScorpionState& s) {
    if (s.ReserveCount == 0) return false;
    // The last reserve slot goes to the first column: slots 2, 1 and 0 land on columns 0, 1 and 2.
    // Empty columns receive a card too.
    for (int i = 0; i < kReserveSize; ++i) AppendToColumn(s, i, s.Reserve[Z(kReserveSize - 1 - i)], kFaceUp);
    s.ReserveCount = 0;
    s.ActiveZone = 1;
    return true;
}

// Empty columns are passed over, and every other column must be one suit of 13 cards falling by
// one. With 13 cards that can only run from King to Ace, so the end cards need no test.
bool IsGameWon(const ScorpionState& s) {
    if (s.ReserveCount == kReserveSize) return false;
    for (int c = 0; c < kColumns; ++c) {
        const int n = s.count(c);
        if (n == 0) continue;
        if (n != 13) return false;
        for (int r = 1; r < n; ++r) {
            const TDeckCard& above = s.card(c, r - 1);
            const TDeckCard& here = s.card(c, r);
            if (here.Suit != above.Suit || here.Rank + 1 != above.Rank) return false;
        }
    }
    return true;
}

// ---- moves -------------------------------------------------------------------

MoveCheck CheckMove(const ScorpionState& s, int target) {
    // The checks run in a fixed order: the source must have a card before it is read, and the
    // target must be in range before its count is taken.
    const int source = s.ActiveColumn;
    if (!s.hasColumnCard()) return {MoveVerdict::EmptySource, ColumnEmpty(source)};
    const TDeckCard& active = s.activeColumnCard();
    const std::string n = std::to_string(target + 1);
    const std::string refused = "You cannot move the active card to column " + n;
    if (target < 0 || target >= kColumns) return {MoveVerdict::Refused, refused};
    if (s.count(target) > 0) {
        // The 7 of a suit goes only on the 8 of that suit. A King would need rank 14, so it can
        // move only to an empty column.
        const TDeckCard& last = s.card(target, s.count(target) - 1);
        // A column never takes its own cards: that would copy them over themselves.
        if (target == source || last.Suit != active.Suit || last.Rank != active.Rank + 1)
            return {MoveVerdict::Refused, refused};
        return {MoveVerdict::ToColumn, klondike::MovingCardText(GetCardName(active), target)};
    }
    // The active card already heads its column, so moving it to an empty one would only shift the
    // whole column sideways.
    if (s.ActiveRow == 0)
        return {MoveVerdict::AlreadyAtTop, klondike::AlreadyAtTopText(GetCardName(active), true)};
    // A card of any rank may go to an empty column, not just a King.
    return {MoveVerdict::ToEmptyColumn, "Moving the " + GetCardName(active) + " to empty column " + n + "."};
}

// Call only after CheckMove has allowed the target. ActiveColumn is read again after the block has
// moved, so the column that gets exposed depends on where MoveActiveBlock leaves it.
void ApplyMove(ScorpionState& s, int target) {
    MoveActiveBlock(s, target);
    ExposeLastCard(s, s.ActiveColumn);
}

std::vector<TargetColumn> FindTargetColumns(const ScorpionState& s) {
    std::vector<TargetColumn> found;
    if (!s.hasColumnCard()) return found;
    const TDeckCard& active = s.activeColumnCard();
    for (int c = 0; c < kColumns; ++c) {
        if (c == s.ActiveColumn || s.count(c) == 0) continue;
        const TDeckCard& last = s.card(c, s.count(c) - 1);
        if (last.Suit == active.Suit && last.Rank == active.Rank + 1) {
            // Only one card in the deck is next higher in the suit, so the search can stop here.
            // Such a match takes precedence over an empty column.
            found.push_back({c, false});
            return found;
        }
    }
    // Mirrors the AlreadyAtTop case of CheckMove. Only the first empty column is offered, as all
    // empty ones are equivalent.
    if (s.ActiveRow != 0)
        for (int c = 0; c < kColumns; ++c)
            if (s.count(c) == 0) {
                found.push_back({c, true});
                break;
            }
    return found;
}

std::string DescribeActiveCard(const ScorpionState& s, bool columnNumbers) {
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    std::string text = GetCardName(s.activeColumnCard()) + ". ";
    // Exposed means the last card of its column, not merely face up.
    if (s.ActiveRow == s.count(s.ActiveColumn) - 1) text += "Exposed. ";
    if (columnNumbers) text += "Column " + std::to_string(s.ActiveColumn + 1) + ". ";
    return text;
}

// ---- navigation ----------------------------------------------------------------

std::string GoToTopOfSequence(ScorpionState& s) {
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    while (s.ActiveRow > 0) {
        const TDeckCard& here = s.activeColumnCard();
        const TDeckCard& above = s.card(s.ActiveColumn, s.ActiveRow - 1);
        // With 9, 8 and 7 of one suit in a row, starting at the 7 ends at the 9. A face-down card
        // stops the climb even if it would fit, so its identity is not given away.
        if (s.faceDown(above) || above.Suit != here.Suit || above.Rank != here.Rank + 1) break;
        --s.ActiveRow;
    }
    return "Top of sequence.";
}

std::string GoToBottomOfSequence(ScorpionState& s) {
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    while (s.ActiveRow < s.count(s.ActiveColumn) - 1) {
        const TDeckCard& here = s.activeColumnCard();
        const TDeckCard& below = s.card(s.ActiveColumn, s.ActiveRow + 1);
        // There is no face-down test, unlike in the climb: the deal puts face-down cards above the
        // face-up ones in a column.
        if (below.Suit != here.Suit || below.Rank + 1 != here.Rank) break;
        ++s.ActiveRow;
    }
    return "Bottom of sequence.";
}

// ---- locating -------------------------------------------------------------------

Located LocateCard(const ScorpionState& s, int rank, char suit, bool shortForm) {
    // Builds the card only for its Id and name; note that CardOf takes the suit first.
    const TDeckCard wanted = klondike::CardOf(suit, rank);
    const std::string name = GetCardName(wanted);
    Located out;
    const auto at = FindFaceUpCard(s, wanted.Id);
    if (!at) {
        // One text covers both face-down cards and those still in the reserve, so the answer does
        // not tell which it is.
        out.text = klondike::NotYetFaceUpText(name);
        return out;
    }
    out.found = true;
    out.column = at->column;
    out.row = at->row;
    if (!shortForm) {
        out.text = CardPlaceText(name, s, *at);
    } else {
        out.text = at->row == s.count(at->column) - 1 ? "Exposed card, " + name : name;
        // Compares with the active card as it is now, so this text must be built before LocateNext
        // moves to the found card.
        if (at->column == s.ActiveColumn && at->row != s.ActiveRow && s.hasColumnCard())
            out.text += " is in the same column as the " + GetCardName(s.activeColumnCard());
    }
    return out;
}

std::string LocateNext(ScorpionState& s, int direction) {
    if (!s.hasColumnCard()) return ColumnEmpty(s.ActiveColumn);
    const TDeckCard active = s.activeColumnCard();
    // These limits keep the rank passed on within 1 to 13. From a Queen, 12 + 1 asks for the King;
    // from a King the search would ask for 14.
    if (direction > 0 && active.Rank == 13) return "There is no card higher in rank than the King.";
    if (direction < 0 && active.Rank == 1) return "There is no card lower in rank than the Ace.";
    const Located found = LocateCard(s, active.Rank + direction, active.Suit, true);
    // When the card is not face up, the position stays put and only the text reports it.
    if (found.found) {
        s.ActiveColumn = found.column;
        s.ActiveRow = found.row;
    }
    return found.text;
}

std::string SpeakEmptyColumns(const ScorpionState& s) {
    // With no empty column the text gives a count of 0 and the loop adds nothing.
    const int n = CountEmptyColumns(s);
    std::string text = n == 1 ? "There is one empty column. " : "There are " + std::to_string(n) + " empty columns.";
    for (int c = 0; c < kColumns; ++c)
        if (s.count(c) == 0) text += " Column " + std::to_string(c + 1) + ".";
    return text;
}

std::string SpeakReserveSummary(const ScorpionState& s) {
    // The count is either 3 or 0, so the plural fits both.
    return std::to_string(s.ReserveCount) + " cards in the reserve pile. " + FaceDownCounts(s);
}

}  // namespace korvane::clawdeck
