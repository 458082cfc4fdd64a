/*
 * Works out window sizes and positions from plain numbers, keeping no state; a fit returns the
 * window unchanged if any side is zero or negative.
 */
#include "WindowFit.h"

#include <cstdint>

namespace korvane {

WinSize FitByProportion(WinSize w, WinSize s) {
    if (w.width <= 0 || w.height <= 0 || s.width <= 0 || s.height <= 0) return w;
    const double a = double(w.width) / double(s.width);
    const double b = double(w.height) / double(s.height);
    if (a > b) return {s.width, int(double(w.height) / a)};
    return {int(double(w.width) / b), s.height};
}

WinSize FitBySpareRoom(WinSize w, WinSize s) {
    if (w.width <= 0 || w.height <= 0 || s.width <= 0 || s.height <= 0) return w;
    const std::int64_t W = w.width, H = w.height, SW = s.width, SH = s.height;
    // Cross-multiplied form of W/SW > H/SH, so no rounding affects the choice; 64 bits hold the
    // products.
    if (W * SH > H * SW) return {s.width, int(SW * H / W)};
    return {int(SH * W / H), s.height};
}

WinPos CentreOnScreen(WinSize w, WinSize s, bool halved) {
    // Halving first can differ by a pixel: 801 on 1024 gives 512 - 400 = 112, not 111.
    if (halved) return {s.width / 2 - w.width / 2, s.height / 2 - w.height / 2};
    return {(s.width - w.width) / 2, (s.height - w.height) / 2};
}

int ScaleTruncated(int value, int num, int den) {
    if (den == 0) return value;
    return int(std::int64_t(value) * num / den);
}

}  // namespace korvane
