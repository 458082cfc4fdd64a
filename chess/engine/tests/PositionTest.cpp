/*
 * Checks that a chess position and everything derived from it stay consistent while FEN texts are
 * read and written, moves are made and the board is mirrored. Most tests read a FEN into a
 * TChessPosition, play coordinate moves on a copy and compare single fields with values worked out
 * by hand. The side to move is not kept in the record, so it travels beside it as a flag or side
 * number. MakeMove updates keys, material, man lists and line counts as it goes, and one test
 * holds some of them against a full recomputation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoveGen.h"
#include "Position.h"

using namespace korvane::chess;

namespace {

// A failed read is reported with its FEN but does not stop the test, so the caller still gets a
// position back. Callers that pass no pointer must know the side to move themselves.
TChessPosition Read(const std::string& fen, bool* whiteToMove = nullptr) {
    TChessPosition p{};
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white)) << fen;
    if (whiteToMove) *whiteToMove = white;
    return p;
}

// Plays coordinate moves from p, alternating sides from White.
TChessPosition Play(TChessPosition p, const std::vector<const char*>& moves, int side = kWhite) {
    for (const char* text : moves) {
        std::uint32_t move = 0;
        // The word made from the text holds squares and promotion only. IsLegalMove hands back
        // through its last argument the word that MakeMove gets, so the text's own word is never
        // played.
        EXPECT_TRUE(IsLegalMove(p, static_cast<std::uint32_t>(TextToMove(text)), side, &move)) << text;
        MakeMove(p, move);
        // Works because the two side numbers are 0 and 1. A line that starts with Black needs side
        // passed in.
        side ^= 1;
    }
    return p;
}

int Sq(const char* text) { return TextToSquare(text); }

}  // namespace

TEST(Position, FenReadsAndWritesBack) {
    const char* const fens[] = {
        kStartFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
        "8/8/8/8/8/8/8/8 b - - 0 1",
    };
    for (const char* fen : fens) {
        bool white = false;
        const TChessPosition p = Read(fen, &white);
        // The position does not supply the full-move number, so it is passed in. The 1 matches the
        // last field of each text in the list.
        EXPECT_EQ(WriteFen(p, white, 1), fen);
    }
    // The start position's man lists: White from a1 up, Black from h8 down.
    const TChessPosition start = StartPosition();
    // Men are listed by square, skipping the king: a1, b1, c1 and d1 take slots 0 to 3, so f1 gets
    // slot 4. Fifteen men fill slots 0 to 14, which puts the end mark in slot 15.
    EXPECT_EQ(start.men[kWhite][0], Sq("a1"));
    EXPECT_EQ(start.men[kWhite][4], Sq("f1"));  // the king is not listed
    EXPECT_EQ(start.men[kBlack][0], Sq("h8"));
    EXPECT_EQ(start.men[kWhite][15], kSlotEnd);
    // A pawn counts 1, not 100, and the king adds nothing. The sum is 8 + 640 + 672 + 1024 + 1008
    // = 3352.
    EXPECT_EQ(start.material[kWhite], 8 + 2 * 320 + 2 * 336 + 2 * 512 + 1008);
    EXPECT_EQ(start.signature[kWhite], 16u | 2u << 8 | 2u << 12 | 2u << 16 | 1u << 20 | 7u << 24);
    // The middle index picks files (0) or ranks (1), and the last argument is the file or rank
    // counted from 0.
    EXPECT_EQ(LineCount(start.lines[kBlack][0], 0), 1);  // rook on the a-file
    EXPECT_EQ(LineCount(start.lines[kBlack][1], 7), 3);  // two rooks and the queen on rank 8
    EXPECT_EQ(BoardToString(start), "rnbqkbnrpppppppp................................PPPPPPPPRNBQKBNR");
}

TEST(Position, FenEdgeCases) {
    bool white = false;
    TChessPosition p = Read("8/8/8/8/8/8/8/8 w", &white);
    EXPECT_TRUE(white);
    EXPECT_EQ(BoardToString(p), std::string(64, '.'));
    EXPECT_EQ(p.castling, 0u);
    EXPECT_EQ(p.enPassant, kNoSquare);

    // Too short: the start position.
    p = Read("", &white);
    EXPECT_EQ(WriteFen(p, white, 1), kStartFen);

    // Castling "-" with an en-passant square keeps the square.
    p = Read("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_EQ(p.enPassant, Sq("d6"));
    // An impossible en-passant field is ignored: wrong rank for the side,
    // no pawn that could have passed it, or an occupied square.
    for (const char* fen : {"4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1",
                            "4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1", "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1",
                            "4k3/8/8/3pP3/8/8/8/4K3 w - z9 0 1"}) {
        // In order: d3 lies on the wrong side for White to move, d5 has no black pawn, d7 is still
        // occupied so the pawn cannot have come from there, d6 is wrong with Black to move, and z9
        // is no square.
        EXPECT_EQ(Read(fen).enPassant, kNoSquare) << fen;
    }

    // A text without a valid side is refused and changes nothing.
    p = StartPosition();
    // Set to the opposite of the start position's side, so that a refused read that still wrote
    // the flag would show up.
    white = false;
    EXPECT_FALSE(ReadFen(p, "8/8/8/8/8/8/8/8 x KQkq - 0 1", white));
    EXPECT_FALSE(ReadFen(p, "8/8/8/8/8/8/8/8/8/8", white));
    EXPECT_FALSE(white);
    EXPECT_EQ(WriteFen(p, true, 1), kStartFen);

    // Malformed placements never write outside the board.
    for (const char* fen : {"rnbqkbnrrrrr/pppppppppppp/8/8/8/8/8/8/8/8/8/8/K w - - 0 1",
                            "//////////////////k w - - 0 1", "99999999999k w - - 0 1"}) {
        TChessPosition q{};
        ASSERT_TRUE(ReadFen(q, fen, white)) << fen;
        // Squares are numbered 16 * rank + file, so h8 is 7 * 16 + 7 = 119 and numbers such as 8
        // to 15 lie beside the board. Every byte that is not a real square must still hold
        // kOffBoard; a rank that ran too far would have overwritten one.
        for (int i = 0; i < kBoardBytes; ++i)
            if (i < kBoardOffset || i - kBoardOffset > 119 || !OnBoard(i - kBoardOffset))
                ASSERT_EQ(q.board[i], kOffBoard) << fen;
    }
}

TEST(Position, EnPassantSquareOnlyWhenAPawnCanTake) {
    TChessPosition p = Play(StartPosition(), {"e2e4"});
    EXPECT_EQ(p.enPassant, kNoSquare);
    // White's pawn on e5 stands beside f5 and can take on f6, so the square is recorded. After
    // e2e4 alone no black pawn could reach e3.
    p = Play(StartPosition(), {"e2e4", "d7d5", "e4e5", "f7f5"});
    EXPECT_EQ(p.enPassant, Sq("f6"));
    EXPECT_EQ(WriteFen(p, true, 3), "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
    // Taking en passant removes the pawn behind the square.
    p = Play(p, {"e5f6"});
    EXPECT_EQ(p.At(Sq("f5")), kEmpty);
    EXPECT_EQ(p.At(Sq("f6")), kWhitePawn);
    EXPECT_EQ(p.material[kBlack], StartPosition().material[kBlack] - 1);
}

TEST(Position, CastlingRightsFollowKingsAndRooks) {
    const char* const fen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    struct Case {
        std::vector<const char*> moves;
        std::uint32_t rights;
    };
    // The rights listed are those that must remain. Moving the king costs White both of its
    // rights, while a rook move costs only the right on that rook's side.
    const Case cases[] = {
        {{"h1h2"}, kWhiteQueenSide | kBlackKingSide | kBlackQueenSide},
        {{"a1a8"}, kWhiteKingSide | kBlackKingSide},  // the rook leaves a1 and takes on a8
        {{"e1e2"}, kBlackKingSide | kBlackQueenSide},
        {{"e1g1", "e8c8"}, 0},
    };
    for (const Case& c : cases) {
        const TChessPosition p = Play(Read(fen), c.moves);
        EXPECT_EQ(p.castling, c.rights) << c.moves[0];
    }
    // Castling moves the rook too, and the keys agree with a rebuilt record.
    TChessPosition p = Play(Read(fen), {"e1g1", "e8c8"});
    // The string starts at a8 and runs rank by rank, so offset 0 is rank 8 and offset 56, after
    // seven ranks of eight, is rank 1.
    EXPECT_EQ(BoardToString(p).substr(0, 8), "..kr...r");
    EXPECT_EQ(BoardToString(p).substr(56, 8), "R....RK.");
    // Recomputing on a copy gives an independent value for what MakeMove changed step by step. Any
    // new incremental field needs the same agreement between the two.
    TChessPosition rebuilt = p;
    RecomputeDerived(rebuilt);
    EXPECT_EQ(p.key[0], rebuilt.key[0]);
    EXPECT_EQ(p.lines[kWhite][0], rebuilt.lines[kWhite][0]);
    // Castling is expected to leave the clock at 0, although it is neither a capture nor a pawn
    // move.
    EXPECT_EQ(p.halfMoveClock, 0);
}

TEST(Position, PromotionAndEvenTrades) {
    TChessPosition p = Read("1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    const int before = p.material[kWhite];
    p = Play(p, {"a7a8q"});
    // The queen's 1008 comes in and the pawn's 1 goes out. The knight on b8 is not touched.
    EXPECT_EQ(p.material[kWhite], before + 1007);
    // The new queen on a8 is counted on both its file and its rank.
    EXPECT_EQ(LineCount(p.lines[kWhite][0], 0), 1);
    EXPECT_EQ(LineCount(p.lines[kWhite][1], 7), 1);
    EXPECT_EQ(SigCount(p.signature[kWhite], kSigQueens), 1);
    EXPECT_EQ(p.men[kWhite][0], Sq("a8"));  // the pawn's slot
    // With the last pawn gone the pawn keys return to zero, so the kings and the other pieces
    // still on the board have no part in them.
    EXPECT_EQ(p.pawnKey[0], 0u);
    EXPECT_EQ(p.pawnKey[1], 0u);

    struct Case {
        const char* fen;
        const char* move;
        bool even;
    };
    // A trade of minor pieces counts as even although their values, 320 and 336, differ. Pawn for
    // pawn does not, despite being equal.
    const Case cases[] = {
        {"4k3/8/8/3b4/8/4N3/8/4K3 w - - 0 1", "e3d5", true},   // knight takes bishop
        {"4k3/8/8/3n4/8/8/6B1/4K3 w - - 0 1", "g2d5", true},   // bishop takes knight
        {"4k3/8/8/3q4/8/8/8/3QK3 w - - 0 1", "d1d5", true},    // queen takes queen
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", false},  // pawn takes pawn
        {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", "d1d5", false},   // rook takes knight
        {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", "d1c3", false},     // no capture
    };
    for (const Case& c : cases) {
        const TChessPosition q = Play(Read(c.fen), {c.move});
        // The field holds the square of the capture rather than a flag, and kNoSquare when the
        // last move was no even trade.
        EXPECT_EQ(q.evenTrade, c.even ? MoveTo(static_cast<std::uint32_t>(TextToMove(c.move))) : kNoSquare) << c.fen;
    }
}

TEST(Position, NullMoveClearsTheTransientFields) {
    // This line ends with en-passant square f6 set, so the test can see the null move clear it.
    TChessPosition p = Play(StartPosition(), {"e2e4", "d7d5", "e4e5", "f7f5"});
    const std::uint32_t key = p.key[0];
    MakeMove(p, 0);
    EXPECT_EQ(p.enPassant, kNoSquare);
    EXPECT_EQ(p.lastMove, 0u);
    EXPECT_EQ(p.halfMoveClock, 0);
    // The turn passes and the en-passant square goes, yet key[0] stays: the null move folds
    // neither change into it.
    EXPECT_EQ(p.key[0], key);
}

TEST(Position, SquareAndMoveTexts) {
    EXPECT_EQ(SquareToText(0), "a1");
    EXPECT_EQ(SquareToText(119), "h8");
    // 8 is the number just past h1, 120 the one just past h8, and 0x6F has file 15.
    for (int bad : {-1, 8, 120, 0x6F, 255}) EXPECT_EQ(SquareToText(bad), "") << bad;
    EXPECT_EQ(TextToSquare("e4"), 0x34);
    for (const char* bad : {"", "e", "e44", "i1", "a0", "a9", "E4"}) EXPECT_EQ(TextToSquare(bad), -1) << bad;

    const std::uint32_t queen = static_cast<std::uint32_t>(TextToMove("e7e8q"));
    EXPECT_EQ(MoveFrom(queen), Sq("e7"));
    EXPECT_EQ(MoveTo(queen), Sq("e8"));
    EXPECT_TRUE(queen & kMovePromotion);
    EXPECT_EQ(PromotionKind(queen), kQueen);
    // Without a suffix no promotion flag is set, even for a move to the last rank. Failure is -1,
    // so the result must be tested before it is cast to unsigned.
    EXPECT_EQ(TextToMove("e7e8"), static_cast<std::int32_t>(MoveWord(Sq("e7"), Sq("e8"))));
    EXPECT_EQ(TextToMove("e2"), -1);
    EXPECT_EQ(TextToMove("e2x4"), -1);
    for (const char* text : {"e2e4", "a7a8n", "h2h1b", "b7c8r", "g7g8q"})
        EXPECT_EQ(MoveToText(static_cast<std::uint32_t>(TextToMove(text))), text);
}

TEST(Position, MirrorAndSymmetries) {
    TChessPosition p = Read("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K1R1 w Qkq - 0 1");
    TChessPosition m = p;
    MirrorPosition(m);
    // Mirroring turns the ranks over and swaps the colours, and castling rights follow: Qkq
    // becomes KQq. Files stay as they are.
    EXPECT_EQ(WriteFen(m, true, 1), "r3k1r1/pppbbppp/2n2q1P/1P2p3/3pn3/BN2PNP1/P1PPQPB1/R3K2R w KQq - 0 1");
    EXPECT_EQ(m.material[kWhite], p.material[kBlack]);
    MirrorPosition(m);
    EXPECT_EQ(m.key[0], p.key[0]);
    EXPECT_EQ(m.castling, p.castling);

    // These helpers number squares 0 to 63 as 8 * rank + file, unlike the 0 to 119 numbering of
    // the board. Here e2 is 12, not 0x14.
    EXPECT_EQ(MirrorRank(0), 56);
    EXPECT_EQ(MirrorFile(0), 7);
    EXPECT_EQ(MirrorDiagonal(1), 8);
    EXPECT_EQ(FlipMoveRanks(12 << 6 | 28), 52 << 6 | 36);  // e2e4 -> e7e5
    // Distance is counted in king steps, the larger of the file and rank differences: a1 to h8 is
    // 7, b2 to c3 is 1.
    EXPECT_EQ(SquareDistance(0, 63), 7);
    EXPECT_EQ(SquareDistance(9, 18), 1);

    // The reference lands in a1-d1-d4; the others follow it.
    struct Case {
        int in[4];
        int out[4];
    };
    const Case cases[] = {
        {{63, 0, 7, 56}, {0, 63, 56, 7}},  // h8: ranks, then files mirrored
        {{8, 1, 16, 9}, {1, 8, 2, 9}},     // a2: the a1-h8 diagonal
        {{4, 0, 8, 60}, {3, 7, 15, 59}},   // e1: files
        {{27, 0, 1, 2}, {27, 0, 1, 2}},    // d4: already in the triangle
    };
    for (const Case& c : cases) {
        int r = c.in[0], a = c.in[1], b = c.in[2], d = c.in[3];
        // All four squares are changed in place by the mirrorings the first one needs, which keeps
        // their relation to each other. For h8, 63 goes to 7 and then 0, while 7 goes to 63 and
        // then 56.
        NormaliseForSymmetry(r, a, b, d);
        EXPECT_EQ((std::vector<int>{r, a, b, d}), (std::vector<int>(c.out, c.out + 4))) << c.in[0];
    }
}

TEST(Position, KeysIgnoreTheWayAPositionWasReached) {
    // Both lines bring out the same four knights in a different order, so the keys must match. No
    // pawn moves, so the pawn key must still be that of the start position.
    const TChessPosition a = Play(StartPosition(), {"g1f3", "g8f6", "b1c3", "b8c6"});
    const TChessPosition b = Play(StartPosition(), {"b1c3", "b8c6", "g1f3", "g8f6"});
    EXPECT_EQ(a.key[0], b.key[0]);
    EXPECT_EQ(a.key[1], b.key[1]);
    EXPECT_NE(a.key[0], StartPosition().key[0]);
    EXPECT_EQ(a.pawnKey[0], StartPosition().pawnKey[0]);
}
