/*
 * Asks a yes/no question in a modal dialog that shows the text and also has the owner window speak
 * it. Showing the dialog starts a short timer, and the speech begins when it fires. Buttons, keys
 * and closing the window all end in done, which silences the speech and passes a result code out
 * through exec. AskSpokenQuestion turns that code into an Answer.
 */
#include "SolitaireQuestions.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "SolitaireWindow.h"

namespace korvane::klondike {

QString QuestionTitle(Question q) {
    switch (q) {
    case Question::EndGame: return QStringLiteral("End a game prematurely");
    case Question::Restart: return QStringLiteral("Restart current game");
    case Question::NewGame: return QStringLiteral("Start a new game");
    case Question::SaveGame: return QStringLiteral("Save a game");
    }
    return {};
}

QString QuestionText(Question q) {
    switch (q) {
    case Question::EndGame:
        return QStringLiteral(
            "Do you really want to end the current game? Hit Y to end the game. Hit N to return to the game.");
    case Question::Restart:
        return QStringLiteral(
            "Do you really want to start this game from the beginning? Hit Y to restart the game. Hit N to return "
            "to your game without restarting.");
    case Question::NewGame:
        return QStringLiteral(
            "You are playing a game. Do you really want to start a new game? Hit Y to start a new game. Hit N to "
            "return to the current game.");
    case Question::SaveGame:
        return QStringLiteral(
            "Do you want to save the current game, and lose the already saved game? Hit Y to save the game. Hit N "
            "to continue playing.");
    }
    return {};
}

namespace {

class QuestionDialog : public QDialog {
public:
    QuestionDialog(ShellWindow& owner, Question q) : QDialog(&owner), owner_(owner) {
        setWindowTitle(QuestionTitle(q));
        auto* prompt = new QLabel(QuestionText(q), this);
        prompt->setWordWrap(true);
        prompt->setMinimumWidth(360);
        auto* no = new QPushButton(QStringLiteral("&No"), this);
        auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
        // No is both the default button and, further down, the focused one, so a hasty Enter does
        // not end or replace a game.
        no->setDefault(true);
        connect(no, &QPushButton::clicked, this, [this] { done(kNo); });
        connect(yes, &QPushButton::clicked, this, [this] { done(kYes); });
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(no);
        buttons->addWidget(yes);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(prompt);
        layout->addLayout(buttons);
        timer_.setSingleShot(true);
        timer_.setInterval(300);
        // The question is captured by value because the constructor's parameter is gone when the
        // timer fires. The spoken text comes from the same function as the label, so the two
        // cannot differ.
        connect(&timer_, &QTimer::timeout, this, [this, q] { owner_.SayText(QuestionText(q)); });
        no->setFocus();
    }

    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancel = 2;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        timer_.start();
    }
    // The focused button sees a key first, and what it ignores comes up to here. Escape must be
    // caught, because QDialog would otherwise call reject and close the question.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Y) {
            done(kYes);
        } else if (e->key() == Qt::Key_N || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            done(kNo);
        } else if (e->key() == Qt::Key_Escape) {
            // No button cancels: the question stays open.
        } else {
            QDialog::keyPressEvent(e);
        }
    }
    // Stopping the timer first matters when the answer comes within 300 ms: the question could
    // otherwise still be spoken after it was answered.
    void done(int r) override {
        timer_.stop();
        owner_.StopSpeech();
        QDialog::done(r);
    }
    // Qt calls this when the dialog is closed from its title bar. The separate code keeps that
    // apart from a real No.
    void reject() override { done(kCancel); }

private:
    ShellWindow& owner_;
    QTimer timer_;
};

}  // namespace

Answer AskSpokenQuestion(ShellWindow& window, Question q) {
    QuestionDialog dialog(window, q);
    const int r = dialog.exec();
    if (r == QuestionDialog::kYes) return Answer::Yes;
    if (r == QuestionDialog::kNo) return Answer::No;
    // Whatever is neither yes nor no counts as Cancel, so a caller must not take it as consent.
    return Answer::Cancel;
}

}  // namespace korvane::klondike
