// The scoreboard's texts, the readouts and the saved matches.
#include <gtest/gtest.h>

#include <filesystem>

#include "MatchFixture.h"
#include "NumericLocale.h"

using namespace korvane;
using namespace korvane::oversmatch;
using namespace korvane::oversmatch::testing;

// One match object serves all the rows, so a row sets every figure that differs between them. The
// batting side holds runs and wickets, the fielding side holds the overs and balls it has bowled,
// and in a chase its runs are the score to beat. Extras are shown apart and not added to the
// total: 45 runs with 3 extras still read "45 for 2".
TEST(CricketScoreboard, TextsByMatchState) {
    struct Case {
        const char* what;
        int innings;
        int runs, wickets, extras;  // batting side
        int overs, balls;           // bowled by the fielding side
        int target;                 // the fielding side's runs
        bool australian;
        const char* over, *total, *rate, *required;
    };
    // An over counts as six balls, so 5.3 overs are 33 balls and 45 * 6 / 33 gives 8.18; 4.6 overs
    // are 30 balls. The target has to be passed, not equalled: against 150 a score of 100 needs 51
    // runs, and 12.2 overs leave 120 - 74 = 46 balls. Before the first ball the rate is 0.00
    // instead of a division by zero.
    const Case cases[] = {
        {"first ball", 1, 0, 0, 0, 0, 0, 0, false, "Over 0", "0 for 0", "0.00 runs per over", ""},
        {"mid innings", 1, 45, 2, 3, 5, 3, 0, false, "Over 5.3", "45 for 2", "8.18 runs per over", ""},
        {"australian", 1, 45, 2, 3, 5, 3, 0, true, "Over 5.3", "2 for 45", "8.18 runs per over", ""},
        {"sixth ball not closed", 1, 30, 1, 0, 4, 6, 0, false, "Over 4.6", "30 for 1", "6.00 runs per over", ""},
        {"all out", 1, 120, 10, 9, 17, 2, 0, false, "Over 17.2", "120 all out", "6.92 runs per over", ""},
        {"all out australian", 1, 120, 10, 9, 17, 2, 0, true, "Over 17.2", "All out for 120", "6.92 runs per over",
         ""},
        {"chase", 2, 100, 4, 2, 12, 2, 150, false, "Over 12.2", "100 for 4", "8.11 runs per over",
         "51 runs off 46 balls"},
        {"last ball, one to win", 2, 149, 6, 0, 19, 5, 149, false, "Over 19.5", "149 for 6", "7.51 runs per over",
         "1 run off 1 ball"},
        {"last ball, five to win", 2, 145, 6, 0, 19, 5, 149, false, "Over 19.5", "145 for 6", "7.31 runs per over",
         "5 runs off 1 ball"},
        {"one to win", 2, 149, 6, 0, 18, 2, 149, false, "Over 18.2", "149 for 6", "8.13 runs per over",
         "1 run off 10 balls"},
        {"no target", 2, 0, 0, 0, 0, 0, 0, false, "Over 0", "0 for 0", "0.00 runs per over", ""},
    };
    RecordingHost host;
    Random random(1);
    CricketMatch match(host, random, "", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGame& g = match.Game;
        g.Innings = c.innings;
        g.BattingSide.Runs = c.runs;
        g.BattingSide.Wickets = c.wickets;
        g.BattingSide.Extras = c.extras;
        g.FieldingSide.Overs = c.overs;
        g.FieldingSide.Balls = c.balls;
        g.FieldingSide.Runs = c.target;
        match.australianScoring = c.australian;
        const ScoreboardTexts t = match.Scoreboard();
        EXPECT_EQ(t.overs, c.over);
        EXPECT_EQ(t.a.total, c.total);
        EXPECT_EQ(t.a.runRate, c.rate);
        EXPECT_EQ(t.a.extras, std::to_string(c.extras));
        // The flag follows the innings alone. In the "no target" row it is set although the text
        // beside it is empty.
        EXPECT_EQ(t.requiredShown, c.innings == 2);
        EXPECT_EQ(t.required, c.required);
    }
}

