// The wordfind tool run as a process: bad arguments are refused with one
// line naming them and exit status 2; good input lists the words as ever.
#include <gtest/gtest.h>

#include "RunTool.h"

using korvane::testing::Refused;
using korvane::testing::RunTool;
using korvane::testing::ScratchFolder;
using korvane::testing::ToolRun;

namespace {

// One run is made for each case. Every refusal has to name the offending argument, so the expected
// text quotes it back.
TEST(WordfindTool, RefusesBadArguments) {
    ScratchFolder folder;
    // The empty ninewords.dic can be read but holds no words, which gives the last but one case a
    // refusal of its own, apart from an unreadable list.
    folder.write("Dictionary/LetterDrop.dic", "ACE\nBAD\n");
    folder.write("Dictionary/ninewords.dic", "");
    const std::string f = folder.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // The first three cases have the right number of characters for their mode (16, 9 and 6), so
    // the character check is what refuses them. ABCDEFG and ABCDE are one letter over and one
    // short of 6.
    const Case cases[] = {
        {{"cube", "1234567890123456", f}, "letters \"1234567890123456\" may hold only the letters A to Z"},
        {{"nine", "12345678!", f}, "letters \"12345678!\""},
        {{"drop", "AB DEF", f}, "letters \"AB DEF\""},
        {{"drop", "ABCDEFG", f}, "letters \"ABCDEFG\" are not 6 letters"},
        {{"drop", "ABCDE", f}, "are not 6 letters"},
        {{"word", "ABCDEF", f}, "unknown mode \"word\""},
        {{"--bogus", "drop", "ABCDEF"}, "unknown option \"--bogus\""},
        {{"drop", "ABCDEF", "-x"}, "unknown option \"-x\""},
        {{"drop", "ABCDEF", f + "/none"}, "cannot read the word list"},
        {{"nine", "ABCDEFGHI", f}, "ninewords.dic\" holds no words"},
        {{"drop"}, "usage"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunTool(KORVANE_TOOL, c.args, 10), c.named));
}

TEST(WordfindTool, ListsTheWordsAsBefore) {
    ScratchFolder folder;
    // ZOO needs letters outside FEDCBA and AB is under three letters, so four of the six words
    // remain. The lower-case argument shows that case does not matter.
    folder.write("Dictionary/LetterDrop.dic", "ACE\nBAD\nBEAD\nFACED\nZOO\nAB\n");
    const ToolRun r = RunTool(KORVANE_TOOL, {"drop", "fedcba", folder.path().string()});
    EXPECT_EQ(r.status, 0);
    // The output is compared unsorted, so the finder's order is part of what is tested.
    EXPECT_EQ(r.out, "FACED\nBEAD\nBAD\nACE\n");
    EXPECT_EQ(r.err, "4 words\n");
}

}  // namespace
