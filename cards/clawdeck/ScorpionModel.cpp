#include "ScorpionModel.h"

namespace korvane::clawdeck {

using klondike::CardOf;
using klondike::GetCardName;
using klondike::IsValidCard;

namespace {

constexpr std::size_t kReserveOff = 0;
constexpr std::size_t kReserveCountOff = 24;
constexpr std::size_t kColumnsOff = 28;
constexpr std::size_t kCountsOff = 2940;
constexpr std::size_t kActiveColumnOff = 2968;
constexpr std::size_t kActiveRowOff = 2972;
constexpr std::size_t kActiveZoneOff = 2976;
constexpr std::size_t kFaceStatesOff = 2977;

std::size_t CardOff(int column, int row) {
    return kColumnsOff + (static_cast<std::size_t>(column) * klondike::kColumnRoom + static_cast<std::size_t>(row)) * 8;
}

std::string ColumnEmpty(int column) { return "Column " + std::to_string(column + 1) + " is empty."; }

int FirstFaceUpRow(const ScorpionState& s, int column) {
    for (int r = 0; r < s.count(column); ++r)
        if (!s.faceDown(s.card(column, r))) return r;
    return s.count(column) - 1;
}

}  // namespace

// ---- record ----------------------------------------------------------------

RecordBuffer ScorpionState::encode() const {
    RecordBuffer b(kSize);
    write(b, 0);
    return b;
}

void ScorpionState::write(RecordBuffer& b, std::size_t off) const {
    for (int i = 0; i < kReserveSize; ++i) Reserve[static_cast<std::size_t>(i)].write(b, off + kReserveOff + 8 * static_cast<std::size_t>(i));
    b.setInteger(off + kReserveCountOff, ReserveCount);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < klondike::kColumnRoom; ++r) card(c, r).write(b, off + CardOff(c, r));
    for (int c = 0; c < kColumns; ++c) b.setInteger(off + kCountsOff + 4 * static_cast<std::size_t>(c), count(c));
    b.setInteger(off + kActiveColumnOff, ActiveColumn);
    b.setInteger(off + kActiveRowOff, ActiveRow);
    b.setByte(off + kActiveZoneOff, ActiveZone);
    for (std::size_t i = 0; i < FaceStates.size(); ++i) b.setByte(off + kFaceStatesOff + i, FaceStates[i]);
    for (std::size_t i = 3029; i < kSize; ++i) b.setByte(off + i, 0);
}

ScorpionState ScorpionState::read(const RecordBuffer& b, std::size_t off) {
    ScorpionState s;
    for (int i = 0; i < kReserveSize; ++i)
        s.Reserve[static_cast<std::size_t>(i)] = TDeckCard::read(b, off + kReserveOff + 8 * static_cast<std::size_t>(i));
    s.ReserveCount = b.getInteger(off + kReserveCountOff);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < klondike::kColumnRoom; ++r)
            s.Columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = TDeckCard::read(b, off + CardOff(c, r));
    for (int c = 0; c < kColumns; ++c)
        s.ColumnCounts[static_cast<std::size_t>(c)] = b.getInteger(off + kCountsOff + 4 * static_cast<std::size_t>(c));
    s.ActiveColumn = b.getInteger(off + kActiveColumnOff);
    s.ActiveRow = b.getInteger(off + kActiveRowOff);
    s.ActiveZone = b.getByte(off + kActiveZoneOff);
    for (std::size_t i = 0; i < s.FaceStates.size(); ++i) s.FaceStates[i] = b.getByte(off + kFaceStatesOff + i);
    return s;
}

