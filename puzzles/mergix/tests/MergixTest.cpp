/*
 * Checks the tile-doubling model without a window: slides, new tiles, the end test, the spoken
 * texts and the two records. The slide cases are written as seen from the wall, so one table
 * serves all four directions. The record tests start from a record that reads back, then change
 * one field at a time and expect the whole record to be refused. The random generators have fixed
 * seeds, so a run can be repeated.
 */
#include "Mergix.h"

#include "Counts.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "RecordCases.h"

using namespace mergix;

namespace {

using Line = std::array<int, 4>;  // from the wall the slide goes towards, outwards

// A board with one line set (the other cells empty), as seen from the wall.
TGame WithLine(Direction d, int index, const Line& l) {
    TGame g;
    g.State = gs_Playing;
    for (int k = 0; k < 4; ++k) {
        int r = index, c = index;
        switch (d) {
        case Direction::Left: c = k + 1; break;
        case Direction::Right: c = 4 - k; break;
        case Direction::Up: r = k + 1; break;
        case Direction::Down: r = 4 - k; break;
        }
        g.Cell(r, c).Value = l[std::size_t(k)];
    }
    return g;
}

}  // namespace

TEST(MergixSlide, RowsBeforeAndAfterInEveryDirection) {
    struct Case {
        Line before, after;
        int points;
    };
    // The points are the sum of the tiles made: 8 8 16 16 gives a 16 and a 32, so 48. The 16 just
    // made stays apart from the old 16s, because a merged tile does not merge again in the same
    // slide.
    const std::vector<Case> cases = {
        {{2, 2, 2, 0}, {4, 2, 0, 0}, 4},   // of three equal tiles the two nearest the wall merge
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 8},
        {{4, 4, 8, 0}, {8, 8, 0, 0}, 8},   // the new 8 does not merge again
        {{4, 2, 0, 2}, {4, 4, 0, 0}, 4},   // "2 . 2 4" slid towards the 4
        {{0, 0, 2, 2}, {4, 0, 0, 0}, 4},
        {{2, 0, 2, 2}, {4, 2, 0, 0}, 4},
        {{0, 4, 2, 2}, {4, 4, 0, 0}, 4},
        {{8, 8, 16, 16}, {16, 32, 0, 0}, 48},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, 0},
    };
    for (Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "direction " << int(d) << " row " << c.before[0] << c.before[1]
                                              << c.before[2] << c.before[3]);
            TGame g = WithLine(d, 2, c.before);
            const bool refused = g.CannotSlide(d);
            // A slide is refused exactly when it would leave the line as it is; the last case, 2 4
            // 8 16, is the one that does.
            EXPECT_EQ(refused, c.before == c.after);
            // A score other than 0 shows that Slide adds its points to the score and does not
            // overwrite it.
            g.Score = 10;
            g.Slide(d);
            // The boards are compared by value alone, since the slide leaves merged flags in g
            // that this board does not have.
            TGame want = WithLine(d, 2, c.after);
            for (int r = 1; r <= 4; ++r)
                for (int col = 1; col <= 4; ++col) EXPECT_EQ(g.Cell(r, col).Value, want.Cell(r, col).Value);
            EXPECT_EQ(g.LastPoints, c.points);
            EXPECT_EQ(g.Score, 10 + c.points);
        }
}

