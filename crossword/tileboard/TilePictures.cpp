#include "TilePictures.h"

#include <QFont>
#include <QPainter>

#include "TileBoard.h"

namespace tileboard {

namespace {

const QColor kBackground(30, 72, 54);
const QColor kBoardEdge(18, 40, 30);
const QColor kPlain(214, 203, 170);
const QColor kDoubleLetter(160, 206, 232);
const QColor kTripleLetter(58, 128, 196);
const QColor kDoubleWord(238, 170, 172);
const QColor kTripleWord(204, 52, 48);
const QColor kPanel(250, 244, 226);
const QColor kPanelEdge(150, 120, 80);
const QColor kLabel(232, 228, 206);

QColor PremiumColour(std::uint8_t premium) {
    switch (premium) {
    case pr_DoubleLetter: return kDoubleLetter;
    case pr_TripleLetter: return kTripleLetter;
    case pr_DoubleWord: return kDoubleWord;
    case pr_TripleWord: return kTripleWord;
    default: return kPlain;
    }
}

QString PremiumLabel(std::uint8_t premium) {
    switch (premium) {
    case pr_DoubleLetter: return "DOUBLE\nLETTER";
    case pr_TripleLetter: return "TRIPLE\nLETTER";
    case pr_DoubleWord: return "DOUBLE\nWORD";
    case pr_TripleWord: return "TRIPLE\nWORD";
    default: return {};
    }
}

QFont Font(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void Panel(QPainter& p, const QRect& r) {
    p.setPen(QPen(kPanelEdge, 2));
    p.setBrush(kPanel);
    p.drawRoundedRect(r, 6, 6);
}

}  // namespace

QImage MakeBoardBackground() {
    QImage img(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The board: a dark frame round the squares, the column letters above
    // and the row numbers to the left.
    const QRect board(SquareX(0) - 4, SquareY(0) - 4, 43 * 14 + 40 + 8, 43 * 14 + 40 + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kBoardEdge);
    p.drawRect(board);
    p.setPen(kLabel);
    p.setFont(Font(14, true));
    for (int i = 0; i < BoardSize; ++i) {
        p.drawText(QRect(SquareX(i), 18, 40, 20), Qt::AlignCenter, QString(QChar('A' + i)));
        p.drawText(QRect(0, SquareY(i), 19, 40), Qt::AlignCenter, QString::number(i + 1));
    }

    TBoard layout;
    InitPremiumSquares(layout);
    p.setFont(Font(8, true));
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            const std::uint8_t premium = layout[r][c].Premium;
            const QRect sq(SquareX(c), SquareY(r), kTileSize, kTileSize);
            p.setPen(Qt::NoPen);
            p.setBrush(PremiumColour(premium));
            p.drawRect(sq);
            if (r == CentreRow && c == CentreCol) {
                p.setPen(QColor(120, 30, 40));
                p.setFont(Font(26, false));
                p.drawText(sq, Qt::AlignCenter, QString(QChar(0x2605)));
                p.setFont(Font(8, true));
                continue;
            }
            const QString label = PremiumLabel(premium);
            if (label.isEmpty()) continue;
            p.setPen(premium == pr_TripleWord || premium == pr_TripleLetter ? Qt::white : QColor(40, 40, 40));
            p.drawText(sq, Qt::AlignCenter, label);
        }
    }

    // The areas at the right: the words of a play, the players and their
    // scores, whose turn it is, and the rack.
    Panel(p, QRect(684, 96, 314, 266));
    Panel(p, QRect(674, 366, 324, 176));
    Panel(p, QRect(684, 562, 314, 46));
    Panel(p, QRect(RackSlotX(1) - 8, RackSlotY - 8, 41 * 6 + 40 + 16, 56));
    p.setPen(kLabel);
    p.setFont(Font(16, true));
    p.drawText(QRect(684, 66, 314, 26), Qt::AlignCenter, QStringLiteral("Korvane Tileboard"));
    return img;
}

QRect TileCell(char letter) {
    const int index = (letter >= 'A' && letter <= 'Z') ? letter - 'A' : 26;
    return QRect(index * kTileSize, 0, kTileSize, kTileSize);
}

QImage MakeTileSheet(TileSheet sheet) {
    const bool tentative = sheet == TileSheet::Tentative || sheet == TileSheet::TentativeBlank;
    const bool blank = sheet == TileSheet::FixedBlank || sheet == TileSheet::TentativeBlank;
    const QColor face = tentative ? QColor(255, 236, 150) : QColor(244, 226, 178);
    const QColor edge = tentative ? QColor(196, 120, 20) : QColor(150, 110, 60);
    const QColor ink = blank ? QColor(130, 100, 70) : QColor(30, 24, 16);

    QImage img(27 * kTileSize, kTileSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 27; ++i) {
        const QRectF cell(i * kTileSize, 0, kTileSize, kTileSize);
        p.setPen(QPen(edge, 2));
        p.setBrush(face);
        p.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 5, 5);
        if (i == 26) continue;  // the blank tile itself: no letter
        const char letter = static_cast<char>('A' + i);
        p.setPen(ink);
        QFont big = Font(24, true);
        big.setItalic(blank);
        p.setFont(big);
        p.drawText(cell.adjusted(0, -2, blank ? 0 : -5, 0), Qt::AlignCenter, QString(QChar(letter)));
        if (blank) continue;
        p.setFont(Font(10, true));
        p.drawText(cell.adjusted(0, 0, -3, -1), Qt::AlignRight | Qt::AlignBottom,
                   QString::number(LetterValue(letter)));
    }
    return img;
}

QImage MakeHighlight() {
    QImage img(kTileSize, kTileSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(QColor(230, 20, 20), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, kTileSize - 4, kTileSize - 4));
    return img;
}

}  // namespace tileboard
