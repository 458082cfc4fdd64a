#include <gtest/gtest.h>

#include <QStringList>

#include "CellsFixtures.h"
#include "FamilyFormTest.h"
#include "ShellTesting.h"
#include "SpareslotsWindow.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::spareslots;
using klondike::fixtures::CellsPlaces;
using klondike::fixtures::Card;
namespace fixtures = klondike::fixtures;

namespace {

class SpareslotsForm : public fixtures::FamilyFormTest<SpareslotsWindow> {
protected:
    SpareslotsForm() : FamilyFormTest(31) {}

    SpareslotsWindow& Start() {
        Open();
        Said();
        return *form;
    }
    // A whole deck: the cards not placed go to the end of the rest column.
    void Use(const CellsPlaces& p, int restColumn, int column = 0, int row = -2) {
        Tap('N');
        FreecellState s;
        fixtures::PlaceCells(s, p, restColumn, column, row);
        ASSERT_TRUE(FreecellState::Check(s.encode(), 0));
        Show(s);
        Said();
        Played();
    }
    int HomeCount() const { return klondike::CountHomeCards(form->State.HomeCells); }
};

}  // namespace

TEST_F(SpareslotsForm, DealAndTheFreeCells) {
    Start();
    EXPECT_EQ(folder->read("spareslots.opt"),
              (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    form->show();
    RunEventLoop(50);
    EXPECT_EQ(form->Table()->size(), QSize(632, 450));
    form->Opt.AutoMove = 0;
    Tap('N');
    const QStringList dealt = Said();
    ASSERT_EQ(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "The cards are dealt. Get ready to play.");
    EXPECT_EQ(dealt[1], klondike::DescribeActiveCard(form->State, true, true).c_str());
    EXPECT_EQ(form->Markers.size(), 8u);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(form->State.count(c), c < 4 ? 7 : 6);

    // F four times fills the free cells from the columns' last cards.
    for (int i = 0; i < 4; ++i) {
        form->State.ActiveColumn = i;
        form->State.ActiveRow = form->State.count(i) - 1;
        const std::string name = klondike::GetCardName(form->State.lastCard(i));
        Tap('F');
        EXPECT_EQ(Said().front(), ("Moving the " + name + " to the Free cells.").c_str());
        EXPECT_EQ(Played(), QStringList{"CardMove"});
    }
    form->State.ActiveColumn = 4;
    form->State.ActiveRow = form->State.count(4) - 1;
    Tap('F');
    EXPECT_EQ(Said(), QStringList{"There is no vacant Free cell."});
    EXPECT_EQ(form->History.count(), 5);
    Tap(VK_F3);
    EXPECT_EQ(Said().size(), 4);
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"There are 0 empty free cells and 0 empty columns."});
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList{"All of the Home cells are empty."});
    Tap(VK_SPACE);
    EXPECT_TRUE(Said().back().endsWith(". Free."));
    EXPECT_EQ(form->State.ActiveFreeCell, 3);  // the card moved last
    Tap(VK_BACK);
    EXPECT_EQ(form->History.count(), 4);
    EXPECT_FALSE(form->State.FreeCells[3].Occupied);
}

TEST_F(SpareslotsForm, BlocksAndEmptyColumns) {
    Start();
    form->Opt.AutoMove = 0;
    // Two empty free cells and one empty column (column 8).
    Use({{{"9S", "8H", "7C", "6D", "5S"}, {"TD"}, {"JS"}, {"QD"}, {"2H"}, {"9C"}}, {"KC", "KH"}, {}}, 6, 0, 1);
    Tap('2');  // the 8 of hearts does not go onto the 10 of diamonds
    EXPECT_EQ(Said(), QStringList{"You cannot move the active card to column 2"});
    form->State.ActiveRow = 0;  // five cards headed by the 9 of spades: one too many
    Tap('2');
    EXPECT_EQ(Said(), QStringList{"There are not enough empty Free cells, plus empty columns, to move this block."});
    form->State.ActiveRow = 1;  // four cards onto the 9 of clubs
    Tap('6');
    EXPECT_EQ(Said().front(), "Moving active block to column 6.");
    EXPECT_EQ(Played(), QStringList{"BlockMove"});
    EXPECT_EQ(form->State.count(5), 5);
    EXPECT_EQ(form->State.ActiveRow, 0);  // the 9 of spades left behind
    // Any card may go to an empty column, but not from the top of its own.
    form->State.ActiveColumn = 3;
    form->State.ActiveRow = 0;
    Tap('8');
    EXPECT_EQ(Said(), QStringList{"The Queen of Diamonds. is already at the top of a column. The card has not been moved."});
    form->State.ActiveColumn = 5;
    form->State.ActiveRow = 4;
    Tap('8');
    EXPECT_EQ(Said().front(), "Moving the 5 of Spades. to column 8.");
    EXPECT_EQ(Played(), QStringList{"CardMove"});
}

TEST_F(SpareslotsForm, BlockMovesOffAndTheColumnChoice) {
    Start();
    form->Opt.AutoMove = 0;
    Use({{{"9S", "8H", "7C"}, {"TD"}, {"8C"}, {"8S"}, {"2H"}, {"3H"}, {}, {"4H"}}, {}, {}}, 6, 0, 1);
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"You cannot move the 8 of Hearts. to a column."});
    Tap(VK_F12);
    EXPECT_EQ(Said(), QStringList{"The block moves option is on."});
    Tap(VK_F12);
    EXPECT_EQ(Said(), QStringList{"The block moves option is off."});
    EXPECT_EQ(folder->read("spareslots.opt")[0], 0);
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"The card is not an exposed card, and so cannot be moved."});
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList{"9 of Spades.. Column 1. "});  // no "through" with block moves off
    Tap(VK_F12);
    Tap(VK_F12);
    EXPECT_EQ(Said().back(), "The block moves option is on.");
    Tap(VK_DOWN);
    EXPECT_EQ(Said(), QStringList{"8 of Hearts. through 7 of Clubs.. Column 1. "});

    // A red 7 below a king fits both black eights.
    Use({{{"KS", "7H"}, {"8C"}, {"8S"}, {"QD"}, {"QH"}, {"QC"}, {}, {"JD"}}, {}, {}}, 6, 0, 1);
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"You must specify which column.  column 2, or  column 3."});
}

