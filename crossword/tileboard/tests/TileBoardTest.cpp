/*
 * Tests the game model without any window: premium squares, tile pool, racks, scoring, validation
 * of plays, the end of the game and the word lists. Most cases build a TGame, lay fixed and
 * tentative tiles by square name, call one step and compare the words, scores or messages it
 * leaves in the game. Scoring and validation both work on the tentative tiles, so these must be on
 * the board before the call. Expected scores follow from the letter values and the premiums under
 * new tiles, and change if either table does.
 */
#include "TileBoard.h"
#include "WordLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "Fixtures.h"

using namespace tileboard;
using tileboard::test::Lay;

namespace {

// Binary mode keeps line ends as given, which the dictionary test needs for its mix of them. The
// stream closes at the end of its statement, so the file is complete when the path is returned.
std::string TempFile(const std::string& name, const std::string& contents) {
    auto path = (test::TempDir() / name).string();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

}  // namespace

TEST(TileBoardSet, PremiumLayoutIsSymmetricWithItsCounts) {
    TBoard b;
    InitPremiumSquares(b);
    // Squares without a premium are counted too but not checked: the four kinds make 61, which
    // leaves 164 of the 225.
    std::map<int, int> counts;
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            ++counts[b[r][c].Premium];
            // The three comparisons mirror the board along its diagonal, top to bottom and left to
            // right, so one wrong square shows up even where the counts still agree.
            EXPECT_EQ(b[r][c].Premium, b[c][r].Premium);
            EXPECT_EQ(b[r][c].Premium, b[14 - r][c].Premium);
            EXPECT_EQ(b[r][c].Premium, b[r][14 - c].Premium);
            EXPECT_FALSE(b[r][c].HasLetter());
        }
    }
    EXPECT_EQ(counts[pr_TripleWord], 8);
    EXPECT_EQ(counts[pr_DoubleWord], 17);
    EXPECT_EQ(counts[pr_TripleLetter], 12);
    EXPECT_EQ(counts[pr_DoubleLetter], 24);
    EXPECT_EQ(b[0][0].Premium, pr_TripleWord);        // A1
    EXPECT_EQ(b[7][7].Premium, pr_DoubleWord);        // H8
    // The row comes first in the index and the letter of a square names its column, so F2 is row
    // 1, column 5.
    EXPECT_EQ(b[1][5].Premium, pr_TripleLetter);      // F2
    EXPECT_EQ(b[0][3].Premium, pr_DoubleLetter);      // D1
}

TEST(TileBoardSet, PoolHoldsTheHundredTilesAndShufflesBySeed) {
    TGame a, b, c;
    // Two generators with the same seed must give the same order, and a third with another seed a
    // different one.
    korvane::Random r1(7), r2(7), r3(8);
    a.FillTilePool(r1);
    b.FillTilePool(r2);
    c.FillTilePool(r3);
    ASSERT_EQ(a.TilePool.size(), 100u);
    EXPECT_EQ(a.TilePool, b.TilePool);
    EXPECT_NE(a.TilePool, c.TilePool);
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(std::count(a.TilePool.begin(), a.TilePool.end(), 'A' + i), TileCounts[i]) << char('A' + i);
    EXPECT_EQ(std::count(a.TilePool.begin(), a.TilePool.end(), ' '), 2);
    EXPECT_EQ(LetterValue('Q'), 10);
    EXPECT_EQ(LetterValue(' '), 0);
}

TEST(TileBoardSet, RefillRackDrawsFromTheFrontOfThePool) {
    // A rack is filled up to seven. With AB on it five are needed, so STUVWXYZ gives STUVW and
    // keeps XYZ; a pool with fewer than needed is simply used up.
    struct Case { std::string rack, pool, rackAfter, poolAfter; };
    const Case cases[] = {
        {"AB", "XYZ", "ABXYZ", ""},               // 3 left, 5 needed
        {"AB", "VWXYZ", "ABVWXYZ", ""},           // 5 left, 5 needed
        {"AB", "STUVWXYZ", "ABSTUVW", "XYZ"},
        {"ABCDEFG", "XYZ", "ABCDEFG", "XYZ"},     // full rack
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        TGame g;
        g.TilePool = c.pool;
        std::string rack = c.rack;
        g.RefillRack(rack);
        EXPECT_EQ(rack, c.rackAfter) << c.rack << "/" << c.pool;
        EXPECT_EQ(g.TilePool, c.poolAfter) << c.rack << "/" << c.pool;
    }
}

