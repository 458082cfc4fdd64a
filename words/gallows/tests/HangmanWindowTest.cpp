// The hangman window driven by keys: the start, easy and hard guessing, a
// lost game and the statistics, the zones, the save on closing and the
// resume at the next start, the colour scheme's pictures and bad files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "HangmanWindow.h"
#include "ShellPresentation.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::gallows;
using namespace korvane::testing;

namespace {

const QString kWelcome = QStringLiteral("Welcome to Korvane Hangman.");
// The prompt outside a game. It follows the greeting and is spoken again after a lost game, a
// scrapped game or a statistics reset.
const QString kIdle =
    QStringLiteral("Hit E to start a new easy game. Hit H to start a new hard game. Hit Q to quit the program.");

// Gives each test its own program folder, a generated word list and a fixed random seed. Tests
// open a window, tap keys and compare what the recording voice heard, in order.
class HangmanForm : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before any widget is made, so this comes first.
        EnsureApp();
        SetProgramRandomSeed(11);
        words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "gallows", "Hangman.dic");
    }
    void TearDown() override {
        // The observer and the seed belong to the whole program, so they are cleared here or they
        // would carry over into the next test.
        ShellPresentation::SetDialogObserver({});
        ClearProgramRandomSeed();
    }

    // Returns a window that has already started, so its greeting or resume texts are waiting in
    // the recorder. The game over timer is cut from 200 to 5 to keep the tests short, and sound
    // effects are off until a test wants them.
    std::unique_ptr<HangmanWindow> Open() {
        auto w = std::make_unique<HangmanWindow>();
        w->tmrGameOver.setInterval(5);
        w->Start();
        w->show();
        w->Options.soundEffects = 0;
        return w;
    }
    // Takes the texts and empties the recorder, so each call gives only what was said since the
    // last one. Reading lastText() or texts() directly leaves them in place.
    QStringList Said(HangmanWindow& w) {
        QStringList t = Recorder(w).texts();
        Recorder(w).clear();
        return t;
    }
    // A letter not in the word.
    static char Absent(const HangmanWindow& w, int skip = 0) {
        // Walks down from Z. The skip count drops only on letters that are absent, because &&
        // stops before it otherwise: for GARDEN, skip 0 gives Z and skip 1 gives Y.
        for (char c = 'Z'; c >= 'A'; --c)
            if (w.Game.G.SecretWord.find(c) == std::string::npos && skip-- == 0) return c;
        return 0;
    }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(HangmanForm, EPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    // Open() is not used here, because it returns after Start, too late for a key pressed during
    // the greeting.
    auto w = std::make_unique<HangmanWindow>();
    // The key is pressed while the greeting is spoken: the window is up.
    bool shown = false;
    words::testing::StartWithAKeyDuringTheGreeting(*w, 'E', &shown);
    RecordingVoice& voice = Recorder(*w);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Guessing; }, 5000));
    EXPECT_TRUE(shown);
    // The key waits its turn: welcome and prompt are both spoken before the game begins, and the
    // check below makes sure the welcome was not cut short.
    EXPECT_EQ(voice.texts().mid(0, 3),
              QStringList({kWelcome, kIdle, "You are starting a new game of easy difficulty."}));
    EXPECT_FALSE(voice.cutOff().contains(kWelcome));
}

TEST_F(HangmanForm, StartAndANewGame) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Korvane Hangman");
    EXPECT_EQ(Said(*w), QStringList({kWelcome, kIdle}));
    // The options file is already there, at full size, before any key is pressed.
    ASSERT_EQ(folder.read("QEV.opt").size(), 104u);
    TapKey(*w, 'E');
    const QStringList said = Said(*w);
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0], "You are starting a new game of easy difficulty.");
    const int n = w->Game.WordLength();
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 9);
    EXPECT_EQ(said[1], QStringLiteral("The word to guess has %1 letters.").arg(n));
    EXPECT_EQ(said[2], "Guess a letter.");
    EXPECT_TRUE(w->WordPanels->panel(n)->isVisible());
    // The panel after the word's last letter must be hidden. A nine-letter word has no tenth
    // panel, so panel 9 is asked for instead and is visible; with n = 6, panel 7 must not be.
    EXPECT_EQ(w->WordPanels->panel(n + 1 > 9 ? 9 : n + 1)->isVisible(), n == 9);
}

