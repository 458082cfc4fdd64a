// The sea battle's board for a sighted onlooker: the grid in play with its
// row letters and column numbers, the letters of the grid, the floating
// ship while placing, the active cell, and the blast of a hit.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "ColorScheme.h"
#include "DrawingTimer.h"
#include "SeaBattle.h"

namespace korvane::seastrike {

// Cell size c and gap g for a surface of w x h pixels and a grid of the
// given rows and columns; the margins for the labels are c wide.
struct BoardGeometry {
    int cell = 0, gap = 0;
    BoardGeometry(int w, int h, int rows, int cols);
    // The top-left corner of the cell in row r, column k.
    QPoint CellOrigin(int r, int k) const { return {k * (cell + gap) + cell, r * (cell + gap) + cell}; }
};

inline constexpr int kBlastFrames = 14;
inline constexpr int kBlastWidth = 71, kBlastHeight = 100;
// The blast's pictures, drawn once: a fireball that swells, then fades to
// smoke; black pixels are transparent.
const std::array<QImage, kBlastFrames>& BlastPictures();

class SeaBoardView : public QWidget {
public:
    // What the board shows; the form fills it in.
    struct Source {
        std::function<const SeaBattle&()> game;
        std::function<int()> optionRows, optionCols;
        std::function<const ColorScheme&()> scheme;
    };
    SeaBoardView(Source source, QWidget* parent = nullptr);

    static constexpr int kWidth = 600, kHeight = 562;

    // A blast at the active cell (the explosion's wave is played).
    void StartBlast();
    bool BlastRunning() const { return blastRunning_; }
    // One tick of the drawing timer: the blast advances.
    void Tick();
    // What the board is drawn from (the drawing timer repaints it when this
    // changes).
    void Describe(PictureKey& key) const;
    // The rows and columns shown now.
    std::pair<int, int> GridShown() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Source src_;
    bool blastRunning_ = false;
    int blastFrame_ = 0;  // the picture drawn at the next paint
    int blastShown_ = -1;
    QPoint blastAt_;
};

}  // namespace korvane::seastrike
