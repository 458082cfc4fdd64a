/*
 * Tests the Klondike rules without a window: the deal, the saved record, passes through the stock,
 * moves to columns and home cells, the spoken texts and thirty random games. Build turns a Layout
 * of short card names into a KlondikeState, and the tests then ask the model's check functions and
 * apply what they allow. Within a test the same state is usually carried on, so later expectations
 * depend on the moves before them, and inserting a step can change what follows.
 */
#include "KlondikeModel.h"
#include "LayoutFixtures.h"

#include <gtest/gtest.h>

#include "RecordCases.h"

#include <set>

using namespace korvane::sevenpiles;
using korvane::RecordBuffer;
using korvane::klondike::CardOf;
using namespace korvane::klondike::fixtures;

namespace {

// A position in card names such as "TS" for the ten of spades, with # in front of a face-down
// card. Columns left off the end are empty: three entries with the middle one empty leave five
// empty columns.
struct Layout {
    std::vector<std::vector<std::string>> columns;
    std::vector<std::string> stock;   // first entry at the bottom
    std::vector<std::string> turnUp;  // last entry on top
    std::vector<std::string> home;    // top cards of cells 1..
};

// A layout may leave out most of the deck, which is enough for the move functions.
// KlondikeState::Check wants every card in one place, so a state meant for it needs all 52.
KlondikeState Build(const Layout& l, int activeColumn = 0, int activeRow = -2) {
    KlondikeState s;
    PlaceColumns(s, l.columns);
    for (const std::string& t : l.stock) {
        s.Stock[static_cast<std::size_t>(s.StockCount++)] = Card(t);
        // Face states belong to the card's Id, so putting a card into Stock does not turn it face
        // down; that has to be set as well.
        s.FaceStates[static_cast<std::size_t>(Card(t).Id)] = kFaceDown;
    }
    for (const std::string& t : l.turnUp) s.TurnUp[static_cast<std::size_t>(s.TurnUpCount++)] = Card(t);
    // The card named is the top one and stands for those below it: "QS" puts twelve spades home.
    for (std::size_t i = 0; i < l.home.size(); ++i) s.HomeCells[i] = TCardCell{1, Card(l.home[i])};
    SetActivePlace(s, activeColumn, activeRow);
    s.ActiveZone = kZoneColumns;
    return s;
}

}  // namespace

TEST(KlondikeDeal, TwentyEightInTheColumnsAndTwentyFourInTheStock) {
    Deck deck = ShuffledDeck(5);
    KlondikeState s;
    DealCards(s, deck);
    std::set<int> ids;
    int faceUp = 0;
    for (int c = 0; c < kColumns; ++c) {
        ASSERT_EQ(s.count(c), c + 1);
        for (int r = 0; r <= c; ++r) {
            ids.insert(s.card(c, r).Id);
            EXPECT_EQ(s.faceDown(s.card(c, r)), r != c);
            faceUp += !s.faceDown(s.card(c, r));
        }
    }
    EXPECT_EQ(faceUp, 7);
    // The deal takes cards from the end of the deck, 51 first. The columns use 1 + 2 + ... + 7 =
    // 28 cards, so 0 to 23 remain and form the stock in the same order.
    EXPECT_EQ(s.card(0, 0).Id, deck.at(51).Id);
    EXPECT_EQ(s.card(1, 0).Id, deck.at(50).Id);
    ASSERT_EQ(s.StockCount, 24);
    for (int j = 0; j < 24; ++j) {
        EXPECT_EQ(s.Stock[static_cast<std::size_t>(j)].Id, deck.at(j).Id);
        EXPECT_TRUE(s.faceDown(s.Stock[static_cast<std::size_t>(j)]));
        ids.insert(s.Stock[static_cast<std::size_t>(j)].Id);
    }
    // The set drops duplicates, so 52 entries from 28 + 24 inserts prove that no card was dealt
    // twice.
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(s.TurnUpCount, 0);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 0);
    EXPECT_EQ(s.ActiveZone, kZoneColumns);

    const RecordBuffer b = s.encode();
    EXPECT_EQ(b.size(), 3448u);
    // The offsets pin the saved layout. A card takes 8 bytes, so 24 stock cards end at 192, where
    // their count lies. The column counts start at 3356 with 4 bytes each, and 24 bytes on is the
    // seventh.
    EXPECT_EQ(b.getInteger(192), 24);
    EXPECT_EQ(b.getInteger(3356 + 24), 7);
    EXPECT_EQ(b.getByte(3392), 2);
    auto back = KlondikeState::decode(b);
    ASSERT_TRUE(back);
    // Comparing the bytes again covers every field the record holds, not only those read above.
    EXPECT_EQ(back->encode().bytes(), b.bytes());
}

