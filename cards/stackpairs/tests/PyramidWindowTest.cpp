// The pyramid window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <limits>

#include "PyramidWindow.h"
#include "FormTest.h"
#include "platform/ProgramFolder.h"

// Failures print the texts, not their code units.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::stackpairs;

namespace {

// The start timer speaks this greeting and then the idle prompt, so a freshly opened window has
// said exactly these two texts, in this order.
const QString kWelcome = "Welcome to Korvane Pyramid Solitaire";
// The idle prompt when no saved game is on offer. With one on offer, the prompt expected further
// down begins with "Hit R to rezoom" instead.
const QString kIdle = "Hit N to start a new easier game. Hit Q to quit the program.";

// Drives a real window through key presses and checks it by what the recording voice took down.
// Said() and Played() hand over what was recorded since the last call and empty the record. That
// is why they are often called with the result dropped: the next expectation then sees just what
// came after.
class PyramidForm : public FormTest<PyramidWindow> {
protected:
    PyramidForm() : FormTest(29) {}
    // A game whose table is one king at the apex, the rest discarded.
    void LastKing() {
        // N starts a game at once when none is in play. During a game it would ask for
        // confirmation first, so this helper belongs after a game has ended.
        Tap('N');
        TPyramidGame& g = form->Model.game;
        for (auto& c : g.Pyramid) c.Present = 0;
        g.cell({1, 1}) = {1, {13, 4}};
        g.TalonCount = g.WasteCount = 0;
        // 51 discarded plus the king on the table make 52, so removing the king is what completes
        // the deck.
        g.DiscardCount = 51;
        // The cursor has to be on the king, because Enter acts on the active card.
        form->Model.Active = {1, 1};
        Said();
        Played();
    }
    // Looks for the picture whose target is exactly this rectangle and tells whether it is drawn
    // inverted.
    bool Inverted(const QRect& at) const {
        for (const auto& s : form->Sprites())
            if (s.target == at) return s.inverted;
        // Without this failure an EXPECT_FALSE would pass quietly when no picture lies at that
        // place.
        ADD_FAILURE() << "no picture there";
        return false;
    }
};

}  // namespace

// Separates the difficulty option, which F11 changes and the options file keeps, from the
// difficulty of the game in play, which stays as it was when the game started.
TEST_F(PyramidForm, StartOptionsAndDifficulty) {
    Open();
    EXPECT_EQ(Said(), (QStringList{kWelcome, kIdle}));
    std::vector<std::uint8_t> opt = folder->read("stackpairs.opt");
    // An ASSERT, because the lines below index into the bytes and must not run on a shorter file.
    ASSERT_EQ(opt.size(), 68u);
    EXPECT_EQ(opt[24], 1);  // Easier
    EXPECT_EQ(opt[25], 1);  // verbose
    EXPECT_EQ(opt[1], 1);   // sound effects
    // The first F11 only reads the setting out. A second one straight after it makes the change.
    Tap(VK_F11);
    EXPECT_EQ(Said(), QStringList{"The difficulty is set to Easier."});
    Tap('N');
    EXPECT_EQ(Said(), (QStringList{"A new easier game has been started.", "Select a card to remove."}));
    // N came in between, so the first of these two presses reads the setting again and the second
    // moves it to Harder.
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said(), (QStringList{"The difficulty is set to Easier.", "The difficulty is set to Harder."}));
    EXPECT_EQ(folder->read("stackpairs.opt")[24], 2);
    EXPECT_EQ(form->Model.game.Difficulty, kEasier);  // this game keeps its own
    // With a game in play, the first N asks and the second confirms. The question already names
    // the new difficulty.
    Tap('N');
    EXPECT_EQ(Said().back(), "Are you sure you want to start a new game? Hit N again to start a new harder game. Hit "
                             "Escape to continue playing. ");
    Tap('N');
    EXPECT_EQ(Said(), (QStringList{"A new harder game has been started.", "Select a card to remove."}));
    EXPECT_EQ(form->Model.game.Difficulty, kHarder);
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 100");
    // The seven rows of the pyramid take 1 + 2 + ... + 7 = 28 cards, which leaves 52 - 28 = 24 in
    // the talon.
    EXPECT_EQ(form->TalonCountLabel()->text(), "24");
}

