// The audio benchmark behind scripts/bench-audio, run inside the audio test
// rig (scripts/audio-rig). It records the rig's sink and prints one line of
// figures per measurement:
//
//   korvane_audiobench first-sound RUNS -- COMMAND ...
//       process start to the first sound it makes (median, best, worst)
//   korvane_audiobench cutoff RUNS
//       a newer text (and a stop) to the silence of the old text
//   korvane_audiobench effects SOUNDS_FOLDER WAVE [--paplay]
//       eight effects 0.4 s apart: each one's start and length (--paplay:
//       each played by a paplay process instead, for comparison)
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

#include <libspeechd.h>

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

// Eight plays of one wave 0.4 s apart: each one's delay from its request to
// its first sound, and its length heard against the wave's own length as
// the recorder hears it.
// The same through paplay, one process a play (for comparison).
class PaplayPlayer : public WavePlayer {
public:
    void play(int index) override {
        const QByteArray file = files_.at(index).toLocal8Bit();
        char* args[] = {const_cast<char*>("paplay"), const_cast<char*>(file.constData()), nullptr};
        pid_t pid = 0;
        posix_spawnp(&pid, "paplay", nullptr, nullptr, args, environ);
    }
    void stop() override {}
    bool isPlaying() const override { return false; }
    QString kind() const override { return QStringLiteral("paplay"); }
};

int RunEffects(AudioRecorder& rec, const QString& folder, const QString& wave, bool paplay) {
    std::unique_ptr<WavePlayer> player = paplay ? std::make_unique<PaplayPlayer>() : CreatePulseWavePlayer();
    player->load({wave}, folder);
    const double fileMs = player->lengthMs(0);
    const double audibleMs =
        AudioRecorder::AudibleMs(ReadWaveSamples(folder + "/" + wave + ".wav", AudioRecorder::kRate));
    if (fileMs <= 0 || audibleMs <= 0) {
        std::fprintf(stderr, "effects: no wave %s in %s\n", qPrintable(wave), qPrintable(folder));
        return 1;
    }
    // The player opens its stream in the background: give it a moment.
    WaitUntil([] { return false; }, 300);
    const auto asked = RequestEvery(8, 400ms, [&] { player->play(0); });
    rec.waitUntilRecorded(asked.back() + 400ms);
    const auto answers = MatchRequests(rec.sounds(asked.front() - 20ms, 20), asked, 350);
    Stats delay, share;
    int heard = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Answer& a = answers[i];
        if (a.delayMs < 0) {
            std::printf("  effect %zu: not heard\n", i + 1);
            continue;
        }
        ++heard;
        delay.v.push_back(a.delayMs);
        share.v.push_back(100.0 * a.lengthMs / audibleMs);
        std::printf("  effect %zu: starts %.0f ms after its request, %.0f ms heard of %.0f ms\n", i + 1, a.delayMs,
                    a.lengthMs, audibleMs);
    }
    std::printf("effects %s (%.0f ms, of which %.0f ms above the threshold): %d of 8 heard; start after the "
                "request: median %.0f ms, worst %.0f ms; length heard: at least %.0f%% of the wave\n",
                qPrintable(wave), fileMs, audibleMs, heard, delay.median(), delay.worst(), share.best());
    return 0;
}

const QString kLongText = QStringLiteral(
    "This is a long sentence that goes on and on, so that there is something to cut off in the middle.");
const QString kNewText = QStringLiteral("Seven of spades, seven of spades.");

// Speaks a text whole into a recorder of its own, to be found again later.
struct Reference {
    AudioRecorder rec;
    AudioClock::time_point onset;
};

bool RecordWhole(Reference& ref, Voice& voice, const QString& text) {
    if (!ref.rec.start()) return false;
    WaitUntil([] { return false; }, 200);
    const auto t0 = AudioClock::now();
    voice.speak(text);
    const bool heard = WaitUntil([&] { return ref.rec.firstSoundAfter(t0, ref.onset); }, 5000);
    WaitUntil([&] { return !voice.isSpeaking(); }, 15000);
    WaitUntil([] { return false; }, 300);
    ref.rec.stop();
    return heard;
}

