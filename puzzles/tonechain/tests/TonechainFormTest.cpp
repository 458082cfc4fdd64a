/*
 * Plays the game through its form as a player would, by key taps, and compares the speech, sounds,
 * state and files that result. Open starts a form, Tap sends a key, and Said and Played give the
 * words and waves since they were last asked, so a bare call to one discards what came before.
 * Expected words are taken from the sequence the form itself holds, which keeps the tests
 * independent of the notes drawn. The game-over timer is either fired by hand or waited for in the
 * event loop.
 */
#include "TonechainForm.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "FormTest.h"
#include "RecordCases.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace tonechain;

namespace {

// The menu in the default mode without a saved game. kMenuR adds the sentence about R, so
// comparing with one or the other also shows whether the form found a saved game file.
const QString kMenu = "Game mode is Notes and speech. Hit N to start a new game. Hit Q to quit the program.";
const QString kMenuR =
    "Game mode is Notes and speech. Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the "
    "program.";

// The left arrow is the default, so a value out of 1..4 would give it too; callers pass notes of
// the sequence.
int KeyOf(int note) {
    switch (note) {
    case nt_Up: return VK_UP;
    case nt_Down: return VK_DOWN;
    case nt_Right: return VK_RIGHT;
    default: return VK_LEFT;
    }
}

QString WordOf(int note) { return QString::fromStdString(NoteWord(note)); }

class TonechainFormTest : public FormTest<TfrmMain> {
protected:
    TonechainFormTest() : FormTest(11) {}
    // Repeats the whole sequence in play.
    void RepeatAll() {
        // Copied before the loop, because the last right note makes Game.Length one longer. A loop
        // testing the live value would run on into the next sequence.
        const int length = form->Game.Length;
        for (int i = 1; i <= length; ++i) Tap(KeyOf(form->Game.NoteAt(i)));
    }
    // The formula gives the next of the four notes: 1 becomes 2 and 4 becomes 1, so it differs
    // from the note at that position. The position must be the one the game is waiting at, or the
    // note tapped might be the right one.
    void WrongNote(int position) { Tap(KeyOf(form->Game.NoteAt(position) % 4 + 1)); }
    // The words of the first n notes.
    QStringList Words(int n) {
        // Reads the sequence as it stands at the call, so it has to be asked before a new round or
        // game draws another.
        QStringList w;
        for (int i = 1; i <= n; ++i) w << WordOf(form->Game.NoteAt(i));
        return w;
    }
};

}  // namespace

TEST_F(TonechainFormTest, StartMenuStatisticsAndOptions) {
    Open();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Tonechain.", kMenu}));
    EXPECT_EQ(folder->read("NOX.opt").size(), 52u);
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({"Score last game: 0 points. Longest sequence last game: 0. Games played: 0. "
                                   "Highest score: 0 points. Longest sequence: 0. "}));
    Tap(VK_F9);
    EXPECT_EQ(Said(), QStringList({"This game does not have a background music option."}));
    // The first F11 names the current mode and the second moves on to the next. Byte 48 of the
    // file then already holds 2, so the change is saved at once.
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said(), QStringList({"The game mode is set to notes and speech.", "The game mode is set to notes only."}));
    EXPECT_EQ(RecordBuffer(folder->read("NOX.opt")).getByte(48), 2);
    Tap(VK_F2, ssShift);
    EXPECT_EQ(Said(), QStringList({"Game mode is Notes only. Hit N to start a new game. Hit Q to quit the program."}));
    Tap('R', ssCtrl);
    EXPECT_EQ(Said(), QStringList({"Hit the R key when not playing a game, to resume a previously saved game."}));
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList({"Not used by KV Tonechain."}));
    Tap(VK_UP);  // outside a game an arrow only sounds its note
    EXPECT_EQ(Played(), QStringList({"Note8"}));
    EXPECT_EQ(form->GameState(), gs_None);

    // Notes only: the lights flash with notes and no words.
    Tap('N');
    // One note is in play, so one wave follows the start sound. The same note adds no word to the
    // speech below, as mode 2 does not speak notes.
    EXPECT_EQ(Played(), QStringList({"GameStart", QString::fromStdString(NoteWave(form->Game.NoteAt(1)))}));
    EXPECT_EQ(Said(), QStringList({"Listen carefully.", "Repeat the sequence."}));
    EXPECT_EQ(form->LightsShown.back(), form->Game.NoteAt(1));
    // The light has gone out again by the time the player's turn comes.
    EXPECT_FALSE(form->LightOn(form->Game.NoteAt(1))->isVisible());
    // During a game F11 names the mode without changing it, so two taps say the same.
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said(), QStringList({"The game mode is set to notes only.", "The game mode is set to notes only."}));
    Tap(VK_F7, ssShift);  // no statistics reset during a game
    EXPECT_EQ(form->GameState(), gs_YourTurn);
    EXPECT_TRUE(Said().isEmpty());
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"You cannot rezoom a game, while you are playing a game.", "Repeat the sequence."}));
}

