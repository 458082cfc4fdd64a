// The anagram window driven by keys: the start, moves and answers, hints,
// skips, a whole game with its statistics, the saved game and the
// questions.
#include <gtest/gtest.h>

#include <limits>

#include "AnagramWindow.h"
#include "RecordCases.h"
#include "ShellPresentation.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::anagrammer;
using namespace korvane::testing;

namespace {

// The prompt while no game is on and the difficulty is still the default Easy. Tests that switch
// to Hard or Intermediate write out their own.
const QString kIdle = QStringLiteral("Hit N to start a new Easy game. Hit Q to quit the program.");

// Every test gets its own program folder with a generated word list. Windows opened one after
// another within a test share that folder, so options and saved games pass from one to the next.
class AnagramForm : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // A fixed seed repeats the same draws on each run, so a test that shifts a letter and
        // expects a non-word does not meet a real word now and then.
        SetProgramRandomSeed(31);
        words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "anagrammer", "YEL.dic");
    }
    // The observer and the seed are set outside the fixture object and would otherwise carry over
    // into the next test.
    void TearDown() override {
        ShellPresentation::SetDialogObserver({});
        ClearProgramRandomSeed();
    }

    std::unique_ptr<AnagramWindow> Open(bool effects = false) {
        auto w = std::make_unique<AnagramWindow>();
        // Shortened before Start, so that no pause between jumbles, rounds or final messages runs
        // at its full length in a test.
        for (GameTimer* t : {&w->tmrNextWord, &w->tmrEndRound, &w->tmrFinalizeEntry, &w->tmrGameOver})
            t->setInterval(5);
        w->Start();
        w->show();
        // Set after Start, so it overrides whatever value the options had by then.
        w->Options.soundEffects = effects ? 1 : 0;
        return w;
    }
    // Returns what was spoken since the last call and empties the recorder. Tests also call it
    // just to discard earlier speech before the step they check.
    QStringList Said(AnagramWindow& w) {
        QStringList t = Recorder(w).texts();
        Recorder(w).clear();
        return t;
    }
    // The solution typed in and placed; the judgement waited for.
    void TypeSolution(AnagramWindow& w) {
        // Shift+Enter opens the typed entry and the plain Enter submits it. The wait ends as soon
        // as the judgement is over, which can be before the next jumble is ready, so callers wait
        // for that themselves.
        TapKey(w, VK_RETURN, ssShift);
        TypeKeys(w, w.Game.G.Solution);
        TapKey(w, VK_RETURN);
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() != gs_PlacingSolution; }, 2000));
    }
    // A failed ASSERT in this helper leaves only the helper; the test goes on and its later checks
    // fail too.
    void WaitForArranging(AnagramWindow& w) {
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_Arranging; }, 2000));
    }

    // Belongs to the fixture, so it outlives the windows, which are locals of the test bodies.
    TempProgramFolder folder;
};

}  // namespace

TEST_F(AnagramForm, StartAndFirstJumble) {
    auto w = Open(true);
    EXPECT_EQ(w->windowTitle(), "Korvane Anagrammer");
    EXPECT_EQ(Said(*w), QStringList({"Welcome to Korvane Anagrammer", kIdle}));
    const auto opt = folder.read("YEL.opt");
    ASSERT_EQ(opt.size(), 148u);
    // Difficulty is stored here as one byte: 0 for Easy, and 1 once F11 has moved it to
    // Intermediate in a later test.
    EXPECT_EQ(opt[68], 3);
    EXPECT_EQ(opt[72], 0);
    // Text is stored behind a length byte, and the name has 12 characters.
    EXPECT_EQ(opt[24], 12);    // "BlackOnWhite"
    EXPECT_EQ(opt[52], 0xFF);  // its white face

    TapKey(*w, 'N');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart"}));
    EXPECT_EQ(Said(*w), QStringList({"A new Easy game has been started.", "Round 1. Jumble 1. 5 letters.",
                                     QString(QChar(w->Game.G.Jumble[0])) + ". "}));
    EXPECT_EQ(w->JumblePanels->panel(1)->text(), QString(QChar(w->Game.G.Jumble[0])));
    // Panels count from 1 while the Jumble string counts from 0. With 5 letters, panel 6 is the
    // first one that must stay hidden.
    EXPECT_FALSE(w->JumblePanels->panel(6)->isVisible());
    SoundRecorder(*w).clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"IllegalAction"}));
    EXPECT_EQ(Said(*w), QStringList({"You must move a letter before you can submit a solution. Try again."}));
    TapKey(*w, VK_F3);
    EXPECT_TRUE(Recorder(*w).lastText().endsWith("5 letters. "));
    TapKey(*w, 'N');
    EXPECT_EQ(Recorder(*w).lastText(), "You are already playing a game. Hit E to end the game without scoring.");
}

