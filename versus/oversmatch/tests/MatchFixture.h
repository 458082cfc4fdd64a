// A match on a recording host, its chances drawn from a script: every draw
// names the n it expects, so a test also checks the order of the draws.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "CricketMatch.h"

namespace korvane::oversmatch::testing {

inline const char* const kWaveNames[] = {
    "Click",    "BatHitBall", "BatHitBall2", "Clapping", "SlowClapping", "DRSMusic",  "StumpImpact",
    "Cheer",    "CheerClap",  "HowzatAppeal", "LongClap", "Oooh2",       "Oooh2c",    "BallHitPad",
    "Oooh2e",   "Oooh2comb",  "SlowClap2",   "Yeah",     "OooMiss2d",    "Yeh2",      "BowlerError"};

class RecordingHost : public MatchHost {
public:
    void Say(const std::string& text) override { events.push_back("say: " + text); }
    void SayAndWait(const std::string& text) override { events.push_back("wait: " + text); }
    void PlaySound(int wave) override { events.push_back(std::string("sound: ") + kWaveNames[wave]); }
    void PlaySoundAndWait(int wave) override { events.push_back(std::string("sound+wait: ") + kWaveNames[wave]); }
    void Pause(int ms) override { events.push_back("pause: " + std::to_string(ms)); }
    void FlushKeyUps() override { events.push_back("flush"); }
    void StartTimer(MatchTimer t) override { timers.insert(t); }
    void StopTimer(MatchTimer t) override { timers.erase(t); }
    void StartCrowd() override { events.push_back("crowd on"); }
    void StopCrowd() override { events.push_back("crowd off"); }
    void Refresh() override { ++refreshes; }

    // The texts spoken, either way, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const std::string& e : events) {
            if (e.rfind("say: ", 0) == 0) t.push_back(e.substr(5));
            if (e.rfind("wait: ", 0) == 0) t.push_back(e.substr(6));
        }
        return t;
    }
    bool said(const std::string& text) const {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    void clear() { events.clear(); }

    std::vector<std::string> events;
    std::set<MatchTimer> timers;
    int refreshes = 0;
};

// Whether want appears in have in the same order (other texts between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& have, const std::vector<std::string>& want) {
    std::size_t i = 0;
    for (const std::string& h : have)
        if (i < want.size() && h == want[i]) ++i;
    if (i == want.size()) return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& h : have) all += "\n  " + h;
    return ::testing::AssertionFailure() << "missing \"" << want[i] << "\" in:" << all;
}

// Each draw: the n it must be asked for and the value it gives.
class ScriptedChance {
public:
    void add(std::initializer_list<std::pair<int, int>> draws) {
        for (const auto& d : draws) script_.push_back(d);
    }
    int operator()(int n) {
        if (script_.empty()) {
            ADD_FAILURE() << "unscripted draw R(" << n << ")";
            return 0;
        }
        const auto [want, value] = script_.front();
        script_.pop_front();
        EXPECT_EQ(n, want) << "draw R(" << n << ") where R(" << want << ") was scripted";
        return value;
    }
    bool done() const { return script_.empty(); }
    std::size_t left() const { return script_.size(); }

private:
    std::deque<std::pair<int, int>> script_;
};

// Eleven players "<prefix> 1" .. "<prefix> 11" of medium batting; players 7
// to 11 bowl, pace medium (7, 9, 11) and spin medium (8, 10).
inline TTeam MakeTeam(const std::string& name, const std::string& prefix) {
    TTeam t;
    t.TeamName = name;
    for (int i = 0; i < kPlayers; ++i) {
        TPlayerInfo& p = t.TeamInfo[std::size_t(i)];
        p.PlayerName = prefix + " " + std::to_string(i + 1);
        p.BattingStrength = batstrength_Medium;
        if (i >= 6) {
            p.BowlingStyle = (i % 2 == 0) ? bwlstyle_Pace : bwlstyle_Spin;
            p.BowlingStrength = bwlstrength_Medium;
        }
    }
    return t;
}

// A match record that may be resumed: Alpha against Bravo, both a person's,
// at the first ball.
inline TGame ResumableGame() {
    TGame g;
    g.State = gs_ReadyToBowl;
    g.TeamA = MakeTeam("Alpha", "Ann");
    g.TeamB = MakeTeam("Bravo", "Bob");
    g.BattingSide.Controller = g.FieldingSide.Controller = kHuman;
    g.Innings = 1;
    g.Striker = 1;
    g.NonStriker = 2;
    g.NextBatsman = 3;
    g.Bowler = 1;
    return g;
}

class CricketMatchTest : public ::testing::Test {
protected:
    static std::filesystem::path TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               ("oversmatch-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
    }

    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(teams());
        ASSERT_TRUE(SaveTeam(teams(), MakeTeam("Alpha", "Ann")));
        ASSERT_TRUE(SaveTeam(teams(), MakeTeam("Bravo", "Bob")));
    }
    void TearDown() override {
        EXPECT_TRUE(chance.done()) << chance.left() << " scripted draws left";
        std::filesystem::remove_all(folder_);
    }

    std::string teams() const { return (folder_ / "Teams").string(); }
    std::string saved() const { return (folder_ / "Saved games").string(); }

    void key(int k, ShiftState s = ssNone) { match.HandleStateKey(KeyEvent{k, s}); }

    // Alpha (first, a person) against Bravo; Alpha calls heads and wins the
    // toss, then bats or bowls. Play stops at the first ball (state 10), the
    // bowler of a person's side being the first.
    void StartMatch(bool bravoComputer, bool alphaBats, int computerBowlerDraw = 0) {
        match.Start();
        match.StartNewMatch();
        key(VK_SPACE);
        key(VK_DOWN);
        key(VK_SPACE);
        key(bravoComputer ? 'C' : 'H');
        chance.add({{2, 1}});  // heads: Alpha wins
        key('H');
        key(alphaBats ? 'A' : 'B');
        ASSERT_EQ(match.State(), gs_StartingMatch);
        ASSERT_TRUE(host.timers.count(MatchTimer::StartGame));
        host.timers.erase(MatchTimer::StartGame);
        if (bravoComputer && alphaBats) chance.add({{5, computerBowlerDraw}});
        match.OnStartGameTimer();
        if (match.State() == gs_ChoosingBowler) key(VK_SPACE);
        ASSERT_EQ(match.State(), gs_ReadyToBowl);
        host.clear();
    }

    // Fires a timer the match started, as the form's timer would.
    void fire(MatchTimer t) {
        ASSERT_TRUE(host.timers.count(t));
        host.timers.erase(t);
        switch (t) {
        case MatchTimer::StartGame: match.OnStartGameTimer(); break;
        case MatchTimer::EndInnings: match.OnEndInningsTimer(); break;
        case MatchTimer::ReviewWait: match.OnReviewTimer(); break;
        }
    }

    std::filesystem::path folder_ = TestFolder();
    RecordingHost host;
    ScriptedChance chance;
    CricketMatch match{host, [this](int n) { return chance(n); }, teams(), saved()};
};

}  // namespace korvane::oversmatch::testing
