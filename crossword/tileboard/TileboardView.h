// The board window's picture for sighted onlookers: the board picture (the
// background and every fixed tile), and over it on every frame the tiles of
// the turn, the carried tile, the rack, the highlights, the names and
// scores, the words of the play and, when switched on, the state display.
// Nothing of the game depends on it.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "TilePictures.h"
#include "platform/Waits.h"

namespace tileboard {

class TileboardForm;

class TileboardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = kWindowWidth;
    static constexpr int kHeight = kWindowHeight;
    static constexpr int kFrameMs = 40;

    TileboardView(const TileboardForm& form, QWidget* parent);

    // Starts the drawing timer; it runs while the program is the active one.
    void Start();
    // The board picture back to the empty board.
    void ClearBoardPicture();
    // A fixed tile (a blank standing for `letter` when `blank`) into the
    // board picture.
    void DrawTile(int row, int col, char letter, bool blank);

    const QImage& BoardPicture() const { return boardPicture_; }
    const QImage& Sheet(TileSheet sheet) const;
    // Frames drawn in the last whole second.
    int FramesPerSecond() const { return fps_; }
    korvane::GameTimer& DrawingTimer() { return dxTimer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawFrame(QPainter& p);
    void DrawNames(QPainter& p);
    void DrawWordsMade(QPainter& p);
    void DrawStateDisplay(QPainter& p);
    void ApplicationStateChanged(Qt::ApplicationState state);

    const TileboardForm& form_;
    QImage background_;
    QImage boardPicture_;
    QImage tiles_, blankTiles_, tentativeTiles_, tentativeBlankTiles_;
    QImage highlight_;
    korvane::GameTimer dxTimer_{this, kFrameMs, false};
    bool started_ = false;
    QElapsedTimer second_;
    int frames_ = 0;
    int fps_ = 0;
};

}  // namespace tileboard
