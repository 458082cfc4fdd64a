/*
 * Checks the golf rules, speech, scoring and file records on the model alone, without a window.
 * Each test builds a Fixture, which joins a GolfGame to a voice that logs what is said and a table
 * that counts finished holes. Most then lay out a small position or deal from a fixed seed, act on
 * the model and compare the log and the game's fields. The file tests write a good record, spoil
 * one value at a time and expect the reader to refuse it.
 */
#include "GolfModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <span>

#include "Counts.h"
#include "RecordCases.h"
#include "VoiceLog.h"

using namespace korvane;
using namespace korvane::parcards;
using cards::testing::VoiceLog;

namespace {

// Stands in for the window. Counting the calls shows that a hole ended, and that it ended just
// once.
struct Table : GolfTable {
    int finished = 0;
    void HoleFinished() override { ++finished; }
};

struct Fixture {
    VoiceLog voice;
    Table table;
    // The game is built with references to the voice and the table, so it must stay declared after
    // them.
    GolfGame g{voice, table};

    explicit Fixture(int course = 1) {
        g.InitDeck();
        g.NewGame();
        g.game.Course = static_cast<std::uint8_t>(course);
        // In the program the window stores the state in the model. Here it is set by hand, since
        // the model refuses moves outside play.
        g.game.State = gs_Playing;
    }
    // Columns of ranks (index 0 first dealt, the last exposed), the discard's
    // top rank and the stock's ranks (the last on top). Suits are clubs.
    void Lay(std::initializer_list<std::initializer_list<int>> columns, int discard,
             std::initializer_list<int> stock = {}) {
        // Cards are added at each pile's Count, so the counts have to start from zero.
        g.ClearTable();
        int c = 0;
        for (const auto& col : columns) {
            for (int r : col) g.game.column(c).Cards[static_cast<std::size_t>(g.game.column(c).Count++)] = {0, r};
            ++c;
        }
        g.game.Discard[0] = {1, discard};
        g.game.DiscardCount = 1;
        for (int r : stock) g.game.Stock[static_cast<std::size_t>(g.game.StockCount++)] = {2, r};
        // The cursor goes to the exposed card of the first column, so that column must not be laid
        // empty: its index would be -1.
        g.game.ActiveColumn = 0;
        g.game.ActiveIndex = g.game.column(0).Count - 1;
        // Drops anything logged so far, which lets a test compare the log with exactly what its
        // own action produced.
        voice.take();
    }
};

}  // namespace

TEST(GolfDeal, EachHoleShufflesTwiceOnTheLastOrderAndDeals) {
    Fixture f;
    Random rng(11);
    f.g.StartHole(rng);
    // A second generator with the same seed repeats the shuffles, so the expected deck is worked
    // out apart from the model.
    Random replay(11);
    std::array<TGolfCard, 52> deck{};
    cards::InitDeck(std::span(deck));
    cards::ShuffleFirstWithRandom(std::span(deck), 500, replay);
    cards::ShuffleFirstWithRandom(std::span(deck), 500, replay);
    EXPECT_EQ(f.g.Deck, deck);
    EXPECT_EQ(f.g.game.Hole, 1);
    for (int c = 0; c < kColumns; ++c) {
        ASSERT_EQ(f.g.game.column(c).Count, 5);
        // The deck is split in order: cards 0 to 34 fill seven columns of five, 35 to 50 make the
        // stock of 16, and 51 is the first discard. Column 2 therefore starts with card 10.
        EXPECT_EQ(f.g.game.column(c).Cards[0], deck[static_cast<std::size_t>(5 * c)]);
    }
    EXPECT_EQ(f.g.game.StockCount, 16);
    EXPECT_EQ(f.g.game.Stock[0], deck[35]);
    EXPECT_EQ(f.g.game.DiscardCount, 1);
    EXPECT_EQ(f.g.game.discardTop(), deck[51]);
    EXPECT_EQ(f.g.game.ActiveColumn, 0);
    EXPECT_EQ(f.g.game.ActiveIndex, 4);
    EXPECT_EQ(f.voice.has("sound: 5"), !f.g.NoMoreMoves());  // Pop when a card plays at once
    // The next hole goes on from this order.
    f.g.StartHole(rng);
    // The replayed deck and generator are carried on, not restarted. A model that sorted the deck
    // again before each hole would fail here.
    cards::ShuffleFirstWithRandom(std::span(deck), 500, replay);
    cards::ShuffleFirstWithRandom(std::span(deck), 500, replay);
    EXPECT_EQ(f.g.Deck, deck);
    EXPECT_EQ(f.g.game.Hole, 2);
}

