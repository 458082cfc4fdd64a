/*
 * Paints the sheet of card pictures with QPainter, and finds and copies cells out of it. Both
 * makers run DrawSheet, which lays the ground, then the faces in rows 1 to 4, then the backs and
 * empty places in row 5. Drawing takes its positions from CellRect, while the SheetRect functions
 * ask the cell functions in Cards.cpp; the two calculations must stay alike, or games would copy
 * pictures cut at the wrong place.
 */
#include "CardSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "Cards.h"

namespace korvane::cards {

namespace {

const QColor kRed(200, 0, 0);
const QColor kBlack(0, 0, 0);

// A suit symbol in the unit square, scaled by the caller.
QPainterPath SuitPath(int suit) {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    switch (suit) {
        case Clubs:
            p.addEllipse(QPointF(0.5, 0.27), 0.21, 0.21);
            p.addEllipse(QPointF(0.26, 0.56), 0.21, 0.21);
            p.addEllipse(QPointF(0.74, 0.56), 0.21, 0.21);
            p.addPolygon(QPolygonF({{0.5, 0.45}, {0.34, 1.0}, {0.66, 1.0}}));
            p.closeSubpath();
            break;
        case Diamonds:
            p.addPolygon(QPolygonF({{0.5, 0.0}, {0.88, 0.5}, {0.5, 1.0}, {0.12, 0.5}}));
            p.closeSubpath();
            break;
        case Hearts:
            // The two circles and the triangle overlap. Winding fill keeps the shared areas solid,
            // where Qt's default odd-even rule would leave them blank.
            p.addEllipse(QPointF(0.28, 0.3), 0.24, 0.24);
            p.addEllipse(QPointF(0.72, 0.3), 0.24, 0.24);
            p.addPolygon(QPolygonF({{0.05, 0.4}, {0.95, 0.4}, {0.5, 0.98}}));
            p.closeSubpath();
            break;
        case Spades:
            p.moveTo(0.5, 0.0);
            p.cubicTo(0.35, 0.2, 0.0, 0.35, 0.04, 0.62);
            p.cubicTo(0.08, 0.84, 0.38, 0.84, 0.46, 0.7);
            p.lineTo(0.36, 1.0);
            p.lineTo(0.64, 1.0);
            p.lineTo(0.54, 0.7);
            p.cubicTo(0.62, 0.84, 0.92, 0.84, 0.96, 0.62);
            p.cubicTo(1.0, 0.35, 0.65, 0.2, 0.5, 0.0);
            p.closeSubpath();
            break;
        // An unknown suit gives an empty path, so nothing is drawn for it.
        default:
            break;
    }
    return p;
}

}  // namespace

void DrawSuitSymbol(QPainter& p, int suit, const QRectF& box) {
    // Maps the unit square onto the box: with a box at (20, 51) of 26 x 26, the point (0.5, 0)
    // lands on (33, 51).
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width(), box.height());
    // DrawFace sets its ink pen once and writes the corner label again after a symbol, so the pen
    // must come back unchanged.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(CardColour(suit) == 'R' ? kRed : kBlack);
    p.drawPath(t.map(SuitPath(suit)));
    p.restore();
}

namespace {

QString RankLabel(int rank) {
    switch (rank) {
        case 1: return QStringLiteral("A");
        case 11: return QStringLiteral("J");
        case 12: return QStringLiteral("Q");
        case 13: return QStringLiteral("K");
        default: return QString::number(rank);
    }
}

// Column and row count from 1: column 2, row 3 starts at (71, 192). Nothing is checked here, so
// callers must stay within the sheet.
QRectF CellRect(int column, int row) {
    return QRectF((column - 1) * kSheetColumnWidth, (row - 1) * kSheetRowHeight, kSheetColumnWidth, kSheetRowHeight);
}

void DrawFace(QPainter& p, int rank, int suit, bool hilited) {
    const QRectF cell = CellRect(rank, suit);
    // The half pixel puts a one-pixel outline on pixel centres, inside the cell.
    const QRectF card = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hilited ? QColor(255, 140, 0) : QColor(60, 60, 60), hilited ? 4 : 1));
    p.setBrush(hilited ? QColor(255, 250, 200) : QColor(Qt::white));
    // A 4-pixel pen reaches 2 pixels to each side of its path. The insets of 0.5 and 1.5 add up to
    // those 2, so the thick frame does not spill into the neighbouring cell.
    p.drawRoundedRect(hilited ? card.adjusted(1.5, 1.5, -1.5, -1.5) : card, 5, 5);

    const QColor ink = CardColour(suit) == 'R' ? kRed : kBlack;
    const QString label = RankLabel(rank);

    QFont corner(QStringLiteral("DejaVu Sans"));
    // Only "10" has two characters; it gets smaller type to fit.
    corner.setPixelSize(label.size() > 1 ? 13 : 15);
    corner.setBold(true);
    p.setFont(corner);
    p.setPen(ink);

    // Corner index, top left: rank and suit side by side, so that the strip
    // left showing by an overlapping card still names it; the same turned
    // round at bottom right.
    const QFontMetricsF fm(corner);
    // The symbol is placed after the measured width, so it clears the wide "10" and still sits
    // close to a narrow label.
    const qreal textWidth = fm.horizontalAdvance(label);
    const QRectF idx(cell.x() + 4, cell.y() + 3, textWidth, 16);
    const QRectF pip(idx.right() + 2, cell.y() + 5, 12, 12);
    p.drawText(idx, Qt::AlignLeft | Qt::AlignTop, label);
    DrawSuitSymbol(p, suit, pip);
    p.save();
    // Moving to the centre, turning and moving back rotates about the middle of the cell, so the
    // same two rectangles serve the opposite corner. The restore afterwards keeps the large middle
    // symbols upright.
    p.translate(cell.center());
    p.rotate(180);
    p.translate(-cell.center());
    p.drawText(idx, Qt::AlignLeft | Qt::AlignTop, label);
    DrawSuitSymbol(p, suit, pip);
    p.restore();

    // Large rank and suit in the middle, for reading at a glance.
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(label.size() > 1 ? 22 : 26);
    big.setBold(true);
    p.setFont(big);
    p.setPen(ink);
    p.drawText(QRectF(cell.x() + 14, cell.y() + 21, 43, 30), Qt::AlignCenter, label);
    DrawSuitSymbol(p, suit, QRectF(cell.x() + 20, cell.y() + 51, 26, 26));
}

