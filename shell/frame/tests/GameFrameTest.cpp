// The key-again frame with no card code: a small counting game with a
// 12-character tag and wordings of its own saves, refuses a damaged file in
// its own words, and rezooms.
#include <gtest/gtest.h>

#include <memory>

#include "GameFrame.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// Drives GameFrame with key taps through a small counting game and checks what was spoken, the
// state reached and the bytes on disk. CountingFrame supplies the hooks, its own record layout and
// its own wordings; ConfirmingFrame puts the frame's shared end, new-game and quit questions in
// front of its commands. Each test has its own program folder, so a saved game passes from one
// window to the next within a test but not between tests. A window must be shown and started
// before it gets keys, and by then the greeting and first prompt have been recorded.
enum : std::uint8_t { gs_Welcome = 0, gs_None = 1, gs_Counting = 2, gs_ConfirmQuit = 3 };

constexpr std::size_t kOptionsSize = 8;
// One length byte, 12 tag characters and 3 pad bytes.
constexpr std::size_t kGameOffset = 16;
// The game part is 8 bytes: the state at 16 and the count at 20, which ends the record at 24.
constexpr std::size_t kRecordSize = 24;

SavedGameFormat CountingSavedGame() {
    SavedGameFormat f;
    f.file = "counting.gam";
    f.tag = "COUNTING0012";
    f.tagCapacity = 12;
    // The probe takes in the padding too, so a file under 16 bytes is unreadable, while one cut to
    // 20 still passes as a saved game of this version.
    f.probeSize = 16;
    f.gameOffset = kGameOffset;
    f.size = kRecordSize;
    // S works in gs_Counting alone, so a record with another state cannot come from this game and
    // R refuses it.
    f.check = [](const RecordBuffer& b) { return b.getByte(kGameOffset) == gs_Counting; };
    auto& w = f.wording;
    w.olderFormat = {"Old counting file, thrown away."};
    w.cannotOpen = {"The counting file cannot be read."};
    w.saved = {"Your count has been saved.", "Count saved.", "", false};
    w.notSaved = {"The count could not be saved."};
    w.nothingToRezoom = {"There is no saved count.", "No saved count."};
    w.oldVersion = {"That count is from an old version."};
    // The third value names the wave played with the refusal.
    w.rezoomError = {"The saved count is damaged.", "", "NotKnown", true};
    w.rezoomed = {"Your count has been rezoomed.", "Count rezoomed."};
    return f;
}

// ctrlHelpFirst stays at its default of true, so a key with Ctrl is answered with help and does
// not reach the game's commands.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Counting");
    s.savedGame = CountingSavedGame();
    return s;
}

// N starts, Space counts, S saves, R rezooms, Q quits.
class CountingFrame : public GameFrame {
public:
    // The greeting and "Not used by KV" take their name from the settings, not from this string.
    CountingFrame() : GameFrame("letterdrop", Settings()) {}
    std::int32_t count = 0;

