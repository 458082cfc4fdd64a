// The hangman model: easy and hard guessing, the zones, the gallows, the
// statistics and the two records.
#include <gtest/gtest.h>

#include "Counts.h"
#include "Hangman.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::gallows;
using korvane::testing::NumberAt;

namespace {

// Builds a game whose secret word is certain: the list holds one word, so the seed cannot change
// the choice. The state is set by hand because no window is there to do it. The check is
// EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a value.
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

// In an easy game one guess fills every place of the letter. BANANA has A at cells 2, 4 and 6 of a
// zone that is nine characters long, with blanks for hidden and unused cells.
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
    // A repeated wrong letter is reported as used and costs nothing, so UsedLetters holds A and Z
    // once each, the right guess as well as the wrong one.
    EXPECT_TRUE(h.GuessLetter('Z').alreadyUsed);
    EXPECT_EQ(h.G.UsedLetters, "AZ");
    // B fills cell 1 and N fills cells 3 and 5. That last guess itself moves the state to gs_Won;
    // no other call is needed.
    h.GuessLetter('B');
    h.GuessLetter('N');
    EXPECT_TRUE(h.WordComplete());
    EXPECT_EQ(h.G.GameState, gs_Won);
    // The flag chooses between plain letters and spelling words such as Zulu. Both texts keep the
    // comma and blank after the last letter.
    EXPECT_EQ(h.WordLettersText(false, SpellTable::LeemaBlank), "Word letters are: B, A, N, A, N, A, ");
    EXPECT_EQ(h.BadLettersText(true, SpellTable::LeemaBlank), "Bad letters are: Zulu, ");
}

// In a hard game a guess reveals only the leftmost hidden place. LETTER has T at cells 3 and 4, so
// two guesses are good, and the third finds none left and counts as bad, with its own message.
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
    // Hard games charge for repeats: the spent T and two Qs make three bad letters. UsedLetters
    // stays empty, since nothing is ever refused as already used.
    EXPECT_EQ(h.GuessLetter('Q').message, "Word does not contain Q.");
    EXPECT_EQ(h.G.BadCount, 3);
    EXPECT_TRUE(h.G.UsedLetters.empty());
    EXPECT_EQ(h.GallowsParts(), (std::vector<std::string>{"Rope", "Head.", "Body."}));
    // Nine bad letters lose at once.
    for (char c : std::string("QQQQQQ")) h.GuessLetter(c);
    // Three bad letters and six more make nine, the number that loses. Each one adds a gallows
    // part, the ninth being the right foot.
    EXPECT_EQ(h.G.BadCount, 9);
    EXPECT_EQ(h.G.GameState, gs_Lost);
    EXPECT_EQ(h.GallowsParts().back(), "Right foot.");
    // Fills the cells still hidden, so the zone stops being a record of the guesses. Call it only
    // once the game is lost.
    h.ShowLostWord();
    EXPECT_EQ(h.G.WordZone, "LETTER   ");
}

TEST(Hangman, BrowsingTheZones) {
    HangmanGame h = On("PLANT", dfEasy);
    h.GuessLetter('A');
    // Cells count from 1. The plain and the spelled forms of a blank differ in capital letter and
    // closing space, so the exact strings matter here.
    EXPECT_EQ(h.CellText(zWord, 1, false, SpellTable::LeemaBlank), "Blank.");
    EXPECT_EQ(h.CellText(zWord, 3, false, SpellTable::LeemaBlank), "A. ");
    EXPECT_EQ(h.CellText(zWord, 1, true, SpellTable::LeemaBlank), "blank. ");
    EXPECT_FALSE(h.MoveCell(-1));
    EXPECT_EQ(h.EdgeText(-1), "You cannot move left in the word letters zone.");
    // Four moves lead from cell 1 to cell 5, the end of PLANT. The word zone stops at the word's
    // length, not at its nine stored characters.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(h.MoveCell(1));
    EXPECT_FALSE(h.MoveCell(1));  // the word has five cells
    h.SwitchZone();
    // Switching puts the cell back to 1. Keeping cell 5 would start the reader in the middle of
    // the other zone.
    EXPECT_EQ(h.G.ActiveCell, 1);
    EXPECT_EQ(HangmanGame::ActiveZoneText(h.G.ActiveZone), "Active zone is the bad letters");
    // The bad letters zone can be walked through all nine cells even while it is empty, so eight
    // moves succeed and the ninth fails.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(h.MoveCell(1));
    EXPECT_FALSE(h.MoveCell(1));
    EXPECT_EQ(h.EdgeText(1), "You cannot move right in the bad letters zone.");
    EXPECT_EQ(h.BadLettersText(false, SpellTable::LeemaBlank), "There are no bad letters.");
}

