#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MoveGen.h"
#include "Perft.h"
#include "Position.h"
#include "Random.h"

using namespace korvane::chess;

namespace {

struct Game {
    TChessPosition p;
    int side;
};

Game FromFen(const std::string& fen) {
    Game s{};
    bool white = true;
    EXPECT_TRUE(ReadFen(s.p, fen, white)) << fen;
    s.side = white ? kWhite : kBlack;
    return s;
}

std::vector<std::string> LegalMoveTexts(const std::string& fen) {
    Game s = FromFen(fen);
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(s.p, s.side, moves, InCheck(s.p, s.side), true);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(MoveToText(moves[i]));
    std::sort(texts.begin(), texts.end());
    return texts;
}

bool HasMove(const std::vector<std::string>& moves, const std::string& text) {
    return std::find(moves.begin(), moves.end(), text) != moves.end();
}

const char* const kSecondPosition = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

}  // namespace

// Node counts of the legal move tree, each below a check descriptor worked
// out by GivesCheck at every node, as the search does.
TEST(MoveGen, PerftCountsMatchKnownValues) {
    struct Case {
        const char* fen;
        int depth;
        std::uint64_t nodes;
    };
    const Case cases[] = {
        {kStartFen, 1, 20},
        {kStartFen, 2, 400},
        {kStartFen, 3, 8902},
        {kStartFen, 4, 197281},
        {kSecondPosition, 1, 48},
        {kSecondPosition, 2, 2039},
        {kSecondPosition, 3, 97862},
        // En passant that would expose the king along its rank; rook checks.
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        // Promotions with captures, castling rights of one side only.
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    };
    for (const Case& c : cases) {
        Game s = FromFen(c.fen);
        EXPECT_EQ(Perft(s.p, s.side, c.depth, InCheck(s.p, s.side)), c.nodes) << c.fen << " depth " << c.depth;
    }
}

// Random games from several positions: at every position the check
// descriptor agrees with a full attack test, every generated move leaves the
// mover's king safe, the untested king moves of the fast generation are the
// only difference to the full one, and the incrementally kept fields agree
// with fields rebuilt from the board.
TEST(MoveGen, RandomGamesKeepEveryInvariant) {
    korvane::Random rng(20261217);
    const char* const starts[] = {
        kStartFen,
        kSecondPosition,
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
    };
    int positions = 0;
    for (const char* fen : starts) {
        for (int game = 0; game < 25; ++game) {
            Game s = FromFen(fen);
            int check = InCheck(s.p, s.side);
            for (int ply = 0; ply < 120; ++ply, ++positions) {
                ASSERT_EQ(check != 0, InCheck(s.p, s.side) != 0) << WriteFen(s.p, s.side == kWhite, 1);

                std::uint32_t full[kMaxMoves];
                std::uint32_t fast[kMaxMoves];
                const int n = GenerateMoves(s.p, s.side, full, check, true);
                const int nFast = GenerateMoves(s.p, s.side, fast, check, false);
                std::vector<std::uint32_t> kept;
                for (int i = 0; i < nFast; ++i) {
                    if (fast[i] & kMoveKingUntested) {
                        const std::uint32_t m = fast[i] & ~kMoveKingUntested;
                        if (!TestMoveLegal(s.p, m, false)) continue;
                        kept.push_back(m);
                    } else {
                        kept.push_back(fast[i]);
                    }
                }
                ASSERT_EQ(std::vector<std::uint32_t>(full, full + std::max(n, 0)), kept)
                    << WriteFen(s.p, s.side == kWhite, 1);
                if (n < 0) break;

                for (int i = 0; i < n; ++i) {
                    TChessPosition after = s.p;
                    MakeMove(after, full[i]);
                    ASSERT_EQ(InCheck(after, s.side), 0)
                        << MoveToText(full[i]) << " in " << WriteFen(s.p, s.side == kWhite, 1);
                    ASSERT_EQ(GivesCheck(after, full[i]) != 0, InCheck(after, s.side ^ 1) != 0)
                        << MoveToText(full[i]) << " in " << WriteFen(s.p, s.side == kWhite, 1);
                }

                const std::uint32_t move = full[rng.below(n)];
                MakeMove(s.p, move);
                check = GivesCheck(s.p, move);
                s.side ^= 1;

                TChessPosition rebuilt = s.p;
                RecomputeDerived(rebuilt);
                const TChessPosition& kept2 = s.p;
                ASSERT_EQ(kept2.key[0], rebuilt.key[0]);
                ASSERT_EQ(kept2.key[1], rebuilt.key[1]);
                ASSERT_EQ(kept2.pawnKey[0], rebuilt.pawnKey[0]);
                ASSERT_EQ(kept2.pawnKey[1], rebuilt.pawnKey[1]);
                for (int side = 0; side < 2; ++side) {
                    ASSERT_EQ(kept2.king[side], rebuilt.king[side]);
                    ASSERT_EQ(kept2.material[side], rebuilt.material[side]);
                    ASSERT_EQ(kept2.signature[side], rebuilt.signature[side]);
                    ASSERT_EQ(kept2.lines[side][0], rebuilt.lines[side][0]);
                    ASSERT_EQ(kept2.lines[side][1], rebuilt.lines[side][1]);
                    std::vector<int> a, b;
                    for (int i = 0; i < 16 && kept2.men[side][i] != kSlotEnd; ++i)
                        if (kept2.men[side][i] != kSlotCaptured) a.push_back(kept2.men[side][i]);
                    for (int i = 0; i < 16 && rebuilt.men[side][i] != kSlotEnd; ++i) b.push_back(rebuilt.men[side][i]);
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    ASSERT_EQ(a, b) << "man list of side " << side;
                }
            }
        }
    }
    EXPECT_GT(positions, 5000);
}