TEST(CricketScoreboard, RunRateWithAPointUnderAGermanLocale) {
    GermanNumbers german;  // a decimal comma would be read "eight, eighteen"
    // Without a locale that writes a decimal comma the checks below would pass for the wrong
    // reason, so the test is skipped.
    if (!german.active()) GTEST_SKIP() << german.why();
    EXPECT_EQ(CricketMatch::RunRateText(45, 5, 3), "8.18 runs per over");
    // 1.3 overs are 9 balls, so 9 runs make exactly 6, and both decimals must still be written.
    EXPECT_EQ(CricketMatch::RunRateText(9, 1, 3), "6.00 runs per over");
}

TEST(CricketScoreboard, LinesAndReadouts) {
    RecordingHost host;
    Random random(1);
    CricketMatch match(host, random, "", "");
    TGame& g = match.Game;
    g.BattingSide.Name = "Alpha";
    g.FieldingSide.Name = "Bravo";
    const std::uint8_t how[] = {ho_NotOut, ho_Caught, ho_Bowled, ho_Stumped, ho_RunOut, ho_Lbw, ho_PlayedOn, ho_None};
    const char* abbreviation[] = {"n.o", "c", "b", "st", "r.o", "lbw", "b", ""};
    // Batsman i + 1 gets i * 6 runs and dismissal how[i]: none for the first, 6 for the second, 30
    // for the sixth. The third's 12 is then replaced by 1 to reach the singular "one run".
    for (int i = 0; i < 8; ++i) g.BattingSide.batsman(i + 1) = {"Ann " + std::to_string(i + 1), 2, i * 6, how[i], 0, 0};
    g.BattingSide.batsman(3).Runs = 1;
    // The five figures after the style and the number beside it are overs, balls, maidens, wickets
    // and runs. The second bowler's zeros and ones bring out "no maidens", the singular words and
    // an over count without a point.
    g.FieldingSide.bowler(2) = {"Bob 8", bwlstyle_Spin, 1, 3, 4, 1, 2, 25, 0};
    g.FieldingSide.bowler(3) = {"Bob 9", bwlstyle_Pace, 2, 1, 0, 0, 1, 1, 0};
    g.Striker = 1;
    g.Bowler = 2;
    const ScoreboardTexts t = match.Scoreboard();
    // Text rows count from 0 while batsmen count from 1. Bowled and played on share the
    // abbreviation "b" here, and both are given so that neither mapping can change unnoticed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.a.batHowOut[std::size_t(i)], abbreviation[i]);
    EXPECT_EQ(t.a.batScore[1], "6 ");
    EXPECT_EQ(t.b.bowlerOvers[1], "3.4 ");
    EXPECT_EQ(t.b.bowlerMaidens[1], "1 ");
    EXPECT_EQ(t.b.bowlerWickets[1], "2 ");
    EXPECT_EQ(t.b.bowlerRuns[1], "25 ");
    EXPECT_EQ(t.b.bowlerOvers[2], "1 ");
    // Unlike the text arrays, these two carry the player numbers set above, counted from 1.
    EXPECT_EQ(t.strikerRow, 1);
    EXPECT_EQ(t.bowlerRow, 2);

    EXPECT_EQ(match.BatsmanText(1, 'A'), "Ann 1. not out. for a duck.");
    EXPECT_EQ(match.BatsmanText(2, 'A'), "Ann 2. caught. 6 runs.");
    EXPECT_EQ(match.BatsmanText(3, 'A'), "Ann 3. bowled. one run.");
    EXPECT_EQ(match.BatsmanText(6, 'A'), "Ann 6. l b w. 30 runs.");
    // A batsman with ho_None is read by name alone; the 42 runs the loop gave this one must not be
    // spoken.
    EXPECT_EQ(match.BatsmanText(8, 'A'), "Ann 8. ");
    EXPECT_EQ(match.BowlerText(2, 'B'), "Bob 8, Spin bowler, 3 point 4 overs, 1 maiden, 2 wickets, 25 runs.");
    EXPECT_EQ(match.BowlerText(3, 'B'), "Bob 9, Pace bowler, 1 over, no maidens, 1 wicket, 1 run.");
    g.Innings = 2;
    g.AppealsLeft = 1;
    g.BattingSide.Runs = 44;
    g.BattingSide.Wickets = 3;
    g.BattingSide.Extras = 2;
    g.FieldingSide.Runs = 130;
    g.FieldingSide.Overs = 6;
    g.FieldingSide.Balls = 2;
    // 6.2 overs are 38 balls: 44 * 6 / 38 gives 6.95, the chase needs 131 - 44 = 87 runs off 120 -
    // 38 = 82 balls, and 10 - 3 leaves 7 wickets.
    EXPECT_EQ(match.BattingSummary(),
              "Alpha. 44 for 3. After 6 point 2 overs. Extras: 2. D R S appeals remaining: 1. Run rate: 6.95 runs per "
              "over. Required: 87 runs off 82 balls, with 7 wickets in hand. ");
    // The rate is not taken from the 6.2 overs this side bowled itself. Its opponents have no
    // overs entered here, so 130 runs still give 0.00.
    EXPECT_EQ(match.FieldingSummary(), "Bravo. 130 for 0. Extras: 0. Run rate: 0.00 runs per over.");
    EXPECT_EQ(match.AppealsLeftText(), "Alpha has one appeal remaining. ");
}

