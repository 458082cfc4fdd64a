#include "ShellWindow.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "DrawingTimer.h"
#include "ModalDialog.h"
#include "Presentation.h"
#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"

namespace korvane {

namespace {
constexpr int kTagKeyDown = 1;
constexpr int kTagKeyUp = 2;
constexpr int kTagClose = 3;
constexpr int kTagInput = 4;

// The main forms alive (tests open several in turn).
std::vector<ShellWindow*>& Forms() {
    static std::vector<ShellWindow*> forms;
    return forms;
}

// Set while the program closes its own window: the close event that the
// window then gets at once is not the window system's (one that comes later,
// inside the close's question or farewell, is).
bool g_ownClose = false;

// Set while kept input is handed back to its window: the key it carries is
// taken at once, not kept again behind what follows it.
bool g_replaying = false;
// Key and button presses the window system has handed to the program.
std::uint64_t g_pressesKept = 0;

bool IsKeptInput(QEvent::Type t) {
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// A modal dialog of the program's is open (the credits, a question, a file
// dialog).
QWidget* OpenModalDialog() { return QApplication::activeModalWidget(); }

// The dialog that `form` has opened meanwhile takes a key kept for the form
// (a question asked by a key before it takes the keys after it); false when
// none is open.
bool HandToOpenDialog(const QWidget* form, QEvent* event) {
    QWidget* modal = OpenModalDialog();
    if (!modal || modal == form) return false;
    QCoreApplication::sendEvent(modal->focusWidget() ? modal->focusWidget() : modal, event);
    return true;
}

// Where a key kept for `original` goes when its turn comes: to the dialog
// the program has opened meanwhile (a question asked by a key before it
// takes the keys after it), else to its own window while that is up, else
// to the window that has the keyboard now.
QWindow* KeyTarget(QWindow* original) {
    if (QWidget* modal = OpenModalDialog()) {
        QWindow* m = modal->windowHandle();
        if (m && m != original && !(original && m->isAncestorOf(original, QWindow::IncludeTransients))) return m;
    }
    if (original && original->isVisible()) return original;
    if (QWindow* focus = QGuiApplication::focusWindow()) return focus;
    for (ShellWindow* form : Forms())
        if (form->isVisible() && form->windowHandle()) return form->windowHandle();
    return original;
}
}  // namespace

// Every piece of input the window system hands to a window of the program
// (keys, the mouse, the window manager's close) joins the kept work in the
// order it came and is handed back to its window from the main loop in its
// turn. So no handler runs inside the window system's delivery, a wait
// handles none of it (and holds none of it back in the window system, where
// the order of a close among the keys would be lost), and a close from
// outside comes exactly where the player made it among the keys.
class InputKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    static void Install() {
        static InputKeeper* keeper = nullptr;
        if (keeper || !QCoreApplication::instance()) return;
        keeper = new InputKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) keeper->watchX();
        SetInputPassesHolds([] { return OpenModalDialog() != nullptr; });
        SetInputGate([] { return !DialogYetToAsk(); });
        HandBlockedKeysToDialogs();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            // As a dialog goes, what is still kept came after its answer.
            if (widget->isWindow() && widget->isModal()) KeptInputCameAfterDialog();
            return false;
        }
        if (type != QEvent::Close && !IsKeptInput(type)) return false;
        if (!event->spontaneous()) return false;  // handed back by us, or made by the program
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window) return false;
        if (type == QEvent::Close) {
            // Only the main form's, and those of the windows that pass their
            // close to it: another window's close (a dialog's, which Qt makes
            // itself as the dialog ends) is that window's business.
            for (ShellWindow* form : Forms()) {
                if (!form->ownsCloseOf(window)) continue;
                if (std::exchange(g_ownClose, false)) return false;
                event->ignore();
                form->closeFromOutsideArrived();
                return true;
            }
            return false;
        }
        keep(window, *event);
        return true;
    }

    // The X window manager's close of the main window (or of a window whose
    // close is the main window's) while a dialog of the program's is open
    // never reaches it: the window is blocked by the dialog. It is taken
    // here and decided once the dialog has closed.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || deleteWindow_ == XCB_ATOM_NONE) return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(message);
        if ((generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_) return false;
        if (!OpenModalDialog()) return false;  // it reaches the window as a close event
        for (ShellWindow* form : Forms()) {
            if (form->ownsCloseOf(WId(client->window)) && OpenModalDialog() != form) {
                form->closeFromOutsideArrived();
                break;
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    void keep(QWindow* window, const QEvent& event) {
        const QEvent::Type type = event.type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        std::shared_ptr<QEvent> copy(event.clone());
        if (type == QEvent::MouseButtonPress ||
            (type == QEvent::KeyPress && !static_cast<const QKeyEvent&>(event).isAutoRepeat()))
            ++g_pressesKept;
        const int tag = type == QEvent::KeyRelease ? kTagKeyUp : type == QEvent::KeyPress ? kTagKeyDown : kTagInput;
        const quint64 stamp = event.isInputEvent() ? static_cast<const QInputEvent&>(event).timestamp() : 0;
        DeferInput(
            tag,
            [target = QPointer<QWindow>(window), copy, key] {
                QWindow* to = key ? KeyTarget(target.data()) : target.data();
                if (!to) return;
                g_replaying = key;
                QCoreApplication::sendEvent(to, copy.get());
                g_replaying = false;
            },
            stamp);
    }

    void watchX() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c) return;
        auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
            return a;
        };
        protocols_ = atom("WM_PROTOCOLS");
        deleteWindow_ = atom("WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

ShellWindow::ShellWindow(std::string_view program, QWidget* parent)
    : QMainWindow(parent), Shell(ShellProfileFor(program)) {
    setFocusPolicy(Qt::StrongFocus);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) releaseHoldMs_ = 30;
    releaseTimer_.setSingleShot(true);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { flushHeldRelease(); });
    dialogWatch_.setInterval(20);
    connect(&dialogWatch_, &QTimer::timeout, this, [this] {
        if (modalDialogOpen() || InBlockingWait()) return;
        dialogWatch_.stop();
        // What waited for the dialog is decided before anything kept since.
        if (std::exchange(closeBehindDialog_, false)) {
            closeMark_ = g_pressesKept;
            QPointer<ShellWindow> self(this);
            DeferFirst(kTagClose, [self] {
                if (self) self->closeFromOutside();
            });
        }
    });
    Forms().push_back(this);
    InputKeeper::Install();
    SetHeldInput(
        [] { return std::any_of(Forms().begin(), Forms().end(), [](ShellWindow* f) { return f->heldRelease_.has_value(); }); },
        [] {
            for (ShellWindow* f : std::vector<ShellWindow*>(Forms())) f->flushHeldRelease();
        });
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ShellWindow::~ShellWindow() {
    std::erase(Forms(), this);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    if (started_) StopPresentation(*this);
}

void ShellWindow::Start(bool show) {
    if (started_) return;
    started_ = true;
    SeedProgramRandom();
    LoadWaves();
    LoadOptions();
    if (profile().appliesStoredRate) SetVoiceRate(Options.voiceRate);
    StartPresentation(*this);
    HandlerScope handling;  // a close asked for meanwhile waits for the start's end
    if (show) {
        this->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise();
            activateWindow();
        }
    }
    FormCreate();
    created_ = true;
    if (shown_ && !showRun_ && !closedForGood_) {
        showRun_ = true;
        FormShow();
    }
}

void ShellWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // A window shown by Start before FormCreate runs its first showing
    // after it, as a window shown after the start does.
    if (started_ && !created_) return;
    showRun_ = true;
    HandlerScope handling;
    FormShow();
}

// ---------------------------------------------------------------- keys

bool ShellWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::WindowDeactivate && watched == this) pressedWith_.clear();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // A modal dialog of our own has the keys while it is open.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (widget != this && KeyGoesToWidget(widget, *keyEvent)) return false;
    acceptQtKey(*keyEvent, true);
    return true;
}

void ShellWindow::DeliverQtKey(const QKeyEvent& event) { acceptQtKey(event, false); }

void ShellWindow::acceptQtKey(const QKeyEvent& event, bool holdsRelease) {
    if (closedForGood_) return;
    // A key handed back from the kept input is taken now: it is the oldest.
    const bool replayed = std::exchange(g_replaying, false);
    // (one that no keeper saw first: handed to the window by the program)
    if (!replayed && event.type() == QEvent::KeyPress && !event.isAutoRepeat()) ++g_pressesKept;
    if (!replayed && (InBlockingWait() || HasDeferredWork() || KeptWorkHeld())) {
        keepQtKey(event, holdsRelease);
        return;
    }
    takeQtKey(event, holdsRelease);
}

