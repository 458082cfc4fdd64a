// The cubewords window driven by keys: the start, the shake, building and
// submitting words on a grid typed in by hand, the end-game question, the
// saved game and the user word list.
#include <gtest/gtest.h>

#include <QTimer>

#include "CubewordsWindow.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::cubewords;
using namespace korvane::words;
using namespace korvane::testing;

namespace {

const QString kWelcome = QStringLiteral("Welcome to Korvane cubewords.");
// The prompt when there is neither a saved game nor a missed word to offer. A saved game puts the
// R sentence before the one about Q, so tests that have one compare only parts of the prompt.
const QString kIdle =
    QStringLiteral("Hit N to start a new game. Hit Shift N to manually enter the letters. Hit Q to quit the program.");

// The grid typed in by hand, row by row:
//   Q I T E
//   C A T S
//   O D L N
//   R M P U
const char* kGrid = "QITECATSODLNRMPU";
// Nine words, one short of the ten a shake needs, so with this list only a typed grid can be
// played. Six can be traced on kGrid: CAT, CATS, COD, LAD, QUIT and QUITE, worth 7 points in all.
// ACT, TIE and SAT each need a step between cubes that do not touch.
const char* kWords = "QUITE\nQUIT\nCAT\nCATS\nACT\nTIE\nSAT\nCOD\nLAD\n";

// gtest builds a new fixture for each test, so the folder is shared only by the windows opened
// within one test; that is how a saved game passes from one window to the next. The windows are
// locals of the test body and are destroyed before the folder.
class CubewordsForm : public ::testing::Test {
protected:
    // Qt needs its application object before any widget is made. The fixed seed makes the shakes
    // repeat from run to run.
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(11);
        WriteText("Dictionary/cubewords.dic", kWords);
    }
    // The observer is set through a static call and would outlast the fixture, whose
    // lastDialogTitle is handed out by address for the answers.
    void TearDown() override { ShellPresentation::SetDialogObserver(nullptr); }

    // This member hides the helper of the same name, so the call has to be qualified.
    void WriteText(const std::string& name, const std::string& text) { words::testing::WriteText(folder, name, text); }
    std::string ReadText(const std::string& name) { return words::testing::ReadText(folder, name); }

    // Returns a window that has already spoken its greeting and prompt: the 300 ms run outlasts
    // tmrStart's 200. Tests therefore clear the recorder, or look at the last text, before
    // checking what a key says.
    std::unique_ptr<CubewordsWindow> Open(bool effects = false) {
        auto w = std::make_unique<CubewordsWindow>();
        w->Start();
        w->PausePercent = 0;
        // Set after Start, so it overrides whatever the options file or the defaults gave.
        w->Options.soundEffects = effects ? 1 : 0;
        RunEventLoop(300);
        return w;
    }
    // Shift+N, the sixteen letters, Shift+N.
    void PlayManual(CubewordsWindow& w, const std::string& letters) {
        // Shift+N first opens manual entry and, once all sixteen cells are filled, starts the
        // game. The N in kGrid is typed without Shift and so counts as a letter.
        TapKey(w, 'N', ssShift);
        TypeKeys(w, letters);
        TapKey(w, 'N', ssShift);
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_EQ(w.GameState(), gs_Playing);
    }
    // Moves the cursor to a cell and adds its cube.
    void Add(CubewordsWindow& w, int row, int column) {
        // Jumps straight to the cell without arrow keys, so the only text spoken is the one for
        // Space. Nothing here checks that the cubes touch; refusing the cube is left to the
        // window.
        w.Grid.moveCursor(row, column);
        TapKey(w, VK_SPACE);
    }
    // Takes a Qt key code, where TapKey takes letters and VK codes. Call it before the key that
    // raises the question.
    void AnswerNextQuestion(int qtKey) { words::testing::AnswerQuestionsWith(qtKey, &lastDialogTitle); }

    TempProgramFolder folder;
    QString lastDialogTitle;
};

}  // namespace

