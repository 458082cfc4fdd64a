/*
 * Drives the peg game's window with simulated key presses and checks the texts spoken, the sounds
 * played, the colours painted and the bytes written to disk. A test opens the form, presses N,
 * puts a known secret in place of the drawn one, and then compares scores worked out by hand with
 * what the voice recorder heard. The recorders gather output until they are cleared, so a test
 * clears them just before the step whose whole output it compares. Options and saved games pass
 * through the fixture's folder, which lets a test close the form, alter a file and open the form
 * again.
 */
#include "PegcodeForm.h"

#include <gtest/gtest.h>

#include "FormTest.h"
#include "RecordCases.h"
#include "platform/TextUtil.h"

// GoogleTest finds this printer through the argument's own namespace. QString lives in the global
// one, so the function must stand outside the unnamed namespace below. With it a failed comparison
// shows the quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace pegcode;

namespace {

// What the voice is handed for one of the game's texts.
QString V(const char* text) { return QString::fromStdString(SentenceCase(text)); }

class PegcodeFormTest : public FormTest<TfrmMain> {
protected:
    PegcodeFormTest() : FormTest(21) {}
    void TearDown() override {
        // The observer is set without naming a form, so it is not bound to the one under test. It
        // is taken away before the base class tears its own things down.
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    // Destroys the window directly and so passes by the Q key and its question. Calling close() on
    // the form would not do, as it is refused.
    void Close() { form.reset(); }
    // Everything said since the last Clear.
    QStringList Said() const { return Recorder(*form).texts(); }
    QString Last() const { return Recorder(*form).lastText(); }
    void Clear() {
        Recorder(*form).clear();
        SoundRecorder(*form).clear();
    }
    void Type(const std::string& keys) { TypeKeys(*form, keys); }
    // A new game with a known secret.
    void Begin(Code secret) {
        // N has to come first, because starting a game draws a secret of its own. Setting the
        // secret earlier would have it replaced.
        Tap('N');
        form->Game.Secret = secret;
    }

};

}  // namespace

TEST_F(PegcodeFormTest, StartAndANewGame) {
    Open();
    EXPECT_EQ(Said(), QStringList({V("Welcome to Korvane Pegcode."), V("Hit N to start a new game. Hit Q to quit the program.")}));
    // LastSpokenText holds the text as the program wrote it, while the recorder holds what the
    // voice was given. Hence no V() here.
    EXPECT_EQ(form->LastSpokenText, "Hit N to start a new game. Hit Q to quit the program.");
    const auto opt = folder->read("pegcode.opt");
    // Opening the form is enough to write the options file. The size is asserted because the reads
    // below go as far as offset 44.
    ASSERT_EQ(opt.size(), 48u);
    RecordBuffer o{opt};
    EXPECT_EQ(o.getByte(24), 1);
    EXPECT_EQ(o.getByte(25), 1);
    EXPECT_EQ(o.getByte(26), 0);
    EXPECT_EQ(o.getByte(27), 0);
    EXPECT_EQ(o.getByte(28), 1);
    EXPECT_EQ(o.getInteger(44), 999);
    Clear();
    Tap('N');
    EXPECT_EQ(SoundRecorder(*form).played(), QStringList({"GameStart"}));
    // The rules spoken match the option bytes above: 25 is 1 for numbers, 26 is 0 for no
    // duplicates and 27 is 0 for no empty holes.
    EXPECT_EQ(Said(), QStringList({V("The secret code has been generated. "),
                                   V("Use numbers for the secret code. Duplicates are not allowed. Empty holes are not "
                                     "allowed. ")}));
    EXPECT_EQ(form->pnlGameState->text(), "Guessing...");
    Tap(VK_F2, ssShift);
    EXPECT_EQ(Last(), V("Enter guess number1. Hit Enter to evaluate your guess."));
}

TEST_F(PegcodeFormTest, TypingAndEvaluating) {
    Open();
    Begin({1, 2, 3, 4});
    form->Options.soundEffects = 0;
    Clear();
    Type("1");
    EXPECT_EQ(Said(), QStringList({"1"}));
    // Holes count from 0, so after the first peg the cursor stands on hole 1. The next three pegs
    // leave it on hole 3, the last one, and not on 4.
    EXPECT_EQ(form->Game.CurrentHole, 1);
    Type("325");
    EXPECT_EQ(Last(), V("Hit Enter to evaluate your guess."));
    EXPECT_EQ(form->Game.CurrentHole, 3);
    Clear();
    Tap(VK_RETURN);
    // Guess 1 3 2 5 against secret 1 2 3 4: the 1 is in place and gives the black peg, 3 and 2 are
    // present but misplaced and give two whites, and 5 gives nothing.
    EXPECT_EQ(Said(), QStringList({V("1 black peg. 2 white pegs. "),
                                   V("Enter guess number2. Hit Enter to evaluate your guess.")}));
    // Key pegs are ordered by kind, not by hole: the black one, the two whites, then grey for the
    // slot without a peg.
    EXPECT_EQ(form->KeyPegColour(1, 0), QColor(Qt::black));
    EXPECT_EQ(form->KeyPegColour(1, 1), QColor(Qt::white));
    EXPECT_EQ(form->KeyPegColour(1, 2), QColor(Qt::white));
    EXPECT_EQ(form->KeyPegColour(1, 3), QColor(0xC0, 0xC0, 0xC0));
    Type("5634");
    Tap(VK_RETURN);
    // Guess 5 6 3 4 has 3 and 4 in place, and neither 5 nor 6 is in the secret.
    EXPECT_TRUE(Said().contains(V("2 black pegs. ")));

    // Duplicates are refused, Shift+Enter scores them, a repeat is refused.
    Type("1123");
    Clear();
    Tap(VK_RETURN);
    // A refusal reads the four pegs back and repeats the prompt. The number stays 3 because the
    // guess was not counted.
    EXPECT_EQ(Said(), QStringList({V("Your latest guess cannot contain duplicates."), "1.", "1.", "2.", "3.",
                                   V("Enter guess number3. Hit Enter to evaluate your guess.")}));
    Tap(VK_RETURN, ssShift);
    EXPECT_EQ(form->Game.Evaluated, 3);
    Type("1123");
    Clear();
    Tap(VK_RETURN);
    // The second 1 1 2 3 is both a repeat and a code with duplicates. The repeat is what is
    // reported first.
    EXPECT_EQ(Said().first(), V("You have used this guess before. Try again. "));
    EXPECT_EQ(form->Game.Evaluated, 3);

    // Moving about the rows.
    Tap(VK_DOWN);
    // Three guesses are scored, so row 4 is the one being typed and the lowest that can be
    // reached.
    EXPECT_EQ(Last(), V("Cannot move below row 4."));
    Tap(VK_UP);
    EXPECT_EQ(form->pnlGameState->text(), "Browsing...");
    Tap(VK_END);
    Tap(VK_RIGHT);
    // Row 3 holds 1 1 2 3. Against 1 2 3 4 the first 1 is black, 2 and 3 are white and the second
    // 1 finds nothing left to match.
    EXPECT_EQ(Last(), V("1 black peg. 2 white pegs. "));
    Tap(VK_HOME);
    Tap(VK_LEFT);
    EXPECT_EQ(Last(), V(" Cannot move left of peg 1"));
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(form->Game.CurrentRow, 4);
}

TEST_F(PegcodeFormTest, CompatibilityChecks) {
    Open();
    Begin({1, 2, 3, 4});
    form->Options.soundEffects = 0;
    Tap(VK_SPACE);
    EXPECT_EQ(Last(), V("F 5 does not function when there are no previous guesses."));
    for (const char* g : {"5612", "1243"}) {
        Type(g);
        Tap(VK_RETURN);
    }
    // Latest guess 2 1 3 4: fits guess 1 (2 white) but not guess 2 (2 black 2 white).
    Type("2134");
    Clear();
    // A guess is compatible when scoring it against an earlier row gives that row's key pegs. 2 1
    // 3 4 against 5 6 1 2 gives two whites, as guess 1 got. Against 1 2 4 3 it gives four whites,
    // where guess 2 got two blacks and two whites.
    Tap(VK_SPACE, ssAlt);
    EXPECT_TRUE(Said().contains(V("Latest guess compatible with guess 1.")));
    // The first result is there as soon as the key returns. The second comes from a timer, so the
    // event loop has to run before it can be heard.
    RunEventLoopUntil([&] { return Said().contains(V("Latest guess not compatible with guess 2.")); }, 2000);
    EXPECT_EQ(form->Game.CurrentRow, 2);
    EXPECT_EQ(form->GameState(), gs_Browsing);
    EXPECT_FALSE(form->tmrCompatibility.enabled());

    // Step by step: one guess a press; the prompt of the latest row afterwards.
    Tap(VK_DOWN, ssShift);
    Clear();
    Tap(VK_SPACE);
    EXPECT_EQ(Last(), V("Latest guess compatible with guess 1."));
    // The second press reports on guess 2, the last earlier row, and then goes back to row 3. That
    // is why the prompt is the last text and the result has to be looked for among all of them.
    Tap(VK_SPACE);
    EXPECT_EQ(Last(), V("Hit Enter to evaluate your guess."));
    EXPECT_EQ(form->Game.CurrentRow, 3);
    EXPECT_TRUE(Said().contains(V("Latest guess not compatible with guess 2.")));
    EXPECT_EQ(Last(), V("Hit Enter to evaluate your guess."));
}

TEST_F(PegcodeFormTest, SuggestionKeepsTheGameOutOfTheStatistics) {
    Open();
    Begin({1, 2, 3, 4});
    Tap('H', ssShift);
    EXPECT_EQ(form->GameState(), gs_ConfirmSuggestion);
    Tap(VK_ESCAPE);
    EXPECT_EQ(Last(), V("Suggestion cancelled. Continue playing."));
    Tap('H', ssShift);
    Clear();
    // The second Shift+H is the answer to the question that the first one asked.
    Tap('H', ssShift);
    // The introduction and four more texts, as many as a code has pegs. The assertion also
    // protects first() from an empty list.
    ASSERT_EQ(Said().size(), 5);
    EXPECT_EQ(Said().first(), V("I suggest: "));
    EXPECT_EQ(form->Game.SuggestionUsed, 1);
    Type("1234");
    Clear();
    Tap(VK_RETURN);
    EXPECT_TRUE(Said().contains(V("Congratulations! You cracked the secret code in 1 guesses.")));
    EXPECT_TRUE(Said().contains(
        V("Unfortunately the result cannot be included in your statistics, because you asked for a suggestion.")));
    EXPECT_EQ(form->GameState(), gs_GameOver);
    Tap(VK_F7);
    EXPECT_EQ(Last(), V("Here are your statistics. Games played: 0. Games won: 0. "));
    Tap(VK_F4);
    EXPECT_EQ(Last(), "4.");
}

TEST_F(PegcodeFormTest, WinLoseEndAndStatistics) {
    Open();
    Begin({1, 2, 3, 4});
    Type("1234");
    Tap(VK_RETURN);
    EXPECT_TRUE(Said().contains(V("Here are your statistics. Games played: 1. Games won: 1. Least guesses: 1. "
                                  "Average guesses: 1. ")));
    Begin({1, 2, 3, 4});
    Tap('E');
    EXPECT_EQ(Last(), V("Do you really want to end the game? Hit E again to end. Hit Escape to cancel."));
    Clear();
    Tap('E');
    EXPECT_EQ(Said().mid(0, 2), QStringList({V("Game ended prematurely!"), V("The secret code is: ")}));
    EXPECT_EQ(form->GameState(), gs_GameOver);
    // Still 1 from the win above: a game ended with E is not added to the games played.
    EXPECT_EQ(form->GameOptions.Statistics.Played, 1);
    Tap(VK_F10);
    Tap(VK_F10);
    // The first F10 just reads the setting and the second changes it. Had both changed it, the
    // option would be back at numbers, its default.
    EXPECT_EQ(Last(), V("Use colors for the secret code."));
    Begin({1, 2, 3, 4});
    Tap(VK_F10);
    EXPECT_EQ(Last(), V("You cannot change the setting of the Numbers or Colors option while a game is in progress."));
    Clear();
    Type("RBYP");
    EXPECT_EQ(Said().mid(0, 2), QStringList({V("Red."), V("Blue.")}));
    Tap(VK_RETURN);
    Tap(VK_UP);
    Tap('3');
    EXPECT_EQ(Last(), V("You cannot use numbers when you have chosen to use colors."));
}

TEST_F(PegcodeFormTest, SaveRezoomAndOldVersions) {
    Open();
    Begin({1, 2, 3, 4});
    Type("1256");
    Tap(VK_RETURN);
    // Half a guess is left in row 2, so the file must also carry the unfinished row and the cursor
    // at hole 2.
    Type("12");
    Tap('S');
    EXPECT_EQ(Last(), V("Your current game has been saved."));
    const auto bytes = folder->read("pegcode.gam");
    ASSERT_EQ(bytes.size(), 740u);
    // The file starts with a counted string: the length 6, then the six letters of the version
    // tag.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "HEK004");
    Tap('Q');
    EXPECT_EQ(form->GameState(), gs_ConfirmQuit);
    Tap('Q');
    form.reset();

    Open();
    EXPECT_EQ(Last(), V("Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit the program."));
    Clear();
    Tap('R');
    EXPECT_EQ(Said().first(), V("Your game has been rezoomed."));
    EXPECT_EQ(form->Game.Evaluated, 1);
    EXPECT_EQ(form->Game.CurrentRow, 2);
    EXPECT_EQ(form->Game.CurrentHole, 2);
    // Key pegs of guess 1 2 5 6 against 1 2 3 4: two blacks.
    EXPECT_EQ(form->KeyPegColour(1, 0), QColor(Qt::black));
    EXPECT_EQ(form->KeyPegColour(1, 1), QColor(Qt::black));
    EXPECT_EQ(form->GameState(), gs_Guessing);
    Close();

    std::vector<std::uint8_t> old = bytes;
    // Byte 6 is the last letter of the tag, so HEK004 becomes HEK003.
    old[6] = '3';
    EXPECT_TRUE(folder->write("pegcode.gam", old));
    Open();
    Clear();
    // Each refusal is heard to its end, then the prompt of the idle state.
    const QString idle = V("Hit N to start a new game. Hit Q to quit the program.");
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{V("The saved game is an old version, and cannot be rezoomed."), idle}));
    // Refusing an old version also removes the file, so the next R finds nothing to load.
    EXPECT_TRUE(folder->read("pegcode.gam").empty());
    Clear();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{V("There is no saved game to rezoom."), idle}));

    std::vector<std::uint8_t> bad = bytes;
    bad[728] = 7;  // the cursor past the latest row
    EXPECT_TRUE(folder->write("pegcode.gam", bad));
    Begin({1, 2, 3, 4});
    Tap('E');
    Tap('E');
    // A copy to prove that a refused file leaves the game in memory as it was.
    const TGame before = form->Game;
    Clear();
    Tap('R');
    // Unlike the old version, a damaged file stays on disk, so the prompt still offers R.
    EXPECT_EQ(Said(), (QStringList{V("Error. Cannot open your saved game file!"),
                                   V("Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit "
                                     "the program.")}));
    EXPECT_EQ(form->Game.Secret, before.Secret);
}

