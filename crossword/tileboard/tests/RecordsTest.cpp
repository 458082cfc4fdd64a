/*
 * Tests the fixed-layout binary records for options and saved games: what is written where, what
 * reads back, and what is refused. Two builders make consistent games with exactly the tiles of
 * the set; tests encode one into a RecordBuffer, change single bytes or integers at known offsets,
 * and decode it again. Offsets are written as start plus entry size times index, so moving a field
 * in the record breaks the numbers here. A refused decode must leave the caller's game as it was.
 * File tests work in the test temp directory and start from a path with no file.
 */
#include "Records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Fixtures.h"
#include "RecordCases.h"

using namespace tileboard;
using korvane::RecordBuffer;

namespace {

// Removes whatever an earlier run left under this name, so a test can first check how a missing
// file is reported. Removing a file that is not there is no error for the filesystem library.
std::string TempPath(const std::string& name) {
    auto path = (test::TempDir() / name).string();
    std::filesystem::remove(path);
    return path;
}

// Moves tiles from the pool to a rack (or, with no rack, just out of it).
void TakeFromPool(TGame& g, const std::string& tiles, std::string* rack = nullptr) {
    // Each tile must still be in the pool: find would otherwise give npos, and erase throws
    // out_of_range for it. A blank is asked for as a space. Taking tiles out here as they are
    // placed elsewhere keeps the game at 100 tiles, which the decoder checks.
    for (char t : tiles) {
        g.TilePool.erase(g.TilePool.find(t), 1);
        if (rack) *rack += t;
    }
}

// A game in the middle of a turn: fixed and tentative tiles, a blank,
// two players, words made and a last move. Its tiles make the set.
TGame MidGame() {
    TGame g;
    // A fixed seed gives the same pool order on each run, so a failure can be repeated.
    korvane::Random random(3);
    g.State = 4;
    g.SetupStep = 4;
    g.DictionaryPath = "/games/tileboard/Dictionary/Compact.dic";
    g.FillTilePool(random);
    g.PlayerCount = 2;
    g.Player(1) = TPlayer{"Anna", pt_Human, 37, "QUIET S", 1, 100};
    g.Player(2) = TPlayer{"Robot", pt_Computer, 52, "ABDF", 0, 75};
    // Lower case lays a blank standing for that letter, so I8 holds an A that counts as a blank.
    // The next line puts E and N below it on I9 and J9 as the tentative tiles of the turn.
    test::Lay(g, "H8", "CaT", true, false);
    test::Lay(g, "I9", "EN", true, true);
    g.CarriedTile = 'R';
    // Both blanks are used up here, one in the first rack and one as the space in "C T". The
    // strings hold 7 + 4 + 3 + 2 + 1 = 17 tiles, so 83 stay in the pool. A change to a rack or to
    // the board above must be matched here, or the game no longer adds up to the set and is
    // refused.
    TakeFromPool(g, "QUIET S" "ABDF" "C T" "EN" "R");  // the racks, the board (a blank A), the hand
    // Fills the words made and the last move from the tentative tiles, with EN as the main word.
    // No word list is consulted, so the valid flag is set by hand below, and the marks are set to
    // a known text that the offset test looks for.
    g.ScorePlay(true);
    g.LastMoveValid = 1;
    g.LastMove.Marks = "FTT";
    // The tentative tiles and the carried one belong to the player in turn: player 2 holds 4 on
    // the rack, 2 on the board and 1 in hand, which is exactly 7.
    g.CurrentPlayer = 2;
    g.PassCount = 1;
    return g;
}

// The end of a game: the pool empty, every other tile on the board but
// one on each rack, and the tiles of the player in turn (player 2) put down
// on the board as tentative tiles.
TGame LastTiles() {
    TGame g;
    korvane::Random random(5);
    g.State = 4;
    g.SetupStep = 4;
    g.DictionaryPath = "/games/tileboard/Dictionary/Compact.dic";
    g.FillTilePool(random);
    g.PlayerCount = 2;
    g.Player(1) = TPlayer{"Anna", pt_Human, 137, "", 1, 100};
    g.Player(2) = TPlayer{"Ben", pt_Human, 152, "", 1, 100};
    g.CurrentPlayer = 2;
    // Player 1 keeps one tile so that only the rack of player 2 is empty, and that player's two
    // tentative tiles are what still counts as held.
    g.Player(1).Rack += g.TilePool.back();
    g.TilePool.pop_back();
    test::Lay(g, "A1", "ON", true, true);
    TakeFromPool(g, "ON");
    // Squares are numbered along the rows, 15 to a row. After the rack tile and the two tentative
    // ones, 97 tiles are left, which fill 15 to 111, that is A2 to G8 (111 = 7 * 15 + 6).
    int square = 15;  // from A2 on
    for (char t : g.TilePool) {
        TBoardCell& c = g.Board[square / 15][square % 15];
        // A blank on the board needs a letter to stand for; the flag beside it makes it count as a
        // blank and not as one more E.
        c.Letter = t == BlankTile ? 'E' : t;
        c.IsBlank = t == BlankTile;
        ++square;
    }
    // The loop only copied the tiles to the board, so the pool has to be emptied or each of them
    // would be counted twice.
    g.TilePool.clear();
    return g;
}

}  // namespace

