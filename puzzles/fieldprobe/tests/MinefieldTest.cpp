/*
 * Checks the game model without a form: laying mines, flood, marks, logical moves, review,
 * searches, bookmark walk, statistics and both record layouts. Boards come from FromRows, where a
 * picture fixes each mine, or from Opened, where a seed makes the random board repeatable. The
 * record tests write a valid record, change bytes at known offsets and expect the reader to refuse
 * it. In their tables an entry gives the offset, the value, whether it is a single byte or a
 * 4-byte number, and what the change means.
 */
#include "Minefield.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Counts.h"
#include "RecordCases.h"

using namespace fieldprobe;

namespace {

// A game from a picture: "*" a mine, "." water; counts computed, the
// first reveal done.
TMineGame FromRows(const std::vector<std::string>& rows) {
    // The picture needs at least one row, rows of equal length and no side above MaxBoard. NewGame
    // comes first because it sets the size and the board that the lines after it replace.
    TMineGame g;
    g.NewGame(1);
    g.Rows = int(rows.size());
    g.Columns = int(rows[0].size());
    g.Mines = 0;
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c)
            if (rows[std::size_t(r)][std::size_t(c)] == '*') {
                g.At(r, c).Kind = ck_Mine;
                ++g.Mines;
            }
    // Needs the mines and the final size in place, since the counts depend on both.
    g.ComputeAdjacentCounts();
    // The picture's mines stand for the ones a first reveal would have laid.
    g.FirstRevealPending = 0;
    g.GameState = gs_Playing;
    return g;
}

// A game in play of the difficulty: its mines laid, the first square opened.
TMineGame Opened(int difficulty, std::uint64_t seed) {
    // The order matters: NewGame sets the size, PlaceMines keeps the block around the cursor free,
    // and RevealCell opens the cursor's square, which needs the mines and counts in place. The
    // same seed gives the same board each time.
    korvane::Random random(seed);
    TMineGame g;
    g.NewGame(difficulty);
    g.GameState = gs_Playing;
    g.PlaceMines(random);
    g.RevealCell();
    return g;
}

}  // namespace

TEST(Minefield, MinesAreLaidAwayFromTheFirstRevealWhichAlwaysFloods) {
    for (int d = 1; d <= 3; ++d)
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            korvane::Random random(seed);
            TMineGame g;
            g.NewGame(d);
            // The seed also moves the cursor, so the first reveal falls on corners as well as
            // inside the board. On the beginner board seed 9 gives (0,0), and seed 40 gives (4,1),
            // from 40 % 9 and 280 % 9.
            g.CursorRow = int(seed % std::uint64_t(g.Rows));
            g.CursorColumn = int((seed * 7) % std::uint64_t(g.Columns));
            g.PlaceMines(random);
            int mines = 0;
            for (int r = 0; r < g.Rows; ++r)
                for (int c = 0; c < g.Columns; ++c)
                    if (g.At(r, c).Kind == ck_Mine) {
                        ++mines;
                        // No mine may lie in the 3 by 3 block around the cursor, which is why the
                        // count there is 0 below.
                        EXPECT_FALSE(std::abs(r - g.CursorRow) <= 1 && std::abs(c - g.CursorColumn) <= 1);
                    }
            EXPECT_EQ(mines, g.Mines);
            EXPECT_EQ(g.RevealCell(), RevealOutcome::Opened);
            EXPECT_EQ(g.Cursor().Count, 0);
            // A count of 0 opens all the neighbours. The smallest block is the one in a corner, 2
            // by 2, so at least 4 squares open.
            EXPECT_GE(g.LastFloodCount, 4);
        }
}

