// The golf window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QTimer>


#include "FormTest.h"
#include "GolfWindow.h"
#include "platform/ProgramFolder.h"

// Failures print the texts, not their code units.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::parcards;

namespace {

// The idle prompt as it reads with no saved game. Once parcards.gam exists the window adds "Hit R
// to rezoom your saved game." between the two sentences, so the tests with a saved game spell out
// the longer text.
const QString kIdle = "Hit N to start a new game. Hit Q to quit the program.";
const QString kCourse1 = "Pellmoor Golf Links - Ostrevale";

class GolfForm : public FormTest<GolfWindow> {
protected:
    GolfForm() : FormTest(33) {}
    // Started and past the welcome.
    GolfWindow& Open() {
        // The welcome timer is fired by hand, so a test does not wait for it. The welcome and the
        // idle prompt stay recorded until a test calls Said(), which hands over the texts and
        // empties the record.
        FormTest::Open();
        form->tmrWelcome.fire();
        return *form;
    }
    // N and a course: hole 1 in play.
    void Play(int course) {
        Tap('N');
        // The digit key is computed: course 2 taps '2'. Both records are emptied afterwards, so a
        // test that calls Play() sees just what its own keys bring about.
        Tap('0' + course);
        Said();
        Played();
    }
    // Shift+Up on an emptied stock ends the hole; its timers run.
    void FinishHole() {
        // With no stock left, Shift+Up ends the hole instead of turning a card, so a hole can be
        // finished without playing it.
        form->Model.game.StockCount = 0;
        Tap(VK_UP, ssShift);
        form->tmrEndHole2.fire();
        // After the ninth hole tmrEndGame is the timer left running, after the earlier ones
        // tmrEndHole. Firing the one that is enabled lets the same helper finish a middle hole and
        // the last.
        if (form->tmrEndGame.enabled())
            form->tmrEndGame.fire();
        else
            form->tmrEndHole.fire();
    }
};

}  // namespace

// Follows a choice of course from the question to the first hole, then checks the rule that sets
// course three apart. The statistics file must already exist after the start, before a game is
// played.
TEST_F(GolfForm, ChoosingACourseAndItsRules) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Golf Solitaire.", kIdle}));
    const std::vector<std::uint8_t> sts = folder->read("parcards.sts");
    ASSERT_EQ(sts.size(), 192u);
    // The file holds three records of 64 bytes, 192 in all. A record begins with a length byte and
    // then the course name, so the third name has its length at 128 and its letters from 129.
    EXPECT_EQ(std::string(sts.begin() + 1, sts.begin() + 1 + sts[0]), kCourse1.toStdString());
    EXPECT_EQ(std::string(sts.begin() + 129, sts.begin() + 129 + sts[128]), "Brindlecoast - Varnessa");
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Choose your course. One for Pellmoor Golf Links - Ostrevale. Two for Quillmere - "
                                  "Halvoria. Three for Brindlecoast - Varnessa. Hit Escape to cancel."});
    Tap('X');  // not a course: the question again
    EXPECT_EQ(Said().size(), 1);
    // A digit from the numeric keypad chooses a course just as the top row does.
    Tap(VK_NUMPAD0 + 3);
    const QStringList start = Said();
    ASSERT_EQ(start.size(), 3);
    EXPECT_EQ(start[0], "You are playing at Brindlecoast - Varnessa");
    EXPECT_EQ(start[1], "Ready to play hole 1");
    EXPECT_TRUE(start[2].startsWith("Top discard is "));
    EXPECT_EQ(form->CourseLabel()->text(), "Brindlecoast - Varnessa");
    EXPECT_EQ(form->HoleLabel()->text(), "Hole 1");
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList{"Rules for this course are. Nothing can be played on a King. No wrap from King to Ace."});
    // A queen on a king: the refusal is a sound alone.
    TGolfGame& g = form->Model.game;
    // The top discard is the last one counted, at DiscardCount - 1. It is overwritten with rank 13
    // and the column's end card with rank 12, so the test does not depend on the shuffle.
    g.Discard[static_cast<std::size_t>(g.DiscardCount - 1)] = {0, 13};
    g.column(0).Cards[4] = {1, 12};
    g.ActiveColumn = 0;
    g.ActiveIndex = 4;
    // Drops the sounds made so far, so that the check below finds the refusal's sound and nothing
    // from the deal.
    Played();
    Tap(VK_SPACE);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});
    // The column still has its five cards: the refused queen was not taken off.
    EXPECT_EQ(g.column(0).Count, 5);
    // With Ctrl held a key is explained and not carried out. Escape has no help of its own and
    // gets the general answer, F3 has a text.
    Tap(VK_ESCAPE, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used by KV Golf Solitaire."});
    Tap(VK_F3, ssCtrl);
    EXPECT_EQ(Said().first().left(18), "Hit F 3 during a g");
}

