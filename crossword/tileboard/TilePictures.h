// The tile-board window's pictures, drawn by our own code when the program
// starts: the empty board with its premium squares, the four tile sheets
// and the highlight frame.
#pragma once

#include <QImage>
#include <QRect>

namespace tileboard {

// Geometry of the window (client area 1016 x 734).
constexpr int kWindowWidth = 1016;
constexpr int kWindowHeight = 734;
constexpr int kTileSize = 40;
// The square in row r, column c (0-based) and rack slot i (1-based).
constexpr int SquareX(int col) { return 23 + 43 * col; }
constexpr int SquareY(int row) { return 44 + 43 * row; }
constexpr int RackSlotX(int slot) { return 657 + 41 * slot; }
constexpr int RackSlotY = 629;

enum class TileSheet { Fixed, FixedBlank, Tentative, TentativeBlank };

// The empty board: background, labels of rows and columns, the 225 squares
// with their premiums, the frames of the words, names and rack areas.
QImage MakeBoardBackground();
// 27 tiles of 40 x 40 side by side (1080 x 40): "A" to "Z" at x = 40 times
// the letter's index, then the blank at x = 1040. Letter tiles carry their
// points; the blank sheets show the letter a blank stands for without points.
QImage MakeTileSheet(TileSheet sheet);
// The cell of a sheet for a letter "A" to "Z", or for anything else the
// blank picture.
QRect TileCell(char letter);
// The highlight frame of 40 x 40: a frame on a transparent middle.
QImage MakeHighlight();

}  // namespace tileboard
