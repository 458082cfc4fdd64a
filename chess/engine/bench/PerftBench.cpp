// Speed of move generation and making moves: perft from the start position.
// "Perft" counts the last ply from the generator; "PerftPlayingLeaves" also
// copies the position and plays every leaf move.
#include <benchmark/benchmark.h>

#include "MoveGen.h"
#include "Perft.h"
#include "Position.h"

using namespace korvane::chess;

namespace {

constexpr std::uint64_t kStartCounts[] = {1, 20, 400, 8902, 197281, 4865609, 119060324};

void BM_Perft(benchmark::State& state) {
    TChessPosition p = StartPosition();
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(p, kWhite, depth, 0);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
    if (nodes != kStartCounts[depth]) state.SkipWithError("wrong node count");
}
BENCHMARK(BM_Perft)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerftPlayingLeaves(benchmark::State& state) {
    TChessPosition p = StartPosition();
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = PerftPlayingLeaves(p, kWhite, depth, 0);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
    if (nodes != kStartCounts[depth]) state.SkipWithError("wrong node count");
}
BENCHMARK(BM_PerftPlayingLeaves)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deeper checks of the generator than the unit tests can afford.
void BM_PerftMiddlegame(benchmark::State& state) {
    TChessPosition p;
    bool white = true;
    ReadFen(p, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", white);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(p, kWhite, static_cast<int>(state.range(0)), 0);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    if (nodes != 4085603 && state.range(0) == 4) state.SkipWithError("wrong node count");
}
BENCHMARK(BM_PerftMiddlegame)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
