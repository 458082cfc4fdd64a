/*
 * Drives the whole game window by key presses and checks the spoken texts, the game state and the
 * bytes of the two files. Each test has its own temporary program folder and a fixed random seed,
 * both set before a window exists. Timers are mostly fired by hand, so a computer move or the end
 * of a game happens exactly when a test asks for it. Start needs a window from Open that has no
 * game running. Some tests write sides or files directly to reach positions that keys alone would
 * reach slowly or not at all.
 */
#include "BoxesForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "RecordCases.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

// GoogleTest finds this by argument-dependent lookup, and QString lives in the global namespace,
// so it must stay outside the namespaces below. It makes failed comparisons show readable text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::dotlines;
using namespace korvane::testing;

namespace {

class BoxesFormTest : public ::testing::Test {
protected:
    // The application object has to exist before any window, and the folder and seed must be set
    // before a window reads its options or starts a game.
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(5);
    }
    // The window goes first, while the program folder is still the temporary one, so anything
    // written on closing lands there.
    void TearDown() override {
        Close();
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    // Leaving the game state at gs_None keeps the close from being refused, as during a choice or
    // the computer's turn, and from saving a game, as on the player's turn. A second call does
    // nothing, so a test may close the window itself before TearDown does.
    void Close() {
        if (!form_) return;
        form_->QuitAllowed = true;
        form_->GameState = gs_None;
        form_->close();
        delete form_;
        form_ = nullptr;
    }
    void Open(bool effects = true) {
        form_ = new TfrmMain();
        form_->Start();
        form_->DXTimer.stop();
        form_->tmrStart.fire();
        // The welcome timer is fired only when it was started, since firing it otherwise would
        // force a step that the start did not ask for.
        if (form_->tmrWelcome.enabled()) form_->tmrWelcome.fire();
        // This has to follow the start, which switches stored-off sound effects on again.
        form_->Options.soundEffects = effects ? 1 : 0;
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    QString Last() const { return Recorder(*form_).lastText(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    // A new game: size, skill, who goes first.
    void Start(char size, char skill, char first) {
        TapKey(*form_, 'N');
        TapKey(*form_, size);
        TapKey(*form_, skill);
        TapKey(*form_, first);
    }
    // The player draws the first side not yet drawn of the first open box.
    void PlayerMoves() {
        // The active box is set directly instead of by arrow keys. Shift with the arrow then draws
        // through the window's own key handling, so claims and turns follow as in play.
        BoxesGame& g = form_->Game;
        for (int r = 0; r < g.BoardSize; ++r)
            for (int c = 0; c < g.BoardSize; ++c) {
                if (g.at(r, c).Owner != owNone) continue;
                for (int key : {kKeyTop, kKeyBottom, kKeyLeft, kKeyRight})
                    if (!(g.at(r, c).Sides & SideOfKey(key))) {
                        g.ActiveRow = r;
                        g.ActiveCol = c;
                        TapKey(*form_, key, ssShift);
                        return;
                    }
            }
    }
    // Both sides play until the game is over.
    void PlayToTheEnd() {
        // The limit only guards against a game that stops advancing. A 5 by 5 board has 2 * 5 * 6
        // = 60 lines, so a working game ends long before 1000 steps.
        for (int i = 0; i < 1000 && form_->GameState != gs_AfterGame; ++i) {
            if (form_->tmrEndGame.enabled()) form_->tmrEndGame.fire();
            else if (form_->GameState == gs_HumanTurn) PlayerMoves();
            else if (form_->tmrComputerPlay.enabled()) form_->tmrComputerPlay.fire();
        }
        ASSERT_EQ(form_->GameState, gs_AfterGame);
    }
    bool GameFileExists() const { return QFileInfo::exists(QString::fromStdString(folder_.file("dotlines.gam"))); }

    TempProgramFolder folder_;
    TfrmMain* form_ = nullptr;
};

TEST_F(BoxesFormTest, FirstStartAndTheChoices) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Boxes.", "Hit N to start a new game. Hit Q to quit the program."}));
    const auto opt = folder_.read("dotlines.opt");
    // The first start writes the options file although none was there; 56 is TOptions::kSize.
    ASSERT_EQ(opt.size(), 56u);
    Clear();
    TapKey(*form_, 'N');
    EXPECT_EQ(Last(), "Select the board size. Hit 3, 5, 7 or 9. ");
    // A key that is no valid size repeats the prompt and leaves the choice open.
    TapKey(*form_, '4');
    EXPECT_EQ(Last(), "Select the board size. Hit 3, 5, 7 or 9. ");
    TapKey(*form_, 'Q');  // not a quit here: the prompt again
    EXPECT_EQ(Last(), "Select the board size. Hit 3, 5, 7 or 9. ");
    // The window cannot close while a choice is asked.
    Clear();
    EXPECT_FALSE(form_->close());
    EXPECT_EQ(Last(), "The game cannot be closed at this time. Please wait, then try again.");
    Clear();
    // A digit from the number pad counts like the one from the top row.
    TapKey(*form_, VK_NUMPAD0 + 3);
    TapKey(*form_, 'H');
    TapKey(*form_, 'Y');
    EXPECT_EQ(Said(), (QStringList{"Board size is 3 by 3",
                                   "Select computer skill level, Low, Medium or High. Hit L, M or H.",
                                   "Computer skill is high.",
                                   "You are playing Red. Computer is playing Yellow. Do you want to go first? Hit Y or N. ",
                                   "Your turn to draw a line. "}));
    EXPECT_EQ(form_->Game.BoardSize, 3);
    TapKey(*form_, VK_F5, ssShift);
    EXPECT_EQ(Last(), "Board size is 3 by 3. Computer skill level is high. ");
}

TEST_F(BoxesFormTest, DamagedOptionsGiveTheDefaultsWrittenBack) {
    Open();
    const auto defaults = folder_.read("dotlines.opt");
    Close();
    // Each case damages one field: the verbose switch at offset 2, the current client width at 36,
    // and the wins going first at 48, where 5 exceeds the 0 games played.
    for (const auto& bytes : DamagedCopies(defaults, {{2, 2, true, "a switch of 2"},
                                                      {36, 100000, false, "a huge current client width"},
                                                      {48, 5, false, "more games won than played"}})) {
        ASSERT_TRUE(folder_.write("dotlines.opt", bytes));
        Open();
        // One bad field discards the whole record: the file must equal the defaults byte for byte,
        // not merely have that field mended.
        EXPECT_EQ(folder_.read("dotlines.opt"), defaults);
        EXPECT_EQ(form_->Options.verbose, 1);
        EXPECT_EQ(form_->GameOptions.GamesWonFirst, 0);
        EXPECT_EQ(form_->Window.actualClientWidth, form_->Window.normalClientWidth);
        Close();
    }
}

TEST_F(BoxesFormTest, NPressedWhileTheWelcomeSpeaksIsKept) {
    form_ = new TfrmMain();
    // Speech lasts 300 ms and the key comes at 100 ms, so N arrives while the welcome is still
    // being spoken. This test needs the real event loop, as firing timers by hand would hide the
    // overlap.
    Recorder(*form_).setUtteranceMs(300);
    form_->tmrStart.setInterval(1);
    QTimer::singleShot(100, form_, [this] { PostKey(*form_, 'N'); });
    form_->Start(true);
    RunEventLoopUntil([this] { return Said().size() >= 2; }, 3000);
    RunEventLoop(400);  // the welcome's own timer has run out since
    // Exactly two texts: the N prompt that normally follows the welcome must not appear late, nor
    // may the state fall back from the size choice.
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Boxes.", "Select the board size. Hit 3, 5, 7 or 9. "}));
    EXPECT_EQ(form_->GameState, gs_ChooseBoardSize);
}

TEST_F(BoxesFormTest, TheActiveBoxAndDrawingSides) {
    Open(false);
    Start('3', 'H', 'Y');
    TapKey(*form_, 'A');
    // Rows and columns are spoken from 1, while ActiveRow and ActiveCol count from 0.
    EXPECT_EQ(Last(), "No lines. Roe 1. Column 1. ");
    Clear();
    TapKey(*form_, VK_LEFT);
    EXPECT_EQ(Said(), (QStringList{"Wrap.", "No lines. Roe 1. Column 3. "}));
    TapKey(*form_, VK_RIGHT);
    TapKey(*form_, VK_LEFT, ssShift);  // the left edge of a1: the computer's turn follows
    ASSERT_EQ(form_->GameState, gs_ComputerTurn);
    EXPECT_EQ(Last(), "The computer is playing.");
    form_->tmrComputerPlay.fire();
    ASSERT_EQ(form_->GameState, gs_HumanTurn);
    // The computer's move made its own box the active one, so a1 has to be chosen again.
    form_->Game.ActiveRow = form_->Game.ActiveCol = 0;
    TapKey(*form_, 'A');
    // Only the start is compared, because the computer may have drawn another side of a1.
    EXPECT_TRUE(Last().startsWith("Left. ")) << Last().toStdString();
    Clear();
    TapKey(*form_, VK_LEFT, ssShift);
    EXPECT_EQ(Said(), QStringList{"The left line is already drawn. "});
    // Trying a drawn line does not cost the player the turn.
    EXPECT_EQ(form_->GameState, gs_HumanTurn);
    // F3 with no three-line box; Shift+F3 goes through the safe boxes.
    TapKey(*form_, VK_F3);
    EXPECT_EQ(Last(), "There are no three line boxes.");
    TapKey(*form_, VK_F3, ssShift);
    EXPECT_TRUE(Last().endsWith("Column 1. ") || Last().contains("Roe")) << Last().toStdString();
    TapKey(*form_, VK_F5);
    EXPECT_EQ(Last(), "The score so far is. You: 0 boxes. Computer: 0 boxes.  Board size is 3 by 3. ");
    TapKey(*form_, VK_F4);
    EXPECT_TRUE(Last().contains("Roe")) << Last().toStdString();
}

TEST_F(BoxesFormTest, ClosingTheTwoBoxesOfOneLineMovesAgain) {
    Open(false);
    Start('3', 'H', 'Y');
    BoxesGame& g = form_->Game;
    // a1 and a2 each with three lines, the line between them open.
    for (auto [r, c, side] : std::vector<std::tuple<int, int, std::uint8_t>>{
             {0, 0, sdTop}, {0, 0, sdLeft}, {0, 0, sdBottom}, {0, 1, sdTop}, {0, 1, sdBottom}, {0, 1, sdRight}})
        g.at(r, c).Sides |= side;
    // Sides set by hand bypass DrawSide, so the neighbours get their share here: the right line of
    // a2 is also the left line of a3, and the bottom lines of a1 and a2 are the top lines of b1
    // and b2.
    g.at(0, 2).Sides |= sdLeft;
    g.at(1, 0).Sides |= sdTop;
    g.at(1, 1).Sides |= sdTop;
    g.ActiveRow = 0;
    g.ActiveCol = 0;
    Clear();
    // One line completes both boxes. a1 goes from 2 + 8 + 4 = 14 to 30 with its right side, and a2
    // from 2 + 4 + 16 = 22 to 30 with its left. The active box a1 is complete, so the player moves
    // again.
    TapKey(*form_, VK_RIGHT, ssShift);
    EXPECT_EQ(g.at(0, 0).Owner, owRed);
    EXPECT_EQ(g.at(0, 1).Owner, owRed);
    EXPECT_EQ(form_->GameState, gs_HumanTurn);
    EXPECT_EQ(Last(), "Your turn to draw a line. ");
    // A line completing only the neighbour: the box is the player's, the turn passes.
    for (auto side : {sdTop, sdBottom}) g.at(1, 2).Sides |= side;
    g.at(2, 2).Sides |= sdTop;
    g.at(0, 2).Sides |= sdRight;  // a3 now: left, right (two lines)
    g.at(1, 2).Sides |= sdRight;  // b3: top, bottom, right
    g.ActiveRow = 1;
    g.ActiveCol = 1;
    // The right line of b2 is the left line of b3, which goes from 22 to 30 and is claimed. The
    // active box b2 has only top and right, so the turn passes despite the claim.
    TapKey(*form_, VK_RIGHT, ssShift);
    EXPECT_EQ(g.at(1, 2).Owner, owRed);
    EXPECT_EQ(form_->GameState, gs_ComputerTurn);
}

TEST_F(BoxesFormTest, AWholeGameAndTheStatistics) {
    Open(false);
    // N lets the computer begin, so a win by the player must count as one going second.
    Start('5', 'L', 'N');
    EXPECT_EQ(form_->GameState, gs_ComputerTurn);
    PlayToTheEnd();
    const int red = form_->Game.RedBoxCount(), yellow = form_->Game.YellowBoxCount();
    EXPECT_EQ(red + yellow, 25);
    // There is no text for a draw to expect: 25 boxes cannot be split evenly, and the other sizes
    // on offer also give an odd number of boxes.
    const QString over = QString("Game over! The final score is Red %1 boxes. Yellow %2 boxes. ").arg(red).arg(yellow) +
                         (red < yellow ? "Unfortunately the computer has won. Better luck next time. "
                                       : "Congratulations! You have won. ");
    EXPECT_TRUE(Said().contains(over));
    EXPECT_EQ(Last(), "Hit N to start a new game. Hit Q to quit the program.");
    TapKey(*form_, VK_F5);
    EXPECT_TRUE(Last().startsWith("The final score is. You: "));
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Last(), QString("Here are your statistics. Games played: 1. Games won going first: 0. Games won going "
                              "second: %1. ")
                          .arg(red > yellow ? 1 : 0));
    // Offset 44 holds the games played. Reading it while the window is still open shows that the
    // count is stored when the game ends, not on closing.
    const auto opt = ReadRecordFile(folder_.file("dotlines.opt"), 56);
    EXPECT_EQ(opt->getInteger(44), 1);
    TapKey(*form_, VK_F7, ssShift);
    EXPECT_EQ(Last(), "Your statistics have been reset to zero. ");
}

TEST_F(BoxesFormTest, EndingAGameCountsNothing) {
    Open(false);
    Start('3', 'M', 'Y');
    // The first E only asks; Escape returns to the game, and a second E ends it without touching
    // the statistics.
    TapKey(*form_, 'E');
    EXPECT_EQ(Last(), "Hit the E key again to end. Hit Escape to cancel. ");
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"You have been returned to your game.", "Your turn to draw a line. "}));
    TapKey(*form_, 'E');
    TapKey(*form_, 'E');
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"Your current game has been ended.",
                                                            "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(form_->GameOptions.GamesPlayed, 0);
    TapKey(*form_, 'E');
    EXPECT_EQ(Last(), "You cannot end a game when you are not playing a game. ");
}

