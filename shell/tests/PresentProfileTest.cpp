// Every program's presentation row against the tables of the design.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PresentProfile.h"
#include "ShellProfile.h"
#include "WaveLists.h"

using namespace korvane;

namespace {

// Window rule: - none, P proportion, S spare room (from normal), s spare room
// (from present), W window state, w window state silent.
// Announce: - nothing, T SayText, W SayTextAndWait, R inside the routines,
// V inside the routines with verbose on.
// Start: - none, R restore, F maximise when the flag is set, T silent toggle
// at first show, A announced toggle from the start timer, L normal less than
// current, M silent maximise, S window state.
// Scheme: 0 none, 1 one byte, else the record's size.
struct Expected {
    // The key for FindPresentProfile, and the label SCOPED_TRACE prints when a check of the row
    // fails.
    const char* program;
    const char* version;
    const char* help;
    int pause;  // 0: no music
    // Compared, like opensFirst, when pause is not 0. The 0 and false in the rows of oversmatch
    // and tonechain are fillers and say nothing about those profiles.
    int exchanges;
    bool opensFirst;
    // A letter has its meaning within its own column: R is a restore under start but an
    // announcement inside the routines under announce, and S is spare room under rule but window
    // state under start.
    char rule, announce, start;
    // A size of 44 fits a 28-byte name field and four colours of 4 bytes, 28 + 4 * 4. By the same
    // sum 48 holds five colours and 56 holds seven.
    int scheme;
};

// The number of rows must equal the number of programs, so a new program needs a row here as well.
// Help pages are not unique: cubewords and seastrike both name JOTHelp.htm.
const Expected kTable[] = {
    {"tallybones", "1.0", "Help/QALHelp.htm", 500, 100, true, '-', '-', '-', 1},
    {"pickbones", "1.0", "Help/QEMHelp.htm", 500, 100, true, '-', '-', '-', 1},
    {"lettertrail", "1.0", "Help/ZORHelp.htm", 500, 100, true, 'S', 'T', 'F', 0},
    {"elementfuse", "1.0", "Help/ZULHelp.htm", 500, 100, true, 'S', 'T', 'F', 0},
    {"parcards", "1.0a", "Help/parcards.htm", 500, 100, true, 'P', 'R', '-', 1},
    {"sumcapture", "1.0", "Help/VOKHelp.htm", 500, 10, false, 'P', 'W', 'R', 0},
    {"dotlines", "1.0", "Help/VURHelp.htm", 500, 100, true, 'P', 'W', 'R', 0},
    {"cluegrid", "1.0h", "Help/VIMHelp.htm", 1500, 100, true, 'P', 'W', '-', 44},
    {"lettercraft", "1.0", "Help/YOTHelp.htm", 1500, 100, true, 'P', 'W', 'R', 44},
    {"pegboard", "1.2e", "Help/YUMHelp.htm", 1500, 100, true, 's', 'W', 'T', 0},
    {"letterdice", "1.0", "Help/ZEKHelp.htm", 500, 100, true, 'P', '-', 'R', 0},
    {"suitrun", "1.0b", "Help/YANHelp.htm", 500, 100, true, 'P', 'W', 'R', 0},
    {"cubewords", "1.0a", "Help/JOTHelp.htm", 200, 100, true, 'P', 'T', '-', 44},
    {"anagrammer", "1.0", "Help/YELHelp.htm", 1500, 100, true, 'P', 'W', 'R', 44},
    {"lettertableau", "1.0", "Help/JAKHelp.htm", 1500, 100, true, 'P', 'W', 'R', 44},
    {"rankdiscard", "1.0", "Help/JUNHelp.htm", 500, 100, true, 'P', 'R', 'R', 0},
    {"threecrests", "1.0a", "Help/JIRHelp.htm", 500, 100, true, 'P', '-', 'R', 0},
    {"letterdrop", "1.0a", "Help/JEXHelp.htm", 500, 100, true, 'P', 'T', 'R', 0},
    {"pairsum", "1.0", "Help/QINHelp.htm", 500, 100, true, 'P', 'W', 'R', 0},
    {"slidetiles", "1.0a", "Help/QURHelp.htm", 1500, 100, true, 'P', 'W', 'R', 0},
    {"mergix", "1.0", "Help/mergixHelp.htm", 500, 100, true, 'P', 'V', 'R', 0},
    {"gallows", "1.0", "Help/QEVHelp.htm", 500, 10, false, 'P', 'W', 'R', 44},
    {"oversmatch", "1.0", "Help/JYKOHelp.htm", 0, 0, false, 'P', 'T', 'R', 0},
    {"tonechain", "1.0", "Help/NOXHelp.htm", 0, 0, false, '-', '-', '-', 0},
    {"kingside", "1.0c", "Help/NUXHelp.htm", 1500, 100, true, '-', '-', '-', 0},
    {"seastrike", "1.0", "Help/JOTHelp.htm", 1500, 100, true, 'P', 'W', 'R', 48},
    {"ninegrid", "1.0a", "Help/NAVHelp.htm", 1500, 100, true, 'P', 'T', 'A', 56},
    {"tileboard", "2.0", "Help/NOXHelp.htm", 1500, 100, true, '-', '-', '-', 0},
    {"fieldprobe", "1.0", "Help/TUKHelp.htm", 1500, 100, true, 'P', 'W', 'R', 0},
    {"trickbid", "1.0a", "Help/TAZHelp.htm", 500, 100, true, 'P', 'W', 'R', 0},
    {"spareslots", "1.1a", "Help/TEQHelp.htm", 1500, 100, true, 'W', 'T', 'S', 0},
    {"icefloe", "1.0c", "Help/HUZHelp.htm", 1500, 100, true, 'W', 'T', 'S', 0},
    {"pointtricks", "1.0a", "Help/HOXHelp.htm", 1500, 100, true, 'W', 'T', 'S', 0},
    {"mindmatch", "1.0a", "Help/HAVHelp.htm", 1500, 100, true, 'w', '-', '-', 48},
    {"pegcode", "1.0", "Help/HEKHelp.htm", 1500, 100, true, 'P', 'W', 'L', 0},
    {"ninewords", "1.0a", "Help/ZYMHelp.htm", 1500, 100, true, 'P', 'W', '-', 44},
    {"stackpairs", "1.0a", "Help/KOZHelp.htm", 500, 100, true, 'P', 'W', 'R', 0},
    {"fivedice", "1.0a", "Help/KUTHelp.htm", 1500, 100, true, 'P', 'W', 'T', 44},
    {"handgrid", "1.0", "Help/KEZHelp.htm", 1500, 100, true, 'P', 'W', 'R', 0},
    {"sevenpiles", "1.0b", "Help/MUZHelp.htm", 1500, 100, true, 'W', 'T', 'S', 0},
    {"handsquare", "1.0", "Help/HUZHelp.htm", 1500, 100, true, 'P', 'W', 'R', 0},
    {"clawdeck", "1.0", "Help/MOXHelp.htm", 1500, 100, true, 'W', 'T', 'S', 0},
    {"cipherwords", "1.0", "Help/MYQHelp.htm", 1500, 100, true, 'P', 'W', 'M', 48},
};

// Turns the enum into the table's letter, so that a row stays short and a failure prints two
// characters. A value without a case falls through to '?', which stands in no row, so the
// comparison fails instead of passing unnoticed.
char RuleCode(WindowRule r) {
    switch (r) {
    case WindowRule::None: return '-';
    case WindowRule::Proportion: return 'P';
    case WindowRule::SpareRoomFromNormal: return 'S';
    case WindowRule::SpareRoomFromPresent: return 's';
    case WindowRule::WindowState: return 'W';
    case WindowRule::WindowStateSilent: return 'w';
    }
    return '?';
}
char AnnounceCode(WindowAnnounce a) {
    switch (a) {
    case WindowAnnounce::Nothing: return '-';
    case WindowAnnounce::SayText: return 'T';
    case WindowAnnounce::SayTextAndWait: return 'W';
    case WindowAnnounce::InRoutines: return 'R';
    case WindowAnnounce::InRoutinesWhenVerbose: return 'V';
    }
    return '?';
}
// Start has its own letters, so its result may be compared with Expected::start and not with the
// other two columns.
char StartCode(WindowStart s) {
    switch (s) {
    case WindowStart::None: return '-';
    case WindowStart::Restore: return 'R';
    case WindowStart::MaximiseWhenFlag: return 'F';
    case WindowStart::SilentToggleOnFirstShow: return 'T';
    case WindowStart::AnnouncedToggleAtStart: return 'A';
    case WindowStart::SizeWhenNormalLess: return 'L';
    case WindowStart::SilentMaximiseAtCreation: return 'M';
    case WindowStart::ApplyWindowState: return 'S';
    }
    return '?';
}

}  // namespace

