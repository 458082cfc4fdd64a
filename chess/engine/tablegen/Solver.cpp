/*
 * Solves chess endgames of up to five men by working backwards from mates, and answers win, draw
 * or loss for single positions. Prepare turns a set of men into a material name and asks Get for
 * its table; Get builds a missing one and runs Solve, which first calls Prepare for what each
 * capture or promotion leads to, so the smaller tables are complete before the larger one starts.
 * Solve then sweeps the positions on the thread pool: Evaluate decides one from its successors,
 * and MarkPredecessors names those to look at again. Value reads the finished bits.
 */
#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace korvane::chess::tablegen {

// ------------------------------------------------------------ thread pool --

struct ThreadPool::State {
    // Guards the fields below except next, which is atomic because threads take work from it
    // without the lock.
    std::mutex mutex;
    std::condition_variable wake, done;
    // Goes up by one for each job, so that a worker can tell a new job from the one it has just
    // finished.
    std::uint64_t generation = 0;
    bool stop = false;
    // Workers that have not yet reported the end of the current job; the thread that called Run is
    // not counted.
    int busy = 0;
    // Points at the caller's function. It stays valid because Run does not return until busy is
    // back to 0.
    const std::function<void(std::uint64_t, std::uint64_t)>* fn = nullptr;
    std::uint64_t count = 0, chunk = 1;
    std::atomic<std::uint64_t> next{0};
};

// The calling thread counts as one of the threads: 4 starts three workers, and 1 or less starts
// none, which leaves all the work to Run's caller.
ThreadPool::ThreadPool(int threads) : state_(std::make_unique<State>()) {
    for (int i = 1; i < std::max(1, threads); ++i) workers_.push_back(new std::thread([this] { Work(); }));
}

ThreadPool::~ThreadPool() {
    {
        // Setting stop under the mutex keeps a worker that is between its check and its sleep from
        // missing the wake-up.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
    }
    state_->wake.notify_all();
    for (std::thread* t : workers_) {
        t->join();
        delete t;
    }
}

void ThreadPool::Drain() {
    State& s = *state_;
    for (;;) {
        // Hands each range to exactly one thread. With count 10000 and chunk 4096 the ranges start
        // at 0, 4096 and 8192, the last cut short at 10000; the next caller gets 12288 and leaves.
        const std::uint64_t lo = s.next.fetch_add(s.chunk);
        if (lo >= s.count) break;
        (*s.fn)(lo, std::min(s.count, lo + s.chunk));
    }
}

void ThreadPool::Work() {
    State& s = *state_;
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            // The condition is tested again after each wake-up, so a spurious one does no harm,
            // and a job posted before the worker began to wait is still noticed.
            s.wake.wait(lock, [&] { return s.stop || s.generation != seen; });
            if (s.stop) return;
            seen = s.generation;
        }
        Drain();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (--s.busy == 0) s.done.notify_all();
        }
    }
}

// Returns when the whole range 0 to count has been processed. The pool holds one job at a time, so
// fn must not post another job to the same pool, and two threads must not call this together.
void ThreadPool::Run(std::uint64_t count, std::uint64_t chunk,
                     const std::function<void(std::uint64_t, std::uint64_t)>& fn) {
    if (count == 0) return;
    chunk = std::max<std::uint64_t>(1, chunk);
    // Without workers, or when one chunk covers everything, the caller does the work itself and no
    // thread is woken.
    if (workers_.empty() || count <= chunk) {
        for (std::uint64_t lo = 0; lo < count; lo += chunk) fn(lo, std::min(count, lo + chunk));
        return;
    }
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.fn = &fn;
        s.count = count;
        s.chunk = chunk;
        s.next = 0;
        // Counts all workers, even those that will find no range left. Each must report before Run
        // returns, or a late one could read the fields while the next job is being written.
        s.busy = static_cast<int>(workers_.size());
        ++s.generation;
    }
    s.wake.notify_all();
    Drain();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.done.wait(lock, [&] { return s.busy == 0; });
}

// ------------------------------------------------------------ board data --

