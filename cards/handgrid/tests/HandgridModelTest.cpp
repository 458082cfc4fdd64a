/*
 * Tests the rules, texts and records of the model without a form. HandgridGame answers an action
 * by appending utterances to an Output, and a change of state is one of them, so the helpers
 * collect the output and Apply carries the state changes out; without Apply a test would go on in
 * the old state. StartRigged puts a known deal on top of a shuffled deck, PlaceCards lays it row
 * by row, and the scores expected below follow from that layout. The record tests write a good
 * record, alter it at known byte offsets and expect the read to refuse it.
 */
#include "HandgridModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "Counts.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::handgrid;
using Kind = Utterance::Kind;

namespace {

// Turns a short name into a card: the last character is the suit, with C, D, H, S giving 1 to 4,
// and what stands before it is the rank. "10D" splits into "10" and D and becomes rank 10, suit 2;
// "KS" becomes rank 13, suit 4.
TCard C(const std::string& t) {
    const std::string r = t.substr(0, t.size() - 1);
    TCard c;
    c.Suit = static_cast<int>(std::string("CDHS").find(t.back())) + 1;
    c.Rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
    return c;
}

// The layout used by the game tests, row by row. With the king of clubs as
// starter the rows score 9, 9, 6, 17 and the columns 6, 6, 0, 0 (53).
const char* const kLayout[4][4] = {
    {"KS", "AC", "2D", "3H"},
    {"4C", "5D", "6H", "9S"},
    {"7C", "8D", "8H", "10D"},
    {"5S", "5C", "JH", "QC"},
};

// Keeps what can be spoken, in order. A SoundOrSay counts as text here, so a refusal shows up in
// the list even where the player would hear a sound instead.
std::vector<std::string> Texts(const Output& out) {
    std::vector<std::string> t;
    for (const auto& u : out)
        if (u.kind != Kind::Sound && u.kind != Kind::EnterState) t.push_back(u.text);
    return t;
}

bool Contains(const Output& out, const std::string& text) {
    const auto t = Texts(out);
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Applies the state changes of an output, as the form does.
void Apply(HandgridGame& g, const Output& out) {
    for (const auto& u : out)
        if (u.kind == Kind::EnterState) g.setState(u.state);
}

class HandgridGameTest : public ::testing::Test {
protected:
    // A folder named after the test keeps apart tests that run at the same time, and clearing it
    // first removes what an aborted run left behind. No file exists under the path yet, so the
    // game starts without a saved one.
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("handgrid_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "handgrid.gam").string();
        game_ = std::make_unique<HandgridGame>(path_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A new game whose deck deals the layout above, then `starter`.
    void StartRigged(const std::string& starter, bool selfScore) {
        Output out;
        game_->NewGame(rng_, selfScore, out);
        Apply(*game_, out);
        std::vector<TCard> order;
        for (auto& row : kLayout)
            for (const char* t : row) order.push_back(C(t));
        order.push_back(C(starter));
        auto& deck = game_->record().Deck;
        // The wanted card is found and swapped to place i. The cards already in places 0 to i - 1
        // are different ones, so find meets it at i or later and the swap leaves the earlier
        // places alone. This holds as long as the starter is not itself in the layout. Swapping,
        // unlike overwriting, keeps the deck a full pack of 52.
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto it = std::find(deck.begin(), deck.end(), order[i]);
            std::iter_swap(deck.begin() + i, it);
        }
    }
    // Places the next `count` cards row by row from cell `first`.
    Output PlaceCards(int first, int count) {
        Output all;
        for (int i = first; i < first + count; ++i) {
            // Cell number i becomes row i / 4 and column i % 4, so 14 is (3, 2). The cards come
            // from the deck in order, so `first` must equal the number already placed if the grid
            // is to match kLayout.
            game_->setActiveCell(i / 4, i % 4);
            Output out;
            game_->PlaceCard(stats_, out);
            Apply(*game_, out);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    }
    // Digits add their own echo to the output, so after a single digit the verdict is at index 1
    // of the texts and the score at index 2. Called without digits it just enters what was typed
    // before.
    Output Type(const std::string& digits) {
        Output out;
        for (char d : digits) game_->TypeDigit(d - '0', out);
        game_->EnterScore(stats_, out);
        Apply(*game_, out);
        return out;
    }

    std::filesystem::path dir_;
    std::string path_;
    Random rng_{7};
    TGameStatistics stats_;
    std::unique_ptr<HandgridGame> game_;
};

TEST_F(HandgridGameTest, NewGameAnnouncesAndPromptsForTheFirstCard) {
    Output out;
    game_->NewGame(rng_, false, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (Utterance{Kind::SayAndWait, "A new game has been started.", "", 0}));
    EXPECT_EQ(out[1].kind, Kind::EnterState);
    EXPECT_EQ(out[1].state, gs_PlacingCards);
    Apply(*game_, out);
    const std::string card = CardText(game_->record().Deck[0]);
    EXPECT_EQ(game_->StatePrompt(gs_PlacingCards, false), "Hit space bar to play " + card + " to the layout.");
    game_->verbose = false;
    EXPECT_EQ(game_->StatePrompt(gs_PlacingCards, false), "Play " + card);

    // The shuffle keeps every card once.
    auto deck = game_->record().Deck;
    // The deck was copied, so sorting leaves the game's own as dealt. Ordered by suit, then rank,
    // it must equal a fresh pack from InitDeck; a lost or doubled card would break the match.
    std::sort(deck.begin(), deck.end(), [](auto& a, auto& b) {
        return std::pair(a.Suit, a.Rank) < std::pair(b.Suit, b.Rank);
    });
    std::array<TCard, 52> fresh;
    cards::InitDeck(std::span<TCard>(fresh));
    EXPECT_EQ(deck, fresh);
}

TEST_F(HandgridGameTest, PlacingRefusesAnOccupiedCellAndNamesTheNextCard) {
    StartRigged("KC", false);
    Output out = PlaceCards(0, 1);
    EXPECT_EQ(out[0].kind, Kind::Sound);
    EXPECT_EQ(out[0].sound, kSoundPlayCard);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Hit space bar to play Ace of Clubs to the layout."});
    EXPECT_EQ(game_->record().CardsPlayed, 1);
    EXPECT_EQ(game_->record().NextCard, 1);

    game_->setActiveCell(0, 0);
    out.clear();
    game_->PlaceCard(stats_, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (Utterance{Kind::SoundOrSay, "Already occupied!", kSoundIllegalAction, 0}));
    EXPECT_EQ(game_->record().CardsPlayed, 1);

    game_->setActiveCell(0, 1);
    EXPECT_EQ(game_->ActiveCellText(), "Row 1, column 2. Empty.");
    EXPECT_EQ(game_->RowContents(0), "Row 1. King of Spades. Blank. Blank. Blank. ");
    EXPECT_EQ(game_->ColumnContents(0), "Column 1. King of Spades. Blank. Blank. Blank. ");
    EXPECT_EQ(game_->PlacedText(), "You have played 1 cards out of a total of 16.");
}

TEST_F(HandgridGameTest, CompletedLayoutIsScoredAndReadLineByLine) {
    StartRigged("KC", false);
    PlaceCards(0, 15);
    const Output out = PlaceCards(15, 1);
    // Row 1 is K, A, 2, 3 with the starter K: either king with 2 and 3 makes fifteen (4), the
    // kings pair (6) and A, 2, 3 run (9). Row 4 has two fives against J, Q, K, six fifteens for
    // 12, then the pair (14) and the run (17). Two fifteens with one pair and nothing more, as in
    // row 3 and columns 1 and 2, are read in a set phrase. The sum is 9 + 9 + 6 + 17 + 6 + 6 + 0 +
    // 0 = 53.
    const std::vector<std::string> expected = {
        "The layout is complete. Turning up a card.",
        "The turnup is: King of Clubs",
        "Computing final scores.",
        "Row 1: Fifteen 2. Fifteen 4. Two for a pairs, 6. 3 for a run is 9. ",
        "Row 2: Fifteen 2. Fifteen 4. Fifteen 6. 3 for a run is 9. ",
        "Row 3: Fifteen two, fifteen four, two for a pair's six, and the rest won't mix.",
        "Row 4: Fifteen 2. Fifteen 4. Fifteen 6. Fifteen 8. Fifteen 10. Fifteen 12. Two for a pairs, 14. 3 for "
        "a run is 17. ",
        "Column 1: Fifteen two, fifteen four, two for a pair's six, and the rest won't mix.",
        "Column 2: Fifteen two, fifteen four, two for a pair's six, and the rest won't mix.",
        "Column 3: This hand scores nothing. ",
        "Column 4: This hand scores nothing. ",
        "Giving you a total score of 53.",
        "Congratulations! Not only have you beaten your previous highest score, but you have beaten your "
        "highest score ever!",
    };
    EXPECT_EQ(Texts(out), expected);
    EXPECT_EQ(out.back().kind, Kind::EnterState);
    EXPECT_EQ(out.back().state, gs_GameOver);
    EXPECT_EQ(game_->state(), gs_GameOver);
    EXPECT_EQ(game_->record().NextCard, 16);
    EXPECT_EQ(stats_.Played, 1);
    // 53 is not above 61, so the game counts as played but not as won.
    EXPECT_EQ(stats_.Won, 0);
    EXPECT_EQ(stats_.HighestEver, 53);

    game_->verbose = false;
    EXPECT_EQ(game_->LineResultText(7), "Column 4: No score. ");
    EXPECT_EQ(game_->TurnupText(), "The turnup is: King of Clubs");
}

TEST_F(HandgridGameTest, AJackTurnedUpScoresHisHeelsBeforeTheLines) {
    StartRigged("JD", false);
    PlaceCards(0, 15);
    const Output out = PlaceCards(15, 1);
    const auto texts = Texts(out);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1], "The turnup is: Jack of Diamonds");
    EXPECT_EQ(texts[2], "You score two for his heels.");
    EXPECT_EQ(texts[3], "Computing final scores.");
    int lines = 0;
    for (int i = 0; i < kLineCount; ++i) lines += game_->result(i).score;
    // With this starter the rows are worth 7, 9, 6 and 16 and the columns 4, 6, 2 and 4. Row 1,
    // for example, loses its pair of kings, while column 4 gains 9, 10, J, Q as a run of four. The
    // two for his heels belong to no line and come in with TotalScore: 54 + 2 = 56.
    EXPECT_EQ(lines, 54);
    EXPECT_EQ(game_->TotalScore(), 56);
    EXPECT_TRUE(Contains(out, "Giving you a total score of 56."));
}

TEST_F(HandgridGameTest, SelfScoringCorrectsEachClaim) {
    StartRigged("KC", true);
    PlaceCards(0, 15);
    Output out = PlaceCards(15, 1);
    EXPECT_FALSE(Contains(out, "Computing final scores."));
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2].state, gs_ScoreRow1);
    EXPECT_EQ(out.back(), (Utterance{Kind::SayQueued, "King of Spades.", "", 0}));
    EXPECT_EQ(game_->StatePrompt(gs_ScoreRow1, false), "Enter the score for row 1.");

