// Speech, voice rate and sound routines of the shell, by generation.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <map>
#include <set>

#include "TestForm.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// gtest builds a new fixture for each test, so no test sees another's folder member. SetUp makes
// sure the application exists before a form is built.
class ShellSpeech : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    // Start() runs before the recorder is cleared, so whatever a program says while starting is
    // absent from the events a test compares. A test that needs the start-up speech has to build
    // its TestForm itself.
    std::unique_ptr<TestForm> form(std::string_view program) {
        auto f = std::make_unique<TestForm>(program);
        f->Start();
        Recorder(*f).clear();
        return f;
    }
    TempProgramFolder folder;
};

TEST_F(ShellSpeech, SayTextCutsOffSpeechInProgressButQueuesInKlondikeFamily) {
    for (const char* program : {"tallybones", "ninegrid", "sevenpiles"}) {
        auto f = form(program);
        RecordingVoice& v = Recorder(*f);
        // An utterance of five seconds is still running when the second SayText arrives. With a
        // short one there would be nothing to cut off, and the two families would give the same
        // events.
        v.setUtteranceMs(5000);
        f->SayText("First.");
        f->SayText("Second.");
        if (f->profile().klondike()) {
            EXPECT_EQ(v.events(), QStringList({"say: First.", "say: Second."})) << program;
        } else {
            EXPECT_EQ(v.events(), QStringList({"say: First.", "stop", "say: Second."})) << program;
            EXPECT_EQ(v.cutOff(), QStringList({"First."})) << program;
        }
        EXPECT_EQ(f->LastSpokenText, "Second.") << program;
        // Ends the utterance still in progress before this form goes. It comes after the checks
        // because a stop is itself an event.
        v.stop();
    }
}

TEST_F(ShellSpeech, StopSpeechSendsNothingWhenSilent) {
    auto f = form("tallybones");
    f->StopSpeech();
    f->SayText("One.");  // nothing is being spoken: no purge either
    // The count covers both the direct StopSpeech and the purge that SayText makes only while
    // something is being spoken.
    EXPECT_EQ(Recorder(*f).stopCount(), 0);
}

TEST_F(ShellSpeech, RepeatAfterSayTextAndWaitByGeneration) {
    struct Case {
        const char* program;
        const char* repeated;
    };
    // The klondike family's waiting speech does not become the last text.
    for (const Case& c : {Case{"tallybones", "Farewell."}, Case{"fivedice", "Farewell."},
                          Case{"sevenpiles", "Prompt."}}) {
        auto f = form(c.program);
        f->SayText("Prompt.");
        f->SayTextAndWait("Farewell.");
        f->RepeatLastText();
        EXPECT_EQ(Recorder(*f).lastText(), c.repeated) << c.program;
    }
}

TEST_F(ShellSpeech, RepeatWithNothingSpokenSaysNothing) {
    for (const char* program : {"tallybones", "cubewords", "kingside"}) {
        auto f = form(program);
        f->RepeatLastText();
        EXPECT_TRUE(Recorder(*f).texts().isEmpty()) << program;
    }
}

TEST_F(ShellSpeech, SentenceCaseIsSpokenButNotRemembered) {
    auto f = form("pegcode");
    f->SayText("B. ok: YES");
    EXPECT_EQ(Recorder(*f).lastText(), "B. Ok: Yes");
    EXPECT_EQ(f->LastSpokenText, "B. ok: YES");
    // LastSpokenText holds the raw "B. ok: YES", and the repeat converts it again on its way to
    // the voice. Remembering the converted text instead would fail the check just above.
    f->RepeatLastText();
    EXPECT_EQ(Recorder(*f).lastText(), "B. Ok: Yes");
    auto plain = form("tallybones");
    plain->SayText("B. ok: YES");
    EXPECT_EQ(Recorder(*plain).lastText(), "B. ok: YES");
}

