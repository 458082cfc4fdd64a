/*
 * Draws one square of the minefield board with QPainter, from a picture number and the square's
 * rectangle. DrawMinePicture layers small helpers over each other: a background first, then the
 * mine, flag, text or cross. The helpers measure from the rectangle's width and height, so a
 * picture scales with its square, and they leave pen, brush or font changed. DrawMinePicture wraps
 * them in save and restore, so the caller's painter comes back as it was.
 */
#include "MinePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace fieldprobe {

namespace {

// The colours of the numbers one to eight.
const std::array<QColor, 8> kNumberColours = {QColor(0, 0, 255),   QColor(0, 128, 0),   QColor(255, 0, 0),
                                              QColor(0, 0, 128),   QColor(128, 0, 0),   QColor(0, 128, 128),
                                              QColor(0, 0, 0),     QColor(96, 96, 96)};

// drawPath fills with the painter's brush as well as stroking, so this has to run before Mine or
// Flag sets one.
void Covered(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(120, 170, 230));
    g.setColorAt(1, QColor(30, 80, 160));
    p.fillRect(r, g);
    // Two small waves.
    p.setPen(QPen(QColor(220, 235, 255), std::max(1.0, r.height() / 20)));
    for (double y : {0.4, 0.65}) {
        QPainterPath wave;
        const double yy = r.top() + r.height() * y;
        wave.moveTo(r.left() + r.width() * 0.2, yy);
        wave.cubicTo(r.left() + r.width() * 0.35, yy - r.height() * 0.08, r.left() + r.width() * 0.5,
                     yy + r.height() * 0.08, r.left() + r.width() * 0.8, yy);
        p.drawPath(wave);
    }
}

void Uncovered(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(215, 215, 215));
    p.setPen(QPen(QColor(160, 160, 160), 1));
    // One pixel comes off the right and bottom so that the outline there stays within this square.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void Mine(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const double rad = r.width() * 0.24;
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 16)));
    // Four lines through the centre, 45 degrees apart, give eight spikes. They reach 1.5 radii,
    // 0.36 of the width, so they show outside the body and stay inside the square.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 4;
        const QPointF d(std::cos(a) * rad * 1.5, std::sin(a) * rad * 1.5);
        p.drawLine(c - d, c + d);
    }
    p.setBrush(Qt::black);
    p.drawEllipse(c, rad, rad);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c - QPointF(rad * 0.35, rad * 0.35), rad * 0.22, rad * 0.22);
}

void Flag(QPainter& p, const QRectF& r) {
    const double x = r.left() + r.width() * 0.38, top = r.top() + r.height() * 0.2, bottom = r.top() + r.height() * 0.8;
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 14)));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    p.drawLine(QPointF(x - r.width() * 0.15, bottom), QPointF(x + r.width() * 0.25, bottom));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 0, 0));
    p.drawPolygon(QPolygonF({QPointF(x, top), QPointF(x + r.width() * 0.38, top + r.height() * 0.14),
                             QPointF(x, top + r.height() * 0.28)}));
}

void Text(QPainter& p, const QRectF& r, const QString& text, const QColor& colour) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Qt takes no pixel size below one, hence the floor for tiny squares; a square 40 high gets 24
    // (24.8 cut down).
    f.setPixelSize(std::max(1, int(r.height() * 0.62)));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void Cross(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(200, 0, 0), std::max(1.0, r.width() / 10)));
    const QRectF in = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
}

}  // namespace

void DrawMinePicture(QPainter& p, const QRect& square, int picture) {
    const QRectF r(square);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case picWater: Covered(p, r); break;
    case picBlank: Uncovered(p, r); break;
    case picMine:
        Covered(p, r);
        Mine(p, r);
        break;
    case picFlag:
        Covered(p, r);
        Flag(p, r);
        break;
    case picQuery:
        Covered(p, r);
        Text(p, r, QStringLiteral("?"), Qt::white);
        break;
    case picUnflaggedMine:
        Uncovered(p, r);
        Mine(p, r);
        break;
    case picFlaggedMine:
        Uncovered(p, r);
        Mine(p, r);
        Flag(p, r);
        break;
    case picFlaggedNonMine:
        Uncovered(p, r);
        Flag(p, r);
        // The cross goes last so that it strikes through the flag.
        Cross(p, r);
        break;
    case picRedMine:
        p.fillRect(r, QColor(230, 0, 0));
        Mine(p, r);
        break;
    default:
        Uncovered(p, r);
        // Pictures 5 to 12 are the numbers: picture 7 gives the text 3 and colour index 2. The
        // test keeps that index within 0 to 7; an unknown picture number stays a plain uncovered
        // square.
        if (picture >= picOne && picture < picOne + 8)
            Text(p, r, QString::number(picture - picOne + 1), kNumberColours[std::size_t(picture - picOne)]);
        break;
    }
    p.restore();
}

}  // namespace fieldprobe
