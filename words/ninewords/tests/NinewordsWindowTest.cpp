// The ninewords window driven by keys and the mouse: the start, generated
// and typed puzzles, refusals, the end of a game, the unknown words, the
// saved game and closing.
#include <gtest/gtest.h>

#include <QTimer>

#include "NinewordsWindow.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::ninewords;
using namespace korvane::words;
using namespace korvane::testing;

namespace {

// The prompt expected when no game is running and no saved game exists.
const QString kIdle =
    QStringLiteral("Hit N to start a new game. Hit Shift N to manually enter the letters. Hit Q to quit the program.");

// The typed puzzle in reading order:
//   S T A
//   B E R
//   L O N
const char* kPuzzle = "STABERLON";
// The centre letter of the typed puzzle is E, so its solution is TONE, STONE and NOBLE. STAB can
// be spelled but lacks the E. The 14 letters of the solution share 1000 points, as there is no
// nine-letter word.
const char* kWords = "TONE\nSTONE\nNOBLE\nSTAB\n";

// Gives each test its own program folder with a small dictionary and helpers to drive the window
// by keys. The dictionary must be in place before Open(), because starting the window loads it.
class NinewordsForm : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs the application object before a widget is created.
        EnsureApp();
        // A fixed seed makes the generated puzzles the same on each run.
        SetProgramRandomSeed(5);
        WriteText("Dictionary/ninewords.dic", kWords);
    }
    // The observer is set through a static call, so it is cleared here to keep one test's answers
    // out of the next.
    void TearDown() override { ShellPresentation::SetDialogObserver(nullptr); }

    void WriteText(const std::string& name, const std::string& text) { words::testing::WriteText(folder, name, text); }
    std::string ReadText(const std::string& name) { return words::testing::ReadText(folder, name); }
    // Call this before Open(). The default list has no nine-letter word, so no puzzle can be
    // generated from it.
    void UseGeneratedList() { words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "ninewords", "ninewords.dic"); }

    // The options are changed after Start(), so the loaded or default values don't overwrite them.
    // Spoken texts from the start remain in the recorder, and tests that count texts clear it
    // first.
    std::unique_ptr<NinewordsWindow> Open(bool effects = false, bool verbose = false) {
        auto w = std::make_unique<NinewordsWindow>();
        w->Start();
        w->show();
        w->PausePercent = 0;
        w->Options.soundEffects = effects ? 1 : 0;
        w->Options.verbose = verbose ? 1 : 0;
        RunEventLoop(100);
        return w;
    }
    // The first Shift+N opens the letter entry and the second starts play. The assertion returns
    // from this helper alone, so the calling test carries on after a failure.
    void PlayManual(NinewordsWindow& w, const std::string& letters) {
        TapKey(w, 'N', ssShift);
        TypeKeys(w, letters);
        TapKey(w, 'N', ssShift);
        ASSERT_EQ(w.GameState(), gs_Playing);
    }
    // Moves the cursor to the cells in turn, adding each letter, then Enter.
    void Submit(NinewordsWindow& w, std::initializer_list<std::pair<int, int>> cells, ShiftState s = ssNone) {
        for (auto [r, c] : cells) {
            // Places the cursor directly instead of using arrow keys, so the recorder holds the
            // added letters without any cell announcements between them.
            w.Grid.moveCursor(r, c);
            TapKey(w, VK_SPACE);
        }
        TapKey(w, VK_RETURN, s);
    }
    // The answer stays in force until another call replaces it: one call with Y can serve both the
    // start of a puzzle and its end.
    void AnswerNextQuestion(int qtKey) { words::testing::AnswerQuestionsWith(qtKey, &lastDialogTitle); }

    TempProgramFolder folder;
    QString lastDialogTitle;
};

// Cells of the typed puzzle.
constexpr std::pair<int, int> S{0, 0}, T{0, 1}, A{0, 2}, B{1, 0}, E{1, 1}, R{1, 2}, L{2, 0}, O{2, 1}, N{2, 2};

}  // namespace

