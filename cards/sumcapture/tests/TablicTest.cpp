/*
 * Checks the rules, the spoken texts and the file records of the tablic game without opening a
 * window. Positions come from Table, or from a seeded deal, and the tests then set Zone, Position
 * or Selected directly before they call an operation and compare the game it leaves. The file
 * tests write a record, change single bytes or numbers at known offsets and expect the reader to
 * refuse the result. A field that moves within a record therefore fails here, since files already
 * saved would no longer read the same.
 */
#include "Tablic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Counts.h"
#include "RecordCases.h"

using namespace korvane::sumcapture;
using korvane::RecordBuffer;
using korvane::cards::TDeckCard12;

namespace {

// "AS", "10D", "QH" -> the card.
TDeckCard12 C(const std::string& s) {
    // The last letter is the suit and all before it the rank, so the two digits of 10 need no case
    // of their own. Suits count from 1 in the order C, D, H, S, with 13 Ids to a suit: 10D is suit
    // 2, rank 10, which gives (2 - 1) * 13 + 10 - 1 = 22. The text must be well formed, as
    // std::stoi throws on a rank that is no number.
    const char suitLetter = s.back();
    const std::string r = s.substr(0, s.size() - 1);
    const int rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
    const int suit = static_cast<int>(std::string("CDHS").find(suitLetter)) + 1;
    return TDeckCard12::FromId((suit - 1) * 13 + rank - 1);
}

// A game in play: the cards on the table are the last dealt, the rest of
// the deck is the stock.
Tablic Table(const std::vector<std::string>& hand, const std::vector<std::string>& talon,
             const std::vector<std::string>& captured = {}, int selected = -1) {
    // The places are filled directly, without a deal or a move, so the game returned has no undo
    // waiting. Tests rely on that when they ask whether a refused move left one.
    Tablic t;
    t.ClearTable();
    std::vector<TDeckCard12> onTable;
    for (const auto& s : hand) {
        PutIn(t.game.Hand, C(s));
        onTable.push_back(C(s));
    }
    for (const auto& s : talon) {
        PutIn(t.game.Talon, C(s));
        onTable.push_back(C(s));
    }
    for (const auto& s : captured) {
        PutIn(t.game.Captured, C(s));
        onTable.push_back(C(s));
    }
    t.game.CapturedCount = static_cast<int>(captured.size());
    int k = 0;
    // Goes through the Ids in order and packs the cards that are not on the table at the front of
    // Deck. Their number becomes the stock count: four cards on the table leave 48, the figure
    // StockText speaks in ActiveAndSelectedCards.
    for (int id = 0; id < 52; ++id) {
        const TDeckCard12 c = TDeckCard12::FromId(id);
        if (std::find(onTable.begin(), onTable.end(), c) == onTable.end()) t.game.Deck[static_cast<std::size_t>(k++)] = c;
    }
    t.game.StockCount = k;
    // The table cards follow from index StockCount on, so the stock is the leading part of Deck. A
    // test that lowers StockCount afterwards turns the cards between the two parts into cards out
    // of play.
    for (const auto& c : onTable) t.game.Deck[static_cast<std::size_t>(k++)] = c;
    t.game.Selected = selected;
    t.game.State = gs_Playing;
    t.game.Zone = zn_Hand;
    // With an empty hand there is no active card, which is written as -1.
    t.game.Position = hand.empty() ? -1 : 0;
    return t;
}

}  // namespace

// The second argument counts an ace as 11 instead of 1 and leaves other cards alone. Jack, queen
// and king are worth 12, 13 and 14, one more than their rank, so no face card shares the 11 of a
// high ace.
TEST(TablicRules, CaptureValues) {
    EXPECT_EQ(CaptureValue(C("AS")), 1);
    EXPECT_EQ(CaptureValue(C("AS"), true), 11);
    EXPECT_EQ(CaptureValue(C("10H")), 10);
    EXPECT_EQ(CaptureValue(C("JC")), 12);
    EXPECT_EQ(CaptureValue(C("QD"), true), 13);
    EXPECT_EQ(CaptureValue(C("KS")), 14);
}

