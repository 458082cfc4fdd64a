/*
 * Drives the game's main window and its parameters dialog through simulated keys, then checks what
 * was said, which sounds were played, the game state, and the bytes of the options and saved-game
 * files. The fixture gives each test a temporary program folder, a fixed random seed and fake
 * music devices, so nothing depends on the real machine. A test changes the files it needs first,
 * then calls Open, which stops the drawing timer; from there time moves only when a helper ticks
 * it or a test fires a timer. Close must come between two Opens, because Open overwrites the form
 * pointer. Where a test needs a sure hit or miss, it reads the hidden fleet from the game record
 * instead of relying on fixed positions.
 */
#include "SeastrikeForm.h"

#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>

#include "GameParmsDialog.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "platform/MusicDevice.h"
#include "platform/ProgramFolder.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace where QString lives. With it a failed comparison shows the quoted text instead of raw
// bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::seastrike;
using namespace korvane::testing;

namespace {

class SeastrikeFormTest : public ::testing::Test {
protected:
    // The application object must exist before any widget is built, and the folder must be set
    // before a form starts, since starting reads and writes the options there.
    void SetUp() override {
        EnsureApp();
        SetProgramFolder(folder_.path());
        SetProgramRandomSeed(7);
        // Ownership of each fake goes to whoever asked for it; the fixture keeps only the raw
        // address.
        ShellPresentation::SetMusicDeviceFactory([this] {
            auto d = std::make_unique<FakeMusicDevice>();
            devices_.push_back(d.get());
            return d;
        });
    }
    // The form goes first, while the folder and the factory it was started with are still in
    // place.
    void TearDown() override {
        Close();
        ShellPresentation::SetMusicDeviceFactory(nullptr);
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    void Close() {
        if (!form_) return;
        // Without this flag the window refuses to close and says that the Q key must be used.
        form_->QuitAllowed = true;
        form_->close();
        delete form_;
        // Clearing the pointer makes a second Close harmless, so a test may close the form itself
        // and TearDown still works.
        form_ = nullptr;
    }
    // The options file with some bytes changed before the start.
    void Options(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
        // Starts from a complete valid record and changes single bytes, so that only the listed
        // settings differ. It has an effect only before Open, because the form reads the file as
        // it starts.
        RecordBuffer r = Defaults();
        for (auto [at, v] : bytes) r.setByte(at, v);
        // An ASSERT in a helper leaves only the helper; the test that called it goes on after the
        // recorded failure.
        ASSERT_TRUE(WriteRecordFile(folder_.file("seastrike.opt"), r));
    }
    // The options a first start writes: the designed sizes, black on white.
    static RecordBuffer Defaults() {
        // The probe is constructed but never started; it serves only to give the window sizes and
        // the colour scheme.
        TfrmMain probe;
        TOptions o;
        const WindowSizes d = probe.DesignWindowSizes();
        o.NormalWidth = o.ActualWidth = d.normalWidth;
        o.NormalHeight = o.ActualHeight = d.normalHeight;
        RecordBuffer r = o.write();
        probe.SetBlackOnWhiteScheme().Write(r, TOptions::kSchemeAt);
        return r;
    }
    // Leaves a started form waiting for N or R, with no game in progress. It needs form_ to be
    // null, so call Close before a second Open. The sound effects are set in memory after the
    // start and do not come from the options file.
    void Open(bool effects = true) {
        form_ = new TfrmMain();
        form_->Start();
        form_->DXTimer.stop();  // the tests tick by hand
        // Firing the start timer by hand runs the greeting at once, without waiting for the event
        // loop.
        form_->tmrStart.fire();
        ASSERT_EQ(form_->GameState(), gs_None);
        form_->Options.soundEffects = effects ? 1 : 0;
    }
    // The recorder gathers all that was said since the last Clear, so tests that compare the whole
    // list clear it first.
    QStringList Said() const { return Recorder(*form_).texts(); }
    QString Last() const { return Recorder(*form_).lastText(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    void Type(const std::string& keys) { TypeKeys(*form_, keys); }
    // Ticks of the drawing timer until the shot's sounds and message are done.
    void Resolve() {
        // The limit of 40 ticks keeps a shot that never finishes from hanging the test; the checks
        // that follow then fail instead.
        for (int i = 0; i < 40 && form_->ShotInProgress(); ++i) form_->DXTimerTimer();
    }
    // Steps with plain arrow keys until the record's own cursor matches, rows before columns. It
    // works only in a state where the arrows move the cursor; otherwise the loops would not end.
    void MoveTo(int r, int c) {
        TBattleGame& g = form_->Game.G;
        while (g.CursorRow < r) TapKey(*form_, VK_DOWN);
        while (g.CursorRow > r) TapKey(*form_, VK_UP);
        while (g.CursorCol < c) TapKey(*form_, VK_RIGHT);
        while (g.CursorCol > c) TapKey(*form_, VK_LEFT);
    }
    void Shoot(int r, int c, bool clear = false) {
        MoveTo(r, c);
        // Clearing after the move drops what the arrow keys caused, so that only the sounds and
        // messages of the shot remain.
        if (clear) Clear();
        TapKey(*form_, VK_SPACE);
        Resolve();
    }
    // Returns the cells in reading order, row by row, so the cells of one ship come out from one
    // end to the other. The scan covers a fixed 10 by 10 grid and is meant for games of that size.
    std::vector<std::pair<int, int>> CellsOf(const TOceanGrid& g, char letter) const {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (g.at(r, c).Content == letter) out.emplace_back(r, c);
        return out;
    }
    // Starts a game with the default parameters, where N leads straight to the question for the
    // name.
    void StartSolitaire() {
        TapKey(*form_, 'N');
        Type("ALICE");
        TapKey(*form_, VK_RETURN);
        ASSERT_EQ(form_->GameState(), gs_Player1Playing);
    }

    // Opens the parameters dialog with Shift+F11 and runs `drive` on it once
    // it has greeted the player; `drive` ends by closing it.
    void WithDialog(std::function<void(TfrmGameParms&)> drive) {
        // The poll asks again through a weak pointer to itself, so that it
        // is freed once the dialog has closed and this call has returned.
        auto poll = std::make_shared<std::function<void()>>();
        // A strong pointer here would make the function own itself and never be freed.
        std::weak_ptr<std::function<void()>> self = poll;
        *poll = [self, drive] {
            // Until the dialog is up and has selected a parameter, Current() being 0 means the
            // greeting is not finished, and the poll tries again 5 ms later.
            auto* d = dynamic_cast<TfrmGameParms*>(QApplication::activeModalWidget());
            if (!d || d->Current() == 0) {
                if (const auto again = self.lock()) QTimer::singleShot(5, *again);
                return;
            }
            drive(*d);
        };
        // The poll must be queued before the key is sent: the dialog is modal, so TapKey does not
        // return until `drive` has closed it.
        QTimer::singleShot(0, *poll);
        TapKey(*form_, VK_F11, ssShift);
    }
    // Calls the dialog's key handler directly, past Qt's focus and event delivery.
    static void Key(TfrmGameParms& d, int vk, ShiftState shift = ssNone) { d.FormKeyUp(KeyEvent{vk, shift}); }
    static void Keys(TfrmGameParms& d, const std::string& keys) {
        // Digits and capital letters have the same value as their virtual key codes; the comma
        // does not and needs its own code.
        for (char ch : keys) Key(d, ch == ',' ? VK_OEM_COMMA : int(ch));
    }

    TempProgramFolder folder_;
    TfrmMain* form_ = nullptr;
    // Not owned: a pointer here may outlive the device it names.
    std::vector<FakeMusicDevice*> devices_;
};

TEST_F(SeastrikeFormTest, FirstStartGreetsAndWritesTheOptions) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Seastrike. ",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    // Reads the file back from disk, which proves that the start itself wrote the options.
    const auto rec = ReadRecordFile(folder_.file("seastrike.opt"), 192);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->getInteger(164), 10);
    EXPECT_EQ(rec->getInteger(168), 10);
    EXPECT_EQ(rec->getShortString(24, 27), "BlackOnWhite");
    EXPECT_EQ(rec->getInteger(24 + 32), 0xC0C0C0);
}

TEST_F(SeastrikeFormTest, OptionsOutOfRangeAreReplacedByTheDefaults) {
    // The value 30 must not survive the start: the file is expected to hold 10 at this place
    // again.
    Options({{164, 30}});
    Open();
    const auto rec = ReadRecordFile(folder_.file("seastrike.opt"), 192);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->getInteger(164), 10);
}

TEST_F(SeastrikeFormTest, ASolitaireGamePlayedToItsEnd) {
    Open();
    Clear();
    TapKey(*form_, 'N');
    EXPECT_EQ(Last(), "Enter your name.");
    Type("ALICE");
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"Player one's name is ALICE", "Your shot."}));
    EXPECT_EQ(form_->lblPlayer1Name->text(), "ALICE");
    EXPECT_EQ(form_->lblPlayer1NotSunk->text(), " A B C D S");

    // A reference into the running game, so it follows every shot. Player2Ocean holds the fleet
    // that the player cannot see.
    const TBattleGame& g = form_->Game.G;
    // A miss: the missile, then the splash, and nothing said.
    int missRow = 0, missCol = 0;
    while (g.Player2Ocean.at(missRow, missCol).Content != 'W') ++missCol;
    // Clears after moving, so the sound list can be compared exactly: two sounds, without any from
    // the arrow keys.
    Shoot(missRow, missCol, true);
    EXPECT_EQ(SoundRecorder(*form_).played(), (QStringList{"Missile", "Splash"}));
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form_->GameState(), gs_Player1Playing);

    // The same cell again is refused.
    Clear();
    // The cursor is still on the cell just missed, so Space alone repeats the shot.
    TapKey(*form_, VK_SPACE);
    EXPECT_EQ(SoundRecorder(*form_).played(), QStringList{"IllegalAction"});
    EXPECT_EQ(Last(), "You have already targetted this cell. Try again.");
    EXPECT_FALSE(form_->ShotInProgress());

    // The cruiser: a hit, then sunk.
    const auto cruiser = CellsOf(g.Player2Ocean, 'C');
    ASSERT_EQ(cruiser.size(), 3u);
    Shoot(cruiser[0].first, cruiser[0].second, true);
    EXPECT_EQ(Last(), "You have hit a Cruiser.");
    EXPECT_EQ(SoundRecorder(*form_).played(), (QStringList{"Missile", "Explosion"}));
    // The shot is already resolved here, yet the blast picture goes on; the next shot may start
    // while it runs.
    EXPECT_TRUE(form_->Board()->BlastRunning());
    // Nothing is checked after the second hit, so the recorders are cleared only with the third,
    // whose sound list must hold one shot.
    Shoot(cruiser[1].first, cruiser[1].second);
    Shoot(cruiser[2].first, cruiser[2].second, true);
    EXPECT_EQ(Last(), "You have sunk a Cruiser.");
    EXPECT_EQ(SoundRecorder(*form_).played(), (QStringList{"Missile", "Explosion", "Sink"}));
    EXPECT_EQ(form_->lblPlayer1NotSunk->text(), " A B D S");

    // The rest of the fleet; the last ship ends the game.
    for (char letter : std::string("ABDS"))
        for (auto [r, c] : CellsOf(g.Player2Ocean, letter)) Shoot(r, c);
    ASSERT_EQ(form_->Game.Winner, 1);
    // The last hit sets the winner, but the closing messages and the return to gs_None wait for
    // this timer.
    ASSERT_TRUE(form_->tmrGameOver.enabled());
    Clear();
    form_->tmrGameOver.fire();
    const QStringList said = Said();
    ASSERT_GE(said.size(), 4);
    EXPECT_EQ(said[0], "Game over!");
    EXPECT_EQ(said[1], "You have played 1 game. ");
    const int score = form_->GameOptions.LastScore;
    EXPECT_EQ(said[2], QString("In the last game you achieved a score of %1 points .").arg(score));
    // One miss was fired, and 83 is the 100 cells less the 17 ship cells (5 + 4 + 3 + 2 + 3). In
    // integer arithmetic 1000 / 83 is 12, so the score is 988. The refused second shot at the same
    // cell costs nothing.
    EXPECT_EQ(score, 1000 - 1 * 1000 / 83);
    EXPECT_EQ(Last(), "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(form_->GameState(), gs_None);

    // The theme plays, then the background music (on) resumes.
    auto* theme = static_cast<FakeMusicDevice*>(form_->ThemePlayer());
    ASSERT_NE(theme, nullptr);
    ASSERT_FALSE(theme->played().empty());
    EXPECT_NE(theme->played().back().find("Music/Theme/The Sailors Hornpipe.mid"), std::string::npos);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(form_->tmrHornpipe.enabled());
    EXPECT_EQ(form_->tmrHornpipe.interval(), 10500);
    // Fired by hand to end the theme without waiting the 10.5 seconds.
    form_->tmrHornpipe.fire();
    EXPECT_FALSE(theme->isPlaying());

    // The finished game must have reached the disk as well: one game played, and its score.
    const auto rec = ReadRecordFile(folder_.file("seastrike.opt"), 192);
    EXPECT_EQ(rec->getInteger(176), 1);
    EXPECT_EQ(rec->getInteger(180), score);
    TapKey(*form_, VK_F7, ssShift);
    EXPECT_EQ(Last(), "The statistics have been reset to zero.");
    // F7 reads the statistics, which shows that Shift+F7 cleared them and did not merely say so.
    TapKey(*form_, VK_F7);
    EXPECT_EQ(Last(), "You have not yet played any games, so statistics are unavailable.");
}

