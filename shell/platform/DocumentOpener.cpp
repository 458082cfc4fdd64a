#include "DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvane {
namespace {

class DesktopOpener : public DocumentOpener {
public:
    bool Open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

}  // namespace

std::unique_ptr<DocumentOpener> CreateDocumentOpener() { return std::make_unique<DesktopOpener>(); }

}  // namespace korvane
