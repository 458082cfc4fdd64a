// The dice-sheet word game's model: dealing, taking and returning letters,
// the checks on a word, potentials, scoring and sums, the unused-category
// search, the all-letters-used levels, the top ten and the files.
#include <gtest/gtest.h>

#include <functional>

#include "RecordCases.h"
#include "WordFivedice.h"

using namespace korvane;
using namespace korvane::letterdice;
using korvane::testing::BadValue;

namespace {

words::UnsortedWordList List(std::vector<std::string> words) {
    words::UnsortedWordList l;
    l.assign(std::move(words));
    return l;
}

// A game in round 1 whose grid reads the letters row by row.
WordFivediceGame Dealt(const std::string& letters) {
    // The deal is left out: the game is brought to round 1 and the letters are written by hand.
    // The string needs 16 letters, and row 2, column 1 takes index 4.
    WordFivediceGame g;
    g.NewGame();
    g.PrepareRound();
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c) g.G.cell(r, c).Letter = letters[static_cast<std::size_t>((r - 1) * 4 + c - 1)];
    return g;
}

// Takes the letters of the cells given (row, column pairs) into the word.
void Take(WordFivediceGame& g, std::initializer_list<std::pair<int, int>> cells) {
    // AddLetter works on the active cell, so the cell is set first. The cells have to be full and
    // the word short enough, and the cursor stays on the last cell of the list. A failed ASSERT
    // leaves this helper only.
    for (auto [r, c] : cells) {
        g.G.ActiveRow = r;
        g.G.ActiveCol = c;
        ASSERT_EQ(g.AddLetter(), Taken::Added);
    }
}

// Sets the round's words directly.
void Words(WordFivediceGame& g, int n3, int n4, int n5, int n6, int n7, int n8 = 0) {
    // Makes the given number of words for each length, all different. The counter k runs on across
    // the lengths and is written into the first two letters in base 26, so word 27 starts with BB.
    // The letters left are not touched, so such a round suits the score sheet but not a saved
    // game.
    std::vector<std::string> words;
    int k = 0;
    auto add = [&](int count, int len) {
        for (int i = 0; i < count; ++i, ++k) {
            std::string w(static_cast<std::size_t>(len), 'A');
            w[0] = static_cast<char>('A' + k / 26);
            w[1] = static_cast<char>('A' + k % 26);
            words.push_back(w);
        }
    };
    add(n3, 3), add(n4, 4), add(n5, 5), add(n6, 6), add(n7, 7), add(n8, 8);
    g.G.Words.assign(words);
}

// Whether the block refuses `b` with `change` written into it.
bool broken_with(const RecordBuffer& b, const std::function<void(RecordBuffer&)>& change) {
    // Works on a copy, so one change does not leak into the next case.
    RecordBuffer c = b;
    change(c);
    return !TGameBlock::read(c);
}

}  // namespace

TEST(WordFivediceDeal, TwoDifferentEightLetterWordsScrambled) {
    // ABSOLUTE stands twice in the list. A deal that picked two places instead of two different
    // words could take it both times.
    const auto list = List({"CAT", "ABSOLUTE", "ABSOLUTE", "DOG", "ZEPPELIN"});
    // One seed could get the right pair by luck, so twenty are tried.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random rng(seed);
        WordFivediceGame g;
        g.NewGame();
        g.PrepareRound();
        ASSERT_TRUE(g.MakeRoundLetters(list, rng));
        std::string letters;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) {
                letters += g.G.cell(r, c).Letter;
                EXPECT_EQ(g.G.cell(r, c).Uses, 0);
            }
        // Both strings are sorted before they are compared: the scramble may put the letters
        // anywhere, but the set of 16 must be exactly these two words, with repeated letters
        // counted.
        std::string expected = "ABSOLUTEZEPPELIN";
        std::sort(letters.begin(), letters.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(letters, expected);
    }
    // One eight-letter word (however often) deals nothing and never loops.
    Random rng(1);
    WordFivediceGame g;
    EXPECT_FALSE(g.MakeRoundLetters(List({"ABSOLUTE", "ABSOLUTE", "CAT"}), rng));
    EXPECT_FALSE(HasTwoEightLetterWords(List({})));
}

