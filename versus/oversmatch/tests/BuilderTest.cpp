// The team builder's keys on a recording host.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "MatchFixture.h"
#include "TeamBuilder.h"

using namespace korvane;
using namespace korvane::oversmatch;
using korvane::oversmatch::testing::MakeTeam;

namespace {

// Tests the builder's key handling without a window: a host that records its calls stands in for
// the form, and keys go straight into the builder. The fixture gives the builder an emptied folder
// of its own and opens it, so a test starts at the first prompt with the default team. Tests then
// press keys and compare the latest recorded texts, the builder's public state and the team files
// on disk. Since texts holds speech and host actions in one list, the order of the two can be
// checked as well.
class RecordingBuilderHost : public BuilderHost {
public:
    void Say(const std::string& text) override { texts.push_back(text); }
    void SayAndWait(const std::string& text) override {
        // Recorded in both lists: texts keeps the overall order, waited tells which texts were to
        // be heard to their end.
        texts.push_back(text);
        waited.push_back(text);
    }
    void RepeatLastText() override { texts.push_back("(repeat)"); }
    void Redraw() override { ++redraws; }
    void ShowNameEntry(const std::string& caption) override {
        entry = caption;
        entryShown = true;
    }
    // The caption stays in entry after hiding, so only entryShown tells whether the panel is up.
    void HideNameEntry() override { entryShown = false; }
    void ToggleWindowSize() override { texts.push_back("(window)"); }
    void ShowHelp(bool teamBuilderPage) override { texts.push_back(teamBuilderPage ? "(tb help)" : "(help)"); }
    void Close() override { closed = true; }

    std::vector<std::string> texts;
    std::vector<std::string> waited;  // spoken to their end
    std::string entry;
    bool entryShown = false;
    bool closed = false;
    int redraws = 0;
};

class CricketBuilder : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left. The builder opens last, because opening reads
    // the team list from this folder.
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        builder.Create();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void key(int k, ShiftState s = ssNone) { builder.FormKeyUp(KeyEvent{k, s}); }
    // Small letters become their key without shift, capitals the same key with shift: 'e' is E
    // alone, 'D' is Shift+D. A character with no branch here is skipped without a word, so digits
    // in a name would not arrive.
    void type(const std::string& keys) {
        for (char c : keys) {
            if (c >= 'A' && c <= 'Z') key(c, ssShift);
            else if (c >= 'a' && c <= 'z') key(c - 'a' + 'A');
            else if (c == ' ') key(VK_SPACE);
            else if (c == '-') key(VK_OEM_MINUS);
            else if (c == '.') key(VK_OEM_PERIOD);
            else if (c == '\'') key(VK_OEM_7);
        }
    }
    // Needs at least one recorded text. Opening the builder speaks the first prompt, so that holds
    // from SetUp on.
    const std::string& last() const { return host.texts.back(); }
    // A new team of that name, edited, with players 1 to n bowling.
    void newTeam(const std::string& name, int bowlers) {
        // Call this only where N is a command, such as after a save; during name entry it would be
        // typed as a letter.
        key('N');
        type(name);
        key(VK_RETURN);
        key(VK_RIGHT);
        key(VK_RIGHT);  // bowling style
        // Each pass makes one player a strong pace bowler and steps down, so the active cell ends
        // one row below the last bowler, still in column 3. With 4 bowlers that is row 5.
        for (int r = 0; r < bowlers; ++r) {
            key(VK_UP, ssShift);
            key(VK_DOWN);
        }
    }
    std::string path(const std::string& team) const { return (folder_ / (team + ".tdf")).string(); }

    // The test's name and the process id keep tests that run at the same time out of each other's
    // folder.
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("oversmatch-builder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    RecordingBuilderHost host;
    // Must stay below host and folder_: members are built in declaration order, and the builder is
    // given both.
    TeamBuilder builder{host, folder_.string()};
};

}  // namespace

TEST_F(CricketBuilder, OpensWithTheDefaultTeamAndItsPrompt) {
    EXPECT_EQ(last(), "You are in the Team Builder. Hit N to create a new team. Hit L to load an existing team. Hit X "
                      "to exit the Team Builder.");
    EXPECT_EQ(builder.TheTeam.TeamInfo[0].PlayerName, "Player A.");
    EXPECT_EQ(builder.TheTeam.TeamInfo[10].PlayerName, "Player K.");
    // Rows count from 1 and the players' array from 0, so row 11 is TeamInfo[10].
    EXPECT_EQ(builder.CellText(11, 2), "Medium");
    EXPECT_EQ(builder.CellText(11, 3), "None");
    EXPECT_EQ(BowlerCount(builder.TheTeam), 0);
}

