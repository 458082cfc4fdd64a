/*
 * Holds the shared card code to exact values. Names, ids and sheet cells are compared with literal
 * tables, and the card records with their bytes. The shuffles are checked against a second
 * generator of the same seed that makes the exchanges by hand, so the number and order of the
 * random draws count too. The statistics tests feed long or extreme runs of games into the records
 * and ask after each game whether these are still accepted. Each test builds the decks, records
 * and generators it uses, so their order does not matter.
 */
#include "Cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

using namespace korvane::cards;
using korvane::RecordBuffer;

TEST(CardNames, Table) {
    struct Case {
        int rank, suit;
        Ace ace;
        const char* name;
    };
    // The ace is rank 1 under Ace::Low and 14 under Ace::High; the other number then has no name.
    // Suits 0 and 5 lie just outside 1 to 4, and a bad rank or suit replaces only its own part of
    // the name.
    const Case cases[] = {
        {1, Spades, Ace::Low, "Ace of Spades"},
        {10, Diamonds, Ace::Low, "10 of Diamonds"},
        {12, Hearts, Ace::Low, "Queen of Hearts"},
        {11, Clubs, Ace::Low, "Jack of Clubs"},
        {13, Spades, Ace::Low, "King of Spades"},
        {2, Clubs, Ace::Low, "2 of Clubs"},
        {14, Hearts, Ace::High, "Ace of Hearts"},
        {13, Hearts, Ace::High, "King of Hearts"},
        {1, Hearts, Ace::High, "No such rank. of Hearts"},
        {14, Hearts, Ace::Low, "No such rank. of Hearts"},
        {0, Clubs, Ace::Low, "No such rank. of Clubs"},
        {5, 0, Ace::Low, "5 of No such suit."},
        {5, 5, Ace::Low, "5 of No such suit."},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCardName(c.rank, c.suit, c.ace), c.name) << c.rank << "/" << c.suit;

    EXPECT_EQ(RankName(14, Ace::High), "Ace");
    EXPECT_EQ(RankName(1, Ace::High), "No such rank.");
    // The third argument is the wording for a rank without a name; the 7 below shows that a good
    // rank ignores it.
    EXPECT_EQ(RankName(0, Ace::Low, "Value unknown"), "Value unknown");
    EXPECT_EQ(RankName(7, Ace::Low, "Value unknown"), "7");

    EXPECT_EQ(SuitNameOfLetter(u'C'), "Clubs");
    EXPECT_EQ(SuitNameOfLetter(u'D'), "Diamonds");
    EXPECT_EQ(SuitNameOfLetter(u'H'), "Hearts");
    EXPECT_EQ(SuitNameOfLetter(u'S'), "Spades");
    EXPECT_EQ(SuitNameOfLetter(u'X'), "No such suit.");
    // Suit letters count in upper case only.
    EXPECT_EQ(SuitNameOfLetter(u'c'), "No such suit.");
}

