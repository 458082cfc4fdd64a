#include "StaticExchange.h"

namespace korvane::chess {

namespace {

// An attacker standing behind a queen on the same line: sorts after the
// queen; the mark is dropped when its value is used.
constexpr int kBehindQueen = 4096;
constexpr int kListRoom = 16;  // no side has more men than this
constexpr int kSortedRoom = 8;

struct AttackerList {
    int value[kListRoom];
    int count = 0;
    void Add(int v) {
        if (count < kListRoom) value[count++] = v;
    }
    // Ascending insertion sort of at most the first eight; the rest drop.
    void Sort() {
        if (count > kSortedRoom) count = kSortedRoom;
        for (int i = 1; i < count; ++i) {
            const int v = value[i];
            int j = i - 1;
            while (j >= 0 && value[j] > v) {
                value[j + 1] = value[j];
                --j;
            }
            value[j + 1] = v;
        }
    }
};

// Sliders met from the target outward along one line: every man of the
// wanted kinds in a row, up to the first other man.
inline void ScanLine(const std::uint8_t* b, int target, int step, int kindA, AttackerList* lists) {
    bool queenPassed = false;
    for (int sq = target + step;; sq += step) {
        const std::uint8_t man = b[sq];
        if (man == kEmpty) continue;
        if (man == kOffBoard) return;
        const int kind = KindOf(man);
        if (kind != kindA && kind != kQueen) return;
        const int side = IsWhiteMan(man) ? kWhite : kBlack;
        lists[side].Add(kExchangeValue[kind] + (queenPassed ? kBehindQueen : 0));
        if (kind == kQueen) queenPassed = true;
    }
}

}  // namespace

int StaticExchange(TChessPosition& p, std::uint32_t move, int side) {
    std::uint8_t* const b = p.Squares();
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    const std::uint8_t victim = b[to];
    if (victim == kEmpty) return 47;
    int v = kExchangeValue[KindOf(victim)];
    if ((victim == kWhitePawn && RankOf(to) >= 6) || (victim == kBlackPawn && RankOf(to) <= 1)) v += 100;
    const std::uint8_t capturer = b[from];
    const int a = kExchangeValue[KindOf(capturer)];
    if (KindOf(capturer) == kPawn && v > 319) return v;

    b[to] = capturer;
    b[from] = kEmpty;
    int result;

    const int whitePawns = (b[to - 15] == kWhitePawn) + (b[to - 17] == kWhitePawn);
    const int blackPawns = (b[to + 15] == kBlackPawn) + (b[to + 17] == kBlackPawn);
    const int enemyPawns = side == kWhite ? blackPawns : whitePawns;
    const std::uint8_t enemyPawn = side == kWhite ? kBlackPawn : kWhitePawn;

    if (enemyPawns > 0) {
        if (victim == enemyPawn && a > 319) {
            result = 200 - a - 50 * enemyPawns;
            goto done;
        }
        if (KindOf(capturer) == kQueen && v <= 512) {
            result = v - a + 50;
            goto done;
        }
    }

    {
        AttackerList lists[2];
        for (int i = 0; i < whitePawns; ++i) lists[kWhite].Add(kExchangeValue[kPawn]);
        for (int i = 0; i < blackPawns; ++i) lists[kBlack].Add(kExchangeValue[kPawn]);
        const std::uint32_t sigW = p.signature[kWhite], sigB = p.signature[kBlack];
        if ((sigW | sigB) & kSigKnights) {
            for (const int step : {14, -14, 18, -18, 31, -31, 33, -33}) {
                const std::uint8_t man = b[to + step];
                if (man == kWhiteKnight) lists[kWhite].Add(kExchangeValue[kKnight]);
                else if (man == kBlackKnight) lists[kBlack].Add(kExchangeValue[kKnight]);
            }
        }
        // The capturer left its square, so a capturing king is not met here.
        for (const int step : {1, -1, 16, -16, 17, -17, 15, -15}) {
            const std::uint8_t man = b[to + step];
            if (man == kWhiteKing) lists[kWhite].Add(kExchangeValue[kKing]);
            else if (man == kBlackKing) lists[kBlack].Add(kExchangeValue[kKing]);
        }
        if ((sigW | sigB) & (kSigBishops | kSigQueens)) {
            ScanLine(b, to, 15, kBishop, lists);
            ScanLine(b, to, 17, kBishop, lists);
            ScanLine(b, to, -15, kBishop, lists);
            ScanLine(b, to, -17, kBishop, lists);
        }
        if ((sigW | sigB) & (kSigRooks | kSigQueens)) {
            ScanLine(b, to, 16, kRook, lists);
            ScanLine(b, to, -16, kRook, lists);
            ScanLine(b, to, 1, kRook, lists);
            ScanLine(b, to, -1, kRook, lists);
        }

        if (KindOf(capturer) == kQueen && v <= 336 && enemyPawns > 0) {
            result = v - 1008;
            goto done;
        }

        AttackerList& own = lists[side];
        AttackerList& other = lists[side ^ 1];
        if (own.count > 0 && other.count > 0) {
            own.Sort();
            other.Sort();
            // Interleave, the opponent first, until the side to capture next
            // has nobody left.
            int seq[2 * kSortedRoom];
            int n = 0;
            for (int i = 0;; ++i) {
                if (i >= other.count) break;
                seq[n++] = other.value[i] & ~kBehindQueen;
                if (i >= own.count) break;
                seq[n++] = own.value[i] & ~kBehindQueen;
            }
            // swap(x, stop, list) = stop when the list is empty, else
            // max(stop, -swap(first - x, -x, rest)); unrolled from the back.
            int x[2 * kSortedRoom + 1], stop[2 * kSortedRoom + 1];
            x[0] = a - v;
            stop[0] = -v;
            for (int i = 0; i < n; ++i) {
                x[i + 1] = seq[i] - x[i];
                stop[i + 1] = -x[i];
            }
            int r = stop[n];
            for (int i = n - 1; i >= 0; --i) r = stop[i] > -r ? stop[i] : -r;
            result = -r;
        } else if (other.count > 0) {
            result = v - a;
        } else {
            result = v;
        }
    }

done:
    b[from] = capturer;
    b[to] = victim;
    return result;
}

}  // namespace korvane::chess
