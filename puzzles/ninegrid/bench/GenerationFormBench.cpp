// Generation through the grid control, with the window's events let run
// about every 20 ms as the program does, against the plain generator of the
// model (build/bench/ninegrid_bench, same seed). Read the _median rows and
// the busy_ms counter (the longest stretch without handling window events):
//   build/bench/ninegrid_form_bench
#include <QApplication>
#include <algorithm>
#include <vector>
#include <benchmark/benchmark.h>

#include "Random.h"
#include "SudokuGridControl.h"

using namespace ninegrid;

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "ninegrid_form_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

void GenerateThroughGrid(benchmark::State& state) {
    App();
    const int level = static_cast<int>(state.range(0));
    static korvane::Random random(20261217);
    TSudokuGrid grid(nullptr);
    double busy = 0;
    for (auto _ : state) {
        grid.Board.Difficulty = level;
        if (!grid.GenerateRandomPuzzle(random)) state.SkipWithError("no puzzle");
        busy = std::max(busy, grid.LongestBusyMs);
    }
    state.counters["busy_ms"] = benchmark::Counter(busy, benchmark::Counter::kAvgThreads);
}
BENCHMARK(GenerateThroughGrid)
    ->DenseRange(1, 5)
    ->Iterations(1)
    ->Repetitions(31)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