TEST_F(CubewordsForm, NPressedWhileTheWelcomeIsSpokenShakesAfterIt) {
    // The fixture's nine words could never give a playable shake, and the test would wait for
    // gs_Playing in vain.
    words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "cubewords", "cubewords.dic");
    // Open is not used here, because it would run the greeting to its end before a key could be
    // pressed.
    auto w = std::make_unique<CubewordsWindow>();
    w->PausePercent = 0;
    // The key is pressed while the greeting is spoken: the window is up.
    bool shown = false;
    words::testing::StartWithAKeyDuringTheGreeting(*w, 'N', &shown);
    RecordingVoice& voice = Recorder(*w);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Playing; }, 5000))
        << voice.texts().join(" | ").toStdString() << " state " << int(w->GameState());
    EXPECT_TRUE(shown);
    // The key has to wait for both texts: the prompt still follows the welcome, and only then does
    // the shake speak.
    EXPECT_EQ(voice.texts().mid(0, 2), QStringList({kWelcome, kIdle}));
    EXPECT_FALSE(voice.cutOff().contains(kWelcome));
}

TEST_F(CubewordsForm, FirstStartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdle}));
    const auto opt = folder.read("cubewords.opt");
    ASSERT_EQ(opt.size(), 80u);
    // The byte is 1 although Open has since turned the effects off, so the record was written
    // before Open changed the option.
    EXPECT_EQ(opt[0], 1);   // sound effects
    EXPECT_EQ(opt[1], 0);   // music
    EXPECT_EQ(opt[68], 1);  // verbose
    // The two best percentages, four bytes each: the word count at 72 and the word score at 76.
    for (int i = 72; i < 80; ++i) EXPECT_EQ(opt[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(std::string(opt.begin() + 25, opt.begin() + 37), "BlackOnWhite");
}

// Each stage opens its own window over a different dictionary: too few words, no file, then a list
// large enough to play.
TEST_F(CubewordsForm, ShakeNeedsTenWordsOrSpeaksTheDictionaryMessage) {
    {
        auto w = Open();
        TapKey(*w, 'N');  // nine words can never give a grid of ten
        EXPECT_EQ(Recorder(*w).lastText(),
                  "The dictionary file Dictionary/cubewords.dic has no words that suit this game.");
        EXPECT_EQ(w->GameState(), gs_None);
    }
    QFile::remove(QString::fromStdString(folder.file("Dictionary/cubewords.dic")));
    {
        auto w = Open();
        TapKey(*w, 'N');
        EXPECT_EQ(Recorder(*w).lastText(), "Cannot find dictionary file Dictionary/cubewords.dic");
    }
    // The generated list.
    words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "cubewords", "cubewords.dic");
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, 'N');
    ASSERT_EQ(voice.texts().size(), 3);
    EXPECT_EQ(voice.texts()[0], "The cubes have been shuffled.");
    EXPECT_TRUE(voice.texts()[1].startsWith("Your target is: "));
    EXPECT_GE(w->Lists.allWords.size(), 10u);
    // The target is worked out from the window's own list, since the letters of a shaken grid are
    // not fixed in the test.
    EXPECT_EQ(voice.texts()[1], QStringLiteral("Your target is: %1 words, for a maximum word score of %2.")
                                    .arg(w->Lists.allWords.size())
                                    .arg(TotalScore(w->Lists.allWords.items())));
    EXPECT_EQ(voice.texts()[2], "Select letters to make words.");
}

