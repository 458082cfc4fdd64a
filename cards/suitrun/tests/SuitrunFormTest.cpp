// The spider window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTimer>

#include "FormTest.h"
#include "SpiderFixtures.h"
#include "SuitrunWindow.h"
#include "platform/ProgramFolder.h"

// Failures print the texts, not their code units.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::suitrun;

namespace {

// Whole texts are compared. kIdle fits only while Easy is chosen and no saved game is offered;
// otherwise the prompt reads differently.
const QString kWelcome = "Welcome to Korvane Spider Solitaire";
const QString kIdle = "Hit N to start a new Easy game. Hit Q to quit the program.";

// Open creates the window, Tap presses a key, and Said and Played hand over what was heard and
// clear it. The folder outlives the window, so dropping form and calling Open again acts as a
// restart on the same files.
class SuitrunForm : public FormTest<SuitrunWindow> {
protected:
    SuitrunForm() : FormTest(25) {}
    // Texts last this long, so that a text cut off by the next one shows.
    void Prepare(SuitrunWindow& w) override { Recorder(w).setUtteranceMs(utteranceMs); }
    // Read in Prepare, so a test sets it before Open; once the window exists, the duration is
    // changed on its recorder.
    int utteranceMs = 0;
    // N, then a laid-out table in place of the deal.
    void Use(const std::vector<std::vector<std::string>>& columns) {
        // The key brings the form into play with a deal of its own. Lay then changes only the
        // model, so Refresh has to bring the window into line. Said and Played drop what this
        // setup spoke and sounded. The form must already be open.
        Tap('N');
        Lay(form->Model, columns);
        form->Refresh();
        Said();
        Played();
    }
    // The cards of a deal are not known beforehand, so the expected texts are built from the card
    // on the table.
    std::string Name(int row, int column) const { return cards::GetCardName(form->Model.game.cell(row, column).card()); }
};

}  // namespace

TEST_F(SuitrunForm, TheWelcomeAndTheFirstCardAreHeardToTheirEnd) {
    // Without a duration nothing could be cut off, and the checks of cutOff would prove nothing.
    utteranceMs = 30;
    Open();
    EXPECT_FALSE(Recorder(*form).cutOff().contains(kWelcome));
    EXPECT_EQ(Said(), (QStringList{kWelcome, kIdle}));
    // So is the active card of a new deal before the playing prompt.
    Tap('N');
    EXPECT_TRUE(Recorder(*form).cutOff().isEmpty());
    EXPECT_EQ(Said().size(), 3);
}

TEST_F(SuitrunForm, StartNewGameAndTheStockDeals) {
    Open();
    EXPECT_EQ(Said(), (QStringList{kWelcome, kIdle}));
    // No key has been pressed yet, so opening the window is enough to create the options file.
    EXPECT_EQ(folder->read("suitrun.opt").size(), 88u);
    EXPECT_EQ(folder->read("suitrun.opt")[2], 1);   // Smart Positioning on
    EXPECT_EQ(folder->read("suitrun.opt")[24], 1);  // Easy
    Tap('N');
    EXPECT_EQ(Said(), (QStringList{"A new game of Easy difficulty has been started.",
                                   QString::fromStdString(Name(6, 1) + " exposed. Column 1."), "Select a card to move."}));
    for (int c = 1; c <= 10; ++c) {
        ASSERT_EQ(form->Model.game.length(c), c <= 4 ? 6 : 5);
        for (int r = 1; r <= form->Model.game.length(c); ++r) {
            const bool down = r < form->Model.game.length(c);
            ASSERT_TRUE(form->PanelAt(r, c));
            EXPECT_EQ(form->PanelAt(r, c)->CardState(), down ? klondike::cs_FaceDown : klondike::cs_FaceUp);
        }
    }
    EXPECT_EQ(form->PanelAt(6, 1)->Background(), klondike::kActiveAqua);
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 500");
    EXPECT_EQ(form->StockPicturesShown(), 5);
    // A new deal has only its own position in the history, so there is nothing to go back to.
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"No undo information available."});
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});

    Tap('D');
    const QStringList dealt = Said();
    // At least two texts and not exactly two, since a deal that completes a set would say more.
    ASSERT_GE(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "First deal. Dealing 10 cards.");
    Tap(VK_F3, ssAlt);
    EXPECT_EQ(Said(), QStringList{"There are 4 deals left."});
    EXPECT_EQ(form->StockPicturesShown(), 4);
    // Together with the one above these use up the five deals. What they say depends on the cards
    // and is thrown away.
    for (int i = 0; i < 4; ++i) Tap('D');
    Said();
    Tap('D');
    EXPECT_EQ(Said(), QStringList{"There are no deals left."});
}