TEST_F(HangmanForm, EasyGuessesAndTheEndQuestion) {
    auto w = Open();
    TapKey(*w, 'E');
    const char present = w->Game.G.SecretWord[0], absent = Absent(*w);
    Said(*w);
    // Shift with a letter is a guess; the letter alone is a command. That is why E can be both a
    // guess and the key that ends the game.
    TapKey(*w, present, ssShift);
    EXPECT_EQ(Said(*w), QStringList({QStringLiteral("You guess %1.").arg(present),
                                     QStringLiteral("Word contains %1.").arg(present)}));
    TapKey(*w, absent, ssShift);
    EXPECT_EQ(Said(*w), QStringList({QStringLiteral("You guess %1.").arg(absent),
                                     QStringLiteral("Word does not contain %1.").arg(absent)}));
    TapKey(*w, absent, ssShift);
    EXPECT_EQ(Said(*w), QStringList({QStringLiteral("You guess %1.").arg(absent),
                                     QStringLiteral("You have already used %1.").arg(absent)}));
    // Two presses of the absent letter count once in an easy game, and the picture's number
    // follows that count.
    EXPECT_EQ(w->Game.G.BadCount, 1);
    EXPECT_EQ(w->BadPanels->panel(1)->text(), QString(QChar(absent)));
    EXPECT_EQ(w->PictureFile(), "Images/Hangman 1.bmp");
    TapKey(*w, 'E');
    EXPECT_EQ(Recorder(*w).lastText(), "Hit E again to end the current game. Hit Escape to cancel.");
    TapKey(*w, VK_ESCAPE);
    // The prompt appears again in this list because lastText() above did not clear the recorder.
    EXPECT_EQ(Said(*w), QStringList({"Hit E again to end the current game. Hit Escape to cancel.",
                                     "End game cancelled. You have been returned to the game.", "Guess a letter."}));
    // Plain letters are commands; browsing the zones.
    TapKey(*w, 'Z');
    EXPECT_EQ(Said(*w), QStringList({"Active zone is the bad letters", QString(QChar(absent)) + ". "}));
    // Switching zones has put the reader on cell 1, so left is refused at once.
    TapKey(*w, VK_LEFT);
    EXPECT_EQ(Recorder(*w).texts().first(), "You cannot move left in the bad letters zone.");
    // Shift with an arrow reads the cell in its spelled form, heard here as the lower-case blank
    // of cell 2.
    TapKey(*w, VK_RIGHT, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "blank. ");
    TapKey(*w, VK_F4);
    EXPECT_EQ(Recorder(*w).lastText(), QStringLiteral("Bad letters are: %1, ").arg(absent));
}

