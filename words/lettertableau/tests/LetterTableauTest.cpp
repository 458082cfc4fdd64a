// The letter-grid solitaire's model: the bag, the wild-card turns and the
// draw, the scoring of the lines and their spoken summaries, the read-outs,
// the statistics and the files.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

#include "Counts.h"
#include "LetterTableau.h"
#include "RecordCases.h"

using namespace korvane;
using namespace korvane::lettertableau;
using korvane::testing::BadValue;

namespace {

// Builds word lists for lengths 2 to 5, the same bounds the window gives its own Lists, so HOUSE
// is among the longest words a test can use.
words::LengthSplitWordLists Lists(const std::vector<std::string>& words) {
    words::LengthSplitWordLists l(2, 5);
    l.assign(words);
    return l;
}

// Row `row` reads the letters given ('.' for an empty cell).
void Row(LetterTableauGame& g, int row, const std::string& cells) {
    // The string must hold at least kSize characters, since the subscript is not range checked. An
    // empty cell is stored as 0, not as the dot.
    for (int c = 0; c < kSize; ++c) g.G.cell(row, c) = cells[static_cast<std::size_t>(c)] == '.' ? 0 : cells[static_cast<std::size_t>(c)];
}

}  // namespace

// Plays twenty seeded games without placing a letter, to check the draw alone: three wild-card
// turns, the turn count, and a bag that gives out no letter more often than it holds it.
TEST(LetterTableauBag, TheTableAndASeededGame) {
    const std::string bag = FullLetterBag();
    ASSERT_EQ(bag.size(), 100u);
    EXPECT_TRUE(std::is_sorted(bag.begin(), bag.end()));
    const std::map<char, long> some = {{'A', 9}, {'E', 12}, {'J', 1}, {'O', 8}, {'T', 7}, {'Z', 1}};
    for (auto [letter, count] : some) EXPECT_EQ(std::count(bag.begin(), bag.end(), letter), count) << letter;

    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random rng(seed);
        LetterTableauGame g;
        g.NewGame(rng);
        EXPECT_EQ(std::count(g.G.WildCardTurns.begin(), g.G.WildCardTurns.end(), 1), 3);
        std::map<char, int> drawn;
        int wild = 0;
        for (int turn = 1; turn <= kTurns; ++turn) {
            // NewGame has already drawn for turn 1, so the loop draws 24 more times for 25 turns,
            // and the draw at the bottom is skipped on the last one.
            ASSERT_EQ(g.G.Turn, turn);
            if (g.G.WildCardPending) {
                EXPECT_EQ(g.G.CurrentLetter, kWildCard);
                ++wild;
                // No letter is placed here, so the test clears the flag itself before the next
                // draw.
                g.G.WildCardPending = false;
            } else {
                ++drawn[g.G.CurrentLetter];
            }
            if (turn < kTurns) g.DrawLetter(rng);
        }
        EXPECT_EQ(wild, 3);
        // Wild cards take nothing from the bag: 25 turns less 3 wild cards leave 22 places marked
        // as drawn.
        EXPECT_EQ(std::count(g.G.Bag.begin(), g.G.Bag.end(), kDrawn), 22);
        for (auto [letter, n] : drawn) EXPECT_LE(n, std::count(bag.begin(), bag.end(), letter)) << letter;
    }
}

