#include "ScorpionModel.h"
#include "LayoutFixtures.h"

#include <gtest/gtest.h>

#include "RecordCases.h"

#include <set>

using namespace korvane::clawdeck;
using korvane::RecordBuffer;
using korvane::klondike::CardOf;
using namespace korvane::klondike::fixtures;

namespace {

ScorpionState Build(const Columns& columns, int activeColumn = 0, int activeRow = -2) {
    ScorpionState s;
    PlaceColumns(s, columns);
    SetActivePlace(s, activeColumn, activeRow);
    return s;
}

std::vector<std::string> SuitRun(char suit) {
    std::vector<std::string> run;
    for (const char r : std::string("KQJT98765432A")) run.push_back(std::string{r, suit});
    return run;
}

}  // namespace

TEST(ScorpionDeal, SevenBySevenWithTheReserveAndRoundTrip) {
    Deck deck = ShuffledDeck(11);
    ScorpionState s;
    DealCards(s, deck);

    std::set<int> ids;
    for (int c = 0; c < kColumns; ++c) {
        ASSERT_EQ(s.count(c), 7);
        for (int r = 0; r < 7; ++r) {
            ids.insert(s.card(c, r).Id);
            EXPECT_EQ(s.faceDown(s.card(c, r)), c <= 2 && r <= 3) << c << "," << r;
        }
    }
    EXPECT_EQ(s.card(0, 0).Id, deck.at(51).Id);  // dealt from the end of the deck
    ASSERT_EQ(s.ReserveCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.Reserve[static_cast<std::size_t>(i)].Id, deck.at(i).Id);
        EXPECT_TRUE(s.faceDown(s.Reserve[static_cast<std::size_t>(i)]));
        ids.insert(s.Reserve[static_cast<std::size_t>(i)].Id);
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 6);

    const RecordBuffer b = s.encode();
    EXPECT_EQ(b.size(), 3032u);
    EXPECT_EQ(b.getInteger(24), 3);
    EXPECT_EQ(b.getInteger(2940), 7);
    EXPECT_EQ(b.getInteger(2972), 6);
    EXPECT_EQ(b.getByte(2976), 1);
    auto back = ScorpionState::decode(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->encode().bytes(), b.bytes());

    // The reserve goes face up onto the ends of columns 1 to 3, once.
    const auto reserve = s.Reserve;
    EXPECT_FALSE(IsGameWon(s));
    ASSERT_TRUE(DealReserveCards(s));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.count(i), 8);
        EXPECT_EQ(s.card(i, 7).Id, reserve[static_cast<std::size_t>(2 - i)].Id);
        EXPECT_FALSE(s.faceDown(s.card(i, 7)));
    }
    EXPECT_EQ(s.ReserveCount, 0);
    EXPECT_EQ(s.ActiveRow, 6);  // the active card does not change
    EXPECT_FALSE(DealReserveCards(s));
    EXPECT_TRUE(ScorpionState::Check(s.encode(), 0));
}

TEST(ScorpionRecord, CorruptStatesAreRefused) {
    Deck deck = ShuffledDeck(3);
    ScorpionState s;
    DealCards(s, deck);
    const RecordBuffer good = s.encode();
    const RecordPatch patches[] = {
        {"reserve count 2", 24, 2, false},   {"column count 53", 2940, 53, false},
        {"column count -1", 2944, -1, false}, {"active column 7", 2968, 7, false},
        {"active row 7", 2972, 7, false},     {"zone 2", 2976, 2, true},
        {"face state 2", 2977, 2, true},      {"card id 52", 28, 52, false},
        {"duplicate card", 36, good.getInteger(28), false},
    };
    for (const RecordPatch& p : patches) EXPECT_FALSE(ScorpionState::Check(p.applyTo(good), 0)) << p.what;
    EXPECT_TRUE(ScorpionState::Check(good, 0));
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{0, "a reserve card"}, {24, "reserve count"}, {28, "a column card"}, {2940, "column count"},
         {2968, "active column"}, {2972, "active row"}},
        [](const RecordBuffer& b) { return ScorpionState::Check(b, 0); });
}

