/*
 * Writes sudoku grids as text in five formats and reads such text back into grids. Export builds
 * its rows with RowLine and adds the frame of the chosen format. Import goes by the file name: the
 * classic reader relies on line positions, while the generic reader first finds out which
 * character stands for a blank cell and then keeps the lines that reduce to nine cells. Both
 * readers split their input with Lines, which applies the size limit.
 */
#include "SudokuFormats.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ninegrid {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string RowLine(const TGridData& grid, int row) {
    // Starts as nine dots, and only cells with a fixed digit overwrite theirs. Row 2 covers cells
    // 18 to 26.
    std::string s(9, '.');
    for (int c = 0; c < 9; ++c)
        if (const int d = grid[std::size_t(row * 9 + c)].FixedDigit()) s[std::size_t(c)] = char('0' + d);
    return s;
}

void AppendRows(std::string& out, const TGridData& grid) {
    for (int r = 0; r < 9; ++r) out += RowLine(grid, r) + kCrLf;
}

// The file's lines: split at line feeds, a carriage return before one
// dropped; nothing past the import limit.
std::vector<std::string_view> Lines(std::string_view text) {
    // The result holds views into the caller's text, which must outlive them. Empty lines in the
    // middle are kept, because the classic reader counts lines; a final line feed adds no extra
    // line.
    if (text.size() > MaxImportBytes) text = text.substr(0, MaxImportBytes);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Must come before the prefix is removed: npos + 1 wraps to 0, nothing would be cut off
        // and the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

const char* FormatFilter(PuzzleFormat f) {
    switch (f) {
    case PuzzleFormat::Classic: return "Marrowby Classic Sudoku text format (*.mcs)";
    case PuzzleFormat::SadMan: return "Sadman Sudoku format (*.sdk)";
    case PuzzleFormat::SimpleSudoku: return "Simple Sudoku format (*.ss)";
    case PuzzleFormat::SudokuSolver: return "Sudoku Solver format (*.spf)";
    case PuzzleFormat::VBForums: return "VBForums Contest format (*.sol)";
    }
    return "";
}

const char* FormatExtension(PuzzleFormat f) {
    switch (f) {
    case PuzzleFormat::Classic: return "mcs";
    case PuzzleFormat::SadMan: return "sdk";
    case PuzzleFormat::SimpleSudoku: return "ss";
    case PuzzleFormat::SudokuSolver: return "spf";
    case PuzzleFormat::VBForums: return "sol";
    }
    return "";
}

const char* FormatSpokenName(PuzzleFormat f) {
    switch (f) {
    case PuzzleFormat::Classic: return "Marrowby Classic Sudoku";
    case PuzzleFormat::SadMan: return "SadMan";
    case PuzzleFormat::SimpleSudoku: return "Simple Sudoku";
    case PuzzleFormat::SudokuSolver: return "Sudoku Solver";
    case PuzzleFormat::VBForums: return "V B Forums Contest";
    }
    return "";
}

std::string ExportText(PuzzleFormat f, const TGridData& original, const TGridData& inProgress,
                       const TGridData& solution) {
    std::string out;
    switch (f) {
    case PuzzleFormat::Classic:
        // The order of the sections matters, as ReadClassicPuzzle goes by position and does not
        // look at the headers.
        out += std::string("[Original]") + kCrLf;
        AppendRows(out, original);
        out += std::string("[In Progress]") + kCrLf;
        AppendRows(out, inProgress);
        out += std::string("[Solution]") + kCrLf;
        AppendRows(out, solution);
        break;
    case PuzzleFormat::SadMan:
        out += std::string("[Puzzle]") + kCrLf;
        AppendRows(out, original);
        break;
    case PuzzleFormat::SimpleSudoku:
        out += std::string("*-----------*") + kCrLf;
        for (int r = 0; r < 9; ++r) {
            const std::string row = RowLine(original, r);
            // The row 53..7.... becomes |53.|.7.|...| here.
            out += "|" + row.substr(0, 3) + "|" + row.substr(3, 3) + "|" + row.substr(6, 3) + "|" + kCrLf;
            if (r == 2 || r == 5) out += std::string("|---+---+---|") + kCrLf;
        }
        out += std::string("*-----------*") + kCrLf;
        break;
    case PuzzleFormat::SudokuSolver:
        for (int r = 0; r < 9; ++r) {
            const std::string row = RowLine(original, r);
            std::string line;
            // Each cell gets a leading space, and a bar follows the third and sixth: 53..7....
            // becomes " 5 3 . | . 7 . | . . .".
            for (int c = 0; c < 9; ++c) {
                line += ' ';
                line += row[std::size_t(c)];
                if (c == 2 || c == 5) line += " |";
            }
            out += line + kCrLf;
            if (r == 2 || r == 5) out += std::string(" - - - + - - - + - - -") + kCrLf;
        }
        break;
    case PuzzleFormat::VBForums:
        AppendRows(out, original);
        break;
    }
    return out;
}

std::optional<PuzzleFormat> FormatOfFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    // Cuts off the folders first, so that a dot in a folder name is not taken for the start of an
    // extension: "a.ss/game" has no format.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(name.substr(dot + 1));
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can have outside ASCII.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Relies on the enum values running from 0 to PuzzleFormatCount - 1 without gaps.
    for (int i = 0; i < PuzzleFormatCount; ++i)
        if (ext == FormatExtension(PuzzleFormat(i))) return PuzzleFormat(i);
    return std::nullopt;
}

