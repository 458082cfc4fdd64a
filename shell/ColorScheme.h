// The colour scheme record kept in a game's options record: a name of up
// to 27 characters ("BlackOnWhite" or "WhiteOnBlack") and 4, 5 or 7 Windows
// colours ($00BBGGRR), little-endian:
//   0  name (length byte + 27 characters)   28 colour 1   32 colour 2
//   36 colour 3   40 colour 4   44 colour 5   48 colour 6   52 colour 7
// The one-byte programs keep 1 (black on white) or 2 (white on black).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "PresentProfile.h"
#include "RecordFile.h"

namespace korvane {

inline constexpr std::string_view kBlackOnWhite = "BlackOnWhite";
inline constexpr std::string_view kWhiteOnBlack = "WhiteOnBlack";

struct ColorScheme {
    // The name field as stored; its spare bytes are kept as they were read.
    std::array<std::uint8_t, 28> nameField{};
    std::array<std::uint32_t, 7> colours{};
    int count = 4;

    std::string name() const;
    void setName(std::string_view name);
    // Colour n, counted from 1 as the game tables count them.
    std::uint32_t colour(int n) const { return colours.at(std::size_t(n - 1)); }
    bool isBlackOnWhite() const { return name() == kBlackOnWhite; }
    bool isWhiteOnBlack() const { return name() == kWhiteOnBlack; }

    // The record's size in the options record: 44, 48 or 56 bytes.
    std::size_t recordSize() const { return 28 + 4 * std::size_t(count); }
    static ColorScheme Read(const RecordBuffer& record, std::size_t offset, int count);
    void Write(RecordBuffer& record, std::size_t offset) const;
};

// The program's two fixed schemes (SetBlackOnWhiteScheme, SetWhiteOnBlackScheme).
ColorScheme BlackOnWhiteScheme(const SchemeProfile& profile);
ColorScheme WhiteOnBlackScheme(const SchemeProfile& profile);

// The scheme F10 switches to: black on white becomes white on black and back.
// A name that is neither (a damaged file) counts as black on white, so the
// key keeps working.
ColorScheme SwitchedScheme(const ColorScheme& scheme, const SchemeProfile& profile);

// The one-byte choice: 1 and 2 swap; any other value stays.
std::uint8_t SwitchedChoice(std::uint8_t choice);

// What SpeakColourSchemeStatus says: by the record's name, or by the byte;
// empty for a name or value that is neither.
std::string SchemeStatusText(const ColorScheme& scheme);
std::string SchemeStatusText(std::uint8_t choice, SchemeWording wording);

// A Windows colour as a Qt colour.
struct Rgb {
    int r, g, b;
};
inline Rgb ToRgb(std::uint32_t bgr) { return {int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)}; }

}  // namespace korvane
