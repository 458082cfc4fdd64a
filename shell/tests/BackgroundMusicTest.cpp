// The background music: listing, shuffle, the cycle with its pause, and
// switching off.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "BackgroundMusic.h"
#include "ShellTesting.h"
#include "platform/Transcript.h"
#include "platform/Waits.h"

using namespace korvane;

namespace {

// A Music folder with the given files (each a bare MIDI header).
struct MusicFolder {
    QTemporaryDir dir;
    explicit MusicFolder(const QStringList& names) {
        for (const QString& n : names) {
            QFile f(dir.path() + "/" + n);
            f.open(QIODevice::WriteOnly);
            f.write("MThd", 4);
        }
    }
    QString path() const { return dir.path(); }
    QString file(const QString& n) const { return dir.path() + "/" + n; }
};

MusicProfile Profile(int pause = 500, int exchanges = 100, bool opensFirst = true) {
    MusicProfile p;
    p.pauseMs = pause;
    p.exchangesPerName = exchanges;
    p.opensFirst = opensFirst;
    return p;
}

QString Name(const std::string& path) { return QString::fromStdString(path).section('/', -1); }

// Lets the playing piece end and the pause run out, `pieces` times.
void PlayOn(FakeMusicDevice& device, BackgroundMusic& music, int pieces) {
    for (int i = 0; i < pieces; ++i) {
        device.finish();
        ASSERT_TRUE(music.PauseTimer().enabled());
        music.PauseTimer().fire();
    }
}

}  // namespace

TEST(BackgroundMusic, ListsOnlyMidiFilesInNameOrderIgnoringCaseAndTwoAlternate) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"b.mid", "A.MID", "notes.txt"});
    QDir(folder.path()).mkdir("Theme");
    FakeMusicDevice device;
    Random random(1);
    BackgroundMusic music(Profile(), device, random);
    music.LoadMidiFileNames(folder.path());
    EXPECT_EQ(music.Names(), (QStringList{"A.MID", "b.mid"}));  // two: never shuffled
    EXPECT_EQ(Name(device.openPath()), "A.MID");                // the first is opened, not played
    EXPECT_FALSE(device.isPlaying());
    EXPECT_EQ(music.NextIndex(), 1);

    music.StartMusic();  // the start opens the next piece: the second by name
    PlayOn(device, music, 3);
    std::vector<QString> heard;
    for (const auto& p : device.played()) heard.push_back(Name(p));
    EXPECT_EQ(heard, (std::vector<QString>{"b.mid", "A.MID", "b.mid", "A.MID"}));
    EXPECT_EQ(music.PauseTimer().interval(), 500);
}

TEST(BackgroundMusic, FivePiecesAreShuffledOnceAndRepeatInTheSameOrder) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"1.mid", "2.mid", "3.mid", "4.mid", "5.mid"});
    FakeMusicDevice device;
    Random random(7);
    BackgroundMusic music(Profile(1500), device, random);
    music.LoadMidiFileNames(folder.path());
    music.StartMusic();
    PlayOn(device, music, 9);
    ASSERT_EQ(device.played().size(), 10u);
    std::set<std::string> first(device.played().begin(), device.played().begin() + 5);
    EXPECT_EQ(first.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(device.played()[i], device.played()[i + 5]);
    // Listing opened the shuffled list's first piece; the start played the second.
    EXPECT_EQ(Name(device.played()[0]), music.Names()[1]);
}

