/*
 * Checks the rules of the peg game without a window: scoring, drawing and suggesting codes, the
 * statistics, and the two record formats. Scoring is the base for the rest, since compatibility,
 * suggestions and a cracked code depend on the key pegs of the rows. Rows count from 1, and the
 * latest guess is the row after the last evaluated one, so the tests fill a row, score it and set
 * Evaluated to match. The record tests start from a good record and change one field at a time to
 * show that reading refuses it.
 */
#include "Pegcode.h"

#include <gtest/gtest.h>

#include <set>

#include "Counts.h"
#include "RecordCases.h"

using namespace pegcode;

namespace {
// Short names for peg values, to keep the tables readable. Pegs are 1 to 6, and 0 is an empty
// hole.
constexpr int R = 1, B = 2, Y = 3, G = 4, T = 5, P = 6, X = 0;
}

TEST(Pegcode, ScoringTakesExactMatchesFirst) {
    // A peg of the secret answers for one peg of the guess. With secret R R B B and guess R B R T,
    // the first R is black, then R and B are matched out of place for two whites, and T finds
    // nothing. With guess R R R R against R B Y G, the one R is used up by the black peg and no
    // white follows.
    struct Case {
        Code secret, guess;
        int blacks, whites;
    } cases[] = {
        {{R, B, Y, G}, {B, R, Y, P}, 1, 2},
        {{R, R, B, B}, {R, B, R, T}, 1, 2},
        {{R, B, Y, G}, {R, R, R, R}, 1, 0},
        {{X, R, B, G}, {X, G, T, T}, 1, 1},  // an empty hole scores like a colour
        {{R, B, Y, G}, {R, B, Y, G}, 4, 0},
        {{R, B, Y, G}, {T, P, T, P}, 0, 0},
    };
    for (const auto& c : cases) {
        const KeyPegs k = Score(c.secret, c.guess);
        EXPECT_EQ(Blacks(k), c.blacks);
        EXPECT_EQ(Whites(k), c.whites);
        // Blacks fill the slots first, then whites, then nothing.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k[std::size_t(i)], i < c.blacks ? kp_Black : i < c.blacks + c.whites ? kp_White : kp_None);
    }
    // A kind with no pegs is left out of the text as long as the other kind has some. Both are
    // named when the score is empty.
    EXPECT_EQ(KeyPegsText(Score({R, B, Y, G}, {B, R, Y, P})), "1 black peg. 2 white pegs. ");
    EXPECT_EQ(KeyPegsText(Score({R, B, Y, G}, {T, P, T, P})), "No black pegs. No white pegs.");
    EXPECT_EQ(KeyPegsText(Score({R, B, Y, G}, {R, B, P, T})), "2 black pegs. ");
}

TEST(Pegcode, SecretDrawsFollowTheOptions) {
    korvane::Random random(9);
    for (int i = 0; i < 300; ++i) {
        const Code c = DrawCode(random, false, false);
        // A set drops equal values, so size 4 means that four different pegs were drawn.
        EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 4u);
        EXPECT_EQ(std::count(c.begin(), c.end(), 0), 0);
        // With empty holes allowed but duplicates not, one hole at most may be empty, since two
        // empty ones would be duplicates of each other.
        const Code e = DrawCode(random, false, true);
        EXPECT_LE(std::count(e.begin(), e.end(), 0), 1);
    }
}

TEST(Pegcode, RefusalsCrackingAndCompatibility) {
    TGame g;
    g.Secret = {R, B, Y, G};
    g.Row(1).Pegs = {B, R, Y, P};
    g.ScoreGuess(1);
    g.Evaluated = 1;
    // Evaluated is 1, so row 2 is the latest guess and is compared with row 1.
    g.Row(2).Pegs = {B, R, Y, P};
    EXPECT_TRUE(g.IsRepeatedGuess(g.Latest()));
    g.Row(2).Pegs = {R, R, Y, X};
    EXPECT_TRUE(g.HasEmptyHole());
    EXPECT_TRUE(g.HasDuplicates());
    g.Row(2).Pegs = {X, X, Y, G};
    EXPECT_TRUE(g.HasDuplicates());  // two empty holes count
    // Row 1 scored one black and two whites, and row 2 is not evaluated yet.
    EXPECT_FALSE(g.IsCodeCracked());
    EXPECT_TRUE(g.IsCompatible(g.Secret, 1));  // the secret fits every guess
    // T P T P against B R Y P gives one black for the last P and no white, while row 1 got one
    // black and two whites.
    EXPECT_FALSE(g.IsCompatible({T, P, T, P}, 1));
    g.Row(2).Pegs = g.Secret;
    g.ScoreGuess(2);
    // The four blacks of row 2 count once Evaluated takes that row in.
    g.Evaluated = 2;
    EXPECT_TRUE(g.IsCodeCracked());
}

