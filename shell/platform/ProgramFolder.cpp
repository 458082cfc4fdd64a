/*
 * Builds paths under one base folder and seeds the one shared random generator. ProgramFolder
 * picks the base afresh on each call, so a changed override affects only paths built afterwards. A
 * seed override likewise waits for the next SeedProgramRandom call.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <chrono>
#include <optional>
#include <random>

#include "StoredPath.h"

namespace korvane {

namespace {
QString& folderOverride() {
    static QString folder;
    return folder;
}
// Optional, so that 0 counts as a given seed and differs from none.
std::optional<std::uint64_t>& seedOverride() {
    static std::optional<std::uint64_t> seed;
    return seed;
}
}  // namespace

QString ProgramFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramPath(const QString& relative) {
    // An absolute argument comes back unchanged, since filePath joins only relative ones to the
    // folder.
    return QDir(ProgramFolder()).filePath(relative);
}

std::string ProgramFile(const std::string& relative) {
    return ProgramPath(QString::fromStdString(relative)).toStdString();
}

void SetProgramFolder(const QString& folder) { folderOverride() = folder; }

std::string OwnFilePath(const std::string& stored, const std::string& kind, const std::string& defaultName) {
    return OwnFilePathIn(ProgramFile(kind), stored, defaultName);
}

Random& ProgramRandom() {
    static Random random;
    return random;
}

void SeedProgramRandom() {
    if (seedOverride()) {
        ProgramRandom().seed(*seedOverride());
        return;
    }
    // An unset, empty or non-decimal variable leaves ok false and falls through to the clock; "0"
    // is a valid seed.
    bool ok = false;
    const qulonglong env = qEnvironmentVariable("KORVANE_SEED").toULongLong(&ok);
    if (ok) {
        ProgramRandom().seed(env);
        return;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    ProgramRandom().seed(static_cast<std::uint64_t>(now) ^ std::random_device{}());
}

void SetProgramRandomSeed(std::uint64_t seed) { seedOverride() = seed; }
void ClearProgramRandomSeed() { seedOverride().reset(); }

}  // namespace korvane
