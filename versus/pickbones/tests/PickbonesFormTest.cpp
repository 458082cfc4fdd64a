// The draw-dominoes window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <limits>

#include <QTest>
#include <memory>

#include "DominoTesting.h"
#include "RecordCases.h"
#include "PickbonesForm.h"
#include "ShellTesting.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::dominoes;
using korvane::dominoes::testing::HandOf;
using namespace korvane::pickbones;

namespace {

// The prompts differ by the saved game: kIdle is expected with no saved file in the program
// folder, kIdleWithR once there is one.
const QString kWelcome = "Welcome to Korvane Draw Dominoes.";
const QString kIdle = "Hit N to start a new game of first to 100. Hit Q to quit the program.";
const QString kIdleWithR = "Hit N to start a new game of first to 100. Hit R to rezoom your saved game. Hit Q to quit "
                           "the program.";

// Gives the texts spoken after a recorded count, so a test can leave out the greeting. When
// nothing was said since, the list is empty.
QStringList Since(RecordingVoice& v, qsizetype from) { return v.texts().mid(from); }

// Checks the window through the recorded speech and sounds, the model and the written files. The
// random seed and the dialog observer outlive a window, so TearDown clears both.
class PickbonesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(62);
    }
    void TearDown() override {
        ClearProgramRandomSeed();
        // The observers capture locals of a test by reference, so one left installed would reach
        // into a finished test at the next dialog.
        ShellPresentation::SetDialogObserver(nullptr);
    }

    std::unique_ptr<PickbonesForm> Open() {
        auto w = std::make_unique<PickbonesForm>();
        w->show();
        w->Start();
        return w;
    }

    // The player's turn with the first domino of the hand laid as given
    // and the rest of the set in the boneyard.
    void Arrange(PickbonesForm& w, TDomino first, std::initializer_list<TDomino> player,
                 std::initializer_list<TDomino> computer) {
        // Both timers are stopped first, so that a play already waiting cannot fall into the
        // arranged position.
        w.tmrStartPlay.stop();
        w.tmrComputerPlay.stop();
        DrawGame& g = w.Model;
        g.PlaceFirst(first);
        g.PlayerHand = HandOf(player);
        g.ComputerHand = HandOf(computer);
        g.ActiveIndex = 1;
        dominoes::testing::HoldWholeSet(g, {first});
        g.GameWinningScore = 100;
        g.PlayerScore = g.ComputerScore = 0;
        w.SetGameStateDirectly(gs_PlayerPlay);
    }

    // Lives as long as the fixture, which googletest makes anew for each test: two windows opened
    // in one test share the saved files.
    TempProgramFolder folder;
};

TEST_F(PickbonesWindow, FirstStartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdle}));
    const auto opt = folder.read("QEM.opt");
    ASSERT_EQ(opt.size(), 20u);
    // Byte 3 follows the colour scheme and byte 16 the winning score;
    // StatisticsWinningScoreAndHelp changes both and reads them again.
    EXPECT_EQ(opt[3], 2);
    EXPECT_EQ(opt[16], 100);
    TapKey(*w, VK_F4, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "The game is first to 100.");
}

TEST_F(PickbonesWindow, NewGameOpensWithTheHighestDouble) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    const auto from = voice.texts().size();
    TapKey(*w, 'N');
    // The dealt hands are replaced before the event loop runs the opening play. The computer's 5-5
    // beats its own 4-4 and 2-2 and the player's 1-1 and 0-0, so the computer must open.
    w->Model.PlayerHand = HandOf({{1, 2}, {0, 3}, {1, 1}, {2, 4}, {3, 5}, {0, 0}, {4, 6}});
    w->Model.ComputerHand = HandOf({{5, 5}, {1, 3}, {2, 2}, {0, 1}, {4, 4}, {2, 5}, {3, 6}});
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    EXPECT_EQ(Since(voice, from), QStringList({"The hands are dealt. ", "I have been dealt the highest double.",
                                               "I play a Double five.", "Your turn to play."}));
    EXPECT_EQ(w->Model.LeftIndex, 28);
    EXPECT_EQ(w->Model.LeftEnd, 5);
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart", "DominoShuffle", "PlayDomino"}));
}

