// The anagram model: games and rounds, moving letters, typed solutions,
// judging, hints and reshuffles, statistics and the two record layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "Anagram.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::anagrammer;
using korvane::testing::BadValue;
using korvane::testing::NumberAt;

namespace {

// Takes its argument by value so the caller's string stays as it was. Two strings with equal
// sorted forms are anagrams, repeated letters counted.
std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Loads the real dictionary on the first call and keeps it in a function-local static, so the
// tests in this process share one copy. The result of load is not looked at here; the size check
// in the first test is what notices an empty list.
const words::LengthSplitWordLists& GameLists() {
    static words::LengthSplitWordLists lists = [] {
        words::LengthSplitWordLists l(kMinWordLength, kMaxWordLength);
        l.load(std::string(KORVANE_GAMES_DIR) + "/anagrammer/Dictionary/YEL.dic");
        return l;
    }();
    return lists;
}

// A game on a known jumble of a known word.
AnagramGame On(const std::string& solution, const std::string& jumble) {
    // Bypasses NewGame and sets just these fields, so the rest keep their defaults. The tests rely
    // on those: active position 1, bonus 30, score 0 and no letter moved.
    AnagramGame a;
    a.G.State = gs_Arranging;
    a.G.Solution = solution;
    a.G.Jumble = jumble;
    a.G.WordLength = static_cast<int>(solution.size());
    // The value of a first-round word: three points a letter, not yet multiplied by a later round
    // number.
    a.G.WordPoints = 3 * a.G.WordLength;
    return a;
}

}  // namespace

// The stored round count is held between 1 and what the difficulty allows. Words grow by one
// letter a round and stop at nine, so Easy starts at 5 letters and has at most 5 rounds,
// Intermediate starts at 6 with 4, and Hard at 7 with 3.
TEST(Anagram, GamesUseLongerWordsEachRound) {
    ASSERT_GT(GameLists().totalSize(), 1000u);
    Random rng(4);
    struct Case {
        int difficulty, stored, rounds, first;
    } cases[] = {{dfEasy, 3, 3, 5}, {dfHard, 3, 3, 7}, {dfEasy, 9, 5, 5},
                 {dfIntermediate, 9, 4, 6}, {dfHard, 9, 3, 7}, {dfHard, 0, 1, 7}};
    for (const auto& c : cases) {
        AnagramGame a;
        ASSERT_TRUE(a.NewGame(c.difficulty, c.stored, GameLists(), rng));
        EXPECT_EQ(a.G.RoundCount, c.rounds);
        for (int round = 1; round <= c.rounds; ++round) {
            EXPECT_EQ(a.G.WordLength, c.first + round - 1);
            // Points grow with both length and round: round 2 on Easy has 6 letters, so 3 * 6 * 2
            // = 36 points, with a bonus of 60.
            EXPECT_EQ(a.G.WordPoints, 3 * a.G.WordLength * round);
            EXPECT_EQ(a.G.Bonus, 30 * round);
            for (int j = 1; j <= kJumblesPerRound; ++j) {
                EXPECT_EQ(a.G.JumbleNumber, j);
                EXPECT_TRUE(GameLists().contains(a.G.Solution));
                // A jumble may not be a word itself, even one other than the solution, because any
                // listed word made of the letters counts as a right answer.
                EXPECT_FALSE(GameLists().contains(a.G.Jumble)) << a.G.Jumble;
                EXPECT_EQ(Sorted(a.G.Jumble), Sorted(a.G.Solution));
                EXPECT_FALSE(a.G.LetterMoved);
                if (!a.LastJumbleOfRound()) ASSERT_TRUE(a.NextJumble(GameLists(), rng));
            }
            // NextRound also puts the jumble number back to 1, which the inner loop checks on its
            // next pass.
            if (!a.LastRound()) ASSERT_TRUE(a.NextRound(GameLists(), rng));
        }
        EXPECT_LE(a.G.WordLength, kMaxWordLength);
    }
    // No word of the needed length: no game.
    words::LengthSplitWordLists few(kMinWordLength, kMaxWordLength);
    // The only word has six letters, while the first Easy round needs five, so NewGame must report
    // failure.
    few.assign({"SIXERS"});
    AnagramGame a;
    EXPECT_FALSE(a.NewGame(dfEasy, 3, few, rng));
}

