/*
 * Drives the real form with key taps and checks what it says, plays, shows and stores. Said() and
 * Played() hand over what has gathered since they were last called, so a bare call clears the
 * record before the step under test. Dice are random: a test either reads the faces back from the
 * form or rolls first and then replaces them. Tests that need a particular position write straight
 * into the form's public card, dice and round count. Dialogs are answered by an observer that must
 * be set up before the key that opens them.
 */
#include "FivediceForm.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormTest.h"
#include "RecordCases.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace fivedice;

namespace {

const QString kMenu = "Hit N to start a new game. Hit Q to quit the program.";

// Opens the form with its game pauses cut to zero length and offers helpers for dialogs and fixed
// dice. The titles collected by Answer add up over the whole test.
class FivediceFormTest : public FormTest<TfrmMain> {
protected:
    FivediceFormTest() : FormTest(8) {}
    void Prepare(TfrmMain& f) override { f.PausePercent = 0; }
    void TearDown() override {
        // The observer captures this fixture and is held outside it, so it has to go before the
        // fixture does.
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    TfrmMain& Show() {
        Open();
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        return *form;
    }
    // The next dialog is answered by a key; its title is kept.
    void Answer(Qt::Key key) {
        // The observer stays in place until replaced, so later dialogs get the same key. The key
        // press is queued on the dialog itself, to run from the event loop, and is dropped if the
        // dialog is destroyed first.
        ShellPresentation::SetDialogObserver([this, key](QWidget* d) {
            titles << d->windowTitle();
            QTimer::singleShot(0, d, [d, key] {
                QTest::keyPress(d, key);
                QTest::keyRelease(d, key);
            });
        });
    }
    // Changes the model without repainting and without marking the dice as rolled; tests that
    // score these values roll with Enter beforehand. Fixed flags are cleared, so a test sets its
    // own afterwards.
    void SetDice(std::array<int, 5> v) {
        form->Dice.Value = v;
        form->Dice.Fixed = {};
    }
    QStringList titles;
};

}  // namespace

TEST_F(FivediceFormTest, StartRollFixAndTheThirdRoll) {
    Show();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Fivedice.", kMenu}));
    EXPECT_EQ(folder->read("fivedice.opt").size(), 76u);
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList({"Hit Enter to roll the dice."}));
    Tap('N');
    EXPECT_EQ(Played(), QStringList({"GameStart"}));
    EXPECT_EQ(Said(), QStringList({"Hit Enter to roll the dice for Round 1."}));
    EXPECT_EQ(form->lblRoundNum->text(), "1");
    EXPECT_EQ(form->ValuePanel(rwTotalScore)->text(), "0");
    Tap(VK_UP);
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList({"The dice have not yet been rolled.", "Hit Enter to roll the dice."}).mid(1));
    Tap(VK_RETURN);
    EXPECT_EQ(Played(), QStringList({"IllegalAction", "DiceShake", "DiceRoll"}));
    // After the roll the form also speaks the current die, here die 1, whose face is random and
    // therefore read back.
    const QString first = QString::number(form->Dice.Value[0]) + ".";
    EXPECT_EQ(Said(), QStringList({"First roll of round 1.", first}));
    EXPECT_EQ(form->DieFaceShown(1), form->Dice.Value[0]);
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList({QString::number(form->Dice.Value[0]) + ", fixed."}));
    const int kept = form->Dice.Value[0];
    // Down goes from die 1 to die 2, and Shift+Down on to die 3, the next free one.
    Tap(VK_DOWN);
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(form->CurrentDie, 3);
    // From 3 to 2, then past the fixed die 1 to 5.
    Tap(VK_UP, ssShift);
    Tap(VK_UP, ssShift);
    EXPECT_EQ(form->CurrentDie, 5);  // die 1 is fixed: the free dice wrap round it
    Said();
    // The second and third rolls; the die fixed after the first must keep its face through both.
    Tap(VK_RETURN);
    Tap(VK_RETURN);
    EXPECT_EQ(form->Dice.Value[0], kept);
    EXPECT_EQ(Said().mid(0, 1), QStringList({"Second roll of round 1."}));
    // With no rolls left, fixing a die and rolling again are both refused with the same sentence.
    Tap(VK_SPACE);
    Tap(VK_RETURN);
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList({"You must score your roll against a category.",
                                   "You must score your roll against a category.", "You have 0 rolls left."}));
}