// Ends a hole with a playable card on the table and walks through the two timers that follow, the
// keys that are ignored between holes, and the prompts up to the last hole.
TEST_F(GolfForm, TheEndOfAHoleAndBetweenHoles) {
    Open();
    Play(1);
    // A card that could still be played does not keep the hole open.
    TGolfGame& g = form->Model.game;
    g.Discard[static_cast<std::size_t>(g.DiscardCount - 1)] = {0, 5};
    g.column(0).Cards[4] = {0, 6};
    g.StockCount = 0;
    Tap(VK_UP, ssShift);
    EXPECT_EQ(form->GameState(), gs_HoleOver);
    // Nothing changes the finished hole.
    const TGolfGame before = g;
    // The copy taken above is compared with the whole game after three keys that would play, turn
    // or move. A change to a single field would show.
    Tap(VK_SPACE);
    Tap(VK_UP, ssShift);
    Tap(VK_LEFT);
    EXPECT_EQ(form->Model.game, before);
    // One sound since Play() emptied the record, so the three keys on the finished hole were
    // silent as well as without effect.
    EXPECT_EQ(Played(), QStringList{"Chord"});
    form->tmrEndHole2.fire();
    // No card was played, so the hole costs the full 35 strokes. The same figure returns for the
    // later holes that FinishHole() ends.
    EXPECT_EQ(Said(), QStringList{"Hole 1 completed with a score of 35 strokes."});
    EXPECT_EQ(form->ScoreLabel()->text(), "Score: 35");
    EXPECT_TRUE(form->tmrEndHole.enabled());
    form->tmrEndHole.fire();
    EXPECT_EQ(Said(), (QStringList{"Your total score for one hole is 35 strokes.", "Hit enter to play the next hole."}));
    EXPECT_EQ(form->GameState(), gs_BetweenHoles);
    // Quit, save, new game and play are ignored until Enter starts the next hole. F3 is still
    // answered, as the next check shows.
    for (int k : {int('Q'), int('S'), int('N'), VK_SPACE}) Tap(k);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form->GameState(), gs_BetweenHoles);
    Tap(VK_F3);
    EXPECT_EQ(Said(), QStringList{"You are playing at Pellmoor Golf Links - Ostrevale. This is hole 1. Score so far is: 35."});
    Tap(VK_RETURN);
    EXPECT_EQ(Said().first(), "Ready to play hole 2");
    // Hole 2 is in play here. The loop finishes holes 2 to 7 and starts the next one each time,
    // which leaves hole 8 in play for the call after it.
    for (int h = 2; h <= 7; ++h) {
        FinishHole();
        Tap(VK_RETURN);
    }
    FinishHole();
    EXPECT_EQ(Said().back(), "Hit enter to play the last hole.");
}

