// The aces up window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include "AcesUpWindow.h"
#include "Cards.h"
#include "FormTest.h"
#include "RecordCases.h"
#include "platform/ProgramFolder.h"

// Failures print the texts, not their code units.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::rankdiscard;

namespace {

const QString kWelcome = "Welcome to Korvane Aces Up Solitaire.";
const QString kIdle = "Hit N to start a new game. Hit Q to quit the program.";
const QString kIdleWithR = "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.";

int Id(int rank, int suit) { return cards::CardIdOf(suit, rank); }

class AcesUpForm : public FormTest<AcesUpWindow> {
protected:
    AcesUpForm() : FormTest(77) {}

    // Options with sound effects on or off, written before the start.
    void WriteOptions(bool soundEffects, bool verbose = true) {
        TOptions o = WithDesignSizes(TOptions{});
        o.SoundEffects = soundEffects;
        o.Verbose = verbose;
        ASSERT_TRUE(folder->write("JUN.opt", o.toRecord().bytes()));
    }

    void Prepare(AcesUpWindow& w) override { w.show(); }
    // A window started afresh; the one before is closed first.
    AcesUpWindow* Open() {
        form.reset();
        return &FormTest::Open();
    }

    // N, then the deal of four to its end.
    void NewGame(AcesUpWindow& w) {
        TapKey(w, 'N');
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_Playing && w.Model.game.NextCard == 5; }, 3000));
    }

    // A table of the given columns (rows from 1 down); the active place at
    // (row, column). The deck keeps 20 cards to deal.
    void SetTable(AcesUpWindow& w, std::vector<std::vector<int>> columns, int row, int column) {
        TAcesUpGame& g = w.Model.game;
        std::vector<int> used;
        for (int c = 0; c < 4; ++c)
            for (int r = 1; r <= 13; ++r) g.Cells[r][c] = 0;
        for (int c = 0; c < 4; ++c)
            for (std::size_t r = 0; r < columns[c].size(); ++r) {
                g.Cells[r + 1][c] = columns[c][r];
                used.push_back(columns[c][r]);
            }
        int k = 1;
        for (int id : used) g.Deck[k++] = id;
        for (int id = 1; id <= 52; ++id)
            if (std::find(used.begin(), used.end(), id) == used.end()) g.Deck[k++] = id;
        g.NextCard = 33;
        g.ActiveRow = row;
        g.ActiveColumn = column;
        ASSERT_TRUE(g.valid());
    }
};

TEST_F(AcesUpForm, FirstStartGreetsAndWritesTheOptions) {
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdle}));
    const auto opt = folder->read("JUN.opt");
    ASSERT_EQ(opt.size(), 32u);
    EXPECT_EQ(opt[0], 0);  // music
    EXPECT_EQ(opt[1], 1);  // sound effects
    EXPECT_EQ(opt[2], 1);  // verbose
}

// An options file no program wrote (random bytes, all 0xFF, a verbose byte
// of 2, a count of games below zero or past any player's) is replaced by the defaults: the
// statistics are heard as none, and every switch goes off and on again.
TEST_F(AcesUpForm, DamagedOptionsAreReplacedByTheDefaults) {
    const std::vector<std::uint8_t> fresh = [&] {
        Open();
        return folder->read("JUN.opt");
    }();
    for (const auto& bytes :
         DamagedCopies(fresh, {{2, 2, true, "verbose 2"}, {24, -798688418, false, "games played negative"},
                                 {24, 2147483647, false, "games played past the ceiling"}})) {
        ASSERT_TRUE(folder->write("JUN.opt", bytes));
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdle}));
        EXPECT_EQ(folder->read("JUN.opt"), fresh);
        voice.clear();
        TapKey(*w, VK_F7);
        EXPECT_EQ(voice.lastText(), "Games played this session: 0. Average score this session: 0 points. Total games "
                                    "played: 0. Overall average score: 0 points. ");
        voice.clear();
        for (auto [key, shift] : {std::pair{VK_F12, ssNone}, std::pair{VK_F9, ssNone}, std::pair{VK_F9, ssShift}})
            for (int i = 0; i < 3; ++i) TapKey(*w, key, shift);
        EXPECT_EQ(voice.texts(), QStringList({"The verbose option is on.", "The verbose option is off.",
                                              "The verbose option is on.", "Music is off.", "Music is on.",
                                              "Music is off.", "Sound effects are on.", "Sound effects are off.",
                                              "Sound effects are on."}));
        EXPECT_EQ(folder->read("JUN.opt"), fresh);
    }
}