    void LoadOptions() override {
        // The defaults turn sound effects and verbose on and leave music off. The tests rely on
        // verbose being on at the start to hear the long wordings.
        const RecordBuffer r = LoadOptionsReported(ProgramFile("counting.opt"), kOptionsSize, [] {
            RecordBuffer d(kOptionsSize);
            d.setByte(1, 1);
            d.setByte(2, 1);
            return d;
        });
        Options.music = r.getByte(0);
        Options.soundEffects = r.getByte(1);
        Options.verbose = r.getByte(2);
    }
    // The three offsets must match those in LoadOptions; bytes 3 to 7 hold nothing.
    WriteResult SaveOptions() override {
        RecordBuffer r(kOptionsSize);
        r.setByte(0, Options.music);
        r.setByte(1, Options.soundEffects);
        r.setByte(2, Options.verbose);
        return WriteRecordFile(ProgramFile("counting.opt"), r);
    }
    void FormCreate() override { SetGameState(gs_Welcome); }

protected:
    void OnEnterState(std::uint8_t state) override {
        if (state == gs_Welcome) {
            SpeakGreeting();
            // This enters the idle state from inside the welcome state's entry action, so the idle
            // prompt follows the greeting without a key. The state has already changed when the
            // call returns, so nothing that depends on gs_Welcome may come after it.
            SetGameState(gs_None);
        } else {
            SpeakStatePrompt();
        }
    }
    QString StatePrompt(std::uint8_t state, bool) override {
        // IdlePrompt checks the saved file while the text is being built. That can speak a message
        // of its own and delete a file with another tag, which is why such a message is heard
        // before the prompt.
        if (state == gs_None) return IdlePrompt();
        if (state == gs_Counting) return QStringLiteral("Count %1.").arg(count);
        return {};
    }
    bool IsChoiceState(std::uint8_t state) const override { return state == gs_ConfirmQuit; }
    // Nothing in this class enters gs_ConfirmQuit; ConfirmingFrame does, and overrides this.
    void HandleChoiceKey(const KeyEvent&) override {}
    // The state is part of each condition, so S in the idle state or R while counting falls
    // through to false and is offered to the shell's keys.
    bool HandleCommandKey(const KeyEvent& ev) override {
        if (ev.is('N')) {
            count = 0;
            // The new count is not the one in the saved file, so the end of this game must not
            // delete that file.
            InSavedFile = false;
            SetGameState(gs_Counting);
        } else if (ev.is(VK_SPACE) && GameState() == gs_Counting) {
            ++count;
            ChangedSinceSaved = true;
            SpeakStatePrompt();
        } else if (ev.is('S') && GameState() == gs_Counting) {
            RecordBuffer r = NewSavedGameRecord();
            r.setByte(kGameOffset, GameState());
            r.setInteger(kGameOffset + 4, count);
            SaveGameRecord(std::move(r));
        } else if (ev.is('R') && GameState() == gs_None) {
            const auto r = ReadSavedGameRecord();
            // The refusal and the prompt have already been spoken. Returning true marks the key as
            // used, and the state stays gs_None.
            if (!r) return true;
            // The state byte needs no look here, because the format's check has already required
            // gs_Counting. The count must be in place before SetGameState, whose entry action
            // speaks it.
            count = r->getInteger(kGameOffset + 4);
            InSavedFile = true;
            SpeakSavedGameMessage(SavedGame().wording().rezoomed);
            SetGameState(gs_Counting);
        } else if (ev.is('Q')) {
            QuitProgram();
        } else {
            return false;
        }
        return true;
    }
    // An empty text makes the frame say "Not used by KV Counting." instead.
    QString KeyHelp(int key) override { return key == VK_SPACE ? QStringLiteral("Counts one more.") : QString(); }
};

class GameFrameTest : public ::testing::Test {
protected:
    // Qt needs an application object before the first widget is made.
    void SetUp() override { EnsureApp(); }

    std::unique_ptr<CountingFrame> Open() {
        auto w = std::make_unique<CountingFrame>();
        w->show();
        w->Start();
        return w;
    }

    TempProgramFolder folder;
};

const QString kWelcome = "Welcome to Korvane Counting.";
const QString kIdle = "Hit N to start a new game. Hit Q to quit the program.";
const QString kIdleWithR = "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.";

TEST_F(GameFrameTest, SavesAndRezoomsWithItsOwnTagAndWords) {
    {
        // The inner block destroys this window before the next one opens, so the count can reach
        // the second window through the file alone.
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdle}));
        voice.clear();
        TapKey(*w, 'R');
        EXPECT_EQ(voice.texts(), QStringList({"There is no saved count.", kIdle})) << "the refusal, then the prompt";
        TypeKeys(*w, "N");
        TapKey(*w, VK_SPACE);
        TapKey(*w, VK_SPACE);
        TapKey(*w, 'S');
        EXPECT_EQ(voice.lastText(), "Your count has been saved.");
        EXPECT_TRUE(w->InSavedFile);
        EXPECT_FALSE(w->ChangedSinceSaved);
        // Help must come instead of the command: had the key counted, the last text would be
        // "Count 3."
        TapKey(*w, VK_SPACE, ssCtrl);
        EXPECT_EQ(voice.lastText(), "Counts one more.");
        TapKey(*w, 'Z', ssCtrl);
        EXPECT_EQ(voice.lastText(), "Not used by KV Counting.");
        const auto bytes = folder.read("counting.gam");
        ASSERT_EQ(bytes.size(), kRecordSize);
        // The literal is split after \x0c because the C of COUNTING is a hex digit and would be
        // read as part of the escape.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + kGameOffset),
                  std::string("\x0c" "COUNTING0012\0\0\0", kGameOffset));
        TapKey(*w, 'Q');
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
    // The first F12 speaks the setting and the second changes it.
    TapKey(*w, VK_F12);
    TapKey(*w, VK_F12);  // verbose off: the short wordings
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2), QStringList({"Count rezoomed.", "Count 2."}));
    EXPECT_EQ(w->count, 2);
    EXPECT_TRUE(w->InSavedFile);
    w->SavedGameEnded();
    EXPECT_TRUE(folder.read("counting.gam").empty());
    EXPECT_FALSE(w->InSavedFile);
}

