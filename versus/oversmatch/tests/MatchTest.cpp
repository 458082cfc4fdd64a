/*
 * Plays the cricket match without a window: keys go straight to the match, its speech, sounds and
 * timers land in a recording host, and its chance draws come from a queue that also checks the
 * size asked for. Most tests bring a match to the first ball, queue draws, press keys and compare
 * the texts and the numbers in Game. Draws must be queued in the order the match asks for them: an
 * extra one fails at once, an unused one when the test ends. Timers do not run by themselves; a
 * test fires them or calls their handlers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchFixture.h"

using namespace korvane;
using namespace korvane::oversmatch;
using namespace korvane::oversmatch::testing;


// ---- setting up a match -------------------------------------------------------------

TEST_F(CricketMatchTest, SetUpSpeaksTheTeamsControllerTossAndFirstBall) {
    // The set-up is keyed by hand here, since StartMatch clears the texts when it is done and they
    // are what this test is about.
    match.Start();
    EXPECT_EQ(match.State(), gs_None);
    match.StartNewMatch();
    key(VK_SPACE);
    EXPECT_EQ(match.State(), gs_ChoosingSecondTeam);
    key(VK_SPACE);  // the cursor is still on Alpha
    EXPECT_EQ(host.texts().back(), "You cannot choose the same team twice. Try again.");
    EXPECT_EQ(match.State(), gs_ChoosingSecondTeam);
    key(VK_DOWN);
    key(VK_SPACE);
    key('C');
    chance.add({{2, 1}});
    key('H');
    key('A');
    // The handler is called directly and not through fire, so the pending timer is dropped by
    // hand.
    host.timers.clear();
    // The computer draws its opening bowler with R(5), counted from 0. Players 7 to 11 bowl, so 1
    // is the second of them, Bob 8, a spin bowler.
    chance.add({{5, 1}});
    match.OnStartGameTimer();
    // InOrder allows other texts between the wanted ones, so this checks the order of the steps
    // and not that nothing else was said.
    EXPECT_TRUE(InOrder(
        host.texts(),
        {"Welcome to Korvane Vovive 20 Zezavur.",
         "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program.",
         "Use the up and down arrows to choose the first team. Hit space bar to select.",
         "Alpha will be controlled by a human player.",
         "Use the up and down arrows to choose the second team. Hit space bar to select.", "Bravo",
         "Choose Human or Computer to control Bravo. Hit H or C.", "Bravo will be controlled by the computer.",
         "Alpha to choose Heads or Tails. Hit H or T.", "Alpha called Heads.", "Alpha won the toss.",
         "Alpha. Hit A. to bat first, hit B to bowl first.",
         "The T 20 match between Alpha and Bravo is about to begin. Bravo to bowl the first ball.",
         "Spin bowler Bob 8 will bowl over number 1", "Hit Enter to bowl the first ball."}));
    EXPECT_EQ(match.Game.BattingSide.Name, "Alpha");
    EXPECT_EQ(match.Game.FieldingSide.Controller, kComputer);
    EXPECT_EQ(match.State(), gs_ReadyToBowl);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "crowd on"), host.events.end());
}

TEST_F(CricketMatchTest, ComputerWinningTheTossChoosesToBat) {
    match.Start();
    match.StartNewMatch();
    key(VK_SPACE);
    key(VK_DOWN);
    key(VK_SPACE);
    key('C');
    chance.add({{2, 1}, {2, 1}});  // heads, and Alpha called tails; Bravo bats
    key('T');
    EXPECT_TRUE(InOrder(host.texts(), {"Alpha called Tails.", "Bravo won the toss.", "Bravo chooses to bat first."}));
    EXPECT_EQ(match.State(), gs_StartingMatch);
    // No draw is queued for the bowler. Alpha is a person's side and chooses by key, so an R(5)
    // here would fail as unscripted.
    match.OnStartGameTimer();  // Alpha, a person, bowls
    EXPECT_TRUE(InOrder(host.texts(),
                        {"The T 20 match between Bravo and Alpha is about to begin. Alpha to bowl the first ball.",
                         "Alpha, use the up and down arrows to choose a bowler for over 1. Space bar to select."}));
}

TEST_F(CricketMatchTest, TeamFilesThatBreakTheRulesAreRefusedAndTheListStays) {
    // MakeTeam gives five bowlers. Without player 7 there are four, and at 4 overs each they could
    // bowl only 16 of the 20 overs.
    TTeam four = MakeTeam("Aardvarks", "Ava");
    four.TeamInfo[6].BowlingStyle = bwlstyle_None;
    four.TeamInfo[6].BowlingStrength = bwlstrength_None;
    // Both files are written as raw records, which puts the rules to the test where the match
    // loads a team. Their names come before Alpha, so the cursor meets them first.
    ASSERT_TRUE(WriteRecordFile(TeamFilePath(teams(), "Aardvarks"), four.write()));
    TTeam zero = MakeTeam("Abacus", "Abe");
    // 0 is none of the batting strengths 1 to 3.
    zero.TeamInfo[0].BattingStrength = 0;
    ASSERT_TRUE(WriteRecordFile(TeamFilePath(teams(), "Abacus"), zero.write()));
    match.Start();
    match.StartNewMatch();
    key(VK_SPACE);  // Aardvarks
    EXPECT_EQ(host.texts().back(),
              "The team file of Aardvarks is missing or damaged, so Aardvarks cannot play. Choose another team.");
    key(VK_DOWN);
    key(VK_SPACE);  // Abacus
    EXPECT_EQ(host.texts().back(),
              "The team file of Abacus is missing or damaged, so Abacus cannot play. Choose another team.");
    EXPECT_EQ(match.State(), gs_ChoosingFirstTeam);
    // The text that confirms a first team must not have been spoken on the way, or one of the two
    // was accepted before it was refused.
    for (const std::string& t : host.texts()) EXPECT_EQ(t.find("controlled by a human"), std::string::npos);
}

TEST_F(CricketMatchTest, NewMatchNeedsTwoTeams) {
    std::filesystem::remove(TeamFilePath(teams(), "Bravo"));
    match.Start();
    match.StartNewMatch();
    // One team is left, and it cannot play itself, so the match stays idle. With the second file
    // gone too, the player is told how to make teams.
    EXPECT_EQ(match.State(), gs_None);
    std::filesystem::remove(TeamFilePath(teams(), "Alpha"));
    match.StartNewMatch();
    EXPECT_EQ(host.texts().back(), "There are no teams in the Teams folder. Hit T to create teams in the Team Builder.");
    EXPECT_EQ(match.State(), gs_None);
}

// ---- the bowler ----------------------------------------------------------------------

TEST_F(CricketMatchTest, PersonsBowlerRulesAndTheForfeit) {
    StartMatch(false, true);
    for (int ball = 0; ball < 6; ++ball) {
        chance.add({{6, 0}, {100, 25}});  // blocked, no run
        key(VK_RETURN);
    }
    // The ends change after the over, so Ann 2 faces next although no run was taken.
    EXPECT_TRUE(InOrder(host.texts(), {"Blocked. No run.", "End of over! Bob 7 has bowled a maiden over.",
                                       "Ann 2 is facing next delivery.",
                                       "Bravo, use the up and down arrows to choose a bowler for over 2. Space bar "
                                       "to select."}));
    EXPECT_EQ(match.Game.FieldingSide.bowler(1).Maidens, 1);
    // The list opens on the first bowler, Bob 7, who has just bowled.
    key(VK_SPACE);
    EXPECT_EQ(host.texts().back(), "You cannot bowl the same bowler in consecutive overs. Try again.");
    key(VK_DOWN);
    EXPECT_EQ(host.texts().back(), "Bob 8, Spin bowler, 0 overs, no maidens, no wickets, no runs.");
    // Four overs are the most one bowler may have. The count is set by hand to reach that limit at
    // once.
    match.Game.FieldingSide.bowler(2).Overs = 4;
    key(VK_SPACE);
    EXPECT_EQ(host.texts().back(), "This bowler has already bowled 4 overs. Try again.");
    // From Bob 8 the first Up goes to Bob 7, and the second wraps round to the end of the list.
    key(VK_UP);
    key(VK_UP);
    EXPECT_EQ(host.texts().back(), "Bob 11, Pace bowler, 0 overs, no maidens, no wickets, no runs.");
    key(VK_SPACE);
    // The prompt for the ball is spoken last, so the announcement stands one before it.
    EXPECT_EQ(host.texts()[host.texts().size() - 2], "Pace bowler Bob 11 will bowl over number 2");
    EXPECT_EQ(match.State(), gs_ReadyToBowl);

    // Only the bowler of the last over has overs left.
    for (int k = 1; k <= kBowlers; ++k) match.Game.FieldingSide.bowler(k).Overs = k == 5 ? 3 : 4;
    match.Game.FieldingSide.Overs = 19;
    host.clear();
    match.StartNextOver();
    // The whole event list is compared: the match ends without a result step, the crowd stops and
    // the menu comes back.
    EXPECT_EQ(host.events, (std::vector<std::string>{
                               "sound+wait: BowlerError",
                               "wait: Bravo cannot bowl out the innings. The match is awarded to Alpha.",
                               "crowd off",
                               "say: Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the "
                               "program."}));
    EXPECT_EQ(match.State(), gs_None);
}

TEST_F(CricketMatchTest, LastOverIsAnnouncedAsTheLast) {
    StartMatch(false, true);
    // With 19 overs done the next is the twentieth, which is announced in words and not by number.
    // Down is needed because Bob 7 bowled last.
    match.Game.FieldingSide.Overs = 19;
    match.StartNextOver();
    key(VK_DOWN);
    key(VK_SPACE);
    EXPECT_TRUE(InOrder(host.texts(), {"Spin bowler Bob 8 will bowl the last over."}));
}

TEST_F(CricketMatchTest, ComputerBowlerIsDrawnAmongThoseWithFewestOvers) {
    // The draw of 3 counts from 0 and gives bowler 4.
    StartMatch(true, true, 3);
    EXPECT_EQ(match.Game.Bowler, 4);
    auto& f = match.Game.FieldingSide;
    // Four bowlers have one over and bowler 3 has none, which agrees with the 4 overs of the side.
    for (int k = 1; k <= kBowlers; ++k) f.bowler(k).Overs = k == 3 ? 0 : 1;
    f.Overs = 4;
    // The computer draws again until it hits a bowler with the fewest overs: 0 is bowler 1 and 4
    // is bowler 5, each with one over behind him, then 2 is bowler 3 with none.
    chance.add({{5, 0}, {5, 4}, {5, 2}});
    match.StartNextOver();
    EXPECT_EQ(match.Game.Bowler, 3);
    EXPECT_EQ(host.texts().front(), "Pace bowler Bob 9 will bowl over number 5");
    // Over 6: all level, the last over's bowler may bowl again.
    for (int k = 1; k <= kBowlers; ++k) f.bowler(k).Overs = 1;
    f.Overs = 5;
    // With everybody on one over the first draw is good enough, even though it names the bowler of
    // the over before. A person's side would be refused that choice.
    chance.add({{5, 2}});
    match.StartNextOver();
    EXPECT_EQ(match.Game.Bowler, 3);
}

// ---- ball outcomes -----------------------------------------------------------------------

struct BallCase {
    const char* name;
    bool spin;
    // 1 is the strongest and 3 the weakest. It sets the size of the draw for an aggressive stroke
    // in the air: R(10), R(8) or R(6) for 1, 2 or 3.
    std::uint8_t batting;  // striker's batting strength
    // Sets the size of the draw that settles an appeal after a miss: R(6), R(8) or R(10) for 1, 2
    // or 3.
    std::uint8_t bowling;  // bowler's bowling strength
    std::vector<std::pair<int, int>> draws;
    // 0 marks a delivery that is over without asking the batsman for a stroke.
    int stroke;  // 'A', 'C' or 0
    std::vector<std::string> lines;
    // Totals of the batting side, then the balls counted to the over. The run for a wide or
    // no-ball is in both runs and extras, while the ball is not counted: a wide gives 1, 1, 0, 0.
    int runs, extras, wickets, balls;
};

TEST_F(CricketMatchTest, BallOutcomesFromForcedDraws) {
    // To read a row, take "four": R(6) = 1 is a short ball, A plays it aggressively, R(6) = 3
    // sends it to the boundary and R(21) = 7 makes it 4. Where a stroke is run, R(6) = 1, 3 or 5
    // gives 1, 2 or 3 runs. Some rows sit on either side of a limit: after a spinner's R(6) = 0,
    // R(100) = 24 is a no-ball, while 25 goes on to the doosra.
    const BallCase cases[] = {
        {"wide", false, 2, 2, {{6, 0}, {100, 0}}, 0, {"Wide!", "Hit Enter to bowl the first ball."}, 1, 1, 0, 0},
        {"blocked", false, 2, 2, {{6, 0}, {100, 25}}, 0, {"Blocked. No run."}, 0, 0, 0, 1},
        {"four", false, 2, 2, {{6, 1}, {6, 3}, {21, 7}}, 'A',
         {"Short ball! Play a stroke.", "Lovely timing!  Dispatched to the boundary for 4!"}, 4, 0, 0, 1},
        {"six", false, 2, 2, {{6, 2}, {6, 5}, {18, 13}}, 'A',
         {"Good length ball! Play a stroke.", "Stands and delivers!  6 runs!"}, 6, 0, 0, 1},
        {"hack", false, 2, 2, {{6, 3}, {6, 0}, {100, 75}}, 'A',
         {"Swing delivery! Play a stroke.", "Horrible hack! Fielded. No run."}, 0, 0, 0, 1},
        {"nudged", false, 2, 2, {{6, 4}, {6, 3}, {6, 3}}, 'C', {"Yorker! Play a stroke.", "Nudged!", "2 runs."},
         2, 0, 0, 1},
        {"dive", false, 2, 2, {{6, 1}, {6, 2}, {6, 0}, {4, 0}, {100, 75}}, 'C',
         {"Flicked away!", "Batsman dives for the crease, and just makes it home! 1 run.",
          "Ann 2 is facing next delivery."},
         1, 0, 0, 1},
        {"gap", false, 2, 2, {{6, 1}, {6, 1}, {8, 2}, {6, 5}}, 'A',
         {"Man in the deep!!", "Through the gap.", "3 runs."}, 3, 0, 0, 1},
        {"over the top", false, 3, 2, {{6, 1}, {6, 2}, {6, 2}, {6, 1}}, 'A',
         {"In the air!!", "Over the top!", "1 run."}, 1, 0, 0, 1},
        {"caught", false, 3, 2, {{6, 1}, {6, 2}, {6, 4}}, 'A',
         {"In the air!!", "What a catch!", "Ann 1 is out caught, for a duck. ", "Alpha is 0 for 1 after 0 point 1 overs.",
          "Ann 3 comes to the crease. "},
         0, 0, 1, 1},
        {"super catch", false, 1, 2, {{6, 1}, {6, 1}, {10, 9}}, 'A', {"Super catch!", "Ann 1 is out caught, for a duck. "},
         0, 0, 1, 1},
        {"lbw", false, 2, 1, {{6, 1}, {6, 0}, {100, 0}, {6, 3}}, 'A', {"L. B. W!", "Ann 1 is out l b w, for a duck. "}, 0,
         0, 1, 1},
        {"no-ball on appeal", false, 2, 3, {{6, 1}, {6, 0}, {100, 0}, {10, 1}, {100, 0}, {3, 2}}, 'A',
         {"No ball. Overstepped the bowling crease. Next stroke is a free hit."}, 1, 1, 0, 0},
        {"not out on appeal", false, 2, 3, {{6, 1}, {6, 0}, {100, 0}, {10, 0}, {100, 25}}, 'A', {"Not out."}, 0, 0, 0,
         1},
        {"caught behind", false, 2, 2, {{6, 1}, {6, 0}, {100, 0}, {8, 5}}, 'C', {"Caught behind!"}, 0, 0, 1, 1},
        {"slips", false, 2, 1, {{6, 1}, {6, 0}, {100, 24}, {6, 5}}, 'C', {"Caught in the slips!"}, 0, 0, 1, 1},
        {"played on", false, 2, 3, {{6, 1}, {6, 0}, {100, 0}, {10, 9}}, 'A',
         {"Played on!", "Ann 1 is out bowled, for a duck. "}, 0, 0, 1, 1},
        {"run out", false, 2, 2, {{6, 1}, {6, 2}, {6, 0}, {4, 3}}, 'C',
         {"Run out! Keeper breaks the stumps.", "Ann 1 is out run out, for a duck. "}, 0, 0, 1, 1},
        {"spin no-ball", true, 2, 2, {{6, 0}, {100, 24}, {3, 1}, {6, 1}}, 'C',
         {"No ball. Next stroke is a free hit.", "Hit A. to bat aggressively. Hit C to bat conservatively.",
          "Blocked. No run."},
         1, 1, 0, 0},
        {"doosra", true, 2, 2, {{6, 0}, {100, 25}, {4, 2}, {6, 5}, {6, 5}}, 'C',
         {"Doosra. Play a stroke.", "Swung away!", "3 runs."}, 3, 0, 0, 1},
        {"flipper", true, 2, 2, {{6, 4}, {6, 1}}, 'C', {"Flipper. Play a stroke.", "Blocked. No run."}, 0, 0, 0, 1},
    };
    for (const BallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host. A timer left by the case before could satisfy StartMatch's
        // check that the start timer is set, so all are dropped first.
        host.timers.clear();
        StartMatch(false, true);
        TGame& g = match.Game;
        // The changes go in after StartMatch, which sets the teams up anew. The style is set on
        // Game because the opening bowler, Bob 7, is a pace bowler.
        g.BattingSide.batsman(1).BattingStrength = c.batting;
        g.FieldingSide.bowler(1).BowlingStrength = c.bowling;
        g.BowlerStyle = c.spin ? bwlstyle_Spin : bwlstyle_Pace;
        // Queued only now, because StartMatch adds the toss draw itself, and draws put in earlier
        // would be handed out at the toss.
        for (const auto& d : c.draws) chance.add({d});
        key(VK_RETURN);
        if (c.stroke) {
            ASSERT_EQ(match.State(), gs_ChoosingStroke);
            key(c.stroke);
        }
        // A dismissal that may be appealed against waits for D. Firing the timer lets it stand,
        // which brings the match back to the ready state checked below.
        if (match.State() == gs_ReviewWait) fire(MatchTimer::ReviewWait);
        // Checked in each round, because a draw left over would be served to the next case.
        EXPECT_TRUE(chance.done());
        EXPECT_TRUE(InOrder(host.texts(), c.lines));
        EXPECT_EQ(g.BattingSide.Runs, c.runs);
        EXPECT_EQ(g.BattingSide.Extras, c.extras);
        EXPECT_EQ(g.BattingSide.Wickets, c.wickets);
        EXPECT_EQ(g.FieldingSide.Balls, c.balls);
        EXPECT_EQ(match.State(), gs_ReadyToBowl);
    }
}

TEST_F(CricketMatchTest, SurpriseBallsCountPerBatsman) {
    StartMatch(false, true);
    // R(6) = 5 is a surprise ball. What follows depends on how many this batsman has had: the
    // first takes no further draw, the second asks R(8), and the third and fourth ask R(3).
    chance.add({{6, 5}});
    key(VK_RETURN);
    EXPECT_EQ(host.events[0], "sound: Oooh2e");
    EXPECT_EQ(host.texts()[0], "Beats the bat! No run.");
    chance.add({{6, 5}, {8, 4}});
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Edged!", "Fielded. No run."}));
    match.Game.FreeHit = true;
    chance.add({{6, 5}, {3, 1}});
    key(VK_RETURN);
    EXPECT_EQ(host.texts().end()[-2], "Just missed the stumps! Fielded. No run.");
    EXPECT_TRUE(match.Game.FreeHit);  // the free hit stays
    // R(3) = 2 bowls the batsman, as in the hat-trick test. The free hit saves him here and is
    // used up by it.
    chance.add({{6, 5}, {3, 2}});
    key(VK_RETURN);
    EXPECT_EQ(host.texts().end()[-2], "Not out.");
    EXPECT_FALSE(match.Game.FreeHit);
    // The two balls under the free hit count as surprises like the others.
    EXPECT_EQ(match.Game.BattingSide.batsman(1).PaceSurprises, 4);
    EXPECT_EQ(match.Game.BattingSide.Wickets, 0);

    // The other batsman's first pace surprise beats the bat too; a spin
    // surprise has a count of its own.
    std::swap(match.Game.Striker, match.Game.NonStriker);
    chance.add({{6, 5}});
    key(VK_RETURN);
    EXPECT_EQ(host.texts().end()[-2], "Beats the bat! No run.");
    // Changing the style on Game is enough to make the next ball a spinner's. The first 5 is the
    // surprise and the second the stumping.
    match.Game.BowlerStyle = bwlstyle_Spin;
    chance.add({{6, 5}, {6, 5}});
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Stumped! ", "Ann 2 is out stumped, for a duck. "}));
}

TEST_F(CricketMatchTest, CatchOnAFreeHitIsNotOut) {
    struct Case {
        std::uint8_t strength;
        // The draw that decides the catch, its size set by the batting strength.
        std::pair<int, int> edge;
        const char* catchLine;
        const char* umpire;
    };
    // High draws are catches. For the weak batsman R(6) = 4 is a plain catch and 5 a super one,
    // and only that last row has the other umpire's line.
    const Case cases[] = {
        {batstrength_Medium, {8, 6}, "What a catch!", "No reaction from the umpire. Not out!"},
        {batstrength_Strong, {10, 9}, "Super catch!", "No reaction from the umpire. Not out!"},
        {batstrength_Weak, {6, 4}, "What a catch!", "No reaction from the umpire. Not out!"},
        {batstrength_Weak, {6, 5}, "Super catch!", "The umpire remains unmoved. Not out!"},
    };
    for (const Case& c : cases) {
        host.timers.clear();
        StartMatch(false, true);
        match.Game.FreeHit = true;
        match.Game.BattingSide.batsman(1).BattingStrength = c.strength;
        chance.add({{6, 1}, {6, 1}, c.edge});
        key(VK_RETURN);
        key('A');
        // No timer is fired before this: with nobody given out there is nothing to appeal against,
        // and the match goes straight to the next ball.
        EXPECT_TRUE(InOrder(host.texts(), {c.catchLine, c.umpire, "Hit Enter to bowl the next ball."}));
        EXPECT_EQ(match.Game.BattingSide.Wickets, 0);
        EXPECT_FALSE(match.Game.FreeHit);
    }
}

TEST_F(CricketMatchTest, WeakBowlersAppealNeverEndsInLbw) {
    // Goes through all ten values of the weak bowler's appeal draw, R(10).
    for (int v = 0; v < 10; ++v) {
        host.timers.clear();
        StartMatch(false, true);
        match.Game.FieldingSide.bowler(1).BowlingStrength = bwlstrength_Weak;
        chance.add({{6, 1}, {6, 0}, {100, 0}, {10, v}});
        // Values 0 and 1 lead to one more draw, R(100), where 99 is not a no-ball. The other
        // values ask for nothing more, so a draw queued for them would be left over.
        if (v <= 1) chance.add({{100, 99}});
        key(VK_RETURN);
        key('A');
        if (match.State() == gs_ReviewWait) fire(MatchTimer::ReviewWait);
        for (const std::string& t : host.texts()) {
            // The umpire's call and the dismissal text spell it differently, so each is looked for
            // in its own form.
            EXPECT_NE(t, "L. B. W!") << v;
            EXPECT_EQ(t.find("l b w"), std::string::npos) << v;
        }
    }
}

TEST_F(CricketMatchTest, DroppedCatchAsksToRun) {
    StartMatch(false, true);
    // For a medium batsman R(8) = 1 puts the catch down.
    chance.add({{6, 1}, {6, 1}, {8, 1}});
    key(VK_RETURN);
    key('A');
    // Read from the end of the events, the key flush has to come just before the question.
    EXPECT_EQ(host.events.end()[-1], "wait: Do you want to run? Hit Y or N.");
    EXPECT_EQ(host.events.end()[-2], "flush");
    EXPECT_EQ(match.State(), gs_ChoosingRun);
    // Y costs one more draw for the runs, and R(6) = 3 gives 2.
    chance.add({{6, 3}});
    key('Y');
    EXPECT_TRUE(InOrder(host.texts(), {"2 runs.", "Hit Enter to bowl the next ball."}));
    EXPECT_EQ(match.Game.BattingSide.Runs, 2);
    // N takes no draw after the drop, so none is queued for it and the score stays at 2.
    chance.add({{6, 1}, {6, 1}, {8, 0}});
    key(VK_RETURN);
    key('A');
    key('N');
    EXPECT_TRUE(InOrder(host.texts(), {"No run. ", "Hit Enter to bowl the next ball."}));
    EXPECT_EQ(match.Game.BattingSide.Runs, 2);
}

// ---- the computer batting ---------------------------------------------------------------

TEST_F(CricketMatchTest, ComputerStrokeByBattingStrength) {
    struct Case {
        std::uint8_t strength;
        int draw;
        bool aggressive;
    };
    // Each pair sits on either side of a limit: R(100) below 90, 50 or 10 makes strength 1, 2 or 3
    // play aggressively.
    const Case cases[] = {{1, 89, true}, {1, 90, false}, {2, 49, true}, {2, 50, false}, {3, 9, true}, {3, 10, false}};
    for (const Case& c : cases) {
        host.timers.clear();
        StartMatch(true, false);  // Bravo, the computer's, bats
        match.Game.BattingSide.batsman(1).BattingStrength = c.strength;
        const int edge = c.strength == 1 ? 10 : c.strength == 2 ? 8 : 6;
        // R(100) takes the place of the stroke key. The last R(6) = 1 blocks a cautious stroke but
        // puts an aggressive one in the air, so the text tells which was chosen, and only the
        // aggressive one goes on to the edge draw.
        chance.add({{6, 1}, {100, c.draw}, {6, 1}});
        if (c.aggressive) chance.add({{edge, c.strength == 1 ? 6 : c.strength == 2 ? 4 : 3}});
        key(VK_RETURN);
        // The computer is not asked for a stroke, so the text lacks the words "Play a stroke."
        EXPECT_EQ(host.texts().front(), "Short ball!");
        EXPECT_TRUE(InOrder(host.texts(), {c.aggressive ? "Man in the deep!!" : "Blocked. No run."}))
            << int(c.strength) << " " << c.draw;
    }
}

TEST_F(CricketMatchTest, ComputerRunsAfterADropUnlessItDrawsFour) {
    StartMatch(true, false);
    // After the drop R(5) decides: 4 stays and 3 runs. Only a run takes the further R(6), where 5
    // gives 3 runs.
    chance.add({{6, 1}, {100, 0}, {6, 1}, {8, 0}, {5, 4}});
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Dropped catch!", "No run. ", "Hit Enter to bowl the next ball."}));
    chance.add({{6, 1}, {100, 0}, {6, 1}, {8, 0}, {5, 3}, {6, 5}});
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Dropped catch!", "3 runs.", "Hit Enter to bowl the next ball."}));
    EXPECT_EQ(match.Game.BattingSide.Runs, 3);
}

TEST_F(CricketMatchTest, ComputerReviewsOneInTwoWithTwoLeft) {
    StartMatch(true, false);
    // Caught behind, then the review draw R(2): 0 reviews; upheld.
    chance.add({{6, 1}, {100, 0}, {6, 0}, {100, 0}, {8, 5}, {2, 0}, {100, 10}});
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Caught behind!", "Bob 1 is out caught, for a duck. ",
                                       "The umpire's decision is under review by the third umpire.",
                                       "The umpire's decision has been upheld. Bob 1 is out. ",
                                       "Bravo has one appeal remaining.", "Bravo is 0 for 1 after 0 point 1 overs."}));
    // With one left the draw is R(4); 1 lets the decision stand.
    chance.add({{6, 1}, {100, 0}, {6, 0}, {100, 0}, {8, 5}, {4, 1}});
    key(VK_RETURN);
    // The wicket stands without an R(100) for the umpire, and the appeal that was not used is
    // kept.
    EXPECT_EQ(match.Game.BattingSide.Wickets, 2);
    EXPECT_EQ(match.Game.AppealsLeft, 1);
}

// ---- reviews --------------------------------------------------------------------------------

TEST_F(CricketMatchTest, OverruledRunOutScoresTheRunAndChangesStrike) {
    StartMatch(false, true);
    // R(6) = 0 is a tight single. R(4) = 3 then has the batsman run out, where 0 would have seen
    // him home.
    chance.add({{6, 1}, {6, 2}, {6, 0}, {4, 3}});
    key(VK_RETURN);
    key('C');
    ASSERT_EQ(match.State(), gs_ReviewWait);
    EXPECT_TRUE(host.timers.count(MatchTimer::ReviewWait));
    // Only D acts while the review waits.
    EXPECT_FALSE(match.HandleStateKey(KeyEvent{VK_RETURN, ssNone}));
    host.clear();
    // 61 overrules the umpire, while 60 in the next test still upholds him.
    chance.add({{100, 61}});
    match.ReviewKey();
    // Hitting D has to stop the timer, or it would go off later for a decision already made.
    EXPECT_FALSE(host.timers.count(MatchTimer::ReviewWait));
    EXPECT_EQ(host.events, (std::vector<std::string>{
                               "wait: The umpire's decision is under review by the third umpire.",
                               "sound+wait: DRSMusic",
                               "wait: The umpire's decision has been overruled. Ann 1 is not out.",
                               "wait: Ann 2 is facing next delivery.", "wait: Alpha has 2 appeals remaining.",
                               "flush", "say: Hit Enter to bowl the next ball."}));
    // The run counts after all, and as a single it puts Ann 2 on strike. A review that succeeds
    // costs no appeal, so both are left.
    EXPECT_EQ(match.Game.BattingSide.Runs, 1);
    EXPECT_EQ(match.Game.Striker, 2);
    EXPECT_EQ(match.Game.BattingSide.Wickets, 0);
    EXPECT_EQ(match.Game.AppealsLeft, 2);
}

TEST_F(CricketMatchTest, UpheldReviewCostsAnAppealAndTheWicketStands) {
    StartMatch(false, true);
    chance.add({{6, 1}, {6, 0}, {100, 0}, {8, 5}});
    key(VK_RETURN);
    key('C');
    ASSERT_EQ(match.State(), gs_ReviewWait);
    chance.add({{100, 60}});
    match.ReviewKey();
    // The score and the new batsman come only after the umpire's decision, since an overruled
    // dismissal would need neither.
    EXPECT_TRUE(InOrder(host.texts(), {"The umpire's decision has been upheld. Ann 1 is out. ",
                                       "Alpha has one appeal remaining.", "Alpha is 0 for 1 after 0 point 1 overs.",
                                       "Ann 3 comes to the crease. ", "Hit Enter to bowl the next ball."}));
    EXPECT_EQ(match.Game.AppealsLeft, 1);
    EXPECT_EQ(match.Game.BattingSide.Wickets, 1);
    EXPECT_EQ(match.Game.FieldingSide.bowler(1).Wickets, 1);
    // With no appeals left the next dismissal stands at once.
    match.Game.AppealsLeft = 0;
    chance.add({{6, 1}, {6, 0}, {100, 0}, {8, 5}});
    key(VK_RETURN);
    key('C');
    // The match must be ready at once, with no timer fired in between.
    EXPECT_EQ(match.State(), gs_ReadyToBowl);
    EXPECT_EQ(match.Game.BattingSide.Wickets, 2);
}

TEST_F(CricketMatchTest, HatTrickLines) {
    StartMatch(false, true);
    // Each batsman is given two surprises in advance, including those still to come in, so that
    // his next is the third and R(3) = 2 bowls him.
    for (TBatsmanScore& b : match.Game.BattingSide.Batsmen) b.PaceSurprises = 2;
    for (int w = 0; w < 3; ++w) {
        chance.add({{6, 5}, {3, 2}});
        // Return follows directly on the last wicket. Being bowled this way leaves no review wait,
        // in which the key would not act.
        key(VK_RETURN);
    }
    EXPECT_TRUE(InOrder(host.texts(), {"Alpha is 0 for 1 after 0 point 1 overs.", "Ann 3 comes to the crease. ",
                                       "Alpha is 0 for 2 after 0 point 2 overs.", "Bowler Bob 7 is on a hat-trick!",
                                       "Alpha is 0 for 3 after 0 point 3 overs.",
                                       "Bowler Bob 7 has bowled a hat-trick!"}));
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "sound: Cheer"), host.events.end());
    const auto texts = host.texts();
    // Exactly two lines, one after the second wicket and one after the third, so the first wicket
    // must not mention it.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("hat-trick") != std::string::npos; }),
              2);
}

// ---- runs, overs and the innings ------------------------------------------------------------

TEST_F(CricketMatchTest, MilestonesOfBatsmanAndTeamAlsoOnAnExtra) {
    StartMatch(false, true);
    // Batsman and side both stand at 48, so one boundary takes each past 50 and both have to be
    // announced.
    match.Game.BattingSide.batsman(1).Runs = 48;
    match.Game.BattingSide.Runs = 48;
    chance.add({{6, 1}, {6, 3}, {21, 0}});
    key(VK_RETURN);
    key('A');
    EXPECT_TRUE(InOrder(host.texts(), {"Ann 1 has reached 50", "Alpha has reached 50"}));
    // A wide scores for the side and not for the batsman, so 99 and 1 make 100 for Alpha alone.
    match.Game.BattingSide.Runs = 99;
    chance.add({{6, 0}, {100, 0}});
    key(VK_RETURN);
    EXPECT_EQ(host.texts().end()[-2], "Alpha has reached 100");
}

TEST_F(CricketMatchTest, AnOverWithAWideIsNoMaiden) {
    StartMatch(false, true);
    // The wide is not counted, so six more balls follow and the over has seven deliveries. Its run
    // belongs to the over, which is why six blocked balls make no maiden here.
    chance.add({{6, 0}, {100, 0}});
    key(VK_RETURN);
    for (int ball = 0; ball < 6; ++ball) {
        chance.add({{6, 0}, {100, 25}});
        key(VK_RETURN);
    }
    EXPECT_TRUE(InOrder(host.texts(), {"End of over! One run was scored off the over."}));
    EXPECT_EQ(match.Game.FieldingSide.bowler(1).Maidens, 0);
    EXPECT_EQ(match.Game.FieldingSide.Overs, 1);
}

TEST_F(CricketMatchTest, ChasePassedOnAWideEndsTheInningsAndTakesNoMoreBalls) {
    StartMatch(false, true);
    TGame& g = match.Game;
    g.Innings = 2;
    // The side now bowling has batted first, so its 5 runs are the score to pass. Alpha is level,
    // and the wide makes it 6.
    g.FieldingSide.Runs = 5;  // the target
    // Ten wickets mean that Bravo was all out, in which case the win is given in wickets. Alpha
    // has lost none, hence 10 in the result.
    g.FieldingSide.Wickets = 10;
    g.BattingSide.Runs = 5;
    chance.add({{6, 0}, {100, 0}});
    key(VK_RETURN);
    EXPECT_EQ(host.texts().back(), "Wide!");
    EXPECT_TRUE(host.timers.count(MatchTimer::EndInnings));
    EXPECT_TRUE(match.InningsClosing());
    EXPECT_TRUE(match.HandleStateKey(KeyEvent{VK_RETURN, ssNone}));  // taken, and nothing bowled
    EXPECT_EQ(host.texts().back(), "Wide!");
    fire(MatchTimer::EndInnings);
    EXPECT_TRUE(InOrder(host.texts(), {"The second innings is over. ", "Hit Enter to announce the final result."}));
    EXPECT_EQ(match.State(), gs_AnnouncingResult);
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"Here is the final result: ", "Alpha beats Bravo by 10 wickets. "}));
    EXPECT_EQ(match.State(), gs_GameOver);
}

TEST_F(CricketMatchTest, TwentiethOverEndsTheFirstInningsAndTheSidesChange) {
    StartMatch(false, true);
    TGame& g = match.Game;
    // One ball short of the end: 19 overs and 5 balls. The bowler's own ball count is set to
    // match, so that the blocked ball ends the over for him and for the side.
    g.FieldingSide.Overs = 19;
    g.FieldingSide.Balls = 5;
    g.FieldingSide.bowler(1).Balls = 5;
    chance.add({{6, 0}, {100, 25}});
    key(VK_RETURN);
    EXPECT_TRUE(host.timers.count(MatchTimer::EndInnings));
    EXPECT_TRUE(match.HandleStateKey(KeyEvent{VK_RETURN, ssNone}));
    fire(MatchTimer::EndInnings);
    EXPECT_TRUE(InOrder(host.texts(), {"End of over! Bob 7 has bowled a maiden over.", "The first innings is over.",
                                       "Hit Enter to start the second innings."}));
    EXPECT_EQ(match.State(), gs_StartingSecondInnings);
    // The sides have already changed places in Game, although the second innings begins only when
    // Return is hit.
    EXPECT_EQ(g.BattingSide.Name, "Bravo");
    key(VK_RETURN);
    EXPECT_TRUE(InOrder(host.texts(), {"The second innings is about to begin. Bravo is batting and Alpha is bowling. ",
                                       "Alpha, use the up and down arrows to choose a bowler for over 1. Space bar "
                                       "to select."}));
    EXPECT_EQ(g.Innings, 2);
    EXPECT_EQ(g.AppealsLeft, 2);
    // StartMatch cleared the crowd's start from the events. The noise runs on through the break
    // and must not be started again.
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "crowd on"), 0);
}

// ---- the result -------------------------------------------------------------------------------

TEST(CricketResult, TextsForEveryEnding) {
    struct Case {
        int firstRuns, firstWickets;    // the side that batted first
        int secondRuns, secondWickets;  // the side that batted second
        int overs, balls;               // bowled in the second innings
        int firstInningsOvers;          // bowled in the first innings
        const char* text;
    };
    // 150 against 127 is a win by 23 runs. A side that passes an all-out total with 7 wickets down
    // wins by 10 - 7 = 3 wickets; otherwise the margin is in overs. 15 overs and 2 balls are 92 of
    // 120 balls, leaving 28, or 4 point 4 overs. Six balls count as a full over, so 18 and 6 leave
    // 1. In the last row the first innings stopped at 15 overs with 6 wickets down, so there is no
    // result to tell.
    const Case cases[] = {
        {150, 4, 127, 6, 20, 0, 20, "Alpha beats Bravo by 23 runs. "},
        {150, 4, 149, 6, 20, 0, 20, "Alpha beats Bravo by 1 run. "},
        {150, 4, 150, 6, 20, 0, 20, "Bravo and Alpha tie the match. "},
        {150, 10, 145, 10, 14, 3, 17, "Alpha beats Bravo by 5 runs. "},
        {98, 10, 99, 7, 12, 2, 16, "Bravo beats Alpha by 3 wickets. "},
        {98, 10, 99, 9, 12, 2, 16, "Bravo beats Alpha by 1 wicket. "},
        {160, 6, 161, 3, 15, 2, 20, "Bravo beats Alpha with 4 point 4 overs to spare. "},
        {160, 6, 161, 3, 18, 0, 20, "Bravo beats Alpha with 2 overs to spare. "},
        {160, 6, 161, 3, 18, 6, 20, "Bravo beats Alpha with 1 over to spare. "},
        {160, 6, 161, 3, 19, 0, 20, "Bravo beats Alpha with 1 over to spare. "},
        {160, 6, 161, 3, 19, 6, 20, "Bravo beats Alpha with 0 overs to spare. "},
        {160, 6, 161, 3, 12, 0, 15, ""},
    };
    RecordingHost host;
    Random random(1);
    // This test does without the fixture: no ball is bowled and no team is loaded, only the
    // numbers in Game are filled in.
    CricketMatch match(host, random, "", "");
    for (const Case& c : cases) {
        TGame& g = match.Game;
        g.Innings = 2;
        // In the second innings the fielding side is the one that batted first. Its overs and
        // balls are therefore those bowled to Bravo, and Bravo's own overs are those of the first
        // innings.
        g.FieldingSide.Name = "Alpha";
        g.FieldingSide.Runs = c.firstRuns;
        g.FieldingSide.Wickets = c.firstWickets;
        g.FieldingSide.Overs = c.overs;
        g.FieldingSide.Balls = c.balls;
        g.BattingSide.Name = "Bravo";
        g.BattingSide.Runs = c.secondRuns;
        g.BattingSide.Wickets = c.secondWickets;
        g.BattingSide.Overs = c.firstInningsOvers;
        EXPECT_EQ(match.ResultText(), c.text) << c.text;
    }
    host.clear();
    // Game still holds the last row, the one with the empty text, so that row has to stay last.
    // Announcing it gives the error line and nothing else.
    match.AnnounceResult();
    EXPECT_EQ(host.events, std::vector<std::string>{"say: Error in Announce Result subroutine."});
}
