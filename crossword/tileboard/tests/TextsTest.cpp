// Letter and row names, spelling, rack orders, key help, and the model's
// handling of tentative tiles and exchanges.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Keys.h"
#include "Texts.h"
#include "TileBoard.h"

namespace tileboard {
namespace {

// The names are what is spoken for a letter or a row, so numbers run from 1 to 15 as on the board
// and anything outside gives a fixed word instead of failing.
TEST(TileboardTexts, LetterAndNumberNames) {
    const std::pair<char, const char*> letters[] = {{'A', "a"}, {'H', "aitch"}, {'L', "ell"}, {'Q', "queue"},
                                                     {'W', "double you"}, {'X', "ecks"}, {'z', "z"}, {'?', "not a letter"},
                                                     {' ', "not a letter"}};
    for (const auto& [c, name] : letters) EXPECT_EQ(LetterName(c), name) << c;
    EXPECT_EQ(NumberWord(1), "one");
    EXPECT_EQ(NumberWord(15), "fifteen");
    EXPECT_EQ(NumberWord(0), "unknown");
    EXPECT_EQ(NumberWord(16), "unknown");
    EXPECT_EQ(SpellWord("CAT"), "C, A, T.");
    EXPECT_EQ(SpellWordPhonetic("LO"), "Leema, Oscar.");
    EXPECT_EQ(StateName(gs_None), "gs_None");
    EXPECT_EQ(StateName(gs_Quitting), "gs_Quitting");
    EXPECT_EQ(StateName(18), "UNKNOWN");
}

TEST(TileboardTexts, RackOrders) {
    // In the vowel order the blank leads, then the vowels, then the consonants. By points the
    // highest come first and equal values go by the alphabet: TADA gives D for 2, then A, A and T
    // for 1 each. The blank is worth 0 and ends up last.
    struct Case { int order; const char* rack; const char* sorted; };
    const Case cases[] = {
        {ro_Unsorted, "QZEAB ", "QZEAB "},
        {ro_Alphabetic, "QZEAB ", " ABEQZ"},
        {ro_Vowels, "QZEAB ", " AEBQZ"},
        {ro_Points, "QZEAB ", "QZBAE "},
        {ro_Points, "TADA", "DAAT"},
    };
    for (const auto& c : cases) {
        std::string rack = c.rack;
        SortRack(rack, c.order);
        EXPECT_EQ(rack, c.sorted) << c.order << " " << c.rack;
    }
}

TEST(TileboardTexts, KeyHelp) {
    using namespace korvane;
    EXPECT_EQ(KeyHelpText('K'), "");
    EXPECT_EQ(KeyHelpText('C'), "Hit the C key to make the center square the active square.");
    // The digits of the number pad share the help of the digits in the top row.
    EXPECT_EQ(KeyHelpText(VK_NUMPAD0 + 3), KeyHelpText('3'));
    EXPECT_EQ(KeyHelpText(VK_F11).substr(0, 20), "Hit F 11 to hear the");
    EXPECT_EQ(KeyHelpText(VK_RETURN).substr(0, 49), "Hit Enter when the board is active, to drop a flo");
}

TEST(TileboardTentative, RemoveAndReturnKeepTheOrder) {
    TGame g;
    test::Lay(g, "H8", "CaT", true, true);
    ASSERT_EQ(g.TentativeCount, 3);
    // A blank comes back as a space and not as the letter it stood for, so it can be given another
    // letter later.
    EXPECT_EQ(g.RemoveTentativeTile(7, 8), ' ');  // the blank
    EXPECT_EQ(g.TentativeCount, 2);
    // The squares behind the removed one move up, which keeps the order in which the tiles were
    // put down.
    EXPECT_EQ(g.TentativeSquares[0], (TSquare{7, 7}));
    EXPECT_EQ(g.TentativeSquares[1], (TSquare{7, 9}));
    EXPECT_FALSE(g.Board[7][8].HasLetter());
    EXPECT_EQ(g.Board[7][8].IsBlank, 0);
    EXPECT_EQ(g.RemoveTentativeTile(7, 8), 0);  // nothing there now

    g.Board[7][8].Letter = 'X';  // a fixed tile is never taken back
    EXPECT_EQ(g.RemoveTentativeTile(7, 8), 0);
    g.CarriedTile = 'E';
    std::string rack = "Q";
    // The carried tile goes to the rack first and then the tentative ones in order, so Q is
    // followed by E, C and T.
    g.ReturnTentativeTiles(rack);
    EXPECT_EQ(rack, "QECT");
    EXPECT_EQ(g.TentativeCount, 0);
    EXPECT_EQ(g.CarriedTile, 0);
    EXPECT_FALSE(g.Board[7][7].HasLetter());
    EXPECT_EQ(g.Board[7][7].Premium, pr_DoubleWord);  // the square keeps its premium
    EXPECT_EQ(g.Board[7][8].Letter, 'X');
}

TEST(TileboardTentative, ExchangeDrawsFirstThenReturns) {
    TGame g;
    korvane::Random random(3);
    g.TilePool = "ABC";
    std::string rack = "XY";
    // The rack passed in no longer has the tiles being exchanged. Two are drawn from the front of
    // the pool before Q and Z go in, so a player cannot draw back what was just given up.
    g.ExchangeTiles(rack, "QZ", random);
    EXPECT_EQ(rack, "XYAB");
    std::string pool = g.TilePool;
    // The order of the pool depends on the random numbers, so only its contents are compared.
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, "CQZ");
}

}  // namespace
}  // namespace tileboard