// A rack is filled again after a play while the pool has tiles; a player
// who plays the last tile with the pool empty has gone out and the game is
// over: a game in play has a tile on every rack.
TEST(TileBoardRecords, AGameInPlayHasATileOnEveryRack) {
    // Decodes into a new game each time, so no case depends on what an earlier one left behind.
    const auto decodes = [](const TGame& g) {
        TGame into;
        return DecodeSavedGame(EncodeSavedGame(g), into);
    };
    TGame last = LastTiles();
    EXPECT_TRUE(decodes(last)) << "the last tiles put down, still tentative";
    // Only the turn changes. The two tentative tiles now count for player 1, so player 2 holds
    // nothing at all and the same board is refused.
    last.CurrentPlayer = 1;
    EXPECT_FALSE(decodes(last)) << "player 2 gone out, the pool empty";
    TGame emptied = MidGame();
    // The rack goes back into the pool before it is cleared, so the set is still complete and the
    // empty rack is the only thing wrong.
    emptied.TilePool += emptied.Player(1).Rack;
    emptied.Player(1).Rack.clear();
    EXPECT_FALSE(decodes(emptied)) << "a rack left empty with tiles in the pool";
}

TEST(TileBoardRecords, DefaultOptionsRecord) {
    const TOptions o = DefaultOptions("/games/tileboard/Dictionary", -2);
    const RecordBuffer r = EncodeOptions(o);
    // The size is 256 for the path, 2 switches, 2 reserved bytes, 4 for the voice rate and 4 high
    // scores of 32 bytes: 264 + 128 = 392. Each high score is a name field of 28 bytes, its length
    // byte included, and a 4-byte score.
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
    // The byte at the start of a name is its length. The field has room for 27 characters, so 28
    // would run into the score behind it.
    bad.setByte(264 + 32, 28);  // a name longer than its field
    ASSERT_TRUE(korvane::WriteRecordFile(file, bad));
    EXPECT_FALSE(ReadOptionsFile(file));
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before the next line reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_FALSE(ReadOptionsFile(file));

    // A damaged file of the right size: random bytes, 0xFF, and one value
    // out of range per kind of field.
    const auto decodes = [](const RecordBuffer& b) { return DecodeOptions(b).has_value(); };
    RecordBuffer good = EncodeOptions(changed);
    // Each row gives an offset, the bad value, whether it is written as a single byte or as an
    // integer, and a label. In the last row the offset is the length byte of the path, so a 0
    // there makes the path empty.
    korvane::testing::ExpectDamagedRejected(good, decodes,
                                            {{256, 2, true, "sound switch"},
                                             {257, 2, true, "music switch"},
                                             {260, 11, false, "voice rate"},
                                             {264 + 64 + 28, -250, false, "negative high score"},
                                             {0, 0, true, "empty dictionary path"}});
    const std::pair<std::size_t, std::string> texts[] = {
        {0, "Dictionary/Compact.dic"},           // not a full path
        {0, "/games/\x07/Compact.dic"},         // a control character
        {0, "/games/\xE9t\xE9/Compact.dic"},   // not the system's UTF-8
        {264 + 32, "Ann\x01"},                  // a name with a control character
    };
    for (const auto& [at, text] : texts) {
        RecordBuffer b = good;
        // The limit must be that of the field being written: 255 for the path at offset 0, 27 for
        // the name of the second high score.
        b.setShortString(at, at == 0 ? 255 : 27, text);
        EXPECT_FALSE(decodes(b)) << text;
    }
    RecordBuffer reserved = good;
    reserved.setByte(258, 0x77);
    reserved.setByte(259, 0x77);
    EXPECT_TRUE(decodes(reserved)) << "the reserved bytes mean nothing";
}

