// The crosswords the program ships, each damaged in one place: a file
// whose entries are not the words its grid numbers, or whose solution
// holds anything but letters and black squares, is refused and leaves the
// crossword that was open; a square of the player's grid that is neither
// is taken as empty, white space in a text one blank. Damaged at random, no
// file loads otherwise, and every crossword that loads, saved in the
// native format, loads again the same.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "../../grid/tests/GridFixtures.h"
#include "GridImport.h"
#include "GridText.h"

namespace cluegrid {
namespace {

using namespace xword;
using xword::testing::TempDir;
using xword::testing::WriteFile;

struct Sample {
    const char* file;
    TFileFormat format;
};
const Sample kXwc{"Gridsmith/Garden Gate.xwc", ff_Gridsmith};
const Sample kPuz{"Across Lite Binary/Quick One.puz", ff_AcrossLiteBinary};
const Sample kTxt{"Across Lite Text/Snake Pit.txt", ff_AcrossLiteText};
const Sample kHtml{"Guardian HTML/Farmyard.html", ff_GuardianHTML};

std::string Bytes(const Sample& s) {
    const auto text = ReadSmallFile(std::string(KORVANE_CROSSWORDS) + "/" + s.file);
    return text ? *text : std::string();
}

bool Read(TXWordGrid& grid, const std::string& path, TFileFormat format) {
    return format == ff_Gridsmith ? grid.LoadFromFile(path) : grid.ImportFromFile(path, format);
}

// The one `what` of the text replaced; the test fails when there is none.
std::string With(std::string text, const std::string& what, const std::string& by) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

// What a loaded crossword must be: letters, black squares and "0" in both
// grids, and its entries (once it has word lists) the grid's numbering.
::testing::AssertionResult Sound(const TXWordGrid& g) {
    auto clean = [](const std::string& grid) {
        for (char c : grid)
            if (c != '0' && c != '1' && !IsLetter(c)) return false;
        return true;
    };
    if (!clean(g.CellContents()) || !clean(g.SolveContents()))
        return ::testing::AssertionFailure() << "a square holds another byte";
    std::vector<std::string> across, down;
    // A file in skeleton or solution mode has no word lists yet.
    if (g.GridMode() == xgmClue || g.GridMode() == xgmSolve) CountEntries(g.CellContents(), g.Rows(), g.Cols(), &across, &down);
    for (const auto& [stated, numbered] : {std::pair{&g.AcrossWords(), &across}, std::pair{&g.DownWords(), &down}}) {
        if (stated->size() != numbered->size()) return ::testing::AssertionFailure() << "another number of entries";
        for (std::size_t i = 0; i < stated->size(); ++i)
            if (UpperCaseAscii((*stated)[i].substr(0, (*numbered)[i].size())) != UpperCaseAscii((*numbered)[i]))
                return ::testing::AssertionFailure() << (*stated)[i] << " is not " << (*numbered)[i];
    }
    return ::testing::AssertionSuccess();
}

// A loaded crossword saved in the native format loads again with the same
// texts, grids, entries and clues.
::testing::AssertionResult SavesAndLoadsAgain(TXWordGrid& g, const TempDir& dir) {
    const std::string saved = dir.File("saved.xwc");
    if (!g.SaveToFile(saved)) return ::testing::AssertionFailure() << "not saved";
    TXWordGrid back;
    if (!back.LoadFromFile(saved)) return ::testing::AssertionFailure() << "the saved file does not load";
    auto same = [](const char* what, const auto& a, const auto& b) {
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "another " << what;
    };
    for (auto r : {same("mode", g.GridMode(), back.GridMode()), same("title", g.CrosswordTitle(), back.CrosswordTitle()),
                   same("author", g.CompiledBy(), back.CompiledBy()), same("grid", g.CellContents(), back.CellContents()),
                   same("player's grid", g.SolveContents(), back.SolveContents()),
                   same("across entry", g.AcrossWords(), back.AcrossWords()),
                   same("down entry", g.DownWords(), back.DownWords()),
                   same("across clue", g.AcrossClues(), back.AcrossClues()),
                   same("down clue", g.DownClues(), back.DownClues())})
        if (!r) return r;
    return ::testing::AssertionSuccess();
}

TEST(SampleFiles, TheShippedCrosswordsLoadAsTheirGridsNumberThem) {
    TempDir dir;
    for (const Sample& s : {kXwc, kPuz, kTxt, kHtml}) {
        WriteFile(dir.File("sample"), Bytes(s));
        TXWordGrid g;
        ASSERT_TRUE(Read(g, dir.File("sample"), s.format)) << s.file;
        EXPECT_EQ(g.GridMode(), xgmSolve) << s.file;
        EXPECT_TRUE(Sound(g)) << s.file;
        EXPECT_TRUE(SavesAndLoadsAgain(g, dir)) << s.file;
    }
}

TEST(SampleFiles, ADamagedCopyIsRefusedOrReadAsItsGridSays) {
    // Within the escaped JSON of the page.
    auto q = [](const std::string& s) {
        std::string out;
        for (char c : s) out += c == '"' ? std::string("&quot;") : std::string(1, c);
        return out;
    };
    const std::string html = Bytes(kHtml);
    const std::size_t fifth = html.find(q("{\"id\":\"5-across\"")), firstDown = html.find(q("{\"id\":\"1-down\""));
    // A .puz of exactly the largest size the readers take, its last clue
    // padded with `spare` bytes to spare: the native file needs more room
    // than the .puz (entries, CR LF), so at the limit it could not be read.
    auto padded = [](std::size_t spare) {
        return [spare](const std::string& b) {
            const std::string last = "Strange and unsettling (5)";
            return With(b, last, last + std::string(kMaxCrosswordFile - spare - b.size(), '.'));
        };
    };
    struct Case {
        const char* what;
        Sample sample;
        std::function<std::string(const std::string&)> damage;
        // Empty: refused. Else what the loaded crossword holds.
        std::function<bool(const TXWordGrid&)> loaded = nullptr;
    };
    auto emptySquare = [](std::size_t square) {
        return [square](const TXWordGrid& g) { return g.SolveContents()[square] == '0'; };
    };
    const std::vector<Case> cases{
        {"entry renumbered", kXwc, [](auto& b) { return With(b, "001|01|01|05|limes|", "999|01|01|05|limes|"); }},
        {"entry moved", kXwc, [](auto& b) { return With(b, "004|03|01|05|allot|", "004|05|01|05|allot|"); }},
        {"entry not the grid's word", kXwc, [](auto& b) { return With(b, "|limes|", "|lemon|"); }},
        {"an extra entry", kXwc,
         [](auto& b) { return With(b, "3\r\n001|01|01|05|limes|", "4\r\n005|05|01|05|tusks|x\r\n001|01|01|05|limes|"); }},
        {"control byte in the grid", kXwc, [](auto& b) { return With(b, "\r\nallot\r\n", std::string("\r\nal\x01ot\r\n")); }},
        {"zero byte in the player's grid", kXwc,
         [](auto& b) { return With(b, "(5)\r\n00000", std::string("(5)\r\n0\0" "000", 10)); }, emptySquare(1)},
        {"line feed in the solution", kPuz, [](auto& b) { return With(b, "QUOTA", "QU\nTA"); }},
        {"digit in the solution", kPuz, [](auto& b) { return With(b, "QUOTA", "QU0TA"); }},
        {"zero byte in the player's grid", kPuz, [](auto& b) { return With(b, "-----", std::string("-\0---", 5)); },
         emptySquare(1)},
        {"line feed in the title", kPuz, [](auto& b) { return With(b, "Quick One", "Quick\nOne"); },
         [](auto& g) { return g.CrosswordTitle() == "Quick One"; }},
        {"CR LF in the author", kPuz, [](auto& b) { return With(b, "Korvane", "Kor\r\nvane"); },
         [](auto& g) { return g.CompiledBy() == "Kor vane"; }},
        {"line feeds in the copyright", kPuz, [](auto& b) { return With(b, "crossword, free", "crossword,\n\r\nfree"); },
         [](auto& g) { return g.Copyright() == "Korvane crossword, free to share"; }},
        {"line feed in a clue", kPuz, [](auto& b) { return With(b, "Tremble, as", "Tremble,\nas"); },
         [](auto& g) { return g.DownClues()[0] == "001. Tremble, as the ground may (5)"; }},
        {"CR alone in a clue", kPuz, [](auto& b) { return With(b, "Passage between", "Passage\rbetween"); },
         [](auto& g) { return g.DownClues()[2] == "003. Passage between rows of seats (5)"; }},
        {"a clue up to the limit of the native file", kPuz, padded(0)},
        {"a clue just short of it", kPuz, padded(300),
         [](auto& g) { return g.AcrossWords()[2].size() > kMaxCrosswordFile - 1000; }},
        {"control byte in the grid", kTxt, [](auto& b) { return With(b, " ODDER", " OD\x7F" "ER"); }},
        {"digit in the grid", kTxt, [](auto& b) { return With(b, " ODDER", " OD1ER"); }},
        {"CR alone in the title", kTxt, [](auto& b) { return With(b, " Snake Pit\r\n", " Snake\rPit\r\n"); },
         [](auto& g) { return g.CrosswordTitle() == "Snake Pit"; }},
        {"entry renumbered", kHtml, [&](auto& b) { return With(b, q("\"number\":4,"), q("\"number\":6,")); }},
        {"entry moved", kHtml, [&](auto& b) { return With(b, q("\"x\":0,\"y\":2}"), q("\"x\":0,\"y\":3}")); }},
        {"an extra entry", kHtml,
         [&](auto& b) { return b.substr(0, firstDown) + b.substr(fifth, firstDown - fifth) + b.substr(firstDown); }},
        {"control byte in a solution", kHtml, [](auto& b) { return With(b, "YOLKS", "YO\x02KS"); }},
        {"crossing letters disagree", kHtml, [](auto& b) { return With(b, "YELLS", "MELLS"); }},
    };
    TempDir dir;
    WriteFile(dir.File("open.xwc"), Bytes(kXwc));
    for (const Case& c : cases) {
        const std::string what = std::string(c.sample.file) + ": " + c.what;
        TXWordGrid g;
        ASSERT_TRUE(g.LoadFromFile(dir.File("open.xwc")));
        const std::string open = g.CellContents(), progress = g.SolveContents();
        WriteFile(dir.File("damaged"), c.damage(Bytes(c.sample)));
        if (!c.loaded) {
            EXPECT_FALSE(Read(g, dir.File("damaged"), c.sample.format)) << what;
            EXPECT_EQ(g.CellContents(), open) << what;
            EXPECT_EQ(g.SolveContents(), progress) << what;
            EXPECT_EQ(g.CurrentFileName(), dir.File("open.xwc")) << what;
        } else {
            ASSERT_TRUE(Read(g, dir.File("damaged"), c.sample.format)) << what;
            EXPECT_TRUE(c.loaded(g)) << what;
            EXPECT_TRUE(Sound(g)) << what;
            EXPECT_TRUE(SavesAndLoadsAgain(g, dir)) << what;
        }
    }
}

TEST(SampleFiles, RandomDamageLoadsNothingUnsound) {
    TempDir dir;
    std::mt19937 rng(2024);
    for (const Sample& s : {kXwc, kPuz, kTxt, kHtml}) {
        const std::string good = Bytes(s);
        for (int i = 0; i < 400; ++i) {
            std::string b = good;
            for (int e = 1 + static_cast<int>(rng() % 3); e > 0 && !b.empty(); --e) {
                const std::size_t at = rng() % b.size();
                switch (rng() % 5) {
                    case 0: b[at] = static_cast<char>(b[at] ^ (1 << (rng() % 8))); break;
                    case 1: b[at] = '\0'; break;
                    case 2: b[at] = '\xFF'; break;
                    case 3: b.resize(at); break;
                    default:  // a size or count: the grid's size bytes, or a number of the text
                        if (s.format == ff_AcrossLiteBinary) {
                            b[44 + rng() % 4] = static_cast<char>(rng() % 256);
                        } else {
                            const std::size_t digit = b.find_first_of("0123456789", at);
                            if (digit != std::string::npos) b[digit] = static_cast<char>('0' + rng() % 10);
                        }
                }
            }
            WriteFile(dir.File("fuzz"), b);
            TXWordGrid g;
            if (!Read(g, dir.File("fuzz"), s.format)) continue;
            ASSERT_TRUE(Sound(g)) << s.file << " #" << i;
            ASSERT_TRUE(SavesAndLoadsAgain(g, dir)) << s.file << " #" << i;
        }
    }
}

}  // namespace
}  // namespace cluegrid
