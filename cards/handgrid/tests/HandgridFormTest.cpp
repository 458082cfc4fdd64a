/*
 * Drives the whole form by key presses in a temporary program folder and checks what it says,
 * plays and saves and which state it reaches. Recorder and SoundRecorder give back the form's
 * speech and sounds, so a test clears them before a step whose output must stand alone. The
 * fixture sets the folder and the random seed first; then Open builds the form and gets past the
 * welcome, and PlaceNext fills the grid. The deal is not arranged, so expected cards and totals
 * are read from the game itself.
 */
#include "HandgridForm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimer>

#include "platform/ProgramFolder.h"
#include "ShellTesting.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::handgrid;
using namespace korvane::testing;

namespace {

class HandgridFormTest : public ::testing::Test {
protected:
    // Folder and seed are set before a test builds its form, so that the form's files land in the
    // temporary folder and the deal repeats from run to run.
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(11);
    }
    // The form goes first, while its folder is still in force. QuitAllowed, which Q sets when the
    // program may end, is set by hand here because a test can stop in the middle of a game. Folder
    // and seed are program-wide settings and would otherwise reach the next test.
    void TearDown() override {
        if (form_) {
            form_->QuitAllowed = true;
            form_->close();
            delete form_;
        }
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    // The form started and past its welcome.
    void Open() {
        form_ = new HandgridForm();
        form_->Start();
        form_->startTimer().fire();  // the welcome, then the idle state
        // A failed ASSERT leaves Open but not the test that called it.
        ASSERT_EQ(form_->GameState(), gs_None);
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    bool SaidText(const QString& t) const { return Said().contains(t); }
    // Places the next card in the next empty cell.
    void PlaceNext() {
        // The cursor stays on the cell just filled, so from the second call on Shift+Right first
        // jumps to the next empty one. Sixteen calls from a new game thus fill the grid row by
        // row.
        const auto& g = form_->game();
        if (g.cell(g.activeRow(), g.activeColumn()).Occupied) TapKey(*form_, VK_RIGHT, ssShift);
        TapKey(*form_, VK_SPACE);
    }

    TempProgramFolder folder_;
    HandgridForm* form_ = nullptr;
};

TEST_F(HandgridFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // Does not fire the start timer, so the steps below decide when the welcome comes. On the
    // first call form_ is null, and deleting it does nothing.
    auto open = [this] {
        delete form_;
        form_ = new HandgridForm();
        form_->Start();
    };
    // While the welcome is spoken.
    open();
    // Utterances of 200 ms mean the welcome is still being spoken when N arrives after 50 ms. The
    // key has to wait: the first three texts must be the welcome, the idle prompt and then the new
    // game.
    Recorder(*form_).setUtteranceMs(200);
    QTimer::singleShot(50, form_, [this] { PostKey(*form_, 'N'); });
    form_->startTimer().fire();
    EXPECT_TRUE(RunEventLoopUntil([this] { return form_->GameState() == gs_PlacingCards; }, 2000));
    const QStringList said = Recorder(*form_).texts();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said.mid(0, 3), (QStringList{"Welcome to Korvane Cribbage Solitaire", "Hit N to start a new game. Hit Q to quit the program.", "A new game has been started."}));
    // Before the start timer has greeted.
    open();
    TapKey(*form_, 'N');
    EXPECT_EQ(form_->GameState(), gs_PlacingCards);
    EXPECT_EQ(Recorder(*form_).texts().mid(0, 3), said.mid(0, 3));
    // A timer still running would greet a second time, in the middle of the game.
    EXPECT_FALSE(form_->startTimer().enabled());
}

TEST_F(HandgridFormTest, NewGameAndPlacingByKeys) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Cribbage Solitaire",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    Recorder(*form_).clear();

    TapKey(*form_, 'N');
    ASSERT_EQ(form_->GameState(), gs_PlacingCards);
    // Taken before the card is placed, since nextCard() then moves on; the A key below must name
    // this same card in the cell.
    const QString card = QString::fromStdString(CardText(form_->game().nextCard()));
    EXPECT_EQ(Said(), (QStringList{"A new game has been started.",
                                   "Hit space bar to play " + card + " to the layout."}));

