// Keys as the games see them: Windows virtual-key numbers and a shift set
// of Shift, Ctrl and Alt that key handlers compare whole (a command bound to
// Shift+F7 does not answer Ctrl+Shift+F7). Plain C++, no Qt.
#pragma once

#include <cstdint>

namespace korvane {

// Virtual-key numbers.
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_CLEAR = 12;     // numeric pad 5 with Num Lock off
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;      // Alt
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_CAPITAL = 20;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;     // Page Up
inline constexpr int VK_NEXT = 34;      // Page Down
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_INSERT = 45;
inline constexpr int VK_DELETE = 46;
inline constexpr int VK_0 = 48;         // '0' .. '9' are 48 .. 57
inline constexpr int VK_9 = 57;
inline constexpr int VK_A = 65;         // 'A' .. 'Z' are 65 .. 90
inline constexpr int VK_Z = 90;
inline constexpr int VK_LWIN = 91;
inline constexpr int VK_APPS = 93;
inline constexpr int VK_NUMPAD0 = 96;   // numeric pad 0 .. 9 are 96 .. 105
inline constexpr int VK_NUMPAD9 = 105;
inline constexpr int VK_MULTIPLY = 106;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SEPARATOR = 108;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_DECIMAL = 110;
inline constexpr int VK_DIVIDE = 111;
inline constexpr int VK_F1 = 112;
inline constexpr int VK_F2 = 113;
inline constexpr int VK_F3 = 114;
inline constexpr int VK_F4 = 115;
inline constexpr int VK_F5 = 116;
inline constexpr int VK_F6 = 117;
inline constexpr int VK_F7 = 118;
inline constexpr int VK_F8 = 119;
inline constexpr int VK_F9 = 120;
inline constexpr int VK_F10 = 121;
inline constexpr int VK_F11 = 122;
inline constexpr int VK_F12 = 123;
inline constexpr int VK_NUMLOCK = 144;
inline constexpr int VK_SCROLL = 145;
inline constexpr int VK_OEM_1 = 186;       // ; :
inline constexpr int VK_OEM_PLUS = 187;    // = +
inline constexpr int VK_OEM_COMMA = 188;   // , <
inline constexpr int VK_OEM_MINUS = 189;   // - _
inline constexpr int VK_OEM_PERIOD = 190;  // . >
inline constexpr int VK_OEM_2 = 191;       // / ?
inline constexpr int VK_OEM_3 = 192;       // ` ~
inline constexpr int VK_OEM_4 = 219;       // [ {
inline constexpr int VK_OEM_5 = 220;       // \ |
inline constexpr int VK_OEM_6 = 221;       // ] }
inline constexpr int VK_OEM_7 = 222;       // ' "
// A key that types a sign no US key types (ü ñ ß ø ą ł €, a letter of
// another script where no layout has a Latin letter), or a sign of the US
// number row off the number row (the AZERTY ! $ *, the QWERTZ # *), with
// typed 0. No command is bound to it: it is answered as any key a program
// does not use.
inline constexpr int VK_OEM_8 = 223;

// The set of Shift, Ctrl and Alt held with a key. Compare with == for the
// whole set: (shift == ssShift) is false for Ctrl+Shift.
class ShiftState {
public:
    constexpr ShiftState() = default;
    constexpr explicit ShiftState(std::uint8_t bits) : bits_(bits & 7) {}
    constexpr std::uint8_t bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool has(ShiftState s) const { return (bits_ & s.bits_) == s.bits_ && s.bits_ != 0; }
    constexpr ShiftState operator|(ShiftState o) const { return ShiftState(std::uint8_t(bits_ | o.bits_)); }
    constexpr ShiftState without(ShiftState o) const { return ShiftState(std::uint8_t(bits_ & ~o.bits_)); }
    constexpr bool operator==(const ShiftState&) const = default;

private:
    std::uint8_t bits_ = 0;
};

inline constexpr ShiftState ssNone{};
inline constexpr ShiftState ssShift{1};
inline constexpr ShiftState ssAlt{2};
inline constexpr ShiftState ssCtrl{4};

// One key event as the game's key handler receives it.
struct KeyEvent {
    int key = 0;             // virtual-key number
    ShiftState shift;        // Shift, Ctrl and Alt held
    bool autoRepeat = false; // a repeated press of a held key
    char typed = 0;          // the printable ASCII character the key typed, 0 for none

    bool is(int k, ShiftState s = ssNone) const { return key == k && shift == s; }
    bool isModifier() const { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }
    bool isLetter() const { return key >= VK_A && key <= VK_Z; }
    bool isDigit() const { return key >= VK_0 && key <= VK_9; }
    bool isNumpadDigit() const { return key >= VK_NUMPAD0 && key <= VK_NUMPAD9; }
    // 'A' .. 'Z' for letters, '0' .. '9' for digits of either keyboard, 0 otherwise.
    char character() const {
        if (isLetter() || isDigit()) return static_cast<char>(key);
        if (isNumpadDigit()) return static_cast<char>('0' + key - VK_NUMPAD0);
        return 0;
    }
};

}  // namespace korvane
