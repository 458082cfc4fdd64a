// Crossword imports (Across Lite binary and text, Crossword Plus, Tactra)
// and the two exports. Every reader checks the whole file before the grid
// changes: a damaged file answers false and leaves the crossword as it was.
#include <cstdint>

#include "GridImport.h"
#include "GridText.h"
#include "XWordGrid.h"

namespace xword {

namespace {

// A cursor over the trimmed lines of a text (split at LF as SplitLines
// does), taken one at a time from the text itself; reading past the end
// fails the reader.
struct LineReader {
    // Held by reference, so the text given to the constructor must outlive the reader.
    const std::string& text;
    std::size_t at = 0;
    explicit LineReader(const std::string& t) : text(t) {}
    // Answers false once `at` has reached the end. Because `at` is set one past each LF, a text
    // ending in LF gives no extra empty line, while an empty line in the middle comes back as an
    // empty string with true. The trimming takes bytes up to and including the blank, so the CR of
    // a CR LF pair goes with it.
    bool Next(std::string& line) {
        if (at >= text.size()) return false;
        const std::size_t nl = text.find('\n', at);
        const std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::size_t b = at, e = end;
        while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
        while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
        line.assign(text, b, e - b);
        at = end + 1;
        return true;
    }
    // The line is consumed whether it matches or not, and its case counts. The readers give up on
    // a false answer, so the lost line is not missed.
    bool Expect(const char* heading) {
        std::string l;
        return Next(l) && l == heading;
    }
    bool NextNonEmpty(std::string& line) {
        while (Next(line))
            if (!line.empty()) return true;
        return false;
    }
    // Up to and past the line that reads `keyword` in upper case.
    bool SkipTo(const char* keyword) {
        // Each line is raised to upper case before it is compared, so `keyword` must itself be in
        // upper case. The whole line has to match; one that merely contains the word is passed
        // over.
        std::string l;
        while (Next(l))
            if (UpperCaseAscii(l) == keyword) return true;
        return false;
    }
};

// CheckCrossword and ParseAcrossLiteBinary make this test before they multiply rows by columns,
// which keeps the product within the square of MaxGridSize.
bool ValidSize(int rows, int cols) { return rows >= 1 && rows <= MaxGridSize && cols >= 1 && cols <= MaxGridSize; }

// The common grid step of the text readers: Rows lines of exactly Cols
// characters, "." black, letters in lower case, "0" a white square without
// a solution letter (what the exports write for one).
bool ReadTextGrid(LineReader& in, TImported& d) {
    // With three columns the line "A.b" becomes "a1b" in `cells` and "010" in `solve`: the same
    // black squares in both, and no letter yet entered by the player.
    d.cells.clear();
    d.solve.clear();
    for (int r = 0; r < d.rows; ++r) {
        std::string line;
        // Next has already trimmed the line, so the indent that the Across Lite export puts before
        // a row does not count towards the length.
        if (!in.Next(line) || line.size() != static_cast<std::size_t>(d.cols)) return false;
        // A "1" in the file falls through to the last branch and is refused; in `cells` that
        // character stands for black and comes from "." alone.
        for (char& c : line) {
            if (c == '.')
                c = '1';
            else if (IsLetter(c))
                c = LowerCaseLetter(c);
            else if (c != '0')
                return false;  // a square is a letter, black or without solution
        }
        d.cells += line;
        for (char& c : line)
            if (c != '1') c = '0';
        d.solve += line;
    }
    return true;
}

// Takes exactly `count` lines, the number of entries the grid gives, and keeps an empty line as an
// empty clue, so that clue i stays with entry i. The heading expected next then also proves that
// the file had the right number of clues. `clean` asks for CleanClueText on each line, which the
// Across Lite text reader wants and the Crossword Plus reader does not.
bool ReadClueLines(LineReader& in, std::size_t count, std::vector<std::string>& clues, bool clean) {
    clues.clear();
    for (std::size_t i = 0; i < count; ++i) {
        std::string line;
        if (!in.Next(line)) return false;
        if (clean) CleanClueText(line);
        clues.push_back(line);
    }
    return true;
}

// Low byte first: the bytes 0x4E 0x01 give 0x014E, or 334. The casts to unsigned char keep a byte
// above 127 from being sign-extended into the high half. The caller must have made sure that off +
// 1 lies inside the string.
std::uint16_t Le16(const std::string& b, std::size_t off) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8));
}

