/*
 * Checks the game model without a form: placement and scoring, the forge, level growth, ranks, the
 * generator, the cell lists and the two files. Board and Put lay out exact positions, which the
 * model then plays on its cursor cell; the random generators are seeded, so results repeat from
 * run to run. The file tests write a good record, prove that it reads back, then damage it one
 * value at a time and expect the whole record to be refused. They address fields by byte offset,
 * so a change in the layout of TRuneGame or TOptions has to be followed here.
 */
#include "Runeforge.h"

#include <gtest/gtest.h>

#include <functional>

#include "RecordCases.h"

using namespace elementfuse;
using korvane::RecordBuffer;

namespace {

// A game in play at a difficulty, the board empty but for what the case
// puts on it, the rune to play given.
TRuneGame Board(int difficulty, TRune rune) {
    // The rest keeps its defaults: cursor at (4, 5), four symbols and four colours, a cold forge
    // and FreePlay 0. With FreePlay 0 an empty board accepts no rune, so a case has to lay a
    // neighbour or switch free play on.
    TRuneGame g;
    g.Difficulty = std::uint8_t(difficulty);
    g.GameState = gs_Playing;
    g.RuneToPlay = rune;
    return g;
}

// Gold by default, since a played rune lies on gold; a rune on lead is something ReadGame refuses.
void Put(TRuneGame& g, int r, int c, std::uint8_t symbol, std::uint8_t colour, std::uint8_t gold = 1) {
    g.Cell(r, c) = {1, symbol, colour, gold};
}

// The symbol comes first: symbol 5 is Leo, colour 6 is Red.
constexpr TRune RedLeo{5, 6};

}  // namespace

TEST(Runeforge, NewGameStartsBesideTheGoldStone) {
    korvane::Random random(7);
    TRuneGame g;
    g.NewGame(3, random);
    EXPECT_EQ(g.Cell(4, 5), (TRuneCell{1, symStone, 1, 1}));
    EXPECT_EQ(g.CursorRow, 4);
    EXPECT_EQ(g.CursorColumn, 5);
    EXPECT_EQ(g.SymbolCount, 10);
    EXPECT_EQ(g.ColourCount, 6);
    EXPECT_EQ(g.CountGoldCells(), 1);
    // Whatever the rune (a skull only goes on the stone itself).
    g.RuneToPlay = RedLeo;
    g.BuildLists();
    // The cells above, below, left and right of the stone; diagonal cells are not neighbours.
    EXPECT_EQ(g.PlayableCells.Count, 4);
    for (auto [r, c] : {std::pair{4, 4}, {4, 6}, {3, 5}, {5, 5}}) EXPECT_TRUE(g.CanPlaceRune(r, c)) << r << c;
    EXPECT_FALSE(g.CanPlaceRune(4, 5));
    EXPECT_FALSE(g.CanPlaceRune(1, 1));
    // One neighbour on lead is worth 5, times 4 for hard: 20.
    EXPECT_EQ(g.PotentialScore(4, 4), 5 * 4);
}

