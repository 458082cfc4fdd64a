/*
 * Drives the form through its keys and checks what it says, the sounds it plays, its game state
 * and the bytes of its two files. A test opens the form, usually starts a beginner game with
 * Begin, places the cursor with FindKind and Put, taps a key and reads the recorders through Said
 * or Last. Clear is called first where only later speech counts. The end of a game waits on
 * tmrGameOver, which the tests fire by hand. Options and saved games outlive a form, so some tests
 * destroy it and open another on the same folder.
 */
#include "FieldprobeForm.h"

#include <gtest/gtest.h>

#include "FormTest.h"
#include "RecordCases.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace
// beside QString and outside the anonymous one. With it a failed comparison shows the spoken text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace fieldprobe;

namespace {

class FieldprobeFormTest : public FormTest<TfrmMain> {
protected:
    FieldprobeFormTest() : FormTest(3) {}
    void TearDown() override {
        // The observer is set on the class and not on the form, so destroying the form would not
        // be enough to clear it.
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    void Open() {
        FormTest::Open();
        // With the form's timer stopped, it cannot act between the keys of a test.
        form->DXTimer.stop();
    }
    // Destroys the form directly. A call of form->close() would be refused, because the form lets
    // only the Q key close it.
    void Close() { form.reset(); }
    // Everything said since the last Clear.
    QStringList Said() const { return Recorder(*form).texts(); }
    QString Last() const { return Recorder(*form).lastText(); }
    void Clear() {
        Recorder(*form).clear();
        SoundRecorder(*form).clear();
    }
    // A new beginner game, its first square opened.
    void Begin() {
        // N only starts the game and speaks the prompt. The mines are laid by the Enter that
        // follows, so FindKind(ck_Mine) finds something only after both keys.
        Tap('N');
        Tap(VK_RETURN);
    }
    // Takes the first match row by row. With no match it gives {-1, -1}, which must not reach Put:
    // Put stores it unchecked and At does not test its indexes.
    Position FindKind(std::uint8_t kind) const {
        const TMineGame& g = form->Game;
        for (int r = 0; r < g.Rows; ++r)
            for (int c = 0; c < g.Columns; ++c)
                if (g.At(r, c).Kind == kind) return {r, c};
        return {-1, -1};
    }
    // Sets the cursor without a key, so nothing is spoken and no edge is tested.
    void Put(Position p) {
        form->Game.CursorRow = p.Row;
        form->Game.CursorColumn = p.Column;
    }

};

}  // namespace

TEST_F(FieldprobeFormTest, StartNewGameAndTheFirstReveal) {
    Open();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Mine Sweeper. ",
                                   "Hit N to start a new beginner game. Hit Q to quit the program."}));
    EXPECT_EQ(folder->read("fieldprobe.opt").size(), 124u);
    Tap('N');
    EXPECT_EQ(Last(), "Hit the Enter key or the V key to start the game. There are 10 mines to avoid!");
    Tap(VK_SPACE);  // before the first reveal Space repeats the prompt
    EXPECT_EQ(Last(), "Hit the Enter key or the V key to start the game. There are 10 mines to avoid!");
    Clear();
    Tap(VK_RETURN);
    EXPECT_EQ(Said().first(), "Empty.");
    EXPECT_EQ(form->GameState(), gs_Playing);
    Tap(VK_F4);
    EXPECT_EQ(Last(), "There are 10 mines left to flag.");
    Tap(VK_F4, ssShift);
    // The total of 71 is the 9 by 9 board less its mines: 81 - 10.
    EXPECT_EQ(Last(), QStringLiteral("You have revealed %1 squares out of a total of 71.")
                          .arg(form->Game.CountRevealed()));
    EXPECT_GT(form->Game.CountRevealed(), 1);
}

TEST_F(FieldprobeFormTest, MarksLocationsAndEdges) {
    Open();
    Begin();
    // A mine is sure to be covered after the first reveal, and only a covered square takes a mark.
    Put(FindKind(ck_Mine));
    const Position at{form->Game.CursorRow, form->Game.CursorColumn};
    Clear();
    Tap(VK_SPACE);
    Tap('A');
    // A speaks the location first and the square second, so the location is the last text but one.
    // Rows and columns are spoken from 1, so row 0 is heard as "Row 1."
    EXPECT_EQ(Said()[Said().size() - 2], QStringLiteral("Row %1. Column %2.").arg(at.Row + 1).arg(at.Column + 1));
    EXPECT_EQ(Last(), "Flag.");
    EXPECT_EQ(form->Game.FlagsPlaced, 1);
    Tap(VK_SPACE);
    Tap('A');
    EXPECT_EQ(Last(), "Query.");
    Tap(VK_SPACE);
    Tap('A');
    // The third Space takes the query away again. The square is a mine, yet it is spoken as
    // "Water.", so a covered square does not give itself away.
    EXPECT_EQ(Last(), "Water.");

    form->Options.soundEffects = 0;
    // In the top left corner both Up and Left run into an edge.
    Put({0, 0});
    Tap(VK_UP);
    EXPECT_EQ(Last(), "Edge");
    Tap(VK_LEFT);
    EXPECT_EQ(Last(), "Edge");
}

