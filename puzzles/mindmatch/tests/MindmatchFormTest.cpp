/*
 * Drives the Mindmatch form as a player would: keys and mouse events go in, and the speech, the
 * sounds, the panels and the files on disk are checked afterwards. The fixture's helpers build on
 * one another, from typing a position to clearing the whole board. A player can't see the deal, so
 * the helpers read the pictures straight from the form's game to choose a match or a miss. Said
 * and Played hand over what has gathered since the last call, so a bare call to either discards it
 * before the next step.
 */
#include "MindmatchForm.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <map>

#include "FormTest.h"
#include "RecordCases.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

// QString lives in the global namespace, so this overload must too: GoogleTest finds PrintTo
// through the argument's namespace. A failed comparison then shows the spoken text in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace mindmatch;

namespace {

const QString kIdleOne = QStringLiteral("Hit the N key to start a new single player game. Hit Q to quit the program.");

class MindmatchFormTest : public FormTest<TfrmMain> {
protected:
    MindmatchFormTest() : FormTest(23) {}
    void Prepare(TfrmMain& f) override { f.resize(792, 566); }
    // Started, the welcome spoken.
    TfrmMain& Idle() {
        Open();
        Said();
        return *form;
    }
    // N, Y: a new game with the names as they are.
    void Begin() {
        Tap('N');
        Tap('Y');
    }
    // Two keys are sent even for small positions, because the form acts on a number once two
    // digits are in: 8 goes in as 0 and 8, 19 as 1 and 9.
    void TypePosition(int p) {
        Tap('0' + p / 10);
        Tap('0' + p % 10);
    }
    void TurnAt(int p) {
        TypePosition(p);
        Tap(VK_RETURN);
    }
    // The positions of each picture on the board.
    std::map<int, std::vector<int>> Pairs() const {
        // Reads the tiles as they stand now. A removed tile holds picture 0 and is left out, so
        // the map shrinks as matches are made. Its keys are sorted, so begin() is the lowest
        // picture still in play.
        std::map<int, std::vector<int>> m;
        const TGame& g = form->Game;
        for (int p = 1; p <= g.TileCount(); ++p)
            if (g.At(p).Picture) m[g.At(p).Picture].push_back(p);
        return m;
    }
    // Two positions of different pictures.
    std::pair<int, int> Miss() const {
        // Takes one position from each of the two lowest pictures. At least two pictures must
        // still be in play, or std::next would give the end of the map.
        const auto m = Pairs();
        return {m.begin()->second[0], std::next(m.begin())->second[0]};
    }
    void MatchAll() {
        // Pairs is called once and its result lives through the loop, so removing tiles doesn't
        // disturb the walk. The game must be waiting for a first tile; with one already up, the
        // key presses would pair the wrong tiles.
        for (const auto& [picture, at] : Pairs())
            for (std::size_t i = 0; i + 1 < at.size(); i += 2) {
                // Steps of two also clear a picture that lies on four tiles: entries 0 and 1, then
                // 2 and 3.
                TurnAt(at[i]);
                TurnAt(at[i + 1]);
            }
    }
    bool SavedFileExists() const { return QFile::exists(QString::fromStdString(ProgramFile("mindmatch.gam"))); }
    void Click(int tag) {
        Mouse(QEvent::MouseButtonPress, tag);
        Mouse(QEvent::MouseButtonRelease, tag);
    }
    void Mouse(QEvent::Type type, int tag) {
        // Tags count panels from 1, while the list starts at 0. A tag is a place on the full grid,
        // nine panels wide, so a position beyond the first row must go through PanelIndexOf.
        QWidget* w = form->Panels[std::size_t(tag - 1)];
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

}  // namespace

TEST_F(MindmatchFormTest, StartNamesAndTheCursor) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Mindmatch.", kIdleOne}));
    EXPECT_EQ(QFile(QString::fromStdString(ProgramFile("mindmatch.opt"))).size(), 448);
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Player name is Player 1. Player 1 will use the keyboard. Hit Y to accept. Hit N to "
                                  "enter a new name. Hit Escape to cancel."});
    Tap('Y');
    EXPECT_EQ(Said(), (QStringList{"Turn over first tile.", "1"}));
    EXPECT_FALSE(form->Panels[0]->isHidden());
    EXPECT_EQ(form->Panels[0]->text(), "1");
    EXPECT_TRUE(form->Panels[6]->isHidden());  // column 7 is outside 6 x 4

    Tap('0');
    Tap('8');
    EXPECT_EQ(Said(), (QStringList{"0", "8"}));
    EXPECT_EQ(form->Game.Cursor, 8);
    Tap('9');
    Tap('9');
    EXPECT_EQ(Said(), (QStringList{"9", "Tile number must be between 1 and 24"}));
    Tap('1');
    Tap(VK_LEFT);  // a non-digit empties the buffer
    Tap('2');
    EXPECT_EQ(Said(), (QStringList{"1", "7", "2"}));
    // Escape drops the 2 still waiting in the buffer. Otherwise the 0 and 6 that follow would make
    // 20 with a stray 6 behind it.
    Tap(VK_ESCAPE);
    TypePosition(6);
    Said();
    Played();
    // Moves wrap within their row or column. On six columns Right from 6 goes back to 1, Up from 1
    // lands in the last row at 1 + 3 * 6 = 19, and Down returns to 1.
    Tap(VK_RIGHT);
    EXPECT_EQ(Played(), QStringList{"WrapAround"});
    EXPECT_EQ(form->Game.Cursor, 1);
    Tap(VK_UP);
    EXPECT_EQ(form->Game.Cursor, 19);
    Tap(VK_DOWN);
    EXPECT_EQ(form->Game.Cursor, 1);
    Tap(VK_LEFT);
    EXPECT_EQ(form->Game.Cursor, 6);
    EXPECT_EQ(Said(), (QStringList{"1", "19", "1", "6"}));
}

