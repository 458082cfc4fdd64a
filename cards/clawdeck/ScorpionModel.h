// Scorpion: seven columns of seven, the first four cards of the first
// three columns face down, a reserve of three that is dealt once onto the
// first three columns. Any face-up card moves with every card below it onto
// the next higher card of its suit, or into an empty column. Won when four
// columns each hold one suit from king down to ace. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ColumnLayout.h"

namespace korvane::clawdeck {

using klondike::Deck;
using klondike::TargetColumn;
using klondike::TDeckCard;
using klondike::kFaceDown;
using klondike::kFaceUp;

inline constexpr int kColumns = klondike::kLayoutColumns;
inline constexpr int kReserveSize = 3;

// The state record, 3032 bytes as it lies in the history and the saved game.
struct ScorpionState : klondike::ColumnLayout {
    static constexpr std::size_t kSize = 3032;

    ScorpionState() : ColumnLayout(1) {}

    std::array<TDeckCard, kReserveSize> Reserve{};
    std::int32_t ReserveCount = 0;

    RecordBuffer encode() const;
    void write(RecordBuffer& b, std::size_t off) const;
    // Every count, index and card in range, each card of the deck in
    // exactly one place, and no won layout but the one a deal of the
    // reserve can leave (a move that wins ends the game at once).
    static bool Check(const RecordBuffer& b, std::size_t off);
    static ScorpionState read(const RecordBuffer& b, std::size_t off);
    // Check, then read; nullopt when the check fails.
    static std::optional<ScorpionState> decode(const RecordBuffer& b, std::size_t off = 0);
};

// The deal: 49 cards from the deck's top into seven columns of seven, the
// remaining three (the deck's first three) into the reserve; column 1 at
// its last card is active.
void DealCards(ScorpionState& s, Deck& deck);

// Deals the reserve onto the ends of columns 1 to 3, face up. False when
// it has already been dealt.
bool DealReserveCards(ScorpionState& s);

bool IsGameWon(const ScorpionState& s);

using klondike::CountEmptyColumns;
using klondike::CountFaceDownCards;

// Moving the active card (and every card below it) to column t.
enum class MoveVerdict { EmptySource, Refused, AlreadyAtTop, ToEmptyColumn, ToColumn };
struct MoveCheck {
    MoveVerdict verdict = MoveVerdict::Refused;
    std::string text;  // the refusal, or the announcement of the move
};
MoveCheck CheckMove(const ScorpionState& s, int target);
// Makes the move CheckMove allowed: the cards go onto column t, the new
// last card of the source column becomes active and is turned face up.
void ApplyMove(ScorpionState& s, int target);

// The column of C: the one whose last card is the active card's suit one
// rank higher, else the first empty column unless the active card lies at
// row 0 already.
std::vector<TargetColumn> FindTargetColumns(const ScorpionState& s);

// "<name>. Exposed. Column 3. " and the like.
std::string DescribeActiveCard(const ScorpionState& s, bool columnNumbers);

// ---- navigation: each returns the text to say instead of a description,
// or an empty text when the active card was moved (highlight, describe).
using klondike::GoEnd;
using klondike::GoHome;
using klondike::StepColumn;
using klondike::StepDown;
using klondike::StepUp;
// Ctrl+Up / Ctrl+Down: along the same-suit run; returns "Top of sequence."
// or "Bottom of sequence." (or the empty-column message).
std::string GoToTopOfSequence(ScorpionState& s);
std::string GoToBottomOfSequence(ScorpionState& s);

// ---- locating ------------------------------------------------------------
struct Located {
    std::string text;
    bool found = false;  // face up in a column
    int column = 0;
    int row = 0;
};
// The full message of L and A ("<name> is card 3, of 7, in column 2.") or
// the short one of Shift+Up / Shift+Down, which names the card alone or as
// "Exposed card, <name>" and adds " is in the same column as the <previous>"
// when it lies in the previous active card's column.
Located LocateCard(const ScorpionState& s, int rank, char suit, bool shortForm);
// Shift+Up (+1) and Shift+Down (-1): locates the active card's neighbour
// of its suit and makes it active when it is face up.
std::string LocateNext(ScorpionState& s, int direction);

// F5 and Shift+F5.
std::string SpeakEmptyColumns(const ScorpionState& s);
std::string SpeakReserveSummary(const ScorpionState& s);

}  // namespace korvane::clawdeck
