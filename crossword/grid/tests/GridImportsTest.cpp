// The imports (Across Lite binary and text, Crossword Plus, Tactra) and the
// two exports.
#include <random>

#include "ImportFixtures.h"
#include "GridImport.h"

using namespace xword;
using namespace xword::testing;

namespace {

// 15 x 15 with black squares in a regular pattern.
std::vector<std::string> Grid15() {
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        std::string row;
        for (int c = 0; c < 15; ++c) row += (r % 4 == 3 && c % 4 == 3) ? '1' : static_cast<char>('A' + (r * 7 + c) % 26);
        rows.push_back(row);
    }
    return rows;
}

using Fixture = GridHarness;

}  // namespace

TEST(GridImports, AcrossLiteBinary) {
    Fixture f;
    Puz p = MakePuz(Grid15());
    p.state[0] = 'q';  // the player's state of another program
    p.clues[0] = std::string("Dash \xE2\x80\x94 here");
    ASSERT_TRUE(f.Import("Puzzle.puz", p.Bytes(), ff_AcrossLiteBinary));
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);
    EXPECT_EQ(f.grid.Rows(), 15);
    EXPECT_EQ(f.grid.Cols(), 15);
    EXPECT_EQ(f.grid.CellContents().substr(0, 4), "abcd");
    EXPECT_EQ(f.grid.SolveContents().substr(0, 3), "Q00");
    EXPECT_EQ(f.grid.CrosswordTitle(), "Puzzle Title");
    EXPECT_EQ(f.grid.CompiledBy(), "A. Setter");
    EXPECT_EQ(f.grid.Copyright(), "(c) Korvane");
    EXPECT_EQ(f.grid.CurrentFileName(), f.dir.File("Puzzle.xwc"));
    // 1 across and 1 down share a number: the across clue comes first.
    EXPECT_EQ(f.grid.AcrossWords()[0].substr(f.grid.AcrossWords()[0].rfind('|') + 1), "Dash - here");
    EXPECT_EQ(f.grid.DownClues()[0], "001. Down 1 clue");
    for (std::size_t i = 0; i < f.grid.AcrossClues().size(); ++i) {
        const std::string& item = f.grid.AcrossClues()[i];
        if (i > 0) EXPECT_EQ(item, item.substr(0, 3) + ". Across " + std::to_string(std::stoi(item.substr(0, 3))) + " clue");
    }
    EXPECT_TRUE(f.messages.empty());

    // Latin-1 strings pass byte for byte.
    p.title = "Caf\xE9 \x93quoted\x94";
    ASSERT_TRUE(f.Import("Latin.puz", p.Bytes(), ff_AcrossLiteBinary));
    EXPECT_EQ(f.grid.CrosswordTitle(), "Caf\xE9 \x93quoted\x94");
}

TEST(GridImports, AcrossLiteBinaryWithManyCluesAndLockedSolutions) {
    Fixture f;
    std::vector<std::string> rows;
    for (int r = 0; r < 31; ++r) {
        std::string row;
        for (int c = 0; c < 31; ++c) row += (r + c) % 3 == 0 ? '1' : 'E';
        rows.push_back(row);
    }
    Puz big = MakePuz(rows);
    ASSERT_GT(big.clues.size(), 255u);
    ASSERT_TRUE(f.Import("Big.puz", big.Bytes(), ff_AcrossLiteBinary));
    EXPECT_EQ(f.grid.AcrossWords().size() + f.grid.DownWords().size(), big.clues.size());
    EXPECT_TRUE(f.grid.AllCluesDefined());

    Puz locked = MakePuz(Grid15());
    locked.scrambled = 1;
    ASSERT_TRUE(f.Import("Locked.puz", locked.Bytes(), ff_AcrossLiteBinary));
    EXPECT_EQ(f.grid.CellContents().find_first_not_of("01"), std::string::npos);
    EXPECT_NE(f.grid.CellContents().find('1'), std::string::npos);
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);
}