TEST(KlondikeRecord, CorruptStatesAreRefused) {
    KlondikeState s;
    Deck deck = ShuffledDeck(1);
    DealCards(s, deck);
    // One turned card gives the record a turn-up pile of one, so the patches below can spoil that
    // part too.
    ASSERT_TRUE(TurnStockCard(s) == StockTurn::Turned);
    const RecordBuffer good = s.encode();
    ASSERT_TRUE(KlondikeState::Check(good, 0));
    // Each patch spoils one field of a good record. The flag at the end is true for fields of a
    // single byte. Raising the turn-up count from 1 to 2 brings one more slot into play, and as
    // the whole deck is already placed, whatever card it holds is one too many.
    const RecordPatch patches[] = {
        {"stock 25", 192, 25, false},        {"turn-up 2 (a card twice)", 388, 2, false},
        {"used 2", 392, 2, true},           {"home cell flag 3", 396, 3, true},
        {"column count 60", 3356, 60, false}, {"active row 5", 3388, 5, false},
        {"zone 0", 3392, 0, true},          {"face state 9", 3393, 9, true},
    };
    for (const RecordPatch& p : patches) EXPECT_FALSE(KlondikeState::Check(p.applyTo(good), 0)) << p.what;
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{0, "a stock card"}, {192, "stock count"}, {196, "the turn-up card"}, {388, "turn-up count"},
         {444, "a column card"}, {3356, "column count"}, {3384, "active column"}, {3388, "active row"}},
        [](const RecordBuffer& b) { return KlondikeState::Check(b, 0); });
    // A home cell holding a card that still lies elsewhere.
    RecordBuffer b = good;
    TCardCell{1, s.card(6, 6)}.write(b, 396);
    EXPECT_FALSE(KlondikeState::Check(b, 0));
    // The last card moved home wins the game: a position in play has one to
    // go (here the king of spades, with its queen in home cell 4).
    const KlondikeState last = Build({{{"KS"}}, {}, {}, {"KC", "KD", "KH", "QS"}}, 0, 0);
    // The edits belong together. Cells take 12 bytes, so 396 + 36 is the fourth; its card becomes
    // the king of spades with rank 13, column 1 drops to no cards and the active row to -1. The
    // result is consistent, which leaves the missing card to play as the reason to refuse it.
    korvane::testing::ExpectStates(
        last.encode(), 0,
        {{"every card home", {{396 + 36 + 4, Card("KS").Id}, {396 + 36 + 9, 13, true}, {3356, 0}, {3388, -1}}}},
        [](const RecordBuffer& r) { return KlondikeState::Check(r, 0); });
}

TEST(KlondikeStock, TurningPassesAndTheEndOfTheStock) {
    // The last stock entry is on top, so the four of clubs is turned first and the two last.
    KlondikeState s = Build({{{"KS"}}, {"2C", "3C", "4C"}, {}, {}});
    EXPECT_EQ(TurnStockCard(s), StockTurn::Turned);
    EXPECT_EQ(s.turnUpTop().Id, Card("4C").Id);
    EXPECT_FALSE(s.faceDown(s.turnUpTop()));
    EXPECT_EQ(s.ActiveZone, kZoneTurnUp);
    TurnStockCard(s);
    TurnStockCard(s);
    EXPECT_EQ(s.StockCount, 0);
    // The stock is empty and nothing was used, so the pile is not turned over and its three cards
    // stay.
    EXPECT_EQ(TurnStockCard(s), StockTurn::NoCardUsed);
    EXPECT_EQ(s.TurnUpCount, 3);

    // Set by hand in place of a real move, to allow the next pass.
    s.CardUsedThisPass = 1;
    EXPECT_EQ(TurnStockCard(s), StockTurn::TurnedOver);
    EXPECT_EQ(s.CardUsedThisPass, 0);
    EXPECT_EQ(s.turnUpTop().Id, Card("4C").Id);  // the first card of the last pass again
    // Three cards went back and one was turned again, which leaves two.
    EXPECT_EQ(s.StockCount, 2);
    EXPECT_EQ(s.Stock[1].Id, Card("3C").Id);
    EXPECT_TRUE(s.faceDown(s.Stock[0]));

    KlondikeState empty = Build({{{"KS"}}, {}, {}, {}});
    EXPECT_EQ(TurnStockCard(empty), StockTurn::Exhausted);
    EXPECT_TRUE(LostWithoutAsking(empty));
    // One turn-up card is left here, so with the stock emptied the used flag alone decides: set,
    // the game goes on; clear, it is lost.
    s.CardUsedThisPass = 1;
    s.StockCount = 0;
    EXPECT_FALSE(LostWithoutAsking(s));
    s.CardUsedThisPass = 0;
    EXPECT_TRUE(LostWithoutAsking(s));
}

