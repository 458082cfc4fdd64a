/*
 * Shuffles part of a word in place by random swaps with its first letter, repeating until the
 * caller's test no longer accepts the result as a word.
 */
#include "Jumble.h"

#include <utility>

namespace korvane::words {

void ExchangeWithFirst(std::string& letters, std::size_t first, std::size_t last, int exchanges, Random& rng) {
    if (first > last || last >= letters.size()) return;
    // Both ends count: first 1 and last 4 give a span of 4.
    const int span = static_cast<int>(last - first + 1);
    for (int i = 0; i < exchanges; ++i)
        std::swap(letters[first + static_cast<std::size_t>(rng.below(span))], letters[first]);
}

bool JumbleUntilNoWord(std::string& letters, std::size_t first, std::size_t last, int exchanges,
                       const std::function<bool(std::string_view)>& isWord, Random& rng, int maxRounds) {
    for (int round = 0; round < maxRounds; ++round) {
        ExchangeWithFirst(letters, first, last, exchanges, rng);
        if (!isWord(letters)) return true;
    }
    return false;
}

}  // namespace korvane::words
