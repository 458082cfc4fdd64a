// The ninewords model: the generator, scores, ratings, refusals and the
// options record.
#include <gtest/gtest.h>

#include <cmath>

#include "Ninewords.h"

using namespace korvane;
using namespace korvane::ninewords;
using namespace korvane::words;

// The 1000 points cover a 50 point bonus for the nine-letter word plus a value per letter. The
// five words hold 4 + 5 + 5 + 9 + 6 = 29 letters, so a letter is worth 950 / 29, about 32.76, and
// BALSTONER scores about 344.83.
TEST(NinewordsScore, EveryWordTogetherScoresOneThousand) {
    const std::vector<std::string> solution{"TONE", "STONE", "NOBLE", "BALSTONER", "STONER"};
    const double value = ComputeLetterValue(solution);
    EXPECT_DOUBLE_EQ(value, (1000.0 - 50.0) / 29.0);
    EXPECT_DOUBLE_EQ(WordScore("BALSTONER", value), 9 * value + 50);
    double total = 0;
    for (const auto& w : solution) total += WordScore(w, value);
    // The letter value is a fraction, so the sum is compared with a tolerance before the rounded
    // score is checked exactly.
    EXPECT_NEAR(total, 1000.0, 1e-9);
    EXPECT_EQ(RoundedScore(total), 1000);
    EXPECT_EQ(ComputeLetterValue({}), 0);  // a typed puzzle without a solution
}

// The thresholds match 20, 40, 60, 80 and 90 percent of the total, rounded down: 20 percent of 53
// is 10.6, so Fair starts at 10 words.
TEST(NinewordsRating, ThresholdsAndRatings) {
    const Thresholds t = SetRatingThresholds(53);
    EXPECT_EQ(ThresholdsText(t),
              "Fair: 10 words. Good: 21 words. Very good: 31 words. Excellent: 42 words. Genius: 47 words. ");
    // Pairs such as 9 and 10 or 41 and 42 sit on both sides of a threshold, which shows that
    // reaching the number is enough.
    const std::pair<int, const char*> cases[] = {{0, "None"},       {9, "None"},     {10, "FAIR"}, {21, "GOOD"},
                                                 {41, "VERY GOOD"}, {42, "EXCELLENT"}, {47, "GENIUS"}, {53, "GENIUS"}};
    for (const auto& [made, name] : cases) EXPECT_EQ(RatingName(RatingOf(made, 53, t)), name) << made;
    EXPECT_EQ(RatingText(RatingOf(9, 53, t)), "You have not made enough words to be rated.");
    EXPECT_EQ(RatingText(RatingOf(30, 53, t)), "Your current rating is: Good.");
    EXPECT_EQ(RatingText(RatingOf(50, 53, t)), "Your current rating is: Genius");
    // No solution: nothing to rate.
    EXPECT_EQ(RatingOf(0, 0, SetRatingThresholds(0)), 0);
}

// TOE has the target letter but is too short, STAB is long enough but lacks the E, TONES fails on
// its final S, and BEST passes all three rules and is merely unknown.
TEST(NinewordsWords, RefusalsAndWordsStillToFind) {
    EXPECT_EQ(RefusalOf("TOE", 'E'), "Words must be 4 letters or more.");
    EXPECT_EQ(RefusalOf("STAB", 'E'), "Word does not contain the target letter.");
    EXPECT_EQ(RefusalOf("TONES", 'E'), "Plurals and verb forms ending in S are not allowed.");
    EXPECT_EQ(RefusalOf("BEST", 'E'), "Word unknown.");
    // A word that breaks the length or target letter rule can't be valid in this puzzle, so it
    // isn't kept. A refused S form is kept, because the player may still add it to the user
    // dictionary.
    EXPECT_FALSE(KeptAsUnknown("STAB", 'E'));
    EXPECT_FALSE(KeptAsUnknown("TOE", 'E'));
    EXPECT_TRUE(KeptAsUnknown("TONES", 'E'));
    // Words are grouped by length, shortest first. A count of one is written "One" with a singular
    // noun, larger counts as digits.
    EXPECT_EQ(WordsStillToFindText({"TONE", "NOTE", "STONE", "BALSTONER"}),
              "Words still to find: 2, 4 letter words. One, 5 letter word. One, 9 letter word.");
    EXPECT_EQ(WordsStillToFindText({}), "There are no more words left to find.");
}

// The cycle runs average, most, least and back to average.
TEST(NinewordsGameType, CyclesAndTexts) {
    std::uint8_t t = gtAverageWords;
    t = NextGameType(t);
    EXPECT_EQ(GameTypeText(t), "Game type is set to generate the most words.");
    t = NextGameType(t);
    EXPECT_EQ(GameTypeText(t), "Game type is set to generate the least words.");
    EXPECT_EQ(NextGameType(t), gtAverageWords);
    EXPECT_EQ(GameTypeQuestionText(gtMostWords), "generate the greatest number of words.");
    // A value outside the three types gets a text of its own.
    EXPECT_EQ(GameTypeQuestionText(7), "an unknown type.");
}

