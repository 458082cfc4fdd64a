/*
 * Keeps a picture of the crossword in memory and passes user input to the model that owns the
 * puzzle. Mouse and key releases become calls on grid_, which answers through the view methods;
 * those redraw or invert squares in image_ and ask Qt for an update, and the paint event then
 * copies the picture to the screen. Whole-grid and single-square drawing meet in DrawSquareInto,
 * so both look the same. Highlighting flips pixels already in the picture, so drawing a square
 * anew wipes its highlight, and calls that draw and calls that invert must keep to a strict order.
 */
#include "XWordGridWidget.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "GridDialogs.h"
#include "GridText.h"

namespace xword {

namespace {

// fromRgb ignores the alpha byte, so a plain 0xRRGGBB value gives an opaque colour.
QColor Rgb(std::uint32_t c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

constexpr QRgb kSilver = 0xC0C0C0;
constexpr int kHighlightSize = 100;   // the red highlight picture is 100 x 100
// Used as an exclusive-or mask, so it flips just the red channel: white 0xFFFFFF becomes 0x00FFFF,
// and a second pass gives 0xFFFFFF again.
constexpr QRgb kHighlightRed = 0xFF0000;

// The direction cursors: an arrow to the right for across, one downwards
// for down, each with a small I-beam, so the direction shows at a glance.
QCursor DirectionCursor(bool across) {
    QPixmap pix(32, 32);
    // A new pixmap holds undefined pixels; without this fill the area round the arrow could show
    // garbage.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    if (across) {
        arrow.moveTo(4, 13);
        arrow.lineTo(20, 13);
        arrow.lineTo(20, 7);
        arrow.lineTo(30, 16);
        arrow.lineTo(20, 25);
        arrow.lineTo(20, 19);
        arrow.lineTo(4, 19);
    } else {
        arrow.moveTo(13, 4);
        arrow.lineTo(13, 20);
        arrow.lineTo(7, 20);
        arrow.lineTo(16, 30);
        arrow.lineTo(25, 20);
        arrow.lineTo(19, 20);
        arrow.lineTo(19, 4);
    }
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.end();
    // The hot spot lies on the arrow's centre line just behind its tail, at (2, 16) for across and
    // (16, 2) for down, so a click counts where the arrow starts and not at its tip.
    return QCursor(pix, across ? 2 : 16, across ? 16 : 2);
}

}  // namespace

TXWordGridWidget::TXWordGridWidget(QWidget* parent) : QWidget(parent) {
    resize(375, 375);
    setFocusPolicy(Qt::StrongFocus);
    TitleFont = ClueFont = CellNumberFont = ClueTitleFont = font();
    grid_.SetView(this);
    // exec() runs its own event loop, so the model's call does not return until the box is closed.
    // openDialog_ points to a local object and must be cleared before that object goes out of
    // scope.
    grid_.OnMessage = [this](const std::string& text, TMessageKind kind) {
        const QString t = QString::fromLatin1(text.c_str());
        QMessageBox box(this);
        box.setText(t);
        box.setStandardButtons(QMessageBox::Ok);
        box.setIcon(kind == TMessageKind::Error ? QMessageBox::Critical
                    : kind == TMessageKind::Information ? QMessageBox::Information
                                                         : QMessageBox::NoIcon);
        openDialog_ = &box;
        box.exec();
        openDialog_ = nullptr;
    };
    // word goes in as the suggested text and is replaced, in upper case, only when the dialog is
    // accepted; after a cancel the model still has its old text.
    grid_.OnPhrasePrompt = [this](std::string& word) {
        TfrmFormat dialog(this);
        dialog.edtWordPhrase->setText(QString::fromLatin1(word.c_str()));
        openDialog_ = &dialog;
        const bool ok = dialog.exec() == QDialog::Accepted;
        openDialog_ = nullptr;
        if (ok) word = dialog.edtWordPhrase->text().toUpper().toLatin1().toStdString();
        return ok;
    };
    // The model may already have a cursor state, so the widget takes it over here and need not
    // wait for the first change.
    CursorChanged(grid_.Cursor());
}

// The destructor body runs before grid_ is destroyed, so the model drops its pointer to this view
// while both still exist.
TXWordGridWidget::~TXWordGridWidget() { grid_.SetView(nullptr); }

// Whole pixels only: 375 pixels over 13 columns give 28 each, and the last 11 pixels belong to no
// square. The result is 0 for an empty grid or one with more columns than pixels, so callers that
// divide by it must test it first.
int TXWordGridWidget::ColWidth() const { return grid_.Cols() > 0 ? width() / grid_.Cols() : 0; }
int TXWordGridWidget::RowHeight() const { return grid_.Rows() > 0 ? height() / grid_.Rows() : 0; }

bool TXWordGridWidget::SquareAt(const QPoint& p, int& row, int& col) const {
    const int cw = ColWidth(), rh = RowHeight();
    // Negative coordinates need their own test because integer division rounds towards zero: -5 /
    // 25 is 0 and would count as row 1.
    if (cw <= 0 || rh <= 0 || p.x() < 0 || p.y() < 0) return false;
    // Rows and columns count from 1, so y = 30 with 25-pixel rows is row 2. Both outputs are
    // written even when the point lies beyond the last square and the answer is false.
    row = p.y() / rh + 1;
    col = p.x() / cw + 1;
    return row <= grid_.Rows() && col <= grid_.Cols();
}

QRect TXWordGridWidget::SquareRect(int row, int col) const {
    const int cw = ColWidth(), rh = RowHeight();
    // The extra pixel makes neighbours share a border line: with 25-pixel columns, column 2 covers
    // x 25 to 50 and column 3 starts at 50.
    return QRect((col - 1) * cw, (row - 1) * rh, cw + 1, rh + 1);
}

void TXWordGridWidget::SetSquareBitmap(const QImage* bitmap) {
    // Only the pointer is kept and every later drawing of a black square reads it, so the image
    // must live until another one, or nullptr, is set.
    squareBitmap_ = bitmap;
    Repaint();
}

// ---------------------------------------------------------------- painting

void TXWordGridWidget::DrawBlackSquare(QPainter& p, const QRect& rect) {
    // A missing picture and an empty one both fall back to a plain filled square; a real picture
    // is stretched to fit the square.
    if (squareBitmap_ && !squareBitmap_->isNull()) {
        p.drawImage(rect, *squareBitmap_);
    } else {
        p.setPen(Rgb(grid_.SquareColor));
        p.setBrush(Rgb(grid_.SquareColor));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::white);
    }
}