TEST_F(SeastrikeFormTest, ActiveCellKeysWithSoundEffectsOff) {
    // With sound effects off, the edge and the cell contents are spoken as words, so they can be
    // checked as text.
    Open(false);
    StartSolitaire();
    Clear();
    TapKey(*form_, VK_UP);
    EXPECT_EQ(Last(), "Edge");
    TapKey(*form_, VK_RIGHT);
    EXPECT_EQ(Last(), "Empty.");
    // Fire at the rest of row 0 and come back: Shift+Right finds nothing.
    for (int c = 9; c >= 1; --c) Shoot(0, c);
    MoveTo(0, 0);
    TapKey(*form_, VK_RIGHT, ssShift);
    EXPECT_EQ(Last(), "Empty cell not found");
    EXPECT_EQ(form_->Game.G.CursorCol, 0);
    // The cell below, in row 1, has not been shot at, so the search downwards stops after one
    // step.
    TapKey(*form_, VK_DOWN, ssShift);
    EXPECT_EQ(form_->Game.G.CursorRow, 1);
    TapKey(*form_, VK_RIGHT);
    const char x = form_->Game.G.Player1Target.at(1, 1).Content;
    EXPECT_EQ(Last(), x == 'W' ? QString("Empty.") : QString(QChar(x)));
    // Moves back to row 0, column 1, which has been fired at. Its content depends on the
    // placement, so only the length of one letter is checked.
    TapKey(*form_, VK_UP);
    EXPECT_EQ(Last().size(), 1);  // X or a ship letter
    // The player's cell is kept in the record.
    EXPECT_EQ(form_->Game.G.Player1CursorRow, 0);
    EXPECT_EQ(form_->Game.G.Player1CursorCol, 1);
}

