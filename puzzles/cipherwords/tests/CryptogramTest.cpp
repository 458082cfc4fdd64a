/*
 * Checks the puzzle's rules without a window: the generator, the cracking of letters, the moves,
 * the statistics and the two fixed-size records. Small supplies a word list that can always yield
 * a full alphabet, and Puzzle builds a known position from chosen words. The generator is run over
 * fixed seeds, so a failure can be repeated. For the records, a valid one is written first, then
 * damaged one field at a time by byte offset, and read has to refuse each damaged copy.
 */
#include "Cryptogram.h"

#include "Counts.h"

#include <gtest/gtest.h>

#include <set>

#include "NumericLocale.h"
#include "RecordCases.h"

using namespace cipherwords;
using korvane::RecordBuffer;

namespace {

// A small dictionary: 26 made-up words of each length 3 to 15, every
// length holding every letter.
Dictionary Small() {
    std::vector<std::string> words;
    for (int len = MinLength; len <= MaxLength; ++len)
        for (int k = 0; k < 26; ++k) {
            std::string w;
            // Steps 7 letters at a time modulo 26. As 7 and 26 share no factor, no letter repeats
            // within a word: k = 25 with length 3 gives ZGN.
            for (int i = 0; i < len; ++i) w += char('A' + (k + i * 7) % 26);
            words.push_back(w);
        }
    Dictionary d;
    d.assign(words);
    return d;
}

// A puzzle of the given words with every code still to crack but for the
// letters given.
TPuzzle Puzzle(std::vector<std::string> words, const std::string& given = "") {
    korvane::Random random(1);
    TPuzzle p;
    p.Words = std::move(words);
    // Comes after Words is set, because it marks the letters that occur in them, and before the
    // loop, which looks each dealt letter up in the given ones.
    p.AssignCodes(random);
    for (auto& e : p.Codes) e.Cracked = given.find(e.Letter) != std::string::npos;
    p.GameState = gs_Playing;
    return p;
}

}  // namespace

TEST(Cryptogram, GeneratedPuzzlesUseAllLettersInLengthOrder) {
    const Dictionary d = Small();
    ASSERT_TRUE(d.coversAlphabet());
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        korvane::Random random(seed);
        const auto plan = TPuzzle::PlanWordCounts(random);
        int total = 0;
        for (int len = MinLength; len <= MaxLength; ++len) {
            // The limit falls as words get longer: at most 14 words of 3 letters, but 2 of 15.
            EXPECT_LE(plan[std::size_t(len)], 17 - len);
            total += plan[std::size_t(len)];
        }
        EXPECT_GE(total, 25);
        // The upper bound equals MaxWords, the number of words the saved game accepts.
        EXPECT_LE(total, 35);

        TPuzzle p;
        // Generate draws a plan of its own from the same random source, so the plan checked above
        // is not the one behind this puzzle.
        ASSERT_TRUE(p.Generate(d, random)) << seed;
        std::set<char> letters;
        for (std::size_t i = 0; i < p.Words.size(); ++i) {
            letters.insert(p.Words[i].begin(), p.Words[i].end());
            // Equal lengths may follow each other, so the order is non-decreasing and not strict.
            if (i > 0) EXPECT_LE(p.Words[i - 1].size(), p.Words[i].size());
        }
        EXPECT_EQ(letters.size(), 26u);
        // A set drops duplicates, so equal sizes mean that no word was drawn twice.
        EXPECT_EQ(std::set<std::string>(p.Words.begin(), p.Words.end()).size(), p.Words.size());
        // The code is a permutation; exactly three letters given, a vowel and two consonants.
        std::set<char> coded;
        std::string given;
        for (const auto& e : p.Codes) {
            coded.insert(e.Letter);
            if (e.Cracked) given += e.Letter;
            // All 26 letters occur in a generated puzzle, so none may be marked as absent.
            EXPECT_EQ(e.InWords, 1);
        }
        // 26 entries holding 26 different letters leave no room for a repeat.
        EXPECT_EQ(coded.size(), 26u);
        ASSERT_EQ(given.size(), 3u);
        EXPECT_EQ(std::count_if(given.begin(), given.end(), [](char c) { return std::string("AEIOU").find(c) != std::string::npos; }), 1);
        EXPECT_EQ(std::count_if(given.begin(), given.end(), [](char c) { return std::string("CDGLNPRST").find(c) != std::string::npos; }), 2);
    }
}

