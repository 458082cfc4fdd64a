// Crossword files made to be hostile, each at two sizes, read the way the
// player reads them: the format's reader, then the clue lists made
// speakable. Every reader has to work in time proportional to the file, so
// the complexity report of each row must fit O(N); a scan in the square of
// the size shows as a poor fit and as four times the time per doubling.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClueText.h"
#include "GridImport.h"
#include "GridText.h"
#include "XWordGrid.h"

using namespace xword;

namespace {

// A sample that cannot be read ends the whole run with status 1, since a hostile file built on an
// empty text would still give plausible times.
std::string Sample(const std::string& name) {
    const auto text = ReadSmallFile(std::string(KORVANE_CROSSWORDS) + "/" + name);
    if (!text) {
        std::fprintf(stderr, "cannot read the sample %s\n", name.c_str());
        std::exit(1);
    }
    return *text;
}

// The text with its one `what` replaced.
std::string With(std::string text, const std::string& what, const std::string& by) {
    // The first match is the one replaced. A missing text stops the program, because handing the
    // sample back unchanged would time a small ordinary file under a hostile row's name.
    const std::size_t at = text.find(what);
    if (at == std::string::npos) {
        std::fprintf(stderr, "the sample has no \"%s\"\n", what.c_str());
        std::exit(1);
    }
    return text.replace(at, what.size(), by);
}

// Whole units are appended until the length is reached, so the result may run over by less than
// one unit: Repeat("__ ", 4) gives 6 bytes. The reserve covers that overrun. The unit must not be
// empty, or the loop would not end.
std::string Repeat(const std::string& unit, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + unit.size());
    while (out.size() < bytes) out += unit;
    return out;
}

// The older saved page of the grid below, its parts open to change: the
// clue lines of the first clue and what ends every line.
const std::vector<std::string> kRows{"YOLKS", "E1E1L", "LLAMA", "L1P1I", "SATIN"};

// The 5 by 5 grid of kRows is numbered by CountEntries and ParseEntry, and the page is written
// from those entries, so numbers, places and letters agree. The two clue arguments go in as they
// are: a caller that wants the label closed has to put "</label></li>" into firstClue itself.
std::string OlderPage(const std::string& firstNumber, const std::string& firstClue, const std::string& eol = "\n") {
    std::string cells;
    for (const auto& r : kRows) cells += r;
    std::vector<std::string> across, down;
    CountEntries(cells, 5, 5, &across, &down);
    struct E {
        TWordEntry e;
        bool across;
    };
    // Across entries go in before down entries, which makes 1 across the first clue, the one that
    // takes the hostile number and text.
    std::vector<E> entries;
    for (bool a : {true, false})
        for (const auto& s : a ? across : down) {
            TWordEntry e;
            ParseEntry(s, e);
            entries.push_back({e, a});
        }
    // The same word is used in the solution keys, the grid's ids and the clue labels, which ties
    // the three parts together.
    auto dir = [](bool a) { return std::string(a ? "across" : "down"); };
    std::string p = "<html><head>" + eol + "<title>Farmyard | Crosswords</title>" + eol + "var solutions = {};" + eol;
    // Passing the number through stoi drops leading zeros, so 001 becomes 1. Letters are counted
    // from 1: the Y of YOLKS is written under the key "1-across-1".
    for (const auto& [e, a] : entries)
        for (std::size_t i = 0; i < e.Word.size(); ++i)
            p += "solutions[\"" + std::to_string(std::stoi(e.Number)) + "-" + dir(a) + "-" + std::to_string(i + 1) +
                 "\"] = \"" + e.Word[i] + "\";" + eol;
    p += "var has_numbers = true;" + eol + "<div id=\"grid\" style=\"width: 145px; height: 145px;\">" + eol;
    // A square is 29 pixels wide, and five of them make the 145 of the grid. Rows and columns
    // count from 1, so column 3 starts at 58px.
    for (const auto& [e, a] : entries)
        p += "<div id=\"" + e.Number + "-" + dir(a) + "\" style=\"left: " + std::to_string((e.Col - 1) * 29) +
             "px; top: " + std::to_string((e.Row - 1) * 29) + "px;\"></div>" + eol;
    p += "<div id=\"active-clue\"></div>" + eol + "<div id=\"clues\">" + eol;
    bool first = true;
    for (const auto& [e, a] : entries) {
        p += "<li><label id=\"" + e.Number + "-" + dir(a) + "-clue\">" + eol;
        p += "<span class=\"clue-number\">" + (first ? firstNumber : std::to_string(std::stoi(e.Number))) + "</span>" +
             eol;
        p += (first ? firstClue : "A clue (5)</label></li>") + eol;
        first = false;
    }
    return p + "<div id=\"crossword-help\">" + eol + "</html>" + eol;
}