void ShellWindow::keepQtKey(const QKeyEvent& event, bool holdsRelease) {
    std::shared_ptr<QEvent> copy(event.clone());
    QPointer<ShellWindow> self(this);
    const bool release = event.type() == QEvent::KeyRelease;
    DeferInput(
        release ? kTagKeyUp : kTagKeyDown,
        [self, copy, holdsRelease] {
            if (!self || HandToOpenDialog(self, copy.get())) return;
            self->takeQtKey(static_cast<const QKeyEvent&>(*copy), holdsRelease);
        },
        event.timestamp());
}

void ShellWindow::takeQtKey(const QKeyEvent& event, bool holdsRelease) {
    if (closedForGood_) return;
    KeyEvent key = KeyEventFromQt(event);
    if (key.key == 0) return;
    const bool release = event.type() == QEvent::KeyRelease;
    rememberChord(key, release);
    takeKey(key, release, holdsRelease, std::shared_ptr<QEvent>(event.clone()));
}

// A key read from its event. A release may be held a moment to tell
// auto-repeat; a key that comes while one is held waits until the held
// release has been handled with no other key in hand, so that a question
// the release asks takes this key as its answer.
void ShellWindow::takeKey(const KeyEvent& key, bool release, bool holdsRelease, std::shared_ptr<QEvent> raw) {
    if (closedForGood_) return;
    const quint64 ts = static_cast<const QKeyEvent&>(*raw).timestamp();
    if (holdsRelease && releaseHoldMs_ > 0 && !key.autoRepeat && !release && heldRelease_ &&
        heldRelease_->key.key == key.key && heldRelease_->timestamp == ts) {
        // The release and this press are one auto-repeat.
        heldRelease_.reset();
        releaseTimer_.stop();
        KeyEvent repeat = key;
        repeat.autoRepeat = true;
        deliverNow(repeat, false);
        return;
    }
    if (heldRelease_) {
        QPointer<ShellWindow> self(this);
        DeferInputFirst(release ? kTagKeyUp : kTagKeyDown, [self, key, release, holdsRelease, raw] {
            if (!self || HandToOpenDialog(self, raw.get())) return;
            self->takeKey(key, release, holdsRelease, raw);
        });
        flushHeldRelease();
        return;
    }
    if (holdsRelease && releaseHoldMs_ > 0 && !key.autoRepeat && release) {
        heldRelease_ = HeldRelease{key, ts, raw};
        releaseTimer_.start(releaseHoldMs_);
        return;
    }
    deliverNow(key, release);
}

void ShellWindow::rememberChord(KeyEvent& key, bool release) {
    if (key.isModifier()) return;
    if (!release) {
        if (!key.autoRepeat) pressedWith_[key.key] = key.shift;
        return;
    }
    // A chord let go quickly often loses its modifier first (Ctrl up, then
    // Z up): the release keeps the modifiers the key was pressed with.
    const auto it = pressedWith_.find(key.key);
    if (it == pressedWith_.end()) return;
    key.shift = key.shift | it->second;
    if (!key.autoRepeat) pressedWith_.erase(it);
}

// The held release came before everything still kept: it goes now, or
// first once the wait or hold is over.
void ShellWindow::flushHeldRelease() {
    if (!heldRelease_) return;
    const HeldRelease held = *heldRelease_;
    heldRelease_.reset();
    releaseTimer_.stop();
    QPointer<ShellWindow> self(this);
    auto deliver = [self, held] {
        if (!self || HandToOpenDialog(self, held.event.get())) return;
        self->deliverNow(held.key, true);
    };
    if (InBlockingWait() || KeptWorkHeld()) {
        DeferInputFirst(kTagKeyUp, deliver);
        return;
    }
    deliver();
}

void ShellWindow::DeliverKey(const KeyEvent& key, bool release) {
    if (closedForGood_) return;
    if (InBlockingWait() || HasDeferredWork() || KeptWorkHeld()) {
        QPointer<ShellWindow> self(this);
        DeferTagged(release ? kTagKeyUp : kTagKeyDown, [self, key, release] {
            if (self) self->deliverNow(key, release);
        });
        return;
    }
    deliverNow(key, release);
}

void ShellWindow::GreetBeforeFirstKey(GameTimer& startTimer) {
    greetingTimer_ = &startTimer;
    startTimer.setKeepsKeys(true);
}

void ShellWindow::greetFirst(const KeyEvent& key) {
    if (!greetingTimer_ || !greetingTimer_->enabled() || key.isModifier()) return;
    greetingTimer_->fire();
}

