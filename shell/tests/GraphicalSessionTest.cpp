// The check RunGame makes before the application: where no platform Qt
// would try opens (no X server, no Wayland compositor), the line said
// instead of Qt's abort.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GraphicalSession.h"

using namespace korvane;

namespace {
constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY",
                                  "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "WAYLAND_SOCKET"};

// Sets the variables for one case and puts them back after it.
class Environment {
public:
    Environment() {
        for (const char* name : kNames)
            if (const char* v = std::getenv(name)) saved_.push_back({name, std::string(v)});
            else saved_.push_back({name, std::nullopt});
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A socket bound at `path`; listening where asked.
int BoundSocket(const std::string& path, bool listening) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    if (listening) EXPECT_EQ(listen(fd, 4), 0);
    return fd;
}

// Runtime folders of a Wayland session: in `runtime` a compositor listens
// at live-0, one that died left dead-0, deaf-0 is bound and takes no
// connection, and nothing is at wayland-0; in `session` a compositor
// listens at wayland-0.
class WaylandSockets {
public:
    WaylandSockets() {
        // Short paths: a socket's path has room for 107 bytes.
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-wl-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        std::filesystem::create_directory(root_ + "/r");
        std::filesystem::create_directory(root_ + "/s");
        live_ = BoundSocket(runtime() + "/live-0", true);
        close(BoundSocket(runtime() + "/dead-0", true));
        deaf_ = BoundSocket(runtime() + "/deaf-0", false);
        session_ = BoundSocket(session() + "/wayland-0", true);
    }
    ~WaylandSockets() {
        for (int fd : {live_, deaf_, session_}) close(fd);
        std::filesystem::remove_all(root_);
    }
    std::string runtime() const { return root_ + "/r"; }
    std::string session() const { return root_ + "/s"; }
    int live() const { return live_; }

private:
    std::string root_;
    int live_ = -1, deaf_ = -1, session_ = -1;
};

// An X server answers at :5 and nowhere else.
bool XAtFive(const std::string& display, DisplayHold*) { return display == ":5"; }
}  // namespace

TEST(GraphicalSession, SaysWhatIsMissingWhereNoPlatformOpens) {
    WaylandSockets wayland;
    struct Case {
        const char* what;
        std::optional<std::string> platform, waylandDisplay, display;
        std::vector<std::string> args;
        std::string said;  // empty: Qt goes on
        bool xStandIn = false;  // X answers at :5 only; otherwise the display's server is asked
        std::optional<std::string> runtime = std::nullopt, session = std::nullopt, waylandSocket = std::nullopt;
    };
    const std::optional<std::string> none;
    const std::string r = wayland.runtime();
    const std::string needs = "tallybones needs a graphical session: ";
    const std::string noX = ", and DISPLAY is not set";
    const Case cases[] = {
        {"nothing set", none, none, none, {}, needs + "DISPLAY is not set (nor WAYLAND_DISPLAY)"},
        {"empty display", none, std::string(), std::string(), {}, needs + "DISPLAY is not set (nor WAYLAND_DISPLAY)",
         false, r},
        {"x chosen, none set", "xcb", none, none, {}, needs + "DISPLAY is not set"},
        {"x chosen, only wayland", "xcb", "live-0", none, {}, needs + "DISPLAY is not set", false, r},
        {"no server there", none, none, ":9871", {}, needs + "cannot connect to display :9871"},
        {"no server given on the command line", "xcb", none, none, {"-display", ":9872"},
         needs + "cannot connect to display :9872"},
        {"offscreen (the tests)", "offscreen", none, none, {}, ""},
        {"offscreen on the command line", none, none, none, {"-platform", "offscreen"}, ""},
        {"a wayland session", none, "live-0", none, {}, "", false, r},
        {"wayland chosen", "wayland", "live-0", none, {}, "", false, r},
        {"wayland by full path, no runtime folder", none, r + "/live-0", none, {}, ""},
        {"wayland chosen, the default name", "wayland", none, none, {}, "", false, wayland.session()},
        {"a wayland session without its name", none, none, none, {}, "", false, wayland.session(), "wayland"},
        {"a connection handed over", "wayland", "dead-0", none, {}, "", false, r, none,
         std::to_string(wayland.live())},
        // No compositor behind the name, nothing to fall back to.
        {"a name with no socket", none, "wayland-7", none, {},
         needs + "cannot connect to Wayland display wayland-7" + noX, false, r},
        {"a compositor that died", none, "dead-0", none, {}, needs + "cannot connect to Wayland display dead-0" + noX,
         false, r},
        {"a socket taking no connection", none, "deaf-0", none, {},
         needs + "cannot connect to Wayland display deaf-0" + noX, false, r},
        {"wayland chosen, nothing there", "wayland", none, none, {},
         needs + "cannot connect to Wayland display wayland-0", false, r},
        {"a session type of wayland, nothing there", none, none, none, {},
         needs + "cannot connect to Wayland display wayland-0" + noX, false, r, "wayland"},
        {"a list: wayland, then x", "wayland;xcb", none, ":9871", {},
         needs + "cannot connect to Wayland display wayland-0, and cannot connect to display :9871", false, r},
        {"no runtime folder (a text console's login)", none, "live-0", none, {},
         needs + "cannot connect to Wayland display live-0 (XDG_RUNTIME_DIR is not set)" + noX},
        // X behind a dead Wayland name: Qt falls back to it, unless Wayland was chosen.
        {"a dead wayland name beside x", none, "dead-0", ":5", {}, "", true, r},
        {"wayland chosen beside x", "wayland", "dead-0", ":5", {}, needs + "cannot connect to Wayland display dead-0",
         true, r},
    };
    Environment keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment::Set("QT_QPA_PLATFORM", c.platform);
        Environment::Set("WAYLAND_DISPLAY", c.waylandDisplay);
        Environment::Set("DISPLAY", c.display);
        Environment::Set("XDG_RUNTIME_DIR", c.runtime);
        Environment::Set("XDG_SESSION_TYPE", c.session);
        Environment::Set("WAYLAND_SOCKET", c.waylandSocket);
        std::vector<std::string> args{"/games/tallybones/tallybones"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        EXPECT_EQ(MissingGraphicalSession(int(argv.size()), argv.data(), nullptr, c.xStandIn ? XAtFive : nullptr),
                  c.said);
    }
}
