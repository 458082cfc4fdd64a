#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "Counts.h"
#include "Keys.h"
#include "PegboardModel.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::pegboard;
namespace cr = korvane::cribbage;

namespace {

CribbageCard C(int rank, int suit) { return CribbageCard{0, rank, suit}; }

// Everything the game asks of the window, as lines: "say: ", "wait: ",
// "sound: N", "state: N"; the computer-play timer is held until fired.
class LogTable : public CribbageTable {
public:
    void Say(const std::string& t) override { log.push_back("say: " + t); }
    void SayAndWait(const std::string& t) override { log.push_back("wait: " + t); }
    void SoundAndWait(int s) override { log.push_back("sound: " + std::to_string(s)); }
    void Pause(int) override {}
    void Show() override { ++shows; }
    void StateChanged(std::uint8_t s) override { states.push_back(s); }
    void StartComputerPlayTimer() override { timer = true; }
    void StopComputerPlayTimer() override { timer = false; }
    void OptionsChanged() override { ++optionsSaved; }

    // The texts said, without their kind.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("say: ", 0) == 0 || l.rfind("wait: ", 0) == 0) out.push_back(l.substr(l.find(": ") + 2));
        return out;
    }
    bool said(const std::string& t) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    bool played(int s) const { return std::find(log.begin(), log.end(), "sound: " + std::to_string(s)) != log.end(); }

    std::vector<std::string> log;
    std::vector<int> states;
    bool timer = false;
    int shows = 0;
    int optionsSaved = 0;
};

struct Fixture {
    explicit Fixture(std::uint64_t seed, std::string folder = {}) : rng(seed), game(table, rng, std::move(folder)) {}
    LogTable table;
    Random rng;
    PegboardGame game;

    void FireTimer() {
        table.timer = false;
        game.ComputerPlayTimer();
    }
};

// A player who discards the first two cards, plays the first card that
// fits, and in self scoring claims `claimShort` less than the hand is worth.
void PlayerStep(Fixture& f, int claimShort = 0) {
    PegboardGame& g = f.game;
    TCribbageGame& r = g.record();
    switch (g.State()) {
    case gs_ClickOnDiscards:
        r.ActiveCard = 1;
        g.CursorUp();
        g.CursorRight();
        g.CursorUp();
        return;
    case gs_PlayerPlayCard:
        for (int i = 1; i <= r.PlayerHandCount; ++i)
            if (g.PlayerCanPlay(i)) {
                r.ActiveCard = i;
                break;
            }
        g.AdvanceGame();
        return;
    case gs_GetPlayerHandScore:
    case gs_GetPlayerCribScore: {
        const bool crib = g.State() == gs_GetPlayerCribScore;
        const auto cards = crib ? std::span<const CribbageCard>(r.Crib.data(), r.CribCount)
                                : std::span<const CribbageCard>(r.PlayerPlayed.data(), r.PlayerPlayedCount);
        cr::Hand h{};
        for (int i = 0; i < 4; ++i) h[i] = cr::ToScoreCard(cards[i]);
        const int worth = cr::ScoreCribbageHand(h, cr::ToScoreCard(r.TurnUp), crib).total;
        for (char ch : std::to_string(std::max(0, worth - claimShort))) g.TypeDigit(ch - '0');
        g.AdvanceGame();
        return;
    }
    default: g.AdvanceGame(); return;
    }
}

// Plays until `stop` or a step limit; every step is the computer's timer
// when it is held, else the player's move.
template <class Stop>
int PlayUntil(Fixture& f, Stop stop, int limit = 5000, int claimShort = 0) {
    int steps = 0;
    while (!stop() && steps++ < limit) {
        if (f.table.timer)
            f.FireTimer();
        else
            PlayerStep(f, claimShort);
    }
    return steps;
}

// ---- records ------------------------------------------------------------------------

TEST(PegboardRecords, GameRecordLayoutAndRoundTrip) {
    Fixture f(3);
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_PlayerPlayCard; });
    TCribbageGame& g = f.game.record();
    g.KeyFlags[7] = 1;
    const RecordBuffer b = g.write();
    ASSERT_EQ(b.size(), 1060u);
    EXPECT_EQ(b.getByte(0), gs_PlayerPlayCard);
    EXPECT_EQ(b.getInteger(32 + 4), g.Deck[0].Rank);
    EXPECT_EQ(b.getInteger(656), 40);
    EXPECT_EQ(b.getByte(672), g.CribOwner);
    EXPECT_EQ(b.getInteger(800), g.PlayerHandCount);
    EXPECT_EQ(b.getInteger(1048), 4);
    EXPECT_EQ(b.getByte(727), 1);
    const auto back = TCribbageGame::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->write().bytes(), b.bytes());
}

