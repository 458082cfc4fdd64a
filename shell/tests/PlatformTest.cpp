// Game timers and waits, the transcript and wave lengths.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "TestForm.h"
#include "platform/Transcript.h"
#include "platform/Waits.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Runs game timers, waits, speech, sounds and wave reading against a live Qt event loop and real
// files, with short delays and generous upper limits on elapsed time. The fixture makes sure an
// application exists before each of its tests and gives each one its own program folder. The tests
// of kept work share one pattern: something falls due inside PauseFor, is held back, and runs once
// the event loop or ProcessMessages gets control. Two local builders write wave files field by
// field, so the expected lengths and samples can be worked out by hand.
class Platform : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    TempProgramFolder folder;
};

TEST_F(Platform, OneShotTimerFiresOnceAndRepeatingTimerKeepsGoing) {
    int once = 0, many = 0;
    GameTimer oneShot(nullptr, 5, true), repeating(nullptr, 5);
    oneShot.setOnTimer([&] { ++once; });
    repeating.setOnTimer([&] { ++many; });
    oneShot.start();
    repeating.start();
    // Waiting for the third repeating tick, not for a fixed time, gives the one-shot timer of the
    // same 5 ms interval the chance to fire again if it wrongly repeated; 2000 ms is only the
    // limit.
    RunEventLoopUntil([&] { return many >= 3; }, 2000);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(oneShot.enabled());
    EXPECT_GE(many, 3);
}

TEST_F(Platform, TickKeptDuringAWaitFiresOnceAfterItUnlessStopped) {
    int kept = 0, dropped = 0;
    GameTimer a(nullptr, 5, true), b(nullptr, 5);
    a.setOnTimer([&] { ++kept; });
    b.setOnTimer([&] { ++dropped; });
    a.start();
    b.start();
    // 40 ms is several 5 ms intervals, so both timers fall due inside the wait.
    PauseFor(40);
    EXPECT_EQ(kept + dropped, 0) << "no game timer fires inside a wait";
    EXPECT_TRUE(HasDeferredWork());
    // The stop must come before the event loop runs again: it has to discard a tick that is
    // already kept, not merely prevent later ones.
    b.stop();
    RunEventLoop(30);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST_F(Platform, WorkKeptDuringAWaitRunsInOrderAfterIt) {
    QStringList order;
    RunWhenNotWaiting([&] { order << "now"; });
    EXPECT_EQ(order, QStringList({"now"}));
    // A plain Qt timer, unlike a GameTimer, does fire inside PauseFor, so both calls below are
    // made while the wait is on and have to be kept.
    QTimer::singleShot(5, [&] {
        RunWhenNotWaiting([&] { order << "first"; });
        RunWhenNotWaiting([&] { order << "second"; });
    });
    PauseFor(30);
    EXPECT_EQ(order, QStringList({"now"}));
    RunEventLoopUntil([&] { return order.size() == 3; }, 1000);
    EXPECT_EQ(order, QStringList({"now", "first", "second"}));
}

TEST_F(Platform, ProcessMessagesRunsKeptWorkAndKeysNow) {
    TestForm f;
    f.Start();
    PostKey(f, 'A');
    QStringList order;
    // The zero timer cannot fire until PauseFor handles events, so its work is handed over during
    // the wait and not before it.
    QTimer::singleShot(0, [&] { RunWhenNotWaiting([&] { order << "kept"; }); });
    PauseFor(20);  // the key and the work are kept by this wait
    ProcessMessages();
    EXPECT_EQ(order, QStringList({"kept"}));
    EXPECT_EQ(f.log, QStringList({"up 65"}));
}

TEST_F(Platform, TheMainLoopWakesWhenAWaitEnds) {
    // Keys that came during a wait lie with the window system; a sleeping
    // main loop must wake to send them on, not wait for the next event.
    RunEventLoop(10);
    PauseFor(10);
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { guardFired = true; });
    guard.start(1500);
    // This blocks until some event arrives. If the end of the wait posted no wake-up, the guard's
    // 1500 ms timer would be the one to end the sleep, and the flag would show it.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(guardFired) << "the loop slept on after the wait";
}