TEST(Minefield, FloodSweepsTheWholeBoardButNeverOpensMarkedSquares) {
    TMineGame g = FromRows({
        "....*",
        ".....",
        "*....",
        ".....",
        ".....",
    });
    g.At(4, 4).Mark = mk_Query;  // a zero square with a query stays shut
    g.CursorRow = 0;
    g.CursorColumn = 0;
    EXPECT_EQ(g.RevealCell(), RevealOutcome::Opened);
    EXPECT_EQ(g.At(4, 4).Kind, ck_Water);
    EXPECT_EQ(g.At(4, 3).Kind, ck_Revealed);
    EXPECT_EQ(g.At(2, 0).Kind, ck_Mine);
    // The board has 25 squares and 2 mines, which leaves 23 of water; the queried one stays shut,
    // so 22 open.
    EXPECT_EQ(g.LastFloodCount, 22);
    EXPECT_EQ(g.CountRevealed(), 22);
    EXPECT_FALSE(g.AllRevealed());
    g.At(4, 4).Mark = mk_None;
    // The last square of water has to be opened by its own reveal, because the flood passed it by
    // while it was marked.
    g.CursorRow = g.CursorColumn = 4;
    g.RevealCell();
    EXPECT_TRUE(g.AllRevealed());
    EXPECT_EQ(g.RevealCell(), RevealOutcome::AlreadyRevealed);
}

TEST(Minefield, MarksAndReveals) {
    TMineGame g = FromRows({"*..", "...", "..."});
    g.CursorRow = g.CursorColumn = 0;
    EXPECT_TRUE(g.CycleMark());
    EXPECT_EQ(g.FlagsPlaced, 1);
    // The flag protects the mine: the reveal changes nothing, so Space can go on to the query.
    EXPECT_EQ(g.RevealCell(), RevealOutcome::Flagged);
    EXPECT_TRUE(g.CycleMark());
    EXPECT_EQ(g.Cursor().Mark, mk_Query);
    // Only flags are counted, so changing the flag to a query takes it off the count again.
    EXPECT_EQ(g.FlagsPlaced, 0);
    EXPECT_EQ(g.RevealCell(), RevealOutcome::Exploded);  // a queried mine explodes
    // The exploded square still has its covered kind, because the kinds of the review are set
    // later by ConvertForReview. That is why the mark can still move on.
    EXPECT_TRUE(g.CycleMark());
    EXPECT_EQ(g.Cursor().Mark, mk_None);
    g.CursorRow = 2;
    g.RevealCell();
    EXPECT_FALSE(g.CycleMark());  // revealed
}

TEST(Minefield, LogicalMoves) {
    // A revealed 2 with one flag and one water around it: the water is a mine.
    TMineGame g = FromRows({"**.", "...", "..."});
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.At(r, c).Kind = ck_Revealed;
    g.At(0, 0).Mark = mk_Flag;
    // The 2 at (1,0) touches the flag at (0,0) and the covered (0,1). One flag and one water make
    // 2, so the water must be a mine. The move names the numbered square and not the one to act
    // on.
    LogicalMove m = g.FindLogicalMove();
    ASSERT_TRUE(m.Found);
    EXPECT_EQ(m.Row, 1);
    EXPECT_EQ(m.Column, 0);
    EXPECT_EQ(m.Flags, 1);
    EXPECT_EQ(m.Water, 1);
    // Every count satisfied by flags and no water left beside them: (0,2)
    // is water beside the 1 at (1,2) and (1,1)'s 2 is full, so it is safe.
    g.At(0, 1).Mark = mk_Flag;
    m = g.FindLogicalMove();
    ASSERT_TRUE(m.Found);
    EXPECT_EQ(m.Row, 1);
    EXPECT_EQ(m.Column, 1);
    EXPECT_EQ(m.Water, 1);
    g.At(0, 2).Kind = ck_Revealed;
    // With (0,2) open, the two flags satisfy each count beside them and no unflagged covered
    // square is left, so nothing can be deduced.
    EXPECT_FALSE(g.FindLogicalMove().Found);
    g.At(0, 1).Mark = mk_Query;  // a query counts as water
    // The 2 at (1,0) is back to one flag and one water, which is a move again.
    EXPECT_TRUE(g.FindLogicalMove().Found);
}

