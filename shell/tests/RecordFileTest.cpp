#include "RecordFile.h"

#include "Counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvane;

namespace {
std::string TempPath(const char* name) {
    // One folder per test process, removed when the process ends so that
    // runs leave nothing behind in the shared temporary folder.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("korvane-record-test-" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder dir;
    std::filesystem::create_directories(dir.path);
    return (dir.path / name).string();
}
}  // namespace

TEST(RecordBuffer, FieldsAreLittleEndianAtTheirOffsets) {
    RecordBuffer r(32);
    r.setBool(0, true);
    r.setWord(1, 0x1234);
    r.setInteger(3, -2);
    r.setColor(7, 0x00C0C0FF);
    r.setShortString(11, 12, "BlackOnWhite");
    EXPECT_EQ(r.bytes()[0], 1);
    EXPECT_EQ(r.bytes()[1], 0x34);
    EXPECT_EQ(r.bytes()[2], 0x12);
    EXPECT_EQ(r.bytes()[3], 0xFE);
    EXPECT_EQ(r.bytes()[6], 0xFF);
    EXPECT_EQ(r.bytes()[7], 0xFF);
    EXPECT_EQ(r.bytes()[8], 0xC0);
    EXPECT_EQ(r.bytes()[11], 12);
    EXPECT_EQ(r.getShortString(11, 12), "BlackOnWhite");
    EXPECT_EQ(r.getInteger(3), -2);
    r.setInt64(20, -5);
    EXPECT_EQ(r.getInt64(20), -5);
    EXPECT_THROW(r.setInteger(30, 1), std::out_of_range);
}

TEST(RecordBuffer, ShortStringsAreTruncatedAndCheckedAgainstCapacity) {
    RecordBuffer r(8);
    r.setShortString(0, 4, "ABCDEFG");
    EXPECT_EQ(r.getShortString(0, 4), "ABCD");
    r.setByte(0, 6);
    EXPECT_FALSE(r.shortStringValid(0, 4));
    EXPECT_EQ(r.getShortString(0, 4), "ABCD");
}

TEST(RecordFile, OnlyARecordOfTheExactSizeIsRead) {
    const auto path = TempPath("exact.opt");
    RecordBuffer r(12);
    r.setInteger(4, 77);
    ASSERT_TRUE(WriteRecordFile(path, r));
    auto back = ReadRecordFile(path, 12);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getInteger(4), 77);
    EXPECT_FALSE(ReadRecordFile(path, 13));
    EXPECT_FALSE(ReadRecordFile(path, 11));
    EXPECT_FALSE(ReadRecordFile(TempPath("missing.opt"), 12));
    std::remove(path.c_str());
}

TEST(RecordFile, AFailedWriteKeepsThePreviousFile) {
    const auto path = TempPath("keep.opt");
    RecordBuffer r(4);
    r.setInteger(0, 5);
    ASSERT_TRUE(WriteRecordFile(path, r));
    EXPECT_FALSE(WriteRecordFile(TempPath("no-such-folder/x.opt"), r));
    auto back = ReadRecordFile(path, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getInteger(0), 5);
    std::remove(path.c_str());
}

// Every write goes through a temporary file of its own beside the file, so
// two copies of a program started from one folder never write into each
// other's temporary, and a write that fails leaves none behind.
TEST(RecordFile, EachWriteHasATemporaryOfItsOwnAndLeavesNoneBehind) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(TempPath("own")) / "";
    fs::create_directories(dir);
    const std::string path = (dir / "game.sts").string();
    const std::vector<std::uint8_t> other(100, 0xEE);
    ASSERT_TRUE(WriteFileAtomic(path + ".tmp", other));  // another copy's, in the middle of its write

    std::vector<std::thread> copies;
    std::atomic<int> failed{0};
    for (std::uint8_t fill : {std::uint8_t{1}, std::uint8_t{2}})
        copies.emplace_back([&, fill] {
            const std::vector<std::uint8_t> bytes(4096, fill);
            for (int i = 0; i < 200; ++i)
                if (!WriteFileAtomic(path, bytes)) ++failed;
        });
    for (auto& t : copies) t.join();
    EXPECT_EQ(failed, 0);
    const auto back = ReadWholeFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 4096u);
    EXPECT_TRUE(std::all_of(back->begin(), back->end(), [&](std::uint8_t b) { return b == back->front(); }));
    EXPECT_EQ(ReadWholeFile(path + ".tmp"), std::optional(other));

    // A rename that fails (a folder where the file should be) and a folder
    // that cannot be written (its path runs through a regular file, which
    // stops root too): false, and nothing new in the folder.
    fs::create_directories(dir / "taken.opt");
    EXPECT_FALSE(WriteFileAtomic((dir / "taken.opt").string(), other));
    EXPECT_FALSE(WriteFileAtomic((dir / "game.sts" / "x.opt").string(), other));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"game.sts", "game.sts.tmp", "taken.opt"}));
}