// Plays course two twice. The first game has no par to be measured by; the second is measured by
// the first, and the statistics are then read out and reset.
TEST_F(GolfForm, NineHolesThenParOnTheSecondGame) {
    Open();
    Play(2);
    for (int h = 1; h <= 8; ++h) {
        FinishHole();
        Tap(VK_RETURN);
    }
    // Empties the texts of eight holes, so that the list taken next starts with the ninth.
    Said();
    FinishHole();
    const QStringList first = Said();
    // Nine holes of 35 strokes make 315.
    EXPECT_EQ(first.mid(0, 2), (QStringList{"Hole 9 completed with a score of 35 strokes.",
                                            "Your total score after 9 holes is 315 strokes."}));
    EXPECT_EQ(first.last(), kIdle);  // no par on the first game
    EXPECT_EQ(form->GameState(), gs_GameOver);
    Tap(VK_F3);
    EXPECT_EQ(Said(), QStringList{"You are playing at Quillmere - Halvoria. You have just completed a game with a score "
                                  "of 315. "});
    Play(2);
    for (int h = 1; h <= 8; ++h) {
        FinishHole();
        Tap(VK_RETURN);
    }
    // The last hole adds another 35, so 265 becomes 300. The total has to be set before
    // FinishHole(), which counts the hole and ends the game.
    form->Model.game.TotalStrokes = 265;  // 300 after the last hole: 15 under the first game's 315
    Said();
    FinishHole();
    const QStringList second = Said();
    EXPECT_TRUE(second.contains("Congratulations! You completed the course at 15 strokes under par")) << second.join("|").toStdString();
    EXPECT_TRUE(second.contains("Your best score at Quillmere - Halvoria is 300 strokes. "));
    // The two games, 315 and 300, average 307.5; the par spoken is 307.
    Tap(VK_F7);
    EXPECT_TRUE(Said().first().startsWith("Your statistics for Quillmere - Halvoria are as follows. Par for the course "
                                          "is 307. Games played, 2."));
    Tap(VK_F7, ssAlt);
    EXPECT_EQ(Said(), (QStringList{"Hit 2 to reset the statistics for Quillmere - Halvoria. ", "Hit Escape to cancel. "}));
    Tap('2');
    EXPECT_EQ(Said().first(), "Statistics for Quillmere - Halvoria have been reset.");
    // Course two was the only one with games played, so after its reset there is nothing left to
    // offer.
    Tap(VK_F7, ssAlt);
    EXPECT_EQ(Said().first(), "Statistics for all three courses have already been reset.");
    EXPECT_EQ(folder->read("parcards.sts")[64 + 48], 0);  // games played, course 2
}

// Takes options and a saved game from one window to the next over the same folder, then checks the
// question before quitting, the removal of the file at the game's end, and the refusal of a
// damaged file.
TEST_F(GolfForm, ColourSchemeSaveAndRezoom) {
    Open();
    EXPECT_EQ(folder->read("parcards.opt").size(), 8u);
    EXPECT_EQ(folder->read("parcards.opt")[3], 2);
    // Two presses are needed to change the scheme. Byte 3 of the options file goes from 2 to 1,
    // which the second window reads back below.
    Tap(VK_F10);
    Tap(VK_F10);
    EXPECT_EQ(Said().last(), "Color Scheme is, black on white.");
    EXPECT_EQ(form->DisplayPanel()->palette().color(QPalette::Window), QColor(Qt::white));
    Play(1);
    // Moves to column 1 before the save, so that the check of ActiveColumn after the resume can
    // tell a restored position from a fresh one.
    Tap(VK_RIGHT);
    Tap('S');
    EXPECT_EQ(Said().last(), "Game saved!");
    const std::vector<std::uint8_t> file = folder->read("parcards.gam");
    ASSERT_EQ(file.size(), 896u);
    // The file starts with a length byte of 6 and six characters, seven bytes together.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 7), std::string("\x06ZIN001"));
    Tap('Q');  // nothing changed since the save
    form.reset();

    Open();
    EXPECT_EQ(folder->read("parcards.opt")[3], 1);
    EXPECT_EQ(form->DisplayPanel()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Said().last(), "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
    Tap('R');
    form->tmrResumeGame.fire();
    const QStringList resumed = Said();
    ASSERT_EQ(resumed.size(), 4);
    EXPECT_EQ(resumed.mid(0, 3), (QStringList{"Your game has been rezoomed.",
                                              "You are playing at Pellmoor Golf Links - Ostrevale. This is hole 1. "
                                              "Score so far is: 0.",
                                              "Ready to play hole 1"}));
    EXPECT_TRUE(resumed[3].startsWith("Top discard is "));
    EXPECT_EQ(form->Model.game.ActiveColumn, 1);
    // A move after the resume counts as an unsaved change, so the Q that follows asks first.
    Tap(VK_LEFT);
    Tap('Q');
    EXPECT_EQ(Said().last(),
              "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().first(), "Quit program cancelled. Continue playing.");
    // The resumed game's last hole deletes the file.
    form->Model.game.Hole = 8;
    // Hole was set to 8, so this ends the eighth hole, Enter starts the ninth, and the second
    // FinishHole() ends the game.
    FinishHole();
    Tap(VK_RETURN);
    FinishHole();
    EXPECT_TRUE(folder->read("parcards.gam").empty());
    // A damaged saved game is refused.
    std::vector<std::uint8_t> damaged = file;
    // The bytes come from the copy read after the save, since the finished game has removed the
    // file from the folder.
    damaged[8 + 320] = 40;  // 40 cards in the stock
    ASSERT_TRUE(folder->write("parcards.gam", damaged));
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"ERROR: Cannot open your saved game file!",
                                   "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program."}));
    // The refusal must come before the resume timer starts; a running timer would go on to resume.
    EXPECT_FALSE(form->tmrResumeGame.enabled());
}