TEST(WordFivediceWords, TakingReturningAndRecall) {
    auto g = Dealt("CATSDOGEBIRDFISH");
    // The grid reads CATS, DOGE, BIRD, FISH by rows. A cell whose letter is in the word holds 0,
    // and taking from it again answers Empty without changing the word.
    Take(g, {{1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(g.CurrentWord(), "CAT");
    EXPECT_EQ(g.G.cell(1, 2).Letter, 0);
    g.G.ActiveRow = 1, g.G.ActiveCol = 1;
    EXPECT_EQ(g.AddLetter(), Taken::Empty);
    // The last letter goes back to the cell it came from, here the T to (1, 3).
    EXPECT_TRUE(g.RemoveLastLetter());
    EXPECT_EQ(g.G.cell(1, 3).Letter, 'T');
    // With false the letters go back without counting a use. An accepted word that is cleared does
    // count one, as the submit of CAT further down shows.
    g.ReturnLetters(false);
    EXPECT_EQ(g.G.cell(1, 1).Letter, 'C');
    EXPECT_EQ(g.G.cell(1, 1).Uses, 0);
    EXPECT_FALSE(g.RemoveLastLetter());
    // An eleventh letter sends every letter back uncounted.
    Take(g, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}});
    g.G.ActiveRow = 3, g.G.ActiveCol = 3;
    // Ten letters, CATSDOGEBI, are in the word, and the R at (3, 3) would be the eleventh.
    EXPECT_EQ(g.AddLetter(), Taken::TooLong);
    EXPECT_TRUE(g.G.Word.empty());
    EXPECT_EQ(g.G.cell(3, 2).Letter, 'I');
    EXPECT_EQ(g.G.cell(3, 2).Uses, 0);

    const auto list = List({"CAT", "CATS"});
    // Letters that were taken and given back leave no last word; it takes an accepted one.
    EXPECT_EQ(g.RecallLastWord(), Recall::NoLastWord);
    Take(g, {{1, 1}, {1, 2}, {1, 3}});
    EXPECT_EQ(g.SubmitWord(true, list).check, WordCheck::Accepted);
    EXPECT_EQ(g.G.cell(1, 1).Uses, 1);
    // Recall takes the letters from their cells again, so they leave the grid. It is turned down
    // while the word still holds letters, which keeps those from being lost.
    EXPECT_EQ(g.RecallLastWord(), Recall::Recalled);
    EXPECT_EQ(g.CurrentWord(), "CAT");
    EXPECT_EQ(g.G.cell(1, 3).Letter, 0);
    EXPECT_EQ(g.RecallLastWord(), Recall::NotEmpty);
}

TEST(WordFivediceWords, ChecksLettersLeftAndShiftEnter) {
    auto g = Dealt("CATSDOGEBIRDFISH");
    const auto list = List({"CAT", "CATS", "BIRD"});
    // CA is too short and ODG is not in the list. Both give their letters back and leave the 100
    // letters alone, and the result still names the refused word.
    Take(g, {{1, 1}, {1, 2}});
    EXPECT_EQ(g.SubmitWord(true, list).check, WordCheck::TooShort);
    EXPECT_EQ(g.G.cell(1, 2).Letter, 'A');
    EXPECT_EQ(g.G.LettersLeft, 100);
    Take(g, {{2, 2}, {2, 1}, {2, 3}});
    const Submitted bad = g.SubmitWord(true, list);
    EXPECT_EQ(bad.check, WordCheck::NotInDictionary);
    EXPECT_EQ(bad.word, "ODG");
    // Shift+Enter keeps the letters: CAT then CATS, uses counted only for CATS.
    g.G.ActiveRow = 4, g.G.ActiveCol = 4;
    Take(g, {{1, 1}, {1, 2}, {1, 3}});
    // With false the accepted word stays in place, so one more letter can extend it. The field
    // first is true for the first word of the round alone.
    const Submitted cat = g.SubmitWord(false, list);
    EXPECT_EQ(cat.check, WordCheck::Accepted);
    EXPECT_TRUE(cat.first);
    EXPECT_EQ(g.CurrentWord(), "CAT");
    EXPECT_EQ(g.G.ActiveRow, 1);
    EXPECT_EQ(g.G.LettersLeft, 97);
    Take(g, {{1, 4}});
    EXPECT_FALSE(g.SubmitWord(true, list).first);
    // CAT cost 3 and CATS costs its full 4, although three of its letters were already in place:
    // 100 - 3 - 4 = 93.
    EXPECT_EQ(g.G.LettersLeft, 93);
    // The C served in two words but was cleared once, so it has one use. Counting at acceptance
    // instead of at the return would give 2.
    EXPECT_EQ(g.G.cell(1, 1).Uses, 1);
    EXPECT_EQ(g.G.cell(1, 4).Uses, 1);
    Take(g, {{1, 1}, {1, 2}, {1, 3}});
    // The repeated word returns its letters uncounted and is not added to the list again.
    EXPECT_EQ(g.SubmitWord(true, list).check, WordCheck::AlreadyFound);
    EXPECT_EQ(g.G.cell(1, 1).Uses, 1);
    EXPECT_EQ(g.G.Words.items(), (std::vector<std::string>{"CAT", "CATS"}));
    // A word longer than the letters left spends them all.
    g.G.LettersLeft = 3;
    Take(g, {{3, 1}, {3, 2}, {3, 3}, {3, 4}});
    EXPECT_EQ(g.SubmitWord(true, list).check, WordCheck::Accepted);
    EXPECT_EQ(g.G.LettersLeft, 0);
}

TEST(WordFivediceSheet, PotentialsOfTheTwentyFourWords) {
    auto g = Dealt("CATSDOGEBIRDFISH");
    // The 24 words are 6, 8, 5, 3 and 2 of three to seven letters. They give 6 * 5 = 30, 8 * 10 =
    // 80, 5 * 20 = 100 and 3 * 50 = 150. Sevens have no category of their own but count towards
    // chance, which is 24 * 5 = 120.
    Words(g, 6, 8, 5, 3, 2);
    g.UpdatePotentials();
    const std::pair<int, int> expected[] = {{slThrees, 30},        {slFours, 80},          {slFives, 100},
                                            {slSixes, 150},        {slTwentyPlus, 100},    {slSmallStraight, 225},
                                            {slLargeStraight, 300}, {slChance, 120},        {slFullHouse, 0}};
    for (auto [line, value] : expected) EXPECT_EQ(g.G.line(line).Value, value) << LineCaption(line);
    // Thirty words lift this line from 100 to 200, and nineteen leave it at 0.
    Words(g, 30, 0, 0, 0, 0);
    g.UpdatePotentials();
    EXPECT_EQ(g.G.line(slTwentyPlus).Value, 200);
    Words(g, 19, 0, 0, 0, 0);
    g.UpdatePotentials();
    EXPECT_EQ(g.G.line(slTwentyPlus).Value, 0);
    // Full house: the fewest uses of a cell.
    for (auto& row : g.G.Grid)
        for (auto& c : row) c.Uses = 3;
    // One cell at 2 holds the whole grid back, whatever the others have: two full uses at 100 make
    // 200.
    g.G.cell(4, 4).Uses = 2;
    g.UpdatePotentials();
    EXPECT_EQ(g.G.line(slFullHouse).Value, 200);
    EXPECT_EQ(g.AllLettersUsedText(), "All letters used twice.");
    // A level is announced once. The text stays empty until the fewest uses of a cell rise again,
    // here from 2 to 3 when the last cell goes past the rest.
    EXPECT_EQ(g.AllLettersUsedText(), "");
    g.G.cell(4, 4).Uses = 5;
    g.UpdatePotentials();
    EXPECT_EQ(g.AllLettersUsedText(), "All letters used 3 times.");
}

TEST(WordFivediceSheet, TopBonusesAndTheBottomBonus) {
    // The first total of each bonus step, and 499 just below the lowest one. The bonus is worked
    // out before it is added: 500 gets 150 and becomes 650, but does not go on to the bonus for
    // 650.
    const std::pair<int, int> tops[] = {{499, 0}, {500, 150}, {650, 250}, {700, 350}};
    for (auto [top, bonus] : tops) {
        WordFivediceGame g = Dealt("CATSDOGEBIRDFISH");
        // Threes is already scored and fours is scored now, so the two add up to the wanted top
        // sum: 499 is 399 + 100.
        g.G.line(slThrees) = {top - 100, true};
        g.G.line(slFours).Value = 100;
        g.G.ActiveScore = slFours;
        ASSERT_TRUE(g.ScoreCategory());
        EXPECT_EQ(g.G.line(slTopBonus).Value, bonus) << top;
        EXPECT_EQ(g.G.line(slTopTotal).Value, top + bonus);
        EXPECT_EQ(g.G.line(slTotalScore).Value, top + bonus);
    }
    WordFivediceGame g = Dealt("CATSDOGEBIRDFISH");
    // Two threes and two eights. Chance gives 4 * 5 = 20 and the eights give 100 each, so the
    // bottom total is 220.
    Words(g, 2, 0, 0, 0, 0, 2);
    g.UpdatePotentials();
    g.G.ActiveScore = slChance;
    ASSERT_TRUE(g.ScoreCategory());
    EXPECT_EQ(g.G.line(slBottomBonus).Value, 200);
    EXPECT_EQ(g.G.line(slBottomTotal).Value, 220);
    // Threes stood at a potential of 10. Scoring one category sets the others that are unused back
    // to 0, so no potential can slip into the sums.
    EXPECT_EQ(g.G.line(slThrees).Value, 0);  // unused lines go back to 0
    EXPECT_FALSE(g.ScoreCategory());          // a used line
    g.G.ActiveScore = slTopTotal;
    EXPECT_FALSE(g.ScoreCategory());          // a sum line
    // The bonus accumulates over the rounds.
    g.PrepareRound();
    Words(g, 0, 0, 0, 0, 0, 1);
    // Threes is scored at 0 this time, and the total still grows: the one long word adds 100 to
    // the bonus of 200 whatever category is chosen.
    g.G.ActiveScore = slThrees;
    ASSERT_TRUE(g.ScoreCategory());
    EXPECT_EQ(g.G.line(slBottomBonus).Value, 300);
    EXPECT_EQ(g.G.line(slTotalScore).Value, 320);
}

TEST(WordFivediceSheet, UnusedCategorySearchAndTexts) {
    WordFivediceGame g = Dealt("CATSDOGEBIRDFISH");
    // With these two used, the search has to pass over used lines and sum lines alike.
    g.G.line(slFours).Used = true;
    g.G.line(slTwentyPlus).Used = true;
    struct Case {
        // The search goes from one line in one direction, 1 for down and -1 for up, and wraps at
        // both ends. From sixes it passes the top bonus, the top total and the used twenty-plus
        // line to reach full house; from threes upwards it goes round the end to chance.
        int from, direction, found;
    } cases[] = {
        {slThrees, 1, slFives},   {slSixes, 1, slFullHouse}, {slChance, 1, slThrees}, {slTopTotal, 1, slFullHouse},
        {slTotalScore, 1, slThrees}, {slThrees, -1, slChance}, {slFullHouse, -1, slSixes}, {slTopBonus, -1, slSixes},
        {slBottomBonus, -1, slChance},
    };
    for (const auto& c : cases) {
        g.G.ActiveScore = c.from;
        EXPECT_EQ(g.FindUnusedCategory(c.direction), c.found) << c.from << " " << c.direction;
    }
    for (int n = 1; n <= kSheetLines; ++n)
        if (IsCategory(n) && n != slFives) g.G.line(n).Used = true;
    g.G.ActiveScore = slFives;
    // The starting line does not count as found, so 0 means there is no other one. Starting from a
    // sum line the same single category is found.
    EXPECT_EQ(g.FindUnusedCategory(1), 0);  // back at the start: nothing changes
    g.G.ActiveScore = slTopTotal;
    EXPECT_EQ(g.FindUnusedCategory(-1), slFives);

    // The small straight is marked used by the loop above, so its value reads as a score already
    // made. Fives is still open and reads as an offer, and sum lines just state their value.
    g.G.line(slSmallStraight).Value = 225;
    EXPECT_EQ(g.ScoreText(slSmallStraight), "You have already scored 225 against a small straight.");
    g.G.line(slFives).Value = 40;
    EXPECT_EQ(g.ScoreText(slFives), "Score 40 for fives.");
    g.G.line(slTotalScore).Value = 12;
    EXPECT_EQ(g.ScoreText(slTotalScore), "Total score is 12.");
    EXPECT_EQ(g.ScoreText(slTopBonus), "Top bonus is 0.");
}

TEST(WordFivediceFiles, TopTen) {
    // New options hold one entry, Unknown with 0, and it takes part in the ranking. ANN goes in
    // above it.
    TOptions o;
    EXPECT_EQ(o.AddToTopTen("ANN", 300), 1);
    EXPECT_EQ(o.TopTen[1], (TTopTenEntry{"Unknown", 0}));
    EXPECT_EQ(o.AddToTopTen("BOB", 300), 2);  // a tie keeps the older entry ahead
    // ANN, BOB, Unknown and seven more make ten, so the table is full and Unknown stands last with
    // 0.
    for (int i = 0; i < 7; ++i) o.AddToTopTen("P", 100);
    EXPECT_EQ(o.TopTen.size(), 10u);
    EXPECT_EQ(o.AddToTopTen("LOW", 0), 0);  // equal to the tenth: out
    // Ranks third, behind the two 300s, and pushes the last entry off. The size stays at ten and a
    // P is now the lowest.
    EXPECT_EQ(o.AddToTopTen("MID", 200), 3);
    EXPECT_EQ(o.TopTen.size(), 10u);
    EXPECT_EQ(o.TopTen.back().Name, "P");
    EXPECT_EQ(o.TopTenText().substr(0, 61), "Here is the Word Fivedice Top Ten: 1st. ANN. 300 points. 2nd.");
    // A reset keeps the best entry and drops the rest, so the table is not left empty.
    o.ResetTopTen();
    EXPECT_EQ(o.TopTen, (std::vector<TTopTenEntry>{{"ANN", 300}}));
    o.TopTen.clear();
    EXPECT_EQ(o.TopTenText(), "The top ten is empty.");
    EXPECT_EQ(o.AddToTopTen("", 0), 1);  // a total of 0 enters a top ten that is not full
}

TEST(WordFivediceFiles, OptionsRecord) {
    const RecordBuffer b = TOptions{}.write();
    ASSERT_EQ(b.size(), 332u);
    EXPECT_EQ(b.getByte(0), 0);  // music
    EXPECT_EQ(b.getByte(1), 1);  // sound effects
    EXPECT_EQ(b.getByte(2), 0);  // verbose
    // A length byte and up to 20 bytes of text. The field starts at 24, and the count of entries
    // follows at 48.
    EXPECT_EQ(b.getShortString(24, 20), "Unknown");
    EXPECT_EQ(b.getInteger(48), 1);
    EXPECT_EQ(b.getShortString(52, 20), "Unknown");
    EXPECT_EQ(b.getInteger(52 + 24), 0);
    RecordBuffer bad = b;
    // Ten entries fit the record, so 11 would read beyond the last one. A negative count is
    // refused too.
    bad.setInteger(48, 11);
    EXPECT_FALSE(TOptions::read(bad));
    bad.setInteger(48, -1);
    EXPECT_FALSE(TOptions::read(bad));
    TOptions o;
    // Nine entries and the default one fill the table, so the last place in the record is also
    // written and read back.
    for (int i = 0; i < 9; ++i) o.AddToTopTen("N" + std::to_string(i), 10 * i);
    const auto back = TOptions::read(o.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TopTen, o.TopTen);
}

TEST(WordFivediceFiles, SavedGameRoundTripAndRange) {
    // Round 2, fives scored in round 1; a word made and two letters taken.
    WordFivediceGame g;
    g.NewGame();
    g.PrepareRound();
    g.G.line(slFives).Value = 40;
    // Scores fives in round 1, so that the second PrepareRound leads to round 2 with exactly one
    // used category. The reader compares those two numbers.
    g.G.ActiveScore = slFives;
    ASSERT_TRUE(g.ScoreCategory());
    g.PrepareRound();
    const std::string letters = "CATSDOGEBIRDFISH";
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c) g.G.cell(r, c).Letter = letters[static_cast<std::size_t>((r - 1) * 4 + c - 1)];
    const auto list = List({"CAT", "CATS", "BIRD"});
    Take(g, {{1, 1}, {1, 2}, {1, 3}, {1, 4}});
    g.SubmitWord(true, list);
    Take(g, {{3, 1}, {3, 2}});
    g.G.State = gs_MakingWords;
    // The tag at the start of the record is stamped separately from the block. The check at the
    // end of this part needs both.
    RecordBuffer b(kSavedGameSize);
    TaggedGameFile(WordFivediceSavedGame(), "").StampTag(b);
    g.G.write(b);
    EXPECT_EQ(b.getShortString(0, 6), "ZEK002");
    EXPECT_EQ(b.getByte(12), gs_MakingWords);
    EXPECT_EQ(b.getInteger(284), 2);
    // The words start at 412 with 16 bytes each, a length byte and 15 letters. A hundred of them
    // end at 412 + 1600 = 2012, where their count stands.
    EXPECT_EQ(b.getInteger(2012), 1);
    EXPECT_EQ(b.getShortString(412, 15), "CATS");
    EXPECT_EQ(b.getInteger(2128), 2);
    const auto back = TGameBlock::read(b);
    ASSERT_TRUE(back);
    // The word is stored as letters with their cells, so the two empty cells can be matched with
    // it when the game is read.
    EXPECT_EQ(back->Word.size(), 2u);
    EXPECT_EQ(back->cell(3, 1).Letter, 0);
    EXPECT_EQ(back->cell(1, 1).Uses, 1);
    EXPECT_EQ(back->LastWord.size(), 4u);
    EXPECT_TRUE(back->line(slFives).Used);
    EXPECT_TRUE(WordFivediceSavedGame().check(b));

    // Writes one value into a fresh copy, as a byte or as a four-byte integer, and tells whether
    // the block is refused. The rest of the record stays valid, so the changed field is the cause.
    auto broken = [&](std::size_t at, std::int32_t v, bool byte = false) {
        RecordBuffer c = b;
        if (byte) c.setByte(at, static_cast<std::uint8_t>(v));
        else c.setInteger(at, v);
        return !TGameBlock::read(c);
    };
    // A game is not saved while a round is being scored, and a file that claims so is not read.
    EXPECT_TRUE(broken(12, gs_Scoring, true));
    EXPECT_TRUE(broken(16, 5));        // row
    EXPECT_TRUE(broken(24, 15));       // score line
    EXPECT_TRUE(broken(284, 11));      // word length
    EXPECT_TRUE(broken(284, 1));       // an empty cell without its letter in the word
    EXPECT_TRUE(broken(2012, 101));    // word count
    EXPECT_TRUE(broken(2128, 10));     // round
    EXPECT_TRUE(broken(28, 101));      // letters left
    EXPECT_TRUE(broken(36, 'a'));      // a grid letter
    EXPECT_TRUE(broken(2016 + 4 * 8 + 4, 1, true));  // a sum line marked used
    EXPECT_TRUE(broken(412, 16, true));              // a word longer than its field
    EXPECT_TRUE(broken(2016 + 13 * 8, kMaxTotalScore + 1));  // a total no game reaches
    // The offsets follow the layout: 16 cells of 8 bytes from 36, ten word letters of 12 bytes
    // from 164, and 14 sheet lines of 8 bytes from 2016, which end at the round at 2128.
    korvane::testing::ExpectExtremesRejected(b, 0,
                                             {{16, "active row"},
                                              {20, "active column"},
                                              {24, "active score line"},
                                              {28, "letters left"},
                                              {32, "all-letters-used level"},
                                              {36 + 4, "a cell's uses"},
                                              {164 + 4, "a word letter's row"},
                                              {164 + 120, "word length"},
                                              {288 + 120, "last word length"},
                                              {2012, "word count"},
                                              {2016, "threes"},
                                              {2016 + 4 * 8, "top bonus"},
                                              {2016 + 11 * 8, "bottom bonus"},
                                              {2016 + 13 * 8, "total score"},
                                              {2128, "round"}},
                                             TGameBlock::read);

    // Fields each in range that together are no game's.
    const std::int32_t total = g.G.line(slTotalScore).Value;
    ASSERT_EQ(total, 40);
    // Range checks cannot catch these. The reader has to compare fields: the round with the used
    // categories, the letters left with the words made, the uses with the number of words, and the
    // sums with the lines above them.
    const struct {
        const char* what;
        std::function<void(RecordBuffer&)> change;
    } together[] = {
        {"a category scored in the round under way", [](RecordBuffer& c) { c.setByte(2016 + 4, 1); }},
        {"round 1 with a category scored", [](RecordBuffer& c) { c.setInteger(2128, 1); }},
        {"a category above what a round gives", [](RecordBuffer& c) { c.setInteger(2016, kRichestCategory + 50); }},
        {"a total that is not the sheet's", [&](RecordBuffer& c) { c.setInteger(2016 + 13 * 8, total + 100); }},
        {"an eights bonus beyond one round's long words",
         [&](RecordBuffer& c) {
             // The bonus, the bottom total and the total score are raised together, so the sheet
             // still adds up and the limit on the bonus is what refuses it.
             const std::int32_t bonus = kMostEightsBonus + 100;
             c.setInteger(2016 + 11 * 8, bonus);
             c.setInteger(2016 + 12 * 8, bonus);
             c.setInteger(2016 + 13 * 8, total + bonus);
         }},
        {"letters left that the words did not leave", [](RecordBuffer& c) { c.setInteger(28, 95); }},
        {"a cell used by more words than were made", [](RecordBuffer& c) { c.setInteger(36 + 4, 2); }},
        {"words before the round's letters are dealt",
         [](RecordBuffer& c) {
             // The two taken letters are dropped from the word as well, so the case is not about
             // an unfinished word.
             c.setByte(12, gs_RoundReady);
             c.setInteger(164 + 120, 0);
         }},
    };
    for (const auto& t : together) EXPECT_TRUE(broken_with(b, t.change)) << t.what;
}