TEST_F(CubewordsForm, CubesJoinOnlyWhenTheyTouch) {
    auto w = Open();
    PlayManual(*w, kGrid);
    RecordingVoice& voice = Recorder(*w);
    Add(*w, 1, 1);  // A
    EXPECT_EQ(voice.lastText(), "A.");
    // From row 1 to row 3 is a distance of two, so the cube is refused and the word stays at A, as
    // the next text shows.
    Add(*w, 3, 1);  // two rows below
    EXPECT_EQ(voice.lastText(), "Letter not connected to previous letter!");
    Add(*w, 0, 0);  // diagonal: Qu
    EXPECT_EQ(voice.lastText(), "A, Q, U.");
    // Two cubes give three letters, because the Q cube stands for QU.
    EXPECT_EQ(w->pnlCurrentWord->text(), "AQU");
    // During play A reads the cube under the cursor and does not type a letter. The cursor is
    // still on the Qu cube just added, which reads as blank while it is in the word.
    TapKey(*w, 'A');  // a used cube
    EXPECT_EQ(voice.lastText(), "Blank.");
    TapKey(*w, VK_UP, ssShift);
    EXPECT_EQ(voice.lastText(), "No cubes above.");
    w->Grid.moveCursor(1, 0);
    // Shift with an arrow reads the touching cubes on that side. Above row 1, column 0 lie only
    // columns 0 and 1 of row 0, as column -1 is off the grid.
    TapKey(*w, VK_UP, ssShift);  // at the edge two cubes: Qu used, I
    EXPECT_EQ(voice.lastText(), "Blank, I.");
    // Column 1 is read from row 0 to row 2: I, then the used A as blank, then D.
    TapKey(*w, VK_RIGHT, ssShift);  // elsewhere three
    EXPECT_EQ(voice.lastText(), "I, Blank, D.");
    TapKey(*w, VK_BACK);  // the cubes come back in reverse order
    // Backspace takes the whole Qu cube off, not just the U, and puts the cursor back on its cell.
    EXPECT_EQ(w->Grid.cursor(), (GridCell{0, 0}));
    EXPECT_EQ(voice.lastText(), "A.");
    TapKey(*w, VK_BACK);
    TapKey(*w, VK_BACK);
    EXPECT_EQ(voice.lastText(), "No letters to delete.");
    // Every cube is back in place; letters() gives the Q cube as a single Q, so it matches the
    // typed string.
    EXPECT_EQ(w->Grid.letters(), kGrid);
    // Deleting the A left the cursor at row 1, column 1, so the first Up reaches row 0 and the
    // second meets the edge.
    TapKey(*w, VK_UP);
    TapKey(*w, VK_UP);
    EXPECT_EQ(voice.lastText(), "Top edge.");
}

