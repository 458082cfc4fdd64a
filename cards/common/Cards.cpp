/*
 * Holds the card arithmetic the games share: names, ids, byte layouts, ordered decks, shuffle
 * rules and sheet cells. The common order runs suit by suit, ace to king, with id = (suit - 1) *
 * 13 + rank when ids start at 1. TDeckCard12::FromId and TDeckCard8::FromId count from 0 instead,
 * and the hearts ids have an order of their own, so an id must go back to the decoder of its own
 * numbering. InitDeck only lays cards out in order; ShuffleRuleFor only looks up a rule.
 */
#include "Cards.h"

#include <array>

namespace korvane::cards {

namespace {

// The empty word at index 0 lets a rank index the table directly.
constexpr std::array<std::string_view, 14> kRankWords = {
    "", "Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};
constexpr std::array<std::string_view, 5> kSuitWords = {"", "Clubs", "Diamonds", "Hearts", "Spades"};

bool ValidSuit(int suit) { return suit >= Clubs && suit <= Spades; }

}  // namespace

std::string RankName(int rank, Ace ace, std::string_view unknown) {
    // The two modes exclude each other's ace: here 14 is the ace and 1 is unknown, while below 1
    // is the ace and 14 is unknown.
    if (ace == Ace::High) {
        if (rank == kAceHigh) return std::string(kRankWords[kAce]);
        if (rank >= 2 && rank <= kKing) return std::string(kRankWords[rank]);
        return std::string(unknown);
    }
    if (rank >= kAce && rank <= kKing) return std::string(kRankWords[rank]);
    return std::string(unknown);
}

std::string SuitName(int suit) {
    if (!ValidSuit(suit)) return std::string(kNoSuchSuit);
    return std::string(kSuitWords[suit]);
}

std::string SuitNameOfLetter(char16_t letter) {
    switch (letter) {
        case u'C': return SuitName(Clubs);
        case u'D': return SuitName(Diamonds);
        case u'H': return SuitName(Hearts);
        case u'S': return SuitName(Spades);
        default: return std::string(kNoSuchSuit);
    }
}

std::string GetCardName(int rank, int suit, Ace ace) {
    return RankName(rank, ace) + " of " + SuitName(suit);
}

char SuitLetter(int suit) {
    // The X fills index 0, so that suits 1 to 4 index their letters.
    static constexpr char kLetters[] = "XCDHS";
    return ValidSuit(suit) ? kLetters[suit] : 'X';
}

char CardColour(int suit) {
    if (suit == Clubs || suit == Spades) return 'B';
    if (suit == Diamonds || suit == Hearts) return 'R';
    return 'X';
}

SuitRank DecodeCard(int id, Ace ace) {
    if (!IsCardId(id)) return {};
    // Id 27: 26 / 13 + 1 is suit 3, hearts, and 26 % 13 + 1 is rank 1, which becomes 14 when the
    // ace is high.
    SuitRank c{(id - 1) / kRanksPerSuit + 1, (id - 1) % kRanksPerSuit + 1};
    if (ace == Ace::High && c.rank == kAce) c.rank = kAceHigh;
    return c;
}

SuitRank DecodeZeroBasedId(int id) {
    if (!IsZeroBasedId(id)) return {};
    // No 1 is taken off first: id 26 is the ace of hearts here, and the ace stays 1.
    return {id / kRanksPerSuit + 1, id % kRanksPerSuit + 1};
}

// Undoes DecodeCard in either ace mode: hearts with rank 1 or 14 gives 2 * 13 + 1 = 27. Since ids
// start at 1, 0 can mean that there is no such card.
int CardIdOf(int suit, int rank) {
    if (rank == kAceHigh) rank = kAce;
    if (!ValidSuit(suit) || rank < kAce || rank > kKing) return 0;
    return (suit - 1) * kRanksPerSuit + rank;
}

std::string CardIdName(int id) {
    const SuitRank c = DecodeCard(id, Ace::High);
    return GetCardName(c.rank, c.suit, Ace::High);
}

// Equal ranks are not adjacent. The wrap concerns an ace held as 1; an ace held as 14 already
// differs from the king by 1 and passes whatever the flag says.
bool RanksAdjacent(int a, int b, bool kingAceWrap) {
    if (a - b == 1 || b - a == 1) return true;
    return kingAceWrap && ((a == kKing && b == kAce) || (a == kAce && b == kKing));
}

// ---- records -----------------------------------------------------------

void TCard::write(RecordBuffer& b, std::size_t off) const {
    // Rank comes first, then suit, four bytes apart. read uses the same offsets, and the two must
    // change together or stored cards come back wrong.
    b.setInteger(off, Rank);
    b.setInteger(off + 4, Suit);
}

TCard TCard::read(const RecordBuffer& b, std::size_t off) {
    return {b.getInteger(off), b.getInteger(off + 4)};
}

void CribbageCard::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, Selected);
    b.setInteger(off + 4, Rank);
    b.setInteger(off + 8, Suit);
}

