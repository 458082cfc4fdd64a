// The hangman model: easy and hard guessing, the zones, the gallows, the
// statistics and the two records.
#include <gtest/gtest.h>

#include "Hangman.h"

using namespace korvane;
using namespace korvane::gallows;

namespace {

HangmanGame On(const std::string& word, int difficulty) {
    words::SortedWordList list;
    list.assign({word});
    HangmanGame h;
    Random rng(1);
    EXPECT_TRUE(h.ChooseWord(list, difficulty, rng));
    h.G.GameState = gs_Guessing;
    return h;
}

}  // namespace

TEST(Hangman, EasyGuessesShowEveryOccurrenceOnce) {
    HangmanGame h = On("BANANA", dfEasy);
    GuessResult r = h.GuessLetter('A');
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.message, "Word contains A.");
    EXPECT_EQ(h.G.WordZone, " A A A   ");
    r = h.GuessLetter('A');
    EXPECT_TRUE(r.alreadyUsed);
    EXPECT_EQ(h.G.BadCount, 0);
    r = h.GuessLetter('Z');
    EXPECT_EQ(r.message, "Word does not contain Z.");
    EXPECT_EQ(h.G.BadCount, 1);
    EXPECT_EQ(h.G.BadZone, "Z        ");
    EXPECT_TRUE(h.GuessLetter('Z').alreadyUsed);
    EXPECT_EQ(h.G.UsedLetters, "AZ");
    h.GuessLetter('B');
    h.GuessLetter('N');
    EXPECT_TRUE(h.WordComplete());
    EXPECT_EQ(h.G.GameState, gs_Won);
    EXPECT_EQ(h.WordLettersText(false, SpellTable::LeemaBlank), "Word letters are: B, A, N, A, N, A, ");
    EXPECT_EQ(h.BadLettersText(true, SpellTable::LeemaBlank), "Bad letters are: Zulu, ");
}

TEST(Hangman, HardGuessesRevealOneAtATimeAndMayRepeat) {
    HangmanGame h = On("LETTER", dfHard);
    EXPECT_EQ(h.GuessLetter('T').message, "Word contains T.");
    EXPECT_EQ(h.G.WordZone, "  T      ");
    EXPECT_EQ(h.GuessLetter('T').message, "Word contains T.");
    EXPECT_EQ(h.G.WordZone, "  TT     ");
    GuessResult r = h.GuessLetter('T');
    EXPECT_EQ(r.message, "Word does not contain any more T.");
    EXPECT_EQ(h.G.BadCount, 1);
    EXPECT_EQ(h.GuessLetter('Q').message, "Word does not contain Q.");
    EXPECT_EQ(h.GuessLetter('Q').message, "Word does not contain Q.");
    EXPECT_EQ(h.G.BadCount, 3);
    EXPECT_TRUE(h.G.UsedLetters.empty());
    EXPECT_EQ(h.GallowsParts(), (std::vector<std::string>{"Rope", "Head.", "Body."}));
    // Nine bad letters lose at once.
    for (char c : std::string("QQQQQQ")) h.GuessLetter(c);
    EXPECT_EQ(h.G.BadCount, 9);
    EXPECT_EQ(h.G.GameState, gs_Lost);
    EXPECT_EQ(h.GallowsParts().back(), "Right foot.");
    h.ShowLostWord();
    EXPECT_EQ(h.G.WordZone, "LETTER   ");
}

TEST(Hangman, BrowsingTheZones) {
    HangmanGame h = On("PLANT", dfEasy);
    h.GuessLetter('A');
    EXPECT_EQ(h.CellText(zWord, 1, false, SpellTable::LeemaBlank), "Blank.");
    EXPECT_EQ(h.CellText(zWord, 3, false, SpellTable::LeemaBlank), "A. ");
    EXPECT_EQ(h.CellText(zWord, 1, true, SpellTable::LeemaBlank), "blank. ");
    EXPECT_FALSE(h.MoveCell(-1));
    EXPECT_EQ(h.EdgeText(-1), "You cannot move left in the word letters zone.");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.MoveCell(1));
    EXPECT_FALSE(h.MoveCell(1));  // the word has five cells
    h.SwitchZone();
    EXPECT_EQ(h.G.ActiveCell, 1);
    EXPECT_EQ(HangmanGame::ActiveZoneText(h.G.ActiveZone), "Active zone is the bad letters");
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(h.MoveCell(1));
    EXPECT_FALSE(h.MoveCell(1));
    EXPECT_EQ(h.EdgeText(1), "You cannot move right in the bad letters zone.");
    EXPECT_EQ(h.BadLettersText(false, SpellTable::LeemaBlank), "There are no bad letters.");
}