TEST(PegboardRecords, SavedGameOutOfRangeIsRefused) {
    Fixture f(3);
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_PlayerPlayCard; });
    const RecordBuffer good = f.game.record().write();
    ASSERT_TRUE(TCribbageGame::read(good));
    struct Damage {
        const char* what;
        std::size_t offset;
        int value;
        bool byte;
    };
    const Damage cases[] = {
        {"no game", 0, gs_None, true},
        {"the computer about to play", 0, gs_ComputerPlayCard, true},
        {"a passing state", 0, gs_Dealing, true},
        {"a state beyond the list", 0, 38, true},
        {"crib owner", 672, 3, true},
        {"hand count", 800, 7, false},
        {"active card past the hand", 804, 6, false},
        {"computer hand count", 880, -1, false},
        {"crib count", 1048, 5, false},
        {"played count", 932, 5, false},
        {"hidden past the pile", 940, 4, false},
        {"a rank in the deck", 32 + 4, 14, false},
        {"a suit in the hand", 728 + 8, 0, false},
        {"the turn-up's suit", 668, 5, false},
        {"round total", 712, 32, false},
        {"series wins", 28, 5, false},
        {"negative score", 8, -1, false},
        {"a show step", 1056, gs_PlayerPlayCard, true},
    };
    for (const Damage& d : cases) {
        RecordBuffer b = good;
        if (d.byte)
            b.setByte(d.offset, static_cast<std::uint8_t>(d.value));
        else
            b.setInteger(d.offset, d.value);
        EXPECT_FALSE(TCribbageGame::read(b)) << d.what;
    }
    EXPECT_FALSE(TCribbageGame::read(RecordBuffer(1059)));

    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{8, "computer's score"}, {12, "player's score"}, {16, "computer's peg"}, {20, "player's peg"},
         {24, "computer's series wins"}, {28, "player's series wins"}, {32 + 4, "a deck card's rank"},
         {32 + 8, "a deck card's suit"}, {656, "deck count"}, {664, "the turn-up's rank"},
         {708, "played count"}, {712, "round total"}, {716, "sequence start"}, {728 + 4, "a hand card's rank"},
         {800, "hand count"}, {804, "active card"}, {880, "computer's hand count"}, {932, "player's played count"},
         {936, "player's played active"}, {940, "player's played hidden"}, {992, "computer's played count"},
         {996, "computer's played hidden"}, {1000 + 8, "a crib card's suit"}, {1048, "crib count"},
         {1052, "crib active"}},
        [](const RecordBuffer& b) { return TCribbageGame::read(b).has_value(); });

    // A game still in play with a side past the game hole.
    korvane::testing::ExpectEachRejected(good, 0, {{12, kGameHole, false, "the player's score at the game hole"}},
                                         [](const RecordBuffer& b) { return TCribbageGame::read(b).has_value(); });
    // A card in two places: on the table, or twice in the deck.
    const TCribbageGame& g = f.game.record();
    ASSERT_GT(g.PlayerHandCount, 0);
    for (const auto& [at, card, what] :
         {std::tuple{std::size_t{728}, g.Crib[0], "a crib card in the player's hand"},
          std::tuple{std::size_t{728}, g.TurnUp, "the turn-up in the player's hand"},
          std::tuple{std::size_t{32}, g.Deck[1], "a deck card twice"}}) {
        RecordBuffer b = good;
        card.write(b, at);
        EXPECT_FALSE(TCribbageGame::read(b)) << what;
    }
}

// Every record play leaves where the player can save reads back: a whole
// series in each scoring mode, claiming short in the self scoring ones.
TEST(PegboardRecords, EverySavedPlaceOfASeriesReadsBack) {
    for (const auto& [mode, claimShort] : {std::pair{1, 0}, std::pair{3, 1}}) {
        Fixture f(std::uint64_t(20 + mode));
        f.game.options.ScoreMode = std::uint8_t(mode);
        f.game.NewGame();
        int saves = 0;
        std::vector<std::string> refused;
        PlayUntil(
            f,
            [&] {
                const int s = f.game.State();
                if (WaitsForPlayer(s) && s != gs_None) {
                    ++saves;
                    if (!TCribbageGame::read(f.game.record().write())) refused.push_back(std::to_string(s));
                }
                return s == gs_None;
            },
            100000, claimShort);
        EXPECT_EQ(f.game.State(), gs_None) << "mode " << mode;
        EXPECT_GT(saves, 100);
        EXPECT_TRUE(refused.empty()) << "mode " << mode << ", state " << refused.front();
    }
}

// A finished game: only the winner past the game hole, its win counted.
TEST(PegboardRecords, AFinishedGameHasOneWinner) {
    Fixture f(7);
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_AnotherGame; });
    ASSERT_EQ(f.game.State(), gs_AnotherGame);
    const TCribbageGame& g = f.game.record();
    const RecordBuffer good = g.write();
    ASSERT_TRUE(TCribbageGame::read(good));
    const bool playerWon = g.PlayerScore >= kGameHole;
    const std::size_t winner = playerWon ? 12 : 8, loser = playerWon ? 8 : 12;
    const std::size_t winnerSeries = playerWon ? 28 : 24;
    korvane::testing::ExpectEachRejected(
        good, 0,
        {{loser, kGameHole, false, "both sides past the game hole"},
         {winner, kGameHole - 1, false, "a finished game with no winner"},
         {winner, kMostScore + 1, false, "more than 120 and one hand of 29"},
         {winnerSeries, 0, false, "the win not in the series"}},
        [](const RecordBuffer& b) { return TCribbageGame::read(b).has_value(); });
}

TEST(PegboardRecords, OptionsDefaultsAndRangeCheck) {
    const RecordBuffer d = TCribbageOptions{}.write();
    ASSERT_EQ(d.size(), 36u);
    EXPECT_EQ(d.getByte(0), 1);  // auto score
    EXPECT_EQ(d.getByte(1), 1);  // music on
    EXPECT_EQ(d.getByte(2), 1);
    EXPECT_EQ(d.getByte(3), 0);
    EXPECT_EQ(d.getByte(4), 1);
    EXPECT_EQ(d.getByte(5), 2);
    ASSERT_TRUE(TCribbageOptions::read(d));
    const std::pair<std::size_t, int> bytes[] = {{0, 0}, {0, 4}, {5, 3}};
    for (auto [at, v] : bytes) {
        RecordBuffer b = d;
        b.setByte(at, static_cast<std::uint8_t>(v));
        EXPECT_FALSE(TCribbageOptions::read(b)) << at << " = " << v;
    }
    const std::pair<std::size_t, int> ints[] = {{8, 11}, {8, -11}, {12, -1}, {16, -5}};
    for (auto [at, v] : ints) {
        RecordBuffer b = d;
        b.setInteger(at, v);
        EXPECT_FALSE(TCribbageOptions::read(b)) << at << " = " << v;
    }
}