TEST_F(ShellSpeech, ChessSpeaksByModeAndRemembersOnRequest) {
    auto f = form("kingside");
    RecordingVoice& v = Recorder(*f);
    f->SetGameMode(gm_Sighted);
    // The mask names the blind mode while the game is in the sighted one, so nothing is spoken.
    // The true argument still stores the text, and that is what the repeat says once the mode
    // becomes blind.
    f->SpeakAsync("Blind only.", true, gmsBlind);
    EXPECT_TRUE(v.texts().isEmpty());
    EXPECT_EQ(f->LastSpokenText, "Blind only.");
    f->DecreaseVoiceRate();  // every mode, not remembered
    EXPECT_EQ(v.lastText(), "The voice speed has been decreased.");
    EXPECT_EQ(f->LastSpokenText, "Blind only.");
    f->SetGameMode(gm_Blind);
    f->RepeatLastText();
    EXPECT_EQ(v.lastText(), "Blind only.");
    f->SetGameMode(8);  // above 7: nothing is spoken
    // The mask 0xFF has all of its eight low bits set, so the silence comes from the mode number
    // and not from a mask that leaves the mode out.
    f->SpeakSync("Never.", false, 0xFF);
    EXPECT_EQ(v.lastText(), "Blind only.");
}

TEST_F(ShellSpeech, VoiceRateBoundsMessagesAndSaving) {
    auto f = form("tallybones");
    RecordingVoice& v = Recorder(*f);
    f->SetVoiceRate(10);
    // The saves so far are taken as a baseline, because starting without an options file already
    // saves once in TestForm::LoadOptions.
    const int saves = f->saves;
    f->IncreaseVoiceRate();
    EXPECT_EQ(v.lastText(), "You cannot make the voice speak any faster.");
    EXPECT_EQ(f->VoiceRate(), 10);
    EXPECT_EQ(f->saves, saves);
    // Twenty steps of one lead from 10 to exactly -10, so the last of them still reports a
    // decrease and still saves. The next call, at the bound, changes nothing and gives the
    // refusal.
    for (int i = 0; i < 20; ++i) {
        f->DecreaseVoiceRate();
        EXPECT_EQ(v.lastText(), "The voice speed has been decreased.");
    }
    EXPECT_EQ(f->VoiceRate(), -10);
    EXPECT_EQ(f->Options.voiceRate, -10);
    EXPECT_EQ(f->saves, saves + 20);
    f->DecreaseVoiceRate();
    EXPECT_EQ(v.lastText(), "You cannot make the voice speak any slower.");
    EXPECT_EQ(f->VoiceRate(), -10);
    f->IncreaseVoiceRate();
    EXPECT_EQ(f->VoiceRate(), -9);
    EXPECT_EQ(v.lastText(), "The voice speed has been increased.");
}

TEST_F(ShellSpeech, StoredRateOutsideTheRangeIsBroughtWithin) {
    auto f = form("tallybones");
    // A value beyond either end is set to the nearest bound: 50 becomes 10 and -11 becomes -10.
    f->SetVoiceRate(50);
    EXPECT_EQ(f->VoiceRate(), 10);
    f->SetVoiceRate(-11);
    EXPECT_EQ(f->VoiceRate(), -10);
}

TEST_F(ShellSpeech, KlondikeRateChangeCutsOffQueuedSpeech) {
    auto f = form("spareslots");
    RecordingVoice& v = Recorder(*f);
    v.setUtteranceMs(5000);
    f->SayText("A long prompt.");
    f->DecreaseVoiceRate();
    // The stop comes from the rate change. In the klondike family SayText alone would queue behind
    // the long prompt, and the user would hear the new rate only after it.
    EXPECT_EQ(v.events(), QStringList({"say: A long prompt.", "stop", "say: The voice speed has been decreased."}));
    v.stop();
}

TEST_F(ShellSpeech, FailedSaveIsReportedAndPlayGoesOn) {
    for (auto [program, text] : {std::pair{"tallybones", "Cannot write options file."},
                                 std::pair{"mindmatch", "Unable to write to the options file!"}}) {
        auto f = form(program);
        // TestForm::SaveOptions then returns false before it writes anything, so the failure needs
        // no unwritable folder.
        f->failSave = true;
        f->DecreaseVoiceRate();
        EXPECT_EQ(f->VoiceRate(), -1) << program;  // in force for this run
        // The message about the new rate is spoken as well, so the test looks for the failure text
        // among all texts, not just the last.
        EXPECT_TRUE(Recorder(*f).texts().contains(text)) << program;
    }
}