TEST(Cryptogram, TheGeneratorAlwaysEnds) {
    korvane::Random random(3);
    TPuzzle p;
    Dictionary empty;
    EXPECT_FALSE(p.Generate(empty, random));
    Dictionary noQ;
    // These words hold 25 letters and lack Q alone, the narrowest case in which no number of draws
    // could succeed.
    noQ.assign({"CAT", "DOG", "JUMPS", "OVER", "LAZY", "BROWN", "FIX", "WHEAT", "VEIN", "KNIT"});
    EXPECT_FALSE(noQ.coversAlphabet());
    EXPECT_FALSE(p.Generate(noQ, random));
    // All letters present but only in words the plan can hardly draw: the
    // draws stop after their bound.
    Dictionary rare;
    std::vector<std::string> words(5000, "");
    for (int i = 0; i < 5000; ++i) words[std::size_t(i)] = "AAA" + std::string(1, char('A' + i % 3)) + std::to_string(i);
    // B to N here and O to Z plus A in the next word: 13 letters each, so the alphabet is covered
    // only when both are present.
    words.push_back("BCDEFGHIJKLMN");
    words.push_back("OPQRSTUVWXYZA");
    rare.assign(words);  // the numbered words are not letters only: left out
    EXPECT_TRUE(rare.coversAlphabet());
    EXPECT_EQ(rare.size(), 2u);
    TPuzzle q;
    const auto plan = TPuzzle::PlanWordCounts(random);
    // A plan of zeros draws no words, so none of the 50 tries can collect the letters and the
    // bound alone ends the search.
    std::array<int, MaxLength + 1> none{};
    EXPECT_FALSE(q.ChooseWords(rare, none, random, 50));
    (void)plan;
}

TEST(Cryptogram, CrackingALetter) {
    TPuzzle p = Puzzle({"CAT", "ACT"}, "A");
    p.CursorPos = 1;
    EXPECT_EQ(p.CrackLetter('K'), CrackResult::Wrong);
    EXPECT_EQ(p.Errors, 1);
    EXPECT_EQ(p.CrackLetter('C'), CrackResult::Cracked);
    EXPECT_TRUE(p.IsCracked('C'));
    // The code under the cursor is already known, and that is decided before the letter is
    // compared. K is wrong for C, yet the errors stay at 1.
    EXPECT_EQ(p.CrackLetter('K'), CrackResult::AlreadyCracked);  // costs nothing
    EXPECT_EQ(p.Errors, 1);
    // C and A of CAT are known; T is still open.
    EXPECT_EQ(p.CountCrackedInWord(), 2);
    EXPECT_FALSE(p.WordComplete(1));
    p.CursorPos = 3;
    EXPECT_EQ(p.CrackLetter('T'), CrackResult::Cracked);
    // T also completes ACT, the second word, although the current word is still the first.
    EXPECT_TRUE(p.WordComplete(2));
    // Solved with just A, C and T cracked: the 23 letters that do not occur in the words do not
    // count.
    EXPECT_TRUE(p.IsSolved());
    EXPECT_EQ(LetterName('E'), "E.");
    EXPECT_EQ(LetterName('?'), "unknown letter");
}

TEST(Cryptogram, MovingThroughWordsAndLetters) {
    // Given A, C and T, the word CAT is complete from the start, while DOG, BAT and COD each still
    // have something to crack.
    TPuzzle p = Puzzle({"CAT", "DOG", "BAT", "COD"}, "ACT");
    p.CurrentWord = 1;
    EXPECT_EQ(p.IncompleteWord(true), 2);   // BAT is incomplete too, DOG first
    p.CurrentWord = 2;
    EXPECT_EQ(p.IncompleteWord(true), 3);
    p.CurrentWord = 3;
    EXPECT_EQ(p.IncompleteWord(true), 4);
    EXPECT_EQ(p.IncompleteWord(false), 2);  // skips nothing back to DOG
    p.CurrentWord = 1;
    EXPECT_EQ(p.IncompleteWord(false), 4);  // wraps to COD
    p.CurrentWord = 2;
    p.CursorPos = 2;
    // DOG has no letter given, so from the O the neighbours D and G are found at positions 1 and
    // 3.
    EXPECT_EQ(p.UncrackedBefore(), 1);
    EXPECT_EQ(p.UncrackedAfter(), 3);
    p.CurrentWord = 1;
    // CAT has nothing left to crack, and 0 stands for none because positions count from 1.
    EXPECT_EQ(p.UncrackedAfter(), 0);
    // Coded letters: B, D, G, O show; from A backward the last, from 0 Z.
    EXPECT_EQ(p.VisibleLetterFrom(1, 2), 15);   // A back: O
    EXPECT_EQ(p.VisibleLetterFrom(1, 1), 2);    // B
    // 27 is taken as 1, and A is cracked, so the search goes on to B.
    EXPECT_EQ(p.VisibleLetterFrom(27, 1), 2);
    // 0 is taken as 26. Z down to P do not occur in the words, so the search stops at O, letter
    // 15.
    EXPECT_EQ(p.VisibleLetterFrom(0, 2), 15);
    EXPECT_EQ(p.VisibleLetterFrom(-1, 1), 0);
    p.RevealAll();
    EXPECT_EQ(p.VisibleLetterFrom(1, 1), 0);    // none shows: no endless search
}