TEST_F(SuitrunForm, HoldingMovingAndTheScore) {
    Open();
    Use({{"#KS", "9S"}, {"8H"}, {"TS", "5C"}, {"#QD", "8S"}, {"9D"}});
    // The refusal also plays IllegalAction, which stays in Played until the check after the card
    // is held.
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"There isn't a held card to move"});
    Tap('3');  // the top of the run at the foot of column 3
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), (QStringList{"5 of Clubs exposed. Column 3.", "5 of Clubs held."}));
    EXPECT_EQ(Played(), (QStringList{"IllegalAction", "HeldCard"}));
    Tap('1');  // with a card held: the exposed card
    // The 9 of spades takes only an 8, so the 5 is refused and stays held; Space then releases it
    // although the cursor is on another card.
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"9 of Spades exposed. Column 1.", "Cannot move 5 of Clubs onto 9 of Spades"}));
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList{"5 of Clubs released."});
    // The 8 of spades onto the 9 of spades: the queen is turned up.
    Tap('4');
    Tap(VK_SPACE);
    Tap('1');
    Said();
    Played();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"Queen of Diamonds revealed.", "A Block of 2 headed by 9 of Spades. Column 1."}));
    EXPECT_EQ(Played(), QStringList{"MoveCard"});
    EXPECT_EQ(form->PanelAt(1, 4)->CardState(), klondike::cs_FaceUp);
    Tap(VK_F4);  // the card just revealed
    EXPECT_EQ(Said(), QStringList{"Queen of Diamonds exposed. Column 4."});
    // The 8 of hearts onto the 9 of diamonds empties column 2.
    Tap('2');
    Tap(VK_SPACE);
    // The 9 of spades is covered by now, so the 9 of diamonds is the one card of the right rank,
    // and Smart Positioning prefers it to the empty columns 6 to 10.
    Tap(VK_RIGHT, ssShift);
    Said();
    // Shift with Space plays the held card onto the active one here, as Enter did above.
    Tap(VK_SPACE, ssShift);
    EXPECT_EQ(Said(), (QStringList{"Moving a card has left an empty column.", "8 of Hearts exposed. Column 5."}));
    Tap(VK_F5);
    // Two moves were played, 500 - 2 = 498; the refused ones cost nothing.
    EXPECT_EQ(Said(), QStringList{"Your score so far is 498 points."});
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 498");
    Tap('2');
    EXPECT_TRUE(form->MarkerShown(2));
    EXPECT_EQ(Played().back(), "EmptyColumn");
    // Costs one more point, 497, and brings the 8 of hearts back to column 2, so the marker of the
    // empty column has to go.
    Tap(VK_BACK);
    EXPECT_EQ(Said().back(), "Back.");
    EXPECT_EQ(form->Model.game.Score, 497);
    EXPECT_FALSE(form->MarkerShown(2));
}

