/*
 * Gives seats their names and finds a trick's winner in one pass, keeping the index of the best
 * card so far.
 */
#include "Seats.h"

namespace korvane::tricks {

std::string SeatName(int seat) {
    switch (seat) {
        case seSouth: return "South";
        case seWest: return "West";
        case seNorth: return "North";
        case seEast: return "East";
        default: return "";
    }
}

int WinningCard(std::span<const TrickCard> cards, int suitLed, int trumps) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const TrickCard& c = cards[static_cast<std::size_t>(i)];
        if (best < 0) {
            best = i;
            continue;
        }
        const TrickCard& b = cards[static_cast<std::size_t>(best)];
        const bool cTrump = trumps != 0 && c.suit == trumps;
        const bool bTrump = trumps != 0 && b.suit == trumps;
        // Trump against plain is settled here whatever the values: a trump 2 beats a plain 14.
        if (cTrump != bTrump) {
            if (cTrump) best = i;
            continue;
        }
        const bool cCounts = cTrump || c.suit == suitLed;
        const bool bCounts = bTrump || b.suit == suitLed;
        // The strict comparison keeps the earlier of two equal cards; a best card that does not
        // count yields to the first that does.
        if (cCounts && (!bCounts || c.value > b.value)) best = i;
    }
    return best;
}

}  // namespace korvane::tricks