TEST_F(AnagramForm, AnswersAndTheirPoints) {
    auto w = Open(true);
    TapKey(*w, 'N');
    TJumbleGame& g = w->Game.G;
    const std::string s = g.Solution;
    // A wrong arrangement costs 5 once.
    TapKey(*w, VK_RIGHT, ssShift);
    const std::string wrong = g.Jumble;
    // If the shifted letters happened to spell a word, the checks below would exercise the wrong
    // answer path, so the test stops here instead.
    ASSERT_FALSE(w->Lists.contains(wrong));
    Said(*w);
    SoundRecorder(*w).clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"AnswerWrong"}));
    EXPECT_EQ(Said(*w), QStringList({QString::fromStdString(wrong) + ". Word not in dictionary! Try again."}));
    EXPECT_EQ(g.Score, -5);
    // Submitting the same wrong arrangement again must not take another 5 points.
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(g.Score, -5);
    EXPECT_EQ(w->GameState(), gs_Arranging);

    // The solution's first letter at the end: four steps back by digit 1.
    g.Jumble = s.substr(1) + s.front();
    g.ActivePosition = 5;
    // Known values replace what the earlier move and penalty left behind. The four steps take the
    // bonus from 30 to 26, and the final score of 41 is 15 more than that.
    g.Bonus = 30;
    g.Score = 0;
    Said(*w);
    TapKey(*w, '1');
    EXPECT_EQ(Recorder(*w).lastText(), QString(QChar(s.front())) + ". Position 1.");
    EXPECT_EQ(g.Bonus, 26);
    TapKey(*w, VK_RETURN);
    EXPECT_TRUE(Recorder(*w).texts().contains(QString::fromStdString(s) + ". Correct."));
    EXPECT_EQ(g.Score, 41);
    WaitForArranging(*w);
    EXPECT_EQ(g.JumbleNumber, 2);
    EXPECT_EQ(Recorder(*w).lastText(), QString(QChar(g.Jumble[0])) + ". ");
    // Position 7 does not exist in this jumble, and the active letter already stands at 1, so both
    // digits are answered with words instead of a move.
    TapKey(*w, '7');
    EXPECT_EQ(Recorder(*w).lastText(), "Out of range");
    TapKey(*w, '1');
    EXPECT_EQ(Recorder(*w).lastText(), "Active letter is already at position 1.");
}

