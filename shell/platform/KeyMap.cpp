#include "KeyMap.h"

#include <QKeyEvent>

#include <set>
#include <unordered_map>
#include <utility>

#include "KeyboardLayouts.h"

namespace korvane {

int VirtualKeyFromQt(int k, bool keypad) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return VK_A + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (k - Qt::Key_0) : VK_0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
    if (keypad) {
        switch (k) {
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Clear: return VK_CLEAR;
        default: break;  // Enter, arrows, Home ... as on the main keyboard
        }
    }
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Shifted symbols of the main keyboard: the key they are on (US layout),
    // for events without a scan code; KeyEventFromQt takes real keys by place.
    case Qt::Key_ParenRight: return VK_0;
    case Qt::Key_Exclam: return VK_0 + 1;
    case Qt::Key_At: return VK_0 + 2;
    case Qt::Key_NumberSign: return VK_0 + 3;
    case Qt::Key_Dollar: return VK_0 + 4;
    case Qt::Key_Percent: return VK_0 + 5;
    case Qt::Key_AsciiCircum: return VK_0 + 6;
    case Qt::Key_Ampersand: return VK_0 + 7;
    case Qt::Key_Asterisk: return VK_0 + 8;
    case Qt::Key_ParenLeft: return VK_0 + 9;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: break;
    }
    // A character no US key types: ü, ß, ñ, ø, ł, €, a letter of another
    // script. (Dead keys lie beyond, among the function keys: none.)
    if (k >= 0xa0 && k <= 0x10ffff) return VK_OEM_8;
    return 0;
}

ShiftState ShiftFromQt(Qt::KeyboardModifiers m) {
    ShiftState s;
    if (m & Qt::ShiftModifier) s = s | ssShift;
    if (m & Qt::ControlModifier) s = s | ssCtrl;
    if (m & Qt::AltModifier) s = s | ssAlt;
    return s;
}

Qt::KeyboardModifiers QtModifiersFrom(ShiftState shift) {
    Qt::KeyboardModifiers m;
    if (shift.has(ssShift)) m |= Qt::ShiftModifier;
    if (shift.has(ssCtrl)) m |= Qt::ControlModifier;
    if (shift.has(ssAlt)) m |= Qt::AltModifier;
    return m;
}

