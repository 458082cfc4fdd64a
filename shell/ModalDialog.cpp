#include "ModalDialog.h"

#include <QDialog>
#include <QPointer>

#include "platform/Waits.h"

namespace korvane {

namespace {
QPointer<QWidget>& YetToAsk() {
    static QPointer<QWidget> dialog;
    return dialog;
}
}  // namespace

void KeepInputUntilAsked(QWidget* dialog) { YetToAsk() = dialog; }

void DialogAsked(QWidget* dialog) {
    if (YetToAsk() != dialog) return;
    YetToAsk() = nullptr;
    WakeKeptWork();
}

bool DialogYetToAsk() { return YetToAsk() && YetToAsk()->isVisible(); }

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
