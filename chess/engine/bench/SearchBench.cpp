// Speed of the search: ten fixed positions (openings, middle games, endings)
// searched to a fixed depth, each from an empty 16 MB table, counting nodes
// as the search counts them; and the time to reach depth 10 from the start
// position.
#include <benchmark/benchmark.h>

#include "Search.h"

using namespace korvane::chess;

namespace {

// Three of the ten have Black to move, so the side to search has to follow each FEN instead of
// being fixed.
constexpr const char* kPositions[10] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQ1RK1 w - - 1 7",
    "r2q1rk1/pp1bbppp/2n1pn2/3p4/2PP4/2N1PN2/PP1BBPPP/R2Q1RK1 b - - 3 10",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r2rk1/pp3ppp/2n1b3/3p4/3P4/2PB1N2/P4PPP/R4RK1 w - - 0 18",
    "8/pp3kpp/2p5/3p4/3P4/2P2K2/PP4PP/8 w - - 0 30",
    "6k1/5ppp/8/3R4/8/6P1/r4PKP/8 b - - 0 35",
    "8/5k2/3p4/1p1Pp2p/pP2Pp1P/P4P1K/8/8 b - - 0 40",
};

void BM_SearchPositions(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    THashTable table;
    table.SetHashSize(16);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        // Back to zero in each iteration, so the counters below show one pass over the ten
        // positions and not a running total.
        nodes = 0;
        for (const char* fen : kPositions) {
            // Done before each position and not once per iteration: otherwise a search could find
            // entries left by the one before, and the node counts would depend on the order of the
            // list.
            table.NewSearch(true);
            TChessBoardList list(table);
            bool white = true;
            list.SetBoardListPosition(fen, white);
            benchmark::DoNotOptimize(list.ThinkIteratively(-1, 0, false, white ? kWhite : kBlack, 0, depth));
            nodes += list.Nodes();
        }
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    // The library multiplies this value by the number of iterations before dividing by the time,
    // so it must be the count of a single iteration.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SearchPositions)->Arg(7)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToDepth10(benchmark::State& state) {
    THashTable table;
    table.SetHashSize(16);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        table.NewSearch(true);
        TChessBoardList list(table);
        // No position is set first: the list is searched just as constructed, with White to move.
        benchmark::DoNotOptimize(list.ThinkIteratively(-1, 0, false, kWhite, 0, 10));
        nodes = list.Nodes();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StartToDepth10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