TEST(Anagram, MovingLettersCostsTheBonus) {
    AnagramGame a = On("EXAMPLE", "XEAMPLE");
    // Positions count from 1 and the active letter starts there, so a step left meets the edge, 8
    // lies outside the seven letters, and 1 is where the letter already stands. None of these
    // refusals may count as a move.
    EXPECT_EQ(a.ShiftActiveLetter(-1).kind, MoveResult::Edge);
    EXPECT_EQ(a.MoveLetterTo(8).kind, MoveResult::OutOfRange);
    EXPECT_EQ(a.MoveLetterTo(1).kind, MoveResult::Already);
    EXPECT_FALSE(a.G.LetterMoved);
    // The X travels six places and the letters between slide left by one. The bonus falls a point
    // a place, from 30 to 24, and the active position follows the letter.
    EXPECT_EQ(a.MoveLetterTo(7).kind, MoveResult::Moved);
    EXPECT_EQ(a.G.Jumble, "EAMPLEX");
    EXPECT_EQ(a.G.ActivePosition, 7);
    EXPECT_EQ(a.G.Bonus, 24);
    EXPECT_TRUE(a.G.LetterMoved);
    EXPECT_EQ(a.ShiftActiveLetter(1).kind, MoveResult::Edge);
    // The move back also costs six points, more than the two left, so this shows that the bonus
    // stops at 0.
    a.G.Bonus = 2;
    a.MoveLetterTo(1);
    EXPECT_EQ(a.G.Bonus, 0);
    EXPECT_EQ(a.G.Jumble, "XEAMPLE");
    // Moves the selection and leaves the letters alone. It fails at the left edge, then goes to
    // position 2, the E of XEAMPLE.
    EXPECT_FALSE(a.MoveActivePosition(-1));
    EXPECT_TRUE(a.MoveActivePosition(1));
    EXPECT_EQ(a.ActiveLetter(), 'E');
}

TEST(Anagram, ATypedSolutionIsPlacedStepByStep) {
    AnagramGame a = On("LETTER", "TELRET");
    // LETTEX has the right length but a wrong letter, and LETTE lacks one letter; both must be
    // turned down before anything is arranged.
    a.G.Typed = "LETTEX";
    EXPECT_FALSE(a.SameLetters());
    a.G.Typed = "LETTE";
    EXPECT_FALSE(a.SameLetters());
    a.G.Typed = "LETTER";
    ASSERT_TRUE(a.SameLetters());
    a.ArrangeTypedSolution();
    EXPECT_EQ(a.G.Jumble, "LETTER");
    // Placing a typed word counts as moving letters: it uses up bonus and sets LetterMoved,
    // without which SubmitSolution would answer NotMoved.
    EXPECT_TRUE(a.G.LetterMoved);
    EXPECT_LT(a.G.Bonus, 30);
}

