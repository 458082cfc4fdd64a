#include <gtest/gtest.h>

#include <cstdint>

#include "HashTable.h"
#include "MoveGen.h"
#include "Position.h"

using namespace korvane::chess;

namespace {

std::uint32_t M(const char* text) { return static_cast<std::uint32_t>(TextToMove(text)); }

TChessPosition Fen(const char* fen) {
    TChessPosition p;
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white)) << fen;
    return p;
}

// A record that only the table's fields are set in: the keys, the
// en-passant square and the castling rights decide bucket and lock.
TChessPosition Keyed(std::uint32_t low, std::uint32_t high) {
    TChessPosition p = StartPosition();
    p.key[0] = low;
    p.key[1] = high;
    p.enPassant = 255;
    p.castling = 0;
    return p;
}

struct Probe {
    bool hit;
    std::uint32_t move;
    int score;
    int bound;
};

Probe Look(const THashTable& t, const TChessPosition& p, int side, int ply, int depth, int beta = 0) {
    Probe r{};
    r.hit = t.ProbeTable(p, beta, side, ply, depth, r.move, r.score, r.bound);
    return r;
}

}  // namespace

TEST(HashTable, SizesAlignmentAndKeepingTheContents) {
    THashTable t;
    EXPECT_EQ(t.SizeMegabytes(), 4);
    const struct {
        int asked, megabytes;
    } cases[] = {{100, 64}, {20, 16}, {3, 4}, {64, 64}, {63, 32}, {9, 8}, {-5, 4}, {4, 4}};
    for (const auto& c : cases) {
        t.SetHashSize(c.asked);
        EXPECT_EQ(t.SizeMegabytes(), c.megabytes) << c.asked;
        EXPECT_EQ(t.BucketsPerHalf(), c.megabytes * (1 << 20) / 32) << c.asked;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.TableStart()) % 256, 0u) << c.asked;
    }

    const TChessPosition p = Keyed(0x12345678, 0x9ABCDEF0);
    t.SetHashSize(20);
    t.StoreTable(p, 5, kWhite, 0, M("e2e4"), 33, kBoundExact);
    t.SetHashSize(20);  // the same size again: nothing happens
    Probe r = Look(t, p, kWhite, 0, 5);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.score, 33);
    EXPECT_TRUE(SameMove(r.move, M("e2e4")));
    t.SetHashSize(32);  // a new size starts empty
    t.SetHashSize(20);
    EXPECT_FALSE(Look(t, p, kWhite, 0, 0).hit);
    EXPECT_EQ(Look(t, p, kWhite, 0, 0).bound, kBoundUnknown);
}

TEST(HashTable, MateScoresCountFromTheNode) {
    THashTable t;
    const TChessPosition p = Keyed(0x11111111, 0x22222222);
    const TChessPosition q = Keyed(0x33333333, 0x44444444);
    // Exact mates move with the ply they are read at.
    t.StoreTable(p, 3, kWhite, 5, M("d1h5"), 9990, kBoundExact);
    t.StoreTable(q, 3, kWhite, 5, M("d1h5"), -9990, kBoundExact);
    EXPECT_EQ(Look(t, p, kWhite, 3, 3).score, 9992);
    EXPECT_EQ(Look(t, q, kWhite, 3, 3).score, -9992);
    // A mate stored one ply deeper than asked for.
    EXPECT_TRUE(Look(t, p, kWhite, 3, 4).hit);

    // Bounds beyond 9000 are kept as 9000 (the wrong-way bound not at all).
    t.StoreTable(p, 3, kWhite, 5, 0, 9990, kBoundLower);
    EXPECT_EQ(Look(t, p, kWhite, 0, 3).score, 9000);
    t.StoreTable(q, 3, kWhite, 5, 0, -9990, kBoundUpper);
    EXPECT_EQ(Look(t, q, kWhite, 0, 3).score, -9000);
    t.StoreTable(p, 7, kWhite, 5, 0, 9990, kBoundUpper);
    EXPECT_EQ(Look(t, p, kWhite, 0, 3).score, 9000);  // unchanged
    t.StoreTable(p, 7, kWhite, 5, 0, 11001, kBoundExact);
    EXPECT_EQ(Look(t, p, kWhite, 0, 3).score, 9000);  // beyond any mate: not stored
    t.StoreTable(p, -1, kWhite, 5, 0, 50, kBoundExact);
    EXPECT_EQ(Look(t, p, kWhite, 0, 3).score, 9000);  // negative depth: not stored
}

