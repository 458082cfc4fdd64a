// The fives-and-threes window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <limits>

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <memory>

#include "DominoTesting.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "TallybonesForm.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::dominoes;
using korvane::dominoes::testing::HandOf;
using namespace korvane::tallybones;

namespace {

// These texts hold for the default options, fives to 100. The second prompt is the one spoken when
// a saved game is there to resume.
const QString kWelcome = "Welcome to Korvane Fives Dominoes.";
const QString kIdle = "Hit N to start a new game of Fives Dominoes first to 100. Hit Q to quit the program.";
const QString kIdleWithR =
    "Hit N to start a new game of Fives Dominoes first to 100. Hit R to rezoom your saved game. Hit Q to quit the "
    "program.";

// The texts spoken from index `from` on.
QStringList Since(RecordingVoice& v, qsizetype from) { return v.texts().mid(from); }

// Gives each test its own folder for the options and the saved game, a fixed random seed and a
// window whose speech and sounds are recorded. Tests press keys and compare the recorded texts.
// Play that runs on timers moves on when a test runs the event loop.
class TallybonesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built. The seed has to be in
        // place before a window deals, or the hands would change from run to run.
        EnsureApp();
        SetProgramRandomSeed(61);
    }
    void TearDown() override { ClearProgramRandomSeed(); }

    // Call this before Open, since the options are loaded as the window comes up. The assertion
    // leaves just this helper, so the test itself would go on after a failed write.
    void WriteOptions(const TOptions& o) { ASSERT_TRUE(folder.write("QAL.opt", o.write().bytes())); }

    // When this returns, the welcome and the first prompt are already in the recorded texts. Tests
    // that care about later speech therefore remember the number of texts first and compare from
    // there.
    std::unique_ptr<TallybonesForm> Open() {
        auto w = std::make_unique<TallybonesForm>();
        w->show();
        w->Start();
        return w;
    }

    // A game in the player's turn: the spinner alone, the hands given, the
    // boneyard from `next` on (by default the rest of the set).
    void Arrange(TallybonesForm& w, int spinner, std::initializer_list<TDomino> player,
                 std::initializer_list<TDomino> computer, int next = 0) {
        // A start or a computer play still pending would change the arranged position as soon as
        // the event loop runs.
        w.tmrStartPlay.stop();
        w.tmrComputerPlay.stop();
        FivesGame& g = w.Model;
        // The old layout has to go before the spinner is placed, as the arms take their ends from
        // the new one.
        g.ClearLayout();
        g.PlaceSpinner({spinner, spinner});
        g.PlayerHand = HandOf(player);
        g.ComputerHand = HandOf(computer);
        g.ActiveIndex = 1;
        // This comes after the hands and the spinner are set, because the rest of the set is
        // worked out from them. A given index then overrides the boneyard: 26 leaves places 26, 27
        // and 28, three dominoes to draw.
        dominoes::testing::HoldWholeSet(g, {g.Spinner});
        if (next > 0) g.NextBoneyardIndex = next;
        g.GameWinningScore = 100;
        // The running game keeps a type of its own, so it is copied from the option here as a new
        // game would have it.
        g.GameType = w.GameOptions.OptionGameType;
        g.PlayerScore = g.ComputerScore = 0;
        // Puts the state in place as part of the arrangement. Tests that want the spoken turn and
        // the computer's play to follow use SetGameState instead.
        w.SetGameStateDirectly(gs_PlayerPlay);
    }

    // A window is a local of the test body, so it is gone before this folder is removed.
    TempProgramFolder folder;
};