CribbageCard CribbageCard::read(const RecordBuffer& b, std::size_t off) {
    return {b.getInteger(off), b.getInteger(off + 4), b.getInteger(off + 8)};
}

void TGolfCard::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, Suit);
    // Three zero bytes fill the gap between the one-byte suit and the rank at offset 4, so no old
    // bytes of the buffer remain there; read skips them.
    b.setByte(off + 1, 0);
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    b.setInteger(off + 4, Rank);
}

TGolfCard TGolfCard::read(const RecordBuffer& b, std::size_t off) {
    return {b.getByte(off), b.getInteger(off + 4)};
}

TDeckCard12 TDeckCard12::FromId(int id) {
    TDeckCard12 c;
    c.Id = id;
    const SuitRank sr = DecodeZeroBasedId(id);
    c.Suit = static_cast<char16_t>(SuitLetter(sr.suit));
    c.Rank = static_cast<std::uint8_t>(sr.rank);
    c.Colour = static_cast<char16_t>(CardColour(sr.suit));
    return c;
}

void TDeckCard12::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, Id);
    b.setWord(off + 4, Suit);
    b.setByte(off + 6, Rank);
    // Offset 7 and the word at offset 10 are padding, zeroed here and ignored by read.
    b.setByte(off + 7, 0);
    b.setWord(off + 8, Colour);
    b.setWord(off + 10, 0);
}

TDeckCard12 TDeckCard12::read(const RecordBuffer& b, std::size_t off) {
    TDeckCard12 c;
    c.Id = b.getInteger(off);
    c.Suit = static_cast<char16_t>(b.getWord(off + 4));
    c.Rank = b.getByte(off + 6);
    c.Colour = static_cast<char16_t>(b.getWord(off + 8));
    return c;
}

TDeckCard8 TDeckCard8::FromId(int id) {
    TDeckCard8 c;
    c.Id = id;
    const SuitRank sr = DecodeZeroBasedId(id);
    c.Suit = SuitLetter(sr.suit);
    c.Rank = static_cast<std::uint8_t>(sr.rank);
    c.Colour = CardColour(sr.suit);
    return c;
}

namespace {
// Diamonds come before clubs here, unlike the suit numbers elsewhere. FromHeartsId and HeartsIdOf
// both index this string, which keeps them inverse to each other.
constexpr char kHeartsSuits[] = "DCHS";
}  // namespace

TDeckCard8 TDeckCard8::FromHeartsId(int id) {
    TDeckCard8 c;
    c.Id = id;
    // A bad id is still stored in the card, but suit, rank and colour keep their defaults.
    if (!IsCardId(id)) return c;
    c.Suit = kHeartsSuits[(id - 1) / kRanksPerSuit];
    // Each suit runs from 2 up to the ace as 14: id 13 is the ace of diamonds, id 14 the 2 of
    // clubs.
    c.Rank = static_cast<std::uint8_t>((id - 1) % kRanksPerSuit + 2);
    c.Colour = c.Suit == 'D' || c.Suit == 'H' ? 'R' : 'B';
    return c;
}

int HeartsIdOf(char suit, int rank) {
    const std::string_view suits(kHeartsSuits);
    const auto s = suits.find(suit);
    if (s == std::string_view::npos || rank < 2 || rank > kAceHigh) return 0;
    // The ace of hearts: 2 * 13 + 14 - 1 = 39, which FromHeartsId turns back into H and 14.
    return static_cast<int>(s) * kRanksPerSuit + rank - 1;
}

void TDeckCard8::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, Id);
    b.setByte(off + 4, static_cast<std::uint8_t>(Suit));
    b.setByte(off + 5, Rank);
    b.setByte(off + 6, static_cast<std::uint8_t>(Colour));
    // Offset 7 holds Flag, a real field, where TDeckCard12 has only padding.
    b.setByte(off + 7, Flag);
}

TDeckCard8 TDeckCard8::read(const RecordBuffer& b, std::size_t off) {
    TDeckCard8 c;
    c.Id = b.getInteger(off);
    c.Suit = static_cast<char>(b.getByte(off + 4));
    c.Rank = b.getByte(off + 5);
    c.Colour = static_cast<char>(b.getByte(off + 6));
    c.Flag = b.getByte(off + 7);
    return c;
}