TEST_F(HangmanForm, HardGameLostAndStatistics) {
    auto w = Open();
    TapKey(*w, 'H');
    const char absent = Absent(*w);
    TapKey(*w, absent, ssShift);
    // The same letter adds a second bad one, unlike in an easy game, so F5 then lists two parts.
    TapKey(*w, absent, ssShift);  // again: another part
    EXPECT_EQ(w->Game.G.BadCount, 2);
    Said(*w);
    TapKey(*w, VK_F5);
    EXPECT_EQ(Said(*w), QStringList({"The state of the gallows is as follows: ", "Rope", "Head."}));
    TapKey(*w, VK_F7, ssShift);  // refused during a game
    EXPECT_TRUE(Said(*w).isEmpty());
    // Open() turned the effects off; the march would not be recorded without this.
    w->Options.soundEffects = 1;
    // Two bad letters and seven more reach the nine that lose.
    for (int i = 0; i < 7; ++i) TapKey(*w, absent, ssShift);
    // The game is not over when the last key returns. The event loop has to run for the state to
    // arrive, and the wait gives up after 3000 milliseconds.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 3000));
    EXPECT_TRUE(SoundRecorder(*w).played().contains("DeadMarch"));
    const QStringList said = Said(*w);
    EXPECT_EQ(said.mid(said.size() - 2),
              QStringList({QString::fromStdString("Sorry, you have lost the game. The word to guess was: " +
                                                  w->Game.G.SecretWord),
                           kIdle}));
    // After a loss the panels show the word itself, including letters never guessed.
    EXPECT_EQ(w->WordPanels->panel(1)->text(), QString(QChar(w->Game.G.SecretWord[0])));
    TapKey(*w, VK_F7);
    EXPECT_EQ(Recorder(*w).lastText(),
              "Here are your statistics for easy difficulty. Games won: 0. Games lost: 0. Latest winning streak: 0. "
              "Longest winning streak: 0. And here are your statistics for hard difficulty. Games won: 0. Games "
              "lost: 1. Latest winning streak: 0. Longest winning streak: 0.");
    // The lost game is on disk although the window is still open. Offset 20 within the statistics
    // is the hard games lost.
    EXPECT_EQ(ReadRecordFile(folder.file("QEV.opt"), 104)->getInteger(72 + 20), 1);
    // Shift F7 only asks; the reset happens on the plain F7 that follows.
    TapKey(*w, VK_F7, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "Hit F 7 again to reset your statistics, except for the longest winning "
                                       "streak. Hit Escape to cancel.");
    TapKey(*w, VK_F7);
    const QStringList reset = Said(*w);
    EXPECT_EQ(reset.mid(reset.size() - 2),
              QStringList({"Your statistics have been reset, except for the longest winning streak.", kIdle}));
    EXPECT_EQ(w->GameOptions.Hard.Lost, 0);
}

TEST_F(HangmanForm, ClosingSavesAndTheNextStartResumes) {
    std::string word;
    {
        // Each block destroys its window before the next opens, standing for separate runs of the
        // program that share only the folder.
        auto w = Open();
        TapKey(*w, 'E');
        TapKey(*w, Absent(*w), ssShift);
        word = w->Game.G.SecretWord;
        Said(*w);
        // Closing saves without a question, whereas Q during a game asks first.
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(Said(*w), QStringList({"Your current game has been saved. Thank you for playing Korvane Hangman."}));
        ASSERT_EQ(folder.read("QEV.gam").size(), 80u);
    }
    {
        auto w = Open();
        EXPECT_EQ(Said(*w), QStringList({"Your easy difficulty game has been rezoomed.",
                                         QStringLiteral("The word to guess has %1 letters.").arg(word.size()),
                                         "Guess a letter."}));
        // The save is removed as soon as it is resumed, so the same position cannot be played
        // twice. It exists again only after the next quit.
        EXPECT_TRUE(folder.read("QEV.gam").empty());
        EXPECT_EQ(w->Game.G.SecretWord, word);
        EXPECT_EQ(w->Game.G.BadCount, 1);
        // Q during a game asks; the second Q saves and quits.
        TapKey(*w, 'Q');
        EXPECT_EQ(Recorder(*w).lastText(), "Hit Q again to confirm quitting. Hit Escape to cancel.");
        TapKey(*w, 'Q');
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(folder.read("QEV.gam").size(), 80u);
    }
    {
        auto w = Open();
        // The game saved by Q has been resumed, so E asks to end it and the second E scraps it.
        // The three resume texts come first in the recorder, hence mid(3).
        TapKey(*w, 'E');
        TapKey(*w, 'E');
        EXPECT_EQ(Said(*w).mid(3), QStringList({"Hit E again to end the current game. Hit Escape to cancel.",
                                                "Your current game has been scrapped.", kIdle}));
        w->close();  // no game: nothing saved
        EXPECT_EQ(Recorder(*w).lastText(), "Thank you for playing Korvane Hangman.");
        EXPECT_TRUE(folder.read("QEV.gam").empty());
    }
}