TEST_F(AcesUpForm, DealsFourCardsAndRefusesBySoundOrWords) {
    WriteOptions(false);
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    QElapsedTimer clock;
    clock.start();
    NewGame(*w);
    EXPECT_GE(clock.elapsed(), 900);  // four ticks of 250 ms
    for (int c = 0; c < 4; ++c) EXPECT_EQ(w->Model.ColumnCount(c), 1);
    EXPECT_EQ(voice.texts().first(), "Hit space bar to remove a card.");
    // The first column's card becomes active: exposed, then its name.
    EXPECT_EQ(voice.texts().mid(1), QStringList({"Exposed.", QString::fromStdString(cards::CardIdName(w->Model.CardAt(1, 0)))}));

    // 9 of clubs over 2 of clubs: Space on the 2 removes it, +1.
    SetTable(*w, {{Id(2, 1)}, {Id(9, 1)}, {Id(4, 3)}, {Id(5, 4)}}, 1, 1);
    w->Model.game.Score = 0;
    voice.clear();
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(voice.texts(), QStringList({"No higher card of the same suit!"}));
    TapKey(*w, VK_LEFT);
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(w->Model.CardAt(1, 0), 0);
    EXPECT_EQ(w->Model.game.Score, 1);
    EXPECT_EQ(voice.lastText(), "Empty column.");

    // With sound effects on the refusal is the sound alone.
    TapKey(*w, VK_F9, ssShift);
    TapKey(*w, VK_F9, ssShift);
    ASSERT_TRUE(w->Options.soundEffectsOn());
    SetTable(*w, {{Id(2, 2)}, {Id(9, 1)}, {Id(4, 3)}, {Id(5, 4)}}, 1, 1);
    voice.clear();
    SoundRecorder(*w).clear();
    TapKey(*w, VK_SPACE);
    EXPECT_TRUE(voice.texts().isEmpty());
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"Cuckoo"}));
}

// The playing prompt outlasts the deal of four: it is heard to its end
// before the first card is named. So it is after a resume, where no deal
// lies between them.
TEST_F(AcesUpForm, ThePlayingPromptIsNotCutOffByTheFirstCard) {
    const QString kPlaying = "Hit space bar to remove a card.";
    WriteOptions(false);
    {
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        voice.clear();
        voice.setUtteranceMs(1300);
        NewGame(*w);
        EXPECT_FALSE(voice.cutOff().contains(kPlaying));
        EXPECT_EQ(voice.texts().mid(0, 2), QStringList({kPlaying, "Exposed."}));
        voice.setUtteranceMs(0);
        TapKey(*w, 'S');
        TapKey(*w, 'Q');
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.setUtteranceMs(200);
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_FALSE(voice.cutOff().contains(kPlaying));
    EXPECT_EQ(voice.texts().mid(0, 2), QStringList({kPlaying, "Exposed."}));
}

TEST_F(AcesUpForm, MovesIntoEmptyColumnsScoreAndDealChargesCardsMissed) {
    WriteOptions(false);
    auto w = Open();
    NewGame(*w);
    RecordingVoice& voice = Recorder(*w);
    // Ace of hearts under the 5 of diamonds, 2 and 9 of clubs exposed,
    // column 4 empty.
    SetTable(*w, {{Id(2, 1)}, {Id(9, 1)}, {Id(5, 2), Id(1, 3)}, {}}, 2, 2);
    w->Model.game.Score = 0;
    w->Model.game.CardsMissed = 0;
    TapKey(*w, 'D');
    EXPECT_EQ(w->Model.game.CardsMissed, 2);
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Playing; }, 3000));

    SetTable(*w, {{Id(2, 1), Id(1, 3)}, {Id(3, 2), Id(13, 4)}, {Id(4, 2)}, {}}, 2, 0);
    w->Model.game.Score = 0;
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(w->Model.game.Score, 10);
    EXPECT_EQ(w->Model.CardAt(1, 3), Id(1, 3));
    TapKey(*w, VK_RIGHT);
    TapKey(*w, VK_SPACE);  // no empty column now: the king stays
    EXPECT_EQ(voice.lastText(), "No higher card of the same suit!");
    w->Model.game.Cells[1][3] = 0;  // empty column 4 again
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(w->Model.game.Score, 8);
    w->Model.game.CardsMissed = 3;
    TapKey(*w, VK_F5);
    EXPECT_EQ(voice.lastText(), "Game score: 8 points. Cards missed: 3.");
}