TEST(ScorpionMoves, SameSuitOneHigherOrAnEmptyColumn) {
    // The queen of spades heads three cards in column 1; column 2 ends on
    // the king of spades, column 3 on the king of hearts; column 4 is empty.
    ScorpionState s = Build({{"#4C", "#5D", "QS", "3H", "9C"}, {"2D", "KS"}, {"KH"}, {}}, 0, 2);

    MoveCheck hearts = CheckMove(s, 2);
    EXPECT_EQ(hearts.verdict, MoveVerdict::Refused);
    EXPECT_EQ(hearts.text, "You cannot move the active card to column 3");
    EXPECT_EQ(CheckMove(s, 0).verdict, MoveVerdict::Refused);  // its own column

    MoveCheck spades = CheckMove(s, 1);
    ASSERT_EQ(spades.verdict, MoveVerdict::ToColumn);
    EXPECT_EQ(spades.text, "Moving the Queen of Spades. to column 2.");
    ApplyMove(s, 1);
    EXPECT_EQ(s.count(1), 5);
    EXPECT_EQ(s.card(1, 2).Id, Card("QS").Id);
    EXPECT_EQ(s.card(1, 4).Id, Card("9C").Id);
    EXPECT_EQ(s.count(0), 2);
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 1);
    EXPECT_FALSE(s.faceDown(s.card(0, 1)));  // the newly exposed card turned up
    EXPECT_TRUE(s.faceDown(s.card(0, 0)));

    // Any card goes to an empty column, but not one already at row 0.
    EXPECT_EQ(CheckMove(s, 3).text, "Moving the 5 of Diamonds. to empty column 4.");
    s.ActiveColumn = 2;
    s.ActiveRow = 0;
    EXPECT_EQ(CheckMove(s, 3).verdict, MoveVerdict::AlreadyAtTop);
    EXPECT_EQ(CheckMove(s, 3).text,
              "The King of Hearts. is already at the top of a column. The card has not been moved.");
    s.ActiveColumn = 3;
    s.ActiveRow = -1;
    EXPECT_EQ(CheckMove(s, 0).text, "Column 4 is empty.");

    // Moving a column's only card away leaves it empty with no active row.
    ScorpionState t = Build({{"4H"}, {"5H"}});
    ApplyMove(t, 1);
    EXPECT_EQ(t.count(0), 0);
    EXPECT_EQ(t.ActiveRow, -1);
    EXPECT_EQ(DescribeActiveCard(t, true), "Column 1 is empty.");
}

TEST(ScorpionMoves, TargetColumnChoice) {
    ScorpionState s = Build({{"9C", "QS", "2D"}, {"KH"}, {"KS"}, {}}, 0, 1);
    EXPECT_EQ(FindTargetColumns(s), (std::vector<TargetColumn>{{2, false}}));
    s.ActiveRow = 2;  // the two of diamonds: no three; the first empty column
    EXPECT_EQ(FindTargetColumns(s), (std::vector<TargetColumn>{{3, true}}));
    s.ActiveRow = 0;  // at row 0: nothing is offered
    EXPECT_TRUE(FindTargetColumns(s).empty());
}

TEST(ScorpionWin, FourFullSuitsOnlyAfterTheReserve) {
    ScorpionState s = Build({SuitRun('S'), {}, SuitRun('H'), {}, SuitRun('C'), SuitRun('D'), {}});
    EXPECT_TRUE(IsGameWon(s));
    s.ReserveCount = 3;
    EXPECT_FALSE(IsGameWon(s));
    s.ReserveCount = 0;
    std::swap(s.Columns[0][3], s.Columns[2][3]);  // JS and JH change places
    EXPECT_FALSE(IsGameWon(s));
    ScorpionState partial = Build({{"KS", "QS"}});
    EXPECT_FALSE(IsGameWon(partial));
    // A move that wins ends the game, so a won layout in play is one the deal
    // of the reserve left: its three cards end columns 1 to 3.
    const ScorpionState moved = Build({SuitRun('S'), {}, SuitRun('H'), {}, SuitRun('C'), SuitRun('D'), {}});
    EXPECT_FALSE(ScorpionState::Check(moved.encode(), 0)) << "spades and hearts in columns 1 and 3, column 2 empty";
    const ScorpionState dealt = Build({SuitRun('S'), SuitRun('H'), SuitRun('C'), SuitRun('D')});
    EXPECT_TRUE(ScorpionState::Check(dealt.encode(), 0)) << "the reserve's aces ending columns 1 to 3";
}

TEST(ScorpionNavigation, SequencesAndRows) {
    // Column 1: 9H face down, then 8H 7H 6H 2C.
    ScorpionState s = Build({{"#9H", "8H", "7H", "6H", "2C"}, {}, {"AS"}}, 0, 3);
    EXPECT_EQ(GoToTopOfSequence(s), "Top of sequence.");
    EXPECT_EQ(s.ActiveRow, 1);  // stops below the face-down nine
    EXPECT_EQ(GoToBottomOfSequence(s), "Bottom of sequence.");
    EXPECT_EQ(s.ActiveRow, 3);

    EXPECT_EQ(StepUp(s), "");
    EXPECT_EQ(s.ActiveRow, 2);
    s.ActiveRow = 1;
    StepUp(s);  // the card above is face down: to the last card
    EXPECT_EQ(s.ActiveRow, 4);
    StepDown(s);  // from the last card to the first face-up card
    EXPECT_EQ(s.ActiveRow, 1);
    EXPECT_EQ(GoEnd(s), "");
    EXPECT_EQ(s.ActiveRow, 4);

    StepColumn(s, +1);  // skips the empty column 2
    EXPECT_EQ(s.ActiveColumn, 2);
    StepColumn(s, +1);  // wraps to column 1 at its last card
    EXPECT_EQ(s.ActiveColumn, 0);
    EXPECT_EQ(s.ActiveRow, 4);
    StepColumn(s, -1);
    EXPECT_EQ(s.ActiveColumn, 2);
    EXPECT_EQ(StepUp(s), "");  // one card: only described

    ScorpionState empty;
    EXPECT_EQ(StepColumn(empty, 1), "The layout is empty.");
    EXPECT_EQ(GoHome(empty), "The column is empty.");
    EXPECT_EQ(StepUp(empty), "Column 1 is empty.");
}

