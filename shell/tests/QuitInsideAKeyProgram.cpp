// A whole program (RunGame) whose player quits while the program is busy:
// N's handler lets pending messages run, and Q, a speaking key and the
// credits key come in meanwhile; a start timer ticks during the farewell.
// The program must say what N began, then its farewell and nothing after
// it, and end with status 0 (run it in the sanitizer build too: the form
// must outlive every handler of its own). Prints what was said and exits
// 1 when it differs.
#include <cstdio>

#include "TestForm.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

QStringList g_said;

struct BusyForm : TestForm {
    TempProgramFolder folder;
    GameTimer tmrStart{this};

    BusyForm() : TestForm("tallybones") {
        tmrStart.setSingleShot(true);
        tmrStart.setInterval(150);  // falls in the farewell
        tmrStart.setOnTimer([this] { SayTextAndWait("Welcome to Korvane Test Game."); });
    }
    ~BusyForm() override { g_said = Recorder(*this).texts(); }

    void FormCreate() override {
        Recorder(*this).setUtteranceMs(200);
        QTimer::singleShot(20, this, [this] { PostKey(*this, 'N'); });
    }

    void FormKeyUp(const KeyEvent& k) override {
        if (k.is(VK_F6)) {
            ShowCredits();
            return;
        }
        if (k.is('N')) {
            tmrStart.start();
            PostKey(*this, 'Q');
            PostKey(*this, 'W');
            PostKey(*this, VK_F6);
            ProcessMessages();  // Q, W and F6 run in here
            SayTextAndWait("The secret code has been generated.");
            SayText("Use numbers for the secret code.");
            return;
        }
        TestForm::FormKeyUp(k);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int status = RunGame<BusyForm>(argc, argv);
    const QStringList expected{"The secret code has been generated.", "Use numbers for the secret code.",
                               "Thank you for playing Korvane Test Game."};
    for (const QString& text : g_said) std::printf("said: %s\n", qPrintable(text));
    if (status != 0 || g_said != expected) {
        std::printf("expected: %s\n", qPrintable(expected.join(" | ")));
        return 1;
    }
    return 0;
}
