/*
 * Applies the building rules of the home cells: which cell takes a card, whether a card may go by
 * itself, and which cards a top card stands for. A cell keeps its top card alone, so the cards
 * beneath it are worked out from its rank and the HomeRule.
 */
#include "HomeCells.h"

namespace korvane::klondike {

int NextRankUp(int rank, bool wrap) { return wrap && rank == 13 ? 1 : rank + 1; }

int NextRankDown(int rank, bool wrap) { return wrap && rank == 1 ? 13 : rank - 1; }

int FindHomeCellFor(const HomeCellRow& home, const TDeckCard& card, HomeRule rule) {
    for (int i = 0; i < kHomeCellCount; ++i) {
        const TCardCell& cell = home[static_cast<std::size_t>(i)];
        if (cell.Occupied ? (cell.Card.Suit == card.Suit && NextRankUp(cell.Card.Rank, rule.wrap) == card.Rank)
                          : card.Rank == rule.firstRank)
            return i;
    }
    return -1;
}

int CountHomeCards(const HomeCellRow& home) {
    int n = 0;
    for (const TCardCell& cell : home)
        if (cell.Occupied) n += cell.Card.Rank;
    return n;
}

bool CanAutoMove(const HomeCellRow& home, const ColumnLayout& s, const std::vector<TDeckCard>& loose,
                 const TDeckCard& card) {
    if (card.Rank <= 2) return true;
    // Example: a red 6 stays while a black 5 lies in play, since that 5 may still need a red 6 to
    // lie on. Once the 4 of its suit is home, the 5 can go home too and no longer holds the 6
    // back.
    auto holdsBack = [&](const TDeckCard& c) {
        return c.Rank + 1 == card.Rank && c.Colour != card.Colour && FindHomeCellFor(home, c) < 0;
    };
    for (int c = 0; c < s.columns(); ++c)
        for (int r = 0; r < s.count(c); ++r)
            if (holdsBack(s.card(c, r))) return false;
    for (const TDeckCard& c : loose)
        if (holdsBack(c)) return false;
    return true;
}

bool TallyHomeCell(CardTally& tally, const TCardCell& cell, HomeRule rule) {
    if (!cell.Occupied) return true;
    // Ids run consecutively within a suit, so this is the id of its ace. From a first rank of 11
    // to a top card of 2, the loop marks 11, 12, 13, 1 and 2.
    const int suitBase = cell.Card.Id - (cell.Card.Rank - 1);
    int rank = rule.firstRank;
    for (int step = 0; step < 13; ++step) {
        if (!tally.mark(suitBase + rank - 1)) return false;
        if (rank == cell.Card.Rank) return true;
        rank = NextRankUp(rank, true);
    }
    return false;
}

std::vector<std::string> SpeakHomeCells(const HomeCellRow& home) {
    std::vector<std::string> lines;
    for (int i = 0; i < kHomeCellCount; ++i) {
        const TCardCell& cell = home[static_cast<std::size_t>(i)];
        if (cell.Occupied) lines.push_back("Home cell " + std::to_string(i + 1) + ", " + GetCardName(cell.Card) + ".");
    }
    if (lines.empty()) lines.push_back("All of the Home cells are empty.");
    return lines;
}

}  // namespace korvane::klondike
