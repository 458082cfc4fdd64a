/*
 * Tests the whist model without a window. A Fixture joins a Whist to a recording Table and
 * VoiceLog; a test sets the game's fields or calls its steps, then checks the spoken lines, the
 * state and the numbers. PlayGame drives whole games with the computer's choices for South as
 * well, while CheckingTable works out each trick's winner again. SavedRecord turns a game into
 * saved bytes, so that the record tests can alter single fields and see SavedGameValid refuse
 * them. The option records are tested in the same way, and the last test runs the simulator
 * program.
 */
#include "WhistModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <optional>
#include <sstream>

#include "Cards.h"
#include "Counts.h"
#include "VoiceLog.h"
#include "RecordCases.h"
#include "RunTool.h"

using namespace korvane;
using namespace korvane::trickbid;

namespace {

// "AS QH 10D 2C" -> card numbers.
std::vector<int> Parse(const std::string& text) {
    // The last character is the suit and all before it the rank, so 10D splits into 10 and D. A
    // suit letter other than C, D or H counts as spades, and a rank that is no known letter or
    // number makes std::stoi throw.
    std::vector<int> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        const char s = t.back();
        const std::string r = t.substr(0, t.size() - 1);
        const int rank = r == "A" ? 1 : r == "K" ? 13 : r == "Q" ? 12 : r == "J" ? 11 : std::stoi(r);
        const int suit = s == 'C' ? 1 : s == 'D' ? 2 : s == 'H' ? 3 : 4;
        // The ace is rank 1 in a card number although CardValue gives it 14: AC is card 1 and KS
        // is card 52.
        out.push_back(cards::CardIdOf(suit, rank));
    }
    return out;
}
int C(const std::string& text) { return Parse(text).front(); }

using cards::testing::VoiceLog;

class Table : public WhistTable {
public:
    void TrickTaken(TSeat leader, std::span<const int> c, TSeat winner) override {
        taken.push_back({leader, std::vector<int>(c.begin(), c.end()), winner});
    }
    void SavedGameEnded() override { ++ended; }
    struct Trick {
        TSeat leader;
        std::vector<int> cards;
        TSeat winner;
    };
    std::vector<Trick> taken;
    int ended = 0;
};

// The members are built in the order they stand, so voice, table, rng and options must come before
// w, which is constructed from them. The model works on options itself: a test may change it after
// construction and read the statistics back from it.
struct Fixture {
    Random rng{5};
    Table table;
    TOptions options;
    VoiceLog voice;
    Whist w{voice, table, rng, options};

    Fixture() { w.InitDeck(); }
    void SetHand(TSeat s, const std::string& cards) {
        const auto c = Parse(cards);
        auto& seat = w.game.Seats[tricks::At(s)];
        // Clearing the whole array keeps cards of a longer, earlier hand from staying behind the
        // new ones. Only this seat changes, so the test itself must see that no other hand holds
        // the same cards where that matters.
        seat.Cards.fill(0);
        std::copy(c.begin(), c.end(), seat.Cards.begin());
        seat.Count = int(c.size());
    }
};

TEST(WhistCards, NamesAndPictures) {
    EXPECT_EQ(GetCardName(C("10H")), "Ten of Hearts");
    EXPECT_EQ(GetCardName(C("AS")), "Ace of Spades");
    EXPECT_EQ(GetCardName(C("2C")), "Two of Clubs");
    EXPECT_EQ(GetCardName(0), "Unknown suit");
    EXPECT_EQ(CardResourceName(1), "CARD_C01");
    EXPECT_EQ(CardResourceName(52), "CARD_S13");
    EXPECT_EQ(CardResourceName(C("10D")), "CARD_D10");
    EXPECT_EQ(CardValue(C("AD")), 14);
    EXPECT_EQ(CardValue(C("KD")), 13);
    // The sorted order is spades, hearts, clubs, diamonds, each from high to low with the ace on
    // top, which is not the order of the card numbers.
    std::vector<std::int32_t> hand = {C("2D"), C("AC"), C("KS"), C("3H"), C("AS"), C("10D")};
    SortCards(hand);
    EXPECT_EQ(hand, (std::vector<std::int32_t>{C("AS"), C("KS"), C("3H"), C("AC"), C("10D"), C("2D")}));
}