namespace {

// Move and line tables for squares numbered rank * 8 + file, so 27 is file 3, rank 3. King, knight
// and pawn entries are sets of attacked squares, one bit per square.
struct Geometry {
    std::uint64_t king[64], knight[64], pawn[2][64];
    // Squares strictly between two squares on a common line, without the ends; 0 when they are
    // neighbours or share no line.
    std::uint64_t between[64][64];
    std::uint8_t line[64][64];  // 0 none, 1 rank or file, 2 diagonal
    std::int8_t ray[64][8][8];  // squares along each direction, -1 ends
    std::int8_t triangleSquare[10];
    // Position of a square in triangleSquare, 0 to 9, or -1 for a square outside the triangle.
    std::int8_t triangle[64];
    Geometry() {
        // The order matters: directions 0 to 3 run along ranks and files, 4 to 7 along diagonals.
        // The line table and the move loops for bishop, rook and queen rely on this split.
        const int df[8] = {0, 0, 1, -1, 1, 1, -1, -1};
        const int dr[8] = {1, -1, 0, 0, 1, -1, 1, -1};
        const int nf[8] = {1, 2, 2, 1, -1, -2, -2, -1};
        const int nr[8] = {2, 1, -1, -2, -2, -1, 1, 2};
        auto on = [](int f, int r) { return f >= 0 && f < 8 && r >= 0 && r < 8; };
        for (int q = 0; q < 64; ++q) {
            const int f = q & 7, r = q >> 3;
            king[q] = knight[q] = pawn[0][q] = pawn[1][q] = 0;
            for (int d = 0; d < 8; ++d) {
                if (on(f + df[d], r + dr[d])) king[q] |= 1ull << ((r + dr[d]) * 8 + f + df[d]);
                if (on(f + nf[d], r + nr[d])) knight[q] |= 1ull << ((r + nr[d]) * 8 + f + nf[d]);
                int n = 0;
                for (int k = 1; on(f + k * df[d], r + k * dr[d]); ++k) ray[q][d][n++] = static_cast<std::int8_t>((r + k * dr[d]) * 8 + f + k * df[d]);
                for (; n < 8; ++n) ray[q][d][n] = -1;
            }
            for (int side = 0; side < 2; ++side) {
                // These are the squares a pawn attacks, not those it steps to: one rank up for
                // side 0, one rank down for side 1.
                const int rr = side == 0 ? r + 1 : r - 1;
                for (int ff : {f - 1, f + 1})
                    if (on(ff, rr)) pawn[side][q] |= 1ull << (rr * 8 + ff);
            }
            for (int t = 0; t < 64; ++t) {
                between[q][t] = 0;
                line[q][t] = 0;
            }
            for (int d = 0; d < 8; ++d) {
                std::uint64_t passed = 0;
                for (int k = 0; k < 8 && ray[q][d][k] >= 0; ++k) {
                    const int t = ray[q][d][k];
                    // Stored before t itself is added. From square 0 along the rank, square 3 gets
                    // the bits of 1 and 2 only.
                    between[q][t] = passed;
                    line[q][t] = d < 4 ? 1 : 2;
                    passed |= 1ull << t;
                }
            }
            triangle[q] = -1;
        }
        // The squares with file 0 to 3 and rank no higher than file. Rotations and reflections
        // bring any square of the board onto one of these ten.
        const int tri[10] = {0, 1, 2, 3, 9, 10, 11, 18, 19, 27};
        for (int i = 0; i < 10; ++i) {
            triangleSquare[i] = static_cast<std::int8_t>(tri[i]);
            triangle[tri[i]] = static_cast<std::int8_t>(i);
        }
    }
};

const Geometry& G() {
    static const Geometry g;
    return g;
}

// Atomic because other threads may be setting bits in the same word. Relaxed order is enough: if a
// fresh result is missed here, the thread that set it also marks this position for the next pass.
inline bool ReadBit(const std::vector<std::uint64_t>& v, std::uint64_t i) {
    return (__atomic_load_n(&v[i >> 6], __ATOMIC_RELAXED) >> (i & 63)) & 1;
}
inline void SetBit(std::vector<std::uint64_t>& v, std::uint64_t i) {
    // An atomic OR, since a plain read and write could lose a bit that another thread sets in the
    // same word.
    __atomic_fetch_or(&v[i >> 6], 1ull << (i & 63), __ATOMIC_RELAXED);
}

// Swaps file and rank: 17 (file 1, rank 2) becomes 10 (file 2, rank 1).
constexpr int MirrorDiag(int q) { return ((q & 7) << 3) | (q >> 3); }

const char kPieceLetter[6] = {'P', 'N', 'B', 'R', 'Q', 'K'};
// Used only to decide which side is named first. With a pawn at 1, any piece outweighs any number
// of pawns a table can hold.
constexpr int kValue[5] = {1, 320, 336, 512, 1008};

}  // namespace

