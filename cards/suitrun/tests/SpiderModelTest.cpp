/*
 * Drives SpiderGame without a window: a test deals or lays a table, puts Held and Active straight
 * into the game, calls one action and compares speech, score, cards and history with what it
 * expects. The Recorder is declared before the game that speaks to it and so outlives it.
 * Positions are {row, column} counted from 1, and row 0 stands for an empty column. Reading the
 * recorder through take or said also empties it, so a check hears only what came after the
 * previous reading. The later tests turn the same state into byte records, alter single fields and
 * ask whether the records are still accepted.
 */
#include "SpiderModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "Counts.h"
#include "Keys.h"
#include "RecordCases.h"
#include "SpiderFixtures.h"

using namespace korvane;
using namespace korvane::suitrun;

namespace {

// Records what the game says and plays, one line each: "say: ...",
// "wait: ...", "sound: 3".
class Recorder : public SpiderView {
public:
    std::vector<std::string> lines;
    // Handed to the game through Verbose; a test that wants the short texts clears it before the
    // call that speaks.
    bool verbose = true;
    int shown = 0;

    void Say(const std::string& t) override { lines.push_back("say: " + t); }
    // The prefix keeps this apart from Say, so a test can demand that a text was waited for and
    // not merely spoken.
    void SayAndWait(const std::string& t) override { lines.push_back("wait: " + t); }
    void Sound(int i) override { lines.push_back("sound: " + std::to_string(i)); }
    void ShowTable() override { ++shown; }
    bool Verbose() const override { return verbose; }
    // Hands over the lines and leaves the list empty, so the next check starts from silence; a
    // caller that ignores the result just clears the record.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    // The spoken texts alone.
    std::vector<std::string> said() {
        std::vector<std::string> t;
        // The first colon and space end the prefix, so a text with a colon of its own stays whole.
        // Sound lines are dropped here, and take has already emptied the list, so a test that
        // needs the sounds must look at lines or call take instead.
        for (const auto& l : take())
            if (l.rfind("sound: ", 0) != 0) t.push_back(l.substr(l.find(": ") + 2));
        return t;
    }
};

// A whole game as a game records it: an Easy deck, the tableau dealt.
RecordBuffer DealtRecord(std::uint64_t seed, SpiderGame& g, Recorder& r) {
    Random rng(seed);
    g.StartNewGame(kEasy, rng);
    // StartNewGame leaves the history empty, so the dealt position is pushed by hand as the one
    // later moves can be taken back to.
    g.PushUndo();
    r.take();
    RecordBuffer b(TSpiderGame::kSize);
    g.game.write(b, 0);
    return b;
}

}  // namespace

// One valid record is pinned at chosen offsets and then spoiled one field at a time. A tableau
// cell takes 16 bytes: occupied at 0, face down at 1, rank at 4, suit at 8, panel reference at 12.
// Cells run row by row from offset 4, ten to a row, so row r, column c starts at 4 + ((r - 1) * 10
// + c - 1) * 16.
TEST(SpiderRecord, LayoutSizesAndChecks) {
    Recorder r;
    SpiderGame g(r);
    RecordBuffer b = DealtRecord(3, g, r);
    EXPECT_EQ(TSpiderSnapshot::kSize, 16968u);
    EXPECT_EQ(b.getByte(4), 1);  // row 1 column 1 occupied, face down
    EXPECT_EQ(b.getByte(5), 1);
    EXPECT_EQ(b.getInteger(16), 0);  // the panel reference
    EXPECT_EQ(b.getInteger(16104), 5);
    EXPECT_EQ(b.getByte(16940), 1);
    EXPECT_EQ(b.getInteger(16948), 500);
    // A deck card is 8 bytes, rank then suit, and suit 4 is spades. The 104 cards fill 16108 to
    // 16940, where the difficulty byte follows.
    EXPECT_EQ(b.getInteger(16108 + 4), 4);  // the deck's first card is a spade
    ASSERT_TRUE(TSpiderGame::Check(b, 0));
    EXPECT_EQ(TSpiderGame::read(b, 0), g.game);

    // Works on a copy, so a refusal can only come from the field changed; the record itself has
    // just passed Check. The flag chooses between one byte and a whole integer and must match the
    // field's width, or its neighbours would change too.
    auto spoiled = [&](std::size_t at, int value, bool byte) {
        RecordBuffer s = b;
        byte ? s.setByte(at, static_cast<std::uint8_t>(value)) : s.setInteger(at, value);
        return TSpiderGame::Check(s, 0);
    };
    const std::size_t row6col1 = 4 + 50 * 16;  // the exposed card of column 1
    EXPECT_FALSE(spoiled(0, 10, true)) << "state";
    EXPECT_FALSE(spoiled(4, 2, true)) << "occupied 2";
    // Index 10 is row 2 of column 1, which in a fresh deal has face-down cards above and below it.
    // Face-down cards have to come first in a column.
    EXPECT_FALSE(spoiled(4 + 10 * 16 + 1, 0, true)) << "a face-up card above a face-down one";
    EXPECT_FALSE(spoiled(row6col1 + 1, 1, true)) << "the exposed card face down";
    // Index 16 is row 2 of column 7. Clearing it leaves rows 3 to 5 occupied below a hole, while a
    // column has to be filled from row 1 on.
    EXPECT_FALSE(spoiled(4 + 16 * 16, 0, true)) << "a gap in column 7";
    EXPECT_FALSE(spoiled(row6col1 + 4, 14, false)) << "rank 14";
    EXPECT_FALSE(spoiled(row6col1 + 8, 3, false)) << "a heart in an Easy deal";
    EXPECT_FALSE(spoiled(16100, 1, false)) << "a set counted but no slot used";
    // The deal puts 54 of the 104 cards on the table, so 50 are in stock and the count must be 5.
    // With 4 only 94 cards are accounted for, with 6 there would be 114.
    EXPECT_FALSE(spoiled(16104, 4, false)) << "ten cards missing from the stock";
    EXPECT_FALSE(spoiled(16104, 6, false)) << "deals left 6";
    EXPECT_FALSE(spoiled(16940, 4, true)) << "difficulty 4";
}