TEST(WhistRules, CutChoosesTheDealer) {
    struct Case {
        std::string cut;  // South, West, North, East
        TSeat dealer;
    };
    const Case cases[] = {
        {"QH KD 2C AC", seEast},  // ace high
        {"QH QS QC QD", seWest},  // spades beat the other queens
        {"7D 7H 5S 6S", seWest},  // hearts beat diamonds
    };
    for (const Case& c : cases) {
        Fixture f;
        f.w.StartGame();
        // CutForDeal takes the four cuts from the top of the deck in seat order, so writing them
        // there fixes what each seat cuts. They may occur again deeper in the deck, which does not
        // matter because nothing is dealt.
        const auto cards = Parse(c.cut);
        std::copy(cards.begin(), cards.end(), f.w.game.Deck.begin());
        f.voice.lines.clear();
        f.w.CutForDeal();
        EXPECT_EQ(f.w.game.Dealer, c.dealer) << c.cut;
        EXPECT_EQ(f.w.game.Leader, tricks::NextSeat(c.dealer));
        EXPECT_EQ(f.w.State(), gs_WaitingToDeal);
        const auto t = f.voice.texts();
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[0], "You have cut: " + GetCardName(cards[0]) + ".");
        EXPECT_EQ(t[1], "West has cut: " + GetCardName(cards[1]) + ".");
        EXPECT_EQ(t[3], "East has cut: " + GetCardName(cards[3]) + ".");
    }
}

TEST(WhistRules, HandsAndTrumps) {
    Fixture f;
    f.w.StartGame();
    f.w.CutForDeal();
    f.voice.lines.clear();
    f.w.DealHand();
    const auto t = f.voice.texts();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[t.size() - 3], "There are 13 tricks available.");
    EXPECT_EQ(t[t.size() - 2], "Trumps are clubs.");
    EXPECT_EQ(t.back(), "Hit Enter to start the bidding.");
    for (TSeat s : tricks::kAllSeats) EXPECT_EQ(f.w.Count(s), 13);
    std::vector<int> seq;
    // The deal above has already used clubs, so the next choices go on from diamonds and return to
    // clubs after spades.
    for (int i = 0; i < 5; ++i) {
        f.w.ChooseTrumps();
        seq.push_back(f.w.game.Trumps);
    }
    EXPECT_EQ(seq, (std::vector<int>{2, 3, 4, 1, 2}));

    Fixture n;
    // This is set before StartGame. No hand has been dealt here, so the cycle begins at clubs, and
    // no trumps is its fifth step, between spades and clubs.
    n.options.NoTrumpsAllowed = 1;
    n.w.StartGame();
    seq.clear();
    for (int i = 0; i < 6; ++i) {
        n.w.ChooseTrumps();
        seq.push_back(n.w.game.Trumps);
    }
    EXPECT_EQ(seq, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(TrumpsText(5), "Trumps are no trumps.");
}

// A hand of five cards, dealt by North: East, South, West bid before
// North, who bids last.
Fixture& FiveCards(Fixture& f) {
    // The leader is the seat after the dealer, as CutForDeal leaves it, and the four hands share
    // no card. Bids, tricks made and the seat to play are left for the test to set.
    f.w.game.HandSize = 5;
    f.w.game.Trumps = 1;
    f.w.game.Dealer = seEast;
    f.w.game.Leader = seSouth;
    f.SetHand(seSouth, "AS KS 3H 2D 4C");
    f.SetHand(seWest, "QS 5H 6H 7D 8D");
    f.SetHand(seNorth, "2S 9H 10H JD 3C");
    f.SetHand(seEast, "AH KH 5S QD 5C");
    return f;
}

