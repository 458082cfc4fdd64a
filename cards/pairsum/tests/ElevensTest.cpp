/*
 * Checks the elevens rules, spoken texts and file records on the model alone, with no window. A
 * test lays out a tableau through Arrange or starts a seeded game, makes one or more model calls,
 * and compares the result with the score, counts and cells left behind. The file tests write a
 * model or options into a RecordBuffer, change single fields at known offsets, and ask the
 * validity check or the reader what it makes of them. Those offsets are the layout of files on
 * disk, so a failure there means saved files no longer read as they did.
 */
#include "Elevens.h"
#include "ElevensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "RecordCases.h"

using namespace korvane::pairsum;
using korvane::RecordBuffer;

namespace {

using korvane::pairsum::testing::C;
using korvane::pairsum::testing::Hold;

// Builds an independent game for each call, so penalties in one check don't reach the next. Cells
// beyond the list stay empty: four cards in the Easier layout fill row 1 and leave eight cells
// free. With the default stock of 30 and four cards, Arrange puts the remaining 18 in the discard
// count.
Elevens Tableau(const std::vector<std::string>& cells, int difficulty = kEasier, int stock = 30) {
    Elevens e;
    e.InitDeck();
    korvane::pairsum::testing::Arrange(e, cells, difficulty, stock);
    return e;
}

}  // namespace

// Works through accepted and refused removals. A removal pays by the card, 2 points in Easier and
// 3 in Harder, so a pair gives 4 or 6 and a triple in Easier gives 6. Two or three cards that
// don't match cost a point, while holding one or four costs nothing.
TEST(ElevensRules, RemovingPairsAndTriples) {
    struct Case {
        std::vector<std::string> tableau;
        std::vector<std::pair<int, int>> held;
        int difficulty;
        RemoveResult result;
        int score;
    };
    const Case cases[] = {
        {{"4C", "7H", "9S", "2D"}, {{1, 1}, {1, 2}}, kEasier, RemoveResult::Removed, 4},
        {{"4C", "7H", "9S"}, {{1, 1}, {1, 2}}, kHarder, RemoveResult::Removed, 6},
        {{"4C", "6H", "9S", "2D"}, {{1, 1}, {1, 2}}, kEasier, RemoveResult::NotEleven, -1},
        {{"JC", "QH", "KS", "2D"}, {{1, 1}, {1, 2}, {1, 3}}, kEasier, RemoveResult::Removed, 6},
        {{"JC", "QH", "2S", "KD"}, {{1, 1}, {1, 2}, {1, 3}}, kEasier, RemoveResult::NotRoyal, -1},
        {{"JC", "QH", "KS", "2D"}, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, kEasier, RemoveResult::WrongCount, 0},
        {{"JC", "QH"}, {{1, 1}}, kEasier, RemoveResult::WrongCount, 0},
    };
    for (const Case& c : cases) {
        Elevens e = Tableau(c.tableau, c.difficulty);
        for (auto [r, col] : c.held) e.Cell(r, col).Held = true;
        const int discard = e.game.DiscardCount;
        int removed = 0;
        EXPECT_EQ(e.RemoveHeldCards(&removed), c.result) << c.tableau[0];
        EXPECT_EQ(e.game.Score, c.score) << c.tableau[0];
        // Cell (1, 1) is held in all the cases, so it can stand for the removed cells: it must be
        // unoccupied and carry the empty-cell card again. After a refusal the cards have to stay
        // held, so that the player can correct the choice.
        if (c.result == RemoveResult::Removed) {
            EXPECT_EQ(removed, static_cast<int>(c.held.size()));
            EXPECT_EQ(e.game.DiscardCount, discard + removed);
            EXPECT_FALSE(e.Cell(1, 1).Occupied);
            EXPECT_EQ(e.Cell(1, 1).Card, kEmptyCellCard);
        } else {
            EXPECT_EQ(e.CountHeld(), static_cast<int>(c.held.size()));
        }
    }
}

