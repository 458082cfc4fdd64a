/*
 * Plays a tri-peaks game through its model alone and checks scores, speech, bonuses, deals, undo
 * and the saved records. A fixture starts a game from a fixed seed, and most tests then lay a
 * small board of their own, so that the result of each play can be worked out by hand. What the
 * model says is read from the recording voice, and what it asks of the screen and the timers from
 * a stub table. No timer runs here, so a test that needs the timed step calls it itself. The
 * record tests write a game or the options to a buffer, change single numbers at known offsets and
 * expect the reader to refuse them.
 */
#include "TriPeaksModel.h"

#include <gtest/gtest.h>

#include <span>

#include "Counts.h"
#include "RecordCases.h"
#include "VoiceLog.h"

using namespace korvane;
using namespace korvane::threecrests;
using cards::testing::VoiceLog;

namespace {

// Stands in for the window. Drawing is ignored, while tones, bonuses, timer starts and saves are
// kept for the tests to compare. A started timer is only counted: BoardCompleted does not follow
// until a test calls it.
struct Table : TriPeaksTable {
    std::vector<int> tones;
    std::vector<int> bonuses;
    int boardTimers = 0;
    int overTimers = 0;
    int saved = 0;
    void RedrawBoard() override {}
    void ShowCounters() override {}
    void ShowBonus(int points) override { bonuses.push_back(points); }
    void Tone(int hertz) override { tones.push_back(hertz); }
    void StartBoardCompletedTimer() override { ++boardTimers; }
    void StartGameOverTimer() override { ++overTimers; }
    void SaveStatistics() override { ++saved; }
};

// The id of a card of rank 1..13 (clubs unless said).
int Id(int rank, int suit = cards::Clubs) { return (suit - 1) * 13 + rank; }

// The voice and the table are declared before the game because members are built in that order and
// the game is handed both. The game and every later deal draw on the one seeded generator, so a
// run repeats exactly.
struct Fixture {
    VoiceLog voice;
    Table table;
    TriPeaksGame g{voice, table};
    Random rng{35};

    explicit Fixture(std::uint8_t type = kShortGame) {
        g.InitBoard();
        g.BeginGame(type, rng);
        g.game.State = gs_Playing;
        // Drops what the start of the game said, so that a test sees only the speech of its own
        // steps.
        voice.take();
    }
    // An empty board with the given face-up cards, the discard's rank and
    // the stock (the last turned first).
    void Lay(std::initializer_list<std::pair<Place, int>> up, int discard, std::initializer_list<int> stock = {}) {
        // Clears the board in play, but leaves the score, the streak, the peaks cleared and the
        // deals left as they were. A test that depends on those sets them itself or carries them
        // on from the steps before.
        for (TBoardCell& c : g.game.Board) c = {};
        for (auto [p, id] : up) g.game.cell(p) = {1, kFaceUp, id};
        g.game.Discard = {1, kFaceUp, discard};
        g.game.StockCount = 0;
        // The stock counts from 1 and is turned from its top. With {2, 11} the count ends at 2 and
        // stock(2) is the jack, so the jack is turned before the two.
        for (int id : stock) g.game.stock(++g.game.StockCount) = id;
        // The first card in the list becomes the active one, so the list must not be empty and its
        // order matters.
        g.game.ActiveRow = up.begin()->first.row;
        g.game.ActivePosition = up.begin()->first.col;
        voice.take();
    }
};

}  // namespace

