/*
 * Checks the sea battle's rules without a window, by driving the game object directly and
 * comparing grids, messages and record bytes with values worked out by hand. Grids drawn as text
 * go through Grid into Fixture, which skips the placing states and gives both players the same
 * known fleet. From there a test calls Fire, then NextTurn where the turn matters, and often
 * writes G.State itself, standing in for the form that otherwise carries the game from state to
 * state. Random choices take a seeded generator, so a failure can be repeated. The record tests
 * change single fields at fixed byte positions, so they depend on the exact layout of the saved
 * game and the options.
 */
#include "SeaBattle.h"
#include "SeaOptions.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "RecordCases.h"
#include "platform/Counts.h"

using namespace korvane;
using namespace korvane::seastrike;

namespace {

// A grid from rows of text: '.' water, a letter a ship cell (ship number 1,
// or the digit after it in the two-character form "C2"), 'x' a miss, 'h' a
// hit of withheld type.
TOceanGrid Grid(const std::vector<std::string>& rows) {
    // A default grid is open water, so '.' needs no branch of its own, and short, empty or absent
    // rows simply stay water. Tests use this to draw only the rows they care about, as in {"", "",
    // "....x"}.
    TOceanGrid g;
    // The rows are walked by their own lengths, not by the grid's, so a drawing larger than the
    // grid would write outside the cells in play.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
            const char x = rows[std::size_t(r)][std::size_t(c)];
            TOceanCell& cell = g.at(r, c);
            if (x == 'x') cell.Content = 'X';
            else if (x == 'h') cell.Content = 'H';
            else if (IsShipLetter(x)) {
                // The letters drawn get ship number 1, so two separate groups of one letter count
                // as the same ship. A test that needs a second ship of a type has to bear this in
                // mind.
                cell.Content = x;
                cell.ShipNumber = 1;
            }
        }
    return g;
}

// Sets only the grid's size. The rest keeps the defaults, on which many expected values rest: one
// each of A (5 cells), B (4), C (3), D (2) and S (3), 17 cells in all, and ships not touching.
TGameParameters Params(int rows = 10, int cols = 10) {
    TGameParameters p;
    p.GridRows = rows;
    p.GridCols = cols;
    return p;
}

}  // namespace

// ---- placement -----------------------------------------------------------------

TEST(SeaPlacement, TouchingRuleOnAFixtureGrid) {
    // The cruiser covers row 2, columns 2 to 4. The cases lay a ship around it and on the grid's
    // far edges.
    const TOceanGrid g = Grid({
        "..........",
        "..........",
        "..CCC.....",
    });
    // The two flags are the answers expected under the two placement rules. They differ just where
    // the ships share a side: across from (2,5) the ship lies next to (2,4), so it is allowed only
    // when touching is. From (3,5) it meets (2,4) by a corner, which both rules allow.
    struct Case {
        int row, col, orientation;
        bool touching, notTouching;
        const char* what;
    } cases[] = {
        {2, 3, kHorizontal, false, false, "overlap"},
        {2, 5, kHorizontal, true, false, "end to end"},
        {3, 2, kHorizontal, true, false, "side by side below"},
        {1, 3, kHorizontal, true, false, "side by side above"},
        {2, 0, kHorizontal, true, false, "end to end on the left"},
        {0, 3, kVertical, true, false, "bow on the cruiser's side"},
        {3, 5, kHorizontal, true, true, "corner to corner"},
        {0, 5, kVertical, true, true, "corner from above"},
        {9, 8, kHorizontal, true, true, "the last cells"},
        {8, 9, kVertical, true, true, "the last column"},
    };
    for (const Case& c : cases) {
        // The ship is two cells long and starts at its top or left cell. Two cells are enough to
        // reach the edge: down from (8,9) it ends at (9,9), the last cell of the grid.
        const TFloatingShip ship{'D', 1, 2, c.orientation, c.row, c.col};
        EXPECT_EQ(CanPlaceShip(g, ship, 10, 10, kTouching), c.touching) << c.what;
        EXPECT_EQ(CanPlaceShip(g, ship, 10, 10, kNotTouching), c.notTouching) << c.what;
    }
}

// Placement is random, so the rules are checked on 200 seeded fleets instead of one expected
// layout.
TEST(SeaPlacement, AutomaticFleetsKeepTheRulesAndNumberTheirShips) {
    TGameParameters p = Params();
    p.Ships[2].Count = 3;  // three cruisers
    for (int seed = 1; seed <= 200; ++seed) {
        Random rng(seed);
        TOceanGrid g;
        ASSERT_TRUE(AutoPlaceFleet(g, p, rng));
        // Keyed by letter and ship number, so the map's size counts ships and its values count
        // cells. Two cruisers given the same number would show up as one ship of six cells.
        std::map<std::pair<char, int>, int> cells;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                const TOceanCell& x = g.at(r, c);
                if (x.Content == 'W') continue;
                ++cells[{x.Content, x.ShipNumber}];
                // Not touching: a neighbour across a side is water or the same ship.
                for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    // Just the four sides are looked at, since ships that meet at a corner are
                    // allowed under this rule.
                    const int rr = r + dr, cc = c + dc;
                    if (rr < 0 || cc < 0 || rr >= 10 || cc >= 10) continue;
                    const TOceanCell& n = g.at(rr, cc);
                    // The number is compared as well as the letter. Otherwise two cruisers lying
                    // side by side would pass as one ship.
                    ASSERT_TRUE(n.Content == 'W' || (n.Content == x.Content && n.ShipNumber == x.ShipNumber))
                        << "seed " << seed << " at " << r << "," << c;
                }
            }
        // A, B, three C, D and S make seven ships. Types with a count of zero add nothing.
        EXPECT_EQ(cells.size(), 7u);
        EXPECT_EQ((cells[{'C', 1}]), 3);
        EXPECT_EQ((cells[{'C', 3}]), 3);
        EXPECT_EQ((cells[{'A', 1}]), 5);
    }
    // The list is built from the ship table alone: a space and a letter for each ship, in table
    // order, so the three cruisers give " C C C".
    EXPECT_EQ(NotSunkList(p.Ships), " A B C C C D S");
}

