// The lists this build made for the word games' program folders.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "RecordFile.h"
#include "WordListMaker.h"
#include "WordSolver.h"

using namespace korvane::words;

namespace {

// An unreadable file gives the same empty string as an empty one, so a caller that must tell a
// list is there has to test for empty text.
std::string ReadText(const std::string& path) {
    auto bytes = korvane::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::vector<WordListSpec> Table() {
    std::string error;
    // A table that does not parse is recorded as a failure with the parser's error, and the caller
    // gets an empty vector instead of a dereferenced empty result.
    auto specs = ParseWordListTable(ReadText(KORVANE_WORDLIST_TABLE), &error);
    EXPECT_TRUE(specs) << error;
    return specs ? *specs : std::vector<WordListSpec>{};
}

std::string ListPath(const std::string& program, const std::string& file) {
    return std::string(KORVANE_GAMES_DIR) + "/" + program + "/Dictionary/" + file;
}

std::vector<std::string> Words(const std::string& program, const std::string& file) {
    return ParseWordLines(ReadText(ListPath(program, file)));
}

// The binary search needs the words in ascending byte order.
bool Holds(const std::vector<std::string>& words, const std::string& w) {
    return std::binary_search(words.begin(), words.end(), w);
}

// One argument for the shell: the checkout or the temporary folder may have
// spaces or quotes in its path.
std::string ShellArg(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

}  // namespace

// Checks the form of each list in the table first, then makes the list again in memory from the
// same sources and compares the bytes. The next test does the comparison through the program
// itself.
TEST(GeneratedLists, EveryListIsCleanSortedAndRemade) {
    const auto exclusions = ParseExclusions(ReadText(KORVANE_WORDLIST_EXCLUDE));
    std::map<std::string, std::vector<std::string>> sources;
    for (const auto& src : WordSources())
        sources[src.name] = SourceWords(ReadText(std::string(KORVANE_WORDLIST_DICT_DIR) + "/" + src.file));

    // Every row of the table was read (a row is a line left once its
    // comment and spaces are taken off).
    const auto specs = Table();
    std::size_t rows = 0;
    const std::string table = ReadText(KORVANE_WORDLIST_TABLE);
    for (std::size_t start = 0; start < table.size();) {
        std::size_t end = table.find('\n', start);
        // A last line without a newline ends at the end of the text.
        if (end == std::string::npos) end = table.size();
        // The line stops at its newline or at the first #, whichever comes first. When no #
        // follows, find gives npos, the largest value, and min keeps end; a # on a later line lies
        // beyond end and is ignored too.
        const std::string line = table.substr(start, std::min(end, table.find('#', start)) - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++rows;
        start = end + 1;
    }
    // A floor on the row count, since the loop below would check nothing for an empty table.
    ASSERT_GE(rows, 9u);
    ASSERT_EQ(specs.size(), rows);
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.file);
        const std::string text = ReadText(ListPath(spec.program, spec.file));
        // This has to stop the test, because back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        // With a final newline the find below succeeds for every word. Otherwise end would be
        // npos, and end + 1 would wrap start round to 0.
        ASSERT_EQ(text.back(), '\n');
        // Empty sorts before any word, so the first word passes the order check.
        std::string previous;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            const std::string w = text.substr(start, end - start);
            start = end + 1;
            ASSERT_FALSE(w.empty());
            ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << w;
            ASSERT_GE(w.size(), spec.minLength) << w;
            ASSERT_LE(w.size(), spec.maxLength) << w;
            ASSERT_LT(previous, w);  // byte order, no duplicates
            previous = w;
        }
        // The same bytes every run: making it again gives the file.
        EXPECT_EQ(MakeWordList(spec, sources[spec.source], sources["small"], exclusions), text);
        const std::string package = FindWordSource(spec.source)->package;
        EXPECT_EQ(ReadText(ListPath(spec.program, package + ".copyright")),
                  ReadText("/usr/share/doc/" + package + "/copyright"));
    }
}

TEST(GeneratedLists, AnotherRunWritesTheSameBytes) {
    // The process number keeps test programs running at the same time out of each other's folder;
    // whatever an earlier run left under that name is removed first.
    const auto out = std::filesystem::temp_directory_path() / ("korvane-wordlists-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string command = ShellArg(KORVANE_MAKEWORDLISTS) + " --table " + ShellArg(KORVANE_WORDLIST_TABLE) +
                                " --exclude " + ShellArg(KORVANE_WORDLIST_EXCLUDE) + " --games " +
                                ShellArg(out.string()) + " --dict " + ShellArg(KORVANE_WORDLIST_DICT_DIR);
    // Without a successful run there is nothing to compare, so the test stops here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& spec : Table()) {
        for (const std::string file : {spec.file, FindWordSource(spec.source)->package + ".copyright"}) {
            const auto again = (out / spec.program / "Dictionary" / file).string();
            EXPECT_EQ(ReadText(again), ReadText(ListPath(spec.program, file))) << again;
        }
    }
    std::filesystem::remove_all(out);
}