TEST(TriPeaksDeal, ANewGameDealsTheBoardStockAndStarter) {
    Fixture f;
    // A second generator with the fixture's seed repeats the shuffle apart from the game, which
    // gives the expected deck without reading it from the model.
    Random replay(35);
    std::array<std::int32_t, 52> deck{};
    cards::InitDeck(std::span(deck));
    cards::ShuffleFirstWithRandom(std::span(deck), 5000, replay);
    EXPECT_EQ(f.g.Deck, deck);
    // The board is filled row by row with 3, 6, 9 and 10 cards, 28 in all. The peaks lie at
    // positions 0, 3 and 6 and take deck[0] to deck[2], so row 1 begins at deck[3] and the last
    // bottom card is deck[27].
    EXPECT_EQ(f.g.game.cell({0, 0}).Card, deck[0]);
    EXPECT_EQ(f.g.game.cell({0, 3}).Card, deck[1]);
    EXPECT_EQ(f.g.game.cell({1, 0}).Card, deck[3]);
    EXPECT_EQ(f.g.game.cell({3, 9}).Card, deck[27]);
    EXPECT_EQ(f.g.game.cell({0, 0}).Face, kFaceDown);
    EXPECT_EQ(f.g.game.cell({3, 0}).Face, kFaceUp);
    EXPECT_FALSE(f.g.game.cell({0, 1}).Present);
    // The 52 cards come out even: 28 on the board, deck[28] to deck[50] as the 23 of the stock,
    // and deck[51] as the starter.
    EXPECT_EQ(f.g.game.StockCount, 23);
    EXPECT_EQ(f.g.game.stock(1), deck[28]);
    EXPECT_EQ(f.g.game.Discard.Card, deck[51]);
    EXPECT_EQ(f.g.game.active(), (Place{3, 0}));
    EXPECT_EQ(f.g.game.DealsLeft, 2);
    EXPECT_EQ(f.g.CardsOnBoard(), 28);
    f.g.AnnounceStart();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{
                                  "sound+wait: 4", "say: Start " + cards::RankName(f.g.Rank(deck[51]))}));
}

TEST(TriPeaksPlay, StreakTonesScoresAndTheStock) {
    Fixture f;
    // The run 6 to 10 goes up from the starter 5, so the five cards play one after another. The
    // queen lies apart and fits only once the jack at the top of the stock is turned.
    f.Lay({{{3, 0}, Id(6)}, {{3, 1}, Id(7)}, {{3, 2}, Id(8)}, {{3, 3}, Id(9)}, {{3, 4}, Id(10)}, {{3, 9}, Id(12)}},
          Id(5), {Id(2), Id(11)});
    for (int i = 0; i < 5; ++i) {
        f.g.SetActiveCell({3, i});
        f.g.PlayCard();
    }
    EXPECT_EQ(f.table.tones, (std::vector<int>{659, 740, 831, 880, 988}));
    // Each card of a streak is worth 200 more than the one before: 100 + 300 + 500 + 700 + 900 =
    // 2500.
    EXPECT_EQ(f.g.game.Score, 2500);
    f.voice.take();
    f.g.SetActiveCell({3, 9});
    f.voice.take();
    f.g.TurnStockCard();  // a jack: the queen plays on it
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"say: Start Jack", "sound: 2"}));
    // Turning a stock card ends the streak, so the queen starts again at the first tone and scores
    // 100, which makes 2600.
    EXPECT_EQ(f.g.game.Streak, 0);
    f.g.PlayCard();
    EXPECT_EQ(f.table.tones.back(), 659);
    EXPECT_EQ(f.g.game.Score, 2600);
    // From streak 15 on the tone stays at its highest, so a longer streak gives the same 2637
    // hertz and needs no further entry.
    EXPECT_EQ(StreakTone(15), 2637);
    EXPECT_EQ(StreakTone(20), 2637);
    EXPECT_EQ(StreakTone(12), 1976);
}