TEST_F(FivediceFormTest, ScoringRulesAndTheBonusOnce) {
    Show();
    Tap('N');
    form->Options.soundEffects = 0;
    Tap(VK_RIGHT);
    EXPECT_EQ(Said().last(), "Score area.");
    Played();
    Tap(VK_RETURN);  // no roll yet this round
    EXPECT_EQ(form->Card.Scored(1), false);
    Tap('A');
    EXPECT_EQ(Said(), QStringList({"You have not yet scored Ones."}));
    // Plain arrows also visit the computed rows, so six steps from row 1 end on row 7, which can
    // be heard but not scored.
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    EXPECT_EQ(Said().last(), "Top Bonus.");
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList({"This is not a scoring category."}));

    // Rows 1..5 already hold 57; three sixes bring the top sum to 75.
    for (int r = 1; r <= 5; ++r) form->Card.Value[std::size_t(r)] = r * (r == 5 ? 4 : 3);
    // The rows above were filled by hand, so the round count has to be set to match; scoring one
    // more makes six and the form announces round 7.
    form->RoundsScored = 5;
    Tap(VK_LEFT);
    // A real roll makes the round scorable; its random faces are then replaced.
    Tap(VK_RETURN);
    SetDice({6, 6, 6, 2, 2});
    Tap('6');
    Said();
    // Rows 1 to 5 hold 3, 6, 9, 12 and 20, which is 50; the three sixes add 18 and the top reaches
    // 68, past the 63 needed. The bonus is spoken before the score.
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList({"You have earned a bonus of 35 points!", "You have scored 18 against Sixes.",
                                   " Hit enter to roll the dice for Round 7."}));
    EXPECT_EQ(form->ValuePanel(rwBonus)->text(), "35");
    EXPECT_EQ(form->lblRoundNum->text(), "7");
    // Enter rolls at once, without Left, because scoring has returned the player to the dice.
    Tap(VK_RETURN);
    SetDice({2, 2, 3, 3, 3});
    Tap('H');
    Said();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList({"You have scored 25 for a Full House.", " Hit enter to roll the dice for Round 8."}));
    Tap(VK_RETURN);
    // The Full House row was filled in the round before, so this second try is refused.
    Tap('H');
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(), "You have already scored this category.");

    // Shift+F5 sorts the dice; a fixed die moves with its value.
    SetDice({5, 3, 5, 1, 2});
    form->Dice.Fixed[1] = true;
    Tap(VK_F5, ssShift);
    EXPECT_EQ(Said(), QStringList({"1, 2, 3, 5, 5."}));
    // Flags count from 0 and panels from 1, so index 2 here and die 3 below are the same die.
    EXPECT_TRUE(form->Dice.Fixed[2]);
    EXPECT_EQ(form->DieFaceShown(3), 3);
    EXPECT_EQ(form->DiePanel(3)->palette().color(QPalette::Window), QColor(0, 255, 255));
}

TEST_F(FivediceFormTest, AWholeGameAndTheHighestScore) {
    Show();
    Tap('N');
    // The thirteen categories in card order, one per round, skipping the computed rows 7 and 8.
    for (int row : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15}) {
        Tap(VK_RETURN);
        Tap(VK_RIGHT);
        form->Card.Value[0].reset();
        Said();
        // Digits choose rows 1 to 6; the letters start at row 9, so row 11 takes index 2, the H.
        if (row <= 6)
            Tap('0' + row);
        else
            Tap(std::array<int, 7>{'T', 'F', 'H', 'S', 'L', 'Y', 'C'}[std::size_t(row - 9)]);
        Tap(VK_RETURN);
    }
    // Read back because the dice are random. Chance alone gives at least 5, so the total beats the
    // initial highest score of 0, and the margin spoken is the whole total.
    const int total = form->Card.At(rwTotalScore);
    const QStringList said = Said();
    // Keeps the position passed to mid() below from going negative.
    ASSERT_GE(said.size(), 4);
    EXPECT_EQ(said.mid(said.size() - 3),
              QStringList({QStringLiteral("You have completed the game and have scored %1 points.").arg(total),
                           QStringLiteral("Congratulations! You have beaten your previous high score by %1 points.")
                               .arg(total),
                           kMenu}));
    EXPECT_EQ(form->GameState, gs_GameOver);
    EXPECT_EQ(form->GameOptions.HighestScore, total);
    EXPECT_EQ(RecordBuffer(folder->read("fivedice.opt")).getInteger(72), total);
    EXPECT_EQ(form->lblRoundNum->text(), "");
    // The finished card can still be explored: 1 goes to the first row, and Up wraps from there to
    // row 17.
    Tap('1');
    Tap(VK_UP);
    Said();
    Tap('A');
    EXPECT_EQ(Said(), QStringList({QStringLiteral("The total score is %1 points.").arg(total)}));
    // The first press reports the score and the second resets it; the file is then read to see
    // that the reset was stored.
    Tap(VK_F7);
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({QStringLiteral("Your highest score is %1 points. Hit F7 again to re-set your highest "
                                                  "score to zero.")
                                       .arg(total),
                                   "Your highest score has been re-set to zero."}));
    EXPECT_EQ(RecordBuffer(folder->read("fivedice.opt")).getInteger(72), 0);
}

