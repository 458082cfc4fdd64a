// The text formats the sudoku game exchanges puzzles in: its own classic
// format (the puzzle, the game in progress and the solution) and four
// formats of other sudoku programs that hold the puzzle alone. Lines end in
// carriage return and line feed, one byte a character; a row line lists the
// nine cells of a row, a digit or "." for a cell without one.
//
// Reading is tolerant and bounded: only the digits 1 to 9 ever become cell
// values, and a reader never looks past the first MaxImportBytes of a file.
#pragma once

#include "SudokuGrid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ninegrid {

// In the order of the export dialog's filter list (filter index - 1).
enum class PuzzleFormat { Classic = 0, SadMan = 1, SimpleSudoku = 2, SudokuSolver = 3, VBForums = 4 };
constexpr int PuzzleFormatCount = 5;

// The export dialog's filter text ("Simple Sudoku format (*.ss)"), the
// extension ("ss") and the name in "Your game has been exported in ...".
const char* FormatFilter(PuzzleFormat f);
const char* FormatExtension(PuzzleFormat f);
const char* FormatSpokenName(PuzzleFormat f);

// The whole file. The four outside formats write the original grid alone;
// the classic format writes pencil cells of the game in progress as ".".
std::string ExportText(PuzzleFormat f, const TGridData& original, const TGridData& inProgress,
                       const TGridData& solution);

// The format whose extension ends the file's name (any case), if any.
std::optional<PuzzleFormat> FormatOfFileName(std::string_view path);

// Where an export goes and in which format, from the name the player gave
// and the filter chosen: a name ending in one of the five extensions is
// written in that format; any other name in the chosen filter's, with its
// extension added. A file's extension always names what it holds.
struct ExportTarget {
    std::string Path;
    PuzzleFormat Format;
};
ExportTarget ExportTargetFor(std::string_view path, PuzzleFormat chosen);

// The classic format is read by its sections (".mcs" in any case), every
// other file by the generic reader.
bool IsClassicFileName(std::string_view path);

constexpr std::size_t MaxImportBytes = 1 << 20;

enum class ImportStatus {
    Ok,
    CannotRead,  // "Cannot open file to import." (also a classic row line empty or of blanks only)
    NotSudoku,   // "Unable to translate the format. ..."
};

struct ImportedPuzzle {
    ImportStatus Status = ImportStatus::CannotRead;
    TGridData Original{};    // the givens (cm_PenOriginal)
    TGridData InProgress{};  // classic: the saved progress; generic: the givens
    TGridData Solution{};    // classic: the solution section; generic: empty
};

ImportedPuzzle ReadClassicPuzzle(std::string_view text);
ImportedPuzzle ReadGenericPuzzle(std::string_view text);
// The character a generic file writes for blank cells: on the first line
// where one kind of character, tallied in the order of first appearance
// (at most 81 kinds a line), makes nine cells with the line's digits.
std::optional<char> FindBlankCharacter(std::string_view text);

// By the file's name.
ImportedPuzzle ReadPuzzleText(std::string_view path, std::string_view text);

}  // namespace ninegrid
