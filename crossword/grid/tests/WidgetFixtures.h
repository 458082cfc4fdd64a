// Helpers of the grid widget tests: an offscreen application and a script
// of actions run on the modal windows as they open.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "GridFixtures.h"
#include "XWordGridWidget.h"

namespace xword::testing {

inline void EnsureApp() {
    static int argc = 1;
    static char name[] = "crossword_grid_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Runs one action on each modal window that opens, in order; a window
// opened with no action left is rejected so that no test can hang.
class ModalScript : public QObject {
public:
    using Action = std::function<void(QWidget*)>;
    explicit ModalScript(std::deque<Action> actions) : actions_(std::move(actions)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int Ran() const { return ran_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last_) return;
        last_ = modal;
        ++ran_;
        if (actions_.empty()) {
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        Action a = actions_.front();
        actions_.pop_front();
        a(modal);
    }
    std::deque<Action> actions_;
    QTimer timer_;
    QWidget* last_ = nullptr;
    int ran_ = 0;
};

// A grid widget whose messages are kept (no message box opens).
struct WidgetHarness {
    WidgetHarness() {
        EnsureApp();
        widget = std::make_unique<TXWordGridWidget>();
        widget->Grid().OnMessage = [this](const std::string& t, TMessageKind) { messages.push_back(t); };
        widget->Grid().SetAutoAddToDictionary(false);
    }
    TXWordGrid& Grid() { return widget->Grid(); }
    // The grid of these rows in solve mode, every word clued.
    void Solve(const std::vector<std::string>& rows, const std::string& clue = "Clue") {
        MakeGrid(Grid(), rows);
        Grid().SetGridMode(xgmSolution);
        Grid().SetGridMode(xgmClue);
        ClueAll(Grid(), clue);
        Grid().SetGridMode(xgmSolve);
        ASSERT_EQ(Grid().GridMode(), xgmSolve);
    }
    std::unique_ptr<TXWordGridWidget> widget;
    std::vector<std::string> messages;
};

}  // namespace xword::testing
