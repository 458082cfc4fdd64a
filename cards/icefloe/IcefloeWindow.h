// The penguin solitaire's main window.
#pragma once

#include "CellsWindow.h"
#include "PenguinModel.h"

namespace korvane::icefloe {

// The base templates join the penguin record to the family's window code; what remains here is
// placing the cards, this game's own keys and a few texts.
class IcefloeWindow : public klondike::SolitaireGame<PenguinState, klondike::CellsWindow> {
public:
    IcefloeWindow();

protected:
    // Returned by reference as the family's base type, so a change made through it lands in this
    // window's own State.
    klondike::CellsState& Cells() override { return State; }
    klondike::Point FreeCellAt(const klondike::ClientArea& a, int i) const override;
    klondike::Point HomeCellAt(const klondike::ClientArea& a, int i) const override;
    klondike::Point ColumnCardAt(const klondike::ClientArea& a, int column, int row) const override;
    bool OwnKey(const KeyEvent& key) override;
    QString EndGameMessage() const override { return BadLuckMessage(); }
};

}  // namespace korvane::icefloe