// Built from single bytes, so the clue receives the UTF-8 form whatever character set the compiler
// assumes for this source.
const std::string kEmDash{'\xE2', '\x80', '\x94'};
const std::string kSoftHyphen{'\xC2', '\xAD'};

// One row of the benchmark: the format picks the reader and make builds the bytes when the row is
// run, not when the table is set up.
struct HostileFile {
    const char* name;
    TFileFormat format;                       // ff_Gridsmith: the native reader
    std::function<std::string(std::size_t)> make;  // a file of about that many bytes
};

// The table is a static local, so references to its rows stay valid after registration, when the
// benchmark library calls back.
const std::vector<HostileFile>& Table() {
    static const std::vector<HostileFile> table{
        {"puz/em dashes", ff_AcrossLiteBinary,
         [](std::size_t n) {
             return With(Sample("Across Lite Binary/Quick One.puz"), "Fixed share allowed to each (5)", Repeat(kEmDash, n));
         }},
        {"puz/soft hyphens", ff_AcrossLiteBinary,
         [](std::size_t n) {
             return With(Sample("Across Lite Binary/Quick One.puz"), "Fixed share allowed to each (5)",
                         Repeat(kSoftHyphen, n));
         }},
        {"puz/blanks", ff_AcrossLiteBinary,
         [](std::size_t n) {
             return With(Sample("Across Lite Binary/Quick One.puz"), "Fixed share allowed to each (5)", Repeat("__ ", n));
         }},
        {"txt/em dashes", ff_AcrossLiteText,
         [](std::size_t n) {
             return With(Sample("Across Lite Text/Snake Pit.txt"), "Hooded snake of India (5)", Repeat(kEmDash, n));
         }},
        {"plus/blank lines and a long clue", ff_CrosswordPlus,
         [](std::size_t n) {
             // The long clue of dashes and the run of empty lines get half of the size each, so
             // the file still comes to about n bytes.
             std::string f = "@\r\n4\r\n4\r\n24\r\n0,0,640,480\r\n15\r\nCourier\r\nYOLKS\r\nE.E.L\r\nLLAMA\r\nL.P.I\r\n"
                             "SATIN\r\n<Across>\r\n";
             return f + Repeat("--", n / 2) + "\r\nb\r\nc\r\n<Down>\r\nd\r\ne\r\nf\r\n" + Repeat("\r\n", n / 2);
         }},
        {"tactra/blank lines", ff_Tactra,
         [](std::size_t n) {
             return "Title\r\nAuthor\r\n" + Repeat("\r\n", n / 2) + "BLANKS\r\n1:\r\n2: B D\r\n3:\r\n4: B D\r\n5:\r\n" +
                    Repeat(" \r\n", n / 2) + "ACROSS\r\n1) a\r\n2) b\r\n3) c\r\nDOWN\r\n1) d\r\n2) e\r\n3) f\r\n";
         }},
        {"xwc/many entries", ff_Gridsmith,
         [](std::size_t n) {
             // Every entry line is read before the count is found to be
             // more than the grid numbers.
             const std::string entry = "005|05|01|05|tusks|Long teeth (5)\r\n";
             // The entry line is 35 bytes long, so a size of 524288 gives 14979 extra lines, and
             // the count in the header becomes 14982 with the sample's own three. Count and lines
             // must agree, so that the reader has a reason to go through them all.
             const std::size_t extra = n / entry.size();
             return With(Sample("Gridsmith/Garden Gate.xwc"), "3\r\n001|01|01|05|limes|",
                         std::to_string(extra + 3) + "\r\n" + Repeat(entry, extra * entry.size()) +
                             "001|01|01|05|limes|");
         }},
        {"html older/label never closes", ff_GuardianHTML,
         [](std::size_t n) { return OlderPage("1", Repeat("a clue that goes on\n", n)); }},
        {"html older/commas in the number", ff_GuardianHTML,
         [](std::size_t n) { return OlderPage(Repeat(",", n), "A clue (5)</label></li>"); }},
        {"html older/tags never closed", ff_GuardianHTML,
         [](std::size_t n) { return OlderPage("1", Repeat("<", n) + "</label></li>"); }},
        {"html older/CR line ends", ff_GuardianHTML,
         [](std::size_t n) { return OlderPage("1", "A clue (5)</label></li>\r" + Repeat("<p>filler</p>\r", n), "\r"); }},
        {"html newer/escaped quotes", ff_GuardianHTML,
         [](std::size_t n) {
             return With(Sample("Guardian HTML/Farmyard.html"), "Yellow centres of eggs", Repeat("&quot;&#x27;\\&quot;", n));
         }},
        {"html newer/keys without values", ff_GuardianHTML,
         [](std::size_t n) {
             return "<div class=\"js-crossword\" data-crossword-data=\"{&quot;name&quot;:&quot;A&quot;," +
                    Repeat("&quot;number&quot;:1,", n) + "\"></div>\n";
         }},
    };
    return table;
}

