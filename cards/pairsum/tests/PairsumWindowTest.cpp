/*
 * Plays the real window through key presses and checks what was spoken, which sounds were played,
 * and what reached the files. A test opens the form in its own temporary program folder, usually
 * lays out a tableau by hand, taps keys, and reads the recorders. Timers are fired by hand, so the
 * start and the end of a game happen exactly where the test wants them. Closing and opening again
 * within a test stands for leaving the program and starting it anew, with just the files carried
 * over.
 */
#include "PairsumWindow.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <limits>

#include "ElevensFixture.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::pairsum;
using namespace korvane::testing;

namespace {

// Owns the form and the folder for one test. The folder object outlives the form, because TearDown
// closes the form before the members are destroyed.
class PairsumWindowTest : public ::testing::Test {
protected:
    // Qt needs its application object before a widget is built, and the folder and seed have to be
    // in place before the form reads its options or shuffles. The fixed seed makes the deals
    // repeatable.
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(5);
    }
    void TearDown() override {
        // Closes first, while the program folder still points to the temporary one.
        Close();
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    // The form started and past its welcome.
    void Open() {
        // Lets a test call Open again without leaking the earlier form.
        Close();
        form_ = new PairsumWindow();
        form_->Start();
        // Runs the welcome now instead of waiting for the half-second timer.
        form_->tmrStart.fire();
        ASSERT_EQ(form_->GameState(), gs_None);
    }
    // Sets the same flag that a confirmed Q sets, so closing doesn't depend on the state of the
    // game. The pointer is cleared afterwards, which makes a second call, such as the one in
    // TearDown, do nothing.
    void Close() {
        if (!form_) return;
        form_->QuitAllowed = true;
        form_->close();
        delete form_;
        form_ = nullptr;
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    QString Last() const { return Recorder(*form_).lastText(); }
    // Forgets speech and sounds together, so that later checks can compare whole lists and also
    // catch anything said or played in excess.
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    // A new game, then the tableau laid out by hand.
    void Play(const std::vector<std::string>& cells, int stock = 30) {
        // During a game the first N just asks for confirmation, so a second is needed; from the
        // idle state one is enough.
        if (form_->GameState() == gs_Playing) TapKey(*form_, 'N');  // asks first
        TapKey(*form_, 'N');
        // Starting with N puts the form into play and the score at 0, which Arrange leaves alone.
        // It replaces the cards and uses the difficulty of the game just started, so the cells are
        // read with the right number of columns.
        pairsum::testing::Arrange(form_->Model, cells, form_->Model.game.Difficulty, stock);
        Clear();
    }
    // Space toggles, so calling this on a held card releases it.
    void HoldAt(int row, int column) {
        form_->SetActiveCell(row, column);
        TapKey(*form_, VK_SPACE);
    }

    TempProgramFolder folder_;
    PairsumWindow* form_ = nullptr;
};

TEST_F(PairsumWindowTest, WelcomeAndANewGame) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Elevens Solitaire",
                                   "Hit N to start a new easier game. Hit Q to quit the program."}));
    Clear();
    TapKey(*form_, 'N');
    ASSERT_EQ(form_->GameState(), gs_Playing);
    // Asking for a value by position gives an empty string when the list is too short, so a
    // missing sound or text fails the comparison instead of stopping the run.
    EXPECT_EQ(SoundRecorder(*form_).played().value(0), "GameStart");
    EXPECT_EQ(Said().value(0), "A new easier game has been started.");
    EXPECT_EQ(Said().value(1), "Select a card to remove.");
    EXPECT_EQ(Said().value(2), QString::fromStdString(ActiveCellText(form_->Model)));
    EXPECT_EQ(form_->Model.TableauCount(), 12);
    EXPECT_EQ(folder_.read("pairsum.opt").size(), 68u);
}

