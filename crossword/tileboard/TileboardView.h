// The board window's picture for sighted onlookers.
#pragma once

#include <QWidget>

namespace tileboard {

class TileboardForm;

class TileboardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1016;
    static constexpr int kHeight = 734;

    TileboardView(const TileboardForm& form, QWidget* parent);

    // Starts drawing (the form's creation).
    void Start() {}
    // The board picture back to the empty board.
    void ClearBoardPicture() {}
    // A fixed tile into the board picture.
    void DrawTile(int /*row*/, int /*col*/, char /*letter*/, bool /*blank*/) {}

private:
    const TileboardForm& form_;
};

}  // namespace tileboard
