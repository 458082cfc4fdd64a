// A card table drawn from card sheets: a coloured ground and a list of card
// pictures (whole cells or strips of them, plain or inverted), laid out in
// the window's design coordinates and scaled with the widget
// (x * width / design width, integer arithmetic). The game gives the list
// as a function of its record, so the picture always follows the game and
// tests read the same list (Sprites()).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

#include "DrawingTimer.h"

class QLabel;
class QMainWindow;

namespace korvane::cards {

struct CardSprite {
    QRect target;           // where, in design coordinates
    QRect source;           // the rectangle of the sheet
    bool inverted = false;  // colours inverted: the highlight
    int sheet = 0;          // which of the table's sheets
};

class CardTable : public QWidget {
public:
    using Layout = std::function<std::vector<CardSprite>()>;

    CardTable(QWidget* parent, QSize design, std::vector<QImage> sheets, Layout layout);

    void setGround(const QColor& c);
    const QColor& ground() const { return ground_; }
    std::vector<CardSprite> Sprites() const { return layout_ ? layout_() : std::vector<CardSprite>{}; }
    const QImage& sheet(int i) const { return sheets_.at(static_cast<std::size_t>(i)); }
    // A design rectangle in the widget's present pixels.
    QRect Scaled(const QRect& design) const;
    // What the table is drawn from (a drawing timer repaints it when this
    // changes).
    void Describe(PictureKey& key) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize design_;
    std::vector<QImage> sheets_;
    Layout layout_;
    QColor ground_{0, 128, 0};
};

// The green ground of a card game's window: a panel named `name` of the
// designed client size, made the window's central widget, the window sized
// to it; its text in `text`.
QWidget* MakeTablePanel(QMainWindow* window, QSize size, const char* name = "pnlMain",
                        const QColor& text = QColor(255, 255, 255));
// A bold Arial label, its text centred, at `at` on `parent`.
QLabel* MakeTableLabel(QWidget* parent, const QString& text, const QRect& at, int pixelSize);

}  // namespace korvane::cards
