/*
 * Checks the freecell rules on small hand-made positions, without a window. Position builds a
 * FreecellState, a test sets the cursor fields, and a check function then gives its verdict and
 * spoken text; some tests pass that result on to the matching Apply function and look at the
 * changed state. The move checks take the card to move from the cursor, so the cursor must be set
 * before they are called. Columns, rows and cells count from 0 in the code but from 1 in the
 * spoken texts.
 */
#include "FreecellModel.h"
#include "CellsFixtures.h"

#include <gtest/gtest.h>

#include "RecordCases.h"

#include <set>

using namespace korvane::spareslots;
using namespace korvane::klondike;
using korvane::RecordBuffer;
using namespace korvane::klondike::fixtures;

namespace {

// An activeRow of -2 puts the cursor on the column's last card. rest is the column that receives
// the cards p does not name; with -1 they are left out of the position, so columns without named
// cards stay empty.
FreecellState Position(const CellsPlaces& p, int activeColumn = 0, int activeRow = -2, int rest = -1) {
    FreecellState s;
    PlaceCells(s, p, rest, activeColumn, activeRow);
    return s;
}

}  // namespace

TEST(FreecellDeal, SevenAndSixCardsFaceUpAndTheRecord) {
    Deck deck = ShuffledDeck(8);
    FreecellState s;
    DealCards(s, deck);
    std::set<int> ids;
    for (int c = 0; c < 8; ++c) {
        ASSERT_EQ(s.count(c), c < 4 ? 7 : 6);
        for (int r = 0; r < s.count(c); ++r) {
            ids.insert(s.card(c, r).Id);
            EXPECT_FALSE(s.faceDown(s.card(c, r)));
        }
    }
    // Ids are collected in a set, so 52 entries mean that no card was dealt twice.
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(s.card(0, 0).Id, deck.at(51).Id);  // row by row from the deck's top
    EXPECT_EQ(s.card(7, 0).Id, deck.at(44).Id);
    EXPECT_EQ(s.card(0, 1).Id, deck.at(43).Id);
    EXPECT_EQ(s.ActiveRow, FirstBlockRow(s, 0, true));
    EXPECT_EQ(s.ActiveFreeCell, -1);

    FreecellState off;
    Deck again = ShuffledDeck(8);
    DealCards(off, again, false);
    EXPECT_EQ(off.ActiveRow, 6);  // block moves off: the last card

    // The offsets follow from the record's layout: four free cells of 12 bytes from 0, four home
    // cells from 48, the column cards from 96, eight counts of 4 bytes from 3424, then active
    // column, row, free cell and the zone byte. Column 8's count is therefore at 3424 + 7 * 4.
    const RecordBuffer b = s.encode();
    ASSERT_EQ(b.size(), 3472u);
    EXPECT_EQ(b.getInteger(96), s.card(0, 0).Id);
    EXPECT_EQ(b.getInteger(3424), 7);
    EXPECT_EQ(b.getInteger(3424 + 28), 6);
    EXPECT_EQ(b.getInteger(3456), 0);
    EXPECT_EQ(b.getInteger(3460), s.ActiveRow);
    EXPECT_EQ(b.getInteger(3464), -1);
    EXPECT_EQ(b.getByte(3468), 2);
    auto back = FreecellState::decode(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode().bytes(), b.bytes());
}