void ShellWindow::deliverNow(const KeyEvent& key, bool release) {
    if (closedForGood_) return;  // kept from before the close: the player has left
    HandlerScope handling;
    NoteNewEvent();
    if (release) {
        if (key.autoRepeat) return;
        if (profile().keyUp()) greetFirst(key);
        if (AutoClearToggleMarks && profile().keyUp()) Marks().noteKey(key, profile().modifiers);
        FormKeyUp(key);
    } else {
        if (profile().keyEvent == KeyEventKind::KeyDown) greetFirst(key);
        if (AutoClearToggleMarks && profile().keyEvent == KeyEventKind::KeyDown)
            Marks().noteKey(key, profile().modifiers);
        FormKeyDown(key);
    }
}

void ShellWindow::FlushKeyUps() {
    {
        // Let the window system hand over what it holds; as in a wait, keys
        // are kept rather than handled, and game timers do not fire.
        WaitScope scope;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    DropDeferred(kTagKeyUp);
    heldRelease_.reset();
    releaseTimer_.stop();
}

// ---------------------------------------------------------------- closing

QString ShellWindow::Farewell() const {
    if (gameName_.isEmpty()) return {};
    return QStringLiteral("Thank you for playing Korvane ") + gameName_ + QLatin1Char('.');
}

void ShellWindow::Quit() {
    QuitAllowed = true;
    close();
}

bool ShellWindow::close() {
    g_ownClose = true;
    const bool closed = QMainWindow::close();
    g_ownClose = false;
    return closed;
}

void ShellWindow::KeepClosesOf(QWidget* window) {
    if (window) closesOf_.emplace_back(window);
}

bool ShellWindow::ownsCloseOf(const QWindow* window) const {
    if (!window) return false;
    if (windowHandle() == window) return true;
    return std::any_of(closesOf_.begin(), closesOf_.end(),
                       [window](const QPointer<QWidget>& w) { return w && w->windowHandle() == window; });
}

bool ShellWindow::ownsCloseOf(WId window) const {
    if (internalWinId() == window) return true;
    return std::any_of(closesOf_.begin(), closesOf_.end(),
                       [window](const QPointer<QWidget>& w) { return w && w->internalWinId() == window; });
}

void ShellWindow::RefuseClose() { SayTextAndWait("You must use the Q key to quit the program."); }

bool ShellWindow::closeAllowed() {
    BeforeCloseDecided();
    QString before;
    if (!QuitAllowed) {
        switch (closePolicy()) {
        case ClosePolicy::RefuseWithMessage:
            RefuseClose();
            return false;
        case ClosePolicy::RefuseSilently:
            return false;
        case ClosePolicy::SaveAndClose:
            if (!CanCloseNow()) {
                SayTextAndWait("The game cannot be closed at this time. Please wait, then try again.");
                return false;
            }
            break;
        case ClosePolicy::Ask:
            if (GameInProgress() && !ConfirmClose()) return false;
            break;
        case ClosePolicy::CloseWhenNoGame:
            if (GameInProgress()) return false;
            break;
        case ClosePolicy::Close:
            break;
        }
    }
    // These programs keep the game in progress however the window closes.
    if (closePolicy() == ClosePolicy::SaveAndClose && GameInProgress() && !TrySaveGameOnClose(before)) return false;
    const QString farewell = before + Farewell();
    if (!farewell.isEmpty()) SayTextAndWait(farewell);
    return true;
}

// A close is decided only where no handler of the form is running, so the
// form outlives every handler of its own and none resumes in a closed
// window: one asked for inside a handler (Q) is decided as the outermost
// returns, the keys and ticks that come meanwhile kept until then. The
// window system's close never comes here: it is kept among the input (see
// InputKeeper) and decided in its turn (closeFromOutside). Once the close is
// accepted nothing more reaches the form.
void ShellWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (deciding_) {
        decide(*event);
        return;
    }
    if (closing_ || closedForGood_ || closeWaiting_) return;
    if (InHandler() || InBlockingWait()) {
        closeWhenNoHandler();
        return;
    }
    decide(*event);
}

