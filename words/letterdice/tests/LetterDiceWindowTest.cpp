// The dice-sheet word game's window driven by keys: the start, a round of
// words, scoring, the end of the game with the name form and the top ten,
// the saved game, quitting and closing, and a list it cannot deal from.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "LetterDiceWindow.h"
#include "LetterPanels.h"
#include "PlayerNameDialog.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::letterdice;
using namespace korvane::testing;

namespace {

const QString kIdle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
const QString kIdleWithR =
    QStringLiteral("Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
// The grid every test plays: ABSO / LUTE / ZEPP / ELIN.
const std::string kGrid = "ABSOLUTEZEPPELIN";

// Each test gets its own window or windows over a temporary program folder, and keys go through
// the window while results are read from the recorded speech, the model and the files. Most tests
// go Open, StartRound, then TakeWord or Submit, and the later steps need the grid that StartRound
// puts in place.
class LetterDiceForm : public ::testing::Test {
protected:
    // The list holds exactly two words of eight letters, ABSOLUTE and ZEPPELIN, because a deal
    // needs two different ones. Adding a third would change what can be dealt, and adding BSO
    // would break the test that expects it to be unknown. The seed is fixed so that a run can be
    // repeated.
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(3);
        words::testing::WriteText(folder, "Dictionary/words.txt", "ABSOLUTE\nZEPPELIN\nABS\nLUTE\nSOLE\nPEN\n");
    }
    // Observers set by the tests capture their local variables by reference, so the observer is
    // taken away before another test can open a dialog and call it.
    void TearDown() override { ShellPresentation::SetDialogObserver({}); }

    // The sound switch is set after Start, which overrides what was read from the options file.
    // The short run of the event loop lets work queued by Start take place before the test looks
    // at the window.
    std::unique_ptr<LetterDiceWindow> Open(bool effects = false) {
        auto w = std::make_unique<LetterDiceWindow>();
        w->Start();
        w->Options.soundEffects = effects ? 1 : 0;
        RunEventLoop(20);
        return w;
    }
    // N and Enter: round 1 on the test's grid.
    void StartRound(LetterDiceWindow& w) {
        // An ASSERT that fails in a helper leaves the helper and not the test, so after a failure
        // here the test goes on with a window in the wrong state. Look at the first failure of a
        // run.
        TapKey(w, 'N');
        ASSERT_EQ(w.GameState(), gs_RoundReady);
        TapKey(w, VK_RETURN);
        ASSERT_EQ(w.GameState(), gs_MakingWords);
        // The round has been dealt by now, and its random letters are overwritten in the model.
        // Row 3, column 1 takes index (3 - 1) * 4 + 0 = 8, the Z of ZEPPELIN.
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) w.Game.G.cell(r, c).Letter = kGrid[static_cast<std::size_t>((r - 1) * 4 + c - 1)];
        // The letters were written past the window, so it has to be told to show them.
        w.ShowGame();
    }
    // The letter of a cell taken into the word by keys: Home, Down, Right, Space.
    static void TakeCell(LetterDiceWindow& w, int row, int col) {
        // Home gives a known starting cell, row 1 and column 1, whatever was taken before. Cell
        // (3, 2) is then two Downs and one Right away.
        TapKey(w, VK_HOME);
        for (int r = 1; r < row; ++r) TapKey(w, VK_DOWN);
        for (int c = 1; c < col; ++c) TapKey(w, VK_RIGHT);
        TapKey(w, VK_SPACE);
    }
    // A taken cell holds 0, so a repeated letter is found in a later cell: in ABSOLUTEZE the first
    // E comes from (2, 4) and the second from (3, 2). The word must be spellable from the letters
    // still on the grid.
    static void TakeWord(LetterDiceWindow& w, const std::string& word) {
        // Each letter from the first cell that still holds it.
        for (char ch : word) {
            bool taken = false;
            for (int i = 0; i < 16 && !taken; ++i)
                if (w.Game.G.cell(i / 4 + 1, i % 4 + 1).Letter == ch) {
                    TakeCell(w, i / 4 + 1, i % 4 + 1);
                    taken = true;
                }
            ASSERT_TRUE(taken) << ch;
        }
    }
    static void Submit(LetterDiceWindow& w, const std::string& word) {
        TakeWord(w, word);
        TapKey(w, VK_RETURN);
    }