TEST(PegboardRecords, DamagedOptionsAreUnreadable) {
    TCribbageOptions o;
    o.ScoreMode = 3;
    o.PromptsOnly = 1;
    o.SortHand = 0;
    o.VoiceRate = 5;
    o.OverallComputerWins = 4;
    o.OverallPlayerWins = 7;
    o.NormalWidth = o.ActualWidth = 775;
    o.NormalHeight = o.ActualHeight = 513;
    const RecordBuffer good = o.write();
    korvane::testing::ExpectDamagedOptionsRejected<TCribbageOptions>(
        good, {
                  {28, 100000, false, "a current width no screen has"},
                  {32, -4, false, "a negative current height"},
                  {1, 2, true, "a music flag of 2"},
                  {2, 2, true, "a sound-effects flag of 2"},
                  {3, 2, true, "a prompts-only flag of 2"},
                  {4, 2, true, "a read-hand flag of 2"},
                  {0, 4, true, "no such scoring mode"},
                  {5, 3, true, "no such sort"},
                  {8, 11, false, "a voice rate beyond 10"},
                  {12, -1, false, "a negative count of the computer's wins"},
                  {16, korvane::kMostCount - 3, false, "more games overall than counting reaches"},
              });
    korvane::testing::ExpectExtremesRejected(
        good, 0, {{12, "the computer's wins overall"}, {16, "the player's wins overall"}},
        [](const RecordBuffer& b) { return korvane::testing::ReadableOptions<TCribbageOptions>(b); });
}

// Overall results at the most play reaches read, and a game won on them
// leaves them as they are: the counting stops, nothing wraps.
TEST(PegboardRecords, TheMostOverallResultsReadAndStayThere) {
    Fixture f(8);
    f.game.options.OverallComputerWins = korvane::kMostCount - 2;
    f.game.options.OverallPlayerWins = 2;
    const TCribbageOptions before = f.game.options;
    ASSERT_TRUE(TCribbageOptions::read(before.write()));
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_AnotherGame; });
    ASSERT_EQ(f.game.State(), gs_AnotherGame);
    EXPECT_EQ(f.game.options.OverallComputerWins, before.OverallComputerWins);
    EXPECT_EQ(f.game.options.OverallPlayerWins, before.OverallPlayerWins);
    EXPECT_TRUE(TCribbageOptions::read(f.game.options.write()));
    EXPECT_EQ(f.game.OverallReport()[0], "Overall I have won 9999998 games.");
}

// ---- the pegboard ---------------------------------------------------------------------

TEST(PegboardHoles, DesignedAndScaledPositions) {
    struct Case {
        int hole;
        Side side;
        Point at;
    };
    const Case cases[] = {
        {1, Side::Computer, {11, 11}},  {5, Side::Computer, {55, 11}},  {6, Side::Computer, {68, 11}},
        {30, Side::Computer, {340, 11}}, {31, Side::Computer, {340, 26}}, {60, Side::Computer, {11, 26}},
        {61, Side::Computer, {11, 11}}, {90, Side::Player, {340, 92}},  {91, Side::Player, {340, 77}},
        {120, Side::Player, {11, 77}},  {121, Side::Computer, {11, 41}}, {121, Side::Player, {11, 62}},
        {1, Side::Player, {11, 92}},
    };
    for (const Case& c : cases) EXPECT_EQ(PegHolePosition(c.hole, c.side), c.at) << c.hole;
    // Each term scaled on its own: 11*3/2 + 57*3/2 = 16 + 85 for hole 6.
    const BoardScale half{3, 2, 5, 4};
    EXPECT_EQ(PegHolePosition(6, Side::Computer, half), (Point{101, 13}));
    EXPECT_EQ(PegHolePosition(31, Side::Player, half), (Point{510, 96}));
    EXPECT_EQ(SeriesPegPosition(1, Side::Computer), (Point{150, 45}));
    EXPECT_EQ(SeriesPegPosition(5, Side::Player), (Point{202, 62}));
}

// ---- the computer's choices ----------------------------------------------------------------

TEST(PegboardComputer, DiscardsKeepTheBestFour) {
    std::array<CribbageCard, 52> deck{};
    cards::InitDeck(std::span<CribbageCard>(deck));
    auto starters = [&](const std::array<CribbageCard, 6>& hand) {
        std::vector<CribbageCard> rest;
        for (const auto& c : deck)
            if (std::none_of(hand.begin(), hand.end(), [&](const auto& h) { return h.Rank == c.Rank && h.Suit == c.Suit; }))
                rest.push_back(c);
        rest.resize(40);
        return rest;
    };
    struct Case {
        std::array<CribbageCard, 6> hand;
        std::array<int, 2> discards;
    };
    const Case cases[] = {
        // Three fives and a jack beat three fives and a king (his nob).
        {{C(13, 2), C(5, 1), C(5, 2), C(11, 4), C(5, 3), C(2, 1)}, {0, 5}},
        // A double run of four with a fifteen.
        {{C(12, 1), C(6, 2), C(7, 3), C(7, 1), C(8, 4), C(1, 2)}, {0, 5}},
        // Four hearts for the flush.
        {{C(2, 3), C(6, 3), C(10, 3), C(13, 1), C(12, 3), C(9, 2)}, {3, 5}},
    };
    for (const Case& c : cases) {
        const auto rest = starters(c.hand);
        EXPECT_EQ(ChooseDiscards(std::span<const CribbageCard, 6>(c.hand), rest), c.discards);
    }
}