TEST(GeneratedLists, ChosenWordsAreInOrOut) {
    const auto nine = Words("ninewords", "ninewords.dic");
    EXPECT_TRUE(Holds(nine, "GLASS"));
    EXPECT_FALSE(Holds(nine, "CATS"));
    EXPECT_FALSE(Holds(nine, "BOXES"));
    // words ending in SS stay, although MOS, PRES and PRINCES are source words
    for (const char* w : {"MOSS", "PRESS", "PRINCESS"}) EXPECT_TRUE(Holds(nine, w)) << w;
    // Ends in ES, not SS, so what keeps GLASS in the list does not cover it.
    EXPECT_FALSE(Holds(nine, "GLASSES"));

    const auto cube = Words("cubewords", "cubewords.dic");
    EXPECT_TRUE(Holds(cube, "QUITE"));
    for (const auto& w : cube) ASSERT_TRUE(EveryQHasU(w)) << w;

    const auto jak = Words("lettertableau", "JAK.dic");
    EXPECT_TRUE(Holds(jak, "AT"));
    // Roman numerals are not to count as words, even in a list that holds two-letter words such as
    // AT.
    for (const char* w : {"II", "XV", "CC"}) EXPECT_FALSE(Holds(jak, w)) << w;
}

TEST(GeneratedLists, LengthsTheGamesDrawFrom) {
    auto countOfLength = [](const std::vector<std::string>& words, std::size_t n) {
        return std::count_if(words.begin(), words.end(), [n](const std::string& w) { return w.size() == n; });
    };
    const auto trail = Words("lettertrail", "lettertrail.dic");
    // Each length from 4 to 10 needs a word of its own; plenty of one length does not make up for
    // another.
    for (std::size_t n = 4; n <= 10; ++n) EXPECT_GT(countOfLength(trail, n), 0) << n;
    EXPECT_GE(countOfLength(Words("letterdice", "words.txt"), 8), 2);
    const auto yel = Words("anagrammer", "YEL.dic");
    for (std::size_t n = 5; n <= 9; ++n) EXPECT_GT(countOfLength(yel, n), 0) << n;
}

TEST(GeneratedLists, LetterdropHasEnoughLevels) {
    SortedWordList main(kLetterdropRules.mainSentinel);
    ASSERT_TRUE(main.load(ListPath("letterdrop", "LetterDrop.dic")));
    WordFinder finder(kLetterdropRules);
    finder.setLists(&main);
    std::vector<std::string> found;
    int suitable = 0;
    for (const auto& w : main.words()) {
        if (w.size() != 6) continue;
        finder.FindAllWords(w, found);
        // The counter rises only when the size is from 21 to 42, because && stops at the first
        // false condition: 20 or 43 words found leave it alone. The 61st suitable word ends the
        // search. Words are counted, not sets of letters, so two anagrams count as two.
        if (found.size() >= 21 && found.size() <= 42 && ++suitable > 60) break;
    }
    EXPECT_GT(suitable, 60);
}

TEST(GeneratedLists, NinewordsReachesEveryGameType) {
    SortedWordList main(kNinewordsRules.mainSentinel);
    ASSERT_TRUE(main.load(ListPath("ninewords", "ninewords.dic")));
    // Nothing is loaded into the user list, so the result does not depend on a player's own words.
    SortedWordList user(kNinewordsRules.userSentinel);
    WordFinder finder(kNinewordsRules);
    finder.setLists(&main, &user);
    std::vector<std::string> found;
    std::array<bool, 3> reached{};  // 10-25, 26-60, 61 or more
    for (const auto& w : main.words()) {
        if (w.size() != 9) continue;
        std::string letters = w;
        // Nine rotations put each letter first once, ABCDEFGHI becoming BCDEFGHIA and so on. Each
        // arrangement is solved and counted by itself, so one word may reach more than one of the
        // ranges.
        for (int r = 0; r < 9; ++r) {
            finder.FindAllWords(letters, found);
            const auto n = found.size();
            // Fewer than 10 words found reaches no range; 25 falls in the first, 26 in the second
            // and 61 in the third.
            if (n >= 10 && n <= 25) reached[0] = true;
            else if (n >= 26 && n <= 60) reached[1] = true;
            else if (n >= 61) reached[2] = true;
            std::rotate(letters.begin(), letters.begin() + 1, letters.end());
        }
        // Looked at once per word, after its nine rotations, to spare solving the rest of the list
        // when all three ranges are reached.
        if (reached[0] && reached[1] && reached[2]) break;
    }
    EXPECT_TRUE(reached[0]);
    EXPECT_TRUE(reached[1]);
    EXPECT_TRUE(reached[2]);
}
