// The crossword on paper and in picture files: the puzzle (numbered empty
// grid, title, compiler line, two clue columns), the solution and the
// player's progress. Sizes are millimetres turned into device pixels.
#include <QBuffer>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <vector>

#include "GridText.h"
#include "RecordFile.h"
#include "XWordGridWidget.h"

namespace xword {

// Breaks text into lines no wider than width, filling each as far as it goes. With room for 10
// equal characters, "red green blue sky" becomes "red green" and "blue sky". Empty text gives no
// lines. Each pass moves start on by at least one character, so the loop ends even when width is
// too small for a single letter; such a letter gets a line of its own and sticks out.
std::vector<QString> WrapText(const QString& text, int width, const QFontMetrics& fm) {
    std::vector<QString> lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        // Only the text that can reach this line is measured: a piece
        // doubled in length until it no longer fits (or all that is left).
        qsizetype window = 256;
        while (start + window < size && fm.horizontalAdvance(text.mid(start, window)) <= width) window *= 2;
        // If this piece fits as a whole, the loop above stopped because the text ran out, so it is
        // the last line.
        const QString rest = text.mid(start, window);
        auto fits = [&](qsizetype n) { return fm.horizontalAdvance(rest.left(n)) <= width; };
        // The longest of `count` rising lengths (length(i)) that fits (a
        // longer text is never narrower), sought by halves; -1 when none does.
        auto longest = [&](std::size_t count, auto length) {
            // lo is the number of lengths known to fit, hi the first known not to. For spaces at
            // 3, 9 and 14 and room for 10, the search tries 9 (fits, lo = 2), then 14 (too long,
            // hi = 2) and returns entry 1, which is 9.
            std::size_t lo = 0, hi = count;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (fits(length(mid))) lo = mid + 1;
                else hi = mid;
            }
            return lo == 0 ? qsizetype{-1} : length(lo - 1);
        };
        qsizetype n = rest.size();
        bool cut = false;
        if (!fits(n)) {
            // The text before the last space that leaves a line that fits.
            std::vector<qsizetype> spaces;
            for (qsizetype i = 0; i < rest.size(); ++i)
                if (rest[i] == ' ') spaces.push_back(i);
            // A space at index n leaves n characters before it, so the positions of the spaces
            // serve directly as line lengths. A leading space counts as length 0 and gives an
            // empty line.
            n = longest(spaces.size(), [&](std::size_t i) { return spaces[i]; });
            if (n < 0) {
                // No space to break at: as many characters as fit before the
                // first space (or the end), at least one.
                const qsizetype end = spaces.empty() ? rest.size() : spaces.front();
                // The length end itself is already known not to fit, so lengths 1 to end - 1 are
                // tried: a word of 20 letters leaves 19 candidates.
                const std::size_t counts = end > 1 ? static_cast<std::size_t>(end - 1) : 0;
                // The minimum of 1 turns the -1 for "none fits" into one character; without it
                // start would not move forward.
                n = std::max<qsizetype>(longest(counts, [](std::size_t i) { return qsizetype(i + 1); }), 1);
                cut = true;
            }
        }
        lines.push_back(rest.left(n));
        // The space at which a line breaks is dropped, so the next line does not begin with it.
        // After a cut inside a word nothing is skipped.
        const bool brokeAtSpace = !cut && n < rest.size() && rest[n] == ' ';
        start += n + (brokeAtSpace ? 1 : 0);
    }
    return lines;
}

std::string CompilerLine(const std::string& compiledBy) {
    // The search ignores case and looks anywhere in the text: "Set by Ann" stays as it is, "Ann"
    // becomes "Compiled by Ann".
    return UpperCaseAscii(compiledBy).find("BY ") != std::string::npos ? compiledBy : "Compiled by " + compiledBy;
}