TEST(SpiderDeal, DecksByDifficultyAndTheFirstDeal) {
    Recorder r;
    SpiderGame g(r);
    Random rng(1);
    // Different cards times copies is 104 at each level: 13 * 8, 26 * 4 and 52 * 2. InitDeck runs
    // again on the same game, so the map would show cards left over from the previous deck.
    for (int d : {1, 2, 3}) {
        g.InitDeck(d, rng);
        std::map<std::pair<int, int>, int> copies;
        for (const TCard& c : g.game.Deck) ++copies[{c.Suit, c.Rank}];
        EXPECT_EQ(copies.size(), d == 1 ? 13u : d == 2 ? 26u : 52u);
        for (const auto& [card, n] : copies) EXPECT_EQ(n, d == 1 ? 8 : d == 2 ? 4 : 2);
        if (d == 2) EXPECT_EQ(copies.count({1, 1}), 0u);  // no clubs in Intermediat
    }
    EXPECT_EQ(DifficultyName(2), "Intermediat");
    EXPECT_EQ(DifficultyName(7), "Unknown difficulty");

    g.StartNewGame(kEasy, rng);
    // A count of exactly two also shows that the three InitDeck calls above said nothing, since
    // the recorder has not been emptied until now.
    const std::vector<std::string> said = r.said();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "A new game of Easy difficulty has been started.");
    EXPECT_EQ(said[1], cards::GetCardName(g.game.cell(6, 1).card()) + " exposed. Column 1.");
    for (int c = 1; c <= 10; ++c) {
        // Four columns of six and six of five make the 54 dealt cards, each column with its last
        // card alone face up.
        ASSERT_EQ(g.game.length(c), c <= 4 ? 6 : 5);
        for (int row = 1; row <= g.game.length(c); ++row) EXPECT_EQ(g.game.cell(row, c).FaceDown, row < g.game.length(c));
    }
    EXPECT_EQ(g.game.DealsLeft, 5);
    EXPECT_EQ(g.game.Score, 500);
    // Cards go out row by row: deck cards 0 to 49 fill five rows of ten, and 50 to 53 land in row
    // 6 of columns 1 to 4.
    EXPECT_EQ(g.game.cell(1, 1).card(), g.game.Deck[0]);
    EXPECT_EQ(g.game.cell(6, 4).card(), g.game.Deck[53]);
    EXPECT_EQ(g.History.count(), 0);
}

TEST(SpiderDeal, StockDeals) {
    Recorder r;
    SpiderGame g(r);
    Random rng(2);
    g.StartNewGame(kEasy, rng);
    g.PushUndo();
    // A card is picked up first, to show that DealRow lets go of it by itself.
    g.Active = {6, 1};
    g.ToggleHeldCard();
    r.take();
    const std::vector<std::string> ordinals = {"First deal. ", "Second deal. ", "Third deal. ", "Fourth deal. ", "Last deal. "};
    for (int deal = 0; deal < 5; ++deal) {
        // Taken before the deal, because the new card of column 10 lands one row below this
        // length.
        const int lengthBefore = g.game.length(10);
        ASSERT_EQ(g.DealRow(), Outcome::Done);
        const std::vector<std::string> said = r.said();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], ordinals[static_cast<std::size_t>(deal)] + "Dealing 10 cards.");
        // The stock starts at deck card 54 and column 10 gets the tenth card of a deal: card 63 on
        // the first, card 103, the last of the deck, on the fifth.
        EXPECT_EQ(g.game.cell(lengthBefore + 1, 10).card(), g.game.Deck[static_cast<std::size_t>(54 + 10 * deal + 9)]);
        EXPECT_TRUE(g.Held.none());  // put down silently
        // One snapshot from the start and one for each deal give deal + 2. The count is left
        // untested when FindCompletedSet reports a set.
        if (g.FindCompletedSet() == 0) EXPECT_EQ(g.History.count(), deal + 2);
    }
    g.DealRow();
    EXPECT_EQ(r.said(), std::vector<std::string>{"There are no deals left."});

    Lay(g, {{"KS"}, {}, {"QS"}, {}, {"JS"}});
    // Lay leaves no deals, and DealRow would stop at that refusal; with two deals it gets as far
    // as the empty columns. Columns not named are empty, so three cards leave seven.
    g.game.DealsLeft = 2;
    g.DealRow();
    EXPECT_EQ(r.said(), std::vector<std::string>{"You cannot deal more cards when there are 7 empty columns."});
    Lay(g, {{"KS"}, {"2S"}, {"QS"}, {"5S"}, {"JS"}, {"4S"}, {"3S"}, {"9S"}, {"TS"}, {}});
    g.game.DealsLeft = 2;
    g.DealRow();
    EXPECT_EQ(r.said(), std::vector<std::string>{"You cannot deal more cards when there is 1 empty column."});
}

