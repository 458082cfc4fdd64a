// The dictionary is read at every start and a puzzle is drawn until all 26
// letters appear: both must feel instant.
#include <benchmark/benchmark.h>

#include "Cryptogram.h"

using namespace cipherwords;

namespace {

const std::string kList = std::string(KORVANE_GAMES_DIR) + "/cipherwords/Dictionary/cipherwords.dic";

void BM_LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        Dictionary d;
        if (!d.load(kList)) state.SkipWithError("no word list: build the korvane_wordlists target");
        benchmark::DoNotOptimize(d.size());
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_MakePuzzle(benchmark::State& state) {
    Dictionary d;
    if (!d.load(kList)) state.SkipWithError("no word list: build the korvane_wordlists target");
    korvane::Random random(1);
    for (auto _ : state) {
        TPuzzle p;
        benchmark::DoNotOptimize(p.Generate(d, random));
    }
}
BENCHMARK(BM_MakePuzzle)->Unit(benchmark::kMicrosecond);

}  // namespace
