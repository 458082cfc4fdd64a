/*
 * Converts the options and the saved game to and from fixed-size binary records in which each
 * field has a set byte offset. Reading checks the record size first, so that the offsets lie
 * inside it, and a single failed check rejects the whole record. The grids of a saved game must
 * also pass GridRecordValid, which ties what a cell may hold to its mode.
 */
#include "SudokuFiles.h"

#include "Counts.h"

namespace ninegrid {

using korvane::RecordBuffer;

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(8, Difficulty);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.Difficulty = b.getInteger(8);
    if (o.Difficulty < 1 || o.Difficulty > 5) return std::nullopt;
    if (!b.shortStringValid(kSchemeAt, 27)) return std::nullopt;
    return o;
}

bool GridRecordValid(const TGridData& grid) {
    for (const TCellData& c : grid) {
        // Tested before Value() is taken, so an oversized length is rejected first.
        if (c.Length > TCellData::Capacity) return false;
        const std::string_view v = c.Value();
        switch (c.Mode) {
        case cm_None:
            if (!v.empty()) return false;
            break;
        case cm_PenOriginal:
        case cm_PenInProgress:
            if (!v.empty() && (v.size() != 1 || v[0] < '1' || v[0] > '9')) return false;
            break;
        case cm_Pencil:
            // Each digit must be greater than the one before, which rules out duplicates as well:
            // 135 passes, 153 and 113 fail. No marks at all is valid.
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i] < '1' || v[i] > '9' || (i > 0 && v[i] <= v[i - 1])) return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

RecordBuffer TSavedSudoku::write() const {
    RecordBuffer b(kSize);
    b.setInteger(0, Difficulty);
    // A grid takes 81 cells of 12 bytes, 972 in all, which gives the offsets: 4, 976, 1948, and
    // 2920 for the flag.
    WriteGridData(b, 4, Original);
    WriteGridData(b, 976, InProgress);
    WriteGridData(b, 1948, Solution);
    b.setBool(2920, AllPencilMarks);
    b.setInteger(2924, ElapsedSeconds);
    return b;
}

std::optional<TSavedSudoku> TSavedSudoku::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TSavedSudoku s;
    s.Difficulty = b.getInteger(0);
    // String lengths are checked in all three grids before ReadGridData takes any of them.
    for (std::size_t at : {std::size_t(4), std::size_t(976), std::size_t(1948)})
        for (int i = 0; i < 81; ++i)
            if (!b.shortStringValid(at + 12 * std::size_t(i), TCellData::Capacity)) return std::nullopt;
    s.Original = ReadGridData(b, 4);
    s.InProgress = ReadGridData(b, 976);
    s.Solution = ReadGridData(b, 1948);
    // Read as a raw byte so that a value above 1 can be rejected below instead of passing as true.
    const std::uint8_t marks = b.getByte(2920);
    s.AllPencilMarks = marks != 0;
    s.ElapsedSeconds = b.getInteger(2924);
    // The clock stops at kMostCount seconds (over 115 days of play).
    if (s.Difficulty < 0 || s.Difficulty > 5 || marks > 1 || !korvane::CountReadable(s.ElapsedSeconds))
        return std::nullopt;
    if (!GridRecordValid(s.Original) || !GridRecordValid(s.InProgress) || !GridRecordValid(s.Solution))
        return std::nullopt;
    return s;
}

}  // namespace ninegrid