// Numbers run left to right, then down, and a square that starts both an across and a down word
// takes one number for the two.
std::vector<int> TXWordGridWidget::Numbers() const {
    const std::string& cells = grid_.CellContents();
    std::vector<int> out(cells.size(), 0);
    // While the contents do not match the grid's size, indexing by row and column could leave the
    // vector, so all numbers stay 0.
    if (cells.size() != static_cast<std::size_t>(grid_.Rows() * grid_.Cols())) return out;
    int n = 1;
    for (int r = 1; r <= grid_.Rows(); ++r)
        for (int c = 1; c <= grid_.Cols(); ++c)
            if (grid_.StartsAcross(cells, r, c) || grid_.StartsDown(cells, r, c))
                out[static_cast<std::size_t>(grid_.CellIndex(r, c))] = n++;
    return out;
}

void TXWordGridWidget::DrawCellNumber(QPainter& p, int row, int col, int& number) {
    const int rh = RowHeight();
    const std::string& cells = grid_.CellContents();
    // Below 18 pixels of row height the digits would be under 6 pixels tall and are left out: 17 /
    // 3 is 5, 18 / 3 is 6.
    if (rh / 3 < 6) return;
    if (!grid_.StartsAcross(cells, row, col) && !grid_.StartsDown(cells, row, col)) return;
    QFont f(CellNumberFont.family());
    f.setPixelSize(rh / 3);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::black);
    const QRect sq = SquareRect(row, col);
    p.drawText(QRect(sq.left() + 3, sq.top() + 1, sq.width(), sq.height()), Qt::AlignLeft | Qt::AlignTop,
               QString::number(number));
    // The increment reaches the caller's variable, but DrawSquareInto passes its own copy, so the
    // numbers on screen come from Numbers() and not from a running count.
    ++number;
}

