/*
 * Tests the model without a form: the rules of rounds, the texts, and the options and game
 * records. Play drives a TGame through a list of planned rounds in the order the game requires,
 * setting Position to 1 before a sequence and calling StartNextRound after a round that goes on.
 * The record tests start from a valid record and name single fields with values that must be
 * refused, so a failure points at one rule. The random generators have fixed seeds, which makes
 * repeated runs draw the same notes.
 */
#include "Tonechain.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <vector>

#include "Counts.h"
#include "RecordCases.h"

using namespace tonechain;

namespace {

// One round as the player plays it: every sequence up to `repeated` notes
// repeated whole, then, unless all 100 were, `thenRight` right notes of the
// next one and a wrong note.
struct RoundPlay {
    // From 0 to 100. At 0 the round opens with the wrong note.
    int repeated;
    // No more than the number repeated: the next sequence has just one note more, and the wrong
    // note must still fall inside it. It is not looked at when all 100 were repeated.
    int thenRight;
};

struct PlayResult {
    int score = 0;
    int round = 0;
    int longest = 0;
    // Stays false when the listed rounds run out before a game over.
    bool over = false;
    std::vector<std::string> announcements;
};

// 1 becomes 2 and 4 becomes 1, so the result is a valid note that differs from the given one.
int Wrong(int note) { return note % 4 + 1; }

// For {2, 2} the notes given are 1, then 1-2, then two right notes and a wrong one of the
// three-note sequence, which scores 1 + 2 + 2 = 5. Play stops at the first game over, so rounds
// listed after that are not played.
PlayResult Play(const std::vector<RoundPlay>& rounds) {
    korvane::Random random(7);
    TGame g;
    g.NewGame(random);
    PlayResult out;
    for (const RoundPlay& r : rounds) {
        // Declared outside the loops, because the result of the round's last note decides how the
        // round ended.
        NoteResult last;
        for (int length = 1; length <= r.repeated; ++length) {
            // Length has to grow through GiveNote alone and be back at 1 when a new round starts.
            EXPECT_EQ(g.Length, length);
            // GiveNote leaves Position one past the sequence just repeated, so it is put back
            // here.
            g.Position = 1;
            for (int i = 1; i <= length; ++i) {
                last = g.GiveNote(g.NoteAt(i));
                EXPECT_TRUE(last.right);
                if (i < length) EXPECT_EQ(last.outcome, NoteOutcome::Right);
            }
            // The hundredth sequence is left out, as its last note ends the round; the exhausted
            // flag is checked below instead.
            if (length < MaxNotes) EXPECT_EQ(last.outcome, NoteOutcome::Repeated);
        }
        if (r.repeated < MaxNotes) {
            g.Position = 1;
            for (int i = 1; i <= r.thenRight; ++i) EXPECT_EQ(g.GiveNote(g.NoteAt(i)).outcome, NoteOutcome::Right);
            // After thenRight right notes the game waits at the one after them, so this is the
            // note to get wrong.
            last = g.GiveNote(Wrong(g.NoteAt(r.thenRight + 1)));
            EXPECT_FALSE(last.right);
        } else {
            EXPECT_TRUE(last.exhausted);
        }
        // StartNextRound is not called after a game over, so Round stays the one that was lost.
        if (last.outcome == NoteOutcome::GameOver) {
            out.over = true;
            break;
        }
        EXPECT_EQ(last.outcome, NoteOutcome::NextRound);
        g.StartNextRound(random);
        out.announcements.push_back(RoundAnnouncement(g.Round));
    }
    out.score = g.Score;
    out.round = g.Round;
    out.longest = g.Longest;
    return out;
}

}  // namespace