TEST_F(PairsumWindowTest, HoldingAndRemoving) {
    Open();
    Play({"4C", "7H", "6S", "9D", "JC", "QH", "2S", "KD", "3C", "5D", "8H", "10C"});
    HoldAt(1, 1);
    EXPECT_EQ(Last(), "4 of Clubs held.");
    HoldAt(1, 2);
    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"2 cards removed."});
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"RemoveCards"});
    // Two cards at 2 points each in Easier.
    EXPECT_EQ(form_->Model.game.Score, 4);
    // An empty cell cannot be held.
    HoldAt(1, 1);
    EXPECT_EQ(Last(), "You cannot hold an empty cell.");

    // 6 and 9: a point lost. Shift+Space releases them.
    HoldAt(1, 3);
    HoldAt(1, 4);
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "A pair of cards must add up to 11.");
    // 6 and 9 make 15, and the wrong pair takes the score from 4 to 3. Both cards stay held until
    // Shift+Space.
    EXPECT_EQ(form_->Model.game.Score, 3);
    TapKey(*form_, VK_SPACE, ssShift);
    EXPECT_EQ(Last(), "All held cards released.");
    EXPECT_EQ(form_->Model.CountHeld(), 0);

    // Jack, queen and 2: refused; four cards: refused without cost.
    HoldAt(2, 1);
    HoldAt(2, 2);
    HoldAt(2, 3);
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "The three selected cards must be Jack, Queen, and King.");
    // The wrong triple costs another point, from 3 to 2.
    EXPECT_EQ(form_->Model.game.Score, 2);
    // The king joins the jack, queen and 2, which makes four held cards. With the 2 released
    // again, the other three form a proper triple.
    HoldAt(2, 4);
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "You can only remove cards in groups of 2 or 3.");
    EXPECT_EQ(form_->Model.game.Score, 2);
    HoldAt(2, 3);  // the 2 released
    EXPECT_EQ(Last(), "2 of Spades released.");
    TapKey(*form_, 'H');
    EXPECT_EQ(Last(), "Held cards are: Jack of Clubs. Queen of Hearts. King of Diamonds. ");
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "3 cards removed.");
    // Three cards at 2 points each, added to the 2 points left after the penalties.
    EXPECT_EQ(form_->Model.game.Score, 8);
    TapKey(*form_, VK_F5);
    EXPECT_EQ(Last(), "Your score so far is: 8 points.");
}

TEST_F(PairsumWindowTest, DealingRefusalsAndPenalty) {
    Open();
    Play({"5C", "", "6S", "9D", "JC", "", "KS", "4D", "3C", "4H", "3D", "10C"});
    TapKey(*form_, 'D');
    EXPECT_EQ(Last(), "There are still 2 cards to remove.");
    // Only the 5 and the 6 can go, so the refused deal costs two points.
    EXPECT_EQ(form_->Model.game.Score, -2);
    // The jack and the king beside an empty cell make no triple.
    EXPECT_EQ(form_->Model.CountRemovable(), 2);

    // Begins a new game, which puts the score back to 0. With just 5s, 9s and kings no two cards
    // make 11, so the refusal is about the full table and costs nothing.
    Play({"5C", "5D", "5H", "5S", "9C", "9D", "9H", "9S", "KC", "KD", "KH", "KS"});
    TapKey(*form_, 'D');
    EXPECT_EQ(Last(), "Tableau is already full.");
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});

    // No move left: E ends the game at once.
    Clear();
    TapKey(*form_, 'E');
    EXPECT_EQ(Said(), QStringList{"Game ended. No more moves."});
    // The end is announced at once, but the state changes to game over and the result is recorded
    // when this timer fires.
    ASSERT_TRUE(form_->tmrGameOver.enabled());
    form_->tmrGameOver.fire();
    EXPECT_EQ(form_->GameState(), gs_GameOver);
    EXPECT_TRUE(Said().contains("Your final score for the game is 0."));
    EXPECT_TRUE(Said().contains("Unfortunately you did not win this game."));
    EXPECT_EQ(Last(), "Hit N to start a new easier game. Hit Q to quit the program.");
    // The first game of this test was given up with N for the second tableau and isn't counted.
    EXPECT_EQ(form_->GameOptions.Statistics[0].Played, 1);
}

TEST_F(PairsumWindowTest, EndingAskedUnlessStuck) {
    Open();
    // The 5 and the 6 can still be removed, so E has to ask before it ends the game.
    Play({"5C", "6D", "5H", "5S", "9C", "9D", "9H", "9S", "KC", "KD", "KH", "KS"});
    TapKey(*form_, 'E');
    EXPECT_EQ(form_->GameState(), gs_ConfirmEnd);
    EXPECT_EQ(Last(), "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
    Clear();
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"End game cancelled. Continue playing.", "Select a card to remove."}));
    EXPECT_EQ(form_->GameState(), gs_Playing);
    // The form hands each stored state on to the model, and the model's copy goes into a saved
    // game. Cancelling must therefore bring both back to playing.
    EXPECT_EQ(form_->Model.game.State, gs_Playing);
    // Remembers the number of texts, since silence can't be seen from the last one spoken.
    const int said = Said().size();
    TapKey(*form_, VK_LEFT, ssCtrl);  // help for an arrow: silence
    EXPECT_EQ(Said().size(), said);
    TapKey(*form_, 'D', ssCtrl);
    EXPECT_EQ(Last(), "Hit the D key to deal more cards to the tableau, but only when you have removed as many cards "
                      "as possible.");
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    EXPECT_EQ(Last(), "Your current game has been ended.");
    form_->tmrGameOver.fire();
    EXPECT_EQ(form_->GameState(), gs_GameOver);
}