TEST(Hangman, StreaksAndStatistics) {
    TOptions o;
    o.Of(dfEasy).Record(true);
    o.Of(dfEasy).Record(true);
    o.Of(dfEasy).Record(false);
    o.Of(dfEasy).Record(true);
    o.Of(dfHard).Record(false);
    EXPECT_EQ(o.StatisticsText(),
              "Here are your statistics for easy difficulty. Games won: 3. Games lost: 1. Latest winning streak: 1. "
              "Longest winning streak: 2. And here are your statistics for hard difficulty. Games won: 0. Games lost: "
              "1. Latest winning streak: 0. Longest winning streak: 0.");
    o.ResetStatistics(false);
    EXPECT_EQ(o.Easy.Won, 0);
    EXPECT_EQ(o.Easy.Longest, 2);
    o.ResetStatistics(true);
    EXPECT_EQ(o.Easy.Longest, 0);
}

TEST(Hangman, Records) {
    TOptions o;
    o.Hard.Longest = 4;
    const RecordBuffer ob = o.write();
    ASSERT_EQ(ob.size(), 104u);
    EXPECT_EQ(ob.getByte(0), 1);   // effects
    EXPECT_EQ(ob.getByte(68), 1);  // verbose
    EXPECT_EQ(ob.getInteger(72 + 24), 4);
    EXPECT_EQ(TOptions::read(ob)->Hard.Longest, 4);

    HangmanGame h = On("GARDEN", dfHard);
    h.GuessLetter('A');
    h.GuessLetter('X');
    h.SwitchZone();
    const RecordBuffer rec = h.G.encode();
    ASSERT_EQ(rec.size(), 80u);
    EXPECT_EQ(rec.getByte(8), 6);
    EXPECT_EQ(rec.getByte(49), 9);
    EXPECT_EQ(rec.getInteger(72), 1);
    EXPECT_EQ(rec.getByte(76), dfHard);
    const auto back = THangmanGame::decode(rec.bytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SecretWord, "GARDEN");
    EXPECT_EQ(back->WordZone, " A       ");
    EXPECT_EQ(back->BadZone, "X        ");
    EXPECT_EQ(back->ActiveZone, zBad);

    struct Damage {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    } damages[] = {{"state", 0, 9},         {"zone", 1, 3},          {"cell", 4, 10},    {"word length", 8, 4},
                   {"word letter", 9, '1'}, {"zone length", 49, 8},  {"zone cell", 50, '*'},
                   {"bad count", 72, 10},   {"difficulty", 76, 0}};
    for (const auto& d : damages) {
        auto bytes = rec.bytes();
        bytes[d.offset] = d.value;
        EXPECT_FALSE(THangmanGame::decode(bytes)) << d.what;
    }
    auto shorter = rec.bytes();
    shorter.pop_back();
    EXPECT_FALSE(THangmanGame::decode(shorter));
    EXPECT_FALSE(THangmanGame::decode(std::vector<std::uint8_t>(80, 0xFF)));
    // An empty list has no word.
    words::SortedWordList none;
    Random rng(2);
    HangmanGame g;
    EXPECT_FALSE(g.ChooseWord(none, dfEasy, rng));
}

TEST(Hangman, MeaninglessBytesOfTheSavedGameAreIgnored) {
    for (int difficulty : {dfEasy, dfHard}) {
        HangmanGame h = On("GARDEN", difficulty);
        h.GuessLetter('A');
        h.GuessLetter('X');
        const RecordBuffer ours = h.G.encode();
        // The same game written by the layout with its padding (and, in a
        // hard game, the letters used, which it does not keep) left as
        // zeros or holding anything at all.
        for (std::uint8_t fill : {std::uint8_t(0), std::uint8_t(0xFF)}) {
            auto bytes = ours.bytes();
            auto fillRange = [&](std::size_t from, std::size_t to) {
                for (std::size_t i = from; i < to; ++i) bytes[i] = fill;
            };
            fillRange(2, 4);
            fillRange(8 + 1 + 6, 18);  // after the word's six letters
            if (difficulty == dfHard) fillRange(18, 49);
            else fillRange(18 + 1 + bytes[18], 49);  // after the letters used
            fillRange(69, 72);
            fillRange(77, 80);
            const auto back = THangmanGame::decode(bytes);
            ASSERT_TRUE(back) << "difficulty " << difficulty << ", fill " << int(fill);
            EXPECT_EQ(back->SecretWord, "GARDEN");
            EXPECT_EQ(back->WordZone, h.G.WordZone);
            EXPECT_EQ(back->BadZone, h.G.BadZone);
            EXPECT_EQ(back->BadCount, 1);
            EXPECT_EQ(back->UsedLetters, h.G.UsedLetters);
            // It plays on as the game written by the program.
            HangmanGame resumed;
            resumed.G = *back;
            EXPECT_EQ(resumed.GuessLetter('A').message, HangmanGame{h}.GuessLetter('A').message);
        }
    }
}

