// Plays a whole match and prints it as the transcript does:
//   cricket-sim TEAM_FILE_A TEAM_FILE_B SEED
// The second team is the computer's. The first is played by a fixed rule:
// it calls heads and bats first, gives each over to the allowed bowler with
// the fewest overs (the first of equals, so it never forfeits), plays every
// stroke aggressively, runs after every dropped catch and asks for no review.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

#include "CricketMatch.h"
#include "TextUtil.h"

using namespace korvane;
using namespace korvane::oversmatch;
namespace fs = std::filesystem;

namespace {

// Indexed by the wave number the match passes to PlaySound, so the order must follow those
// numbers, and a new wave needs its name at the same place. The valid numbers are 0 to 20.
const char* const kWaveNames[] = {"Click",     "BatHitBall", "BatHitBall2", "Clapping",   "SlowClapping",
                                  "DRSMusic",  "StumpImpact", "Cheer",      "CheerClap",  "HowzatAppeal",
                                  "LongClap",  "Oooh2",      "Oooh2c",      "BallHitPad", "Oooh2e",
                                  "Oooh2comb", "SlowClap2",  "Yeah",        "OooMiss2d",  "Yeh2",
                                  "BowlerError"};

// Turns the match's output into lines of text and lets no real time pass: the waiting calls print
// and return at once, and pauses do nothing. Timers are merely noted in pending, and the loop in
// main fires them.
class PrintingHost : public MatchHost {
public:
    void Say(const std::string& text) override { std::printf("say: %s\n", text.c_str()); }
    void SayAndWait(const std::string& text) override { Say(text); }
    void PlaySound(int wave) override { std::printf("sound: %s\n", kWaveNames[wave]); }
    void PlaySoundAndWait(int wave) override { PlaySound(wave); }
    void Pause(int) override {}
    void FlushKeyUps() override {}
    void StartTimer(MatchTimer t) override { pending.insert(t); }
    void StopTimer(MatchTimer t) override { pending.erase(t); }
    void StartCrowd() override {}
    void StopCrowd() override {}
    void Refresh() override {}

    // Being a set, it holds a timer once however often it is started, and hands them out in the
    // order of the enumeration.
    std::set<MatchTimer> pending;
};

// Writes to stderr, so the transcript on stdout holds nothing but the match, and returns the exit
// code for the caller to pass on.
int Fail(const std::string& why) {
    std::fprintf(stderr, "cricket-sim: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cricket-sim TEAM_FILE_A TEAM_FILE_B SEED\n");
        return 2;
    }
    const fs::path a = argv[1], b = argv[2];
    // Both files are copied into one folder under their own names, so of two files with the same
    // name the second would overwrite the first.
    if (a.filename() == b.filename()) return Fail("the two team files need different names");
    // The match reads its teams from a Teams folder: a scratch one with the two files.
    std::error_code ec;
    // The process id keeps runs that go on at the same time out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("cricket-sim-" + std::to_string(::getpid()));
    fs::create_directories(work / "Teams", ec);
    for (const fs::path& f : {a, b})
        if (!fs::copy_file(f, work / "Teams" / f.filename(), fs::copy_options::overwrite_existing, ec))
            return Fail("cannot read " + f.string());

    PrintingHost host;
    Random random(std::strtoull(argv[3], nullptr, 10));
    CricketMatch match(host, random, (work / "Teams").string(), (work / "Saved games").string());
    auto key = [&](int k) { match.HandleStateKey(KeyEvent{k, ssNone}); };
    // Moves the cursor down until it stands on the file's name, then selects it. The name must be
    // in the list, as nothing else ends the search.
    auto chooseFile = [&](const fs::path& f) {
        const auto& list = match.TeamList();
        while (list[std::size_t(match.TeamCursor())] != f.filename().string()) key(VK_DOWN);
        key(VK_SPACE);
    };

    match.Start();
    match.StartNewMatch();
    int steps = 0;
    int result = 0;
    while (match.State() != gs_GameOver) {
        // One step is one timer or one answered prompt. The limit turns a match that stops making
        // progress into an error instead of an endless run.
        if (++steps > 100000) {
            result = Fail("the match did not end");
            break;
        }
        // Timers go first, because the match moves on by itself when they fire and a key sent
        // before that would answer a state about to change.
        if (!host.pending.empty()) {
            const MatchTimer t = *host.pending.begin();
            // Removed before its handler runs, so that a handler starting the same timer again is
            // not undone.
            host.pending.erase(host.pending.begin());
            if (t == MatchTimer::StartGame) match.OnStartGameTimer();
            else if (t == MatchTimer::EndInnings) match.OnEndInningsTimer();
            else match.OnReviewTimer();
            continue;
        }
        const TGame& g = match.Game;
        switch (match.State()) {
        case gs_ChoosingFirstTeam: chooseFile(a); break;
        case gs_ChoosingSecondTeam: chooseFile(b); break;
        case gs_ChoosingController: key('C'); break;
        case gs_CallingToss: key('H'); break;
        case gs_ChoosingBatOrBowl: key('A'); break;
        case gs_ChoosingBowler: {
            int best = 0;
            for (int k = 1; k <= kBowlers; ++k) {
                const int overs = g.FieldingSide.bowler(k).Overs;
                // The previous bowler may not bowl two overs running, but that bar is lifted
                // before the first over of an innings, when PreviousBowler says nothing about this
                // side.
                const bool allowed = overs < kMaxBowlerOvers && !(k == g.PreviousBowler && g.FieldingSide.Overs > 0);
                // The strict comparison keeps the first of equals. After five overs all have one
                // and bowler 5 is barred, so bowler 1 is next. Testing best == 0 first keeps
                // bowler(0) from being read.
                if (allowed && (best == 0 || overs < g.FieldingSide.bowler(best).Overs)) best = k;
            }
            while (match.Game.Bowler != best) key(VK_DOWN);
            key(VK_SPACE);
            break;
        }
        case gs_ReadyToBowl:
        case gs_StartingSecondInnings:
        case gs_AnnouncingResult: key(VK_RETURN); break;
        case gs_ChoosingStroke: key('A'); break;
        case gs_ChoosingRun: key('Y'); break;
        // The break leaves just the switch; the test of result after it ends the loop.
        default: result = Fail("stuck in state " + std::to_string(match.State())); break;
        }
        if (result) break;
    }
    // Reached after a failure in the loop as well, so the scratch folder goes either way. An error
    // in removing it does not change the exit code.
    fs::remove_all(work, ec);
    return result;
}
