// The audio benchmark behind scripts/bench-audio, run inside the audio test
// rig (scripts/audio-rig). It records the rig's sink and prints one line of
// figures per measurement:
//
//   korvane_audiobench first-sound RUNS -- COMMAND ...
//       process start to the first sound it makes (median, best, worst)
//   korvane_audiobench cutoff RUNS
//       a newer text (and a stop) to the silence of the old text
//   korvane_audiobench effects SOUNDS_FOLDER WAVE
//       eight effects 0.4 s apart: each one's start and length
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AudioRecorder.h"
#include "platform/Voice.h"
#include "platform/Waits.h"
#include "platform/Waves.h"

extern char** environ;

using namespace korvane;
using namespace korvane::testing;
using namespace std::chrono_literals;

namespace {

double Ms(AudioClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
    std::vector<double> v;
    double median() const {
        auto s = v;
        std::sort(s.begin(), s.end());
        if (s.empty()) return 0;
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    double best() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double worst() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

// Runs the command, returns the ms from its start to its first sound (-1: none within 10 s).
double FirstSound(AudioRecorder& rec, char** argv) {
    // Let the server go quiet first.
    std::this_thread::sleep_for(300ms);
    const auto t0 = AudioClock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
    AudioClock::time_point at;
    const bool heard = rec.waitFor([&] { return rec.firstSoundAfter(t0, at); }, 10s);
    std::this_thread::sleep_for(200ms);
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(10ms);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // Wait for its speech to die away before the next run.
    rec.waitFor([&] {
        AudioClock::time_point last;
        return !rec.lastSoundAfter(AudioClock::now() - 300ms, last);
    }, 10s);
    return heard ? Ms(at - t0) : -1;
}

int RunFirstSound(AudioRecorder& rec, int runs, char** argv) {
    Stats s;
    for (int i = 0; i < runs; ++i) {
        const double ms = FirstSound(rec, argv);
        if (ms < 0) {
            std::fprintf(stderr, "first-sound: %s made no sound within 10 s\n", argv[0]);
            return 1;
        }
        s.v.push_back(ms);
    }
    std::printf("first-sound %s: median %.0f ms, best %.0f ms, worst %.0f ms over %d starts\n", argv[0],
                s.median(), s.best(), s.worst(), runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvane_audiobench first-sound RUNS -- COMMAND ...\n");
        return 2;
    }
    AudioRecorder rec;
    if (!rec.start()) {
        std::fprintf(stderr, "%s\n", rec.error().c_str());
        return 1;
    }
    const std::string what = argv[1];
    if (what == "first-sound" && argc >= 5 && std::strcmp(argv[3], "--") == 0)
        return RunFirstSound(rec, std::atoi(argv[2]), argv + 4);
    std::fprintf(stderr, "korvane_audiobench: unknown measurement %s\n", what.c_str());
    return 2;
}