TEST_F(BoxesFormTest, ClosingSavesAndTheNextStartResumes) {
    // Sound effects stored off are on at the next start.
    {
        Open();
        form_->Options.soundEffects = 0;
        ASSERT_TRUE(form_->SaveOptions());
        Close();
    }
    Open();
    EXPECT_TRUE(form_->Options.soundEffectsOn());
    Start('7', 'H', 'Y');
    // From a1, down and right lead to b2.
    TapKey(*form_, VK_DOWN);
    TapKey(*form_, VK_RIGHT);
    TapKey(*form_, VK_UP, ssShift);  // b2's top line
    form_->tmrComputerPlay.fire();
    ASSERT_EQ(form_->GameState, gs_HumanTurn);
    // The copy is taken before closing, to compare with the game that the next window loads.
    const BoxesGame before = form_->Game;
    Clear();
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(Said(), QStringList{"Your game has been saved. Thank you for playing Korvane Boxes."});
    const auto bytes = folder_.read("dotlines.gam");
    ASSERT_EQ(bytes.size(), 192u);
    // The tag is a short string: its length, 6, comes first, and the characters start at offset 1.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "VUR002");
    // The window is already closed, so it is deleted directly; the Close helper would reset its
    // state and close it again.
    delete form_;
    form_ = nullptr;

    form_ = new TfrmMain();
    form_->Start();
    form_->tmrStart.fire();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Boxes. Your game has been rezoomed.", "Your turn to draw a line. "}));
    // The saved file is gone once the game is resumed, so the same position cannot be resumed a
    // second time.
    EXPECT_FALSE(GameFileExists());
    EXPECT_EQ(form_->GameState, gs_HumanTurn);
    // Comparing the saved bytes checks the board, active box, first player and skill in one step.
    EXPECT_EQ(form_->Game.WriteSaved(gs_HumanTurn).bytes(), before.WriteSaved(gs_HumanTurn).bytes());
    EXPECT_TRUE(form_->GameInProgressFlag);
}