TEST_F(SuitrunForm, CursorFindAndReports) {
    Open();
    Use({{"7H"}, {"8C"}, {"#2S", "9D", "8H"}, {}, {"KS"}, {"QS"}, {"JS"}, {"TS"}, {"9S"}, {"5H"}});
    // From column 1 the cursor wraps round to column 10, which the digit 0 also reaches.
    Tap(VK_LEFT);
    EXPECT_EQ(Said(), QStringList{"5 of Hearts exposed. Column 10."});
    Tap('0');
    // While playing, A tells the card's place in its column; after F the same key names an ace to
    // find.
    Tap('A');
    EXPECT_EQ(Said(), (QStringList{"5 of Hearts exposed. Column 10.", "5 of Hearts is card 1 of 1 in column 10."}));
    Tap('1');
    Tap(VK_SPACE);
    Tap(VK_RIGHT, ssShift);  // Smart Positioning: the 8 of hearts before the nearer 8 of clubs
    EXPECT_EQ(Said().back(), "8 of Hearts exposed. Column 3.");
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList{"9 of Diamonds. Column 3."});
    Tap(VK_UP);
    EXPECT_EQ(Played().back(), "LimitOfColumn");
    // Lets go of the 7 of hearts. With it held, the search for a 4 would keep to hearts and the
    // text expected below would name the suit.
    Tap(VK_SPACE);
    Said();
    Tap('F');
    EXPECT_EQ(Said(), QStringList{"Find."});
    EXPECT_EQ(form->GameState(), gs_FindRank);
    // A key that names no rank leaves the form in gs_FindRank for another try; a rank ends the
    // search even when no such card is there.
    Tap('X');
    EXPECT_EQ(Said(), QStringList{"You must enter A, 2 through 9, T, J, Q or K. Hit Escape to cancel. "});
    Tap('4');
    EXPECT_EQ(Said(), QStringList{"Cannot find a 4."});
    EXPECT_EQ(form->GameState(), gs_Playing);
    Tap('F');
    Tap('E');  // the first empty column
    EXPECT_EQ(Said(), (QStringList{"Find.", "Empty column 4."}));
    Tap(VK_F3);
    Tap(VK_F3, ssShift);
    EXPECT_EQ(Said(), (QStringList{"There is one empty column.", "You have completed zero card sets."}));
    Tap(VK_F2, ssShift);
    EXPECT_EQ(Said(), QStringList{"Select a card to move."});
}

TEST_F(SuitrunForm, DifficultyStatisticsAndConfirmations) {
    Open();
    Said();
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"Which statistics do you want to hear? Enter E for Easy, I for Intermediat, or H for "
                                  "Hard. Hit Escape to cancel. "});
    Tap('H');
    EXPECT_EQ(Said(), (QStringList{"Here are your statistics for the  Hard difficulty. You haven't played any games yet! ",
                                   kIdle}));
    Tap('N');
    Said();
    Tap(VK_F11);
    // The first press only tells the setting, the second changes it, and the new value is in the
    // options file at once.
    Tap(VK_F11);
    EXPECT_EQ(Said(), (QStringList{"The difficulty is set to Easy. Spades only.",
                                   "The difficulty is set to Intermediat. Hearts and Spades only."}));
    EXPECT_EQ(folder->read("suitrun.opt")[24], 2);
    // A game is running, so N asks first. The question names the difficulty of the next game,
    // which is not that of the running one.
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Are you sure you want to start a new Intermediat game? Hit N again to start a new "
                                  "game. Hit Escape to continue playing. "});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList{"Select a card to move."});
    EXPECT_EQ(form->Model.game.Difficulty, kEasy);  // the game keeps its deck

    // E, E ends the game with the score of 500, a first highest score.
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"Do you really want to end the current game? Hit E again to end. Hit Escape to continue "
                                  "playing."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"End game cancelled. Continue playing.", "Select a card to move."}));
    // Escape withdrew the first E, so ending takes two more: one to be asked and one to confirm.
    Tap('E');
    Tap('E');
    const QStringList ended = Said();
    ASSERT_GE(ended.size(), 3);
    EXPECT_EQ(ended[1], "Your current game has been ended.");
    EXPECT_EQ(ended[2], "Your final score for the game is 500.");
    EXPECT_EQ(ended.back(), "Hit N to start a new Intermediat game. Hit Q to quit the program.");
    Tap(VK_F7);
    Tap('E');
    // The result counts for Easy, the difficulty of the deck played, although the setting is
    // Intermediat by now. Index 0 is the question, so the answer is at 1.
    EXPECT_EQ(Said()[1], "Here are your statistics for the  Easy difficulty. Games played: 1, Games won: 0, Average "
                         "score: 500, Highest score: 500. ");
    // The statistics question has been answered, so E means ending the game again, and there is
    // none.
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"You are not playing a game, so you cannot end it."});

    // A reset is written at once and survives quitting.
    Tap(VK_F7, ssShift);
    Tap('E');
    EXPECT_EQ(Said()[1], "Your statistics for Easy difficulty have been reset.");
    // The window goes without Q, so the next one can only know what was already written to the
    // folder.
    form.reset();
    Open();
    Said();
    Tap(VK_F7);
    Tap('E');
    EXPECT_EQ(Said()[1], "Here are your statistics for the  Easy difficulty. You haven't played any games yet! ");
}