TEST(TileBoardRecords, SavedGameRoundTripsByteForByteAtItsOffsets) {
    const TGame g = MidGame();
    const RecordBuffer r = EncodeSavedGame(g);
    // The parts in order: tag 7, state and set-up step 2, path 256, board 900, pool 256, 3 unused,
    // tentative squares 56, their count 4, carried tile 1, 3 unused, player count 4, players 192,
    // words made 1200, their count 4, last move 60, valid flag 1, 3 unused, current player 4, pass
    // count 4. That makes 2960.
    ASSERT_EQ(r.size(), 2960u);
    EXPECT_EQ(r.getByte(0), 6);
    EXPECT_EQ(r.getShortString(0, 6), "NOX006");
    EXPECT_EQ(r.getByte(7), 4);
    EXPECT_EQ(r.getShortString(9, 255), g.DictionaryPath);
    // A square takes 4 bytes: letter, blank flag, tentative flag, premium. Rows come one after
    // another, so I8 (row 7, column 8) is square 113 and starts at 265 + 452 = 717.
    const std::size_t i8 = 265 + 4 * (7 * 15 + 8);  // I8: the blank A
    EXPECT_EQ(r.getByte(i8), 'A');
    EXPECT_EQ(r.getByte(i8 + 1), 1);
    EXPECT_EQ(r.getByte(i8 + 3), 0);
    EXPECT_EQ(r.getByte(265 + 4 * (7 * 15 + 7) + 3), pr_DoubleWord);
    EXPECT_EQ(r.getShortString(1165, 255), g.TilePool);
    // A tentative square is two integers, row and then column, both counted from 0; I9 is
    // therefore 8 and 8.
    EXPECT_EQ(r.getInteger(1424), 8);       // first tentative square I9
    EXPECT_EQ(r.getInteger(1428), 8);
    EXPECT_EQ(r.getInteger(1480), 2);
    EXPECT_EQ(r.getByte(1484), 'R');
    EXPECT_EQ(r.getInteger(1488), 2);
    // A player takes 48 bytes: name at 0, type at 26, score at 28, rack at 32, rack order at 43
    // and skill at 44. Player 2 starts at 1492 + 48 = 1540.
    EXPECT_EQ(r.getShortString(1492 + 48, 25), "Robot");
    EXPECT_EQ(r.getByte(1492 + 48 + 26), pt_Computer);
    EXPECT_EQ(r.getInteger(1492 + 48 + 28), 52);
    EXPECT_EQ(r.getShortString(1492 + 32, 10), "QUIET S");
    EXPECT_EQ(r.getInteger(1492 + 48 + 44), 75);
    // A word made and the last move share one layout of 60 bytes: word at 0, marks at 21, score at
    // 44, row at 48, column at 52 and the across flag at 56.
    EXPECT_EQ(r.getShortString(1684, 20), "EN");
    EXPECT_EQ(r.getInteger(2884), g.WordsMadeCount);
    EXPECT_EQ(r.getShortString(2888 + 21, 20), "FTT");
    EXPECT_EQ(r.getByte(2948), 1);
    EXPECT_EQ(r.getInteger(2952), 2);
    EXPECT_EQ(r.getInteger(2956), 1);
    // The gaps between fields are written as zeros. Without that, two records of the same game
    // could differ and the comparison of bytes below would mean little.
    for (std::size_t off : {1421u, 1422u, 1423u, 1485u, 1486u, 1487u, 1519u, 2949u, 2950u, 2951u})
        EXPECT_EQ(r.getByte(off), 0) << off;

    const std::string file = TempPath("tileboard.gam");
    ASSERT_TRUE(WriteSavedGameFile(file, g));
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Usable);
    TGame back;
    ASSERT_TRUE(ReadSavedGameFile(file, back));
    // Comparing the bytes of a second encoding covers the fields that the comparisons after it do
    // not name, such as the carried tile and the counts.
    EXPECT_EQ(EncodeSavedGame(back).bytes(), r.bytes());
    EXPECT_EQ(back.Board, g.Board);
    EXPECT_EQ(back.Players, g.Players);
    EXPECT_EQ(back.LastMove, g.LastMove);
}

