// The player's words, the cell map, filters, solutions and progress.
#include <gtest/gtest.h>

#include "../../grid/tests/GridFixtures.h"
#include "SolveWords.h"

namespace cluegrid {
namespace {

using xword::testing::SolveSmallGrid;

// The small grid of the grid's tests:
//   CAT1A
//   O1E1B
//   WON1C
//   11111
//   DOG1X      (5,5) is enclosed on all four sides
struct PlayerSmallGrid : ::testing::Test {
    void SetUp() override { SolveSmallGrid(grid); }
    xword::TXWordGrid grid;
};

TEST_F(PlayerSmallGrid, PlayersWordsFollowTheWordLists) {
    std::string solve = grid.SolveContents();
    solve[0] = 'c';  // a lower-case letter reads in upper case
    solve[2] = 'T';
    ASSERT_TRUE(grid.SetSolveContents(solve));
    EXPECT_EQ(ReadSolveWords(grid.SolveContents(), 5, 5, false),
              (std::vector<std::string>{"C.T", "...", "..."}));
    EXPECT_EQ(ReadSolveWords(grid.SolveContents(), 5, 5, true),
              (std::vector<std::string>{"C..", "T..", "..."}));
    EXPECT_EQ(grid.AcrossWords().size(), 3u);
    EXPECT_EQ(grid.DownWords().size(), 3u);
    EXPECT_TRUE(ReadSolveWords("0000", 2, 3, false).empty());  // not the grid's shape
}

TEST_F(PlayerSmallGrid, CellMapNamesTheWordsThroughEachCell) {
    const TCellMap map = BuildCellMap(grid);
    ASSERT_EQ(map.size(), 25u);
    EXPECT_EQ(map[0], (TCellWordRef{0, 1, 0, 1}));     // C: CAT and COW
    EXPECT_EQ(map[2], (TCellWordRef{0, 3, 1, 1}));     // T: CAT and TEN
    EXPECT_EQ(map[4], (TCellWordRef{-1, -1, 2, 1}));   // A: a lone square across, ABC down
    EXPECT_EQ(map[24], (TCellWordRef{}));              // the enclosed square
    EXPECT_EQ(map[15], (TCellWordRef{}));              // black
    int row = 0, col = 0;
    ASSERT_TRUE(GetWordStart(grid.AcrossWords()[1], row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);

    const TClueFilter across = BuildClueFilter(map, true, 1);  // across words crossing TEN
    EXPECT_TRUE(across.test(0) && across.test(1));
    EXPECT_EQ(across.count(), 2u);
    const TClueFilter down = BuildClueFilter(map, false, 2);   // down words crossing DOG
    EXPECT_EQ(down.count(), 0u);

    EXPECT_EQ(SolutionOfWord(map, grid.CellContents(), true, 1, 3), "TEN");
    EXPECT_EQ(SolutionOfWord(map, grid.CellContents(), false, 1, 3), "WON");
    EXPECT_EQ(CellsOfWord(map, true, 0), (std::vector<std::size_t>{0, 5, 10}));
}

TEST(SolveWords, ProgressIsReportedInBothWordings) {
    EXPECT_EQ(ProgressText(0, 7, 1, 6, true),
              "You have solved 0 across clues out of a total of 7 across clues. "
              "You have solved one down clue out of a total of 6 down clues. ");
    EXPECT_EQ(ProgressText(1, 7, 3, 6, false), "Solved one across clue out of 7. Solved 3 down clues out of 6. ");
    EXPECT_EQ(SolvedCount({"ABC", "A.C", "XYZ"}), 2);
    EXPECT_TRUE(PartlySolved("A.C"));
    EXPECT_FALSE(PartlySolved("..."));
    EXPECT_FALSE(PartlySolved("ABC"));
    EXPECT_FALSE(HasSolution("ab0"));
    EXPECT_TRUE(GridIsFull("ab1"));
}

}  // namespace
}  // namespace cluegrid
