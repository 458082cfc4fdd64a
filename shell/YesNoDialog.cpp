/*
 * Runs a modal question from a DialogChoice: the constructors fill it in and Build() turns its
 * answers into buttons. Ask() places the window and blocks; showing it sets the focus and starts
 * the timer that speaks the prompt. Button clicks, answering keys and a permitted close all end in
 * done(), which acts once and stops the speech. With answerOnRelease, a key press only stores its
 * result, and the matching release calls done().
 */
#include "YesNoDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ModalDialog.h"
#include "platform/KeyMap.h"

namespace korvane {

YesNoDialog::YesNoDialog(QWidget* parent, const QString& title, const QString& question,
                         std::function<void(const QString&)> speak, std::function<void()> stopSpeech,
                         const QString& noCaption)
    : QDialog(parent), speak_(std::move(speak)), stopSpeech_(std::move(stopSpeech)) {
    choice_.title = title;
    choice_.text = question;
    // The key follows the caption's underlined letter: "&Go back" gives G, and a caption without
    // "&G" gives N.
    const int noKey = noCaption.contains(QStringLiteral("&G"), Qt::CaseInsensitive) ? Qt::Key_G : Qt::Key_N;
    choice_.answers = {{QStringLiteral("&Yes"), Qt::Key_Y, mrYes}, {noCaption, noKey, mrNo}};
    choice_.focused = 1;
    // Dismissing the question takes neither answer.
    choice_.closable = false;
    Build();
    // Build() adds buttons in the order of the answers, so index 0 is Yes and 1 is No. The
    // DialogChoice constructor leaves both pointers null.
    btnYes = buttons[0];
    btnNo = buttons[1];
}

YesNoDialog::YesNoDialog(QWidget* parent, DialogChoice choice, std::function<void(const QString&)> speak,
                         std::function<void()> stopSpeech)
    : QDialog(parent), choice_(std::move(choice)), speak_(std::move(speak)), stopSpeech_(std::move(stopSpeech)) {
    Build();
}

void YesNoDialog::Build() {
    setWindowTitle(choice_.title);
    setModal(true);
    lblPrompt = new QLabel(choice_.text, this);
    lblPrompt->setWordWrap(true);
    lblPrompt->setMinimumWidth(420);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (std::size_t i = 0; i < choice_.answers.size(); ++i) {
        auto* b = new QPushButton(choice_.answers[i].caption, this);
        const bool focused = int(i) == choice_.focused;
        b->setDefault(focused);
        b->setAutoDefault(focused);
        const int result = choice_.answers[i].result;
        // The result is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttons.push_back(b);
        row->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addLayout(row);
    // Tab goes from the focused button on through the others.
    const int n = int(buttons.size());
    // Links neighbours, wrapping at the end: three buttons with focused = 1 give the pairs 1-2 and
    // 2-0.
    for (int k = 0; k + 1 < n; ++k)
        setTabOrder(buttons[std::size_t((choice_.focused + k) % n)], buttons[std::size_t((choice_.focused + k + 1) % n)]);

    tmrStart = new QTimer(this);
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(choice_.promptDelayMs);
    connect(tmrStart, &QTimer::timeout, this, [this] {
        tmrStart->stop();
        if (speak_) speak_(choice_.spoken.isEmpty() ? lblPrompt->text() : choice_.spoken);
        // Reported even when there is no speak_, so input held back by Ask() does not depend on
        // speech.
        DialogAsked(this);
    });
}

int YesNoDialog::Ask() {
    if (parentWidget()) {
        // The size must be settled before centring, because rect() is read for the offset.
        adjustSize();
        const QRect p = parentWidget()->window()->frameGeometry();
        move(p.center() - rect().center());
    }
    // Has to come before the modal run, which does not return until the dialog ends; DialogAsked()
    // is the counterpart, called from the timer or from done().
    KeepInputUntilAsked(this, promptHeard_);
    return ExecModal(*this);
}

namespace {
// The key as the answers name it: a letter or a digit by the key map (the
// Latin letter of its place on a layout of another script, the digit of a
// number-row key), any other key as Qt has it.
int AnswerKey(const QKeyEvent& event) {
    const KeyEvent k = KeyEventFromQt(event);
    return k.isLetter() || k.isDigit() ? k.key : event.key();
}
}  // namespace

void YesNoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // focused must be a valid index whenever there are buttons.
    if (!buttons.empty()) buttons[std::size_t(choice_.focused)]->setFocus();
    tmrStart->start();
}

int YesNoDialog::FocusedButton() const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->hasFocus()) return int(i);
    // No button has the focus: Enter and the arrows then start from choice_.focused, while Space
    // does nothing.
    return -1;
}

