/*
 * Checks the poker solitaire model without a form: the scoring of hands, winning, placing, saving,
 * and the validity checks on both record formats. Hand turns short text into cards, and Texts
 * reduces an Output to its spoken words. The game tests bring known cards to the front of a
 * shuffled deck, place them cell by cell and carry out the state changes that come back in the
 * Output. The record tests start from a valid record and damage single fields, so that a refusal
 * can be laid to the field changed.
 */
#include "HandsquareModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

#include "RecordCases.h"

using namespace korvane;
using namespace korvane::handsquare;
using Kind = Utterance::Kind;

namespace {

// "AS 10D QH KC 2H" -> the cards; "--" is an empty cell.
std::vector<TCard> Hand(const std::string& text) {
    // Codes may be parted by any run of white space, so a double space can set the rows of a long
    // deal apart.
    std::vector<TCard> cards;
    std::istringstream in(text);
    std::string t;
    while (in >> t) {
        if (t == "--") {
            cards.push_back(TCard{});
            continue;
        }
        // The last character is the suit and what stands before it the rank, so "10D" splits into
        // "10" and D.
        const std::string r = t.substr(0, t.size() - 1);
        TCard c;
        // The place in CDHS plus one: C is 1, D is 2, H is 3 and S is 4.
        c.Suit = static_cast<int>(std::string("CDHS").find(t.back())) + 1;
        // The ace is stored low, as 1. Text that is neither a letter rank nor a number makes
        // std::stoi throw.
        c.Rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
        cards.push_back(c);
    }
    return cards;
}

// Leaves out sounds and state changes, so an index into the result counts texts only. SoundOrSay
// entries stay in, since they carry words too.
std::vector<std::string> Texts(const Output& out) {
    std::vector<std::string> t;
    for (const auto& u : out)
        if (u.kind != Kind::Sound && u.kind != Kind::EnterState) t.push_back(u.text);
    return t;
}

}  // namespace

TEST(PokerHands, EveryRowOfTheTableUnderBothSystems) {
    struct Case {
        const char* cards;
        const char* name;
        int american;
        int british;
    };
    // The royal flush also fits a straight flush, a flush and a straight, so it tests the order of
    // the table. The ace counts low in AS 2S 3S 4S 5S and high in 10C JD QH KS AC, but QC KD AH 2S
    // 3D must not wrap round. Groups come with their odd cards below, between or above them. The
    // British scores rank the hands differently: a straight at 12 beats a full house at 10 and a
    // flush at 5.
    const Case cases[] = {
        {"10H JH QH KH AH", "Royal flush.", 100, 30},
        {"AS 2S 3S 4S 5S", "Straight flush.", 75, 30},
        {"9D 10D JD QD KD", "Straight flush.", 75, 30},
        {"2C 7C 9C JC KC", "Flush.", 20, 5},
        {"10C JD QH KS AC", "Straight.", 15, 12},
        {"AD 2C 3H 4S 5D", "Straight.", 15, 12},
        {"7C 7D 7H 7S 2D", "Four of a kind.", 50, 16},
        {"3C KD KH KS KC", "Four of a kind.", 50, 16},
        {"5C 5D 9H 9S 9D", "Full house.", 25, 10},
        {"QC QD QH 4S 4D", "Full house.", 25, 10},
        {"8C 8D 8H 2S 3D", "Three of a kind.", 10, 6},
        {"2C 8D 8H 8S 3D", "Three of a kind.", 10, 6},
        {"2C 3D 8H 8S 8D", "Three of a kind.", 10, 6},
        {"4C 4D 6H 6S KD", "Two pairs.", 5, 3},
        {"4C 4D 6H KS KD", "Two pairs.", 5, 3},
        {"2C 6D 6H KS KD", "Two pairs.", 5, 3},
        {"JC JD 2H 5S 9D", "One pair.", 2, 1},
        {"2C 5D JH JS 9D", "One pair.", 2, 1},
        {"QC KD AH 2S 3D", "No score", 0, 0},
        {"2C 4D 6H 8S 10D", "No score", 0, 0},
    };
    for (const Case& c : cases) {
        const THandResult a = EvaluatePokerHand(Hand(c.cards), kAmerican);
        const THandResult b = EvaluatePokerHand(Hand(c.cards), kBritish);
        EXPECT_EQ(a.Name, c.name) << c.cards;
        EXPECT_EQ(a.Score, c.american) << c.cards;
        EXPECT_EQ(b.Name, c.name) << c.cards;
        EXPECT_EQ(b.Score, c.british) << c.cards;
        EXPECT_EQ(a.EmptyCount, 0);
    }
    // One empty cell is enough to withhold a score, whatever the other four cards are.
    const THandResult empty = EvaluatePokerHand(Hand("2C -- 6H 8S 10D"), kAmerican);
    EXPECT_EQ(empty.Name, "Cannot evaluate empty hand.");
    EXPECT_EQ(empty.Score, 0);
    EXPECT_EQ(empty.EmptyCount, 1);
}