TEST_F(TallybonesWindow, FirstStartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdle}));
    // The file exists right after a first start, without an option having been changed. Its bytes
    // are the defaults, with 2 at offset 40 for fives.
    const auto opt = folder.read("QAL.opt");
    ASSERT_EQ(opt.size(), 44u);
    EXPECT_EQ(opt[0], 0);
    EXPECT_EQ(opt[1], 1);
    EXPECT_EQ(opt[8], 2);
    EXPECT_EQ(opt[36], 100);
    EXPECT_EQ(opt[40], 2);
    EXPECT_EQ(w->lblGameName->text(), "Fives Dominoes");

    // A record of the wrong size is replaced by the defaults.
    w.reset();
    // The bytes are all 1, which would switch the music on if they were used. Finding it at 0
    // afterwards shows that the whole record was dropped.
    ASSERT_TRUE(folder.write("QAL.opt", std::vector<std::uint8_t>(43, 1)));
    w = Open();
    EXPECT_EQ(folder.read("QAL.opt").size(), 44u);
    EXPECT_EQ(w->GameOptions.OptionGameType, gt_Fives);
    EXPECT_EQ(w->Options.music, 0);

    // So is one of the right size holding what the program never writes:
    // a switch of 2, more games won than played.
    for (auto damage : {std::pair<std::size_t, std::uint8_t>{1, 2}, {24, 9}}) {
        // The previous window is closed before the file is planted, so the next Open reads exactly
        // these bytes.
        w.reset();
        TOptions o;
        o.stats(gt_Fives) = {5, 2};
        // Threes is a valid choice and not the default. That fives comes back shows that one bad
        // value discards the good ones with it, here the five games played as well.
        o.OptionGameType = gt_Threes;
        RecordBuffer b = o.write();
        b.setByte(damage.first, damage.second);
        ASSERT_TRUE(folder.write("QAL.opt", b.bytes()));
        w = Open();
        EXPECT_EQ(w->Options.soundEffects, 1);
        EXPECT_EQ(w->GameOptions.OptionGameType, gt_Fives) << damage.first;
        EXPECT_EQ(w->GameOptions.stats(gt_Fives).Played, 0);
        EXPECT_EQ(folder.read("QAL.opt"), TOptions{}.write().bytes()) << "written back at once";
    }
}

TEST_F(TallybonesWindow, NPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // The window is built by hand because the recorder must be told how long speech lasts before
    // Start begins to speak.
    auto w = std::make_unique<TallybonesForm>();
    Recorder(*w).setUtteranceMs(300);
    // The key arrives after 50 ms, in the middle of a 300 ms welcome. It must be kept and not
    // dropped, and must not cut in: the idle prompt still comes second and the new game third.
    QTimer::singleShot(50, w.get(), [&] { PostKey(*w, 'N'); });
    w->Start(true);
    RunEventLoopUntil([&] { return Recorder(*w).texts().size() >= 3; }, 3000);
    EXPECT_EQ(Recorder(*w).texts().mid(0, 3),
              QStringList({kWelcome, kIdle, "You are playing Fives Dominoes first to 100."}));
    // The texts come first and the deal later, so a game counts as in progress after a further
    // wait.
    EXPECT_TRUE(RunEventLoopUntil([&] { return w->GameInProgress(); }, 3000)) << "the hands are dealt";
}

TEST_F(TallybonesWindow, NewGameOpensWithTheHighestDoubleScoredAtOnce) {
    TOptions o;
    o.OptionGameType = gt_Threes;
    WriteOptions(o);
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    const auto from = voice.texts().size();
    // The key itself brings the announcement and the two sounds. The dealing is spoken later from
    // the event loop, which leaves time to change the hands.
    TapKey(*w, 'N');
    EXPECT_EQ(Since(voice, from), QStringList({"You are playing Threes Dominoes first to 100."}));
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart", "DominoShuffle"}));
    // The deal is replaced before the opening: the player holds 6-6.
    w->Model.PlayerHand = HandOf({{1, 2}, {6, 6}, {0, 3}, {1, 1}, {2, 4}, {3, 5}, {0, 0}});
    w->Model.ComputerHand = HandOf({{5, 5}, {1, 3}, {2, 2}, {0, 1}, {4, 4}, {2, 5}, {3, 6}});
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_ComputerPlay; }, 3000));
    EXPECT_EQ(Since(voice, from + 1),
              QStringList({"The hands are dealt. ", "You have been dealt the highest double.", "You play a Double six.",
                           "You score 12 points", "My turn to play."}));
    EXPECT_EQ(w->Model.PlayerScore, 12);
    for (int a = arm_Left; a <= arm_Down; ++a) EXPECT_EQ(w->Model.arm(a).EndPips, 6);
    // The computer plays 3-6 on its turn.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    // The 3-6 is the one domino in the computer's hand that fits a 6, so it plays without drawing
    // and goes from seven to six.
    EXPECT_EQ(w->Model.ComputerHand.Count, 6);
}

