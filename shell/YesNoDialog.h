// The spoken yes/no dialogs: a small modal window whose question is spoken
// 300 ms after it appears and which is answered with the bare keys Y and N
// (G in the sliding-tile game's end dialog). Enter answers No (the default
// button); Escape answers nothing. Closing the window by other means answers
// No, so that dismissing a question never loses a game. Closing stops the
// speech, so an early answer cuts the question off.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace korvane {

inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

// The fixed dialogs of the klondike family and the sliding-tile game.
enum class FixedQuestion { EndGame, RestartGame, NewGame, SaveGame };

class YesNoDialog : public QDialog {
public:
    // `speak` says the question (the program's SayText); `stopSpeech` runs
    // when the dialog closes.
    YesNoDialog(QWidget* parent, const QString& title, const QString& question,
                std::function<void(const QString&)> speak, std::function<void()> stopSpeech,
                const QString& noCaption = QStringLiteral("&No"));

    // Shows the dialog modally; mrYes or mrNo.
    int Ask();

    QLabel* lblPrompt = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
    QTimer* tmrStart = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    std::function<void(const QString&)> speak_;
    std::function<void()> stopSpeech_;
    int noKey_;
    bool finished_ = false;
};

// The title and question of a fixed dialog; `letterG` gives the sliding-tile
// game's end dialog ("Hit G to return to the game.").
QString FixedQuestionTitle(FixedQuestion q);
QString FixedQuestionText(FixedQuestion q, bool letterG = false);

}  // namespace korvane
