// Test positions of the free-cell games (freecell, penguin), written as card
// texts as in LayoutFixtures.h.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CellsModel.h"
#include "LayoutFixtures.h"

namespace korvane::klondike::fixtures {

struct CellsPlaces {
    Columns columns;
    std::vector<std::string> free;  // cells 1.. ("" leaves a cell empty)
    std::vector<std::string> home;  // top cards of cells 1.. ("" leaves a cell empty)
};

// The ids a home cell with this top card stands for.
inline void AddHomeIds(std::set<int>& ids, const TDeckCard& top, HomeRule rule) {
    const int suitBase = top.Id - (top.Rank - 1);
    for (int rank = rule.firstRank;; rank = NextRankUp(rank, true)) {
        ids.insert(suitBase + rank - 1);
        if (rank == top.Rank) break;
    }
}

// Places the columns, free cells and home cells; with restColumn >= 0 every
// card not placed goes to the end of that column, making a whole deck. The
// active card is the last card of column 1 (or the column's row).
inline void PlaceCells(CellsState& s, const CellsPlaces& p, int restColumn = -1, int activeColumn = 0, int activeRow = -2) {
    std::set<int> placed = IdsOf(p.columns);
    for (std::size_t i = 0; i < p.free.size(); ++i)
        if (!p.free[i].empty()) {
            s.FreeCells[i] = TCardCell{1, Card(p.free[i])};
            placed.insert(Card(p.free[i]).Id);
        }
    for (std::size_t i = 0; i < p.home.size(); ++i)
        if (!p.home[i].empty()) {
            s.HomeCells[i] = TCardCell{1, Card(p.home[i])};
            AddHomeIds(placed, Card(p.home[i]), s.homeRule());
        }
    PlaceColumns(s, p.columns);
    if (restColumn >= 0) PlaceTheRestInColumnSeven(s, placed, restColumn);
    SelectFirstFreeCell(s);
    s.ActiveZone = kZoneCellColumns;
    SetActivePlace(s, activeColumn, activeRow);
}

}  // namespace korvane::klondike::fixtures