// Each round writes two unusable files, opens a window on them and expects default files in their
// place.
TEST_F(GolfForm, UnreadableFilesFallBackToDefaults) {
    // A short file, and one of the right length whose first course has a
    // game under par and none played.
    std::vector<std::uint8_t> impossible = GolfStatistics::Defaults(0).write().bytes();
    // Byte 52 counts the first course's games under par while its count of games, at 48, is zero.
    // The length is right, so only a check of the contents can refuse it.
    impossible[52] = 1;
    for (const auto& bytes : {std::vector<std::uint8_t>(100, 1), impossible}) {
        form.reset();
        ASSERT_TRUE(folder->write("parcards.sts", bytes));
        // The options have the right length, but 9 in byte 3 is no colour scheme. The file is
        // replaced and byte 3 reads 2 again.
        ASSERT_TRUE(folder->write("parcards.opt", {0, 1, 1, 9, 0, 0, 0, 0}));
        Open();
        const std::vector<std::uint8_t> sts = folder->read("parcards.sts");
        ASSERT_EQ(sts.size(), 192u);
        EXPECT_EQ(sts[52], 0);
        // The low byte comes first: 231 + 3 * 256 = 999.
        EXPECT_EQ(sts[60], 231);  // best score 999 in place of an unreadable file
        EXPECT_EQ(sts[61], 3);
        EXPECT_EQ(folder->read("parcards.opt")[3], 2);
        Said();
        Tap(VK_F7, ssShift);
        EXPECT_EQ(Said().first(), "You have not yet played any games at " + kCourse1 + ". ");
    }
}

// N pressed while the welcome is spoken chooses a course once the welcome
// and the idle prompt are heard.
TEST_F(GolfForm, AKeyPressedDuringTheWelcomeActsAfterIt) {
    // Built here and not through Open(), which would fire the welcome timer at once. An utterance
    // lasts 200 ms, so the key posted after 50 ms falls inside the welcome.
    form = std::make_unique<GolfWindow>();
    Recorder(*form).setUtteranceMs(200);
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    // The wait ends as soon as the question state is reached and gives up after 3000 ms. The three
    // texts in order then show that the early key neither cut the welcome short nor got lost.
    ASSERT_TRUE(RunEventLoopUntil([this] { return form->GameState() == gs_ChooseCourse; }, 3000));
    const QStringList said = Said();
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0], "Welcome to Korvane Golf Solitaire.");
    EXPECT_EQ(said[1], kIdle);
    EXPECT_TRUE(said[2].startsWith("Choose your course. One for " + kCourse1));
}
