/*
 * Gives a position a whole-number score from the point of view of the side asked for.
 * EvaluatePosition builds it as White minus Black in a Frame that its helpers fill in turn: pawn
 * results first, then the pieces, which leave behind their squares and the king attack counts for
 * later steps, then middle game or endgame terms chosen by material, and last the sum, the scaling
 * and the corrections. The helpers are templates on the side, so one text serves both colours. The
 * knight table and two caches live in one static state that lasts between calls.
 */
#include "Evaluation.h"

#include <cstdlib>
#include <memory>

#include "EndgameScore.h"
#include "PawnStructure.h"

namespace korvane::chess {

namespace {

// ------------------------------------------------------------- tables --
// Every table is White's, by plain square (a1 = 0) or by rank counted from
// the side's own first rank; Black reads the rank-mirrored square.

constexpr std::int16_t kKnightBase[64] = {
    0,  14, 24, 31, 31, 24, 14, 0,
    18, 26, 36, 40, 40, 36, 26, 18,
    26, 35, 48, 50, 50, 48, 35, 26,
    32, 40, 50, 55, 55, 50, 40, 32,
    34, 43, 53, 59, 59, 53, 43, 34,
    28, 38, 47, 56, 56, 47, 38, 28,
    19, 27, 39, 44, 44, 39, 27, 19,
    0,  18, 26, 33, 33, 26, 18, 0,
};
// Indexed by the pawn structure's closure, 0 to 3: from the base table, a knight on f3 is worth 48
// + 192 + 95 = 335 at closure 0 and 350 at closure 3.
constexpr int kClosedKnight[4] = {95, 100, 105, 110};
constexpr int kTropism[8] = {8, 8, 8, 6, 2, 0, 0, 0};
constexpr int kGuard[8] = {4, 4, 4, 0, 0, 0, 0, 0};

constexpr std::int16_t kBishopTable[64] = {
    3, 1,  0,  1,  1,  0,  1,  3,
    2, 10, 11, 11, 11, 11, 10, 2,
    6, 11, 13, 14, 14, 13, 11, 6,
    8, 11, 14, 17, 17, 14, 11, 8,
    8, 11, 14, 17, 17, 14, 11, 8,
    6, 11, 13, 14, 14, 13, 11, 6,
    2, 10, 11, 11, 11, 11, 10, 2,
    0, 1,  2,  3,  3,  2,  1,  0,
};
// Indexed by the squares counted, with 100 taken off at the point of use: a bishop with no square
// gets -20, one with five +2. A bishop can have at most 13 squares and a rook 14, so sixteen
// entries cover both tables.
constexpr int kBishopMobility[16] = {80, 85, 90, 94, 98, 102, 105, 108, 111, 114, 116, 118, 119, 120, 120, 120};
constexpr int kRookMobility[16] = {87, 91, 94, 96, 98, 100, 102, 104, 106, 107, 108, 109, 110, 110, 110, 110};

constexpr std::int16_t kRookTable[64] = {
    0, 3, 5, 8, 8, 5, 3, 0,
    0, 2, 4, 7, 7, 4, 2, 0,
    0, 1, 3, 5, 5, 3, 1, 0,
    0, 1, 3, 5, 5, 3, 1, 0,
    0, 1, 3, 5, 5, 3, 1, 0,
    0, 1, 3, 5, 5, 3, 1, 0,
    0, 2, 4, 7, 7, 4, 2, 0,
    0, 3, 5, 8, 8, 5, 3, 0,
};
constexpr int kRookFile[8] = {10, 10, 6, 0, 0, 0, 0, 0};

constexpr std::int16_t kQueenTable[64] = {
    0, 2, 4,  5,  5,  4,  2, 0,
    1, 4, 9,  10, 10, 9,  4, 1,
    2, 6, 10, 12, 12, 10, 6, 2,
    4, 9, 14, 16, 16, 14, 9, 4,
    6, 11, 16, 18, 18, 16, 11, 6,
    6, 11, 16, 18, 18, 16, 11, 6,
    4, 8, 11, 13, 13, 11, 8, 4,
    2, 5, 7,  9,  9,  7,  5, 2,
};
constexpr int kQueenTropism[5] = {16, 16, 16, 10, 6};

constexpr std::int16_t kKingMiddle[64] = {
    4,  0,  20, 42, 42, 20, 0,  4,
    6,  6,  23, 46, 46, 23, 6,  6,
    13, 27, 39, 52, 52, 39, 27, 13,
    22, 34, 48, 60, 60, 48, 34, 22,
    22, 34, 48, 60, 60, 48, 34, 22,
    13, 27, 39, 52, 52, 39, 27, 13,
    6,  6,  23, 46, 46, 23, 6,  6,
    4,  0,  20, 42, 42, 20, 0,  4,
};
constexpr int kDevelopment[9] = {-36, -24, -14, -6, 0, 6, 14, 24, 36};
constexpr int kAttack[32] = {0,  0,  1,  1,  2,  3,  5,   7,   9,   12,  15,  19,  23,  28,  34,  41,
                             49, 58, 64, 75, 85, 95, 105, 115, 125, 135, 140, 145, 150, 150, 150, 150};
constexpr int kMajority[16] = {0, 0, 10, 18, 24, 26, 27, 28, 29, 30, 30, 30, 30, 30, 30, 30};
constexpr int kRankFactor[8] = {1, 3, 5, 7, 7, 6, 5, 3};

// Eight times the distance from the a8-h1 diagonal.
constexpr int Corner(int plain) {
    const int d = (plain & 7) + (plain >> 3) - 7;
    return 8 * (d < 0 ? -d : d);
}

// King activity by the span of the pawns (lowest + highest pawn file).
constexpr std::uint8_t kActivity[7][8] = {
    {8, 8, 7, 4, 2, 1, 0, 0}, {7, 8, 8, 7, 4, 2, 1, 0}, {5, 7, 8, 8, 7, 5, 3, 1}, {5, 6, 7, 8, 8, 7, 6, 5},
    {1, 3, 5, 7, 8, 8, 7, 5}, {0, 1, 2, 4, 7, 8, 8, 7}, {0, 0, 1, 2, 4, 7, 8, 8},
};
// Indexed by lowest plus highest pawn file, 0 to 14. Pawns on files a to c give 0 + 2 = 2, so row
// 1, where a king on the b- or c-file scores the full 8.
constexpr std::uint8_t kActivityRow[15] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6};

// Passed pawn and kings, by the pawn's rank counted 0..7 and the distance.
constexpr std::uint8_t kOwnKing[8][8] = {
    {}, {}, {}, {12, 14, 9, 4, 1, 0, 0, 0}, {19, 22, 14, 6, 2, 0, 0, 0},
    {33, 38, 25, 10, 4, 1, 0, 0}, {44, 52, 33, 14, 8, 3, 1, 0}, {},
};
constexpr std::uint8_t kEnemyKing[8][8] = {
    {}, {}, {}, {6, 5, 4, 3, 1, 0, 0, 0}, {11, 9, 7, 5, 2, 0, 0, 0},
    {18, 16, 13, 7, 2, 1, 0, 0}, {23, 20, 14, 8, 4, 2, 1, 0}, {},
};

// Material corrections: the pieces of the weaker and the stronger side and
// the entries for 3, 2, 1 and 0 pawns of the weaker side (times 10).
constexpr std::uint32_t Pieces(int n, int b, int r, int q) {
    // The shifts must match the signature's own fields, since the result is compared directly with
    // signature bits masked by kPieceFields.
    return static_cast<std::uint32_t>(n << 8 | b << 12 | r << 16 | q << 20);
}
constexpr std::uint32_t kPieceFields = kSigKnights | kSigBishops | kSigRooks | kSigQueens;
struct Correction {
    std::uint32_t weaker, stronger;
    // Stored in tenths because the full values, up to 330, would not fit an int8_t. The index is 3
    // minus the weaker side's pawns.
    std::int8_t byPawns[4];
};
constexpr Correction kCorrections[] = {
    {Pieces(0, 0, 0, 0), Pieces(1, 0, 0, 0), {6, 14, 22, 30}},
    {Pieces(0, 0, 0, 0), Pieces(0, 1, 0, 0), {6, 15, 24, 33}},
    {Pieces(0, 0, 0, 0), Pieces(0, 0, 1, 0), {4, 4, 4, 0}},
    {Pieces(0, 0, 0, 0), Pieces(2, 0, 0, 0), {21, 34, 47, 60}},
    {Pieces(0, 0, 0, 0), Pieces(0, 2, 0, 0), {6, 6, 6, 0}},
    {Pieces(0, 0, 0, 0), Pieces(1, 1, 0, 0), {6, 6, 6, 1}},
    {Pieces(0, 1, 0, 0), Pieces(1, 1, 0, 0), {7, 14, 21, 28}},
    {Pieces(1, 0, 0, 0), Pieces(1, 1, 0, 0), {6, 12, 18, 24}},
    {Pieces(0, 1, 0, 0), Pieces(0, 2, 0, 0), {7, 14, 21, 28}},
    {Pieces(1, 0, 0, 0), Pieces(2, 0, 0, 0), {7, 14, 21, 28}},
    {Pieces(1, 0, 0, 0), Pieces(0, 2, 0, 0), {4, 8, 12, 16}},
    {Pieces(0, 1, 0, 0), Pieces(2, 0, 0, 0), {7, 14, 21, 28}},
    {Pieces(1, 0, 0, 0), Pieces(0, 0, 1, 0), {3, 6, 9, 12}},
    {Pieces(0, 1, 0, 0), Pieces(0, 0, 1, 0), {3, 6, 9, 12}},
    {Pieces(0, 0, 1, 0), Pieces(1, 0, 1, 0), {7, 14, 21, 28}},
    {Pieces(0, 0, 1, 0), Pieces(0, 1, 1, 0), {7, 14, 21, 28}},
    {Pieces(0, 0, 1, 0), Pieces(0, 0, 0, 1), {4, 8, 12, 1}},
    {Pieces(0, 2, 0, 0), Pieces(0, 0, 0, 1), {4, 8, 12, 16}},
    {Pieces(2, 0, 0, 0), Pieces(0, 0, 0, 1), {3, 6, 9, 12}},
    {Pieces(1, 1, 0, 0), Pieces(0, 0, 0, 1), {3, 6, 9, 12}},
    {Pieces(0, 1, 1, 0), Pieces(0, 0, 0, 1), {1, 2, 3, 4}},
    {Pieces(1, 0, 1, 0), Pieces(0, 0, 0, 1), {1, 2, 3, 4}},
    {Pieces(0, 0, 0, 1), Pieces(0, 1, 0, 1), {7, 14, 21, 28}},
    {Pieces(0, 0, 0, 1), Pieces(1, 0, 0, 1), {7, 14, 21, 28}},
};

// ------------------------------------------------------------ state --

struct EvalState {
    std::int16_t knight[64];
    bool usePawnCache = true;
    bool useEvalCache = true;
    std::unique_ptr<TPawnCache> pawnCache;
    std::unique_ptr<TEvalCache> evalCache;
    EvalState() {
        for (int i = 0; i < 64; ++i) knight[i] = kKnightBase[i];
    }
};

// Built on first use and shared by all callers without a lock, so evaluation and its settings
// belong on one thread.
EvalState& State() {
    static EvalState state;
    return state;
}

inline int Abs(int x) { return x < 0 ? -x : x; }
// The number of king moves between two board squares, whose file is in the low three bits and rank
// from bit 4 up: e1 (0x04) to g8 (0x76) is 7.
inline int Dist(int a, int b) {
    const int f = Abs((a & 7) - (b & 7)), r = Abs((a >> 4) - (b >> 4));
    return f > r ? f : r;
}
inline bool LightSquare(int sq) { return ((FileOf(sq) + RankOf(sq)) & 1) != 0; }

// The evaluation frame.
struct Frame {
    int score[2] = {0, 0};   // W and B
    // The endgame branch assigns this anew, so what the pawns and rooks put here earlier counts in
    // the middle game only.
    int balance = 0;         // K, White minus Black
    int attack[2] = {0, 0};  // [side]: that side's attack count on the enemy king (AW, AB)
    int phase = 0;           // P
    int scale = 0;           // S
    int bishop[2] = {kNoSquare, kNoSquare};
    int queen[2] = {kNoSquare, kNoSquare};
    int rook[2][2] = {{kNoSquare, kNoSquare}, {kNoSquare, kNoSquare}};  // [side][0] last, [1] the one before
    int king[2];
    int material[2];
    int pawns[2];
    int bishops[2];
    TPawnInfo info;
};

// Relative views: S is the side the evaluator works for.
template <int S> constexpr int Forward() { return S == kWhite ? 16 : -16; }
template <int S> constexpr int Sign() { return S == kWhite ? 1 : -1; }
template <int S> inline int RelPlain(int sq) { return S == kWhite ? ToPlain(sq) : ToPlain(sq) ^ 56; }
template <int S> inline int RelRank(int sq) { return S == kWhite ? RankOf(sq) : 7 - RankOf(sq); }
template <int S> inline bool IsEnemy(std::uint8_t man) {
    return S == kWhite ? IsBlackMan(man) : IsWhiteMan(man);
}
// A pawn's byte carries one more bit than the other men's, 64 for White and 32 for Black; without
// it a comparison with a board square would never find a pawn.
template <int S> constexpr std::uint8_t Own(int kind) {
    return static_cast<std::uint8_t>((S == kWhite ? kWhiteBit : kBlackBit) | kind | (kind == kPawn ? (S == kWhite ? 64 : 32) : 0));
}
template <int S> constexpr std::uint8_t Enemy(int kind) { return Own<S ^ 1>(kind); }

// True when an enemy pawn of S defends sq.
template <int S> inline bool EnemyPawnDefends(const std::uint8_t* b, int sq) {
    // Enemy pawns capture toward S, so the defenders stand one rank further forward from S's view:
    // for White and e4 they are Black pawns on d5 and f5.
    return b[sq + Forward<S>() - 1] == Enemy<S>(kPawn) || b[sq + Forward<S>() + 1] == Enemy<S>(kPawn);
}

template <int S>
void EvaluateKnight(const std::uint8_t* b, Frame& f, int sq) {
    constexpr int E = S ^ 1;
    int& own = f.score[S];
    own += State().knight[RelPlain<S>(sq)] + 192 + kClosedKnight[f.info.closure];
    constexpr int fw = Forward<S>() / 16;
    // The two jumps of two ranks backward are left out. For Black fw is -1, which turns the same
    // offsets round.
    const int jumps[6] = {18 * fw, 14 * fw, -18 * fw, -14 * fw, 33 * fw, 31 * fw};
    int fork = 0;
    for (const int j : jumps) {
        const std::uint8_t man = b[sq + j];
        if (!IsEnemy<S>(man)) continue;
        switch (KindOf(man)) {
            case kKing: case kRook: case kQueen: fork += 36; break;
            case kBishop: fork += 4; break;
            default: fork += 2; break;
        }
    }
    own += fork % 32;
    f.attack[S] += kTropism[Dist(sq, f.king[E])];
    // A knight near its own king lowers the enemy's attack count, which can therefore go below
    // zero; step 10 allows for that.
    f.attack[E] -= kGuard[Dist(sq, f.king[S])];
}

template <int S>
void EvaluateBishop(const std::uint8_t* b, Frame& f, int sq) {
    constexpr int E = S ^ 1;
    int& own = f.score[S];
    own += kBishopTable[RelPlain<S>(sq)] + 320;
    int count = 0;
    bool reachedSixth = false;
    for (const int d : {Forward<S>() - 1, Forward<S>() + 1}) {
        int t = sq + d;
        while (b[t] == kEmpty) {
            ++count;
            t += d;
        }
        const std::uint8_t man = b[t];
        // The last board square of the ray: the man's own square, or the one before the border. It
        // equals sq when the bishop stands at the edge and the ray is empty; that case must not
        // count as reaching the sixth rank.
        const int reached = man == kOffBoard ? t - d : t;
        if (reached != sq && RelRank<S>(reached) >= 5) reachedSixth = true;
        if (man == kOffBoard) continue;
        const int kind = KindOf(man);
        if (IsEnemy<S>(man)) {
            if (kind != kPawn) ++count;
            if (kind == kKnight && !EnemyPawnDefends<S>(b, t)) own += 6;
            if (kind == kPawn) {
                if (!EnemyPawnDefends<S>(b, t)) own += 3;
            } else if (kind != kBishop) {
                // Looks through the first enemy man to the one behind it, for a pin or skewer: a
                // king behind is worth 9, a queen 7, a rook 4. The border stops the slide and is
                // no enemy, so an empty ray behind adds nothing.
                int u = t + d;
                while (b[u] == kEmpty) u += d;
                if (IsEnemy<S>(b[u])) {
                    switch (KindOf(b[u])) {
                        case kKing: own += 9; break;
                        case kRook: own += 4; break;
                        case kQueen: own += 7; break;
                        default: break;
                    }
                }
            }
        } else if (man == Own<S>(kKnight)) {
            ++count;
        }
    }
    for (const int d : {-Forward<S>() - 1, -Forward<S>() + 1}) {
        for (int t = sq + d; b[t] == kEmpty; t += d) ++count;
    }
    own += kBishopMobility[count] - 100;
    // Own pawns blocked on the bishop's colour; a White pawn blocked on one
    // colour stands beside a blocked Black pawn on the other.
    const bool light = LightSquare(sq);
    // With pawns on e4 and e5 blocking each other, White's stands on a light square and Black's on
    // a dark one, so index 0 serves White's light-squared bishop and Black's dark-squared one,
    // index 1 the other two.
    own -= 4 * f.info.blocked[(S == kWhite) == light ? 0 : 1];
    if (S == kWhite) {
        // A bishop on a7 with a Black pawn on b6, or on h7 with one on g6, is shut in; the Black
        // case below mirrors this on a2 and h2.
        if ((sq == 0x60 && b[0x51] == kBlackPawn) || (sq == 0x67 && b[0x56] == kBlackPawn)) own -= 100;
    } else {
        if ((sq == 0x10 && b[0x21] == kWhitePawn) || (sq == 0x17 && b[0x26] == kWhitePawn)) own -= 100;
    }
    if (f.phase >= 900) {
        const int ek = f.king[E];
        // Equal file and rank distances mean a shared diagonal, so a difference below 3 puts the
        // king on or close to one of the bishop's diagonals.
        const int df = Abs(FileOf(sq) - FileOf(ek)), dr = Abs(RankOf(sq) - RankOf(ek));
        if (Dist(sq, ek) < 4 || (reachedSixth && Abs(df - dr) < 3)) f.attack[S] += 8;
        if (Dist(sq, f.king[S]) < 2) f.attack[E] -= 4;
    }
    // With two bishops the later one in the man list remains; the steps that read this square deal
    // with a side's single bishop.
    f.bishop[S] = sq;
}

template <int S>
void EvaluateRook(const std::uint8_t* b, Frame& f, int sq) {
    constexpr int E = S ^ 1;
    int& own = f.score[S];
    int count = 0;
    for (const int d : {1, -1, 16, -16}) {
        for (int t = sq + d; b[t] == kEmpty; t += d) ++count;
    }
    own += 493 + kRookMobility[count] - 100;
    f.balance += Sign<S>() * kRookTable[RelPlain<S>(sq)];
    const int ek = f.king[E];
    const int file = FileOf(sq);
    // On the seventh rank from S's view, with the enemy king behind it on the last rank or enemy
    // pawns still at home. The pair bonus looks at the rook evaluated before, so it is given once:
    // two rooks against a king on its last rank earn 28 and then 28 + 20, without the passed pawn
    // bonus.
    if (RelRank<S>(sq) == 6) {
        const int enemySeventh = 16 * (S == kWhite ? 6 : 1);
        bool pawnsThere = false;
        for (int x = 0; x < 8; ++x) pawnsThere |= b[enemySeventh + x] == Enemy<S>(kPawn);
        const int kingRank = RelRank<S>(ek);
        if (kingRank == 7 || pawnsThere) {
            own += 28;
            if (kingRank == 7 && f.info.passed[S][0] != kNoSquare) own += 15;
            if (kingRank >= 6 && f.rook[S][0] != kNoSquare && RelRank<S>(f.rook[S][0]) == 6) own += 20;
        }
    }
    const unsigned bit = 1u << file;
    int fileBonus = 0;
    // An open file gives 24, a file with enemy pawns only 8. With an own pawn on the file there is
    // 4 only when that pawn is still at home and the rook has got in front of it.
    if (!(f.info.files[S] & bit)) {
        fileBonus = (f.info.files[E] & bit) ? 8 : 24;
    } else if (RelRank<S>(sq) >= 2 && b[16 * (S == kWhite ? 1 : 6) + file] == Own<S>(kPawn)) {
        fileBonus = 4;
    }
    own += fileBonus;
    if (Abs(RankOf(sq) - RankOf(ek)) <= 1) f.attack[S] += 8;
    else if (fileBonus != 0) f.attack[S] += kRookFile[Abs(file - FileOf(ek))];
    // The border counts as an obstacle like any man. A rook on a1 beside a knight on b1 and behind
    // a pawn on a2 loses 10 + 4 + 6 = 20.
    if (b[sq - 1] != kEmpty && b[sq + 1] != kEmpty) {
        own -= 10;
        if (b[sq + Forward<S>()] != kEmpty) own -= 4;
        if (b[sq - Forward<S>()] != kEmpty) own -= 6;
    }
    // Shifted only now, because the seventh-rank test above needs the previous rook in slot 0. A
    // third rook would push out the first.
    f.rook[S][1] = f.rook[S][0];
    f.rook[S][0] = sq;
}

template <int S>
void EvaluateQueen(const std::uint8_t* b, Frame& f, int sq) {
    constexpr int E = S ^ 1;
    int& own = f.score[S];
    const int ek = f.king[E];
    own += kQueenTable[RelPlain<S>(sq)] + 1011 - Abs(FileOf(sq) - FileOf(ek)) - Abs(FileOf(sq) - FileOf(f.king[S]));
    const int d = Dist(sq, ek);
    if (d <= 4) {
        f.attack[S] += kQueenTropism[d];
        // Contact with the king earns 25 at once, on top of the 16 in the attack count.
        if (d == 1) own += 25;
    } else {
        bool near = Abs(FileOf(sq) - FileOf(ek)) <= 1 || Abs(RankOf(sq) - RankOf(ek)) <= 1;
        if (!near) {
            // Diagonally forward toward the enemy king's file.
            const int step = Forward<S>() + (FileOf(ek) > FileOf(sq) ? 1 : -1);
            int t = sq + step;
            // The king is more than one file away here, so the step has a clear direction. A queen
            // on d3 against a king on g8 with e4, f5 and g6 empty meets the king's file on g6, two
            // ranks from the king, and counts as near.
            for (; b[t] == kEmpty; t += step) {
                if (FileOf(t) == FileOf(ek)) {
                    const int dr = Abs(RankOf(t) - RankOf(ek));
                    if (dr == 1 || dr == 2) {
                        near = true;
                        break;
                    }
                }
            }
            // The ray ended at a man: the square just behind it is tried as well, so a queen
            // aiming at the king's surroundings through one man still counts.
            if (!near && b[t] != kOffBoard) {
                const int u = t + step;
                if (b[u] != kOffBoard) {
                    // "Below" is toward the side's own first rank.
                    const int below = (RankOf(u) - RankOf(ek)) * Sign<S>();
                    if (u == ek || (FileOf(u) == FileOf(ek) && (below == 1 || below == 2))) near = true;
                }
            }
        }
        if (near) f.attack[S] += 6;
    }
    f.queen[S] = sq;
}

// Walks the man list, in which captured men leave holes and kSlotEnd closes the used part. Kings
// and pawns fall to the default; other steps score them. It must run before the passed pawn, queen
// file, king attack and scaling steps, which read what it stores in the frame.
template <int S>
void EvaluatePieces(const TChessPosition& p, const std::uint8_t* b, Frame& f) {
    for (int i = 0; i < 16; ++i) {
        const int sq = p.men[S][i];
        if (sq == kSlotEnd) break;
        if (sq == kSlotCaptured) continue;
        switch (KindOf(b[sq])) {
            case kKnight: EvaluateKnight<S>(b, f, sq); break;
            case kBishop: EvaluateBishop<S>(b, f, sq); break;
            case kRook: EvaluateRook<S>(b, f, sq); break;
            case kQueen: EvaluateQueen<S>(b, f, sq); break;
            default: break;
        }
    }
}

template <int S>
void PassedPawnsWithKings(const TChessPosition& p, const std::uint8_t* b, Frame& f) {
    constexpr int E = S ^ 1;
    int& own = f.score[S];
    const std::uint32_t enemySig = p.signature[E];
    const bool enemyLoneKnight = SigCount(enemySig, kSigPieces) == 1 && SigCount(enemySig, kSigKnights) == 1;
    for (int i = 0; i < 4; ++i) {
        const int plain = f.info.passed[S][i];
        // The list of up to four passed pawns is filled from the front, so the first empty slot
        // ends it.
        if (plain == kNoSquare) break;
        const int sq = ToSquare(plain);
        const int stop = sq + Forward<S>();
        const std::uint8_t blocker = b[stop];
        if (blocker != kEmpty) {
            // A man on the square ahead costs a share of the pawn's value: one eighth for an own
            // man, two for an enemy, three for an enemy knight.
            const int base = kPassedPawnValue[RelPlain<S>(sq)] / 8;
            own -= blocker == Enemy<S>(kKnight) ? 3 * base : IsEnemy<S>(blocker) ? 2 * base : base;
        }
        const int rank = RelRank<S>(sq);
        for (const int r : f.rook[S]) {
            // Either rook behind the pawn on its file earns this, so two of them give 36.
            if (r != kNoSquare && FileOf(r) == FileOf(sq) && RelRank<S>(r) < rank) own += 18;
        }
        if ((FileOf(sq) == 0 || FileOf(sq) == 7) && enemyLoneKnight) own += 20;
        // Both distances go to the square in front of the pawn, not to the pawn. On the seventh
        // rank an own king one step away and an enemy king three steps away give 52 - 8 = 44; on
        // ranks without entries both tables give 0.
        own += kOwnKing[rank][Dist(f.king[S], stop)] - kEnemyKing[rank][Dist(f.king[E], stop)];
    }
}

// Works on S's king but feeds the enemy's attack count, which step 10 turns into score. The pawn
// terms go into balance through Sign, so a plus for Black lowers it.
template <int S>
void KingSafety(const std::uint8_t* b, Frame& f, bool enemyQueen) {
    constexpr int E = S ^ 1;
    const int k = f.king[S];
    // Squares of S's view: rank counted from S's first rank.
    auto at = [&](int file, int rel) { return b[16 * (S == kWhite ? rel : 7 - rel) + file]; };
    const std::uint8_t ownPawn = Own<S>(kPawn), enemyPawn = Enemy<S>(kPawn);
    int& enemyAttack = f.attack[E];
    const bool kingSide = FileOf(k) >= 4;
    if (kingSide) {
        if (at(5, 2) == enemyPawn || at(6, 2) == enemyPawn || at(7, 2) == enemyPawn) enemyAttack += 4;
        if (at(4, 2) == enemyPawn || at(4, 3) == enemyPawn) enemyAttack += 2;
        int k2 = 0;
        // With the king on files e to h this looks at the own c-pawn: c3 gives 8, c2 4 and c4 2. A
        // king on files a to d gets the same for the f-pawn.
        if (at(2, 1) == ownPawn) k2 += 4;
        if (at(2, 2) == ownPawn) k2 += 8;
        if (at(2, 3) == ownPawn) k2 += 2;
        f.balance += Sign<S>() * k2;
    } else {
        if (at(0, 2) == enemyPawn || at(1, 2) == enemyPawn || at(2, 2) == enemyPawn) enemyAttack += 4;
        if (at(3, 2) == enemyPawn || at(3, 3) == enemyPawn) enemyAttack += 2;
        int k2 = 0;
        if (at(5, 1) == ownPawn) k2 += 4;
        if (at(5, 2) == ownPawn) k2 += 8;
        if (at(5, 3) == ownPawn) k2 += 2;
        f.balance += Sign<S>() * k2;
    }
    if (enemyQueen) {
        // The shelter code counts twice while the enemy has a queen: a code of 3 adds 3 to the
        // enemy's attack count and takes 21 from S's side of the balance.
        const int code = f.info.shelter[S][kingSide ? 0 : 1];
        enemyAttack += code;
        int k2 = -7 * code;
        const int front = k + Forward<S>();
        const int towardCentre = front + (kingSide ? -1 : 1);
        const std::uint8_t side = S == kWhite ? kWhiteBit : kBlackBit;
        // An own man in front of the king, or diagonally in front toward the centre, gives 2 each:
        // f2 and g2 for a king on g1. The border is tested on its own, so it cannot pass for an
        // own man when the king stands on the last rank.
        if (b[front] != kOffBoard && (b[front] & side)) k2 += 2;
        if (b[towardCentre] != kOffBoard && (b[towardCentre] & side)) k2 += 2;
        f.balance += Sign<S>() * k2;
    }
}

// Counts the knight and bishop home squares that no longer hold their piece: 0 in the starting
// position, 4 when all have left or been captured. A higher number therefore means more
// development.
template <int S>
int Undeveloped(const std::uint8_t* b) {
    const int r = S == kWhite ? 0 : 0x70;
    return (b[r + 1] != Own<S>(kKnight)) + (b[r + 2] != Own<S>(kBishop)) + (b[r + 5] != Own<S>(kBishop)) +
           (b[r + 6] != Own<S>(kKnight));
}

// A side's passed pawn wins the race to its last rank.
template <int S>
bool WinsRace(const Frame& f, int sideToMove) {
    constexpr int E = S ^ 1;
    for (int i = 0; i < 4; ++i) {
        const int plain = f.info.passed[S][i];
        if (plain == kNoSquare) break;
        const int sq = ToSquare(plain);
        const int queening = S == kWhite ? 0x70 + FileOf(sq) : FileOf(sq);
        const int toGo = 7 - RelRank<S>(sq);
        // The move is worth one step to the defending king. A White pawn on a5 has 3 to go and a
        // Black king on e5 is 4 from a8: with White to move 3 < 4 wins, with Black to move 3 < 3
        // does not.
        const int kingDist = Dist(f.king[E], queening) - (sideToMove == E ? 1 : 0);
        if (toGo < kingDist) return true;
        // An own king beside the queening square covers it, so from the sixth rank on the enemy
        // king's distance no longer matters.
        if (RelRank<S>(sq) >= 5 && Dist(f.king[S], queening) == 1) return true;
    }
    return false;
}

// A side with exactly a bishop and one pawn on a rook file whose queening
// square the bishop does not control, the other king in that corner.
template <int S>
bool WrongBishopCorner(const Frame& f) {
    constexpr int E = S ^ 1;
    // 337 is one bishop (336) and one pawn (1). The other side must have less than that, and the
    // bishop's square must be known before its colour is read below.
    if (f.material[S] != 337 || f.material[E] >= 337 || f.bishop[S] == kNoSquare) return false;
    const unsigned files = f.info.files[S];
    if (files != 1u && files != 0x80u) return false;
    const int file = files == 1u ? 0 : 7;
    const int queening = S == kWhite ? 0x70 + file : file;
    const int ek = f.king[E];
    if (RelRank<S>(ek) < 6) return false;
    if (file == 0 ? FileOf(ek) > 1 : FileOf(ek) < 6) return false;
    // A White a-pawn queens on a8, a light square, so the dark-squared bishop is the wrong one;
    // for an h-pawn and h8 it is the light-squared one.
    return LightSquare(f.bishop[S]) != LightSquare(queening);
}

void DrawishScale(const TChessPosition& p, Frame& f) {
    const std::uint32_t sw = p.signature[kWhite], sb = p.signature[kBlack];
    const bool loneBishop[2] = {SigCount(sw, kSigPieces) == 1 && SigCount(sw, kSigBishops) == 1,
                                SigCount(sb, kSigPieces) == 1 && SigCount(sb, kSigBishops) == 1};
    const bool loneKnight[2] = {SigCount(sw, kSigPieces) == 1 && SigCount(sw, kSigKnights) == 1,
                                SigCount(sb, kSigPieces) == 1 && SigCount(sb, kSigKnights) == 1};
    for (int s = 0; s < 2; ++s) {
        const unsigned files = f.info.files[s];
        // A bishop against a knight gains 20 when its own pawns stand on both wings, files a to c
        // and f to h.
        if (loneBishop[s] && loneKnight[s ^ 1] && (files & 0x07) && (files & 0xE0)) f.score[s] += 20;
    }
    if (loneBishop[0] && loneBishop[1] && LightSquare(f.bishop[0]) != LightSquare(f.bishop[1])) f.scale = 6;
    // Comes after the bishops of opposite colours, so 1 eighth of the score replaces 6 eighths
    // when both cases hold.
    if (WrongBishopCorner<kWhite>(f) || WrongBishopCorner<kBlack>(f)) f.scale = 1;
}

int CorrectionFor(const TChessPosition& p, const Frame& f, int e) {
    const std::uint32_t sw = p.signature[kWhite], sb = p.signature[kBlack];
    if (SigCount(sw, kSigPieces) + SigCount(sb, kSigPieces) > 3) return 0;
    if (f.material[kWhite] - f.pawns[kWhite] == f.material[kBlack] - f.pawns[kBlack]) return 0;
    // Pawns add only 1 each and piece values differ by at least 16, so comparing whole material
    // names the same side as comparing the pieces alone.
    const int strong = f.material[kWhite] > f.material[kBlack] ? kWhite : kBlack;
    const int weak = strong ^ 1;
    if (f.pawns[strong] != 0 || f.pawns[weak] > 3) return 0;
    const std::uint32_t weakPieces = p.signature[weak] & kPieceFields;
    const std::uint32_t strongPieces = p.signature[strong] & kPieceFields;
    // A lone knight or bishop cannot force mate against a bare king, so nearly the whole score is
    // taken away: 300 becomes 300 - 299 = 1.
    if (weakPieces == 0 && f.pawns[weak] == 0 && (strongPieces == Pieces(1, 0, 0, 0) || strongPieces == Pieces(0, 1, 0, 0))) {
        return Abs(e) - 1;
    }
    for (const Correction& c : kCorrections) {
        // A rook against a knight and one pawn uses entry 3 - 1 = 2 of its row, which is 9, so 90
        // comes off the rook side's score.
        if (c.weaker == weakPieces && c.stronger == strongPieces) return 10 * c.byPawns[3 - f.pawns[weak]];
    }
    return 0;
}

}  // namespace

