#include "BoxesModel.h"

#include <gtest/gtest.h>

#include "RecordCases.h"
#include "platform/Counts.h"

using namespace korvane;
using namespace korvane::dotlines;

namespace {

// Draws the line on a side of a box and on the neighbour across it.
void Line(BoxesGame& g, int r, int c, std::uint8_t side) {
    g.at(r, c).Sides |= side;
    int nr = r, nc = c;
    std::uint8_t opposite = 0;
    switch (side) {
    case sdTop: nr = r - 1, opposite = sdBottom; break;
    case sdBottom: nr = r + 1, opposite = sdTop; break;
    case sdLeft: nc = c - 1, opposite = sdRight; break;
    default: nc = c + 1, opposite = sdLeft; break;
    }
    if (g.OnBoard(nr, nc)) g.at(nr, nc).Sides |= opposite;
}

BoxesGame Board(int size) {
    BoxesGame g;
    g.BoardSize = size;
    g.ClearBoard();
    return g;
}

// Every line of the board drawn (for a full board), boxes owned alternately.
int UndrawnLines(const BoxesGame& g) {
    int n = 0;
    for (int r = 0; r < g.BoardSize; ++r)
        for (int c = 0; c < g.BoardSize; ++c) n += 4 - LineCount(g.at(r, c));
    return n;
}

}  // namespace

TEST(BoxesRules, TheTurnFollowsTheBoxActiveWhenTheLineWasDrawn) {
    struct Case {
        const char* what;
        // Lines drawn first: box (0, 0) and box (0, 1) of a 3 x 3 board.
        std::vector<std::uint8_t> active, right;
        int key;  // drawn on the active box (0, 0)
        bool again;
        int claimed;
        std::uint8_t ownerActive, ownerRight;
    } cases[] = {
        {"the line between two boxes with three lines each", {sdTop, sdBottom, sdLeft}, {sdTop, sdBottom, sdRight},
         kKeyRight, true, 2, owRed, owRed},
        {"the line completes only the neighbour", {sdTop}, {sdTop, sdBottom, sdRight}, kKeyRight, false, 1, owNone,
         owRed},
        {"the line completes only the active box", {sdTop, sdBottom, sdLeft}, {}, kKeyRight, true, 1, owRed, owNone},
        {"a line on the edge completes the active box", {sdTop, sdBottom, sdRight}, {}, kKeyLeft, true, 1, owRed,
         owNone},
        {"a line that completes nothing", {sdTop}, {sdTop}, kKeyRight, false, 0, owNone, owNone},
    };
    for (const Case& c : cases) {
        BoxesGame g = Board(3);
        for (auto s : c.active) Line(g, 0, 0, s);
        for (auto s : c.right) Line(g, 0, 1, s);
        g.ActiveRow = g.ActiveCol = 0;
        const DrawResult d = g.DrawSide(c.key, owRed);
        EXPECT_FALSE(d.alreadyDrawn) << c.what;
        EXPECT_EQ(d.activeComplete, c.again) << c.what;
        EXPECT_EQ(d.claimed, c.claimed) << c.what;
        EXPECT_EQ(g.at(0, 0).Owner, c.ownerActive) << c.what;
        EXPECT_EQ(g.at(0, 1).Owner, c.ownerRight) << c.what;
        if (c.ownerRight != owNone) EXPECT_EQ(std::pair(g.ActiveRow, g.ActiveCol), std::pair(0, 1)) << c.what;
    }
    BoxesGame g = Board(3);
    Line(g, 1, 1, sdLeft);
    g.ActiveRow = g.ActiveCol = 1;
    const DrawResult twice = g.DrawSide(kKeyLeft, owYellow);
    EXPECT_TRUE(twice.alreadyDrawn);
    EXPECT_EQ(twice.message, "The left line is already drawn. ");
    EXPECT_EQ(g.at(1, 0).Sides, sdRight);
}

TEST(BoxesRules, MovingTheActiveBoxWraps) {
    BoxesGame g = Board(5);
    EXPECT_TRUE(g.MoveActive(kKeyLeft));
    EXPECT_EQ(g.ActiveCol, 4);
    EXPECT_FALSE(g.MoveActive(kKeyLeft));
    EXPECT_EQ(g.ActiveCol, 3);
    EXPECT_TRUE(g.MoveActive(kKeyTop));
    EXPECT_EQ(g.ActiveRow, 4);
    EXPECT_TRUE(g.MoveActive(kKeyBottom));
    EXPECT_EQ(g.ActiveRow, 0);
}