TEST_F(Platform, WaitEndsAtItsTimeOut) {
    QElapsedTimer clock;
    clock.start();
    // The condition never holds, so only the time limit can end the wait, and false reports that
    // it did.
    EXPECT_FALSE(WaitUntil([] { return false; }, 30));
    EXPECT_GE(clock.elapsed(), 30);
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(Platform, TranscriptLinesForSpeechSoundsAndMusic) {
    const QString file = folder.path() + "/transcript.txt";
    qputenv("KORVANE_TRANSCRIPT", file.toUtf8());
    Transcript::Reopen();
    {
        TestForm f("pegcode");
        f.Start();
        f.SayText("WELL DONE.");
        f.SayText("");
        f.PlaySoundEffect(2);
        f.Options.soundEffects = 0;
        f.PlaySoundEffect(3);  // off: no sound starts
        Transcript::Music("Music/Tune1.mid");
    }
    qunsetenv("KORVANE_TRANSCRIPT");
    // Reopening with the variable unset takes the transcript off this file before it is read, and
    // keeps later tests from writing to it.
    Transcript::Reopen();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The empty text and the sound played with effects off leave no line, and the capitals of the
    // spoken text come out in sentence case.
    EXPECT_EQ(QString::fromUtf8(in.readAll()), "say: Well done.\nsound: EnterGuess\nmusic: Music/Tune1.mid\n");
}

TEST_F(Platform, TextVoiceWritesOneLinePerUtterance) {
    const std::string file = folder.file("stdout.txt");
    std::fflush(stdout);
    // The duplicate keeps the real standard output open while freopen points the stream at the
    // file; dup2 puts it back afterwards.
    const int saved = dup(fileno(stdout));
    ASSERT_NE(std::freopen(file.c_str(), "w", stdout), nullptr);
    TextVoice voice;
    voice.speak("First line.\nstill the first.");
    voice.speak("   ");  // nothing to say: no line
    voice.speak("Second.");
    EXPECT_FALSE(voice.isSpeaking());
    // Text still in the stream's buffer must reach the file before the descriptor is switched
    // back, or it would go to the real output.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    const auto bytes = folder.read("stdout.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "First line. still the first.\nSecond.\n");
}

// Writes `declared` into the data chunk's header but appends `actual` zero bytes, so the two can
// disagree as in a truncated file. The samples start at byte 44, or at 56 with the extra chunk,
// which a reader has to step over.
std::vector<std::uint8_t> wav(std::uint32_t byteRate, std::uint32_t declared, std::uint32_t actual, bool extraChunk) {
    RecordBuffer h(12 + 24 + (extraChunk ? 12 : 0) + 8);
    std::size_t o = 0;
    h.setBytes(o, "RIFF", 4);
    h.setCardinal(o + 4, 0);
    h.setBytes(o + 8, "WAVE", 4);
    o = 12;
    h.setBytes(o, "fmt ", 4);
    h.setCardinal(o + 4, 16);
    h.setWord(o + 8, 1);
    h.setWord(o + 10, 1);
    // Mono 16-bit frames take 2 bytes, so the sample rate is half the byte rate: 16000 bytes a
    // second is 8000 Hz.
    h.setCardinal(o + 12, byteRate / 2);
    h.setCardinal(o + 16, byteRate);
    h.setWord(o + 20, 2);
    h.setWord(o + 22, 16);
    o += 24;
    if (extraChunk) {
        h.setBytes(o, "LIST", 4);
        h.setCardinal(o + 4, 3);  // odd size: padded to 4
        o += 12;
    }
    h.setBytes(o, "data", 4);
    h.setCardinal(o + 4, declared);
    auto bytes = h.bytes();
    bytes.resize(bytes.size() + actual, 0);
    return bytes;
}

TEST_F(Platform, WaveLengthFromItsHeader) {
    EXPECT_TRUE(folder.write("a.wav", wav(16000, 8000, 8000, false)));
    EXPECT_TRUE(folder.write("b.wav", wav(16000, 16000, 8000, true)));  // cut short: what is there
    EXPECT_TRUE(folder.write("c.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', 0, 0}));
    // 8000 bytes at 16000 bytes a second last 500 ms. The next file declares 16000 bytes, which
    // would be 1000 ms, but holds 8000 and so gives 500 as well.
    EXPECT_EQ(WaveFileLengthMs(QString::fromStdString(folder.file("a.wav"))), 500);
    EXPECT_EQ(WaveFileLengthMs(QString::fromStdString(folder.file("b.wav"))), 500);
    EXPECT_EQ(WaveFileLengthMs(QString::fromStdString(folder.file("c.wav"))), 0);
    EXPECT_EQ(WaveFileLengthMs(QString::fromStdString(folder.file("missing.wav"))), 0);
}

// A PCM wave: `frames` frames of `channels` samples of `bits` bits, each
// channel holding its own constant value.
std::vector<std::uint8_t> pcmWave(int rate, int channels, int bits, int frames, std::vector<int> values, int format = 1) {
    const int width = bits / 8;
    const std::uint32_t data = std::uint32_t(frames * channels * width);
    RecordBuffer h(12 + 24 + 8 + data);
    h.setBytes(0, "RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 bytes of header less 8 is 36,
    // plus the samples.
    h.setCardinal(4, 36 + data);
    h.setBytes(8, "WAVEfmt ", 8);
    h.setCardinal(16, 16);
    h.setWord(20, std::uint16_t(format));
    h.setWord(22, std::uint16_t(channels));
    h.setCardinal(24, std::uint32_t(rate));
    h.setCardinal(28, std::uint32_t(rate * channels * width));
    h.setWord(32, std::uint16_t(channels * width));
    h.setWord(34, std::uint16_t(bits));
    h.setBytes(36, "data", 4);
    h.setCardinal(40, data);
    std::size_t o = 44;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c, o += std::size_t(width)) {
            // 8-bit wave samples are unsigned with silence at 128, while 16-bit ones are signed;
            // -1200 is stored as 64336, its two's complement.
            if (bits == 8) h.setByte(o, std::uint8_t(values[std::size_t(c)]));
            else h.setWord(o, std::uint16_t(std::int16_t(values[std::size_t(c)])));
        }
    return h.bytes();
}

TEST_F(Platform, WaveSamplesAsMonoAtThePlayersRate) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::size_t frames;  // at 22050 Hz
        int value;
    };
    // The frame count scales with the rate: 50 frames at 11025 Hz become 100 at 22050, and 200 at
    // 44100 become 100. The 8-bit 192 lies 64 above silence, and 64 * 256 gives 16384.
    const Case cases[] = {
        {"mono16.wav", pcmWave(22050, 1, 16, 100, {-1200}), 100, -1200},
        {"stereo16.wav", pcmWave(22050, 2, 16, 100, {1000, 3000}), 100, 2000},  // channels averaged
        {"slow8.wav", pcmWave(11025, 1, 8, 50, {192}), 100, 16384},             // twice the frames
        {"fast16.wav", pcmWave(44100, 1, 16, 200, {500}), 100, 500},
        {"adpcm.wav", pcmWave(22050, 1, 16, 100, {7}, 2), 0, 0},                // not PCM: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(folder.write(c.name, c.file));
        const auto s = ReadWaveSamples(QString::fromStdString(folder.file(c.name)), 22050);
        // A wrong size ends the test here. For the file that is not PCM the size is 0, so the loop
        // below has nothing to compare.
        ASSERT_EQ(s.size(), c.frames);
        for (std::int16_t v : s) EXPECT_NEAR(v, c.value, 2);
    }
    EXPECT_TRUE(ReadWaveSamples(QString::fromStdString(folder.file("missing.wav")), 22050).empty());
}

TEST(SpeechLanguage, EnglishWhateverTheLocale) {
    // The texts are English under every locale, and so is the voice asked for.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) saved[i] = qgetenv(names[i]);
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "cs_CZ", "C", ""}) {
        // All three are set together because LC_ALL overrides LC_MESSAGES, which overrides LANG;
        // one left alone could hide the locale under test.
        for (const char* n : names) qputenv(n, locale);
        EXPECT_EQ(SpeechLanguage(), "en") << locale;
    }
    for (int i = 0; i < 3; ++i) {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so each goes back to exactly the state it had.
        if (saved[i].isNull()) qunsetenv(names[i]);
        else qputenv(names[i], saved[i]);
    }
}