TEST_F(PegcodeFormTest, OnlyQClosesAndKeyHelp) {
    Open();
    Clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Last(), V("You must use the Q key to quit the program."));
    Tap('K', ssCtrl);
    EXPECT_EQ(Last(), V("This key is not used by Korvane Pegcode."));
    Tap(VK_F5, ssCtrl);
    EXPECT_EQ(form->LastSpokenText,
              "Hit F 5 to check the compatibility of your latest guess with each of your previous guesses. Instead of "
              "F 5, you can also use the space bar. Hit Shift F 5 or Shift space bar to perform the compatibility "
              "check with a single keystroke. ");
    // With Alt and Shift added, Ctrl+T does not ask for key help but switches the display of the
    // secret.
    Tap('T', ssCtrl | ssAlt | ssShift);
    EXPECT_TRUE(form->SecretDisplay);
}

TEST_F(PegcodeFormTest, TheLastPegOfAGuessIsHeardBeforeThePrompt) {
    Open();
    Begin({1, 2, 3, 4});
    // Speech now takes time, so a text that is interrupted shows up in cutOff(). The 2 is the last
    // peg of 5 6 1 2, and the prompt that follows must wait for it.
    Recorder(*form).setUtteranceMs(20);
    Type("5612");
    EXPECT_EQ(Last(), V("Hit Enter to evaluate your guess."));
    EXPECT_FALSE(Recorder(*form).cutOff().contains("2"));
}

