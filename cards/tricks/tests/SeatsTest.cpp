/*
 * Checks that the seat arithmetic wraps from East to South and that hand-built tricks go to the
 * right card.
 */
#include "Seats.h"

#include <gtest/gtest.h>

using namespace korvane::tricks;

TEST(Seats, RoundTheTable) {
    EXPECT_EQ(NextSeat(seSouth), seWest);
    EXPECT_EQ(NextSeat(seEast), seSouth);
    // North is 3: (3 - 1 + 2) % 4 + 1 = 1, South.
    EXPECT_EQ(SeatAfter(seNorth, 2), seSouth);
    EXPECT_EQ(SeatAfter(seWest, 3), seSouth);
    EXPECT_EQ(SeatAfter(seSouth, 0), seSouth);
    EXPECT_EQ(SeatName(seEast), "East");
    EXPECT_EQ(SeatName(0), "");
}

TEST(Seats, WinningCard) {
    struct Case {
        std::vector<TrickCard> cards;
        int led, trumps, winner;
    };
    // Each row holds the cards as {suit, value}, the suit led, the trumps (0 for none) and the
    // expected index.
    const Case cases[] = {
        {{{1, 5}, {1, 9}, {2, 14}, {1, 7}}, 1, 0, 1},    // other suits never win
        {{{1, 5}, {1, 9}, {3, 2}, {1, 14}}, 1, 3, 2},    // the one trump
        {{{3, 5}, {1, 9}, {3, 12}, {3, 2}}, 3, 3, 2},    // trumps led
        {{{1, 5}, {4, 3}, {4, 11}, {1, 14}}, 1, 4, 2},   // the higher trump
        {{{2, 13}, {1, 14}, {3, 14}, {4, 14}}, 2, 0, 0}, // the leader alone in the suit
        {{}, 1, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(WinningCard(c.cards, c.led, c.trumps), c.winner);
}
