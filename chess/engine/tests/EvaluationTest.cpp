#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EndgameScore.h"
#include "EvalPositions.h"
#include "Evaluation.h"
#include "MoveGen.h"
#include "PawnStructure.h"
#include "Position.h"
#include "Random.h"
#include "StaticExchange.h"

using namespace korvane::chess;

namespace {

// Far above any score: the lazy exits never fire.
constexpr int kNoLazy = 1000000;

struct Game {
    TChessPosition p;
    int side;
};

Game FromFen(const std::string& fen) {
    Game g{};
    bool white = true;
    EXPECT_TRUE(ReadFen(g.p, fen, white)) << fen;
    g.side = white ? kWhite : kBlack;
    return g;
}

int Evaluate(const Game& g, int bound = kNoLazy) { return EvaluatePosition(g.p, bound, g.side); }
int Evaluate(const std::string& fen) { return Evaluate(FromFen(fen)); }

Game Mirrored(const Game& g) {
    Game m = g;
    MirrorPosition(m.p);
    m.side = g.side ^ 1;
    return m;
}

// The fixed set and positions reached from it by random legal play.
std::vector<Game> TestSet() {
    std::vector<Game> set;
    for (const char* fen : kEvalPositions) set.push_back(FromFen(fen));
    korvane::Random random(20261217);
    const int fixed = static_cast<int>(set.size());
    for (int i = 0; i < 30; ++i) {
        Game g = set[i % fixed];
        const int plies = 2 + random.below(12);
        for (int k = 0; k < plies; ++k) {
            std::uint32_t moves[kMaxMoves];
            const int n = GenerateMoves(g.p, g.side, moves, InCheck(g.p, g.side), true);
            if (n <= 0) break;
            MakeMove(g.p, moves[random.below(n)]);
            g.side ^= 1;
        }
        set.push_back(g);
    }
    return set;
}

}  // namespace

// ------------------------------------------------------ static exchange --

