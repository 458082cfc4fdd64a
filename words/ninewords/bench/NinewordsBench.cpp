// Speed of the ninewords puzzle generator on the generated list, for each
// game type, seeded: the time of one generation, and the slowest of 200.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "Ninewords.h"

using namespace korvane;
using namespace korvane::ninewords;
using namespace korvane::words;

namespace {

struct Lists {
    SortedWordList main{kNinewordsRules.mainSentinel};
    SortedWordList user{kNinewordsRules.userSentinel};
    bool loaded = main.load(std::string(KORVANE_GAMES_DIR) + "/ninewords/Dictionary/ninewords.dic");
};

const Lists& TheLists() {
    static const Lists lists;
    return lists;
}

void BM_GeneratePuzzle(benchmark::State& state) {
    const Lists& l = TheLists();
    if (!l.loaded) state.SkipWithError("no ninewords.dic: build korvane_wordlists");
    WordFinder finder(kNinewordsRules);
    finder.setLists(&l.main, &l.user);
    Random rng(2026);
    const auto type = static_cast<std::uint8_t>(state.range(0));
    std::vector<double> times;
    double failed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto p = GeneratePuzzle(l.main, finder, rng, type);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
        if (!p) ++failed;
        benchmark::DoNotOptimize(p);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["slowest_ms"] = times.back();
    }
    state.counters["failed"] = failed;
}
// Game types 0 (most words), 1 (average), 2 (least); 200 generations each.
BENCHMARK(BM_GeneratePuzzle)->Arg(0)->Arg(1)->Arg(2)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
