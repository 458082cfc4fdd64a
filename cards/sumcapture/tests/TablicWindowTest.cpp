/*
 * Plays the tablic window through its keys and checks what it says, which sounds it plays and
 * which files it leaves. Every test gets its own program folder and the same random seed; Open
 * starts a window there, and Close ends it as a player would, so opening twice in a test also
 * passes a saved game from one window to the next. Speech and sounds are collected by recorders
 * that belong to the window, and they have to be read before it is deleted. Arrange puts chosen
 * cards into a game already dealt, which lets a test know what each key will meet.
 */
#include "TablicWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

// Readable failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::sumcapture;
using namespace korvane::testing;
using korvane::cards::TDeckCard12;

namespace {

// Reads the same card texts as the helper of the rules tests: KH is suit 3, rank 13, and gets Id 2
// * 13 + 12 = 38.
TDeckCard12 C(const std::string& s) {
    const char suitLetter = s.back();
    const std::string r = s.substr(0, s.size() - 1);
    const int rank = r == "A" ? 1 : r == "J" ? 11 : r == "Q" ? 12 : r == "K" ? 13 : std::stoi(r);
    const int suit = static_cast<int>(std::string("CDHS").find(suitLetter)) + 1;
    return TDeckCard12::FromId((suit - 1) * 13 + rank - 1);
}

// Owns the window through form_, which is null whenever no window is open. A test that closes and
// deletes the window itself must set form_ back to null, because Open and TearDown both call Close
// on whatever it still points to.
class TablicWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // The folder and the seed have to be in place before a window exists, since starting one
        // reads and writes the files of the program folder.
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(7);
    }
    void TearDown() override {
        // The window goes first: closing it may still write a saved game, which belongs in the
        // temporary folder and not in the one set next.
        Close();
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    void Open() {
        // Ends the previous window before the new one starts, so a game it saves is already on
        // disk when the new window looks for it.
        Close();
        form_ = new TablicWindow();
        form_->Start();
    }
    // Closed as the player would close it: a game in play is saved.
    void Close() {
        if (!form_) return;
        form_->close();
        delete form_;
        form_ = nullptr;
    }
    // Returns what was said since the last Clear, in order. Tests that compare the whole list
    // clear it just before the key they are about.
    QStringList Said() const { return Recorder(*form_).texts(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    // Puts chosen cards on the table of the game in play: the hand, the
    // talon, nothing captured, the first hand card active.
    void Arrange(const std::vector<std::string>& hand, const std::vector<std::string>& talon, int stock = 20) {
        // Changes the model behind the window's back: nothing is spoken, and the state and the
        // score stay as they are. A game must therefore be in play already, and a test that needs
        // a certain score sets it after this call.
        TTablicGame& g = form_->Model.game;
        g.Hand = {};
        g.Talon = {};
        g.Captured = {};
        g.CapturedCount = 0;
        std::vector<TDeckCard12> used;
        for (const auto& s : hand) {
            PutIn(g.Hand, C(s));
            used.push_back(C(s));
        }
        for (const auto& s : talon) {
            PutIn(g.Talon, C(s));
            used.push_back(C(s));
        }
        int k = 0;
        for (int id = 0; id < 52; ++id)
            if (std::find(used.begin(), used.end(), TDeckCard12::FromId(id)) == used.end())
                g.Deck[static_cast<std::size_t>(k++)] = TDeckCard12::FromId(id);
        for (const auto& c : used) g.Deck[static_cast<std::size_t>(k++)] = c;
        // The stock cannot be larger than the cards not on the table. With six cards placed, 46
        // remain; 20 of them are stock and the other 26 count as out of play. A stock of 0 makes
        // the last hand card the end of the game.
        g.StockCount = std::min(stock, 52 - static_cast<int>(used.size()));
        // The dealt cards not on the table were captured and scored.
        g.Selected = -1;
        g.Zone = zn_Hand;
        g.Position = 0;
    }

    TempProgramFolder folder_;
    TablicWindow* form_ = nullptr;
};

TEST_F(TablicWindowTest, StartsWithoutGreetingAndDeals) {
    Open();
    // The whole list is compared, so a greeting spoken before the prompt would fail here.
    EXPECT_EQ(Said(), QStringList{"Hit N to start a new game. Hit Q to quit the program."});
    EXPECT_EQ(folder_.read("sumcapture.opt").size(), 28u);
    const auto sts = folder_.read("sumcapture.sts");
    ASSERT_EQ(sts.size(), 24u);
    // The lowest score is stored low byte first: 231 + 3 * 256 = 999, the value of a record
    // without games.
    EXPECT_EQ(sts[20] | (sts[21] << 8), 999);
    Clear();

    TapKey(*form_, 'N');
    EXPECT_EQ(form_->GameState(), gs_Playing);
    // A new game plays its start sound once and then one card sound for each card dealt, four to
    // the talon and four to the hand. That is also why 52 - 8 = 44 cards are left in the stock.
    QStringList sounds{"GameStart"};
    for (int i = 0; i < 8; ++i) sounds << "CardMove";
    EXPECT_EQ(SoundRecorder(*form_).played(), sounds);
    EXPECT_EQ(form_->Model.TalonCount(), 4);
    EXPECT_EQ(form_->Model.HandCount(), 4);
    EXPECT_EQ(form_->Model.game.StockCount, 44);
    ASSERT_GE(Said().size(), 3);
    EXPECT_EQ(Said()[0], "Your hand.");
    EXPECT_EQ(Said()[1], QString::fromStdString(ActiveCardText(form_->Model)));
    EXPECT_EQ(Said()[2], "Select a card from your hand or play a card to the talon.");
    // The active card is heard before the prompt.
    EXPECT_FALSE(Recorder(*form_).cutOff().contains(Said()[1]));
}

TEST_F(TablicWindowTest, DamagedStatisticsAreReplacedByTheDefaults) {
    // Streaks and scores no games give.
    TTablicStatistics damaged;
    // Two lost, three won, a current streak of 7 and a longest of 4. The current streak is above
    // both the longest and the games won, which no series of games can give.
    damaged.Streaks = {2, 3, 7, 4};
    damaged.HighestScore = 400;
    damaged.LowestScore = 6;
    const RecordBuffer bytes = damaged.write();
    // The file must be there before Open, as the statistics are read while the window starts.
    EXPECT_TRUE(folder_.write("sumcapture.sts", {bytes.bytes().begin(), bytes.bytes().end()}));
    Open();
    const auto sts = ReadRecordFile(folder_.file("sumcapture.sts"), TTablicStatistics::kSize);
    ASSERT_TRUE(sts);
    EXPECT_EQ(TTablicStatistics::read(*sts), TTablicStatistics{}) << "written back with the defaults";
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Recorder(*form_).lastText(), "Games lost 0. Games won 0. Winning streak 0. Longest winning streak 0. "
                                           "Highest score 0. Lowest score 999. ");
}

TEST_F(TablicWindowTest, CapturesByKeys) {
    Open();
    TapKey(*form_, 'N');
    // The captures below depend on this order. A captured card makes room for the next one at the
    // active place, so three presses of Enter take the 4, the 6 and the 3 without any move between
    // them.
    Arrange({"10C", "KH"}, {"4D", "6D", "3H", "9S"});
    TapKey(*form_, VK_UP);  // select the 10
    EXPECT_EQ(form_->Model.game.Selected, 0);
    TapKey(*form_, 'T');
    // 4, 6 (a set), then 3.
    TapKey(*form_, VK_RETURN);
    TapKey(*form_, VK_RETURN);
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(form_->Model.game.CapturedCount, 3);
    Clear();
    TapKey(*form_, 'V');
    // 4 + 6 has closed a set of 10 and the 3 has opened another, so 10 - 3 = 7 is missing.
    EXPECT_EQ(Recorder(*form_).lastText(), "You require 7 to complete the current set.");

    // Enter in the captured cards: not valid, back to the talon.
    TapKey(*form_, 'C');
    Clear();
    // Enter means something else in each zone: in the talon it captures the active card, in the
    // captured cards it completes the capture. With a set still open, the cards go back, and the
    // talon becomes the active zone again.
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said().value(0), "Captured cards are not valid.");
    EXPECT_TRUE(Said().contains("Captured cards returned to the talon."));
    EXPECT_EQ(form_->Model.game.CapturedCount, 0);
    EXPECT_EQ(form_->Model.TalonCount(), 4);
    EXPECT_EQ(form_->Model.game.Zone, zn_Talon);

    // 3, 4, 6 in that order are refused by V too.
    TTablicGame& g = form_->Model.game;
    for (const char* s : {"3H", "4D", "6D"}) {
        // The cards came back in another order than they were laid out, so each one is looked up
        // and made active before Enter captures it.
        for (int i = 0; i < form_->Model.TalonCount(); ++i)
            if (g.Talon[static_cast<std::size_t>(i)].Card == C(s)) g.Position = i;
        TapKey(*form_, VK_RETURN);
    }
    // 3 + 4 is 7 and the 6 makes 13, past the 10 of the hand card. The same three cards were an
    // open set before, which shows that the order of capture decides.
    TapKey(*form_, 'V');
    EXPECT_EQ(Recorder(*form_).lastText(), "The captured cards are not valid.");
}

