// The audio tests: what the shell speaks and plays, heard through a real
// sound server and a real speech server. They run inside scripts/audio-rig
// (CTest label "audio"), which provides both and the sink to record.
//
// The machine may be loaded (CI runs every test at once): the limits here
// are generous; scripts/bench-audio measures the exact figures.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AudioRecorder.h"
#include "ShellTesting.h"
#include "platform/MusicDevice.h"
#include "platform/Voice.h"
#include "platform/Waits.h"
#include "platform/Waves.h"

using namespace korvane;
using namespace korvane::testing;
using namespace std::chrono_literals;

namespace {

const QString kLongText = QStringLiteral(
    "This is a long sentence that goes on and on, so that there is something to cut off in the middle, "
    "and it still goes on for a good while after that.");

double Ms(AudioClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class AudioRig : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("KORVANE_RIG_DIR")) GTEST_SKIP() << "run through scripts/audio-rig";
        EnsureApp();
        ASSERT_TRUE(rec.start()) << rec.error();
    }
    void TearDown() override {
        // A test that stopped a server leaves it running again for the next.
        for (const char* start : {"KORVANE_RIG_PULSE_START", "KORVANE_RIG_SPEECHD_START"})
            if (const char* command = std::getenv(start)) std::system(command);
        if (HasFailure() && std::getenv("KORVANE_RIG_DIR")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString path = QDir::tempPath() + "/korvane-audio-" + info->name() + ".wav";
            rec.saveWav(path.toStdString());
            std::fprintf(stderr, "the recording: %s\n", qPrintable(path));
        }
        rec.stop();
    }

    // Runs the loop (the voice's reports arrive through it) for ms.
    static void Pause(int ms) { WaitUntil([] { return false; }, ms); }

    // Waits for the first sound after t; fails the test when none comes.
    AudioClock::time_point FirstSound(AudioClock::time_point t, int limitMs = 5000, double threshold = 300) {
        AudioClock::time_point at{};
        EXPECT_TRUE(WaitUntil([&] { return rec.firstSoundAfter(t, at, threshold); }, limitMs)) << "nothing was heard";
        return at;
    }

    // How long after t the recording still holds sound (0: none), looking
    // `settleMs` past the last sample asked for.
    double SoundAfter(AudioClock::time_point t, int settleMs, double threshold = 300) {
        Pause(settleMs);
        rec.waitUntilRecorded(AudioClock::now());
        AudioClock::time_point last;
        return rec.lastSoundAfter(t, last, threshold) ? std::max(0.0, Ms(last - t)) : 0.0;
    }

    // The start probe (a shell with a greeting) in the rig, heard for real;
    // with music when asked, writing its transcript when given a file.
    static void StartProbe(QProcess& p, const QStringList& args, bool music = false,
                           const QString& transcript = QString()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KORVANE_VOICE", "speechd");
        env.insert("KORVANE_AUDIO", "pulse");
        if (!transcript.isEmpty()) env.insert("KORVANE_TRANSCRIPT", transcript);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(KORVANE_PROBE_DIR);
        p.start(KORVANE_PROBE_EXE, QStringList{"rankdiscard"} + (music ? QStringList{} : QStringList{"--no-music"}) +
                                       args);
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    static void EndProbe(QProcess& p) {
        if (p.state() != QProcess::NotRunning) {
            ::kill(pid_t(p.processId()), SIGTERM);
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }

    AudioRecorder rec;
};

// The span of a text from its first to its last sound, spoken by spd-say.
double ReferenceSpanMs(AudioRecorder& rec, const QString& text) {
    const auto t0 = AudioClock::now();
    QProcess::execute("spd-say", {"-w", "-P", "message", text});
    WaitUntil([] { return false; }, 300);
    rec.waitUntilRecorded(AudioClock::now());
    AudioClock::time_point first, last;
    if (!rec.firstSoundAfter(t0, first) || !rec.lastSoundAfter(t0, last)) return 0;
    return Ms(last - first);
}

TEST_F(AudioRig, ProgramSpeaksItsGreetingThroughSpeechDispatcher) {
    const QString greeting = QStringLiteral("Welcome to Korvane Probe.");
    const double expected = ReferenceSpanMs(rec, greeting);
    ASSERT_GT(expected, 500);

    const auto t0 = AudioClock::now();
    QProcess probe;
    StartProbe(probe, {"--say", greeting});
    const auto first = FirstSound(t0);
    Pause(int(expected) + 1000);
    EndProbe(probe);
    AudioClock::time_point last;
    ASSERT_TRUE(rec.lastSoundAfter(t0, last));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    EXPECT_FALSE(err.contains("as text")) << err.toStdString();
    EXPECT_FALSE(out.contains("Welcome")) << "the text voice spoke: " << out.toStdString();
    // Spoken whole, once: about as long as the speech server's own reading.
    EXPECT_NEAR(Ms(last - first), expected, 0.35 * expected);
    std::printf("first sound %.0f ms after the start; %.0f ms of speech (spd-say: %.0f ms)\n", Ms(first - t0),
                Ms(last - first), expected);
}

TEST_F(AudioRig, StopNewerTextAndTheVoiceEndingCutTheOldTextOff) {
    auto voice = CreateEngineVoice();
    voice->speak(QStringLiteral("Ready."));
    ASSERT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 8000));

    // Spoken for 0.7 s, then stopped: silence follows at once.
    auto t0 = AudioClock::now();
    voice->speak(kLongText);
    FirstSound(t0);
    Pause(700);
    auto cut = AudioClock::now();
    voice->stop();
    const double tailByStop = SoundAfter(cut, 1500);
    EXPECT_LT(tailByStop, 300);
    EXPECT_FALSE(voice->isSpeaking());

    // A newer text: only it is heard after the old one is cut off (the old
    // one would go on for seconds).
    t0 = AudioClock::now();
    voice->speak(kLongText);
    FirstSound(t0);
    Pause(700);
    cut = AudioClock::now();
    voice->stop();
    voice->speak(QStringLiteral("Yes."));
    EXPECT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 8000));
    const double tailByNewer = SoundAfter(cut, 800);
    EXPECT_GT(tailByNewer, 100) << "the newer text was not heard";
    EXPECT_LT(tailByNewer, 1500);

    // A stop while one text is spoken and another waits behind it: both go,
    // and the next text is heard.
    t0 = AudioClock::now();
    voice->speak(kLongText);
    voice->speak(kLongText);
    FirstSound(t0);
    Pause(700);
    cut = AudioClock::now();
    voice->stop();
    const double tailByStopQueued = SoundAfter(cut, 2500);
    EXPECT_LT(tailByStopQueued, 300) << "the queued text was spoken after the stop";
    EXPECT_FALSE(voice->isSpeaking());
    t0 = AudioClock::now();
    voice->speak(QStringLiteral("Yes."));
    FirstSound(t0, 3000);
    EXPECT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 8000));

    // The voice ending (the program's end) silences it too.
    t0 = AudioClock::now();
    voice->speak(kLongText);
    FirstSound(t0);
    Pause(700);
    cut = AudioClock::now();
    voice.reset();
    EXPECT_LT(SoundAfter(cut, 1500), 300);
    std::printf("heard after a stop: %.0f ms; after a newer text: %.0f ms (old tail and the new text)\n", tailByStop,
                tailByNewer);
}

