#include <gtest/gtest.h>

#include <QKeyEvent>

#include <cctype>

#include "ShellTesting.h"
#include "platform/KeyMap.h"
#include "platform/KeyboardLayouts.h"

using namespace korvane;

TEST(KeyMap, QtKeysToVirtualKeys) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    struct Case {
        int qt;
        bool keypad;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 65},         {Qt::Key_Z, false, 90},          {Qt::Key_0, false, 48},
        {Qt::Key_9, false, 57},         {Qt::Key_0, true, 96},           {Qt::Key_9, true, 105},
        {Qt::Key_Plus, true, 107},      {Qt::Key_Minus, true, 109},      {Qt::Key_Asterisk, true, 106},
        {Qt::Key_Slash, true, 111},     {Qt::Key_Period, true, 110},     {Qt::Key_Minus, false, 189},
        {Qt::Key_Plus, false, 187},     {Qt::Key_Equal, false, 187},     {Qt::Key_F1, false, 112},
        {Qt::Key_F12, false, 123},      {Qt::Key_Escape, false, 27},     {Qt::Key_Return, false, 13},
        {Qt::Key_Enter, true, 13},      {Qt::Key_Space, false, 32},      {Qt::Key_Left, false, 37},
        {Qt::Key_Down, true, 40},       {Qt::Key_Exclam, false, 49},     {Qt::Key_ParenRight, false, 48},
        {Qt::Key_Shift, false, 16},     {Qt::Key_Control, false, 17},    {Qt::Key_Alt, false, 18},
        {Qt::Key_Backtab, false, 9},    {Qt::Key_Question, false, 191},  {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qt, c.keypad), c.vk) << std::hex << c.qt;
}

TEST(KeyMap, EveryVirtualKeyRoundTrips) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    std::vector<int> keys = {8, 9, 13, 16, 17, 18, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46,
                             106, 107, 109, 110, 111, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
    for (int k = 48; k <= 57; ++k) keys.push_back(k);
    for (int k = 65; k <= 90; ++k) keys.push_back(k);
    for (int k = 96; k <= 105; ++k) keys.push_back(k);
    for (int k = 112; k <= 123; ++k) keys.push_back(k);
    keys.push_back(VK_OEM_8);
    for (int vk : keys) {
        const QtKeyFor q = QtKeyFromVirtualKey(vk);
        EXPECT_EQ(VirtualKeyFromQt(q.key, q.keypad), vk) << vk;
    }
}

TEST(KeyMap, ModifierAloneAndShiftSet) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QKeyEvent ctrlShiftF7(QEvent::KeyRelease, Qt::Key_F7, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(KeyEventFromQt(shiftDown).key, VK_SHIFT);
    EXPECT_EQ(KeyEventFromQt(shiftDown).shift, ssShift);
    EXPECT_EQ(KeyEventFromQt(shiftUp).shift, ssNone);
    const KeyEvent k = KeyEventFromQt(ctrlShiftF7);
    EXPECT_FALSE(k.is(VK_F7, ssShift));  // compared whole
    EXPECT_TRUE(k.is(VK_F7, ssShift | ssCtrl));
    EXPECT_TRUE(k.shift.has(ssShift));
}

namespace {
// A key event as the window system hands it: X keycode (the Wayland plugin
// gives the same), keysym, the character typed and the modifiers.
QKeyEvent NativeKey(int qtKey, Qt::KeyboardModifiers mods, quint32 scanCode, quint32 keysym, const QString& text) {
    return QKeyEvent(QEvent::KeyPress, qtKey, mods, scanCode, keysym, 0, text);
}

// Qt's key for a typed character: its upper case.
int QtKeyOf(QChar c) { return c.toUpper().unicode(); }
}  // namespace

