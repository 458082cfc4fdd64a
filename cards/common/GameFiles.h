// The files of the key-again card frame: a one-record options file and a
// tagged saved game. The saved game is one record: a short string tag of
// six characters (length byte 6, the game's code and three digits), one
// pad byte, then the game record.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RecordFile.h"

namespace korvane::cards {

inline constexpr std::size_t kSavedGameTagSize = 7;
inline constexpr std::size_t kSavedGameHeaderSize = 8;  // tag and pad byte

// The texts of the saved-game routines, spoken exactly so.
inline constexpr std::string_view kOlderFormatDeleted =
    "Your saved game is in an older format and cannot be opened. It has been deleted.";
inline constexpr std::string_view kCannotOpenSavedGame = "Error. Cannot open your saved game file!";
inline constexpr std::string_view kNoGameToResume = "There is no game to resume.";
inline constexpr std::string_view kOldVersionCannotResume = "The saved game is an old version and cannot be resumed.";
inline constexpr std::string_view kResumeReadError = "ERROR: Cannot open your saved game file!";
inline constexpr std::string_view kGameSaved = "Game saved!";
inline constexpr std::string_view kSaveFailed = "Error. Your game could not be saved!";

// Checks a whole saved-game record (tag included) beyond its size: every
// count, index and state byte in range.
using RecordCheck = std::function<bool(const RecordBuffer&)>;

struct SavedGameFormat {
    std::string path;
    std::string tag;         // e.g. "JUN001"
    std::size_t fileSize;    // the whole record, tag included
    RecordCheck check;       // may be empty
};

enum class SavedGameCheck {
    None,         // no file
    Current,      // a readable saved game of this version: offer R
    OlderFormat,  // another tag: the file has been deleted
    Unreadable,   // cannot be read, or fails its checks
};

// Tells whether a saved game of the current version exists. A file with
// another tag is deleted. The caller speaks kOlderFormatDeleted or
// kCannotOpenSavedGame for the last two results.
SavedGameCheck CheckSavedGame(const SavedGameFormat& f);

enum class ResumeResult { Ok, NoFile, OldVersion, ReadError };

struct Resumed {
    ResumeResult result = ResumeResult::ReadError;
    RecordBuffer record;  // the whole record when Ok
};

// Reads the saved game for R: the tag first, then the whole record of
// exactly the format's size, which must pass its check.
Resumed ReadSavedGame(const SavedGameFormat& f);

// The text spoken for a failed resume ("" for Ok).
std::string_view ResumeMessage(ResumeResult r);

// A record of the format's size with the tag and pad byte filled in.
RecordBuffer NewSavedGameRecord(const SavedGameFormat& f);

// Writes the record (temporary file, then rename). False when it could
// not be written; any earlier file stays as it was.
bool WriteSavedGame(const SavedGameFormat& f, const RecordBuffer& record);

// The options file: reads the one record of exactly `size` bytes; on any
// failure the defaults given are written and returned. `wrote` tells
// whether the file had to be (re)written.
RecordBuffer LoadOptionsRecord(const std::string& path, std::size_t size,
                               const std::function<RecordBuffer()>& defaults,
                               const RecordCheck& check = {}, bool* wrote = nullptr);

}  // namespace korvane::cards