    // Lives as long as the test, so a second window opened in the same test finds the options and
    // the saved game that the first one left.
    TempProgramFolder folder;
};

}  // namespace

TEST_F(LetterDiceForm, StartGreetsAndWritesTheOptions) {
    auto w = Open();
    // With no saved game in the folder the idle prompt does not offer R.
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Welcome to Korvane Word Fivedice.", kIdle}));
    const auto opt = folder.read("ZEK.opt");
    // A header of 52 bytes and ten entries of 28 bytes make 332. An entry starts with a length
    // byte, so the seven letters of the first name lie at 53 to 59.
    ASSERT_EQ(opt.size(), 332u);
    EXPECT_EQ(opt[2], 0);   // verbose
    EXPECT_EQ(opt[4], 0);   // rate
    EXPECT_EQ(opt[48], 1);  // one top-ten entry
    EXPECT_EQ(std::string(opt.begin() + 53, opt.begin() + 60), "Unknown");
    EXPECT_EQ(w->windowTitle(), "Korvane Word Fivedice");
    EXPECT_EQ(w->centralWidget()->size(), QSize(556, 550));
}

TEST_F(LetterDiceForm, TheStoredRateIsNotGivenToTheVoice) {
    Open();  // the new file, with the designed window sizes
    RecordBuffer rec(folder.read("ZEK.opt"));
    // Offset 4 holds the voice rate. The option must come back as 7 while the voice itself stays
    // at 0, so reading the setting and applying it are checked apart.
    rec.setInteger(4, 7);
    EXPECT_TRUE(folder.write("ZEK.opt", rec.bytes()));
    auto w = Open();
    EXPECT_EQ(w->Options.voiceRate, 7);
    EXPECT_EQ(w->VoiceRate(), 0);
}

TEST_F(LetterDiceForm, ANormalSizeWithTheWindowFrameKeepsTheSettings) {
    QSize designed;
    {
        auto w = Open();
        designed = w->size();
    }
    RecordBuffer rec(folder.read("ZEK.opt"));
    rec.setInteger(4, 7);
    // Offsets 8 and 12 hold the normal width and height. A size larger than the design by a frame
    // still counts as a valid file: the rate and the top ten are kept, and the window opens at its
    // designed size.
    rec.setInteger(8, designed.width() + 16);  // the design with a frame around it
    rec.setInteger(12, designed.height() + 39);
    // The total of the first top-ten entry, 24 bytes into the entry at 52. A file replaced by
    // defaults would show 0 here.
    rec.setInteger(52 + 24, 900);
    EXPECT_TRUE(folder.write("ZEK.opt", rec.bytes()));
    auto w = Open();
    EXPECT_EQ(w->Options.voiceRate, 7);
    EXPECT_EQ(w->GameOptions.TopTen.at(0).Score, 900);
    EXPECT_EQ(w->size(), designed);
}

TEST_F(LetterDiceForm, NewGameAndTheFirstRound) {
    // Effects are on, since the names of the played sounds are part of what is checked.
    auto w = Open(true);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, 'N');
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"GameStart"}));
    EXPECT_EQ(voice.lastText(), "Hit Enter to start round 1.");
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(SoundRecorder(*w).played().last(), "StartRound");
    // Stops the test if a text is missing, because the two lines below index into the list.
    ASSERT_EQ(voice.texts().size(), 2);
    EXPECT_EQ(voice.texts()[0], "Start making words for round 1. You have 100 letters left.");
    // This test keeps the dealt grid, so the expected letter is read from the model: the round
    // starts on cell (1, 1) and speaks it.
    EXPECT_EQ(voice.texts()[1], QString(QChar(w->Game.G.cell(1, 1).Letter)) + ".");
    // Keys without a meaning while making words are silent.
    voice.clear();
    TapKey(*w, 'T');
    TapKey(*w, VK_F7, ssAlt);
    EXPECT_TRUE(voice.texts().isEmpty());
}