TEST(BoxesRules, BoxListsForTheF3Keys) {
    BoxesGame g = Board(3);
    for (auto s : {sdTop, sdBottom, sdLeft}) Line(g, 0, 0, s);  // three lines
    Line(g, 2, 2, sdRight);
    Line(g, 2, 2, sdBottom);  // two lines
    g.RebuildBoxLists();
    EXPECT_EQ(g.ThreeLine.Entries, (std::vector<std::pair<int, int>>{{0, 0}}));
    // Boxes with 0 or 1 lines: all but (0, 0) (3 lines) and (2, 2) (2 lines).
    EXPECT_EQ(g.Safe.Count(), 7);
    EXPECT_EQ(g.Safe.Entries.front(), (std::pair{0, 1}));
    bool wrapped = false;
    for (int i = 0; i < 7; ++i) g.NextInList(g.Safe, wrapped);
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(g.NextInList(g.Safe, wrapped), (std::pair{0, 1}));
    EXPECT_TRUE(wrapped);
    BoxesGame empty = Board(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) empty.at(r, c) = {owRed, sdAll};
    empty.RebuildBoxLists();
    EXPECT_FALSE(empty.NextInList(empty.ThreeLine, wrapped));
}

// ---- chains ------------------------------------------------------------------------

TEST(BoxesChains, TracingOnFixtureBoards) {
    // Row a: a corridor of three boxes, open at both ends of the board.
    BoxesGame g = Board(3);
    for (int c = 0; c < 3; ++c) {
        Line(g, 0, c, sdTop);
        Line(g, 0, c, sdBottom);
    }
    auto chains = g.Chains();
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].StartRow, 0);
    EXPECT_EQ(chains[0].StartCol, 0);
    EXPECT_EQ(chains[0].Key, kKeyLeft);
    EXPECT_EQ(chains[0].Length, 3);

    // A chain that turns a corner: a1, a2, then down through b2 and c2.
    BoxesGame t = Board(3);
    Line(t, 0, 0, sdTop);
    Line(t, 0, 0, sdBottom);  // a1: top, bottom; open left (edge) and right
    Line(t, 0, 1, sdTop);
    Line(t, 0, 1, sdRight);   // a2: top, right, (left open to a1), bottom open to b2
    Line(t, 1, 1, sdLeft);
    Line(t, 1, 1, sdRight);   // b2: left, right; top open to a2, bottom open to c2
    Line(t, 2, 1, sdLeft);
    Line(t, 2, 1, sdRight);   // c2: left, right; bottom open to the edge
    chains = t.Chains();
    // The first box with two lines row by row is a1; its first open side in
    // the order top, bottom, left, right is the left edge: a1 is an end.
    ASSERT_GE(chains.size(), 1u);
    EXPECT_EQ(chains[0].StartRow, 0);
    EXPECT_EQ(chains[0].StartCol, 0);
    EXPECT_EQ(chains[0].Key, kKeyLeft);
    EXPECT_EQ(chains[0].Length, 4);  // a1, a2, b2, c2

    // The shortest chain is the first of the smallest length.
    BoxesGame s = Board(3);
    for (int c = 0; c < 3; ++c) {  // row a: three boxes
        Line(s, 0, c, sdTop);
        Line(s, 0, c, sdBottom);
    }
    for (int c = 0; c < 3; ++c) Line(s, 2, c, sdBottom);  // row c: closed at the bottom
    Line(s, 2, 0, sdRight);                                // c1 alone: bottom and right
    Line(s, 2, 2, sdLeft);                                 // c3 alone: bottom and left
    const auto shortest = s.ChooseShortestChain();
    ASSERT_TRUE(shortest);
    EXPECT_EQ(shortest->Length, 1);
    EXPECT_EQ(std::pair(shortest->StartRow, shortest->StartCol), std::pair(2, 0));
}