TEST_F(FivediceFormTest, EndingAndQuittingAsk) {
    Show();
    Tap('N');
    Said();
    Answer(Qt::Key_N);
    Tap('E');
    EXPECT_EQ(titles, QStringList({"End current game"}));
    EXPECT_EQ(Said().last(), "You have chosen to return to your game.");
    EXPECT_EQ(form->GameState, gs_Playing);
    Answer(Qt::Key_Y);
    Tap('E');
    EXPECT_EQ(Said(), QStringList({"You have chosen to end the game prematurely.", kMenu}));
    EXPECT_EQ(form->GameState, gs_None);
    // Y is also the key of row 14, so a leaked answer would show up as a move to that row.
    EXPECT_NE(form->CurrentRow, 14);  // the answering Y never reached the card
    EXPECT_EQ(form->ValuePanel(rwTotalScore)->text(), "");

    Tap('N');
    Said();
    Answer(Qt::Key_N);
    // A refused close leaves the form open and the game running.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(titles.last(), "Quit the program");
    EXPECT_EQ(Said().last(), "You have chosen to return to your game.");
    EXPECT_EQ(form->GameState, gs_Playing);
    Tap('N');  // no new game: the N that answered stayed in the dialog
    EXPECT_EQ(Said(), QStringList({"You are already playing a game. Hit E to end the game without scoring."}));

    // Help, colours, the keys that do nothing.
    Tap(VK_UP, ssCtrl | ssShift);
    EXPECT_EQ(Said().first().left(40), "Hit the up arrow key in the scores secti");
    Tap(VK_F12);
    Tap(VK_ESCAPE);
    EXPECT_TRUE(Said().isEmpty());
    // Two toggles return to the starting scheme, which is why the panel and the stored name are
    // white on black.
    Tap(VK_F10);
    Tap(VK_F10);
    EXPECT_EQ(Said(), QStringList({"Color scheme is black on white.", "Color scheme is white on black."}));
    EXPECT_EQ(form->ValuePanel(1)->palette().color(QPalette::Window), QColor(Qt::black));
    const RecordBuffer opt(folder->read("fivedice.opt"));
    // The name is stored as a length byte followed by its characters: 12 at offset 24, then bytes
    // 25 to 36.
    EXPECT_EQ(opt.getByte(24), 12);
    EXPECT_EQ(std::string(opt.bytes().begin() + 25, opt.bytes().begin() + 37), "WhiteOnBlack");
    Answer(Qt::Key_Y);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Said().last(), "Thank you for playing Korvane Fivedice.");
}

TEST_F(FivediceFormTest, ADamagedOptionsFileGivesTheDefaultsWrittenBack) {
    Show();
    // Taken from the file the first start writes, so it serves as the reference for each repaired
    // copy.
    const auto defaults = folder->read("fivedice.opt");
    for (const auto& bytes : DamagedCopies(defaults)) {
        EXPECT_TRUE(folder->write("fivedice.opt", bytes));
        form.reset();
        Show();
        EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Fivedice.", kMenu}));
        // Compared before any key is tapped, so the repair must have happened during start-up.
        EXPECT_EQ(folder->read("fivedice.opt"), defaults);
        EXPECT_EQ(form->size(), QSize(344, 478));
        Tap(VK_F7);
        EXPECT_EQ(Said(), QStringList({"Your highest score is 0 points. Hit F7 again to re-set your highest score to "
                                       "zero."}));
        // Moving to black on white shows that the scheme had fallen back to white on black.
        Tap(VK_F10);
        EXPECT_EQ(Said(), QStringList({"Color scheme is black on white."}));
    }
}

TEST_F(FivediceFormTest, NPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    // Built by hand instead of through Show(), so that the slow speech and the timer are in place
    // before the form starts.
    form = std::make_unique<TfrmMain>();
    Prepare(*form);
    Recorder(*form).setUtteranceMs(200);
    // 50 ms falls inside the first 200 ms utterance, so the key arrives while the welcome is still
    // being spoken.
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    EXPECT_TRUE(RunEventLoopUntil([&] { return form->GameState == gs_Playing; }, 3000));
    // Leaves time for the round prompt, which may follow the change of state.
    RunEventLoop(300);
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Fivedice.", kMenu, "Hit Enter to roll the dice for Round 1."}));
}