TEST(SeaPlacement, AShipOfTheLongestLengthCanEndInTheLastColumn) {
    // Length 7 is the most a 10 x 10 grid allows, 3 less than its size. Across, such a ship can
    // start only in columns 0 to 3, and it reaches column 9 only from column 3. A random range one
    // too short would never get there, and no other test would show it.
    TGameParameters p = Params();
    for (auto& s : p.Ships) s.Count = 0;
    p.Ships[0] = {'A', 7, 1};
    bool lastColumn = false, lastRow = false;
    // Stops as soon as both edges have been reached. The 400 seeds are the limit after which a
    // missing edge counts as a fault in the range of starts and not as chance.
    for (int seed = 1; seed <= 400 && !(lastColumn && lastRow); ++seed) {
        Random rng(seed);
        TOceanGrid g;
        ASSERT_TRUE(AutoPlaceFleet(g, p, rng));
        lastColumn |= g.at(0, 9).Content == 'A' && g.at(0, 3).Content == 'A';
        // Columns 8 and 9 must both be covered in one row. Column 9 alone would also be satisfied
        // by a carrier lying down that column, which says nothing about starts across.
        for (int r = 0; r < 10; ++r) lastColumn |= g.at(r, 9).Content == 'A' && g.at(r, 8).Content == 'A';
        for (int c = 0; c < 10; ++c) lastRow |= g.at(9, c).Content == 'A' && g.at(8, c).Content == 'A';
    }
    EXPECT_TRUE(lastColumn);
    EXPECT_TRUE(lastRow);
}

TEST(SeaPlacement, AFleetThatCannotFitIsGivenUp) {
    // Nine carriers need 45 of the 64 cells even before the water between them. ApplyShipEntry
    // would refuse such a table, so it is written directly to reach the case where placement has
    // to return false instead of searching on.
    TGameParameters p = Params(8, 8);
    for (auto& s : p.Ships) s.Count = 0;
    p.Ships[0] = {'A', 5, 9};  // nine carriers, not touching, on 8 x 8
    Random rng(3);
    TOceanGrid g;
    EXPECT_FALSE(AutoPlaceFleet(g, p, rng));
}

TEST(SeaPlacement, FloatingShipMovesTurnsAndIsNumberedInPlacingOrder) {
    SeaBattle b;
    TGameParameters p = Params();
    p.Ships[2].Count = 2;  // A, B, C, C, D, S
    // InitNewGame takes the parameters first, since StartPlacingShips picks the first ship from
    // their table. The ship then floats across the top left corner, which is why up and left both
    // answer Edge.
    b.InitNewGame(p);
    b.StartPlacingShips();
    EXPECT_EQ(b.Floating.Letter, 'A');
    EXPECT_EQ(b.Floating.Length, 5);
    EXPECT_EQ(b.MoveFloatingShip(dirUp), MoveResult::Edge);
    EXPECT_EQ(b.MoveFloatingShip(dirLeft), MoveResult::Edge);
    // The carrier covers columns 0 to 4, so five steps bring its far end to column 9. The limit is
    // on the whole ship, not on its start.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.MoveFloatingShip(dirRight), MoveResult::Moved);
    EXPECT_EQ(b.MoveFloatingShip(dirRight), MoveResult::Edge);  // columns 5..9
    for (int i = 0; i < 9; ++i) b.MoveFloatingShip(dirDown);
    EXPECT_EQ(b.Floating.Row, 9);
    b.TurnFloatingShip();  // vertical from row 9: up to row 5
    EXPECT_EQ(b.Floating.Orientation, kVertical);
    EXPECT_EQ(b.Floating.Row, 5);
    // Upright, the carrier is one column wide, so from column 5 it can go on to column 9. This
    // also shows that the refused sixth step earlier left the column as it was.
    for (int i = 0; i < 4; ++i) b.MoveFloatingShip(dirRight);
    EXPECT_EQ(b.Floating.Col, 9);
    b.TurnFloatingShip();  // across from column 9: back to column 5
    EXPECT_EQ(b.Floating.Col, 5);
    // After both turns the carrier lies across row 5, columns 5 to 9.
    ASSERT_TRUE(b.CanPlaceFloatingShip(1));
    // Placing writes the ship into the ocean but does not move on to the next one:
    // TakeNextShipToPlace does that, which is why the list below starts with B.
    b.PlaceFloatingShip(1);
    EXPECT_EQ(b.G.Player1Ocean.at(5, 9).Content, 'A');

    std::vector<std::pair<char, int>> order;
    while (b.TakeNextShipToPlace()) order.emplace_back(b.Floating.Letter, b.Floating.ShipNumber);
    // Numbers start again at 1 for each letter, so the second cruiser is C 2. The ships are only
    // taken here, not placed, so taking the next does not depend on the last one lying on the
    // grid.
    EXPECT_EQ(order, (std::vector<std::pair<char, int>>{{'B', 1}, {'C', 1}, {'C', 2}, {'D', 1}, {'S', 1}}));
}

// ---- shots and messages -----------------------------------------------------------

namespace {

// A game with a fixed fleet for player 2 (and player 1) on a 10 x 10 grid.
SeaBattle Fixture(std::uint8_t mode, std::uint8_t specify = 1) {
    // The ships start in column 0 of rows 0, 2, 4, 6 and 8, with an empty row between them. Tests
    // rely on these places: the cruiser is (4,0) to (4,2), the destroyer (6,0) and (6,1), and a
    // shot at column 5 or beyond is a miss. That makes 17 ship cells and 83 of water.
    SeaBattle b;
    TGameParameters p = Params();
    p.GameMode = mode;
    p.SpecifyType = specify;
    b.InitNewGame(p);
    const std::vector<std::string> fleet = {
        "AAAAA.....",
        "..........",
        "BBBB......",
        "..........",
        "CCC.......",
        "..........",
        "DD........",
        "..........",
        "SSS.......",
        "..........",
    };
    // Both oceans get the same drawing, so a shot at a given cell has the same result for either
    // player. Tests that need another layout replace the ocean afterwards.
    b.G.Player1Ocean = b.G.Player2Ocean = Grid(fleet);
    b.InitNotSunkLists();
    b.G.Player1Name = "ALICE";
    b.G.Player2Name = "BOB";
    b.G.State = gs_Player1Playing;
    return b;
}

}  // namespace