TEST_F(BoxesFormTest, QuitsAndRefusals) {
    Open(false);
    Start('3', 'H', 'N');
    ASSERT_EQ(form_->GameState, gs_ComputerTurn);
    Clear();
    // Closing is refused during the computer's turn, and no saved game may be left behind by the
    // attempt.
    TapKey(*form_, 'Q');  // while the computer plays
    EXPECT_EQ(Last(), "The game cannot be closed at this time. Please wait, then try again.");
    EXPECT_FALSE(GameFileExists());
    form_->tmrComputerPlay.fire();
    ASSERT_EQ(form_->GameState, gs_HumanTurn);
    // A save that cannot be written keeps the window open.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder_.file("dotlines.gam"))));  // a folder in its place
    Clear();
    EXPECT_FALSE(form_->close());
    EXPECT_EQ(Last(), "Error. Your game could not be saved!");
    // With the folder gone the same game can be saved, which shows that the failed attempt did not
    // lose it.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(folder_.file("dotlines.gam"))));
    TapKey(*form_, 'Q');
    EXPECT_EQ(Last(), "Your game has been saved. Thank you for playing Korvane Boxes.");
    EXPECT_TRUE(GameFileExists());
}

TEST_F(BoxesFormTest, SavedGamesThatCannotBeUsed) {
    // The record has the right size and a well-formed tag, so only the version in the tag sets it
    // apart from a current one.
    std::vector<std::uint8_t> old(192, 0);
    old[0] = 6;
    std::copy_n("VUR001", 6, old.begin() + 1);
    ASSERT_TRUE(folder_.write("dotlines.gam", old));
    Open();
    EXPECT_EQ(Said(), (QStringList{"Your saved game is in an older format and cannot be opened. It has been deleted.",
                                   "Welcome to Korvane Boxes.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_FALSE(GameFileExists());
    Close();
    std::copy_n("VUR002", 6, old.begin() + 1);
    // The tag and state are now valid, but the remaining bytes are 0, so the board size is out of
    // range and ReadSaved gives nothing. The program reports the error and still reaches the
    // normal start.
    old[12] = gs_HumanTurn;  // a board size of 0
    ASSERT_TRUE(folder_.write("dotlines.gam", old));
    Open();
    EXPECT_EQ(Said().first(), "Error. Cannot open your saved game file!");
    EXPECT_EQ(Last(), "Hit N to start a new game. Hit Q to quit the program.");
}

TEST_F(BoxesFormTest, KeyHelp) {
    Open();
    // With Ctrl held, a key explains itself instead of acting, so a size key can be asked about
    // before any game has begun.
    TapKey(*form_, VK_NUMPAD0 + 7, ssCtrl);
    EXPECT_EQ(Last(), "Hit this key when starting a game, to specify a board size of 7 by 7. ");
    TapKey(*form_, 'Z', ssCtrl);
    EXPECT_EQ(Last(), "Not used by KV Boxes.");
    TapKey(*form_, VK_F6, ssShift);
    EXPECT_EQ(Last(), "This is KV Boxes version 1.0");
}

}  // namespace
