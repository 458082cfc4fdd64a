// The colour scheme record, its switch and its messages.
#include <gtest/gtest.h>

#include "ColorScheme.h"

using namespace korvane;

TEST(ColorScheme, StoredBytesAreTheNameThenColoursAsBGRLittleEndian) {
    const PresentProfile* p = FindPresentProfile("cubewords");
    ASSERT_NE(p, nullptr);
    RecordBuffer record(60);
    // Written at offset 10 of a larger record, so the test also covers a scheme that does not
    // start at byte 0.
    BlackOnWhiteScheme(p->scheme).Write(record, 10);
    std::vector<std::uint8_t> expected = {12, 'B', 'l', 'a', 'c', 'k', 'O', 'n', 'W', 'h', 'i', 't', 'e'};
    // The name field takes 28 bytes: the length 12, twelve characters and 15 zeros. Four colours
    // of 4 bytes follow, 44 in all, which is why the comparison covers bytes 10 to 53.
    expected.resize(28, 0);
    // Low byte first: 0xFFFF00 is stored as 00 FF FF 00. As the fourth colour it starts at 10 + 28
    // + 12 = 50, so byte 50 is red and byte 52 is blue.
    for (std::uint32_t c : {0xFFFFFFu, 0x000000u, 0x000000u, 0xFFFF00u})
        for (int i = 0; i < 4; ++i) expected.push_back(std::uint8_t(c >> (8 * i)));
    EXPECT_EQ(std::vector<std::uint8_t>(record.bytes().begin() + 10, record.bytes().begin() + 54), expected);
    // aqua is $FFFF00: red 0, green FF, blue FF
    EXPECT_EQ(record.getByte(50), 0x00);
    EXPECT_EQ(record.getByte(52), 0xFF);

    // The seven-colour form is 56 bytes and reads back whole.
    const PresentProfile* grid = FindPresentProfile("ninegrid");
    // 28 bytes of name and 7 colours of 4 bytes make 56.
    RecordBuffer big(56);
    WhiteOnBlackScheme(grid->scheme).Write(big, 0);
    ColorScheme back = ColorScheme::Read(big, 0, 7);
    EXPECT_EQ(back.recordSize(), 56u);
    EXPECT_EQ(back.name(), "WhiteOnBlack");
    EXPECT_EQ(back.colour(4), 0x00FFFFu);  // yellow
    EXPECT_EQ(back.colour(6), 0xFF0000u);  // blue
}

TEST(ColorScheme, SwitchingCyclesAndADamagedNameCountsAsBlackOnWhite) {
    const SchemeProfile& sp = FindPresentProfile("seastrike")->scheme;
    ColorScheme s = BlackOnWhiteScheme(sp);
    EXPECT_EQ(SchemeStatusText(s), "Color scheme is black on white.");
    s = SwitchedScheme(s, sp);
    EXPECT_EQ(s.name(), "WhiteOnBlack");
    EXPECT_EQ(s.colour(2), 0x404040u);
    EXPECT_EQ(SchemeStatusText(s), "Color scheme is white on black.");
    s = SwitchedScheme(s, sp);
    EXPECT_EQ(s.name(), "BlackOnWhite");

    ColorScheme damaged = s;
    // Only the case differs, yet the name matches neither scheme: the status text is empty, and
    // switching goes to white on black as it would from black on white.
    damaged.setName("blackonwhite");  // names compare case-sensitively
    EXPECT_EQ(SchemeStatusText(damaged), "");
    EXPECT_EQ(SwitchedScheme(damaged, sp).name(), "WhiteOnBlack");

    // The spare bytes of a stored name survive a read and a write.
    RecordBuffer record(48);
    // The length says 12, so XYZ lies behind the name's end. The copy must still hold it, which
    // shows that the whole name field is carried and not just the counted characters. 28 + 5 * 4
    // gives the 48 bytes.
    record.setByte(0, 12);
    record.setBytes(1, "WhiteOnBlackXYZ", 15);
    RecordBuffer copy(48);
    ColorScheme::Read(record, 0, 5).Write(copy, 0);
    EXPECT_EQ(copy.bytes(), record.bytes());
}

TEST(ColorScheme, OneByteChoiceAndItsWordings) {
    struct Case { std::uint8_t choice; SchemeWording wording; const char* text; std::uint8_t switched; };
    const Case cases[] = {
        {1, SchemeWording::SetTo, "Color Scheme is set to black on white.", 2},
        {2, SchemeWording::SetTo, "Color Scheme is set to white on black.", 1},
        {1, SchemeWording::Comma, "Color Scheme is, black on white.", 2},
        {2, SchemeWording::Comma, "Color Scheme is, white on black.", 1},
        {0, SchemeWording::SetTo, "", 0},
        {7, SchemeWording::Comma, "", 7},
    };
    // Choices 1 and 2 swap; 0 and 7 are neither, so they give no text and come back unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(SchemeStatusText(c.choice, c.wording), c.text);
        EXPECT_EQ(SwitchedChoice(c.choice), c.switched);
    }
}