// ------------------------------------------------------------------ table --

struct Table {
    std::string name;
    int n = 0, np = 0;
    // Men in table order: pawns first, then the White king and pieces, then the Black king and
    // pieces. Index, Decode and the look-ups all depend on this order.
    int piece[5] = {}, colour[5] = {};
    int king[2] = {};
    bool pawnless = true;
    std::uint64_t size = 0, sliceSize = 0, slices = 0;
    // One bit per position, by side to move. Both bits clear means drawn, not decided yet, or not
    // a legal position.
    std::vector<std::uint64_t> win[2], loss[2];
    // Into smaller tables: [captured man + 1][promoting pawn + 1][promotion piece, 0 none].
    Lookup trans[6][6][5];

    // Squares of the table's men, in place mirrored into the stored
    // orientation; the index of that position.
    std::uint64_t Index(int* s) const {
        const Geometry& g = G();
        std::uint64_t idx;
        int k;
        if (np > 0) {
            // With pawns only left and right may be exchanged, because pawns move one way. The
            // first pawn then stands on one of 24 squares: 28 becomes 27, which gives (3 - 1) * 4
            // + 3 = 11.
            if ((s[0] & 7) >= 4)
                for (int i = 0; i < n; ++i) s[i] ^= 7;
            idx = static_cast<std::uint64_t>(((s[0] >> 3) - 1) * 4 + (s[0] & 7));
            if (np == 2) idx = idx * 48 + static_cast<std::uint64_t>(((s[1] >> 3) - 1) * 8 + (s[1] & 7));
            k = np;
        } else {
            // Without pawns three reflections bring the first man, the White king, into the
            // triangle, and the other men follow. A king on 39 goes to 31, then 24, then 3, so the
            // index starts with 3.
            if (s[0] >= 32)
                for (int i = 0; i < n; ++i) s[i] ^= 56;
            if ((s[0] & 7) >= 4)
                for (int i = 0; i < n; ++i) s[i] ^= 7;
            if ((s[0] & 7) < (s[0] >> 3))
                for (int i = 0; i < n; ++i) s[i] = MirrorDiag(s[i]);
            idx = static_cast<std::uint64_t>(g.triangle[s[0]]);
            k = 1;
        }
        // Each remaining man adds six bits, the last man in the lowest ones.
        for (; k < n; ++k) idx = idx * 64 + static_cast<std::uint64_t>(s[k]);
        return idx;
    }

    void Decode(std::uint64_t idx, int* s) const {
        const int first = np > 0 ? np : 1;
        // Undoes Index from the last man back to the first. The squares come out in the stored
        // orientation, so indexing them again gives the same number.
        for (int k = n - 1; k >= first; --k) {
            s[k] = static_cast<int>(idx & 63);
            idx >>= 6;
        }
        if (np == 0) {
            s[0] = G().triangleSquare[idx];
        } else {
            if (np == 2) {
                const int c = static_cast<int>(idx % 48);
                s[1] = (c / 8 + 1) * 8 + c % 8;
                idx /= 48;
            }
            const int c = static_cast<int>(idx);
            s[0] = (c / 4 + 1) * 8 + c % 4;
        }
    }

    int Read(int stm, std::uint64_t idx) const {
        if (ReadBit(win[stm], idx)) return kWin;
        if (ReadBit(loss[stm], idx)) return kLoss;
        return kDraw;
    }
};

