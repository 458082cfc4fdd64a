#include "LeftRightDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ModalDialog.h"
#include "platform/KeyMap.h"

namespace korvane::pickbones {

LeftRightDialog::LeftRightDialog(QWidget* parent, Actions actions) : QDialog(parent), actions_(std::move(actions)) {
    setWindowTitle(QStringLiteral("Left or right"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    for (const char* line : {"On which end do you want to play this domino?", "Hit the L key to play it on the left end.",
                             "Hit the R key to play it on the right end."})
        layout->addWidget(new QLabel(QString::fromLatin1(line), this));
    setFixedSize(412, 111);
}

int LeftRightDialog::Ask() {
    if (QWidget* s = actions_.over) {
        const QPoint centre = s->mapToGlobal(QPoint(s->width() / 2, s->height() / 2));
        move(centre - QPoint(width() / 2, height() / 2));
    }
    // Keys kept from before it opened answer it once its question is heard.
    KeepInputUntilAsked(this, actions_.questionHeard);
    return ExecModal(*this);
}

void LeftRightDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Take the keyboard: without a window manager nobody would give it.
    activateWindow();
    setFocus();
    if (!spoken_ && actions_.speakQuestion) {
        spoken_ = true;
        actions_.speakQuestion();
    }
    DialogAsked(this);
}

void LeftRightDialog::keyPressEvent(QKeyEvent* event) {
    // Every key acts on its release (Escape too, which a dialog would
    // otherwise take on its press).
    event->accept();
}

void LeftRightDialog::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    // L and R by the key map: on a Cyrillic or Greek layout, the keys in
    // their places.
    const int letter = KeyEventFromQt(*event).key;
    if (key == Qt::Key_Escape) {
        done(mrCancel);
    } else if (mods != Qt::NoModifier) {
        return;
    } else if (letter == 'L') {
        done(mrLeft);
    } else if (letter == 'R') {
        done(mrRight);
    } else if (key == Qt::Key_F2) {
        if (actions_.speakQuestion) actions_.speakQuestion();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (actions_.moveActive) actions_.moveActive(key == Qt::Key_Left ? -1 : 1);
    }
}

void LeftRightDialog::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: the play is cancelled.
    event->ignore();
    done(mrCancel);
}

}  // namespace korvane::pickbones
