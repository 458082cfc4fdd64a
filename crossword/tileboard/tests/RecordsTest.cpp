#include "Records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Fixtures.h"

using namespace tileboard;
using korvane::RecordBuffer;

namespace {

std::string TempPath(const std::string& name) {
    auto path = (test::TempDir() / name).string();
    std::filesystem::remove(path);
    return path;
}

// A game in the middle of a turn: fixed and tentative tiles, a blank,
// two players, words made and a last move.
TGame MidGame() {
    TGame g;
    korvane::Random random(3);
    g.State = 4;
    g.SetupStep = 4;
    g.DictionaryPath = "/games/tileboard/Dictionary/Compact.dic";
    g.FillTilePool(random);
    g.PlayerCount = 2;
    g.Player(1) = TPlayer{"Anna", pt_Human, 37, "QUIET S", 1, 100};
    g.Player(2) = TPlayer{"Robot", pt_Computer, 52, "ABCDEFG", 0, 75};
    test::Lay(g, "H8", "CaT", true, false);
    test::Lay(g, "I9", "EN", true, true);
    g.CarriedTile = ' ';
    g.ScorePlay(true);
    g.LastMoveValid = 1;
    g.LastMove.Marks = "FTT";
    g.CurrentPlayer = 2;
    g.PassCount = 1;
    return g;
}

}  // namespace

TEST(TileBoardRecords, DefaultOptionsRecord) {
    const TOptions o = DefaultOptions("/games/tileboard/Dictionary", -2);
    const RecordBuffer r = EncodeOptions(o);
    ASSERT_EQ(r.size(), 392u);
    const std::string path = r.getShortString(0, 255);
    EXPECT_EQ(path, "/games/tileboard/Dictionary/Compact.dic");
    EXPECT_EQ(r.getByte(256), 1);  // sound effects on
    EXPECT_EQ(r.getByte(257), 0);  // music off
    EXPECT_EQ(r.getInteger(260), -2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.getShortString(264 + 32 * i, 27), "Nobody");
        EXPECT_EQ(r.getInteger(264 + 32 * i + 28), 0);
    }

    const std::string file = TempPath("tileboard.opt");
    EXPECT_FALSE(ReadOptionsFile(file));  // missing
    TOptions changed = o;
    changed.HighScores[2] = {"Anna", 250};
    ASSERT_TRUE(WriteOptionsFile(file, changed));
    EXPECT_EQ(ReadOptionsFile(file), changed);

    RecordBuffer bad = EncodeOptions(changed);
    bad.setByte(264 + 32, 28);  // a name longer than its field
    ASSERT_TRUE(korvane::WriteRecordFile(file, bad));
    EXPECT_FALSE(ReadOptionsFile(file));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_FALSE(ReadOptionsFile(file));
}

TEST(TileBoardRecords, SavedGameRoundTripsByteForByteAtItsOffsets) {
    const TGame g = MidGame();
    const RecordBuffer r = EncodeSavedGame(g);
    ASSERT_EQ(r.size(), 2960u);
    EXPECT_EQ(r.getByte(0), 6);
    EXPECT_EQ(r.getShortString(0, 6), "NOX006");
    EXPECT_EQ(r.getByte(7), 4);
    EXPECT_EQ(r.getShortString(9, 255), g.DictionaryPath);
    const std::size_t i8 = 265 + 4 * (7 * 15 + 8);  // I8: the blank A
    EXPECT_EQ(r.getByte(i8), 'A');
    EXPECT_EQ(r.getByte(i8 + 1), 1);
    EXPECT_EQ(r.getByte(i8 + 3), 0);
    EXPECT_EQ(r.getByte(265 + 4 * (7 * 15 + 7) + 3), pr_DoubleWord);
    EXPECT_EQ(r.getShortString(1165, 255), g.TilePool);
    EXPECT_EQ(r.getInteger(1424), 8);       // first tentative square I9
    EXPECT_EQ(r.getInteger(1428), 8);
    EXPECT_EQ(r.getInteger(1480), 2);
    EXPECT_EQ(r.getByte(1484), ' ');
    EXPECT_EQ(r.getInteger(1488), 2);
    EXPECT_EQ(r.getShortString(1492 + 48, 25), "Robot");
    EXPECT_EQ(r.getByte(1492 + 48 + 26), pt_Computer);
    EXPECT_EQ(r.getInteger(1492 + 48 + 28), 52);
    EXPECT_EQ(r.getShortString(1492 + 32, 10), "QUIET S");
    EXPECT_EQ(r.getInteger(1492 + 48 + 44), 75);
    EXPECT_EQ(r.getShortString(1684, 20), "EN");
    EXPECT_EQ(r.getInteger(2884), g.WordsMadeCount);
    EXPECT_EQ(r.getShortString(2888 + 21, 20), "FTT");
    EXPECT_EQ(r.getByte(2948), 1);
    EXPECT_EQ(r.getInteger(2952), 2);
    EXPECT_EQ(r.getInteger(2956), 1);
    for (std::size_t off : {1421u, 1422u, 1423u, 1485u, 1486u, 1487u, 1519u, 2949u, 2950u, 2951u})
        EXPECT_EQ(r.getByte(off), 0) << off;

    const std::string file = TempPath("tileboard.gam");
    ASSERT_TRUE(WriteSavedGameFile(file, g));
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Usable);
    TGame back;
    ASSERT_TRUE(ReadSavedGameFile(file, back));
    EXPECT_EQ(EncodeSavedGame(back).bytes(), r.bytes());
    EXPECT_EQ(back.Board, g.Board);
    EXPECT_EQ(back.Players, g.Players);
    EXPECT_EQ(back.LastMove, g.LastMove);
}