TEST_F(SeastrikeFormTest, ManualPlacementAndTheBonusTurn) {
    // These bytes are set for a battle with ships placed by hand. The battle test below sets only
    // byte 73 and goes from the player questions straight to shooting.
    Options({{73, 2}, {74, 2}, {173, 1}});
    Open(false);
    Clear();
    TapKey(*form_, 'N');
    EXPECT_EQ(Last(), "If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer.");
    TapKey(*form_, 'H');
    Type("ALICE");
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "If player 2 is human, enter \"H\". Otherwise enter \"C\" for computer.");
    Clear();
    TapKey(*form_, 'C');
    EXPECT_EQ(Said(), (QStringList{"Player 2 type is Computer.", "Yes.",
                                   "ALICE's turn to place a horizontal Aircraft Carrier."}));
    EXPECT_EQ(form_->lblPlayer2Name->text(), "COMPUTER");
    TapKey(*form_, VK_UP);
    EXPECT_EQ(Last(), "Edge");
    TapKey(*form_, VK_RETURN);  // the carrier at a1 .. a5
    EXPECT_EQ(Last(), "ALICE's turn to place a horizontal Seastrike.");
    // The next ship also starts in row a, on top of the carrier, so placing it is refused and the
    // same ship stays in hand.
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(Last(), "You cannot place the ship here. Try again");
    // Row b is free, but ships must not touch by default, so the spoken answer is still no.
    TapKey(*form_, VK_DOWN);
    EXPECT_EQ(Last(), "No.");  // beside the carrier
    // New game asked and cancelled: back to the same ship.
    TapKey(*form_, 'N');
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Last(), "ALICE's turn to place a horizontal Seastrike.");
    // The rest of the fleet on rows c, e, g and i.
    for (int row : {2, 4, 6, 8}) {
        while (form_->Game.Floating.Row < row) TapKey(*form_, VK_DOWN);
        // Every other row leaves a row of water between the ships. The four rows take the four
        // ships left after the carrier, and the last Return ends the placing.
        TapKey(*form_, VK_RETURN);
    }
    EXPECT_EQ(form_->GameState(), gs_Player1Playing);
    EXPECT_TRUE(Said().contains("ALICE has finished placing ships."));
    EXPECT_EQ(Last(), "ALICE's turn to shoot.");
    EXPECT_EQ(form_->lblPlayer2NotSunk->text(), " A B C D S");

    // A hit with the bonus turn: ALICE again.
    const auto [r, c] = [&] {
        for (int rr = 0; rr < 10; ++rr)
            for (int cc = 0; cc < 10; ++cc)
                if (form_->Game.G.Player2Ocean.at(rr, cc).Content != 'W') return std::pair{rr, cc};
        return std::pair{0, 0};
    }();
    Shoot(r, c);
    EXPECT_TRUE(Last() == "ALICE's turn again.") << Last().toStdString();
    // A miss passes to the computer, which shoots at once and hands back.
    int mr = 0, mc = 0;
    while (form_->Game.G.Player2Ocean.at(mr, mc).Content != 'W') ++mc;
    Shoot(mr, mc, true);
    // Shoot has seen ALICE's miss through; these extra ticks are for the computer's answering
    // shot.
    Resolve();
    EXPECT_TRUE(Said().contains("COMPUTER's turn to shoot."));
    EXPECT_EQ(form_->GameState(), gs_Player1Playing);
}