TEST_F(PairsumWindowTest, RemovingTheLastCardsWins) {
    Open();
    // With no stock and two cards on the table the other 50 count as discarded, so this pair
    // completes the 52 and wins without E.
    Play({"4C", "7H"}, 0);
    HoldAt(1, 1);
    HoldAt(1, 2);
    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"2 cards removed.", "Congratulations! You have removed all 52 cards."}));
    form_->tmrGameOver.fire();
    EXPECT_TRUE(Said().contains("Congratulations! You have won this game."));
    // The folder is new for this test and holds no earlier results, so 4 points beat both records.
    EXPECT_TRUE(Said().contains("Congratulations! Not only have you beaten your previous highest score, but you have "
                                "beaten your highest score ever!"));
    EXPECT_EQ(form_->GameOptions.Statistics[0].Won, 1);
}

TEST_F(PairsumWindowTest, DifficultyAndTheTableauEdge) {
    Open();
    // The first F11 speaks the current setting and the next one changes it.
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Last(), "The difficulty is set to Easier.");
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Last(), "The difficulty is set to Harder.");
    EXPECT_EQ(form_->Model.game.ColumnCount, 3);  // at once: no game is on
    // Byte 24 of the options file holds the chosen difficulty, and it has been written without
    // waiting for the program to close.
    EXPECT_EQ(folder_.read("pairsum.opt")[24], kHarder);
    TapKey(*form_, 'N');
    EXPECT_EQ(Said().contains("A new harder game has been started."), true);
    // Column 3 is the last in the Harder layout, so moving right gives the edge sound and leaves
    // the cursor where it is.
    form_->SetActiveCell(1, 3);
    Clear();
    TapKey(*form_, VK_RIGHT);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"TableauLimits"});
    EXPECT_EQ(form_->Model.column, 3);
    // During a game the option changes, the game keeps its layout.
    TapKey(*form_, VK_F11);
    TapKey(*form_, VK_F11);
    // Other keys came in between, so the first of these two presses speaks Harder again and just
    // the second changes it. Had both changed it, the setting would be back at Harder.
    EXPECT_EQ(Last(), "The difficulty is set to Easier.");
    EXPECT_EQ(form_->Model.game.ColumnCount, 3);
}

TEST_F(PairsumWindowTest, AStatisticsResetIsKeptAtOnce) {
    Open();
    // Puts two games on file, so that the reset has something to erase.
    form_->GameOptions.Statistics[0].Played = 2;
    ASSERT_TRUE(form_->SaveOptions());
    TapKey(*form_, VK_F7, ssShift);
    TapKey(*form_, 'E');
    EXPECT_TRUE(Said().contains("Your statistics for Easier difficulty have been reset."));
    // Reads the statistics back from disk with a new form, which shows that the reset was saved
    // and not merely made in memory.
    Close();
    Open();
    Clear();
    TapKey(*form_, VK_F7);
    TapKey(*form_, 'E');
    // The first text after F7 is spoken before E picks the difficulty, so the statistics come
    // second.
    EXPECT_EQ(Said().value(1), "Here are your statistics for the  Easier difficulty. You haven't played any games yet! ");
}

// N before the start timer greets, or while the welcome is spoken, starts a
// game once the welcome and the idle prompt are heard.
TEST_F(PairsumWindowTest, AKeyBeforeOrDuringTheWelcomeActsAfterIt) {
    const QStringList heard = {"Welcome to Korvane Elevens Solitaire",
                               "Hit N to start a new easier game. Hit Q to quit the program.",
                               "A new easier game has been started."};
    // Builds the form without Open, which would fire the start timer before the key.
    form_ = new PairsumWindow();
    form_->Start();
    TapKey(*form_, 'N');
    // The key has taken over the timer's work: the welcome is spoken before the game starts, and
    // it must not come a second time.
    EXPECT_FALSE(form_->tmrStart.enabled());
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(Said().mid(0, 3), heard);
    Close();

    form_ = new PairsumWindow();
    // Makes each text last 200 ms, so the N posted after 50 ms arrives while the welcome is still
    // being spoken. It is scheduled before the timer is fired, and having the form as its context
    // drops the call if the form is gone.
    Recorder(*form_).setUtteranceMs(200);
    form_->Start();
    QTimer::singleShot(50, form_, [this] { PostKey(*form_, 'N'); });
    form_->tmrStart.fire();
    // The key is handled later from the event loop, so the test waits for the state, up to three
    // seconds.
    ASSERT_TRUE(RunEventLoopUntil([this] { return form_->GameState() == gs_Playing; }, 3000));
    EXPECT_EQ(Said().mid(0, 3), heard);
}