TEST(WordFivediceFiles, TheRichestGameReadsAndEntersTheTopTen) {
    // Every round a category at its richest and thirteen long words.
    std::vector<std::string> eights;
    // Twelve words of eight letters spend 96 of the 100, and a thirteenth may still be made with
    // the 4 left. That is the most long words a round can hold.
    for (char c = 'A'; c < 'A' + 13; ++c) eights.push_back(std::string(8, c));
    WordFivediceGame g;
    g.NewGame();
    // All nine categories, one for each round. The top four come first, and the best top bonus is
    // reached on the way.
    for (int line : {slThrees, slFours, slFives, slSixes, slTwentyPlus, slFullHouse, slSmallStraight,
                     slLargeStraight, slChance}) {
        g.PrepareRound();
        g.G.State = gs_MakingWords;
        for (auto& row : g.G.Grid)
            for (TLetterCell& cell : row) cell = {'E', 6};  // 96 of the words' 104 letters
        g.G.Words.assign(eights);
        g.G.LettersLeft = 0;
        // Full house counts hundreds.
        g.G.line(line).Value = line == slFullHouse ? kRichestCategory / 100 * 100 : kRichestCategory;
        // No tag is stamped here: the block reader does not look at it. Reading happens before
        // scoring, so the limits have to admit a rich potential as well as a rich sheet.
        RecordBuffer b(kSavedGameSize);
        g.G.write(b);
        EXPECT_TRUE(TGameBlock::read(b)) << "round " << g.G.Round;
        g.G.ActiveScore = line;
        ASSERT_TRUE(g.ScoreCategory());
    }
    const std::int32_t total = g.G.line(slTotalScore).Value;
    // The bonuses alone make 9 * 13 * 100 = 11700. Full house gives up what its value has beyond
    // whole hundreds, so the total misses the limit by just that remainder. A limit set lower
    // would refuse a game that can be played.
    EXPECT_EQ(total, kMaxTotalScore - kRichestCategory % 100);
    TOptions o;
    o.TopTen.clear();
    // Eleven equal totals are offered to an empty table. Ten go in, and the last one ties with the
    // tenth and stays out.
    for (int i = 0; i < 11; ++i) o.AddToTopTen("N", total);
    ASSERT_EQ(o.TopTen.size(), 10u);
    EXPECT_TRUE(TOptions::read(o.write()));
    korvane::testing::ExpectExtremesRejected(o.write(), 0,
                                             {{48, "entries"}, {52 + 24, "first total"}, {52 + 9 * 28 + 24, "last total"}},
                                             TOptions::read);
}