TEST_F(NinewordsForm, StartLoadsTheDictionaryAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Please wait while the dictionary is loaded.",
                                                 "Welcome to Korvane Ninewords.", kIdle}));
    const auto opt = folder.read("ZYM.opt");
    ASSERT_EQ(opt.size(), 88u);
    // Open() has already switched both options off in memory, yet the file holds 1 for each, so it
    // was written during the start, before that change.
    EXPECT_EQ(opt[0], 1);   // sound effects
    EXPECT_EQ(opt[68], 1);  // verbose
    EXPECT_EQ(opt[69], 1);  // average number of words
    // The highest score and the two game counters fill bytes 72 to 87 and start at zero.
    for (int i = 72; i < 88; ++i) EXPECT_EQ(opt[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(w->windowTitle(), "Korvane Ninewords 1.0a");
}

TEST_F(NinewordsForm, GeneratedPuzzlesFitTheGameType) {
    UseGeneratedList();
    auto w = Open(true, true);
    RecordingVoice& voice = Recorder(*w);
    // The first try declines the game type, so no puzzle may start and the player is told how to
    // change it.
    AnswerNextQuestion(Qt::Key_N);
    TapKey(*w, 'N');
    EXPECT_EQ(lastDialogTitle, "Confirm game type");
    EXPECT_EQ(voice.lastText(), "Use F 11 to change the setting of the game type option.");
    // N answered the question, and its release then reaches the window. That release must not
    // start a game.
    ReleaseKey(*w, 'N');
    EXPECT_EQ(w->GameState(), gs_None);

    AnswerNextQuestion(Qt::Key_Y);
    voice.clear();
    // Both recorders are emptied so the positions and sounds checked below belong to this start
    // alone.
    SoundRecorder(*w).clear();
    TapKey(*w, 'N');
    ASSERT_EQ(w->GameState(), gs_Playing);
    EXPECT_EQ(voice.texts().at(1), "Please wait while your puzzle is generated.");
    EXPECT_TRUE(voice.texts().at(2).startsWith("Fair: "));  // verbose: the thresholds
    EXPECT_EQ(voice.lastText(), QStringLiteral("Target letter, %1").arg(QChar(w->TargetLetter)));
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart"}));
    TapKey(*w, VK_F4);
    const int total = static_cast<int>(w->Lists.allWords.size());
    EXPECT_EQ(voice.lastText(),
              QStringLiteral("You have made 0 words out of a possible %1. For a score of 0 points.").arg(total));
    // An average puzzle has 26 to 60 words, and the type with the most words starts at 61, as
    // checked at the end.
    EXPECT_GE(total, 26);
    EXPECT_LE(total, 60);
    // With Alt, F4 reads the thresholds instead of the count and score.
    TapKey(*w, VK_F4, ssAlt);
    EXPECT_EQ(voice.lastText(), QString::fromStdString(ThresholdsText(SetRatingThresholds(total))));

    TapKey(*w, 'E');  // Y answers
    // The game ends through a timer, so the state changes after the key has been handled and the
    // event loop must run.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    // One step from average gives most, so two taps making a single step show that the first
    // leaves the type as it is.
    TapKey(*w, VK_F11);
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "Game type is set to generate the most words.");
    // The changed type is in the options file at once, without closing the window.
    EXPECT_EQ(folder.read("ZYM.opt")[69], 0);
    TapKey(*w, 'N');
    ASSERT_EQ(w->GameState(), gs_Playing);
    EXPECT_GE(w->Lists.allWords.size(), 61u);
}