TEST(BackgroundMusic, SwitchedOffStaysOffAndOnlyOnePiecePlays) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"a.mid", "b.mid", "c.mid"});
    FakeMusicDevice device;
    Random random(3);
    BackgroundMusic music(Profile(), device, random);
    music.LoadMidiFileNames(folder.path());

    music.StartMusic();
    ASSERT_TRUE(device.isPlaying());
    music.StartMusic();  // nothing while a piece plays
    EXPECT_EQ(device.played().size(), 1u);

    music.StopMusic();  // during a piece: silence, no pause follows
    EXPECT_FALSE(device.isPlaying());
    EXPECT_FALSE(music.PauseTimer().enabled());

    music.StartMusic();
    device.finish();
    ASSERT_TRUE(music.PauseTimer().enabled());
    music.StopMusic();  // during the pause: the pause is dropped
    EXPECT_FALSE(music.PauseTimer().enabled());
    EXPECT_EQ(device.played().size(), 2u);

    music.StartMusic();
    device.finish();
    music.StartMusic();  // a start during the pause plays at once and ends the pause
    EXPECT_FALSE(music.PauseTimer().enabled());
    music.PauseTimer().fire();  // a late tick while a piece plays does nothing
    EXPECT_EQ(device.played().size(), 4u);
    EXPECT_TRUE(device.isPlaying());
}

TEST(BackgroundMusic, UnplayablePiecesArePassedOverAndNoFolderIsSilence) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"a.mid", "b.mid"});
    FakeMusicDevice device;
    device.unplayable = {folder.file("b.mid").toStdString()};
    Random random(5);
    BackgroundMusic music(Profile(200, 100, false), device, random);
    music.LoadMidiFileNames(folder.path());
    music.StartMusic();
    PlayOn(device, music, 2);
    for (const auto& p : device.played()) EXPECT_EQ(Name(p), "a.mid");
    EXPECT_EQ(device.played().size(), 3u);

    device.unplayable.push_back(folder.file("a.mid").toStdString());
    device.finish();
    music.PauseTimer().fire();
    EXPECT_FALSE(device.isPlaying());  // nothing playable: silence

    FakeMusicDevice none;
    BackgroundMusic empty(Profile(), none, random);
    empty.LoadMidiFileNames(folder.path() + "/Music");
    empty.StartMusic();
    EXPECT_TRUE(none.played().empty());
    EXPECT_TRUE(empty.FileName().isEmpty());
    EXPECT_FALSE(empty.PauseTimer().enabled());
}

TEST(BackgroundMusic, EveryPieceHeardGoesToTheTranscript) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"Only Tune.mid"});
    QTemporaryDir logDir;
    const QString log = logDir.path() + "/transcript.txt";
    qputenv("KORVANE_TRANSCRIPT", log.toUtf8());
    Transcript::Reopen();
    FakeMusicDevice device;
    Random random(9);
    BackgroundMusic music(Profile(), device, random);
    music.LoadMidiFileNames(folder.path());
    music.StartMusic();
    PlayOn(device, music, 1);  // one piece repeats after its pause
    device.canPlay = false;    // nothing heard: no line
    device.finish();
    music.PauseTimer().fire();
    qunsetenv("KORVANE_TRANSCRIPT");
    Transcript::Reopen();
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "music: Only Tune.mid\nmusic: Only Tune.mid\n");
}

TEST(BackgroundMusic, NextPieceFollowsItsPauseInsideAWaitAndAheadOfHeldKeys) {
    korvane::testing::EnsureApp();
    MusicFolder folder({"a.mid", "b.mid", "c.mid"});
    FakeMusicDevice device;
    Random random(3);
    BackgroundMusic music(Profile(50), device, random);
    music.LoadMidiFileNames(folder.path());
    music.StartMusic();
    ASSERT_EQ(device.played().size(), 1u);

    // A key held for later, then a wait (the program speaking its answer):
    // the piece ends and the next one starts within it.
    bool keyRan = false;
    Defer([&] { keyRan = true; });
    bool ended = false;
    EXPECT_TRUE(WaitUntil([&] {
        if (!ended) device.finish();
        ended = true;
        return device.played().size() == 2;
    }, 2000)) << "the next piece waited for the wait to end";
    EXPECT_FALSE(keyRan);

    RunDeferredWork();
    EXPECT_TRUE(keyRan);
}
