// The main window driven by keys, with a recording voice.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <filesystem>

#include "MatchFixture.h"
#include "OversmatchForm.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::oversmatch;
using korvane::oversmatch::testing::MakeTeam;

namespace {

// gtest builds a new fixture for each test, and with it a new program folder, so options and saved
// matches pass from one form to the next only inside a test. The tests tap keys and compare what
// the recorder heard, what the silent player was given and what lies in the folder.
class CricketForm : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // The seed makes the toss and the balls come out alike on each run. TearDown clears it, so
        // that it does not reach later tests.
        SetProgramRandomSeed(7);
    }
    void TearDown() override { ClearProgramRandomSeed(); }

    // Gives the program the two teams a match needs. A failed assertion leaves only this helper,
    // so the calling test would still go on without its teams.
    void writeTeams() {
        std::filesystem::create_directories(folder.file("Teams"));
        ASSERT_TRUE(SaveTeam(folder.file("Teams"), MakeTeam("Alpha", "Ann")));
        ASSERT_TRUE(SaveTeam(folder.file("Teams"), MakeTeam("Bravo", "Bob")));
    }

    // Start leaves work to a timer, so the event loop runs until that timer is off, for at most
    // 2000 ms; the outcome of the wait is not checked. The caller owns the form, and a test can
    // drop it to start another on the same folder.
    std::unique_ptr<TfrmMain> start() {
        auto form = std::make_unique<TfrmMain>();
        form->Start();
        RunEventLoopUntil([&] { return !form->startTimer().enabled(); }, 2000);
        return form;
    }

    // Alpha against Bravo, both a person's; the toss winner bats. Stops at
    // the first ball with the first bowler chosen.
    void toFirstBall(TfrmMain& form) {
        // N opens the team list with the cursor on Alpha. Space takes it, Down and Space take
        // Bravo, the first H gives Bravo to a person and the second H calls heads. Alpha needs no
        // controller key, as the first team is a person's anyway.
        TapKey(form, 'N');
        TapKey(form, VK_SPACE);
        TapKey(form, VK_DOWN);
        TapKey(form, VK_SPACE);
        TapKey(form, 'H');
        TapKey(form, 'H');
        // With a person on both sides, whoever wins the toss is asked, so this state is reached
        // for either face of the coin. Which side then bats depends on the draw.
        ASSERT_EQ(form.match().State(), gs_ChoosingBatOrBowl);
        TapKey(form, 'A');
        // The match begins from a timer, so the bowler is asked for only once the event loop has
        // run.
        RunEventLoopUntil([&] { return form.match().State() == gs_ChoosingBowler; }, 2000);
        TapKey(form, VK_SPACE);
        ASSERT_EQ(form.match().State(), gs_ReadyToBowl);
    }

    // A cast to a reference throws std::bad_cast if the form has another kind of player, so a
    // wrong set-up stops the test here.
    SilentWavePlayer& crowd(TfrmMain& form) {
        return dynamic_cast<SilentWavePlayer&>(form.waveLoop()->player());
    }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(CricketForm, FirstStartWelcomesAndWritesTheOptions) {
    auto form = start();
    EXPECT_EQ(Recorder(*form).texts(),
              QStringList({"Welcome to Korvane Vovive 20 Zezavur.",
                           "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program."}));
    // The options must be on disk once the first start is over, without a key being hit. Later
    // tests show byte 1 following the background noise and byte 2 Australian scoring, so the
    // defaults are noise on and that scoring off.
    const auto opt = folder.read("JYKO.opt");
    ASSERT_EQ(opt.size(), 72u);
    EXPECT_EQ(opt[0], 1);
    EXPECT_EQ(opt[1], 1);
    EXPECT_EQ(opt[2], 0);
    EXPECT_EQ(opt[68], 1);
    TapKey(*form, 'N');  // no Teams folder
    EXPECT_EQ(Recorder(*form).lastText(),
              "There are no teams in the Teams folder. Hit T to create teams in the Team Builder.");
    EXPECT_EQ(form->match().State(), gs_None);
}

