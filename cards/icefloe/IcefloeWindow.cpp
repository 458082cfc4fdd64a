/*
 * Fits the shared solitaire window to Penguin: a record of wordings and switches goes to the base
 * class at construction, and small methods give the card positions and one extra key.
 */
#include "IcefloeWindow.h"

namespace korvane::icefloe {

using namespace klondike;

namespace {

FamilyWords PenguinWords() {
    FamilyWords w;
    w.name = QStringLiteral("Penguin Solitaire");
    w.farewellName = QStringLiteral("Penguin Solitaire");
    w.saveMessageEndsWithQuit = false;
    w.rezoomFailed = QStringLiteral("Game cannot be re-zoomed.");
    w.rezoomChecksFile = false;
    w.closeNoSaysReturned = true;
    w.stopSpeechOnWin = false;
    w.columns = kPenguinRules.columns;
    w.speakAtOnce = true;
    w.dealFailed = QString::fromLatin1(kDealFailed);
    return w;
}

}  // namespace

IcefloeWindow::IcefloeWindow() : SolitaireGame("icefloe", OptionsLayout::KlondikePenguin, PenguinWords()) {}

Point IcefloeWindow::FreeCellAt(const ClientArea& a, int i) const { return {Stepped(a.width, 65, 111, i), a.H(16)}; }

Point IcefloeWindow::HomeCellAt(const ClientArea& a, int i) const { return {a.W(842), Stepped(a.height, 191, 175, i)}; }

// Columns share the free cells' start of 65 and step of 111, so column i lines up with free cell
// i.
Point IcefloeWindow::ColumnCardAt(const ClientArea& a, int column, int row) const {
    return {Stepped(a.width, 65, 111, column), Stepped(a.height, 191, 32, row)};
}

// B counts as handled in any state, but it speaks only during a game.
bool IcefloeWindow::OwnKey(const KeyEvent& key) {
    if (!key.is('B')) return false;
    if (GameState == gs_Playing) SayText(QString::fromStdString(SpeakBeak(State)));
    return true;
}

}  // namespace korvane::icefloe
