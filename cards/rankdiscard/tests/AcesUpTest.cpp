/*
 * Exercises the aces up rules, the JUN.gam and JUN.opt records and the report texts without
 * opening a window. The rule tests lay out a position with Table, point at a card with Activate,
 * make a call on the model and compare the score, the counts and the cells. The file tests store a
 * record, break one field at a time and expect the reader to refuse it. Byte offsets and file
 * sizes are written out as numbers, so a change of record layout shows up as a failed test.
 */
#include "AcesUp.h"
#include "Cards.h"
#include "Counts.h"
#include "GameFiles.h"
#include "RecordCases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

using namespace korvane::rankdiscard;
using korvane::RecordBuffer;

namespace {

// "AS", "10D", "QH" -> one-based id.
int Id(const std::string& s) {
    // The suit is the last character and the rest is the rank, so "10D" splits into "10" and 'D'
    // although its rank has two digits.
    const char suitLetter = s.back();
    const std::string r = s.substr(0, s.size() - 1);
    int rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
    // The position in CDHS gives suits 1 to 4: D is found at 1 and becomes 2. Any other letter
    // gives npos, which wraps to suit 0 when 1 is added.
    int suit = std::string("CDHS").find(suitLetter) + 1;
    return korvane::cards::CardIdOf(suit, rank);
}

// A table of four columns, each listed from row 1 down. The deck holds the
// table's cards first (dealt) and the rest after them, so it stays valid.
AcesUp Table(std::initializer_list<std::vector<std::string>> columns, int undealt = 0) {
    AcesUp a;
    a.ClearTable();
    int c = 0;
    std::vector<int> used;
    for (const auto& col : columns) {
        // Cards start at row 1 because row 0 is no playing place; the saved game test finds a
        // column base there.
        int r = 1;
        for (const auto& card : col) {
            a.game.Cells[r++][c] = Id(card);
            used.push_back(Id(card));
        }
        ++c;
    }
    // Deck index 0 stays unused. List no card twice in one table: a repeat would make the two
    // loops below write 53 entries instead of 52.
    int k = 1;
    for (int id : used) a.game.Deck[k++] = id;
    const int dealtEnd = k;
    for (int id = 1; id <= 52; ++id)
        if (std::find(used.begin(), used.end(), id) == used.end()) a.game.Deck[k++] = id;
    // kAllDealt is 53, one past the last deck index. With 16 cards on the table and undealt 20
    // this gives max(17, 33) = 33, so 33 to 52 are still to come and 17 to 32 count as dealt and
    // gone. An undealt that is too large is held back by dealtEnd, so a card on the table can't be
    // dealt again.
    a.game.NextCard = std::min(kAllDealt, std::max(dealtEnd, kAllDealt - undealt));
    a.game.State = gs_Playing;
    return a;
}

// Sets the fields directly, with no check against the table. The row counts from 1 and the column
// from 0; row 0 is used for an empty column.
void Activate(AcesUp& a, int row, int column) {
    a.game.ActiveRow = row;
    a.game.ActiveColumn = column;
}

}  // namespace

