// The native crossword text file, skeleton files and clue files.
#include "GridImport.h"
#include "GridText.h"
#include "XWordGrid.h"

namespace xword {

namespace {

// Turns a crossword into the lines of its native file and back, writes skeletons, and adds clues
// from a separate clue file. GridFileLines and ApplyGridFile must agree on the order: five header
// lines, the grid, then, depending on the mode, the counted word lists and the player's grid.
// Loading gathers the file in a TImported and checks it before the members are assigned, then
// rebuilds the clue lists. The clue reader likewise checks its markers and counts before it
// extends any entry.
const char* const kClassVersion = "TXWordGrid3";

// Restores AutoAddToDictionary however a reader ends.
struct AutoAddOff {
    // The old setting is taken before it is switched off. The object keeps a reference, so it must
    // not outlive the grid.
    explicit AutoAddOff(TXWordGrid& g) : grid(g), saved(g.AutoAddToDictionary()) { grid.SetAutoAddToDictionary(false); }
    ~AutoAddOff() { grid.SetAutoAddToDictionary(saved); }
    TXWordGrid& grid;
    bool saved;
};

// Rows and columns count from 1. In a grid 5 wide, an across entry of length 5 at column 1 ends at
// 1 + 5 - 1 = 5 and fits; at column 2 it would end at 6 and is refused.
bool EntryFits(const std::string& line, int rows, int cols, bool across) {
    TWordEntry e;
    if (!ParseEntry(line, e)) return false;
    if (e.Row < 1 || e.Row > rows || e.Col < 1 || e.Col > cols || e.Length < 1) return false;
    return across ? e.Col + e.Length - 1 <= cols : e.Row + e.Length - 1 <= rows;
}

}  // namespace

std::vector<std::string> TXWordGrid::GridFileLines() const {
    std::vector<std::string> out;
    // The reader splits this line at its first blank, so the author's name may contain blanks but
    // the version word may not.
    out.push_back(std::string(kClassVersion) + " " + FCompiledBy);
    out.push_back(FCrosswordTitle);
    out.push_back(GridModeWord(FGridMode));
    out.push_back(std::to_string(FRows));
    out.push_back(std::to_string(FCols));
    for (int r = 0; r < FRows; ++r) out.push_back(FCellContents.substr(static_cast<std::size_t>(r * FCols), static_cast<std::size_t>(FCols)));
    if (FGridMode == xgmClue || FGridMode == xgmSolve) {
        // The count tells the reader where the list ends, as no other mark separates it from what
        // follows.
        out.push_back(std::to_string(FAcrossWords.size()));
        out.insert(out.end(), FAcrossWords.begin(), FAcrossWords.end());
        out.push_back(std::to_string(FDownWords.size()));
        out.insert(out.end(), FDownWords.begin(), FDownWords.end());
    }
    if (FGridMode == xgmSolve && FSolveContents.size() == FCellContents.size())
        for (int r = 0; r < FRows; ++r)
            out.push_back(FSolveContents.substr(static_cast<std::size_t>(r * FCols), static_cast<std::size_t>(FCols)));
    return out;
}

// The first line has no blank, so it reads back with an empty author, and the mode word makes the
// reader expect no word lists.
std::vector<std::string> TXWordGrid::SkeletonFileLines() const {
    std::vector<std::string> out{kClassVersion, "Untitled", "Solution", std::to_string(FRows), std::to_string(FCols)};
    for (int r = 0; r < FRows; ++r) out.push_back(FCellContents.substr(static_cast<std::size_t>(r * FCols), static_cast<std::size_t>(FCols)));
    return out;
}

// Reads a native file whose lines are given. Everything is checked before
// the grid changes; a damaged file changes nothing and answers false.
bool TXWordGrid::ApplyGridFile(const std::vector<std::string>& lines) {
    // ---- check ----
    if (lines.size() < 5) return false;
    const auto rows = ParseInt(lines[3]);
    const auto cols = ParseInt(lines[4]);
    if (!rows || !cols || *rows < 1 || *rows > MaxGridSize || *cols < 1 || *cols > MaxGridSize) return false;
    const std::string& modeWord = lines[2];
    const bool withLists = modeWord == "Clue" || modeWord == "Solve";
    const bool withSolve = modeWord == "Solve";
    std::size_t at = 5;
    auto takeGrid = [&](std::string& grid) {
        grid.clear();
        for (int r = 0; r < *rows; ++r, ++at) {
            // Each row must be exactly as wide as the header says, so an accepted grid holds rows
            // times cols characters.
            if (at >= lines.size() || lines[at].size() != static_cast<std::size_t>(*cols)) return false;
            grid += lines[at];
        }
        return true;
    };
    TImported d;
    d.savedWork = true;
    d.rows = *rows;
    d.cols = *cols;
    const std::string& first = lines[0];
    const std::size_t blank = first.find(' ');
    d.author = blank == std::string::npos ? std::string() : first.substr(blank + 1);
    d.title = lines[1];
    if (!takeGrid(d.cells)) return false;
    auto takeList = [&](std::vector<std::string>& list, std::vector<std::string>& clues, bool isAcross) {
        if (at >= lines.size()) return false;
        const auto count = ParseInt(lines[at++]);
        // The count is compared with the lines left, so the loop below cannot run past the end: a
        // count of 3 with two lines remaining is refused. The position is at most lines.size()
        // here, so the subtraction cannot wrap.
        if (!count || *count < 0 || static_cast<std::size_t>(*count) > lines.size() - at) return false;
        for (int i = 0; i < *count; ++i, ++at) {
            if (!EntryFits(lines[at], *rows, *cols, isAcross)) return false;
            list.push_back(lines[at]);
            TWordEntry e;
            // The result needs no test, as EntryFits has just parsed the same line.
            ParseEntry(lines[at], e);
            clues.push_back(e.Clue);
        }
        return true;
    };
    if (withLists) {
        if (!takeList(d.acrossEntries, d.across, true) || !takeList(d.downEntries, d.down, false)) return false;
        d.statesEntries = true;
    } else {
        // Without word lists the grid's entries have no clues yet.
        const auto counts = CountEntries(d.cells, d.rows, d.cols);
        // One empty clue is made for each entry found in the grid, so the clue lists have the
        // right length for the check below.
        d.across.resize(counts.first);
        d.down.resize(counts.second);
    }
    if (withSolve && !takeGrid(d.solve)) return false;
    // After this the members are overwritten, so any further test of the file's contents belongs
    // above this line.
    if (!CheckCrossword(d)) return false;

    // ---- read ----
    AutoAddOff autoAdd(*this);
    // Another version word is only reported; reading goes on. With no blank in the line, substr
    // takes all of it.
    if (first.substr(0, blank) != kClassVersion) Message("Incompatible version", TMessageKind::Error);
    FCompiledBy = d.author;
    FCrosswordTitle = d.title;
    SetGridMode(xgmSkeleton);
    SetRows(*rows);
    SetCols(*cols);
    FCellContents = d.cells;
    if (modeWord == "Solution") {
        FPaint = false;
        SetGridMode(xgmSolution);
    }
    if (withLists) {
        FPaint = false;
        SetGridMode(xgmClue);
        // The entries are assigned after the mode change, so the lists that remain are those of
        // the file. The player's grid below follows the same order.
        FAcrossWords = d.acrossEntries;
        FDownWords = d.downEntries;
    }
    if (withSolve) {
        FPaint = false;
        SetGridMode(xgmSolve);
        FSolveContents = d.solve;
    }
    view_->Repaint();
    // A file that says Solve but cannot be solved is not a playable crossword.
    return !withSolve || FGridMode == xgmSolve;
}

bool TXWordGrid::LoadFromFile(const std::string& fileName) {
    const auto text = ReadSmallFile(fileName);
    if (!text) return false;
    const bool ok = ApplyGridFile(SplitLines(*text));
    if (!ok) return false;
    // The name changes only once the file has been accepted, so a refused file leaves the earlier
    // name in place.
    FCurrentFileName = fileName;
    // The selected squares belong to the crossword that was open before and may not exist in the
    // new one.
    ClearCurrentWordSelection();
    BuildClueLists();
    view_->Repaint();
    return true;
}

// The file name and the modified flag change only after a successful write, so after a failed save
// the work still counts as unsaved.
bool TXWordGrid::SaveToFile(const std::string& fileName) {
    if (fileName.empty() || !WriteTextLines(fileName, GridFileLines())) return false;
    FCurrentFileName = fileName;
    FModified = false;
    return true;
}

bool TXWordGrid::SaveSkeleton(const std::string& fileName) {
    if (fileName.empty() || !WriteTextLines(fileName, SkeletonFileLines())) return false;
    // The skeleton is written with the mode word Solution, and the open grid moves to that mode
    // too. The current file name stays as it was.
    SetGridMode(xgmSolution);
    return true;
}

bool TXWordGrid::AppendCluesFromFile(const std::string& fileName) {
    const auto text = ReadSmallFile(fileName);
    if (!text) {
        Message("Cannot open file " + fileName, TMessageKind::Error);
        return false;
    }
    std::vector<std::string> lines = SplitLines(*text);
    for (auto& l : lines) CollapseWhiteSpace(l);  // trimmed, as every reader takes a clue

    // CheckClueFile
    auto fail = [&](const char* text) {
        Message(text, TMessageKind::Error);
        return false;
    };
    if (lines.empty() || lines[0] != "<Across>") return fail("First line must be <Across>");
    std::size_t at = 1;
    std::size_t count = 0;
    while (at < lines.size() && lines[at] != "<Down>") ++at, ++count;
    // Both markers and both counts are checked before an entry is touched, so a refused clue file
    // leaves the lists unchanged. It also keeps every lines[at++] below within range.
    if (at >= lines.size()) return fail("<Down> is missing.");
    if (count > FAcrossWords.size()) return fail("Too many Across clues.");
    if (count < FAcrossWords.size()) return fail("Too few Across clues.");
    ++at;
    count = 0;
    while (at < lines.size() && lines[at] != "<End>") ++at, ++count;
    if (at >= lines.size()) return fail("<End> is missing.");
    if (count > FDownWords.size()) return fail("Too many Down clues.");
    if (count < FDownWords.size()) return fail("Too few Down clues.");

    // ReadClueFile
    at = 1;
    auto readList = [&](std::vector<std::string>& list) {
        for (auto& entry : list) {
            std::string clue = lines[at++];
            // An entry ends in its clue field, so the clue is simply appended:
            // "001|01|01|05|limes|" becomes "001|01|01|05|limes|Green fruit".
            entry += clue;
            // A clue ending in a bracket is taken to have its own enumeration. The test for empty
            // must come first, since back() on an empty string is undefined.
            if (FAutoClueWordLength && (clue.empty() || clue.back() != ')')) {
                TWordEntry e;
                if (ParseEntry(entry, e)) {
                    // WordEnumeration compares with upper-case items, hence the conversion. It may
                    // replace this copy by a phrase, but only the enumeration goes into the entry.
                    std::string word = UpperCaseAscii(e.Word), enumeration;
                    WordEnumeration(word, enumeration);
                    entry += enumeration;
                }
            }
        }
    };
    readList(FAcrossWords);
    ++at;  // <Down>
    readList(FDownWords);
    FCellContents = LowerCaseAscii(FCellContents);
    BuildClueLists();
    view_->Repaint();
    return true;
}

}  // namespace xword
