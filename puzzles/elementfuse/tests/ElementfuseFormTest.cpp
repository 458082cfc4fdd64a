/*
 * Drives the main form as a player would, by key presses, and checks what it speaks, sounds, draws
 * and leaves on disk. A test opens the form, taps keys and then reads Said or Played; reading
 * empties the log, so a bare call drops what a setup step produced. Timers are fired by hand,
 * which puts the welcome and the end of a level or game at an exact point. Where a case needs a
 * known rune or board it writes into form->Game and rebuilds the lists. Spoken texts are compared
 * letter for letter, spellings included.
 */
#include "ElementfuseForm.h"

#include <gtest/gtest.h>

#include <QFile>

#include "FormTest.h"
#include "RecordCases.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

// gtest finds this printer by argument type, so it has to stand in QString's own namespace, the
// global one. Without it a failed comparison would show a string as a list of QChar values.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace elementfuse;

namespace {

const QString kIdle = QStringLiteral(
    "Hit E to start a new Easy game. Hit A. to start a new average game. Hit H to start a new hard game. Hit Q to "
    "quit the program.");

class ElementfuseFormTest : public FormTest<TfrmMain> {
protected:
    ElementfuseFormTest() : FormTest(17) {}
    // The tests fire the timers they need by hand; this one must not run on its own between two
    // key presses.
    void Prepare(TfrmMain& f) override { f.DXTimer.stop(); }
    // Started and idle after the welcome.
    TfrmMain& Idle() {
        TfrmMain& f = Open();
        // Both the welcome and the idle prompt stay in the log until the test calls Said.
        f.tmrWelcome.fire();
        return f;
    }
    void EffectsOff() {
        Tap(VK_F9, ssShift);
        Tap(VK_F9, ssShift);
    }
    // A new easy game whose rune to play is Red, Leo.
    void EasyGameWithRedLeo() {
        Tap('E');
        // Symbol 5 and colour 6 lie outside the four symbols and four colours an easy game starts
        // with, so the generator cannot have drawn this rune, and on a fresh board it fits beside
        // the stone alone.
        form->Game.RuneToPlay = {5, 6};
        // The lists depend on the rune to play; without the rebuild the navigation keys would
        // still walk the cells of the drawn rune.
        form->Game.BuildLists();
        Said();
        Played();
    }
    bool SavedFileExists() const { return QFile::exists(QString::fromStdString(ProgramFile("elementfuse.gam"))); }
};

}  // namespace

TEST_F(ElementfuseFormTest, WelcomeNewGameAndAFirstPlay) {
    Open();
    EXPECT_EQ(Said(), QStringList{"Welcome to Korvane Runeforge."});
    form->tmrWelcome.fire();
    EXPECT_EQ(Said(), QStringList{kIdle});

    EffectsOff();
    Said();
    Tap('E');
    const QStringList start = Said();
    ASSERT_EQ(start.size(), 2);
    EXPECT_EQ(start[0], "Starting a new easy game.");
    EXPECT_EQ(start[1], QStringLiteral("Play ") + QString::fromStdString(RuneName(form->Game.RuneToPlay)));
    form->Game.RuneToPlay = {5, 6};
    form->Game.BuildLists();

    // The cursor starts on the stone at (4, 5). Row 3 touches the stone and would earn 5 points:
    // one neighbour, lead, easy multiplier 1. Row 2 touches nothing, so its metal is named instead
    // and a play there is refused.
    Tap(VK_UP);
    Tap(VK_UP);
    EXPECT_EQ(Said(), (QStringList{"5 points. Roe 3, column 5.", "Led. Roe 2, column 5."}));
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList{"Yoou cannot play here."});
    Tap(VK_DOWN);
    EXPECT_EQ(Said(), QStringList{"5 points. Roe 3, column 5."});
    Tap(VK_SPACE);
    EXPECT_EQ(form->Game.Score, 5);
    EXPECT_EQ(form->Game.Cell(3, 5).Gold, 1);
    // The play has drawn a random new rune by now, so the expected name is read from the game
    // after the tap.
    EXPECT_EQ(Said().last(), QStringLiteral("Play ") + QString::fromStdString(RuneName(form->Game.RuneToPlay)));
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"You have reached level 1 with a score of 5 points, and a rank of Beginner. "});
    EXPECT_EQ(form->pnlScore->text(), "5");
    EXPECT_EQ(form->pnlLevel->text(), "Level 1");
}

