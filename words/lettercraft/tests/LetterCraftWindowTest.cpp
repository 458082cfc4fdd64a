// The word builder window driven by keys: the start, player set-up, letters,
// claims, challenges, the end of a game, statistics, the saved game,
// quitting, and the computer player.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "Boards.h"
#include "DebugTrace.h"
#include "LetterPanels.h"
#include "LetterCraftWindow.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "WordSearchWindow.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::lettercraft;
using namespace korvane::testing;

namespace {

// The prompt expected when no game is on and no saved game is on disk. With a YOT.gam present the
// prompt begins with the offer of R instead, so a test that ends on kIdle also checks that the
// file is absent or no longer offered.
const QString kIdle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
// The default word list, one word to a line. The tests lean on what it holds and lacks: CATS can
// be claimed, DOGZ is unlisted, and MATCH is there to hold ATC in the challenge test. A test that
// needs other words writes the file anew before it opens the window.
const std::string kWords = "CATS\nHOUSE\nMATCH\nSCATTER\nTREAT\nATOMS\n";

// Each test gets its own program folder, presses keys as a player would, and then reads what the
// recorders caught of the speech and sounds, the files in the folder and the window's game record.
// Waiting goes through Reach, since most state changes arrive by timer.
class LetterCraftForm : public ::testing::Test {
protected:
    // The word list has to be on disk before a window starts, because a missing list is reported
    // during the start. The fixed seed makes the computer's choices repeat from run to run.
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(5);
        words::testing::WriteText(folder, "Dictionary/YOT.dic", kWords);
    }

    // Starts a window and hands it over idle. The sound option is set after Start, so it overrides
    // the option in memory only; the YOT.opt written during the start still holds the default.
    std::unique_ptr<LetterCraftWindow> Open(bool effects = false) {
        auto w = std::make_unique<LetterCraftWindow>();
        w->Start();
        w->Options.soundEffects = effects ? 1 : 0;
        // The steps from state to state need not take their 100 ms here.
        w->tmrNextGameState.setInterval(5);
        RunEventLoop(20);
        return w;
    }
    // Waits until the 100 ms timer has carried the game into a state.
    static void Reach(LetterCraftWindow& w, std::uint8_t state) {
        // The state alone is not enough: a state can be reached while the timer is still armed for
        // a further step, and a key pressed then would meet a game about to move on. ASSERT leaves
        // only this helper, so after a timeout the calling test runs on with the failure recorded.
        ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == state && !w.tmrNextGameState.enabled(); }, 3000))
            << "state " << int(w.GameState()) << " wanted " << int(state);
    }
    // Presses a key and waits for the state it should lead to. Use it where the key moves the game
    // on by the timer; TapKey alone suits keys that are answered at once or refused.
    static void Key(LetterCraftWindow& w, int vk, std::uint8_t then, ShiftState s = ssNone) {
        TapKey(w, vk, s);
        Reach(w, then);
    }
    // N, two people ANN and BOB.
    void TwoPeople(LetterCraftWindow& w) {
        // Must start from the idle state. Each person takes a type key, a name and Enter, and the
        // last Enter leaves the game at ANN's turn in round 1, with the board empty.
        Key(w, 'N', gs_Player1Type);
        Key(w, 'H', gs_Player1Name);
        TypeKeys(w, "ANN");
        Key(w, VK_RETURN, gs_Player2Type);
        Key(w, 'H', gs_Player2Name);
        TypeKeys(w, "BOB");
        Key(w, VK_RETURN, gs_Player1Turn);
    }
    // Space, the active square moved to the right (or left) end, the letter.
    void Play(LetterCraftWindow& w, char letter, int move = VK_END) {
        // The player is read from the state before space is pressed, so the same code serves both
        // players: at BOB's turn n is 2 and the state waited for is player 2's letter state.
        const int n = PlayerIndexFromGameState(w.GameState());
        Key(w, VK_SPACE, ForPlayer(gs_Player1Letter, n));
        // On an empty board there is no end to move to, so the first letter goes where the active
        // square already stands, square 8 at the start of a game.
        if (!GetPartialWord(w.Game.G.Board).empty()) TapKey(w, move);
        TapKey(w, letter);
        // Only the timer is waited for, not a state, because the letter can lead to different
        // places: three letters pass the turn, a fourth brings the claim offer, and a computer
        // opponent may go on to play its own move.
        ASSERT_TRUE(RunEventLoopUntil([&] { return !w.tmrNextGameState.enabled(); }, 3000));
    }
    // The players build a word from square 8 rightwards; the last letter's
    // player is left in the claim offer (4 letters or more) or the other's turn.
    void Build(LetterCraftWindow& w, const std::string& word) {
        // The players take the letters in turn, so the starter and the length decide who comes
        // next. With ANN starting CATS, the letters fall to ANN, BOB, ANN, BOB, and it is BOB who
        // is offered the claim.
        for (char c : word) Play(w, c);
    }

    // A saved game of the players given, at a player's turn.
    void WriteSavedGame(std::uint8_t turn, const TPlayerRecord& one, const TPlayerRecord& two, int skill = skBeginner,
                        const std::string& board = std::string(kBoardSize, ' ')) {
        // Builds the file by hand, so a test can save positions that play would not reach, such as
        // a broken board or a computer's turn. The tag is stamped as well, since a file with
        // another tag is refused before its game is looked at.
        RecordBuffer rec(kSavedGameSize);
        TaggedGameFile(WordBuilderSavedGame(), "").StampTag(rec);
        TGameRecord g;
        g.GameState = turn;
        g.Players = {one, two};
        g.SkillLevel = static_cast<std::uint8_t>(skill);
        g.Board = board;
        g.write(rec, kGameRecordOffset);
        EXPECT_TRUE(folder.write("YOT.gam", rec.bytes()));
    }

    TempProgramFolder folder;
};

}  // namespace