// The folder is made on the first call, and later calls return the same path.
std::string TempFolder() {
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the X characters, so the template has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/crossword-bench-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

// Building and writing the file stay outside the timed loop; reading it from disk, parsing it and
// marking the blanks are inside. The result of the read is not checked, so a file that is refused
// is timed like one that loads.
void ReadFile(benchmark::State& state, const HostileFile& file) {
    const std::string bytes = file.make(static_cast<std::size_t>(state.range(0)));
    const std::string path = TempFolder() + "/hostile.file";
    {
        // The block closes the stream, which puts the last buffered bytes on disk before the first
        // read. Rows share one path, and trunc drops what the row before left there.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    for (auto _ : state) {
        TXWordGrid grid;
        const bool read = file.format == ff_Gridsmith ? grid.LoadFromFile(path) : grid.ImportFromFile(path, file.format);
        // MarkClueBlanks changes the list it is given, so each pass works on lists of a fresh
        // grid.
        std::vector<std::string> across = grid.AcrossClues(), down = grid.DownClues();
        cluegrid::MarkClueBlanks(across);
        cluegrid::MarkClueBlanks(down);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(across.data());
    }
    // N is the true length of the file, not the requested size: units are rounded up and the
    // surrounding sample adds its own bytes.
    state.SetComplexityN(static_cast<std::int64_t>(bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Registration happens while this constant is initialised, so the rows exist before main runs. The
// two sizes are 524288 and 2097152 bytes, a factor of four: linear work takes about four times as
// long, quadratic work about sixteen.
const bool kRegistered = [] {
    for (const HostileFile& file : Table())
        benchmark::RegisterBenchmark(file.name, [&file](benchmark::State& s) { ReadFile(s, file); })
            ->Arg(512 << 10)
            ->Arg(2 << 20)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    // The folder is made first, so that it outlives the clean-up at exit.
    TempFolder();
    std::atexit([] { std::filesystem::remove_all(TempFolder()); });
    return true;
}();

}  // namespace
