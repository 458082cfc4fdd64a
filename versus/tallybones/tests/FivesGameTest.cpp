// The fives-and-threes layout: arms, placing, pip totals and points, the
// arm question, the computer's choice, the end of a hand, the files.
#include <gtest/gtest.h>

#include <filesystem>

#include <tuple>

#include "DominoTesting.h"

#include "FivesGame.h"
#include "platform/Counts.h"

using namespace korvane;
using namespace korvane::dominoes;
using korvane::dominoes::testing::HandOf;
using namespace korvane::tallybones;

namespace {

// Puts the double down as the spinner and nothing else. While the left and right sides are bare
// each counts the whole double, and up and down count one half each, so a 5-5 totals 10 + 10 + 5 +
// 5 = 30.
FivesGame WithSpinner(int pip, int type = gt_Fives) {
    FivesGame g;
    g.GameType = type;
    g.PlaceSpinner({pip, pip});
    return g;
}

}  // namespace

// A total scores its quotient when the divisor goes into it evenly and nothing otherwise, and the
// combined type adds the two results: 30 gives 30 / 3 = 10, 30 / 5 = 6, together 16. In the last
// row the 5-5 at the right end counts one half, not both, so the total is 0 + 5 + 5 + 5 = 15.
TEST(FivesLayout, PipTotalsAndPointsByGameType) {
    const struct {
        int spinner;
        std::vector<std::pair<int, TDomino>> plays;  // arm, domino
        int total, threes, fives, both;
    } cases[] = {
        {5, {}, 30, 10, 6, 16},
        {6, {}, 36, 12, 0, 12},
        {0, {}, 0, 0, 0, 0},
        {4, {{arm_Left, {4, 1}}}, 17, 0, 0, 0},        // 1 + 8 + 4 + 4
        {3, {{arm_Up, {3, 6}}}, 21, 7, 0, 7},          // 6 + 6 + 6 + 3
        {5, {{arm_Left, {5, 0}}, {arm_Right, {5, 5}}}, 15, 5, 3, 8},
    };
    for (const auto& c : cases) {
        FivesGame g = WithSpinner(c.spinner);
        // A refused domino would leave the layout short and make the totals below meaningless, so
        // the test stops here.
        for (const auto& [a, d] : c.plays) ASSERT_TRUE(g.PlaceOnArm(d, a));
        EXPECT_EQ(g.PipTotal(), c.total) << c.spinner;
        EXPECT_EQ(PointsForTotal(c.total, gt_Threes), c.threes);
        EXPECT_EQ(PointsForTotal(c.total, gt_Fives), c.fives);
        EXPECT_EQ(PointsForTotal(c.total, gt_FivesAndThrees), c.both);
    }
    // Both 3 and 5 divide 30, yet a game type outside the three known ones scores nothing.
    EXPECT_EQ(PointsForTotal(30, 9), 0);
}

