/*
 * Tests the game's rules and its two fixed-size records without a form. Dealt builds a seeded game
 * that waits for its first tile, Play carries out one comparison, and Positions lists where the
 * pictures lie, so that a test can choose a match or a miss. The record tests start from a record
 * that reads correctly, damage it and expect the reader to refuse it. That covers values out of
 * range and also values that contradict each other, such as a score and the number of tiles
 * removed.
 */
#include "Mindmatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

#include "RecordCases.h"

using namespace mindmatch;
using korvane::RecordBuffer;

namespace {

TGame Dealt(int format, int difficulty, std::uint64_t seed, int mode = SinglePlayer) {
    // The fixed seed makes the deal repeatable. Format and difficulty are set before DealTiles,
    // since they decide how many tiles there are and whether a picture lies on two or four of
    // them.
    korvane::Random random(seed);
    TGame g;
    g.ApplyFormat(format);
    g.Difficulty = std::uint8_t(difficulty);
    g.GameMode = std::uint8_t(mode);
    g.NumberOfPlayers = mode == TwoPlayer ? 2 : 1;
    g.DealTiles(random);
    g.GameState = gs_FirstTile;
    g.Cursor = 1;
    return g;
}

// Turns up the two tiles and plays the comparison's bookkeeping as the
// form does: the score, the multiplier, the tiles removed or turned back.
std::string Play(TGame& g, int p1, int p2) {
    g.At(p1).State = ts_FaceUp;
    g.At(p2).State = ts_FaceUp;
    // FindFaceUp answers with panel numbers, not positions, so the tiles are reached through Panel
    // from here on. Both tiles must be up by now, which is why their states are set first.
    const FaceUpPair f = g.FindFaceUp();
    if (g.Panel(f.A).Picture == g.Panel(f.B).Picture) {
        // The points are taken before the multiplier doubles: the first match scores 1 and leaves
        // 2 for the next.
        const std::string said = g.ScoreMatch();
        g.DoubleMultiplier();
        // Removal clears the picture along with the state, because a removed tile that still holds
        // a picture is refused when a saved game is read.
        g.Panel(f.A) = g.Panel(f.B) = {0, ts_Removed};
        return said;
    }
    g.HalveMultiplier();
    g.Panel(f.A).State = g.Panel(f.B).State = ts_FaceDown;
    return "miss";
}

// The positions of each picture.
std::map<int, std::vector<int>> Positions(const TGame& g) {
    // Removed tiles are listed too, under picture 0, so tests that walk over the pictures take
    // this map while the board is still full.
    std::map<int, std::vector<int>> m;
    for (int p = 1; p <= g.TileCount(); ++p) m[g.At(p).Picture].push_back(p);
    return m;
}

}  // namespace

TEST(Mindmatch, EveryFormatDealsPairsOrFours) {
    for (int format = 0; format < FormatCount; ++format)
        for (int difficulty : {Easy, Hard}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " difficulty " << difficulty);
            const TGame g = Dealt(format, difficulty, 100 + format);
            const int tiles = g.TileCount();
            const auto m = Positions(g);
            EXPECT_EQ(m.count(0), 0u);  // every tile of the format has a picture
            EXPECT_EQ(int(m.size()), difficulty == Hard ? tiles / 2 : tiles / 4);
            for (const auto& [picture, at] : m) EXPECT_EQ(int(at.size()), difficulty == Hard ? 2 : 4) << picture;
            EXPECT_EQ(g.CountTilesLeft(), tiles);
            for (int i = 1; i <= PanelCount; ++i)
                if (PositionOfPanel(i, g.Columns, g.Rows) < 0) EXPECT_EQ(g.Panel(i).Picture, 0) << i;
        }
    const TGame small = Dealt(0, Easy, 1);
    EXPECT_EQ(Positions(small).size(), 3u);
    const TGame large = Dealt(8, Hard, 1);
    EXPECT_EQ(Positions(large).size(), 24u);
}

