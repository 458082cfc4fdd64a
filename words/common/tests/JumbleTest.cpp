#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Jumble.h"

using namespace korvane;
using namespace korvane::words;

namespace {
std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}
}  // namespace

TEST(Jumble, ExchangesKeepTheLettersAndTheFixedEnds) {
    Random rng(3);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string s = "ABCDEFG";
        ExchangeWithFirst(s, 1, 5, 1000, rng);
        EXPECT_EQ(Sorted(s), "ABCDEFG");
        EXPECT_EQ(s.front(), 'A');
        EXPECT_EQ(s.back(), 'G');
        seen.insert(s);
    }
    EXPECT_GT(seen.size(), 10u);
    // An empty or impossible range changes nothing.
    std::string s = "ABC";
    ExchangeWithFirst(s, 2, 1, 10, rng);
    ExchangeWithFirst(s, 1, 3, 10, rng);
    EXPECT_EQ(s, "ABC");
}

TEST(Jumble, RepeatsWhileAWordAndGivesUpAfterItsRounds) {
    Random rng(5);
    // Only STOP is no word here: every round that lands elsewhere is repeated.
    const std::set<std::string> words = {"POST", "POTS", "SPOT", "TOPS", "OPTS"};
    auto isWord = [&](std::string_view w) { return words.count(std::string(w)) > 0; };
    std::string s = "POST";
    ASSERT_TRUE(JumbleUntilNoWord(s, 0, 3, 500, isWord, rng));
    EXPECT_FALSE(isWord(s));
    EXPECT_EQ(Sorted(s), "OPST");

    // Two free letters whose both orders are words: bounded, reported.
    int calls = 0;
    auto always = [&](std::string_view) { ++calls; return true; };
    std::string t = "NOTE";
    EXPECT_FALSE(JumbleUntilNoWord(t, 1, 2, 1000, always, rng, 30));
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(Sorted(t), "ENOT");
    EXPECT_EQ(t.front(), 'N');
    EXPECT_EQ(t.back(), 'E');
}