TEST_F(LetterCraftForm, StartGreetsAndWritesTheOptions) {
    auto w = Open();
    // The whole list is compared, not just the last text, so an extra or repeated announcement at
    // the start would fail here.
    EXPECT_EQ(Recorder(*w).texts(), QStringList({"Welcome to Korvane Word Builder.", kIdle}));
    const auto opt = folder.read("YOT.opt");
    // The size and the byte positions below pin the layout of the options file. A field added or
    // moved in the record breaks these checks and also makes files already on disk read wrongly.
    ASSERT_EQ(opt.size(), 40140u);
    // Still 1 although Open turned the effects off, because the file was written during Start,
    // before that change.
    EXPECT_EQ(opt[0], 1);  // sound effects
    // This is the length byte of a stored string: BlackOnWhite has 12 characters.
    EXPECT_EQ(opt[24], 12);  // "BlackOnWhite"
    EXPECT_EQ(w->windowTitle(), "Korvane Word Builder");
    EXPECT_EQ(w->centralWidget()->size(), QSize(975, 248));
    EXPECT_FALSE(w->Squares->panel(1)->isVisible() && w->isVisible());
}

TEST_F(LetterCraftForm, NPressedWhileTheWelcomeIsSpokenStartsAGameAfterIt) {
    // The window is made by hand because Open would finish the whole start before a key could be
    // pressed. The helper below runs the start itself and sends N in the middle of the greeting.
    auto w = std::make_unique<LetterCraftWindow>();
    w->tmrNextGameState.setInterval(5);
    // The key is pressed while the greeting is spoken: the window is up.
    bool shown = false;
    words::testing::StartWithAKeyDuringTheGreeting(*w, 'N', &shown);
    RecordingVoice& voice = Recorder(*w);
    Reach(*w, gs_Player1Type);
    EXPECT_TRUE(shown);
    // The idle prompt is still spoken between the greeting and the first question: the early N is
    // kept and acted on after the start, neither dropped nor allowed to cut the greeting short.
    EXPECT_EQ(voice.texts(), QStringList({"Welcome to Korvane Word Builder.", kIdle,
                                          "If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer."}));
    EXPECT_FALSE(voice.cutOff().contains("Welcome to Korvane Word Builder."));
}

TEST_F(LetterCraftForm, PlayerSetUpChecksTheNames) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    Key(*w, 'N', gs_Player1Type);
    EXPECT_EQ(voice.lastText(), "If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer.");
    Key(*w, 'H', gs_Player1Name);
    EXPECT_TRUE(voice.texts().contains("Player 1 type is Human."));
    EXPECT_EQ(voice.lastText(), "Enter the name of player 1.");
    // One letter is too short. The refusal also empties the name, so the next typing starts afresh
    // and the A does not become part of ANX.
    TypeKeys(*w, "A");
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "Player name must be at least two letters long. Try again! Name is empty.");
    TypeKeys(*w, "ANX");
    TapKey(*w, VK_BACK);
    // Backspace takes off the X and reads back what is left, one letter at a time. The N typed
    // next makes the name ANN.
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2), QStringList({"A", "N"}));
    TypeKeys(*w, "N");
    Key(*w, VK_RETURN, gs_Player2Type);
    EXPECT_TRUE(voice.texts().contains("Player one's name is ANN"));
    EXPECT_EQ(voice.lastText(), "If player 2 is human, enter \"H\". Otherwise enter \"C\" for computer.");
    Key(*w, 'H', gs_Player2Name);
    // The same name as player 1 is refused only when Enter is pressed. The name is emptied again,
    // so BOB can be typed straight away.
    TypeKeys(*w, "ANN");
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(),
              "Player names cannot be the same. Please re-enter the name of player 2. Name is empty.");
    TypeKeys(*w, "BOB");
    Key(*w, VK_RETURN, gs_Player1Turn);
    EXPECT_EQ(voice.lastText(), "It is ANN's turn. Hit space bar to play a letter.");
    // Both are the default players now: N offers them.
    const auto opt = folder.read("YOT.opt");
    // The stored name is a length byte followed by its letters: 3 at byte 72, then ANN in bytes 73
    // to 75. The player's type stands 21 bytes after the length byte, at byte 93.
    EXPECT_EQ(opt[72], 3);
    EXPECT_EQ(std::string(opt.begin() + 73, opt.begin() + 76), "ANN");
    EXPECT_EQ(opt[72 + 21], ptHuman);
}

