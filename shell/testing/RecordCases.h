// Model tests of a record's range checks: every listed value written into a
// good record must make it unreadable.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/ShellFieldOffsets.h"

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

// Values written together into a copy of a good record: each within its
// range, together a state that play leaves (`readable`) or one that no
// play leaves (a score at the winning score in a turn, more wins than the
// streaks can hold ...).
struct StateCase {
    const char* what;
    std::vector<BadValue> values;  // offsets from `block`
    bool readable = false;
};

// Every case's values written into a copy of `good`: read as the case says.
template <class Read>
void ExpectStates(const RecordBuffer& good, std::size_t block, std::initializer_list<StateCase> cases, Read read) {
    ASSERT_TRUE(read(good));
    for (const StateCase& c : cases) {
        RecordBuffer copy = good;
        for (const BadValue& v : c.values) {
            if (v.byte)
                copy.setByte(block + v.offset, static_cast<std::uint8_t>(v.value));
            else
                copy.setInteger(block + v.offset, v.value);
        }
        EXPECT_EQ(bool(read(copy)), c.readable) << c.what;
    }
}

// A stored 32-bit number that carries meaning, for ExpectExtremesRejected.
struct NumberAt {
    std::size_t offset;      // from `block`
    const char* what = "";
};

// Every listed number set, one at a time, to 2^31-1 and to -2^31 (no play
// produces either) in a copy of `good` must make it unreadable.
template <class Read>
void ExpectExtremesRejected(const RecordBuffer& good, std::size_t block, std::initializer_list<NumberAt> numbers,
                            Read read) {
    ASSERT_TRUE(read(good));
    for (const NumberAt& n : numbers)
        for (std::int32_t value : {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
            RecordBuffer copy = good;
            copy.setInteger(block + n.offset, value);
            EXPECT_FALSE(read(copy)) << n.what << " (offset " << n.offset << ", value " << value << ")";
        }
}

// Damaged files: a record of the right length that no program wrote must be
// refused. `read` (as above) must take `good` and refuse random bytes of
// its length (three fixed seeds), all 0xFF, and each value of
// `outOfRange` written into a copy of `good` (offsets from the record's
// start): a huge window size, a switch of 2, a negative count ...
template <class Read>
void ExpectDamagedRejected(const RecordBuffer& good, Read read, std::initializer_list<BadValue> outOfRange = {}) {
    ASSERT_TRUE(read(good)) << "the good record";
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 gen(seed);
        RecordBuffer noise(good.size());
        for (std::size_t i = 0; i < noise.size(); ++i) noise.setByte(i, static_cast<std::uint8_t>(gen() & 0xFF));
        EXPECT_FALSE(read(noise)) << "random bytes, seed " << seed;
    }
    RecordBuffer ones(good.size());
    for (std::size_t i = 0; i < ones.size(); ++i) ones.setByte(i, 0xFF);
    EXPECT_FALSE(read(ones)) << "all bytes 0xFF";
    ExpectEachRejected(good, 0, outOfRange, read);
}

// The limits a model test checks a good record's window sizes against: its
// own normal size as the design, and a 1920 x 1080 screen.
inline WindowLimits LimitsOf(const RecordBuffer& good, const ShellFieldOffsets& at) {
    WindowLimits l;
    l.designWidth = at.normalWidth >= 0 ? good.getInteger(std::size_t(at.normalWidth)) : 0;
    l.designHeight = at.normalHeight >= 0 ? good.getInteger(std::size_t(at.normalHeight)) : 0;
    l.screenWidth = 1920;
    l.screenHeight = 1080;
    return l;
}

// The same for an options record type R (kSize, kShellFields, read; its
// scheme name where it names kSchemeAt): `good` and the cases through the
// gate the shell reads options with, the window checked against
// LimitsOf(good).
template <class R>
void ExpectDamagedOptionsRejected(const RecordBuffer& good, std::initializer_list<BadValue> outOfRange = {}) {
    const WindowLimits limits = LimitsOf(good, R::kShellFields);
    ExpectDamagedRejected(
        good, [&limits](const RecordBuffer& b) { return OptionsRecordReadable<R>(b, limits); }, outOfRange);
}

// Whether a record of R passes that gate, its window checked against its
// own normal size (a record whose window is not in question: a good one
// with bytes changed that mean nothing, or with other counts).
template <class R>
bool ReadableOptions(const RecordBuffer& record) {
    return OptionsRecordReadable<R>(record, LimitsOf(record, R::kShellFields));
}

// Damaged copies of a good file for a form test to start a program with:
// random bytes of its length, all 0xFF, then `good` with each change
// written in (offsets from the file's start; `byte` false: 32 bits).
inline std::vector<std::vector<std::uint8_t>> DamagedCopies(const std::vector<std::uint8_t>& good,
                                                            std::initializer_list<BadValue> changes = {}) {
    std::vector<std::vector<std::uint8_t>> copies;
    std::mt19937 gen(85);
    std::vector<std::uint8_t> noise(good.size());
    for (auto& b : noise) b = static_cast<std::uint8_t>(gen() & 0xFF);
    copies.push_back(std::move(noise));
    copies.emplace_back(good.size(), std::uint8_t{0xFF});
    for (const BadValue& c : changes) {
        RecordBuffer copy{std::vector<std::uint8_t>(good)};
        if (c.byte)
            copy.setByte(c.offset, static_cast<std::uint8_t>(c.value));
        else
            copy.setInteger(c.offset, c.value);
        copies.push_back(copy.bytes());
    }
    return copies;
}

}  // namespace korvane::testing
