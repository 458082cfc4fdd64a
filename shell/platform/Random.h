// The random generator a program (or a model under test) is given.
// One per program, seeded at start; tests seed it to replay a game.
#pragma once

#include <cstdint>
#include <random>

namespace korvane {

class Random {
public:
    Random() : engine_(std::random_device{}()) {}
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void seed(std::uint64_t s) { engine_.seed(s); }

    // A whole number in 0 .. n-1 (0 when n <= 0).
    int below(int n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }
    // A whole number in lo .. hi inclusive.
    int between(int lo, int hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }
    // A real number in [0, 1).
    double real() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    std::uint64_t bits() { return engine_(); }

    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace korvane
