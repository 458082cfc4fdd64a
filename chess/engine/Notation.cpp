/*
 * Builds the algebraic text of a move from the position before it, then plays the move so that the
 * opponent's replies can decide the suffix. MoveToSan does the work and changes the position it is
 * given. MoveSan runs it on a copy, and PvToSan runs it repeatedly on one copy, so each move of a
 * line is read from the position its predecessors left.
 */
#include "Notation.h"

#include "MoveGen.h"

namespace korvane::chess {

std::string MoveToSan(TChessPosition& p, std::uint32_t move, bool& moverWasBlack) {
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    const std::uint8_t man = p.At(from);
    moverWasBlack = IsBlackMan(man);
    if (!IsWhiteMan(man) && !IsBlackMan(man)) return MoveToText(move);
    const int side = moverWasBlack ? kBlack : kWhite;
    const int kind = KindOf(man);
    // An en passant capture lands on an empty square and shows only through enPassant, which must
    // be read before MakeMove clears it.
    const bool capture = p.At(to) != kEmpty || (kind == kPawn && to == p.enPassant);

    std::string san;
    if (kind == kKing && (to - from == 2 || from - to == 2)) {
        san = FileOf(to) == 6 ? "O-O" : "O-O-O";
    } else if (kind == kPawn) {
        if (capture) {
            san += static_cast<char>('a' + FileOf(from));
            san += 'x';
        }
        san += SquareToText(to);
        if (move & kMovePromotion) {
            san += '=';
            san += "NBRQ"[PromotionKind(move) - kKnight];
        }
    } else {
        san += "..KPNBRQ"[kind];
        // Every other man of the same code that can go there: one on another
        // file calls for the from-file, one on the same file for the
        // from-rank (with one of each, both are written).
        std::uint32_t moves[kMaxMoves];
        // The generator returns legal moves, so a pinned twin that cannot go there causes no extra
        // letter. A negative result skips the loop.
        const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
        bool fileNeeded = false, rankNeeded = false;
        for (int i = 0; i < n; ++i) {
            const int f = MoveFrom(moves[i]);
            if (MoveTo(moves[i]) != to || f == from || p.At(f) != man) continue;
            if (FileOf(f) == FileOf(from)) rankNeeded = true;
            else fileNeeded = true;
        }
        if (fileNeeded) san += static_cast<char>('a' + FileOf(from));
        if (rankNeeded) san += static_cast<char>('1' + RankOf(from));
        if (capture) san += 'x';
        san += SquareToText(to);
    }

    MakeMove(p, move);
    const int opponent = side ^ 1;
    const bool check = InCheck(p, opponent) != 0;
    // A negative count means no legal reply, and check then tells mate from stalemate.
    const bool noMove = CountLegalMoves(p, opponent) < 0;
    if (check) san += noMove ? "#" : "+";
    else if (noMove) san += "=";
    return san;
}

std::string MoveSan(const TChessPosition& p, std::uint32_t move) {
    TChessPosition copy = p;
    bool black = false;
    return MoveToSan(copy, move, black);
}

std::string PvToSan(const TChessPosition& p, const std::uint32_t* moves) {
    TChessPosition copy = p;
    std::string text;
    for (int i = 0; i < 64 && moves[i] != 0; ++i) {
        bool black = false;
        text += ' ';
        text += MoveToSan(copy, moves[i], black);
        if (black) text += '.';
    }
    return text;
}

}  // namespace korvane::chess
