// The credits window (F6): the credit lines as labels, read aloud one after
// the other once the window is up, after which it closes itself. Keys
// pressed meanwhile are kept and handled by the main window afterwards.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QPushButton;
class QTimer;

namespace korvane {

class CreditsDialog : public QDialog {
public:
    struct Setup {
        QStringList spoken;          // the lines, in the order they are read
        QString versionLabel;        // shown under the lines; empty for none
        int startMs = 500;
        bool startOnShow = false;    // the start timer waits for the window to show
        bool closeButton = false;    // a Close button; the window stays until it is used
        bool closeWhenRead = true;
        // Reads one line (returns when it has been spoken); `last` is true
        // for the last line.
        std::function<void(const QString& line, bool last)> read;
        // Receives the keys pressed while the window is up.
        std::function<void(QKeyEvent* event, bool release)> forwardKey;
    };

    CreditsDialog(QWidget* parent, Setup setup);
    QTimer* tmrStart = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void tmrStartTimer();
    Setup setup_;
};

}  // namespace korvane