// The most the native file of the crossword can take, in bytes, with the
// grid's entries as CountEntries gives them (every mode's lines counted,
// the longest mode word).
std::size_t NativeFileSize(const TImported& d, const std::vector<std::string>& across,
                           const std::vector<std::string>& down) {
    auto line = [](std::size_t length) { return length + 2; };  // CR LF
    const std::size_t rows = static_cast<std::size_t>(d.rows), cols = static_cast<std::size_t>(d.cols);
    // The grid is counted twice, once for the solution and once for the player's squares: at 15 by
    // 15 that is 2 * 15 * 17 = 510 bytes with the line ends.
    std::size_t size = line(std::string("TXWordGrid3 ").size() + d.author.size()) + line(d.title.size()) +
                       line(std::string("Solution").size()) + line(std::to_string(d.rows).size()) +
                       line(std::to_string(d.cols).size()) + 2 * rows * line(cols);
    for (const auto& [numbered, clues] : {std::pair{&across, &d.across}, std::pair{&down, &d.down}}) {
        size += line(std::to_string(numbered->size()).size());
        // An entry and its clue share one line. The lengths are final only after CheckCrossword
        // has collapsed the texts, so it calls this last.
        for (std::size_t i = 0; i < numbered->size() && i < clues->size(); ++i)
            size += line((*numbered)[i].size() + (*clues)[i].size());
    }
    return size;
}

}  // namespace

std::pair<std::size_t, std::size_t> CountEntries(const std::string& cells, int rows, int cols,
                                                 std::vector<std::string>* across, std::vector<std::string>* down) {
    // The entries come from the same BuildWordLists that ApplyImported later runs on the real
    // grid, so the counts and the order found here hold there too. A scratch grid does the work,
    // and the crossword on screen is not touched.
    TXWordGrid scratch;
    scratch.SetAutoAddToDictionary(false);
    // When the grid refuses the size or the squares, the answer is zero entries and the two output
    // lists are left as they were.
    if (!scratch.SetRows(rows) || !scratch.SetCols(cols) || !scratch.SetCellContents(cells)) return {0, 0};
    scratch.BuildWordLists();
    if (across) *across = scratch.AcrossWords();
    if (down) *down = scratch.DownWords();
    return {scratch.AcrossWords().size(), scratch.DownWords().size()};
}

bool CheckCrossword(TImported& d) {
    // The size is tested first, so the product on the right is taken only from small positive
    // numbers.
    if (!ValidSize(d.rows, d.cols) || d.cells.size() != static_cast<std::size_t>(d.rows * d.cols)) return false;
    for (char c : d.cells)
        if (c != '0' && c != '1' && !IsLetter(c)) return false;
    // An empty `solve` is accepted as it is. Otherwise it needs one character for each square.
    if (!d.solve.empty()) {
        if (d.solve.size() != d.cells.size()) return false;
        for (std::size_t i = 0; i < d.solve.size(); ++i) {
            char& s = d.solve[i];
            if (s != '1' && !IsLetter(s)) s = '0';
            if ((s == '1') != (d.cells[i] == '1')) return false;
        }
    }
    // These lists hold the heads "NNN|RR|CC|LL|WORD|" without clues, and the checks below all
    // measure the file against them.
    std::vector<std::string> across, down;
    CountEntries(d.cells, d.rows, d.cols, &across, &down);
    if (d.across.size() != across.size() || d.down.size() != down.size()) return false;
    // Each stated entry begins with the grid's own "NNN|RR|CC|LL|WORD|".
    auto same = [](const std::vector<std::string>& stated, const std::vector<std::string>& numbered) {
        if (stated.size() != numbered.size()) return false;
        for (std::size_t i = 0; i < stated.size(); ++i) {
            const std::string& s = stated[i];
            const std::string& n = numbered[i];
            // The length is tested first because the loop reads `s` at each position of `n`. What
            // follows the head in a stated entry is its clue and is not compared.
            if (s.size() < n.size()) return false;
            for (std::size_t k = 0; k < n.size(); ++k)
                if (UpperCaseLetter(s[k]) != UpperCaseLetter(n[k])) return false;
        }
        return true;
    };
    if (d.statesEntries && !(same(d.acrossEntries, across) && same(d.downEntries, down))) return false;
    // Every text becomes one line of the native file (a line break in it
    // would split the line and leave a file that no longer reads) and holds
    // no control character for the voice: the one rule of every reader.
    for (std::string* s : {&d.title, &d.author, &d.copyright}) CollapseWhiteSpace(*s);
    for (auto* list : {&d.across, &d.down})
        for (std::string& s : *list) CollapseWhiteSpace(s);
    // A stated entry keeps its head as stated; the clue after it is taken
    // by the same rule (a clue of white space alone is then none).
    if (d.statesEntries)
        for (const auto& [stated, numbered] : {std::pair{&d.acrossEntries, &across}, std::pair{&d.downEntries, &down}})
            for (std::size_t i = 0; i < stated->size(); ++i) {
                std::string& s = (*stated)[i];
                std::string clue = s.substr((*numbered)[i].size());
                // Tells a clue that was blank from one that was absent, since both are empty after
                // the collapse. Only a blank one in saved work is turned back into a single blank.
                const bool given = !clue.empty();
                CollapseWhiteSpace(clue);
                if (clue.empty() && given && d.savedWork) clue = " ";
                s.resize((*numbered)[i].size());
                s += clue;
            }
    // A reader that sets solve mode directly skips the mode's check that
    // every entry has a clue; the native reader makes it, so a crossword
    // with an entry it counts as unclued would be saved beyond reading.
    if (d.presetMode == xgmSolve)
        for (const auto& [numbered, clues] : {std::pair{&across, &d.across}, std::pair{&down, &d.down}})
            for (std::size_t i = 0; i < numbered->size(); ++i)
                if (!EntryHasClue((*numbered)[i] + (*clues)[i])) return false;
    return NativeFileSize(d, across, down) <= kMaxCrosswordFile;
}

