#include "Waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <deque>
#include <vector>

namespace korvane {

namespace {
struct Kept {
    int tag;
    std::function<void()> fn;
};

int g_waitDepth = 0;
int g_handlerDepth = 0;
int g_holds = 0;
std::deque<Kept> g_kept;
std::vector<std::function<void()>> g_afterHandlers;
bool g_drainScheduled = false;
bool g_draining = false;

void scheduleDrain();
void wakeAfterWait();

// Kept work waits while a wait runs or a hold is on.
bool keeping() { return g_waitDepth > 0 || g_holds > 0; }

void drainOne() {
    g_drainScheduled = false;
    if (keeping() || g_kept.empty()) return;
    Kept k = std::move(g_kept.front());
    g_kept.pop_front();
    g_draining = true;
    k.fn();
    g_draining = false;
    if (!g_kept.empty()) scheduleDrain();
}

void scheduleDrain() {
    if (g_drainScheduled || keeping() || g_kept.empty()) return;
    auto* app = QCoreApplication::instance();
    if (!app) return;
    g_drainScheduled = true;
    QMetaObject::invokeMethod(app, [] { drainOne(); }, Qt::QueuedConnection);
}
// Keys that came while waiting were read from the window system and kept
// aside; the main loop sends them on only when something wakes it. A program
// without a ticking timer would otherwise hear such a key only at the next one.
void wakeAfterWait() {
    if (g_waitDepth > 0) return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}
}  // namespace

bool InBlockingWait() { return g_waitDepth > 0; }

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done && done()) return true;
    if (!QCoreApplication::instance() || timeoutMs <= 0) return done ? done() : true;
    ++g_waitDepth;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;  // wakes the loop so that done() is looked at often
    poll.setInterval(2);
    poll.start();
    const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents;
    while (!(done && done()) && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(flags);
        if (QThread::currentThread()->isInterruptionRequested()) break;
    }
    --g_waitDepth;
    const bool result = done ? done() : true;
    scheduleDrain();
    wakeAfterWait();
    return result;
}

WaitScope::WaitScope() { ++g_waitDepth; }
WaitScope::~WaitScope() {
    --g_waitDepth;
    scheduleDrain();
    wakeAfterWait();
}

void TakeHeldInput() {
    if (!QCoreApplication::instance()) return;
    // Held input is looked at only once the loop has been woken.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PauseFor(int ms) { WaitUntil(nullptr, ms); }

void ProcessMessages() {
    if (!QCoreApplication::instance()) return;
    if (g_waitDepth > 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // Kept work goes first, as the main loop would run it.
    while (!g_kept.empty() && g_holds == 0) {
        Kept k = std::move(g_kept.front());
        g_kept.pop_front();
        k.fn();
        if (g_waitDepth > 0) return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunWhenNotWaiting(std::function<void()> fn) {
    if (!keeping() && g_kept.empty()) {
        fn();
        return;
    }
    Defer(std::move(fn));
}

void Defer(std::function<void()> fn) { DeferTagged(0, std::move(fn)); }

void DeferTagged(int tag, std::function<void()> fn) {
    g_kept.push_back({tag, std::move(fn)});
    scheduleDrain();
}

bool HasDeferredWork() { return !g_kept.empty(); }

void DropAllDeferred() { g_kept.clear(); }

HandlerScope::HandlerScope() { ++g_handlerDepth; }

HandlerScope::~HandlerScope() {
    if (--g_handlerDepth > 0) return;
    // Each runs with no handler on the stack; one may keep others.
    while (!g_afterHandlers.empty() && g_handlerDepth == 0) {
        std::function<void()> fn = std::move(g_afterHandlers.front());
        g_afterHandlers.erase(g_afterHandlers.begin());
        fn();
    }
}

bool InHandler() { return g_handlerDepth > 0; }

void AfterHandlers(std::function<void()> fn) {
    if (g_handlerDepth == 0) {
        fn();
        return;
    }
    g_afterHandlers.push_back(std::move(fn));
}

void HoldKeptWork() { ++g_holds; }

void ReleaseKeptWork() {
    if (g_holds == 0) return;
    if (--g_holds > 0) return;
    scheduleDrain();
    wakeAfterWait();
}

bool KeptWorkHeld() { return g_holds > 0; }

int DropDeferred(int tag) {
    int dropped = 0;
    for (auto it = g_kept.begin(); it != g_kept.end();) {
        if (it->tag == tag) {
            it = g_kept.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void RunDeferredWork() {
    while (!keeping() && !g_kept.empty()) {
        Kept k = std::move(g_kept.front());
        g_kept.pop_front();
        k.fn();
    }
}

GameTimer::GameTimer(QObject* parent, int intervalMs, bool singleShot)
    : QObject(parent), singleShot_(singleShot) {
    timer_.setInterval(intervalMs);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, [this] { onTimeout(); });
}

void GameTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    ++generation_;
    tickKept_ = false;
    if (on)
        timer_.start();
    else
        timer_.stop();
}

void GameTimer::restart() {
    ++generation_;
    tickKept_ = false;
    enabled_ = true;
    timer_.start();
}

void GameTimer::setInterval(int ms) {
    if (ms == timer_.interval()) return;
    timer_.setInterval(ms);
    if (enabled_) restart();
}

void GameTimer::fire() {
    if (singleShot_) setEnabled(false);
    if (!handler_) return;
    HandlerScope handling;
    if (!keepsKeys_) {
        handler_();
        return;
    }
    WaitScope keep;
    handler_();
}

void GameTimer::onTimeout() {
    if (!enabled_) return;
    if (firesInWaits_ || (!keeping() && g_kept.empty())) {
        fire();
        return;
    }
    if (tickKept_) return;  // one kept tick however many were missed
    tickKept_ = true;
    if (singleShot_) timer_.stop();
    const unsigned gen = generation_;
    QPointer<GameTimer> self(this);
    Defer([self, gen] {
        if (!self || !self->enabled_ || self->generation_ != gen || !self->tickKept_) return;
        self->tickKept_ = false;
        self->fire();
    });
}

}  // namespace korvane