TEST_F(FieldprobeFormTest, LosingShowsTheReviewAndCountsTheGame) {
    Open();
    Begin();
    const Position mine = FindKind(ck_Mine);
    Put(mine);
    Clear();
    Tap(VK_RETURN);
    // The reveal only starts the end of the game; the timer's handler does the rest. Firing it
    // here saves the wait.
    form->tmrGameOver.fire();
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("Game over!"));
    EXPECT_TRUE(said.contains("Bad luck! You have lost this game."));
    EXPECT_TRUE(said.contains("Use the arrow keys to examine the results of your game."));
    EXPECT_EQ(form->GameState(), gs_GameOver);
    EXPECT_EQ(form->Game.At(mine.Row, mine.Column).Kind, ck_ExplodedMine);
    Tap('A');
    EXPECT_EQ(Last(), "Exploded mine.");
    // One of the 10 mines exploded and none was flagged, so the review has nine unflagged ones to
    // find.
    Put(FindKind(ck_UnflaggedMine));
    Tap('A');
    EXPECT_EQ(Last(), "Unflagged mine.");
    Tap(VK_RETURN);  // nothing after the game
    EXPECT_EQ(form->GameState(), gs_GameOver);
    Tap(VK_F7);
    Tap('B');
    EXPECT_TRUE(Said().contains(
        "Here are your statistics for the Beginner difficulty: You have won 0 games out of a total of 1 game played. "
        "Longest winning streak 0. Longest losing streak 1. Current streak 1. "));
    // The statistics start at byte 40 with the beginner games played. Each difficulty takes seven
    // 4-byte numbers, so three of them end at 40 + 3 * 28 = 124, the size of the record.
    EXPECT_EQ(RecordBuffer(folder->read("fieldprobe.opt")).getInteger(40), 1);
}

TEST_F(FieldprobeFormTest, WinningRevealEndsTheGameOnce) {
    Open();
    Begin();
    TMineGame& g = form->Game;
    // Opens all the water but (0,0) behind the form's back, which leaves that square as the one
    // whose reveal wins.
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c)
            if (g.At(r, c).Kind == ck_Water && !(r == 0 && c == 0)) g.At(r, c).Kind = ck_Revealed;
    if (g.At(0, 0).Kind == ck_Water) {
        Put({0, 0});
        Clear();
        Tap('V');
        form->tmrGameOver.fire();
        EXPECT_TRUE(Said().contains("Congratulations! You have won this game."));
        EXPECT_EQ(SoundRecorder(*form).played().count("Tada"), 1);
        EXPECT_EQ(form->GameOptions.Statistics[0].GamesWon, 1);
        // A second firing must find the game already counted: played stays at 1.
        form->tmrGameOver.fire();
        EXPECT_EQ(form->GameOptions.Statistics[0].GamesPlayed, 1);
    }
}

TEST_F(FieldprobeFormTest, SaveQuitAndRezoom) {
    Open();
    Begin();
    Put(FindKind(ck_Mine));
    Tap(VK_SPACE);
    form->Game.SearchDigit = 3;
    form->Game.BookmarkRow = 1;
    form->Game.BookmarkColumn = 1;
    const int revealed = form->Game.CountRevealed();
    Tap('S');
    EXPECT_EQ(Last(), "Your current game has been saved.");
    const auto bytes = folder->read("fieldprobe.gam");
    ASSERT_EQ(bytes.size(), 7252u);
    // Byte 0 holds the length of the tag, so its six characters are bytes 1 to 6.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "TUK003");
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    // Straight after a save Q closes at once. Further down, with a cursor move after the rezoom,
    // it asks first.
    Tap('Q');
    EXPECT_TRUE(closed);
    EXPECT_EQ(Last(), "Thank you for playing Korvane Mine Sweeper.");
    form.reset();

    Open();
    EXPECT_EQ(Last(), "Hit R to rezoom your saved game. Hit N to start a new beginner game. Hit Q to quit the program.");
    Tap('R');
    EXPECT_TRUE(Said().contains("Your Beginner game has been rezoomed."));
    EXPECT_EQ(form->GameState(), gs_Playing);
    EXPECT_EQ(form->Game.CountRevealed(), revealed);
    EXPECT_EQ(form->Game.FlagsPlaced, 1);
    EXPECT_EQ(form->Game.SearchDigit, 3);
    EXPECT_EQ(form->Game.BookmarkRow, 1);
    Tap(VK_RIGHT);
    Tap('Q');
    EXPECT_EQ(Last(), "Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape to cancel.");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Last(), "There are 10 mines to avoid!");
    // The resumed game lost: its file goes.
    Put(FindKind(ck_Mine));
    // FindKind gives the same mine that was flagged before the save. A flagged square is only
    // spoken when revealed, so Space first turns the flag into a query, and a queried mine does
    // explode.
    if (form->Game.Cursor().Mark == mk_Flag) Tap(VK_SPACE);
    Tap(VK_RETURN);
    form->tmrGameOver.fire();
    EXPECT_TRUE(folder->read("fieldprobe.gam").empty());
}