TEST_F(PegcodeFormTest, DamagedOptionsAreReplacedByTheDefaults) {
    Open();
    const std::vector<std::uint8_t> defaults = folder->read("pegcode.opt");
    ASSERT_EQ(defaults.size(), 48u);
    Close();
    // Each copy has one field damaged. It is written while no form is open, so that the next Open
    // has to read it.
    for (const auto& damaged : DamagedCopies(defaults, {{26, 2, true, "duplicates 2"},
                                                        {16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"}})) {
        EXPECT_TRUE(folder->write("pegcode.opt", damaged));
        Open();
        // The file equals the defaults again right after opening, without a key being pressed.
        EXPECT_EQ(folder->read("pegcode.opt"), defaults);
        Tap(VK_F7);
        EXPECT_EQ(Last(), V("Here are your statistics. Games played: 0. Games won: 0. "));
        Close();
    }
    // The duplicates byte read as 2 went back to 0: F11 switches it both ways.
    Open();
    // The first F11 reads the setting, and the second and third change it because no other key
    // comes between them. Byte 26 of the file is checked after both changes.
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Last(), V("Duplicates are allowed."));
    EXPECT_EQ(folder->read("pegcode.opt")[26], 1);
    Tap(VK_F11);
    EXPECT_EQ(Last(), V("Duplicates are not allowed."));
    EXPECT_EQ(folder->read("pegcode.opt")[26], 0);
}

TEST_F(PegcodeFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    for (const bool during : {false, true}) {
        OpenWithAKeyAtTheWelcome('N', during, [this] { return form->GameState() == gs_Guessing; });
        const QStringList said = Said();
        // Two welcome texts and at least one from the new game. The key must neither cut the
        // welcome short nor get lost.
        ASSERT_GE(said.size(), 3);
        EXPECT_EQ(said.mid(0, 2), (QStringList{V("Welcome to Korvane Pegcode."),
                                               V("Hit N to start a new game. Hit Q to quit the program.")}))
            << (during ? "during" : "before");
        EXPECT_EQ(form->GameState(), gs_Guessing);
        form.reset();
    }
}
