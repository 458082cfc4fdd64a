// Cards, decks, shuffles and card names shared by every card program.
//
// A card is a rank (1 ace .. 13 king; 14 where a game reads the ace high)
// and a suit (1 clubs, 2 diamonds, 3 hearts, 4 spades). Where a card is one
// number the deck is numbered suit-major: clubs ace..king, then diamonds,
// hearts, spades; zero-based ids run 0..51, one-based ids 1..52.
//
// The records below are the byte layouts the programs keep in their saved
// games; each reads and writes itself field by field at an offset of a
// RecordBuffer.
#pragma once

#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Random.h"
#include "RecordFile.h"

namespace korvane::cards {

inline constexpr int kDeckSize = 52;
inline constexpr int kRanksPerSuit = 13;
inline constexpr int kSuitCount = 4;

enum Suit : int { Clubs = 1, Diamonds = 2, Hearts = 3, Spades = 4 };

inline constexpr int kAce = 1;
inline constexpr int kJack = 11;
inline constexpr int kQueen = 12;
inline constexpr int kKing = 13;
inline constexpr int kAceHigh = 14;

// Whether a game reads the ace as rank 1 (low) or as rank 14 (high).
enum class Ace { Low, High };

inline constexpr std::string_view kNoSuchRank = "No such rank.";
inline constexpr std::string_view kNoSuchSuit = "No such suit.";

// ---- words -------------------------------------------------------------

// "Ace", "2" .. "10", "Jack", "Queen", "King". With Ace::Low the valid ranks
// are 1..13, with Ace::High 2..14 (14 is "Ace", 1 is out of range). A rank
// out of range gives `unknown` ("No such rank." unless a game words it
// differently).
std::string RankName(int rank, Ace ace = Ace::Low, std::string_view unknown = kNoSuchRank);

// "Clubs", "Diamonds", "Hearts", "Spades"; anything else "No such suit.".
std::string SuitName(int suit);
// The same from a suit letter "C", "D", "H", "S".
std::string SuitNameOfLetter(char16_t letter);

// RankName, " of ", SuitName: "Queen of Hearts", "10 of Diamonds".
std::string GetCardName(int rank, int suit, Ace ace = Ace::Low);

// "C", "D", "H", "S" for suits 1..4, 'X' otherwise.
char SuitLetter(int suit);
// 'B' for clubs and spades, 'R' for diamonds and hearts, 'X' otherwise.
char CardColour(int suit);

// One rank above or below the other (ranks 1..13); with `kingAceWrap` a King
// and an Ace are neighbours too. Suits play no part.
bool RanksAdjacent(int a, int b, bool kingAceWrap);

// ---- identifiers -------------------------------------------------------

struct SuitRank {
    int suit = 0;
    int rank = 0;
    friend bool operator==(const SuitRank&, const SuitRank&) = default;
};

inline constexpr bool IsCardId(int id) { return id >= 1 && id <= kDeckSize; }
inline constexpr bool IsZeroBasedId(int id) { return id >= 0 && id < kDeckSize; }

// One-based id 1..52 -> suit and rank; the ace comes back as 14 unless
// Ace::Low is asked for. An id out of range gives suit 0, rank 0.
SuitRank DecodeCard(int id, Ace ace = Ace::High);
// Zero-based id 0..51 -> suit and rank (ace 1); out of range gives 0, 0.
SuitRank DecodeZeroBasedId(int id);
// Suit 1..4 and rank 1..13 (or 14 for the ace) -> one-based id, 0 if invalid.
int CardIdOf(int suit, int rank);

// Name of a one-based id as the ace-high game speaks it.
std::string CardIdName(int id);

// ---- records -----------------------------------------------------------

// TCard, 8 bytes: Rank int32 1..13; Suit int32 1..4.
struct TCard {
    static constexpr std::size_t kSize = 8;
    std::int32_t Rank = 0;
    std::int32_t Suit = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TCard read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TCard&, const TCard&) = default;
};