// PlayableArms answers with one bit per arm, zero when neither half fits. PlaceOnArm makes the
// same check itself and returns false, so a caller that skips the mask still cannot put a domino
// where it does not match.
TEST(FivesLayout, ArmsTakeMatchingDominoesAndStoreThemInDrawingOrder) {
    FivesGame g;
    EXPECT_EQ(g.PlayableArms({1, 2}), kAllArms);  // before the spinner anything opens
    g.PlaceSpinner({3, 3});
    EXPECT_EQ(g.PlayableArms({3, 5}), kAllArms);
    EXPECT_EQ(g.PlayableArms({1, 5}), 0);
    EXPECT_FALSE(g.PlaceOnArm({1, 5}, arm_Left));
    // A double matching the end leaves it as it was.
    FivesGame d = WithSpinner(4);
    // The 4-3 turns its 4 to the spinner and leaves 3 open. The 3-3 then raises the count to 2
    // while the open end stays 3.
    ASSERT_TRUE(d.PlaceOnArm({4, 3}, arm_Right));
    ASSERT_TRUE(d.PlaceOnArm({3, 3}, arm_Right));
    EXPECT_EQ(d.arm(arm_Right).EndPips, 3);
    EXPECT_EQ(d.arm(arm_Right).Count, 2);

    // Each arm, sixteen times, always the end's pip followed by the next:
    // the stored order is (open, matched) where the table says so.
    const std::vector<int> openFirst[] = {
        {1, 2, 3, 4, 5, 6, 7, 13, 14, 15}, {8, 9, 10, 11, 12, 16}, {1, 2, 3, 10, 11, 12, 13, 14}, {4, 5, 6, 7, 8, 9, 15, 16}};
    // Arms are numbered from 1 and the table from 0, hence the a - 1. The stored order matters to
    // drawing: where a domino is kept (open, matched), its first half is the one facing away from
    // the spinner.
    for (int a = arm_Left; a <= arm_Down; ++a) {
        FivesGame f = WithSpinner(0);
        for (int p = 1; p <= kArmCapacity; ++p) {
            const int end = f.arm(a).EndPips;
            // The pips run 0-1, 1-2 and so on to 6-0 and then start over, so the two halves differ
            // at each step and a swapped order shows. The same domino returns at places 1, 8 and
            // 15: placing checks the match, not whether the set holds a second copy.
            const int next = (end + 1) % 7;
            ASSERT_TRUE(f.PlaceOnArm({end, next}, a)) << a << " " << p;
            const bool of = std::count(openFirst[a - 1].begin(), openFirst[a - 1].end(), p) > 0;
            EXPECT_EQ(f.arm(a).at(p), (of ? TDomino{next, end} : TDomino{end, next})) << a << " " << p;
        }
        // A full arm is closed even to a domino that fits its end. After sixteen steps the end is
        // 16 % 7 = 2, so 2-6 matches and still must not get this arm's bit.
        EXPECT_TRUE(f.ArmBlocked(a));
        EXPECT_FALSE(f.PlayableArms({f.arm(a).EndPips, 6}) & ArmBit(a));
    }
}

// The spinner stands upright, 40 wide and 80 high. The places are fixed numbers per arm, so a slip
// in one of them would leave a gap or an overlap on screen without disturbing play or scoring.
TEST(FivesLayout, SlotsJoinTheSpinnerAndEachOther) {
    FivesGame g;
    // The first slot of each arm touches the spinner (360,250)-(400,330).
    EXPECT_EQ(g.arm(arm_Left).slot(1).Right, 360);
    EXPECT_EQ(g.arm(arm_Right).slot(1).Left, 400);
    EXPECT_EQ(g.arm(arm_Up).slot(1).Bottom, 250);
    EXPECT_EQ(g.arm(arm_Down).slot(1).Top, 330);
    for (const TLayoutArm& a : g.Arms)
        for (int p = 1; p <= kArmCapacity; ++p) {
            const TArmSlot& s = a.slot(p);
            // A lying domino is 80 by 40 and a standing one 40 by 80. The orientation and the
            // rectangle are stored separately, and this holds them together for all sixteen places
            // of the four arms.
            EXPECT_EQ(s.Right - s.Left, s.Orientation == kHorizontal ? 80 : 40);
            EXPECT_EQ(s.Bottom - s.Top, s.Orientation == kHorizontal ? 40 : 80);
        }
}

TEST(FivesLayout, PreviewCoversTheSpinnerSideThatCountedTwice) {
    FivesGame g = WithSpinner(5);
    // The 2 replaces the left side's 10: 2 + 10 + 5 + 5 = 22, which 5 does not divide. TotalAfter
    // leaves the game as it was. Had the 5-2 stayed on the left, the 5-0 tried upward next would
    // give 17 and not 10 + 10 + 0 + 5 = 25.
    EXPECT_EQ(g.TotalAfter({5, 2}, arm_Left), 22);
    EXPECT_EQ(PreviewText(g.Points(22)), "This play will score 0 points.");
    EXPECT_EQ(g.TotalAfter({5, 0}, arm_Up), 25);
    EXPECT_EQ(g.TotalAfter({2, 5}, arm_Down), 27);
    // Neither half matches the spinner's 5, so there is no total to give. The caller has to test
    // the result before it works out points.
    EXPECT_FALSE(g.TotalAfter({1, 2}, arm_Down));
    EXPECT_EQ(PreviewText(1), "This play will score 1 point.");
}

