// The drawn boards: a surface painted by a routine of the game, and the
// drawing timer, the one rule for every program that has one.
//
// At each tick the timer runs what it drives besides the drawing (an effect
// queue, a blink counter), then repaints each surface it watches whose
// picture has changed since the tick before. An idle board is not repainted;
// the window system's own repaints (exposure, resizing) go on as always. A
// timer made with Runs::WhileActive ticks only while the application is the
// active one, so what it drives pauses while another program's window has
// the keyboard, and goes on when the player comes back. The board is still
// drawn meanwhile: whenever the event loop has handled something (a key, a
// game timer) and is about to sleep again, the pictures are looked at as a
// tick would, without running what the tick drives; an idle program behind
// another window is woken by nothing of it.
#pragma once

#include <QObject>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Waits.h"

class QPainter;
class QString;

namespace korvane {

// A drawing surface: a widget painted over its whole area by a routine of
// the game.
class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget* parent = nullptr, std::function<void(QPainter&)> paint = {});

    // Paints the whole surface (its size is the widget's); white without one.
    std::function<void(QPainter&)> onPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What a surface shows, summed up: the values it is drawn from, added in
// drawing order. Two equal keys give the same picture.
class PictureKey {
public:
    // A number, a flag or an enumeration.
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    PictureKey& add(T v) {
        if constexpr (std::is_floating_point_v<T>) {
            const double d = v;
            return bytes(&d, sizeof d);
        } else {
            const long long n = static_cast<long long>(v);
            return bytes(&n, sizeof n);
        }
    }
    PictureKey& add(const QString& s);
    PictureKey& add(std::string_view s) {
        add(s.size());
        return bytes(s.data(), s.size());
    }
    PictureKey& add(const char* s) { return add(std::string_view(s)); }
    // The bytes of plain data (a grid of cells, a record of numbers).
    template <class T>
    PictureKey& addPlain(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "only plain data is added as bytes");
        return bytes(&v, sizeof v);
    }
    void clear() { bytes_.clear(); }
    bool operator==(const PictureKey& other) const { return bytes_ == other.bytes_; }
    void swap(PictureKey& other) { bytes_.swap(other.bytes_); }

private:
    PictureKey& bytes(const void* p, std::size_t n) {
        bytes_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string bytes_;
};

class DrawingTimer : public QObject {
    Q_OBJECT
public:
    // Ticks whatever program is active, or only while this one is.
    enum class Runs { Always, WhileActive };
    // A tick that falls in a blocking wait fires after it, as a game
    // timer's does (what the tick drives may speak or play), or runs inside
    // it (the tick only looks at the board and repaints).
    enum class Ticks { AfterWaits, DuringWaits };

    DrawingTimer(QObject* parent, int intervalMs, Runs runs, Ticks ticks = Ticks::AfterWaits);

    // What the tick drives besides the drawing; it runs before the surfaces
    // are looked at.
    void setOnTimer(std::function<void()> handler) { handler_ = std::move(handler); }
    // A surface repainted at a tick when what `describe` puts into the key
    // (after the surface's size) differs from what it put there at the tick
    // before.
    void watch(QWidget* surface, std::function<void(PictureKey&)> describe);
    // What the window shows by other means (captions set from the game):
    // `show` runs when what `describe` puts into the key differs from the
    // look before.
    void watch(std::function<void(PictureKey&)> describe, std::function<void()> show);

    // Switched on and off by the program; it ticks while it is on and, for
    // Runs::WhileActive, the application is active.
    void setEnabled(bool on);
    bool enabled() const { return wanted_; }
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    // Ticking now.
    bool running() const;
    // Paused because another program is active: the pictures are looked at
    // after the events handled meanwhile.
    bool pausedInactive() const;
    void setInterval(int ms);
    int interval() const;

    // One tick now, as the timer gives it (the program's own calls, tests).
    void fire();
    // The surfaces' pictures are looked at now (after a change that should
    // show before the next tick); what changed is repainted.
    void refresh();
    // Ticks in the last whole second (the frame-rate labels).
    int tickRate() const { return tickRate_; }
    // Ticks, and repaints asked for by the timer (shows of what is watched
    // without a surface included), since it was made (tests).
    long long ticks() const { return tickCount_; }
    long long repaints() const { return repaints_; }

private:
    void apply();
    void tick();
    // The loop is about to sleep while the timer is paused.
    void lookWhilePaused();

    struct Watched {
        QPointer<QWidget> surface;
        bool onSurface = false;
        std::function<void(PictureKey&)> describe;
        std::function<void()> show;
        PictureKey last;
        bool looked = false;
    };

    Runs runs_;
    Ticks when_;
    GameTimer game_;
    QTimer plain_;
    std::function<void()> handler_;
    std::vector<Watched> watched_;
    PictureKey scratch_;
    bool wanted_ = false;
    bool active_ = false;
    QMetaObject::Connection pausedLook_;
    QElapsedTimer lastPausedLook_;
    QElapsedTimer second_;
    int ticksThisSecond_ = 0;
    int tickRate_ = 0;
    long long tickCount_ = 0;
    long long repaints_ = 0;
};

}  // namespace korvane