TEST_F(AnagramForm, HintsSkipsAndTypedEntries) {
    auto w = Open();
    TapKey(*w, 'N');
    TJumbleGame& g = w->Game.G;
    const QString first(QChar(g.Solution.front())), last(QChar(g.Solution.back()));
    Said(*w);
    // The first hint costs 5 and the second 10, taking the score from 0 to -5 and then -15. A
    // third H has nothing new to give and costs nothing.
    TapKey(*w, 'H');
    EXPECT_EQ(Said(*w), QStringList({"The first letter is " + first + "."}));
    EXPECT_EQ(g.Score, -5);
    TapKey(*w, 'H');
    EXPECT_EQ(Said(*w), QStringList({"The first letter is " + first + ".", "The last letter is " + last + "."}));
    EXPECT_EQ(g.Score, -15);
    TapKey(*w, 'H');
    EXPECT_EQ(g.Score, -15);
    Said(*w);
    TapKey(*w, VK_F4, ssShift);
    EXPECT_EQ(Said(*w), QStringList({"The first letter is " + first + ".", "The last letter is " + last + "."}));
    // The score is read after Shift+F4 and both presses of F4; together they take 5 points, from
    // -15 to -20.
    TapKey(*w, VK_F4);
    TapKey(*w, VK_F4);
    EXPECT_EQ(Recorder(*w).lastText(), "The letters have been reshuffled.");
    EXPECT_EQ(g.Score, -20);

    // A typed entry of the wrong length, then of other letters.
    TapKey(*w, VK_RETURN, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(),
              "Enter the letters of your solution. Hit Enter to submit your solution. Hit Escape to cancel.");
    TypeKeys(*w, "AB");
    // Alt+F3 reads the unfinished entry back letter by letter.
    TapKey(*w, VK_F3, ssAlt);
    EXPECT_EQ(Recorder(*w).lastText(), "A. B. ");
    TapKey(*w, VK_RETURN);
    EXPECT_TRUE(Recorder(*w).texts().contains(
        "Your solution must be the same length as the original jumble. Try again."));
    // Five Qs reach the jumble's length, so a sixth is refused, and Enter then fails on the
    // letters and not on the length. While an entry is being typed, Q is a letter and does not
    // quit.
    TypeKeys(*w, "QQQQQ");
    TapKey(*w, 'Q');
    EXPECT_EQ(Recorder(*w).lastText(), "Solution cannot be longer than the original jumble.");
    TapKey(*w, VK_RETURN);
    EXPECT_TRUE(Recorder(*w).texts().contains("Your solution does not contain the correct letters! Try again."));
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(w->GameState(), gs_Arranging);

    // X, X shows the solution and takes its points; Enter goes on.
    const std::int32_t before = g.Score;
    TapKey(*w, 'X');
    TapKey(*w, 'X');
    EXPECT_EQ(Recorder(*w).lastText(), QStringLiteral("The solution is %1. The solution is displayed. Hit Enter to "
                                                      "proceed to the next jumble.")
                                           .arg(QString::fromStdString(g.Solution)));
    EXPECT_EQ(g.Score, before - 15);
    EXPECT_EQ(g.Jumble, g.Solution);
    Said(*w);
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(Recorder(*w).texts().value(0), "Jumble skipped.");
    WaitForArranging(*w);
    EXPECT_EQ(g.JumbleNumber, 2);
    // The hint count starts again with each new jumble; the earlier one had used both hints.
    EXPECT_EQ(g.Hints, 0);
    TypeSolution(*w);
    EXPECT_TRUE(Recorder(*w).texts().contains(QString::fromStdString(g.Solution) + ". Correct."));
}

TEST_F(AnagramForm, AWholeGameAndItsStatistics) {
    auto w = Open();
    w->GameOptions.RoundCount = 9;  // more than the longest words allow
    w->GameOptions.Difficulty = dfHard;
    TapKey(*w, 'N');
    TJumbleGame& g = w->Game.G;
    // Hard begins with 7 letters and adds one per round, so the lengths 7, 8 and 9 allow three
    // rounds and the 9 asked for are cut to 3.
    EXPECT_EQ(g.RoundCount, 3);
    std::vector<int> lengths;
    while (w->GameState() == gs_Arranging) {
        // Recorded at the first jumble of a round, which gives one length per round.
        if (g.JumbleNumber == 1) lengths.push_back(g.WordLength);
        TypeSolution(*w);
        // Reaching gs_GameOver is not enough: the closing messages checked below are expected once
        // tmrGameOver has stopped as well.
        ASSERT_TRUE(RunEventLoopUntil(
            [&] { return w->GameState() == gs_Arranging || (w->GameState() == gs_GameOver && !w->tmrGameOver.enabled()); },
            3000));
    }
    EXPECT_EQ(lengths, (std::vector<int>{7, 8, 9}));
    const QString final = QStringLiteral("Your final score for the game is %1.").arg(g.Score);
    EXPECT_TRUE(Recorder(*w).texts().contains(final));
    EXPECT_EQ(Recorder(*w).lastText(), "Hit N to start a new Hard game. Hit Q to quit the program.");
    Said(*w);
    TapKey(*w, VK_F7);
    // F7 waits for the letter of a difficulty. Entry 0 of the recorded speech comes from F7
    // itself, entry 1 is the answer to the letter.
    TapKey(*w, 'H');
    const QStringList said = Said(*w);
    EXPECT_TRUE(said.value(1).startsWith("Here are your statistics for the  Hard difficulty. Games played: 1, "));
    EXPECT_EQ(said.last(), "Hit N to start a new Hard game. Hit Q to quit the program.");
    EXPECT_EQ(w->GameOptions.Statistics[dfHard].Games, 1);
    // Reads the same count from disk, at byte 136 of 148, so the finished game must be in the
    // options file while the window is still open.
    EXPECT_EQ(ReadRecordFile(folder.file("YEL.opt"), 148)->getInteger(124 + 12), 1);
    TapKey(*w, VK_F7, ssShift);
    TapKey(*w, 'H');
    EXPECT_TRUE(Recorder(*w).texts().contains("Your Hard statistics have been reset."));
    // A reset takes the game count back to 0 but keeps the highest score ever.
    EXPECT_EQ(w->GameOptions.Statistics[dfHard].Games, 0);
    EXPECT_GT(w->GameOptions.Statistics[dfHard].HighestEver, 0);
}