TEST(TriPeaksPlay, RefusalsAndReports) {
    Fixture f;
    // The queen at (3,4) is active. It lies on (2,3) and (2,4): the first is held by this card
    // alone, the second is an empty place here, so one card would come free.
    f.Lay({{{3, 4}, Id(12)}, {{3, 5}, Id(1, cards::Hearts)}, {{2, 3}, Id(4)}, {{2, 5}, Id(7)}}, Id(1), {Id(3)});
    f.g.PlayCard();  // a queen on an ace
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"say: Card value must be one above or one below the starter card."});
    EXPECT_EQ(f.g.game.cell({3, 4}).Present, 1);
    f.g.SpeakCardsRevealed();  // (3,3) is gone, (3,5) is not: the card up-left comes free
    f.g.SpeakCardPosition();
    f.g.SpeakTopDiscard();
    f.g.SpeakStockCount();
    // The game type and the score are asked for with verbose speech off, which gives the short
    // wording expected below.
    f.voice.verbose = false;
    f.g.SpeakGameType();
    f.g.SpeakScore();
    EXPECT_EQ(f.voice.said(),
              (std::vector<std::string>{"1 card will be revealed.", "Queen. Row 4. Position 5", "Top discard is Ace",
                                        "1 card left in the stock pile.", "Short game. 4 cards left.",
                                        "Score 0. Boards cleared 0. Deals left 2"}));
    // A bottom card whose neighbours are there; a peak.
    Fixture full;
    full.g.SetActiveCell({3, 4});
    full.voice.take();
    full.g.SpeakCardsRevealed();
    EXPECT_EQ(full.voice.said(), std::vector<std::string>{"No cards will be revealed."});
    // Peaks are dealt face down, so this one is turned up by hand before it is made active.
    // Nothing lies behind a peak, and the report speaks of the peak and not of cards revealed.
    full.g.game.cell({0, 3}).Face = kFaceUp;
    full.g.SetActiveCell({0, 3});
    full.g.SpeakCardsRevealed();
    EXPECT_EQ(full.voice.said(), std::vector<std::string>{"Removing this card will complete a peak."});
}

TEST(TriPeaksPlay, PlayingRevealsAndFindsTheNearestCard) {
    Fixture f;
    f.Lay({{{3, 3}, Id(6)}, {{3, 0}, Id(9)}, {{3, 7}, Id(10)}}, Id(5));
    // Lay puts down only face-up cards, so the two covered ones are added after it, face down.
    f.g.game.cell({2, 2}) = {1, kFaceDown, Id(2)};
    f.g.game.cell({2, 3}) = {1, kFaceDown, Id(3)};
    f.g.PlayCard();
    // (2,2) and (2,3) lay on the played card alone: both come free.
    EXPECT_EQ(f.g.game.cell({2, 2}).Face, kFaceUp);
    EXPECT_EQ(f.g.game.cell({2, 3}).Face, kFaceUp);
    // Nearest to position 3: (2,3) at distance 0.
    EXPECT_EQ(f.g.game.active(), (Place{2, 3}));
    // A tie goes to the first in row order.
    f.Lay({{{3, 5}, Id(7)}, {{3, 4}, Id(13)}, {{2, 6}, Id(13)}}, Id(6));
    f.g.game.ActiveRow = 3;
    f.g.game.ActivePosition = 5;
    f.voice.take();
    f.g.PlayCard();
    EXPECT_EQ(f.g.game.active(), (Place{2, 6}));
}

TEST(TriPeaksPlay, CursorWrapsAtTheEdges) {
    Fixture f;
    // The cursor goes by position across the board and not row by row: 2, 4, 8, whichever row the
    // card is in. Left from position 2 therefore wraps to 8, and left again reaches the card of
    // row 2 at position 4.
    f.Lay({{{3, 2}, Id(6)}, {{3, 8}, Id(9)}, {{2, 4}, Id(10)}}, Id(1));
    f.g.MoveActiveLeft();
    EXPECT_EQ(f.g.game.active(), (Place{3, 8}));
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"or-say: 7 Edge of board.", "say: 9"}));
    f.g.MoveActiveLeft();
    EXPECT_EQ(f.g.game.active(), (Place{2, 4}));
    f.g.MoveActiveRight();
    f.g.MoveActiveRight();
    EXPECT_EQ(f.g.game.active(), (Place{3, 2}));
    EXPECT_TRUE(f.voice.has("or-say: 7 Edge of board."));
}

