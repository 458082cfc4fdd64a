// The start probe: a program's whole shell start (options, sounds, voice,
// window size, music listing and start) followed at once by a greeting, with
// no game behind it. scripts/bench-start --probe times it from the process
// start to the greeting handed to the voice.
//
//   korvane_startprobe PROGRAM     (run from a folder with Sounds and Music)
#include <QApplication>
#include <QDir>

#include "ShellWindow.h"
#include "platform/ProgramFolder.h"

namespace {

class ProbeForm : public korvane::ShellWindow {
public:
    explicit ProbeForm(std::string_view program) : ShellWindow(program) {
        resize(640, 480);
        SetGameName(QStringLiteral("Probe"));
    }
    void LoadOptions() override {
        Options = korvane::ShellOptions{};
        Options.music = 1;
        Window = DesignWindowSizes();
        Scheme = SetBlackOnWhiteScheme();
    }
    void FormCreate() override { SayText("Welcome to Korvane Probe."); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string program = argc > 1 ? argv[1] : "rankdiscard";
    if (!korvane::FindShellProfile(program)) return 2;
    korvane::SetProgramFolder(QDir::currentPath());
    auto* form = new ProbeForm(program);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &korvane::ShellWindow::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    form->Start();
    form->show();
    return app.exec();
}
