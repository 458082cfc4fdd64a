// The letter drop model: the clock texts, setting up levels, making and
// judging words, scores, the game record and the options record.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "LetterDrop.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::letterdrop;
using namespace korvane::words;
using korvane::testing::BadValue;

namespace {

// Loads the list on the first call and shares that one copy between the tests, so it is handed out
// const. The result of load is dropped here, which is why the first level test asserts that the
// list is not empty.
const SortedWordList& GeneratedList() {
    static SortedWordList list = [] {
        SortedWordList l(kLetterdropRules.mainSentinel);
        l.load(std::string(KORVANE_GAMES_DIR) + "/letterdrop/Dictionary/LetterDrop.dic");
        return l;
    }();
    return list;
}

}  // namespace

TEST(LetterDropClock, FormatsAndDurations) {
    const std::pair<int, const char*> clocks[] = {{300, "5:00"}, {75, "1:15"}, {9, "0:09"}, {0, "0:00"}};
    for (const auto& [s, text] : clocks) EXPECT_EQ(FormatClock(s), text);
    // Whole minutes come first and are spoken even when there are none, as for 45. One minute is a
    // word, not a digit, and the seconds part is left out when it is zero: 285 is 4 * 60 + 45,
    // while 300 leaves no remainder.
    const std::pair<int, const char*> durations[] = {{300, "5 minutes. "},
                                                     {285, "4 minutes. 45 seconds "},
                                                     {75, "one minute. 15 seconds "},
                                                     {60, "one minute. "},
                                                     {45, "0 minutes. 45 seconds "}};
    for (const auto& [s, text] : durations) EXPECT_EQ(SpeakDuration(s), text);
    // The limit falls by 15 seconds a level from 300 and stops at 15. Level 19 gives 300 - 18 * 15
    // = 30 and level 20 gives 15; without the floor, level 35 would come out at -210.
    EXPECT_EQ(TimeLimitOfLevel(1), 300);
    EXPECT_EQ(TimeLimitOfLevel(2), 285);
    EXPECT_EQ(TimeLimitOfLevel(19), 30);
    EXPECT_EQ(TimeLimitOfLevel(20), 15);
    EXPECT_EQ(TimeLimitOfLevel(35), 15);
}

TEST(LetterDropLevel, SetUpFindsTwentyOneToFortyTwoWordsAndUsesUpTheSixLetterWords) {
    const SortedWordList& list = GeneratedList();
    ASSERT_FALSE(list.empty());
    WordFinder finder(kLetterdropRules);
    finder.setLists(&list);
    Random rng(41);
    LetterDropGame game;
    game.NewGame(true);
    const auto s = SetUpLevel(list, finder, rng, game.G);
    ASSERT_TRUE(s);
    EXPECT_GE(s->words.size(), kMinSolutions);
    EXPECT_LE(s->words.size(), kMaxSolutions);
    game.StartLevel(*s);
    EXPECT_EQ(game.G.Level, 1);
    EXPECT_EQ(game.G.TimeLimit, 300);
    // A third of the words, rounded down, completes a level, so 21 words ask for 7 and 42 ask for
    // 14.
    EXPECT_EQ(game.L.WordsRequired, static_cast<int>(s->words.size()) / 3);
    int sixes = 0;
    for (const auto& w : s->words) {
        EXPECT_GE(w.size(), 3u);
        EXPECT_LE(w.size(), 6u);
        if (w.size() == 6) {
            ++sixes;
            // StartLevel, not SetUpLevel, enters the six-letter words in the used list. In a new
            // game the used count therefore equals the number of six-letter words in this level.
            EXPECT_TRUE(game.G.used(w)) << w;
        }
    }
    EXPECT_GE(sixes, 1);
    EXPECT_EQ(game.G.UsedCount, sixes);
    // A later level never offers a used word.
    for (int i = 0; i < 20; ++i) {
        const auto next = SetUpLevel(list, finder, rng, game.G);
        ASSERT_TRUE(next);
        // Sorting the letters makes anagrams equal. A new level must differ from each used word as
        // a set of letters, since the same six letters in another order would give the same words
        // again.
        std::string sorted = next->letters;
        std::sort(sorted.begin(), sorted.end());
        for (int u = 0; u < game.G.UsedCount; ++u) {
            std::string used = game.G.UsedWords[static_cast<std::size_t>(u)];
            std::sort(used.begin(), used.end());
            EXPECT_NE(sorted, used);
        }
        // Starting the level adds its own six-letter words, so the next round checks against a
        // longer used list.
        game.StartLevel(*next);
    }
}