TEST(MoveGen, CastlingNeverThroughOrOutOfCheck) {
    // A rook on f8 covers f1: no king-side castling; queen side still fine.
    auto moves = LegalMoveTexts("5r2/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_FALSE(HasMove(moves, "e1g1"));
    EXPECT_TRUE(HasMove(moves, "e1c1"));
    // In check from e8: neither side.
    moves = LegalMoveTexts("4r3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_FALSE(HasMove(moves, "e1g1"));
    EXPECT_FALSE(HasMove(moves, "e1c1"));
    // Only b1 attacked: queen-side castling is allowed.
    moves = LegalMoveTexts("1r6/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_TRUE(HasMove(moves, "e1c1"));
    // d1 attacked: not allowed; Black likewise through f8.
    moves = LegalMoveTexts("3r4/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_FALSE(HasMove(moves, "e1c1"));
    moves = LegalMoveTexts("r3k2r/8/8/8/8/8/8/5R1K b kq - 0 1");
    EXPECT_FALSE(HasMove(moves, "e8g8"));
    EXPECT_TRUE(HasMove(moves, "e8c8"));
    // No right, or a man in the way: no castling.
    moves = LegalMoveTexts("8/8/8/8/8/8/8/RN2K2R w K - 0 1");
    EXPECT_TRUE(HasMove(moves, "e1g1"));
    EXPECT_FALSE(HasMove(moves, "e1c1"));
}

TEST(MoveGen, PinnedMenKeepOnlyMovesAlongThePin) {
    // Knight on e2 pinned by the rook on e8: no knight move at all.
    auto moves = LegalMoveTexts("k3r3/8/8/8/8/8/4N3/4K3 w - - 0 1");
    for (const auto& m : moves) EXPECT_NE(m.substr(0, 2), "e2") << m;
    // Bishop on c3 pinned by the bishop on a5 keeps b4 and the capture.
    moves = LegalMoveTexts("k7/8/8/b7/8/2B5/8/4K3 w - - 0 1");
    std::vector<std::string> bishop;
    for (const auto& m : moves)
        if (m.substr(0, 2) == "c3") bishop.push_back(m);
    EXPECT_EQ(bishop, (std::vector<std::string>{"c3a5", "c3b4", "c3d2"}));
}

TEST(MoveGen, EnPassantThatExposesTheKingIsRefused) {
    // Along the rank: both pawns leave rank 5.
    EXPECT_FALSE(HasMove(LegalMoveTexts("8/8/8/K2pP2r/8/8/8/7k w - d6 0 1"), "e5d6"));
    // Along a diagonal: the taken pawn was the only man between b2 and g7.
    EXPECT_FALSE(HasMove(LegalMoveTexts("4k3/6b1/8/3Pp3/8/8/1K6/8 w - e6 0 2"), "d5e6"));
    // A harmless one is generated.
    EXPECT_TRUE(HasMove(LegalMoveTexts("4k3/8/8/3Pp3/8/8/1K6/8 w - e6 0 2"), "d5e6"));
}

TEST(MoveGen, KnightContactCheckIsAnsweredByCaptureOrKingMove) {
    // After ...Nf3+ (descriptor of a contact check by the knight on f3).
    Game s = FromFen("4k3/8/8/8/8/5n2/3PPP2/2B1KB1R w - - 0 1");
    const int check = kCheckContact + 1024 * TextToSquare("f3") + kLineKnight;
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(s.p, s.side, moves, check, false);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(MoveToText(moves[i]));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"e1d1", "e2f3"}));
}

TEST(MoveGen, MateStalemateAndLongMoveLists) {
    // 1.f3 e5 2.g4 Qh4: White is mated.
    Game s = FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_EQ(CountLegalMoves(s.p, kWhite), kMated);
    s = FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(CountLegalMoves(s.p, kBlack), kStalemated);
    // 218 legal moves; the king's moves come after the two hundredth.
    s = FromFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    EXPECT_EQ(CountLegalMoves(s.p, kWhite), 218);
    EXPECT_TRUE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove("f1e2")), kWhite));
    // A position is not mate while a king move remains.
    s = FromFen("8/8/8/8/8/8/6r1/4K2r w - - 0 1");
    EXPECT_EQ(CountLegalMoves(s.p, kWhite), kMated);
    s = FromFen("8/8/8/8/8/8/6r1/4K3 w - - 0 1");
    EXPECT_GT(CountLegalMoves(s.p, kWhite), 0);
    // An empty board: no move, no check. A missing king attacks nothing.
    s = FromFen("8/8/8/8/8/8/8/8 w");
    EXPECT_EQ(CountLegalMoves(s.p, kWhite), kStalemated);
    s = FromFen("7K/8/8/8/8/8/8/8 w");
    EXPECT_EQ(CountLegalMoves(s.p, kWhite), 3);
    EXPECT_EQ(CountLegalMoves(s.p, kBlack), kStalemated);
}

