// The computer's strategic choice on 9 x 9 boards at three stages of a game.
#include <benchmark/benchmark.h>

#include "BoxesModel.h"

using namespace korvane;
using namespace korvane::dotlines;

namespace {

// A 9 x 9 game played by the computer against itself until `stop` holds
// at a move to choose.
template <class Stop>
BoxesGame PlayUntil(Stop stop) {
    // The fixed seed makes a run with the same stop rule reach the same position each time, so
    // timings stay comparable.
    Random rng(2024);
    BoxesGame g;
    g.BoardSize = 9;
    g.ClearBoard();
    std::uint8_t mover = owRed;
    for (;;) {
        // The lists are rebuilt before the stop rule runs, because the rule for the chain stage
        // reads them.
        g.RebuildBoxLists();
        if (stop(g) || g.GameFinished()) return g;
        const auto m = g.ChooseStrategicMove(rng);
        if (!m) return g;
        // The chosen box is already active, so the key alone names the line. The mover keeps the
        // turn only when that active box is now complete.
        if (!g.DrawSide(m->key, mover).activeComplete) mover = mover == owRed ? owYellow : owRed;
    }
}

// A line between two boxes counts twice, once for each. A full board gives 81 * 4 = 324, so the
// middle game's limit of 162 is half of that.
int Lines(const BoxesGame& g) {
    int n = 0;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) n += LineCount(g.at(r, c));
    return n;
}

void Choose(benchmark::State& state, const BoxesGame& position) {
    Random rng(7);
    for (auto _ : state) {
        // Each pass starts from a fresh copy, since choosing changes the active box; the copy is
        // part of the measured time.
        BoxesGame g = position;
        benchmark::DoNotOptimize(g.ChooseStrategicMove(rng));
    }
}

void BM_StrategicEmptyBoard(benchmark::State& state) { Choose(state, PlayUntil([](const BoxesGame&) { return true; })); }

void BM_StrategicMiddleGame(benchmark::State& state) {
    Choose(state, PlayUntil([](const BoxesGame& g) { return Lines(g) >= 9 * 9 * 2; }));
}

void BM_StrategicOnlyChainsLeft(benchmark::State& state) {
    // With no safe box and no box of three lines left, the choice has to fall to opening a chain.
    const BoxesGame g = PlayUntil([](const BoxesGame& b) { return b.Safe.Entries.empty() && b.ThreeLine.Entries.empty(); });
    state.counters["chains"] = double(g.Chains().size());
    Choose(state, g);
}

}  // namespace

BENCHMARK(BM_StrategicEmptyBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrategicMiddleGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrategicOnlyChainsLeft)->Unit(benchmark::kMicrosecond);
