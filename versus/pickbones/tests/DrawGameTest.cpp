// The draw-dominoes chain: placing at both ends, the slots, the computer's
// choice, the end-of-hand sentences, the files.
#include <gtest/gtest.h>

#include <filesystem>

#include "DominoTesting.h"

#include "DrawGame.h"
#include "platform/Counts.h"

using namespace korvane;
using namespace korvane::dominoes;
using korvane::dominoes::testing::HandOf;
using namespace korvane::pickbones;

namespace {

// A chain of one domino at position 28, with its first half open on the left and its second on the
// right; WithEnds(3, 5) gives LeftEnd 3 and RightEnd 5.
DrawGame WithEnds(int left, int right) {
    DrawGame g;
    g.PlaceFirst({left, right});
    return g;
}

}  // namespace

TEST(DrawChain, PlaysFitAnEndAndTheQuestionOnlyWhenBothFitDifferentEnds) {
    DrawGame empty;
    EXPECT_TRUE(empty.IsPlayable({1, 2}));  // anything opens the hand
    DrawGame g = WithEnds(3, 5);
    EXPECT_TRUE(g.FitsBothEnds({3, 5}));
    // The order of the halves makes no difference to whether a domino fits both ends.
    EXPECT_TRUE(g.FitsBothEnds({5, 3}));
    // A 3-3 matches the left end but has no 5 for the right, so there is nothing to ask.
    EXPECT_FALSE(g.FitsBothEnds({3, 3}));
    EXPECT_FALSE(g.IsPlayable({1, 2}));
    // The 3 meets the open 3, so the 5 becomes the new left end and the chain grows from position
    // 28 down to 27.
    g.PlaceOnLeft({3, 5});
    EXPECT_EQ(g.LeftEnd, 5);
    EXPECT_EQ(g.LeftIndex, 27);
    EXPECT_EQ(g.at(27), (TDomino{5, 3}));  // the 3 faces the first domino
    // The 4-6 fits either end here, but both ends are 4, so the choice would not matter. PlainEnd
    // takes the left, which leaves 6 on the left and 4 on the right.
    DrawGame same = WithEnds(4, 4);
    EXPECT_FALSE(same.FitsBothEnds({4, 6}));
    EXPECT_EQ(same.PlainEnd({4, 6}), endLeft);
    same.PlaceOn(same.PlainEnd({4, 6}), {4, 6});
    EXPECT_EQ(OpenEndsText(same), "The open ends are 6 and 4.");
    EXPECT_EQ(OpenEndsText(WithEnds(0, 0)), "The open ends are both Blank.");
    // After the play above both ends of g are 5. EndQuestion words the question from the ends and
    // the domino it is given, without first requiring that the ends differ.
    EXPECT_EQ(EndQuestion(g, {3, 5}),
              "You can play your Three Five. at either end of the layout. The open end on the left is a 5. The open "
              "end on the right is a 5. Hit the L key to play your domino on the left end, or hit the R key to play "
              "your domino on the right end. ");
}

TEST(DrawChain, BothEndsRunToTheChainsLimitsInDrawingOrder) {
    // 27 to each side: always the end's pip followed by the next.
    DrawGame g = WithEnds(0, 0);
    // The first domino takes position 28 of 55, leaving 27 places on each side: 27 down to 1 and
    // 29 up to 55.
    for (int n = 0; n < 27; ++n) {
        // The ends are read before the placing, which replaces them; the old pip is the half that
        // must match.
        const int l = g.LeftEnd, r = g.RightEnd;
        // The pips run 0-1, 1-2 and so on to 6-0, then start over. The same domino therefore comes
        // up repeatedly, which is fine here because placing does not check that a domino is still
        // unplayed.
        g.PlaceOnLeft({l, (l + 1) % 7});
        g.PlaceOnRight({r, (r + 1) % 7});
        const int li = g.LeftIndex, ri = g.RightIndex;
        // On the left, positions 14 to 22 hold the matched half first and the rest the open half;
        // on the right it is positions 34 to 42 that hold the open half first. In the first round
        // position 27 becomes (1, 0) and position 29 becomes (0, 1).
        const bool leftOpenFirst = li <= 13 || li >= 23;
        EXPECT_EQ(g.at(li), (leftOpenFirst ? TDomino{g.LeftEnd, l} : TDomino{l, g.LeftEnd})) << li;
        const bool rightOpenFirst = ri >= 34 && ri <= 42;
        EXPECT_EQ(g.at(ri), (rightOpenFirst ? TDomino{g.RightEnd, r} : TDomino{r, g.RightEnd})) << ri;
    }
    EXPECT_EQ(g.LeftIndex, 1);
    EXPECT_EQ(g.RightIndex, 55);
    // Positions 4..52 are drawn, snaking through five rows.
    for (int p = 1; p <= kChainSize; ++p) EXPECT_EQ(g.slot(p).Orientation != 0, p >= 4 && p <= 52) << p;
    // A slot reads orientation, left, top, right, bottom. A horizontal domino is 80 wide and 40
    // high (336 to 416, 273 to 313), and a vertical one has the two swapped.
    EXPECT_EQ(g.slot(28), (TArmSlot{kHorizontal, 336, 273, 416, 313}));
    EXPECT_EQ(g.slot(13), (TArmSlot{kVertical, 696, 73, 736, 153}));
    EXPECT_EQ(g.slot(22), (TArmSlot{kHorizontal, 16, 153, 96, 193}));
    EXPECT_EQ(g.slot(43), (TArmSlot{kVertical, 16, 433, 56, 513}));
    EXPECT_EQ(g.slot(52), (TArmSlot{kHorizontal, 656, 513, 736, 553}));
}