TEST(Anagram, JudgingAnswers) {
    words::LengthSplitWordLists lists(kMinWordLength, kMaxWordLength);
    lists.assign({"EARTH", "HEART", "HATER"});
    AnagramGame a = On("EARTH", "RTEHA");
    a.G.Score = 100;
    // A jumble whose letters have not been moved is not judged and costs nothing.
    EXPECT_EQ(a.SubmitSolution(lists), Submitted::NotMoved);
    a.ShiftActiveLetter(1);  // TREHA
    // A wrong arrangement costs 5 points and is remembered; sending the same one again gives
    // WrongAgain and costs nothing.
    EXPECT_EQ(a.SubmitSolution(lists), Submitted::Wrong);
    EXPECT_EQ(a.G.Score, 95);
    EXPECT_EQ(a.SubmitSolution(lists), Submitted::WrongAgain);
    EXPECT_EQ(a.G.Score, 95);
    // Ten remembered; the eleventh different arrangement costs every time.
    const char* wrong[] = {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "FFFFF", "GGGGG", "IIIII", "JJJJJ", "KKKKK"};
    // TREHA is already remembered, so these nine fill the ten places. They cost 9 * 5 = 45, taking
    // the score from 95 to 50.
    for (const char* w : wrong) {
        a.G.Jumble = w;
        EXPECT_EQ(a.SubmitSolution(lists), Submitted::Wrong);
    }
    EXPECT_EQ(a.G.Score, 50);
    a.G.Jumble = "LLLLL";
    // With the list full LLLLL is not stored, so the second try is again Wrong rather than
    // WrongAgain, and the two cost 10 points.
    EXPECT_EQ(a.SubmitSolution(lists), Submitted::Wrong);
    EXPECT_EQ(a.SubmitSolution(lists), Submitted::Wrong);
    EXPECT_EQ(a.G.Score, 40);
    // Any word of the letters is right: 15 word points and 26 of the bonus.
    AnagramGame b = On("EARTH", "RHEAT");
    // Four moves of one place each bring the bonus from 30 to 26 and leave the letters as they
    // began. HEART is then accepted although the stored solution is EARTH.
    for (int i = 0; i < 4; ++i) b.MoveLetterTo(i % 2 == 0 ? 2 : 1);
    b.G.Jumble = "HEART";
    EXPECT_EQ(b.SubmitSolution(lists), Submitted::Correct);
    EXPECT_EQ(b.G.Score, 41);
}

TEST(Anagram, HintsReshufflesAndSkips) {
    Random rng(8);
    AnagramGame a;
    ASSERT_TRUE(a.NewGame(dfHard, 3, GameLists(), rng));
    const std::string s = a.G.Solution;
    using V = std::vector<std::string>;
    // HintTexts only repeats what has been given, so it changes neither the hint count nor the
    // score.
    EXPECT_EQ(a.HintTexts(false, SpellTable::LeemaSpace), V{"No hints have yet been given for this jumble."});
    EXPECT_EQ(a.GiveHint(false, SpellTable::LeemaSpace), V{"The first letter is " + s.substr(0, 1) + "."});
    EXPECT_EQ(a.G.Score, -5);
    // The second hint costs 10 after 5 for the first, making -15. The answer holds both hints, and
    // the phonetic choice applies to the earlier one too. A third request repeats the two without
    // charge.
    EXPECT_EQ(a.GiveHint(true, SpellTable::LeemaSpace),
              (V{"The first letter is " + SpellPhonetic(s.front()) + ".",
                 "The last letter is " + SpellPhonetic(s.back()) + "."}));
    EXPECT_EQ(a.G.Score, -15);
    EXPECT_EQ(a.GiveHint(false, SpellTable::LeemaSpace).size(), 2u);
    EXPECT_EQ(a.G.Score, -15);
    // Letters revealed and standing in place stay there.
    a.G.Jumble = s.substr(0, 1) + std::string(s.rbegin() + 1, s.rend() - 1) + s.substr(s.size() - 1);
    for (int i = 0; i < 5; ++i) {
        a.ReshuffleJumble(GameLists(), rng);
        EXPECT_EQ(a.G.Jumble.front(), s.front());
        EXPECT_EQ(a.G.Jumble.back(), s.back());
        EXPECT_EQ(Sorted(a.G.Jumble), Sorted(s));
    }
    // Five reshuffles at 5 points each take the score from -15 to -40. Revealing the solution then
    // costs the word's own points, 3 * 7 = 21 in round 1.
    EXPECT_EQ(a.G.Score, -40);
    a.RevealSolution();
    EXPECT_EQ(a.G.Jumble, s);
    EXPECT_EQ(a.G.Score, -40 - 21);
    // The next jumble starts without hints, shuffled over every letter.
    ASSERT_TRUE(a.NextJumble(GameLists(), rng));
    EXPECT_EQ(a.G.Hints, 0);
    EXPECT_EQ(a.G.Bonus, 30);
}

