/*
 * Turns the solver's win, draw and loss results into the bit arrays of seven stored tables, and
 * reads those bits back to check them or to answer a position. Each table has a fixed order of
 * men, a domain of squares per man, an index function and a meaning for a set bit, and building,
 * checking and probing all rely on these four agreeing. BuildTable walks the whole domain and sets
 * bits from solved values. The checks walk or sample the same domain, but get the wanted bit from
 * a one-ply look-ahead or a plain search. A table's balances must be solved before its checks run,
 * since those call the solver from pool threads.
 */
#include "Tables.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "EndgameTables.h"
#include "MoveGen.h"
#include "Random.h"

namespace korvane::chess::tablegen {

// The order is part of the interface: ProbePosition and the verify command subtract this array's
// address from an entry's pointer to find the slot of the loaded table, so loaders must fill their
// vectors in the same order.
const StoredTable kStoredTables[7] = {
    {"kpk", "kpk.z", kKpkBits, 3},     {"kbpk", "kbpk.z", kKbpkBits, 4}, {"krkp", "krkp.z", kKrkpBits, 4},
    {"kqkp", "kqkp.z", kKqkpBits, 4},  {"kpkp", "kpkp.z", kKpkpBits, 4}, {"krkn", "krkn.z", kKrknBits, 4},
    {"krpkr", "Chess.bin", kKrpkrBits, 5},
};

// Returns a pointer into kStoredTables itself, not to a copy, which is what makes that subtraction
// valid. An unknown name gives null.
const StoredTable* FindStoredTable(const std::string& name) {
    for (const StoredTable& t : kStoredTables)
        if (name == t.name) return &t;
    return nullptr;
}

namespace {

// The men of each stored table in the order of its probe, strong side White.
struct Men {
    int pieces[5];
    int colours[5];
    int kinds[5];  // the engine's kinds
};

// The same men in two numberings, the solver's and the engine's. Their order must match the
// arguments TableIndex passes on and the lists in Domain, because squares are handed around by
// position alone. The last line serves any name not tested above it, so a new table needs its own
// test here and in the functions built the same way.
Men TableMen(const StoredTable& t) {
    const std::string n = t.name;
    if (n == "kpk") return {{kK, kP, kK}, {0, 0, 1}, {kKing, kPawn, kKing}};
    if (n == "kbpk") return {{kK, kP, kB, kK}, {0, 0, 0, 1}, {kKing, kPawn, kBishop, kKing}};
    if (n == "krkp") return {{kK, kR, kK, kP}, {0, 0, 1, 1}, {kKing, kRook, kKing, kPawn}};
    if (n == "kqkp") return {{kK, kQ, kK, kP}, {0, 0, 1, 1}, {kKing, kQueen, kKing, kPawn}};
    if (n == "kpkp") return {{kK, kP, kK, kP}, {0, 0, 1, 1}, {kKing, kPawn, kKing, kPawn}};
    if (n == "krkn") return {{kK, kR, kK, kN}, {0, 0, 1, 1}, {kKing, kRook, kKing, kKnight}};
    return {{kK, kR, kP, kR, kK}, {0, 0, 0, 1, 1}, {kKing, kRook, kPawn, kRook, kKing}};
}

// Only the kpk index takes the side to move. The other tables hold one side to move, White, so
// their callers loop over side 0 alone.
bool BothSides(const StoredTable& t) { return std::string(t.name) == "kpk"; }

// Gives the bit number of a placement, or a negative value when the table does not cover it. The
// side is ignored except for kpk.
std::int64_t TableIndex(const StoredTable& t, const int* s, int side) {
    const std::string n = t.name;
    if (n == "kpk") return KpkIndex(s[0], s[1], s[2], side == kWhiteSide);
    if (n == "kbpk") return KbpkIndex(s[0], s[1], s[2], s[3]);
    if (n == "krkp") return KrkpIndex(s[0], s[1], s[2], s[3]);
    if (n == "kqkp") return KqkpIndex(s[0], s[1], s[2], s[3]);
    if (n == "kpkp") return KpkpIndex(s[0], s[1], s[2], s[3]);
    if (n == "krkn") return KrknIndex(s[0], s[1], s[2], s[3]);
    return KrpkrIndex(s[0], s[1], s[2], s[3], s[4]);
}

std::vector<int> Squares(bool (*keep)(int)) {
    std::vector<int> v;
    for (int q = 0; q < 64; ++q)
        if (keep(q)) v.push_back(q);
    return v;
}

// The squares each man may stand on in the table's canonical domain; every
// covered position appears once (then filtered by its index).
std::vector<std::vector<int>> Domain(const StoredTable& t) {
    const std::vector<int> all = Squares([](int) { return true; });
    // Files a-d on ranks 2-7, 24 squares: a pawn on files e-h is covered by its mirror image.
    const std::vector<int> pawnAd = Squares([](int q) { return (q & 7) < 4 && q >= 8 && q < 56; });
    const std::string n = t.name;
    if (n == "kpk") return {all, pawnAd, all};
    // The pawn squares are a2 to a7 and, as 41 = 5 * 8 + 1, b6.
    if (n == "kbpk") return {all, {8, 16, 24, 32, 40, 48, 41}, all, all};
    if (n == "krkp") return {all, all, all, pawnAd};
    // The Black pawn stands on a2 or c2, one step from promotion.
    if (n == "kqkp") return {all, all, all, {8, 10}};
    if (n == "kpkp") return {all, pawnAd, all, Squares([](int q) { return q >= 8 && q < 56; })};
    // Without pawns the board can be turned and mirrored eight ways, so the weak king is kept to
    // the ten squares of the triangle a1-d1-d4.
    if (n == "krkn") return {all, all, {0, 1, 2, 3, 9, 10, 11, 18, 19, 27}, all};
    // KRPKR: the strong king's eight neighbour squares are filtered by the index.
    return {all, all, Squares([](int q) { return (q & 7) < 4 && q >= 24 && q < 56; }), all,
            Squares([](int q) { return q >= 16; })};
}

// The number of placements, overlapping men included. For kpk it is 64 * 24 * 64 = 98304.
std::uint64_t DomainSize(const std::vector<std::vector<int>>& d) {
    std::uint64_t n = 1;
    for (const auto& v : d) n *= v.size();
    return n;
}

// Reads i as a number with one digit per man, the last man changing fastest. For kpk, i = 65 gives
// 65 % 64 = 1 for the weak king, then 1 % 24 = 1, the second pawn square (9), then 0 for the
// strong king. This lets a thread start at any i without walking the earlier ones.
void DomainSquares(const std::vector<std::vector<int>>& d, std::uint64_t i, int* s) {
    for (int k = static_cast<int>(d.size()) - 1; k >= 0; --k) {
        s[k] = d[static_cast<std::size_t>(k)][i % d[static_cast<std::size_t>(k)].size()];
        i /= d[static_cast<std::size_t>(k)].size();
    }
}

// The solving happens here, on the calling thread, so the chunks that later call Value only read
// finished results.
Lookup PrepareTable(Solver& solver, const StoredTable& t) {
    const Men m = TableMen(t);
    return solver.Prepare(m.pieces, m.colours, t.men);
}

int EngineToSolver(int kind) {
    switch (kind) {
    case kPawn: return kP;
    case kKnight: return kN;
    case kBishop: return kB;
    case kRook: return kR;
    case kQueen: return kQ;
    default: return kK;
    }
}

}  // namespace

// The meaning of a set bit differs by table. In kpk it says that White, the pawn's side, wins, so
// with Black to move it stands for a loss. In kbpk and kqkp it says the strong side to move does
// not win, so a draw sets it. In the others it is a win for the side to move. Impossible positions
// stay clear in all of them, including the two where a set bit means no win.
bool ExpectedBit(const StoredTable& t, int value, int side) {
    if (value == kIllegal) return false;
    const std::string n = t.name;
    if (n == "kpk") return side == kWhiteSide ? value == kWin : value == kLoss;
    if (n == "kbpk" || n == "kqkp") return value != kWin;
    return value == kWin;
}

int StoredBit(const StoredTable& t, const std::string& bytes, const int* s, int side) {
    const std::int64_t i = TableIndex(t, s, side);
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // index beyond the loaded bytes counts as not covered too.
    if (i < 0 || static_cast<std::size_t>(i / 8) >= bytes.size()) return -1;
    // Bit 13, for example, is bit 5 of byte 1. The cast to unsigned char keeps a byte above 127
    // from being sign-extended before the shift.
    return (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i / 8)]) >> (i % 8)) & 1;
}