TEST(TriPeaksBonus, PeaksAndTheFreeDeal) {
    Fixture f(kLongGame);
    // One deal left is below the two a game starts with, so the deal given back for a cleared
    // board can be seen.
    f.g.game.DealsLeft = 1;
    f.Lay({{{0, 0}, Id(4)}, {{0, 3}, Id(5)}, {{0, 6}, Id(6)}}, Id(3), {Id(8)});
    f.g.PlayCard();
    EXPECT_EQ(f.table.bonuses, std::vector<int>{500});
    // The play itself counts first and the peak's bonus is added to it: 100 + 500 for the first
    // peak, then 300 + 1000 for the second, since the streak goes on.
    EXPECT_EQ(f.g.game.Score, 100 + 500);
    EXPECT_TRUE(f.voice.has("sound: 1"));
    f.g.SetActiveCell({0, 3});
    f.g.PlayCard();
    EXPECT_EQ(f.table.bonuses, (std::vector<int>{500, 1000}));
    EXPECT_EQ(f.g.game.Score, 600 + 300 + 1000);
    f.g.SetActiveCell({0, 6});
    f.voice.take();
    f.g.PlayCard();
    EXPECT_EQ(f.table.boardTimers, 1);
    EXPECT_EQ(f.table.bonuses.size(), 2u);  // the third bonus comes with the timer
    // With no card left there is nothing to select, and the active place is -1, -1 until the new
    // board is dealt.
    EXPECT_EQ(f.g.game.active(), (Place{-1, -1}));
    f.voice.take();
    // Does what the board timer would do. The third peak's play has already added its 500 at once.
    // The 5000 and the new board come only with this call.
    f.g.BoardCompleted(f.rng);
    const std::vector<std::string> said = f.voice.said();
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "You have cleared the board! You have earned a FREE deal!");
    // A search with rfind from position 0 can match only at the start of the text, so this tests
    // the beginning and leaves the starter card open.
    EXPECT_EQ(said.back().rfind("New deal. Start ", 0), 0u);
    EXPECT_EQ(f.table.bonuses.back(), 5000);
    EXPECT_EQ(f.g.game.Score, 1900 + 500 + 5000);
    EXPECT_EQ(f.g.game.BoardsCleared, 1);
    EXPECT_EQ(f.g.game.DealsLeft, 2);  // a long game gets its deal back
    EXPECT_EQ(f.g.CardsOnBoard(), 28);
    f.g.SpeakScore();
    EXPECT_EQ(f.voice.last(), "Score 7400. Boards cleared 1. Deals left 2");
    // In a short game the deals stay as they are.
    Fixture s(kShortGame);
    s.g.game.DealsLeft = 1;
    s.g.game.PeaksCleared = 3;
    s.g.BoardCompleted(s.rng);
    EXPECT_EQ(s.g.game.DealsLeft, 1);
}

TEST(TriPeaksDeals, RefusalsLastDealAndTheEnd) {
    Fixture f;
    // A deal is refused while the stock has cards, so the tests below empty the stock by hand
    // before each deal they want to succeed.
    f.g.PlayerDeal(f.rng);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"You cannot re-deal until the stock pile is empty."});
    f.g.game.StockCount = 0;
    f.g.PlayerDeal(f.rng);
    EXPECT_EQ(f.g.game.DealsLeft, 1);
    EXPECT_EQ(f.voice.said().back().rfind("New deal. Start ", 0), 0u);
    f.g.game.StockCount = 0;
    f.g.PlayerDeal(f.rng);
    EXPECT_EQ(f.voice.said().back().rfind("Last deal. Start ", 0), 0u);
    // The last deal has filled the stock again, yet the answer is about the deals. The deals left
    // are looked at before the stock.
    f.g.PlayerDeal(f.rng);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"You have no deals left - sorry!"});
    // The last stock card with nothing to play: the end is timed.
    f.Lay({{{3, 0}, Id(9)}}, Id(1), {Id(4)});
    f.g.TurnStockCard();
    EXPECT_EQ(f.table.overTimers, 1);
    EXPECT_EQ(f.g.PlayingPrompt(), "Hit space bar to remove a card.");
    // With the same unplayable 9 on the board, the prompt goes to the stock while it has cards,
    // then to a deal while one is left, and otherwise to the space bar.
    f.g.game.DealsLeft = 1;
    EXPECT_EQ(f.g.PlayingPrompt(), "Hit the D key to deal more cards.");
    f.g.game.StockCount = 1;
    EXPECT_EQ(f.g.PlayingPrompt(), "Hit shift down arrow to turn up a new starter card.");
    // The result is recorded by type.
    f.g.game.Score = 1200;
    f.g.game.BoardsCleared = 2;
    f.g.RecordGameResult();
    const TTriPeaksStatistics& st = f.g.Options.StatisticsOf(kShortGame);
    // In order these are the last score and boards, the highest score and most boards, the total
    // boards and the games played. After one game the first two pairs are equal.
    EXPECT_EQ(st, (TTriPeaksStatistics{1200, 2, 1200, 2, 2, 1}));
    EXPECT_EQ(f.table.saved, 1);
    EXPECT_EQ(StatisticsText(kLongGame, {0, 0, 9000, 3, 5, 4}),
              "Here are your statistics for the Long game. High score 9000. Most boards cleared in a game 3. Total "
              "boards cleared 5. Total long games played 4.");
}