TEST_F(CricketMatchTest, ReadoutStatesWalkBothPanesAndReturn) {
    StartMatch(false, true);
    match.SetGameState(gs_ReadingBatsmen);
    // The comparison is with the whole list, so it also fails if opening the readout says anything
    // more or in another order.
    EXPECT_EQ(host.texts(), (std::vector<std::string>{"Use the arrow keys to read the batsmen. Hit Escape to cancel.",
                                                      "Batsmen for Alpha", "This is Over 0", "Ann 1. not out. for a duck."}));
    // Up from the first batsman wraps to the eleventh, who has not batted and so is read by name
    // alone.
    key(VK_UP);
    EXPECT_EQ(host.texts().back(), "Ann 11. ");
    key(VK_RIGHT);
    EXPECT_TRUE(InOrder(host.texts(), {"Batsmen for Bravo", "Bob 1. "}));
    EXPECT_EQ(host.texts().back(), "Bob 1. ");
    key(VK_ESCAPE);
    // Leaving the readout restores the state it was opened from and speaks that state's prompt
    // again.
    EXPECT_EQ(match.State(), gs_ReadyToBowl);
    EXPECT_EQ(host.texts().back(), "Hit Enter to bowl the first ball.");
    match.SetGameState(gs_ReadingBowlers);
    // The bowlers' readout opens on the fielding side, and its first bowler is the side's seventh
    // player. The comma after this name and the full stop after the one on the other pane are both
    // part of the expected texts.
    EXPECT_EQ(host.texts().back(), "Bob 7, Pace bowler, 0 overs, no maidens, no wickets, no runs.");
    key(VK_LEFT);
    EXPECT_EQ(host.texts().end()[-2], "Bowlers for Alpha");
    EXPECT_EQ(host.texts().back(), "Ann 7. Pace bowler, 0 overs, no maidens, no wickets, no runs.");
}

// The quit question appears twice, over the toss and over a run decision. The first is refused and
// the second saved, so the decision must look at the state beneath the question and not at the
// question itself.
TEST_F(CricketMatchTest, SaveIsRefusedOutsideAMatchByState) {
    struct Case {
        std::uint8_t state, previous;
        const char* text;  // nullptr: saved
    };
    const char* notActive = "Save is not active when a game is not in progress.";
    const Case cases[] = {
        {gs_None, gs_None, notActive},
        {gs_ChoosingFirstTeam, gs_None, notActive},
        {gs_ChoosingSecondTeam, gs_ChoosingFirstTeam, notActive},
        {gs_ChoosingController, gs_ChoosingSecondTeam, notActive},
        {gs_CallingToss, gs_ChoosingController, notActive},
        {gs_ChoosingBatOrBowl, gs_CallingToss, notActive},
        {gs_StartingMatch, gs_ChoosingBatOrBowl, notActive},
        {gs_ChoosingSavedGame, gs_None, notActive},
        {gs_ConfirmQuit, gs_CallingToss, notActive},
        {gs_GameOver, gs_AnnouncingResult, "Save is not active when the game is over."},
        {gs_ReadyToBowl, gs_ChoosingBowler, nullptr},
        {gs_ChoosingStroke, gs_ReadyToBowl, nullptr},
        {gs_StartingSecondInnings, gs_FirstInningsOver, nullptr},
        {gs_AnnouncingResult, gs_SecondInningsOver, nullptr},
        {gs_ConfirmQuit, gs_ChoosingRun, nullptr},
        {gs_ReadingBowlers, gs_ChoosingBowler, nullptr},
    };
    StartMatch(false, true);
    const std::string path = saved() + "/Alpha versus Bravo.gam";
    for (const Case& c : cases) {
        // The file of the row before must go, or the checks below would find that one.
        std::filesystem::remove(path);
        // The states are set directly, not through SetGameState, so that no prompt is spoken and
        // no timer started on the way to SaveGame.
        match.Game.State = c.state;
        match.PreviousState = c.previous;
        match.SaveGame();
        if (c.text) {
            // The state is a byte, which a stream would print as a character; int makes the
            // failure message readable.
            EXPECT_EQ(host.texts().back(), c.text) << int(c.state);
            EXPECT_FALSE(std::filesystem::exists(path)) << int(c.state);
        } else {
            EXPECT_EQ(host.texts().back(), "Your current game has been saved as Alpha versus Bravo.") << int(c.state);
            // The record has one fixed size whatever state it was saved in.
            EXPECT_EQ(std::filesystem::file_size(path), 2076u);
        }
    }
    // The last row left a state that can be saved, so this save differs only in the shorter
    // wording.
    match.verbose = false;
    match.SaveGame();
    EXPECT_EQ(host.texts().back(), "Game saved as Alpha versus Bravo.");
}

