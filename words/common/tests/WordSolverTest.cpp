#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "WordSolver.h"

using namespace korvane::words;

namespace {

using Words = std::vector<std::string>;

SortedWordList MakeList(const Words& words, std::size_t sentinel, WordForm form = WordForm::AsWritten) {
    SortedWordList list(sentinel);
    list.assign(ToForm(words, form));
    return list;
}

Words Sorted(Words w) {
    std::sort(w.begin(), w.end());
    return w;
}

}  // namespace

// The grid, row by row (Q is the Qu cube):
//   C A T E
//   S O E N
//   Q I L D
//   A U R K
TEST(CubewordsFinder, FindsEveryTraceableWordOnce) {
    const std::string grid = "CATESOENQILDAURK";
    const auto main = MakeList({"AT", "SO", "COT", "TOOT", "TEN", "QUOTE", "QUA", "QUIT", "NET", "TENT", "KITE",
                                "LIDO", "DOLE"},
                               17, WordForm::Cube);
    const auto user = MakeList({"RILE", "QUAKE", "QUOTA"}, 17, WordForm::Cube);
    WordFinder finder(kCubewordsRules);
    finder.setLists(&main, &user);
    Words found;
    ASSERT_TRUE(finder.FindAllWords(grid, found));
    // COT: two diagonal steps. TEN and QUOTE: two E cubes, two paths, listed
    // once. QUA: two cubes, one of them Qu, looked up as three letters.
    // RILE: only in the user list, and no main word begins with RIL.
    // QUOTA: a user word written with QU, found through the Qu cube.
    // Not found: AT, SO (two letters), TOOT and TENT (a cube used twice),
    // QUIT, KITE, LIDO, DOLE (cubes not touching), QUAKE (no path).
    EXPECT_EQ(found, (Words{"COT", "NET", "QUA", "QUOTA", "QUOTE", "RILE", "TEN"}));
}

TEST(CubewordsFinder, LongestPathIsSixteenCubesAndSeventeenLetters) {
    // A snake through all sixteen cubes, starting on the Qu cube.
    const std::string grid = "QABCGFEDHIJKONML";
    const auto main = MakeList({"QUABCDEFGHIJKLMNO", "QUABCDEFGHIJKLMN"}, 17, WordForm::Cube);
    WordFinder finder(kCubewordsRules);
    finder.setLists(&main);
    Words found;
    finder.FindAllWords(grid, found);
    EXPECT_EQ(found, (Words{"QUABCDEFGHIJKLMN", "QUABCDEFGHIJKLMNO"}));
}

// Letters in reading order; E (position 4) is the centre.
TEST(NinewordsFinder, EveryResultHoldsTheCentreLetter) {
    const std::string letters = "STABERLON";
    const auto main = MakeList({"ARE", "STAB", "STABLE", "STONE", "STONER", "BOAT", "BOATS", "SEES", "NOBLER",
                                "BLOATERS", "BALERS"},
                               9);
    const auto user = MakeList({"BLOATER", "ORNATE"}, 17);
    WordFinder finder(kNinewordsRules);
    finder.setLists(&main, &user);
    Words found;
    ASSERT_TRUE(finder.FindAllWords(letters, found));
    // STAB lacks E and is no result, yet STABLE is; STONE and STONER both;
    // ARE is too short; SEES needs two E's; BOAT and BOATS lack E; BLOATER
    // and ORNATE are only in the user list.
    EXPECT_EQ(Sorted(found), (Words{"BALERS", "BLOATER", "BLOATERS", "NOBLER", "ORNATE", "STABLE", "STONE", "STONER"}));
    EXPECT_TRUE(finder.ContainsTargetLetter("TREE"));
    EXPECT_FALSE(finder.ContainsTargetLetter("STAB"));
}

TEST(NinewordsFinder, SentinelIsNeverAWord) {
    const auto main = MakeList({"ZZZZ", "ZEBRA"}, 9);
    const auto user = MakeList({}, 17);
    WordFinder finder(kNinewordsRules);
    finder.setLists(&main, &user);
    Words found;
    ASSERT_TRUE(finder.FindAllWords("ZZZZZZZZZ", found));
    EXPECT_EQ(found, Words{"ZZZZ"});
    const auto noZ = MakeList({"ZEBRA"}, 9);
    finder.setLists(&noZ, &user);
    finder.FindAllWords("ZZZZZZZZZ", found);
    EXPECT_TRUE(found.empty());
}

TEST(LetterdropFinder, FindsExactlyTheWordsMadeOfTheSixLetters) {
    const std::string letters = "TASTER";
    const Words list{"AT", "ART", "RAT", "TAR", "STAR", "START", "TART", "TARTS", "TASTE", "TASTER", "TREATS",
                     "STREET", "TEST", "TESTS", "SET", "EAT", "TEA", "SEAT", "STATE", "STARE", "TEASER", "TATTERS",
                     "PEST", "TREAT", "STATER", "TASTERS", "ERST"};
    const auto main = MakeList(list, 9);
    WordFinder finder(kLetterdropRules);
    finder.setLists(&main);
    Words found;
    ASSERT_TRUE(finder.FindAllWords(letters, found));

    // Expected: every word of 3 to 6 letters whose letters are among the
    // six, each used at most as often as it occurs.
    std::map<char, int> have;
    for (char c : letters) ++have[c];
    Words expected;
    for (const auto& w : list) {
        std::map<char, int> need;
        for (char c : w) ++need[c];
        bool fits = w.size() >= 3 && w.size() <= 6;
        for (auto [c, n] : need) fits = fits && have[c] >= n;
        if (fits) expected.push_back(w);
    }
    EXPECT_EQ(found.size(), expected.size());  // each once
    EXPECT_EQ(Sorted(found), Sorted(expected));
}

TEST(WordFinder, LettersThatDoNotFitGiveNothing) {
    const auto main = MakeList({"CAT"}, 9);
    WordFinder finder(kLetterdropRules);
    Words found{"OLD"};
    EXPECT_FALSE(finder.FindAllWords("CATSAT", found));  // no list yet
    EXPECT_TRUE(found.empty());
    finder.setLists(&main);
    EXPECT_FALSE(finder.FindAllWords("CAT", found));
    EXPECT_TRUE(finder.FindAllWords("xcatyz", found));
    EXPECT_EQ(found, Words{"CAT"});
}