TEST(FivesLayout, ArmQuestionOnlyWhenTheChoiceMatters) {
    FivesGame g = WithSpinner(3);
    // On a bare 3-3 the 3-5 makes 5 + 6 + 3 + 3 = 17 on a side but 6 + 6 + 5 + 3 = 20 up or down.
    // The player gains by choosing, so the question is due although all four arms accept the
    // domino.
    EXPECT_TRUE(g.ArmChoiceMatters({3, 5}, g.PlayableArms({3, 5})));
    // Left and right both ending in 5, up and down in 3: 2-5 goes left or right.
    FivesGame s = WithSpinner(3);
    s.PlaceOnArm({3, 5}, arm_Left);
    s.PlaceOnArm({3, 5}, arm_Right);
    // Both sides end in 5, so the 2-5 leaves the same open 2 and the same total on either one.
    // With nothing to decide, the arm can be drawn at random instead of asking.
    const std::uint8_t mask = s.PlayableArms({2, 5});
    EXPECT_EQ(mask, ArmBit(arm_Left) | ArmBit(arm_Right));
    EXPECT_FALSE(s.ArmChoiceMatters({2, 5}, mask));
    // A fixed seed keeps the draws repeatable. The twenty rounds check that an arm outside the
    // mask does not come up, not that both arms of the mask do.
    Random rng(1);
    for (int i = 0; i < 20; ++i) {
        const int a = FivesGame::RandomArm(mask, rng);
        EXPECT_TRUE(a == arm_Left || a == arm_Right);
    }
    // 2-4 offered on an arm ending 2 and on one ending 4.
    FivesGame h = WithSpinner(3);
    h.PlaceOnArm({3, 2}, arm_Left);
    h.PlaceOnArm({3, 4}, arm_Right);
    h.PlaceOnArm({3, 6}, arm_Up);
    h.PlaceOnArm({3, 6}, arm_Down);
    // The 2-4 leaves 4 open on the left, for 4 + 4 + 6 + 6 = 20, and 2 open on the right, for 2 +
    // 2 + 6 + 6 = 16. Two arms are again on offer, but this time the results differ.
    EXPECT_TRUE(h.ArmChoiceMatters({2, 4}, h.PlayableArms({2, 4})));
    // The last argument picks the long or the short wording. Both name just the arms in the mask,
    // in the order left, right, up, down.
    EXPECT_EQ(ArmQuestion({3, 5}, kAllArms, true),
              "On which arm do you want to play your Three Five. domino? Hit L to play it to the left arm. Hit R to "
              "play it to the right arm. Hit U to play it to the up arm. Hit D to play it to the down arm. ");
    EXPECT_EQ(ArmQuestion({3, 5}, ArmBit(arm_Right) | ArmBit(arm_Down), false),
              "Three Five.. Which arm? R ; D; Hit Escape to cancel.");
}

