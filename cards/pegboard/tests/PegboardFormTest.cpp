#include "PegboardForm.h"

#include <gtest/gtest.h>

#include <QTimer>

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

TEST_F(PegboardFormTest, ADamagedOptionsFileIsReplacedByTheDefaults) {
    TCribbageOptions damaged;
    {
        PegboardForm probe;
        const WindowSizes d = probe.DesignWindowSizes();
        damaged.NormalWidth = d.normalWidth;
        damaged.NormalHeight = damaged.ActualHeight = d.normalHeight;
    }
    damaged.ActualWidth = 100000;
    damaged.PromptsOnly = 2;
    damaged.OverallPlayerWins = 3;
    const RecordBuffer bytes = damaged.write();
    EXPECT_TRUE(folder_.write("pegboard.opt", {bytes.bytes().begin(), bytes.bytes().end()}));
    Open();
    const auto opt = ReadRecordFile(folder_.file("pegboard.opt"), TCribbageOptions::kSize);
    ASSERT_TRUE(opt);
    EXPECT_EQ(opt->getInteger(28), opt->getInteger(20)) << "the current width back at the normal one";
    const auto o = TCribbageOptions::read(*opt);
    ASSERT_TRUE(o) << "written back with the defaults";
    EXPECT_EQ(o->PromptsOnly, 0);
    EXPECT_EQ(o->OverallPlayerWins, 0);
    // The option switches both ways.
    TapKey(*form_, VK_F10);
    TapKey(*form_, VK_F10);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Prompts only is on"));
    TapKey(*form_, VK_F10);
    TapKey(*form_, VK_F10);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Prompts only is off."));
}

TEST_F(PegboardFormTest, EnterPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    form_ = new PegboardForm();
    form_->PegPauses = false;
    form_->Start();
    Recorder(*form_).setUtteranceMs(200);
    QTimer::singleShot(50, form_, [this] { PostKey(*form_, VK_RETURN); });
    form_->startTimer().fire();
    EXPECT_TRUE(RunEventLoopUntil([this] { return form_->game().State() == gs_FirstDeal; }, 2000));
    EXPECT_EQ(Said(), (QStringList{kWelcome, kStart, "Hit enter to cut for first deal."}));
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

// ---- named saved games ----------------------------------------------------------

TEST_F(PegboardFormTest, SaveUnderATypedName) {
    Open();
    TapKey(*form_, 'S');
    EXPECT_EQ(Recorder(*form_).lastText(),
              "You cannot save the current game, because you have not yet started playing a game.");
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_ClickOnDiscards);
    TapKey(*form_, VK_UP);  // one discard marked
    Clear();
    TapKey(*form_, 'S');
    EXPECT_EQ(form_->game().State(), gs_EnterNameForSave);
    EXPECT_EQ(Said(), QStringList{"Enter a name for your saved game. Alphabetic characters only."});
    // Enter with no letter; digits and Ctrl+letters are not part of a name.
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    EXPECT_EQ(Recorder(*form_).lastText(), "The name for your saved game must contain at least one character.");
    Clear();
    TapKey(*form_, 'A');
    TapKey(*form_, '7');
    TapKey(*form_, 'X', ssCtrl);
    TapKey(*form_, 'B', ssShift);
    TapKey(*form_, VK_BACK);
    TapKey(*form_, 'C');
    EXPECT_EQ(Said(), (QStringList{"ay", "bee", "ay", "see"}));
    Clear();
    TapKey(*form_, VK_RETURN);
    const QString prompt = QString::fromStdString(form_->game().StatePrompt(gs_ClickOnDiscards).front());
    EXPECT_EQ(Said(), (QStringList{"Your current game has been saved as", "ay, see", prompt}));
    EXPECT_EQ(form_->game().State(), gs_ClickOnDiscards);
    EXPECT_EQ(form_->game().record().ComputerHandCount, 4);  // the entry action did not run again
    const auto bytes = folder_.read("AC.gam");
    ASSERT_EQ(bytes.size(), 1060u);
    EXPECT_EQ(bytes[0], gs_ClickOnDiscards);

    // Escape cancels; the same name is replaced without asking.
    TapKey(*form_, 'S');
    TapKey(*form_, 'Q');
    PressKey(*form_, VK_ESCAPE);
    ReleaseKey(*form_, VK_ESCAPE);
    EXPECT_TRUE(SaidText("Save game has been cancelled."));
    EXPECT_EQ(form_->game().State(), gs_ClickOnDiscards);
    EXPECT_FALSE(form_->QuitAllowed);
    TapKey(*form_, VK_RIGHT);
    TapKey(*form_, VK_UP);  // the second discard
    TypeKeys(*form_, "SAC");
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(folder_.read("AC.gam")[0], gs_PlayerDiscard);
    EXPECT_EQ(Recorder(*form_).lastText(), "Hit enter to discard your cards to the crib.");
}

