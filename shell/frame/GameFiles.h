// The files of the key-again game frame, in plain C++ so that models use
// them too: a tagged saved game of one record and a one-record options
// file.
//
// A tagged saved game is one record of a fixed size. It begins with a
// version tag, a short string (a length byte, then the characters, padded
// with zeros to the field's capacity), then zero padding up to the game
// record. Each game states its layout and its wordings once, in a
// SavedGameFormat beside its model; the defaults are the card games'
// (a 6-character tag in 7 bytes, one pad byte, the game record at 8).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RecordFile.h"

namespace korvane {

// Checks a whole saved-game record (tag included) beyond its size: every
// count, index and state byte in range.
using RecordCheck = std::function<bool(const RecordBuffer&)>;

// One spoken message of the saved-game routines.
struct SavedGameMessage {
    std::string text;      // the wording (the long one where there are two); empty: nothing is said
    std::string brief;     // the wording when verbose is off; empty: `text`
    std::string sound;     // a sound effect played first ("IllegalAction"); empty: none
    bool wait = true;      // spoken to its end (SayTextAndWait), else SayText

    const std::string& wording(bool verbose) const { return verbose || brief.empty() ? text : brief; }
};

// What a game says about its saved game. The defaults are the card games'.
struct SavedGameWording {
    // The probe behind the idle prompt.
    SavedGameMessage olderFormat{
        "Your saved game is in an older format and cannot be opened. It has been deleted."};
    SavedGameMessage cannotOpen{"Error. Cannot open your saved game file!"};
    // S.
    SavedGameMessage saved{"Game saved!", "", "", false};
    SavedGameMessage notSaved{"Error. Your game could not be saved!"};
    // R.
    SavedGameMessage nothingToRezoom{"There is no game to resume."};
    SavedGameMessage oldVersion{"The saved game is an old version and cannot be resumed."};
    SavedGameMessage rezoomError{"ERROR: Cannot open your saved game file!"};
    SavedGameMessage rezoomed{};  // after a good R; empty: the game announces it itself
};

// The later wording several games share: "Your current game has been
// saved." / "Game saved.", "There is no saved game to rezoom." / "No game
// to rezoom.", "The saved game is an old version, and cannot be rezoomed."
// / "Old version. Cannot rezoom.", "Error. Cannot open your saved game
// file!" ...; the R refusals play `refusalSound` first (none when empty)
// and are not waited for. `rezoomed` is left empty.
SavedGameWording LaterSavedGameWording(const std::string& refusalSound = "");

// The card games' refusals of S before a game or after its end, and of R
// during one.
inline constexpr std::string_view kSaveNotInProgressText = "Save is not active when a game is not in progress.";
inline constexpr std::string_view kSaveGameOverText = "Save is not active when the game is over.";
inline constexpr std::string_view kRezoomWhilePlayingText = "You cannot rezoom a game, while you are playing a game.";

struct SavedGameFormat {
    std::string file;              // "JUN.gam", beside the program; empty: the game saves nothing
    std::string tag;               // "JUN001"
    std::size_t tagCapacity = 6;   // the tag field takes tagCapacity + 1 bytes
    std::size_t probeSize = 7;     // bytes read alone before the tag is compared (a shorter file is unreadable)
    std::size_t gameOffset = 8;    // where the game record begins
    std::size_t size = 0;          // the whole record, tag included
    RecordCheck check;             // may be empty
    bool deleteOlderFormat = true; // the probe deletes a file with another tag
    SavedGameWording wording;
};

enum class SavedGameCheck {
    None,         // no file
    Current,      // the tag of this version: offer R
    OlderFormat,  // another tag (the file deleted where the format says so)
    Unreadable,   // the tag cannot be read
};

enum class ResumeResult { Ok, NoFile, OldVersion, ReadError };

struct Resumed {
    ResumeResult result = ResumeResult::ReadError;
    RecordBuffer record;  // the whole record when Ok
};

// A game's saved-game file: its format and where it lies.
class TaggedGameFile {
public:
    TaggedGameFile() = default;
    TaggedGameFile(SavedGameFormat format, std::string path)
        : format_(std::move(format)), path_(std::move(path)) {}

    const SavedGameFormat& format() const { return format_; }
    const SavedGameWording& wording() const { return format_.wording; }
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    // The probe: reads the tag alone. The rest of the record is looked at
    // only on R, so a damaged file of this version is still offered.
    SavedGameCheck Probe() const;
    // The tag of this version can be read: the probe without its
    // deleting of another version's file.
    bool IsCurrent() const;
    // R: the tag first, then the whole record of exactly the format's
    // size, which must pass its check. The file stays in every case.
    Resumed Read() const;
    // A record of the format's size with the tag filled in.
    RecordBuffer NewRecord() const;
    // Fills in the tag and the zero padding up to the game record.
    void StampTag(RecordBuffer& record) const;
    // Writes the record as it is (temporary file, then rename). False when
    // it could not be written (a record of another size is refused); any
    // earlier file stays as it was.
    WriteResult Write(const RecordBuffer& record) const;
    void Delete() const;

    // The message of a probe ("" text for None and Current) and of a
    // failed read ("" text for Ok).
    const SavedGameMessage& Message(SavedGameCheck c) const;
    const SavedGameMessage& Message(ResumeResult r) const;

private:
    // The tag when the first probeSize bytes can be read; a length byte
    // above the capacity gives a text that matches no tag.
    std::optional<std::string> ReadTag() const;

    SavedGameFormat format_;
    std::string path_;
};

// The options file as read: the record, or the defaults when the file was
// missing, of another size or failed its check; those defaults are written
// at once, and `written` says whether that write went through.
struct LoadedOptionsRecord {
    RecordBuffer record;
    bool defaulted = false;
    WriteResult written = true;
};

// The options file: reads the one record of exactly `size` bytes; on any
// failure the defaults given are written and returned.
[[nodiscard]] LoadedOptionsRecord LoadOptionsRecord(const std::string& path, std::size_t size,
                                              const std::function<RecordBuffer()>& defaults,
                                              const RecordCheck& check = {});

}  // namespace korvane
