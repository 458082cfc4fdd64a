/*
 * Checks how shell options and window sizes travel between plain structs and the bytes of a
 * record, and which stored values are accepted on reading. An offset table tells the write, read
 * and check functions where a field lies, or that the record has no such field. The tests start
 * from a record filled with one byte value, so a write that strays outside its fields shows up as
 * a changed filler byte. The later tests damage a readable record one field at a time and expect
 * each copy to be refused.
 */
#include <gtest/gtest.h>

#include "RecordCases.h"
#include "ShellFields.h"

using namespace korvane;

namespace {

// Switches take one byte (0, 1 and 25), the other fields four bytes each from 4 to 23. Bytes 2, 3,
// 24, 26 and 27 of a 28-byte record therefore belong to no field, and the tests use them as
// guards.
constexpr ShellFieldOffsets kAll{.music = 0, .soundEffects = 1, .verbose = 25, .voiceRate = 4,
                                 .normalWidth = 8, .normalHeight = 12, .actualWidth = 16, .actualHeight = 20};
// A record without verbose and window sizes.
constexpr ShellFieldOffsets kSome{.music = 2, .soundEffects = 0, .voiceRate = 4};

// A nonzero filler makes both stray writes and fields left alone visible; zero gives a blank
// record.
RecordBuffer Filled(std::size_t size, std::uint8_t byte) {
    RecordBuffer b(size);
    for (std::size_t i = 0; i < size; ++i) b.setByte(i, byte);
    return b;
}

}  // namespace

TEST(ShellFields, WriteThenReadKeepsEveryFieldAndTheOtherBytes) {
    ShellOptions o;
    o.music = 7;  // a stored byte other than 0/1 survives
    o.soundEffects = 0;
    o.verbose = 3;
    o.voiceRate = -4;
    WindowSizes w;
    w.normalWidth = 640, w.normalHeight = 480, w.actualWidth = 1280, w.actualHeight = 960;
    RecordBuffer b = Filled(28, 0xAB);
    WriteShellFields(b, kAll, o, w);
    EXPECT_EQ(b.getByte(0), 7);
    EXPECT_EQ(b.getByte(1), 0);
    EXPECT_EQ(b.getByte(25), 3);
    EXPECT_EQ(b.getInteger(4), -4);
    EXPECT_EQ(b.getInteger(16), 1280);
    // Bytes 26 and 27 would change if verbose were written as a four-byte integer at 25, and 2 and
    // 3 if the switches were wider than a byte.
    for (std::size_t i : {2u, 3u, 24u, 26u, 27u}) EXPECT_EQ(b.getByte(i), 0xAB) << i;

    ShellOptions back;
    WindowSizes wb;
    ReadShellFields(b, kAll, back, wb);
    EXPECT_EQ(back.music, 7);
    EXPECT_EQ(back.soundEffects, 0);
    EXPECT_EQ(back.verbose, 3);
    EXPECT_EQ(back.voiceRate, -4);
    EXPECT_EQ(wb.normalWidth, 640);
    EXPECT_EQ(wb.normalHeight, 480);
    EXPECT_EQ(wb.actualWidth, 1280);
    EXPECT_EQ(wb.actualHeight, 960);
}

TEST(ShellFields, AFieldTheRecordLacksIsLeftAloneBothWays) {
    RecordBuffer b = Filled(8, 0);
    b.setByte(2, 1);
    b.setInteger(4, 5);
    ShellOptions o;
    // These two values are set beforehand so that a read which resets fields the table does not
    // name is caught: 99 must still be there afterwards.
    o.verbose = 0;
    WindowSizes w;
    w.normalWidth = 99;
    ReadShellFields(b, kSome, o, w);
    EXPECT_EQ(o.music, 1);
    EXPECT_EQ(o.soundEffects, 0);
    EXPECT_EQ(o.verbose, 0);
    EXPECT_EQ(o.voiceRate, 5);
    EXPECT_EQ(w.normalWidth, 99);

    RecordBuffer out = Filled(8, 0xEE);
    // There is a verbose value to write now but no place for it, so the gaps at 1 and 3 must keep
    // 0xEE.
    o.verbose = 1;
    WriteShellFields(out, kSome, o, w);
    EXPECT_EQ(out.getByte(1), 0xEE);
    EXPECT_EQ(out.getByte(3), 0xEE);
}

