/*
 * Checks that the givens of a puzzle survive being written as text in five formats and read back,
 * and that the readers turn down text they cannot use. In the round trip the fixture's three grids
 * go through ExportText, the text is cut into lines and compared with known sizes and rows, and
 * ReadPuzzleText then gets it back together with a file name. The other tests hand small or
 * damaged texts straight to single readers, and check how a typed path and a chosen format
 * together settle an export's name and content.
 */
#include "SudokuFormats.h"

#include <gtest/gtest.h>

#include <string>

using namespace ninegrid;

namespace {

const char* const Puzzle = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char* const Solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Cells 2 and 3 are blank in Puzzle, so the in-progress grid differs from the original in just
// those two places. The copy has to follow the parsing of the original, or it would hold no
// givens.
struct Fixture {
    TGridData original, inProgress, solution;
    Fixture() {
        ParsePuzzleLine(Puzzle, original);
        ParsePuzzleLine(Solved, solution);
        inProgress = original;
        inProgress[2].Mode = cm_PenInProgress;  // an entry
        inProgress[2].SetValue("4");
        inProgress[3].Mode = cm_Pencil;  // pencil marks are written as "."
        inProgress[3].SetValue("26");
    }
};

}  // namespace

TEST(SudokuFormats, EachFormatIsWrittenAndReadBack) {
    const Fixture fx;
    struct Case {
        PuzzleFormat format;
        const char* file;
        // Sizes include the two line-end bytes. Classic has three sections of a header and nine
        // rows: 27 rows of 11 bytes make 297, the headers add 12, 15 and 12, giving 336.
        // SimpleSudoku has 13 lines of 15 bytes, giving 195.
        std::size_t lines, bytes;
        const char* firstLine;
        const char* fourthLine;
    } cases[] = {
        {PuzzleFormat::Classic, "game.MCS", 30, 336, "[Original]", "98....6."},
        {PuzzleFormat::SadMan, "game.sdk", 10, 109, "[Puzzle]", ".98....6."},
        {PuzzleFormat::SimpleSudoku, "game.ss", 13, 195, "*-----------*", "|.98|...|.6.|"},
        {PuzzleFormat::SudokuSolver, "game.spf", 11, 264, " 5 3 . | . 7 . | . . .", " - - - + - - - + - - -"},
        {PuzzleFormat::VBForums, "game.sol", 9, 99, "53..7....", "8...6...3"},
    };
    for (const auto& c : cases) {
        const std::string text = ExportText(c.format, fx.original, fx.inProgress, fx.solution);
        SCOPED_TRACE(c.file);
        EXPECT_EQ(text.size(), c.bytes);
        std::vector<std::string> lines;
        // Stops when the text is used up, so the last CR LF does not add an empty line to the
        // count.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);  // every line ends in CR LF
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        // A wrong count has to end the test here, because the fixed indexes below would reach past
        // the vector.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], c.firstLine);
        if (c.format != PuzzleFormat::Classic) EXPECT_EQ(lines[3], c.fourthLine);
        const ImportedPuzzle back = ReadPuzzleText(c.file, text);
        ASSERT_EQ(back.Status, ImportStatus::Ok);
        EXPECT_EQ(PuzzleLine(back.Original), Puzzle);
        // Each section takes ten lines, which puts the second header at index 10 and the third at
        // 20. The entry 4 keeps its pen mode, while the pencilled 26 went out as a dot and comes
        // back with no value.
        if (c.format == PuzzleFormat::Classic) {
            EXPECT_EQ(lines[10], "[In Progress]");
            EXPECT_EQ(lines[11], "534.7....");
            EXPECT_EQ(lines[20], "[Solution]");
            EXPECT_EQ(PuzzleLine(back.Solution), Solved);
            EXPECT_EQ(back.InProgress[2].Mode, cm_PenInProgress);
            EXPECT_EQ(back.InProgress[3].Value(), "");
        } else {
            EXPECT_TRUE(IsGridEmpty(back.Solution));
        }
    }
}

// A line has to look like a row of nine cells before its characters count: bars and a bracketed
// header do not hide the blank, and the full stop of a sentence is not taken for one.
TEST(SudokuFormats, BlankCharacterSearch) {
    struct Case {
        const char* text;
        std::optional<char> blank;
    } cases[] = {
        {"53..7....\n", '.'},
        {"|53.|.7.|...|\n", '.'},
        {"530070000\r\n", '0'},
        {"[Puzzle]\n53..7....\n", '.'},
        {"Hello world.\n", std::nullopt},
        {"534678912\n", std::nullopt},  // a full row has no blank to find
        {"", std::nullopt},
        {"5 3  7   \n", ' '},
    };
    for (const auto& c : cases) EXPECT_EQ(FindBlankCharacter(c.text), c.blank) << c.text;

    // Zeros for blanks, a header and rows of other lengths skipped, a row
    // missing at the end left blank.
    const ImportedPuzzle p = ReadGenericPuzzle(
        "My puzzle\r\n530070000\r\n600195000\r\n098000060\r\n800060003\r\n400803001\r\n700020006\r\n"
        "060000280\r\n000419005\r\n");
    ASSERT_EQ(p.Status, ImportStatus::Ok);
    // The header is nine characters long, just as a row is, so length alone does not rule it out.
    // The eight rows fill cells 0 to 71.
    EXPECT_EQ(PuzzleLine(p.Original).substr(0, 72), std::string(Puzzle).substr(0, 72));
    EXPECT_EQ(PuzzleLine(p.Original).substr(72), ".........");
    EXPECT_EQ(ReadGenericPuzzle("Hello world.").Status, ImportStatus::NotSudoku);
}