std::vector<std::uint8_t> BuildTable(Solver& solver, const StoredTable& t) {
    const Lookup lookup = PrepareTable(solver, t);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(t.bits / 8), 0);
    const auto domain = Domain(t);
    const std::uint64_t count = DomainSize(domain);
    const int sides = BothSides(t) ? 2 : 1;
    solver.Pool().Run(count, 1 << 14, [&](std::uint64_t lo, std::uint64_t hi) {
        int s[5];
        for (std::uint64_t i = lo; i < hi; ++i) {
            DomainSquares(domain, i, s);
            for (int side = 0; side < sides; ++side) {
                const std::int64_t n = TableIndex(t, s, side);
                if (n < 0) continue;
                // The domain contains placements with two men on one square. Value reports these
                // as kIllegal, and their bits keep the initial zero.
                if (!ExpectedBit(t, solver.Value(lookup, s, side), side)) continue;
                // Placements from different chunks can share a byte, and a plain read and write
                // back could lose another thread's bit. Relaxed order is enough because the bits
                // can be set in any order and nobody reads them until Run has returned.
                __atomic_fetch_or(&bytes[static_cast<std::size_t>(n / 8)], static_cast<std::uint8_t>(1u << (n % 8)),
                                  __ATOMIC_RELAXED);
            }
        }
    });
    return bytes;
}