TEST(ShellFields, DefaultsSetTheRateAndSizesOnly) {
    RecordBuffer b = Filled(28, 0x11);
    WindowSizes design;
    design.normalWidth = design.actualWidth = 800;
    design.normalHeight = design.actualHeight = 600;
    WriteDefaultShellFields(b, kAll, 3, design);
    EXPECT_EQ(b.getInteger(4), 3);
    EXPECT_EQ(b.getInteger(8), 800);
    EXPECT_EQ(b.getInteger(20), 600);
    // The switches keep the filler: the defaults function does not touch them, so a new record
    // needs their bytes set separately.
    EXPECT_EQ(b.getByte(0), 0x11);
    EXPECT_EQ(b.getByte(1), 0x11);
    EXPECT_EQ(b.getByte(25), 0x11);
}

TEST(ShellFields, ClientSizesWhereTheRecordNamesThem) {
    // Offsets 8 to 20 are the ones kAll gives to the plain sizes. Only the table decides which
    // members of WindowSizes they fill, which is why normalWidth stays 0 below.
    constexpr ShellFieldOffsets kClient{.music = 0, .soundEffects = 1, .voiceRate = 4, .normalClientWidth = 8,
                                        .normalClientHeight = 12, .actualClientWidth = 16, .actualClientHeight = 20};
    WindowSizes w;
    w.normalClientWidth = 640, w.normalClientHeight = 600, w.actualClientWidth = 1024, w.actualClientHeight = 960;
    RecordBuffer b = Filled(24, 0);
    WriteShellFields(b, kClient, ShellOptions{}, w);
    EXPECT_EQ(b.getInteger(8), 640);
    EXPECT_EQ(b.getInteger(20), 960);
    WindowSizes back;
    ShellOptions o;
    ReadShellFields(b, kClient, o, back);
    EXPECT_EQ(back.actualClientWidth, 1024);
    EXPECT_EQ(back.normalClientHeight, 600);
    EXPECT_EQ(back.normalWidth, 0);  // not in this record
}

TEST(ShellFields, TheMaximisedFlagIsOneByte) {
    // The flag sits at 8 and the next field begins at 12, so bytes 9 to 11 show whether more than
    // one byte was written.
    constexpr ShellFieldOffsets kFlag{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4,
                                      .normalWidth = 12, .normalHeight = 16, .maximised = 8};
    RecordBuffer b = Filled(20, 0x22);
    ShellOptions o;
    WindowSizes w;
    w.maximised = 1;
    w.normalWidth = 757;
    WriteShellFields(b, kFlag, o, w);
    EXPECT_EQ(b.getByte(8), 1);
    EXPECT_EQ(b.getByte(9), 0x22);
    EXPECT_EQ(b.getInteger(12), 757);

    WindowSizes back;
    ReadShellFields(b, kFlag, o, back);
    EXPECT_EQ(back.maximised, 1);
    EXPECT_EQ(back.actualWidth, 0);  // the record keeps no current size
}

