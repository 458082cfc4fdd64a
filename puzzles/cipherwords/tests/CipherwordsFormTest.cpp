/*
 * Drives the game's window through key presses and checks what the player would get back: the
 * texts handed to the voice, the sounds, the panels and the files on disk. A test opens the form,
 * taps keys, then calls Said and Played, which return what has piled up since the last call and
 * empty it, so the order of these calls matters. Puzzles come either from the generator through N,
 * or from Load, which writes a chosen puzzle as a saved game and rezooms it with R. The word list
 * is written to the program folder by Prepare before the form needs it.
 */
#include "CipherwordsForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <fstream>

#include "FormTest.h"
#include "RecordCases.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/TextUtil.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace
// beside QString; inside the unnamed namespace below it would not be found, and failures would not
// show readable text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace cipherwords;

namespace {

// What the voice is given: the game's text in sentence case.
QString SC(const std::string& s) { return QString::fromStdString(SentenceCase(s)); }
// Cases each text by itself, because the voice receives them as separate entries; a comparison
// therefore checks their number and order too.
QStringList SC(std::initializer_list<std::string> texts) {
    QStringList l;
    for (const auto& t : texts) l << SC(t);
    return l;
}

class CipherwordsFormTest : public FormTest<TfrmMain> {
protected:
    CipherwordsFormTest() : FormTest(31) {}
    // Writes the member dictionary as it stands at that moment, so a test that wants another word
    // list must change it before opening the form.
    void Prepare(TfrmMain&) override {
        QDir().mkpath(QString::fromStdString(ProgramFile("Dictionary")));
        std::ofstream out(ProgramFile("Dictionary/cipherwords.dic"));
        for (const auto& w : dictionary) out << w << "\n";
    }
    // Opens the form and throws the welcome away, so that the next Said holds just the answers to
    // the test's own keys.
    TfrmMain& Idle() {
        Open();
        Said();
        return *form;
    }
    // Starts the puzzle given by rezooming it from a saved file.
    void Load(const TPuzzle& p) {
        // Goes through the real file and the R key, so the puzzle must satisfy the checks of
        // TPuzzle::read: a word count in range and at least one letter of the words still to
        // crack. The function returns void because ASSERT macros need that, and a failure here
        // leaves Load but not the calling test.
        TaggedGameFile file(CipherwordsSavedGame(), ProgramFile("cipherwords.gam"));
        RecordBuffer rec = file.NewRecord();
        p.write(rec);
        ASSERT_TRUE(file.Write(rec));
        Tap('R');
        ASSERT_EQ(Said(), SC({"Your game has been rezoomed."}));
        Played();
    }
    // Words with every code to crack but the letters given.
    static TPuzzle Make(std::vector<std::string> words, const std::string& given) {
        Random random(5);
        TPuzzle p;
        p.Words = std::move(words);
        // Needs Words to be set, since it also marks which letters occur in them. The loop after
        // it needs the letters it deals out: until then each entry still carries the default A.
        p.AssignCodes(random);
        for (auto& e : p.Codes) e.Cracked = given.find(e.Letter) != std::string::npos;
        p.GameState = gs_Playing;
        return p;
    }
    std::string Code(char c) const { return std::to_string(form->Puzzle.CodeOf(c)); }
    bool SavedFileExists() const { return QFile::exists(QString::fromStdString(ProgramFile("cipherwords.gam"))); }

    // 26 words for each of the 13 lengths. Word k starts at letter k and steps 7 letters on,
    // modulo 26: k = 0 with length 3 gives AHO. Each letter starts one word of each length, so any
    // single length already covers the alphabet.
    std::vector<std::string> dictionary = [] {
        std::vector<std::string> words;
        for (int len = 3; len <= 15; ++len)
            for (int k = 0; k < 26; ++k) {
                std::string w;
                for (int i = 0; i < len; ++i) w += char('A' + (k + i * 7) % 26);
                words.push_back(w);
            }
        return words;
    }();
};

}  // namespace

