// The table of the cribbage game for a sighted onlooker, drawn from the game:
// the player's hand and played cards at the bottom, the computer's at the
// top, the crib on the right, the turn-up, the count, both scores and the
// pegboard with its pegs. Every position is the designed one, scaled with
// the window term by term.
#pragma once

#include <QRect>
#include <QWidget>

#include "PegboardModel.h"

namespace korvane::pegboard {

class PegboardView : public QWidget {
public:
    explicit PegboardView(const PegboardGame& game, QWidget* parent = nullptr);

    static constexpr int kClientWidth = 775;
    static constexpr int kClientHeight = 513;
    static constexpr int kHandTop = 415;   // the player's hand, designed
    static constexpr int kRaise = 6;       // a card marked as a discard
    static constexpr QRect kBoard{200, 160, 364, 116};

    BoardScale Scale() const { return {width(), kClientWidth, height(), kClientHeight}; }
    // The top of the player's hand panels in the present window.
    int HandTop() const { return Scale().y(kHandTop); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PegboardGame& game_;
};

}  // namespace korvane::pegboard
