// The native crossword file, skeletons and clue files.
#include <random>

#include "GridFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

const std::vector<std::string> kRows{"HELLO", "A1I1N", "TIDAL"};

struct Fixture : GridHarness {
    void ToClue() {
        MakeGrid(grid, kRows);
        grid.SetGridMode(xgmSolution);
        grid.SetGridMode(xgmClue);
    }
    void ToSolve() {
        ToClue();
        ClueAll(grid, "Clue");
        grid.SetGridMode(xgmSolve);
        ASSERT_EQ(grid.GridMode(), xgmSolve);
    }
};

// A valid solve-mode file, line by line.
std::vector<std::string> SolveFileLines() {
    Fixture f;
    f.ToSolve();
    f.grid.SetCompiledBy("Setter");
    f.grid.SetCrosswordTitle("Tiny");
    std::string s = f.grid.SolveContents();
    s[0] = 'H';
    s[1] = 'x';
    f.grid.SetSolveContents(s);
    return f.grid.GridFileLines();
}

}  // namespace

TEST(GridFiles, SolveModeRoundTrip) {
    Fixture f;
    f.ToSolve();
    f.grid.SetCompiledBy("A. Setter");
    f.grid.SetCrosswordTitle("Tiny");
    std::string s = f.grid.SolveContents();
    s[0] = 'H';
    s[1] = 'x';  // found wrong earlier
    f.grid.SetSolveContents(s);
    const std::string path = f.dir.File("tiny.xwc");
    ASSERT_TRUE(f.grid.SaveToFile(path));
    EXPECT_FALSE(f.grid.Modified());
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "TXWordGrid3 A. Setter");

    TXWordGrid g;
    ASSERT_TRUE(g.LoadFromFile(path));
    EXPECT_EQ(g.GridMode(), xgmSolve);
    EXPECT_EQ(g.CrosswordTitle(), "Tiny");
    EXPECT_EQ(g.CompiledBy(), "A. Setter");
    EXPECT_EQ(g.CellContents(), f.grid.CellContents());
    EXPECT_EQ(g.SolveContents(), s);
    EXPECT_EQ(g.AcrossWords(), f.grid.AcrossWords());
    EXPECT_EQ(g.DownWords(), f.grid.DownWords());
    EXPECT_EQ(g.AcrossClues()[0], "001. Clue 001");
    EXPECT_EQ(g.CurrentFileName(), path);
    EXPECT_EQ(g.CurrentWordLength(), 0);

    // An empty author still writes the blank; a file saved with LF alone reads too.
    g.SetCompiledBy("");
    auto lines = g.GridFileLines();
    EXPECT_EQ(lines[0], "TXWordGrid3 ");
    std::string lf;
    for (const auto& l : lines) lf += l + "\n";
    WriteFile(path, lf);
    TXWordGrid h;
    ASSERT_TRUE(h.LoadFromFile(path));
    EXPECT_EQ(h.CompiledBy(), "");
    EXPECT_EQ(h.SolveContents(), s);
}

TEST(GridFiles, OlderVersionWordIsReportedAndRead) {
    Fixture f;
    auto lines = SolveFileLines();
    lines[0] = "TXWordGrid2 X";
    const std::string path = f.dir.File("old.xwc");
    WriteFile(path, CrLf(lines));
    ASSERT_TRUE(f.grid.LoadFromFile(path));
    EXPECT_EQ(f.messages, std::vector<std::string>{"Incompatible version"});
    EXPECT_EQ(f.grid.CompiledBy(), "X");
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);

    lines[0] = "TXWordGrid3";  // no blank: the author is empty
    WriteFile(path, CrLf(lines));
    f.messages.clear();
    ASSERT_TRUE(f.grid.LoadFromFile(path));
    EXPECT_TRUE(f.messages.empty());
    EXPECT_EQ(f.grid.CompiledBy(), "");
}