TEST(KlondikeMoves, TurnUpToColumns) {
    KlondikeState s = Build({{{"KS"}, {}, {"#2D", "8C"}}, {}, {"KH", "QH"}, {}});
    s.ActiveZone = kZoneTurnUp;
    // Column 2 is empty and takes only a king, so the queen is refused there but fits on the black
    // king in column 1.
    MoveCheck queen = CheckMoveToColumn(s, 1);
    EXPECT_EQ(queen.verdict, MoveVerdict::Refused);
    EXPECT_EQ(queen.text, "You cannot move the Queen of Hearts. to column 2");
    MoveCheck onKing = CheckMoveToColumn(s, 0);
    EXPECT_EQ(onKing.text, "Moving the Queen of Hearts. to column 1.");
    ApplyMoveToColumn(s, 0);
    EXPECT_EQ(s.count(0), 2);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 1);
    EXPECT_EQ(s.ActiveZone, kZoneColumns);
    EXPECT_EQ(s.CardUsedThisPass, 1);

    // The move before switched to the columns, so the turn-up zone has to be chosen again for the
    // king now on top.
    s.ActiveZone = kZoneTurnUp;  // the king of hearts
    EXPECT_EQ(CheckMoveToColumn(s, 1).verdict, MoveVerdict::Card);
    ApplyMoveToColumn(s, 1);
    EXPECT_EQ(s.card(1, 0).Id, Card("KH").Id);
    EXPECT_EQ(s.TurnUpCount, 0);
}

TEST(KlondikeMoves, ColumnsBlocksKingsAndExposedCards) {
    // Column 1: face-down 3D, then 9H 8C 7D; column 2 ends on the black ten;
    // column 3 holds a king-headed block; column 4 a lone king; 5 is empty.
    KlondikeState s = Build({{{"#3D", "9H", "8C", "7D"}, {"TS"}, {"KD", "QS"}, {"KC"}, {}}, {}, {}, {}}, 0, 1);
    // Row 1 is the nine of hearts, so the whole run 9H 8C 7D moves onto the black ten, giving
    // column 2 its four cards.
    MoveCheck block = CheckMoveToColumn(s, 1);
    ASSERT_EQ(block.verdict, MoveVerdict::Block);
    EXPECT_EQ(block.text, "Moving active block to column 2.");
    s.StockCount = 0;
    ApplyMoveToColumn(s, 1);
    EXPECT_EQ(s.count(1), 4);
    EXPECT_EQ(s.count(0), 1);
    EXPECT_EQ(s.ActiveRow, 0);
    EXPECT_FALSE(s.faceDown(s.card(0, 0)));  // turned up
    EXPECT_EQ(s.CardUsedThisPass, 1);       // with the stock empty it counts

    // The three of diamonds just turned up is active, and column 5 is empty: not being a king, it
    // is refused.
    EXPECT_EQ(CheckMoveToColumn(s, 4).text, "You cannot move the active card to column 5");
    EXPECT_EQ(CheckMoveToColumn(s, 0).verdict, MoveVerdict::Refused);

    // A king already at row 0 would gain nothing from another empty column. The refusal has one
    // wording for a block and another, checked next, for a king alone.
    s.ActiveColumn = 2;
    s.ActiveRow = 0;
    EXPECT_EQ(CheckMoveToColumn(s, 4).text,
              "The block of cards, headed by the King of Diamonds. is already at the top of a column. The block has "
              "not been moved.");
    s.ActiveColumn = 3;
    EXPECT_EQ(CheckMoveToColumn(s, 4).text,
              "The King of Clubs. is already at the top of a column. The card has not been moved.");
    // A red seven needs a black eight, and column 3 ends on the queen of spades.
    s.ActiveColumn = 1;
    s.ActiveRow = 3;  // the seven of diamonds alone
    EXPECT_EQ(CheckMoveToColumn(s, 2).text, "You cannot move the active card to column 3");
    s.ActiveColumn = 4;
    s.ActiveRow = -1;
    EXPECT_EQ(CheckMoveToColumn(s, 0).text, "Column 5 is empty.");
}

