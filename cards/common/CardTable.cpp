/*
 * Paints a table by asking the layout function for its sprites at each paint and drawing them from
 * the sheets, scaled to the widget. Describe feeds the ground and the same list into a key, so a
 * changed layout can be noticed without painting.
 */
#include "CardTable.h"

#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>

#include "CardSheet.h"

namespace korvane::cards {

CardTable::CardTable(QWidget* parent, QSize design, std::vector<QImage> sheets, Layout layout)
    : QWidget(parent), design_(design), sheets_(std::move(sheets)), layout_(std::move(layout)) {
    // Tells Qt not to erase the background first; paintEvent must therefore go on filling the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(design_);
}

void CardTable::setGround(const QColor& c) {
    ground_ = c;
    update();
}

QRect CardTable::Scaled(const QRect& d) const {
    const int w = width(), h = height();
    const int dw = std::max(1, design_.width()), dh = std::max(1, design_.height());
    const int left = d.left() * w / dw, top = d.top() * h / dh;
    // Scales the edges, not the width, so neighbours still touch after rounding. With design width
    // 100 shown at 150, x 1 and width 1 give 1 to 3, and a sprite at x 2 starts at 3.
    const int right = (d.left() + d.width()) * w / dw, bottom = (d.top() + d.height()) * h / dh;
    return {left, top, right - left, bottom - top};
}

void CardTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ground_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const CardSprite& s : Sprites()) {
        // A sprite with an unknown sheet or an empty source is passed over, and the rest are still
        // drawn.
        if (s.sheet < 0 || static_cast<std::size_t>(s.sheet) >= sheets_.size() || s.source.isEmpty()) continue;
        DrawSheetCell(p, Scaled(s.target), sheets_[static_cast<std::size_t>(s.sheet)], s.source, s.inverted);
    }
}

void CardTable::Describe(PictureKey& key) const {
    key.add(ground_.rgba());
    auto rect = [&key](const QRect& r) { key.add(r.x()).add(r.y()).add(r.width()).add(r.height()); };
    for (const CardSprite& s : Sprites()) {
        rect(s.target);
        rect(s.source);
        key.add(s.inverted).add(s.sheet);
    }
}

QWidget* MakeTablePanel(QMainWindow* window, QSize size, const char* name, const QColor& text) {
    auto* panel = new QWidget(window);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pal.setColor(QPalette::WindowText, text);
    panel->setPalette(pal);
    panel->resize(size);
    // The window takes ownership of the panel here.
    window->setCentralWidget(panel);
    window->resize(size);
    return panel;
}

QLabel* MakeTableLabel(QWidget* parent, const QString& text, const QRect& at, int pixelSize) {
    auto* l = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(at);
    return l;
}

}  // namespace korvane::cards