    // Enter with nothing typed is refused and the line waits.
    out.clear();
    game_->EnterScore(stats_, out);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Enter the score for row 1.", kSoundIllegalAction, 0}}));
    EXPECT_EQ(game_->state(), gs_ScoreRow1);

    // Digits are spoken as typed; Backspace; at most two digits.
    out.clear();
    // 1 and 2 give "12"; the 3 would be a third digit, so it is refused and "12" stands. Backspace
    // leaves "1", then nothing, read as "Zero.", and pressed once more it stays at "Zero.". Two
    // ones then give "11", which waits for the next Enter.
    game_->TypeDigit(1, out);
    game_->TypeDigit(2, out);
    game_->TypeDigit(3, out);
    game_->Backspace(out);
    game_->Backspace(out);
    game_->Backspace(out);
    game_->TypeDigit(1, out);
    game_->TypeDigit(1, out);
    EXPECT_EQ(out[2], (Utterance{Kind::SoundOrSay, "12", kSoundIllegalAction, 0}));
    EXPECT_EQ(Texts(out), (std::vector<std::string>{"1", "12", "12", "1", "Zero.", "Zero.", "1", "11"}));

    // Row 1 is worth 9: 11 is two too many, deducted.
    out = Type("");
    EXPECT_EQ(Texts(out)[0],
              "You have over valued this hand by 2 points. This amount will be deducted from the actual score.");
    EXPECT_EQ(Texts(out)[1], "You score 7 points for this hand.");
    EXPECT_EQ(game_->result(0).score, 7);
    EXPECT_EQ(game_->result(0).text,
              "Fifteen 2. Fifteen 4. Two for a pairs, 6. 3 for a run is 9.  You over valued this hand and only "
              "scored 7 points.");
    EXPECT_EQ(game_->state(), gs_ScoreRow1 + 1);
    // The cursor goes along with the line being scored, so it now stands on (1, 0) and the 4 of
    // clubs is read.
    EXPECT_EQ(game_->activeRow(), 1);
    EXPECT_EQ(game_->StatePrompt(game_->state(), false),
              "The turnup is: King of Clubs. Enter the score for row 2.");
    EXPECT_EQ(out.back(), (Utterance{Kind::SayQueued, "4 of Clubs.", "", 0}));

