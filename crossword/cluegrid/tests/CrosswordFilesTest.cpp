// The options record, the format folders and their lists, and filing a
// solved crossword.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../grid/tests/GridFixtures.h"
#include "CrosswordFiles.h"
#include "GridText.h"
#include "RecordCases.h"

namespace cluegrid {
namespace {

namespace fs = std::filesystem;
using xword::testing::ReadFile;
using xword::testing::SolveSmallGrid;
using xword::testing::TempDir;
using xword::testing::WriteFile;

// Every field gets a value unlike its neighbour's, so two swapped offsets show up: Music is 1 and
// SoundEffects 0, and bytes 258 and 257 must come back in just that way.
TEST(CrosswordFiles, OptionsKeepTheirOffsets) {
    TOptions o = TOptions::Defaults("/games/cluegrid");
    EXPECT_EQ(o.DictionaryFile, "/games/cluegrid/Dictionary/UKDic.dic");
    o.LoadFormat = 6;
    o.Music = 1;
    o.SoundEffects = 0;
    o.Verbose = 0;
    o.VoiceRate = -3;
    o.NormalWidth = 800;
    o.ActualHeight = 1000;
    const korvane::RecordBuffer b = o.write();
    // An ASSERT, because the reads below go as far as byte 324 and mean nothing on a shorter
    // record. The three bytes after verbose, 325 to 327, bring the total to 328.
    ASSERT_EQ(b.size(), 328u);
    EXPECT_EQ(b.getByte(0), 6);
    // The length byte sits at 1 and up to 255 characters follow in 2 to 256, which is why the
    // switches begin at 257.
    EXPECT_EQ(b.getShortString(1, 255), o.DictionaryFile);
    EXPECT_EQ(b.getByte(257), 0);    // sound effects
    EXPECT_EQ(b.getByte(258), 1);    // music
    EXPECT_EQ(b.getInteger(260), -3);
    EXPECT_EQ(b.getInteger(264), 800);
    EXPECT_EQ(b.getInteger(276), 1000);
    EXPECT_EQ(b.getByte(324), 0);    // verbose
    const TOptions back = TOptions::read(b);
    EXPECT_EQ(back.LoadFormat, 6);
    EXPECT_EQ(back.DictionaryFile, o.DictionaryFile);
    // The casts narrow the comparison to the inherited shell part. The program's own fields are
    // compared one by one above.
    EXPECT_EQ(static_cast<const korvane::RecordShellFields&>(back), static_cast<const korvane::RecordShellFields&>(o));
}

TEST(CrosswordFiles, DamagedOptionsAreUnreadable) {
    // The record as the program writes it: the shell's fields with the
    // designed sizes, the black-on-white scheme.
    TOptions o = TOptions::Defaults("/games/cluegrid");
    o.LoadFormat = 3;
    o.NormalWidth = o.ActualWidth = 640;
    o.NormalHeight = o.ActualHeight = 480;
    korvane::RecordBuffer good = o.write();
    good.setShortString(TOptions::kSchemeAt, 27, "BlackOnWhite");
    // The limits come from the good record itself, so each damaged value is judged against sizes
    // known to pass.
    const korvane::WindowLimits limits = korvane::testing::LimitsOf(good, TOptions::kShellFields);
    // What the form reads the file with.
    const auto readable = [&](const korvane::RecordBuffer& b) {
        // Three checks share the record: the shell's fields, the scheme name and the program's own
        // fields. A damaged byte need only fail one of them, and all must pass for the form to
        // take the file.
        return korvane::ShellFieldsReadable(b, TOptions::kShellFields, limits) &&
               korvane::SchemeNameReadable(b, TOptions::kSchemeAt) && TOptions::Readable(b);
    };
    // Each row is an offset, the bad value, whether it is a single byte (true) or an integer
    // (false), and a label. Load format 4 is listed beside 0 and 9 because the accepted numbers
    // have a gap: 1, 2, 3 and 6.
    korvane::testing::ExpectDamagedRejected(good, readable,
                                            {{0, 9, true, "load format"},
                                             {0, 0, true, "load format"},
                                             {0, 4, true, "load format"},
                                             {1, 0, true, "empty dictionary path"},
                                             {257, 2, true, "sound switch"},
                                             {258, 2, true, "music switch"},
                                             {324, 2, true, "verbose switch"},
                                             {260, 11, false, "voice rate"},
                                             {264, 100000, false, "a normal width wider than the screen"},
                                             {272, 100000, false, "huge current width"},
                                             {276, -1, false, "negative current height"},
                                             {280, 3, true, "scheme name"}});
    // The dictionary path: a full path of printable characters.
    for (const std::string& path : {std::string("Dictionary/UKDic.dic"), std::string("/games/\x01/UKDic.dic"),
                                    std::string("/games/\xC3/UKDic.dic"), std::string("/games/\xC2\x85.dic")}) {
        korvane::RecordBuffer b = good;
        // The four bad paths are a relative one, one with control character 1, one where the UTF-8
        // lead byte C3 is followed by a slash instead of a continuation byte, and one where C2 85
        // is well-formed UTF-8 but encodes the control character U+0085.
        b.setShortString(1, 255, path);
        EXPECT_FALSE(readable(b)) << path;
    }
    korvane::RecordBuffer accented = good;
    // C3 AB is a complete UTF-8 letter, so the path check must accept more than ASCII, or users
    // with accented home folders would lose their options.
    accented.setShortString(1, 255, "/home/Zo\xC3\xAB/cluegrid/Dictionary/UKDic.dic");
    EXPECT_TRUE(readable(accented));
    // The fillers mean nothing.
    korvane::RecordBuffer filled = good;
    // Byte 259 lies between the music switch and the voice rate at 260, the others after verbose.
    // Rejecting a nonzero value there would refuse files whose real fields are all sound.
    for (std::size_t at : {259u, 325u, 326u, 327u}) filled.setByte(at, 0x3C);
    EXPECT_TRUE(readable(filled));
}

TEST(CrosswordFiles, LoadFormatsCycleThroughTheFourFolders) {
    std::uint8_t f = 1;
    std::vector<int> seen;
    // The assignment inside the call feeds each result into the next step: 1 gives 2, then 3, then
    // 6, then 1 again.
    for (int i = 0; i < 4; ++i) seen.push_back(f = NextLoadFormat(f));
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 6, 1}));
    // A number without a folder comes back unchanged, and its folder lookup gives null, so callers
    // must test the pointer before using it.
    EXPECT_EQ(NextLoadFormat(4), 4);
    EXPECT_EQ(FormatFolderOf(4), nullptr);
    EXPECT_STREQ(FormatFolderOf(6)->folder, "Guardian HTML");
    EXPECT_EQ(FormatFolderOf(3)->format, xword::ff_Gridsmith);
}

