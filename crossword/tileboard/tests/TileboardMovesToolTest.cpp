// The tileboard-moves tool run as a process: bad arguments are refused with
// one line naming them and exit status 2; good input plays as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RunTool.h"

using korvane::testing::RunTool;
using korvane::testing::ToolRun;

namespace {

class TileboardMovesTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tileboard-moves-tool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        words = (dir / "words.txt").string();
        empty = (dir / "empty.txt").string();
        board = (dir / "board.txt").string();
        std::ofstream(words) << "CAT\nCATS\nACT\nTAB\nBAT\nAT\nTA\n";
        std::ofstream{empty};
        std::ofstream b(board);
        for (int row = 0; row < 15; ++row) b << (row == 7 ? ".....CAT......." : "...............") << "\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string words, empty, board;
};

TEST_F(TileboardMovesTool, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{words, board, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ"}, "must hold 1 to 7 tiles"},
        {{words, board, "ABCDEFGH"}, "rack \"ABCDEFGH\" must hold 1 to 7"},
        {{words, board, ""}, "rack \"\" must hold 1 to 7"},
        {{words, board, "SB1A"}, "rack \"SB1A\" may hold only the letters A to Z and ?"},
        {{words, board, "SBTA", "100", "-1"}, "seed \"-1\""},
        {{words, board, "SBTA", "100", "1.5"}, "seed \"1.5\""},
        {{words, board, "SBTA", "0"}, "skill \"0\" is not a whole number from 1 to 100"},
        {{words, board, "SBTA", "5x"}, "skill \"5x\""},
        {{empty, board, "SBTA"}, "holds no words"},
        {{words + ".none", board, "SBTA"}, "cannot read the word list"},
        {{words, board + ".none", "SBTA"}, "board \"" + board + ".none\": cannot be read"},
        {{"--bogus", words, board, "SBTA"}, "unknown option \"--bogus\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const ToolRun r = RunTool(KORVANE_TOOL, c.args, 10);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_EQ(RunTool(KORVANE_TOOL, {words, board}).status, 2);
}

TEST_F(TileboardMovesTool, PlaysAsBefore) {
    const ToolRun r = RunTool(KORVANE_TOOL, {words, board, "SB?A", "60", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("chosen "), std::string::npos);
    const ToolRun again = RunTool(KORVANE_TOOL, {words, board, "SB?A", "60", "7"});
    EXPECT_EQ(again.out, r.out);
    EXPECT_EQ(RunTool(KORVANE_TOOL, {words, board, "Q"}).out, "no word\n");
}

}  // namespace