// Copies `d` into the grid without checking it again, so CheckCrossword must have accepted it
// first. The answer says whether the grid ended in solve mode.
bool TXWordGrid::ApplyImported(const TImported& d) {
    // Restores the setting in its destructor, so it comes back on every way out of the method, an
    // exception included.
    struct AutoAddOff {
        TXWordGrid& g;
        bool saved;
        explicit AutoAddOff(TXWordGrid& grid) : g(grid), saved(grid.FAutoAddToDictionary) { g.FAutoAddToDictionary = false; }
        ~AutoAddOff() { g.FAutoAddToDictionary = saved; }
    } autoAdd(*this);
    FCrosswordTitle = d.title;
    FCompiledBy = d.author;
    FCopyright = d.copyright;
    SetCols(d.cols);
    SetRows(d.rows);
    FCellContents = d.cells;
    FSolveContents = d.solve;
    // The lists are emptied and built again from the new squares. Each entry then ends in "|", and
    // the clue is appended straight after it, which is the form ParseEntry takes apart.
    FAcrossWords.clear();
    FDownWords.clear();
    BuildWordLists();
    // Set directly, without going through SetGridMode. The text readers leave presetMode at -1, so
    // for them the call to SetGridMode below makes the change.
    if (d.presetMode >= 0) FGridMode = static_cast<TGridMode>(d.presetMode);
    // CheckCrossword has made sure of one clue for every entry.
    for (std::size_t i = 0; i < FAcrossWords.size() && i < d.across.size(); ++i) FAcrossWords[i] += d.across[i];
    for (std::size_t i = 0; i < FDownWords.size() && i < d.down.size(); ++i) FDownWords[i] += d.down[i];
    FPaint = false;
    SetGridMode(xgmSolve);
    return FGridMode == xgmSolve;
}