// Counts the cards that could leave the tableau, using a card for one group only. In the
// twelve-card example two 5-6 pairs give 4, jack, queen and king give 3, and the 10 takes one of
// the two aces for 2, making 9. The other ace and the 3s find no partner.
TEST(ElevensRules, CountingRemovableCards) {
    // A 5 and a 6: two cards to remove.
    EXPECT_EQ(Tableau({"5C", "9H", "6S", "9D"}).CountRemovable(), 2);
    // A jack and a king beside an empty cell (which holds rank 12): none.
    Elevens jk = Tableau({"JC", "", "KS", "2D"});
    // Rank 12 is also the queen's rank, so a count that skipped the Occupied test would find jack,
    // queen and king here and return 3.
    EXPECT_EQ(jk.CountRemovable(), 0);
    EXPECT_FALSE(jk.MoveAvailable());
    // Each card counts once; passes repeat until nothing more is found.
    EXPECT_EQ(Tableau({"5C", "6S", "5D", "6H", "JC", "QD", "KH", "10S", "AC", "AD", "3C", "3D"}).CountRemovable(), 9);
    // The single 5 goes with one of the 6s, which leaves the other 6 alone. The 2s, 3s and the 4
    // would need a 9, 8 or 7, and none is on the table.
    EXPECT_EQ(Tableau({"5C", "6S", "6H", "2C", "2D", "2H", "2S", "3C", "3D", "3H", "3S", "4C"}).CountRemovable(), 2);
}

// Takes the three refusals one at a time, then a deal that succeeds. The tableaus for a full table
// and an empty stock hold no removable cards, so the refusal under test can't be hidden by the one
// for cards left to remove.
TEST(ElevensRules, Dealing) {
    // Cards left to remove: refused, one point a card.
    Elevens early = Tableau({"5C", "", "6S", "9D"});
    int toRemove = 0;
    EXPECT_EQ(early.DealCards(&toRemove), DealResult::CardsToRemove);
    EXPECT_EQ(toRemove, 2);
    EXPECT_EQ(early.game.Score, -2);

    Elevens full = Tableau({"5C", "5D", "5H", "5S", "9C", "9D", "9H", "9S", "KC", "KD", "KH", "KS"});
    EXPECT_TRUE(full.TableauFull());
    EXPECT_EQ(full.DealCards(), DealResult::TableauFull);

    Elevens none = Tableau({"5C", ""}, kEasier, 0);
    EXPECT_EQ(none.DealCards(), DealResult::StockEmpty);

    // The empty cells, row by row, take the next stock cards.
    Elevens e = Tableau({"5C", "", "9S", "", "3C"}, kEasier, 30);
    // The stock is the first 30 cards of the deck and is dealt from its end, so the next card sits
    // at index 29, one below the stock count.
    const TCard next = e.game.Deck[29];
    EXPECT_EQ(e.DealCards(), DealResult::Dealt);
    EXPECT_EQ(e.Cell(1, 2).Card, next);
    EXPECT_TRUE(e.TableauFull());
    // Three of the twelve cells were occupied, so nine cards leave the stock and 21 remain.
    EXPECT_EQ(e.game.StockCount, 30 - 9);
}

// Starts a game in both layouts with one model, so leftovers of the first would show in the
// second. Harder deals 3 rows of 3 and leaves 43 cards in stock; Easier deals 3 rows of 4 and
// leaves 40.
TEST(ElevensRules, NewGamesAndLayouts) {
    korvane::Random rng(3);
    Elevens e;
    e.InitDeck();
    e.StartNewGame(kHarder, rng);
    EXPECT_EQ(e.game.ColumnCount, 3);
    EXPECT_EQ(e.game.StockCount, 52 - 9);
    EXPECT_FALSE(e.Cell(1, 4).Occupied);
    e.StartNewGame(kEasier, rng);  // the same deck shuffled again
    EXPECT_EQ(e.game.StockCount, 52 - 12);
    EXPECT_TRUE(e.TableauFull());
    // Gives each card a number from 0 to 51, for example 13 for rank 1 of suit 2. Sorted, the
    // numbers must run without gap or repeat, which shows that two shuffles of the same deck
    // neither lost nor doubled a card.
    std::vector<int> ids;
    for (const TCard& c : e.game.Deck) ids.push_back((c.Suit - 1) * 13 + c.Rank - 1);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], i);
    // The cursor stands in the top right corner of the Easier table, so right and up are refused
    // and down is accepted. Column 4 does not exist in Harder, and changing the layout must pull
    // the cursor back to column 3.
    e.column = 4;
    EXPECT_FALSE(e.MoveCursor(0, 1));
    EXPECT_FALSE(e.MoveCursor(-1, 0));
    EXPECT_TRUE(e.MoveCursor(1, 0));
    e.SetLayout(kHarder);
    EXPECT_EQ(e.column, 3);
}