TEST_F(NinewordsForm, RefusedWordsAndTheUnknownList) {
    auto w = Open();
    PlayManual(*w, kPuzzle);
    RecordingVoice& voice = Recorder(*w);
    TapKey(*w, 'T');
    EXPECT_EQ(voice.lastText(), "Target letter is: 'E'.");
    Submit(*w, {T, O, E});
    EXPECT_TRUE(voice.texts().contains("Words must be 4 letters or more."));
    // Plain Enter clears the refused word, so the next one starts empty.
    Submit(*w, {S, T, A, B});
    EXPECT_TRUE(voice.texts().contains("Word does not contain the target letter."));
    voice.clear();
    Submit(*w, {T, O, N, E, S});
    // The letters as they are added, then the word spelled and the answer.
    EXPECT_EQ(voice.texts().mid(5, 2),
              QStringList({"T, O, N, E, S.", "Plurals and verb forms ending in S are not allowed."}));
    voice.clear();
    // TONES is now in the unknown list, so the second refusal is the general one instead of the
    // rule about S.
    Submit(*w, {T, O, N, E, S});  // the same word again
    EXPECT_EQ(voice.texts().mid(5, 2), QStringList({"T, O, N, E, S.", "Word unknown."}));
    Submit(*w, {B, E, S, T});
    // The list is sorted and holds TONES once although it was sent twice. TOE and STAB were
    // refused for reasons that keep them out.
    EXPECT_EQ(w->Lists.unknownWords.items(), (std::vector<std::string>{"BEST", "TONES"}));

    // Shift+Enter keeps the word; F5 counts what is left.
    voice.clear();
    Submit(*w, {T, O, N, E}, ssShift);
    EXPECT_EQ(voice.texts(), QStringList({"T.", "T, O.", "T, O, N.", "T, O, N, E.", "New word.", "tone",
                                          "T, O, N, E."}));
    TapKey(*w, VK_F5);
    EXPECT_EQ(voice.lastText(), "Words still to find: 2, 5 letter words.");
    // There is still a word to cancel because Shift+Enter left it on the grid.
    TapKey(*w, VK_BACK, ssShift);
    EXPECT_EQ(voice.lastText(), "Word cancelled.");
    TapKey(*w, VK_RIGHT, ssShift);  // to the edge without a sound
    // The last letter, E, was taken in row 1, but the cursor ends in row 0, so it had gone back to
    // the top row before this key.
    EXPECT_EQ(w->Grid.cursor(), (GridCell{0, 2}));
    TapKey(*w, VK_RIGHT);
    EXPECT_EQ(voice.lastText(), "Right edge of grid.");

    AnswerNextQuestion(Qt::Key_Y);
    TapKey(*w, 'E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    // With 3 words, 40 and 60 percent are 1.2 and 1.8, both rounded down to 1, and 80 percent
    // gives 2. One word therefore already reaches Very good.
    EXPECT_TRUE(voice.texts().contains(
        "You have chosen to end the game. You found 1 words out of a possible 3. This rates you as VERY GOOD"));
    // D: TONES asks first; No keeps it out, Yes adds it.
    TapKey(*w, 'D');
    EXPECT_EQ(voice.lastText(), "BEST");
    TapKey(*w, VK_DOWN);
    EXPECT_EQ(voice.lastText(), "TONES");
    AnswerNextQuestion(Qt::Key_N);
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(lastDialogTitle, "Confirmation");
    EXPECT_EQ(voice.lastText(), "The word has not been added.");
    // Releases the key that answered No, before the next question is set up.
    ReleaseKey(*w, 'N');
    AnswerNextQuestion(Qt::Key_Y);
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.texts().mid(1, 2), QStringList({"T, O, N, E, S.", " added to your user dictionary."}));
    // The user dictionary is written as soon as the word is accepted.
    EXPECT_EQ(ReadText("Dictionary/ninewordsUser.dic"), "TONES\n");
    TapKey(*w, VK_RETURN);  // BEST: no question, and the list is empty now
    EXPECT_TRUE(voice.texts().contains("You have emptied the Unknown words list."));
    // BEST was added second but stands first, so the file is kept in sorted order.
    EXPECT_EQ(ReadText("Dictionary/ninewordsUser.dic"), "BEST\nTONES\n");
    // Emptying the list also ends its examination, so keys no longer act on it.
    EXPECT_EQ(w->Examined(), ExaminedList::None);
}

TEST_F(NinewordsForm, SolvingATypedPuzzleIsAPerfectScore) {
    auto w = Open(true, true);
    PlayManual(*w, kPuzzle);
    Submit(*w, {T, O, N, E});
    Submit(*w, {N, O, B, L, E});
    // Leaves just the sounds of the last word and of the end of the game.
    SoundRecorder(*w).clear();
    Submit(*w, {S, T, O, N, E});
    EXPECT_EQ(w->GameState(), gs_Playing);  // the end comes 100 ms later
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"NewWord", "GridSolved"}));
    RecordingVoice& voice = Recorder(*w);
    const QStringList said = voice.texts();
    // The result is the text before last, because the prompt for the next game follows it.
    EXPECT_EQ(said.at(said.size() - 2),
              "Congratulations! You have completely solved the puzzle. This rates you as a Super Genius! You have now "
              "made one perfect score, in a total of 1 games played. Your highest score has been automatically reset "
              "to zero.");
    // A perfect game is counted separately and the highest score goes back to 0 instead of 1000.
    // One F7 just reads the statistics, and a second one would reset them.
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(),
              "Your highest score to date is 0 points. You have made one perfect score of 1000 points, in a total of "
              "1 games played. Hit F7 again to re-set your game statistics to zero.");
}

