#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "EndgameTables.h"
#include "MoveGen.h"
#include "Position.h"
#include "Tables.h"

using namespace korvane::chess;
using namespace korvane::chess::tablegen;

namespace {

const std::string kTablesDir = KORVANE_ENDGAME_TABLES_DIR;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Deflate(const std::string& bytes) {
    return Compress(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The same position with colours and ranks swapped, and with files mirrored.
std::string ColourMirror(const std::string& fen) {
    TChessPosition p;
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white));
    MirrorPosition(p);
    return WriteFen(p, !white, 1);
}

std::string FileMirror(const std::string& fen) {
    TChessPosition p, q;
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white));
    ReadFen(q, "8/8/8/8/8/8/8/8 w - - 0 1", white);
    EXPECT_TRUE(ReadFen(p, fen, white));
    for (int sq = 0; sq < 64; ++sq) q.At(ToSquare(MirrorFile(sq))) = p.At(ToSquare(sq));
    RecomputeDerived(q);
    return WriteFen(q, white, 1);
}

ProbeAnswer Probe(const std::string& fen) {
    TChessPosition p;
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white)) << fen;
    return ProbePosition(p, white ? kWhite : kBlack);
}

class EndgameTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(InitEndgameTables());
        ASSERT_TRUE(LoadKrpkrTableFrom(kTablesDir + "/Chess.bin"));
    }
};

// The quick table made again from nothing gives the committed bytes, and its
// every position agrees with a look-ahead into the solved successors and,
// where a short search can tell, with that search.
TEST_F(EndgameTables, KpkRegeneratesToTheCommittedBytesAndIsConsistent) {
    Solver solver(2);
    const StoredTable& kpk = *FindStoredTable("kpk");
    const std::vector<std::uint8_t> bits = BuildTable(solver, kpk);
    EXPECT_EQ(Compress(bits), ReadBytes(kTablesDir + "/kpk.z"));

    const std::string bytes(bits.begin(), bits.end());
    const CheckReport look = CheckConsistency(solver, kpk, bytes, 0, 1, solver.Pool());
    EXPECT_EQ(look.checked, static_cast<std::uint64_t>(kKpkBits));
    EXPECT_EQ(look.mismatches, 0u) << look.firstMismatch;

    // The check sees a single wrong bit: White to move wins with the king on
    // the sixth in front of its pawn (Kd6, Pd5 against Kd8).
    std::string wrong = bytes;
    const std::int64_t n = KpkIndex(43, 35, 59, true);
    ASSERT_TRUE((wrong[static_cast<std::size_t>(n / 8)] >> (n % 8)) & 1);
    wrong[static_cast<std::size_t>(n / 8)] ^= static_cast<char>(1 << (n % 8));
    const CheckReport broken = CheckConsistency(solver, kpk, wrong, 0, 1, solver.Pool());
    EXPECT_EQ(broken.mismatches, 1u);
    EXPECT_NE(broken.firstMismatch.find("3k4/8/3K4/3P4/8/8/8/8 w"), std::string::npos) << broken.firstMismatch;

    const CheckReport search = CheckBySearch(kpk, bytes, 600, 7, 5, solver.Pool());
    EXPECT_GT(search.decided, 40u);
    EXPECT_EQ(search.mismatches, 0u) << search.firstMismatch;
}

