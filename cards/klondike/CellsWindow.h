// The main window of the free-cell games (freecell, penguin): the family's
// window with the free cells, the home cells and the columns of a
// CellsState, its zones and arrow keys, the move keys (column digits, C, H,
// F), the automatic moves home, locating and the spoken summaries. A game
// derives through SolitaireGame<State, CellsWindow>, returns its state from
// Cells() and gives the places of its cells and columns.
#pragma once

#include "CellsModel.h"
#include "SolitaireWindow.h"

namespace korvane::klondike {

class CellsWindow : public SolitaireWindow {
public:
    using SolitaireWindow::SolitaireWindow;

    void MoveToColumn(int target);
    void MoveToAnyColumn();
    void MoveToFreeCells();
    void MoveToHomeCells();
    void MoveCardHome(const HomeMove& m);

    // With block moves off every block is a single card.
    bool BlockMovesOn() const { return Opt.BlockMoves != 0; }

protected:
    virtual CellsState& Cells() = 0;
    const CellsState& Cells() const { return const_cast<CellsWindow*>(this)->Cells(); }
    // Where the game shows a free cell, a home cell and a column's card.
    virtual Point FreeCellAt(const ClientArea& a, int i) const = 0;
    virtual Point HomeCellAt(const ClientArea& a, int i) const = 0;
    virtual Point ColumnCardAt(const ClientArea& a, int column, int row) const = 0;
    // Keys of the game's own beyond the shared ones.
    virtual bool OwnKey(const KeyEvent&) { return false; }

    std::vector<CardPlace> Placements(const ClientArea& area) const override;
    std::vector<Point> MarkerPlaces(const ClientArea& area) const override;
    std::optional<int> ActiveCardId() const override;
    ActivePosition GetActive() const override;
    void SetActive(const ActivePosition& p) override;
    std::optional<int> CardIdAt(const ActivePosition& p) const override;
    QString DescribeText() const override;
    bool GameKey(const KeyEvent& key) override;
    bool IsMoveKey(const KeyEvent& key) const override;
    void MoveActiveCard(const KeyEvent& key) override;
    void LocateCard(int rank, char suit) override;
    void LocateActiveCard() override;
    bool GoToColumn(int column) override;
    void AutoMoveCards() override;
    void AfterAutoMove() override;

    // Refreshes the table after a move: places, highlight.
    void ShowMove();
    void Say(const std::vector<std::string>& texts);
};

}  // namespace korvane::klondike
