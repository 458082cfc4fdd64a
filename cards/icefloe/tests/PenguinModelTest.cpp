#include "PenguinModel.h"
#include "CellsFixtures.h"

#include <gtest/gtest.h>

#include "RecordCases.h"

#include <set>

using namespace korvane::icefloe;
using namespace korvane::klondike;
using korvane::RecordBuffer;
using namespace korvane::klondike::fixtures;

namespace {

// A position with the beak; home cells give their top cards.
PenguinState Position(const std::string& beak, const CellsPlaces& p, int activeColumn = 0, int activeRow = -2,
                      int rest = -1) {
    PenguinState s;
    s.Beak = Card(beak);
    PlaceCells(s, p, rest, activeColumn, activeRow);
    return s;
}

}  // namespace

TEST(PenguinDeal, TheBeakItsMatesAndSevenColumnsOfSeven) {
    for (std::uint64_t seed : {3u, 11u, 40u}) {
        Deck deck = ShuffledDeck(seed);
        const TDeckCard beak = deck.at(51);
        std::vector<int> mates;  // in the order they are dealt
        for (int k = 50; k >= 0; --k)
            if (deck.at(k).Rank == beak.Rank) mates.push_back(deck.at(k).Id);
        PenguinState s;
        ASSERT_TRUE(DealCards(s, deck));
        EXPECT_EQ(s.Beak.Id, beak.Id);
        EXPECT_EQ(s.card(0, 0).Id, beak.Id);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.HomeCells[static_cast<std::size_t>(i)].Card.Id, mates[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(s.HomeCells[3].Occupied);
        for (int c = 0; c < 7; ++c) EXPECT_EQ(s.count(c), 7);
        EXPECT_EQ(s.ActiveRow, FirstBlockRow(s, 0, true));
        EXPECT_TRUE(PenguinState::Check(s.encode(), 0));
    }
    Deck deck = ShuffledDeck(3);
    PenguinState s;
    DealCards(s, deck);
    const RecordBuffer b = s.encode();
    ASSERT_EQ(b.size(), 3096u);
    EXPECT_EQ(b.getByte(84), 1);  // home cell 1 occupied
    EXPECT_EQ(b.getInteger(132), s.Beak.Id);
    EXPECT_EQ(b.getInteger(3044), 7);
    EXPECT_EQ(b.getInteger(3072), s.Beak.Id);
    EXPECT_EQ(b.getInteger(3080), 0);
    EXPECT_EQ(b.getInteger(3084), s.ActiveRow);
    EXPECT_EQ(b.getInteger(3088), -1);
    EXPECT_EQ(b.getByte(3092), 2);
    auto back = PenguinState::decode(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode().bytes(), b.bytes());

    // A deck that is not whole (the beak's mates replaced) fails the deal.
    Deck broken = ShuffledDeck(3);
    for (auto& c : broken.cards())
        if (c.Rank == broken.at(51).Rank && c.Id != broken.at(51).Id) c = CardOf(c.Id % 13 == 0 ? 1 : 0);
    PenguinState failed;
    EXPECT_FALSE(DealCards(failed, broken));
    EXPECT_EQ(std::string(kDealFailed),
              "Dealing the cards failed! There is a program error! Hit N to deal another game and continue.");
}

TEST(PenguinRecord, CorruptStatesAreRefused) {
    PenguinState s = Position("7H", {{{"6S", "5S"}}, {"", "", "KD"}, {"7C", "7D", "7S"}}, 0, -2, 6);
    const RecordBuffer good = s.encode();
    ASSERT_TRUE(PenguinState::Check(good, 0));
    EXPECT_EQ(good.getInteger(3088), 2);
    const RecordPatch patches[] = {
        {"beak id 52", 3072, 52, false},         {"free cell flag 3", 24, 3, true},
        {"active free cell 7", 3088, 7, false},  {"active free cell on an empty cell", 3088, 6, false},
        {"zone 3", 3092, 3, true},               {"column count 53", 3044, 53, false},
        {"active column 7", 3080, 7, false},     {"home cell flag 2", 84, 2, true},
    };
    for (const RecordPatch& p : patches) EXPECT_FALSE(PenguinState::Check(p.applyTo(good), 0)) << p.what;
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{28, "a free cell's card"}, {88, "a home cell's card"}, {132, "a column card"}, {3044, "column count"},
         {3072, "the beak"}, {3080, "active column"}, {3084, "active row"}, {3088, "active free cell"}},
        [](const RecordBuffer& b) { return PenguinState::Check(b, 0); });
    RecordBuffer twice = good;
    TCardCell{1, Card("6S")}.write(twice, 0);  // a column card in a free cell too
    EXPECT_FALSE(PenguinState::Check(twice, 0));
    // The last card moved home wins the game: a position in play has one to
    // go (beak 7: the 6 of spades ends its suit, the 5 in home cell 4).
    const PenguinState last = Position("7H", {{{"6S"}}, {}, {"6C", "6D", "6H", "5S"}}, 0, 0);
    korvane::testing::ExpectStates(
        last.encode(), 0, {{"every card home", {{120 + 4, Card("6S").Id}, {120 + 9, 6, true}, {3044, 0}, {3084, -1}}}},
        [](const RecordBuffer& r) { return PenguinState::Check(r, 0); });
}

