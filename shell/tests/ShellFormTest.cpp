// The shell as a game's form sees it: keys through Qt, the options file,
// toggles, blocking waits and closing.
#include <gtest/gtest.h>

#include "TestForm.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Forms made within one test share its program folder, so a second form of the same program finds
// the options file the first one left. Several tests rely on that to play a restart.
class ShellForm : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed.
    void SetUp() override { EnsureApp(); }
    // What is said while starting is cleared, so the tests see only speech caused by their own
    // keys.
    std::unique_ptr<TestForm> form(std::string_view program = "tallybones") {
        auto f = std::make_unique<TestForm>(program);
        f->Start();
        Recorder(*f).clear();
        return f;
    }
    // Reads the file anew on each call, so a check on it proves that a change was saved and not
    // merely held by the form.
    std::vector<std::uint8_t> options(std::string_view program = "tallybones") {
        return folder.read(std::string(program) + ".opt");
    }
    TempProgramFolder folder;
};

TEST_F(ShellForm, F8SavesTheRateAndARestartAppliesIt) {
    {
        // The inner block destroys this form before the next is made, so the second can know the
        // rate only from the file.
        auto f = form();
        TapKey(*f, VK_F8);
        EXPECT_EQ(Recorder(*f).lastText(), "The voice speed has been decreased.");
        RecordBuffer rec(options());
        EXPECT_EQ(rec.getInteger(4), -1);
    }
    auto again = form();
    EXPECT_EQ(again->VoiceRate(), -1);
    // From -1, nine more presses reach -10, the slowest rate. The tenth press is refused aloud and
    // must leave the file byte for byte as it was.
    for (int i = 0; i < 9; ++i) TapKey(*again, VK_F8);
    const auto before = options();
    EXPECT_EQ(RecordBuffer(before).getInteger(4), -10);
    TapKey(*again, VK_F8);
    EXPECT_EQ(Recorder(*again).lastText(), "You cannot make the voice speak any slower.");
    EXPECT_EQ(options(), before);
    // Shift turns the same key round: -10 goes up to -9.
    TapKey(*again, VK_F8, ssShift);
    EXPECT_EQ(again->VoiceRate(), -9);
}

TEST_F(ShellForm, NumericPadRateKeysOnlyWhereTheProgramHasThem) {
    auto without = form("tallybones");
    TapKey(*without, VK_SUBTRACT);
    EXPECT_EQ(without->VoiceRate(), 0);
    EXPECT_TRUE(Recorder(*without).texts().isEmpty());
    TapKey(*without, VK_OEM_MINUS);  // the main keyboard's minus is no rate key
    EXPECT_EQ(without->VoiceRate(), 0);

    auto with = form("lettercraft");
    TapKey(*with, VK_SUBTRACT);
    EXPECT_EQ(with->VoiceRate(), -1);
    // Two presses are needed to pass zero: -1, 0, 1.
    TapKey(*with, VK_ADD);
    TapKey(*with, VK_ADD);
    EXPECT_EQ(with->VoiceRate(), 1);
    EXPECT_EQ(Recorder(*with).lastText(), "The voice speed has been increased.");
    EXPECT_EQ(RecordBuffer(options("lettercraft")).getInteger(4), 1);
}

TEST_F(ShellForm, MissingOrShortOptionsFileIsRewrittenWithDefaults) {
    // Size 0 stands for no file at all, as nothing is written for it; 5 and 13 leave a file too
    // short to be used.
    for (std::size_t size : {std::size_t(0), std::size_t(5), std::size_t(13)}) {
        if (size) EXPECT_TRUE(folder.write("pegboard.opt", std::vector<std::uint8_t>(size, 0xAA)));
        auto f = form("pegboard");
        const auto bytes = options("pegboard");
        ASSERT_EQ(bytes.size(), TestForm::kOptionsSize) << size;
        EXPECT_EQ(bytes[0], 1) << "music on in this program";
        EXPECT_EQ(bytes[1], 1);
        EXPECT_EQ(bytes[2], 1);
        // The filler 0xAA must not survive: a short file is replaced whole, not padded out.
        EXPECT_EQ(RecordBuffer(bytes).getInteger(4), 0);
        EXPECT_TRUE(Recorder(*f).texts().isEmpty()) << "silently";
        // Each pass begins without the file the one before left.
        DeleteFileIfExists(f->optionsFile());
    }
}