TEST(Pegcode, SuggestionsFitEveryGuessAndAreNew) {
    korvane::Random random(4);
    TGame g;
    g.Secret = {P, G, B, R};
    const Code guesses[] = {{R, B, Y, G}, {T, P, Y, B}, {G, R, P, T}};
    for (const Code& c : guesses) {
        ++g.Evaluated;
        g.Row(g.Evaluated).Pegs = c;
        g.ScoreGuess(g.Evaluated);
    }
    // Suggestions are drawn at random, so one good answer would prove little. The secret itself
    // fits the three rows, so there is a code to be found.
    for (int i = 0; i < 50; ++i) {
        const Code s = g.SuggestCode(random);
        EXPECT_FALSE(g.IsRepeatedGuess(s));
        for (int r = 1; r <= g.Evaluated; ++r) EXPECT_TRUE(g.IsCompatible(s, r));
    }
    // A damaged game whose secret breaks its own options still ends.
    g.Secret = {R, R, R, R};
    g.Duplicates = 0;
    // The rows are not scored again after the secret was changed. Either a code that fits or the
    // secret itself is accepted, and getting past this call shows that the search comes to an end.
    const Code s = g.SuggestCode(random);
    for (int r = 1; r <= g.Evaluated; ++r) EXPECT_TRUE(g.IsCompatible(s, r) || s == g.Secret);
}

TEST(Pegcode, StatisticsNeverDivideByZero) {
    TStatistics s;
    // The average is a whole number: 4 + 6 + 7 is 17, and 17 / 3 gives 5.
    for (int n : {4, 6, 7}) s.RecordWin(n);
    EXPECT_EQ(StatisticsText(s),
              "Here are your statistics. Games played: 3. Games won: 3. Least guesses: 4. Average guesses: 5. ");
    TStatistics damaged;
    damaged.Played = 5;
    damaged.LeastGuesses = 3;  // least below 10 but nothing won
    // The least and the average are left out when nothing was won, whatever LeastGuesses holds.
    EXPECT_EQ(StatisticsText(damaged), "Here are your statistics. Games played: 5. Games won: 0. ");
}

TEST(Pegcode, OptionsLayoutAndDamagedRecords) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = 224;
    o.NormalHeight = o.ActualHeight = 446;
    korvane::RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 48u);
    EXPECT_EQ(b.getByte(24), 1);
    EXPECT_EQ(b.getByte(25), 1);
    EXPECT_EQ(b.getByte(26), 0);
    EXPECT_EQ(b.getByte(27), 0);
    EXPECT_EQ(b.getInteger(44), 999);
    // Byte 24 is accepted as 0 but written back as 1, so what was read there is not kept. Byte 26
    // is the one that carries Duplicates.
    b.setByte(24, 0);
    b.setByte(26, 1);
    const TOptions back = *TOptions::read(b);
    EXPECT_EQ(back.Duplicates, 1);
    EXPECT_EQ(back.write().getByte(24), 1);

    // Four games, three won with 4, 6 and 7 guesses.
    o.Statistics.Played = 1;
    for (int n : {4, 6, 7}) o.Statistics.RecordWin(n);
    const korvane::RecordBuffer good = o.write();
    // An entry gives an offset, the bad value, whether it is a single byte, and a label. The
    // limits follow from the good record with 4 games, 3 won: 5 wins exceed the games, and 31
    // guesses exceed 3 wins of at most 10 guesses. A least of 999 stands for no win at all.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {{16, 100000, false, "current width far beyond the screen"},
               {20, -3, false, "current height negative"},
               {12, 5000, false, "a normal height taller than the screen"},
               {4, -11, false, "voice rate -11"},
               {0, 2, true, "sound effects 2"},
               {28, 2, true, "verbose 2"},
               {25, 2, true, "number mode 2"},
               {26, 0x26, true, "duplicates 0x26"},
               {27, 2, true, "empty holes 2"},
               {32, -269495981, false, "games played negative"},
               {36, 5, false, "more games won than played"},
               {36, -1, false, "games won negative"},
               {40, 2, false, "fewer guesses than three wins take"},
               {40, 31, false, "more guesses than three wins can take"},
               {44, 0, false, "least guesses 0"},
               {44, 11, false, "least guesses 11"},
               {44, 999, false, "no least guess after wins"},
               {32, korvane::kMostCount + 1, false, "more games than the ceiling"}});
    korvane::testing::ExpectExtremesRejected(
        good, 0, {{32, "games played"}, {36, "games won"}, {40, "total guesses"}, {44, "least guesses"}},
        korvane::testing::ReadableOptions<TOptions>);
    // Nothing won: no guesses counted, the least is 999.
    TOptions lost;
    lost.NormalWidth = lost.ActualWidth = 224;
    lost.NormalHeight = lost.ActualHeight = 446;
    lost.Statistics.Played = 2;
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        lost.write(), {{44, 5, false, "a least guess with nothing won"}, {40, 8, false, "guesses with nothing won"}});
}