TEST(SeaShots, MessagesOfHitsSinkingsAndMisses) {
    // Each case fires at the three cruiser cells. Withholding the type affects the hits alone: a
    // sinking names the ship either way. "SILENT" is a text Fire really returns, and differs from
    // the empty text of a refused shot that is not verbose.
    struct Case {
        std::uint8_t mode, specify;
        bool verbose;
        const char *hit, *sunk;
    } cases[] = {
        {kSolitaire, 1, true, "You have hit a Cruiser.", "You have sunk a Cruiser."},
        {kSolitaire, 1, false, "a Cruiser.", "Cruiser."},
        {kSolitaire, 0, true, "SILENT", "You have sunk a Cruiser."},
        {kBattle, 1, true, "ALICE has hit BOB's Cruiser.", "ALICE has sunk BOB's Cruiser."},
        {kBattle, 1, false, "Cruiser.", "Cruiser."},
        {kBattle, 0, true, "ALICE has hit one of BOB's ships.", "ALICE has sunk BOB's Cruiser."},
        {kBattle, 0, false, "SILENT", "Cruiser."},
    };
    for (const Case& c : cases) {
        // A new game for each case, because the shots below mark the grids and shorten the lists.
        SeaBattle b = Fixture(c.mode, c.specify);
        ShotResult miss = b.Fire(1, 5, 5, c.verbose);
        EXPECT_EQ(miss.waves, (std::vector<int>{wvMissile, wvSplash}));
        EXPECT_EQ(miss.message, "SILENT");
        b.G.State = gs_Player1Playing;
        EXPECT_EQ(b.Fire(1, 4, 0, c.verbose).message, c.hit);
        EXPECT_EQ(b.G.Player1Target.at(4, 0).Content, c.specify ? 'C' : 'H');
        // Player 1 fires again without NextTurn in between, also in the two-player mode: Fire
        // settles one shot and leaves the passing of the turn to NextTurn.
        b.Fire(1, 4, 1, c.verbose);
        const ShotResult last = b.Fire(1, 4, 2, c.verbose);
        EXPECT_EQ(last.message, c.sunk);
        EXPECT_EQ(last.waves, (std::vector<int>{wvMissile, wvExplosion, wvSink}));
        // The sunk ship shows its letter, its type named or not.
        EXPECT_EQ(b.G.Player1Target.at(4, 0).Content, 'C');
        // Player1NotSunk holds what player 1 has still to sink, so it loses a letter when player 2
        // loses a ship. Player2ShipsAfloat falls with it, from 5 to 4, and the two must stay in
        // step.
        EXPECT_EQ(b.G.Player1NotSunk, " A B D S");
        EXPECT_EQ(b.G.Player2ShipsAfloat, 4);
    }
}

TEST(SeaShots, AShotAtACellFiredAtBeforeChangesNothing) {
    SeaBattle b = Fixture(kSolitaire);
    b.Fire(1, 5, 5, true);
    b.G.State = gs_Player1Playing;
    // Taken after the first shot, so the comparison below shows whether the refused one was
    // counted. In a salvo a counted refusal would cost the player a shot.
    const int shots = b.G.ShotsThisTurn;
    const ShotResult again = b.Fire(1, 5, 5, true);
    EXPECT_TRUE(again.refused);
    EXPECT_EQ(again.waves, std::vector<int>{wvIllegalAction});
    EXPECT_EQ(again.message, "You have already targetted this cell. Try again.");
    EXPECT_EQ(b.Fire(1, 5, 5, false).message, "");
    EXPECT_EQ(b.G.ShotsThisTurn, shots);
    // A refused shot leaves the playing state as it was, so the player can choose another cell at
    // once.
    EXPECT_EQ(b.G.State, gs_Player1Playing);
}

TEST(SeaShots, TurnsOfSingleShotBonusAndSalvo) {
    // Single shot without the bonus: every shot passes the turn.
    SeaBattle b = Fixture(kBattle);
    // This is a hit, chosen on purpose: without the bonus even a hit passes the turn. NextTurn
    // answers with the next state and whether that state's entry action has to run.
    b.Fire(1, 0, 0, true);
    EXPECT_EQ(b.NextTurn(), (std::pair<std::uint8_t, bool>{gs_Player2Playing, true}));
    // With the bonus a hit earns another shot, a miss passes.
    b = Fixture(kBattle);
    b.G.P.BonusTurn = 1;
    b.Fire(1, 0, 0, true);
    EXPECT_EQ(b.NextTurn().first, gs_Player1Playing);
    // NextTurn leaves this flag set when the same player shoots again. It has to be cleared by
    // hand here, because no form enters the state.
    b.G.BonusPending = 0;  // the playing state's entry
    b.G.State = gs_Player1Playing;
    b.Fire(1, 9, 9, true);
    EXPECT_EQ(b.NextTurn().first, gs_Player2Playing);
    // Salvo: as many shots as the shooter's ships afloat.
    b = Fixture(kBattle);
    b.G.P.GameType = kSalvo;
    // Set to 3 instead of the fleet's 5, so the number of shots clearly follows this count. The
    // shots go to row 9, which is empty, so no extra turn can come from a hit, and BonusTurn is
    // off.
    b.G.Player1ShipsAfloat = 3;
    for (int shot = 1; shot <= 3; ++shot) {
        b.G.State = gs_Player1Playing;
        b.Fire(1, 9, shot, true);
        const auto [next, entry] = b.NextTurn();
        EXPECT_TRUE(entry);
        EXPECT_EQ(next, shot < 3 ? gs_Player1Playing : gs_Player2Playing) << shot;
        // The flag marks that the same player is to shoot again: 1 after the first and second
        // shots, 0 after the third, when the turn passes and the shot count goes back to zero.
        EXPECT_EQ(b.G.BonusPending, shot < 3 ? 1 : 0);
    }
    EXPECT_EQ(b.G.ShotsThisTurn, 0);
    // Solitaire never passes and needs no entry action.
    b = Fixture(kSolitaire);
    b.Fire(1, 0, 0, true);
    EXPECT_EQ(b.NextTurn(), (std::pair<std::uint8_t, bool>{gs_Player1Playing, false}));
}

TEST(SeaShots, SolitaireScore) {
    // Firing row by row sinks the last ship at row 8, column 2, after 66
    // misses; 83 cells hold no ship.
    SeaBattle b = Fixture(kSolitaire);
    // Rows 0 to 7 take 80 shots, of which 5 + 4 + 3 + 2 = 14 hit, leaving 66 misses. Three hits in
    // row 8 then end the game after 83 shots.
    for (int cell = 0; cell < 100 && !b.Winner; ++cell) {
        b.G.State = gs_Player1Playing;
        b.Fire(1, cell / 10, cell % 10, true);
    }
    ASSERT_EQ(b.Winner, 1);
    // Whole-number arithmetic, with the multiplication first: 66000 / 83 is 795, and 1000 - 795 is
    // 205. Dividing 66 by 83 first would give 0 and a full score.
    EXPECT_EQ(b.SolitaireScore(), 1000 - 66 * 1000 / 83);
    EXPECT_EQ(b.SolitaireScore(), 205);
}

// ---- the computer ---------------------------------------------------------------------