TEST(SudokuFormats, ClassicReaderTakesOnlyDigitsAndRefusesShortFiles) {
    const Fixture fx;
    std::string text = ExportText(PuzzleFormat::Classic, fx.original, fx.inProgress, fx.solution);
    // Letters, zeros and a blank inside a row line are blank cells.
    text.replace(text.find("53..7...."), 9, "5x0 7ABC.");
    // The replaced text is the first match, in the [Original] section, and the new row has nine
    // characters too, so no later line moves.
    const ImportedPuzzle p = ReadClassicPuzzle(text);
    ASSERT_EQ(p.Status, ImportStatus::Ok);
    EXPECT_EQ(PuzzleLine(p.Original).substr(0, 9), "5...7....");
    for (const auto& cell : p.Original) EXPECT_TRUE(cell.Value().empty() || cell.FixedDigit() != 0);

    std::string empty = ExportText(PuzzleFormat::Classic, fx.original, fx.inProgress, fx.solution);
    // A row of nothing but spaces makes the whole file unreadable, where nine dots would have been
    // nine blank cells.
    empty.replace(empty.find("6..195..."), 9, "   ");
    EXPECT_EQ(ReadClassicPuzzle(empty).Status, ImportStatus::CannotRead);
    const std::string whole = ExportText(PuzzleFormat::Classic, fx.original, fx.inProgress, fx.solution);
    // The first section takes 111 bytes, the second header 15 and six rows 66, so 200 bytes end
    // eight characters into the seventh in-progress row.
    EXPECT_EQ(ReadClassicPuzzle(whole.substr(0, 200)).Status, ImportStatus::CannotRead);
    EXPECT_EQ(ReadClassicPuzzle("").Status, ImportStatus::CannotRead);
    EXPECT_EQ(ReadClassicPuzzle(std::string(3 << 20, '\0')).Status, ImportStatus::CannotRead);
    EXPECT_TRUE(IsClassicFileName("/a/b/Puzzle.Mcs"));
    // The name needs a dot before the extension; letter case does not matter.
    EXPECT_FALSE(IsClassicFileName("mcs"));
}

TEST(SudokuFormats, TheExportedFileIsNamedByWhatItHolds) {
    // A known extension in the typed path beats the chosen format. Without one, the chosen
    // format's extension is appended, even after a foreign one such as .txt. A dot in a directory
    // name does not count.
    const struct {
        const char* typed;
        PuzzleFormat chosen;
        const char* path;
        PuzzleFormat written;
    } cases[] = {
        {"/p/back.mcs", PuzzleFormat::SimpleSudoku, "/p/back.mcs", PuzzleFormat::Classic},
        {"/p/BACK.Mcs", PuzzleFormat::VBForums, "/p/BACK.Mcs", PuzzleFormat::Classic},
        {"/p/x.sdk", PuzzleFormat::Classic, "/p/x.sdk", PuzzleFormat::SadMan},
        {"/p/x.SS", PuzzleFormat::Classic, "/p/x.SS", PuzzleFormat::SimpleSudoku},
        {"/p/x.spf", PuzzleFormat::SadMan, "/p/x.spf", PuzzleFormat::SudokuSolver},
        {"/p/x.sol", PuzzleFormat::SadMan, "/p/x.sol", PuzzleFormat::VBForums},
        {"/p/back", PuzzleFormat::SimpleSudoku, "/p/back.ss", PuzzleFormat::SimpleSudoku},
        {"/p/back", PuzzleFormat::Classic, "/p/back.mcs", PuzzleFormat::Classic},
        {"/p/back.txt", PuzzleFormat::SadMan, "/p/back.txt.sdk", PuzzleFormat::SadMan},
        {"/p/my.mcs/back", PuzzleFormat::SudokuSolver, "/p/my.mcs/back.spf", PuzzleFormat::SudokuSolver},
        {"/p/backmcs", PuzzleFormat::VBForums, "/p/backmcs.sol", PuzzleFormat::VBForums},
    };
    for (const auto& c : cases) {
        const ExportTarget t = ExportTargetFor(c.typed, c.chosen);
        EXPECT_EQ(t.Path, c.path) << c.typed;
        EXPECT_EQ(t.Format, c.written) << c.typed;
        // Imported again, the file goes to the reader of what it holds.
        EXPECT_EQ(IsClassicFileName(t.Path), t.Format == PuzzleFormat::Classic) << c.typed;
    }
}
