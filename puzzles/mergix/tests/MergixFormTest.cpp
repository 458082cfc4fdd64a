/*
 * Plays the tile-doubling game through its window: it taps keys, then compares the spoken texts,
 * the sounds, the labels and the files in the test's folder with what is expected. A board comes
 * either from a saved game written before the form opens, or is laid straight into the form's Game
 * after N has started one. Said() and Played() hand over what came since their last call, so a
 * bare call to either drops what the next check should not see. The resume and game-over timers
 * are fired by hand instead of being waited for.
 */
#include "MergixForm.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "FormTest.h"
#include "RecordCases.h"

// Stands in the global namespace, where QString lives, so that googletest finds it by
// argument-dependent lookup and prints failed texts as readable strings.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace mergix;

namespace {

// The menu prompt that offers R is expected whenever mergix.gam lies in the folder, so these two
// texts also tell whether a saved game has survived.
const QString kMenu = "Hit N to start a new game. Hit Q to quit the program.";
const QString kMenuR = "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.";
const QString kPlaying = "Hit the arrow keys to examine the tiles. Hit Shift and an arrow key to slide the tiles.";

using Board = std::array<std::array<int, 4>, 4>;

// Row 1 holds 2 2 2 2; no other neighbours are equal.
const Board kFourTwos = {{{2, 2, 2, 2}, {4, 8, 16, 32}, {64, 128, 256, 512}, {1024, 4, 8, 16}}};
// Shift+Left moves row 1 and fills the board with no equal neighbours.
const Board kLastMove = {{{0, 8, 16, 32}, {128, 256, 512, 64}, {8, 16, 32, 128}, {2, 4, 2, 4}}};

class MergixFormTest : public FormTest<TfrmMain> {
protected:
    MergixFormTest() : FormTest(5) {}
    // A saved game of this board in the program folder.
    void SaveBoard(const Board& b, int highest) {
        // Score and last points stay 0. The `highest` passed in has to be a tile on the board, or
        // TGame::read refuses the block and R cannot resume it.
        TGame g;
        g.State = gs_Playing;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) g.Cell(r + 1, c + 1).Value = b[std::size_t(r)][std::size_t(c)];
        g.Highest = highest;
        // NewRecord supplies the record with its tag in place; the block goes in behind the tag at
        // kGameOffset.
        const TaggedGameFile file(MergixSavedGame(), folder->file("mergix.gam"));
        RecordBuffer rec = file.NewRecord();
        g.write(rec, kGameOffset);
        // A failure here leaves just this helper; the calling test runs on.
        ASSERT_TRUE(file.Write(rec));
    }
    void Rezoom() {
        Tap('R');
        // R leaves the rest of the resume to this timer, and firing it by hand finishes the job
        // without the delay.
        form->tmrResumeGame.fire();
    }
    // Replaces the cells and clears their merged flags. The score, the highest tile, the cursor
    // and the undo copy stay as play left them.
    void SetBoard(const Board& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) form->Game.Cell(r + 1, c + 1) = TCell{b[std::size_t(r)][std::size_t(c)], 0};
    }
};

}  // namespace

TEST_F(MergixFormTest, StartNewGameAndSlides) {
    Open();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane 2048.", kMenu}));
    EXPECT_EQ(form->Tile(1, 1)->text(), "2048");
    EXPECT_EQ(folder->read("mergix.opt").size(), 48u);
    Tap('N');
    EXPECT_EQ(Said(), QStringList({kPlaying}));
    EXPECT_EQ(Played(), QStringList({"GameStart"}));
    int tiles = 0;
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) tiles += form->Game.Cell(r, c).Value != 0;
    EXPECT_EQ(tiles, 2);
    EXPECT_TRUE(form->pnlHighlight->isVisibleTo(form.get()));
    // The cursor starts at row 1, column 1. Columns are 126 pixels apart, so the step right
    // further down takes the highlight from 15 to 141.
    EXPECT_EQ(form->pnlHighlight->pos(), QPoint(15, 12));

    // A slide announces its new tile.
    SetBoard({{{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 4}}});
    // The 2 drops to row 4, column 1 and the 4 stays in column 4, so another filled cell can only
    // be the new tile.
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(Played(), QStringList({"TileMove"}));
    const NewTile t = [&] {
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (form->Game.Cell(r, c).Value != 0 && !(r == 4 && (c == 1 || c == 4)))
                    return NewTile{form->Game.Cell(r, c).Value, r, c};
        // With no tile found the value is 0, whose text cannot match a real announcement, so the
        // check fails.
        return NewTile{};
    }();
    EXPECT_EQ(Said(), QStringList({QString::fromStdString(NewTileText(t, true))}));
    // With sound effects off the edge is spoken as a word, which Said() can see.
    form->Options.soundEffects = 0;
    Tap(VK_LEFT);
    EXPECT_EQ(Said(), QStringList({"Edge."}));
    Tap(VK_RIGHT);
    EXPECT_EQ(form->pnlHighlight->pos(), QPoint(141, 12));
    Tap(VK_BACK);
    Tap(VK_BACK);
    // mid(1) drops what the step right spoke. The first Back uses up the single undo, so the
    // second is refused.
    EXPECT_EQ(Said().mid(1), QStringList({"Back", "You can only undo your last move."}));
}

