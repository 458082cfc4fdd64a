/*
 * Checks the sliding puzzle's rules and its record formats through the public members of TGame and
 * TOptions. One test replays the walk returned by the shuffle, another steps the cursor round the
 * blank of a solved board, and two write records, damage single fields and expect reading to
 * refuse them. Each test builds its own game or options, and the random generators have fixed
 * seeds, so a failure repeats. The byte offsets are written out as numbers and must follow any
 * change of the record layout.
 */
#include "SlideTiles.h"

#include "Counts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "RecordCases.h"

using namespace slidetiles;

TEST(SlideTilesShuffle, EveryTileFiveTimesAndTheSolutionSolvesIt) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        korvane::Random random(seed);
        TGame g;
        g.State = gs_Playing;
        const std::string solution = g.ShufflePuzzle(random);
        // 75 is 15 tiles times the five moves that each must make at least.
        ASSERT_GE(g.Target, 75) << "seed " << seed;
        std::istringstream in(solution);
        std::vector<int> walk;
        for (int t; in >> t;) walk.push_back(t);
        ASSERT_EQ(int(walk.size()), g.Target);
        std::array<int, 16> count{};
        for (std::size_t i = 0; i < walk.size(); ++i) {
            ++count[std::size_t(walk[i])];
            // The same tile twice running would slide out and back, adding to Target without
            // mixing the board.
            if (i > 0) EXPECT_NE(walk[i], walk[i - 1]) << "the walk stepped straight back";
        }
        for (int t = 1; t <= 15; ++t) EXPECT_GE(count[std::size_t(t)], 5);
        // Moving the tiles in the order of the solution text solves the puzzle.
        EXPECT_FALSE(g.IsPuzzleSolved());
        for (int t : walk) {
            // Each step is legal only on the board left by the steps before it, so the neighbour
            // check belongs inside the loop.
            ASSERT_TRUE(g.IsNextToBlank(t));
            g.SwapTileWithBlank(t);
        }
        EXPECT_TRUE(g.IsPuzzleSolved());
    }
}

TEST(SlideTilesMoves, NeighboursOfTheBlankAndScores) {
    TGame g;
    g.SetSolvedBoard();
    g.State = gs_Playing;
    // The blank at the bottom right: 12 above it and 15 left of it move; 11 (diagonal) and 14 do not.
    struct Case {
        int row, column;
        MoveResult result;
    };
    // The row that moves comes last because it changes the board: afterwards the blank is at 2,3
    // and the earlier expectations would no longer hold.
    for (const Case& c : std::vector<Case>{{3, 3, MoveResult::Blank},
                                           {2, 2, MoveResult::NotNextToBlank},
                                           {3, 1, MoveResult::NotNextToBlank},
                                           {0, 3, MoveResult::NotNextToBlank},
                                           {2, 3, MoveResult::Moved}}) {
        g.CursorRow = c.row;
        g.CursorColumn = c.column;
        EXPECT_EQ(g.MoveTile(), c.result) << c.row << "," << c.column;
    }
    EXPECT_EQ(g.Moves, 1);
    EXPECT_EQ(g.Cell(3, 3), 12);
    EXPECT_EQ(g.Cell(2, 3), 0);
    EXPECT_FALSE(g.IsPuzzleSolved());
    EXPECT_FALSE(g.CursorOnHomeTile());
    g.CursorRow = 3;
    g.CursorColumn = 3;
    EXPECT_EQ(g.MoveTile(), MoveResult::Moved);
    EXPECT_TRUE(g.IsPuzzleSolved());
    // The tiles are still in solved order here; only the state differs, and it alone makes both
    // calls refuse.
    g.State = gs_None;
    EXPECT_FALSE(g.IsPuzzleSolved());
    EXPECT_EQ(g.MoveTile(), MoveResult::NotPlaying);

    // The score is 1000 * target / moves, rounded down: 80000 / 64 = 1250, and 80000 / 81 = 987.65
    // gives 987.
    EXPECT_EQ(ScoreFor(80, 64), 1250);
    EXPECT_EQ(ScoreFor(80, 80), 1000);
    EXPECT_EQ(ScoreFor(80, 81), 987);
}