TEST(Cryptogram, Statistics) {
    TStatistics s;
    EXPECT_EQ(s.Text(), "You have not yet played any games, so statistics are unavailable.");
    s.Solved(1);
    EXPECT_EQ(s.Text(), "You have played 1 game. You have made a total of 1 error. Which gives you an overall "
                        "average of 1.00 errors per game. In the last game you made 1 error.");
    // Starts again from zero; otherwise the game above would count in the next average.
    s = {};
    s.Solved(3);
    s.Solved(2);
    // 3 + 2 = 5 errors over 2 games gives 2.50. The last figure is the second game's 2, not the
    // total.
    EXPECT_EQ(s.Text(), "You have played 2 games. You have made a total of 5 errors. Which gives you an overall "
                        "average of 2.50 errors per game. In the last game you made 2 errors.");
    TOptions o;
    o.Statistics = s;
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 88u);
    EXPECT_EQ(b.getInteger(76), 2);
    EXPECT_EQ(b.getInteger(80), 5);
    // The spoken help is on by default, which is stored as the byte 1.
    EXPECT_EQ(b.getByte(72), 1);
    EXPECT_EQ(TOptions::read(b)->Statistics, s);
}

TEST(Cryptogram, StatisticsAverageWithAPointUnderAGermanLocale) {
    korvane::GermanNumbers german;  // a decimal comma would be read "one, fifty"
    // The German locale may not be installed on the machine; the test is then skipped with the
    // reason and not failed.
    if (!german.active()) GTEST_SKIP() << german.why();
    TStatistics s;
    s.Solved(1);
    s.Solved(2);
    EXPECT_EQ(s.Text(), "You have played 2 games. You have made a total of 3 errors. Which gives you an overall "
                        "average of 1.50 errors per game. In the last game you made 2 errors.");
}