TEST(CardIds, DecodeTable) {
    struct Case {
        int id;
        int suit, rankHigh, rankLow;
        const char* name;
    };
    // An id is 13 x (suit - 1) + rank with the ace low: the Queen of Hearts is 13 x 2 + 12 = 38,
    // the Ace of Spades 13 x 3 + 1 = 40.
    const Case cases[] = {
        {1, Clubs, 14, 1, "Ace of Clubs"},
        {2, Clubs, 2, 2, "2 of Clubs"},
        {13, Clubs, 13, 13, "King of Clubs"},
        {14, Diamonds, 14, 1, "Ace of Diamonds"},
        {23, Diamonds, 10, 10, "10 of Diamonds"},
        {38, Hearts, 12, 12, "Queen of Hearts"},
        {40, Spades, 14, 1, "Ace of Spades"},
        {52, Spades, 13, 13, "King of Spades"},
    };
    for (const Case& c : cases) {
        // Without an ace argument the decoded ace is 14. CardIdOf below takes 14 and 1 alike, so
        // both decoded forms lead back to the same id.
        EXPECT_EQ(DecodeCard(c.id), (SuitRank{c.suit, c.rankHigh})) << c.id;
        EXPECT_EQ(DecodeCard(c.id, Ace::Low), (SuitRank{c.suit, c.rankLow})) << c.id;
        EXPECT_EQ(CardIdName(c.id), c.name);
        EXPECT_EQ(CardIdOf(c.suit, c.rankHigh), c.id);
        EXPECT_EQ(CardIdOf(c.suit, c.rankLow), c.id);
        // The same numbering moved down by one, 0 to 51, here with the ace low.
        EXPECT_EQ(DecodeZeroBasedId(c.id - 1), (SuitRank{c.suit, c.rankLow}));
    }
    // An id outside 1 to 52 decodes to the default SuitRank. 64 belongs in the list because the
    // card sheet has a cell of that number, though it is no playing card.
    for (int bad : {0, 53, 64, -1}) EXPECT_EQ(DecodeCard(bad), SuitRank{}) << bad;
    EXPECT_EQ(DecodeZeroBasedId(52), SuitRank{});
    // 0 stands for no card, which works because real ids start at 1.
    EXPECT_EQ(CardIdOf(5, 1), 0);
    EXPECT_EQ(CardIdOf(1, 0), 0);
    EXPECT_EQ(CardColour(Clubs), 'B');
    EXPECT_EQ(CardColour(Hearts), 'R');
    EXPECT_EQ(CardColour(0), 'X');
    EXPECT_EQ(SuitLetter(Spades), 'S');
}

TEST(Records, LayoutsAndRoundTrips) {
    RecordBuffer b(12);
    TCard{12, Hearts}.write(b, 0);
    // The rank is a 32-bit field, low byte first, and the suit follows at offset 4.
    EXPECT_EQ(b.bytes()[0], 12);
    EXPECT_EQ(b.bytes()[4], 3);
    EXPECT_EQ(TCard::read(b, 0), (TCard{12, Hearts}));

    CribbageCard{1, 5, Spades}.write(b, 0);
    EXPECT_EQ(b.getInteger(0), 1);
    EXPECT_EQ(b.getInteger(4), 5);
    EXPECT_EQ(b.getInteger(8), 4);
    EXPECT_EQ(CribbageCard::read(b, 0), (CribbageCard{1, 5, Spades}));

    RecordBuffer g(8);
    // Filled with a value other than zero, so that a byte the write left untouched would show up
    // in the comparison.
    g.bytes().assign(8, 0xEE);
    TGolfCard{3, 13}.write(g, 0);
    EXPECT_EQ(g.bytes(), (std::vector<std::uint8_t>{3, 0, 0, 0, 13, 0, 0, 0}));

    // Ten of diamonds as the 12-byte deck card: Id 22.
    RecordBuffer d(12);
    // Deck card ids count from 0: 22 = 13 + 9 is the tenth diamond, which is id 23 in CardIdOf's
    // numbering. Suit, rank and colour take two bytes each, and the last two bytes must come out
    // as zero.
    TDeckCard12::FromId(22).write(d, 0);
    EXPECT_EQ(d.bytes(), (std::vector<std::uint8_t>{22, 0, 0, 0, 'D', 0, 10, 0, 'R', 0, 0, 0}));
    EXPECT_EQ(GetCardName(TDeckCard12::read(d, 0)), "10 of Diamonds");

    RecordBuffer e(8);
    // In the 8-byte form suit, rank and colour take one byte each. Id 51 = 39 + 12 is the
    // thirteenth spade.
    TDeckCard8::FromId(51).write(e, 0);
    EXPECT_EQ(e.bytes(), (std::vector<std::uint8_t>{51, 0, 0, 0, 'S', 13, 'B', 0}));
    EXPECT_EQ(TDeckCard8::read(e, 0), TDeckCard8::FromId(51));
}