// Each level uses up at least one six-letter word, so 70 levels overrun a table of 60. The count
// has to stay at its maximum while play goes on, and the full table must survive being written and
// read back: 60 entries of 11 bytes from offset 44 end exactly at 704.
TEST(LetterDropLevel, AnUntimedGamePastLevelSixtyOneKeepsSixtyUsedWords) {
    const SortedWordList& list = GeneratedList();
    WordFinder finder(kLetterdropRules);
    finder.setLists(&list);
    Random rng(61);
    LetterDropGame game;
    game.NewGame(false);
    for (int level = 1; level <= 70; ++level) {
        const auto s = SetUpLevel(list, finder, rng, game.G);
        ASSERT_TRUE(s) << level;
        game.StartLevel(*s);
        ASSERT_LE(game.G.UsedCount, kMaxUsedWords);
    }
    EXPECT_EQ(game.G.Level, 70);
    EXPECT_EQ(game.G.UsedCount, kMaxUsedWords);
    EXPECT_EQ(game.G.TimeLimit, 15);
    RecordBuffer b(704);
    game.G.State = gs_LevelReady;
    game.G.write(b, kGameRecordOffset);
    const auto back = TGameRecord::read(b, kGameRecordOffset);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UsedWords, game.G.UsedWords);
}

// Three words in the whole list cannot reach the minimum number of solutions, whichever six-letter
// word is tried. Set-up has to return an empty result instead of searching on without end.
TEST(LetterDropLevel, GivesUpWhenNoUnusedWordFits) {
    SortedWordList poor(9);
    poor.assign({"CAT", "STRAND", "QWERTY"});
    WordFinder finder(kLetterdropRules);
    finder.setLists(&poor);
    Random rng(1);
    EXPECT_FALSE(SetUpLevel(poor, finder, rng, TGameRecord{}, 500));
}

TEST(LetterDropWords, MakingAndJudgingWords) {
    LetterDropGame game;
    game.NewGame(true);
    // TACSER puts T at position 1, A at 2 and C at 3; positions count from one. The 22 entries
    // hold ACE twice, and StartLevel counts it once, so the number required is 21 / 3 = 7.
    game.StartLevel({"TACSER", {"ACE", "ACT", "ARC", "CAR", "CAT", "CRATE", "RACE", "SECTOR", "CRATES", "ACE", "REST",
                                "STAR", "ACRES", "CASTER", "RECAST", "TRACE", "TRACES", "SCAR", "SCARE", "EAST",
                                "CAST", "SECT"}});
    TLevel& l = game.L;
    EXPECT_EQ(l.WordsRequired, 7);  // 21 words (ACE once)
    EXPECT_EQ(l.Find('C'), 3);
    EXPECT_TRUE(l.MoveLetterToWord(3));
    EXPECT_FALSE(l.MoveLetterToWord(3));  // a blank
    l.MoveLetterToWord(l.Find('A'));
    l.MoveLetterToWord(l.Find('T'));
    // A moved letter leaves a blank in its place, so the remaining letters keep their positions.
    EXPECT_EQ(l.Letters, "   SER");
    // Passing false leaves CAT in the word, so adding S next makes CATS without retyping.
    EXPECT_EQ(game.SubmitWord(false), WordCheck::Good);  // CAT, kept
    EXPECT_EQ(l.WordScore, 30);
    l.MoveLetterToWord(l.Find('S'));
    EXPECT_EQ(game.SubmitWord(true), WordCheck::NotKnown);  // CATS
    // Passing true puts the letters back even when the word is refused.
    EXPECT_EQ(l.Letters, "TACSER");
    for (char c : std::string("CAT")) l.MoveLetterToWord(l.Find(c));
    EXPECT_EQ(game.SubmitWord(true), WordCheck::AlreadyFound);
    EXPECT_EQ(game.SubmitWord(true), WordCheck::Empty);
    for (char c : std::string("CASTER")) l.MoveLetterToWord(l.Find(c));
    // The removed letter returns to the available ones, otherwise the Find on the next line would
    // have no R to give.
    EXPECT_EQ(l.RemoveLastLetter(), 'R');
    l.MoveLetterToWord(l.Find('R'));
    EXPECT_EQ(game.SubmitWord(true), WordCheck::Good);
    // Each letter scores 10: CAT gives 30 and CASTER 60. The 100 for using all six letters is kept
    // apart in SixLetterBonus.
    EXPECT_EQ(l.WordScore, 90);
    EXPECT_EQ(l.SixLetterBonus, 100);
    EXPECT_EQ(l.WordsFound, 2);
    EXPECT_EQ(l.SixLetterWordsNotFound(), l.SixLetterWords() - 1);
    // The wrap at both ends.
    l.Position = 1;
    // The return value says whether the move wrapped, not whether it succeeded; the plain step
    // from 1 to 2 below gives false.
    EXPECT_TRUE(l.MoveCurrentPosition(-1));
    EXPECT_EQ(l.Position, 6);
    EXPECT_TRUE(l.MoveCurrentPosition(1));
    EXPECT_EQ(l.Position, 1);
    EXPECT_FALSE(l.MoveCurrentPosition(1));
    // The end of the level: the time bonus counts in a timed game only.
    l.SecondsRemaining = 200;
    // Each second left is worth 10, so 200 seconds give 2000, and 90 + 100 + 2000 makes 2190. The
    // level took 300 - 200 = 100 seconds. Untimed, the score drops the bonus and is 190.
    game.CompleteLevel();
    EXPECT_EQ(l.TimeBonus, 2000);
    EXPECT_EQ(game.G.TotalScore, 2190);
    EXPECT_EQ(game.LevelScore(), 2190);
    EXPECT_EQ(game.LevelSeconds(), 100);
    game.G.Timed = false;
    EXPECT_EQ(game.LevelScore(), 190);
}