namespace {

// Reads the number as red, green and blue; fromRgb ignores the top byte, so the colour is opaque
// even when that byte is 0.
QColor Rgb(std::uint32_t c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// Takes over the family and size but not bold or italic. A font set in points reports a pixel size
// of -1, so the reduction is made in the unit the font was set in: 18 with less = 4 gives 14. The
// size never falls below 1.
QFont Sized(const QFont& base, int less = 0) {
    QFont f(base.family());
    if (base.pixelSize() > 0)
        f.setPixelSize(std::max(1, base.pixelSize() - less));
    else
        f.setPointSizeF(std::max(1.0, base.pointSizeF() - less));
    return f;
}

// y is the top of the first line, while drawText wants the baseline, hence the added ascent.
// Returns the top of the line after the last one, where the caller goes on; empty text returns y
// unchanged. The painter's font must be set before the call, since it decides where lines break.
int DrawWrappedText(QPainter& p, int x, int y, int width, int lineHeight, const QString& text) {
    const QFontMetrics fm = p.fontMetrics();
    for (const QString& line : WrapText(text, width, fm)) {
        p.drawText(x, y + fm.ascent(), line);
        y += lineHeight;
    }
    return y;
}

}  // namespace

QSize TXWordGridWidget::BitmapSize() const {
    // The 10 extra pixels leave a border of 5 on each side. With 4 pixels a millimetre and squares
    // of 8 mm, 15 columns take 15 * 32 + 10 = 490 pixels.
    const int sq = grid_.BitmapPixelsPerMM * grid_.SquareSizeMM;
    return QSize(grid_.Cols() * sq + 10, grid_.Rows() * sq + 10);
}

// The title (on paper) and the grid's outline and lines; `top` moves below
// the title, `left` is the grid's left edge.
void TXWordGridWidget::DrawFrame(QPainter& p, int pageWidth, int sq, int& top, int& left, bool paper, int pen) {
    if (paper) {
        p.setFont(Sized(TitleFont));
        const QFontMetrics fm = p.fontMetrics();
        const QString title = QString::fromLatin1(grid_.CrosswordTitle().c_str());
        p.setPen(Qt::black);
        p.drawText((pageWidth - fm.horizontalAdvance(title)) / 2, top + fm.ascent(), title);
        // Moves the caller's top below the title, so whatever is drawn next starts under it. A
        // bitmap has no title and keeps its top.
        top += fm.height();
    }
    // Centres the grid. In a bitmap of 490 pixels with 480 of grid this gives 5, the border
    // allowed for in BitmapSize. The lines are drawn later by DrawGridLines, after the squares are
    // filled.
    left = (pageWidth - grid_.Cols() * sq) / 2;
}

void TXWordGridWidget::DrawSquareLetter(QPainter& p, const QRect& square, int sq, char letter) {
    QFont f(ClueFont.family());
    f.setBold(true);
    // Size and offsets are fractions of the square, so the letter looks the same at each
    // resolution: a square of 48 pixels gets a letter of 28, moved 18 right and 12 down.
    f.setPixelSize(std::max(1, sq * 7 / 12));
    p.setFont(f);
    p.setPen(Qt::black);
    // The rectangle keeps the full side after the shift and so reaches past the square, which
    // leaves a wide letter room before it is clipped.
    p.drawText(QRect(square.left() + sq * 3 / 8, square.top() + sq * 2 / 8, sq, sq), Qt::AlignLeft | Qt::AlignTop,
               QString(QChar(UpperCaseLetter(letter))));
}

namespace {
// Has to run after the squares are painted, because their fills would cover parts of the lines.
void DrawGridLines(QPainter& p, int left, int top, int rows, int cols, int sq, QColor colour, int pen) {
    p.setPen(QPen(colour, pen));
    // Without this drawRect would fill the grid with whatever brush the painter holds and hide the
    // squares.
    p.setBrush(Qt::NoBrush);
    p.drawRect(left, top, cols * sq, rows * sq);
    for (int r = 1; r <= rows; ++r) p.drawLine(left, top + (r - 1) * sq, left + cols * sq - 1, top + (r - 1) * sq);
    for (int c = 1; c <= cols; ++c) p.drawLine(left + (c - 1) * sq, top, left + (c - 1) * sq, top + rows * sq - 1);
}
}  // namespace

void TXWordGridWidget::DrawProgress(QPainter& p, int pageWidth, int ppm) {
    const int sq = grid_.SquareSizeMM * ppm;
    int top = grid_.TopMarginMM * ppm, left = 0;
    DrawFrame(p, pageWidth, sq, top, left, true, grid_.LineWidth + 1);
    const std::string& solve = grid_.SolveContents();
    for (int r = 1; r <= grid_.Rows(); ++r)
        for (int c = 1; c <= grid_.Cols(); ++c) {
            const QRect square(left + (c - 1) * sq, top + (r - 1) * sq, sq, sq);
            const std::size_t i = static_cast<std::size_t>(grid_.CellIndex(r, c));
            // A square with no stored answer counts as '0', which is neither black nor a letter,
            // and so stays blank.
            const char ch = i < solve.size() ? solve[i] : '0';
            if (ch == '1')
                p.fillRect(square, Rgb(grid_.SquareColor));
            else if (IsLetter(ch))
                DrawSquareLetter(p, square, sq, ch);
        }
    DrawGridLines(p, left, top, grid_.Rows(), grid_.Cols(), sq, Rgb(grid_.SquareColor), grid_.LineWidth + 1);
}

void TXWordGridWidget::DrawSolution(QPainter& p, TOutputType type, int pageWidth, int ppm) {
    const bool paper = type == ot_Printer;
    // Paper scales by the printer's pixels per millimetre, a picture by the grid's own setting,
    // the one BitmapSize uses. If the two differed for a picture, the grid would no longer fit its
    // image.
    const int sq = paper ? grid_.SquareSizeMM * ppm : grid_.BitmapPixelsPerMM * grid_.SquareSizeMM;
    int top = paper ? grid_.TopMarginMM * ppm : 5, left = 0;
    const int pen = paper ? grid_.LineWidth + 1 : grid_.LineWidth;
    DrawFrame(p, pageWidth, sq, top, left, paper, pen);
    for (int r = 1; r <= grid_.Rows(); ++r)
        for (int c = 1; c <= grid_.Cols(); ++c) {
            const QRect square(left + (c - 1) * sq, top + (r - 1) * sq, sq, sq);
            // Takes the letters from the grid itself; DrawProgress takes them from the player's
            // answers.
            const char ch = grid_.Cell(r, c);
            if (ch == '1')
                p.fillRect(square, Rgb(grid_.SquareColor));
            else if (IsLetter(ch))
                DrawSquareLetter(p, square, sq, ch);
        }
    DrawGridLines(p, left, top, grid_.Rows(), grid_.Cols(), sq, Rgb(grid_.SquareColor), pen);
}

void TXWordGridWidget::DrawPuzzle(QPainter& p, TOutputType type, int pageWidth, int ppm) {
    const bool paper = type == ot_Printer;
    const int sq = paper ? grid_.SquareSizeMM * ppm : grid_.BitmapPixelsPerMM * grid_.SquareSizeMM;
    int top = paper ? grid_.TopMarginMM * ppm : 5, left = 0;
    const int pen = paper ? grid_.LineWidth + 1 : grid_.LineWidth;
    DrawFrame(p, pageWidth, sq, top, left, paper, pen);
    if (paper && !grid_.CompiledBy().empty()) {
        const std::string& by = grid_.CompiledBy();
        const QString line = QString::fromLatin1(CompilerLine(by).c_str());
        p.setFont(Sized(TitleFont, 4));
        const QFontMetrics fm = p.fontMetrics();
        p.setPen(Qt::black);
        p.drawText((pageWidth - fm.horizontalAdvance(line)) / 2, top + fm.ascent(), line);
        // One and a half line heights leave half a line of space between the compiler line and the
        // grid.
        top += 3 * fm.height() / 2;
        left = (pageWidth - grid_.Cols() * sq) / 2;
    }
    const int rows = grid_.Rows(), cols = grid_.Cols();
    // Numbers run row by row and go up just when one is drawn. The clue columns print the Number
    // stored in each entry instead, so a change to the numbering rule here has to agree with
    // those.
    int counter = 1;
    auto white = [&](int r, int c) { return grid_.Cell(r, c) != '1'; };
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const QRect square(left + (c - 1) * sq, top + (r - 1) * sq, sq, sq);
            if (!white(r, c)) {
                // A picture set for the black squares is stretched to the square; without a usable
                // one the plain colour is used.
                if (squareBitmap_ && !squareBitmap_->isNull())
                    p.drawImage(square, *squareBitmap_);
                else
                    p.fillRect(square, Rgb(grid_.SquareColor));
                continue;
            }
            p.fillRect(square, Qt::white);
            // NumberPuzzleSquare: numbers only in squares of 30 pixels and more.
            if (sq / 5 <= 5) continue;
            // A square starts a word when it has the edge or a black square before it and a white
            // one after it, downwards or across. The tests against rows and cols come before the
            // look at the neighbour, so Cell is not asked beyond the edge. A square that starts
            // both words gets one number, and a white square shut in on all sides gets none.
            const bool starts = (r == 1 && r < rows && white(r + 1, c)) || (c == 1 && c < cols && white(r, c + 1)) ||
                                (r > 1 && r < rows && !white(r - 1, c) && white(r + 1, c)) ||
                                (c > 1 && c < cols && !white(r, c - 1) && white(r, c + 1));
            if (!starts) continue;
            QFont f(CellNumberFont.family());
            f.setPixelSize(std::max(1, sq * 2 / 5));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(square.left() + sq / 15, square.top() + sq / 15, sq, sq), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(counter++));
        }
    DrawGridLines(p, left, top, rows, cols, sq, Rgb(grid_.SquareColor), pen);
    if (!paper) return;

    // The two clue columns below the grid.
    const int margin = grid_.LHMarginMM * ppm, gutter = grid_.GutterWidthMM * ppm;
    // Each column gives 7 mm to the clue number. At 10 pixels a millimetre, a page of 2000 with
    // margin and gutter of 100 each leaves 950 - 50 - 70 = 830 for the text: Across runs from 170
    // to 1000, the Down heading starts at 1100 and its text ends at 2000.
    const int textWidth = (pageWidth - margin) / 2 - gutter / 2 - 7 * ppm;
    // Leaves the height of one square free between the grid and the headings.
    const int columnTop = top + (rows + 1) * sq;
    auto column = [&](int headingX, const char* heading, const std::vector<std::string>& entries) {
        int y = columnTop;
        p.setFont(Sized(ClueTitleFont));
        p.setPen(Qt::black);
        p.drawText(headingX, y + p.fontMetrics().ascent(), heading);
        y += p.fontMetrics().height() * 5 / 4;
        // The font is set before lineHeight is taken, because fontMetrics describes the painter's
        // current font.
        p.setFont(Sized(ClueFont));
        const int lineHeight = p.fontMetrics().height();  // the height of "Cy"
        for (const auto& e : entries) {
            TWordEntry entry;
            // An entry that cannot be parsed is left out and takes up no line.
            if (!ParseEntry(e, entry)) continue;
            p.drawText(headingX, y + p.fontMetrics().ascent(), QString::fromLatin1((Trim(entry.Number) + ".").c_str()));
            // The clue's first line shares y with its number; further lines are indented by the
            // same 7 mm, and the next entry starts below the last of them.
            y = DrawWrappedText(p, headingX + 7 * ppm, y, textWidth, lineHeight, QString::fromLatin1(entry.Clue.c_str()));
        }
    };
    column(margin, "Across", grid_.AcrossWords());
    column(margin + (pageWidth - margin) / 2 + gutter / 2, "Down", grid_.DownWords());
}