// In the cases where a play would leave two ends that another domino holds, the expected answer is
// that other domino. A play changes one end, so the other domino already fits the end that stays.
// With ends 6 and 4, playing 2-4 leaves 6 and 2, and the 2-6 kept in the hand then fits both.
TEST(DrawComputer, PlaysTheDominoThatLeavesBothEndsForAnother) {
    const struct {
        int left, right;
        THand hand;
        // Counted from 1 in hand order. The last case holds 5-6 twice, which a real set could not,
        // so that position alone tells the two apart.
        int position;
    } cases[] = {
        // 6-2, the heaviest, would leave 2 and 4, which 2-4 holds: 2-4 first.
        {6, 4, HandOf({{2, 6}, {2, 4}, {5, 5}}), 2},
        // No domino holds both ends any play would leave: the heaviest.
        {6, 4, HandOf({{1, 4}, {2, 6}, {0, 0}}), 2},
        // 1-3 would leave both ends 1: one half of 0-1 serves both, so 0-1
        // is played although 3-6 is heavier.
        {3, 1, HandOf({{3, 6}, {1, 3}, {0, 1}}), 3},
        // Y is searched in hand order, and X itself never counts.
        {5, 5, HandOf({{5, 6}, {0, 1}, {5, 6}}), 3},
    };
    for (const auto& c : cases) {
        DrawGame g = WithEnds(c.left, c.right);
        g.ComputerHand = c.hand;
        EXPECT_EQ(g.ChooseComputerDomino(), c.position) << c.left << " " << c.right;
    }
}

// An empty hand has gone out and scores the pips of the other: 2-5 and 1-1 give 7 + 2 = 9. If both
// hands still hold dominoes the hand is blocked, and the lower value scores the difference, as 1
// against 3 gives 2. Equal values score nothing for either side.
TEST(DrawHand, EndOfHandSentences) {
    const struct {
        THand computer, player;
        const char* text;
        // Expected points, the computer's first and then the player's.
        int c, p;
    } cases[] = {
        {{}, HandOf({{0, 0}}), "I went out, but all you have left is a double blank, so I score nothing!", 0, 0},
        {{}, HandOf({{0, 1}}), "I went out and score 1 point.", 1, 0},
        {{}, HandOf({{2, 5}, {1, 1}}), "I went out and score 9 points.", 9, 0},
        {HandOf({{0, 0}}), {}, "You went out, but all I have left is a double blank, so you score nothing!", 0, 0},
        {HandOf({{1, 0}}), {}, "You went out and score 1 point.", 0, 1},
        {HandOf({{6, 6}}), {}, "You went out and score 12 points.", 0, 12},
        {HandOf({{0, 1}}), HandOf({{0, 1}}),
         "The hand is blocked. Both my hand and your hand are each valued at 1 point. Neither of us scores anything.",
         0, 0},
        {HandOf({{3, 4}}), HandOf({{2, 5}}),
         "The hand is blocked. Both my hand and your hand are each valued at 7 points. Neither of us scores "
         "anything.",
         0, 0},
        {HandOf({{0, 1}}), HandOf({{1, 2}}),
         "The hand is blocked. My hand is valued at 1 point, and yours at 3 points. I win the hand and score 2 points.",
         2, 0},
        {HandOf({{0, 0}}), HandOf({{0, 1}}),
         "The hand is blocked. My hand is valued at 0 points, and yours at 1 point. I win the hand and score 1 point.",
         1, 0},
        {HandOf({{2, 2}}), HandOf({{1, 2}}),
         "The hand is blocked. Your hand is valued at 3 points, and mine at 4 points. You win the hand and score 1 "
         "point.",
         0, 1},
        {HandOf({{1, 2}}), HandOf({{0, 1}}),
         "The hand is blocked. Your hand is valued at 1 point, and mine at 3 points. You win the hand and score 2 "
         "points.",
         0, 2},
        {HandOf({{0, 1}}), HandOf({{0, 0}}),
         "The hand is blocked. Your hand is valued at 0 points, and mine at 1 point. You win the hand and score 1 "
         "point.",
         0, 1},
    };
    for (const auto& c : cases) {
        // Both ends are 6 and none of the blocked cases holds a 6, so neither side can play.
        DrawGame g = WithEnds(6, 6);
        // One past the 28 dominoes of the set: the boneyard is empty. With dominoes left to draw,
        // a hand that cannot play would not yet be blocked.
        g.NextBoneyardIndex = 29;
        g.ComputerHand = c.computer;
        g.PlayerHand = c.player;
        // ScoreEndOfHand is meant for a finished hand, so a case that does not describe one stops
        // the test here.
        ASSERT_TRUE(g.HandOver());
        const HandResult r = g.ScoreEndOfHand();
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.computerPoints, c.c);
        EXPECT_EQ(r.playerPoints, c.p);
    }
    // A winning score reached does not end a hand in this game.
    DrawGame g = WithEnds(6, 6);
    // Both hands hold a domino with a 6, so nobody is out or blocked. The score of 150 is above
    // every winning score the options accept.
    g.ComputerHand = HandOf({{6, 1}});
    g.PlayerHand = HandOf({{6, 2}});
    g.PlayerScore = 150;
    EXPECT_FALSE(g.HandOver());
}