TEST_F(CricketMatchTest, SavedMatchRoundTripAndTheQuitQuestionComesBack) {
    StartMatch(false, true);
    chance.add({{6, 1}});
    key(VK_RETURN);  // a short ball: a stroke is awaited
    match.SetGameState(gs_ConfirmQuit);
    match.SaveGame();
    // This copy hides the fixture's saved() for the rest of the test, which is why the folder is
    // reached through this-> below.
    const TGame saved = match.Game;
    EXPECT_FALSE(match.ChangedSinceSave());

    // Another run of the program.
    RecordingHost host2;
    ScriptedChance chance2;
    CricketMatch again(host2, [&](int n) { return chance2(n); }, teams(), this->saved());
    again.Start();
    // The offer to rezoom depends on a file being there: the new match finds the one just written.
    EXPECT_EQ(host2.texts().back(),
              "Hit R to rezoom your saved game. Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to "
              "quit the program.");
    again.ChooseSavedGame();
    again.HandleStateKey(KeyEvent{VK_SPACE, ssNone});
    // The equality covers the whole game, including the quit question as its current state.
    EXPECT_EQ(again.Game, saved);
    EXPECT_TRUE(InOrder(host2.texts(), {"Your game has been rezoomed.",
                                        "Hit the Q key again to quit, or Escape to continue playing."}));
    EXPECT_NE(std::find(host2.events.begin(), host2.events.end(), "crowd on"), host2.events.end());
    again.ReturnToPreviousState();  // Escape
    // PreviousState lies in the match and not in Game, so the comparison above says nothing about
    // it. Escape shows that the stroke prompt beneath the question came back too.
    EXPECT_EQ(again.State(), gs_ChoosingStroke);
    EXPECT_EQ(host2.texts().back(), "Hit A. to bat aggressively. Hit C to bat conservatively.");
    EXPECT_TRUE(again.SavedFileExists());
}