void TXWordGridWidget::DrawSquareInto(QPainter& p, int row, int col, bool skeleton, int number) {
    const QRect sq = SquareRect(row, col);
    const char c = grid_.Cell(row, col);
    // Black squares come first because they look the same in every mode, including the skeleton
    // and solving modes.
    if (c == '1') {
        DrawBlackSquare(p, sq);
        return;
    }
    if (skeleton) {
        p.setPen(Rgb(grid_.SquareColor));
        p.setBrush(Qt::white);
        p.drawRect(sq.adjusted(0, 0, -1, -1));
        return;
    }
    const TGridMode mode = grid_.GridMode();
    QColor back = Qt::white;
    // Lower case is a mark, not a different letter: it picks the background colour, and the letter
    // is still drawn as a capital. In solving mode an 'a' from the player's contents appears as A
    // on SolutionErrorColor.
    char shown = c;
    if (mode == xgmSolve) {
        shown = grid_.Solve(row, col);
        if (IsLowerLetter(shown)) back = Rgb(grid_.SolutionErrorColor);
    } else if ((mode == xgmSolution || mode == xgmClue) && IsLowerLetter(c)) {
        back = Rgb(grid_.ClueIndicatorColor);
    }
    p.setPen(Rgb(grid_.SquareColor));
    p.setBrush(back);
    p.drawRect(sq.adjusted(0, 0, -1, -1));
    if (number > 0) DrawCellNumber(p, row, col, number);
    if (IsLetter(shown)) {
        const int cw = ColWidth(), rh = RowHeight();
        QFont f = font();
        f.setBold(true);
        // A 24-pixel row gives a 14-pixel letter, set 9 pixels down. The minimum of 1 matters for
        // tiny rows, since Qt does not accept a pixel size of 0.
        f.setPixelSize(std::max(1, rh * 7 / 12));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(sq.left() + cw * 3 / 8, sq.top() + rh * 3 / 8, cw, rh), Qt::AlignLeft | Qt::AlignTop,
                   QString(QChar(UpperCaseLetter(shown))));
    }
}

void TXWordGridWidget::Paint() {
    // An image with a zero side is null and cannot be painted on, so the picture is at least 1 x
    // 1.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    // Silver stays visible in the strip left over at the right and bottom when the size does not
    // divide evenly.
    image_.fill(kSilver);
    QPainter p(&image_);
    const int cw = ColWidth(), rh = RowHeight();
    const int rows = grid_.Rows(), cols = grid_.Cols();
    p.setPen(Rgb(grid_.SquareColor));
    p.setBrush(Qt::white);
    p.drawRect(0, 0, cw * cols - 1, rh * rows - 1);
    const bool skeleton = grid_.GridMode() == xgmSkeleton;
    // The squares drawn further down cover these lines; they remain visible when the contents do
    // not fit the grid's size and that step is skipped.
    if (skeleton) {
        for (int i = 1; i < rows; ++i) p.drawLine(0, rh * i, cw * cols - 1, rh * i);
        for (int i = 1; i < cols; ++i) p.drawLine(cw * i, 0, cw * i, rh * rows - 1);
    }
    // Solving mode reads both the player's letters and the solution's black squares, so both
    // strings must have the full size before any square is drawn.
    const std::string& shown = grid_.GridMode() == xgmSolve ? grid_.SolveContents() : grid_.CellContents();
    if (rows > 1 && cols > 1 && cw > 0 && rh > 0 && shown.size() == static_cast<std::size_t>(rows * cols) &&
        grid_.CellContents().size() == shown.size()) {
        const std::vector<int> numbers = Numbers();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                DrawSquareInto(p, r, c, skeleton, numbers[static_cast<std::size_t>(grid_.CellIndex(r, c))]);
    }
    // InvertSquare writes straight to the image's memory, so the painter has to finish first.
    p.end();
    // The highlight of the current word, without taking the focus.
    if (grid_.GridMode() == xgmSolution || grid_.GridMode() == xgmSolve) {
        for (int i = 1; i <= grid_.CurrentWordLength(); ++i)
            InvertSquare(grid_.CurrentWordSquare(i).Row, grid_.CurrentWordSquare(i).Col);
        // The current letter's square is inverted a second time, which cancels the first: it shows
        // in its normal colours inside the highlighted word.
        const int k = grid_.CurrentChar();
        if (k >= 1 && k <= grid_.CurrentWordLength())
            InvertSquare(grid_.CurrentWordSquare(k).Row, grid_.CurrentWordSquare(k).Col);
    }
}