TEST_F(CubewordsForm, SubmittingWords) {
    auto w = Open();
    PlayManual(*w, kGrid);
    RecordingVoice& voice = Recorder(*w);
    // CAT, kept with Shift+Enter, then CATS.
    Add(*w, 1, 0);
    Add(*w, 1, 1);
    Add(*w, 1, 2);
    voice.clear();
    // Shift+Enter submits but leaves the cubes in the word, and so the letters are spelled again
    // at the end. That lets S be added next to turn CAT into CATS.
    TapKey(*w, VK_RETURN, ssShift);
    EXPECT_EQ(voice.texts(), QStringList({"New word.", "cat", "C, A, T."}));
    Add(*w, 1, 3);
    TapKey(*w, VK_NUMPAD0);
    // Index 3 is the spelling spoken when S was added, so the texts of the submission start at 4.
    EXPECT_EQ(voice.texts().mid(4, 2), QStringList({"New word.", "cats"}));
    EXPECT_EQ(w->Grid.letters(), kGrid);  // the cubes are back
    // CAT again.
    Add(*w, 1, 0);
    Add(*w, 1, 1);
    Add(*w, 1, 2);
    TapKey(*w, VK_RETURN);
    EXPECT_TRUE(voice.texts().contains("cat, already found."));
    // A two-letter non-word is unknown and kept out of the unknown list; a
    // longer one goes in.
    Add(*w, 1, 1);
    Add(*w, 1, 2);
    voice.clear();
    TapKey(*w, VK_RETURN);
    // The recorder was cleared after the cubes were added, so this spelling comes from the
    // submission itself: an unknown word is spelled, while a known one is spoken as a word.
    EXPECT_EQ(voice.texts().mid(0, 2), QStringList({"A, T.", "Word unknown."}));
    Add(*w, 1, 2);
    Add(*w, 1, 1);
    Add(*w, 1, 0);
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(w->Lists.unknownWords.items(), std::vector<std::string>{"TAC"});
    // QUITE: the Qu cube counts two letters.
    for (int c = 0; c < 4; ++c) Add(*w, 0, c);
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.texts().mid(0, 2), QStringList({"New word.", "quite"}));
    TapKey(*w, VK_F4, ssShift);
    // CAT and CATS give 1 each and QUITE, counted as five letters, gives 2. Of the grid's 7 points
    // that is 400 / 7, or 57 percent with the fraction dropped.
    EXPECT_EQ(voice.lastText(), QStringLiteral("You have scored 4 points, out of a possible %1, or %2 percent.")
                                    .arg(TotalScore(w->Lists.allWords.items()))
                                    .arg(400 / TotalScore(w->Lists.allWords.items())));
    TapKey(*w, VK_F4);
    // CAT submitted twice counts once, so there are 3 words of 6, or 50 percent. The cast keeps
    // the division in int.
    EXPECT_EQ(voice.lastText(), QStringLiteral("You have made 3 words, out of a possible %1, or %2 percent.")
                                    .arg(w->Lists.allWords.size())
                                    .arg(300 / static_cast<int>(w->Lists.allWords.size())));
    // F3 speaks the last word; Shift+F3 spells it; Alt+F3 phonetically.
    TapKey(*w, VK_F3);
    EXPECT_EQ(voice.lastText(), "quite");
    TapKey(*w, VK_F3, ssShift);
    EXPECT_EQ(voice.lastText(), "Q, U, I, T, E.");
    TapKey(*w, VK_F3, ssAlt);
    EXPECT_EQ(voice.lastText(), "Quebec, Uniform, India, Tango, Echo.");
}

TEST_F(CubewordsForm, TheLastWordSolvesTheGrid) {
    // Both words lie on kGrid, so making them empties the list of words still to find and the game
    // ends with no question asked.
    WriteText("Dictionary/cubewords.dic", "QUITE\nCAT\n");
    auto w = Open();
    PlayManual(*w, kGrid);
    for (int c = 0; c < 3; ++c) Add(*w, 1, c);
    TapKey(*w, VK_RETURN);
    for (int c = 0; c < 4; ++c) Add(*w, 0, c);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(w->GameState(), gs_GameOver);
    // The order is part of the check: the word, the congratulations, the two records, then the
    // prompt. Both results are 100 percent against stored bests of zero, and with no missed words
    // the prompt is plain kIdle.
    EXPECT_EQ(voice.texts(),
              QStringList({"New word.", "quite", "Congratulations! You have completely solved the grid.",
                           "You have beaten your highest word count percentage!",
                           "You have beaten your highest word score percentage!", kIdle}));
    // The low byte of the best word count percentage, enough to hold 100.
    EXPECT_EQ(folder.read("cubewords.opt")[72], 100);
}

