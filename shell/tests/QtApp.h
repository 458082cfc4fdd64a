// A QApplication for the widget tests (the offscreen platform).
#pragma once

#include <QApplication>

namespace korvane::testing {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "korvane_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = qApp ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *app;
}

}  // namespace korvane::testing