// The captured cards are added up in the order they were taken, and a set closes when the sum
// meets the hand card. For the 10, 4 + 6 closes one set and 3 + 7 another; the same 3, 4 and 6
// taken as 3 + 4 + 6 reach 13 and are too much. An ace in the hand asks for 11, while a captured
// ace adds 1, as in 10 + 1. Having captured nothing counts as valid.
TEST(TablicRules, SetsInCaptureOrder) {
    struct Case {
        std::string hand;
        std::vector<std::string> captured;
        CaptureCheck check;
        int required;
        std::string text;
    };
    const Case cases[] = {
        {"10C", {"4D", "6D", "3H", "7S"}, CaptureCheck::Valid, 0, "The captured cards are valid."},
        {"10C", {"3H", "4D", "6D"}, CaptureCheck::TooMuch, 0, "The captured cards are not valid."},
        {"10C", {"4D", "6D", "3H"}, CaptureCheck::SetOpen, 7, "You require 7 to complete the current set."},
        {"AC", {"5D", "6D", "JH"}, CaptureCheck::TooMuch, 0, "The captured cards are not valid."},
        {"AC", {"5D", "6D", "10H", "AH"}, CaptureCheck::Valid, 0, "The captured cards are valid."},  // ace 11 / 1
        {"KC", {"QD", "AH"}, CaptureCheck::Valid, 0, "The captured cards are valid."},
        {"KC", {"QD"}, CaptureCheck::SetOpen, 1, "You require 1 to complete the current set."},
        {"9C", {}, CaptureCheck::Valid, 0, "The captured cards are valid."},
    };
    for (const Case& c : cases) {
        const Tablic t = Table({c.hand}, {}, c.captured, 0);
        int required = 0;
        EXPECT_EQ(t.CheckCapturedCards(&required), c.check) << c.hand;
        // The number still needed has a meaning only while a set is open: after 4 + 6 and a 3 the
        // ten needs 10 - 3 = 7. For the other results it is not compared.
        if (c.check == CaptureCheck::SetOpen) EXPECT_EQ(required, c.required) << c.hand;
        EXPECT_EQ(CheckCapturedText(t), c.text) << c.hand;
        EXPECT_EQ(t.CapturedCardsValid(), c.check == CaptureCheck::Valid);
    }
    // Without a selected hand card there is no value to reach, so the text asks for a selection
    // instead of judging the cards.
    EXPECT_EQ(CheckCapturedText(Table({"9C"}, {"4D"})), "Please select a card from your hand.");
}

TEST(TablicRules, CapturePoints) {
    // One card leaving talon cards in place: 0; clearing the talon: 1.
    Tablic leaves = Table({"5C", "KD"}, {"5D", "9H"}, {}, 0);
    // CaptureActiveTalonCard works on the active card, so the zone and the position have to point
    // at the talon first; Table leaves them on the hand.
    leaves.game.Zone = zn_Talon;
    leaves.game.Position = 0;
    EXPECT_EQ(leaves.CaptureActiveTalonCard(), C("5D"));
    // Completing the capture also takes the selected card out of the hand, removes the selection
    // and empties the captured cards. That is why one hand card remains and both Selected and
    // CapturedCount are back at rest.
    EXPECT_EQ(leaves.CompleteCapture(), 0);
    EXPECT_EQ(leaves.game.Score, 0);
    EXPECT_EQ(leaves.HandCount(), 1);
    EXPECT_EQ(leaves.game.Selected, -1);
    EXPECT_EQ(leaves.game.CapturedCount, 0);

    Tablic clears = Table({"5C"}, {"5D"}, {}, 0);
    clears.game.Zone = zn_Talon;
    clears.game.Position = 0;
    clears.CaptureActiveTalonCard();
    // Taking the last talon card leaves nothing to be active, so the position becomes -1 rather
    // than 0.
    EXPECT_EQ(clears.game.Position, -1);
    EXPECT_EQ(clears.CompleteCapture(), 1);

    // The ten of diamonds as the hand card and the two of clubs captured
    // count one each; three cards in two sets give 2.
    Tablic special = Table({"10D"}, {"9S"}, {"2C", "8H", "4C", "6S"}, 0);
    // The sets are 2 + 8 and 4 + 6, both closing at 10. The nine of spades stays in the talon, so
    // no point for clearing it is part of the 5. CompleteCapture gives the same 5 for this table
    // in NumbersOutOfPlayAreRefused.
    EXPECT_EQ(special.CapturePoints(), 3 + 2);
}

