/*
 * Paints one domino with QPainter, its halves side by side or stacked to suit the rectangle's
 * shape, and inverts it last so that the body, line and pips all change together.
 */
#include "DominoPainter.h"

#include <QPainter>

#include "Dominoes.h"

namespace korvane::dominoes {

namespace {

// The pips of a half on a 3 x 3 grid (column, row), 0..6 pips.
void DrawPips(QPainter& p, const QRectF& half, int pips) {
    static const int kGrid[7][6][2] = {
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}},
    };
    // Keeps the table index in range; a count outside 0..6 leaves the half blank.
    if (pips < 0 || pips > 6) return;
    const double step = half.width() / 4.0;
    const double radius = half.width() / 11.0;
    for (int i = 0; i < pips; ++i) {
        // Grid 0..2 becomes 1..3 steps: in a half 40 wide, pips sit 10, 20 and 30 from the left.
        // Rows use the same width-based step, so the half should be about square.
        const QPointF c(half.left() + step * (kGrid[pips][i][0] + 1), half.top() + step * (kGrid[pips][i][1] + 1));
        p.drawEllipse(c, radius, radius);
    }
}

}  // namespace

void DrawDomino(QPainter& p, const QRect& r, const TDomino& d, bool inverted) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(r).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 0));
    p.drawRoundedRect(tile, 4, 4);
    // A square rectangle counts as lying.
    const bool lying = r.width() >= r.height();
    QRectF first = tile, second = tile;
    if (lying) {
        first.setWidth(tile.width() / 2);
        second.setLeft(first.right());
        p.drawLine(QPointF(first.right(), tile.top() + 4), QPointF(first.right(), tile.bottom() - 4));
    } else {
        first.setHeight(tile.height() / 2);
        second.setTop(first.bottom());
        p.drawLine(QPointF(tile.left() + 4, first.bottom()), QPointF(tile.right() - 4, first.bottom()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    DrawPips(p, first, d.First % 7);
    DrawPips(p, second, d.Second % 7);
    if (inverted) {
        // Difference with white gives 255 minus each channel: yellow turns blue, black pips white.
        // It also inverts the background at the corners of r.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(r, Qt::white);
    }
    p.restore();
}

}  // namespace korvane::dominoes