TEST(LetterDropFiles, GameRecordIsRangeChecked) {
    TGameRecord g;
    g.State = gs_LevelReady;
    g.TotalScore = 1234;
    g.Level = 3;
    g.TimeLimit = 270;
    g.Timed = false;
    g.addUsed("STRAND");
    RecordBuffer b(704);
    g.write(b, kGameRecordOffset);
    EXPECT_EQ(b.getByte(12), gs_LevelReady);
    EXPECT_EQ(b.getInteger(16), 1234);
    EXPECT_EQ(b.getInteger(20), 3);
    EXPECT_EQ(b.getInteger(24), 270);
    EXPECT_EQ(b.getByte(28), 0);
    EXPECT_EQ(b.getInteger(40), 1);
    EXPECT_EQ(b.getShortString(44, 10), "STRAND");
    ASSERT_TRUE(TGameRecord::read(b, kGameRecordOffset));
    struct Damage {
        const char* what;
        std::size_t at;
        int value;
        bool asByte;
    };
    // Each case puts one field just outside its range: a time limit must lie from 15 to 300, the
    // table holds 60 words, and an entry of 11 bytes has a length byte and room for ten
    // characters.
    const Damage cases[] = {{"state", 12, 10, true},     {"timed", 28, 2, true},         {"used count", 40, 61, false},
                            {"limit low", 24, 14, false}, {"limit high", 24, 316, false}, {"word length", 44, 11, true},
                            {"level", 20, -1, false}};
    for (const auto& d : cases) {
        // A fresh copy for each case, so a refusal can only come from the one damaged field.
        RecordBuffer bad = b;
        if (d.asByte)
            bad.setByte(d.at, static_cast<std::uint8_t>(d.value));
        else
            bad.setInteger(d.at, d.value);
        EXPECT_FALSE(TGameRecord::read(bad, kGameRecordOffset)) << d.what;
    }
    const SavedGameFormat f = LetterDropSavedGame();
    EXPECT_EQ(f.size, 704u);
    TaggedGameFile file(f, "");
    RecordBuffer rec = file.NewRecord();
    // The tag is a length byte followed by six characters, so it fills bytes 0 to 6 and the
    // padding starts at 7.
    EXPECT_EQ(rec.getByte(0), 6);
    EXPECT_EQ(rec.getShortString(0, 6), "JEX006");
}

TEST(LetterDropFiles, MeaninglessBytesOfTheSavedGameAreIgnored) {
    // A saved game as the program writes it, between levels.
    TGameRecord g;
    g.State = gs_LevelReady;
    g.TotalScore = 880;
    g.Level = 2;
    g.TimeLimit = 285;
    g.addUsed("STRAND");
    g.addUsed("GARDEN");
    TaggedGameFile file(LetterDropSavedGame(), "");
    RecordBuffer ours = file.NewRecord();
    g.write(ours, kGameRecordOffset);
    // The same game written by the layout with the padding, the reserved
    // bytes and the entries beyond the used count left as zeros, or filled
    // with anything at all.
    for (std::uint8_t fill : {std::uint8_t(0), std::uint8_t(0xFF)}) {
        RecordBuffer other = ours;
        // Fills from the first offset up to, but not including, the second.
        auto fillRange = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) other.setByte(i, fill);
        };
        fillRange(7, 12);                 // padding after the tag
        fillRange(13, 16);                // padding after the state
        fillRange(29, 40);                // reserved
        // Two words are used, so the first free entry is at 44 + 22 = 66. Filled with 0xFF, its
        // length byte would be far over ten, so reading must look no further than the used count.
        fillRange(44 + 2 * 11, 704);      // entries beyond the used count
        // STRAND has its length at 44 and its letters at 45 to 50, which leaves 51 to 54 without
        // meaning.
        fillRange(44 + 7, 44 + 11);       // the bytes after a used word's length
        const SavedGameFormat f = LetterDropSavedGame();
        ASSERT_TRUE(f.check(other)) << "fill " << int(fill);
        const auto back = TGameRecord::read(other, kGameRecordOffset);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->TotalScore, 880);
        EXPECT_EQ(back->Level, 2);
        EXPECT_EQ(back->TimeLimit, 285);
        EXPECT_EQ(back->UsedCount, 2);
        EXPECT_TRUE(back->used("STRAND") && back->used("GARDEN"));
        EXPECT_FALSE(back->used(""));
    }
}