TEST(Pegcode, StatisticsAtTheCeilingReadBackAndStopCounting) {
    // The most games a record counts, every one won in ten guesses.
    TOptions o;
    o.NormalWidth = o.ActualWidth = 224;
    o.NormalHeight = o.ActualHeight = 446;
    o.Statistics.Played = o.Statistics.Won = korvane::kMostCount - 1;
    // The total must agree with the wins: at most GuessRows guesses for each of them.
    o.Statistics.TotalGuesses = (korvane::kMostCount - 1) * GuessRows;
    o.Statistics.LeastGuesses = GuessRows;
    ASSERT_TRUE(TOptions::read(o.write()));
    // This win takes the count from one below the ceiling to the ceiling itself.
    o.Statistics.RecordWin(GuessRows);
    ASSERT_EQ(o.Statistics.Played, korvane::kMostCount);
    const korvane::RecordBuffer full = o.write();
    // A win in one guess would also lower the least guesses, so the comparison of bytes shows that
    // the whole update is skipped and not just the counters.
    o.Statistics.RecordWin(1);
    o.Statistics.RecordLoss();
    EXPECT_EQ(o.write().bytes(), full.bytes());
    EXPECT_TRUE(TOptions::read(full));
}

TEST(Pegcode, SavedGameRoundTripAndChecks) {
    TGame g;
    g.State = gs_Browsing;
    g.Secret = {R, B, Y, G};
    g.Row(1).Pegs = {B, R, Y, P};
    g.Row(2).Pegs = {G, Y, B, R};
    // Row 3 is the latest guess, still unfinished, while the cursor stands on row 2 to browse.
    g.Row(3).Pegs = {R, B, T, X};
    g.Evaluated = 2;
    g.ScoreGuess(1);
    g.ScoreGuess(2);
    g.CurrentRow = 2;
    g.CurrentHole = 3;
    g.NumberMode = 0;
    const korvane::TaggedGameFile file(PegcodeSavedGame(), "");
    korvane::RecordBuffer rec = file.NewRecord();
    WriteGame(g, rec);
    ASSERT_EQ(rec.size(), 740u);
    EXPECT_EQ(rec.getByte(0), 6);
    EXPECT_EQ(rec.getShortString(0, 6), "HEK004");
    // Rows start at offset 8 and take 52 bytes, with the four pegs in the first 16. Ten rows end
    // at 528, where Evaluated is stored.
    EXPECT_EQ(rec.getInteger(8 + 16), 0);  // the reference fields stay zero
    const auto back = ReadGame(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Row(1).Keys, g.Row(1).Keys);  // scored again on loading
    // A row that was not evaluated comes back without key pegs.
    EXPECT_EQ(back->Row(3).Keys, KeyPegs{});
    EXPECT_EQ(back->Row(3).Pegs, g.Row(3).Pegs);
    EXPECT_EQ(back->CurrentHole, 3);

    // Two guesses are evaluated, so row 3 is the latest and a current row of 4 is refused. The peg
    // at 8 + 52 * 4 belongs to row 5, so pegs are checked in unused rows too.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{7, 0, true, "state 0"},
         {7, 10, true, "state 10"},
         {8 + 52 * 4, 7, false, "peg 7"},
         {692, -1, false, "secret -1"},
         {528, 10, false, "evaluated 10"},
         {728, 4, false, "row past the latest"},
         {728, 0, false, "row 0"},
         {732, 4, false, "hole 4"},
         {736, 2, true, "flag 2"}},
        [](const korvane::RecordBuffer& r) { return ReadGame(r).has_value(); });
    // An evaluated guess that cracked the code ended the game.
    korvane::RecordBuffer cracked = rec;
    // Writes the secret into row 2, which counts as evaluated.
    for (std::size_t h = 0; h < 4; ++h) cracked.setInteger(8 + 52 + 4 * h, g.Secret[h]);
    EXPECT_FALSE(ReadGame(cracked));
    korvane::testing::ExpectExtremesRejected(rec, 0,
                                             {{8, "a peg of row 1"},
                                              {8 + 52 * 2 + 12, "a peg of the latest row"},
                                              {528, "evaluated"},
                                              {692, "a peg of the secret"},
                                              {728, "current row"},
                                              {732, "current hole"}},
                                             [](const korvane::RecordBuffer& r) { return ReadGame(r).has_value(); });
}