TEST(KeyMap, NumberRowByPlaceKeypadByKeysym) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    // What the keys 1 .. 9, 0 of the number row (keycodes 10 .. 19) type
    // without and with Shift.
    struct Layout {
        const char* name;
        QString plain;
        QString shifted;
    };
    const Layout layouts[] = {
        {"us", QStringLiteral("1234567890"), QStringLiteral("!@#$%^&*()")},
        {"fr", QString::fromUtf8("&é\"'(-è_çà"), QStringLiteral("1234567890")},
        {"de", QStringLiteral("1234567890"), QString::fromUtf8("!\"§$%&/()=")},
        {"cz", QString::fromUtf8("+ěščřžýáíé"), QStringLiteral("1234567890")},
    };
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier,
                                          Qt::ControlModifier | Qt::AltModifier};
    for (const Layout& l : layouts) {
        for (int i = 0; i < 10; ++i) {
            const int digit = (i + 1) % 10;
            for (Qt::KeyboardModifiers mods : held) {
                for (bool shift : {false, true}) {
                    const QChar c = (shift ? l.shifted : l.plain)[i];
                    const Qt::KeyboardModifiers m = mods | (shift ? Qt::ShiftModifier : Qt::NoModifier);
                    const KeyEvent k = KeyEventFromQt(NativeKey(QtKeyOf(c), m, quint32(10 + i), c.unicode(), c));
                    EXPECT_EQ(k.key, VK_0 + digit) << l.name << " keycode " << 10 + i << " shift " << shift;
                    EXPECT_EQ(k.shift, ShiftFromQt(m)) << l.name << " keycode " << 10 + i;
                    EXPECT_EQ(k.typed, c.unicode() < 0x7f ? char(c.unicode()) : 0) << l.name << " keycode " << 10 + i;
                }
            }
        }
    }

    // Other keys of those layouts: letters as the layout has them; a symbol
    // a US keyboard has over a digit is no digit key elsewhere but a key no
    // program binds, which types nothing a program reads.
    struct Case {
        const char* layout;
        quint32 scanCode;
        QString typed;
        Qt::KeyboardModifiers mods;
        int vk;
    };
    const Case others[] = {
        {"fr", 24, QStringLiteral("a"), Qt::NoModifier, VK_A},
        {"fr", 38, QStringLiteral("Q"), Qt::ShiftModifier, 'Q'},
        {"fr", 58, QStringLiteral(","), Qt::NoModifier, VK_OEM_COMMA},
        {"fr", 20, QStringLiteral(")"), Qt::NoModifier, VK_OEM_8},
        {"fr", 21, QStringLiteral("="), Qt::NoModifier, VK_OEM_PLUS},
        {"fr", 51, QStringLiteral("*"), Qt::NoModifier, VK_OEM_8},
        {"fr", 61, QStringLiteral("!"), Qt::NoModifier, VK_OEM_8},
        {"fr", 61, QStringLiteral("!"), Qt::ControlModifier, VK_OEM_8},
        {"fr", 35, QStringLiteral("$"), Qt::NoModifier, VK_OEM_8},
        {"de", 29, QStringLiteral("z"), Qt::NoModifier, VK_Z},
        {"de", 52, QStringLiteral("y"), Qt::NoModifier, 'Y'},
        {"de", 35, QStringLiteral("*"), Qt::ShiftModifier, VK_OEM_8},
        {"de", 51, QStringLiteral("#"), Qt::NoModifier, VK_OEM_8},
        {"de", 24, QStringLiteral("@"), Qt::NoModifier, VK_OEM_8},  // AltGr+Q
        {"de", 61, QStringLiteral("-"), Qt::NoModifier, VK_OEM_MINUS},
        {"es", 35, QStringLiteral("*"), Qt::ShiftModifier, VK_OEM_8},
        {"cz", 29, QStringLiteral("z"), Qt::NoModifier, VK_Z},
        {"cz", 35, QStringLiteral(")"), Qt::NoModifier, VK_OEM_8},
        {"us", 20, QStringLiteral("-"), Qt::NoModifier, VK_OEM_MINUS},
        // A virtual keyboard's own keymap may put letters on those keycodes.
        {"virtual", 10, QStringLiteral("w"), Qt::NoModifier, 'W'},
        {"virtual", 19, QStringLiteral("A"), Qt::ShiftModifier, VK_A},
        {"us", 17, QStringLiteral("*"), Qt::ShiftModifier, '8'},
        // Made by a program, without a scan code: read as on a US keyboard.
        {"us", 0, QStringLiteral("*"), Qt::ShiftModifier, '8'},
        {"us", 0, QStringLiteral("!"), Qt::ShiftModifier, '1'},
    };
    for (const Case& c : others) {
        const KeyEvent k = KeyEventFromQt(NativeKey(QtKeyOf(c.typed[0]), c.mods, c.scanCode, c.typed[0].unicode(), c.typed));
        EXPECT_EQ(k.key, c.vk) << c.layout << " keycode " << c.scanCode << " " << c.typed.toStdString();
        EXPECT_EQ(k.shift, ShiftFromQt(c.mods)) << c.layout << " keycode " << c.scanCode;
        EXPECT_EQ(k.typed, c.vk == VK_OEM_8 ? 0 : c.typed[0].toLatin1()) << c.layout << " keycode " << c.scanCode;
    }

    // Every keypad key, with Num Lock on and off as the keysym tells, as X
    // hands it (keypad modifier) and as Wayland does (no modifier). Either
    // way its keycode is off the number row.
    struct Pad {
        quint32 scanCode;
        quint32 keysym;
        int qtKey;
        int vk;
    };
    const Pad pad[] = {
        {90, 0xffb0, Qt::Key_0, VK_NUMPAD0},        {87, 0xffb1, Qt::Key_1, VK_NUMPAD0 + 1},
        {88, 0xffb2, Qt::Key_2, VK_NUMPAD0 + 2},    {89, 0xffb3, Qt::Key_3, VK_NUMPAD0 + 3},
        {83, 0xffb4, Qt::Key_4, VK_NUMPAD0 + 4},    {84, 0xffb5, Qt::Key_5, VK_NUMPAD0 + 5},
        {85, 0xffb6, Qt::Key_6, VK_NUMPAD0 + 6},    {79, 0xffb7, Qt::Key_7, VK_NUMPAD0 + 7},
        {80, 0xffb8, Qt::Key_8, VK_NUMPAD0 + 8},    {81, 0xffb9, Qt::Key_9, VK_NUMPAD9},
        {91, 0xffae, Qt::Key_Period, VK_DECIMAL},   {91, 0xffac, Qt::Key_Comma, VK_DECIMAL},
        {106, 0xffaf, Qt::Key_Slash, VK_DIVIDE},    {63, 0xffaa, Qt::Key_Asterisk, VK_MULTIPLY},
        {82, 0xffad, Qt::Key_Minus, VK_SUBTRACT},   {86, 0xffab, Qt::Key_Plus, VK_ADD},
        {104, 0xff8d, Qt::Key_Enter, VK_RETURN},    {90, 0xff9e, Qt::Key_Insert, VK_INSERT},
        {87, 0xff9c, Qt::Key_End, VK_END},          {88, 0xff99, Qt::Key_Down, VK_DOWN},
        {89, 0xff9b, Qt::Key_PageDown, VK_NEXT},    {83, 0xff96, Qt::Key_Left, VK_LEFT},
        {84, 0xff9d, Qt::Key_Clear, VK_CLEAR},      {85, 0xff98, Qt::Key_Right, VK_RIGHT},
        {79, 0xff95, Qt::Key_Home, VK_HOME},        {80, 0xff97, Qt::Key_Up, VK_UP},
        {81, 0xff9a, Qt::Key_PageUp, VK_PRIOR},     {91, 0xff9f, Qt::Key_Delete, VK_DELETE},
    };
    for (const Pad& p : pad) {
        const QString text = p.qtKey < 0x80 ? QString(QChar(p.qtKey)) : QString();
        for (Qt::KeyboardModifiers platform : {Qt::KeyboardModifiers(Qt::KeypadModifier), Qt::KeyboardModifiers()}) {
            for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
                const KeyEvent k = KeyEventFromQt(NativeKey(p.qtKey, platform | mods, p.scanCode, p.keysym, text));
                EXPECT_EQ(k.key, p.vk) << std::hex << "keysym 0x" << p.keysym << " keypad modifier " << bool(platform);
                EXPECT_EQ(k.shift, ShiftFromQt(mods)) << std::hex << "keysym 0x" << p.keysym;
            }
        }
    }
}