TEST_F(CricketForm, DamagedOptionsGiveTheDefaultsWrittenBack) {
    // A start without an options file writes the defaults, and they are read while that form is
    // alive. It is gone when the lambda returns, before the damaged copies are written.
    const auto defaults = [&] {
        auto first = start();
        return folder.read("JYKO.opt");
    }();
    ASSERT_EQ(defaults.size(), 72u);
    for (const auto& bytes : DamagedCopies(defaults, {{2, 2, true, "Australian scoring neither on nor off"},
                                                      {16, 100000, false, "a huge current width"},
                                                      {20, 100000, false, "a huge current height"}})) {
        ASSERT_TRUE(folder.write("JYKO.opt", bytes));
        auto form = start();
        // The form is still open at this point, so the defaults have to be written back at the
        // start and not on closing.
        EXPECT_EQ(folder.read("JYKO.opt"), defaults);
        EXPECT_EQ(form->size(), QSize(form->DesignWindowSizes().normalWidth, form->DesignWindowSizes().normalHeight));
        Recorder(*form).clear();
        // The first F7 only tells the setting and each further one turns it. Off, on, off
        // therefore means that it started off, so a damaged value of 2 was not taken as on.
        TapKey(*form, VK_F7);
        TapKey(*form, VK_F7);
        TapKey(*form, VK_F7);
        EXPECT_EQ(Recorder(*form).texts(), QStringList({"Australian scoring is off.", "Australian scoring is on.",
                                                        "Australian scoring is off."}));
    }
}

TEST_F(CricketForm, NPressedBeforeOrWhileTheWelcomeIsSpokenIsHandledAfterIt) {
    writeTeams();
    for (int at : {20, 300}) {
        SCOPED_TRACE(at);
        auto form = std::make_unique<TfrmMain>();
        // Speech gets a length of 200 ms an utterance, so that a key can arrive while it is going
        // on. This and the key's own timer are set before Start, or the early key would miss its
        // moment.
        Recorder(*form).setUtteranceMs(200);
        QTimer::singleShot(at, form.get(), [&] { PostKey(*form, 'N'); });
        form->Start(true);
        EXPECT_TRUE(RunEventLoopUntil([&] { return form->match().State() == gs_ChoosingFirstTeam; }, 3000));
        // Another 300 ms gives a second handling of the same key time to show itself. The exact
        // list below then proves that N acted once, after both opening texts.
        RunEventLoop(300);
        EXPECT_EQ(form->match().State(), gs_ChoosingFirstTeam);
        EXPECT_EQ(Recorder(*form).texts(),
                  QStringList({"Welcome to Korvane Vovive 20 Zezavur.",
                               "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program.",
                               "Use the up and down arrows to choose the first team. Hit space bar to select."}));
    }
}

TEST_F(CricketForm, ReadoutsBeforeTheFirstBall) {
    writeTeams();
    auto form = start();
    toFirstBall(*form);
    // The names are read from Game because the toss decides who bats. Only the places are known
    // beforehand: batsmen 1 and 2 open, and 1 faces.
    const std::string striker = form->match().Game.BattingSide.batsman(1).Name;
    const std::string other = form->match().Game.BattingSide.batsman(2).Name;
    const QString side = QString::fromStdString(form->match().Game.BattingSide.Name);
    const QString fielding = QString::fromStdString(form->match().Game.FieldingSide.Name);
    Recorder(*form).clear();
    // Three presses are answered with four texts, so one of them speaks more than once. The list
    // is exact, and an added prompt would fail it.
    TapKey(*form, VK_F5);
    TapKey(*form, VK_F5, ssShift);
    TapKey(*form, VK_F5, ssAlt);
    EXPECT_EQ(Recorder(*form).texts(),
              QStringList({QString::fromStdString("The batsmen in are: " + striker + " and " + other + ". " + striker +
                                                  " is facing. "),
                           "0 overs have been bowled. ", side + " has 2 appeals remaining. ",
                           side + " is controlled by a human. " + fielding + " is controlled by a human. "}));
    // The scoreboard shows the sides, the striker's arrow and the over.
    EXPECT_EQ(form->scoreboard().left().teamName->text(), side);
    EXPECT_EQ(form->scoreboard().left().overs->text(), "Over 0");
    // isVisibleTo asks whether the widget would show if the scoreboard did, so the check does not
    // depend on the window being on screen. The required figure stays hidden, as the first innings
    // has no target.
    EXPECT_TRUE(form->scoreboard().batterArrow()->isVisibleTo(&form->scoreboard()));
    EXPECT_FALSE(form->scoreboard().left().required->isVisibleTo(&form->scoreboard()));
}