TEST_F(LetterCraftForm, LettersTheEdgeAndOccupiedSquares) {
    auto w = Open(true);
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    Key(*w, VK_SPACE, gs_Player1Letter);
    EXPECT_EQ(voice.lastText(), "ANN, play a letter to the board.");
    TapKey(*w, 'A');
    // The first letter lands on square 8, the middle of the 15 squares, which leaves the seven
    // empty squares on each side that are announced below.
    EXPECT_TRUE(voice.texts().contains("ANN has played the letter A. On square 8."));
    Reach(*w, gs_Player2Turn);
    EXPECT_EQ(voice.lastText(), "It is BOB's turn. Hit space bar to play a letter.");
    SoundRecorder(*w).clear();
    TapKey(*w, VK_LEFT);
    EXPECT_EQ(voice.lastText(), "7.");
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"EmptyTile"}));
    // The active square can go one empty square beyond the letters and no further. From 8 the
    // first Left reaches 7; the second is stopped there, with the edge sound and the count of
    // squares 1 to 7.
    TapKey(*w, VK_LEFT);
    EXPECT_EQ(SoundRecorder(*w).played().last(), "EdgeOfBoard");
    EXPECT_EQ(voice.lastText(), "There are 7 empty squares at the left end of the board.");
    // Alt with Right only reports the empty squares at that end and moves nothing. The plain Right
    // that follows shows it: it goes from 7 to 8, where the A is.
    TapKey(*w, VK_RIGHT, ssAlt);
    EXPECT_EQ(voice.lastText(), "There are 7 empty squares at the right end of the board.");
    TapKey(*w, VK_RIGHT);
    EXPECT_EQ(voice.lastText(), "A. 8.");
    TapKey(*w, 'A', ssShift);
    EXPECT_EQ(voice.lastText(), "Alpha. 8.");
    w->Options.soundEffects = 0;
    Key(*w, VK_SPACE, gs_Player2Letter);
    // The active square still stands on 8, under the A, so the B is refused. The game stays in
    // BOB's letter state, which is why the later 5 is answered with the reminder about letters.
    TapKey(*w, 'B');
    EXPECT_EQ(voice.lastText(), "You cannot play a letter on top of an already played letter.");
    TapKey(*w, VK_F5);
    TapKey(*w, VK_F3);
    EXPECT_EQ(voice.lastText(), "A. 1 letter. ");
    TapKey(*w, VK_F4);
    EXPECT_EQ(voice.lastText(), "No word has yet been completed.");
    TapKey(*w, '5');
    EXPECT_EQ(voice.lastText(), "You must play a letter A. through Z.");
}

TEST_F(LetterCraftForm, ClaimsListedUnlistedAndAdded) {
    auto w = Open();
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    Build(*w, "CATS");
    Reach(*w, gs_Player2ClaimOffer);
    EXPECT_EQ(voice.lastText(), "BOB, do you want to claim this word? Hit C to claim. Hit Escape to pass. Delete to "
                                "cancel your play and try again.");
    voice.clear();
    // BOB claims and BOB also has the next turn. That comes from the round, not the claim: ANN
    // started round 1, so BOB starts round 2.
    Key(*w, 'C', gs_Player2Turn);
    EXPECT_TRUE(voice.texts().contains("Your word is being validated."));
    EXPECT_TRUE(voice.texts().contains("BOB claims CATS for 4 points."));
    EXPECT_TRUE(voice.texts().contains("ANN has 0 points. "));
    EXPECT_TRUE(voice.texts().contains("BOB has 4 points. "));
    EXPECT_TRUE(voice.texts().contains("New round started. "));
    // Round 2 is started by BOB.
    TapKey(*w, VK_F4, ssAlt);
    EXPECT_EQ(voice.lastText(), "Last word was: CATS");

    // BOB starts this round, so D, O, G and Z fall to BOB, ANN, BOB and ANN, and this time the
    // claim is offered to ANN.
    Build(*w, "DOGZ");
    Reach(*w, gs_Player1ClaimOffer);
    Key(*w, 'C', gs_Player1ClaimUnknown);
    EXPECT_EQ(voice.lastText(), "Word cannot be found in the dictionary. Is this really a word? If Yes, hit Y. If No, "
                                "hit N.");
    voice.clear();
    // A claim given up as no word scores for the other player, one point a letter. BOB goes from 4
    // to 8, and ANN starts round 3.
    Key(*w, 'N', gs_Player1Turn);
    EXPECT_TRUE(voice.texts().contains("ANN's claim is rejected. BOB scores 4 points."));
    EXPECT_EQ(w->Game.G.player(2).Score, 8);

    Build(*w, "DOGZ");
    Reach(*w, gs_Player2ClaimOffer);
    Key(*w, 'C', gs_Player2ClaimUnknown);
    voice.clear();
    // TapKey instead of Key, so the first text and the user dictionary can be checked before the
    // timer carries the game on. The word goes to User.dic, apart from the main list, and the
    // claim then counts as if it had been listed.
    TapKey(*w, 'Y');
    EXPECT_EQ(voice.texts().first(), "New word added to user dictionary.");
    EXPECT_NE(words::testing::ReadText(folder, "Dictionary/User.dic").find("DOGZ"), std::string::npos);
    Reach(*w, gs_Player2Turn);
    EXPECT_TRUE(voice.texts().contains("BOB claims DOGZ for 4 points."));
}