TEST_F(GameFrameTest, DamagedFileOfThisVersionIsOfferedThenRefusedOnRAndKept) {
    RecordBuffer rec(kRecordSize);
    rec.setShortString(0, 12, "COUNTING0012");
    rec.setByte(kGameOffset, gs_Counting);
    const std::vector<std::uint8_t> whole = rec.bytes();
    // The damage lies behind the 16 probed bytes in each case: 20 bytes, 25 bytes, and 24 bytes
    // with state 1 in place of 2. So the prompt offers R, and only reading the whole record finds
    // the fault.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {whole.begin(), whole.begin() + 20},                            // cut short
        [&] { auto b = whole; b.push_back(0); return b; }(),            // a byte after the record
        [&] { auto b = whole; b[kGameOffset] = gs_None; return b; }(),  // fails the game's check
    };
    for (const auto& bytes : damaged) {
        ASSERT_TRUE(folder.write("counting.gam", bytes));
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
        SoundRecorder(*w).clear();
        voice.clear();
        TapKey(*w, 'R');
        // The prompt still offers R after the refusal, since the file stays and its tag is still
        // the current one.
        EXPECT_EQ(voice.texts(), QStringList({"The saved count is damaged.", kIdleWithR}));
        EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"NotKnown"}));
        EXPECT_EQ(w->GameState(), gs_None);
        EXPECT_EQ(folder.read("counting.gam"), bytes);
    }
}

TEST_F(GameFrameTest, OtherTagAndUnreadableTagInItsOwnWords) {
    RecordBuffer rec(kRecordSize);
    // Only the last character differs from the current tag, which is enough to make it another
    // version.
    rec.setShortString(0, 12, "COUNTING0011");
    ASSERT_TRUE(folder.write("counting.gam", rec.bytes()));
    {
        auto w = Open();
        EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, "Old counting file, thrown away.", kIdle}));
        EXPECT_TRUE(folder.read("counting.gam").empty());
    }
    // The length byte promises 12 characters but 4 follow, and 5 bytes are fewer than the probe's
    // 16. The file is therefore unreadable rather than old, and gets the other message.
    ASSERT_TRUE(folder.write("counting.gam", {12, 'C', 'O', 'U', 'N'}));
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, "The counting file cannot be read.", kIdle}));

    // A file of another version that appears later: R refuses it and it
    // stays; the prompt after the refusal does not probe it aloud.
    ASSERT_TRUE(folder.write("counting.gam", rec.bytes()));
    Recorder(*w).clear();
    TapKey(*w, 'R');
    // An ordinary idle prompt would add "Old counting file, thrown away." and delete the file.
    // After a refused R the frame keeps its check of the file quiet.
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"That count is from an old version.", kIdle}));
    EXPECT_EQ(folder.read("counting.gam"), rec.bytes());
}

// The counting game with E, N and Q asked again while counting, through
// the frame's shared answers; `escape` as the game has it.
enum : std::uint8_t { gs_ConfirmEnd = 4, gs_ConfirmNewGame = 5 };