TEST(WhistRules, SouthsBids) {
    struct Case {
        std::string typed;
        std::array<int, 3> before;  // East, ... bids before South when South is last
        bool southLast;
        std::string heard;
        bool accepted;
    };
    // With five cards the last bidder may not bring the sum to five: after 1, 1, 1 a bid of 2 is
    // refused and 3 allowed, and after 2, 1, 1 a bid of 1 is refused. The twelve digits do not fit
    // a 32-bit int and must get the same answer as a 6.
    const Case cases[] = {
        {"", {0, 0, 0}, false, "You haven't yet entered your bid. Please enter your bid.", false},
        {"6", {0, 0, 0}, false,
         "You cannot bid more tricks than you have cards in your hand. Please enter your bid again.", false},
        {"123456789012", {0, 0, 0}, false,
         "You cannot bid more tricks than you have cards in your hand. Please enter your bid again.", false},
        {"2", {1, 1, 1}, true,
         "The exact bidding option is off. As the last player to bid, you are not allowed to bid 2 tricks. Please "
         "enter your bid again.",
         false},
        {"1", {2, 1, 1}, true,
         "The exact bidding option is off. As the last player to bid, you are not allowed to bid one trick. Please "
         "enter your bid again.",
         false},
        {"1", {0, 0, 0}, false, "You bid 1 trick.", true},
        {"0", {0, 0, 0}, false, "You bid 0 tricks.", true},
        {"3", {1, 1, 1}, true, "You bid 3 tricks.", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        FiveCards(f);
        if (c.southLast) {
            f.w.game.Dealer = seWest;  // West, North, East bid, then South
            f.w.game.Bids = {0, c.before[0], c.before[1], c.before[2]};
        } else {
            f.w.game.Dealer = seSouth;
        }
        f.w.game.SeatToPlay = seSouth;
        // The state is assigned without Enter, so nothing is spoken on the way in and front()
        // below is SouthBid's own answer.
        f.w.game.State = gs_SouthBids;
        f.w.TypedBid = c.typed;
        f.w.SouthBid();
        ASSERT_FALSE(f.voice.texts().empty());
        EXPECT_EQ(f.voice.texts().front(), c.heard) << c.typed;
        EXPECT_EQ(f.w.State() != gs_SouthBids, c.accepted) << c.typed;
        // The answers that say "again" refuse something typed and must empty TypedBid, so that the
        // next bid starts afresh. The answer to an empty bid lacks the word.
        if (c.heard.find("again") != std::string::npos) EXPECT_TRUE(f.w.TypedBid.empty()) << c.typed;
    }
}

TEST(WhistComputer, BidsKeepTheRules) {
    struct Case {
        std::string hand;       // East's five cards, bidding last
        std::array<int, 3> before;  // South, West, North
        int bid;
        std::string heard;
    };
    // The estimate is the hand value div 3, moved off the number that would bring the sum to five.
    // In the last case 17 div 3 is 5, but 5 is forbidden after three zeros, so East goes down to
    // 4. From 0 there is no way down, so the second case goes up to 1.
    const Case cases[] = {
        // Estimate 2 (A K J of clubs: 8 points... div 3 = 2), forbidden 2.
        {"AD KD JD 2H 3H", {1, 1, 1}, 1, "East bids 1 trick."},
        // Estimate 0, the three bids make five: 0 forbidden.
        {"2D 3D 4D 2H 3H", {2, 2, 1}, 1, "East bids 1 trick."},
        // A strong hand never bids above the hand size.
        {"AC KC QC JC AD", {0, 0, 0}, 4, "East bids 4 tricks."},
    };
    for (const Case& c : cases) {
        Fixture f;
        FiveCards(f);
        // These replace the hands of FiveCards, which hold some of the cards East is given below;
        // no card may be held twice.
        f.SetHand(seSouth, "5S 6S 7S 8S 9S");
        f.SetHand(seWest, "2S 3S 4S 10S JS");
        f.SetHand(seNorth, "5H 6H 7H 8H 9H");
        f.SetHand(seEast, c.hand);
        f.w.game.Dealer = seSouth;
        f.w.game.Bids = {c.before[0], c.before[1], c.before[2], 0};
        f.w.game.SeatToPlay = seEast;
        // Enter runs the computer's turn at once, and as East bids last the call ends in
        // gs_BiddingOver.
        f.w.Enter(gs_ComputerBids);
        EXPECT_EQ(f.w.game.Bids[3], c.bid) << c.hand;
        EXPECT_EQ(f.voice.texts().front(), c.heard);
        EXPECT_EQ(f.w.State(), gs_BiddingOver);
    }
    Fixture g;
    FiveCards(g);
    g.SetHand(seEast, "AC KC QC JC AD");  // 14, and 3 trumps above 5 div 4: 17 div 3 = 5
    g.w.game.SeatToPlay = seEast;
    // The 14 points are ace 4, king 3, queen 2, jack 1 and the second ace 4. The other 3 are the
    // four clubs less 5 div 4, which is 1.
    EXPECT_EQ(g.w.HandValue(seEast), 17);
    EXPECT_LE(g.w.ComputerBid(), 5);
}

TEST(WhistPlay, FollowSuitRefusalAndTrickAnnouncements) {
    Fixture f;
    FiveCards(f);
    f.w.game.Trumps = 1;
    f.w.game.Leader = seWest;
    f.w.game.SuitLed = 3;
    // Trick is indexed by seat, not by order of play: South's 0 means no card yet, and West's five
    // of hearts is the card led, hence SuitLed 3.
    f.w.game.Trick = {0, C("5H"), C("9H"), C("KH")};
    f.w.game.Bids = {1, 2, 1, 2};
    f.w.game.Made = {0, 0, 0, 0};
    f.SetHand(seSouth, "AS KS 3H 2D 4C");
    f.w.game.SeatToPlay = seSouth;
    f.w.game.State = gs_SouthPlays;
    // Cards of the hand are counted from 1. Card 1, the ace of spades, is refused because South
    // holds a heart; all five cards stay, and Selected moves to card 3, the only one that follows
    // suit.
    f.w.CheckHumanPlay(1);
    auto t = f.voice.texts();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "You must follow suit if possible! Hearts was led. Try again.");
    EXPECT_EQ(t[1], "It is your turn to play a card.");
    EXPECT_EQ(t[2], "Three of Hearts.");
    EXPECT_EQ(f.w.Selected, 3);
    EXPECT_EQ(f.w.Count(seSouth), 5);

    f.voice.lines.clear();
    // South is the last of the four to play, so this one call also decides the trick, announces it
    // and gives the winner the lead.
    f.w.CheckHumanPlay(3);  // the three of hearts; East's king wins
    t = f.voice.texts();
    EXPECT_EQ(t[0], "You play Three of Hearts.");
    EXPECT_EQ(t[1], "East wins the trick. East bid 2 tricks, and has made 1.");
    EXPECT_EQ(f.w.game.Leader, seEast);
    EXPECT_EQ(f.table.taken.back().winner, seEast);

    Fixture g;
    FiveCards(g);
    g.w.game.Leader = seSouth;
    g.w.game.SuitLed = 2;
    g.w.game.Trick = {C("2D"), C("7D"), C("JD"), 0};
    g.w.game.Bids = {1, 1, 1, 1};
    g.SetHand(seEast, "4C 8H");  // void in diamonds: trumps it with the four of clubs
    g.w.game.SeatToPlay = seEast;
    g.w.game.Made = {0, 0, 0, 0};
    // Clubs are trumps from FiveCards. East has bid 1, has made none and cannot follow diamonds,
    // so it takes the trick with the four of clubs over the jack.
    g.w.Enter(gs_ComputerPlays);
    t = g.voice.texts();
    EXPECT_EQ(t[0], "East plays Four of Clubs.");
    EXPECT_EQ(g.voice.sounds().front(), sndPlayTrump);
    EXPECT_EQ(t[1], "East wins the trick. East bid one trick, and has made 1.");
}