    // Row 2 (9): claiming 0 scores 0.
    out = Type("0");
    EXPECT_EQ(Texts(out)[1], "You have under valued this hand by 9 points.");
    EXPECT_EQ(Texts(out)[2], "You score 0 points for this hand.");
    EXPECT_EQ(game_->result(1).score, 0);
    // Row 3 (6): right. Row 4 (17): 20 claimed gives 14.
    out = Type("6");
    EXPECT_EQ(Texts(out)[1], "Correct.");
    EXPECT_EQ(game_->result(2).text.substr(game_->result(2).text.size() - 9), " Correct.");
    Type("20");
    EXPECT_EQ(game_->result(3).score, 14);
    // Column 1 (6): 18 claimed gives a line of -6.
    EXPECT_EQ(game_->state(), gs_ScoreColumn1);
    EXPECT_EQ(game_->activeRow(), 0);
    EXPECT_EQ(game_->activeColumn(), 0);
    // 18 is 12 above the 6 of this column, and the 12 comes off the worth: 6 - 12 = -6. A line can
    // thus go below zero and lower the total.
    Type("18");
    EXPECT_EQ(game_->result(4).score, -6);
    EXPECT_EQ(game_->activeColumn(), 1);
    EXPECT_EQ(game_->StatePrompt(game_->state(), false),
              "The turnup is: King of Clubs. Enter the score for column 2.");
    Type("6");
    Type("0");
    out = Type("0");
    // 7 + 0 + 6 + 14 - 6 + 6 + 0 + 0
    EXPECT_TRUE(Contains(out, "You score a total of 27 points for this game."));
    EXPECT_EQ(game_->state(), gs_GameOver);
    EXPECT_EQ(stats_.Played, 1);
    // A self-scored line worth nothing reads its text, with the verdict.
    EXPECT_EQ(game_->LineResultText(7), "Column 4: The cards score nothing. Correct.");
}