// A close from outside while this window's close is decided (its question,
// its farewell, its refusal) with no key or click since that close came is
// ignored: the decision under way stands, and the window is never taken
// away behind its question. So is one that comes while a close waits behind
// a dialog, or while one waits its turn, or while the refusal of the last is
// still spoken, with no key or click since: the player has made the same
// close again. Any other (one after the key that answered the question, or
// after a key kept during the refusal) waits its turn behind what came
// before it, the decision under way first.
void ShellWindow::closeFromOutsideArrived() {
    if (closedForGood_) return;
    if (closing_ && decidingMark_ == g_pressesKept) return;
    if (closePending_ && (closeBehindDialog_ || closeMark_ == g_pressesKept)) return;
    // Made again while its refusal is still spoken (a refusal of the game's
    // own that it does not wait for), with no key or click since.
    if (!closing_ && refused_ && refusedMark_ == g_pressesKept && IsSpeaking() && LastSpokenText == refusal_)
        return;
    closePending_ = true;
    closeMark_ = g_pressesKept;
    QPointer<ShellWindow> self(this);
    DeferTagged(kTagClose, [self] {
        if (self) self->closeFromOutside();
    });
}

bool ShellWindow::modalDialogOpen() const {
    QWidget* modal = OpenModalDialog();
    return modal && modal != this;
}

void ShellWindow::closeFromOutside() {
    if (closing_ || closedForGood_) return;
    flushHeldRelease();  // the release before it (held to tell auto-repeat)
    if (closing_ || closedForGood_) return;
    if (modalDialogOpen()) {
        postponeCloseFromOutside();
        return;
    }
    if (InHandler() || InBlockingWait()) {
        // Let in by a handler that lets messages run: decided once it has returned.
        closeWhenNoHandler(true);
        return;
    }
    decideAfterSpeech();
}

// What answers the keys before a close from outside is heard to its end
// before the close says anything.
void ShellWindow::decideAfterSpeech() {
    if (IsSpeaking()) {
        WaitUntilDone(1000000);
        if (closing_ || closedForGood_) return;
    }
    decideNow();
}

// A dialog of the program's is open (a question, the credits, a file
// dialog): the close waits for it to close, while the keys go on to it,
// and is then decided before whatever is still kept.
void ShellWindow::postponeCloseFromOutside() {
    closeBehindDialog_ = true;
    dialogWatch_.start();
}

void ShellWindow::closeWhenNoHandler(bool fromOutside) {
    if (closedForGood_) return;
    if (!InHandler() && !InBlockingWait()) {
        decideNow();  // from the kept work, outside any close event
        return;
    }
    if (!InHandler()) {
        // A wait that no handler runs: the close is kept behind what the
        // wait has kept, as the keys pressed before it are.
        keepClose();
        return;
    }
    // Keys and ticks wait for the decision; the close goes first.
    closeWaiting_ = true;
    HoldKeptWork();
    QPointer<ShellWindow> self(this);
    AfterHandlers([self, fromOutside] {
        ReleaseKeptWork();
        if (!self) return;
        self->closeWaiting_ = false;
        if (fromOutside)
            self->decideAfterSpeech();
        else
            self->decideNow();
    });
}

// The close waits its turn behind the work already kept, then is looked at
// again.
void ShellWindow::keepClose() {
    closeWaiting_ = true;
    QPointer<ShellWindow> self(this);
    DeferTagged(kTagClose, [self] {
        if (!self) return;
        self->closeWaiting_ = false;
        self->closeWhenNoHandler();
    });
}

// A close() of our own, which the close event decides at once (Qt does not
// send one nested in another, so this is never called from one).
void ShellWindow::decideNow() {
    if (closedForGood_ || closing_) return;
    deciding_ = true;
    close();
    deciding_ = false;
}

void ShellWindow::decide(QCloseEvent& event) {
    closing_ = true;
    // The presses kept when the close came (from outside), or now.
    const std::uint64_t mark = closePending_ ? closeMark_ : g_pressesKept;
    decidingMark_ = mark;
    closePending_ = false;  // a close from outside after this decision is a new one
    HoldKeptWork();  // keys and ticks during the farewell or a question are kept
    const bool allowed = closeAllowed();
    if (!allowed) {
        refused_ = true;
        refusedMark_ = mark;
        refusal_ = LastSpokenText;
        closing_ = false;
        ReleaseKeptWork();
        return;
    }
    event.accept();
    closedForGood_ = true;
    // Nothing kept or ticking reaches the form again.
    DropAllDeferred();
    heldRelease_.reset();
    releaseTimer_.stop();
    for (GameTimer* timer : findChildren<GameTimer*>()) timer->stop();
    for (DrawingTimer* timer : findChildren<DrawingTimer*>()) timer->stop();
    Silence();
    ReleaseKeptWork();
    emit closed();
}

}  // namespace korvane
