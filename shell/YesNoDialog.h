// The spoken dialogs: a small modal window whose question is spoken a
// moment after it appears and which is answered with bare keys.
//
// The yes/no form: Y answers yes, N no (G in the sliding-tile game's end
// dialog); Enter answers the focused button, No at first; Escape answers
// nothing. The window manager's close answers nothing either and the
// question stays open: either answer may lose what the player has (No to
// "save the game before leaving?" leaves without saving), so only the
// player's answer ends it. The fixed dialogs, whose No always keeps the game
// as it is, take that close as No (SetCloseAnswers). Closing stops the
// speech, so an early answer cuts the question off.
//
// A game's own question (DialogChoice) sets its answers, the prompt's
// delay, whether the answering key's release is taken too, and whether the
// window can be closed without an answer.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;

namespace korvane {

inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The fixed dialogs of the klondike family and the sliding-tile game.
enum class FixedQuestion { EndGame, RestartGame, NewGame, SaveGame };

// One button of a spoken dialog: its caption ("&Short"), the bare key that
// answers it (Qt::Key_S) and the result.
struct DialogAnswer {
    QString caption;
    int key = 0;
    int result = 0;
};

struct DialogChoice {
    QString title;
    QString text;     // the label
    QString spoken;   // the prompt spoken; empty: the label
    std::vector<DialogAnswer> answers;  // the buttons, left to right
    int focused = 0;                    // the button focused at first (Enter and Space answer it)
    int promptDelayMs = 300;
    // The answer comes when its key is let go, so that neither the press nor
    // the release of that key reaches the game's window.
    bool answerOnRelease = false;
    // True: the window manager's close answers closeResult. False: it does
    // nothing; only an answer ends the dialog. (Escape never answers.)
    bool closable = true;
    int closeResult = mrNo;
    // F2: the last spoken text again (Shift+F2 speaks the prompt).
    std::function<void()> repeatLastText;
};

class YesNoDialog : public QDialog {
public:
    // `speak` says the question (the program's SayText); `stopSpeech` runs
    // when the dialog closes. Only an answer ends it.
    YesNoDialog(QWidget* parent, const QString& title, const QString& question,
                std::function<void(const QString&)> speak, std::function<void()> stopSpeech,
                const QString& noCaption = QStringLiteral("&No"));
    YesNoDialog(QWidget* parent, DialogChoice choice, std::function<void(const QString&)> speak,
                std::function<void()> stopSpeech);

    // Shows the dialog modally; the answer's result (mrYes or mrNo for the
    // yes/no form).
    int Ask();
    // The answering key is taken when it comes up, so its release never
    // reaches the game's window.
    void SetAnswerOnRelease(bool on) { choice_.answerOnRelease = on; }
    // The window manager's close answers `result` (mrNo) instead of leaving
    // the question open.
    void SetCloseAnswers(int result) {
        choice_.closable = true;
        choice_.closeResult = result;
    }
    // Tells whether the question has been heard to its end: keys the player
    // pressed before the dialog opened answer it only then.
    void SetPromptHeard(std::function<bool()> heard) { promptHeard_ = std::move(heard); }

    QLabel* lblPrompt = nullptr;
    QPushButton* btnYes = nullptr;  // the yes/no form's buttons
    QPushButton* btnNo = nullptr;
    std::vector<QPushButton*> buttons;
    QTimer* tmrStart = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void Build();
    int FocusedButton() const;
    // A key's answer: at once, or when the key comes up.
    void AnswerByKey(int key, int result);

    DialogChoice choice_;
    std::function<void(const QString&)> speak_;
    std::function<void()> stopSpeech_;
    std::function<bool()> promptHeard_;
    bool finished_ = false;
    int pendingKey_ = 0;
    int pendingResult_ = 0;
};

// The title and question of a fixed dialog; `letterG` gives the sliding-tile
// game's end dialog ("Hit G to return to the game.").
QString FixedQuestionTitle(FixedQuestion q);
QString FixedQuestionText(FixedQuestion q, bool letterG = false);

}  // namespace korvane
