// The grid widget: painting, mouse and keys, the building windows.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "GridDialogs.h"
#include "WidgetFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

// HELLO and TIDAL run across, HAT, LID and ONL run down. The single white squares of row 2 belong
// to down words only, and the black squares are (2,2) and (2,4).
const std::vector<std::string> kRows{"HELLO", "A1I1N", "TIDAL"};

struct WidgetFixture : WidgetHarness {
    // The point comes from the widget's current square rectangle, so clicks still hit the right
    // square after a resize.
    QPoint Centre(int row, int col) const { return widget->SquareRect(row, col).center(); }
    void Click(int row, int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(widget.get(), b, m, Centre(row, col));
    }
    // Press and release are both sent, as with a real key, so a handler on either of them is
    // reached.
    void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) {
        QTest::keyPress(widget.get(), key, m);
        QTest::keyRelease(widget.get(), key, m);
    }
};

// Any pixel in the rectangle other than white and the square colour.
bool HasInk(const QImage& image, const QRect& r) {
    // The mask drops the alpha byte, so colours compare by red, green and blue alone. Grid lines
    // in another colour would count as ink, hence the rectangles in the tests keep off the
    // square's edges.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c != 0xFFFFFF && c != 0xC0C0C0) return true;
        }
    return false;
}

}  // namespace

TEST(GridWidget, NumbersErrorsPicturesAndHighlight) {
    WidgetFixture f;
    // The solve letters start out empty, so ink near the corner of the first square can only be
    // its number.
    f.Solve(kRows);
    // Numbers only in squares 18 pixels high or more.
    f.widget->resize(5 * 18, 3 * 18);
    f.widget->Paint();
    EXPECT_TRUE(HasInk(f.widget->Image(), QRect(3, 1, 6, 6)));
    f.widget->resize(5 * 17, 3 * 17);
    f.widget->Paint();
    EXPECT_FALSE(HasInk(f.widget->Image(), QRect(1, 1, 15, 15)));

    // A wrong letter on the error colour until it is replaced.
    f.widget->resize(5 * 30, 3 * 30);
    // The answer in upper case fills the whole grid apart from one wrong letter. An empty square
    // would end the check before anything is marked.
    std::string s = UpperCaseAscii(f.Grid().CellContents());
    s[1] = 'X';  // E of HELLO
    f.Grid().SetSolveContents(s);
    EXPECT_FALSE(f.Grid().CheckSolution());
    // Three pixels in from the corner the background shows without the letter or the grid line
    // over it.
    const QPoint corner = f.widget->SquareRect(1, 2).bottomRight() - QPoint(3, 3);
    EXPECT_EQ(f.widget->Image().pixel(corner) & 0xFFFFFF, f.Grid().SolutionErrorColor);
    f.Grid().FindWordAt(1, 2);
    f.Key(Qt::Key_E);
    EXPECT_EQ(f.Grid().Solve(1, 2), 'E');
    // The selection is dropped before the pixel is read, so the highlight of the current word
    // cannot colour the corner.
    f.Grid().ClearCurrentWordSelection();
    f.widget->Paint();
    EXPECT_EQ(f.widget->Image().pixel(corner) & 0xFFFFFF, 0xFFFFFFu);

    // Black squares show the square picture.
    QImage picture(8, 8, QImage::Format_RGB32);
    // Green occurs nowhere else in the grid, so finding it at the centre of (2,2) proves that the
    // picture was used. Passing nullptr brings back the plain square colour.
    picture.fill(QColor(0, 128, 0));
    f.widget->SetSquareBitmap(&picture);
    EXPECT_EQ(f.widget->Image().pixel(f.widget->SquareRect(2, 2).center()) & 0xFFFFFF, 0x008000u);
    f.widget->SetSquareBitmap(nullptr);
    EXPECT_EQ(f.widget->Image().pixel(f.widget->SquareRect(2, 2).center()) & 0xFFFFFF, f.Grid().SquareColor);

    // Showing and removing the highlight restores every pixel.
    f.Grid().FindWordAt(3, 1);
    f.widget->Paint();
    const QImage before = f.widget->Image();
    // Toggling twice must give the first image again. Comparing complete images also catches
    // traces left outside the word.
    f.Grid().ToggleWordHighlight();
    EXPECT_NE(f.widget->Image(), before);
    f.Grid().ToggleWordHighlight();
    EXPECT_EQ(f.widget->Image(), before);
}

