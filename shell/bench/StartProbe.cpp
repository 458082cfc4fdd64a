// The start probe: a program's whole shell start (options, sounds, voice,
// window size, music listing and start) followed at once by a greeting, with
// no game behind it. scripts/bench-start --probe times it from the process
// start to the greeting handed to the voice.
//
//   korvane_startprobe PROGRAM [--no-music] [--say TEXT] [--repeat MS] [--say-lines]
//       (run from a folder with Sounds and Music)
//
// The audio tests use the options: --no-music keeps the music off, --say
// greets with TEXT instead, --repeat says "Text N." every MS milliseconds
// after the greeting (N counting from 2), --say-lines says each line that
// comes on standard input, as a key's answer would be said.
#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <cstdlib>
#include <unistd.h>

#include "ShellWindow.h"
#include "platform/ProgramFolder.h"

namespace {

struct ProbeSettings {
    bool music = true;
    QString greeting = QStringLiteral("Welcome to Korvane Probe.");
    int repeatMs = 0;
    bool sayLines = false;
};

class ProbeForm : public korvane::ShellWindow {
public:
    ProbeForm(std::string_view program, ProbeSettings settings) : ShellWindow(program), settings_(settings) {
        resize(640, 480);
        SetGameName(QStringLiteral("Probe"));
        repeat_.setInterval(settings_.repeatMs > 0 ? settings_.repeatMs : 1000);
        repeat_.setOnTimer([this] { SayText(QStringLiteral("Text %1.").arg(++said_)); });
    }
    void LoadOptions() override {
        Options = korvane::ShellOptions{};
        Options.music = settings_.music ? 1 : 0;
        Window = DesignWindowSizes();
        Scheme = SetBlackOnWhiteScheme();
    }
    void FormCreate() override {
        SayText(settings_.greeting);
        if (settings_.repeatMs > 0) repeat_.start();
        if (settings_.sayLines) {
            lines_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(lines_, &QSocketNotifier::activated, this, [this] { readLines(); });
        }
    }

private:
    void readLines() {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            lines_->setEnabled(false);
            return;
        }
        pending_.append(buffer, int(n));
        for (int end; (end = pending_.indexOf('\n')) >= 0;) {
            SayText(QString::fromUtf8(pending_.left(end)));
            pending_.remove(0, end + 1);
        }
    }

    QSocketNotifier* lines_ = nullptr;
    QByteArray pending_;
    ProbeSettings settings_;
    korvane::GameTimer repeat_{this};
    int said_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string program = argc > 1 ? argv[1] : "rankdiscard";
    if (!korvane::FindShellProfile(program)) return 2;
    ProbeSettings settings;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--no-music"))
            settings.music = false;
        else if (arg == QLatin1String("--say") && i + 1 < argc)
            settings.greeting = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--repeat") && i + 1 < argc)
            settings.repeatMs = std::atoi(argv[++i]);
        else if (arg == QLatin1String("--say-lines"))
            settings.sayLines = true;
        else
            return 2;
    }
    korvane::SetProgramFolder(QDir::currentPath());
    auto* form = new ProbeForm(program, settings);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &korvane::ShellWindow::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    form->Start();
    form->show();
    return app.exec();
}