// Three files fail in three ways: a full record with impossible contents, one that is too short,
// and one that cannot be opened. The first two are deleted, the third is kept. Each refusal must
// also bring back the main menu, which offers R for as long as a saved game is left.
TEST_F(CricketMatchTest, BadSavedMatchesAreReportedAndOnlyDamagedOnesDeleted) {
    match.Start();
    using Lines = std::vector<std::string>;
    const std::string kMenu = "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program.";
    const std::string kMenuR = "Hit R to rezoom your saved game. " + kMenu;
    // The refusal, then the prompt of the state the list returned to.
    auto LastTwo = [&] {
        const auto& t = host.texts();
        return t.size() < 2 ? Lines(t.begin(), t.end()) : Lines(t.end() - 2, t.end());
    };
    std::filesystem::create_directories(saved());
    const std::string dir = saved() + "/";
    TGame g = ResumableGame();
    g.NonStriker = 1;  // the same batsman twice
    // The record is complete and correctly wrapped, so just the check of its contents can refuse
    // it.
    ASSERT_TRUE(WriteRecordFile(dir + "Bad.gam", WriteSavedGame(g)));
    // Six bytes, where a saved match has 2076.
    ASSERT_TRUE(WriteFileAtomic(dir + "Short.gam", std::vector<std::uint8_t>{5, 'J', 'Y', '0', '0', '6'}));
    g.NonStriker = 2;
    ASSERT_TRUE(WriteRecordFile(dir + "Gone.gam", WriteSavedGame(g)));

    match.ChooseSavedGame();
    // The names come sorted and the cursor starts on the first, so each Space below takes the
    // first file still there.
    ASSERT_EQ(match.SavedList(), (std::vector<std::string>{"Bad.gam", "Gone.gam", "Short.gam"}));
    key(VK_SPACE);  // Bad
    EXPECT_EQ(LastTwo(), (Lines{"Error. Cannot open your saved game file!", kMenuR}));
    // The error is spoken with the waiting call, so the menu prompt that follows does not cut it
    // off.
    EXPECT_EQ(host.events[host.events.size() - 2], "wait: Error. Cannot open your saved game file!");
    EXPECT_FALSE(std::filesystem::exists(dir + "Bad.gam"));
    EXPECT_EQ(match.State(), gs_None);

    // A file that cannot be read now (here a folder in its place) is kept.
    match.ChooseSavedGame();
    // The swap comes after the list was built, so the name is still on offer when Space opens it.
    std::filesystem::remove(dir + "Gone.gam");
    std::filesystem::create_directory(dir + "Gone.gam");
    key(VK_SPACE);
    EXPECT_EQ(LastTwo(), (Lines{"Error. Cannot open your saved game file!", kMenuR}));
    EXPECT_TRUE(std::filesystem::exists(dir + "Gone.gam"));
    std::filesystem::remove(dir + "Gone.gam");

    match.ChooseSavedGame();
    key(VK_SPACE);  // Short
    // With the last file gone the menu no longer offers R.
    EXPECT_EQ(LastTwo(), (Lines{"Error. Cannot open your saved game file!", kMenu}));
    EXPECT_FALSE(std::filesystem::exists(dir + "Short.gam"));
    match.ChooseSavedGame();
    EXPECT_EQ(LastTwo(), (Lines{"There are no saved games to resume.", kMenu}));
    EXPECT_EQ(match.State(), gs_None);
}

TEST_F(CricketMatchTest, MatchSavedAfterItsInningsEndedClosesItOnRezoom) {
    StartMatch(false, true);
    // The last over closed, the timer not yet fired: each bowler's four
    // overs bowled.
    match.Game.FieldingSide.Overs = kMaxOvers;
    // The bowlers' overs have to add up to the side's, or the figures in the saved record would
    // contradict each other.
    for (int k = 1; k <= kBowlers; ++k) match.Game.FieldingSide.bowler(k).Overs = kMaxBowlerOvers;
    match.SaveGame();
    RecordingHost host2;
    ScriptedChance chance2;
    CricketMatch again(host2, [&](int n) { return chance2(n); }, teams(), saved());
    again.Start();
    again.ChooseSavedGame();
    again.HandleStateKey(KeyEvent{VK_SPACE, ssNone});
    // A pending timer is not part of the saved game, so the rezoomed match must see from the overs
    // that the innings is done and start the timer itself.
    EXPECT_TRUE(host2.timers.count(MatchTimer::EndInnings));
    EXPECT_TRUE(again.HandleStateKey(KeyEvent{VK_RETURN, ssNone}));  // no 21st over
}

// Two states lie beneath the readout here. With room for just one, opening the readout would
// replace gs_ReadyToBowl by the quit question, and the last Escape could not find its way back to
// the match.
TEST_F(CricketMatchTest, NestedReadoutOverTheQuitQuestionReturnsToTheMatch) {
    StartMatch(false, true);
    match.SetGameState(gs_ConfirmQuit);
    match.SetGameState(gs_ReadingBatsmen);
    key(VK_ESCAPE);
    EXPECT_EQ(match.State(), gs_ConfirmQuit);
    match.ReturnToPreviousState();  // Escape in the quit question
    EXPECT_EQ(match.State(), gs_ReadyToBowl);
}