TEST(FivesComputer, ChoosesTheBestScoreThenTheHeaviestOnTheFirstArm) {
    // Spinner 5-5 alone: 5-0 scores 4 on the left, 5 up.
    FivesGame g = WithSpinner(5);
    // The 6-1 does not fit and is passed over. The 5-0 reaches 25 on the up arm and on the down
    // arm alike, and up has to win that tie. The halves may be given in either order, and
    // positions in a hand count from 1.
    g.ComputerHand = HandOf({{6, 1}, {0, 5}});
    ArmPlay p = g.ChooseComputerDomino();
    EXPECT_EQ(p.position, 2);
    EXPECT_EQ(p.arm, arm_Up);

    // Nothing scores: the heaviest playable, left, right, down, up.
    FivesGame n = WithSpinner(6);
    n.PlaceOnArm({6, 1}, arm_Left);
    n.PlaceOnArm({6, 1}, arm_Right);
    // Points come before weight: the 1-2 has 3 pips against 10 for the 6-4, but it makes 15 and
    // scores, while the others score nothing. Either side would do, and left is taken first.
    n.ComputerHand = HandOf({{1, 2}, {6, 4}, {1, 3}});
    // Total 14: 6-4 up or down makes 12, 1-3 on a side 16, 1-2 on a side 15 (3 points).
    p = n.ChooseComputerDomino();
    EXPECT_EQ(p.position, 1);
    EXPECT_EQ(p.arm, arm_Left);
    // The 1-1 leaves the end at 1 and the total at 14, and the 6-4 makes 12, so weight decides.
    // The 6-4 fits up and down, and this time down comes first, the reverse of the order among
    // scoring plays. Changing one order must leave the other alone.
    n.ComputerHand = HandOf({{1, 1}, {6, 4}});
    p = n.ChooseComputerDomino();
    EXPECT_EQ(p.position, 2);  // 6-4 heavier than 1-1, neither scores
    EXPECT_EQ(p.arm, arm_Down);

    // Equal ratings go to the heavier domino, then to the arm order.
    FivesGame t = WithSpinner(0, gt_Threes);
    t.ComputerHand = HandOf({{0, 3}, {0, 6}});
    // With all ends blank, the 0-6 makes 6 wherever it goes. Four equal plays of one domino are
    // left, and the first arm in order gets it.
    p = t.ChooseComputerDomino();  // 0-6 scores 2 on every arm, 0-3 scores 1
    EXPECT_EQ(p.position, 2);
    EXPECT_EQ(p.arm, arm_Left);
}

// The points are a number of dominoes, not of pips. In the third row the hands hold 5 and 8 pips
// but two dominoes each, so they are equal. In a blocked hand the side with fewer dominoes wins
// the difference: 1 against 3 gives 2 points.
TEST(FivesHand, EndOfHandCountsDominoes) {
    FivesGame g = WithSpinner(6);
    // The set has 28 dominoes, so index 29 stands past the last one and the boneyard is empty.
    // Without that a hand with no playable domino could still draw and would not be blocked.
    g.NextBoneyardIndex = 29;
    g.GameWinningScore = 100;
    const struct {
        THand computer, player;
        const char* text;
        int c, p;
    } cases[] = {
        {{}, HandOf({{0, 0}}), "I went out and score 1 point.", 1, 0},
        {HandOf({{1, 1}, {1, 2}}), {}, "You went out and score 2 points.", 0, 2},
        {HandOf({{1, 1}, {1, 2}}), HandOf({{2, 2}, {1, 3}}),
         "The hand is blocked. Our hand values are equal. Neither of us scores anything.", 0, 0},
        {HandOf({{1, 1}}), HandOf({{2, 2}, {1, 3}, {2, 3}}), "The hand is blocked. I win the hand and score 2 points.",
         2, 0},
        {HandOf({{1, 1}, {1, 2}}), HandOf({{2, 2}}), "The hand is blocked. You win the hand and score 1 point.", 0,
         1},
    };
    for (const auto& c : cases) {
        // The spinner is a bare 6-6 and none of these hands holds a 6, so a row with dominoes on
        // both sides is blocked. A row with one side empty ends because that side went out, and
        // the other side's dominoes are the points.
        g.ComputerHand = c.computer;
        g.PlayerHand = c.player;
        EXPECT_TRUE(g.HandOver());
        const HandResult r = g.ScoreEndOfHand();
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.computerPoints, c.c);
        EXPECT_EQ(r.playerPoints, c.p);
    }
    // A hand that ends on the winning score says nothing.
    g.ComputerHand = HandOf({{6, 2}});
    g.PlayerHand = HandOf({{6, 3}});
    // Both hands hold a 6, so play goes on even with an empty boneyard. Raising the score to the
    // 100 needed is then the one change that ends the hand.
    EXPECT_FALSE(g.HandOver());
    g.PlayerScore = 100;
    EXPECT_TRUE(g.HandOver());
    EXPECT_EQ(g.ScoreEndOfHand().text, "");
}