TEST_F(CubewordsForm, EndGameQuestion) {
    // Sound effects are on here because the test also checks which sound is played.
    auto w = Open(true);
    PlayManual(*w, kGrid);
    RecordingVoice& voice = Recorder(*w);
    AnswerNextQuestion(Qt::Key_N);
    TapKey(*w, 'E');
    EXPECT_EQ(voice.lastText(), "Continue to find words.");
    // The press of N was used up by the question, and only its release reaches the window. It must
    // not be taken for the N command.
    ReleaseKey(*w, 'N');  // the answer's release starts nothing
    EXPECT_EQ(w->GameState(), gs_Playing);
    TapKey(*w, 'N');
    EXPECT_EQ(voice.lastText(),
              "You cannot begin a new game while you are playing a game. Hit the E key to end this game.");

    AnswerNextQuestion(Qt::Key_Y);
    SoundRecorder(*w).clear();
    voice.clear();
    TapKey(*w, 'E');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameOver"}));
    EXPECT_EQ(voice.texts().at(1), "You have chosen to end the game.");
    EXPECT_TRUE(voice.lastText().contains("Hit X to examine a list of the words you missed. "));
    TapKey(*w, 'X');
    // CAT is first in the sorted list. ACT would sort before it, but its C and T do not touch on
    // this grid, so it is not a missed word.
    EXPECT_EQ(voice.lastText(), "CAT");
    TapKey(*w, VK_DOWN);
    EXPECT_EQ(voice.lastText(), "CATS");
    // While the list is open Q is a letter to search for; it does not quit.
    TapKey(*w, 'Q');  // a letter jumps to the next word beginning with it
    EXPECT_EQ(voice.lastText(), "QUIT");
    TapKey(*w, VK_F3, ssShift);
    EXPECT_EQ(voice.lastText(), "Q, U, I, T.");
    TapKey(*w, VK_F5);
    EXPECT_EQ(voice.lastText(), "Hit Escape to finish examining the missed words list.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_TRUE(voice.lastText().startsWith("Hit N to start a new game."));
    // W after a game without words made.
    TapKey(*w, 'W');
    EXPECT_EQ(voice.lastText(), "There are no words in the list.");
    EXPECT_EQ(w->GameState(), gs_GameOver);
}

// Three windows use the same folder in turn: the first saves, the second resumes and quits, the
// third resumes and ends the game.
TEST_F(CubewordsForm, SaveRezoomAndTheFileGoesWhenTheResumedGameEnds) {
    {
        auto w = Open();
        PlayManual(*w, kGrid);
        for (int c = 0; c < 3; ++c) Add(*w, 1, c);
        TapKey(*w, VK_RETURN);
        Add(*w, 2, 0);  // half a word: its cube goes back
        // Q is refused because the game has changed since it began; compare the resumed game
        // below, where nothing has.
        TapKey(*w, 'Q');
        EXPECT_TRUE(Recorder(*w).lastText().startsWith("You cannot quit while a game is in progress."));
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(),
                  "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit "
                  "Shift N to manually enter the letters. Hit R to re-zoom your saved game. Hit Q to quit the "
                  "program.");
        EXPECT_EQ(w->GameState(), gs_None);
    }
    const std::string saved = ReadText("cubewords.gam");
    // The first line is the version letter. The grid is saved whole, with the O of the half-made
    // word back in its cell.
    EXPECT_EQ(saved.substr(0, std::string("C\r\n[LETTER CUBES]\r\nQITECATSODLNRMPU\r\n[ALL WORDS]\r\n").size()),
              "C\r\n[LETTER CUBES]\r\nQITECATSODLNRMPU\r\n[ALL WORDS]\r\n");
    EXPECT_NE(saved.find("[WORDS]\r\nCAT\r\n[MISSED WORDS]"), std::string::npos);
    EXPECT_TRUE(saved.ends_with("[END OF FILE]\r\n"));

    {
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        EXPECT_TRUE(voice.lastText().contains("Hit R to re-zoom your saved game. "));
        voice.clear();
        TapKey(*w, 'R');
        EXPECT_EQ(voice.texts().at(0), "Your game has been re-zoomed. Get ready to play.");
        EXPECT_EQ(w->GameState(), gs_Playing);
        EXPECT_EQ(w->Lists.words.items(), std::vector<std::string>{"CAT"});
        EXPECT_EQ(w->Grid.letters(), kGrid);
        TapKey(*w, 'Q');  // nothing changed since the rezoom: Q quits at once
        EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Cubewords.");
    }

    // Quitting the resumed game left its file in place, so R works once more here.
    auto again = Open();
    TapKey(*again, 'R');
    AnswerNextQuestion(Qt::Key_Y);
    TapKey(*again, 'E');
    // Ending a resumed game also does away with its save, so it cannot be resumed again.
    EXPECT_TRUE(ReadText("cubewords.gam").empty());
    // Each refusal is followed by the prompt of the state the game is in.
    auto refusedWith = [&](const QString& refusal) {
        Recorder(*again).clear();
        TapKey(*again, 'R');
        const QStringList said = Recorder(*again).texts();
        ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
        EXPECT_EQ(said[0], refusal);
        EXPECT_TRUE(said[1].startsWith("Hit N to start a new game. ")) << said[1].toStdString();
        EXPECT_TRUE(said[1].endsWith("Hit Q to quit the program."));
    };
    refusedWith("There is no game to re-zoom.");
    // Dropping three characters removes the C and its line end, so the version line is all that
    // differs from a good file.
    WriteText("cubewords.gam", "B\r\n" + saved.substr(3));
    refusedWith("The game cannot be re-zoomed because the version number is incorrect.");
    // The version is right, but there are four letters in place of sixteen and the later sections
    // are absent.
    WriteText("cubewords.gam", "C\r\n[LETTER CUBES]\r\nQITE\r\n");
    refusedWith("The game cannot be re-zoomed.");
    EXPECT_EQ(again->GameState(), gs_GameOver);
}

