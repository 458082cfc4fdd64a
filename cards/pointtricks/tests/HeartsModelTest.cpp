/*
 * Checks the rules, the computers' card choices, the spoken texts and the record format of the
 * hearts model without a window. Hearts gets a table that notes its callbacks, a voice that logs
 * what is said and played, and a seeded Random, so a failing run can be repeated. The small tests
 * write hands and tricks straight into the public game record and then call one operation. The
 * long ones let AutoStep play for all four seats while the table judges each card. The record
 * tests damage a written record in one place and expect read to refuse it, and the last test runs
 * the simulator as a separate process.
 */
#include "HeartsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "RecordCases.h"
#include "VoiceLog.h"
#include "RunTool.h"

using namespace korvane;
using namespace korvane::pointtricks;

namespace {

// "AS QS 10H 2C" -> the cards.
std::vector<TDeckCard> Parse(const std::string& text) {
    // The last character is the suit and all before it the rank, so "10H" splits into 10 and H.
    // Other ranks must be numbers, as stoi throws on anything else. Empty text gives no cards,
    // which SetTrick uses for a trick not yet begun.
    std::vector<TDeckCard> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        const char suit = t.back();
        const std::string r = t.substr(0, t.size() - 1);
        // The ace is 14, above the king.
        const int rank = r == "A" ? 14 : r == "K" ? 13 : r == "Q" ? 12 : r == "J" ? 11 : std::stoi(r);
        out.push_back(CardOf(suit, rank));
    }
    return out;
}

using cards::testing::VoiceLog;

