// Runs a dialog modally and gives the keyboard back to the window it belongs
// to once it closes. Without a window manager nobody else would: the
// keyboard would fall to the screen's root and the player's next keys would
// go nowhere. The keys kept from before it opened go to it.
#pragma once

class QDialog;

namespace korvane {

int ExecModal(QDialog& dialog);

}  // namespace korvane
