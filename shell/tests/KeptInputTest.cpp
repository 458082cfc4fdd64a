// What the player does while the program is busy speaking: keys and the
// window manager's closes are kept in the order they came and handled after
// the wait, a close is decided in its turn (once, and after a question or
// the credits that are open), and a question opened by a kept key is asked
// and takes the keys after it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "TestForm.h"
#include "YesNoDialog.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// A voice whose texts end on a thread of their own some milliseconds later,
// which reports the end through the event loop, as the speech server's
// client library does.
class ThreadedVoice : public Voice {
public:
    explicit ThreadedVoice(int ms) : ms_(ms) {}
    void speak(const QString& text) override {
        texts << text;
        ++state_->speaking;
        const unsigned generation = state_->generation;
        std::thread([state = state_, generation, ms = ms_] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, generation] {
                    if (state->generation == generation && state->speaking > 0) --state->speaking;
                },
                Qt::QueuedConnection);
        }).detach();
    }
    void stop() override {
        ++state_->generation;
        state_->speaking = 0;
    }
    bool isSpeaking() const override { return state_->speaking > 0; }
    QString kind() const override { return QStringLiteral("threaded"); }

    QStringList texts;

private:
    struct State {
        int speaking = 0;
        unsigned generation = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    int ms_;
};

// E asks whether to end the game; F6 shows the credits.
struct KeptForm : TestForm {
    using TestForm::TestForm;
    void FormKeyUp(const KeyEvent& k) override {
        if (k.is('E')) {
            log << QStringLiteral("asks");
            SayText(AskYesNo(QStringLiteral("End"), QStringLiteral("End the game?"), answerOnRelease) == mrYes
                        ? "Game ended."
                        : "Continue.");
            return;
        }
        if (k.is(VK_F6)) {
            ShowCredits();
            return;
        }
        TestForm::FormKeyUp(k);
    }
    bool answerOnRelease = false;  // the question takes its answering key's release too
    // A refusal of the game's own, spoken without waiting for it.
    QString refusal;
    void RefuseClose() override {
        if (refusal.isEmpty()) TestForm::RefuseClose();
        else SayText(refusal);
    }
    QString SaveGameOnClose() override {
        log << QStringLiteral("saved");
        return QStringLiteral("Your game has been saved. ");
    }
};

const QString kRefusal = QStringLiteral("You must use the Q key to quit the program.");
const QString kFarewell = QStringLiteral("Thank you for playing Korvane Test Game.");

class KeptInput : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override { ShellPresentation::SetDialogObserver({}); }

    std::unique_ptr<KeptForm> open(std::string_view program, int utteranceMs) {
        auto f = std::make_unique<KeptForm>(program);
        f->Start();
        f->show();
        Recorder(*f).clear();
        Recorder(*f).setUtteranceMs(utteranceMs);
        return f;
    }
    // During the wait of W's text, after ms.
    static void During(KeptForm& f, int ms, std::function<void()> what) { QTimer::singleShot(ms, &f, std::move(what)); }

    TempProgramFolder folder;
};

// The first kept key speaks and waits, and is handed on by its release,
// which was held to tell auto-repeat: the texts end on another thread, and
// every wait ends and every key is answered with no later event.
TEST_F(KeptInput, EveryWaitEndsWhereverTheKeyThatWaitsIsHandedOnFrom) {
    auto f = open("tallybones", 0);
    auto* voice = new ThreadedVoice(30);
    f->setVoice(std::unique_ptr<Voice>(voice));
    f->SetReleaseHoldMs(30);
    During(*f, 10, [&] {
        PostKey(*f, 'W');
        PostKey(*f, 'P');
        PostKey(*f, 'A');
        PostKey(*f, 'W');
    });
    f->SayTextAndWait("Waiting text.");
    EXPECT_TRUE(RunEventLoopUntil([&] { return f->log.size() == 4 && !voice->isSpeaking(); }, 3000));
    EXPECT_EQ(f->log, QStringList({"up 87", "up 80", "up 65", "up 87"}));
    EXPECT_EQ(voice->texts, QStringList({"Waiting text.", "Waiting text.", "Prompt.", "Waiting text."}));
}

// A game timer's tick after a key whose release is held to tell
// auto-repeat comes after that release, whether the tick was kept during
// the wait or falls while the release is held.
TEST_F(KeptInput, ATickAfterAKeyComesAfterTheKeysHeldRelease) {
    for (const int tickMs : {30, 100}) {
        SCOPED_TRACE(tickMs == 30 ? "the tick kept in the wait" : "the tick while the release is held");
        auto f = open("tallybones", 0);
        f->setVoice(std::unique_ptr<Voice>(new ThreadedVoice(60)));
        f->SetReleaseHoldMs(200);
        GameTimer timer(f.get(), tickMs, true);
        timer.setOnTimer([&] { f->log << QStringLiteral("tick"); });
        During(*f, 5, [&] {
            PostKey(*f, 'P');
            timer.start();
        });
        f->SayTextAndWait("Waiting text.");
        RunEventLoopUntil([&] { return f->log.size() >= 2; }, 2000);
        EXPECT_EQ(f->log, QStringList({"up 80", "tick"}));
    }
}