TEST_F(PyramidForm, KeysHelpAndThePicture) {
    Open();
    Tap('N');
    Said();
    // A new game puts the cursor at the left end of the bottom row.
    const QRect cursor = PyramidWindow::PlaceRect({7, 1});
    EXPECT_TRUE(Inverted(cursor));
    EXPECT_FALSE(Inverted(PyramidWindow::PlaceRect({7, 2})));
    Tap(VK_SPACE);
    EXPECT_EQ(Played(), QStringList{"HeldCard"});
    // Moving on leaves the held card inverted, so two pictures are inverted at once: the held card
    // and the cursor.
    Tap(VK_RIGHT);
    EXPECT_TRUE(Inverted(cursor));  // held
    EXPECT_TRUE(Inverted(PyramidWindow::PlaceRect({7, 2})));  // the cursor
    Tap('T');
    EXPECT_FALSE(Inverted(PyramidWindow::PlaceRect({7, 2})));  // the focus left the pyramid
    EXPECT_TRUE(Inverted({10, 12, 71, 96}));                     // the talon's top
    Said();
    // Ctrl with a key asks for that key's help. Z has no use, and the wording of the answer
    // depends on Verbose: the long text here, the short "Not used." once it is off.
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used by KV Pyramid Solitaire."});
    Tap(VK_F12, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off."});
    // Two presses again: the first reads the setting, the second toggles it. Alt F12 and plain F12
    // both work this way, as the pair further down shows.
    Tap(VK_F12, ssAlt);
    Tap(VK_F12, ssAlt);
    Said();
    EXPECT_FALSE(form->Options.verboseOn());
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used."});
    Tap(VK_F12);
    Tap(VK_F12);
    EXPECT_TRUE(form->Options.verboseOn());
    Said();
    Tap(VK_F4, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit F 4 during a game, to hear the exposed cards in the pyramid."});
    // Shift+W turns a card and costs a point.
    Tap('W', ssShift);
    // The card depends on the shuffle, so just the end of the sentence can be compared.
    EXPECT_TRUE(Said().first().endsWith(" moved to waste."));
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 99");
    EXPECT_EQ(form->WasteCountLabel()->text(), "1");
}

// While a statistics question is open, E and H are answers to it, not game keys.
TEST_F(PyramidForm, StatisticsChoices) {
    Open();
    Said();
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"Which statistics do you want to hear? Enter E for Easier, or H for Harder. Hit "
                                  "Escape to cancel. "});
    Tap('E');
    EXPECT_EQ(Said(), (QStringList{"Here are your statistics for the  Easier difficulty. You haven't played any games "
                                   "yet! ",
                                   kIdle}));
    Tap(VK_F7, ssShift);
    Tap('X');  // not a choice: ignored
    // The question survived the X, and the expected list shows that the X produced no speech of
    // its own.
    Tap('H');
    EXPECT_EQ(Said(), (QStringList{"Which statistics do you want to reset? Enter E for Easier, or H for Harder. Hit "
                                   "Escape to cancel. ",
                                   "Your statistics for Harder difficulty have been reset.", kIdle}));
    Tap(VK_F7);
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().back(), kIdle);
}

