// A win/draw/loss retrograde solver for positions of up to five men.
//
// A material balance ("KRPvKR") is one table: for every placement of its men
// and either side to move, whether the side to move wins, loses or neither
// (a draw by the laws of chess without the fifty-move rule). Captures and
// promotions (to all four pieces) lead into smaller balances, which are
// solved first, on demand. Castling never arises; en passant does, after a
// double step, and is looked up beside the table.
//
// Tables with pawns are mirrored so that the first pawn stands on files a-d
// and are solved pawn placement by pawn placement, the most advanced first;
// pawnless tables put the White king into the triangle a1-d1-d4. The solved
// results do not depend on the order of work, so every thread count gives
// the same tables.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvane::chess::tablegen {

// Pieces of the solver (not the engine's man codes).
enum Piece : int { kP = 0, kN = 1, kB = 2, kR = 3, kQ = 4, kK = 5 };
constexpr int kWhiteSide = 0, kBlackSide = 1;

// Results, from the side to move.
constexpr int kLoss = -1, kDraw = 0, kWin = 1, kIllegal = 2;

class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    int Threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls fn(lo, hi) on chunks of [0, count) from every thread; returns
    // when all are done.
    void Run(std::uint64_t count, std::uint64_t chunk, const std::function<void(std::uint64_t, std::uint64_t)>& fn);

private:
    void Work();
    void Drain();
    std::vector<std::thread*> workers_;
    struct State;
    std::unique_ptr<State> state_;
};

struct Table;

// A prepared look-up of positions of one material into its table: the men's
// order fixed by the caller.
struct Lookup {
    Table* table = nullptr;  // null: kings only (a draw; from[0], from[1] the kings)
    bool swap = false;       // colours swapped (and ranks mirrored)
    int from[5] = {0, 0, 0, 0, 0};  // for each man of the table, the caller's man
};

class Solver {
public:
    explicit Solver(int threads);
    ~Solver();

    // Prepares a look-up for men of these pieces and colours (count 2..5,
    // one king each), solving the balance and all it needs first.
    Lookup Prepare(const int* pieces, const int* colours, int count);
    // The result for the side to move of the men on these squares (the
    // caller's order), or kIllegal for an impossible placement (men on one
    // square, kings side by side, a pawn on the first or last rank, the side
    // not to move in check).
    int Value(const Lookup& lookup, const int* squares, int stm) const;

    // Progress lines (solved tables and their times) go here.
    std::function<void(const std::string&)> log;
    ThreadPool& Pool() { return pool_; }
    std::size_t TableCount() const { return tables_.size(); }

private:
    friend struct Table;
    Table* Get(const std::string& name);
    void Solve(Table& t);
    ThreadPool pool_;
    std::map<std::string, std::unique_ptr<Table>> tables_;
};

// Name of a material, strong side first when the order matters: "KRPvKR".
std::string MaterialName(const int* pieces, const int* colours, int count, bool* swapped);

}  // namespace korvane::chess::tablegen
