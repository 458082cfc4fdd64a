// Jumbling a word's letters: rounds of exchanges of a letter at a random
// position with the letter at the first free position, repeated while the
// letters still spell a word (the word maze, the anagram game; the puzzle
// generators' scramble of WordSearch.h is one round without the check).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "Random.h"

namespace korvane::words {

// `exchanges` times: the letter at a random position of first .. last
// (0-based, inclusive) exchanged with the letter at `first`. Nothing for an
// empty range or a range beyond the letters.
void ExchangeWithFirst(std::string& letters, std::size_t first, std::size_t last, int exchanges, Random& rng);

// How many rounds a jumble may take before the letters are taken to have no
// arrangement that is not a word.
inline constexpr int kMaxJumbleRounds = 200;

// Rounds of ExchangeWithFirst over first .. last, the first round always,
// another while isWord(letters), at most maxRounds in all. True when the
// letters are no word at the end; false when every round left a word (the
// letters are then as the last round left them).
bool JumbleUntilNoWord(std::string& letters, std::size_t first, std::size_t last, int exchanges,
                       const std::function<bool(std::string_view)>& isWord, Random& rng,
                       int maxRounds = kMaxJumbleRounds);

}  // namespace korvane::words
