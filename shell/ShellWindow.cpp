#include "ShellWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <utility>

#include "DrawingTimer.h"
#include "Presentation.h"
#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"

namespace korvane {

namespace {
constexpr int kTagKeyDown = 1;
constexpr int kTagKeyUp = 2;
constexpr int kTagClose = 3;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

using XConnect = void* (*)(const char*, int*);
using XHasError = int (*)(void*);
using XDisconnect = void (*)(void*);
}  // namespace

DisplayHold::DisplayHold(DisplayHold&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)),
      connection_(std::exchange(other.connection_, nullptr)),
      disconnect_(std::exchange(other.disconnect_, nullptr)) {}

DisplayHold& DisplayHold::operator=(DisplayHold&& other) noexcept {
    if (this != &other) {
        release();
        library_ = std::exchange(other.library_, nullptr);
        connection_ = std::exchange(other.connection_, nullptr);
        disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
}

void DisplayHold::release() {
    if (connection_ && disconnect_) disconnect_(connection_);
    if (library_) dlclose(library_);
    library_ = connection_ = nullptr;
    disconnect_ = nullptr;
}

namespace {
// What asking the X server at a display found.
struct XProbe {
    bool answers = true;  // or could not be told (no X client library to ask): Qt decides
    void* library = nullptr;
    void* connection = nullptr;  // open, where it answered
    XDisconnect disconnect = nullptr;
};

// Qt's X platform links the library, so it is at hand.
XProbe AskXServer(const std::string& display) {
    XProbe probe;
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) return probe;
    const auto connect = reinterpret_cast<XConnect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<XHasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<XDisconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        dlclose(xcb);
        return probe;
    }
    void* connection = connect(display.c_str(), nullptr);  // never null: an error connection at worst
    probe.answers = connection && hasError(connection) == 0;
    if (probe.answers) return {true, xcb, connection, disconnect};
    if (connection) disconnect(connection);
    dlclose(xcb);
    return probe;
}
}  // namespace

std::string MissingGraphicalSession(int argc, char** argv, DisplayHold* hold) {
    std::string platform = Env("QT_QPA_PLATFORM");
    std::string display = Env("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i) {  // Qt's own options win over the variables
        if (std::strcmp(argv[i], "-platform") == 0) platform = argv[i + 1];
        if (std::strcmp(argv[i], "-display") == 0) display = argv[i + 1];
    }
    // A list ("wayland;xcb") that names anything but X is Qt's to try.
    for (std::size_t at = 0; at <= platform.size();) {
        const std::size_t end = std::min(platform.find(';', at), platform.size());
        const std::string name = platform.substr(at, end - at);
        if (!name.empty() && name.rfind("xcb", 0) != 0) return {};
        at = end + 1;
    }
    const bool platformChosen = platform.find_first_not_of("; ") != std::string::npos;
    if (!platformChosen && !Env("WAYLAND_DISPLAY").empty()) return {};
    std::string program = argc > 0 && argv[0] ? argv[0] : "this program";
    if (const std::size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
    const std::string needs = program + " needs a graphical session: ";
    if (display.empty())
        return needs + (platformChosen ? "DISPLAY is not set" : "DISPLAY is not set (nor WAYLAND_DISPLAY)");
    const XProbe probe = AskXServer(display);
    if (!probe.answers) return needs + "cannot connect to display " + display;
    DisplayHold connection;
    connection.library_ = probe.library;
    connection.connection_ = probe.connection;
    connection.disconnect_ = probe.disconnect;
    if (hold) *hold = std::move(connection);
    return {};
}

DisplayHold RequireGraphicalSession(int argc, char** argv) {
    DisplayHold hold;
    const std::string missing = MissingGraphicalSession(argc, argv, &hold);
    if (missing.empty()) return hold;
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::exit(1);
}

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
            QPointer<ShellWindow> self(this);
            DeferTagged(kTagClose, [self] {
                if (!self) return;
                self->closeWaiting_ = false;
                self->closeWhenNoHandler();
            });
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
    // Keys and ticks wait for the decision; the close goes first.
    closeWaiting_ = true;
    HoldKeptWork();
    QPointer<ShellWindow> self(this);
    auto decideHeld = [self] {
        ReleaseKeptWork();
        if (!self) return;
        self->closeWaiting_ = false;
        self->decideNow();
    };
    if (InHandler())
        AfterHandlers(decideHeld);
    else
        RunWhenNotWaiting([decideHeld] { AfterHandlers(decideHeld); });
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