TEST(WhistPlay, HandScores) {
    Fixture f;
    f.w.game.HandSize = 5;
    f.w.game.Dealer = seSouth;
    // Each seat is scored by itself: more than bid gives the tricks made (5), fewer gives nothing,
    // and exactly the bid gives the tricks made and 10 more, so 12 for North and 10 for East's
    // kept bid of none.
    f.w.game.Bids = {3, 3, 2, 0};
    f.w.game.Made = {5, 2, 2, 0};
    f.w.game.Totals = {1, 0, 0, 0};
    for (TSeat s : tricks::kAllSeats) f.w.game.Seats[tricks::At(s)].Count = 0;
    f.w.Enter(gs_HandComplete);
    const auto t = f.voice.texts();
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t[0], "Here are the scores for this round.");
    EXPECT_EQ(t[1], "You made more tricks than you bid. You score 5");
    EXPECT_EQ(t[2], "West failed to make the number of tricks they bid. West scores nothing.");
    EXPECT_EQ(t[3], "North made exactly what they bid. With a bonus of 10 points, North scores 12");
    EXPECT_EQ(t[4], "East made exactly what they bid. With a bonus of 10 points, East scores 10");
    EXPECT_EQ(t[5], "The total scores so far are: You have 6 points. West has 0 points. North has 12 points. East "
                    "has 10 points. ");
    // Scoring also sets up the next hand: one card fewer, the deal passed on from South to West,
    // and the seat after West to lead.
    EXPECT_EQ(f.w.game.HandSize, 4);
    EXPECT_EQ(f.w.game.Dealer, seWest);
    EXPECT_EQ(f.w.game.Leader, seNorth);
    EXPECT_EQ(f.w.State(), gs_WaitingToDeal);
    EXPECT_EQ(t.back(), "It is West's turn to deal. Hit Enter to deal 4 cards.");
}

