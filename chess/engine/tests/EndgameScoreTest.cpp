#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndgameScore.h"
#include "EndgameTables.h"
#include "Evaluation.h"
#include "Position.h"

using namespace korvane::chess;

namespace {

struct Answer {
    bool given;
    int score;
};

Answer Score(const std::string& fen, int clock = -1) {
    TChessPosition p;
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white)) << fen;
    if (clock >= 0) p.halfMoveClock = clock;
    bool noAnswer = true;
    const int score = ScoreEndgame(p, white ? kWhite : kBlack, noAnswer);
    return {!noAnswer, score};
}

}  // namespace

TEST(EndgameScore, ExactlyTheFifteenKeysAreRecognised) {
    // Every material of up to two pieces and three pawns per side.
    std::vector<int> materials;
    const int pieces[] = {0, 320, 336, 512, 1008};
    for (const int a : pieces)
        for (const int b : pieces)
            for (int pawns = 0; pawns <= 3; ++pawns) materials.push_back(a + b + pawns);
    const std::uint32_t expected[] = {1,        65536,    65537,    337,      22085632, 66048,    33554433, 66544,
                                      66060289, 20972032, 33554752, 33554945, 33620480, 33555440, 66060800};
    int recognised = 0;
    for (const int w : materials) {
        for (const int b : materials) {
            const std::uint32_t key = static_cast<std::uint32_t>(b) * 65536u + static_cast<std::uint32_t>(w);
            if (EndgameSignature(key)) ++recognised;
        }
    }
    // Each key arises from several equal material sums in the list; count
    // distinct keys instead.
    recognised = 0;
    std::vector<std::uint32_t> seen;
    for (const int w : materials) {
        for (const int b : materials) {
            const std::uint32_t key = static_cast<std::uint32_t>(b) * 65536u + static_cast<std::uint32_t>(w);
            if (!EndgameSignature(key)) continue;
            bool known = false;
            for (const std::uint32_t k : seen) known |= k == key;
            if (!known) seen.push_back(key);
        }
    }
    EXPECT_EQ(seen.size(), 15u);
    for (const std::uint32_t key : expected) EXPECT_TRUE(EndgameSignature(key)) << key;
}

TEST(EndgameScore, WhoMustBeToMove) {
    // King and pawn against king: answered whichever side is to move.
    EXPECT_TRUE(Score("8/5k2/8/3K4/8/8/4P3/8 w - - 0 1").given);
    EXPECT_TRUE(Score("8/5k2/8/3K4/8/8/4P3/8 b - - 0 1").given);
    // Rook against knight: only with the rook side to move.
    EXPECT_TRUE(Score("8/8/4k3/8/2R5/8/3K1n2/8 w - - 0 1").given);
    EXPECT_FALSE(Score("8/8/4k3/8/2R5/8/3K1n2/8 b - - 0 1").given);
    // Queen against rook: only with the queen side to move.
    EXPECT_FALSE(Score("k6r/8/8/8/3K4/8/8/3Q4 b - - 0 1").given);
    // Rook against pawn: only with the strong side to move.
    EXPECT_FALSE(Score("8/8/8/8/8/2k5/2p5/K6R b - - 0 1").given);
    // Pawn against pawn with an en-passant square: no answer.
    EXPECT_FALSE(Score("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1").given);
    // Material without knowledge.
    EXPECT_FALSE(Score("4k3/8/8/8/8/8/8/3QK3 w - - 0 1").given);
}

TEST(EndgameScore, QueenAgainstRookFormula) {
    // Defending king a8 (72), kings 4 apart (7), rook 7 away (33), queen 7
    // away (0): 112 / 4 + 72 x 7 / 32 + 72 x 33 / 32 + 72 x 7 x 33 / 2048
    // + 400.
    const int expected = 28 + 15 + 74 + 8 + 400;
    EXPECT_EQ(Score("k6r/8/8/8/3K4/8/8/3Q4 w - - 0 1").score, expected);
    // Colours swapped: the same from Black's side.
    EXPECT_EQ(Score("3q4/8/8/3k4/8/8/8/K6R b - - 0 1").score, -expected);
    // The attacking king on the rook's rank costs 2.
    EXPECT_EQ(Score("k6r/8/8/8/8/8/8/3Q1K2 w - - 0 1").given, true);
}