TEST(DrawFiles, SavedGameRoundTripAtItsExactSize) {
    DrawGame g;
    // A fixed seed repeats the same deal on every run, so a failure can be reproduced.
    Random rng(5);
    g.DealUntilDouble(rng);
    int position = 0;
    // Returns whose hand holds the double and sets position to its place there; both are needed to
    // take it out on the next line.
    const int who = g.FindHighestDouble(position);
    g.PlaceFirst(g.RemoveFromHand(g.Hand(who), position));
    // The player draws until a domino fits, and plays it (on the left end:
    // the first domino is a double): a position as play leaves it, every
    // domino of the set held once.
    while (!g.HasPlayable(g.PlayerHand)) {
        // Without this an empty boneyard would leave the loop drawing with no way to end.
        ASSERT_FALSE(g.BoneyardEmpty());
        g.AppendToHand(g.PlayerHand, g.TakeFromBoneyard());
    }
    // The loop ended because a domino fits, so there is a candidate to take.
    const int first = g.CandidatesByWeight(g.PlayerHand).front();
    const TDomino next = g.RemoveFromHand(g.PlayerHand, first);
    // The first domino is a double, so both ends are equal and PlainEnd gives the left. That is
    // why the indexes read back below are 27 and 28.
    g.PlaceOn(g.PlainEnd(next), next);
    g.ComputerScore = 33;
    // The score checks below build on this 50. The computer's 33 is below it, as it must be before
    // a hand ends. The highest score accepted at the game's end is 49 plus kMostHandPoints, while
    // 50 plus kMostHandPoints is refused.
    g.GameWinningScore = 50;
    const std::string path = (std::filesystem::temp_directory_path() / "pickbones_round_trip.gam").string();
    const TaggedGameFile file(PickbonesSavedGame(), path);
    RecordBuffer rec = file.NewRecord();
    g.write(rec, gs_PlayerPlay);
    ASSERT_TRUE(file.Write(rec));
    EXPECT_EQ(std::filesystem::file_size(path), 2276u);
    const Resumed r = file.Read();
    ASSERT_EQ(r.result, ResumeResult::Ok);
    EXPECT_EQ(r.record.getShortString(0, 10), "QEM001");
    // A fresh game, so that each value compared below has come from the record and not from g.
    DrawGame back;
    EXPECT_EQ(back.read(r.record), gs_PlayerPlay);
    EXPECT_EQ(back.LeftIndex, 27);
    EXPECT_EQ(back.RightIndex, 28);
    EXPECT_EQ(back.LeftEnd, g.LeftEnd);
    EXPECT_EQ(back.RightEnd, g.RightEnd);
    EXPECT_EQ(back.Chain, g.Chain);
    EXPECT_EQ(back.PlayerHand, g.PlayerHand);
    EXPECT_EQ(back.ComputerHand, g.ComputerHand);
    EXPECT_EQ(back.DominoSet, g.DominoSet);
    EXPECT_EQ(back.NextBoneyardIndex, g.NextBoneyardIndex);
    EXPECT_EQ(back.ComputerScore, 33);
    EXPECT_EQ(back.GameWinningScore, 50);

    // Every value out of range makes the file unreadable.
    dominoes::testing::ExpectEachRejected(r.record, DrawGame::kGameOffset,
                                          {{0, gs_None, true},
                                           {0, 14, true},
                                           {12, 29},
                                           {4, 0},
                                           {468, 29},
                                           {472, 27},
                                           {468, 0},
                                           {472, 56},
                                           {476, 7},
                                           {484 + 26 * 8, -2},
                                           {2256, 30},
                                           {2260, 0},
                                           {12, g.ComputerHand.Count + 1},
                                           {476, (g.LeftEnd + 1) % 7, false, "an end not the open half"},
                                           {480, (g.RightEnd + 1) % 7, false, "an end not the open half"},
                                           {2024, 50 + kMostHandPoints, false, "a score no hand reaches"},
                                           {2024, 50, false, "a turn after the winning score"},
                                           {0, gs_GameEnding, true, "a game ending below the winning score"},
                                           {2256, 14, false, "a boneyard taking in dealt dominoes"}},
                                          DrawGame::RecordValid);
    // Offsets count from the start of the game block. Each hand is a 4-byte count and 28 dominoes
    // of 8 bytes, so the computer's at 12 is followed by the player's at 240 and LeftIndex at 468.
    // The chain runs from 484 for 55 times 8 bytes to 924, the slots of 20 bytes each reach 2024,
    // and the set fills 2032 to 2256.
    dominoes::testing::ExpectExtremesRejected(r.record, DrawGame::kGameOffset,
                                              {{4, "active domino"},
                                               {12, "computer's count"},
                                               {240, "player's count"},
                                               {244, "a domino of the player's hand"},
                                               {468, "left index"},
                                               {472, "right index"},
                                               {476, "left end"},
                                               {480, "right end"},
                                               {484 + 26 * 8, "a domino of the chain"},
                                               {2024, "computer's score"},
                                               {2028, "player's score"},
                                               {2032, "a domino of the set"},
                                               {2256, "boneyard index"},
                                               {2260, "winning score"}},
                                              DrawGame::RecordValid);
    // A hand whose count takes in a place of no domino (the (-1, -1) a hand
    // never holds), a domino the other hand holds too, a set that holds one
    // twice.
    const struct {
        // An offset in the game block and the domino written over it: 244 is the player's first
        // place, 2032 the first domino of the set. The set's second domino written over its first
        // leaves the set holding it twice.
        std::size_t at;
        TDomino d;
    } twice[] = {{244, kNoDomino}, {244, g.ComputerHand.at(1)}, {2032, g.DominoSet[1]}};
    for (const auto& c : twice) {
        // Each case starts from the good record, so a rejection comes from that one change.
        RecordBuffer bad = r.record;
        c.d.write(bad, DrawGame::kGameOffset + c.at);
        EXPECT_FALSE(DrawGame::RecordValid(bad)) << c.at << ": " << c.d.First << "-" << c.d.Second;
    }
    // Only the end of a hand scores: before it both scores are below the
    // winning score, and one past it only where the game ends.
    dominoes::testing::ExpectStates(
        r.record, DrawGame::kGameOffset,
        {{"a hand ended at the winning score", {{0, gs_EndOfHand, true}, {2028, 50}}},
         {"a hand saved as ended that is not over", {{0, gs_EndOfHand, true}}},
         {"the game ending after the hand's points", {{0, gs_GameEnding, true}, {2024, 50 - 1 + kMostHandPoints}},
          true}},
        DrawGame::RecordValid);

    // The places that carry no meaning (hand places beyond their counts,
    // the chain outside its two ends, the slots, the padding) may hold zeros
    // or anything else another writer left: the game reads the same.
    for (std::uint8_t fill : {std::uint8_t(0x00), std::uint8_t(0xEE)}) {
        // Names the fill value in any failure message from this round.
        SCOPED_TRACE(int(fill));
        RecordBuffer other = r.record;
        const std::size_t at = DrawGame::kGameOffset;
        using dominoes::testing::FillBytes;
        FillBytes(other, 7, 12, fill);
        // The three bytes after the single bytes at 0 and 8 are padding that brings the next
        // integer to a multiple of 4.
        for (std::size_t pad : {1u, 9u}) FillBytes(other, at + pad, at + pad + 3, fill);
        dominoes::testing::FillUnusedHandPlaces(other, at + 12, fill);
        dominoes::testing::FillUnusedHandPlaces(other, at + 240, fill);
        // Position p starts at 484 + (p - 1) * 8, so position 27 starts at 484 + 26 * 8, where
        // this fill stops. Positions 27 and 28 hold the two dominoes of the chain and must stay
        // intact.
        FillBytes(other, at + 484, at + 484 + 26 * 8, fill);     // positions 1..26
        FillBytes(other, at + 484 + 28 * 8, at + 2024, fill);    // positions 29..55 and the slots
        ASSERT_TRUE(DrawGame::RecordValid(other));
        DrawGame same;
        EXPECT_EQ(same.read(other), gs_PlayerPlay);
        // SameHand is used in place of the plain comparison made earlier, since the hand places
        // beyond the counts now hold filler.
        EXPECT_TRUE(dominoes::testing::SameHand(same.PlayerHand, back.PlayerHand));
        EXPECT_TRUE(dominoes::testing::SameHand(same.ComputerHand, back.ComputerHand));
        EXPECT_EQ(same.LeftIndex, 27);
        EXPECT_EQ(same.RightIndex, 28);
        // Just the two dominoes between the ends are compared, not the whole Chain, because the
        // other positions were overwritten.
        EXPECT_EQ(same.at(27), back.at(27));
        EXPECT_EQ(same.at(28), back.at(28));
        EXPECT_EQ(same.LeftEnd, back.LeftEnd);
        EXPECT_EQ(same.RightEnd, back.RightEnd);
        EXPECT_EQ(same.DominoSet, back.DominoSet);
        EXPECT_EQ(same.NextBoneyardIndex, back.NextBoneyardIndex);
    }
    std::filesystem::remove(path);
}

