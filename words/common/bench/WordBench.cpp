// Speed of the word finder on the generated lists, and of loading the
// largest list. Seeded, so every run solves the same puzzles.
#include <algorithm>
#include <array>

#include <benchmark/benchmark.h>

#include "Random.h"
#include "WordSolver.h"

using namespace korvane::words;

namespace {

std::string Dictionary(const std::string& program, const std::string& file) {
    return std::string(KORVANE_GAMES_DIR) + "/" + program + "/Dictionary/" + file;
}

// The sixteen letter cubes of cubewords.
const std::array<const char*, 16> kCubes{"PCDMEA", "RIOFBX", "EEIYHF", "DWESON", "DZVNEA", "DNKTOU",
                                         "VIGNTE", "GLRUIW", "ESLUPT", "ATILYB", "HPIESN", "RMOHSA",
                                         "MAQOBJ", "AAIOCT", "UEGLYK", "RCLSAE"};

std::string ShakeGrid(korvane::Random& rng) {
    std::array<int, 16> order{};
    for (int i = 0; i < 16; ++i) order[static_cast<std::size_t>(i)] = i;
    // Each step swaps slot 0 with a random slot, so order stays a permutation and every cube lands
    // in the grid exactly once. One of its six letters is then drawn for the face that shows.
    for (int i = 0; i < 100; ++i) std::swap(order[0], order[static_cast<std::size_t>(rng.below(16))]);
    std::string grid;
    for (int k : order) grid += kCubes[static_cast<std::size_t>(k)][rng.below(6)];
    return grid;
}

// Copies the words out, in list order. The length is that of the stored form, so in a list loaded
// in cube form a Q would count as one letter.
std::vector<std::string> WordsOfLength(const SortedWordList& list, std::size_t n) {
    std::vector<std::string> out;
    for (const auto& w : list.words())
        if (w.size() == n) out.push_back(w);
    return out;
}

// Shuffles by swaps with the first letter. Swapping neither adds nor loses a letter, so the list
// word the puzzle came from can still be made from the result. The word must not be empty, since
// w[0] takes part in each swap.
std::string Scramble(std::string w, korvane::Random& rng) {
    for (int i = 0; i < 250; ++i) std::swap(w[0], w[static_cast<std::size_t>(rng.below(static_cast<int>(w.size())))]);
    return w;
}

void BM_LoadCubewordsList(benchmark::State& state) {
    const std::string path = Dictionary("cubewords", "cubewords.dic");
    for (auto _ : state) {
        // A new list is built in each pass, so the time covers construction, loading and
        // destruction and no pass profits from an earlier one.
        SortedWordList main(kCubewordsRules.mainSentinel);
        if (!main.load(path, WordForm::Cube)) state.SkipWithError("no cubewords.dic: build korvane_wordlists");
        benchmark::DoNotOptimize(main.size());
    }
}
BENCHMARK(BM_LoadCubewordsList)->Unit(benchmark::kMillisecond);

void BM_FindAllWordsCubewords(benchmark::State& state) {
    SortedWordList main(kCubewordsRules.mainSentinel);
    if (!main.load(Dictionary("cubewords", "cubewords.dic"), WordForm::Cube)) state.SkipWithError("no list");
    // The user list stays empty, but these rules search it, so the cost of its lookups is part of
    // the measurement.
    SortedWordList user(kCubewordsRules.userSentinel);
    WordFinder finder(kCubewordsRules);
    finder.setLists(&main, &user);
    korvane::Random rng(2026);
    std::vector<std::string> grids;
    for (int i = 0; i < 64; ++i) grids.push_back(ShakeGrid(rng));
    std::vector<std::string> found;
    std::size_t i = 0, words = 0;
    for (auto _ : state) {
        // Cycles through the 64 prepared grids. FindAllWords clears found itself, so the same
        // vector can serve every pass.
        finder.FindAllWords(grids[i++ % grids.size()], found);
        words += found.size();
    }
    // kAvgIterations divides the total by the number of passes, so the counter shows the average
    // number of words per grid.
    state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindAllWordsCubewords)->Unit(benchmark::kMillisecond);

void BM_FindAllWordsNinewords(benchmark::State& state) {
    SortedWordList main(kNinewordsRules.mainSentinel);
    if (!main.load(Dictionary("ninewords", "ninewords.dic"))) state.SkipWithError("no list");
    SortedWordList user(kNinewordsRules.userSentinel);
    WordFinder finder(kNinewordsRules);
    finder.setLists(&main, &user);
    korvane::Random rng(2026);
    // Puzzles are drawn from the nine-letter words of the list, so each has at least one answer
    // that uses all its letters and therefore the centre letter too.
    const auto nines = WordsOfLength(main, 9);
    std::vector<std::string> puzzles;
    for (int i = 0; i < 64; ++i) puzzles.push_back(Scramble(nines[static_cast<std::size_t>(rng.below(static_cast<int>(nines.size())))], rng));
    std::vector<std::string> found;
    std::size_t i = 0, words = 0;
    for (auto _ : state) {
        finder.FindAllWords(puzzles[i++ % puzzles.size()], found);
        words += found.size();
    }
    state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindAllWordsNinewords)->Unit(benchmark::kMillisecond);

void BM_FindAllWordsLetterdrop(benchmark::State& state) {
    SortedWordList main(kLetterdropRules.mainSentinel);
    if (!main.load(Dictionary("letterdrop", "LetterDrop.dic"))) state.SkipWithError("no list");
    WordFinder finder(kLetterdropRules);
    // No user list is given, as the letterdrop rules do not search one.
    finder.setLists(&main);
    korvane::Random rng(2026);
    const auto sixes = WordsOfLength(main, 6);
    std::vector<std::string> sets;
    for (int i = 0; i < 64; ++i) sets.push_back(Scramble(sixes[static_cast<std::size_t>(rng.below(static_cast<int>(sixes.size())))], rng));
    std::vector<std::string> found;
    std::size_t i = 0, words = 0;
    for (auto _ : state) {
        finder.FindAllWords(sets[i++ % sets.size()], found);
        words += found.size();
    }
    state.counters["words"] = benchmark::Counter(static_cast<double>(words), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindAllWordsLetterdrop)->Unit(benchmark::kMillisecond);

}  // namespace
