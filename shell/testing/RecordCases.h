// Model tests of a record's range checks: every listed value written into a
// good record must make it unreadable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/RecordFile.h"

namespace korvane::testing {

struct BadValue {
    std::size_t offset;      // from `block`
    std::int32_t value;
    bool byte = false;       // a byte field, else 32 bits
    const char* what = "";   // what the value breaks, for the failure message
};

// `read(record)` is anything that tests as false for a record it refuses (a
// check, or a reader returning an optional).
template <class Read>
void ExpectEachRejected(const RecordBuffer& good, std::size_t block, std::initializer_list<BadValue> cases,
                        Read read) {
    ASSERT_TRUE(read(good));
    for (const BadValue& b : cases) {
        RecordBuffer copy = good;
        if (b.byte)
            copy.setByte(block + b.offset, static_cast<std::uint8_t>(b.value));
        else
            copy.setInteger(block + b.offset, b.value);
        EXPECT_FALSE(read(copy)) << b.what << " (offset " << b.offset << ", value " << b.value << ")";
    }
}

}  // namespace korvane::testing
