// Tableaus laid out by hand for the elevens tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Elevens.h"

namespace korvane::pairsum::testing {

// "AS", "10D", "QH" -> the card.
inline TCard C(const std::string& s) {
    const char suitLetter = s.back();
    const std::string r = s.substr(0, s.size() - 1);
    const int rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
    const int suit = static_cast<int>(std::string("CDHS").find(suitLetter)) + 1;
    return TCard{rank, suit};
}

// A game in play with the tableau given row by row ("" for an empty cell).
// The deck stays a whole pack: the tableau's cards are the last dealt, the
// cards before them were removed, the first `stock` are the stock.
inline void Arrange(Elevens& e, const std::vector<std::string>& cells, int difficulty, int stock) {
    e.game.Difficulty = static_cast<std::uint8_t>(difficulty);
    e.SetLayout(difficulty);
    std::vector<TCard> used;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty()) continue;
        const int columns = e.game.ColumnCount;
        TElevensCell& cell = e.Cell(static_cast<int>(i) / columns + 1, static_cast<int>(i) % columns + 1);
        cell.Occupied = true;
        cell.Card = C(cells[i]);
        used.push_back(cell.Card);
    }
    std::vector<TCard> deck;
    for (int id = 0; id < 52; ++id) {
        const TCard c{id % 13 + 1, id / 13 + 1};
        if (std::find(used.begin(), used.end(), c) == used.end()) deck.push_back(c);
    }
    for (const TCard& c : used) deck.push_back(c);
    std::copy(deck.begin(), deck.end(), e.game.Deck.begin());
    e.game.StockCount = stock;
    e.game.DiscardCount = 52 - stock - static_cast<int>(used.size());
    e.game.State = gs_Playing;
    e.row = e.column = 1;
}

inline void Hold(Elevens& e, std::initializer_list<std::pair<int, int>> cells) {
    for (auto [r, c] : cells) e.Cell(r, c).Held = true;
}

}  // namespace korvane::pairsum::testing