TEST(HashTable, GenerationsAndShallowEntries) {
    THashTable t;
    const TChessPosition p = Keyed(0x0BADF00D, 0x00C0FFEE);
    t.StoreTable(p, 6, kBlack, 0, M("g8f6"), -40, kBoundUpper);
    Probe r = Look(t, p, kBlack, 0, 6);
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.bound, kBoundUpper);

    // An entry of the previous search: its move and score, never a cut-off.
    t.NewSearch(false);
    r = Look(t, p, kBlack, 0, 6);
    EXPECT_FALSE(r.hit);
    EXPECT_TRUE(SameMove(r.move, M("g8f6")));
    EXPECT_EQ(r.score, -40);

    // The tag runs through four states and then comes back.
    t.NewSearch(false);
    t.NewSearch(false);
    t.NewSearch(false);
    EXPECT_TRUE(Look(t, p, kBlack, 0, 6).hit);

    // Shallow entries: two plies short forbids the null move, more than four
    // short drops the move as well.
    r = Look(t, p, kBlack, 0, 8, -40);
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(r.bound, kBoundNoNull);
    EXPECT_NE(r.move, 0u);
    r = Look(t, p, kBlack, 0, 8, -41);  // score above beta
    EXPECT_EQ(r.bound, kBoundUpper);
    r = Look(t, p, kBlack, 0, 11);
    EXPECT_EQ(r.move, 0u);
    EXPECT_EQ(r.bound, kBoundUpper);

    // A move-only entry gives its move and nothing else.
    t.StoreTable(p, 0, kBlack, 0, M("e7e5"), 0, kBoundMoveOnly);
    r = Look(t, p, kBlack, 0, 0);
    EXPECT_FALSE(r.hit);
    EXPECT_TRUE(SameMove(r.move, M("e7e5")));
    EXPECT_EQ(r.bound, kBoundMoveOnly);

    // Clearing empties the table.
    t.NewSearch(true);
    EXPECT_EQ(Look(t, p, kBlack, 0, 0).bound, kBoundUnknown);
    EXPECT_EQ(t.GenerationTag(), 1u << 21);
}