// One play per row: the words it makes with their scores, and the score the
// candidate scoring gives the main word (the same total, plus 50 for seven
// tiles).
TEST(TileBoardScoring, PlaysMakeTheirWordsAndScores) {
    // In the letters, lower case is a blank and a dot steps over a square that already has a tile.
    // ABS.LVED from A1 thus uses the O on D1: the letters add up to 14, the triple words under A
    // and D give 14 * 9 = 126, and the seven new tiles add 50 to the candidate score, 176.
    struct LayOut { const char* square; const char* letters; bool across; };
    struct Case {
        const char* name;
        std::vector<LayOut> fixed;
        LayOut play;
        std::vector<std::pair<std::string, int>> words;
        int candidateScore;
    };
    const Case cases[] = {
        {"blank on double letter adds 0, double word still doubles", {}, {"D8", "zEBRA", true}, {{"ZEBRA", 12}}, 12},
        {"blank on triple letter adds 0", {{"H8", "A", true}}, {"E2", "Ox", true}, {{"OX", 1}}, 1},
        {"blank on triple word still triples", {{"H8", "A", true}}, {"A8", "cAT", true}, {{"CAT", 6}}, 6},
        {"two triple words: 9 times, seven tiles", {{"D1", "O", true}}, {"A1", "ABS.LVED", true},
         {{"ABSOLVED", 126}}, 176},
        {"premium under a fixed tile adds nothing", {{"G8", "CAT", true}}, {"J8", "S", true}, {{"CATS", 6}}, 6},
        {"one tile scores both ways, both doubled", {{"K4", "A", true}, {"J5", "A", true}}, {"K5", "X", false},
         {{"AX", 18}, {"AX", 18}}, 36},
        {"one-letter cross words count nothing", {}, {"H8", "AT", true}, {{"AT", 4}}, 4},
        {"down play through a fixed letter, double letter", {{"G8", "CAT", true}}, {"G9", "OW", false},
         {{"COW", 9}}, 9},
        {"cross words after the main word, in tile order", {{"H7", "A", true}, {"I7", "B", true}},
         {"H8", "TE", true}, {{"TE", 4}, {"AT", 4}, {"BE", 4}}, 12},
        {"six tiles: no bonus", {{"H8", "R", true}}, {"H8", ".ETAINS", true}, {{"RETAINS", 8}}, 8},
        {"seven tiles: 50 more outside the words", {}, {"H8", "RETAINS", true}, {{"RETAINS", 16}}, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGame g;
        // Fixed tiles go down first, since a new tile is scored with its premium and a fixed one
        // without.
        for (const auto& f : c.fixed) Lay(g, f.square, f.letters, f.across, false);
        Lay(g, c.play.square, c.play.letters, c.play.across, true);
        g.ScorePlay(c.play.across);
        ASSERT_EQ(g.WordsMadeCount, static_cast<int>(c.words.size()));
        // The main word comes first and the cross words follow in tile order. TE under A and B
        // gives TE 4, AT 4 because the T on H8 doubles that word too, and BE 4.
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            EXPECT_EQ(g.WordsMade[i].Word, c.words[i].first) << i;
            EXPECT_EQ(g.WordsMade[i].Score, c.words[i].second) << i;
        }
        EXPECT_EQ(g.LastMove.Word, c.words[0].first);
        EXPECT_EQ(g.LastMove.Across, c.play.across ? 1 : 0);
        std::string marks;
        const TCandidateMove& m = g.WordsMade[0];
        // The candidate scoring runs while the tiles of the play are still tentative on the board.
        // It returns the play's whole total, cross words and the bonus for seven tiles included,
        // although it is given only the main word.
        const int score = c.play.across ? ScoreWordAcross(g.Board, m.Row, m.Col, m.Word, marks)
                                        : ScoreWordDown(g.Board, m.Row, m.Col, m.Word, marks);
        EXPECT_EQ(score, c.candidateScore);
        EXPECT_EQ(marks.size(), m.Word.size());
    }
}

TEST(TileBoardScoring, CandidateMarksTellBlanksNewTilesAndFixedLetters) {
    TGame g;
    Lay(g, "H8", "CA", true, false);
    Lay(g, "J8", "tS", true, true);
    std::string marks;
    // C is 3, A is 1, the blank T is 0 and S is 1, which makes 5. The marks have one letter per
    // square of the word: F for fixed, B for a new blank and T for a new tile.
    EXPECT_EQ(ScoreWordAcross(g.Board, 7, 7, "CATS", marks), 5);
    EXPECT_EQ(marks, "FFBT");
}

TEST(TileBoardScoring, CommitFixesTilesInPlayOrderAndTellsThePainter) {
    TGame g;
    Lay(g, "H8", "AT", true, true);
    std::vector<std::string> painted;
    // The callback is called once for each tile as it becomes fixed, in the order of play, so a
    // painter can redraw just those squares.
    g.CommitTentativeTiles([&](int r, int c, const TBoardCell& cell) {
        painted.push_back(SquareName(r, c) + cell.Letter);
    });
    EXPECT_EQ(painted, (std::vector<std::string>{"H8A", "I8T"}));
    EXPECT_EQ(g.TentativeCount, 0);
    EXPECT_TRUE(g.Board[7][7].IsFixed());
    EXPECT_TRUE(g.Board[7][8].IsFixed());
    EXPECT_FALSE(g.IsFirstMove());
}

