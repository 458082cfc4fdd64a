/*
 * Draws the sudoku board as 81 child widgets and turns mouse clicks and puzzle generation into
 * changes on the shared Board. Board holds the game state; the cells keep just a display copy, so
 * a change to Board shows once ShowGrid has pushed it out. Cursor moves and scheme changes need no
 * more than Highlight, which recolours the cells. A click goes from the cell to the grid, then to
 * Board, and the callbacks to the owner run last, after the cells are refreshed.
 */
#include "SudokuGridControl.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "platform/Waits.h"

namespace ninegrid {

namespace {

QColor FromWindows(std::uint32_t bgr) {
    const korvane::Rgb c = korvane::ToRgb(bgr);
    return QColor(c.r, c.g, c.b);
}

// Serves for rows as well as columns. Cells step by 54 pixels, with 2 more at each box edge:
// column 2 starts at 112, column 3 at 168, column 8 at 440.
int CellLeft(int col) { return 4 + 54 * col + 2 * (col / 3); }

// How often the window's events run while a puzzle is generated.
constexpr qint64 kPumpEveryNs = 20'000'000;

}  // namespace

// ---- the cell ---------------------------------------------------------------

TSudokuCell::TSudokuCell(TSudokuGrid* grid, int index) : QWidget(grid), grid_(grid), index_(index) {
    setGeometry(CellLeft(index % 9), CellLeft(index / 9), kSize, kSize);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(36);
    f.setBold(true);
    setFont(f);
}

// Copies what is needed for painting, so later changes to the data do not show until the next
// call. A fixed digit of 0 leaves the cell blank, and characters other than 1 to 9 in a pencil
// value are skipped.
void TSudokuCell::Show(const TCellData& data) {
    mode_ = data.Mode;
    caption_.clear();
    marks_.fill(false);
    marksVisible_ = data.Mode == cm_Pencil;
    if (data.Mode == cm_PenOriginal || data.Mode == cm_PenInProgress) {
        if (const int d = data.FixedDigit()) caption_ = QString::number(d);
    } else if (data.Mode == cm_Pencil) {
        for (char ch : data.Value())
            if (ch >= '1' && ch <= '9') marks_[std::size_t(ch - '1')] = true;
    }
    update();
}

// Read back from the flags, so the digits come out in ascending order whatever order the value
// had: "531" gives "135". Empty unless the cell was last shown in pencil mode.
std::string TSudokuCell::PencilMarks() const {
    std::string s;
    for (int d = 1; d <= 9; ++d)
        if (marks_[std::size_t(d - 1)]) s += char('0' + d);
    return s;
}

void TSudokuCell::SetColours(QColor background, QColor digit, QColor marks) {
    // Highlight calls this for all 81 cells on every cursor move; leaving early keeps unchanged
    // cells from repainting.
    if (background == background_ && digit == digit_ && marks == marksColour_) return;
    background_ = background;
    digit_ = digit;
    marksColour_ = marks;
    update();
}

void TSudokuCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    const double scale = double(height()) / kSize;
    if (!caption_.isEmpty()) {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        // A pixel size must be above zero, so a very small cell still gets a font of 1.
        f.setPixelSize(std::max(1, int(40 * scale)));
        p.setFont(f);
        p.setPen(digit_);
        p.drawText(rect(), Qt::AlignCenter, caption_);
        return;
    }
    if (!marksVisible_) return;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(std::max(1, int(12 * scale)));
    p.setFont(f);
    p.setPen(marksColour_);
    for (int d = 1; d <= 9; ++d) {
        if (!marks_[std::size_t(d - 1)]) continue;
        // Marks sit in a three by three layout, each digit in a fixed place: 6 is in the third
        // column of the second row, at x 37 and y 19 before scaling.
        const QRectF r((5 + 16 * ((d - 1) % 3)) * scale, (3 + 16 * ((d - 1) / 3)) * scale, 13 * scale, 13 * scale);
        p.drawText(r, Qt::AlignCenter, QString::number(d));
    }
}

void TSudokuCell::mouseReleaseEvent(QMouseEvent* e) {
    grid_->CellMouseUp(index_, e->button(), e->modifiers());
}

// ---- the grid -----------------------------------------------------------------

TSudokuGrid::TSudokuGrid(QWidget* parent) : QWidget(parent) {
    resize(kSize, kSize);
    for (int i = 0; i < 81; ++i) cells_[std::size_t(i)] = new TSudokuCell(this, i);
    scheme_.count = 7;
    // Must follow the loop above, since it sets the cursor on every cell.
    UpdateCellCursor();
}

QColor TSudokuGrid::Colour(int n) const { return FromWindows(scheme_.colours[std::size_t(n)]); }

void TSudokuGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Colour(1));
}

void TSudokuGrid::ApplyColourScheme(const korvane::ColorScheme& scheme) {
    scheme_ = scheme;
    // Repaints just the grid's own background, the lines between cells; Highlight passes the new
    // colours to the cells.
    update();
    Highlight();
}

void TSudokuGrid::Highlight() {
    const TGridData& shown = Board.Shown();
    for (int i = 0; i < 81; ++i) {
        const int r = i / 9, c = i % 9;
        // Boxes alternate like a chessboard: row 0, column 3 gives 0 + 1, which is odd, so colour
        // 6. The current cell's colour then overrides either one.
        QColor back = ((r / 3 + c / 3) % 2 == 1) ? Colour(6) : Colour(0);
        if (r == Board.CurrentRow && c == Board.CurrentCol) back = Colour(5);
        const QColor digit = shown[std::size_t(i)].Mode == cm_PenInProgress ? Colour(3) : Colour(2);
        cells_[std::size_t(i)]->SetColours(back, digit, Colour(4));
    }
}