TEST_F(CricketForm, AustralianScoringTwoPressesAndTheScoreboardFollows) {
    writeTeams();
    auto form = start();
    toFirstBall(*form);
    form->match().Game.BattingSide.Runs = 120;
    form->match().Game.BattingSide.Wickets = 5;
    // The score was written straight into Game, so the scoreboard has to be told before its total
    // is read.
    form->Refresh();
    EXPECT_EQ(form->scoreboard().left().total->text(), "120 for 5");
    TapKey(*form, VK_F7);
    EXPECT_EQ(Recorder(*form).lastText(), "Australian scoring is off.");
    // The second press in a row turns the setting. The total changes from 120 for 5 to 5 for 120
    // without a Refresh from the test, and the options file already holds the new value.
    TapKey(*form, VK_F7);
    EXPECT_EQ(Recorder(*form).lastText(), "Australian scoring is on.");
    EXPECT_EQ(form->scoreboard().left().total->text(), "5 for 120");
    EXPECT_EQ(folder.read("JYKO.opt").at(2), 1);
    TapKey(*form, VK_F2);
    TapKey(*form, VK_F7);
    EXPECT_EQ(Recorder(*form).lastText(), "Australian scoring is on.");  // another key came between
}

TEST_F(CricketForm, SaveRezoomAndTheEndOfTheMatchDeletesTheFile) {
    writeTeams();
    {
        // This form lives in a block of its own so that it is gone before the next start, as if
        // the program had been closed and opened again.
        auto form = start();
        toFirstBall(*form);
        TapKey(*form, VK_RETURN);  // a ball, whatever it brings
        // The ball may take a wicket and leave the match waiting for a review, where S does
        // nothing. The loop runs until that wait is over, for at most 4000 ms.
        RunEventLoopUntil([&] { return form->match().State() != gs_ReviewWait; }, 4000);
        // A copy taken before S, to hold against the record read back from the file.
        const TGame before = form->match().Game;
        TapKey(*form, 'S');
        EXPECT_EQ(Recorder(*form).lastText(), "Your current game has been saved as Alpha versus Bravo.");
        const auto bytes = folder.read("Saved games/Alpha versus Bravo.gam");
        ASSERT_EQ(bytes.size(), 2076u);
        // The file opens with a length byte and that many characters: 5, then JY006 in bytes 1 to
        // 5. The game record is read from offset 8.
        EXPECT_EQ(bytes[0], 5);
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "JY006");
        EXPECT_EQ(TGame::read(RecordBuffer(bytes), 8), before);
    }
    auto form = start();
    EXPECT_EQ(Recorder(*form).lastText(),
              "Hit R to rezoom your saved game. Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to "
              "quit the program.");
    TapKey(*form, 'R');
    EXPECT_EQ(Recorder(*form).lastText(),
              "Use the arrow keys to read through the list of saved games. Space bar to select.");
    TapKey(*form, VK_DOWN);
    EXPECT_EQ(Recorder(*form).lastText(), "Alpha versus Bravo");
    TapKey(*form, VK_SPACE);
    EXPECT_TRUE(Recorder(*form).texts().contains("Your game has been rezoomed."));
    EXPECT_TRUE(form->match().InMatch());
    EXPECT_TRUE(crowd(*form).played().contains("MCGAmbience"));
    // Played to its result (here: the result step), the saved match goes.
    form->match().SetGameState(gs_AnnouncingResult);
    TapKey(*form, VK_RETURN);
    EXPECT_EQ(form->match().State(), gs_GameOver);
    EXPECT_TRUE(folder.read("Saved games/Alpha versus Bravo.gam").empty());
    EXPECT_FALSE(form->LoopedWavePlaying());
}