TEST(TonechainRules, RoundsScoresAndTies) {
    // 1 + 2 + ... + 100 = 5050, the score of one round of all the notes.
    const int all = MaxNotes * (MaxNotes + 1) / 2;
    struct Case {
        const char* name;
        std::vector<RoundPlay> rounds;
        int score, round, longest;
        std::vector<std::string> announcements;
    };
    // In the tie at 5, round 2 scores 15 for five whole sequences and 3 for the start of the
    // sixth, yet Longest stays 5 and the game ends. In the last case 100 against 100 goes on
    // because the notes ran out, but the wrong first note of round 3 falls under the stricter test
    // and ends the game.
    const std::vector<Case> cases = {
        {"a wrong first note ends the game", {{0, 0}}, 0, 1, 0, {}},
        {"every right note counts: 1, 1-2, then 2 of 3", {{2, 2}, {0, 0}}, 5, 2, 2, {"Get ready for round 2."}},
        {"5 then at most 5 does not beat 5", {{5, 0}, {5, 3}}, 15 + 15 + 3, 2, 5, {"Get ready for round 2."}},
        {"5 then 6 goes on to a bonus round",
         {{5, 0}, {6, 0}, {0, 0}},
         15 + 21,
         3,
         6,
         {"Get ready for round 2.", "Get ready for bonus round 3."}},
        {"all 100 notes go on even when only equal",
         {{100, 0}, {100, 0}, {0, 0}},
         2 * all,
         3,
         100,
         {"Get ready for round 2.", "Get ready for bonus round 3."}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures reported from inside Play as well.
        SCOPED_TRACE(c.name);
        const PlayResult r = Play(c.rounds);
        EXPECT_TRUE(r.over);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.round, c.round);
        EXPECT_EQ(r.longest, c.longest);
        EXPECT_EQ(r.announcements, c.announcements);
    }
}

TEST(TonechainRules, SequenceAndModes) {
    korvane::Random random(3);
    TGame g;
    g.NewGame(random);
    EXPECT_EQ(g.Length, 1);
    // Five slots let a note be its own index. Slot 0 must stay empty, and at throws on a note
    // above 4.
    std::array<int, 5> seen{};
    for (auto n : g.Sequence) ++seen.at(n);
    EXPECT_EQ(seen[0], 0);
    // An even spread of 100 draws would give 25 of each note, so more than 5 is a loose floor.
    for (int n = 1; n <= 4; ++n) EXPECT_GT(seen[std::size_t(n)], 5);
    EXPECT_EQ(NextGameMode(1), 2);
    EXPECT_EQ(NextGameMode(3), 1);
    EXPECT_TRUE(ModeSoundsNotes(2) && !ModeSpeaksNotes(2));
    EXPECT_TRUE(!ModeSoundsNotes(3) && ModeSpeaksNotes(3));
    EXPECT_EQ(GameModeName(7), "Illegal game mode");
}

TEST(TonechainStatistics, TextAndAverage) {
    TStatistics s;
    EXPECT_EQ(StatisticsText(s), "Score last game: 0 points. Longest sequence last game: 0. Games played: 0. "
                                 "Highest score: 0 points. Longest sequence: 0. ");
    // The 15 points over 2 games average 7.5, shown as 7. The second game is the weaker one, so
    // the last and the best values differ in the text.
    s.RecordGame(10, 4);
    s.RecordGame(5, 3);
    EXPECT_EQ(StatisticsText(s), "Score last game: 5 points. Longest sequence last game: 3. Games played: 2. "
                                 "Average score: 7 points. Highest score: 10 points. Longest sequence: 4. ");
}