TEST(GolfRules, CoursesDifferOnKingsAndAces) {
    struct Case {
        int course, card, discard;
        bool plays;
    };
    // Ranks run from 1 for the ace to 13 for the king. Course 1 wraps between them both ways;
    // course 2 takes a queen on a king but does not wrap; course 3 takes nothing on a king, though
    // a king still goes on a queen.
    for (const Case& c : {Case{1, 1, 13, true}, Case{1, 13, 1, true}, Case{1, 5, 6, true}, Case{1, 5, 7, false},
                          Case{2, 1, 13, false}, Case{2, 13, 1, false}, Case{2, 12, 13, true},
                          Case{3, 12, 13, false}, Case{3, 13, 12, true}, Case{3, 1, 13, false},
                          Case{3, 4, 5, true}}) {
        Fixture f(c.course);
        f.Lay({{2, c.card}}, c.discard);
        // The first argument is the card's index in the column and the second the column, so (1,
        // 0) is the exposed card.
        EXPECT_EQ(f.g.CanPlayToDiscard(1, 0), c.plays) << c.course << ": " << c.card << " on " << c.discard;
        // The covered 2 is refused even where its rank would fit, as on the ace in the 13 on 1
        // cases.
        EXPECT_FALSE(f.g.CanPlayToDiscard(0, 0)) << "only the exposed card";
    }
    EXPECT_EQ(CourseRulesText(3), "Rules for this course are. Nothing can be played on a King. No wrap from King to Ace.");
}

TEST(GolfPlay, PlayingCardsAndTheEndOfAHole) {
    Fixture f;
    f.Lay({{9, 4}, {7}, {}, {3}}, 5, {2});
    f.g.PlayActiveCard();  // the 4 on the 5
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound+wait: 0", "say: 9 Exposed. "}));
    EXPECT_EQ(f.g.game.DiscardCount, 2);
    EXPECT_EQ(f.g.game.ActiveIndex, 0);
    f.g.PlayActiveCard();  // a 9 on the 4: refused, nothing said
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"sound: 8"});
    // The 3 on the 4 empties column 4: the cursor moves left to column 2
    // without a word.
    f.g.game.ActiveColumn = 3;
    f.g.game.ActiveIndex = 0;
    f.g.PlayActiveCard();
    EXPECT_EQ(f.g.game.ActiveColumn, 1);
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound+wait: 0", "sound: 2", "say: 7 Exposed. "}));
    // The 3 is on top and neither the 9 nor the 7 plays on it, but the hole goes on because the
    // stock still has its 2.
    EXPECT_EQ(f.table.finished, 0);
    // Shift+Up with cards in the stock turns one.
    f.g.DealFromStock();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"wait: Turn up ", "say: 2", "sound: 1"}));
    EXPECT_EQ(f.table.finished, 1);  // the stock empty and nothing plays: the hole is over
    // The strokes: two cards left in the columns, none in the stock.
    f.g.game.Hole = 4;
    const HoleResult r = f.g.EndHole();
    // The 9 and the 7 are what is left: one stroke for each.
    EXPECT_EQ(r.strokes, 2);
    EXPECT_FALSE(r.lastHole);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"Hole 4 completed with a score of 2 strokes."});
}