TEST(FivesFiles, SavedGameRoundTripAtItsExactSize) {
    FivesGame g;
    Random rng(8);
    // The opening needs a double in one of the hands, since the search below has to find one to
    // become the spinner. The seed makes the same deal come up in each run.
    g.DealUntilDouble(rng);
    int position = 0;
    // The result says whose hand holds the double, and position is filled in with its place there.
    // Removing it while placing it keeps the domino from being both in a hand and on the layout,
    // which the record check would refuse.
    const int who = g.FindHighestDouble(position);
    g.PlaceSpinner(g.RemoveFromHand(g.Hand(who), position));
    // The computer draws until it can play, and plays: a position as play
    // leaves it, every domino of the set held once.
    while (!g.HasPlayable(g.ComputerHand)) {
        // Stops the test if the boneyard runs dry, as the loop would otherwise have nothing left
        // to draw.
        ASSERT_FALSE(g.BoneyardEmpty());
        g.AppendToHand(g.ComputerHand, g.TakeFromBoneyard());
    }
    const ArmPlay play = g.ChooseComputerDomino();
    ASSERT_TRUE(g.PlaceOnArm(g.RemoveFromHand(g.ComputerHand, play.position), play.arm));
    g.GameType = gt_Threes;
    g.GameWinningScore = 75;
    // The two scores differ so that a mix-up would show, and both stay under 75, because a record
    // saved during play is unreadable once a score has reached the winning score.
    g.ComputerScore = 12;
    g.PlayerScore = 9;
    g.WhoseTurn = 2;

    const std::string path = (std::filesystem::temp_directory_path() / "tallybones_round_trip.gam").string();
    const TaggedGameFile file(TallybonesSavedGame(), path);
    // NewRecord supplies the buffer with its tag, and the game then writes its own block behind
    // it. Writing the file comes last, when both parts are in place.
    RecordBuffer rec = file.NewRecord();
    g.write(rec, gs_ComputerPlay);
    ASSERT_TRUE(file.Write(rec));
    EXPECT_EQ(std::filesystem::file_size(path), 2576u);
    const auto bytes = ReadRecordFile(path, 2576);
    ASSERT_TRUE(bytes);
    // The tag is stored as a length byte of 6 followed by its six characters, so it takes the
    // first seven bytes of the file.
    EXPECT_EQ(bytes->getByte(0), 6);
    EXPECT_EQ(bytes->getShortString(0, 10), "QAL001");
    EXPECT_EQ(file.Probe(), SavedGameCheck::Current);
    const Resumed r = file.Read();
    ASSERT_EQ(r.result, ResumeResult::Ok);
    // Reading goes into a fresh game, so whatever matches below must have come from the record.
    // The return value is the saved state, which the caller has to set itself.
    FivesGame back;
    EXPECT_EQ(back.read(r.record), gs_ComputerPlay);
    EXPECT_EQ(back.Spinner, g.Spinner);
    EXPECT_EQ(back.PlayerHand, g.PlayerHand);
    EXPECT_EQ(back.ComputerHand, g.ComputerHand);
    EXPECT_EQ(back.DominoSet, g.DominoSet);
    EXPECT_EQ(back.arm(play.arm).Count, 1);
    EXPECT_EQ(back.arm(play.arm).at(1), g.arm(play.arm).at(1));
    EXPECT_EQ(back.arm(play.arm).EndPips, g.arm(play.arm).EndPips);
    // One domino was played, so the other arms are empty. An empty arm ends in the spinner's pip
    // and not in zero, otherwise nothing but blanks could start it after a resume.
    const int empty = play.arm == arm_Left ? arm_Right : arm_Left;
    EXPECT_EQ(back.arm(empty).EndPips, g.Spinner.First);
    EXPECT_EQ(back.GameType, gt_Threes);
    EXPECT_EQ(back.GameWinningScore, 75);
    EXPECT_EQ(back.PlayerScore, 9);
    EXPECT_EQ(back.NextBoneyardIndex, g.NextBoneyardIndex);
    EXPECT_EQ(back.ActiveIndex, g.ActiveIndex);
    EXPECT_EQ(back.WhoseTurn, 2);
    EXPECT_EQ(back.PipTotal(), g.PipTotal());

    // Every value out of range makes the file unreadable.
    const std::size_t armAt = 496 + std::size_t(play.arm - 1) * 456;
    const std::size_t emptyAt = 496 + std::size_t(empty - 1) * 456;
    // Offsets count from the game block, and a true after the value marks a field of one byte.
    // Several values are plausible alone and fail against another field: changing the spinner's
    // first half makes it no longer a double, and an arm's end must agree with its last domino.
    dominoes::testing::ExpectEachRejected(r.record, FivesGame::kGameOffset,
                                          {{0, gs_None, true},
                                           {0, 16, true},
                                           {12, 29},
                                           {240, -1},
                                           {4, 0},
                                           {4, 9},
                                           {468, 7},
                                           {468, (g.Spinner.First + 1) % 7},
                                           {496 + 4, 17},
                                           {armAt + 8, 7},
                                           {2552, 30},
                                           {2552, 0},
                                           {2552, 14, false, "a boneyard taking in dealt dominoes"},
                                           {2560, 4, true},
                                           {12, g.ComputerHand.Count + 1},
                                           {2556, 60},
                                           {2328, -2},
                                           {2320, 75 + kMostPastWinning, false, "a score no play reaches"},
                                           {0, gs_GameEnding, true, "a game ending below the winning score"},
                                           {armAt, (g.arm(play.arm).EndPips + 1) % 7, false, "an end not the open half"},
                                           {emptyAt, (g.Spinner.First + 1) % 7, false, "an empty arm's end"},
                                           {emptyAt + 4, 1, false, "an arm's count past its dominoes"}},
                                          FivesGame::RecordValid);
    // Every meaningful number at an extreme makes it unreadable too.
    dominoes::testing::ExpectExtremesRejected(r.record, FivesGame::kGameOffset,
                                             {{4, "active domino"},
                                              {12, "computer's count"},
                                              {240, "player's count"},
                                              {244, "a domino of the player's hand"},
                                              {468, "spinner"},
                                              {armAt, "arm's end"},
                                              {armAt + 4, "arm's count"},
                                              {armAt + 8, "a domino on the arm"},
                                              {2320, "computer's score"},
                                              {2324, "player's score"},
                                              {2328, "a domino of the set"},
                                              {2552, "boneyard index"},
                                              {2556, "winning score"}},
                                             FivesGame::RecordValid);
    // A hand whose count takes in a place of no domino, a domino the other
    // hand holds too, a set that holds one twice.
    const struct {
        std::size_t at;
        TDomino d;
    } twice[] = {{244, kNoDomino}, {244, g.ComputerHand.at(1)}, {2328, g.DominoSet[1]}};
    for (const auto& c : twice) {
        // The copy is taken anew for each row, so one row's damage does not carry into the next.
        // Offset 244 is the first domino of the player's hand, just behind its count, and 2328 is
        // the start of the set.
        RecordBuffer bad = r.record;
        c.d.write(bad, FivesGame::kGameOffset + c.at);
        EXPECT_FALSE(FivesGame::RecordValid(bad)) << c.at << ": " << c.d.First << "-" << c.d.Second;
    }
    // The scores and the state together: in play both are below the
    // winning score; a play that reaches it ends the hand, saved as ended
    // with at most that play's points past it, and the end of the hand
    // adds its own before the game ends.
    dominoes::testing::ExpectStates(
        r.record, FivesGame::kGameOffset,
        {{"the player's turn at the winning score", {{0, gs_PlayerPlay, true}, {2324, 75}}},
         {"the computer's turn past it", {{2320, 110}}},
         {"a hand starting after it", {{0, gs_StartingHand, true}, {2320, 75}}},
         {"a hand ended by a play that reached it", {{0, gs_EndOfHand, true}, {2320, 75 - 1 + kMostPlayPoints}}, true},
         {"a hand ended past what a play scores", {{0, gs_EndOfHand, true}, {2320, 75 + kMostPlayPoints}}},
         {"a hand saved as ended that is not over", {{0, gs_EndOfHand, true}}},
         {"the game ending after the hand's points", {{0, gs_GameEnding, true}, {2320, 75 - 1 + kMostPastWinning}},
          true}},
        FivesGame::RecordValid);

    // The places that carry no meaning (hand and arm places beyond their
    // counts, the slots, the spinner's place, the padding) may hold zeros
    // or anything else another writer left: the game reads the same.
    for (std::uint8_t fill : {std::uint8_t(0x00), std::uint8_t(0xEE)}) {
        SCOPED_TRACE(int(fill));
        RecordBuffer other = r.record;
        const std::size_t at = FivesGame::kGameOffset;
        using dominoes::testing::FillBytes;
        FillBytes(other, 7, 12, fill);  // the tag's unused bytes and the padding after it
        // These are the three bytes behind each one-byte value, up to the next multiple of four.
        for (std::size_t pad : {1u, 9u, 2561u}) FillBytes(other, at + pad, at + pad + 3, fill);
        dominoes::testing::FillUnusedHandPlaces(other, at + 12, fill);
        dominoes::testing::FillUnusedHandPlaces(other, at + 240, fill);
        FillBytes(other, at + 476, at + 496, fill);  // the spinner's orientation and place
        for (std::size_t a = 0; a < 4; ++a) {
            const std::size_t base = at + 496 + a * 456;
            // The arm's count decides where the unused part starts: with one domino it runs from
            // base + 16 to base + 456, taking in the empty places and all the slots. The end and
            // the count in front of it stay intact.
            FillBytes(other, base + 8 + std::size_t(other.getInteger(base + 4)) * 8, base + 456, fill);
        }
        ASSERT_TRUE(FivesGame::RecordValid(other));
        FivesGame same;
        EXPECT_EQ(same.read(other), gs_ComputerPlay);
        // The hands are compared up to their counts, since the places beyond them may now hold the
        // fill. For the same reason the arms below are walked by count.
        EXPECT_TRUE(dominoes::testing::SameHand(same.PlayerHand, back.PlayerHand));
        EXPECT_TRUE(dominoes::testing::SameHand(same.ComputerHand, back.ComputerHand));
        EXPECT_EQ(same.Spinner, back.Spinner);
        for (int a = arm_Left; a <= arm_Down; ++a) {
            ASSERT_EQ(same.arm(a).Count, back.arm(a).Count);
            EXPECT_EQ(same.arm(a).EndPips, back.arm(a).EndPips);
            for (int p = 1; p <= same.arm(a).Count; ++p) EXPECT_EQ(same.arm(a).at(p), back.arm(a).at(p));
        }
        EXPECT_EQ(same.PipTotal(), back.PipTotal());
        EXPECT_EQ(same.DominoSet, back.DominoSet);
        EXPECT_EQ(same.NextBoneyardIndex, back.NextBoneyardIndex);
        EXPECT_EQ(same.GameType, back.GameType);
    }
    std::filesystem::remove(path);
}