TEST(MergixBoard, EndTestHighestTileAndNewTiles) {
    TGame g;
    // Twos and fours alternate up to an 8 in the last corner, so no two neighbours are equal.
    const int full[4][4] = {{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 8}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g.Cell(r + 1, c + 1).Value = full[r][c];
    EXPECT_TRUE(g.BoardFull());
    EXPECT_TRUE(g.NoMoreMoves());
    for (Direction d : {Direction::Left, Direction::Up, Direction::Right, Direction::Down})
        EXPECT_TRUE(g.CannotSlide(d));
    korvane::Random random(1);
    // On a full board nothing is placed, and value 0 reports that.
    EXPECT_EQ(g.AddRandomTile(random).value, 0);
    g.Cell(4, 4).Value = 4;  // equal to its upper neighbour
    EXPECT_FALSE(g.NoMoreMoves());
    EXPECT_FALSE(g.CannotSlide(Direction::Down));

    // A 4 never sounds a new highest tile; the first 8 does, once.
    g.NewGame(random);
    // Starts as true so that the call has to write false; a flag left untouched would fail the
    // check.
    bool raised = true;
    g.HighestTile(&raised);
    EXPECT_FALSE(raised);
    g.Cell(3, 3).Value = 8;
    EXPECT_EQ(g.HighestTile(&raised), 8);
    EXPECT_TRUE(raised);
    // The 8 is already recorded as the highest tile, so seeing it again raises nothing.
    g.HighestTile(&raised);
    EXPECT_FALSE(raised);

    // The last empty cell is always found; every empty cell and both values turn up.
    std::map<std::pair<int, int>, int> where;
    std::map<int, int> values;
    for (int i = 0; i < 2000; ++i) {
        TGame h;
        h.FillBoard(0);
        // Two corners are taken, which leaves 14 cells for the new tile.
        h.Cell(1, 1).Value = h.Cell(4, 4).Value = 2;
        const NewTile t = h.AddRandomTile(random);
        ++where[{t.row, t.column}];
        ++values[t.value];
    }
    EXPECT_EQ(where.size(), 14u);
    // 2000 tiles over 14 cells is about 143 for each; the bound of 80 leaves room for chance but
    // catches a cell that is favoured or neglected.
    for (const auto& [cell, n] : where) EXPECT_GT(n, 80) << cell.first << "," << cell.second;
    EXPECT_EQ(values.size(), 2u);
    TGame one = g;
    one.FillBoard(2);
    one.Cell(2, 3).Value = 0;
    const NewTile t = one.AddRandomTile(random);
    EXPECT_EQ(t.row, 2);
    EXPECT_EQ(t.column, 3);
}

TEST(MergixTexts, ReadoutsResultAndStatistics) {
    TGame g;
    g.Cell(1, 1).Value = g.Cell(1, 2).Value = 4;
    g.Cell(2, 1).Value = 16;
    EXPECT_EQ(RowText(g, 1), "Row 1. 4, 4, Empty, Empty, ");
    EXPECT_EQ(ColumnText(g, 1), "Column 1. 4, 16, Empty, Empty, ");
    EXPECT_EQ(NewTileText({2, 3, 1}, true), "New 2tile, row 3, column 1.");
    EXPECT_EQ(NewTileText({4, 1, 2}, false), "New 4, row 1, col 2.");
    EXPECT_EQ(LastMovePointsText(8, true), "You scored 8 points on your last move.");
    EXPECT_EQ(LastMovePointsText(8, false), "Last move: 8.");

    TStatistics s;
    EXPECT_EQ(ResultWinText(1024), "Unfortunately you did not win, but you achieved a high value of 1024");
    // A tile of 2048 makes the win; 1024 just above does not.
    EXPECT_EQ(ResultWinText(2048), "Congratulations! You have notched up a win with a high value of 2048.");
    // Equalling the best score does not beat it; one point more does.
    EXPECT_EQ(ResultScoreText(100, 100), "Your score for this game is 100, which does not beat your best score of 100.");
    EXPECT_EQ(ResultScoreText(101, 100), "Your score for this game is 101, which beats your best score of 100. Well done!");
    UpdateStatistics(s, 500, 1024);
    EXPECT_EQ(StatisticsText(s), "Your best score is: 500 points. Your highest value tile in a game was 1024. You have "
                                 "played 1 game and have won 0.");
    // 300 points leave the best score at 500, while the 2048 raises the highest tile and counts as
    // the first win.
    UpdateStatistics(s, 300, 2048);
    EXPECT_EQ(StatisticsText(s), "Your best score is: 500 points. Your highest value tile in a game was 2048. You have "
                                 "played 2games and have won 1.");
}

TEST(MergixFiles, OptionsAndSavedGame) {
    TOptions o;
    o.Statistics = {3, 1, 900, 2048};
    const korvane::RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 48u);
    // The board's width follows the shell fields, which end with the actual height at offset 20.
    EXPECT_EQ(b.getInteger(24), 537);
    EXPECT_EQ(TOptions::read(b)->Statistics, o.Statistics);

    korvane::Random random(2);
    TGame g;
    g.NewGame(random);
    g.State = gs_Playing;
    // The merged flag is set on purpose: comparing cells includes it, so the check of the boards
    // below also proves that the flag is saved.
    g.Cell(2, 2) = {64, 1};
    // Brings the game's highest tile up to the 64 just placed; a record whose highest tile differs
    // from the board is refused.
    g.HighestTile();
    g.Score = 120;
    const korvane::TaggedGameFile file(MergixSavedGame(), "");
    korvane::RecordBuffer rec = file.NewRecord();
    ASSERT_EQ(rec.size(), 164u);
    g.write(rec, kGameOffset);
    EXPECT_EQ(rec.getByte(0), 9);
    EXPECT_EQ(std::string(rec.bytes().begin() + 1, rec.bytes().begin() + 10), "mergix003");
    const auto back = TGame::read(rec, kGameOffset);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Board, g.Board);
    EXPECT_EQ(back->Score, 120);
    // Offsets count from the start of the record, with the block at 12: state at 12, the first
    // cell's value at 16 and its merged flag at 20, the cursor at 144 and 148, then score, last
    // points and highest tile. `word` picks a 32-bit write over a single byte. A score of 1000 is
    // too much because a 64 can have scored 5 x 64 = 320 and two 4s just 4 each, 328 in all.
    for (auto [at, value, word] : std::vector<std::tuple<std::size_t, int, bool>>{{12, gs_GameEnded, false},
                                                                               {16, 3, true},
                                                                               {16, -2, true},
                                                                               {20, 2, false},
                                                                               {144, 5, true},
                                                                               {148, 0, true},
                                                                               {152, -1, true},
                                                                               {152, 1000, true},  // more than a 64 and two small tiles made
                                                                               {156, 121, true},  // a last slide worth more than the score
                                                                               {160, 128, true},  // a highest tile not on the board
                                                                               {16 + 8 * 5, 262144, true}}) {
        // A fresh copy for each case, so that one fault alone must cause the refusal.
        korvane::RecordBuffer r = rec;
        if (word)
            r.setInteger(at, value);
        else
            r.setByte(at, std::uint8_t(value));
        EXPECT_FALSE(TGame::read(r, kGameOffset)) << "offset " << at;
    }
    // These offsets count from the start of the block, unlike those in the list above.
    korvane::testing::ExpectExtremesRejected(
        rec, kGameOffset, {{140, "score"}, {144, "points of the last slide"}, {148, "highest tile"}, {4 + 8 * 5, "a tile"}},
        [](const korvane::RecordBuffer& r) { return TGame::read(r, kGameOffset).has_value(); });
}