TEST_F(CricketForm, RefusalsOutsideAndInsideAMatch) {
    writeTeams();
    auto form = start();
    // S is tried at four stages before play: no match, the first team, the controller and the
    // toss. A match that is only being set up does not count as one in progress.
    TapKey(*form, 'S');
    EXPECT_EQ(Recorder(*form).lastText(), "Save is not active when a game is not in progress.");
    TapKey(*form, 'N');
    TapKey(*form, 'S');
    EXPECT_EQ(Recorder(*form).lastText(), "Save is not active when a game is not in progress.");
    TapKey(*form, VK_SPACE);
    TapKey(*form, VK_DOWN);
    TapKey(*form, VK_SPACE);
    TapKey(*form, 'S');  // choosing the controller
    EXPECT_EQ(Recorder(*form).lastText(), "Save is not active when a game is not in progress.");
    TapKey(*form, 'H');
    TapKey(*form, 'S');  // the toss
    EXPECT_EQ(Recorder(*form).lastText(), "Save is not active when a game is not in progress.");
    TapKey(*form, 'H');
    TapKey(*form, 'A');
    RunEventLoopUntil([&] { return form->match().State() == gs_ChoosingBowler; }, 2000);
    TapKey(*form, VK_SPACE);
    ASSERT_EQ(form->match().State(), gs_ReadyToBowl);
    TapKey(*form, 'N');
    EXPECT_EQ(Recorder(*form).lastText(), "You cannot start a new game while you are already playing a game.");
    TapKey(*form, 'T');
    EXPECT_EQ(Recorder(*form).lastText(), "The Team Builder cannot be used while a game is in progress.");
    Recorder(*form).clear();
    // The refusal is followed by the prompt of the current state, so the player hears where the
    // match stands. The recorder was cleared to see these two texts alone.
    TapKey(*form, 'R');
    EXPECT_EQ(Recorder(*form).texts(), QStringList({"You cannot rezoom a game while a game is in progress.",
                                                    "Hit Enter to bowl the first ball."}));
    TapKey(*form, VK_F7, ssShift);
    EXPECT_EQ(Recorder(*form).lastText(), "You cannot announce the final result until the match is over.");
    EXPECT_TRUE(folder.read("Saved games/Alpha versus Bravo.gam").empty());
}

TEST_F(CricketForm, CrowdNoiseLoopsUnderTheEffects) {
    writeTeams();
    auto form = start();
    toFirstBall(*form);
    EXPECT_TRUE(form->LoopedWavePlaying());
    EXPECT_EQ(crowd(*form).played(), QStringList({"MCGAmbience"}));
    // The first Shift+F9 tells the setting and the second turns it. Crowd noise that is already
    // playing goes on when the effects are turned off.
    TapKey(*form, VK_F9, ssShift);
    TapKey(*form, VK_F9, ssShift);
    EXPECT_EQ(Recorder(*form).lastText(), "Sound effects are off.");
    EXPECT_TRUE(form->LoopedWavePlaying());
    // After Shift+F9 the plain key counts as a first press and only tells. The next one turns the
    // noise off, stops the loop at once and stores 0 in byte 1.
    TapKey(*form, VK_F9);
    EXPECT_EQ(Recorder(*form).lastText(), "Background noise is on.");
    TapKey(*form, VK_F9);
    EXPECT_EQ(Recorder(*form).lastText(), "Background noise is off.");
    EXPECT_FALSE(form->LoopedWavePlaying());
    EXPECT_EQ(folder.read("JYKO.opt").at(1), 0);
    // Turned on with sound effects off, nothing plays.
    TapKey(*form, VK_F9);
    EXPECT_EQ(Recorder(*form).lastText(), "Background noise is on.");
    EXPECT_FALSE(form->LoopedWavePlaying());
    TapKey(*form, VK_F9, ssShift);
    TapKey(*form, VK_F9, ssShift);
    EXPECT_EQ(Recorder(*form).lastText(), "Sound effects are on.");
    TapKey(*form, VK_F9);  // only says
    TapKey(*form, VK_F9);  // off
    TapKey(*form, VK_F9);  // on again, in a match
    EXPECT_EQ(Recorder(*form).lastText(), "Background noise is on.");
    EXPECT_TRUE(form->LoopedWavePlaying());
    // The end of the match silences the crowd through the change of state alone, with no key.
    form->match().SetGameState(gs_GameOver);
    EXPECT_FALSE(form->LoopedWavePlaying());
}

