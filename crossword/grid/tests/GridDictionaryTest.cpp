// The grid's dictionary: loading, lookups, adding and deleting, pattern and
// anagram searches, enumerations.
#include "GridFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

const std::vector<std::string> kWords{
    "cat", "ICE CREAM", "Cot", "ATE", "EAT", "CUT", "TEA", "ETA", "JACK-IN-THE-BOX", "COAT", "ICE-CREAM CONE", "HELLO",
};

struct DictFixture {
    TempDir dir;
    TXWordGrid grid;
    std::vector<std::string> messages;
    std::string path = dir.File("test.dic");
    DictFixture() {
        WriteFile(path, CrLf(kWords));
        grid.OnMessage = [this](const std::string& t, TMessageKind) { messages.push_back(t); };
        grid.SetDictionaryName(path);
    }
};

}  // namespace

TEST(GridText, EnumerationsAndPatterns) {
    struct Enum {
        std::string phrase, enumeration;
    };
    for (const auto& c : std::vector<Enum>{{"ICE-CREAM CONE", " (3-5,4)"},
                                           {"HELLO", " (5)"},
                                           {"ICE CREAM", " (3,5)"},
                                           {"JACK-IN-THE-BOX", " (4-2-3-3)"},
                                           {"O'NEILL", " (6)"},
                                           {"", " (0)"}})
        EXPECT_EQ(PhraseEnumeration(c.phrase), c.enumeration) << c.phrase;

    struct Match {
        std::string word, pattern;
        bool condense, matches;
    };
    for (const auto& c : std::vector<Match>{{"CAT", "C.T", true, true},
                                            {"cat", "C.T", false, true},
                                            {"COAT", "C.T", true, false},
                                            {"ICE CREAM", "ICE.REAM", true, true},
                                            {"ICE CREAM", "ICE.REAM", false, false},
                                            {"ICE CREAM", "ICE.CREAM", false, true},
                                            {"ICE-CREAM", "ICE CREAM", false, false},
                                            {"ICE CREAM", "ICE CREAM", false, true},
                                            {"DOG", "...", true, true}})
        EXPECT_EQ(MatchesPattern(c.word, c.pattern, c.condense), c.matches) << c.word << " ~ " << c.pattern;

    EXPECT_EQ(Condensed("Jack-in-the-box 0'9"), "Jackinthebox0");
}

TEST(GridText, SignaturesAndCounts) {
    EXPECT_EQ(LetterSignature("TEA"), LetterSignature("EAT"));
    EXPECT_NE(LetterSignature("TEA"), LetterSignature("tea"));
    EXPECT_EQ(LetterSignature("EEE")[4], '3');
    EXPECT_EQ(LetterSignature(std::string(10, 'E'))[4], ':');
    EXPECT_EQ(LetterCount("ICE-CREAM cone"), 8);
    EXPECT_TRUE(IsLettersOnly("IceCream"));
    EXPECT_TRUE(IsLettersOnly(""));
    EXPECT_FALSE(IsLettersOnly("ICE CREAM"));
}

TEST(GridDictionary, LoadsUpperCaseAndLooksUpCondensedForms) {
    DictFixture f;
    ASSERT_EQ(f.grid.Dictionary().size(), kWords.size());
    EXPECT_EQ(f.grid.Dictionary()[0], "CAT");
    EXPECT_TRUE(f.grid.WordIsInDictionary("ICECREAM"));
    EXPECT_FALSE(f.grid.WordIsInDictionary("ICE"));
    EXPECT_FALSE(f.grid.WordIsInDictionary("icecream"));
    EXPECT_FALSE(f.grid.WordIsInDictionary(""));

    std::string word = "ICECREAM", enumeration;
    f.grid.WordEnumeration(word, enumeration);
    EXPECT_EQ(word, "ICE CREAM");
    EXPECT_EQ(enumeration, " (3,5)");
    word = "ZEBRA";
    f.grid.WordEnumeration(word, enumeration);
    EXPECT_EQ(word, "ZEBRA");
    EXPECT_EQ(enumeration, " (5)");
}

TEST(GridDictionary, MissingFileReportsAndLeavesTheListEmpty) {
    TempDir dir;
    TXWordGrid g;
    std::vector<std::string> messages;
    g.OnMessage = [&](const std::string& t, TMessageKind k) {
        messages.push_back(t);
        EXPECT_EQ(k, TMessageKind::Error);
    };
    const std::string name = dir.File("none.dic");
    g.SetDictionaryName(name);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot load dictionary '" + name + "'"});
    EXPECT_TRUE(g.Dictionary().empty());
    EXPECT_FALSE(g.AddWordToDictionary("WORD"));  // a missing file is not created
}