// Two wins, a loss and a win give a latest streak of 1 and a longest of 2: a loss clears the
// latest streak but leaves the longest. The hard figures are kept apart.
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
    // With false the reset keeps the longest streak; only true clears that too.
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
    // The statistics start at byte 72 as four integers of four bytes for each difficulty: won,
    // lost, longest, latest. Hard begins 16 bytes in, so its longest streak is at 72 + 24.
    EXPECT_EQ(ob.getInteger(72 + 24), 4);
    EXPECT_EQ(TOptions::read(ob)->Hard.Longest, 4);

    HangmanGame h = On("GARDEN", dfHard);
    h.GuessLetter('A');
    h.GuessLetter('X');
    h.SwitchZone();
    const RecordBuffer rec = h.G.encode();
    ASSERT_EQ(rec.size(), 80u);
    // Text fields start with a length byte. The word's length is at 8 and its letters follow from
    // 9; a zone's length at 49 is 9 whatever it holds, because its blanks are stored too.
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

    // Each entry spoils one byte of a record that is otherwise good, so a refusal can be put down
    // to that field alone.
    struct Damage {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    } damages[] = {{"state", 0, 9},         {"zone", 1, 3},          {"cell", 4, 10},    {"word length", 8, 4},
                   {"word letter", 9, '1'}, {"zone length", 49, 8},  {"zone cell", 50, '*'},
                   {"bad count", 72, 10},   {"difficulty", 76, 0}};
    for (const auto& d : damages) {
        // A fresh copy for each entry keeps one damage from hiding the next.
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
            // Fills from the first offset up to, but not including, the second.
            auto fillRange = [&](std::size_t from, std::size_t to) {
                for (std::size_t i = from; i < to; ++i) bytes[i] = fill;
            };
            fillRange(2, 4);
            // The word field has room for nine letters, so GARDEN leaves bytes 15 to 17 without
            // meaning.
            fillRange(8 + 1 + 6, 18);  // after the word's six letters
            // In a hard game even the length byte at 18 is overwritten, so decode must not trust
            // it: 0xFF would claim 255 letters. In an easy game that byte is 2 and must survive,
            // so filling starts at 21.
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
            // The guess is made on a copy of h, which leaves h as it was for the next fill value.
            EXPECT_EQ(resumed.GuessLetter('A').message, HangmanGame{h}.GuessLetter('A').message);
        }
    }
}


TEST(Hangman, SavedGamesThatNoGuessesMakeAreRefused) {
    // Easy BANANA after A and Z, hard LETTER after T and Q: as written,
    // then with the zones, the count or the letters used changed alone.
    HangmanGame easy = On("BANANA", dfEasy);
    easy.GuessLetter('A');
    easy.GuessLetter('Z');
    HangmanGame hard = On("LETTER", dfHard);
    hard.GuessLetter('T');
    hard.GuessLetter('Q');
    struct Case {
        const char* what;
        // A reference, so both games must outlive the table. The loop below copies the game before
        // changing it.
        const HangmanGame& game;
        std::string wordZone, badZone;
        int badCount;
        std::string used;
    };
    // Each row is a position that guessing cannot reach. For instance, a hard game counts E as bad
    // only when no E is left to reveal, yet cells 2 and 5 of LETTER are still blank in the last
    // row.
    const Case cases[] = {
        {"letters that are not the word's", easy, "QQQIQQ   ", "Z        ", 1, "AZ"},
        {"a letter past the word", easy, " A A A Q ", "Z        ", 1, "AZ"},
        {"every letter revealed (a false win)", easy, "BANANA   ", "Z        ", 1, "ABNZ"},
        {"more bad letters counted than stored", easy, " A A A   ", "Z        ", 2, "AZ"},
        {"fewer bad letters counted than stored", easy, " A A A   ", "Z        ", 0, "AZ"},
        {"nine bad letters (a lost game)", easy, " A A A   ", "ZQXWVUTSR", 9, "AZQXWVUTSR"},
        {"a blank among the bad letters", easy, " A A A   ", " Z       ", 1, "AZ"},
        {"easy: a letter revealed in part", easy, " A A     ", "Z        ", 1, "AZ"},
        {"easy: a bad letter in the word", easy, " A A A   ", "N        ", 1, "AN"},
        {"easy: a bad letter twice", easy, " A A A   ", "ZZ       ", 2, "AZ"},
        {"easy: a letter used that was not guessed", easy, " A A A   ", "Z        ", 1, "AZB"},
        {"easy: a letter guessed that is not used", easy, " A A A   ", "Z        ", 1, "A"},
        {"easy: a letter used twice", easy, " A A A   ", "Z        ", 1, "AZA"},
        {"hard: a later T revealed before the first", hard, "   T     ", "Q        ", 1, ""},
        {"hard: a bad letter with a place still blank", hard, "  T      ", "E        ", 1, ""},
    };
    // Both untouched games must be read first, or the refusals below would prove nothing.
    for (const HangmanGame* g : {&easy, &hard}) ASSERT_TRUE(THangmanGame::decode(g->G.encode().bytes()));
    for (const Case& c : cases) {
        THangmanGame g = c.game.G;
        g.WordZone = c.wordZone;
        g.BadZone = c.badZone;
        g.BadCount = c.badCount;
        g.UsedLetters = c.used;
        EXPECT_FALSE(THangmanGame::decode(g.encode().bytes())) << c.what;
    }
    // What hard guessing leaves is read: a letter guessed again once its
    // places are all shown, an absent one twice.
    hard.GuessLetter('T');
    // The second T fills cell 4 and the third is bad, so Q, T and Q stand in the zone in the order
    // they were guessed.
    hard.GuessLetter('T');
    hard.GuessLetter('Q');
    EXPECT_EQ(hard.G.BadZone, "QTQ      ");
    EXPECT_TRUE(THangmanGame::decode(hard.G.encode().bytes()));
}

