// Speed of the solver and the generator. Generation time varies a lot from
// puzzle to puzzle, so each generation is one repetition and the median of
// the repetitions is the figure to read:
//   build/bench/ninegrid_bench --benchmark_filter=Generate
#include "Random.h"
#include "SudokuGenerator.h"
#include "SudokuSolver.h"

#include <benchmark/benchmark.h>

using namespace ninegrid;

namespace {

// A puzzle that needs six techniques (made by the generator at 5 stars).
const char* const FiveStar = "1....9.......4.9...8.3.5.7..52....41..86.43..46....85..3.4.6.9...4.3.......1....4";
const char* const OneStar = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

void FullSolve(benchmark::State& state, const char* line) {
    TGridData puzzle;
    ParsePuzzleLine(line, puzzle);
    TSudokuSolver solver;
    for (auto _ : state) {
        TGridData g = puzzle;
        benchmark::DoNotOptimize(solver.SolvePuzzle(g, AllTechniques, false));
    }
}
BENCHMARK_CAPTURE(FullSolve, OneStar, OneStar);
BENCHMARK_CAPTURE(FullSolve, FiveStar, FiveStar);

void Generate(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    static korvane::Random random(20261217);
    std::int64_t attempts = 0;
    for (auto _ : state) {
        const GenerationResult r = GenerateRandomPuzzle(level, random);
        if (!r.Accepted) state.SkipWithError("no puzzle");
        attempts += r.Attempts;
    }
    state.counters["attempts"] = static_cast<double>(attempts);
}
BENCHMARK(Generate)
    ->DenseRange(1, 5)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