void TXWordGridWidget::paintEvent(QPaintEvent*) {
    // Normally the picture is ready and is just copied; it is rebuilt here only if its size no
    // longer matches the widget.
    if (image_.size() != size()) Paint();
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

// No update() is needed, because Qt sends a paint event after a resize.
void TXWordGridWidget::resizeEvent(QResizeEvent*) { Paint(); }

void TXWordGridWidget::Repaint() {
    Paint();
    update();
}

// Lets pending repaints and timers run during a long model operation. Key and mouse events stay
// queued for later, so the user cannot start another edit in the middle of it.
void TXWordGridWidget::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void TXWordGridWidget::CursorChanged(int cursor) {
    if (cursor == crAcross)
        setCursor(DirectionCursor(true));
    else if (cursor == crDown)
        setCursor(DirectionCursor(false));
    else
        setCursor(Qt::ArrowCursor);
}

// The square is drawn without highlight. If it was inverted before, inverting it once more
// afterwards adds the highlight and does not remove it.
void TXWordGridWidget::DrawSquare(int row, int col) {
    if (image_.size() != size()) {
        Repaint();
        return;
    }
    if (!grid_.InGrid(row, col) || grid_.CellContents().size() != static_cast<std::size_t>(grid_.Rows() * grid_.Cols()))
        return;
    QPainter p(&image_);
    // A square's number depends on all squares before it, so the numbers of the whole grid are
    // worked out even for one square.
    DrawSquareInto(p, row, col, grid_.GridMode() == xgmSkeleton,
                   Numbers()[static_cast<std::size_t>(grid_.CellIndex(row, col))]);
    p.end();
    update();
}

// Calling this twice for a square restores it, so calls must be paired unless the square is
// redrawn in between.
void TXWordGridWidget::InvertSquare(int row, int col) {
    if (!grid_.InGrid(row, col) || image_.isNull()) return;
    const int cw = ColWidth(), rh = RowHeight();
    const int x0 = (col - 1) * cw, y0 = (row - 1) * rh;
    // The width is cw, not the cw + 1 of SquareRect: otherwise the line shared by two squares of a
    // word would be flipped twice and stay unmarked. In squares over 100 pixels only the top left
    // 100 x 100 part is flipped.
    const int w = std::min(cw, kHighlightSize), h = std::min(rh, kHighlightSize);
    for (int y = y0; y < y0 + h && y < image_.height(); ++y) {
        // Valid because image_ is created as Format_RGB32, with one 32-bit value per pixel.
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = x0; x < x0 + w && x < image_.width(); ++x) line[x] ^= kHighlightRed;
    }
    update();
}

void TXWordGridWidget::RedrawCellNumbers() {
    // The highlight is toggled before and after the redraw. If the redraw is skipped, the two
    // toggles cancel out; if it happens, the squares come out plain and the second toggle marks
    // the word on top.
    grid_.ToggleWordHighlight();
    if (image_.size() == size() &&
        grid_.CellContents().size() == static_cast<std::size_t>(grid_.Rows() * grid_.Cols())) {
        QPainter p(&image_);
        const std::vector<int> numbers = Numbers();
        // Black squares carry no number and are left as they are.
        for (int r = 1; r <= grid_.Rows(); ++r)
            for (int c = 1; c <= grid_.Cols(); ++c)
                if (grid_.Cell(r, c) != '1')
                    DrawSquareInto(p, r, c, grid_.GridMode() == xgmSkeleton,
                                   numbers[static_cast<std::size_t>(grid_.CellIndex(r, c))]);
    }
    grid_.ToggleWordHighlight();
    update();
}