class ConfirmingFrame : public CountingFrame {
public:
    GameFrame::EscapeKey escape = EscapeKey::AnyModifier;
    int newGames = 0;

protected:
    QString StatePrompt(std::uint8_t state, bool verbose) override {
        if (state == gs_ConfirmEnd) return QStringLiteral("End?");
        if (state == gs_ConfirmNewGame) return QStringLiteral("New?");
        if (state == gs_ConfirmQuit) return QStringLiteral("Quit?");
        return CountingFrame::StatePrompt(state, verbose);
    }
    // The three questions have the values 3, 4 and 5. A playing state added above them would be
    // taken for a question too and lose its command keys.
    bool IsChoiceState(std::uint8_t state) const override { return state >= gs_ConfirmQuit; }
    // The last branch is left for gs_ConfirmEnd, where Escape is the one key that does anything.
    void HandleChoiceKey(const KeyEvent& ev) override {
        if (GameState() == gs_ConfirmNewGame)
            ConfirmNewGameKey(ev, gs_Counting, [this] { StartCounting(); }, escape);
        else if (GameState() == gs_ConfirmQuit)
            ConfirmQuitKey(ev, gs_Counting);
        else if (ev.is(VK_ESCAPE))
            CancelEnd(gs_Counting);
    }
    // The shared keys must come first. The base class would start a new game on N without a
    // question or a count in newGames, and would quit on Q even with changes not saved.
    bool HandleCommandKey(const KeyEvent& ev) override {
        if (EndNewQuitKey(ev, GameState() == gs_Counting, {gs_ConfirmEnd, gs_ConfirmNewGame, gs_ConfirmQuit},
                          [this] { StartCounting(); }))
            return true;
        return CountingFrame::HandleCommandKey(ev);
    }

private:
    void StartCounting() {
        ++newGames;
        // The entry action speaks the count, so it is reset before the state is entered.
        count = 0;
        SetGameState(gs_Counting);
    }
};

TEST_F(GameFrameTest, EndNewAndQuitAskAgainOnlyWhilePlayingAndAnswerAsTheGameSays) {
    struct Case {
        GameFrame::EscapeKey escape;
        ShiftState escapeShift;
        bool withdrawn;  // Shift+Escape leaves the new-game question
    };
    // Shift+Escape withdraws the new-game question under AnyModifier but not under Alone, where
    // the third case shows that plain Escape still does.
    for (const Case c : {Case{GameFrame::EscapeKey::AnyModifier, ssShift, true},
                         Case{GameFrame::EscapeKey::Alone, ssShift, false},
                         Case{GameFrame::EscapeKey::Alone, ssNone, true}}) {
        // A new window for each case starts newGames at 0 and in the idle state. Open is not used
        // because it makes a CountingFrame.
        ConfirmingFrame w;
        w.escape = c.escape;
        w.show();
        w.Start();
        RecordingVoice& voice = Recorder(w);
        TapKey(w, 'E');
        EXPECT_EQ(voice.lastText(), "You are not playing a game, so you cannot end it.");
        TapKey(w, 'N');
        EXPECT_EQ(w.newGames, 1);
        EXPECT_EQ(w.GameState(), gs_Counting);
        TapKey(w, 'N', ssShift);  // N with a modifier is no command
        EXPECT_EQ(w.GameState(), gs_Counting);
        TapKey(w, 'N');
        EXPECT_EQ(voice.lastText(), "New?");
        TapKey(w, VK_ESCAPE, c.escapeShift);
        EXPECT_EQ(w.GameState(), c.withdrawn ? gs_Counting : gs_ConfirmNewGame);
        // Where Shift+Escape was ignored the question is still open. Answering it brings this case
        // to gs_Counting like the others, with a second new game counted.
        if (!c.withdrawn) {
            TapKey(w, 'N', ssShift);  // N again counts with any modifier
            EXPECT_EQ(w.newGames, 2);
            EXPECT_EQ(w.GameState(), gs_Counting);
        }
        TapKey(w, 'E');
        EXPECT_EQ(voice.lastText(), "End?");
        TapKey(w, VK_ESCAPE);
        EXPECT_EQ(w.GameState(), gs_Counting);
        // Q quits at once with nothing unsaved, and asks again otherwise.
        TapKey(w, VK_SPACE);
        // The Space before it set ChangedSinceSaved, so Q asks. The count is 1 in all three cases,
        // as it was 0 until then.
        TapKey(w, 'Q');
        EXPECT_EQ(voice.lastText(), "Quit?");
        TapKey(w, 'Q', ssShift);
        TapKey(w, VK_ESCAPE, ssShift);  // both ignored: the quit question takes Q and Escape alone
        EXPECT_EQ(w.GameState(), gs_ConfirmQuit);
        TapKey(w, VK_ESCAPE);
        EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
                  QStringList({"Quit program cancelled. Continue playing.", "Count 1."}));
        EXPECT_FALSE(w.QuitAllowed);
        // Withdrawing the quit saved nothing, so the first Q asks once more and the second one
        // closes the window.
        TapKey(w, 'Q');
        TapKey(w, 'Q');
        EXPECT_TRUE(w.QuitAllowed);
        EXPECT_FALSE(w.isVisible());
    }
}

}  // namespace