TEST(CrosswordFiles, FileListsTakeEveryMaskOnceSortedWithoutCase) {
    TempDir dir;
    // Two of these names must stay out: skip.puz matches no mask, and .hidden.txt matches *.txt
    // but starts with a dot. The directory folder.txt made next is left out too, despite its name.
    for (const char* name : {"b.txt", "A.htm", "c.html", "skip.puz", ".hidden.txt"}) WriteFile(dir.File(name), "x");
    fs::create_directory(dir.File("folder.txt"));
    TMyFileList list;
    list.SetDirectory(dir.Path());
    // The repeated *.txt must not list b.txt twice. Taken mask by mask, b.txt would come before
    // A.htm, so the expected order also shows that the list is sorted as a whole.
    list.SetMask("*.txt;*.htm;*.html;*.txt");
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"A.htm", "b.txt", "c.html"}));
    // A missing directory leaves an empty list: the earlier names are dropped and nothing is
    // thrown.
    list.SetDirectory(dir.File("missing"));
    EXPECT_EQ(list.Count(), 0u);
    // Only the last extension goes; the inner dots belong to the name.
    EXPECT_EQ(CrosswordBaseName("/x/Cryptic.No.1.txt"), "Cryptic.No.1");
    EXPECT_EQ(ProgressFilePath("/p", "/p/Crosswords/Across Lite Binary/Puzzle 12.puz"),
              "/p/Crosswords/Gridsmith/Puzzle 12.xwc");
}