TEST_F(CricketBuilder, TeamNameEntrySpellsAndRefusesPeriods) {
    key('N');
    EXPECT_EQ(last(), "Enter a name for the new team.");
    EXPECT_TRUE(host.entryShown);
    key('K', ssShift);
    EXPECT_EQ(last(), "Capital K.");
    key('I');
    EXPECT_EQ(last(), "I.");
    key('K', ssAlt);  // another shift key: nothing added
    key(VK_F3);
    EXPECT_EQ(last(), "Capital K, i, ");
    key(VK_OEM_PERIOD);
    EXPECT_EQ(last(), "You cannot have a period in the team name.");
    key(VK_OEM_7);
    EXPECT_EQ(last(), "You cannot have an apostrophe in the team name.");
    // Alt+K and the two refused characters have left the name as it was.
    EXPECT_EQ(host.entry, "Ki");
    key(VK_RETURN);
    EXPECT_EQ(last(), "Edit team Ki.");
    // The active cell is heard to its end before the prompt.
    EXPECT_EQ(host.texts.end()[-2], "Player A.. 1");
    EXPECT_EQ(host.waited.back(), "Player A.. 1");
    EXPECT_EQ(builder.TheTeam.TeamName, "Ki");
    EXPECT_EQ(builder.OpsMode, om_Edit);
    EXPECT_FALSE(host.entryShown);
}

TEST_F(CricketBuilder, SpellingAndEditingNames) {
    struct Case {
        const char* typed;
        const char* spelled;
    };
    // A comma follows each spelled character, except that a small a takes a full stop: "Ray" is
    // spelled "Capital R, a. y, ". The empty case also shows that a player may be left without a
    // name.
    const Case cases[] = {
        {"", "Name entry field is empty."},
        {"Jo O'Dea-Ray", "Capital J, o, space, Capital O, apostrophe, Capital D, e, a. hyphen, Capital R, a. y, "},
        {"St. Ives", "Capital S, t, dot, space, Capital I, v, e, s, "},
    };
    key('N');
    type("Kiwis");
    key(VK_RETURN);
    for (const Case& c : cases) {
        key(VK_RETURN, ssShift);
        EXPECT_EQ(last(), "Edit the name of player 1.");
        // The panel opens with the player's present name, so it is emptied first; otherwise each
        // case would be added to the one before.
        key(VK_BACK, ssShift);
        EXPECT_EQ(last(), "The name string is empty.");
        type(c.typed);
        key(VK_F3);
        EXPECT_EQ(last(), c.spelled);
        key(VK_RETURN);
        // Finishing the entry speaks the name alone, without the row number that is heard on
        // moving to the cell.
        EXPECT_EQ(last(), c.typed);
        EXPECT_EQ(builder.TheTeam.TeamInfo[0].PlayerName, c.typed);
        EXPECT_EQ(builder.OpsMode, om_Edit);
    }
    key(VK_RETURN, ssShift);
    key(VK_BACK);
    EXPECT_EQ(last(), "Back.");
    EXPECT_EQ(host.entry, "St. Ive");
    key(VK_BACK, ssShift);
    key(VK_BACK);
    EXPECT_EQ(last(), "The name string is empty.");
    type("abcdefghijklmnopqrstuvwxyz");
    key(VK_RETURN);
    EXPECT_EQ(builder.TheTeam.TeamInfo[0].PlayerName, "abcdefghijklmnopqrst");  // cut to 20
    key('T');
    EXPECT_EQ(last(), "Edit the team name.");
    EXPECT_EQ(host.entry, "Kiwis");
    key(VK_OEM_MINUS);
    EXPECT_EQ(last(), "Hyphen.");
    type("x");
    // An AZERTY number row types the hyphen and the apostrophe on its 6 and
    // 4: digit keys that typed them.
    KeyEvent six{'6', ssNone};
    six.typed = '-';
    builder.FormKeyUp(six);
    EXPECT_EQ(last(), "Hyphen.");
    KeyEvent four{'4', ssNone};
    four.typed = '\'';
    builder.FormKeyUp(four);
    EXPECT_EQ(last(), "You cannot have an apostrophe in the team name.");
    key(VK_RETURN);
    // The refused apostrophe is absent: "Kiwis" took a hyphen, an x and the hyphen typed on the 6
    // key.
    EXPECT_EQ(builder.TheTeam.TeamName, "Kiwis-x-");
}

