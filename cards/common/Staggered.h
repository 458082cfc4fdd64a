// Layouts of staggered rows, as in the pyramid and the three peaks: a card
// lies on the two cards of the next row at its own place and the place
// after it, and is free once both are gone. Rows and places count as the
// game counts them; a place that holds no card is simply not present.
#pragma once

#include <array>

namespace korvane::cards {

struct Place {
    int row = 0;
    int col = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// The two places whose cards lie on the card at p.
inline std::array<Place, 2> CoveringPlaces(Place p) { return {{{p.row + 1, p.col}, {p.row + 1, p.col + 1}}}; }
// The two places of the cards that the card at p lies on.
inline std::array<Place, 2> CoveredPlaces(Place p) { return {{{p.row - 1, p.col - 1}, {p.row - 1, p.col}}}; }

// Nothing lies on the card at p: it is in the last row, or neither covering
// place holds a card. `present(Place)` tells whether a place holds one.
template <class Present>
bool Uncovered(Place p, int lastRow, Present present) {
    if (p.row >= lastRow) return true;
    for (const Place q : CoveringPlaces(p))
        if (present(q)) return false;
    return true;
}

}  // namespace korvane::cards