TEST_F(PairsumWindowTest, QuittingAChangedGameIsAskedAndCanBeWithdrawn) {
    Open();
    TapKey(*form_, 'N');
    TapKey(*form_, VK_DOWN);
    TapKey(*form_, 'Q');
    EXPECT_EQ(form_->GameState(), gs_ConfirmQuit);
    Clear();
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"Quit program cancelled. Continue playing.", "Select a card to remove."}));
    // A cancelled quit must leave the flag off, or the window could then close without asking.
    EXPECT_FALSE(form_->QuitAllowed);
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(form_->Model.game.State, gs_Playing);
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.", "Select a card to remove."}));
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    // The first Q asks and the second confirms. Just the flag is checked, since the form still
    // belongs to the fixture.
    TapKey(*form_, 'Q');
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
}

TEST_F(PairsumWindowTest, SaveAndRezoom) {
    Open();
    TapKey(*form_, 'N');
    // Moves the cursor to row 2, so that its return after loading can be told from the starting
    // position.
    TapKey(*form_, VK_DOWN);
    const TElevensGame before = form_->Model.game;
    TapKey(*form_, 'S');
    EXPECT_EQ(Last(), "Your current game has been saved.");
    const auto bytes = folder_.read("pairsum.gam");
    ASSERT_EQ(bytes.size(), 744u);
    // The file begins with a length byte of 6, followed by six letters that mark its format.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "QIN002");
    // Saved: Q quits without asking.
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
    Close();

    Open();
    // The saved game is on disk, so the idle prompt now offers R first.
    EXPECT_EQ(Last(), "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program.");
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said().value(0), "Your easier game has been rezoomed.");
    EXPECT_EQ(Said().value(1), "Select a card to remove.");
    EXPECT_EQ(form_->Model.row, 2);
    EXPECT_EQ(form_->Model.game.StockCount, before.StockCount);
    EXPECT_EQ(form_->GameState(), gs_Playing);
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.", "Select a card to remove."}));
}

TEST_F(PairsumWindowTest, ADamagedSavedGameIsRefused) {
    // Size and format mark are right and the rest is zero, so the refusal has to come from the
    // contents: a cursor row of 0, for one, lies outside the table.
    std::vector<std::uint8_t> bytes(744, 0);
    bytes[0] = 6;
    for (int i = 0; i < 6; ++i) bytes[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>("QIN002"[i]);
    // Written before the form opens, because the idle prompt depends on whether a saved game is
    // there.
    EXPECT_TRUE(folder_.write("pairsum.gam", bytes));
    Open();
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program."}));
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    EXPECT_EQ(form_->GameState(), gs_None);
}

// A saved game whose score no penalties reach is refused, options whose
// games played no player reaches give way to the defaults, and a game then
// played is recorded in statistics the next start reads back.
TEST_F(PairsumWindowTest, NumbersNoGameGivesAreRefusedAndPlayGoesOn) {
    Open();
    TapKey(*form_, 'N');
    // Starts from files the program wrote itself, so each one has a single damaged number. The
    // form is closed before they are changed.
    TapKey(*form_, 'S');
    Close();
    auto game = folder_.read("pairsum.gam");
    RecordBuffer damaged{std::vector<std::uint8_t>(game)};
    damaged.setInteger(kGameRecordOffset + 724, std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(folder_.write("pairsum.gam", damaged.bytes()));
    RecordBuffer options{folder_.read("pairsum.opt")};
    options.setInteger(28, std::numeric_limits<std::int32_t>::max());  // Easier games played
    EXPECT_TRUE(folder_.write("pairsum.opt", options.bytes()));

    Open();
    // One impossible count discards all the numbers of the options, not just that field.
    EXPECT_EQ(form_->GameOptions.Statistics[0], TGameStatistics{});
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program."}));
    TapKey(*form_, 'N');
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(form_->Model.game.Score, 0);
    // E is tapped twice because a game with moves left asks first. The result is recorded when the
    // timer fires.
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    form_->tmrGameOver.fire();
    Close();

    Open();
    // The new game is counted from 0, not added to the huge number that had been in the file, and
    // the count survives a restart.
    EXPECT_EQ(form_->GameOptions.Statistics[0].Played, 1);
}

}  // namespace
