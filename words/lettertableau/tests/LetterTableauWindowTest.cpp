// The letter-grid solitaire's window driven by keys: the start, letters and
// wild cards, the end of a full grid, statistics, the saved game, quitting
// and closing.
#include <gtest/gtest.h>

#include <QFile>

#include "LetterTableauWindow.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::lettertableau;
using namespace korvane::testing;

namespace {

const QString kIdle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
const QString kIdleSaved =
    QStringLiteral("Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.");

// Gives each test a program folder of its own with a small dictionary, so options and saved games
// written by one test cannot reach the next.
class LetterTableauForm : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // A fixed seed makes the draws repeatable. NewGameAndTheFirstLetters depends on it, since
        // its first turn has to be a letter and not a wild card.
        SetProgramRandomSeed(8);
        words::testing::WriteText(folder, "Dictionary/JAK.dic", "AT\nIT\nTO\nCAT\nCATS\nHOUSE\n");
    }

    // Starts a window with the pauses cut to one percent. With effects off a refusal is spoken and
    // can be read from the recorded texts; with effects on it is played as a sound instead.
    std::unique_ptr<LetterTableauWindow> Open(bool effects = false) {
        auto w = std::make_unique<LetterTableauWindow>();
        w->Start();
        w->Options.soundEffects = effects ? 1 : 0;
        w->PausePercent = 1;
        // Lets the greeting and the first prompt pass before a test sends its keys.
        RunEventLoop(20);
        return w;
    }
    // Plays the turn on the first empty cell: Enter, or Alt+E for a wild card.
    static void PlayTurn(LetterTableauWindow& w) {
        for (int i = 0; i < kSize * kSize; ++i)
            if (w.Game.G.Grid[static_cast<std::size_t>(i)] == 0) {
                // Sets the active cell directly instead of sending arrow keys, so no edge or cell
                // announcements mix with the texts a test looks at.
                w.Game.G.ActiveRow = i / kSize;
                w.Game.G.ActiveCol = i % kSize;
                break;
            }
        // A wild card is not played by Enter, which would just repeat its prompt, so PlayToTheEnd
        // would never finish without this branch.
        if (w.Game.G.WildCardPending) TapKey(w, 'E', ssAlt);
        else TapKey(w, VK_RETURN);
    }
    static void PlayToTheEnd(LetterTableauWindow& w) {
        while (w.GameState() == gs_Playing) PlayTurn(w);
        // The last letter does not lead to the game-over state at once, so the event loop has to
        // run until it comes. A failed assertion here leaves this helper, not the calling test.
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_GameOver; }, 3000));
    }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(LetterTableauForm, StartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Welcome to Korvane Lettertableau.", kIdle}));
    EXPECT_EQ(folder.read("JAK.opt").size(), 96u);
    EXPECT_EQ(w->windowTitle(), "Korvane Lettertableau");
    EXPECT_EQ(w->centralWidget()->size(), QSize(632, 446));
}

TEST_F(LetterTableauForm, NewGameAndTheFirstLetters) {
    auto w = Open(true);
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'N');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart"}));
    // A seed whose first turn is a letter.
    ASSERT_FALSE(w->Game.G.WildCardPending);
    const char first = w->Game.G.CurrentLetter;
    EXPECT_EQ(voice.lastText(), QStringLiteral("Hit Enter to play the letter %1. to the grid.").arg(QChar(first)));
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.texts().first(), QString(QChar(first)));
    EXPECT_EQ(w->Game.G.cell(0, 0), first);
    // Placing a letter draws the next one in the same step, so the turn has already moved on.
    EXPECT_EQ(w->Game.G.Turn, 2);
    EXPECT_EQ(w->pnlGrid[0]->text(), QString(QChar(first)));
    // Effects go off here so that the refusals that follow are spoken.
    w->Options.soundEffects = 0;
    // The active cell stays where the letter went, so a second Enter meets an occupied cell. It
    // also stays in column 0, which is why the left arrow reports the edge.
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "The active cell is already occupied.");
    TapKey(*w, VK_LEFT);
    EXPECT_EQ(voice.lastText(), "Left edge of grid.");
    TapKey(*w, VK_RIGHT);
    EXPECT_EQ(voice.lastText(), "Blank.");
    TapKey(*w, VK_F3, ssAlt);
    // On turn 2 the letter in hand still counts: 25 - 2 + 1 = 24.
    EXPECT_TRUE(voice.lastText().startsWith("24 letters to play: "));
    TapKey(*w, '1');
    EXPECT_EQ(voice.lastText(), QStringLiteral("Row 1. %1. Blank. Blank. Blank. Blank. ").arg(QChar(first)));
    TapKey(*w, 'N');
    EXPECT_EQ(voice.lastText(), "You are already playing a game. Hit E to end the game without scoring.");
    TapKey(*w, 'X', ssCtrl);
    EXPECT_EQ(voice.lastText(), "This key is not used by Korvane Lettertableau.");
}