TEST(WordFivediceFiles, DamagedOptionsAreRefused) {
    // The limit is pinned as a number, so that a change to the scoring rules cannot move it
    // unnoticed.
    EXPECT_EQ(kMaxTotalScore, 22400);
    TOptions o;
    o.NormalWidth = o.ActualWidth = 572;
    o.NormalHeight = o.ActualHeight = 589;
    o.PlayerName = "Zoë";  // stored as typed
    o.AddToTopTen("ANN", 900);
    o.AddToTopTen("BOB", 900);
    const RecordBuffer good = o.write();
    // Entries are 28 bytes long, so the second starts at 80 and the third at 108. ANN and BOB with
    // 900 stand before the default entry, which makes the count 3.
    const std::size_t second = 52 + 28, third = 52 + 2 * 28;
    ASSERT_EQ(good.getInteger(48), 3);
    // Each case changes one field of a valid record. A third total of 901 is in range by itself,
    // but it stands below BOB's 900 and breaks the falling order.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {BadValue{0, 2, true, "music switch of 2"}, BadValue{2, 2, true, "verbose of 2"},
               BadValue{16, 100000, false, "a huge window"}, BadValue{8, 5000, false, "a normal width wider than the screen"},
               BadValue{24, 21, true, "a name longer than its field"}, BadValue{25, '\t', true, "a control character"},
               BadValue{48, 11, false, "eleven entries"}, BadValue{48, -1, false, "a negative count"},
               BadValue{second + 1, 0x7F, true, "an entry's name not printable"},
               BadValue{second + 24, -5, false, "a negative total"}, BadValue{third + 24, 901, false, "not best first"},
               BadValue{52 + 24, kMaxTotalScore + 1, false, "a total no game reaches"}});
    // What stands beyond the count means nothing.
    RecordBuffer beyond = good;
    // Gives the fourth entry an impossible name length and the tenth a negative total. With a
    // count of 3 neither is looked at, so leftovers there do not cost the player the file.
    beyond.setByte(52 + 3 * 28, 0xFF);
    beyond.setInteger(52 + 9 * 28 + 24, -1);
    EXPECT_TRUE(korvane::testing::ReadableOptions<TOptions>(beyond));
}

TEST(WordFivediceFiles, NamesAreStoredWhole) {
    EXPECT_EQ(FitName("ANN"), "ANN");
    // The tab and the delete character are dropped, and the letters around them close up.
    EXPECT_EQ(FitName("A\tB\x7F"), "AB");
    // Twenty letters of two bytes each: ten of them, none cut in half.
    std::string accents;
    // One such letter takes two bytes in UTF-8, so 20 letters are 40 bytes and ten of them fill
    // the field.
    for (int i = 0; i < 20; ++i) accents += "\xC3\xA9";
    EXPECT_EQ(FitName(accents).size(), 20u);
    // Nineteen letters leave one byte free, which is too little for a letter of two. It is left
    // out whole, and the name ends at 19 bytes.
    EXPECT_EQ(FitName("ABCDEFGHIJKLMNOPQRS\xC3\xA9"), "ABCDEFGHIJKLMNOPQRS");
    TOptions o;
    // The same name put straight into the options is shortened on writing, so a caller that does
    // not use FitName cannot store half a letter.
    o.PlayerName = "ABCDEFGHIJKLMNOPQRS\xC3\xA9";
    EXPECT_EQ(TOptions::read(o.write())->PlayerName, "ABCDEFGHIJKLMNOPQRS");
}