TEST_F(SeastrikeFormTest, TheComputerWinsABattle) {
    // Ships are placed automatically here, so the second player's type is the last question before
    // the first shot.
    Options({{73, 2}});
    Open(false);
    TapKey(*form_, 'N');
    TapKey(*form_, 'H');
    Type("ALICE");
    TapKey(*form_, VK_RETURN);
    TapKey(*form_, 'C');
    ASSERT_EQ(form_->GameState(), gs_Player1Playing);
    // ALICE fires at the same corner over and over: cell a1, then only
    // refusals; she misses once a turn and the computer sinks her fleet.
    int turns = 0;
    // The limit on turns stops the loop if the computer never wins.
    while (!form_->Game.Winner && turns < 200) {
        ++turns;
        // Looks for the first water cell not yet shot at, in reading order, so each of ALICE's
        // shots is legal and misses. That hands the turn to the computer every time.
        const TBattleGame& g = form_->Game.G;
        int r = 0, c = 0;
        while (g.Player2Ocean.at(r, c).Shot || g.Player2Ocean.at(r, c).Content != 'W') {
            if (++c == 10) {
                c = 0;
                ++r;
            }
        }
        Shoot(r, c);
        // Goes on ticking through the computer's turn, so the next round starts when ALICE may
        // shoot or the game is won.
        Resolve();
        while (form_->ShotInProgress() || form_->GameState() == gs_Player2Playing) Resolve();
    }
    ASSERT_EQ(form_->Game.Winner, 2);
    Clear();
    form_->tmrGameOver.fire();
    // A battle ends with its own verdict right after "Game over!", where a solitaire game gives
    // the count of games and the score.
    EXPECT_EQ(Said().mid(0, 2), (QStringList{"Game over!", "Bad luck! The computer wins the battle."}));
}

TEST_F(SeastrikeFormTest, QuittingAndClosing) {
    Open(false);
    StartSolitaire();
    Clear();
    // A window close without Q is refused, so the form is still usable below.
    form_->close();
    EXPECT_EQ(Last(), "You must use the Q key to quit the program.");
    EXPECT_TRUE(form_->isVisible() || !form_->QuitAllowed);
    // The first Q only asks, because the game has not been saved. Escape goes back to play and
    // repeats the prompt for the shot.
    TapKey(*form_, 'Q');
    EXPECT_EQ(Last(), "Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape to cancel.");
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"Quit program cancelled. Continue playing.", "Your shot."}));
    TapKey(*form_, 'E');
    TapKey(*form_, VK_ESCAPE);
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"End game cancelled. Continue playing.", "Your shot."}));
    // While a shot is resolved, Q quits at once with the farewell.
    TapKey(*form_, VK_SPACE);
    // No ticks have been given since Space, and Open stopped the drawing timer, so the shot stays
    // unresolved for the next keys.
    ASSERT_EQ(form_->GameState(), gs_Player1Shooting);
    TapKey(*form_, 'E');
    EXPECT_EQ(Last(), "You are not playing a game, so you cannot end it.");
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
    EXPECT_EQ(Last(), "Thank you for playing Korvane Seastrike.");
}