TEST_F(TablicWindowTest, ScoresOfAOneCardCapture) {
    Open();
    TapKey(*form_, 'N');
    // One card equal to the hand card is a complete set already, hence the sound after a single
    // capture. The nine stays in the talon, so the capture scores 0.
    Arrange({"5C", "KH"}, {"5D", "9S"});
    TapKey(*form_, VK_UP);
    TapKey(*form_, 'T');
    TapKey(*form_, VK_RETURN);  // the 5 of diamonds
    EXPECT_TRUE(SoundRecorder(*form_).played().contains("SetComplete"));
    TapKey(*form_, 'C');
    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*form_).played().value(0), "LegalPlay");
    EXPECT_EQ(Said().value(0), "Score 0 points.");
    EXPECT_EQ(form_->Model.game.Score, 0);

    // Laid out in the same game, whose score is still 0. Now the five is the only talon card, and
    // capturing it clears the talon, which earns the 1 point.
    Arrange({"5C", "KH"}, {"5D"});
    TapKey(*form_, VK_UP);
    TapKey(*form_, 'T');
    TapKey(*form_, VK_RETURN);
    // The active zone moves to the hand by itself, since an empty talon has no card to be on.
    EXPECT_EQ(form_->Model.game.Zone, zn_Hand);  // the talon is empty
    TapKey(*form_, 'C');
    Clear();
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said().value(0), "Score 1 points.");
}

