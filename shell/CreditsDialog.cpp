#include "CreditsDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Waits.h"

namespace korvane {

CreditsDialog::CreditsDialog(QWidget* parent, Setup setup) : QDialog(parent), setup_(std::move(setup)) {
    setWindowTitle(QStringLiteral("Credits"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Credits"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    heading->setFont(f);
    layout->addWidget(heading);
    for (const QString& line : setup_.spoken) {
        auto* label = new QLabel(line, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!setup_.versionLabel.isEmpty()) layout->addWidget(new QLabel(setup_.versionLabel, this));
    if (setup_.closeButton) {
        btnClose = new QPushButton(QStringLiteral("&Close"), this);
        connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(btnClose);
    }
    setMinimumWidth(420);

    tmrStart = new QTimer(this);
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(setup_.startMs);
    connect(tmrStart, &QTimer::timeout, this, [this] { tmrStartTimer(); });
    if (!setup_.startOnShow) tmrStart->start();
}

void CreditsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect p = parentWidget()->window()->frameGeometry();
        move(p.center() - rect().center());
    }
    if (setup_.startOnShow) tmrStart->start();
}

void CreditsDialog::tmrStartTimer() {
    tmrStart->stop();
    for (int i = 0; i < setup_.spoken.size(); ++i) {
        if (setup_.read) setup_.read(setup_.spoken[i], i + 1 == setup_.spoken.size());
    }
    // Keys pressed during the reading are still held for this window; take
    // them while it is up, so that they reach the game and are not lost
    // when the window closes.
    TakeHeldInput();
    if (setup_.closeWhenRead) accept();
}

void CreditsDialog::keyPressEvent(QKeyEvent* event) {
    if (setup_.closeButton) return QDialog::keyPressEvent(event);
    // Escape does not close the window early; every key is kept for the game.
    if (setup_.forwardKey) setup_.forwardKey(event, false);
    event->accept();
}

void CreditsDialog::keyReleaseEvent(QKeyEvent* event) {
    if (setup_.closeButton) return QDialog::keyReleaseEvent(event);
    if (setup_.forwardKey) setup_.forwardKey(event, true);
    event->accept();
}

}  // namespace korvane