TEST(TonechainFiles, OptionsAndSavedGameRoundTrip) {
    TOptions o;
    o.Statistics.RecordGame(12, 4);
    o.GameMode = 3;
    const korvane::RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 52u);
    // Sound effects are on by default, and byte 1 holds them.
    EXPECT_EQ(b.getByte(1), 1);
    EXPECT_EQ(b.getByte(48), 3);
    const auto back = TOptions::read(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Statistics, o.Statistics);

    korvane::Random random(5);
    TGame g;
    g.NewGame(random);
    // Sets up the start of the seventh sequence in round 1: six repeated give Longest 6 and 1 + 2
    // + ... + 6 = 21 points. With these values read accepts no other score, which is why both 20
    // and 22 are refused below. The state is set by hand because NewGame leaves it alone.
    g.State = gs_YourTurn;
    g.Length = 7;
    g.Score = 21;
    g.Longest = 6;
    const korvane::TaggedGameFile file(TonechainSavedGame(), "");
    // The new record already carries the tag, and write then fills in the game block behind it.
    korvane::RecordBuffer rec = file.NewRecord();
    ASSERT_EQ(rec.size(), 140u);
    g.write(rec, kGameOffset);
    EXPECT_EQ(rec.getByte(0), 6);
    EXPECT_EQ(std::string(rec.bytes().begin() + 1, rec.bytes().begin() + 7), "NOX002");
    const auto read = TGame::read(rec, kGameOffset);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Sequence, g.Sequence);
    EXPECT_EQ(read->Score, 21);

    // Every field a game saved at the start of a repetition can hold.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{8, gs_Repeating, true},
         {8 + 50, 5, true},
         {8 + 50, 0, true},
         {8 + 4, 0},
         {8 + 108, 101},
         {8 + 108, 0},
         {8 + 112, 2},
         {8 + 116, 8},
         {8 + 128, -1},
         {8 + 116, 1, false, "a note of the repetition given"},
         {8 + 120, 101, false, "longer than the notes there are"},
         {8 + 120, 5, false, "a longest shorter than the sequences repeated"},
         {8 + 124, 7, false, "a longest to beat above the longest"},
         {8 + 4, 2, false, "round 2 with nothing to beat"},
         {8 + 128, 20, false, "less than the longest sequence scored"},
         {8 + 128, 22, false, "more than round 1 can score"}},
        [](const korvane::RecordBuffer& r) { return TGame::read(r, kGameOffset).has_value(); });
    // These offsets count from the start of the game block, as in TGame::write, while the list
    // above counts from the start of the file.
    korvane::testing::ExpectExtremesRejected(rec, kGameOffset,
                                             {{4, "round"},
                                              {108, "length"},
                                              {112, "position"},
                                              {116, "run"},
                                              {120, "longest"},
                                              {124, "to beat"},
                                              {128, "score"}},
                                             [](const korvane::RecordBuffer& r) {
                                                 return TGame::read(r, kGameOffset).has_value();
                                             });
}

TEST(TonechainFiles, TheLargestGameAndStatisticsReadBackAndStopThere) {
    // A game at the ceilings, about to repeat all 100 notes once more.
    korvane::Random random(9);
    TGame g;
    g.NewGame(random);
    g.State = gs_YourTurn;
    g.Round = korvane::kMostCount;
    g.Length = g.Longest = g.ToBeat = MaxNotes;
    g.Score = korvane::kMostCount;
    // Only the game block is filled. TGame::read does not look at the 8 bytes before it, so no tag
    // is needed.
    korvane::RecordBuffer rec(kGameOffset + TGame::kSize);
    g.write(rec, kGameOffset);
    auto back = TGame::read(rec, kGameOffset);
    ASSERT_TRUE(back);
    NoteResult last;
    // A hundred right notes would add 100 points, but the score is at its ceiling and stays there.
    // Longest equals ToBeat at 100, which is enough once the notes are exhausted.
    for (int i = 1; i <= MaxNotes; ++i) last = back->GiveNote(back->NoteAt(i));
    EXPECT_TRUE(last.exhausted);
    EXPECT_EQ(last.outcome, NoteOutcome::NextRound);
    back->StartNextRound(random);
    // StartNextRound leaves Position at 101, and read refuses any value but 1.
    back->Position = 1;
    EXPECT_EQ(back->Score, korvane::kMostCount);
    EXPECT_EQ(back->Round, korvane::kMostCount);
    back->write(rec, kGameOffset);
    EXPECT_TRUE(TGame::read(rec, kGameOffset));

    // The statistics one game short of the ceiling, the total near its
    // own: that game is counted, the total stays there, the next is not.
    TOptions o;
    o.NormalWidth = o.ActualWidth = o.NormalHeight = o.ActualHeight = 750;
    TStatistics& s = o.Statistics;
    s.GamesPlayed = korvane::kMostCount - 1;
    // The next game's points fill just the 5 that are left, while the number of games reaches its
    // own ceiling.
    s.TotalScore = korvane::kMostTotal - 5;
    s.LastScore = s.HighestScore = korvane::kMostCount;
    s.LastLongest = s.LongestEver = MaxNotes;
    ASSERT_TRUE(TOptions::read(o.write()));
    s.RecordGame(korvane::kMostCount, MaxNotes);
    EXPECT_EQ(s.GamesPlayed, korvane::kMostCount);
    EXPECT_EQ(s.TotalScore, korvane::kMostTotal);
    const TStatistics full = s;
    // A game past the ceiling changes nothing, not even the last score.
    s.RecordGame(3, 2);
    EXPECT_EQ(s, full);
    const auto read = TOptions::read(o.write());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Statistics, full);
}

