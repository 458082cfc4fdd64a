// The cubewords model: the shake, scores and percentages, the options
// record.
#include <gtest/gtest.h>

#include <algorithm>

#include "Cubewords.h"

using namespace korvane;
using namespace korvane::cubewords;
using namespace korvane::words;

TEST(CubewordsShake, EachCubeShowsOneOfItsFacesAndTheTableStaysPermuted) {
    CubeTable table;
    Random rng(7);
    const std::string letters = table.Shake(rng);
    ASSERT_EQ(letters.size(), 16u);
    for (std::size_t k = 0; k < 16; ++k) {
        const TCube& cube = table.cubes()[k];
        EXPECT_EQ(cube.top, letters[k]);
        EXPECT_NE(std::find(cube.faces.begin(), cube.faces.end(), cube.top), cube.faces.end());
    }
    // The next shake starts from the permuted table: the same seed on a fresh
    // table gives the same first grid, not the same second one.
    CubeTable fresh;
    Random again(7);
    EXPECT_EQ(fresh.Shake(again), letters);
    const auto before = table.cubes();
    table.Shake(rng);
    std::vector<std::string> a, b;
    for (const auto& c : before) a.emplace_back(c.faces.begin(), c.faces.end());
    for (const auto& c : table.cubes()) b.emplace_back(c.faces.begin(), c.faces.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);  // the same sixteen cubes
}

TEST(CubewordsShake, ShakesUntilTenWordsAndGivesUpOnAPoorList) {
    SortedWordList main(17);
    // Every three-letter string of cube faces that can be traced is a word
    // of some grid, so a list of common short words soon gives ten.
    std::vector<std::string> words;
    for (char a : std::string("AEIOU"))
        for (char b : std::string("TNSRL"))
            for (char c : std::string("AEIOU")) words.push_back(std::string{a, b, c});
    main.assign(ToForm(words, WordForm::Cube));
    WordFinder finder(kCubewordsRules);
    finder.setLists(&main);
    CubeTable table;
    Random rng(3);
    const auto g = ShakeUntilPlayable(table, rng, finder);
    ASSERT_TRUE(g);
    EXPECT_GE(g->solution.size(), kMinimumGridWords);

    SortedWordList poor(17);
    poor.assign({"ZZZQ"});
    finder.setLists(&poor);
    EXPECT_FALSE(ShakeUntilPlayable(table, rng, finder, 50));
}

TEST(CubewordsScore, ByLengthWithQuCountingTwoLetters) {
    const std::pair<const char*, int> cases[] = {{"CAT", 1},    {"CATS", 1},     {"QUA", 1},   {"QUITE", 2},
                                                 {"CASTLE", 3}, {"CASTLES", 5},  {"QUIET", 2}, {"CASTAWAY", 11},
                                                 {"QUIETNESS", 11}};
    for (const auto& [w, points] : cases) EXPECT_EQ(WordScore(w), points) << w;
    EXPECT_EQ(TotalScore({"CAT", "QUITE", "CASTLES"}), 8);
}

TEST(CubewordsScore, PercentagesDropTheFractionAndAreZeroForAGridWithoutWords) {
    WordSearchLists l;
    l.startPuzzle({"CAT", "COT", "CASTLE"});
    l.submit("CAT");
    const GamePercentages p = Percentages(l);
    EXPECT_EQ(p.wordCount, 33);  // 1 x 100 / 3
    EXPECT_EQ(p.wordScore, 20);  // 1 x 100 / 5
    WordSearchLists none;
    none.startPuzzle({});
    EXPECT_EQ(Percentages(none).wordCount, 0);
    EXPECT_EQ(Percentages(none).wordScore, 0);
}

TEST(CubewordsOptions, RecordLayout) {
    TOptions o;
    o.Music = 1;
    o.SoundEffects = 0;
    o.Verbose = 1;
    o.VoiceRate = -3;
    o.NormalWidth = 640;
    o.BestWordCountPercent = 45;
    o.BestWordScorePercent = 38;
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(b.getByte(0), 0);
    EXPECT_EQ(b.getByte(1), 1);
    EXPECT_EQ(b.getInteger(4), -3);
    EXPECT_EQ(b.getInteger(8), 640);
    EXPECT_EQ(b.getByte(68), 1);
    EXPECT_EQ(b.getInteger(72), 45);
    EXPECT_EQ(b.getInteger(76), 38);
    const auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BestWordCountPercent, 45);
    EXPECT_EQ(back->VoiceRate, -3);
}

// Making the grid's last word ends the game: a saved game in play has a
// word still to make, unless its grid (typed in by hand) has none at all.
TEST(CubewordsSavedGame, AGameInPlayHasAWordStillToMake) {
    struct Case {
        const char* what;
        std::vector<std::string> all, made;
        TextSavedGameRead expected;
    };
    const Case cases[] = {
        {"one word still to make", {"CAB", "DAB"}, {"CAB"}, TextSavedGameRead::Ok},
        {"every word made", {"CAB", "DAB"}, {"CAB", "DAB"}, TextSavedGameRead::Damaged},
        {"a grid without a word", {}, {}, TextSavedGameRead::Ok},
    };
    for (const Case& c : cases) {
        TextSavedGame g;
        g.letters = "ABCDEFGHIJKLMNOP";
        g.allWords = c.all;
        g.words = c.made;
        for (const std::string& w : c.all)
            if (std::find(c.made.begin(), c.made.end(), w) == c.made.end()) g.missedWords.push_back(w);
        TextSavedGame back;
        EXPECT_EQ(ParseTextSavedGame(FormatTextSavedGame(CubewordsSavedGame(), g), CubewordsSavedGame(), back),
                  c.expected)
            << c.what;
    }
}
