// Klondike: seven columns of 1 to 7 cards with the last card face up, a
// stock of 24 turned one card at a time onto the turn-up pile, four home
// cells built up by suit from the ace, columns built down in alternating
// colours, and only kings (or blocks headed by a king) into empty columns.
// Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HomeCells.h"

namespace korvane::sevenpiles {

using klondike::Deck;
using klondike::TargetColumn;
using klondike::TCardCell;
using klondike::TDeckCard;
using klondike::kFaceDown;
using klondike::kFaceUp;

inline constexpr int kColumns = klondike::kLayoutColumns;
inline constexpr int kStockRoom = 24;
inline constexpr int kHomeCells = 4;
inline constexpr std::uint8_t kZoneTurnUp = 1;
inline constexpr std::uint8_t kZoneColumns = 2;

// The state record, 3448 bytes as it lies in the history and the saved game.
struct KlondikeState : klondike::ColumnLayout {
    static constexpr std::size_t kSize = 3448;

    KlondikeState() : ColumnLayout(kZoneColumns) {}

    std::array<TDeckCard, kStockRoom> Stock{};
    std::int32_t StockCount = 0;
    std::array<TDeckCard, kStockRoom> TurnUp{};
    std::int32_t TurnUpCount = 0;
    std::uint8_t CardUsedThisPass = 0;
    std::array<TCardCell, kHomeCells> HomeCells{};

    RecordBuffer encode() const;
    void write(RecordBuffer& b, std::size_t off) const;
    // Every count, index and card in range, each card of the deck in
    // exactly one place (a home cell stands for its card and those below),
    // and a card still to go home (the last one wins the game).
    static bool Check(const RecordBuffer& b, std::size_t off);
    static KlondikeState read(const RecordBuffer& b, std::size_t off);
    static std::optional<KlondikeState> decode(const RecordBuffer& b, std::size_t off = 0);

    bool hasTurnUp() const { return TurnUpCount > 0; }
    const TDeckCard& turnUpTop() const { return TurnUp[static_cast<std::size_t>(TurnUpCount - 1)]; }
};

void DealCards(KlondikeState& s, Deck& deck);

// ---- queries ---------------------------------------------------------------
using klondike::Block;
using klondike::MoveCheck;
using klondike::MoveVerdict;
using klondike::TargetSearch;
Block IsMovableBlock(const KlondikeState& s, int column, int row);
int FirstBlockRow(const KlondikeState& s, int column);
// The first home cell (0..3) that takes the card, or -1.
int FindHomeCellForColumn(const KlondikeState& s, int column);
int FindHomeCellForTurnUp(const KlondikeState& s);
int CountHomeCards(const KlondikeState& s);
using klondike::CountEmptyColumns;
using klondike::CountFaceDownCards;
bool CanAutoMove(const KlondikeState& s, const TDeckCard& card);

// ---- the stock ---------------------------------------------------------------
enum class StockTurn {
    Turned,       // a card went onto the turn-up pile and is active
    TurnedOver,   // the pile went back to the stock, then a card was turned
    Exhausted,    // stock and turn-up pile empty
    NoCardUsed,   // stock empty and no card used in this pass
};
StockTurn TurnStockCard(KlondikeState& s);
void TurnOverTurnUpPile(KlondikeState& s);

inline constexpr const char* kTurnedOver = "The Turn up pile has been turned over, and the top card turned up.";
inline constexpr const char* kStockExhausted =
    "The stock pile is exhausted. Unless you can move a card in the columns to turn up a face down card, the game is "
    "over. Hit E to end this game.";
inline constexpr const char* kNoCardUsed =
    "You have not used any cards from the Stock this time through. Unless you can move a card in the columns to turn "
    "up a face down card, the game is over. Hit E to end this game.";

// ---- moves -------------------------------------------------------------------
// The digit keys: the turn-up card or the active card (with the cards
// below it) to column t.
MoveCheck CheckMoveToColumn(const KlondikeState& s, int target);
void ApplyMoveToColumn(KlondikeState& s, int target);

// C: the columns that take the card (at most three; a king: the first
// empty column), or the reason nothing can be offered.
TargetSearch FindTargetColumns(const KlondikeState& s);

// H: where the card goes home, or the refusal.
enum class HomeSource { TurnUp, Column };
struct HomeCheck {
    bool allowed = false;
    std::string text;  // refusal, or the player's announcement
    HomeSource source = HomeSource::Column;
    int column = 0;
    int cell = 0;
};
HomeCheck CheckMoveToHomeCells(const KlondikeState& s);
// Moves the card into the cell (no words); turns a newly exposed column
// card face up.
void ApplyMoveCardHome(KlondikeState& s, HomeSource source, int column, int cell);
// The player's announcement of a card going home.
std::string MovingHomeText(const TDeckCard& card, HomeSource source);

// The next automatic move home: the first column (1 to 7) whose last card
// has a cell and may go, else the turn-up card; nullopt when none.
std::optional<HomeCheck> FindAutoMove(const KlondikeState& s);

// E: ends at once without a question (the stock is empty and either no card
// has been used in this pass or the turn-up pile is empty).
bool LostWithoutAsking(const KlondikeState& s);

std::string DescribeActiveCard(const KlondikeState& s, bool columnNumbers);

// ---- navigation: the text to say instead of a description, or empty when
// the active card changed (highlight, describe).
std::string SwitchZone(KlondikeState& s);
std::string StepColumn(KlondikeState& s, int direction);
std::string StepUp(KlondikeState& s);
std::string StepDown(KlondikeState& s);
std::string GoHome(KlondikeState& s);
std::string GoEnd(KlondikeState& s);

struct Located {
    std::string text;
    bool movesActive = false;  // a place the active card can take
    std::uint8_t zone = kZoneColumns;
    int column = 0;
    int row = 0;
};
Located LocateCard(const KlondikeState& s, int rank, char suit);

// F3, F4 (one text per occupied cell), F5, Shift+F5.
std::string SpeakTurnUpCard(const KlondikeState& s);
std::vector<std::string> SpeakHomeCells(const KlondikeState& s);
std::string SpeakEmptyColumns(const KlondikeState& s);
std::string SpeakStockSummary(const KlondikeState& s);

}  // namespace korvane::sevenpiles
