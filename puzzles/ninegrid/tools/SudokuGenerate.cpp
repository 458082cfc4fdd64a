// sudoku-generate LEVEL COUNT [SEED]: prints COUNT random puzzles of LEVEL
// stars (1-5), one 81-character line each ("." for a blank). Without a seed
// the generator is seeded from the system.
#include "Random.h"
#include "SudokuGenerator.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>

using namespace ninegrid;

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
    std::cerr << "usage: sudoku-generate LEVEL COUNT [SEED]   (LEVEL 1-5, COUNT >= 0)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return Usage();
    int level = 0;
    long long count = 0;
    std::uint64_t seed = 0;
    if (!ParseNumber(argv[1], level) || level < 1 || level > 5) return Usage();
    if (!ParseNumber(argv[2], count) || count < 0) return Usage();
    korvane::Random random;
    if (argc == 4) {
        if (!ParseNumber(argv[3], seed)) return Usage();
        random.seed(seed);
    }
    for (long long i = 0; i < count; ++i) {
        const GenerationResult r = GenerateRandomPuzzle(level, random);
        if (!r.Accepted) {
            std::cerr << "sudoku-generate: more than " << GenerationAttemptLimit
                      << " iterations - process stopped.\n";
            return 1;
        }
        std::cout << PuzzleLine(r.Original) << '\n' << std::flush;
    }
    return 0;
}
