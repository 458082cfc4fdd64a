// Helpers for form tests: a Qt application for the offscreen platform, a
// temporary program folder, the recording voice and sound list of a form,
// keys sent through Qt as the player would press them, and the event loop
// run for a while.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "Shell.h"
#include "ShellWindow.h"
#include "platform/Keys.h"
#include "platform/Voice.h"
#include "platform/Waves.h"

namespace korvane::testing {

// The test program's QApplication (created on first use, offscreen).
void EnsureApp();

// A fresh empty folder used as the program's folder while it lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const { return dir_.path(); }
    std::string file(const std::string& name) const;   // full path of a file in it
    WriteResult write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> read(const std::string& name) const;  // empty when missing

private:
    QTemporaryDir dir_;
};

// The form's recording voice; a form created under KORVANE_VOICE=record has
// one, otherwise one is put in its place.
RecordingVoice& Recorder(Shell& shell);
// The form's silent wave player, which lists the waves it was asked to play.
SilentWavePlayer& SoundRecorder(Shell& shell);

// Keys through Qt, as the window system delivers them. Work a blocking wait
// kept (keys, timer ticks) runs first, as the event loop would have run it
// before the player's next key.
void PressKey(ShellWindow& window, int vk, ShiftState shift = ssNone, bool autoRepeat = false);
void ReleaseKey(ShellWindow& window, int vk, ShiftState shift = ssNone, bool autoRepeat = false);
// Press and release.
void TapKey(ShellWindow& window, int vk, ShiftState shift = ssNone);
// Several keys tapped in turn (letters and digits as characters: "N", "12").
void TypeKeys(ShellWindow& window, const std::string& keys);
// A key held down: the press, `repeats` auto-repeated release/press pairs
// as X11 sends them, and the final release.
void HoldKey(ShellWindow& window, int vk, int repeats, ShiftState shift = ssNone);
// Queues a press and release to arrive later from the event loop (for keys
// that must arrive during a blocking wait).
void PostKey(ShellWindow& window, int vk, ShiftState shift = ssNone);
// The same with the window system's time stamps: pressed at `ms`, let go 30
// ms later (keys whose distances in time matter).
void PostKeyAt(ShellWindow& window, int vk, quint64 ms, ShiftState shift = ssNone);

// Asks the window to close as the window manager does (its close button,
// the taskbar, a logout): a close event from outside the program, which
// arrives from the event loop after the keys posted before it.
void CloseFromOutside(ShellWindow& window);

// Runs the main event loop for ms milliseconds (timers fire, kept keys are
// handled). Not a blocking wait.
void RunEventLoop(int ms);
// Runs the loop until done() or ms have passed; returns done().
bool RunEventLoopUntil(const std::function<bool()>& done, int ms);

}  // namespace korvane::testing