// A line scores the points of its words times the number of words. Two, three, four and five
// letters give 1, 3, 6 and 10 points, so CATS holds AT, CAT and CATS, and (1 + 3 + 6) x 3 = 30.
TEST(LetterTableauScoring, OverlappingRunsAllCount) {
    const auto lists = Lists({"AT", "CAT", "CATS", "TO", "IT", "HOUSE"});
    LetterTableauGame g;
    Row(g, 0, "CATS.");
    EXPECT_EQ(g.ScoreGrid(lists), 30);
    EXPECT_EQ(g.G.RowScores[0], 30);
    EXPECT_EQ(g.ScoreLineText(0), "Row 1. A. T.  scores 1 point. C. A. T.  scores 3 points. C. A. T. S.  scores 6 "
                                  "points.  Times 3 words. For a total of 30 points. ");
    struct Case {
        std::string row;
        int score;
        std::string text;
    } cases[] = {
        {"HOUSE", 10, "Row 2. H. O. U. S. E.  scores 10 points.  Times 1 words. For a total of 10 points. "},
        {"AT...", 1, "Row 2. A. T.  scores 1 point.  For a total of 1 point. "},
        {"AT.TO", 4, "Row 2. A. T.  scores 1 point. T. O.  scores 1 point.  Times 2 words. For a total of 4 points. "},
        {"C.ATS", 1, "Row 2. A. T.  scores 1 point.  For a total of 1 point. "},  // no CAT across the gap
        {"XYZ..", 0, "Row 2.  No words. "},
    };
    // A fresh game for each case keeps the other lines empty, so the grid's score is that of row 2
    // alone. AT.TO shows the multiplier across a gap: (1 + 1) x 2 = 4.
    for (const auto& c : cases) {
        LetterTableauGame h;
        Row(h, 1, c.row);
        EXPECT_EQ(h.ScoreGrid(lists), c.score) << c.row;
        EXPECT_EQ(h.ScoreLineText(1), c.text) << c.row;
    }
    // Columns are read top to bottom and come after the rows.
    LetterTableauGame col;
    col.G.cell(1, 2) = 'I';
    col.G.cell(2, 2) = 'T';
    EXPECT_EQ(col.ScoreGrid(lists), 1);
    EXPECT_EQ(col.G.ColScores[2], 1);
    EXPECT_EQ(col.ScoreLineText(kSize + 2), "Column 3. I. T.  scores 1 point.  For a total of 1 point. ");
}

// PlaceLetter writes to the active cell and leaves it active, so the X meets the T just placed.
// The refusal shows in the return value, and the later score of 8 holds only if the T is still
// there.
TEST(LetterTableauScoring, PlacingRescoresAndRefusesAnOccupiedCell) {
    const auto lists = Lists({"AT", "CAT"});
    LetterTableauGame g;
    g.G.ActiveRow = 0, g.G.ActiveCol = 1;
    EXPECT_TRUE(g.PlaceLetter('A', lists));
    g.G.ActiveCol = 2;
    EXPECT_TRUE(g.PlaceLetter('T', lists));
    EXPECT_EQ(g.G.Score, 1);
    EXPECT_FALSE(g.PlaceLetter('X', lists));
    g.G.ActiveCol = 0;
    EXPECT_TRUE(g.PlaceLetter('C', lists));
    EXPECT_EQ(g.G.Score, 8);  // AT and CAT: 2 x 4
}

TEST(LetterTableauReadOuts, LettersLeftContentsAndEmptyCells) {
    LetterTableauGame g;
    // The array is indexed from 0 and turns count from 1, so these are turns 5, 10 and 25. The
    // turn in hand counts as still to play: turn 5 leaves 25 - 5 + 1 = 21 letters and three wild
    // cards, turn 11 leaves 15 and one.
    g.G.WildCardTurns[4] = g.G.WildCardTurns[9] = g.G.WildCardTurns[24] = 1;
    g.G.Turn = 5;
    EXPECT_EQ(g.LettersLeftText(), "21 letters to play: 3 wild cards left.");
    g.G.Turn = 11;
    EXPECT_EQ(g.LettersLeftText(), "15 letters to play: 1 wild card left.");
    g.G.Turn = 25;
    EXPECT_EQ(g.LettersLeftText(), "1 letter to play: 1 wild card left.");
    Row(g, 2, "A.C..");
    EXPECT_EQ(g.LineContentsText(2), "Row 3. A. Blank. C. Blank. Blank. ");
    EXPECT_EQ(g.LineContentsText(kSize), "Column 1. Blank. Blank. A. Blank. Blank. ");
    // The empty cells in reading order.
    for (int r = 0; r < kSize; ++r) Row(g, r, "XXXXX");
    // With (1,3) and (3,0) empty and (2,2) active, the search forward finds (3,0) and the search
    // back finds (1,3). A further step the same way returns false, so the search does not wrap
    // round the grid.
    g.G.cell(1, 3) = 0;
    g.G.cell(3, 0) = 0;
    g.G.ActiveRow = 2, g.G.ActiveCol = 2;
    EXPECT_TRUE(g.MoveToEmptyCell(1));
    EXPECT_EQ(std::make_pair(g.G.ActiveRow, g.G.ActiveCol), std::make_pair(3, 0));
    EXPECT_FALSE(g.MoveToEmptyCell(1));
    EXPECT_TRUE(g.MoveToEmptyCell(-1));
    EXPECT_EQ(std::make_pair(g.G.ActiveRow, g.G.ActiveCol), std::make_pair(1, 3));
    EXPECT_FALSE(g.MoveToEmptyCell(-1));
}