TEST_F(TonechainFormTest, ADamagedOptionsFileGivesTheDefaultsWrittenBack) {
    Open();
    const auto defaults = folder->read("NOX.opt");
    for (const auto& damaged : DamagedCopies(defaults)) {
        EXPECT_TRUE(folder->write("NOX.opt", damaged));
        form.reset();
        Open();
        EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Tonechain.", kMenu}));
        // Comparing the whole file shows that the damage has been written over and not merely
        // ignored.
        EXPECT_EQ(folder->read("NOX.opt"), defaults);
        Tap(VK_F7);
        EXPECT_EQ(Said(), QStringList({"Score last game: 0 points. Longest sequence last game: 0. Games played: 0. "
                                       "Highest score: 0 points. Longest sequence: 0. "}));
    }
}

TEST_F(TonechainFormTest, GrowingSequenceRoundsAndGameOver) {
    Open();
    Said();
    Tap('N');
    EXPECT_EQ(Said(), QStringList({"Listen carefully."}) + Words(1) + QStringList({"Repeat the sequence."}));
    EXPECT_EQ(form->pnlRoundNumber->text(), "Round 1");
    EXPECT_TRUE(form->pnlScore->isVisibleTo(form.get()));
    RepeatAll();
    EXPECT_EQ(form->Game.Length, 2);
    // The player's own note is spoken first, then the longer sequence from its beginning, so the
    // first note's word comes twice.
    EXPECT_EQ(Said(), Words(1) + QStringList({"Listen carefully."}) + Words(2) + QStringList({"Repeat the sequence."}));
    Tap(KeyOf(form->Game.NoteAt(1)));
    EXPECT_EQ(form->GameState(), gs_Repeating);
    // E, N and S in the middle of a repetition.
    Said();
    Tap('E');
    Tap('N');
    Tap('S');
    // Three keys give two messages, because N says nothing in this state.
    EXPECT_EQ(Said(), QStringList({"You are not playing a game, so you cannot end it.",
                                   "You cannot save a game, because you are not playing a game!"}));
    Tap(VK_F5);
    // The two points are the single note of the first sequence and the first note of the second.
    // The longest is still 1, as the second is not finished.
    EXPECT_EQ(Said(), QStringList({"This is round 1. Score: 2 points. Longest sequence this game: 1. "}));
    Played();
    // Worked out before the tap, because the wrong note leads to round 2 and a new sequence
    // replaces this one.
    const QString wrong = QString::fromStdString(NoteWave(form->Game.NoteAt(2) % 4 + 1));
    WrongNote(2);  // longest 1 beats 0: the next round
    EXPECT_EQ(Played().mid(0, 3), QStringList({wrong, "ClickedWrongNote", "RoundComplete"}));
    EXPECT_EQ(form->Game.Round, 2);
    EXPECT_EQ(form->pnlRoundNumber->text(), "Round 2");
    // Kept in a variable, since a second call to Said would no longer give these words and the
    // failure message needs them too.
    const QStringList said = Said();
    EXPECT_TRUE(said.contains("Get ready for round 2.")) << said.join("|").toStdString();
    // Round 2: a wrong first note does not beat 1.
    WrongNote(1);
    // mid(1) skips the word of the wrong note. The 2 points are those of round 1, since round 2
    // had no right note.
    EXPECT_EQ(Said().mid(1), QStringList({"Game over. You have scored 2 points."}));
    EXPECT_EQ(form->GameState(), gs_GameOver);
    // Firing the timer by hand brings the closing speech and the menu without waiting.
    form->tmrGameOver.fire();
    EXPECT_EQ(Said(), QStringList({"Hit F 7 to hear your latest statistics.", kMenu}));
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList({"Score last game: 2 points. Longest sequence last game: 1. Games played: 1. "
                                   "Average score: 2 points. Highest score: 2 points. Longest sequence: 1. "}));
    // The first Shift F7 asks and the second confirms.
    Tap(VK_F7, ssShift);
    Tap(VK_F7, ssShift);
    EXPECT_EQ(Said(), QStringList({"Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.",
                                   "Your statistics have been reset.", kMenu}));
    EXPECT_EQ(form->GameOptions.Statistics, TStatistics{});
}

