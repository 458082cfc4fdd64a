// Blocking waits, kept work and game timers.
//
// A blocking wait (SayTextAndWait, the waiting sound routines, a pause) runs
// a nested event loop that handles no user input and fires no game timer:
// the window system's input (keys, the mouse, a window's close) and
// game-timer ticks that fall inside it are kept and handled afterwards, in
// the order they came, from the main event loop. Everything else (the
// voice's and sound device's own notifications, repaints) goes on.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace korvane {

// True while a blocking wait runs (at any depth).
bool InBlockingWait();

// Runs the nested loop until done() is true or timeoutMs have passed.
// Returns done() at the end.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

// A plain pause of a game's rules (a sleep): the same loop for ms milliseconds.
void PauseFor(int ms);

// Lets the pending window messages run now (repaints, timer ticks, keys),
// as some games do in the middle of a step; keys and ticks are then handled
// re-entrantly. Inside a blocking wait it is a short wait instead.
void ProcessMessages();

// Runs fn now when no wait runs and nothing is kept; otherwise keeps it and
// runs it after the outermost wait has ended, after what was kept before.
void RunWhenNotWaiting(std::function<void()> fn);

// Keeps fn behind what is already kept, even outside a wait (key events use
// this so that they stay in order with what a wait held back).
void Defer(std::function<void()> fn);

// True while kept work waits to run.
bool HasDeferredWork();
// True while kept input (keys, clicks) waits to run.
bool HasKeptInput();
// A modal dialog has closed: the input still kept came while it was up and
// it did not take it (keys pressed after its answer while its question was
// still read, kept behind it). Each piece is handed to its window from the
// main loop, where no handler runs (or to a dialog open then), as a key
// that came after the answer: a step of the game that lets pending
// messages run takes none of it midway, and may drop none. And each follows
// the answer at the distance in time it was pressed after it (its `stamp`
// given to DeferInput; the input that comes meanwhile follows the same
// way), so the game's timers run between the keys as they would have had
// the answer been taken when it was pressed.
void KeptInputCameAfterDialog();

// Drops kept work marked with the given tag (see DeferTagged); returns how
// many were dropped. Used to discard key releases.
int DropDeferred(int tag);
void DeferTagged(int tag, std::function<void()> fn);
// Kept input for a window (a key, a click): like DeferTagged, and while kept
// work is held (a close being decided) it still runs once a dialog of the
// program's is open (see SetInputPassesHolds): the keys pressed while a
// question is up answer it.
void DeferInput(int tag, std::function<void()> fn, std::uint64_t stamp = 0);
// Keeps fn ahead of everything kept (what came before all of it).
void DeferFirst(int tag, std::function<void()> fn);
void DeferInputFirst(int tag, std::function<void()> fn);
// Tells whether kept input may run through a hold now (a modal dialog of the
// program's is open).
void SetInputPassesHolds(std::function<bool()> check);
// Tells whether kept input may run at all now (false while a dialog that
// has just opened is yet to ask its question); what is kept behind it waits
// too.
void SetInputGate(std::function<bool()> open);
// Input a window holds back outside the kept work (a key's release held a
// moment to tell auto-repeat), which came before any kept work that is not
// input and before a game timer's tick now: it is handed on first.
void SetHeldInput(std::function<bool()> pending, std::function<void()> handOn);
// Looks at the kept work again from the event loop: a dialog that has just
// opened takes the input kept for it.
void WakeKeptWork();
// Drops all kept work (the window has closed for good).
void DropAllDeferred();

// A handler of the window's events (a key, a game timer's tick, the form's
// creation and first showing) runs while this lives. Handlers nest where one
// lets pending messages run (ProcessMessages) or fires a timer itself.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// True while a handler runs (at any depth).
bool InHandler();

// Runs fn once no handler runs: now, or as the outermost handler returns
// (after the others kept this way).
void AfterHandlers(std::function<void()> fn);

// While held (a close waits to be decided), kept work stays kept and keys
// and game ticks are kept as in a wait, though no wait runs; releasing it
// lets them go on in order. Holds count: each hold is released once.
void HoldKeptWork();
void ReleaseKeptWork();
bool KeptWorkHeld();

// Counts as a blocking wait while it lives (keys and game ticks are kept).
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// Takes from the window system the input it has not handed over yet, into
// the kept work (a window about to go away calls this first, so that the
// keys typed into it are not lost with it).
void TakeHeldInput();

// Runs the kept work that may run now (tests call this instead of spinning
// the loop).
void RunDeferredWork();

// A timer of the game's form: one-shot or repeating, enabled and disabled
// like the form timers of the design. A tick that falls inside a blocking wait
// is kept and fires after the wait (once, however many were missed), unless
// the timer is disabled first or fires in waits.
class GameTimer : public QObject {
    Q_OBJECT
public:
    explicit GameTimer(QObject* parent = nullptr, int intervalMs = 1000, bool singleShot = false);

    void setOnTimer(std::function<void()> handler) { handler_ = std::move(handler); }

    // Enabling an enabled timer changes nothing; disabling drops a kept tick.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    // Starts counting the interval again from now.
    void restart();

    // A new interval restarts an enabled timer.
    void setInterval(int ms);
    int interval() const { return timer_.interval(); }

    // A one-shot timer disables itself before its handler runs.
    void setSingleShot(bool one) { singleShot_ = one; }
    bool singleShot() const { return singleShot_; }

    // Fires the handler now as a tick would (tests).
    void fire();

    // While the handler runs, keys and the other game timers' ticks are
    // kept and handled after it, as in a blocking wait (the start timer
    // that sets the game up and greets).
    void setKeepsKeys(bool keep) { keepsKeys_ = keep; }

    // Its ticks fire on time inside blocking waits and ahead of kept keys:
    // for a timer whose handler neither speaks nor touches the game (the
    // background music's pause between pieces).
    void setFiresInWaits(bool on) { firesInWaits_ = on; }

private:
    void onTimeout();

    QTimer timer_;
    std::function<void()> handler_;
    bool enabled_ = false;
    bool singleShot_ = false;
    bool tickKept_ = false;
    bool keepsKeys_ = false;
    bool firesInWaits_ = false;
    unsigned generation_ = 0;
};

}  // namespace korvane
