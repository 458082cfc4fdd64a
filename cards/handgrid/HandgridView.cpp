/*
 * Draws a game as it stands and keeps almost nothing of its own: paintEvent reads the cells, the
 * next card and the scores from the game afresh, so whoever changes the game must also ask for a
 * repaint. The one exception is the stock's back, which FlashStockBack turns on and a timer turns
 * off again. Cards, the back and the empty cell are cut from one sheet made in the constructor.
 */
#include "HandgridView.h"

#include <QPainter>
#include <QTimer>

#include "CardSheet.h"

namespace korvane::handgrid {

namespace {
constexpr int kPanelW = 81, kPanelH = 106;  // a cell's frame
constexpr int kCardW = 71, kCardH = 96;
constexpr int kGridLeft = 104, kGridTop = 8, kStep = 86, kRowStep = 110;
const QColor kGreen(0, 128, 0), kSilver(192, 192, 192), kMaroon(128, 0, 0);

QRect CellFrame(int r, int c) {
    return {kGridLeft + c * kStep, kGridTop + r * kRowStep, kPanelW, kPanelH};
}
// Centres a card in its frame: (81 - 71) / 2 and (106 - 96) / 2 leave 5 pixels on each side, the
// border in which the frame's colour shows.
QRect Inner(const QRect& frame) {
    return {frame.x() + (kPanelW - kCardW) / 2, frame.y() + (kPanelH - kCardH) / 2, kCardW, kCardH};
}
}  // namespace

// The game is held by reference, so it must outlive the view.
HandgridView::HandgridView(const HandgridGame& game, QWidget* parent)
    : QWidget(parent), game_(game), sheet_(cards::MakeCardSheet()) {
    setMinimumSize(kClientWidth, kClientHeight);
}

void HandgridView::FlashStockBack() {
    stockBack_ = true;
    // The number is captured by the timer's callback. If a second card is placed within the 250
    // ms, the first callback holds 1, finds flashes_ at 2 and returns, so the back stays for the
    // full time of the later flash.
    const int flash = ++flashes_;
    update();
    QTimer::singleShot(kBackFlashMs, this, [this, flash] {
        if (flash != flashes_) return;
        stockBack_ = false;
        update();
    });
}

void HandgridView::drawCard(QPainter& p, const QRect& r, const TCard& card) const {
    cards::DrawSheetCell(p, r, sheet_, cards::SheetRectOfCard(card.Rank, card.Suit));
}

void HandgridView::drawEmpty(QPainter& p, const QRect& r) const {
    cards::DrawSheetCell(p, r, sheet_, cards::SheetRectOfCard(12, 5));
}

void HandgridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kGreen);
    const auto& rec = game_.record();

    // The grid.
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c) {
            const QRect frame = CellFrame(r, c);
            const bool active = r == game_.activeRow() && c == game_.activeColumn();
            p.fillRect(frame, active ? kMaroon : kSilver);
            const TGridCell& cell = game_.cell(r, c);
            if (cell.Occupied)
                drawCard(p, Inner(frame), cell.Card);
            else
                drawEmpty(p, Inner(frame));
        }

    // The stock: the next card to place, then the starter.
    const QRect stock(8, kGridTop, kPanelW, kPanelH);
    p.fillRect(stock, kSilver);
    const bool inPlay = rec.State != gs_None || rec.Placed > 0;
    if (stockBack_)
        cards::DrawSheetCell(p, Inner(stock), sheet_, cards::SheetRectOfCard(1, 5));
    else if (inPlay && rec.State != gs_Welcome)
        drawCard(p, Inner(stock), game_.nextCard());
    else
        drawEmpty(p, Inner(stock));

    // Scores: rows to the right, columns below, the total in yellow on black.
    QFont f = font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    auto scorePanel = [&](const QRect& box, int line) {
        p.fillRect(box, kSilver);
        p.setPen(Qt::black);
        const int value = game_.lineScoreShown(line) ? game_.result(line).score : 0;
        p.drawText(box, Qt::AlignCenter, QString::number(value));
    };
    // 33 centres the box, 40 high, beside a frame of 106; the 3 further down centres 75 in 81.
    for (int r = 0; r < kGridSize; ++r)
        scorePanel(QRect(kGridLeft + 4 * kStep, kGridTop + r * kRowStep + 33, 75, 40), r);
    const int belowGrid = kGridTop + 4 * kRowStep;
    for (int c = 0; c < kGridSize; ++c)
        scorePanel(QRect(kGridLeft + c * kStep + 3, belowGrid, 75, 40), 4 + c);
    const QRect total(kGridLeft + 4 * kStep, belowGrid, 75, 40);
    p.fillRect(total, Qt::black);
    p.setPen(Qt::yellow);
    p.drawText(total, Qt::AlignCenter, QString::number(game_.totalShown() ? game_.TotalScore() : 0));
}

}  // namespace korvane::handgrid