TEST(GridDictionary, AddingAndDeletingWords) {
    DictFixture f;
    // Present in condensed form: refused, and said so only without the prompt.
    EXPECT_FALSE(f.grid.AddWordToDictionary("ice-cream", false));
    EXPECT_EQ(f.messages, std::vector<std::string>{"The word is already in the dictionary."});
    f.messages.clear();
    EXPECT_FALSE(f.grid.AddWordToDictionary("ICECREAM", true));
    EXPECT_FALSE(f.grid.AddWordToDictionary("ICECREAM"));
    EXPECT_TRUE(f.messages.empty());

    // A new word is appended in upper case and found afterwards.
    EXPECT_TRUE(f.grid.AddWordToDictionary("zebra", false));
    EXPECT_TRUE(f.grid.WordIsInDictionary("ZEBRA"));
    EXPECT_EQ(f.grid.Dictionary().back(), "ZEBRA");
    EXPECT_EQ(ReadFile(f.path), CrLf(kWords) + "ZEBRA\r\n");

    // The phrase prompt lays the word out; Cancel adds nothing.
    f.grid.OnPhrasePrompt = [](std::string& w) {
        if (w == "HOTDOG") w = "hot dog";
        return w != "NOPE";
    };
    EXPECT_TRUE(f.grid.AddWordToDictionary("hotdog", true));
    EXPECT_EQ(f.grid.Dictionary().back(), "HOT DOG");
    EXPECT_FALSE(f.grid.AddWordToDictionary("nope", true));
    EXPECT_FALSE(f.grid.WordIsInDictionary("NOPE"));

    // A line break or another control character never reaches the file.
    const std::string before = ReadFile(f.path);
    EXPECT_FALSE(f.grid.AddWordToDictionary("UO\nTA"));
    EXPECT_FALSE(f.grid.AddWordToDictionary(std::string("QU\0KE", 5), false));
    EXPECT_EQ(ReadFile(f.path), before);

    // A file whose last line has no line end keeps that line whole.
    WriteFile(f.path, "ONE\r\nTWO");
    f.grid.SetDictionaryName(f.path);
    EXPECT_TRUE(f.grid.AddWordToDictionary("three"));
    EXPECT_EQ(ReadFile(f.path), "ONE\r\nTWO\r\nTHREE\r\n");

    EXPECT_TRUE(f.grid.DeleteWordFromDictionary("two"));
    EXPECT_FALSE(f.grid.DeleteWordFromDictionary("four"));
    EXPECT_EQ(ReadFile(f.path), "ONE\r\nTHREE\r\n");

    // Without a dictionary name nothing is added.
    TXWordGrid none;
    EXPECT_FALSE(none.AddWordToDictionary("WORD", false));
}

TEST(GridDictionary, FindMatches) {
    DictFixture f;
    std::vector<std::string> m;
    f.grid.FindMatches("C.T", m);
    EXPECT_EQ(m, (std::vector<std::string>{"CAT", "COT", "CUT"}));
    f.grid.FindMatches("ICE.REAM", m);
    EXPECT_EQ(m, (std::vector<std::string>{"ICE CREAM"}));
    f.grid.SetSearchSingleWords(true);
    f.grid.FindMatches("ICE.REAM", m);
    EXPECT_TRUE(m.empty());
    f.grid.FindMatches("C.T", m);
    EXPECT_EQ(m, (std::vector<std::string>{"CAT", "COT", "CUT"}));
    f.grid.SetSearchSingleWords(false);

    f.grid.FindMatches("I", m);
    EXPECT_EQ(m, (std::vector<std::string>{"ICE CREAM", "ICE-CREAM CONE"}));
    f.grid.FindMatches("TEA", m);
    EXPECT_EQ(m, (std::vector<std::string>{"ATE", "EAT", "ETA", "TEA"}));
    f.grid.FindMatches("ECMRAIEC", m);
    EXPECT_EQ(m, (std::vector<std::string>{"ICE CREAM"}));
    EXPECT_TRUE(f.messages.empty());

    // An anagram candidate that does not begin with a letter is reported.
    WriteFile(f.path, CrLf({"'TEA", "TEA"}));
    f.grid.SetDictionaryName(f.path);
    f.grid.FindMatches("EAT", m);
    EXPECT_EQ(m, std::vector<std::string>{"TEA"});
    EXPECT_EQ(f.messages, std::vector<std::string>{"Index for strlReference is out of range."});
}

TEST(GridDictionary, SuggestionPatternsAndWordInsertion) {
    DictFixture f;
    TXWordGrid& g = f.grid;
    g.SetAutoAddToDictionary(false);
    MakeGrid(g, {"C0T", "111", "111"});
    g.SetSkeletonMode(xsmOneWay);
    g.SetGridMode(xgmSolution);
    g.FindWordAt(1, 1);
    g.BuildPattern(g.CellContents());
    EXPECT_EQ(g.Pattern(), "C.T");
    EXPECT_EQ(g.FillSuggestionList(), (std::vector<std::string>{"CAT", "COT", "CUT"}));

    // The word choice: the view answers with COT.
    struct Chooser : TGridView {
        std::vector<std::string> offered;
        bool ChooseSuggestion(const std::vector<std::string>& words, std::string& chosen) override {
            offered = words;
            chosen = "COT";
            return true;
        }
    } view;
    g.SetView(&view);
    g.SuggestWord(false);
    EXPECT_EQ(view.offered.size(), 3u);
    EXPECT_EQ(g.CellContents().substr(0, 3), "COT");
    EXPECT_EQ(g.CurrentWordLength(), 0);

    // A word all known or all unknown offers nothing.
    view.offered.clear();
    g.FindWordAt(1, 1);
    g.SuggestWord(false);
    EXPECT_TRUE(view.offered.empty());
    g.SetView(nullptr);
}
