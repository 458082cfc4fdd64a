// The computer's choice of discards: 15 ways to keep four of six cards,
// each scored with all 40 undealt starters (counting only, nothing said).
#include <benchmark/benchmark.h>

#include "PegboardModel.h"

using namespace korvane;
using namespace korvane::pegboard;

static void BM_ChooseDiscards(benchmark::State& state) {
    std::array<CribbageCard, 52> deck{};
    cards::InitDeck(std::span<CribbageCard>(deck));
    Random rng(7);
    cards::ShuffleDeck(std::span<CribbageCard>(deck), cards::ShuffleRuleFor("pegboard"), rng);
    const std::span<const CribbageCard, 6> hand(deck.data() + 46, 6);
    const std::span<const CribbageCard> starters(deck.data(), 40);
    for (auto _ : state) benchmark::DoNotOptimize(ChooseDiscards(hand, starters));
}
BENCHMARK(BM_ChooseDiscards)->Unit(benchmark::kMicrosecond);
