/*
 * Converts colour schemes between their stored record form and memory, and builds the fixed
 * schemes and status sentences. A scheme is recognised by its name alone, compared exactly, so its
 * colours never affect switching or the spoken text. Programs that store one byte use the
 * overloads taking a choice instead.
 */
#include "ColorScheme.h"

#include <algorithm>

namespace korvane {

std::string ColorScheme::name() const {
    // A stored length byte above 27, say 200, is cut to 27 so the read stays inside the 28-byte
    // field.
    std::size_t len = std::min<std::size_t>(nameField[0], 27);
    return std::string(reinterpret_cast<const char*>(nameField.data() + 1), len);
}

void ColorScheme::setName(std::string_view name) {
    std::size_t len = std::min<std::size_t>(name.size(), 27);
    // Clearing first leaves no remains of a longer earlier name behind the new one.
    nameField.fill(0);
    nameField[0] = std::uint8_t(len);
    std::copy(name.begin(), name.begin() + std::ptrdiff_t(len), nameField.begin() + 1);
}

// `count` must not exceed 7, the size of colours, as the loop does not check it. Colour index 3 is
// read at offset + 28 + 12 = offset + 40.
ColorScheme ColorScheme::Read(const RecordBuffer& record, std::size_t offset, int count) {
    ColorScheme s;
    s.count = count;
    record.getBytes(offset, s.nameField.data(), s.nameField.size());
    for (int i = 0; i < count; ++i) s.colours[std::size_t(i)] = record.getColor(offset + 28 + 4 * std::size_t(i));
    return s;
}

void ColorScheme::Write(RecordBuffer& record, std::size_t offset) const {
    record.setBytes(offset, nameField.data(), nameField.size());
    for (int i = 0; i < count; ++i) record.setColor(offset + 28 + 4 * std::size_t(i), colours[std::size_t(i)]);
}

namespace {
// Takes only the first `count` of the profile's seven colours; the rest stay zero.
ColorScheme Make(std::string_view name, const std::array<std::uint32_t, 7>& colours, int count) {
    ColorScheme s;
    s.setName(name);
    s.count = count;
    std::copy(colours.begin(), colours.begin() + count, s.colours.begin());
    return s;
}
}  // namespace

ColorScheme BlackOnWhiteScheme(const SchemeProfile& p) { return Make(kBlackOnWhite, p.blackOnWhite, p.colours); }
ColorScheme WhiteOnBlackScheme(const SchemeProfile& p) { return Make(kWhiteOnBlack, p.whiteOnBlack, p.colours); }

// The result is built wholly from the profile, so colours and count in the old scheme are not
// carried over.
ColorScheme SwitchedScheme(const ColorScheme& scheme, const SchemeProfile& p) {
    return scheme.isWhiteOnBlack() ? BlackOnWhiteScheme(p) : WhiteOnBlackScheme(p);
}

std::uint8_t SwitchedChoice(std::uint8_t choice) {
    if (choice == 1) return 2;
    if (choice == 2) return 1;
    return choice;
}

std::string SchemeStatusText(const ColorScheme& scheme) {
    if (scheme.isBlackOnWhite()) return "Color scheme is black on white.";
    if (scheme.isWhiteOnBlack()) return "Color scheme is white on black.";
    return {};
}

std::string SchemeStatusText(std::uint8_t choice, SchemeWording wording) {
    // Must come before the choice below, which would call any value other than 1 white on black.
    if (choice != 1 && choice != 2) return {};
    const char* colours = choice == 1 ? "black on white." : "white on black.";
    switch (wording) {
    case SchemeWording::SetTo: return std::string("Color Scheme is set to ") + colours;
    case SchemeWording::Comma: return std::string("Color Scheme is, ") + colours;
    // Leaves the switch for the final return, whose sentence matches the one made from a scheme's
    // name.
    case SchemeWording::Record: break;
    }
    return std::string("Color scheme is ") + colours;
}

}  // namespace korvane