TEST_F(CricketBuilder, BowlingCyclesByColumnAndBattingStrength) {
    key('N');
    type("Kiwis");
    key(VK_RETURN);
    struct Case {
        int column;
        ShiftState shift;
        int key;
        std::vector<std::string> said;
    };
    // The cases share one player, and each runs a full cycle back to its starting value, which the
    // next case on that value relies on. Bowling has seven states, three strengths times two
    // styles plus None. In column 3 the strength changes fastest, in column 4 the style. Batting
    // has three states and starts from Medium.
    const Case cases[] = {
        {3, ssShift, VK_UP,
         {"Bowling style Pace, Strong. ", "Bowling style Pace, Medium. ", "Bowling style Pace, Weak. ",
          "Bowling style Spin, Strong. ", "Bowling style Spin, Medium. ", "Bowling style Spin, Weak. ",
          "Bowling style None. "}},
        {3, ssShift, VK_DOWN,
         {"Bowling style Spin, Weak. ", "Bowling style Spin, Medium. ", "Bowling style Spin, Strong. ",
          "Bowling style Pace, Weak. ", "Bowling style Pace, Medium. ", "Bowling style Pace, Strong. ",
          "Bowling style None. "}},
        {4, ssShift, VK_UP,
         {"Bowling strength Strong, Pace. ", "Bowling strength Strong, Spin. ", "Bowling strength Medium, Pace. ",
          "Bowling strength Medium, Spin. ", "Bowling strength Weak, Pace. ", "Bowling strength Weak, Spin. ",
          "Bowling strength None. "}},
        {4, ssShift, VK_DOWN,
         {"Bowling strength Weak, Spin. ", "Bowling strength Weak, Pace. ", "Bowling strength Medium, Spin. ",
          "Bowling strength Medium, Pace. ", "Bowling strength Strong, Spin. ", "Bowling strength Strong, Pace. ",
          "Bowling strength None. "}},
        {2, ssShift, VK_UP, {"Batting strength Weak", "Batting strength Strong", "Batting strength Medium"}},
        {2, ssShift, VK_DOWN, {"Batting strength Strong", "Batting strength Weak", "Batting strength Medium"}},
    };
    for (const Case& c : cases) {
        // Back to column 1, so that column - 1 steps right reach the wanted one.
        key(VK_HOME);
        for (int i = 1; i < c.column; ++i) key(VK_RIGHT);
        for (const std::string& want : c.said) {
            key(c.key, c.shift);
            EXPECT_EQ(last(), want);
            const TPlayerInfo& p = builder.TheTeam.TeamInfo[0];
            // Style and strength are None together or not at all, after every single step.
            EXPECT_EQ(p.BowlingStyle == bwlstyle_None, p.BowlingStrength == bwlstrength_None);
        }
    }
}

TEST_F(CricketBuilder, MovesWrapAndShiftArrowsSwapPlayers) {
    key('N');
    type("Kiwis");
    key(VK_RETURN);
    // Plain arrows wrap both ways: up from row 1 to 11, and left from column 1 to 4.
    key(VK_UP);
    EXPECT_EQ(last(), "Player K.. 11");
    key(VK_DOWN);
    key(VK_LEFT);
    EXPECT_EQ(last(), "Bowling strength None. ");
    key(VK_RIGHT);
    EXPECT_EQ(last(), "Player A.. 1");
    // Swapping does not wrap as moving does: the top player stays where he is and the builder says
    // so.
    key(VK_UP, ssShift);
    EXPECT_EQ(last(), "Player A. is already at the top of the list.");
    // Player A, made a strong pace bowler, goes down two places.
    key(VK_RIGHT);
    key(VK_RIGHT);
    key(VK_UP, ssShift);
    // Shift with an arrow swaps players only in column 1; in column 3 it would change the bowling
    // style instead.
    key(VK_HOME);
    key(VK_DOWN, ssShift);
    key(VK_DOWN, ssShift);
    EXPECT_EQ(last(), "Player A.. 3");
    EXPECT_EQ(builder.ActiveRow, 3);
    // The whole record travels with the name, and the active row follows it: A B C becomes B A C,
    // then B C A.
    const TPlayerInfo moved{"Player A.", batstrength_Medium, bwlstyle_Pace, bwlstrength_Strong};
    EXPECT_EQ(builder.TheTeam.TeamInfo[2], moved);
    EXPECT_EQ(builder.TheTeam.TeamInfo[0].PlayerName, "Player B.");
    EXPECT_EQ(builder.TheTeam.TeamInfo[1].PlayerName, "Player C.");
    // Shift+Home goes to the first row, from where ten steps down reach row 11.
    key(VK_HOME, ssShift);
    EXPECT_EQ(builder.ActiveRow, 1);
    for (int i = 0; i < 10; ++i) key(VK_DOWN);
    key(VK_DOWN, ssShift);
    EXPECT_EQ(last(), "Player K. is already at the bottom of the list.");
}

