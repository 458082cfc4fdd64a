// Saved crossword web pages of both generations. The fixture pages
// (ImportFixtures.h) are made from a grid, with the markers the readers
// look for.
#include <random>

#include "ImportFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

// Builds saved pages from small grids, imports them through a temporary file and compares the
// resulting grid with the rows it started from. The page makers in ImportFixtures.h return lines,
// a test may alter or drop some of them, CrLf joins them to bytes, and Fixture::Import hands these
// to the grid under a given file name. Pages that load must end in solve mode; damaged ones must
// be refused and leave the grid in some other mode. These rows give five entries: 1 and 4 across,
// then 1, 2 and 3 down.
const std::vector<std::string> kRows{"HELLO", "A1I1N", "TIDAL"};

// Fixes the format for both page generations, so the importer has to tell them apart by their
// content. A test takes a new Fixture for each import, which keeps messages and grid mode from
// carrying over.
struct Fixture : GridHarness {
    bool Import(const std::string& name, const std::string& bytes) {
        return GridHarness::Import(name, bytes, ff_GuardianHTML);
    }
};

// Little-endian UTF-16 with its byte order mark. Each byte simply gains a zero high byte, which is
// right for ASCII text only.
std::string Utf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

}  // namespace

TEST(GuardianImport, OlderPage) {
    // 15 x 15 with more than twenty across words, so 20 across ends the
    // across solutions when 1 down begins.
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        std::string row;
        // Black squares stand where row and column are both 3, 7 or 11, counted from 0. The twelve
        // rows without one give one word of 15 letters each, the other three give four words of 3,
        // so there are 12 + 12 = 24 across words.
        for (int c = 0; c < 15; ++c) row += (r % 4 == 3 && c % 4 == 3) ? '1' : static_cast<char>('A' + (r * 5 + c) % 26);
        rows.push_back(row);
    }
    Fixture f;
    // The number text "1,2" makes 1 across a linked clue. The clue's own number is dropped and the
    // rest becomes the prefix "2 across.", even though this grid has no entry of that name.
    ASSERT_TRUE(f.Import("Page.htm", CrLf(OlderPage(rows, [](const Entry& e) {
        return e.number == 1 && e.across ? std::string("1,2") : std::to_string(e.number);
    }))));
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);
    EXPECT_EQ(f.grid.Rows(), 15);
    EXPECT_EQ(f.grid.Cols(), 15);
    std::string cells;
    for (const auto& r : rows) cells += r;
    EXPECT_EQ(f.grid.CellContents(), cells);
    EXPECT_EQ(f.grid.CrosswordTitle(), "Cryptic crossword No 1");
    EXPECT_EQ(f.grid.CurrentFileName(), f.dir.File("Page.xwc"));
    ASSERT_GE(f.grid.AcrossWords().size(), 20u);
    EXPECT_EQ(f.grid.AcrossClues()[0], "001. 2 across. Clue for 1 across (15)");
    EXPECT_EQ(f.grid.DownClues()[1], "002. Clue for 2 down (15)");
    EXPECT_TRUE(f.grid.AllCluesDefined());
    EXPECT_TRUE(f.messages.empty());
}

TEST(GuardianImport, OlderPageSquaresAndPrefixes) {
    // GHI starts in column 3 of row 2: its element stands at left 58, top 29.
    const std::vector<std::string> rows{"ABCDE", "F1GHI", "JKLMN"};
    const auto page = OlderPage(rows);
    // Checks the fixture before the import: at 29 pixels a square, column 3 gives (3 - 1) * 29 =
    // 58 and row 2 gives 29.
    ASSERT_NE(std::find(page.begin(), page.end(), "<div id=\"5-across\" style=\"left: 58px; top: 29px;\"></div>"),
              page.end());
    Fixture f;
    ASSERT_TRUE(f.Import("Squares.htm", CrLf(page)));
    EXPECT_EQ(f.grid.CellContents(), "ABCDEF1GHIJKLMN");
    // The fields are number, row, column, length, word and clue, with row and column counted from
    // 1; the first 17 characters end just before the clue.
    EXPECT_EQ(f.grid.AcrossWords()[1].substr(0, 17), "005|02|03|03|GHI|");

    // A prefix names linked entries in either direction or the clue's own.
    auto withLinks = OlderPage(kRows, [](const Entry& e) {
        // A number without a direction takes that of the clue it stands in, so "4" is read as 4
        // across, while "3down" states its own.
        if (e.number == 1 && e.across) return std::string("1,3down,4");
        return std::to_string(e.number);
    });
    Fixture g;
    ASSERT_TRUE(g.Import("Linked.html", CrLf(withLinks)));
    EXPECT_EQ(g.grid.AcrossClues()[0], "001. 3 down, 4 across. Clue for 1 across (5)");
    EXPECT_EQ(g.grid.AcrossClues()[1], "004. Clue for 4 across (5)");

    // A number list may name as many entries as the grid has (five here,
    // the clue's own among them), never more.
    auto naming = [](const std::string& list) {
        return OlderPage(kRows, [list](const Entry& e) {
            return e.number == 1 && e.across ? list : std::to_string(e.number);
        });
    };
    Fixture all;
    ASSERT_TRUE(all.Import("All.html", CrLf(naming("1,3down,4,1down,2"))));
    EXPECT_EQ(all.grid.AcrossClues()[0], "001. 3 down, 4 across, 1 down, 2 across. Clue for 1 across (5)");
    // Each list has more than five items: the first names six, the second has six empty ones
    // between its commas, and the last has 5001. Empty items therefore count towards the limit
    // too.
    for (const std::string list : {std::string("1,3down,4,1down,2,3"), std::string(",,,,,"), std::string(5000, ',')}) {
        Fixture more;
        EXPECT_FALSE(more.Import("More.html", CrLf(naming(list)))) << list;
        EXPECT_NE(more.grid.GridMode(), xgmSolve) << list;
    }

    // A word whose square element would carry it outside the grid.
    auto moved = OlderPage(kRows);
    // Left 58 and top 58 mean column 3 of row 3, so the five letters of TIDAL would run to column
    // 7 of a grid five wide.
    for (auto& l : moved)
        if (l.rfind("<div id=\"4-across\"", 0) == 0) l = "<div id=\"4-across\" style=\"left: 58px; top: 58px;\"></div>";
    Fixture h;
    EXPECT_FALSE(h.Import("Moved.htm", CrLf(moved)));
}