TEST_F(LetterCraftForm, ClaimOfferDeleteAndEscape) {
    auto w = Open();
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    Build(*w, "CATS");
    Reach(*w, gs_Player2ClaimOffer);
    // Delete takes BOB's own S off the board and gives him the letter to play again. The S pressed
    // next needs no move key: it joins CAT and brings the claim offer back.
    Key(*w, VK_DELETE, gs_Player2Letter);
    EXPECT_EQ(GetPartialWord(w->Game.G.Board), "CAT");
    TapKey(*w, 'S');
    Reach(*w, gs_Player2ClaimOffer);
    // Passing the offer does not lose the word. The turn goes to ANN, whose prompt now includes C
    // because the board still holds four letters.
    Key(*w, VK_ESCAPE, gs_Player1Turn);
    EXPECT_EQ(voice.lastText(), "It is ANN's turn. Hit C to claim the word. Hit X to challenge the word. Hit space "
                                "bar to play a letter.");
}

TEST_F(LetterCraftForm, Challenges) {
    auto w = Open();
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    // Two letters are too few for a claim offer, so the game is simply at ANN's turn, and a
    // challenge there is aimed at BOB, who played last.
    Build(*w, "AT");
    // ANN challenges BOB's T; BOB forfeits with nothing typed.
    Key(*w, 'X', gs_Player1Challenge);
    EXPECT_EQ(voice.lastText(), "ANN challenges BOB's play. BOB, please enter the word you had in mind, or Escape to "
                                "forfeit.");
    voice.clear();
    Key(*w, VK_ESCAPE, gs_Player2Turn);
    EXPECT_TRUE(voice.texts().contains("ANN's challenge is successful, and scores 15 points."));

    // BOB starts round 2; after A, T, C ANN challenges... BOB challenges ANN.
    Build(*w, "ATC");
    Key(*w, 'X', gs_Player1Challenge);
    // CAT has three letters and fails on length, which is the reason announced. ANN gets another
    // 15 points and stands at 30.
    TypeKeys(*w, "CAT");
    voice.clear();
    Key(*w, VK_RETURN, gs_Player1Turn);
    EXPECT_EQ(voice.texts().first(), "ANN's challenge is being validated.");
    EXPECT_TRUE(voice.texts().contains("BOB's word is shorter than the minimum length allowed. "));
    EXPECT_TRUE(voice.texts().contains("ANN's challenge is successful, and scores 15 points."));

    // Round 3 (ANN starts): A T C, BOB challenges; ANN names MATCH.
    Build(*w, "ATC");
    Key(*w, 'X', gs_Player2Challenge);
    TypeKeys(*w, "MATCH");
    TapKey(*w, VK_F3);
    // While a challenge is being answered, F3 spells the word typed so far and not the letters on
    // the board.
    EXPECT_EQ(voice.lastText(), "M. A. T. C. H. 5 letters. ");
    voice.clear();
    Key(*w, VK_RETURN, gs_Player2Turn);
    EXPECT_TRUE(voice.texts().contains("BOB's challenge is unsuccessful. ANN scores 5 points for MATCH."));
    // ANN's total is 15 for the first challenge, 15 for the second and 5 for MATCH, which holds
    // ATC and has five letters.
    EXPECT_EQ(w->Game.G.player(1).Score, 35);
}

TEST_F(LetterCraftForm, WinningAndTheStatisticsList) {
    auto w = Open(true);
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    // The scores are put in directly to spare many rounds. BOB's claim of CATS takes him from 47
    // to 51, which ends the game, and 51 less ANN's 10 gives the margin of 41 that the statistics
    // repeat.
    w->Game.G.player(2).Score = 47;
    w->Game.G.player(1).Score = 10;
    Build(*w, "CATS");
    Reach(*w, gs_Player2ClaimOffer);
    voice.clear();
    SoundRecorder(*w).clear();
    Key(*w, 'C', gs_GameOver);
    EXPECT_TRUE(voice.texts().contains("Congratulations! BOB has won the game by a margin of 41 points."));
    // Player 2's win comes without the sound.
    EXPECT_FALSE(SoundRecorder(*w).played().contains("GameOver"));
    EXPECT_EQ(voice.lastText(), kIdle);

    // The list opens at once, without the timer, so the state is checked straight after the key.
    TapKey(*w, VK_F7);
    EXPECT_EQ(w->GameState(), gs_PlayerStatistics);
    EXPECT_EQ(voice.lastText(), "Player statistics. Escape to cancel. Select a player. ANN");
    TapKey(*w, VK_DOWN);
    EXPECT_EQ(voice.lastText(), "BOB");
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.lastText(), "BOB's statistics are as follows: Games played: 1. Games won: 1. Games lost: 0. "
                                "Average winning margin: 41. Highest winning margin: 41.");
    TapKey(*w, 'D');
    EXPECT_TRUE(voice.texts().contains("BOB's statistics record has been deleted."));
    EXPECT_EQ(voice.lastText(), "ANN.");
    // D and Delete both remove the selected player. Removing the last one closes the list and puts
    // the game back in the state F7 was pressed in, here the end of the game.
    TapKey(*w, VK_DELETE);
    EXPECT_EQ(voice.lastText(), "No player statistics records remain.");
    Reach(*w, gs_GameOver);
    EXPECT_FALSE(w->lstPlayerNames->isVisible());
    TapKey(*w, VK_F7);
    EXPECT_EQ(voice.lastText(), "No player statistics have yet been recorded.");
}

