/*
 * Builds and delivers the input that form tests need inside one process. Each key starts in
 * makeKey: the pressing helpers pass it through send, which delivers it before returning, while
 * the posting helpers queue it for a later turn of the event loop. A test that posts input must
 * therefore run the loop, or enter a wait, before it looks at the result. The voice and wave
 * helpers swap recording devices into the form, and those stay there for later calls.
 */
#include "ShellTesting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/Waits.h"

namespace korvane::testing {

void EnsureApp() {
    // One application serves every test in the process, so a repeated call returns here and leaves
    // the environment alone.
    if (QCoreApplication::instance()) return;
    // Set before the application is built, because Qt picks its platform in the constructor. A
    // value already in the environment wins, so a run can choose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORVANE_VOICE")) qputenv("KORVANE_VOICE", "record");
    if (qEnvironmentVariableIsEmpty("KORVANE_AUDIO")) qputenv("KORVANE_AUDIO", "none");
    // Static because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "korvane-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the test program ends
}

TempProgramFolder::TempProgramFolder() { SetProgramFolder(dir_.path()); }
// The body runs before dir_ is destroyed, so the program folder is reset before the directory is
// deleted.
TempProgramFolder::~TempProgramFolder() { SetProgramFolder(QString()); }

std::string TempProgramFolder::file(const std::string& name) const {
    return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString();
}

WriteResult TempProgramFolder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return WriteFileAtomic(file(name), bytes);
}

std::vector<std::uint8_t> TempProgramFolder::read(const std::string& name) const {
    auto bytes = ReadWholeFile(file(name));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

RecordingVoice& Recorder(Shell& shell) {
    // A recorder already in place is returned with what it has recorded, so texts add up over
    // several calls until the test clears them.
    if (auto* r = dynamic_cast<RecordingVoice*>(&shell.voice())) return *r;
    shell.setVoice(std::make_unique<RecordingVoice>());
    return static_cast<RecordingVoice&>(shell.voice());
}

SilentWavePlayer& SoundRecorder(Shell& shell) {
    if (auto* w = dynamic_cast<SilentWavePlayer*>(&shell.waves())) return *w;
    shell.setWaves(std::make_unique<SilentWavePlayer>());
    return static_cast<SilentWavePlayer&>(shell.waves());
}

namespace {
// The caller owns the returned event: send deletes it itself, while postEvent takes it over.
QKeyEvent* makeKey(QEvent::Type type, int vk, ShiftState shift, bool autoRepeat) {
    const QtKeyFor q = QtKeyFromVirtualKey(vk);
    Qt::KeyboardModifiers mods = QtModifiersFrom(shift);
    if (q.keypad) mods |= Qt::KeypadModifier;
    QString text;
    // Letters carry the text a keyboard would give: 78 is "n" without Shift (78 - 65 + 97 = 110)
    // and "N" with it. Keys other than letters, digits and space keep an empty text.
    if (vk >= VK_A && vk <= VK_Z) text = QChar(shift.has(ssShift) ? vk : vk - 'A' + 'a');
    if (vk >= VK_0 && vk <= VK_9) text = QChar(vk);
    if (vk == VK_SPACE) text = QStringLiteral(" ");
    return new QKeyEvent(type, q.key, mods, text, autoRepeat);
}

void send(ShellWindow& w, QEvent::Type type, int vk, ShiftState shift, bool autoRepeat) {
    // What a wait kept would have run before a player's next key arrives.
    if (!InBlockingWait()) RunDeferredWork();
    // sendEvent does not take ownership and returns once the event is handled, so the event is
    // freed here.
    std::unique_ptr<QKeyEvent> e(makeKey(type, vk, shift, autoRepeat));
    QCoreApplication::sendEvent(&w, e.get());
}
}  // namespace

void PressKey(ShellWindow& w, int vk, ShiftState shift, bool autoRepeat) {
    send(w, QEvent::KeyPress, vk, shift, autoRepeat);
}

void ReleaseKey(ShellWindow& w, int vk, ShiftState shift, bool autoRepeat) {
    send(w, QEvent::KeyRelease, vk, shift, autoRepeat);
}

void TapKey(ShellWindow& w, int vk, ShiftState shift) {
    PressKey(w, vk, shift);
    ReleaseKey(w, vk, shift);
}

void TypeKeys(ShellWindow& w, const std::string& keys) {
    for (char c : keys) {
        // Letter keys have the codes of the capitals, so "n" and "N" both tap key 78, without
        // Shift.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c == ' ')
            TapKey(w, VK_SPACE);
        else
            TapKey(w, static_cast<unsigned char>(c));
    }
}

void HoldKey(ShellWindow& w, int vk, int repeats, ShiftState shift) {
    PressKey(w, vk, shift);
    // With repeats = 2 the form gets six events: press, release, press, release, press, release.
    // The four in the middle are marked as auto-repeat; 0 repeats is a plain tap.
    for (int i = 0; i < repeats; ++i) {
        ReleaseKey(w, vk, shift, true);
        PressKey(w, vk, shift, true);
    }
    ReleaseKey(w, vk, shift);
}

void PostKey(ShellWindow& w, int vk, ShiftState shift) {
    QCoreApplication::postEvent(&w, makeKey(QEvent::KeyPress, vk, shift, false));
    QCoreApplication::postEvent(&w, makeKey(QEvent::KeyRelease, vk, shift, false));
}

void PostKeyAt(ShellWindow& w, int vk, quint64 ms, ShiftState shift) {
    QKeyEvent* press = makeKey(QEvent::KeyPress, vk, shift, false);
    QKeyEvent* release = makeKey(QEvent::KeyRelease, vk, shift, false);
    press->setTimestamp(ms);
    // Only the stamps differ: with ms = 1000 they read 1000 and 1030, yet both events are queued
    // at once and no real time passes between them.
    release->setTimestamp(ms + 30);
    QCoreApplication::postEvent(&w, press);
    QCoreApplication::postEvent(&w, release);
}

void CloseFromOutside(ShellWindow& w) {
    // The window system's close reaches the window as a spontaneous event,
    // from the event loop, after what was posted before it.
    QMetaObject::invokeMethod(
        &w,
        [target = QPointer<QWindow>(w.windowHandle())] {
            // Empty when the window had no native handle at the time of the call, or has lost it
            // since; nothing is sent then.
            if (!target) return;
            QCloseEvent event;
            QSpontaneKeyEvent::setSpontaneous(&event);
            // Calls notify directly because sendEvent would clear the spontaneous mark set above.
            QCoreApplication::instance()->notify(target, &event);
        },
        Qt::QueuedConnection);
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool RunEventLoopUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested several times a turn, so it should be cheap and free of side
    // effects. With ms = 0 no events are processed.
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // With nothing kept, a 2 ms loop lets timers and new events arrive without spinning; kept
        // work skips this pause and goes straight to the next turn.
        if (!HasDeferredWork() && !done()) {
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    // Asked once more, so a condition met in the last turn counts even if the time has run out.
    return done();
}

}  // namespace korvane::testing