bool ScorpionState::Check(const RecordBuffer& b, std::size_t off) {
    if (b.size() < off + kSize) return false;
    std::array<bool, klondike::kDeckSize> seen{};
    int total = 0;
    auto take = [&](std::size_t at) {
        const TDeckCard c = TDeckCard::read(b, at);
        if (!IsValidCard(c) || seen[static_cast<std::size_t>(c.Id)]) return false;
        seen[static_cast<std::size_t>(c.Id)] = true;
        ++total;
        return true;
    };
    const int reserve = b.getInteger(off + kReserveCountOff);
    if (reserve != 0 && reserve != kReserveSize) return false;
    for (int i = 0; i < reserve; ++i)
        if (!take(off + kReserveOff + 8 * static_cast<std::size_t>(i))) return false;
    for (int c = 0; c < kColumns; ++c) {
        const int n = b.getInteger(off + kCountsOff + 4 * static_cast<std::size_t>(c));
        if (n < 0 || n > klondike::kColumnRoom) return false;
        for (int r = 0; r < n; ++r)
            if (!take(off + CardOff(c, r))) return false;
    }
    if (total != klondike::kDeckSize) return false;
    const int column = b.getInteger(off + kActiveColumnOff);
    const int row = b.getInteger(off + kActiveRowOff);
    if (column < 0 || column >= kColumns) return false;
    const int n = b.getInteger(off + kCountsOff + 4 * static_cast<std::size_t>(column));
    if (n == 0 ? row != -1 : (row < 0 || row >= n)) return false;
    if (b.getByte(off + kActiveZoneOff) != 1) return false;
    for (std::size_t i = 0; i < klondike::kDeckSize; ++i)
        if (b.getByte(off + kFaceStatesOff + i) > 1) return false;
    return true;
}

std::optional<ScorpionState> ScorpionState::decode(const RecordBuffer& b, std::size_t off) {
    if (!Check(b, off)) return std::nullopt;
    return read(b, off);
}

// ---- deal --------------------------------------------------------------------

void DealCards(ScorpionState& s, Deck& deck) {
    s = ScorpionState{};
    deck.setTop(klondike::kDeckSize);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < 7; ++r) {
            const TDeckCard card = deck.DealTop();
            s.Columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = card;
            s.FaceStates[static_cast<std::size_t>(card.Id)] = (c <= 2 && r <= 3) ? kFaceDown : kFaceUp;
            ++s.ColumnCounts[static_cast<std::size_t>(c)];
        }
    }
    for (int i = 0; i < kReserveSize; ++i) {
        s.Reserve[static_cast<std::size_t>(i)] = deck.at(i);
        s.FaceStates[static_cast<std::size_t>(deck.at(i).Id)] = kFaceDown;
    }
    s.ReserveCount = kReserveSize;
    s.ActiveColumn = 0;
    s.ActiveRow = 6;
    s.ActiveZone = 1;
}

bool DealReserveCards(ScorpionState& s) {
    if (s.ReserveCount == 0) return false;
    for (int i = 0; i < kReserveSize; ++i) {
        const TDeckCard card = s.Reserve[static_cast<std::size_t>(kReserveSize - 1 - i)];
        auto& n = s.ColumnCounts[static_cast<std::size_t>(i)];
        s.Columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(n)] = card;
        s.FaceStates[static_cast<std::size_t>(card.Id)] = kFaceUp;
        ++n;
    }
    s.ReserveCount = 0;
    s.ActiveZone = 1;
    return true;
}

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

int CountEmptyColumns(const ScorpionState& s) {
    int n = 0;
    for (int c = 0; c < kColumns; ++c) n += s.count(c) == 0;
    return n;
}

int CountFaceDownCards(const ScorpionState& s, int column) {
    int n = 0;
    for (int r = 0; r < s.count(column); ++r) n += s.faceDown(s.card(column, r));
    return n;
}

// ---- moves -------------------------------------------------------------------