TEST(TriPeaksUndo, OneStepOnlyAndNeverAcrossADeal) {
    Fixture f;
    f.Lay({{{3, 0}, Id(6)}, {{3, 5}, Id(8)}}, Id(5), {Id(2)});
    f.g.PlayCard();
    f.voice.take();
    f.g.UndoLastMove();
    EXPECT_EQ(f.voice.said(), (std::vector<std::string>{"Back", "6"}));
    EXPECT_EQ(f.g.game.Score, 0);
    EXPECT_EQ(f.g.game.cell({3, 0}).Present, 1);
    // One step is kept, and taking it back uses it up, so a second undo has nothing to return to.
    f.g.UndoLastMove();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"You can only undo your last move."});
    // Turning the only stock card leaves a step that could be taken back and an empty stock, so
    // the deal that follows is allowed. The undo after it must not reach behind the new board.
    f.g.TurnStockCard();
    f.g.PlayerDeal(f.rng);  // the stock is empty: a new board
    f.voice.take();
    f.g.UndoLastMove();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"You can only undo your last move."});
    // A new game clears it too.
    f.Lay({{{3, 0}, Id(6)}}, Id(5), {Id(2)});
    f.g.TurnStockCard();
    f.g.BeginGame(kShortGame, f.rng);
    EXPECT_FALSE(f.g.Snapshot.has_value());
}