TEST_F(AnagramForm, SavedGameQuitAndClose) {
    std::string solution;
    {
        auto w = Open();
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Save is not active when a game is not in progress.");
        TapKey(*w, 'N');
        TapKey(*w, VK_RIGHT, ssShift);
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Your current game has been saved.");
        const auto bytes = folder.read("YEL.gam");
        ASSERT_EQ(bytes.size(), 336u);
        // The save starts with a length byte of 6 and the six characters of its format mark, seven
        // bytes together. The hex escape ends before the Y, which is no hex digit.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06YEL002"));
        solution = w->Game.G.Solution;
        Said(*w);
        TapKey(*w, 'R');  // refused, then the jumble's prompt
        EXPECT_EQ(Said(*w), QStringList({"You cannot rezoom a game, while you are playing a game.",
                                         "Round 1. Jumble 1. 5 letters.",
                                         QString(QChar(w->Game.ActiveLetter())) + ". "}));
        w->close();  // refused without a word
        EXPECT_TRUE(w->isVisible());
        TapKey(*w, VK_RIGHT, ssShift);  // a change since the save: Q asks
        TapKey(*w, 'Q');
        EXPECT_EQ(Recorder(*w).lastText(),
                  "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
        TapKey(*w, 'Q');
        EXPECT_FALSE(w->isVisible());
    }
    // A second window on the same folder stands for the next program start; it finds the save, so
    // its prompt offers R as well.
    auto w = Open();
    EXPECT_EQ(Recorder(*w).lastText(),
              "Hit R to rezoom your saved game. Hit N to start a new Easy game. Hit Q to quit the program.");
    Said(*w);
    TapKey(*w, 'R');
    const QStringList said = Said(*w);
    EXPECT_EQ(said.mid(0, 2), QStringList({"Your Easy game has been rezoomed.", "Round 1. Jumble 1. 5 letters."}));
    EXPECT_EQ(w->Game.G.Solution, solution);
    // Just resumed, nothing changed: Q quits at once.
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    // Ending the resumed game also gives up its save, which is why R has nothing to open
    // afterwards.
    EXPECT_TRUE(folder.read("YEL.gam").empty());
    Said(*w);
    TapKey(*w, 'R');
    EXPECT_EQ(Said(*w), QStringList({"There is no saved game to rezoom.", kIdle}));
}

TEST_F(AnagramForm, DifficultyKeyAndOtherFormatSaves) {
    // Size and length byte equal those of a current save and only the last digit of the mark
    // differs, so the refusal rests on the format mark.
    std::vector<std::uint8_t> older(336, 0);
    older[0] = 6;
    for (int i = 0; i < 6; ++i) older[std::size_t(i + 1)] = static_cast<std::uint8_t>("YEL001"[i]);
    ASSERT_TRUE(folder.write("YEL.gam", older));
    auto w = Open();
    EXPECT_EQ(Said(*w), QStringList({"Welcome to Korvane Anagrammer",
                                     "Your saved game is in an older format and cannot be opened.", kIdle}));
    EXPECT_TRUE(folder.read("YEL.gam").empty());
    // The first F11 only speaks the setting. The second moves it on and writes it to the options
    // file at once.
    TapKey(*w, VK_F11);
    EXPECT_EQ(Recorder(*w).lastText(), "The difficulty option is set to Easy.");
    TapKey(*w, VK_F11);
    EXPECT_EQ(Recorder(*w).lastText(), "The difficulty option is set to Intermediat.");
    EXPECT_EQ(folder.read("YEL.opt")[72], 1);
    TapKey(*w, VK_F2, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "Hit N to start a new Intermediate game. Hit Q to quit the program.");
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "Not used by KV Anagrammer.");
    TapKey(*w, 'X', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "Hit the X key during a game to skip the current jumble.");
}