TEST(BoxesChains, AClosedLoopIsOneChain) {
    // The four boxes of a 2 x 2 block inside a 3 x 3 board, walled off from
    // the rest: each has two lines and they join in a ring.
    BoxesGame g = Board(3);
    for (auto [r, c, a, b] : std::vector<std::tuple<int, int, std::uint8_t, std::uint8_t>>{
             {0, 0, sdTop, sdLeft}, {0, 1, sdTop, sdRight}, {1, 0, sdBottom, sdLeft}, {1, 1, sdBottom, sdRight}}) {
        Line(g, r, c, a);
        Line(g, r, c, b);
    }
    const auto chains = g.Chains();
    ASSERT_FALSE(chains.empty());
    EXPECT_EQ(chains[0].Length, 4);
}

// ---- the computer ---------------------------------------------------------------------

TEST(BoxesComputer, TakesABoxWithThreeLinesFirst) {
    BoxesGame g = Board(5);
    for (auto s : {sdTop, sdLeft, sdRight}) Line(g, 3, 2, s);
    Random rng(1);
    const auto m = g.ChooseStrategicMove(rng);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (Move{3, 2, kKeyBottom}));
    EXPECT_EQ(std::pair(g.ActiveRow, g.ActiveCol), std::pair(3, 2));
}

TEST(BoxesComputer, NeverGivesAwayABoxWhileASafeSideExists) {
    // Random positions without three-line boxes: whenever some box with 0
    // or 1 lines has a safe side, the move leaves no box with three lines.
    for (int seed = 1; seed <= 300; ++seed) {
        Random rng(seed);
        BoxesGame g = Board(5);
        const int lines = rng.between(0, 30);
        for (int i = 0; i < lines; ++i) {
            const int r = rng.below(5), c = rng.below(5);
            const std::uint8_t side = std::uint8_t(2 << rng.below(4));
            BoxesGame trial = g;
            Line(trial, r, c, side);
            bool three = false;
            for (int rr = 0; rr < 5; ++rr)
                for (int cc = 0; cc < 5; ++cc) three |= LineCount(trial.at(rr, cc)) >= 3;
            if (!three) g = trial;
        }
        g.RebuildBoxLists();
        bool safeExists = false;
        for (auto [r, c] : g.Safe.Entries) safeExists |= g.IsSafeSide(r, c, rng).has_value();
        BoxesGame before = g;
        const auto m = g.ChooseStrategicMove(rng);
        ASSERT_TRUE(m);
        ASSERT_FALSE(before.at(m->row, m->col).Sides & SideOfKey(m->key)) << "seed " << seed;
        if (!safeExists) continue;
        Line(before, m->row, m->col, SideOfKey(m->key));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) EXPECT_LT(LineCount(before.at(r, c)), 3) << "seed " << seed;
    }
}

TEST(BoxesComputer, OpensTheShortestChainWhenNothingIsSafe) {
    // 3 x 3 with every box on two lines: rows a and b chains of three, c1 a
    // chain of one (open to the left and bottom edges), c2 and c3 of two.
    BoxesGame g = Board(3);
    for (int c = 0; c < 3; ++c) {
        Line(g, 0, c, sdTop);
        Line(g, 0, c, sdBottom);
        Line(g, 1, c, sdBottom);
    }
    Line(g, 2, 0, sdRight);
    Line(g, 2, 2, sdRight);
    g.RebuildBoxLists();
    ASSERT_TRUE(g.Safe.Entries.empty());
    ASSERT_TRUE(g.ThreeLine.Entries.empty());
    const auto chains = g.Chains();
    ASSERT_EQ(chains.size(), 4u);
    EXPECT_EQ(chains[2].Length, 1);
    EXPECT_EQ(chains[3].Length, 2);
    Random rng(3);
    const auto m = g.ChooseStrategicMove(rng);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, (Move{2, 0, kKeyBottom}));  // the chain of one, at its first open side
}