TEST_F(SuitrunForm, SaveQuitAndRezoom) {
    Open();
    Tap('N');
    Tap('S');
    EXPECT_EQ(Said().back(), "Your current game has been saved.");
    const std::vector<std::uint8_t> file = folder->read("suitrun.gam");
    // Room for fifty snapshots is written whether they are used or not: 50 * 16968 = 848400 bytes
    // of the file, though this game has only one.
    ASSERT_EQ(file.size(), 865380u);
    // The mark begins with its length, 6, followed by the six characters.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 7), std::string("\x06YAN002"));
    EXPECT_EQ(file[8], gs_Playing);
    Tap('Q');  // saved and unchanged: no question
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Spider Solitaire."});

    Open();
    EXPECT_EQ(Said().back(), "Hit R to rezoom your saved game. Hit N to start a new Easy game. Hit Q to quit the program.");
    // Set only after the greeting, so the texts that follow R are the ones that take time.
    Recorder(*form).setUtteranceMs(30);
    Tap('R');
    // The confirmation is heard to its end before the prompt.
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Your Easy game has been rezoomed."));
    Recorder(*form).setUtteranceMs(0);
    const QStringList rezoomed = Said();
    ASSERT_EQ(rezoomed.size(), 3);
    EXPECT_EQ(rezoomed[1], "Your Easy game has been rezoomed.");
    EXPECT_EQ(rezoomed[2], "Select a card to move.");
    Tap('D');  // a move after the save
    Said();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"Quit program cancelled. Continue playing.", "Select a card to move."}));
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Said(), QStringList{"You must use the Q key to quit the program."});
    // Stores the game with one deal taken and the position before it in the history, which the
    // restart below relies on.
    Tap('S');
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.", "Select a card to move."}));
    form.reset();

    // After a restart the history saved with the game takes the deal back.
    Open();
    Tap('R');
    EXPECT_EQ(form->Model.game.DealsLeft, 4);
    Tap(VK_BACK);
    EXPECT_EQ(Said().back(), "Back.");
    EXPECT_EQ(form->Model.game.DealsLeft, 5);
    // Ending the resumed game deletes its file.
    Tap('E');
    Tap('E');
    EXPECT_FALSE(FileExists(folder->file("suitrun.gam")));
    EXPECT_EQ(Said().back(), "Hit N to start a new Easy game. Hit Q to quit the program.");
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.", kIdle}));
}

TEST_F(SuitrunForm, DamagedAndOlderSavedGames) {
    Open();
    Tap('N');
    Tap('S');
    // The good file is kept in memory, so both cases start from the same bytes and differ from it
    // in one.
    std::vector<std::uint8_t> file = folder->read("suitrun.gam");
    form.reset();
    std::vector<std::uint8_t> damaged = file;
    damaged[kUndoCountOffset] = 51;  // more snapshots than there is room for
    ASSERT_TRUE(folder->write("suitrun.gam", damaged));
    Open();
    Said();
    // The damage comes to light only when R reads the file. No game is started and the prompt goes
    // on offering the saved one.
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new Easy game. Hit Q to quit the "
                                   "program."}));
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});
    EXPECT_EQ(form->GameState(), gs_None);
    form.reset();

    std::vector<std::uint8_t> older = file;
    // Byte 0 is the length, so byte 6 is the last digit of the mark. Unlike damage, an older mark
    // is noticed at the start, before R, and the file is deleted.
    older[6] = '1';  // "YAN001"
    ASSERT_TRUE(folder->write("suitrun.gam", older));
    Open();
    EXPECT_EQ(Said(), (QStringList{kWelcome, "Your saved game is in an older format and cannot be opened.", kIdle}));
    EXPECT_FALSE(FileExists(folder->file("suitrun.gam")));
}

