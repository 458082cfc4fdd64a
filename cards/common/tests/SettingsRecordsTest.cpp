// The options and statistics records of aces up, spider, elevens, golf,
// pyramid and tri-peaks, damaged as a crash, a full disk or a copy from
// another machine damages them: each must be refused by the gate the
// program reads it through at start (the shell's fields and the game's own),
// so that the defaults are written in its place.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AcesUp.h"
#include "Elevens.h"
#include "GolfModel.h"
#include "PyramidModel.h"
#include "RecordCases.h"
#include "SpiderModel.h"
#include "TriPeaksModel.h"

namespace {

using korvane::OptionsRecordReadable;
using korvane::RecordBuffer;
using korvane::testing::BadValue;
using korvane::testing::LimitsOf;

// A record with the shell's fields of a window of its own: 500 x 400 as
// designed, and so in use.
template <class R>
R WithSizes(R r) {
    r.NormalWidth = r.ActualWidth = 500;
    r.NormalHeight = r.ActualHeight = 400;
    return r;
}

// The gate of LoadGameOptions for a record type.
template <class R>
std::function<bool(const RecordBuffer&)> Gate(const RecordBuffer& good) {
    const korvane::WindowLimits limits = LimitsOf(good, R::kShellFields);
    return [limits](const RecordBuffer& b) { return OptionsRecordReadable<R>(b, limits); };
}

// A statistics record of one difficulty: played, won, highest, highest
// ever, sum.
korvane::cards::TGameStatistics Stats(int played, int won, int highest, int ever, int sum) {
    return {played, won, highest, ever, sum};
}

struct Case {
    std::string what;
    RecordBuffer good;
    std::function<bool(const RecordBuffer&)> read;
    std::vector<BadValue> bad;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;

    // Switches at 0, 1 and 2 of the aces up record; 3 games, 100 points.
    korvane::rankdiscard::TOptions acesUp = WithSizes(korvane::rankdiscard::TOptions{});
    acesUp.GamesPlayed = 3;
    acesUp.TotalScore = 100;
    cases.push_back({"JUN.opt", acesUp.write(), Gate<korvane::rankdiscard::TOptions>(acesUp.write()),
                     {{2, 2, true, "verbose 2"},
                      {16, 100000, false, "a huge current width"},
                      {12, 5000, false, "a normal height taller than the screen"},
                      {4, 11, false, "voice rate 11"},
                      {24, -798688418, false, "games played negative"},
                      {24, 0, false, "a total with no games"},
                      {28, 3 * 138 + 1, false, "more points than 3 games can give"},
                      {28, -3 * 135 - 1, false, "fewer points than 3 games can give"}}});

    // Spider: the smart positioning switch at 2, the difficulty at 24,
    // verbose at 25, Easy statistics at 28.
    korvane::suitrun::SpiderOptions spider = WithSizes(korvane::suitrun::SpiderOptions{});
    spider.Difficulty = korvane::suitrun::kHard;
    spider.Statistics[0] = Stats(4, 1, 600, 700, 2000);
    cases.push_back({"suitrun.opt", spider.write(), Gate<korvane::suitrun::SpiderOptions>(spider.write()),
                     {{2, 2, true, "smart positioning 2"},
                      {24, 4, true, "difficulty 4"},
                      {24, 0, true, "difficulty 0"},
                      {25, 2, true, "verbose 2"},
                      {0, 0x26, true, "music 0x26"},
                      {28, -1, false, "games played negative"},
                      {32, 5, false, "more won than played"},
                      {36, 701, false, "a highest above the highest ever"},
                      {36, -5, false, "a highest below zero"},
                      {44, 2401, false, "a sum above the highest in every game"},
                      {48 + 8, 10, false, "a highest with no game played"},
                      {48 + 16, 500, false, "a sum with no game played"}}});

    // Elevens: the difficulty at 24, verbose at 25; an Easier game gives
    // 104 points at most, a Harder one 156.
    korvane::pairsum::TOptions elevens = WithSizes(korvane::pairsum::TOptions{});
    elevens.Statistics[0] = Stats(2, 1, 104, 104, 150);
    elevens.Statistics[1] = Stats(1, 0, 120, 156, 120);
    cases.push_back({"pairsum.opt", elevens.write(), Gate<korvane::pairsum::TOptions>(elevens.write()),
                     {{24, 3, true, "difficulty 3"},
                      {25, 2, true, "verbose 2"},
                      {1, 0xFF, true, "sound effects 0xFF"},
                      {28 + 12, 105, false, "an Easier highest ever above 104"},
                      {48 + 12, 157, false, "a Harder highest ever above 156"},
                      {48 + 4, 2, false, "more won than played"},
                      {20, 1 << 20, false, "a huge current height"}}});

