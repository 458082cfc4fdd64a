// The letter drop window driven by keys: the start, the timed question,
// levels, words, the clocks, the results, the time-up and the saved game.
#include <gtest/gtest.h>

#include <QTimer>

#include "LetterDropWindow.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::letterdrop;
using namespace korvane::testing;

namespace {

// The prompt when no saved game is found. With a save in the folder the prompt starts with the R
// key instead, so seeing this exact text also shows that no save was there.
const QString kIdle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");

// Each test gets a fresh fixture and so a folder of its own. Windows opened one after another
// within a test share that folder, which is how a second window finds what the first one saved.
class LetterDropForm : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // A fixed seed makes the random choices repeat from run to run.
        SetProgramRandomSeed(17);
        words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "letterdrop", "LetterDrop.dic");
    }

    std::unique_ptr<LetterDropWindow> Open(bool effects = false) {
        // The sound option is set after Start, on the window alone. The short run of the event
        // loop lets the events queued by the start be handled before a test taps keys.
        auto w = std::make_unique<LetterDropWindow>();
        w->Start();
        w->Options.soundEffects = effects ? 1 : 0;
        RunEventLoop(50);
        return w;
    }
    // N, the timed question answered (Y switches it), Enter.
    void StartGame(LetterDropWindow& w, bool switchTimed = false) {
        // The question asks whether to change the clock setting, so N keeps it and Y flips it.
        // Either answer leads to gs_LevelReady.
        TapKey(w, 'N');
        TapKey(w, switchTimed ? 'Y' : 'N');
        // A fatal assertion inside a helper ends only the helper, not the test that called it, so
        // the first failure reported is the one to read.
        ASSERT_EQ(w.GameState(), gs_LevelReady);
        TapKey(w, VK_RETURN);
        ASSERT_EQ(w.GameState(), gs_MakingWords);
    }
    void TypeWord(LetterDropWindow& w, const std::string& word, ShiftState enter = ssNone) {
        TypeKeys(w, word);
        TapKey(w, VK_RETURN, enter);
    }
    // Makes the words the level requires.
    void FinishLevel(LetterDropWindow& w) {
        // A copy is walked, because the window's own list of unfound words changes as words are
        // made.
        const auto words = w.Game.L.NotFound.items();
        for (const auto& word : words) {
            // A level may need fewer words than it holds, so typing stops as soon as the state
            // moves on.
            if (w.GameState() != gs_MakingWords) break;
            TypeWord(w, word);
        }
        // The results are read out before the state becomes gs_LevelReady, hence a wait and not a
        // plain check.
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_LevelReady; }, 3000));
    }

    // As a member it outlives the windows, which are locals of the test body.
    TempProgramFolder folder;
};

}  // namespace

TEST_F(LetterDropForm, StartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Welcome to Korvane Letter Drop.", kIdle}));
    const auto opt = folder.read("JEX.opt");
    ASSERT_EQ(opt.size(), 84u);
    EXPECT_EQ(opt[8], 1);   // timed
    EXPECT_EQ(opt[80], 1);  // verbose
    EXPECT_EQ(w->windowTitle(), "Korvane Letter Drop");
}

// A key pressed early must neither be lost nor cut the greeting short: the game starts, but only
// after the welcome and the idle prompt have been spoken.
TEST_F(LetterDropForm, NPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    auto w = std::make_unique<LetterDropWindow>();
    // The key is pressed while the greeting is spoken: the window is up.
    bool shown = false;
    words::testing::StartWithAKeyDuringTheGreeting(*w, 'N', &shown);
    RecordingVoice& voice = Recorder(*w);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_ChooseTimed; }, 5000));
    EXPECT_TRUE(shown);
    EXPECT_EQ(voice.texts().mid(0, 3), QStringList({"Welcome to Korvane Letter Drop.", kIdle,
                                                    "You will be playing against the clock."}));
    EXPECT_FALSE(voice.cutOff().contains("Welcome to Korvane Letter Drop."));
}