TEST_F(LetterCraftForm, SaveRezoomAndTheEndDeletesTheFile) {
    {
        // The first window lives in its own block so that it is gone before the second opens. What
        // the second one knows of the game can then only come from the disk.
        auto w = Open();
        TwoPeople(*w);
        RecordingVoice& voice = Recorder(*w);
        Build(*w, "AT");
        Key(*w, 'S', gs_ConfirmSave);
        EXPECT_EQ(voice.lastText(),
                  "Do you really want to save your game? Hit S again to save. Hit Escape to continue playing.");
        voice.clear();
        TapKey(*w, 'S');
        EXPECT_EQ(voice.texts(), QStringList({"Your current game has been saved.",
                                              "It is ANN's turn. Hit X to challenge the word. Hit space bar to play "
                                              "a letter."}));
        const auto gam = folder.read("YOT.gam");
        ASSERT_EQ(gam.size(), 132u);
        EXPECT_EQ(gam[0], 6);
        EXPECT_EQ(std::string(gam.begin() + 1, gam.begin() + 7), "YOT002");
        // The file holds ANN's turn and not the save question that was on screen when it was
        // written, so a resumed game goes straight on with play.
        EXPECT_EQ(gam[8], gs_Player1Turn);
        // Nothing changed since: Q quits at once.
        bool closed = false;
        QObject::connect(w.get(), &ShellWindow::closed, [&] { closed = true; });
        // One Q is enough here because the game on disk matches the game in the window. After an
        // unsaved letter Q asks first, as the quitting test shows.
        TapKey(*w, 'Q');
        EXPECT_TRUE(closed);
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.lastText(), "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                "program.");
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(), QStringList({"Your game has been rezoomed.",
                                          "It is ANN's turn. Hit X to challenge the word. Hit space bar to play a "
                                          "letter."}));
    EXPECT_EQ(GetPartialWord(w->Game.G.Board), "AT");
    // A and T stand on squares 8 and 9. The panel's text is checked besides the record, since
    // resuming must also redraw the board.
    EXPECT_EQ(w->Squares->panel(9)->text(), "T");
    // During a game R does not load the file again; it only repeats the prompt.
    TapKey(*w, 'R');
    EXPECT_EQ(voice.lastText(), "It is ANN's turn. Hit X to challenge the word. Hit space bar to play a letter.");
    Key(*w, 'E', gs_ConfirmEnd);
    Key(*w, VK_ESCAPE, gs_Player1Turn);
    EXPECT_TRUE(voice.texts().contains("End game cancelled. Continue playing."));
    Key(*w, 'E', gs_ConfirmEnd);
    Key(*w, 'E', gs_None);
    EXPECT_TRUE(voice.texts().contains("Your current game has been ended."));
    // Ending the game also deletes its saved file, so the prompt that follows no longer offers R.
    EXPECT_TRUE(folder.read("YOT.gam").empty());
    EXPECT_EQ(voice.lastText(), kIdle);
}

TEST_F(LetterCraftForm, DamagedSavedGamesAreRefused) {
    auto w = Open(true);
    RecordingVoice& voice = Recorder(*w);
    // A board with two runs of letters.
    WriteSavedGame(gs_Player1Turn, {"ANN", ptHuman, 0}, {"BOB", ptHuman, 0}, skBeginner, "  AB   C       ");
    RecordBuffer rec(folder.read("YOT.gam"));
    SoundRecorder(*w).clear();
    voice.clear();
    TapKey(*w, 'R');
    // The refusal, then the prompt of the state the game is in.
    EXPECT_EQ(voice.texts(), QStringList({"Error. Cannot open your saved game file!",
                                          "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to "
                                          "quit the program."}));
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"IllegalAction"}));
    EXPECT_EQ(w->GameState(), gs_None);
    // Another version is refused on R and kept; the prompt that follows no
    // longer offers it.
    rec.setShortString(0, 6, "YOT001");
    EXPECT_TRUE(folder.write("YOT.gam", rec.bytes()));
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(), QStringList({"The saved game is an old version, and cannot be rezoomed.", kIdle}));
    // The refused file must come through byte for byte, since a refusal is no reason to overwrite
    // or delete a player's game.
    EXPECT_EQ(folder.read("YOT.gam"), rec.bytes());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ProgramFile("YOT.gam"))));
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts(), QStringList({"There is no saved game to rezoom.", kIdle}));
}