// A first press only reports the state and arms the toggle; a further press of the same key, with
// no other key between, switches and saves. Once armed it switches on each press, so the third F9
// turns music off again.
TEST_F(ShellForm, MusicToggleSpeaksFirstAndSwitchesOnTheSecondPress) {
    auto f = form();
    RecordingVoice& v = Recorder(*f);
    // Kept to show that the reporting press writes nothing.
    const auto before = options();
    TapKey(*f, VK_F9);
    EXPECT_EQ(v.lastText(), "Music is off.");
    EXPECT_EQ(options(), before);
    TapKey(*f, VK_F9);
    EXPECT_EQ(v.lastText(), "Music is on.");
    EXPECT_EQ(options()[0], 1);
    TapKey(*f, VK_F9);
    EXPECT_EQ(v.lastText(), "Music is off.");
    EXPECT_EQ(options()[0], 0);
    // Another key in between: the next F9 only speaks.
    TapKey(*f, 'X');
    TapKey(*f, VK_F9);
    EXPECT_EQ(v.lastText(), "Music is off.");
    EXPECT_EQ(options()[0], 0);
    // F9 then Shift+F9: a first press of the other toggle, and F9 disarmed.
    TapKey(*f, VK_F9, ssShift);
    EXPECT_EQ(v.lastText(), "Sound effects are on.");
    TapKey(*f, VK_F9);
    EXPECT_EQ(v.lastText(), "Music is off.");
    EXPECT_EQ(options()[0], 0);
}

TEST_F(ShellForm, ModifierKeysAloneByProgram) {
    // Shift+F9, Shift let go, Shift+F9: switches where modifiers are passed
    // over, only speaks again where they count.
    struct Case {
        const char* program;
        bool switches;
    };
    for (const Case& c : {Case{"tallybones", true}, Case{"lettercraft", false}, Case{"kingside", true},
                          Case{"pegcode", true}}) {
        auto f = form(c.program);
        // Two rounds of the chord. If Shift is passed over, the second F9 directly follows the
        // first and switches; if Shift counts as a key, each F9 is a first press.
        for (int i = 0; i < 2; ++i) {
            PressKey(*f, VK_SHIFT, ssShift);
            TapKey(*f, VK_F9, ssShift);
            ReleaseKey(*f, VK_SHIFT);
        }
        EXPECT_EQ(f->Options.soundEffects, c.switches ? 0 : 1) << c.program;
        EXPECT_EQ(Recorder(*f).lastText(), c.switches ? "Sound effects are off." : "Sound effects are on.")
            << c.program;
        EXPECT_EQ(options(c.program)[1], c.switches ? 0 : 1) << c.program;
    }
    // Ctrl alone counts in the chess program, where only Shift is passed over.
    auto chess = form("kingside");
    // Compared with its own start value, not a fixed one: the kingside round above has already
    // saved sound effects as off in this folder.
    const auto initial = chess->Options.soundEffects;
    TapKey(*chess, VK_F9, ssShift);
    // Ctrl between the two chords disarms the toggle, so the second Shift+F9 only reports.
    TapKey(*chess, VK_CONTROL, ssCtrl);
    TapKey(*chess, VK_F9, ssShift);
    EXPECT_EQ(chess->Options.soundEffects, initial);
}