TEST_F(LetterTableauForm, WildCards) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'N');
    // Make this turn a wild card.
    w->Game.G.WildCardPending = true;
    w->Game.G.CurrentLetter = kWildCard;
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "Hit Alt and a letter key to play the letter of your choice to the grid.");
    TapKey(*w, '5', ssAlt);
    EXPECT_EQ(voice.lastText(), "Not a letter!");
    TapKey(*w, 'C', ssAlt);
    EXPECT_EQ(w->Game.G.cell(0, 0), 'C');
    EXPECT_FALSE(w->Game.G.WildCardPending);
    // Alt with a letter and no wild card only repeats the prompt.
    const char next = w->Game.G.CurrentLetter;
    // The draw after the wild card may be another wild card, which Alt+Z would play, so the check
    // is made just when a letter came.
    if (next != kWildCard) {
        TapKey(*w, 'Z', ssAlt);
        EXPECT_EQ(voice.lastText(), QStringLiteral("Hit Enter to play the letter %1. to the grid.").arg(QChar(next)));
    }
}

TEST_F(LetterTableauForm, AFullGridStatisticsAndTheHighScore) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'N');
    PlayToTheEnd(*w);
    const int score = w->Game.G.Score;
    const QStringList texts = voice.texts();
    EXPECT_TRUE(texts.contains("The grid is complete."));
    // The high score starts at 0, so one point is enough to beat it, while a grid without a word
    // is told that it did not.
    if (score > 0) EXPECT_TRUE(texts.contains("Congratulations! You have beaten your previous high score."));
    else EXPECT_TRUE(texts.contains("Unfortunately you did not beat your previous high score of 0 points."));
    EXPECT_TRUE(texts.contains(QStringLiteral("You have scored a total of %1 points.").arg(score)));
    EXPECT_EQ(voice.lastText(), kIdle);
    TapKey(*w, VK_F7);
    EXPECT_TRUE(voice.lastText().startsWith("Your all time high score over 1 games is "));
    // The first Shift F7 asks and the second resets, so a single press changes nothing.
    TapKey(*w, VK_F7, ssShift);
    EXPECT_EQ(voice.lastText(), "Do you really want to reset your current statistics to zero? Hit Shift F7 again to "
                                "reset. Hit Escape to cancel.");
    voice.clear();
    // Speech takes no time in the recorder unless told to. With 30 ms for an utterance, a prompt
    // that interrupts the confirmation shows up in cutOff.
    voice.setUtteranceMs(30);
    TapKey(*w, VK_F7, ssShift);
    voice.setUtteranceMs(0);
    EXPECT_EQ(voice.texts().first(), "Your current statistics have been re-set to zero.");
    EXPECT_TRUE(voice.cutOff().isEmpty()) << "the prompt cuts off the reset's confirmation";
    EXPECT_EQ(w->GameState(), gs_GameOver);
    TapKey(*w, VK_F7);
    // After one game the all-time average is that game's score, and ending there shows that the
    // current figures are gone.
    EXPECT_TRUE(voice.lastText().endsWith(QStringLiteral("Your all time average score is %1 points. ").arg(score)));
    // After the game the arrows read the final grid.
    TapKey(*w, VK_HOME);
    TapKey(*w, 'A');
    EXPECT_EQ(voice.lastText(), QString(QChar(w->Game.G.cell(w->Game.G.ActiveRow, w->Game.G.ActiveCol))));
}

TEST_F(LetterTableauForm, SaveResumeAndAFullGridOfAnotherGameKeepsTheSave) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'N');
    PlayTurn(*w);
    PlayTurn(*w);
    TapKey(*w, 'S');
    EXPECT_EQ(voice.lastText(), "Your current game has been saved.");
    const auto gam = folder.read("JAK.gam");
    ASSERT_EQ(gam.size(), 248u);
    EXPECT_EQ(gam[0], 6);
    EXPECT_EQ(std::string(gam.begin() + 1, gam.begin() + 7), "JAK001");
    // A copy, because the window goes on to change its own record during the next game.
    const auto saved = w->Game.G;
    // End with E, then a whole new game: the save stays.
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_EQ(voice.lastText(), kIdleSaved);
    TapKey(*w, 'N');
    PlayToTheEnd(*w);
    // The finished game was not the saved one, so its end leaves the saved game in place.
    EXPECT_EQ(folder.read("JAK.gam").size(), 248u);
    voice.clear();
    TapKey(*w, 'R');
    ASSERT_EQ(w->GameState(), gs_Playing);
    EXPECT_EQ(w->Game.G.Grid, saved.Grid);
    EXPECT_EQ(w->Game.G.CurrentLetter, saved.CurrentLetter);
    // Two turns were played before the save, so the third letter is in hand again.
    EXPECT_EQ(w->Game.G.Turn, 3);
    EXPECT_EQ(voice.texts().size(), 1);
    // The resumed game owns the save: its full grid deletes it.
    PlayToTheEnd(*w);
    EXPECT_TRUE(folder.read("JAK.gam").empty());
}