TEST_F(ElementfuseFormTest, PlayableCellsWalkAndWrap) {
    Idle();
    EffectsOff();
    EasyGameWithRedLeo();
    // The rune fits the four cells round the stone, listed row by row: (3, 5), (4, 4), (4, 6), (5,
    // 5). The walk starts before the first entry.
    Tap(VK_RIGHT, ssShift);
    EXPECT_EQ(Said(), QStringList{"5 points. Roe 3, column 5."});
    Tap(VK_RIGHT, ssShift);
    EXPECT_EQ(Said(), QStringList{"5 points. Roe 4, column 4."});
    form->Game.BuildLists();  // as after a new rune
    // The rebuild put Position back to 0, so one step back wraps to the fourth and last entry.
    Tap(VK_LEFT, ssShift);
    EXPECT_EQ(Said(), (QStringList{"Wrap.", "5 points. Roe 5, column 5."}));
    // The cell above (5, 5) is the stone, where the rune cannot go, so the jump lands on row 3.
    Tap(VK_UP, ssShift);
    EXPECT_EQ(Said(), QStringList{"5 points. Roe 3, column 5."});
    // Alt with an arrow reads the cell next to the cursor and leaves the cursor at (3, 5): up
    // gives row 2 and down gives row 4.
    Tap(VK_UP, ssAlt);
    EXPECT_EQ(Said(), QStringList{"Led. Roe 2, column 5."});
    Tap(VK_DOWN, ssAlt);
    EXPECT_EQ(Said(), QStringList{", Stone. Roe 4, column 5."});
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"Color match not applicable. There are no Red runes on the board."});
    Tap('R');
    EXPECT_EQ(Said(), QStringList{"There are no runes of type Leo on the board."});
    Tap('L');
    EXPECT_EQ(Said(), QStringList{"This function is only active when the rune to play is a skull. "});
    // Counted from (3, 5), where the cursor still is: row 3 is empty and lacks all 9 runes, column
    // 5 holds the stone and lacks 8 - 1 = 7.
    Tap('F');
    EXPECT_EQ(Said(), QStringList{"9 runes to complete this roe. 7 runes to complete this column. "});
    // Unbound keys repeat the prompt; a listed key with another modifier does nothing.
    Tap('Z');
    EXPECT_EQ(Said(), QStringList{"Play Red, Leo"});
    Tap('C', ssShift);
    Tap('D', ssAlt);
    EXPECT_TRUE(Said().isEmpty());
    form->Game.RuneToPlay = Stone;
    form->Game.BuildLists();
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"Color match not applicable. Rune to play is a stone, and a stone can be played "
                                  "anywhere. "});
}

