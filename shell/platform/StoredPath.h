// Files of the program's own that a record keeps by full path (a word
// game's dictionary). Plain C++, no Qt; ProgramFolder.h applies the rule to
// the running program's folder (OwnFilePath).
#pragma once

#include <cstddef>
#include <string>

namespace korvane {

// The file a stored path stands for: the file of its name in `kindFolder`
// (the program's folder of that kind, "<program folder>/Dictionary"),
// wherever the stored path pointed. A folder moved or copied elsewhere thus
// keeps using, and writing, its own files, never those of the place it came
// from. When `kindFolder` has no plain file of that name and `defaultName`
// is given, the default file of that folder instead; without a default the
// path of the name in `kindFolder` is given all the same (and the caller's
// "cannot be found" names the player's file). Either "/" or "\" ends the
// stored folder.
std::string OwnFilePathIn(const std::string& kindFolder, const std::string& stored,
                          const std::string& defaultName = {});

// A path as a string field of `capacity` bytes keeps it: whole when it fits;
// a longer one as its longest end that begins at a "/" and fits (the end of
// a 300-byte path, "/.../tileboard/Dictionary/Compact.dic"), so that the
// file name survives the cut and OwnFilePathIn finds the file again.
std::string FitStoredPath(const std::string& path, std::size_t capacity);

}  // namespace korvane