TEST(Records, HeartsNumbering) {
    struct Case {
        int id;
        char suit;
        int rank;
        char colour;
    };
    // Hearts has an order of its own: diamonds, clubs, hearts, spades, each from 2 up to the ace
    // as 14. The 10 of hearts is 2 x 13 + 10 - 1 = 35. Mixing these ids up with the other
    // numberings would give a different card.
    const Case cases[] = {
        {1, 'D', 2, 'R'}, {13, 'D', 14, 'R'}, {14, 'C', 2, 'B'}, {26, 'C', 14, 'B'},
        {27, 'H', 2, 'R'}, {35, 'H', 10, 'R'}, {51, 'S', 13, 'B'}, {52, 'S', 14, 'B'},
        {0, 'X', 0, 'X'},  {53, 'X', 0, 'X'},
    };
    for (const Case& c : cases) {
        const TDeckCard8 card = TDeckCard8::FromHeartsId(c.id);
        // An id outside 1 to 52 is kept as given, while suit and colour become X and the rank 0.
        EXPECT_EQ(card.Id, c.id);
        EXPECT_EQ(card.Suit, c.suit) << c.id;
        EXPECT_EQ(card.Rank, c.rank) << c.id;
        EXPECT_EQ(card.Colour, c.colour) << c.id;
        EXPECT_EQ(card.Flag, 0);
        // The two cases without a card have rank 0 and no way back to their id, so they are left
        // out.
        if (c.rank) EXPECT_EQ(HeartsIdOf(c.suit, c.rank), c.id);
    }
    // Rank 1 is refused, since the ace is 14 in this numbering.
    EXPECT_EQ(HeartsIdOf('S', 1), 0);
    EXPECT_EQ(HeartsIdOf('X', 5), 0);
}

TEST(Decks, InitDeckIsSuitMajor) {
    std::array<std::int32_t, 52> ids{};
    InitDeck(std::span(ids));
    // A deck of plain integers holds the ids 1 to 52; the 12-byte cards further down count from 0.
    for (int k = 0; k < 52; ++k) EXPECT_EQ(ids[k], k + 1);

    std::array<TCard, 104> two{};
    InitDeck(std::span(two));
    EXPECT_EQ(two[0], (TCard{1, Clubs}));
    EXPECT_EQ(two[13], (TCard{1, Diamonds}));
    EXPECT_EQ(two[51], (TCard{13, Spades}));
    // A span of 104 gets two whole decks one after the other, so the suits start again at index
    // 52.
    EXPECT_EQ(two[52], (TCard{1, Clubs}));
    EXPECT_EQ(two[103], (TCard{13, Spades}));

    std::array<TGolfCard, 52> golf{};
    InitDeck(std::span(golf));
    // Index 27 = 2 x 13 + 1 is the second card of the third suit: this record counts the suit from
    // 0 but the rank from 1.
    EXPECT_EQ(golf[27], (TGolfCard{2, 2}));

    std::array<TDeckCard12, 52> dc{};
    InitDeck(std::span(dc));
    EXPECT_EQ(dc[22].Id, 22);
    EXPECT_EQ(dc[22].Suit, u'D');
    EXPECT_EQ(dc[22].Rank, 10);
}