TEST(SeaComputer, FollowUpOrder) {
    SeaBattle b = Fixture(kBattle);
    b.G.Player2Type = kComputer;
    b.G.State = gs_Player2Playing;
    // A first hit in row 0: the cell above is outside, so below it next.
    b.Fire(2, 0, 2, true, true);
    // The computer's shots are fired with the last argument true, and the ship they hit is then
    // kept in Damaged. ChooseFollowUpTarget works from that list and from the target grid.
    ASSERT_EQ(b.Damaged.size(), 1u);
    EXPECT_EQ(b.ChooseFollowUpTarget(2), (std::pair{1, 2}));
    // Below fired at: left, then right.
    b.G.Player2Target.at(1, 2).Content = 'X';
    EXPECT_EQ(b.ChooseFollowUpTarget(2), (std::pair{0, 1}));
    b.G.Player2Target.at(0, 1).Content = 'X';
    EXPECT_EQ(b.ChooseFollowUpTarget(2), (std::pair{0, 3}));
    // Two hits across: left of the first hit, then its right, then the second's.
    b.G.State = gs_Player2Playing;
    b.Fire(2, 0, 3, true, true);
    // Opened again, so that the left end can be tried first. Two hits at (0,2) and (0,3) settle
    // that the ship lies across, and (1,3), still open below the second hit, is no longer a
    // candidate.
    b.G.Player2Target.at(0, 1).Content = 'W';
    EXPECT_EQ(b.ChooseFollowUpTarget(2), (std::pair{0, 1}));
    b.G.Player2Target.at(0, 1).Content = 'X';
    // With (0,1) closed and the cell right of the first hit being the second hit, the search moves
    // on to the right of (0,3).
    EXPECT_EQ(b.ChooseFollowUpTarget(2), (std::pair{0, 4}));
    // Down a column: above each hit, then below.
    SeaBattle v = Fixture(kBattle);
    // The cruiser stands in column 1, rows 3 to 5. It is hit at rows 4 and 5 first, so its last
    // cell is the one above the first hit.
    v.G.Player1Ocean = Grid({"", "", "", ".C", ".C", ".C"});
    v.G.State = gs_Player2Playing;
    v.Fire(2, 4, 1, true, true);
    v.G.State = gs_Player2Playing;
    v.Fire(2, 5, 1, true, true);
    EXPECT_EQ(v.ChooseFollowUpTarget(2), (std::pair{3, 1}));
    // A sunk ship leaves the list; the next damaged ship is followed.
    v.G.State = gs_Player2Playing;
    v.Fire(2, 3, 1, true, true);
    EXPECT_TRUE(v.Damaged.empty());
}

TEST(SeaComputer, RandomSearchAvoidsCellsBesideRevealedShipsAndShortGaps) {
    SeaBattle b = Fixture(kBattle);
    b.G.State = gs_Player2Playing;
    // A sunk destroyer revealed at the top left, and a pocket of two open
    // cells closed in by misses, while the smallest ship afloat is 3 long.
    b.G.Player2Target = Grid({
        "DD........",
        "..........",
        "......xxx.",
        ".....x..x.",
        "......xxx.",
    });
    // The D is taken out by hand, since no shot was fired. With it still listed the smallest ship
    // would be 2 long, and the pocket would be a fair target.
    b.G.Player2NotSunk = " A B C S";
    std::set<std::pair<int, int>> chosen;
    // Well over a thousand more draws than the grid has cells, so a cell that never comes up is
    // excluded by rule and not by luck.
    for (int seed = 0; seed < 2000; ++seed) {
        Random rng(seed);
        chosen.insert(b.ChooseRandomTarget(2, rng));
    }
    for (auto cell : {std::pair{1, 0}, {1, 1}, {0, 2}, {3, 6}, {3, 7}}) EXPECT_FALSE(chosen.count(cell));
    EXPECT_TRUE(chosen.count({5, 5}));
    // While a ship is followed the touching rule does not hold the search back.
    b.Damaged.push_back({1, 'C', 1, {{9, 9}}});
    EXPECT_TRUE(b.CellAllowedByNoTouching(b.G.Player2Target, 1, 0));
    // With no qualifying cell left, any cell not fired at is taken.
    b.Damaged.clear();
    // (7,7) is left as the one open cell. A gap of one cell is too short for the listed ships, so
    // it can be chosen only by the last resort. Without that, the search would have no answer.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) b.G.Player2Target.at(r, c).Content = (r == 7 && c == 7) ? 'W' : 'X';
    Random rng(1);
    EXPECT_EQ(b.ChooseRandomTarget(2, rng), (std::pair{7, 7}));
}

// Two scripted players to the end: ALICE fires row by row, the computer
// plays as it does; with the bonus turn and with salvos.
TEST(SeaComputer, SeededBattlesOfTwoScriptedPlayersEnd) {
    for (std::uint8_t type : {kSingleShot, kSalvo})
        for (int seed = 1; seed <= 20; ++seed) {
            Random rng(seed);
            SeaBattle b;
            TGameParameters p = Params();
            p.GameMode = kBattle;
            p.GameType = type;
            p.BonusTurn = 1;
            b.InitNewGame(p);
            b.G.Player1Name = "ALICE";
            b.G.Player2Name = "COMPUTER";
            b.G.Player2Type = kComputer;
            // Both fleets come from the same generator that later picks the computer's targets, so
            // the seed fixes the whole battle.
            ASSERT_TRUE(b.AutoPlaceBothFleets(rng));
            int next = 0, shots = 0;
            b.G.State = gs_Player1Playing;
            // Each player has at most 100 cells to fire at, so 200 shots are enough for a battle.
            // The limit of 400 turns a turn that never ends into a failed check instead of a
            // hanging test.
            while (!b.Winner && shots < 400) {
                ++shots;
                if (b.G.State == gs_Player1Playing) {
                    b.G.BonusPending = 0;
                    ShotResult s;
                    // The counter moves on after a refusal too, so the loop cannot ask for the
                    // same cell again.
                    do {
                        s = b.Fire(1, next / 10, next % 10, true);
                        ++next;
                    } while (s.refused);
                } else {
                    ASSERT_EQ(b.G.State, gs_Player2Playing);
                    b.G.BonusPending = 0;
                    const auto [r, c] = b.ChooseComputerTarget(2, rng);
                    // The target grid is what the computer may know and the ocean is what is true.
                    // Both must agree that the cell has not been fired at, or the shot would be
                    // refused and the turn would not advance.
                    ASSERT_EQ(b.G.Player2Target.at(r, c).Content, 'W');
                    ASSERT_FALSE(b.G.Player1Ocean.at(r, c).Shot);
                    b.Fire(2, r, c, true, true);
                }
                // NextTurn gives the state but does not store it, so it is assigned here. It is
                // skipped once there is a winner, because no turn follows.
                if (!b.Winner) b.G.State = b.NextTurn().first;
            }
            ASSERT_NE(b.Winner, 0) << "seed " << seed;
            // Turns 1 into 2 and 2 into 1.
            const int loser = 3 - b.Winner;
            EXPECT_EQ(b.G.ShipsAfloat(loser), 0);
            // The winner has nothing left to sink: the list may keep its spaces but no letter.
            EXPECT_EQ(b.G.NotSunk(b.Winner).find_first_not_of(' '), std::string::npos);
            EXPECT_TRUE(FleetSunk(b.G.Ocean(loser), 10, 10));
            // Checked only when the computer wins, as it has then sunk each ship it hit. If ALICE
            // wins, it may still have been following one.
            if (b.Winner == 2) EXPECT_TRUE(b.Damaged.empty());
        }
}

// ---- records ----------------------------------------------------------------------------