TEST_F(AcesUpForm, SaveQuitResumeAndFinishDeletesTheSave) {
    std::string savedPath;
    int score = 0;
    {
        auto w = Open();
        NewGame(*w);
        RecordingVoice& voice = Recorder(*w);
        w->Model.game.Score = 17;
        score = 17;
        TapKey(*w, 'S');
        EXPECT_EQ(voice.lastText(), "Game saved!");
        const auto bytes = folder->read("JUN.gam");
        ASSERT_EQ(bytes.size(), 696u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06JUN001"));
        TapKey(*w, 'Q');  // saved just now: no question
        EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Aces Up Solitaire.");
        EXPECT_FALSE(w->isVisible());
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
    TapKey(*w, 'R');
    EXPECT_EQ(w->GameState(), gs_Playing);
    EXPECT_EQ(w->Model.game.Score, score);
    EXPECT_TRUE(w->InSavedFile);
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(),
              QStringList({"You cannot rezoom a game, while you are playing a game.", "Hit space bar to remove a card."}));

    // R while four cards are being dealt is refused like R in play.
    TapKey(*w, 'D');
    ASSERT_EQ(w->GameState(), gs_Dealing);
    TapKey(*w, 'R');
    EXPECT_EQ(voice.lastText(), "You cannot rezoom a game, while you are playing a game.");
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Playing; }, 3000));
    EXPECT_EQ(w->Model.game.NextCard, 9);

    // The deck used up: D ends the game, and the saved file goes with it.
    w->Model.game.NextCard = kAllDealt;
    TapKey(*w, 'D');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_TRUE(folder->read("JUN.gam").empty());
    EXPECT_EQ(voice.lastText(), kIdle);
    EXPECT_EQ(w->GameOptions.GamesPlayed, 1);
    EXPECT_EQ(w->Model.game.SessionGames, 1);
}

TEST_F(AcesUpForm, ANewGameAfterSavingLeavesTheSavedGame) {
    auto w = Open();
    NewGame(*w);
    TapKey(*w, 'S');
    const auto saved = folder->read("JUN.gam");
    ASSERT_EQ(saved.size(), 696u);
    TapKey(*w, 'N');
    TapKey(*w, 'N');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_Playing && w->Model.game.NextCard == 5; }, 3000));
    EXPECT_FALSE(w->InSavedFile);
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_EQ(folder->read("JUN.gam"), saved);
    EXPECT_EQ(Recorder(*w).lastText(), kIdleWithR);
}

