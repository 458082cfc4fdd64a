#include "DrawingTimer.h"

#include <QAbstractEventDispatcher>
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
    Watched w;
    w.surface = surface;
    w.onSurface = true;
    w.describe = std::move(describe);
    watched_.push_back(std::move(w));
}

void DrawingTimer::watch(std::function<void(PictureKey&)> describe, std::function<void()> show) {
    Watched w;
    w.describe = std::move(describe);
    w.show = std::move(show);
    watched_.push_back(std::move(w));
}

bool DrawingTimer::running() const { return wanted_ && (runs_ == Runs::Always || active_); }

bool DrawingTimer::pausedInactive() const { return wanted_ && runs_ == Runs::WhileActive && !active_; }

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
    // Paused behind another window: the pictures follow what the events
    // handled meanwhile changed. The loop's going to sleep is the moment:
    // it comes once after whatever woke the program, and never while
    // nothing does.
    const bool paused = pausedInactive();
    if (paused && !pausedLook_) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
            lastPausedLook_.invalidate();
            pausedLook_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                  [this] { lookWhilePaused(); });
        }
    } else if (!paused && pausedLook_) {
        disconnect(pausedLook_);
        pausedLook_ = {};
    }
}

void DrawingTimer::lookWhilePaused() {
    if (InBlockingWait()) {
        // As the tick would: a timer whose ticks wait for the end of a wait
        // looks after it; one that ticks in waits looks at most once an
        // interval (the wait's loop wakes far more often).
        if (when_ == Ticks::AfterWaits) return;
        if (lastPausedLook_.isValid() && lastPausedLook_.elapsed() < interval()) return;
    }
    lastPausedLook_.start();
    refresh();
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
        if (w.onSurface && !w.surface) continue;
        scratch_.clear();
        if (w.onSurface) scratch_.add(w.surface->width()).add(w.surface->height());
        w.describe(scratch_);
        if (w.looked && scratch_ == w.last) continue;
        w.last.swap(scratch_);
        w.looked = true;
        if (w.onSurface) w.surface->update();
        else if (w.show) w.show();
        ++repaints_;
    }
}

}  // namespace korvane
