// The hangman's gallows pictures, drawn by our own code: the empty gallows
// and one more part for each bad letter (rope, head, body, left arm, right
// arm, left leg, right leg, left foot, right foot), black on white or white
// on black, as 24-bit Windows bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::assets {

inline constexpr int kGallowsWidth = 200;
inline constexpr int kGallowsHeight = 240;
inline constexpr int kGallowsParts = 9;

// The picture with the first `parts` parts (0 .. 9) as grey levels, row by
// row from the top: 0 black, 255 white.
std::vector<std::uint8_t> GallowsPicture(int parts, bool whiteOnBlack);
// A grey picture as a bottom-up 24-bit BMP file.
std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& grey, int width, int height);
// "Hangman 3.bmp", "Hangman 3a.bmp".
std::string GallowsFileName(int parts, bool whiteOnBlack);

}  // namespace korvane::assets
