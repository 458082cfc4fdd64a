// What the player hears of clues and words, and the clue review.
#include <gtest/gtest.h>

#include "ClueText.h"

namespace cluegrid {
namespace {

// The enumeration cuts the word into groups: a comma becomes a blank, while a dash or an
// apostrophe is kept. It counts only in brackets at the end of the clue, with trailing blanks
// ignored. For "(2,,3-2)" the letters ABCDEFG split as AB, CDE and FG, and the doubled comma still
// gives one blank. The last case holds a number too large for an int, and the word must come back
// unchanged.
TEST(ClueText, WordsAreLaidOutByTheEnumeration) {
    struct Case {
        const char* word;
        const char* clue;
        const char* laidOut;
    } cases[] = {
        {"NEWYORK", "004. Big Apple city (3,4)", "NEW YORK"},
        {"ONCEOVER", "Quick look (4-4)", "ONCE-OVER"},
        {"OCLOCK", "Time word (1'5)  ", "O'CLOCK"},
        {"NEWYORK", "City [3,4]", "NEW YORK"},
        {"NEWYORK", "City (3 4)", "NEWYORK"},        // a blank is no separator
        {"NEWYORK", "City (three)", "NEWYORK"},
        {"NEWYORK", "City (7)", "NEWYORK"},
        {"NEWYORK", "City (9)", "NEWYORK"},          // shorter than the total
        {"NEWYORK", "City (5)", "NEWYO"},            // letters beyond the total dropped
        {"NEWYORK", "City ()", "NEWYORK"},
        {"NEWYORK", "City 3,4)", "NEWYORK"},
        {"NEWYORK", "City (3,4) again", "NEWYORK"},
        {"H..SE", "Home (2,3)", "H. .SE"},
        {"ABCDEFG", "Odd (2,,3-2)", "AB CDE-FG"},
        {"ABC", "Huge (99999999999999)", "ABC"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWithEnumeration(c.word, c.clue), c.laidOut) << c.word << " " << c.clue;
}

// The doubled full stops and closing brackets belong to the exact text handed to speech, so a
// change to the punctuation fails here. Blanks are put after commas, and a dash in the enumeration
// is spoken as a word.
TEST(ClueText, CluesAreReadWithNumberDirectionAndEnumeration) {
    EXPECT_EQ(ClueReading("007. Not in order (4,3)", true), "007 down.. Not in order. (4, 3))");
    EXPECT_EQ(ClueReading("012. Plain clue", false), "012 across.. Plain clue");
    EXPECT_EQ(ClueReading("003. Split (5-3,2)", false), "003 across.. Split. (5 dash 3, 2))");
    // A parenthesis inside the clue cuts the text there.
    EXPECT_EQ(ClueReading("001. See (a) above (5)", false), "001 across.. See. (a) above (5))");
    EXPECT_EQ(ClueNumberText("010. x", true), "010 down.");
    EXPECT_EQ(SpokenEnumeration("001. No enumeration"), "");
}

// Two unknown letters in a row are spelled one by one, three are gathered into "3 dots". The count
// said first takes in letter squares, dots included, but no separators: O'CLOCK has 6 although its
// clue says 7.
TEST(ClueText, WordsAreReadSpelledAndSpelledPhonetically) {
    const std::string clue = "004. Big Apple city (3,4)";
    EXPECT_EQ(WordReading("NEWYORK", clue, true), "NEW YORK");
    EXPECT_EQ(WordReading("NEW YORK", "(7)", true), "NEW YORK");
    EXPECT_EQ(WordReading("NEWY.RK", clue, false), "N, E, W,  space, Y, dot, R, K, .");
    EXPECT_EQ(SpelledWord("H..SE", "(5)", true), "5 letters, H, dot, dot, S, E, .");
    EXPECT_EQ(SpelledWord("H..SE", "(5)", false), "H, dot, dot, S, E, .");
    EXPECT_EQ(SpelledWord("A...B", "(5)", false), "A, 3 dots, B, .");
    EXPECT_EQ(SpelledWord("O'CLOCK", "(7)", true), "6 letters, O,  apostrophe, C, L, O, C, K, .");
    EXPECT_EQ(PhoneticWord("KL..", "(4)", true, korvane::SpellTable::LimaSpace),
              "4 letters, Kee-low, Lima, dot, dot, .");
    EXPECT_EQ(PhoneticWord("AB", "(1,1)", false, korvane::SpellTable::LimaSpace), "Alpha, space, Bravo, .");
    EXPECT_EQ(PadWithDots("HO", 5), "HO...");
    EXPECT_EQ(CountLetterCells("O'CL.CK"), 6);
    EXPECT_EQ(CountUnknownLetters(".O.SE"), 2);
}

// A run of two or more underscores or hyphens becomes the same phrase whatever its length, while a
// single hyphen stays. The phrase brings its own closing blank, which is why two blanks stand
// before "(5)".
TEST(ClueText, BlanksInCluesBecomeSpeakable) {
    std::vector<std::string> items{"001. Door ____ (5)", "002. ___ and ___ (3)", "003. Well-known -- to all (5)",
                                   "004. A - B (3)", "005. Mixed __ and -- (4)"};
    MarkClueBlanks(items);
    EXPECT_EQ(items[0], "001. Door . dot, dot, dot.  (5)");
    EXPECT_EQ(items[1], "002. . dot, dot, dot.  and . dot, dot, dot.  (3)");
    EXPECT_EQ(items[2], "003. Well-known . dot, dot, dot.  to all (5)");
    EXPECT_EQ(items[3], "004. A - B (3)");
    EXPECT_EQ(items[4], "005. Mixed . dot, dot, dot.  and . dot, dot, dot.  (4)");
}

// Separators must match in place and kind, and a dot in the layout takes any letter. The last
// argument counts letters without separators, so "NE.-..." goes with 6.
TEST(ClueText, MatchesFitTheLayoutOfTheEnumeration) {
    EXPECT_TRUE(MatchFitsLayout("NEW YORK", "NEW YORK", 7));
    EXPECT_FALSE(MatchFitsLayout("NEWYORK", "NEW YORK", 7));
    EXPECT_FALSE(MatchFitsLayout("NEWT-ARK", "NEW YORK", 7));
    EXPECT_TRUE(MatchFitsLayout("NEW-ARK", "NE.-...", 6));
    EXPECT_TRUE(MatchFitsLayout("NEWYORK", "NEWYORK", 7));
    EXPECT_FALSE(MatchFitsLayout("NEW YORK", "NEWYORK", 7));
    EXPECT_TRUE(MatchFitsLayout("HOUSE", ".O.SE", 5));
}

// With an x in front and the caret at 2, the character to the left of the caret is the one named.
// At 0 nothing stands to the left, hence "End of text." The bytes 91 to 94 are the curly quotes of
// Windows-1252, one byte each.
TEST(ClueText, ReviewNamesEveryCharacter) {
    struct Case {
        char c;
        const char* said;
    } cases[] = {{' ', "Space."}, {'!', "Exclamation point."}, {'"', "Double quote."}, {'#', "Number sign."},
                 {'$', "Dollar sign."}, {'%', "Per cent."}, {'&', "and."}, {'\'', "Apostrophe."},
                 {'(', "Open parenthesis."}, {')', "Close parenthesis."}, {'*', "Asterisk."}, {'+', "Plus."},
                 {',', "Comma."}, {'-', "Dash."}, {'.', "Dot."}, {'/', "Forward slash."}, {'7', "7."},
                 {'Q', "Q."}, {'q', "q."}, {':', "Colon."}, {';', "Semi colon."}, {'?', "Question mark."},
                 {'@', "At."}, {'\\', "Back slash."}, {'_', "Underscore."}, {'~', "Tilde."},
                 {'\x91', "Open quote."}, {'\x92', "Close quote."}, {'\x93', "Open quotes."},
                 {'\x94', "Close quotes."}, {'\xE9', "Unknown character."}, {'<', "Unknown character."}};
    for (const auto& c : cases) EXPECT_EQ(ReviewCharacterText(std::string("x") + c.c, 2), c.said) << c.c;
    EXPECT_EQ(ReviewCharacterText("abc", 0), "End of text.");
}

// Positions count from 0. "001. " takes five characters, so the first step to the right lands on
// 5. A hyphen inside a word does not divide it, but one at the start is spoken, and a blank is not
// the start of a word.
TEST(ClueText, ReviewWordsAndCaret) {
    const std::string clue = "001. cross-word puzzle (5,6)";
    const int at = MoveReviewCaret(clue, 0, TCaretKey::WordRight);
    EXPECT_EQ(at, 5);
    EXPECT_EQ(ReviewWordText(clue, at), "cross-word");
    EXPECT_EQ(ReviewWordText(clue, MoveReviewCaret(clue, clue.size(), TCaretKey::WordLeft)), "(5,6)");
    EXPECT_EQ(ReviewWordText("a -b c", 2), ", dash,b");
    EXPECT_EQ(ReviewWordText("a - c", 2), ", dash,");
    EXPECT_EQ(ReviewWordText("a b", 1), "Not the start of a word.");
    EXPECT_EQ(MoveReviewCaret(clue, 0, TCaretKey::Left), 0);
    EXPECT_EQ(MoveReviewCaret(clue, 3, TCaretKey::End), static_cast<int>(clue.size()));
    EXPECT_EQ(MoveReviewCaret(clue, 9, TCaretKey::WordLeft), 5);
}

}  // namespace
}  // namespace cluegrid