TEST(Mindmatch, PositionsAndPanels) {
    const struct {
        // The panels form a grid nine wide whatever the format: panel = row * 9 + column + 1, with
        // row and column from 0. On 7 columns position 28 is row 3, column 6, hence 3 * 9 + 6 + 1
        // = 34.
        int columns, rows, position, panel;
    } cases[] = {{7, 4, 1, 1}, {7, 4, 8, 10}, {7, 4, 28, 34}, {4, 3, 5, 10}, {8, 6, 48, 53}, {6, 4, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PanelIndexOf(c.position, c.columns), c.panel) << c.position;
        if (c.position > 0) EXPECT_EQ(PositionOfPanel(c.panel, c.columns, c.rows), c.position);
    }
    EXPECT_EQ(PositionOfPanel(8, 7, 4), -1);   // column 7 of row 0 lies outside 7 x 4
    EXPECT_EQ(PositionOfPanel(37, 7, 4), -1);  // row 4
    EXPECT_EQ(PanelIndexAt(1, 0), 10);
    EXPECT_EQ(FormatText(7), "Format is 8 by 5.");
}

TEST(Mindmatch, PictureNames) {
    EXPECT_EQ(PictureName(1), "Dog");
    EXPECT_EQ(PictureName(117), "Blender");
    EXPECT_EQ(PictureName(0), "");
    EXPECT_EQ(DescribePicture(1, true), "It is a dog");
    EXPECT_EQ(DescribePicture(41, true), "It is a ocean liner");
    EXPECT_EQ(DescribePicture(92, true), "It is a pair of headphones");
    EXPECT_EQ(DescribePicture(100, true), "It is a note book");
    EXPECT_EQ(DescribePicture(52, false), "Easter egg");
    EXPECT_EQ(DescribePicture(118, true), "Undefined");
    EXPECT_EQ(CapitaliseName("JOH"), "Joh");
}

TEST(Mindmatch, ScoringDoublesAndHalves) {
    // Every pair at the first try on 4 x 3 Hard: 1 + 2 + 4 + 8 + 16, the last pair nothing.
    TGame g = Dealt(0, Hard, 7);
    std::vector<std::string> said;
    // The map is a snapshot, so Play may clear tiles while the loop walks over it.
    for (const auto& [picture, at] : Positions(g)) said.push_back(Play(g, at[0], at[1]));
    EXPECT_EQ(g.Scores[0], 31);
    EXPECT_EQ(said.front(), "Tiles match. You score one point.");
    EXPECT_EQ(said[1], "Tiles match. You score 2 points.");
    EXPECT_EQ(said.back(), "Tiles match.");
    EXPECT_EQ(g.CountTilesLeft(), 0);

    // A miss after 1 leaves 1; after 8 it gives 4.
    TGame m = Dealt(3, Hard, 9);
    auto pos = Positions(m);
    auto it = pos.begin();
    const int a = it->second[0];
    // The next key is a different picture, so these two tiles can only miss. Play turns them back
    // down, which lets the same two miss again below.
    const int b = (++it)->second[0];
    EXPECT_EQ(Play(m, a, b), "miss");
    // Halving 1 in whole numbers would give 0, and doubling could never raise it again, so 1 is
    // the floor.
    EXPECT_EQ(m.Multiplier, 1);
    m.Multiplier = 8;
    Play(m, a, b);
    EXPECT_EQ(m.Multiplier, 4);

    // Easy: any two of the four tiles match; after two matches none are left.
    TGame e = Dealt(1, Easy, 3);
    const auto [picture, four] = *Positions(e).begin();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(Play(e, four[2], four[0]), "Tiles match. You score one point.");
    EXPECT_EQ(Play(e, four[3], four[1]), "Tiles match. You score 2 points.");
    EXPECT_EQ(Positions(e).count(picture), 0u);
}