// ------------------------------------------------------------ TEvalCache --

TEvalCache::TEvalCache() : entries_(new std::uint32_t[kEntries]()) {}

int TEvalCache::Find(std::uint32_t low, std::uint32_t high) const {
    const std::uint32_t e = entries_[low % kEntries];
    // An entry holds the upper 14 bits of low, eight bits of high below them, and the score plus
    // 512 in the last ten. A stored score fills those ten bits with 1 to 1023, so zero there marks
    // an empty entry.
    const std::uint32_t check = (low & ~0x3FFFFu) | ((high >> 10) & 255u) << 10;
    if ((e & 1023u) == 0 || (e & ~1023u) != check) return kMiss;
    return static_cast<int>(e & 1023u) - 512;
}

void TEvalCache::Store(std::uint32_t low, std::uint32_t high, int score) {
    // Scores outside this range do not fit the ten bits. They are skipped, the entry keeps what it
    // had, and the position is worked out again next time.
    if (score < -511 || score > 511) return;
    entries_[low % kEntries] = (low & ~0x3FFFFu) | ((high >> 10) & 255u) << 10 | static_cast<std::uint32_t>(score + 512);
}

// ----------------------------------------------------------- settings --

void RandomiseKnightTable(bool randomise, korvane::Random& random) {
    EvalState& s = State();
    // Starts from the base table on each call, so repeated new games do not pile up random parts;
    // with randomise off the plain table comes back.
    for (int i = 0; i < 64; ++i) s.knight[i] = static_cast<std::int16_t>(kKnightBase[i] + (randomise ? random.below(2) : 0));
}