TEST(WhistPlay, FinalResultsAndStatistics) {
    Fixture f;
    f.options.Personal.Highest = 50;
    f.options.Personal.HighestEver = 90;
    f.w.game.HandSize = 1;
    f.w.game.Totals = {70, 70, 40, 90};  // South and West equal: South first
    f.w.Enter(gs_GameComplete);
    const auto t = f.voice.texts();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "The final results are: ");
    EXPECT_EQ(t[1], "In first place is East with 90 points.");
    EXPECT_EQ(t[2], "You are in second place with 70 points.");
    EXPECT_EQ(t[3], "In third place is West with 70 points.");
    EXPECT_EQ(t[4], "In last place is North with 40 points.");
    EXPECT_EQ(t[5], "Congratulations! You have beaten your highest score.");
    // The fields are played, won, highest, highest ever and total. 70 passes the highest of 50 but
    // not the 90 ever reached, so only the shorter congratulation is spoken.
    EXPECT_EQ(f.options.Personal, (TGameStatistics{1, 0, 70, 90, 70}));
    EXPECT_EQ(f.options.GeneralWon, (std::array<std::int32_t, 4>{0, 0, 0, 1}));
    EXPECT_EQ(f.w.State(), gs_None);
    EXPECT_EQ(f.table.ended, 1);

    Fixture g;
    // Equal totals keep the seat order, so South wins a tie of all four. The options are fresh, so
    // 60 beats both the highest score and the highest ever.
    g.w.game.Totals = {60, 60, 60, 60};
    g.w.Enter(gs_GameComplete);
    EXPECT_EQ(g.voice.texts()[1], "Congratulations! You have won the game with 60 points.");
    EXPECT_EQ(g.voice.texts().back(),
              "Congratulations! Not only have you beaten your highest score, but you have beaten your highest score "
              "ever!");
    EXPECT_EQ(g.options.Personal.Won, 1);
    EXPECT_EQ(g.options.GeneralWon[0], 1);
    EXPECT_EQ(g.w.PersonalStatisticsText(),
              "Here are your personal statistics. Games played: 1, Games won: 1, Average score: 60, Highest score: 60. ");
    EXPECT_EQ(g.w.GeneralStatisticsText(),
              "Here are the general statistics: You are in first place with 1 games won. In second place is West "
              "with 0 games won. In third place is North with 0 games won. In last place is East with 0 games won. ");
}

// A whole game by the computer's rules for every seat, checking each trick.
class CheckingTable : public Table {
public:
    Whist* w = nullptr;
    std::vector<std::string> faults;
    void TrickTaken(TSeat leader, std::span<const int> c, TSeat winner) override {
        Table::TrickTaken(leader, c, winner);
        // Suits are numbered from 1, so 0 matches no card and nothing counts as a trump.
        const int trumps = w->game.Trumps == kNoTrumps ? 0 : w->game.Trumps;
        const int led = CardSuit(c[0]);
        // Tells whether a beats b, the best card so far, which is therefore a trump or of the suit
        // led. A trump beats a plain card, a plain card off the suit led never wins, and otherwise
        // the higher value decides.
        auto beats = [&](int a, int b) {
            const bool at = CardSuit(a) == trumps, bt = CardSuit(b) == trumps;
            if (at != bt) return at;
            if (!at && CardSuit(a) != led) return false;
            return CardValue(a) > CardValue(b);
        };
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (beats(c[std::size_t(i)], c[std::size_t(best)])) best = i;
        // The cards come in order of play, so the place of the best one is counted on from the
        // leader: place 2 after West is East.
        if (tricks::SeatAfter(leader, best) != winner) faults.push_back("wrong winner");
    }
};

// The game's record as S writes it, tag and all.
RecordBuffer SavedRecord(const TWhistGame& g) {
    // The tag is stamped once the fields are written. It fills the first seven bytes, in front of
    // the state at byte 7.
    TaggedGameFile file(WhistSavedGame(), "");
    RecordBuffer b = file.NewRecord();
    g.write(b);
    file.StampTag(b);
    return b;
}

// Plays a whole game; `atSave` sees the game in every state S saves in.
template <class AtSave>
void PlayGame(Whist& w, CheckingTable& t, AtSave atSave) {
    // After the cut each pass makes the one call that the waiting state needs. The computer's bids
    // and plays run inside these calls, so a computer state seen by the loop counts as stuck.
    w.InitDeck();
    w.StartGame();
    atSave();
    w.CutForDeal();
    // The guard ends a game that no longer moves. No fault is noted then, so a caller must check
    // that the game got far enough, as by its 91 tricks.
    for (int guard = 0; guard < 10000 && w.State() != gs_None; ++guard) {
        if (IsSaveState(w.State())) atSave();
        switch (w.State()) {
            case gs_WaitingToDeal: w.DealHand(); break;
            case gs_HandDealt: w.StartBidding(); break;
            case gs_SouthBids:
                // The computer's bid goes in as text and passes the same checks as a typed one. If
                // SouthBid refused it, the state would stay at gs_SouthBids.
                w.TypedBid = std::to_string(w.ComputerBid());
                w.SouthBid();
                break;
            case gs_BiddingOver: {
                int sum = 0;
                for (int b : w.game.Bids) {
                    if (b > w.game.HandSize) t.faults.push_back("bid above the hand");
                    sum += b;
                }
                // Without exact bidding the four bids must miss the hand size: in a hand of 13
                // they may total 12 or 14, but not 13.
                if (!w.game.ExactBidding && sum == w.game.HandSize) t.faults.push_back("bids add up");
                w.StartPlaying();
                break;
            }
            case gs_SouthPlays: w.CheckHumanPlay(w.ChooseWhistPlay()); break;
            default: t.faults.push_back("stuck"); return;
        }
    }
}

