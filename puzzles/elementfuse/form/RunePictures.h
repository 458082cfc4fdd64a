// The pictures of the rune game, drawn by our own code: the rune sheet of
// 16 x 7 pictures of 50 x 50 pixels (the fifteen symbols in the seven
// colours, the stone and the skull) and the forge's fire.
#pragma once

#include <QImage>
#include <QRect>

namespace elementfuse {

constexpr int kRuneSize = 50;

// Column s (1..15), row k (1..7) for symbol s in colour k; the stone at
// column 16 row 1, the skull at column 16 row 2. Empty for any other rune.
QRect RuneSheetRect(int symbol, int colour);
// The whole sheet, 800 x 350, drawn once.
const QImage& RuneSheet();
// The forge's fire, 83 x 108.
const QImage& ForgeFire();

}  // namespace elementfuse