TEST(KeyMap, PunctuationIsTheUsKeyThatTypesIt) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    // A sign is its US key with Shift as the US keyboard needs it, whatever
    // Shift the layout needed; Ctrl and Alt stay as held.
    struct Case {
        const char* layout;
        quint32 scanCode;
        QString typed;
        Qt::KeyboardModifiers mods;
        int vk;
        ShiftState shift;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, none = Qt::NoModifier;
    const Case cases[] = {
        {"fr", 59, QStringLiteral("."), shift, VK_OEM_PERIOD, ssNone},
        {"fr", 59, QStringLiteral("."), shift | Qt::ControlModifier, VK_OEM_PERIOD, ssCtrl},
        {"fr", 59, QStringLiteral(";"), none, VK_OEM_1, ssNone},
        {"fr", 60, QStringLiteral(":"), none, VK_OEM_1, ssShift},
        {"fr", 60, QStringLiteral("/"), shift, VK_OEM_2, ssNone},
        {"de", 51, QStringLiteral("'"), shift, VK_OEM_7, ssNone},
        {"de", 51, QStringLiteral("'"), shift | Qt::ControlModifier, VK_OEM_7, ssCtrl},
        {"de", 59, QStringLiteral(";"), shift, VK_OEM_1, ssNone},
        {"de", 60, QStringLiteral(":"), shift, VK_OEM_1, ssShift},
        {"de", 35, QStringLiteral("+"), none, VK_OEM_PLUS, ssShift},
        {"cz", 51, QStringLiteral("'"), shift, VK_OEM_7, ssNone},
        {"cz", 60, QStringLiteral("."), none, VK_OEM_PERIOD, ssNone},
        // The US keyboard as before: Shift+period is VK_OEM_PERIOD with Shift.
        {"us", 60, QStringLiteral("."), none, VK_OEM_PERIOD, ssNone},
        {"us", 60, QStringLiteral(">"), shift, VK_OEM_PERIOD, ssShift},
        {"us", 47, QStringLiteral(":"), shift, VK_OEM_1, ssShift},
        {"us", 48, QStringLiteral("\""), shift, VK_OEM_7, ssShift},
        {"us", 48, QStringLiteral("'"), Qt::ControlModifier, VK_OEM_7, ssCtrl},
        // Made by a program, without a scan code: as given.
        {"us", 0, QStringLiteral(";"), shift, VK_OEM_1, ssShift},
    };
    for (const Case& c : cases) {
        const char16_t sign = c.typed[0].unicode();
        const KeyEvent k = KeyEventFromQt(NativeKey(sign, c.mods, c.scanCode, sign, c.typed));
        EXPECT_EQ(k.key, c.vk) << c.layout << " keycode " << c.scanCode << " " << c.typed.toStdString();
        EXPECT_EQ(k.shift, c.shift) << c.layout << " keycode " << c.scanCode << " " << c.typed.toStdString();
        EXPECT_EQ(k.typed, c.typed[0].toLatin1()) << c.layout << " keycode " << c.scanCode;
    }

    // Shift let go before the key: the window system hands the release over
    // as the key's unshifted sign; it is still the key pressed.
    struct Chord {
        const char* layout;
        quint32 scanCode;
        QChar pressed;
        QChar released;
        int vk;
        ShiftState shift;
    };
    const Chord chords[] = {
        {"fr", 59, QLatin1Char('.'), QLatin1Char(';'), VK_OEM_PERIOD, ssNone},
        {"de", 51, QLatin1Char('\''), QLatin1Char('#'), VK_OEM_7, ssNone},
        {"de", 60, QLatin1Char(':'), QLatin1Char('.'), VK_OEM_1, ssShift},
    };
    for (const Chord& c : chords) {
        const QKeyEvent press(QEvent::KeyPress, c.pressed.unicode(), shift, c.scanCode, c.pressed.unicode(), 0,
                              QString(c.pressed));
        const QKeyEvent release(QEvent::KeyRelease, c.released.unicode(), none, c.scanCode, c.released.unicode(), 0,
                                QString(c.released));
        const KeyEvent down = KeyEventFromQt(press), up = KeyEventFromQt(release);
        EXPECT_EQ(down.key, c.vk) << c.layout << " " << c.pressed.toLatin1();
        EXPECT_EQ(up.key, c.vk) << c.layout << " " << c.pressed.toLatin1();
        EXPECT_EQ(up.shift, c.shift) << c.layout << " " << c.pressed.toLatin1();
        EXPECT_EQ(up.typed, c.pressed.toLatin1()) << c.layout;
    }
}