TEST(TablicRules, CapturingClosesTheTalonGap) {
    // The active card is the four in the last place. Once it is captured, place 2 no longer holds
    // a card and the position has to be brought back into the range 0 to 1.
    Tablic t = Table({"9C"}, {"2D", "3H", "4S"}, {}, 0);
    t.game.Zone = zn_Talon;
    t.game.Position = 2;
    t.CaptureActiveTalonCard();
    EXPECT_EQ(t.TalonCount(), 2);
    EXPECT_EQ(t.game.Position, 0);  // past the end: back to the first place
    EXPECT_TRUE(t.UndoAvailable());
    ASSERT_TRUE(t.Undo());
    EXPECT_EQ(t.TalonCount(), 3);
    EXPECT_EQ(t.game.CapturedCount, 0);
    // Undo goes back a single move: the first call uses up what was stored, and a second one
    // reports false and has nothing to restore.
    EXPECT_FALSE(t.Undo());
}

TEST(TablicRules, PlayingToTheTalon) {
    Tablic captured = Table({"9C"}, {"2D"}, {"2D"}, 0);
    EXPECT_EQ(captured.PlayToTalon(), TalonPlay::CapturedOnTable);

    // Eight cards fill the talon. A refused play must not store an undo, or the next Undo would
    // claim to take back a move that never happened.
    Tablic full = Table({"9C"}, {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D"});
    EXPECT_EQ(full.PlayToTalon(), TalonPlay::TalonFull);
    EXPECT_FALSE(full.UndoAvailable());

    // The active card goes; a selected card behind it moves down with it.
    Tablic t = Table({"2C", "5C", "9C"}, {"KD"}, {}, 2);
    TDeckCard12 played;
    // The hand is 2C, 5C, 9C with the nine selected at place 2. Playing the two moves the others
    // down a place, so Selected has to drop to 1 to stay on the nine. Position keeps its 0, which
    // is now the five, and the two lands behind the king at talon place 1.
    EXPECT_EQ(t.PlayToTalon(&played), TalonPlay::Played);
    EXPECT_EQ(played, C("2C"));
    EXPECT_EQ(t.game.Selected, 1);
    EXPECT_EQ(t.game.Talon[1].Card, C("2C"));
    EXPECT_EQ(t.game.Position, 0);
    // Undo takes it back with the selection as it was.
    ASSERT_TRUE(t.Undo());
    EXPECT_EQ(t.HandCount(), 3);
    EXPECT_EQ(t.game.Selected, 2);

    // The last card of the hand: no active card is left.
    Tablic last = Table({"9C"}, {}, {}, 0);
    // Here the card played is itself the selected one, so the selection goes with it instead of
    // moving to a neighbour.
    EXPECT_EQ(last.PlayToTalon(), TalonPlay::Played);
    EXPECT_EQ(last.game.Selected, -1);
    EXPECT_EQ(last.game.Position, -1);
    EXPECT_TRUE(last.HandIsEmpty());
}

TEST(TablicRules, ReturningCapturedCards) {
    // The six leaves the middle of the captured cards, the three closes up from place 2 to place
    // 1, and the position stays at 1. The talon then holds 9D and 6D. Returning the rest works
    // from the back, which puts the three at talon place 2 and the four at place 3.
    Tablic t = Table({"10C"}, {"9D"}, {"4D", "6D", "3H"}, 0);
    t.game.Zone = zn_Captured;
    t.game.Position = 1;
    EXPECT_EQ(t.ReturnCapturedCard(), C("6D"));
    EXPECT_EQ(t.game.CapturedCount, 2);
    EXPECT_EQ(t.game.Position, 1);  // the last captured card
    EXPECT_EQ(t.game.Captured[1].Card, C("3H"));
    t.ReturnCapturedCards();
    EXPECT_EQ(t.game.CapturedCount, 0);
    EXPECT_EQ(t.TalonCount(), 4);
    EXPECT_EQ(t.game.Talon[2].Card, C("3H"));  // the last captured first
    EXPECT_EQ(t.game.Talon[3].Card, C("4D"));
}

TEST(TablicRules, SortingKeepsPlacesAndTheSelection) {
    // Option 3 sorts both the hand and the talon. Position belongs to a place and Selected to a
    // card: place 2 stays active although it changes from the five to the ace, while the selection
    // follows the king from place 0 to place 3.
    Tablic t = Table({"KC", "AC", "5C", "2H"}, {"KD", "AD", "7S"}, {}, 0);
    t.game.Position = 2;
    t.sortOption = 3;
    t.SortCards();
    // The hand by value with the ace 11, the talon by rank with the ace 1.
    EXPECT_EQ(t.game.Hand[0].Card, C("2H"));
    EXPECT_EQ(t.game.Hand[2].Card, C("AC"));
    EXPECT_EQ(t.game.Hand[3].Card, C("KC"));
    EXPECT_EQ(t.game.Talon[0].Card, C("AD"));
    EXPECT_EQ(t.game.Talon[2].Card, C("KD"));
    // The three talon cards still fill the places from the front; sorting must not leave a hole
    // among them or mark a fourth place as taken.
    EXPECT_FALSE(t.game.Talon[3].Occupied);
    EXPECT_EQ(t.game.Position, 2);
    EXPECT_EQ(t.game.Selected, 3);  // still the king
}

TEST(TablicRules, WrappingInAZone) {
    // The move functions return true when they wrapped round the end, not when they succeeded.
    // From place 0 of three cards, left wraps to 2 and then steps to 1; right steps to 2 and then
    // wraps to 0.
    Tablic t = Table({"2C", "5C", "9C"}, {});
    EXPECT_TRUE(t.MoveLeft());
    EXPECT_EQ(t.game.Position, 2);
    EXPECT_FALSE(t.MoveLeft());
    EXPECT_EQ(t.game.Position, 1);
    EXPECT_FALSE(t.MoveRight());
    EXPECT_TRUE(t.MoveRight());
    EXPECT_EQ(t.game.Position, 0);
}

TEST(TablicRules, ANewGameDealsTheWholePack) {
    korvane::Random rng(5);
    Tablic t;
    t.NewGame(rng);
    EXPECT_EQ(t.game.StockCount, 52);
    // Each call deals one card. After four to the talon 48 are left, which makes 48 / 4 = 12 full
    // hands and lets the loop below end exactly at 0.
    for (int i = 0; i < 4; ++i) t.DealToTalon();
    int hands = 0;
    while (t.game.StockCount > 0) {
        for (int i = 0; i < 4; ++i) t.DealToHand();
        ++hands;
        // Empties the places so that the next four cards find room, as no card is played in this
        // test.
        t.game.Hand = {};
    }
    EXPECT_EQ(hands, 12);
    std::vector<int> ids;
    // Dealing lowers the stock count but leaves the cards in Deck, so after the last hand Deck
    // still has to hold the Ids 0 to 51 once each.
    for (const auto& c : t.game.Deck) ids.push_back(c.Id);
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(ids[static_cast<std::size_t>(i)], i);
}

TEST(TablicTexts, ActiveAndSelectedCards) {
    // The value is spoken for aces and face cards, where the name does not give it, and left out
    // for a six. The same rank can be worth two things: an ace is 11 in the hand and 1 in the
    // talon.
    Tablic t = Table({"AC", "6H", "KS"}, {"AD"}, {}, 2);
    EXPECT_EQ(ActiveCardText(t), "Ace of Clubs. Value is 11");
    t.game.Position = 1;
    EXPECT_EQ(ActiveCardText(t), "6 of Hearts.");
    t.game.Position = 2;
    EXPECT_EQ(ActiveCardText(t), "King of Spades selected. Value is 14");
    t.game.Selected = 1;
    t.game.Position = 1;
    EXPECT_EQ(ActiveCardText(t), "6 of Hearts selected.");
    t.game.Zone = zn_Talon;
    t.game.Position = 0;
    EXPECT_EQ(ActiveCardText(t), "Ace of Diamonds. Value is 1");
    // The longer form of the selected card names the value even for a number card, unlike the
    // active card. The flag chooses between the long and the short wording.
    EXPECT_EQ(SelectedCardText(t, true), "Selected card is 6 of Hearts. Value is 6");
    t.game.Selected = -1;
    EXPECT_EQ(SelectedCardText(t, true), "There is no card selected in your hand.");
    EXPECT_EQ(SelectedCardText(t, false), "No card selected.");
    EXPECT_EQ(ZoneCardsText(t, zn_Hand, true), "Cards in your hand: Ace of Clubs, 6 of Hearts, King of Spades, ");
    EXPECT_EQ(ZoneCardsText(t, zn_Talon, false), "Ace of Diamonds, ");
    EXPECT_EQ(ZoneCardsText(t, zn_Captured, true), "There are no captured cards.");
    EXPECT_EQ(TalonCountText(t), "There is one card in the Talon.");
    EXPECT_EQ(StockText(t), "There are 48 cards left in the Stock.");
}

TEST(TablicFiles, GameRecordLayout) {
    Tablic t = Table({"AC", "6H"}, {"AD", "2C"}, {"5S"}, 1);
    // Five cards lie on the table, so the stock goes from 47 to 27 and twenty cards are neither in
    // stock nor on the table. The score has to fit that number, or the reader refuses the record.
    t.game.StockCount -= 20;  // twenty cards out of play, which scored
    t.game.Score = 17;
    RecordBuffer b(TTablicGame::kSize);
    t.game.write(b);
    EXPECT_EQ(b.size(), 972u);
    EXPECT_EQ(b.getByte(0), gs_Playing);
    // Talon places start at byte 4 and take 16 bytes each: the occupied flag first, the card's Id
    // 4 bytes in and its suit letter 8 bytes in. The second place is therefore at 20 with its card
    // at 24, and the third is at 36.
    EXPECT_EQ(b.getByte(4), 1);                      // talon place 0 occupied
    EXPECT_EQ(b.getInteger(8), C("AD").Id);         // its card's Id
    EXPECT_EQ(b.getWord(12), u'D');                  // its suit letter
    EXPECT_EQ(b.getInteger(260), 1);                 // captured count
    EXPECT_EQ(b.getInteger(328), 1);                 // selected
    EXPECT_EQ(b.getInteger(956), t.game.StockCount);
    EXPECT_EQ(b.getInteger(960), 17);
    EXPECT_EQ(b.getByte(964), zn_Hand);
    EXPECT_EQ(b.getInteger(968), 0);
    const auto back = TTablicGame::readChecked(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, t.game);

    // Out of range in any field: refused.
    auto broken = [&](auto change) {
        // Every change is made to a new copy, so a refusal comes from that one change and not from
        // an earlier one.
        RecordBuffer c = b;
        change(c);
        return !TTablicGame::readChecked(c).has_value();
    };
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(0, gs_None); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(260, 9); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(328, 4); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(956, 53); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(964, 4); }));
    // The hand holds two cards, so its positions are 0 and 1. The limit for the position is the
    // number of cards in the active zone, not the number of places.
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(968, 2); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(4, 2); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(8, 60); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(36, 1); }));  // a third talon card with no card in it
    EXPECT_TRUE(broken([](RecordBuffer& c) { C("AD").write(c, 24); }));  // a card twice
    EXPECT_FALSE(TTablicGame::readChecked(RecordBuffer(100)).has_value());
}