TEST_F(TonechainFormTest, WrongFirstNoteEndsTheGame) {
    Open();
    Tap('N');
    Said();
    Played();
    WrongNote(1);
    // This can be read after the tap, because a game over leaves the sequence as it was; a round
    // that goes on would have replaced it.
    const QString word = WordOf(form->Game.NoteAt(1) % 4 + 1);
    EXPECT_EQ(Said(), QStringList({word, "Game over. You have scored 0 points."}));
    EXPECT_EQ(Played().mid(1), QStringList({"ClickedWrongNote"}));
    // Waits for the timer to run out by itself, so its starting and stopping are tested too.
    RunEventLoopUntil([&] { return form->GameState() == gs_GameOver && !form->tmrGameOver.enabled(); }, 2000);
    EXPECT_EQ(Said(), QStringList({"Hit F 7 to hear your latest statistics.", kMenu}));
    // A game of 0 points still counts as played.
    EXPECT_EQ(form->GameOptions.Statistics.GamesPlayed, 1);
}

TEST_F(TonechainFormTest, ANoteKeyDuringThePlaybackOnlySounds) {
    Open();
    Tap('N');
    RepeatAll();
    Said();
    Played();
    // Speech now takes time, which leaves a gap for a key to arrive during the playback.
    Recorder(*form).setUtteranceMs(80);
    // Arrives while "Listen carefully." is spoken, handled when the first light shows.
    PostKey(*form, KeyOf(form->Game.NoteAt(1)));
    // Space plays the sequence again. The posted key is the right first note, so if it counted,
    // Position and Score would both become 2. They stay at 1, the one point coming from RepeatAll,
    // and the key adds no word to the speech.
    Tap(VK_SPACE);
    RunEventLoop(50);
    EXPECT_EQ(form->GameState(), gs_YourTurn);
    EXPECT_EQ(form->Game.Position, 1);
    EXPECT_EQ(form->Game.Score, 1);
    EXPECT_EQ(Said(), QStringList({"Listen carefully."}) + Words(2));
}

TEST_F(TonechainFormTest, ConfirmationsAtTheStartOfARepetition) {
    Open();
    Tap('N');
    Said();
    // After Escape the game goes on and the prompt is spoken again. Cancelling N has no message of
    // its own, so its list has two entries where those of E and Q have three.
    Tap('E');
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList({"Do you really want to end the current game? Hit E again to end. Hit Escape to "
                                   "continue playing.",
                                   "End game cancelled. Continue playing.", "Repeat the sequence."}));
    Tap('N');
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList({"Are you sure you want to start a new game? Hit N again to start a new game. Hit "
                                   "Escape to continue playing. ",
                                   "Repeat the sequence."}));
    Tap('Q');
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList({"Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to "
                                   "continue playing.",
                                   "Quit program cancelled. Continue playing.", "Repeat the sequence."}));
    Tap('N');
    // Shift N confirms as well as N does. Entry 0 of the speech is the question, so entry 1 shows
    // that a new game began.
    Tap('N', ssShift);
    EXPECT_EQ(Said().mid(1, 1), QStringList({"Listen carefully."}));
    Tap('E');
    Tap('E');
    EXPECT_EQ(Said().last(), "Your current game has been ended.");
    form->tmrGameOver.fire();
    EXPECT_EQ(Said(), QStringList({"Hit F 7 to hear your latest statistics.", kMenu}));
    // A game ended by E is not recorded, unlike one ended by a wrong note.
    EXPECT_EQ(form->GameOptions.Statistics.GamesPlayed, 0);

    // Closing other than by Q is refused.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(Said(), QStringList({"You must use the Q key to quit the program."}));
}