TEST(SeaRecords, GameRecordRoundTripAtItsExactSize) {
    SeaBattle b = Fixture(kBattle);
    // A salvo with three shots fired and five ships afloat is a game in mid-turn, which the reader
    // accepts. Player 2 has lost the destroyer, so the ships afloat are 5 and 4, and the two
    // players' fields cannot be confused.
    b.G.P.GameType = kSalvo;
    b.G.Player2Type = kComputer;
    b.Fire(1, 0, 0, true);
    b.Fire(1, 6, 0, true);
    b.Fire(1, 6, 1, true);  // a destroyer sunk
    b.G.State = gs_Player1Playing;
    b.G.CursorRow = 3;
    b.G.CursorCol = 9;
    b.G.Player1CursorRow = 3;
    b.G.Player1CursorCol = 9;
    const RecordBuffer rec = b.G.write();
    // The four grids fill most of the record: 20 x 20 cells of 12 bytes are 4800 bytes each,
    // starting at 172, 4972, 9772 and 14572 and ending at 19372, where the not-sunk lists begin.
    // The grids keep this full size even when a game uses 10 x 10.
    ASSERT_EQ(rec.size(), 19592u);
    EXPECT_EQ(rec.getByte(0), 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.bytes().data()) + 1, 6), "JOT003");
    EXPECT_EQ(rec.getByte(7), gs_Player1Playing);
    EXPECT_EQ(rec.getInteger(104), 10);
    EXPECT_EQ(rec.getByte(4972 + 12 * 6 * 20), 'D');  // player 1's target, row 6, column 0
    const auto back = TBattleGame::read(rec);
    ASSERT_TRUE(back);
    // Writing the game just read must give the same bytes, so no field is lost or altered on the
    // way.
    EXPECT_EQ(back->write().bytes(), rec.bytes());
    EXPECT_EQ(back->Player1NotSunk, " A B C S");
    EXPECT_EQ(back->Player1Name, "ALICE");

    // Changes one byte in a copy and tells whether the record is still read. The original stays
    // whole, so each line below tests one fault alone.
    auto broken = [&](std::size_t at, std::uint8_t v) {
        RecordBuffer r = rec;
        r.setByte(at, v);
        return TBattleGame::read(r).has_value();
    };
    EXPECT_FALSE(broken(7, gs_Player1Shooting));  // not a playing state
    EXPECT_FALSE(broken(104, 21));                // grid rows
    EXPECT_FALSE(broken(112, 10));                // active cell outside the grid
    EXPECT_FALSE(broken(138, 16));                // name longer than 15
    EXPECT_FALSE(broken(172, 'Q'));               // an ocean cell
    EXPECT_FALSE(broken(19372, 101));             // not-sunk list
    EXPECT_FALSE(broken(19580, 0));               // no ships afloat
    EXPECT_FALSE(broken(1, 'X'));                 // tag
    EXPECT_FALSE(broken(7, gs_Player2Playing));   // the computer's turn
    EXPECT_FALSE(broken(19576, 5));               // as many salvo shots as ships: the turn had passed

    // The game as a whole: the fleets, the targets, the ships afloat.
    auto cell = [](std::size_t grid, int r, int c) { return grid + std::size_t(r * kMaxGrid + c) * 12; };
    // Each value here could be right in another game, and is wrong only against the rest of the
    // record. The grid at 9772 is player 2's ocean and 4972 is player 1's view of it, so the shots
    // in the two must match. The flag tells a single byte (true) from a whole integer (false).
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{cell(9772, 0, 4) + 4, 2, false, "a second carrier the table has not"},
         {cell(172, 0, 4), 'C', true, "a carrier's cell turned cruiser"},
         {cell(4972, 5, 5), 'X', true, "a miss where no shot fell"},
         {cell(4972, 0, 0), 'W', true, "a hit not shown"},
         {cell(4972, 0, 0) + 4, 0, false, "a hit without its ship's number"},
         {cell(9772, 9, 9) + 8, 1, true, "a shot not shown on the target"},
         {19584, 5, false, "a sunk ship counted afloat"},
         {19580, 1, false, "player 1's whole fleet counted as one"}},
        [](const RecordBuffer& r) { return TBattleGame::read(r).has_value(); });
    // Integers that serve as sizes, indexes or counts. The ship table starts at 16 with 12 bytes a
    // row: the letter, the length at 4 and the count at 8.
    const std::initializer_list<korvane::testing::NumberAt> numbers = {
        {104, "grid rows"},        {108, "grid columns"},         {112, "active row"},
        {116, "active column"},    {120, "player 1's row"},       {132, "player 2's column"},
        {16 + 4, "carrier length"}, {16 + 8, "carrier count"},    {cell(172, 0, 0) + 4, "a ship number"},
        {19576, "shots this turn"}, {19580, "player 1's ships afloat"}, {19584, "player 2's ships afloat"}};
    korvane::testing::ExpectExtremesRejected(rec, 0, numbers,
                                             [](const RecordBuffer& r) { return TBattleGame::read(r).has_value(); });

    // Single shots, and a solitaire game's shots of any kind, count on
    // through a game: exactly the shots fired.
    for (const auto [mode, type] : {std::pair{kBattle, kSingleShot}, std::pair{kSolitaire, kSalvo}}) {
        b.G.P.GameMode = mode;
        b.G.P.GameType = type;
        b.G.Player2Type = kHuman;
        // Fired in the first pass as the fourth shot. In the second pass the cell has been fired
        // at, so the shot is refused and the count stays at 4, still the number of shots on the
        // grid.
        b.Fire(1, 9, 9, true);
        b.G.State = gs_Player1Playing;
        const RecordBuffer single = b.G.write();
        EXPECT_TRUE(TBattleGame::read(single)) << int(mode) << " " << int(type);
        // Five shots with four cells marked must be refused. In these two kinds of game the count
        // is not limited by the ships afloat, so the marks are what it is checked against.
        korvane::testing::ExpectEachRejected(
            single, 0, {{19576, b.G.ShotsThisTurn + 1, false, "a shot more than fired"}},
            [](const RecordBuffer& r) { return TBattleGame::read(r).has_value(); });
        korvane::testing::ExpectExtremesRejected(
            single, 0, {{19576, "shots this turn"}},
            [](const RecordBuffer& r) { return TBattleGame::read(r).has_value(); });
    }
}

