// The options records of cubewords, ninewords, letterdrop, lettercraft and
// gallows (their statistics live in them): a record is read only when every
// field holds a value the program can write. Damaged records (random bytes,
// all 0xFF, one field out of range) are refused, and the reading at start
// then gives the defaults and writes them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <functional>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

#include "Cubewords.h"
#include "GameFiles.h"
#include "Hangman.h"
#include "LetterDrop.h"
#include "Ninewords.h"
#include "RecordCases.h"
#include "WordBuilder.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// One way to spoil a record. apply changes the buffer it is given in place, so the caller hands it
// a copy. what is the text shown when the spoilt record is still accepted.
struct Damage {
    const char* what;
    std::function<void(RecordBuffer&)> apply;
};

// Captures by value, as the closure is kept in a vector and runs long after at and value have gone
// out of scope. The same holds for Byte and Real.
Damage Int(const char* what, std::size_t at, std::int32_t value) {
    return {what, [=](RecordBuffer& b) { b.setInteger(at, value); }};
}
Damage Byte(const char* what, std::size_t at, std::uint8_t value) {
    return {what, [=](RecordBuffer& b) { b.setByte(at, value); }};
}
Damage Real(const char* what, std::size_t at, double value) {
    return {what, [=](RecordBuffer& b) { b.setDouble(at, value); }};
}

// Everything the tests need of one program, with the options type erased: readable hides R behind
// a std::function, so records of five unrelated TOptions types fit into one vector and go through
// the same loop.
struct RecordCase {
    const char* program;
    RecordBuffer good;      // as the program writes it after some play
    RecordBuffer defaults;  // a new file
    std::function<bool(const RecordBuffer&)> readable;
    std::vector<Damage> damages;
};

// A record of R as the program writes it: its designed window (640 x 480
// here), a stored rate and, where it keeps one, the black-on-white scheme.
template <class R>
RecordBuffer Written(R o) {
    // Both records of a case pass through here and get the same window, because Case takes the
    // window limits from the played record and applies them to the defaults as well.
    o.NormalWidth = o.ActualWidth = 640;
    o.NormalHeight = o.ActualHeight = 480;
    o.VoiceRate = -2;
    RecordBuffer b = o.write();
    // The requires test is settled for each R at compile time. For an options type without
    // kSchemeAt the branch is discarded, so the missing member is no error.
    if constexpr (requires { R::kSchemeAt; }) b.setShortString(R::kSchemeAt, 27, "BlackOnWhite");
    return b;
}

// The shell's fields of every record, one value of each kind out of range.
template <class R>
std::vector<Damage> WithShellDamages(std::vector<Damage> own) {
    // The offsets come from R itself, so one set of damages serves records that keep these fields
    // at different places. Only the damages a program passes in as own use written-out offsets.
    const ShellFieldOffsets& at = R::kShellFields;
    own.push_back(Int("a huge current width", std::size_t(at.actualWidth), 100000));
    own.push_back(Int("a normal height taller than the screen", std::size_t(at.normalHeight), 5000));
    own.push_back(Byte("music switch 2", std::size_t(at.music), 2));
    own.push_back(Byte("verbose switch 2", std::size_t(at.verbose), 2));
    own.push_back(Int("voice rate 11", std::size_t(at.voiceRate), 11));
    if constexpr (requires { R::kSchemeAt; })
        own.push_back({"an unknown scheme", [](RecordBuffer& b) { b.setShortString(R::kSchemeAt, 27, "Pink"); }});
    return own;
}

// Ties one options type to its checks. R is known only here: the offsets of the shell's fields,
// the reader and the scheme damage are all chosen from it before the type disappears into the
// RecordCase.
template <class R>
RecordCase Case(const char* program, const R& played, std::vector<Damage> own) {
    // Built first, since the limits are derived from its bytes. The closure below holds its own
    // copy of them, because it outlives this call.
    const RecordBuffer good = Written(played);
    const WindowLimits limits = LimitsOf(good, R::kShellFields);
    return {program, good, Written(R{}),
            [limits](const RecordBuffer& b) { return OptionsRecordReadable<R>(b, limits); },
            WithShellDamages<R>(std::move(own))};
}