TEST(ShellFields, ARecordIsReadableOnlyWithValuesTheProgramCanWrite) {
    const WindowLimits limits{.designWidth = 640, .designHeight = 480, .screenWidth = 1920, .screenHeight = 1080};
    // The base for every case below. It must itself be readable, hence the ASSERT: otherwise each
    // damaged copy would be refused for the wrong reason and the loop would prove nothing.
    RecordBuffer good = Filled(28, 0);
    good.setByte(0, 1);
    good.setByte(25, 1);
    good.setInteger(4, -10);
    good.setInteger(8, 640), good.setInteger(12, 480), good.setInteger(16, 1440), good.setInteger(20, 1080);
    ASSERT_TRUE(ShellFieldsReadable(good, kAll, limits));
    // The byte member selects a one-byte or a four-byte write at the offset. A switch written as
    // an integer would overwrite its neighbours too, and the refusal could no longer be pinned on
    // one field.
    struct Case {
        std::size_t at;
        std::int32_t value;
        bool byte;
        const char* what;
    };
    // Several values lie one step past a limit: the rate -10 in the good record passes while -11
    // does not, and a current height of 1080 passes while 1081 does not.
    const Case cases[] = {
        {0, 2, true, "music 2"},
        {1, 0x26, true, "sound effects 0x26"},
        {25, 0xFF, true, "verbose 0xFF"},
        {4, 11, false, "rate 11"},
        {4, -11, false, "rate -11"},
        {8, 5000, false, "a normal width wider than the screen"},
        {8, 0, false, "a normal width of 0"},
        {12, -480, false, "a negative normal height"},
        {12, 100000, false, "a huge normal height"},
        {16, 100000, false, "a huge current width"},
        {20, 1081, false, "a current height taller than the screen"},
        {16, 0, false, "a current width of 0"},
        {20, -5, false, "a negative current height"},
    };
    for (const Case& c : cases) {
        RecordBuffer b = good;
        if (c.byte) b.setByte(c.at, std::uint8_t(c.value));
        else b.setInteger(c.at, c.value);
        EXPECT_FALSE(ShellFieldsReadable(b, kAll, limits)) << c.what;
    }
    // The design with a window frame around it, as another version stored it.
    RecordBuffer framed = good;
    // 656 by 519 is 16 wider and 39 taller than the design, so a normal size need not equal the
    // design size to be readable.
    framed.setInteger(8, 656), framed.setInteger(12, 519);
    EXPECT_TRUE(ShellFieldsReadable(framed, kAll, limits));
    // A design larger than the screen: the normal size is still a current size.
    RecordBuffer normal = good;
    // 640 by 480 exceeds the 320 by 200 screen given here, so the screen alone cannot be the upper
    // bound for a size.
    normal.setInteger(16, 640), normal.setInteger(20, 480);
    EXPECT_TRUE(ShellFieldsReadable(normal, kAll, {.designWidth = 640, .designHeight = 480, .screenWidth = 320,
                                                   .screenHeight = 200}));
    // A field the record lacks is not looked at.
    EXPECT_TRUE(ShellFieldsReadable(Filled(8, 0), kSome, limits));
}

TEST(ShellFields, TheSchemeNameIsOneOfTheTwo) {
    // 28 bytes hold one length byte and up to 27 characters.
    RecordBuffer b(28);
    b.setShortString(0, 27, "WhiteOnBlack");
    EXPECT_TRUE(SchemeNameReadable(b, 0));
    b.setShortString(0, 27, "BlackOnWhite");
    EXPECT_TRUE(SchemeNameReadable(b, 0));
    // The length is valid here, so only the comparison with the known names can refuse it.
    b.setShortString(0, 27, "GreenOnRed");
    EXPECT_FALSE(SchemeNameReadable(b, 0));
    b.setByte(0, 40);  // a length above the capacity
    EXPECT_FALSE(SchemeNameReadable(b, 0));
}

TEST(ShellFields, DamagedCopiesOfAGoodFile) {
    const std::vector<std::uint8_t> good(8, 0);
    // Two cases give four copies. Copy 1 is all 0xFF, and the cases follow in order from copy 2:
    // 100000 as an integer at 4, then the single byte 2 at 1.
    const auto copies = korvane::testing::DamagedCopies(good, {{4, 100000}, {1, 2, true}});
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[1], std::vector<std::uint8_t>(8, 0xFF));
    EXPECT_EQ(RecordBuffer(copies[2]).getInteger(4), 100000);
    EXPECT_EQ(copies[3][1], 2);
    // Damage changes contents and never the length, so a refusal of such a copy cannot come from a
    // size check.
    for (const auto& c : copies) EXPECT_EQ(c.size(), good.size());
}
