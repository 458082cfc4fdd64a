// The perft tool run as a process: every bad argument is refused with one
// line naming it and exit status 2, never a crash or a run without end;
// good input counts as it always has.
#include <gtest/gtest.h>

#include <algorithm>

#include "RunTool.h"

using korvane::testing::Refused;
using korvane::testing::RunTool;
using korvane::testing::ToolRun;

namespace {

const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Two bare kings keep the tree small: a king has at most 8 moves, so depth 8 gives no more than
// 8^8 = 16,777,216 leaves. From the start position the same depth has about 85 billion.
const std::string kKings = "k7/8/8/8/8/8/8/K7 w - - 0 1";

TEST(PerftTool, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // what the one line on standard error names
    };
    // Depth must be a whole number in full: reading only the leading digits would turn 1e3 into 1
    // and 2.5 into 2, both within range. 9 is the first value above the limit. Ranks are named as
    // on the board, so the first one in the FEN is rank 8 and the last is rank 1. Some positions
    // break several rules, and the row fixes which is reported: with no kings at all White is
    // named first, and the board with 18 white men is refused for their number although Black's
    // king also stands in check with White to move.
    const Case cases[] = {
        {{kKings, "20000"}, "depth \"20000\" is not a whole number from 0 to 8"},
        {{kKings, "100000"}, "\"100000\""},
        {{kStart, "2147483647"}, "\"2147483647\""},
        {{kKings, "300"}, "\"300\""},
        {{kKings, "5000"}, "\"5000\""},
        {{kKings, "9"}, "\"9\""},
        {{kKings, "-1"}, "\"-1\""},
        {{kStart, "abc"}, "depth \"abc\""},
        {{kStart, "1e3"}, "depth \"1e3\""},
        {{kStart, "2.5"}, "depth \"2.5\""},
        {{kStart, ""}, "depth \"\""},
        {{"garbage", "1"}, "position \"garbage\": 'g' is neither a man"},
        {{"xyz", "3"}, "position \"xyz\""},
        {{"   ", "1"}, "position \"   \": no board"},
        {{"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "1"}, "'9'"},
        {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNZ w KQkq - 0 1", "1"}, "'Z'"},
        {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", "1"}, "fewer than 8 ranks"},
        {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1", "1"}, "rank 1 has 7 squares"},
        {{"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "1"}, "rank 7 has more than 8"},
        {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR KQkq - 0 1", "1"}, "side to move"},
        {{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "1"}, "side to move"},
        {{"8/8/8/8/8/8/8/8 w - - 0 1", "1"}, "White has no king"},
        {{"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "1"}, "Black has no king"},
        {{"KKKKKKKK/8/8/8/8/8/8/kkkkkkkk w - - 0 1", "1"}, "White has more than one king"},
        {{"kQQQQQQQ/QQQQQQQQ/QQ6/8/8/8/8/K7 w - - 0 1", "1"}, "White has more than 16 men"},
        {{"k6P/8/8/8/8/8/8/K7 w - - 0 1", "1"}, "pawn on the first or last rank"},
        {{"k7/1Q6/8/8/8/8/8/K7 w - - 0 1", "1"}, "side not to move is in check"},
        {{"--bogus", kKings, "1"}, "unknown option \"--bogus\""},
        {{kKings, "1", "--depth"}, "unknown option \"--depth\""},
        {{kKings, "1", "2"}, "one argument too many: \"2\""},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunTool(KORVANE_TOOL, c.args, 10), c.named));
    // With the depth left out there is no value to quote, so the message names the argument and
    // its range instead.
    EXPECT_TRUE(Refused(RunTool(KORVANE_TOOL, {kKings}, 10), "DEPTH a whole number from 0 to 8"));
}

TEST(PerftTool, CountsAsBefore) {
    EXPECT_EQ(RunTool(KORVANE_TOOL, {kStart, "3"}).out, "8902\n");
    // Depth 0 counts the position itself as the single leaf.
    EXPECT_EQ(RunTool(KORVANE_TOOL, {kKings, "0"}).out, "1\n");
    // The deepest depth accepted is quick where the tree is small.
    EXPECT_EQ(RunTool(KORVANE_TOOL, {kKings, "8"}).status, 0);
    // Dividing prints one line for each root move with the nodes below it, then the total. This
    // position has 48 legal moves, hence 49 lines, and the counts of the moves add up to 2039.
    const ToolRun divided =
        RunTool(KORVANE_TOOL, {"--divide", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "2"});
    ASSERT_EQ(divided.status, 0);
    EXPECT_EQ(std::count(divided.out.begin(), divided.out.end(), '\n'), 49);
    EXPECT_NE(divided.out.find("e1g1 43\n"), std::string::npos);
    // The last five characters are the four digits of the total and its newline.
    EXPECT_EQ(divided.out.substr(divided.out.size() - 5), "2039\n");
}

}  // namespace