TEST(TileBoardRecords, DamagedSavedGamesAreRefusedAndLeaveTheGameAlone) {
    // Each case spoils one thing in a copy of a good record. Where a case is about how tiles are
    // shared out, it moves them and keeps the total at 100, so that the count of the set cannot be
    // what refuses it.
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
        {"word length byte above 20", [](RecordBuffer& r) { r.setByte(1684, 21); }},
        {"marks length byte above 20", [](RecordBuffer& r) { r.setByte(2888 + 21, 21); }},
        {"dictionary path not a full path", [](RecordBuffer& r) { r.setShortString(9, 255, "Compact.dic"); }},
        {"dictionary path of noise", [](RecordBuffer& r) { r.setShortString(9, 255, "/\x01\xFE\x9B"); }},
        {"player name with a control character", [](RecordBuffer& r) { r.setShortString(1492, 25, "An\x1Bna"); }},
        {"empty player name", [](RecordBuffer& r) { r.setShortString(1492 + 48, 25, ""); }},
        {"lower-case tile in the pool", [](RecordBuffer& r) { r.setByte(1166, 'a'); }},
        {"letter on the board", [](RecordBuffer& r) { r.setByte(265, '#'); }},
        {"premium 5", [](RecordBuffer& r) { r.setByte(h8 + 3, 5); }},
        {"blank flag 2", [](RecordBuffer& r) { r.setByte(h8 + 1, 2); }},
        {"21 words made", [](RecordBuffer& r) { r.setInteger(2884, 21); }},
        {"carried tile", [](RecordBuffer& r) { r.setByte(1484, '#'); }},
        // Numbers beyond what play leaves.
        {"a score above the most a game gives", [](RecordBuffer& r) { r.setInteger(1492 + 28, MostGameScore + 1); }},
        {"a negative score", [](RecordBuffer& r) { r.setInteger(1492 + 48 + 28, -1); }},
        {"a word made above the most a word gives",
         [](RecordBuffer& r) { r.setInteger(1684 + 44, MostWordScore + 1); }},
        {"a last move above the most a play gives",
         [](RecordBuffer& r) { r.setInteger(2888 + 44, MostPlayScore + 1); }},
        {"every player passed twice", [](RecordBuffer& r) { r.setInteger(2956, 4); }},
        {"a negative pass count", [](RecordBuffer& r) { r.setInteger(2956, -1); }},
        // The tiles against the set.
        {"a tile more in the pool (101 tiles)", [](RecordBuffer& r) {
             // The pool is encoded with 83 tiles, so one more makes 84 there and 101 in the whole
             // game.
             r.setShortString(1165, 255, r.getShortString(1165, 255) + "E");
         }},
        {"a tile fewer on a rack (99 tiles)", [](RecordBuffer& r) { r.setShortString(1492 + 32, 10, "QUIET "); }},
        {"a board letter that is not the blank's", [](RecordBuffer& r) { r.setByte(h8 + 4 + 1, 0); }},
        {"ten tiles on a rack, three from the pool", [](RecordBuffer& r) {
             // Ten tiles still fit the rack's field, and the three come off the front of the pool,
             // so both the field length and the set are in order. What remains to refuse is a rack
             // of more than seven.
             const std::string pool = r.getShortString(1165, 255);
             r.setShortString(1492 + 32, 10, r.getShortString(1492 + 32, 10) + pool.substr(0, 3));
             r.setShortString(1165, 255, pool.substr(3));
         }},
        {"eight held by the player in turn", [](RecordBuffer& r) {
             // The rack grows to only 5 tiles, but the 2 tentative ones and the carried one belong
             // to the same player: 5 + 2 + 1 = 8. A check of the rack alone would let this pass.
             const std::string pool = r.getShortString(1165, 255);
             r.setShortString(1492 + 48 + 32, 10, r.getShortString(1492 + 48 + 32, 10) + pool.substr(0, 1));
             r.setShortString(1165, 255, pool.substr(1));
         }},
        {"record of another size", [](RecordBuffer& r) { r.bytes().push_back(0); }},
    };
    const RecordBuffer good = EncodeSavedGame(MidGame());
    TGame game;  // what memory holds while the damaged file is read
    // A recognizable game, unlike the one in the record, so that a decoder that writes some fields
    // before it finds the damage is caught by the comparison in the loop.
    game.PlayerCount = 1;
    game.Player(1).Name = "Keep";
    const auto before = EncodeSavedGame(game).bytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so the damages do not add up.
        RecordBuffer r = good;
        c.damage(r);
        EXPECT_FALSE(DecodeSavedGame(r, game));
        EXPECT_EQ(EncodeSavedGame(game).bytes(), before);
    }
    TGame check;
    // The undamaged record must be accepted, or the refusals above would prove nothing about the
    // damage.
    EXPECT_TRUE(DecodeSavedGame(good, check));
}

