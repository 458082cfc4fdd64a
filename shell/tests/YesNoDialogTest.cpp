// The spoken yes/no dialog: spoken after 300 ms, answered by bare keys.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "QtApp.h"
#include "ModalDialog.h"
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

TEST(YesNoDialog, EarlyAnswerIsSilentAndEscapeOrTheWindowManagersCloseAnswerNothing) {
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

    // The window manager's close (the close button, Alt+F4 taken by it)
    // leaves the question open, to be answered by its keys.
    for (const auto& [key, result] : {std::pair{Qt::Key_Y, mrYes}, std::pair{Qt::Key_N, mrNo}}) {
        Outcome closed = AskWith([key](YesNoDialog& d) {
            ASSERT_NE(d.windowHandle(), nullptr);
            d.windowHandle()->close();  // delivered as the window manager's close
            d.close();
            Later(d, 50, [&d, key] {
                EXPECT_TRUE(d.isVisible());
                QTest::keyClick(&d, key);
            });
        });
        EXPECT_EQ(closed.result, result) << key;
        EXPECT_EQ(closed.stops, 1);
    }
    // The fixed dialogs take it as No.
    Outcome fixed = AskWith([](YesNoDialog& d) {
        d.SetCloseAnswers(mrNo);
        d.windowHandle()->close();
    });
    EXPECT_EQ(fixed.result, mrNo);
    EXPECT_EQ(fixed.stops, 1);

    // The sliding-tile game's end dialog answers No with G, not N.
    Outcome g = AskWith([](YesNoDialog& d) {
        QTest::keyClick(&d, Qt::Key_N);
        QTest::keyClick(&d, Qt::Key_G);
    }, QStringLiteral("&Game"));
    EXPECT_EQ(g.result, mrNo);
    EXPECT_EQ(FixedQuestionText(FixedQuestion::EndGame, true),
              "Do you really want to end the current game? Hit Y to end the game. Hit G to return to the game.");
}

// A game's own question: its answers, its delay, the answering key taken
// whole, F2, and no way out but an answer.
TEST(YesNoDialog, AGamesChoiceTakesItsKeyWholeAndCannotBeDismissed) {
    korvane::testing::TestApp();
    auto ask = [](const std::function<void(YesNoDialog&)>& script, QStringList& spoken, int& repeats) {
        DialogChoice c;
        c.title = "Select game type";
        c.text = "Please select the type of game you want to play.";
        c.spoken = "Hit S for a Short game. Hit L for a Long game.";
        c.answers = {{"&Short", Qt::Key_S, 1}, {"&Long", Qt::Key_L, 2}};
        c.promptDelayMs = 250;
        c.answerOnRelease = true;
        c.closable = false;
        c.repeatLastText = [&repeats] { ++repeats; };
        YesNoDialog dialog(nullptr, c, [&spoken](const QString& t) { spoken << t; }, [] {});
        QTimer::singleShot(0, &dialog, [&] { script(dialog); });
        return dialog.Ask();
    };
    QStringList spoken;
    int repeats = 0;
    // Pressed before the prompt: nothing is answered until the key comes up.
    const int early = ask([](YesNoDialog& d) {
        QTest::keyPress(&d, Qt::Key_S);
        Later(d, 50, [&d] {
            EXPECT_TRUE(d.isVisible());
            d.close();  // no way out but an answer
            QTest::keyClick(&d, Qt::Key_Escape);
            QTest::keyPress(&d, Qt::Key_L);  // already answered: ignored
            EXPECT_TRUE(d.isVisible());
            QTest::keyRelease(&d, Qt::Key_S);
        });
    }, spoken, repeats);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(spoken.isEmpty());

    const int later = ask([](YesNoDialog& d) {
        Later(d, 350, [&d] {
            QTest::keyClick(&d, Qt::Key_F2);
            QTest::keyClick(&d, Qt::Key_F2, Qt::ShiftModifier);
            QTest::keyClick(&d, Qt::Key_L);
        });
    }, spoken, repeats);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(spoken, QStringList({"Hit S for a Short game. Hit L for a Long game.",
                                   "Hit S for a Short game. Hit L for a Long game."}));
    EXPECT_EQ(repeats, 1);
    // A click answers at once; Enter answers the focused (first) button.
    EXPECT_EQ(ask([](YesNoDialog& d) { d.buttons[1]->click(); }, spoken, repeats), 2);
    EXPECT_EQ(ask([](YesNoDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, spoken, repeats), 1);
}

// Without a window manager the keyboard falls to the screen's root when a
// dialog goes; here another window takes it meanwhile.
TEST(ModalDialog, TheKeyboardGoesBackToTheWindowTheDialogBelongsTo) {
    korvane::testing::TestApp();
    QWidget owner, elsewhere;
    owner.show();
    elsewhere.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QDialog dialog(&owner);
    QObject::connect(&dialog, &QDialog::finished, [&elsewhere] { elsewhere.activateWindow(); });
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.accept();
    });
    EXPECT_EQ(ExecModal(dialog), int(QDialog::Accepted));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner, 500));
    EXPECT_EQ(QApplication::activeWindow(), &owner);
}