void TSudokuGrid::ShowGrid() {
    const TGridData& shown = Board.Shown();
    for (int i = 0; i < 81; ++i) cells_[std::size_t(i)]->Show(shown[std::size_t(i)]);
    Highlight();
    UpdateCellCursor();
}

void TSudokuGrid::SetCurrentGridMode(TGridMode mode) {
    Board.SetCurrentGridMode(mode);
    ShowGrid();
    // Called after the refresh, so the handler finds the cells already showing the new mode.
    if (OnCurrentGridModeChange) OnCurrentGridModeChange();
}

void TSudokuGrid::SetCursor(int row, int col) {
    // Moves past an edge stop there instead of wrapping: row 9 becomes 8, row -1 becomes 0.
    Board.CurrentRow = std::clamp(row, 0, 8);
    Board.CurrentCol = std::clamp(col, 0, 8);
    Highlight();
}

QCursor TSudokuGrid::DigitCursor(int digit, bool pencil) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(pencil ? 14 : 22);
    QPainterPath path;
    const QString text = QString::number(digit);
    path.addText(pencil ? QPointF(16, 28) : QPointF(10, 26), f, text);
    if (pencil) {
        // A pencil: a slanted body from the hot spot, the digit beside it.
        QPolygonF body({QPointF(1, 1), QPointF(5, 3), QPointF(14, 12), QPointF(12, 14), QPointF(3, 5)});
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 220, 80));
        p.drawPolygon(body);
    } else {
        // An arrow's head at the hot spot, the digit below it.
        QPolygonF arrow({QPointF(0, 0), QPointF(9, 3), QPointF(3, 9)});
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
    }
    // The wide white outline goes down before the black fill, which keeps the digit readable on
    // light and dark cells alike.
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, Qt::black);
    // Painting has to finish before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pm, 0, 0);
}

void TSudokuGrid::UpdateCellCursor() {
    // Built once, on the first call, because pixmaps need the application object to exist. Pencil
    // cursors take places 0 to 8 and pen cursors 9 to 17, so digit 5 is at 4 or 13.
    static std::array<QCursor, 18> cursors = [] {
        std::array<QCursor, 18> c;
        for (int d = 1; d <= 9; ++d) {
            c[std::size_t(d - 1)] = DigitCursor(d, true);
            c[std::size_t(9 + d - 1)] = DigitCursor(d, false);
        }
        return c;
    }();
    // An empty number counts as 1, and the clamp keeps any other character inside the table.
    const int d = std::clamp(Board.CurrentNumber.empty() ? 1 : Board.CurrentNumber[0] - '0', 1, 9);
    cellCursor_ = cursors[std::size_t((Board.Pen == pm_Small ? 0 : 9) + d - 1)];
    for (TSudokuCell* cell : cells_) cell->setCursor(cellCursor_);
}

void TSudokuGrid::CellMouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    // Generation runs the window's events, so clicks can arrive in the middle of it; they are
    // dropped.
    if (Board.RandomGenerationInProgress) return;
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // A copy, because the release may change the current number and the old one is compared below.
    const std::string number = Board.CurrentNumber;
    const bool complete = Board.MouseRelease(index, button == Qt::LeftButton, mods & Qt::ShiftModifier,
                                             mods & Qt::ControlModifier);
    ShowGrid();
    if (Board.CurrentNumber != number && OnCurrentNumberChange) OnCurrentNumberChange();
    if (complete && OnPuzzleComplete) OnPuzzleComplete();
}

// Runs on the calling thread and returns true only when a puzzle was accepted. If generation stops
// with neither a puzzle nor the limit passed, as a cancel can cause, the three grids are not
// touched here, though the flags have been reset.
bool TSudokuGrid::GenerateRandomPuzzle(korvane::Random& random) {
    Board.AllPencilMarks = false;
    Board.RandomGenerationInProgress = true;
    Board.Modified = false;
    // Cleared at the start, so only a request made during this run counts, typically from an event
    // handled in the pump.
    CancelGeneration = false;
    LongestBusyMs = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    auto pump = [&] {
        LongestBusyMs = std::max(LongestBusyMs, double(clock.nsecsElapsed() - last) / 1e6);
        korvane::ProcessMessages();
        // Read again after the events have run, so time spent handling them is not counted as busy
        // time.
        last = clock.nsecsElapsed();
    };
    auto progress = [&](std::int64_t) {
        if (clock.nsecsElapsed() - last >= kPumpEveryNs) pump();
        // False asks the generator to stop.
        return !CancelGeneration;
    };
    LastGeneration = ninegrid::GenerateRandomPuzzle(Board.Difficulty, random, progress);
    // Counts the final stretch, from the last pump to the generator's return.
    LongestBusyMs = std::max(LongestBusyMs, double(clock.nsecsElapsed() - last) / 1e6);
    Board.RandomGenerationInProgress = false;
    const GenerationResult& r = LastGeneration;
    if (r.LimitPassed) {
        Board.ClearGrid(Board.Original);
        Board.ClearGrid(Board.InProgress);
        Board.ClearGrid(Board.Solution);
        ShowGrid();
        if (OnGenerationLimit) OnGenerationLimit();
    } else if (r.Accepted) {
        Board.ClearGrid(Board.Solution);
        CopyValues(r.Solution, Board.Solution);
        Board.Original = r.Original;
        Board.InProgress = r.Original;
        // A new puzzle: nothing of the last game can be undone into it.
        Board.ClearUndoList();
        SetCurrentGridMode(gm_InProgress);
        // Makes the form's GameInProgress true for a fresh puzzle before any move is made.
        Board.Modified = true;
        ShowGrid();
    }
    Board.PuzzleSolved = false;
    return r.Accepted;
}

}  // namespace ninegrid