// Follows the figures through one game, a second game and a reset, then through the record, whose
// size of 96 bytes is part of the file format.
TEST(LetterTableauFiles, OptionsAndStatistics) {
    TOptions o;
    const RecordBuffer b = o.write();
    ASSERT_EQ(b.size(), 96u);
    EXPECT_EQ(b.getByte(0), 1);   // sound effects
    EXPECT_EQ(b.getByte(68), 1);  // verbose
    EXPECT_EQ(o.StatisticsText(), "You have not yet played any games.");
    o.RecordGame(30);
    o.HighCurrent = o.HighAllTime = 30;
    EXPECT_EQ(o.StatisticsText(), "Your all time high score over 1 games is 30 points. Your all time average score is "
                                  "30 points. Your current high score over 1 games is 30 points. Your current average "
                                  "score is 30 points. Hit Shift F7 to re-set your current statistics to zero.");
    // The total is now 41 over 2 games, and the average of 20.5 is spoken as 20. After the reset
    // the text drops the current figures but keeps the all-time ones.
    o.RecordGame(11);
    o.ResetCurrent();
    EXPECT_EQ(o.StatisticsText(), "Your all time high score over 2 games is 30 points. Your all time average score is "
                                  "20 points. ");
    const auto back = TOptions::read(o.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TotalAllTime, 41);
    EXPECT_EQ(back->GamesCurrent, 0);
}

// A game three turns in, as play leaves it: wild cards on turns 1, 2 and
// 10; C and A played on the first two, the letter drawn on turn 3 after
// them; the fourth letter drawn and not yet played.
LetterTableauGame PlayedGame() {
    // CA is the one word, so the C and A laid in the top row give that row a score above zero for
    // the round trip to carry.
    const auto lists = Lists({"CA"});
    Random rng(4);
    LetterTableauGame g;
    g.G.State = gs_Playing;
    g.G.WildCardTurns[0] = g.G.WildCardTurns[1] = g.G.WildCardTurns[9] = 1;
    for (int col = 0; col < 3; ++col) {
        g.DrawLetter(rng);
        g.G.ActiveCol = col;
        g.G.WildCardPending = false;
        // The first two turns are wild cards, so C and A are free choices that leave the bag
        // alone. The third must be the letter really drawn, or the grid would not agree with the
        // bag and the record would be refused.
        g.PlaceLetter(col == 0 ? 'C' : col == 1 ? 'A' : g.G.CurrentLetter, lists);
    }
    // Turn 4 is not one of the wild-card turns, so CurrentLetter holds a letter from the bag and
    // the turn stands at one more than the letters placed.
    g.DrawLetter(rng);
    g.G.ActiveRow = 4;
    return g;
}

