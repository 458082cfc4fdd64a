// The letter-grid model of cubewords and ninewords: the word path on the
// grid, the four lists, and the text saved game.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "WordSearch.h"

using namespace korvane::words;
using korvane::words::testing::ReadAll;
using korvane::words::testing::ScratchDir;

namespace {
// The tag, the heading and the number of letters on the grid. The tag must match on reading. The
// heading is written out, but another text in its place is accepted.
const TextSavedGameFormat kFormat{"C", "[LETTER CUBES]", 4};
}

// Cells are given as row and column, so CATS puts C and A in the upper row and T and S in the
// lower. Taking (0, 1) and then (1, 1) makes AS and leaves blanks in their places.
TEST(LetterGrid, WordPathTakesAndGivesBackLetters) {
    LetterGrid g(2, 2);
    ASSERT_TRUE(g.setLetters("CATS"));
    EXPECT_FALSE(g.setLetters("CAT"));   // one letter per cell
    EXPECT_FALSE(g.setLetters("CA1S"));  // letters only
    EXPECT_TRUE(g.takeLetter(0, 1));
    EXPECT_TRUE(g.takeLetter(1, 1));
    EXPECT_FALSE(g.takeLetter(0, 1));  // an empty cell is no letter
    EXPECT_EQ(g.word(), "AS");
    EXPECT_EQ(g.letters(), "C T ");
    // The last letter taken was at (1, 1), and (0, 0) meets it only at a corner, so diagonal
    // neighbours count as touching.
    EXPECT_TRUE(g.touchesLastLetter(0, 0));
    // Undoes only the newest step: S returns to its cell and the cursor goes there, while A stays
    // taken.
    ASSERT_TRUE(g.giveBackLastLetter());
    EXPECT_EQ(g.cursor(), (GridCell{1, 1}));
    EXPECT_EQ(g.letters(), "C TS");
    g.takeLetter(1, 0);
    // Moves the cursor off the path, so that its return to (0, 1) below must come from the
    // restore, which goes back to the cell of the first letter taken.
    g.moveCursor(1, 1);
    g.restoreWordCells();  // every letter back, the cursor on the first
    EXPECT_EQ(g.letters(), "CATS");
    EXPECT_EQ(g.cursor(), (GridCell{0, 1}));
    EXPECT_FALSE(g.hasWord());
    EXPECT_FALSE(g.giveBackLastLetter());
}

TEST(LetterGrid, CursorAdvancesInReadingOrderAndWraps) {
    LetterGrid g(2, 3);
    std::vector<GridCell> seen;
    // Seven steps on six cells: the last one shows the wrap from the lower right corner to the
    // first cell.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(g.cursor());
        g.advanceCursor();
    }
    EXPECT_EQ(seen, (std::vector<GridCell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}}));
}

TEST(WordSearchLists, NewWordsMoveFromMissedToMade) {
    WordSearchLists l;
    // NET is given twice but must count once. Otherwise a copy could stay among the missed words
    // after NET is found, and the puzzle would never be solved.
    l.startPuzzle({"TEN", "NET", "NET"});
    EXPECT_EQ(l.allWords.items(), (std::vector<std::string>{"NET", "TEN"}));
    EXPECT_EQ(l.submit("NET"), Submission::NewWord);
    EXPECT_EQ(l.submit("NET"), Submission::AlreadyFound);
    EXPECT_EQ(l.submit("ENT"), Submission::Unknown);
    // Neither the repeat nor the unknown word changes the missed words; only the first NET took
    // one out.
    EXPECT_EQ(l.missedWords.items(), (std::vector<std::string>{"TEN"}));
    EXPECT_FALSE(l.solved());
    l.submit("TEN");
    EXPECT_TRUE(l.solved());
}