TEST_F(SuitrunForm, KeyHelpAndTheWin) {
    Open();
    Said();
    // With Ctrl a key is explained and not obeyed, so no game starts here.
    Tap('N', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit the N key, to start a new game."});
    // With Shift added there is no text at all: the next check finds the answer to Z alone.
    Tap('N', ShiftState(ssShift | ssCtrl));
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used by KV Spider Solitaire."});
    Tap(VK_F12);
    Tap(VK_F12);
    Said();
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used."});
    Tap(VK_F12, ssAlt);
    Tap(VK_F12, ssAlt);
    EXPECT_EQ(Said().back(), "The verbose option is on.");

    // The eighth set wins: the score before the move plus 99.
    Use({{"KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"}, {"AS"}});
    form->Model.game.SetCount = 7;
    for (int i = 0; i < 7; ++i) form->Model.game.Sets[static_cast<std::size_t>(i)] = {1, 13, 4};
    // The sets were changed after Use, so the window needs another Refresh before it shows seven
    // of them.
    form->Refresh();
    EXPECT_EQ(form->SetPicturesShown(), 7);
    Tap('2');
    Tap(VK_SPACE);
    // With the ace held, the digit goes to the exposed 2 of spades, the card it belongs on.
    Tap('1');
    Said();
    Tap(VK_RETURN);
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("A card set headed by King of Spades has been removed from the tableau."));
    EXPECT_TRUE(said.contains("Your final score for the game is 599."));
    EXPECT_TRUE(said.contains("Congratulations! You have won this game."));
    EXPECT_EQ(said.back(), kIdle);
    EXPECT_EQ(form->GameState(), gs_GameOver);
    // Index 0 holds the statistics for Easy, the difficulty this game was started with.
    EXPECT_EQ(form->GameOptions.Statistics[0].Won, 1);
    EXPECT_FALSE(form->ScoreLabel()->isVisible());
}

TEST_F(SuitrunForm, FilesThatCannotBeReadOrWritten) {
    // An options record out of range is replaced by the defaults.
    std::vector<std::uint8_t> opt(88, 0);
    // Byte 24 is the difficulty and 9 is none of the three. The defaults are written back on
    // opening, so the file can be checked without a key.
    opt[24] = 9;
    ASSERT_TRUE(folder->write("suitrun.opt", opt));
    Open();
    EXPECT_EQ(folder->read("suitrun.opt")[24], 1);
    EXPECT_EQ(folder->read("suitrun.opt")[25], 1);
    // A saved game that cannot be written is said so, and the game stays
    // unsaved.
    QDir(folder->path()).mkdir("suitrun.gam");
    // A folder now has the name of the saved game, so no file can be written there.
    Tap('N');
    Tap('D');
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Error. Your game could not be saved!"});
    // Both flags have to stay as they were before the attempt: if the failed save counted as done,
    // Q would quit without asking and the game would be lost.
    EXPECT_TRUE(form->ChangedSinceSaved);
    EXPECT_FALSE(form->InSavedFile);
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing."});
}

// N before the start timer greets, or while the welcome is spoken, starts a
// game once the welcome and the idle prompt are heard.
TEST_F(SuitrunForm, AKeyBeforeOrDuringTheWelcomeActsAfterIt) {
    // Built by hand and not with Open, so that the key comes while the start timer is still
    // waiting.
    form = std::make_unique<SuitrunWindow>();
    form->Start();
    Tap('N');
    // The key brings on the greeting itself, so the timer has to be off or the welcome would be
    // spoken twice.
    EXPECT_FALSE(form->tmrStart.enabled());
    EXPECT_EQ(form->GameState(), gs_Playing);
    EXPECT_EQ(Said().mid(0, 2), (QStringList{kWelcome, kIdle}));

    form = std::make_unique<SuitrunWindow>();
    // At 200 ms a text, the welcome is still being spoken when the key arrives after 50 ms. The
    // key has to be kept until both texts are over, for which the event loop allows 3 seconds.
    Recorder(*form).setUtteranceMs(200);
    form->Start();
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->tmrStart.fire();
    ASSERT_TRUE(RunEventLoopUntil([this] { return form->GameState() == gs_Playing; }, 3000));
    EXPECT_EQ(Said().mid(0, 2), (QStringList{kWelcome, kIdle}));
}