TEST_F(ShellForm, VerboseKeyAndWordingByProgram) {
    struct Case {
        const char* program;
        int vk;
        ShiftState shift;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"tallybones", VK_F12, ssNone, "The verbose option is on.", "The verbose option is off."},
        {"cluegrid", VK_F12, ssNone, "Verbose option is on.", "Verbose option is off."},
        {"mindmatch", VK_F10, ssShift, "Verbose option is on.", "Verbose option is off."},
        {"pegcode", VK_F12, ssNone, "The Verbose option is ON.", "The Verbose option is OFF."},
    };
    for (const Case& c : cases) {
        auto f = form(c.program);
        // Verbose starts on in these programs, so the first press reports it and the second
        // switches it off, which byte 2 of the file then shows.
        TapKey(*f, c.vk, c.shift);
        EXPECT_EQ(f->LastSpokenText, c.first) << c.program;
        TapKey(*f, c.vk, c.shift);
        EXPECT_EQ(f->LastSpokenText, c.second) << c.program;
        EXPECT_EQ(options(c.program)[2], 0) << c.program;
    }
    auto none = form("slidetiles");  // no verbose option: F12 is the game's
    TapKey(*none, VK_F12);
    EXPECT_TRUE(Recorder(*none).texts().isEmpty());
}

// Music is off at first in tallybones and on in sevenpiles, so the same keys give calls in
// opposite order. The first press makes no call, as it only reports.
TEST_F(ShellForm, MusicFormsAndProgramsWithoutMusic) {
    struct Music : MusicControl {
        QStringList calls;
        void StartMusic() override { calls << "start"; }
        void StopMusic() override { calls << "stop"; }
    };
    // Declared before the forms that are given their addresses, so they are destroyed after them.
    Music a, b;
    auto formA = form("tallybones");
    formA->setMusicControl(&a);
    TapKey(*formA, VK_F9);
    TapKey(*formA, VK_F9);
    TapKey(*formA, VK_F9);
    EXPECT_EQ(a.calls, QStringList({"start", "stop"}));
    auto formB = form("sevenpiles");
    formB->setMusicControl(&b);
    TapKey(*formB, VK_F9);
    TapKey(*formB, VK_F9);
    EXPECT_EQ(b.calls, QStringList({"stop", "start"}));

    // With no music to switch, both presses give the same answer and nothing is armed.
    auto tones = form("tonechain");
    TapKey(*tones, VK_F9);
    TapKey(*tones, VK_F9);
    EXPECT_EQ(Recorder(*tones).texts(), QStringList({"This game does not have a background music option.",
                                                     "This game does not have a background music option."}));
    auto cricket = form("oversmatch");  // F9 is the game's own toggle there
    TapKey(*cricket, VK_F9);
    EXPECT_TRUE(Recorder(*cricket).texts().isEmpty());
}

TEST_F(ShellForm, KeyUpProgramActsOnceForAHeldKey) {
    auto up = form("tallybones");
    // 88 is the code of X. Forty repeats still give one entry, as this program acts on the
    // release.
    HoldKey(*up, 'X', 40);
    EXPECT_EQ(up->log, QStringList({"up 88"}));

    auto down = form("sevenpiles");
    HoldKey(*down, 'X', 3);
    // A program that acts on key down gets the first press and each of the 3 repeats, four entries
    // in all.
    EXPECT_EQ(down->log, QStringList({"down 88", "down 88", "down 88", "down 88"}));
}