// ---------------------------------------------------------------- printing

bool TXWordGridWidget::PrintWith(const std::function<void(QPainter&, int, int)>& draw) {
    // Declared before the painter so that it is destroyed after it; a painter must not outlive the
    // device it draws on.
    std::unique_ptr<QPrinter> printer;
    // A factory that has been set takes precedence over the default printer, even when it returns
    // null. With neither, the pointer stays null and the check below returns false.
    if (printerFactory_) {
        printer = printerFactory_();
    } else if (!QPrinterInfo::defaultPrinter().isNull()) {
        printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    if (!printer || !printer->isValid()) return false;
    printer->setDocName(QString::fromLatin1(grid_.CrosswordTitle().c_str()));
    QPainter p;
    if (!p.begin(printer.get())) return false;
    const int pageWidth = printer->width();
    // Whole division rounds down: 4800 pixels over 203 mm give 23, so a square of 8 mm is 184
    // pixels. A result of 0 would make every size 0, so printing stops there.
    const int ppm = printer->widthMM() > 0 ? pageWidth / printer->widthMM() : 0;
    if (ppm <= 0) {
        p.end();
        return false;
    }
    draw(p, pageWidth, ppm);
    // end() finishes the job, so its result decides whether printing counts as done.
    return p.end();
}

// Hands its text back for the caller to show, unlike the two prints below, which report through
// the grid's Message and return a bool.
std::string TXWordGridWidget::PrintProgress() {
    if (grid_.GridMode() != xgmSolve) return "Grid mode must be Solve before you can print your progress.";
    if (!PrintWith([this](QPainter& p, int w, int ppm) { DrawProgress(p, w, ppm); }))
        return "Your crossword progress could not be printed.";
    return "Your crossword progress has been sent to the printer.";
}

bool TXWordGridWidget::PrintSolution() {
    // The mode is checked before PrintWith, so a refused print never opens the printer.
    if (grid_.GridMode() != xgmClue && grid_.GridMode() != xgmSolve) {
        grid_.Message("Grid mode must be Clue or Solve before you can print the solution.", TMessageKind::Error);
        return false;
    }
    if (!PrintWith([this](QPainter& p, int w, int ppm) { DrawSolution(p, ot_Printer, w, ppm); })) {
        grid_.Message("The crossword solution could not be printed.", TMessageKind::Error);
        return false;
    }
    grid_.Message("Crossword solution sent to printer.", TMessageKind::Plain);
    return true;
}

bool TXWordGridWidget::PrintPuzzle() {
    // The condition is that the clues are complete, not a certain mode, because the clue columns
    // are part of this page.
    if (!grid_.AllCluesDefined()) {
        grid_.Message("You must define all the clues before you can print the puzzle.", TMessageKind::Error);
        return false;
    }
    if (!PrintWith([this](QPainter& p, int w, int ppm) { DrawPuzzle(p, ot_Printer, w, ppm); })) {
        grid_.Message("The crossword puzzle could not be printed.", TMessageKind::Error);
        return false;
    }
    grid_.Message("Crossword puzzle sent to printer.", TMessageKind::Plain);
    return true;
}

// ---------------------------------------------------------------- pictures

namespace {
bool SaveBitmap(const QImage& image, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory first; if that fails, the function returns before the
    // target file is touched.
    if (!image.save(&buffer, "BMP")) return false;
    return korvane::WriteFileAtomic(fileName.toStdString(), bytes.constData(), static_cast<std::size_t>(bytes.size()))
        .written();
}
}  // namespace

bool TXWordGridWidget::SaveSolutionBitmapToFile(const QString& fileName) {
    QImage image(BitmapSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is painted white before anything else.
    image.fill(Qt::white);
    QPainter p(&image);
    DrawSolution(p, ot_Bitmap, image.width(), grid_.BitmapPixelsPerMM);
    // The painter is ended before the image is read for saving, so all drawing has reached it.
    p.end();
    if (!SaveBitmap(image, fileName)) {
        grid_.Message("Cannot write file " + fileName.toStdString(), TMessageKind::Error);
        return false;
    }
    grid_.Message("Crossword solution saved to bitmap.", TMessageKind::Plain);
    return true;
}

bool TXWordGridWidget::SavePuzzleBitmapToFile(const QString& fileName) {
    QImage image(BitmapSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawPuzzle(p, ot_Bitmap, image.width(), grid_.BitmapPixelsPerMM);
    p.end();
    if (!SaveBitmap(image, fileName)) {
        grid_.Message("Cannot write file " + fileName.toStdString(), TMessageKind::Error);
        return false;
    }
    // The clues go beside the picture under the same name: "puzzle.bmp" gets "puzzle.txt". If this
    // fails, SaveCluesToTextFile has already reported it, and the bitmap written before stays on
    // disk.
    if (!SaveCluesToTextFile(QString::fromStdString(ChangeFileExt(fileName.toStdString(), ".txt")))) return false;
    grid_.Message("Crossword puzzle saved to bitmap.", TMessageKind::Plain);
    return true;
}

bool TXWordGridWidget::SaveCluesToTextFile(const QString& fileName) {
    // The file holds the heading ACROSS and its clues, a line with a single blank, then DOWN and
    // its clues. A list without clues still gets its heading.
    std::vector<std::string> lines{"ACROSS"};
    lines.insert(lines.end(), grid_.AcrossClues().begin(), grid_.AcrossClues().end());
    lines.push_back(" ");
    lines.push_back("DOWN");
    lines.insert(lines.end(), grid_.DownClues().begin(), grid_.DownClues().end());
    if (!WriteTextLines(fileName.toStdString(), lines)) {
        grid_.Message("Cannot write file " + fileName.toStdString(), TMessageKind::Error);
        return false;
    }
    return true;
}

}  // namespace xword