TEST(GridWidget, KeysInWords) {
    WidgetFixture f;
    f.Solve(kRows);
    f.Click(1, 5);  // the last square of HELLO
    f.Key(Qt::Key_O);
    EXPECT_EQ(f.Grid().Solve(1, 5), 'O');
    EXPECT_EQ(f.Grid().CurrentChar(), 5);
    f.Click(1, 1);
    // The first square has nothing before it, so the position stays at 1 rather than dropping to
    // 0, which is no square of the word.
    f.Key(Qt::Key_Backspace);
    EXPECT_EQ(f.Grid().CurrentChar(), 1);
    f.Key(Qt::Key_Down);  // across: nothing
    EXPECT_EQ(f.Grid().CurrentChar(), 1);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.Grid().CurrentChar(), 2);
    f.Key(Qt::Key_F5);  // other keys type nothing
    // The position is 2 after the right arrow, so (1,2) is the square in which a digit would land.
    f.Key(Qt::Key_1);
    EXPECT_EQ(f.Grid().Solve(1, 2), '0');

    // Tab from TIDAL, which ends in the bottom-right square: HELLO.
    f.Click(3, 2);
    f.Key(Qt::Key_Tab);
    EXPECT_EQ(f.Grid().CurrentWordSquare(1).Row, 1);
    EXPECT_EQ(f.Grid().CurrentWordSquare(1).Col, 1);
    // Qt reports Shift+Tab as Key_Backtab, so the way back has to be tested with that key and not
    // with Key_Tab.
    f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.Grid().CurrentWordSquare(1).Row, 3);

    // Down: the arrow stops at the last square.
    f.Click(1, 1, Qt::RightButton);
    f.Click(1, 1);
    for (int i = 0; i < 4; ++i) f.Key(Qt::Key_Down);
    EXPECT_EQ(f.Grid().CurrentChar(), 3);
}

TEST(GridWidget, MouseClicks) {
    WidgetFixture f;
    f.Solve(kRows);
    f.Click(1, 3);
    EXPECT_EQ(f.Grid().CurrentDirection(), xdrAcross);
    f.Click(1, 3, Qt::RightButton);
    EXPECT_EQ(f.Grid().Direction(), xdrDown);
    EXPECT_EQ(f.Grid().CurrentWordLength(), 0);
    f.Click(1, 3, Qt::LeftButton, Qt::ShiftModifier);  // Shift: a plain click in solve mode
    EXPECT_EQ(f.Grid().CurrentDirection(), xdrDown);
    EXPECT_EQ(f.Grid().CurrentWordSquare(3).Row, 3);
    // The direction cursors are drawn from pixmaps, which Qt reports as BitmapCursor, unlike the
    // standard arrow of skeleton mode.
    EXPECT_EQ(f.widget->cursor().shape(), Qt::BitmapCursor);

    // Clicks beyond the grid, and a disabled widget, do nothing.
    f.Grid().ClearCurrentWordSelection();
    // Whole-number division gives columns of 377 / 5 = 75 and rows of 377 / 3 = 125 pixels. The
    // grid therefore covers pixels 0 to 374 both ways, and the click at 376 misses it; a square
    // worked out there would be row 4 or column 6.
    f.widget->resize(377, 377);  // a strip of two pixels beyond the last column and row
    QTest::mouseClick(f.widget.get(), Qt::LeftButton, {}, QPoint(376, 376));
    EXPECT_EQ(f.Grid().CurrentWordLength(), 0);
    f.widget->setEnabled(false);
    f.Click(1, 1);
    f.Key(Qt::Key_A);
    EXPECT_EQ(f.Grid().CurrentWordLength(), 0);
    EXPECT_EQ(f.Grid().Solve(1, 1), '0');

    // Skeleton mode: a click toggles squares with the symmetry; the arrow cursor.
    WidgetFixture s;
    s.Grid().SetRows(5);
    s.Grid().SetCols(5);
    EXPECT_EQ(s.widget->cursor().shape(), Qt::ArrowCursor);
    s.Click(1, 2);
    EXPECT_EQ(s.Grid().Cell(1, 2), '1');
    // In a 5 x 5 grid the half turn takes (1,2) to (6 - 1, 6 - 2) = (5,4).
    EXPECT_EQ(s.Grid().Cell(5, 4), '1');
}

