// Inflating the seven endgame tables at program start: the six embedded
// blobs and "Chess.bin" (read from disk once, outside the timing).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "EndgameTables.h"

using namespace korvane::chess;

static void BM_InflateAllSevenTables(benchmark::State& state) {
    std::ifstream in(std::string(KORVANE_ENDGAME_TABLES_DIR) + "/Chess.bin", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (auto _ : state) {
        bool ok = true;
        for (const EmbeddedTable& t : kEmbeddedTables)
            ok &= InflateExact(t.data, t.length, static_cast<std::size_t>(t.bits / 8), out);
        ok &= InflateExact(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), kKrpkrBytes, out);
        if (!ok) state.SkipWithError("a table did not inflate");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_InflateAllSevenTables)->Unit(benchmark::kMillisecond);