bool ParseAcrossLiteBinary(const std::string& b, TImported& d) {
    // The fixed header is 52 bytes long, so this one test covers the reads at fixed offsets below,
    // up to the two bytes at 50.
    if (b.size() < 52) return false;
    if (b.compare(2, 11, "ACROSS&DOWN") != 0) return false;
    // The version ends at a zero byte. Only its first three characters are compared, so a longer
    // version that starts with "1.3" passes as well.
    const std::size_t vend = b.find('\0', 24);
    const std::string version = b.substr(24, (vend == std::string::npos ? b.size() : vend) - 24);
    if (version.compare(0, 3, "1.2") != 0 && version.compare(0, 3, "1.3") != 0 && version.compare(0, 3, "1.4") != 0)
        return false;
    d.cols = static_cast<unsigned char>(b[44]);
    d.rows = static_cast<unsigned char>(b[45]);
    const std::size_t clueCount = Le16(b, 46);
    const bool scrambled = Le16(b, 50) != 0;
    if (!ValidSize(d.rows, d.cols)) return false;
    const std::size_t n = static_cast<std::size_t>(d.rows * d.cols);
    // The solution and the player's squares follow the header, n bytes each. At 15 by 15, n is
    // 225: the solution starts at 52, the player's squares at 277 and the texts at 502.
    if (b.size() < 52 + 2 * n) return false;
    d.cells = b.substr(52, n);
    d.solve = b.substr(52 + n, n);
    for (std::size_t i = 0; i < n; ++i) {
        char& c = d.cells[i];
        if (c == '.')
            c = '1';
        else if (IsLetter(c))
            c = LowerCaseLetter(c);
        else
            return false;  // a solution square is a letter or black
        // A locked solution is scrambled: the crossword is played without one.
        if (scrambled && c != '1') c = '0';
        // The player's state: black, a letter, or else empty.
        char& s = d.solve[i];
        // The player's letters are kept in upper case, while those of the solution were put in
        // lower case above.
        s = s == '.' ? '1' : IsLetter(s) ? UpperCaseLetter(s) : '0';
        if ((c == '1') != (s == '1')) return false;
    }
    std::size_t at = 52 + 2 * n;
    // Reads up to the next zero byte and moves `at` past it. A text without its zero byte fails
    // the file, the last clue included.
    auto readString = [&](std::string& out) {
        const std::size_t z = b.find('\0', at);
        if (z == std::string::npos) return false;
        out = b.substr(at, z - at);
        at = z + 1;
        return true;
    };
    if (!readString(d.title) || !readString(d.author) || !readString(d.copyright)) return false;
    std::vector<std::string> across, down;
    const auto counts = CountEntries(d.cells, d.rows, d.cols, &across, &down);
    // The count in the header must agree with the grid's numbering, since the loop below shares
    // out exactly that many clues.
    if (counts.first + counts.second != clueCount) return false;
    // Clues come by number, across before down on a shared number.
    std::size_t a = 0, dn = 0;
    for (std::size_t i = 0; i < clueCount; ++i) {
        std::string clue;
        if (!readString(clue)) return false;
        CleanClueText(clue);
        // This merges two sorted lists. With across entries 1 and 4 and down entries 1, 2 and 3,
        // the clues are taken as 1 across, 1 down, 2 down, 3 down, 4 across. A list that has run
        // out counts as 999, which is above any number a grid of at most 961 squares can reach, so
        // the other list takes what remains.
        const int A = a < across.size() ? std::stoi(across[a].substr(0, 3)) : 999;
        const int D = dn < down.size() ? std::stoi(down[dn].substr(0, 3)) : 999;
        if (D < A) {
            d.down.push_back(clue);
            ++dn;
        } else {
            d.across.push_back(clue);
            ++a;
        }
    }
    // The grid is to open in solve mode, and CheckCrossword therefore demands a clue for every
    // entry of such a file.
    d.presetMode = xgmSolve;
    return true;
}

// The sections must come in this fixed order with their headings exactly as written. Reading stops
// after the last down clue, so whatever follows, such as the notepad section of an export, is
// ignored.
bool ParseAcrossLiteText(const std::string& text, TImported& d) {
    LineReader in(text);
    std::string line;
    if (!in.Expect("<ACROSS PUZZLE>")) return false;
    if (!in.Expect("<TITLE>") || !in.Next(d.title)) return false;
    if (!in.Expect("<AUTHOR>") || !in.Next(d.author)) return false;
    if (!in.Expect("<COPYRIGHT>") || !in.Next(d.copyright)) return false;
    if (!in.Expect("<SIZE>") || !in.Next(line)) return false;
    line = UpperCaseAscii(line);
    const std::size_t x = line.find('X');
    if (x == std::string::npos) return false;
    // The width comes before the "x" and the height after it: "15x13" is 15 columns and 13 rows.
    // ParseInt trims, so blanks around the "x" do no harm.
    const auto cols = ParseInt(line.substr(0, x));
    const auto rows = ParseInt(line.substr(x + 1));
    if (!cols || !rows || !ValidSize(*rows, *cols)) return false;
    d.cols = *cols;
    d.rows = *rows;
    if (!in.Expect("<GRID>") || !ReadTextGrid(in, d)) return false;
    const auto counts = CountEntries(d.cells, d.rows, d.cols);
    if (!in.Expect("<ACROSS>") || !ReadClueLines(in, counts.first, d.across, true)) return false;
    if (!in.Expect("<DOWN>") || !ReadClueLines(in, counts.second, d.down, true)) return false;
    return true;
}