TEST_F(HandgridGameTest, ArrowsStopAtTheEdgeAndShiftJumpsToEmptyCells) {
    StartRigged("KC", false);
    PlaceCards(0, 1);  // (0,0) holds the king of spades
    Output out;
    game_->setActiveCell(0, 1);
    game_->Move(Direction::Up, false, out);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Edge.", kSoundEdgeOfBoard, 0}}));
    out.clear();
    game_->Move(Direction::Left, false, out);
    EXPECT_EQ(out, (Output{{Kind::Say, "King of Spades.", "", 0}}));
    out.clear();
    game_->Move(Direction::Down, false, out);
    EXPECT_EQ(out, (Output{{Kind::SoundOrSay, "Empty.", kSoundEmptyCell, 0}}));

    // From (3,3) the next empty cell wraps past the occupied (0,0) to (0,1).
    game_->setActiveCell(3, 3);
    out.clear();
    // With Shift the search runs cell by cell in reading order, joined at the ends, and passes
    // over filled cells; Right goes forwards and Up backwards.
    game_->Move(Direction::Right, true, out);
    EXPECT_EQ(game_->activeRow(), 0);
    EXPECT_EQ(game_->activeColumn(), 1);
    // Backwards from (0,1) wraps to (3,3).
    game_->Move(Direction::Up, true, out);
    EXPECT_EQ(game_->activeRow(), 3);
    EXPECT_EQ(game_->activeColumn(), 3);

    // With every other cell filled nothing happens.
    PlaceCards(1, 14);
    game_->setActiveCell(3, 3);
    out.clear();
    game_->Move(Direction::Left, true, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(game_->activeColumn(), 3);
}

TEST_F(HandgridGameTest, SaveAndRezoomRestoreTheLayoutWithTheUnseenCardsReshuffled) {
    StartRigged("KC", false);
    PlaceCards(0, 5);
    const TGridGame before = game_->record();

    Output out;
    game_->SaveGame(out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Your current game has been saved."});
    EXPECT_TRUE(game_->savedFileOwned());
    EXPECT_FALSE(game_->unsavedChanges());
    const auto bytes = ReadWholeFile(path_);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 756u);
    // The escape ends at K, which is no hexadecimal digit, so the string is the length byte 6 and
    // the six characters of the tag. Byte 7 follows without a gap and holds the state.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 7), std::string("\x06KEZ002"));
    EXPECT_EQ((*bytes)[7], gs_PlacingCards);

    // Another game in a fresh program, then R from the idle state.
    game_ = std::make_unique<HandgridGame>(path_);
    out.clear();
    EXPECT_TRUE(game_->CheckSavedGame(out));
    EXPECT_TRUE(out.empty());
    game_->RezoomGame(rng_, out);
    Apply(*game_, out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Your game has been rezoomed."});
    EXPECT_EQ(game_->state(), gs_PlacingCards);
    const TGridGame& after = game_->record();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(after.Cell(r, c).Occupied, before.Cell(r, c).Occupied);
            EXPECT_EQ(after.Cell(r, c).Card, before.Cell(r, c).Card);
        }
    EXPECT_EQ(after.NextCard, 5);
    EXPECT_EQ(game_->nextCard(), before.Deck[5]);
    // Places 0 to 5 keep their cards: the five in the grid and the sixth, which the prompt has
    // already named to the player. The two checks after this one ask that the other 46 be the same
    // cards in a different order.
    EXPECT_TRUE(std::equal(after.Deck.begin(), after.Deck.begin() + 6, before.Deck.begin()));
    EXPECT_FALSE(std::equal(after.Deck.begin() + 6, after.Deck.end(), before.Deck.begin() + 6));
    EXPECT_TRUE(std::is_permutation(after.Deck.begin() + 6, after.Deck.end(), before.Deck.begin() + 6));

    // The file stays through the game and goes with its sixteenth card,
    // once the form has written the result.
    PlaceCards(5, 10);
    EXPECT_TRUE(FileExists(path_));
    PlaceCards(15, 1);
    // Placing the last card gives the file up but leaves it on the disk. It goes with the call of
    // DeleteReleasedFile below, so whoever runs the game has to make that call.
    EXPECT_FALSE(game_->savedFileOwned());
    EXPECT_TRUE(FileExists(path_));
    game_->DeleteReleasedFile();
    EXPECT_FALSE(FileExists(path_));
}

TEST_F(HandgridGameTest, AFailedSaveSaysSoAndKeepsTheGameUnsaved) {
    StartRigged("KC", false);
    PlaceCards(0, 2);
    // A folder in the place of the file makes the write fail whatever rights the test runs with.
    std::filesystem::create_directories(path_);  // the file cannot be written
    Output out;
    game_->SaveGame(out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Error. Cannot open your saved game file!"});
    EXPECT_TRUE(game_->unsavedChanges());
    EXPECT_FALSE(game_->savedFileOwned());
}

TEST_F(HandgridGameTest, SaveAndRezoomAreRefusedOutsideTheirStates) {
    Output out;
    // The calls share one output, so the six texts below stand in the order of the calls. A fresh
    // game is idle, which gives the first; row 4 stands for the self-scoring states. With no file
    // on the disk, the last two differ just in the length of the wording.
    game_->SaveGame(out);
    game_->setState(gs_GameOver);
    game_->SaveGame(out);
    game_->setState(gs_ScoreRow1 + 3);
    game_->SaveGame(out);
    game_->setState(gs_PlacingCards);
    game_->RezoomGame(rng_, out);
    game_->setState(gs_None);
    game_->RezoomGame(rng_, out);
    game_->verbose = false;
    game_->RezoomGame(rng_, out);
    EXPECT_EQ(Texts(out), (std::vector<std::string>{
                              "Save is not active when a game is not in progress.",
                              "Save is not active when the game is over.",
                              "You cannot save a game while you are self-scoring.",
                              "You cannot rezoom a game, while you are playing a game.",
                              "There is no saved game to rezoom.",
                              "No game to rezoom.",
                          }));
    EXPECT_FALSE(FileExists(path_));
}

TEST_F(HandgridGameTest, BadSavedFilesAreRefused) {
    auto write = [&](const std::vector<std::uint8_t>& b) { ASSERT_TRUE(WriteFileAtomic(path_, b)); };

    // Another version: R leaves it; the idle prompt's check deletes it.
    TGridGame g;
    RecordBuffer old = g.write();
    old.setShortString(0, 6, "KEZ001");
    write(old.bytes());
    Output out;
    game_->RezoomGame(rng_, out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"The saved game is an old version, and cannot be rezoomed."});
    EXPECT_TRUE(FileExists(path_));
    out.clear();
    EXPECT_FALSE(game_->CheckSavedGame(out));
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Your saved game is in an older format and cannot be opened."});
    EXPECT_FALSE(FileExists(path_));

    // The right tag on a short or inconsistent record: nothing is loaded.
    StartRigged("KC", false);
    PlaceCards(0, 3);
    const RecordBuffer good = TGridGame(game_->record()).write();
    // RezoomGame refuses during play, so the state goes back to idle to let it get as far as
    // reading the file.
    game_->setState(gs_None);
    const TGridGame kept = game_->record();
    std::vector<std::uint8_t> shortFile(good.bytes().begin(), good.bytes().begin() + 100);
    write(shortFile);
    out.clear();
    // The 100 bytes begin with the current tag, which is enough for CheckSavedGame: it returns
    // true, says nothing and leaves the file. RezoomGame then refuses the short record before the
    // game's own is touched.
    EXPECT_TRUE(game_->CheckSavedGame(out));
    game_->RezoomGame(rng_, out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Error. Cannot open your saved game file!"});
    EXPECT_EQ(game_->state(), gs_None);
    EXPECT_EQ(game_->record().Deck, kept.Deck);
    EXPECT_TRUE(FileExists(path_));
}

TEST(HandgridRecords, GameRecordRoundTripsAtItsOffsets) {
    TGridGame g;
    cards::InitDeck(std::span<TCard>(g.Deck));
    // InitDeck lays the pack out by suit and rank, ace of clubs first and king of spades last. The
    // swap puts rank 13, suit 4 into Deck[0] and the ace of clubs into Deck[51], so the bytes
    // checked at both ends of the deck can be told apart.
    std::swap(g.Deck[0], g.Deck[51]);
    g.State = gs_PlacingCards;
    g.Cell(0, 0) = {true, g.Deck[0]};
    g.Cell(3, 2) = {true, g.Deck[1]};
    g.NextCard = 2;
    g.CardsPlayed = 2;
    g.Option = 1;
    const RecordBuffer b = g.write();
    // The offsets follow from the layout: tag in 0 to 6, state in 7, sixteen cells of 20 bytes
    // from 8, 52 cards of 8 bytes from 8 + 320 = 328, NextCard at 328 + 416 = 744, CardsPlayed at
    // 748 and the option byte at 752. In a cell the flag comes first, the rank 4 and the suit 8
    // bytes on. Cell (3, 2) begins at 8 + 240 + 40 = 288.
    ASSERT_EQ(b.size(), 756u);
    EXPECT_EQ(b.getByte(8), 1);                 // cell (0,0) occupied
    EXPECT_EQ(b.getInteger(12), 13);            // its rank: king of spades
    EXPECT_EQ(b.getInteger(16), 4);
    EXPECT_EQ(b.getByte(8 + 80 * 3 + 20 * 2), 1);
    EXPECT_EQ(b.getInteger(328), 13);           // Deck[0]
    EXPECT_EQ(b.getInteger(328 + 8 * 51 + 4), 1);
    EXPECT_EQ(b.getInteger(744), 2);
    EXPECT_EQ(b.getInteger(748), 2);
    EXPECT_EQ(b.getByte(752), 1);

    const auto back = TGridGame::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Deck, g.Deck);
    EXPECT_TRUE(back->Cell(3, 2).Occupied);
    EXPECT_EQ(back->Cell(3, 2).Card, g.Deck[1]);
    EXPECT_TRUE(back->SelfScoreGame());
}

TEST(HandgridRecords, OutOfRangeSavedGamesAreRefused) {
    TGridGame g;
    cards::InitDeck(std::span<TCard>(g.Deck));
    g.State = gs_PlacingCards;
    g.Cell(1, 1) = {true, g.Deck[0]};
    g.NextCard = 1;
    g.CardsPlayed = 1;
    const RecordBuffer good = g.write();
    ASSERT_TRUE(TGridGame::read(good));

    struct Fault {
        const char* what;
        std::function<void(RecordBuffer&)> apply;
    };
    // The deck is in order here, with the ace of clubs in Deck[0], and cell (1, 1) begins at 8 + 5
    // * 20 = 108. The position cases change both counters together, so that their range is at
    // fault and not a difference between them. Rank 5 at offset 112 turns the placed card into the
    // five of clubs, which is not yet dealt. Rank 1 in Deck[9], the ten of clubs, gives the deck a
    // second ace of clubs.
    const std::vector<Fault> faults = {
        {"state not in play", [](RecordBuffer& b) { b.setByte(7, gs_GameOver); }},
        {"position negative", [](RecordBuffer& b) { b.setInteger(744, -1); b.setInteger(748, -1); }},
        {"position past the grid", [](RecordBuffer& b) { b.setInteger(744, 16); b.setInteger(748, 16); }},
        {"placed differs from position", [](RecordBuffer& b) { b.setInteger(748, 2); }},
        {"self score flag", [](RecordBuffer& b) { b.setByte(752, 2); }},
        {"occupied flag", [](RecordBuffer& b) { b.setByte(8, 7); }},
        {"a card too many in the grid", [](RecordBuffer& b) { b.setByte(8, 1); b.setInteger(12, 2); b.setInteger(16, 1); }},
        {"a grid card not yet dealt", [](RecordBuffer& b) { b.setInteger(8 + 100 + 4, 5); }},
        {"a rank out of range", [](RecordBuffer& b) { b.setInteger(328 + 8 * 9, 14); }},
        {"a suit out of range", [](RecordBuffer& b) { b.setInteger(328 + 8 * 9 + 4, 0); }},
        {"a card twice in the deck", [](RecordBuffer& b) { b.setInteger(328 + 8 * 9, 1); }},
        {"another tag", [](RecordBuffer& b) { b.setShortString(0, 6, "KEZ003"); }},
    };
    for (const auto& f : faults) {
        RecordBuffer b = good;
        f.apply(b);
        EXPECT_FALSE(TGridGame::read(b)) << f.what;
    }
    EXPECT_FALSE(TGridGame::read(RecordBuffer(std::vector<std::uint8_t>(good.bytes().begin(), good.bytes().end() - 1))));
    korvane::testing::ExpectExtremesRejected(good, 0, {{744, "next card"}, {748, "cards played"}}, IsValidSavedGame);
}

TEST(HandgridRecords, OptionsRecordLayout) {
    TOptions o;
    o.Music = true;
    o.SoundEffects = false;
    o.VoiceRate = -3;
    o.NormalWidth = 533;
    o.ActualHeight = 564;
    o.SelfScore = true;
    o.Verbose = false;
    o.Statistics = {5, 2, 70, 80, 300};
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(b.getByte(0), 1);
    EXPECT_EQ(b.getByte(1), 0);
    EXPECT_EQ(b.getInteger(4), -3);
    EXPECT_EQ(b.getInteger(8), 533);
    EXPECT_EQ(b.getInteger(20), 564);
    EXPECT_EQ(b.getByte(24), 1);
    EXPECT_EQ(b.getByte(25), 0);
    // The flags at 24 and 25 are single bytes. The five statistics follow as integers from 28 in
    // the order played, won, highest, highest ever and sum, the last at 28 + 4 * 4 = 44.
    EXPECT_EQ(b.getInteger(28), 5);
    EXPECT_EQ(b.getInteger(44), 300);
    const auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->VoiceRate, -3);
    EXPECT_TRUE(back->SelfScore);
    EXPECT_EQ(back->Statistics.HighestEver, 80);

    RecordBuffer bad = b;
    bad.setInteger(4, 40);
    EXPECT_FALSE(TOptions::read(bad));
    bad = b;
    bad.setInteger(32, 9);  // more won than played
    EXPECT_FALSE(TOptions::read(bad));
}