TEST(PegboardComputer, TheSameSixGiveTheSameDiscardsWhoeverDeals) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        std::vector<CribbageCard> cribs[2];
        for (int owner = 1; owner <= 2; ++owner) {
            Fixture f(seed);
            TCribbageGame& g = f.game.record();
            f.game.ShuffleDeck();
            g.DeckCount = 40;
            for (int i = 0; i < 6; ++i) g.ComputerHand[i] = g.Deck[46 + i];
            g.ComputerHandCount = 6;
            g.CribOwner = static_cast<std::uint8_t>(owner);
            f.game.ChooseComputerDiscards();
            cribs[owner - 1].assign(g.Crib.begin(), g.Crib.begin() + g.CribCount);
            EXPECT_EQ(g.ComputerHandCount, 4);
        }
        EXPECT_EQ(cribs[0], cribs[1]) << seed;
        ASSERT_EQ(cribs[0].size(), 2u);
    }
}

TEST(PegboardComputer, PeggingChoices) {
    struct Case {
        const char* what;
        std::vector<int> played;  // ranks of the count so far
        std::vector<CribbageCard> hand;
        std::vector<CribbageCard> players;
        int choice;  // 0-based, -1 none
    };
    const std::vector<CribbageCard> four = {C(9, 1), C(9, 2), C(9, 3), C(9, 4)};
    const Case cases[] = {
        {"leading, never a five while another card fits", {}, {C(5, 1), C(2, 2), C(5, 3)}, four, 1},
        {"leading, the later of equal scores", {}, {C(1, 1), C(4, 2), C(9, 3)}, four, 2},
        {"leading with only fives: a five", {}, {C(5, 1), C(5, 2)}, four, 0},
        {"count 1 to 4 avoids a ten", {3}, {C(10, 1), C(12, 2), C(2, 3)}, four, 2},
        {"count 1 to 4 with only tens: the first", {3}, {C(13, 1), C(12, 2)}, four, 0},
        {"count 21: ten for thirty-one, not the five", {10, 6, 5}, {C(5, 1), C(10, 2)}, four, 1},
        {"the pair", {6, 4}, {C(13, 1), C(4, 2), C(9, 3)}, four, 1},
        {"fifteen at count 5 or more", {10}, {C(3, 1), C(5, 2)}, four, 1},
        {"equal scores: the higher card", {5}, {C(2, 1), C(8, 2), C(3, 3)}, four, 1},
        {"a run with a fifteen beats a run", {4, 5}, {C(6, 1), C(3, 2)}, four, 0},
        {"thirty-one beats the last card", {10, 10, 8}, {C(2, 1), C(3, 2)}, {}, 1},
        {"nothing fits", {10, 10, 9}, {C(3, 1), C(4, 2)}, four, -1},
    };
    for (const Case& c : cases) {
        cr::PeggingSequence seq;
        for (int r : c.played) seq.play(r);
        EXPECT_EQ(ChoosePeggingCard(c.hand, c.players, seq), c.choice) << c.what;
    }
}

// ---- a seeded game ----------------------------------------------------------------------------

TEST(PegboardGame, TheCutDecidesTheCribOrCutsAgain) {
    bool sawSame = false, sawDecided = false;
    for (std::uint64_t seed = 1; seed < 200 && !(sawSame && sawDecided); ++seed) {
        Fixture f(seed);
        f.game.NewGame();
        ASSERT_EQ(f.game.State(), gs_FirstDeal);
        f.table.log.clear();
        f.game.AdvanceGame();
        const TCribbageGame& g = f.game.record();
        const auto t = f.table.texts();
        ASSERT_GE(t.size(), 5u);
        EXPECT_EQ(t[0], "I have drawn");
        EXPECT_EQ(t[2], "You have drawn");
        const CribbageCard mine = g.Deck[0], yours = g.Deck[1];
        EXPECT_EQ(t[1], CardWords(mine));
        EXPECT_EQ(t[3], CardWords(yours));
        if (mine.Rank == yours.Rank) {
            sawSame = true;
            EXPECT_EQ(t[4], "We have both drawn the same rank. We must cut again.");
            EXPECT_EQ(t[5], "Hit enter to cut for first deal.");
            EXPECT_EQ(f.game.State(), gs_FirstDeal);
            EXPECT_EQ(g.PlayerPlayedCount + g.ComputerPlayedCount, 0);
        } else {
            sawDecided = true;
            const bool mineLower = mine.Rank < yours.Rank;
            EXPECT_EQ(g.CribOwner, mineLower ? kComputersCrib : kPlayersCrib);
            EXPECT_EQ(t[4], mineLower ? "It is my crib. Hit enter to deal the cards."
                                      : "It is your crib. Hit enter to deal the cards.");
            EXPECT_EQ(f.game.State(), gs_DealTheCards);
        }
    }
    EXPECT_TRUE(sawSame);
    EXPECT_TRUE(sawDecided);
}

