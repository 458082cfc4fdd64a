// The spoken yes/no dialog: spoken after 300 ms, answered by bare keys.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "QtApp.h"
#include "YesNoDialog.h"

using namespace korvane;

namespace {

struct Outcome {
    int result = 0;
    QStringList spoken;
    int stops = 0;
    qint64 spokenAfterMs = -1;
};

// Shows a dialog and runs `script` on it once it is up.
Outcome AskWith(const std::function<void(YesNoDialog&)>& script, const QString& no = QStringLiteral("&No")) {
    korvane::testing::TestApp();
    Outcome out;
    QElapsedTimer clock;
    YesNoDialog dialog(
        nullptr, "End current game", "Do you really want to end this game?",
        [&](const QString& text) {
            out.spoken << text;
            out.spokenAfterMs = clock.elapsed();
        },
        [&] { ++out.stops; }, no);
    QTimer::singleShot(0, &dialog, [&] {
        clock.start();
        script(dialog);
    });
    out.result = dialog.Ask();
    return out;
}

void Later(YesNoDialog& d, int ms, std::function<void()> fn) { QTimer::singleShot(ms, &d, std::move(fn)); }

}  // namespace

TEST(YesNoDialog, SpeaksAfter300msAndBareKeysAnswer) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; int result; };
    const Case cases[] = {
        {Qt::Key_Y, Qt::NoModifier, mrYes},
        {Qt::Key_N, Qt::NoModifier, mrNo},
        {Qt::Key_Y, Qt::ShiftModifier, mrYes},
        {Qt::Key_Return, Qt::NoModifier, mrNo},
        {Qt::Key_Enter, Qt::KeypadModifier, mrNo},
    };
    for (const auto& c : cases) {
        Outcome out = AskWith([&](YesNoDialog& d) {
            Later(d, 420, [&d, c] { QTest::keyClick(&d, c.key, c.mods); });
        });
        EXPECT_EQ(out.result, c.result) << c.key;
        ASSERT_EQ(out.spoken.size(), 1) << c.key;
        EXPECT_EQ(out.spoken[0], "Do you really want to end this game?");
        EXPECT_GE(out.spokenAfterMs, 250);  // timers are not exact to the millisecond
        EXPECT_EQ(out.stops, 1);
    }
}

TEST(YesNoDialog, EarlyAnswerIsSilentEscapeAnswersNothingAndClosingSaysNo) {
    Outcome early = AskWith([](YesNoDialog& d) { QTest::keyClick(&d, Qt::Key_Y); });
    EXPECT_EQ(early.result, mrYes);
    EXPECT_TRUE(early.spoken.isEmpty());

    Outcome escape = AskWith([](YesNoDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_A);
        Later(d, 400, [&d] {
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(&d, Qt::Key_Y);
        });
    });
    EXPECT_EQ(escape.result, mrYes);

    Outcome closed = AskWith([](YesNoDialog& d) { d.close(); });
    EXPECT_EQ(closed.result, mrNo);
    EXPECT_EQ(closed.stops, 1);

    // The sliding-tile game's end dialog answers No with G, not N.
    Outcome g = AskWith([](YesNoDialog& d) {
        QTest::keyClick(&d, Qt::Key_N);
        QTest::keyClick(&d, Qt::Key_G);
    }, QStringLiteral("&Game"));
    EXPECT_EQ(g.result, mrNo);
    EXPECT_EQ(FixedQuestionText(FixedQuestion::EndGame, true),
              "Do you really want to end the current game? Hit Y to end the game. Hit G to return to the game.");
}