TEST(KlondikeMoves, TargetChoice) {
    KlondikeState s = Build({{{"#3D", "9H", "8C"}, {"8D"}, {"#4C", "KD"}, {}, {"9S"}, {"9C"}, {"KH"}}, {}, {"5H"}, {}});
    s.ActiveZone = kZoneTurnUp;
    TargetSearch none = FindTargetColumns(s);
    EXPECT_TRUE(none.targets.empty());
    // No black six lies in the columns, so the list is empty, yet the card's name is still filled
    // in for the message.
    EXPECT_EQ(none.cardName, "5 of Hearts.");

    s.ActiveZone = kZoneColumns;
    s.ActiveColumn = 1;
    s.ActiveRow = 0;
    // Targets hold column indexes from 0, so these are columns 5 and 6 with their black nines. The
    // flag is true for an empty column, as with the king further down.
    EXPECT_EQ(FindTargetColumns(s).targets, (std::vector<TargetColumn>{{4, false}, {5, false}}));
    s.ActiveColumn = 0;
    s.ActiveRow = 1;  // the nine of hearts heading a block: no black ten
    EXPECT_TRUE(FindTargetColumns(s).targets.empty());

    s.ActiveColumn = 2;
    s.ActiveRow = 1;  // a king under a face-down card: the first empty column
    EXPECT_EQ(FindTargetColumns(s).targets, (std::vector<TargetColumn>{{3, true}}));
    s.ActiveColumn = 6;
    s.ActiveRow = 0;  // a king at the top of its column: nothing
    EXPECT_TRUE(FindTargetColumns(s).targets.empty());
    // The face-down four of clubs gets a refusal text, unlike a movable card that merely finds no
    // column.
    s.ActiveColumn = 2;
    s.ActiveRow = 0;
    EXPECT_EQ(FindTargetColumns(s).refusal, "The card is neither exposed, nor part of a block, and so cannot be moved.");
}

TEST(KlondikeHome, MovesHomeAndTheirTexts) {
    KlondikeState s = Build({{{"#5S", "2H"}, {"AC", "QS"}}, {}, {"AH"}, {}});
    s.ActiveZone = kZoneTurnUp;
    HomeCheck ace = CheckMoveToHomeCells(s);
    ASSERT_TRUE(ace.allowed);
    // The announcement from the turn-up pile ends in a space and the one from a column, checked
    // below, does not; both are compared exactly.
    EXPECT_EQ(ace.text, "Moving Ace of Hearts. to the home cells. ");
    ApplyMoveCardHome(s, ace.source, ace.column, ace.cell);
    EXPECT_EQ(s.HomeCells[0].Card.Id, Card("AH").Id);
    EXPECT_EQ(s.ActiveZone, kZoneColumns);
    EXPECT_EQ(s.CardUsedThisPass, 1);

    HomeCheck two = CheckMoveToHomeCells(s);
    ASSERT_TRUE(two.allowed);
    EXPECT_EQ(two.text, "Moving 2 of Hearts. to the home cells.");
    // With the stock empty and the flag cleared, the flag found set afterwards can only come from
    // this move, which turns up the five of spades.
    s.StockCount = 0;
    s.CardUsedThisPass = 0;
    ApplyMoveCardHome(s, two.source, two.column, two.cell);
    EXPECT_EQ(s.HomeCells[0].Card.Rank, 2);
    EXPECT_EQ(s.ActiveRow, 0);
    EXPECT_FALSE(s.faceDown(s.card(0, 0)));
    EXPECT_EQ(s.CardUsedThisPass, 1);
    // One cell is occupied, but its two of hearts counts for the ace as well.
    EXPECT_EQ(CountHomeCards(s), 2);

    EXPECT_EQ(CheckMoveToHomeCells(s).text, "You cannot move the 5 of Spades. to a home cell.");
    // The ace of clubs would have a free cell, but it lies under the queen of spades.
    s.ActiveColumn = 1;
    s.ActiveRow = 0;
    EXPECT_EQ(CheckMoveToHomeCells(s).text, "You can only move an exposed card to a home cell.");
    s.ActiveColumn = 2;
    s.ActiveRow = -1;
    EXPECT_EQ(CheckMoveToHomeCells(s).text, "The column is empty. You cannot move a card to the Home cells.");
}