TEST(AcesUpRules, CardsMissedFixtures) {
    struct Case {
        const char* what;
        AcesUp table;
        int missed;
    };
    // Two things add to the count: each exposed card with a higher one of its suit exposed, and
    // each exposed ace below row 1 that has an empty column to go to. An empty column serves one
    // ace only, so two such aces with one empty column count 1. In the case with two clubs, the 2C
    // gives 1 and the ace of hearts gives 1, making 2.
    const Case cases[] = {
        {"nothing to remove", Table({{"2C"}, {"3D"}, {"4H"}, {"5S"}}), 0},
        {"two clubs exposed", Table({{"2C"}, {"9C"}, {"4H"}, {"5S"}}), 1},
        {"three clubs and two hearts", Table({{"2C"}, {"9C"}, {"KC"}, {"5S"}}), 2},
        {"two pairs", Table({{"2C"}, {"9C"}, {"4H"}, {"JH"}}), 2},
        {"hidden clubs do not count", Table({{"2C", "3D"}, {"9C", "5S"}, {"4H"}, {"6S"}}), 1},
        {"two clubs, a buried ace, one empty column",
         Table({{"2C"}, {"9C"}, {"5D", "AH"}, {}}), 2},
        {"buried ace with no empty column", Table({{"2C"}, {"9D"}, {"5D", "AH"}, {"7S"}}), 0},
        {"ace alone at the top needs no move", Table({{"AH"}, {"9D"}, {}, {"7S"}}), 0},
        {"two buried aces, one empty column", Table({{"3C", "AH"}, {"9D", "AS"}, {}, {"7C"}}), 1},
        {"two buried aces, two empty columns", Table({{"3C", "AH"}, {"9D", "AS"}, {}, {}}), 2},
        {"empty table", Table({{}, {}, {}, {}}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.table.CardsMissedCount(), c.missed) << c.what;

    // D charges the count and keeps it.
    AcesUp a = Table({{"2C"}, {"9C"}, {"5D", "AH"}, {}}, 20);
    // This position counts 2, so the 3 already charged becomes 5. BeginDeal returns false because
    // 20 cards are still undealt.
    a.game.CardsMissed = 3;
    EXPECT_FALSE(a.BeginDeal());
    EXPECT_EQ(a.game.CardsMissed, 5);
}

TEST(AcesUpRules, SpaceOnTheActiveCard) {
    struct Case {
        const char* what;
        AcesUp table;
        int row, column;
        RemoveResult result;
        int scoreDelta;
        int emptyColumnGets;  // id moved into column 3, or 0
    };
    // The expected order of checks shows here: a lower card is discarded for 1 point, and only a
    // card that can't be discarded looks for an empty column. Moving there earns 10 for an ace and
    // costs 2 for another card. A card alone in its column stays, since moving it would gain
    // nothing.
    const Case cases[] = {
        {"lower of two clubs", Table({{"2C"}, {"9C"}, {"4H"}, {"5S"}}), 1, 0, RemoveResult::Removed, 1, 0},
        {"king under an ace of its suit", Table({{"KD"}, {"AD"}, {"4H"}, {"5S"}}), 1, 0, RemoveResult::Removed, 1, 0},
        {"higher of two clubs", Table({{"2C"}, {"9C"}, {"4H"}, {"5S"}}), 1, 1, RemoveResult::NoHigherCard, 0, 0},
        {"exposed ace, no empty column", Table({{"AC"}, {"KC"}, {"4H"}, {"5S"}}), 1, 0, RemoveResult::NoHigherCard, 0, 0},
        {"hidden card", Table({{"2C", "3D"}, {"9C"}, {"4H"}, {"5S"}}), 1, 0, RemoveResult::HiddenCard, 0, 0},
        {"empty column active", Table({{"2C"}, {"9C"}, {"4H"}, {}}), 0, 3, RemoveResult::NoCard, 0, 0},
        {"alone with an empty column", Table({{"2C"}, {"9D"}, {"4H"}, {}}), 1, 0, RemoveResult::AlreadyAtTop, 0, 0},
        {"ace into an empty column", Table({{"2C", "AH"}, {"9D"}, {"4C"}, {}}), 2, 0, RemoveResult::MovedAce, 10, Id("AH")},
        {"king into an empty column", Table({{"2C", "KH"}, {"9D"}, {"4C"}, {}}), 2, 0, RemoveResult::MovedOther, -2, Id("KH")},
    };
    // Each case is copied because RemoveCard changes the table and the array is const.
    for (Case c : cases) {
        AcesUp& a = c.table;
        Activate(a, c.row, c.column);
        const int before = a.game.Score;
        const int card = a.CardAt(c.row, c.column);
        EXPECT_EQ(a.RemoveCard(), c.result) << c.what;
        EXPECT_EQ(a.game.Score - before, c.scoreDelta) << c.what;
        const bool gone = c.result == RemoveResult::Removed || c.result == RemoveResult::MovedAce ||
                          c.result == RemoveResult::MovedOther;
        // A refused key must leave the card where it was, so the cell is compared with the id read
        // before the call.
        EXPECT_EQ(a.CardAt(c.row, c.column), gone ? 0 : card) << c.what;
        // The active place moves up to the card that is now exposed. When the column's only card
        // goes, 1 - 1 = 0 marks the column as empty.
        if (gone) EXPECT_EQ(a.game.ActiveRow, c.row - 1) << c.what;
        if (c.emptyColumnGets) EXPECT_EQ(a.CardAt(1, 3), c.emptyColumnGets) << c.what;
        EXPECT_TRUE(a.game.valid()) << c.what;
    }
}

TEST(AcesUpRules, DealingScoresAnAceIntoAnEmptyColumn) {
    // With 4 undealt cards NextCard is 49. The ace is brought there by a swap, not by overwriting,
    // so the deck still holds each card once and valid() can pass at the end.
    AcesUp a = Table({{"2C"}, {}, {"4H"}, {"5S"}}, 4);
    // Put the ace of spades next in the deck.
    std::swap(a.game.Deck[a.game.NextCard], *std::find(a.game.Deck.begin() + 1, a.game.Deck.end(), Id("AS")));

    // Column 1 is empty: the ace lands in row 1 and scores 10.
    const DealtCard d = a.DealOne(1);
    EXPECT_EQ(d.row, 1);
    EXPECT_EQ(d.id, Id("AS"));
    EXPECT_TRUE(d.aceIntoEmpty);
    EXPECT_EQ(a.game.Score, 10);
    // Column 0 already holds the 2C, so the next card lands in row 2 and can't count as an ace
    // into an empty column, whatever it is.
    const DealtCard e = a.DealOne(0);
    EXPECT_EQ(e.row, 2);
    EXPECT_FALSE(e.aceIntoEmpty);
    EXPECT_EQ(a.UndealtCount(), 2);
    EXPECT_TRUE(a.game.valid());
}

TEST(AcesUpRules, EndOfGame) {
    struct Case {
        const char* what;
        AcesUp table;
        int bonus;
    };
    // The bonus goes by row 1: an ace at the head of each column earns 10, and 50 if nothing else
    // is on the table. An ace in row 2 or a missing ace earns nothing.
    const Case cases[] = {
        {"four aces alone", Table({{"AC"}, {"AD"}, {"AH"}, {"AS"}}), 50},
        {"four aces on top with cards below", Table({{"AC", "2C"}, {"AD"}, {"AH", "KS"}, {"AS"}}), 10},
        {"an ace under another card", Table({{"2C", "AC"}, {"AD"}, {"AH"}, {"AS"}}), 0},
        {"an empty column", Table({{"AC"}, {"AD"}, {"AH"}, {}}), 0},
    };
    for (Case c : cases) {
        AcesUp& a = c.table;
        a.game.Score = 40;
        a.game.CardsMissed = 7;
        a.game.SessionGames = 2;
        a.game.SessionTotal = 30;
        EXPECT_TRUE(a.BeginDeal()) << c.what;  // the deck is used up
        // Read after BeginDeal, which can add to the 7 set above. FinishGame takes this count off
        // the score: four aces alone give 40 - 7 + 50 = 83, and the session total becomes 30 + 83
        // = 113.
        const int missed = a.game.CardsMissed;
        EXPECT_EQ(a.FinishGame(), c.bonus) << c.what;
        EXPECT_EQ(a.game.Score, 40 - missed + c.bonus) << c.what;
        EXPECT_EQ(a.game.SessionGames, 3);
        EXPECT_EQ(a.game.SessionTotal, 30 + a.game.Score);
    }
}

TEST(AcesUpRules, AWholeGameKeepsTheTableConsistent) {
    korvane::Random rng(2024);
    AcesUp a;
    a.NewGame(rng);
    std::vector<int> sorted(a.game.Deck.begin() + 1, a.game.Deck.end());
    std::sort(sorted.begin(), sorted.end());
    // After sorting, the ids must be exactly 1 to 52, which shows that the shuffle neither lost
    // nor doubled a card.
    for (int k = 0; k < 52; ++k) ASSERT_EQ(sorted[k], k + 1);

    int deals = 0;
    while (!a.BeginDeal()) {
        for (int c = 0; c < 4; ++c) a.DealOne(c);
        ++deals;
        // Greedy: discard whatever can go, then fill empty columns.
        for (bool moved = true; moved;) {
            // Another pass follows when a card was discarded or an ace moved, since either can
            // expose a card that makes an earlier column playable. MovedOther doesn't ask for one.
            // The loop ends because discards shrink the table and an ace moved to row 1 stays
            // there.
            moved = false;
            for (int c = 0; c < 4; ++c) {
                // ColumnCount is also the row of the exposed card. For an empty column it gives
                // row 0, which RemoveCard answers with NoCard.
                Activate(a, a.ColumnCount(c), c);
                const RemoveResult r = a.RemoveCard();
                moved |= r == RemoveResult::Removed || r == RemoveResult::MovedAce;
            }
        }
        ASSERT_TRUE(a.game.valid());
        ASSERT_EQ(a.CardsMissedCount() > 0, false);
    }
    // 13 deals of 4 cards use all 52; the fourteenth BeginDeal returns true and ends the loop.
    EXPECT_EQ(deals, 13);
    EXPECT_EQ(a.UndealtCount(), 0);
}

TEST(AcesUpFiles, SavedGameRoundTripOfExactSize) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("acesup_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "JUN.gam").string();
    const korvane::TaggedGameFile file(AcesUpSavedGame(), path);

    korvane::Random rng(5);
    AcesUp a;
    a.NewGame(rng);
    a.game.State = gs_Playing;
    for (int c = 0; c < 4; ++c) a.DealOne(c);
    a.game.PictureRef[3][2] = 0x12345678;
    // Set after the deals, because an ace dealt into an empty column adds 10 to the score. The
    // negative value checks that the sign survives storage.
    a.game.Score = -7;
    a.game.CardsMissed = 4;
    a.game.SessionGames = 3;
    a.game.SessionTotal = 55;
    Activate(a, 1, 2);

    RecordBuffer rec = file.NewRecord();
    // The tag fills the start of the record and the game begins at byte 8. The game takes 688
    // bytes: its last field, the session total, starts at 684 and is 4 long. That makes the file 8
    // + 688 = 696.
    a.game.write(rec, 8);
    ASSERT_TRUE(file.Write(rec));
    EXPECT_EQ(std::filesystem::file_size(path), 696u);
    const auto& bytes = rec.bytes();
    // The tag is a length byte of 6 followed by its six characters. J is no hex digit, so the \x06
    // escape ends before it.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06JUN001"));
    EXPECT_EQ(bytes[8], gs_Playing);
    EXPECT_EQ(rec.getInteger(8 + 4 + 4), 64);  // row 0, column 0: the column base
    EXPECT_EQ(rec.getInteger(8 + 460), a.game.Deck[1]);
    // Four cards were dealt from index 1, so the next one is at 5.
    EXPECT_EQ(rec.getInteger(8 + 668), 5);  // NextCard
    EXPECT_EQ(rec.getInteger(8 + 684), 55);

    EXPECT_EQ(file.Probe(), korvane::SavedGameCheck::Current);
    const auto back = file.Read();
    ASSERT_EQ(back.result, korvane::ResumeResult::Ok);
    const TAcesUpGame g = TAcesUpGame::read(back.record, 8);
    EXPECT_EQ(g.Cells, a.game.Cells);
    EXPECT_EQ(g.PictureRef, a.game.PictureRef);
    EXPECT_EQ(g.Deck, a.game.Deck);
    EXPECT_EQ(g.ActiveRow, 1);
    EXPECT_EQ(g.ActiveColumn, 2);
    EXPECT_EQ(g.Score, -7);
    EXPECT_EQ(g.CardsMissed, 4);
    EXPECT_EQ(g.SessionGames, 3);

    // Broken files are refused on R, never loaded; the probe at start reads
    // the tag alone and still offers them.
    auto corrupt = [&](std::size_t off, std::int32_t v) {
        // Starting from a fresh copy of the good record leaves one wrong field in each file, so a
        // refusal can only come from that field. Write itself accepts the bad record; the check is
        // made on reading.
        RecordBuffer bad = rec;
        bad.setInteger(off, v);
        ASSERT_TRUE(file.Write(bad));
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::ReadError) << off;
        EXPECT_EQ(file.Probe(), korvane::SavedGameCheck::Current) << off;
    };
    corrupt(8 + 668, 54);                 // NextCard past the deck
    // Only one card was dealt to each column, so row 9 of the active column holds none.
    corrupt(8 + 452, 9);                  // active row below the column
    corrupt(8 + 456, 4);                  // active column off the table
    corrupt(8 + 460, a.game.Deck[2]);     // a card twice in the deck
    corrupt(8 + 4 + (5 * 4) * 8 + 4, 7);  // a card in row 5 below a gap
    {
        RecordBuffer bad = rec;
        bad.setByte(8, 9);  // no such state
        ASSERT_TRUE(file.Write(bad));
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::ReadError);
    }
    {
        // The temporary stream is closed at the end of the statement, so the 300 of 696 bytes are
        // on disk before Read opens the file. The next write is shorter still and breaks off
        // inside the tag.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), 300);
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::ReadError);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write("\x06JU", 3);
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::ReadError);
    }
    // Another version's tag: refused on R, deleted at start.
    {
        RecordBuffer old = rec;
        old.setShortString(0, 6, "JUN000");
        ASSERT_TRUE(file.Write(old));
        // Read must come before Probe here: it refuses the old tag but leaves the file, while
        // Probe deletes it. After that both report that there is no file.
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::OldVersion);
        EXPECT_TRUE(korvane::FileExists(path));
        EXPECT_EQ(file.Probe(), korvane::SavedGameCheck::OlderFormat);
        EXPECT_FALSE(korvane::FileExists(path));
        EXPECT_EQ(file.Probe(), korvane::SavedGameCheck::None);
        EXPECT_EQ(file.Read().result, korvane::ResumeResult::NoFile);
    }
    std::filesystem::remove_all(dir);
}