TEST(TablicFiles, OptionsAndStatistics) {
    TOptions o;
    o.SoundEffects = 0;
    o.Music = 1;
    o.Verbose = 1;
    o.Sort = 2;
    const RecordBuffer b = o.write();
    EXPECT_EQ(b.size(), 28u);
    EXPECT_EQ(b.getByte(0), 0);
    EXPECT_EQ(b.getByte(1), 1);
    EXPECT_EQ(b.getByte(24), 1);
    EXPECT_EQ(b.getByte(25), 2);
    EXPECT_EQ(TOptions::read(b)->Sort, 2);
    RecordBuffer bad = b;
    bad.setByte(25, 4);
    EXPECT_FALSE(TOptions::read(bad));

    TTablicStatistics s;
    // A new record starts its lowest score at 999, so the 30 of the first game already replaces it
    // and the 20 of the second goes below that.
    EXPECT_EQ(s.write().getInteger(20), 999);
    RecordGameResult(s, GameResult::Won, 30);
    RecordGameResult(s, GameResult::Won, 20);
    EXPECT_EQ(s.Streaks.GamesWon, 2);
    EXPECT_EQ(s.Streaks.LatestWinningStreak, 2);
    EXPECT_EQ(s.HighestScore, 30);
    EXPECT_EQ(s.LowestScore, 20);
    RecordGameResult(s, GameResult::Lost, 0);  // a game ended with E counts with score 0
    EXPECT_EQ(s.Streaks.GamesLost, 1);
    EXPECT_EQ(s.Streaks.LatestWinningStreak, 0);
    EXPECT_EQ(s.Streaks.LongestWinningStreak, 2);
    EXPECT_EQ(s.LowestScore, 0);
    EXPECT_EQ(StatisticsText(s), "Games lost 1. Games won 2. Winning streak 0. Longest winning streak 2. "
                                 "Highest score 30. Lowest score 0. ");
    ASSERT_TRUE(TTablicStatistics::read(s.write()));
    // The flag tells whether the longest winning streak goes too. With false it survives while the
    // other counts start over; with true the record equals a new one.
    ResetStatistics(s, false);
    EXPECT_EQ(s.Streaks.LongestWinningStreak, 2);
    EXPECT_EQ(s.LowestScore, 999);
    EXPECT_EQ(s.Streaks.GamesWon, 0);
    ResetStatistics(s, true);
    EXPECT_EQ(s, TTablicStatistics{});
    RecordBuffer negative = s.write();
    negative.setInteger(0, -1);
    EXPECT_FALSE(TTablicStatistics::read(negative));
}