// Texts spoken one after the other queue: each is heard whole, in order,
// none cut off by the next.
TEST_F(AudioRig, TextsSpokenTogetherAreHeardOneAfterTheOther) {
    const QString first = QStringLiteral("The cards are dealt. Get ready to play.");
    const QString second = QStringLiteral("Select three cards to pass to West.");
    const double expected = ReferenceSpanMs(rec, first) + ReferenceSpanMs(rec, second);
    ASSERT_GT(expected, 1500);

    auto voice = CreateEngineVoice();
    const auto t0 = AudioClock::now();
    voice->speak(first);
    Pause(10);
    voice->speak(second);
    const auto heard = FirstSound(t0);
    ASSERT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 15000));
    const double span = SoundAfter(heard, 500);
    EXPECT_GT(span, 0.8 * expected) << "a text was cut off by the next";
    std::printf("two texts: %.0f ms of speech (spd-say, one by one: %.0f ms)\n", span, expected);
}

// Another client of the speech server (a screen reader) speaking at the
// same time neither cuts nor drops the voice's text: both are heard.
TEST_F(AudioRig, AnotherClientsSpeechDoesNotCutTheVoice) {
    const QString ours = QStringLiteral("Use your screen reader to select a file for the exported grid.");
    const QString theirs = QStringLiteral("Korvane frame.");
    const double expected = ReferenceSpanMs(rec, ours) + ReferenceSpanMs(rec, theirs);
    ASSERT_GT(expected, 1500);

    const char* address = std::getenv("SPEECHD_ADDRESS");
    ASSERT_TRUE(address && QString(address).startsWith("unix_socket:")) << "the rig names its speech server";
    const std::string path = std::string(address).substr(std::strlen("unix_socket:"));
    const int reader = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(reader, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof where.sun_path);
    std::memcpy(where.sun_path, path.data(), path.size());
    ASSERT_EQ(::connect(reader, reinterpret_cast<sockaddr*>(&where), sizeof where), 0) << std::strerror(errno);
    // One command of the speech server's protocol; true on a reply of success.
    auto command = [&](const std::string& line, const std::string& wanted) {
        const std::string out = line + "\r\n";
        if (::write(reader, out.data(), out.size()) != ssize_t(out.size())) return false;
        std::string reply;
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{reader, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char buf[512];
                const ssize_t n = ::read(reader, buf, sizeof buf);
                if (n <= 0) break;
                reply.append(buf, std::size_t(n));
            }
            if (reply.find(wanted + " ") != std::string::npos) return true;
            if (!reply.empty() && reply[0] >= '3' && reply.find('\n') != std::string::npos) break;
        }
        return false;
    };
    ASSERT_TRUE(command("SET SELF CLIENT_NAME rig:reader:main", "208"));
    ASSERT_TRUE(command("SET SELF PRIORITY MESSAGE", "202"));

    auto voice = CreateEngineVoice();
    const auto t0 = AudioClock::now();
    voice->speak(ours);
    const auto heard = FirstSound(t0);
    Pause(300);
    ASSERT_TRUE(command("SPEAK", "230"));
    ASSERT_TRUE(command(theirs.toStdString() + "\r\n.", "225"));
    ASSERT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 15000)) << "the voice's wait did not end";
    const double span = SoundAfter(heard, 2500);
    EXPECT_GT(span, 0.8 * expected) << "the voice's text or the other client's was cut off";
    command("QUIT", "231");
    ::close(reader);
    std::printf("beside another client: %.0f ms of speech (spd-say, one by one: %.0f ms)\n", span, expected);
}