namespace {

inline bool Attacked(const Table& t, const int* s, std::uint64_t occ, int target, int by) {
    const Geometry& g = G();
    for (int k = 0; k < t.n; ++k) {
        const int q = s[k];
        // A captured man has square -1 and attacks nothing.
        if (q < 0 || t.colour[k] != by) continue;
        switch (t.piece[k]) {
        case kK: if ((g.king[q] >> target) & 1) return true; break;
        case kN: if ((g.knight[q] >> target) & 1) return true; break;
        case kP: if ((g.pawn[by][q] >> target) & 1) return true; break;
        // A slider needs the right kind of line and no man between. The target is not part of
        // between, so it may be occupied.
        case kB: if (g.line[q][target] == 2 && !(g.between[q][target] & occ)) return true; break;
        case kR: if (g.line[q][target] == 1 && !(g.between[q][target] & occ)) return true; break;
        case kQ: if (g.line[q][target] != 0 && !(g.between[q][target] & occ)) return true; break;
        }
    }
    return false;
}

// Squares of the men after the caller's squares were mapped through a look-up.
inline int LookupValue(const Lookup& l, const int* squares, int stm) {
    // Only the two kings are left, which is always a draw.
    if (l.table == nullptr) return kDraw;
    const Table& t = *l.table;
    int s[5];
    const int flip = l.swap ? 56 : 0;
    // When the colours are swapped the board is turned upside down, so that pawns still advance
    // the right way: a Black pawn on 28 is read as a White one on 36. The side to move is swapped
    // as well.
    for (int k = 0; k < t.n; ++k) s[k] = squares[l.from[k]] ^ flip;
    return t.Read(l.swap ? 1 - stm : stm, t.Index(s));
}

// Placement checks shared by the solver and Value: distinct squares, kings
// apart. Fills the occupancy.
inline bool Placed(const Table& t, const int* s, std::uint64_t& occ) {
    occ = 0;
    for (int k = 0; k < t.n; ++k) {
        const std::uint64_t b = 1ull << s[k];
        if (occ & b) return false;
        occ |= b;
    }
    return !((G().king[s[t.king[0]]] >> s[t.king[1]]) & 1);
}

// One position, side stm to move: kWin or kLoss when the current results
// already decide it, kDraw when they do not (yet), kIllegal when the side
// not to move is in check.
int Evaluate(const Table& t, const int* s0, std::uint64_t occ, int stm) {
    const Geometry& g = G();
    const int opp = 1 - stm;
    // Rejecting these positions first also means that no move tried below can capture a king.
    if (Attacked(t, s0, occ, s0[t.king[opp]], stm)) return kIllegal;
    const bool inCheck = Attacked(t, s0, occ, s0[t.king[stm]], opp);
    std::uint64_t own = 0;
    for (int k = 0; k < t.n; ++k)
        if (t.colour[k] == stm) own |= 1ull << s0[k];
    bool any = false, allWin = true;
    int s[5];

    // Plays man i to `to` (promoting to `promo`, 0 none): true when the
    // move wins.
    auto consider = [&](int i, int to, int promo) -> bool {
        const std::uint64_t tb = 1ull << to;
        int j = -1;
        if (occ & tb)
            for (int k = 0; k < t.n; ++k)
                if (s0[k] == to) j = k;
        for (int k = 0; k < t.n; ++k) s[k] = s0[k];
        s[i] = to;
        if (j >= 0) s[j] = -1;
        const std::uint64_t occ2 = (occ & ~(1ull << s0[i])) | tb;
        // The move leaves its own king attacked, so it is not legal and must not count in any, or
        // a mate would be missed.
        if (Attacked(t, s, occ2, s[t.king[stm]], opp)) return false;
        any = true;
        bool oppWin, oppLoss;
        if (j >= 0 || promo) {
            // Captures and promotions change the material, so the answer comes from a finished
            // smaller table. Man 2 taken without promotion reads trans[3][0][0]; man 0 promoting
            // without a capture reads trans[0][1][promo].
            const int v = LookupValue(t.trans[j + 1][promo ? i + 1 : 0][promo], s, opp);
            oppWin = v == kWin;
            oppLoss = v == kLoss;
        } else {
            // Index mirrors its argument in place, so it gets a copy; the en passant test below
            // still needs s as it is.
            int c[5];
            for (int k = 0; k < t.n; ++k) c[k] = s[k];
            const std::uint64_t idx = t.Index(c);
            oppWin = ReadBit(t.win[opp], idx);
            oppLoss = ReadBit(t.loss[opp], idx);
            if (t.piece[i] == kP && (to - s0[i] == 16 || s0[i] - to == 16)) {
                // A double step: the opponent may also take en passant.
                const int passed = (to + s0[i]) / 2;
                // The stored result knows nothing of the right to take en passant, so each
                // opposing pawn beside the one that moved is tried here and the result corrected.
                for (int e = 0; e < t.n; ++e) {
                    if (t.piece[e] != kP || t.colour[e] != opp || (s[e] >> 3) != (to >> 3)) continue;
                    const int d = (s[e] & 7) - (to & 7);
                    if (d != 1 && d != -1) continue;
                    int c3[5];
                    for (int k = 0; k < t.n; ++k) c3[k] = s[k];
                    c3[e] = passed;
                    c3[i] = -1;
                    const std::uint64_t occ3 = (occ2 & ~tb & ~(1ull << s[e])) | (1ull << passed);
                    // Taking en passant would expose the opponent's own king, so that reply does
                    // not exist.
                    if (Attacked(t, c3, occ3, c3[t.king[opp]], stm)) continue;
                    // Here the side stm is to move again. Its loss makes the position a win for
                    // the opponent, and anything but its win gives the opponent a way out of a
                    // lost position.
                    const int v = LookupValue(t.trans[i + 1][0][0], c3, stm);
                    if (v == kLoss) oppWin = true;
                    if (v != kWin) oppLoss = false;
                }
            }
        }
        if (oppLoss) return true;
        // An undecided reply counts as not won, so a loss is never declared too early.
        if (!oppWin) allWin = false;
        return false;
    };

    for (int i = 0; i < t.n; ++i) {
        if (t.colour[i] != stm) continue;
        const int from = s0[i];
        switch (t.piece[i]) {
        case kK:
        case kN: {
            std::uint64_t targets = (t.piece[i] == kK ? g.king[from] : g.knight[from]) & ~own;
            while (targets) {
                const int to = __builtin_ctzll(targets);
                targets &= targets - 1;
                if (consider(i, to, 0)) return kWin;
            }
            break;
        }
        case kP: {
            const int dir = stm == kWhiteSide ? 8 : -8;
            const int last = stm == kWhiteSide ? 7 : 0;
            const int start = stm == kWhiteSide ? 1 : 6;
            const int to = from + dir;
            if (!((occ >> to) & 1)) {
                if ((to >> 3) == last) {
                    for (int p = kQ; p >= kN; --p)
                        if (consider(i, to, p)) return kWin;
                } else {
                    // The double step is tried only inside this branch, since the square passed
                    // over must be empty too.
                    if (consider(i, to, 0)) return kWin;
                    if ((from >> 3) == start && !((occ >> (to + dir)) & 1) && consider(i, to + dir, 0)) return kWin;
                }
            }
            // Ordinary captures only. A position carries no en passant right of its own; that case
            // is handled where the double step is played.
            std::uint64_t caps = g.pawn[stm][from] & occ & ~own;
            while (caps) {
                const int c = __builtin_ctzll(caps);
                caps &= caps - 1;
                if ((c >> 3) == last) {
                    for (int p = kQ; p >= kN; --p)
                        if (consider(i, c, p)) return kWin;
                } else if (consider(i, c, 0)) {
                    return kWin;
                }
            }
            break;
        }
        default: {
            const int d0 = t.piece[i] == kB ? 4 : 0;
            const int d1 = t.piece[i] == kR ? 4 : 8;
            for (int d = d0; d < d1; ++d) {
                for (int k = 0; k < 7; ++k) {
                    const int to = g.ray[from][d][k];
                    if (to < 0) break;
                    // An own man stops the ray before its square; an opposing man stops it only
                    // after the capture has been tried.
                    if ((own >> to) & 1) break;
                    if (consider(i, to, 0)) return kWin;
                    if ((occ >> to) & 1) break;
                }
            }
        }
        }
    }
    // No legal move: mate if in check, otherwise stalemate.
    if (!any) return inCheck ? kLoss : kDraw;
    // Lost only when each legal move leads to a known win for the opponent. A draw returned here
    // is provisional until the passes in Solve end.
    return allWin ? kLoss : kDraw;
}

// Marks the positions from which the other side's men reach this one
// without capturing (pawns excluded: their steps lead into other slices).
void MarkPredecessors(const Table& t, const int* s0, std::uint64_t occ, int stm, std::uint64_t base,
                      std::vector<std::uint64_t>* dirty) {
    const Geometry& g = G();
    // The side that made the last move: its men are taken back one move, onto empty squares only.
    const int ps = 1 - stm;
    int c[5];
    auto mark = [&](int i, int to) {
        for (int k = 0; k < t.n; ++k) c[k] = s0[k];
        c[i] = to;
        // The pawns have not moved, so the index lies in the same slice and subtracting base gives
        // a place inside it.
        SetBit(dirty[ps], t.Index(c) - base);
        if (t.np == 0 && (c[0] & 7) == (c[0] >> 3)) {
            // The White king on the diagonal: both reflections are stored.
            for (int k = 0; k < t.n; ++k) c[k] = MirrorDiag(c[k]);
            SetBit(dirty[ps], t.Index(c) - base);
        }
    };
    for (int i = 0; i < t.n; ++i) {
        if (t.colour[i] != ps || t.piece[i] == kP) continue;
        const int from = s0[i];
        if (t.piece[i] == kK || t.piece[i] == kN) {
            std::uint64_t targets = (t.piece[i] == kK ? g.king[from] : g.knight[from]) & ~occ;
            while (targets) {
                const int to = __builtin_ctzll(targets);
                targets &= targets - 1;
                mark(i, to);
            }
            continue;
        }
        const int d0 = t.piece[i] == kB ? 4 : 0;
        const int d1 = t.piece[i] == kR ? 4 : 8;
        for (int d = d0; d < d1; ++d)
            for (int k = 0; k < 7; ++k) {
                const int to = g.ray[from][d][k];
                if (to < 0 || ((occ >> to) & 1)) break;
                mark(i, to);
            }
    }
}

std::string SideName(const int* counts) {
    std::string s = "K";
    for (int p = kQ; p >= kP; --p) s.append(static_cast<std::size_t>(counts[p]), kPieceLetter[p]);
    return s;
}

}  // namespace