// A folder that cannot be written (its path runs through a regular file,
// which stops root as well): the options written at start, a game's end
// that writes two files, each is said once per event, in the program's
// wording, and play goes on.
TEST_F(ShellSpeech, AWriteThatFailsIsSaidOncePerEvent) {
    const QString blocker = folder.path() + QStringLiteral("/blocker");
    ASSERT_TRUE(folder.write("blocker", {'x'}));
    // This has to come before Start(), which finds no options file, takes the defaults and tries
    // to save them. "blocker" is a regular file, so no folder can exist below it and that save
    // fails.
    SetProgramFolder(blocker + QStringLiteral("/game"));
    TestForm f("sevenpiles");
    f.Start();
    RecordingVoice& v = Recorder(f);
    EXPECT_EQ(v.texts().count("Cannot write options file."), 1);

    v.clear();
    // P makes the form say "Prompt." and opens the event that the three failures below belong to.
    // The first two share one wording and are spoken once; the third has its own wording and is
    // spoken too. Each call still returns false, so a caller learns of the failure even when
    // nothing is said.
    TapKey(f, 'P');  // a new event: the game ends and writes its statistics and its options
    EXPECT_FALSE(f.ReportWrite(WriteRecordFile(ProgramFile("sevenpiles.sts"), RecordBuffer(16))));
    EXPECT_FALSE(f.SaveOptionsReported());
    EXPECT_FALSE(f.ReportWrite(false, "Your game could not be saved."));  // another wording is still said
    EXPECT_EQ(v.texts(), QStringList({"Prompt.", "Cannot write options file.", "Your game could not be saved."}));

    v.clear();
    // F8 lowers the rate and tries to save. The same failure text is heard again because a new key
    // resets what has been said, while the rate stays changed.
    TapKey(f, VK_F8);  // the next key is another event
    EXPECT_EQ(v.texts(), QStringList({"The voice speed has been decreased.", "Cannot write options file."}));
    EXPECT_EQ(f.VoiceRate(), -1);
    // A successful write returns true and adds no speech, so the count stays at two.
    EXPECT_TRUE(f.ReportWrite(true));
    EXPECT_EQ(v.texts().size(), 2);
}

TEST_F(ShellSpeech, SoundRoutinesWithEffectsOnAndOff) {
    auto f = form("tallybones");
    RecordingVoice& v = Recorder(*f);
    SilentWavePlayer& w = SoundRecorder(*f);
    f->SayText("Before.");
    f->PlaySoundEffect(0);
    f->PlaySoundEffectAndWait(1);
    f->PlaySoundOrSay(2, "Said instead.");
    f->PlaySoundOrSayAndWait(3, "Said and waited.");
    // The numbers 0 to 3 pick waves by their place in the program's list. With effects on, the two
    // texts offered as substitutes are neither spoken nor remembered.
    EXPECT_EQ(w.played(), QStringList({"CannotPlay", "GameOver", "GameStart", "StartHand"}));
    EXPECT_EQ(v.texts(), QStringList({"Before."}));
    EXPECT_EQ(f->LastSpokenText, "Before.");

    w.clear();
    f->Options.soundEffects = 0;
    f->PlaySoundEffect(0);
    f->PlaySoundEffectAndWait(1);
    f->PlaySoundOrSay(2, "Said instead.");
    // Checked before the waiting call below, which speaks a text of its own.
    EXPECT_EQ(f->LastSpokenText, "Said instead.");
    f->PlaySoundOrSayAndWait(3, "Said and waited.");
    EXPECT_TRUE(w.played().isEmpty());
    EXPECT_EQ(v.texts(), QStringList({"Before.", "Said instead.", "Said and waited."}));

    f->Options.soundEffects = 2;  // any byte but 0 plays
    f->PlaySoundEffect(99);       // outside the list: nothing, no crash
    f->PlaySoundEffect(-1);
    f->PlaySoundEffect(8);
    // Only number 8 leaves an entry. The list was emptied earlier and stayed empty while effects
    // were off, so 99 and -1 added nothing.
    EXPECT_EQ(w.played(), QStringList({"DominoShuffle"}));
}

