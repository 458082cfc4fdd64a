// Domino faces drawn by our own code: a yellow tile with black pips, lying
// (80 x 40, the first half on the left) or standing (40 x 80, the first
// half on top); an inverted face marks the active domino.
#pragma once

#include <QRect>

class QPainter;

namespace korvane::dominoes {

struct TDomino;

void DrawDomino(QPainter& p, const QRect& r, const TDomino& d, bool inverted = false);

}  // namespace korvane::dominoes