TEST(Mindmatch, TwoPlayersAndTheResult) {
    TGame g = Dealt(3, Hard, 5, TwoPlayer);
    g.Names = {"Ann", "Bob"};
    g.CurrentPlayer = 2;
    EXPECT_EQ(g.ScoreMatch(), "Tiles match.");
    EXPECT_EQ(g.Scores[1], 1);
    for (int i = 0; i < 60; ++i) g.DoubleMultiplier();  // two rounds of doubling never overflow
    EXPECT_GT(g.Multiplier, 0);

    const THighScore none;
    g.Scores = {10, 10};
    EXPECT_EQ(AnnounceGameResult(g, none).Text, "It is a draw! Ann and Bob have both made 10 points.");
    g.Scores = {5, 7};
    EXPECT_EQ(AnnounceGameResult(g, none).Text, "Bob has beaten Ann, 7 points to 5 points.");
    EXPECT_FALSE(AnnounceGameResult(g, none).Wait);

    TGame one = Dealt(3, Hard, 5);
    one.Scores[0] = 12;
    EXPECT_TRUE(AnnounceGameResult(one, none).NewHighScore);
    // A score must exceed the old one: 12 against 12 only equals it. The same rule keeps 0 from
    // beating the empty entry below.
    EXPECT_FALSE(AnnounceGameResult(one, {"Ann", 12}).NewHighScore);
    EXPECT_EQ(AnnounceGameResult(one, {"Ann", 12}).Text,
              "You equalled the previous high score for this format and difficulty.");
    EXPECT_EQ(AnnounceGameResult(one, {"Ann", 40}).Text,
              "Unfortunately you did not beat the previous high score of 40points for this format and difficulty.");
    one.Scores[0] = 0;
    EXPECT_FALSE(AnnounceGameResult(one, none).NewHighScore);
}

TEST(Mindmatch, UnmatchedWalksWrap) {
    TGame g = Dealt(0, Hard, 2);
    g.At(1).State = ts_Removed;
    g.At(12).State = ts_Removed;
    g.Cursor = 11;
    // From 11 the walk passes the removed 12, wraps to 1, which is removed too, and stops at 2.
    // Backwards from 2 it passes 1 and 12 and stops at 11.
    EXPECT_EQ(g.NextUnmatchedPosition(), 2);
    g.Cursor = 2;
    EXPECT_EQ(g.PreviousUnmatchedPosition(), 11);
}

TEST(Mindmatch, OptionsRecord) {
    const RecordBuffer b = TOptions{}.write();
    ASSERT_EQ(b.size(), 448u);
    EXPECT_EQ(b.getByte(0), 1);  // sound effects
    EXPECT_EQ(b.getByte(1), 0);  // music
    EXPECT_EQ(b.getByte(2), 3);
    EXPECT_EQ(b.getByte(3), 1);
    EXPECT_EQ(b.getByte(5), 1);
    EXPECT_EQ(b.getByte(420), 1);
    EXPECT_EQ(b.getShortString(421, 12), "Player 1");
    EXPECT_EQ(b.getShortString(434, 12), "Player 2");
    // Nine formats with two difficulties make 18 entries of 20 bytes, which fill bytes 8 to 367.
    // An entry is a name of 1 + 12 bytes, three bytes of padding and a four-byte score.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(b.getShortString(8 + std::size_t(i) * 20, 12), "Undefined");
    TOptions o;
    o.HighScore(3, Hard) = {"Joh", 21};
    o.HighScore(7, Easy) = {"Ann", 3};
    const RecordBuffer w = o.write();
    EXPECT_EQ(w.getShortString(148, 12), "Joh");
    EXPECT_EQ(w.getInteger(164), 21);
    EXPECT_EQ(w.getInteger(288 + 16), 3);
    EXPECT_EQ(TOptions::read(w)->HighScores, o.HighScores);

    // Format 0 (12 tiles): 1 + 2 + 4 + 8 + 16 at most; format 8 (48 tiles): 2^23 - 1.
    EXPECT_EQ(BestPossibleScore(0), 31);
    EXPECT_EQ(BestPossibleScore(8), 8388607);
    RecordBuffer good = w;
    // A scheme name is set so that its length byte can be damaged below: cut to 3 it reads Bla,
    // which must be refused.
    good.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    RecordBuffer unprintable = good, empty = good;
    unprintable.setShortString(434, 12, "Ann\x07");
    empty.setShortString(8 + 5 * 20, 12, "");
    EXPECT_FALSE(korvane::testing::ReadableOptions<TOptions>(unprintable));
    EXPECT_FALSE(korvane::testing::ReadableOptions<TOptions>(empty));
    // A case gives the offset, the bad value, true for one byte or false for a four-byte integer,
    // and a label. Score limits are tried one step out: 32 where format 0 allows 31, and 8388608
    // where format 8 allows 8388607.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good, {{0, 2, true, "sound effects 2"},
               {1, 0x26, true, "music 0x26"},
               {420, 2, true, "verbose 2"},
               {368, 11, false, "voice rate 11"},
               {372, 3, true, "scheme name cut short"},
               {2, 9, true, "format 9"},
               {3, 2, true, "difficulty 2"},
               {4, 2, true, "game mode 2"},
               {5, 2, true, "player 1's interface 2"},
               {6, 2, true, "player 2's interface 2"},
               {8, 13, true, "a high-score name longer than its field"},
               {8 + 16, -1, false, "a high score below 0"},
               {8 + 16, 32, false, "a high score above the best of format 0"},
               {8 + 17 * 20 + 16, 8388608, false, "a high score above the best of format 8"},
               {421, 13, true, "player 1's name longer than its field"},
               {434, 0, true, "player 2's name empty"}});
}