TEST_F(CricketBuilder, SavingNeedsFiveBowlersAndAsksBeforeReplacing) {
    newTeam("Kiwis", 4);
    key('S');
    EXPECT_EQ(last(), "You must have exactly 5 designated bowlers per team. You have specified 4.");
    // The active cell was left on row 5 in the style column, so no move is needed first.
    key(VK_UP, ssShift);  // player 5 bowls too
    key(VK_DOWN);
    key(VK_UP, ssShift);  // and player 6: six
    key('S');
    EXPECT_EQ(last(), "You must have exactly 5 designated bowlers per team. You have specified 6.");
    // One step back from Pace, Strong is None, which takes player 6 out again and leaves five.
    key(VK_DOWN, ssShift);
    key('S');
    // A refused save stays in edit mode; a successful one returns to the opening prompt, which is
    // why its message is the text before last.
    EXPECT_EQ(last(), "You are in the Team Builder. Hit N to create a new team. Hit L to load an existing team. Hit X "
                      "to exit the Team Builder.");
    EXPECT_EQ(host.texts.end()[-2], "Your changes to team Kiwis have been saved.");
    EXPECT_EQ(std::filesystem::file_size(path("Kiwis")), 285u);
    TTeam saved;
    ASSERT_TRUE(LoadTeam(folder_.string(), "Kiwis", saved));
    EXPECT_EQ(BowlerCount(saved), 5);
    EXPECT_EQ(saved.TeamInfo[0].BowlingStyle, bwlstyle_Pace);

    // Another team under the same name asks first; a name that differs only
    // in case does not.
    newTeam("Kiwis", 5);
    key('S');
    EXPECT_EQ(last(), "The team name Kiwis already exists. Hit the S key again to replace. Hit Escape to cancel.");
    key(VK_ESCAPE);
    // Cancelling speaks the edit prompt again after this message, so the message is second from
    // the end.
    EXPECT_EQ(host.texts.end()[-2], "Save team cancelled.");
    EXPECT_EQ(builder.OpsMode, om_Edit);
    key('S');
    key('S');
    EXPECT_EQ(host.texts.end()[-2], "Your changes to team Kiwis have been saved.");
    newTeam("kiwis", 5);
    key('S');
    EXPECT_EQ(host.texts.end()[-2], "Your changes to team kiwis have been saved.");

    // A file that cannot be written (here a folder stands in its way): said,
    // and the team stays in the matrix to be saved again.
    std::filesystem::create_directory(path("Blocked"));
    newTeam("Blocked", 5);
    key('S');
    EXPECT_EQ(last(), "Error. Team Blocked could not be saved, because its file cannot be written.");
    EXPECT_EQ(builder.OpsMode, om_Edit);
    EXPECT_EQ(builder.TheTeam.TeamName, "Blocked");
    EXPECT_EQ(BowlerCount(builder.TheTeam), 5);
}

