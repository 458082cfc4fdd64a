// The window-size rules.
#include <gtest/gtest.h>

#include "WindowFit.h"

using namespace korvane;

TEST(WindowFit, ProportionSpareRoomAndCentring) {
    struct Case { WinSize window, screen, proportion, spare; };
    const Case cases[] = {
        // wider screen than window: the height binds
        {{800, 600}, {1280, 1024}, {1280, 960}, {1280, 960}},
        // a tall window: the height binds in both
        {{600, 800}, {1280, 1024}, {768, 1024}, {768, 1024}},
        // a equals b: the second branch (height = SH, width = W / b)
        {{640, 512}, {1280, 1024}, {1280, 1024}, {1280, 1024}},
        // already as wide as the screen: unchanged, so M maximises again
        {{1280, 700}, {1280, 1024}, {1280, 700}, {1280, 700}},
        // truncation toward zero: 1000 / (700/1024) = 1462.85...
        {{1000, 700}, {1920, 1024}, {1462, 1024}, {1462, 1024}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitByProportion(c.window, c.screen), c.proportion) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(FitBySpareRoom(c.window, c.screen), c.spare) << c.window.width << "x" << c.window.height;
        const WinSize s = FitBySpareRoom(c.window, c.screen);
        EXPECT_LE(s.width, c.screen.width);
        EXPECT_LE(s.height, c.screen.height);
    }
    // A stored size larger than the screen overhangs both sides when centred.
    EXPECT_EQ(CentreOnScreen({1400, 1100}, {1280, 1024}), (WinPos{-60, -38}));
    EXPECT_EQ(CentreOnScreen({801, 601}, {1280, 1024}), (WinPos{239, 211}));
    EXPECT_EQ(CentreOnScreen({801, 601}, {1280, 1024}, true), (WinPos{240, 212}));
    EXPECT_EQ(ScaleTruncated(24, 960, 600), 38);
    EXPECT_EQ(ScaleTruncated(38, 600, 960), 23);
}