TEST(SeaRecords, UnusedPlacesOfTheGridsMeanNothing) {
    SeaBattle b = Fixture(kSolitaire);
    b.Fire(1, 0, 0, true);
    b.G.State = gs_Player1Playing;
    const RecordBuffer own = b.G.write();
    // Another writer of the layout: zeros beyond the 10 x 10 grid in use, in
    // every reserved byte and after the names' lengths.
    RecordBuffer zeros = own;
    for (std::size_t grid : {172u, 4972u, 9772u, 14572u})
        for (int r = 0; r < kMaxGrid; ++r)
            for (int c = 0; c < kMaxGrid; ++c) {
                const std::size_t cell = grid + std::size_t(r * kMaxGrid + c) * 12;
                // Bytes 1 to 3 and 9 to 11 of a cell lie between its fields: the content takes
                // byte 0, the ship number 4 to 7 and the shot mark byte 8.
                for (std::size_t i = 1; i < 4; ++i) zeros.setByte(cell + i, 0);
                for (std::size_t i = 9; i < 12; ++i) zeros.setByte(cell + i, 0);
                if (r >= 10 || c >= 10)
                    for (std::size_t i = 0; i < 12; ++i) zeros.setByte(cell + i, 0);
            }
    for (std::size_t at : {13u, 14u, 15u, 101u, 102u, 103u, 170u, 171u, 19574u, 19575u, 19589u, 19590u, 19591u})
        zeros.setByte(at, 0);
    // The name's length is at 138 and its five letters at 139 to 143. What follows up to 153 is
    // room for a longer name.
    for (std::size_t at = 138 + 1 + 5; at < 154; ++at) zeros.setByte(at, 0);  // after "ALICE"
    // Makes sure the zeros changed something. If the two records were already equal, the checks
    // below would prove nothing.
    ASSERT_NE(zeros.bytes(), own.bytes());
    const auto read = TBattleGame::read(zeros);
    ASSERT_TRUE(read);
    // Reading drops what the unused places held and writing fills them in one fixed way, so both
    // records come out the same.
    EXPECT_EQ(read->write().bytes(), own.bytes());
    // Inside the grid a cell still holds only what a grid can hold.
    zeros.setByte(172 + (9 * kMaxGrid + 9) * 12, 0);
    EXPECT_FALSE(TBattleGame::read(zeros));
}

TEST(SeaRecords, AFleetLargerThanTheStoredListsReadsRight) {
    SeaBattle b;
    TGameParameters p = Params(20, 20);
    // Seven types of nine ships, one cell each. The 63 cells stay under a quarter of the 400, so
    // this is a fleet that the parameters permit.
    for (auto& s : p.Ships) s = {s.Letter, 1, 9};  // 63 ships of one cell
    ASSERT_TRUE(ParametersValid(p));
    b.InitNewGame(p);
    Random rng(5);
    ASSERT_TRUE(b.AutoPlaceBothFleets(rng));
    // Two characters a ship. The record has 101 bytes for each list, a length and at most 100
    // characters, so these 126 do not fit. The full list after reading therefore has to come from
    // the rest of the record.
    EXPECT_EQ(b.G.Player1NotSunk.size(), 126u);
    b.G.State = gs_Player1Playing;
    const auto back = TBattleGame::read(b.G.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Player1NotSunk, b.G.Player1NotSunk);
}

TEST(SeaRecords, OptionsDefaultsAndRanges) {
    const RecordBuffer rec = TOptions{}.write();
    ASSERT_EQ(rec.size(), 192u);
    EXPECT_EQ(rec.getInteger(164), 10);
    EXPECT_EQ(rec.getInteger(168), 10);
    EXPECT_EQ(rec.getByte(1), 1);     // sound effects
    EXPECT_EQ(rec.getByte(72), 1);    // verbose
    EXPECT_EQ(rec.getByte(73), 1);    // solitaire
    EXPECT_EQ(rec.getByte(160), 2);   // not touching
    EXPECT_EQ(rec.getByte(174), 1);   // specify type
    EXPECT_EQ(rec.getByte(76 + 12 * 4), 'F');
    EXPECT_EQ(rec.getInteger(76 + 12 * 4 + 4), 3);
    ASSERT_TRUE(TOptions::read(rec));
    // Changes one field of the default options, as a four-byte integer or as a single byte, and
    // tells whether they are still read.
    auto with = [&](std::size_t at, std::int32_t v, bool integer) {
        RecordBuffer r = rec;
        if (integer) r.setInteger(at, v);
        else r.setByte(at, std::uint8_t(v));
        return TOptions::read(r).has_value();
    };
    // Both sides of the permitted range, 8 to 20, are covered: 7 rows here and 21 columns on the
    // next line.
    EXPECT_FALSE(with(164, 7, true));
    EXPECT_FALSE(with(168, 21, true));
    EXPECT_FALSE(with(4, 11, true));          // voice rate
    EXPECT_FALSE(with(73, 3, false));         // game mode
    EXPECT_FALSE(with(173, 2, false));        // bonus turn
    EXPECT_FALSE(with(76 + 4, 8, true));      // a carrier of 8 on 10 x 10
    EXPECT_FALSE(with(76 + 8, 10, true));     // ten carriers
    // The accepted counterpart of the refusals above: the default 17 cells and 3 more make 20,
    // within the 25 that a quarter of 10 x 10 allows. It shows that a changed table is not refused
    // merely for differing from the default.
    EXPECT_TRUE(with(76 + 4 * 12 + 8, 1, true));  // a frigate more: 20 cells
}

TEST(SeaRecords, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 1000;
    o.NormalHeight = o.ActualHeight = 700;
    // Figures that agree with each other: the last score is no more than the best, and the total
    // lies between the best, 900, and 3 x 1000. The cases below step just outside these limits,
    // such as 899 and 3001 for the total.
    o.GamesPlayed = 3;
    o.LastScore = 850;
    o.MaxScore = 900;
    o.TotalScore = 2100;
    RecordBuffer good = o.write();
    // The scheme's name is put into the record directly, because the case at byte 25 below needs a
    // known name to damage.
    good.setShortString(TOptions::kSchemeAt, 27, "WhiteOnBlack");
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(good,
                                                             {{16, 100000, false, "a window larger than any screen"},
                                                              {0, 2, true, "music 2"},
                                                              {72, 2, true, "verbose 2"},
                                                              {4, -11, false, "voice rate"},
                                                              {25, 'b', true, "a scheme of another name"},
                                                              {74, 0, true, "ship generation 0"},
                                                              {174, 2, true, "specify type 2"},
                                                              {168, 21, false, "a grid wider than the dialog allows"},
                                                              {76, 'Z', true, "a ship table out of order"},
                                                              {176, -1, false, "games played negative"},
                                                              {180, 901, false, "a last score above the best"},
                                                              {188, 1001, false, "a best above 1000"},
                                                              {184, 899, false, "a total below the best"},
                                                              {184, 3001, false, "a total above 1000 a game"}});
    TOptions none = o;
    // Zero games with zero scores is the state before the first game and must be readable. It is
    // the base for a best score that no game can have produced.
    none.GamesPlayed = none.LastScore = none.MaxScore = none.TotalScore = 0;
    RecordBuffer fresh = none.write();
    fresh.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(fresh,
                                                             {{188, 500, false, "a best score with no game played"}});
    korvane::testing::ExpectExtremesRejected(good, 0,
                                             {{164, "grid rows"},
                                              {168, "grid columns"},
                                              {76 + 4, "carrier length"},
                                              {76 + 8, "carrier count"},
                                              {176, "games played"},
                                              {180, "last score"},
                                              {184, "total score"},
                                              {188, "best score"}},
                                             korvane::testing::ReadableOptions<TOptions>);
    // The reserved bytes say nothing.
    for (std::size_t at : {2u, 3u, 75u, 77u, 161u, 175u}) good.setByte(at, 0xA5);
    EXPECT_TRUE(korvane::testing::ReadableOptions<TOptions>(good));
}