TEST(GolfPlay, ClearingTheColumnsAndAnEmptyStock) {
    Fixture f;
    f.Lay({{6}}, 5, {1, 2, 3});
    f.g.PlayActiveCard();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound+wait: 0", "sound: 2", "sound+wait: 7"}));
    // Clearing the last column ends the hole although three stock cards remain. Those count in the
    // player's favour, which gives the score of -3 below.
    EXPECT_EQ(f.table.finished, 1);
    f.g.game.Hole = 1;
    f.g.EndHole();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"Hole 1 completed with a score of -3 strokes."});
    EXPECT_EQ(f.g.game.TotalStrokes, -3);
    // Shift+Up on an empty stock ends the hole even with a card to play.
    Fixture e;
    e.Lay({{6}}, 5);
    e.g.DealFromStock();
    EXPECT_EQ(e.voice.take(), std::vector<std::string>{"sound+wait: 1"});
    // The 6 would play on the 5, yet asking for a card from an empty stock gives the hole up with
    // that one card as a stroke.
    EXPECT_EQ(e.table.finished, 1);
    e.g.game.Hole = 9;
    EXPECT_TRUE(e.g.EndHole().lastHole);
    EXPECT_EQ(e.voice.said(), std::vector<std::string>{"Hole 9 completed with a score of one stroke."});
}

TEST(GolfPlay, NavigationWrapsAndStopsAtTheEnds) {
    Fixture f;
    f.Lay({{4, 5}, {}, {7}, {}, {}, {}, {9, 8}}, 6);
    f.g.MoveLeft();  // from column 1 past the left edge to column 7
    EXPECT_EQ(f.g.game.ActiveColumn, 6);
    // Sound 6 marks the wrap. No sound 5 follows, because the 8 does not play on the 6; the 5 and
    // the 7 met next do play and each is followed by it.
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound+wait: 6", "say: 8 Exposed. "}));
    f.g.MoveRight();  // wraps to column 1
    EXPECT_EQ(f.g.game.ActiveColumn, 0);
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound+wait: 6", "say: 5 Exposed. ", "sound+wait: 5"}));
    f.g.MoveRight();
    EXPECT_EQ(f.g.game.ActiveColumn, 2);
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"say: 7 Exposed. ", "sound+wait: 5"}));
    // The column holds a single card, so both down and up are at an end and give the refusal
    // sound.
    f.g.MoveDown();
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"sound: 8"});
    f.g.MoveUp();
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"sound: 8"});
    f.g.game.ActiveColumn = 0;
    f.g.game.ActiveIndex = 1;
    f.voice.verbose = false;
    f.g.MoveUp();
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"say: 4 "});
    // Moving the cursor alone counts as a change, as its position is part of the saved game.
    EXPECT_TRUE(f.g.Changed);
    f.g.game.State = gs_HoleOver;  // once the hole is over nothing moves
    f.g.MoveDown();
    f.g.PlayActiveCard();
    f.g.DealFromStock();
    EXPECT_TRUE(f.voice.take().empty());
    EXPECT_EQ(f.g.game.ActiveIndex, 0);
}

TEST(GolfReports, TableColumnPositionAndPar) {
    Fixture f;
    f.Lay({{4, 5}, {}, {13, 1, 12}}, 6, {2});
    f.g.game.Hole = 3;
    f.g.game.TotalStrokes = 7;
    f.g.SpeakTable();
    f.g.SpeakColumnCards();
    f.g.game.ActiveColumn = 2;
    f.voice.verbose = false;
    f.g.SpeakColumnCards();
    f.g.game.ActiveColumn = 1;
    f.g.SpeakColumnCards();
    f.g.SpeakPosition();
    f.g.SpeakPar();
    f.g.SpeakCourseRules();
    // Empty columns are passed over among the exposed cards. A column is read from its exposed
    // card back to the first dealt, so 13, 1, 12 comes out as Queen, Ace, King. With verbose off
    // the lead-in is dropped, and an empty column then gives an empty text.
    EXPECT_EQ(f.voice.said(),
              (std::vector<std::string>{
                  "Top discard is 6. Exposed cards are. 5, Queen, ", "Cards from bottom to top are. 5, 4",
                  "Queen, Ace, King", "",
                  "You are playing at Pellmoor Golf Links - Ostrevale. This is hole 3. Score so far is: 7.",
                  "This is your first game at Pellmoor Golf Links - Ostrevale. Par for the course has not yet been "
                  "established.",
                  "Rules for this course are. King, Queen, King allowed. Also wrap from King to Ace and vice versa."}));
    f.g.game.State = gs_GameOver;
    f.g.SpeakPosition();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"You are playing at Pellmoor Golf Links - Ostrevale. You have "
                                                       "just completed a game with a score of 7. "});
}