TEST(BoxesComputer, SafeBoxesWithoutASafeSideFallBackToAChain) {
    // b2 has no line but every neighbour has two: the safe list is not
    // empty, yet no side of it is safe.
    BoxesGame g = Board(3);
    Line(g, 0, 1, sdTop);
    Line(g, 0, 1, sdLeft);
    Line(g, 1, 0, sdLeft);
    Line(g, 1, 0, sdTop);
    Line(g, 1, 2, sdRight);
    Line(g, 1, 2, sdTop);
    Line(g, 2, 1, sdBottom);
    Line(g, 2, 1, sdLeft);
    g.RebuildBoxLists();
    Random rng(9);
    for (auto [r, c] : g.Safe.Entries)
        if (r == 1 && c == 1) EXPECT_FALSE(g.IsSafeSide(r, c, rng));
    const auto m = g.ChooseStrategicMove(rng);
    ASSERT_TRUE(m);
    EXPECT_FALSE(g.at(m->row, m->col).Sides & SideOfKey(m->key));
}

TEST(BoxesComputer, SeededFullGamesAlwaysMoveAndEnd) {
    for (std::uint8_t skill : {kSkillLow, kSkillMedium, kSkillHigh})
        for (int size : {3, 5, 7, 9})
            for (int seed = 1; seed <= 5; ++seed) {
                Random rng(seed * 31 + size);
                BoxesGame g = Board(size);
                g.Skill = skill;
                std::uint8_t mover = owRed;
                const int total = 2 * size * (size + 1);
                int moves = 0;
                while (!g.GameFinished()) {
                    ASSERT_LT(moves, total) << "skill " << int(skill) << " size " << size;
                    const auto m = g.ComputerMove(rng);
                    ASSERT_TRUE(m);
                    const DrawResult d = g.DrawSide(m->key, mover);
                    ASSERT_FALSE(d.alreadyDrawn);
                    ++moves;
                    if (!d.activeComplete) mover = mover == owRed ? owYellow : owRed;
                }
                EXPECT_EQ(moves, total);
                EXPECT_EQ(g.RedBoxCount() + g.YellowBoxCount(), size * size);
                EXPECT_EQ(UndrawnLines(g), 0);
            }
}

// ---- files ----------------------------------------------------------------------------------

TEST(BoxesFiles, SavedGameRoundTripAndChecks) {
    BoxesGame g = Board(7);
    g.Skill = kSkillMedium;
    g.FirstPlayer = 2;
    g.ActiveRow = 6;
    g.ActiveCol = 3;
    Line(g, 6, 3, sdBottom);
    for (auto s : {sdTop, sdBottom, sdLeft, sdRight}) Line(g, 2, 2, s);
    g.at(2, 2).Owner = owYellow;
    RecordBuffer rec = g.WriteSaved(gs_HumanTurn);
    ASSERT_EQ(rec.size(), 192u);
    EXPECT_EQ(rec.getByte(0), 6);
    EXPECT_EQ(rec.getShortString(0, 10), "VUR002");
    EXPECT_EQ(rec.getByte(7), 0);
    EXPECT_EQ(rec.getByte(12), gs_HumanTurn);
    EXPECT_EQ(rec.getByte(13 + (2 * 9 + 2) * 2), owYellow);
    EXPECT_EQ(rec.getInteger(176), 7);
    const auto back = BoxesGame::ReadSaved(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->WriteSaved(gs_HumanTurn).bytes(), rec.bytes());

    auto with = [&](std::size_t at, std::uint8_t v) {
        RecordBuffer r = rec;
        r.setByte(at, v);
        return BoxesGame::ReadSaved(r).has_value();
    };
    EXPECT_FALSE(with(12, gs_ComputerTurn));
    EXPECT_FALSE(with(176, 4));               // board size
    EXPECT_FALSE(with(180, 7));               // active row off the board
    EXPECT_FALSE(with(13 + 1, 31));           // sides
    EXPECT_FALSE(with(13, 3));                // owner
    EXPECT_FALSE(with(13 + (2 * 9 + 2) * 2, owNone));  // a complete box without an owner
    EXPECT_FALSE(with(188, 3));               // first player
    EXPECT_FALSE(with(189, 0));               // skill
    EXPECT_TRUE(with(13 + (8 * 9 + 8) * 2, 7));  // outside a 7 x 7 board: not looked at
    // A line between two boxes drawn on one of them only: (6, 3)'s bottom
    // lies on the edge, (2, 3)'s left is (2, 2)'s right.
    EXPECT_TRUE(with(13 + (6 * 9 + 3) * 2 + 1, 0));
    EXPECT_FALSE(with(13 + (2 * 9 + 3) * 2 + 1, 0));
    EXPECT_FALSE(with(13 + (5 * 9 + 3) * 2 + 1, sdBottom));
    korvane::testing::ExpectExtremesRejected(
        rec, 0, {{176, "board size"}, {180, "active row"}, {184, "active column"}},
        [](const RecordBuffer& r) { return BoxesGame::ReadSaved(r).has_value(); });
}