TEST_F(LetterDropForm, TheTimedQuestionAndTheFirstLevel) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    // Effects are on for this one key only, so the sound recorder holds just the sound of the new
    // game.
    w->Options.soundEffects = 1;
    TapKey(*w, 'N');
    w->Options.soundEffects = 0;
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart"}));
    EXPECT_EQ(voice.texts(), QStringList({"You will be playing against the clock.",
                                          "Do you want to change this setting? Hit Y for yes, or N for no."}));
    // Q is refused here and the question stays open, so the Y that follows is still taken as its
    // answer.
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "You can only Quit the program at the end of a level.");
    TapKey(*w, 'Y');
    EXPECT_TRUE(voice.texts().contains("You are not playing against the clock."));
    EXPECT_EQ(voice.lastText(), "Hit Enter to start level 1.");
    // The changed setting reaches the options file at once: byte 8 was 1 after the start and is
    // now 0.
    EXPECT_EQ(folder.read("JEX.opt")[8], 0);
    // Back to timed for the level.
    w->Game.G.Timed = true;
    voice.clear();
    TapKey(*w, VK_RETURN);
    const QStringList said = voice.texts();
    // Ten texts: the time limit, the heading, six letters, the prompt and the current letter.
    ASSERT_EQ(said.size(), 10);
    EXPECT_EQ(said[0], "Level 1 has a time limit of 5 minutes. ");
    EXPECT_EQ(said[1], "Available letters.");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(said[2 + i], QString(QChar(w->Game.L.Letters[std::size_t(i)])) + '.');
    const int required = w->Game.L.WordsRequired;
    EXPECT_GE(required, 7);
    EXPECT_LE(required, 14);
    EXPECT_EQ(said[8], QStringLiteral("Make word 1 of %1. Hit enter to submit.").arg(required));
    EXPECT_EQ(said[9], QString(QChar(w->Game.L.Letters[0])) + '.');
    // The clock waits for the first good word.
    RunEventLoop(1200);
    // 1200 ms is longer than one tick, so a clock already running would no longer show the full
    // five minutes.
    EXPECT_EQ(w->pnlTimeDisplay->text(), "5:00");
    TypeWord(*w, w->Game.L.Words.at(0));
    RunEventLoop(1200);
    EXPECT_NE(w->pnlTimeDisplay->text(), "5:00");
    TapKey(*w, VK_F4);
    EXPECT_EQ(voice.lastText(), "The six letter words are not available.");
}