TEST_F(LetterCraftForm, QuittingAndClosing) {
    auto w = Open();
    bool closed = false;
    QObject::connect(w.get(), &ShellWindow::closed, [&] { closed = true; });
    TwoPeople(*w);
    RecordingVoice& voice = Recorder(*w);
    // Closing the window is refused while a game is on, and the letter played next shows that the
    // game continues.
    EXPECT_FALSE(w->close());
    Play(*w, 'A');
    Key(*w, 'Q', gs_ConfirmQuit);
    EXPECT_EQ(voice.lastText(), "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
    voice.clear();
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.texts(), QStringList({"Quit program cancelled. Continue playing.",
                                          "It is BOB's turn. Hit space bar to play a letter."}));
    // No wait is needed between the two keys: the first asks the question and the second answers
    // it.
    TapKey(*w, 'Q');
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Word Builder.");
    EXPECT_TRUE(closed);
}

TEST_F(LetterCraftForm, KeyHelpAndGeneralKeys) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    // With Ctrl a letter explains its key and does nothing else. Ctrl and Shift with X gives the
    // help text even though no game is on to challenge in.
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Word Builder.");
    TapKey(*w, 'X', ssCtrl | ssShift);
    EXPECT_EQ(voice.lastText(), "Hit the X key during a game, to challenge the current partial word. ");
    TapKey(*w, 'E');
    EXPECT_EQ(voice.lastText(), "You are not playing a game, so you cannot end it.");
    TapKey(*w, 'N', ssShift);
    EXPECT_EQ(voice.lastText(), "No default players have been defined yet. Please hit N to start your new game.");
    // Outside set-up the first F11 only tells the current level and the second one moves it on.
    // Two presses therefore leave level 2, which is the value checked in the options file.
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "The computer skill level is set to Beginner.");
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "The computer skill level is set to Intermediat.");
    TapKey(*w, VK_F6, ssShift);
    EXPECT_EQ(voice.lastText(), "This is KV Word Builder version 1.0");
    EXPECT_EQ(folder.read("YOT.opt")[68], 2);
}

// ---- the computer ----------------------------------------------------------------------------

TEST_F(LetterCraftForm, ComputerSetUpNamesItAfterItsSkill) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Key(*w, 'N', gs_Player1Type);
    voice.clear();
    Key(*w, 'C', gs_Player1Skill);
    EXPECT_EQ(voice.texts(), QStringList({"Player 1 type is Computer.", "The computer skill level is set to Beginner.",
                                          "Hit Y to accept. Hit N to specify a new skill level."}));
    // With a computer as player 1 the type question for player 2 is skipped and the game goes
    // straight to the name, so the other player is a person.
    Key(*w, 'Y', gs_Player2Name);
    EXPECT_EQ(w->Game.G.player(1).Name, "COMPUTER 1");
    EXPECT_EQ(voice.lastText(), "Enter the name of player 2.");
    EXPECT_FALSE(voice.texts().contains("If player 2 is human, enter \"H\". Otherwise enter \"C\" for computer."));
}

TEST_F(LetterCraftForm, SkillChoiceWithF11) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    Key(*w, 'N', gs_Player1Type);
    Key(*w, 'H', gs_Player1Name);
    TypeKeys(*w, "ANN");
    Key(*w, VK_RETURN, gs_Player2Type);
    Key(*w, 'C', gs_Player2Skill);
    Key(*w, 'N', gs_Player2SkillChoice);
    EXPECT_EQ(voice.lastText(), "Hit F 11 until the desired skill level is announced, then hit Enter.");
    // Here the first F11 already moves on, unlike outside set-up, because the level has just been
    // announced. The computer's name follows the level, so two presses from Beginner give COMPUTER
    // 3.
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "The computer skill level is set to Intermediat.");
    TapKey(*w, VK_F11);
    EXPECT_EQ(voice.lastText(), "The computer skill level is set to Advanced.");
    EXPECT_EQ(w->Game.G.player(2).Name, "COMPUTER 3");
    voice.clear();
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(voice.texts().first(), "The computer skill level has been reset to Advanced.");
    Reach(*w, gs_Player1Turn);
    EXPECT_EQ(folder.read("YOT.opt")[68], 3);
    EXPECT_EQ(w->pnlSkill[1]->text(), "Advanced");
}

namespace {

// ANN against the computer at a skill: set up by keys, then a board of the
// test's own and the turn given.
class LetterCraftComputer : public LetterCraftForm {
protected:
    // Expects the level to start at Beginner, as it does in a new folder. Each F11 moves one level
    // on, so Advanced, level 3, takes two presses.
    std::unique_ptr<LetterCraftWindow> AgainstComputer(int skill, bool effects = false) {
        auto w = Open(effects);
        Key(*w, 'N', gs_Player1Type);
        Key(*w, 'H', gs_Player1Name);
        TypeKeys(*w, "ANN");
        Key(*w, VK_RETURN, gs_Player2Type);
        Key(*w, 'C', gs_Player2Skill);
        Key(*w, 'N', gs_Player2SkillChoice);
        for (int i = 1; i < skill; ++i) TapKey(*w, VK_F11);
        if (skill == 1) {
            // From Beginner the first F11 moves on: round to Beginner again.
            TapKey(*w, VK_F11);
            TapKey(*w, VK_F11);
            TapKey(*w, VK_F11);
        }
        Key(*w, VK_RETURN, gs_Player1Turn);
        EXPECT_EQ(w->Game.G.SkillLevel, skill);
        return w;
    }
    // The state is set last. Setting the computer's turn starts its move, and it must find the
    // board already in place.
    static void Position(LetterCraftWindow& w, const std::string& word, int at, std::uint8_t turn) {
        w.Game.G.Board = lettercraft::testing::Board(word, at);
        w.UpdateDisplay();
        w.SetGameState(turn);
    }
};

}  // namespace

