// The sizing rules of the window-size switch (M): the proportional fit,
// the spare-room fit and centring, in whole pixels. Sizes are of the whole
// window, frame included.
#pragma once

namespace korvane {

struct WinSize {
    int width = 0;
    int height = 0;
    bool operator==(const WinSize&) const = default;
};
struct WinPos {
    int left = 0;
    int top = 0;
    bool operator==(const WinPos&) const = default;
};

// The largest size of the window's proportions that fits the screen:
// with a = W/SW and b = H/SH, a > b gives SW x trunc(H/a), otherwise
// trunc(W/b) x SH.
WinSize FitByProportion(WinSize window, WinSize screen);

// The spare-room fit in whole numbers. The binding side is chosen by the
// ratio, so the window never grows past the screen (800x600 on 1280x1024
// gives 1280x960).
WinSize FitBySpareRoom(WinSize window, WinSize screen);

// Centres a window on the screen: (SW - W) / 2, truncated toward zero (so a
// window larger than the screen overhangs both sides); `halved` centres as
// SW / 2 - W / 2.
WinPos CentreOnScreen(WinSize window, WinSize screen, bool halved = false);

// A size scaled by num / den, truncated toward zero (list item heights and
// font sizes that the games scale themselves).
int ScaleTruncated(int value, int num, int den);

}  // namespace korvane
