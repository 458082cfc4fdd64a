// The computer player on a mid-game board (47 tiles) with the word list the
// build makes from Debian's British English list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MoveGenerator.h"

using namespace tileboard;

namespace {

// A dot is an empty square and a capital a fixed tile. Each row needs BoardSize characters,
// because MidGameBoard reads every column.
const char* const kBoard[BoardSize] = {
    "...............",
    "...............",
    ".........B.....",
    "........YOURS..",
    "...ICING.N.O...",
    "....L..U.D.LOON",
    "....E..SPA.L...",
    "....A..TOGAE.E.",
    "..FETID.RE.DATE",
    "........E....H.",
    ".............I.",
    ".............C.",
    "...............",
    "...............",
    "...............",
};

// Lines of lower-case letters only, 2 to 15 of them, in upper case.
const TWordLists& Words() {
    // Built on the first call and shared by the benchmarks, so the file is read once and outside
    // the timed loop.
    static const TWordLists words = [] {
        std::vector<std::string> lines;
        // If the file does not open, the loop below ends at once and the list stays empty, which
        // BM_FindComputerMove reports as an error.
        std::ifstream in("/usr/share/dict/british-english");
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() < 2 || line.size() > 15) continue;
            bool ok = true;
            for (char& ch : line) {
                // One apostrophe, capital or accented byte rejects the whole line; the letters
                // already raised do no harm, as getline overwrites them.
                if (ch < 'a' || ch > 'z') { ok = false; break; }
                ch = static_cast<char>(ch - 32);
            }
            if (ok) lines.push_back(line);
        }
        TWordLists w;
        w.LoadWords(lines);
        // Goes to stderr to stay out of the results, which the benchmark library prints on stdout
        // by default.
        std::fprintf(stderr, "word list: %zu words\n", w.WordList().size());
        return w;
    }();
    return words;
}

TBoard MidGameBoard() {
    TBoard board;
    InitPremiumSquares(board);
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c)
            if (kBoard[r][c] != '.') board[r][c].Letter = kBoard[r][c];
    return board;
}

void BM_FindComputerMove(benchmark::State& state, const char* rack) {
    const TWordLists& words = Words();
    if (words.WordList().empty()) {
        state.SkipWithError("cannot read /usr/share/dict/british-english");
        return;
    }
    const TBoard board = MidGameBoard();
    // A fixed seed, so that runs start from the same random state.
    korvane::Random random(1);
    TMoveGenerator generator;
    TCandidateMove move;
    for (auto _ : state) {
        // Skill 100 picks the last of the sorted candidates, the best move. The generator is
        // reused, so the counters below describe the final search.
        move = generator.FindComputerMove(rack, board, 100, words, random);
        benchmark::DoNotOptimize(move);
    }
    state.counters["candidates"] = static_cast<double>(generator.Candidates().size());
    state.counters["score"] = move.Score;
    state.SetLabel(move.Word + " " + SquareName(move.Row, move.Col) + (move.Across ? " across" : " down"));
}

}  // namespace

BENCHMARK_CAPTURE(BM_FindComputerMove, AEINRST, "AEINRST")->Unit(benchmark::kMillisecond);
// The trailing space is a blank tile, so this rack also holds seven tiles.
BENCHMARK_CAPTURE(BM_FindComputerMove, AEINRS_blank, "AEINRS ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindComputerMove, AEIRS_two_blanks, "AEIRS  ")->Unit(benchmark::kMillisecond);
