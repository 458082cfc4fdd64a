// The named sound effects of every program, in the order of its wave list.
// The build synthesises one "<Name>.wav" per name into the program's Sounds
// folder.
#pragma once

#include <string>
#include <vector>

namespace korvane::assets {

// The wave names of `program` (the main list first, then any second list);
// empty when the program is unknown.
std::vector<std::string> WaveNamesOf(const std::string& program);

// Every program that has a wave list.
std::vector<std::string> ProgramsWithWaves();

}  // namespace korvane::assets