std::string Compress(const std::vector<std::uint8_t>& bytes) {
    // The length goes in as the worst-case size of the buffer and comes back from compress2 as the
    // bytes actually written, hence the resize below.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib refused to compress");
    out.resize(length);
    return out;
}

// ---------------------------------------------------------------- checks --

TChessPosition TablePosition(const StoredTable& t, const int* s) {
    // The empty board is parsed once and then copied, since the checks call this for every
    // position. Initialising a static local is thread-safe, which matters as the calls come from
    // pool threads.
    static const TChessPosition empty = [] {
        TChessPosition p;
        bool white = true;
        ReadFen(p, "8/8/8/8/8/8/8/8 w - - 0 1", white);
        return p;
    }();
    const Men m = TableMen(t);
    TChessPosition p = empty;
    for (int k = 0; k < t.men; ++k) p.At(ToSquare(s[k])) = ManCode(m.colours[k], m.kinds[k]);
    // The men were written straight onto the board. The king squares and material sums that
    // Impossible and SearchBounds read must be worked out anew before the position is used.
    RecomputeDerived(p);
    return p;
}

namespace {

int BoardValue(Solver& solver, const TChessPosition& p, int side) {
    int pieces[5], colours[5], squares[5], n = 0;
    for (int q = 0; q < 64; ++q) {
        const std::uint8_t man = p.At(ToSquare(q));
        if (man == kEmpty) continue;
        // A sixth man is refused before it would be written past the arrays.
        if (n == 5) return kIllegal;
        pieces[n] = EngineToSolver(KindOf(man));
        colours[n] = IsWhiteMan(man) ? kWhiteSide : kBlackSide;
        squares[n++] = q;
    }
    return solver.Value(solver.Prepare(pieces, colours, n), squares, side);
}

}  // namespace

int SolvedValue(const Solver& constSolver, TChessPosition& p, int side) {
    // Every table a stored table needs exists once it was built, so Prepare
    // only looks up here.
    Solver& solver = const_cast<Solver&>(constSolver);
    int v = BoardValue(solver, p, side);
    // The solver's tables know nothing of en passant, so without such a right their value is the
    // answer.
    if (v == kIllegal || p.enPassant == kNoSquare) return v;
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    for (int i = 0; i < n; ++i) {
        if (!(moves[i] & kMoveEnPassant)) continue;
        TChessPosition q = p;
        MakeMove(q, moves[i]);
        // The successor's value is from the opponent's side, hence the minus. Should it be
        // kIllegal (2), it becomes -2, below kLoss, and cannot raise v.
        v = std::max(v, -BoardValue(solver, q, 1 - side));
    }
    return v;
}