TEST_F(ShellForm, AutoRepeatReleaseNotMarkedIsKnownByItsTimeStamp) {
    auto f = form();
    f->SetReleaseHoldMs(30);
    // Builds events with the auto-repeat flag off and a chosen time stamp, so the stamp is all the
    // form has to tell a repeat from a real release.
    auto send = [&](QEvent::Type type, int qtKey, quint64 ts) {
        QKeyEvent e(type, qtKey, Qt::NoModifier, QString(), false);
        e.setTimestamp(ts);
        QCoreApplication::sendEvent(f.get(), &e);
    };
    send(QEvent::KeyPress, Qt::Key_X, 100);
    // This release and the press after it both carry 700, which marks them as one repeat, so no
    // key up may reach the game. The release at 2000 has no such partner.
    send(QEvent::KeyRelease, Qt::Key_X, 700);  // a repeat the window system did not mark
    send(QEvent::KeyPress, Qt::Key_X, 700);
    send(QEvent::KeyRelease, Qt::Key_X, 2000);  // the real release
    EXPECT_TRUE(f->log.isEmpty()) << "a release is held a moment";
    send(QEvent::KeyPress, Qt::Key_Y, 2005);    // the next key lets it go at once
    EXPECT_EQ(f->log, QStringList({"up 88"}));
    // No key follows this release, so it gets through only when the hold of 30 ms runs out; the
    // event loop must run for that.
    send(QEvent::KeyRelease, Qt::Key_Y, 2050);
    RunEventLoopUntil([&] { return f->log.size() == 2; }, 1000);
    EXPECT_EQ(f->log, QStringList({"up 88", "up 89"}));
}

TEST_F(ShellForm, AChordReleasedModifierFirstKeepsItsModifier) {
    // With 0 a release is handled at once, with 30 only after the hold, and the modifiers must
    // come out the same either way.
    for (int hold : {0, 30}) {  // 30: the X11 release hold
        SCOPED_TRACE(hold);
        auto f = form();
        f->SetReleaseHoldMs(hold);
        // Waits for a total number of log entries. The log is never cleared here, so the counts
        // add up: 2, then 5, 6 and 7.
        auto settle = [&](int count) { RunEventLoopUntil([&] { return f->log.size() == count; }, 1000); };
        // Ctrl up before Z up, as a quick chord often arrives.
        PressKey(*f, VK_CONTROL, ssCtrl);
        PressKey(*f, 'Z', ssCtrl);
        ReleaseKey(*f, VK_CONTROL, ssNone);
        ReleaseKey(*f, 'Z', ssNone);
        settle(2);
        EXPECT_EQ(f->log, QStringList({"up 17", "up 90"}));
        // The release of Z arrived with no modifier, yet the handler sees Ctrl, because the state
        // at its press is remembered.
        EXPECT_EQ(f->lastKey.shift, ssCtrl);
        // Shift+Ctrl, both let go first.
        PressKey(*f, VK_SHIFT, ssShift);
        PressKey(*f, VK_CONTROL, ssShift | ssCtrl);
        PressKey(*f, VK_F3, ssShift | ssCtrl);
        ReleaseKey(*f, VK_SHIFT, ssCtrl);
        ReleaseKey(*f, VK_CONTROL, ssNone);
        ReleaseKey(*f, VK_F3, ssNone);
        settle(5);
        EXPECT_EQ(f->lastKey.key, VK_F3);
        EXPECT_EQ(f->lastKey.shift, ssShift | ssCtrl);
        // The chord is forgotten with its release: the next plain Z is plain.
        TapKey(*f, 'Z');
        settle(6);
        EXPECT_EQ(f->lastKey.shift, ssNone);
        // A modifier pressed while the key is down counts as before.
        PressKey(*f, 'X');
        PressKey(*f, VK_MENU, ssAlt);
        // X went down plain, so its Alt can come only from the release. The state at press adds to
        // the state at release and does not replace it.
        ReleaseKey(*f, 'X', ssAlt);
        settle(7);
        EXPECT_EQ(f->lastKey.key, 'X');
        EXPECT_EQ(f->lastKey.shift, ssAlt);
    }
}

TEST_F(ShellForm, KeysDuringAWaitAreHandledAfterItInOrder) {
    auto f = form();
    // The utterance must outlast the 20 ms timer below, so that A and B arrive in the middle of
    // the wait.
    Recorder(*f).setUtteranceMs(200);
    f->tick.start();
    QTimer::singleShot(20, f.get(), [&] {
        PostKey(*f, 'A');
        PostKey(*f, 'B');
    });
    // Returns only when the wait inside the handler is over, so the check after it sees what was
    // handled up to then.
    TapKey(*f, 'W');  // SayTextAndWait inside the key handler
    EXPECT_EQ(f->log, QStringList({"up 87"})) << "nothing handled during the wait";
    RunEventLoopUntil([&] { return f->log.count("up 66") == 1; }, 2000);
    QStringList keys;
    // Timer ticks may fall between the keys, so they are filtered out before the order is
    // compared.
    for (const QString& e : f->log)
        if (e.startsWith("up")) keys << e;
    EXPECT_EQ(keys, QStringList({"up 87", "up 65", "up 66"}));
    EXPECT_GE(f->log.count("tick"), 1);
}