// The cribbage card, 12 bytes: Selected int32 (0/1); Rank int32; Suit int32.
struct CribbageCard {
    static constexpr std::size_t kSize = 12;
    std::int32_t Selected = 0;
    std::int32_t Rank = 0;
    std::int32_t Suit = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static CribbageCard read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const CribbageCard&, const CribbageCard&) = default;
};

// TGolfCard, 8 bytes: Suit byte 0 clubs .. 3 spades (the sheet row);
// 3 pad bytes; Rank int32 1..13.
struct TGolfCard {
    static constexpr std::size_t kSize = 8;
    std::uint8_t Suit = 0;
    std::int32_t Rank = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TGolfCard read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TGolfCard&, const TGolfCard&) = default;
};

// The 12-byte deck card: Id int32 0..51; Suit 16-bit letter; Rank byte
// 1..13; 1 pad byte; Colour 16-bit letter "B"/"R"; 2 pad bytes.
struct TDeckCard12 {
    static constexpr std::size_t kSize = 12;
    std::int32_t Id = 0;
    char16_t Suit = u'X';
    std::uint8_t Rank = 0;
    char16_t Colour = u'X';

    static TDeckCard12 FromId(int id);
    void write(RecordBuffer& b, std::size_t off) const;
    static TDeckCard12 read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TDeckCard12&, const TDeckCard12&) = default;
};

// The 8-byte deck card: Id int32; Suit 8-bit letter; Rank byte; Colour
// 8-bit letter; Flag byte. Two numberings fill it: the solitaires' (FromId:
// Id 0..51 clubs first, Rank 1 ace .. 13 king, Flag 0) and hearts'
// (FromHeartsId: Id 1..52 diamonds, clubs, hearts, spades, Rank 2 .. 14 with
// the ace high, Id order rank order within a suit).
struct TDeckCard8 {
    static constexpr std::size_t kSize = 8;
    std::int32_t Id = 0;
    char Suit = 'X';
    std::uint8_t Rank = 0;
    char Colour = 'X';
    std::uint8_t Flag = 0;

    static TDeckCard8 FromId(int id);
    // Out of range: Suit and Colour 'X', Rank 0.
    static TDeckCard8 FromHeartsId(int id);
    void write(RecordBuffer& b, std::size_t off) const;
    static TDeckCard8 read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TDeckCard8&, const TDeckCard8&) = default;
};

// A row of records (an array or a span of any record above, or another
// with kSize, write and read) lying one after another from `off`.
template <std::ranges::range Records>
void WriteRecords(RecordBuffer& b, std::size_t off, const Records& records) {
    using R = std::ranges::range_value_t<Records>;
    for (const R& r : records) {
        r.write(b, off);
        off += R::kSize;
    }
}
template <std::ranges::range Records>
void ReadRecords(const RecordBuffer& b, std::size_t off, Records&& records) {
    using R = std::ranges::range_value_t<Records>;
    for (R& r : records) {
        r = R::read(b, off);
        off += R::kSize;
    }
}

// Hearts' Id of a suit letter ('D', 'C', 'H', 'S') and a rank 2..14; 0 when
// either is out of range.
int HeartsIdOf(char suit, int rank);

// A card id is a bare int32 (one-based 1..52, 0 for an empty place, 53..65
// the row-5 pictures of the card sheet).
inline constexpr std::int32_t kNoCard = 0;
inline constexpr std::int32_t kFirstRow5Picture = 53;
inline constexpr std::int32_t kLastRow5Picture = 65;
inline constexpr std::int32_t kCardBackPicture = 53;
inline constexpr std::int32_t kColumnBasePicture = 64;

std::string GetCardName(const TCard& c);
std::string GetCardName(const CribbageCard& c);
std::string GetCardName(const TDeckCard12& c);

// ---- decks -------------------------------------------------------------

