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

// Deeper checks of the generator than the unit tests can afford: each
// position at a depth with a known count (a wrong count fails the run).
struct DeepCase {
    const char* fen;
    int depth;
    std::uint64_t nodes;
};
constexpr DeepCase kDeepCases[] = {
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 193690690},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 89941194},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 5, 164075551},
};

void BM_PerftDeep(benchmark::State& state) {
    const DeepCase& c = kDeepCases[state.range(0)];
    TChessPosition p;
    bool white = true;
    ReadFen(p, c.fen, white);
    const int side = white ? kWhite : kBlack;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = Perft(p, side, c.depth, InCheck(p, side));
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
    if (nodes != c.nodes) state.SkipWithError("wrong node count");
}
BENCHMARK(BM_PerftDeep)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