TEST(WhistComputer, WholeGamesKeepTheRules) {
    for (int variant = 0; variant < 3; ++variant) {
        Random rng(std::uint64_t(40 + variant));
        CheckingTable t;
        VoiceLog voice;
        TOptions o;
        o.NoTrumpsAllowed = variant == 1;
        o.ExactBidding = variant == 2;
        o.CyclicTrumps = variant != 1;
        Whist w(voice, t, rng, o);
        t.w = &w;
        int saves = 0;
        PlayGame(w, t, [&] {
            ++saves;
            if (!SavedGameValid(SavedRecord(w.game)))
                t.faults.push_back("a game saved in state " + std::to_string(w.State()) + " is refused");
        });
        // South's turn in each of the 91 tricks is a state saved in, so with the save before the
        // cut there are at least 92.
        EXPECT_GT(saves, 91);
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list.
        EXPECT_TRUE(t.faults.empty()) << t.faults.front();
        EXPECT_EQ(t.taken.size(), 91u);  // 13 + 12 + ... + 1
        EXPECT_EQ(o.Personal.Played, 1);
        // CheckHumanPlay speaks this refusal for a card that does not follow suit, so its absence
        // shows that ChooseWhistPlay chose legal cards for South.
        for (const auto& line : voice.texts()) EXPECT_EQ(line.find("must follow suit"), std::string::npos) << line;
    }
}

TEST(WhistComputer, NoTrumpsHasNoTrumpPart) {
    Fixture f;
    FiveCards(f);
    f.SetHand(seWest, "2C 3C 4C 5C AD");
    f.w.game.Trumps = 1;
    // The ace of diamonds counts 4, and the four clubs add 4 less 5 div 4, which is 1.
    EXPECT_EQ(f.w.HandValue(seWest), 4 + 4 - 1);
    f.w.game.Trumps = kNoTrumps;
    EXPECT_EQ(f.w.HandValue(seWest), 4);
    // A club played to a diamond trick takes nothing without trumps.
    f.w.game.Leader = seSouth;
    f.w.game.SuitLed = 2;
    // By seat, North's five is the highest diamond; with clubs as trumps West's ace would win
    // instead.
    f.w.game.Trick = {C("2D"), C("AC"), C("5D"), C("3D")};
    EXPECT_EQ(f.w.TrickWinner(), seNorth);
}

TEST(WhistRecord, LayoutRoundTripAndChecks) {
    Fixture f;
    f.w.StartGame();
    f.w.CutForDeal();
    f.w.DealHand();
    f.w.game.State = gs_HandDealt;
    const SavedGameFormat format = WhistSavedGame();
    TaggedGameFile file(format, "");
    RecordBuffer b = file.NewRecord();
    f.w.game.write(b);
    file.StampTag(b);
    // The offsets below are fixed, and moving a field would misread games already saved. Byte 0 is
    // the tag's length, the deck starts at 8 with four bytes a card, and the four seats start at
    // 216, 112 bytes each with the count at 4 and the cards from 8.
    ASSERT_EQ(b.size(), 888u);
    EXPECT_EQ(b.getByte(0), 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.bytes().data()) + 1, 6), "TAZ001");
    EXPECT_EQ(b.getByte(7), gs_HandDealt);
    EXPECT_EQ(b.getByte(216), 0);            // South is not a computer
    EXPECT_EQ(b.getByte(216 + 112), 1);      // West is
    EXPECT_EQ(b.getInteger(216 + 4), 13);
    EXPECT_EQ(b.getInteger(856), 13);
    EXPECT_EQ(b.getInteger(860), 1);
    EXPECT_EQ(b.getByte(884), 1);
    EXPECT_EQ(b.getByte(886), 1);
    EXPECT_TRUE(SavedGameValid(b));
    const TWhistGame back = TWhistGame::read(b);
    RecordBuffer again = file.NewRecord();
    back.write(again);
    file.StampTag(again);
    EXPECT_EQ(again.bytes(), b.bytes());

    struct Bad {
        std::size_t off;
        std::int32_t value;
        bool integer;
    };
    const Bad bad[] = {
        {7, gs_ComputerBids, false},  // not a state saved in
        {216 + 4, 14, true},          // thirteen cards at most
        {216 + 8, 53, true},          // no such card
        {216 + 8, 0, true},
        {856, 0, true},               // hand size
        {860, 5, true},               // no trumps without the option
        {878, 7, false},              // no such dealer
        {885, 2, false},              // an option byte
        {216 + 112, 0, false},        // West a person
    };
    for (const Bad& x : bad) {
        // Each entry spoils a fresh copy, so a refusal can come only from that one field. A card
        // of 0 is refused here because South's count says that thirteen are held.
        RecordBuffer c = b;
        if (x.integer)
            c.setInteger(x.off, x.value);
        else
            c.setByte(x.off, std::uint8_t(x.value));
        EXPECT_FALSE(SavedGameValid(c)) << x.off;
    }
    RecordBuffer twice = b;  // the deck holds a card twice
    // Both places now hold a real card number, so a range check cannot catch this; the cards must
    // be compared with each other.
    twice.setInteger(8, b.getInteger(12));
    EXPECT_FALSE(SavedGameValid(twice));
}