TEST_F(CubewordsForm, UnknownWordsGoToTheUserDictionary) {
    auto w = Open();
    PlayManual(*w, kGrid);
    RecordingVoice& voice = Recorder(*w);
    // The cubes of CAT taken from right to left, giving TAC, which is not in the dictionary.
    for (int c : {2, 1, 0}) Add(*w, 1, c);  // TAC
    TapKey(*w, VK_RETURN);
    AnswerNextQuestion(Qt::Key_Y);
    TapKey(*w, 'E');
    TapKey(*w, 'D');
    EXPECT_EQ(voice.lastText(), "TAC");
    voice.clear();
    TapKey(*w, VK_RETURN);
    // Enter on a word in this list spells it and adds it. The word then leaves the unknown list,
    // as checked below.
    EXPECT_EQ(voice.texts(), QStringList({"T, A, C.", " added to your user dictionary."}));
    EXPECT_EQ(ReadText("Dictionary/user.dic"), "TAC\n");
    EXPECT_TRUE(w->Lists.unknownWords.empty());
    TapKey(*w, VK_ESCAPE);

    // The user word is found in the next grid.
    AnswerNextQuestion(Qt::Key_Y);
    PlayManual(*w, kGrid);
    EXPECT_TRUE(w->Lists.allWords.contains("TAC"));

    // A typed grid without a word can be played and ended.
    TapKey(*w, 'E');
    // A typed grid need not have ten words, or even one, to be played.
    PlayManual(*w, "ZZZZZZZZZZZZZZZZ");
    TapKey(*w, VK_F4);
    // With no words to find the percentage is given as 0, which avoids a division by zero.
    EXPECT_EQ(voice.lastText(), "You have made 0 words, out of a possible 0, or 0 percent.");
    voice.clear();
    TapKey(*w, 'E');
    EXPECT_EQ(voice.texts().at(1), "You have chosen to end the game.");
    EXPECT_EQ(w->GameState(), gs_GameOver);
}

// A fast typist's next letter arrives while the last one is still being
// spoken: it goes into the next cell, never over the last one.
TEST_F(CubewordsForm, ManualLettersTypedQuicklyEachFillTheirOwnCell) {
    auto w = Open();
    w->PausePercent = 100;  // the tick after each letter waits its 200 ms
    TapKey(*w, 'N', ssShift);
    // PostKey queues the letters without waiting for each to be dealt with, as a fast typist
    // would.
    for (const char c : std::string("QITE")) PostKey(*w, c);
    // The fourth panel being filled is not enough: the cursor moves on in work that is put off, so
    // the wait also covers that before the cursor is checked.
    RunEventLoopUntil([&] { return !w->Panels[3]->text().isEmpty() && !HasDeferredWork(); }, 4000);
    EXPECT_EQ(w->Panels[0]->text(), "Qu");
    EXPECT_EQ(w->Panels[1]->text(), "I");
    EXPECT_EQ(w->Panels[2]->text(), "T");
    EXPECT_EQ(w->Panels[3]->text(), "E");
    // After four letters the cursor has wrapped from the end of row 0 to the start of row 1.
    EXPECT_EQ(w->Grid.cursorRow, 1);
    EXPECT_EQ(w->Grid.cursorColumn, 0);
}

