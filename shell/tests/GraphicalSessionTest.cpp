// The check RunGame makes before the application: where Qt would take X
// and no X display answers, the line said instead of Qt's abort.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ShellWindow.h"

using namespace korvane;

namespace {
// Sets the three variables for one case and puts them back after it.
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
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
}  // namespace

TEST(GraphicalSession, LeftToQtUnlessXIsMissing) {
    struct Case {
        const char* what;
        std::optional<std::string> platform, wayland, display;
        std::vector<std::string> args;
        std::string said;  // empty: Qt goes on
    };
    const std::optional<std::string> none;
    const std::string needs = "tallybones needs a graphical session: ";
    const Case cases[] = {
        {"nothing set", none, none, none, {}, needs + "DISPLAY is not set (nor WAYLAND_DISPLAY)"},
        {"empty display", none, std::string(), std::string(), {}, needs + "DISPLAY is not set (nor WAYLAND_DISPLAY)"},
        {"x chosen, none set", "xcb", none, none, {}, needs + "DISPLAY is not set"},
        {"x chosen, only wayland", "xcb", "wayland-0", none, {}, needs + "DISPLAY is not set"},
        {"no server there", none, none, ":9871", {}, needs + "cannot connect to display :9871"},
        {"no server given on the command line", "xcb", none, none, {"-display", ":9872"},
         needs + "cannot connect to display :9872"},
        {"offscreen (the tests)", "offscreen", none, none, {}, ""},
        {"wayland chosen", "wayland", "wayland-0", none, {}, ""},
        {"a list naming wayland", "wayland;xcb", none, none, {}, ""},
        {"a wayland session", none, "wayland-0", none, {}, ""},
        {"offscreen on the command line", none, none, none, {"-platform", "offscreen"}, ""},
    };
    Environment keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment::Set("QT_QPA_PLATFORM", c.platform);
        Environment::Set("WAYLAND_DISPLAY", c.wayland);
        Environment::Set("DISPLAY", c.display);
        std::vector<std::string> args{"/games/tallybones/tallybones"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        EXPECT_EQ(MissingGraphicalSession(int(argv.size()), argv.data()), c.said);
    }
}
