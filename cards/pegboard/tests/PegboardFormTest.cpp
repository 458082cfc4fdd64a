#include "PegboardForm.h"

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::pegboard;
using namespace korvane::testing;

namespace {

const QString kWelcome = "Welcome to Korvane Cribbage";
const QString kStart = "Hit enter to start a new game. Hit Q to quit the program.";

class PegboardFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(7);
    }
    void TearDown() override {
        if (form_) {
            form_->QuitAllowed = true;
            form_->close();
            delete form_;
        }
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    void Open() {
        form_ = new PegboardForm();
        form_->PegPauses = false;
        form_->Start();
        form_->startTimer().fire();
        ASSERT_EQ(form_->game().State(), gs_None);
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    bool SaidText(const QString& t) const { return Said().contains(t); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    // Keys until the state is reached: Enter, the first two cards as
    // discards, the first card that fits, the computer's turn by its timer.
    void PlayTo(int state, int limit = 400) {
        PegboardGame& g = form_->game();
        for (int i = 0; i < limit && g.State() != state; ++i) {
            switch (g.State()) {
            case gs_ComputerPlayCard: form_->computerPlayTimer().fire(); break;
            case gs_ClickOnDiscards:
                TapKey(*form_, VK_UP);
                TapKey(*form_, VK_RIGHT);
                TapKey(*form_, VK_UP);
                break;
            case gs_PlayerPlayCard:
                while (!g.PlayerCanPlay(g.record().ActiveCard)) TapKey(*form_, VK_RIGHT);
                TapKey(*form_, VK_RETURN);
                break;
            default: TapKey(*form_, VK_SPACE); break;
            }
        }
        ASSERT_EQ(g.State(), state);
    }

    TempProgramFolder folder_;
    PegboardForm* form_ = nullptr;
};

TEST_F(PegboardFormTest, StartCutAndOptionsFile) {
    Open();
    EXPECT_EQ(Said(), (QStringList{kWelcome, kStart}));
    EXPECT_FALSE(Recorder(*form_).cutOff().contains(kWelcome));
    const auto opt = folder_.read("pegboard.opt");
    ASSERT_EQ(opt.size(), 36u);
    EXPECT_EQ(opt[0], 1);  // auto score
    EXPECT_EQ(opt[1], 1);  // music on

    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"Hit enter to cut for first deal."});
    TapKey(*form_, VK_RETURN);
    const QStringList said = Said();
    ASSERT_GE(said.size(), 6);
    EXPECT_EQ(said[1], "I have drawn");
    EXPECT_EQ(said[3], "You have drawn");
    EXPECT_TRUE(said[5] == "It is my crib. Hit enter to deal the cards." ||
                said[5] == "It is your crib. Hit enter to deal the cards." ||
                said[5] == "We have both drawn the same rank. We must cut again.");
}

TEST_F(PegboardFormTest, EveryKeyStopsTheSpeechAndCtrlGivesHelp) {
    Open();
    Clear();
    Recorder(*form_).setUtteranceMs(100);
    TapKey(*form_, VK_F4);
    EXPECT_EQ(Said(), (QStringList{"My score is: 0", "Your score is: 0"}));
    TapKey(*form_, 'Z');  // a key of no use still stops the speech
    EXPECT_EQ(Recorder(*form_).cutOff(), QStringList{"Your score is: 0"});
    Recorder(*form_).setUtteranceMs(0);
    TapKey(*form_, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*form_).lastText(), "This key is not used by Korvane Cribbage.");
    TapKey(*form_, VK_F11, ssCtrl);
    EXPECT_TRUE(Recorder(*form_).lastText().startsWith("Hit F 11 to hear the current setting of the Read Hand"));
    // The cursor keys refuse outside the hand.
    Clear();
    TapKey(*form_, VK_LEFT);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    // Shift+F6 is the version.
    TapKey(*form_, VK_F6, ssShift);
    EXPECT_EQ(Recorder(*form_).lastText(), "This is KV Cribbage version 1.2e");
}

