#include "Waits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace korvane {

namespace {
struct Kept {
    int tag;
    bool input;  // input for a window, which a dialog open during a hold takes
    std::function<void()> fn;
    // Input the player gave while a dialog was up that the dialog did not
    // take (keys after its answer): handed on only where no handler runs,
    // and not before `due` (the clock's milliseconds; 0: at once).
    bool afterDialog = false;
    std::uint64_t stamp = 0;  // the window system's time of the input, 0 unknown
    std::int64_t due = 0;
};

int g_waitDepth = 0;
int g_handlerDepth = 0;
int g_holds = 0;
std::deque<Kept> g_kept;
std::vector<std::function<void()>> g_afterHandlers;
std::function<bool()> g_inputPassesHolds;
std::function<bool()> g_inputGate;
std::function<bool()> g_heldPending;
std::function<void()> g_heldHandOn;
bool g_drainScheduled = false;
// The kept work running now is input kept after a dialog's answer: what it
// keeps again ahead of everything (a key behind a held release) stays so.
bool g_runningAfterDialog = false;
// The window system's time of the input being handed on now (0: none, or
// unknown): a dialog that closes meanwhile was answered by it.
std::uint64_t g_runningStamp = 0;
// While input kept after a dialog's answer waits, each piece follows the
// answer at the distance it was pressed from it: its time plus this shift.
bool g_pacing = false;
std::int64_t g_shift = 0;
std::uint64_t g_answerStamp = 0;
QTimer* g_dueTimer = nullptr;
// A piece of input further from the answer than this has a time stamp of
// another clock: it goes at once.
constexpr std::uint64_t kMostPaceMs = 60000;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When input kept after an answer is to go.
std::int64_t DueAfterAnswer(std::uint64_t stamp) {
    if (!g_pacing || stamp == 0 || stamp < g_answerStamp || stamp - g_answerStamp > kMostPaceMs) return 0;
    return std::int64_t(stamp) + g_shift;
}

void scheduleDrain();
void wakeAfterWait();

// Kept work waits while a wait runs or a hold is on.
bool keeping() { return g_waitDepth > 0 || g_holds > 0; }

// The kept work that may run now: none inside a wait; the first, unless a
// hold is on; during a hold only input, and only while a dialog is open to
// take it (the work for the form behind it stays kept).
std::deque<Kept>::iterator runnable() {
    if (g_kept.empty() || g_waitDepth > 0) return g_kept.end();
    auto it = g_kept.begin();
    if (g_holds > 0) {
        if (!g_inputPassesHolds || !g_inputPassesHolds()) return g_kept.end();
        it = std::find_if(g_kept.begin(), g_kept.end(), [](const Kept& k) { return k.input; });
    }
    if (it != g_kept.end() && it->input && g_inputGate && !g_inputGate()) return g_kept.end();
    // Input that came after a dialog's answer reaches its window from the
    // main loop, one piece at a time, or a dialog open now: never a step
    // that lets pending messages run, which would take (and may drop) the
    // keys the player pressed after the answer in the middle of the step.
    if (it != g_kept.end() && it->afterDialog && g_handlerDepth > 0 &&
        !(g_inputPassesHolds && g_inputPassesHolds()))
        return g_kept.end();
    if (it != g_kept.end() && it->due > 0) {
        const std::int64_t wait = it->due - NowMs();
        if (wait > 0) {
            if (!g_dueTimer) {
                g_dueTimer = new QTimer(QCoreApplication::instance());
                g_dueTimer->setSingleShot(true);
                QObject::connect(g_dueTimer, &QTimer::timeout, [] { WakeKeptWork(); });
            }
            if (!g_dueTimer->isActive() || g_dueTimer->remainingTime() > wait) g_dueTimer->start(int(wait));
            return g_kept.end();
        }
    }
    return it;
}

// The kept input that came after an answer waits for its time: nothing
// before it is kept, so a game timer's tick due now comes first.
bool frontWaitsItsTime() {
    return !g_kept.empty() && g_kept.front().due > NowMs();
}

bool frontMayRun() { return runnable() != g_kept.end(); }

bool inputHeld() { return g_heldPending && g_heldPending(); }

// Runs the kept work that may run now; false when nothing ran. Input held
// back by a window goes before kept work that is not input (a tick, a
// close): it came first.
bool runFront() {
    const auto it = runnable();
    if (it == g_kept.end()) return false;
    if (!it->input && inputHeld()) {
        g_heldHandOn();
        return true;
    }
    Kept k = std::move(*it);
    g_kept.erase(it);
    if (g_pacing && std::none_of(g_kept.begin(), g_kept.end(), [](const Kept& e) { return e.afterDialog; }))
        g_pacing = false;
    const bool was = std::exchange(g_runningAfterDialog, k.afterDialog);
    const std::uint64_t stampWas = std::exchange(g_runningStamp, k.input ? k.stamp : 0);
    k.fn();
    g_runningStamp = stampWas;
    g_runningAfterDialog = was;
    return true;
}

void drainOne() {
    g_drainScheduled = false;
    runFront();
    if (frontMayRun()) scheduleDrain();
}

void scheduleDrain() {
    if (g_drainScheduled || !frontMayRun()) return;
    auto* app = QCoreApplication::instance();
    if (!app) return;
    g_drainScheduled = true;
    QMetaObject::invokeMethod(app, [] { drainOne(); }, Qt::QueuedConnection);
}
// Kept work runs from the main loop's posted events; a loop asleep in the
// window system's wait would only see it at its next event.
void wakeAfterWait() {
    if (g_waitDepth > 0) return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void keep(Kept k, bool first) {
    if (first && k.input) k.afterDialog = g_runningAfterDialog;
    // Input that comes while what followed an answer waits follows it the same way.
    if (!first && k.input && g_pacing) {
        k.afterDialog = true;
        k.due = DueAfterAnswer(k.stamp);
    }
    if (first)
        g_kept.push_front(std::move(k));
    else
        g_kept.push_back(std::move(k));
    scheduleDrain();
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
    // Every event is taken from the window system in its order; the input
    // among them is kept by the shell's window (see ShellWindow), so the
    // window system holds nothing back that would need waking afterwards.
    while (!(done && done()) && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    WaitScope keep;  // what arrives now is kept, not handled
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PauseFor(int ms) { WaitUntil(nullptr, ms); }

void ProcessMessages() {
    if (!QCoreApplication::instance()) return;
    if (g_waitDepth > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Kept work goes first, as the main loop would run it; then what the
    // window system has now, which is kept in its turn and run here too.
    while (runFront()) {
        if (g_waitDepth > 0) return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (runFront()) {
        if (g_waitDepth > 0) return;
    }
}

void RunWhenNotWaiting(std::function<void()> fn) {
    if (!keeping() && g_kept.empty()) {
        fn();
        return;
    }
    Defer(std::move(fn));
}

void Defer(std::function<void()> fn) { DeferTagged(0, std::move(fn)); }

void DeferTagged(int tag, std::function<void()> fn) { keep({tag, false, std::move(fn)}, false); }

void DeferInput(int tag, std::function<void()> fn, std::uint64_t stamp) {
    Kept k{tag, true, std::move(fn)};
    k.stamp = stamp;
    keep(std::move(k), false);
}

void DeferFirst(int tag, std::function<void()> fn) { keep({tag, false, std::move(fn)}, true); }

void DeferInputFirst(int tag, std::function<void()> fn) { keep({tag, true, std::move(fn)}, true); }

void SetInputPassesHolds(std::function<bool()> check) { g_inputPassesHolds = std::move(check); }

void SetInputGate(std::function<bool()> open) { g_inputGate = std::move(open); }

void SetHeldInput(std::function<bool()> pending, std::function<void()> handOn) {
    g_heldPending = std::move(pending);
    g_heldHandOn = std::move(handOn);
}

void WakeKeptWork() {
    scheduleDrain();
    wakeAfterWait();
}

bool HasDeferredWork() { return !g_kept.empty(); }

void KeptInputCameAfterDialog() {
    if (!HasKeptInput()) return;
    // Paced after the answer only where the dialog closes as a key or click
    // is handed to it; one closed otherwise (the credits read to their end)
    // lets what was kept go at once.
    g_pacing = g_runningStamp != 0;
    g_answerStamp = g_runningStamp;
    g_shift = NowMs() - std::int64_t(g_answerStamp);
    for (Kept& k : g_kept) {
        if (!k.input) continue;
        k.afterDialog = true;
        k.due = DueAfterAnswer(k.stamp);
    }
    scheduleDrain();
}

bool HasKeptInput() {
    return std::any_of(g_kept.begin(), g_kept.end(), [](const Kept& k) { return k.input; });
}

void DropAllDeferred() { g_kept.clear(); }

HandlerScope::HandlerScope() { ++g_handlerDepth; }

HandlerScope::~HandlerScope() {
    if (--g_handlerDepth > 0) return;
    scheduleDrain();  // input kept after a dialog waited for this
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
    while (runFront()) {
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
    if (firesInWaits_ || (!keeping() && (g_kept.empty() || frontWaitsItsTime()) && !inputHeld())) {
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
