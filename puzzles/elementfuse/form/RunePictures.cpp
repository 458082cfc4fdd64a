/*
 * Draws the rune pictures and the forge's fire with QPainter into images that are made on the
 * first call and then handed out by reference. RuneSheetRect is the one map from a symbol and
 * colour to a place on the sheet, and RuneSheet uses it to place its own tiles, so drawing and
 * lookup cannot drift apart. The helpers draw in 50 x 50 coordinates from a tile's top left corner
 * and rely on the caller to move the painter there first. They leave their own pen and brush
 * behind, so the caller brackets each tile with save and restore.
 */
#include "RunePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace elementfuse {

namespace {

// Entry 0 is a filler so that colours 1..7 index the table directly. The order has to match
// ColourName in the model, or the spoken colour would differ from the drawn one.
const QColor kColours[8] = {QColor(),           QColor(0, 230, 230), QColor(40, 90, 255),  QColor(0, 180, 40),
                            QColor(230, 40, 230), QColor(255, 140, 0), QColor(230, 20, 20), QColor(250, 230, 20)};

// The symbols on a 50 x 50 tile, drawn in a pen of the rune's colour.
void DrawSymbol(QPainter& p, int symbol) {
    // Each case only collects strokes, where a moveTo lifts the pen to start a new one, and the
    // single drawPath at the end paints them. The caller must have switched the brush off, because
    // drawPath would otherwise fill the open curves.
    QPainterPath path;
    switch (symbol) {
    case 1:  // two horns curling outward from a stem
        path.moveTo(25, 40);
        path.lineTo(25, 22);
        path.cubicTo(25, 8, 10, 8, 11, 18);
        path.moveTo(25, 22);
        path.cubicTo(25, 8, 40, 8, 39, 18);
        break;
    case 2:  // a ring under a bowl of horns
        path.addEllipse(QPointF(25, 31), 9, 9);
        path.moveTo(11, 10);
        path.cubicTo(13, 24, 37, 24, 39, 10);
        break;
    case 3:  // two pillars joined above and below
        path.moveTo(12, 11);
        path.cubicTo(20, 15, 30, 15, 38, 11);
        path.moveTo(12, 39);
        path.cubicTo(20, 35, 30, 35, 38, 39);
        path.moveTo(19, 14);
        path.lineTo(19, 36);
        path.moveTo(31, 14);
        path.lineTo(31, 36);
        break;
    case 4:  // two curled claws
        path.addEllipse(QPointF(16, 19), 5, 5);
        path.moveTo(16, 14);
        path.cubicTo(26, 9, 36, 11, 40, 17);
        path.addEllipse(QPointF(34, 31), 5, 5);
        path.moveTo(34, 36);
        path.cubicTo(24, 41, 14, 39, 10, 33);
        break;
    case 5:  // a loop with a mane trailing off
        path.addEllipse(QPointF(17, 30), 6, 6);
        path.moveTo(23, 30);
        path.cubicTo(23, 6, 40, 8, 36, 24);
        path.cubicTo(33, 34, 34, 40, 41, 38);
        break;
    case 6:  // three strokes, the last looped
        path.moveTo(10, 14);
        path.lineTo(10, 38);
        path.moveTo(10, 18);
        path.cubicTo(14, 10, 20, 12, 19, 20);
        path.lineTo(19, 38);
        path.moveTo(19, 18);
        path.cubicTo(23, 10, 29, 12, 28, 20);
        path.lineTo(28, 38);
        path.cubicTo(36, 34, 40, 26, 34, 24);
        path.cubicTo(30, 30, 34, 40, 40, 42);
        break;
    case 7:  // a balance: an arch over two bars
        path.moveTo(9, 30);
        path.lineTo(17, 30);
        path.cubicTo(12, 16, 38, 16, 33, 30);
        path.lineTo(41, 30);
        path.moveTo(9, 38);
        path.lineTo(41, 38);
        break;
    case 8:  // three strokes ending in a sting
        path.moveTo(9, 14);
        path.lineTo(9, 36);
        path.moveTo(9, 18);
        path.cubicTo(13, 10, 19, 12, 18, 20);
        path.lineTo(18, 36);
        path.moveTo(18, 18);
        path.cubicTo(22, 10, 28, 12, 27, 20);
        path.lineTo(27, 34);
        path.cubicTo(27, 40, 33, 40, 39, 34);
        path.moveTo(33, 33);
        path.lineTo(40, 33);
        path.lineTo(40, 40);
        break;
    case 9:  // an arrow with a cross bar
        path.moveTo(11, 39);
        path.lineTo(39, 11);
        path.moveTo(26, 11);
        path.lineTo(39, 11);
        path.lineTo(39, 24);
        path.moveTo(16, 24);
        path.lineTo(26, 34);
        break;
    case 10:  // a V ending in a loop
        path.moveTo(9, 14);
        path.lineTo(17, 36);
        path.lineTo(23, 14);
        path.cubicTo(27, 30, 30, 38, 34, 38);
        path.addEllipse(QPointF(36, 32), 5, 5);
        path.moveTo(38, 37);
        path.cubicTo(36, 42, 30, 44, 26, 42);
        break;
    case 11:  // two waves
        // The same zigzag twice, 12 pixels apart: the first runs between y 23 and 17, the second
        // between 35 and 29.
        for (int y : {20, 32}) {
            path.moveTo(9, y + 3);
            path.lineTo(17, y - 3);
            path.lineTo(25, y + 3);
            path.lineTo(33, y - 3);
            path.lineTo(41, y + 3);
        }
        break;
    case 12:  // two fish back to back, bound by a bar
        path.moveTo(13, 10);
        path.cubicTo(22, 18, 22, 32, 13, 40);
        path.moveTo(37, 10);
        path.cubicTo(28, 18, 28, 32, 37, 40);
        path.moveTo(12, 25);
        path.lineTo(38, 25);
        break;
    case 13:  // a trident
        path.moveTo(25, 8);
        path.lineTo(25, 42);
        path.moveTo(12, 10);
        path.lineTo(12, 20);
        path.cubicTo(12, 28, 38, 28, 38, 20);
        path.lineTo(38, 10);
        path.moveTo(20, 42);
        path.lineTo(30, 42);
        break;
    case 14: {  // a five-pointed star in one stroke
        // Each step turns 4/5 of pi, or 144 degrees, and so passes over one of the five points,
        // which makes the crossing lines of the star. It starts at the top, (25, 10), since y
        // grows downward. Six rounds are needed because the sixth point falls on the first again
        // and closes the figure.
        for (int i = 0; i <= 5; ++i) {
            const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
            const QPointF pt(25 + 16 * std::cos(a), 26 + 16 * std::sin(a));
            if (i == 0) path.moveTo(pt);
            else path.lineTo(pt);
        }
        // The ring's radius of 18 leaves 2 pixels round the star's 16.
        path.addEllipse(QPointF(25, 26), 18, 18);
        break;
    }
    case 15:  // a crucible: a pot on a stand, with a rim
        path.moveTo(11, 14);
        path.lineTo(39, 14);
        path.moveTo(14, 14);
        path.cubicTo(14, 36, 36, 36, 36, 14);
        path.moveTo(20, 32);
        path.lineTo(16, 41);
        path.moveTo(30, 32);
        path.lineTo(34, 41);
        break;
    // A symbol outside 1..15 leaves the tile as it is.
    default: return;
    }
    p.drawPath(path);
}

// The outline is 2 wide on a rectangle from 2 to 48, so it reaches from 1 to 49 and stays clear of
// the neighbouring picture on the sheet. On return the painter still holds the edge pen and the
// gradient brush.
void DrawTile(QPainter& p, const QColor& edge) {
    QRadialGradient g(QPointF(20, 18), 40);
    g.setColorAt(0, QColor(70, 64, 58));
    g.setColorAt(1, QColor(30, 26, 22));
    p.setPen(QPen(edge, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 46, 46), 7, 7);
}

// The rock is drawn without a tile under it, so the sheet stays transparent around it.
void DrawStone(QPainter& p) {
    QRadialGradient g(QPointF(19, 17), 30);
    g.setColorAt(0, QColor(200, 200, 195));
    g.setColorAt(1, QColor(95, 95, 90));
    p.setPen(QPen(QColor(60, 60, 58), 2));
    p.setBrush(g);
    QPainterPath rock;
    rock.moveTo(8, 30);
    rock.cubicTo(6, 14, 20, 6, 30, 9);
    rock.cubicTo(42, 12, 46, 26, 41, 36);
    rock.cubicTo(36, 44, 14, 45, 8, 30);
    p.drawPath(rock);
    p.setPen(QPen(QColor(120, 120, 115), 1.5));
    p.drawLine(QPointF(18, 20), QPointF(26, 26));
    p.drawLine(QPointF(26, 26), QPointF(33, 24));
}

// Painted from back to front: the cranium, then the jaw overlapping its lower edge, then the dark
// sockets and nose, then the teeth on the jaw.
void DrawSkull(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(235, 232, 220));
    p.drawEllipse(QRectF(10, 6, 30, 28));
    p.drawRoundedRect(QRectF(16, 28, 18, 12), 3, 3);
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(15, 16, 8, 9));
    p.drawEllipse(QRectF(27, 16, 8, 9));
    QPainterPath nose;
    nose.moveTo(25, 25);
    nose.lineTo(22, 30);
    nose.lineTo(28, 30);
    nose.closeSubpath();
    p.drawPath(nose);
    // The pen was switched off for the sockets and nose and has to come back, or the tooth lines
    // would not show.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    for (int x : {21, 25, 29}) p.drawLine(QPointF(x, 34), QPointF(x, 40));
}

}  // namespace