// Follows one saved game through saving, quitting, resuming, undoing, and at last its deletion.
// The steps build on each other: the second window reads the file the first one left in the
// folder.
TEST_F(PyramidForm, SaveQuitAndRezoom) {
    Open();
    Tap('N');
    Tap('W', ssShift);
    Tap('W', ssShift);
    Tap('S');
    EXPECT_EQ(Said().back(), "Your current game has been saved.");
    const std::vector<std::uint8_t> file = folder->read("stackpairs.gam");
    ASSERT_EQ(file.size(), 83448u);
    // A length byte of 6 comes before the six characters of the tag, which makes seven bytes.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 7), std::string("\x06KOZ003"));
    Tap('Q');  // saved and unchanged: no question
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Pyramid Solitaire."});

    Open();
    EXPECT_EQ(Said().back(),
              "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program.");
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Your easier game has been rezoomed.", "Select a card to remove."}));
    // Two Shift+W before the save, so two cards in the waste after the resume.
    EXPECT_EQ(form->Model.game.WasteCount, 2);
    // The undo history travels in the file too, or there would be nothing to take back in this
    // fresh window.
    Tap(VK_BACK);  // a move made before the save
    EXPECT_EQ(Said(), QStringList{"Back."});
    EXPECT_EQ(form->Model.game.WasteCount, 1);
    // An undo does not give the point back but costs another: 100 - 2 for the two turns, - 1 for
    // the Backspace, is 97.
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 97");
    // The Backspace changed the game after it was saved, so Q asks this time.
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"Quit program cancelled. Continue playing.", "Select a card to remove."}));
    form->show();
    // QWidget::close() returns false when the window ignores the close event.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Said(), QStringList{"You must use the Q key to quit the program."});
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.", "Select a card to remove."}));
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});

    // A confirmed N keeps the saved game; finishing the resumed one deletes it.
    Tap('N');
    // The second N confirms and replaces the resumed game with a fresh one, which has no tie to
    // the file.
    Tap('N');
    EXPECT_EQ(folder->read("stackpairs.gam").size(), 83448u);
    Tap('E');
    Tap('E');
    // Fired by hand so that the test need not wait for the timer.
    form->tmrGameOver.fire();
    // The game that just ended was the fresh one, so the saved game is still there and still
    // offered.
    EXPECT_EQ(folder->read("stackpairs.gam").size(), 83448u);
    EXPECT_EQ(Said().back(),
              "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the program.");
    Tap('R');
    Said();
    Tap('E');
    Tap('E');
    form->tmrGameOver.fire();
    EXPECT_TRUE(folder->read("stackpairs.gam").empty());
    EXPECT_EQ(Said().back(), kIdle);
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Save is not active when the game is over."});
}

// Feeds the window bad files one after another: options out of range, a history count too high,
// impossible scores, another tag, and a path that cannot be written. In each case the window says
// so or falls back to defaults, and remains usable.
TEST_F(PyramidForm, DamagedFilesAreRefused) {
    Open();
    Tap('N');
    Tap('S');
    std::vector<std::uint8_t> file = folder->read("stackpairs.gam");
    // The first window goes before its files are replaced, so that the next Open meets the altered
    // ones.
    form.reset();
    std::vector<std::uint8_t> damaged = file;
    damaged[kHistoryOffset] = 51;  // more snapshots than there is room for
    ASSERT_TRUE(folder->write("stackpairs.gam", damaged));
    // The length is right, so it is the values that get the options refused.
    ASSERT_TRUE(folder->write("stackpairs.opt", std::vector<std::uint8_t>(68, 7)));  // difficulty 7
    Open();
    EXPECT_EQ(folder->read("stackpairs.opt")[24], 1);  // the defaults written again
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to quit the "
                                   "program."}));
    EXPECT_EQ(form->GameState(), gs_None);
    // A score no game reaches, in the position or in a snapshot.
    for (std::size_t at : {kGameOffset + 1612, kHistoryOffset + 4 + 1612}) {
        // Starts from the good bytes in each round, so that the score is the one thing wrong.
        RecordBuffer high{std::vector<std::uint8_t>(file)};
        high.setInteger(at, std::numeric_limits<std::int32_t>::max());
        ASSERT_TRUE(folder->write("stackpairs.gam", high.bytes()));
        Tap('R');
        EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                       "Hit R to rezoom your saved game. Hit N to start a new easier game. Hit Q to "
                                       "quit the program."}))
            << at;
    }
    // Another version's file: R refuses it and keeps it; the idle prompt
    // that follows no longer offers it.
    file[6] = '2';
    // Index 0 holds the tag's length, so index 6 is its last character and the tag now ends in 2.
    ASSERT_TRUE(folder->write("stackpairs.gam", file));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"The saved game is an old version, and cannot be rezoomed.", kIdle}));
    EXPECT_EQ(folder->read("stackpairs.gam"), file);
    // The name has to be free before a directory can take it. With a directory there, the save
    // cannot open its file.
    ASSERT_TRUE(QDir(folder->path()).remove("stackpairs.gam"));
    // A saved game that cannot be written is said so, and play goes on.
    ASSERT_TRUE(QDir(folder->path()).mkdir("stackpairs.gam"));
    Tap('N');
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Error. Your game could not be saved!"});
    EXPECT_EQ(form->GameState(), gs_Playing);
    // A failed save does not count as saved: Q still asks, where after a good save it quits at
    // once.
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing."});
}

