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

// Fills the bytes [from, to) of a record (unused places of a saved game).
inline void FillBytes(RecordBuffer& b, std::size_t from, std::size_t to, std::uint8_t fill) {
    for (std::size_t i = from; i < to; ++i) b.setByte(i, fill);
}
// Fills the places of a saved hand (at `at`) beyond its count.
inline void FillUnusedHandPlaces(RecordBuffer& b, std::size_t at, std::uint8_t fill) {
    FillBytes(b, at + 4 + std::size_t(b.getInteger(at)) * TDomino::kSize, at + THand::kSize, fill);
}
// Two hands hold the same dominoes in their places in use.
inline bool SameHand(const THand& a, const THand& b) {
    if (a.Count != b.Count) return false;
    for (int i = 1; i <= a.Count; ++i)
        if (!(a.at(i) == b.at(i))) return false;
    return true;
}

// What the form reads an options record O with: the shell's fields (no
// window sizes in these records) and the game's own.
template <class O>
bool OptionsReadable(const RecordBuffer& b) {
    return b.size() == O::kSize && korvane::ShellFieldsReadable(b, O::kShellFields, WindowLimits{}) && O::Valid(b);
}

}  // namespace korvane::dominoes::testing
