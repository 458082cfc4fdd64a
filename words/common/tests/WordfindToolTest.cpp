// The wordfind tool run as a process: bad arguments are refused with one
// line naming them and exit status 2; good input lists the words as ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunTool.h"

using korvane::testing::RunTool;
using korvane::testing::ToolRun;

namespace {

class WordfindTool : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("wordfind-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Dictionary");
        std::ofstream(folder / "Dictionary" / "LetterDrop.dic") << "ACE\nBAD\nBEAD\nFACED\nZOO\nAB\n";
        std::ofstream(folder / "Dictionary" / "ninewords.dic");  // empty
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(WordfindTool, RefusesBadArguments) {
    const std::string f = folder.string();
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ToolRun r = RunTool(KORVANE_TOOL, c.args, 10);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_EQ(RunTool(KORVANE_TOOL, {"drop"}).status, 2);
}

TEST_F(WordfindTool, ListsTheWordsAsBefore) {
    const ToolRun r = RunTool(KORVANE_TOOL, {"drop", "fedcba", folder.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "FACED\nBEAD\nBAD\nACE\n");
    EXPECT_EQ(r.err, "4 words\n");
}

}  // namespace