TEST(EndgameScore, KnightEndingFormulaAndFading) {
    // Normalised to the knight side's king on d3: rook side's king e7, rook
    // f5, knight c7. 2 + 21 / 16 + kd[4] 6 - 20 / 2 - 4 - 2 + 192 = 185;
    // won: + 120 (rook and knight 13 apart), else - 160.
    const int expected = ProbeKrkn(52, 37, 19, 50) ? 185 + 120 : 185 - 160;
    const struct {
        const char* fen;
        int score;
    } cases[] = {{"8/8/4k3/8/2R5/8/3K1n2/8 w - - 0 1", expected}, {"8/8/4K3/8/2r5/8/3k1N2/8 b - - 0 1", -expected}};
    for (const auto& c : cases) {
        const Answer fresh = Score(c.fen, 0);
        const Answer late = Score(c.fen, 128);
        ASSERT_TRUE(fresh.given && late.given) << c.fen;
        EXPECT_EQ(fresh.score, c.score) << c.fen;
        EXPECT_EQ(late.score, c.score * 128 / 256) << c.fen;
    }
}

TEST(EndgameScore, KingAndPawnFromTheTable) {
    struct Case {
        const char* fen;
        int score;
    };
    // Pawn e4 (h = 60), defending king two from e5 (+10), attacking king on
    // e5 (0): s = 165. Won: s + 310; drawn: (s - 85) / 4.
    const Case cases[] = {
        {"8/4k3/8/4K3/4P3/8/8/8 w - - 0 1", 20},    // the defender has the opposition
        {"8/4k3/8/4K3/4P3/8/8/8 b - - 0 1", 475},
        {"8/8/8/4p3/4k3/8/4K3/8 b - - 0 1", -20},   // colours swapped
        {"8/8/8/4p3/4k3/8/4K3/8 w - - 0 1", -475},
        // King on the sixth in front of its pawn wins with either side to
        // move: pawn e5 (80), defender 2 from e6 (10), attacker on e6.
        {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", 80 + 10 + 95 + 310},
    };
    for (const Case& c : cases) {
        const Answer a = Score(c.fen);
        EXPECT_TRUE(a.given) << c.fen;
        EXPECT_EQ(a.score, c.score) << c.fen;
        // The evaluation hands this ending to the same score, for the side
        // to move.
        TChessPosition p;
        bool white = true;
        ReadFen(p, c.fen, white);
        EXPECT_EQ(EvaluatePosition(p, 1000000, white ? kWhite : kBlack), white ? c.score : -c.score) << c.fen;
    }
}

TEST(EndgameScore, RookAndPawnEndingFadesWithTheClock) {
    ASSERT_TRUE(LoadKrpkrTableFrom(std::string(KORVANE_ENDGAME_TABLES_DIR) + "/Chess.bin"));
    for (const char* fen : {"8/2k5/8/3P4/3K4/8/1R6/5r2 w - - 0 1", "5R2/1r6/8/3k4/3p4/8/2K5/8 b - - 0 1"}) {
        const Answer fresh = Score(fen, 0);
        const Answer late = Score(fen, 128);
        ASSERT_TRUE(fresh.given && late.given) << fen;
        EXPECT_NE(fresh.score, 0);
        EXPECT_EQ(late.score, fresh.score * 128 / 256) << fen;
    }
    // Only with the pawn side to move.
    EXPECT_FALSE(Score("8/2k5/8/3P4/3K4/8/1R6/5r2 b - - 0 1").given);
}

TEST(EndgameScore, OnePawnEndingsBothColours) {
    // Strong side to move; expected from the table's bit.
    const struct {
        const char* fen;
        int score;
    } cases[] = {
        // Rook against pawn c2: h 20 + 4 x 1 - 4 x 2 + 307 = 323.
        {"8/8/8/8/8/2k5/2p5/K6R w - - 0 1", ProbeKrkp(0, 7, 18, 10) ? 323 + 90 : (323 - 300) / 2},
        // Queen against pawn c2: 20 + 4 - 8 + 803 = 819.
        {"8/8/8/8/8/2k5/2p5/K6Q w - - 0 1", ProbeKqkp(0, 7, 18, 10) ? (819 - 680) / 2 : 819},
        // Bishop of the wrong colour with the a-pawn: 60 + 12 - 8 + 431 = 495.
        {"k7/8/8/8/P2B4/2K5/8/8 w - - 0 1", ProbeKbpk(18, 24, 27, 56) ? (495 - 420) / 3 : 495},
    };
    for (const auto& c : cases) {
        TChessPosition p;
        bool white = true;
        ASSERT_TRUE(ReadFen(p, c.fen, white));
        bool noAnswer = true;
        EXPECT_EQ(ScoreEndgame(p, kWhite, noAnswer), c.score) << c.fen;
        EXPECT_FALSE(noAnswer);
        // Colours swapped, Black to move: the same score from Black's side.
        MirrorPosition(p);
        EXPECT_EQ(ScoreEndgame(p, kBlack, noAnswer), -c.score) << c.fen;
        EXPECT_FALSE(noAnswer);
        // The weak side to move: no answer.
        ScoreEndgame(p, kWhite, noAnswer);
        EXPECT_TRUE(noAnswer) << c.fen;
    }
}