// The long text cut off 0.7 s after its first sound, by a stop alone or by a
// newer text: how long the old text is still heard after the request (the
// last sound before the newer text's start).
double CutOff(AudioRecorder& rec, const Reference& newer, Voice& voice, bool byNewer) {
    WaitUntil([] { return false; }, 200);
    const auto t0 = AudioClock::now();
    voice.speak(kLongText);
    AudioClock::time_point onset;
    if (!WaitUntil([&] { return rec.firstSoundAfter(t0, onset); }, 5000)) return -1;
    WaitUntil([] { return false; }, 700);
    const auto cut = AudioClock::now();
    voice.stop();
    if (byNewer) voice.speak(kNewText);
    WaitUntil([] { return false; }, byNewer ? 2500 : 1000);
    rec.waitUntilRecorded(AudioClock::now());
    AudioClock::time_point end = AudioClock::now();
    if (byNewer && !rec.findStartOf(newer.rec, newer.onset, 250, cut - 20ms, cut + 1000ms, end)) return -1;
    double tail = 0;
    const auto s = rec.samples();
    for (std::size_t i = std::min(s.size(), rec.indexAt(end)); i > rec.indexAt(cut); --i)
        if (std::abs(int(s[i - 1])) > 300) {
            tail = Ms(rec.timeOf(i - 1) - cut);
            break;
        }
    if (const char* dump = std::getenv("KORVANE_BENCH_DUMP")) rec.saveWav(std::string(dump) + (byNewer ? "-newer.wav" : "-stop.wav"));
    voice.stop();
    WaitUntil([&] { return !voice.isSpeaking(); }, 3000);
    return std::max(0.0, tail);
}

// The floor: speech-dispatcher's library called directly, with nothing of ours between.
class RawSpeechd : public Voice {
public:
    RawSpeechd() { c_ = spd_open("korvane-bench", "floor", nullptr, SPD_MODE_SINGLE); }
    ~RawSpeechd() override {
        if (c_) spd_close(c_);
    }
    void speak(const QString& text) override {
        if (c_) spd_say(c_, SPD_MESSAGE, text.toUtf8().constData());
        clock_.start();
        chars_ = int(text.size());
    }
    void stop() override {
        if (c_) spd_cancel(c_);
        chars_ = 0;
    }
    bool isSpeaking() const override { return clock_.isValid() && clock_.elapsed() < chars_ * 80; }
    QString kind() const override { return QStringLiteral("raw"); }

private:
    SPDConnection* c_ = nullptr;
    QElapsedTimer clock_;
    int chars_ = 0;
};

int RunCutOff(AudioRecorder& rec, int runs, bool floor) {
    std::unique_ptr<Voice> voice = floor ? std::unique_ptr<Voice>(new RawSpeechd) : CreateEngineVoice();
    voice->speak(QStringLiteral("Ready."));
    WaitUntil([&] { return !voice->isSpeaking(); }, 5000);
    Reference newer;
    if (!RecordWhole(newer, *voice, kNewText)) {
        std::fprintf(stderr, "cutoff: the voice said nothing\n");
        return 1;
    }
    Stats byStop, byNewer;
    for (int i = 0; i < runs; ++i) {
        byStop.v.push_back(CutOff(rec, newer, *voice, false));
        byNewer.v.push_back(CutOff(rec, newer, *voice, true));
    }
    const char* who = floor ? "speech-dispatcher's library alone" : "the program's voice";
    std::printf("cutoff by stop (%s): the old text heard for median %.0f ms, worst %.0f ms after the request\n",
                who, byStop.median(), byStop.worst());
    std::printf("cutoff by a newer text (%s): the old text heard for median %.0f ms, worst %.0f ms after the "
                "request\n", who, byNewer.median(), byNewer.worst());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvane_audiobench first-sound RUNS -- COMMAND ... | cutoff RUNS | "
                             "effects FOLDER WAVE\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    AudioRecorder rec;
    if (!rec.start()) {
        std::fprintf(stderr, "%s\n", rec.error().c_str());
        return 1;
    }
    const std::string what = argv[1];
    if (what == "first-sound" && argc >= 5 && std::strcmp(argv[3], "--") == 0)
        return RunFirstSound(rec, std::atoi(argv[2]), argv + 4);
    if (what == "cutoff") return RunCutOff(rec, std::atoi(argv[2]), argc > 3 && std::strcmp(argv[3], "--floor") == 0);
    if (what == "effects" && argc >= 4)
        return RunEffects(rec, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          argc > 4 && std::strcmp(argv[4], "--paplay") == 0);
    std::fprintf(stderr, "korvane_audiobench: unknown measurement %s\n", what.c_str());
    return 2;
}
