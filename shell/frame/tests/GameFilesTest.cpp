// The tagged saved game of the frame, in the layouts the games use: the
// card games' 6-character tag in 7 bytes with one pad byte, an 11-byte
// probe with the record at 12, and a tag of 12 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFiles.h"

using namespace korvane;

namespace {

// Runs TaggedGameFile against real files in a temporary directory of each test's own. Tests build
// a SavedGameFormat, put bytes on disk through Write or raw through WriteBytes, and then compare
// Probe, which looks at the tag, with Read, which wants the whole record. Order matters: Probe may
// delete a file whose tag differs, while Read leaves it in place. The last test needs no directory
// and looks at the messages alone.
class TaggedFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("gamefiles_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        path = (dir / "game.gam").string();
    }
    // Runs even when an ASSERT has ended the test early, so no directory is left behind.
    void TearDown() override { std::filesystem::remove_all(dir); }

    void WriteBytes(const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test reads the file. Truncating matters because a shorter case may follow a
        // longer one.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::filesystem::path dir;
    std::string path;
};

// `capacity` counts the tag's characters without the length byte. With ("JUN001", 6, 7, 8, 40) the
// tag fills bytes 0 to 6, which are the 7 probed, byte 7 is padding, the game record starts at 8
// and the file has 40 bytes.
SavedGameFormat Format(std::string tag, std::size_t capacity, std::size_t probe, std::size_t offset,
                       std::size_t size) {
    SavedGameFormat f;
    f.file = "game.gam";
    f.tag = std::move(tag);
    f.tagCapacity = capacity;
    f.probeSize = probe;
    f.gameOffset = offset;
    f.size = size;
    // The game record's first byte is a state of 1 or 2.
    f.check = [offset](const RecordBuffer& b) { return b.getByte(offset) == 1 || b.getByte(offset) == 2; };
    return f;
}

TEST_F(TaggedFile, LayoutsWriteTheirTagAndPaddingAndReadBack) {
    struct Case {
        SavedGameFormat format;
        std::string header;  // the bytes before the game record
    };
    // The explicit lengths keep the zero bytes, at which a plain C string would end. "mergix003"
    // has 9 characters in a capacity of 10: length byte and text take 10 bytes, then one unused
    // tag byte and one pad byte make 12. KEZ002 has no padding at all.
    const Case cases[] = {
        {Format("JUN001", 6, 7, 8, 40), std::string("\x06JUN001\0", 8)},
        {Format("ZEK002", 6, 11, 12, 40), std::string("\x06ZEK002\0\0\0\0\0", 12)},
        {Format("mergix003", 10, 11, 12, 40), std::string("\x09mergix003\0\0", 12)},
        {Format("KEZ002", 6, 7, 7, 40), std::string("\x06KEZ002", 7)},
        {Format("TWELVECHARS1", 12, 13, 16, 40), std::string("\x0cTWELVECHARS1\0\0\0", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.tag);
        const TaggedGameFile file(c.format, path);
        EXPECT_EQ(file.Probe(), SavedGameCheck::None);
        EXPECT_EQ(file.Read().result, ResumeResult::NoFile);

        RecordBuffer rec(40);
        for (std::size_t i = 0; i < 40; ++i) rec.setByte(i, 0xEE);  // stale bytes the stamp must clear
        // A state of 2 lets the record pass the format's check on Read. It is set before the
        // stamp, which must clear everything up to this byte and not the byte itself; in the
        // KEZ002 layout it directly follows the tag.
        rec.setByte(c.format.gameOffset, 2);
        file.StampTag(rec);
        ASSERT_TRUE(file.Write(rec));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(bytes.size(), 40u);
        EXPECT_EQ(bytes.substr(0, c.header.size()), c.header);
        EXPECT_EQ(bytes[c.format.gameOffset], 2);

        EXPECT_EQ(file.Probe(), SavedGameCheck::Current);
        const Resumed r = file.Read();
        ASSERT_EQ(r.result, ResumeResult::Ok);
        EXPECT_EQ(r.record.bytes(), rec.bytes());
        EXPECT_EQ(file.NewRecord().getShortString(0, c.format.tagCapacity), c.format.tag);
        // Without this the next layout's opening Probe would meet a foreign tag instead of None.
        file.Delete();
    }
}

TEST_F(TaggedFile, ProbeReadsTheTagAloneAndRezoomReadsTheWholeRecord) {
    const TaggedGameFile file(Format("TWELVECHARS1", 12, 13, 16, 40), path);
    RecordBuffer good = file.NewRecord();
    good.setByte(16, 1);
    // The intact file as a string, from which the cases are cut: tag in bytes 0 to 12, padding in
    // 13 to 15, state in 16.
    const std::string tagged(reinterpret_cast<const char*>(good.bytes().data()), 40);

    struct Case {
        const char* what;
        std::string bytes;
        SavedGameCheck probe;
        ResumeResult read;
        bool keptByProbe;
    };
    // The probe needs 13 bytes, so a file of 20 still counts as Current while one of 12 is
    // Unreadable. In "a shorter tag" the old letters CHARS1 still follow TWELVE, so the length
    // byte alone makes the tag differ.
    const Case cases[] = {
        {"cut short after the tag", tagged.substr(0, 20), SavedGameCheck::Current, ResumeResult::ReadError, true},
        {"bytes after the record", tagged + "xx", SavedGameCheck::Current, ResumeResult::ReadError, true},
        {"fails its check", tagged.substr(0, 16) + '\x07' + tagged.substr(17), SavedGameCheck::Current,
         ResumeResult::ReadError, true},
        {"shorter than the probe", tagged.substr(0, 12), SavedGameCheck::Unreadable, ResumeResult::ReadError, true},
        {"empty", "", SavedGameCheck::Unreadable, ResumeResult::ReadError, true},
        {"another tag", "\x0cTWELVECHARS0" + tagged.substr(13), SavedGameCheck::OlderFormat,
         ResumeResult::OldVersion, false},
        {"a shorter tag", "\x06TWELVE" + tagged.substr(7), SavedGameCheck::OlderFormat, ResumeResult::OldVersion,
         false},
        {"length byte past the capacity", "\x0dTWELVECHARS1" + tagged.substr(13), SavedGameCheck::OlderFormat,
         ResumeResult::OldVersion, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(c.bytes);
        // R first: it never deletes the file.
        EXPECT_EQ(file.Read().result, c.read);
        EXPECT_TRUE(FileExists(path));
        EXPECT_EQ(file.Probe(), c.probe);
        EXPECT_EQ(FileExists(path), c.keptByProbe);
    }
}

TEST_F(TaggedFile, OlderFormatKeptWhereTheGameSaysAndWrongSizesRefused) {
    SavedGameFormat f = Format("NOX006", 6, 7, 8, 40);
    // Format leaves this setting at its default, under which Probe deletes such a file, as the
    // test above shows.
    f.deleteOlderFormat = false;
    const TaggedGameFile file(f, path);
    WriteBytes(std::string("\x06NOX005") + std::string(33, '\0'));
    EXPECT_EQ(file.Probe(), SavedGameCheck::OlderFormat);
    EXPECT_TRUE(FileExists(path));

    // A record of another size is never written; the file stays as it was.
    RecordBuffer small(39);
    // With the right tag stamped, the size of 39 is the sole reason left for Write to refuse. The
    // Probe afterwards would say Current if the record had replaced the NOX005 file.
    file.StampTag(small);
    EXPECT_FALSE(file.Write(small));
    EXPECT_EQ(file.Probe(), SavedGameCheck::OlderFormat);
}

TEST(SavedGameWording, MessagesOfEachResultWithTheirShortForms) {
    SavedGameFormat f;
    // The first text is the verbose wording and the second the short one.
    f.wording.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    const TaggedGameFile file(f, "unused");
    EXPECT_EQ(file.Message(ResumeResult::NoFile).wording(true), "There is no saved game to rezoom.");
    EXPECT_EQ(file.Message(ResumeResult::NoFile).wording(false), "No game to rezoom.");
    // The card games' wording is the default.
    EXPECT_EQ(file.Message(ResumeResult::OldVersion).wording(false),
              "The saved game is an old version and cannot be resumed.");
    // Probe and Read have separate results with separate messages: "ERROR:" here and "Error." for
    // Unreadable below are different texts and must not be merged.
    EXPECT_EQ(file.Message(ResumeResult::ReadError).text, "ERROR: Cannot open your saved game file!");
    EXPECT_EQ(file.Message(SavedGameCheck::OlderFormat).text,
              "Your saved game is in an older format and cannot be opened. It has been deleted.");
    EXPECT_EQ(file.Message(SavedGameCheck::Unreadable).text, "Error. Cannot open your saved game file!");
    // Success has no text here.
    EXPECT_TRUE(file.Message(SavedGameCheck::Current).text.empty());
    EXPECT_TRUE(file.Message(ResumeResult::Ok).text.empty());
}

}  // namespace
