// Translation between Qt key events and the games' virtual-key events.
#pragma once

#include <Qt>

#include "Keys.h"

class QKeyEvent;

namespace korvane {

// The virtual-key number of a Qt key (0 when it has none). keypad tells the
// numeric pad's keys from the main keyboard's.
int VirtualKeyFromQt(int qtKey, bool keypad);

// The key event the game sees for a Qt key event. A modifier pressed alone
// arrives as 16, 17 or 18 with itself in the shift set; released, without.
KeyEvent KeyEventFromQt(const QKeyEvent& event);

ShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFrom(ShiftState shift);

// A Qt key and the keypad flag that produce a virtual key (tests send keys
// this way). Letters give the upper-case key.
struct QtKeyFor {
    int key = 0;
    bool keypad = false;
};
QtKeyFor QtKeyFromVirtualKey(int vk);

}  // namespace korvane