TEST_F(TonechainFormTest, SaveRezoomAndTheFileEndingWithItsGame) {
    Open();
    Tap('N');
    // One repetition gives Length 2 and Score 1, so the values found after the reload differ from
    // those of a fresh game.
    RepeatAll();
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList({"Game saved!", "Repeat the sequence."}));
    const auto bytes = folder->read("NOX.gam");
    // The game block's 132 bytes follow the first 8. Byte 0 is the length of the tag, and its six
    // characters come next.
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "NOX002");
    // A copy, since the next Open replaces the form and its game.
    const auto sequence = form->Game.Sequence;
    Tap('Q');  // saved and unchanged: quits at once
    EXPECT_EQ(Said(), QStringList({"Thank you for playing Korvane Tonechain."}));

    Open();
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Tonechain.", kMenuR}));
    Tap('R');
    EXPECT_EQ(form->Game.Sequence, sequence);
    EXPECT_EQ(Said(), QStringList({"Your game has been rezoomed. ", "Listen carefully."}) + Words(2) +
                          QStringList({"Repeat the sequence."}));
    EXPECT_EQ(form->pnlScore->text(), "Score: 1");
    // The resumed game ends: its file goes with it.
    while (form->GameState() != gs_GameOver) WrongNote(1);
    // Two wrong notes end the game. The first comes with Longest 1 against 0 and leads to round 2,
    // the second with 1 against 1.
    RunEventLoopUntil([&] { return form->GameState() == gs_GameOver && !form->tmrGameOver.enabled(); }, 2000);
    EXPECT_TRUE(folder->read("NOX.gam").empty());
    EXPECT_EQ(Said().last(), kMenu);
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"There is no game to rezoom.", kMenu}));
}

TEST_F(TonechainFormTest, ADamagedOrOlderSavedGame) {
    Open();
    Tap('N');
    Tap('S');
    auto bytes = folder->read("NOX.gam");
    // The tag stays good while TGame::read refuses the game, whose Length must be at least 1. The
    // file is left in place, so the menu still offers R.
    bytes[8 + 108] = 0;  // length 0
    EXPECT_TRUE(folder->write("NOX.gam", bytes));
    form.reset();
    Open();
    Said();
    Tap('R');
    EXPECT_EQ(Said(), QStringList({"ERROR: Cannot open your saved game file!", kMenuR}));
    EXPECT_EQ(form->GameState(), gs_None);
    // Byte 6 is the last character of the tag, so NOX002 becomes NOX001. Speaking the menu then
    // finds the older format, deletes the file and no longer offers R, where the damaged game
    // above was kept.
    bytes[6] = '1';
    EXPECT_TRUE(folder->write("NOX.gam", bytes));
    Tap(VK_F2, ssShift);
    EXPECT_EQ(Said(), QStringList({"Your saved game is in an older format and cannot be opened. It has been deleted.",
                                   kMenu}));
    EXPECT_TRUE(folder->read("NOX.gam").empty());
}

TEST_F(TonechainFormTest, NPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    // The form is made here and not through Open, so that the utterance length is set before Start
    // begins the welcome.
    form = std::make_unique<TfrmMain>();
    Recorder(*form).setUtteranceMs(200);
    // At 50 ms the first utterance of 200 ms is still being spoken. The form is the timer's
    // context object, so nothing is posted once it is gone.
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    EXPECT_TRUE(RunEventLoopUntil([&] { return form->GameState() == gs_YourTurn; }, 3000));
    // The early N does not cut the menu short: it is spoken whole before the game begins.
    EXPECT_EQ(Said(), QStringList({"Welcome to Korvane Tonechain.", kMenu, "Listen carefully."}) + Words(1) +
                          QStringList({"Repeat the sequence."}));
}
