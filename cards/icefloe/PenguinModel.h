// Penguin: the first card dealt is the beak. The other three cards of its
// rank go at once to three home cells, and the beak with the other 48 cards
// makes seven columns of seven, the beak at the head of column 1. Home cells
// are built up in suit from the beak's rank, the ace following the king;
// columns are built down in suit, the king following the ace; an empty
// column takes only the rank just below the beak's; seven free cells hold
// one card each; blocks of any length move as one and every card a home
// cell takes goes there by itself. The rules are the family's free-cell
// games' (CellsModel.h) under penguin's values. Plain C++.
#pragma once

#include "CellsModel.h"

namespace korvane::icefloe {

using klondike::Deck;
using klondike::TCardCell;
using klondike::TDeckCard;

inline constexpr klondike::CellRules kPenguinRules{
    .freeCells = 7,
    .columns = 7,
    .beak = true,
    .wrapRanks = true,
    .suitBuilds = true,
    .blocksNeedSpace = false,
    .autoMoveWaits = false,
    .locateHomeFirst = false,
    .cursorToBlockHead = true,
    .describeFreeCellMoves = true,
    .freeCellsEmpty = "All of the Free cells are empty.",
};

// The state record, 3096 bytes as it lies in the history and the saved game.
struct PenguinState : klondike::CellsRecord<PenguinState, kPenguinRules> {};
static_assert(PenguinState::kSize == 3096);

// The deal from the deck's top; false when fewer than three cards of the
// beak's rank reached the home cells (a deck that is not whole).
bool DealCards(PenguinState& s, Deck& deck);

// B: "The beak is <name>. So only a <rank> can be moved to an empty column."
std::string SpeakBeak(const PenguinState& s);

inline constexpr const char* kDealFailed =
    "Dealing the cards failed! There is a program error! Hit N to deal another game and continue.";

}  // namespace korvane::icefloe