TEST(Mindmatch, SavedGameRoundTripAndChecks) {
    // Two players on 8 x 5 Easy: Ann matches three pairs, Bob two, none of
    // them at positions 1, 2 or 5.
    TGame g = Dealt(7, Easy, 4, TwoPlayer);
    // These positions must still hold pictures at the end: tile 5 is turned up below, and the
    // damaged copies change tiles 1 and 2.
    const std::array<int, 3> kept{1, 2, 5};
    int matched = 0;
    for (const auto& [picture, at] : Positions(g)) {
        if (matched == 5) break;
        // The three positions rule out at most three of the ten pictures, so enough remain for
        // five matches at two per picture.
        if (std::find_first_of(at.begin(), at.end(), kept.begin(), kept.end()) != at.end()) continue;
        // Matches 0 to 2 go to Ann, 3 and 4 to Bob, giving 3 to 2. The inner limit stops halfway
        // through the third picture, which leaves two of its tiles in play.
        for (std::size_t k = 0; k < 4 && matched < 5; k += 2, ++matched) {
            g.CurrentPlayer = matched < 3 ? 1 : 2;
            Play(g, at[k], at[k + 1]);
        }
    }
    ASSERT_EQ(g.Scores, (std::array<std::int32_t, 2>{3, 2}));
    g.GameState = gs_SecondTile;
    g.At(5).State = ts_FaceUp;
    g.Cursor = 5;
    g.Names = {"Ann", "Bob"};
    g.LastTileText = "It is a dog";
    const RecordBuffer rec = g.write();
    // 328 bytes come before the tiles, then 54 tiles of 8 bytes, 26 bytes for the typed digits and
    // 2 of padding: 328 + 432 + 26 + 2 = 788.
    ASSERT_EQ(rec.size(), 788u);
    EXPECT_EQ(rec.getByte(320), 7);
    EXPECT_EQ(rec.getInteger(328), 0);  // the panel reference
    const auto back = TGame::read(rec);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Tiles, g.Tiles);
    EXPECT_EQ(back->Names, g.Names);
    EXPECT_EQ(back->LastTileText, g.LastTileText);

    // From 328 on, a tile has its picture at + 4 and its state at + 5. Some values are in range by
    // themselves and fail only against others: Ann's 4 and Bob's 2 would be 6 points from five
    // matched pairs, and five matches can double the multiplier to 32 at most, so 64 is refused.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{4, 4},
         {272, 3},
         {276, 0},
         {316, 0},
         {324, 41},
         {324, 0},
         {268, 0},
         {268, MaxMultiplier + 1},
         {0, gs_Compare, true},
         {320, 9, true},
         {321, 2, true},
         {322, 2, true},
         {306, 2, true},
         {328 + 4, 118, true},
         {328 + 5, 3, true},
         {328 + 8 * 8 + 4, 1, true, "panel 9 lies outside 8 x 5"},
         {280, 13, true, "a name longer than its field"},
         {293, 0, true, "player 2's name empty"},
         {760, 3, true, "three digits typed"},
         {328 + 5, ts_Removed, true, "a removed tile still holding its picture"},
         {328 + 8 + 5, ts_FaceUp, true, "a second tile face up while the second is awaited"},
         {308, 4, false, "a point more than the pairs matched"},
         {312, -1, false, "a score below 0"},
         {276, 2, false, "round 2 without a board cleared before"},
         {316, 1, false, "one player in a two-player game"},
         {268, 64, false, "a multiplier above one doubling a match"}},
        [](const RecordBuffer& r) { return TGame::read(r).has_value(); });
    korvane::testing::ExpectExtremesRejected(rec, 0,
                                             {{4, "rows"},
                                              {8, "columns"},
                                              {268, "multiplier"},
                                              {272, "current player"},
                                              {276, "round"},
                                              {308, "player 1's score"},
                                              {312, "player 2's score"},
                                              {316, "number of players"},
                                              {324, "cursor"}},
                                             [](const RecordBuffer& r) { return TGame::read(r).has_value(); });
    // Typed tile numbers are digits: anything else is refused, not parsed.
    RecordBuffer letter = rec;
    letter.setShortString(760, 25, "x");
    EXPECT_FALSE(TGame::read(letter));
    letter.setShortString(760, 25, "0");
    EXPECT_TRUE(TGame::read(letter));
    // The first tile is awaited with no tile face up.
    TGame first = g;
    first.GameState = gs_FirstTile;
    EXPECT_FALSE(TGame::read(first.write()));
    first.At(5).State = ts_FaceDown;
    EXPECT_TRUE(TGame::read(first.write()));
    // A picture left on an odd number of tiles could never be matched.
    RecordBuffer odd = rec;
    odd.setByte(328 + 5, ts_Removed);
    odd.setByte(328 + 4, 0);
    EXPECT_FALSE(TGame::read(odd));
    // A cleared board is resumable only while round 2 is pending.
    TGame cleared = g;
    for (auto& t : cleared.Tiles) t = {0, ts_Removed};
    EXPECT_FALSE(TGame::read(cleared.write()));
    cleared.GameState = gs_Round2Pending;
    EXPECT_FALSE(TGame::read(cleared.write()));  // 5 points for the 20 pairs
    cleared.Scores = {12, 8};
    EXPECT_TRUE(TGame::read(cleared.write()));
}

