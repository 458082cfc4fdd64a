// The idle cost of a program: its main thread's CPU time and wakeups while
// nothing happens, with its window active and then behind another window.
//
// Run by hand under an X server with no window manager, after a full build:
//
//     xvfb-run -a build/bench/shell_idle_bench
//     KORVANE_IDLE_PROGRAMS="tallybones dotlines" xvfb-run -a build/bench/shell_idle_bench
//     KORVANE_IDLE_PROGRAMS=all KORVANE_IDLE_SECONDS=10 xvfb-run -a build/bench/shell_idle_bench
//     KORVANE_IDLE_GAMES_DIR=/elsewhere/build/games xvfb-run -a build/bench/shell_idle_bench
//
// Each program runs from a copy of its folder (so its options and saved
// games stay untouched) with the text voice and no sound unless
// KORVANE_VOICE and KORVANE_AUDIO say otherwise. After its greeting it is
// left alone: first with its own window active (it takes the keyboard at
// its start), then with a window of this process activated over it. The
// counters give, per phase, the main thread's CPU seconds over the period
// and its wakeups a second (its voluntary context switches: each is a sleep
// that a wakeup ends; being preempted by other work is not counted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

const char* const kDrawingPrograms[] = {"kingside", "fieldprobe", "tallybones", "pickbones", "tileboard", "seastrike",
                                        "dotlines", "lettertrail", "sumcapture", "elementfuse", "parcards"};

// The built programs' folders (KORVANE_IDLE_GAMES_DIR measures another build's).
QString GamesDir() {
    const QString other = qEnvironmentVariable("KORVANE_IDLE_GAMES_DIR");
    return other.isEmpty() ? QStringLiteral(KORVANE_GAMES_DIR) : other;
}

int IdleSeconds() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("KORVANE_IDLE_SECONDS", &ok);
    return ok && s > 0 ? s : 20;
}

struct ThreadSample {
    double cpuSeconds = 0;
    long long switches = 0;
};