TEST_F(LetterTableauForm, QuittingClosingAndRefusals) {
    auto w = Open(true);
    RecordingVoice& voice = Recorder(*w);
    // Closing the window from outside is refused, and the player is pointed to the Q key.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(voice.lastText(), "You must use the Q key to quit the program.");
    SoundRecorder(*w).clear();
    TapKey(*w, 'E');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"IllegalAction"}));
    w->Options.soundEffects = 0;
    TapKey(*w, 'E');
    EXPECT_EQ(voice.lastText(), "You are not playing a game, so you cannot end it.");
    TapKey(*w, 'S');
    EXPECT_EQ(voice.lastText(), "Save is not active when a game is not in progress.");
    TapKey(*w, 'N');
    PlayTurn(*w);
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_TRUE(voice.texts().contains("Quit program cancelled. Continue playing."));
    voice.clear();
    TapKey(*w, 'R');
    // The refusal, then what to do now.
    EXPECT_EQ(voice.texts(),
              QStringList({"You cannot rezoom a game, while you are playing a game.",
                           QStringLiteral("Hit Enter to play the letter %1. to the grid.").arg(w->Game.G.CurrentLetter)}));
    bool closed = false;
    QObject::connect(w.get(), &ShellWindow::closed, [&] { closed = true; });
    // A letter has been placed, so quitting takes two presses.
    TapKey(*w, 'Q');
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Lettertableau.");
    EXPECT_TRUE(closed);
}

// While no letter has been placed a single Q closes the window without a question.
TEST_F(LetterTableauForm, QRightAfterNQuitsAtOnce) {
    auto w = Open();
    bool closed = false;
    QObject::connect(w.get(), &ShellWindow::closed, [&] { closed = true; });
    TapKey(*w, 'N');
    TapKey(*w, 'Q');
    EXPECT_TRUE(closed);
}

TEST_F(LetterTableauForm, ADamagedSavedGameIsRefused) {
    auto w = Open();
    RecordBuffer rec(kSavedGameSize);
    // The tag is a good one, so the refusal has to come from the contents: turn 30 lies beyond the
    // 25 turns of a game.
    TaggedGameFile(LetterTableauSavedGame(), "").StampTag(rec);
    TGameRecord g;
    g.State = gs_Playing;
    g.Turn = 30;
    g.CurrentLetter = 'A';
    WriteSavedGame(rec, g);
    EXPECT_TRUE(folder.write("JAK.gam", rec.bytes()));
    Recorder(*w).clear();
    TapKey(*w, 'R');
    // The file is still there after the refusal, so the idle prompt goes on offering R.
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Error. Cannot open your saved game file!", kIdleSaved}));
    EXPECT_EQ(w->GameState(), gs_None);
}

TEST_F(LetterTableauForm, ADamagedOptionsFileIsReplacedByTheDefaults) {
    std::vector<std::uint8_t> defaults;
    QSize designed;
    {
        auto w = Open();
        // Taken from the first start in an empty folder, and inside a block so that this window is
        // gone before the damaged copies are tried.
        defaults = folder.read("JAK.opt");
        designed = w->size();
    }
    ASSERT_EQ(defaults.size(), 96u);
    // The damage covers widths and heights, a switch and the statistics. One bad field is enough
    // for the whole record to be replaced, as the comparison with the defaults shows.
    for (const auto& damaged : DamagedCopies(defaults, {{16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"},
                                                        {0, 2, true, "sound effects 2"},
                                                        {72, 0x7FFFFFFF, false, "games played 2^31-1"},
                                                        {76, -0x7FFFFFFF - 1, false, "a total of -2^31"}})) {
        ASSERT_TRUE(folder.write("JAK.opt", damaged));
        auto w = Open();
        EXPECT_EQ(folder.read("JAK.opt"), defaults) << "written back at once";
        EXPECT_EQ(w->size(), designed);
        TapKey(*w, VK_F7);
        EXPECT_EQ(Recorder(*w).lastText(), "You have not yet played any games.");
    }
}

TEST_F(LetterTableauForm, NPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    LetterTableauWindow w;
    // The window is started here and not through Open, which would let the greeting finish before
    // the key arrives.
    words::testing::StartWithAKeyDuringTheGreeting(w, 'N');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_Playing; }, 5000));
    // The key is held back, not dropped: welcome and idle prompt are both spoken before the game
    // begins.
    EXPECT_EQ(Recorder(w).texts().mid(0, 2), QStringList({"Welcome to Korvane Lettertableau.", kIdle}));
}