TEST_F(CipherwordsFormTest, StartAndANewPuzzle) {
    Open();
    EXPECT_EQ(Said(), SC({"Welcome to Korvane Code Breaker. Hit N to start a new game. Hit Q to quit the program."}));
    Tap('N');
    const TPuzzle& p = form->Puzzle;
    ASSERT_TRUE(p.HasPuzzle());
    EXPECT_EQ(form->GameState(), gs_Playing);
    const char c = p.CursorLetter();
    // The first letter may be one of the three given at the start, so two answers are right: a
    // cracked letter is spoken as its name, such as "E.", and an uncracked one as its code number.
    EXPECT_EQ(Said(), QStringList{p.IsCracked(c) ? SC(LetterName(c)) : QString::fromStdString(Code(c))});
    EXPECT_EQ(Played(), QStringList{"StartGame"});
    EXPECT_EQ(p.CountCracked(), 3);
    EXPECT_EQ(form->HighlightedWordPanel(), 1);
    EXPECT_EQ(form->WordPanels[0]->text(), p.IsCracked(c) ? QString(QChar(c)) : QString::fromStdString(Code(c)));
    // Panels count from 0, so the index equal to the word's length is the first panel past its
    // last letter.
    EXPECT_TRUE(form->WordPanels[p.Word().size()]->isHidden());
    int shown = 0;
    for (QLabel* l : form->LetterPanels) shown += l->isHidden() ? 0 : 1;
    // A generated puzzle uses all 26 letters and gives three, which leaves 26 - 3 = 23 panels to
    // show.
    EXPECT_EQ(shown, 23);
}

TEST_F(CipherwordsFormTest, ClaimsQuestionsZonesAndTheSolution) {
    Idle();
    // With A given, the codes of C, T and E are left, and the cursor starts on the C of CAT.
    Load(Make({"CAT", "TEA", "ACE"}, "A"));
    // A wrong claim is answered by a sound alone; the count behind F4 shows that it cost an error.
    Tap('K', ssShift);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});
    Tap(VK_F4);
    EXPECT_EQ(Said(), SC({"So far you have made 1 error."}));
    Tap('C', ssShift);
    EXPECT_EQ(Said(), SC({"Code " + Code('C') + " defined as letter C."}));
    EXPECT_EQ(form->WordPanels[0]->text(), "C");
    Tap('C', ssAlt);
    EXPECT_EQ(Said(), SC({"Letter C. has already been cracked."}));
    Tap('E', ssAlt);
    EXPECT_EQ(Said(), SC({"Letter E. not yet cracked."}));
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);  // the end of the word
    // A claim leaves the cursor where it was, so the first step reaches A and the second T. The
    // third cannot go further: it repeats T's code and plays the limit sound.
    EXPECT_EQ(Said(), (QStringList{SC("A."), QString::fromStdString(Code('T')), QString::fromStdString(Code('T'))}));
    EXPECT_EQ(Played(), QStringList{"WordLimit"});
    Tap('T', ssShift);
    // The claim fills the last gap in CAT, so the finished word is spoken after the confirmation.
    EXPECT_EQ(Said(), SC({"Code " + Code('T') + " defined as letter T.", "CAT"}));
    EXPECT_EQ(Said().size(), 0);

    // The coded letters: only E is left; Left from it wraps round to it.
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), SC({"Active zone switched to coded letters.", "E."}));
    // E is the fifth letter. The word highlight goes to 0, meaning no panel, since one zone is
    // active at a time.
    EXPECT_EQ(form->HighlightedLetterPanel(), 5);
    EXPECT_EQ(form->HighlightedWordPanel(), 0);
    Tap(VK_LEFT);
    EXPECT_EQ(Said(), SC({"E."}));
    Tap(VK_F2, ssAlt);
    EXPECT_EQ(Said(), SC({"The active zone is coded letters."}));
    // The closing statistics still report 1 error, so this key press cost nothing either.
    Tap('T', ssShift);  // not a claim in the letter zone
    EXPECT_TRUE(Said().isEmpty());
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), SC({"Active zone switched to current word.", "T."}));
    // Coming back to the word zone restores the kept cursor position, the third letter of CAT.
    EXPECT_EQ(form->HighlightedWordPanel(), 3);

    Tap(VK_DOWN);
    Tap(VK_RIGHT);
    EXPECT_EQ(Said(), (QStringList{SC("T."), QString::fromStdString(Code('E'))}));
    Tap('E', ssShift);
    // E completes TEA and also ACE, which was never visited: the puzzle is solved once all letters
    // in its words are cracked.
    EXPECT_EQ(Said(), SC({"Code " + Code('E') + " defined as letter E.", "TEA", "Congratulations! You have solved the puzzle!",
                          "You have played 1 game. You have made a total of 1 error. Which gives you an overall "
                          "average of 1.00 errors per game. In the last game you made 1 error.",
                          "Game over. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(Played(), QStringList{"GameOver"});
    EXPECT_FALSE(SavedFileExists());  // the rezoomed game ended
    const auto opt = ReadRecordFile(ProgramFile("cipherwords.opt"), 88);
    ASSERT_TRUE(opt);
    // Integer 76 holds the games played and 84 the errors of the last game; the wrong K is the one
    // error.
    EXPECT_EQ(opt->getInteger(76), 1);
    EXPECT_EQ(opt->getInteger(84), 1);
}

TEST_F(CipherwordsFormTest, EndingRevealsTheSolution) {
    Idle();
    Load(Make({"CAT", "DOG", "EMU"}, "A"));
    // Without Shift, E is the command to end the game; with Shift it would be a claim of the
    // letter E.
    Tap('E');
    EXPECT_EQ(Said(), SC({"Do you really want to end the game? Hit E again to end. Hit Escape to cancel."}));
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), SC({"End game cancelled. Continue playing."}));
    Tap('E');
    Tap('E');
    EXPECT_EQ(Said(), SC({"Do you really want to end the game? Hit E again to end. Hit Escape to cancel.",
                          "Your game has been ended, and the complete solution revealed.",
                          "Game over. Hit N to start a new game. Hit Q to quit the program."}));
    // With the solution revealed no word is incomplete, yet the arrows still visit them all: down
    // to DOG, back to CAT, then up past the first word to EMU.
    Tap(VK_DOWN);
    Tap(VK_UP);
    Tap(VK_UP);
    EXPECT_EQ(Said(), SC({"DOG", "CAT", "EMU"}));
    Tap(VK_F3, ssAlt);
    EXPECT_EQ(Said(), SC({"E., M., U."}));
    Tap('S');
    EXPECT_EQ(Said(), SC({"Save is not active when the game is over."}));
    Tap(VK_F7);
    // A game that was given up does not count as played.
    EXPECT_EQ(Said(), SC({"You have not yet played any games, so statistics are unavailable."}));
}