TEST(GridWidget, ClueWindow) {
    WidgetFixture f;
    MakeGrid(f.Grid(), {"ABCD", "EFGH", "IJKL", "MNOP"});
    f.Grid().SetGridMode(xgmSolution);
    f.Grid().SetGridMode(xgmClue);
    ClueAll(f.Grid(), "Old");
    QString title, prompt;
    // Starts as true so that the check for false below fails if the scripted step never runs.
    bool changeVisible = true;
    ModalScript script({[&](QWidget* w) {
        // ASSERT_NE returns from the lambda, not from the test, so the values are carried out in
        // locals and checked after the click.
        auto* clue = qobject_cast<TfrmClue*>(w);
        ASSERT_NE(clue, nullptr);
        title = clue->windowTitle();
        prompt = clue->pnlCluePrompt->text();
        changeVisible = clue->btnChange->isVisibleTo(clue);
        // Confirming an empty text removes the clue: the entry for MNOP ends in a bare bar
        // afterwards, although it began with an "Old" clue.
        clue->memClue->clear();
        clue->btnOK->click();
    }});
    f.Click(4, 2);
    EXPECT_EQ(title, " Enter a clue");
    EXPECT_EQ(prompt, "Enter a clue for 007 Across (4 letters)");
    EXPECT_FALSE(changeVisible);  // no dictionary
    EXPECT_EQ(f.Grid().AcrossWords()[3], "007|04|01|04|MNOP|");
    // Index 12 is the start of row 4 (3 * 4). The letters are in upper case again, so taking away
    // the clue also took away the lower-case mark.
    EXPECT_EQ(f.Grid().CellContents().substr(12), "MNOP");
    EXPECT_EQ(f.Grid().CurrentWordLength(), 0);
}

TEST(GridWidget, ChangeOffersWordsAndReturnsToTheClue) {
    TempDir dir;
    WriteFile(dir.File("d.dic"), CrLf({"ABLE", "AXES", "BOAT"}));
    WidgetFixture f;
    f.Grid().SetDictionaryName(dir.File("d.dic"));
    // Only the A of ABCD is held by a crossing word, A-E-F-G; below B, C and D are black squares.
    // A replacement must therefore begin with A and may differ elsewhere, which admits ABLE and
    // AXES but not BOAT.
    MakeGrid(f.Grid(), {"ABCD", "E111", "F111", "G111"});
    f.Grid().SetGridMode(xgmSolution);
    f.Grid().SetGridMode(xgmClue);
    // Neither starting value can pass the checks below, so a step that did not run is noticed.
    int offered = -1;
    bool changeVisible = false;
    ModalScript script({
        [&](QWidget* w) {
            auto* clue = qobject_cast<TfrmClue*>(w);
            ASSERT_NE(clue, nullptr);
            changeVisible = clue->btnChange->isVisibleTo(clue);
            // Change leads to the word choice, and after that a clue window opens again for the
            // new word; the three steps must follow in this order.
            clue->btnChange->click();
        },
        [&](QWidget* w) {
            auto* suggest = qobject_cast<TfrmSuggest*>(w);
            ASSERT_NE(suggest, nullptr);
            offered = suggest->lstWords->count();
            suggest->lstWords->setCurrentRow(1);  // sorted: ABLE, AXES
            suggest->btnOK->click();
        },
        [&](QWidget* w) {
            auto* clue = qobject_cast<TfrmClue*>(w);
            ASSERT_NE(clue, nullptr);
            clue->memClue->setPlainText("Chops");
            clue->btnOK->click();
        },
    });
    f.Click(1, 3);
    EXPECT_EQ(script.Ran(), 3);
    EXPECT_TRUE(changeVisible);
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(f.Grid().AcrossWords()[0], "001|01|01|04|AXES|Chops");
    // The grid takes the new word too, not just the entry list, and its letters are in lower case
    // because the word now has a clue.
    EXPECT_EQ(f.Grid().CellContents().substr(0, 4), "axes");
}