TEST(Minefield, ReviewAfterALoss) {
    TMineGame g = FromRows({"**.", "...", "..*"});
    // The flags are set directly on the cells, so FlagsPlaced does not count them. One is right
    // and one is wrong, which gives the review both cases beside the unflagged and the exploded
    // mine.
    g.At(0, 1).Mark = mk_Flag;
    g.At(1, 1).Mark = mk_Flag;  // not a mine
    g.CursorRow = 2;
    g.CursorColumn = 2;
    EXPECT_EQ(g.RevealCell(), RevealOutcome::Exploded);
    g.CursorRow = 0;  // the cursor moved before the end: the exploded square is kept
    g.ConvertForReview(false);
    EXPECT_EQ(g.At(2, 2).Kind, ck_ExplodedMine);
    EXPECT_EQ(g.At(0, 0).Kind, ck_UnflaggedMine);
    EXPECT_EQ(g.At(0, 1).Kind, ck_FlaggedMine);
    EXPECT_EQ(g.At(1, 1).Kind, ck_FlaggedNonMine);
    // The flags left are the mines less FlagsPlaced, so making the two equal lets them read 0.
    EXPECT_EQ(g.FlagsPlaced, g.Mines);
}

TEST(Minefield, SearchesWrapAndTheBookmarkWalksClockwise) {
    TMineGame g = FromRows({"*...", "....", "...*"});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (g.At(r, c).Kind == ck_Water) g.At(r, c).Kind = ck_Revealed;
    // Counts: (0,1)=1, (1,0)=1, (1,1)=1, (1,2)=1, (1,3)=1, (2,2)=1.
    auto r = g.SearchNumber({2, 3}, true, 1);
    // The search steps before it tests. From the last square it wraps to (0,0), a mine, and goes
    // on to (0,1).
    EXPECT_TRUE(r.Wrapped);
    EXPECT_EQ(r.At, (Position{0, 1}));
    r = g.SearchNumber({0, 1}, false, 1);
    EXPECT_TRUE(r.Wrapped);
    // Backward from (0,1) it passes (0,0), wraps to the mine at (2,3) and stops at (2,2).
    EXPECT_EQ(r.At, (Position{2, 2}));
    r = g.SearchNumber({1, 1}, true, 8);  // none: back to the start
    EXPECT_EQ(r.At, (Position{1, 1}));
    r = g.SearchWater({0, 1}, true);
    // All the water is open here, so only the mines are still covered. The search stops at any
    // covered square, mines included, and so does not tell them apart from water.
    EXPECT_EQ(r.At, (Position{2, 3}));

    // Bookmark in the top-right corner: on it, down; then clockwise, skipping the edge.
    g.BookmarkRow = 0;
    g.BookmarkColumn = 3;
    g.CursorRow = 0;
    g.CursorColumn = 3;
    auto next = g.WalkAroundBookmark();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (Position{1, 3}));
    g.CursorRow = 1;
    next = g.WalkAroundBookmark();
    EXPECT_EQ(*next, (Position{1, 2}));  // down-left
    g.CursorColumn = 2;
    next = g.WalkAroundBookmark();
    EXPECT_EQ(*next, (Position{0, 2}));  // left
    g.CursorRow = 0;
    next = g.WalkAroundBookmark();
    // After left, the five directions up-left, up, up-right, right and down-right all leave the
    // board, so the next square is down again.
    EXPECT_EQ(*next, (Position{1, 3}));  // round again, past the edge
    g.CursorRow = 2;
    g.CursorColumn = 0;
    // (2,0) is two rows and three columns from the bookmark at (0,3), so the walk has no place to
    // go on from.
    EXPECT_FALSE(g.WalkAroundBookmark());  // after Home or End
}