TEST(TileBoardScoring, PlacingRefusesOccupiedSquaresAndAnEighthTile) {
    TGame g;
    EXPECT_TRUE(g.PlaceTentativeTile(0, 0, 'A', false));
    EXPECT_FALSE(g.PlaceTentativeTile(0, 0, 'B', false));
    EXPECT_FALSE(g.PlaceTentativeTile(15, 0, 'B', false));
    // A blank has to be given a letter when it is put down; a space is not accepted as that
    // letter.
    EXPECT_FALSE(g.PlaceTentativeTile(1, 0, ' ', true));
    // Together with A1 this makes seven tiles, the most a play can have. The refused attempts
    // above must not have been counted, or the last of these would fail.
    for (int c = 1; c < 7; ++c) EXPECT_TRUE(g.PlaceTentativeTile(0, c, 'A', false));
    EXPECT_FALSE(g.PlaceTentativeTile(0, 7, 'A', false));
    EXPECT_EQ(g.TentativeCount, 7);
}

TEST(TileBoardValidation, BadPlaysAreRefusedWithTheirMessages) {
    // The order of the checks decides which message a play with two faults gets. A1 and C1 on an
    // empty board miss the center and leave a gap, and the gap is reported. A play away from the
    // other tiles has one message for a single tile and another for several.
    struct Case { const char* fixed; std::vector<const char*> tiles; const char* message; };
    // Tiles are squares; fixed is "" (empty board) or a word laid across from H8.
    const Case cases[] = {
        {"", {}, "You must play at least one tile, exchange tiles or pass."},
        {"", {"H8"}, "You must play at least two tiles on an empty board."},
        {"", {"A1", "B1"}, "On the first turn you must play a tile on the center square."},
        {"", {"H8", "J8"}, "Tiles have not been played contiguously."},
        {"", {"A1", "C1"}, "Tiles have not been played contiguously."},  // before the centre square
        {"CAT", {"H9", "H11"}, "Tiles have not been played contiguously."},
        {"CAT", {"H9", "I10"}, "Your tiles are not in a line."},
        {"CAT", {"A1", "B1", "C1"}, "You must play next to an already-played tile."},
        {"CAT", {"A1"}, "You have not played next to an already-played tile."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TGame g;
        Lay(g, "H8", c.fixed, true, false);
        for (const char* sq : c.tiles) Lay(g, sq, "E", true, true);
        // A refused play must leave board and tentative tiles as they were, so the player can
        // correct it.
        const TBoard before = g.Board;
        EXPECT_FALSE(g.ValidatePlay());
        EXPECT_EQ(g.ValidationMessage, c.message);
        EXPECT_EQ(g.Board, before);
        EXPECT_EQ(g.TentativeCount, static_cast<int>(c.tiles.size()));
    }
}

TEST(TileBoardValidation, DirectionAndContactOfLegalPlays) {
    const TWordLists words = test::Words({"AT", "BAT", "BE"});
    {
        // One tile below one letter and right of another: a down play whose
        // across word is a cross word.
        TGame g;
        // H9 makes AT downwards with H8 and AT across with G9. A single tile that fits both ways
        // is taken as a down play, so the main word starts at row 7 and the cross word at column
        // 6.
        Lay(g, "H8", "A", true, false);
        Lay(g, "G9", "A", true, false);
        Lay(g, "H9", "T", true, true);
        ASSERT_TRUE(g.ValidateAndScore(words));
        EXPECT_EQ(g.LastMove.Across, 0);
        ASSERT_EQ(g.WordsMadeCount, 2);
        EXPECT_EQ(g.WordsMade[0].Word, "AT");
        EXPECT_EQ(g.WordsMade[0].Row, 7);
        EXPECT_EQ(g.WordsMade[1].Word, "AT");
        EXPECT_EQ(g.WordsMade[1].Col, 6);
        EXPECT_EQ(g.LastMoveValid, 1);
    }
    {
        // Two tiles with a fixed letter between them: that letter is the contact.
        TGame g;
        Lay(g, "H8", "A", true, false);
        Lay(g, "I8", "T", true, true);
        // Putting G8 down after I8 shows that validation sorts the tentative tiles along the line,
        // which the last check of this block relies on.
        Lay(g, "G8", "B", true, true);   // put down out of order
        ASSERT_TRUE(g.ValidateAndScore(words));
        EXPECT_EQ(g.LastMove.Across, 1);
        EXPECT_EQ(g.LastMove.Word, "BAT");
        EXPECT_EQ(g.LastMove.Col, 6);
        EXPECT_EQ(g.TentativeSquares[0], (TSquare{7, 6}));  // sorted along the line
    }
}

TEST(TileBoardValidation, EveryWordNotInTheListIsNamedInOrder) {
    const TWordLists words = test::Words({"AT"});
    TGame g;
    Lay(g, "H8", "A", true, false);
    // X lands below the A and makes AX downwards, while Q has nothing above it and makes no cross
    // word. Neither XQ nor AX is in the list, and both are named, main word first.
    Lay(g, "H9", "XQ", true, true);
    EXPECT_FALSE(g.ValidateAndScore(words));
    EXPECT_EQ(g.ValidationMessage, "XQ is not a word. AX is not a word. ");
    EXPECT_EQ(g.LastMoveValid, 0);
    EXPECT_EQ(g.LastMove.Word, "XQ");  // the preview still leaves the first word
}

TEST(TileBoardEnd, RacksAreSubtractedAndTheGoerOutGainsTheirTotal) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> players;  // score, rack
        int current;
        std::vector<std::pair<std::string, int>> after;    // name, score, winner first
    };
    // In the first case the racks are worth 4 and 6, so player 2 goes from 90 to 100 while the
    // others drop to 96 and 89. In the second nobody has gone out, so the rack values are lost to
    // all. In the third player 2 has an empty rack but is not in turn, gains nothing and stays at
    // 49.
    const Case cases[] = {
        {"player 2 went out", {{100, "AAAA"}, {90, ""}, {95, "DDD"}}, 2, {{"P2", 100}, {"P1", 96}, {"P3", 89}}},
        {"ended by passes", {{100, "AAAA"}, {90, "E"}, {95, "DDD"}}, 2, {{"P1", 96}, {"P2", 89}, {"P3", 89}}},
        {"equal scores keep their order", {{50, "A"}, {49, ""}, {60, "Q"}}, 1, {{"P3", 50}, {"P1", 49}, {"P2", 49}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGame g;
        g.PlayerCount = static_cast<int>(c.players.size());
        for (int i = 0; i < g.PlayerCount; ++i) {
            g.Player(i + 1).Name = "P" + std::to_string(i + 1);
            g.Player(i + 1).Score = c.players[i].first;
            g.Player(i + 1).Rack = c.players[i].second;
        }
        g.CurrentPlayer = c.current;
        // Adjusts the scores and then reorders the players, winner first, so afterwards a player's
        // number no longer tells who it was; the names do. The sort keeps equal scores in their
        // earlier order.
        g.ScoreEndOfGame();
        for (int i = 0; i < g.PlayerCount; ++i) {
            EXPECT_EQ(g.Player(i + 1).Name, c.after[i].first) << i;
            EXPECT_EQ(g.Player(i + 1).Score, c.after[i].second) << i;
        }
    }
}

TEST(TileBoardWords, DictionaryIsSortedWithoutDuplicatesAndSearchedRegardlessOfCase) {
    // The text mixes a repeated word, an empty line, a line ending in CR LF, the same word in two
    // cases and a last line without an end. Of BAT and bat one entry remains, and apple sorts
    // before BAT because case is ignored.
    const std::string path = TempFile("fixture.dic", "CAT\napple\nBAT\nCAT\n\n1ABC\nZOO\r\nbat\nZZZ");
    TWordLists w;
    ASSERT_TRUE(w.LoadDictionary(path));
    EXPECT_EQ(w.WordList(), (std::vector<std::string>{"1ABC", "apple", "BAT", "CAT", "ZOO", "ZZZ"}));
    EXPECT_TRUE(w.IsWord("APPLE"));
    EXPECT_TRUE(w.IsWord("cat"));
    EXPECT_TRUE(w.IsWord("ZOO"));
    EXPECT_TRUE(w.IsWord("ZZZ"));
    // The start of a word in the list is not itself a word; the search must match the whole of it.
    EXPECT_FALSE(w.IsWord("CA"));
    EXPECT_TRUE(w.LetterList('A').empty());  // a lower-case line stays out of the letter lists
    EXPECT_EQ(w.LetterList('B'), (std::vector<std::string>{"BAT"}));
    EXPECT_EQ(w.LetterList('Z'), (std::vector<std::string>{"ZOO", "ZZZ"}));

    // A failed load leaves the lists empty instead of keeping the words loaded before, so a caller
    // that goes on after a failure finds no word valid.
    EXPECT_FALSE(w.LoadDictionary(path + ".missing"));
    EXPECT_TRUE(w.WordList().empty());
    EXPECT_TRUE(w.LetterList('Z').empty());
    EXPECT_FALSE(w.IsWord("CAT"));
}
