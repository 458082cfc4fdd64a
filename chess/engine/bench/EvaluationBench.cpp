// Speed of the static evaluation and the static exchange over a fixed set of
// positions (openings, middle games, endings). Each iteration is one call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "../tests/EvalPositions.h"
#include "Evaluation.h"
#include "MoveGen.h"
#include "Position.h"
#include "StaticExchange.h"

using namespace korvane::chess;

namespace {

struct Sample {
    TChessPosition p;
    int side;
};

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (const char* fen : kEvalPositions) {
        Sample s;
        bool white = true;
        ReadFen(s.p, fen, white);
        s.side = white ? kWhite : kBlack;
        samples.push_back(s);
    }
    return samples;
}

// Full evaluation: lazy exits out of reach, the evaluation cache bypassed,
// the pawn cache warm. Argument: how many positions of the set, from the
// first (15: openings and middle games only; all: with the endings).
void BM_EvaluatePosition(benchmark::State& state) {
    std::vector<Sample> samples = Samples();
    samples.resize(std::min<std::size_t>(samples.size(), static_cast<std::size_t>(state.range(0))));
    SetEvaluationCaches(true, false);
    for (const Sample& s : samples) EvaluatePosition(s.p, 1000000, s.side);
    std::size_t i = 0;
    for (auto _ : state) {
        const Sample& s = samples[i];
        benchmark::DoNotOptimize(EvaluatePosition(s.p, 1000000, s.side));
        if (++i == samples.size()) i = 0;
    }
    SetEvaluationCaches(true, true);
}
BENCHMARK(BM_EvaluatePosition)->Arg(15)->Arg(100);

// Every capture of the side to move in every position of the set.
void BM_StaticExchange(benchmark::State& state) {
    std::vector<Sample> samples = Samples();
    struct Capture {
        int sample;
        std::uint32_t move;
    };
    std::vector<Capture> captures;
    for (int k = 0; k < static_cast<int>(samples.size()); ++k) {
        std::uint32_t moves[kMaxMoves];
        Sample& s = samples[k];
        const int n = s.side == kWhite ? GenerateWhiteCaptures(s.p, moves) : GenerateBlackCaptures(s.p, moves);
        for (int m = 0; m < n; ++m) captures.push_back({k, moves[m]});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Capture& c = captures[i];
        Sample& s = samples[c.sample];
        benchmark::DoNotOptimize(StaticExchange(s.p, c.move, s.side));
        if (++i == captures.size()) i = 0;
    }
    state.counters["captures"] = static_cast<double>(captures.size());
}
BENCHMARK(BM_StaticExchange);

}  // namespace