TEST(PokerHands, WinningIsStrictlyAboveTheThreshold) {
    TGameStatistics s;
    Output out;
    // 200 is the American threshold itself and must not win; 201 must. Both games go into s, so
    // Won rises only with the second.
    HandsquareGame::RecordGameResult(s, 200, WinAbove(kAmerican), out);
    EXPECT_EQ(s.Won, 0);
    HandsquareGame::RecordGameResult(s, 201, WinAbove(kAmerican), out);
    EXPECT_EQ(s.Won, 1);
    TGameStatistics b;
    HandsquareGame::RecordGameResult(b, 75, WinAbove(kBritish), out);
    EXPECT_EQ(b.Won, 0);
    // Emptied so that Texts(out)[0] below is the first text of the 76-point game, not of an
    // earlier one.
    out.clear();
    HandsquareGame::RecordGameResult(b, 76, WinAbove(kBritish), out);
    EXPECT_EQ(b.Won, 1);
    EXPECT_EQ(Texts(out)[0], "Congratulations! You have won this game.");
}

class HandsquareGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder bears the test's name, so tests do not find each other's saved game;
        // remove_all clears what a broken-off run left behind.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("handsquare_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "handsquare.gam").string();
        game_ = std::make_unique<HandsquareGame>(path_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The game reports a change of state as an EnterState entry, and the caller has to carry it
    // out. The tests do so here after NewGame, RezoomGame and EndGame, and PlaceCards does after
    // each card.
    void Apply(const Output& out) {
        for (const auto& u : out)
            if (u.kind == Kind::EnterState) game_->setState(u.state);
    }
    // A new game; the deck then dealt in the order of `cards` (row by row).
    void StartRigged(const std::string& cards, int scoring = kAmerican) {
        // The rigging has to follow NewGame, which sets up the deck that is rearranged here.
        Output out;
        game_->NewGame(rng_, scoring, out);
        Apply(out);
        const std::vector<TCard> order = Hand(cards);
        auto& deck = game_->record().Deck;
        // Swapping, rather than overwriting, keeps the deck a full set. The listed cards must be
        // distinct, as a repeated one would be found at its earlier place and pulled out of it.
        // They must also be in the deck: for an empty cell std::find would give the end, which
        // iter_swap must not touch.
        for (std::size_t i = 0; i < order.size(); ++i)
            std::iter_swap(deck.begin() + static_cast<long>(i), std::find(deck.begin(), deck.end(), order[i]));
    }
    // Cells are numbered row by row from 0, so 13 is row 13 / 5 = 2, column 13 % 5 = 3. For a
    // rigged deal to land as written, `first` must be the number of cards already placed.
    Output PlaceCards(int first, int count) {
        Output all;
        for (int i = first; i < first + count; ++i) {
            game_->setActiveCell(i / 5, i % 5);
            Output out;
            game_->PlaceCard(stats_, out);
            Apply(out);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    }

    std::filesystem::path dir_;
    std::string path_;
    // The fixed seed repeats the same shuffles on each run, so the check for a changed order after
    // a rezoom cannot fail by chance.
    Random rng_{3};
    TGameStatistics stats_;
    std::unique_ptr<HandsquareGame> game_;
};

TEST_F(HandsquareGameTest, TheTwentyFifthCardScoresTheGrid) {
    // Rows: a royal flush, four of a kind, a full house, a pair, nothing.
    StartRigged("10H JH QH KH AH  7C 7D 7H 7S 2D  5C 5D 9C 9S 9D  JC JD 2H 6S 3D  QC 4D AS 8S 3C");
    Output out = PlaceCards(0, 24);
    EXPECT_EQ(game_->state(), gs_Playing);
    out = PlaceCards(24, 1);
    EXPECT_EQ(game_->state(), gs_GameOver);
    const auto t = Texts(out);
    ASSERT_GE(t.size(), 12u);
    EXPECT_EQ(t[0], "Computing final scores.");
    EXPECT_EQ(t[1], "Row 1: Royal flush., 100.");
    EXPECT_EQ(t[2], "Row 2: Four of a kind., 50.");
    EXPECT_EQ(t[3], "Row 3: Full house., 25.");
    EXPECT_EQ(t[4], "Row 4: One pair., 2.");
    EXPECT_EQ(t[5], "Row 5: This hand scores nothing. ");
    EXPECT_EQ(t[10], game_->LineResultText(9));
    EXPECT_EQ(t[11], "Giving you a total score of " + std::to_string(game_->TotalScore()) + ".");
    EXPECT_EQ(stats_.Played, 1);
    // The rows give 100 + 50 + 25 + 2 + 0 = 177. A pair of jacks in column 2 and a pair of threes
    // in column 5 add 2 points each, which makes 181, so this game is not won.
    EXPECT_EQ(stats_.Won, game_->TotalScore() > 200 ? 1 : 0);
    game_->verbose = false;
    EXPECT_EQ(game_->LineResultText(4), "Row 5: No score. ");
    EXPECT_FALSE(game_->StockCard());  // the stock shows the empty place
}

TEST_F(HandsquareGameTest, PlacingTheCursorAndTheReadOuts) {
    StartRigged("AS 2S 3S");
    EXPECT_EQ(game_->StatePrompt(gs_Playing, false), "Hit space bar to play Ace of Spades to the layout.");
    game_->setActiveCell(4, 4);
    Output out;
    game_->PlaceCard(stats_, out);
    EXPECT_EQ(out[0].sound, cards::kSoundPlayCard);
    out.clear();
    game_->PlaceCard(stats_, out);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Already occupied!", cards::kSoundIllegalAction, 0}}));
    // The ace went to the grid and the refused placing took nothing, so the second card is still
    // up.
    EXPECT_EQ(game_->nextCard(), Hand("2S")[0]);
    out.clear();
    // A plain move stops at the edge. Only with the second argument true, as further down, does it
    // search on round the grid.
    game_->Move(cards::Direction::Right, false, out);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Edge.", cards::kSoundEdgeOfBoard, 0}}));
    EXPECT_EQ(game_->ActiveCellText(), "Row 5, column 5. Ace of Spades.");
    EXPECT_EQ(game_->RowContents(4), "Row 5. Blank. Blank. Blank. Blank. Ace of Spades. ");
    EXPECT_EQ(game_->PlacedText(), "You have played 1 cards out of a total of 25.");

    // With one empty cell left, Shift+Right goes round the grid to it.
    for (int i = 0; i < 24; ++i) {
        // Written straight into the record, with the same king throughout and the counts
        // unchanged. This would not pass as a saved game, but the cursor search only needs
        // occupied cells. Cell 24 already holds the ace; cell 7, left empty, is row 7 / 5 = 1,
        // column 7 % 5 = 2.
        auto& cell = game_->record().Grid[static_cast<std::size_t>(i)];
        if (i != 7 && !cell.Occupied) cell = {true, Hand("KC")[0]};
    }
    // From cell 15 the search has to run past cell 24 and begin again at 0 before it meets cell 7.
    game_->setActiveCell(3, 0);
    out.clear();
    game_->Move(cards::Direction::Right, true, out);
    EXPECT_EQ(game_->activeRow(), 1);
    EXPECT_EQ(game_->activeColumn(), 2);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Empty.", cards::kSoundEmptyCell, 0}}));
}

TEST_F(HandsquareGameTest, SaveAndRezoomKeepTheStockCardAndReshuffleTheRest) {
    StartRigged("AS 2S 3S 4S", kBritish);
    PlaceCards(0, 3);
    const TPokerGame before(game_->record());
    Output out;
    game_->SaveGame(out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Your current game has been saved."});
    const auto bytes = ReadRecordFile(path_, TPokerGame::kSize);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->getShortString(0, 6), "HUZ001");
    EXPECT_EQ(bytes->getByte(7), gs_Playing);
    // The cells start at byte 8 and take 20 bytes each, so 25 of them end at 508, where the deck
    // begins. Its 52 cards of 8 bytes, rank before suit, end at 924, where the next card, the
    // cards played and the scoring follow.
    EXPECT_EQ(bytes->getByte(8), 1);                 // cell (0, 0)
    EXPECT_EQ(bytes->getInteger(12), 1);             // its ace
    EXPECT_EQ(bytes->getInteger(508 + 4), before.Deck[0].Suit);
    EXPECT_EQ(bytes->getInteger(924), 3);
    EXPECT_EQ(bytes->getInteger(928), 3);
    EXPECT_EQ(bytes->getByte(932), kBritish);

    // A fresh game knows only the path, so what it holds after the rezoom came from the file.
    game_ = std::make_unique<HandsquareGame>(path_);
    out.clear();
    game_->RezoomGame(rng_, out);
    Apply(out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Your game has been rezoomed using the British scoring system."});
    const TPokerGame& after = static_cast<const TPokerGame&>(game_->record());
    EXPECT_EQ(after.Grid, before.Grid);
    EXPECT_EQ(after.Scoring(), kBritish);
    EXPECT_EQ(game_->nextCard(), before.Deck[3]);  // the stock card stays
    // The three placed cards and the stock card, indexes 0 to 3, keep their places. The other 48
    // are shuffled anew: their order changes, but they remain the same cards.
    EXPECT_TRUE(std::equal(after.Deck.begin(), after.Deck.begin() + 4, before.Deck.begin()));
    EXPECT_FALSE(std::equal(after.Deck.begin() + 4, after.Deck.end(), before.Deck.begin() + 4));
    EXPECT_TRUE(std::is_permutation(after.Deck.begin() + 4, after.Deck.end(), before.Deck.begin() + 4));

    // E leaves the file; completing the game deletes it.
    out.clear();
    game_->EndGame(out);
    EXPECT_TRUE(FileExists(path_));
    Apply(out);
    out.clear();
    game_->RezoomGame(rng_, out);
    Apply(out);
    PlaceCards(3, 21);
    EXPECT_TRUE(FileExists(path_));
    PlaceCards(24, 1);
    EXPECT_TRUE(FileExists(path_));  // until the form has written the result
    // Completing the game only releases the file; deleting it is a separate call. Until then the
    // saved game is still there if writing the result is broken off.
    game_->DeleteReleasedFile();
    EXPECT_FALSE(FileExists(path_));
}

TEST(HandsquareRecords, OutOfRangeRecordsAreRefused) {
    TPokerGame g;
    g.State = gs_Playing;
    cards::InitDeck(std::span<TCard>(g.Deck));
    // One placed card, the first of the deck, agrees with a NextCard and a CardsPlayed of 1. The
    // three have to match for the record to count as valid.
    g.Cell(2, 2) = {true, g.Deck[0]};
    g.NextCard = 1;
    g.CardsPlayed = 1;
    g.Option = kAmerican;
    const RecordBuffer good = g.write();
    EXPECT_EQ(good.size(), 936u);
    EXPECT_TRUE(IsValidSavedGame(good));
    auto refused = [&](std::size_t off, int value, bool integer) {
        // Starts from the good record again, so no damage carries over into the next check.
        RecordBuffer b = good;
        if (integer)
            b.setInteger(off, value);
        else
            b.setByte(off, static_cast<std::uint8_t>(value));
        return !IsValidSavedGame(b);
    };
    EXPECT_TRUE(refused(932, 3, false));    // no such scoring system
    EXPECT_TRUE(refused(924, 25, true));    // next card past the grid
    EXPECT_TRUE(refused(928, 2, true));     // cards played not the placed cards
    EXPECT_TRUE(refused(7, gs_GameOver, false));
    EXPECT_TRUE(refused(8, 1, false));      // a card in (0,0) the deck never dealt
    // Cell 12 is the occupied one in the middle; its flag can be 0 or 1, not 2.
    EXPECT_TRUE(refused(8 + 20 * 12, 2, false));
    EXPECT_TRUE(refused(508, 14, true));    // a deck card out of range
    korvane::testing::ExpectExtremesRejected(good, 0, {{924, "next card"}, {928, "cards played"}}, IsValidSavedGame);
}

TEST(HandsquareRecords, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.VoiceRate = 4;
    o.NormalWidth = o.ActualWidth = 610;
    o.NormalHeight = o.ActualHeight = 651;
    o.Choice = kBritish;
    // In order: games played, games won, highest, highest ever and sum of scores, from byte 28 for
    // American and byte 48 for British. The figures are possible ones: two American wins need at
    // least 2 * 201 = 402 points, and the sum is 700.
    o.Statistics[0] = {4, 2, 260, 300, 700};
    o.Statistics[1] = {3, 1, 80, 80, 150};
    const RecordBuffer good = o.write();
    // Each case names an offset, the value put there, whether it is a single byte, and the reason
    // for refusal. Three British games can reach 3 * 300 = 900 points, so a sum of 901 is refused.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {
                  {20, 100000, false, "a current height no screen has"},
                  {0, 2, true, "a music flag of 2"},
                  {25, 3, true, "no such scoring system"},
                  {28, -1, false, "a negative count of games"},
                  {52, 4, false, "more British games won than played"},
                  {36, -1, false, "a negative highest score"},
                  {36, 301, false, "a highest score above the highest ever"},
                  {40, MostPoints(kAmerican) + 1, false, "an American highest score ever no game gives"},
                  {60, MostPoints(kBritish) + 1, false, "a British highest score ever no game gives"},
                  {44, -20, false, "a negative sum of scores"},
                  {64, 3 * MostPoints(kBritish) + 1, false, "a sum of scores three games cannot reach"},
              });
    const WindowLimits limits = korvane::testing::LimitsOf(good, TOptions::kShellFields);
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{4, "voice rate"}, {8, "normal width"}, {12, "normal height"}, {16, "current width"},
         {20, "current height"}, {28, "American games played"}, {32, "American games won"},
         {36, "American highest"}, {40, "American highest ever"}, {44, "American sum"},
         {48, "British games played"}, {52, "British games won"}, {56, "British highest"},
         {60, "British highest ever"}, {64, "British sum"}},
        [&](const RecordBuffer& b) { return OptionsRecordReadable<TOptions>(b, limits); });
    // A reset keeps only the highest score ever.
    o.Statistics[1] = {0, 0, 0, 80, 0};
    EXPECT_TRUE(TOptions::read(o.write()));
    // The highest score belongs to the games counted, so 40 cannot stand with none played, while
    // the highest ever outlives a reset.
    o.Statistics[1].Highest = 40;
    EXPECT_FALSE(TOptions::read(o.write())) << "a highest score without a game";
}