// Starts from a record that passes Check and damages one thing at a time, so each refusal can be
// put down to that change alone.
TEST(FreecellRecord, CorruptStatesAreRefused) {
    FreecellState s = Position({{{"KS", "QH"}, {"5C"}}, {"", "7D"}, {"3H"}}, 0, -2, 7);
    const RecordBuffer good = s.encode();
    ASSERT_TRUE(FreecellState::Check(good, 0));
    EXPECT_EQ(good.getInteger(3464), 1);
    // The values lie just past what this position allows. Column 1 holds two cards, so row 2 is
    // one too far; free cell 0 is a valid index but holds no card, so the cursor may not stand on
    // it.
    const RecordPatch patches[] = {
        {"free cell flag 2", 0, 2, true},          {"home cell flag 5", 48, 5, true},
        {"column count 60", 3424, 60, false},      {"column count -1", 3424 + 4, -1, false},
        {"active column 8", 3456, 8, false},       {"active row 2", 3460, 2, false},
        {"active free cell 4", 3464, 4, false},    {"active free cell on an empty cell", 3464, 0, false},
        {"active free cell -2", 3464, -2, false},  {"zone 3", 3468, 3, true},
        {"zone 0", 3468, 0, true},
    };
    for (const RecordPatch& p : patches) EXPECT_FALSE(FreecellState::Check(p.applyTo(good), 0)) << p.what;
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{16, "a free cell's card"}, {52, "a home cell's card"}, {96, "a column card"}, {3424, "column count"},
         {3456, "active column"}, {3460, "active row"}, {3464, "active free cell"}},
        [](const RecordBuffer& b) { return FreecellState::Check(b, 0); });
    RecordBuffer twice = good;
    TCardCell{1, Card("KS")}.write(twice, 0);  // a column card in a free cell as well
    EXPECT_FALSE(FreecellState::Check(twice, 0));
    RecordBuffer homeTwice = good;
    // Offset 60 is the second home cell, 48 + 12.
    TCardCell{1, Card("5C")}.write(homeTwice, 60);  // the column's 5 of clubs stands in a home cell too
    EXPECT_FALSE(FreecellState::Check(homeTwice, 0));
    // The last card moved home wins the game: a position in play has one to
    // go (the king of spades, its queen in home cell 4).
    const FreecellState last = Position({{{"KS"}}, {}, {"KC", "KD", "KH", "QS"}}, 0, 0);
    // Offset 84 is home cell 4, 48 + 3 * 12, with the card's id 4 bytes in and its rank 9 bytes
    // in. The king's move needs all four changes together: the cell's card and rank, column 1's
    // count of 0, and row -1, which stands for an empty column.
    korvane::testing::ExpectStates(
        last.encode(), 0, {{"every card home", {{84 + 4, Card("KS").Id}, {84 + 9, 13, true}, {3424, 0}, {3460, -1}}}},
        [](const RecordBuffer& r) { return FreecellState::Check(r, 0); });
}

TEST(FreecellBlocks, TheFreeSpaceLimitsABlock) {
    // Two empty free cells, one empty column (column 8 after the rest).
    const CellsPlaces p{{{"9S", "8H", "7C", "6D", "5S"}, {"TD"}, {"KC"}, {"2H"}, {"3H"}, {"4H"}, {"5H"}},
                        {"2D", "3D"}, {}};
    FreecellState s = Position(p, 0, 0, 6);
    ASSERT_EQ(CountEmptyFreeCells(s), 2);
    ASSERT_EQ(CountEmptyColumns(s), 1);
    // The limit is the empty free cells plus the empty columns plus one: 2 + 1 + 1 = 4. An empty
    // column adds one card and does not double the room. When the target is itself the empty
    // column it no longer counts, which leaves 2 + 0 + 1 = 3.
    EXPECT_FALSE(BlockFitsSpace(s, 0, 0, 1));  // five cards onto the 10 of diamonds
    EXPECT_TRUE(BlockFitsSpace(s, 0, 1, 1));   // four
    EXPECT_TRUE(BlockFitsSpace(s, 0, 2, 7));   // three into the empty column
    EXPECT_FALSE(BlockFitsSpace(s, 0, 1, 7));  // four do not
    s.ActiveRow = 1;
    const MoveCheck four = CheckMoveToColumn(s, 7, true);
    EXPECT_EQ(four.text, "There are not enough empty Free cells, plus empty columns, to move this block.");
    s.ActiveRow = 2;
    const MoveCheck three = CheckMoveToColumn(s, 7, true);
    EXPECT_EQ(three.verdict, MoveVerdict::Block);
    EXPECT_EQ(three.text, "Moving active block to column 8.");
    // Rows 2 to 4 move together, so two cards stay behind and three arrive. The cursor stays with
    // the source column and does not follow the block.
    ApplyMoveToColumn(s, 7, true);
    EXPECT_EQ(s.count(0), 2);
    EXPECT_EQ(s.count(7), 3);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 0);  // the source column's first block row
}