TEST(TonechainFiles, DamagedOptionsAreUnreadable) {
    TOptions o;
    o.NormalWidth = o.ActualWidth = o.NormalHeight = o.ActualHeight = 750;
    // The better game comes first, so the last and the best values differ and their limits can be
    // crossed separately.
    o.Statistics.RecordGame(30, 9);
    o.Statistics.RecordGame(12, 4);
    o.GameMode = 2;
    korvane::RecordBuffer good = o.write();
    // The third value of a row is true where the offset holds a single byte and false where it
    // holds a 32-bit integer. The good record has 2 games, total 42, last 12, best 30, last
    // longest 4 and longest 9. So 10 as the last longest breaks only the limit of 9, being under
    // the last score of 12, and 61 as the total exceeds 2 * 30.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(good,
                                                             {{16, 100000, false, "a window larger than any screen"},
                                                              {8, 5000, false, "a normal width wider than the screen"},
                                                              {1, 2, true, "sound effects 2"},
                                                              {2, 2, true, "verbose 2"},
                                                              {4, -11, false, "voice rate"},
                                                              {48, 0, true, "game mode 0"},
                                                              {48, 4, true, "game mode 4"},
                                                              {24, -1, false, "games played negative"},
                                                              {28, -42, false, "total negative"},
                                                              {28, 29, false, "total below the highest score"},
                                                              {32, 31, false, "last score above the highest"},
                                                              {36, -30, false, "highest negative"},
                                                              {40, 10, false, "last longest above the longest"},
                                                              {40, -1, false, "last longest negative"},
                                                              {44, 101, false, "longer than the 100 notes"},
                                                              {44, 31, false, "longest above its game's score"},
                                                              {28, 61, false, "a total above two best games"},
                                                              {24, korvane::kMostCount + 1, false,
                                                               "more games than the ceiling"}});
    korvane::testing::ExpectExtremesRejected(good, 0,
                                             {{24, "games played"},
                                              {28, "total"},
                                              {32, "last score"},
                                              {36, "highest score"},
                                              {40, "last longest"},
                                              {44, "longest ever"}},
                                             korvane::testing::ReadableOptions<TOptions>);
    // Before the first game every count is 0.
    TOptions none;
    none.NormalWidth = none.ActualWidth = none.NormalHeight = none.ActualHeight = 750;
    // The 5 is refused because with GamesPlayed 0 the statistics must equal a default TStatistics.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(none.write(),
                                                             {{36, 5, false, "a highest score with no game played"}});

    // The reserved byte 0 (no music in this game) and the padding say nothing.
    for (std::size_t at : {0u, 3u, 49u, 50u, 51u}) good.setByte(at, 0xA5);
    ASSERT_TRUE(korvane::testing::ReadableOptions<TOptions>(good));
    EXPECT_EQ(TOptions::read(good)->Statistics, o.Statistics);
}