TEST(GridImports, DamagedAcrossLiteBinaryFails) {
    const Puz good = MakePuz(Grid15());
    struct Damage {
        const char* what;
        std::function<void(Puz&)> apply;
        std::function<void(std::string&)> bytes;
    };
    const std::vector<Damage> damages{
        {"other magic", [](Puz& p) { p.magic = "ACROSS&DOWX"; }, nullptr},
        {"version 2.0", [](Puz& p) { p.version = "2.0"; }, nullptr},
        {"clue count too small", [](Puz& p) { p.clueCount = static_cast<int>(p.clues.size()) - 1; }, nullptr},
        {"clue count too large", [](Puz& p) { p.clueCount = static_cast<int>(p.clues.size()) + 1; }, nullptr},
        {"width above 31", [](Puz& p) { p.cols = 32; }, nullptr},
        {"width zero", [](Puz& p) { p.cols = 0; }, nullptr},
        {"black squares differ", [](Puz& p) { p.state[0] = '.'; }, nullptr},
        {"ends in the grid", nullptr, [](std::string& b) { b.resize(200); }},
        {"ends in the header", nullptr, [](std::string& b) { b.resize(40); }},
        {"ends in the clues", nullptr, [](std::string& b) { b.resize(b.size() - 40); }},
    };
    for (const auto& d : damages) {
        Fixture f;
        Puz p = good;
        if (d.apply) d.apply(p);
        std::string bytes = p.Bytes();
        if (d.bytes) d.bytes(bytes);
        EXPECT_FALSE(f.Import("Bad.puz", bytes, ff_AcrossLiteBinary)) << d.what;
        EXPECT_EQ(f.grid.GridMode(), xgmSkeleton) << d.what;
        EXPECT_EQ(f.grid.CurrentFileName(), "") << d.what;
    }
}

TEST(GridImports, TextFormats) {
    Fixture f;
    // Across Lite text: the size line gives columns first.
    std::vector<std::string> al{"<ACROSS PUZZLE>", "<TITLE>", "  Title  ", "<AUTHOR>", "Author", "<COPYRIGHT>", "Copy",
                                "<SIZE>", "13x15", "<GRID>"};
    for (int r = 0; r < 15; ++r) al.push_back(r == 1 ? "ABCDEFGHIJKL." : "ABCDEFGHIJKLM");
    TXWordGrid probe;
    std::vector<std::string> probeRows(al.begin() + 10, al.end());
    for (auto& r : probeRows)
        for (char& c : r)
            if (c == '.') c = '1';
    MakeGrid(probe, probeRows);
    probe.SetGridMode(xgmSolution);
    probe.SetGridMode(xgmClue);
    al.push_back("<ACROSS>");
    for (std::size_t i = 0; i < probe.AcrossWords().size(); ++i) al.push_back("  across " + std::to_string(i));
    al.push_back("<DOWN>");
    for (std::size_t i = 0; i < probe.DownWords().size(); ++i) al.push_back("down " + std::to_string(i));
    al.push_back("<NOTEPAD>");
    ASSERT_TRUE(f.Import("Puzzle.txt", CrLf(al), ff_AcrossLiteText));
    EXPECT_EQ(f.grid.Cols(), 13);
    EXPECT_EQ(f.grid.Rows(), 15);
    EXPECT_EQ(f.grid.CrosswordTitle(), "Title");
    EXPECT_EQ(f.grid.CellContents().substr(13, 13), "abcdefghijkl1");
    EXPECT_EQ(f.grid.AcrossClues()[0], "001. across 0");

    auto bad = al;
    bad[0] = "<ACROSS PUZZLE V2>";
    EXPECT_FALSE(f.Import("Bad.txt", CrLf(bad), ff_AcrossLiteText));

    // Crossword Plus: the second and third lines are one less than the size.
    std::vector<std::string> plus{"@", "14", "14", "24", "0,0,640,480", "15", "Courier"};
    const auto rows = Grid15();
    for (const auto& r : rows) {
        std::string line = r;
        for (char& c : line)
            if (c == '1') c = '.';
        plus.push_back(line);
    }
    const auto counts = std::make_pair(MakePuz(rows).clues.size(), 0);
    TXWordGrid p15;
    MakeGrid(p15, rows);
    p15.SetGridMode(xgmSolution);
    p15.SetGridMode(xgmClue);
    plus.push_back("<Across>");
    for (std::size_t i = 0; i < p15.AcrossWords().size(); ++i) plus.push_back("a");
    plus.push_back("<Down>");
    for (std::size_t i = 0; i < p15.DownWords().size(); ++i) plus.push_back("d");
    (void)counts;
    ASSERT_TRUE(f.Import("Plus.txt", CrLf(plus), ff_CrosswordPlus));
    EXPECT_EQ(f.grid.Rows(), 15);
    EXPECT_EQ(f.grid.Cols(), 15);
    EXPECT_EQ(f.grid.GridMode(), xgmSolve);
    EXPECT_EQ(f.grid.CrosswordTitle(), "");  // the format has no title
}