// Each case gets a fresh position, so no case depends on the cursor left by another.
TEST(FreecellMoves, ColumnKeysTable) {
    const CellsPlaces p{{{"9S", "8H", "7C"}, {"8D"}, {"QH", "JS"}, {"8C"}, {}, {"3S"}, {"KD"}},
                        {"6H"}, {}};
    // zone is 1 for the free cells and 2 for the columns. row counts only in zone 2, so the free
    // cell cases carry -1 there.
    struct Case {
        const char* what;
        std::uint8_t zone;
        int row;
        int target;
        MoveVerdict verdict;
        std::string text;
    } cases[] = {
        {"the 7 of clubs onto the 8 of diamonds", 2, 2, 1, MoveVerdict::Card,
         "Moving the 7 of Clubs. to column 2."},
        {"whole block to the empty column from row 0", 2, 0, 4, MoveVerdict::Refused,
         "The block of cards, headed by the 9 of Spades. is already at the top of a column. The block has not "
         "been moved."},
        {"the 8 of clubs does not take the 7 of clubs", 2, 2, 3, MoveVerdict::Refused,
         "You cannot move the active card to column 4"},
        {"a block onto its own column", 2, 1, 0, MoveVerdict::Refused, "You cannot move the active card to column 1"},
        {"a free cell card to an empty column", 1, -1, 4, MoveVerdict::Card, "Moving the 6 of Hearts. to column 5."},
        {"a free cell card that does not fit", 1, -1, 5, MoveVerdict::Refused,
         "You cannot move the 6 of Hearts. to column 6"},
    };
    for (const Case& c : cases) {
        FreecellState s = Position(p);
        s.ActiveZone = c.zone;
        if (c.zone == 2) s.ActiveRow = c.row;
        const MoveCheck m = CheckMoveToColumn(s, c.target, true);
        EXPECT_EQ(m.verdict, c.verdict) << c.what;
        EXPECT_EQ(m.text, c.text) << c.what;
        EXPECT_TRUE(m.more.empty()) << c.what;
    }
    // Any card, not only a king, into an empty column.
    FreecellState s = Position(p, 2, -2);
    // The cursor is on the jack of spades, the last card of column 3. It lies below the queen, so
    // moving it to an empty column changes the position, unlike a block that already starts at row
    // 0.
    EXPECT_EQ(CheckMoveToColumn(s, 4, true).verdict, MoveVerdict::Card);
}

// The last argument of these calls is the block moves option. With it off, only the last card of a
// column can move, and the 8 of hearts in the middle is refused although it heads a proper run.
TEST(FreecellMoves, BlockMovesOffMakesEveryBlockOneCard) {
    const CellsPlaces p{{{"9S", "8H", "7C"}, {"TD"}}, {}, {}};
    FreecellState s = Position(p, 0, 1);
    EXPECT_TRUE(IsMovableBlock(s, 0, 1, true).movable);
    EXPECT_FALSE(IsMovableBlock(s, 0, 1, false).movable);
    EXPECT_EQ(FirstBlockRow(s, 0, false), 2);
    EXPECT_EQ(DescribeActiveCard(s, true, true), "8 of Hearts. through 7 of Clubs.. Column 1. ");
    EXPECT_EQ(DescribeActiveCard(s, true, false), "8 of Hearts.. Column 1. ");
    EXPECT_EQ(ChooseTargetColumn(s, false).texts,
              std::vector<std::string>{"The card is not an exposed card, and so cannot be moved."});
    EXPECT_EQ(CheckMoveToColumn(s, 1, false).text, "The card is not an exposed card, and so cannot be moved.");
    s.ActiveRow = 0;
    EXPECT_EQ(CheckMoveToFreeCells(s, false).text, "You can only move an exposed card to a Free Cell.");
    // With blocks on, the three cards from row 0 find four empty free cells.
    EXPECT_EQ(CheckMoveToFreeCells(s, true).verdict, MoveVerdict::Block);
}