TEST_F(ElementfuseFormTest, TheForgeOverheatsAndTheGameEnds) {
    Idle();
    Tap('E');
    Said();
    // Three drops take the forge from cold to hot, and each brings a new rune to play.
    for (int i = 0; i < 3; ++i) {
        Tap('D');
        const QStringList t = Said();
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0], "Rune dropped on forge.");
        EXPECT_TRUE(t[1].startsWith("Play "));
    }
    EXPECT_EQ(form->imgBubbles->height(), 108);
    Tap(VK_F3, ssShift);
    EXPECT_EQ(Said(), QStringList{"The forge is hot."});
    // Drops the earlier sounds, so that the next check sees the timer's warning alone.
    Played();
    form->ForgeOverheatTimer.fire();
    EXPECT_EQ(Played(), QStringList{"ForgeOverHeat"});
    // The fourth drop finds the forge already hot. It says nothing at once; the closing speech
    // waits for tmrEndGame.
    Tap('D');
    EXPECT_TRUE(Said().isEmpty());
    ASSERT_TRUE(form->tmrEndGame.enabled());
    form->tmrEndGame.fire();
    // No rune was played, so the score of 0 ties with the reset best score of 0 and counts as
    // equalled, not beaten.
    EXPECT_EQ(Said(), (QStringList{"The forge has over heated! The game is over.",
                                   "You have equalled your previous highest score of 0points, for a game of easy "
                                   "difficulty.",
                                   "You have reached level 1 with a score of 0 points, and a rank of Beginner. ",
                                   kIdle}));
    EXPECT_EQ(Played(), QStringList{"EndGame"});
    // Left running, this timer would go on sounding the warning after the game is over.
    EXPECT_FALSE(form->ForgeOverheatTimer.enabled());
    EXPECT_EQ(form->GameState(), gs_GameOver);
    // Closing now saves nothing.
    form->close();
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Runeforge."});
    EXPECT_FALSE(SavedFileExists());
}

// Closed in the moment between the fourth drop and the game's end, the game
// ends then and there: it is not saved to be played on.
TEST_F(ElementfuseFormTest, ClosingOnAnOverheatedForgeEndsTheGame) {
    Idle();
    EffectsOff();
    Tap('E');
    for (int i = 0; i < 4; ++i) Tap('D');
    ASSERT_TRUE(form->tmrEndGame.enabled());
    Said();
    form->close();
    // The same closing speech as when the timer fires, then the plain farewell without the words
    // about a saved game.
    EXPECT_EQ(Said(), (QStringList{"The forge has over heated! The game is over.",
                                   "You have equalled your previous highest score of 0points, for a game of easy "
                                   "difficulty.",
                                   "You have reached level 1 with a score of 0 points, and a rank of Beginner. ",
                                   kIdle, "Thank you for playing Korvane Runeforge."}));
    EXPECT_FALSE(SavedFileExists());
}

TEST_F(ElementfuseFormTest, ABeatenBestIsStoredAndStatisticsReset) {
    Idle();
    Tap('H');
    // Set directly instead of played for. The rank panel is filled by hand as well, since its text
    // is what the stored record is expected to hold.
    form->Game.Score = 1234;
    form->Game.Level = 2;
    form->pnlRank->setText("Apprentice");
    for (int i = 0; i < 4; ++i) Tap('D');
    Said();
    form->tmrEndGame.fire();
    EXPECT_EQ(Said()[1], "Congratulations! You have beaten your previous highest score of 0points, for a game of "
                         "hard difficulty.");
    const auto rec = ReadRecordFile(ProgramFile("elementfuse.opt"), 176);
    ASSERT_TRUE(rec);
    // The hard record is the third: it starts at 20 + 2 * 52 = 124 with the score, followed by the
    // level at 128 and the rank at 132.
    EXPECT_EQ(rec->getInteger(124), 1234);
    EXPECT_EQ(rec->getInteger(128), 2);
    EXPECT_EQ(rec->getShortString(132, 40), "Apprentice");

    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{
                          "Here are your game statistics. For a game of easy difficulty your highest score is: 0 "
                          "points. You reached level 0, with a rank of No rank. For a game of average difficulty "
                          "your highest score is: 0 points. You reached level 0, with a rank of No rank. For a game "
                          "of hard difficulty your highest score is: 1234 points. You reached level 2, with a rank "
                          "of Apprentice. "});
    // The first press asks; the reset waits for a plain F7, and E must not start a game meanwhile.
    Tap(VK_F7, ssShift);
    EXPECT_EQ(Said(), QStringList{"Hit F 7 again to confirm the resetting of the game statistics. Hit Escape to "
                                  "cancel."});
    Tap('E');  // ignored in the confirmation
    Tap(VK_F7);
    EXPECT_EQ(Said(), (QStringList{"Your game statistics have been reset. ", kIdle}));
    EXPECT_EQ(ReadRecordFile(ProgramFile("elementfuse.opt"), 176)->getInteger(124), 0);
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used by KV Runeforge."});
    Tap('D', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit the D key during a game, to drop the current rune onto the forge. "});
}