TEST_F(NinewordsForm, APuzzleWithoutASolutionEndsAsAGameEnded) {
    auto w = Open();
    // No word in the list fits these letters, but a typed puzzle may still be played.
    PlayManual(*w, "ZZZZZZZZZ");
    TapKey(*w, VK_F4);
    EXPECT_EQ(Recorder(*w).lastText(), "You have made 0 words out of a possible 0. For a score of 0 points.");
    AnswerNextQuestion(Qt::Key_Y);
    TapKey(*w, 'E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_TRUE(Recorder(*w).texts().contains(
        "You have chosen to end the game. You found 0 words out of a possible 0. This rates you as None"));
    // Finding 0 of 0 words must not count as solving the puzzle, though the game is counted as
    // played.
    EXPECT_EQ(w->GameOptions.PerfectScores, 0);
    EXPECT_EQ(w->GameOptions.GamesPlayed, 1);
}

TEST_F(NinewordsForm, MouseOnTheLetterPanels) {
    auto w = Open();
    PlayManual(*w, kPuzzle);
    RecordingVoice& voice = Recorder(*w);
    QTest::mouseClick(w->Panels[1], Qt::LeftButton);  // T
    // A click takes the letter and speaks it without the full stop that follows a letter added
    // with Space.
    EXPECT_EQ(voice.lastText(), "T");
    // Panels are numbered row by row, 3 * row + column, so O at row 2, column 1 is panel 7.
    for (int p : {7, 8, 4}) QTest::mouseClick(w->Panels[static_cast<std::size_t>(p)], Qt::LeftButton);  // O N E
    EXPECT_EQ(w->Grid.word(), "TONE");
    QTest::mouseClick(w->Panels[4], Qt::RightButton);  // the last letter goes back
    EXPECT_EQ(w->Grid.word(), "TON");
    EXPECT_EQ(voice.lastText(), "T, O, N.");
    QTest::mouseClick(w->Panels[4], Qt::LeftButton);
    // T is already in the word, so its panel is empty.
    QTest::mouseClick(w->Panels[1], Qt::LeftButton);  // an empty panel submits
    EXPECT_TRUE(voice.texts().contains("tone"));
    EXPECT_EQ(w->Lists.words.items(), std::vector<std::string>{"TONE"});
}

TEST_F(NinewordsForm, SavedGameResumesAgainAndAgainAndClosingRules) {
    {
        // This window is destroyed at the end of the block, so the second one can know the game
        // just from the file.
        auto w = Open();
        PlayManual(*w, kPuzzle);
        Submit(*w, {T, O, N, E});
        w->close();  // closing during play does nothing
        EXPECT_TRUE(w->isVisible());
        TapKey(*w, 'Q');
        EXPECT_EQ(Recorder(*w).lastText(), "You cannot quit while a game is in progress. Hit E to end this game.");
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(),
                  "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit R "
                  "to re-zoom your saved game. Hit Q to quit the program.");
    }
    const std::string saved = ReadText("ninewords.gam");
    // The first line is the version mark. The solution follows the letters in sorted order, with
    // CR LF line ends.
    EXPECT_TRUE(saved.starts_with("A\r\n[TARGET LETTERS]\r\nSTABERLON\r\n[ALL WORDS]\r\nNOBLE\r\nSTONE\r\nTONE\r\n"));
    auto w = Open();
    // Resuming twice shows that neither reading the saved game nor ending the resumed one changes
    // or removes the file.
    for (int round = 0; round < 2; ++round) {
        TapKey(*w, 'R');
        ASSERT_EQ(w->GameState(), gs_Playing);
        EXPECT_EQ(w->Grid.letters(), kPuzzle);
        EXPECT_EQ(w->Lists.words.items(), std::vector<std::string>{"TONE"});
        // TONE has 4 of the 14 letters in the solution, 4 * 1000 / 14 = 285.7, shown as 286. Both
        // sides are rounded because the score is a fraction.
        EXPECT_EQ(RoundedScore(w->Score), RoundedScore(4 * 1000.0 / 14));
        EXPECT_EQ(w->TargetLetter, 'E');
        AnswerNextQuestion(Qt::Key_Y);
        TapKey(*w, 'E');
        ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
        EXPECT_EQ(ReadText("ninewords.gam"), saved);
    }
    w->close();  // after a game: how to quit
    EXPECT_EQ(Recorder(*w).lastText(), "Hit Q to quit the program.");
    EXPECT_TRUE(w->isVisible());
    // Each refusal is followed by the prompt of the state the game is in.
    auto refusedWith = [&](const QString& refusal) {
        Recorder(*w).clear();
        TapKey(*w, 'R');
        const QStringList said = Recorder(*w).texts();
        // Checked before the texts are indexed. A failure here leaves the lambda, not the test.
        ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
        EXPECT_EQ(said[0], refusal);
        // The middle of the prompt is left open, since it may also offer to resume a saved game.
        EXPECT_TRUE(said[1].startsWith("Hit N to start a new game. ")) << said[1].toStdString();
        EXPECT_TRUE(said[1].endsWith("Hit Q to quit the program."));
    };
    // Replaces the 3 characters of the version line, A with CR LF, and keeps the rest valid, so
    // the version alone causes the refusal.
    WriteText("ninewords.gam", "C\r\n" + saved.substr(3));
    refusedWith("The game cannot be re-zoomed because the version number is incorrect.");
    QFile::remove(QString::fromStdString(folder.file("ninewords.gam")));
    refusedWith("The game cannot be re-zoomed.");
    TapKey(*w, 'Q');
    EXPECT_EQ(Recorder(*w).lastText(), "Thank you for playing Korvane Ninewords.");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(NinewordsForm, NPressedWhileTheWelcomeIsSpokenStartsAPuzzleAfterIt) {
    UseGeneratedList();
    // The answer is set before the start, because the question comes while the event loop runs.
    // Open() can't be used here, as the key has to arrive during Start().
    AnswerNextQuestion(Qt::Key_Y);
    auto w = std::make_unique<NinewordsWindow>();
    w->PausePercent = 0;
    // The key is pressed while the greeting is spoken: the window is up.
    bool shown = false;
    words::testing::StartWithAKeyDuringTheGreeting(*w, 'N', &shown, 350);  // after "Please wait ..."
    RecordingVoice& voice = Recorder(*w);
    // The long limit leaves time for the greeting and for generating the puzzle.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Playing; }, 10000));
    EXPECT_TRUE(shown);
    const QStringList said = voice.texts();
    // The key waits until the greeting and prompt have been spoken, and the question follows them.
    EXPECT_EQ(said.mid(0, 3), QStringList({"Please wait while the dictionary is loaded.",
                                           "Welcome to Korvane Ninewords.", kIdle}));
    EXPECT_EQ(lastDialogTitle, "Confirm game type");
    EXPECT_FALSE(voice.cutOff().contains("Welcome to Korvane Ninewords."));
}

