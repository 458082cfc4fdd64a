// The tile-board game's two files as byte layouts: the options record
// (392 bytes) and the saved game (2960 bytes, the game record whole).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "TileBoard.h"

namespace tileboard {

constexpr std::size_t OptionsRecordSize = 392;
constexpr std::size_t SavedGameRecordSize = 2960;
constexpr const char* SavedGameTag = "NOX006";
constexpr const char* DefaultDictionaryName = "Compact.dic";
constexpr std::size_t HighScoreNameCapacity = 27;

struct THighScore {
    std::string Name;
    std::int32_t Score = 0;
    bool operator==(const THighScore&) const = default;
};

// The options record: the dictionary, the shell's switches and voice rate
// (at the offsets of kShellFields) and the high scores.
struct TOptions : korvane::RecordShellFields {
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 257, .soundEffects = 256, .voiceRate = 260};
    std::string DictionaryPath;  // full path of the dictionary file, capacity 255
    std::array<THighScore, 4> HighScores{};  // games of 1, 2, 3 and 4 players
    bool operator==(const TOptions&) const = default;
};

// The defaults: "Compact.dic" in `dictionaryFolder`, sound effects on, music
// off, the given voice rate, every high score "Nobody" with 0.
TOptions DefaultOptions(const std::string& dictionaryFolder, int voiceRate);
void ResetHighScores(TOptions& options);

korvane::RecordBuffer EncodeOptions(const TOptions& options);
// Nothing when the record holds what the program never writes: the wrong
// size, a switch other than 0 or 1, a rate outside -10..10, a dictionary
// path that is not a full path of printable characters, a name longer than
// its field or not printable, a score outside 0 .. MostGameScore.
std::optional<TOptions> DecodeOptions(const korvane::RecordBuffer& record);
// Nothing when the file is missing, short or damaged: the caller then uses
// the defaults and writes them.
std::optional<TOptions> ReadOptionsFile(const std::string& path);
korvane::WriteResult WriteOptionsFile(const std::string& path, const TOptions& options);

// The saved game: the tag "NOX006" and the game record, reserved bytes zero.
korvane::RecordBuffer EncodeSavedGame(const TGame& game);
// Checks the record field by field and only then copies it over `game`; a
// record that fails leaves `game` as it was and gives false. Numbers are
// read within what play leaves: scores within 0 .. MostGameScore (words
// made within MostWordScore, the last move within MostPlayScore), fewer
// passes than two per player, and the tiles of racks (at most seven each),
// pool, board and hand together the set of TileCounts. The unused
// places (players beyond the count, words made beyond theirs, the last move
// when it is not valid, the reserved bytes) are not looked at.
bool DecodeSavedGame(const korvane::RecordBuffer& record, TGame& game);

enum class TSavedGameCheck { NoFile, Unreadable, OtherVersion, Usable };
// Looks at the first 7 bytes of the saved game alone.
TSavedGameCheck CheckSavedGameFile(const std::string& path);
// False (and `game` unchanged) when the file is missing, of another size or
// fails the checks.
bool ReadSavedGameFile(const std::string& path, TGame& game);
korvane::WriteResult WriteSavedGameFile(const std::string& path, const TGame& game);

}  // namespace tileboard
