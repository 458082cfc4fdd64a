// Runs a dialog modally and gives the keyboard back to the window it belongs
// to once it closes. Without a window manager nobody else would: the
// keyboard would fall to the screen's root and the player's next keys would
// go nowhere. The keys kept from before it opened go to it.
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace korvane {

int ExecModal(QDialog& dialog);

// A dialog that speaks its question a moment after it opens. The keys kept
// from before it opened (pressed after the key that asked, while the program
// was still busy) answer it only once the question has been heard to its end
// (`heard` tells; without it, once it has been asked), so that it is never
// answered unheard; keys pressed while it is asked answer it at once.
void KeepInputUntilAsked(QWidget* dialog, std::function<bool()> heard = {});
void DialogAsked(QWidget* dialog);
// True while such a dialog is open and kept keys wait for its question.
bool DialogYetToAsk();

// From now on a key that the window system hands to a window a modal dialog
// blocks goes to the dialog instead, as if that had the keyboard. Under
// Wayland one click on the window behind a question gives that window the
// keyboard, and Qt drops every key a blocked window gets: the question could
// no longer be answered. The shell's window calls it for every program.
void HandBlockedKeysToDialogs();

}  // namespace korvane