TEST(FreecellMoves, TheColumnChoice) {
    // The 6 of hearts fits both black sevens and, lying below a card, the
    // first empty column.
    FreecellState s = Position({{{"KS", "6H"}, {"7S"}, {"5D"}, {}, {"7C"}}, {}, {}});
    // Columns that the card fits come first and the empty one last, whatever their order on the
    // table. Columns 6 to 8 are empty too, but only the first empty column is listed.
    EXPECT_EQ(FindTargetColumns(s, true), (std::vector<TargetColumn>{{1, false}, {4, false}, {3, true}}));
    EXPECT_EQ(ChooseTargetColumn(s, true).texts,
              std::vector<std::string>{"You must specify which column.  column 2,  column 5, or  empty column 4."});
    s.ActiveColumn = 2;
    s.ActiveRow = 0;  // at row 0 no empty column is offered
    EXPECT_EQ(ChooseTargetColumn(s, true).texts, std::vector<std::string>{"You cannot move the 5 of Diamonds. to a column."});
    FreecellState two = Position({{{"6H"}, {"7S"}, {"7C"}}, {}, {}});
    EXPECT_EQ(ChooseTargetColumn(two, true).texts,
              std::vector<std::string>{"You must specify which column.  column 2, or  column 3."});
    FreecellState one = Position({{{"6H"}, {"7S"}}, {}, {}});
    // With a single target there is nothing to ask, and the column is returned directly.
    EXPECT_EQ(ChooseTargetColumn(one, true).column, 1);
}

// Plays one position on from step to step, so each expectation depends on the moves applied before
// it.
TEST(FreecellMoves, FreeCellsAndHomeCells) {
    FreecellState s = Position({{{"9S", "8H", "7C"}, {"AH"}}, {"2D", "3D", "4D"}, {}}, 0, 0);
    FreeCellCheck f = CheckMoveToFreeCells(s, true);
    // Three cards start at row 0, but only the fourth free cell is empty.
    EXPECT_EQ(f.text, "There are not enough empty free cells to move this block.");
    s.ActiveRow = 2;
    f = CheckMoveToFreeCells(s, true);
    ASSERT_EQ(f.verdict, MoveVerdict::Card);
    EXPECT_EQ(f.text, "Moving the 7 of Clubs. to the Free cells.");
    ApplyMoveCardToFreeCell(s, f.cell, true);
    EXPECT_EQ(s.ActiveFreeCell, 3);
    EXPECT_EQ(s.ActiveZone, kZoneCellColumns);
    EXPECT_EQ(s.ActiveRow, 0);  // the head of the 9 and 8 left behind
    // The refusal depends on what is being moved: the 9 and 8 together get the block text, the 8
    // alone the text for a single card.
    EXPECT_EQ(CheckMoveToFreeCells(s, true).text, "There are not enough empty free cells to move this block.");
    s.ActiveRow = 1;
    EXPECT_EQ(CheckMoveToFreeCells(s, true).text, "There is no vacant Free cell.");
    EXPECT_EQ(SpeakFreeCells(s).back(), "Free cell 4, 7 of Clubs..");
    // Eight columns less the two with cards; the cards missing from the position are not counted
    // anywhere.
    EXPECT_EQ(SpeakEmptyCellsAndColumns(s), "There are 0 empty free cells and 6 empty columns.");

    s.ActiveColumn = 1;
    s.ActiveRow = 0;
    HomeMove h = CheckMoveToHomeCells(s);
    ASSERT_TRUE(h.allowed);
    EXPECT_EQ(MovingHomeText(HomeMoveCard(s, h)), "Moving Ace of Hearts. to the home cells.");
    ApplyMoveCardHome(s, h, true);
    EXPECT_EQ(s.count(1), 0);
    // An emptied column has no row to stand on, so the active row becomes -1.
    EXPECT_EQ(s.ActiveRow, -1);
    EXPECT_EQ(SpeakHomeCells(s.HomeCells), std::vector<std::string>{"Home cell 1, Ace of Hearts.."});
    s.ActiveZone = kZoneFreeCells;
    s.ActiveFreeCell = 0;
    // No diamond is home yet, so only the ace could start that suit.
    EXPECT_EQ(CheckMoveToHomeCells(s).text, "You cannot move the 2 of Diamonds. to a home cell.");
    EXPECT_EQ(CheckMoveToFreeCells(s, true).text, "You cannot move a Free cell card to another Free cell.");
}