// The placement rule and the scores of one play, from a board each case
// lays out.
TEST(Runeforge, PlacementsAndScores) {
    struct Case {
        const char* name;
        int difficulty;
        TRune rune;
        std::function<void(TRuneGame&)> lay;
        int row, column;
        bool accepted;
        int score;  // the points the play earns (and PotentialScore foresaw)
    };
    const Case cases[] = {
        {"free play takes any cell", 1, RedLeo, [](TRuneGame& g) { g.FreePlay = 1; }, 8, 9, true, 0},
        {"an empty cell without neighbours", 1, RedLeo, [](TRuneGame& g) { Put(g, 1, 1, 5, 6); }, 5, 5, false, 0},
        {"the same symbol", 1, RedLeo, [](TRuneGame& g) { Put(g, 2, 2, 5, 1, 0); }, 2, 3, true, 5},
        {"the same colour", 2, RedLeo, [](TRuneGame& g) { Put(g, 2, 2, 9, 6); }, 3, 2, true, 10},
        {"neither symbol nor colour", 1, RedLeo, [](TRuneGame& g) { Put(g, 2, 2, 9, 1); }, 2, 3, false, 0},
        {"one match and one mismatch", 1, RedLeo,
         [](TRuneGame& g) {
             // (2, 3) lies between a Leo, which matches, and a rune that shares neither symbol nor
             // colour. One such neighbour is enough to refuse the cell.
             Put(g, 2, 2, 5, 1);
             Put(g, 2, 4, 9, 1);
         },
         2, 3, false, 0},
        {"a stone beside any rune", 1, Stone, [](TRuneGame& g) { Put(g, 2, 2, 9, 1); }, 2, 3, true, 5},
        {"any rune beside a stone", 1, RedLeo, [](TRuneGame& g) { Put(g, 2, 2, symStone, 1); }, 1, 2, true, 5},
        {"never on a rune", 1, RedLeo, [](TRuneGame& g) { Put(g, 2, 2, 5, 6); }, 2, 2, false, 0},
        {"a skull on an empty cell", 1, Skull, [](TRuneGame& g) { Put(g, 2, 2, 5, 6); }, 2, 3, false, 0},
        {"a skull on a rune", 1, Skull, [](TRuneGame& g) { Put(g, 2, 2, 5, 6); }, 2, 2, true, 0},
        {"a gold cell with four neighbours, hard", 3, RedLeo,
         [](TRuneGame& g) {
             // The four neighbours share the symbol, not the colour. On gold they are worth 4,
             // times 4 is 16; the next case has the same cell on lead for 50 * 4 = 200.
             for (auto [r, c] : {std::pair{4, 4}, {4, 6}, {3, 5}, {5, 5}}) Put(g, r, c, 5, 1);
             g.Cell(4, 5).Gold = 1;
         },
         4, 5, true, 16},
        {"a lead cell with four neighbours, hard", 3, RedLeo,
         [](TRuneGame& g) {
             for (auto [r, c] : {std::pair{4, 4}, {4, 6}, {3, 5}, {5, 5}}) Put(g, r, c, 5, 1);
         },
         4, 5, true, 200},
        {"completing a row on lead", 1, RedLeo,
         [](TRuneGame& g) {
             for (int c = 1; c <= 8; ++c) Put(g, 1, c, 5, 6);
         },
         1, 9, true, 5 + 50},
        {"completing a row on gold, average", 2, RedLeo,
         [](TRuneGame& g) {
             // The gap is the gold corner (1, 1): 1 for its one neighbour and 6 for the line,
             // doubled to 14.
             for (int c = 2; c <= 9; ++c) Put(g, 1, c, 5, 6);
             g.Cell(1, 1).Gold = 1;
         },
         1, 1, true, (1 + 6) * 2},
        {"completing a row and a column on lead", 1, RedLeo,
         [](TRuneGame& g) {
             // Row 8 and column 9 both lack just the corner (8, 9), which touches two runes: 15 +
             // 250 = 265.
             for (int c = 1; c <= 8; ++c) Put(g, 8, c, 5, 6);
             for (int r = 1; r <= 7; ++r) Put(g, r, 9, 5, 6);
         },
         8, 9, true, 15 + 250},
        {"completing a row and a column on gold, hard", 3, RedLeo,
         [](TRuneGame& g) {
             // The same corner on gold: 2 + 30 = 32, times 4 is 128.
             for (int c = 1; c <= 8; ++c) Put(g, 8, c, 5, 6);
             for (int r = 1; r <= 7; ++r) Put(g, r, 9, 5, 6);
             g.Cell(8, 9).Gold = 1;
         },
         8, 9, true, (2 + 30) * 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TRuneGame g = Board(k.difficulty, k.rune);
        k.lay(g);
        g.BuildLists();
        EXPECT_EQ(g.CanPlaceRune(k.row, k.column), k.accepted);
        // PlayRune requires an accepted cell and does not handle a skull, which goes through
        // RemoveRune and earns nothing.
        if (!k.accepted || k.rune.IsSkull()) {
            EXPECT_EQ(g.PotentialScore(k.row, k.column), 0);
            continue;
        }
        // Asked before the play, which turns the cell to gold and may clear lines, so a later
        // answer would differ.
        EXPECT_EQ(g.PotentialScore(k.row, k.column), k.score);
        // PlayRune takes its cell from the cursor.
        g.CursorRow = k.row;
        g.CursorColumn = k.column;
        const PlayResult r = g.PlayRune();
        EXPECT_EQ(g.Score, k.score);
        // Both parts already carry the difficulty's multiplier; applying it again to the sum would
        // be wrong.
        EXPECT_EQ(r.NeighbourScore + r.Lines.Bonus, k.score);
        // Clearing a line takes the runes and leaves the gold.
        EXPECT_EQ(g.Cell(k.row, k.column).Gold, 1);
        EXPECT_EQ(g.PlaysThisGame, 1);
        if (r.Lines.Count() == 2) {
            EXPECT_EQ(g.Cell(k.row, k.column).Occupied, 0);  // the shared cell is cleared too
            EXPECT_EQ(g.CompletedRow, k.row);
            EXPECT_EQ(g.CompletedColumn, k.column);
        }
    }
}

TEST(Runeforge, ASkullRemovesARuneAndTheCellStaysGold) {
    TRuneGame g = Board(1, Skull);
    Put(g, 3, 3, 5, 6, 1);
    g.CursorRow = g.CursorColumn = 3;
    g.RemoveRune();
    // The rune's three fields go back to 0. With no rune left no cell has a neighbour, so free
    // play must come on or nothing could be placed.
    EXPECT_EQ(g.Cell(3, 3), (TRuneCell{0, 0, 0, 1}));
    EXPECT_EQ(g.FreePlay, 1);  // nothing left on the board
    EXPECT_EQ(g.Score, 0);
}

TEST(Runeforge, TheForgeHeatsAndCools) {
    TRuneGame g = Board(1, RedLeo);
    EXPECT_TRUE(g.HeatForge());
    EXPECT_TRUE(g.HeatForge());
    EXPECT_TRUE(g.HeatForge());
    EXPECT_EQ(g.ForgeHeat, 3);
    EXPECT_FALSE(g.HeatForge());  // the fourth drop ends the game
    EXPECT_EQ(g.ForgeHeat, 3);

    // A play without a line cools one step, one that clears a line makes it cold.
    TRuneGame plain = g;
    // One neighbour and no full line, so heat 3 falls to 2. Working on copies of g lets both plays
    // start from the same hot forge.
    Put(plain, 2, 2, 5, 6);
    plain.CursorRow = 2, plain.CursorColumn = 3;
    EXPECT_TRUE(plain.PlayRune().Cooled);
    EXPECT_EQ(plain.ForgeHeat, 2);
    TRuneGame line = g;
    // Playing (1, 9) fills row 1, and the cleared line takes the heat from 3 straight to 0.
    for (int c = 1; c <= 8; ++c) Put(line, 1, c, 5, 6);
    line.CursorRow = 1, line.CursorColumn = 9;
    EXPECT_TRUE(line.PlayRune().Cooled);
    EXPECT_EQ(line.ForgeHeat, 0);
    EXPECT_FALSE(line.PlayRune().Cooled);  // cold stays cold
}

TEST(Runeforge, LevelsAddColoursThenSymbols) {
    korvane::Random random(1);
    TRuneGame g;
    // Hard starts with 10 symbols and 6 colours. Level 2 brings the seventh and last colour, so
    // later levels add a symbol each until there are 15 at level 7; after that nothing is added.
    g.NewGame(3, random);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 8; ++i) {
        g.StartNextLevel();
        seen.emplace_back(g.SymbolCount, g.ColourCount);
    }
    const std::vector<std::pair<int, int>> want = {{10, 7}, {11, 7}, {12, 7}, {13, 7},
                                                   {14, 7}, {15, 7}, {15, 7}, {15, 7}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(g.Level, 9);
    EXPECT_EQ(g.RuneToPlay, Stone);
    EXPECT_EQ(g.FreePlay, 1);
    EXPECT_EQ(g.CountGoldCells(), 0);

    // A new game on the same object has to drop the counts the hard game reached. Easy starts at 4
    // and 4 and takes turns, a colour, then a symbol, until the seventh colour at level 6; from
    // there it adds symbols alone.
    g.NewGame(1, random);
    seen.clear();
    for (int i = 0; i < 7; ++i) {
        g.StartNextLevel();
        seen.emplace_back(g.SymbolCount, g.ColourCount);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 5}, {5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {8, 7}}));
}