TEST(PegboardGame, DealDiscardsAndTurnUp) {
    Fixture f(21);
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_DealTheCards; });
    TCribbageGame& g = f.game.record();
    g.CribOwner = kPlayersCrib;
    f.table.log.clear();
    f.game.AdvanceGame();
    ASSERT_EQ(f.game.State(), gs_ClickOnDiscards);
    // The non-dealer (the computer) got Deck[52]; the deck was not reset.
    EXPECT_EQ(g.DeckCount, 40);
    const CribbageCard first = g.Deck[51];
    const bool kept = std::any_of(g.ComputerHand.begin(), g.ComputerHand.begin() + 4,
                                  [&](const CribbageCard& c) { return c == first; });
    const bool cribbed = std::any_of(g.Crib.begin(), g.Crib.begin() + 2, [&](const CribbageCard& c) { return c == first; });
    EXPECT_TRUE(kept || cribbed);
    EXPECT_EQ(g.ComputerHandCount, 4);
    EXPECT_EQ(g.CribCount, 2);
    // Sorted descending by default; each card was spoken as dealt.
    ASSERT_EQ(g.PlayerHandCount, 6);
    for (int i = 0; i + 1 < 6; ++i) EXPECT_GE(g.PlayerHand[i].Rank, g.PlayerHand[i + 1].Rank);
    auto t = f.table.texts();
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[6], "It is your crib. Use the arrow keys to select your discards.");
    EXPECT_EQ(t[7], CardWords(g.PlayerHand[0]));

    // Enter with one card marked; a third mark is refused.
    f.game.CursorUp();
    EXPECT_TRUE(f.table.played(sndChooseDiscard));
    f.table.log.clear();
    f.game.AdvanceGame();
    EXPECT_EQ(f.table.texts(), std::vector<std::string>{"You must select two cards to discard to the crib."});
    f.game.CursorRight();
    f.game.CursorUp();
    EXPECT_EQ(f.game.State(), gs_PlayerDiscard);
    EXPECT_TRUE(f.table.said("Hit enter to discard your cards to the crib."));
    f.game.CursorRight();
    f.table.log.clear();
    f.game.CursorUp();
    EXPECT_EQ(f.table.texts(), std::vector<std::string>{"You have already selected two discards."});
    // Unmarking goes back without a prompt and without choosing again.
    f.game.CursorLeft();
    f.table.log.clear();
    f.game.CursorDown();
    EXPECT_EQ(f.game.State(), gs_ClickOnDiscards);
    EXPECT_TRUE(f.table.played(sndDeselect));
    EXPECT_TRUE(f.table.texts().empty());
    EXPECT_EQ(g.ComputerHandCount, 4);
    f.game.CursorUp();
    f.game.AdvanceGame();
    EXPECT_EQ(g.PlayerHandCount, 4);
    EXPECT_EQ(g.CribCount, 4);
    EXPECT_EQ(f.game.State(), gs_TurnUpACard);
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.said("The turn-up is: "));
    EXPECT_TRUE(f.table.said(CardWords(g.TurnUp)));
    EXPECT_TRUE(f.game.TurnUpShown());
}

TEST(PegboardGame, HisHeelsForTheDealer) {
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        Fixture f(seed);
        f.game.NewGame();
        PlayUntil(f, [&] { return f.game.State() == gs_TurnUpACard; });
        f.game.record().CribOwner = kComputersCrib;
        f.game.AdvanceGame();
        if (f.game.record().TurnUp.Rank != cards::kJack) continue;
        EXPECT_TRUE(f.table.said("I score two for his heels."));
        EXPECT_EQ(f.game.record().ComputerScore, 2);
        EXPECT_EQ(f.game.Pegs(Side::Computer).hole[0], 2);
        EXPECT_EQ(f.game.State(), gs_PlayPhase);
        return;
    }
    FAIL() << "no jack turned up";
}

// A count set up by hand: the player to play into it.
void SetUpCount(Fixture& f, std::vector<int> played, std::vector<CribbageCard> player, std::vector<CribbageCard> computer) {
    TCribbageGame& g = f.game.record();
    g.Pegging.reset();
    for (int r : played) g.Pegging.play(r);
    g.PlayerHandCount = static_cast<int>(player.size());
    std::copy(player.begin(), player.end(), g.PlayerHand.begin());
    g.ComputerHandCount = static_cast<int>(computer.size());
    std::copy(computer.begin(), computer.end(), g.ComputerHand.begin());
    g.ActiveCard = 1;
    g.TurnUp = C(2, 2);
    f.game.SetGameStateDirectly(gs_PlayerPlayCard);
}

TEST(PegboardGame, PeggingOverThirtyOneGoAndThirtyOne) {
    Fixture f(5);
    // A card that goes over 31.
    SetUpCount(f, {10, 10, 5}, {C(9, 1), C(6, 2)}, {C(13, 3)});
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.played(sndIllegalAction));
    EXPECT_EQ(f.table.texts(),
              (std::vector<std::string>{
                  "You cannot play that card. Play a card which does not take the total over thirty-one",
                  "Round total is: 25", "Six alive."}));
    EXPECT_EQ(f.game.State(), gs_PlayerPlayCard);
    EXPECT_EQ(f.game.record().PlayerHandCount, 2);

    // The six makes 31: two for thirty-one, and the count starts again.
    f.table.log.clear();
    f.game.record().ActiveCard = 2;
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.said("You score 2 for thirty-one."));
    EXPECT_FALSE(f.table.said("You score 1 for the last card."));
    EXPECT_EQ(f.game.record().PlayerScore, 2);
    EXPECT_EQ(f.game.record().Pegging.roundTotal, 0);
    EXPECT_TRUE(f.table.said("Round total is: 0"));
    EXPECT_EQ(f.game.record().PlayerPlayedHidden, f.game.record().PlayerPlayedCount);
    EXPECT_EQ(f.game.State(), gs_ComputerPlayCard);
    EXPECT_TRUE(f.table.timer);

    // The computer cannot play: "I say Go." and the player plays on.
    Fixture g(5);
    SetUpCount(g, {10, 10}, {C(3, 1), C(2, 2)}, {C(13, 3)});
    g.game.AdvanceGame();
    EXPECT_TRUE(g.table.said("You play a three."));
    EXPECT_TRUE(g.table.played(sndKnock));
    EXPECT_TRUE(g.table.said("I say Go."));
    EXPECT_EQ(g.game.State(), gs_PlayerPlayCard);
    EXPECT_TRUE(g.table.said("Your turn to play."));
    // The player's last fitting card takes the point for the last card.
    g.table.log.clear();
    g.game.AdvanceGame();
    EXPECT_TRUE(g.table.said("You score 1 for the last card."));
    EXPECT_EQ(g.game.record().PlayerScore, 1);
    EXPECT_EQ(g.game.State(), gs_ComputerPlayCard);
    g.FireTimer();
    EXPECT_TRUE(g.table.said("I play a King."));
    EXPECT_TRUE(g.table.said("I score 1 for the last card."));
    EXPECT_EQ(g.game.State(), gs_ShowPhase);
}