TEST(HandsquareRecords, OptionsAndTexts) {
    TOptions o;
    o.Choice = kBritish;
    o.Statistics[0].Played = 1;
    o.Statistics[0].Won = 1;
    o.Statistics[0].ScoreSum = 250;
    o.Statistics[0].Highest = o.Statistics[0].HighestEver = 250;
    const RecordBuffer b = o.write();
    EXPECT_EQ(b.size(), 68u);
    EXPECT_EQ(b.getByte(24), 1);  // verbose
    EXPECT_EQ(b.getByte(25), kBritish);
    EXPECT_EQ(b.getInteger(28), 1);
    ASSERT_TRUE(TOptions::read(b));
    RecordBuffer bad = b;
    // Only 1 and 2 name a scoring system, and a 0 here must make the whole record unreadable.
    bad.setByte(25, 0);
    EXPECT_FALSE(TOptions::read(bad));
    EXPECT_EQ(StatisticsText(kAmerican, o.Statistics[0]),
              "American scoring system selected. Games played: 1, Games won: 1, Average score: 250, Highest score: "
              "250. ");
    EXPECT_EQ(StatisticsText(kBritish, o.Statistics[1]), "British scoring system selected. You haven't played any games yet! ");
    EXPECT_EQ(KeyHelpText('Z', true), "This key is not used by KV Poker Solitaire.");
    EXPECT_EQ(KeyHelpText('Z', false), "Not used.");
    EXPECT_EQ(KeyHelpText('3', true), "Hit 1, 2, 3, 4 or 5 to hear the contents of that row. Hit Shift 1, Shift 2, "
                                      "Shift 3, Shift 4 or Shift 5 to hear the contents of that column.");
}