TEST(PenguinRules, WrappingRanksSuitBuildsAndTheBeaksEmptyColumns) {
    EXPECT_EQ(NextRankUp(13, true), 1);
    EXPECT_EQ(NextRankDown(1, true), 13);
    EXPECT_EQ(NextRankUp(13, false), 14);
    // Beak 7: columns take the 6 alone; 2, ace, king of spades is a block.
    PenguinState s = Position("7H", {{{"2S", "AS", "KS"}, {"3S"}, {}, {"AD"}, {"6C"}, {"QD", "JD"}}, {}, {"KH"}}, 0, 0);
    EXPECT_TRUE(IsMovableBlock(s, 0, 0, true).movable);
    EXPECT_EQ(DescribeActiveCard(s, true, true), "2 of Spades. through King of Spades.. Column 1. ");
    EXPECT_TRUE(BlockFitsSpace(s, 0, 0, 1));  // no free cells needed
    const MoveCheck block = CheckMoveToColumn(s, 1, true);
    EXPECT_EQ(block.verdict, MoveVerdict::Block);
    EXPECT_EQ(block.text, "Moving active block to column 2.");
    EXPECT_EQ(SpeakBeak(s), "The beak is 7 of Hearts.. So only a 6 can be moved to an empty column.");
    // A king goes onto the ace of its suit only.
    PenguinState k = Position("7H", {{{"2S", "KD"}, {"3S"}, {}, {"AD"}, {"6C"}}, {}, {}}, 0, -2);
    EXPECT_EQ(CheckMoveToColumn(k, 3, true).text, "Moving the King of Diamonds. to column 4.");
    const MoveCheck empty = CheckMoveToColumn(k, 2, true);
    EXPECT_EQ(empty.text, "You cannot move the active card to column 3");
    EXPECT_EQ(empty.more, "Only a 6 can be moved to an empty column.");
    k.ActiveColumn = 4;
    k.ActiveRow = 0;
    EXPECT_EQ(CheckMoveToColumn(k, 2, true).text, AlreadyAtTopText("6 of Clubs.", true));
    k.ActiveColumn = 0;
    k.ActiveRow = 0;  // the 2 of spades heads no block
    EXPECT_EQ(CheckMoveToColumn(k, 1, true).text, "The card is neither exposed, nor part of a block.");
    EXPECT_EQ(ChooseTargetColumn(k, true).texts,
              std::vector<std::string>{"The card is neither exposed, nor part of a block."});
    // A home cell holding a king takes the ace of its suit next.
    EXPECT_EQ(FindHomeCellFor(s.HomeCells, Card("AH"), s.homeRule()), 0);
    EXPECT_EQ(FindHomeCellFor(s.HomeCells, Card("7D"), s.homeRule()), 1);  // the first empty cell takes a 7
}