TEST_F(PegboardFormTest, RezoomChoosesByEarAndResumesOnce) {
    Open();
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"There are no saved games to rezoom.", kStart}))
        << "the refusal, then the prompt of the state the game is in";
    TapKey(*form_, 'D');
    EXPECT_EQ(Recorder(*form_).lastText(), "There are no saved games to delete.");
    // Two saved games: one at the player's turn in the play, one at the deal.
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_DealTheCards);
    TypeKeys(*form_, "SZED");
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_PlayerPlayCard);
    const TCribbageGame before = form_->game().record();
    TypeKeys(*form_, "SBOB");
    TapKey(*form_, VK_RETURN);
    // Play on, then take the saved one back.
    TapKey(*form_, VK_RETURN);
    while (form_->game().State() == gs_ComputerPlayCard) form_->computerPlayTimer().fire();
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), QStringList{"Use the arrow keys to cycle through your saved games. Hit Enter to resume."});
    TapKey(*form_, VK_LEFT);  // from the first to the last
    EXPECT_EQ(Recorder(*form_).lastText(), "z, e, dee");
    TapKey(*form_, VK_DOWN);
    EXPECT_EQ(Recorder(*form_).lastText(), "bee, oh, bee");
    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(form_->game().State(), gs_PlayerPlayCard);
    EXPECT_TRUE(SaidText("Your game has been rezoomed."));
    EXPECT_EQ(Said().last(), "It is your turn to play. Hit Enter to play your card.");
    EXPECT_TRUE(folder_.read("BOB.gam").empty());
    const TCribbageGame& now = form_->game().record();
    EXPECT_EQ(now.PlayerHandCount, before.PlayerHandCount);
    EXPECT_EQ(now.ComputerHandCount, before.ComputerHandCount);
    EXPECT_EQ(now.Pegging.roundTotal, before.Pegging.roundTotal);
    // The game goes on: the computer answers the player's card once.
    const int computerCards = now.ComputerHandCount;
    TapKey(*form_, VK_RETURN);
    if (form_->game().State() == gs_ComputerPlayCard) {
        TapKey(*form_, 'S');  // nothing while the computer is about to play
        TapKey(*form_, 'R');
        EXPECT_EQ(form_->game().State(), gs_ComputerPlayCard);
        RunEventLoopUntil([&] { return form_->game().State() != gs_ComputerPlayCard; }, 2000);
        RunEventLoop(300);
        EXPECT_EQ(now.ComputerHandCount, computerCards - 1);
    }
    // Only the other one is left.
    Clear();
    TapKey(*form_, 'R');
    TapKey(*form_, VK_RIGHT);
    EXPECT_EQ(Recorder(*form_).lastText(), "z, e, dee");
    PressKey(*form_, VK_ESCAPE);
    ReleaseKey(*form_, VK_ESCAPE);
    EXPECT_TRUE(SaidText("Rezoom has been cancelled."));
}

TEST_F(PegboardFormTest, DeleteAndTheStartPrompt) {
    Open();
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_DealTheCards);
    TypeKeys(*form_, "SONE");
    TapKey(*form_, VK_RETURN);
    TypeKeys(*form_, "STWO");
    TapKey(*form_, VK_RETURN);
    delete form_;
    form_ = nullptr;
    Open();
    EXPECT_EQ(Said().last(),
              "Hit enter to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
    Clear();
    TapKey(*form_, 'D');
    EXPECT_EQ(Said(), QStringList{"Use the arrow keys to cycle through your saved games, then hit Delete to delete it."});
    TapKey(*form_, VK_RETURN);  // Enter does not delete
    TapKey(*form_, VK_DELETE);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"The game has been deleted.", "Hit enter to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program."}));
    EXPECT_TRUE(folder_.read("ONE.gam").empty());
    EXPECT_FALSE(folder_.read("TWO.gam").empty());
    Clear();
    TapKey(*form_, 'D');
    TapKey(*form_, VK_DELETE);
    EXPECT_EQ(Said().mid(1), (QStringList{"The game has been deleted.", "There are no more saved games to delete.", kStart}));
    EXPECT_EQ(form_->game().State(), gs_None);
}

TEST_F(PegboardFormTest, ADamagedSavedGameLeavesTheGameAsItWas) {
    Open();
    ASSERT_TRUE(folder_.write("SHORT.gam", std::vector<std::uint8_t>(1059, 1)));
    std::vector<std::uint8_t> bad(1060, 0);
    bad[0] = gs_ComputerPlayCard;  // never a state to resume in
    ASSERT_TRUE(folder_.write("ODD.gam", bad));
    TapKey(*form_, VK_RETURN);
    PlayTo(gs_DealTheCards);
    const std::uint8_t owner = form_->game().record().CribOwner;
    for (const char* name : {"ODD", "SHORT"}) {
        Clear();
        TapKey(*form_, 'R');
        while (Recorder(*form_).lastText() != QString(name == std::string("ODD") ? "oh, dee, dee" : "ess, aitch, oh, ar, tee"))
            TapKey(*form_, VK_RIGHT);
        TapKey(*form_, VK_RETURN);
        EXPECT_TRUE(SaidText("An error has occurred. I cannot locate your saved game.")) << name;
        EXPECT_EQ(Said().last(), form_->game().record().CribOwner == kComputersCrib
                                     ? "It is my crib. Hit enter to deal the cards."
                                     : "It is your crib. Hit enter to deal the cards.");
        EXPECT_EQ(form_->game().State(), gs_DealTheCards);
        EXPECT_EQ(form_->game().record().CribOwner, owner);
        EXPECT_FALSE(folder_.read(std::string(name) + ".gam").empty());
    }
}

}  // namespace
