// The home cells (foundations) the family's games build up by suit, and what
// the games share about them: which cell takes a card, whether a card may go
// home by itself, and the cards a cell stands for when a record is checked.
// Klondike and freecell build from the ace to the king; penguin from the
// rank of its first card dealt, turning from king to ace. Plain C++.
#pragma once

#include <array>
#include <vector>

#include "ColumnLayout.h"

namespace korvane::klondike {

inline constexpr int kHomeCellCount = 4;
using HomeCellRow = std::array<TCardCell, kHomeCellCount>;

// How a game's home cells are built.
struct HomeRule {
    int firstRank = 1;   // the rank an empty cell takes
    bool wrap = false;   // the ace follows the king
};

// The rank above and below; without wrapping 14 above the king and 0 below
// the ace, which no card has.
int NextRankUp(int rank, bool wrap);
int NextRankDown(int rank, bool wrap);

// The first cell, in order, that takes the card: an occupied one holding its
// suit at the rank below, or an empty one when the card has the first rank.
// -1 when none does.
int FindHomeCellFor(const HomeCellRow& home, const TDeckCard& card, HomeRule rule = {});
// The sum of the top ranks (52 when every card is home, ace-based cells).
int CountHomeCards(const HomeCellRow& home);

// Whether a card that a home cell takes may go there by itself (ace-based
// cells): aces and twos always; a higher card not while a card of the next
// lower rank and the other colour, which cannot go home at once itself,
// lies anywhere in the columns or among the loose cards (the turn-up top,
// the free cells).
bool CanAutoMove(const HomeCellRow& home, const ColumnLayout& s, const std::vector<TDeckCard>& loose,
                 const TDeckCard& card);

// Counts the cards an occupied cell stands for (its top card and those of
// its suit below it down to the first rank); false when one was counted
// already.
bool TallyHomeCell(CardTally& tally, const TCardCell& cell, HomeRule rule = {});

// F4: "Home cell 1, Ace of Spades." for each occupied cell, or "All of the
// Home cells are empty.".
std::vector<std::string> SpeakHomeCells(const HomeCellRow& home);

}  // namespace korvane::klondike