// Each stored number at either extreme is refused; a count one past its
// array too.
TEST(TileBoardRecords, NumbersAtTheirExtremesAreRefused) {
    const TGame g = MidGame();
    const auto decodes = [](const RecordBuffer& b) {
        TGame into;
        return DecodeSavedGame(b, into);
    };
    korvane::testing::ExpectExtremesRejected(EncodeSavedGame(g), 0,
                                             {{1424, "a tentative square's row"},
                                              {1428, "a tentative square's column"},
                                              {1480, "tentative count"},
                                              {1488, "player count"},
                                              {1492 + 28, "first player's score"},
                                              {1492 + 48 + 28, "second player's score"},
                                              {1492 + 48 + 44, "skill"},
                                              {1684 + 44, "a word made's score"},
                                              {1684 + 48, "a word made's row"},
                                              {1684 + 52, "a word made's column"},
                                              {2884, "words made"},
                                              {2888 + 44, "last move's score"},
                                              {2888 + 48, "last move's row"},
                                              {2888 + 52, "last move's column"},
                                              {2952, "current player"},
                                              {2956, "pass count"}},
                                             decodes);
    // These are the nearest wrong values, where an off-by-one in a range check would show: the
    // arrays hold 7 tentative squares, 4 players and 20 words made. The last row depends on the
    // game, as 3 is a possible player number but only two are playing.
    korvane::testing::ExpectEachRejected(EncodeSavedGame(g), 0,
                                         {{1480, MaxTentative + 1, false, "eight tentative tiles"},
                                          {1488, MaxPlayers + 1, false, "five players"},
                                          {2884, MaxWordsMade + 1, false, "21 words made"},
                                          {2952, 3, false, "a third player of two"}},
                                         decodes);

    TOptions o = DefaultOptions("/games/tileboard/Dictionary", 0);
    o.HighScores[3] = {"Anna", 250};
    korvane::testing::ExpectExtremesRejected(EncodeOptions(o), 0,
                                             {{260, "voice rate"},
                                              {264 + 28, "high score of 1 player"},
                                              {264 + 32 + 28, "of 2 players"},
                                              {264 + 64 + 28, "of 3 players"},
                                              {264 + 96 + 28, "of 4 players (held by Anna)"}},
                                             [](const RecordBuffer& b) { return DecodeOptions(b).has_value(); });
}

