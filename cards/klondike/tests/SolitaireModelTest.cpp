/*
 * Exercises the shared solitaire model in memory and through real files: cards, deck, layout
 * arithmetic, undo history, saved games, statistics and options. Records are compared byte by
 * byte, which pins their layout on disk, and are then damaged to see them refused. An options or
 * statistics file that is missing or unreadable must come back as defaults and be written again,
 * while a bad saved game is just refused. The tests share no state, so they can run in any order.
 */
#include "SolitaireModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "Counts.h"
#include "RecordCases.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <set>

using namespace korvane::klondike;
using korvane::RecordBuffer;
using korvane::testing::BadValue;

namespace {

// A directory that lives as long as one test. The process id and the test's name are in the path,
// so tests running at once in several processes do not share files. A test can hold just one at a
// time, since a second would get the same path and empty it.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("klondike-model-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

RecordBuffer StateOf(std::size_t size, std::uint8_t fill) {
    RecordBuffer b(size);
    std::fill(b.bytes().begin(), b.bytes().end(), fill);
    return b;
}

}  // namespace

TEST(SolitaireCards, RecordsAndNames) {
    struct Case {
        int id;
        char suit, colour;
        int rank;
        const char* name;
    };
    // An id is 13 times the place of the suit in C, D, H, S plus rank - 1: the queen of hearts is
    // 2 x 13 + 11 = 37.
    const Case cases[] = {
        {0, 'C', 'B', 1, "Ace of Clubs."},
        {9, 'C', 'B', 10, "10 of Clubs."},
        {14, 'D', 'R', 2, "2 of Diamonds."},
        {36, 'H', 'R', 11, "Jack of Hearts."},
        {37, 'H', 'R', 12, "Queen of Hearts."},
        {51, 'S', 'B', 13, "King of Spades."},
    };
    for (const Case& c : cases) {
        const TDeckCard card = CardOf(c.id);
        EXPECT_EQ(card.Suit, c.suit) << c.id;
        EXPECT_EQ(card.Colour, c.colour) << c.id;
        EXPECT_EQ(card.Rank, c.rank) << c.id;
        EXPECT_EQ(GetCardName(card), c.name);
        EXPECT_TRUE(IsValidCard(card));
        EXPECT_EQ(CardOf(c.suit, c.rank).Id, c.id);
    }
    EXPECT_EQ(CardSuit(52), 'X');
    EXPECT_EQ(CardColour(-1), 'X');
    // Id 5 is the 6 of clubs. Each field is in range by itself here, but the suit no longer agrees
    // with the id.
    TDeckCard bad = CardOf(5);
    bad.Suit = 'H';
    EXPECT_FALSE(IsValidCard(bad));
    EXPECT_FALSE(IsValidCard(CardOf(52)));

    // The 8-byte record as it lies in a file.
    RecordBuffer b(8);
    // The id takes four bytes, lowest first; then come suit, rank and colour, and a zero fills the
    // record up to 8.
    CardOf(37).write(b, 0);
    EXPECT_EQ(b.bytes(), (std::vector<std::uint8_t>{37, 0, 0, 0, 'H', 12, 'R', 0}));
}

TEST(SolitaireCards, CellRecord) {
    RecordBuffer b(12);
    TCardCell cell{1, CardOf(26)};
    cell.write(b, 0);
    EXPECT_EQ(b.bytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 26, 0, 0, 0, 'H', 1, 'R', 0}));
    EXPECT_EQ(TCardCell::read(b, 0), cell);
    // The first byte is a flag, so 2 is refused. The flag is then mended, so that the id of 60 is
    // refused on its own account.
    b.setByte(0, 2);
    EXPECT_FALSE(TCardCell::read(b, 0));
    b.setByte(0, 1);
    b.setInteger(4, 60);
    EXPECT_FALSE(TCardCell::read(b, 0));
}

