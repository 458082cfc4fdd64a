// A German numeric locale (decimal comma) for the length of a test, as a
// player's LANG or LC_NUMERIC gives it: the C library's formatting then
// writes "1,50". Plain C++; Qt's default locale is the test's to set.
//
//   GermanNumbers german;
//   if (!german.active()) GTEST_SKIP() << german.why();
//
// The locale is the suite's own, made into the build folder when the build
// is configured (link korvane_locale_testing), so it is there on a machine
// that has no German locale installed; the machine's own is the stand-by.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#ifndef KORVANE_TEST_LOCALES
#define KORVANE_TEST_LOCALES ""
#endif
#ifndef KORVANE_TEST_LOCALE_MISSING
#define KORVANE_TEST_LOCALE_MISSING ""
#endif

namespace korvane {

class GermanNumbers {
public:
    GermanNumbers() {
        if (const char* now = std::setlocale(LC_NUMERIC, nullptr)) previous_ = now;
        if (const char* path = std::getenv("LOCPATH")) locpath_ = path;
        const std::string suite = KORVANE_TEST_LOCALES;
        if (!suite.empty()) {
            setenv("LOCPATH", suite.c_str(), 1);
            active_ = Take();
            if (!active_) RestoreLocpath();
        }
        if (!active_) active_ = Take();
    }
    ~GermanNumbers() {
        if (active_) {
            std::setlocale(LC_NUMERIC, previous_.c_str());
            RestoreLocpath();
        }
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    bool active() const { return active_; }
    // Why no German locale could be taken, for the test's skip.
    std::string why() const {
        const std::string missing = KORVANE_TEST_LOCALE_MISSING;
        if (!missing.empty()) return "no German locale for the tests: " + missing;
        if (std::string(KORVANE_TEST_LOCALES).empty())
            return "this machine has no German locale (de_DE.UTF-8), and the test has none of the suite's "
                   "(link korvane_locale_testing)";
        return "the suite's German locale in " + std::string(KORVANE_TEST_LOCALES) +
               " did not load, nor has this machine one (configure the build again to remake it)";
    }

private:
    // A German locale whose decimal point really is a comma.
    bool Take() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (!std::setlocale(LC_NUMERIC, name)) continue;
            char text[8];
            std::snprintf(text, sizeof text, "%.1f", 1.5);
            if (std::string(text) == "1,5") return true;
            std::setlocale(LC_NUMERIC, previous_.c_str());
        }
        return false;
    }
    void RestoreLocpath() {
        if (locpath_) setenv("LOCPATH", locpath_->c_str(), 1);
        else unsetenv("LOCPATH");
    }

    std::string previous_ = "C";
    std::optional<std::string> locpath_;
    bool active_ = false;
};

}  // namespace korvane