// Each stored number of JUN.gam and JUN.opt only within what play gives.
TEST(AcesUpFiles, NumbersOutOfPlayAreRefused) {
    using korvane::testing::ExpectEachRejected;
    using korvane::testing::ExpectExtremesRejected;
    korvane::Random rng(9);
    AcesUp a;
    a.NewGame(rng);
    for (int c = 0; c < 4; ++c) a.DealOne(c);
    a.game.State = gs_Playing;
    // These values replace whatever the deals scored. They must lie within the limits for play, so
    // that each refusal below comes from the changed number and not from the starting record.
    a.game.Score = 12;
    a.game.CardsMissed = 3;
    a.game.SessionGames = 2;
    a.game.SessionTotal = 70;
    Activate(a, 1, 0);
    RecordBuffer rec(kSavedGameSize);
    a.game.write(rec, kGameRecordOffset);
    // Offsets count from the start of the game record. A cell takes 8 bytes with the card id in
    // its last 4, and a row has 4 cells, so 4 + 4 * 8 + 4 is the card in row 1, column 0.
    ExpectExtremesRejected(rec, kGameRecordOffset,
                           {{4 + 4 * 8 + 4, "a card id"}, {452, "active row"}, {456, "active column"}, {460, "deck card"},
                            {668, "next card"}, {672, "score"}, {676, "cards missed"}, {680, "session games"},
                            {684, "session total"}},
                           SavedGameRecordValid);
    // Each number is one step past its limit. The session total is bounded by the games counted,
    // here 2, so its limits are twice those of a single game.
    ExpectEachRejected(rec, kGameRecordOffset,
                       {{672, kMostPointsInAGame + 1, false, "score above the most"},
                        {672, kFewestPointsInAGame - 1, false, "score below the fewest"},
                        {676, kMostCardsMissed + 1, false, "more cards missed than the deals can charge"},
                        {676, -1, false, "cards missed negative"},
                        {680, korvane::kMostCount + 1, false, "session games past the ceiling"},
                        {684, 2 * kMostPointsInAGame + 1, false, "session total above two games at the most"},
                        {684, 2 * kFewestPointsInAGame - 1, false, "session total below two games at the fewest"}},
                       SavedGameRecordValid);

    TOptions o;
    o.NormalWidth = o.ActualWidth = 634;
    o.NormalHeight = o.ActualHeight = 452;
    o.GamesPlayed = 5;
    o.TotalScore = -20;
    const auto readable = [](const RecordBuffer& r) { return korvane::testing::ReadableOptions<TOptions>(r); };
    ExpectExtremesRejected(o.toRecord(), 0, {{24, "games played"}, {28, "total score"}}, readable);
    // The total of -20 is fine for five games, but with the count set to 0 there are no games it
    // could come from, so the record is refused.
    ExpectEachRejected(o.toRecord(), 0,
                       {{24, korvane::kMostCount + 1, false, "games past the ceiling"},
                        {24, 0, false, "a total without games"},
                        {28, 5 * kMostPointsInAGame + 1, false, "total above five games at the most"}},
                       readable);
}