TEST(SolitaireDeck, ShuffleKeepsEveryCardAndDealsFromTheEnd) {
    korvane::Random rng(7);
    Deck deck;
    EXPECT_EQ(deck.at(0).Id, 0);
    // top() is the number of cards left, and the next card dealt is at(top() - 1).
    EXPECT_EQ(deck.DealTop().Id, 51);
    EXPECT_EQ(deck.top(), 51);

    // One card is already out, so this also shows that a shuffle brings the deck back to 52.
    deck.Shuffle(rng);
    EXPECT_EQ(deck.top(), 52);
    std::set<int> ids;
    for (int k = 0; k < 52; ++k) ids.insert(deck.at(k).Id);
    EXPECT_EQ(ids.size(), 52u);
    const int last = deck.at(51).Id;
    EXPECT_EQ(deck.DealTop().Id, last);

    // The same seed gives the same order.
    korvane::Random a(99), b(99);
    Deck d1, d2;
    d1.Shuffle(a);
    d2.Shuffle(b);
    for (int k = 0; k < 52; ++k) EXPECT_EQ(d1.at(k).Id, d2.at(k).Id);
}

TEST(SolitaireLayout, PercentagesTruncateEachTerm) {
    // Shares are given in tenths of a percent: a card is 95 wide and 159 high, and 632 x 0.095 =
    // 60.04 gives 60.
    const ClientArea designed{632, 453};
    const CardMetrics m = CardMetricsFor(designed);
    EXPECT_EQ(m.width, 60);   // 60.04
    EXPECT_EQ(m.height, 72);  // 72.027
    EXPECT_EQ(m.fontSize, 8);
    // Column 3 of scorpion: W(17.6) + 2 x W(11.1) = 111 + 2 x 70.
    EXPECT_EQ(Stepped(632, 176, 111, 2), 251);
    // Card 5 down a column: H(1.6) + 4 x H(3.2) = 7 + 4 x 14.
    EXPECT_EQ(Stepped(453, 16, 32, 4), 63);

    const ClientArea large{1920, 1017};
    const CardMetrics big = CardMetricsFor(large);
    EXPECT_EQ(big.width, 182);
    EXPECT_EQ(big.height, 161);
    EXPECT_EQ(big.fontSize, 17);
    EXPECT_EQ(PercentOf(0, 95), 0);
}

TEST(SolitaireHistory, UndoRestartAndBackAtTheBeginning) {
    // The 16 is the size of one state in bytes. The last entry is the present position, so an undo
    // drops it and returns the one before.
    UndoHistory h(16);
    EXPECT_FALSE(h.undo());
    h.push(StateOf(16, 0));  // the deal
    EXPECT_FALSE(h.undo());  // back at the beginning
    EXPECT_EQ(h.count(), 1);
    for (std::uint8_t i = 1; i <= 4; ++i) h.push(StateOf(16, i));
    // Entries 0 to 4 are in; dropping 4 leaves four entries, the last of them 3.
    auto back = h.undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getByte(0), 3);
    EXPECT_EQ(h.count(), 4);

    // Restart: only the deal is left.
    auto deal = h.undoTo(1);
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->getByte(0), 0);
    EXPECT_EQ(h.count(), 1);
    EXPECT_FALSE(h.undoTo(1));  // nothing to restart
}

TEST(SolitaireHistory, AFullHistoryDropsTheOldestMoveButKeepsTheDeal) {
    UndoHistory h(4);
    for (int i = 0; i < 600; ++i) {
        RecordBuffer s(4);
        s.setInteger(0, i);
        h.push(s);
        ASSERT_LE(h.count(), UndoHistory::kCapacity);
    }
    // 600 pushes into 500 places drop 100. The deal stays at entry 0, and entries 1 to 499 hold
    // pushes 101 to 599.
    EXPECT_EQ(h.count(), 500);
    EXPECT_EQ(h.entry(0).getInteger(0), 0);    // the deal
    EXPECT_EQ(h.entry(1).getInteger(0), 101);  // moves 1..100 dropped
    EXPECT_EQ(h.entry(499).getInteger(0), 599);
    EXPECT_EQ(h.undo()->getInteger(0), 598);
    EXPECT_EQ(h.undoTo(1)->getInteger(0), 0);
}