TEST_F(SpareslotsForm, AutoMovesHoldBackAndUndoOneByOne) {
    Start();
    // Home: hearts to 5, clubs and spades to 3. The 6 of hearts in a free
    // cell waits while the 5 of spades, which cannot go home, lies in a
    // column; the 4 of clubs waits for the 3 of diamonds to be free to go.
    Use({{{"KD", "5S"}, {"4C"}, {"QS", "AD"}}, {"6H", "2D"}, {"5H", "3C", "3S"}}, 6, 2, -2);
    Tap('H');
    const QStringList said = Said();
    EXPECT_EQ(said.front(), "Moving Ace of Diamonds. to the home cells.");
    EXPECT_TRUE(said.contains("Auto moving complete."));
    EXPECT_EQ(Played(), (QStringList{"CardMove", "AutoMove"}));
    EXPECT_EQ(form->State.HomeCells[3].Card.Id, Card("2D").Id);
    EXPECT_EQ(form->State.HomeCells[1].Card.Id, Card("4C").Id);
    EXPECT_TRUE(form->State.FreeCells[0].Occupied);  // the 6 of hearts stays
    EXPECT_EQ(HomeCount(), 5 + 4 + 3 + 2);
    EXPECT_EQ(form->State.ActiveColumn, 2);  // back where the move began
    EXPECT_EQ(form->History.count(), 4);     // the move and two cards moved by themselves
    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 13);
    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 12);
    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 11);
    EXPECT_EQ(form->State.card(2, 1).Id, Card("AD").Id);
    Said();
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"You are back at the beginning of the game."});
}

TEST_F(SpareslotsForm, CursorLocateAndGoTo) {
    Start();
    Tap(VK_SPACE);  // no game: Space and the arrows are ignored
    Tap(VK_LEFT);
    EXPECT_TRUE(Said().isEmpty());
    form->Opt.AutoMove = 0;
    Use({{{"9S", "8H"}, {"7C"}}, {}, {}}, 6);
    Tap(VK_SPACE);
    EXPECT_EQ(Said(),
              QStringList{"The current zone cannot be switched to the Free Cells, because all of the Free Cells are empty."});
    Tap('F');
    Said();
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList{"8 of Hearts.. Free."});
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList{"The up arrow doesn't work in the Free cells."});
    Tap(VK_HOME);
    EXPECT_EQ(Said(), QStringList{"The home key only works in the Columns zone."});
    Tap(VK_UP, ssShift);  // the 9 of hearts, in column 7
    EXPECT_TRUE(Said().front().startsWith("9 of Hearts. is card "));
    EXPECT_EQ(form->State.ActiveZone, klondike::kZoneCellColumns);
    Tap('L');
    Tap('8');
    Tap('H');
    EXPECT_EQ(Said(), (QStringList{"Locate.", "8", "of Hearts.", "8 of Hearts. is in the Free cells."}));
    Tap('G');
    Tap('9');
    EXPECT_EQ(Said(), (QStringList{"Go to", "Please enter a column number in the range 1 to 8."}));
    Tap('2');
    EXPECT_EQ(Said(), QStringList{"7 of Clubs.. Exposed. Column 2. "});  // "Column 2." is replaced by the description
}

TEST_F(SpareslotsForm, EndSaveRezoomWinAndQuit) {
    Start();
    Tap('N');
    Tap('2');
    Said();
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"The current game has been ended. Hit N to start a new game. Hit R to re-zoom a "
                                  "saved game."});
    Tap(VK_F7);
    EXPECT_EQ(Said().front(), "Games lost, 1.");

    Tap('N');
    Tap('S');
    EXPECT_TRUE(Said().contains("Your game has been saved, and the current game has been closed. Hit N to start a new "
                                "game. Hit R to re-zoom your saved game. Hit Q to quit the program."));
    EXPECT_EQ(folder->read("spareslots.gam").size(), 1739476u);
    // A saved game whose active free cell lies on an empty cell is refused and kept.
    std::vector<std::uint8_t> bytes = folder->read("spareslots.gam");
    std::vector<std::uint8_t> bad = bytes;
    bad[3464] = 2;
    bad[3465] = bad[3466] = bad[3467] = 0;
    EXPECT_TRUE(folder->write("spareslots.gam", bad));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Game cannot be re-zoomed.",
                                   "Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                   "program."}));
    EXPECT_TRUE(FileExists(folder->file("spareslots.gam")));
    EXPECT_TRUE(folder->write("spareslots.gam", bytes));
    Tap('R');
    EXPECT_TRUE(Said().contains("Your game has been re-zoomed."));
    EXPECT_FALSE(FileExists(folder->file("spareslots.gam")));

    // The last card home wins; speech is not stopped.
    Use({{{"KS"}}, {}, {"KH", "KD", "KC", "QS"}}, -1);
    Tap('H');
    EXPECT_EQ(Said().front(), "Moving King of Spades. to the home cells.");
    RunEventLoop(800);
    EXPECT_EQ(Said(), (QStringList{"Congratulations! You have won the game.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(form->Stats.GamesWon, 1);

    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Free Cell Solitaire."});
}