TEST(StaticExchange, ValuesOfCaptures) {
    struct Case {
        const char* fen;
        const char* move;
        int value;
    };
    const Case cases[] = {
        // Pawn takes knight, undefended and defended.
        {"4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 320},
        {"4k3/8/4p3/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 320},
        // Knight takes a pawn defended by one or two pawns, either colour.
        {"4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", -170},
        {"4k3/8/3p1p2/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", -220},
        {"4k3/8/5n2/8/4P3/3P4/8/4K3 b - - 0 1", "f6e4", -170},
        // Queen takes a pawn-defended rook.
        {"4k3/8/3p4/4r3/8/8/8/Q3K3 w - - 0 1", "a1e5", -446},
        // Rook takes a queen, undefended and defended by a rook.
        {"4k3/8/8/8/q7/8/8/R3K3 w - - 0 1", "a1a4", 1008},
        {"r3k3/8/8/8/q7/8/8/R3K3 w - - 0 1", "a1a4", 496},
        // Rook takes rook with a second rook behind: both sides join in.
        {"r3k3/8/8/r7/8/8/R7/R3K3 w - - 0 1", "a2a5", 512},
        // The rook behind the queen comes after it: taking the queen back
        // loses, so the knight is won outright.
        {"3rk3/3q4/8/3n4/5N2/8/8/3RK3 w - - 0 1", "d1d5", 320},
        // En passant.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 47},
    };
    for (const Case& c : cases) {
        Game g = FromFen(c.fen);
        const TChessPosition before = g.p;
        std::uint32_t move = 0;
        ASSERT_TRUE(IsLegalMove(g.p, static_cast<std::uint32_t>(TextToMove(c.move)), g.side, &move)) << c.fen;
        EXPECT_EQ(StaticExchange(g.p, move, g.side), c.value) << c.fen << " " << c.move;
        EXPECT_EQ(0, std::memcmp(before.board, g.p.board, sizeof before.board)) << "board restored: " << c.fen;
    }
}

// ---------------------------------------------------------- pawn structure --

TEST(PawnStructure, NoPawnsGivesEmptyInformation) {
    const Game g = FromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    TPawnCache cache;
    TPawnInfo info;
    info.score = 99;
    info.files[0] = 7;
    EvaluatePawns(g.p, info, &cache);
    EXPECT_EQ(info.score, 0);
    EXPECT_EQ(info.middle, 0);
    EXPECT_EQ(info.files[0] | info.files[1], 0);
    EXPECT_EQ(info.passed[0][0], 255);
    EXPECT_EQ(info.passed[1][0], 255);
    EXPECT_EQ(info.closure, 0);
}

TEST(PawnStructure, ScoresOfSmallStructures) {
    struct Case {
        const char* fen;
        int score, middle;
    };
    const Case cases[] = {
        // Lone pawn on e4: 98 + 28 passed - 16 isolated; middle game 18 - 28 / 8.
        {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", 110, 15},
        // Doubled passed pawns e4 and e5: the rear one as alone (110), the
        // front one 100 + 48 - 16 - 6 - 30 = 96, and two pawns more than the
        // other side cost 8.
        {"4k3/8/8/4P3/4P3/8/8/4K3 w - - 0 1", 110 + 96 - 8, 15 + 17 - 6},
        // Pawns on all eight files of the second rank: 8 x 96, 2 each for a
        // neighbour on the same rank, 154 passed + 2 connected each, 8 x 7
        // for the extra pawns and 4 for all eight files.
        {"4k3/8/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", 8 * 96 + 16 + 154 + 16 - 56 - 4, 4 - 18},
        // Candidate: e4 beside d4 against a lone d6 pawn gains (28 - 10) / 2;
        // d4 100, e4 100 + 9, the isolated d6 96 - 16.
        {"4k3/8/3p4/8/3PP3/8/8/4K3 w - - 0 1", 200 + 9 - 80, 36 - 2 - 8},
        // Backward d3 (c4 ahead of it, e5 guarding d4) loses 20; c4 is a
        // connected passed pawn (98 + 31 + 4); e5 isolated on a file without
        // White pawns (98 - 16 - 8).
        {"4k3/8/8/4p3/2P5/3P4/8/4K3 w - - 0 1", 133 + 76 - 74, -4 + 8 - 18},
    };
    for (const Case& c : cases) {
        const Game g = FromFen(c.fen);
        TPawnInfo info;
        ComputePawnInfo(g.p, info);
        EXPECT_EQ(info.score, c.score) << c.fen;
        EXPECT_EQ(info.middle, c.middle) << c.fen;
        // The same pawns with colours swapped give the negated terms.
        TPawnInfo mirrored;
        ComputePawnInfo(Mirrored(g).p, mirrored);
        EXPECT_EQ(mirrored.score, -c.score) << c.fen;
        EXPECT_EQ(mirrored.middle, -c.middle) << c.fen;
    }
}

TEST(PawnStructure, PassedListsClosureAndShelter) {
    // White's b5 is passed (h5 is not), and so is Black's a3; the blocked
    // d4/d5 and e4/e5 pairs close the centre.
    const Game g = FromFen("6k1/5ppp/8/1P1pp2P/3PP3/p7/6PP/6K1 w - - 0 1");
    TPawnInfo info;
    ComputePawnInfo(g.p, info);
    EXPECT_EQ(info.passed[kWhite][0], ToPlain(TextToSquare("b5")));
    EXPECT_EQ(info.passed[kWhite][1], 255);
    EXPECT_EQ(info.passed[kBlack][0], ToPlain(TextToSquare("a3")));
    EXPECT_EQ(info.closure, 3);
    EXPECT_EQ(info.shelter[kWhite][0], 2);   // g2 h2, no f-pawn: index 12 + 3
    EXPECT_EQ(info.shelter[kBlack][0], 0);   // f7 g7 h7 unmoved
    EXPECT_EQ(info.storm[kBlack][0], 0);
    EXPECT_EQ(info.lowFile, 0);
    EXPECT_EQ(info.highFile, 7);
}

// -------------------------------------------------------------- evaluation --

TEST(Evaluation, StartPositionIsEvenForBothSides) {
    Game g = FromFen(kStartFen);
    const int white = Evaluate(g);
    g.side = kBlack;
    EXPECT_EQ(Evaluate(g), white);
    EXPECT_EQ(white, 0);
}

TEST(Evaluation, ColourMirrorScoresTheSame) {
    for (const Game& g : TestSet()) {
        const Game m = Mirrored(g);
        EXPECT_EQ(Evaluate(g), Evaluate(m)) << WriteFen(g.p, g.side == kWhite, 1);
    }
}

TEST(Evaluation, SmallEndings) {
    struct Case {
        const char* fen;
        int score;
    };
    const Case cases[] = {
        // A lone minor piece cannot win: 1 for its side.
        {"1k6/8/8/8/8/8/2N5/4K3 w - - 0 1", 1},
        {"1k6/8/8/8/8/8/2N5/4K3 b - - 0 1", -1},
        {"1k6/8/8/8/3b4/8/8/4K3 b - - 0 1", 1},
        {"1k6/8/8/8/3b4/8/8/4K3 w - - 0 1", -1},
        // Rook against rook: a quarter of the kings' centre difference:
        // (centre[b8] 36 - centre[e1] 31) / 4.
        {"1k2r3/8/8/8/8/8/8/R3K3 w - - 0 1", 1},
        {"1k2r3/8/8/8/8/8/8/R3K3 b - - 0 1", -1},
        {"7k/8/8/4r3/8/8/8/R2K4 w - - 0 1", (41 - 31) / 4},
        // Bare kings.
        {"7k/8/8/8/8/8/8/K7 w - - 0 1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.fen), c.score) << c.fen;
}

// Whole scores worked out term by term: the colour-mirror test cannot see a
// wrong number in a table, these can.
TEST(Evaluation, ScoresWorkedTermByTerm) {
    struct Case {
        const char* fen;
        int score;
    };
    const Case cases[] = {
        // Rook ending, P 259. Pawns even (98 each). White 512 ahead:
        // 3 x 8 - 0 + 36 = 60. Rook d1: 493 + mobility[12] 110 - 100, open
        // file 24, K + rook[d1] 8. Endgame: K := activity (span 12, both
        // kings on g and their first rank: 8 - 8) = 0.
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 40", 60 + 503 + 24},
        // Middle game, P 1525 + 350. Pawns even (f2 and c7 candidates).
        // W: queen d1 5 + 1011 - 1 - 3 = 1012, rook f1 493 + 91 - 100 = 484;
        // B: rook e8 493 + 108 - 100 + 24 open file, queen d8 1012.
        // K: rooks 5 - 8, shelter squares g2 f2 + 4, c7 - 2, storms 2
        // against 2, king placement kingmg[c8] 20 - kingmg[g1] 0, development
        // 4 against 4 with both queens home: 19, faded (1875 - 1600) / 600
        // to 8. Attacks: AW 6 (queen on the next file) + 2 storm, AB 6
        // (rook file) + 2 storm: attack[4] 2 each.
        {"2kqr3/ppp3pp/8/8/8/8/PP3PPP/3Q1RK1 w - - 0 1", (1012 + 484 + 2) - (525 + 1012 + 2) + 8},
        // Pawns only. a2: 96 + 22 - 6 isolated; h5: 100 + 58 - 6; two pawns
        // up: - 8; pawn score 256. h5 with kings: own[5][dist 5] 0 -
        // enemy[5][dist 4] 2. K := activity (span 7) 8 x 1 - 8 x 3 = -16;
        // 16 per pawn. With White to move h5 wins the race (3 < 4): + 600;
        // with Black to move the king is one nearer and it does not.
        {"8/3k4/8/7P/8/8/P7/4K3 w - - 0 1", 256 - 2 + 32 - 16 + 600},
        {"8/3k4/8/7P/8/8/P7/4K3 b - - 0 1", -(256 - 2 + 32 - 16)},
        // Bishop and knight against king: W := 540 + 3 x corner[c3] 24
        // (dark bishop) = 612, + attack[4] 2 from the knight's tropism 8.
        // K: centre[c3] 4 - centre[a1] 41 - 2 x dist 2 + 12 for the bishop.
        // Correction for bishop and knight against nothing: 10.
        {"8/8/8/8/8/2k5/8/K1BN4 w - - 0 1", 612 + 2 + (4 - 41 - 4 + 12) - 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Evaluate(c.fen), c.score) << c.fen;
        // The same with colours swapped.
        EXPECT_EQ(Evaluate(Mirrored(FromFen(c.fen))), c.score) << c.fen;
    }
}

TEST(Evaluation, TrappedBishopAndOppositeBishops) {
    // The bishop on a7 beside a Black pawn on b6, against the same bishop on
    // b8: table 2 against 1, mobility 1 square (85) against 7 (108), and 100
    // for the trap.
    const int a7 = Evaluate("7k/B7/1p6/8/8/8/8/7K w - - 0 1");
    const int b8 = Evaluate("1B5k/8/1p6/8/8/8/8/7K w - - 0 1");
    EXPECT_EQ(a7 - b8, (2 - 1) + (85 - 108) - 100);
    // The same for Black on a2 with a White pawn on b3.
    EXPECT_EQ(Evaluate("7k/8/8/8/8/1P6/b7/7K b - - 0 1"), a7);

    // Bishops of opposite colours with pawns besides: 6/8 of the score of
    // the same position with bishops of one colour (both bishops blocked, so
    // that every other term is equal).
    const int same = Evaluate("3k3b/6p1/8/8/8/8/1P4P1/B2K4 w - - 0 1");
    const int opposite = Evaluate("3k3b/6p1/8/8/8/8/1P4P1/3K3B w - - 0 1");
    EXPECT_NE(same, 0);
    EXPECT_EQ(opposite, same * 6 / 8);
}

TEST(Evaluation, LazyExitsOnMaterial) {
    // White a rook up with pawns on both sides.
    const Game g = FromFen("r3k3/pppp4/8/8/8/8/PPPP4/R3K2R w - - 0 1");
    bool lazy = false;
    const int full = EvaluatePosition(g.p, kNoLazy, kWhite, &lazy);
    EXPECT_FALSE(lazy);
    // Material alone: 512 + 0 pawns; 400 below it is returned.
    EXPECT_EQ(EvaluatePosition(g.p, 0, kWhite, &lazy), 512 - 400);
    EXPECT_TRUE(lazy);
    // Between the two margins: the pawn-based exit, 200 below.
    TPawnInfo info;
    ComputePawnInfo(g.p, info);
    const int withPawns = info.score + info.middle + 512;
    EXPECT_EQ(EvaluatePosition(g.p, withPawns - 250, kWhite, &lazy), withPawns - 200);
    EXPECT_TRUE(lazy);
    EXPECT_EQ(EvaluatePosition(g.p, kNoLazy, kWhite, &lazy), full);
    EXPECT_FALSE(lazy);
}

TEST(Evaluation, CachesDoNotChangeScores) {
    const std::vector<Game> set = TestSet();
    SetEvaluationCaches(false, false);
    std::vector<int> plain;
    for (const Game& g : set) plain.push_back(Evaluate(g));
    SetEvaluationCaches(true, true);
    std::vector<int> order(set.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    korvane::Random random(7);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(order.begin(), order.end(), random.engine());
        for (const int i : order) {
            Game g = set[i];
            EXPECT_EQ(Evaluate(g), plain[i]) << WriteFen(g.p, g.side == kWhite, 1);
        }
    }
}

TEST(Evaluation, KnightJitterIsZeroOrOnePerSquare) {
    const Game g = FromFen("4k3/8/8/8/3N4/8/8/4K2R w - - 0 1");
    const int base = Evaluate(g);
    korvane::Random random(3);
    bool changed = false;
    for (int i = 0; i < 20; ++i) {
        RandomiseKnightTable(true, random);
        const int v = Evaluate(g);
        EXPECT_TRUE(v == base || v == base + 1) << v;
        changed |= v != base;
    }
    EXPECT_TRUE(changed);
    RandomiseKnightTable(false, random);
    EXPECT_EQ(Evaluate(g), base);
}