// Positions from the endgame manuals (the rules as R. Fine, Basic Chess
// Endings, 1941, states them for each balance; the Lucena and Philidor
// positions and the trebuchet as every manual gives them), with the answer
// the probe must give, checked as given, with colours swapped and with files
// mirrored.
TEST_F(EndgameTables, TextbookPositionsAnswerRightInEveryOrientation) {
    struct Case {
        const char* fen;
        const char* table;
        int answer;
        const char* source;
    };
    const Case cases[] = {
        // King and pawn against king: the opposition; with the kings face
        // to face, the side to move gives way.
        {"8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", "kpk", 0, "opposition, White to move: draw"},
        {"8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", "kpk", 1, "opposition, Black to move: White wins"},
        // The king on the sixth rank in front of its pawn wins whoever moves.
        {"3k4/8/3K4/3P4/8/8/8/8 w - - 0 1", "kpk", 1, "king on the sixth, White to move"},
        {"3k4/8/3K4/3P4/8/8/8/8 b - - 0 1", "kpk", 1, "king on the sixth, Black to move"},
        // A rook pawn with the defending king in the corner is a draw.
        {"8/1k6/8/P4K2/8/8/8/8 w - - 0 1", "kpk", 0, "rook pawn, defender at the corner"},
        // Bishop of the wrong colour for a rook pawn: the king in the
        // corner holds the draw.
        {"k7/8/8/P7/2K5/4B3/8/8 w - - 0 1", "kbpk", 1, "wrong bishop, defender in the corner: draw"},
        {"8/8/PK3k2/2B5/8/8/8/8 w - - 0 1", "kbpk", 0, "wrong bishop, defender too far: White wins"},
        // Rook against pawn: the attacking king in front of the pawn wins;
        // a pawn on its seventh rank beside its king, the other king far
        // away, draws.
        {"8/8/8/7R/8/k7/p7/1K6 w - - 0 1", "krkp", 1, "king blocks the pawn: White wins"},
        {"7K/8/8/8/8/8/1pk5/7R w - - 0 1", "krkp", 0, "pawn on its seventh with its king: draw"},
        // Queen against a bishop-file or rook-file pawn on its seventh rank
        // with the attacking king far away: the stalemate defence draws.
        {"K7/8/8/8/8/8/1kp5/7Q w - - 0 1", "kqkp", 1, "queen against c-pawn, king far: draw"},
        {"K7/8/8/8/8/8/k1p5/1Q6 w - - 0 1", "kqkp", 0, "the queen takes the pawn with check: win"},
        // Pawn against pawn: one pawn queens while the other is held by the
        // king; the trebuchet, where the side to move loses.
        {"7k/8/P7/7p/8/8/8/7K w - - 0 1", "kpkp", 1, "a-pawn queens, h-pawn held"},
        {"8/8/8/2Kp4/3Pk3/8/8/8 w - - 0 1", "kpkp", 0, "trebuchet, White to move loses"},
        {"8/8/8/2Kp4/3Pk3/8/8/8 b - - 0 1", "kpkp", 0, "trebuchet, Black to move loses"},
        // Rook against knight: mate on the edge; the knight beside its king
        // in the centre draws.
        {"k7/8/1K6/8/8/8/8/4n2R w - - 0 1", "krkn", 1, "mate in one"},
        {"8/8/8/4k3/4n3/8/8/K6R w - - 0 1", "krkn", 0, "knight beside its king: draw"},
        // Rook and pawn against rook: the Lucena position wins, the
        // Philidor position draws.
        {"1K6/1P2k3/8/8/8/8/2r5/3R4 w - - 0 1", "krpkr", 1, "Lucena"},
        {"4k3/R7/1r6/4K3/4P3/8/8/8 w - - 0 1", "krpkr", 0, "Philidor"},
    };
    for (const Case& c : cases) {
        for (const std::string& fen : {std::string(c.fen), ColourMirror(c.fen), FileMirror(c.fen)}) {
            const ProbeAnswer a = Probe(fen);
            ASSERT_NE(a.table, nullptr) << fen;
            EXPECT_STREQ(a.table->name, c.table) << fen;
            EXPECT_TRUE(a.covered) << c.source << ": " << fen;
            EXPECT_EQ(a.answer, c.answer) << c.source << ": " << fen << " (" << a.note << ")";
        }
    }
}

// With the queen side's king, the weak king, the queen and a pawn on a2 or
// c2 every covered position has a bit of its own, inside the table.
TEST(EndgameIndex, KqkpPositionsNeverShareABit) {
    std::vector<bool> seen(static_cast<std::size_t>(kKqkpBits), false);
    for (int pawn : {8, 10})
        for (int k = 0; k < 64; ++k)
            for (int w = 0; w < 64; ++w)
                for (int q = 0; q < 64; ++q) {
                    const std::int64_t n = KqkpIndex(k, q, w, pawn);
                    ASSERT_GE(n, 0);
                    ASSERT_LT(n, kKqkpBits);
                    ASSERT_FALSE(seen[static_cast<std::size_t>(n)]);
                    seen[static_cast<std::size_t>(n)] = true;
                }
    // Mirrored pawns (f2, h2) share the bits of their images; others are not covered.
    EXPECT_EQ(KqkpIndex(1, 2, 3, 13), KqkpIndex(6, 5, 4, 10));
    EXPECT_EQ(KqkpIndex(1, 2, 3, 9), -1);
    EXPECT_EQ(KqkpIndex(1, 2, 3, 18), -1);
}