bool ParseCrosswordPlus(const std::string& text, TImported& d) {
    LineReader in(text);
    std::string line;
    if (!in.Expect("@")) return false;
    std::string c, r;
    if (!in.Next(c) || !in.Next(r)) return false;
    const auto cols = ParseInt(c);
    const auto rows = ParseInt(r);
    // The file states each dimension less one, so 14 means 15. The upper bounds are tested before
    // one is added, which keeps a value near the largest int from overflowing.
    if (!cols || !rows || *cols >= MaxGridSize || *rows >= MaxGridSize || !ValidSize(*rows + 1, *cols + 1)) return false;
    d.cols = *cols + 1;
    d.rows = *rows + 1;
    // Four lines between the size and the grid are read and dropped; ExportToFile writes four
    // lines in that place.
    for (int i = 0; i < 4; ++i)
        if (!in.Next(line)) return false;
    if (!ReadTextGrid(in, d)) return false;
    const auto counts = CountEntries(d.cells, d.rows, d.cols);
    if (!in.Expect("<Across>") || !ReadClueLines(in, counts.first, d.across, false)) return false;
    if (!in.Expect("<Down>") || !ReadClueLines(in, counts.second, d.down, false)) return false;
    return true;
}

bool ParseTactra(const std::string& text, TImported& d) {
    LineReader in(text);
    if (!in.NextNonEmpty(d.title) || !in.NextNonEmpty(d.author)) return false;
    if (!in.SkipTo("BLANKS")) return false;
    std::vector<std::string> rowLines;
    std::string line;
    // The rows end at the line "ACROSS". A text that runs out before it is refused.
    for (;;) {
        if (!in.Next(line)) return false;
        if (UpperCaseAscii(line) == "ACROSS") break;
        if (!line.empty()) rowLines.push_back(UpperCaseAscii(line));
    }
    // The format states no size here: the number of rows read is also taken as the width, so the
    // grid is square.
    const int n = static_cast<int>(rowLines.size());
    if (!ValidSize(n, n)) return false;
    d.rows = d.cols = n;
    d.cells.clear();
    for (const auto& l : rowLines) {
        std::string row(static_cast<std::size_t>(n), '0');
        const std::size_t colon = l.find(':');
        // Letters name the black columns, counted from A. In a grid of five, the row "3: B D"
        // gives "01010". The part up to the colon is skipped, and a row without a colon is scanned
        // from its start.
        for (std::size_t i = colon == std::string::npos ? 0 : colon + 1; i < l.size(); ++i) {
            if (!IsUpperLetter(l[i])) continue;
            const int col = l[i] - 'A';
            if (col < n) row[static_cast<std::size_t>(col)] = '1';  // letters beyond the width are ignored
        }
        d.cells += row;
    }
    // There are no solution letters in this format, so the solution and the player's grid both
    // hold just black and empty squares.
    d.solve = d.cells;
    const auto counts = CountEntries(d.cells, d.rows, d.cols);
    auto readClues = [&](std::size_t count, std::vector<std::string>& clues) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!in.NextNonEmpty(line)) return false;
            // The number is dropped up to the first ")", so "12) Small dog (3)" leaves "Small dog
            // (3)".
            const std::size_t paren = line.find(')');
            clues.push_back(Trim(paren == std::string::npos ? line : line.substr(paren + 1)));
        }
        return true;
    };
    // The reader stands just after "ACROSS".
    if (!readClues(counts.first, d.across)) return false;
    // Extra lines after the last across clue are passed over until one reads "DOWN".
    if (!in.SkipTo("DOWN") || !readClues(counts.second, d.down)) return false;
    return true;
}