// Closes from outside during a wait are refused in their turn: the same
// close made again with no key between is one close, refused once; one
// after a key is a close of its own, also one that comes during the refusal
// after a key kept there; one that comes during the refusal with no key
// since is ignored, also where the refusal is the game's own that it does
// not wait for (the letters not yet cracked); the program goes on.
TEST_F(KeptInput, ClosesDuringAWaitAreEachRefusedOnceAndTheProgramGoesOn) {
    const QString own = QStringLiteral("Letters not cracked.");
    struct Case {
        const char* what;
        const char* inWait;      // c: a close, p: the key P
        const char* inRefusal;   // the same, while the refusal is spoken
        bool ownRefusal;         // the game's refusal, not waited for
        QStringList texts;
    };
    const Case cases[] = {
        {"two closes", "cc", "", false, {"Waiting text.", kRefusal}},
        {"three closes", "ccc", "", false, {"Waiting text.", kRefusal}},
        {"a close, a key, a close", "cpc", "", false, {"Waiting text.", kRefusal, "Prompt.", kRefusal}},
        {"a close during the refusal", "c", "c", false, {"Waiting text.", kRefusal}},
        {"a key and a close during the refusal", "c", "pc", false, {"Waiting text.", kRefusal, "Prompt.", kRefusal}},
        {"a close, then a key", "cp", "", false, {"Waiting text.", kRefusal, "Prompt."}},
        {"two closes during the game's own refusal", "c", "cc", true, {"Waiting text.", own}},
        {"a close, a key, a close during it", "c", "cpc", true, {"Waiting text.", own, "Prompt.", own}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("tallybones", 150);  // refuses with its message
        if (c.ownRefusal) f->refusal = own;
        auto act = [&f](const char* actions) {
            for (const char* a = actions; *a; ++a) {
                if (*a == 'c') CloseFromOutside(*f);
                if (*a == 'p') PostKey(*f, 'P');
            }
        };
        During(*f, 10, [&] { act(c.inWait); });
        if (*c.inRefusal) During(*f, 220, [&] { act(c.inRefusal); });
        TapKey(*f, 'W');
        RunEventLoopUntil([&] { return Recorder(*f).texts().size() >= c.texts.size() && !f->IsSpeaking(); }, 2000);
        RunEventLoop(100);
        EXPECT_EQ(Recorder(*f).texts(), c.texts);
        EXPECT_TRUE(f->isVisible());
        TapKey(*f, 'A');  // it still answers keys
        EXPECT_EQ(f->log.last(), "up 65");
    }
}

// A program that asks on a close: the close made again and again while a
// text is spoken asks once; after a key it asks again.
TEST_F(KeptInput, TheSameCloseMadeAgainAsksOnce) {
    for (const bool keyBetween : {false, true}) {
        SCOPED_TRACE(keyBetween ? "a key between" : "no key between");
        auto f = open("pointtricks", 60);  // asks while a game is in progress
        f->inGame = true;
        int asked = 0;
        f->confirm = [&] {
            ++asked;
            return false;
        };
        During(*f, 10, [&] {
            CloseFromOutside(*f);
            CloseFromOutside(*f);
            if (keyBetween) PostKey(*f, 'P');
            CloseFromOutside(*f);
        });
        TapKey(*f, 'W');
        RunEventLoopUntil([&] { return asked == 2 || (asked == 1 && !f->IsSpeaking() && !HasDeferredWork()); }, 3000);
        RunEventLoop(200);
        EXPECT_EQ(asked, keyBetween ? 2 : 1);
        EXPECT_TRUE(f->isVisible());
        f->inGame = false;
    }
}

// The window system hands keys to the form while a dialog of the program's
// blocks it (under Wayland a click on the form gives it the keyboard): they
// go to the dialog. A question takes its answer (the release of a key that
// answers on the press reaches the game afterwards, as always); the credits
// hand the key on to the game after them.
TEST_F(KeptInput, KeysTheWindowSystemGivesTheFormBehindADialogGoToTheDialog) {
    struct Case {
        const char* what;
        int opens;
        bool answerOnRelease;
        Qt::Key pressed;
        QString said;      // the last text
        QStringList game;  // what reached the game's keys
    };
    const Case cases[] = {
        {"a question answered on the press", 'E', false, Qt::Key_Y, "Game ended.", {"asks", "up 89"}},
        {"a question answered on the release", 'E', true, Qt::Key_Y, "Game ended.", {"asks"}},
        {"the credits", VK_F6, false, Qt::Key_P, "Prompt.", {"up 80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("tallybones", 30);
        f->answerOnRelease = c.answerOnRelease;
        f->CreditLines = QStringList({"Written by the test."});
        ShellPresentation::SetDialogObserver([&](QWidget* dialog) {
            QPointer<QDialog> d(qobject_cast<QDialog*>(dialog));
            QTimer::singleShot(350, dialog, [&] {
                // Queued by the window system as the platform's connection hands it over.
                const QString text = QKeySequence(c.pressed).toString().toLower();
                QWindowSystemInterface::handleKeyEvent(f->windowHandle(), QEvent::KeyPress, c.pressed, Qt::NoModifier, text);
                QWindowSystemInterface::handleKeyEvent(f->windowHandle(), QEvent::KeyRelease, c.pressed, Qt::NoModifier, text);
            });
            // A key that went nowhere leaves the question open: end it so the test can tell.
            QTimer::singleShot(1500, dialog, [d] {
                if (d && d->isVisible()) d->done(QDialog::Rejected);
            });
        });
        TapKey(*f, c.opens);
        RunEventLoopUntil([&] { return !f->IsSpeaking() && !HasDeferredWork() && !QApplication::activeModalWidget(); }, 3000);
        RunEventLoop(100);
        ASSERT_FALSE(Recorder(*f).texts().isEmpty());
        EXPECT_EQ(Recorder(*f).texts().last(), c.said);
        EXPECT_EQ(f->log, c.game);
        ShellPresentation::SetDialogObserver({});
    }
}

// A key kept during a wait opens a question, and a close from outside and
// the answer come behind it: the question is asked, Y answers it, and then
// the close is decided (after what the answer says).
TEST_F(KeptInput, AQuestionOpenedByAKeptKeyIsAskedAndAnsweredBeforeTheClose) {
    struct Case {
        const char* program;
        QStringList texts;
        bool closed;
    };
    const Case cases[] = {
        {"tallybones", {"Waiting text.", "End the game?", "Game ended.", kRefusal}, false},
        {"sumcapture", {"Waiting text.", "End the game?", "Game ended.", "Your game has been saved. " + kFarewell}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        auto f = open(c.program, 60);
        f->inGame = true;
        During(*f, 10, [&] {
            PostKey(*f, 'E');
            CloseFromOutside(*f);
            PostKey(*f, 'Y');
        });
        TapKey(*f, 'W');
        RunEventLoopUntil([&] { return Recorder(*f).texts().size() >= c.texts.size() && !f->IsSpeaking(); }, 3000);
        RunEventLoop(100);
        EXPECT_EQ(Recorder(*f).texts(), c.texts);
        EXPECT_FALSE(Recorder(*f).cutOff().contains("End the game?"));  // heard before Y answered
        EXPECT_EQ(f->isVisible(), !c.closed);
        f->inGame = false;
    }
}

// The key that asks comes up with its release held to tell auto-repeat, and
// the answer is the next key: it answers the question, press and release,
// whether the question takes the release or not.
TEST_F(KeptInput, TheKeyAfterAHeldReleaseThatAsksAnswersTheQuestion) {
    for (const bool onRelease : {false, true}) {
        SCOPED_TRACE(onRelease ? "answered on the release" : "answered on the press");
        auto f = open("tallybones", 40);
        f->SetReleaseHoldMs(30);
        f->answerOnRelease = onRelease;
        During(*f, 10, [&] {
            PostKey(*f, 'E');
            PostKey(*f, 'N');
        });
        f->SayTextAndWait("Waiting text.");
        RunEventLoopUntil([&] { return Recorder(*f).texts().size() >= 3 && !f->IsSpeaking(); }, 3000);
        EXPECT_EQ(Recorder(*f).texts(), QStringList({"Waiting text.", "End the game?", "Continue."}));
        EXPECT_EQ(f->log, onRelease ? QStringList({"asks"}) : QStringList({"asks", "up 78"}));
    }
}

// Keys kept during a wait: E asks, N answers once the question has been
// heard, and the key after N reaches the game once the question has gone.
TEST_F(KeptInput, TheKeyAfterTheAnswerOfAKeptQuestionReachesTheGame) {
    for (const bool onRelease : {false, true}) {
        SCOPED_TRACE(onRelease ? "answered on the release" : "answered on the press");
        auto f = open("tallybones", 40);
        f->answerOnRelease = onRelease;
        During(*f, 10, [&] {
            PostKey(*f, 'E');
            PostKey(*f, 'N');
            PostKey(*f, 'P');
        });
        f->SayTextAndWait("Waiting text.");
        RunEventLoopUntil([&] { return Recorder(*f).texts().size() >= 4 && !f->IsSpeaking() && !HasDeferredWork(); }, 3000);
        RunEventLoop(100);
        EXPECT_EQ(Recorder(*f).texts(), QStringList({"Waiting text.", "End the game?", "Continue.", "Prompt."}));
        EXPECT_EQ(f->log.last(), "up 80");
    }
}

// A game with a step that lets pending messages run and drops the keys
// that come meanwhile (S), and a key whose answer a short timer speaks (R,
// the card a cursor moved to).
struct SteppingForm : KeptForm {
    using KeptForm::KeptForm;
    void FormKeyUp(const KeyEvent& k) override {
        if (busy) {
            log << QStringLiteral("dropped");
            return;
        }
        if (k.is('S')) {
            busy = true;
            ProcessMessages();
            busy = false;
            SayText("Step done.");
            return;
        }
        if (k.is('R')) {
            delayed = QStringLiteral("Right %1.").arg(++rights);
            tmrDelaySpeak.setEnabled(true);
            return;
        }
        KeptForm::FormKeyUp(k);
    }
    bool busy = false;
    int rights = 0;
    QString delayed;
    GameTimer tmrDelaySpeak{this, 60, true};
};

// Keys kept while the program is busy: E asks, and as keys were kept before
// the question opened, it is read to its end before N answers it. The keys
// after N, typed while it was read, reach the game one at a time, as far
// apart as they were typed: the step takes none of them midway (nor drops
// them), and each R's own text is spoken.
TEST_F(KeptInput, TheKeysAfterTheAnswerOfAQuestionReadToItsEndReachTheGame) {
    auto f = std::make_unique<SteppingForm>("tallybones");
    f->Start();
    f->show();
    f->tmrDelaySpeak.setOnTimer([&] { f->SayText(f->delayed); });
    Recorder(*f).clear();
    Recorder(*f).setUtteranceMs(150);
    During(*f, 10, [&] {
        PostKeyAt(*f, 'E', 1000);
        PostKeyAt(*f, 'N', 1200);
        PostKeyAt(*f, 'S', 1400);
        PostKeyAt(*f, 'R', 1600);
        PostKeyAt(*f, 'R', 1800);
        PostKeyAt(*f, 'P', 2000);
    });
    f->SayTextAndWait("Waiting text.");
    RunEventLoopUntil([&] { return Recorder(*f).texts().size() >= 7 && !HasDeferredWork(); }, 4000);
    RunEventLoop(150);
    EXPECT_EQ(Recorder(*f).texts(), QStringList({"Waiting text.", "End the game?", "Continue.", "Step done.",
                                                 "Right 1.", "Right 2.", "Prompt."}));
    EXPECT_FALSE(Recorder(*f).cutOff().contains("End the game?"));
    EXPECT_FALSE(f->log.contains("dropped"));
}

// The window manager's close while the credits are read: decided once they
// have closed, after the key pressed before it.
TEST_F(KeptInput, ACloseDuringTheCreditsIsDecidedAfterThem) {
    for (const char* program : {"tallybones", "sumcapture"}) {
        SCOPED_TRACE(program);
        auto f = open(program, 30);
        f->inGame = true;
        f->CreditLines = QStringList({"Written by the test."});
        // P is pressed while the credits are read, then the window manager's close comes.
        ShellPresentation::SetDialogObserver([&](QWidget* credits) {
            QTimer::singleShot(20, credits, [&, credits] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
                QCoreApplication::sendEvent(credits, &press);
                QCoreApplication::sendEvent(credits, &release);
                CloseFromOutside(*f);
            });
        });
        TapKey(*f, VK_F6);
        RunEventLoopUntil([&] { return !f->isVisible() || f->log.contains("up 80"); }, 2000);
        RunEventLoopUntil([&] { return !f->IsSpeaking() && !HasDeferredWork(); }, 2000);
        RunEventLoop(100);
        const QStringList texts = Recorder(*f).texts();
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts[texts.size() - 2], "Prompt.");
        if (std::string_view(program) == "tallybones") {
            EXPECT_EQ(texts.last(), kRefusal);
            EXPECT_TRUE(f->isVisible());
        } else {
            EXPECT_EQ(texts.last(), "Your game has been saved. " + kFarewell);
            EXPECT_FALSE(f->isVisible());
        }
        f->inGame = false;
        ShellPresentation::SetDialogObserver({});
    }
}

}  // namespace