ExportTarget ExportTargetFor(std::string_view path, PuzzleFormat chosen) {
    // A recognised extension overrides the filter: "game.sdk" is written as SadMan even if Classic
    // was chosen. "game.txt" with Simple Sudoku chosen becomes "game.txt.ss".
    if (const std::optional<PuzzleFormat> named = FormatOfFileName(path)) return {std::string(path), *named};
    return {std::string(path) + "." + FormatExtension(chosen), chosen};
}

bool IsClassicFileName(std::string_view path) {
    // Without this, the subtraction below would wrap around for a shorter path and substr would
    // throw.
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".mcs";
}

ImportedPuzzle ReadClassicPuzzle(std::string_view text) {
    ImportedPuzzle p;
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t next = 0;
    // One section: its header line (not looked at), then nine row lines;
    // a missing or empty row line makes the file unreadable.
    auto section = [&](TGridData& grid, const TGridData* original) {
        ClearGridData(grid, cm_PenOriginal);
        ++next;
        for (int r = 0; r < 9; ++r, ++next) {
            const std::string_view row = next < lines.size() ? Trimmed(lines[next]) : std::string_view();
            if (row.empty()) return false;
            // A short row leaves its remaining cells empty, and characters past the ninth are
            // ignored.
            for (int c = 0; c < 9 && std::size_t(c) < row.size(); ++c) {
                const char ch = row[std::size_t(c)];
                if (ch < '1' || ch > '9') continue;
                TCellData& cell = grid[std::size_t(r * 9 + c)];
                cell.SetValue(std::string(1, ch));
                // A digit where the original is empty was entered by the player; the others keep
                // the mode of a given. This is why the original must be read before the progress.
                if (original && (*original)[std::size_t(r * 9 + c)].Value().empty()) cell.Mode = cm_PenInProgress;
            }
        }
        return true;
    };
    if (!section(p.Original, nullptr) || !section(p.InProgress, &p.Original) || !section(p.Solution, nullptr)) {
        // Drops whatever was read before the failure, so the caller gets no half-filled grids.
        p = ImportedPuzzle{};
        p.Status = ImportStatus::CannotRead;
        return p;
    }
    p.Status = ImportStatus::Ok;
    return p;
}

std::optional<char> FindBlankCharacter(std::string_view text) {
    for (std::string_view line : Lines(text)) {
        // In 53..7.... there are 3 digits and 6 dots, which makes 9, so the dot is the blank. A 0
        // is not counted as a digit here and can therefore be the blank itself. A line of nine
        // digits alone offers no candidate, and the search moves on.
        int digits = 0;
        std::vector<std::pair<char, int>> kinds;  // in the order of first appearance
        for (char ch : line) {
            if (ch >= '1' && ch <= '9') {
                ++digits;
                continue;
            }
            auto it = std::find_if(kinds.begin(), kinds.end(), [ch](const auto& k) { return k.first == ch; });
            if (it != kinds.end())
                ++it->second;
            else if (kinds.size() < 81)
                kinds.emplace_back(ch, 1);
        }
        // Kinds are tried in the order they appeared, so the earlier one wins if two would fit.
        for (const auto& [ch, tally] : kinds)
            if (tally + digits == 9) return ch;
    }
    return std::nullopt;
}

ImportedPuzzle ReadGenericPuzzle(std::string_view text) {
    ImportedPuzzle p;
    ClearGridData(p.Original);
    ClearGridData(p.InProgress);
    ClearGridData(p.Solution);
    const std::optional<char> blank = FindBlankCharacter(text);
    if (!blank) {
        p.Status = ImportStatus::NotSudoku;
        return p;
    }
    int row = 0;
    for (std::string_view line : Lines(text)) {
        if (row == 9) break;
        std::string kept;
        for (char ch : line)
            if ((ch >= '1' && ch <= '9') || ch == *blank) kept += ch;
        // Frames and separators fall away in the filtering: |53.|.7.|...| keeps 53..7...., which
        // is nine cells, while a line with any other count is skipped without using up a row.
        if (kept.size() != 9) continue;
        for (int c = 0; c < 9; ++c)
            if (kept[std::size_t(c)] != *blank) p.Original[std::size_t(row * 9 + c)].SetValue(kept.substr(std::size_t(c), 1));
        ++row;
    }
    p.InProgress = p.Original;
    p.Status = ImportStatus::Ok;
    return p;
}

ImportedPuzzle ReadPuzzleText(std::string_view path, std::string_view text) {
    return IsClassicFileName(path) ? ReadClassicPuzzle(text) : ReadGenericPuzzle(text);
}

}  // namespace ninegrid