// Walks the table and looks up a profile for each row. The rows are the expectation, so a
// deliberate change to a profile has to be made in the table too.
TEST(PresentProfile, EveryProgramMatchesTheTables) {
    // Catches a program that was added without a row; the null check in the loop catches a row
    // whose program is gone. EXPECT lets the rows still be compared when the counts differ.
    EXPECT_EQ(PresentPrograms().size(), std::size(kTable));
    for (const Expected& e : kTable) {
        SCOPED_TRACE(e.program);
        const PresentProfile* p = FindPresentProfile(e.program);
        // ASSERT, because p is dereferenced below. It ends the whole test, so the rows after a
        // missing program are not compared in that run.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->credits.version, e.version);
        EXPECT_EQ(p->help.main.page, e.help);
        // The pause doubles as the flag for music: 500 expects hasMusic to be true, 0 expects it
        // to be false.
        EXPECT_EQ(p->music.hasMusic, e.pause != 0);
        if (e.pause) {
            EXPECT_EQ(p->music.pauseMs, e.pause);
            EXPECT_EQ(p->music.exchangesPerName, e.exchanges);
            EXPECT_EQ(p->music.opensFirst, e.opensFirst);
        }
        EXPECT_EQ(RuleCode(p->window.rule), e.rule);
        // Without a window rule there is nothing to announce, so the letter is not compared. A '-'
        // beside a real rule does count: letterdrop has P and '-', and its profile must say
        // Nothing.
        if (e.rule != '-') EXPECT_EQ(AnnounceCode(p->window.announce), e.announce);
        EXPECT_EQ(StartCode(p->window.start), e.start);
        // Folds kind and size into one number. Real record sizes in the table start at 44, so they
        // can't be confused with the codes 0 and 1.
        const int scheme = p->scheme.kind == SchemeKind::None ? 0
                           : p->scheme.kind == SchemeKind::OneByte ? 1
                                                                   : p->scheme.recordSize();
        EXPECT_EQ(scheme, e.scheme);
    }
}