TEST_F(TablicWindowTest, ClosingSavesAndTheNextStartResumesOnce) {
    Open();
    TapKey(*form_, 'N');
    // Moves off the first card, so that a position which was not saved would show when the games
    // are compared.
    TapKey(*form_, VK_RIGHT);
    const TTablicGame before = form_->Model.game;
    Clear();
    // Closes the window directly and not through Close, because the farewell has to be read from
    // its recorder before the window is deleted.
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(Said(), QStringList{"Your game has been saved. Thank you for playing Korvane Tablic Solitaire."});
    EXPECT_EQ(folder_.read("sumcapture.gam").size(), 972u);
    delete form_;
    form_ = nullptr;

    Open();
    EXPECT_EQ(Said().value(0), "Your saved game has been rezoomed.");
    EXPECT_EQ(Said().value(1), "Active zone is your hand.");
    EXPECT_EQ(Said().value(2), QString::fromStdString(ActiveCardText(form_->Model)));
    // The saved game is removed once it has been resumed, so the same position cannot be resumed a
    // second time.
    EXPECT_TRUE(folder_.read("sumcapture.gam").empty());
    EXPECT_EQ(form_->GameState(), gs_Playing);
    TTablicGame resumed = form_->Model.game;
    // The state was checked on its own above. It is set equal here so that the comparison covers
    // the cards, the score, the zone and the position.
    resumed.State = before.State;
    EXPECT_EQ(resumed, before);

    // Q saves it too; the start after it resumes, the one after that is idle.
    Clear();
    TapKey(*form_, 'Q');
    EXPECT_EQ(Said(), QStringList{"Your game has been saved. Thank you for playing Korvane Tablic Solitaire."});
    delete form_;
    form_ = nullptr;
    Open();
    EXPECT_EQ(form_->GameState(), gs_Playing);
    form_->Model.game.Hand = {};  // (no game: nothing is saved below)
    // With no game in play, closing has nothing to save, and the next start must offer a new game
    // instead of resuming.
    form_->SetGameState(gs_None, true);
    Close();
    Open();
    EXPECT_EQ(Said(), QStringList{"Hit N to start a new game. Hit Q to quit the program."});
}

