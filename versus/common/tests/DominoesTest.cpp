// The dominoes core both games share: the set, the shuffle and the deal,
// names, hands, the boneyard and the sentences both games speak.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Dominoes.h"
#include "DominoTesting.h"

using namespace korvane;
using namespace korvane::dominoes;
using korvane::dominoes::testing::HandOf;

namespace {

// A table whose layout is one open end.
class OneEndTable : public DominoTable {
public:
    int End = -1;
    // A negative End stands for an empty layout, on which any domino may be played.
    bool IsPlayable(const TDomino& d) const override { return End < 0 || d.has(End); }
    void ClearLayout() override { End = -1; }
};

}  // namespace

// Entries count from 1. Blank leads seven dominoes (entries 1 to 7), one leads the next six from
// entry 8, and so on to 6-6: 7+6+5+4+3+2+1 = 28.
TEST(DominoSet, IsTheDoubleSixSetInOrderAndShufflesToAPermutation) {
    OneEndTable t;
    t.MakeDominoSet();
    EXPECT_EQ(t.SetEntry(1), (TDomino{0, 0}));
    EXPECT_EQ(t.SetEntry(7), (TDomino{0, 6}));
    EXPECT_EQ(t.SetEntry(8), (TDomino{1, 1}));
    EXPECT_EQ(t.SetEntry(28), (TDomino{6, 6}));
    Random rng(3);
    const auto before = t.DominoSet;
    // A value a fresh set would not have, so the check below proves that the shuffle itself goes
    // back to 1.
    t.NextBoneyardIndex = 20;
    t.ShuffleDominoes(rng);
    EXPECT_EQ(t.NextBoneyardIndex, 1);
    EXPECT_NE(t.DominoSet, before);
    // With halves from 0 to 6 the number is different for each domino: 0-6 gives 6 and 1-1 gives
    // 8.
    auto key = [](const TDomino& d) { return d.First * 7 + d.Second; };
    std::set<int> a, b;
    for (const auto& d : before) a.insert(key(d));
    for (const auto& d : t.DominoSet) b.insert(key(d));
    EXPECT_EQ(a, b);
    // A set drops repeats, so equal sets alone would not show that a domino occurs twice; 28
    // distinct keys do.
    EXPECT_EQ(b.size(), 28u);
}

TEST(DominoSet, DealAlternatesFromTheComputerAndRedealsUntilADouble) {
    OneEndTable t;
    t.MakeDominoSet();
    Random rng(11);
    for (int round = 0; round < 50; ++round) {
        // A leftover end from an earlier hand, which the deal has to clear away.
        t.End = 4;
        t.DealUntilDouble(rng);
        EXPECT_EQ(t.End, -1);  // the layout is emptied by the deal
        ASSERT_EQ(t.ComputerHand.Count, 7);
        ASSERT_EQ(t.PlayerHand.Count, 7);
        // Two hands of seven leave 28 - 14 = 14.
        EXPECT_EQ(t.BoneyardCount(), 14);
        EXPECT_EQ(t.ActiveIndex, 1);
        for (int i = 1; i <= 7; ++i) {
            // The deal goes computer, player, computer, and so on: i = 1 covers entries 1 and 2, i
            // = 7 covers entries 13 and 14.
            EXPECT_EQ(t.ComputerHand.at(i), t.SetEntry(2 * i - 1));
            EXPECT_EQ(t.PlayerHand.at(i), t.SetEntry(2 * i));
        }
        // An ASSERT, because without a double FindHighestDouble returns 0 and the lookup of hand
        // and position below would have nothing to find.
        ASSERT_TRUE(t.HandsHaveDouble());
        int position = 0;
        const int who = t.FindHighestDouble(position);
        const TDomino best = t.Hand(who).at(position);
        EXPECT_TRUE(best.isDouble());
        for (int i = 1; i <= 7; ++i)
            for (const THand* h : {&t.ComputerHand, &t.PlayerHand})
                if (h->at(i).isDouble()) EXPECT_LE(h->at(i).First, best.First);
    }
}

TEST(DominoSet, NoDoubleFoundInHandsWithoutOne) {
    OneEndTable t;
    t.ComputerHand = HandOf({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 2}});
    t.PlayerHand = HandOf({{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 5}});
    EXPECT_FALSE(t.HandsHaveDouble());
    // Only the returned 0 is checked; what the call leaves in position is not laid down here.
    int position = 9;
    EXPECT_EQ(t.FindHighestDouble(position), 0);
}

TEST(DominoNames, LowerHalfFirstEveryNameEndsWithAStop) {
    const struct {
        TDomino d;
        const char* name;
    } cases[] = {
        {{5, 2}, "Two Five."},    {{2, 5}, "Two Five."},   {{0, 5}, "Blank Five."},
        {{6, 6}, "Double six."},  {{0, 0}, "Double blank."}, {{3, 5}, "Three Five."},
        {{7, 7}, "Unknown double."}, {{1, 9}, "One Unknown value."},
    };
    // Halves above 6 still give a sentence: 7-7 takes the double form, while 1-9 names its known
    // half first.
    for (const auto& c : cases) EXPECT_EQ(DominoName(c.d), c.name);
    // Only the blank end is spoken as a word here; 4 stays a digit, unlike in a domino's name.
    EXPECT_EQ(EndName(0), "Blank");
    EXPECT_EQ(EndName(4), "4");
    EXPECT_EQ(PointsText(1), "1 point");
    EXPECT_EQ(PointsText(0), "0 points");
}