TEST(LetterTableauFiles, SavedGameRoundTripAndRange) {
    const LetterTableauGame g = PlayedGame();
    ASSERT_EQ(g.G.Turn, 4);
    ASSERT_GE(g.G.RowScores[0], 1);  // CA
    RecordBuffer b(kSavedGameSize);
    TaggedGameFile(LetterTableauSavedGame(), "").StampTag(b);
    WriteSavedGame(b, g.G);
    // The offsets used below: state at 8, the bag's size at 9 and its 100 places from 10, the
    // wild-card turns from 110, the pending flag at 135, then active row, active column, turn and
    // score from 136. The grid follows from 152 in two-byte cells, the row scores from 204, the
    // column scores from 224 and the letter in hand at 244, ending the record at 248.
    EXPECT_EQ(b.getShortString(0, 6), "JAK001");
    EXPECT_EQ(b.getByte(8), gs_Playing);
    EXPECT_EQ(b.getByte(9), 100);
    EXPECT_EQ(b.getWord(152), 'C');
    EXPECT_EQ(b.getWord(152 + 2 * 4), 0);
    EXPECT_EQ(b.getInteger(204), g.G.RowScores[0]);
    const auto back = ReadSavedGame(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Bag, g.G.Bag);
    EXPECT_EQ(back->Grid, g.G.Grid);
    EXPECT_EQ(back->WildCardTurns, g.G.WildCardTurns);
    EXPECT_EQ(back->CurrentLetter, g.G.CurrentLetter);
    EXPECT_EQ(back->Score, g.G.Score);
    EXPECT_EQ(back->ActiveRow, 4);
    EXPECT_TRUE(LetterTableauSavedGame().check(b));

    // Applies one change to a copy of the good record and tells whether the read refuses it, so
    // that no case inherits the damage of another.
    auto broken = [&](auto change) {
        RecordBuffer c = b;
        change(c);
        return !ReadSavedGame(c);
    };
    // Each of these puts one field just outside its range or its set of values: column 5 where 0
    // to 4 exist, turn 26 of 25, a lower-case letter in the top row's last cell.
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(8, gs_GameOver); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(9, 99); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(10, '#'); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(111, 2); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setByte(135, 7); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(140, 5); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(144, 26); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setWord(160, 'a'); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setWord(244, '1'); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(148, kMaxGameScore + 1); }));
    EXPECT_TRUE(broken([](RecordBuffer& c) { c.setInteger(224 + 8, kMaxLineScore + 1); }));
    korvane::testing::ExpectExtremesRejected(b, 0,
                                             {{136, "active row"},
                                              {140, "active column"},
                                              {144, "turn"},
                                              {148, "score"},
                                              {204, "top row's score"},
                                              {224 + 16, "last column's score"}},
                                             ReadSavedGame);

    // Fields that are each in range but together no game's.
    const std::string full = FullLetterBag();
    const char placed = g.G.cell(0, 2);
    ASSERT_TRUE(placed != 'C' && placed != 'A') << "the drawn letter is told from the wild cards";
    // Picks a letter that neither turn 3 nor turn 4 drew. The C and A on the grid came from wild
    // cards, so they do not count as drawn. At most two letters are passed over, so the search
    // ends at C at the latest.
    char stranger = 'A';
    while (stranger == placed || stranger == g.G.CurrentLetter) ++stranger;
    // No copy of this letter was drawn, so its first place in the full bag is still undrawn in the
    // saved one.
    const std::size_t undrawn = full.find(stranger);
    // Each change leaves its own field in range and breaks a rule between fields. At turn 4 three
    // letters must be on the grid, so turn 5 is refused, and so is a fourth letter in the middle
    // cell.
    const struct {
        const char* what;
        std::function<void(RecordBuffer&)> change;
    } together[] = {
        {"turn 0", [](RecordBuffer& c) { c.setInteger(144, 0); }},
        {"a turn with fewer letters placed", [](RecordBuffer& c) { c.setInteger(144, 5); }},
        {"a letter placed with no turn", [](RecordBuffer& c) { c.setWord(152 + 2 * 12, 'E'); }},
        {"a letter on the grid that no draw gave", [&](RecordBuffer& c) { c.setWord(152 + 2 * 2, stranger); }},
        {"a letter drawn that no turn drew", [&](RecordBuffer& c) { c.setByte(10 + undrawn, kDrawn); }},
        {"a bag place holding another letter", [&](RecordBuffer& c) { c.setByte(10 + undrawn, full[undrawn] == 'Z' ? 'Y' : 'Z'); }},
        {"a fourth wild-card turn", [](RecordBuffer& c) { c.setByte(110 + 20, 1); }},
        {"a wild card on a drawn turn",
         [](RecordBuffer& c) {
             c.setByte(135, 1);
             c.setWord(244, ' ');
         }},
        {"a score that is not the lines' sum", [&](RecordBuffer& c) { c.setInteger(148, g.G.Score + 1); }},
        {"an empty column that scores",
         [&](RecordBuffer& c) {
             // The total is raised along with the column, so the sum still agrees and the refusal
             // must come from the column being empty.
             c.setInteger(224 + 16, 1);
             c.setInteger(148, g.G.Score + 1);
         }},
    };
    for (const auto& t : together) EXPECT_TRUE(broken(t.change)) << t.what;
}

