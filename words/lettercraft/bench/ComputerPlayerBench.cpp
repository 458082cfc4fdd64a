// One computer move (turn start and letter) at each skill level on the
// generated YOT.dic, over 1000 seeded positions: a partial word cut from a
// known word and placed where that word fits, or an empty board. Reports
// the median and the slowest move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "ComputerPlayer.h"

using namespace korvane;
using namespace korvane::lettercraft;

namespace {

// The list is loaded once, on the first call, and copied out because the loader object is local to
// the lambda. Positions draws an index from it, so it must not be empty.
const words::SortedWordList& FullList() {
    static const words::SortedWordList list = [] {
        WordBuilderLists lists;
        lists.Load(std::string(KORVANE_GAMES_DIR) + "/lettercraft/Dictionary");
        return lists.Full();
    }();
    return list;
}

// The fixed seed and draws that ignore the skill give every level the same boards, so their
// timings can be compared.
std::vector<TGameRecord> Positions(int skill, int count) {
    Random rng(1234);
    const auto& words = FullList().words();
    std::vector<TGameRecord> out;
    while (static_cast<int>(out.size()) < count) {
        TGameRecord g;
        g.SkillLevel = static_cast<std::uint8_t>(skill);
        g.Players = {TPlayerRecord{"ANN", ptHuman, 0}, TPlayerRecord{ComputerName(skill), ptComputer, 0}};
        if (rng.below(10) > 0) {
            const std::string& w = words[static_cast<std::size_t>(rng.below(static_cast<int>(words.size())))];
            // At least one letter of the word is left off, so the computer never faces the whole
            // source word.
            const int len = rng.between(1, std::min<int>(6, static_cast<int>(w.size()) - 1));
            const int from = rng.below(static_cast<int>(w.size()) - len + 1);
            // The start is where the whole word would begin, not the fragment. A 7-letter word may
            // start on squares 1 to 9; with start 9, from 2 and len 3 the letters fill squares 11
            // to 13.
            const int start = rng.between(1, kBoardSize - static_cast<int>(w.size()) + 1);
            g.Board.replace(static_cast<std::size_t>(start - 1 + from), static_cast<std::size_t>(len),
                            w.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(len)));
        }
        out.push_back(g);
    }
    return out;
}

void OneComputerMove(benchmark::State& state) {
    const int skill = static_cast<int>(state.range(0));
    const auto positions = Positions(skill, 1000);
    Random rng(99);
    ComputerPlayer player(rng);
    player.BuildComputerDictionary(FullList(), skill);
    std::vector<double> ms;
    for (auto _ : state) {
        // Cleared on each pass, so the counters describe the last pass only.
        ms.clear();
        for (const TGameRecord& p : positions) {
            // Each move works on a copy, which keeps the positions unchanged for the next pass.
            TGameRecord g = p;
            const auto t0 = std::chrono::steady_clock::now();
            // The letter is timed only when the turn start asks for one; otherwise the sample
            // covers the decision alone.
            if (player.StartComputerTurn(g) == TurnStart::PlayLetter) benchmark::DoNotOptimize(player.ComputerPlayLetter(g));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["slowest_ms"] = ms.back();
}

}  // namespace

BENCHMARK(OneComputerMove)->Arg(skBeginner)->Arg(skIntermediate)->Arg(skAdvanced)->Unit(benchmark::kMillisecond)->Iterations(3);