TEST_F(LetterDiceForm, WordChecksWithEffectsOff) {
    auto w = Open();
    StartRound(*w);
    RecordingVoice& voice = Recorder(*w);
    // Refused words give their letters back and cost nothing. The next word could not be spelled
    // from the first cells otherwise, and the count after ABS would not be 100 - 3 = 97.
    Submit(*w, "AB");
    EXPECT_EQ(voice.lastText(), "A word must be at least 3 letters long.");
    Submit(*w, "BSO");
    EXPECT_EQ(voice.lastText(), "BSO not in dictionary.");
    voice.clear();
    Submit(*w, "ABS");
    // Taking letters speaks as well, so the end of the record alone is compared.
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2), QStringList({"ABS.", "97 letters left."}));
    Submit(*w, "ABS");
    EXPECT_EQ(voice.lastText(), "ABS already found.");
    voice.clear();
    // The second ABS was free, so the count goes from 97 to 97 - 8 = 89.
    Submit(*w, "ABSOLUTE");
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 3),
              QStringList({"Eights bonus.", "ABSOLUTE", "89 letters left."}));
    // Ten letters are the longest word allowed. The letter from (3, 3) would be the eleventh, and
    // it sends all of them back to the grid, the Z at (3, 1) among them.
    TakeWord(*w, "ABSOLUTEZE");
    EXPECT_EQ(voice.lastText(), "A. B. S. O. L. U. T. E. Z. E. ");
    TakeCell(*w, 3, 3);
    EXPECT_EQ(voice.lastText(), "Maximum word length exceeded.");
    EXPECT_TRUE(w->Game.G.Word.empty());
    EXPECT_EQ(w->Game.G.cell(3, 1).Letter, 'Z');
    TapKey(*w, VK_F3);
    EXPECT_EQ(voice.lastText(), "ABS. ABSOLUTE. ");
    TapKey(*w, VK_F3, ssShift);
    EXPECT_EQ(voice.lastText(), "You have made: one 3-letter word. one word of eight letters ore more. ");
    // The 8 key stands for eight letters and more, while 3 to 7 ask for one exact length.
    TapKey(*w, '8');
    EXPECT_EQ(voice.lastText(), "Words of eight letters or greater: ABSOLUTE. ");
    TapKey(*w, VK_NUMPAD0 + 4);
    EXPECT_EQ(voice.lastText(), "You have not made any 4-letter words yet. ");
    TapKey(*w, VK_F5);
    // ABSOLUTE has earned its eights bonus, but the total stays at 0 until the round is scored
    // against a category.
    EXPECT_EQ(voice.lastText(), "You have 89 letters left. You have made 2 words this round. Your total score so far "
                                "is 0 points.");
    TapKey(*w, VK_F4);
    // One three-letter word gives 5 for threes. Chance counts 5 for a word of whatever length, so
    // the two words make 10.
    EXPECT_EQ(voice.lastText(), "Potential progressive scores are: Threes: 5 points. Chance: 10 points. ");
    // Recall and edge.
    TapKey(*w, 'R');
    EXPECT_EQ(voice.lastText(), "A. B. S. O. L. U. T. E. ");
    TapKey(*w, VK_BACK, ssShift);
    TapKey(*w, VK_HOME);
    // Home has put the cursor in the top row, so there is no cell above and the move is answered
    // instead of wrapping round.
    TapKey(*w, VK_UP);
    EXPECT_EQ(voice.lastText(), "Edge.");
}

