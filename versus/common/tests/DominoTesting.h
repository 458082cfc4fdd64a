// Helpers of the dominoes tests: a hand from a list, and every listed value
// written into a good record must make it unreadable.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "Dominoes.h"
#include "RecordCases.h"

namespace korvane::dominoes::testing {

inline THand HandOf(std::initializer_list<TDomino> ds) {
    THand h;
    for (const TDomino& d : ds) h.at(++h.Count) = d;
    return h;
}

// The record walk of the shell's tests, under the names the games' tests use.
using korvane::testing::BadValue;
using korvane::testing::ExpectEachRejected;
using korvane::testing::ExpectDamagedRejected;

// What the form reads an options record O with: the shell's fields (no
// window sizes in these records) and the game's own.
template <class O>
bool OptionsReadable(const RecordBuffer& b) {
    return b.size() == O::kSize && korvane::ShellFieldsReadable(b, O::kShellFields, WindowLimits{}) && O::Valid(b);
}

}  // namespace korvane::dominoes::testing