TEST_F(MindmatchFormTest, MatchesMissesAndTheHighScore) {
    Idle();
    Tap(VK_F12, ssShift);  // hard, as the default
    Said();
    Begin();
    Said();
    const auto [a, b] = Miss();
    TurnAt(a);
    const QStringList first = Said();
    EXPECT_EQ(first.back(), "Second tile.");
    EXPECT_TRUE(first[first.size() - 2].startsWith("It is "));
    TurnAt(b);
    const QStringList missed = Said();
    EXPECT_EQ(missed.mid(missed.size() - 2), (QStringList{"Tiles do not match. Try again.", "Turn over first tile."}));
    EXPECT_EQ(form->Game.At(a).State, ts_FaceDown);

    // The miss before this left the multiplier at 1, its lowest value, so the first match still
    // scores one point and the second two.
    const auto pairs = Pairs();
    auto it = pairs.begin();
    TurnAt(it->second[0]);
    TurnAt(it->second[1]);
    EXPECT_TRUE(Said().contains("Tiles match. You score one point."));
    ++it;
    TurnAt(it->second[0]);
    TurnAt(it->second[1]);
    EXPECT_TRUE(Said().contains("Tiles match. You score 2 points."));
    EXPECT_EQ(form->Game.At(it->second[0]).State, ts_Removed);
    EXPECT_TRUE(form->Panels[std::size_t(PanelIndexOf(it->second[0], 6) - 1)]->text().isEmpty());
    // Turning a removed tile, then one face up with verbose off.
    TypePosition(it->second[0]);
    Said();
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList{"This tile position is empty."});
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList{"Your current score is 3 points."});

    // The rest at the first try: 4 + 8 + ... and the last pair nothing.
    MatchAll();
    // 6 by 4 Hard has 12 pairs, of which 11 score: 1 + 2 + 4 + ... + 1024 = 2^11 - 1 = 2047. The
    // early miss cost nothing, as the multiplier was still 1.
    const QStringList end = Said();
    ASSERT_GE(end.size(), 3);
    EXPECT_EQ(end[end.size() - 3], "Congratulations! You have cleared the board. Your final score is 2047 points.");
    EXPECT_EQ(end[end.size() - 2], "You have beaten the previous high score for this format and difficulty.");
    EXPECT_EQ(end.back(), kIdleOne);
    const auto opt = ReadRecordFile(ProgramFile("mindmatch.opt"), 448);
    ASSERT_TRUE(opt);
    // High scores start at byte 8, 20 bytes apiece, two per format. Format 3 Hard is entry 3 * 2 +
    // 1 = 7, so its name is at 8 + 7 * 20 = 148 and its score 16 bytes on, at 164.
    EXPECT_EQ(opt->getShortString(148, 12), "Player 1");
    EXPECT_EQ(opt->getInteger(164), 2047);
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"The current high score for this format and difficulty is held by Player 1 with "
                                  "2047 points."});
    Tap(VK_F5, ssShift);
    EXPECT_EQ(Said(), QStringList{"Hit Y to reset the high score. Hit Escape to cancel."});
    Tap('Y');
    EXPECT_EQ(Said(), (QStringList{"The high score for this format and difficulty has been reset to zero.", kIdleOne}));
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"The current high score for this format and difficulty is held by Undefined with 0 "
                                  "points."});
}