// A count of games at the ceiling and its total at the most still read, and
// one more game leaves them as they are; a score and cards missed at their
// most (a game resumed so) go no further.
TEST(AcesUpFiles, CountsAtTheirLargestStayReadable) {
    // The 2C under an exposed 3C would charge 1 more, but the count is already at its most and
    // must stay there, or the saved game could no longer be read.
    AcesUp missing = Table({{"2C"}, {"3C"}, {}, {}}, 40);
    missing.game.CardsMissed = kMostCardsMissed;
    EXPECT_FALSE(missing.BeginDeal());
    EXPECT_EQ(missing.game.CardsMissed, kMostCardsMissed);

    AcesUp a = Table({{"AC"}, {"AD"}, {"AH"}, {"AS"}});
    a.game.Score = kMostPointsInAGame;
    a.game.SessionGames = korvane::kMostCount;
    a.game.SessionTotal = korvane::kMostTotal;
    ASSERT_TRUE(a.game.valid());
    EXPECT_TRUE(a.BeginDeal());
    // FinishGame still returns the 50 earned, though the score is at its limit and doesn't grow.
    EXPECT_EQ(a.FinishGame(), 50);
    EXPECT_EQ(a.game.Score, kMostPointsInAGame);
    EXPECT_EQ(a.game.SessionGames, korvane::kMostCount);
    EXPECT_EQ(a.game.SessionTotal, korvane::kMostTotal);
    EXPECT_TRUE(a.game.valid());

    TOptions o;
    o.GamesPlayed = korvane::kMostCount - 1;
    o.TotalScore = -korvane::kMostTotal;
    // The same score twice stands for two games: the first brings the count up to kMostCount, the
    // second finds it there and must change nothing. The record has to stay readable after both.
    for (int score : {kFewestPointsInAGame, kFewestPointsInAGame}) {
        CountGame(o.GamesPlayed, o.TotalScore, score);
        ASSERT_TRUE(TOptions::read(o.toRecord())) << o.GamesPlayed << " " << o.TotalScore;
    }
    EXPECT_EQ(o.GamesPlayed, korvane::kMostCount);
    EXPECT_EQ(o.TotalScore, -korvane::kMostTotal);
}