    EXPECT_FALSE(form_->view().stockShowsBack());
    TapKey(*form_, VK_SPACE);
    EXPECT_TRUE(form_->game().cell(0, 0).Occupied);
    EXPECT_TRUE(SoundRecorder(*form_).played().contains("PlayCard"));
    EXPECT_TRUE(form_->view().stockShowsBack());  // for a moment, then the next card
    SoundRecorder(*form_).clear();
    Recorder(*form_).clear();
    TapKey(*form_, VK_SPACE);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    EXPECT_TRUE(Said().isEmpty());

    // With sound effects off the refusal is spoken.
    form_->Options.soundEffects = 0;
    TapKey(*form_, VK_SPACE);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Already occupied!"));

    // A and Ctrl+key help.
    TapKey(*form_, 'A');
    EXPECT_EQ(Recorder(*form_).lastText(),
              "Row 1, column 1. " + card + ".");
    TapKey(*form_, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("This key is not used by KV Cribbage Solitaire."));
    EXPECT_EQ(form_->game().record().CardsPlayed, 1);

    // Alt+F12 is the verbose key too; short prompts follow.
    TapKey(*form_, VK_F12, ssAlt);
    TapKey(*form_, VK_F12, ssAlt);
    EXPECT_FALSE(form_->Options.verboseOn());
    TapKey(*form_, VK_F2, ssShift);
    EXPECT_EQ(Recorder(*form_).lastText(),
              "Play " + QString::fromStdString(CardText(form_->game().nextCard())));
}

TEST_F(HandgridFormTest, AWholeGameIsScoredAndRecorded) {
    Open();
    TapKey(*form_, 'N');
    for (int i = 0; i < 16; ++i) PlaceNext();
    ASSERT_EQ(form_->GameState(), gs_GameOver);
    const QStringList said = Said();
    const int complete = said.indexOf("The layout is complete. Turning up a card.");
    ASSERT_GE(complete, 0);
    EXPECT_TRUE(said[complete + 1].startsWith("The turnup is: "));
    EXPECT_TRUE(said.contains("Computing final scores."));
    // The seed decides the cards, so the total is taken from the game; what is tested is that the
    // spoken number agrees with it.
    const QString total = QString("Giving you a total score of %1.").arg(form_->game().TotalScore());
    EXPECT_TRUE(said.contains(total));
    EXPECT_TRUE(said.filter(QRegularExpression("^Row 1: ")).size() == 1);
    // Nothing of the scoring was cut off by what followed.
    EXPECT_FALSE(Recorder(*form_).cutOff().contains(total));
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Hit N to start a new game. Hit Q to quit the program."));

    // The statistics were saved in the options file.
    const auto opt = ReadRecordFile(folder_.file("handgrid.opt"), TOptions::kSize);
    ASSERT_TRUE(opt);
    // Read from the file and not from the form, so a result kept in memory alone would fail.
    EXPECT_EQ(TOptions::read(*opt)->Statistics.Played, 1);

    // Game over: Q closes at once.
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
}

TEST_F(HandgridFormTest, SelfScoringByKeys) {
    Open();
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("The self score option is on."));
    EXPECT_EQ(form_->options().SelfScore, 1);
    TapKey(*form_, 'N');
    for (int i = 0; i < 16; ++i) PlaceNext();
    ASSERT_EQ(form_->GameState(), gs_ScoreRow1);
    EXPECT_TRUE(SaidText("Enter the score for row 1."));

    // Enter with nothing typed is refused; the line waits.
    SoundRecorder(*form_).clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    EXPECT_EQ(form_->GameState(), gs_ScoreRow1);

    // Read before the claim is entered, because the result then takes the corrected score. For a
    // row worth 8 the test would type 10, hear of 2 points too many and get 8 - 2 = 6.
    const int worth = form_->game().result(0).score;
    const int claim = worth + 2;
    Recorder(*form_).clear();
    TypeKeys(*form_, std::to_string(claim));
    TapKey(*form_, VK_RETURN);
    EXPECT_TRUE(SaidText(
        "You have over valued this hand by 2 points. This amount will be deducted from the actual score."));
    EXPECT_TRUE(SaidText(QString("You score %1 points for this hand.").arg(worth - 2)));
    EXPECT_EQ(form_->GameState(), gs_ScoreRow1 + 1);

    // S is refused while self scoring; Q asks first.
    TapKey(*form_, 'S');
    EXPECT_EQ(Recorder(*form_).lastText(), QString("You cannot save a game while you are self-scoring."));
    TapKey(*form_, 'Q');
    EXPECT_EQ(form_->GameState(), gs_ConfirmQuit);
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(form_->GameState(), gs_ScoreRow1 + 1);
    EXPECT_FALSE(form_->QuitAllowed);
}