TEST_F(ShellForm, TheWindowTakesKeysBeforeTheWelcomeAndKeepsThemTillItEnds) {
    // A program that greets in its form creation, before any start timer.
    struct Greeter : TestForm {
        void FormCreate() override {
            log << (isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
            SayTextAndWait("Welcome to Korvane Test Game.");
            log << QStringLiteral("greeted");
        }
        void FormShow() override { log << QStringLiteral("first showing"); }
    };
    Greeter g;
    Recorder(g).setUtteranceMs(300);
    // At 50 ms the 300 ms greeting is still being spoken, so N comes in while FormCreate is
    // blocked.
    QTimer::singleShot(50, &g, [&] { PostKey(g, 'N'); });
    g.Start(true);
    RunEventLoopUntil([&] { return g.log.contains("up 78"); }, 2000);
    // The key waits for more than the greeting: FormShow runs before it as well.
    EXPECT_EQ(g.log, QStringList({"shown", "greeted", "first showing", "up 78"}));
}

TEST_F(ShellForm, AKeyBeforeTheStartTimerHearsTheWelcomeFirstAndKeysDuringItWait) {
    // A program that greets from its start timer, letting pending messages
    // run on the way (keys then are kept, not handled in the middle).
    struct TimedGreeter : TestForm {
        GameTimer tmrStart{this};
        TimedGreeter() {
            // Far longer than the test needs to post its first key, so A arrives while the timer
            // is still pending.
            tmrStart.setInterval(500);
            tmrStart.setSingleShot(true);
            tmrStart.setOnTimer([this] {
                SayTextAndWait("Welcome.");
                PostKey(*this, 'B');  // pressed while the game is set up
                ProcessMessages();
                log << QStringLiteral("greeted");
            });
            // Ties the timer to the first key: a key that comes while it is pending makes the
            // greeting run first.
            GreetBeforeFirstKey(tmrStart);
        }
        void FormCreate() override { tmrStart.start(); }
    };
    TimedGreeter g;
    g.Start();
    Recorder(g).setUtteranceMs(200);
    PostKey(g, 'A');  // before the timer
    // B is posted last, so its release means A has been handled too.
    RunEventLoopUntil([&] { return g.log.contains("up 66"); }, 2000);
    QStringList order;
    for (const QString& e : g.log)
        if (!e.startsWith("down")) order << e;
    // B was posted before ProcessMessages, yet comes after "greeted" and after A: keys met inside
    // the timer's handler are queued behind the one that set it off.
    EXPECT_EQ(order, QStringList({"greeted", "up 65", "up 66"}));
    // The greeting was brought forward, so the timer must be stopped, or it would greet again at
    // 500 ms.
    EXPECT_FALSE(g.tmrStart.enabled());
    EXPECT_EQ(Recorder(g).texts().first(), "Welcome.");
    EXPECT_FALSE(Recorder(g).cutOff().contains("Welcome.")) << "heard to its end before the key";
}

TEST_F(ShellForm, FlushKeyUpsDropsQueuedReleasesOnly) {
    auto down = form("sevenpiles");
    Recorder(*down).setUtteranceMs(100);
    QTimer::singleShot(10, down.get(), [&] { PostKey(*down, 'A'); });
    down->SayTextAndWait("Busy.");
    // A was pressed and released during the wait, and both are queued. Only the release is
    // dropped, so a program acting on key down still gets its 65.
    down->FlushKeyUps();
    RunEventLoopUntil([&] { return !down->log.isEmpty(); }, 1000);
    EXPECT_EQ(down->log, QStringList({"down 65"}));

    auto up = form("letterdrop");
    Recorder(*up).setUtteranceMs(100);
    QTimer::singleShot(10, up.get(), [&] { PostKey(*up, 'A'); });
    up->SayTextAndWait("Busy.");
    up->FlushKeyUps();
    // Gives the queue time to deliver, as an empty log would prove nothing right after the flush.
    RunEventLoop(50);
    EXPECT_TRUE(up->log.isEmpty());
    // The flush covers only what was queued at that moment: a later key works as usual.
    TapKey(*up, 'B');
    EXPECT_EQ(up->log, QStringList({"up 66"}));
}

TEST_F(ShellForm, ClosingByProgramPolicy) {
    auto refuse = form("tallybones");
    refuse->show();
    // close() returns false when the form refuses. This program names the key to use instead,
    // while oversmatch below refuses without a word.
    EXPECT_FALSE(refuse->close());
    EXPECT_EQ(Recorder(*refuse).lastText(), "You must use the Q key to quit the program.");
    TapKey(*refuse, 'Q');
    EXPECT_FALSE(refuse->isVisible());
    EXPECT_EQ(Recorder(*refuse).lastText(), "Thank you for playing Korvane Test Game.");

    auto silent = form("oversmatch");
    silent->show();
    EXPECT_FALSE(silent->close());
    EXPECT_TRUE(Recorder(*silent).texts().isEmpty());

    struct Saving : TestForm {
        using TestForm::TestForm;
        QString SaveGameOnClose() override { return QStringLiteral("Your game has been saved. "); }
    };
    Saving saving("sumcapture");
    // Made without form(), so the start and the clearing of recorded speech are done by hand.
    saving.Start();
    saving.inGame = true;
    saving.show();
    Recorder(saving).clear();
    EXPECT_TRUE(saving.close());
    // The save message and the farewell are one utterance. Closing by the window and by Q must
    // both give it, so neither path may skip the save or say it twice.
    EXPECT_EQ(Recorder(saving).texts(), QStringList({"Your game has been saved. Thank you for playing Korvane Test Game."}));
    Saving byQ("sumcapture");
    byQ.Start();
    byQ.inGame = true;
    byQ.show();
    Recorder(byQ).clear();
    TapKey(byQ, 'Q');
    EXPECT_EQ(Recorder(byQ).texts(), QStringList({"Your game has been saved. Thank you for playing Korvane Test Game."}));

    // A save that fails keeps the window open.
    struct Failing : TestForm {
        using TestForm::TestForm;
        // Returning false stops the close: the error is the only thing said, and no farewell
        // follows.
        bool TrySaveGameOnClose(QString&) override {
            SayTextAndWait("Error. Your game could not be saved!");
            return false;
        }
    };
    Failing failing("sumcapture");
    failing.Start();
    failing.inGame = true;
    failing.show();
    Recorder(failing).clear();
    EXPECT_FALSE(failing.close());
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(Recorder(failing).texts(), QStringList({"Error. Your game could not be saved!"}));
    failing.inGame = false;

    auto nine = form("ninewords");
    nine->show();
    // This program refuses to close only while a game is on; with inGame false the same call
    // succeeds.
    nine->inGame = true;
    EXPECT_FALSE(nine->close());
    nine->inGame = false;
    EXPECT_TRUE(nine->close());
}

TEST_F(ShellForm, KlondikeFarewellLeavesTheLastPromptForF2) {
    auto f = form("sevenpiles");
    // SayText leaves a prompt for F2 to repeat. The farewell spoken after it must not take its
    // place, so F2 still gives "Your move."
    f->SayText("Your move.");
    f->SayTextAndWait("Thank you for playing.");
    TapKey(*f, VK_F2);
    EXPECT_EQ(Recorder(*f).lastText(), "Your move.");
}

}  // namespace