// Scores at the most a game can give still read; a player going out on one
// stays there, and the high score it makes reads back.
TEST(TileBoardRecords, ScoresAtTheirLimitsReadAndStayThere) {
    TGame g = MidGame();
    g.Player(1).Score = MostGameScore;
    g.Player(2).Score = MostGameScore - 1;
    g.WordsMade[0].Score = MostWordScore;
    g.LastMove.Score = MostPlayScore;
    // With two players this is 3, the highest pass count that is read; 4 would mean that each
    // player has passed twice, which is refused as a finished game.
    g.PassCount = 2 * g.PlayerCount - 1;
    TGame back;
    ASSERT_TRUE(DecodeSavedGame(EncodeSavedGame(g), back));
    EXPECT_EQ(back.Players, g.Players);

    // Robot goes out: its tiles of the turn and in hand go to Anna's rack.
    g.ReturnTentativeTiles(g.Player(1).Rack);
    g.TilePool += g.Player(2).Rack;
    g.Player(2).Rack.clear();
    // Already at the limit, so the value of the other rack, which the player going out gains,
    // would push the score past it. The score has to stay at the limit, or the high score made
    // from it could not be read back.
    g.Player(2).Score = MostGameScore;
    g.ScoreEndOfGame();
    // Scoring the end of the game also puts the winner first, so player 1 is now the former player
    // 2.
    EXPECT_EQ(g.Player(1).Name, "Robot");
    EXPECT_EQ(g.Player(1).Score, MostGameScore);
    EXPECT_LT(g.Player(2).Score, MostGameScore);
    TOptions o = DefaultOptions("/games/tileboard/Dictionary", 0);
    o.HighScores[1] = {g.Player(1).Name, g.Player(1).Score};
    EXPECT_EQ(DecodeOptions(EncodeOptions(o)), o);
}

