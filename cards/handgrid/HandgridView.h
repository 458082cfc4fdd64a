// The picture of the cribbage solitaire for a sighted onlooker: the grid of
// sixteen cells (the active cell framed in maroon), the stock with the next
// card or the starter, the score of every row and column and the total.
#pragma once

#include <QImage>
#include <QWidget>

#include "HandgridModel.h"

namespace korvane::handgrid {

class HandgridView : public QWidget {
public:
    HandgridView(const HandgridGame& game, QWidget* parent = nullptr);

    static constexpr int kClientWidth = 533;
    static constexpr int kClientHeight = 564;
    // How long the stock shows the back after a card is placed.
    static constexpr int kBackFlashMs = 250;

    // A card was placed: the stock shows the back for a moment, then the
    // next card.
    void FlashStockBack();
    bool stockShowsBack() const { return stockBack_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void drawCard(class QPainter& p, const QRect& r, const TCard& card) const;
    void drawEmpty(class QPainter& p, const QRect& r) const;

    const HandgridGame& game_;
    QImage sheet_;
    bool stockBack_ = false;
    int flashes_ = 0;  // only the latest flash ends the back
};

}  // namespace korvane::handgrid