// Looks up only the successors, not the position itself, so it can disagree with a wrong entry for
// it. Mate and stalemate come from the move generator. With successors worth a draw and a loss to
// the opponent, best goes from -1 to 0 to 1 and the loop stops.
int LookAheadValue(const Solver& solver, TChessPosition& p, int side) {
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    if (n == kMated) return kLoss;
    if (n == kStalemated) return kDraw;
    int best = kLoss;
    for (int i = 0; i < n && best != kWin; ++i) {
        TChessPosition q = p;
        MakeMove(q, moves[i]);
        best = std::max(best, -SolvedValue(solver, q, 1 - side));
    }
    return best;
}

void SearchBounds(TChessPosition& p, int side, int depth, int& lo, int& hi) {
    const int w = p.material[kWhite], b = p.material[kBlack];
    const auto minorOrNone = [](int m) { return m == 0 || m == kManValue[kKnight] || m == kManValue[kBishop]; };
    // One bare king against a bare king or a single minor piece cannot be won. Material sums leave
    // the king out, so 0 means a bare king.
    if ((w == 0 && minorOrNone(b)) || (b == 0 && minorOrNone(w))) {
        lo = hi = kDraw;
        return;
    }
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    if (n == kMated) {
        lo = hi = kLoss;
        return;
    }
    if (n == kStalemated) {
        lo = hi = kDraw;
        return;
    }
    // Tested after move generation, so that mates and stalemates are still recognised at the last
    // ply. Any other position there is wholly open.
    if (depth == 0) {
        lo = kLoss;
        hi = kWin;
        return;
    }
    lo = hi = kLoss;
    for (int i = 0; i < n && lo != kWin; ++i) {
        TChessPosition q = p;
        MakeMove(q, moves[i]);
        int clo, chi;
        SearchBounds(q, 1 - side, depth - 1, clo, chi);
        // Negating a child's bounds also swaps them: a child in [draw, win] is worth [loss, draw]
        // here. As -clo is at least -chi, hi stays at or above lo, and once lo is a win both are.
        lo = std::max(lo, -chi);
        hi = std::max(hi, -clo);
    }
}

