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

}  // namespace korvane::dominoes::testing