TEST(SpiderBlocks, BlocksRunsAndSequences) {
    Recorder r;
    SpiderGame g(r);
    // In these tables # marks a face-down card, T is a ten, and the last card named is the exposed
    // one. Column 2 goes down in rank but changes suit, so its cards do not form a block.
    Lay(g, {{"#KS", "9H", "8H", "7H"}, {"TS", "9H", "8C"}, {"#3D", "5C", "4C", "3C"}, {}});
    // IsBlock answers with the number of cards from the position to the foot, or 0 if they are not
    // one descending suit, so the result serves both as a yes and as a length.
    EXPECT_EQ(g.IsBlock({2, 1}), 3);
    EXPECT_EQ(g.IsBlock({4, 1}), 1);
    EXPECT_EQ(g.IsBlock({1, 2}), 0);  // a suit change below
    EXPECT_EQ(g.IsBlock({2, 2}), 0);
    EXPECT_EQ(g.IsBlock({0, 4}), 0);
    EXPECT_EQ(g.RunLength(1), 3);
    // RunLength measures the block that ends at the exposed card: a card that continues nothing
    // counts as 1, and the empty column gives 0.
    EXPECT_EQ(g.RunLength(2), 1);
    EXPECT_EQ(g.RunLength(3), 3);
    EXPECT_EQ(g.RunLength(4), 0);
    EXPECT_EQ(g.CountSequenceFrom({2, 3}), 3);
    EXPECT_EQ(g.ExposedPosition(4), (Position{0, 4}));
}

// A refused move says one text and leaves score and history alone; a played one says two, costs a
// point and adds a snapshot. The number of expected texts therefore decides which checks a case
// gets.
TEST(SpiderMoves, MoveBlockChecksAndResults) {
    struct Case {
        const char* what;
        Position held;
        Position active;
        std::vector<std::string> said;
    } cases[] = {
        {"the active card not exposed", {3, 2}, {1, 1}, {"The active card must be on the exposed card of a column."}},
        {"nothing held", {0, 0}, {2, 1}, {"There isn't a held card to move"}},
        {"a wrong rank", {3, 2}, {3, 3}, {"Cannot move 8 of Clubs onto 4 of Diamonds"}},
        {"a suit change", {2, 2}, {2, 1}, {"A block of cards can only be moved if they form a sequence, all the same suit."}},
        {"any suit one rank lower", {3, 2}, {1, 6}, {"9 of Hearts revealed.", "8 of Clubs exposed. Column 6."}},
        {"a block into an empty column", {2, 3}, {0, 4},
         {"King of Diamonds revealed.", "A Block of 2 headed by 5 of Diamonds. Column 4."}},
        {"the last card of its column", {1, 7}, {1, 6},
         {"Moving a card has left an empty column.", "8 of Hearts exposed. Column 6."}},
        {"a face-down card above", {4, 5}, {1, 6},
         {"Queen of Diamonds revealed.", "A Block of 2 headed by 9 of Spades. Column 6."}},
    };
    for (const Case& c : cases) {
        Recorder r;
        SpiderGame g(r);
        // Laid anew for each case, so no move affects the next. The 9 of hearts in row 2 would fit
        // the 10 of spades by rank, so the suit change case is refused only for the 8 of clubs
        // lying on it.
        Lay(g, {{"JS", "TS"}, {"9H", "9H", "8C"}, {"#KD", "5D", "4D"}, {}, {"#AS", "#KC", "#QD", "8S"}, {"9S"}, {"8H"}});
        g.Held = c.held;
        g.Active = c.active;
        r.take();
        const int score = g.game.Score;
        g.MoveBlock();
        const bool moved = c.said.size() == 2;
        // What the move revealed is heard to its end before the cursor's description.
        if (moved) EXPECT_EQ(r.lines.at(1), "wait: " + c.said.front()) << c.what;
        // Has to come after the look at lines, since said empties them. Index 0 there was the
        // sound of the move, which is why the revealed text was at 1.
        EXPECT_EQ(r.said(), c.said) << c.what;
        EXPECT_EQ(g.game.Score, moved ? score - 1 : score) << c.what;
        EXPECT_EQ(g.History.count(), moved ? 2 : 1) << c.what;
        if (moved) {
            EXPECT_TRUE(g.Held.none()) << c.what;
            // The position above the departed block is remembered even when it is row 0, an
            // emptied column; only from row 2 on is there a card to be face up.
            EXPECT_EQ(g.LastRevealed, (Position{c.held.row - 1, c.held.column})) << c.what;
            if (c.held.row > 1) EXPECT_FALSE(g.game.cell(c.held.row - 1, c.held.column).FaceDown) << c.what;
        }
    }
    Recorder r;
    // With the option off, the emptied column is announced in two words instead of the sentence
    // expected above.
    r.verbose = false;
    SpiderGame g(r);
    Lay(g, {{"9S"}, {"8H"}});
    g.Held = {1, 2};
    r.take();
    g.MoveBlock();
    EXPECT_EQ(r.said().front(), "Empty column.");
}