// A new file gets the permissions any file the program creates would (the
// creation mask taken off); a file that is there keeps its own.
TEST(RecordFile, PermissionsOfANewFileFollowTheMaskAndAnOldFileKeepsItsOwn) {
    namespace fs = std::filesystem;
    const std::string fresh = TempPath("fresh.opt");
    const std::string kept = TempPath("kept.opt");
    const std::vector<std::uint8_t> bytes(8, 1);
    ASSERT_TRUE(WriteFileAtomic(kept, bytes));
    fs::permissions(kept, fs::perms(0640));
    const mode_t old = ::umask(027);
    const bool written = WriteFileAtomic(fresh, bytes).written() && WriteFileAtomic(kept, bytes).written();
    ::umask(old);
    ASSERT_TRUE(written);
    const auto mode = [](const std::string& p) { return int(fs::status(p).permissions()) & 0777; };
    EXPECT_EQ(mode(kept), 0640);
    EXPECT_EQ(mode(fresh), 0640);
}

// Counters and totals stop at their ceilings instead of wrapping, and what
// they stop at still reads.
TEST(Counts, AdditionsStopAtTheCeilingAndTheResultStillReads) {
    std::int32_t count = kMostCount - 1;
    AddCount(count);
    AddCount(count);
    EXPECT_EQ(count, kMostCount);
    EXPECT_TRUE(CountReadable(count));
    EXPECT_FALSE(CountReadable(kMostCount + 1LL));
    EXPECT_FALSE(CountReadable(-1));
    EXPECT_TRUE(CountsReadable(0, 5, kMostCount));
    EXPECT_FALSE(CountsReadable(0, INT32_MIN, 3));

    // A total of games each scoring 0..5000, and one of games of -200..100.
    std::int32_t high = kMostTotal - 10, low = -kMostTotal + 10;
    const std::int64_t games = 300'000;
    AddTotal(high, 5000);
    AddTotal(low, -200);
    EXPECT_EQ(high, kMostTotal);
    EXPECT_EQ(low, -kMostTotal);
    EXPECT_TRUE(TotalReadable(high, games, 0, 5000));
    EXPECT_TRUE(TotalReadable(low, 5'000'001, -200, 100));
    AddTotal(high, -3);
    EXPECT_TRUE(TotalReadable(high, games + 1, -3, 5000));
    for (std::int64_t extreme : {std::int64_t(INT32_MAX), std::int64_t(INT32_MIN)})
        EXPECT_FALSE(TotalReadable(extreme, kMostCount, -5000, 5000)) << extreme;
    EXPECT_FALSE(TotalReadable(5001, 1, 0, 5000));
    EXPECT_FALSE(TotalReadable(-1, 1, 0, 5000));
}

TEST(Counts, WinsFitTheirStreaks) {
    const struct {
        std::int64_t won, lost, latest, longest;
        bool fits;
    } cases[] = {
        {10, 1, 3, 3, false},  // ten wins around one loss need a streak of five
        {10, 1, 5, 5, true},
        {6, 1, 0, 3, false},  // lost last: each run before a loss
        {6, 2, 0, 3, true},
        {5, 0, 4, 5, false},  // nothing lost: every win is in the latest streak
        {5, 0, 5, 5, true},
        {0, 0, 0, 7, true},   // a reset that kept the longest streak
        {3, 2, 4, 4, false},  // a latest streak longer than the wins
        {kMostCount - 1, 1, 0, kMostCount - 1, true},
        {kMostCount / 2, kMostCount / 2, 1, kMostCount / 2 - 1, true},  // a product far past 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(StreaksFit(c.won, c.lost, c.latest, c.longest), c.fits)
            << c.won << " won, " << c.lost << " lost, " << c.latest << " latest, " << c.longest << " longest";
}