void YesNoDialog::AnswerByKey(int key, int result) {
    if (!choice_.answerOnRelease) {
        done(result);
        return;
    }
    // A nonzero pendingKey_ marks the question as answered but still open until keyReleaseEvent()
    // sees that key.
    pendingKey_ = key;
    pendingResult_ = result;
}

void YesNoDialog::keyPressEvent(QKeyEvent* event) {
    const int key = AnswerKey(*event);
    if (pendingKey_) return;  // answered: its key is on its way up
    // The underlined letters answer as bare keys, with Shift or with Alt.
    const bool plain = !(event->modifiers() & Qt::ControlModifier);
    // Auto-repeat is left out so that a letter still held down from before the dialog does not
    // answer it.
    if (plain && !event->isAutoRepeat()) {
        for (const DialogAnswer& a : choice_.answers)
            if (key == a.key) return AnswerByKey(key, a.result);
    }
    const int focused = FocusedButton();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int i = focused >= 0 ? focused : choice_.focused;
        if (i >= 0 && std::size_t(i) < choice_.answers.size()) return AnswerByKey(key, choice_.answers[std::size_t(i)].result);
    }
    if (key == Qt::Key_Space && focused >= 0) return AnswerByKey(key, choice_.answers[std::size_t(focused)].result);
    if (choice_.repeatLastText && key == Qt::Key_F2) {
        if (event->modifiers() & Qt::ShiftModifier) {
            if (speak_) speak_(choice_.spoken.isEmpty() ? lblPrompt->text() : choice_.spoken);
        } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            choice_.repeatLastText();
        }
        return;
    }
    const int n = int(buttons.size());
    if (n > 0 && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right)) {
        // Stepping back is written as n - 1 to keep the remainder from going negative: with three
        // buttons, Left from 0 gives (0 + 2) % 3 = 2.
        const int step = key == Qt::Key_Backtab || key == Qt::Key_Left ? n - 1 : 1;
        const int from = focused >= 0 ? focused : choice_.focused;
        buttons[std::size_t((from + step) % n)]->setFocus();
        return;
    }
    // Escape and every other key: no answer.
    event->accept();
}

void YesNoDialog::keyReleaseEvent(QKeyEvent* event) {
    // Press and release both go through AnswerKey(), so the two values compare equal. Releases
    // made by auto-repeat are skipped, as the key is still down.
    if (pendingKey_ && AnswerKey(*event) == pendingKey_ && !event->isAutoRepeat()) {
        done(pendingResult_);
        return;
    }
    event->accept();
}

void YesNoDialog::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        // The window manager's close: the dialog's answer for it, or none
        // (the question stays open).
        event->ignore();
        // Goes through done() like an answer, so the timer and the speech are stopped here too.
        if (choice_.closable) done(choice_.closeResult);
        return;
    }
    QDialog::closeEvent(event);
}

void YesNoDialog::done(int result) {
    // The first result stands; a later call would otherwise stop the speech again and replace it.
    if (finished_) return;
    finished_ = true;
    // An answer 100 ms after showing, with a 300 ms delay, must not be followed by the prompt.
    tmrStart->stop();
    // An early answer may come before the timer fires, so the question is reported as asked here
    // as well.
    DialogAsked(this);
    if (stopSpeech_) stopSpeech_();
    bool answer = false;
    for (const DialogAnswer& a : choice_.answers) answer = answer || a.result == result;
    // A result that no answer carries, such as the 0 of QDialog::reject(), is turned into
    // closeResult, so Ask() does not hand callers an unknown value.
    QDialog::done(answer ? result : choice_.closeResult);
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

// The text names the keys to hit, so letterG has to agree with the caption given to the dialog:
// true needs one with "&G". It affects EndGame alone.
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