TEST_F(LetterDiceForm, ScoringRefusesSumsAndUsedLines) {
    auto w = Open();
    StartRound(*w);
    RecordingVoice& voice = Recorder(*w);
    Submit(*w, "ABS");
    // The first E asks and the second one scores. Escape in between leaves the round as it was.
    TapKey(*w, 'E');
    EXPECT_EQ(voice.lastText(), "Do you really want to end this round? Hit E again to score the round. Hit Escape to "
                                "continue playing.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(w->GameState(), gs_MakingWords);
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    ASSERT_EQ(w->GameState(), gs_Scoring);
    EXPECT_EQ(voice.lastText(), "Score this round.");
    TapKey(*w, VK_DOWN, ssShift);
    EXPECT_EQ(voice.lastText(), "Score 0 for fours.");
    // Down and the first Up cancel out, so the second Up ends one line above the one T chose. That
    // is a sum line: plain arrows stop on it and speak its value, but Enter must not score against
    // it.
    TapKey(*w, 'T');
    TapKey(*w, VK_DOWN);
    TapKey(*w, VK_UP);
    TapKey(*w, VK_UP);
    EXPECT_EQ(voice.lastText(), "Top total is 0.");
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "You must score against a category!");
    TapKey(*w, '3');
    EXPECT_EQ(voice.lastText(), "Score 5 for threes.");
    TapKey(*w, VK_RETURN);
    ASSERT_EQ(w->GameState(), gs_RoundReady);
    EXPECT_EQ(voice.lastText(), "Hit Enter to start round 2.");
    EXPECT_EQ(w->Game.G.line(slTotalScore).Value, 5);
    // Round 2 is ended without a word, so threes is the used line and the others stand at 0.
    // Choosing a used line speaks its old score, and Enter leaves it alone.
    TapKey(*w, VK_RETURN);
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    TapKey(*w, '3');
    EXPECT_EQ(voice.lastText(), "You have already scored 5 against threes.");
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "You have already scored against this category!");
    // S saves the game while words are being made, but here it picks the small straight. The file
    // check below shows that it did not save as well.
    TapKey(*w, 'S');
    EXPECT_EQ(voice.lastText(), "Score 0 for a small straight.");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("ZEK.gam"))));
    voice.clear();
    TapKey(*w, VK_SPACE);
    EXPECT_TRUE(voice.texts().isEmpty());
}

TEST_F(LetterDiceForm, TheLastRoundTheNameFormAndTheTopTen) {
    auto w = Open();
    StartRound(*w);
    RecordingVoice& voice = Recorder(*w);
    // Nine categories take nine rounds. With chance the sole category left in round 9, scoring it
    // ends the game without playing the other eight.
    w->Game.G.Round = 9;
    for (int n = 1; n <= kSheetLines; ++n)
        if (IsCategory(n) && n != slChance) w->Game.G.line(n).Used = true;
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    // Set once scoring has begun. The round has no words and the used lines hold 0, so this 300
    // becomes the whole total that enters the top ten.
    w->Game.G.line(slChance).Value = 300;
    QString asked;
    // The form waits in its own event loop while it is open, so the key has to come from a timer
    // started beforehand. The timer belongs to the form and is dropped if the form goes first.
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        asked = d->windowTitle();
        QTimer::singleShot(50, d, [d] { QTest::keyClick(d->findChild<QLineEdit*>(), Qt::Key_Return); });
    });
    TapKey(*w, 'C');
    voice.clear();
    // Speech now takes time, which makes it possible for a later text to cut off the one before
    // it. With a length of 0 the check on the spoken name would prove nothing.
    voice.setUtteranceMs(30);
    TapKey(*w, VK_RETURN);
    RunEventLoopUntil([&] { return w->GameState() == gs_AfterGame; }, 3000);
    voice.setUtteranceMs(0);
    EXPECT_EQ(asked, "Enter Name");
    EXPECT_FALSE(voice.cutOff().contains("Unknown")) << "the confirmed name is cut off by the top ten";
    EXPECT_EQ(voice.texts(), QStringList({"If your name is Unknown, hit Enter to continue. Otherwise key in your name "
                                          "and hit Enter.",
                                          "Unknown", "Congratulations! You are 1st in the Word Fivedice top ten.",
                                          kIdle}));
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(), "Here is the Word Fivedice Top Ten: 1st. Unknown. 300 points. 2nd. Unknown. 0 points. ");
    TapKey(*w, VK_F7, ssShift);
    // The first press alone is not trusted to reset; the text is checked after the second. The
    // best entry stays, so the stored count falls from two to one.
    TapKey(*w, VK_F7, ssShift);
    EXPECT_EQ(voice.lastText(), "The top ten has been reset.");
    EXPECT_EQ(folder.read("ZEK.opt")[48], 1);
}

