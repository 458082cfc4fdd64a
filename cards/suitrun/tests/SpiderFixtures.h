// Test tables of the spider solitaire, written as card texts: "QH" the queen
// of hearts face up, "#5S" the five of spades face down.
#pragma once

#include <string>
#include <vector>

#include "SpiderModel.h"

namespace korvane::suitrun {

inline TTableauCell CellOf(const std::string& text) {
    const bool down = text[0] == '#';
    const std::string t = down ? text.substr(1) : text;
    const std::string ranks = "A23456789TJQK";
    const std::string suits = "CDHS";
    return {1, static_cast<std::uint8_t>(down), static_cast<int>(ranks.find(t[0])) + 1,
            static_cast<int>(suits.find(t[1])) + 1};
}

// Columns 1.. from the given texts (the rest empty), score 500, no deals
// left; the active card the last of column 1; the history one snapshot.
inline void Lay(SpiderGame& g, const std::vector<std::vector<std::string>>& columns) {
    g.game = TSpiderGame{};
    g.game.State = gs_Playing;
    g.game.Score = kStartScore;
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            g.game.cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = CellOf(columns[c][r]);
    g.Active = g.ExposedPosition(1);
    g.Held = {};
    g.History.clear();
    g.PushUndo();
}

}  // namespace korvane::suitrun