TEST(GridImports, Tactra) {
    Fixture f;
    std::vector<std::string> t{"", "Tactra Title", "", "Tactra Author", "Something", "blanks"};
    // 11 x 11, row 3 has black squares in columns 1, 6 and 11.
    for (int r = 1; r <= 11; ++r) t.push_back(std::to_string(r) + (r == 3 ? ": A F K" : ":"));
    t.push_back("");
    t.push_back("ACROSS");
    TXWordGrid probe;
    std::vector<std::string> rows(11, std::string(11, '0'));
    rows[2][0] = rows[2][5] = rows[2][10] = '1';
    MakeGrid(probe, rows);
    probe.BuildWordLists();
    for (std::size_t i = 0; i < probe.AcrossWords().size(); ++i) t.push_back(std::to_string(i + 1) + ") across clue ");
    t.push_back("");
    t.push_back("DOWN");
    for (std::size_t i = 0; i < probe.DownWords().size(); ++i) t.push_back(std::to_string(i + 1) + ")down clue");
    ASSERT_TRUE(f.Import("T.txt", CrLf(t), ff_Tactra));
    EXPECT_EQ(f.grid.Rows(), 11);
    EXPECT_EQ(f.grid.CrosswordTitle(), "Tactra Title");
    EXPECT_EQ(f.grid.CompiledBy(), "Tactra Author");
    EXPECT_EQ(f.grid.CellContents().substr(22, 11), "10000100001");
    EXPECT_EQ(f.grid.CellContents().find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(f.grid.AcrossClues()[0], "001. across clue");
    EXPECT_EQ(f.grid.DownClues()[0], "001. down clue");

    // Ends before DOWN, before ACROSS, before BLANKS.
    for (const char* cut : {"DOWN", "ACROSS", "blanks"}) {
        auto shortFile = t;
        shortFile.erase(std::find(shortFile.begin(), shortFile.end(), cut), shortFile.end());
        Fixture g;
        EXPECT_FALSE(g.Import("Short.txt", CrLf(shortFile), ff_Tactra)) << cut;
    }
}

TEST(GridImports, CleanClueText) {
    struct Case {
        std::string in, out;
    };
    for (const auto& c : std::vector<Case>{{"a\xE2\x80\x94z", "a-z"},
                                           {"a\xC2\xACz", "a -z"},
                                           {"a\x14z", "a-z"},
                                           {"soft\xC2\xADhyphen", "softhyphen"},
                                           {"\xE2\x80\x94\xE2\x80\x94", "--"},
                                           // a removal that joins two halves removes them too
                                           {"a\xC2\xC2\xAD\xAD\xADz", "a\xADz"},
                                           {"\xE2\xE2\x80\x94\x80\x94", "\xE2-\x80\x94"},
                                           {"\x93quote\x94", "\x93quote\x94"}}) {
        std::string s = c.in;
        CleanClueText(s);
        EXPECT_EQ(s, c.out);
    }
    EXPECT_EQ(RemoveTags("a<b>c\t<i>d</i> < e\t<f"), "ac\td < e\t<f");
}

TEST(GridImports, ExportsReadBack) {
    Fixture f;
    SolveSmallGrid(f.grid);
    f.grid.SetCrosswordTitle("Title");
    f.grid.SetCopyright("Copy");
    f.grid.SetCompiledBy("");
    ASSERT_TRUE(f.grid.ExportToFile(f.dir.File("Puzzle.txt"), ff_AcrossLiteText));
    EXPECT_EQ(f.grid.CurrentFileName(), f.dir.File("Puzzle.xwc"));
    EXPECT_FALSE(f.grid.Modified());
    const auto lines = SplitLines(ReadFile(f.dir.File("Puzzle.txt")));
    EXPECT_EQ(lines[4], "     ");
    EXPECT_EQ(lines[8], "     5x5");
    EXPECT_EQ(lines[10], "     CAT.A");
    EXPECT_EQ(lines.back(), TXWordGrid::MemoLines[1]);

    TXWordGrid back;
    ASSERT_TRUE(back.ImportFromFile(f.dir.File("Puzzle.txt"), ff_AcrossLiteText));
    EXPECT_EQ(back.CrosswordTitle(), "Title");
    EXPECT_EQ(back.Copyright(), "Copy");
    EXPECT_EQ(back.CompiledBy(), "");
    EXPECT_EQ(back.CellContents(), LowerCaseAscii(f.grid.CellContents()));
    EXPECT_EQ(back.AcrossClues(), f.grid.AcrossClues());
    EXPECT_EQ(back.DownClues(), f.grid.DownClues());

    ASSERT_TRUE(f.grid.ExportToFile(f.dir.File("Plus.cwp"), ff_CrosswordPlus));
    TXWordGrid plus;
    ASSERT_TRUE(plus.ImportFromFile(f.dir.File("Plus.cwp"), ff_CrosswordPlus));
    EXPECT_EQ(plus.Rows(), 5);
    EXPECT_EQ(plus.CellContents(), LowerCaseAscii(f.grid.CellContents()));
    EXPECT_EQ(plus.AcrossClues(), f.grid.AcrossClues());
    EXPECT_EQ(plus.DownClues(), f.grid.DownClues());

    // In solution mode the headings come without clue lines.
    f.grid.SetGridMode(xgmSolution);
    ASSERT_TRUE(f.grid.ExportToFile(f.dir.File("Sol.txt"), ff_CrosswordPlus));
    const auto sol = SplitLines(ReadFile(f.dir.File("Sol.txt")));
    const auto at = std::find(sol.begin(), sol.end(), "<Across>");
    ASSERT_NE(at, sol.end());
    EXPECT_EQ(*(at + 1), "<Down>");
    EXPECT_EQ(*(at + 2), "<Memo>");

    // Formats without a reader or writer.
    EXPECT_FALSE(f.grid.ImportFromFile(f.dir.File("Puzzle.xwc"), ff_Gridsmith));
    EXPECT_FALSE(f.grid.ExportToFile(f.dir.File("Puzzle.puz"), ff_AcrossLiteBinary));
    EXPECT_EQ(f.messages, (std::vector<std::string>{"Unknown import file type .xwc", "Unknown export file type .puz"}));
    // A file that cannot be written is not reported as written.
    EXPECT_FALSE(f.grid.ExportToFile(f.dir.File("no/such/folder.txt"), ff_AcrossLiteText));
}

TEST(GridImports, ExportsOfEveryLayoutReadBackWithAndWithoutSolution) {
    // A crossword without solution letters (a locked .puz, a Tactra file)
    // has "0" in its white squares; each layout's importer reads them back
    // as empty squares of a crossword that is again without solution.
    Puz locked = MakePuz(SmallGrid());
    locked.scrambled = 1;
    std::vector<std::string> tactra{"Tactra Title", "Tactra Author", "BLANKS", "1: D", "2: B D", "3: D", "4: A B C D E",
                                    "5: D", "ACROSS"};
    std::string cells;
    for (const auto& r : SmallGrid()) cells += r;
    const auto counts = CountEntries(cells, 5, 5);
    for (std::size_t i = 0; i < counts.first; ++i) tactra.push_back(std::to_string(i + 1) + ") across " + std::to_string(i));
    tactra.push_back("DOWN");
    for (std::size_t i = 0; i < counts.second; ++i) tactra.push_back(std::to_string(i + 1) + ") down " + std::to_string(i));
    struct Source {
        const char* what;
        std::function<void(Fixture&)> load;
        bool solution;
    };
    const std::vector<Source> sources{
        {"solved in the grid",
         [](Fixture& f) {
             SolveSmallGrid(f.grid);
             f.grid.SetCrosswordTitle("Title");
             f.grid.SetCompiledBy("Setter");
             f.grid.SetCopyright("Copy");
         },
         true},
        {"locked .puz", [&](Fixture& f) { ASSERT_TRUE(f.Import("Locked.puz", locked.Bytes(), ff_AcrossLiteBinary)); },
         false},
        {"Tactra", [&](Fixture& f) { ASSERT_TRUE(f.Import("Tactra.txt", CrLf(tactra), ff_Tactra)); }, false},
    };
    for (const auto& source : sources)
        for (TFileFormat layout : {ff_AcrossLiteText, ff_CrosswordPlus}) {
            const std::string what = std::string(source.what) + (layout == ff_AcrossLiteText ? " as text" : " as plus");
            Fixture f;
            source.load(f);
            ASSERT_EQ(f.grid.GridMode(), xgmSolve) << what;
            ASSERT_EQ(f.grid.CellContents().find('0') == std::string::npos, source.solution) << what;
            ASSERT_TRUE(f.grid.ExportToFile(f.dir.File("Export.txt"), layout)) << what;
            TXWordGrid back;
            ASSERT_TRUE(back.ImportFromFile(f.dir.File("Export.txt"), layout)) << what;
            EXPECT_EQ(back.GridMode(), xgmSolve) << what;
            EXPECT_EQ(back.Rows(), 5) << what;
            EXPECT_EQ(back.Cols(), 5) << what;
            EXPECT_EQ(back.CellContents(), LowerCaseAscii(f.grid.CellContents())) << what;
            EXPECT_EQ(back.SolveContents().find_first_not_of("01"), std::string::npos) << what;
            EXPECT_EQ(back.AcrossClues(), f.grid.AcrossClues()) << what;
            EXPECT_EQ(back.DownClues(), f.grid.DownClues()) << what;
            if (layout == ff_AcrossLiteText) {
                EXPECT_EQ(back.CrosswordTitle(), f.grid.CrosswordTitle()) << what;
                EXPECT_EQ(back.CompiledBy(), f.grid.CompiledBy()) << what;
                EXPECT_EQ(back.Copyright(), f.grid.Copyright()) << what;
            }
        }
}

TEST(GridImports, RandomDamageNeverCrashes) {
    // Each format's good file, cut and scrambled: every import either fails
    // or leaves a playable crossword.
    TempDir dir;
    Fixture src;
    SolveSmallGrid(src.grid);
    src.grid.ExportToFile(dir.File("al.txt"), ff_AcrossLiteText);
    src.grid.ExportToFile(dir.File("plus.txt"), ff_CrosswordPlus);
    const std::vector<std::pair<TFileFormat, std::string>> goods{
        {ff_AcrossLiteBinary, MakePuz(SmallGrid()).Bytes()},
        {ff_AcrossLiteText, ReadFile(dir.File("al.txt"))},
        {ff_CrosswordPlus, ReadFile(dir.File("plus.txt"))},
    };
    std::mt19937 rng(99);
    for (const auto& [format, good] : goods) {
        for (int i = 0; i < 150; ++i) {
            std::string bytes = good;
            for (int e = 0; e < 1 + static_cast<int>(rng() % 3) && !bytes.empty(); ++e) {
                const std::size_t at = rng() % bytes.size();
                if (rng() % 2)
                    bytes[at] = static_cast<char>(rng() % 256);
                else
                    bytes.resize(at);
            }
            WriteFile(dir.File("fuzz"), bytes);
            TXWordGrid g;
            if (g.ImportFromFile(dir.File("fuzz"), format)) {
                ASSERT_EQ(g.GridMode(), xgmSolve);
                ASSERT_EQ(g.CellContents().size(), static_cast<std::size_t>(g.Rows() * g.Cols()));
                ASSERT_EQ(g.SolveContents().size(), g.CellContents().size());
            }
        }
    }
}