TEST_F(LetterDiceForm, SaveRezoomQuitAndClose) {
    {
        auto w = Open();
        StartRound(*w);
        Submit(*w, "ABS");
        // Three letters are in the word but not submitted, so the save has to carry a half-made
        // word as well as the finished ABS.
        TakeWord(*w, "LUT");
        RecordingVoice& voice = Recorder(*w);
        TapKey(*w, 'S');
        EXPECT_EQ(voice.lastText(), "Game saved!");
        const auto gam = folder.read("ZEK.gam");
        ASSERT_EQ(gam.size(), 2132u);
        EXPECT_EQ(gam[0], 6);
        EXPECT_EQ(std::string(gam.begin() + 1, gam.begin() + 7), "ZEK002");
        // Closing by the window frame is turned down with a spoken hint. Q afterwards leaves at
        // once, because nothing has changed since the save.
        EXPECT_FALSE(w->close());
        EXPECT_EQ(voice.lastText(), "You must use the Q key to quit the program.");
        bool closed = false;
        QObject::connect(w.get(), &ShellWindow::closed, [&] { closed = true; });
        TapKey(*w, 'Q');
        EXPECT_TRUE(closed);
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.lastText(), "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the "
                                "program.");
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(), QStringList({"Your game has been rezoomed.",
                                          "Continue making words for round 1. You have 97 letters left."}));
    EXPECT_EQ(w->Game.CurrentWord(), "LUT");
    // The L is in the word, so its cell stays empty after the resume. The A at (1, 1) is back on
    // the grid with one use from ABS.
    EXPECT_EQ(w->Game.G.cell(2, 1).Letter, 0);
    EXPECT_EQ(w->Game.G.cell(1, 1).Uses, 1);
    EXPECT_EQ(w->Game.G.cell(1, 1).Letter, 'A');
    EXPECT_EQ(w->WordStrip->panel(3)->text(), "T");
    // Nothing changed since the resume: Q would quit. One more word, and it asks.
    TapKey(*w, VK_BACK);
    TakeCell(*w, 2, 3);
    TakeCell(*w, 2, 4);
    TapKey(*w, VK_RETURN);
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to "
                                "continue playing.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.lastText(), "Continue making words for round 1. You have 93 letters left.");
}

// S in the moment between the word that spends the round's last letters
// and the scoring saves a spent round; resumed, it is scored as it would
// have been, with no word more.
TEST_F(LetterDiceForm, ARoundSavedWithItsLettersSpentIsScoredWhenResumed) {
    {
        auto w = Open();
        StartRound(*w);
        // 34 words of three letters need 102, so the last one spends what is left of the 100. The
        // loops run AAS to AZS, 26 words, then BAS to BHS for the other eight. The number of words
        // has to agree with the 0 letters left, or the file would not be read back.
        std::vector<std::string> spent;
        for (char a = 'A'; spent.size() < 34; ++a)
            for (char b = 'A'; b <= 'Z' && spent.size() < 34; ++b) spent.push_back(std::string{a, b, 'S'});
        w->Game.G.Words.assign(spent);
        w->Game.G.LettersLeft = 0;
        TapKey(*w, 'S');
        ASSERT_EQ(Recorder(*w).lastText(), "Game saved!");
        TapKey(*w, 'Q');
    }
    auto w = Open();
    TapKey(*w, 'R');
    // No key follows R: the window moves on to scoring by itself through the event loop.
    EXPECT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Scoring; }, 2000));
    EXPECT_EQ(w->Game.G.Words.size(), 34u);
}

TEST_F(LetterDiceForm, ADamagedSavedGameIsRefused) {
    auto w = Open();
    RecordBuffer rec(kSavedGameSize);
    // The tag is valid, so the refusal comes from the round number, 12 where 9 is the last. The
    // file is left in the folder, which is why the idle prompt still offers R.
    TaggedGameFile(WordFivediceSavedGame(), "").StampTag(rec);
    TGameBlock g;
    g.State = gs_RoundReady;
    g.Round = 12;
    g.write(rec);
    EXPECT_TRUE(folder.write("ZEK.gam", rec.bytes()));
    Recorder(*w).clear();
    TapKey(*w, 'R');
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"ERROR: Cannot open your saved game file!", kIdleWithR}));
    EXPECT_EQ(w->GameState(), gs_None);
}