TEST(Hands, RemovingMakesTheFirstDominoActiveAndDrawingEmptiesTheBoneyard) {
    OneEndTable t;
    t.MakeDominoSet();
    t.PlayerHand = HandOf({{1, 2}, {3, 4}, {5, 6}});
    t.ComputerHand = HandOf({{0, 1}});
    t.ActiveIndex = 3;
    // Removal closes the gap, so 5-6 moves from position 3 to position 2.
    EXPECT_EQ(t.RemoveFromHand(t.PlayerHand, 2), (TDomino{3, 4}));
    EXPECT_EQ(t.PlayerHand.Count, 2);
    EXPECT_EQ(t.PlayerHand.at(2), (TDomino{5, 6}));
    // The old index 3 would now lie past the two dominoes left.
    EXPECT_EQ(t.ActiveIndex, 1);
    t.RemoveFromHand(t.ComputerHand, 1);  // the computer's play too
    EXPECT_EQ(t.ActiveIndex, 1);
    t.RemoveFromHand(t.PlayerHand, 1);
    t.RemoveFromHand(t.PlayerHand, 1);
    // 0 means that no domino is active, which is the case once the player's hand is empty.
    EXPECT_EQ(t.ActiveIndex, 0);
    EXPECT_TRUE(t.ActiveDomino().none());

    // The index points at the next domino to draw, so 29 - 28 = 1 is left, and drawing it empties
    // the boneyard.
    t.NextBoneyardIndex = 28;
    EXPECT_EQ(BoneyardCountText(t), "There is 1 domino left in the bone yard.");
    EXPECT_EQ(t.TakeFromBoneyard(), t.SetEntry(28));
    EXPECT_TRUE(t.BoneyardEmpty());
    EXPECT_EQ(BoneyardCountText(t), "The bone yard is empty.");
    t.NextBoneyardIndex = 15;
    EXPECT_EQ(BoneyardCountText(t), "There are 14 dominoes left in the bone yard.");
}

TEST(Hands, CandidatesAreHeaviestFirstAndTiesKeepHandOrder) {
    OneEndTable t;
    t.End = 2;
    // The end is 2, so 3-3 and 6-0 are left out although both weigh 6.
    t.ComputerHand = HandOf({{1, 2}, {2, 6}, {3, 3}, {2, 4}, {0, 2}, {6, 0}, {2, 2}});
    // 1-2 (3), 2-6 (8), 2-4 (6), 0-2 (2), 2-2 (4): 2-4 before 2-2, 1-2 before 0-2.
    EXPECT_EQ(t.CandidatesByWeight(t.ComputerHand), (std::vector<int>{2, 4, 7, 1, 5}));
    // All three weigh 4 and an empty layout takes them all, so hand order alone decides.
    t.ComputerHand = HandOf({{0, 4}, {2, 2}, {1, 3}});
    t.End = -1;
    EXPECT_EQ(t.CandidatesByWeight(t.ComputerHand), (std::vector<int>{1, 2, 3}));
}

TEST(Hands, BlockedOnlyWithAnEmptyBoneyardAndNoPlay) {
    OneEndTable t;
    t.MakeDominoSet();
    t.End = 6;
    t.PlayerHand = HandOf({{1, 2}});
    t.ComputerHand = HandOf({{3, 4}});
    // Neither hand can play on a 6, but one domino can still be drawn, so the hand goes on.
    t.NextBoneyardIndex = 28;
    EXPECT_FALSE(t.HandBlocked());
    t.NextBoneyardIndex = 29;
    EXPECT_TRUE(t.HandBlocked());
    EXPECT_TRUE(t.HandOver());
    // The boneyard is still empty; a single playable domino in one hand is enough to keep the hand
    // open.
    t.PlayerHand = HandOf({{1, 6}});
    EXPECT_FALSE(t.HandOver());
}

TEST(Sentences, CountsScoresStatisticsAndResults) {
    OneEndTable t;
    t.PlayerHand = HandOf({{1, 2}});
    t.ComputerHand = HandOf({{1, 3}, {1, 4}});
    EXPECT_EQ(HandCountsText(t), "You have 1 domino left. I have 2 dominoes left. ");
    t.PlayerScore = 1;
    t.ComputerScore = 12;
    EXPECT_EQ(ScoresText(t), "So far, you have scored 1 point, and I have scored 12 points. ");
    EXPECT_EQ(PlayedAndWonText(1, 0), "You have played 1 game and won 0.");
    EXPECT_EQ(PlayedAndWonText(0, 0), "You have played 0 games and won 0.");
    // With true the sentence is the long one, and a single domino becomes "a domino"; with false
    // it is the short form.
    EXPECT_EQ(ComputerDrawText(3, true), "I cannot play. I draw 3 dominoes from the bone yard.");
    EXPECT_EQ(ComputerDrawText(1, true), "I cannot play. I draw a domino from the bone yard.");
    EXPECT_EQ(ComputerDrawText(1, false), "I draw one domino.");
    EXPECT_EQ(GameResultText(t), "I have won the game with a score of 12 points. You scored 1 point.");
    // A tie at 12 to 12 is announced as the player's win.
    t.PlayerScore = 12;
    EXPECT_EQ(GameResultText(t),
              "Congratulations! You have won the game with a score of 12 points. I scored 12 points.");
    EXPECT_EQ(NextWinningScore(100), 50);
    EXPECT_EQ(NextWinningScore(50), 75);
    // A score outside the cycle of choices comes back unchanged.
    EXPECT_EQ(NextWinningScore(60), 60);
}
