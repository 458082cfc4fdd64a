// Helpers of the dominoes tests: a hand from a list, and every listed value
// written into a good record must make it unreadable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "Dominoes.h"
#include "platform/RecordFile.h"

namespace korvane::dominoes::testing {

inline THand HandOf(std::initializer_list<TDomino> ds) {
    THand h;
    for (const TDomino& d : ds) h.at(++h.Count) = d;
    return h;
}

struct BadValue {
    std::size_t offset;  // from the block
    std::int32_t value;
    bool byte = false;   // a byte field, else 32 bits
};

template <class Valid>
void ExpectEachRejected(const RecordBuffer& good, std::size_t block, std::initializer_list<BadValue> cases,
                        Valid valid) {
    ASSERT_TRUE(valid(good));
    for (const BadValue& b : cases) {
        RecordBuffer copy = good;
        if (b.byte)
            copy.setByte(block + b.offset, static_cast<std::uint8_t>(b.value));
        else
            copy.setInteger(block + b.offset, b.value);
        EXPECT_FALSE(valid(copy)) << "offset " << b.offset << " value " << b.value;
    }
}

}  // namespace korvane::dominoes::testing