TEST_F(TablicWindowTest, ADamagedSavedGameIsDeleted) {
    // The file has the right length of 972 bytes, so it is refused for its contents and not for
    // its size. It is deleted as well, which keeps the error from returning at the next start.
    EXPECT_TRUE(folder_.write("sumcapture.gam", std::vector<std::uint8_t>(972, 7)));
    Open();
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_TRUE(folder_.read("sumcapture.gam").empty());
    EXPECT_EQ(form_->GameState(), gs_None);
}

TEST_F(TablicWindowTest, EndingAGameIsALossWithScoreZero) {
    Open();
    TapKey(*form_, 'N');
    // Gives the game some points first, so that the 0 in the statistics is seen to come from
    // ending it and not from a game without points.
    form_->Model.game.Score = 5;
    TapKey(*form_, 'E');
    EXPECT_EQ(form_->GameState(), gs_ConfirmEnd);
    EXPECT_EQ(Recorder(*form_).lastText(), "Hit E again to end the current game. Hit Escape to return to the game.");
    TapKey(*form_, 'X');  // any other key repeats the question
    EXPECT_EQ(Recorder(*form_).lastText(), "Hit E again to end the current game. Hit Escape to return to the game.");
    Clear();
    TapKey(*form_, 'E');
    EXPECT_EQ(Said(), QStringList{"Your current game has been ended."});
    // The key press only announces the end; the result is counted and spoken when this timer runs.
    // The test fires it directly instead of waiting.
    form_->tmrEndGame.fire();
    EXPECT_EQ(Said(), (QStringList{"Your current game has been ended.", "Game over. Sorry. You lose.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"GameLose"});
    TapKey(*form_, VK_F7);
    EXPECT_TRUE(Recorder(*form_).lastText().contains("Games lost 1. "));
    EXPECT_TRUE(Recorder(*form_).lastText().endsWith("Lowest score 0. "));
    TapKey(*form_, VK_F5);
    EXPECT_EQ(Recorder(*form_).lastText(), "Your total score was 0 points. Your highest score is 0 points. ");
}

TEST_F(TablicWindowTest, PlayingOutTheStockWins) {
    Open();
    TapKey(*form_, 'N');
    // No stock and a single hand card: playing it leaves nothing to deal, and the game is over.
    // The cards left in the talon do not stand in the way of a win, and the score of 12 is the one
    // set below.
    Arrange({"9C"}, {"2D"}, 0);
    form_->Model.game.Score = 12;
    TapKey(*form_, VK_RETURN);  // the last card to the talon
    EXPECT_TRUE(form_->tmrEndGame.enabled());
    Clear();
    form_->tmrEndGame.fire();
    EXPECT_EQ(Said().value(0), "Game over. Congratulations! You win with a score of 12 points.");
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"GameWin"});
    EXPECT_EQ(form_->Statistics.Streaks.GamesWon, 1);
    EXPECT_EQ(form_->Statistics.HighestScore, 12);
    // Backspace cannot bring a finished game back.
    TapKey(*form_, VK_BACK);
    // The window stays without a game, because a result already counted in the statistics must not
    // be followed by the same game going on.
    EXPECT_EQ(form_->GameState(), gs_None);
}

TEST_F(TablicWindowTest, UndoOnlyRightAfterTheMove) {
    Open();
    TapKey(*form_, 'N');
    Arrange({"9C", "KH"}, {"2D"});
    // Enter in the hand with no card selected plays the active card, here the nine, so the talon
    // grows from one card to two.
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(form_->Model.TalonCount(), 2);
    Clear();
    TapKey(*form_, VK_BACK);
    EXPECT_EQ(Said(), QStringList{"Last move has been undone."});
    EXPECT_EQ(form_->Model.TalonCount(), 1);
    EXPECT_EQ(form_->Model.HandCount(), 2);

    TapKey(*form_, VK_RETURN);
    // The A between the move and Backspace is enough to let the undo lapse, even though it changes
    // no card. Backspace then says nothing and the talon keeps its two cards.
    TapKey(*form_, 'A');
    Clear();
    TapKey(*form_, VK_BACK);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form_->Model.TalonCount(), 2);
}