TEST(GolfScore, ParIsTheTruncatedAverageOfEarlierGames) {
    Fixture f(2);
    auto finish = [&](int total) {
        f.g.game.TotalStrokes = total;
        f.g.ScoreCourse();
        return f.voice.said();
    };
    // The first game has no par to be measured against, so only the total is spoken.
    EXPECT_EQ(finish(40), std::vector<std::string>{"Your total score after 9 holes is 40 strokes."});
    EXPECT_EQ(f.g.Statistics.course(2).BestScore, 40);
    // Par is still 40 from the single earlier game, so 39 is one under. It also beats the best
    // score, which adds the third line.
    EXPECT_EQ(finish(39), (std::vector<std::string>{
                              "Your total score after 9 holes is 39 strokes.",
                              "Congratulations! You completed the course at one stroke under par",
                              "Your best score at Quillmere - Halvoria is 39 strokes. "}));
    // Par 39 (79 div 2).
    EXPECT_EQ(finish(45)[1], "You completed the course at 6 strokes over par");
    // Par 41 (124 div 3).
    EXPECT_EQ(finish(41)[1], "You completed the course exactly at even par.");
    // The four games before total 165, and 165 div 4 is 41, so 42 is one over.
    EXPECT_EQ(finish(42)[1], "You completed the course at one stroke over par");
    // Par stays at 41 (207 div 5), and 41 - 30 gives 11 under.
    EXPECT_EQ(finish(30)[1], "Congratulations! You completed the course at 11 strokes under par");
    const TCourseStatistics& s = f.g.Statistics.course(2);
    EXPECT_EQ(s.GamesPlayed, 6);
    EXPECT_EQ(s.UnderPar, 2);
    // Over par are 45 and 42, under par 39 and 30. The two left, the opening 40 and the 41, are
    // reported as on par. The six games total 237, so the par spoken next is 39.
    EXPECT_EQ(s.OverPar, 2);
    EXPECT_EQ(s.BestScore, 30);
    f.g.SpeakStatistics(2, true);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{
                                  "Your statistics for Quillmere - Halvoria are as follows. Par for the course is 39. "
                                  "Games played, 6. Games completed under par, 2. Games completed on par, 2. Games "
                                  "completed over par, 2. Best score at this course, 30. "});
    f.g.ResetCourseStatistics(2);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"Statistics for Quillmere - Halvoria have been reset."});
    EXPECT_EQ(s.BestScore, 30);  // kept, but the next game replaces it
    // After the reset no games are counted, so 50 becomes the best score although it is worse than
    // the 30 still stored.
    finish(50);
    EXPECT_EQ(s.BestScore, 50);
    // Course 0 means that no course has been chosen yet.
    f.g.SpeakStatistics(0, false);
    f.g.SpeakStatistics(3, false);
    EXPECT_EQ(f.voice.said(), (std::vector<std::string>{"You are not currently playing a course.",
                                                        "You have not yet played any games at Brindlecoast - Varnessa. "}));
}

