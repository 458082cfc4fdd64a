#include "ModalDialog.h"

#include <QDialog>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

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
}  // namespace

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