TEST_F(ShellSpeech, PlaySoundOrSayVariants) {
    auto cubes = form("cubewords");  // stops speech before the wave
    Recorder(*cubes).setUtteranceMs(5000);
    cubes->SayText("Speaking.");
    cubes->PlaySoundOrSay(1, "x");
    // With stop as the last event, the speech was cut and the substitute text "x" was not spoken
    // after it.
    EXPECT_EQ(Recorder(*cubes).events().last(), "stop");
    Recorder(*cubes).stop();

    auto sudoku = form("ninegrid");  // effects off: SayText, no wait
    Recorder(*sudoku).setUtteranceMs(5000);
    sudoku->Options.soundEffects = 0;
    QElapsedTimer clock;
    clock.start();
    sudoku->PlaySoundOrSay(1, "Illegal.");
    // The utterance lasts five seconds, so returning within one second shows that the call did not
    // wait for it.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(Recorder(*sudoku).lastText(), "Illegal.");
    Recorder(*sudoku).stop();
}

TEST_F(ShellSpeech, SayTextAndWaitBlocksUntilSpokenWithoutGameTimers) {
    auto f = form("tallybones");
    // At a tick interval of 10 ms, a wait of 150 ms spans many ticks, yet none may reach the log
    // during it. The bound of 140 leaves a little room for timer precision.
    Recorder(*f).setUtteranceMs(150);
    f->tick.start();
    QElapsedTimer clock;
    clock.start();
    f->SayTextAndWait("Wait for me.");
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_FALSE(f->log.contains("tick"));
    RunDeferredWork();  // what the wait kept, without new ticks
    EXPECT_EQ(f->log.count("tick"), 1);  // the ticks missed come as one
}

TEST(ShellProfiles, TablesOfEveryProgram) {
    const auto& all = AllShellProfiles();
    ASSERT_EQ(all.size(), 43u);
    std::set<std::string_view> names;
    int klondike = 0, older = 0, chess = 0, keyDown = 0, numpad = 0, taskbar = 0, lima = 0, formB = 0;
    for (const auto& p : all) {
        names.insert(p.program);
        EXPECT_FALSE(p.waves.empty()) << p.program;
        // A bool adds 0 or 1, so each line counts the profiles that meet its condition.
        klondike += p.klondike();
        older += p.generation == Generation::Older;
        chess += p.chess();
        keyDown += p.keyEvent == KeyEventKind::KeyDown;
        numpad += p.numpadVoiceRate;
        taskbar += p.taskbar;
        lima += p.spell == SpellTable::LimaSpace || p.spell == SpellTable::LimaUnknown;
        formB += p.music == MusicToggle::FormB;
    }
    // The set drops duplicates, so 43 names from 43 profiles means no program is listed twice.
    EXPECT_EQ(names.size(), 43u);
    EXPECT_EQ(klondike, 5);
    EXPECT_EQ(older, 3);
    EXPECT_EQ(chess, 1);
    EXPECT_EQ(keyDown, 5);
    EXPECT_EQ(numpad, 15);
    EXPECT_EQ(taskbar, 22);
    EXPECT_EQ(lima, 3);
    EXPECT_EQ(formB, 9);
    EXPECT_EQ(ShellProfileFor("oversmatch").waves.size(), 21u);
    EXPECT_EQ(ShellProfileFor("tonechain").waveIndex("Note8"), 12);
    EXPECT_EQ(ShellProfileFor("pegboard").keyEvent, KeyEventKind::KeyUpAndDown);
    EXPECT_EQ(FindShellProfile("nosuchgame"), nullptr);
    // Closing the window other than by Q: twenty refuse with the message,
    // five silently, four save and close, ten ask, one closes only without a
    // game, three close.
    std::map<ClosePolicy, int> closing;
    // A policy that no profile uses would read as 0 from the map. The six expected counts, 20 + 5
    // + 4 + 10 + 1 + 3, add up to the 43 profiles, so a program moved to another policy changes
    // two of them.
    for (const auto& p : all) ++closing[p.closePolicy];
    EXPECT_EQ(closing[ClosePolicy::RefuseWithMessage], 20);
    EXPECT_EQ(closing[ClosePolicy::RefuseSilently], 5);
    EXPECT_EQ(closing[ClosePolicy::SaveAndClose], 4);
    EXPECT_EQ(closing[ClosePolicy::Ask], 10);
    EXPECT_EQ(closing[ClosePolicy::CloseWhenNoGame], 1);
    EXPECT_EQ(closing[ClosePolicy::Close], 3);
}

}  // namespace
