// The panels both cricket windows are made of: black, with white bold
// italic sans-serif text, on a green ground.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace korvane::oversmatch {

inline QFont PanelFont(int pointSize) {
    QFont f(QStringLiteral("Sans Serif"), pointSize, QFont::Bold, true);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

inline void PaintPanel(QLabel* l, const QColor& back, const QColor& text) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    l->setPalette(pal);
}

inline QLabel* BlackPanel(QWidget* parent, const QString& name, const QRect& r, int pointSize,
                          Qt::Alignment align = Qt::AlignLeft, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAutoFillBackground(true);
    PaintPanel(l, Qt::black, Qt::white);
    l->setFont(PanelFont(pointSize));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

}  // namespace korvane::oversmatch