TEST_F(LetterDropForm, MakingWords) {
    auto w = Open();
    StartGame(*w);
    RecordingVoice& voice = Recorder(*w);
    const std::string good = w->Game.L.Words.at(0);
    TypeWord(*w, good);
    EXPECT_TRUE(voice.texts().contains(QString::fromStdString("Good word. " + good + ".")));
    TypeWord(*w, good);
    EXPECT_TRUE(voice.texts().contains(QString::fromStdString("Already found. " + good + ".")));
    // Letters typed in another order than the word: not known.
    const std::string letters = w->Game.L.Letters;
    std::string nonsense;
    for (char c : letters) nonsense = c + nonsense;  // the six letters reversed
    // The reversed letters can happen to be a word of the level. Their first two letters are then
    // typed instead.
    if (w->Game.L.Words.contains(nonsense)) nonsense = nonsense.substr(0, 2);
    TypeWord(*w, nonsense);
    EXPECT_TRUE(voice.texts().contains(QString::fromStdString("Not known. " + nonsense + ".")));
    // Shift+Enter keeps the letters in the word.
    const std::string second = w->Game.L.NotFound.at(0);
    TypeWord(*w, second, ssShift);
    EXPECT_EQ(w->Game.L.Word, second);
    // Shift+Backspace empties the whole word in one go, which also sets up the empty word the next
    // checks need.
    TapKey(*w, VK_BACK, ssShift);
    EXPECT_EQ(voice.lastText(), "Word is empty.");
    // A letter that is not there; Backspace on an empty word.
    char missing = 'A';
    while (letters.find(missing) != std::string::npos) ++missing;
    // Six letters can use up A to F at most, so the search ends at G at the latest.
    TapKey(*w, missing);
    EXPECT_EQ(voice.lastText(), QString(QChar(missing)) + ". is not available.");
    TapKey(*w, VK_BACK);
    EXPECT_EQ(voice.lastText(), "Word is empty.");
    // Left at position 1 wraps to 6.
    voice.clear();
    TapKey(*w, VK_LEFT);
    EXPECT_EQ(voice.texts(), QStringList({"Wrap.", QString(QChar(letters[5])) + '.'}));
    // Position counts from 1 and the string from 0, so position 6 is letters[5].
    EXPECT_EQ(w->Game.L.Position, 6);
    // Space moves the current letter into the word, and its place is then empty when Up reads it.
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(voice.lastText(), "Added.");
    TapKey(*w, VK_UP);
    EXPECT_EQ(voice.lastText(), "No letter here.");
    TapKey(*w, 'Q', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Hit the Q key to quit the program.");
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Letter Drop.");
}

TEST_F(LetterDropForm, WordsTypedRightAfterAGoodWordAreTakenWholeUnderASlowVoice) {
    auto w = Open();
    StartGame(*w);
    RecordingVoice& voice = Recorder(*w);
    // Each text takes a while, as with a real voice.
    voice.setUtteranceMs(400);
    const std::vector<std::string> words = w->Game.L.NotFound.items();
    ASSERT_GE(words.size(), 4u);
    // While the first word is judged and the next prompt is spoken, the
    // player goes on typing two more words.
    QTimer::singleShot(20, w.get(), [&] {
        // This runs from the event loop about 20 ms later, while the first text of 400 ms is still
        // being spoken. The window is the timer's context, so the timer cannot fire once the
        // window is gone.
        for (const std::string& word : {words[1], words[2]}) {
            for (char c : word) PostKey(*w, c);
            PostKey(*w, VK_RETURN);
        }
    });
    voice.clear();
    TypeWord(*w, words[0]);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->Game.L.WordsFound == 3; }, 3000))
        << voice.texts().join(" | ").toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(voice.texts().contains(QString::fromStdString("Good word. " + words[std::size_t(i)] + ".")));
    // This text would mean that an Enter was handled after the letters before it had been dropped.
    EXPECT_FALSE(voice.texts().contains("Word is empty."));
    // The prompt and the current letter follow the verdict, none cut off.
    const int required = w->Game.L.WordsRequired;
    const QStringList said = voice.texts();
    const int at = static_cast<int>(said.indexOf(QStringLiteral("Make word 4 of %1. Hit enter to submit.").arg(required)));
    // At least 1, not 0, because the text before the prompt is read next.
    ASSERT_GE(at, 1);
    EXPECT_EQ(said.at(at - 1), QString::fromStdString("Good word. " + words[2] + "."));
    EXPECT_EQ(said.at(at + 1), QString(QChar(w->Game.L.letterAt(w->Game.L.Position))) + '.');
    // What was cut off is known for certain only when the voice has finished.
    ASSERT_TRUE(RunEventLoopUntil([&] { return !voice.isSpeaking(); }, 3000));
    EXPECT_FALSE(voice.cutOff().contains(said.at(at)));
}

TEST_F(LetterDropForm, LevelResultsThenLevelTwoAndKeysMeanwhileDropped) {
    auto w = Open();
    StartGame(*w);
    RecordingVoice& voice = Recorder(*w);
    voice.setUtteranceMs(30);
    // A key pressed while the results are read: S would save the game.
    bool posted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The text stays in the record, so without the flag every later tick would post another S.
        if (!posted && voice.texts().contains("You have completed level 1.")) {
            posted = true;
            PostKey(*w, 'S');
        }
    });
    // Polling every 5 ms against texts of 30 ms puts the key press inside the reading of the
    // results.
    poll.start(5);
    FinishLevel(*w);
    poll.stop();
    voice.setUtteranceMs(0);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(voice.texts().contains("End of level."));
    // Gives a key that was merely delayed the time to act before the folder is checked for a save.
    RunEventLoop(100);
    EXPECT_TRUE(folder.read("letterdrop.gam").empty());
    EXPECT_EQ(voice.lastText(), "Hit Enter to start level 2.");
    TapKey(*w, VK_F4, ssAlt);
    EXPECT_TRUE(voice.lastText().startsWith("You have scored "));
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.texts().at(0), "Level 2 has a time limit of 4 minutes. 45 seconds ");
    RunEventLoop(1200);  // from level 2 the clock runs at once
    // Level 2 starts at 285 seconds, and one tick in 1200 ms leaves 284, shown as 4:44.
    EXPECT_EQ(w->pnlTimeDisplay->text(), "4:44");
}

