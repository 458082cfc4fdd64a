/*
 * Checks the scoring rules, the card, the dice and the options record without any window. Cards
 * are filled directly through Value where a test needs a certain position, and totals are
 * refreshed by calling UpdateTotals. The highest possible score is recomputed from CategoryScore,
 * which ties the limit used when reading options to the scoring rules themselves.
 */
#include "Fivedice.h"

#include <gtest/gtest.h>

#include <vector>

#include "RecordCases.h"

using namespace fivedice;

namespace {
// Dice with the given faces in the given order, none of them fixed.
TDice Dice(std::array<int, 5> v) {
    TDice d;
    d.Value = v;
    return d;
}
}  // namespace

// Each roll is paired with rows it should fill and rows it narrowly misses. Five fours score in
// both kind rows yet give 0 as a Full House, and 5, 1, 4, 2, 3 shows that a straight does not
// depend on the order of the dice.
TEST(FivediceScores, DiceAgainstEveryCategory) {
    struct Case {
        std::array<int, 5> dice;
        std::vector<std::pair<int, int>> scores;  // row, score
    };
    const std::vector<Case> cases = {
        {{2, 2, 3, 3, 3}, {{11, 25}, {9, 13}, {10, 0}, {3, 9}, {2, 4}, {14, 0}, {15, 13}}},
        {{4, 4, 4, 4, 4}, {{11, 0}, {10, 20}, {9, 20}, {14, 50}, {4, 20}, {12, 0}}},
        {{1, 2, 3, 4, 6}, {{12, 30}, {13, 0}, {6, 6}, {11, 0}}},
        {{2, 3, 4, 5, 6}, {{13, 40}, {12, 30}, {15, 20}}},
        {{6, 5, 4, 3, 3}, {{12, 30}, {13, 0}, {9, 0}}},
        {{5, 1, 4, 2, 3}, {{13, 40}, {12, 30}}},
        {{4, 4, 1, 4, 2}, {{4, 12}, {9, 15}, {10, 0}, {1, 1}, {5, 0}}},
        {{6, 6, 6, 6, 1}, {{10, 25}, {9, 25}, {11, 0}, {14, 0}, {6, 24}}},
    };
    for (const Case& c : cases)
        for (auto [row, score] : c.scores)
            EXPECT_EQ(CategoryScore(row, Dice(c.dice)), score)
                << "row " << row << " dice " << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4];
}

TEST(FivediceCard, TotalsBonusOnceAndTexts) {
    TScoreCard card;
    // An empty card gets totals of 0 and earns nothing.
    EXPECT_FALSE(card.UpdateTotals());
    EXPECT_EQ(card.At(rwTotalScore), 0);
    // Three of each face on rows 1..6 make 63 exactly; 62 is one short.
    card.Value[1] = 3;
    card.Value[2] = 6;
    card.Value[3] = 9;
    card.Value[4] = 12;
    card.Value[5] = 15;
    card.Value[6] = 17;
    EXPECT_FALSE(card.UpdateTotals());
    EXPECT_EQ(card.At(rwBonus), 0);
    card.Value[6] = 18;
    EXPECT_TRUE(card.UpdateTotals());
    EXPECT_EQ(card.At(rwBonus), 35);
    // The 63 from the rows plus the bonus of 35.
    EXPECT_EQ(card.At(rwTopTotal), 98);
    EXPECT_EQ(card.ScoreCategory(14, Dice({1, 1, 1, 1, 2})), 0);  // a failed Fivedice still fills its row
    EXPECT_TRUE(card.Scored(14));
    card.ScoreCategory(11, Dice({2, 2, 3, 3, 3}));
    EXPECT_FALSE(card.UpdateTotals());  // the bonus is announced once
    EXPECT_EQ(card.At(rwBottomTotal), 25);
    // 98 from the top and 25 from the Full House; the failed row 14 adds 0.
    EXPECT_EQ(card.At(rwTotalScore), 123);

    EXPECT_EQ(ScoringText(11, 25), "You have scored 25 for a Full House.");
    EXPECT_EQ(ScoringText(12, 30), "You have scored 30 for a Small Straight.");
    EXPECT_EQ(ScoringText(15, 17), "You have scored 17 against Chance.");
    const TDice d = Dice({1, 2, 3, 4, 6});
    // These dice hold the run 1 to 4 and add up to 16, which the next line previews as Chance.
    EXPECT_EQ(AttributesText(12, card, d, true), "You could score 30 for a Small straight.");
    EXPECT_EQ(AttributesText(15, card, d, true), "You could score 16 for a Chance.");
    // The current dice would give 0 here; a filled row reports its stored 25 instead.
    EXPECT_EQ(AttributesText(11, card, d, true), "You have already scored 25 for a Full House.");
    EXPECT_EQ(AttributesText(11, card, d, false), "You have scored 25 for a Full House.");
    EXPECT_EQ(AttributesText(13, card, d, false), "You have not yet scored a Large straight.");
    EXPECT_EQ(AttributesText(9, card, d, false), "You have not yet scored Three of a kind.");
    EXPECT_EQ(AttributesText(rwBonus, card, d, false), "You have scored a top bonus of 35 points.");
    EXPECT_EQ(AttributesText(rwTotalScore, card, d, false), "The total score is 123 points.");
    EXPECT_EQ(RowName(rwTotalScore), "TotalScore.");
    EXPECT_EQ(RowName(rwBonus), "Top Bonus.");
}