TEST_F(CubewordsForm, ManualEntryKeysAndCtrlHelp) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'N', ssShift);
    EXPECT_EQ(voice.lastText(), "You can now manually enter a Cubewords puzzle.");
    TypeKeys(*w, "QITECATS");
    // Only eight of the sixteen cells are filled, so the game does not start and entry stays open.
    TapKey(*w, 'N', ssShift);
    EXPECT_EQ(voice.lastText(),
              "You must enter a letter into all 16 cells of the Cubewords grid, before you can play the game.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.lastText(),
              "You have not yet filled the grid with letters. Hit Shift E to cancel manual entry.");
    // The refused Shift+N and Escape kept the letters and the cursor, so typing goes on from the
    // ninth cell.
    TypeKeys(*w, "ODLNRMPU");
    EXPECT_EQ(voice.lastText(), "You have filled the Cubewords grid. Hit Shift N to play this game.");
    EXPECT_EQ(w->Panels[0]->text(), "Qu");
    TapKey(*w, 'E', ssShift);
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
              QStringList({"Your manual game has been cancelled.", kIdle}));
    // Ctrl with a key describes that key and does not carry it out, so Ctrl+Q below leaves the
    // window open.
    TapKey(*w, 'L', ssCtrl);
    EXPECT_EQ(voice.lastText(), "This key is not used by Korvane Cubewords.");
    TapKey(*w, 'Q', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Hit the Q key to quit Korvane Cubewords.");
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(),
              "Your highest percentage word count is 0 percent. Your highest percentage word score is 0 percent. "
              "Hit F7 again to re-set your highest score to zero.");
    // The first F7 only reads the scores and the second clears them, so one stray press loses
    // nothing.
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(), "Your highest score has been re-set to zero.");
}

// The words made are read one by one, and keys pressed meanwhile run
// between them: a word submitted then leaves the words being read as they
// were when L was pressed.
TEST_F(CubewordsForm, AWordMadeWhileTheListIsReadLeavesTheListAsItWas) {
    auto w = Open();
    PlayManual(*w, kGrid);
    for (int c = 0; c < 3; ++c) Add(*w, 1, c);  // CAT
    TapKey(*w, VK_RETURN);
    for (int c = 0; c < 4; ++c) Add(*w, 1, c);  // CATS
    TapKey(*w, VK_RETURN);
    ASSERT_EQ(w->Lists.words.size(), 2u);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    // Each text now takes 60 ms, so the timer at 10 ms fires while the first one is still being
    // spoken.
    voice.setUtteranceMs(60);
    // COD, typed while the count is spoken.
    QTimer::singleShot(10, w.get(), [&] {
        w->Grid.moveCursor(1, 0);
        // Space takes C, Down and Space take O, Right and Space take D, and Enter submits the
        // word.
        for (int vk : {VK_SPACE, VK_DOWN, VK_SPACE, VK_RIGHT, VK_SPACE, VK_RETURN}) PostKey(*w, vk);
    });
    TapKey(*w, 'L');
    RunEventLoopUntil([&] { return w->Lists.words.size() == 3 && !w->IsSpeaking() && !HasDeferredWork(); }, 3000);
    voice.setUtteranceMs(0);
    const QStringList texts = voice.texts();
    EXPECT_EQ(w->Lists.words.size(), 3u);
    EXPECT_TRUE(texts.contains("CAT.")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("CATS."));
    // The list reads words in capitals with a full stop, while a submission speaks them in small
    // letters, so this text could only come from the reading.
    EXPECT_FALSE(texts.contains("COD."));
    // A lone full stop would mean that an empty entry had been read.
    EXPECT_FALSE(texts.contains("."));
}