TEST_F(TallybonesWindow, AnOpeningThatReachesTheWinningScoreEndsTheGame) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, 3, {{3, 5}}, {{4, 4}});
    // Enter at the start of a hand deals again but keeps the scores, so the 95 is still there when
    // the hand opens.
    w->Model.PlayerScore = 95;
    w->SetGameStateDirectly(gs_StartingHand);
    TapKey(*w, VK_RETURN);
    // The hands are replaced after Enter, because the deal would overwrite anything set earlier.
    // The 5-5 is the highest double and scores 30 / 5 = 6, which takes 95 to 101.
    w->Model.PlayerHand = HandOf({{1, 2}, {5, 5}, {0, 3}, {1, 1}, {2, 4}, {3, 6}, {0, 0}});
    w->Model.ComputerHand = HandOf({{4, 4}, {1, 3}, {2, 2}, {0, 1}, {0, 2}, {2, 5}, {3, 4}});
    const auto from = voice.texts().size();
    // The game ends on the opening itself: the computer gets no turn, and no points are added for
    // the dominoes still held. The win is counted once.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 3000));
    EXPECT_EQ(Since(voice, from),
              QStringList({"The hands are dealt. ", "You have been dealt the highest double.", "You play a Double five.",
                           "You score 6 points",
                           "Congratulations! You have won the game with a score of 101 points. I scored 0 points.",
                           "Hit F 7 to hear your statistics.", kIdle}));
    EXPECT_EQ(w->GameOptions.stats(gt_Fives).Played, 1);
    EXPECT_EQ(w->GameOptions.stats(gt_Fives).Won, 1);
}

TEST_F(TallybonesWindow, ArmQuestionCancelRefusalAndPlay) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, 3, {{3, 5}, {1, 2}}, {{4, 4}});
    // The 3-5 fits all four arms and scores differently on them, so the space bar asks instead of
    // playing.
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(w->GameState(), gs_ChoosingArm);
    EXPECT_EQ(voice.lastText(),
              "On which arm do you want to play your Three Five. domino? Hit L to play it to the left arm. Hit R to "
              "play it to the right arm. Hit U to play it to the up arm. Hit D to play it to the down arm. ");
    auto from = voice.texts().size();
    // Escape drops the waiting play and speaks the turn again. The domino was not taken out of the
    // hand while the question was open, so nothing has to be put back.
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(Since(voice, from), QStringList({"Play domino cancelled. Try again!", "Your turn to play."}));
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);

    // The left arm ends in 6: L is refused and the question stays open.
    w->Model.PlaceOnArm({3, 6}, arm_Left);
    // The question is built from the arms that fit now: with 6 on the left, three bits remain in
    // the mask.
    TapKey(*w, VK_SPACE);
    ASSERT_EQ(w->GameState(), gs_ChoosingArm);
    EXPECT_EQ(w->PendingArms, ArmBit(arm_Right) | ArmBit(arm_Up) | ArmBit(arm_Down));
    TapKey(*w, VK_RIGHT);  // moving the active domino keeps the pending one
    EXPECT_EQ(voice.lastText(), "One Two.");
    // With Shift the key tries the active domino, now the 1-2, while the plain key plays the one
    // the question is about. The next two refusals name different dominoes for that reason.
    TapKey(*w, 'L', ssShift);
    EXPECT_EQ(voice.lastText(), "You cannot play a One Two. on the left arm of the layout.");
    SoundRecorder(*w).clear();
    // A refused arm costs nothing: the hand keeps both dominoes and the question stays open for
    // another key.
    TapKey(*w, 'L');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"CannotPlay"}));
    EXPECT_EQ(voice.lastText(), "You cannot play a Three Five. on the left arm of the layout!");
    EXPECT_EQ(w->GameState(), gs_ChoosingArm);
    EXPECT_EQ(w->Model.PlayerHand.Count, 2);
    // Repeating the prompt gives the question again with the arms still open, so left is missing
    // from it.
    TapKey(*w, VK_F2);
    EXPECT_EQ(voice.lastText(),
              "On which arm do you want to play your Three Five. domino? Hit R to play it to the right arm. Hit U to "
              "play it to the up arm. Hit D to play it to the down arm. ");
    from = voice.texts().size();
    TapKey(*w, 'U');
    EXPECT_EQ(Since(voice, from),
              QStringList({"You play a Three Five. on the up arm of the layout.", "You score 4 points",
                           "My turn to play."}));  // 6 + 6 + 5 + 3
    EXPECT_EQ(w->Model.arm(arm_Up).EndPips, 5);
    EXPECT_EQ(w->GameState(), gs_ComputerPlay);
    EXPECT_EQ(w->Model.PlayerHand.Count, 1);
    // The 3-5 left the hand although the 1-2 was active by then. The play goes by the index
    // remembered when the question was asked, so moving through the hand must not alter that
    // index.
    EXPECT_EQ(w->Model.PlayerHand.at(1), (TDomino{1, 2}));
}