TEST_F(HangmanForm, BadSavedGamesAreRefusedAndDeleted) {
    // A word whose cells hold letters that are not its own would be won
    // at the first guess.
    THangmanGame falseWin;
    falseWin.GameState = gs_Guessing;
    falseWin.SecretWord = "GARDEN";
    falseWin.WordZone = "QQQIQQ   ";
    // Four kinds of bad save: too short, full size but all 0xFF, full size but all zeros, and well
    // formed but impossible to reach by guessing.
    for (const std::vector<std::uint8_t>& bytes :
         {std::vector<std::uint8_t>{2, 1, 0}, std::vector<std::uint8_t>(80, 0xFF), std::vector<std::uint8_t>(80, 0),
          falseWin.encode().bytes()}) {
        ASSERT_TRUE(folder.write("QEV.gam", bytes));
        auto w = Open();
        // The error comes before the greeting and then the start goes on as usual. The file is
        // deleted, so the next start will not report it again.
        EXPECT_EQ(Said(*w), QStringList({"Error. Cannot open your saved game file!", kWelcome, kIdle}));
        EXPECT_TRUE(folder.read("QEV.gam").empty());
    }
}

TEST_F(HangmanForm, ColourSchemePicturesAndKeys) {
    auto w = Open();
    // Every count of bad letters from 0 to 9 needs two pictures, the plain one and the one ending
    // in a, 20 files in all.
    for (int n = 0; n <= 9; ++n)
        for (const char* suffix : {"", "a"}) {
            const std::string name = "games/gallows/Images/Hangman " + std::to_string(n) + suffix + ".bmp";
            EXPECT_TRUE(FileExists(std::string(KORVANE_GAMES_DIR) + "/../" + name)) << name;
        }
    TapKey(*w, VK_F11);
    EXPECT_EQ(Recorder(*w).lastText(), "Color scheme is black on white.");
    TapKey(*w, VK_F11);
    EXPECT_EQ(Recorder(*w).lastText(), "Color scheme is white on black.");
    // Changing the scheme also changes the picture, here to the a version that goes with white on
    // black.
    EXPECT_EQ(w->PictureFile(), "Images/Hangman 0a.bmp");
    // With Ctrl a key is explained instead of carried out, even outside a game.
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(),
              "Hit the Z key during a game to switch the active zone between the Word letters zone and the Bad letters "
              "zone. Hit Alt Z to hear the active zone. ");
    TapKey(*w, 'B', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "Not used by KV Hangman.");
    Said(*w);
    // Shift with a letter would be a guess, so with no game running it is ignored without a word.
    TapKey(*w, 'Q', ssShift);  // outside a game: nothing
    TapKey(*w, 'Z', ssShift);
    EXPECT_TRUE(Said(*w).isEmpty());
    TapKey(*w, VK_F5);
    EXPECT_EQ(Recorder(*w).lastText(), "Gallows is empty.");
}

TEST_F(HangmanForm, AnEmptyWordListStartsNothing) {
    // The file is there, but its words have three letters and the game uses words of five to nine,
    // so no word is left to choose. It has to be written before Open() starts the window.
    words::testing::WriteText(folder, "Dictionary/Hangman.dic", "CAT\nDOG\n");
    words::testing::AnswerQuestionsWith(Qt::Key_Return);
    auto w = Open();
    TapKey(*w, 'E');
    EXPECT_EQ(Recorder(*w).lastText(), "Cannot find dictionary file Dictionary/Hangman.dic");
    // The failed start leaves the state as it was, so H can be tried next and ends the same way.
    EXPECT_EQ(w->GameState(), gs_None);
    TapKey(*w, 'H');
    EXPECT_EQ(w->GameState(), gs_None);
}