TEST(TablicFiles, DamagedOptionsAndStatisticsAreUnreadable) {
    TOptions o;
    o.VoiceRate = 3;
    // Normal and current size agree here, so the starting record is a plausible one and each entry
    // below spoils a single field of it.
    o.NormalWidth = o.ActualWidth = 350;
    o.NormalHeight = o.ActualHeight = 470;
    o.Sort = 3;
    const RecordBuffer options = o.write();
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        options, {
                     {16, 100000, false, "a current width no screen has"},
                     {12, 5000, false, "a normal height taller than the screen"},
                     {0, 2, true, "a sound-effects flag of 2"},
                     {24, 2, true, "a verbose flag of 2"},
                     {25, 4, true, "no such sort"},
                 });

    TTablicStatistics s;
    // The order is lost, won, winning streak, longest streak, and the numbers must fit one
    // another. One loss parts the wins into two runs at most, so ten wins fit a longest streak of
    // 5 but not of 3, where 2 * 3 = 6. With no loss at all, the games won must all belong to the
    // current streak.
    s.Streaks = {3, 5, 2, 4};
    s.HighestScore = 40;
    s.LowestScore = 0;
    korvane::testing::ExpectDamagedRejected(s.write(), TTablicStatistics::read,
                                            {
                                                {0, -1, false, "a negative count of games lost"},
                                                {8, 5, false, "a winning streak longer than the longest"},
                                                {4, 1, false, "a winning streak above the games won"},
                                                {16, kMostPoints + 1, false, "a highest score no game gives"},
                                                {20, 500, false, "a lowest score no game gives"},
                                                {20, -3, false, "a negative lowest score"},
                                            });
    // Lost, won, the winning streak and the longest together: the wins fit
    // their streaks, also after a reset that kept the longest.
    korvane::testing::ExpectStates(
        s.write(), 0,
        {{"ten wins around one loss in streaks of 3", {{0, 1}, {4, 10}, {8, 3}, {12, 3}}},
         {"ten wins around one loss in streaks of 5", {{0, 1}, {4, 10}, {8, 5}, {12, 5}}, true},
         {"nothing lost, yet wins before the streak", {{0, 0}}},
         {"two wins since a reset that kept a longest streak of 4", {{0, 0}, {4, 2}, {8, 2}}, true}},
        TTablicStatistics::read);
    // A reset that keeps the longest streak keeps it above the games won.
    ResetStatistics(s, false);
    // The record now has no game won beside a longest streak of 4, so the longest streak cannot be
    // held against the games won.
    EXPECT_TRUE(TTablicStatistics::read(s.write()));
    // Before any game: no lowest score, no highest.
    TTablicStatistics none;
    EXPECT_TRUE(TTablicStatistics::read(none.write()));
    none.LowestScore = 12;
    EXPECT_FALSE(TTablicStatistics::read(none.write())) << "a lowest score without a game";
    none = {};
    // Lost games alone give a lowest score but no highest one, which is why the 0 is accepted here
    // and the highest score of 9 below is not.
    none.Streaks.GamesLost = 2;
    none.LowestScore = 0;
    EXPECT_TRUE(TTablicStatistics::read(none.write()));
    none.HighestScore = 9;
    EXPECT_FALSE(TTablicStatistics::read(none.write())) << "a highest score without a win";
}

