// The chess program's model: file layouts, spoken words, the move list, the
// capture found between two boards, the preset FEN and the board queries.
#include <gtest/gtest.h>

#include <functional>

#include "BoardModel.h"
#include "Chess.h"
#include "ChessWords.h"
#include "KingsideRecords.h"
#include "RecordCases.h"
#include "platform/Counts.h"

using namespace korvane;
using namespace korvane::kingside;

namespace {

// A board text from eight rank strings, rank 8 first.
std::string Board(std::initializer_list<const char*> ranks) {
    // Rank 8 comes first, so character 0 is a8 and character 63 is h1. Nothing here checks the
    // lengths: a rank string of seven characters would shift the squares of the ranks after it by
    // one.
    std::string b;
    for (const char* r : ranks) b += r;
    return b;
}

}  // namespace

// ------------------------------------------------------------------ files

TEST(KingsideRecords, NewOptionsHaveTheDesignedDefaultsAndBytes) {
    // The offsets jump where a byte field is followed by a four-byte one: bytes 2 and 3, 17 to 19,
    // and 34 and 35 are alignment. The last integer, the voice rate, begins at 36 and ends the 40
    // bytes.
    const RecordBuffer b = TChessOptions{}.write();
    ASSERT_EQ(b.size(), 40u);
    EXPECT_EQ(b.getByte(0), 1);             // sound effects
    EXPECT_EQ(b.getByte(1), 0);             // music
    EXPECT_EQ(b.getCardinal(4), 8716287u);  // light
    EXPECT_EQ(b.getCardinal(8), 33280u);    // dark
    EXPECT_EQ(b.getCardinal(12), 128u);     // back
    EXPECT_EQ(b.getByte(16), 2);            // the computer plays black
    EXPECT_EQ(b.getInteger(20), 1600);
    EXPECT_EQ(b.getInteger(24), 7);
    EXPECT_EQ(b.getInteger(28), 16);
    EXPECT_EQ(b.getByte(32), 3);  // blind
}

// The same bytes get two answers. read() repairs field by field, so one bad value does not cost
// the user the others, while Valid() judges the buffer as a whole and says no.
TEST(KingsideRecords, OptionsOutOfRangeTakeTheirDefaults) {
    RecordBuffer b = TChessOptions{}.write();
    // Four fields are spoiled at once, and each falls back by itself: 7 becomes cpBlack, 99999
    // becomes 1600, mode 0 becomes 3 and window state 9 becomes 0.
    b.setByte(16, 7);
    b.setInteger(20, 99999);
    b.setByte(32, 0);
    b.setByte(33, 9);
    const TChessOptions o = TChessOptions::read(b);
    EXPECT_EQ(o.ComputerPlays, cpBlack);
    EXPECT_EQ(o.SkillLevel, 1600);
    EXPECT_EQ(o.GameMode, 3);
    EXPECT_EQ(o.WindowState, 0);
    EXPECT_FALSE(TChessOptions::Valid(b));
    EXPECT_TRUE(TChessOptions::Valid(TChessOptions{}.write()));
}

TEST(KingsideRecords, DamagedOptionsAndStatisticsAreUnreadable) {
    // Five fields are moved off their defaults to values that are still in range, so the damage
    // below is done to a record that differs from a new one.
    TChessOptions o;
    o.Music = 1;
    o.VoiceRate = -4;
    o.ComputerPlays = cpWhite;
    o.GameMode = 2;
    o.WindowState = 2;
    // Each row gives an offset, a bad value, whether the field is a single byte, and a name for
    // the failure message. Several values sit just past the limit: 0x01FFFFFF sets bit 24, one
    // above the 24 bits of a colour, and 3 follows the three known values of ComputerPlays.
    korvane::testing::ExpectDamagedRejected(o.write(), TChessOptions::Valid,
                                            {{0, 2, true, "sound switch"},
                                             {1, 2, true, "music switch"},
                                             {36, 11, false, "voice rate"},
                                             {4, 0x01FFFFFF, false, "light colour beyond red, green and blue"},
                                             {12, -1, false, "back colour beyond red, green and blue"},
                                             {16, 3, true, "who the computer plays"},
                                             {20, 599, false, "skill"},
                                             {32, 4, true, "game mode"},
                                             {33, 3, true, "window state"}});
    // The alignment bytes mean nothing; the resign threshold and the hash
    // size are the file's to choose.
    RecordBuffer aligned = o.write();
    // 0xEE is put in the padding to show that validity does not depend on it; a check that wanted
    // zeros there would refuse this record.
    for (std::size_t at : {2u, 3u, 17u, 18u, 19u, 34u, 35u}) aligned.setByte(at, 0xEE);
    aligned.setInteger(24, 0);
    aligned.setInteger(28, 256);
    EXPECT_TRUE(TChessOptions::Valid(aligned));

    // The record is four integers: played as white at 0, as black at 4, won as white at 8, won as
    // black at 12. The wins are checked against the games of their own colour: 4 won as black with
    // 2 as white makes 6 wins in 8 games, which a check of the totals alone would accept.
    TChessStatistics s;
    s.PlayedAsWhite = 5;
    s.WonAsWhite = 2;
    s.PlayedAsBlack = 3;
    s.WonAsBlack = 3;
    // Unlike the options, statistics are not repaired: read() gives no value for a damaged record,
    // and this turns that into the yes or no the helpers take.
    const auto readable = [](const RecordBuffer& b) { return TChessStatistics::read(b).has_value(); };
    korvane::testing::ExpectDamagedRejected(s.write(), readable,
                                            {{0, -1, false, "negative games played as white"},
                                             {4, -2, false, "negative games played as black"},
                                             {8, -1, false, "negative games won"},
                                             {8, 6, false, "more won as white than played"},
                                             {12, 4, false, "more won as black than played"}});
    korvane::testing::ExpectExtremesRejected(
        s.write(), 0, {{0, "played as white"}, {4, "played as black"}, {8, "won as white"}, {12, "won as black"}},
        readable);
}