TEST(SeaRecords, StatisticsAtTheirCeilingReadAndAGameMoreKeepsThem) {
    TOptions o;
    // The count of games and the total are put at their upper limits, where one more game would
    // carry them past what the reader accepts.
    o.GamesPlayed = kMostCount;
    o.LastScore = o.MaxScore = TOptions::kMostPoints;
    o.TotalScore = korvane::kMostTotal;
    ASSERT_TRUE(TOptions::read(o.write()));
    // RecordGame holds both figures at the limit. If it let them grow, the options written
    // afterwards could not be read back.
    o.RecordGame(TOptions::kMostPoints);
    EXPECT_EQ(o.GamesPlayed, kMostCount);
    EXPECT_EQ(o.TotalScore, korvane::kMostTotal);
    EXPECT_TRUE(TOptions::read(o.write()));
    // An ordinary game is counted whole.
    TOptions first;
    first.RecordGame(640);
    first.RecordGame(900);
    EXPECT_EQ(first.GamesPlayed, 2);
    EXPECT_EQ(first.LastScore, 900);
    EXPECT_EQ(first.MaxScore, 900);
    EXPECT_EQ(first.TotalScore, 1540);
    EXPECT_TRUE(TOptions::read(first.write()));
}

// ---- information and hints ------------------------------------------------------------

namespace {

// Player 1 on a solitaire game whose target grid is the fixture.
SeaBattle OnTarget(const std::vector<std::string>& rows, std::uint8_t placement = kNotTouching) {
    // Only player 1's view is replaced. The oceans and the not-sunk lists stay as Fixture made
    // them, so the hints are judged by the marks on the target and by the ships still listed, with
    // no shots fired.
    SeaBattle b = Fixture(kSolitaire);
    b.G.P.ShipPlacement = placement;
    b.G.Player1Target = Grid(rows);
    return b;
}

}  // namespace

// The length of the ship decides each case. With hits at (3,5) and (3,6), a cruiser starting at
// column 5 needs (3,7) as well, which is open. The submarine at (0,0) and (0,1) would need (0,2),
// but that touches the carrier at (0,3). "Error 1" is the answer when there are hits to extend but
// no room.
TEST(SeaHints, SearchThroughHits) {
    struct Case {
        std::vector<std::string> target;
        char letter;
        int kind, row, col;
        const char* text;
        const char* what;
    } cases[] = {
        {{"", "", "", ".....CC..."}, 'C', SeaBattle::Hint::Found, 3, 5, "Possible horizontal Cruiser",
         "across: from the first hit leftwards, the first start that fits"},
        {{"", "", "", "xCC......."}, 'C', SeaBattle::Hint::Found, 3, 1, "Possible horizontal Cruiser",
         "across: a miss on the left, the start stays at the first hit"},
        {{"", "", "....x.....", ".....C....", ".....C...."}, 'C', SeaBattle::Hint::Found, 3, 5,
         "Possible vertical Cruiser", "down"},
        {{"C........."}, 'C', SeaBattle::Hint::Found, 0, 0, "Possible horizontal Cruiser",
         "one hit in column 0: never a start left of the grid"},
        {{"Cx........", "x........."}, 'C', SeaBattle::Hint::NotFound, 0, 0, "Error 1. Cannot find a possible ship!",
         "one hit boxed in by misses and the edges"},
        {{"xCx.......", ".........."}, 'C', SeaBattle::Hint::Found, 0, 1, "Possible vertical Cruiser",
         "one hit, no room across: down"},
        {{"SS.A......"}, 'S', SeaBattle::Hint::NotFound, 0, 0, "Error 1. Cannot find a possible ship!",
         "across, but the next cell touches a carrier"},
    };
    for (const Case& c : cases) {
        SeaBattle b = OnTarget(c.target);
        const SeaBattle::Hint h = b.FindPossibleShip(1, c.letter);
        EXPECT_EQ(h.kind, c.kind) << c.what;
        EXPECT_EQ(h.text, c.text) << c.what;
        // A hint that found nothing has no cell to compare, so the zeros in those cases are not
        // looked at.
        if (h.kind == SeaBattle::Hint::Found) {
            EXPECT_EQ(h.row, c.row) << c.what;
            EXPECT_EQ(h.col, c.col) << c.what;
        }
    }
}

TEST(SeaHints, SearchOnOpenWater) {
    // Row a is all misses, so the carrier can first lie across row b.
    SeaBattle b = OnTarget({"xxxxxxxxxx"});
    // With no carrier hit, the search goes through open water from the top left and takes the
    // first place with room, here (1,0).
    SeaBattle::Hint h = b.FindPossibleShip(1, 'A');
    EXPECT_EQ(h.text, "Possible horizontal Aircraft Carrier");
    EXPECT_EQ(std::pair(h.row, h.col), std::pair(1, 0));
    // A grid with room for nothing five long: a block of 4 x 4 open cells.
    std::vector<std::string> dense(10, "xxxxxxxxxx");
    // Rows 3 to 6 are open in columns 3 to 6, four cells each way, and a carrier needs five.
    // "Error 2" is the answer when there was no hit to start from.
    for (int r = 3; r <= 6; ++r) dense[std::size_t(r)] = "xxx....xxx";
    h = OnTarget(dense).FindPossibleShip(1, 'A');
    EXPECT_EQ(h.kind, SeaBattle::Hint::NotFound);
    EXPECT_EQ(h.text, "Error 2. Cannot find a possible ship!");
    // Two cruisers, the first sunk: no answer lies over the sunk one.
    b = OnTarget({"CCC..x....", "xxxxxxxxxx"}, kTouching);
    // Raised after the not-sunk list was made, so the list still holds one C: of two cruisers, one
    // is left. In row 0 the gap at columns 3 and 4 is too short for it, and the first place with
    // room is column 6.
    b.G.P.Ships[2].Count = 2;
    h = b.FindPossibleShip(1, 'C');
    EXPECT_EQ(h.kind, SeaBattle::Hint::Found);
    EXPECT_EQ(std::pair(h.row, h.col), std::pair(0, 6));
    // None of the type left to sink.
    b.G.Player1NotSunk = " A B D";
    EXPECT_EQ(b.FindPossibleShip(1, 'S').text, "There are no Submarines left to sink.");
    b.G.P.GameMode = kBattle;
    EXPECT_EQ(b.FindPossibleShip(1, 'S').text, "The other player does not have any Submarines left to sink.");
}