TEST_F(SeastrikeFormTest, KeyHelpAndTheVersion) {
    Open();
    // Ctrl with a key says what that key does and does not carry it out.
    TapKey(*form_, VK_F4, ssCtrl);
    EXPECT_EQ(Last(), "Hit F 4 to hear the lengths of the ships.");
    TapKey(*form_, VK_F5, ssCtrl);
    EXPECT_EQ(Last(), "This key is not used by KV Seastrike.");
    TapKey(*form_, VK_F6, ssShift);
    EXPECT_EQ(Last(), "This is KV Seastrike version 1.0");
    Clear();
    // F5 has no use, so it must stay silent when pressed alone.
    TapKey(*form_, VK_F5);
    EXPECT_TRUE(Said().isEmpty());
}

TEST(SeaBoardGeometry, CellsAndGaps) {
    // With 20 cells a side the step from cell to cell is 24 + 1 = 25 pixels; with 10 it is 48 + 2
    // = 50, so the board keeps nearly the same extent.
    const BoardGeometry big(600, 562, 20, 20);
    EXPECT_EQ(big.cell, 24);
    EXPECT_EQ(big.gap, 1);
    const BoardGeometry normal(600, 562, 10, 10);
    EXPECT_EQ(normal.cell, 48);
    EXPECT_EQ(normal.gap, 2);
    // The arguments are row, then column, while QPoint takes x first: column 2 gives x = 2 * 50 +
    // 48 = 148 and row 1 gives y = 50 + 48 = 98.
    EXPECT_EQ(normal.CellOrigin(1, 2), QPoint(2 * 50 + 48, 50 + 48));
    for (const QImage& frame : BlastPictures()) {
        EXPECT_EQ(frame.size(), QSize(71, 100));
        EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);  // black is transparent
    }
}

TEST_F(SeastrikeFormTest, InformationKeys) {
    Open(false);
    StartSolitaire();
    TapKey(*form_, VK_F3);
    EXPECT_EQ(Last(), "You have yet to sink the following ships, 1 Aircraft Carrier, 1 Seastrike, 1 Cruiser, 1 "
                      "Destroyer, 1 Submarine.");
    TapKey(*form_, VK_F4);
    EXPECT_EQ(Last(), "Aircraft Carrier, length 5. Seastrike, length 4. Cruiser, length 3. Destroyer, length 2. "
                      "Submarine, length 3. ");
    TapKey(*form_, 'C', ssShift);
    EXPECT_EQ(Last(), "Cruiser. Length 3. 1 remaining.");
    TapKey(*form_, 'X', ssAlt);
    EXPECT_EQ(Last(), "No partially sunk ship was found.");
    TapKey(*form_, 'C', ssAlt);
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"Possible horizontal Cruiser", "Empty."}));

    // A miss at c5, spoken by A.
    const TBattleGame& g = form_->Game.G;
    // Only water will do here, because the answer expected from A below is that of a miss; the
    // search moves down column 5 until it finds some.
    auto aMissAt = [&](int r, int c) { return g.Player2Ocean.at(r, c).Content == 'W'; };
    int mr = 2, mc = 4;
    while (!aMissAt(mr, mc)) ++mr;
    Shoot(mr, mc);
    TapKey(*form_, 'A');
    // Rows are spoken as letters and columns from 1, so row 2, column 4 is "C. 5.".
    EXPECT_EQ(Last(), QString("%1. 5. Hit water.").arg(QChar('A' + mr)));

    // A submarine hit once, then found again by Alt+X; sunk, then Alt+S.
    const auto sub = CellsOf(g.Player2Ocean, 'S');
    Shoot(sub[0].first, sub[0].second);
    // Leaves the submarine first, so that Alt+X has to bring the cursor back to the hit cell.
    MoveTo(9, 9);
    TapKey(*form_, 'X', ssAlt);
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"Partially sunk ship located.", "S"}));
    EXPECT_EQ(std::pair(g.CursorRow, g.CursorCol), sub[0]);
    // The first of these cells was hit before and is refused without harm; the other two sink the
    // ship.
    for (auto [r, c] : sub) Shoot(r, c);
    TapKey(*form_, 'S', ssAlt);
    EXPECT_EQ(Last(), "There are no Submarines left to sink.");
    TapKey(*form_, 'S', ssShift);
    EXPECT_EQ(Last(), "Submarine. Length 3. 0 remaining.");

    // Blocks: Page Down from the second-last row lands on the last and says "Edge".
    MoveTo(8, 0);
    Clear();
    // The move stops at row 9, the last one. Exactly two things are said: one for the key and then
    // the edge.
    TapKey(*form_, VK_NEXT);
    EXPECT_EQ(g.CursorRow, 9);
    ASSERT_EQ(Said().size(), 2);
    EXPECT_EQ(Said()[1], "Edge");
    TapKey(*form_, VK_PRIOR, ssShift);
    // Shift makes the larger jump: five rows, from 9 to 4. End alone moves two columns, from 0 to
    // 2, and Shift+Home from there is stopped at column 0.
    EXPECT_EQ(g.CursorRow, 4);
    TapKey(*form_, VK_END);
    EXPECT_EQ(g.CursorCol, 2);
    TapKey(*form_, VK_HOME, ssShift);
    EXPECT_EQ(g.CursorCol, 0);
    EXPECT_EQ(Last(), "Edge");
}