TEST_F(Platform, WaitingSoundWithMissingFilesReturnsAtOnce) {
    TestForm f("tonechain");
    f.Start();
    EXPECT_EQ(f.waves().count(), 13);
    EXPECT_EQ(f.waves().lengthMs(5), 0);  // no Sounds folder here
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 13; ++i) f.PlaySoundEffectAndWait(i);
    // The limit covers all 13 calls, under 39 ms each on average, so even a short wait per missing
    // file would show.
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_EQ(SoundRecorder(f).played().size(), 13);
}

TEST_F(Platform, ToneSamplesAndTheToneRoutine) {
    // 250 ms at 8000 samples a second make 2000 samples.
    const std::vector<std::int16_t> t = ToneSamples(1000, 250, 8000);
    ASSERT_EQ(t.size(), 2000u);
    EXPECT_EQ(t.front(), 0);  // faded in and out: no click
    EXPECT_EQ(t.back(), 0);
    // A period of 8 samples: the quarter period reaches the tone's peak.
    EXPECT_NEAR(t[98], 16384, 200);
    // 102 is 12 * 8 + 6, three quarters through a period, where the sine is at its lowest; 98 is
    // 12 * 8 + 2, a quarter through.
    EXPECT_NEAR(t[102], -16384, 200);
    TestForm f("threecrests");
    f.Start();
    f.Options.soundEffects = 0;  // like the beep it stands in for, whatever the option
    QElapsedTimer clock;
    clock.start();
    f.PlayToneAndWait(659, 250);
    // The tone itself would last 250 ms, so staying under 200 shows that the call did not wait it
    // out.
    EXPECT_LT(clock.elapsed(), 200);  // no sound device: at once
    EXPECT_EQ(SoundRecorder(f).played(), QStringList{"Tone 659"});
}

}  // namespace