TEST_F(CipherwordsFormTest, SaveQuitAndRezoom) {
    Idle();
    Tap('N');
    Tap(VK_DOWN);
    Tap(VK_RIGHT);
    Tap('Q', ssShift);  // a claim: wrong or already cracked, never a quit
    Tap(VK_SPACE);
    Said();
    // A copy and not a reference, because the form's own puzzle is replaced when the game is
    // rezoomed.
    const TPuzzle before = form->Puzzle;
    Tap('S');
    EXPECT_EQ(Said(), SC({"Your current game has been saved."}));
    EXPECT_EQ(QFile(QString::fromStdString(ProgramFile("cipherwords.gam"))).size(), 680);
    // Nothing has changed since the save, so Q quits without asking.
    Tap('Q');
    EXPECT_EQ(Said(), SC({"Thank you for playing Korvane Code Breaker."}));

    Open();
    EXPECT_EQ(Said(), SC({"Welcome to Korvane Code Breaker. Hit R to rezoom your saved game. Hit N to start a new "
                          "game. Hit Q to quit the program."}));
    Tap('R');
    EXPECT_EQ(Said(), SC({"Your game has been rezoomed."}));
    const TPuzzle& p = form->Puzzle;
    EXPECT_EQ(p.Words, before.Words);
    EXPECT_EQ(p.Codes, before.Codes);
    EXPECT_EQ(p.CurrentWord, 2);
    EXPECT_EQ(p.ActiveZone, zoneLetters);
    EXPECT_EQ(p.Errors, before.Errors);
    EXPECT_EQ(form->HighlightedLetterPanel(), before.HighlightedLetter);
    Tap('R');
    EXPECT_EQ(Said(), SC({"You cannot rezoom a game, while you are playing a game.",
                          "The active zone is Coded Letters. Use the left and right arrow keys to move through the "
                          "letters yet to be cracked. Hit space bar to switch back to the Current Word."}));

    // Closing during the puzzle: the letters not yet cracked, and the window stays.
    form->close();
    const QStringList t = Said();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].startsWith(SC("The following letters have not yet been cracked: ")));
    EXPECT_EQ(form->GameState(), gs_Playing);
    // Even a move of the highlighted letter counts as unsaved. It speaks as well, which is why the
    // next check looks at the last text alone.
    Tap(VK_RIGHT);  // a change since the rezoom
    Tap('Q');
    EXPECT_EQ(Said().last(), SC("Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape "
                                "to cancel."));
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), SC({"Quit program cancelled. Continue playing."}));
    // Rezooming leaves the file in place; it goes when the rezoomed game ends.
    EXPECT_TRUE(SavedFileExists());
}

