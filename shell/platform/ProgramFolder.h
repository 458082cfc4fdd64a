// Every path a program uses is built from the folder of the running program,
// never from the current directory.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "Random.h"

namespace korvane {

// The running program's folder (tests may set another one).
QString ProgramFolder();
// A path below the program's folder: ProgramPath("Sounds/GameStart.wav").
QString ProgramPath(const QString& relative);
// The same as a std::string for the record-file helpers.
std::string ProgramFile(const std::string& relative);
// Tests: use this folder instead of the program's (empty restores it).
void SetProgramFolder(const QString& folder);
// A file of the program's own that a record keeps by full path: the file of
// the stored path's name in the program's folder of its kind
// (OwnFilePath(stored, "Dictionary", "Compact.dic") is
// "<program folder>/Dictionary/<name>"), wherever the stored path pointed
// (a folder moved or copied), with `defaultName` when given and that name is
// not there. Write it back with FitStoredPath (StoredPath.h).
std::string OwnFilePath(const std::string& stored, const std::string& kind, const std::string& defaultName = {});

// The program's one random generator. SeedProgramRandom seeds it at start:
// from the clock, or from the seed given to SetProgramRandomSeed or the
// environment variable KORVANE_SEED (tests replay a game this way).
Random& ProgramRandom();
void SeedProgramRandom();
void SetProgramRandomSeed(std::uint64_t seed);
void ClearProgramRandomSeed();

}  // namespace korvane