struct CrosswordFiling : ::testing::Test {
    void SetUp() override {
        SolveSmallGrid(grid);
        std::string solve = grid.CellContents();
        // The solve entries become the grid's own letters in upper case, so the tests start from a
        // crossword filled in completely.
        for (char& c : solve) c = xword::UpperCaseLetter(c);
        grid.SetSolveContents(solve);
        fs::create_directories(dir.File("Crosswords/Gridsmith"));
    }
    TempDir dir;
    xword::TXWordGrid grid;
};

TEST_F(CrosswordFiling, TheSourceMovesAndTheProgressFileGoes) {
    fs::create_directories(dir.File("Crosswords/Across Lite Binary"));
    WriteFile(dir.File("Crosswords/Across Lite Binary/Puzzle 12.puz"), "puz");
    WriteFile(dir.File("Crosswords/Gridsmith/Puzzle 12.xwc"), "progress");
    // Its base name is "Puzzle 12.b", so matching on the beginning of the name would wrongly
    // delete it along with the finished puzzle's progress.
    WriteFile(dir.File("Crosswords/Gridsmith/Puzzle 12.b.xwc"), "another crossword's progress");
    // Resumed from the progress file, the source is still found by name.
    const auto failures = MoveToSolvedFolder(dir.Path(), dir.File("Crosswords/Gridsmith/Puzzle 12.xwc"), grid);
    EXPECT_TRUE(failures.empty());
    // The solved folder was never created by the test, so the move has to make it.
    EXPECT_EQ(ReadFile(dir.File("Solved Crosswords/Across Lite Binary/Puzzle 12.puz")), "puz");
    EXPECT_FALSE(fs::exists(dir.File("Crosswords/Across Lite Binary/Puzzle 12.puz")));
    EXPECT_FALSE(fs::exists(dir.File("Crosswords/Gridsmith/Puzzle 12.xwc")));
    EXPECT_TRUE(fs::exists(dir.File("Crosswords/Gridsmith/Puzzle 12.b.xwc")));
}

TEST_F(CrosswordFiling, AnUnmovedCrosswordIsStoredEmptied) {
    fs::create_directories(dir.File("Crosswords/Guardian HTML"));
    WriteFile(dir.File("Crosswords/Guardian HTML/Prize.htm"), "page");
    const auto failures = MoveToSolvedFolder(dir.Path(), dir.File("Crosswords/Guardian HTML/Prize.htm"), grid);
    EXPECT_TRUE(failures.empty());
    // A page from this folder stays where it is; the solved copy is written as a grid file under
    // Gridsmith instead.
    EXPECT_TRUE(fs::exists(dir.File("Crosswords/Guardian HTML/Prize.htm")));
    xword::TXWordGrid stored;
    ASSERT_TRUE(stored.LoadFromFile(dir.File("Solved Crosswords/Gridsmith/Prize.xwc")));
    // The fixture filled in letters, so finding nothing but 0 and 1 shows that they were cleared
    // from the stored copy.
    EXPECT_EQ(stored.SolveContents().find_first_not_of("01"), std::string::npos);
    // An empty file name is not a failure: there is nothing to file and the list of failures stays
    // empty.
    EXPECT_TRUE(MoveToSolvedFolder(dir.Path(), "", grid).empty());
}

TEST(CrosswordFiles, AnswersJoinTheDictionaryAsPhrases) {
    TempDir dir;
    WriteFile(dir.File("d.dic"), "COW\r\n");
    xword::TXWordGrid grid;
    SolveSmallGrid(grid);
    // The words go to the dictionary named in the grid, so this must be set before the call.
    grid.SetDictionaryName(dir.File("d.dic"));
    EXPECT_EQ(AddSolutionWordsToDictionary(grid), 5);  // all but COW
    // The first call wrote its words to the file, so the second finds all of them present and adds
    // none.
    EXPECT_EQ(AddSolutionWordsToDictionary(grid), 0);
    EXPECT_NE(ReadFile(dir.File("d.dic")).find("CAT\r\n"), std::string::npos);

    xword::TXWordGrid none;  // a grid without solution letters adds nothing
    none.SetDictionaryName(dir.File("d.dic"));
    EXPECT_EQ(AddSolutionWordsToDictionary(none), 0);
}

}  // namespace
}  // namespace cluegrid
