// Test positions of the seven-column games, written as card texts: "QS" is
// the queen of spades, "#4C" the four of clubs face down.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ColumnLayout.h"
#include "platform/Random.h"

namespace korvane::klondike::fixtures {

using Columns = std::vector<std::vector<std::string>>;

inline TDeckCard Card(const std::string& text, bool* down = nullptr) {
    std::string t = text;
    if (down) *down = !t.empty() && t[0] == '#';
    if (!t.empty() && t[0] == '#') t = t.substr(1);
    const std::string ranks = "A23456789TJQK";
    return CardOf(t[1], static_cast<int>(ranks.find(t[0])) + 1);
}

// Appends each column's cards to the state's columns, face up or down.
inline void PlaceColumns(ColumnLayout& s, const Columns& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (const std::string& t : columns[c]) {
            bool down = false;
            const TDeckCard card = Card(t, &down);
            AppendToColumn(s, static_cast<int>(c), card, down ? kFaceDown : kFaceUp);
        }
}

// The ids of the cards the columns name.
inline std::set<int> IdsOf(const Columns& columns) {
    std::set<int> ids;
    for (const auto& col : columns)
        for (const auto& t : col) ids.insert(Card(t).Id);
    return ids;
}

// Makes a whole deck: every card not placed goes face down into the column
// (column 7 by default).
inline void PlaceTheRestInColumnSeven(ColumnLayout& s, const std::set<int>& placed, int column = kLayoutColumns - 1) {
    for (int id = 0; id < kDeckSize; ++id)
        if (!placed.count(id)) AppendToColumn(s, column, CardOf(id), kFaceDown);
}

// The active place; row -2 stands for the column's last card.
inline void SetActivePlace(ColumnLayout& s, int column, int row) {
    s.ActiveColumn = column;
    s.ActiveRow = row == -2 ? s.count(column) - 1 : row;
}

// A deck shuffled from the seed, as a game deals it.
inline Deck ShuffledDeck(std::uint64_t seed) {
    Random rng(seed);
    Deck deck;
    deck.Shuffle(rng);
    return deck;
}

// One field of a good record spoiled, for the record checks.
struct RecordPatch {
    const char* what;
    std::size_t at;
    std::int32_t value;
    bool byte;

    RecordBuffer applyTo(const RecordBuffer& good) const {
        RecordBuffer b = good;
        if (byte)
            b.setByte(at, static_cast<std::uint8_t>(value));
        else
            b.setInteger(at, value);
        return b;
    }
};

}  // namespace korvane::klondike::fixtures
