/*
 * Drives the whole poker solitaire form by key presses and checks what it says, its state and the
 * files it leaves. The fixture points the program at a temporary folder and fixes the random seed.
 * Open builds a form and fires its start timer by hand; the tests then tap keys, read the speech
 * back through Recorder and look at the files in the folder. Recorder is made anew for each look,
 * as the record of speech stays with the form. Opening a second form in one test stands for
 * restarting the program, since the folder outlives the form.
 */
#include "HandsquareForm.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimer>

#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::handsquare;
using namespace korvane::testing;

namespace {

class HandsquareFormTest : public ::testing::Test {
protected:
    // Has to run before a form exists, because a form takes its options and its saved game from
    // this folder.
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(17);
    }
    void TearDown() override {
        // The form goes first, while the program folder still names the temporary one.
        Close();
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    void Open() {
        Close();
        form_ = new HandsquareForm();
        form_->Start();
        form_->startTimer().fire();
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_EQ(form_->GameState(), gs_None);
    }
    void Close() {
        if (!form_) return;
        // Set before close() so that the form may close in whatever state the test left it.
        form_->QuitAllowed = true;
        form_->close();
        delete form_;
        form_ = nullptr;
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    QString Last() const { return Recorder(*form_).lastText(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    QString Card(const TCard& c) const { return QString::fromStdString(cards::GetCardName(c)); }
    // Places the next card in the next empty cell.
    void PlaceNext() {
        const auto& g = form_->game();
        // The cursor stays on the cell just filled, where Space would be refused, so Shift+Right
        // first seeks the next empty one. From a new game this fills the grid row by row and ends
        // at row 5, column 5.
        if (g.cell(g.activeRow(), g.activeColumn()).Occupied) TapKey(*form_, VK_RIGHT, ssShift);
        TapKey(*form_, VK_SPACE);
    }

    TempProgramFolder folder_;
    HandsquareForm* form_ = nullptr;
};

TEST_F(HandsquareFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    auto open = [this] {
        // On the first call form_ is null, which delete accepts. The start timer is left alone
        // here, since the two parts differ in whether N comes after it fires or before.
        delete form_;
        form_ = new HandsquareForm();
        form_->Start();
    };
    // While the welcome is spoken.
    open();
    // With utterances of 200 ms, an N posted after 50 ms arrives while the greeting is still being
    // spoken. It must not overtake the welcome: the texts still come as greeting, prompt, new
    // game.
    Recorder(*form_).setUtteranceMs(200);
    QTimer::singleShot(50, form_, [this] { PostKey(*form_, 'N'); });
    form_->startTimer().fire();
    EXPECT_TRUE(RunEventLoopUntil([this] { return form_->GameState() == gs_Playing; }, 2000));
    const QStringList said = Recorder(*form_).texts();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said.mid(0, 3), (QStringList{"Welcome to Korvane Poker Solitaire", "Hit N to start a new game using the American scoring system. Hit Q to quit the program.", "A new game using the American scoring system has been started."}));
    // Before the start timer has greeted.
    open();
    // The key itself has to bring the greeting forward. The timer must be off afterwards, or the
    // welcome could come again in the middle of the game.
    TapKey(*form_, 'N');
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(Recorder(*form_).texts().mid(0, 3), said.mid(0, 3));
    EXPECT_FALSE(form_->startTimer().enabled());
}

TEST_F(HandsquareFormTest, WelcomeNewGameAndPlacing) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Poker Solitaire",
                                   "Hit N to start a new game using the American scoring system. Hit Q to quit the "
                                   "program."}));
    Clear();
    TapKey(*form_, 'N');
    ASSERT_EQ(form_->GameState(), gs_Playing);
    // Kept now, because nextCard() moves on once the card is placed and the row read-out below
    // needs this name.
    const QString card = Card(form_->game().nextCard());
    EXPECT_EQ(Said(), (QStringList{"A new game using the American scoring system has been started.",
                                   "Hit space bar to play " + card + " to the layout."}));

    // Sound effects off: the refusals and the empty cells are spoken.
    form_->Options.soundEffects = 0;
    TapKey(*form_, VK_SPACE);
    const TCard stock = form_->game().nextCard();
    // The second Space meets the cell just filled. The refusal must leave the stock card as it
    // was, or a card would drop out of the deal.
    TapKey(*form_, VK_SPACE);
    EXPECT_EQ(Last(), "Already occupied!");
    EXPECT_EQ(form_->game().nextCard(), stock);
    TapKey(*form_, VK_UP);
    EXPECT_EQ(Last(), "Edge.");
    TapKey(*form_, VK_RIGHT);
    EXPECT_EQ(Last(), "Empty.");
    TapKey(*form_, 'A');
    EXPECT_EQ(Last(), "Row 1, column 2. Empty.");
    TapKey(*form_, '1');
    EXPECT_EQ(Last(), "Row 1. " + card + ". Blank. Blank. Blank. Blank. ");
    TapKey(*form_, VK_F3);
    EXPECT_EQ(Last(), "You have played 1 cards out of a total of 25.");
    TapKey(*form_, VK_F5);  // nothing during a game
    EXPECT_EQ(Last(), "You have played 1 cards out of a total of 25.");
    TapKey(*form_, 'X', ssCtrl);
    EXPECT_EQ(Last(), "This key is not used by KV Poker Solitaire.");
}

