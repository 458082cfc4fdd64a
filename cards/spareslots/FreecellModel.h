// Freecell: all 52 cards dealt face up into eight columns; four free cells
// of one card each; four home cells built up by suit from the ace; columns
// built down in alternating colours, any card into an empty column; a block
// moves as one when the empty free cells and columns leave room for it, and
// the BlockMoves option decides whether blocks exist at all. The rules are
// the family's free-cell games' (CellsModel.h) under freecell's values.
// Plain C++.
#pragma once

#include "CellsModel.h"

namespace korvane::spareslots {

using klondike::Deck;
using klondike::TCardCell;
using klondike::TDeckCard;

inline constexpr klondike::CellRules kFreecellRules{
    .freeCells = 4,
    .columns = 8,
    .beak = false,
    .wrapRanks = false,
    .suitBuilds = false,
    .blocksNeedSpace = true,
    .autoMoveWaits = true,
    .locateHomeFirst = true,
    .cursorToBlockHead = false,
    .describeFreeCellMoves = false,
    .freeCellsEmpty = "All the Free cells are empty.",
};

// The state record, 3472 bytes as it lies in the history and the saved game.
struct FreecellState : klondike::CellsRecord<FreecellState, kFreecellRules> {};
static_assert(FreecellState::kSize == 3472);

// Row by row across the eight columns from the deck's top: columns 1 to 4
// get seven cards, 5 to 8 six; column 1 active at its first block row.
void DealCards(FreecellState& s, Deck& deck, bool blockMoves = true);

}  // namespace korvane::spareslots