TEST(GridFiles, DamagedFilesFailCleanly) {
    const auto good = SolveFileLines();
    // Lines: 0 header, 1 title, 2 mode, 3 rows, 4 cols, 5-7 grid, 8 across
    // count, 9-10 across, 11 down count, 12-14 down, 15-17 player's letters.
    ASSERT_EQ(good.size(), 18u);
    struct Damage {
        const char* what;
        std::function<void(std::vector<std::string>&)> apply;
    };
    const std::vector<Damage> damages{
        {"empty file", [](auto& l) { l.clear(); }},
        {"rows not a number", [](auto& l) { l[3] = "three"; }},
        {"rows zero", [](auto& l) { l[3] = "0"; }},
        {"cols too large", [](auto& l) { l[4] = "32"; }},
        {"rows negative", [](auto& l) { l[3] = "-3"; }},
        {"grid line too short", [](auto& l) { l[6] = "A1I1"; }},
        {"grid line too long", [](auto& l) { l[6] = "A1I1NX"; }},
        {"across count not a number", [](auto& l) { l[8] = "two"; }},
        {"across count negative", [](auto& l) { l[8] = "-1"; }},
        {"across count beyond the file", [](auto& l) { l[8] = "400"; }},
        {"entry malformed", [](auto& l) { l[9] = "001|01|01|5|HELLO|Clue"; }},
        {"entry outside the grid", [](auto& l) { l[9] = "001|04|01|05|HELLO|Clue"; }},
        {"entry too long for the grid", [](auto& l) { l[10] = "004|03|02|05|IDALX|Clue"; }},
        {"down entry runs off", [](auto& l) { l[12] = "001|02|01|03|HAT|Clue"; }},
        {"truncated in the player's letters", [](auto& l) { l.resize(16); }},
        {"player's grid of another shape", [](auto& l) { l[16] = "11111"; }},
        {"truncated in the entries", [](auto& l) { l.resize(10); }},
    };
    for (const auto& d : damages) {
        Fixture f;
        MakeGrid(f.grid, {"AB", "CD"});
        auto lines = good;
        d.apply(lines);
        const std::string path = f.dir.File("bad.xwc");
        WriteFile(path, CrLf(lines));
        EXPECT_FALSE(f.grid.LoadFromFile(path)) << d.what;
        EXPECT_EQ(f.grid.CellContents(), "ABCD") << d.what;
        EXPECT_EQ(f.grid.CurrentFileName(), "") << d.what;
    }
    // A solve-mode file with an unclued entry cannot be played.
    Fixture f;
    auto lines = good;
    lines[9] = lines[9].substr(0, 19);  // "001|01|01|05|HELLO|"
    WriteFile(f.dir.File("unclued.xwc"), CrLf(lines));
    EXPECT_FALSE(f.grid.LoadFromFile(f.dir.File("unclued.xwc")));
    EXPECT_EQ(f.messages, std::vector<std::string>{"You must define all the clues before you can solve the puzzle."});
    // A file that is not there, or a folder.
    EXPECT_FALSE(f.grid.LoadFromFile(f.dir.File("none.xwc")));
    EXPECT_FALSE(f.grid.LoadFromFile(f.dir.Path()));
}

TEST(GridFiles, RandomDamageNeverCrashesOrPassesBrokenGrids) {
    TempDir dir;
    const std::string good = CrLf(SolveFileLines());
    const std::string path = dir.File("fuzz.xwc");
    std::mt19937 rng(1234);
    for (int i = 0; i < 300; ++i) {
        std::string bytes = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 3) {
                case 0: bytes[at] = static_cast<char>(rng() % 256); break;
                case 1: bytes.erase(at, 1 + rng() % 8); break;
                default: bytes.resize(at); break;
            }
            if (bytes.empty()) break;
        }
        WriteFile(path, bytes);
        TXWordGrid g;
        if (g.LoadFromFile(path) && g.GridMode() == xgmSolve) {
            ASSERT_EQ(g.CellContents().size(), static_cast<std::size_t>(g.Rows() * g.Cols()));
            ASSERT_EQ(g.SolveContents().size(), g.CellContents().size());
            for (const auto* list : {&g.AcrossWords(), &g.DownWords()})
                for (const auto& e : *list) {
                    TWordEntry entry;
                    ASSERT_TRUE(ParseEntry(e, entry)) << e;
                    ASSERT_TRUE(EntryHasClue(e)) << e;
                }
        }
    }
}