TEST(TriPeaksFiles, RecordsAndTheirChecks) {
    Fixture f;
    f.g.game.State = gs_Playing;
    RecordBuffer b(kSavedGameSize);
    f.g.game.write(b, kGameOffset);
    EXPECT_EQ(b.getByte(8), gs_Playing);
    EXPECT_EQ(b.getByte(9), kShortGame);
    EXPECT_EQ(b.getInteger(12), 0);                                    // the picture reference of (0,0)
    EXPECT_EQ(b.getByte(12 + 4), 1);                                   // present
    // Each place takes 12 bytes and each row 10 places, so row 3 starts 360 bytes after the first
    // place. The card's id lies 8 bytes into its place.
    EXPECT_EQ(b.getInteger(8 + 4 + 120 * 3 + 8), f.g.game.cell({3, 0}).Card);
    EXPECT_EQ(b.getInteger(8 + 484), 3);
    EXPECT_EQ(b.getInteger(8 + 588), 23);
    EXPECT_EQ(b.getInteger(8 + 620), 2);
    EXPECT_TRUE(SavedGameRecordValid(b));
    EXPECT_EQ(TTriPeaksGame::read(b, kGameOffset), f.g.game);
    // Each entry changes one number of a valid record, given by its offset in the whole buffer.
    // Among them are a card on the unused place (0,1), a stock of 24, an active place on the
    // face-down peak (0,0), an empty entry within the stock and the card id 66.
    for (auto [at, value, byte] :
         {std::tuple{8u, 3, true}, std::tuple{9u, 3, true}, std::tuple{8u + 4 + 12 + 4, 1, true},
          std::tuple{8u + 4 + 5, 3, true}, std::tuple{8u + 588, 24, false}, std::tuple{8u + 620, 3, false},
          std::tuple{8u + 608, 4, false}, std::tuple{8u + 484, 0, false}, std::tuple{8u + 492, 0, false},
          std::tuple{8u + 4 + 8, 66, false}}) {
        // Every case starts from a fresh copy, so a refusal comes from its own change and not from
        // an earlier one.
        RecordBuffer x = b;
        byte ? x.setByte(at, static_cast<std::uint8_t>(value)) : x.setInteger(at, value);
        EXPECT_FALSE(SavedGameRecordValid(x)) << at;
    }
    TriPeaksOptions o;
    const RecordBuffer ob = o.write();
    EXPECT_EQ(ob.size(), 76u);
    EXPECT_EQ(ob.getInteger(0), 53);
    EXPECT_EQ(ob.getByte(5), 1);  // sound effects
    EXPECT_EQ(ob.getByte(6), 1);  // verbose
    ASSERT_TRUE(TriPeaksOptions::read(ob));
    RecordBuffer bad = ob;
    bad.setInteger(0, 66);
    EXPECT_FALSE(TriPeaksOptions::read(bad));
}

// Each stored number of JIR.gam and JIR.opt only within what play gives.
TEST(TriPeaksFiles, NumbersOutOfPlayAreRefused) {
    using korvane::testing::BadValue;
    using korvane::testing::ExpectEachRejected;
    using korvane::testing::ExpectExtremesRejected;
    Fixture f;
    // Two cards and a peak played: a streak of 3 on the board.
    for (Place p : {Place{3, 0}, Place{3, 1}, Place{0, 0}}) f.g.game.cell(p).Present = 0;
    f.g.game.PeaksCleared = 1;
    f.g.game.Streak = 3;
    f.g.game.Score = 9400;
    f.g.game.BoardsCleared = 2;
    f.g.game.ActiveRow = 3;
    f.g.game.ActivePosition = 2;
    RecordBuffer b(kSavedGameSize);
    f.g.game.write(b, kGameOffset);
    ExpectExtremesRejected(b, kGameOffset,
                           {{484, "active row"}, {488, "active position"}, {492, "a stock card"},
                            {588, "stock count"}, {4 + 12 * 32 + 8, "a board card"}, {604, "streak"},
                            {608, "peaks cleared"}, {612, "score"}, {616, "boards cleared"}, {620, "deals left"}},
                           SavedGameRecordValid);
    ExpectEachRejected(b, kGameOffset,
                       {{604, 4, false, "a streak longer than the cards gone"},
                        {608, 0, false, "a peak gone but not counted"},
                        {608, 2, false, "more peaks cleared than are gone"},
                        {612, kMostScore + 1, false, "a score past the most"},
                        {616, kMostCount + 1, false, "boards cleared past the ceiling"}},
                       SavedGameRecordValid);

    TriPeaksOptions o;
    o.NormalWidth = o.ActualWidth = 794;
    o.NormalHeight = o.ActualHeight = 523;
    // The statistics of the short game start at byte 28 and those of the long game at 52, six
    // numbers of four bytes each, which ends the record at 76.
    o.StatisticsOf(kShortGame) = {1200, 2, 5400, 4, 7, 3};
    o.StatisticsOf(kLongGame) = {0, 0, 9000, 3, 5, 4};
    const auto readable = [](const RecordBuffer& r) { return korvane::testing::ReadableOptions<TriPeaksOptions>(r); };
    for (std::size_t at : {std::size_t{28}, std::size_t{52}}) {
        ExpectExtremesRejected(o.write(), at,
                               {{0, "last score"}, {4, "last boards"}, {8, "high score"}, {12, "most boards"},
                                {16, "total boards"}, {20, "games played"}},
                               readable);
        // The 13 total boards are one too many for both types: at most 4 boards in each of 3 short
        // games, or 3 in each of 4 long ones, gives 12.
        ExpectEachRejected(o.write(), at,
                           {{8, kMostScore + 1, false, "a high score past the most"},
                            {16, 13, false, "more boards than every game at the most"},
                            {20, kMostCount + 1, false, "games past the ceiling"},
                            {20, 0, false, "figures without a game"}},
                           readable);
    }
}

