// Printing and picture export: sizes, a few pixels, the clue text file,
// the messages, and prints into a PDF file.
#include <QPainter>
#include <QPrinter>

#include "WidgetFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

struct PrintFixture : WidgetHarness {
    // This hides the base method of the same name, so the call must name the base to reach the
    // version that takes a clue text.
    void Solve(const std::vector<std::string>& rows) { WidgetHarness::Solve(rows, "A clue"); }
    void PrintTo(const std::string& pdf) {
        // The lambda copies the path, since it runs later, when the widget prints. It builds a new
        // printer for each print, so a later print writes to the same file name again.
        widget->SetPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdf));
            return printer;
        });
    }
    // A member of the derived struct, so the folder is created after the harness and removed
    // before the harness is destroyed.
    TempDir dir;
};

std::vector<std::string> Grid15() {
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        std::string row;
        // The remainders pick rows and columns 4, 8 and 12 counted from 1, which gives nine black
        // squares. They leave words of three letters or more, and the first square stays white, so
        // it carries a number and the letter E.
        for (int c = 0; c < 15; ++c) row += (r % 4 == 3 && c % 4 == 3) ? '1' : 'E';
        rows.push_back(row);
    }
    return rows;
}

// The limit of 100 lets the silver of grid lines and black squares (grey value 192) pass as
// background, so that black text counts as ink. Both loops include the last row and column,
// because QRect's bottom() and right() lie inside the rectangle.
bool HasDarkInk(const QImage& image, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

}  // namespace

TEST(GridPrinting, PuzzlePictureSizesAndNumbers) {
    PrintFixture f;
    f.Solve(Grid15());
    const std::string bmp = f.dir.File("Puzzle.bmp");
    ASSERT_TRUE(f.widget->SavePuzzleBitmapToFile(QString::fromStdString(bmp)));
    EXPECT_EQ(f.messages, std::vector<std::string>{"Crossword puzzle saved to bitmap."});
    QImage image(QString::fromStdString(bmp), "BMP");
    // Squares are 8 mm at 6 pixels per mm, 48 pixels; 15 of them make 720, and a margin of 5
    // pixels on both sides gives 730.
    ASSERT_EQ(image.size(), QSize(730, 730));
    EXPECT_EQ(ReadFile(bmp).substr(0, 2), "BM");
    // The number of the first square, drawn at (5 + 48 div 15, 5 + 48 div 15).
    EXPECT_TRUE(HasDarkInk(image, QRect(8, 8, 16, 18)));
    // The clues went to Puzzle.txt beside it.
    EXPECT_EQ(SplitLines(ReadFile(f.dir.File("Puzzle.txt")))[0], "ACROSS");

    // Halving the square to 4 mm gives 24 pixels, so 15 * 24 + 10 = 370. At this size the picture
    // leaves the numbers out, and the corner of the first square must be blank.
    f.Grid().SquareSizeMM = 4;
    ASSERT_TRUE(f.widget->SavePuzzleBitmapToFile(QString::fromStdString(bmp)));
    image.load(QString::fromStdString(bmp), "BMP");
    ASSERT_EQ(image.size(), QSize(370, 370));
    EXPECT_FALSE(HasDarkInk(image, QRect(8, 8, 14, 14)));

    ASSERT_TRUE(f.widget->SaveSolutionBitmapToFile(QString::fromStdString(f.dir.File("Solution.bmp"))));
    EXPECT_EQ(f.messages.back(), "Crossword solution saved to bitmap.");
    image.load(QString::fromStdString(f.dir.File("Solution.bmp")), "BMP");
    EXPECT_EQ(image.size(), QSize(370, 370));
    // The letter E of the first square (drawn from 5 + 24 * 3 / 8 across).
    EXPECT_TRUE(HasDarkInk(image, QRect(14, 11, 12, 14)));

    // Files that cannot be written are errors, not confirmations.
    f.messages.clear();
    // The folder "none" does not exist, so the picture cannot be created. The failure shows both
    // in the result and in a single message naming the path.
    EXPECT_FALSE(f.widget->SavePuzzleBitmapToFile(QString::fromStdString(f.dir.File("none/P.bmp"))));
    EXPECT_EQ(f.messages, std::vector<std::string>{"Cannot write file " + f.dir.File("none/P.bmp")});
}

