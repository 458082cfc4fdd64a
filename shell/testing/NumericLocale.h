// A German numeric locale (decimal comma) for the length of a test, as a
// player's LANG or LC_NUMERIC gives it: the C library's formatting then
// writes "1,50". Plain C++; Qt's default locale is the test's to set.
//
//   GermanNumbers german;
//   if (!german.active()) GTEST_SKIP() << GermanNumbers::kMissing;
#pragma once

#include <clocale>
#include <string>

namespace korvane {

class GermanNumbers {
public:
    static constexpr const char* kMissing =
        "this machine has no German locale (de_DE.UTF-8); the decimals are not checked under one";

    GermanNumbers() {
        if (const char* now = std::setlocale(LC_NUMERIC, nullptr)) previous_ = now;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                break;
            }
    }
    ~GermanNumbers() {
        if (active_) std::setlocale(LC_NUMERIC, previous_.c_str());
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    bool active() const { return active_; }

private:
    std::string previous_ = "C";
    bool active_ = false;
};

}  // namespace korvane