TEST(EndgameIndex, CoverageRules) {
    // KBPK: a bishop that controls the queening square is not covered, nor a
    // pawn off the a-file other than b6, nor a weak king outside its area.
    EXPECT_GE(KbpkIndex(0, 32, 4, 56), 0);    // a5, bishop e1 (dark), king a8
    EXPECT_EQ(KbpkIndex(0, 32, 5, 56), -1);   // light bishop controls a8
    EXPECT_EQ(KbpkIndex(0, 39, 2, 63), -1);   // h5 pawn: dark bishop controls h8
    EXPECT_GE(KbpkIndex(0, 39, 5, 63), 0);    // h5 pawn with a light bishop
    EXPECT_EQ(KbpkIndex(0, 41, 4, 56), -1);   // b6: a dark bishop controls b8
    EXPECT_GE(KbpkIndex(0, 41, 5, 56), 0);
    EXPECT_EQ(KbpkIndex(0, 33, 4, 56), -1);   // b5
    EXPECT_EQ(KbpkIndex(0, 32, 4, 22), -1);   // weak king g3
    EXPECT_GE(KbpkIndex(0, 32, 4, 19), 0);    // d3
    EXPECT_FALSE(ProbeKbpk(0, 32, 5, 56));

    // KRPKR: every covered index lies inside the table; the king codes run
    // 0..7 around the pawn.
    std::int64_t highest = -1;
    std::set<std::int64_t> codes;
    for (int pawn = 24; pawn < 56; ++pawn) {
        if ((pawn & 7) >= 4) continue;
        for (int king = 0; king < 64; ++king)
            for (int weak = 16; weak < 64; weak += 47) {
                const std::int64_t n = KrpkrIndex(king, 63, pawn, 63, weak);
                if (n < 0) continue;
                highest = std::max(highest, n);
                if (pawn == 33 && weak == 16) codes.insert(n % 8);
            }
    }
    EXPECT_EQ(highest, kKrpkrBits - 1);
    EXPECT_EQ(codes.size(), 8u);
}

// KRPKR: the weak king on rank 1 or 2 answers -2, an uncovered position -1.
TEST_F(EndgameTables, KrpkrSpecialAnswers) {
    // Pawn e4, strong king e5 (above), rooks a7 and b6.
    const int pawn = 28, king = 36, rook = 48, weakRook = 41;
    EXPECT_EQ(ProbeKrpkr(king, rook, pawn, weakRook, 7), -2);    // h1
    EXPECT_EQ(ProbeKrpkr(king, rook, pawn, weakRook, 8), -2);    // a2
    EXPECT_GE(ProbeKrpkr(king, rook, pawn, weakRook, 60), 0);    // e8
    EXPECT_EQ(ProbeKrpkr(king + 16, rook, pawn, weakRook, 60), -1);  // king not next to the pawn
    EXPECT_EQ(ProbeKrpkr(king - 16, rook, pawn - 16, weakRook, 60), -1);  // pawn on rank 3
    EXPECT_EQ(Probe("8/R7/1r6/4K3/4P3/8/8/7k w - - 0 1").answer, -2);
}

TEST_F(EndgameTables, LoadKrpkrTableRefusesDamagedFiles) {
    const std::string dir = ::testing::TempDir();
    const std::string good = ReadBytes(kTablesDir + "/Chess.bin");
    ASSERT_FALSE(good.empty());
    const std::string table(kKrpkrBytes, '\x5a');
    struct Bad {
        const char* what;
        std::string bytes;
    };
    const Bad bad[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not zlib", std::string(4096, 'x')},
        {"one byte short", Deflate(table.substr(1))},
        {"one byte long", Deflate(table + "y")},
        {"last byte cut", good.substr(0, good.size() - 1)},
        {"junk after the stream", good + "junk"},
        {"far too large", std::string(kKrpkrBytes + (1 << 17), '\0')},
    };
    const std::string path = dir + "/endgame_bad_Chess.bin";
    for (const Bad& b : bad) {
        WriteBytes(path, b.bytes);
        EXPECT_FALSE(LoadKrpkrTableFrom(path)) << b.what;
    }
    std::remove(path.c_str());
    EXPECT_FALSE(LoadKrpkrTableFrom(dir + "/no_such_Chess.bin"));
    // The committed file still loads, and the table answers.
    EXPECT_TRUE(LoadKrpkrTableFrom(kTablesDir + "/Chess.bin"));
    EXPECT_TRUE(KrpkrTableLoaded());
    WriteBytes(path, Deflate(table));
    EXPECT_TRUE(LoadKrpkrTableFrom(path));
    std::remove(path.c_str());
    ASSERT_TRUE(LoadKrpkrTableFrom(kTablesDir + "/Chess.bin"));
}

}  // namespace