TEST_F(MindmatchFormTest, TwoPlayersOverTwoRounds) {
    Idle();
    // The first F7 speaks the mode in force and the second changes it. F12 does the same for the
    // format, and goes on changing it while no other key comes between.
    Tap(VK_F7);
    Tap(VK_F7);
    EXPECT_EQ(Said(), (QStringList{"Game mode is single player.", "Game mode is two player."}));
    Tap(VK_F12);
    Tap(VK_F12);
    Tap(VK_F12);  // still armed: 4 by 3 after 6 by 4, 7 by 4
    EXPECT_EQ(Said(), (QStringList{"Format is 6 by 4.", "Format is 7 by 4.", "Format is 8 by 4."}));
    // Three presses reached format 5, so four more pass 6, 7 and 8 and wrap round to 0, the 4 by 3
    // board.
    for (int i = 0; i < 4; ++i) Tap(VK_F12);
    EXPECT_EQ(Said().back(), "Format is 4 by 3.");
    ASSERT_EQ(form->GameOptions.Format, 0u);
    Tap('N');
    Tap('N');  // new names
    Tap('A');
    Tap('N');
    Tap('N');
    Tap(VK_BACK);
    EXPECT_EQ(Said(), (QStringList{"Player one's name is Player 1. Player 1 will use the keyboard. Player two's name is "
                                   "Player 2. Player 2 will use the keyboard. Hit Y to accept. Hit N to enter new "
                                   "names. Hit Escape to cancel.",
                                   "Enter the name of Player 1", "A", "N", "N", "A, N."}));
    Tap(VK_RETURN);
    Tap(VK_RETURN);  // an empty name
    Tap('B');
    Tap('O');
    Tap('B');
    Tap(VK_RETURN);
    const QStringList named = Said();
    EXPECT_EQ(named.mid(0, 4), (QStringList{"Player 1's name is An", "Enter the name of Player 2",
                                            "Player name has not been defined. ", "Enter the name of Player 2"}));
    EXPECT_TRUE(named.contains("Player 2's name is Bob"));
    EXPECT_TRUE(named.contains("Round 1."));
    EXPECT_TRUE(named.contains("It is An's turn. Turn over first tile."));

    const auto [a, b] = Miss();
    // An's miss passes the turn, so Bob gets the whole board. The six pairs of 4 by 3 Hard give
    // him 6 points: a match in a two-player game is worth one point, however many came before it.
    TurnAt(a);
    TurnAt(b);
    EXPECT_TRUE(Said().contains("It is Bob's turn. Turn over first tile."));
    MatchAll();  // Bob clears round 1
    EXPECT_EQ(Said().back(), "Hit Enter to begin round 2.");
    EXPECT_EQ(form->Game.Scores[1], 6);
    Tap(VK_F3);
    EXPECT_EQ(Said(), QStringList{"Format is 4 by 3. Game difficulty is Hard. Game mode is Two Player. This is Round 1."});
    Tap(VK_RETURN);
    EXPECT_EQ(Said().mid(0, 2), (QStringList{"Round 2.", "It is Bob's turn. Turn over first tile."}));
    // Bob misses once, then An clears round 2: 6 to 6.
    const auto [c, d] = Miss();
    TurnAt(c);
    TurnAt(d);
    MatchAll();
    const QStringList end = Said();
    EXPECT_EQ(end.mid(end.size() - 2),
              (QStringList{"It is a draw! An and Bob have both made 6 points.",
                           "Hit the N key to start a new two player game. Hit Q to quit the program."}));
    EXPECT_EQ(form->GameState(), gs_None);
}