void TXWordGridWidget::FocusGrid() {
    if (isEnabled()) setFocus();
}

bool TXWordGridWidget::IsEnabled() const { return isEnabled(); }

// ---------------------------------------------------------------- dialogs

std::vector<QPoint> TXWordGridWidget::DialogTries(const QSize& d) const {
    const int cw = ColWidth(), rh = RowHeight(), w = d.width(), h = d.height();
    const int n = grid_.CurrentWordLength();
    // Without a current word there is nothing to stand beside; the empty list makes PlaceDialog
    // leave the window alone.
    if (n < 1) return {};
    const TSquarePos first = grid_.CurrentWordSquare(1), last = grid_.CurrentWordSquare(n);
    const int r1 = first.Row, c1 = first.Col, rL = last.Row, cL = last.Col;
    // For a down word the tries are right and left of the first square, then right and left with
    // the window's bottom level with the word's end.
    if (grid_.CurrentDirection() == xdrDown)
        return {{cw * c1 + 3, rh * (r1 - 1)},
                {cw * (c1 - 1) - w - 3, rh * (r1 - 1)},
                {cw * cL + 3, rh * rL - h},
                {cw * (cL - 1) - w - 3, rh * rL - h}};
    // For an across word the tries are below and above from the word's start, then below and above
    // with right edges aligned. With 25-pixel squares and a start at row 2, column 3, the first
    // try is (50, 53), 3 pixels under the word.
    return {{cw * (c1 - 1), rh * r1 + 3},
            {cw * (c1 - 1), rh * (r1 - 1) - h - 3},
            {cw * cL - w, rh * rL + 3},
            {cw * cL - w, rh * (rL - 1) - h - 3}};
}

bool TXWordGridWidget::PlaceBesideWord(const std::vector<QPoint>& tries, const QSize& d, const QRect& screen,
                                       bool strict, QPoint& chosen) {
    auto inside = [&](int v, int lo, int hi) { return strict ? (v > lo && v < hi) : (v >= lo && v <= hi); };
    for (const QPoint& t : tries) {
        // Measured from the screen's own corner, so a second screen works too: x = 2000 on a
        // screen whose left edge is 1920 counts as 80. A window exactly at 0 passes the normal
        // test but fails the strict one.
        const int x = t.x() - screen.left(), y = t.y() - screen.top();
        if (inside(x, 0, screen.width()) && inside(y, 0, screen.height()) && inside(x + d.width(), 0, screen.width()) &&
            inside(y + d.height(), 0, screen.height())) {
            chosen = t;
            return true;
        }
    }
    return false;
}

void TXWordGridWidget::PlaceDialog(QWidget* dialog, bool strict) {
    // The window is not shown yet, so it must be brought to its natural size before it is
    // measured.
    dialog->adjustSize();
    const QSize d = dialog->frameGeometry().size();
    std::vector<QPoint> tries;
    // The tries are in widget coordinates, while a top-level window is moved in screen
    // coordinates.
    for (const QPoint& t : DialogTries(d)) tries.push_back(mapToGlobal(t));
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    QPoint chosen;
    // If no try fits, the window is not moved and Qt chooses its place.
    if (s && PlaceBesideWord(tries, d, s->geometry(), strict, chosen)) dialog->move(chosen);
}

TClueResult TXWordGridWidget::EditClueDialog(TClueDialog& data) {
    TfrmClue dialog(this);
    PlaceDialog(&dialog, false);
    dialog.pnlCluePrompt->setText(QString::fromLatin1(data.Prompt.c_str()));
    dialog.labWord->setText(QString::fromLatin1(data.Word.c_str()));
    dialog.memClue->setPlainText(QString::fromLatin1(data.Clue.c_str()));
    dialog.btnChange->setVisible(data.ShowChange);
    // Must follow setPlainText, which puts the caret back at the start.
    if (data.CaretAtEnd) dialog.memClue->moveCursor(QTextCursor::End);
    openDialog_ = &dialog;
    const int result = dialog.exec();
    openDialog_ = nullptr;
    // The edited text is handed back whatever button closed the window, even on Cancel, so the
    // caller must look at the result before using it.
    data.Clue = dialog.memClue->toPlainText().toLatin1().toStdString();
    // The change button ends the dialog with its own code; without this test it would be taken for
    // a cancel.
    if (result == TfrmClue::mrRetry) return TClueResult::Change;
    return result == QDialog::Accepted ? TClueResult::OK : TClueResult::Cancel;
}

