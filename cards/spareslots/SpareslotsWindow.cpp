/*
 * Gives the shared solitaire window what is particular to freecell: its wording, the places of its
 * cells and columns, and its deal. The drawing positions are scaled from the client area, so they
 * follow its size.
 */
#include "SpareslotsWindow.h"

namespace korvane::spareslots {

using namespace klondike;

namespace {

FamilyWords FreecellWords() {
    FamilyWords w;
    w.name = QStringLiteral("Freecell Solitaire");
    w.farewellName = QStringLiteral("Free Cell Solitaire");
    w.saveMessageEndsWithQuit = true;
    w.rezoomFailed = QStringLiteral("Game cannot be re-zoomed.");
    w.rezoomChecksFile = false;
    w.closeNoSaysReturned = false;
    w.stopSpeechOnWin = false;
    w.columns = kFreecellRules.columns;
    w.goToSaysLater = true;
    w.arrowsNeedGame = true;
    w.clientHeight = 450;
    return w;
}

}  // namespace

SpareslotsWindow::SpareslotsWindow() : SolitaireGame("spareslots", OptionsLayout::Freecell, FreecellWords()) {}

Point SpareslotsWindow::FreeCellAt(const ClientArea& a, int i) const { return {Stepped(a.width, 8, 111, i), a.H(16)}; }

Point SpareslotsWindow::HomeCellAt(const ClientArea& a, int i) const { return {Stepped(a.width, 563, 111, i), a.H(16)}; }

// On a width of 1000, column 1 starts at 1000 * 555 / 10000 = 55 and each further column 111 to
// the right. Multiplying before dividing keeps the fraction until the end.
Point SpareslotsWindow::ColumnCardAt(const ClientArea& a, int column, int row) const {
    // The columns start at 5.55 % of the width, a hundredth finer than Stepped.
    return {a.width * 555 / 10000 + column * a.W(111), Stepped(a.height, 191, 32, row)};
}

bool SpareslotsWindow::DealIntoState() {
    DealCards(State, TheDeck, BlockMovesOn());
    return true;
}

QString SpareslotsWindow::EndGameMessage() const {
    return QStringLiteral("The current game has been ended. Hit N to start a new game. Hit R to re-zoom a saved game.");
}

}  // namespace korvane::spareslots