TEST(PegboardGame, ATimerThatOutlivedTheTurnDoesNothing) {
    Fixture f(5);
    SetUpCount(f, {}, {C(3, 1)}, {C(13, 3), C(4, 1)});
    f.game.SetGameState(gs_ComputerPlayCard);
    ASSERT_TRUE(f.table.timer);
    f.game.SetGameStateDirectly(gs_PlayerPlayCard);  // another game took its place
    f.FireTimer();
    EXPECT_EQ(f.game.record().ComputerHandCount, 2);
}

// The show with the cards of both sides and the crib set by hand.
void SetUpShow(Fixture& f, std::uint8_t cribOwner, int mode) {
    TCribbageGame& g = f.game.record();
    f.game.options.ScoreMode = static_cast<std::uint8_t>(mode);
    f.game.options.SortHand = 0;
    g.CribOwner = cribOwner;
    g.PlayerPlayed = {C(6, 1), C(9, 2), C(7, 3), C(8, 4)};  // with the king: 8
    g.PlayerPlayedCount = 4;
    g.ComputerPlayed = {C(1, 1), C(3, 2), C(10, 3), C(12, 4)};  // 0
    g.ComputerPlayedCount = 4;
    g.Crib = {C(2, 1), C(4, 2), C(9, 1), C(12, 3)};  // 2 + 13 + 2... counted below
    g.CribCount = 4;
    g.TurnUp = C(13, 1);
    g.PlayerHandCount = g.ComputerHandCount = 0;
    f.game.SetGameStateDirectly(gs_ShowPhase);
}

TEST(PegboardGame, ShowOrderWithThePlayersCrib) {
    Fixture f(5);
    SetUpShow(f, kPlayersCrib, 1);
    f.game.AdvanceGame();
    const auto t = f.table.texts();
    auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(at("It is my first take."), at("Now it is your take."));
    EXPECT_LT(at("Now it is your take."), at("Now score your crib."));
    EXPECT_LT(at("Now score your crib."), static_cast<long>(t.size()));
    EXPECT_LT(at("The cards score nothing."), at("Now it is your take."));
    EXPECT_LT(at("Fifteen 4"), at("4 for a run is 8"));
    EXPECT_EQ(f.game.record().PlayerScore, 8 + cr::ScoreCribbageHand({{{2, 1}, {4, 2}, {9, 1}, {12, 3}}}, {13, 1}, true).total);
    EXPECT_EQ(f.game.record().CribOwner, kComputersCrib);
    EXPECT_EQ(f.game.State(), gs_DealTheCards);
    EXPECT_TRUE(f.table.said("It is my crib. Hit enter to deal the cards."));
}

TEST(PegboardGame, SelfScoreWithMuggins) {
    Fixture f(5);
    SetUpShow(f, kComputersCrib, 3);
    f.game.AdvanceGame();  // the player counts first
    ASSERT_EQ(f.game.State(), gs_GetPlayerHandScore);
    EXPECT_TRUE(f.table.said("It is your first take."));
    EXPECT_TRUE(f.table.said("Enter the score for your hand."));
    f.table.log.clear();
    f.game.TypeDigit(9);
    f.game.AdvanceGame();
    EXPECT_EQ(f.table.texts(), (std::vector<std::string>{"9", "Your hand is not worth 9. Try again"}));
    EXPECT_EQ(f.game.State(), gs_GetPlayerHandScore);
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.said("You didn't enter your hand score. Try again"));
    f.table.log.clear();
    f.game.TypeDigit(6);
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.said("You have undervalued your hand by 2 points. I claim muggins!"));
    EXPECT_EQ(f.game.record().PlayerScore, 6);
    // Two for muggins, then the computer's own hand (nothing) and crib.
    EXPECT_EQ(f.game.record().ComputerScore,
              2 + cr::ScoreCribbageHand({{{2, 1}, {4, 2}, {9, 1}, {12, 3}}}, {13, 1}, true).total);
    // Then the computer's hand and crib, and the round ends.
    EXPECT_TRUE(f.table.said("Now it is my take."));
    EXPECT_TRUE(f.table.said("Now score my crib."));
    EXPECT_EQ(f.game.State(), gs_DealTheCards);
}

