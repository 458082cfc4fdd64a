// The drawn board of the chess program: a 10 x 10 grid whose inner 8 x 8
// cells are the board, coordinates in the margins, the thinking text, the
// blind player's cursor frame, the man in hand, and the debug overlay. It
// is repainted on every change, and by its drawing timer when what it
// shows has changed. The mouse drags men in a game and in the preset
// editor.
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

#include "BoardModel.h"
#include "DrawingTimer.h"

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
    // The drawing timer's ticks in the last whole second.
    double FrameRate() const { return tmrDraw_.tickRate(); }
    DrawingTimer& DXTimer() { return tmrDraw_; }
    // What the board is drawn from.
    void Describe(PictureKey& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FlippedBoard() const;

    TfrmMain& form_;
    DrawingTimer tmrDraw_;
};

}  // namespace korvane::kingside