TEST_F(HandsquareFormTest, TheLastCardEndsTheGameWithTheScores) {
    Open();
    TapKey(*form_, 'N');
    for (int i = 0; i < 24; ++i) PlaceNext();
    // One empty cell left: Shift+Right finds it wherever it is.
    form_->game().setActiveCell(0, 0);
    // From the filled top left cell the search has to pass 23 more filled cells.
    TapKey(*form_, VK_RIGHT, ssShift);
    EXPECT_EQ(form_->game().activeRow(), 4);
    EXPECT_EQ(form_->game().activeColumn(), 4);
    Clear();
    TapKey(*form_, VK_SPACE);
    ASSERT_EQ(form_->GameState(), gs_GameOver);
    const QStringList said = Said();
    // One opening line, five rows, five columns and the total make 12 texts, so said[1] to
    // said[10] are the hands and said[11] is the total.
    ASSERT_GE(said.size(), 12);
    EXPECT_EQ(said[0], "Computing final scores.");
    EXPECT_TRUE(said[1].startsWith("Row 1: "));
    EXPECT_TRUE(said[10].startsWith("Column 5: "));
    const int total = form_->game().TotalScore();
    EXPECT_EQ(said[11], QString("Giving you a total score of %1.").arg(total));
    // The prompt that follows has to wait for the total, or a listening player would miss the
    // result.
    EXPECT_FALSE(Recorder(*form_).cutOff().contains(said[11]));
    EXPECT_EQ(Last(), "Hit N to start a new game using the American scoring system. Hit Q to quit the program.");

    TapKey(*form_, VK_F5, ssAlt);
    EXPECT_TRUE(Last().endsWith(QString("Giving you a total score of %1.").arg(total)));
    TapKey(*form_, VK_F7);
    TapKey(*form_, 'A');
    const auto& st = form_->options().Statistics[0];
    // The total depends on the deal, so the expected outcome is worked out from it: 200 is no win,
    // 201 is one.
    EXPECT_EQ(said.contains("Congratulations! You have won this game."), total > 200);
    // After one game the average and the highest score both equal the total. The first arg() fills
    // %1 with the games won, the second fills both %2 marks: a total of 40 reads as average 40 and
    // highest 40.
    EXPECT_TRUE(Said().contains(QString("American scoring system selected. Games played: 1, Games won: %1, Average "
                                        "score: %2, Highest score: %2. ")
                                    .arg(st.Won)
                                    .arg(total)));
    // The statistics were saved in the options file.
    const auto opt = ReadRecordFile(folder_.file("handsquare.opt"), TOptions::kSize);
    ASSERT_TRUE(opt);
    EXPECT_EQ(TOptions::read(*opt)->Statistics[0].Played, 1);
}

TEST_F(HandsquareFormTest, TheScoringOption) {
    Open();
    TapKey(*form_, 'N');
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"You cannot change the scoring system while you are playing a game.",
                           "Scoring system set to American."}));
    // The first E asks and the second confirms, which leads back to the idle state, where the
    // scoring may be changed.
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    EXPECT_EQ(form_->GameState(), gs_None);
    // If each press switched the system, two would lead from American to British and back. Ending
    // at British shows that only one of them makes the change.
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Last(), "Scoring system set to British.");
    // Byte 25 holds the scoring choice, and it must be in the file while the form is still open.
    EXPECT_EQ(folder_.read("handsquare.opt")[25], kBritish);
    TapKey(*form_, VK_F2, ssShift);
    EXPECT_EQ(Last(), "Hit N to start a new game using the British scoring system. Hit Q to quit the program.");
    // The grid stays; the arrows no longer answer.
    Clear();
    TapKey(*form_, VK_RIGHT);
    EXPECT_TRUE(Said().isEmpty());
}