// The games of both colours together stop at the ceiling: a file at it
// reads, one more game leaves it there, and one past it is damaged.
TEST(KingsideRecords, StatisticsAtTheCeilingStayReadable) {
    // The games start at kMostCount - 4 + 3, one short of the ceiling. The computer is White in
    // the next call, so the game goes to the black counts and makes them 4 and 4.
    TChessStatistics s;
    s.PlayedAsWhite = s.WonAsWhite = kMostCount - 4;
    s.PlayedAsBlack = s.WonAsBlack = 3;
    CountGame(s, cpWhite, TGameOutcome::ComputerResigns);
    EXPECT_EQ(s.Played(), kMostCount);
    ASSERT_TRUE(TChessStatistics::read(s.write()));
    const TChessStatistics atCeiling = s;
    // At the ceiling CountGame leaves the whole record alone, wins included. If only the games
    // stopped, the wins could grow past them and the file would no longer read.
    CountGame(s, cpBlack, TGameOutcome::WhiteWins);
    CountGame(s, cpWhite, TGameOutcome::BlackWins);
    EXPECT_EQ(s.write().bytes(), atCeiling.write().bytes());
    EXPECT_EQ(s.Percentage(), 100);
    // The field is raised directly, past the guard in CountGame. The wins are still no more than
    // the games of each colour, so only the ceiling on the sum can refuse this record.
    ++s.PlayedAsBlack;
    EXPECT_FALSE(TChessStatistics::read(s.write()));
}

namespace {

// The options of a game in which the computer plays `who`.
RecordBuffer OptionsWithComputer(std::uint8_t who) {
    TChessOptions o;
    o.ComputerPlays = who;
    return o.write();
}

// 1. e4 d5 2. exd5 Qxd5 3. Nc3, Black (the player) to move: a pawn taken on
// each side.
TGameRecord ShortGame() {
    TGameRecord g;
    // The clock is 1 because Nc3 is the only half-move since the capture on d5, and the move
    // number is 3. Five move texts, an odd number, leave Black to move. The damage cases lean on
    // this agreement between the FEN and the list.
    g.SavedFen = "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 3";
    for (const char* m : {"e4", "d5", "exd5", "Qxd5", "Nc3"}) g.AddMoveText(m);
    // Each string holds the men lost by the colour it names, in that colour's case. Fifteen men a
    // side are on the board, so one captured man each brings both to sixteen.
    g.CapturedBlack = "p";
    g.CapturedWhite = "P";
    g.GameType = gt_New;
    // Black is to move and must be the player, as a saved game that waits for the computer is
    // refused.
    g.OptionsCopy = OptionsWithComputer(cpWhite);
    return g;
}

bool Readable(const RecordBuffer& b) { return TGameRecord::read(b).has_value(); }

}  // namespace

TEST(KingsideRecords, SavedGameRoundTripsAtItsOffsets) {
    const TGameRecord g = ShortGame();
    const auto b = g.write();
    ASSERT_TRUE(b);
    // The size follows from the layout. The FEN takes a length byte and 70 characters, then come
    // 1000 move slots of 26 bytes, ending at 26071 and padded to 26072 for the count. Two captured
    // strings of 21 bytes end at 26118, the options copy fills 26120 to 26159, and the game type
    // at 26160 is padded to 26164.
    ASSERT_EQ(b->size(), 26164u);
    EXPECT_EQ(b->getShortString(0, 70), g.SavedFen);
    EXPECT_EQ(b->getShortString(71, 25), "e4");
    EXPECT_EQ(b->getShortString(71 + 26, 25), "d5");
    EXPECT_EQ(b->getInteger(26072), 5);
    EXPECT_EQ(b->getShortString(26076, 20), "p");
    EXPECT_EQ(b->getShortString(26097, 20), "P");
    // The options copy keeps its own layout inside the game, so its fields are found by adding
    // their offsets to 26120; 32 is the game mode, 3 by default.
    EXPECT_EQ(b->getByte(26120 + 32), 3);
    EXPECT_EQ(b->getByte(26160), gt_New);

    const auto back = TGameRecord::read(*b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MoveTexts, g.MoveTexts);
    EXPECT_EQ(back->CapturedBlack, "p");
    EXPECT_EQ(back->SavedFen, g.SavedFen);
}

