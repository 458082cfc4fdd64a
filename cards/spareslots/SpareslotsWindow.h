// The freecell solitaire's main window.
#pragma once

#include "CellsWindow.h"
#include "FreecellModel.h"

namespace korvane::spareslots {

// Fills in the hooks of the shared free-cell window for an eight-column freecell game.
class SpareslotsWindow : public klondike::SolitaireGame<FreecellState, klondike::CellsWindow> {
public:
    SpareslotsWindow();

protected:
    // Hands out the game's own State by reference, so changes made through it change the game
    // being played.
    klondike::CellsState& Cells() override { return State; }
    klondike::Point FreeCellAt(const klondike::ClientArea& a, int i) const override;
    klondike::Point HomeCellAt(const klondike::ClientArea& a, int i) const override;
    klondike::Point ColumnCardAt(const klondike::ClientArea& a, int column, int row) const override;
    bool DealIntoState() override;
    QString EndGameMessage() const override;
};

}  // namespace korvane::spareslots