TEST(GuardianImport, NewerPage) {
    auto entries = JsonEntriesOf(kRows);
    entries[0].group = "[\"1-across\",\"3-down\"]";  // 1 across heads a group with 3 down
    // The escapes are nested: \&quot; becomes \" once the attribute is decoded, and then a plain
    // quote inside the JSON string. The clue is expected to show it as a single quote, as it does
    // for &#x27;, and to lose its tags.
    entries[0].clue = "Greeting <i>word</i> \\&quot;hi\\&quot; &#x27;there&#x27;";
    for (auto& e : entries)
        if (!e.across && e.number == 3) e.group = entries[0].group;
    Fixture f;
    ASSERT_TRUE(f.Import("New.html", CrLf(NewerPage(JsonLine("Prize crossword", " Setter ", entries, 5, 3)))));
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);
    EXPECT_EQ(f.grid.CrosswordTitle(), "Prize crossword");
    EXPECT_EQ(f.grid.CompiledBy(), "Setter");
    EXPECT_EQ(f.grid.CellContents(), "HELLOA1I1NTIDAL");
    EXPECT_EQ(f.grid.AcrossClues()[0], "001. 3 down. Greeting word 'hi' 'there'");
    EXPECT_EQ(f.grid.DownClues()[2], "003. Clue 3");  // not the head of its group
    EXPECT_TRUE(f.messages.empty());

    // A solution longer than twenty letters is cut to twenty.
    std::vector<JsonEntry> longOne{{1, 0, 0, true, "Long", "[\"1-across\"]", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                                   {1, 0, 0, false, "Short", "[\"1-down\"]", "AZZ"}};
    // The row is 25 squares wide, so the five squares after the cut have no letter and must come
    // out black.
    Fixture g;
    ASSERT_TRUE(g.Import("Long.htm", CrLf(NewerPage(JsonLine("Long", "X", longOne, 25, 3)))));
    EXPECT_EQ(g.grid.CellContents().substr(0, 25), "ABCDEFGHIJKLMNOPQRST11111");

    // An empty clue: the solve switch is refused and reported.
    entries = JsonEntriesOf(kRows);
    // Across entries come first in the list, so index 2 is 1 down.
    entries[2].clue = "";
    Fixture h;
    EXPECT_FALSE(h.Import("Empty.htm", CrLf(NewerPage(JsonLine("T", "A", entries, 5, 3)))));
    EXPECT_EQ(h.messages, std::vector<std::string>{"You must define all the clues before you can solve the puzzle."});
    EXPECT_EQ(h.grid.GridMode(), xgmClue);

    // More than a hundred entries are all kept.
    std::vector<std::string> big;
    for (int r = 0; r < 31; ++r) {
        std::string row;
        // Black squares on every third diagonal leave ten words of two letters in each row and in
        // each column, which makes 310 across and 310 down, well past a hundred.
        for (int c = 0; c < 31; ++c) row += (r + c) % 3 == 0 ? '1' : 'E';
        big.push_back(row);
    }
    const auto many = JsonEntriesOf(big);
    ASSERT_GT(many.size(), 100u);
    Fixture k;
    ASSERT_TRUE(k.Import("Big.htm", CrLf(NewerPage(JsonLine("Big", "X", many, 31, 31)))));
    EXPECT_EQ(k.grid.AcrossWords().size() + k.grid.DownWords().size(), many.size());
}

