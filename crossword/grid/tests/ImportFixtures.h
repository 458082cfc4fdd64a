// Files of the import formats made from a grid: the Across Lite binary
// file and both generations of the saved crossword page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GridFixtures.h"

namespace xword::testing {

// Turns rows of letters, with "1" for a black square, into the bytes or lines of an importable
// file. MakePuz and EntriesOf both let a real TXWordGrid number the words, so fixtures and grid
// agree on the numbering. A Puz is filled first, may be altered by a test, and becomes bytes only
// in Bytes(). For the web pages, EntriesOf feeds OlderPage directly, or JsonEntriesOf, whose
// entries pass through JsonLine into NewerPage. The pages stay lists of lines so that a test can
// edit them before joining.
struct Puz {
    int rows = 0, cols = 0;
    std::string solution;  // "." black
    std::string state;     // "." black, "-" empty
    std::string title = "Puzzle Title", author = "A. Setter", copyright = "(c) Korvane";
    std::vector<std::string> clues;
    std::string magic = "ACROSS&DOWN";
    std::string version = "1.3";
    int scrambled = 0;
    int clueCount = -1;  // as written in the header; -1: the number of clues

    std::string Bytes() const {
        // The header is 52 bytes. Replacing as many bytes as each text holds keeps later offsets
        // in place, and whatever is not set below stays zero.
        std::string b(52, '\0');
        b.replace(2, magic.size(), magic);
        b.replace(24, version.size(), version);
        b[44] = static_cast<char>(cols);
        b[45] = static_cast<char>(rows);
        const int n = clueCount < 0 ? static_cast<int>(clues.size()) : clueCount;
        // The clue count takes two bytes, low byte first: 300 clues are written as 44 and 1. A
        // clueCount that differs from the list makes a file whose header contradicts its texts.
        b[46] = static_cast<char>(n & 255);
        b[47] = static_cast<char>(n >> 8);
        b[50] = static_cast<char>(scrambled);
        b += solution + state;
        // Texts are told apart only by their order and closing zero, so an empty one must still
        // write its zero or the texts after it would move up a place.
        for (const auto* s : {&title, &author, &copyright}) b += *s + '\0';
        for (const auto& c : clues) b += c + '\0';
        b += "notes";
        b += '\0';
        return b;
    }
};

// A .puz of a grid given in lines ("1" black), with one clue per entry in
// the file's order: by number, across before down.
inline Puz MakePuz(const std::vector<std::string>& rows) {
    TXWordGrid g;
    MakeGrid(g, rows);
    // The grid passes through solution mode to clue mode before its cells and word lists are read,
    // as in EntriesOf.
    g.SetGridMode(xgmSolution);
    g.SetGridMode(xgmClue);
    Puz p;
    p.rows = g.Rows();
    p.cols = g.Cols();
    for (char c : g.CellContents()) {
        p.solution += c == '1' ? '.' : c;
        p.state += c == '1' ? '.' : '-';
    }
    std::size_t a = 0, d = 0;
    // Merges two lists that are each sorted by number. A finished list counts as 9999, above any
    // three-digit number, so the other one runs out; on a tie across goes first. HELLO, A1I1N,
    // TIDAL gives 1 across, 1 down, 2 down, 3 down, 4 across.
    while (a < g.AcrossWords().size() || d < g.DownWords().size()) {
        const int A = a < g.AcrossWords().size() ? std::stoi(g.AcrossWords()[a].substr(0, 3)) : 9999;
        const int D = d < g.DownWords().size() ? std::stoi(g.DownWords()[d].substr(0, 3)) : 9999;
        if (A <= D)
            p.clues.push_back("Across " + std::to_string(A) + " clue"), ++a;
        else
            p.clues.push_back("Down " + std::to_string(D) + " clue"), ++d;
    }
    return p;
}

// Row and column count from 1, as the grid gives them; the page makers take one off where their
// format counts from 0.
struct Entry {
    int number, row, col;
    bool across;
    std::string word;
};

// Lists all across entries before the down ones, each by the grid's own order. Tests rely on this
// when they pick entries by index.
inline std::vector<Entry> EntriesOf(const std::vector<std::string>& rows) {
    TXWordGrid g;
    MakeGrid(g, rows);
    g.SetGridMode(xgmSolution);
    g.SetGridMode(xgmClue);
    std::vector<Entry> out;
    for (bool across : {true, false})
        for (const auto& s : across ? g.AcrossWords() : g.DownWords()) {
            TWordEntry e;
            ParseEntry(s, e);
            out.push_back({std::stoi(e.Number), e.Row, e.Col, across, e.Word});
        }
    return out;
}

inline std::string Dir(bool across) { return across ? "across" : "down"; }

// The older page: the title, the solution script, the grid of positioned
// elements and the clue lists. `clueNumber` gives the clue-number text of
// an entry (its number by default), `clueText` the text of its clue, up to
// the end marker (by default two lines of a clue with tags and a tab, the
// enumeration on the second).
inline std::vector<std::string> OlderPage(const std::vector<std::string>& rows,
                                          std::function<std::string(const Entry&)> clueNumber = nullptr,
                                          std::function<std::string(const Entry&)> clueText = nullptr,
                                          const std::string& title = "Cryptic crossword No 1") {
    const auto entries = EntriesOf(rows);
    std::vector<std::string> p{"<!DOCTYPE html>", "<html><head>", "<title>" + title + " | Crosswords</title>",
                               "<script>", "var solutions = {};"};
    // One line for each letter, with letters counted from 1: HELLO at 1 across begins with
    // solutions["1-across-1"] = "H";
    for (const auto& e : entries)
        for (std::size_t i = 0; i < e.word.size(); ++i)
            p.push_back("solutions[\"" + std::to_string(e.number) + "-" + Dir(e.across) + "-" + std::to_string(i + 1) +
                        "\"] = \"" + e.word[i] + "\";");
    p.push_back("var has_numbers = true;");
    p.push_back("</script></head><body>");
    // Squares are 29 pixels wide and high, so a grid of 5 by 3 is 145px by 87px. The width comes
    // from the first row, so rows must not be empty.
    p.push_back("<div id=\"grid\" style=\"width: " + std::to_string(rows[0].size() * 29) +
                "px; height: " + std::to_string(rows.size() * 29) + "px;\">");
    for (const auto& e : entries)
        p.push_back("<div id=\"" + std::to_string(e.number) + "-" + Dir(e.across) + "\" style=\"left: " +
                    std::to_string((e.col - 1) * 29) + "px; top: " + std::to_string((e.row - 1) * 29) + "px;\"></div>");
    p.push_back("</div>");
    p.push_back("<div id=\"active-clue\"></div>");
    p.push_back("<div id=\"clues\">");
    for (const auto& e : entries) {
        p.push_back("<li><label id=\"" + std::to_string(e.number) + "-" + Dir(e.across) + "-clue\">");
        p.push_back("<span class=\"clue-number\">" + (clueNumber ? clueNumber(e) : std::to_string(e.number)) +
                    "</span>");
        // A given text is joined to the end marker in one piece, so any line breaks it holds are
        // the only ones inside the clue.
        if (clueText) {
            p.push_back(clueText(e) + "</label></li>");
            continue;
        }
        // Tags, the blank with its tab and the line break all have to be tidied by the reader: 1
        // across of five letters is expected as "Clue for 1 across (5)".
        p.push_back("Clue <b>for</b> \t" + std::to_string(e.number) + " " + Dir(e.across));
        p.push_back("(" + std::to_string(e.word.size()) + ")</label></li>");
    }
    p.push_back("<div id=\"crossword-help\">");
    p.push_back("</body></html>");
    return p;
}

// x is the column and y the row, both from 0. The clue goes into the JSON as it stands, so it must
// already be escaped, and group is the text of a whole JSON array, such as ["1-across"].
struct JsonEntry {
    int number, x, y;
    bool across;
    std::string clue, group, solution;
};

// Writes the JSON by hand and then puts it in an HTML attribute. The length field follows from the
// solution, so the two agree.
inline std::string JsonLine(const std::string& name, const std::string& creator, const std::vector<JsonEntry>& entries,
                            int cols, int rows) {
    std::string j = "{\"id\":\"crosswords/cryptic/1\",\"number\":1,\"name\":\"" + name + "\",\"creator\":{\"name\":\"" +
                    creator + "\",\"webUrl\":\"\"},\"date\":1,\"entries\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (i) j += ",";
        j += "{\"id\":\"" + std::to_string(e.number) + "-" + Dir(e.across) + "\",\"number\":" + std::to_string(e.number) +
             ",\"humanNumber\":\"" + std::to_string(e.number) + "\",\"clue\":\"" + e.clue + "\",\"direction\":\"" +
             Dir(e.across) + "\",\"length\":" + std::to_string(e.solution.size()) + ",\"group\":" + e.group +
             ",\"position\":{\"x\":" + std::to_string(e.x) + ",\"y\":" + std::to_string(e.y) + "},\"separatorLocations\":{},\"solution\":\"" +
             e.solution + "\"}";
    }
    j += "],\"solutionAvailable\":true,\"dimensions\":{\"cols\":" + std::to_string(cols) +
         ",\"rows\":" + std::to_string(rows) + "},\"crosswordType\":\"cryptic\"}";
    std::string escaped;
    // Only the quotes are replaced, since a bare one would end the attribute. Ampersands and
    // backslashes pass unchanged, which lets a test put its own entities and escapes into a clue.
    for (char c : j) escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
    return "<div class=\"js-crossword\" data-crossword-data=\"" + escaped + "\"></div>";
}

// Each entry starts as a group of its own, so its clue gets no prefix unless a test changes the
// group.
inline std::vector<JsonEntry> JsonEntriesOf(const std::vector<std::string>& rows) {
    std::vector<JsonEntry> out;
    for (const auto& e : EntriesOf(rows))
        out.push_back({e.number, e.col - 1, e.row - 1, e.across, "Clue " + std::to_string(e.number),
                       "[\"" + std::to_string(e.number) + "-" + Dir(e.across) + "\"]", e.word});
    return out;
}

// The JSON is the third line, index 2, where a test can cut it short.
inline std::vector<std::string> NewerPage(const std::string& jsonLine) {
    return {"<!DOCTYPE html>", "<html><head><title>Crossword | Site</title></head><body>", jsonLine, "</body></html>"};
}

}  // namespace xword::testing