TEST(PegboardGame, SelfScoreWithoutMugginsAndTheCrib) {
    Fixture f(5);
    SetUpShow(f, kPlayersCrib, 2);
    f.game.AdvanceGame();
    ASSERT_EQ(f.game.State(), gs_GetPlayerHandScore);
    f.game.TypeDigit(7);
    f.game.AdvanceGame();
    EXPECT_TRUE(f.table.said("You have undervalued your hand by 1 point."));
    EXPECT_EQ(f.game.record().PlayerScore, 7);
    EXPECT_EQ(f.game.record().ComputerScore, 0);
    ASSERT_EQ(f.game.State(), gs_GetPlayerCribScore);
    EXPECT_TRUE(f.table.said("Now score your crib."));
    // Escape clears the typed score; Shift+F11 reads the crib.
    f.game.TypeDigit(4);
    f.table.log.clear();
    f.game.CancelTypedScore();
    EXPECT_EQ(f.table.texts(), std::vector<std::string>{"Entry cancelled. Enter the score for your crib."});
    f.table.log.clear();
    f.game.ReadScoredCards();
    EXPECT_EQ(f.table.texts().front(), "The crib contains");
    EXPECT_EQ(f.game.State(), gs_GetPlayerCribScore);
    const int crib = cr::ScoreCribbageHand({{{2, 1}, {4, 2}, {9, 1}, {12, 3}}}, {13, 1}, true).total;
    for (char ch : std::to_string(crib)) f.game.TypeDigit(ch - '0');
    f.table.log.clear();
    f.game.AdvanceGame();
    EXPECT_EQ(f.table.texts().front(), "Correct.");
    EXPECT_EQ(f.game.State(), gs_DealTheCards);
}

TEST(PegboardGame, AWholeGameTo121StopsAtOnceAndCountsTheWin) {
    for (std::uint64_t seed : {7u, 8u}) {
        Fixture f(seed);
        f.game.NewGame();
        const int steps = PlayUntil(f, [&] { return f.game.State() == gs_AnotherGame; });
        ASSERT_LT(steps, 5000) << "seed " << seed;
        const TCribbageGame& g = f.game.record();
        const bool playerWon = g.PlayerScore > 120;
        EXPECT_NE(playerWon, g.ComputerScore > 120);
        EXPECT_EQ(g.PlayerSeriesWins, playerWon ? 1 : 0);
        EXPECT_EQ(g.ComputerSeriesWins, playerWon ? 0 : 1);
        EXPECT_EQ(f.game.options.OverallPlayerWins + f.game.options.OverallComputerWins, 1);
        EXPECT_EQ(f.table.optionsSaved, 1);
        const auto t = f.table.texts();
        const std::string won = playerWon ? "Congratulations! You have won the game." : "Bad luck. I have won the game.";
        const auto at = std::find(t.begin(), t.end(), won);
        ASSERT_NE(at, t.end());
        // Nothing more of the round after the winning score.
        EXPECT_EQ(*(at + 1), "Hit enter if you want to play another game.");
        EXPECT_TRUE(f.table.played(playerWon ? sndPlayerWinsGame : sndComputerWinsGame));
        // The winner's front peg stands in the game hole, the other behind it.
        const PegPair& pegs = f.game.Pegs(playerWon ? Side::Player : Side::Computer);
        EXPECT_EQ(std::max(pegs.hole[0], pegs.hole[1]), kGameHole);
        // Enter: a new game of the series, cut again.
        f.game.AdvanceGame();
        EXPECT_EQ(f.game.State(), gs_FirstDeal);
        EXPECT_EQ(g.PlayerScore + g.ComputerScore, 0);
        EXPECT_EQ(f.game.Pegs(Side::Player).hole, (std::array<int, 2>{0, 0}));
    }
}

TEST(PegboardGame, TheFifthWinEndsTheSeries) {
    Fixture f(9);
    f.game.NewGame();
    f.game.record().PlayerSeriesWins = 4;
    f.game.record().ComputerSeriesWins = 4;
    PlayUntil(f, [&] { return f.game.State() == gs_None; });
    ASSERT_EQ(f.game.State(), gs_None);
    const auto t = f.table.texts();
    const bool playerWon = f.game.record().PlayerSeriesWins == 5;
    EXPECT_EQ(t[t.size() - 2], playerWon ? "You have beaten me, 5 games to 4" : "I have beaten you, 5 games to 4");
    EXPECT_EQ(t.back(), "Hit enter to start a new game. Hit Q to quit the program.");
    f.game.AdvanceGame();  // a new series
    EXPECT_EQ(f.game.record().PlayerSeriesWins + f.game.record().ComputerSeriesWins, 0);
}