TEST_F(SeastrikeFormTest, TheParametersDialog) {
    Open();
    TapKey(*form_, VK_F11);
    EXPECT_EQ(Last(), "The settings of the game parameters are as follows. Game Mode: Solitaire. Game Type: Single "
                      "Shot. Ship Generation: Automatic. Ship placement: Not touching. Bonus turn: No. Specify type: "
                      "Yes. Grid rows: 10. Grid columns: 10. ");
    Clear();
    QStringList heard;
    WithDialog([&](TfrmGameParms& d) {
        // Copied now, while the list holds only the greeting; it is checked after the dialog has
        // closed.
        heard = Said();
        // Grid rows 21, refused.
        d.MoveBetweenParameters(KeyEvent{VK_DOWN});
        // The dialog opens on parameter 1; Down goes to 2 and five Tabs reach 7, the grid rows.
        for (int i = 0; i < 5; ++i) d.MoveBetweenParameters(KeyEvent{VK_TAB});
        EXPECT_EQ(d.Current(), 7);
        EXPECT_EQ(Last(), "Grid rows:  10");
        // Digits are only echoed while typing; the range is checked at Return, after which the old
        // value is read out again.
        Keys(d, "21");
        EXPECT_EQ(Last(), "21");
        Key(d, VK_RETURN);
        EXPECT_TRUE(Said().contains("Grid size cannot be less than 8 or greater than 20."));
        EXPECT_EQ(Last(), "Grid rows:  10");
        // Frigates 3,3 cover more than a quarter of the grid.
        for (int i = 0; i < 6; ++i) d.MoveBetweenParameters(KeyEvent{VK_RIGHT});
        EXPECT_EQ(Last(), "Frigate (F):  LENGTH 3, COUNT 0");
        Keys(d, "3,");
        EXPECT_EQ(Last(), "3 comma.");
        // The second comma is dropped and the entry stays "3,", so the digit that follows
        // completes "3,3".
        Key(d, VK_OEM_COMMA);
        EXPECT_TRUE(Said().contains("There cannot be more than one comma in your entry. Second comma ignored."));
        Key(d, '3');
        EXPECT_EQ(Last(), "3 comma 3");
        // The default fleet covers 17 cells. Three frigates of length 3 add 9, and 26 is more than
        // 25 of the 100 cells.
        Key(d, VK_RETURN);
        EXPECT_TRUE(Said().contains("Ships must not cover more than25percent of the grid."));
        // The patrol boats: 2,2 accepted and saved at once.
        d.MoveBetweenParameters(KeyEvent{VK_DOWN});
        // The frigates were refused, so two boats of length 2 make 17 + 4 = 21 cells, which is
        // within the limit.
        Keys(d, "2,2");
        Key(d, VK_RETURN);
        EXPECT_EQ(Last(), "Patrol Boat (P):  LENGTH 2, COUNT 2");
        // Space on a numeric parameter is refused; on the mode it switches.
        Key(d, VK_SPACE);
        EXPECT_TRUE(SoundRecorder(*form_).played().contains("IllegalAction"));
        d.Select(1);
        // Space and Tab as the window system sends them to the focused button.
        for (auto [type, key] : {std::pair{QEvent::KeyPress, Qt::Key_Space}, {QEvent::KeyRelease, Qt::Key_Space}}) {
            // Sent through Qt to the button itself, unlike the direct calls above, because a
            // focused radio button handles Space on its own. Press and release together must
            // switch the mode just once.
            QKeyEvent e(type, key, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(d.rbtn[0], &e);
        }
        EXPECT_EQ(Last(), "Game mode:  BATTLE");
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Must move on by exactly one parameter, from 1 to 2, with Qt's own Tab handling not
        // getting in the way.
        QApplication::sendEvent(d.rbtn[0], &tab);
        EXPECT_EQ(d.Current(), 2);
        d.Select(1);
        // D, another key, D asks again; D D resets.
        Key(d, 'D');
        EXPECT_EQ(Last(), "Hit the D key again, to reset the Game Parameters to their default values.");
        // Any key between the two D presses withdraws the request, so the next D has to ask again.
        Key(d, VK_F2);
        Key(d, 'D');
        EXPECT_EQ(Last(), "Hit the D key again, to reset the Game Parameters to their default values.");
        // Resets every parameter, including the patrol boats accepted above, not only the mode
        // that is selected.
        Key(d, 'D');
        EXPECT_EQ(Last(), "Game mode:  SOLITAIRE");
        Key(d, VK_F2, ssShift);
        EXPECT_EQ(Last(), "Hit space bar to toggle the setting. Hit X to dismiss the dialog.");
        Key(d, VK_OEM_COMMA, ssCtrl);
        EXPECT_EQ(Last(), "Hit the comma key to separate the length from the count, when entering the ship parameters.");
        Key(d, 'Q');
        EXPECT_EQ(Last(), "Hit X to close the Set Game Parameters dialog.");
        Key(d, 'X');
        // Closed before the farewell, which keys may then interrupt in the game's window.
        EXPECT_FALSE(d.isVisible());
        EXPECT_NE(Last(), "Set Game Parameters dialog has been dismissed.");
    });
    EXPECT_EQ(heard.mid(0, 2), (QStringList{"Set game parameters dialog.", "Game mode:  SOLITAIRE"}));
    EXPECT_EQ(Last(), "Set Game Parameters dialog has been dismissed.");
    EXPECT_EQ(form_->GameOptions.Parameters.Ships[5].Count, 0);  // reset by D D
    const auto rec = ReadRecordFile(folder_.file("seastrike.opt"), 192);
    // The same count on disk: ship records of 12 bytes start at 76, and the count lies 8 bytes
    // into the record, so for index 5 this is byte 144.
    EXPECT_EQ(rec->getInteger(76 + 5 * 12 + 8), 0);
}

TEST_F(SeastrikeFormTest, TheLastShipTypeCannotBeEmptied) {
    Open();
    WithDialog([&](TfrmGameParms& d) {
        // Parameters 9 to 15 are the ship types with indexes 0 to 6. The first six can be emptied
        // because the submarine, number 15, is still there.
        for (int type = 9; type <= 14; ++type) {
            d.Select(type);
            Keys(d, "2,0");
            Key(d, VK_RETURN);
        }
        d.Select(15);
        Keys(d, "3,0");
        Key(d, VK_RETURN);
        EXPECT_TRUE(Said().contains("There must be at least one ship."));
        Key(d, 'X');
    });
    // The refused entry leaves the submarine's old count of 1.
    EXPECT_EQ(form_->GameOptions.Parameters.Ships[6].Count, 1);
    EXPECT_EQ(form_->GameOptions.Parameters.Ships[0].Count, 0);
}

TEST_F(SeastrikeFormTest, ParametersChangedDuringAGameLeaveItAsItBegan) {
    Open(false);
    StartSolitaire();
    WithDialog([&](TfrmGameParms& d) {
        // Accepted on the 10 by 10 grid: 17 less the old cruiser's 3, plus 2 * 5, gives 24 cells,
        // below the limit of 25. The order matters little to the game in progress, which keeps its
        // own parameters.
        d.Select(11);  // cruisers 5,2
        Keys(d, "5,2");
        Key(d, VK_RETURN);
        d.Select(7);
        Keys(d, "12");
        Key(d, VK_RETURN);
        d.Select(4);
        // Space toggles the placement from not touching to touching, which is checked in the next
        // game.
        Key(d, VK_SPACE);
        Key(d, 'X');
    });
    EXPECT_EQ(form_->GameOptions.Parameters.GridRows, 12);
    // The running game plays by the copy in its own record, not by the options just changed.
    // Otherwise its grid and fleet would no longer match.
    EXPECT_EQ(form_->Game.Rows(), 10);
    TapKey(*form_, 'C', ssShift);
    EXPECT_EQ(Last(), "Cruiser. Length 3. 1 remaining.");
    TapKey(*form_, VK_F4);
    EXPECT_EQ(Last(), "Aircraft Carrier, length 5. Seastrike, length 4. Cruiser, length 3. Destroyer, length 2. "
                      "Submarine, length 3. ");
    EXPECT_EQ(form_->Board()->GridShown(), (std::pair{10, 10}));
    // The game goes on to its end with its own fleet.
    for (char letter : std::string("ABCDS"))
        for (auto [r, c] : CellsOf(form_->Game.G.Player2Ocean, letter)) Shoot(r, c);
    EXPECT_EQ(form_->Game.Winner, 1);
    // The game must be finished off before N can start another one.
    form_->tmrGameOver.fire();
    // The next game uses the new parameters.
    TapKey(*form_, 'N');
    Type("BO");
    TapKey(*form_, VK_RETURN);
    EXPECT_EQ(form_->Game.Rows(), 12);
    // Index 2 is the cruiser, parameter 11 in the dialog; the new game has taken over the length
    // of 5.
    EXPECT_EQ(form_->Game.G.P.Ships[2].Length, 5);
    EXPECT_EQ(form_->Game.G.P.ShipPlacement, kTouching);
}

TEST_F(SeastrikeFormTest, SavingQuittingAndRezooming) {
    Open(false);
    TapKey(*form_, 'S');
    EXPECT_EQ(Last(), "Save is not active when a game is not in progress.");
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    StartSolitaire();
    int mr = 0, mc = 0;
    while (form_->Game.G.Player2Ocean.at(mr, mc).Content != 'W') ++mc;
    Shoot(mr, mc);
    // A place away from the corner, so that the resumed game can show that it kept the cursor.
    MoveTo(4, 6);
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.", "Your shot."}));
    TapKey(*form_, 'S');
    EXPECT_EQ(Last(), "Your current game has been saved.");
    const auto bytes = folder_.read("seastrike.gam");
    ASSERT_EQ(bytes.size(), 19592u);
    // The file begins with a length byte followed by that many characters, here the six that mark
    // the format.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "JOT003");
    // Kept from the moment of saving, to be compared byte for byte with the resumed game.
    const RecordBuffer saved = form_->Game.G.write();

    // Q after a save quits without a question.
    TapKey(*form_, 'Q');
    EXPECT_TRUE(form_->QuitAllowed);
    EXPECT_EQ(Last(), "Thank you for playing Korvane Seastrike.");
    // The form must be gone before the next Open, which then starts like a new run of the program
    // with the same folder.
    Close();

    Open(false);
    EXPECT_EQ(Last(), "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.");
    Clear();
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"Your game has been rezoomed.", "Your shot."}));
    EXPECT_EQ(form_->Game.G.write().bytes(), saved.bytes());
    EXPECT_EQ(form_->GameState(), gs_Player1Playing);
    EXPECT_EQ(form_->lblPlayer1Name->text(), "ALICE");
    EXPECT_EQ(form_->lblPlayer1NotSunk->text(), " A B C D S");
    TapKey(*form_, 'A');
    // Row 4 and column 6 are spoken as "E. 7."; the cell has not been shot at, so it is plain
    // water and not "Hit water.".
    EXPECT_EQ(Last(), "E. 7. Water.");

    // Winning the resumed game deletes the file.
    for (char letter : std::string("ABCDS"))
        for (auto [r, c] : CellsOf(form_->Game.G.Player2Ocean, letter)) Shoot(r, c);
    ASSERT_EQ(form_->Game.Winner, 1);
    // The winning shot alone does not remove the file; that happens when the game-over timer
    // fires.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder_.file("seastrike.gam"))));
    form_->tmrGameOver.fire();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder_.file("seastrike.gam"))));
    EXPECT_EQ(Last(), "Hit N to start a new game. Hit Q to quit the program.");
}

