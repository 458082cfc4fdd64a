#include <QApplication>

#include "AcesUpWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvane::rankdiscard::AcesUpWindow w;
    w.show();
    w.Start();
    return app.exec();
}