TEST(KeyMap, VirtualKeyboardKeysOnTheNumberRowCodes) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    // A virtual keyboard with a keymap of its own gives its keys the codes
    // 9 up, the number row's among them: a key that types no sign, or a
    // space, is itself; a key that types a digit is that digit.
    struct Case {
        quint32 scanCode;
        quint32 keysym;
        int qtKey;
        QString text;
        int vk;
    };
    const Case cases[] = {
        {10, 0xff53, Qt::Key_Right, {}, VK_RIGHT},
        {11, 0xff51, Qt::Key_Left, {}, VK_LEFT},
        {12, 0xff0d, Qt::Key_Return, QStringLiteral("\r"), VK_RETURN},
        {13, 0xff08, Qt::Key_Backspace, QStringLiteral("\b"), VK_BACK},
        {14, 0xffff, Qt::Key_Delete, QStringLiteral("\x7f"), VK_DELETE},
        {15, 0xffbe, Qt::Key_F1, {}, VK_F1},
        {19, 0xffc9, Qt::Key_F12, {}, VK_F12},
        {16, 0xff1b, Qt::Key_Escape, QStringLiteral("\x1b"), VK_ESCAPE},
        {17, 0xff09, Qt::Key_Tab, QStringLiteral("\t"), VK_TAB},
        {18, 0x20, Qt::Key_Space, QStringLiteral(" "), VK_SPACE},
        {18, 0xffe1, Qt::Key_Shift, {}, VK_SHIFT},
        {10, 0x37, Qt::Key_7, QStringLiteral("7"), '7'},
        {19, 0x31, Qt::Key_1, QStringLiteral("1"), '1'},
        {25, 0x33, Qt::Key_3, QStringLiteral("3"), '3'},
    };
    for (const Case& c : cases) {
        const KeyEvent k = KeyEventFromQt(NativeKey(c.qtKey, Qt::NoModifier, c.scanCode, c.keysym, c.text));
        EXPECT_EQ(k.key, c.vk) << "keycode " << c.scanCode << std::hex << " keysym 0x" << c.keysym;
    }

    // Its first key may come as a release alone, on a code whose earlier
    // key went down and up: it is read by itself.
    const auto release = [](int qtKey, quint32 scanCode, quint32 keysym) {
        return KeyEventFromQt(QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, scanCode, keysym, 0, QString()));
    };
    KeyEventFromQt(NativeKey(Qt::Key_Delete, Qt::NoModifier, 9, 0xffff, QStringLiteral("\x7f")));
    EXPECT_EQ(release(Qt::Key_Delete, 9, 0xffff).key, VK_DELETE);
    EXPECT_EQ(release(Qt::Key_Right, 9, 0xff53).key, VK_RIGHT);
}