TEST(GridPrinting, ClueTextFile) {
    PrintFixture f;
    f.Solve({"ABC", "1D1", "FGH"});
    // ABC is 1 across, the column B-D-G is 2 down and FGH is 3 across. The across list therefore
    // goes from 001 to 003, and a line with a single space parts the two lists.
    ASSERT_TRUE(f.widget->SaveCluesToTextFile(QString::fromStdString(f.dir.File("c.txt"))));
    EXPECT_EQ(ReadFile(f.dir.File("c.txt")),
              CrLf({"ACROSS", "001. A clue 001", "003. A clue 003", " ", "DOWN", "002. A clue 002"}));
}

TEST(GridPrinting, CompilerLineAndWrapping) {
    EXPECT_EQ(CompilerLine("by Anna Setter"), "by Anna Setter");
    // The word "by" is found in any case and any place, and then the text is used as it is. The
    // last case below holds these letters only inside a longer word, which does not count, so the
    // prefix is added.
    EXPECT_EQ(CompilerLine("Set BY Anna"), "Set BY Anna");
    EXPECT_EQ(CompilerLine("Anna Setter"), "Compiled by Anna Setter");
    EXPECT_EQ(CompilerLine("Abby"), "Compiled by Abby");

    // Qt needs an application object before fonts and their metrics can be used.
    EnsureApp();
    QFont font("Sans");
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const QString clue = "A long clue that must wrap inside its column at the spaces between words (9)";
    // The column is measured from the clue's own beginning, so the test does not depend on the
    // widths of the installed font.
    const int width = fm.horizontalAdvance("A long clue that");
    const auto lines = WrapText(clue, width, fm);
    ASSERT_GT(lines.size(), 2u);
    QStringList joined;
    for (const auto& l : lines) {
        EXPECT_LE(fm.horizontalAdvance(l), width) << l.toStdString();
        EXPECT_FALSE(l.startsWith(' ')) << l.toStdString();
        joined << l;
    }
    // Joining with single spaces gives back the clue, so a break takes exactly one space out of
    // the text and loses no word.
    EXPECT_EQ(joined.join(' '), clue);

    // A word wider than the column is cut, and nothing is lost.
    const QString wide = "Supercalifragilistic short";
    const auto cut = WrapText(wide, fm.horizontalAdvance("Superca"), fm);
    ASSERT_GE(cut.size(), 3u);
    QString all;
    // The pieces are glued together and compared without spaces, since a cut inside a word has no
    // space to put back.
    for (const auto& l : cut) all += l;
    EXPECT_EQ(all.remove(' '), "Supercalifragilisticshort");
    // Even a column of width 0 takes one character per line; without that minimum the cutting
    // could not move forward.
    EXPECT_EQ(WrapText("W", 0, fm), std::vector<QString>{"W"});
}