// MoveHeldCard(true) turns the roles round: the held card stays where it is and the block at the
// active position comes to it. The held card must therefore be exposed, while the active one may
// lie inside a column.
TEST(SpiderMoves, TheReverseMove) {
    struct Case {
        const char* what;
        Position held;
        Position active;
        std::string said;
    } cases[] = {
        {"nothing held", {0, 0}, {2, 2}, "There is no held card."},
        {"the held card not exposed", {1, 1}, {2, 2}, "The held card must be on the exposed card of the column."},
        {"an empty column", {2, 1}, {0, 3}, "The active card cannot be on an empty column."},
        {"no block", {2, 1}, {1, 2}, "The active card must be on a block or on an exposed card."},
        {"a wrong rank", {2, 1}, {3, 2}, "The rank of the held card must be one more than the rank of the active card."},
    };
    for (const Case& c : cases) {
        Recorder r;
        SpiderGame g(r);
        // The 10 of clubs heads no block, because the 8 below it skips a rank. The 7 of diamonds
        // is movable but two ranks below the held 9, so only the rank is refused.
        Lay(g, {{"KH", "9S"}, {"TC", "8D", "7D"}, {}});
        g.Held = c.held;
        g.Active = c.active;
        r.take();
        g.MoveHeldCard(true);
        EXPECT_EQ(r.said(), std::vector<std::string>{c.said}) << c.what;
    }
    Recorder r;
    SpiderGame g(r);
    Lay(g, {{"KH", "9S"}, {"TC", "8D", "7D"}, {}});
    g.Held = {2, 1};
    g.Active = {2, 2};  // the 8 and 7 of diamonds onto the 9 of spades
    g.MoveHeldCard(true);
    // Column 1 gains the two diamonds, 2 + 2 = 4, and the 10 of clubs alone is left in column 2.
    EXPECT_EQ(g.game.length(1), 4);
    EXPECT_EQ(g.game.length(2), 1);
}

TEST(SpiderSets, ACompletedSetIsRemovedAndTheEighthWins) {
    Recorder r;
    SpiderGame g(r);
    // The spades from king to 2 lie on a face-down 5 of hearts, so the ace completes the set and
    // its removal has to turn that card up.
    Lay(g, {{"#5H", "KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"}, {"AS"}});
    g.Held = {1, 2};
    g.Active = g.ExposedPosition(1);
    r.take();
    ASSERT_EQ(g.MoveBlock(), Outcome::Done);
    // The set's removal is announced first, with the cursor's new place; then comes the column the
    // ace emptied and the cursor once more, so the 5 of hearts is heard twice.
    EXPECT_EQ(r.said(), (std::vector<std::string>{"A card set headed by King of Spades has been removed from the tableau.",
                                                  "5 of Hearts exposed. Column 1.",
                                                  "Moving a card has left an empty column.",
                                                  "5 of Hearts exposed. Column 1."}));
    EXPECT_EQ(g.game.SetCount, 1);
    // A slot holds a used mark, a rank and a suit, so 1, 13 and 4 record a king of spades.
    EXPECT_EQ(g.game.Sets[0], (TSetSlot{1, 13, 4}));
    EXPECT_EQ(g.game.Score, 500 + 100 - 1);
    EXPECT_FALSE(g.game.cell(1, 1).FaceDown);

    // Undo brings the cards back and keeps the hundred points.
    g.Undo();
    EXPECT_EQ(r.take(), (std::vector<std::string>{"wait: 2 of Spades exposed. Column 1.", "say: Back."}));
    EXPECT_EQ(g.game.length(1), 13);
    // 599 less the point an undo costs. Were the score restored from the snapshot along with the
    // cards, the hundred would be gone.
    EXPECT_EQ(g.game.Score, 598);

    // The eighth set: the final score is the score before the move plus 99.
    Lay(g, {{"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"}, {"AS"}});
    // SetCount and Sets are filled together, because the count has to agree with the used slots.
    g.game.SetCount = 7;
    for (int i = 0; i < 7; ++i) g.game.Sets[static_cast<std::size_t>(i)] = {1, 13, 4};
    g.Held = {1, 2};
    g.Active = g.ExposedPosition(1);
    r.take();
    // The eighth set turns the outcome from Done into Won, but the scoring is the usual one: 500 +
    // 100 - 1.
    EXPECT_EQ(g.MoveBlock(), Outcome::Won);
    EXPECT_EQ(g.game.Score, 500 + 99);
    EXPECT_EQ(r.said().front(), "A card set headed by King of Spades has been removed from the tableau.");
}

