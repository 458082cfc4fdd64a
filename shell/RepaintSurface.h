// A board drawn by the game on a surface that a drawing timer of its own
// repaints (100 ms in the minefield game): the game hands it a paint routine
// and, if it likes, a routine for each tick (labels beside the board). The
// surface counts its frames for the hidden frame-rate label. The drawing
// timer is not a game timer: it repaints during blocking waits too.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QPainter;

namespace korvane {

class RepaintSurface : public QWidget {
    Q_OBJECT
public:
    explicit RepaintSurface(QWidget* parent = nullptr, int intervalMs = 100);

    // Paints the whole surface (its size is the widget's).
    std::function<void(QPainter&)> onPaint;
    // Runs at every tick, before the repaint is asked for.
    std::function<void()> onTick;

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool running() const { return timer_.isActive(); }
    void setInterval(int ms) { timer_.setInterval(ms); }
    int interval() const { return timer_.interval(); }
    // One tick now (tests; the timer calls it).
    void tick();
    // Frames painted in the last whole second.
    int frameRate() const { return frameRate_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    QElapsedTimer second_;
    int frames_ = 0;
    int frameRate_ = 0;
};

}  // namespace korvane