// Builds the five cases afresh on each call. The numbers in the damages are byte offsets into the
// written record, so a field that moves in a record must be moved here too, or the damage hits
// another field.
std::vector<RecordCase> Cases() {
    std::vector<RecordCase> cases;

    // The score stands at exactly 100, which must be readable, while the damage puts the word
    // count at 101, the first value past the limit. The two together pin the limit from both
    // sides.
    cubewords::TOptions cube;
    cube.BestWordCountPercent = 45;
    cube.BestWordScorePercent = 100;
    cases.push_back(Case("cubewords", cube,
                         {Int("a best word count above 100 %", 72, 101), Int("a negative best word score", 76, -1)}));

    // The values are chosen so that a damage can break one rule by the smallest step: with 9 games
    // played, 10 perfect scores are one too many.
    ninewords::TOptions nine;
    nine.GameType = ninewords::gtLeastWords;
    nine.HighestScore = 812.5;
    nine.GamesPlayed = 9;
    nine.PerfectScores = 2;
    cases.push_back(Case("ninewords", nine,
                         {Byte("game type 3", 69, 3), Real("a highest score above 1000", 72, 1000.6),
                          Real("a highest score that is no number", 72, std::nan("")),
                          Int("negative games played", 80, -1), Int("more perfect scores than games", 84, 10),
                          {"a highest score without a game",
                           [](RecordBuffer& b) {
                               // Both counts are cleared. With the games alone at 0, the 2 perfect
                               // scores would already exceed them, and the refusal would not show
                               // that a highest score of 812.5 needs a game.
                               b.setInteger(80, 0);
                               b.setInteger(84, 0);
                           }}}));

    // Each damage below changes one field and leaves the other two at these values, so a refusal
    // can only come from the changed field.
    letterdrop::TOptions drop;
    drop.Timed = false;
    drop.HighScore = 5120;
    drop.HighestLevel = 7;
    cases.push_back(Case("letterdrop", drop,
                         {Byte("timed switch 2", 8, 2), Int("a negative high score", 12, -5),
                          Int("a negative highest level", 16, -1)}));

    // In the record the default players start at 72, 28 bytes apart. Each has a length byte, 20
    // characters and the type: the first name's length is at 72, its first letter at 73, its type
    // at 93, and the second name's length at 100.
    lettercraft::TOptions craft;
    craft.DefaultSkill = lettercraft::skIntermediate;
    craft.DefaultPlayers = {lettercraft::TPlayerRecord{"ANN", lettercraft::ptHuman, 0},
                            lettercraft::TPlayerRecord{"COMPUTER 2", lettercraft::ptComputer, 0}};
    // After these results ANN has 3 games played, 2 won, a margin sum of 12 + 3 = 15 and a highest
    // margin of 12. The damages below rest on that: 4 won exceeds 3 played, a sum of 30 exceeds 2
    // x 12 = 24, and a sum of 11 is less than the single margin of 12.
    craft.RecordGameResult("ANN", true, 12);
    craft.RecordGameResult("ANN", true, 3);
    craft.RecordGameResult("COMPUTER 2", false, 0);
    craft.RecordGameResult("ANN", false, 0);
    // Slot 1 is ANN: played at 164, won 168, sum of margins 172, highest 176.
    cases.push_back(Case(
        "lettercraft", craft,
        {Byte("default skill 4", 68, 4), Byte("default player type 3", 72 + 21, 3),
         {"a default player's name not printable", [](RecordBuffer& b) { b.setByte(73, 0x07); }},
         {"a default player with a type and no name", [](RecordBuffer& b) { b.setByte(100, 0); }},
         Int("1001 statistics records", 132, 1001), Int("next slot 0", 136, 0),
         Byte("a player name longer than 20", 140, 21), Int("negative games played", 164, -1),
         Int("more games won than played", 168, 4),
         {"a winning margin of 65",
          [](RecordBuffer& b) {
              // The sum is raised along with the highest margin. Two wins of 65 and 1 do add up to
              // 66, so the sums agree and only the margin itself, above 64, is left to refuse.
              b.setInteger(172, 66);
              b.setInteger(176, 65);
          }},
         Int("margins that do not add up", 172, 30), Int("a sum of margins below the highest", 172, 11),
         {"a player in use without a name", [](RecordBuffer& b) { b.setByte(140, 0); }}}));

    // Easy has 5 won, 3 lost, a longest streak of 4 and a latest of 2. A latest streak of 5 still
    // fits the 5 games won, so that damage breaks only the rule against the longest. Hard has 1
    // won, so a latest streak of 2 is more than its wins allow.
    gallows::TOptions hang;
    hang.Easy = {5, 3, 4, 2};
    hang.Hard = {1, 6, 1, 0};
    // Easy won, lost, longest, latest at 72 .. 84; hard at 88 .. 100.
    cases.push_back(Case("gallows", hang,
                         {Int("negative games won", 72, -1), Int("negative games lost", 92, -3),
                          Int("a latest streak longer than the longest", 84, 5),
                          Int("a latest streak longer than the games won", 100, 2)}));
    return cases;
}

}  // namespace