TEST_F(PegboardFormTest, OptionKeysSpeakThenChangeOnASecondPress) {
    Open();
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Recorder(*form_).lastText(), "Score hand is set to auto score.");
    TapKey(*form_, VK_F4);
    TapKey(*form_, VK_F7);
    EXPECT_EQ(form_->game().options.ScoreMode, 1);
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Recorder(*form_).lastText(), "Score hand is set to self score.");
    TapKey(*form_, VK_F7);
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Recorder(*form_).lastText(), "Score hand is set to self score with muggins.");
    EXPECT_EQ(folder_.read("pegboard.opt")[0], 3);

    TapKey(*form_, VK_F10);
    TapKey(*form_, VK_F10);
    EXPECT_EQ(Recorder(*form_).lastText(), "Prompts only is on");
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), "Read hand is off.");
    TapKey(*form_, VK_F12);
    TapKey(*form_, VK_F12);
    EXPECT_EQ(Recorder(*form_).lastText(), "Sort hand is set to not sorted.");
    const auto opt = folder_.read("pegboard.opt");
    EXPECT_EQ(opt[3], 1);
    EXPECT_EQ(opt[4], 0);
    EXPECT_EQ(opt[5], 0);

    // The pad keys change the voice rate.
    TapKey(*form_, VK_SUBTRACT);
    EXPECT_EQ(Recorder(*form_).lastText(), "The voice speed has been decreased.");

    // F5: the results, then the reset on a second press.
    form_->game().options.OverallPlayerWins = 3;
    Clear();
    TapKey(*form_, VK_F5);
    EXPECT_EQ(Said(), (QStringList{"I have won 0 games.", "You have won 0 games.", "Overall I have won 0 games.",
                                   "Overall you have won 3 games.",
                                   "Hit F 5 again to reset the overall scores to zero"}));
    TapKey(*form_, VK_F5);
    EXPECT_EQ(Recorder(*form_).lastText(), "The overall scores have been reset to zero.");
    EXPECT_EQ(form_->game().options.OverallPlayerWins, 0);
}

TEST_F(PegboardFormTest, ClosingOnlyByQTwice) {
    Open();
    form_->show();
    form_->close();
    EXPECT_EQ(Recorder(*form_).lastText(), "You must use the Q key to quit the program.");
    EXPECT_TRUE(form_->isVisible());
    TapKey(*form_, 'Q');
    EXPECT_EQ(Recorder(*form_).lastText(), "Hit Q again to exit the program.");
    TapKey(*form_, VK_F4);
    TapKey(*form_, 'Q');
    EXPECT_FALSE(form_->QuitAllowed);
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
    EXPECT_EQ(Recorder(*form_).lastText(), "Thank you for playing Korvane Cribbage.");
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(PegboardFormTest, TypedScoreByBothKeyboardsAndEscape) {
    Open();
    TapKey(*form_, VK_F7);
    TapKey(*form_, VK_F7);  // self score
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_ShowPhase);
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_GetPlayerHandScore);
    Clear();
    TapKey(*form_, '1');
    TapKey(*form_, VK_NUMPAD0 + 2);
    EXPECT_EQ(Said(), (QStringList{"1", "12"}));
    TapKey(*form_, VK_BACK);  // no Backspace here
    EXPECT_EQ(form_->game().TypedScore(), "12");
    PressKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Recorder(*form_).lastText(), "Entry cancelled. Enter the score for your hand.");
    ReleaseKey(*form_, VK_ESCAPE);
    EXPECT_EQ(form_->game().TypedScore(), "");
    Clear();
    TapKey(*form_, VK_F11, ssShift);
    EXPECT_EQ(Said().first(), "Your hand contains");
    TapKey(*form_, VK_UP);
    EXPECT_EQ(Said().mid(Said().size() - 2).first(), "The turnup is:");
}

TEST_F(PegboardFormTest, ARoundByKeysWithTheComputersTurnsOnItsTimer) {
    Open();
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_ClickOnDiscards);
    const auto& r = form_->game().record();
    EXPECT_EQ(r.HandTop, PegboardView::kHandTop);
    PlayTo(gs_PlayPhase);
    TapKey(*form_, VK_RETURN);
    if (r.CribOwner == kPlayersCrib) {
        EXPECT_EQ(form_->game().State(), gs_ComputerPlayCard);
        EXPECT_TRUE(form_->computerPlayTimer().enabled());
        // Enter while the computer is about to play changes nothing.
        TapKey(*form_, VK_RETURN);
        EXPECT_EQ(r.ComputerHandCount, 4);
        RunEventLoopUntil([&] { return form_->game().State() != gs_ComputerPlayCard; }, 2000);
        EXPECT_EQ(r.ComputerHandCount, 3);
    }
    PlayTo(gs_DealTheCards);
    EXPECT_TRUE(Said().filter("At the end of the round").size() == 1);
}

TEST_F(PegboardFormTest, TheWindowSizeMovesTheHand) {
    Open();
    form_->show();
    TapKey(*form_, 'M');
    EXPECT_NE(form_->game().record().HandTop, PegboardView::kHandTop);
    EXPECT_EQ(form_->game().record().HandTop, form_->view().HandTop());
}

}  // namespace
