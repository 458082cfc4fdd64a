// Runs a dialog modally and gives the keyboard back to the window it belongs
// to once it closes. Without a window manager nobody else would: the
// keyboard would fall to the screen's root and the player's next keys would
// go nowhere. The keys kept from before it opened go to it.
#pragma once

class QDialog;
class QWidget;

namespace korvane {

int ExecModal(QDialog& dialog);

// A dialog that speaks its question a moment after it opens: the keys kept
// from before it opened wait until the question has been asked (they answer
// it then), so it is never answered unheard.
void KeepInputUntilAsked(QWidget* dialog);
void DialogAsked(QWidget* dialog);
// True while such a dialog is open and has not asked yet.
bool DialogYetToAsk();

}  // namespace korvane