TEST(ScorpionLocate, ShiftStepsAndFullMessages) {
    ScorpionState s = Build({{"#8D", "7H", "8H", "2C"}, {"8C", "KS"}, {"AS", "7D"}, {"7C"}}, 0, 1);
    // Shift+Up from the seven of hearts: the eight in the same column.
    EXPECT_EQ(LocateNext(s, +1), "8 of Hearts. is in the same column as the 7 of Hearts.");
    EXPECT_EQ(s.ActiveRow, 2);
    // Shift+Up from the seven of diamonds: the eight is face down.
    s.ActiveColumn = 2;
    s.ActiveRow = 1;
    EXPECT_EQ(LocateNext(s, +1), "The 8 of Diamonds. cannot be located, because it is not yet face up.");
    EXPECT_EQ(s.ActiveColumn, 2);
    EXPECT_EQ(s.ActiveRow, 1);
    s.ActiveRow = 0;
    EXPECT_EQ(LocateNext(s, -1), "There is no card lower in rank than the Ace.");
    s.ActiveColumn = 1;
    s.ActiveRow = 1;
    EXPECT_EQ(LocateNext(s, +1), "There is no card higher in rank than the King.");
    s.ActiveRow = 0;
    EXPECT_EQ(LocateNext(s, -1), "Exposed card, 7 of Clubs.");
    EXPECT_EQ(s.ActiveColumn, 3);
    EXPECT_EQ(s.ActiveRow, 0);
}

TEST(ScorpionTexts, DescriptionsAndSummaries) {
    ScorpionState s = Build({{"#8D", "7H", "2C"}, {}, {"AS"}, {}, {"5H"}, {"6H"}, {"9S"}}, 0, 1);
    s.ReserveCount = 3;
    EXPECT_EQ(DescribeActiveCard(s, false), "7 of Hearts.. ");
    s.ActiveRow = 2;
    EXPECT_EQ(DescribeActiveCard(s, true), "2 of Clubs.. Exposed. Column 1. ");
    EXPECT_EQ(SpeakEmptyColumns(s), "There are 2 empty columns. Column 2. Column 4.");
    EXPECT_EQ(SpeakReserveSummary(s), "3 cards in the reserve pile. 1 face down cards in column 1. ");
    ScorpionState one = Build({{"AS"}, {}, {"2S"}, {"3S"}, {"4S"}, {"5S"}, {"6S"}});
    EXPECT_EQ(SpeakEmptyColumns(one), "There is one empty column.  Column 2.");

    const Located full = LocateCard(s, 6, 'H', false);
    EXPECT_TRUE(full.found);
    EXPECT_EQ(full.text, "6 of Hearts. is card 1, of 1, in column 6.");
    EXPECT_EQ(LocateCard(s, 7, 'H', false).text, "7 of Hearts. is card 2, of 3, in column 1.");
    EXPECT_EQ(LocateCard(s, 8, 'D', false).text,
              "The 8 of Diamonds. cannot be located, because it is not yet face up.");
}

TEST(ScorpionPlay, RandomGamesKeepEveryCardInOnePlace) {
    int moves = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        korvane::Random rng(seed);
        Deck deck;
        deck.Shuffle(rng);
        ScorpionState s;
        DealCards(s, deck);
        for (int step = 0; step < 200 && !IsGameWon(s); ++step) {
            // Every legal move of the position; one of them at random.
            struct Move {
                int column, row, target;
            };
            std::vector<Move> legal;
            for (int c = 0; c < kColumns; ++c)
                for (int r = 0; r < s.count(c); ++r) {
                    if (s.faceDown(s.card(c, r))) continue;
                    s.ActiveColumn = c;
                    s.ActiveRow = r;
                    for (int t = 0; t < kColumns; ++t) {
                        const MoveVerdict v = CheckMove(s, t).verdict;
                        if (v == MoveVerdict::ToColumn || v == MoveVerdict::ToEmptyColumn) legal.push_back({c, r, t});
                    }
                }
            if (legal.empty()) {
                if (!DealReserveCards(s)) break;
                continue;
            }
            const Move m = legal[static_cast<std::size_t>(rng.below(static_cast<int>(legal.size())))];
            s.ActiveColumn = m.column;
            s.ActiveRow = m.row;
            ApplyMove(s, m.target);
            ++moves;
            ASSERT_TRUE(ScorpionState::Check(s.encode(), 0)) << "seed " << seed << " step " << step;
            ASSERT_FALSE(s.hasColumnCard() && s.faceDown(s.activeColumnCard()));
        }
    }
    EXPECT_GT(moves, 500);
}
