#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace korvane {
namespace {

class DesktopOpener : public DocumentOpener {
public:
    bool Open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

}  // namespace

// Under the offscreen platform (tests, a program driven from a terminal)
// there is no desktop to show a page on: the page counts as shown, and no
// browser is started behind the player's back.
class HeadlessOpener : public DocumentOpener {
public:
    bool Open(const QString&) override { return true; }
};

std::unique_ptr<DocumentOpener> CreateDocumentOpener() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::make_unique<HeadlessOpener>();
    return std::make_unique<DesktopOpener>();
}

}  // namespace korvane