TEST(TextSavedGame, WritesCrLfLinesAndReadsThemBack) {
    ScratchDir dir;
    // The grid line keeps the bare Q, while the words are spelt with QU. The list of unknown words
    // is empty on purpose: its heading must still be written, as the reader expects all four.
    TextSavedGame g{"QATS", {"CAT", "QUA", "SAT"}, {"CAT"}, {"QUA", "SAT"}, {}};
    ASSERT_TRUE(WriteTextSavedGame(dir.file("x.gam"), kFormat, g));
    // ReadAll opens the file in binary mode, so the comparison also covers each CR LF.
    EXPECT_EQ(ReadAll(dir.file("x.gam")),
              "C\r\n[LETTER CUBES]\r\nQATS\r\n[ALL WORDS]\r\nCAT\r\nQUA\r\nSAT\r\n[WORDS]\r\nCAT\r\n[MISSED WORDS]\r\n"
              "QUA\r\nSAT\r\n[UNKNOWN WORDS]\r\n[END OF FILE]\r\n");
    TextSavedGame back;
    ASSERT_EQ(ReadTextSavedGame(dir.file("x.gam"), kFormat, back), TextSavedGameRead::Ok);
    EXPECT_EQ(back.letters, "QATS");
    EXPECT_EQ(back.allWords, g.allWords);
    EXPECT_EQ(back.words, g.words);
    EXPECT_EQ(back.missedWords, g.missedWords);
    EXPECT_TRUE(back.unknownWords.empty());
    EXPECT_EQ(ReadTextSavedGame(dir.file("none.gam"), kFormat, back), TextSavedGameRead::NoFile);
}

TEST(TextSavedGame, RefusesOtherTagsAndDamagedFiles) {
    // The shortest kind of valid file: LF line ends, other texts for the heading and the end line,
    // and six letters where the format asks for four.
    const std::string good = "C\n[L]\nABCDEF\n[ALL WORDS]\nCAB\n[WORDS]\n[MISSED WORDS]\nCAB\n[UNKNOWN WORDS]\n[END]\n";
    struct Case {
        const char* what;
        std::string text;
        TextSavedGameRead expected;
    };
    // Each damaged text departs from a valid one in a single point, so the result belongs to the
    // point named. In the last case BAD is no solution word and is still accepted, because it
    // stands among the unknown words.
    const Case cases[] = {
        {"LF lines, a longer letters line", good, TextSavedGameRead::Ok},
        {"another tag", "A\n" + good.substr(2), TextSavedGameRead::WrongTag},
        {"empty file", "", TextSavedGameRead::Damaged},
        {"short letters", "C\n[L]\nABC\n[ALL WORDS]\n[WORDS]\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"no end line", "C\n[L]\nABCD\n[ALL WORDS]\n[WORDS]\n[MISSED WORDS]\n[UNKNOWN WORDS]\n",
         TextSavedGameRead::Damaged},
        {"empty word line", "C\n[L]\nABCD\n[ALL WORDS]\n\n[WORDS]\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"a word that is not letters",
         "C\n[L]\nABCD\n[ALL WORDS]\nCA3\n[WORDS]\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"letters that are not letters", "C\n[L]\nAB D\n[ALL WORDS]\n[WORDS]\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        // The lists as play leaves them: the counts and percentages rest on it.
        {"a word made that is no solution word",
         "C\n[L]\nABCD\n[ALL WORDS]\nCAB\n[WORDS]\nCAB\nDAB\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"a solution word neither made nor missed",
         "C\n[L]\nABCD\n[ALL WORDS]\nCAB\nDAB\n[WORDS]\nCAB\n[MISSED WORDS]\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"a word both made and missed",
         "C\n[L]\nABCD\n[ALL WORDS]\nCAB\n[WORDS]\nCAB\n[MISSED WORDS]\nCAB\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"a missed word that is no solution word",
         "C\n[L]\nABCD\n[ALL WORDS]\n[WORDS]\n[MISSED WORDS]\nCAB\n[UNKNOWN WORDS]\n[END]\n",
         TextSavedGameRead::Damaged},
        {"made and missed words in any case, a word twice",
         "C\n[L]\nABCD\n[ALL WORDS]\nCAB\nDAB\n[WORDS]\ncab\nCAB\n[MISSED WORDS]\nDab\n[UNKNOWN WORDS]\nBAD\n[END]\n",
         TextSavedGameRead::Ok},
    };
    for (const auto& c : cases) {
        // A new object for each text, so nothing read from one case can carry over into the next.
        TextSavedGame g;
        EXPECT_EQ(ParseTextSavedGame(c.text, kFormat, g), c.expected) << c.what;
    }
    TextSavedGame g;
    ASSERT_EQ(ParseTextSavedGame(good, kFormat, g), TextSavedGameRead::Ok);
    // The letters line had ABCDEF; only the four letters that the format asks for are kept.
    EXPECT_EQ(g.letters, "ABCD");
    EXPECT_EQ(g.missedWords, (std::vector<std::string>{"CAB"}));
}