TEST(ElevensTexts, SpokenReports) {
    Elevens e = Tableau({"4C", "7H", "", "2D"});
    Hold(e, {{1, 1}, {1, 4}});
    EXPECT_EQ(HeldCardsText(e), "Held cards are: 4 of Clubs. 2 of Diamonds. ");
    EXPECT_EQ(ActiveCellText(e), "4 of Clubs");
    e.column = 3;
    EXPECT_EQ(ActiveCellText(e), "");
    // Three cards on the table and 30 in stock leave 52 - 30 - 3 = 19 discarded.
    EXPECT_EQ(CountsText(e), "Stock: 30. Tableau: 3. Discard: 19.");
    korvane::cards::TGameStatistics s;
    EXPECT_EQ(StatisticsText(kEasier, s),
              "Here are your statistics for the  Easier difficulty. You haven't played any games yet! ");
    // The average is a whole number with the fraction dropped: 100 points over 3 games is spoken
    // as 33.
    s.Played = 3;
    s.Won = 1;
    s.ScoreSum = 100;
    s.Highest = 60;
    s.HighestEver = 70;
    EXPECT_EQ(StatisticsText(kHarder, s),
              "Here are your statistics for the  Harder difficulty. Games played: 3, Games won: 1, Average score: 33, "
              "Highest score: 60, Highest score ever: 70. ");
}

// Pins the saved game byte by byte, then damages one field at a time. The game part starts at byte
// 8, its cells 4 bytes further on, and neighbours in a row lie 24 bytes apart. The cursor follows
// the game part, with the row at 736 and the column at 740.
TEST(ElevensFiles, SavedGameLayoutAndChecks) {
    Elevens e = Tableau({"4C", "7H", "", "2D", "9S"}, kEasier, 30);
    Hold(e, {{1, 2}});
    e.game.Score = -3;
    e.row = 2;
    e.column = 1;
    const korvane::SavedGameFormat f = ElevensSavedGame();
    EXPECT_EQ(f.size, 744u);
    RecordBuffer b(f.size);
    e.WriteSavedGame(b);
    EXPECT_EQ(b.getByte(8), gs_Playing);
    EXPECT_EQ(b.getByte(8 + 4 + 24), 1);         // cell (1, 2) occupied
    EXPECT_EQ(b.getByte(8 + 4 + 24 + 1), 1);     // and held
    EXPECT_EQ(b.getInteger(8 + 4 + 48 + 4), 12);  // the empty cell holds rank 12, suit 5
    EXPECT_EQ(b.getInteger(8 + 4 + 48 + 8), 5);
    EXPECT_EQ(b.getInteger(8 + 292), e.game.DiscardCount);
    EXPECT_EQ(b.getInteger(8 + 712), 30);
    EXPECT_EQ(b.getByte(8 + 716), kEasier);
    EXPECT_EQ(b.getInteger(8 + 720), 4);
    EXPECT_EQ(b.getInteger(8 + 724), -3);
    EXPECT_EQ(b.getInteger(736), 2);
    EXPECT_EQ(b.getInteger(740), 1);
    EXPECT_TRUE(SavedGameRecordValid(b));
    Elevens back;
    back.ReadSavedGame(b);
    EXPECT_EQ(back.game.Score, -3);
    EXPECT_TRUE(back.Cell(1, 2).Held);
    EXPECT_EQ(back.row, 2);

    // Applies the change to a copy, so each refusal below comes from that one field and not from
    // damage done earlier.
    auto refused = [&](auto change) {
        RecordBuffer c = b;
        change(c);
        return !SavedGameRecordValid(c);
    };
    // One more than the 52 cards of a pack.
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setInteger(8 + 712, 53); }));
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setInteger(8 + 292, -1); }));
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setInteger(8 + 720, 3); }));   // columns not the difficulty's
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setByte(8 + 716, 3); }));
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setInteger(740, 5); }));      // the cursor outside
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setInteger(736, 0); }));
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setByte(8, gs_None); }));
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setByte(8 + 4 + 48, 1); }));   // an occupied cell with no card
    // Held is a yes-or-no byte, so a 2 there is refused.
    EXPECT_TRUE(refused([](RecordBuffer& c) { c.setByte(8 + 4 + 24 + 1, 2); }));
}