TEST_F(HandsquareFormTest, SaveRezoomAndTheFileGoesWithTheCompletedGame) {
    Open();
    TapKey(*form_, 'N');
    for (int i = 0; i < 3; ++i) PlaceNext();
    TapKey(*form_, 'S', ssShift);  // S with any modifier
    EXPECT_EQ(Last(), "Your current game has been saved.");
    const auto bytes = folder_.read("handsquare.gam");
    // Stops the test before the indexing below if the file is short. The tag is a length byte, 6,
    // followed by its characters in bytes 1 to 6; the end at 7 is exclusive.
    ASSERT_EQ(bytes.size(), 936u);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "HUZ001");
    const TCard stock = form_->game().nextCard();
    // Q asks even right after S.
    TapKey(*form_, 'Q');
    EXPECT_EQ(form_->GameState(), gs_ConfirmQuit);
    EXPECT_EQ(Last(), "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(form_->GameState(), gs_Playing);
    // The next form has only the file to go by, so the stock card and the count of 3 must come
    // from there.
    Close();

    Open();
    EXPECT_TRUE(Last().startsWith("Hit R to rezoom your saved game. "));
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said().value(0), "Your game has been rezoomed using the American scoring system.");
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(form_->game().nextCard(), stock);
    EXPECT_EQ(form_->game().record().CardsPlayed, 3);
    // E leaves the file.
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    EXPECT_FALSE(folder_.read("handsquare.gam").empty());
    TapKey(*form_, 'R');
    // The file still holds the game as saved with 3 cards, so 21 placings bring it to 24. The file
    // has to last until the 25th.
    for (int i = 3; i < 24; ++i) PlaceNext();
    EXPECT_FALSE(folder_.read("handsquare.gam").empty());
    PlaceNext();
    EXPECT_EQ(form_->GameState(), gs_GameOver);
    EXPECT_TRUE(folder_.read("handsquare.gam").empty());
}

TEST_F(HandsquareFormTest, ADamagedFileIsRefusedAndADamagedOptionsFileReplaced) {
    // Size and tag are right and the rest is zero, so the refusal has to come from checking the
    // contents: a scoring byte of 0, for one, names no system.
    std::vector<std::uint8_t> bytes(936, 0);
    bytes[0] = 6;
    for (int i = 0; i < 6; ++i) bytes[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>("HUZ001"[i]);
    EXPECT_TRUE(folder_.write("handsquare.gam", bytes));
    EXPECT_TRUE(folder_.write("handsquare.opt", std::vector<std::uint8_t>(68, 9)));
    Open();
    EXPECT_EQ(form_->options().Choice, kAmerican);
    Clear();
    // With utterances of 20 ms, a prompt that came too early could cut the refusal off, and
    // cutOff() would show it.
    Recorder(*form_).setUtteranceMs(20);
    TapKey(*form_, 'R');
    // R is still offered after the refusal, because the prompt goes by whether the file exists,
    // not by whether it can be read.
    const QString idleWithR = "Hit R to rezoom your saved game. Hit N to start a new game using the American scoring "
                              "system. Hit Q to quit the program.";
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!", idleWithR}))
        << "the refusal, then the prompt of the state the game is in";
    EXPECT_EQ(form_->GameState(), gs_None);
    EXPECT_FALSE(Recorder(*form_).cutOff().contains("Error. Cannot open your saved game file!"));
    Recorder(*form_).setUtteranceMs(0);
    // The same while playing, and with no file.
    TapKey(*form_, 'N');
    Clear();
    TapKey(*form_, 'R');
    ASSERT_EQ(Said().size(), 2);
    EXPECT_EQ(Said()[0], "You cannot rezoom a game, while you are playing a game.");
    EXPECT_TRUE(Said()[1].startsWith("Hit space bar to play "));
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    DeleteFileIfExists(folder_.file("handsquare.gam"));
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.",
                                   "Hit N to start a new game using the American scoring system. Hit Q to quit the "
                                   "program."}));
}

TEST_F(HandsquareFormTest, OptionsWithStatisticsNoGameGivesAreReplacedByTheDefaults) {
    // The shell's fields in order, the American statistics impossible.
    TOptions damaged;
    {
        // An unstarted form supplies window sizes that fit, so the statistics are the only fault
        // in the record. The block ends its life before Open builds the form under test.
        HandsquareForm probe;
        const WindowSizes d = probe.DesignWindowSizes();
        damaged.NormalWidth = damaged.ActualWidth = d.normalWidth;
        damaged.NormalHeight = damaged.ActualHeight = d.normalHeight;
    }
    damaged.Choice = kBritish;
    // Two games played, one won, highest 5000, highest ever 5000, sum 5200. Ten royal flushes at
    // 100 make 1000 the most for one game, and so 2000 for two.
    damaged.Statistics[0] = {2, 1, 5000, 5000, 5200};
    const RecordBuffer bytes = damaged.write();
    EXPECT_TRUE(folder_.write("handsquare.opt", {bytes.bytes().begin(), bytes.bytes().end()}));
    Open();
    // One impossible figure discards the whole record, so the British choice set above is gone as
    // well.
    EXPECT_EQ(form_->options().Choice, kAmerican);
    const auto opt = ReadRecordFile(folder_.file("handsquare.opt"), TOptions::kSize);
    ASSERT_TRUE(opt);
    const auto o = TOptions::read(*opt);
    ASSERT_TRUE(o) << "written back with the defaults";
    EXPECT_EQ(o->Statistics[0], TGameStatistics{});
    TapKey(*form_, VK_F7);
    TapKey(*form_, 'A');
    EXPECT_TRUE(Said().contains("American scoring system selected. You haven't played any games yet! "));
}

}  // namespace