TEST_F(MindmatchFormTest, TheMousePlayer) {
    Idle();
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said(), (QStringList{"Player one's interface is set to keyboard.", "Player one's interface is set to "
                                                                                  "mouse."}));
    EXPECT_EQ(ReadRecordFile(ProgramFile("mindmatch.opt"), 448)->getByte(5), MouseInterface);
    Begin();
    Said();
    // Arrows and Enter belong to the keyboard interface; for a mouse player they move nothing and
    // say nothing.
    Tap(VK_RIGHT);
    Tap(VK_RETURN);
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form->Game.Cursor, 1);
    // Hovering speaks a tile when the pointer comes to it, so the second move over tile 2 is
    // silent. Panels 2 and 3 are in the first row, where panel and position numbers agree.
    Mouse(QEvent::MouseMove, 2);
    Mouse(QEvent::MouseMove, 2);
    Mouse(QEvent::MouseMove, 3);
    EXPECT_EQ(Said(), (QStringList{"2", "3"}));
    EXPECT_EQ(form->Game.Cursor, 3);
    Click(3);
    const QStringList up = Said();
    ASSERT_EQ(up.size(), 2);
    EXPECT_TRUE(up[0].startsWith("It is "));
    EXPECT_EQ(up[1], "Second tile.");
    Mouse(QEvent::MouseMove, 3);  // the tile just heard
    EXPECT_TRUE(Said().isEmpty());
    Click(3);
    EXPECT_TRUE(Said().first().startsWith("This tile is already face up. It is "));
    // Typed tile numbers still move the cursor.
    TypePosition(9);
    EXPECT_EQ(Said(), (QStringList{"0", "9"}));
}

TEST_F(MindmatchFormTest, SaveQuitAndRezoom) {
    Idle();
    Begin();
    const auto [a, b] = Miss();
    TurnAt(a);
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"The current game has been saved."});
    EXPECT_EQ(QFile(QString::fromStdString(ProgramFile("mindmatch.gam"))).size(), 788);
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to quit. Hit Escape to cancel."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList{"Second tile."});
    Tap('Q');
    Tap('Q');
    EXPECT_EQ(Said().back(), "Thank you for playing Korvane Mindmatch.");
    // Noted from the game that was saved, so that the rezoomed game is compared with it and not
    // with itself.
    const int picture = form->Game.At(a).Picture;

    Open();
    EXPECT_EQ(Said().back(), QStringLiteral("Hit the R key to rezoom your saved game. ") + kIdleOne);
    Tap('R');
    const QStringList back = Said();
    const QString name = QString::fromStdString(DescribePicture(picture, true));
    EXPECT_TRUE(back.contains("Your saved game has been rezoomed."));
    EXPECT_EQ(back.mid(back.indexOf("Your saved game has been rezoomed.") + 1),
              (QStringList{"Second tile.", form->Game.Cursor == a ? name : QString::number(form->Game.Cursor)}));
    EXPECT_EQ(form->GameState(), gs_SecondTile);
    EXPECT_EQ(form->Game.At(a).State, ts_FaceUp);
    EXPECT_EQ(form->Panels[std::size_t(PanelIndexOf(a, 6) - 1)]->text(),
              QString::fromStdString(PictureName(picture)));
    // Completes the open turn with a miss. MatchAll counts its presses from a first tile, so
    // starting it with a tile up would shift its pairs by one.
    TurnAt(b);
    MatchAll();
    EXPECT_FALSE(SavedFileExists());
    EXPECT_EQ(Said().back(), kIdleOne);
}

TEST_F(MindmatchFormTest, RefusedFilesAndKeyHelp) {
    Idle();
    // Each refusal, then the prompt of the state the game is in.
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.", kIdleOne}));
    TGame bad;
    // TGame::read refuses this state, so the file has the size of a saved game but can't be
    // resumed.
    bad.GameState = gs_Compare;
    ASSERT_TRUE(WriteRecordFile(ProgramFile("mindmatch.gam"), bad.write()));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Cannot open the saved game file.",
                                   QStringLiteral("Hit the R key to rezoom your saved game. ") + kIdleOne}));
    EXPECT_EQ(form->GameState(), gs_None);
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"You can only save the game while you are playing a game."});
    // With Ctrl a key explains itself, which is why F4 answers here though no game is on.
    Tap(VK_F4, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit F 4 to hear your progressive score during a game."});
    Tap(VK_NUMPAD0 + 3, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"This key is not used by Korvane Mindmatch."});
    Tap(VK_F12);
    Tap(VK_F9);
    Tap(VK_F12);  // the F9 between disarmed it
    EXPECT_EQ(form->GameOptions.Format, 3u);
    Said();
    Tap(VK_F1);
    EXPECT_EQ(Said(), QStringList{"Cannot find the Reference Manual: Help/HAVHelp.htm"});
    Begin();
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You can only rezoom a saved game when you are not playing a game.",
                                   "Turn over first tile."}));
    Tap('Q');
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You can only rezoom a saved game when you are not playing a game.",
                                   "Do you really want to quit? Hit Q again to quit. Hit Escape to cancel."}));
    Tap(VK_ESCAPE);
    Said();
}