TEST(Minefield, StatisticsRunsAndText) {
    TMineStatistics s;
    s.Update(false);
    EXPECT_EQ(StatisticsText(s, 1),
              "Here are your statistics for the Beginner difficulty: You have won 0 games out of a total of 1 game "
              "played. Longest winning streak 0. Longest losing streak 1. Current streak 1. ");
    // Two wins and a loss: the longest winning streak stays 2 while the current streak turns to
    // the losing run of 1. CurrentStreak follows whichever run is going on.
    s = {};
    s.Update(true);
    s.Update(true);
    s.Update(false);
    EXPECT_EQ(s.LongestWinningStreak, 2);
    EXPECT_EQ(s.CurrentStreak, 1);
    EXPECT_EQ(s.GamesWon, 2);
    EXPECT_EQ(StatisticsText(TMineStatistics{}, 2),
              "You have not yet played any games, so statistics are unavailable.");
    TMineStatistics one;
    one.Update(true);
    // Both numbers take the singular here; the loss at the top needed "0 games" beside "1 game".
    EXPECT_NE(StatisticsText(one, 3).find("You have won 1 game out of a total of 1 game played. "), std::string::npos);
}

// Besides single damaged fields, this checks whether a set of valid-looking numbers can come from
// real games. One loss splits ten wins into two runs, so the longest is at least 5: streaks of 3
// cannot hold them, since 3 + 3 is less than 10. Likewise one win splits nine losses into two
// runs, and runs of 2 hold at most 4. A longest streak of 3 beside a run of 2 going on needs 5
// wins, so 4 wins are refused and 5 accepted.
TEST(Minefield, OptionsRoundTripAndDamagedRecordsAreRefused) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 558;
    o.NormalHeight = o.ActualHeight = 600;
    o.SetDifficulty(2);
    o.Statistics[1].Update(true);
    o.Statistics[1].Update(false);
    o.Statistics[2].Update(true);
    const korvane::RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 124u);
    EXPECT_EQ(b.getByte(25), 2);
    EXPECT_EQ(b.getInteger(28), 16);
    EXPECT_EQ(b.getInteger(32), 16);
    EXPECT_EQ(b.getInteger(36), 40);
    // The intermediate statistics follow the 28 bytes of the beginner ones: 40 + 28 = 68.
    EXPECT_EQ(b.getInteger(68), 2);
    const TOptions back = *TOptions::read(b);
    EXPECT_EQ(back.Rows, 16);
    EXPECT_EQ(back.Mines, 40);
    EXPECT_EQ(back.Statistics, o.Statistics);

    // Intermediate: played 2, won 1, longest win 1, longest loss 1, losing run 1, current 1.
    const std::size_t mid = 68;
    // Each entry breaks one rule on its own. A longest winning streak of 2 exceeds the single win;
    // a winning run of 1 stands beside the losing run of 1; byte 64 gives the beginner, who has
    // played no game, a current streak of 1.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        b, {{16, 100000, false, "current width far beyond the screen"},
            {8, 5000, false, "a normal width wider than the screen"},
            {4, 11, false, "voice rate 11"},
            {1, 2, true, "sound effects 2"},
            {24, 2, true, "verbose 2"},
            {25, 0, true, "difficulty 0"},
            {25, 4, true, "difficulty 4"},
            {28, 9, false, "rows not the difficulty's"},
            {36, 99, false, "mines not the difficulty's"},
            {mid, -1, false, "games played negative"},
            {mid + 4, 3, false, "more games won than played"},
            {mid + 8, 2, false, "winning streak longer than the wins"},
            {mid + 12, 2, false, "losing streak longer than the losses"},
            {mid + 16, 1, false, "both runs going on"},
            {mid + 24, 2, false, "current streak not the run"},
            {40 + 24, 1, false, "a streak without games"},
            {mid, korvane::kMostCount + 1, false, "more games than the ceiling"}});
    // Played, won, the longest streaks and the runs together: the games
    // fit their streaks.
    korvane::testing::ExpectStates(
        b, mid,
        {{"ten wins around one loss in streaks of 3",
          {{0, 11}, {4, 10}, {8, 3}, {12, 1}, {16, 3}, {20, 0}, {24, 3}}},
         {"ten wins around one loss in streaks of 5",
          {{0, 11}, {4, 10}, {8, 5}, {12, 1}, {16, 5}, {20, 0}, {24, 5}},
          true},
         {"nine losses around one win in runs of 2",
          {{0, 10}, {4, 1}, {8, 1}, {12, 2}, {16, 0}, {20, 2}, {24, 2}}},
         {"a longest winning streak that overlaps the run going on",
          {{0, 5}, {4, 4}, {8, 3}, {12, 1}, {16, 2}, {20, 0}, {24, 2}}},
         {"three wins, a loss, two wins", {{0, 6}, {4, 5}, {8, 3}, {12, 1}, {16, 2}, {20, 0}, {24, 2}}, true}},
        korvane::testing::ReadableOptions<TOptions>);
    // These offsets count from the start of the record. The states above count from mid instead,
    // so their 0 to 24 are the seven numbers of one difficulty.
    korvane::testing::ExpectExtremesRejected(b, 0,
                                             {{28, "rows"},
                                              {32, "columns"},
                                              {36, "mines"},
                                              {mid, "games played"},
                                              {mid + 4, "games won"},
                                              {mid + 8, "longest winning streak"},
                                              {mid + 12, "longest losing streak"},
                                              {mid + 16, "winning run"},
                                              {mid + 20, "losing run"},
                                              {mid + 24, "current streak"}},
                                             korvane::testing::ReadableOptions<TOptions>);
}

