// The check a program body makes before its application: whether a window
// can open here at all. Where none of the platforms Qt would try opens, Qt
// aborts (a core file, and seven lines ending in advice to reinstall); the
// check says instead in one line what is missing, and the program ends with
// status 1.
//
//   DisplayHold display = RequireGraphicalSession(argc, argv);
//   QApplication app(argc, argv);
//   display.release();
#pragma once

#include <string>

namespace korvane {

// The check's own connection to the X server, held until the application
// has made its own: an X server with no other client resets when its last
// one leaves (Xvfb without -noreset) and refuses connections meanwhile.
class DisplayHold {
public:
    DisplayHold() = default;
    // Takes the connection (closed by `disconnect`) and the library that
    // made it (closed after it).
    DisplayHold(void* library, void* connection, void (*disconnect)(void*))
        : library_(library), connection_(connection), disconnect_(disconnect) {}
    DisplayHold(DisplayHold&& other) noexcept;
    DisplayHold& operator=(DisplayHold&& other) noexcept;
    ~DisplayHold() { release(); }
    void release();

private:
    void* library_ = nullptr;
    void* connection_ = nullptr;
    void (*disconnect_)(void*) = nullptr;
};

// Whether an X server answers at a display; where it does and `hold` is
// given, the connection is kept in it.
using XServerCheck = bool (*)(const std::string& display, DisplayHold* hold);

// Why no window can open here, as a line for standard error ("rankdiscard
// needs a graphical session: DISPLAY is not set", "... cannot connect to
// Wayland display wayland-0, and DISPLAY is not set"), or an empty text.
// The platforms are taken in Qt's order: -platform, else QT_QPA_PLATFORM
// (a list such as "wayland;xcb" is tried in turn), else Wayland where
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is wayland, then X. X opens
// where DISPLAY (or -display) is set and a server answers there; Wayland
// where the compositor's socket (WAYLAND_DISPLAY, by default wayland-0, as
// a full path or in XDG_RUNTIME_DIR) takes a connection, or WAYLAND_SOCKET
// is an open connection. The first that opens ends the check; offscreen and
// every other platform are left to Qt. Where a server answered on X, `hold`
// keeps the connection (closed at once without one). `askX` stands in for
// the X server (nullptr: the server itself is asked).
std::string MissingGraphicalSession(int argc, char** argv, DisplayHold* hold = nullptr, XServerCheck askX = nullptr);
// Says MissingGraphicalSession on standard error and ends the program with
// status 1 where it is not empty; otherwise returns the connection to hold
// until the application is made. Call it before the application: Qt aborts
// where no platform opens.
[[nodiscard]] DisplayHold RequireGraphicalSession(int argc, char** argv);

}  // namespace korvane