// Runs each case in two stages: first the check alone on records in memory, then the whole reading
// at start on a real file, where a refusal must also repair the file.
TEST(WordOptionsRecords, DamagedRecordsAreUnreadableAndTheDefaultsReplaceThem) {
    // The process number keeps two runs at the same time from writing into one folder.
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.program);
        // The defaults must pass the same check as any record. If they did not, the file rewritten
        // with them would be refused again at the next start.
        ASSERT_TRUE(c.readable(c.defaults)) << "a new file";
        ExpectDamagedRejected(c.good, c.readable);
        for (const Damage& d : c.damages) {
            // A fresh copy for each damage, so that damages do not add up and a refusal belongs to
            // the one named in the message.
            RecordBuffer bad = c.good;
            d.apply(bad);
            EXPECT_FALSE(c.readable(bad)) << d.what;
        }

        // Reading at start: a damaged file gives the defaults and is
        // rewritten with them; a good one is taken as it stands.
        const std::string path = (dir / (std::string(c.program) + ".opt")).string();
        // The file has the right size, so its contents and not its length must be the reason for
        // refusing it.
        RecordBuffer ones(c.good.size());
        for (std::size_t i = 0; i < ones.size(); ++i) ones.setByte(i, 0xFF);
        ASSERT_TRUE(WriteRecordFile(path, ones));
        const auto read = LoadOptionsRecord(path, c.good.size(), [&] { return c.defaults; }, c.readable);
        EXPECT_TRUE(read.defaulted);
        EXPECT_TRUE(read.written);
        EXPECT_EQ(read.record.bytes(), c.defaults.bytes());
        // Read back from the disk, as the record returned could hold the defaults while the file
        // still held the damage.
        EXPECT_EQ(ReadRecordFile(path, c.good.size())->bytes(), c.defaults.bytes());
        // Replaces the repaired file, so the second reading starts from the played record and must
        // bring back its exact bytes, not the defaults.
        ASSERT_TRUE(WriteRecordFile(path, c.good));
        const auto again = LoadOptionsRecord(path, c.good.size(), [&] { return c.defaults; }, c.readable);
        EXPECT_EQ(again.record.bytes(), c.good.bytes());
        EXPECT_FALSE(again.defaulted);
    }
    std::filesystem::remove_all(dir);
}

TEST(WordOptionsRecords, EachStoredNumberAtAnExtremeIsRefused) {
    const std::vector<RecordCase> cases = Cases();
    // Compares the text of the names, as one side is a string_view. The result of the search is
    // dereferenced unchecked, so the name must be one that Cases() uses. The reference stays valid
    // because cases is const and lives to the end of the test.
    auto of = [&cases](std::string_view program) -> const RecordCase& {
        return *std::find_if(cases.begin(), cases.end(), [&](const RecordCase& c) { return c.program == program; });
    };
    const RecordCase& cube = of("cubewords");
    // Takes the played record as the base and names each stored number by its offset, the same
    // offsets as in Cases(). The text beside an offset tells the numbers apart.
    ExpectExtremesRejected(cube.good, 0, {{72, "best word count"}, {76, "best word score"}}, cube.readable);
    const RecordCase& nine = of("ninewords");
    ExpectExtremesRejected(nine.good, 0, {{80, "games played"}, {84, "perfect scores"}}, nine.readable);
    const RecordCase& drop = of("letterdrop");
    ExpectExtremesRejected(drop.good, 0, {{12, "high score"}, {16, "highest level"}}, drop.readable);
    const RecordCase& craft = of("lettercraft");
    ExpectExtremesRejected(craft.good, 0,
                           {{132, "statistics count"},
                            {136, "next slot"},
                            {164, "games played"},
                            {168, "games won"},
                            {172, "sum of margins"},
                            {176, "highest margin"}},
                           craft.readable);
}

// Checks that counting stops at kMostCount and that the counts also stay consistent with each
// other, since a record that breaks a rule between two fields would be refused at the next start
// and its statistics lost.
TEST(WordOptionsRecords, CountersAtTheCeilingTakeOneMoreGameWithoutWrapping) {
    ninewords::TOptions nine;
    nine.GamesPlayed = nine.PerfectScores = kMostCount;
    nine.HighestScore = 1000;
    ASSERT_TRUE(ninewords::TOptions::read(nine.write()));
    // One game of each kind. Were the perfect scores to rise while the games stay at the ceiling,
    // there would be more perfect scores than games, which the reader refuses.
    nine.CountGame(true);
    nine.CountGame(false);
    EXPECT_EQ(nine.GamesPlayed, kMostCount);
    EXPECT_EQ(nine.PerfectScores, kMostCount);
    EXPECT_TRUE(ninewords::TOptions::read(nine.write()));

    // A player one game short of the ceiling, every win at the largest
    // margin: the last game counts, the next ones do not.
    lettercraft::TOptions craft;
    // A real win first, so that slot 1 exists with ANN's name and a highest margin of 64. The
    // counts are then set directly through the reference, as playing up to the ceiling would take
    // too long.
    craft.RecordGameResult("ANN", true, 64);
    lettercraft::TStatisticsRecord& ann = craft.slot(1);
    ann.Played = ann.Won = kMostCount - 1;
    // The largest sum that fits these wins: 64 for each of the kMostCount - 1 games won.
    ann.MarginSum = 64 * (kMostCount - 1);
    ASSERT_TRUE(lettercraft::TOptions::read(craft.write()));
    // The first of the three games brings both counts to the ceiling and the sum to 64 x
    // kMostCount. The other two must leave the sum alone as well: one more margin without a win to
    // match it would exceed won x highest.
    for (int game = 0; game < 3; ++game) craft.RecordGameResult("ANN", true, 64);
    EXPECT_EQ(ann.Played, kMostCount);
    EXPECT_EQ(ann.Won, kMostCount);
    EXPECT_EQ(ann.MarginSum, 64 * kMostCount);
    EXPECT_TRUE(lettercraft::TOptions::read(craft.write()));
}