TEST_F(ElementfuseFormTest, ClosingSavesAndTheNextStartResumes) {
    Idle();
    EffectsOff();
    EasyGameWithRedLeo();
    // One play for 5 points and one drop for a heat of 1, so that the values checked after the
    // resume differ from those of a new game.
    Tap(VK_UP);
    Tap(VK_SPACE);
    Tap('D');
    const TRuneGame before = form->Game;
    Said();
    form->close();
    EXPECT_EQ(Said(), QStringList{"Your game has been saved. Thank you for playing Korvane Runeforge."});
    ASSERT_TRUE(SavedFileExists());
    EXPECT_EQ(QFile(QString::fromStdString(ProgramFile("elementfuse.gam"))).size(), 2948);

    Open();
    const QStringList t = Said();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "Your easy game has been rezoomed.");
    EXPECT_EQ(t[1], QStringLiteral("Play ") + QString::fromStdString(RuneName(before.RuneToPlay)));
    EXPECT_EQ(form->Game.Board, before.Board);
    EXPECT_EQ(form->Game.Score, 5);
    EXPECT_EQ(form->Game.ForgeHeat, 1);
    EXPECT_EQ(form->pnlScore->text(), "5");
    // Resuming uses the file up, so one save cannot be resumed twice.
    EXPECT_FALSE(SavedFileExists());
    EXPECT_EQ(form->GameState(), gs_Playing);
}

TEST_F(ElementfuseFormTest, SavedFilesThatCannotBeResumed) {
    // Another tag: deleted, then the welcome.
    {
        RecordBuffer old(2948);
        // A wrong tag decides the matter whatever the game block holds, so this file counts as old
        // rather than damaged.
        old.setShortString(0, 10, "ZUL002");
        ASSERT_TRUE(WriteRecordFile(ProgramFile("elementfuse.gam"), old));
        Open();
        EXPECT_EQ(Said(), (QStringList{"Your saved game is in an older format and cannot be opened. It has been "
                                       "deleted.",
                                       "Welcome to Korvane Runeforge."}));
        EXPECT_FALSE(SavedFileExists());
    }
    // This tag but a state out of range: refused, kept, idle without the
    // welcome; the idle prompt follows the refusal.
    {
        RecordBuffer bad(2948);
        bad.setShortString(0, 10, "ZUL003");
        ASSERT_TRUE(WriteRecordFile(ProgramFile("elementfuse.gam"), bad));
        Open();
        EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!", kIdle}));
        EXPECT_TRUE(SavedFileExists());
        EXPECT_EQ(form->GameState(), gs_None);
        EXPECT_FALSE(form->tmrWelcome.enabled());
    }
}

TEST_F(ElementfuseFormTest, ALevelEndsWhenEveryCellIsGold) {
    Idle();
    EffectsOff();
    EasyGameWithRedLeo();
    TRuneGame& g = form->Game;
    // Gold without runes on it, as cleared lines leave behind: a level asks for gold cells, not
    // for occupied ones.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) g.Cell(r, c).Gold = 1;
    // The one lead cell left lies above the stone, so the rune fits there and its play turns the
    // last cell to gold. The cursor is in column 5 already.
    g.Cell(3, 5).Gold = 0;
    g.CursorRow = 3;
    Tap(VK_SPACE);
    EXPECT_TRUE(form->tmrEndLevel.enabled());
    Said();
    form->tmrEndLevel.fire();
    // The summary still speaks of level 1; the step to level 2 comes after it and brings a fifth
    // colour, an all-lead board and a stone to play.
    EXPECT_EQ(Said(), (QStringList{"You have completed the level.",
                                   "You have reached level 1 with a score of 5 points, and a rank of Beginner. ",
                                   "Ready to begin level 2", "Play , Stone"}));
    EXPECT_EQ(g.Level, 2);
    EXPECT_EQ(g.ColourCount, 5);
    EXPECT_EQ(g.CountGoldCells(), 0);
    Tap(VK_RIGHT, ssShift);
    EXPECT_EQ(Said(), QStringList{"You can play this rune anywhere."});
}