TEST(Anagram, Statistics) {
    TStatistics s;
    EXPECT_EQ(s.Text(dfEasy), "Here are your statistics for the  Easy difficulty. You haven't played any games yet! ");
    // A first score beats both the highest since the reset and the highest ever, which gives the
    // longer message. The text leaves out the highest ever while it equals the highest since the
    // reset.
    EXPECT_EQ(s.Record(40), "Congratulations! Not only have you beaten your previous highest score, but you have "
                            "beaten your highest score ever!");
    EXPECT_EQ(s.Text(dfIntermediate),
              "Here are your statistics for the  Intermediat difficulty. Games played: 1, Average score: 40, Highest "
              "score: 40. ");
    // Reset clears the current figures but keeps the ever ones. Afterwards -10 beats nothing, and
    // 30 beats the current highest but not the 40 from before. The average is (-10 + 30) / 2 = 10,
    // while the ever total is 40 - 10 + 30 = 60.
    s.Reset();
    EXPECT_EQ(s.Record(-10), "");
    EXPECT_EQ(s.Record(30), "Congratulations! You have beaten your previous highest score.");
    EXPECT_EQ(s.Text(dfHard),
              "Here are your statistics for the  Hard difficulty. Games played: 2, Average score: 10, Highest score: "
              "30, Highest score ever: 40. ");
    EXPECT_EQ(s.GamesEver, 3);
    EXPECT_EQ(s.TotalEver, 60);
}

TEST(Anagram, RecordLayouts) {
    TOptions o;
    o.Statistics[2].HighestEver = 77;
    const RecordBuffer ob = o.write();
    ASSERT_EQ(ob.size(), 148u);
    EXPECT_EQ(ob.getByte(0), 1);   // effects
    EXPECT_EQ(ob.getByte(1), 0);   // music
    EXPECT_EQ(ob.getInteger(68), 3);
    EXPECT_EQ(ob.getByte(72), 0);
    EXPECT_EQ(ob.getByte(73), 1);  // verbose
    // Statistics start at byte 76 and take 24 bytes a difficulty, six integers each, so index 2
    // starts at 124. The highest ever is its third integer, and the block ends at 148, the record
    // size.
    EXPECT_EQ(ob.getInteger(124 + 8), 77);

    Random rng(2);
    AnagramGame a;
    ASSERT_TRUE(a.NewGame(dfIntermediate, 3, GameLists(), rng));
    // Gives the position, bonus and moved flag values other than their starting ones, so a field
    // lost in the round trip shows up.
    a.MoveLetterTo(3);
    a.G.Tried[0] = std::string(6, 'Q');
    a.G.Typed = "AB";
    a.G.Score = -12;
    const TaggedGameFile file(AnagramSavedGame(),
                              (std::filesystem::temp_directory_path() / "anagram-test.gam").string());
    RecordBuffer rec = file.NewRecord();
    a.G.write(rec, kGameRecordOffset);
    ASSERT_TRUE(file.Write(rec));
    const auto bytes = ReadWholeFile(file.path());
    ASSERT_EQ(bytes->size(), 336u);
    // The tag is stored as a length byte, 6, followed by its six characters.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 7), std::string("\x06YEL002"));
    EXPECT_EQ((*bytes)[8], gs_Arranging);
    EXPECT_EQ(rec.getInteger(92), 6);
    EXPECT_EQ(rec.getByte(112), dfIntermediate);
    EXPECT_EQ(rec.getInteger(332), -12);
    const Resumed r = file.Read();
    ASSERT_EQ(r.result, ResumeResult::Ok);
    const auto g = TJumbleGame::read(r.record, kGameRecordOffset);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Solution, a.G.Solution);
    EXPECT_EQ(g->Jumble, a.G.Jumble);
    EXPECT_EQ(g->Tried, a.G.Tried);
    EXPECT_EQ(g->ActivePosition, 3);
    EXPECT_EQ(g->Bonus, a.G.Bonus);
    EXPECT_TRUE(g->LetterMoved);

    // The byte flag gives the field's width: writing four bytes over a one-byte field would also
    // damage its neighbours, and the refusal could then come from the wrong field.
    struct Damage {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        bool byte;
    } damages[] = {{"state", 8, gs_GameOver, true},  {"active", 12, 7, false},     {"word length", 92, 10, false},
                   {"rounds", 96, 9, false},         {"round", 100, 4, false},     {"jumble", 88, 6, false},
                   {"hints", 116, 3, false},         {"difficulty", 112, 3, true}, {"bonus", 108, -1, false},
                   {"tried", 120, 5, true},          {"solution", 21, 30, true},
                   {"score above the game's best", 332, MaxGameScore(dfIntermediate, 3) + 1, false}};
    for (const auto& d : damages) {
        // Starts from the good record each time, so one damaged value alone must cause the
        // refusal.
        RecordBuffer bad2 = rec;
        if (d.byte) bad2.setByte(d.offset, static_cast<std::uint8_t>(d.value));
        else bad2.setInteger(d.offset, d.value);
        EXPECT_FALSE(TJumbleGame::read(bad2, kGameRecordOffset)) << d.what;
    }
    std::filesystem::remove(file.path());

    // An empty tried word ends the list: whatever stands after it is read as
    // nothing, and the game plays as the one the program wrote.
    RecordBuffer junk = rec;
    // A tried word takes 21 bytes, a length byte and 20 characters, so the third starts at 162.
    // Only the first is filled here; the empty second one ends the list.
    const std::size_t third = 120 + 2 * 21;
    junk.setByte(third, 0xFF);  // no length a word can have
    junk.setByte(third + 21, 3);
    junk.setBytes(third + 22, "A1?", 3);
    const auto same = TJumbleGame::read(junk, kGameRecordOffset);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Tried, a.G.Tried);
}