TEST(FivediceCard, UnscoredMovesWrapOverTheCategories) {
    TScoreCard card;
    EXPECT_EQ(card.NextUnscoredRow(6), 9);
    EXPECT_EQ(card.NextUnscoredRow(15), 1);
    // A start on a computed row at the bottom enters the circle at row 1.
    EXPECT_EQ(card.NextUnscoredRow(17), 1);
    EXPECT_EQ(card.PreviousUnscoredRow(9), 6);
    EXPECT_EQ(card.PreviousUnscoredRow(1), 15);
    card.Value[1] = 1;
    card.Value[15] = 20;
    // Row 15 is filled, the search wraps to row 1, which is filled too, and stops at 2. The next
    // line walks the same gap backwards.
    EXPECT_EQ(card.NextUnscoredRow(14), 2);
    EXPECT_EQ(card.PreviousUnscoredRow(2), 14);
    // Zeros are enough to fill the card, since a row counts as scored once it holds a value.
    for (int r = 1; r <= 15; ++r)
        if (IsCategory(r)) card.Value[std::size_t(r)] = 0;
    card.Value[10].reset();
    EXPECT_EQ(card.NextUnscoredRow(10), 10);  // comes round to itself
    EXPECT_EQ(card.NextUnscoredRow(3), 10);
    card.Value[10] = 0;
    // Row 16 is never reached by the search, so it ends on its step limit and not by coming back
    // to its start.
    EXPECT_EQ(card.NextUnscoredRow(16), 16);  // nothing left: stays
}

TEST(FivediceDice, RollsKeepFixedDiceAndSortMovesTheFlags) {
    TDice d = Dice({5, 3, 5, 1, 2});
    d.Fixed[1] = true;
    d.SortAscending();
    EXPECT_EQ(d.Value, (std::array<int, 5>{1, 2, 3, 5, 5}));
    EXPECT_EQ(d.Fixed, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(d.Text(), "1, 2, 3, 5, 5.");
    // A fixed seed makes the rolls repeatable. The sort has moved the fixed 3 to index 2, where it
    // must survive all fifty rolls.
    korvane::Random random(4);
    for (int i = 0; i < 50; ++i) {
        d.Roll(random);
        EXPECT_EQ(d.Value[2], 3);
        for (int v : d.Value) EXPECT_TRUE(v >= 1 && v <= 6);
    }
}

TEST(FivediceOptions, Layout) {
    TOptions o;
    o.HighestScore = 211;
    const korvane::RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 76u);
    // Offset 0 holds the sound effects switch, on by default.
    EXPECT_EQ(b.getByte(0), 1);
    EXPECT_EQ(b.getByte(68), 1);
    EXPECT_EQ(b.getInteger(72), 211);
    EXPECT_EQ(TOptions::read(b)->HighestScore, 211);
}

TEST(FivediceOptions, DamagedOptionsAreUnreadable) {
    // The most a game can score: each category's best over every roll, and the bonus.
    int most = 35;
    for (int row = 1; row <= CardRows; ++row) {
        if (!IsCategory(row)) continue;
        int best = 0;
        // Counts through all 7776 rolls, reading n as five base-6 digits: n = 7 gives the dice 2,
        // 2, 1, 1, 1.
        for (int n = 0; n < 6 * 6 * 6 * 6 * 6; ++n) {
            TDice d;
            for (int i = 0, m = n; i < 5; ++i, m /= 6) d.Value[std::size_t(i)] = m % 6 + 1;
            best = std::max(best, CategoryScore(row, d));
        }
        most += best;
    }
    EXPECT_EQ(most, MostPoints);

    TOptions o;
    o.NormalWidth = o.ActualWidth = 344;
    o.NormalHeight = o.ActualHeight = 478;
    o.HighestScore = MostPoints;
    korvane::RecordBuffer good = o.write();
    // The scheme name is put in separately, because write() passes on no offset for it. The field
    // holds up to 27 characters, so the length of 28 in the cases below is one too many.
    good.setShortString(TOptions::kSchemeAt, 27, "WhiteOnBlack");
    // Each case spoils one field of an otherwise readable record. The last one is 376, just above
    // the 375 that must still be accepted.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {{16, 100000, false, "a window larger than any screen"},
               {0, 2, true, "sound effects 2"},
               {1, 2, true, "music 2"},
               {4, 11, false, "voice rate"},
               {25, 'X', true, "a scheme of another name"},
               {24, 28, true, "a scheme name longer than its field"},
               {72, -1773877630, false, "highest score negative"},
               {72, MostPoints + 1, false, "more than a game can score"}});
    // The reserved byte and the padding say nothing.
    for (std::size_t at : {2u, 3u, 68u, 69u, 70u, 71u}) good.setByte(at, 0xA5);
    ASSERT_TRUE(korvane::testing::ReadableOptions<TOptions>(good));
    EXPECT_EQ(TOptions::read(good)->HighestScore, MostPoints);
}