TEST_F(TallybonesWindow, PreviewAndTheComputersPlays) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    // The 5-2 is spoken with its lower half first, as Two Five.
    Arrange(*w, 5, {{5, 2}, {1, 1}}, {{6, 1}, {0, 5}});
    SoundRecorder(*w).clear();
    TapKey(*w, VK_RIGHT, ssShift);  // only the active domino plays: round the hand back to it
    EXPECT_EQ(voice.lastText(), "Two Five.");
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"WrapAround"}));
    // Trying the left arm would make 2 + 10 + 5 + 5 = 22, which scores nothing in fives. The
    // layout is unchanged by it, as the open ends and the total of 30 show next.
    TapKey(*w, 'L', ssShift);
    EXPECT_EQ(voice.lastText(), "This play will score 0 points.");
    // The ends are named by pip, four times 5, while the total counts the bare sides double: 10 +
    // 10 + 5 + 5.
    TapKey(*w, VK_DOWN);
    EXPECT_EQ(voice.lastText(), "The open ends are Left 5, Right 5, Up 5, Down 5.");
    TapKey(*w, VK_F5);
    EXPECT_EQ(voice.lastText(), "The current pip total is 30.");

    auto from = voice.texts().size();
    // On the up arm the 0-5 makes 25 and 5 points, against 20 and 4 points on a side, so the
    // spoken arm also checks the computer's choice.
    w->SetGameState(gs_ComputerPlay);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    EXPECT_EQ(Since(voice, from), QStringList({"My turn to play.", "I play a Blank Five. on the up arm of the layout.",
                                               "I score 5 points", "Your turn to play."}));
    EXPECT_EQ(w->Model.ComputerScore, 5);

    // Unable to play, the computer draws three and plays on the next tick.
    Arrange(*w, 6, {{6, 2}}, {{1, 2}}, 26);
    // The first two dominoes do not fit a 6 and the third does, so the computer has to draw all
    // three. They are set after Arrange, which fills the set itself.
    w->Model.SetEntry(26) = {0, 1};
    w->Model.SetEntry(27) = {2, 3};
    w->Model.SetEntry(28) = {4, 6};
    from = voice.texts().size();
    w->SetGameState(gs_ComputerPlay);
    // The wait is on the number of texts, because the state stays at the computer's play between
    // drawing and playing.
    ASSERT_TRUE(RunEventLoopUntil([&] { return voice.texts().size() >= from + 2; }, 3000));
    EXPECT_EQ(voice.texts()[from + 1], "I cannot play. I draw 3 dominoes from the bone yard.");
    EXPECT_EQ(w->GameState(), gs_ComputerPlay);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    // The 4-6 scores nowhere: 28 on a side, 34 up or down. With no points to gain the left arm
    // comes first, and no score is spoken after the play.
    EXPECT_EQ(voice.texts()[from + 2], "I play a Four Six. on the left arm of the layout.");
    EXPECT_TRUE(w->Model.BoneyardEmpty());
}

TEST_F(TallybonesWindow, GoingOutEndsTheHandAndPlayKeysWaitForTheTimer) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, 4, {{4, 1}}, {{2, 3}, {0, 0}});
    // The 4-1 makes 1 + 8 + 4 + 4 = 17 and scores nothing, so the points at the end come from
    // going out alone.
    TapKey(*w, 'L');
    EXPECT_EQ(w->Model.PlayerHand.Count, 0);
    // The state still says the player's turn while the timer runs, with an empty hand. Key
    // handling therefore has to look at the timer too, or these keys would act on a domino that is
    // not there.
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
    EXPECT_TRUE(w->tmrEndOfHand.enabled());
    const auto from = voice.texts().size();
    for (int k : {VK_SPACE, VK_LEFT, VK_UP, int('A'), int('P'), int('L')}) TapKey(*w, k);
    EXPECT_EQ(voice.texts().size(), from);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_StartingHand; }, 3000));
    // The computer held two dominoes, which gives the 2 points. Their five pips do not count.
    EXPECT_EQ(Since(voice, from), QStringList({"You went out and score 2 points.", "Hit Enter to start the next hand."}));
    EXPECT_EQ(w->Model.PlayerScore, 2);
}

