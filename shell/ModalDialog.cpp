#include "ModalDialog.h"

#include <QDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <utility>

#include "platform/Waits.h"

namespace korvane {

namespace {
struct Asking {
    QPointer<QWidget> dialog;
    bool asked = false;
    bool keptBefore = false;  // keys were kept when it opened
    std::function<bool()> heard;
    QTimer* watch = nullptr;  // looks for the question's end
};
Asking& Current() {
    static Asking a;
    return a;
}
void Done() {
    Asking& a = Current();
    a.dialog = nullptr;
    a.heard = {};
    if (a.watch) a.watch->stop();
    WakeKeptWork();
}

// Qt drops a key meant for a window that a modal dialog blocks as it takes
// the key from the window system, before any event filter could see it. The
// events the window system queues (every key the platform hands over) pass
// here first: such a key is readdressed to the window that blocks its own
// (the dialog, or a dialog above that), and then goes the way of every key
// the dialog gets.
class BlockedKeysToDialogs : public QWindowSystemEventHandler {
public:
    using Event = QWindowSystemInterfacePrivate::WindowSystemEvent;

    bool sendEvent(Event* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Key)
            readdress(static_cast<QWindowSystemInterfacePrivate::KeyEvent&>(*event));
        return previous ? previous->sendEvent(event) : QWindowSystemEventHandler::sendEvent(event);
    }

    QWindowSystemEventHandler* previous = nullptr;

private:
    static void readdress(QWindowSystemInterfacePrivate::KeyEvent& key) {
        const QGuiApplicationPrivate* app = QGuiApplicationPrivate::instance();
        if (!app) return;
        // A key with no window is the focus window's.
        QWindow* window = key.nullWindow() ? QGuiApplication::focusWindow() : key.window.data();
        for (int depth = 0; window && depth < 8; ++depth) {
            QWindow* blocking = nullptr;
            if (!app->isWindowBlocked(window, &blocking) || !blocking) return;
            key.window = blocking;
            key.flags &= ~Event::NullWindow;
            window = blocking;
        }
    }
};
}  // namespace

void HandBlockedKeysToDialogs() {
    static BlockedKeysToDialogs* handler = nullptr;
    if (handler) return;
    handler = new BlockedKeysToDialogs;
    // One that another part of the program set keeps its turn after ours.
    handler->previous = std::exchange(QWindowSystemInterfacePrivate::eventHandler, handler);
}

void KeepInputUntilAsked(QWidget* dialog, std::function<bool()> heard) {
    Asking& a = Current();
    a.dialog = dialog;
    a.asked = false;
    a.keptBefore = HasKeptInput();
    a.heard = std::move(heard);
}

void DialogAsked(QWidget* dialog) {
    Asking& a = Current();
    if (!a.dialog || a.dialog != dialog) return;
    a.asked = true;
    if (!a.keptBefore || !a.heard || !dialog->isVisible()) {
        Done();
        return;
    }
    if (!a.watch) {
        a.watch = new QTimer(QCoreApplication::instance());
        a.watch->setInterval(20);
        QObject::connect(a.watch, &QTimer::timeout, [] {
            Asking& c = Current();
            if (!c.dialog || !c.dialog->isVisible() || !c.heard || c.heard()) Done();
        });
    }
    a.watch->start();
}

bool DialogYetToAsk() {
    const Asking& a = Current();
    if (!a.dialog || !a.dialog->isVisible()) return false;
    return !a.asked || (a.keptBefore && a.heard && !a.heard());
}

int ExecModal(QDialog& dialog) {
    QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    // Keys kept from before it opened (pressed after the key that asked)
    // answer it once it is up.
    WakeKeptWork();
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
        owner->setFocus();
    }
    return result;
}

}  // namespace korvane
