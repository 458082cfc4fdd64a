// Panels and labels as the game forms build and colour them: a Windows
// colour value ($00BBGGRR) as a Qt colour, a widget given a background and
// a text colour, a bold label of a given pixel size.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstdint>

#include "ColorScheme.h"

namespace korvane {

// A Windows colour ($00BBGGRR, as a scheme keeps it) as a Qt colour.
inline QColor ToQColor(std::uint32_t bgr) {
    const Rgb c = ToRgb(bgr);
    return QColor(c.r, c.g, c.b);
}

// Fills the widget's background with `back` and writes its text in `text`
// (a label, a panel, or a list, whose items use the base colours).
inline void PaintPanel(QWidget* w, const QColor& back, const QColor& text) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}

// A label of the form with a bold font of the given pixel size.
inline QLabel* BoldLabel(QWidget* parent, const QString& caption, const char* name, const QRect& at, int pixels,
                         Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    l->setAlignment(align);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(pixels);
    l->setFont(f);
    return l;
}

}  // namespace korvane
