/*
 * Turns a full path kept in a record into a path under a given folder, keeping just its last
 * component, and shortens long paths from the front so that this component survives a fixed-size
 * field.
 */
#include "StoredPath.h"

#include "RecordFile.h"
#include "TextUtil.h"

namespace korvane {

namespace {
std::string NameOf(const std::string& path) {
    std::string name = FileName(path);
    // Both name folders, and ".." joined to kindFolder would lead out of it.
    if (name == "." || name == "..") name.clear();
    return name;
}
std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

std::string OwnFilePathIn(const std::string& kindFolder, const std::string& stored, const std::string& defaultName) {
    const std::string own = Join(kindFolder, NameOf(stored));
    if (defaultName.empty() || FileExists(own)) return own;
    return Join(kindFolder, defaultName);
}

std::string FitStoredPath(const std::string& path, std::size_t capacity) {
    if (path.size() <= capacity) return path;
    const std::size_t least = path.size() - capacity;  // bytes that must go
    const std::size_t slash = path.find('/', least);
    // For "/ab/c.dic" and 6 bytes, least is 3 and "/c.dic" remains. A slash at the very end would
    // leave no name.
    if (slash != std::string::npos && slash < path.size() - 1) return path.substr(slash);
    // A file name longer than the field itself: "/" and its end, from a
    // character's first byte on.
    std::size_t from = least + 1;
    while (from < path.size() && (static_cast<unsigned char>(path[from]) & 0xC0) == 0x80) ++from;
    return "/" + path.substr(from);
}

}  // namespace korvane
