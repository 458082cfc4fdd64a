/*
 * Checks the binary layouts and validity rules of the cricket team, saved-match and options
 * records by writing them, reading them back and damaging copies. Offsets are spelled out as
 * numbers, so a field that moves fails an expectation even when writing and reading still agree
 * with each other. The refusal tests start from a good record and spoil a copy; an empty fault
 * text, or a reader that yields a value, means the record was accepted. A saved match is an
 * eight-byte header followed by the game, and the game embeds two 285-byte teams, so a change to
 * the team layout also shifts what the match tests check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "CricketRecords.h"
#include "MatchFixture.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::oversmatch;
using korvane::oversmatch::testing::MakeTeam;

namespace {

// Gives a test an empty directory of its own. The process id keeps test programs running side by
// side apart, the name keeps tests within one process apart, and the removal clears what an
// earlier run with the same id may have left.
std::filesystem::path Scratch(const char* name) {
    auto p = std::filesystem::temp_directory_path() / (std::string("oversmatch-records-") + name + "-" +
                                                        std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

}  // namespace

// The size is 21 bytes of team name (a length byte and 20 characters) plus eleven players of 24
// bytes: 21 + 264 = 285. Within a player the name takes bytes 0 to 20, then come batting strength
// at 21, bowling style at 22 and bowling strength at 23.
TEST(CricketTeamFile, SavedTeamIs285BytesAndReadsBackEqual) {
    const auto dir = Scratch("team");
    TTeam team = MakeTeam("Kiwis", "Kim");
    // The first and last players get strengths 1 and 3, so the stride of 24 is checked at both
    // ends of the array: at byte 42 and at byte 21 + 240 + 21 = 282.
    team.TeamInfo[0].BattingStrength = batstrength_Strong;
    team.TeamInfo[10].BattingStrength = batstrength_Weak;
    ASSERT_TRUE(SaveTeam(dir.string(), team));
    const auto path = dir / "Kiwis.tdf";
    EXPECT_EQ(std::filesystem::file_size(path), 285u);
    const auto bytes = ReadWholeFile(path.string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[0], 5);                      // the team name's length byte
    EXPECT_EQ((*bytes)[21], 5);                     // player 1's name length ("Kim 1")
    EXPECT_EQ((*bytes)[21 + 21], 1);                // player 1 strong
    EXPECT_EQ((*bytes)[21 + 24 * 6 + 22], 1);       // player 7 bowls pace
    EXPECT_EQ((*bytes)[21 + 24 * 10 + 21], 3);      // player 11 weak
    TTeam back;
    ASSERT_TRUE(LoadTeam(dir.string(), "Kiwis", back));
    EXPECT_EQ(back, team);
    EXPECT_TRUE(DeleteTeam(dir.string(), "Kiwis"));
    // The order matters: the first delete has removed the file, so a second one must report
    // failure and so must the load after it.
    EXPECT_FALSE(DeleteTeam(dir.string(), "Kiwis"));
    EXPECT_FALSE(LoadTeam(dir.string(), "Kiwis", back));
    std::filesystem::remove_all(dir);
}

TEST(CricketTeamFile, ChecksRefuseWhatCannotPlay) {
    struct Case {
        const char* what;
        void (*spoil)(TTeam&);
    };
    // A playable team has exactly five bowlers, here players 7 to 11. Turning player 7 into a
    // non-bowler leaves four, and giving player 1 a style and strength makes six.
    const Case cases[] = {
        {"four bowlers", [](TTeam& t) { t.TeamInfo[6] = {"Kim 7", 2, 0, 0}; }},
        {"six bowlers", [](TTeam& t) { t.TeamInfo[0] = {"Kim 1", 2, 1, 1}; }},
        {"batting strength 0", [](TTeam& t) { t.TeamInfo[3].BattingStrength = 0; }},
        {"batting strength 4", [](TTeam& t) { t.TeamInfo[3].BattingStrength = 4; }},
        {"style without strength", [](TTeam& t) { t.TeamInfo[6].BowlingStrength = 0; }},
        {"strength without style", [](TTeam& t) {
             // Taking only player 7's style away would leave four bowlers, which is a fault
             // already. Player 1 becomes a bowler in exchange, so the count stays at five and the
             // strength without a style is the one thing left to refuse.
             t.TeamInfo[6] = {"Kim 7", 2, 0, 1};
             t.TeamInfo[0] = {"Kim 1", 2, 1, 1};
         }},
        {"style 3", [](TTeam& t) { t.TeamInfo[6].BowlingStyle = 3; }},
        {"bowling strength 4", [](TTeam& t) { t.TeamInfo[6].BowlingStrength = 4; }},
        {"a slash in a name", [](TTeam& t) { t.TeamInfo[2].PlayerName = "Kim/3"; }},
        {"a control character", [](TTeam& t) { t.TeamName = "Ki\twis"; }},
        {"21 characters", [](TTeam& t) { t.TeamInfo[2].PlayerName = std::string(21, 'k'); }},
    };
    // The unspoiled team must pass, or the refusals below would prove nothing about the value each
    // case changes.
    EXPECT_EQ(TeamFault(MakeTeam("Kiwis", "Kim")), "");
    for (const Case& c : cases) {
        TTeam t = MakeTeam("Kiwis", "Kim");
        c.spoil(t);
        EXPECT_NE(TeamFault(t), "") << c.what;
    }
    // A length byte beyond 20, and a file of another size.
    RecordBuffer b = MakeTeam("Kiwis", "Kim").write();
    // Offset 117 is player 5's length byte. A length of 21 would take in the batting strength byte
    // that follows the 20 characters, so both the fault check and the reader must refuse it.
    b.setByte(21 + 24 * 4, 21);
    EXPECT_NE(TeamFault(b), "");
    EXPECT_FALSE(TTeam::read(b));
    EXPECT_NE(TeamFault(RecordBuffer(284)), "");
}

namespace {

// A match in its second innings, its figures as play leaves them: Bravo's
// four wickets (one run out) and 116 runs off the bat are the wickets and
// runs of Alpha's bowlers, whose overs are Alpha's 13.2.
TGame MidMatch() {
    // The figures have to balance, because GameFault compares them. Off the bat 79 + 37 = 116, and
    // 7 extras make 123; the bowlers concede 40 + 30 + 17 + 29 = 116; their overs 4 + 4 + 2 + 3
    // make 13. Changing one number means changing its partners too, or the tests built on this
    // match fail on the undamaged record.
    TGame g;
    g.State = gs_ChoosingStroke;
    g.TeamA = MakeTeam("Alpha", "Ann");
    g.TeamB = MakeTeam("Bravo", "Bob");
    g.BattingSide.Name = "Bravo";
    g.BattingSide.Controller = kComputer;
    g.BattingSide.batsman(1) = {"Bob 1", 1, 79, ho_Bowled, 0, 0};
    // A run out counts among the side's four wickets but in no bowler's figures, which add up to 1
    // + 2 = 3.
    g.BattingSide.batsman(2) = {"Bob 2", 1, 0, ho_RunOut, 0, 0};
    g.BattingSide.batsman(3) = {"Bob 3", 2, 37, ho_Caught, 2, 1};
    g.BattingSide.batsman(4) = {"Bob 4", 2, 0, ho_Lbw, 0, 0};
    g.BattingSide.Runs = 123;
    g.BattingSide.Extras = 7;
    g.BattingSide.Wickets = 4;
    g.FieldingSide.Name = "Alpha";
    g.FieldingSide.Controller = kHuman;
    // The first innings' total, in the plainest figures that agree.
    g.FieldingSide.Runs = g.FieldingSide.Extras = 150;
    // After the name come style, strength, overs, balls, maidens, wickets and runs. Slot 4 is left
    // at its defaults and adds nothing to the sums.
    g.FieldingSide.bowler(1) = {"Ann 7", 1, 1, 4, 0, 0, 1, 40, 0};
    g.FieldingSide.bowler(2) = {"Ann 8", 2, 2, 4, 0, 0, 0, 30, 0};
    g.FieldingSide.bowler(3) = {"Ann 9", 2, 2, 2, 0, 0, 0, 17, 0};
    g.FieldingSide.bowler(5) = {"Ann 11", 1, 3, 3, 2, 1, 2, 29, 0};
    g.FieldingSide.Balls = 2;
    g.FieldingSide.Overs = 13;
    g.Innings = 2;
    // Batsmen 1 to 4 are out, so 5 and 6 are in and 7 comes next.
    g.Striker = 5;
    g.NonStriker = 6;
    g.NextBatsman = 7;
    g.Bowler = 5;
    g.PreviousBowler = 4;
    // Must not exceed the batting side's 123 runs; here the over in progress has brought four.
    g.RunsAtOverStart = 119;
    g.FreeHit = true;
    g.BowlerStyle = bwlstyle_Pace;
    g.AppealsLeft = 1;
    g.PendingHowOut = ho_Lbw;
    g.WicketRun = 1;
    return g;
}

}  // namespace

TEST(CricketMatchRecord, SavedMatchKeepsEveryFieldAtItsOffset) {
    const TGame g = MidMatch();
    const RecordBuffer b = WriteSavedGame(g);
    ASSERT_EQ(b.size(), 2076u);
    EXPECT_EQ(b.getShortString(0, 5), "JY006");
    EXPECT_EQ(b.getByte(0), 5);
    // Offsets below count from the game's start, after the header. The batting side is at 4, the
    // fielding side at 728, the teams at 1452 and 1737, the match's own numbers from 2024. A side
    // takes 724 bytes: 24 for name and controller, eleven batsmen of 40, five bowlers of 48, and
    // five integers from 704 on.
    const std::size_t at = 8;
    EXPECT_EQ(b.getByte(at + 0), gs_ChoosingStroke);
    EXPECT_EQ(b.getShortString(at + 4, 20), "Bravo");
    EXPECT_EQ(b.getByte(at + 4 + 21), kComputer);
    // Batsman 3 lies two strides of 40 into the array, so a wrong batsman size shows here, which
    // it would not with batsman 1.
    EXPECT_EQ(b.getShortString(at + 4 + 24 + 2 * 40, 20), "Bob 3");
    EXPECT_EQ(b.getInteger(at + 4 + 24 + 2 * 40 + 24), 37);
    EXPECT_EQ(b.getByte(at + 4 + 24 + 2 * 40 + 28), ho_Caught);
    EXPECT_EQ(b.getInteger(at + 4 + 24 + 2 * 40 + 32), 2);
    EXPECT_EQ(b.getInteger(at + 4 + 704), 123);
    EXPECT_EQ(b.getInteger(at + 4 + 712), 4);
    // The last bowler starts at 464 + 192 = 656 within the side and ends at 704, exactly where the
    // side's totals begin.
    EXPECT_EQ(b.getShortString(at + 728 + 464 + 4 * 48, 20), "Ann 11");
    EXPECT_EQ(b.getByte(at + 728 + 464 + 4 * 48 + 22), 3);
    EXPECT_EQ(b.getInteger(at + 728 + 464 + 4 * 48 + 40), 29);
    EXPECT_EQ(b.getInteger(at + 728 + 716), 2);
    EXPECT_EQ(b.getInteger(at + 728 + 720), 13);
    EXPECT_EQ(b.getShortString(at + 1452, 20), "Alpha");
    // The second team follows the first without a gap: 1452 + 285 = 1737. It ends at 2022, and two
    // gap bytes bring the next integer to 2024.
    EXPECT_EQ(b.getShortString(at + 1737, 20), "Bravo");
    EXPECT_EQ(b.getInteger(at + 2024), 2);
    EXPECT_EQ(b.getInteger(at + 2028), 5);
    EXPECT_EQ(b.getInteger(at + 2036), 7);
    EXPECT_EQ(b.getInteger(at + 2044), 4);
    EXPECT_EQ(b.getInteger(at + 2048), 119);
    EXPECT_EQ(b.getByte(at + 2052), 1);
    EXPECT_EQ(b.getByte(at + 2053), bwlstyle_Pace);
    EXPECT_EQ(b.getInteger(at + 2056), 1);
    EXPECT_EQ(b.getByte(at + 2060), ho_Lbw);
    EXPECT_EQ(b.getInteger(at + 2064), 1);

    EXPECT_EQ(GameFault(b, at), "");
    // Comparing the whole game also covers fields not checked by offset above, such as the
    // non-striker at 2032 and the bowler at 2040.
    EXPECT_EQ(TGame::read(b, at), g);
}

TEST(CricketMatchRecord, ValuesOutOfRangeAreFaults) {
    const RecordBuffer good = WriteSavedGame(korvane::oversmatch::testing::ResumableGame());
    ASSERT_EQ(GameFault(good, 8), "");
    struct Case {
        std::size_t offset;
        std::int32_t value;
        // Chooses the width of the write. A four-byte write to a one-byte field would also change
        // the bytes after it, and the refusal could then come from one of those.
        bool byte;
    };
    const Case cases[] = {
        {0, 25, true},                // state
        {2024, 3, false},             // innings
        {2028, 2, false},             // striker = non-striker
        {2032, 12, false},            // non-striker
        {2036, 12, false},            // next batsman
        {2040, 0, false},             // bowler
        {2044, 6, false},             // previous bowler
        {2056, 3, false},             // appeals
        {4 + 720, 21, false},         // batting side's overs
        {728 + 716, 7, false},        // balls
        {728 + 712, 11, false},       // wickets
        {728 + 464 + 24, 5, false},   // a bowler's overs
        {4 + 21, 0, true},            // controller
        {1452, 21, true},             // team name length
        {1452 + 21 + 21, 0, true},    // team A batting strength
        {1737 + 21 + 24 * 6 + 22, 0, true},  // team B: four bowlers
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from piling up, so a refusal belongs to this
        // case's value alone.
        RecordBuffer b = good;
        if (c.byte)
            b.setByte(8 + c.offset, std::uint8_t(c.value));
        else
            b.setInteger(8 + c.offset, c.value);
        EXPECT_NE(GameFault(b, 8), "") << "offset " << c.offset;
    }
}

// The damaged figures here are mostly plausible alone and wrong only beside another one. Turning
// batsman 2's run out into a catch, for example, leaves the side's wickets at 4 but asks the
// bowlers for four dismissals when they have three.
TEST(CricketMatchRecord, FiguresThatDisagreeAreFaults) {
    const RecordBuffer good = WriteSavedGame(MidMatch());
    ASSERT_EQ(GameFault(good, 8), "");
    const std::size_t bat = 8 + 4, field = 8 + 728;
    // Batsmen and bowlers are numbered from 1, as in the game's own accessors: batsman(bat, 3) is
    // 12 + 24 + 80 = 116.
    auto batsman = [](std::size_t side, int i) { return side + 24 + std::size_t(i - 1) * 40; };
    auto bowler = [](std::size_t side, int k) { return side + 464 + std::size_t(k - 1) * 48; };
    // Some states need several edits at once, because a single one would upset a sum first. Moving
    // the two balls from bowler 5 to bowler 1 keeps the side's count right, so only their
    // belonging to the wrong bowler is left to refuse.
    const auto read = [](const RecordBuffer& b) { return GameFault(b, 8).empty(); };
    // The states marked true sit on the accepted side of a limit. With a first innings of 117, the
    // 123 is six ahead and may stand; with 116 it is seven ahead and may not. Between the innings
    // the over's starting runs are held against the side that has just batted: 148 passes although
    // Bravo has 123, since Alpha has 150, and 151 does not.
    korvane::testing::ExpectEachRejected(
        good, 0,
        {{bat + 704, 124, false, "a total above the runs and extras"},
         {bat + 708, 6, false, "extras not in the total"},
         {batsman(bat, 3) + 24, 38, false, "a batsman's run no bowler gave"},
         {bat + 712, 5, false, "a wicket no batsman lost"},
         {batsman(bat, 5) + 28, ho_Stumped, true, "a batsman out not in the wickets"},
         {batsman(bat, 2) + 28, ho_Caught, true, "a run out credited to no bowler"},
         {bowler(field, 5) + 40, 30, false, "a bowler's run off no bat"},
         {bowler(field, 5) + 36, 3, false, "a bowler's wicket no batsman lost"},
         {bowler(field, 5) + 24, 4, false, "a bowler's over not in the side's"},
         {field + 720, 14, false, "a side's over no bowler bowled"},
         {field + 716, 3, false, "a side's ball no bowler bowled"},
         {bowler(field, 5) + 32, 4, false, "more maidens than overs"},
         {8 + 4 + 704 + 724, 1, false, "runs the first innings' batsmen did not make"}},
        read);
    // The over being bowled and the target together with the sides' figures.
    korvane::testing::ExpectStates(
        good, 0,
        {{"runs at the over's start above the side's", {{8 + 2048, 124}}},
         {"the over starting at the side's runs", {{8 + 2048, 123}}, true},
         {"a wicket run above the side's wickets", {{8 + 2064, 5}}},
         {"the over's balls another bowler's", {{bowler(field, 5) + 28, 0}, {bowler(field, 1) + 28, 2}}},
         {"a second innings past the first's total by more than a ball", {{field + 704, 116}, {field + 708, 116}}},
         {"a second innings past it by the ball that passed it", {{field + 704, 117}, {field + 708, 117}}, true},
         // Between the innings the over is still the first innings' last.
         {"between the innings", {{8 + 2024, 1}, {batsman(field, 1) + 28, ho_NotOut, true}, {8 + 2048, 148},
                                  {8 + 2064, 0}, {field + 716, 0}, {bowler(field, 5) + 28, 0}}, true},
         {"between the innings, the over started above the total",
          {{8 + 2024, 1}, {batsman(field, 1) + 28, ho_NotOut, true}, {8 + 2048, 151}, {8 + 2064, 0}, {field + 716, 0},
           {bowler(field, 5) + 28, 0}}}},
        read);
    // Every meaningful number of the record at an extreme.
    korvane::testing::ExpectExtremesRejected(good, 0,
                                             {{bat + 704, "runs"},
                                              {bat + 708, "extras"},
                                              {bat + 712, "wickets"},
                                              {field + 716, "balls"},
                                              {field + 720, "overs"},
                                              {batsman(bat, 3) + 24, "a batsman's runs"},
                                              {batsman(bat, 3) + 32, "pace surprises"},
                                              {batsman(bat, 3) + 36, "spin surprises"},
                                              {bowler(field, 5) + 24, "a bowler's overs"},
                                              {bowler(field, 5) + 28, "a bowler's balls"},
                                              {bowler(field, 5) + 32, "maidens"},
                                              {bowler(field, 5) + 36, "a bowler's wickets"},
                                              {bowler(field, 5) + 40, "a bowler's runs"},
                                              {8 + 2024, "innings"},
                                              {8 + 2028, "striker"},
                                              {8 + 2032, "non-striker"},
                                              {8 + 2036, "next batsman"},
                                              {8 + 2040, "bowler"},
                                              {8 + 2044, "previous bowler"},
                                              {8 + 2048, "runs at the over's start"},
                                              {8 + 2056, "appeals left"},
                                              {8 + 2064, "wicket run"}},
                                             read);
}

// Both argument orders must give one name, so a pair of teams has a single saved match. Upper case
// sorts before lower case, which puts Abd ahead of abc, a name sorts before a longer one it
// begins, and a slash becomes a dash so that the result stays a plain file name.
TEST(CricketMatchRecord, SavedMatchNamesSortByteWise) {
    EXPECT_EQ(SavedGameFileName("Bravo", "Alpha"), "Alpha versus Bravo.gam");
    EXPECT_EQ(SavedGameFileName("Alpha", "Bravo"), "Alpha versus Bravo.gam");
    EXPECT_EQ(SavedGameFileName("abc", "Abd"), "Abd versus abc.gam");
    EXPECT_EQ(SavedGameFileName("Kiwis", "Kiwi"), "Kiwi versus Kiwis.gam");
    EXPECT_EQ(SavedGameFileName("../x", "Kiwi"), "..-x versus Kiwi.gam");
}

TEST(CricketOptions, DefaultsAndTheSchemeKeptAsStored) {
    TOptions o;
    RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 72u);
    EXPECT_EQ(b.getByte(0), 1);   // sound effects
    EXPECT_EQ(b.getByte(1), 1);   // crowd noise
    EXPECT_EQ(b.getByte(2), 0);   // Australian scoring
    EXPECT_EQ(b.getByte(68), 1);  // verbose
    // Fills the four window-size integers at 8, 12, 16 and 20.
    for (std::size_t i = 8; i < 24; i += 4) b.setInteger(i, 800);
    b.setByte(30, 0xAB);  // the scheme field is kept as stored
    auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    // Comparing bytes instead of fields also catches stored bytes that reading would drop, such as
    // the one at 30.
    EXPECT_EQ(back->write().bytes(), b.bytes());
}

// Every record the program reads at start or on a key: a good one is taken,
// damaged ones (random bytes, all 0xFF, one value out of range) are not, and
// the fields that mean nothing (the unused colour scheme, the gap bytes, the
// bytes after a name's length) may hold anything.
TEST(CricketFiles, DamagedRecordsAreUnreadable) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 800;
    o.NormalHeight = o.ActualHeight = 600;
    o.AustralianScoring = 1;
    const RecordBuffer options = o.write();
    // The limits come from the good options record itself, so its 800 by 600 fits them while the
    // normal width of 5000 below does not.
    const WindowLimits limits = korvane::testing::LimitsOf(options, TOptions::kShellFields);
    RecordBuffer team = MakeTeam("Kiwis", "Kim").write();
    struct Record {
        const char* what;
        RecordBuffer good;
        // A std::function, because the options reader captures the limits and a plain function
        // pointer could not carry them.
        std::function<bool(const RecordBuffer&)> read;
        // The list does not own its values. They live as long as the records array initialised
        // below, so a Record copied out of it must not outlive that array.
        std::initializer_list<korvane::testing::BadValue> bad;
        // Offsets whose content must not matter. In the team file, 20 and 41 are the last bytes of
        // the team name and of player 1's name, beyond the length of either.
        std::vector<std::size_t> meaningless;
    };
    const Record records[] = {
        {"options", options, [&](const RecordBuffer& b) { return OptionsRecordReadable<TOptions>(b, limits); },
         {{16, 100000, false, "a window larger than any screen"},
          {8, 5000, false, "a normal width wider than the screen"},
          {0, 2, true, "sound effects 2"},
          {1, 2, true, "crowd noise 2"},
          {2, 2, true, "Australian scoring 2"},
          {68, 2, true, "verbose 2"},
          {4, 11, false, "voice rate"}},
         {3, 24, 25, 40, 67, 69, 70, 71}},
        {"team file", team, [](const RecordBuffer& b) { return TTeam::read(b).has_value(); },
         {{0, 21, true, "a team name longer than 20"},
          {21 + 21, 4, true, "batting strength 4"},
          {21 + 22, 3, true, "bowling style 3"},
          {21 + 24 * 6 + 23, 0, true, "a bowler without strength"},
          {21 + 24 * 6 + 22, 0, true, "four bowlers"}},
         {20, 21 + 20}},
    };
    for (const Record& r : records) {
        // Names the record in failures reported from inside the shared helper, which would
        // otherwise not say which one was being read.
        SCOPED_TRACE(r.what);
        korvane::testing::ExpectDamagedRejected(r.good, r.read, r.bad);
        RecordBuffer spare = r.good;
        // The spare bytes are all overwritten in one copy, and the record must still be accepted.
        for (std::size_t at : r.meaningless) spare.setByte(at, 0xA5);
        EXPECT_TRUE(r.read(spare));
    }
}
