// The tileboard-moves tool run as a process: bad arguments are refused with
// one line naming them and exit status 2; good input plays as before.
#include <gtest/gtest.h>

#include "RunTool.h"

using korvane::testing::Refused;
using korvane::testing::RunTool;
using korvane::testing::ScratchFolder;
using korvane::testing::ToolRun;

namespace {

// Builds 15 rows of 15 characters. Row 7, counted from 0, has five dots, CAT and seven dots, so
// the word covers columns 5 to 7 and its T lies in the middle column.
std::string Board() {
    std::string b;
    for (int row = 0; row < 15; ++row) b += std::string(row == 7 ? ".....CAT......." : "...............") + "\n";
    return b;
}

TEST(TileboardMovesTool, RefusesBadArguments) {
    ScratchFolder folder;
    const std::string words = folder.write("words.txt", "CAT\nCATS\nTAB\n");
    const std::string empty = folder.write("empty.txt", "");
    const std::string board = folder.write("board.txt", Board());
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Each message fragment is narrow enough to show which check refused. The first rack has 36
    // valid letters, so only the length test can stop it, while SB1A has a valid length and fails
    // on its digit. The empty file exists and can be opened, unlike the ".none" paths.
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
        {{words, board}, "usage"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunTool(KORVANE_TOOL, c.args, 10), c.named));
}

TEST(TileboardMovesTool, PlaysAsBefore) {
    ScratchFolder folder;
    const std::string words = folder.write("words.txt", "CAT\nCATS\nACT\nTAB\nBAT\nAT\nTA\n");
    const std::string board = folder.write("board.txt", Board());
    const ToolRun r = RunTool(KORVANE_TOOL, {words, board, "SB?A", "60", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("chosen "), std::string::npos);
    // The same seed must give the same text, candidates and choice alike.
    EXPECT_EQ(RunTool(KORVANE_TOOL, {words, board, "SB?A", "60", "7"}).out, r.out);
    // With Q as the only tile and no listed word containing Q, nothing can be played. Comparing
    // the whole output also proves that no candidate is printed before "no word". Skill and seed
    // take their defaults here.
    EXPECT_EQ(RunTool(KORVANE_TOOL, {words, board, "Q"}).out, "no word\n");
}

}  // namespace