TEST_F(MindmatchFormTest, TheSecondTileOfAMousePairIsHeard) {
    Idle();
    Tap(VK_F11);
    Tap(VK_F11);
    Begin();
    // The binding copies the map's entry, so picture and pair outlive the temporary map. A
    // reference into it would dangle.
    const auto [picture, pair] = *Pairs().begin();
    Mouse(QEvent::MouseMove, PanelIndexOf(pair[0], 6));
    Click(PanelIndexOf(pair[0], 6));
    Said();
    // The partner still face down: its number, not silence.
    Mouse(QEvent::MouseMove, PanelIndexOf(pair[1], 6));
    EXPECT_EQ(Said(), QStringList{QString::number(pair[1])});
    Click(PanelIndexOf(pair[1], 6));
    const QStringList t = Said();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[0], QString::fromStdString(DescribePicture(picture, true)));
    EXPECT_EQ(t[1], "Tiles match. You score one point.");
}

// The first tile's prompt and a rezoomed game's prompt come right before
// the cursor's tile is spoken, which must not cut them off unheard.
TEST_F(MindmatchFormTest, PromptsBeforeTheCursorTileAreHeard) {
    Idle();
    // Gives utterances a length, so that a new one can interrupt one still being spoken; cutOff
    // lists those interrupted.
    Recorder(*form).setUtteranceMs(20);
    Tap('N');
    Said();
    Tap('Y');
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Turn over first tile."));
    EXPECT_EQ(Said(), (QStringList{"Turn over first tile.", "1"}));
    const auto pairs = Pairs();
    TurnAt(pairs.begin()->second[0]);
    Said();
    TurnAt(pairs.begin()->second[1]);
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Turn over first tile."));
    EXPECT_TRUE(Said().contains("Turn over first tile."));
    TurnAt(std::next(pairs.begin())->second[0]);
    Tap('S');
    Tap('Q');
    Tap('Q');

    Open();
    // The recorder is reached through the form, and this is a newly opened one, so the length is
    // set again.
    Recorder(*form).setUtteranceMs(20);
    Said();
    Tap('R');
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Second tile."));
    EXPECT_TRUE(Said().contains("Second tile."));
}

TEST_F(MindmatchFormTest, DamagedOptionsAreReplacedByTheDefaults) {
    Open();
    const std::vector<std::uint8_t> defaults = folder->read("mindmatch.opt");
    ASSERT_EQ(defaults.size(), 448u);
    // The form is closed before the file is replaced, so it can't write its own options over the
    // damaged copy.
    form.reset();
    // A damage is an offset, a value, true for one byte or false for a four-byte integer, and a
    // label. Byte 4 is the game mode; 8 + 7 * 20 + 16 = 164 is the score of entry 7.
    for (const auto& damaged :
         DamagedCopies(defaults, {{4, 2, true, "game mode 2"},
                                  {8 + (3 * 2 + 1) * 20 + 16, -5, false, "a negative high score of format 3, Hard"}})) {
        EXPECT_TRUE(folder->write("mindmatch.opt", damaged));
        Idle();
        EXPECT_EQ(folder->read("mindmatch.opt"), defaults);
        Tap(VK_F5);
        EXPECT_EQ(Said(), QStringList{"The current high score for this format and difficulty is held by Undefined "
                                      "with 0 points."});
        form.reset();
    }
    // The game mode read as 2 went back to single player: F7 switches it both ways.
    Idle();
    Tap(VK_F7);
    Tap(VK_F7);
    EXPECT_EQ(Said().back(), "Game mode is two player.");
    Tap(VK_F7);
    EXPECT_EQ(Said().back(), "Game mode is single player.");
    EXPECT_EQ(folder->read("mindmatch.opt")[4], 0);
}

TEST_F(MindmatchFormTest, NPressedBeforeOrWhileTheWelcomeSpeaksAsksForTheNamesAfterIt) {
    for (const bool during : {false, true}) {
        OpenWithAKeyAtTheWelcome('N', during, [this] { return form->GameState() == gs_VerifyNames; });
        // The order is the point: an early N is held until the welcome and the idle prompt are
        // out, and neither is lost or repeated.
        EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Mindmatch.", kIdleOne,
                                       "Player name is Player 1. Player 1 will use the keyboard. Hit Y to accept. "
                                       "Hit N to enter a new name. Hit Escape to cancel."}))
            << (during ? "during" : "before");
        EXPECT_EQ(form->GameState(), gs_VerifyNames);
        form.reset();
    }
}
