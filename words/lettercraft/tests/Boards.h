// A board of the word builder's tests: the word from square `at`, blanks around.
#pragma once

#include <string>

#include "WordBuilder.h"

namespace korvane::lettercraft::testing {

inline std::string Board(const std::string& word, int at) {
    std::string b(kBoardSize, ' ');
    b.replace(static_cast<std::size_t>(at - 1), word.size(), word);
    return b;
}

}  // namespace korvane::lettercraft::testing