TEST(LetterDropFiles, OptionsRecordLayout) {
    TOptions o;
    EXPECT_TRUE(o.Timed);
    o.Timed = false;
    o.HighScore = 5120;
    o.HighestLevel = 7;
    o.NormalWidth = 688;
    // The flags take one byte but the integers sit on multiples of four, which is why the high
    // score is at 12 although the timed flag is at 8.
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 84u);
    EXPECT_EQ(b.getByte(0), 1);   // sound effects
    EXPECT_EQ(b.getByte(8), 0);   // timed
    EXPECT_EQ(b.getInteger(12), 5120);
    EXPECT_EQ(b.getInteger(16), 7);
    EXPECT_EQ(b.getInteger(20), 688);
    EXPECT_EQ(b.getByte(80), 1);  // verbose
    const auto r = TOptions::read(b);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Timed);
    EXPECT_EQ(r->HighestLevel, 7);
}

TEST(LetterDropFiles, StoredNumbersOutsidePlayAreRefused) {
    TGameRecord g;
    g.State = gs_LevelReady;
    g.TotalScore = 1234;
    g.Level = 3;
    g.TimeLimit = 270;
    g.addUsed("STRAND");
    RecordBuffer b(704);
    g.write(b, kGameRecordOffset);
    auto read = [](const RecordBuffer& r) { return TGameRecord::read(r, kGameRecordOffset).has_value(); };
    korvane::testing::ExpectExtremesRejected(
        b, 0, {{16, "total score"}, {20, "level"}, {24, "time limit"}, {40, "used count"}}, read);
    // Three levels score at most three times the most a level can.
    EXPECT_EQ(kMostLevelScore, 14 * 160 + 3000);
    // The most a level can give is 14 words of 160 (six letters at 10 plus the 100 bonus) and 300
    // seconds at 10, which is 5240. For level 3 the bound is 15720: that total is accepted and one
    // more is refused.
    RecordBuffer most = b;
    most.setInteger(16, 3 * kMostLevelScore);
    EXPECT_TRUE(read(most));
    // These values are refused for not agreeing with the rest of the record. Level 3 must have the
    // limit 270, so 285, which belongs to level 2, fails although it lies within the general
    // range.
    korvane::testing::ExpectEachRejected(b, 0,
                                         {BadValue{16, 3 * kMostLevelScore + 1, false, "more than three levels give"},
                                          BadValue{24, 285, false, "the time limit of another level"},
                                          BadValue{20, 0, false, "a score without a level"}},
                                         read);
}

TEST(LetterDropFiles, AGameAtTheLargestLevelAndTotalPlaysOnWithoutWrapping) {
    LetterDropGame game;
    game.NewGame(true);
    game.G.State = gs_LevelReady;
    game.G.Level = kMostCount;
    game.G.TimeLimit = kShortestTimeLimit;
    game.G.TotalScore = korvane::kMostTotal;
    RecordBuffer b(704);
    game.G.write(b, kGameRecordOffset);
    ASSERT_TRUE(TGameRecord::read(b, kGameRecordOffset));
    game.StartLevel({"TACSER", {"CAT", "CASTER"}});
    // The scores are set directly instead of playing words. With the time bonus they would push
    // the total past its maximum, so CompleteLevel has to hold it there, as StartLevel holds the
    // level number.
    game.L.WordScore = 60;
    game.L.SecondsRemaining = kShortestTimeLimit;
    game.CompleteLevel();
    EXPECT_EQ(game.G.Level, kMostCount);
    EXPECT_EQ(game.G.TotalScore, korvane::kMostTotal);
    game.G.write(b, kGameRecordOffset);
    // The held values must still pass the range checks, or a game at the limits could be saved but
    // not loaded again.
    EXPECT_TRUE(TGameRecord::read(b, kGameRecordOffset));
}
