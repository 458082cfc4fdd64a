// The crossword grid as a Qt widget over the model: it draws the grid into
// an image of its own (so the exclusive-or highlight of the current word
// restores every pixel when it is combined twice), turns mouse clicks and
// key releases into the model's editing steps, shows the model's messages
// and the building dialogs, and prints or exports pictures (GridPrinting).
// It uses Qt Widgets but no routine of the game shell.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "XWordGrid.h"

class QPainter;
class QPrinter;

namespace xword {

enum TOutputType { ot_Printer, ot_Bitmap };

// Where prints go. The default opens the system's default printer and
// answers nullptr when there is none; tests and machines without a printer
// give a factory that prints into a PDF file.
using TPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

// A clue broken into lines of at most `width` pixels at spaces (the space
// that ends a line is dropped); a word wider than the column is cut.
std::vector<QString> WrapText(const QString& text, int width, const QFontMetrics& fm);
// The compiler line of a printed puzzle.
std::string CompilerLine(const std::string& compiledBy);

class TXWordGridWidget : public QWidget, public TGridView {
    Q_OBJECT
public:
    explicit TXWordGridWidget(QWidget* parent = nullptr);
    ~TXWordGridWidget() override;

    TXWordGrid& Grid() { return grid_; }
    const TXWordGrid& Grid() const { return grid_; }

    // The picture drawn into black squares (not owned; nullptr for none).
    void SetSquareBitmap(const QImage* bitmap);
    // The drawn grid as it stands (the widget's own image).
    const QImage& Image() const { return image_; }
    // Draws the whole grid into the image (the model's repaint).
    void Paint();

    // Geometry, recomputed from the widget's size at every use.
    int ColWidth() const;
    int RowHeight() const;
    // The square under a point, or false outside the grid.
    bool SquareAt(const QPoint& p, int& row, int& col) const;
    QRect SquareRect(int row, int col) const;   // one pixel larger to the right and bottom

    // Printing fonts (the cell-number font's face is also used on screen).
    QFont TitleFont, ClueFont, CellNumberFont, ClueTitleFont;

    // Loads a skeleton chosen in the skeleton window; the chosen file's name,
    // or empty when the window was cancelled.
    QString LoadSkeleton(const QString& initialDir);

    // A host may take over the key releases (the grid's own handling is
    // GridKeyPress below).
    std::function<void(QKeyEvent*)> OnKeyUp;
    void GridKeyPress(QKeyEvent* event);

    // ---- Printing and pictures (GridPrinting.cpp) ----
    void SetPrinterFactory(TPrinterFactory factory) { printerFactory_ = std::move(factory); }
    void DrawProgress(QPainter& p, int pageWidth, int ppm);
    void DrawSolution(QPainter& p, TOutputType type, int pageWidth, int ppm);
    void DrawPuzzle(QPainter& p, TOutputType type, int pageWidth, int ppm);
    // Prints the player's progress; the sentence to speak.
    std::string PrintProgress();
    bool PrintSolution();
    bool PrintPuzzle();
    bool SaveSolutionBitmapToFile(const QString& fileName);
    bool SavePuzzleBitmapToFile(const QString& fileName);
    bool SaveCluesToTextFile(const QString& fileName);
    // The size of a picture export: Cols (Rows) x pixels per square + 10.
    QSize BitmapSize() const;

    // ---- TGridView ----
    void Repaint() override;
    void ProcessMessages() override;
    void CursorChanged(int cursor) override;
    void DrawSquare(int row, int col) override;
    void InvertSquare(int row, int col) override;
    void RedrawCellNumbers() override;
    void FocusGrid() override;
    bool IsEnabled() const override;
    TClueResult EditClueDialog(TClueDialog& dialog) override;
    bool ChooseSuggestion(const std::vector<std::string>& words, std::string& chosen) override;

    // Where the clue and word-choice windows go: the four tries beside the
    // current word, in the widget's coordinates, and the first that lies on
    // `screen` (inclusive edges, or strictly inside for `strict`).
    static bool PlaceBesideWord(const std::vector<QPoint>& tries, const QSize& dialog, const QRect& screen, bool strict,
                                QPoint& chosen);
    std::vector<QPoint> DialogTries(const QSize& dialog) const;
    // The dialogs the grid has open (for tests).
    QWidget* OpenDialog() const { return openDialog_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void DrawSquareInto(QPainter& p, int row, int col, bool skeleton, int number);
    std::vector<int> Numbers() const;   // each square's number, 0 for none
    void DrawBlackSquare(QPainter& p, const QRect& rect);
    void DrawCellNumber(QPainter& p, int row, int col, int& number);
    void PlaceDialog(QWidget* dialog, bool strict);
    bool PrintWith(const std::function<void(QPainter&, int, int)>& draw);
    void DrawFrame(QPainter& p, int pageWidth, int sq, int& top, int& left, bool paper, int pen);
    void DrawSquareLetter(QPainter& p, const QRect& square, int sq, char letter);

    TXWordGrid grid_;
    QImage image_;
    const QImage* squareBitmap_ = nullptr;
    TPrinterFactory printerFactory_;
    QWidget* openDialog_ = nullptr;
};

}  // namespace xword
