// The music device of this computer, as the tests see it (no audio device).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "MusicDevice.h"
#include "RecordFile.h"

using namespace korvane;

// Opens a device with audio switched off and expects it to tell MIDI from plain text by content,
// since both files end in .mid, to fail on a missing path and to refuse playback without calling
// the end handler. KORVANE_AUDIO must already be "none", or the test stops at once.
TEST(MusicDevice, WithoutAudioOpensMidiRefusesOtherFilesAndStaysSilent) {
    ASSERT_STREQ(std::getenv("KORVANE_AUDIO"), "none");
    const auto dir = std::filesystem::temp_directory_path() / ("korvane_music_device_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string midi = (dir / "a piece.mid").string(), text = (dir / "not.mid").string();
    const std::string header = "MThd\0\0\0\6\0\1\0\1\1\xE0";
    ASSERT_TRUE(WriteFileAtomic(midi, header.data(), 14));
    ASSERT_TRUE(WriteFileAtomic(text, "hello, world", 12));

    auto device = CreateMusicDevice();
    bool ended = false;
    device->setEndHandler([&] { ended = true; });
    EXPECT_TRUE(device->open(midi));
    EXPECT_FALSE(device->open(text));
    EXPECT_FALSE(device->open((dir / "missing.mid").string()));
    // Opening again after two failures shows that a refused file does not leave the device
    // unusable.
    EXPECT_TRUE(device->open(midi));
    EXPECT_FALSE(device->play());
    EXPECT_FALSE(device->isPlaying());
    device->stop();
    EXPECT_FALSE(ended);
    std::filesystem::remove_all(dir);
}