TEST_F(CipherwordsFormTest, FilesThatCannotBeUsed) {
    // Must come before Idle, so that Prepare writes an empty dictionary file.
    dictionary.clear();
    Idle();
    form->close();
    EXPECT_EQ(Said(), SC({"You must use the Q key to quit the program."}));
    // Each refusal is followed by what the player can do now.
    const std::string idle = "Welcome to Korvane Code Breaker. Hit N to start a new game. Hit Q to quit the program.";
    const std::string idleWithR = "Welcome to Korvane Code Breaker. Hit R to rezoom your saved game. Hit N to start a "
                                  "new game. Hit Q to quit the program.";
    Tap('N');
    EXPECT_EQ(Said(), SC({"The dictionary file Dictionary/cipherwords.dic has no words that suit this game.", idle}));
    EXPECT_EQ(form->GameState(), gs_None);
    Tap('R');
    EXPECT_EQ(Said(), SC({"There is no saved game to rezoom.", idle}));
    RecordBuffer old(680);
    // Only the tag's last character differs from the current MYQ001, enough to be reported as an
    // old version. From here on the welcome offers R, since a saved game exists even though it
    // cannot be used.
    old.setShortString(0, 6, "MYQ000");
    ASSERT_TRUE(WriteRecordFile(ProgramFile("cipherwords.gam"), old));
    Tap('R');
    EXPECT_EQ(Said(), SC({"The saved game is an old version, and cannot be rezoomed.", idleWithR}));
    RecordBuffer bad(680);
    // The right tag gets past the version check, but the fields were never filled in, so
    // TPuzzle::read refuses the record.
    bad.setShortString(0, 6, "MYQ001");
    ASSERT_TRUE(WriteRecordFile(ProgramFile("cipherwords.gam"), bad));
    Tap('R');
    EXPECT_EQ(Said(), SC({"Error. Cannot open your saved game file!", idleWithR}));
    EXPECT_FALSE(form->Puzzle.HasPuzzle());
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), SC({"This key is not used by Korvane Code Breaker."}));
    Tap(VK_F4, ssCtrl | ssAlt);
    EXPECT_TRUE(Said().first().startsWith(SC("Hit F 4 while playing a game")));
}

TEST_F(CipherwordsFormTest, ADamagedOptionsFileIsReplacedByTheDefaults) {
    Open();
    // Opening without an options file has written one, and these bytes are the yardstick for each
    // repaired file below.
    const std::vector<std::uint8_t> defaults = folder->read("cipherwords.opt");
    const QSize designed = form->size();
    ASSERT_EQ(defaults.size(), 88u);
    for (const auto& damaged : DamagedCopies(defaults, {{16, 100000, false, "a huge current width"},
                                                        {20, 100000, false, "a huge current height"},
                                                        {72, 2, true, "verbose 2"}})) {
        // The old form goes before the file is replaced, so the next Open meets the damaged
        // options as a fresh start would.
        form.reset();
        ASSERT_TRUE(folder->write("cipherwords.opt", damaged));
        Open();
        EXPECT_EQ(folder->read("cipherwords.opt"), defaults) << "written back at once";
        EXPECT_EQ(form->size(), designed);
        Said();
        Tap(VK_F7);
        EXPECT_EQ(Said(), SC({"You have not yet played any games, so statistics are unavailable."}));
    }
}

TEST_F(CipherwordsFormTest, NPressedBeforeTheWelcomeStartsAPuzzleAfterIt) {
    // Built by hand instead of through Open, because the key press has to be queued before Start
    // runs. For the same reason Prepare is called here directly.
    form = std::make_unique<TfrmMain>();
    Prepare(*form);
    QTimer::singleShot(20, form.get(), [&] { PostKey(*form, 'N'); });
    form->Start(true);
    ASSERT_TRUE(RunEventLoopUntil([&] { return form->GameState() == gs_Playing; }, 3000));
    RunEventLoop(400);  // past the start timer: the puzzle stays
    EXPECT_EQ(form->GameState(), gs_Playing);
    // The welcome is still the first text although N was pressed earlier. value(0) gives an empty
    // string for an empty list, so silence fails the check without a crash.
    EXPECT_EQ(Said().value(0),
              SC("Welcome to Korvane Code Breaker. Hit N to start a new game. Hit Q to quit the program."));
}