// The places the game does not use (players beyond the count, words made
// beyond theirs, tentative squares beyond theirs, reserved bytes, the
// bytes after a string's length) may hold anything another writer left:
// zeros or noise, the game reads as the program's own record.
TEST(TileBoardRecords, UnusedPlacesAndReservedBytesAreNotLookedAt) {
    const TGame g = MidGame();
    const RecordBuffer own = EncodeSavedGame(g);
    // Zeros and 0xFF show different mistakes: 0xFF read as a length is 255, as an integer -1 and
    // as a letter no tile, so a decoder that looked at an unused place would refuse the record.
    for (std::uint8_t fill : {std::uint8_t(0x00), std::uint8_t(0xFF)}) {
        // Converted to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(fill));
        RecordBuffer r = own;
        const auto fillRange = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) r.setByte(i, fill);
        };
        // The path's characters start one past its length byte at 9, and the field ends where the
        // board begins at 265. The ranges below follow the same pattern, with the end excluded.
        fillRange(9 + 1 + g.DictionaryPath.size(), 265);
        // Runs on past the end of the pool field at 1421, over the three unused bytes before the
        // tentative squares.
        fillRange(1165 + 1 + g.TilePool.size(), 1424);
        // Each square takes 8 bytes, so with two in use the filling starts at 1440.
        fillRange(1424 + 8 * std::size_t(g.TentativeCount), 1480);
        fillRange(1485, 1488);
        for (std::size_t p = 0; p < 2; ++p) {
            const std::size_t at = 1492 + 48 * p;
            fillRange(at + 1 + g.Players[p].Name.size(), at + 26);
            r.setByte(at + 27, fill);
            // Stops at 43, where the rack order is, since that byte is in use and checked.
            fillRange(at + 32 + 1 + g.Players[p].Rack.size(), at + 43);
        }
        fillRange(1492 + 2 * 48, 1684);  // players 3 and 4
        for (std::size_t m = 0; m < std::size_t(g.WordsMadeCount); ++m) {
            const std::size_t at = 1684 + 60 * m;
            fillRange(at + 1 + g.WordsMade[m].Word.size(), at + 21);
            fillRange(at + 21 + 1 + g.WordsMade[m].Marks.size(), at + 44);
            fillRange(at + 57, at + 60);
        }
        fillRange(1684 + 60 * std::size_t(g.WordsMadeCount), 2884);
        fillRange(2949, 2952);
        TGame back;
        ASSERT_TRUE(DecodeSavedGame(r, back));
        EXPECT_EQ(back.State, g.State);
        EXPECT_EQ(back.DictionaryPath, g.DictionaryPath);
        EXPECT_EQ(back.Board, g.Board);
        EXPECT_EQ(back.TilePool, g.TilePool);
        EXPECT_EQ(back.TentativeCount, g.TentativeCount);
        // Only the squares in use are compared, as the rest held noise in the record. Players and
        // words made are compared up to their counts for the same reason.
        for (int i = 0; i < g.TentativeCount; ++i) EXPECT_EQ(back.TentativeSquares[i], g.TentativeSquares[i]);
        EXPECT_EQ(back.Players[0], g.Players[0]);
        EXPECT_EQ(back.Players[1], g.Players[1]);
        ASSERT_EQ(back.WordsMadeCount, g.WordsMadeCount);
        for (int m = 0; m < g.WordsMadeCount; ++m) EXPECT_EQ(back.WordsMade[m], g.WordsMade[m]);
        EXPECT_EQ(back.LastMove, g.LastMove);
        EXPECT_EQ(back.CurrentPlayer, g.CurrentPlayer);
        EXPECT_EQ(back.PassCount, g.PassCount);
    }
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
    // The count comes from the record and not from the flags on the board, so the stray tentative
    // flag on A1 does not make it 3.
    EXPECT_EQ(g.TentativeCount, 2);
    EXPECT_EQ(EncodeSavedGame(g).bytes(), r.bytes());

    // A1 still carries the tentative flag set above, but no letter. Listed as the first tentative
    // square it is refused, so the flag alone does not make a tile.
    r.setInteger(1424, 0);  // but a listed square must hold a tentative tile
    r.setInteger(1428, 0);
    EXPECT_FALSE(DecodeSavedGame(r, g));
}

TEST(TileBoardRecords, SavedGameCheckReadsTheTagAlone) {
    const std::string file = TempPath("check.gam");
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::NoFile);
    // Three bytes are fewer than the seven of the tag, so no version can be told from them.
    std::ofstream(file, std::ios::binary) << "abc";
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Unreadable);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x06NOX005 and more";
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::OtherVersion);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x06NOX006 but not a whole record";
    // Usable speaks for the tag only. A caller must still look at the result of ReadSavedGameFile,
    // which refuses this same file below.
    EXPECT_EQ(CheckSavedGameFile(file), TSavedGameCheck::Usable);
    TGame g;
    EXPECT_FALSE(ReadSavedGameFile(file, g));  // the tag alone is not a record
}