TEST(HashTable, CastlingEnPassantAndSideSeparatePositions) {
    THashTable t;
    // The same men: castling rights and en-passant squares are not in the
    // key, only in the hash value.
    const TChessPosition rights = Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    const TChessPosition none = Fen("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1");
    const TChessPosition passed = Fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    const TChessPosition plain = Fen("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(rights.key[0], none.key[0]);
    ASSERT_EQ(passed.key[0], plain.key[0]);

    t.StoreTable(rights, 4, kWhite, 0, M("e1g1"), 10, kBoundExact);
    t.StoreTable(passed, 4, kWhite, 0, M("e5d6"), 20, kBoundExact);
    EXPECT_EQ(Look(t, none, kWhite, 0, 0).bound, kBoundUnknown);
    EXPECT_EQ(Look(t, plain, kWhite, 0, 0).bound, kBoundUnknown);
    EXPECT_EQ(Look(t, rights, kBlack, 0, 0).bound, kBoundUnknown);  // other half
    t.StoreTable(none, 4, kWhite, 0, M("a1a8"), 30, kBoundExact);
    t.StoreTable(plain, 4, kWhite, 0, M("e1d2"), 40, kBoundExact);
    t.StoreTable(rights, 4, kBlack, 0, M("e8c8"), 50, kBoundExact);
    EXPECT_EQ(Look(t, rights, kWhite, 0, 4).score, 10);
    EXPECT_EQ(Look(t, passed, kWhite, 0, 4).score, 20);
    EXPECT_EQ(Look(t, none, kWhite, 0, 4).score, 30);
    EXPECT_EQ(Look(t, plain, kWhite, 0, 4).score, 40);
    EXPECT_EQ(Look(t, rights, kBlack, 0, 4).score, 50);
    EXPECT_TRUE(SameMove(Look(t, rights, kBlack, 0, 4).move, M("e8c8")));
}

TEST(HashTable, ReplacementInABucket) {
    THashTable t;
    // Three positions of one bucket with different locks.
    const TChessPosition a = Keyed(0x00100005, 0x00000020);
    const TChessPosition b = Keyed(0x00200005, 0x00000020);
    const TChessPosition c = Keyed(0x00300005, 0x00000020);
    auto depthOf = [&](const TChessPosition& p) {
        Probe r = Look(t, p, kWhite, 0, 0);
        return r.bound == kBoundUnknown ? -1 : r.score;  // score holds the depth below
    };
    t.StoreTable(a, 9, kWhite, 0, 0, 9, kBoundExact);   // empty bucket: first entry
    t.StoreTable(b, 2, kWhite, 0, 0, 2, kBoundExact);   // only the first is current: second
    EXPECT_EQ(depthOf(a), 9);
    EXPECT_EQ(depthOf(b), 2);
    t.StoreTable(c, 5, kWhite, 0, 0, 5, kBoundExact);   // both current, first deeper: second
    EXPECT_EQ(depthOf(a), 9);
    EXPECT_EQ(depthOf(b), -1);
    EXPECT_EQ(depthOf(c), 5);
    t.StoreTable(b, 0, kWhite, 0, 0, 0, kBoundMoveOnly);  // a move-only entry takes the first
    EXPECT_EQ(depthOf(a), -1);
    t.StoreTable(c, 1, kWhite, 0, M("a2a3"), 1, kBoundLower);  // its own lock: rewritten in place
    EXPECT_EQ(depthOf(c), 1);
    EXPECT_EQ(t.LastStoredMove(), M("a2a3"));
    // After a new search neither is current: the first is replaced.
    t.NewSearch(false);
    t.StoreTable(a, 3, kWhite, 0, 0, 3, kBoundExact);
    EXPECT_EQ(depthOf(a), 3);
    EXPECT_EQ(depthOf(b), -1);
    EXPECT_EQ(depthOf(c), 1);
}

TEST(HashTable, TheHashBitsOfTheLockChooseTheEntry) {
    THashTable t;
    // One bucket, the same hash bits, different key bits: the second is
    // stored beside the first, but a probe settles on the first entry and
    // then misses on its key bits.
    const TChessPosition a = Keyed(0x00100005, 0x00000020);
    const TChessPosition b = Keyed(0x00100005, 0x00000040);
    t.StoreTable(a, 4, kWhite, 0, 0, 11, kBoundExact);
    t.StoreTable(b, 4, kWhite, 0, 0, 22, kBoundExact);
    EXPECT_TRUE(Look(t, a, kWhite, 0, 4).hit);
    EXPECT_EQ(Look(t, a, kWhite, 0, 4).score, 11);
    const Probe r = Look(t, b, kWhite, 0, 4);
    EXPECT_FALSE(r.hit);
    EXPECT_EQ(r.bound, kBoundUnknown);
    // Storing b again finds its own lock in the second entry and keeps a.
    t.StoreTable(b, 6, kWhite, 0, 0, 33, kBoundExact);
    EXPECT_EQ(Look(t, a, kWhite, 0, 4).score, 11);
}

TEST(HashTable, StorePvFollowsTheLineWhileLegal) {
    THashTable t;
    const TChessPosition start = StartPosition();
    const std::uint32_t line[] = {M("e2e4"), M("e7e5"), M("e1e2"), M("g1f3"), M("b8c6"), 0};
    t.StorePv(start, line, kWhite);
    TChessPosition p = start;
    int side = kWhite;
    for (int i = 0; i < 3; ++i) {
        const Probe r = Look(t, p, side, 0, 0);
        EXPECT_EQ(r.bound, kBoundMoveOnly) << i;
        EXPECT_TRUE(SameMove(r.move, line[i])) << i;
        MakeMove(p, line[i]);
        side ^= 1;
    }
    // e1e2 was the last legal move (Black to move would be wrong for g1f3).
    EXPECT_EQ(Look(t, p, side, 0, 0).bound, kBoundUnknown);
}

TEST(HashTable, HistoryCreditsAgingAndPoorMoves) {
    THashTable t;
    const TChessPosition before = StartPosition();
    const std::uint32_t quiet = M("g1f3");
    TChessPosition after = before;
    MakeMove(after, quiet);
    const int i = THashTable::HistoryIndex(quiet, kWhiteKnight);
    EXPECT_EQ(i, 0x25 * 16 + (kWhiteKnight & 15));
    EXPECT_EQ(THashTable::HistoryIndex(quiet | kMoveCapture, kWhiteKnight), i + 2048);

    EXPECT_EQ(t.HistoryScore(quiet, before), 0);
    EXPECT_FALSE(t.IsHistoryPoor(quiet, after));  // tried 1, cut 1
    t.CreditHistory(quiet, 3, before, true);
    EXPECT_EQ(t.HistoryScore(quiet, before), 9);
    EXPECT_EQ(t.TriedAt(i), 2);
    EXPECT_EQ(t.CutAt(i), 2);
    for (int k = 0; k < 6; ++k) t.CreditHistory(quiet, 0, before, false);  // tried 8, cut 2
    EXPECT_EQ(t.HistoryScore(quiet, before), 9);
    EXPECT_FALSE(t.IsHistoryPoor(quiet, after));  // 2 / 8 = 25%
    t.CreditHistory(quiet, 0, before, false);      // 2 / 9 = 22%
    EXPECT_TRUE(t.IsHistoryPoor(quiet, after));

    // Captures and promotions earn history but are not counted as tried.
    const TChessPosition capture = [] {
        TChessPosition p;
        bool white = true;
        ReadFen(p, "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", white);
        return p;
    }();
    const std::uint32_t takes = M("e4d5") | kMoveCapture;
    const int c = THashTable::HistoryIndex(takes, kWhitePawn);
    t.CreditHistory(takes, 2, capture, true);
    EXPECT_EQ(t.HistoryAt(c), 4);
    EXPECT_EQ(t.TriedAt(c), 1);

    // Aging: history halves for all before passing 16000, tried and cut
    // counts become half plus one.
    for (int k = 0; k < 7; ++k) t.CreditHistory(takes, 40, capture, true);  // 4 + 7 x 1600
    EXPECT_EQ(t.HistoryAt(c), 11204);
    t.CreditHistory(takes, 70, capture, true);  // 11204 + 4900 > 16000
    EXPECT_EQ(t.HistoryAt(c), 5602 + 4900);
    EXPECT_EQ(t.HistoryScore(quiet, before), 4);
    for (int k = t.TriedAt(i); k < 16000; ++k) t.CreditHistory(quiet, 0, before, false);
    EXPECT_EQ(t.TriedAt(i), 16000);
    t.CreditHistory(quiet, 0, before, true);
    EXPECT_EQ(t.TriedAt(i), 8001 + 1);
    EXPECT_EQ(t.CutAt(i), 2 + 1);
    EXPECT_EQ(t.TriedAt(0), 1);  // 1 / 2 + 1

    t.ClearHistory();
    EXPECT_EQ(t.HistoryAt(c), 0);
    EXPECT_EQ(t.TriedAt(i), 1);
    EXPECT_EQ(t.CutAt(i), 1);
}