// Each difficulty has five 4-byte numbers: Easier starts at byte 28, Harder at 48, and the record
// ends at 68. A choice of 0 or a negative count of games makes the whole record unreadable, so
// read gives back nothing.
TEST(ElevensFiles, Options) {
    TOptions o;
    o.Choice = kHarder;
    o.Statistics[1].Played = 4;
    const RecordBuffer b = o.write();
    EXPECT_EQ(b.size(), 68u);
    EXPECT_EQ(b.getByte(1), 1);   // sound effects
    EXPECT_EQ(b.getByte(24), kHarder);
    EXPECT_EQ(b.getByte(25), 1);  // verbose
    EXPECT_EQ(b.getInteger(48), 4);
    EXPECT_EQ(TOptions::read(b)->Statistics[1].Played, 4);
    RecordBuffer bad = b;
    bad.setByte(24, 0);
    EXPECT_FALSE(TOptions::read(bad));
    bad = b;
    bad.setInteger(28, -2);
    EXPECT_FALSE(TOptions::read(bad));
}

// An empty cell means nothing but its Occupied byte: a saved game with
// zeros or a stray held mark there is resumed and plays as the one the
// program wrote.
TEST(ElevensFiles, TheRestOfAnEmptyCellMeansNothing) {
    Elevens e = Tableau({"4C", "7H", "", "2D", "9S"}, kEasier, 30);
    Hold(e, {{1, 2}});
    RecordBuffer b(kSavedGameSize);
    e.WriteSavedGame(b);
    ASSERT_TRUE(SavedGameRecordValid(b));
    const std::size_t empty = 8 + 4 + 48;  // cell (1, 3)
    RecordBuffer zeros = b;
    // Starts at 1 to leave the Occupied byte, which is already 0, as the only part of the cell not
    // overwritten.
    for (std::size_t i = 1; i < TElevensCell::kSize; ++i) zeros.setByte(empty + i, 0);
    RecordBuffer held = zeros;
    held.setByte(empty + 1, 1);
    for (const RecordBuffer& x : {zeros, held}) {
        ASSERT_TRUE(SavedGameRecordValid(x));
        Elevens back, same;
        back.ReadSavedGame(x);
        same.ReadSavedGame(b);
        EXPECT_EQ(back.HeldCards(), same.HeldCards());
        EXPECT_EQ(back.Cell(1, 3).Card, kEmptyCellCard);
        // The lone 7 at (1, 2) is held, so both removals fail for the wrong count. A stray mark
        // counted as held would make it two cards and change the answer.
        EXPECT_EQ(back.RemoveHeldCards(), same.RemoveHeldCards());
        back.row = same.row = 1;
        back.column = same.column = 3;
        EXPECT_EQ(back.HoldCard(), HoldResult::EmptyCell);
        // The 4 with the 7 and the 9 with the 2 can still go, so both deals are refused at a cost
        // of four points.
        EXPECT_EQ(back.DealCards(), same.DealCards());
        EXPECT_EQ(back.game.Score, same.game.Score);
        EXPECT_EQ(back.Cell(1, 3).Card, same.Cell(1, 3).Card);
    }
}