TEST_F(HandgridFormTest, SaveRezoomAndTheFileGoesWithTheLayout) {
    Open();
    TapKey(*form_, 'N');
    for (int i = 0; i < 3; ++i) PlaceNext();
    TapKey(*form_, 'S');
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Your current game has been saved."));
    const auto bytes = folder_.read("handgrid.gam");
    ASSERT_EQ(bytes.size(), 756u);
    // Byte 0 holds the length of the tag, which itself fills bytes 1 to 6.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "KEZ002");
    const TCard next = form_->game().nextCard();

    // E ends it; R brings it back.
    TapKey(*form_, 'E');
    EXPECT_EQ(form_->GameState(), gs_ConfirmEnd);
    TapKey(*form_, 'E');
    EXPECT_EQ(form_->GameState(), gs_None);
    EXPECT_TRUE(Said().contains(
        "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program."));
    TapKey(*form_, 'R');
    EXPECT_EQ(form_->GameState(), gs_PlacingCards);
    EXPECT_TRUE(SaidText("Your game has been rezoomed."));
    EXPECT_EQ(form_->game().nextCard(), next);
    EXPECT_EQ(form_->game().record().CardsPlayed, 3);

    // Three cards are down, so these twelve bring the count to 15 and the file must still be
    // there; the sixteenth completes the layout and removes it.
    for (int i = 3; i < 15; ++i) PlaceNext();
    EXPECT_FALSE(folder_.read("handgrid.gam").empty());
    PlaceNext();
    EXPECT_TRUE(folder_.read("handgrid.gam").empty());
}

TEST_F(HandgridFormTest, ARefusedRezoomIsFollowedByThePromptOfTheState) {
    Open();
    // With a length of 20 ms the refusal could be cut off by the prompt behind it, which is what
    // the check of cutOff() looks for.
    Recorder(*form_).setUtteranceMs(20);
    Recorder(*form_).clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_FALSE(Recorder(*form_).cutOff().contains("There is no saved game to rezoom."));
    Recorder(*form_).setUtteranceMs(0);
    TapKey(*form_, 'N');
    Recorder(*form_).clear();
    TapKey(*form_, 'R');
    ASSERT_EQ(Said().size(), 2);
    EXPECT_EQ(Said()[0], "You cannot rezoom a game, while you are playing a game.");
    EXPECT_TRUE(Said()[1].startsWith("Hit space bar to play "));
    EXPECT_EQ(form_->GameState(), gs_PlacingCards);
}

TEST_F(HandgridFormTest, ADamagedOptionsFileIsReplacedByTheDefaults) {
    // The shell's fields in order, the game's out of range.
    TOptions damaged;
    {
        // Window sizes taken from a short-lived form keep the shell's fields acceptable, so that
        // the refusal comes from the game's fields: the self-score flag of 2 and the highest score
        // of -40.
        HandgridForm probe;
        const WindowSizes d = probe.DesignWindowSizes();
        damaged.NormalWidth = damaged.ActualWidth = d.normalWidth;
        damaged.NormalHeight = damaged.ActualHeight = d.normalHeight;
    }
    damaged.SelfScore = 2;
    damaged.Statistics = {3, 1, -40, 20, 60};
    const RecordBuffer bytes = damaged.write();
    EXPECT_TRUE(folder_.write("handgrid.opt", {bytes.bytes().begin(), bytes.bytes().end()}));
    Open();
    const auto opt = ReadRecordFile(folder_.file("handgrid.opt"), TOptions::kSize);
    ASSERT_TRUE(opt);
    const auto o = TOptions::read(*opt);
    ASSERT_TRUE(o) << "written back with the defaults";
    EXPECT_EQ(o->SelfScore, 0);
    EXPECT_EQ(o->Statistics, TGameStatistics{});
    EXPECT_EQ(form_->options().Statistics, TGameStatistics{});
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("Here are your statistics. You haven't played any games yet! "));
    // The option switches both ways.
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("The self score option is on."));
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), QString("The self score option is off."));
}

}  // namespace
