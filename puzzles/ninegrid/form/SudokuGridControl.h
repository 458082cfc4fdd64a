// The sudoku board as a widget: 81 cells with their nine pencil-mark places,
// the box shading, the cursor's highlight, the colour scheme, the mouse and
// the pointer shapes, over a SudokuBoard that holds the grids. Random
// generation runs here too, letting the window's events run while it
// searches.
#pragma once

#include <QCursor>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "ColorScheme.h"
#include "SudokuBoard.h"
#include "SudokuGenerator.h"
#include "SudokuSolver.h"

namespace ninegrid {

class TSudokuGrid;

class TSudokuCell : public QWidget {
public:
    static constexpr int kSize = 53;
    TSudokuCell(TSudokuGrid* grid, int index);

    int Tag() const { return (index_ / 9) * 10 + index_ % 9; }
    // What the cell shows: a digit (mode 1 or 2), or pencil marks.
    void Show(const TCellData& data);
    QString Caption() const { return caption_; }
    // The set marks as a digit string, ascending.
    std::string PencilMarks() const;
    bool MarksVisible() const { return marksVisible_; }
    TCellMode CellMode() const { return mode_; }
    void SetColours(QColor background, QColor digit, QColor marks);
    QColor Background() const { return background_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TSudokuGrid* grid_;
    int index_;
    TCellMode mode_ = cm_PenOriginal;
    QString caption_;
    std::array<bool, 9> marks_{};
    bool marksVisible_ = false;
    QColor background_ = Qt::white, digit_ = Qt::black, marksColour_ = Qt::black;
};

class TSudokuGrid : public QWidget {
public:
    static constexpr int kSize = 497;
    explicit TSudokuGrid(QWidget* parent);

    SudokuBoard Board;
    TSudokuSolver Solver;

    // Events for the main form.
    std::function<void()> OnCurrentNumberChange;
    std::function<void()> OnCurrentGridModeChange;
    std::function<void()> OnPuzzleComplete;

    TSudokuCell* Cell(int index) const { return cells_[std::size_t(index)]; }

    // Fills the cells from the grid of the current mode, applies the scheme
    // again and draws the highlight.
    void ShowGrid();
    void Highlight();
    void SetCurrentGridMode(TGridMode mode);
    void SetCursor(int row, int col);
    void ApplyColourScheme(const korvane::ColorScheme& scheme);
    const korvane::ColorScheme& Scheme() const { return scheme_; }
    // The board's pen and number give the cells' pointer.
    void UpdateCellCursor();
    const QCursor& CellCursor() const { return cellCursor_; }
    static QCursor DigitCursor(int digit, bool pencil);

    // ---- random generation ----
    // Makes a puzzle of Board.Difficulty stars; the window's events run
    // about every 20 ms meanwhile. True when a puzzle was accepted (play
    // has then begun).
    bool GenerateRandomPuzzle(korvane::Random& random);
    bool CancelGeneration = false;
    GenerationResult LastGeneration;
    // The longest stretch of the last generation without letting events run.
    double LongestBusyMs = 0;
    std::function<void()> OnGenerationLimit;  // the limit's message box

    // A mouse button released on a cell.
    void CellMouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers mods);

private:
    void paintEvent(QPaintEvent*) override;
    QColor Colour(int n) const;  // colour 0..6 of the scheme

    std::array<TSudokuCell*, 81> cells_{};
    korvane::ColorScheme scheme_;
    QCursor cellCursor_;
};

}  // namespace ninegrid