TEST(SpiderUndo, FiftySnapshotsAndTheScore) {
    Recorder r;
    SpiderGame g(r);
    Lay(g, {{"TS"}, {"TH"}, {"9C"}});
    // Lay leaves the current position as the only snapshot, and Undo needs an older one to return
    // to.
    g.Undo();
    EXPECT_EQ(r.said(), std::vector<std::string>{"No undo information available."});
    // The 9 of clubs goes back and forth between the tens, 60 moves.
    for (int i = 0; i < 60; ++i) {
        // Move 0 goes from column 3 to the 10 of spades; after that odd moves go from column 1 to
        // 2 and even ones from 2 back to 1.
        const int from = i == 0 ? 3 : (i % 2 == 1 ? 1 : 2);
        g.Held = g.ExposedPosition(from);
        g.Active = g.ExposedPosition(i % 2 == 0 ? 1 : 2);
        ASSERT_EQ(g.MoveBlock(), Outcome::Done) << i;
    }
    EXPECT_EQ(g.game.Score, 440);
    // The starting position and 60 moves would make 61 snapshots; the history stops at 50 and
    // gives up the oldest.
    EXPECT_EQ(g.History.count(), 50);
    int undone = 0;
    r.take();
    for (int i = 0; i < 60; ++i) {
        g.Undo();
        if (r.said().back() == "Back.") ++undone;
    }
    // One of the 50 snapshots is the current position, so 49 steps back are possible. The other 11
    // tries are refused and cost no point.
    EXPECT_EQ(undone, 49);
    EXPECT_EQ(g.game.Score, 440 - 49);
}

TEST(SpiderCursor, DescriptionsAndMoves) {
    Recorder r;
    SpiderGame g(r);
    Lay(g, {{"#KD", "9H", "8H", "7H"}, {"TS", "9H", "8C"}, {}, {}, {}, {}, {}, {}, {}, {"QC", "JC"}});
    r.take();
    g.SetActivePosition({2, 1});
    g.SetActivePosition({1, 2});
    g.SetActivePosition({0, 3});
    g.CursorUp(false, false);  // an empty column: the limit
    g.SetActivePosition({2, 1});
    g.CursorUp(false, false);  // a face-down card above
    // With true the cursor jumps to the foot of the column, from the 9 to the 7 of hearts, so the
    // plain step after it is already at the end.
    g.CursorDown(true);
    g.CursorDown(false);
    // Compared through take so that the order of texts and sounds counts. Sound 1 marks the three
    // steps that had nowhere to go.
    EXPECT_EQ(r.take(), (std::vector<std::string>{"say: A Block of 3 headed by 9 of Hearts. Column 1.",
                                                  "say: 10 of Spades. Column 2.", "sound: 3",
                                                  "say: Empty column 3.", "sound: 1",
                                                  "say: A Block of 3 headed by 9 of Hearts. Column 1.", "sound: 1",
                                                  "say: 7 of Hearts exposed. Column 1.", "sound: 1"}));
    g.Active = {1, 1};
    g.CursorSideways(-1, false, false);  // from column 1 to column 10, at its run's top
    EXPECT_EQ(g.Active, (Position{1, 10}));
    // With nothing held, a column is entered at the top of its run, where a block can be picked
    // up; with a card held, at the exposed card, where it would be put down.
    g.GoToColumn(1);
    EXPECT_EQ(g.Active, (Position{2, 1}));
    g.Held = {3, 2};
    g.GoToColumn(1);  // with a card held: the exposed card
    EXPECT_EQ(g.Active, (Position{4, 1}));
    g.GoToTopFaceUp();
    EXPECT_EQ(g.Active, (Position{2, 1}));
    g.Active = {4, 1};
    r.take();
    g.GoToSequenceTop();
    EXPECT_EQ(r.said(), std::vector<std::string>{"A same suit sequence of 3 headed by 9 of Hearts. "});
    EXPECT_EQ(g.Active, (Position{2, 1}));
    g.GoToSequenceTop();
    EXPECT_EQ(r.said(), std::vector<std::string>{"No same suit sequence."});
    // Row 1 has nothing above it, so the answer is the limit sound and a text of its own, not the
    // one about a sequence.
    g.Active = {1, 2};
    g.GoToSequenceTop();
    EXPECT_EQ(r.take(), (std::vector<std::string>{"sound: 1", "say: Top of column."}));
    g.GoToLastRevealed();
    EXPECT_EQ(r.said(), std::vector<std::string>{"No card has yet been revealed."});
    g.SpeakCardPosition();
    g.Active = {0, 4};
    g.SpeakCardPosition();
    // Columns 3 to 9 were laid empty, which makes seven; Lay also starts with no sets and no
    // deals.
    g.SpeakEmptyColumns();
    g.SpeakCompletedSets();
    g.SpeakDealsLeft();
    EXPECT_EQ(r.said(), (std::vector<std::string>{"10 of Spades is card 1 of 3 in column 2.", "Empty column 4.",
                                                  "There are 7 empty columns.", "You have completed zero card sets.",
                                                  "There are no deals left."}));
}

