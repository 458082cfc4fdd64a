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

// The program's one random generator. SeedProgramRandom seeds it at start:
// from the clock, or from the seed given to SetProgramRandomSeed or the
// environment variable KORVANE_SEED (tests replay a game this way).
Random& ProgramRandom();
void SeedProgramRandom();
void SetProgramRandomSeed(std::uint64_t seed);
void ClearProgramRandomSeed();

}  // namespace korvane