bool TXWordGrid::ImportFromFile(const std::string& fileName, TFileFormat format) {
    const std::string newName = ChangeFileExt(fileName, ".xwc");
    if (format == ff_GuardianHTML) return ImportGuardian(fileName);
    if (format != ff_AcrossLiteBinary && format != ff_AcrossLiteText && format != ff_CrosswordPlus &&
        format != ff_Tactra) {
        Message("Unknown import file type " + FileExtension(fileName), TMessageKind::Error);
        return false;
    }
    const auto text = ReadSmallFile(fileName);
    if (!text) return false;
    // The parsers fill only this local, so a file that fails to parse has not changed the grid.
    TImported d;
    bool parsed = false;
    switch (format) {
        case ff_AcrossLiteBinary: parsed = ParseAcrossLiteBinary(*text, d); break;
        case ff_AcrossLiteText: parsed = ParseAcrossLiteText(*text, d); break;
        case ff_CrosswordPlus: parsed = ParseCrosswordPlus(*text, d); break;
        case ff_Tactra: parsed = ParseTactra(*text, d); break;
        default: break;
    }
    if (!parsed) return false;
    return FinishImport(d, newName);
}

bool TXWordGrid::FinishImport(TImported& d, const std::string& newName) {
    // This must come before ApplyImported: besides refusing bad data, it collapses the texts
    // inside `d` that are then copied.
    if (!CheckCrossword(d)) return false;
    const bool ok = ApplyImported(d);
    FCurrentFileName = newName;
    view_->Repaint();
    BuildClueLists();
    return ok;
}

// ---------------------------------------------------------------- exports

bool TXWordGrid::ExportToFile(const std::string& fileName, TFileFormat format) {
    if (format != ff_AcrossLiteText && format != ff_CrosswordPlus) {
        Message("Unknown export file type " + FileExtension(fileName), TMessageKind::Error);
        return false;
    }
    auto row = [&](int r, bool upper) {
        // Squares are stored row by row, so row r starts at r * FCols. A "0" is written as it
        // stands, and ReadTextGrid accepts it as a white square.
        std::string line = FCellContents.substr(static_cast<std::size_t>(r * FCols), static_cast<std::size_t>(FCols));
        if (upper) line = UpperCaseAscii(line);
        for (char& c : line)
            if (c == '1') c = '.';
        return line;
    };
    auto clueText = [](const std::string& item) {
        // Cuts the item after its first full stop, so "12. Small dog" becomes "Small dog"; later
        // stops stay in the clue.
        const std::size_t dot = item.find('.');
        return Trim(dot == std::string::npos ? item : item.substr(dot + 1));
    };
    std::vector<std::string> out;
    if (format == ff_AcrossLiteText) {
        // The indent is harmless on the way back, because LineReader trims each line.
        const std::string in = "     ";
        out = {"<ACROSS PUZZLE>", "<TITLE>", in + FCrosswordTitle, "<AUTHOR>", in + FCompiledBy, "<COPYRIGHT>",
               in + FCopyright, "<SIZE>", in + std::to_string(FCols) + "x" + std::to_string(FRows), "<GRID>"};
        for (int r = 0; r < FRows; ++r) out.push_back(in + row(r, true));
        out.push_back("<ACROSS>");
        for (const auto& c : FAcrossClues) out.push_back(in + clueText(c));
        out.push_back("<DOWN>");
        for (const auto& c : FDownClues) out.push_back(in + clueText(c));
        out.push_back("<NOTEPAD>");
    } else {
        // The dimensions are written less one, as ParseCrosswordPlus expects. It skips the four
        // lines after them without looking at them, but their number has to stay four.
        out = {"@", std::to_string(FCols - 1), std::to_string(FRows - 1), "24", "0,0,640,480", "15", "Courier"};
        for (int r = 0; r < FRows; ++r) out.push_back(row(r, false));
        out.push_back("<Across>");
        for (const auto& c : FAcrossClues) out.push_back(clueText(c));
        out.push_back("<Down>");
        for (const auto& c : FDownClues) out.push_back(clueText(c));
        out.push_back("<Memo>");
    }
    out.push_back(MemoLines[0]);
    out.push_back(MemoLines[1]);
    // The name and the modified flag change only after a successful write. The name becomes that
    // of the native file, so it does not point at the export.
    if (!WriteTextLines(fileName, out)) return false;
    FCurrentFileName = ChangeFileExt(fileName, ".xwc");
    FModified = false;
    return true;
}

}  // namespace xword