TEST(GridWidget, DialogPlacement) {
    // A word at the bottom right of a grid that fills the screen: below and
    // right do not fit, so the window goes above (across) or left (down).
    const QRect screen(0, 0, 1000, 800);
    const QSize dialog(300, 150);
    QPoint chosen;
    // The places are tried in order and the first that fits wins. Starting at x = 900 the window
    // would end at 1200, and at y = 803 it lies below the screen. The last, (700,597), ends at
    // 1000 and 747 and fits, touching the right edge.
    const std::vector<QPoint> across{{900, 803}, {900, 597}, {700, 803}, {700, 597}};
    ASSERT_TRUE(TXWordGridWidget::PlaceBesideWord(across, dialog, screen, false, chosen));
    EXPECT_EQ(chosen, QPoint(700, 597));
    // Here x = 1003 is off the screen and y = 700 would end at 850. What remains is (697,650),
    // which ends at 997 and 800.
    const std::vector<QPoint> down{{1003, 700}, {697, 700}, {1003, 650}, {697, 650}};
    ASSERT_TRUE(TXWordGridWidget::PlaceBesideWord(down, dialog, screen, false, chosen));
    EXPECT_EQ(chosen, QPoint(697, 650));
    // The clue window may touch the edges; the word choice must lie inside.
    const std::vector<QPoint> edge{{0, 0}};
    EXPECT_TRUE(TXWordGridWidget::PlaceBesideWord(edge, dialog, screen, false, chosen));
    EXPECT_FALSE(TXWordGridWidget::PlaceBesideWord(edge, dialog, screen, true, chosen));

    // The tries of a real word follow the squares.
    WidgetFixture f;
    MakeGrid(f.Grid(), kRows);
    f.Grid().SetGridMode(xgmSolution);
    // Five columns and three rows give squares of 30 pixels, so row 3 runs from 60 to 90. With a
    // gap of 3 the window goes to 93 below or to 60 - 40 - 3 = 17 above. The third try lines its
    // right edge up with the word's, at 150 - 100 = 50.
    f.widget->resize(150, 90);
    f.Grid().FindWordAt(3, 1);  // TIDAL across, row 3
    const auto tries = f.widget->DialogTries(QSize(100, 40));
    ASSERT_EQ(tries.size(), 4u);
    EXPECT_EQ(tries[0], QPoint(0, 93));
    EXPECT_EQ(tries[1], QPoint(0, 60 - 40 - 3));
    EXPECT_EQ(tries[2], QPoint(150 - 100, 93));
}

TEST(GridWidget, WordChoiceAndClueMemo) {
    EnsureApp();
    TfrmSuggest suggest;
    suggest.SetWords({});
    suggest.show();
    EXPECT_FALSE(suggest.btnOK->isEnabled());
    EXPECT_EQ(suggest.pnlCount->text(), "0");
    EXPECT_EQ(suggest.windowTitle(), "Select a word");
    suggest.SetWords({"ZED", "ANT"});
    // The list is sorted when it is filled, so row 0 is ANT although ZED was passed first. OK
    // needs a selected row and becomes available here.
    suggest.lstWords->setCurrentRow(0);
    EXPECT_TRUE(suggest.btnOK->isEnabled());
    EXPECT_EQ(suggest.SelectedWord(), "ANT");
    suggest.hide();

    TfrmClue clue;
    clue.memClue->setPlainText("A whole clue");
    clue.show();
    QTest::keyClick(clue.memClue, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(clue.memClue->textCursor().selectedText(), "A whole clue");
    clue.hide();

    TfrmFormat format;
    EXPECT_EQ(format.windowTitle(), "Format Phrase");
    format.show();
    // The keys are sent one at a time, as the change to upper case is tested on typed text; the
    // space must survive, because it marks where the phrase is divided.
    QTest::keyClicks(format.edtWordPhrase, "ice cream");
    EXPECT_EQ(format.edtWordPhrase->text(), "ICE CREAM");
}

TEST(GridWidget, PhrasePromptAddsTheLaidOutWord) {
    TempDir dir;
    WriteFile(dir.File("d.dic"), CrLf({"CAT"}));
    WidgetFixture f;
    f.Grid().SetDictionaryName(dir.File("d.dic"));
    // The prompt starts with the word in upper case without spaces. What the user leaves in the
    // field is what goes into the dictionary, space included.
    ModalScript script({[](QWidget* w) {
        auto* format = qobject_cast<TfrmFormat*>(w);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->edtWordPhrase->text(), "ICECREAM");
        format->edtWordPhrase->setText("ICE CREAM");
        format->btnAdd->click();
    }});
    EXPECT_TRUE(f.Grid().AddWordToDictionary("icecream", true));
    EXPECT_EQ(f.Grid().Dictionary().back(), "ICE CREAM");
}