TEST(KlondikeHome, AutoMoveSafety) {
    // The five of hearts waits while a black four that cannot go home lies
    // in a column or on the turn-up pile.
    KlondikeState s = Build({{{"#4C", "9D"}, {"5H"}, {"AS"}, {"2D"}}, {}, {}, {"4H", "2C"}});
    // Clubs are home only up to the two, so the face-down four of clubs in column 1 cannot follow
    // yet and still counts against the five of hearts.
    EXPECT_FALSE(CanAutoMove(s, Card("5H")));
    EXPECT_TRUE(CanAutoMove(s, Card("AS")));
    // True although no ace of diamonds is home: CanAutoMove says only that the card need not be
    // held back, and whether a cell takes it is a separate question.
    EXPECT_TRUE(CanAutoMove(s, Card("2D")));
    auto first = FindAutoMove(s);
    ASSERT_TRUE(first);
    // Column 1 ends on a nine no cell takes, and the five of hearts in column 2 has a cell but
    // must wait, so the search gets as far as column 3.
    EXPECT_EQ(first->column, 2);  // the ace of spades, column 3
    EXPECT_EQ(first->cell, 2);    // the first empty cell

    s.HomeCells[1].Card = Card("3C");  // the four of clubs can go home now
    EXPECT_TRUE(CanAutoMove(s, Card("5H")));
    s.HomeCells[1].Card = Card("2C");
    // The four of clubs is replaced, leaving the four of spades as the only black four that can
    // hold the five back.
    s.Columns[0][0] = Card("9C");
    s.TurnUp[0] = Card("4S");
    s.TurnUpCount = 1;
    EXPECT_FALSE(CanAutoMove(s, Card("5H")));  // the four of spades on the turn-up pile
    s.TurnUp[1] = Card("KD");
    s.TurnUpCount = 2;
    EXPECT_TRUE(CanAutoMove(s, Card("5H")));  // under the top it holds nothing back
}