TEST_F(TallybonesWindow, WinningScoreAndGameTypeOptions) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    // The first press only speaks the setting and the second changes it, from 100 on to 50.
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "Winning score is set to 100.");
    EXPECT_EQ(w->GameOptions.WinningScore, 100);
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "Winning score is set to 50.");
    // The change is in the file at once, without waiting for the program to quit. Offset 36 is the
    // low byte of the number, enough for 50.
    EXPECT_EQ(folder.read("QAL.opt")[36], 50);
    // Another key in between makes the next press a first one again, so it speaks 50 and leaves it
    // there.
    TapKey(*w, VK_F3);
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "Winning score is set to 50.");
    EXPECT_EQ(w->GameOptions.WinningScore, 50);
    // The game type follows the same rule: spoken once, then moved on from fives to fives and
    // threes.
    TapKey(*w, VK_F11, ssShift);
    EXPECT_EQ(voice.lastText(), "Game Type is set to Fives Dominoes.");
    TapKey(*w, VK_F11, ssShift);
    EXPECT_EQ(voice.lastText(), "Game Type is set to Fives and Threes Dominoes.");
    TapKey(*w, VK_F4, ssShift);
    EXPECT_EQ(voice.lastText(), "Options set to Fives and Threes Dominoes first to 50.");
    TapKey(*w, VK_F10, ssShift);
    TapKey(*w, VK_F10);
    EXPECT_EQ(voice.lastText(), "Color Scheme is set to black on white.");
    EXPECT_EQ(folder.read("QAL.opt")[8], 1);
    // The key help names the program by its fixed title, although the chosen type is now fives and
    // threes. The farewell below names the chosen type.
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Fives Dominoes.");
    TapKey(*w, 'U', ssCtrl);
    EXPECT_EQ(voice.lastText(),
              "Hit the U key when playing a game, to play the active domino to the up arm of the layout. Hit Shift U "
              "when playing a game to make a tentative play of the active domino to the up arm.");
    TapKey(*w, VK_F6, ssShift);
    EXPECT_EQ(voice.lastText(), "This is KV Fives Dominoes, version 1.0");
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Fives and Threes Dominoes.");
}

TEST_F(TallybonesWindow, SaveQuitRezoomAndEndDeletesTheSave) {
    {
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        TapKey(*w, 'S');
        EXPECT_EQ(voice.lastText(), "Save is not active when a game is not in progress.");
        // A missing file reads as empty, so this checks that the refused save created none.
        EXPECT_TRUE(folder.read("QAL.gam").empty());
        TapKey(*w, 'N');
        // Either side may open, so the wait runs until the turn reaches the player.
        ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 5000));
        TapKey(*w, VK_UP);  // a change
        TapKey(*w, 'S');
        EXPECT_EQ(voice.lastText(), "Game saved!");
        const auto bytes = folder.read("QAL.gam");
        ASSERT_EQ(bytes.size(), 2576u);
        // The Q after the escape is no hexadecimal digit, so the literal begins with one byte of
        // value 6, the tag's length.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06QAL001"));
        TapKey(*w, 'Q');  // saved just now: no question
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
    // Saving while idle must not touch the file, or the game waiting to be resumed would be
    // replaced by an empty one.
    TapKey(*w, 'S');  // at the idle prompt: nothing written, the file stays
    EXPECT_EQ(folder.read("QAL.gam").size(), 2576u);
    const auto from = voice.texts().size();
    TapKey(*w, 'R');
    EXPECT_EQ(Since(voice, from), QStringList({"Your game has been rezoomed.",
                                               "You are playing Fives Dominoes first to 100.", "Your turn to play."}));
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
    EXPECT_TRUE(w->InSavedFile);
    // The first press asks and the second confirms. Ending the game removes its file, so the
    // prompt that follows no longer offers to resume it.
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
              QStringList({"Your current game has been ended.", kIdle}));
    EXPECT_TRUE(folder.read("QAL.gam").empty());
}