TEST_F(NinewordsForm, MissingDictionaryAndCtrlHelp) {
    // SetUp() has written the file, so it is removed before the window loads it.
    QFile::remove(QString::fromStdString(folder.file("Dictionary/ninewords.dic")));
    auto w = Open();
    TapKey(*w, 'N');
    EXPECT_EQ(Recorder(*w).lastText(), "Cannot find dictionary file Dictionary/ninewords.dic");
    EXPECT_EQ(w->GameState(), gs_None);
    // With Ctrl a key is explained instead of carried out, which also works without a game.
    TapKey(*w, 'T', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "Hit the T key when playing a game, to hear the Target letter.");
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "This key is not used by Korvane Ninewords.");
    TapKey(*w, 'T');
    EXPECT_EQ(Recorder(*w).lastText(), "You are not playing a game. No Target letter is defined.");
}

// L reads the words made to the end; a key pressed meanwhile is handled
// after the list.
TEST_F(NinewordsForm, AKeyPressedWhileTheWordsMadeAreReadComesAfterThem) {
    auto w = Open();
    PlayManual(*w, kPuzzle);
    Submit(*w, {T, O, N, E});
    Submit(*w, {N, O, B, L, E});
    ASSERT_EQ(w->Lists.words.size(), 2u);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    // Each text now takes 60 ms. With no duration the list would be finished before the key
    // arrives at 10 ms.
    voice.setUtteranceMs(60);
    QTimer::singleShot(10, w.get(), [&] { PostKey(*w, VK_F5); });
    TapKey(*w, 'L');
    // Waiting for the fourth text alone is not enough: speech and deferred work must also be over
    // before the texts are compared.
    RunEventLoopUntil([&] { return voice.texts().size() >= 4 && !w->IsSpeaking() && !HasDeferredWork(); }, 3000);
    voice.setUtteranceMs(0);
    const QStringList texts = voice.texts();
    ASSERT_EQ(texts.size(), 4) << texts.join(" | ").toStdString();
    // NOBLE is read before TONE although it was made later, since the words made are kept sorted.
    EXPECT_EQ(texts.mid(0, 3), QStringList({"You have made the following 2 words. ", "NOBLE.", "TONE."}));
    EXPECT_TRUE(texts[3].startsWith("Words still to find: ")) << texts[3].toStdString();
}