TEST(Runeforge, RanksAndNames) {
    EXPECT_EQ(RankForScore(0), "Beginner");
    // A threshold belongs to the higher rank: 399 falls short of it, 400 has reached it.
    EXPECT_EQ(RankForScore(399), "Beginner");
    EXPECT_EQ(RankForScore(400), "Bungler");
    EXPECT_EQ(RankForScore(39999), "Supreme Alchemist");
    EXPECT_EQ(RankForScore(40000), "Grand Alchemical Emperor");
    EXPECT_EQ(RuneName(RedLeo), "Red, Leo");
    // A stone has its Colour field set but no colour to name, so the text starts with the comma.
    EXPECT_EQ(RuneName(Stone), ", Stone");
    EXPECT_EQ(RuneName({1, 1}), "Aqua, Air ease");
    // 18 is one past the skull, the highest symbol, and colours start at 1; both still get a text.
    EXPECT_EQ(SymbolName(18), "Unknown rune type");
    EXPECT_EQ(ColourName(0), "Unknown color");
}

TEST(Runeforge, TheGeneratorDrawsStonesAndSkullsRarely) {
    korvane::Random random(11);
    TRuneGame g = Board(1, RedLeo);
    int stones = 0, skulls = 0;
    // A multiple of 625, so the expected counts are whole: 2500 stones and 2400 skulls. 24 in 625
    // is 1 in 25 of the 24 in 25 runes that are no stone. The tolerance of 250 is about five
    // standard deviations.
    const int n = 62500;
    for (int i = 0; i < n; ++i) {
        const TRune r = g.NextRune(random);
        // Whole runes are compared, so a stone or skull of the wrong colour falls through to the
        // range checks and fails there.
        if (r == Stone) ++stones;
        else if (r == Skull) ++skulls;
        else {
            // ASSERT leaves the test at the first bad rune instead of reporting one failure after
            // another.
            ASSERT_GE(r.Symbol, 1);
            ASSERT_LE(r.Symbol, 4);
            ASSERT_GE(r.Colour, 1);
            ASSERT_LE(r.Colour, 4);
        }
    }
    EXPECT_NEAR(stones, n / 25, 250);          // 1 in 25
    EXPECT_NEAR(skulls, n * 24 / 625, 250);    // 24 in 625
}