// Symbols run across and colours run down. Symbol 3 in colour 2 gives x = 2 * 50 = 100 and y = 1 *
// 50 = 50.
QRect RuneSheetRect(int symbol, int colour) {
    if (symbol >= 1 && symbol <= 15 && colour >= 1 && colour <= 7)
        return QRect((symbol - 1) * kRuneSize, (colour - 1) * kRuneSize, kRuneSize, kRuneSize);
    // The stone and the skull have one picture each, so the colour is not looked at for them.
    if (symbol == 16) return QRect(15 * kRuneSize, 0, kRuneSize, kRuneSize);
    if (symbol == 17) return QRect(15 * kRuneSize, kRuneSize, kRuneSize, kRuneSize);
    return {};
}

const QImage& RuneSheet() {
    // The static is initialised once, by running the lambda on the first call; later calls return
    // the same image.
    static const QImage sheet = [] {
        QImage img(16 * kRuneSize, 7 * kRuneSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. The fill matters where nothing opaque is drawn:
        // around the stone, outside the rounded corners and in the unused places of the last
        // column.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int k = 1; k <= 7; ++k)
            for (int s = 1; s <= 15; ++s) {
                // translate adds to the offset already set, so without the restore each tile would
                // be shifted by all those before it.
                p.save();
                p.translate(RuneSheetRect(s, k).topLeft());
                // darker(150) divides the brightness by 1.5, giving the edge a deeper shade of the
                // symbol's colour.
                DrawTile(p, kColours[k].darker(150));
                QPen pen(kColours[k], 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                p.setPen(pen);
                // DrawTile leaves its gradient brush set, which would fill the symbol's curves.
                p.setBrush(Qt::NoBrush);
                DrawSymbol(p, s);
                p.restore();
            }
        p.save();
        // The colour passed here and for the skull below has no effect on the rectangle.
        p.translate(RuneSheetRect(16, 1).topLeft());
        DrawStone(p);
        p.restore();
        p.save();
        p.translate(RuneSheetRect(17, 2).topLeft());
        DrawTile(p, QColor(120, 0, 0));
        DrawSkull(p);
        p.restore();
        return img;
    }();
    return sheet;
}

const QImage& ForgeFire() {
    static const QImage fire = [] {
        QImage img(83, 108, QImage::Format_ARGB32_Premultiplied);
        // The gradient runs from the bottom edge to the top: pale yellow at y = 108, orange at
        // about y = 70, dark red at y = 0. The fillRect covers the whole image with it, so no
        // earlier clearing is needed.
        QLinearGradient g(0, 108, 0, 0);
        g.setColorAt(0, QColor(255, 250, 180));
        g.setColorAt(0.35, QColor(255, 150, 0));
        g.setColorAt(1, QColor(170, 0, 0));
        QPainter p(&img);
        p.fillRect(img.rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        // Bubbles rising through the molten metal.
        p.setPen(QPen(QColor(255, 255, 220, 200), 1.5));
        p.setBrush(QColor(255, 220, 120, 90));
        // Each row is a centre x, a centre y and a radius, chosen so that the whole bubble lies
        // inside the 83 x 108 image.
        const int bubbles[][3] = {{14, 96, 6}, {40, 88, 8}, {66, 98, 5}, {24, 70, 5}, {58, 62, 7},
                                  {36, 46, 6}, {16, 34, 4}, {62, 26, 5}, {38, 14, 4}, {70, 48, 3}};
        for (const auto& b : bubbles) p.drawEllipse(QPointF(b[0], b[1]), b[2], b[2]);
        return img;
    }();
    return fire;
}

}  // namespace elementfuse