TEST_F(SeastrikeFormTest, SavedGamesThatCannotBeUsed) {
    // Another version's file is deleted at start, with its notice.
    std::vector<std::uint8_t> old(19592, 0);
    // Length byte, then the six letters of the mark; the rest of the file is zero, and the full
    // size is kept so that only the mark differs.
    old[0] = 6;
    for (int i = 0; i < 6; ++i) old[std::size_t(1 + i)] = std::uint8_t("JOT002"[i]);
    ASSERT_TRUE(folder_.write("seastrike.gam", old));
    Open();
    EXPECT_TRUE(Said().contains("Your saved game is in an older format and cannot be opened."));
    EXPECT_EQ(Last(), "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder_.file("seastrike.gam"))));
    Close();
    // A file of this version that fails its checks is offered but refused.
    std::copy_n("JOT003", 6, old.begin() + 1);
    // With the current mark the start offers the file. This state, in the byte after the mark,
    // belongs to a shot under way, and the rest of the record is empty.
    old[7] = gs_Player1Shooting;
    ASSERT_TRUE(folder_.write("seastrike.gam", old));
    Open();
    Clear();
    // Gives each utterance a duration, so the recorder can tell whether the prompt that follows
    // cuts the error message short.
    Recorder(*form_).setUtteranceMs(20);
    TapKey(*form_, 'R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                   "program."}));
    EXPECT_FALSE(Recorder(*form_).cutOff().contains("Error. Cannot open your saved game file!"));
    Recorder(*form_).setUtteranceMs(0);
    EXPECT_EQ(form_->GameState(), gs_None);
    // Saving while placing is refused.
    Close();
    Options({{73, 2}, {74, 2}});
    Open(false);
    TapKey(*form_, 'N');
    TapKey(*form_, 'H');
    // No name is typed here; Return alone is enough to go on to player two.
    TapKey(*form_, VK_RETURN);
    TapKey(*form_, 'C');
    ASSERT_EQ(form_->GameState(), gs_Player1Placing);
    TapKey(*form_, 'S');
    EXPECT_EQ(Last(), "Save is not active while you are placing your ships.");
}

TEST_F(SeastrikeFormTest, ASavedGameWithANumberNoPlayReachesIsRefused) {
    Open(false);
    StartSolitaire();
    const auto [r, c] = CellsOf(form_->Game.G.Player2Ocean, 'D').front();
    // A destroyer has two cells, so one hit leaves it afloat and all five ships still count in the
    // saved file.
    Shoot(r, c);
    TapKey(*form_, 'S');
    ASSERT_EQ(Last(), "Your current game has been saved.");
    Close();
    const auto good = folder_.read("seastrike.gam");
    // A shot counter at the top of its range (the next shot would wrap), a
    // fleet counted afloat as one ship while five are on the grid.
    const auto copies = DamagedCopies(good, {{19576, std::numeric_limits<std::int32_t>::max(), false, "shots"},
                                             {19584, 1, false, "ships afloat"}});
    // Passes over the first two copies and starts with those made for the fields listed above.
    for (auto bytes = copies.begin() + 2; bytes != copies.end(); ++bytes) {
        ASSERT_TRUE(folder_.write("seastrike.gam", *bytes));
        Open(false);
        Clear();
        TapKey(*form_, 'R');
        EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                       "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit "
                                       "the program."}));
        EXPECT_EQ(form_->GameState(), gs_None);
        // After a refused file nothing of it may remain: a new game has to start with no shots
        // counted.
        StartSolitaire();
        EXPECT_EQ(form_->Game.G.ShotsThisTurn, 0);
        Close();
    }
}