TEST_F(LetterDiceForm, AListWithoutTwoEightLetterWordsDealsNothing) {
    // ABSOLUTE is the one word of eight letters, and a deal needs two different ones. Without the
    // file there is another message, but both cases end at the idle prompt with no game started.
    words::testing::WriteText(folder, "Dictionary/words.txt", "ABSOLUTE\nCAT\n");
    auto w = Open();
    Recorder(*w).clear();
    TapKey(*w, 'N');
    // The refusal, then the idle prompt.
    EXPECT_EQ(Recorder(*w).texts(),
              QStringList({"The dictionary file Dictionary/words.txt has no words that suit this game.", kIdle}));
    EXPECT_EQ(w->GameState(), gs_None);
    QFile::remove(QString::fromStdString(folder.file("Dictionary/words.txt")));
    auto v = Open();
    Recorder(*v).clear();
    TapKey(*v, 'N');
    EXPECT_EQ(Recorder(*v).texts(), QStringList({"Cannot find dictionary file Dictionary/words.txt", kIdle}));
}

TEST_F(LetterDiceForm, KeyHelp) {
    auto w = Open();
    // Ctrl with a key explains the key instead of acting on it. The keypad's 7 gives the same help
    // as the main 7.
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "Not used.");  // verbose is off in a new file
    TapKey(*w, VK_NUMPAD0 + 7, ssCtrl);
    EXPECT_EQ(Recorder(*w).lastText(), "While you are making words, hit the 7 key on the main keyboard, or the 7 key on "
                                       "the numeric keypad to hear a list of the 7-letter words you have made so far in "
                                       "the current round. ");
}

TEST_F(LetterDiceForm, TheNameFormSpellsWhatIsTyped) {
    auto w = Open();
    TfrmPlayerName form(w.get(), *w, QStringLiteral("Unknown"));
    QStringList heard;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        // The inner function runs after the observer has returned, so it copies the pointer d.
        // What it takes by reference lives in the test and outlasts Ask.
        QTimer::singleShot(20, d, [&, d] {
            auto* edit = d->findChild<QLineEdit*>();
            QTest::keyClick(edit, Qt::Key_Z);  // replaces the selected name
            QTest::keyClick(edit, Qt::Key_O);
            // Read between the keys, because the record moves on: typed letters gather in one
            // text, and emptying the field is announced.
            heard << Recorder(*w).lastText();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Backspace);
            heard << Recorder(*w).lastText();
            QTest::keyClicks(edit, QStringLiteral("Zoe"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
    });
    EXPECT_EQ(form.Ask(), "Zoe");
    EXPECT_EQ(heard, QStringList({"z. o. ", "Name is blank."}));
    // Matches the 20 bytes that the options file has for a name.
    EXPECT_EQ(form.edtPlayerName->maxLength(), 20);
}

TEST_F(LetterDiceForm, ADamagedOptionsFileIsReplacedByTheDefaults) {
    std::vector<std::uint8_t> defaults;
    QSize designed;
    {
        auto w = Open();
        defaults = folder.read("ZEK.opt");
        designed = w->size();
    }
    ASSERT_EQ(defaults.size(), 332u);
    // One bad field is enough to drop the whole file. The last case sets the top byte of the first
    // total to 0x80, which turns the sign bit on and makes the number negative.
    for (const auto& damaged : DamagedCopies(defaults, {{16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"},
                                                        {1, 2, true, "sound effects 2"},
                                                        {52 + 24 + 3, 0x80, true, "the first total below zero"}})) {
        ASSERT_TRUE(folder.write("ZEK.opt", damaged));
        auto w = Open();
        // The defaults are back on disk as soon as the window has opened, before a key is pressed.
        EXPECT_EQ(folder.read("ZEK.opt"), defaults) << "written back at once";
        EXPECT_EQ(w->size(), designed);
        TapKey(*w, VK_F7);
        EXPECT_EQ(Recorder(*w).lastText(), "Here is the Word Fivedice Top Ten: 1st. Unknown. 0 points. ");
    }
}

TEST_F(LetterDiceForm, NPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // Built directly, since Open would run past the greeting before the key could be pressed. The
    // N is kept until the idle prompt has been given, and then starts the game once.
    LetterDiceWindow w;
    words::testing::StartWithAKeyDuringTheGreeting(w, 'N');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_RoundReady; }, 5000));
    EXPECT_EQ(Recorder(w).texts(),
              QStringList({"Welcome to Korvane Word Fivedice.", kIdle, "Hit Enter to start round 1."}));
}
