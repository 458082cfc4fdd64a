#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ShellTesting.h"
#include "platform/KeyMap.h"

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