// The whole text must match, wherever it stands in the log, so the trailing space in a text such
// as "North has won " counts.
bool Said(const VoiceLog& v, const std::string& text) {
    const auto t = v.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Notes what the model reports and decides nothing; saved answers the model's question about a
// saved game and stays false here.
class Table : public HeartsTable {
public:
    void CardsPassed(TSeat s, std::span<const TDeckCard> c) override {
        // assign replaces, so only the last pass of each seat is kept.
        passed[tricks::At(s)].assign(c.begin(), c.end());
    }
    void TrickTaken(TSeat leader, std::span<const TDeckCard> c, TSeat winner) override {
        // The span does not own its cards, so they are copied for reading after the callback has
        // ended.
        tricks.push_back({leader, std::vector<TDeckCard>(c.begin(), c.end()), winner});
    }
    void GameResult(bool w) override { results.push_back(w); }
    void InternalError(const std::string& shown) override { errors.push_back(shown); }
    bool SavedGameExists() override { return saved; }
    void StartEndTimer() override { ++endTimers; }

    struct Trick {
        TSeat leader;
        std::vector<TDeckCard> cards;
        TSeat winner;
    };
    std::array<std::vector<TDeckCard>, 4> passed;
    std::vector<Trick> tricks;
    std::vector<bool> results;
    std::vector<std::string> errors;
    bool saved = false;
    int endTimers = 0;
};

// h comes last because it is built from the three members above it, and members are initialised in
// the order they are declared.
struct Fixture {
    Random rng{7};
    Table table;
    VoiceLog voice;
    Hearts h{voice, table, rng};

    Fixture() { h.InitDeck(); }

    // Replaces a hand and sorts it, so tests must count positions in sorted order and not in the
    // order of the text. Only this seat's cards and count change; the deck, the other hands and
    // the played counts are not brought into line. The copy has no bounds check, so the text must
    // fit the hand.
    void SetHand(TSeat s, const std::string& cards) {
        const auto c = Parse(cards);
        auto& hand = h.game.Hands[tricks::At(s)];
        hand.fill(TDeckCard{});
        std::copy(c.begin(), c.end(), hand.begin());
        h.game.HandCounts[tricks::At(s)] = int(c.size());
        h.SortHand(s);
    }
    // A trick already begun by `leader` with these cards.
    void SetTrick(TSeat leader, const std::string& cards) {
        const auto c = Parse(cards);
        h.game.Leader = leader;
        h.game.TrickCount = int(c.size());
        std::copy(c.begin(), c.end(), h.game.Trick.begin());
        // With no card down there is no suit led, and the old value is left as it was.
        if (!c.empty()) h.game.SuitLed = c.front().Suit;
    }
    std::vector<std::string> Names(TSeat s) const {
        std::vector<std::string> n;
        for (int p = 1; p <= h.HandCount(s); ++p) n.push_back(GetCardName(h.HandCard(s, p)));
        return n;
    }
};

TEST(HeartsCards, NamesAndOrder) {
    EXPECT_EQ(GetCardName(CardOf('H', 10)), "10 of Hearts");
    EXPECT_EQ(GetCardName(CardOf('S', 14)), "Ace of Spades");
    EXPECT_EQ(GetCardName(CardOf('S', 12)), "Queen of Spades");
    EXPECT_EQ(SuitName('C'), "clubs");
    // An unknown letter gives a word instead of failing.
    EXPECT_EQ(SuitName('X'), "unknown");
    // Suits sort as spades, hearts, clubs, diamonds, each from high to low. Positions in the other
    // tests rest on this order.
    auto hand = Parse("2D AS 3C KH 2S AD");
    SortCards(hand);
    std::vector<std::string> names;
    for (const auto& c : hand) names.push_back(GetCardName(c));
    EXPECT_EQ(names, (std::vector<std::string>{"Ace of Spades", "2 of Spades", "King of Hearts", "3 of Clubs",
                                               "Ace of Diamonds", "2 of Diamonds"}));
}

// The seats run South, West, North, East and round again, so left is one seat on, across two and
// right three. East passing left therefore wraps to South.
TEST(HeartsRules, PassTargetsAndDirections) {
    EXPECT_EQ(Hearts::PassTarget(seSouth, pdLeft), seWest);
    EXPECT_EQ(Hearts::PassTarget(seSouth, pdRight), seEast);
    EXPECT_EQ(Hearts::PassTarget(seSouth, pdAcross), seNorth);
    EXPECT_EQ(Hearts::PassTarget(seEast, pdLeft), seSouth);
    EXPECT_EQ(Hearts::PassTarget(seWest, pdRight), seSouth);
    EXPECT_EQ(Hearts::PassTarget(seNorth, pdAcross), seSouth);
    // PassSource answers for South alone: when all pass left, South's cards come from East.
    EXPECT_EQ(Hearts::PassSource(pdLeft), seEast);
    EXPECT_EQ(Hearts::PassSource(pdRight), seWest);
    EXPECT_EQ(Hearts::PassSource(pdAcross), seNorth);
    // Starting from pdNone, the first step gives 0, just as the step after 3 does, so the cycle
    // has four directions.
    std::uint8_t d = pdNone;
    std::vector<int> seq;
    for (int i = 0; i < 5; ++i) {
        Hearts::NextPassDirection(d);
        seq.push_back(d);
    }
    EXPECT_EQ(seq, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(HeartsRules, DealThenExchangeAnnouncesTheReceivedCards) {
    Fixture f;
    f.h.StartNewGame();
    // Drops what the new game said, so that texts[0] is the deal's own announcement.
    f.voice.lines.clear();
    f.h.DealCards();
    EXPECT_EQ(f.h.State(), gs_ChoosingPass);
    for (TSeat s : tricks::kAllSeats) EXPECT_EQ(f.h.HandCount(s), 13);
    const auto texts = f.voice.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "The cards are dealt. Select 3 cards to pass to West.");
    EXPECT_EQ(texts[1], GetCardName(f.h.HandCard(seSouth, 1)) + ".");

    // Mark the first three cards; the third enters state 4.
    f.h.SelectPassCard();
    // Selecting leaves the cursor where it is, so it has to be moved before the next card can be
    // marked.
    f.h.MoveCursorRight(false);
    f.h.SelectPassCard();
    f.h.MoveCursorRight(false);
    f.h.SelectPassCard();
    EXPECT_EQ(f.h.State(), gs_PassChosen);
    EXPECT_EQ(f.voice.texts().back(), "Hit Enter to pass your cards.");
    std::vector<int> mine;
    // Ids are kept instead of positions, because the exchange sorts new cards into the hand and
    // positions shift.
    for (int p = 1; p <= 3; ++p) mine.push_back(f.h.HandCard(seSouth, p).Id);

    f.voice.lines.clear();
    f.h.ExchangeCards();
    // The first pass goes left, and the seat whose left is South is East.
    const auto& fromEast = f.table.passed[tricks::At(seEast)];
    ASSERT_EQ(fromEast.size(), 3u);
    // In South's hand order, which is the sorted order.
    std::vector<TDeckCard> got(fromEast.begin(), fromEast.end());
    // Clears the pass mark on the copies; the table's own record keeps it.
    for (auto& c : got) c.Flag = 0;
    SortCards(got);
    // Each name is followed by a comma and a space, the last one too, so the text has two spaces
    // before "from East".
    std::string expected = "You have received ";
    for (const auto& c : got) expected += GetCardName(c) + ", ";
    expected += " from East. Hit Enter to begin play.";
    EXPECT_EQ(f.voice.texts().front(), expected);
    // FindInHand gives a position counted from 1, and 0 when the card is not held.
    for (const auto& c : got) EXPECT_NE(f.h.FindInHand(seSouth, c.Id), 0);
    for (int id : mine) EXPECT_EQ(f.h.FindInHand(seSouth, id), 0);
    for (int id : mine) EXPECT_NE(f.h.FindInHand(seWest, id), 0);
    EXPECT_EQ(f.h.MarkedCount(seSouth), 0);
    // Sorted order is falling Id. The strict comparison also catches a card held twice.
    for (int p = 2; p <= 13; ++p) EXPECT_GT(f.h.HandCard(seSouth, p - 1).Id, f.h.HandCard(seSouth, p).Id);
    EXPECT_EQ(f.h.State(), gs_WaitingToPlay);
}

TEST(HeartsRules, PassSelectionMessages) {
    Fixture f;
    f.h.StartNewGame();
    f.h.DealCards();
    f.voice.lines.clear();
    f.h.SelectPassCard();
    // The second call meets a card already marked, as the cursor has not moved; it must be refused
    // and not toggled.
    f.h.SelectPassCard();
    EXPECT_EQ(f.voice.texts().back(), GetCardName(f.h.HandCard(seSouth, 1)) + " is already selected.");
    f.h.MoveCursorRight(false);
    f.h.DeselectPassCard();
    EXPECT_EQ(f.voice.texts().back(), GetCardName(f.h.HandCard(seSouth, 2)) + " is already deselected.");
    // Marks cards 2 and 3 beside card 1, which makes three, and leaves the cursor on card 4 for
    // the refused fourth.
    for (int i = 0; i < 2; ++i) {
        f.h.SelectPassCard();
        f.h.MoveCursorRight(false);
    }
    f.h.SelectPassCard();
    EXPECT_EQ(f.voice.texts().back(), "You cannot select more than 3 cards to pass.");
    // Back on card 3, which is marked. Taking it out leaves two, so the state returns to choosing
    // and the prompt is spoken again.
    f.h.MoveCursorLeft(false);
    f.h.DeselectPassCard();
    EXPECT_EQ(f.h.State(), gs_ChoosingPass);
    const auto t = f.voice.texts();
    EXPECT_EQ(t[t.size() - 2], "Deselected.");
    EXPECT_EQ(t.back(), "Select 3 cards to pass to West.");
}

TEST(HeartsRules, CursorWrapsAndStopsAtSuitEnds) {
    Fixture f;
    // Positions are 1 AS, 2 3S, 3 KH, 4 5H, 5 2H, 6 4C. Plain moves wrap between 1 and 6.
    f.SetHand(seSouth, "AS 3S KH 5H 2H 4C");
    f.h.game.Cursor = 1;
    f.h.MoveCursorLeft(false);
    EXPECT_EQ(f.h.game.Cursor, 6);
    f.h.MoveCursorRight(false);
    EXPECT_EQ(f.h.game.Cursor, 1);
    f.h.game.Cursor = 3;
    // With true the cursor jumps to the end of its suit, here from 3 to 5, the last heart. A
    // second jump stays there and does not go on to the clubs.
    f.h.MoveCursorRight(true);
    EXPECT_EQ(f.h.game.Cursor, 5);
    f.h.MoveCursorRight(true);
    EXPECT_EQ(f.h.game.Cursor, 5);
    f.h.MoveCursorLeft(true);
    EXPECT_EQ(f.h.game.Cursor, 3);
    EXPECT_EQ(f.voice.texts().back(), "King of Hearts.");
}

TEST(HeartsRules, SouthsRefusalsLeaveTheGameUnchanged) {
    struct Case {
        std::string hand;
        std::string trick;  // cards already played, led by West
        bool firstTrick;
        bool heartsBroken;
        std::string card;
        std::string message;
    };
    // Each hand is built so that one rule alone refuses the card. In the last two South holds no
    // club, so following suit allows any card and only the first-trick rule is left to object; the
    // 4D is there as a card South could play instead.
    const Case cases[] = {
        {"2C 5C 9H", "", true, false, "5C", "You must lead the 2 of clubs. Try again."},
        {"4C 9H KH", "", false, false, "9H", "You cannot lead a heart until hearts have been broken. Try again."},
        {"4D 9H KH", "3D", false, false, "9H", "You must play diamonds when you have one. Try again."},
        {"4C 9D KH", "3D", false, false, "4C", "You must play diamonds when you have one. Try again."},
        {"QS 9H 4D", "3C", true, false, "QS", "You cannot play the Queen of spades on the first trick. Try again."},
        {"QS 9H 4D", "3C", true, false, "9H", "You cannot play a heart on the first trick. Try again."},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.SetHand(seSouth, c.hand);
        f.h.SetStateQuietly(gs_SouthTurn);
        f.h.game.FirstTrick = c.firstTrick;
        // CardsPlayed[2] counts the hearts played, so one or more means hearts are broken.
        f.h.game.CardsPlayed[2] = c.heartsBroken ? 1 : 0;
        f.SetTrick(c.trick.empty() ? seSouth : seWest, c.trick);
        // Looked up because the hand has been sorted: "2C 5C 9H" becomes 9H, 5C, 2C, and the 5C is
        // at position 2.
        f.h.game.Cursor = f.h.FindInHand(seSouth, Parse(c.card)[0].Id);
        // Taken after the cursor is set, since the cursor is part of the record. The comparison
        // below then shows any field the refused play touched.
        const auto before = f.h.game.write().bytes();
        f.h.CheckHumanPlay();
        EXPECT_EQ(f.voice.texts(), std::vector<std::string>{c.message}) << c.card;
        EXPECT_EQ(f.h.game.write().bytes(), before) << c.card;
    }
}

TEST(HeartsRules, SouthMayLeadTheQueenOrOnlyHearts) {
    struct Case {
        std::array<std::string, 4> hands;  // South, West, North, East
        int cursor;
        std::string heard;
        int sound;
    };
    // The queen of spades is no heart and may be led at any time. In the second hand hearts are
    // unbroken, but South has nothing else; position 2 is the 4H.
    const Case cases[] = {
        {{"QS 9H 4D", "2S 3H 5D", "3S 4H 6D", "4S 5H 7D"}, 1, "You lead Queen of Spades", sndQSPlayed},
        {{"9H 4H", "2S 3C", "3S 4C", "4S 5C"}, 2, "You lead 4 of Hearts", sndBrokenHearts},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (TSeat s : tricks::kAllSeats) f.SetHand(s, c.hands[tricks::At(s)]);
        f.h.SetStateQuietly(gs_SouthTurn);
        f.SetTrick(seSouth, "");
        f.h.game.Cursor = c.cursor;
        f.h.CheckHumanPlay();
        EXPECT_TRUE(Said(f.voice, c.heard)) << c.heard;
        // Only the first sound is South's; the computers' cards follow in the same call and may
        // add their own.
        EXPECT_EQ(f.voice.sounds().front(), c.sound);
    }
    // The queen led alone broke nothing: the others followed in spades.
    Fixture f;
    // West, North and East must follow with 2S, 3S and 4S, so the queen wins, no heart falls and
    // South leads again.
    for (TSeat s : tricks::kAllSeats) f.SetHand(s, cases[0].hands[tricks::At(s)]);
    f.h.SetStateQuietly(gs_SouthTurn);
    f.SetTrick(seSouth, "");
    f.h.game.Cursor = 1;
    f.h.CheckHumanPlay();
    EXPECT_EQ(f.h.game.CardsPlayed[2], 0);
    EXPECT_TRUE(Said(f.voice, "You have won Queen of Spades. "));
    EXPECT_EQ(f.h.State(), gs_SouthTurn);
}

TEST(HeartsComputer, PassesHighSpadesThenHighHearts) {
    struct Case {
        std::string hand;
        std::string passed;  // exact when given
    };
    // The spades passed are those from the queen up: the 5S beside the queen and the JS and 10S
    // stay, and the highest hearts fill the three. The expected cards must be written in sorted
    // order, because the marks are collected by position.
    const Case cases[] = {
        {"AS KS QS 2S KH 4H 2C 3C 4C 5C 6C 7C 8C", "AS KS QS"},
        {"QS 5S KH 9H 2H 2C 3C 4C 5C 6C 7C 8C 9C", "QS KH 9H"},
        {"JS 10S AH KH QH 4H 2D 3D 4D 5D 6D 7D 8D", "AH KH QH"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.SetHand(seWest, c.hand);
        f.h.ChoosePassCards(seWest);
        std::vector<TDeckCard> marked;
        for (int p = 1; p <= 13; ++p)
            if (f.h.HandCard(seWest, p).Flag) {
                TDeckCard m = f.h.HandCard(seWest, p);
                // The mark is removed from the copy so that it plays no part in comparing with the
                // parsed cards.
                m.Flag = 0;
                marked.push_back(m);
            }
        EXPECT_EQ(marked, Parse(c.passed)) << c.hand;
    }
    // With five hearts or more, the rest are clubs and diamonds.
    for (int seed = 0; seed < 20; ++seed) {
        Fixture f;
        // Every Fixture starts from the same seed, so without this the twenty hands would all take
        // the same random course.
        f.rng.seed(std::uint64_t(seed));
        f.SetHand(seWest, "KS AH KH QH JH 10H 2C 3C 4D 5D 6C 7C 8S");
        f.h.ChoosePassCards(seWest);
        int minors = 0;
        for (int p = 1; p <= 13; ++p) {
            const auto& card = f.h.HandCard(seWest, p);
            // Adds 1 for a club or diamond and 0 for any other marked card.
            if (card.Flag) minors += card.Suit == 'C' || card.Suit == 'D';
        }
        EXPECT_EQ(f.h.MarkedCount(seWest), 3);
        EXPECT_EQ(minors, 2) << seed;  // the king of spades and two minors
    }
}

TEST(HeartsComputer, QueenOfSpadesDroppedAndDiscarded) {
    {
        Fixture f;  // West holds the queen; South led the king.
        // West must follow spades, and the queen falls safely under South's king.
        f.SetHand(seWest, "QS 5S 3C");
        f.SetTrick(seSouth, "KS");
        EXPECT_EQ(f.h.ChooseHeartsPlay(seWest), CardOf('S', 12));
    }
    {
        Fixture f;  // Void in the suit led: the queen goes first.
        f.SetHand(seWest, "AS QS KH 3D");
        f.SetTrick(seSouth, "5C");
        EXPECT_EQ(f.h.ChooseHeartsPlay(seWest), CardOf('S', 12));
    }
    {
        Fixture f;  // ... then the ace of spades while the queen is out.
        // Ace and king could both catch the queen later; the ace goes first, and before the king
        // of hearts.
        f.SetHand(seWest, "AS KS KH 3D");
        f.SetTrick(seSouth, "5C");
        EXPECT_EQ(f.h.ChooseHeartsPlay(seWest), CardOf('S', 14));
    }
    {
        Fixture f;  // In the first trick no penalty card is discarded.
        f.SetHand(seWest, "QS KH 9H 3D");
        // Of QS, KH, 9H and 3D only the diamond is no penalty card, so it is the one discard left.
        f.h.game.FirstTrick = 1;
        f.SetTrick(seSouth, "2C");
        EXPECT_EQ(f.h.ChooseHeartsPlay(seWest), CardOf('D', 3));
    }
    {
        Fixture f;  // Last to a clean trick: the highest, but not the queen.
        // East plays last and no penalty card is down, so winning with the 9S costs nothing and
        // gets rid of a high card.
        f.SetHand(seEast, "QS 9S 5S");
        f.SetTrick(seSouth, "3S 4S 8S");
        EXPECT_EQ(f.h.ChooseHeartsPlay(seEast), CardOf('S', 9));
    }
    {
        Fixture f;  // Four cards or fewer: lead the lowest, unless it is the queen.
        f.SetHand(seNorth, "QS 7D 5C 9C");
        f.SetTrick(seSouth, "");
        // Counts hearts as broken, so that rule has no part in the choice.
        f.h.game.CardsPlayed[2] = 3;
        EXPECT_EQ(f.h.ChooseHeartsPlay(seNorth), CardOf('C', 5));
    }
}

// Plays rounds with South by the computers' rules, checking every card.
class CheckingTable : public Table {
public:
    // Hearts takes the table in its constructor, so the pointer can only be set afterwards. It
    // must be set before a card is played, as ShowTrickCard reads the game through it.
    Hearts* h = nullptr;
    std::vector<std::string> faults;
    int rounds = 0;

    void ShowTrickCard(TSeat s, const TDeckCard& c) override {
        const auto& g = h->game;
        if (g.FirstTrick && IsPenaltyCard(c)) faults.push_back("penalty card in the first trick");
        // The card shown is already counted, so a count of 1 means it is the first heart of the
        // round. If it also opens the trick, hearts were led unbroken, which is allowed only when
        // the seat holds nothing but hearts.
        const bool firstHeart = IsHeart(c) && g.CardsPlayed[2] == 1;
        if (g.TrickCount == 1 && firstHeart) {
            for (int p = 1; p <= h->HandCount(s); ++p)
                if (!IsHeart(h->HandCard(s, p))) faults.push_back(tricks::SeatName(s) + " led a heart unbroken");
        }
    }
    void TrickTaken(TSeat leader, std::span<const TDeckCard> c, TSeat winner) override {
        // Finds the winner independently of the model: the highest card of the suit led, as an
        // offset from the leader. If South leads 5D and AH, 9D, KD follow, best is 3 and the
        // winner East. This override does not call the base, so tricks stays empty in long runs.
        int best = 0;
        for (int i = 1; i < int(c.size()); ++i)
            if (c[std::size_t(i)].Suit == c[0].Suit && c[std::size_t(i)].Rank > c[std::size_t(best)].Rank) best = i;
        if (tricks::SeatAfter(leader, best) != winner) faults.push_back("wrong winner");
    }
    // Thirteen hearts at 1 and the queen at 13 make 26. After a shot moon the other three get 26
    // each, which makes 78.
    void RoundScored(const SeatInts& p) override {
        ++rounds;
        int sum = 0;
        for (int x : p) sum += x;
        if (sum != 26 && sum != 78) faults.push_back("points do not add up");
    }
};

// Plays until the table has counted the wanted rounds. The guard ends a game that never scores,
// and a reported error stops the loop at once.
void PlayRounds(Hearts& h, CheckingTable& t, int rounds) {
    h.InitDeck();
    h.StartNewGame();
    for (int guard = 0; t.rounds < rounds && guard < 100000 && t.errors.empty(); ++guard) {
        // Tried before every step, so each state that may be saved is written and read back with
        // the many positions real play gives.
        if (IsSaveState(h.State()) && !THeartsGame::read(h.game.write()))
            t.faults.push_back("a game saved in state " + std::to_string(h.State()) + " cannot be read back");
        // AutoStep also takes South's decisions; false means that no step was possible, and going
        // on would only repeat it.
        if (!h.AutoStep()) {
            t.faults.push_back("South could not go on in state " + std::to_string(h.State()));
            return;
        }
    }
}

TEST(HeartsComputer, TwoHundredRoundsKeepTheRules) {
    Random rng(2024);
    CheckingTable t;
    VoiceLog voice;
    Hearts h(voice, t, rng);
    t.h = &h;
    PlayRounds(h, t, 200);
    EXPECT_EQ(t.rounds, 200);
    EXPECT_TRUE(t.errors.empty());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(t.faults.empty()) << t.faults.front();
    // A round adds at least 26 points and four scores below 100 total at most 396, so by the
    // sixteenth round, with 416 points, a game must be over.
    EXPECT_FALSE(t.results.empty());  // several games ended
}

TEST(HeartsPlay, SoundsAndAnnouncements) {
    Fixture f;
    // One card each forces every play. West may lead the king because it holds only hearts, and
    // North and East cannot choose otherwise.
    f.SetHand(seSouth, "2D");
    f.SetHand(seWest, "KH");
    f.SetHand(seNorth, "QS");
    f.SetHand(seEast, "3H");
    f.h.game.FirstTrick = 0;
    f.SetTrick(seWest, "");
    f.h.game.TimesLed[3] = 1;
    f.h.SetGameState(gs_WestTurn);  // West leads; North and East follow, then South
    // Only the first heart sounds as breaking hearts; East's later 3H has the ordinary heart
    // sound.
    EXPECT_EQ(f.voice.sounds(), (std::vector<int>{sndBrokenHearts, sndQSPlayed, sndHeartPlayed}));
    const auto t = f.voice.texts();
    EXPECT_EQ(t[0], "West leads King of Hearts");
    EXPECT_EQ(t[1], "North plays Queen of Spades");
    EXPECT_EQ(t[2], "East plays 3 of Hearts");
    EXPECT_EQ(f.h.State(), gs_SouthTurn);
    f.voice.lines.clear();
    // South's card completes the trick. Its sound comes first, then running speech is stopped, and
    // then the play is announced with the waiting form of speech.
    f.h.CheckHumanPlay();
    EXPECT_EQ(f.voice.lines[0], "sound: " + std::to_string(sndCardMove));
    EXPECT_EQ(f.voice.lines[1], "stop");
    EXPECT_EQ(f.voice.lines[2], "wait: You play 2 of Diamonds");
    // Only the penalty cards are named, in the order played; South's 2D is left out.
    EXPECT_TRUE(Said(f.voice, "West has won King of Hearts. Queen of Spades. 3 of Hearts. "));

    Fixture g;  // A clean trick is announced by the winner alone.
    g.SetHand(seSouth, "2D 3D");
    g.SetHand(seWest, "4D 5D");
    g.SetHand(seNorth, "AD 6D");
    g.SetHand(seEast, "7D 8D");
    g.SetTrick(seSouth, "");
    g.h.SetStateQuietly(gs_SouthTurn);
    // Sorted, South holds 3D then 2D, so position 2 is the 2D. North wins only by playing the ace,
    // since East's 7D or 8D would beat the 6D.
    g.h.game.Cursor = 2;
    g.h.CheckHumanPlay();
    EXPECT_TRUE(Said(g.voice, "North has won "));
    EXPECT_EQ(g.h.game.Leader, seNorth);
}

TEST(HeartsPlay, RoundScoresAndTheMoon) {
    Fixture f;
    // South has three hearts for 3 points, West the queen for 13, North none and East one heart.
    // The scores go from 10, 20, 30, 40 to 13, 33, 30, 41, and the counts are cleared for the next
    // round.
    f.h.game.PenaltyCounts = {3, 1, 0, 1};
    f.h.game.Penalty[0][0] = CardOf('H', 2);
    f.h.game.Penalty[0][1] = CardOf('H', 3);
    f.h.game.Penalty[0][2] = CardOf('H', 4);
    f.h.game.Penalty[1][0] = CardOf('S', 12);
    f.h.game.Penalty[3][0] = CardOf('H', 5);
    f.h.game.Scores = {10, 20, 30, 40};
    f.h.SetGameState(gs_RoundComplete);
    const auto t = f.voice.texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0],
              "This round, you have scored 3 penalty points. West has scored 13 penalty points. North has scored 0 "
              "penalty points. East has scored 1 penalty points.");
    EXPECT_EQ(t[1], "Hit Enter to deal the cards.");
    EXPECT_EQ(f.h.game.Scores, (SeatInts{13, 33, 30, 41}));
    EXPECT_EQ(f.h.game.PenaltyCounts, (SeatInts{0, 0, 0, 0}));

    Fixture m;
    // Fourteen cards are all the penalties of a round. Only the count is set, so the moon is
    // recognised by it and not by the cards. North stays at 95 while South goes from 80 to 106,
    // which ends the game.
    m.h.game.PenaltyCounts = {0, 0, 14, 0};
    m.h.game.Scores = {80, 0, 95, 0};
    m.h.SetGameState(gs_RoundComplete);
    EXPECT_EQ(m.voice.texts()[0], "North has managed to shoot the moon! everyone else scores 26 penalty points.");
    EXPECT_EQ(m.h.game.Scores, (SeatInts{106, 26, 95, 26}));
    EXPECT_EQ(m.h.State(), gs_GameOver);
    EXPECT_EQ(m.table.endTimers, 1);
}

TEST(HeartsPlay, GameOverAtOneHundred) {
    struct Case {
        SeatInts scores;
        bool over, won;
    };
    // The game is over once any seat has 100 or more. South wins with the lowest score, and
    // sharing the lowest still counts as a win.
    const Case cases[] = {
        {{100, 40, 60, 80}, true, false},
        {{40, 100, 60, 40}, true, true},   // a computer with the same score
        {{30, 100, 99, 31}, true, true},
        {{30, 99, 99, 31}, false, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.h.game.Scores = c.scores;
        EXPECT_EQ(f.h.IsGameOver(), c.over);
        if (!c.over) continue;
        // The state is set directly so that GameOver can be called here without waiting for the
        // end timer.
        f.h.SetStateQuietly(gs_GameOver);
        f.h.GameOver();
        ASSERT_EQ(f.table.results, std::vector<bool>{c.won});
        const auto t = f.voice.texts();
        EXPECT_EQ(t[0], c.won ? "Congratulations! You have won the game."
                              : "Bad luck! You have lost the game. Better luck next time.");
        EXPECT_EQ(t[1], "You have " + std::to_string(c.scores[0]) + " penalty points. West has " +
                            std::to_string(c.scores[1]) + " penalty points. North has " +
                            std::to_string(c.scores[2]) + " penalty points. East has " +
                            std::to_string(c.scores[3]) + " penalty points. ");
        EXPECT_EQ(t[2], "Hit N to start a new game. Hit Q to quit the program.");
        EXPECT_EQ(f.h.State(), gs_NoGame);
        EXPECT_TRUE(f.h.Finished);
        // A win plays a sound and a loss none, so the list is empty exactly when South has not
        // won.
        EXPECT_EQ(f.voice.sounds().empty(), !c.won);
    }
}

TEST(HeartsPlay, ThirteenPenaltyCardsMakeTheRoundVoid) {
    struct Case {
        std::uint8_t direction;
        std::array<std::string, 4> hands;  // South, West, North, East
        std::string heard;
    };
    // The victim passes three clubs and receives three hearts.
    const Case cases[] = {
        {pdLeft,
         {"QS AH KH QH JH 10H 9H 8H 7H 6H 2C 3C 4C", "AS KS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S AC",
          "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D", "5H 4H 3H 2H 5C 6C 7C 8C 9C 10C JC QC KC"},
         "You have "},
        {pdAcross,
         {"AS KS QS JS 10S 9S 8S 7S 6S 5S 4S 3S 2S", "AH KH QH JH 10H 9H 8H 7H 6H 5H 2C 3C 4C",
          "AD KD QD JD 10D 9D 8D 7D 6D 5D 4D 3D 2D", "4H 3H 2H 5C 6C 7C 8C 9C 10C JC QC KC AC"},
         "West has "},
    };
    for (const Case& c : cases) {
        Fixture f;
        for (TSeat s : tricks::kAllSeats) f.SetHand(s, c.hands[tricks::At(s)]);
        // In the first case ten penalty cards sort ahead, so the clubs are at 11 to 13. In the
        // second South is not the victim and passes its three top spades.
        const int first = c.direction == pdLeft ? 11 : 1;  // South's three cards
        // Positions count from 1, the array from 0.
        for (int p = first; p < first + 3; ++p) f.h.game.Hands[0][std::size_t(p - 1)].Flag = 1;
        f.h.game.PassDirection = c.direction;
        f.h.SetStateQuietly(gs_PassChosen);
        f.h.ExchangeCards();
        const auto t = f.voice.texts();
        // The received cards come first, then the reason, the void hand and the prompt to deal.
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[1], c.heard + "13 penalty cards and therefore cannot play to the first trick. ");
        EXPECT_EQ(t[2], "The hand has been declared void and must be re-dealt.");
        EXPECT_EQ(t[3], "Hit Enter to deal the cards.");
        EXPECT_EQ(f.h.State(), gs_WaitingToDeal);
        // A void round must not use up its direction: the stored value is set back, so that the
        // next step gives the same direction again.
        std::uint8_t next = f.h.game.PassDirection;
        Hearts::NextPassDirection(next);
        EXPECT_EQ(next, c.direction);
    }
}

TEST(HeartsRecord, RoundTripAndRangeChecks) {
    Random rng(3);
    CheckingTable t;
    VoiceLog voice;
    Hearts h(voice, t, rng);
    t.h = &h;
    h.InitDeck();
    h.StartNewGame();
    h.DealCards();
    // Gives one face entry a value that is not zero, so that the byte at 1387 + 5 proves where the
    // faces are.
    h.game.Faces[5] = 1;
    const RecordBuffer b = h.game.write();
    // A card takes 8 bytes and a number 4. The deck starts at 20, so its count is at 20 + 52 * 8 =
    // 436; the hands start at 440, so their counts are at 440 + 4 * 13 * 8 = 856. These offsets
    // are the saved format, and moving a field breaks files already written.
    ASSERT_EQ(b.size(), THeartsGame::kSize);
    EXPECT_EQ(b.getByte(0), gs_ChoosingPass);
    EXPECT_EQ(b.getInteger(436), 52);
    EXPECT_EQ(b.getInteger(856), 13);
    EXPECT_EQ(b.getByte(872), 1);
    EXPECT_EQ(b.getByte(1379), pdLeft);
    EXPECT_EQ(b.getInteger(1380), 1);
    EXPECT_EQ(b.getByte(1387 + 5), 1);
    EXPECT_EQ(b.getByte(1378), 1);
    const auto back = THeartsGame::read(b);
    ASSERT_TRUE(back);
    // Writing what was read must give the same bytes, so no field is lost or altered on the way.
    EXPECT_EQ(back->write().bytes(), b.bytes());

    struct Bad {
        std::size_t off;
        std::uint8_t byte;
    };
    // Each entry changes one byte of a record that has just been read back, so the refusal is due
    // to that byte. In a number it is the lowest byte: the 13 at 856 becomes 14.
    const Bad bad[] = {
        {0, 2},          // dealing: not a state a game is saved in
        {0, 14},         // no such state
        {856, 14},       // South holds 14 cards
        {440, 60},       // South's first card out of range
        {444, 'X'},      // its suit letter wrong
        {1372, 5},       // five cards in the trick
        {1376, 5},       // no such seat
        {1379, 4},       // no such pass direction
        {1380, 20},      // cursor beyond the hand
        {1387, 2},       // face state
        {20, 2},         // the deck holds a card twice
    };
    for (const Bad& x : bad) {
        // A fresh copy each time, so that one fault cannot hide behind an earlier one.
        RecordBuffer c = b;
        c.setByte(x.off, x.byte);
        EXPECT_FALSE(THeartsGame::read(c)) << x.off;
    }
    EXPECT_FALSE(THeartsGame::read(RecordBuffer(1479)));
}

// A game some rounds on, South to play to a trick already begun, with
// penalty cards taken this round: every number the record keeps counts.
THeartsGame MidRound() {
    Random rng(12);
    CheckingTable t;
    VoiceLog voice;
    Hearts h(voice, t, rng);
    t.h = &h;
    h.InitDeck();
    h.StartNewGame();
    // Sums the counts anew at each call, as they change while the game is played.
    auto penalties = [&] { return std::accumulate(h.game.PenaltyCounts.begin(), h.game.PenaltyCounts.end(), 0); };
    for (int guard = 0; guard < 100000; ++guard) {
        const auto& g = h.game;
        // Waits until the trick, the penalties, the finished rounds and South's score are all past
        // their starting values, so that a check on any of them has something to compare.
        if (g.State == gs_SouthTurn && g.TrickCount >= 2 && penalties() > 0 && t.rounds >= 2 && g.Scores[0] > 0)
            break;
        h.AutoStep();
    }
    // Returns a copy, which outlives the local model, table and voice.
    return h.game;
}

TEST(HeartsRecord, NumbersOutsidePlayAreRefused) {
    const THeartsGame game = MidRound();
    // Also fails if the guard ran out before such a position was found.
    ASSERT_EQ(game.State, gs_SouthTurn);
    const RecordBuffer good = game.write();
    auto read = [](const RecordBuffer& b) { return THeartsGame::read(b).has_value(); };
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{4, "South's score"}, {16, "East's score"}, {20, "a deck card"}, {436, "deck count"},
         {440, "South's first card"}, {856, "South's card count"}, {868, "East's card count"},
         {1324, "South's penalty count"}, {1336, "East's penalty count"}, {1340, "the trick's first card"},
         {1372, "trick count"}, {1380, "cursor"}, {1440, "times clubs led"}, {1468, "hearts played"}},
        read);

    using korvane::testing::BadValue;
    // MidRound stops only when a penalty card has been taken, so the search ends within the four
    // seats.
    std::size_t taker = 0;  // a seat that took penalty cards
    while (game.PenaltyCounts[taker] == 0) ++taker;
    // These values are near valid ones and fail on how the fields agree. Rounds add 26 or 78
    // points, so the four scores total a multiple of 26 and one point more cannot come from play.
    // South has yet to play to this trick, so one card fewer does not fit it, and a club too many
    // played contradicts the hands.
    korvane::testing::ExpectEachRejected(
        good, 0,
        {{4, kGameEndScore, false, "a score that ended the game"},
         {4, game.Scores[0] + 1, false, "scores that are not rounds of 26 points"},
         {856, kHandSize + 1, false, "a hand one past its thirteen cards"},
         {1324 + 4 * taker, kPenaltyCards + 1, false, "penalty cards one past their fourteen"},
         {856, game.HandCounts[0] - 1, false, "South with fewer cards than the trick leaves"},
         {1460, game.CardsPlayed[0] + 1, false, "a club played that is still in a hand"}},
        read);
    // A penalty card that is no penalty, or still in a hand.
    const std::size_t penalty = 876 + taker * kPenaltyCards * 8;
    // The 2C is no penalty card, and South's first card cannot have been taken while it is still
    // held.
    for (const TDeckCard& c : {CardOf('C', 2), game.Hands[0][0]}) {
        RecordBuffer b = good;
        c.write(b, penalty);
        EXPECT_FALSE(read(b)) << GetCardName(c);
    }
    // Another round's 26 points for South alone is a score play gives.
    RecordBuffer next = good;
    // The total remains a multiple of 26, so only the end score can refuse it: 60 becomes 86 and
    // is read, 80 becomes 106 and is not.
    next.setInteger(4, game.Scores[0] + kRoundPoints);
    EXPECT_EQ(read(next), game.Scores[0] + kRoundPoints < kGameEndScore);
}

