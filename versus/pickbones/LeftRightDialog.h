// The end question of the draw game: a small modal window over the layout
// that asks on which end a domino fitting both is played. Its question is
// spoken once it shows; L answers left, R right, Escape cancels, F2 says
// the question again, and the Left and Right arrows move the main
// window's active domino (the domino being played stays). Keys act on
// their release, as in the main window; when it closes the keyboard goes
// back to the main window.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace korvane::pickbones {

inline constexpr int mrLeft = 1001;
inline constexpr int mrRight = 1002;
inline constexpr int mrCancel = 2;

class LeftRightDialog : public QDialog {
public:
    struct Actions {
        std::function<void()> speakQuestion;       // SpeakEndQuestion
        std::function<void(int step)> moveActive;  // MoveActiveDomino
        QWidget* over = nullptr;                   // centred over this surface
        std::function<bool()> questionHeard;       // the question has been spoken to its end
    };
    LeftRightDialog(QWidget* parent, Actions actions);

    // Shows the dialog modally: mrLeft, mrRight or mrCancel.
    int Ask();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Actions actions_;
    bool spoken_ = false;
};

}  // namespace korvane::pickbones