TEST(KlondikeTexts, DescriptionsNavigationAndLocate) {
    KlondikeState s = Build({{{"#3D", "9H", "8C", "7D"}, {}, {"KC"}}, {"4S"}, {"JH"}, {"2S"}}, 0, 1);
    // A card's name carries its own full stop, which is why many of these texts show two in a row.
    // They are part of the expected wording.
    EXPECT_EQ(DescribeActiveCard(s, true), "9 of Hearts. through 7 of Diamonds.. Column 1. ");
    s.ActiveRow = 3;
    EXPECT_EQ(DescribeActiveCard(s, false), "7 of Diamonds.. Exposed. ");
    StepDown(s);  // from the last card to the first face-up card
    EXPECT_EQ(s.ActiveRow, 1);
    StepUp(s);  // above is face down: to the last card
    EXPECT_EQ(s.ActiveRow, 3);
    StepColumn(s, +1);  // skips the empty column 2
    EXPECT_EQ(s.ActiveColumn, 2);
    // Columns 4 to 7 are empty too, so the step to the right wraps round to column 1.
    StepColumn(s, +1);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 1);  // the first row of the block

    EXPECT_EQ(SwitchZone(s), "");
    EXPECT_EQ(DescribeActiveCard(s, true), "Jack of Hearts.. Turn up.");
    EXPECT_EQ(StepUp(s), "The up arrow doesn't work in the Turn up zone.");
    EXPECT_EQ(GoEnd(s), "The end key only works in the Columns zone.");
    s.TurnUpCount = 0;
    // The zone is still the turn-up pile, so this first switch goes back to the columns; only the
    // next one is refused for the empty pile.
    SwitchZone(s);
    EXPECT_EQ(SwitchZone(s),
              "The current zone cannot be switched to the Turn up pile, because the Turn up pile is empty.");
    // Only the count was lowered, so raising it brings the jack of hearts back.
    s.TurnUpCount = 1;

    // The ace is found through the two of spades on top of its cell, which stands for both cards.
    EXPECT_EQ(LocateCard(s, 1, 'S').text, "Ace of Spades. is already in the Home cells. The top card is:2 of Spades.");
    EXPECT_EQ(LocateCard(s, 11, 'H').text, "Jack of Hearts. is the exposed Turn up.");
    const Located eight = LocateCard(s, 8, 'C');
    EXPECT_EQ(eight.text, "8 of Clubs. is card 3, of 4, in column 1.");
    EXPECT_TRUE(eight.movesActive);
    EXPECT_EQ(LocateCard(s, 3, 'D').text, "The 3 of Diamonds. cannot be located, because it is not yet face up.");
    // This card lies in the stock, yet the answer matches that for a face-down column card, so it
    // does not give the place away.
    EXPECT_EQ(LocateCard(s, 4, 'S').text, "The 4 of Spades. cannot be located, because it is not yet face up.");

    EXPECT_EQ(SpeakTurnUpCard(s), "Turn up. Jack of Hearts..");
    EXPECT_EQ(SpeakHomeCells(s), std::vector<std::string>{"Home cell 1, 2 of Spades.."});
    EXPECT_EQ(SpeakEmptyColumns(s), "There are 5 empty columns.");
    // The stock itself holds one card; the figure of 2 fits that card plus the one on the turn-up
    // pile.
    EXPECT_EQ(SpeakStockSummary(s), "2 cards left in the stock. 1 face down cards in column 1. ");
    KlondikeState bare;
    EXPECT_EQ(SpeakHomeCells(bare), std::vector<std::string>{"All of the Home cells are empty."});
    EXPECT_EQ(SpeakTurnUpCard(bare), "The Turn up pile is empty.");
}

TEST(KlondikePlay, RandomGamesKeepEveryCardInOnePlace) {
    int moves = 0;
    // The seeds are fixed, so a failing game can be played again from the seed and step in the
    // message.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        korvane::Random rng(seed);
        Deck deck;
        deck.Shuffle(rng);
        KlondikeState s;
        DealCards(s, deck);
        // The limit is needed because many random games never reach 52 home cards.
        for (int step = 0; step < 600 && CountHomeCards(s) < 52; ++step) {
            while (auto home = FindAutoMove(s)) ApplyMoveCardHome(s, home->source, home->column, home->cell);
            const int choice = rng.below(4);
            if (choice == 0) {
                if (TurnStockCard(s) == StockTurn::NoCardUsed) s.CardUsedThisPass = 1;  // keep the game going
            } else {
                // One choice in four tries the turn-up card, and falls back to the columns when
                // that pile is empty.
                s.ActiveZone = choice == 1 && s.hasTurnUp() ? kZoneTurnUp : kZoneColumns;
                s.ActiveColumn = rng.below(kColumns);
                s.ActiveRow = FirstBlockRow(s, s.ActiveColumn);
                const int target = rng.below(kColumns);
                // Random pairs are mostly illegal, so a move is applied only after its check
                // allows it; a refused card is then tried on the home cells.
                if (CheckMoveToColumn(s, target).verdict != MoveVerdict::Refused) {
                    ApplyMoveToColumn(s, target);
                    ++moves;
                } else if (const HomeCheck h = CheckMoveToHomeCells(s); h.allowed) {
                    ApplyMoveCardHome(s, h.source, h.column, h.cell);
                    ++moves;
                }
            }
            // A won position is no longer one in play, and the check says so.
            ASSERT_EQ(KlondikeState::Check(s.encode(), 0), CountHomeCards(s) < 52) << "seed " << seed << " step " << step;
        }
    }
    // Guards against games that pass the checks because hardly anything moved. Stock turns and
    // automatic moves are not in this count.
    EXPECT_GT(moves, 200);
}