TEST_F(FieldprobeFormTest, DamagedSavedGameIsRefusedAndTheGameKept) {
    Open();
    std::vector<std::uint8_t> bad(7252, 0);
    const std::string tag = "TUK003";
    // The tag, the state (2, playing) and the difficulty (1) are all valid, so the refusal has to
    // come from the fields after them, such as the 0 rows where the table has 9.
    bad[0] = 6;
    std::copy(tag.begin(), tag.end(), bad.begin() + 1);
    bad[7] = 2;
    bad[8] = 1;
    EXPECT_TRUE(folder->write("fieldprobe.gam", bad));  // rows 0: not the beginner table
    Clear();
    Tap('R');
    // The refusal, then the prompt of the idle state, which still offers the file.
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new beginner game. Hit Q to "
                                   "quit the program."}));
    EXPECT_EQ(form->GameState(), gs_None);
    EXPECT_FALSE(folder->read("fieldprobe.gam").empty());
}

TEST_F(FieldprobeFormTest, DifficultyOptionAndItsSize) {
    Open();
    Tap(VK_F11);
    EXPECT_EQ(Last(), "The difficulty option is set to Beginner.");
    // The first F11 only speaks the setting; pressed again, it steps to the next difficulty.
    Tap(VK_F11);
    EXPECT_EQ(Last(), "The difficulty option is set to Intermediat.");
    RecordBuffer opt(folder->read("fieldprobe.opt"));
    EXPECT_EQ(opt.getByte(25), 2);
    EXPECT_EQ(opt.getInteger(28), 16);
    EXPECT_EQ(opt.getInteger(32), 16);
    EXPECT_EQ(opt.getInteger(36), 40);
    Tap(VK_F11);
    Tap(VK_F11);  // advanced, then beginner
    // Another key in between makes the next F11 speak again without stepping, so the setting is
    // still Beginner.
    Tap('A');
    Tap(VK_F11);
    EXPECT_EQ(Last(), "The difficulty option is set to Beginner.");
    Begin();
    Tap(VK_F11);
    Tap(VK_F11);
    // The option is now Intermediat, but the game in play keeps its own 9 by 9 size until a second
    // N confirms a new game.
    EXPECT_EQ(form->Game.Rows, 9);
    EXPECT_EQ(form->Game.Columns, 9);
    Tap('N');
    EXPECT_EQ(Last(), "Do you really want to start a new Intermediat game? Hit the N key again to start a new game. "
                      "Hit Escape to cancel.");
    Tap('N');
    EXPECT_EQ(form->Game.Rows, 16);
}

TEST_F(FieldprobeFormTest, OnlyQClosesAndADamagedOptionsFileKeepsTheTableSize) {
    RecordBuffer o = TOptions{}.write();
    // The difficulty byte still says beginner, so 99 rows and 5000 mines contradict its table row.
    // The file is written before Open because the form reads its options as it opens. Rows taken
    // from it would reach past the 30 by 30 board.
    o.setInteger(28, 99);
    o.setInteger(36, 5000);
    EXPECT_TRUE(WriteRecordFile(folder->file("fieldprobe.opt"), o));
    Open();
    EXPECT_EQ(form->GameOptions.Rows, 9);
    Clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Last(), "You must use the Q key to quit the program.");
    Begin();
    EXPECT_EQ(form->Game.Rows, 9);
    EXPECT_EQ(form->Game.Mines, 10);
}

