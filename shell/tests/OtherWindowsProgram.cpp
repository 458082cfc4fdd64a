// A whole program (RunGame) that has another window of its own open, one
// that refuses to close, when the player quits: the program ends once its
// farewell is spoken, with status 0. A watchdog ends it with status 3 when
// it runs on.
#include <QCloseEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "TestForm.h"
#include "Watchdog.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

QStringList g_said;

// Like a grid window or a message log whose close only hides it, or asks.
struct StubbornWindow : QWidget {
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

struct FormWithAWindow : TestForm {
    TempProgramFolder folder;
    StubbornWindow other;

    FormWithAWindow() : TestForm("tallybones") {}
    ~FormWithAWindow() override { g_said = Recorder(*this).texts(); }

    void FormCreate() override {
        Recorder(*this).setUtteranceMs(100);
        other.show();
        QTimer::singleShot(50, this, [this] { PostKey(*this, 'Q'); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    EndWhenRunningOn(std::chrono::seconds(10));
    const int status = RunGame<FormWithAWindow>(argc, argv);
    for (const QString& text : g_said) std::printf("said: %s\n", qPrintable(text));
    if (status != 0 || g_said != QStringList{"Thank you for playing Korvane Test Game."}) return 1;
    return 0;
}