bool TXWordGridWidget::ChooseSuggestion(const std::vector<std::string>& words, std::string& chosen) {
    TfrmSuggest dialog(this);
    dialog.SetWords(words);
    PlaceDialog(&dialog, true);
    openDialog_ = &dialog;
    const bool ok = dialog.exec() == QDialog::Accepted;
    openDialog_ = nullptr;
    if (!ok) return false;
    chosen = dialog.SelectedWord();
    // Accepting with nothing selected counts as no choice, though chosen has then been overwritten
    // with an empty string; a cancel leaves it untouched.
    return !chosen.empty();
}

QString TXWordGridWidget::LoadSkeleton(const QString& initialDir) {
    // The dialog works with the model through the pointer it gets here; this method only reports
    // which file was chosen.
    TfrmLoadSkeleton dialog(initialDir, &grid_, this);
    openDialog_ = &dialog;
    const bool ok = dialog.exec() == QDialog::Accepted;
    openDialog_ = nullptr;
    return ok ? dialog.ChosenFile() : QString();
}

// ---------------------------------------------------------------- input

void TXWordGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    int row, col;
    if (!SquareAt(event->position().toPoint(), row, col)) return;
    // Any button other than left or right is reported as Middle.
    const TMouseButton button = event->button() == Qt::RightButton  ? TMouseButton::Right
                                : event->button() == Qt::LeftButton ? TMouseButton::Left
                                                                    : TMouseButton::Middle;
    grid_.MouseUp(button, event->modifiers() & Qt::ShiftModifier, row, col);
}

// If Tab moved the focus on the press, its release would go to another widget, and releases are
// what this one acts on.
bool TXWordGridWidget::focusNextPrevChild(bool) { return false; }  // Tab moves between words

void TXWordGridWidget::keyReleaseEvent(QKeyEvent* event) {
    // A held key can send repeated release events; skipping them makes one key stroke count once.
    if (!isEnabled() || event->isAutoRepeat()) return;
    // A host's handler replaces the grid's own handling completely, so it must call GridKeyPress
    // itself for keys the grid should still receive.
    if (OnKeyUp)
        OnKeyUp(event);
    else
        GridKeyPress(event);
}

void TXWordGridWidget::GridKeyPress(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    TGridKey k = TGridKey::Other;
    char letter = 0;
    switch (key) {
        case Qt::Key_Backspace: k = TGridKey::Backspace; break;
        case Qt::Key_Tab: k = TGridKey::Tab; break;
        // Qt reports Shift+Tab as a key of its own, so it is turned back into Tab with shift set,
        // whatever the modifiers say.
        case Qt::Key_Backtab:
            grid_.GridKeyPress(TGridKey::Tab, true);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: k = TGridKey::Enter; break;
        case Qt::Key_Space: k = TGridKey::Space; break;
        case Qt::Key_Left: k = TGridKey::Left; break;
        case Qt::Key_Up: k = TGridKey::Up; break;
        case Qt::Key_Right: k = TGridKey::Right; break;
        case Qt::Key_Down: k = TGridKey::Down; break;
        case Qt::Key_Delete: k = TGridKey::Delete; break;
        default:
            // Qt uses the same key code for a letter with or without shift, so the model gets
            // capitals: Key_C gives 'A' + 2, which is 'C'.
            if (key >= Qt::Key_A && key <= Qt::Key_Z && !(event->modifiers() & Qt::KeypadModifier)) {
                k = TGridKey::Letter;
                letter = static_cast<char>('A' + (key - Qt::Key_A));
            }
            break;
    }
    // Unknown keys are passed on too, as Other with letter 0, and the model decides what to do
    // with them.
    grid_.GridKeyPress(k, shift, letter);
}

}  // namespace xword