TEST(Cryptogram, SavedGameRoundTripAndChecks) {
    korvane::Random random(9);
    TPuzzle p;
    ASSERT_TRUE(p.Generate(Small(), random));
    p.GameState = gs_Playing;
    // These values differ from the defaults, so a field that was not written or read back would
    // show. Position 3 fits any word, since the shortest has three letters.
    p.CurrentWord = 2;
    p.CursorPos = 3;
    p.SavedCursorPos = 3;
    p.ActiveZone = zoneLetters;
    p.HighlightedLetter = 7;
    p.Errors = 4;
    korvane::TaggedGameFile file(CipherwordsSavedGame(), "");
    RecordBuffer rec = file.NewRecord();
    p.write(rec);
    ASSERT_EQ(rec.size(), 680u);
    EXPECT_EQ(rec.getShortString(0, 6), "MYQ001");
    // The tag takes bytes 0 to 6, a length byte and six characters, so the state follows at 7.
    EXPECT_EQ(rec.getByte(7), gs_Playing);
    EXPECT_EQ(rec.getInteger(568), p.WordCount());
    const auto back = TPuzzle::read(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Words, p.Words);
    EXPECT_EQ(back->Codes, p.Codes);
    EXPECT_EQ(back->Errors, 4);
    EXPECT_EQ(back->ActiveZone, zoneLetters);

    // Each row damages one field: its offset, the bad value, and true where the field is a single
    // byte. Most values sit just past a limit, such as 0 and 36 for a word count of 1 to 35. The
    // codes start at 576 with three bytes each: the letter, the cracked mark and the mark for
    // occurring in the words. Words start at 8 with a length byte.
    korvane::testing::ExpectEachRejected(rec, 0,
                                         {{568, 0},
                                          {568, 36},
                                          {572, 0},
                                          {572, 99},
                                          {664, 0},
                                          {664, 16},
                                          {660, 9},
                                          {668, 27},
                                          {656, -1, false, "negative errors"},
                                          {7, gs_None, true},
                                          {676, 2, true},
                                          {576, 'a', true},
                                          {577, 2, true},
                                          {578, 2, true},
                                          {8, 2, true, "a word of two letters"},
                                          {9, '1', true}},
                                         [](const RecordBuffer& r) { return TPuzzle::read(r).has_value(); });
    korvane::testing::ExpectExtremesRejected(rec, 0, {{656, "errors"}},
                                             [](const RecordBuffer& r) { return TPuzzle::read(r).has_value(); });
    // A letter of the words marked as not in them: the puzzle would count
    // as solved without it.
    RecordBuffer notIn = rec;
    // Clears the first mark that is set and stops, so the record has exactly one contradiction
    // between the words and the codes.
    for (std::size_t n = 0; n < 26; ++n)
        if (notIn.getByte(578 + n * 3) == 1) {
            notIn.setByte(578 + n * 3, 0);
            break;
        }
    EXPECT_FALSE(TPuzzle::read(notIn));
    // Two codes of the same letter: not a permutation.
    RecordBuffer twice = rec;
    // 579 is the letter of code 2, since each entry takes three bytes; it now repeats the letter
    // of code 1.
    twice.setByte(579, rec.getByte(576));
    EXPECT_FALSE(TPuzzle::read(twice));
    // In the word zone the kept position may be stale, within a word's length.
    RecordBuffer wordZone = rec;
    wordZone.setByte(676, zoneWord);
    // 15 is the longest word length. In the letter zone above even 9 was refused, because there
    // the position is needed on the way back to the word.
    wordZone.setInteger(660, 15);
    EXPECT_TRUE(TPuzzle::read(wordZone));
    // The last code cracked solves the puzzle and ends the game: a puzzle in
    // play has one to crack.
    std::vector<korvane::testing::BadValue> everyCode;
    for (std::size_t n = 0; n < 26; ++n) everyCode.push_back({577 + n * 3, 1, true});
    // Leaves code 1 as it was. The accepted case needs it uncracked, so the seed must not make it
    // one of the three given letters; a change to the generator or the seed can upset this.
    const std::vector<korvane::testing::BadValue> allButOne(everyCode.begin() + 1, everyCode.end());
    korvane::testing::ExpectStates(
        rec, 0, {{"every code cracked", everyCode}, {"one code left to crack", allButOne, true}},
        [](const RecordBuffer& r) { return TPuzzle::read(r).has_value(); });
}

TEST(Cryptogram, DamagedOptionsAreRefused) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 800;
    o.NormalHeight = o.ActualHeight = 600;
    o.Statistics = {3, 7, 2};
    RecordBuffer good = o.write();
    // Written after the record is made, as a short string: the length byte is at 24 and the first
    // character at 25, which one of the rows below overwrites to give an unknown name.
    good.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    using korvane::testing::BadValue;
    // The base figures are 3 games, 7 errors in all and 2 in the last. The rows on offsets 76 to
    // 84 break the relations between them: 8 in the last game exceeds 7, and a single game would
    // need its 2 errors to equal the total.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {BadValue{1, 2, true, "effects switch of 2"}, BadValue{72, 2, true, "verbose of 2"},
               BadValue{4, -11, false, "voice rate below -10"}, BadValue{16, 100000, false, "a huge window"},
               BadValue{25, 'X', true, "no such scheme"}, BadValue{76, -1, false, "negative games"},
               BadValue{80, -3, false, "negative errors"}, BadValue{84, 8, false, "more errors last game than in all"},
               BadValue{76, 0, false, "errors without a game"},
               BadValue{76, 1, false, "one game, and errors in it other than the total"}});
    korvane::testing::ExpectExtremesRejected(good, 0, {{76, "games"}, {80, "total errors"}, {84, "last game's errors"}},
                                             [](const RecordBuffer& r) { return TOptions::read(r).has_value(); });

    // Statistics at the ceilings read back, and one more puzzle does not wrap.
    TOptions most = o;
    most.Statistics = {korvane::kMostCount, korvane::kMostTotal, korvane::kMostCount};
    // Adding a game at the ceiling keeps the figures there, so the result still passes the checks
    // of read.
    most.Statistics.Solved(korvane::kMostCount);
    EXPECT_EQ(most.Statistics.GamesPlayed, korvane::kMostCount);
    EXPECT_EQ(most.Statistics.TotalErrors, korvane::kMostTotal);
    EXPECT_TRUE(TOptions::read(most.write()));
}