TEST(PenguinRules, AWholeSuitNeverGoesOntoItsOwnColumn) {
    // Beak 5: the whole of spades from 4 down, wrapping, ends with the 5.
    CellsPlaces p{{{"4S", "3S", "2S", "AS", "KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S"}, {"6H"}},
                  {}, {"5H", "5D", "5C"}};
    PenguinState s = Position("5S", p, 0, 0, 6);
    ASSERT_TRUE(PenguinState::Check(s.encode(), 0));
    ASSERT_TRUE(Follows(s, s.lastCard(0), s.card(0, 0)));  // the head would fit its own last card
    EXPECT_TRUE(FindTargetColumns(s, true).empty());
    EXPECT_EQ(CheckMoveToColumn(s, 0, true).text, "You cannot move the active card to column 1");
    // A 4 at the top of its column with no empty column for it.
    EXPECT_EQ(ChooseTargetColumn(s, true).texts,
              std::vector<std::string>{"The 4 of Spades. is already at the top of a column."});
    s.ActiveColumn = 1;
    s.ActiveRow = 0;
    EXPECT_EQ(ChooseTargetColumn(s, true).texts,
              (std::vector<std::string>{"You cannot move the 6 of Hearts. to a column.",
                                        "Only a 4 can be moved to an empty column."}));
}

TEST(PenguinMoves, FreeCellsHomeCellsAndAutoMoves) {
    PenguinState s =
        Position("7H", {{{"KC", "QC", "JC"}, {"8H"}, {"6D", "8D"}}, {"5D", "", "8C"}, {"7D", "7C", "7S"}}, 0, 0);
    EXPECT_EQ(CheckMoveToFreeCells(s, true).verdict, MoveVerdict::Block);  // three cards, five empty cells
    s.FreeCells[3] = TCardCell{1, Card("2D")};
    s.FreeCells[4] = TCardCell{1, Card("3D")};
    s.FreeCells[5] = TCardCell{1, Card("4D")};
    EXPECT_EQ(CheckMoveToFreeCells(s, true).text, "There are not enough empty free cells to move this block.");
    // Every card a home cell takes goes home, columns before free cells,
    // whatever lower cards lie about.
    const auto first = FindAutoMove(s);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->fromFreeCell);
    EXPECT_EQ(first->index, 2);  // the 8 of diamonds
    ApplyMoveCardHome(s, *first, true);
    EXPECT_EQ(s.ActiveColumn, 2);
    EXPECT_EQ(s.ActiveRow, 0);
    const auto second = FindAutoMove(s);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->fromFreeCell);
    EXPECT_EQ(second->index, 2);  // the 8 of clubs
    ApplyMoveCardHome(s, *second, true);
    EXPECT_EQ(s.ActiveFreeCell, 0);
    EXPECT_FALSE(FindAutoMove(s));
}

TEST(PenguinCursor, LocateSearchesFreeCellsThenColumnsAndWraps) {
    PenguinState s = Position("7H", {{{"2S", "AS"}, {"KS"}}, {"", "QS"}, {"7D", "7C", "7S"}}, 0, -2);
    EXPECT_EQ(LocateCard(s, 12, 'S').text, "Queen of Spades. is in the Free cells.");
    EXPECT_EQ(LocateCard(s, 13, 'S').text, "King of Spades. is card 1, of 1, in column 2.");
    EXPECT_EQ(LocateCard(s, 7, 'S').text, "7 of Spades. is already in the Home cells.");
    const NextRankSearch below = NextRankOfActive(s, -1);  // below the ace: the king
    EXPECT_EQ(below.rank, 13);
    EXPECT_EQ(below.suit, 'S');
    s.ActiveColumn = 1;
    s.ActiveRow = 0;
    EXPECT_EQ(NextRankOfActive(s, 1).rank, 1);  // above the king: the ace
    EXPECT_EQ(DescribeActiveCard(s, false, true), "King of Spades.. Exposed. ");
    SelectFirstFreeCell(s);
    s.ActiveZone = kZoneFreeCells;
    s.FreeCells[1] = TCardCell{};
    s.ActiveFreeCell = -1;
    EXPECT_EQ(DescribeActiveCard(s, false, true), "All of the Free cells are empty.");
}
