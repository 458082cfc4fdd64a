/*
 * Creates a row of Qt labels as children of the given parent, which deletes them, and keeps plain
 * pointers to them; the other methods change those labels in place.
 */
#include "LetterPanels.h"

#include <QPalette>

#include "PanelPaint.h"

namespace korvane::words {

LetterPanelRow::LetterPanelRow(QWidget* parent, const QString& prefix, int first, int count, QPoint origin, int size,
                               int step, const QFont& font) {
    for (int i = 0; i < count; ++i) {
        auto* l = new QLabel(parent);
        l->setObjectName(prefix + QString::number(first + i));
        // With a step of 40, the third panel (i = 2) starts 80 pixels right of the origin.
        l->setGeometry(origin.x() + i * step, origin.y(), size, size);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(font);
        l->setAutoFillBackground(true);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panels_.push_back(l);
    }
}

void LetterPanelRow::setLetters(std::string_view letters) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        // Panels past the end of a short string get a blank, so old letters do not linger.
        const char c = i < letters.size() ? letters[i] : ' ';
        panels_[i]->setText(c == ' ' || c == 0 ? QString() : QString(QChar(c)));
    }
}

void LetterPanelRow::showFirst(int n) {
    for (int i = 0; i < count(); ++i) panels_[static_cast<std::size_t>(i)]->setVisible(i < n);
}

void LetterPanelRow::paint(const QColor& face, const QColor& font, int highlighted, const QColor& highlight) {
    for (int i = 0; i < count(); ++i) {
        // Panels count from 1 here, so 0 matches none.
        PaintPanel(panels_[static_cast<std::size_t>(i)], i + 1 == highlighted ? highlight : face, font);
    }
}

}  // namespace korvane::words