// Fill a deck in suit-major order: position k gets suit k div 13 + 1 and
// rank k mod 13 + 1 (a deck of two packs repeats the order). Id decks get
// the one-based id k + 1 (k mod 52 + 1 for two packs).
void InitDeck(std::span<std::int32_t> ids);
void InitDeck(std::span<TCard> deck);
void InitDeck(std::span<CribbageCard> deck);
void InitDeck(std::span<TGolfCard> deck);
void InitDeck(std::span<TDeckCard12> deck);
void InitDeck(std::span<TDeckCard8> deck);

enum class ShuffleForm {
    FirstWithRandom,  // exchange the first card with a random one
    TwoRandom,        // exchange two randomly drawn cards
};

// Form 1: `exchanges` times, draw i below the deck size and exchange the
// first card with the card at i (i may be the first itself). Pass a
// one-based deck without its unused slot 0.
template <std::ranges::random_access_range Deck>
void ShuffleFirstWithRandom(Deck&& deck, int exchanges, Random& rng) {
    const int n = static_cast<int>(std::ranges::size(deck));
    if (n < 2) return;
    auto first = std::ranges::begin(deck);
    for (int k = 0; k < exchanges; ++k) {
        const int i = rng.below(n);
        std::ranges::iter_swap(first, first + i);
    }
}

// Form 2: `exchanges` times, draw i and j independently below the deck
// size and exchange them. A game that shuffles within a range of positions
// passes that range as a subspan.
template <std::ranges::random_access_range Deck>
void ShuffleTwoRandom(Deck&& deck, int exchanges, Random& rng) {
    const int n = static_cast<int>(std::ranges::size(deck));
    if (n < 2) return;
    auto first = std::ranges::begin(deck);
    for (int k = 0; k < exchanges; ++k) {
        const int i = rng.below(n);
        const int j = rng.below(n);
        std::ranges::iter_swap(first + i, first + j);
    }
}

// How each program shuffles: the form, the number of exchanges and how
// many times that run is repeated (golf runs 500 exchanges twice).
struct ShuffleRule {
    ShuffleForm form = ShuffleForm::FirstWithRandom;
    int exchanges = 0;
    int passes = 1;
};

// The rule of a program by its name (e.g. "rankdiscard"); unknown names
// give a rule of 0 exchanges.
ShuffleRule ShuffleRuleFor(std::string_view program);

template <std::ranges::random_access_range Deck>
void ShuffleDeck(Deck&& deck, const ShuffleRule& rule, Random& rng) {
    for (int p = 0; p < rule.passes; ++p) {
        if (rule.form == ShuffleForm::FirstWithRandom)
            ShuffleFirstWithRandom(deck, rule.exchanges, rng);
        else
            ShuffleTwoRandom(deck, rule.exchanges, rng);
    }
}

// ---- the card sheet ----------------------------------------------------

// 13 columns of 71 pixels and 5 rows of 96: column c holds rank c (ace in
// column 1), rows 1..4 clubs, diamonds, hearts, spades; row 5 the card
// back (column 1) and the markers for empty places.
inline constexpr int kSheetColumnWidth = 71;
inline constexpr int kSheetRowHeight = 96;
inline constexpr int kSheetColumns = 13;
inline constexpr int kSheetRows = 5;
inline constexpr int kSheetWidth = kSheetColumns * kSheetColumnWidth;  // 923
inline constexpr int kSheetHeight = kSheetRows * kSheetRowHeight;      // 480

struct SheetCell {
    int x = 0, y = 0, width = 0, height = 0;
    bool valid = false;
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// The rectangle of sheet column `column` (1..13) and row `row` (1..5).
SheetCell SheetCellAt(int column, int row);
// The face of a card of rank 1..13 or 14 (the ace, drawn from column 1)
// and suit 1..4; suit 5 addresses the row-5 pictures by column.
SheetCell SheetCellOfCard(int rank, int suit);
// The picture of a one-based id: 1..52 faces, 53..65 row 5 columns 1..13.
SheetCell SheetCellOfId(int id);

}  // namespace korvane::cards
