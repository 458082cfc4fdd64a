/*
 * Checks the making of a program's word list from raw source lists. A table row gives a spec with
 * a length window and switches, the exclusions give a set of upper-case words, and MakeWordList
 * filters the source words by both into one sorted text. The row parser, the S-form rule and the
 * filter are tested apart, and the filter tests build their specs by hand, so a fault in the table
 * does not show up as a wrong word list.
 */
#include <gtest/gtest.h>

#include "WordListMaker.h"

using namespace korvane::words;

namespace {

// Raw source text with something for each rule to drop or to keep: capitals, an apostrophe, an
// accent in UTF-8, words without a vowel, "cat" twice and one line ending in CR LF.
const char* kLarge =
    "A\nAA\nat\nad\nbox\nboxes\nburqa\ncat\ncats\nCatherine\ncities\ncity\ndon't\nfly\nglass\nhmm\n"
    "iv\nqi\nquite\nquiz\nresum\xc3\xa9\nshit\nxv\ncat\nzebra\nzebras\r\nsupercalifragilistic\n";
const char* kSmall = "at\ncc\nii\nox\nxv\nbox\n";

// A plain spec with every switch left at its default. Each test turns on only the switch it is
// about.
WordListSpec Spec(std::size_t lo, std::size_t hi) {
    WordListSpec s;
    s.program = "p";
    s.file = "p.dic";
    s.minLength = lo;
    s.maxLength = hi;
    s.source = "large";
    return s;
}

}  // namespace

TEST(WordListMaker, KeepsLowerCaseWordsWithVowelsInTheWindow) {
    const auto large = SourceWords(kLarge);
    const auto exclusions = ParseExclusions("# comment\nSHIT\niv XV  # numerals\n");
    EXPECT_EQ(exclusions, (std::set<std::string>{"IV", "SHIT", "XV"}));

    struct Case { WordListSpec spec; const char* text; };
    // The Q rule takes out BURQA, whose Q is followed by A. QI is already too short for this
    // window, and the 20-letter word too long.
    WordListSpec cube = Spec(3, 17);
    cube.qNeedsU = true;
    // BOXES and CATS go although BOX and CAT are too short for 4 to 9: the stem is looked up in
    // the source, not in the finished list.
    WordListSpec nine = Spec(4, 9);
    nine.noSForms = true;
    for (const Case& c : {
             // Names, apostrophes, accents, no-vowel and excluded words go;
             // Y counts as a vowel; one line per word, sorted, once.
             Case{Spec(2, 20), "AD\nAT\nBOX\nBOXES\nBURQA\nCAT\nCATS\nCITIES\nCITY\nFLY\nGLASS\nQI\nQUITE\nQUIZ\n"
                               "SUPERCALIFRAGILISTIC\nZEBRA\nZEBRAS\n"},
             Case{cube, "BOX\nBOXES\nCAT\nCATS\nCITIES\nCITY\nFLY\nGLASS\nQUITE\nQUIZ\nZEBRA\nZEBRAS\n"},
             Case{nine, "BURQA\nCITY\nGLASS\nQUITE\nQUIZ\nZEBRA\n"},
         }) {
        EXPECT_EQ(MakeWordList(c.spec, large, {}, exclusions), c.text);
    }
}

// OX is only in the small list and comes in; AD and QI are only in the large one and stay out.
// Longer words still come from the large list. SHIT appears because this exclusion list does not
// name it.
TEST(WordListMaker, TwoLetterWordsFromTheSmallList) {
    WordListSpec spec = Spec(2, 5);
    spec.twoLettersFromSmall = true;
    const auto exclusions = ParseExclusions("II\nXV\nCC\n");
    EXPECT_EQ(MakeWordList(spec, SourceWords(kLarge), SourceWords(kSmall), exclusions),
              "AT\nBOX\nBOXES\nBURQA\nCAT\nCATS\nCITY\nFLY\nGLASS\nOX\nQUITE\nQUIZ\nSHIT\nZEBRA\n");
}

// The false cases are near misses: MOS and PRINCES are in the source, yet MOSS and PRINCESS are
// words of their own. BUS has no BU to come from, and S alone leaves no stem.
TEST(WordListMaker, SFormsNeedASourceStem) {
    const std::set<std::string> source{"CAT", "BOX", "CITY", "AXE", "MOS", "PRINCES", "GLASS"};
    struct Case { const char* word; bool sForm; };
    // A word ending in SS is no S-form of its stem less S (MOS + S would be MOSES).
    for (const Case& c : {Case{"CATS", true}, Case{"BOXES", true}, Case{"CITIES", true}, Case{"AXES", true},
                          Case{"GLASSES", true}, Case{"MOSS", false}, Case{"PRINCESS", false},
                          Case{"BUS", false}, Case{"CAT", false}, Case{"S", false}}) {
        EXPECT_EQ(IsSForm(c.word, source), c.sForm) << c.word;
    }
}

TEST(WordListMaker, TableRowsAndTheirErrors) {
    std::string error;
    auto specs = ParseWordListTable("# comment\n\ncubewords cubewords.dic 3-17 large q-needs-u # note\n"
                                    "lettertableau JAK.dic 2-5 large two-letters-from-small\n"
                                    "gallows Hangman.dic 5-9 small\n",
                                    &error);
    ASSERT_TRUE(specs) << error;
    ASSERT_EQ(specs->size(), 3u);
    EXPECT_EQ((*specs)[0].file, "cubewords.dic");
    EXPECT_TRUE((*specs)[0].qNeedsU);
    EXPECT_EQ((*specs)[0].maxLength, 17u);
    EXPECT_TRUE((*specs)[1].twoLettersFromSmall);
    EXPECT_EQ((*specs)[2].source, "small");

    // The last text has two rows that are each correct alone; it fails because both name the same
    // program. The row before it fails for a file name that leads out of the folder.
    for (const char* bad : {"p p.dic 3-17\n", "p p.dic 9-3 large\n", "p p.dic 3 large\n", "p p.dic 3-x large\n",
                            "p p.dic 3-9 huge\n", "p p.dic 3-9 large no-plurals\n", "p ../p.dic 3-9 large\n",
                            "p p.dic 3-9 large\np p.dic 3-9 large\n"}) {
        // Cleared each time, or the message of the case before could satisfy the check for a line
        // number.
        error.clear();
        EXPECT_FALSE(ParseWordListTable(bad, &error)) << bad;
        EXPECT_NE(error.find("line "), std::string::npos) << bad;
    }
}