// The starting figures agree with one another: 200 points over 4 games is within 4 x 70, and 90
// over 2 within 2 x 80. The offsets in the list count from 72, where the statistics begin.
TEST(LetterTableauFiles, StatisticsNoGamesGiveAreRefused) {
    TOptions o;
    o.GamesAllTime = 4;
    o.TotalAllTime = 200;
    o.HighAllTime = 70;
    o.GamesCurrent = 2;
    o.TotalCurrent = 90;
    o.HighCurrent = 80;
    korvane::testing::ExpectExtremesRejected(o.write(), 72,
                                             {{0, "games"},
                                              {4, "total"},
                                              {8, "high score"},
                                              {12, "games since the reset"},
                                              {16, "total since the reset"},
                                              {20, "high score since the reset"}},
                                             TOptions::read);
    o.GamesAllTime = o.GamesCurrent = kMostCount + 1;
    EXPECT_FALSE(TOptions::read(o.write())) << "more games than any player plays";

    // At the most play reaches the figures read, and more games change
    // nothing that would not.
    o.GamesAllTime = o.GamesCurrent = kMostCount - 1;
    o.TotalAllTime = o.TotalCurrent = korvane::kMostTotal;
    o.HighAllTime = o.HighCurrent = kMaxGameScore;
    ASSERT_TRUE(TOptions::read(o.write()));
    for (int game = 0; game < 2; ++game) {
        o.RecordGame(kMaxGameScore);
        const auto back = TOptions::read(o.write());
        ASSERT_TRUE(back) << "game " << game;
        EXPECT_EQ(back->GamesAllTime, kMostCount);
        EXPECT_EQ(back->TotalCurrent, korvane::kMostTotal);
    }
}

TEST(LetterTableauFiles, DamagedOptionsAreRefused) {
    // A full line of five letters has 4 + 3 + 2 + 1 = 10 runs of two or more. If all are words
    // they give 4 x 1 + 3 x 3 + 2 x 6 + 10 = 35 points, and 35 x 10 = 350.
    EXPECT_EQ(kMaxLineScore, 350);
    TOptions o;
    o.NormalWidth = o.ActualWidth = 640;
    o.NormalHeight = o.ActualHeight = 480;
    o.GamesAllTime = 4;
    o.TotalAllTime = 200;
    o.HighAllTime = 70;
    o.GamesCurrent = 2;
    o.TotalCurrent = 90;
    o.HighCurrent = 80;  // raised by a game ended early
    RecordBuffer good = o.write();
    good.setShortString(TOptions::kSchemeAt, 27, "WhiteOnBlack");
    // The statistics are judged against each other as well as one by one. A current high score of
    // 44 is refused because two games at 44 give 88, less than the current total of 90.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good,
        {BadValue{1, 2, true, "music switch of 2"}, BadValue{68, 2, true, "verbose of 2"},
         BadValue{20, 100000, false, "a huge window"}, BadValue{24, 5, true, "no such scheme"},
         BadValue{72, -1, false, "negative games"}, BadValue{84, 5, false, "more games since the reset than ever"},
         BadValue{88, 201, false, "more points since the reset than ever"},
         BadValue{80, kMaxGameScore + 1, false, "above a full grid's best"},
         BadValue{92, 44, false, "current total above its games at the current high score"},
         BadValue{76, 4 * kMaxGameScore + 1, false, "a total above its games at a grid's best"}});
    // A first game ended early raised the current high score alone.
    TOptions first;
    first.NormalWidth = first.ActualWidth = 640;
    first.NormalHeight = first.ActualHeight = 480;
    first.HighCurrent = 12;
    RecordBuffer early = first.write();
    early.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    // The same 12 points that are accepted as the current high score with no game counted are
    // refused as the all-time one.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(early, {{80, 12, false, "an all-time high with no game"}});
}