TEST(GridWidget, SkeletonChooser) {
    EnsureApp();
    TempDir dir;
    // A skeleton file has five heading lines, the last two being rows and columns, followed by one
    // line per row. The first square is black so that a loaded grid can be told from an empty one.
    auto skeleton = [](int n) {
        std::vector<std::string> l{"TXWordGrid3", "Untitled", "Solution", std::to_string(n), std::to_string(n)};
        for (int r = 0; r < n; ++r) l.push_back(r == 0 ? "1" + std::string(static_cast<std::size_t>(n - 1), '0')
                                                       : std::string(static_cast<std::size_t>(n), '0'));
        return CrLf(l);
    };
    for (int i = 0; i < 5; ++i) WriteFile(dir.File("s" + std::to_string(i) + ".xsk"), skeleton(15));
    WriteFile(dir.File("s5.xsk"), "Something else\r\n");
    WriteFile(dir.File("s6.xsk"), CrLf({"TXWordGrid3", "Untitled", "Solution", "x", "15"}));
    WriteFile(dir.File("other.txt"), skeleton(15));
    TXWordGrid grid;
    TfrmLoadSkeleton chooser(QString::fromStdString(dir.Path()), &grid);
    chooser.resize(476, 420);
    chooser.SetDirectory(QString::fromStdString(dir.Path()));
    EXPECT_EQ(chooser.ImagesPerRow(), 4);
    // s0 to s6 count, including the two that cannot be read; other.txt has the wrong extension and
    // is left out.
    ASSERT_EQ(chooser.SkeletonList().size(), 7u);
    // Index 4 opens the second row, 130 pixels below the first. Index 3 ends the first row at 5 +
    // 3 * 110 = 335.
    EXPECT_EQ(chooser.SkeletonList()[4]->geometry().topLeft(), QPoint(5, 135));
    EXPECT_EQ(chooser.SkeletonList()[3]->geometry().topLeft(), QPoint(335, 5));
    EXPECT_EQ(chooser.LabelList()[5]->text(), "s5");
    // An unreadable file keeps its place and label but gets a white picture, so the indexes of the
    // previews still match the files.
    const QImage blank = chooser.SkeletonList()[5]->pixmap().toImage();
    EXPECT_EQ(blank.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(blank.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);  // not even a frame
    EXPECT_EQ(chooser.SkeletonList()[6]->pixmap().toImage().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);

    // Cells of 7 pixels for 15 x 15, 8 for 13 x 13.
    const QImage p15 = TfrmLoadSkeleton::DrawSkeletonPreview(15, 15, std::string(225, '0'));
    EXPECT_EQ(p15.pixel(50, 7) & 0xFFFFFF, 0u);
    EXPECT_EQ(p15.pixel(50, 8) & 0xFFFFFF, 0xFFFFFFu);
    // The text must hold 13 * 13 = 169 characters, hence one '1' and 168 zeros. Its first line
    // falls at pixel 8 and pixel 7 is white, the reverse of the 15 x 15 preview.
    const QImage p13 = TfrmLoadSkeleton::DrawSkeletonPreview(13, 13, "1" + std::string(168, '0'));
    EXPECT_EQ(p13.pixel(50, 8) & 0xFFFFFF, 0u);
    EXPECT_EQ(p13.pixel(50, 7) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(p13.pixel(4, 4) & 0xFFFFFF, 0u);  // the black square

    // A click on a preview loads it; a new folder replaces every preview.
    chooser.SkeletonPicked(2);
    EXPECT_EQ(chooser.ChosenFile(), QString::fromStdString(dir.File("s2.xsk")));
    EXPECT_EQ(grid.Rows(), 15);
    EXPECT_EQ(grid.GridMode(), xgmSolution);
    EXPECT_EQ(grid.Cell(1, 1), '1');
    TempDir other;
    WriteFile(other.File("only.xsk"), skeleton(13));
    chooser.SetDirectory(QString::fromStdString(other.Path()));
    ASSERT_EQ(chooser.SkeletonList().size(), 1u);
    EXPECT_EQ(chooser.LabelList()[0]->text(), "only");
}