namespace {
// Reads the layouts a test names instead of the X server's while it lives.
struct LayoutsForTest {
    explicit LayoutsForTest(std::function<std::unique_ptr<KeyboardLayouts>()> source) {
        SetKeyboardLayoutsSource(std::move(source));
    }
    explicit LayoutsForTest(const char* layouts, const char* variants = "")
        : LayoutsForTest([=] { return KeyboardLayouts::FromNames(layouts, variants); }) {}
    ~LayoutsForTest() { SetKeyboardLayoutsSource({}); }
};

// The layouts setxkbmap gives now, which the test changes as the program
// runs, and how often the key map has read them.
struct ChangingLayouts {
    explicit ChangingLayouts(const char* first) : current(first) {}
    const char* current;
    int reads = 0;
    const LayoutsForTest source{[this] {
        ++reads;
        return KeyboardLayouts::FromNames(current);
    }};
};

// A key as the window system hands it on a layout: keycode, keysym, the
// character typed, the modifiers. Qt's key is the character's upper case,
// or the Latin letter Qt itself resolves with Ctrl (latinKey).
struct LayoutKey {
    const char* layouts;  // "ru,us", "ru,us:,dvorak" with variants; nullptr: no keymap (Wayland, offscreen)
    quint32 scanCode;
    quint32 keysym;
    const char* text;  // UTF-8
    Qt::KeyboardModifiers mods;
    int vk;
    ShiftState shift;
    int latinKey = 0;
};

KeyEvent Press(const LayoutKey& c) {
    const QString text = QString::fromUtf8(c.text);
    const int qtKey = c.latinKey ? c.latinKey : QtKeyOf(text[0]);
    return KeyEventFromQt(NativeKey(qtKey, c.mods, c.scanCode, c.keysym, text));
}
}  // namespace