// The laid 3-5 has 3 open on the left and 5 on the right, and the 3-5 in the hand fits both, so
// the window has to ask. Three rounds answer with L, with the Russian key and with Escape, each
// from a fresh position.
TEST_F(PickbonesWindow, EndQuestionPlaysLeftCancelsAndKeepsThePendingDomino) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, {3, 5}, {{3, 5}, {1, 2}}, {{6, 6}});
    QString asked;
    // The answer must be in place before the space bar is tapped, because the results are checked
    // as soon as the tap returns. The question is copied first, as the Right key adds a text of
    // its own.
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        asked = voice.lastText();
        EXPECT_EQ(d->size(), QSize(412, 111));
        QTest::keyClick(d, Qt::Key_Right);  // moves the active domino only
        QTest::keyClick(d, Qt::Key_L);
    });
    auto from = voice.texts().size();
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(asked,
              "You can play your Three Five. at either end of the layout. The open end on the left is a 3. The open "
              "end on the right is a 5. Hit the L key to play your domino on the left end, or hit the R key to play "
              "your domino on the right end. ");
    // The two skipped texts are the question and the "One Two." spoken for the Right key. The play
    // still names 3-5, the domino the question was about, though the active one has moved to 1-2.
    EXPECT_EQ(Since(voice, from).mid(2),
              QStringList({"You play a Three Five. on the left end.", "My turn to play."}));
    EXPECT_EQ(voice.texts()[from + 1], "One Two.");
    EXPECT_EQ(w->Model.LeftEnd, 5);
    EXPECT_EQ(w->Model.PlayerHand.Count, 1);
    EXPECT_EQ(w->Model.PlayerHand.at(1), (TDomino{1, 2}));

    // On a Russian layout, the key in R's place (к) plays right.
    Arrange(*w, {3, 5}, {{3, 5}, {1, 2}}, {{6, 6}});
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, 0x41a, Qt::NoModifier, 27, 0x6cb, 0, QString::fromUtf8("к"));
            QCoreApplication::sendEvent(d, &e);
        }
        if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);  // not taken: cancelled
    });
    TapKey(*w, VK_SPACE);
    // On the right, the 5 joins the open 5 and turns the 3 outwards; a cancelled question would
    // leave this end at 5.
    EXPECT_EQ(w->Model.RightEnd, 3);

    Arrange(*w, {3, 5}, {{3, 5}, {1, 2}}, {{6, 6}});
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        QTest::keyClick(d, Qt::Key_F2);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    from = voice.texts().size();
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(Since(voice, from).size(), 3);
    EXPECT_EQ(voice.lastText(), "Play domino cancelled.");
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
    EXPECT_EQ(w->Model.PlayerHand.Count, 2);
}

// Both ends of the laid 4-4 are 4, so the side makes no difference for 4-6 and nothing is asked.
// The spoken play then names no end, and the open ends become 6 and 4.
TEST_F(PickbonesWindow, EqualEndsTakeTheLeftWithoutAQuestion) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, {4, 4}, {{4, 6}, {1, 2}}, {{0, 1}});
    bool asked = false;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        asked = true;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    TapKey(*w, VK_SPACE);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(voice.texts().contains("You play a Four Six."));
    // The play has passed the turn to the computer. Its timer is stopped and the turn handed back,
    // so the ends stay 6 and 4 for the checks below.
    w->tmrComputerPlay.stop();
    w->SetGameStateDirectly(gs_PlayerPlay);
    TapKey(*w, VK_DOWN);
    EXPECT_EQ(voice.lastText(), "The open ends are 6 and 4.");
    TapKey(*w, VK_SPACE);  // 1-2 fits no end
    EXPECT_EQ(voice.lastText(), "You cannot play this domino!");
}

// The computer could lay 2-6 on the open 6 or 2-4 on the open 4. Laying 2-4 leaves 6 and 2 open,
// and the 2-6 it keeps matches both.
TEST_F(PickbonesWindow, TheComputerKeepsTheDominoThatFitsBothEndsLater) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, {6, 4}, {{1, 1}}, {{2, 6}, {2, 4}, {5, 5}});
    const auto from = voice.texts().size();
    w->SetGameState(gs_ComputerPlay);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay; }, 3000));
    EXPECT_EQ(Since(voice, from), QStringList({"My turn to play.", "I play a Two Four.", "Your turn to play."}));
    EXPECT_EQ(w->Model.RightEnd, 2);
    EXPECT_EQ(w->Model.ComputerHand.at(1), (TDomino{2, 6}));
}

// Laying 4-1 on the open 4 empties the computer's hand. The player holds only 0-0, so the computer
// gains 0 and the game goes on to another hand.
TEST_F(PickbonesWindow, GoingOutAgainstADoubleBlankScoresNothing) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Arrange(*w, {6, 4}, {{0, 0}}, {{4, 1}});
    const auto from = voice.texts().size();
    w->SetGameState(gs_ComputerPlay);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_StartingHand; }, 3000));
    EXPECT_EQ(Since(voice, from),
              QStringList({"My turn to play.", "I play a One Four.",
                           "I went out, but all you have left is a double blank, so I score nothing!",
                           "Hit Enter to start the next hand."}));
    EXPECT_EQ(w->Model.ComputerScore, 0);
}

