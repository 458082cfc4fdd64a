/*
 * Repaints a widget from its own timer; each tick runs the game's hook, then requests a paint,
 * which counts frames.
 */
#include "RepaintSurface.h"

#include <QPainter>

namespace korvane {

RepaintSurface::RepaintSurface(QWidget* parent, int intervalMs) : QWidget(parent) {
    // Qt skips erasing, so onPaint must cover everything.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &RepaintSurface::tick);
    second_.start();
}

void RepaintSurface::tick() {
    if (onTick) onTick();
    update();
}

void RepaintSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (onPaint)
        onPaint(p);
    else
        p.fillRect(rect(), Qt::white);
    ++frames_;
    if (second_.elapsed() >= 1000) {
        // 12 frames in 1200 ms give 10.
        frameRate_ = int(frames_ * 1000 / std::max<qint64>(1, second_.restart()));
        frames_ = 0;
    }
}

}  // namespace korvane