// The first argument of CursorSideways is the direction; the second asks for a place to put the
// held card, the third for a card that can be put on it.
TEST(SpiderSearches, PlacesForTheHeldCardWithAndWithoutSmartPositioning) {
    Recorder r;
    SpiderGame g(r);
    // The 7 of hearts held in column 1; 8 of clubs in column 2, 8 of hearts
    // in columns 4 (a run of 1) and 6 (a run of 2), column 3 empty.
    Lay(g, {{"7H"}, {"8C"}, {}, {"TS", "8H"}, {"KS"}, {"9H", "8H"}, {"QS"}, {"JS"}, {"9S"}, {"5S"}});
    g.Held = {1, 1};
    g.Active = {1, 1};
    g.SmartPositioning = true;
    g.CursorSideways(1, true, false);
    EXPECT_EQ(g.Active, (Position{2, 6}));  // the longest hearts run
    g.Active = {1, 1};
    g.SmartPositioning = false;
    g.CursorSideways(1, true, false);
    EXPECT_EQ(g.Active, (Position{1, 2}));  // the nearest 8 of any suit
    g.Active = {1, 2};
    g.CursorSideways(1, true, false);
    EXPECT_EQ(g.Active, (Position{0, 3}));  // an empty column comes first without the option
    g.SmartPositioning = true;
    g.Active = {1, 2};
    g.CursorSideways(1, true, false);
    // From the same start the option passes over the empty column right beside the cursor, and
    // over the 8 of hearts in column 4, whose run is shorter.
    EXPECT_EQ(g.Active, (Position{2, 6}));
    // The 5 of spades needs a 6 and there is none. Filling column 3 takes away the one empty
    // column, which would otherwise be an answer.
    g.Held = {1, 10};
    g.game.cell(1, 3) = CellOf("2D");
    r.take();
    g.CursorSideways(1, true, false);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"sound: 0", "wait: There is nowhere to move the held card."}));
}

TEST(SpiderSearches, CardsForTheHeldCard) {
    Recorder r;
    SpiderGame g(r);
    // The 6 of spades held; a 5 of hearts exposed in column 2, the 5 of
    // spades inside a block of column 3.
    Lay(g, {{"6S"}, {"5H"}, {"#2C", "7S", "6S", "5S", "4S"}, {"5D", "9C"}});
    g.Held = {1, 1};
    g.Active = {1, 1};
    g.CursorSideways(1, false, true);
    EXPECT_EQ(g.Active, (Position{4, 3}));  // the same suit first
    g.SmartPositioning = false;
    g.Active = {1, 1};
    g.CursorSideways(1, false, true);
    EXPECT_EQ(g.Active, (Position{1, 2}));
    g.Held = {1, 2};  // the 5 of hearts: no 4 to be found but the 4 of spades
    g.CursorSideways(-1, false, true);
    EXPECT_EQ(g.Active, (Position{5, 3}));
    g.Held = {2, 4};  // the 9 of clubs: no 8 anywhere movable
    r.take();
    g.CursorSideways(1, false, true);
    EXPECT_EQ(r.take(), (std::vector<std::string>{"sound: 0", "wait: There is no card which can be moved onto the held card.",
                                                  "sound: 4", "say: 9 of Clubs exposed. Column 4."}));
    // A failed search ends on the held card. The cursor was on the 4 of spades before, so it has
    // been moved and not just left alone.
    EXPECT_EQ(g.Active, (Position{2, 4}));
}

TEST(SpiderFind, RanksInSearchOrder) {
    Recorder r;
    SpiderGame g(r);
    Lay(g, {{"#8D", "7S", "8C", "3S"}, {"8S"}, {"AH"}});
    g.Active = {2, 1};
    EXPECT_TRUE(g.FindRank('8'));
    EXPECT_EQ(g.Active, (Position{3, 1}));  // below the active card first
    EXPECT_TRUE(g.FindRank(VK_NUMPAD0 + 8));
    EXPECT_EQ(g.Active, (Position{1, 2}));  // then the next columns
    EXPECT_TRUE(g.FindRank('8'));
    EXPECT_EQ(g.Active, (Position{3, 1}));  // wrapping round; face-down cards are not found
    r.take();
    // The result tells whether the key named a rank, not whether a card was found: there is no 10
    // on the table and the call still returns true. X names no rank and returns false.
    EXPECT_TRUE(g.FindRank('T'));
    EXPECT_TRUE(g.FindRank('A'));
    // While the 7 of spades is held the search keeps to its suit, so the ace of hearts found a
    // moment ago no longer counts. The key 1 means the ace, as A does.
    g.Held = {2, 1};
    EXPECT_TRUE(g.FindRank('1'));
    EXPECT_FALSE(g.FindRank('X'));
    EXPECT_EQ(r.said(), (std::vector<std::string>{"Cannot find a 10.", "Ace of Hearts exposed. Column 3.",
                                                  "Cannot find an Ace of Spades.",
                                                  "You must enter A, 2 through 9, T, J, Q or K. Hit Escape to cancel. "}));
    Lay(g, {{"KS"}});
    g.FindRank('8');
    EXPECT_EQ(r.said(), std::vector<std::string>{"Cannot find an 8."});
}