TEST_F(CricketBuilder, LoadEditAndDelete) {
    key('L');
    EXPECT_EQ(last(), "Use the up and down arrows to read the teams. Space bar to load.");
    // With no teams, both space and the arrows give this answer, and load mode goes on.
    key(VK_SPACE);
    EXPECT_EQ(last(), "There are no teams to load. Hit N to create a new team.");
    key(VK_DOWN);
    EXPECT_EQ(last(), "There are no teams to load. Hit N to create a new team.");
    EXPECT_EQ(builder.OpsMode, om_LoadTeam);

    ASSERT_TRUE(SaveTeam(folder_.string(), MakeTeam("Kiwis", "Kim")));
    TTeam bad = MakeTeam("Bats", "Bo");
    // Player 9 loses his bowling, which makes this a team the builder refuses to load. The record
    // is written directly to its file.
    bad.TeamInfo[8].BowlingStyle = bwlstyle_None;
    bad.TeamInfo[8].BowlingStrength = bwlstrength_None;
    ASSERT_TRUE(WriteRecordFile(path("Bats"), bad.write()));
    builder.Create();  // the list is read again when the builder opens
    key('L');
    key(VK_SPACE);  // Bats
    EXPECT_EQ(last(), "Team Bats cannot be loaded, because its file is missing or damaged.");
    // A failed load keeps load mode and the place in the list, so one step down reaches Kiwis.
    EXPECT_EQ(builder.OpsMode, om_LoadTeam);
    key(VK_DOWN);
    EXPECT_EQ(last(), "Kiwis");
    key(VK_SPACE);
    EXPECT_EQ(last(), "Edit team Kiwis.");
    EXPECT_EQ(builder.TheTeam, MakeTeam("Kiwis", "Kim"));
    key('D');
    EXPECT_EQ(last(), "Hit the D key again to delete. Hit Escape to cancel.");
    key(VK_ESCAPE);
    EXPECT_EQ(host.texts.end()[-2], "Delete team cancelled.");
    EXPECT_EQ(last(), "Edit team Kiwis.");
    key('D');
    key('D');
    EXPECT_EQ(host.texts.end()[-2], "Team Kiwis has been deleted.");
    EXPECT_FALSE(std::filesystem::exists(path("Kiwis")));
    EXPECT_EQ(builder.OpsMode, om_None);

    // Deleting a team whose file went meanwhile.
    ASSERT_TRUE(SaveTeam(folder_.string(), MakeTeam("Kiwis", "Kim")));
    builder.Create();
    key('L');
    // The file of Bats is still there and comes first, so Kiwis is again one step down.
    key(VK_DOWN);
    key(VK_SPACE);
    // The team is already in the matrix, so D still asks as usual, and the loss shows only at the
    // second D.
    std::filesystem::remove(path("Kiwis"));
    key('D');
    key('D');
    EXPECT_EQ(host.texts.end()[-2], "Cannot delete team Kiwis because it does not exist.");
}

TEST_F(CricketBuilder, ExitingAndTheCommonKeys) {
    key('X');
    EXPECT_EQ(last(), "Hit X again to exit the Team Builder without saving. Hit Escape to cancel.");
    key(VK_ESCAPE);
    EXPECT_EQ(builder.OpsMode, om_None);
    key('N');
    type("Kiwis");
    key(VK_RETURN);
    // Leaves row 1, so that the return to the first cell after Escape can be seen.
    key(VK_DOWN);
    key('X');
    key(VK_ESCAPE);  // back to editing, at the first cell
    EXPECT_EQ(builder.OpsMode, om_Edit);
    EXPECT_EQ(builder.ActiveRow, 1);
    key('M');
    key(VK_F1);
    key(VK_F1, ssShift);
    key(VK_F2);
    key(VK_F2, ssShift);
    // One text for each of the five keys, in order. F2 repeats the last text, whereas Shift+F2
    // speaks the prompt of the present mode.
    EXPECT_EQ(std::vector<std::string>(host.texts.end() - 5, host.texts.end()),
              (std::vector<std::string>{"(window)", "(help)", "(tb help)", "(repeat)", "Edit team Kiwis."}));
    // With Ctrl a key is explained and not carried out: D asks for no deletion here, and edit mode
    // holds to the end of these checks.
    key('D', ssCtrl);
    EXPECT_EQ(last(), builder.KeyHelpText('D'));
    EXPECT_EQ(last().substr(0, 30), "Hit the D key after loading an");
    key(VK_F11, ssCtrl);
    EXPECT_EQ(last(), "Not used by the Team Builder.");
    key('B', ssCtrl);
    EXPECT_EQ(last(), "The alpha characters on the keyboard are used to enter a team name or a player name, except "
                      "where they have a special meaning. ");
    EXPECT_EQ(builder.OpsMode, om_Edit);
    key('X');
    key('X');
    EXPECT_TRUE(host.closed);
}