TEST(Minefield, StatisticsAtTheCeilingReadBackAndStopCounting) {
    // The most games a record can count: all but the last won.
    TOptions o;
    o.NormalWidth = o.ActualWidth = 558;
    o.NormalHeight = o.ActualHeight = 600;
    TMineStatistics& s = o.Statistics[2];
    // The single loss comes last, so every win belongs to one streak of kMostCount - 1, and the
    // losing run and the current streak are both 1.
    s.GamesPlayed = korvane::kMostCount;
    s.GamesWon = s.LongestWinningStreak = korvane::kMostCount - 1;
    s.LongestLosingStreak = s.LosingRun = s.CurrentStreak = 1;
    ASSERT_TRUE(TOptions::read(o.write()));
    const TMineStatistics before = s;
    // At the ceiling an update must leave the streaks alone too. If the loss still raised the
    // losing run to 2 while the games stood still, there would be only one loss to fit it and the
    // record would be refused when read.
    s.Update(true);
    s.Update(false);
    EXPECT_EQ(s, before);
    const auto back = TOptions::read(o.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Statistics[2], before);
}

TEST(Minefield, SavedGameRoundTripAndChecks) {
    TMineGame g = Opened(2, 5);
    // A bookmark has to be set for the damaged column below to count, because the column of a
    // missing bookmark is ignored.
    g.BookmarkRow = 3;
    g.BookmarkColumn = 4;
    g.SearchDigit = 6;
    const korvane::TaggedGameFile file(FieldprobeSavedGame(), "");
    // NewRecord supplies the size and the tag; WriteGame fills in the fields and must leave the
    // tag as it is.
    korvane::RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    ASSERT_EQ(rec.size(), 7252u);
    EXPECT_EQ(rec.getShortString(0, 6), "TUK003");
    const auto back = ReadGame(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CountRevealed(), g.CountRevealed());
    EXPECT_EQ(back->BookmarkColumn, 4);
    EXPECT_EQ(back->SearchDigit, 6);
    EXPECT_TRUE(FieldprobeSavedGame().check(rec));

    // The cells start at byte 28 with 8 bytes each, 30 to a row whatever the board's size. Cell 40
    // is therefore row 1, column 10, on the 16 by 16 board. All 900 cells end at 28 + 7200 = 7228,
    // where the cursor row begins; 16 is one past its last row. The search digit stops at 8
    // because a square has only eight neighbours.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{8, 4, true, "difficulty 4"},
         {12, 30, false, "rows not the table's"},
         {28 + 8 * 40, 7, true, "kind 7 in play"},
         {28 + 8 * 40 + 1, 3, true, "mark 3"},
         {28 + 4, 9, false, "count 9"},
         {7228, 16, false, "cursor off the board"},
         {7240, -5, false, "bookmark off the board"},
         {7248, 9, false, "search digit 9"},
         {24, 1, false, "flags placed not the flags on the board"},
         {7244, 2, true, "first reveal 2"},
         {7, 6, true, "state 6"}},
        [](const korvane::RecordBuffer& r) { return ReadGame(r).has_value(); });
}