TEST_F(AudioRig, TerminationSignalSilencesTheProgram) {
    const auto t0 = AudioClock::now();
    QProcess probe;
    StartProbe(probe, {"--say", kLongText});
    FirstSound(t0);
    Pause(700);
    const auto cut = AudioClock::now();
    ::kill(pid_t(probe.processId()), SIGTERM);
    ASSERT_TRUE(probe.waitForFinished(3000));
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);  // ended by the signal, as a signal ends a program
    EXPECT_LT(SoundAfter(cut, 1500), 400);
}

TEST_F(AudioRig, EightEffectsAreHeardWholeAndOnTime) {
    const QString sounds = QStringLiteral(KORVANE_PROBE_DIR "/Sounds");
    auto player = CreatePulseWavePlayer();
    player->load({"CardMove", "GameOver"}, sounds);
    const double audible = AudioRecorder::AudibleMs(ReadWaveSamples(sounds + "/CardMove.wav", AudioRecorder::kRate));
    ASSERT_GT(audible, 50);
    Pause(300);  // the stream opens in the background

    const auto asked = RequestEvery(8, 400ms, [&] { player->play(0); });
    rec.waitUntilRecorded(asked.back() + 400ms);
    const auto answers = MatchRequests(rec.sounds(asked.front() - 60ms, 20), asked, 330, 60);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE("effect " + std::to_string(i + 1));
        ASSERT_GE(answers[i].delayMs, 0) << "not heard";
        EXPECT_LT(answers[i].delayMs, 150);
        EXPECT_GT(answers[i].lengthMs, 0.75 * audible);
    }

    // Waiting for an effect lasts until it has been heard to its end.
    const auto asked2 = AudioClock::now();
    player->play(1);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !player->isPlaying(); }, 5000));
    const auto waited = AudioClock::now();
    rec.waitUntilRecorded(waited + 300ms);
    AudioClock::time_point end;
    ASSERT_TRUE(rec.lastSoundAfter(asked2, end));
    EXPECT_NEAR(Ms(waited - asked2), Ms(end - asked2), 150);
}

