// Rescales a panel and everything on it from the geometry and fonts they
// were designed with (captured when the scaler is made), so repeated
// switches never drift. The window-size switch uses it for a game's content
// panel; a second window of a game (the cricket team builder) for its own.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace korvane {

class ContentScaler {
public:
    explicit ContentScaler(QWidget* panel) {
        if (!panel) return;
        capture(panel);
        for (QWidget* child : panel->findChildren<QWidget*>()) capture(child);
    }
    void apply(int num, int den) {
        if (den <= 0 || num <= 0) return;
        const double f = double(num) / double(den);
        for (auto& [w, d] : design_) {
            if (!w) continue;
            w->setGeometry(int(d.geometry.x() * f), int(d.geometry.y() * f), int(d.geometry.width() * f),
                           int(d.geometry.height() * f));
            QFont font = w->font();
            if (d.pointSize > 0) font.setPointSizeF(d.pointSize * f);
            else if (d.pixelSize > 0) font.setPixelSize(std::max(1, int(d.pixelSize * f)));
            w->setFont(font);
        }
    }

private:
    struct Design {
        QRect geometry;
        qreal pointSize;
        int pixelSize;
    };
    void capture(QWidget* w) {
        design_.emplace_back(QPointer<QWidget>(w), Design{w->geometry(), w->font().pointSizeF(), w->font().pixelSize()});
    }
    std::vector<std::pair<QPointer<QWidget>, Design>> design_;
};

}  // namespace korvane
