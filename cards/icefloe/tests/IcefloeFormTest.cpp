/*
 * Plays the penguin window through its keys and checks what it says, which sounds it plays and
 * what its state, history and files hold afterwards. A test calls Start for an open window,
 * usually sets up a known position with Use, and then taps keys. SaidNow and Played empty their
 * recorders as they read them, so each expectation covers what came after the last read. Tests
 * also write the cursor fields of State directly, which saves walking there by arrow keys and adds
 * no speech.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "CellsFixtures.h"
#include "FamilyFormTest.h"
#include "IcefloeWindow.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::icefloe;
using klondike::fixtures::CellsPlaces;
using klondike::fixtures::Card;
namespace fixtures = klondike::fixtures;
using klondike::TStreakStatistics;

namespace {

class IcefloeForm : public fixtures::FamilyFormTest<IcefloeWindow> {
protected:
    IcefloeForm() : FamilyFormTest(32) {}

    // Drops whatever opening the window said, so a test's first expectation starts from an empty
    // recorder.
    IcefloeWindow& Start() {
        Open();
        Said();
        return *form;
    }
    // A whole deck: the cards not placed go to the end of the rest column.
    void Use(const std::string& beak, const CellsPlaces& p, int restColumn, int column = 0, int row = -2) {
        // A new game is begun before the position is put in, so a game still in play is given up
        // and counts as lost. The GamesLost of 2 in SaveRezoomWinAndEnd includes one such loss.
        Tap('N');
        PenguinState s;
        s.Beak = Card(beak);
        fixtures::PlaceCells(s, p, restColumn, column, row);
        // Catches a badly written position, such as one naming a card twice, before it is shown.
        // The assertion leaves this helper only; the calling test runs on.
        ASSERT_TRUE(PenguinState::Check(s.encode(), 0));
        Show(s);
        Said();
        Played();
    }
    // Spoken at once: nothing waits on the delayed-speech timer.
    QStringList SaidNow() {
        EXPECT_FALSE(form->tmrDelaySpeak.enabled());
        QStringList t = Recorder(*form).texts();
        Recorder(*form).clear();
        return t;
    }
};

}  // namespace

TEST_F(IcefloeForm, DealSpeaksAtOnceAndTheFreeCells) {
    Start();
    EXPECT_EQ(folder->read("icefloe.opt").size(), 12u);
    // With auto moves on, cards might go home after the F move below, depending on the deal, and
    // change the texts and counts expected there.
    form->Opt.AutoMove = 0;
    Tap('N');
    const QStringList dealt = SaidNow();
    ASSERT_EQ(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "The cards are dealt. Get ready to play.");
    EXPECT_EQ(dealt[1], klondike::DescribeActiveCard(form->State, true, true).c_str());
    EXPECT_EQ(form->Markers.size(), 11u);
    EXPECT_EQ(form->State.card(0, 0).Id, form->State.Beak.Id);
    Tap(VK_F3);
    EXPECT_EQ(SaidNow(), QStringList{"All of the Free cells are empty."});
    Tap(VK_SPACE);
    EXPECT_EQ(SaidNow(),
              QStringList{"The current zone cannot be switched to the Free Cells, because all of the Free Cells are empty."});
    Tap('B');
    EXPECT_TRUE(SaidNow().front().startsWith("The beak is "));
    Tap(VK_F12);  // no block moves option in this game
    EXPECT_TRUE(SaidNow().isEmpty());

    form->State.ActiveColumn = 3;
    // A fresh column has seven cards, so row 6 is the exposed one, which F takes as a single card.
    form->State.ActiveRow = 6;
    const std::string name = klondike::GetCardName(form->State.lastCard(3));
    Tap('F');
    EXPECT_EQ(SaidNow().front(), ("Moving the " + name + " to the Free cells.").c_str());
    // The cursor stayed in the columns after the move, but the filled cell was noted as the active
    // free cell, so switching zones lands on that card.
    Tap(VK_SPACE);
    EXPECT_EQ(SaidNow(), QStringList{(name + ". Free.").c_str()});
    Tap(VK_UP);
    EXPECT_EQ(SaidNow(), QStringList{"The up arrow doesn't work in the Free cells."});
    Tap(VK_F5);
    // One of the seven cells is filled, and the source column still has six cards.
    EXPECT_EQ(SaidNow(), QStringList{"There are 6 empty free cells and 0 empty columns."});
}

TEST_F(IcefloeForm, MovesOfCardsAndBlocks) {
    Start();
    form->Opt.AutoMove = 0;
    // Beak 7 of hearts; two of the seven free cells are empty.
    Use("7H",
        {{{"2S", "KD"}, {"AD"}, {"3C", "2C", "AC", "KC"}, {"4C"}, {"AS"}, {"TH", "9H", "8H"}},
         {"2H", "3H", "4H", "5H", "6H"},
         {"7D", "7C", "KS"}},
        6, 0, 0);
    // The cursor is on the 2 of spades, and the king of diamonds below it does not follow in suit,
    // so no block starts here.
    Tap('2');
    EXPECT_EQ(SaidNow(), QStringList{"The card is neither exposed, nor part of a block."});
    // The one entry is the position Use put up; a refused move adds none.
    EXPECT_EQ(form->History.count(), 1);
    form->State.ActiveRow = 1;
    Tap('2');  // a king onto the ace of its suit
    EXPECT_EQ(SaidNow().front(), "Moving the King of Diamonds. to column 2.");
    EXPECT_EQ(Played(), QStringList{"CardMove"});
    form->State.ActiveColumn = 5;
    form->State.ActiveRow = 0;
    // The 10, 9 and 8 of hearts make a block of three, one more than the two empty cells can hold.
    Tap('F');
    EXPECT_EQ(SaidNow(), QStringList{"There are not enough empty free cells to move this block."});
    form->State.ActiveColumn = 2;
    form->State.ActiveRow = 0;
    Tap('4');  // four cards, whatever the free cells
    const QStringList moved = SaidNow();
    EXPECT_EQ(moved.front(), "Moving active block to column 4.");
    EXPECT_EQ(moved.back(), "Column 3 is empty.");  // the source column, described at once
    EXPECT_EQ(Played(), QStringList{"BlockMove"});
    // The 4 of clubs with the 3, 2, ace and king that followed it.
    EXPECT_EQ(form->State.count(3), 5);
    form->State.ActiveColumn = 4;
    form->State.ActiveRow = 0;
    Tap('H');  // the home cell holding the king of spades takes the ace
    EXPECT_EQ(SaidNow().front(), "Moving Ace of Spades. to the home cells.");
    EXPECT_EQ(form->State.HomeCells[2].Card.Id, Card("AS").Id);
    form->State.ActiveColumn = 5;
    form->State.ActiveRow = 0;
    // Column 3 was emptied by the block move above, which is why the second sentence about the 6
    // is spoken too.
    Tap('3');  // only a 6 goes to an empty column
    EXPECT_EQ(SaidNow(), (QStringList{"You cannot move the active card to column 3",
                                      "Only a 6 can be moved to an empty column."}));
}

TEST_F(IcefloeForm, AutoMovesTakeEveryCardAndUndoOneByOne) {
    Start();
    // The 8 of clubs and the 8 of diamonds could go home from the start, so the quiet cursor key
    // below shows that moving about does not set off auto moves.
    Use("7H", {{{"6S", "9C"}, {"8C"}, {"QD", "9D"}}, {"", "8D"}, {"7D", "7C", "7S"}}, 6, 1, -2);
    Tap(VK_LEFT);  // nothing moves on a cursor key
    SaidNow();
    form->State.ActiveColumn = 0;
    form->State.ActiveRow = 1;
    Tap('F');  // the 9 of clubs to a free cell: the 8 of clubs, 9 of clubs, 8 and 9 of diamonds go home
    const QStringList said = SaidNow();
    EXPECT_EQ(said.front(), "Moving the 9 of Clubs. to the Free cells.");
    // Columns are searched before free cells, and the search starts over after each card: the 8 of
    // clubs goes from column 2, then the 9 of clubs and the 8 of diamonds from the free cells, and
    // that last one frees the way for the 9 of diamonds in column 3.
    EXPECT_TRUE(said.contains("Auto moving complete."));
    EXPECT_EQ(Played(), (QStringList{"CardMove", "AutoMove"}));
    EXPECT_EQ(form->State.HomeCells[1].Card.Id, Card("9C").Id);
    EXPECT_EQ(form->State.HomeCells[0].Card.Id, Card("9D").Id);
    // One entry for the position, one for the player's move and four for the cards that went home
    // by themselves.
    EXPECT_EQ(form->History.count(), 6);
    EXPECT_EQ(form->State.ActiveColumn, 0);
    // Four steps back undo just the four auto moves. The 9 of clubs is still in its free cell, and
    // undoing does not start the auto moves again.
    for (int i = 0; i < 4; ++i) Tap(VK_BACK);
    EXPECT_EQ(form->State.HomeCells[1].Card.Id, Card("7C").Id);
    EXPECT_EQ(form->State.HomeCells[0].Card.Id, Card("7D").Id);
    EXPECT_EQ(form->History.count(), 2);

    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(SaidNow().back(), "The auto move cards option is off.");
    // Takes back the move to the free cell too, so the same move can be tried with the option off.
    Tap(VK_BACK);
    form->State.ActiveColumn = 0;
    form->State.ActiveRow = 1;
    Tap('F');
    EXPECT_EQ(form->History.count(), 2);  // the move alone
    // The 8 of clubs stays in column 2, though a home cell would take it.
    EXPECT_TRUE(form->State.count(1) == 1);
}

TEST_F(IcefloeForm, LocatingWrapsBetweenKingAndAce) {
    Start();
    form->Opt.AutoMove = 0;
    Use("7H", {{{"KS"}, {"2S", "AS"}}, {"", "QS"}, {"7D", "7C", "7S"}}, 6, 0, 0);
    // Shift with the up arrow looks for the next rank up in the same suit; from the king that is
    // the ace.
    Tap(VK_UP, ssShift);
    EXPECT_EQ(SaidNow(), QStringList{"Ace of Spades. is card 2, of 2, in column 2."});
    EXPECT_EQ(form->State.ActiveColumn, 1);
    EXPECT_EQ(form->State.ActiveRow, 1);
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(SaidNow(), QStringList{"King of Spades. is card 1, of 1, in column 1."});
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(SaidNow(), QStringList{"Queen of Spades. is in the Free cells."});
    EXPECT_EQ(form->State.ActiveZone, klondike::kZoneFreeCells);
    form->State.ActiveColumn = 0;
    form->State.ActiveRow = 0;
    form->State.ActiveZone = klondike::kZoneCellColumns;
    // The card is spelled out key by key, rank before suit, and each key is answered at once. The
    // 7 is reported home because it is in neither the free cells nor the columns.
    Tap('L');
    Tap('7');
    Tap('S');
    EXPECT_EQ(SaidNow(), (QStringList{"Locate.", "7", "of Spades.", "7 of Spades. is already in the Home cells."}));
}

TEST_F(IcefloeForm, SaveRezoomWinAndEnd) {
    Start();
    // Otherwise the 8 of clubs would go home onto the 7 after the F move, and one step back would
    // not bring back the 6 of spades.
    form->Opt.AutoMove = 0;
    Use("7H", {{{"6S"}, {"8C"}}, {}, {"7D", "7C", "7S"}}, 6, 0);
    Tap('F');
    SaidNow();
    Tap('S');
    EXPECT_EQ(SaidNow(), QStringList{"Your game has been saved, and the current game has been closed. Hit N to start a "
                                     "new game. Hit R to re-zoom your saved game."});
    EXPECT_EQ(folder->read("icefloe.gam").size(), 1551100u);
    Tap('R');
    EXPECT_EQ(SaidNow().back(), "Your game has been re-zoomed.");
    // A saved game can be taken up once: resuming it removes the file.
    EXPECT_FALSE(FileExists(folder->file("icefloe.gam")));
    EXPECT_TRUE(form->State.FreeCells[0].Occupied);
    Tap(VK_BACK);  // the history came back with the game
    EXPECT_EQ(form->State.card(0, 0).Id, Card("6S").Id);
    EXPECT_FALSE(form->State.FreeCells[0].Occupied);
    form->Opt.AutoMove = 1;

    // The last card home wins.
    Use("7H", {{{"6S"}}, {}, {"6H", "6D", "6C", "5S"}}, -1);
    Tap('H');
    EXPECT_EQ(SaidNow().front(), "Moving 6 of Spades. to the home cells.");
    // Gives the event loop time to run before the closing words and the winning sound are looked
    // for.
    RunEventLoop(500);
    EXPECT_EQ(SaidNow(), (QStringList{"Congratulations! You have won the game.",
                                      "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(Played(), (QStringList{"CardMove", "GameWon"}));
    // Read from the file and not from the form, to show that the win has been written out.
    auto sts = ReadRecordFile(folder->file("icefloe.sts"), 16);
    ASSERT_TRUE(sts);
    EXPECT_EQ(TStreakStatistics::decode(*sts)->GamesWon, 1);

    Tap('N');
    SaidNow();
    Tap('E');
    EXPECT_EQ(SaidNow(), QStringList{"Bad luck. You lose this game. Hit N to start a new game. Hit Q to quit the program."});
    EXPECT_EQ(form->Stats.GamesLost, 2);  // the re-zoomed game given up for the won one, and this one
    EXPECT_EQ(form->Stats.LatestWinningStreak, 0);

    Tap('N');
    SaidNow();
    // The answer to the closing question: No keeps the window and the game, so close() returns
    // false; Yes lets the window go.
    answer = mrNo;
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(SaidNow(), QStringList{"You have been returned to the game."});
    answer = mrYes;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(SaidNow(), QStringList{"Thank you for playing Korvane Penguin Solitaire."});
}