// An Easy game played by a simple player until a set comes off: blocks onto
// the next rank, the longest first and those uncovering a face-down card
// before others, a deal when nothing moves.
TEST(SpiderPlay, ASeededEasyGameReachesASetRemoval) {
    Recorder r;
    SpiderGame g(r);
    Random rng(4);
    g.StartNewGame(kEasy, rng);
    g.PushUndo();
    bool removed = false;
    // The seed fixes the deck and with it the whole game, and 400 steps bound play that would go
    // round in circles.
    for (int step = 0; step < 400 && !removed; ++step) {
        struct Move {
            Position from, to;
            int score;
        };
        std::optional<Move> best;
        for (int c = 1; c <= 10; ++c) {
            const int n = g.game.length(c);
            if (n == 0) continue;
            // Climbs from the foot while the card above is face up and still heads a block, so top
            // ends at the highest card that can move.
            int top = n;
            while (top > 1 && !g.game.cell(top - 1, c).FaceDown && g.IsBlock({top - 1, c})) --top;
            const TTableauCell head = g.game.cell(top, c);
            for (int t = 1; t <= 10; ++t) {
                if (t == c) continue;
                const int m = g.game.length(t);
                const bool fits = m > 0 && g.game.cell(m, t).Rank == head.Rank + 1;
                // A whole column moved into an empty one would only swap the two, so an empty
                // target needs a run that leaves something behind.
                const bool empty = m == 0 && top > 1;
                if (!fits && !empty) continue;
                const bool uncovers = top > 1 && g.game.cell(top - 1, c).FaceDown;
                // A run of three that fits and uncovers a card scores 100 + 50 + 3 = 153. Three
                // cards that are a whole column score 100 + 3 - 200 = -97, below a run of one
                // going to an empty column, so they move only when nothing else does.
                const int score = (fits ? 100 : 0) + (uncovers ? 50 : 0) + (n - top + 1) + (top == 1 ? -200 : 0);
                // Skip a move that only shuffles a run from one fitting card to another.
                if (fits && top > 1 && !uncovers && g.game.cell(top - 1, c).Rank == head.Rank + 1) continue;
                if (!best || score > best->score) best = Move{{top, c}, g.ExposedPosition(t), score};
            }
        }
        const int setsBefore = g.game.SetCount;
        if (best) {
            g.Held = best->from;
            g.Active = best->to;
            ASSERT_EQ(g.MoveBlock(), Outcome::Done);
        } else if (g.game.DealsLeft > 0 && g.CountEmptyColumns() == 0) {
            // The condition above matches DealRow's own refusals; without it a refused deal would
            // leave the table unchanged and the loop repeating itself.
            g.DealRow();
        } else {
            break;
        }
        // Compared after both branches, since a deal can complete a set as well as a move.
        removed = g.game.SetCount > setsBefore;
    }
    ASSERT_TRUE(removed);
    bool announced = false;
    // The recorder has not been emptied since the start, so lines holds the speech of the whole
    // game.
    for (const auto& l : r.lines) announced = announced || l == "wait: A card set headed by King of Spades has been removed from the tableau.";
    EXPECT_TRUE(announced);
    RecordBuffer b(TSpiderGame::kSize);
    g.game.write(b, 0);
    EXPECT_TRUE(TSpiderGame::Check(b, 0));
}

// An empty tableau cell means nothing but its Occupied byte: a saved game
// with anything in the rest of it (zeros from another writer, a stray face
// byte) is resumed and plays as the one the program wrote.
TEST(SpiderFiles, TheRestOfAnEmptyCellMeansNothing) {
    Recorder r;
    SpiderGame g(r);
    Random rng(11);
    g.StartNewGame(kEasy, rng);
    g.PushUndo();
    r.take();
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(g, b);
    ASSERT_TRUE(SavedGameRecordValid(b));
    // The cell under column 1's last card, in the position and in the one
    // snapshot of the history: the next deal fills it.
    const int row = g.game.length(1) + 1;
    // In the loops i starts at 1 to leave Occupied at 0; the face byte gets 7 and the others 0xAB.
    // With six cards in column 1 the row is 7, and the cell begins 4 + 6 * 160 = 964 bytes into
    // each state.
    RecordBuffer stray = b;
    for (std::size_t at : {kSavedGameOffset, kSnapshotsOffset})
        for (std::size_t i = 1; i < TTableauCell::kSize; ++i)
            stray.setByte(at + 4 + std::size_t(row - 1) * kColumns * TTableauCell::kSize + i, i == 1 ? 7 : 0xAB);
    ASSERT_TRUE(SavedGameRecordValid(stray));

    Recorder r2;
    SpiderGame back(r2);
    ReadSavedGame(back, stray);
    EXPECT_EQ(back.game.cell(row, 1).Occupied, 0);
    // The order of the stock is in the record, so both games deal the same ten cards. One of them
    // lands in the altered cell, where leftover bytes would show in the comparison of the two
    // games.
    EXPECT_EQ(g.DealRow(), back.DealRow());
    EXPECT_EQ(back.game, g.game);
    EXPECT_EQ(r2.take(), r.take());
}