TEST(DrawFiles, OptionsRecordDefaultsAndChecks) {
    const RecordBuffer d = TOptions{}.write();
    // Four single bytes at 0 to 3, then the voice rate at 4 and the three integers at 8, 12 and
    // 16, which end at 20.
    ASSERT_EQ(d.size(), 20u);
    // The defaults: music off, sound effects on, verbose speech on, colour choice 2.
    EXPECT_EQ(d.getByte(0), 0);
    EXPECT_EQ(d.getByte(1), 1);
    EXPECT_EQ(d.getByte(2), 1);
    EXPECT_EQ(d.getByte(3), 2);
    EXPECT_EQ(d.getInteger(16), 100);
    EXPECT_TRUE(TOptions::Valid(d));
    TOptions o;
    // Values unlike the defaults and unlike each other, so a swapped or skipped field shows. With
    // 3 games played, the 4 games won tried further down breaks the rule that wins cannot exceed
    // games played.
    o.GamesPlayed = 3;
    o.GamesWon = 2;
    o.WinningScore = 75;
    const TOptions back = TOptions::read(o.write());
    EXPECT_EQ(back.GamesPlayed, 3);
    EXPECT_EQ(back.GamesWon, 2);
    EXPECT_EQ(back.WinningScore, 75);
    // A damaged file: random bytes, 0xFF, and one value out of range per
    // kind of field.
    dominoes::testing::ExpectDamagedRejected(o.write(), dominoes::testing::OptionsReadable<TOptions>,
                                             {{0, 2, true, "music switch"},
                                              {1, 2, true, "sound switch"},
                                              {2, 2, true, "verbose switch"},
                                              {4, -11, false, "voice rate"},
                                              {3, 0, true, "colour choice"},
                                              {8, -1, false, "negative games played"},
                                              {12, -1, false, "negative games won"},
                                              {12, 4, false, "more won than played"},
                                              {16, 60, false, "winning score"}});
    dominoes::testing::ExpectExtremesRejected(
        o.write(), 0, {{8, "games played"}, {12, "games won"}, {16, "winning score"}},
        dominoes::testing::OptionsReadable<TOptions>);
    // Counts at the ceiling read; one more game recorded leaves them there.
    TOptions most = o;
    // Equal counts are valid, since every game played may have been won.
    most.GamesPlayed = most.GamesWon = kMostCount;
    dominoes::CountGameIn(most.GamesPlayed, most.GamesWon, true);
    EXPECT_EQ(most.GamesPlayed, kMostCount);
    EXPECT_EQ(most.GamesWon, kMostCount);
    EXPECT_TRUE(dominoes::testing::OptionsReadable<TOptions>(most.write()));
    // The wins are still no more than the games played, so it is the ceiling alone that makes this
    // record unreadable.
    most.GamesPlayed = kMostCount + 1;
    EXPECT_FALSE(dominoes::testing::OptionsReadable<TOptions>(most.write()));
}