TEST(Minefield, SavedBoardMustBeOnePlayLeaves) {
    TMineGame g = Opened(1, 11);
    // A mine, a covered square without one (it gets a flag), an open
    // square with a count and one without.
    Position mine{-1, -1}, water{-1, -1}, open{-1, -1}, numbered{-1, -1};
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c) {
            const TMineCell& cell = g.At(r, c);
            // The conditional yields a reference to one of the four positions, so the line after
            // it stores into that one, and only the first square of each sort is kept.
            Position& p = cell.Kind == ck_Mine ? mine : cell.Kind == ck_Water ? water : cell.Count > 0 ? numbered : open;
            if (p.Row < 0) p = {r, c};
        }
    // The seed has to produce all four sorts. A position left at -1 would turn into an offset
    // outside the cells.
    ASSERT_TRUE(mine.Row >= 0 && water.Row >= 0 && open.Row >= 0 && numbered.Row >= 0);
    g.CursorRow = water.Row;
    g.CursorColumn = water.Column;
    // The mark goes through CycleMark so that FlagsPlaced agrees with the board; otherwise the
    // record would be refused before any damage was done.
    ASSERT_TRUE(g.CycleMark());
    g.BookmarkRow = g.BookmarkColumn = 0;
    const korvane::TaggedGameFile file(FieldprobeSavedGame(), "");
    korvane::RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    // A row is MaxBoard cells wide in the record, even on a 9 by 9 board: (1,2) lies at 28 + 8 *
    // 32 = 284.
    const auto cellAt = [](Position p) { return std::size_t(28 + 8 * (p.Row * MaxBoard + p.Column)); };
    const auto read = [](const korvane::RecordBuffer& r) { return ReadGame(r).has_value(); };

    // All the values are in range and only disagree with the rest of the board. Turning the mine
    // into water leaves 9 of the 10 mines, and turning the water into a mine makes 11.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{cellAt(mine), ck_Water, true, "a mine taken away: the game could never be lost"},
         {cellAt(water), ck_Mine, true, "a mine too many"},
         {cellAt(numbered) + 4, 0, false, "a count that is not the mines around"},
         {cellAt(mine) + 4, 1, false, "a count on a mine"},
         {cellAt(open) + 1, mk_Flag, true, "a flag on an open square"},
         {7244, 1, true, "the first reveal pending on a board in play"}},
        read);
    korvane::testing::ExpectExtremesRejected(rec, 0,
                                             {{12, "rows"},
                                              {16, "columns"},
                                              {20, "mines"},
                                              {24, "flags placed"},
                                              {cellAt(open) + 4, "a count"},
                                              {7228, "cursor row"},
                                              {7232, "cursor column"},
                                              {7236, "bookmark row"},
                                              {7240, "bookmark column"},
                                              {7248, "search digit"}},
                                             read);

    // Before the first reveal: no mines, nothing open, no marks.
    TMineGame fresh;
    // NewGame leaves the first reveal pending and lays no mines, the one state in which a board
    // without mines is accepted.
    fresh.NewGame(2);
    fresh.GameState = gs_Playing;
    korvane::RecordBuffer pending = file.NewRecord();
    WriteGame(fresh, pending);
    // The last entry clears only the pending byte. The board then claims to be in play, yet holds
    // none of its mines.
    korvane::testing::ExpectEachRejected(pending, 0,
                                         {{cellAt({0, 0}), ck_Mine, true, "a mine before the first reveal"},
                                          {cellAt({0, 0}), ck_Revealed, true, "an open square before it"},
                                          {7244, 0, true, "the first reveal done on an empty board"}},
                                         read);
}