TEST(TileBoardRecords, DamagedSavedGamesAreRefusedAndLeaveTheGameAlone) {
    struct Case { const char* name; std::function<void(RecordBuffer&)> damage; };
    const std::size_t h8 = 265 + 4 * (7 * 15 + 7);
    const Case cases[] = {
        {"other tag", [](RecordBuffer& r) { r.setShortString(0, 6, "NOX005"); }},
        {"unknown state", [](RecordBuffer& r) { r.setByte(7, 18); }},
        {"unknown set-up step", [](RecordBuffer& r) { r.setByte(8, 5); }},
        {"nine players", [](RecordBuffer& r) { r.setInteger(1488, 9); }},
        {"current player not in play", [](RecordBuffer& r) { r.setInteger(2952, 3); }},
        {"player type", [](RecordBuffer& r) { r.setByte(1492 + 26, 3); }},
        {"skill 0", [](RecordBuffer& r) { r.setInteger(1492 + 48 + 44, 0); }},
        {"rack order", [](RecordBuffer& r) { r.setByte(1492 + 43, 4); }},
        {"tentative square off the board", [](RecordBuffer& r) { r.setInteger(1424, 15); }},
        {"tentative square not tentative", [](RecordBuffer& r) { r.setInteger(1428, 10); }},
        {"eight tentative tiles", [](RecordBuffer& r) { r.setInteger(1480, 8); }},
        {"name longer than its field", [](RecordBuffer& r) { r.setByte(1492, 26); }},
        {"rack longer than its field", [](RecordBuffer& r) { r.setByte(1492 + 48 + 32, 11); }},
        {"word length byte above 20", [](RecordBuffer& r) { r.setByte(1684 + 60 * 19, 21); }},
        {"lower-case tile in the pool", [](RecordBuffer& r) { r.setByte(1166, 'a'); }},
        {"letter on the board", [](RecordBuffer& r) { r.setByte(265, '#'); }},
        {"premium 5", [](RecordBuffer& r) { r.setByte(h8 + 3, 5); }},
        {"blank flag 2", [](RecordBuffer& r) { r.setByte(h8 + 1, 2); }},
        {"21 words made", [](RecordBuffer& r) { r.setInteger(2884, 21); }},
        {"carried tile", [](RecordBuffer& r) { r.setByte(1484, '#'); }},
        {"record of another size", [](RecordBuffer& r) { r.bytes().push_back(0); }},
    };
    const RecordBuffer good = EncodeSavedGame(MidGame());
    TGame game;  // what memory holds while the damaged file is read
    game.PlayerCount = 1;
    game.Player(1).Name = "Keep";
    const auto before = EncodeSavedGame(game).bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordBuffer r = good;
        c.damage(r);
        EXPECT_FALSE(DecodeSavedGame(r, game));
        EXPECT_EQ(EncodeSavedGame(game).bytes(), before);
    }
    TGame check;
    EXPECT_TRUE(DecodeSavedGame(good, check));
}

// Flags left on a square whose tile was taken back mean nothing (a square
// without a letter is empty): the game still reads, and writes back as read.
TEST(TileBoardRecords, FlagsOnAnEmptySquareDoNotRefuseTheGame) {
    RecordBuffer r = EncodeSavedGame(MidGame());
    const std::size_t a1 = 265;
    r.setByte(a1 + 1, 1);  // blank
    r.setByte(a1 + 2, 1);  // tentative
    TGame g;
    ASSERT_TRUE(DecodeSavedGame(r, g));
    EXPECT_EQ(g.TentativeCount, 2);
    EXPECT_EQ(EncodeSavedGame(g).bytes(), r.bytes());

    r.setInteger(1424, 0);  // but a listed square must hold a tentative tile
    r.setInteger(1428, 0);
    EXPECT_FALSE(DecodeSavedGame(r, g));
}

TEST(TileBoardRecords, SavedGameCheckReadsTheTagAlone) {
    const std::string file = TempPath("check.gam");
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::NoFile);
    std::ofstream(file, std::ios::binary) << "abc";
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Unreadable);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x06NOX005 and more";
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::OtherVersion);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x06NOX006 but not a whole record";
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Usable);
    TGame g;
    EXPECT_FALSE(ReadSavedGameFile(file, g));  // the tag alone is not a record
}