// The exchanges themselves are replayed with a generator of the same seed,
// so a change of form (which card is exchanged with which) shows up.
TEST(Shuffles, FormsReplayExactlyAndKeepEveryCard) {
    std::array<std::int32_t, 52> deck{};
    InitDeck(std::span(deck));
    korvane::Random rng(7);
    ShuffleDeck(std::span(deck), ShuffleRuleFor("rankdiscard"), rng);

    std::array<std::int32_t, 52> expect{};
    InitDeck(std::span(expect));
    korvane::Random replay(7);
    // One draw for each exchange, always with the first place. The draw may be 0, which leaves the
    // deck as it is but still uses up a number of the generator.
    for (int k = 0; k < 10000; ++k) std::swap(expect[0], expect[replay.below(52)]);
    EXPECT_EQ(deck, expect);
    EXPECT_NE(deck[0], 1);

    std::array<TCard, 104> spider{};
    InitDeck(std::span(spider));
    korvane::Random rng2(3);
    ShuffleDeck(std::span(spider), ShuffleRuleFor("suitrun"), rng2);
    std::array<TCard, 104> expect2{};
    InitDeck(std::span(expect2));
    korvane::Random replay2(3);
    for (int k = 0; k < 10000; ++k) {
        // Two draws for each exchange, taken in separate statements: as arguments of one call
        // their order would be left to the compiler, and the replay could differ.
        int i = replay2.below(104);
        int j = replay2.below(104);
        std::swap(expect2[i], expect2[j]);
    }
    EXPECT_EQ(spider, expect2);
    std::array<int, 53> seen{};
    for (const TCard& c : spider) seen[CardIdOf(c.Suit, c.Rank)]++;
    // Two decks went in, so each id must be there twice; a lost or doubled card would change a
    // count.
    for (int id = 1; id <= 52; ++id) EXPECT_EQ(seen[id], 2) << id;

    // Golf: nine holes of two 500-exchange passes, never rebuilt.
    std::array<TGolfCard, 52> golf{}, golfExpect{};
    InitDeck(std::span(golf));
    InitDeck(std::span(golfExpect));
    korvane::Random g1(11), g2(11);
    for (int hole = 0; hole < 9; ++hole) ShuffleDeck(std::span(golf), ShuffleRuleFor("parcards"), g1);
    // 9 holes x 2 passes x 500 exchanges = 9000 in one run, on one deck and one generator.
    // Building the deck anew for a hole, or seeding again, would break the match.
    for (int k = 0; k < 9000; ++k) std::swap(golfExpect[0], golfExpect[g2.below(52)]);
    EXPECT_EQ(golf, golfExpect);
}

TEST(Shuffles, PerProgramCounts) {
    struct Case {
        const char* program;
        ShuffleForm form;
        int exchanges, passes;
    };
    const Case cases[] = {
        {"parcards", ShuffleForm::FirstWithRandom, 500, 2},
        {"sumcapture", ShuffleForm::FirstWithRandom, 5200, 1},
        {"rankdiscard", ShuffleForm::FirstWithRandom, 10000, 1},
        {"pegboard", ShuffleForm::FirstWithRandom, 2000, 1},
        {"threecrests", ShuffleForm::FirstWithRandom, 5000, 1},
        {"pairsum", ShuffleForm::TwoRandom, 10000, 1},
        {"suitrun", ShuffleForm::TwoRandom, 10000, 1},
        {"clawdeck", ShuffleForm::FirstWithRandom, 5200, 1},
        {"pointtricks", ShuffleForm::FirstWithRandom, 5200, 1},
        {"trickbid", ShuffleForm::FirstWithRandom, 2000, 1},
        {"stackpairs", ShuffleForm::TwoRandom, 10000, 1},
        {"handsquare", ShuffleForm::TwoRandom, 5000, 1},
    };
    // Rules are looked up by program name. Another form or count changes the draws made, and with
    // them the cards a given seed deals.
    for (const Case& c : cases) {
        const ShuffleRule r = ShuffleRuleFor(c.program);
        EXPECT_EQ(r.form, c.form) << c.program;
        EXPECT_EQ(r.exchanges, c.exchanges) << c.program;
        EXPECT_EQ(r.passes, c.passes) << c.program;
    }
}

TEST(CardSheet, Geometry) {
    // 13 columns of 71 make 923, and 5 rows of 96 make 480.
    EXPECT_EQ(kSheetWidth, 923);
    EXPECT_EQ(kSheetHeight, 480);
    EXPECT_EQ(SheetCellOfCard(1, Clubs), (SheetCell{0, 0, 71, 96, true}));
    // A card lies at x = (rank - 1) x 71 and y = (suit - 1) x 96. The high ace goes back to the
    // first column, so 14 of Spades is at 0, 3 x 96 = 288.
    EXPECT_EQ(SheetCellOfCard(14, Spades), (SheetCell{0, 288, 71, 96, true}));
    EXPECT_EQ(SheetCellOfCard(13, Hearts), (SheetCell{852, 192, 71, 96, true}));
    EXPECT_EQ(SheetCellOfId(40), SheetCellOfCard(1, Spades));
    EXPECT_EQ(SheetCellOfId(kCardBackPicture), (SheetCell{0, 384, 71, 96, true}));
    EXPECT_EQ(SheetCellOfId(kColumnBasePicture), (SheetCell{781, 384, 71, 96, true}));
    // The fifth row continues the numbering, 4 x 13 + 12 = 64, so its pictures can be reached as
    // cards of a suit 5.
    EXPECT_EQ(SheetCellOfCard(12, 5), SheetCellOfId(64));
    // 5 x 13 cells take the ids 1 to 65; 0 and 66 are the first ones outside.
    EXPECT_FALSE(SheetCellOfId(0).valid);
    EXPECT_FALSE(SheetCellOfId(66).valid);
}

