#include "DrawingTimer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QString>

namespace korvane {

DrawingSurface::DrawingSurface(QWidget* parent, std::function<void(QPainter&)> paint)
    : QWidget(parent), onPaint(std::move(paint)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (onPaint)
        onPaint(p);
    else
        p.fillRect(rect(), Qt::white);
}

PictureKey& PictureKey::add(const QString& s) {
    add(s.size());
    return bytes(s.constData(), std::size_t(s.size()) * sizeof(QChar));
}

DrawingTimer::DrawingTimer(QObject* parent, int intervalMs, Runs runs, Ticks ticks)
    : QObject(parent), runs_(runs), when_(ticks), game_(this, intervalMs, false) {
    plain_.setInterval(intervalMs);
    game_.setOnTimer([this] { tick(); });
    connect(&plain_, &QTimer::timeout, this, [this] { tick(); });
    if (runs_ == Runs::WhileActive) {
        active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            active_ = state == Qt::ApplicationActive;
            apply();
        });
    }
    second_.start();
}

void DrawingTimer::watch(QWidget* surface, std::function<void(PictureKey&)> describe) {
    watched_.push_back(Watched{surface, std::move(describe), {}, false});
}

bool DrawingTimer::running() const { return wanted_ && (runs_ == Runs::Always || active_); }

void DrawingTimer::setEnabled(bool on) {
    wanted_ = on;
    apply();
}

void DrawingTimer::apply() {
    const bool run = running();
    if (when_ == Ticks::AfterWaits) {
        game_.setEnabled(run);
    } else if (run != plain_.isActive()) {
        if (run)
            plain_.start();
        else
            plain_.stop();
    }
    if (run) {
        // A new second begins: the pause is not counted in the rate.
        second_.restart();
        ticksThisSecond_ = 0;
    }
}

void DrawingTimer::setInterval(int ms) {
    game_.setInterval(ms);
    plain_.setInterval(ms);
}

int DrawingTimer::interval() const { return plain_.interval(); }

void DrawingTimer::fire() { tick(); }

void DrawingTimer::tick() {
    ++tickCount_;
    ++ticksThisSecond_;
    const qint64 elapsed = second_.elapsed();
    if (elapsed >= 1000) {
        tickRate_ = int(ticksThisSecond_ * 1000 / elapsed);
        ticksThisSecond_ = 0;
        second_.restart();
    }
    if (handler_) {
        QPointer<DrawingTimer> self(this);
        handler_();
        if (!self) return;
    }
    refresh();
}

void DrawingTimer::refresh() {
    for (Watched& w : watched_) {
        if (!w.surface) continue;
        scratch_.clear();
        scratch_.add(w.surface->width()).add(w.surface->height());
        w.describe(scratch_);
        if (w.looked && scratch_ == w.last) continue;
        w.last.swap(scratch_);
        w.looked = true;
        w.surface->update();
        ++repaints_;
    }
}

}  // namespace korvane