TEST(HeartsSim, PrintsRoundsAlikeForASeed) {
    // The arguments are the seed and the number of rounds. Two separate runs must print the same
    // text, so nothing but the seed may steer the play.
    const auto a = korvane::testing::RunTool(HEARTS_SIM, {"11", "9"});
    const auto b = korvane::testing::RunTool(HEARTS_SIM, {"11", "9"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::istringstream in(a.out);
    std::string line;
    int tricks = 0, points = 0, deals = 0;
    while (std::getline(in, line)) {
        // rfind from position 0 tests whether the line begins with the word; the result adds 1 or
        // 0.
        tricks += line.rfind("trick ", 0) == 0;
        points += line.rfind("points ", 0) == 0;
        deals += line.rfind("deal ", 0) == 0;
        if (line.rfind("trick ", 0) == 0) EXPECT_NE(line.find(" -> "), std::string::npos);
    }
    EXPECT_EQ(points, 9);
    EXPECT_EQ(tricks, 9 * 13);
    // There can be more deals than rounds, because a void hand is dealt again without being
    // scored.
    EXPECT_GE(deals, 9);
    EXPECT_NE(a.out.find("deal left\npass South: "), std::string::npos);
    // A seed that is no number and a count of zero rounds are both refused, with the bad word
    // quoted in the message.
    EXPECT_TRUE(korvane::testing::Refused(korvane::testing::RunTool(HEARTS_SIM, {"x", "2"}), "\"x\""));
    EXPECT_TRUE(korvane::testing::Refused(korvane::testing::RunTool(HEARTS_SIM, {"1", "0"}), "\"0\""));
}

}  // namespace