// The main thread's CPU time (nanoseconds from schedstat where the kernel
// keeps it, else clock ticks from stat) and its voluntary context switches.
std::optional<ThreadSample> SampleMainThread(qint64 pid) {
    const QString task = QStringLiteral("/proc/%1/task/%1/").arg(pid);
    ThreadSample s;
    QFile sched(task + QStringLiteral("schedstat"));
    bool haveCpu = false;
    if (sched.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> f = sched.readAll().simplified().split(' ');
        if (!f.isEmpty() && !f[0].isEmpty()) {
            s.cpuSeconds = f[0].toDouble() / 1e9;
            haveCpu = true;
        }
    }
    if (!haveCpu) {
        QFile stat(task + QStringLiteral("stat"));
        if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray all = stat.readAll();
        const int close = all.lastIndexOf(')');
        if (close < 0) return std::nullopt;
        // After the name: state is field 3; utime and stime are 14 and 15.
        const QList<QByteArray> f = all.mid(close + 2).simplified().split(' ');
        if (f.size() < 13) return std::nullopt;
        s.cpuSeconds = double(f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(task + QStringLiteral("status"));
    if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:")) s.switches = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return s;
}

// Lets this process's own events run for a while (the other window's
// showing and activation).
void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

QApplication& App() {
    static int argc = 1;
    static char name[] = "shell_idle_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A copy of the program's folder: the program and the files beside it
// copied (it finds its folder from its own file), every folder beside it
// linked.
bool LayOutFolder(const QString& from, const QString& to, const QString& program) {
    const QDir source(from);
    for (const QFileInfo& e : source.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            if (!QFile::link(e.absoluteFilePath(), target)) return false;
        } else if (!QFile::copy(e.absoluteFilePath(), target)) {
            return false;
        }
    }
    return QFileInfo(to + QLatin1Char('/') + program).isExecutable();
}

bool Greeted(const QString& transcript) {
    QFile f(transcript);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("say:");
}

struct Phase {
    double cpuSeconds = 0;
    double wakeupsPerSecond = 0;
};

std::optional<Phase> Measure(qint64 pid, int seconds) {
    const auto before = SampleMainThread(pid);
    QElapsedTimer t;
    t.start();
    QThread::sleep(seconds);
    const auto after = SampleMainThread(pid);
    if (!before || !after) return std::nullopt;
    const double elapsed = double(t.nsecsElapsed()) / 1e9;
    return Phase{after->cpuSeconds - before->cpuSeconds, double(after->switches - before->switches) / elapsed};
}

void BM_Idle(benchmark::State& state, const QString& program) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    QApplication& app = App();
    (void)app;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs the xcb platform");
        return;
    }
    const QString folder = GamesDir() + QLatin1Char('/') + program;
    QTemporaryDir dir;
    if (!QFileInfo(folder + QLatin1Char('/') + program).isExecutable() || !dir.isValid() ||
        !LayOutFolder(folder, dir.path(), program)) {
        state.SkipWithError("the program is not built (build everything first)");
        return;
    }
    const int seconds = IdleSeconds();
    for (auto _ : state) {
        const QString transcript = dir.filePath(QStringLiteral("transcript.txt"));
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!env.contains(QStringLiteral("KORVANE_VOICE"))) env.insert(QStringLiteral("KORVANE_VOICE"), QStringLiteral("text"));
        if (!env.contains(QStringLiteral("KORVANE_AUDIO"))) env.insert(QStringLiteral("KORVANE_AUDIO"), QStringLiteral("none"));
        env.insert(QStringLiteral("KORVANE_TRANSCRIPT"), transcript);
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(dir.path());
        game.setStandardOutputFile(QProcess::nullDevice());
        game.setStandardErrorFile(QProcess::nullDevice());
        game.setStandardInputFile(QProcess::nullDevice());
        game.start(dir.filePath(program), {});
        if (!game.waitForStarted(5000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        QElapsedTimer wait;
        wait.start();
        while (!Greeted(transcript) && wait.elapsed() < 20000 && game.state() == QProcess::Running) QThread::msleep(50);
        // The start timers and the first prompts run out.
        QThread::sleep(5);
        if (game.state() != QProcess::Running) {
            state.SkipWithError("the program ended by itself");
            return;
        }
        const auto active = Measure(game.processId(), seconds);

        // Another window takes the keyboard.
        QWidget other;
        other.setWindowTitle(QStringLiteral("Another window"));
        other.resize(300, 200);
        other.show();
        Spin(500);
        other.raise();
        other.activateWindow();
        Spin(1000);
        const bool otherActive = QGuiApplication::focusWindow() == other.windowHandle();
        const auto behind = Measure(game.processId(), seconds);
        other.close();
        Spin(200);

        game.terminate();
        if (!game.waitForFinished(5000)) {
            game.kill();
            game.waitForFinished(2000);
        }
        if (!active || !behind) {
            state.SkipWithError("could not read the main thread's figures");
            return;
        }
        if (!otherActive) {
            state.SkipWithError("the other window did not become active (a window manager refused it?)");
            return;
        }
        state.SetIterationTime(2.0 * seconds);
        state.counters["active_cpu_s"] = active->cpuSeconds;
        state.counters["active_wakeups_per_s"] = active->wakeupsPerSecond;
        state.counters["behind_cpu_s"] = behind->cpuSeconds;
        state.counters["behind_wakeups_per_s"] = behind->wakeupsPerSecond;
    }
}

int RegisterAll() {
    QStringList programs;
    const QString chosen = qEnvironmentVariable("KORVANE_IDLE_PROGRAMS").simplified();
    if (chosen == QLatin1String("all"))
        programs = QDir(GamesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    else if (!chosen.isEmpty())
        programs = chosen.split(QLatin1Char(' '));
    else
        for (const char* p : kDrawingPrograms) programs << QString::fromLatin1(p);
    for (const QString& p : programs)
        benchmark::RegisterBenchmark(("Idle/" + p.toStdString()).c_str(),
                                     [p](benchmark::State& s) { BM_Idle(s, p); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    return int(programs.size());
}

const int registered = RegisterAll();

}  // namespace