TEST(GuardianImport, Utf16PageIsReadAndNeverChanged) {
    Fixture f;
    const std::string bytes = Utf16(CrLf(OlderPage(kRows)));
    ASSERT_TRUE(f.Import("Wide.htm", bytes));
    EXPECT_EQ(f.grid.CellContents(), "HELLOA1I1NTIDAL");
    // The saved page belongs to the user, so the import must leave its bytes as they were and put
    // no converted copy beside it.
    EXPECT_EQ(ReadFile(f.dir.File("Wide.htm")), bytes);
    EXPECT_FALSE(std::filesystem::exists(f.dir.File("OutFile.txt")));
}

TEST(GuardianImport, DamagedPagesFail) {
    const auto older = OlderPage(kRows);
    const auto newer = NewerPage(JsonLine("T", "A", JsonEntriesOf(kRows), 5, 3));
    // Drops the first line holding the marker and everything after it. The page is taken by value,
    // so the caller's good page stays whole for the next case.
    auto cutBefore = [](std::vector<std::string> page, const std::string& marker) {
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i].find(marker) != std::string::npos) {
                page.resize(i);
                break;
            }
        return page;
    };
    // Removes only the first line that begins with the given text; the rest of the page stays in
    // order.
    auto removeLine = [](std::vector<std::string> page, const std::string& start) {
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i].rfind(start, 0) == 0) {
                page.erase(page.begin() + static_cast<long>(i));
                break;
            }
        return page;
    };
    auto extraSquare = older;
    // The added element goes in just before the active clue and names 9 down, an entry for which
    // the script has no solution.
    extraSquare.insert(std::find(extraSquare.begin(), extraSquare.end(), "<div id=\"active-clue\"></div>"),
                       "<div id=\"9-down\" style=\"left: 0px; top: 0px;\"></div>");
    auto bigGrid = older;
    for (auto& l : bigGrid)
        if (l.rfind("<div id=\"grid\"", 0) == 0) l = "<div id=\"grid\" style=\"width: 928px; height: 87px;\">";
    struct Case {
        const char* what;
        std::vector<std::string> page;
    };
    const std::vector<Case> cases{
        {"ends before the end of the solutions", cutBefore(older, "var has_numbers")},
        {"ends before the grid", cutBefore(older, "<div id=\"grid\"")},
        {"ends before the active clue", cutBefore(older, "active-clue")},
        {"ends before the clues", cutBefore(older, "<div id=\"clues\">")},
        {"ends inside a clue", cutBefore(older, "(3)</label></li>")},
        {"ends before the help", cutBefore(older, "crossword-help")},
        {"more squares than solution words", extraSquare},
        {"fewer squares than solution words", removeLine(older, "<div id=\"4-across\"")},
        {"fewer clues than solution words", removeLine(older, "<li><label id=\"4-across")},
        {"grid wider than 31 squares", bigGrid},
        {"newer page cut in its line", {newer[0], newer[1], newer[2].substr(0, newer[2].size() / 2)}},
    };
    // The case's text is added to each failure message, since all cases share the same two checks.
    for (const auto& c : cases) {
        Fixture f;
        EXPECT_FALSE(f.Import("Bad.htm", CrLf(c.page))) << c.what;
        EXPECT_NE(f.grid.GridMode(), xgmSolve) << c.what;
    }

    // Neither marker: reported with the extension, the file name untouched.
    Fixture f;
    // A name set beforehand shows that a refused file does not replace it, whereas a page that
    // loads sets its own, as Page.htm gives Page.xwc.
    f.grid.SetCurrentFileName("before.xwc");
    EXPECT_FALSE(f.Import("Plain.htm", CrLf({"<html>", "<body>nothing</body>", "</html>"})));
    EXPECT_EQ(f.messages, std::vector<std::string>{"Unknown import file type .htm"});
    EXPECT_EQ(f.grid.CurrentFileName(), "before.xwc");

    // Random damage of both pages never crashes.
    std::mt19937 rng(7);
    for (const auto* page : {&older, &newer}) {
        const std::string good = CrLf(*page);
        for (int i = 0; i < 150; ++i) {
            std::string bytes = good;
            // Up to three damages for each copy: about two in three overwrite one byte, the others
            // erase 1 to 40 bytes, fewer at the end of the text. The test for empty bytes keeps
            // the remainder below from dividing by zero.
            for (int e = 0; e < 3 && !bytes.empty(); ++e) {
                const std::size_t at = rng() % bytes.size();
                if (rng() % 3)
                    bytes[at] = static_cast<char>(rng() % 256);
                else
                    bytes.erase(at, 1 + rng() % 40);
            }
            Fixture g;
            // A damaged page may still load, for instance when only a letter of a clue changed.
            // Then the grid has to be complete: in solve mode and with one cell for each square.
            if (g.Import("Fuzz.htm", bytes)) {
                ASSERT_EQ(g.grid.GridMode(), xgmSolve);
                ASSERT_EQ(g.grid.CellContents().size(), static_cast<std::size_t>(g.grid.Rows() * g.grid.Cols()));
            }
        }
    }
}
