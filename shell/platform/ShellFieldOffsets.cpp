/*
 * Decides whether the shell settings in an options record are plausible, without changing the
 * record. ShellFieldsReadable first proves that each present field lies inside the record, and
 * only then do the helpers read values, since they make no bounds check themselves. A negative
 * offset marks an absent field, which passes. SchemeNameReadable stands apart and checks its own
 * bounds.
 */
#include "ShellFieldOffsets.h"

namespace korvane {

namespace {

bool FlagAt(const RecordBuffer& b, int at) { return at < 0 || b.getByte(std::size_t(at)) <= 1; }

// Callers must rule out a negative offset first: cast to size_t, -1 becomes a huge position.
std::int32_t IntAt(const RecordBuffer& b, int at) { return b.getInteger(std::size_t(at)); }

// A normal size: the designed one, or a positive size that fits the screen
// (a record that counted the window's frame in: the design with a frame).
bool NormalSizeAt(const RecordBuffer& b, int w, int h, const WindowLimits& l) {
    if (w < 0 && h < 0) return true;
    // A missing side takes the designed value, so the stored side is judged alone. With a 640x480
    // design and a 1024x768 screen, 646x505 passes and 1030x505 fails.
    const std::int32_t width = w >= 0 ? IntAt(b, w) : l.designWidth;
    const std::int32_t height = h >= 0 ? IntAt(b, h) : l.designHeight;
    if (width == l.designWidth && height == l.designHeight) return true;
    return width > 0 && height > 0 && width <= l.screenWidth && height <= l.screenHeight;
}

// A current size: positive, and the normal size or within the screen.
bool CurrentSizeAt(const RecordBuffer& b, int w, int h, int nw, int nh, const WindowLimits& l) {
    if (w < 0 && h < 0) return true;
    const std::int32_t width = w >= 0 ? IntAt(b, w) : 1;
    const std::int32_t height = h >= 0 ? IntAt(b, h) : 1;
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide) return false;
    // An absent side counts as matching. A current size equal to the stored normal size passes
    // even when it exceeds the screen, as 1200x900 does on 1024x768, but the side cap above still
    // applies.
    const bool normal = (w < 0 || (nw >= 0 && width == IntAt(b, nw))) && (h < 0 || (nh >= 0 && height == IntAt(b, nh)));
    if (normal) return true;
    return width <= l.screenWidth && height <= l.screenHeight;
}

}  // namespace

bool ShellFieldsReadable(const RecordBuffer& b, const ShellFieldOffsets& at, const WindowLimits& l) {
    const auto fits = [&b](int off, std::size_t width) {
        // A 4-byte field at 96 fits a 100-byte record; at 97 it does not.
        return off < 0 || std::size_t(off) + width <= b.size();
    };
    for (int off : {at.music, at.soundEffects, at.verbose, at.maximised, at.schemeChoice})
        if (!fits(off, 1)) return false;
    for (int off : {at.voiceRate, at.normalWidth, at.normalHeight, at.actualWidth, at.actualHeight,
                    at.normalClientWidth, at.normalClientHeight, at.actualClientWidth, at.actualClientHeight})
        if (!fits(off, 4)) return false;

    if (!FlagAt(b, at.music) || !FlagAt(b, at.soundEffects) || !FlagAt(b, at.verbose) || !FlagAt(b, at.maximised))
        return false;
    if (at.voiceRate >= 0) {
        const std::int32_t rate = IntAt(b, at.voiceRate);
        if (rate < -10 || rate > 10) return false;
    }
    if (at.schemeChoice >= 0) {
        const std::uint8_t choice = b.getByte(std::size_t(at.schemeChoice));
        if (choice != 1 && choice != 2) return false;
    }
    return NormalSizeAt(b, at.normalWidth, at.normalHeight, l) &&
           NormalSizeAt(b, at.normalClientWidth, at.normalClientHeight, l) &&
           CurrentSizeAt(b, at.actualWidth, at.actualHeight, at.normalWidth, at.normalHeight, l) &&
           CurrentSizeAt(b, at.actualClientWidth, at.actualClientHeight, at.normalClientWidth,
                         at.normalClientHeight, l);
}

bool SchemeNameReadable(const RecordBuffer& b, std::size_t offset) {
    // The 28 bytes are a length byte and 27 characters.
    if (offset + 28 > b.size() || !b.shortStringValid(offset, 27)) return false;
    const std::string name = b.getShortString(offset, 27);
    return name == "BlackOnWhite" || name == "WhiteOnBlack";
}

}  // namespace korvane