TEST(Cards, RanksAdjacentWithAndWithoutTheKingAceWrap) {
    struct Case {
        int a, b;
        bool plain, wrap;
    };
    // The wrap joins only king and ace, in either order. Queen and ace stay apart with it, and
    // equal ranks are not neighbours in either mode.
    for (const Case& c : {Case{5, 6, true, true}, Case{6, 5, true, true}, Case{12, 13, true, true},
                          Case{13, 1, false, true}, Case{1, 13, false, true}, Case{12, 1, false, false},
                          Case{7, 7, false, false}, Case{2, 4, false, false}}) {
        EXPECT_EQ(RanksAdjacent(c.a, c.b, false), c.plain) << c.a << " " << c.b;
        EXPECT_EQ(RanksAdjacent(c.a, c.b, true), c.wrap) << c.a << " " << c.b;
    }
}

#include "CardPrompts.h"

TEST(CardPrompts, SharedWordings) {
    using namespace korvane::cards;
    EXPECT_EQ(IdlePrompt("easier", true),
              "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program.");
    // An empty game name leaves no double space behind, and without a saved game the offer of R is
    // gone.
    EXPECT_EQ(IdlePrompt("", false), "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(ConfirmNewGamePrompt("harder", false), "Hit N again to start a new harder game. Hit Escape to continue playing. ");
    // The first flag chooses between hearing and resetting, the second between the long wording
    // with names and the short one with letters alone. The comparison is exact, closing space
    // included.
    EXPECT_EQ(ChooseStatisticsPrompt({{'E', "Easy"}, {'I', "Intermediat"}, {'H', "Hard"}}, false, true),
              "Which statistics do you want to hear? Enter E for Easy, I for Intermediat, or H for Hard. Hit Escape to "
              "cancel. ");
    EXPECT_EQ(ChooseStatisticsPrompt({{'A', "American"}, {'B', "British"}}, true, false),
              "Which statistics do you want to reset? Enter A, or B. Hit Escape to cancel. ");
    const StatisticsChoices difficulties{{'E', "Easy"}, {'I', "Intermediat"}, {'H', "Hard"}};
    // The answer is the place in the list counted from 1, and 0 for a key that is not in it, a
    // lower-case letter among them.
    EXPECT_EQ(StatisticsChoiceOfKey(difficulties, 'E'), 1);
    EXPECT_EQ(StatisticsChoiceOfKey(difficulties, 'H'), 3);
    EXPECT_EQ(StatisticsChoiceOfKey(difficulties, 'e'), 0);
    EXPECT_EQ(StatisticsChoiceOfKey(difficulties, 27), 0);
}

#include "GameStatistics.h"

TEST(GameStatistics, WordsOfADifficulty) {
    using namespace korvane::cards;
    TGameStatistics s;
    EXPECT_EQ(DifficultyStatisticsText("Harder", s),
              "Here are your statistics for the  Harder difficulty. You haven't played any games yet! ");
    EXPECT_EQ(DifficultyStatisticsResetText("Easy"), "Your statistics for Easy difficulty have been reset.");
}

#include <random>

#include "StreakStatistics.h"

// Whatever games are recorded and whatever resets come between them, the
// records stay readable; and what no game can leave is refused.
TEST(GameStatistics, WhatTheGamesKeepIsReadableAndNothingElse) {
    using namespace korvane::cards;
    // A fixed seed gives the same games on each run, so a failing index can be reached again.
    std::mt19937 gen(7);
    TGameStatistics s;
    TStreakStatistics streaks;
    for (int i = 0; i < 2000; ++i) {
        // Of the 20 rolls, 0 resets, the six other multiples of 3 win and the remaining 13 lose.
        const int roll = int(gen() % 20);
        if (roll == 0) {
            ResetStatistics(s);
            // The longest streak has to go too: decode accepts only counts with nothing kept
            // across a reset.
            streaks = {};
        } else {
            // Scores run from -100 to 200, which is why 200 is the limit asked for below.
            RecordGameResult(s, int(gen() % 301) - 100, roll % 3 == 0);
            streaks.RecordGameResult(roll % 3 == 0 ? kGameWon : kGameLost);
        }
        ASSERT_TRUE(s.valid()) << i;
        ASSERT_TRUE(s.validWithin(200)) << i;
        ASSERT_TRUE(TStreakStatistics::decode(streaks.encode())) << i;
    }
    // One broken rule each, in order: a negative count, more wins than games, a highest without a
    // game, a sum without a game, a highest above the highest ever, a negative highest, and a sum
    // of 41 where two games of at most 20 give 40.
    for (const TGameStatistics& bad : {TGameStatistics{-1, 0, 0, 0, 0}, TGameStatistics{2, 3, 10, 10, 5},
                                       TGameStatistics{0, 0, 5, 5, 0}, TGameStatistics{0, 0, 0, 9, 4},
                                       TGameStatistics{2, 1, 20, 10, 15}, TGameStatistics{2, 1, -1, 0, -3},
                                       TGameStatistics{2, 1, 20, 30, 41}})
        EXPECT_FALSE(bad.valid()) << bad.Played << " " << bad.Won << " " << bad.Highest << " " << bad.ScoreSum;
    EXPECT_TRUE((TGameStatistics{0, 0, 0, 9, 0}).valid());  // the highest ever outlives a reset
    // The highest ever is held to the limit as well: 201 is over 200, while the other figures fit.
    EXPECT_FALSE((TGameStatistics{1, 0, 30, 201, 30}).validWithin(200));
    // Three wins and no loss fit a latest streak of 3, but the longest cannot then be 2.
    EXPECT_FALSE(TStreakStatistics::decode(TStreakStatistics{0, 3, 3, 2}.encode()));
}

#include <limits>

#include "Counts.h"

// At the most a count holds, and with the sum of the scores at the limits
// of a total, the record still reads, and a further game neither wraps
// a figure nor makes the record unreadable.
TEST(GameStatistics, AtTheCeilingFurtherGamesChangeNothingAndStayReadable) {
    using namespace korvane::cards;
    using korvane::kMostCount;
    constexpr int kMost = 1000, kFewest = -kMostCount;
    const std::int32_t top = korvane::kMostTotal;
    const std::int32_t bottom = -korvane::kMostTotal;
    struct Case {
        TGameStatistics s;
        int score;
        bool won;
    };
    // Both records are one game short of the ceiling with the sum already at its limit, one at the
    // top and one at the bottom.
    for (Case c : {Case{{kMostCount - 1, kMostCount - 1, kMost, kMost, top}, kMost, true},
                   Case{{kMostCount - 1, 0, 0, kMost, bottom}, kFewest, false}}) {
        ASSERT_TRUE(c.s.validWithin(kMost, kFewest));
        // The first game takes the last free place and must not push the sum past its limit; the
        // second finds the count full and must change nothing.
        for (int game = 0; game < 2; ++game) {
            RecordGameResult(c.s, c.score, c.won);
            EXPECT_EQ(c.s.Played, kMostCount);
            EXPECT_EQ(c.s.Won, c.won ? kMostCount : 0);
            EXPECT_EQ(c.s.ScoreSum, c.won ? top : bottom);
            EXPECT_TRUE(c.s.validWithin(kMost, kFewest));
        }
    }
}