TEST(PresentProfile, TheDifferencesOfSingleProgramsAreInTheirRows) {
    // Returns a copy of the profile, found by name. The pointer is dereferenced unchecked, so a
    // name used here must be one that the table test above finds.
    auto p = [](const char* name) { return *FindPresentProfile(name); };
    EXPECT_EQ(p("gallows").scheme.key, 122);  // F11
    EXPECT_EQ(p("cubewords").scheme.key, 121);
    // Indexes count from 0, so this is the seventh colour, the last one that ninegrid's 56-byte
    // record has room for.
    EXPECT_EQ(p("ninegrid").scheme.blackOnWhite[6], 0xEBEBEBu);
    EXPECT_EQ(p("cluegrid").scheme.blackOnWhite[0], 0xE0E0E0u);
    EXPECT_EQ(p("mindmatch").scheme.whiteOnBlack[1], 0x000080u);
    EXPECT_EQ(p("parcards").scheme.wording, SchemeWording::Comma);
    // Version lines are compared to the letter, since the programs differ in wording, in a comma
    // before "version" and in the closing full stop.
    EXPECT_EQ(p("sumcapture").credits.versionLine, "This is Version 1.0.");
    EXPECT_EQ(p("seastrike").credits.versionLine, "This is KV Seastrike version 1.0");
    EXPECT_EQ(p("dotlines").credits.versionLine, "This is KV Boxes version 1.0");
    EXPECT_EQ(p("tallybones").credits.versionLine, "This is KV Fives Dominoes, version 1.0");
    EXPECT_EQ(p("pickbones").credits.versionLine, "This is KV Draw Dominoes, version 1.0");
    EXPECT_EQ(p("cluegrid").credits.versionLine, "This is KV Crossword Puzzle, version 1.0h");
    EXPECT_EQ(p("pegboard").credits.versionLine, "This is KV Cribbage version 1.2e");
    EXPECT_EQ(p("pegboard").credits.startMs, 1000);
    EXPECT_EQ(p("icefloe").credits.versionLine, "This is version 1.0c.");
    EXPECT_FALSE(p("fivedice").credits.versionLabel);
    EXPECT_EQ(p("kingside").credits.style, CreditsStyle::Chess);
    EXPECT_EQ(p("slidetiles").credits.style, CreditsStyle::SlideTiles);
    EXPECT_EQ(p("sumcapture").help.style, HelpStyle::MessageBox);
    EXPECT_EQ(p("mindmatch").help.main.missing, "Cannot find the Reference Manual: ");
    // ASSERT guards the index in the next check; with an empty list more[0] would be out of range.
    ASSERT_EQ(p("kingside").help.more.size(), 1u);
    EXPECT_EQ(p("kingside").help.more[0].page, "Help/How To Play Chess.htm");
    EXPECT_EQ(p("cluegrid").help.more[0].missing, "Cannot find the Tutorial file: ");
    EXPECT_EQ(p("seastrike").help.more[0].page, "Help/JOTHelpGP.htm");
    EXPECT_TRUE(p("seastrike").music.theme);
    EXPECT_EQ(p("parcards").window.contentPanel, "pnlDisplay");
    EXPECT_TRUE(p("parcards").window.halfCentre);
    EXPECT_FALSE(p("dotlines").window.rescale);
    EXPECT_FALSE(p("lettertableau").window.letMessagesRun);
    // The whole set of flags is compared, so an extra dialog fails as well as a missing one.
    // clawdeck below differs from this row by ynRestartGame.
    EXPECT_EQ(p("pointtricks").yesNo.dialogs, ynEndGame | ynNewGame | ynSaveGame);
    EXPECT_EQ(p("clawdeck").yesNo.dialogs, ynEndGame | ynRestartGame | ynNewGame | ynSaveGame);
    EXPECT_TRUE(p("slidetiles").yesNo.endGameUsesG);
    EXPECT_EQ(p("kingside").yesNo.generalTitle, "Comfirmation");
    EXPECT_EQ(p("ninegrid").yesNo.generalTitle, "Save a game");
}

// Compares names and order: the vectors are equal when the first list comes first and the second
// follows it without a gap.
TEST(PresentProfile, TheSynthesisedWavesAreTheProfilesWaveLists) {
    for (const ShellProfile& p : AllShellProfiles()) {
        // A copy, because the second list is appended to it and the profile itself is const.
        std::vector<std::string> expected = p.waves;
        expected.insert(expected.end(), p.secondWaves.begin(), p.secondWaves.end());  // a second list follows
        EXPECT_EQ(assets::WaveNamesOf(std::string(p.program)), expected) << p.program;
    }
    // With the count in the first test, this ties the shell profiles, the presentation rows and
    // kTable to one number of programs.
    EXPECT_EQ(AllShellProfiles().size(), PresentPrograms().size());
}
