/*
 * Draws the hangman's gallows as a grey picture and wraps such a picture in a bitmap file.
 * GallowsPicture joins the fixed frame strokes with the first few part strokes, then asks Inked
 * about the centre of each pixel. EncodeBmp takes the resulting buffer, which must hold width
 * times height bytes, and lays it out as file bytes. The stroke tables are constant, so the same
 * arguments give the same bytes.
 */
#include "Gallows.h"

#include <algorithm>
#include <cmath>

namespace korvane::assets {

namespace {

struct Point {
    double x, y;
};

// A stroke: a thick segment, or a ring (centre, radius) when `ring`.
struct Stroke {
    Point a, b;
    double width;
    bool ring = false;
    double radius = 0;
};

// Projects p onto the line through a and b, then clamps t to the segment, which gives strokes
// round ends. For the post from (50,226) to (50,18) and p at (60,100), t is about 0.61 and the
// distance is 10. When a equals b, t stays 0 and the result is the distance to a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

const std::vector<Stroke>& Frame() {
    static const std::vector<Stroke> s = {
        {{20, 226}, {180, 226}, 7},  // base
        {{50, 226}, {50, 18}, 7},    // post
        {{50, 18}, {142, 18}, 7},    // beam
        {{50, 58}, {90, 18}, 5},     // brace
    };
    return s;
}

// The parts in the order the bad letters add them.
const std::vector<Stroke>& Parts() {
    // GallowsPicture takes a prefix of this list, so it must hold at least kGallowsParts entries.
    // The coordinates join up: the head ring, centred at y 69 with radius 18, reaches down to 87,
    // where the body starts.
    static const std::vector<Stroke> s = {
        {{140, 18}, {140, 50}, 3},                  // rope
        {{140, 69}, {140, 69}, 4, true, 18},        // head
        {{140, 87}, {140, 148}, 5},                 // body
        {{140, 102}, {114, 128}, 4},                // left arm
        {{140, 102}, {166, 128}, 4},                // right arm
        {{140, 148}, {120, 190}, 4},                // left leg
        {{140, 148}, {160, 190}, 4},                // right leg
        {{120, 190}, {106, 194}, 4},                // left foot
        {{160, 190}, {174, 194}, 4},                // right foot
    };
    return s;
}

bool Inked(const Stroke& s, Point p) {
    if (s.ring) {
        const double dx = p.x - s.a.x, dy = p.y - s.a.y;
        // Measures from the circle's line, not its centre: radius 18 and width 4 ink distances 16
        // to 20.
        return std::abs(std::sqrt(dx * dx + dy * dy) - s.radius) <= s.width / 2;
    }
    return SegmentDistance(p, s.a, s.b) <= s.width / 2;
}

}  // namespace

std::vector<std::uint8_t> GallowsPicture(int parts, bool whiteOnBlack) {
    // Keeps the iterator range taken from Parts() within the list.
    parts = std::clamp(parts, 0, kGallowsParts);
    const std::uint8_t ground = whiteOnBlack ? 0 : 255, ink = whiteOnBlack ? 255 : 0;
    std::vector<Stroke> strokes = Frame();
    strokes.insert(strokes.end(), Parts().begin(), Parts().begin() + parts);
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(kGallowsWidth * kGallowsHeight), ground);
    for (int y = 0; y < kGallowsHeight; ++y)
        for (int x = 0; x < kGallowsWidth; ++x) {
            // Samples the pixel's centre; a pixel is wholly ink or wholly ground, with no
            // blending.
            const Point p{x + 0.5, y + 0.5};
            if (std::any_of(strokes.begin(), strokes.end(), [p](const Stroke& s) { return Inked(s, p); }))
                grey[static_cast<std::size_t>(y * kGallowsWidth + x)] = ink;
        }
    return grey;
}

std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& grey, int width, int height) {
    // Bitmap rows are padded to a multiple of 4 bytes: width 200 gives 600, width 201 gives 604
    // for 603 bytes of colour. The padding keeps the zeros of the initial fill.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowBytes * height);
    const std::uint32_t fileSize = 54 + imageSize;
    std::vector<std::uint8_t> b(fileSize, 0);
    // Writes the low n bytes of v, least significant first, as the format wants.
    auto put = [&b](std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, fileSize, 4);
    put(10, 54, 4);        // where the pixels begin
    put(14, 40, 4);        // the info header's size
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);         // planes
    put(28, 24, 2);        // bits a pixel
    put(34, imageSize, 4);
    put(38, 2835, 4);      // 72 dots an inch
    put(42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        // A positive height means rows run from the bottom up, so the picture's last row lands at
        // offset 54.
        const std::size_t row = 54 + static_cast<std::size_t>((height - 1 - y) * rowBytes);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t g = grey[static_cast<std::size_t>(y * width + x)];
            for (int c = 0; c < 3; ++c) b[row + static_cast<std::size_t>(x * 3 + c)] = g;
        }
    }
    return b;
}

std::string GallowsFileName(int parts, bool whiteOnBlack) {
    return "Hangman " + std::to_string(parts) + (whiteOnBlack ? "a" : "") + ".bmp";
}

}  // namespace korvane::assets