TEST(KeyMap, LettersOfAnotherScriptAreTheLettersOfTheirPlace) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const LayoutKey cases[] = {
        // Russian alone: the US letters of the places. х has no letter at
        // its place ([ on US): a sign of its own. The period stays a sign.
        {"ru", 57, 0x6d4, "т", none, 'N', ssNone},
        {"ru", 57, 0x6f4, "Т", shift, 'N', ssShift},
        {"ru", 24, 0x6ca, "й", none, 'Q', ssNone},
        {"ru", 24, 0x6ca, "й", ctrl, 'Q', ssCtrl, Qt::Key_Q},
        {"ru", 34, 0x6c8, "х", none, VK_OEM_8, ssNone},
        {"ru", 61, 0x2e, ".", none, VK_OEM_PERIOD, ssNone},
        // Greek: its Q place types ; and : and is still Q; AltGr's € on E
        // is a sign of its own.
        {"gr", 57, 0x7ed, "ν", none, 'N', ssNone},
        {"gr", 24, 0x3b, ";", none, 'Q', ssNone},
        {"gr", 24, 0x3a, ":", shift, 'Q', ssShift},
        {"gr", 26, 0x20ac, "€", none, VK_OEM_8, ssNone},
        // With a Latin group: the letter that group has at the place (AZERTY
        // A on the US Q place, Dvorak B on N), whichever group is first.
        {"ru,us", 57, 0x6d4, "т", none, 'N', ssNone},
        {"ru,us", 34, 0x5b, "[", none, VK_OEM_4, ssNone},
        {"fr,ru", 24, 0x6ca, "й", none, 'A', ssNone},
        {"ru,us", 57, 0x6e, "n", none, 'N', ssNone},
        {"ru,us:,dvorak", 57, 0x6d4, "т", none, 'B', ssNone},
        // A Latin layout's own signs: ü, ß, ñ, AltGr's µ are no letters; a
        // dead key is still none.
        {"de", 34, 0xfc, "ü", none, VK_OEM_8, ssNone},
        {"de", 34, 0xdc, "Ü", shift, VK_OEM_8, ssShift},
        {"de", 20, 0xdf, "ß", none, VK_OEM_8, ssNone},
        {"de", 58, 0xb5, "µ", none, VK_OEM_8, ssNone},
        {"de", 29, 0x7a, "z", none, 'Z', ssNone},
        {"es", 47, 0xf1, "ñ", none, VK_OEM_8, ssNone},
        {"es", 47, 0xf1, "ñ", ctrl, VK_OEM_8, ssCtrl},
        // No keymap: a letter of another script is the US letter of its
        // place; a sign is read as it is (the Greek ; cannot be told).
        {nullptr, 57, 0x6d4, "т", none, 'N', ssNone},
        {nullptr, 57, 0x7ed, "ν", shift, 'N', ssShift},
        {nullptr, 34, 0x6c8, "х", none, VK_OEM_8, ssNone},
        {nullptr, 24, 0x3b, ";", none, VK_OEM_1, ssNone},
        {nullptr, 34, 0xfc, "ü", none, VK_OEM_8, ssNone},
        {nullptr, 58, 0xb5, "µ", none, VK_OEM_8, ssNone},
        {nullptr, 0, 0, "т", none, VK_OEM_8, ssNone},
    };
    for (const LayoutKey& c : cases) {
        const LayoutsForTest layouts([&]() -> std::unique_ptr<KeyboardLayouts> {
            if (!c.layouts) return nullptr;
            // "ru,us:,dvorak": the layouts, then their variants.
            const std::string names = c.layouts;
            const auto colon = names.find(':');
            if (colon == std::string::npos) return KeyboardLayouts::FromNames(names);
            return KeyboardLayouts::FromNames(names.substr(0, colon), names.substr(colon + 1));
        });
        const KeyEvent k = Press(c);
        const std::string what = std::string(c.layouts ? c.layouts : "no keymap") + " keycode " +
                                 std::to_string(c.scanCode) + " " + c.text;
        EXPECT_EQ(k.key, c.vk) << what;
        EXPECT_EQ(k.shift, c.shift) << what;
        // typed is the US sign typed, none for a letter read by its place.
        const bool usSign = static_cast<unsigned char>(c.text[0]) < 0x7f;
        const bool byPlace = c.vk >= VK_A && c.vk <= VK_Z && std::toupper(c.text[0]) != c.vk;
        EXPECT_EQ(k.typed, usSign && !byPlace ? c.text[0] : 0) << what;
    }
}