TEST_F(TallybonesWindow, APlayThatReachesTheWinningScoreIsSavedAsAnEndedHandAndEndsTheGameWhenResumed) {
    {
        auto w = Open();
        Arrange(*w, 5, {{5, 0}, {2, 3}}, {{1, 2}, {6, 6}});
        // The 5-0 on the left makes 0 + 10 + 5 + 5 = 20 and 4 points, so 99 becomes 103 while both
        // hands still hold dominoes.
        w->Model.PlayerScore = 99;
        TapKey(*w, 'L');
        ASSERT_GE(w->Model.PlayerScore, 100);
        ASSERT_TRUE(w->tmrEndOfHand.enabled());
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Game saved!");
        const auto bytes = folder.read("QAL.gam");
        ASSERT_EQ(bytes.size(), 2576u);
        // The record says the hand has ended. Saved as a turn in play it could not be read back,
        // since a score at or past the winning score is refused in those states.
        EXPECT_EQ(bytes[kGameBlockOffset], gs_EndOfHand);
        // Keeps this window from finishing the hand itself, so the end of the game is left to the
        // window that resumes it.
        w->tmrEndOfHand.stop();
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    const auto from = voice.texts().size();
    TapKey(*w, 'R');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 5000));
    const QStringList said = Since(voice, from);
    // Makes sure that the first texts compared below are there.
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said.mid(0, 2), QStringList({"Your game has been rezoomed.", "You are playing Fives Dominoes first to 100."}));
    EXPECT_TRUE(said.contains("Congratulations! You have won the game with a score of " +
                              QString::number(w->Model.PlayerScore) + " points. I scored 0 points."))
        << said.join(" | ").toStdString();
    // The win is counted by the resumed game, and the file goes with it, so the same win cannot be
    // resumed and counted again.
    EXPECT_EQ(w->GameOptions.stats(gt_Fives).Won, 1);
    EXPECT_TRUE(folder.read("QAL.gam").empty());
}

TEST_F(TallybonesWindow, GameSavedInTheComputersTurnResumesWithItsPlay) {
    {
        auto w = Open();
        Arrange(*w, 5, {{5, 2}, {1, 1}}, {{6, 1}, {0, 5}});
        // The state is set without starting the play, so the save catches the computer before it
        // has moved.
        w->SetGameStateDirectly(gs_ComputerPlay);
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Game saved!");
        TapKey(*w, 'Q');  // the computer's turn is no play state: quits at once
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'R');
    EXPECT_EQ(voice.lastText(), "My turn to play.");
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    // The resumed computer weighs the same position and finds the same play, 25 and 5 points on
    // the up arm.
    EXPECT_TRUE(voice.texts().contains("I play a Blank Five. on the up arm of the layout."));
}

TEST_F(TallybonesWindow, SavedGameOfAnOlderFormatOrOutOfRangeIsRefused) {
    // The tag alone decides this case. It is read at the start, so the file is gone before the
    // prompt, which then does not offer to resume.
    std::vector<std::uint8_t> old(2576, 0);
    const std::string tag = "\x06QAL000";
    std::copy(tag.begin(), tag.end(), old.begin());
    ASSERT_TRUE(folder.write("QAL.gam", old));
    {
        auto w = Open();
        EXPECT_EQ(Recorder(*w).texts(),
                  QStringList({kWelcome,
                               "Your saved game is in an older format and cannot be opened. It has been deleted.",
                               kIdle}));
        EXPECT_TRUE(folder.read("QAL.gam").empty());
    }
    // The right tag, but a hand of 29 dominoes.
    std::vector<std::uint8_t> bad(2576, 0);
    const std::string current = "\x06QAL001";
    std::copy(current.begin(), current.end(), bad.begin());
    bad[12] = gs_PlayerPlay;
    // The game block starts at 12 and the computer's count lies 12 bytes into it. The tag is
    // current, so the start still offers the game, and the refusal comes when R reads the record.
    bad[12 + 12] = 29;
    ASSERT_TRUE(folder.write("QAL.gam", bad));
    auto w = Open();
    Recorder(*w).clear();
    TapKey(*w, 'R');
    // The refusal, then the prompt of the state the game is still in.
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"ERROR: Cannot open your saved game file!", kIdleWithR}));
    EXPECT_EQ(w->GameState(), gs_None);
}