// Speech runs the event loop while it waits, so a key can arrive in the middle of an ending. These
// two cases post one there and check that it neither cancels the ending nor undoes the last move.
TEST_F(PyramidForm, NothingActsOnceTheGameIsEnding) {
    Open();
    Tap('N');
    Said();
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"Do you really want to end the current game? Hit E again to end. Hit Escape to "
                                  "continue playing."});
    // With 150 ms for an utterance, the Escape posted after 30 ms lands while the first text of
    // the ending is still being spoken.
    Recorder(*form).setUtteranceMs(150);
    QTimer::singleShot(30, form.get(), [&] { PostKey(*form, VK_ESCAPE); });
    Tap('E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return form->GameState() == gs_GameOver; }, 3000));
    const QStringList said = Said();
    EXPECT_FALSE(said.contains("End game cancelled. Continue playing."));
    EXPECT_EQ(said.first(), "Your current game has been ended.");
    EXPECT_TRUE(said.contains("Unfortunately you did not win this game."));
    EXPECT_EQ(form->Model.Options.StatisticsOf(kEasier).Played, 1);

    // The 52nd card: a Backspace during the bonus undoes nothing.
    Recorder(*form).setUtteranceMs(0);
    LastKing();
    Recorder(*form).setUtteranceMs(150);
    QTimer::singleShot(30, form.get(), [&] { PostKey(*form, VK_BACK); });
    // A king counts 13 by itself, so Enter removes it without a partner.
    Tap(VK_RETURN);
    ASSERT_TRUE(RunEventLoopUntil([&] { return form->GameState() == gs_GameOver; }, 3000));
    const QStringList end = Said();
    EXPECT_FALSE(end.contains("Back."));
    EXPECT_TRUE(end.contains("You have removed all 52 cards, and have been awarded a bonus of 100 points."));
    EXPECT_TRUE(end.contains("Congratulations! You have won this game."));
    EXPECT_EQ(form->Model.Options.StatisticsOf(kEasier).Won, 1);
    EXPECT_EQ(folder->read("stackpairs.opt").size(), 68u);
    EXPECT_EQ(folder->read("stackpairs.opt")[28 + 4], 1);  // Easier games won
}

// N before the start timer greets, or while the welcome is spoken, starts a
// game once the welcome and the idle prompt are heard.
TEST_F(PyramidForm, AKeyBeforeOrDuringTheWelcomeActsAfterIt) {
    // Built by hand rather than with Open(), so that N can come before the start timer has fired.
    form = std::make_unique<PyramidWindow>();
    form->Start();
    Tap('N');
    // The key brought the greeting forward, and the timer is off so that it cannot greet a second
    // time.
    EXPECT_FALSE(form->tmrStart.enabled());
    EXPECT_EQ(form->GameState(), gs_Playing);
    EXPECT_EQ(Said().mid(0, 3), (QStringList{kWelcome, kIdle, "A new easier game has been started."}));

    form = std::make_unique<PyramidWindow>();
    Recorder(*form).setUtteranceMs(200);
    form->Start();
    // Posted 50 ms into a welcome that lasts 200 ms, so the key has to wait for the rest of the
    // greeting.
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->tmrStart.fire();
    ASSERT_TRUE(RunEventLoopUntil([this] { return form->GameState() == gs_Playing; }, 3000));
    EXPECT_EQ(Said().mid(0, 3), (QStringList{kWelcome, kIdle, "A new easier game has been started."}));
}