TEST(HandgridRecords, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.Music = 1;
    o.VoiceRate = -3;
    o.NormalWidth = o.ActualWidth = 533;
    o.NormalHeight = o.ActualHeight = 564;
    o.SelfScore = 1;
    o.Statistics = {5, 2, 70, 80, 300};
    const RecordBuffer good = o.write();
    // The third value of a row is true for the one-byte flags at 24 and 25 and false for the
    // integers. The bounds of the sum grow with the games played: a game gives at most 8 * 31 + 2
    // = 250 and at least 8 * -99 = -792. Five games thus reach from -3960 to 1250, and the rows go
    // one step beyond, to -3961 and 1251.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {
                  {16, 100000, false, "a current width no screen has"},
                  {24, 2, true, "a self-score flag of 2"},
                  {25, 2, true, "a verbose flag of 2"},
                  {28, -1, false, "a negative count of games"},
                  {32, 6, false, "more games won than played"},
                  {36, -5, false, "a negative highest score"},
                  {36, 81, false, "a highest score above the highest ever"},
                  {40, kMostPoints + 1, false, "a highest score ever no game gives"},
                  {44, 5 * kMostPoints + 1, false, "a sum of scores five games cannot reach"},
                  {44, 5 * kFewestPoints - 1, false, "a sum of scores five games cannot sink to"},
              });
    const WindowLimits limits = korvane::testing::LimitsOf(good, TOptions::kShellFields);
    korvane::testing::ExpectExtremesRejected(
        good, 0,
        {{4, "voice rate"}, {8, "normal width"}, {12, "normal height"}, {16, "current width"},
         {20, "current height"}, {28, "games played"}, {32, "games won"}, {36, "highest"}, {40, "highest ever"},
         {44, "sum"}},
        [&](const RecordBuffer& b) { return OptionsRecordReadable<TOptions>(b, limits); });
    // A reset keeps only the highest score ever.
    o.Statistics = {0, 0, 0, 80, 0};
    EXPECT_TRUE(TOptions::read(o.write()));
    o.Statistics.ScoreSum = 12;
    // With no game played 0 is the one possible sum, so 12 is refused.
    EXPECT_FALSE(TOptions::read(o.write())) << "scores without a game";
}