TEST(MoveGen, IsLegalMoveNeedsThePromotionPiece) {
    Game s = FromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    std::uint32_t legal = 0;
    for (const char* text : {"b7b8q", "b7b8r", "b7b8b", "b7b8n"}) {
        EXPECT_TRUE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove(text)), kWhite, &legal)) << text;
        EXPECT_EQ(MoveToText(legal), text);
    }
    EXPECT_FALSE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove("b7b8")), kWhite));
    EXPECT_FALSE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove("e1e2q")), kBlack));
    // The generated move carries its flags.
    s = FromFen("4k3/8/8/3Pp3/8/8/8/4K2R w K e6 0 1");
    ASSERT_TRUE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove("d5e6")), kWhite, &legal));
    EXPECT_TRUE(legal & kMoveEnPassant);
    ASSERT_TRUE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove("e1g1")), kWhite, &legal));
    EXPECT_TRUE(legal & kMoveCastle);
}

TEST(MoveGen, GivesCheckDescribesTheCheck) {
    constexpr int kContact = -1;  // a contact check from the move's to-square
    struct Case {
        const char* fen;  // before the move
        const char* move;
        int expected;
        int contactBits;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", kLineRank, 0},
        {"4k3/8/8/8/8/8/8/3RK3 w - - 0 1", "d1d8", kContact, kLineRank},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", 0, 0},
        {"4k3/8/8/8/4N3/8/8/4K3 w - - 0 1", "e4d6", kContact, kLineKnight},
        {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", "f1b5", kLineDiagonal, 0},
        {"4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", "d5d6", 0, 0},
        {"4k3/8/3P4/8/8/8/8/4K3 w - - 0 1", "d6d7", kContact, kLineKnight | kLineDiagonal},
        {"4k3/8/8/4N3/8/8/8/4RK2 w - - 0 1", "e5c4", kLineFile, 0},
        {"3k4/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", kCheckFull, 0},
        {"3k4/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", 0, 0},
        {"4r2k/8/8/8/4P3/8/8/4K3 b - - 0 1", "e8e4", kLineFile, 0},
    };
    for (const Case& c : cases) {
        Game s = FromFen(c.fen);
        std::uint32_t move = 0;
        ASSERT_TRUE(IsLegalMove(s.p, static_cast<std::uint32_t>(TextToMove(c.move)), s.side, &move)) << c.move;
        MakeMove(s.p, move);
        const int expected = c.expected == kContact ? kCheckContact + 1024 * MoveTo(move) + c.contactBits : c.expected;
        EXPECT_EQ(GivesCheck(s.p, move), expected) << c.fen << " " << c.move;
    }
}

TEST(MoveGen, CaptureGeneratorListsCapturesAndQueenPromotions) {
    Game s = FromFen("3rk3/2P5/8/3p4/4P3/8/8/4K3 w - - 0 1");
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateWhiteCaptures(s.p, moves);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(MoveToText(moves[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"e4d5", "c7d8q", "c7c8q"}));
    for (int i = 0; i < n; ++i) EXPECT_TRUE(moves[i] & kMoveCaptureGenPawn);
}
