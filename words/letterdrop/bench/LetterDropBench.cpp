// Speed of setting up a letter drop level on the generated list, seeded.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "LetterDrop.h"

using namespace korvane;
using namespace korvane::letterdrop;
using namespace korvane::words;

namespace {

// Times SetUpLevel alone: the list load and the finder are prepared before the loop, and only the
// call sits between the two clock readings. The game record is not put through StartLevel, so each
// iteration starts from the same record and only the seeded random sequence differs.
void BM_SetUpLevel(benchmark::State& state) {
    SortedWordList list(kLetterdropRules.mainSentinel);
    if (!list.load(std::string(KORVANE_GAMES_DIR) + "/letterdrop/Dictionary/LetterDrop.dic"))
        state.SkipWithError("no LetterDrop.dic: build korvane_wordlists");
    WordFinder finder(kLetterdropRules);
    finder.setLists(&list);
    Random rng(2026);
    TGameRecord game;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto level = SetUpLevel(list, finder, rng, game);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        benchmark::DoNotOptimize(level);
    }
    std::sort(times.begin(), times.end());
    // After a failed load the loop runs no iterations, and indexing an empty vector would be
    // undefined.
    if (!times.empty()) {
        // With 500 samples this is index 250, the upper of the two middle values.
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["slowest_ms"] = times.back();
    }
}
BENCHMARK(BM_SetUpLevel)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