// Only the switches change; caches that were already built keep their memory and their entries.
void SetEvaluationCaches(bool pawnCache, bool evalCache) {
    State().usePawnCache = pawnCache;
    State().useEvalCache = evalCache;
}

// ----------------------------------------------------------- evaluation --

int EvaluatePosition(const TChessPosition& p, int lazyBound, int side, bool* lazy) {
    EvalState& state = State();
    if (!state.pawnCache) {
        state.pawnCache = std::make_unique<TPawnCache>();
        state.evalCache = std::make_unique<TEvalCache>();
    }
    if (lazy) *lazy = false;
    const int sign = side == kWhite ? 1 : -1;
    // The board must have a border of kOffBoard squares: slides run until they meet something
    // other than kEmpty, and knight jumps read up to two ranks outside it, below index 0 too.
    const std::uint8_t* b = p.Squares();
    Frame f;
    f.king[kWhite] = p.king[kWhite];
    f.king[kBlack] = p.king[kBlack];
    f.material[kWhite] = p.material[kWhite];
    f.material[kBlack] = p.material[kBlack];
    // Pawns count 1 each and pieces multiples of 16, so the remainder is the number of pawns, at
    // most 8.
    f.pawns[kWhite] = p.material[kWhite] % 16;
    f.pawns[kBlack] = p.material[kBlack] % 16;
    const std::uint32_t sw = p.signature[kWhite], sb = p.signature[kBlack];
    f.bishops[kWhite] = SigCount(sw, kSigBishops);
    f.bishops[kBlack] = SigCount(sb, kSigBishops);
    const int mw = f.material[kWhite], mb = f.material[kBlack];

    // 1. Phase; a lone rook each.
    f.phase = (mw + mb) / 2;
    if (mw == 512 && mb == 512) {
        return (kCentreTable[ToPlain(f.king[kBlack])] - kCentreTable[ToPlain(f.king[kWhite])]) / 4 * sign;
    }

    // 2. Lazy exits on material, then with the pawns.
    TPawnCache* pawnCache = state.usePawnCache ? state.pawnCache.get() : nullptr;
    if (f.phase >= 512 && f.pawns[kWhite] >= 2 && f.pawns[kBlack] >= 2) {
        int m = ((f.pawns[kWhite] - f.pawns[kBlack]) * 100 + mw - mb) * sign;
        // The returned value still reaches the bound: with a bound of 50 and a lead of 640 the
        // test 640 >= 450 holds and 240 comes back. Only scores above the bound leave early; a bad
        // position is worked out in full.
        if (m >= lazyBound + 400) {
            if (lazy) *lazy = true;
            return m - 400;
        }
        EvaluatePawns(p, f.info, pawnCache);
        m = (f.info.score + f.info.middle + mw - mb) * sign;
        if (m >= lazyBound + 200) {
            if (lazy) *lazy = true;
            return m - 200;
        }
    } else {
        EvaluatePawns(p, f.info, pawnCache);
    }

    // 3. Whole scores by position key while much material is on the board.
    TEvalCache* evalCache = nullptr;
    // The side to move enters the score itself only in pawn endings, far below this phase, so one
    // entry from White's view serves both sides and the sign is applied on the way out.
    if (f.phase > 1100 && state.useEvalCache) {
        evalCache = state.evalCache.get();
        const int hit = evalCache->Find(p.key[0], p.key[1]);
        if (hit != TEvalCache::kMiss) return hit * sign;
    }

    // 4. Start.
    f.balance = f.info.middle;
    // The side ahead by more than 250 gains for its own pawns and for little enemy material: five
    // pawns against 1280 give 40 - 20 + 36 = 56.
    if (mw - mb > 250) f.score[kWhite] += f.pawns[kWhite] * 8 - mb / 64 + 36;
    if (mb - mw > 250) f.score[kBlack] += f.pawns[kBlack] * 8 - mw / 64 + 36;
    if (f.bishops[kWhite] >= 2) f.score[kWhite] += 40;
    if (f.bishops[kBlack] >= 2) f.score[kBlack] += 40;

    // 5. Pieces, White's first, in man-list order.
    EvaluatePieces<kWhite>(p, b, f);
    EvaluatePieces<kBlack>(p, b, f);

    // 6. Passed pawns with kings, queen files, pawn majorities.
    if (f.info.passed[kWhite][0] != kNoSquare || f.info.passed[kBlack][0] != kNoSquare) {
        PassedPawnsWithKings<kWhite>(p, b, f);
        PassedPawnsWithKings<kBlack>(p, b, f);
    }
    for (int s = 0; s < 2; ++s) {
        const int q = f.queen[s];
        if (q == kNoSquare) continue;
        const unsigned bit = 1u << FileOf(q);
        if ((f.info.files[kWhite] & f.info.files[kBlack] & bit) != 0) continue;
        for (const int r : f.rook[s]) {
            if (r != kNoSquare && FileOf(r) == FileOf(q)) f.score[s] -= 10;
        }
    }
    const int majority = kMajority[(f.phase / 256) % 16];
    if (mb - 100 < mw && f.pawns[kWhite] > f.pawns[kBlack]) f.score[kWhite] -= majority;
    if (mw - 100 < mb && f.pawns[kBlack] > f.pawns[kWhite]) f.score[kBlack] -= majority;

    // 7. Heavy pieces make the position more of a middle game.
    const int rooks = SigCount(sw, kSigRooks) + SigCount(sb, kSigRooks);
    const int queens[2] = {SigCount(sw, kSigQueens), SigCount(sb, kSigQueens)};
    // A rook counts 1 and a queen 2: two rooks each, or a queen each, are enough. The raise comes
    // after the cache test and the piece terms, so only the steps from here on see it.
    if (rooks + 2 * (queens[0] + queens[1]) > 3) f.phase += 350;

    if (f.phase >= 1600) {
        // 8. Middle game.
        KingSafety<kWhite>(b, f, queens[kBlack] > 0);
        KingSafety<kBlack>(b, f, queens[kWhite] > 0);
        const int kw = f.king[kWhite], kb = f.king[kBlack];
        const bool whiteKingSide = FileOf(kw) >= 4, blackKingSide = FileOf(kb) >= 4;
        if (whiteKingSide != blackKingSide && SigCount(sw, kSigRooks) > 0 && SigCount(sb, kSigRooks) > 0) {
            // The storm is picked by the wing of the enemy king it runs against; it counts
            // threefold in the balance and once in the attack count.
            const int w = f.info.storm[kWhite][blackKingSide ? 0 : 1];
            const int bl = f.info.storm[kBlack][whiteKingSide ? 0 : 1];
            f.balance += 3 * (w - bl);
            f.attack[kWhite] += w;
            f.attack[kBlack] += bl;
        }
        const int kingW = kKingMiddle[ToPlain(kw)], kingB = kKingMiddle[ToPlain(kb) ^ 56];
        const int c = f.info.closure;
        // The table is a cost, highest in the centre, so Black's value speaks for White. With
        // White's king on g1 (0), Black's on e8 (42) and closure 2 the result is 42 - 5 = 37.
        int placement = kingB - kingW + kingW * c / 16 - kingB * c / 16;
        if (queens[0] + queens[1] == 0) placement /= 2;
        f.balance += placement;
        const int dw = Undeveloped<kWhite>(b), db = Undeveloped<kBlack>(b);
        f.balance += kDevelopment[dw - db + 4];
        // A queen at home is worth 8 while none of the four minor pieces has left its square and
        // nothing once all have, so an early queen move costs the most.
        if (b[0x03] == kWhiteQueen) f.balance += 8 - 2 * dw;
        if (b[0x73] == kBlackQueen) f.balance -= 8 - 2 * db;
        // A king on f1 or g1 shuts in the rook beside it in the corner as long as White still has
        // a pawn on the h-file.
        if ((b[0x06] == kWhiteRook || b[0x07] == kWhiteRook) && (kw == 0x05 || kw == 0x06) &&
            (f.info.files[kWhite] & 0x80)) {
            f.balance -= 24;
        }
        if ((b[0x76] == kBlackRook || b[0x77] == kBlackRook) && (kb == 0x75 || kb == 0x76) &&
            (f.info.files[kBlack] & 0x80)) {
            f.balance += 24;
        }
        // Fades the middle game balance from full at 2200 to nothing at 1600; at 1900 half
        // remains. The endgame balance fades to nothing toward 1600 from the other side, so the
        // two meet without a jump.
        if (f.phase < 2200) f.balance = (f.phase - 1600) * f.balance / 600;
    } else {
        // 9. Endgame.
        if (mw == 0 && mb == 0) return 0;
        // One pawn and no piece is left on the whole board. When there is no answer, the general
        // endgame terms below take over.
        if (mw + mb == 1) {
            bool noAnswer = false;
            const int score = ScoreEndgame(p, side, noAnswer);
            if (!noAnswer) return score * sign;
        }
        const int kw = f.king[kWhite], kb = f.king[kBlack];
        if (f.pawns[kWhite] + f.pawns[kBlack] > 0) {
            const int row = kActivityRow[f.info.lowFile + f.info.highFile];
            // File value times rank factor, with Black's rank counted from its own side. With
            // pawns on the d-file only, a White king on d4 gives 8 * 7 = 56 and a Black king on d8
            // 8 * 1, so the balance is 48.
            f.balance = kActivity[row][FileOf(kw)] * kRankFactor[RankOf(kw)] -
                        kActivity[row][FileOf(kb)] * kRankFactor[7 - RankOf(kb)];
            if (SigCount(sw, kSigPieces) + SigCount(sb, kSigPieces) <= 2 && f.bishops[0] + f.bishops[1] > 0) {
                DrawishScale(p, f);
            }
        } else {
            f.balance = kCentreTable[ToPlain(kb)] - kCentreTable[ToPlain(kw)];
            // The stronger side wants the kings close together to drive the other one back, so
            // distance counts against it.
            if (mw > mb) f.balance -= 2 * Dist(kw, kb);
            if (mb > mw) f.balance += 2 * Dist(kw, kb);
            constexpr std::uint32_t kBishopKnight = Pieces(1, 1, 0, 0);
            for (int s = 0; s < 2; ++s) {
                if ((p.signature[s] & kPieceFields) == kBishopKnight && f.material[s ^ 1] == 0) {
                    // Mate with bishop and knight needs a corner of the bishop's colour. Corner
                    // peaks at a1 and h8, both dark, so for a light-squared bishop the king is
                    // mirrored first. A lone king on h8 against a dark-squared bishop gives 540 +
                    // 3 * 56 = 708.
                    int lone = ToPlain(f.king[s ^ 1]);
                    if (LightSquare(f.bishop[s])) lone = MirrorRank(lone);
                    f.score[s] = 540 + 3 * Corner(lone);
                    f.score[s ^ 1] = 0;
                }
            }
        }
        if (f.phase > 900) f.balance = f.balance * (1600 - f.phase) / 700;
        // Even a single knight makes the phase at least 160, so this is a pure pawn ending, where
        // a won race counts 600 and each pawn 16 more.
        if (f.phase < 50) {
            if (WinsRace<kWhite>(f, side)) f.balance += 600;
            if (WinsRace<kBlack>(f, side)) f.balance -= 600;
            f.score[kWhite] += 16 * f.pawns[kWhite];
            f.score[kBlack] += 16 * f.pawns[kBlack];
        }
        f.balance += (f.bishops[kWhite] - f.bishops[kBlack]) * 12;
    }

    // 10. King attack.
    for (int s = 0; s < 2; ++s) {
        // The test also keeps negative counts away from the table, and the cap keeps the index at
        // 31 or below: a count of 20 reads entry 10, which is 15.
        if (f.attack[s] > 1) f.score[s] += kAttack[(f.attack[s] < 63 ? f.attack[s] : 63) / 2];
    }

    // 11. The whole score.
    int e = f.score[kWhite] - f.score[kBlack] + f.balance + f.info.score;
    // A scale of 0 means that no scaling was asked for; otherwise it counts eighths, so 6 keeps
    // three quarters of the score.
    if (f.scale != 0) e = e * f.scale / 8;
    if (e > 7000) e = 7000;
    if (e < -7000) e = -7000;

    // 12. Material corrections of the few-piece endings, taken from the
    // stronger side's score (the cache keeps the corrected score).
    const int correction = CorrectionFor(p, f, e);
    // The correction pulls the score toward the weaker side, hence down when White is stronger and
    // up when Black is.
    if (correction != 0) e += f.material[kWhite] > f.material[kBlack] ? -correction : correction;
    if (evalCache) evalCache->Store(p.key[0], p.key[1], e);
    return e * sign;
}

}  // namespace korvane::chess