TEST(PegboardGame, PegsLeapfrog) {
    Fixture f(5);
    SetUpCount(f, {10}, {C(5, 1), C(4, 1)}, {C(13, 3), C(9, 2)});
    f.game.AdvanceGame();  // 15 for two
    EXPECT_EQ(f.game.Pegs(Side::Player).hole, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(std::count(f.table.log.begin(), f.table.log.end(), "sound: 1"), 2);
    f.game.record().Pegging.reset();
    f.game.record().Pegging.play(11);
    f.game.SetGameStateDirectly(gs_PlayerPlayCard);
    f.game.record().ActiveCard = 1;
    f.game.AdvanceGame();  // 4 on J: 14, nothing
    f.game.record().Pegging.reset();
    f.game.record().Pegging.play(5);
    f.game.record().Pegging.play(5);
    f.game.record().PlayerHand[0] = C(5, 3);
    f.game.record().PlayerHandCount = 1;
    f.game.record().ActiveCard = 1;
    f.game.SetGameStateDirectly(gs_PlayerPlayCard);
    f.game.AdvanceGame();  // 5 5 5: fifteen and pairs royal, 8 more
    EXPECT_EQ(f.game.record().PlayerScore, 10);
    EXPECT_EQ(f.game.Pegs(Side::Player).hole, (std::array<int, 2>{2, 10}));
    EXPECT_TRUE(f.table.said("making 8"));
}

// ---- reports and words ----------------------------------------------------------------------

TEST(PegboardWords, ReportsAndCardWords) {
    Fixture f(5);
    EXPECT_EQ(CardWords(C(1, 1)), "Ace of clubs.");
    EXPECT_EQ(CardWords(C(10, 3)), "10 of hearts.");
    EXPECT_EQ(ShortCardName(C(12, 4)), "Q S");
    EXPECT_EQ(ShortCardName(C(10, 2)), "10 D");
    EXPECT_EQ(PlayWords(true, 8), "You play an eight.");
    EXPECT_EQ(PlayWords(false, 11), "I play a Jack.");
    SetUpCount(f, {5, 11, 6}, {}, {});
    EXPECT_EQ(f.game.CardsPlayedReport(),
              (std::vector<std::string>{"Cards played this round are: 5 Jack 6 ", "Round total is: 21", "Tens done."}));
    f.game.record().ComputerSeriesWins = 1;
    f.game.record().PlayerSeriesWins = 3;
    EXPECT_EQ(f.game.SeriesReport(), (std::vector<std::string>{"I have won one game.", "You have won 3 games."}));
    f.game.options.OverallPlayerWins = 1;
    EXPECT_EQ(f.game.OverallReport(),
              (std::vector<std::string>{"Overall I have won 0 games.", "Overall you have won one game.",
                                        "Hit F 5 again to reset the overall scores to zero"}));
    EXPECT_EQ(KeyHelpText('Z'), "This key is not used by Korvane Cribbage.");
    EXPECT_EQ(KeyHelpText(VK_F2), "Hit F 2 to repeat the last prompt.");
}

// ---- named saved games -------------------------------------------------------------------------

class PegboardFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pegboard_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(PegboardFiles, OnlyLetterNamesThatNameNoDeviceAreWritten) {
    Fixture f(3, dir_.string());
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_DealTheCards; });
    for (const char* name : {"CON", "NUL", "", "A/B", "..", "ab"}) {
        f.table.log.clear();
        EXPECT_FALSE(f.game.SaveGame(name)) << name;
        EXPECT_EQ(f.table.texts(), std::vector<std::string>{"An error has occurred. I cannot save your game."});
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_TRUE(f.game.SaveGame("CONE"));
    EXPECT_TRUE(f.game.SaveGame("ALPHA"));
    EXPECT_EQ(f.game.SavedGameFiles(), (std::vector<std::string>{"ALPHA.gam", "CONE.gam"}));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "CONE.gam"), 1060u);
}

TEST_F(PegboardFiles, BytesWithoutMeaningDoNotChangeTheGame) {
    // The program's own file: a discard marked, the hand's screen top and a
    // pending key press in it.
    Fixture f(5, dir_.string());
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_ClickOnDiscards; });
    f.game.CursorUp();
    f.game.record().HandTop = 417;
    f.game.record().KeyFlags[2] = 1;
    ASSERT_TRUE(f.game.SaveGame("OURS"));
    const auto ours = ReadRecordFile((dir_ / "OURS.gam").string(), TCribbageGame::kSize);
    ASSERT_TRUE(ours);
    // Another writer of the layout: the pads, the screen top, the key flags
    // and the three bytes above each card's discard mark as it leaves them.
    auto writtenWith = [&](std::uint8_t filler, const std::string& name) {
        RecordBuffer b = *ours;
        for (std::size_t at : {1, 2, 3, 673, 674, 675}) b.setByte(at, filler);
        b.setInteger(4, filler);
        for (std::size_t at = 720; at < 728; ++at) b.setByte(at, filler);
        for (auto [first, count] : {std::pair{32, 52}, {660, 1}, {728, 6}, {808, 6}, {884, 4}, {944, 4}, {1000, 4}})
            for (int k = 0; k < count; ++k)
                for (int i = 1; i < 4; ++i) b.setByte(std::size_t(first + 12 * k + i), filler);
        ASSERT_TRUE(WriteRecordFile((dir_ / name).string(), b));
    };
    writtenWith(0, "ZEROS.gam");
    writtenWith(0xA5, "FILLED.gam");
    // Each resumed and played on alike.
    auto play = [&](const std::string& file) {
        Fixture g(9, dir_.string());
        g.game.RezoomGame(file);
        PlayUntil(g, [&] { return g.game.State() == gs_AnotherGame || g.game.State() == gs_None; }, 3000);
        return g.table.log;
    };
    const auto mine = play("OURS.gam");
    ASSERT_TRUE(std::find(mine.begin(), mine.end(), "wait: Your game has been rezoomed.") != mine.end());
    EXPECT_EQ(play("ZEROS.gam"), mine);
    EXPECT_EQ(play("FILLED.gam"), mine);
}

TEST_F(PegboardFiles, AFileThatVanishedIsNotThere) {
    Fixture f(3, dir_.string());
    f.game.NewGame();
    PlayUntil(f, [&] { return f.game.State() == gs_DealTheCards; });
    ASSERT_TRUE(f.game.SaveGame("GONE"));
    f.game.StartRezoomGame();
    ASSERT_EQ(f.game.State(), gs_SelectGameToResume);
    std::filesystem::remove(dir_ / "GONE.gam");
    f.table.log.clear();
    f.game.SelectGameToResume(VK_RETURN);
    EXPECT_EQ(f.table.texts().front(), "There is no saved game to rezoom.");
    EXPECT_EQ(f.game.State(), gs_DealTheCards);
}

}  // namespace