MoveCheck CheckMove(const ScorpionState& s, int target) {
    const int source = s.ActiveColumn;
    if (!s.hasActiveCard()) return {MoveVerdict::EmptySource, ColumnEmpty(source)};
    const TDeckCard& active = s.activeCard();
    const std::string n = std::to_string(target + 1);
    const std::string refused = "You cannot move the active card to column " + n;
    if (target < 0 || target >= kColumns) return {MoveVerdict::Refused, refused};
    if (s.count(target) > 0) {
        const TDeckCard& last = s.card(target, s.count(target) - 1);
        // A column never takes its own cards: that would copy them over themselves.
        if (target == source || last.Suit != active.Suit || last.Rank != active.Rank + 1)
            return {MoveVerdict::Refused, refused};
        return {MoveVerdict::ToColumn, "Moving the " + GetCardName(active) + " to column " + n + "."};
    }
    if (s.ActiveRow == 0)
        return {MoveVerdict::AlreadyAtTop,
                "The " + GetCardName(active) + " is already at the top of a column. The card has not been moved."};
    return {MoveVerdict::ToEmptyColumn, "Moving the " + GetCardName(active) + " to empty column " + n + "."};
}

void ApplyMove(ScorpionState& s, int target) {
    const int source = s.ActiveColumn;
    auto& from = s.Columns[static_cast<std::size_t>(source)];
    auto& to = s.Columns[static_cast<std::size_t>(target)];
    auto& fromCount = s.ColumnCounts[static_cast<std::size_t>(source)];
    auto& toCount = s.ColumnCounts[static_cast<std::size_t>(target)];
    for (int r = s.ActiveRow; r < fromCount; ++r) to[static_cast<std::size_t>(toCount++)] = from[static_cast<std::size_t>(r)];
    fromCount = s.ActiveRow;
    s.ActiveRow = fromCount - 1;
    if (s.ActiveRow >= 0) s.FaceStates[static_cast<std::size_t>(from[static_cast<std::size_t>(s.ActiveRow)].Id)] = kFaceUp;
}

std::vector<TargetColumn> FindTargetColumns(const ScorpionState& s) {
    std::vector<TargetColumn> found;
    if (!s.hasActiveCard()) return found;
    const TDeckCard& active = s.activeCard();
    for (int c = 0; c < kColumns; ++c) {
        if (c == s.ActiveColumn || s.count(c) == 0) continue;
        const TDeckCard& last = s.card(c, s.count(c) - 1);
        if (last.Suit == active.Suit && last.Rank == active.Rank + 1) {
            found.push_back({c, false});
            return found;
        }
    }
    if (s.ActiveRow != 0)
        for (int c = 0; c < kColumns; ++c)
            if (s.count(c) == 0) {
                found.push_back({c, true});
                break;
            }
    return found;
}

std::string DescribeActiveCard(const ScorpionState& s, bool columnNumbers) {
    if (!s.hasActiveCard()) return ColumnEmpty(s.ActiveColumn);
    std::string text = GetCardName(s.activeCard()) + ". ";
    if (s.ActiveRow == s.count(s.ActiveColumn) - 1) text += "Exposed. ";
    if (columnNumbers) text += "Column " + std::to_string(s.ActiveColumn + 1) + ". ";
    return text;
}

// ---- navigation ----------------------------------------------------------------

std::string StepColumn(ScorpionState& s, int direction) {
    if (CountEmptyColumns(s) == kColumns) return "The layout is empty.";
    int c = s.ActiveColumn;
    do {
        c = (c + direction + kColumns) % kColumns;
    } while (s.count(c) == 0);
    s.ActiveColumn = c;
    s.ActiveRow = s.count(c) - 1;
    return {};
}

std::string StepUp(ScorpionState& s) {
    const int n = s.count(s.ActiveColumn);
    if (n == 0) return ColumnEmpty(s.ActiveColumn);
    if (n == 1) return {};
    if (s.ActiveRow <= 0 || s.faceDown(s.card(s.ActiveColumn, s.ActiveRow - 1)))
        s.ActiveRow = n - 1;
    else
        --s.ActiveRow;
    return {};
}

std::string StepDown(ScorpionState& s) {
    const int n = s.count(s.ActiveColumn);
    if (n == 0) return ColumnEmpty(s.ActiveColumn);
    if (n == 1) return {};
    if (s.ActiveRow >= n - 1)
        s.ActiveRow = FirstFaceUpRow(s, s.ActiveColumn);
    else
        ++s.ActiveRow;
    return {};
}