TEST(SolitaireSavedGame, RoundTripSizeAndRangeChecks) {
    TempDir dir;
    const std::string path = dir.file("game.gam");
    constexpr std::size_t kState = 3032;
    UndoHistory h(kState);
    for (std::uint8_t i = 0; i < 3; ++i) h.push(StateOf(kState, i));
    ASSERT_TRUE(WriteSavedGame(path, StateOf(kState, 9), h));
    // The file holds the current state, room for 500 history entries whether used or not, and a
    // 4-byte count: 501 x 3032 + 4 = 1519036.
    EXPECT_EQ(std::filesystem::file_size(path), 1519036u);
    EXPECT_EQ(SavedGameSize(3448), 1727452u);

    // Refuses a state that starts with 0xEE, so one patched byte decides whether a state passes.
    auto accept = [](const RecordBuffer& b, std::size_t off) { return b.getByte(off) != 0xEE; };
    auto g = ReadSavedGame(path, kState, accept);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->current.getByte(0), 9);
    EXPECT_EQ(g->history.count(), 3);
    EXPECT_EQ(g->history.entry(2).getByte(kState - 1), 2);

    // A corrupt used entry, a count out of range, another size: refused.
    auto bytes = *korvane::ReadWholeFile(path);
    // Each patch starts from the good bytes, so changes never add up. The copy has to go to disk,
    // as the reader works on a path.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> v) {
        auto copy = bytes;
        std::copy(v.begin(), v.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_TRUE(korvane::WriteFileAtomic(path, copy));
        return ReadSavedGame(path, kState, accept).has_value();
    };
    // Entry k starts at kState x (k + 1), behind the current state. The count is 3, so just
    // entries 0 to 2 are checked.
    EXPECT_FALSE(patched(kState * 3, {0xEE}));          // entry 2 is used
    EXPECT_TRUE(patched(kState * 4, {0xEE}));           // entry 3 is not
    // The count is in the last four bytes, lowest first, and must be 1 to 500. The bytes 0xF5, 1
    // make 245 + 256 = 501.
    EXPECT_FALSE(patched(bytes.size() - 4, {0, 0, 0, 0}));
    EXPECT_FALSE(patched(bytes.size() - 4, {0xF5, 1, 0, 0}));  // 501
    EXPECT_FALSE(patched(bytes.size() - 4, {0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(patched(bytes.size() - 4, {0xF4, 1, 0, 0}));   // 500
    EXPECT_FALSE(patched(bytes.size() - 4, {0xFF, 0xFF, 0xFF, 0x7F}));  // 2^31-1
    EXPECT_FALSE(patched(bytes.size() - 4, {0, 0, 0, 0x80}));           // -2^31
    EXPECT_TRUE(korvane::WriteFileAtomic(path, std::vector<std::uint8_t>(100, 0)));
    EXPECT_FALSE(ReadSavedGame(path, kState, accept));
    EXPECT_FALSE(ReadSavedGame(dir.file("none.gam"), kState, accept));
}

TEST(SolitaireStatistics, StreaksAndFile) {
    TStreakStatistics s;
    // The fields are games lost, games won, latest streak and longest streak. The loss ends a
    // streak of 2, and the last win starts a new one of 1.
    for (int r : {kGameWon, kGameWon, kGameLost, kGameWon}) s.RecordGameResult(r);
    EXPECT_EQ(s, (TStreakStatistics{1, 3, 1, 2}));

    TempDir dir;
    const std::string path = dir.file("x.sts");
    // The file does not exist yet; loading it returns zeros and leaves a 16-byte file of zeros
    // behind.
    EXPECT_EQ(LoadStatistics(path).statistics, TStreakStatistics{});
    EXPECT_EQ(*korvane::ReadWholeFile(path), std::vector<std::uint8_t>(16, 0));
    ASSERT_TRUE(SaveStatistics(path, s));
    EXPECT_EQ(LoadStatistics(path).statistics, s);
    RecordBuffer bad = s.encode();
    bad.setInteger(4, -3);
    EXPECT_TRUE(korvane::WriteRecordFile(path, bad));
    EXPECT_EQ(LoadStatistics(path).statistics, TStreakStatistics{});
}

// Counting stops at kMostCount games: statistics at the most play reaches
// read, and one more game leaves them as they are, readable again.
TEST(SolitaireStatistics, TheMostGamesReadAndStayThere) {
    constexpr std::int32_t most = korvane::kMostCount;
    TempDir dir;
    const std::string path = dir.file("most.sts");
    // Each start adds up to exactly most games: all won, all lost, or 7 won in streaks of 3 and 4.
    for (const TStreakStatistics& s : {TStreakStatistics{0, most, most, most}, TStreakStatistics{most, 0, 0, 0},
                                       TStreakStatistics{most - 7, 7, 3, 4}}) {
        ASSERT_TRUE(DecodeStatistics(s.encode())) << s.GamesLost;
        for (int result : {kGameWon, kGameLost}) {
            TStreakStatistics next = s;
            next.RecordGameResult(result);
            EXPECT_EQ(next, s);
            ASSERT_TRUE(SaveStatistics(path, next));
            EXPECT_EQ(LoadStatistics(path).statistics, s);
        }
    }
    // One game short of the most: the last game is counted.
    TStreakStatistics last{most - 1, 0, 0, 0};
    last.RecordGameResult(kGameWon);
    EXPECT_EQ(last, (TStreakStatistics{most - 1, 1, 1, 1}));
    EXPECT_TRUE(DecodeStatistics(last.encode()));
}

TEST(SolitaireOptions, LayoutsAndDefaults) {
    // Just the rate and the window state are changed, and both are stored in each layout. The
    // switches stay at their defaults, so a layout that leaves some out still decodes to an equal
    // object in the loop below.
    SolitaireOptions o;
    o.VoiceRate = -2;
    o.WindowState = kWindowMaximised;
    // -2 is stored as 0xFE and three 0xFF, lowest byte first. The window state is the one byte at
    // 8, with reserved bytes after it.
    EXPECT_EQ(EncodeOptions(o, OptionsLayout::KlondikePenguin).bytes(),
              (std::vector<std::uint8_t>{1, 1, 0, 1, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    EXPECT_EQ(EncodeOptions(o, OptionsLayout::Scorpion).bytes(),
              (std::vector<std::uint8_t>{1, 0, 1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    EXPECT_EQ(EncodeOptions(o, OptionsLayout::Freecell).bytes(),
              (std::vector<std::uint8_t>{1, 1, 1, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    // Hearts: music, sound effects, two reserved bytes, rate, window state.
    EXPECT_EQ(EncodeOptions(o, OptionsLayout::Hearts).bytes(),
              (std::vector<std::uint8_t>{0, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    for (auto layout : {OptionsLayout::KlondikePenguin, OptionsLayout::Freecell, OptionsLayout::Scorpion,
                        OptionsLayout::Hearts})
        EXPECT_EQ(DecodeOptions(EncodeOptions(o, layout), layout), o);

    // The reserved bytes carry nothing: a record with anything there reads the same.
    RecordBuffer reserved = EncodeOptions(o, OptionsLayout::Scorpion);
    for (std::size_t at : {3u, 9u, 10u, 11u}) reserved.setByte(at, 0xA5);
    EXPECT_EQ(DecodeOptions(reserved, OptionsLayout::Scorpion), o);
    EXPECT_FALSE(DecodeOptions(RecordBuffer(11), OptionsLayout::Scorpion));

    TempDir dir;
    const std::string path = dir.file("g.opt");
    // The 3 is the voice rate for a new file only. The second load passes 0 and still gets 3,
    // which shows that the file was read.
    auto first = LoadOptionsFile(path, OptionsLayout::Scorpion, 3);
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.options.VoiceRate, 3);
    EXPECT_EQ(*korvane::ReadWholeFile(path), (std::vector<std::uint8_t>{1, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
    auto again = LoadOptionsFile(path, OptionsLayout::Scorpion, 0);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.options.VoiceRate, 3);
}

TEST(SolitaireTexts, ColumnChoiceStatisticsAndRankKeys) {
    EXPECT_EQ(ChooseColumnMessage("7 of Clubs.", {}), "You cannot move the 7 of Clubs. to a column.");
    // Columns are counted from 0 and spoken from 1, and the flag marks an empty one. When there is
    // a choice the card is not named, so "x" does not show up.
    EXPECT_EQ(ChooseColumnMessage("x", {{1, false}, {4, true}}),
              "You must specify which column.  column 2, or  empty column 5.");
    EXPECT_EQ(ChooseColumnMessage("x", {{0, false}, {2, false}, {6, false}}),
              "You must specify which column.  column 1,  column 3, or  column 7.");

    const auto lines = StatisticsLines({1, 2, 0, 2});
    EXPECT_EQ(lines, (std::vector<std::string>{"Games lost, 1.", "Games won, 2.", "Latest winning streak, 0.",
                                               "Longest winning streak, 2."}));

    // T is the ten, so '1' is no key for a rank; 0 stands for no rank.
    EXPECT_EQ(RankOfLocateKey('7').rank, 7);
    EXPECT_EQ(RankOfLocateKey('7').word, "7");
    EXPECT_EQ(RankOfLocateKey('T').word, "Ten");
    EXPECT_EQ(RankOfLocateKey('A').rank, 1);
    EXPECT_EQ(RankOfLocateKey('K').rank, 13);
    EXPECT_EQ(RankOfLocateKey('1').rank, 0);
    EXPECT_EQ(RankOfLocateKey('X').rank, 0);
}

// Every options and statistics record of the family (the four solitaires
// and hearts): a record no program can have written is unreadable, and the
// readers used at start then write and use the defaults.
TEST(SolitaireFiles, DamagedOptionsAndStatisticsAreRefused) {
    SolitaireOptions set;  // every switch off where the default is on, and the other way round
    set.AutoMove = 0;
    set.BlockMoves = 0;
    set.SoundEffects = 0;
    set.Music = 1;
    set.ColumnNumbers = 0;
    set.VoiceRate = -3;
    set.WindowState = kWindowMaximised;
    auto options = [](OptionsLayout layout) {
        return [layout](const RecordBuffer& b) { return DecodeOptions(b, layout).has_value(); };
    };
    // A switch is one byte of 0 or 1, so 2 is the smallest value to refuse. The third member says
    // whether a byte or an integer is written.
    auto switches = [](std::initializer_list<std::size_t> at) {
        std::vector<BadValue> v;
        for (std::size_t a : at) v.push_back({a, 2, true, "a switch of 2"});
        return v;
    };
    auto with = [](std::vector<BadValue> v, std::initializer_list<BadValue> more) {
        v.insert(v.end(), more);
        return v;
    };
    struct Case {
        const char* what;
        RecordBuffer good;
        std::function<bool(const RecordBuffer&)> read;
        std::vector<BadValue> bad;
    };
    // Each bad value spoils one field of a good record, so no second change can be the reason for
    // the refusal. In the statistics, most - 4 games lost and 5 won make most + 1, and a streak of
    // 1 after one of 5 would need 6 wins where there are 5.
    const std::vector<Case> cases = {
        {"sevenpiles and icefloe options", EncodeOptions(set, OptionsLayout::KlondikePenguin),
         options(OptionsLayout::KlondikePenguin),
         with(switches({0, 1, 2, 3}), {{4, 11, false, "rate"}, {4, -11, false, "rate"}, {8, 1, true, "window"},
                                       {8, 3, true, "window"}, {8, 0xFF, true, "window"}})},
        {"spareslots options", EncodeOptions(set, OptionsLayout::Freecell), options(OptionsLayout::Freecell),
         with(switches({0, 1, 2, 3, 4}), {{8, 100000, false, "rate"}, {12, 1, true, "window"}})},
        {"clawdeck options", EncodeOptions(set, OptionsLayout::Scorpion), options(OptionsLayout::Scorpion),
         with(switches({0, 1, 2}), {{4, INT_MIN, false, "rate"}, {8, 0x26, true, "window"}})},
        {"pointtricks options", EncodeOptions(set, OptionsLayout::Hearts), options(OptionsLayout::Hearts),
         with(switches({0, 1}), {{4, 11, false, "rate"}, {8, 1, true, "window"}})},
        // 3 lost, 5 won, a streak of 1 now after one of 2.
        {"statistics", TStreakStatistics{3, 5, 1, 2}.encode(),
         [](const RecordBuffer& b) { return DecodeStatistics(b).has_value(); },
         {{0, -1, false, "negative games lost"},
          {4, -5, false, "negative games won"},
          {8, -1, false, "negative streak"},
          {12, -2, false, "negative longest streak"},
          {4, 1, false, "a longest streak above the games won"},
          {8, 3, false, "a latest streak above the longest"},
          {12, 5, false, "two streaks of 1 and 5 in 5 games won"},
          {0, INT_MAX, false, "more games than a count holds"},
          {0, korvane::kMostCount - 4, false, "more games in all than counting reaches"},
          {0, 0, false, "nothing lost, yet a streak shorter than the games won"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        korvane::testing::ExpectDamagedRejected(c.good, c.read);
        for (const BadValue& b : c.bad) korvane::testing::ExpectEachRejected(c.good, 0, {b}, c.read);
    }
    // All four together: the wins fit the streaks, at the count ceiling too.
    constexpr std::int32_t half = korvane::kMostCount / 2;
    // An entry marked true must be read, the others refused. L losses part the wins into at most L
    // + 1 streaks, so there can be no more wins than latest + L x longest: one loss with streaks
    // of 3 and 3 allows 6, not 10. Latest and longest are separate streaks when they differ, and 5
    // + 6 is more than 10.
    korvane::testing::ExpectStates(
        TStreakStatistics{3, 5, 1, 2}.encode(), 0,
        {{"ten wins around one loss in streaks of 3", {{0, 1}, {4, 10}, {8, 3}, {12, 3}}},
         {"ten wins around one loss in streaks of 5", {{0, 1}, {4, 10}, {8, 5}, {12, 5}}, true},
         {"ten wins around one loss, the longest overlapping the latest", {{0, 1}, {4, 10}, {8, 5}, {12, 6}}},
         {"nothing lost, every win in the streak", {{0, 0}, {4, 5}, {8, 5}, {12, 5}}, true},
         {"half the most games lost, one long streak before the latest",
          {{0, half}, {4, half}, {8, 1}, {12, half - 1}},
          true},
         {"the most games, each win a streak of its own", {{0, half}, {4, half}, {8, 1}, {12, 1}}, true},
         {"the most games, more wins than losses in streaks of 1", {{0, half - 1}, {4, half + 1}, {8, 1}, {12, 1}}}},
        [](const RecordBuffer& b) { return DecodeStatistics(b).has_value(); });
    korvane::testing::ExpectExtremesRejected(
        TStreakStatistics{3, 5, 1, 2}.encode(), 0,
        {{0, "games lost"}, {4, "games won"}, {8, "latest streak"}, {12, "longest streak"}},
        [](const RecordBuffer& b) { return DecodeStatistics(b).has_value(); });

    // The readers used at start: a damaged file gives the defaults and is
    // written back with them at once.
    TempDir dir;
    const std::string opt = dir.file("damaged.opt");
    for (auto layout : {OptionsLayout::KlondikePenguin, OptionsLayout::Freecell, OptionsLayout::Scorpion,
                        OptionsLayout::Hearts}) {
        // Byte 0 is a switch in all four layouts, so the same patch spoils each of them.
        RecordBuffer bad = EncodeOptions(set, layout);
        bad.setByte(0, 2);
        EXPECT_TRUE(korvane::WriteRecordFile(opt, bad));
        const LoadedOptions l = LoadOptionsFile(opt, layout, -4);
        EXPECT_TRUE(l.created);
        SolitaireOptions defaults;
        defaults.VoiceRate = -4;
        EXPECT_EQ(l.options, defaults);
        EXPECT_EQ(*korvane::ReadWholeFile(opt), EncodeOptions(defaults, layout).bytes());
    }
    const std::string sts = dir.file("damaged.sts");
    // Sixteen bytes of 0xFF have the right size but read as -1 in all four counts.
    EXPECT_TRUE(korvane::WriteFileAtomic(sts, std::vector<std::uint8_t>(16, 0xFF)));
    EXPECT_EQ(LoadStatistics(sts).statistics, TStreakStatistics{});
    EXPECT_EQ(*korvane::ReadWholeFile(sts), std::vector<std::uint8_t>(16, 0));
}