TEST_F(AudioRig, TextVoiceWhileSpeechDispatcherIsAwayThenTheVoiceAgain) {
    ASSERT_EQ(std::system(std::getenv("KORVANE_RIG_SPEECHD_STOP")), 0);
    const auto t0 = AudioClock::now();
    QProcess probe;
    StartProbe(probe, {"--repeat", "600"});
    // The program starts and speaks as text, saying so once.
    ASSERT_TRUE(WaitUntil([&] {
        probe.waitForReadyRead(50);
        return probe.peek(4096).contains("Welcome to Korvane Probe.");
    }, 5000)) << "the greeting was not written";
    Pause(1200);
    EXPECT_EQ(SoundAfter(t0, 0), 0) << "something spoke without a speech server";

    // The server comes back: the next texts are heard.
    const int started = std::system(std::getenv("KORVANE_RIG_SPEECHD_START"));
    ASSERT_EQ(started, 0);
    const auto back = AudioClock::now();
    AudioClock::time_point heard;
    EXPECT_TRUE(WaitUntil([&] { return rec.firstSoundAfter(back, heard); }, 8000)) << "the voice was not taken up";
    EndProbe(probe);
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    EXPECT_EQ(err.count("speaking as text"), 1) << err.toStdString();
}

// A probe that says each line it is sent, as a key's answer is said.
class ProbeSpeaker {
public:
    explicit ProbeSpeaker(QProcess& p) : p_(p) {}
    void say(const QString& text) {
        p_.write((text + "\n").toUtf8());
        p_.waitForBytesWritten(1000);
    }
    // True when the text voice has written the text (within ms).
    bool written(const QString& text, int ms) {
        return WaitUntil([&] {
            p_.waitForReadyRead(20);
            out_ += QString::fromUtf8(p_.readAllStandardOutput());
            return out_.contains(text);
        }, ms);
    }
    QString output() {
        out_ += QString::fromUtf8(p_.readAllStandardOutput());
        return out_;
    }

private:
    QProcess& p_;
    QString out_;
};

QString TranscriptFile(const char* name) { return QDir::tempPath() + "/korvane-audio-" + name + ".txt"; }

QStringList TranscriptSaid(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList said;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
        if (line.startsWith("say: ")) said << line.mid(5);
    return said;
}

void RunRig(const char* command) {
    const char* c = std::getenv(command);
    ASSERT_TRUE(c) << command;
    ASSERT_EQ(std::system(c), 0) << command;
}

TEST_F(AudioRig, SpeechServerRestartedMidGame) {
    const QString transcript = TranscriptFile("restart");
    QFile::remove(transcript);
    QProcess probe;
    StartProbe(probe, {"--say-lines"}, false, transcript);
    ProbeSpeaker speaker(probe);
    const auto t0 = AudioClock::now();
    FirstSound(t0, 8000);  // the greeting
    Pause(2500);
    auto t = AudioClock::now();
    speaker.say("Your turn to play.");
    FirstSound(t);

    // The server goes away in the middle of the game: every answer is
    // written by the text voice, and the program plays on.
    RunRig("KORVANE_RIG_SPEECHD_STOP");
    Pause(300);
    speaker.say("You cannot play this domino!");
    EXPECT_TRUE(speaker.written("You cannot play this domino!", 3000)) << speaker.output().toStdString();
    speaker.say("I pass.");
    EXPECT_TRUE(speaker.written("I pass.", 3000)) << speaker.output().toStdString();
    EXPECT_EQ(probe.state(), QProcess::Running);

    // It comes back: what is said next is heard from it.
    RunRig("KORVANE_RIG_SPEECHD_START");
    Pause(1500);
    t = AudioClock::now();
    speaker.say("Your turn to play.");
    FirstSound(t, 3000);
    Pause(1500);
    EXPECT_EQ(probe.state(), QProcess::Running);
    EndProbe(probe);
    EXPECT_EQ(speaker.output().count("Your turn to play."), 0) << "the text voice spoke what the server could";
    EXPECT_EQ(TranscriptSaid(transcript),
              (QStringList{"Welcome to Korvane Probe.", "Your turn to play.", "You cannot play this domino!",
                           "I pass.", "Your turn to play."}));
}