TEST(KingsideRecords, ADamagedSavedGameIsRefusedFieldByField) {
    const RecordBuffer good = *ShortGame().write();
    // The returned function keeps a copy of the pointer, not of the text, so the text has to
    // outlive the table. String literals do.
    const auto fen = [](const char* text) { return [=](RecordBuffer& b) { b.setShortString(0, 70, text); }; };
    const auto captured = [](std::size_t at, const char* men) {
        return [=](RecordBuffer& b) { b.setShortString(at, 20, men); };
    };
    // Each change works on the bytes of a good game. Move text n, counted from 0, lies at 71 + 26
    // * n, so 71 + 2 * 26 is the third text, exd5, and 71 + 4 * 26 the last, Nc3.
    const std::pair<const char*, std::function<void(RecordBuffer&)>> damage[] = {
        {"too many moves", [](RecordBuffer& b) { b.setInteger(26072, 1001); }},
        {"FEN length byte", [](RecordBuffer& b) { b.setByte(0, 71); }},
        {"a move text's length byte", [](RecordBuffer& b) { b.setByte(71, 26); }},
        {"a king captured", captured(26076, "K")},
        {"the options copy's mode", [](RecordBuffer& b) { b.setByte(26120 + 32, 9); }},
        {"no game type", [](RecordBuffer& b) { b.setByte(26160, 0); }},
        {"not a position", fen("this is not a position at all w - - 0 1")},
        // The position alone (the engine's check).
        {"pawn on rank 1", fen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNp b KQkq - 1 3")},
        {"no kings", fen("rnb2bnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQ1BNR b - - 1 3")},
        {"two white kings", fen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BKKBNR b - - 1 3")},
        {"White in check with Black to move", fen("rnb1kbnr/ppp1pppp/8/8/8/2N5/PPPP1PPP/R1BqKBNR b - - 1 3")},
        // The position against the rest of the game.
        {"White to move after five half-moves", fen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR w KQkq - 1 3")},
        {"twenty queens captured", captured(26076, "qqqqqqqqqqqqqqqqqqqq")},
        {"four black men taken in three white moves",
         [](RecordBuffer& b) {
             // Black has 12 men left and 4 captured, so the count of sixteen is right. What is
             // impossible is the pace: five half-moves hold three by White, and a move takes at
             // most one man.
             b.setShortString(0, 70, "r3kb1r/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 3");
             b.setShortString(26076, 20, "pnbn");
         }},
        {"seventeen black men in a preset game",
         [](RecordBuffer& b) {
             // A preset game may start with men missing but not with more than sixteen a side: 15
             // black men on the board and 2 captured make 17.
             b.setByte(26160, gt_Preset);
             b.setShortString(26076, 20, "pp");
         }},
        {"four black men taken in three white moves of a preset game",
         [](RecordBuffer& b) {
             // The limit of one capture a move holds for a preset game too, although its starting
             // men are not known.
             b.setByte(26160, gt_Preset);
             b.setShortString(0, 70, "r3kb1r/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 3");
             b.setShortString(26076, 20, "pnbn");
         }},
        {"two white men gone in two black moves", fen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKB2 b Qkq - 1 3")},
        {"a second black queen where no pawn promoted",
         fen("rqb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 3")},
        {"1000 half-moves, all empty", [](RecordBuffer& b) { b.setInteger(26072, 1000); }},
        {"an empty move text", [](RecordBuffer& b) { b.setShortString(71 + 2 * 26, 25, ""); }},
        {"a result in a game in progress", [](RecordBuffer& b) { b.setShortString(71 + 4 * 26, 25, "#STALEMATE!"); }},
        {"no first move in a new game", [](RecordBuffer& b) { b.setShortString(71, 25, "-"); }},
    };
    // Without this check a reader that refused everything would pass the whole table.
    ASSERT_TRUE(Readable(good));
    for (const auto& [what, change] : damage) {
        // A fresh copy for each case keeps one damage from hiding the effect of the next.
        RecordBuffer b = good;
        change(b);
        EXPECT_FALSE(Readable(b)) << what;
    }
    korvane::testing::ExpectExtremesRejected(good, 0, {{26072, "half-move count"}}, Readable);
}

// Castling rights the men contradict are dropped, not refused; a preset
// game may begin with Black ("-" first) and with men missing.
TEST(KingsideRecords, ASavedPositionIsKeptAsTheEngineCanPlayIt) {
    // The rook has left h1 and is listed as captured, so the men still add up: 14 white men on the
    // board and 2 taken. Only the K in the castling rights is now contradicted.
    TGameRecord g = ShortGame();
    g.SavedFen = "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBN1 b KQkq - 1 3";
    g.CapturedWhite = "PR";
    auto back = TGameRecord::read(*g.write());
    ASSERT_TRUE(back);
    // Dropping a right writes the FEN anew, and the clock and move number come back as 0 1 instead
    // of 1 3. A FEN with nothing to drop is returned as it was, as the round trip shows.
    EXPECT_EQ(back->SavedFen, "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBN1 b Qkq - 0 1");

    // From 4k3/8/8/8/8/8/4P3/4K3 with Black to move first.
    TGameRecord preset;
    // The "-" fills White's half of move 1, so odd entries stay White's and even ones Black's.
    // Three entries therefore leave Black to move, in move 2.
    for (const char* m : {"-", "Kd8", "e4"}) preset.AddMoveText(m);
    preset.GameType = gt_Preset;
    preset.OptionsCopy = OptionsWithComputer(cpWhite);
    preset.SavedFen = "3k4/8/8/8/4P3/8/8/4K3 b - - 0 2";
    EXPECT_TRUE(TGameRecord::read(*preset.write()));
    // Only the side letter changes; the men and the counts are those just accepted.
    preset.SavedFen = "3k4/8/8/8/4P3/8/8/4K3 w - - 0 2";
    EXPECT_FALSE(TGameRecord::read(*preset.write())) << "White to move after three entries";
}

// The fields together as a game in play leaves them: printable moves, a
// move for the side to move, and the clock and the move number of the
// position within the half-moves the game records.
TEST(KingsideRecords, ASavedGameInPlayHasAMoveAndPossibleCounts) {
    // The game goes through its file form, so these cases test the reader with what the writer
    // really produces. The result of write() is used unchecked and needs a game of no more than
    // 1000 entries.
    const auto readable = [](const TGameRecord& g) { return TGameRecord::read(*g.write()).has_value(); };
    const auto withFen = [](const char* fen) {
        TGameRecord g = ShortGame();
        g.SavedFen = fen;
        return g;
    };
    const auto withMove = [](const char* text) {
        TGameRecord g = ShortGame();
        // Entry 1 is Black's first move, d5. The other entries and the FEN stay good, so only the
        // characters of this text can cause a refusal.
        g.MoveTexts[1] = text;
        return g;
    };
    // Fool's mate: White mated, White to move.
    TGameRecord mated;
    for (const char* m : {"f3", "e5", "g4", "Qh4#"}) mated.AddMoveText(m);
    mated.GameType = gt_New;
    // By default the computer plays Black, so White, to move after four entries, is the player.
    // The game is then refused for having no move, not for whose turn it is.
    mated.OptionsCopy = TChessOptions{}.write();
    mated.SavedFen = "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3";
    TGameRecord beforeMate = mated;
    // One half-move earlier Black is to move, so the computer has to change to White for the game
    // to be readable.
    beforeMate.OptionsCopy = OptionsWithComputer(cpWhite);
    beforeMate.MoveTexts.pop_back();
    beforeMate.SavedFen = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";
    // A preset position, Black to move first: stalemated, or free to move.
    TGameRecord stalemate;
    stalemate.AddMoveText("-");
    stalemate.GameType = gt_Preset;
    stalemate.OptionsCopy = OptionsWithComputer(cpNobody);
    // The queen on b6 covers a7, b7 and b8 but not a8, so the king is not in check and cannot
    // move.
    stalemate.SavedFen = "k7/8/1Q6/8/8/8/8/7K b - - 0 1";
    TGameRecord free = stalemate;
    // From d6 the queen still covers b8 but leaves a7 and b7 open, so Black has a move.
    free.SavedFen = "k7/8/3Q4/8/8/8/8/7K b - - 0 1";
    // 150 half-moves since the last capture, all recorded (two players).
    TGameRecord longGame = ShortGame();
    // The same text 150 times is enough, since the reader does not play the list through to
    // compare it with the position. An even number of entries leaves White to move, and the move
    // number is 150 / 2 + 1 = 76.
    longGame.MoveTexts.assign(150, "Nf3");
    longGame.OptionsCopy = OptionsWithComputer(cpNobody);
    longGame.SavedFen = "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR w KQkq - 150 76";
    TGameRecord shorter = longGame;
    // With 148 entries White is again to move and 148 / 2 + 1 = 75 fits, which leaves the clock of
    // 150 as the one thing that does not.
    shorter.MoveTexts.resize(148);
    shorter.SavedFen = "rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR w KQkq - 150 75";

    // The clock is held against two limits, the entries and the half-moves the move number
    // implies. With Black to move in move 2 that is 2 * 1 + 1 = 3, so a clock of 4 is refused. A
    // move number may be lower than the entries suggest, as after a new setup, but not higher:
    // five entries reach move 3, not 9.
    const struct {
        const char* what;
        TGameRecord game;
        bool readable;
    } cases[] = {
        {"the computer to move", [] {
             // The game is built inside the table by a function called on the spot. Its FEN has
             // Black to move, so making the computer Black leaves it the computer's turn.
             TGameRecord g = ShortGame();
             g.OptionsCopy = OptionsWithComputer(cpBlack);
             return g;
         }(), false},
        {"two players, Black to move", [] {
             TGameRecord g = ShortGame();
             g.OptionsCopy = OptionsWithComputer(cpNobody);
             return g;
         }(), true},
        {"a move text of control bytes", withMove("\x01\x02\x1b"), false},
        {"a move text with a blank", withMove("d 5"), false},
        {"checkmate, the mated side to move", mated, false},
        {"the move before the mate", beforeMate, true},
        {"a stalemated preset position", stalemate, false},
        {"a preset position with a move", free, true},
        {"a half-move clock of -1", withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - -1 3"), false},
        {"a clock of more half-moves than recorded",
         withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 150 3"), false},
        {"a clock of more half-moves than the move number holds",
         withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 4 2"), false},
        {"move number 0", withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 0"), false},
        {"a move number past the moves recorded",
         withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 9"), false},
        {"no clock and no move number", withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq -"), false},
        {"a clock that is no number", withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - x 3"), false},
        {"a position set up again after four half-moves",
         withFen("rnb1kbnr/ppp1pppp/8/3q4/8/2N5/PPPP1PPP/R1BQKBNR b KQkq - 1 1"), true},
        {"a clock of 150 in a game of 150 half-moves", longGame, true},
        {"a clock of 150 in a game of 148", shorter, false},
    };
    for (const auto& c : cases) EXPECT_EQ(readable(c.game), c.readable) << c.what;
}

TEST(KingsideRecords, AGamePastTheFileCannotBeWrittenButPlaysOn) {
    TGameRecord g;
    // AddMoveText takes the 1001st entry without complaint; the limit of 1000 slots is met only in
    // write(), which then gives no value. Taking one entry off makes the game writable again.
    for (int i = 0; i < 1001; ++i) g.AddMoveText("Nf3");
    EXPECT_FALSE(g.write());
    g.MoveTexts.pop_back();
    EXPECT_TRUE(g.write());
}

TEST(KingsideRecords, StatisticsAreCountedByTheComputersColour) {
    TChessStatistics s;
    // The second argument is the computer's colour and the player has the other, so the first two
    // games count as played as white. A resignation by the computer is a win for the player, a
    // draw is a game without a win, and a game between two players is not counted.
    CountGame(s, cpBlack, TGameOutcome::WhiteWins);
    CountGame(s, cpBlack, TGameOutcome::BlackWins);
    CountGame(s, cpWhite, TGameOutcome::ComputerResigns);
    CountGame(s, cpWhite, TGameOutcome::Draw);
    CountGame(s, cpNobody, TGameOutcome::WhiteWins);
    EXPECT_EQ(s.PlayedAsWhite, 2);
    EXPECT_EQ(s.WonAsWhite, 1);
    EXPECT_EQ(s.PlayedAsBlack, 2);
    EXPECT_EQ(s.WonAsBlack, 1);
    EXPECT_EQ(StatisticsSpeech(s),
              "Your statistics against the computer are: Games played: 4. Games won: 2. Percentage games won: 50 "
              "percent. Games played as white: 2. Games won as white: 1. Games played as black: 2. Games won as black: "
              "1. Hit F7 again to re-set your statistics to zero.");
    // With no games there is nothing to divide by, and the sentence about the percentage is left
    // out instead of saying 0 percent.
    EXPECT_EQ(StatisticsSpeech(TChessStatistics{}),
              "Your statistics against the computer are: Games played: 0. Games won: 0. Games played as white: 0. "
              "Games won as white: 0. Games played as black: 0. Games won as black: 0. Hit F7 again to re-set your "
              "statistics to zero.");
    RecordBuffer b = s.write();
    EXPECT_EQ(b.size(), 16u);
    b.setInteger(8, 5);  // more won than played
    EXPECT_FALSE(TChessStatistics::read(b));
}

TEST(KingsideRecords, MoveListLinesAndTheResultLine) {
    // A line is the move number right-aligned in three places, a point and a blank, then White's
    // text filled to eight characters and Black's text. A last white move without an answer is not
    // filled.
    EXPECT_EQ(MoveListLines({"e4", "e5", "Nf3"}), (std::vector<std::string>{"  1. e4      e5", "  2. Nf3"}));
    TGameRecord g;
    g.AddMoveText("f3");
    g.AddMoveText("e5");
    g.AddMoveText("g4");
    g.AddMoveText("Qh4#");
    // The leading "#" marks the entry as a result, not a move: it gets a line to itself, without a
    // number and without the mark.
    g.AppendMoveText("#CHECKMATE! Black wins!");
    EXPECT_EQ(MoveListLines(g.MoveTexts),
              (std::vector<std::string>{"  1. f3      e5", "  2. g4      Qh4#", "CHECKMATE! Black wins!"}));
    // After a white move the result still starts a line of its own.
    TGameRecord w;
    w.AddMoveText("e4");
    // The result is cut to 25 characters, the size of a move slot in the file. One of them is the
    // "#", so 24 are listed.
    w.AppendMoveText("#Draw by Insufficient Material!");
    EXPECT_EQ(MoveListLines(w.MoveTexts), (std::vector<std::string>{"  1. e4      ", "Draw by Insufficient Mat"}));
    // Move numbers of two and three digits; a long white move text.
    std::vector<std::string> many(200, "Nf3");
    // Entry 18 is the 19th half-move, White's tenth, and so appears in lines[9]. Its seven
    // characters still leave one blank before Black's column.
    many[18] = "exd8=Q+";
    const auto lines = MoveListLines(many);
    EXPECT_EQ(lines[9], " 10. exd8=Q+ Nf3");
    EXPECT_EQ(lines[99], "100. Nf3     Nf3");
    EXPECT_EQ(MoveListLines({"-", "e5"}), (std::vector<std::string>{"  1. -       e5"}));
}

TEST(KingsideRecords, MoveListFileHoldsWhoPlayed) {
    // The line for White comes first whoever played it, and the column heading is written even
    // when there are no moves. With two players the lines about who played are left out, as the
    // last case shows.
    EXPECT_EQ(MoveListFileText("Monday May 6, 2024", cpBlack, {"  1. e4      e5"}),
              "Monday May 6, 2024\n  You played WHITE\nComputer played BLACK\n     WHITE   BLACK\n  1. e4      e5\n");
    EXPECT_EQ(MoveListFileText("d", cpWhite, {}), "d\nComputer played WHITE\n  You played BLACK\n     WHITE   BLACK\n");
    EXPECT_EQ(MoveListFileText("d", cpNobody, {}), "d\n     WHITE   BLACK\n");
}

// ------------------------------------------------------------------ words

TEST(ChessWords, MovesAreSpokenWordByWord) {
    // The comparison is exact, blanks included: most words carry their own trailing blank so that
    // they can be joined. File letters are put in quotes and rank digits are not.
    const struct {
        const char* san;
        const char* words;
    } cases[] = {
        {"e4", "pawn to \"e\" 4 "},
        {"Nf3", "knight to \"f\" 3 "},
        {"exd5", "pawn on \"e\" takes \"d\" 5 "},
        {"Nbd7", "knight on \"b\" to \"d\" 7 "},
        {"e8=Q+", "pawn to \"e\" 8 promoted to queen . Check!"},
        {"Rxe1", "rook takes \"e\" 1 "},
        {"Kxf2", "king takes \"f\" 2 "},
        {"Ke2", "king to \"e\" 2 "},
        {"Qh4#", "queen to \"h\" 4 "},
        {"R1a3", "rook on 1 \"a\" 3 "},
        {"O-O", "Castles on the King side. "},
        {"O-O+", "Castles on the King side. Check!"},
        {"O-O-O#", "Castles on the Queen side. Checkmate!"},
    };
    for (const auto& c : cases) EXPECT_EQ(SanToSpeech(c.san), c.words) << c.san;
}

TEST(ChessWords, SquaresMenAndCoordinates) {
    // A square is a column and a row counted from 0, so {4, 3} is e4. In the words for men the
    // case of the letter gives the colour, capitals for White, and PieceWord itself gives the same
    // kind for either case.
    EXPECT_EQ(SquareName(4, 3), "\"e\" 4");
    EXPECT_EQ(ColourWord('P') + " " + PieceWord('p'), "white  pawn ");
    EXPECT_EQ(ColourWord('?'), "unknown color ");
    EXPECT_EQ(PieceWord('x'), "no piece ");
    EXPECT_EQ(SquareContents('n'), "Black knight.");
    EXPECT_EQ(SquareContents('.'), "Empty square.");
    EXPECT_EQ(SquareContents('?'), "Unknown");
    EXPECT_EQ(MoveToSpeakString("e2e4"), "\"e\" 2 \"e\" 4");
    EXPECT_EQ(MoveToSpeakString("e7e8q"), "\"e\" 7 \"e\" 8 queen ");
    EXPECT_EQ(MoveToSpeakString("e2"), "Invalid move string in function Move To Speak String!!");
    EXPECT_EQ(SkillLevelName(600), "Beginner");
    EXPECT_EQ(SkillLevelName(1000), "Novice");
    EXPECT_EQ(SkillLevelName(1400), "Intermediate");
    EXPECT_EQ(SkillLevelName(1600), "Advanced");
    EXPECT_EQ(SkillLevelName(1901), "Expert");
}

TEST(ChessWords, CapturedMenAndLastMoves) {
    // With false the men are grouped by kind, the queen first here, and counted: "pnpnq" gives one
    // queen, two knights and two pawns. With true they are named one by one in the order of the
    // text.
    EXPECT_EQ(CapturedPiecesText("You have captured ", "pnpnq", false),
              "You have captured one queen. 2 knights. 2 pawns. ");
    EXPECT_EQ(CapturedPiecesText("You have captured ", "pnq", true), "You have captured pawn , knight , queen .");
    EXPECT_EQ(CapturedPiecesText("The computer has captured ", "", false), "The computer has captured nothing.");
    EXPECT_EQ(LastMovesText({}), "No-one has yet moved.");
    EXPECT_EQ(LastMovesText({"e4"}), "Move 1, White. pawn to \"e\" 4 ");
    EXPECT_EQ(LastMovesText({"e4", "e5"}), "Move 1, White. pawn to \"e\" 4 . Black. pawn to \"e\" 5 ");
    // At most the last two half-moves are spoken. Of three entries those are Black's in move 1 and
    // White's in move 2, so both numbers are said; when the two belong to the same move the number
    // is said once.
    EXPECT_EQ(LastMovesText({"e4", "e5", "Nf3"}),
              "Move 1, Black. pawn to \"e\" 5 . Move 2, White. knight to \"f\" 3 ");
}

// ------------------------------------------------------------------ board

TEST(BoardModel, SquareIndexesRunFromA8ToH1) {
    // The index is (7 - row) * 8 + column + 1, so {0, 0}, which is a1, gives 7 * 8 + 1 = 57. It
    // runs from 1, whereas the characters of a board text run from 0.
    EXPECT_EQ(SquareIndex({0, 7}), 1);
    EXPECT_EQ(SquareIndex({7, 7}), 8);
    EXPECT_EQ(SquareIndex({0, 0}), 57);
    EXPECT_EQ(SquareIndex({7, 0}), 64);
    // The two conversions must undo each other on all 64 squares, as the search functions hand out
    // indexes that are turned back into squares.
    for (int i = 1; i <= 64; ++i) EXPECT_EQ(SquareIndex(SquareOfIndex(i)), i);
    EXPECT_EQ(ManAt(kStartBoard, {4, 1}), 'P');
    EXPECT_EQ(ManAt(kStartBoard, {3, 7}), 'q');
}

TEST(BoardModel, CapturesAreFoundByCountingTheMen) {
    const std::string start = kStartBoard;
    // A plain capture: the white pawn on e4 takes d5.
    const std::string before = Board({"rnbqkbnr", "ppp.pppp", "........", "...p....", "....P...", "........",
                                      "PPPP.PPP", "RNBQKBNR"});
    const std::string after = Board({"rnbqkbnr", "ppp.pppp", "........", "...P....", "........", "........",
                                     "PPPP.PPP", "RNBQKBNR"});
    // The answer is the letter of the man taken, in its own case. The white pawn only changed
    // squares, so its count is the same on both boards.
    EXPECT_EQ(DetectCapture(before, after), 'p');
    // En passant: the pawn taken stood beside the arrival square.
    const std::string epBefore = Board({"....k...", "........", "........", "...pP...", "........", "........",
                                        "........", "....K..."});
    const std::string epAfter = Board({"....k...", "........", "...P....", "........", "........", "........",
                                       "........", "....K..."});
    // The arrival square d6 was empty before the move, so looking there would find nothing; the
    // count of black pawns falls from one to none.
    EXPECT_EQ(DetectCapture(epBefore, epAfter), 'p');
    // A promotion without a capture is none; with one, the man taken.
    const std::string promoBefore = Board({"...rk...", "..P.....", "........", "........", "........", "........",
                                           "........", "....K..."});
    const std::string promoAfter = Board({"..Qrk...", "........", "........", "........", "........", "........",
                                          "........", "....K..."});
    // White's pawn is gone but a queen has come in its place, so the drop in pawns is not a
    // capture. The answer 0 means no man was taken.
    EXPECT_EQ(DetectCapture(promoBefore, promoAfter), 0);
    const std::string promoTake = Board({"...Qk...", "........", "........", "........", "........", "........",
                                         "........", "....K..."});
    // Two letters have disappeared here, the pawn and the rook. The new white queen accounts for
    // the pawn, which leaves the rook as the man taken.
    EXPECT_EQ(DetectCapture(promoBefore, promoTake), 'r');
    EXPECT_EQ(DetectCapture(start, start), 0);
    EXPECT_EQ(DetectCapture("", start), 0);
}

TEST(BoardModel, CursorAfterAMoveAndPromotionTest) {
    // The cursor goes to the arrival square, with marks for check, mate or promotion ignored.
    // Castling names no square, so the king is looked up on the board, White's when the last
    // argument is 1 and Black's when it is 2.
    EXPECT_EQ(CursorSquareForMove("Nf3+", kStartBoard, 1), (TSquare{5, 2}));
    EXPECT_EQ(CursorSquareForMove("e8=Q#", kStartBoard, 1), (TSquare{4, 7}));
    EXPECT_EQ(CursorSquareForMove("O-O", kStartBoard, 1), (TSquare{4, 0}));  // White's king before the move
    EXPECT_EQ(CursorSquareForMove("O-O-O", kStartBoard, 2), (TSquare{4, 7}));
    const std::string board = Board({"....k...", "P.......", "........", "........", "........", "........",
                                     ".......p", "....K..."});
    // The last argument is 0 with White to move and 1 with Black. A pawn of the side to move has
    // to make the step to the last rank; the same a7a8 is no promotion in Black's turn.
    EXPECT_TRUE(IsPromotion(board, "a7a8", 0));
    EXPECT_FALSE(IsPromotion(board, "a7a8", 1));  // Black to move
    EXPECT_TRUE(IsPromotion(board, "h2h1", 1));
    EXPECT_FALSE(IsPromotion(board, "e1e2", 0));
}

TEST(BoardModel, PresetFenAndOccupiedSquares) {
    // The text gives no castling rights, even for the starting position with kings and rooks at
    // home, and both counters are 0. Runs of empty squares become digits, at most 8 for a rank.
    EXPECT_EQ(BuildFen(kEmptyBoard, true), "8/8/8/8/8/8/8/8 w - - 0 0");
    EXPECT_EQ(BuildFen(kStartBoard, false), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 0");
    const std::string b = Board({"....k...", "........", "........", "........", "........", "........",
                                 "........", "K......."});
    EXPECT_EQ(BuildFen(b, true), "4k3/8/8/8/8/8/8/K7 w - - 0 0");
    // The search begins after the given index, so a man standing on it is not found at once. In
    // this board the men are on 5 (e8) and 57 (a1).
    EXPECT_EQ(NextOccupiedIndex(b, 1, 1), 5);
    EXPECT_EQ(NextOccupiedIndex(b, 5, 1), 57);
    EXPECT_EQ(NextOccupiedIndex(b, 57, 1), 5);  // wraps past 64
    EXPECT_EQ(NextOccupiedIndex(b, 5, -1), 57);
    // On an empty board the search goes round once and ends without a value instead of running on.
    EXPECT_FALSE(NextOccupiedIndex(kEmptyBoard, 10, 1));
    // The case of the letter counts. From 57 the search passes the white queen on 60, wraps past
    // 64 and stops at the black one on 4.
    EXPECT_EQ(FindPieceIndex(kStartBoard, 'q', 57), 4);
    EXPECT_EQ(FindPieceIndex(kStartBoard, 'r', 1), 8);  // its own square last
    EXPECT_EQ(FindPieceIndex(kStartBoard, 'r', 8), 1);
    EXPECT_FALSE(FindPieceIndex(b, 'q', 1));
}

TEST(BoardModel, PresetRulesRefuseWhatTheEngineCannotHold) {
    std::string b = kEmptyBoard;
    PutMan(b, {4, 0}, 'K');
    // The answer is the text to tell the user, and an empty text means the man may be placed. The
    // rule is one king for each colour, so the black king in the next check is accepted.
    EXPECT_EQ(PresetPlacementRefusal(b, 'K', {0, 0}), "There is already a white king on the board.");
    EXPECT_EQ(PresetPlacementRefusal(b, 'k', {0, 7}), "");
    EXPECT_EQ(PresetPlacementRefusal(b, 'P', {0, 7}), "A pawn cannot stand on the first or the last rank.");
    EXPECT_EQ(PresetPlacementRefusal(b, 'p', {0, 0}), "A pawn cannot stand on the first or the last rank.");
    std::string full = kStartBoard;
    EXPECT_EQ(PresetPlacementRefusal(full, 'Q', {4, 3}), "There are already 16 white men on the board.");
    // With only the white king on the board the position cannot be played; adding the black king
    // is enough to lift the refusal.
    EXPECT_EQ(PresetPlayRefusal(b, true), kMinimumPositionText);
    PutMan(b, {4, 7}, 'k');
    EXPECT_EQ(PresetPlayRefusal(b, true), "");
    // The rook on e4 looks up the open e-file at the king on e8. That is a normal check with Black
    // to move, but with White to move the king could be taken, so the same board is accepted or
    // refused by the side to move alone.
    PutMan(b, {4, 3}, 'R');  // the black king in check
    EXPECT_EQ(PresetPlayRefusal(b, false), "");
    EXPECT_EQ(PresetPlayRefusal(b, true), "The black king is in check, but White is to move. You cannot play this position.");
}

// ---------------------------------------------------------------- queries

TEST(BoardQueries, ListsByDirectionKnightAndPawnWithKingsLeftOut) {
    // From the start position, e2 is guarded by queen, bishop and knight; the king on e1 stands
    // next to it too but is not listed.
    const std::string start = kStartBoard;
    // White pawn d6 guarded by the queen on d4 (the rook behind it does not
    // count), attacked by the bishop on c5 and the knight on e4.
    const std::string middle = Board({"....k...", "........", "...P....", "..b.....", "...Qn...", "........",
                                      "........", "...RK..."});
    // A pawn next to the enemy king only.
    const std::string king = Board({"....k...", "...P....", "........", "........", "........", "........",
                                    "........", "....K..."});
    const struct {
        // The board is a reference, so the three boards above have to be declared before the table
        // and outlive it.
        const std::string& board;
        TQuery query;
        const char* square;
        // The side to move decides what an empty square means: f6 is attacked by Black's men when
        // White is to move and protected by the same men when Black is. For a man on the square
        // its own colour decides, as the black bishop on c5 shows with White to move.
        bool whiteToMove;
        std::vector<std::string> answers;
    } cases[] = {
        {start, TQuery::ProtectedMan, "e2", true,
         {"Protected by white queen on \"d\" 1", "Protected by white bishop on \"f\" 1",
          "Protected by white knight on \"g\" 1"}},
        {start, TQuery::AttackedMan, "e2", true, {}},
        {start, TQuery::CanCapture, "b1", true, {}},
        {start, TQuery::ProtectedSquare, "f3", true,
         {"Protected by white knight on \"g\" 1", "Protected by white pawn on \"e\" 2",
          "Protected by white pawn on \"g\" 2"}},
        {start, TQuery::AttackedSquare, "f3", true, {}},
        {start, TQuery::AttackedSquare, "f6", true,
         {"Attacked by black knight on \"g\" 8", "Attacked by black pawn on \"e\" 7",
          "Attacked by black pawn on \"g\" 7"}},
        {start, TQuery::ProtectedSquare, "f6", false,
         {"Protected by black knight on \"g\" 8", "Protected by black pawn on \"e\" 7",
          "Protected by black pawn on \"g\" 7"}},
        {middle, TQuery::ProtectedMan, "d6", true, {"Protected by white queen on \"d\" 4"}},
        {middle, TQuery::AttackedMan, "d6", true,
         {"Attacked by black bishop on \"c\" 5", "Attacked by black knight on \"e\" 4"}},
        {middle, TQuery::ThreatenedBy, "d6", true,
         {"Can be captured by black bishop on \"c\" 5", "Can be captured by black knight on \"e\" 4"}},
        {middle, TQuery::CanCapture, "d4", true,
         {"Can capture black knight on \"e\" 4", "Can capture black bishop on \"c\" 5"}},
        {middle, TQuery::CanCapture, "e1", true, {}},
        {middle, TQuery::CanCapture, "c5", true,
         {"Can capture white queen on \"d\" 4", "Can capture white pawn on \"d\" 6"}},
        {middle, TQuery::CanCapture, "e4", true, {"Can capture white pawn on \"d\" 6"}},
        {king, TQuery::AttackedMan, "d7", true, {}},
        // The capture query lists an enemy king too.
        {king, TQuery::CanCapture, "d7", true, {"Can capture black king on \"e\" 8"}},
    };
    for (const auto& c : cases) {
        // The result of ParseSquare is used unchecked, so the names in the table have to be real
        // squares.
        const TSquare square = *ParseSquare(c.square);
        std::vector<std::string> answers;
        for (const TQueryEntry& e : RunQuery(c.board, c.query, square, c.whiteToMove))
            answers.push_back(QueryAnswer(c.query, e));
        // The lists are compared in order as well as in content: men found along lines come first,
        // then knights, then pawns. A query that found the right men in another order would fail.
        EXPECT_EQ(answers, c.answers) << c.square << " query " << int(c.query);
    }
    EXPECT_EQ(std::string(QueryInfo(TQuery::ProtectedSquare).wrongSquare), "The square must be empty. Use \"F\" 5 instead.");
    EXPECT_EQ(std::string(QueryInfo(TQuery::AttackedSquare).wrongSquare), "The square must be empty.  Use \"F\" 5 instead.");
}
