#include "ShellWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QWindow>

#include "DrawingTimer.h"
#include "Presentation.h"
#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"

namespace korvane {

namespace {
constexpr int kTagKeyDown = 1;
constexpr int kTagKeyUp = 2;
constexpr int kTagClose = 3;

}  // namespace

ShellWindow::ShellWindow(std::string_view program, QWidget* parent)
    : QMainWindow(parent), Shell(ShellProfileFor(program)) {
    setFocusPolicy(Qt::StrongFocus);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) releaseHoldMs_ = 30;
    releaseTimer_.setSingleShot(true);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { flushHeldRelease(); });
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ShellWindow::~ShellWindow() {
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
    if (type == QEvent::Close && closing_ && watched && watched == windowHandle()) {
        // The window manager's close while this window's close is decided
        // (its question, its farewell): Qt would accept it unasked, as the
        // window is already closing, and destroy the window behind the
        // question. The decision under way stands.
        event->ignore();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // A modal dialog of our own has the keys while it is open.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (widget != this && KeyGoesToWidget(widget, *keyEvent)) return false;
    KeyEvent key = KeyEventFromQt(*keyEvent);
    if (key.key == 0) return true;
    const bool release = type == QEvent::KeyRelease;
    rememberChord(key, release);
    if (releaseHoldMs_ > 0 && !key.autoRepeat) {
        const quint64 ts = keyEvent->timestamp();
        if (release) {
            flushHeldRelease();
            heldRelease_ = HeldRelease{key, ts};
            releaseTimer_.start(releaseHoldMs_);
            return true;
        }
        if (heldRelease_ && heldRelease_->key.key == key.key && heldRelease_->timestamp == ts) {
            // The release and this press are one auto-repeat.
            heldRelease_.reset();
            releaseTimer_.stop();
            key.autoRepeat = true;
            DeliverKey(key, false);
            return true;
        }
    }
    flushHeldRelease();
    DeliverKey(key, release);
    return true;
}

void ShellWindow::DeliverQtKey(const QKeyEvent& event) {
    KeyEvent key = KeyEventFromQt(event);
    if (key.key == 0) return;
    const bool release = event.type() == QEvent::KeyRelease;
    rememberChord(key, release);
    DeliverKey(key, release);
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

void ShellWindow::flushHeldRelease() {
    if (!heldRelease_) return;
    const KeyEvent key = heldRelease_->key;
    heldRelease_.reset();
    releaseTimer_.stop();
    DeliverKey(key, true);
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
// window: one asked for inside a handler (Q, or the window manager's while
// a handler lets messages run) is decided as the outermost returns, the keys
// and ticks that come meanwhile kept until then. The window manager's close
// (the close button, the taskbar, a logout) comes after what the player did
// before it: the keys held by the window system and the release held to
// tell auto-repeat are taken first, and it waits behind whatever is kept.
// Once the close is accepted nothing more reaches the form.
void ShellWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (deciding_) {
        decide(*event);
        return;
    }
    if (closing_ || closedForGood_ || closeWaiting_) return;
    if (event->spontaneous()) {
        closeWaiting_ = true;
        {
            WaitScope keep;
            TakeHeldInput();
            flushHeldRelease();
        }
        if (InHandler() || InBlockingWait() || HasDeferredWork() || KeptWorkHeld()) {
            keepClose();
            return;
        }
        closeWaiting_ = false;
    }
    if (InHandler() || InBlockingWait()) {
        closeWhenNoHandler();
        return;
    }
    decide(*event);
}

void ShellWindow::closeWhenNoHandler() {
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
    AfterHandlers([self] {
        ReleaseKeptWork();
        if (!self) return;
        self->closeWaiting_ = false;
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
    HoldKeptWork();  // keys and ticks during the farewell or a question are kept
    const bool allowed = closeAllowed();
    if (!allowed) {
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