TEST(Runeforge, ListsWalkAndWrapAndTheBestCellIsTheFirstHighest) {
    TRuneGame g = Board(1, RedLeo);
    Put(g, 4, 5, symStone, 1);
    Put(g, 4, 3, 5, 6);  // (4, 4) has two neighbours: 15 points
    g.BuildLists();
    // Three cells round each rune plus (4, 4), which they share: 3 + 3 + 1 = 7. The list runs row
    // by row, so (3, 3) comes first.
    ASSERT_EQ(g.PlayableCells.Count, 7);
    EXPECT_EQ(g.PlayableCells.At(1), (TCellPos{3, 3}));
    EXPECT_TRUE(g.PlayableCells.StepBack());  // from 0: the last
    EXPECT_EQ(g.PlayableCells.Position, 7);
    // Past the last entry the walk returns to 1, not to 0, which stands for no entry visited yet.
    EXPECT_TRUE(g.PlayableCells.StepForward());
    EXPECT_EQ(g.PlayableCells.Position, 1);
    EXPECT_EQ(g.BestPlayableCell(), (TCellPos{4, 4}));
    // The red Leo is the one match in both lists; the stone has colour 1 and a symbol of its own.
    EXPECT_EQ(g.ColourMatches.Count, 1);
    EXPECT_EQ(g.SymbolMatches.Count, 1);
    EXPECT_EQ(g.LeadCells.Count, 1);  // (4, 4): two neighbours
    g.RuneToPlay = Stone;
    // The lists do not follow a change of rune by themselves. A stone fits beside any rune, so it
    // has no colour matches.
    g.BuildLists();
    EXPECT_EQ(g.ColourMatches.Count, 0);
    g.RuneToPlay = Skull;
    g.BuildLists();
    EXPECT_EQ(g.PlayableCells.Count, 2);  // the runes themselves
}