TEST_F(AnagramForm, AMissingWordListStartsNothing) {
    QFile::remove(QString::fromStdString(folder.file("Dictionary/YEL.dic")));
    // Arranged before the window opens, so that a message box is answered with Return and cannot
    // hold up the test.
    words::testing::AnswerQuestionsWith(Qt::Key_Return);
    auto w = Open();
    // The refusal, then the prompt of the idle state, on N and on R.
    for (int key : {'N', 'R'}) {
        Said(*w);
        TapKey(*w, key);
        EXPECT_EQ(Said(*w), QStringList({"Cannot find dictionary file Dictionary/YEL.dic", kIdle}));
        EXPECT_EQ(w->GameState(), gs_None);
    }
}

TEST_F(AnagramForm, ADamagedOptionsFileIsReplacedByTheDefaults) {
    std::vector<std::uint8_t> defaults;
    QSize designed;
    {
        auto w = Open();
        // The file a fresh start writes is the reference; every damaged copy must end up equal to
        // it, byte for byte.
        defaults = folder.read("YEL.opt");
        designed = w->size();
    }
    ASSERT_EQ(defaults.size(), 148u);
    // The values break ranges and not the layout: a window side of 100000, a setting of 2, and a
    // count at the top of the 32-bit range.
    for (const auto& damaged : DamagedCopies(defaults, {{16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"},
                                                        {73, 2, true, "verbose 2"},
                                                        {76, 2147483647, false, "Easy games ever 2^31-1"}})) {
        ASSERT_TRUE(folder.write("YEL.opt", damaged));
        auto w = Open();
        EXPECT_EQ(folder.read("YEL.opt"), defaults) << "written back at once";
        EXPECT_EQ(w->size(), designed);
        Said(*w);
        TapKey(*w, VK_F7);
        TapKey(*w, 'E');
        EXPECT_EQ(Said(*w).value(1), "Here are your statistics for the  Easy difficulty. You haven't played any games yet! ");
    }
}

TEST_F(AnagramForm, ASavedScoreBeyondPlayIsRefusedAndANewGameStarts) {
    std::vector<std::uint8_t> saved;
    {
        auto w = Open();
        TapKey(*w, 'N');
        TapKey(*w, VK_RIGHT, ssShift);
        TapKey(*w, 'S');
        // Kept in memory because each pass overwrites the file and needs an intact copy to start
        // from.
        saved = folder.read("YEL.gam");
    }
    ASSERT_EQ(saved.size(), 336u);
    for (std::int32_t score : {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        RecordBuffer damaged{std::vector<std::uint8_t>(saved)};
        // The score fills the last four bytes, 332 to 335. The rest of the save stays valid, so
        // the score alone causes the refusal.
        damaged.setInteger(332, score);
        ASSERT_TRUE(folder.write("YEL.gam", damaged.bytes()));
        auto w = Open();
        Said(*w);
        TapKey(*w, 'R');
        EXPECT_EQ(Said(*w).value(0), "Error. Cannot open your saved game file!") << score;
        EXPECT_EQ(w->GameState(), gs_None);
        TapKey(*w, 'N');
        WaitForArranging(*w);
        // Nothing of the refused save may leak into the new game.
        EXPECT_EQ(w->Game.G.Score, 0);
    }
}

TEST_F(AnagramForm, NPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // Built without Open, since the greeting itself is under test. The timers keep their own
    // intervals, hence the longer limit on the wait.
    AnagramWindow w;
    words::testing::StartWithAKeyDuringTheGreeting(w, 'N');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_Arranging; }, 5000));
    EXPECT_EQ(Recorder(w).texts().mid(0, 3),
              QStringList({"Welcome to Korvane Anagrammer", kIdle, "A new Easy game has been started."}));
}