// Offsets in this record are fixed: the switches first, three pairs of played and won from 12, the
// winning score at 36 and the game type at 40. The types run from 1 to 3, so the pair for type 2
// sits at 12 + 8 = 20, and type 1 is Stats[0].
TEST(FivesFiles, OptionsRecordDefaultsAndChecks) {
    const RecordBuffer d = TOptions{}.write();
    ASSERT_EQ(d.size(), 44u);
    EXPECT_EQ(d.getByte(0), 0);
    EXPECT_EQ(d.getByte(1), 1);
    EXPECT_EQ(d.getByte(2), 1);
    EXPECT_EQ(d.getByte(8), 2);
    EXPECT_EQ(d.getInteger(36), 100);
    EXPECT_EQ(d.getByte(40), gt_Fives);
    EXPECT_TRUE(TOptions::Valid(d));
    TOptions o;
    o.stats(gt_Threes) = {4, 3};
    o.WinningScore = 75;
    o.OptionGameType = gt_FivesAndThrees;
    o.SchemeChoice = 1;
    const TOptions back = TOptions::read(o.write());
    EXPECT_EQ(back.Stats[0].Played, 4);
    EXPECT_EQ(back.Stats[0].Won, 3);
    EXPECT_EQ(back.WinningScore, 75);
    EXPECT_EQ(back.OptionGameType, gt_FivesAndThrees);
    EXPECT_EQ(back.SchemeChoice, 1);
    // A damaged file: random bytes, 0xFF, and one value out of range per
    // kind of field.
    TOptions good;
    // Five played and two won gives the damage rows something to contradict: a 6 at offset 24 is a
    // fine number by itself but is more than the 5 at offset 20.
    good.stats(gt_Fives) = {5, 2};
    dominoes::testing::ExpectDamagedRejected(good.write(), dominoes::testing::OptionsReadable<TOptions>,
                                             {{0, 2, true, "music switch"},
                                              {1, 2, true, "sound switch"},
                                              {2, 7, true, "verbose switch"},
                                              {4, 11, false, "voice rate"},
                                              {8, 3, true, "colour choice"},
                                              {8, 0, true, "colour choice"},
                                              {12, -1, false, "negative games played"},
                                              {24, -1, false, "negative games won"},
                                              {24, 6, false, "more won than played"},
                                              {36, 60, false, "winning score"},
                                              {40, 0, true, "game type"},
                                              {40, 4, true, "game type"}});
    dominoes::testing::ExpectExtremesRejected(good.write(), 0,
                                              {{12, "threes played"},
                                               {16, "threes won"},
                                               {20, "fives played"},
                                               {24, "fives won"},
                                               {28, "fives and threes played"},
                                               {32, "fives and threes won"},
                                               {36, "winning score"}},
                                              dominoes::testing::OptionsReadable<TOptions>);
    // Counts at the ceiling read; one more game recorded leaves them there.
    TOptions most = good;
    most.stats(gt_FivesAndThrees) = {kMostCount, kMostCount - 1};
    ASSERT_TRUE(dominoes::testing::OptionsReadable<TOptions>(most.write()));
    // The first win finds played at the ceiling and won one below it, so just won moves. The
    // second moves neither. Had the counts gone on rising, the program would refuse its own
    // options file at the next start and lose the statistics.
    dominoes::CountGameIn(most.stats(gt_FivesAndThrees).Played, most.stats(gt_FivesAndThrees).Won, true);
    dominoes::CountGameIn(most.stats(gt_FivesAndThrees).Played, most.stats(gt_FivesAndThrees).Won, true);
    EXPECT_EQ(most.stats(gt_FivesAndThrees).Played, kMostCount);
    EXPECT_EQ(most.stats(gt_FivesAndThrees).Won, kMostCount);
    EXPECT_TRUE(dominoes::testing::OptionsReadable<TOptions>(most.write()));
    most.stats(gt_FivesAndThrees).Played = kMostCount + 1;
    EXPECT_FALSE(dominoes::testing::OptionsReadable<TOptions>(most.write()));
    // A record one byte short fails on its size.
    EXPECT_FALSE(TOptions::Valid(RecordBuffer(43)));
    // The padding means nothing.
    RecordBuffer padded = good.write();
    for (std::size_t at : {3u, 9u, 10u, 11u, 41u, 42u, 43u}) padded.setByte(at, 0xA5);
    EXPECT_TRUE(dominoes::testing::OptionsReadable<TOptions>(padded));
}