// The server goes away while a text is spoken and waited for: the wait ends
// at once, not when the text's own time runs out, and once the server is
// back the next text is heard from it.
TEST_F(AudioRig, WaitEndsWhenTheSpeechServerGoesMidText) {
    const QString text = QStringLiteral(
        "This sentence is long enough to be going on when the speech server goes, and it would go on "
        "for several seconds more.");
    auto voice = CreateEngineVoice();
    const auto t0 = AudioClock::now();
    voice->speak(text);
    FirstSound(t0);
    Pause(500);
    ASSERT_TRUE(voice->isSpeaking());
    RunRig("KORVANE_RIG_SPEECHD_STOP");
    const auto killed = std::chrono::steady_clock::now();
    RunRig("KORVANE_RIG_SPEECHD_START");
    const auto sinceKill = [&] {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed)
                       .count());
    };
    EXPECT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, std::max(0, 2000 - sinceKill())))
        << "the wait went on after the server had gone";
    std::printf("the wait ended %d ms after the server went\n", sinceKill());
    Pause(1500);
    const auto t = AudioClock::now();
    voice->speak(QStringLiteral("Next."));
    FirstSound(t, 3000);
    EXPECT_TRUE(WaitUntil([&] { return !voice->isSpeaking(); }, 5000));
}

TEST_F(AudioRig, SoundServerRestartTakesSpeechAndMusicAndBothReturn) {
    constexpr double kSoft = 50;     // background music
    constexpr double kSpeech = 3000; // a voice, well above the music
    QProcess probe;
    StartProbe(probe, {"--say-lines"}, true);
    ProbeSpeaker speaker(probe);
    const auto t0 = AudioClock::now();
    FirstSound(t0, 8000, kSoft);
    Pause(3000);
    auto t = AudioClock::now();
    speaker.say("Your turn to play.");
    FirstSound(t, 5000, kSpeech);

    // The sound server goes, and the speech server with it (as it does when
    // its output goes): the program writes what it says, and plays on.
    rec.stop();
    RunRig("KORVANE_RIG_PULSE_STOP");
    RunRig("KORVANE_RIG_SPEECHD_STOP");
    Pause(300);
    speaker.say("I pass.");
    EXPECT_TRUE(speaker.written("I pass.", 3000)) << speaker.output().toStdString();
    Pause(1500);
    EXPECT_EQ(probe.state(), QProcess::Running);

    // Both come back: the music plays again by itself, and the voice is heard.
    RunRig("KORVANE_RIG_PULSE_START");
    RunRig("KORVANE_RIG_SPEECHD_START");
    ASSERT_TRUE(rec.start()) << rec.error();
    const auto back = AudioClock::now();
    const auto music = FirstSound(back, 5000, kSoft);
    std::printf("music again %.0f ms after the sound server's return\n", Ms(music - back));
    Pause(1000);
    EXPECT_GT(rec.soundMsBetween(music, AudioClock::now(), kSoft), 500) << "the music did not go on";
    t = AudioClock::now();
    speaker.say("Your turn to play.");
    FirstSound(t, 3000, kSpeech);
    Pause(1500);
    EXPECT_EQ(probe.state(), QProcess::Running);
    EndProbe(probe);
    EXPECT_EQ(speaker.output().count("Your turn to play."), 0) << "the text voice spoke what the server could";
}

TEST_F(AudioRig, MusicPlaysWhenSwitchedOnAndStopsWhenSwitchedOff) {
    const QStringList tunes = QDir(KORVANE_PROBE_DIR "/Music").entryList({"*.mid"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(tunes.isEmpty());
    auto music = CreateMusicDevice();
    ASSERT_TRUE(music->open((KORVANE_PROBE_DIR "/Music/" + tunes.first()).toStdString()));
    // Background music is soft: it is listened for at a lower level.
    constexpr double kSoft = 50;
    const auto on = AudioClock::now();
    ASSERT_TRUE(music->play());
    const auto first = FirstSound(on, 5000, kSoft);
    Pause(1000);
    EXPECT_GT(rec.soundMsBetween(first, AudioClock::now(), kSoft), 500);
    const auto off = AudioClock::now();
    music->stop();
    EXPECT_LT(SoundAfter(off, 1500, kSoft), 600);
    // Played again after a stop (as the next piece is): heard again.
    const auto again = AudioClock::now();
    ASSERT_TRUE(music->play());
    FirstSound(again, 5000, kSoft);
    Pause(500);
    EXPECT_GT(rec.soundMsBetween(again, AudioClock::now(), kSoft), 200);
    music->stop();
}

}  // namespace