TEST_F(SeastrikeFormTest, ADamagedOptionsFileGivesTheDefaultsWrittenBack) {
    const RecordBuffer defaults = Defaults();
    // Each copy is tried with a fresh form. The start must put back exactly the bytes of the
    // defaults, not just repair the damaged field.
    for (const auto& bytes : DamagedCopies(defaults.bytes())) {
        ASSERT_TRUE(folder_.write("seastrike.opt", bytes));
        Open();
        EXPECT_EQ(folder_.read("seastrike.opt"), defaults.bytes());
        Clear();
        TapKey(*form_, VK_F7);
        EXPECT_EQ(Said(), QStringList({"You have not yet played any games, so statistics are unavailable."}));
        Close();
    }
}

TEST_F(SeastrikeFormTest, NPressedBeforeTheWelcomeIsHandledAfterIt) {
    // Does not use Open, which would fire the start by hand; here the greeting has to run in the
    // event loop and take time.
    form_ = new TfrmMain();
    Recorder(*form_).setUtteranceMs(100);
    // The key arrives at 20 ms, while the first utterance of 100 ms is still being spoken. It must
    // neither be lost nor cut into the greeting.
    QTimer::singleShot(20, form_, [this] { PostKey(*form_, 'N'); });
    form_->Start(true);
    EXPECT_TRUE(RunEventLoopUntil([&] { return form_->GameState() == gs_Player1Name; }, 3000));
    // Waits a little longer to show that the key is handled once and nothing more is said or
    // changed.
    RunEventLoop(200);
    EXPECT_EQ(form_->GameState(), gs_Player1Name);
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Seastrike. ", "Hit N to start a new game. Hit Q to quit the program.",
                                   "Enter your name."}));
}

}  // namespace