TEST(KeyMap, LayoutsAreReadAgainWhenAKeyShowsTheyChanged) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    // setxkbmap us, then ru, while the program runs.
    ChangingLayouts layouts("us");
    const char*& current = layouts.current;
    const int& reads = layouts.reads;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    EXPECT_EQ(Press({"us", 34, 0x5b, "[", none, 0, ssNone}).key, VK_OEM_4);
    EXPECT_EQ(Press({"us", 35, 0x5d, "]", none, 0, ssNone}).key, VK_OEM_6);
    EXPECT_EQ(reads, 1);
    current = "ru";
    EXPECT_EQ(Press({"ru", 57, 0x6d4, "т", none, 0, ssNone}).key, 'N');
    EXPECT_EQ(Press({"ru", 24, 0x6ca, "й", none, 0, ssNone}).key, 'Q');
    EXPECT_EQ(reads, 2);
    // A keysym no layout has on its key (a tool's keycode remapped for a
    // moment) is read again once, then taken as it is.
    EXPECT_EQ(Press({"ru", 24, 0x3b, ";", none, 0, ssNone}).key, VK_OEM_1);
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(Press({"ru", 24, 0x3b, ";", none, 0, ssNone}).key, VK_OEM_1);
    EXPECT_EQ(reads, 3);
}

TEST(KeyMap, LayoutsAreReadAgainWhenTheWindowSystemSaysTheyChanged) {
    korvane::testing::EnsureApp();  // key events belong to a keyboard device, which the application owns
    // setxkbmap ru,us, then ru,de, then ru,fr while the program runs: only
    // the Latin partner changes, so every Cyrillic keysym is still where
    // the keymap read first has it; the window system's word tells.
    ChangingLayouts layouts("ru,us");
    const char*& current = layouts.current;
    const int& reads = layouts.reads;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const LayoutKey en{"", 29, 0x6ce, "н", none, 0, ssNone};  // the US Y place, QWERTZ's Z
    const LayoutKey ya{"", 52, 0x6d1, "я", none, 0, ssNone};  // the US Z place, QWERTZ's Y
    const LayoutKey shorti{"", 24, 0x6ca, "й", none, 0, ssNone};  // the US Q place, AZERTY's A
    const LayoutKey ef{"", 38, 0x6c6, "ф", none, 0, ssNone};  // the US A place, AZERTY's Q
    EXPECT_EQ(Press(en).key, 'Y');
    EXPECT_EQ(Press(ya).key, 'Z');
    current = "ru,de";
    // Said several times for one change (a notify per part of the keymap):
    // read once, at the next key.
    KeyboardLayoutsChanged();
    KeyboardLayoutsChanged();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Press(en).key, 'Z');
    EXPECT_EQ(Press(ya).key, 'Y');
    EXPECT_EQ(reads, 2);
    current = "ru,fr";
    KeyboardLayoutsChanged();
    EXPECT_EQ(Press(shorti).key, 'A');
    EXPECT_EQ(Press(ef).key, 'Q');
    EXPECT_EQ(Press(en).key, 'Y');
    EXPECT_EQ(reads, 3);
}
