/*
 * Deals a new freecell game: it clears the old state, lays out all 52 cards face up, then sets the
 * cursor in column 1.
 */
#include "FreecellModel.h"

namespace korvane::spareslots {

void DealCards(FreecellState& s, Deck& deck, bool blockMoves) {
    s = FreecellState{};
    deck.setTop(klondike::kDeckSize);
    for (int i = 0; i < klondike::kDeckSize; ++i)
        AppendToColumn(s, i % kFreecellRules.columns, deck.DealTop(), klondike::kFaceUp);
    s.ActiveColumn = 0;
    s.ActiveRow = FirstBlockRow(s, 0, blockMoves);
    s.ActiveFreeCell = -1;
    s.ActiveZone = klondike::kZoneCellColumns;
}

}  // namespace korvane::spareslots