TEST(Mindmatch, SinglePlayerScoresAreThoseOfTheMatchesMade) {
    // Two matches at the first try: 1 + 2 points, the next match worth 4.
    TGame g = Dealt(3, Hard, 9);
    const auto pos = Positions(g);
    auto it = pos.begin();
    for (int n = 0; n < 2; ++n, ++it) Play(g, it->second[0], it->second[1]);
    ASSERT_EQ(g.Scores[0], 3);
    ASSERT_EQ(g.Multiplier, 4);
    g.Cursor = g.NextUnmatchedPosition();
    const RecordBuffer rec = g.write();
    ASSERT_TRUE(TGame::read(rec));
    // Two matches score 3 at most, 1 + 2, and 2 at least, when misses bring the multiplier back to
    // 1 between them. So 4 and 1 are both refused. A multiplier of 8 would need three matches.
    korvane::testing::ExpectEachRejected(
        rec, 0,
        {{308, -5, false, "a negative score"},
         {308, 4, false, "more than two matches can score"},
         {308, 1, false, "less than a point a match"},
         {312, 1, false, "a second player's score"},
         {268, 8, false, "a multiplier of three matches"},
         {272, 2, false, "player 2's turn"},
         {276, 2, false, "a second round"},
         {0, gs_Round2Pending, true, "round 2 awaited"}},
        [](const RecordBuffer& r) { return TGame::read(r).has_value(); });
}