TEST(Anagram, DamagedOptionsAreRefused) {
    // Sums the word points and bonus over the rounds, five jumbles in each. Easy gives 5 * ((15 +
    // 30) + (36 + 60) + (63 + 90)) = 1470.
    EXPECT_EQ(MaxGameScore(dfEasy, 3), 1470);
    EXPECT_EQ(MaxGameScore(dfHard, 3), 1650);
    TOptions o;
    o.NormalWidth = o.ActualWidth = 600;
    o.NormalHeight = o.ActualHeight = 261;
    o.Difficulty = dfHard;
    // The order is games, total and highest ever, then the same three since the reset. The total
    // of 90 lies within 2 games at a highest of 100, so raising it to 201 breaks just that limit.
    o.Statistics[dfEasy] = {5, 300, 120, 2, 90, 100};
    // The highest stays at 0 when the only score is negative, so a total below zero is possible
    // but a highest below zero is not.
    o.Statistics[dfHard] = {1, -40, 0, 1, -40, 0};  // a game lost on points
    RecordBuffer good = o.write();
    good.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    const std::size_t easy = 76, hard = 124;
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {BadValue{0, 2, true, "effects switch of 2"}, BadValue{73, 2, true, "verbose of 2"},
               BadValue{16, 100000, false, "a huge window"}, BadValue{24, 40, true, "a scheme name too long"},
               BadValue{72, 3, true, "no such difficulty"}, BadValue{68, 0, false, "no rounds"},
               BadValue{68, 6, false, "a tenth letter"}, BadValue{easy + 12, -1, false, "negative games"},
               BadValue{easy + 12, 6, false, "more games since the reset than ever"},
               BadValue{easy + 20, 121, false, "highest since the reset above the highest ever"},
               BadValue{easy + 8, MaxGameScore(dfEasy, 5) + 1, false, "above a game's best"},
               BadValue{easy + 16, 201, false, "a total above its games at the highest score"},
               BadValue{hard + 20, -1, false, "a highest score below zero"},
               BadValue{hard + 12, 0, false, "a score without a game"}});
}

