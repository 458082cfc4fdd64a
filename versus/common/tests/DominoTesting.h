// Helpers of the dominoes tests: a hand from a list, and every listed value
// written into a good record must make it unreadable.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Dominoes.h"
#include "RecordCases.h"

namespace korvane::dominoes::testing {

inline THand HandOf(std::initializer_list<TDomino> ds) {
    THand h;
    for (const TDomino& d : ds) h.at(++h.Count) = d;
    return h;
}

// Makes the set the dominoes of an arranged position: those laid out and
// those in the hands dealt first, then the rest of the set as the
// boneyard, so that a saved game of it holds every domino once.
inline void HoldWholeSet(DominoTable& t, std::initializer_list<TDomino> layout) {
    std::vector<TDomino> held(layout);
    for (const THand* h : {&t.PlayerHand, &t.ComputerHand})
        for (int i = 1; i <= h->Count; ++i) held.push_back(h->at(i));
    const std::size_t dealt = held.size();
    for (int j = 0; j <= 6; ++j)
        for (int i = j; i <= 6; ++i) {
            bool in = false;
            for (std::size_t k = 0; k < dealt; ++k) in = in || held[k] == TDomino{j, i} || held[k] == TDomino{i, j};
            if (!in) held.push_back({j, i});
        }
    for (std::size_t k = 0; k < t.DominoSet.size() && k < held.size(); ++k) t.DominoSet[k] = held[k];
    t.NextBoneyardIndex = int(dealt) + 1;
}

// The record walk of the shell's tests, under the names the games' tests use.
using korvane::testing::BadValue;
using korvane::testing::ExpectEachRejected;
using korvane::testing::ExpectDamagedRejected;
using korvane::testing::ExpectExtremesRejected;
using korvane::testing::ExpectStates;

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
