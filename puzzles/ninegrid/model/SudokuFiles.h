// The two files of the sudoku program beside it: the options record
// ninegrid.opt (88 bytes) and the saved game ninegrid.gam (2928 bytes, no
// version tag). Every field read back is checked before it is used.
#pragma once

#include "SudokuGrid.h"

#include "RecordFile.h"
#include "ShellFieldOffsets.h"

#include <cstdint>
#include <optional>

namespace ninegrid {

struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 88;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 84,
                                                            .voiceRate = 4, .normalWidth = 12,
                                                            .normalHeight = 16, .actualWidth = 20,
                                                            .actualHeight = 24};
    static constexpr std::size_t kSchemeAt = 28;  // name, then seven colours
    static constexpr int kSchemeColours = 7;

    std::int32_t Difficulty = 1;

    // The record without its colour scheme (the shell writes that).
    korvane::RecordBuffer write() const;
    // nullopt when a field is out of range (difficulty 1..5, switches 0/1).
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

struct TSavedSudoku {
    static constexpr std::size_t kSize = 2928;

    std::int32_t Difficulty = 0;  // the star rating, 0..5
    TGridData Original{};
    TGridData InProgress{};
    TGridData Solution{};
    bool AllPencilMarks = false;
    std::int32_t ElapsedSeconds = 0;

    korvane::RecordBuffer write() const;
    // nullopt for a record that fails its checks: stars 0..5, cell modes
    // 0..3, fixed cells empty or one digit 1..9, pencil cells ascending
    // digits, flags 0/1, seconds 0..kMostCount (where the clock stops).
    static std::optional<TSavedSudoku> read(const korvane::RecordBuffer& record);
};

// A grid as stored that the board can show as it is.
bool GridRecordValid(const TGridData& grid);

}  // namespace ninegrid