// Every stored number beyond what play gives makes its record unreadable:
// the options then give way to the defaults, the saved game is refused.
TEST(ElevensFiles, NumbersNoGameGivesAreRefused) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 486;
    o.NormalHeight = o.ActualHeight = 403;
    // The order is played, won, highest, highest ever and sum. A negative sum is legitimate beside
    // a positive highest: two Harder games of 30 and -50 points add up to -20.
    o.Statistics[0] = {3, 1, 60, 80, 100};
    o.Statistics[1] = {2, 0, 30, 30, -20};
    const RecordBuffer options = o.write();
    const korvane::WindowLimits limits = korvane::testing::LimitsOf(options, TOptions::kShellFields);
    korvane::testing::ExpectExtremesRejected(
        options, 0,
        {{4, "voice rate"}, {8, "normal width"}, {12, "normal height"}, {16, "current width"},
         {20, "current height"}, {28, "Easier games played"}, {32, "Easier games won"}, {36, "Easier highest"},
         {40, "Easier highest ever"}, {44, "Easier sum"}, {48, "Harder games played"}, {52, "Harder games won"},
         {56, "Harder highest"}, {60, "Harder highest ever"}, {64, "Harder sum"}},
        [&](const RecordBuffer& b) { return korvane::OptionsRecordReadable<TOptions>(b, limits); });

    Elevens e = Tableau({"4C", "7H", "", "2D", "9S"}, kEasier, 30);
    e.game.Score = -3;
    RecordBuffer game(kSavedGameSize);
    e.WriteSavedGame(game);
    // Offsets in this table count from the game part, so the base is subtracted from the cursor's,
    // which are given from the start of the file.
    korvane::testing::ExpectExtremesRejected(game, kGameRecordOffset,
                                             {{292, "discard count"}, {712, "stock count"}, {720, "column count"},
                                              {724, "score"}, {kCursorOffset - kGameRecordOffset, "cursor row"},
                                              {kCursorOffset + 4 - kGameRecordOffset, "cursor column"}},
                                             SavedGameRecordValid);
    korvane::testing::ExpectEachRejected(game, kGameRecordOffset,
                                         {{292, 53, false, "a discard count past the deck"},
                                          {724, kFewestPoints - 1, false, "a score below the fewest"}},
                                         SavedGameRecordValid);
    // The last pair removed wins the game, which ends at once.
    Elevens last = Tableau({"5C", "6H"}, kEasier, 0);
    RecordBuffer lastPair(kSavedGameSize);
    last.WriteSavedGame(lastPair);
    // Clears the Occupied bytes of cells (1, 1) and (1, 2) and raises the discard count from 50 to
    // 52, so the pack still adds up with nothing in stock or on the table.
    korvane::testing::ExpectStates(lastPair, kGameRecordOffset,
                                   {{"every card removed", {{4, 0, true}, {28, 0, true}, {292, 52}}}},
                                   SavedGameRecordValid);
}

// At the fewest points and the most games a penalty and one more game
// change nothing that wraps, and what the program writes reads back.
TEST(ElevensFiles, TheFewestPointsAndTheMostGamesReadBack) {
    Elevens e = Tableau({"4C", "6H", "9S", "2D"}, kEasier, 30);
    e.game.Score = kFewestPoints;
    // 4 and 6 make 10, which would cost a point, and the 9 with the 2 would make the deal cost two
    // more. The score is already at its floor and must stay there.
    Hold(e, {{1, 1}, {1, 2}});
    EXPECT_EQ(e.RemoveHeldCards(), RemoveResult::NotEleven);
    EXPECT_EQ(e.DealCards(), DealResult::CardsToRemove);
    EXPECT_EQ(e.game.Score, kFewestPoints);
    RecordBuffer game(kSavedGameSize);
    e.WriteSavedGame(game);
    EXPECT_TRUE(SavedGameRecordValid(game));

    TOptions o;
    o.NormalWidth = o.ActualWidth = 486;
    o.NormalHeight = o.ActualHeight = 403;
    // Easier starts one game short of the most, so the first pass reaches the limit and the second
    // tries to go beyond it. Harder is at the limit from the start. The Easier sum is at its
    // lowest and must not move when more negative scores arrive.
    o.Statistics[0] = {korvane::kMostCount - 1, 0, 0, MostPoints(kEasier), -korvane::kMostTotal};
    o.Statistics[1] = {korvane::kMostCount, korvane::kMostCount, MostPoints(kHarder), MostPoints(kHarder),
                       std::min(MostPoints(kHarder) * korvane::kMostCount, korvane::kMostTotal)};
    ASSERT_TRUE(TOptions::read(o.write()));
    for (int game = 0; game < 2; ++game) {
        korvane::cards::RecordGameResult(o.StatisticsOf(kEasier), e.game.Score, false);
        korvane::cards::RecordGameResult(o.StatisticsOf(kHarder), MostPoints(kHarder), true);
        const auto back = TOptions::read(o.write());
        ASSERT_TRUE(back) << game;
        EXPECT_EQ(back->Statistics[0].Played, korvane::kMostCount);
        EXPECT_EQ(back->Statistics[0].ScoreSum, -korvane::kMostTotal);
        EXPECT_EQ(back->Statistics[1].Played, korvane::kMostCount);
    }
}