    // Pyramid: the same layout with its own statistics.
    korvane::stackpairs::PyramidOptions pyramid = WithSizes(korvane::stackpairs::PyramidOptions{});
    pyramid.Statistics[1] = Stats(3, 2, 180, 250, 400);
    cases.push_back({"stackpairs.opt", pyramid.write(), Gate<korvane::stackpairs::PyramidOptions>(pyramid.write()),
                     {{24, 0, true, "difficulty 0"},
                      {25, 2, true, "verbose 2"},
                      {48, -3, false, "games played negative"},
                      {28 + 16, 7, false, "a sum with no game played"},
                      {48 + 16, 541, false, "a sum above the highest in every game"},
                      {16, 0, false, "a current width of 0"}}});

    // Tri-peaks: the card back at 0, the switches at 4, 5 and 6, the short
    // statistics at 28 and the long ones at 52 (last score, last boards,
    // high score, most boards, total boards, games played).
    korvane::threecrests::TriPeaksOptions tri = WithSizes(korvane::threecrests::TriPeaksOptions{});
    tri.Statistics[0] = {3000, 1, 9000, 2, 3, 4};
    cases.push_back({"JIR.opt", tri.write(), Gate<korvane::threecrests::TriPeaksOptions>(tri.write()),
                     {{0, 52, false, "a card back that is a card"},
                      {5, 2, true, "sound effects 2"},
                      {6, 2, true, "verbose 2"},
                      {48, -1, false, "games played negative"},
                      {28, 9001, false, "a last score above the high score"},
                      {32, 3, false, "last boards above the most boards"},
                      {40, 4, false, "most boards above the total"},
                      {52 + 8, 100, false, "a high score with no game played"}}});

    // Golf: three switches and the colour scheme byte, the voice rate.
    korvane::parcards::GolfOptions golf;
    cases.push_back({"parcards.opt", golf.write(), Gate<korvane::parcards::GolfOptions>(golf.write()),
                     {{3, 3, true, "colour scheme 3"},
                      {3, 0, true, "colour scheme 0"},
                      {2, 2, true, "verbose 2"},
                      {4, -11, false, "voice rate -11"}}});

    // Golf's statistics: each course a name of up to 43 characters, then
    // total, played, under par, over par and the best score at 44..60.
    korvane::parcards::GolfStatistics courses = korvane::parcards::GolfStatistics::Defaults(0);
    courses.course(1).TotalScore = 120;
    courses.course(1).GamesPlayed = 3;
    courses.course(1).UnderPar = 1;
    courses.course(1).OverPar = 1;
    courses.course(1).BestScore = 35;
    courses.course(3).BestScore = korvane::parcards::kUnreadableBestScore;
    cases.push_back({"parcards.sts", courses.write(),
                     [](const RecordBuffer& b) { return korvane::parcards::GolfStatistics::read(b).has_value(); },
                     {{0, 44, true, "a name longer than its field"},
                      {0, 0, true, "no name"},
                      {1, 7, true, "a name with a control character"},
                      {48, -1, false, "games played negative"},
                      {52, 3, false, "more games under and over par than played"},
                      {44, 3 * 315 + 1, false, "more strokes than 3 games can take"},
                      {44, 3 * -144 - 1, false, "fewer strokes than 3 games can take"},
                      {60, 41, false, "a best score above the average"},
                      {60, -145, false, "a best score no game can have"},
                      {64 + 44, 50, false, "strokes with no game played"},
                      {64 + 60, 998, false, "a best score no game can have"}}});
    return cases;
}

TEST(SettingsRecords, DamagedRecordsAreRefused) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        korvane::testing::ExpectDamagedRejected(c.good, c.read);
        for (const BadValue& b : c.bad) korvane::testing::ExpectEachRejected(c.good, 0, {b}, c.read);
    }
}

}  // namespace