TEST(Runeforge, OptionsRecordAndDamagedRecords) {
    TOptions o;
    RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 176u);
    EXPECT_EQ(b.getByte(1), 1);
    // A best score takes 52 bytes, counted from offset 20: the score, the level 4 bytes on and the
    // rank 8 bytes on. So 28 is easy's rank and 28 + 2 * 52 = 132 is hard's.
    EXPECT_EQ(b.getShortString(28, 40), "No rank");
    EXPECT_EQ(b.getShortString(28 + 52 * 2, 40), "No rank");
    // The rank has to be the one 1234 points earn, or read would refuse the record.
    o.BestScores[1] = {1234, 3, "Junior Apprentice"};
    o.Maximised = 1;
    o.NormalWidth = 751;
    o.NormalHeight = 594;
    b = o.write();
    EXPECT_EQ(b.getInteger(72), 1234);
    EXPECT_EQ(b.getByte(8), 1);
    const auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BestScores, o.BestScores);

    // Offsets 72, 76 and 80 hit the average record: 999 points do not fit its rank, points need a
    // level, and a length byte of 41 exceeds the rank's capacity of 40. Offsets 20 and 24 hit the
    // easy record, still in its reset state: points or a level alone make it neither a reset
    // record nor a possible result.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(b,
                                                             {{12, 100000, false, "a normal width wider than the screen"},
                                                              {16, -594, false, "normal height negative"},
                                                              {4, 100, false, "voice rate 100"},
                                                              {0, 2, true, "music 2"},
                                                              {2, 0x26, true, "verbose 0x26"},
                                                              {8, 2, true, "maximised 2"},
                                                              {72, -325987392, false, "best score negative"},
                                                              {72, 999, false, "best score of another rank"},
                                                              {76, 0, false, "a best score without a level"},
                                                              {76, -1, false, "level negative"},
                                                              {80, 41, true, "a rank name longer than its field"},
                                                              {20, 5, false, "points beside the reset record"},
                                                              {24, 2, false, "a level beside the reset record"}});
}

TEST(Runeforge, SavedGameRoundTripAndChecks) {
    korvane::Random random(5);
    TRuneGame g;
    g.NewGame(2, random);
    g.GameState = gs_Playing;
    g.CursorRow = 4, g.CursorColumn = 4;
    g.RuneToPlay = {5, 3};  // green, of the average game's five colours
    g.BuildLists();
    g.PlayableCells.Position = 2;
    // ReadGame checks fields against one another, so these have to agree: five plays can earn 77
    // points, and neither the plays since the drop nor the longest run exceeds five.
    g.Score = 77;
    g.PlaysThisGame = 5, g.PlaysSinceDrop = 2, g.LongestRun = 3;
    g.ForgeHeat = 2;
    const korvane::SavedGameFormat f = ElementfuseSavedGame();
    korvane::TaggedGameFile file(f, "");
    RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    ASSERT_EQ(rec.size(), 2948u);
    EXPECT_EQ(rec.getShortString(0, 10), "ZUL003");
    EXPECT_EQ(rec.getByte(12), gs_Playing);
    // The state is at 12 and the 72 cells of four bytes fill 13 to 300. The integers are aligned
    // to four bytes, so the cursor follows at 304 and 308 and the score at 312.
    EXPECT_EQ(rec.getInteger(312), 77);
    EXPECT_EQ(rec.getByte(348), 2);
    // PlayableCells starts at 356. Its 80 entries of eight bytes take 640, then come Position and,
    // four bytes on, Count.
    EXPECT_EQ(rec.getInteger(356 + 640), 2);
    const auto back = ReadGame(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, g);

    // Row 9, column 0, heat 4 and count 81 are each one step out of range. Position 7 fails
    // because the list has four entries. 1004 is the second list, 356 + 648. A trailing true
    // writes a single byte.
    korvane::testing::ExpectEachRejected(rec, 0,
                                         {{304, 9},
                                          {308, 0},
                                          {336, 4},
                                          {356 + 644, 81},
                                          {356 + 640, 7},
                                          {1004 + 640, -1},
                                          {12, gs_None, true},
                                          {13 + 1, 18, true},
                                          {13 + 2, 8, true},
                                          {320, 18, true},
                                          {324, 16, true},
                                          {325, 0, true},
                                          {348, 4, true}},
                                         [](const RecordBuffer& r) { return ReadGame(r).has_value(); });
    // An entry beyond the count may hold anything; one within it must be on the board.
    RecordBuffer entry = rec;
    // This is the row of the first entry; rows start at 1, so 0 is off the board.
    entry.setInteger(356, 0);
    EXPECT_FALSE(ReadGame(entry));

    const auto readable = [](const RecordBuffer& r) { return ReadGame(r).has_value(); };
    korvane::testing::ExpectExtremesRejected(rec, 0,
                                             {{312, "score"},
                                              {316, "level"},
                                              {328, "plays since the last drop"},
                                              {332, "plays this game"},
                                              {340, "completed row"},
                                              {344, "completed column"},
                                              {352, "longest run"}},
                                             readable);
    // The fields that rest on one another, each broken on its own.
    const std::function<void(TRuneGame&)> broken[] = {
        [](TRuneGame& x) { x.Score = 5 * MostPointsPerPlay * 2 + 1; },        // more than five plays can score
        [](TRuneGame& x) { x.PlaysSinceDrop = 6; },                            // more than the game's plays
        [](TRuneGame& x) { x.LongestRun = 6; },
        [](TRuneGame& x) { x.Level = 2; },                                     // level 2 after five plays
        [](TRuneGame& x) { x.SymbolCount = 8; },                               // not the symbols of level 1
        [](TRuneGame& x) { x.FreePlay = 1; },                                  // free play with runes on the board
        [](TRuneGame& x) { x.Cell(1, 1) = {1, 5, 6, 0}; },                     // a rune on a lead cell
        [](TRuneGame& x) { x.Cell(1, 1) = {1, 0, 3, 1}; },                     // a rune of no symbol
        [](TRuneGame& x) { x.RuneToPlay = {9, 1}; },                           // a symbol not yet in play
        [](TRuneGame& x) { x.RuneToPlay = {symSkull, 1}; },                    // a skull of a colour
        [](TRuneGame& x) { for (int c = 1; c <= 9; ++c) x.Cell(1, c).Gold = 1; },  // nine more gold cells
    };
    // Each case breaks a fresh copy of the g that read back above, so its one change is the reason
    // for the refusal. Five plays of at most 300 points, doubled for average, give 3000, so 3001
    // is too much. Nine more gold cells beside the stone's would need more than five plays.
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        TRuneGame x = g;
        broken[i](x);
        RecordBuffer b = file.NewRecord();
        WriteGame(x, b);
        EXPECT_FALSE(ReadGame(b)) << "case " << i;
    }
}