// A game in its fourth hand, West leading to a trick that North has
// followed, South to play: every number the record keeps counts.
TEST(WhistRecord, NumbersOutsidePlayAreRefused) {
    Random rng(44);
    CheckingTable t;
    VoiceLog voice;
    TOptions o;
    Whist w(voice, t, rng, o);
    t.w = &w;
    std::optional<TWhistGame> chosen;
    PlayGame(w, t, [&] {
        const TWhistGame& g = w.game;
        // Takes the first position that fits: three cards on the table and at least one trick
        // made, so that the fields tested below are in use. Seed 44 must lead to one; a change in
        // the rules or the random draws may call for another seed.
        if (!chosen && g.State == gs_SouthPlays && g.HandSize == 10 && g.Leader == seWest &&
            std::accumulate(g.Made.begin(), g.Made.end(), 0) > 0)
            chosen = g;
    });
    ASSERT_TRUE(chosen);
    const RecordBuffer good = SavedRecord(*chosen);
    ASSERT_TRUE(SavedGameValid(good));
    // Numbers kept for each seat lie 8 bytes apart, so 728 is South's total and 728 + 24 East's.
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{8, "a deck card"}, {216 + 4, "South's card count"}, {216 + 8, "South's first card"},
         {216 + 112 + 4, "West's card count"}, {664 + 8, "West's card in the trick"}, {696, "a cut card"},
         {728, "South's total"}, {728 + 24, "East's total"}, {760, "South's bid"}, {792, "South's tricks made"},
         {824, "South's hand score"}, {856, "hand size"}, {860, "trumps"}, {872, "suit led"}},
        SavedGameValid);
    using korvane::testing::BadValue;
    const TWhistGame& g = *chosen;
    // These values are judged against the rest of the game. Hands of 13, 12 and 11 made in full
    // give 23 + 22 + 21 = 66 points, so 67 is too many before the fourth. SuitLed % 4 + 1 is
    // another real suit, with 4 going round to 1.
    korvane::testing::ExpectEachRejected(
        good, 0,
        {{728, MostPointsBefore(10) + 1, false, "more than three hands made in full give"},
         {760, 11, false, "a bid above the hand"},
         {216 + 4, g.Seats[0].Count + 1, false, "South holding a card more than the tricks leave"},
         {216 + 3 * 112 + 4, g.Seats[3].Count - 1, false, "East holding a card fewer, without playing it"},
         {792, g.Made[0] + 1, false, "a trick more made than played"},
         {664 + 16, g.Trick[1], false, "North's card in the trick before North played"},
         {872, g.SuitLed % 4 + 1, false, "a suit led that is not the leader's card's"}},
        SavedGameValid);
}

TEST(WhistRecord, OptionsLayout) {
    TOptions o;
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 68u);
    EXPECT_EQ(b.getByte(1), 1);   // sound effects
    EXPECT_EQ(b.getByte(24), 1);  // verbose
    EXPECT_EQ(b.getByte(64), 1);  // sort
    EXPECT_EQ(b.getByte(65), 0);  // exact bidding
    EXPECT_EQ(b.getByte(66), 1);  // cyclic trumps
    EXPECT_EQ(b.getByte(67), 0);  // no trumps
    EXPECT_TRUE(TOptions::read(b));
    RecordBuffer c = b;
    // A switch is 0 or 1; a 3 makes the whole record unreadable, not just this option.
    c.setByte(66, 3);
    EXPECT_FALSE(TOptions::read(c));
    c = b;
    c.setInteger(32, 5);  // more won than played
    EXPECT_FALSE(TOptions::read(c));
}

