/*
 * Exercises the opening book from both ends: entries turned into bytes and read back by
 * TChessBook, and lines of move text compiled into entries by BuildOpeningBook. Small helpers make
 * entries from White's point of view, load them into a book in memory and draw from it thousands
 * of times, so that the choice tests can compare frequencies with expected weights. The later
 * tests join the two ends: built entries are loaded and asked for moves, and the book file on disk
 * is compared byte for byte with a fresh build. Each generator gets a fixed seed, so a failure can
 * be repeated.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Book.h"
#include "BookBuilder.h"
#include "MoveGen.h"
#include "Position.h"
#include "Random.h"

namespace korvane::chess {
namespace {

int Sq(const char* s) { return TextToSquare(s); }
// Packs a move as the book stores it: from-square in bits 6-11, to-square in bits 0-5. The shift
// binds tighter than the bitwise or, so no parentheses are needed. The last test unpacks it again
// with >> 6 and & 63.
int Move12(const char* from, const char* to) { return ToPlain(Sq(from)) << 6 | ToPlain(Sq(to)); }

// Takes the keys at index 0, the same ones the built entries are checked against below. The
// position must therefore be seen from White's side; one with Black to move has to go through
// MirrorPosition first.
TBookEntry EntryFor(const TChessPosition& whiteToMove, int move12, BookClass cls) {
    return {whiteToMove.pawnKey[0], whiteToMove.key[0], BookValue(move12, cls)};
}

// Goes through the byte format instead of filling the book directly, so each choice test also
// covers writing and reading. The byte vector dies on return, which means the book has to hold its
// own data.
TChessBook BookOf(const std::vector<TBookEntry>& entries) {
    const std::vector<std::uint8_t> bytes = BookFileBytes(entries);
    TChessBook book;
    book.LoadFromBytes(bytes.data(), bytes.size());
    return book;
}

// How often each move came out of draws calls.
std::map<std::uint32_t, int> Draw(const TChessBook& book, const TChessPosition& p, int halfMoves, int side, int skill,
                                  int draws, std::uint64_t seed = 7) {
    // One generator serves all the draws of a call, so they differ among themselves, while a
    // second call with the same seed starts from the same state.
    korvane::Random random(seed);
    std::map<std::uint32_t, int> seen;
    // A call that finds no move returns 0 and is counted under key 0; the depth tests read that
    // count.
    for (int i = 0; i < draws; ++i) ++seen[book.ChooseBookMove(p, halfMoves, side, skill, random)];
    return seen;
}

// Bit 31 wins over the other two and gives Good, then bit 30 gives Weak whatever bit 29 says, then
// bit 29 alone gives Fair. With none of the three set the class is Good.
TEST(BookFile, ClassBitsOfTheValue) {
    struct Case { std::uint32_t bits; BookClass cls; };
    const Case cases[] = {
        {0, BookClass::Good},
        {1u << 31, BookClass::Good},
        {(1u << 31) | (1u << 30) | (1u << 29), BookClass::Good},
        {1u << 29, BookClass::Fair},
        {1u << 30, BookClass::Weak},
        {(1u << 30) | (1u << 29), BookClass::Weak},
        {0x1FFFF000u, BookClass::Good},  // bits 12-28 are not read
        {0x1FFFF000u | (1u << 29), BookClass::Fair},
    };
    // Some move bits are mixed in to show that the low twelve bits have no effect on the class.
    for (const Case& c : cases) EXPECT_EQ(ClassOfValue(static_cast<std::int32_t>(c.bits | 0x123)), c.cls) << c.bits;
    for (BookClass cls : {BookClass::Good, BookClass::Fair, BookClass::Weak})
        EXPECT_EQ(ClassOfValue(BookValue(0xFFF, cls)), cls);
}

TEST(BookFile, UsableEntriesAreTheLeastOfCountPresentAndRoom) {
    const TBookEntry e{1, 2, 3};
    // Builds a file with the given number of entries, then overwrites its first four bytes with a
    // count of the test's choosing, low byte first: 1000 becomes E8 03 00 00. The count can thus
    // disagree with what follows it.
    auto bytesWithCount = [&](std::int32_t count, std::size_t present, std::size_t extraBytes = 0) {
        std::vector<std::uint8_t> bytes = BookFileBytes(std::vector<TBookEntry>(present, e));
        for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
        bytes.resize(bytes.size() + extraBytes, 0);
        return bytes;
    };
    struct Case { std::int32_t count; std::size_t present; std::size_t extra; int usable; };
    const Case cases[] = {
        {5, 5, 0, 5},
        {3, 5, 0, 3},                      // fewer counted than present
        {1000, 5, 0, 5},                   // count beyond the file
        {6, 5, 11, 5},                     // a partial entry at the end is not used
        {-1, 5, 0, 0},                     // negative count
        {static_cast<std::int32_t>(0x80000000), 5, 0, 0},
        {0, 5, 0, 0},
        {kBookRoom + 50, kBookRoom + 10, 0, kBookRoom},  // beyond the room
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = bytesWithCount(c.count, c.present, c.extra);
        TChessBook book;
        book.LoadFromBytes(bytes.data(), bytes.size());
        EXPECT_EQ(book.Usable(), c.usable) << c.count << " " << c.present;
        // Count() gives back the number from the file as it stands, even a negative one; only
        // Usable() is limited. For {1000, 5} they are 1000 and 5.
        EXPECT_EQ(book.Count(), c.count);
    }
    TChessBook book;
    // Too short even for the four-byte count, which must leave the book empty.
    const std::uint8_t three[3] = {1, 0, 0};
    book.LoadFromBytes(three, sizeof three);
    EXPECT_TRUE(book.Empty());
}

TEST(BookFile, MissingFileGivesAnEmptyBookAndNoMove) {
    TChessBook book;
    book.LoadOpeningBook("/nonexistent/folder/Chess.obk");
    EXPECT_TRUE(book.Empty());
    korvane::Random random(1);
    EXPECT_EQ(book.ChooseBookMove(StartPosition(), 0, kWhite, 0, random), 0u);
}

TEST(BookFile, ReadsAFileFromDisk) {
    const std::string path = ::testing::TempDir() + "/book-read-test.obk";
    const TChessPosition start = StartPosition();
    const std::vector<std::uint8_t> bytes = BookFileBytes({EntryFor(start, Move12("e2", "e4"), BookClass::Good)});
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // book opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TChessBook book;
    book.LoadOpeningBook(path);
    // Removed ahead of the checks, because a failing ASSERT_EQ returns at once and would leave the
    // file behind.
    std::remove(path.c_str());
    ASSERT_EQ(book.Usable(), 1);
    korvane::Random random(1);
    EXPECT_EQ(book.ChooseBookMove(start, 0, kWhite, 0, random), MoveWord(Sq("e2"), Sq("e4")));
}

// Start position with e4 good, d4 fair and c4 weak.
class BookChoice : public ::testing::Test {
protected:
    // Has to stay above the book: members are initialized in declaration order, and the book's
    // initializer reads it.
    TChessPosition start = StartPosition();
    std::uint32_t e4 = MoveWord(Sq("e2"), Sq("e4"));
    std::uint32_t d4 = MoveWord(Sq("d2"), Sq("d4"));
    std::uint32_t c4 = MoveWord(Sq("c2"), Sq("c4"));
    TChessBook book = BookOf({EntryFor(start, Move12("e2", "e4"), BookClass::Good),
                              EntryFor(start, Move12("d2", "d4"), BookClass::Fair),
                              EntryFor(start, Move12("c2", "c4"), BookClass::Weak)});
};

// The weights are 3, 1 and 0, so e4 is expected in 3 / 4 of the draws and d4 in 1 / 4. Over 4000
// draws the standard deviation is about 0.007, so a tolerance of 0.03 leaves more than four of
// them.
TEST_F(BookChoice, WithoutAStrongSkillGoodWeighsThreeFairOneAndWeakNothing) {
    for (int skill : {0, 600, 999}) {
        const auto seen = Draw(book, start, 0, kWhite, skill, 4000);
        EXPECT_EQ(seen.count(c4), 0u) << skill;
        EXPECT_EQ(seen.count(0u), 0u) << skill;
        EXPECT_NEAR(seen.at(e4) / 4000.0, 0.75, 0.03) << skill;
        EXPECT_NEAR(seen.at(d4) / 4000.0, 0.25, 0.03) << skill;
    }
}

// Here weak moves take part as well: 3 + 2 + 1 = 6 shares, of which c4 gets one.
TEST_F(BookChoice, AStrongSkillWeighsThreeTwoOne) {
    const auto seen = Draw(book, start, 0, kWhite, 1600, 6000);
    EXPECT_NEAR(seen.at(e4) / 6000.0, 3 / 6.0, 0.03);
    EXPECT_NEAR(seen.at(d4) / 6000.0, 2 / 6.0, 0.03);
    EXPECT_NEAR(seen.at(c4) / 6000.0, 1 / 6.0, 0.03);
}

TEST_F(BookChoice, BookDepthFollowsTheSkill) {
    // No skill: the first 50 half-moves, every time.
    for (int skill : {0, 600}) {
        EXPECT_EQ(Draw(book, start, 49, kWhite, skill, 200).count(0u), 0u);
        EXPECT_EQ(Draw(book, start, 50, kWhite, skill, 200).at(0u), 200);
    }
    // Skill 1600: 16 + (0..9) half-moves.
    for (int h = 0; h <= 27; ++h) {
        // The limit is drawn anew on each call, from 16 to 25, and half-move h is in the book
        // while it is below the limit. At h = 24 only a limit of 25 still gives a move; at h = 25
        // none does. Each h has its own seed.
        const auto seen = Draw(book, start, h, kWhite, 1600, 400, 100 + static_cast<std::uint64_t>(h));
        // The map is const and at() throws on a missing key, so count() is asked first.
        const int none = seen.count(0u) ? seen.at(0u) : 0;
        if (h < 16) EXPECT_EQ(none, 0) << h;
        else if (h >= 25) EXPECT_EQ(none, 400) << h;
        else EXPECT_TRUE(none > 0 && none < 400) << h << " " << none;
    }
}

TEST_F(BookChoice, AnEntryWithAnIllegalMoveIsNotPlayed) {
    // White's own pawn stands on e2 and a pawn cannot go three squares, so neither candidate
    // survives and each draw must give 0.
    const TChessBook bad = BookOf({EntryFor(start, Move12("e2", "e5"), BookClass::Good),
                                   EntryFor(start, Move12("e1", "e2"), BookClass::Good)});
    EXPECT_EQ(Draw(bad, start, 0, kWhite, 0, 50).at(0u), 50);
}

TEST_F(BookChoice, AtMostFiftyCandidatesBeforeAnEntry) {
    // 16 good entries give 48 copies: the next entry still counts. 17 give
    // 51: later entries are not looked at.
    for (int copies : {16, 17}) {
        std::vector<TBookEntry> entries(static_cast<std::size_t>(copies),
                                        EntryFor(start, Move12("e2", "e4"), BookClass::Good));
        entries.push_back(EntryFor(start, Move12("d2", "d4"), BookClass::Good));
        // With 16 copies d4 holds 3 of 51 shares, about 176 of 3000 draws, so its absence by
        // chance is out of the question.
        const auto seen = Draw(BookOf(entries), start, 0, kWhite, 0, 3000);
        EXPECT_EQ(seen.count(d4) != 0, copies == 16) << copies;
    }
}

TEST(BookMirror, BlackToMoveFindsTheMirroredEntryAndGetsTheMoveBack) {
    // Entry 0 is e4 from the start position, entry 1 is Black's reply e5; the checks below look at
    // the second.
    const TBookBuild build = BuildOpeningBook("e4 e5\n");
    ASSERT_EQ(build.errorLine, 0) << build.error;
    ASSERT_EQ(build.entries.size(), 2u);

    TChessPosition afterE4 = StartPosition();
    MakeMove(afterE4, MoveWord(Sq("e2"), Sq("e4")));
    TChessPosition mirrored = afterE4;
    MirrorPosition(mirrored);
    // Stored as if White were to move: the mirror's keys, e7e5 as e2e4.
    EXPECT_EQ(build.entries[1].positionKey, mirrored.key[0]);
    EXPECT_EQ(build.entries[1].pawnKey, mirrored.pawnKey[0]);
    EXPECT_EQ(build.entries[1].value & 0xFFF, Move12("e2", "e4"));
    // The two keys differ, so a lookup that skipped the mirroring would miss the entry.
    EXPECT_NE(mirrored.key[0], afterE4.key[0]);

    const TChessBook book = BookOf(build.entries);
    korvane::Random random(3);
    // The stored e2e4 has to come back mirrored as e7e5, a move on the real board.
    EXPECT_EQ(book.ChooseBookMove(afterE4, 1, kBlack, 0, random), MoveWord(Sq("e7"), Sq("e5")));
    // The same board with White to move has no entry.
    EXPECT_EQ(book.ChooseBookMove(afterE4, 1, kWhite, 0, random), 0u);
}

TEST(BookBuilder, StopsAtTheFirstBadMoveWithItsLine) {
    struct Case { const char* text; int line; const char* what; };
    const Case cases[] = {
        {"e4 e5\n# note\n\nd4 d5 Ke2\n", 4, "\"Ke2\""},          // illegal move
        {"e4 e5\ne4 e5 Nf3 Nc6 d3 Nf6 Nd2\n", 2, "\"Nd2\""},     // ambiguous: Nbd2 or Nfd2
        {"e4 e5\ne4 e5 Nf3 Nc6?x\n", 2, "\"Nc6?x\""},              // unknown mark
        {"e4 e5 Nf3\ne4 e5 Nf3?!\n", 2, "marked differently on line 1"},
        {"e4 e5 Qh5 Nc6 Bc4 Nf6 Qxf7# Ke7\n", 1, "\"Ke7\""},    // nothing after a mate
    };
    for (const Case& c : cases) {
        const TBookBuild build = BuildOpeningBook(c.text);
        EXPECT_EQ(build.errorLine, c.line) << c.text;
        // Only a fragment is searched for, so the wording around it is free to change.
        EXPECT_NE(build.error.find(c.what), std::string::npos) << build.error;
    }
    // Move numbers and marks are read.
    const TBookBuild ok = BuildOpeningBook("1.e4 e5 2. Nf3! Nc6?! 3.Bb5 a6? 4...\n");
    EXPECT_EQ(ok.errorLine, 0) << ok.error;
    ASSERT_EQ(ok.entries.size(), 6u);
    EXPECT_EQ(ClassOfValue(ok.entries[3].value), BookClass::Fair);
    EXPECT_EQ(ClassOfValue(ok.entries[5].value), BookClass::Weak);
}

TEST(BookBuilder, OneEntryPerPositionAndMoveAcrossLines) {
    // The second line transposes into the first before Bb5: five new
    // entries from the first line, four from the second.
    const TBookBuild build = BuildOpeningBook("e4 e5 Nf3 Nc6 Bb5\ne4 e5 Nf3\nNf3 Nc6 e4 e5 Bb5\n");
    ASSERT_EQ(build.errorLine, 0) << build.error;
    // Counts all three lines, although the second adds no entry.
    EXPECT_EQ(build.lines, 3);
    ASSERT_EQ(build.entries.size(), 9u);
    EXPECT_EQ(build.sources[4].line, 1);
    EXPECT_EQ(build.sources[8].line, 3);
}

TEST(OurBook, EveryStoredMoveIsLegalAndTheBuildIsRepeatable) {
    std::ifstream in(CHESS_BOOK_LINES, std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TBookBuild build = BuildOpeningBook(text);
    ASSERT_EQ(build.errorLine, 0) << build.error;
    EXPECT_GE(build.lines, 200);
    ASSERT_EQ(build.sources.size(), build.entries.size());
    for (std::size_t i = 0; i < build.entries.size(); ++i) {
        TChessPosition p = build.sources[i].position;
        const TBookEntry& e = build.entries[i];
        EXPECT_EQ(e.positionKey, p.key[0]);
        EXPECT_EQ(e.pawnKey, p.pawnKey[0]);
        const int m = e.value & 0xFFF;
        const std::uint32_t move = MoveWord(ToSquare(m >> 6), ToSquare(m & 63));
        // Legality is checked for White on every entry because Black's moves are stored mirrored.
        EXPECT_TRUE(IsLegalMove(p, move, kWhite)) << "line " << build.sources[i].line;
    }

    const std::vector<std::uint8_t> bytes = BookFileBytes(build.entries);
    // A second build from the same text must give identical bytes, so nothing in the output may
    // depend on chance or on container order.
    EXPECT_EQ(BookFileBytes(BuildOpeningBook(text).entries), bytes);
    // The file the build put beside the program is this book.
    std::ifstream built(CHESS_BOOK_FILE, std::ios::binary);
    ASSERT_TRUE(built);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, bytes);

    TChessBook book;
    book.LoadOpeningBook(CHESS_BOOK_FILE);
    // Usable() stops at kBookRoom, so equality also shows that the whole book fits in the room.
    EXPECT_EQ(book.Usable(), static_cast<int>(build.entries.size()));
    korvane::Random random(11);
    TChessPosition start = StartPosition();
    for (int i = 0; i < 20; ++i) {
        const std::uint32_t move = book.ChooseBookMove(start, 0, kWhite, 0, random);
        EXPECT_TRUE(IsLegalMove(start, move, kWhite));
    }
}

}  // namespace
}  // namespace korvane::chess
