// Translation between Qt key events and the games' virtual-key events.
#pragma once

#include <Qt>

#include <functional>
#include <memory>

#include "Keys.h"

class QKeyEvent;

namespace korvane {

class KeyboardLayouts;

// The virtual-key number of a Qt key (0 when it has none). keypad tells the
// numeric pad's keys from the main keyboard's.
int VirtualKeyFromQt(int qtKey, bool keypad);

// The key event the game sees for a Qt key event. A modifier pressed alone
// arrives as 16, 17 or 18 with itself in the shift set; released, without.
// A key that types a digit is that digit; the main keyboard's number row
// gives the digit keys by its place (the native scan code) on every layout,
// unless the key types a letter, a space or no sign at all (Return, an
// arrow, an F-key of a virtual keyboard that numbers its keys as it likes);
// an event without a scan code (one a program or test makes) is read as a
// US keyboard's. Letters follow the layout's letters. On a layout of another
// script (Cyrillic, Greek ...) a key is the Latin letter of its place, as
// the first of the user's layouts with a Latin letter there gives it, or a
// US keyboard where none does (the layouts are read from the X server, and
// again at the next key after the server says they changed, or when a key
// shows they did; without them a letter of another script is the US letter
// of its place). A key that types a sign no US key types (ü, ñ, ß, a letter
// of another script with no Latin letter at its place), and a key off the
// number row that types a sign of the US number row (the AZERTY ! $ *, the
// QWERTZ # *), is VK_OEM_8 with typed 0, which no command uses; a dead key
// is none (0). A punctuation sign is the US key that types it with Shift as
// the US keyboard needs it (the AZERTY Shift+; period is VK_OEM_PERIOD
// without Shift, its unshifted colon VK_OEM_1 with Shift), Ctrl and Alt as
// held. A release is the key its press was, whatever modifier was let go
// in between (a release whose press was not seen is read by itself). A
// keypad key is told by Qt's keypad modifier or, where the platform sets
// none, by its keysym. The character typed rides along in typed (none for a
// letter read by its place, nor for VK_OEM_8); text typed into a widget is
// not read here.
KeyEvent KeyEventFromQt(const QKeyEvent& event);

// Where KeyEventFromQt reads the keyboard's layouts from: by default the X
// server (KeyboardLayouts::FromX11, watched with KeyboardLayouts::WatchX11),
// at the first key that needs them, again at the first such key after
// KeyboardLayoutsChanged, and again whenever a key's keysym is not where the
// layouts read put it. Tests give layouts compiled from names; an empty
// function restores the default.
void SetKeyboardLayoutsSource(std::function<std::unique_ptr<KeyboardLayouts>()> source);

// The window system says the layouts changed: they are read again at the
// next key that needs them (however often it says so before that key).
void KeyboardLayoutsChanged();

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