TEST(GridPrinting, PrintsAndTheirMessages) {
    PrintFixture f;
    MakeGrid(f.Grid(), {"ABC", "1D1", "FGH"});
    const std::string pdf = f.dir.File("out.pdf");
    f.PrintTo(pdf);
    // PrintProgress returns its message as text, whereas PrintSolution and PrintPuzzle return a
    // bool and report through the message list. That is why the list checked below holds one
    // message, not two.
    EXPECT_EQ(f.widget->PrintProgress(), "Grid mode must be Solve before you can print your progress.");
    EXPECT_FALSE(f.widget->PrintSolution());
    EXPECT_EQ(f.messages, std::vector<std::string>{"Grid mode must be Clue or Solve before you can print the solution."});
    EXPECT_FALSE(std::filesystem::exists(pdf));

    f.Grid().SetGridMode(xgmSolution);
    f.Grid().SetGridMode(xgmClue);
    // All words but the down word 2 get a clue, so the refusal below comes from that single gap.
    ClueAll(f.Grid(), "A clue", "D002");
    f.messages.clear();
    EXPECT_FALSE(f.widget->PrintPuzzle());
    EXPECT_EQ(f.messages, std::vector<std::string>{"You must define all the clues before you can print the puzzle."});
    ClueAll(f.Grid(), "A clue");
    f.Grid().SetGridMode(xgmSolve);
    f.Grid().SetCrosswordTitle("Printed");

    EXPECT_EQ(f.widget->PrintProgress(), "Your crossword progress has been sent to the printer.");
    EXPECT_GT(ReadFile(pdf).size(), 500u);
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
    f.messages.clear();
    EXPECT_TRUE(f.widget->PrintSolution());
    EXPECT_TRUE(f.widget->PrintPuzzle());
    EXPECT_EQ(f.messages, (std::vector<std::string>{"Crossword solution sent to printer.", "Crossword puzzle sent to printer."}));

    // No usable printer: not reported as printed.
    f.widget->SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    EXPECT_EQ(f.widget->PrintProgress(), "Your crossword progress could not be printed.");
    f.messages.clear();
    EXPECT_FALSE(f.widget->PrintPuzzle());
    EXPECT_EQ(f.messages, std::vector<std::string>{"The crossword puzzle could not be printed."});
    f.PrintTo(f.dir.File("no/such/folder.pdf"));
    EXPECT_EQ(f.widget->PrintProgress(), "Your crossword progress could not be printed.");
}

TEST(GridPrinting, ProgressShowsOnlyThePlayersLetters) {
    PrintFixture f;
    f.Solve({"ABC", "1D1", "FGH"});
    f.Grid().SetCrosswordTitle("Title");
    std::string s = f.Grid().SolveContents();
    s[0] = 'A';
    f.Grid().SetSolveContents(s);
    const int ppm = 6, width = 600;
    QImage page(width, 800, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is made white before pixels are tested for ink.
    page.fill(Qt::white);
    QPainter p(&page);
    f.widget->DrawProgress(p, width, ppm);
    // The painter is ended first so that its drawing is complete when the pixels are read.
    p.end();
    const int sq = 8 * ppm;
    // A square is 8 * 6 = 48 pixels, so the grid is 144 wide and starts at (600 - 144) / 2 = 228.
    // The title begins 15 mm down, at pixel 90.
    const int left = (width - 3 * sq) / 2;
    const int top = 15 * ppm;
    EXPECT_TRUE(HasDarkInk(page, QRect(0, top, width, 40)));  // the title
    // Find the grid's top: the first row of grey grid line below the title.
    int gridTop = top;
    while (gridTop < 400 && page.pixel(left + sq / 2, gridTop) != QColor(0xC0, 0xC0, 0xC0).rgb()) ++gridTop;
    // The search above gives up at row 400, so reaching it means that no grid line was found and
    // the rectangles below would make no sense.
    ASSERT_LT(gridTop, 400);
    // The rectangles stay 4 pixels inside the square to keep clear of its lines. The second square
    // starts the down word B-D-G, so a printed number would show up there.
    EXPECT_TRUE(HasDarkInk(page, QRect(left + 4, gridTop + 4, sq - 8, sq - 8)));        // A
    EXPECT_FALSE(HasDarkInk(page, QRect(left + sq + 4, gridTop + 4, sq - 8, sq - 8)));  // empty, unnumbered
    EXPECT_FALSE(HasDarkInk(page, QRect(0, gridTop + 3 * sq + 4, width, 300)));         // no clues
}