std::string MaterialName(const int* pieces, const int* colours, int count, bool* swapped) {
    // Men marked -1 are gone and are skipped; kings are not counted, because each side's name
    // starts with one anyway.
    int counts[2][5] = {};
    for (int i = 0; i < count; ++i)
        if (pieces[i] >= 0 && pieces[i] != kK) ++counts[colours[i]][pieces[i]];
    // The stronger side first: by value, then by the counts from queens down.
    auto key = [&](int side) {
        std::vector<int> k{0};
        for (int p = 0; p < 5; ++p) k[0] += counts[side][p] * kValue[p];
        for (int p = kQ; p >= kP; --p) k.push_back(counts[side][p]);
        return k;
    };
    // Vectors compare element by element, so the counts matter only when the values are equal. A
    // lone White king against king and rook gives 0 against 512: the sides are swapped and the
    // name is "KRvK". On a full tie White stays first.
    const bool swap = key(kBlackSide) > key(kWhiteSide);
    if (swapped) *swapped = swap;
    return SideName(counts[swap ? 1 : 0]) + "v" + SideName(counts[swap ? 0 : 1]);
}

// ----------------------------------------------------------------- solver --

Solver::Solver(int threads) : pool_(threads) {}
Solver::~Solver() = default;

Lookup Solver::Prepare(const int* pieces, const int* colours, int count) {
    bool swap = false;
    const std::string name = MaterialName(pieces, colours, count, &swap);
    Lookup l;
    l.swap = swap;
    // Two bare kings need no table, but their places are kept so that Value can still check that
    // they stand apart.
    if (name == "KvK") {
        int kings = 0;
        for (int i = 0; i < count && kings < 2; ++i)
            if (pieces[i] == kK) l.from[kings++] = i;
        return l;
    }
    l.table = Get(name);
    const Table& t = *l.table;
    // Makes each man of the caller serve once, so that two like pieces of one colour are matched
    // to two different squares.
    bool used[5] = {};
    for (int k = 0; k < t.n; ++k) {
        for (int i = 0; i < count; ++i) {
            if (used[i] || pieces[i] != t.piece[k] || (swap ? 1 - colours[i] : colours[i]) != t.colour[k]) continue;
            used[i] = true;
            l.from[k] = i;
            break;
        }
    }
    return l;
}