// Each stored number of suitrun.gam and suitrun.opt only within what play
// gives.
TEST(SpiderFiles, NumbersOutOfPlayAreRefused) {
    using korvane::testing::ExpectEachRejected;
    using korvane::testing::ExpectExtremesRejected;
    Recorder r;
    SpiderGame g(r);
    Random rng(12);
    g.StartNewGame(kEasy, rng);
    g.PushUndo();
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(g, b);
    // The cursor follows the game state: active row, active column and held row, four bytes apart.
    const std::size_t cursor = kSavedGameOffset + TSpiderGame::kSize;
    ExpectExtremesRejected(b, 0,
                           {{kSavedGameOffset + TSpiderGame::kScoreOff, "score"},
                            {kSavedGameOffset + TSpiderGame::kSetCountOff, "set count"},
                            {kSavedGameOffset + TSpiderGame::kDealsLeftOff, "deals left"},
                            {kSavedGameOffset + TSpiderGame::kDeckOff, "a deck card's rank"},
                            {kSavedGameOffset + 4 + 8, "a tableau card's rank"},
                            {cursor, "active row"}, {cursor + 4, "active column"}, {cursor + 8, "held row"},
                            {kUndoCountOffset, "undo count"},
                            {kSnapshotsOffset + TSpiderGame::kScoreOff, "a snapshot's score"},
                            {kSnapshotsOffset + TSpiderGame::kSize, "a snapshot's active row"}},
                           SavedGameRecordValid);
    ExpectEachRejected(b, kSavedGameOffset,
                       {{TSpiderGame::kScoreOff, kMostScore + 1, false, "a score past the most"},
                        {TSpiderGame::kScoreOff, kFewestScore - 1, false, "a score past the fewest"},
                        {TSpiderGame::kSetCountOff, kSetSlots + 1, false, "a set count one past its slots"}},
                       SavedGameRecordValid);
    // The eighth set removed wins the game: a game in play holds seven at
    // most (here the last thirteen spades still in column 1).
    TSpiderGame last = g.game;
    // Seven sets of 13 and the 13 spades in column 1 make 104 cards. The second state, 8 * 13 =
    // 104, adds up just as well, so it is the eighth set itself that gets it refused.
    last.Tableau.fill({});
    last.DealsLeft = 0;
    last.SetCount = kSetSlots - 1;
    for (auto& set : last.Sets) set = {1, 13, 4};
    last.Sets[kSetSlots - 1] = {};
    // Puts the king in row 1 and the ace in row 13, since the row is 14 - rank.
    for (int rank = 13; rank >= 1; --rank) last.cell(14 - rank, 1) = {1, 0, rank, 4};
    RecordBuffer state(TSpiderGame::kSize);
    last.write(state, 0);
    EXPECT_TRUE(TSpiderGame::Check(state, 0));
    last.Tableau.fill({});
    last.SetCount = kSetSlots;
    last.Sets[kSetSlots - 1] = {1, 13, 4};
    last.write(state, 0);
    EXPECT_FALSE(TSpiderGame::Check(state, 0)) << "every set removed";

    SpiderOptions o;
    o.NormalWidth = o.ActualWidth = 824;
    o.NormalHeight = o.ActualHeight = 627;
    // Four games, one won, highest 620, highest ever 700, sum 1500. The figures agree with one
    // another, so a refusal comes from the number changed; the sum may go up to 4 * 620 = 2480.
    o.StatisticsOf(kIntermediat) = {4, 1, 620, 700, 1500};
    const auto readable = [](const RecordBuffer& rec) { return korvane::testing::ReadableOptions<SpiderOptions>(rec); };
    // The offsets count from 48, where the Intermediat statistics begin: five integers, 20 bytes.
    ExpectExtremesRejected(o.write(), 48,
                           {{0, "played"}, {4, "won"}, {8, "highest"}, {12, "highest ever"}, {16, "score sum"}},
                           readable);
    ExpectEachRejected(o.write(), 48,
                       {{0, kMostCount + 1, false, "games past the ceiling"},
                        {12, kMostScore + 1, false, "a highest score ever past the most"},
                        {16, 4 * 620 + 1, false, "a sum above the games at the highest"}},
                       readable);
}

// The score stops at its limits, and a game recorded there on statistics
// at the ceiling leaves them readable.
TEST(SpiderFiles, ScoresAndCountsAtTheirLargest) {
    Recorder r;
    SpiderGame g(r);
    Lay(g, {{"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"}, {"AS"}, {"9H"}, {"TD"}});
    // Fifty below the limit, so the set's hundred does not fit in full. Were the move's point
    // taken first, the limit would swallow it and the score would end at kMostScore itself.
    g.game.Score = kMostScore - 50;
    g.Held = {1, 2};
    g.Active = g.ExposedPosition(1);
    ASSERT_EQ(g.MoveBlock(), Outcome::Done);
    EXPECT_EQ(g.game.Score, kMostScore - 1);  // the set's 100 stopped at the most, then the move's point
    g.Undo();
    // Undo takes its point from the current score and not from the one in the snapshot, kMostScore
    // - 50.
    EXPECT_EQ(g.game.Score, kMostScore - 2);
    // At the other end a move is still played, but its point is no longer taken.
    g.game.Score = kFewestScore;
    g.Held = g.ExposedPosition(3);
    g.Active = g.ExposedPosition(4);
    ASSERT_EQ(g.MoveBlock(), Outcome::Done);
    EXPECT_EQ(g.game.Score, kFewestScore);

    SpiderOptions o;
    o.NormalWidth = o.ActualWidth = 824;
    o.NormalHeight = o.ActualHeight = 627;
    cards::TGameStatistics& s = o.StatisticsOf(kHard);
    // One game short of the ceiling: the first result below reaches kMostCount and the second has
    // to stay there.
    s = {kMostCount - 1, 0, kMostScore, kMostScore, korvane::kMostTotal};
    ASSERT_TRUE(SpiderOptions::read(o.write()));
    for (int score : {kMostScore, kFewestScore}) {
        cards::RecordGameResult(s, score, true);
        EXPECT_TRUE(SpiderOptions::read(o.write())) << score;
    }
    EXPECT_EQ(s.Played, kMostCount);
}