TEST_F(CricketForm, OnlyDActsInTheReviewWaitAndQuittingAsks) {
    writeTeams();
    auto form = start();
    toFirstBall(*form);
    form->match().SetGameState(gs_ReviewWait);
    Recorder(*form).clear();
    TapKey(*form, VK_F2);
    TapKey(*form, 'Q');
    TapKey(*form, 'S');
    EXPECT_TRUE(Recorder(*form).texts().isEmpty());
    // Ctrl+Q is answered where plain Q was not, but it must neither quit nor end the wait.
    TapKey(*form, 'Q', ssCtrl);
    EXPECT_EQ(Recorder(*form).lastText(), "Hit the Q key to quit the program.");
    EXPECT_EQ(form->match().State(), gs_ReviewWait);
    // The timer is stopped before the state is forced on. Left running, it could act on a review
    // that is no longer waiting while the quit keys are checked.
    form->timer(MatchTimer::ReviewWait).stop();
    form->match().SetGameState(gs_ReadyToBowl);
    TapKey(*form, 'Q');
    EXPECT_EQ(Recorder(*form).lastText(), "Hit the Q key again to quit without saving, or Escape to cancel.");
    TapKey(*form, VK_ESCAPE);
    EXPECT_TRUE(Recorder(*form).texts().contains("Quit program cancelled. Continue playing."));
    EXPECT_EQ(Recorder(*form).lastText(), "Hit Enter to bowl the first ball.");
    EXPECT_EQ(form->match().State(), gs_ReadyToBowl);
    // Closing by the window frame is refused without a word.
    form->show();
    Recorder(*form).clear();
    // close() returns false when the window turns the close event down.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(Recorder(*form).texts().isEmpty());
    // The cancelled Q no longer counts, so quitting takes two new presses.
    TapKey(*form, 'Q');
    TapKey(*form, 'Q');
    EXPECT_EQ(Recorder(*form).lastText(), "Thank you for playing Korvane Vovive 20 Zezavur.");
}

TEST_F(CricketForm, SavedMatchOfAnotherVersionIsDeleted) {
    writeTeams();
    // The file has the length and the opening of a current one but carries the tag JY005, so it is
    // the tag that gets it refused and not its size.
    std::vector<std::uint8_t> old(2076, 0);
    old[0] = 5;
    const std::string tag = "JY005";
    std::copy(tag.begin(), tag.end(), old.begin() + 1);
    std::filesystem::create_directories(folder.file("Saved games"));
    ASSERT_TRUE(folder.write("Saved games/Alpha versus Bravo.gam", old));
    auto form = start();
    TapKey(*form, 'R');
    Recorder(*form).clear();
    // Space without an arrow key takes the first saved game in the list.
    TapKey(*form, VK_SPACE);
    const QString menu = "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program.";
    EXPECT_EQ(Recorder(*form).texts(),
              QStringList({"The saved game is an old version, and cannot be rezoomed. It has been deleted.", menu}));
    EXPECT_TRUE(folder.read("Saved games/Alpha versus Bravo.gam").empty());
    EXPECT_EQ(form->match().State(), gs_None);
    Recorder(*form).clear();
    TapKey(*form, 'R');
    EXPECT_EQ(Recorder(*form).texts(), QStringList({"There are no saved games to resume.", menu}));
}