TEST(Mindmatch, TheLargestScoreReadsAndTheLastPairAddsNothing) {
    // 8 x 6 Hard, every pair at the first try, saved before the last.
    TGame g = Dealt(8, Hard, 12);
    const auto pos = Positions(g);
    auto last = std::prev(pos.end());
    for (auto it = pos.begin(); it != last; ++it) Play(g, it->second[0], it->second[1]);
    g.Cursor = last->second[0];
    // 23 of the 24 pairs have scored: 2^23 - 1 = 8388607. The last pair is still on the board, so
    // this is a game in play that already has the highest score.
    ASSERT_EQ(g.Scores[0], BestPossibleScore(8));
    const auto back = TGame::read(g.write());
    ASSERT_TRUE(back);
    TGame resumed = *back;
    EXPECT_EQ(Play(resumed, last->second[0], last->second[1]), "Tiles match.");
    EXPECT_EQ(resumed.Scores[0], BestPossibleScore(8));

    // It stays the high score of the format.
    TOptions o;
    o.HighScore(8, Hard) = {"Ann", resumed.Scores[0]};
    const auto options = TOptions::read(o.write());
    ASSERT_TRUE(options);
    EXPECT_EQ(options->HighScores[std::size_t(TOptions::HighScoreEntry(8, Hard))].Score, BestPossibleScore(8));
}

TEST(Mindmatch, SavedGameFieldsWithoutMeaningAreIgnored) {
    // Format 7 (8 x 5) uses 40 of the 54 entries; the rest hold picture 0.
    TGame g = Dealt(7, Hard, 9);
    g.GameState = gs_SecondTile;
    g.At(3).State = ts_FaceUp;
    g.Cursor = 3;
    g.LastTileText = "Dog";
    const RecordBuffer ours = g.write();

    // Another writer: its panel references, anything in the padding and in
    // the tails of the short strings, and whatever state the entries
    // outside the format were left in.
    RecordBuffer theirs = ours;
    for (std::size_t at : {1u, 2u, 3u, 323u, 786u, 787u}) theirs.setByte(at, 0xA5);
    // The length byte is 3 for Dog, so the text ends at byte 15 and the rest up to byte 267 is
    // leftover space.
    for (std::size_t at = 12 + 1 + 3; at < 12 + 256; ++at) theirs.setByte(at, 'z');
    // No digits are typed, so the length is 0. A reader that looked past it would take these
    // sevens for a tile number.
    for (std::size_t at = 760 + 1; at < 760 + 26; ++at) theirs.setByte(at, '7');
    for (int i = 1; i <= PanelCount; ++i) {
        const std::size_t at = 328 + std::size_t(i - 1) * 8;
        theirs.setInteger(at, 0x0BADF00D + i);
        theirs.setByte(at + 6, 0xEE);
        theirs.setByte(at + 7, 0xEE);
        // Outside the format, half of the entries now say face up. Counting them would break the
        // rule that one tile is up while the second is awaited.
        if (PositionOfPanel(i, 8, 5) < 0) theirs.setByte(at + 5, i % 2 ? ts_FaceDown : ts_FaceUp);
    }
    const auto mine = TGame::read(ours), other = TGame::read(theirs);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Tiles, mine->Tiles);
    EXPECT_EQ(other->LastTileText, "Dog");
    EXPECT_EQ(other->write().bytes(), ours.bytes());
    EXPECT_EQ(other->FindFaceUp().A, PanelIndexOf(3, 8));
}