TEST_F(TallybonesWindow, ASavedGameWithANumberNoPlayReachesIsRefusedAndCountsNothing) {
    {
        auto w = Open();
        Arrange(*w, 5, {{5, 2}, {1, 1}}, {{6, 1}, {0, 5}});
        TapKey(*w, 'S');
        ASSERT_EQ(Recorder(*w).lastText(), "Game saved!");
    }
    const auto good = folder.read("QAL.gam");
    const std::size_t block = FivesGame::kGameOffset;
    // The copies with one number changed (the first two, noise, lose the
    // tag as well: they are the older format's case).
    const auto copies = korvane::testing::DamagedCopies(
        good, {{block + 2324, std::numeric_limits<std::int32_t>::max(), false, "a score past any game"},
               {block + 2320, -1, false, "a negative score"},
               {block + 244, -1, false, "no domino inside the hand's count"},
               {block + 240, 3, false, "a hand's count past its dominoes"}});
    // Each copy gets a new window, so a refusal cannot depend on what an earlier copy left behind.
    for (auto bytes = copies.begin() + 2; bytes != copies.end(); ++bytes) {
        ASSERT_TRUE(folder.write("QAL.gam", *bytes));
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        const auto from = voice.texts().size();
        TapKey(*w, 'R');
        EXPECT_EQ(Since(voice, from), QStringList({"ERROR: Cannot open your saved game file!", kIdleWithR}));
        EXPECT_EQ(w->GameState(), gs_None);
        // After the refusal a new game must start as usual. The counts stay at zero, so the
        // refused game is not taken for one that was lost or abandoned.
        TapKey(*w, 'N');
        ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay || w->GameState() == gs_ComputerPlay; },
                                      5000));
        EXPECT_EQ(w->GameOptions.stats(gt_Fives).Played, 0);
        EXPECT_EQ(w->GameOptions.stats(gt_Fives).Won, 0);
    }
}

TEST_F(TallybonesWindow, AFailedSaveIsSpokenAndTheGameGoesOn) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, 3, {{3, 5}, {1, 2}}, {{4, 4}});
    w->ChangedSinceSaved = true;
    // A folder of that name stands where the file should go, which makes the write fail without
    // touching any permissions.
    ASSERT_TRUE(QDir(folder.path()).mkdir("QAL.gam"));  // nothing can be written there
    TapKey(*w, 'S');
    EXPECT_EQ(voice.lastText(), "Error. Your game could not be saved!");
    // The game still counts as changed, so quitting will ask before it is lost. Clearing this mark
    // before the write has succeeded would skip that question.
    EXPECT_TRUE(w->ChangedSinceSaved);
    EXPECT_FALSE(w->InSavedFile);
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
}

TEST_F(TallybonesWindow, StatisticsClosingAndQuitting) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(),
              "Which statistics do you want to hear? Hit T for Threes Dominoes. Hit F for Fives Dominoes. Hit B for "
              "Fives and Threes Dominoes.");
    // The question waits for one of its three letters, and Escape leaves it open. After an answer
    // the state returns to idle.
    TapKey(*w, VK_ESCAPE);  // no Escape here
    EXPECT_EQ(w->GameState(), gs_ChoosingStats);
    TapKey(*w, 'F');
    EXPECT_EQ(voice.lastText(), "Your Fives Dominoes statistics are as follows. You have played 0 games and won 0.");
    EXPECT_EQ(w->GameState(), gs_None);
    // Closing the window by the system's means is refused, so that quitting goes through the Q key
    // and its question about unsaved play.
    w->close();
    EXPECT_EQ(voice.lastText(), "You must use the Q key to quit the program.");
    EXPECT_TRUE(w->isVisible());

    Arrange(*w, 3, {{3, 5}, {1, 2}}, {{4, 4}});
    // Arrange writes to the game directly and does not mark it as changed. Without this the first
    // Q might quit at once, as it does right after a save.
    w->ChangedSinceSaved = true;
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(),
              "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Fives Dominoes.");
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