TEST(Anagram, StoredNumbersOutsidePlayAreRefused) {
    Random rng(5);
    AnagramGame a;
    ASSERT_TRUE(a.NewGame(dfIntermediate, 3, GameLists(), rng));
    ASSERT_TRUE(a.NextRound(GameLists(), rng));
    ASSERT_TRUE(a.NextJumble(GameLists(), rng));  // round 2, jumble 2
    a.G.Score = 100;
    RecordBuffer rec(336);
    a.G.write(rec, kGameRecordOffset);
    auto read = [](const RecordBuffer& b) { return TJumbleGame::read(b, kGameRecordOffset).has_value(); };
    korvane::testing::ExpectExtremesRejected(
        rec, 0,
        {{12, "active position"}, {16, "word points"}, {84, "jumbles per round"}, {88, "jumble number"},
         {92, "word length"}, {96, "round count"}, {100, "round number"}, {104, "round bonus"}, {108, "bonus"},
         {116, "hints"}, {332, "score"}},
        read);
    // The score: no lower than kLowestScore, no higher than every jumble
    // before this one answered in full (the five of round 1 and one of round 2).
    const std::int32_t most = MaxScoreBefore(dfIntermediate, 2, 2);
    // Round 1 gives at most 5 * 48 = 240 and the first jumble of round 2 gives 42 + 60 = 102, so
    // 342 is the most before this jumble.
    EXPECT_EQ(most, 5 * (18 + 30) + (3 * 7 * 2 + 60));
    // Both limits are themselves allowed; one point beyond either must be refused.
    for (std::int32_t score : {kLowestScore, most}) {
        RecordBuffer edge = rec;
        edge.setInteger(332, score);
        EXPECT_TRUE(read(edge)) << score;
    }
    korvane::testing::ExpectEachRejected(rec, 0,
                                         {BadValue{332, kLowestScore - 1, false, "below the lowest score"},
                                          BadValue{332, most + 1, false, "above what the jumbles so far give"}},
                                         read);

    // Costs stop at the lowest score; such a game is saved and read back.
    a.G.Score = kLowestScore + 3;
    a.GiveHint(false, SpellTable::LeemaSpace);
    a.ReshuffleJumble(GameLists(), rng);
    a.RevealSolution();
    EXPECT_EQ(a.G.Score, kLowestScore);
    a.G.write(rec, kGameRecordOffset);
    EXPECT_TRUE(read(rec));

    // The options: each statistics figure at an extreme.
    TOptions o;
    o.Statistics[dfHard] = {3, 200, 120, 2, 90, 100};
    const RecordBuffer options = o.write();
    auto possible = [](const RecordBuffer& b) { return TOptions::read(b).has_value(); };
    korvane::testing::ExpectExtremesRejected(
        options, 124,
        {{0, "games ever"}, {4, "total ever"}, {8, "highest ever"}, {12, "games"}, {16, "total"}, {20, "highest"}},
        possible);
    korvane::testing::ExpectExtremesRejected(options, 0, {{68, "round count"}}, possible);
}

TEST(Anagram, StatisticsAtTheirLargestTakeOneMoreGameWithoutWrapping) {
    constexpr std::int32_t kMax = korvane::kMostTotal;
    constexpr std::int32_t kMin = -korvane::kMostTotal;
    const std::int32_t best = MaxGameScore(dfEasy, MaxRounds(dfEasy));
    struct Case {
        const char* what;
        TStatistics before;
        std::int32_t score;
    } cases[] = {
        {"every game counted", {kMostCount, kMax, best, kMostCount, kMax, best}, best},
        {"one game short, totals at the top", {kMostCount - 1, kMax, best, kMostCount - 1, kMax, best}, best},
        {"totals at the bottom", {kMostCount - 1, kMin, 0, kMostCount - 1, kMin, 0}, kLowestScore},
    };
    for (const auto& c : cases) {
        // Record must take one more game at the limits and still leave figures that Possible
        // accepts. Counts stop at kMostCount and totals at plus or minus kMostTotal, where a plain
        // addition would pass the limit.
        TStatistics s = c.before;
        ASSERT_TRUE(s.Possible(dfEasy)) << c.what;
        s.Record(c.score);
        EXPECT_TRUE(s.Possible(dfEasy)) << c.what;
        EXPECT_EQ(s.GamesEver, kMostCount) << c.what;
        EXPECT_EQ(s.Games, kMostCount) << c.what;
        EXPECT_EQ(s.Total, c.before.Total) << c.what;  // held at the limit, not wrapped
        TOptions o;
        o.Statistics[dfEasy] = s;
        // Reading refuses impossible statistics, so the round trip shows that a player at the
        // limits can still load the saved options.
        const auto back = TOptions::read(o.write());
        ASSERT_TRUE(back) << c.what;
        EXPECT_EQ(back->Statistics[dfEasy].TotalEver, s.TotalEver);
    }
}