namespace {

void Check(const StoredTable& t, const std::string& bytes, std::uint64_t samples, std::uint64_t seed,
           ThreadPool& pool, bool countImpossible, CheckReport& report,
           const std::function<int(TChessPosition&, int, bool&)>& expected) {
    const auto domain = Domain(t);
    const std::uint64_t count = samples > 0 ? samples : DomainSize(domain);
    const int sides = BothSides(t) ? 2 : 1;
    std::mutex mutex;
    pool.Run(count, 1024, [&](std::uint64_t lo, std::uint64_t hi) {
        // Seeded from the chunk's start and not from the thread, so it makes no difference to a
        // chunk's samples which thread takes it.
        korvane::Random random(seed * 1000003 + lo);
        CheckReport local;
        int s[5];
        for (std::uint64_t i = lo; i < hi; ++i) {
            if (samples > 0) {
                // A random covered position.
                for (int tries = 0; tries < 1000; ++tries) {
                    DomainSquares(domain, random.bits() % DomainSize(domain), s);
                    // If no covered placement turns up in 1000 draws, the last one is kept, and
                    // StoredBit below skips it when it is not covered.
                    if (TableIndex(t, s, 0) >= 0) break;
                }
            } else {
                DomainSquares(domain, i, s);
            }
            for (int side = 0; side < sides; ++side) {
                // A sample of a two-sided table tests one side only, White for even i and Black
                // for odd i. A full walk tests both.
                if (samples > 0 && sides == 2 && side != static_cast<int>(i & 1)) continue;
                const int bit = StoredBit(t, bytes, s, side);
                if (bit < 0) continue;
                ++local.checked;
                // An impossible position holds a clear bit.
                bool legal = true;
                for (int a = 0; a < t.men; ++a)
                    for (int c = a + 1; c < t.men; ++c)
                        if (s[a] == s[c]) legal = false;
                int want = 0;
                // Overlapping men cannot be set up on a board. The look-ahead check still demands
                // a clear bit for them, while the search check leaves them out.
                if (!legal && !countImpossible) continue;
                if (legal) {
                    TChessPosition p = TablePosition(t, s);
                    bool decided = true;
                    want = expected(p, side, decided);
                    if (!decided) continue;
                }
                ++local.decided;
                if (want != bit) {
                    ++local.mismatches;
                    if (local.firstMismatch.empty()) {
                        TChessPosition p = TablePosition(t, s);
                        local.firstMismatch = WriteFen(p, side == kWhiteSide, 1) + " stored " +
                                              std::to_string(bit) + ", expected " + std::to_string(want);
                    }
                }
            }
        }
        // Each chunk counts for itself and takes the lock once at its end. The mismatch kept is
        // that of the first chunk to finish with one, so it may vary between runs.
        std::lock_guard<std::mutex> lock(mutex);
        report.checked += local.checked;
        report.decided += local.decided;
        report.mismatches += local.mismatches;
        if (report.firstMismatch.empty()) report.firstMismatch = local.firstMismatch;
    });
}

// The side not to move in check, kings side by side or a pawn on its last
// ranks: positions no game reaches.
bool Impossible(TChessPosition& p, int side) {
    const int wk = ToPlain(p.king[kWhite]), bk = ToPlain(p.king[kBlack]);
    if (SquareDistance(wk, bk) <= 1) return true;
    for (int q = 0; q < 64; ++q) {
        const std::uint8_t man = p.At(ToSquare(q));
        if (KindOf(man) == kPawn && (q < 8 || q >= 56)) return true;
    }
    // The side that has just moved cannot have left its own king in check.
    return InCheck(p, 1 - side) != 0;
}

}  // namespace

CheckReport CheckConsistency(const Solver& solver, const StoredTable& t, const std::string& bytes,
                             std::uint64_t samples, std::uint64_t seed, ThreadPool& pool) {
    CheckReport report;
    Check(t, bytes, samples, seed, pool, true, report, [&](TChessPosition& p, int side, bool&) {
        const int v = Impossible(p, side) ? kIllegal : LookAheadValue(solver, p, side);
        return ExpectedBit(t, v, side) ? 1 : 0;
    });
    return report;
}

CheckReport CheckBySearch(const StoredTable& t, const std::string& bytes, std::uint64_t samples,
                          std::uint64_t seed, int depth, ThreadPool& pool) {
    CheckReport report;
    Check(t, bytes, samples, seed, pool, false, report, [&](TChessPosition& p, int side, bool& decided) {
        if (Impossible(p, side)) {
            decided = false;  // the look-ahead covers those
            return 0;
        }
        int lo, hi;
        SearchBounds(p, side, depth, lo, hi);
        // The stored bit as a function of the result: decided when every
        // result within the bounds gives the same bit.
        const bool a = ExpectedBit(t, lo, side), b = ExpectedBit(t, hi, side);
        // A bit can be known while the result is not. Bounds of loss to draw settle kqkp, where
        // both set the bit, and krkp, where both leave it clear. Draw to win settles neither.
        const bool mid = lo <= kDraw && kDraw <= hi ? ExpectedBit(t, kDraw, side) : a;
        decided = a == b && a == mid;
        return a ? 1 : 0;
    });
    return report;
}

// ----------------------------------------------------------------- probes --