TEST_F(ElementfuseFormTest, EndingAGameAndTheBoardDrawing) {
    Idle();
    Tap('E');
    Said();
    QImage shot = form->DXDraw->grab().toImage();
    const QRect lead = form->CellRect(1, 1);
    EXPECT_EQ(shot.pixelColor(lead.center()), QColor(75, 68, 60));
    const QRect active = form->CellRect(4, 5);
    // Sampled 2 pixels inside the left edge at mid height, where the active cell carries its white
    // marking.
    EXPECT_EQ(shot.pixelColor(active.left() + 2, active.center().y()), QColor(Qt::white));

    Tap('E');
    EXPECT_EQ(Said(), QStringList{"Hit E again to end the current game. Hit Escape to return to the game."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().first(), "You have been returned to your game.");
    // Escape cancelled the first question, so E has to be pressed twice again.
    Tap('E');
    Tap('E');
    EXPECT_EQ(Said(), (QStringList{"Hit E again to end the current game. Hit Escape to return to the game.",
                                   "Your current game has been ended.", kIdle}));
    EXPECT_TRUE(form->pnlScore->text().isEmpty());
    EXPECT_EQ(form->Game.CountGoldCells(), 0);
    // The board can still be explored with no game running, and the cursor has stayed at (4, 5).
    Tap(VK_LEFT);
    EXPECT_EQ(Said(), QStringList{"Led. Roe 4, column 4."});
}

TEST_F(ElementfuseFormTest, AStartKeyPressedBeforeOrWhileTheWelcomeSpeaksStartsTheGameAfterIt) {
    for (const bool during : {false, true}) {
        // Whether the key comes before the welcome or during it, it is kept until the idle prompt
        // has been spoken and then starts the game.
        OpenWithAKeyAtTheWelcome('H', during, [this] { return form->GameState() == gs_Playing; });
        const QStringList said = Said();
        ASSERT_GE(said.size(), 3);
        EXPECT_EQ(said.mid(0, 3), (QStringList{"Welcome to Korvane Runeforge.", kIdle, "Starting a new hard game."}))
            << (during ? "during" : "before");
        EXPECT_EQ(form->GameState(), gs_Playing);
        EXPECT_EQ(form->Game.Difficulty, 3);
        // Left enabled, the welcome's timer could speak the idle prompt into the game just
        // started.
        EXPECT_FALSE(form->tmrWelcome.enabled());
        form.reset();
    }
}

TEST_F(ElementfuseFormTest, DamagedOptionsAreReplacedByTheDefaults) {
    Open();
    // The first Open has already written a file of defaults, which serves both as the base for the
    // damage and as the expected result.
    const std::vector<std::uint8_t> defaults = folder->read("elementfuse.opt");
    ASSERT_EQ(defaults.size(), 176u);
    form.reset();
    const QString zeros =
        "Here are your game statistics. For a game of easy difficulty your highest score is: 0 points. You reached "
        "level 0, with a rank of No rank. For a game of average difficulty your highest score is: 0 points. You "
        "reached level 0, with a rank of No rank. For a game of hard difficulty your highest score is: 0 points. You "
        "reached level 0, with a rank of No rank. ";
    // A damage entry gives the offset, the value, whether it is a single byte, and a name. Offset
    // 8 is Maximised and offset 20 the easy best score.
    for (const auto& damaged :
         DamagedCopies(defaults, {{8, 2, true, "maximised 2"}, {20, -1850993774, false, "a negative best score"}})) {
        EXPECT_TRUE(folder->write("elementfuse.opt", damaged));
        Idle();
        // The file is whole again as soon as the form is open, before anything is changed or
        // closed.
        EXPECT_EQ(folder->read("elementfuse.opt"), defaults);
        Said();
        Tap(VK_F7);
        EXPECT_EQ(Said(), QStringList{zeros});
        form.reset();
    }
}
