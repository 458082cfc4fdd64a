// The drawn board of the chess program: a 10 x 10 grid whose inner 8 x 8
// cells are the board, coordinates in the margins, the thinking text, the
// blind player's cursor frame, the man in hand, and the debug overlay. It
// is repainted on every change and by a short timer. The mouse drags men
// in a game and in the preset editor.
#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "BoardModel.h"
#include "platform/Waits.h"

namespace korvane::kingside {

class TfrmMain;

class BoardView : public QWidget {
public:
    BoardView(TfrmMain& form, QWidget* parent);

    // The square index (1..64) under a point of the widget, or none.
    std::optional<int> SquareAtPoint(int x, int y) const;
    // The top-left corner of a square's cell (by orientation).
    QPoint CellOrigin(TSquare square) const;
    int CellWidth() const { return width() / 10; }
    int CellHeight() const { return height() / 10; }

    // The drag state.
    bool Dragging = false;
    char ManInHand = '.';
    int LiftedFrom = 0;  // square index; 0 for a man from the palette
    QPoint DragPosition;
    // The palette: a new man in hand, drawn outside the board until the
    // pointer moves over it.
    void PickUpFromPalette(char man);
    void DropMan();
    double FrameRate() const { return frameRate_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FlippedBoard() const;

    TfrmMain& form_;
    GameTimer tmrDraw_;
    QElapsedTimer clock_;
    int frames_ = 0;
    double frameRate_ = 0;
};

}  // namespace korvane::kingside