// Statistics at the most a counter holds read back, and one more game
// neither wraps nor makes them unreadable; a game of the highest tile and
// the most its board can score is saved and read back.
TEST(MergixFiles, TheLargestValuesReadBack) {
    TOptions o;
    o.Statistics = {korvane::kMostCount, korvane::kMostCount, int(MostPointsUpTo(kMostTile)), kMostTile};
    // Played already stands at its limit, so the count has to stay there instead of wrapping.
    UpdateStatistics(o.Statistics, 10, 2048);
    EXPECT_EQ(o.Statistics.Played, korvane::kMostCount);
    EXPECT_TRUE(TOptions::read(o.write()));
    korvane::testing::ExpectExtremesRejected(o.write(), 0, {{32, "played"}, {36, "won"}, {40, "best"}, {44, "tile"}},
                                             [](const korvane::RecordBuffer& r) { return TOptions::read(r).has_value(); });

    TGame g;
    g.State = gs_Playing;
    // Halving from 131072 fills the cells with 16 different tiles down to 4, the highest board
    // that can be built.
    for (int i = 0; i < 16; ++i) g.Cell(i / 4 + 1, i % 4 + 1).Value = kMostTile >> i;
    g.Cell(4, 4).Value = 4;
    g.HighestTile();
    // The most this board can have scored is 3932164 points, which fits the 32-bit score. An 8,
    // for example, gives (3 - 1) x 8 = 16.
    for (const auto& row : g.Board)
        for (const TCell& c : row) g.Score += int(TilePoints(c.Value));
    korvane::RecordBuffer rec = korvane::TaggedGameFile(MergixSavedGame(), "").NewRecord();
    g.write(rec, kGameOffset);
    EXPECT_TRUE(TGame::read(rec, kGameOffset));
    // One point above that limit is already refused, so the bound is exact.
    rec.setInteger(kGameOffset + 140, g.Score + 1);
    EXPECT_FALSE(TGame::read(rec, kGameOffset));
}

TEST(MergixFiles, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 794;
    o.NormalHeight = o.ActualHeight = 572;
    o.Statistics = {5, 2, 21000, 4096};
    korvane::RecordBuffer good = o.write();
    // A case is an offset, a value, whether it is written as a single byte, and a label. 720897 is
    // one more than the most that tiles up to 4096 can score.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {{20, 100000, false, "a window larger than any screen"},
               {0, 2, true, "music 2"},
               {2, 2, true, "verbose 2"},
               {4, 11, false, "voice rate"},
               {24, 0, false, "a board of no width"},
               {28, 100000, false, "a board other than the design"},
               {32, -1, false, "games played negative"},
               {36, 6, false, "more games won than played"},
               {36, 0, false, "a 4096 tile and no game won"},
               {40, -325987392, false, "best score negative"},
               {40, 720897, false, "more than tiles up to 4096 can score"},
               {44, 3000, false, "a highest tile of no power of two"},
               {44, 262144, false, "a tile 16 cells cannot make"},
               {44, 1024, false, "games won without a 2048"}});
    // 4096 is 2^12, so one such tile scored at most 11 x 4096, and the board holds 16 of them.
    EXPECT_EQ(MostPointsUpTo(4096), 16 * 11 * 4096);
    EXPECT_EQ(MostPointsUpTo(0), 0);
    // Before the first game every count is 0.
    TOptions none = o;
    // The same window sizes, but with counts of 0, so the highest tile is the one field that
    // contradicts them.
    none.Statistics = {};
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(none.write(),
                                                             {{44, 2048, false, "a highest tile with no game played"}});
    // The padding byte says nothing.
    good.setByte(3, 0xA5);
    EXPECT_TRUE(korvane::testing::ReadableOptions<TOptions>(good));
}