std::string GetCardName(const TCard& c) { return GetCardName(c.Rank, c.Suit); }
std::string GetCardName(const CribbageCard& c) { return GetCardName(c.Rank, c.Suit); }
std::string GetCardName(const TDeckCard12& c) {
    return RankName(c.Rank) + " of " + SuitNameOfLetter(c.Suit);
}

// ---- decks -------------------------------------------------------------

namespace {
// Positions past one deck start over, so a longer span receives several decks one after another:
// position 65 is the ace of diamonds, just like position 13.
SuitRank AtPosition(std::size_t k) {
    const int i = static_cast<int>(k % kDeckSize);
    return {i / kRanksPerSuit + 1, i % kRanksPerSuit + 1};
}
}  // namespace

void InitDeck(std::span<std::int32_t> ids) {
    // These ids run from 1 to 52, whereas the two TDeckCard fills below use 0 to 51.
    for (std::size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<std::int32_t>(k % kDeckSize + 1);
}

void InitDeck(std::span<TCard> deck) {
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const SuitRank c = AtPosition(k);
        deck[k] = {c.rank, c.suit};
    }
}

void InitDeck(std::span<CribbageCard> deck) {
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const SuitRank c = AtPosition(k);
        deck[k] = {0, c.rank, c.suit};
    }
}

void InitDeck(std::span<TGolfCard> deck) {
    for (std::size_t k = 0; k < deck.size(); ++k) {
        const SuitRank c = AtPosition(k);
        // This card type holds its suit as 0 to 3, one less than the suit number.
        deck[k] = {static_cast<std::uint8_t>(c.suit - 1), c.rank};
    }
}

void InitDeck(std::span<TDeckCard12> deck) {
    for (std::size_t k = 0; k < deck.size(); ++k) deck[k] = TDeckCard12::FromId(static_cast<int>(k % kDeckSize));
}

void InitDeck(std::span<TDeckCard8> deck) {
    for (std::size_t k = 0; k < deck.size(); ++k) deck[k] = TDeckCard8::FromId(static_cast<int>(k % kDeckSize));
}

ShuffleRule ShuffleRuleFor(std::string_view program) {
    using F = ShuffleForm;
    struct Entry {
        std::string_view program;
        ShuffleRule rule;
    };
    static constexpr Entry kRules[] = {
        {"parcards", {F::FirstWithRandom, 500, 2}},
        {"sumcapture", {F::FirstWithRandom, 5200, 1}},
        {"rankdiscard", {F::FirstWithRandom, 10000, 1}},
        {"pegboard", {F::FirstWithRandom, 2000, 1}},
        {"threecrests", {F::FirstWithRandom, 5000, 1}},
        {"pairsum", {F::TwoRandom, 10000, 1}},
        {"suitrun", {F::TwoRandom, 10000, 1}},
        {"sevenpiles", {F::FirstWithRandom, 5200, 1}},
        {"spareslots", {F::FirstWithRandom, 5200, 1}},
        {"icefloe", {F::FirstWithRandom, 5200, 1}},
        {"clawdeck", {F::FirstWithRandom, 5200, 1}},
        {"pointtricks", {F::FirstWithRandom, 5200, 1}},
        {"trickbid", {F::FirstWithRandom, 2000, 1}},
        {"stackpairs", {F::TwoRandom, 10000, 1}},
        {"handgrid", {F::TwoRandom, 5000, 1}},
        {"handsquare", {F::TwoRandom, 5000, 1}},
    };
    // The name must match exactly, case included. A program outside the table gets the fallback
    // below, with 0 and 1 as its numbers.
    for (const Entry& e : kRules)
        if (e.program == program) return e.rule;
    return {F::FirstWithRandom, 0, 1};
}

// ---- the card sheet ----------------------------------------------------

SheetCell SheetCellAt(int column, int row) {
    if (column < 1 || column > kSheetColumns || row < 1 || row > kSheetRows) return {};
    return {(column - 1) * kSheetColumnWidth, (row - 1) * kSheetRowHeight, kSheetColumnWidth, kSheetRowHeight,
            true};
}

SheetCell SheetCellOfCard(int rank, int suit) {
    // Without this an ace given as 14 would fall outside the 13 columns and yield no cell.
    if (rank == kAceHigh) rank = kAce;
    return SheetCellAt(rank, suit);
}

SheetCell SheetCellOfId(int id) {
    if (IsCardId(id)) {
        // The ace must be low, because its picture stands in column 1.
        const SuitRank c = DecodeCard(id, Ace::Low);
        return SheetCellAt(c.rank, c.suit);
    }
    // Picture 53 goes to column 1 and picture 65 to column 13.
    if (id >= kFirstRow5Picture && id <= kLastRow5Picture) return SheetCellAt(id - kFirstRow5Picture + 1, 5);
    return {};
}

}  // namespace korvane::cards
