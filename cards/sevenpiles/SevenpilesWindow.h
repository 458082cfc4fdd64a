// The klondike solitaire's main window.
#pragma once

#include "KlondikeModel.h"
#include "SolitaireWindow.h"

namespace korvane::sevenpiles {

// Joins the Klondike rules to the shared solitaire window. The base class holds the KlondikeState
// and reaches this game through the protected overrides, which place its cards, read and set the
// active card and handle its keys. The public methods are the moves those handlers start.
class SevenpilesWindow : public klondike::SolitaireGame<KlondikeState> {
public:
    SevenpilesWindow();

    void TurnStockCard();
    void MoveToColumn(int target);
    void MoveToAnyColumn();
    void MoveToHomeCells();
    // Column is used only when source is HomeSource::Column. Call it with the result of an allowed
    // check or of FindAutoMove.
    void MoveCardHome(HomeSource source, int column, int cell);

protected:
    std::vector<klondike::CardPlace> Placements(const klondike::ClientArea& area) const override;
    std::vector<klondike::Point> MarkerPlaces(const klondike::ClientArea& area) const override;
    std::optional<int> ActiveCardId() const override;
    klondike::ActivePosition GetActive() const override;
    void SetActive(const klondike::ActivePosition& p) override;
    std::optional<int> CardIdAt(const klondike::ActivePosition& p) const override;
    QString DescribeText() const override;
    bool GameKey(const KeyEvent& key) override;
    bool IsMoveKey(const KeyEvent& key) const override;
    void MoveActiveCard(const KeyEvent& key) override;
    void LocateCard(int rank, char suit) override;
    void LocateActiveCard() override;
    bool GoToColumn(int column) override;
    QString EndGameMessage() const override;
    bool EndWithoutAsking() override;
    void AfterAutoMove() override;
    void AutoMoveCards() override;

private:
    QString RezoomHint() const;
};

}  // namespace korvane::sevenpiles