TEST_F(AcesUpForm, OldAndBrokenSavedGames) {
    RecordBuffer rec(696);
    rec.setShortString(0, 6, "JUN000");
    ASSERT_TRUE(folder->write("JUN.gam", rec.bytes()));
    {
        auto w = Open();
        EXPECT_EQ(Recorder(*w).texts(),
                  QStringList({kWelcome,
                               "Your saved game is in an older format and cannot be opened. It has been deleted.",
                               kIdle}));
        EXPECT_TRUE(folder->read("JUN.gam").empty());
    }
    // The right tag on a damaged record: the start reads the tag alone and
    // offers R; R refuses the file and leaves it in place.
    rec.setShortString(0, 6, "JUN001");
    const std::vector<std::uint8_t> cutShort(rec.bytes().begin(), rec.bytes().begin() + 300);
    std::vector<std::uint8_t> overlong = rec.bytes();
    overlong.push_back(0);
    for (const auto& bytes : {cutShort, overlong}) {
        ASSERT_TRUE(folder->write("JUN.gam", bytes));
        auto w = Open();
        RecordingVoice& voice = Recorder(*w);
        EXPECT_EQ(voice.texts(), QStringList({kWelcome, kIdleWithR}));
        voice.clear();
        TapKey(*w, 'R');
        EXPECT_EQ(voice.texts(), QStringList({"ERROR: Cannot open your saved game file!", kIdleWithR}));
        EXPECT_EQ(w->GameState(), gs_None);
        EXPECT_EQ(folder->read("JUN.gam"), bytes);
    }
    // Only a file too short to hold the tag cannot be opened at start.
    ASSERT_TRUE(folder->write("JUN.gam", {6, 'J', 'U'}));
    auto w = Open();
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, "Error. Cannot open your saved game file!", kIdle}));
}

TEST_F(AcesUpForm, ClosingHelpAndQuitConfirmation) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    w->close();
    EXPECT_EQ(voice.lastText(), "You must use the Q key to quit the program.");
    EXPECT_TRUE(w->isVisible());

    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Aces Up Solitaire.");
    TapKey(*w, 'D', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Hit the D key during a game, to deal four more cards to the tableau.");
    TapKey(*w, VK_F12);
    TapKey(*w, VK_F12, ssAlt);  // with Alt it is the same key
    EXPECT_EQ(voice.lastText(), "The verbose option is off.");
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used.");
    // Shift let go between the two presses of Shift+F9 does not disarm it.
    TapKey(*w, VK_F9, ssShift);
    TapKey(*w, VK_SHIFT);
    TapKey(*w, VK_F9, ssShift);
    EXPECT_EQ(voice.lastText(), "Sound effects are off.");

    NewGame(*w);
    TapKey(*w, VK_DOWN);  // a move of the cursor is not a change
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(),
              "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    TapKey(*w, 'X');  // ignored
    EXPECT_EQ(w->GameState(), gs_ConfirmQuit);
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
              QStringList({"Quit program cancelled. Continue playing.", "Hit space bar to remove a card."}));
    EXPECT_EQ(w->GameState(), gs_Playing);
    EXPECT_FALSE(w->QuitAllowed);

    TapKey(*w, 'E');
    TapKey(*w, 'E');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 2000));
    EXPECT_EQ(w->GameOptions.GamesPlayed, 0);  // an ended game is not counted
    TapKey(*w, 'Q');
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

namespace {

TEST_F(AcesUpForm, AFailedSaveSaysSoAndTheGameGoesOn) {
    auto w = Open();
    NewGame(*w);
    // A folder in the file's place: the write cannot replace it.
    ASSERT_TRUE(QDir(folder->path()).mkdir("JUN.gam"));
    TapKey(*w, 'S');
    EXPECT_EQ(Recorder(*w).lastText(), "Error. Your game could not be saved!");
    EXPECT_FALSE(w->InSavedFile);
    EXPECT_EQ(w->GameState(), gs_Playing);
    TapKey(*w, 'Q');  // not saved: Q asks first
    EXPECT_EQ(w->GameState(), gs_ConfirmQuit);
}

}  // namespace

// N pressed while the welcome is spoken starts a game once the welcome and
// the idle prompt are heard.
TEST_F(AcesUpForm, AKeyPressedDuringTheWelcomeActsAfterIt) {
    form = std::make_unique<AcesUpWindow>();
    Recorder(*form).setUtteranceMs(200);
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    ASSERT_TRUE(RunEventLoopUntil([this] { return form->GameState() == gs_Playing && form->Model.game.NextCard == 5; },
                                  3000));
    EXPECT_EQ(Recorder(*form).texts().mid(0, 3), QStringList({kWelcome, kIdle, "Hit space bar to remove a card."}));
}
