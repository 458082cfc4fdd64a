#include "YesNoDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvane {

YesNoDialog::YesNoDialog(QWidget* parent, const QString& title, const QString& question,
                         std::function<void(const QString&)> speak, std::function<void()> stopSpeech,
                         const QString& noCaption)
    : QDialog(parent), speak_(std::move(speak)), stopSpeech_(std::move(stopSpeech)) {
    setWindowTitle(title);
    setModal(true);
    lblPrompt = new QLabel(question, this);
    lblPrompt->setWordWrap(true);
    lblPrompt->setMinimumWidth(420);
    btnNo = new QPushButton(noCaption, this);
    btnYes = new QPushButton(QStringLiteral("&Yes"), this);
    btnNo->setDefault(true);
    btnNo->setAutoDefault(true);
    btnYes->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addLayout(buttons);
    setTabOrder(btnNo, btnYes);
    connect(btnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
    noKey_ = noCaption.contains(QStringLiteral("&G"), Qt::CaseInsensitive) ? Qt::Key_G : Qt::Key_N;

    tmrStart = new QTimer(this);
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(300);
    connect(tmrStart, &QTimer::timeout, this, [this] {
        tmrStart->stop();
        if (speak_) speak_(lblPrompt->text());
    });
}

int YesNoDialog::Ask() {
    if (parentWidget()) {
        adjustSize();
        const QRect p = parentWidget()->window()->frameGeometry();
        move(p.center() - rect().center());
    }
    const int answer = exec();
    // Give the keyboard back to the game's window: without a window manager
    // nobody else would, and the player's next keys would go nowhere.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        owner->activateWindow();
        owner->setFocus();
    }
    return answer;
}

void YesNoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    btnNo->setFocus();
    tmrStart->start();
}

void YesNoDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The underlined letters answer as bare keys, with Shift or with Alt.
    const bool plain = !(event->modifiers() & Qt::ControlModifier);
    if (plain && key == Qt::Key_Y) return done(mrYes);
    if (plain && key == noKey_) return done(mrNo);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (btnYes->hasFocus()) return done(mrYes);
        return done(mrNo);
    }
    if (key == Qt::Key_Space) {
        if (btnYes->hasFocus()) return done(mrYes);
        if (btnNo->hasFocus()) return done(mrNo);
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right) {
        (btnYes->hasFocus() ? btnNo : btnYes)->setFocus();
        return;
    }
    // Escape and every other key: no answer.
    event->accept();
}

void YesNoDialog::closeEvent(QCloseEvent* event) {
    // The window manager's close answers No.
    if (!finished_) {
        event->ignore();
        done(mrNo);
        return;
    }
    QDialog::closeEvent(event);
}

void YesNoDialog::done(int result) {
    if (finished_) return;
    finished_ = true;
    tmrStart->stop();
    if (stopSpeech_) stopSpeech_();
    QDialog::done(result == mrYes ? mrYes : mrNo);
}

QString FixedQuestionTitle(FixedQuestion q) {
    switch (q) {
    case FixedQuestion::EndGame: return QStringLiteral("End a game prematurely");
    case FixedQuestion::RestartGame: return QStringLiteral("Restart current game");
    case FixedQuestion::NewGame: return QStringLiteral("Start a new game");
    case FixedQuestion::SaveGame: return QStringLiteral("Save a game");
    }
    return {};
}

QString FixedQuestionText(FixedQuestion q, bool letterG) {
    switch (q) {
    case FixedQuestion::EndGame:
        return letterG ? QStringLiteral("Do you really want to end the current game? Hit Y to end the game. Hit G "
                                        "to return to the game.")
                       : QStringLiteral("Do you really want to end the current game? Hit Y to end the game. Hit N "
                                        "to return to the game.");
    case FixedQuestion::RestartGame:
        return QStringLiteral("Do you really want to start this game from the beginning? Hit Y to restart the "
                              "game. Hit N to return to your game without restarting.");
    case FixedQuestion::NewGame:
        return QStringLiteral("You are playing a game. Do you really want to start a new game? Hit Y to start a "
                              "new game. Hit N to return to the current game.");
    case FixedQuestion::SaveGame:
        return QStringLiteral("Do you want to save the current game, and lose the already saved game? Hit Y to "
                              "save the game. Hit N to continue playing.");
    }
    return {};
}

}  // namespace korvane
