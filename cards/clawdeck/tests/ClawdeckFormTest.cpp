/*
 * Plays the game through simulated key presses in its real window and checks what the player would
 * notice: spoken texts, card controls, window state and files in a test folder. A typical case
 * calls Start, taps N to deal, replaces the deal with a constructed position through Use, then
 * taps keys and inspects the results. Said returns what was spoken since its previous call, so a
 * bare Said() discards earlier texts before the step under test. Yes/no questions are answered
 * from the fixture's answer member, which must be set before the key that asks, and the questions
 * put are collected in asked over the whole case.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <set>

#include "ClawdeckWindow.h"
#include "FamilyFormTest.h"
#include "LayoutFixtures.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::clawdeck;
using klondike::CardOf;
using klondike::fixtures::Card;
namespace fixtures = klondike::fixtures;
using klondike::TStreakStatistics;

namespace {

// A whole position: the listed columns ("#" marks a face-down card); every
// card not listed lies face down at the top of column 7.
ScorpionState Position(const fixtures::Columns& columns, int activeColumn, int activeRow) {
    ScorpionState s;
    // The ids of the listed cards are passed so that only the others go to column 7. Seven listed
    // cards, for example, leave 45 there, and the whole deck is accounted for.
    fixtures::PlaceTheRestInColumnSeven(s, fixtures::IdsOf(columns));
    fixtures::PlaceColumns(s, columns);
    s.ActiveColumn = activeColumn;
    s.ActiveRow = activeRow;
    return s;
}

class ClawdeckForm : public fixtures::FamilyFormTest<ClawdeckWindow> {
protected:
    ClawdeckForm() : FamilyFormTest(1234) {}

    ClawdeckWindow& Start() { return Open(); }
    void Use(const ScorpionState& s) { Show(s); }
    int VisibleCards() const {
        // isVisibleTo asks whether a card would show if the table did, so the count also works in
        // cases that never call show() on the window.
        int n = 0;
        for (auto* c : form->Cards) n += c->isVisibleTo(form->Table());
        return n;
    }

};

}  // namespace

TEST_F(ClawdeckForm, FirstStartCreatesTheFilesAndGreets) {
    Start();
    EXPECT_EQ(folder->read("clawdeck.opt").size(), 12u);
    EXPECT_EQ(folder->read("clawdeck.opt")[0], 1);  // sound effects on
    EXPECT_EQ(folder->read("clawdeck.opt")[2], 1);  // column numbers on
    // Sixteen zero bytes are the statistics of a player without any finished game.
    EXPECT_EQ(folder->read("clawdeck.sts"), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Scorpion Solitaire.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(form->Markers.size(), 1u);
}

TEST_F(ClawdeckForm, DealAndReserve) {
    Start();
    Said();
    Tap('N');
    const QStringList dealt = Said();
    ASSERT_EQ(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "The cards are dealt. Get ready to play.");
    EXPECT_TRUE(dealt[1].endsWith(". Exposed. Column 1. ")) << dealt[1].toStdString();
    // All 52 controls are visible, because the three reserve cards are displayed besides the 49 in
    // the columns.
    EXPECT_EQ(VisibleCards(), 52);
    // Cards is indexed by card id, not by place, so the state is asked which card lies at each
    // place. Rows 0 to 3 of the first three columns give twelve face-down labels.
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(form->Cards[static_cast<std::size_t>(form->State.card(c, r).Id)]->TopLabel() == "Face down",
                      c < 3 && r < 4);
    EXPECT_EQ(form->Cards[static_cast<std::size_t>(form->State.card(0, 6).Id)]->Background(), klondike::kActiveAqua);

    Tap(VK_RETURN);
    QStringList reserve = Said();
    ASSERT_FALSE(reserve.isEmpty());
    EXPECT_EQ(reserve.front(), "The reserve cards have been dealt from the stock.");
    EXPECT_EQ(form->State.count(0), 8);
    // The deal and the reserve are one history entry each. Dealing the reserve is undoable, yet it
    // does not count as a move, so MoveMade stays false.
    EXPECT_EQ(form->History.count(), 2);
    EXPECT_FALSE(form->MoveMade);
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"You have already used the reserve cards from the stock."});
    // Undo takes the reserve back.
    Tap(VK_BACK);
    Said();
    // A single undo is enough although Enter was hit twice, which shows that the refused second
    // Enter added nothing to the history.
    EXPECT_EQ(form->State.ReserveCount, 3);
    EXPECT_EQ(form->State.count(0), 7);
}

TEST_F(ClawdeckForm, MovesUndoAndRestart) {
    Start();
    Tap('N');
    Tap(VK_BACK);
    Said();
    // The first undo already had nothing before the deal to go back to; this one checks that
    // repeating it still only gives the message.
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"You are back at the beginning of the game."});

    // Column 1: queen of spades heading two more cards; column 2 ends on the
    // king of spades, column 3 on the king of hearts.
    Use(Position({{"#4C", "QS", "3H", "9C"}, {"2D", "KS"}, {"KH"}}, 0, 1));
    // The king of hearts is one rank above the queen of spades but of another suit, so the move is
    // refused.
    Tap('3');
    EXPECT_EQ(Said(), QStringList{"You cannot move the active card to column 3"});
    Tap('2');
    EXPECT_EQ(Said(), (QStringList{"Moving the Queen of Spades. to column 2.", "4 of Clubs.. Exposed. Column 1. "}));
    EXPECT_EQ(SoundRecorder(*form).played(), QStringList{"CardMove"});
    // The queen takes the 3H and 9C below her along: two cards plus three make five. The 4C left
    // behind becomes the active card and is turned face up.
    EXPECT_EQ(form->State.count(1), 5);
    EXPECT_TRUE(form->MoveMade);
    EXPECT_EQ(form->Cards[static_cast<std::size_t>(Card("4C").Id)]->TopLabel(), "4 Clubs");
    // One entry for the position and one for the move; the refused attempt on column 3 left none.
    EXPECT_EQ(form->History.count(), 2);

    Tap(VK_BACK);
    Said();
    // Undo restores the whole position, so the 4C that the move turned up must be face down again
    // as well.
    EXPECT_EQ(form->State.count(1), 2);
    EXPECT_EQ(form->Cards[static_cast<std::size_t>(Card("4C").Id)]->TopLabel(), "Face down");

    // The move is repeated so that a restart has something to take back: column 2 holds five cards
    // now and must hold two afterwards.
    Tap('2');
    Said();
    answer = mrNo;
    Tap('R');
    EXPECT_EQ(Said(), QStringList{"The game has not been restarted."});
    answer = mrYes;
    Tap('R');
    const QStringList restarted = Said();
    ASSERT_FALSE(restarted.isEmpty());
    EXPECT_EQ(restarted.front(), "The game has been restarted.");
    EXPECT_EQ(asked, (std::vector<FixedQuestion>{FixedQuestion::RestartGame, FixedQuestion::RestartGame}));
    EXPECT_EQ(form->History.count(), 1);
    EXPECT_EQ(form->State.count(1), 2);
}

TEST_F(ClawdeckForm, SaveAndRezoom) {
    Start();
    Tap('N');
    // Moves the active card away from where the deal put it, so that the comparison after
    // re-zooming also covers the active place.
    Tap(VK_RIGHT);
    const ScorpionState before = form->State;
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your game has been saved, and the current game has been closed. Hit N to start a "
                                  "new game. Hit R to re-zoom your saved game."});
    // The size equals 501 records of 3032 bytes plus 4, even though this game has barely begun.
    EXPECT_EQ(folder->read("clawdeck.gam").size(), 1519036u);
    EXPECT_EQ(form->GameState, klondike::gs_NoGame);
    EXPECT_EQ(VisibleCards(), 0);
    // No saved game existed yet, so there was nothing to overwrite and no question to ask.
    EXPECT_TRUE(asked.empty());

    Tap('R');
    const QStringList rezoomed = Said();
    ASSERT_EQ(rezoomed.size(), 3);
    EXPECT_EQ(rezoomed[0], "The cards are dealt. Get ready to play.");
    EXPECT_EQ(rezoomed[1], "Your game has been re-zoomed.");
    // Re-zooming uses up the file. That is why the next S saves without asking, and only the later
    // two appear in asked.
    EXPECT_FALSE(FileExists(folder->file("clawdeck.gam")));
    EXPECT_EQ(form->State.encode().bytes(), before.encode().bytes());
    EXPECT_EQ(VisibleCards(), 52);
    EXPECT_EQ(form->GameState, klondike::gs_Playing);

    // Saving over a saved game asks, and the replaced game counts as lost.
    Tap('S');
    Tap('N');
    Said();
    answer = mrNo;
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"You have been returned to the game you were playing."});
    answer = mrYes;
    Tap('S');
    Said();
    EXPECT_EQ(form->Stats.GamesLost, 1);
    EXPECT_EQ(asked, (std::vector<FixedQuestion>{FixedQuestion::SaveGame, FixedQuestion::SaveGame}));

    // A damaged saved game is refused and kept.
    auto bytes = folder->read("clawdeck.gam");
    // The length stays correct, so the file has to be refused for its content.
    bytes[bytes.size() - 4] = 0;
    bytes[bytes.size() - 3] = 0;
    EXPECT_TRUE(folder->write("clawdeck.gam", bytes));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to re-zoom.",
                                   "Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                   "program."}));
    EXPECT_TRUE(FileExists(folder->file("clawdeck.gam")));
    EXPECT_EQ(form->GameState, klondike::gs_NoGame);
}

TEST_F(ClawdeckForm, LocateGoToAndRemember) {
    Start();
    Tap('N');
    Use(Position({{"7C", "2D"}, {"#7S", "3D"}, {"7H"}}, 0, 1));
    Said();
    Tap('L');
    // B stands for both black suits, so one request gives two answers. The 7S lies face down in
    // column 2 and its place is not revealed.
    Tap('7');
    Tap('B');
    EXPECT_EQ(Said(), (QStringList{"Locate.", "7", " of Clubs and Spades.", "7 of Clubs. is card 1, of 2, in column 1.",
                                   "The 7 of Spades. cannot be located, because it is not yet face up."}));
    Tap('L', ssShift);
    Tap('7');
    // R names two suits, but the Shift form makes the located card active and therefore needs
    // exactly one.
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Locate and Shift.", "7",
                                   "You cannot use R as a suit identifier if you are changing the active card. "
                                   "Please try again."}));
    Tap('L', ssShift);
    Tap('7');
    Tap('H');
    EXPECT_EQ(Said(), (QStringList{"Locate and Shift.", "7", "of Hearts.", "7 of Hearts. is card 1, of 1, in column 3."}));
    EXPECT_EQ(form->State.ActiveColumn, 2);

    Tap('G');
    Tap('9');
    EXPECT_EQ(Said(), (QStringList{"Go to", "Please enter a column number in the range 1 to 7."}));
    // The 9 was rejected without ending the request, so this digit is still taken as the column to
    // go to and not as a move.
    Tap('2');
    EXPECT_EQ(Said(), (QStringList{"Column 2.", "3 of Diamonds.. Exposed. Column 2. "}));
    Tap('G');
    // Digits of the numeric keypad work too. An empty column is only reported: the 3D in column 2
    // stays active, as the remembering below shows.
    Tap(VK_NUMPAD0 + 4);
    EXPECT_EQ(Said(), (QStringList{"Go to", "Column 4 is empty."}));

    Tap('K');
    EXPECT_EQ(Said(), QStringList{"The current active card has been remembered."});
    Tap(VK_LEFT);
    Said();
    EXPECT_EQ(form->Cards[static_cast<std::size_t>(Card("3D").Id)]->Background(), klondike::kRememberedLime);
    // While the active card differs from the remembered one, a column digit moves nothing and
    // explains how to resolve this.
    Tap('4');
    EXPECT_EQ(Said(), QStringList{"You must hit the kay key again, to reinstate the remembered active card, or press "
                                  "Shift kay to make the current card active, before you can move a card."});
    Tap('K');
    EXPECT_EQ(Said(), QStringList{"3 of Diamonds.. Exposed. Column 2. "});
    EXPECT_EQ(form->State.ActiveColumn, 1);
}

TEST_F(ClawdeckForm, StatisticsOptionsAndClosing) {
    Start();
    Said();
    Tap(VK_F7);
    EXPECT_EQ(Said(), (QStringList{"Games lost, 0.", "Games won, 0.", "Latest winning streak, 0.",
                                   "Longest winning streak, 0.", "Press F 7 again, to reset the statistics."}));
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"The statistics have been reset."});
    // The reset needs two F7 presses in a row. This one starts a new pair after the reset, and the
    // F5 breaks that pair, so neither F7 resets again.
    Tap(VK_F7);
    Tap(VK_F5);
    Tap(VK_F7);
    EXPECT_EQ(Said().count("The statistics have been reset."), 0);

    Tap(VK_F10);
    Tap(VK_F11);  // nothing in this game, but a key between
    Tap(VK_F10);
    EXPECT_EQ(Said(), (QStringList{"The column numbers option is on.", "The column numbers option is on."}));
    // The F10 just before only reported the option; this one, directly after it, switches it and
    // writes the option file at once.
    Tap(VK_F10);
    EXPECT_EQ(Said(), QStringList{"The column numbers option is off."});
    EXPECT_EQ(folder->read("clawdeck.opt")[2], 0);

    // Closing during a game asks; No keeps the window open.
    Tap('N');
    Said();
    answer = mrNo;
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(asked, std::vector<FixedQuestion>{FixedQuestion::EndGame});
    EXPECT_EQ(Said(), QStringList{"You have been returned to the game."});
    answer = mrYes;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(form->Stats.GamesLost, 1);
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Scorpion Solitaire."});
}

TEST_F(ClawdeckForm, WindowStateRescalesTheCards) {
    Start();
    // It starts centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form->geometry().center(), screen.center());
    Tap('N');
    form->show();
    Said();
    const int narrow = form->Cards[0]->width();
    Tap('M');
    // Changes of window state arrive as events, so the loop must run before sizes are read.
    RunEventLoop(50);
    EXPECT_EQ(Said().front(), "The window has been maximized.");
    EXPECT_EQ(folder->read("clawdeck.opt")[8], 2);
    EXPECT_GT(form->Table()->width(), 632);
    // Integer arithmetic: the designed table width of 632 gives 632 * 95 / 1000 = 60. The font
    // follows the height, with 8 points at the designed 453.
    EXPECT_EQ(form->Cards[0]->width(), form->Table()->width() * 95 / 1000);
    EXPECT_GT(form->Cards[0]->width(), narrow);
    EXPECT_EQ(form->Cards[0]->font().pointSize(), form->Table()->height() * 8 / 453);
    Tap('M');
    RunEventLoop(50);
    EXPECT_EQ(Said().front(), "The window has been normalized.");
    EXPECT_EQ(folder->read("clawdeck.opt")[8], 0);
    EXPECT_EQ(form->Cards[0]->width(), narrow);
}

// Three suits complete; the spades lack the ace, which lies alone in
// column 4 and is active: '1' wins.
static ScorpionState OneMoveFromTheWin() {
    std::vector<std::string> spades;
    for (char r : std::string("KQJT98765432")) spades.push_back(std::string{r, 'S'});
    std::vector<std::vector<std::string>> cols(7);
    cols[0] = spades;
    cols[3] = {"AS"};
    for (char suit : std::string("HDC")) {
        std::vector<std::string> run;
        for (char r : std::string("KQJT98765432A")) run.push_back(std::string{r, suit});
        // The position in "HDC" picks the column: hearts go to index 4, diamonds to 5, clubs to 6.
        // With twelve spades and the lone ace that makes 52 cards.
        cols[static_cast<std::size_t>(4 + std::string("HDC").find(suit))] = run;
    }
    // ReserveCount keeps its default of 0, which matters because a layout is not won while reserve
    // cards remain.
    ScorpionState s;
    for (std::size_t c = 0; c < cols.size(); ++c)
        for (const auto& t : cols[c]) s.Columns[c][static_cast<std::size_t>(s.ColumnCounts[c]++)] = Card(t);
    s.ActiveColumn = 3;
    s.ActiveRow = 0;
    return s;
}

TEST_F(ClawdeckForm, AMaximisedWindowStateIsAppliedAtStart) {
    // The file must exist before Start. Byte 8 is the window state, where 2 means maximized and 0
    // normal.
    ASSERT_TRUE(folder->write("clawdeck.opt", {1, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
    Start();
    form->show();
    RunEventLoop(50);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_GT(form->Table()->width(), 632);
    EXPECT_EQ(form->Cards[0]->width(), form->Table()->width() * 95 / 1000);
    // Normalised, it has its designed size, centred on the screen.
    Tap('M');
    RunEventLoop(50);
    EXPECT_EQ(form->Table()->size(), QSize(632, 453));
    const QPoint off = form->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 4);  // the frame, once shown
}

TEST_F(ClawdeckForm, WinningEndsAfterTheEndTimer) {
    Start();
    Tap('N');
    const ScorpionState s = OneMoveFromTheWin();
    Use(s);
    Said();
    Tap('1');
    EXPECT_EQ(Said(), QStringList{"Moving the Ace of Spades. to column 1."});
    EXPECT_EQ(form->GameState, klondike::gs_MoveInProgress);
    Tap(VK_F7);  // ignored until the congratulation
    EXPECT_TRUE(Said().isEmpty());
    // Fired by hand, so the case need not wait for the timer. Until then the win is neither
    // announced nor open to other keys.
    form->tmrEndGame.fire();
    EXPECT_EQ(Said(), (QStringList{"Congratulations! You have won the game.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(VisibleCards(), 52);  // the winning layout stays
    auto sts = ReadRecordFile(folder->file("clawdeck.sts"), 16);
    ASSERT_TRUE(sts);
    // In the order F7 speaks them: no game lost, one won, and a latest and longest streak of one.
    EXPECT_EQ(*TStreakStatistics::decode(*sts), (TStreakStatistics{0, 1, 1, 1}));
}

TEST_F(ClawdeckForm, ClosingWhileTheWinIsAnnouncedCountsNoLoss) {
    Start();
    Tap('N');
    Use(OneMoveFromTheWin());
    Tap('1');
    // The question's modal loop lets the end timer run before the answer.
    form->AnswerQuestion = [this](FixedQuestion) {
        // The win is counted while the question is still open. Closing must therefore judge the
        // game after the answer, or the same game would count as both won and lost.
        form->tmrEndGame.fire();
        return mrYes;
    };
    EXPECT_TRUE(form->close());
    EXPECT_EQ(form->Stats, (TStreakStatistics{0, 1, 1, 1}));
}

TEST_F(ClawdeckForm, AGameThatCannotBeWrittenIsNotReportedSaved) {
    Start();
    Tap('N');
    // A folder in the saved game's place: nothing can be written there.
    ASSERT_TRUE(QDir(folder->path()).mkdir("clawdeck.gam"));
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your game could not be saved."});
    // The game may be closed only after a successful write; here it stays in play and no loss is
    // recorded.
    EXPECT_EQ(form->GameState, klondike::gs_Playing);
    EXPECT_EQ(form->Stats.GamesLost, 0);
}