std::string GoHome(ScorpionState& s) {
    if (s.count(s.ActiveColumn) == 0) return "The column is empty.";
    s.ActiveRow = FirstFaceUpRow(s, s.ActiveColumn);
    return {};
}

std::string GoEnd(ScorpionState& s) {
    if (s.count(s.ActiveColumn) == 0) return "The column is empty.";
    s.ActiveRow = s.count(s.ActiveColumn) - 1;
    return {};
}

std::string GoToTopOfSequence(ScorpionState& s) {
    if (!s.hasActiveCard()) return ColumnEmpty(s.ActiveColumn);
    while (s.ActiveRow > 0) {
        const TDeckCard& here = s.activeCard();
        const TDeckCard& above = s.card(s.ActiveColumn, s.ActiveRow - 1);
        if (s.faceDown(above) || above.Suit != here.Suit || above.Rank != here.Rank + 1) break;
        --s.ActiveRow;
    }
    return "Top of sequence.";
}

std::string GoToBottomOfSequence(ScorpionState& s) {
    if (!s.hasActiveCard()) return ColumnEmpty(s.ActiveColumn);
    while (s.ActiveRow < s.count(s.ActiveColumn) - 1) {
        const TDeckCard& here = s.activeCard();
        const TDeckCard& below = s.card(s.ActiveColumn, s.ActiveRow + 1);
        if (below.Suit != here.Suit || below.Rank + 1 != here.Rank) break;
        ++s.ActiveRow;
    }
    return "Bottom of sequence.";
}

// ---- locating -------------------------------------------------------------------

Located LocateCard(const ScorpionState& s, int rank, char suit, bool shortForm) {
    const TDeckCard wanted = klondike::CardOf(suit, rank);
    const std::string name = GetCardName(wanted);
    Located out;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < s.count(c); ++r) {
            const TDeckCard& card = s.card(c, r);
            if (card.Id != wanted.Id || s.faceDown(card)) continue;
            out.found = true;
            out.column = c;
            out.row = r;
            if (!shortForm) {
                out.text = name + " is card " + std::to_string(r + 1) + ", of " + std::to_string(s.count(c)) +
                           ", in column " + std::to_string(c + 1) + ".";
            } else {
                out.text = r == s.count(c) - 1 ? "Exposed card, " + name : name;
                if (c == s.ActiveColumn && r != s.ActiveRow && s.hasActiveCard())
                    out.text += " is in the same column as the " + GetCardName(s.activeCard());
            }
            return out;
        }
    }
    out.text = "The " + name + " cannot be located, because it is not yet face up.";
    return out;
}

std::string LocateNext(ScorpionState& s, int direction) {
    if (!s.hasActiveCard()) return ColumnEmpty(s.ActiveColumn);
    const TDeckCard active = s.activeCard();
    if (direction > 0 && active.Rank == 13) return "There is no card higher in rank than the King.";
    if (direction < 0 && active.Rank == 1) return "There is no card lower in rank than the Ace.";
    const Located found = LocateCard(s, active.Rank + direction, active.Suit, true);
    if (found.found) {
        s.ActiveColumn = found.column;
        s.ActiveRow = found.row;
    }
    return found.text;
}

std::string SpeakEmptyColumns(const ScorpionState& s) {
    const int n = CountEmptyColumns(s);
    std::string text = n == 1 ? "There is one empty column. " : "There are " + std::to_string(n) + " empty columns.";
    for (int c = 0; c < kColumns; ++c)
        if (s.count(c) == 0) text += " Column " + std::to_string(c + 1) + ".";
    return text;
}

std::string SpeakReserveSummary(const ScorpionState& s) {
    std::string text = std::to_string(s.ReserveCount) + " cards in the reserve pile. ";
    for (int c = 0; c < kColumns; ++c) {
        const int down = CountFaceDownCards(s, c);
        if (down > 0) text += std::to_string(down) + " face down cards in column " + std::to_string(c + 1) + ". ";
    }
    return text;
}

}  // namespace korvane::clawdeck