TEST_F(LetterCraftComputer, CompletesAWordAndClaimsIt) {
    // Advanced leaves out up to two words at the front and then each index that divides by 50. The
    // three words of A, B and C fill indexes 0 to 2, so CATS at index 3 is known whatever the
    // random skip.
    words::testing::WriteText(folder, "Dictionary/YOT.dic", "AAAA\nAAAB\nAAAC\nCATS\nHOUSE\n");
    auto w = AgainstComputer(skAdvanced);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    Position(*w, "CAT", 6, gs_Player2Turn);
    Reach(*w, gs_Player1Turn);
    // CAT stands on squares 6 to 8, so the S goes on 9. Only the first texts are compared, because
    // the computer also starts round 2 and plays a letter before ANN's turn is reached.
    EXPECT_EQ(voice.texts().mid(0, 4), QStringList({"Computer is playing.", "COMPUTER 3 has played the letter S. On square 9.",
                                                    "COMPUTER 3 claims CATS for 4 points.", "ANN has 0 points. "}));
    EXPECT_EQ(w->Game.G.player(2).Score, 4);
}

TEST_F(LetterCraftComputer, ChallengesAWordItCannotMake) {
    auto w = AgainstComputer(skBeginner);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    // No word in the list holds QX, so the computer has no letter that leads anywhere and
    // challenges instead.
    Position(*w, "QX", 7, gs_Player2Turn);
    Reach(*w, gs_Player2Challenge);
    EXPECT_EQ(voice.lastText(), "COMPUTER 1 challenges ANN's play. ANN, please enter the word you had in mind, or "
                                "Escape to forfeit.");
    Key(*w, VK_ESCAPE, gs_Player1Turn);
    EXPECT_TRUE(voice.texts().contains("COMPUTER 1's challenge is successful, and scores 15 points."));
}

TEST_F(LetterCraftComputer, NamesItsWordWhenChallenged) {
    words::testing::WriteText(folder, "Dictionary/YOT.dic", "AAAA\nAAAB\nAAAC\nMATCH\nSCATTER\nCATS\n");
    auto w = AgainstComputer(skAdvanced);
    RecordingVoice& voice = Recorder(*w);
    // A shorter word is put in mind first, to show that Advanced replaces it when challenged.
    // SCATTER would cover squares 5 to 11 around CAT on 6 to 8, so it fits, and its seven letters
    // give the 7 points.
    w->Game.G.WordInMind = "CATS";
    Position(*w, "CAT", 6, gs_Player1Turn);
    voice.clear();
    Key(*w, 'X', gs_Player1Turn);
    // Advanced names the longest word that holds CAT and fits.
    EXPECT_EQ(voice.texts().mid(0, 2),
              QStringList({"Computer was thinking of SCATTER",
                           "ANN's challenge is unsuccessful. COMPUTER 3 scores 7 points for SCATTER."}));
}

TEST_F(LetterCraftComputer, SavedAgainstAdvancedResumesAdvanced) {
    {
        auto w = AgainstComputer(skAdvanced);
        // HOUSE, SCATTER and TREAT hold an E, so the computer has a letter to answer with and the
        // turn comes back to ANN.
        Play(*w, 'E');
        Reach(*w, gs_Player1Turn);
        Key(*w, 'S', gs_ConfirmSave);
        TapKey(*w, 'S');
        ASSERT_EQ(folder.read("YOT.gam").size(), 132u);
    }
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, 'R');
    EXPECT_EQ(voice.texts().first(), "Your game has been rezoomed.");
    EXPECT_EQ(w->pnlName[1]->text(), "COMPUTER 3");
    EXPECT_EQ(w->pnlSkill[1]->text(), "Advanced");
    EXPECT_TRUE(w->pnlSkill[1]->isVisibleTo(w.get()));
    EXPECT_EQ(w->Game.G.SkillLevel, skAdvanced);
}

TEST_F(LetterCraftComputer, AResumedComputerTurnMovesAtOnce) {
    auto w = Open();
    // The computer is player 1 here and it is its turn, so R must do more than restore the board:
    // no other key is pressed before the computer's letter is heard.
    WriteSavedGame(gs_Player1Turn, {"COMPUTER 2", ptComputer, 0}, {"BOB", ptHuman, 0}, skIntermediate);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, 'R');
    Reach(*w, gs_Player2Turn);
    EXPECT_EQ(voice.texts().mid(0, 2), QStringList({"Your game has been rezoomed.", "Computer is playing."}));
    // Just the start of the text is compared, since the letter and square are the computer's
    // random choice.
    EXPECT_TRUE(voice.texts()[2].startsWith("COMPUTER 2 has played the letter "));
}