TEST_F(MergixFormTest, RefusedSlideKeepsTheUndo) {
    Open();
    Tap('N');
    form->Options.soundEffects = 0;
    SetBoard({{{2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    Tap(VK_RIGHT, ssShift);
    // A copy of the board as it was before the slide right; the refused slides below must not
    // replace it.
    const TGame before = form->UndoCopy;
    // A lone tile in the top left corner can move neither left nor up, so both slides are refused.
    form->Game.FillBoard(0);
    form->Game.Cell(1, 1).Value = 2;
    Said();
    Tap(VK_LEFT, ssShift);
    Tap(VK_UP, ssShift);
    EXPECT_EQ(Said(), QStringList({"You must slide at least one tile.", "You must slide at least one tile."}));
    EXPECT_TRUE(form->UndoAvailable);
    EXPECT_EQ(form->UndoCopy.Board, before.Board);
    Tap(VK_BACK, ssShift);
    EXPECT_EQ(form->Game.Board, before.Board);
}

TEST_F(MergixFormTest, ResumedBoardReadByEar) {
    SaveBoard(kFourTwos, 1024);
    Open();
    EXPECT_EQ(Said().last(), kMenuR);
    Rezoom();
    EXPECT_EQ(Said(), QStringList({"Your game has been rezoomed", kPlaying}));
    EXPECT_EQ(form->Tile(3, 4)->text(), "512");
    // Row 1 merges to 4 4 for 8 points, and the new tile lands in column 3 or 4, the only empty
    // cells. Its place and value are random, so the checks below leave those two cells open.
    Tap(VK_LEFT, ssShift);
    Said();
    Tap('1');
    const QString row = Said().last();
    EXPECT_TRUE(row.startsWith("Row 1. 4, 4, ")) << row.toStdString();
    // A comma and a space follow each of the four cells, whether filled or empty.
    EXPECT_EQ(row.count(", "), 4);
    Tap(VK_F3);
    EXPECT_EQ(Said(), QStringList({"You scored 8 points on your last move."}));
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList({"The highest value tile so far is 1024. Your score is 8."}));
    Tap('4', ssShift);
    const QString column = Said().last();
    // The top cell may be the new tile or empty; 32, 512 and 16 below it did not move.
    EXPECT_TRUE(column.startsWith("Column 4. ") && column.endsWith("32, 512, 16, ")) << column.toStdString();
    Tap('A');
    EXPECT_EQ(Said(), QStringList({"4.  Row 1, Column 1."}));
    // The first press reports the setting and the second turns the long speech off, so F3 then
    // gives its short form.
    Tap(VK_F12);
    Tap(VK_F12);
    Tap(VK_F3);
    EXPECT_EQ(Said().last(), "Last move: 8.");
}

TEST_F(MergixFormTest, NoMoreMovesResultStatisticsAndTheSavedFile) {
    SaveBoard(kLastMove, 512);
    Open();
    Rezoom();
    // Row 1 becomes 8 16 32 and the new tile takes column 4, beside the 32 and above the 64. A 2
    // or a 4 equals neither, so no move is left; nothing merged, so the score stays 0.
    Tap(VK_LEFT, ssShift);
    ASSERT_TRUE(form->tmrGameOver.enabled());
    // An undo before the timer: the game goes on, no game counted.
    Tap(VK_BACK);
    // Fired after the undo, the timer must find the game playable and count nothing.
    form->tmrGameOver.fire();
    EXPECT_EQ(form->GameState(), gs_Playing);
    EXPECT_EQ(form->GameOptions.Statistics.Played, 0);
    Tap(VK_LEFT, ssShift);
    Said();
    Played();
    form->tmrGameOver.fire();
    EXPECT_EQ(Played().first(), "GameOver");
    EXPECT_EQ(Said(), QStringList({"There are no more moves. The game is over.",
                                   "Unfortunately you did not win, but you achieved a high value of 512",
                                   "Your score for this game is 0, which does not beat your best score of 0.",
                                   "Hit the F 7 key to hear your overall statistics.", kMenu}));
    // The finished game came from this file, so its end removes it and the menu no longer offers
    // R.
    EXPECT_TRUE(folder->read("mergix.gam").empty());
    EXPECT_EQ(form->pnlPlayed->text(), "1");
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({"Your best score is: 0 points. Your highest value tile in a game was 512. You have "
                                   "played 1 game and have won 0."}));
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"There is no game to rezoom.", kMenu}));
}