TEST_F(TablicWindowTest, AReleaseWithoutItsPressIsNoCommand) {
    Open();
    TapKey(*form_, 'N');
    Arrange({"9C", "KH"}, {"2D"});
    // The Enter that started the program or closed a message box.
    ReleaseKey(*form_, VK_RETURN);
    EXPECT_EQ(form_->Model.TalonCount(), 1);
    // A held key acts once, on its last release.
    HoldKey(*form_, VK_RETURN, 3);
    // The nine alone has moved. If each repeat of the held key had counted, the king would have
    // followed and the talon would hold three cards.
    EXPECT_EQ(form_->Model.TalonCount(), 2);
}

TEST_F(TablicWindowTest, SortOptionAndStatisticsResets) {
    Open();
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), "The sort option is off.");
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Recorder(*form_).lastText(), "Sort Hand only.");
    // Byte 25 of the options record is the sort option. It is already 1 while the window is open,
    // so the change is written at once and not left until closing.
    EXPECT_EQ(folder_.read("sumcapture.opt")[25], 1);

    // Shift with F7 asks about keeping the longest winning streak, Alt with F7 further down about
    // dropping it too. The question has to be answered with Y or N; the other keys tried here
    // leave it as the last thing said.
    TapKey(*form_, VK_F7, ssShift);
    EXPECT_EQ(Recorder(*form_).lastText(),
              "Hit Y to reset the statistics excluding the longest winning streak. Hit N to cancel.");
    TapKey(*form_, 'Z');  // ignored
    TapKey(*form_, VK_F2, ssAlt);
    EXPECT_EQ(Recorder(*form_).lastText(),
              "Hit Y to reset the statistics excluding the longest winning streak. Hit N to cancel.");
    Clear();
    TapKey(*form_, 'Y');
    EXPECT_EQ(Said(), (QStringList{"Your statistics have been reset. Longest winning streak has been retained.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    TapKey(*form_, VK_F7, ssShift);
    Clear();
    // While the question is open, N cancels it and does not start a new game, so the state
    // afterwards is still the one without a game.
    TapKey(*form_, 'N');
    EXPECT_EQ(Said().value(0), "You have been returned to the program without resetting the statistics.");
    EXPECT_EQ(form_->GameState(), gs_None);
    TapKey(*form_, VK_F7, ssAlt);
    TapKey(*form_, 'Y');
    EXPECT_TRUE(Said().contains("Your statistics have been reset including the longest winning streak."));

    TapKey(*form_, 'V', ssCtrl);
    EXPECT_EQ(Recorder(*form_).lastText(), "Not used by KV Tablic Solitaire.");
    TapKey(*form_, VK_F6, ssShift);
    EXPECT_EQ(Recorder(*form_).lastText(), "This is KV Tablic Solitaire Version 1.0");
}

TEST_F(TablicWindowTest, AQuestionPendingAtCloseStillSavesTheGame) {
    Open();
    TapKey(*form_, 'N');
    const TTablicGame before = form_->Model.game;
    TapKey(*form_, 'E');
    ASSERT_EQ(form_->GameState(), gs_ConfirmEnd);
    Clear();
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(Said(), QStringList{"Your game has been saved. Thank you for playing Korvane Tablic Solitaire."});
    const auto bytes = folder_.read("sumcapture.gam");
    ASSERT_EQ(bytes.size(), 972u);
    // Byte 0 is the state. It is stored as playing and not as the pending question, so the next
    // start returns to the game itself.
    EXPECT_EQ(bytes[0], gs_Playing);
    delete form_;
    form_ = nullptr;
    Open();
    EXPECT_EQ(form_->GameState(), gs_Playing);
    EXPECT_EQ(form_->Model.game.Hand, before.Hand);
}

}  // namespace

// What a move says is heard before the next card is named.
TEST_F(TablicWindowTest, MoveAnnouncementsAreNotCutOff) {
    Open();
    TapKey(*form_, 'N');
    Arrange({"10C", "KH", "2D"}, {"4D", "6D", "9S"});
    // Gives each text a length, so that speech following too soon can cut off the one before it
    // and be noticed.
    Recorder(*form_).setUtteranceMs(20);
    TapKey(*form_, VK_UP);
    TapKey(*form_, 'T');
    TapKey(*form_, VK_RETURN);  // 4 of Diamonds captured, then the 6 is named
    TapKey(*form_, 'C');
    // The captured card has to go back before the ten is played below, as the game refuses a play
    // to the talon while captured cards are on the table.
    TapKey(*form_, VK_UP, ssShift);  // all back to the talon, then the zone is named
    TapKey(*form_, 'H');
    TapKey(*form_, VK_DOWN);    // the selection is removed
    TapKey(*form_, VK_RETURN);  // the 10 is laid on the talon, then the next card named
    const QStringList cut = Recorder(*form_).cutOff();
    Recorder(*form_).setUtteranceMs(0);
    // A text that was never spoken would not be among the cut ones either, so the test first makes
    // sure that all three were said.
    EXPECT_TRUE(Said().contains("4 of Diamonds captured."));
    EXPECT_TRUE(Said().contains("10 of Clubs moved to talon."));
    EXPECT_TRUE(Said().contains("Captured cards returned to the talon."));
    for (const QString& t : {QStringLiteral("4 of Diamonds captured."), QStringLiteral("10 of Clubs moved to talon."),
                             QStringLiteral("Captured cards returned to the talon.")})
        EXPECT_FALSE(cut.contains(t)) << t.toStdString();
}

// With sound effects off the completed set is said after the next card, not
// over it.
TEST_F(TablicWindowTest, SetCompleteInWordsFollowsTheNextCard) {
    Open();
    TapKey(*form_, 'N');
    // Without sounds the window has to say in words what the set sound would have told, which adds
    // a third text after the capture.
    form_->Options.soundEffects = 0;
    Arrange({"10C", "KH"}, {"4D", "6D", "9S"});
    Recorder(*form_).setUtteranceMs(20);
    TapKey(*form_, VK_UP);
    TapKey(*form_, 'T');
    TapKey(*form_, VK_RETURN);  // the 4
    Clear();
    // 4 + 6 meets the 10 of the hand card. The recorder was cleared just before, so the list holds
    // only what this one capture says.
    TapKey(*form_, VK_RETURN);  // the 6 completes the set; the 9 is named
    const QStringList said = Said();
    const QStringList cut = Recorder(*form_).cutOff();
    Recorder(*form_).setUtteranceMs(0);
    // Stops the test if the number of texts differs, since the lines below read the list by index.
    ASSERT_EQ(said.size(), 3) << said.join(" | ").toStdString();
    EXPECT_EQ(said[0], "6 of Diamonds captured.");
    EXPECT_EQ(said[2], "Set complete.");
    // The middle text is the card now active. It has to be heard in full before the words about
    // the set follow.
    EXPECT_FALSE(cut.contains(said[1])) << said[1].toStdString();
}
