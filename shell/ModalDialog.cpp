#include "ModalDialog.h"

#include <QDialog>
#include <QPointer>

namespace korvane {

int ExecModal(QDialog& dialog) {
    QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
        owner->setFocus();
    }
    return result;
}

}  // namespace korvane