// Each stored number of sumcapture.gam and sumcapture.sts only within what
// play gives; statistics at the ceiling take no more games.
TEST(TablicFiles, NumbersOutOfPlayAreRefused) {
    using korvane::kMostCount;
    using korvane::testing::ExpectEachRejected;
    using korvane::testing::ExpectExtremesRejected;
    Tablic t = Table({"AC", "6H"}, {"AD", "2C"}, {"5S"}, 1);
    // The stock goes from 47 to 39, which leaves 52 - 39 - 5 = 8 cards out of play. They allow at
    // most 8 + 2 = 10 points, so the score set next is exactly at the limit and 11 is refused.
    t.game.StockCount -= 8;
    t.game.Score = 10;
    RecordBuffer b(TTablicGame::kSize);
    t.game.write(b);
    const auto readable = [](const RecordBuffer& r) { return TTablicGame::readChecked(r).has_value(); };
    ExpectExtremesRejected(b, 0,
                           {{8, "a talon card's id"}, {260, "captured count"}, {328, "selected"},
                            {956, "stock count"}, {960, "score"}, {968, "position"}},
                           readable);
    ExpectEachRejected(b, 0,
                       {{960, 8 + 2 + 1, false, "more points than the cards out of play give"},
                        {960, -1, false, "a negative score"},
                        {260, kCapturePlaces + 1, false, "captured count one past its places"}},
                       readable);
    // A game resumed at the most scores no more.
    Tablic atMost = Table({"10D"}, {"9S"}, {"2C", "8H", "4C", "6S"}, 0);
    atMost.game.Score = kMostPoints;
    // The capture still reports its own 5 points; only the running score is held at the limit, so
    // the game can be written and read back.
    EXPECT_EQ(atMost.CompleteCapture(), 5);
    EXPECT_EQ(atMost.game.Score, kMostPoints);
    // The whole pack out of play: the most a game scores.
    Tablic done = Table({}, {});
    done.game.StockCount = 0;
    done.game.Score = kMostPoints;
    // No cards are left in any zone, so no zone is active; Table has already set the position to
    // -1 for the empty hand.
    done.game.Zone = zn_None;
    done.game.write(b);
    EXPECT_TRUE(readable(b));
    b.setInteger(960, kMostPoints + 1);
    EXPECT_FALSE(readable(b));

    TTablicStatistics s;
    s.Streaks = {3, 5, 2, 4};
    s.HighestScore = 40;
    s.LowestScore = 0;
    ExpectExtremesRejected(s.write(), 0,
                           {{0, "games lost"}, {4, "games won"}, {8, "winning streak"},
                            {12, "longest winning streak"}, {16, "highest score"}, {20, "lowest score"}},
                           TTablicStatistics::read);
    // At the ceiling a lost or a won game changes nothing, and the record
    // still reads.
    for (GameResult result : {GameResult::Lost, GameResult::Won}) {
        TTablicStatistics full;
        full.Streaks = {kMostCount - 1, 0, 0, 0};
        full.LowestScore = 20;
        // Raises the games lost from one below the ceiling to the ceiling itself, so the next
        // result is the first that must not count.
        RecordGameResult(full, GameResult::Lost, 20);
        const TTablicStatistics atCeiling = full;
        // The won game is turned away as well, although no game has been won yet, so the ceiling
        // is not a matter of the one count being raised. The 30 must not reach the highest score
        // either, as a highest score without a counted win makes the record unreadable.
        RecordGameResult(full, result, 30);
        EXPECT_EQ(full, atCeiling);
        EXPECT_TRUE(TTablicStatistics::read(full.write()));
    }
}