TEST(BoxesFiles, StatisticsAtTheirCeilingReadAndAGameMoreKeepsThem) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = o.NormalClientWidth = o.ActualClientWidth = 640;
    o.NormalHeight = o.ActualHeight = o.NormalClientHeight = o.ActualClientHeight = 640;
    o.GamesPlayed = kMostCount;
    o.GamesWonFirst = kMostCount - 10;
    o.GamesWonSecond = 10;
    ASSERT_TRUE(TOptions::read(o.write()));
    o.CountGame(true, true);
    o.CountGame(true, false);
    EXPECT_EQ(o.GamesPlayed, kMostCount);
    EXPECT_EQ(o.GamesWonFirst, kMostCount - 10);
    EXPECT_EQ(o.GamesWonSecond, 10);
    EXPECT_TRUE(TOptions::read(o.write()));
    o.GamesPlayed = kMostCount + 1;
    EXPECT_FALSE(TOptions::read(o.write()));
    // Below it, each game and win is counted where it belongs.
    TOptions fresh;
    fresh.CountGame(true, false);
    fresh.CountGame(false, true);
    fresh.CountGame(true, true);
    EXPECT_EQ(fresh.GamesPlayed, 3);
    EXPECT_EQ(fresh.GamesWonFirst, 1);
    EXPECT_EQ(fresh.GamesWonSecond, 1);
}

TEST(BoxesFiles, OptionsRecord) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = o.NormalClientWidth = o.ActualClientWidth = 640;
    o.NormalHeight = o.ActualHeight = o.NormalClientHeight = o.ActualClientHeight = 640;
    o.GamesPlayed = 4;
    o.GamesWonSecond = 4;
    const RecordBuffer rec = o.write();
    ASSERT_EQ(rec.size(), 56u);
    EXPECT_EQ(rec.getByte(1), 1);
    EXPECT_EQ(rec.getByte(2), 1);
    EXPECT_EQ(rec.getInteger(28), 640);
    EXPECT_EQ(rec.getInteger(52), 4);
    ASSERT_TRUE(TOptions::read(rec));
    for (std::size_t at : {12u, 28u, 36u}) {
        RecordBuffer r = rec;
        r.setInteger(at, 0);
        EXPECT_FALSE(TOptions::read(r)) << at;
    }
    EXPECT_FALSE(TOptions::read(TOptions{}.write()));  // no sizes yet

    // A damaged file, as the form reads it (the shell's fields, the four
    // client sizes among them, and the counts): random bytes, 0xFF, one
    // value out of range per kind of field.
    o.GamesPlayed = 9;
    o.GamesWonFirst = 3;
    const RecordBuffer good = o.write();
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(good,
                                                             {{0, 2, true, "music switch"},
                                                              {1, 2, true, "sound switch"},
                                                              {2, 2, true, "verbose switch"},
                                                              {4, -11, false, "voice rate"},
                                                              {12, 5000, false, "a normal width wider than the screen"},
                                                              {20, 100000, false, "huge current width"},
                                                              {24, 0, false, "current height of 0"},
                                                              {28, 5000, false, "a normal client width wider than the screen"},
                                                              {36, 100000, false, "huge client width"},
                                                              {40, -5, false, "negative client height"},
                                                              {44, -1, false, "negative games played"},
                                                              {48, -1, false, "negative games won"},
                                                              {52, 7, false, "more games won than played"}});
    korvane::testing::ExpectExtremesRejected(
        good, 0, {{44, "games played"}, {48, "games won going first"}, {52, "games won going second"}},
        korvane::testing::ReadableOptions<TOptions>);
    // The reserved bytes mean nothing.
    RecordBuffer reserved = good;
    for (std::size_t at : {3u, 8u, 9u, 10u, 11u}) reserved.setByte(at, 0x5A);
    EXPECT_TRUE(korvane::testing::ReadableOptions<TOptions>(reserved));
}