TEST(NinewordsGenerator, EachTypeFitsItsRangeOnTheGeneratedList) {
    SortedWordList main(kNinewordsRules.mainSentinel);
    ASSERT_TRUE(main.load(std::string(KORVANE_GAMES_DIR) + "/ninewords/Dictionary/ninewords.dic"));
    SortedWordList user(kNinewordsRules.userSentinel);
    WordFinder finder(kNinewordsRules);
    finder.setLists(&main, &user);
    Random rng(99);
    for (std::uint8_t type : {gtMostWords, gtAverageWords, gtLeastWords}) {
        int solves = 0;
        // The callback runs during the solving, so the counter shows that the generator reported
        // its work.
        const auto p = GeneratePuzzle(main, finder, rng, type, [&] { ++solves; });
        // Stops the test here on failure, since p is dereferenced below.
        ASSERT_TRUE(p) << int(type);
        const SolutionRange r = RangeOf(type);
        EXPECT_GE(p->solution.size(), r.min);
        EXPECT_LE(p->solution.size(), r.max);
        EXPECT_GE(solves, 1);
        // The puzzle is a scramble of a nine-letter word and every result
        // holds the centre letter.
        EXPECT_EQ(p->letters.size(), 9u);
        // The letters are stored row by row, so index 4 is row 1, column 1 of the 3 by 3 grid, the
        // centre.
        for (const auto& w : p->solution) EXPECT_NE(w.find(p->letters[4]), std::string::npos) << w;
    }
}

TEST(NinewordsGenerator, GivesUpOnAListThatCannotFit) {
    SortedWordList none(9);
    // Without a nine-letter word there is nothing to scramble, so the generator returns no puzzle.
    none.assign({"TONE", "STONE"});
    WordFinder finder(kNinewordsRules);
    finder.setLists(&none);
    Random rng(1);
    EXPECT_FALSE(GeneratePuzzle(none, finder, rng, gtAverageWords));
    SortedWordList poor(9);
    // Neither word can be spelled from the other's letters, so a solution here has at most one
    // word, too few even for the type with the least words.
    poor.assign({"ABCDEFGHI", "BALSTONER"});
    finder.setLists(&poor);
    int solves = 0;
    EXPECT_FALSE(GeneratePuzzle(poor, finder, rng, gtLeastWords, [&] { ++solves; }, 20));
    // The limit of 20 attempts is used up with nine solves in each, 180 in all, before the
    // generator gives up.
    EXPECT_EQ(solves, 20 * 9);
}

// The fields are checked at fixed byte offsets because the record is stored as a file. Moving one
// would make existing option files read wrongly.
TEST(NinewordsOptions, RecordLayout) {
    TOptions o;
    EXPECT_EQ(o.GameType, gtAverageWords);
    o.GameType = gtLeastWords;
    o.HighestScore = 512.25;
    o.GamesPlayed = 7;
    o.PerfectScores = 2;
    o.Verbose = 0;
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 88u);
    EXPECT_EQ(b.getByte(68), 0);
    EXPECT_EQ(b.getByte(69), 2);
    EXPECT_DOUBLE_EQ(b.getDouble(72), 512.25);
    EXPECT_EQ(b.getInteger(80), 7);
    EXPECT_EQ(b.getInteger(84), 2);
    const auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->HighestScore, 512.25);
    EXPECT_EQ(back->GameType, gtLeastWords);
}

TEST(NinewordsSavedGame, ASolutionWithMoreNineLetterWordsThanItsPointsAllowIsRefused) {
    // With 21 nine-letter words the other letters would score below nothing
    // and those 21 words above 1000 points.
    for (std::size_t nines : {kMostNineLetterWords, kMostNineLetterWords + 1}) {
        // At the limit of 20 nine-letter words the bonuses use up all the points, 1000 - 20 * 50 =
        // 0, leaving nothing for the letters. That is still accepted.
        TextSavedGame g;
        g.letters = "ABCDEFGHI";
        g.allWords.push_back("ABCD");
        for (std::size_t i = 0; i < nines; ++i) {
            std::string w = "ABCDEFGHI";
            // Changing the last letter gives distinct words in ascending order, from ABCDEFGHA
            // onwards, so the two runs differ just in the number of words.
            w[8] = static_cast<char>('A' + i);
            g.allWords.push_back(w);
        }
        // The words made and the missed words together form the whole solution, so the count of
        // nine-letter words is what decides the result.
        g.words = {g.allWords.begin() + 1, g.allWords.end()};
        g.missedWords = {"ABCD"};
        TextSavedGame back;
        EXPECT_EQ(ParseTextSavedGame(FormatTextSavedGame(NinewordsSavedGame(), g), NinewordsSavedGame(), back),
                  nines <= kMostNineLetterWords ? TextSavedGameRead::Ok : TextSavedGameRead::Damaged)
            << nines;
    }
}
