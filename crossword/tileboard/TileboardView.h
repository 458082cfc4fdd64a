// The board window's picture for sighted onlookers: the board picture (the
// background and every fixed tile), and over it on every frame the tiles of
// the turn, the carried tile, the rack, the highlights, the names and
// scores, the words of the play and, when switched on, the state display.
// Nothing of the game depends on it.
#pragma once

#include <QImage>
#include <QWidget>

#include "DrawingTimer.h"
#include "TilePictures.h"

namespace tileboard {

class TileboardForm;

class TileboardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = kWindowWidth;
    static constexpr int kHeight = kWindowHeight;
    static constexpr int kFrameMs = 40;

    TileboardView(const TileboardForm& form, QWidget* parent);

    // Starts the drawing timer; it ticks while the program is the active
    // one and repaints the board when what it shows has changed.
    void Start();
    // The board picture back to the empty board.
    void ClearBoardPicture();
    // A fixed tile (a blank standing for `letter` when `blank`) into the
    // board picture.
    void DrawTile(int row, int col, char letter, bool blank);

    const QImage& BoardPicture() const { return boardPicture_; }
    const QImage& Sheet(TileSheet sheet) const;
    // The drawing timer's ticks in the last whole second.
    int FramesPerSecond() const { return dxTimer_.tickRate(); }
    korvane::DrawingTimer& DXTimer() { return dxTimer_; }
    // What a frame is drawn from.
    void Describe(korvane::PictureKey& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawFrame(QPainter& p);
    void DrawNames(QPainter& p);
    void DrawWordsMade(QPainter& p);
    void DrawStateDisplay(QPainter& p);

    const TileboardForm& form_;
    QImage background_;
    QImage boardPicture_;
    QImage tiles_, blankTiles_, tentativeTiles_, tentativeBlankTiles_;
    QImage highlight_;
    korvane::DrawingTimer dxTimer_{this, kFrameMs, korvane::DrawingTimer::Runs::WhileActive};
    // Counts the changes of the board picture.
    unsigned boardPictureVersion_ = 0;
};

}  // namespace tileboard