namespace {
bool IsKeypadKey(const QKeyEvent& e) {
    if (e.modifiers() & Qt::KeypadModifier) return true;
    // Not every platform sets the modifier (Wayland does not); the keypad's
    // keysyms, KP_Space 0xff80 .. KP_Equal 0xffbd, tell it everywhere. The
    // keysym already carries Num Lock: KP_End with it off, KP_1 with it on.
    const quint32 sym = e.nativeVirtualKey();
    return sym >= 0xff80 && sym <= 0xffbd;
}

// The digit of a main-keyboard number-row key from its native scan code, -1
// for any other key. The scan code is the X keycode (under Wayland too, where
// it is the kernel's code + 8): 1 .. 9 are 10 .. 18, 0 is 19, whatever the
// layout puts on them.
int NumberRowDigit(quint32 scanCode) {
    if (scanCode >= 10 && scanCode <= 18) return int(scanCode) - 9;
    if (scanCode == 19) return 0;
    return -1;
}

// A key that types a sign other than a letter or the space: what the number
// row of every layout types (AZERTY's & é " ..., a Czech + ě š ...), a dead
// key included. Return, the arrows, Delete, the F-keys and the modifiers
// type none.
bool TypesASign(int k) {
    if (k == Qt::Key_Space || (k >= Qt::Key_A && k <= Qt::Key_Z)) return false;
    const bool dead = k >= Qt::Key_Dead_Grave && k <= Qt::Key_Dead_Longsolidusoverlay;
    return (k > Qt::Key_Space && k < Qt::Key_Escape) || dead;
}

// The symbols a US keyboard has over its digits.
bool IsUsDigitSymbol(int k) {
    switch (k) {
    case Qt::Key_ParenRight:
    case Qt::Key_Exclam:
    case Qt::Key_At:
    case Qt::Key_NumberSign:
    case Qt::Key_Dollar:
    case Qt::Key_Percent:
    case Qt::Key_AsciiCircum:
    case Qt::Key_Ampersand:
    case Qt::Key_Asterisk:
    case Qt::Key_ParenLeft: return true;
    default: return false;
    }
}

// Whether a US keyboard types a sign of its punctuation keys (the VK_OEM_
// keys) with Shift: 0 without (; = , - . / ` [ \ ] '), 1 with (: + < _ > ?
// ~ { | } "), -1 for any other key.
int UsShiftOfSign(int k) {
    switch (k) {
    case Qt::Key_Semicolon:
    case Qt::Key_Equal:
    case Qt::Key_Comma:
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Slash:
    case Qt::Key_QuoteLeft:
    case Qt::Key_BracketLeft:
    case Qt::Key_Backslash:
    case Qt::Key_BracketRight:
    case Qt::Key_Apostrophe: return 0;
    case Qt::Key_Colon:
    case Qt::Key_Plus:
    case Qt::Key_Less:
    case Qt::Key_Underscore:
    case Qt::Key_Greater:
    case Qt::Key_Question:
    case Qt::Key_AsciiTilde:
    case Qt::Key_BraceLeft:
    case Qt::Key_Bar:
    case Qt::Key_BraceRight:
    case Qt::Key_QuoteDbl: return 1;
    default: return -1;
    }
}

// The X server's layouts, heard of again whenever the server says they
// changed.
std::unique_ptr<KeyboardLayouts> ReadX11() {
    KeyboardLayouts::WatchX11(KeyboardLayoutsChanged);
    return KeyboardLayouts::FromX11();
}

// The keyboard's layouts as last read, and where they are read from.
struct LayoutsRead {
    std::function<std::unique_ptr<KeyboardLayouts>()> source = ReadX11;
    std::unique_ptr<KeyboardLayouts> layouts;
    bool read = false;
    // The window system said they changed since: read again at the next
    // key that needs them (it may say so many times for one change).
    bool stale = false;
    // Keys the layouts did not have even when read for them (a key a
    // tool sends through a keycode it remaps for a moment): not read again.
    std::set<std::pair<quint32, quint32>> misses;
};
LayoutsRead& Layouts() {
    static LayoutsRead read;
    return read;
}

// Where the layouts put a key's keysym. They are read at the first key,
// again at the first key after the window system said they changed, and
// again when they do not have a key's keysym on that key (the keymap
// changed where the window system does not say so). The layouts are null
// where there are none to read.
KeyboardLayouts::Found FindInLayouts(quint32 scanCode, quint32 keysym) {
    if (keysym == 0) return {};  // an event a program made
    LayoutsRead& r = Layouts();
    const bool fresh = !r.read || r.stale;
    if (fresh) {
        r.layouts = r.source();
        r.read = true;
        r.stale = false;
        r.misses.clear();  // the new keymap may have them
    }
    if (r.layouts)
        if (const auto found = r.layouts->Find(scanCode, keysym); found.layout >= 0) return found;
    const std::pair key{scanCode, keysym};
    if (r.misses.count(key)) return {};
    if (!fresh) r.layouts = r.source();
    const auto found = r.layouts ? r.layouts->Find(scanCode, keysym) : KeyboardLayouts::Found{};
    if (found.layout < 0) {
        if (r.misses.size() >= 64) r.misses.clear();
        r.misses.insert(key);
    }
    return found;
}

// Whether a key typed a character of a script other than Latin (Cyrillic,
// Greek, Hebrew, Arabic ...): a sign of every script (µ, €, §) is not. The
// character typed tells, not Qt's key: the key of µ is Greek's capital Mu.
bool TypesAnotherScript(const QKeyEvent& e) {
    const QString text = e.text();
    char32_t c = char32_t(e.key());
    if (!text.isEmpty()) c = text.toUcs4().value(0);
    if (c < 0x80 || c > 0x10ffff) return false;
    switch (QChar::script(c)) {
    case QChar::Script_Latin:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown: return false;
    default: return true;
    }
}

// The Latin letter ('A' .. 'Z') a key is read as when the layout it was
// typed on writes another script, 0 when it is read as it is. A key that
// gives its layout's letter or sign (plain or with Shift) is the letter of
// its place: the first of the user's layouts that has a Latin letter on that
// key gives it, a US keyboard where none does (a Greek Q place types ;,
// still Q). Without the keymap (no X connection, a key the keymap lacks) a
// letter of another script is the US keyboard's letter at its place. A key
// with no Latin letter at its place (the Russian х) is read as it is.
char LetterOfPlace(const QKeyEvent& e) {
    const int k = e.key();
    const bool character = k > Qt::Key_Space && k < Qt::Key_Escape;
    if (!character || (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return 0;
    const quint32 scanCode = e.nativeScanCode();
    const auto found = FindInLayouts(scanCode, e.nativeVirtualKey());
    if (found.layout < 0) return TypesAnotherScript(e) ? UsLetterAt(scanCode) : 0;
    const KeyboardLayouts& layouts = *Layouts().layouts;
    // AltGr's levels of such a layout (€, ®) are signs of their own.
    if (layouts.IsLatin(found.layout) || found.level > 1) return 0;
    const char letter = layouts.LatinLetterAt(scanCode);
    return letter ? letter : UsLetterAt(scanCode);
}

// What the press of each physical key held down gave. The window system
// looks the release up with the modifiers held at that moment: Shift let go
// first, the AZERTY Shift+; that typed a period comes up as a semicolon.
struct PressedAs {
    int key = 0;
    char typed = 0;
    bool shifted = false;
};
std::unordered_map<quint32, PressedAs>& PressesByScanCode() {
    static std::unordered_map<quint32, PressedAs> presses;
    return presses;
}
}  // namespace

KeyEvent KeyEventFromQt(const QKeyEvent& e) {
    KeyEvent k;
    const bool keypad = IsKeypadKey(e);
    const quint32 scanCode = e.nativeScanCode();
    const int qtKey = e.key();
    int digit = -1;
    if (!keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // A key that types a digit is that digit, wherever it lies (a virtual
        // keyboard with a keymap of its own numbers its keys as it likes).
        digit = qtKey - Qt::Key_0;
    } else if (!keypad && TypesASign(qtKey)) {
        // The number row is the digit keys by its place: an AZERTY row types
        // & é " ..., a QWERTZ row's Shift level ! " §, a Czech row + ě š ...
        // A key that types a letter, a space or nothing printable (Return,
        // an arrow, an F-key) is that key wherever it lies.
        digit = NumberRowDigit(scanCode);
    }
    const char placeLetter = digit < 0 && !keypad && scanCode != 0 ? LetterOfPlace(e) : 0;
    // A real key off the number row that types a sign of the US number row
    // (the AZERTY ! $ *, the QWERTZ # *, the Spanish *) is no digit key: it
    // is a key no US key matches, answered as any key a program does not use.
    const bool unknown = digit < 0 && !placeLetter && scanCode != 0 && !keypad && IsUsDigitSymbol(qtKey);
    if (digit >= 0) {
        k.key = VK_0 + digit;
    } else if (placeLetter) {
        k.key = placeLetter;
    } else if (unknown) {
        k.key = VK_OEM_8;
    } else {
        k.key = VirtualKeyFromQt(qtKey, keypad);
    }
    k.shift = ShiftFromQt(e.modifiers());
    k.autoRepeat = e.isAutoRepeat();
    // A letter of its place typed a sign of its own, not the letter; an
    // unknown key types nothing a program reads.
    if (const QString text = e.text();
        !placeLetter && !unknown && text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7f)
        k.typed = char(text[0].unicode());
    // A punctuation sign of a real key is the US key that types it, with
    // Shift as the US keyboard needs it: whatever Shift the layout needed
    // (the AZERTY period is Shift+;, the QWERTZ apostrophe Shift+#), the
    // period is VK_OEM_PERIOD without Shift and the colon VK_OEM_1 with it,
    // on every layout as on the US one. Ctrl and Alt stay as held.
    if (scanCode != 0 && !keypad && digit < 0 && !placeLetter) {
        if (const int usShift = UsShiftOfSign(qtKey); usShift >= 0)
            k.shift = usShift ? (k.shift | ssShift) : k.shift.without(ssShift);
    }
    // A key comes up as the key it went down as, whatever modifier was let go
    // in between; its Shift is then the press's. A release whose press was
    // not seen (a virtual keyboard's first key may come as a release alone)
    // is read by itself.
    if (scanCode != 0) {
        auto& presses = PressesByScanCode();
        if (e.type() == QEvent::KeyPress) {
            presses[scanCode] = PressedAs{k.key, k.typed, k.shift.has(ssShift)};
        } else if (const auto it = presses.find(scanCode); it != presses.end()) {
            k.typed = it->second.typed;
            if (it->second.key != k.key) {
                k.key = it->second.key;
                k.shift = it->second.shifted ? (k.shift | ssShift) : k.shift.without(ssShift);
            }
            presses.erase(it);
        }
    }
    // The platforms disagree on whether a modifier's own event carries it;
    // the game sees it held on the press and let go on the release.
    ShiftState self;
    if (k.key == VK_SHIFT) self = ssShift;
    if (k.key == VK_CONTROL) self = ssCtrl;
    if (k.key == VK_MENU) self = ssAlt;
    if (!self.empty()) k.shift = e.type() == QEvent::KeyRelease ? k.shift.without(self) : (k.shift | self);
    return k;
}

void SetKeyboardLayoutsSource(std::function<std::unique_ptr<KeyboardLayouts>()> source) {
    LayoutsRead& r = Layouts();
    r.source = source ? std::move(source) : ReadX11;
    r.layouts.reset();
    r.read = false;
    r.stale = false;
    r.misses.clear();
}

void KeyboardLayoutsChanged() { Layouts().stale = true; }

QtKeyFor QtKeyFromVirtualKey(int vk) {
    if (vk >= VK_A && vk <= VK_Z) return {Qt::Key_A + (vk - VK_A), false};
    if (vk >= VK_0 && vk <= VK_9) return {Qt::Key_0 + (vk - VK_0), false};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return {Qt::Key_0 + (vk - VK_NUMPAD0), true};
    if (vk >= VK_F1 && vk <= VK_F12) return {Qt::Key_F1 + (vk - VK_F1), false};
    switch (vk) {
    case VK_ADD: return {Qt::Key_Plus, true};
    case VK_SUBTRACT: return {Qt::Key_Minus, true};
    case VK_MULTIPLY: return {Qt::Key_Asterisk, true};
    case VK_DIVIDE: return {Qt::Key_Slash, true};
    case VK_DECIMAL: return {Qt::Key_Period, true};
    case VK_BACK: return {Qt::Key_Backspace, false};
    case VK_TAB: return {Qt::Key_Tab, false};
    case VK_CLEAR: return {Qt::Key_Clear, false};
    case VK_RETURN: return {Qt::Key_Return, false};
    case VK_SHIFT: return {Qt::Key_Shift, false};
    case VK_CONTROL: return {Qt::Key_Control, false};
    case VK_MENU: return {Qt::Key_Alt, false};
    case VK_PAUSE: return {Qt::Key_Pause, false};
    case VK_CAPITAL: return {Qt::Key_CapsLock, false};
    case VK_ESCAPE: return {Qt::Key_Escape, false};
    case VK_SPACE: return {Qt::Key_Space, false};
    case VK_PRIOR: return {Qt::Key_PageUp, false};
    case VK_NEXT: return {Qt::Key_PageDown, false};
    case VK_END: return {Qt::Key_End, false};
    case VK_HOME: return {Qt::Key_Home, false};
    case VK_LEFT: return {Qt::Key_Left, false};
    case VK_UP: return {Qt::Key_Up, false};
    case VK_RIGHT: return {Qt::Key_Right, false};
    case VK_DOWN: return {Qt::Key_Down, false};
    case VK_INSERT: return {Qt::Key_Insert, false};
    case VK_DELETE: return {Qt::Key_Delete, false};
    case VK_OEM_1: return {Qt::Key_Semicolon, false};
    case VK_OEM_PLUS: return {Qt::Key_Equal, false};
    case VK_OEM_COMMA: return {Qt::Key_Comma, false};
    case VK_OEM_MINUS: return {Qt::Key_Minus, false};
    case VK_OEM_PERIOD: return {Qt::Key_Period, false};
    case VK_OEM_2: return {Qt::Key_Slash, false};
    case VK_OEM_3: return {Qt::Key_QuoteLeft, false};
    case VK_OEM_4: return {Qt::Key_BracketLeft, false};
    case VK_OEM_5: return {Qt::Key_Backslash, false};
    case VK_OEM_6: return {Qt::Key_BracketRight, false};
    case VK_OEM_7: return {Qt::Key_Apostrophe, false};
    case VK_OEM_8: return {Qt::Key_Udiaeresis, false};
    default: return {0, false};
    }
}

}  // namespace korvane