void DrawBack(QPainter& p, int column) {
    const QRectF cell = CellRect(column, 5);
    static const QColor kBackColours[] = {QColor(20, 50, 160), QColor(150, 20, 30), QColor(20, 110, 50),
                                          QColor(90, 30, 120), QColor(0, 100, 120), QColor(150, 80, 0),
                                          QColor(60, 60, 60),  QColor(160, 30, 110), QColor(30, 80, 80),
                                          QColor(100, 70, 20), QColor(10, 10, 90)};
    // Columns 1 to 11 take one colour each; the remainder keeps the index inside the table for a
    // higher column.
    const QColor c = kBackColours[(column - 1) % 11];
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QRectF inner = cell.adjusted(5, 5, -5, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(inner, 3, 3);
    // The plain colour goes down first because a pattern brush leaves gaps, through which the
    // white card would show. Odd columns get crossed diagonals, even ones a dense pattern.
    p.setBrush(QBrush(c.lighter(160), column % 2 ? Qt::DiagCrossPattern : Qt::Dense6Pattern));
    p.drawRoundedRect(inner, 3, 3);
}

void DrawEmptyPlace(QPainter& p, int column, bool cross) {
    const QRectF cell = CellRect(column, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 100, 0));
    p.drawRect(cell);
    QPen pen(QColor(240, 240, 160), 2, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF r = cell.adjusted(3, 3, -3, -3);
    p.drawRoundedRect(r, 5, 5);
    if (cross) {
        p.setPen(QPen(QColor(240, 240, 160), 2));
        p.drawLine(r.topLeft() + QPointF(12, 16), r.bottomRight() - QPointF(12, 16));
        // Subtracting (-12, 16) moves the end 12 to the right and 16 up, which mirrors the first
        // line.
        p.drawLine(r.topRight() + QPointF(-12, 16), r.bottomLeft() - QPointF(-12, 16));
    }
}

QImage DrawSheet(bool hilited) {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    // The corners outside a card's rounded outline keep this green and are copied with the cell.
    // It equals CardTable's default ground, so they vanish there; on another ground they would
    // show.
    sheet.fill(QColor(0, 128, 0));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The suit number is also the row number, so the suits must stay numbered 1 to 4.
    for (int suit = Clubs; suit <= Spades; ++suit)
        for (int rank = 1; rank <= kKing; ++rank) DrawFace(p, rank, suit, hilited);
    for (int column = 1; column <= 11; ++column) DrawBack(p, column);
    DrawEmptyPlace(p, 12, false);
    DrawEmptyPlace(p, 13, true);
    // The painter points at the image, so it has to finish before the image is returned.
    p.end();
    return sheet;
}

}  // namespace

QImage MakeCardSheet() { return DrawSheet(false); }
QImage MakeHighlightedCardSheet() { return DrawSheet(true); }

// An invalid cell becomes a null rectangle, which DrawSheetCell skips.
QRect SheetRectOfId(int id) {
    const SheetCell c = SheetCellOfId(id);
    return c.valid ? QRect(c.x, c.y, c.width, c.height) : QRect();
}

QRect SheetRectOfCard(int rank, int suitRow) {
    const SheetCell c = SheetCellOfCard(rank, suitRow);
    return c.valid ? QRect(c.x, c.y, c.width, c.height) : QRect();
}

void DrawSheetCell(QPainter& p, const QRect& target, const QImage& sheet, const QRect& cell, bool inverted) {
    if (cell.isEmpty()) return;
    if (!inverted) {
        p.drawImage(target, sheet, cell);
        return;
    }
    // invertPixels works in place, so it gets a copy of the one cell and the sheet keeps its
    // colours. A white face turns black and the red (200, 0, 0) becomes (55, 255, 255).
    QImage part = sheet.copy(cell);
    part.invertPixels();
    p.drawImage(target, part);
}

}  // namespace korvane::cards
