// Hands a document to the desktop (the help pages open in the browser).
#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace korvane {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens the file with the desktop's program for it; false when that
    // could not be started.
    virtual bool Open(const QString& path) = 0;
};

// The desktop's opener (QDesktopServices).
std::unique_ptr<DocumentOpener> CreateDocumentOpener();

// For tests: remembers what it was asked to open.
class FakeDocumentOpener : public DocumentOpener {
public:
    bool Open(const QString& path) override {
        opened.push_back(path);
        return succeed;
    }
    bool succeed = true;
    std::vector<QString> opened;
};

}  // namespace korvane