TEST(SeaHints, SpokenInformation) {
    SeaBattle b = Fixture(kSolitaire);
    EXPECT_EQ(b.ShipsNotSunkText(1, true, true),
              "You have yet to sink the following ships, 1 Aircraft Carrier, 1 Seastrike, 1 Cruiser, 1 Destroyer, 1 "
              "Submarine.");
    EXPECT_EQ(b.ShipLengthsText(), "Aircraft Carrier, length 5. Seastrike, length 4. Cruiser, length 3. Destroyer, "
                                   "length 2. Submarine, length 3. ");
    EXPECT_EQ(b.ShipTypeInfoText(1, 'C'), "Cruiser. Length 3. 1 remaining.");
    // The number spoken is how often the letter occurs in the list, so three C become "3
    // Cruisers", and a type with no letter is left out.
    b.G.Player1NotSunk = " A C C C S";
    EXPECT_EQ(b.ShipsNotSunkText(1, true, false), "Enemy ships, 1 Aircraft Carrier, 3 Cruisers, 1 Submarine.");
    b.G.P.GameMode = kBattle;
    // The second argument picks the list: true for the enemy ships player 1 has to sink, false for
    // player 1's own ships that BOB has to sink, which is Player2NotSunk. The space after the B
    // must not be read as a ship.
    b.G.Player2NotSunk = " B ";
    EXPECT_EQ(b.ShipsNotSunkText(1, true, true),
              "ALICE has yet to sink the following enemy ships, 1 Aircraft Carrier, 3 Cruisers, 1 Submarine.");
    EXPECT_EQ(b.ShipsNotSunkText(1, false, true), "BOB has yet to sink the following friendly ships, 1 Seastrike.");
    EXPECT_EQ(b.ShipsNotSunkText(1, false, false), "Friendly ships, 1 Seastrike.");

    b.G.Player1Target = Grid({"", "", "....x", "F", "h"});
    struct Cell {
        int r, c;
        const char* text;
    } cells[] = {{2, 4, "C. 5. Hit water."}, {3, 0, "D. 1. Frigate"}, {4, 0, "E. 1. Hit ship."}, {0, 9, "A. 10. Water."}};
    for (const Cell& x : cells) {
        // The cell is taken from the cursor. Rows are spoken as letters and columns from 1, so row
        // 2, column 4 becomes "C. 5.".
        b.G.CursorRow = x.r;
        b.G.CursorCol = x.c;
        EXPECT_EQ(b.TargetCellText(1), x.text);
    }
}

TEST(SeaHints, PartiallySunkShip) {
    SeaBattle b = OnTarget({"", "...CC", "SSS"});
    // Two of the cruiser's three cells are hit, and its first is the answer. The submarine has its
    // three cells marked, so it is sunk and passed over.
    EXPECT_EQ(b.LocatePartiallySunkShip(1), (std::pair{1, 3}));
    b = OnTarget({"SSS", "...h"});
    EXPECT_FALSE(b.LocatePartiallySunkShip(1));  // a withheld type cannot be found
}

TEST(SeaParameters, DialogChecksAsATable) {
    struct Case {
        int param;  // 7 rows, 8 columns, 9..15 ship types
        long long a, b;
        const char* answer;  // "" accepted
    } cases[] = {
        {7, 21, 0, "Grid size cannot be less than 8 or greater than 20."},
        {8, 7, 0, "Grid size cannot be less than 8 or greater than 20."},
        {7, 8, 0, ""},
        {13, 3, 3, "Ships must not cover more than25percent of the grid."},
        {13, 3, 2, ""},
        {9, 0, 1, "Ship length cannot be zero."},
        {9, 8, 1, "Ship length must be no more than 3 less than Grid size"},
        {9, 5, 10, "The number of ships of any ship type cannot exceed 9."},
        {9, 5, 0, ""},
        {14, 2, 3, ""},
        {8, 1000000000000, 0, "Grid size cannot be less than 8 or greater than 20."},
    };
    for (const Case& c : cases) {
        TGameParameters p;
        const TGameParameters before = p;
        // Numbers 7 and 8 set the grid and use only the first value. From 9 on, the number less 9
        // is the row of the ship table, so 13 is row 4, the frigates: three of length 3 make 17 +
        // 9 = 26 cells, over the 25 allowed, while two make 23.
        const EntryAnswer a = c.param <= 8 ? ApplyGridSize(p, c.param == 7, c.a) : ApplyShipEntry(p, c.param - 9, c.a, c.b);
        EXPECT_EQ(a.message, c.answer) << c.param << ": " << c.a << "," << c.b;
        EXPECT_EQ(a.accepted, std::string(c.answer).empty());
        // A refused entry must leave the parameters as they were, so the dialog can ask again
        // without restoring anything.
        if (!a.accepted) EXPECT_EQ(p.Ships[0].Count, before.Ships[0].Count);
    }
    // Lowering the grid below a long ship, even one with no ships of its type.
    TGameParameters p;
    // Length 6 needs a grid of at least 9, so 8 is refused and 9 accepted. The count of zero does
    // not excuse the length, since ships of that type could be added later.
    p.Ships[4] = {'F', 6, 0};
    EXPECT_EQ(ApplyGridSize(p, true, 8).message,
              "Grid size must be at least 3 more than the length of the longest ship.");
    EXPECT_TRUE(ApplyGridSize(p, true, 9).accepted);
    // The last type with ships set to none.
    p = TGameParameters{};
    // Clears rows 0 to 3. Rows 4 and 5 have no ships by default, which leaves row 6 as the only
    // type with any, and taking those away too would leave no fleet.
    for (int t : {0, 1, 2, 3}) ASSERT_TRUE(ApplyShipEntry(p, t, 2, 0).accepted);
    EXPECT_EQ(ApplyShipEntry(p, 6, 3, 0).message, "There must be at least one ship.");
    // A smaller grid may not hold the fleet: 8 x 10 holds 20 cells, not 25.
    p = TGameParameters{};
    // 17 and 3 make 20, exactly a quarter of 8 x 10, so the limit itself is still allowed.
    p.Ships[4].Count = 1;  // 20 cells
    EXPECT_TRUE(ApplyGridSize(p, true, 8).accepted);
    p.Ships[5].Count = 1;  // 22 cells
    // The check covers the other dimension too: 8 x 8 allows 16 cells and the fleet has 22.
    EXPECT_EQ(ApplyGridSize(p, false, 8).message, "Ships must not cover more than25percent of the grid.");
    EXPECT_EQ(GameParametersText(TGameParameters{}, true),
              "The settings of the game parameters are as follows. Game Mode: Solitaire. Game Type: Single Shot. Ship "
              "Generation: Automatic. Ship placement: Not touching. Bonus turn: No. Specify type: Yes. Grid rows: 10. "
              "Grid columns: 10. ");
}