TEST(SlideTilesFiles, SavedGameAndOptions) {
    korvane::Random random(9);
    TGame g;
    g.State = gs_Playing;
    g.ShufflePuzzle(random);
    g.CursorRow = 2;
    g.CursorColumn = 1;
    g.Moves = 12;
    const korvane::RecordBuffer b = g.write();
    ASSERT_EQ(b.size(), 88u);
    EXPECT_EQ(b.getByte(0), 1);
    const auto back = TGame::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Cells, g.Cells);
    EXPECT_EQ(back->Target, g.Target);
    EXPECT_EQ(back->Moves, 12);
    struct Damage {
        std::size_t at;
        std::int32_t value;
    };
    // The sixteen cells are four-byte integers from offset 4 to 67, with values 0 to 15, so 16 and
    // -1 are both refused. A target of 74 is one below the least a shuffle can give.
    for (const Damage& d : std::vector<Damage>{{4, 16}, {4, -1}, {68, 4}, {72, -1}, {76, 0}, {76, 74}, {80, -3}}) {
        korvane::RecordBuffer r = b;
        r.setInteger(d.at, d.value);
        EXPECT_FALSE(TGame::read(r)) << d.at;
    }
    korvane::RecordBuffer twice = b;
    // Every cell is still within range after this, so only a check that each tile occurs once can
    // refuse it.
    twice.setInteger(4, b.getInteger(8));  // one tile twice, another missing
    EXPECT_FALSE(TGame::read(twice));
    korvane::RecordBuffer none = b;
    none.setByte(0, 0);
    EXPECT_FALSE(TGame::read(none));

    korvane::testing::ExpectExtremesRejected(b, 0, {{76, "target"}, {80, "moves"}, {84, "score"}},
                                             [](const korvane::RecordBuffer& r) { return TGame::read(r).has_value(); });
    // The largest values read back, and one more move does not wrap.
    TGame most = g;
    most.Target = most.Moves = korvane::kMostCount;
    most.Score = ScoreFor(korvane::kMostCount, 1);
    EXPECT_EQ(most.Score, korvane::kMostTotal);
    auto mostBack = TGame::read(most.write());
    ASSERT_TRUE(mostBack);
    // TilePosition counts from 1, so one is taken off to get an index from 0. The cursor then goes
    // to a neighbour in the blank's own row: index 7 is row 1, column 3 and gives column 2, while
    // index 8 is row 2, column 0 and gives column 1.
    const int blank = mostBack->TilePosition(0) - 1;
    mostBack->CursorRow = blank / 4, mostBack->CursorColumn = blank % 4 == 0 ? 1 : blank % 4 - 1;
    ASSERT_EQ(mostBack->MoveTile(), MoveResult::Moved);
    // The counter stops at its limit, which keeps the record readable on the next line.
    EXPECT_EQ(mostBack->Moves, korvane::kMostCount);
    EXPECT_TRUE(TGame::read(mostBack->write()));

    TOptions o;
    o.TileColour = 1;
    o.HighestScore = 1250;
    korvane::testing::ExpectExtremesRejected(o.write(), 0, {{28, "highest score"}},
                                             [](const korvane::RecordBuffer& r) { return TOptions::read(r).has_value(); });
    const korvane::RecordBuffer ob = o.write();
    ASSERT_EQ(ob.size(), 32u);
    EXPECT_EQ(ob.getByte(0), 1);  // sound effects first
    EXPECT_EQ(ob.getByte(24), 1);
    EXPECT_EQ(TOptions::read(ob)->HighestScore, 1250);
}

TEST(SlideTilesFiles, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 632;
    o.NormalHeight = o.ActualHeight = 446;
    o.TileColour = 1;
    o.HighestScore = 1250;
    korvane::RecordBuffer good = o.write();
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(good,
                                                             {{16, 100000, false, "a window larger than any screen"},
                                                              {0, 2, true, "sound effects 2"},
                                                              {1, 2, true, "music 2"},
                                                              {4, 11, false, "voice rate"},
                                                              {24, 2, true, "tile colour 2"},
                                                              {28, -249732756, false, "highest score negative"}});
    // The padding says nothing.
    for (std::size_t at : {2u, 3u, 25u, 26u, 27u}) good.setByte(at, 0xA5);
    // Bytes 2, 3 and 25 to 27 lie between the fields, so reading must accept them with any
    // content. The assertion also guards the dereference that follows.
    ASSERT_TRUE(korvane::testing::ReadableOptions<TOptions>(good));
    EXPECT_EQ(TOptions::read(good)->HighestScore, 1250);
}