TEST_F(LetterCraftComputer, WithoutItsWordListTheComputerCannotPlay) {
    QFile::remove(QString::fromStdString(folder.file("Dictionary/YOT.dic")));
    // The missing list is reported in a dialog during the start, so the answer has to be arranged
    // before Open or the test would wait there. The observer is taken away again straight after.
    words::testing::AnswerQuestionsWith(Qt::Key_Return);
    auto w = Open();
    ShellPresentation::SetDialogObserver({});
    RecordingVoice& voice = Recorder(*w);
    EXPECT_EQ(voice.texts().mid(0, 2),
              QStringList({"Welcome to Korvane Word Builder.", "Cannot find dictionary file Dictionary/YOT.dic"}));
    Key(*w, 'N', gs_Player1Type);
    voice.clear();
    // A game between people can still be set up, but choosing the computer is refused: the error
    // is spoken, the question is asked again and the state stays the same.
    TapKey(*w, 'C');
    EXPECT_EQ(voice.texts(), QStringList({"Cannot find dictionary file Dictionary/YOT.dic",
                                          "If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer."}));
    EXPECT_EQ(w->GameState(), gs_Player1Type);
    Key(*w, VK_ESCAPE, gs_None);
    // A saved game with the computer is not resumed either; the prompt of
    // the state the game is in follows.
    WriteSavedGame(gs_Player2Turn, {"ANN", ptHuman, 0}, {"COMPUTER 1", ptComputer, 0});
    voice.clear();
    TapKey(*w, 'R');
    // The prompt still offers R because the refused game remains on disk.
    EXPECT_EQ(voice.texts(), QStringList({"Cannot find dictionary file Dictionary/YOT.dic",
                                          "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to "
                                          "quit the program."}));
    EXPECT_EQ(w->GameState(), gs_None);
}

TEST_F(LetterCraftComputer, DebugTraceWindowLabelsAndLog) {
    words::testing::WriteText(folder, "Dictionary/YOT.dic", "AAAA\nAAAB\nAAAC\nCATS\nHOUSE\nSCATTER\n");
    auto w = AgainstComputer(skAdvanced);
    const std::string log = folder.file("LogFile.txt");
    // Off: no file, whatever the computer does.
    Position(*w, "CA", 6, gs_Player2Turn);
    Reach(*w, gs_Player1Turn);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log)));
    TapKey(*w, 'T', ssCtrl | ssAlt | ssShift);
    ASSERT_TRUE(w->DebugMode());
    EXPECT_EQ(w->Debug()->window()->windowTitle(), "String List Contents");
    EXPECT_TRUE(w->lblComputerWord->isVisibleTo(w.get()));
    Position(*w, "CAT", 6, gs_Player2Turn);
    Reach(*w, gs_Player1Turn);
    const QString text = QString::fromStdString(words::testing::ReadText(folder, "LogFile.txt"));
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] "));
    for (const QString& l : lines) EXPECT_TRUE(stamp.match(l).hasMatch()) << l.toStdString();
    EXPECT_TRUE(text.contains("] Entering ComputerPlayLetter\n"));
    EXPECT_TRUE(text.contains("] Leaving ComputerPlayLetter [3]\n"));
    // CATS and SCATTER both hold CAT and fit on the board from square 6; HOUSE does not hold it.
    // The label and the list box must agree on 2.
    EXPECT_EQ(w->lblPossibleCount->text(), "PossibleWords.Count = 2");
    EXPECT_EQ(w->lblComputerWord->text(), "Word = CATS");
    EXPECT_EQ(w->Debug()->window()->lstPossibleWords->count(), 2);
    // Off again: the window closes and the file stays; on again: a fresh file.
    TapKey(*w, 'T', ssCtrl | ssAlt | ssShift);
    EXPECT_FALSE(w->DebugMode());
    EXPECT_FALSE(w->lblComputerWord->isVisibleTo(w.get()));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(log)));
    TapKey(*w, 'T', ssCtrl | ssAlt | ssShift);
    // Turning the trace on again removes the earlier log. It stays absent until the computer has
    // something new to write.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log)));
    EXPECT_EQ(w->Debug()->window()->lstTestWords->item(0)->text(), "TEST WORDS");
}

// Space and the letter typed at once: the letter comes before the state
// that space asked for is due, and is played in it.
TEST_F(LetterCraftForm, ALetterTypedRightAfterSpaceIsPlayed) {
    auto w = Open();
    TwoPeople(*w);
    // The fixture's 5 ms could run out before the letter is pressed. The longer interval keeps the
    // change to the letter state pending, and the check after the space makes sure of it.
    w->tmrNextGameState.setInterval(100);
    RecordingVoice& voice = Recorder(*w);
    voice.clear();
    TapKey(*w, VK_SPACE);
    ASSERT_TRUE(w->tmrNextGameState.enabled());
    TapKey(*w, 'A');
    // The event loop is not run between the keys, so the letter key itself must bring the pending
    // state about and then be played in it.
    EXPECT_TRUE(voice.texts().contains("ANN has played the letter A. On square 8.")) << voice.texts().join(" | ").toStdString();
    w->tmrNextGameState.setInterval(5);
    Reach(*w, gs_Player2Turn);
}
