#include "GraphicalSession.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace korvane {

DisplayHold::DisplayHold(DisplayHold&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)),
      connection_(std::exchange(other.connection_, nullptr)),
      disconnect_(std::exchange(other.disconnect_, nullptr)) {}

DisplayHold& DisplayHold::operator=(DisplayHold&& other) noexcept {
    if (this != &other) {
        release();
        library_ = std::exchange(other.library_, nullptr);
        connection_ = std::exchange(other.connection_, nullptr);
        disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
}

void DisplayHold::release() {
    if (connection_ && disconnect_) disconnect_(connection_);
    if (library_) dlclose(library_);
    library_ = connection_ = nullptr;
    disconnect_ = nullptr;
}

namespace {
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

using XConnect = void* (*)(const char*, int*);
using XHasError = int (*)(void*);
using XDisconnect = void (*)(void*);

// Qt's X platform links the library, so it is at hand. Without it nothing
// can be told: the server counts as answering and Qt decides.
bool AskXServer(const std::string& display, DisplayHold* hold) {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb) return true;
    const auto connect = reinterpret_cast<XConnect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<XHasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<XDisconnect>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        dlclose(xcb);
        return true;
    }
    void* connection = connect(display.c_str(), nullptr);  // never null: an error connection at worst
    const bool answers = connection && hasError(connection) == 0;
    if (answers && hold) {
        *hold = DisplayHold(xcb, connection, disconnect);
        return true;
    }
    if (connection) disconnect(connection);
    dlclose(xcb);
    return answers;
}

// Whether a Wayland compositor takes a connection, found as the Wayland
// client library finds it; what is missing in `why` where none does.
bool AskWaylandCompositor(std::string* why) {
    if (const auto passed = Env("WAYLAND_SOCKET")) {  // a connection handed over by the compositor
        char* end = nullptr;
        errno = 0;
        const long fd = std::strtol(passed->c_str(), &end, 10);
        if (errno == 0 && end != passed->c_str() && *end == '\0' && fd >= 0 && fd <= INT_MAX &&
            fcntl(int(fd), F_GETFD) != -1)
            return true;
        *why = "WAYLAND_SOCKET " + *passed + " is not an open connection";
        return false;
    }
    const std::string name = Env("WAYLAND_DISPLAY").value_or("wayland-0");
    if (name.empty()) {
        *why = "WAYLAND_DISPLAY is empty";
        return false;
    }
    const std::string cannot = "cannot connect to Wayland display " + name;
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = Env("XDG_RUNTIME_DIR").value_or("");
        if (runtime.empty() || runtime.front() != '/') {
            *why = cannot +
                   (runtime.empty() ? " (XDG_RUNTIME_DIR is not set)" : " (XDG_RUNTIME_DIR is not a full path)");
            return false;
        }
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool answers = false;
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Not blocking: a compositor that listens but is slow to take
        // connections still counts as there.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return true;  // nothing can be told
        answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN;
        close(fd);
    }
    if (!answers) *why = cannot;
    return answers;
}

// A platform named in a list: its name before any arguments (":..."),
// lower case, as Qt takes it.
std::string PlatformName(const std::string& entry) {
    std::string name = entry.substr(0, entry.find(':'));
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(';', at), list.size());
        if (end > at) names.push_back(PlatformName(list.substr(at, end - at)));
        at = end + 1;
    }
    return names;
}
}  // namespace

std::string MissingGraphicalSession(int argc, char** argv, DisplayHold* hold, XServerCheck askX) {
    std::string platform = Env("QT_QPA_PLATFORM").value_or("");
    std::string display = Env("DISPLAY").value_or("");
    for (int i = 1; i + 1 < argc; ++i) {  // Qt's own options win over the variables
        std::string option = argv[i];
        if (option.rfind("--", 0) == 0) option.erase(0, 1);
        if (option == "-platform") platform = argv[i + 1];
        if (option == "-display") display = argv[i + 1];
    }
    std::vector<std::string> platforms = SplitList(platform);
    const bool chosen = !platforms.empty();
    const bool waylandNamed = !Env("WAYLAND_DISPLAY").value_or("").empty();
    if (!chosen) {
        // Qt's own choice: Wayland first where the session names it, X behind.
        if (Env("WAYLAND_DISPLAY") || Env("XDG_SESSION_TYPE") == "wayland") platforms.push_back("wayland");
        platforms.push_back("xcb");
    }
    std::vector<std::string> missing;
    const auto note = [&missing](const std::string& why) {
        if (std::find(missing.begin(), missing.end(), why) == missing.end()) missing.push_back(why);
    };
    for (const std::string& name : platforms) {
        if (name == "xcb") {
            if (display.empty()) {
                // No Wayland display named either: as plain as it can be said.
                note(!chosen && !waylandNamed && missing.empty() ? "DISPLAY is not set (nor WAYLAND_DISPLAY)"
                                                                 : "DISPLAY is not set");
            } else if ((askX ? askX : AskXServer)(display, hold)) {
                return {};
            } else {
                note("cannot connect to display " + display);
            }
        } else if (name.rfind("wayland", 0) == 0) {
            std::string why;
            if (AskWaylandCompositor(&why)) return {};
            // An empty WAYLAND_DISPLAY names no compositor: where it only set
            // off Qt's try of Wayland, X's line says enough.
            if (chosen || why != "WAYLAND_DISPLAY is empty") note(why);
        } else {
            return {};  // offscreen and the others: Qt's to open
        }
    }
    std::string program = argc > 0 && argv[0] ? argv[0] : "this program";
    if (const std::size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
    std::string line = program + " needs a graphical session: ";
    for (std::size_t i = 0; i < missing.size(); ++i) line += (i ? ", and " : "") + missing[i];
    return line;
}

DisplayHold RequireGraphicalSession(int argc, char** argv) {
    DisplayHold hold;
    const std::string missing = MissingGraphicalSession(argc, argv, &hold);
    if (missing.empty()) return hold;
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::exit(1);
}

}  // namespace korvane