TEST(AcesUpFiles, OptionsRecordLayoutAndDefaults) {
    const auto dir = std::filesystem::temp_directory_path() / ("acesup_opt_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "JUN.opt").string();
    auto defaults = [] {
        TOptions o;
        o.VoiceRate = 2;
        o.NormalWidth = o.ActualWidth = 634;
        o.NormalHeight = o.ActualHeight = 452;
        return o.toRecord();
    };
    // No file exists yet, so the defaults are used and also written out, which the 32-byte file
    // confirms.
    auto loaded = korvane::LoadOptionsRecord(path, TOptions::kSize, defaults);
    EXPECT_TRUE(loaded.defaulted);
    EXPECT_TRUE(loaded.written);
    RecordBuffer r = loaded.record;
    EXPECT_EQ(std::filesystem::file_size(path), 32u);
    EXPECT_EQ(r.bytes()[0], 0);  // music off
    EXPECT_EQ(r.bytes()[1], 1);  // sound effects on
    EXPECT_EQ(r.bytes()[2], 1);  // verbose on
    EXPECT_EQ(r.getInteger(4), 2);
    EXPECT_EQ(r.getInteger(8), 634);
    EXPECT_EQ(r.getInteger(24), 0);

    // Games played and total score are the last two numbers, at 24 and 28. Loading them back with
    // defaulted false shows that a file of the right size is kept.
    TOptions o = TOptions::fromRecord(r);
    o.GamesPlayed = 4;
    o.TotalScore = -12;
    ASSERT_TRUE(korvane::WriteRecordFile(path, o.toRecord()));
    loaded = korvane::LoadOptionsRecord(path, TOptions::kSize, defaults);
    EXPECT_FALSE(loaded.defaulted);
    r = loaded.record;
    EXPECT_EQ(TOptions::fromRecord(r).GamesPlayed, 4);
    EXPECT_EQ(TOptions::fromRecord(r).TotalScore, -12);

    std::ofstream(path, std::ios::binary | std::ios::trunc).write("\1\1", 2);  // short: defaults again
    loaded = korvane::LoadOptionsRecord(path, TOptions::kSize, defaults);
    EXPECT_TRUE(loaded.defaulted);
    r = loaded.record;
    // Zero instead of the 4 stored before: a short file is replaced as a whole by the defaults.
    EXPECT_EQ(TOptions::fromRecord(r).GamesPlayed, 0);
    EXPECT_EQ(std::filesystem::file_size(path), 32u);
    std::filesystem::remove_all(dir);
}

TEST(AcesUpTexts, Reports) {
    // The last column holds 13 cards, so the final case reaches row 13. With 16 cards on the table
    // and 20 undealt, the other 16 count as discarded.
    AcesUp a = Table({{"2C", "AS"}, {"10D"}, {}, {"KH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "10H", "JH", "QH", "AH"}}, 20);
    a.game.Score = 12;
    a.game.CardsMissed = 3;
    struct Case {
        int row, column;
        const char* active;
        const char* f4Long;
        const char* f4Short;
    };
    // Columns count from 0 in the model but from 1 in the texts, so column 0 is reported as column
    // 1; rows need no shift. Row 0 gives the texts for an empty column, and a single card takes
    // "is" and "card".
    const Case cases[] = {
        {2, 0, "Ace of Spades. Row 2. Column 1", "There are 2 cards in column 1.", "2 cards, column 1."},
        {1, 1, "10 of Diamonds. Row 1. Column 2", "There is 1 card in column 2.", "1 card, column 2."},
        {0, 2, "Empty column 3", "The column is empty.", "Empty column."},
        {13, 3, "Ace of Hearts. Row 13. Column 4", "There are 13 cards in column 4.", "13 cards, column 4."},
    };
    for (const Case& c : cases) {
        Activate(a, c.row, c.column);
        EXPECT_EQ(ActiveCardText(a), c.active);
        EXPECT_EQ(ColumnCardsText(a, true), c.f4Long);
        EXPECT_EQ(ColumnCardsText(a, false), c.f4Short);
    }
    // The active card is still the ace in column 4 from the last case, so PlaceText has to answer
    // for the place it is given.
    EXPECT_EQ(PlaceText(a, 0, 2, true), "Empty column.");
    EXPECT_EQ(PlaceText(a, 0, 2, false), "Empty.");
    EXPECT_EQ(CardsLeftText(a, true), "You have 20 cards left.");
    EXPECT_EQ(CardsLeftText(a, false), "20 cards left.");
    // The 20 undealt cards are the last 20 of the deck: count them by suit.
    int n[5] = {};
    for (int k = 33; k <= 52; ++k) ++n[korvane::cards::DecodeCard(a.game.Deck[k]).suit];
    EXPECT_EQ(SuitsLeftText(a, true), "Clubs left " + std::to_string(n[1]) + ". Diamonds left " + std::to_string(n[2]) +
                                          ". Hearts left " + std::to_string(n[3]) + ". Spades left " +
                                          std::to_string(n[4]) + ".");
    EXPECT_EQ(SuitsLeftText(a, false).substr(0, 6), "Clubs ");
    EXPECT_EQ(FinalScoreText(a), "Game score: 12 points. Cards missed: 3.");

    TOptions o;
    // With no games counted the averages are reported as 0, so the division by the count must be
    // avoided.
    EXPECT_EQ(StatisticsText(a, o),
              "Games played this session: 0. Average score this session: 0 points. Total games played: 0. "
              "Overall average score: 0 points. ");
    a.game.SessionGames = 3;
    a.game.SessionTotal = 10;
    o.GamesPlayed = 4;
    o.TotalScore = -9;
    // Averages are whole numbers: 10 / 3 gives 3, and -9 / 4 = -2.25 gives -2, not -3 as rounding
    // down would.
    EXPECT_EQ(StatisticsText(a, o),
              "Games played this session: 3. Average score this session: 3 points. Total games played: 4. "
              "Overall average score: -2 points. ");
}
