// Keys, ticks and handlers around the close of the main window: what the
// player did before the close is handled first, and once the close is
// accepted nothing more reaches the form.
#include <gtest/gtest.h>

#include "TestForm.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// The test form with a start timer that greets, a key that opens the
// credits and a key that lets pending messages run inside its handler.
struct ClosingForm : TestForm {
    using TestForm::TestForm;

    GameTimer tmrStart{this};
    QString savedText;  // said on a close that saves (a program that saves on closing)
    QList<int> postedInN;

    void FormKeyUp(const KeyEvent& k) override {
        if (k.is(VK_F6)) {
            log << QStringLiteral("credits");
            ShowCredits();
            return;
        }
        if (k.is('N')) {
            log << QStringLiteral("up 78");
            for (int key : postedInN) PostKey(*this, key);
            ProcessMessages();  // the keys pressed meanwhile run inside this one
            SayTextAndWait("The new game begins.");
            log << QStringLiteral("N done");
            return;
        }
        TestForm::FormKeyUp(k);
    }
    QString SaveGameOnClose() override {
        log << QStringLiteral("saved");
        return savedText;
    }
};

class Closing : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        dialogs = 0;
        ShellPresentation::SetDialogObserver([this](QWidget* dialog) {
            ++dialogs;
            dialog->close();
        });
    }
    void TearDown() override { ShellPresentation::SetDialogObserver({}); }

    std::unique_ptr<ClosingForm> open(std::string_view program, int utteranceMs) {
        auto f = std::make_unique<ClosingForm>(program);
        f->Start();
        f->show();
        f->tmrStart.setSingleShot(true);
        f->tmrStart.setInterval(60);
        f->tmrStart.setOnTimer([p = f.get()] { p->SayTextAndWait("Welcome to Korvane Test Game."); });
        Recorder(*f).clear();
        Recorder(*f).setUtteranceMs(utteranceMs);
        return f;
    }

    int dialogs = 0;
    TempProgramFolder folder;
};

TEST_F(Closing, NothingKeptDuringTheFarewellReachesTheForm) {
    auto f = open("tallybones", 200);
    f->tmrStart.start();  // its tick falls in the farewell
    QTimer::singleShot(20, f.get(), [&] {
        PostKey(*f, 'W');      // speaks and waits
        PostKey(*f, VK_F6);    // opens the credits
        PostKey(*f, 'P');
    });
    TapKey(*f, 'Q');
    EXPECT_FALSE(f->isVisible());
    RunEventLoop(300);
    EXPECT_EQ(f->log, QStringList({"up 81"}));
    EXPECT_EQ(Recorder(*f).texts(), QStringList({"Thank you for playing Korvane Test Game."}));
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(f->tmrStart.enabled());

    // Later requests and keys find a closed window.
    f->tmrStart.start();
    f->close();
    PostKey(*f, 'P');
    RunEventLoop(150);
    EXPECT_EQ(Recorder(*f).texts().size(), 1);
    f.reset();  // the program deletes its form once the loop has ended
    RunEventLoop(50);
}

TEST_F(Closing, AQuitInsideAnotherKeysHandlerIsDecidedWhenThatHandlerHasReturned) {
    auto f = open("tallybones", 50);
    f->postedInN = {'Q', 'W', VK_F6};  // Q quits inside N's handler; W and F6 come after it
    TapKey(*f, 'N');
    EXPECT_FALSE(f->isVisible());
    RunEventLoop(200);
    EXPECT_EQ(f->log, QStringList({"up 78", "up 81", "N done"}));
    EXPECT_EQ(Recorder(*f).texts(),
              QStringList({"The new game begins.", "Thank you for playing Korvane Test Game."}));
    EXPECT_EQ(dialogs, 0);
}