TEST_F(LetterDropForm, SaveBetweenLevelsRezoomAndTimeUpDeletesTheSave) {
    {
        // The inner scope closes this window before the second one opens on the same folder.
        auto w = Open();
        StartGame(*w);
        TapKey(*w, 'S');  // a letter while making words
        EXPECT_TRUE(folder.read("letterdrop.gam").empty());
        // Clears the S in case it was one of the level's letters, so that FinishLevel starts with
        // an empty word.
        TapKey(*w, VK_BACK, ssShift);
        FinishLevel(*w);
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Your current game has been saved.");
        TapKey(*w, 'Q');
        EXPECT_EQ(Recorder(*w).lastText(), "Hit the Q key again to quit, or Escape to continue playing.");
        TapKey(*w, VK_ESCAPE);
        EXPECT_EQ(Recorder(*w).lastText(), "Hit Enter to start level 2.");
        TapKey(*w, 'Q');
        TapKey(*w, 'Q');
        EXPECT_EQ(Recorder(*w).lastText(), "Thank you for playing Korvane Letter Drop.");
    }
    const auto bytes = folder.read("letterdrop.gam");
    ASSERT_EQ(bytes.size(), 704u);
    // The tag is stored with its length first: 6 in byte 0, then the six characters in bytes 1 to
    // 6.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "JEX006");
    EXPECT_EQ(bytes[12], gs_LevelReady);

    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.lastText(), "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.");
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(), QStringList({"Your game has been rezoomed.", "Hit Enter to start level 2."}));
    TapKey(*w, VK_RETURN);
    // 285 seconds is the 4 minutes 45 of level 2.
    EXPECT_EQ(w->Game.G.TimeLimit, 285);
    // Time runs out.
    w->Game.L.SecondsRemaining = 1;
    // Firing the timer by hand uses up the one second left, without waiting for the real clock.
    w->tmrLevel.fire();
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    const QStringList said = voice.texts();
    const int at = static_cast<int>(said.indexOf("You failed to complete level 2."));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(said.at(at + 1).startsWith("Your final score for the game is: "));
    EXPECT_TRUE(said.at(at + 2).startsWith("Congratulations! You have achieved a new high score of "));
    // The level reached counts here, even though it was not completed.
    EXPECT_EQ(said.at(at + 3), "You have beaten your previous highest level! Your highest level is now level 2. ");
    EXPECT_TRUE(folder.read("letterdrop.gam").empty());
    // With the save deleted the prompt no longer offers R.
    EXPECT_EQ(voice.lastText(), kIdle);
}

TEST_F(LetterDropForm, DamagedSavedGameAndMissingList) {
    RecordBuffer rec = TaggedGameFile(LetterDropSavedGame(), "").NewRecord();
    // The state byte is a proper one, so the refusal does not come from the state.
    rec.setByte(12, gs_LevelReady);
    rec.setInteger(24, 900);  // no such time limit
    rec.setByte(28, 1);
    ASSERT_TRUE(WriteRecordFile(folder.file("letterdrop.gam"), rec));
    {
        auto w = Open();
        Recorder(*w).clear();
        TapKey(*w, 'R');
        // The refusal, then the prompt of the state the game is in.
        EXPECT_EQ(Recorder(*w).texts(),
                  QStringList({"Error. Cannot open your saved game file!",
                               "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the "
                               "program."}));
        // A refused save starts nothing, and the prompt goes on offering R.
        EXPECT_EQ(w->GameState(), gs_None);
    }
    QFile::remove(QString::fromStdString(folder.file("Dictionary/LetterDrop.dic")));
    auto w = Open();
    // The window opens without its word list. The missing file is reported only when a game is
    // asked for, and the state stays as it was.
    TapKey(*w, 'N');
    EXPECT_EQ(Recorder(*w).lastText(), "Cannot find dictionary file Dictionary/LetterDrop.dic");
    EXPECT_EQ(w->GameState(), gs_None);
}