// S in the moment between the last slide and the game's end saves a board
// with no move left; resumed, the game ends as it would have.
TEST_F(MergixFormTest, AGameSavedWithNoMoveLeftEndsWhenResumed) {
    // Twos and fours alternate, so the full board has no equal neighbours. The timer has to start
    // from the resume alone, with no slide made.
    SaveBoard({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}}, 4);
    Open();
    Said();
    Rezoom();
    EXPECT_EQ(Said(), QStringList({"Your game has been rezoomed", kPlaying}));
    ASSERT_TRUE(form->tmrGameOver.enabled());
    form->tmrGameOver.fire();
    EXPECT_EQ(Said().first(), "There are no more moves. The game is over.");
    EXPECT_EQ(form->GameOptions.Statistics.Played, 1);
    EXPECT_TRUE(folder->read("mergix.gam").empty());
}

TEST_F(MergixFormTest, SaveQuitAndAnUnrelatedGameKeepTheFile) {
    Open();
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList({"You cannot save a game, because you are not playing a game!"}));
    Tap('N');
    Tap('S');
    EXPECT_EQ(Said().last(), "Game saved!");
    const auto bytes = folder->read("mergix.gam");
    ASSERT_EQ(bytes.size(), 164u);
    // Byte 0 is the length of the tag, 9, and its characters follow in bytes 1 to 9.
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 10), "mergix003");
    Tap('Q');  // nothing changed since the save
    EXPECT_EQ(Said(), QStringList({"Thank you for playing Korvane 2048."}));

    Open();
    Rezoom();
    form->Options.soundEffects = 0;
    // The two tiles lie at random, so the first direction that can move is taken. One slide makes
    // the game differ from the file, and Q then has to ask.
    for (int k : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (!form->Game.CannotSlide(k == VK_LEFT ? Direction::Left : k == VK_RIGHT ? Direction::Right
                                                     : k == VK_UP ? Direction::Up : Direction::Down)) {
            Tap(k, ssShift);
            break;
        }
    Said();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList({"Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to "
                                   "continue playing."}));
    // X and Ctrl+Q together bring one hint, and neither of them quits.
    Tap('X');
    Tap('Q', ssCtrl);
    EXPECT_EQ(Said(), QStringList({"Hit the Q key to quit the program."}));
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList({"Quit program cancelled. Continue playing.", kPlaying}));
    Tap('E');
    Tap('E');
    EXPECT_EQ(Said(), QStringList({"Do you really want to end the current game? Hit E again to end. Hit Escape to "
                                   "continue playing.",
                                   "Your current game has been ended.", kMenuR}));
    // A new game played to its end leaves the saved game alone.
    Tap('N');
    SetBoard(kLastMove);
    Tap(VK_LEFT, ssShift);
    form->tmrGameOver.fire();
    EXPECT_EQ(Said().last(), kMenuR);
    EXPECT_EQ(folder->read("mergix.gam").size(), 164u);

    // Statistics reset from the menu, and closing other than by Q.
    Tap(VK_F7, ssShift);
    // F7 without Shift does not confirm the reset; the question is put again.
    Tap(VK_F7);
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList({"Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.",
                                   "Hit Shift F 7 to reset your statistics or Escape to cancel.",
                                   "Reset statistics cancelled. ", kMenuR}));
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Said(), QStringList({"You must use the Q key to quit the program."}));
}

TEST_F(MergixFormTest, ADamagedSavedGameIsRefused) {
    SaveBoard(kFourTwos, 1024);
    auto bytes = folder->read("mergix.gam");
    // Offset 4 of the block is the low byte of the first cell's value, so its 2 becomes a 3.
    bytes[12 + 4] = 3;  // a value that no tile can hold
    EXPECT_TRUE(folder->write("mergix.gam", bytes));
    Open();
    Said();
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"ERROR: Cannot open your saved game file!", kMenuR}));
    EXPECT_EQ(form->GameState(), gs_None);
    bytes.resize(100);
    EXPECT_TRUE(folder->write("mergix.gam", bytes));
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"ERROR: Cannot open your saved game file!", kMenuR}));
}

TEST_F(MergixFormTest, ADamagedOptionsFileGivesTheDefaultsWrittenBack) {
    Open();
    const auto defaults = folder->read("mergix.opt");
    for (const auto& bytes : DamagedCopies(defaults)) {
        EXPECT_TRUE(folder->write("mergix.opt", bytes));
        // The old form goes before the next one opens, so that the options are read from the
        // damaged file.
        form.reset();
        Open();
        EXPECT_EQ(Said(), QStringList({"Welcome to Korvane 2048.", kMenu}));
        EXPECT_EQ(folder->read("mergix.opt"), defaults);
        EXPECT_EQ(form->size(), QSize(794, 572));
        Tap(VK_F7);
        EXPECT_EQ(Said(), QStringList({"Your best score is: 0 points. Your highest value tile in a game was 0. You have "
                                       "played 0games and have won 0."}));
    }
}

TEST_F(MergixFormTest, NPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    form = std::make_unique<TfrmMain>();
    // An utterance lasts 200 ms and N arrives after 50, while the welcome is still being spoken.
    // The key has to be held back, as the menu prompt is still heard before the game starts.
    Recorder(*form).setUtteranceMs(200);
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    EXPECT_TRUE(RunEventLoopUntil([&] { return form->GameState() == gs_Playing; }, 3000));
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane 2048.", kMenu, kPlaying}));
}
