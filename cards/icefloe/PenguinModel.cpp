/*
 * Deals a penguin game in one pass over the deck, then words the spoken reminder of the beak and
 * the empty columns' rank.
 */
#include "PenguinModel.h"

namespace korvane::icefloe {

bool DealCards(PenguinState& s, Deck& deck) {
    s = PenguinState{};
    deck.setTop(klondike::kDeckSize);
    s.Beak = deck.at(klondike::kDeckSize - 1);
    int home = 0;
    int column = 0;
    while (deck.top() > 0) {
        const TDeckCard card = deck.DealTop();
        // The id test keeps the beak itself out of the home cells, so it lands first in column 0.
        if (card.Rank == s.Beak.Rank && card.Id != s.Beak.Id && home < 3) {
            s.HomeCells[static_cast<std::size_t>(home++)] = TCardCell{1, card};
            // Leaving before the column step keeps the other 49 cards even: seven columns of
            // seven.
            continue;
        }
        if (s.count(column) < klondike::kColumnRoom) AppendToColumn(s, column, card, klondike::kFaceUp);
        column = (column + 1) % kPenguinRules.columns;
    }
    s.ActiveColumn = 0;
    s.ActiveRow = FirstBlockRow(s, 0, true);
    s.ActiveFreeCell = -1;
    s.ActiveZone = klondike::kZoneCellColumns;
    return home == 3;
}

std::string SpeakBeak(const PenguinState& s) {
    return "The beak is " + klondike::GetCardName(s.Beak) + ". So only a " + klondike::RankWord(EmptyColumnRank(s)) +
           "can be moved to an empty column.";
}

}  // namespace korvane::icefloe