ProbeAnswer ProbePosition(const TChessPosition& position, int side, const std::vector<std::string>* tables) {
    ProbeAnswer a;
    TChessPosition p = position;
    // Black's material in the upper part, White's in the lower. 66048 = 1 * 65536 + 512, for
    // instance, is a Black pawn against a White rook.
    const std::int64_t key = static_cast<std::int64_t>(p.material[kBlack]) * 65536 + p.material[kWhite];
    // Turned: Black's men become White's with the ranks mirrored.
    bool turn = false;
    const char* name = nullptr;
    switch (key) {
    case 1: name = "kpk"; break;
    case 65536: name = "kpk"; turn = true; break;
    // Either side may be the strong one here, so the position is turned to make the side to move
    // White. The kpk table holds both sides to move and is turned only for a Black pawn.
    case 65537: name = "kpkp"; turn = side == kBlack; break;
    case 337: name = "kbpk"; break;
    case 22085632: name = "kbpk"; turn = true; break;
    case 66048: name = "krkp"; break;
    case 33554433: name = "krkp"; turn = true; break;
    case 66544: name = "kqkp"; break;
    case 66060289: name = "kqkp"; turn = true; break;
    case 20972032: name = "krkn"; break;
    case 33554752: name = "krkn"; turn = true; break;
    case 33554945: name = "krpkr"; break;
    case 33620480: name = "krpkr"; turn = true; break;
    default: a.note = "no table for this material"; return a;
    }
    a.table = FindStoredTable(name);
    if (turn) {
        // Board and side must change together, or the wrong side would be to move in the mirrored
        // position.
        MirrorPosition(p);
        side = 1 - side;
    }
    const Men m = TableMen(*a.table);
    int s[5];
    bool used[64] = {};
    for (int k = 0; k < a.table->men; ++k) {
        const std::uint8_t man = ManCode(m.colours[k], m.kinds[k]);
        s[k] = -1;
        for (int q = 0; q < 64; ++q)
            if (!used[q] && p.At(ToSquare(q)) == man) {
                s[k] = q;
                used[q] = true;
                break;
            }
    }
    const bool strongToMove = side == kWhiteSide;
    a.index = TableIndex(*a.table, s, side);
    a.covered = a.index >= 0;
    const std::string n = name;
    if (tables != nullptr && !tables->empty()) {
        const std::string& bytes = (*tables)[static_cast<std::size_t>(a.table - kStoredTables)];
        const int bit = StoredBit(*a.table, bytes, s, side);
        // For krpkr the negative index is itself the answer, as -1 and -2 have different meanings.
        // The other tables answer 0 when not covered, and only the covered flag tells this from a
        // clear bit.
        a.answer = n == "krpkr" ? (a.index < 0 ? static_cast<int>(a.index) : bit) : std::max(bit, 0);
    } else if (n == "kpk") a.answer = ProbeKpk(s[0], s[1], s[2], strongToMove);
    else if (n == "kbpk") a.answer = ProbeKbpk(s[0], s[1], s[2], s[3]);
    else if (n == "krkp") a.answer = ProbeKrkp(s[0], s[1], s[2], s[3]);
    else if (n == "kqkp") a.answer = ProbeKqkp(s[0], s[1], s[2], s[3]);
    else if (n == "kpkp") a.answer = ProbeKpkp(s[0], s[1], s[2], s[3]);
    else if (n == "krkn") a.answer = ProbeKrkn(s[0], s[1], s[2], s[3]);
    else a.answer = ProbeKrpkr(s[0], s[1], s[2], s[3], s[4]);

    // Tested first because an uncovered 0 would otherwise read as a real result. The krpkr codes
    // get their own notes further down.
    if (!a.covered && n != "krpkr") a.note = "not covered";
    else if (n == "kpk") a.note = a.answer ? "the pawn's side wins" : "the pawn's side does not win";
    else if (n == "kbpk") a.note = a.answer ? "the strong side cannot win" : "the strong side wins";
    else if (n == "kqkp") a.note = a.answer ? "the queen side cannot win" : "the queen side wins";
    else if (n == "krkp") a.note = a.answer ? "the rook side wins" : "the rook side does not win";
    else if (n == "krkn") a.note = a.answer ? "the rook side wins" : "the rook side does not win";
    else if (n == "kpkp") a.note = a.answer ? "the side to move wins" : "the side to move does not win";
    else if (a.answer == -2) a.note = "weak king on ranks 1-2: counted as won";
    else if (a.answer == -1) a.note = "not covered";
    else a.note = a.answer ? "the pawn's side wins" : "the pawn's side does not win";
    if (!strongToMove && n != "kpk" && n != "kpkp") a.note += " (the table holds the strong side to move)";
    return a;
}

}  // namespace korvane::chess::tablegen