TEST(Minefield, SavedBoardInPlayStillHidesWater) {
    const TMineGame g = Opened(1, 8);
    const korvane::TaggedGameFile file(FieldprobeSavedGame(), "");
    korvane::RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    // Every covered square without a mine opened: the game was won.
    std::vector<korvane::testing::BadValue> allOpen;
    // Opening a square changes only its kind. The mines and counts stay right, so nothing but the
    // missing water can cause the refusal.
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c)
            if (g.At(r, c).Kind == ck_Water) allOpen.push_back({28 + 8 * std::size_t(r * MaxBoard + c), ck_Revealed, true});
    // With at least two squares in the list, the second one still opens something after its first
    // entry is dropped.
    ASSERT_GE(allOpen.size(), 2u);
    const std::vector<korvane::testing::BadValue> allButOne(allOpen.begin() + 1, allOpen.end());
    // The true at the end of the second state marks it as one that must be accepted: a single
    // covered square of water is enough for a game in play.
    korvane::testing::ExpectStates(rec, 0,
                                   {{"no covered water left", allOpen}, {"one covered square of water left", allButOne, true}},
                                   [](const korvane::RecordBuffer& r) { return ReadGame(r).has_value(); });
}

TEST(Minefield, SavedGameWithZerosWhereTheLayoutCarriesNoMeaning) {
    // A beginner game in play, no bookmark, as the program writes it.
    const TMineGame g = Opened(1, 8);
    const korvane::TaggedGameFile file(FieldprobeSavedGame(), "");
    korvane::RecordBuffer ours = file.NewRecord();
    WriteGame(g, ours);
    // Without a bookmark the program writes -1 for the column as well as the row.
    ASSERT_EQ(ours.getInteger(7240), -1);
    // Cells beyond the 9 by 9 board keep their default kind and are written too, so zeros there
    // are a real difference between the two records.
    ASSERT_EQ(ours.getByte(28 + 8 * 29), ck_Water);  // row 0, column 29: outside the board

    // Another writer: zeros in the squares outside the 9 by 9 board, in the
    // alignment bytes and in the column of the missing bookmark.
    korvane::RecordBuffer theirs = ours;
    for (int r = 0; r < MaxBoard; ++r)
        for (int c = 0; c < MaxBoard; ++c) {
            const std::size_t at = 28 + 8 * std::size_t(r * MaxBoard + c);
            const bool outside = r >= 9 || c >= 9;
            // Within a cell, kind and mark take bytes 0 and 1 and the count starts at 4, so bytes
            // 2 and 3 only align it.
            for (std::size_t k = 0; k < 8; ++k)
                if (outside || k == 2 || k == 3) theirs.setByte(at + k, 0);
        }
    // Bytes 9 to 11 lie between the difficulty and the rows at 12, and 7245 to 7247 between the
    // first reveal byte and the search digit at 7248.
    for (std::size_t at : {9u, 10u, 11u, 7245u, 7246u, 7247u}) theirs.setByte(at, 0);
    // The row stays -1, and HasBookmark looks only at the row, so column 0 does not make a
    // bookmark.
    theirs.setInteger(7240, 0);

    const auto mine = ReadGame(ours), other = ReadGame(theirs);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(other);
    EXPECT_TRUE(FieldprobeSavedGame().check(theirs));
    EXPECT_FALSE(other->HasBookmark());
    korvane::RecordBuffer again = file.NewRecord(), againTheirs = file.NewRecord();
    WriteGame(*mine, again);
    WriteGame(*other, againTheirs);
    // Written again, both games give the same bytes, so the reader must not carry the foreign
    // zeros into the model. A kind of 0 outside the board, for example, has to come back as
    // covered water.
    EXPECT_EQ(again.bytes(), againTheirs.bytes());
    EXPECT_EQ(again.bytes(), ours.bytes());
}