// A game at the largest values play can reach is saved and resumed, and one
// more play neither wraps nor makes it unreadable.
TEST(Runeforge, AGameAtTheCeilingsReadsBackAndPlaysOn) {
    korvane::Random random(3);
    TRuneGame g;
    g.NewGame(3, random);
    g.Level = MostLevel - 1;
    // The counts have to fit the level, or ReadGame would refuse the game; at so high a level both
    // have reached their limits.
    g.SymbolCount = MaxSymbols, g.ColourCount = MaxColours;
    g.StartNextLevel();
    EXPECT_EQ(g.Level, MostLevel);
    g.StartNextLevel();
    EXPECT_EQ(g.Level, MostLevel) << "no level beyond the last";
    g.GameState = gs_Playing;
    g.PlaysThisGame = g.PlaysSinceDrop = g.LongestRun = korvane::kMostCount;
    g.Score = korvane::kMostTotal;
    g.RuneToPlay = RedLeo;
    // StartNextLevel left an empty board with free play on. The last play needs a rune to touch,
    // and with a rune on the board FreePlay has to be 0 for the game to be readable.
    g.Cell(4, 4) = {1, 5, 1, 1};
    g.FreePlay = 0;
    g.BuildLists();
    korvane::TaggedGameFile file(ElementfuseSavedGame(), "");
    RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    auto back = ReadGame(rec);
    ASSERT_TRUE(back);
    // (4, 5) lies beside the Leo and is worth 5 * 4 = 20 points. Score and play count already
    // stand at their limits, so both must stay there instead of growing.
    back->CursorRow = 4, back->CursorColumn = 5;
    back->PlayRune();
    EXPECT_EQ(back->Score, korvane::kMostTotal);
    EXPECT_EQ(back->PlaysThisGame, korvane::kMostCount);
    WriteGame(*back, rec);
    EXPECT_TRUE(ReadGame(rec));

    TOptions o;
    // The highest score and level, with the rank that score earns, must also pass as the result of
    // a finished game.
    o.BestScores[2] = {korvane::kMostTotal, MostLevel, RankForScore(korvane::kMostTotal)};
    EXPECT_TRUE(TOptions::read(o.write()));
    korvane::testing::ExpectExtremesRejected(o.write(), 0, {{124, "hard best score"}, {128, "hard best level"}},
                                             [](const RecordBuffer& r) { return TOptions::read(r).has_value(); });
}