TEST(Hangman, NumbersNoPlayReachesAreRefused) {
    HangmanGame h = On("GARDEN", dfEasy);
    h.GuessLetter('X');
    korvane::testing::ExpectExtremesRejected(h.G.encode(), 0, {{4, "active cell"}, {72, "bad count"}},
                                             [](const RecordBuffer& b) { return THangmanGame::decode(b.bytes()); });
    TOptions o;
    o.Easy = {5, 3, 4, 2};
    o.Hard = {1, 6, 1, 0};
    // The offsets in the list count from 72, where the statistics begin.
    korvane::testing::ExpectExtremesRejected(
        o.write(), 72,
        {{0, "easy won"}, {4, "easy lost"}, {8, "easy longest"}, {12, "easy latest"}, {16, "hard won"},
         {20, "hard lost"}, {24, "hard longest"}, {28, "hard latest"}},
        [](const RecordBuffer& b) { return TOptions::read(b); });
    // Won, lost, longest, latest together: the wins fit their streaks.
    korvane::testing::ExpectStates(
        o.write(), 72,
        {{"ten wins around one loss in streaks of 3", {{0, 10}, {4, 1}, {8, 3}, {12, 3}}},
         {"ten wins around one loss in streaks of 5", {{0, 10}, {4, 1}, {8, 5}, {12, 5}}, true},
         {"nothing lost, yet wins before the latest streak", {{4, 0}}},
         {"a reset that kept the longest streak", {{0, 0}, {4, 0}, {8, 9}, {12, 0}}, true}},
        [](const RecordBuffer& b) { return TOptions::read(b); });
    // Each count is within the limit alone and the streak of 2 is possible, so the sum is what is
    // refused: for an even kMostCount it is one too many.
    o.Hard = {kMostCount / 2 + 1, kMostCount / 2, 2, 0};
    EXPECT_FALSE(TOptions::read(o.write())) << "more games than any player plays";
}

// Counts stop at kMostCount instead of passing it. The first game takes each from one below to the
// limit and the second leaves it there, so a record the program writes itself can still be read.
TEST(Hangman, StatisticsAtTheirMostStillRead) {
    TOptions o;
    o.Easy = {kMostCount - 1, 0, kMostCount - 1, kMostCount - 1};
    o.Hard = {0, kMostCount - 1, kMostCount, 0};
    ASSERT_TRUE(TOptions::read(o.write()));
    for (int game = 0; game < 2; ++game) {
        o.Of(dfEasy).Record(true);
        o.Of(dfHard).Record(false);
        const auto back = TOptions::read(o.write());
        ASSERT_TRUE(back) << "game " << game;
        EXPECT_EQ(back->Easy.Won, kMostCount);
        EXPECT_EQ(back->Easy.Longest, kMostCount);
        EXPECT_EQ(back->Hard.Lost, kMostCount);
    }
}