TEST(GolfFiles, RecordsAndTheirChecks) {
    Fixture f;
    Random rng(3);
    f.g.StartHole(rng);
    RecordBuffer b(kSavedGameSize);
    f.g.game.write(b, kGameOffset);
    EXPECT_EQ(b.getByte(8), gs_Playing);
    EXPECT_EQ(b.getByte(9), 1);              // course
    EXPECT_EQ(b.getInteger(12), 1);          // hole
    // The game starts at byte 8 of the record, so these offsets are written as 8 plus the place
    // within the game.
    EXPECT_EQ(b.getInteger(8 + 12), 5);      // column 1's count
    EXPECT_EQ(b.getInteger(8 + 320), 16);    // the stock
    EXPECT_EQ(b.getInteger(8 + 460), 1);     // the discard
    EXPECT_EQ(b.getInteger(8 + 880), 4);     // the active index
    EXPECT_TRUE(SavedGameRecordValid(b));
    EXPECT_EQ(TGolfGame::read(b, kGameOffset), f.g.game);
    // Here the offsets are from the start of the record. Each value lies just outside or beyond
    // its range: an active index of 5 where five cards give 0 to 4, a column of 7 where the
    // columns are 0 to 6. The last entry is the suit byte of the first column's first card, at 8 +
    // 12 + 4 = 24.
    for (auto [at, value, byte] : {std::tuple{8u, 2, true}, std::tuple{9u, 4, true}, std::tuple{12u, 10, false},
                                   std::tuple{20u, 6, false}, std::tuple{328u, 18, false},
                                   std::tuple{468u, 53, false}, std::tuple{888u, 5, false},
                                   std::tuple{892u, 7, false}, std::tuple{24u, 9, true}}) {
        // A fresh copy for each case leaves only one wrong value in the record, so a refusal can
        // only come from that value.
        RecordBuffer x = b;
        byte ? x.setByte(at, static_cast<std::uint8_t>(value)) : x.setInteger(at, value);
        EXPECT_FALSE(SavedGameRecordValid(x)) << at;
    }

    GolfStatistics s = GolfStatistics::Defaults(999);
    const RecordBuffer sb = s.write();
    EXPECT_EQ(sb.size(), 192u);
    // Each course takes 64 of the 192 bytes, so the second course's name starts at 64 and its best
    // score is at 64 + 60.
    EXPECT_EQ(sb.getShortString(64, 43), "Quillmere - Halvoria");
    EXPECT_EQ(sb.getInteger(64 + 60), 999);
    ASSERT_TRUE(GolfStatistics::read(sb));
    EXPECT_EQ(GolfStatistics::read(sb)->course(3).Name, "Brindlecoast - Varnessa");
    RecordBuffer bad = sb;
    // The first byte of a stored name is its length, and 60 is more than the 43 characters the
    // field holds.
    bad.setByte(0, 60);  // a name longer than its field
    EXPECT_FALSE(GolfStatistics::read(bad));
    bad = sb;
    bad.setInteger(52, 1);  // a game under par, none played
    EXPECT_FALSE(GolfStatistics::read(bad));

    GolfOptions o;
    const RecordBuffer ob = o.write();
    EXPECT_EQ(ob.size(), 8u);
    EXPECT_EQ(ob.getByte(2), 1);  // verbose
    EXPECT_EQ(ob.getByte(3), 2);  // white on black
    RecordBuffer badOptions = ob;
    // The colour scheme is 1 or 2, so 3 is the first value past the range.
    badOptions.setByte(3, 3);
    EXPECT_FALSE(GolfOptions::read(badOptions));
}

// Each stored number of parcards.gam and parcards.sts only within what play
// gives.
TEST(GolfFiles, NumbersOutOfPlayAreRefused) {
    using korvane::testing::ExpectEachRejected;
    using korvane::testing::ExpectExtremesRejected;
    Fixture f;
    Random rng(4);
    f.g.StartHole(rng);
    // In hole 3 two holes have been scored, so the stored total must lie between twice the fewest
    // and twice the most strokes of one hole. The bounds tested below depend on this 3.
    f.g.game.Hole = 3;
    f.g.game.TotalStrokes = 20;
    RecordBuffer b(kSavedGameSize);
    f.g.game.write(b, kGameOffset);
    // These offsets count from kGameOffset. The first card begins at 16 with its suit, and its
    // rank follows 4 bytes later.
    ExpectExtremesRejected(b, kGameOffset,
                           {{4, "hole"}, {8, "total strokes"}, {12, "a column's count"}, {16 + 4, "a card's rank"},
                            {320, "stock count"}, {460, "discard count"}, {880, "active index"},
                            {884, "active column"}},
                           SavedGameRecordValid);
    ExpectEachRejected(b, kGameOffset,
                       {{8, 2 * kMostHoleStrokes + 1, false, "more strokes than two holes give"},
                        {8, 2 * kFewestHoleStrokes - 1, false, "fewer strokes than two holes give"},
                        {12, kColumnCards + 1, false, "a column one past its cards"},
                        {320, kStockSize + 1, false, "a stock one past its cards"}},
                       SavedGameRecordValid);

    GolfStatistics s = GolfStatistics::Defaults(0);
    // The numbers agree with one another: three games, one under and one over par, best 30 and a
    // total of 120, above the 90 that three games at the best score would give. The base 64 used
    // below picks this second course.
    s.course(2) = {"Quillmere - Halvoria", 120, 3, 1, 1, 30};
    const auto readable = [](const RecordBuffer& r) { return GolfStatistics::read(r).has_value(); };
    ExpectExtremesRejected(s.write(), 64,
                           {{44, "total score"}, {48, "games played"}, {52, "under par"}, {56, "over par"},
                            {60, "best score"}},
                           readable);
    // Some of these values would be fine alone and fail only against the others. A total of 89 is
    // under 3 times 30, and 3 games under par with 1 over make 4 out of 3 played.
    ExpectEachRejected(s.write(), 64,
                       {{48, kMostCount + 1, false, "games past the ceiling"},
                        {44, 3 * kMostGameStrokes + 1, false, "a total above three games at the most"},
                        {44, 3 * 30 - 1, false, "a total below three games at the best score"},
                        {52, 3, false, "more games under and over par than played"},
                        {60, kMostGameStrokes + 1, false, "a best score no game gives"}},
                       readable);
}