TEST_F(FieldprobeFormTest, SearchesBookmarkAndHint) {
    Open();
    Begin();
    Tap(VK_HOME);
    Tap('B');
    const QString last = Last();
    EXPECT_TRUE(last == "Not a numbered square." || last.endsWith("."));
    Tap('1');
    EXPECT_EQ(form->Game.SearchDigit, 1);
    Tap(VK_NUMPAD0 + 3);
    EXPECT_EQ(form->Game.SearchDigit, 1);  // the pad does not change the digit
    Tap('H');
    const QString hint = Last();
    Tap('B', ssShift);
    Tap(VK_END);
    if (form->Game.HasBookmark()) {
        Tap('B');
        // At the end of the board the cursor is neither on the bookmark nor beside it, so
        // WalkAroundBookmark has no next square to give.
        EXPECT_EQ(Last(), "Program error number 1.");
    }
    EXPECT_FALSE(hint.isEmpty());
    Tap('G', ssCtrl);
    EXPECT_EQ(Last(), "This key is not used by KV Mine Sweeper.");
    Tap('T', ssCtrl | ssAlt | ssShift);
    EXPECT_TRUE(form->MineDisplay);
    EXPECT_EQ(form->PictureAt(FindKind(ck_Mine).Row, FindKind(ck_Mine).Column), 2);
}

// What a reveal opened is heard to its end when more is said after it.
TEST_F(FieldprobeFormTest, TheRevealedSquareIsHeardBeforeWhatFollowsIt) {
    Open();
    form->Options.soundEffects = 0;
    Tap('N');
    // Gives every utterance a length, so speech that starts too early cuts off the one before it
    // and shows up in cutOff().
    Recorder(*form).setUtteranceMs(20);
    Clear();
    Tap(VK_RETURN);
    ASSERT_GE(Said().size(), 2);
    EXPECT_EQ(Said().mid(0, 2), QStringList({"Empty.", "Multiple squares revealed."}));
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Empty."));

    form->Options.soundEffects = 1;
    TMineGame& g = form->Game;
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c) g.At(r, c) = TMineCell{ck_Mine, mk_None, 0};
    // The count is set by hand. A 3 would equal the three covered neighbours and prove them all
    // mines; with 2 and no flags nothing follows, so the form has to report that no logical move
    // is left.
    g.At(0, 0) = TMineCell{ck_Water, mk_None, 2};  // three mines around it, no deduction left
    Put({0, 0});
    Clear();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList({"2.", "There are no further logical moves available."}));
    EXPECT_FALSE(Recorder(*form).cutOff().contains("2."));
}

TEST_F(FieldprobeFormTest, DamagedOptionsAreReplacedByTheDefaults) {
    Open();
    const std::vector<std::uint8_t> defaults = folder->read("fieldprobe.opt");
    ASSERT_EQ(defaults.size(), 124u);
    Close();
    for (const auto& damaged : DamagedCopies(defaults, {{24, 2, true, "verbose 2"},
                                                        {16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"}})) {
        EXPECT_TRUE(folder->write("fieldprobe.opt", damaged));
        Open();
        // Opening the form on a refused record must write the defaults back, byte for byte.
        EXPECT_EQ(folder->read("fieldprobe.opt"), defaults);
        Tap(VK_F7);
        Tap('I');
        EXPECT_TRUE(Said().contains("You have not yet played any games, so statistics are unavailable."));
        Close();
    }
    // The verbose byte read as 2 went back to 1: F12 switches it both ways.
    Open();
    // From 1, two presses leave 0 and a third gives 1, so the first press only speaks the setting,
    // as with F11.
    Tap(VK_F12);
    Tap(VK_F12);
    EXPECT_EQ(folder->read("fieldprobe.opt")[24], 0);
    Tap(VK_F12);
    EXPECT_EQ(folder->read("fieldprobe.opt")[24], 1);
}

TEST_F(FieldprobeFormTest, ARefusedRezoomAfterAGameEndsWithThePromptOfThatState) {
    Open();
    Begin();
    Put(FindKind(ck_Mine));
    Tap(VK_RETURN);
    form->tmrGameOver.fire();
    ASSERT_EQ(form->GameState(), gs_GameOver);
    Clear();
    Tap('R');
    // The state is still game over, so its own prompt follows the refusal, and without a saved
    // file that prompt does not offer R.
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.",
                                   "Use the arrow keys to examine the results of your game.",
                                   "Hit N to start a new beginner game. Hit Q to quit the program."}));
}

TEST_F(FieldprobeFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    for (const bool during : {false, true}) {
        // The key arrives either before the welcome starts or while it is spoken. The texts must
        // be the same both times: N waits for the welcome to finish and is not lost.
        OpenWithAKeyAtTheWelcome('N', during, [this] { return form->GameState() == gs_Playing; });
        EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Mine Sweeper. ",
                                       "Hit N to start a new beginner game. Hit Q to quit the program.",
                                       "Hit the Enter key or the V key to start the game. There are 10 mines to "
                                       "avoid!"}))
            << (during ? "during" : "before");
        EXPECT_EQ(form->GameState(), gs_Playing);
        form.reset();
    }
}