TEST(GridFiles, SkeletonSavedInClueModeLoadsAsSolution) {
    Fixture f;
    f.ToClue();
    ClueAll(f.grid, "Clue");
    f.grid.SetCrosswordTitle("Named");
    const std::string path = f.dir.File("shape.xsk");
    ASSERT_TRUE(f.grid.SaveSkeleton(path));
    EXPECT_EQ(f.grid.GridMode(), xgmSolution);
    EXPECT_EQ(ReadFile(path), CrLf({"TXWordGrid3", "Untitled", "Solution", "3", "5", "hello", "a1i1n", "tidal"}));

    TXWordGrid g;
    ASSERT_TRUE(g.LoadFromFile(path));
    EXPECT_EQ(g.GridMode(), xgmSolution);
    EXPECT_EQ(g.CrosswordTitle(), "Untitled");
    EXPECT_EQ(g.CompiledBy(), "");
    EXPECT_EQ(g.CellContents(), "HELLOA1I1NTIDAL");
    EXPECT_TRUE(g.AcrossWords().empty());
}

TEST(GridFiles, ClueFiles) {
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"Across", "a", "b", "<Down>", "c", "d", "e", "<End>"}, "First line must be <Across>"},
        {{"<Across>", "a", "b"}, "<Down> is missing."},
        {{"<Across>", "a", "b", "c", "<Down>", "c", "d", "e", "<End>"}, "Too many Across clues."},
        {{"<Across>", "a", "<Down>", "c", "d", "e", "<End>"}, "Too few Across clues."},
        {{"<Across>", "a", "b", "<Down>", "c", "d", "e"}, "<End> is missing."},
        {{"<Across>", "a", "b", "<Down>", "c", "d", "e", "f", "<End>"}, "Too many Down clues."},
        {{"<Across>", "a", "b", "<Down>", "c", "<End>"}, "Too few Down clues."},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.ToClue();
        const auto before = f.grid.AcrossWords();
        const std::string cells = f.grid.CellContents();
        WriteFile(f.dir.File("clues.txt"), CrLf(c.lines));
        EXPECT_FALSE(f.grid.AppendCluesFromFile(f.dir.File("clues.txt")));
        EXPECT_EQ(f.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(f.grid.AcrossWords(), before);
        EXPECT_EQ(f.grid.CellContents(), cells);
    }

    Fixture f;
    f.ToClue();
    WriteFile(f.dir.File("clues.txt"),
              CrLf({"<Across>", "  Greeting  ", "Broad\t\r(5)", "<Down>", "Cap", "Cover", "", "<End>"}));
    ASSERT_TRUE(f.grid.AppendCluesFromFile(f.dir.File("clues.txt")));
    EXPECT_EQ(f.grid.AcrossWords()[0], "001|01|01|05|HELLO|Greeting (5)");
    EXPECT_EQ(f.grid.AcrossWords()[1], "004|03|01|05|TIDAL|Broad (5)");
    EXPECT_EQ(f.grid.DownWords()[2], "003|01|05|03|ONL| (3)");
    EXPECT_EQ(f.grid.CellContents(), "helloa1i1ntidal");
    EXPECT_EQ(f.grid.AcrossClues()[0], "001. Greeting (5)");

    f.messages.clear();
    EXPECT_FALSE(f.grid.AppendCluesFromFile(f.dir.File("missing.txt")));
    EXPECT_EQ(f.messages, std::vector<std::string>{"Cannot open file " + f.dir.File("missing.txt")});
}