// A hole ends at once when the stock is used up and no card can be played:
// a saved hole in play has a card to turn or to play.
TEST(GolfFiles, AHoleOverIsNotOneInPlay) {
    Fixture f(1);
    TGolfGame& g = f.g.game;
    f.g.ClearTable();
    g.Hole = 1;
    // The queen cannot go on the seven, but the king in the stock can still be turned, so the
    // record as written is a hole in play.
    g.column(0).Cards[0] = {0, 12};  // the queen of clubs
    g.column(0).Count = 1;
    g.Stock[0] = {3, 13};  // the king of spades
    g.StockCount = 1;
    // The loop leaves out the queen, the king and the seven, which gives 49 discards. The seven
    // then goes on top as the 50th, so every card of the deck is used once.
    for (std::uint8_t suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            if (!(suit == 0 && rank == 12) && !(suit == 3 && rank == 13) && !(suit == 1 && rank == 7))
                g.Discard[static_cast<std::size_t>(g.DiscardCount++)] = {suit, rank};
    g.Discard[static_cast<std::size_t>(g.DiscardCount++)] = {1, 7};  // the seven of diamonds on top
    g.ActiveColumn = 0;
    g.ActiveIndex = 0;
    RecordBuffer b(kSavedGameSize);
    g.write(b, kGameOffset);
    // The king turned from the stock onto the discard.
    const std::vector<korvane::testing::BadValue> turned = {{320, 0}, {460, 51}, {464 + 400, 3, true}, {464 + 404, 13}};
    std::vector<korvane::testing::BadValue> onCourse3 = turned;
    // Only the course changes. Course 1 lets the queen go on the king, so that hole is still in
    // play; course 3 plays nothing on a king, so the same cards make a finished hole, which must
    // be refused.
    onCourse3.push_back({1, 3, true});
    korvane::testing::ExpectStates(b, kGameOffset,
                                   {{"the stock used up, the queen to play on the king", turned, true},
                                    {"the stock used up, nothing to play on a king", onCourse3}},
                                   SavedGameRecordValid);
}

// A course's record at the most games and the largest total still reads,
// and one more game leaves it as it is.
TEST(GolfFiles, CountsAtTheirLargestStayReadable) {
    Fixture f(1);
    TCourseStatistics& c = f.g.Statistics.course(1);
    c.GamesPlayed = kMostCount - 1;
    c.UnderPar = 0;
    // Every game is set over par, so that count too stands one below its ceiling and has to stay
    // within the games played.
    c.OverPar = kMostCount - 1;
    c.BestScore = kMostGameStrokes;
    c.TotalScore = kMostTotal;
    ASSERT_TRUE(GolfStatistics::read(f.g.Statistics.write()));
    // The first pass brings the games to kMostCount and the second tries to go past it. Reading
    // the record back after each pass shows that the counts still agree with one another at the
    // ceiling.
    for (int game = 0; game < 2; ++game) {
        f.g.game.TotalStrokes = kMostGameStrokes;
        f.g.ScoreCourse();
        ASSERT_TRUE(GolfStatistics::read(f.g.Statistics.write())) << game;
    }
    EXPECT_EQ(c.GamesPlayed, kMostCount);
    EXPECT_EQ(c.TotalScore, kMostTotal);
}
