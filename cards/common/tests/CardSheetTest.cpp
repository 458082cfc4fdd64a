/*
 * Judges the card sheet by its pixels rather than by how it is drawn. One test counts
 * suit-coloured ink, compares the cells in pairs and looks at the highlighted sheet; the other
 * draws a cell inverted and compares one pixel with the plain sheet. Both create App first, so
 * that a QGuiApplication exists before any drawing.
 */
#include "CardSheet.h"
#include "Cards.h"

#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace korvane::cards;

namespace {

struct App {
    App() {
        // Static because Qt keeps referring to argc and argv for as long as the application lives.
        static int argc = 1;
        static char name[] = "cards_sheet_tests";
        static char* argv[] = {name, nullptr};
        // Made once and left in place; a later App finds it through instance().
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
};

int CountPixels(const QImage& img, const QRect& r, bool (*pred)(QRgb)) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside, hence <=.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// A mid grey such as 128, 128, 128 counts as neither red nor black.
bool IsRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }

}  // namespace

TEST(CardSheet, FacesInkedInTheirSuitColourAndAllDifferent) {
    App app;
    const QImage sheet = MakeCardSheet();
    ASSERT_EQ(sheet.size(), QSize(923, 480));
    for (int suit = Clubs; suit <= Spades; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            const QRect r = SheetRectOfCard(rank, suit);
            const int red = CountPixels(sheet, r, IsRed);
            const int black = CountPixels(sheet, r, IsBlack);
            if (CardColour(suit) == 'R') {
                EXPECT_GT(red, 200) << rank << "/" << suit;
            } else {
                EXPECT_GT(black, 200) << rank << "/" << suit;
                // One red pixel fails a black suit.
                EXPECT_EQ(red, 0) << rank << "/" << suit;
            }
        }
    }
    // No two cells alike: every face, back and marker can be told apart.
    for (int a = 1; a <= 65; ++a)
        for (int b = a + 1; b <= 65; ++b)
            ASSERT_NE(sheet.copy(SheetRectOfId(a)), sheet.copy(SheetRectOfId(b))) << a << " " << b;

    // The high ace shares the low ace's cell: 2 x 13 + 1 = 27.
    EXPECT_EQ(SheetRectOfCard(14, Hearts), SheetRectOfId(27));
    EXPECT_TRUE(SheetRectOfId(66).isEmpty());

    const QImage hilited = MakeHighlightedCardSheet();
    EXPECT_NE(hilited.copy(SheetRectOfId(5)), sheet.copy(SheetRectOfId(5)));

    if (const char* out = std::getenv("KORVANE_CARD_SHEET_PNG")) sheet.save(QString::fromLocal8Bit(out));
}

TEST(CardSheet, InvertedCellIsTheNegative) {
    App app;
    const QImage sheet = MakeCardSheet();
    QImage target(71, 96, QImage::Format_RGB32);
    QPainter p(&target);
    DrawSheetCell(p, target.rect(), sheet, SheetRectOfId(1), true);
    p.end();
    // The target is the size of one cell, so the same offset (35, 5) meets the same point in both.
    const QRgb plain = sheet.pixel(SheetRectOfId(1).topLeft() + QPoint(35, 5));
    const QRgb inv = target.pixel(35, 5);
    EXPECT_EQ(qRed(inv), 255 - qRed(plain));
    EXPECT_EQ(qGreen(inv), 255 - qGreen(plain));
}
