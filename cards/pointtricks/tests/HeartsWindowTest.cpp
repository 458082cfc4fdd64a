/*
 * Drives the hearts window through key presses and checks what it speaks, shows on the table and
 * writes to its options, statistics and saved-game files. Tests share the fixture's form, folder,
 * answer and asked: a test sets answer before a key that raises a question, then reads asked to
 * see which question came up. Said() hands over the speech since the last call and empties it, so
 * many calls to it stand alone just to drop earlier lines. The helpers build on one another: Open,
 * then DealAndPass, then ToSouthsTurn, each leaving the game in a known state.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>

#include "FamilyFormTest.h"
#include "HeartsWindow.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::pointtricks;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class HeartsForm : public klondike::fixtures::FamilyFormTest<HeartsWindow> {
protected:
    HeartsForm() : FamilyFormTest(99) {}
    void TearDown() override {
        // The observer is static and outlives the window, so one set by a test would still act on
        // dialogs of the next test unless it is cleared here.
        ShellPresentation::SetDialogObserver(nullptr);
        FamilyFormTest::TearDown();
    }
    Hearts& M() { return form->Model(); }
    // N, deal, mark the first three cards and pass them: play begins.
    void DealAndPass() {
        Tap('N');
        Tap(VK_RETURN);
        Tap(VK_UP);
        Tap(VK_RIGHT);
        Tap(VK_UP);
        Tap(VK_RIGHT);
        Tap(VK_UP);
        Tap(VK_RETURN);
        ASSERT_EQ(form->GameState(), gs_WaitingToPlay);
    }
    // ... and the computers play until South's turn.
    void ToSouthsTurn() {
        DealAndPass();
        Tap(VK_RETURN);
        ASSERT_EQ(form->GameState(), gs_SouthTurn);
    }
    // Reads the file rather than the window's own copy, so it proves what reached the disk. Bytes
    // that do not decode come back as a default record.
    klondike::TStreakStatistics Statistics() {
        const auto b = folder->read("pointtricks.sts");
        auto s = klondike::TStreakStatistics::decode(RecordBuffer(b));
        return s ? *s : klondike::TStreakStatistics{};
    }

};

TEST_F(HeartsForm, FirstStartCreatesTheFilesAndGreets) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Hearts.", "Hit N to start a new game. Hit Q to quit the program."}));
    const auto opt = folder->read("pointtricks.opt");
    ASSERT_EQ(opt.size(), 12u);
    EXPECT_EQ(opt[0], 0);  // music off
    EXPECT_EQ(opt[1], 1);  // sound effects on
    EXPECT_EQ(opt[8], 0);  // window normal
    EXPECT_EQ(folder->read("pointtricks.sts"), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(form->windowTitle(), "Korvane Hearts");
}

// N pressed before the start timer greets (the window already takes keys)
// starts a game right after the welcome.
TEST_F(HeartsForm, AKeyPressedBeforeTheWelcomeIsHandledAfterIt) {
    // The window is built by hand instead of with Open(), because the start timer must still be
    // pending when the key arrives.
    form = std::make_unique<HeartsWindow>();
    Prepare(*form);
    form->Start();
    Tap('N');  // before the start timer: the welcome and its prompt first
    // The key has used up the pending start, so the timer must be off or the welcome would be
    // spoken a second time.
    EXPECT_FALSE(form->tmrStart.enabled());
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Hearts.", "Hit N to start a new game. Hit Q to quit the program.",
                                   "Hit Enter to deal the cards."}));
    EXPECT_EQ(form->GameState(), gs_WaitingToDeal);
}

TEST_F(HeartsForm, PassingKeys) {
    Open();
    Said();
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Hit Enter to deal the cards."});
    Tap(VK_RETURN);
    const QStringList dealt = Said();
    ASSERT_EQ(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "The cards are dealt. Select 3 cards to pass to West.");
    // Looks the card up in the model at the moment of the call. Hand positions run from 1 to 13,
    // not from 0.
    auto name = [&](int p) { return QString::fromStdString(GetCardName(M().HandCard(seSouth, p))); };
    EXPECT_EQ(dealt[1], name(1) + ".");
    for (int p = 1; p <= 13; ++p) {
        // Cards is indexed by card Id, not by place in the hand, so the position has to go through
        // the model first.
        auto* c = form->Cards[std::size_t(M().HandCard(seSouth, p).Id)];
        EXPECT_TRUE(c->isVisibleTo(form->Table()));
        EXPECT_EQ(c->CardState(), klondike::cs_FaceUp);
        EXPECT_EQ(form->Cards[std::size_t(M().HandCard(seWest, p).Id)]->CardState(), klondike::cs_FaceDown);
    }

    Tap(VK_LEFT);  // from the first card to the last
    EXPECT_EQ(M().game.Cursor, 13);
    EXPECT_EQ(Said(), QStringList{name(13) + "."});
    // A plain Right wraps from 13 back to 1, so that the Shift jump starts inside the first suit.
    Tap(VK_RIGHT);
    Tap(VK_RIGHT, ssShift);  // to the last card of the first suit
    const char suit = M().HandCard(seSouth, 1).Suit;
    // Finds the expected stop independently of the window: with four cards of the first suit at
    // positions 1 to 4, last ends as 4. The bound of 13 keeps the look-ahead inside the hand.
    int last = 1;
    while (last < 13 && M().HandCard(seSouth, last + 1).Suit == suit) ++last;
    EXPECT_EQ(M().game.Cursor, last);
    Said();

    auto* card = form->Cards[std::size_t(M().HandCard(seSouth, last).Id)];
    const int top = card->y();
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList{"Selected."});
    // A marked card rises by 33 thousandths of the table's height, in whole pixels: at a height of
    // 600, 19800 / 1000 gives 19.
    EXPECT_EQ(card->y(), top - form->Table()->height() * 33 / 1000);
    EXPECT_EQ(card->Background(), klondike::kActiveAqua);
    Tap(VK_UP);
    // Up never works as a toggle: a second press leaves the card marked and the count at one, and
    // Down is the key that unmarks.
    EXPECT_EQ(Said(), QStringList{name(last) + " is already selected."});
    // Marks two more cards to the left, which makes three. The cursor may wrap past the first card
    // here, but with 13 cards the three stay distinct.
    for (int i = 0; i < 2; ++i) {
        Tap(VK_LEFT);
        Tap(VK_UP);
    }
    EXPECT_EQ(Said().last(), "Hit Enter to pass your cards.");
    // A fourth card is refused and stays unmarked, so the count is still three for the next step.
    Tap(VK_LEFT);
    Tap(VK_UP);
    EXPECT_EQ(Said().last(), "You cannot select more than 3 cards to pass.");
    // Right goes back to the third marked card, whose name is now followed by its mark. Unmarking
    // it leaves two, so the prompt to select comes back.
    Tap(VK_RIGHT);
    Tap(VK_DOWN);
    EXPECT_EQ(Said(), (QStringList{name(M().game.Cursor) + ". Selected.", "Deselected.",
                                   "Select 3 cards to pass to West."}));
    EXPECT_EQ(form->GameState(), gs_ChoosingPass);
}

TEST_F(HeartsForm, InformationKeys) {
    Open();
    Tap(VK_F4);  // no game: silent
    Said();
    DealAndPass();
    Said();
    Tap(VK_F3);
    Tap(VK_F3, ssShift);
    Tap(VK_F4);
    EXPECT_EQ(Said(), (QStringList{"No cards have yet been played to the current trick.",
                                   "Penalty cards won so far this round. You, 0. West, 0. North, 0. East, 0. ",
                                   "You have 0 penalty points. West has 0 penalty points. North has 0 penalty "
                                   "points. East has 0 penalty points. "}));
    // Ctrl with a key says nothing.
    Tap('N', ssCtrl);
    // N and F3 both have an effect at this point without Ctrl, so the silence is due to the
    // modifier.
    Tap(VK_F3, ssCtrl);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form->ScoreBox()->title(), "  Running scores  ");
}

TEST_F(HeartsForm, SaveAndRezoom) {
    Open();
    ToSouthsTurn();
    // A full copy, because saving closes the game and the window holding the model is destroyed
    // further down.
    const THeartsGame before = M().game;
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your game has been saved, and the current game has been closed. Hit N to start a "
                                  "new game. Hit R to re-zoom your saved game. Hit Q to quit the program."});
    EXPECT_EQ(form->GameState(), gs_NoGame);
    EXPECT_EQ(folder->read("pointtricks.gam").size(), THeartsGame::kSize);
    // Cards has empty entries, hence the null test before a card is touched.
    for (auto* c : form->Cards)
        if (c) EXPECT_FALSE(c->isVisibleTo(form->Table()));

    // A new start finds the saved game.
    form.reset();
    // The folder outlives the form, so the second window starts with the file that the first one
    // left.
    Open();
    EXPECT_EQ(Said().last(), "Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit the program.");
    Tap('R');
    const QStringList said = Said();
    ASSERT_GE(said.size(), 3);
    EXPECT_TRUE(said[0].startsWith("It is your turn to play. ")) << said[0].toStdString();
    EXPECT_EQ(said.last(), "Your game has been re-zoomed.");
    // Re-zooming uses the save up: the file is gone once the game is back, so one save cannot be
    // resumed twice.
    EXPECT_FALSE(FileExists(folder->file("pointtricks.gam")));
    EXPECT_EQ(form->GameState(), gs_SouthTurn);
    for (TSeat s : tricks::kAllSeats)
        for (int p = 1; p <= M().HandCount(s); ++p) {
            auto* c = form->Cards[std::size_t(M().HandCard(s, p).Id)];
            EXPECT_TRUE(c->isVisibleTo(form->Table()));
            EXPECT_EQ(c->CardState(), s == seSouth ? klondike::cs_FaceUp : klondike::cs_FaceDown);
        }
    EXPECT_EQ(M().game.TrickCount, before.TrickCount);
    // Cards lying in the trick belong to no hand, so the loop above misses them. They must be face
    // up whoever played them.
    for (int i = 0; i < before.TrickCount; ++i) {
        auto* c = form->Cards[std::size_t(before.Trick[std::size_t(i)].Id)];
        EXPECT_TRUE(c->isVisibleTo(form->Table()));
        EXPECT_EQ(c->CardState(), klondike::cs_FaceUp);
    }
    EXPECT_EQ(M().game.Hands, before.Hands);
    Tap('R');  // R in play does nothing
    EXPECT_TRUE(Said().isEmpty());
}

TEST_F(HeartsForm, SaveOverASavedGameAsks) {
    Open();
    ToSouthsTurn();
    const std::vector<std::uint8_t> old(THeartsGame::kSize, 7);
    EXPECT_TRUE(folder->write("pointtricks.gam", old));
    answer = mrNo;
    Said();
    Tap('S');
    EXPECT_EQ(asked, std::vector<FixedQuestion>{FixedQuestion::SaveGame});
    EXPECT_EQ(Said(), QStringList{"You have been returned to the game you were playing."});
    EXPECT_EQ(folder->read("pointtricks.gam"), old);
    EXPECT_EQ(form->GameState(), gs_SouthTurn);

    // The spoken question itself, answered Y: the old saved game counts as lost.
    form->AnswerQuestion = nullptr;
    // With the answer hook removed a real dialog opens, and the observer must be in place before S
    // is pressed. The dialog is also the timer's context object, so the key press is dropped if
    // the dialog goes away first.
    ShellPresentation::SetDialogObserver(
        [](QWidget* d) { QTimer::singleShot(400, d, [d] { QTest::keyClick(d, Qt::Key_Y); }); });
    Tap('S');
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("Do you want to save the current game, and lose the already saved game? Hit Y to save "
                              "the game. Hit N to continue playing."));
    EXPECT_EQ(said.last().left(34), "Your game has been saved, and the ");
    // One loss, from the Y: the earlier No left both the old file and the current game as they
    // were.
    EXPECT_EQ(Statistics().GamesLost, 1);
    EXPECT_EQ(folder->read("pointtricks.gam").size(), THeartsGame::kSize);
    EXPECT_NE(folder->read("pointtricks.gam"), old);
}

TEST_F(HeartsForm, BadSavedGamesAreDeleted) {
    struct Case {
        std::vector<std::uint8_t> bytes;
    };
    Open();
    ToSouthsTurn();
    const RecordBuffer good = M().game.write();
    RecordBuffer badCard = good;
    // The altered copies keep the right length and differ from the good record in one integer, so
    // the length alone cannot give them away.
    badCard.setInteger(440, 77);
    RecordBuffer badScore = good;  // a score no game reaches
    badScore.setInteger(4, std::numeric_limits<std::int32_t>::max());
    std::vector<std::uint8_t> two = good.bytes();
    // Two good records end to end: the first half would read correctly, so the extra length is
    // what must be noticed.
    two.insert(two.end(), good.bytes().begin(), good.bytes().end());
    const std::vector<std::vector<std::uint8_t>> files = {{}, two, badCard.bytes(), badScore.bytes(), {1, 2, 3}};
    for (const auto& f : files) {
        // The old window goes before the file is written, so the window opened next starts with
        // exactly these bytes.
        form.reset();
        EXPECT_TRUE(folder->write("pointtricks.gam", f));
        Open();
        Said();
        Tap('R');
        // The refusal, then the prompt (the file has gone, so no re-zoom hint).
        EXPECT_EQ(Said(), (QStringList{"The format of the saved game file has changed. You can no longer re-zoom "
                                       "this saved game. The file has been deleted from the disk.",
                                       "Hit N to start a new game. Hit Q to quit the program."}));
        EXPECT_FALSE(FileExists(folder->file("pointtricks.gam")));
        EXPECT_EQ(form->GameState(), gs_NoGame);
    }
    // The last bad file is deleted by now, so R gives the plain message that there is none, and N
    // below shows that the refusals left the window usable.
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to re-zoom.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Hit Enter to deal the cards."});
}

TEST_F(HeartsForm, QuitAsksAndCountsTheLoss) {
    Open();
    DealAndPass();
    answer = mrNo;
    Said();
    Tap('Q');
    EXPECT_EQ(asked, std::vector<FixedQuestion>{FixedQuestion::EndGame});
    EXPECT_EQ(Said(), QStringList{"You have been returned to the game."});

    // The spy counts signals from its construction on, so it has to exist before the Q that closes
    // the window.
    QSignalSpy closed(form.get(), &ShellWindow::closed);
    answer = mrYes;
    Tap('Q');
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Hearts."});
    EXPECT_EQ(Statistics().GamesLost, 1);
}

TEST_F(HeartsForm, EndAndNewGame) {
    Open();
    Tap('E');
    EXPECT_EQ(Said().last(), "End game does not function, when there is no game in progress.");
    DealAndPass();
    answer = mrNo;
    Said();
    // E and N both ask while a game is running, and after No they differ in wording, which is how
    // the two replies are told apart.
    Tap('E');
    Tap('N');
    EXPECT_EQ(Said(), (QStringList{"You have been returned to the game.",
                                   "You have been returned to the current game."}));
    answer = mrYes;
    Tap('E');
    EXPECT_EQ(Said(), (QStringList{"Bad luck. You lose this game.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(Statistics().GamesLost, 1);
    // F4 adds nothing to the speech checked below. After a game played to its end it still
    // answers, as TheEndOfAGameIsRecordedOnce shows.
    Tap(VK_F4);  // a game ended with E has no scores to hear
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"You cannot save a game, when no game is in progress."});
}

TEST_F(HeartsForm, KeysDuringTheComputersTurnsAreDropped) {
    Open();
    DealAndPass();
    // Speech must take some time here, or there would be no stretch of announcements for the
    // waiting keys to fall into.
    Recorder(*form).setUtteranceMs(20);
    Said();
    // Keys arrive while the computers' cards are announced.
    PostKey(*form, 'Q');
    PostKey(*form, 'N');
    PostKey(*form, VK_RETURN);
    PostKey(*form, VK_F7);
    // This Enter sets the computers going while the four posted keys wait. A handled Q or N would
    // leave a question in asked, F7 would speak the statistics, and Enter would play a card and
    // leave South with 12.
    Tap(VK_RETURN);
    RunEventLoop(100);
    EXPECT_EQ(form->GameState(), gs_SouthTurn);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(M().HandCount(seSouth), 13);
    for (const QString& t : Said()) EXPECT_FALSE(t.startsWith("Games lost")) << t.toStdString();
    Recorder(*form).setUtteranceMs(0);

    // A held Enter plays one card.
    const int before = M().HandCount(seSouth);
    // Six repeats of Enter must take the hand from 13 to 12 and no further.
    HoldKey(*form, VK_RETURN, 6);
    RunEventLoop(50);
    EXPECT_EQ(M().HandCount(seSouth), before - 1);
}

TEST_F(HeartsForm, TheEndOfAGameIsRecordedOnce) {
    Open();
    ToSouthsTurn();
    // The last trick of a round that ends the game: South leads its last card.
    Hearts& h = M();
    // Puts one card in the first slot and sets the count to 1. Older cards may remain in the later
    // slots, but the count keeps them out of the hand.
    auto one = [&](TSeat s, int id) {
        h.game.Hands[tricks::At(s)][0] = CardOf(id);
        h.game.HandCounts[tricks::At(s)] = 1;
    };
    // The pictures are hidden before the hands are overwritten, as the replaced cards would
    // otherwise stay on the table.
    form->HideAllCards();
    one(seSouth, cards::HeartsIdOf('C', 14));
    one(seWest, cards::HeartsIdOf('C', 3));
    one(seNorth, cards::HeartsIdOf('C', 4));
    // East has no club and so throws a heart. South's 14 of clubs beats the 3 and the 4 and takes
    // that heart, which makes 1 point.
    one(seEast, cards::HeartsIdOf('H', 5));
    h.game.TrickCount = 0;
    h.game.FirstTrick = 0;
    h.game.CardsPlayed[2] = 3;
    h.game.Leader = seSouth;
    // In the order South, West, North, East. West has reached 100, so the game ends with this
    // round, and South wins with 0 + 1 = 1, the lowest score.
    h.game.Scores = {0, 100, 50, 60};
    h.game.PenaltyCounts = {0, 0, 0, 0};
    h.game.Cursor = 1;
    Said();
    Tap(VK_RETURN);
    EXPECT_EQ(form->GameState(), gs_GameOver);
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("This round, you have scored 1 penalty points. West has scored 0 penalty points. North "
                              "has scored 0 penalty points. East has scored 0 penalty points."));
    // N, Q and S wait for the end; F4 answers.
    Tap('N');
    Tap('Q');
    Tap('S');
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList{"You have 1 penalty points. West has 100 penalty points. North has 50 penalty "
                                  "points. East has 60 penalty points. "});
    EXPECT_TRUE(asked.empty());
    // Nothing is recorded while the end timer is pending, although the state is already game over.
    EXPECT_EQ(Statistics(), klondike::TStreakStatistics{});
    // Fired by hand instead of waiting. This is the step that records the win, speaks the result
    // and lets N work again.
    form->tmrEndGame.fire();
    // No loss, one win, and both streaks at one.
    EXPECT_EQ(Statistics(), (klondike::TStreakStatistics{0, 1, 1, 1}));
    const QStringList end = Said();
    ASSERT_EQ(end.size(), 3);
    EXPECT_EQ(end[0], "Congratulations! You have won the game.");
    EXPECT_EQ(end[2], "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(SoundRecorder(*form).played().last(), "GameWon");
    Tap(VK_F4);  // the finished game's scores
    EXPECT_EQ(Said().size(), 1);
    // Starting the next game must not count the finished one again, neither as a second win nor as
    // a loss.
    Tap('N');
    EXPECT_EQ(Statistics(), (klondike::TStreakStatistics{0, 1, 1, 1}));
}

TEST_F(HeartsForm, StatisticsKey) {
    Open();
    Said();
    Tap(VK_F7);
    EXPECT_EQ(Said(), (QStringList{"Games lost, 0.", "Games won, 0.", "Latest winning streak, 0.",
                                   "Longest winning streak, 0.", "Press F 7 again, to reset the statistics."}));
    // Resets because it directly follows the first F7; another key in between cancels that.
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"The statistics have been reset."});
    Tap(VK_F7);
    Tap(VK_F3);
    Tap(VK_F7);
    // Five lines, one from F3, then five again make 11. A reset on the last press would have given
    // 5 + 1 + 1 = 7.
    EXPECT_EQ(Said().size(), 11);  // spoken twice, nothing reset between
}

TEST_F(HeartsForm, WindowSizeKeepsTheTable) {
    Open();
    DealAndPass();
    Said();
    Tap('M');
    RunEventLoop(50);
    EXPECT_EQ(Said().first(), "The window has been maximized.");
    // Byte 8 holds the window state, 0 for normal and 2 for maximized, and is on disk without the
    // window being closed.
    EXPECT_EQ(folder->read("pointtricks.opt")[8], 2);
    // North still holds all 13 cards, because DealAndPass stops before the first card is played.
    for (int p = 1; p <= 13; ++p) {
        auto* c = form->Cards[std::size_t(M().HandCard(seNorth, p).Id)];
        EXPECT_TRUE(c->isVisibleTo(form->Table()));
        EXPECT_EQ(c->CardState(), klondike::cs_FaceDown);
        // The width follows the enlarged table: 95 thousandths, so a table 1920 wide gives 182.
        // Cards left at their old size would fail here.
        EXPECT_EQ(c->width(), form->Table()->width() * 95 / 1000);
    }
}

}  // namespace