int Solver::Value(const Lookup& l, const int* squares, int stm) const {
    if (l.table == nullptr) {
        const int a = squares[l.from[0]], b = squares[l.from[1]];
        return a == b || ((G().king[a] >> b) & 1) ? kIllegal : kDraw;
    }
    const Table& t = *l.table;
    int s[5];
    const int flip = l.swap ? 56 : 0;
    for (int k = 0; k < t.n; ++k) {
        s[k] = squares[l.from[k]];
        // Checked before the flip and before any table is read, since squares outside 0 to 63
        // would index past the arrays.
        if (s[k] < 0 || s[k] > 63) return kIllegal;
        s[k] ^= flip;
        // Pawns on the first or last rank have no place in the index.
        if (t.piece[k] == kP && ((s[k] >> 3) == 0 || (s[k] >> 3) == 7)) return kIllegal;
    }
    const int st = l.swap ? 1 - stm : stm;
    std::uint64_t occ;
    if (!Placed(t, s, occ) || Attacked(t, s, occ, s[t.king[1 - st]], st)) return kIllegal;
    // Index comes last because it may mirror s, and the checks above need the squares as given.
    return t.Read(st, t.Index(s));
}

Table* Solver::Get(const std::string& name) {
    auto found = tables_.find(name);
    if (found != tables_.end()) return found->second.get();
    auto table = std::make_unique<Table>();
    Table& t = *table;
    t.name = name;
    // Men: pawns (White's, then Black's), White king and pieces, Black king and pieces.
    const std::size_t v = name.find('v');
    const std::string side[2] = {name.substr(0, v), name.substr(v + 1)};
    for (int c = 0; c < 2; ++c)
        for (char ch : side[c])
            if (ch == 'P') {
                t.piece[t.n] = kP;
                t.colour[t.n++] = c;
            }
    t.np = t.n;
    for (int c = 0; c < 2; ++c)
        for (char ch : side[c]) {
            if (ch == 'P') continue;
            const int p = static_cast<int>(std::find(kPieceLetter, kPieceLetter + 6, ch) - kPieceLetter);
            if (p == kK) t.king[c] = t.n;
            t.piece[t.n] = p;
            t.colour[t.n++] = c;
        }
    if (t.n > 5 || t.np > 2) throw std::runtime_error("table too large: " + name);
    t.pawnless = t.np == 0;
    // Men that take a full factor of 64. KRvK has two, so its single slice holds 64 * 64 * 10 =
    // 40960 positions; KPvK also has two, giving 24 slices of 4096.
    const int others = t.n - (t.np > 0 ? t.np : 1);
    t.sliceSize = 1ull << (6 * others);
    if (t.np == 0) {
        t.slices = 1;
        t.sliceSize *= 10;
    } else {
        t.slices = t.np == 1 ? 24 : 24 * 48;
    }
    t.size = t.sliceSize * t.slices;
    Table* raw = table.get();
    // Solve adds smaller tables to the map while it runs. The table itself lives on the heap, so
    // raw and the pointers kept in look-ups stay valid.
    tables_.emplace(name, std::move(table));
    Solve(*raw);
    return raw;
}