// At the most games, with the sums at the ends of a total or of what
// the games give, a further game changes nothing and the record the program
// writes reads back.
TEST(HandgridStatistics, AtTheMostGamesFurtherGamesKeepTheRecordReadable) {
    struct Case {
        TGameStatistics s;
        int total;
    };
    for (Case c : {Case{{kMostCount - 1, kMostCount - 1, kMostPoints, kMostPoints, korvane::kMostTotal},
                        kMostPoints},
                   Case{{kMostCount - 1, 0, 0, kMostPoints, -korvane::kMostTotal}, kFewestPoints}}) {
        TOptions o;
        o.Statistics = c.s;
        ASSERT_TRUE(TOptions::read(o.write()));
        // The first game brings Played from kMostCount - 1 to kMostCount. The second must leave it
        // there, and the sum, already at its end, must stay where the record can still be read.
        for (int game = 0; game < 2; ++game) {
            Output out;
            HandgridGame::RecordGameResult(o.Statistics, c.total, out);
            const auto back = TOptions::read(o.write());
            ASSERT_TRUE(back) << c.total << " " << game;
            EXPECT_EQ(back->Statistics.Played, kMostCount);
        }
    }
}

TEST(HandgridStatistics, ResultsWinsAndHighScores) {
    TGameStatistics s;
    Output out;
    HandgridGame::RecordGameResult(s, 61, out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{
                              "Congratulations! Not only have you beaten your previous highest score, but you "
                              "have beaten your highest score ever!"});
    EXPECT_EQ(s.Won, 0);
    out.clear();
    HandgridGame::RecordGameResult(s, 62, out);
    EXPECT_EQ(Texts(out)[0], "Congratulations! You have won this game.");
    EXPECT_EQ(s.Won, 1);
    EXPECT_EQ(s.HighestEver, 62);

    HandgridGame::ResetStatistics(s);
    EXPECT_EQ(s.Played, 0);
    EXPECT_EQ(s.HighestEver, 62);
    EXPECT_EQ(StatisticsText(s), "Here are your statistics. You haven't played any games yet! ");
    out.clear();
    // After the reset the highest score starts again from 0 while the highest ever is still 62, so
    // 40 beats the first and not the second.
    HandgridGame::RecordGameResult(s, 40, out);
    EXPECT_EQ(Texts(out), std::vector<std::string>{"Congratulations! You have beaten your previous highest score."});
    out.clear();
    HandgridGame::RecordGameResult(s, 30, out);
    EXPECT_TRUE(out.empty());
    HandgridGame::RecordGameResult(s, 3, out);
    // The average drops its fraction: (40 + 30 + 3) / 3 is 24.33 and is read as 24.
    EXPECT_EQ(StatisticsText(s),
              "Here are your statistics. Games played: 3, Games won: 0, Average score: 24, Highest score: 40, "
              "Highest score ever: 62. ");
    // When the two highest scores are equal, the second is left out of the text.
    s.HighestEver = 40;
    EXPECT_EQ(StatisticsText(s),
              "Here are your statistics. Games played: 3, Games won: 0, Average score: 24, Highest score: 40. ");
}

TEST(HandgridPrompts, IdleAndConfirmationPrompts) {
    // Whether a saved game exists is passed to StatePrompt as an argument, so no file has to stand
    // under this name.
    HandgridGame g("unused.gam");
    EXPECT_EQ(g.StatePrompt(gs_None, false), "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(g.StatePrompt(gs_GameOver, true),
              "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(g.StatePrompt(gs_Welcome, false), "Welcome to Korvane Cribbage Solitaire");
    EXPECT_EQ(g.StatePrompt(gs_LayoutComplete, false), "");
    g.verbose = false;
    EXPECT_EQ(g.StatePrompt(gs_ConfirmNewGame, false), "Hit N again to start a new game. Hit Escape to continue playing. ");
    EXPECT_EQ(g.StatePrompt(gs_ConfirmResetStatistics, false), "Hit Shift F 7 again to reset. Hit Escape to cancel. ");
}

}  // namespace