// The window manager's close (the close button, the taskbar) comes while a
// key's text is being waited for, after another key was pressed.
TEST_F(Closing, TheWindowManagersCloseComesAfterTheKeysPressedBeforeIt) {
    struct Case {
        const char* program;  // saves and closes, or refuses
        QStringList log;
        QStringList texts;
        bool closed;
    };
    const Case cases[] = {
        {"sumcapture", {"up 87", "up 80", "saved"},
         {"Waiting text.", "Prompt.", "Your game has been saved. Thank you for playing Korvane Test Game."}, true},
        // Refused: the key pressed after the close is handled after the refusal.
        {"tallybones", {"up 87", "up 80", "up 65"},
         {"Waiting text.", "Prompt.", "You must use the Q key to quit the program."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        auto f = open(c.program, 150);
        f->inGame = true;
        f->savedText = QStringLiteral("Your game has been saved. ");
        f->postedInN.clear();
        QTimer::singleShot(20, f.get(), [&] {
            PostKey(*f, 'P');
            CloseFromOutside(*f);
            PostKey(*f, 'A');
        });
        TapKey(*f, 'W');
        RunEventLoopUntil([&] { return f->log.size() >= c.log.size(); }, 2000);
        RunEventLoop(100);
        EXPECT_EQ(f->log, c.log);
        EXPECT_EQ(Recorder(*f).texts(), c.texts);
        EXPECT_EQ(f->isVisible(), !c.closed);
        f->inGame = false;
    }
}

TEST_F(Closing, AReleaseStillHeldToTellAutoRepeatIsHandledBeforeTheClose) {
    auto f = open("sumcapture", 0);
    f->inGame = true;
    f->savedText = QStringLiteral("Your game has been saved. ");
    f->SetReleaseHoldMs(30);
    TapKey(*f, 'P');  // its release waits 30 ms for a press that would make it a repeat
    CloseFromOutside(*f);
    RunEventLoopUntil([&] { return !f->isVisible(); }, 1000);
    EXPECT_EQ(f->log, QStringList({"up 80", "saved"}));
    EXPECT_FALSE(f->isVisible());
}

// The player closes the window again while its close asks whether to end
// the game: the question's answer decides, as if the second close had not
// come; the window is neither destroyed behind the question nor closed
// twice.
TEST_F(Closing, ASecondCloseWhileTheCloseIsDecidedLeavesItToTheQuestion) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "ends the game" : "returns to the game");
        auto f = open("pointtricks", 20);  // asks while a game is in progress
        f->inGame = true;
        int asked = 0;
        f->confirm = [&] {
            ++asked;
            CloseFromOutside(*f);
            RunEventLoop(50);
            return answer;
        };
        int closedSignals = 0;
        QObject::connect(f.get(), &ShellWindow::closed, [&] { ++closedSignals; });
        CloseFromOutside(*f);
        RunEventLoopUntil([&] { return asked > 0; }, 1000);
        RunEventLoop(100);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(f->isVisible(), !answer);
        EXPECT_EQ(closedSignals, answer ? 1 : 0);
        EXPECT_EQ(Recorder(*f).texts(),
                  answer ? QStringList({"Thank you for playing Korvane Test Game."}) : QStringList());
        if (!answer) {
            TapKey(*f, 'P');  // the game goes on
            EXPECT_EQ(f->log, QStringList({"down 80"}));  // this program acts on the press
        }
        f->inGame = false;
    }
}

// A quit asked for inside a wait that no key or tick runs (the program's
// own, at its start): decided once the wait is over, behind what it kept.
TEST_F(Closing, AQuitDuringAWaitOutsideAnyHandlerIsDecidedAfterIt) {
    auto f = open("tallybones", 100);
    QTimer::singleShot(20, f.get(), [&] { PostKey(*f, 'P'); });  // kept by the wait
    QTimer::singleShot(50, f.get(), [&] { f->Quit(); });
    f->SayTextAndWait("Waiting text.");
    RunEventLoopUntil([&] { return !f->isVisible(); }, 1000);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->log, QStringList({"up 80"}));
    EXPECT_EQ(Recorder(*f).texts(),
              QStringList({"Waiting text.", "Prompt.", "Thank you for playing Korvane Test Game."}));
}

}  // namespace