// The board cleared and a game with nothing left to play both end at once:
// neither is a game in play.
TEST(TriPeaksFiles, AFinishedGameIsNotOneInPlay) {
    Fixture f;
    TTriPeaksGame& g = f.g.game;
    for (TBoardCell& c : g.Board) c = {};
    // The peaks are the kings of clubs, diamonds and hearts, by 1 + p / 3. They lie face down, so
    // the 9 is the only card open to play.
    for (int p : {0, 3, 6}) g.cell({0, p}) = {1, kFaceDown, Id(13, 1 + p / 3)};
    g.cell({3, 0}) = {1, kFaceUp, Id(9)};
    g.Discard = {1, kFaceUp, Id(1)};
    g.StockCount = 0;
    g.ActiveRow = 3;
    g.ActivePosition = 0;
    RecordBuffer b(kSavedGameSize);
    g.write(b, kGameOffset);
    // Offsets count from the start of the game. A place's present byte is 4 into it, which gives
    // 8, 44 and 80 for the three peaks, and 600 is the card of the discard. The entries marked
    // true are games still in play and must be accepted.
    korvane::testing::ExpectStates(
        b, kGameOffset,
        {{"no stock, no deal and nothing to play", {{620, 0}}},
         {"a deal left", {{620, 1}}, true},
         {"the 8 of clubs on the discard: a card to play", {{620, 0}, {600, Id(8)}}, true},
         {"every peak cleared", {{8, 0, true}, {44, 0, true}, {80, 0, true}, {608, 3}}},
         {"two peaks cleared", {{8, 0, true}, {44, 0, true}, {608, 2}}, true}},
        SavedGameRecordValid);
}

// A game at the largest score and counts is saved and read back, and its
// result recorded on statistics at the ceiling leaves them readable.
TEST(TriPeaksFiles, CountsAtTheirLargestStayReadable) {
    Fixture f;
    // The card is worth 100 but only 50 are left to the ceiling, so the score has to stop at
    // kMostScore and not run past what the reader accepts.
    f.g.game.Score = kMostScore - 50;
    f.g.game.BoardsCleared = kMostCount;
    f.Lay({{{3, 0}, Id(6)}}, Id(5));
    f.g.PlayCard();
    EXPECT_EQ(f.g.game.Score, kMostScore);
    f.g.game.PeaksCleared = 3;
    f.g.BoardCompleted(f.rng);
    EXPECT_EQ(f.g.game.Score, kMostScore);
    EXPECT_EQ(f.g.game.BoardsCleared, kMostCount);
    RecordBuffer b(kSavedGameSize);
    f.g.game.write(b, kGameOffset);
    EXPECT_TRUE(SavedGameRecordValid(b));

    f.g.Options.StatisticsOf(kShortGame) = {kMostScore, kMostCount, kMostScore, kMostCount, kMostCount,
                                            kMostCount - 1};
    // The first result brings the games played to kMostCount and the second meets the ceiling, so
    // both the last step up to it and the stop at it are read back.
    for (int game = 0; game < 2; ++game) {
        f.g.RecordGameResult();
        ASSERT_TRUE(TriPeaksOptions::read(f.g.Options.write())) << game;
    }
    EXPECT_EQ(f.g.Options.StatisticsOf(kShortGame),
              (TTriPeaksStatistics{kMostScore, kMostCount, kMostScore, kMostCount, kMostCount, kMostCount}));
}
