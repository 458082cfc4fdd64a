// The crossword player's files: the options record, the format folders
// and their file lists, saving a crossword in progress, filing a solved
// crossword, and feeding a crossword's answers to the grid's dictionary.
// Plain C++ over the grid model; paths are built by the caller from the
// program's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "XWordGrid.h"

namespace cluegrid {

// ---- the options record "cluegrid.opt" (328 bytes) ----
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 328;
    static constexpr std::size_t kDictionaryAt = 1;   // short string of kDictionaryCapacity
    static constexpr std::size_t kDictionaryCapacity = 255;
    static constexpr std::size_t kSchemeAt = 280;     // the colour scheme, 44 bytes
    static constexpr int kSchemeColours = 4;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 258, .soundEffects = 257, .verbose = 324,
                                                             .voiceRate = 260, .normalWidth = 264,
                                                             .normalHeight = 268, .actualWidth = 272,
                                                             .actualHeight = 276};

    static constexpr const char* kDictionaryFolder = "Dictionary";  // below the program's folder
    static constexpr const char* kDictionaryName = "UKDic.dic";

    std::uint8_t LoadFormat = 1;  // 1, 2, 3 or 6
    std::string DictionaryFile;   // full path of the grid's dictionary (written cut to fit, FitStoredPath)

    // The game's own fields (the shell's and the scheme's are the form's).
    korvane::RecordBuffer write() const;
    static TOptions read(const korvane::RecordBuffer& record);
    // True when the game's own fields hold what the program writes: a load
    // format of the folder table, and a dictionary path that is a full path
    // of printable characters within its capacity. (The shell's fields and
    // the scheme's name are the form's check.) A record that fails is
    // unreadable: the defaults, written back.
    static bool Readable(const korvane::RecordBuffer& record);
    // A new record: format 1 and the dictionary beside the program.
    static TOptions Defaults(const std::string& programFolder);
};

// ---- the format folders ----
struct TFormatFolder {
    std::uint8_t option;           // the load format option
    xword::TFileFormat format;
    const char* spoken;            // "Across Lite Binary"
    const char* folder;            // below Crosswords/ and Solved Crosswords/
    const char* mask;              // one or more masks parted by ";"
    const char* importError;       // said when the file cannot be read
    const char* formatSentence;    // the default load format announced
    const char* statusVerbose;     // F11
    const char* statusShort;
};
// The folder of a load format option, or nullptr for any other value.
const TFormatFolder* FormatFolderOf(std::uint8_t option);
// The option after this one: 1, 2, 3, 6, 1 (another value stays).
std::uint8_t NextLoadFormat(std::uint8_t option);
inline constexpr std::uint8_t kGridsmithFormat = 3;
inline constexpr std::uint8_t kAcrossLiteBinaryFormat = 1;

// The sorted list of the names of the files of one folder that match one
// or more masks (parted by ";"), each name once, sorted without regard to
// case. A missing folder lists nothing.
class TMyFileList {
public:
    explicit TMyFileList(std::string directory = {}, std::string mask = "*.*");
    const std::string& Directory() const { return FDirectory; }
    const std::string& Mask() const { return FMask; }
    void SetDirectory(const std::string& directory);
    void SetMask(const std::string& mask);
    void RefreshFileList();
    const std::vector<std::string>& Files() const { return FFileList; }
    std::size_t Count() const { return FFileList.size(); }

private:
    std::string FDirectory;
    std::string FMask;
    std::vector<std::string> FFileList;
};

// ---- names ----
// The file name without folder and without its last extension: the name a
// crossword's progress and solved files take ("Cryptic.No.1" for
// "Cryptic.No.1.txt").
std::string CrosswordBaseName(const std::string& path);
// Where S writes the crossword in progress: <program>/Crosswords/Gridsmith/<base>.xwc.
std::string ProgressFilePath(const std::string& programFolder, const std::string& crosswordFile);

// ---- filing a solved crossword ----
// Moves the solved crossword's file from its format folder to the same
// folder under "Solved Crosswords" (binary, then text, then Guardian);
// when none holds it, stores the crossword with its squares emptied in
// "Solved Crosswords/Gridsmith". The progress file is then deleted.
// Returns the failures to say ("Move file failed.", "Delete File failed.").
std::vector<std::string> MoveToSolvedFolder(const std::string& programFolder, const std::string& crosswordFile,
                                            xword::TXWordGrid& grid);

// Every answer of the crossword, laid out by its clue's enumeration, added
// to the grid's dictionary unless its letters are already there. Nothing
// for a crossword without solution letters. Returns how many were added.
int AddSolutionWordsToDictionary(xword::TXWordGrid& grid);

// Makes the folder (and its parents); true when it exists afterwards.
bool MakeFolder(const std::string& path);

}  // namespace cluegrid
