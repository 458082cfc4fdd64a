/*
 * Checks the text written for moves in standard algebraic notation, singly and as a line. Single
 * moves start as coordinates such as g1f3, are matched against the legal moves of a FEN position
 * and then turned into text. Two further tests use the start position: one plays moves on the same
 * board one after another, so each result depends on the move before it, and one writes a whole
 * line while the board it starts from stays as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "MoveGen.h"
#include "Notation.h"
#include "Position.h"

using namespace korvane::chess;

namespace {

std::string San(const std::string& fen, const char* text) {
    TChessPosition p{};
    bool white = true;
    EXPECT_TRUE(ReadFen(p, fen, white)) << fen;
    std::uint32_t move = 0;
    // The coordinates hold only squares and a promotion letter. IsLegalMove writes the matching
    // generated move into move, with flags such as castling or en passant, and that one goes to
    // MoveSan.
    EXPECT_TRUE(IsLegalMove(p, static_cast<std::uint32_t>(TextToMove(text)), white ? kWhite : kBlack, &move))
        << fen << " " << text;
    // p is still the position before the move here, although a suffix such as + or # describes the
    // position after it.
    return MoveSan(p, move);
}

}  // namespace

TEST(Notation, SanOfEveryKindOfMove) {
    struct Case {
        const char* fen;
        const char* move;
        const char* san;
    };
    // Suffixes: + is check, # is mate and a closing = is stalemate, so Qf7= leaves the king on h8
    // unattacked but without a move. In e8=Q the = marks a promotion instead. En passant is
    // written like any pawn capture, exd6.
    const Case cases[] = {
        {kStartFen, "g1f3", "Nf3"},
        {kStartFen, "e2e4", "e4"},
        // Another knight on another file: the file; on the same file: the rank;
        // one of each (even when the rank alone would tell them apart): both.
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
        {"4k3/8/8/8/8/1N6/8/1N2K3 w - - 0 1", "b1d2", "N1d2"},
        {"4k3/8/8/8/8/1N6/8/1N2KN2 w - - 0 1", "b1d2", "Nb1d2"},
        {"4k3/8/8/8/8/1N3N2/8/1N2K3 w - - 0 1", "b1d2", "Nb1d2"},
        // A pinned knight does not count as a second one.
        {"k3r3/8/8/8/1N6/4N3/8/4K3 w - - 0 1", "b4d5", "Nd5"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
        {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8q", "e8=Q"},
        {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8n", "e8=N"},
        {"3qk3/4P3/8/8/8/8/8/K7 w - - 0 1", "e7d8r", "exd8=R+"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8", "Rxa8+"},
        {"8/8/2k5/8/8/8/4K3/R6R w - - 0 1", "a1d1", "Rad1"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
        {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2", "d8h4", "Qh4#"},
        {"7k/8/5QK1/8/8/8/8/8 w - - 0 1", "f6f7", "Qf7="},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1d2", "Kd2"},
    };
    for (const Case& c : cases) EXPECT_EQ(San(c.fen, c.move), c.san) << c.fen << " " << c.move;
}

TEST(Notation, MoveToSanPlaysTheMoveAndTellsTheMover) {
    TChessPosition p = StartPosition();
    // Starts as true so that the false expected after White's e4 must have been written by the
    // call.
    bool black = true;
    EXPECT_EQ(MoveToSan(p, static_cast<std::uint32_t>(TextToMove("e2e4")), black), "e4");
    EXPECT_FALSE(black);
    EXPECT_EQ(p.At(TextToSquare("e4")), kWhitePawn);
    EXPECT_EQ(MoveToSan(p, static_cast<std::uint32_t>(TextToMove("e7e5")), black), "e5");
    EXPECT_TRUE(black);
    // A move from an empty square is written in coordinates, not played.
    const std::string before = BoardToString(p);
    // After e4 and e5 nothing stands on d4.
    EXPECT_EQ(MoveToSan(p, static_cast<std::uint32_t>(TextToMove("d4d5")), black), "d4d5");
    EXPECT_EQ(BoardToString(p), before);
}

TEST(Notation, LineOfMoves) {
    // The call passes no count, so the closing 0 marks the end of the line.
    const std::uint32_t line[] = {static_cast<std::uint32_t>(TextToMove("e2e4")),
                                  static_cast<std::uint32_t>(TextToMove("e7e5")),
                                  static_cast<std::uint32_t>(TextToMove("g1f3")), 0};
    const TChessPosition start = StartPosition();
    // Each move follows a space, and a full stop after Black's move closes the pair: " e4 e5" and
    // then ". Nf3".
    EXPECT_EQ(PvToSan(start, line), " e4 e5. Nf3");
    EXPECT_EQ(BoardToString(start), BoardToString(StartPosition()));
}