TEST(FreecellAutoMove, ALowerCardOfTheOtherColourHoldsACardBack) {
    // Home: hearts to 5, clubs to 3, spades to 4: the 6 of hearts waits while
    // the 5 of spades (which cannot go home: spades stop at 3) lies in a column.
    FreecellState s = Position({{{"KD", "5S"}, {"4C"}}, {"6H"}, {"5H", "3C", "3S"}});
    // The 6 of hearts would fit on the 5 at home, but the black 5 could still be laid on it in a
    // column. Sending it home would take that place away.
    EXPECT_FALSE(CanAutoMove(s, Card("6H")));
    const auto first = FindAutoMove(s);
    ASSERT_TRUE(first);  // the 4 of clubs goes home first (columns before free cells)
    EXPECT_FALSE(first->fromFreeCell);
    EXPECT_EQ(first->index, 1);
    ApplyMoveCardHome(s, *first, true);
    // The 5 of spades needs the 4 of spades at home first, and the top there is the 3. Moving the
    // clubs on has not changed that, so nothing is left to move automatically.
    EXPECT_FALSE(FindAutoMove(s));  // the 6 of hearts still waits for the 5 of spades
}

// One state is carried through the whole test. An empty text means that the key worked, so the
// cursor fields are checked after it.
TEST(FreecellCursor, ZonesArrowsAndLocate) {
    FreecellState s = Position({{{"9S", "8H"}, {}, {"QC"}}, {"", "5D", "", "2S"}, {"3H"}});
    // The cursor starts on the 8 of hearts at row 1, so the first step up reaches row 0.
    EXPECT_EQ(MoveUpInColumn(s), "");
    EXPECT_EQ(s.ActiveRow, 0);
    EXPECT_EQ(MoveUpInColumn(s), "");
    EXPECT_EQ(s.ActiveRow, 1);  // from row 0 to the last
    EXPECT_EQ(MoveToNeighbour(s, 1, true), "");
    EXPECT_EQ(s.ActiveColumn, 2);  // the empty column is passed over
    s.ActiveColumn = 1;
    s.ActiveRow = -1;
    // On an empty column the key is accepted without a refusal, and the description then says that
    // the column is empty.
    EXPECT_EQ(GoToFirstRow(s), "");
    EXPECT_EQ(DescribeActiveCard(s, true, true), "Column 2 is empty.");
    EXPECT_EQ(SwitchZone(s), "");
    EXPECT_EQ(DescribeActiveCard(s, true, true), "5 of Diamonds.. Free.");
    // Going left from cell 1 passes the empty cell 0 and comes round to cell 3.
    EXPECT_EQ(MoveToNeighbour(s, -1, true), "");
    EXPECT_EQ(s.ActiveFreeCell, 3);  // wrapping over the four cells
    EXPECT_EQ(MoveUpInColumn(s), "The up arrow doesn't work in the Free cells.");
    EXPECT_EQ(GoToLastRow(s), "The end key only works in the Columns zone.");

    // Only the top home card is stored; the 2 counts as home because the top heart is the 3.
    EXPECT_EQ(LocateCard(s, 2, 'H').text, "2 of Hearts. is already in the Home cells. The top card is the 3 of Hearts.");
    const Located free = LocateCard(s, 5, 'D');
    EXPECT_EQ(free.text, "5 of Diamonds. is in the Free cells.");
    EXPECT_EQ(free.zone, kZoneFreeCells);
    EXPECT_EQ(LocateCard(s, 8, 'H').text, "8 of Hearts. is card 2, of 2, in column 1.");
    s.ActiveZone = kZoneCellColumns;
    s.ActiveColumn = 2;
    s.ActiveRow = 0;
    s.FreeCells = {};
    EXPECT_EQ(NextRankOfActive(s, 1).rank, 13);
    s.ActiveColumn = 0;
    s.ActiveRow = 0;
    // Clearing FreeCells directly leaves ActiveFreeCell on a cell that is now empty, so the cursor
    // is chosen anew before the zone switch is tried.
    SelectFirstFreeCell(s);
    EXPECT_EQ(SwitchZone(s),
              "The current zone cannot be switched to the Free Cells, because all of the Free Cells are empty.");
    // Ranks do not wrap round: nothing follows the king, and nothing comes before the ace.
    FreecellState king = Position({{{"KS"}}, {}, {}});
    EXPECT_EQ(NextRankOfActive(king, 1).refusal, "There is no card higher in rank than the King.");
    FreecellState ace = Position({{{"AS"}}, {}, {}});
    EXPECT_EQ(NextRankOfActive(ace, -1).refusal, "There is no card lower in rank than the Ace.");
}
