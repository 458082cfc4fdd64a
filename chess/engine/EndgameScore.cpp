/*
 * Scores endings of three to five men with a rough formula which, except in queen against rook, a
 * table probe then corrects. ScoreEndgame picks the scorer by material key; the scorer reads both
 * sides' squares through MenOf, often with the board turned so that the stronger side plays
 * upward, and negates the result when that side is Black. Except in king and pawn against king and
 * in pawn against pawn, the stronger side must be to move; otherwise noAnswer is set.
 */
#include "EndgameScore.h"

#include <cstdlib>

#include "EndgameTables.h"

namespace korvane::chess {

const std::int16_t kCentreTable[64] = {
    41, 36, 32, 31, 31, 32, 36, 41,
    36, 26, 21, 20, 20, 21, 26, 36,
    32, 21, 4,  2,  2,  4,  21, 32,
    31, 20, 2,  0,  0,  2,  20, 31,
    31, 20, 2,  0,  0,  2,  20, 31,
    32, 21, 4,  2,  2,  4,  21, 32,
    36, 26, 21, 20, 20, 21, 26, 36,
    41, 36, 32, 31, 31, 32, 36, 41,
};

namespace {

// The knight ending measures the edge with the centre table.
const std::int16_t* const kEdge = kCentreTable;

// In these keys a pawn counts 1, a knight 320, a bishop 336, a rook 512 and a queen 1008. White
// rook and pawn against Black rook is 512 x 65536 + 513 = 33554945.
constexpr std::uint32_t kKeyKpk = 1, kKeyKkp = 65536, kKeyKpkp = 65537, kKeyKbpk = 337, kKeyKkbp = 22085632,
                        kKeyKrkp = 66048, kKeyKpkr = 33554433, kKeyKqkp = 66544, kKeyKpkq = 66060289,
                        kKeyKrkn = 20972032, kKeyKnkr = 33554752, kKeyKrpkr = 33554945, kKeyKrkrp = 33620480,
                        kKeyKqkr = 33555440, kKeyKrkq = 66060800;

constexpr int kKnightDistance[8] = {0, 0, 1, 3, 6, 10, 15, 21};

// The defending king of the queen against rook ending.
constexpr std::int16_t kQueenRookKing[64] = {
    72, 62, 40, 20, 20, 40, 62, 72,
    62, 50, 30, 10, 10, 30, 50, 62,
    40, 30, 7,  4,  4,  7,  30, 40,
    20, 10, 4,  0,  0,  4,  10, 20,
    20, 10, 4,  0,  0,  4,  10, 20,
    40, 30, 7,  4,  4,  7,  30, 40,
    62, 50, 30, 10, 10, 30, 50, 62,
    72, 62, 40, 20, 20, 40, 62, 72,
};
constexpr int kKingKing[8] = {30, 30, 30, 15, 7, 3, 1, 0};
constexpr int kKingRook[8] = {0, 5, 15, 25, 29, 31, 32, 33};
constexpr int kKingQueen[8] = {30, 30, 30, 25, 20, 15, 7, 0};

// Rook and pawn against rook: the pawn by its rank index, rooks by ring.
constexpr int kPawnRank[8] = {0, 75, 85, 100, 120, 145, 180, 0};
inline int RookRing(int q) {
    const int f = q & 7, r = q >> 3;
    int ring = f < 7 - f ? f : 7 - f;
    if (r < ring) ring = r;
    if (7 - r < ring) ring = 7 - r;
    return 3 - ring;
}

inline int Dist(int a, int b) { return SquareDistance(a, b); }
inline int RankIx(int q) { return q >> 3; }
inline int FileIx(int q) { return q & 7; }

// The men of one side in these endings (at most one of each kind besides
// the king), as plain squares; -1 when absent.
struct Side {
    int king = -1, pawn = -1, knight = -1, bishop = -1, rook = -1, queen = -1;
};

// With turn set, ^ 56 flips the ranks and keeps the files: e7 (52) becomes e2 (12), and Black's
// pawns then move up the board. Both sides of a position must be read with the same turn.
Side MenOf(const TChessPosition& p, int side, bool turn) {
    Side s;
    auto plain = [&](int sq) { return turn ? ToPlain(sq) ^ 56 : ToPlain(sq); };
    s.king = plain(p.king[side]);
    for (int i = 0; i < 16; ++i) {
        const int sq = p.men[side][i];
        if (sq == kSlotEnd) break;
        if (sq == kSlotCaptured) continue;
        switch (KindOf(p.At(sq))) {
            case kPawn: s.pawn = plain(sq); break;
            case kKnight: s.knight = plain(sq); break;
            case kBishop: s.bishop = plain(sq); break;
            case kRook: s.rook = plain(sq); break;
            case kQueen: s.queen = plain(sq); break;
            default: break;
        }
    }
    return s;
}

// Scores that fade as the half-move clock runs toward the fifty-move rule;
// never past zero.
inline int Fade(int score, int clock) {
    // At clock 0 the score stays whole, at 64 a quarter is gone (200 becomes 150), and from 256 on
    // it is 0.
    int left = 256 - clock;
    if (left < 0) left = 0;
    if (left > 256) left = 256;
    return score * left / 256;
}

int PawnAgainstPawn(const TChessPosition& p, int sideToMove, bool& noAnswer) {
    if (p.enPassant != kNoSquare) {
        noAnswer = true;
        return 0;
    }
    // The side to move becomes White.
    const bool turn = sideToMove == kBlack;
    const Side w = MenOf(p, turn ? kBlack : kWhite, turn);
    const Side b = MenOf(p, turn ? kWhite : kBlack, turn);
    // Balance of pawn advances plus 4 for the move. With both pawns at home it is 8 x (1 + 6 - 7)
    // + 4 = 4; a rank gained by either pawn shifts it by 8.
    int g = 8 * (RankIx(w.pawn) + RankIx(b.pawn) - 7) + 4;
    if (ProbeKpkp(w.king, w.pawn, b.king, b.pawn)) g += 350 - Dist(w.king, w.pawn + 8);
    // The balance alone stays between -36 and 44, and a table win adds about 350, so an answer
    // comes back just when the side to move wins.
    if (std::abs(g) < 200) {
        noAnswer = true;
        return 0;
    }
    return turn ? -g : g;
}

int RookAgainstKnight(const TChessPosition& p, int sideToMove, bool& noAnswer) {
    const int rookSide = SigCount(p.signature[kWhite], kSigRooks) ? kWhite : kBlack;
    if (sideToMove != rookSide) {
        noAnswer = true;
        return 0;
    }
    const bool turn = rookSide == kBlack;
    const Side s = MenOf(p, rookSide, turn);
    const Side w = MenOf(p, rookSide ^ 1, turn);
    int nk = w.king, rk = s.king, r = s.rook, n = w.knight;
    NormaliseForSymmetry(nk, rk, r, n);
    int d = kEdge[nk] + kEdge[n] / 16 + kKnightDistance[Dist(n, nk)] - kEdge[rk] / 2 - Dist(rk, nk) - Dist(rk, n) + 192;
    if (rk == nk + 16) d += 5;
    if (!ProbeKrkn(rk, r, nk, n)) {
        d -= 160;
    } else {
        // A difference of 18 can be two ranks and two files, as with the knight on a1 and the rook
        // on c3, which covers both of the knight's exits, b3 and c2.
        const int apart = std::abs(r - n);
        d += kEdge[n] > 10 && (apart == 14 || apart == 18) ? 125 : 120;
    }
    return Fade(turn ? -d : d, p.halfMoveClock);
}

int RookPawnAgainstRook(const TChessPosition& p, int sideToMove, bool& noAnswer) {
    // Pieces count in multiples of 16 and a pawn counts 1, so a remainder shows the pawn: 513 % 16
    // = 1, 512 % 16 = 0.
    const int pawnSide = p.material[kWhite] % 16 ? kWhite : kBlack;
    if (sideToMove != pawnSide) {
        noAnswer = true;
        return 0;
    }
    const bool turn = pawnSide == kBlack;
    const Side s = MenOf(p, pawnSide, turn);
    const Side w = MenOf(p, pawnSide ^ 1, turn);
    const int pawn = s.pawn, front = pawn + 8;
    const int file = FileIx(pawn), rank = RankIx(pawn) + 1;  // rank 1..8
    int g = RookRing(s.rook) - RookRing(w.rook) + kPawnRank[rank - 1];
    if (file == 0 || file == 7) g -= 10;
    g += 4 * Dist(w.king, front) - 4 * Dist(s.king, pawn);
    const int probe = ProbeKrpkr(s.king, s.rook, pawn, w.rook, w.king);
    if (probe == -1) {
        noAnswer = true;
        return 0;
    }
    // -2 means the defending king is on the first two ranks, behind the pawn; that is scored like
    // a table win.
    if (probe == 1 || probe == -2) {
        g *= 2;
    } else {
        g -= 8;
        const int weakRank = RankIx(w.king) + 1;
        if (rank >= 2 && rank <= 4 && (weakRank == 5 || weakRank == 6)) g -= 4;
        int o = std::abs(FileIx(w.king) - file);
        // Beside a pawn on the two outer files of either wing the king must be cut off two files
        // farther: against a b4 pawn it has to stand on g or h, since 5 - 2 = 3 exceeds the limit
        // of 2.
        if (file <= 1 || file >= 6) o -= 2;
        if (rank == 4 || rank == 3) {
            const int limit = rank == 4 ? 2 : 3;
            if (o > limit && Dist(s.king, pawn) <= limit) {
                g += 8;
            } else if (o <= limit && RankIx(w.rook) == 7 && RankIx(s.king) + 1 < 6 && (weakRank == 5 || weakRank == 6)) {
                g -= 8;
            }
        } else if (rank >= 5 && (w.king == pawn + 8 || w.king == pawn + 16)) {
            g -= 8;
        }
    }
    if (g == 0) {
        noAnswer = true;
        return 0;
    }
    return Fade(turn ? -g : g, p.halfMoveClock);
}

int QueenAgainstRook(const TChessPosition& p, int sideToMove, bool& noAnswer) {
    const int queenSide = SigCount(p.signature[kWhite], kSigQueens) ? kWhite : kBlack;
    if (sideToMove != queenSide) {
        noAnswer = true;
        return 0;
    }
    const Side s = MenOf(p, queenSide, false);
    const Side w = MenOf(p, queenSide ^ 1, false);
    const int defender = w.king, attacker = s.king;
    const int k = kQueenRookKing[defender], d = kKingKing[Dist(defender, attacker)];
    const int r = kKingRook[Dist(defender, w.rook)], q = kKingQueen[Dist(defender, s.queen)];
    // The products reward a cornered king and a distant rook together. With k 72, d 30, r 25 and q
    // 30 the sum is 39 + 67 + 56 + 26 + 400 = 588.
    int e = (k + d + r + q) / 4 + k * d / 32 + k * r / 32 + k * d * r / 2048 + 400;
    if (FileIx(attacker) == FileIx(w.rook)) e -= 2;
    if (RankIx(attacker) == RankIx(w.rook)) e -= 2;
    return queenSide == kWhite ? e : -e;
}

// The endings with one pawn; key names the balance.
int OnePawn(const TChessPosition& p, std::uint32_t key, int sideToMove, bool& noAnswer) {
    const int strong = p.material[kWhite] > p.material[kBlack] ? kWhite : kBlack;
    const bool pawnOnly = key == kKeyKpk || key == kKeyKkp;
    if (!pawnOnly && sideToMove != strong) {
        noAnswer = true;
        return 0;
    }
    const bool turn = strong == kBlack;
    const Side s = MenOf(p, strong, turn);
    const Side w = MenOf(p, strong ^ 1, turn);
    // The pawn may be either side's. A higher rank helps the stronger side in both cases: its own
    // pawn is nearer promotion, an enemy pawn is farther from it.
    const int pawn = s.pawn >= 0 ? s.pawn : w.pawn;
    const int front = pawn + 8;
    const int h = 20 * RankIx(pawn);
    int v;
    if (pawnOnly) {
        v = h + 5 * Dist(w.king, front) - 5 * Dist(s.king, front) + 95;
        // A set bit means a win here and in rook against pawn. With a pawn on e4 and both kings
        // equally far from e5, v is 60 + 95 = 155: a win gives 465, otherwise 70 / 4 = 17.
        v = ProbeKpk(s.king, pawn, w.king, sideToMove == strong) ? v + 310 : (v - 85) / 4;
    } else if (key == kKeyKbpk || key == kKeyKkbp) {
        v = h + 4 * Dist(w.king, front) - 4 * Dist(s.king, front) + 431;
        // Here and for the queen below a set bit marks a draw, so a position outside the table
        // probes false and keeps its winning score. A drawn a6 pawn with equal king distances
        // gives (531 - 420) / 3 = 37.
        if (ProbeKbpk(s.king, pawn, s.bishop, w.king)) v = (v - 420) / 3;
    } else if (key == kKeyKrkp || key == kKeyKpkr) {
        v = h + 4 * Dist(w.king, pawn) - 4 * Dist(s.king, pawn) + 307;
        v = ProbeKrkp(s.king, s.rook, w.king, pawn) ? v + 90 : (v - 300) / 2;
    } else {
        v = h + 4 * Dist(w.king, pawn) - 4 * Dist(s.king, pawn) + 803;
        if (ProbeKqkp(s.king, s.queen, w.king, pawn)) v = (v - 680) / 2;
    }
    return turn ? -v : v;
}

}  // namespace

// Keep this list in step with the switch in ScoreEndgame, which sets noAnswer for any other key.
bool EndgameSignature(std::uint32_t key) {
    switch (key) {
        case kKeyKpk: case kKeyKkp: case kKeyKpkp: case kKeyKbpk: case kKeyKkbp:
        case kKeyKrkp: case kKeyKpkr: case kKeyKqkp: case kKeyKpkq: case kKeyKrkn:
        case kKeyKnkr: case kKeyKrpkr: case kKeyKrkrp: case kKeyKqkr: case kKeyKrkq:
            return true;
        default:
            return false;
    }
}

int ScoreEndgame(const TChessPosition& p, int sideToMove, bool& noAnswer) {
    noAnswer = false;
    const std::uint32_t key = MaterialKey(p);
    switch (key) {
        case kKeyKpkp: return PawnAgainstPawn(p, sideToMove, noAnswer);
        case kKeyKrkn: case kKeyKnkr: return RookAgainstKnight(p, sideToMove, noAnswer);
        case kKeyKrpkr: case kKeyKrkrp: return RookPawnAgainstRook(p, sideToMove, noAnswer);
        case kKeyKqkr: case kKeyKrkq: return QueenAgainstRook(p, sideToMove, noAnswer);
        case kKeyKpk: case kKeyKkp: case kKeyKbpk: case kKeyKkbp: case kKeyKrkp: case kKeyKpkr:
        case kKeyKqkp: case kKeyKpkq:
            return OnePawn(p, key, sideToMove, noAnswer);
        default:
            noAnswer = true;
            return 0;
    }
}

}  // namespace korvane::chess