TEST(WhistRecord, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.VoiceRate = -2;
    o.NormalWidth = o.ActualWidth = 817;
    o.NormalHeight = o.ActualHeight = 586;
    o.Personal = {6, 2, 120, 150, 500};
    o.GeneralWon = {2, 1, 3, 4};
    o.ExactBidding = 1;
    const RecordBuffer good = o.write();
    // Some limits depend on other fields. Six games give at most 6 * 221 = 1326 points, so 1327 is
    // refused. The other three seats have 6 wins together, so kMostCount - 5 for East makes one
    // game more than kMostCount.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {
                  {16, 100000, false, "a current width no screen has"},
                  {8, 5000, false, "a normal width wider than the screen"},
                  {24, 2, true, "a verbose flag of 2"},
                  {66, 2, true, "a trumps-generation flag of 2"},
                  {28, -1, false, "a negative count of games"},
                  {32, 7, false, "more games won than played"},
                  {36, 151, false, "a highest score above the highest ever"},
                  {40, kMostPoints + 1, false, "a highest score ever no game gives"},
                  {44, 6 * kMostPoints + 1, false, "a sum of scores six games cannot reach"},
                  {56, -3, false, "a negative count of North's wins"},
                  {60, korvane::kMostCount - 5, false, "more general games than counting reaches"},
              });
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{28, "games played"}, {32, "games won"}, {36, "highest score"}, {40, "highest score ever"},
         {44, "total score"}, {48, "South's wins"}, {60, "East's wins"}},
        [](const RecordBuffer& b) { return korvane::testing::ReadableOptions<TOptions>(b); });
    // A reset of the personal statistics keeps only the highest score ever.
    o.Personal = {0, 0, 0, 150, 0};
    EXPECT_TRUE(TOptions::read(o.write()));
    o.Personal.Highest = 20;
    EXPECT_FALSE(TOptions::read(o.write())) << "a highest score without a game";
}

// Statistics at the most play reaches read, and a game ended on them
// leaves them readable: the counting stops, nothing wraps.
TEST(WhistRecord, TheMostStatisticsReadAndStayThere) {
    constexpr std::int32_t most = korvane::kMostCount;
    Fixture f;
    // The total has a limit of its own: 10000000 games of 221 points would make 2210000000, more
    // than a signed 32-bit integer holds.
    f.options.Personal = {most, most, kMostPoints, kMostPoints, korvane::kMostTotal};
    // The four counts add up to kMostCount exactly, because the limit is on their sum.
    f.options.GeneralWon = {most - 3, 1, 1, 1};
    const TOptions before = f.options;
    ASSERT_TRUE(TOptions::read(before.write()));
    f.w.game.HandSize = 1;
    // South wins with the highest possible score, so played, won, total and South's wins would all
    // rise if they were not held.
    f.w.game.Totals = {kMostPoints, 0, 0, 0};
    f.w.Enter(gs_GameComplete);
    EXPECT_EQ(f.options.Personal, before.Personal);
    EXPECT_EQ(f.options.GeneralWon, before.GeneralWon);
    EXPECT_TRUE(TOptions::read(f.options.write()));
    EXPECT_EQ(f.w.PersonalStatisticsText(),
              "Here are your personal statistics. Games played: 10000000, Games won: 10000000, Average score: 100, "
              "Highest score: 221. ");
}

TEST(WhistSim, PrintsAGameAlikeForASeed) {
    const auto a = korvane::testing::RunTool(WHIST_SIM, {"17"});
    const auto b = korvane::testing::RunTool(WHIST_SIM, {"17"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    int hands = 0, tricksSeen = 0, places = 0;
    std::istringstream in(a.out);
    std::string line;
    while (std::getline(in, line)) {
        // Searching back from position 0 matches only at the start of the line, and each
        // comparison adds 1 or 0.
        hands += line.rfind("hand ", 0) == 0;
        tricksSeen += line.rfind("trick ", 0) == 0;
        places += line.rfind("place ", 0) == 0;
    }
    EXPECT_EQ(a.out.rfind("cut ", 0), 0u);
    EXPECT_NE(a.out.find("hand 13 trumps clubs dealer "), std::string::npos);
    EXPECT_EQ(hands, 13);
    EXPECT_EQ(tricksSeen, 91);
    EXPECT_EQ(places, 4);
    const auto n = korvane::testing::RunTool(WHIST_SIM, {"17", "--no-trumps"});
    // Seed 17 has to bring at least one hand without trumps for this to hold.
    EXPECT_NE(n.out.find("trumps none"), std::string::npos);
    EXPECT_TRUE(korvane::testing::Refused(korvane::testing::RunTool(WHIST_SIM, {"17", "--jokers"}), "--jokers"));
}

}  // namespace