TEST_F(PickbonesWindow, StatisticsWinningScoreAndHelp) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, VK_F11, ssShift);
    EXPECT_EQ(voice.lastText(), "Winning score is set to 100.");
    TapKey(*w, VK_F11, ssShift);  // any shift state is the same key
    EXPECT_EQ(voice.lastText(), "Winning score is set to 50.");
    // Reading the file while the window is still open shows that the change is saved at once and
    // not at closing.
    EXPECT_EQ(folder.read("QEM.opt")[16], 50);
    TapKey(*w, VK_F4, ssShift);
    EXPECT_EQ(voice.lastText(), "The game is first to 50.");
    // The shell's settings are saved as they change.
    TapKey(*w, VK_F9);
    TapKey(*w, VK_F9);
    EXPECT_EQ(voice.lastText(), "Music is on.");
    EXPECT_EQ(folder.read("QEM.opt")[0], 1);
    TapKey(*w, VK_F10, ssAlt);
    TapKey(*w, VK_F10);
    EXPECT_EQ(voice.lastText(), "Color Scheme is set to black on white.");
    EXPECT_EQ(folder.read("QEM.opt")[3], 1);
    Arrange(*w, {3, 5}, {{3, 5}}, {{6, 6}});
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(), "Your game statistics are as follows. You have played 0 games and won 0.");
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
    // With a hand in play the key tells the game's own winning score, the 100 set by Arrange,
    // though the option was last set to 50.
    TapKey(*w, VK_F4, ssShift);
    EXPECT_EQ(voice.lastText(), "The game is first to 100.");
    TapKey(*w, 'D', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Draw Dominoes.");
    TapKey(*w, 'L', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Hit the L key when prompted, to play your domino on the left end of the domino chain.");
    TapKey(*w, VK_F6, ssShift);
    EXPECT_EQ(voice.lastText(), "This is KV Draw Dominoes, version 1.0");
    TapKey(*w, VK_F7, ssShift);
    TapKey(*w, VK_F7, ssShift);
    EXPECT_EQ(voice.lastText(), "Your game statistics have been reset.");
    EXPECT_EQ(w->GameState(), gs_PlayerPlay);
}

TEST_F(PickbonesWindow, SaveAndShiftRResumes) {
    {
        auto w = Open();
        Arrange(*w, {3, 5}, {{3, 6}, {1, 2}}, {{6, 6}});
        // Arrange writes to the model without playing, so the flag is set by hand. After the save,
        // Q closes at once; in ClosingAndQuitting the same flag without a save brings up a
        // question.
        w->ChangedSinceSaved = true;
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Game saved!");
        const auto bytes = folder.read("QEM.gam");
        ASSERT_EQ(bytes.size(), 2276u);
        // The file begins with a length byte, 6, followed by the six characters of its tag.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06QEM001"));
        TapKey(*w, 'Q');
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
    const auto from = voice.texts().size();
    TapKey(*w, 'R', ssShift);
    EXPECT_EQ(Since(voice, from), QStringList({"Your game has been rezoomed.", "Your turn to play."}));
    EXPECT_EQ(w->Model.LeftEnd, 3);
    EXPECT_EQ(w->Model.PlayerHand.Count, 2);
    // A resumed game that is saved again overwrites without asking.
    TapKey(*w, VK_UP);
    TapKey(*w, 'S');
    EXPECT_EQ(voice.lastText(), "Game saved!");
}

TEST_F(PickbonesWindow, ASavedGameWithANumberNoPlayReachesIsRefusedAndCountsNothing) {
    {
        auto w = Open();
        Arrange(*w, {3, 5}, {{3, 6}, {1, 2}}, {{6, 6}});
        TapKey(*w, 'S');
        ASSERT_EQ(Recorder(*w).lastText(), "Game saved!");
    }
    const auto good = folder.read("QEM.gam");
    const std::size_t block = DrawGame::kGameOffset;
    // The copies with one number changed (the first two, noise, lose the
    // tag as well: they are the older format's case).
    const auto copies = korvane::testing::DamagedCopies(
        good, {{block + 2028, std::numeric_limits<std::int32_t>::max(), false, "a score past any game"},
               {block + 2024, std::numeric_limits<std::int32_t>::min(), false, "a negative score"},
               {block + 244, -1, false, "no domino inside the hand's count"},
               {block + 476, 6, false, "an end no domino leaves open"}});
    for (auto bytes = copies.begin() + 2; bytes != copies.end(); ++bytes) {
        ASSERT_TRUE(folder.write("QEM.gam", *bytes));
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        const auto from = voice.texts().size();
        TapKey(*w, 'R');
        // The refusal leaves the file on disk, so the idle prompt still offers R.
        EXPECT_EQ(Since(voice, from), QStringList({"ERROR: Cannot open your saved game file!", kIdleWithR}));
        EXPECT_EQ(w->GameState(), gs_None);
        TapKey(*w, 'N');
        // The hands are shuffled here, so either side may have the turn after the opening; both
        // states end the wait.
        ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_PlayerPlay || w->GameState() == gs_ComputerPlay; },
                                      5000));
        EXPECT_EQ(w->GameOptions.GamesPlayed, 0);
        EXPECT_EQ(w->GameOptions.GamesWon, 0);
    }
}

// Closing the window by other means is refused and leaves it visible. With unsaved changes the
// first Q only asks, and the second one closes.
TEST_F(PickbonesWindow, ClosingAndQuitting) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    w->close();
    EXPECT_EQ(voice.lastText(), "You must use the Q key to quit the program.");
    EXPECT_TRUE(w->isVisible());
    Arrange(*w, {3, 5}, {{3, 6}, {1, 2}}, {{6, 6}});
    w->ChangedSinceSaved = true;
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(),
              "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Draw Dominoes.");
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