void Solver::Solve(Table& t) {
    // The smaller tables first.
    for (int j = -1; j < t.n; ++j) {
        // Kings are never captured, so j runs over the other men, with -1 for no capture.
        if (j >= 0 && t.piece[j] == kK) continue;
        for (int i = -1; i < t.n; ++i) {
            // The promoting man must be a pawn, and if it also captures, its victim must be of the
            // other colour.
            if (i >= 0 && (t.piece[i] != kP || i == j || (j >= 0 && t.colour[i] == t.colour[j]))) continue;
            if (i < 0 && j < 0) continue;
            for (int promo = i < 0 ? 0 : kN; promo <= (i < 0 ? 0 : kQ); ++promo) {
                int pieces[5], colours[5];
                for (int k = 0; k < t.n; ++k) {
                    pieces[k] = t.piece[k];
                    colours[k] = t.colour[k];
                }
                if (j >= 0) pieces[j] = -1;
                if (i >= 0) pieces[i] = promo;
                // May solve another table first. This comes to an end because each step removes a
                // man or turns a pawn into a piece. In KRvKP the pawn is man 0 and the rook man 2,
                // so trans[3][1][kQ] leads to KQvK with the colours swapped.
                t.trans[j + 1][i + 1][promo] = Prepare(pieces, colours, t.n);
            }
        }
    }

    const auto started = std::chrono::steady_clock::now();
    const std::size_t words = (t.size + 63) / 64;
    for (int c = 0; c < 2; ++c) {
        t.win[c].assign(words, 0);
        t.loss[c].assign(words, 0);
    }

    // Slices in order: the most advanced pawns first.
    std::vector<std::uint64_t> order(t.slices);
    std::iota(order.begin(), order.end(), 0);
    if (t.np > 0) {
        // Sums how far the pawns have come, each seen from its own side. A pawn move raises the
        // sum, so it leads into a slice already solved: a White pawn on rank 1 counts 1, and after
        // one step 2.
        auto advance = [&](std::uint64_t slice) {
            int s[5];
            t.Decode(slice * t.sliceSize, s);
            int a = 0;
            for (int k = 0; k < t.np; ++k) a += t.colour[k] == kWhiteSide ? (s[k] >> 3) : 7 - (s[k] >> 3);
            return a;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::uint64_t a, std::uint64_t b) { return advance(a) > advance(b); });
    }

    const std::size_t sliceWords = (t.sliceSize + 63) / 64;
    // dirty holds the positions to look at in the current pass, next those marked meanwhile for
    // the following one, each by side to move.
    std::vector<std::uint64_t> dirty[2], next[2];
    for (int c = 0; c < 2; ++c) {
        dirty[c].assign(sliceWords, 0);
        next[c].assign(sliceWords, 0);
    }
    int maxPasses = 0;
    for (std::uint64_t slice : order) {
        const std::uint64_t base = slice * t.sliceSize;
        for (int c = 0; c < 2; ++c) std::fill(next[c].begin(), next[c].end(), 0);

        auto visit = [&](std::uint64_t local, int only) {
            int s[5];
            std::uint64_t occ;
            t.Decode(base + local, s);
            if (!Placed(t, s, occ)) return;
            for (int stm = 0; stm < 2; ++stm) {
                if (only >= 0 && stm != only) continue;
                // A result is final once set, so a decided position is skipped even if it has been
                // marked again.
                if (ReadBit(t.win[stm], base + local) || ReadBit(t.loss[stm], base + local)) continue;
                const int r = Evaluate(t, s, occ, stm);
                if (r == kWin) SetBit(t.win[stm], base + local);
                else if (r == kLoss) SetBit(t.loss[stm], base + local);
                else continue;
                MarkPredecessors(t, s, occ, stm, base, next);
            }
        };
        // The first pass looks at each position for both sides. It finds the mates and whatever
        // captures, promotions and pawn moves into finished slices already decide.
        pool_.Run(t.sliceSize, 4096, [&](std::uint64_t lo, std::uint64_t hi) {
            for (std::uint64_t local = lo; local < hi; ++local) visit(local, -1);
        });
        int passes = 1;
        for (;;) {
            bool anyDirty = false;
            for (int c = 0; c < 2; ++c) {
                // Workers read dirty while marks go to next, so the words being read do not change
                // during a pass.
                dirty[c].swap(next[c]);
                std::fill(next[c].begin(), next[c].end(), 0);
                for (std::uint64_t w : dirty[c])
                    if (w) {
                        anyDirty = true;
                        break;
                    }
            }
            // Nothing new was decided that could change another position, so what is still open in
            // this slice is drawn.
            if (!anyDirty) break;
            ++passes;
            // One range covers both sides: the first sliceWords units are White to move, the rest
            // Black. With 640 words, unit 700 is word 60 for Black, and its bit 5 is position 60 *
            // 64 + 5 = 3845.
            pool_.Run(2 * sliceWords, 256, [&](std::uint64_t lo, std::uint64_t hi) {
                for (std::uint64_t u = lo; u < hi; ++u) {
                    const int stm = u < sliceWords ? 0 : 1;
                    const std::uint64_t w = u - (stm ? sliceWords : 0);
                    std::uint64_t bits = dirty[stm][w];
                    while (bits) {
                        const int b = __builtin_ctzll(bits);
                        bits &= bits - 1;
                        visit(w * 64 + static_cast<std::uint64_t>(b), stm);
                    }
                }
            });
        }
        maxPasses = std::max(maxPasses, passes);
    }

    if (log) {
        // These are counts of stored indexes, so in pawnless tables a position with the White king
        // on the diagonal and its reflection can both be counted.
        std::uint64_t wins[2] = {}, losses[2] = {};
        for (int c = 0; c < 2; ++c)
            for (std::size_t w = 0; w < words; ++w) {
                wins[c] += static_cast<std::uint64_t>(__builtin_popcountll(t.win[c][w]));
                losses[c] += static_cast<std::uint64_t>(__builtin_popcountll(t.loss[c][w]));
            }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        char line[256];
        std::snprintf(line, sizeof line,
                      "%-8s %11llu positions, White to move %llu won %llu lost, Black to move %llu won %llu lost, "
                      "%d passes, %.1f s",
                      t.name.c_str(), static_cast<unsigned long long>(t.size),
                      static_cast<unsigned long long>(wins[0]), static_cast<unsigned long long>(losses[0]),
                      static_cast<unsigned long long>(wins[1]), static_cast<unsigned long long>(losses[1]),
                      maxPasses, seconds);
        log(line);
    }
}

}  // namespace korvane::chess::tablegen
