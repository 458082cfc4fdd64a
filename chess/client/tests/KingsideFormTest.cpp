// The chess program's form driven by keys, on a scripted engine (and once on
// the real engine thread): what it says, sends and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "BoardView.h"
#include "FakeEngine.h"
#include "KingsideForm.h"
#include "KingsideWidgets.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "YesNoDialog.h"
#include "platform/ProgramFolder.h"

#include <QTimer>
#include <filesystem>

// GoogleTest finds PrintTo through the namespace of its argument, so the function must stand in
// the same namespace as QString; the two macros follow a Qt that was built inside a namespace. A
// failed comparison then shows readable text, also for the strings in a QStringList.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::kingside;
using korvane::kingside::testing::FakeEngine;

namespace {

// Gives a test its own program folder, a form and a scripted engine. Keys go in through Tap, the
// fake answers inside Send, and Pump carries the answers back to the form, so a step needs no real
// waiting unless a test asks for it. The results are read from Said, engine->sent and File.
class Kingside : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // The factory captures this and fills engine when the form asks for its link, so engine is
        // null until then. The raw pointer is taken before the unique_ptr is handed over;
        // afterwards the caller owns the engine. TearDown takes the factory out again before the
        // fixture goes.
        SetEngineLinkFactory([this](const std::string&) {
            auto e = std::make_unique<FakeEngine>();
            engine = e.get();
            return e;
        });
    }
    void TearDown() override {
        // Goes first: an observer may hold references to locals of a test body that has already
        // returned, and a dialog shown while the form is being destroyed would still call it.
        ShellPresentation::SetDialogObserver(nullptr);
        form.reset();
        SetEngineLinkFactory(nullptr);
    }

    // Fires the start timer by hand instead of waiting for it, then delivers the replies it
    // caused. The new form is built before the assignment destroys the old one, so a test that
    // starts more than once resets form in between.
    TfrmMain& Start() {
        form = std::make_unique<TfrmMain>();
        form->Start();
        form->tmrStart.fire();
        Pump();
        return *form;
    }
    // Hands every reply waiting to the form, one per tick.
    void Pump() {
        // A reply can make the form send further commands, whose answers join the same queue and
        // are taken by the same loop. The limit of 1000 ends the loop if the replies do not run
        // out. Replies the fake holds back do not count for HasReply, so pumping stops there.
        for (int i = 0; i < 1000 && engine->HasReply(); ++i) form->tmrResult.fire();
    }
    void Tap(int key, ShiftState shift = ssNone) {
        TapKey(*form, key, shift);
        Pump();
    }
    // The characters are used as key codes, which match upper-case letters and digits. A move is
    // therefore typed as "E2E4"; a lower-case 'e' is 101, the code of a number pad key.
    void Type(const std::string& keys) {
        for (char c : keys) Tap(c);
    }
    QStringList Said() const { return Recorder(*form).texts(); }
    void Forget() { Recorder(*form).clear(); }
    // The yes/no questions and information dialogs that come up are
    // answered like this.
    void Answer(char key) {
        // Stays installed until it is replaced, so one call answers later dialogs as well. The
        // yes/no question is tested first, so that it gets its key instead of a plain accept. The
        // key is pressed but not released here; a test that goes on playing taps the same key once
        // more to deliver that release.
        ShellPresentation::SetDialogObserver([key](QWidget* d) {
            if (dynamic_cast<YesNoDialog*>(d)) QTest::keyPress(d, key == 'Y' ? Qt::Key_Y : Qt::Key_N);
            else if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->accept();
        });
    }
    // Starts a blind game against the computer (black by default).
    void NewBlindGame() {
        Tap('N');
        Tap(VK_RETURN);
        Forget();
    }
    void TypeMove(const std::string& move) {
        // M opens the entry of a move, then four keys name the two squares. The fourth sends the
        // move, except for a promotion, where the form first asks for the piece.
        Tap('M');
        Type(move);
    }
    std::vector<std::uint8_t> File(const std::string& name) const { return folder.read(name); }

    TempProgramFolder folder;
    // Not owned: it dangles as soon as form is reset, so it is used while a form lives.
    FakeEngine* engine = nullptr;
    std::unique_ptr<TfrmMain> form;
};

}  // namespace

TEST_F(Kingside, StartsWithNewFilesAGreetingAndTheFirstPrompt) {
    Start();
    // Nothing was in the folder before, so this shows that missing files are written at the start.
    // The bytes are looked at one by one to pin the layout of the options record.
    const auto opt = File("kingside.opt");
    ASSERT_EQ(opt.size(), 40u);
    EXPECT_EQ(opt[0], 1);   // sound effects on
    EXPECT_EQ(opt[1], 0);   // music off
    EXPECT_EQ(opt[16], 2);  // the computer plays black
    // Stored low byte first: 1600 is 6 * 256 + 64, so byte 20 holds 64 and byte 21 holds 6.
    EXPECT_EQ(opt[20] | opt[21] << 8, 1600);
    EXPECT_EQ(opt[32], 3);  // blind
    EXPECT_EQ(File("kingside.sts"), std::vector<std::uint8_t>(16, 0));
    // The whole list is compared: the engine gets its settings at the start, and no "new" before a
    // game is asked for.
    EXPECT_EQ(engine->sent, (std::vector<std::string>{"SKILL 1600", "RESIGN 7", "HASHSIZE 16"}));
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Kingside.",
                                   "Hit N to start a new game. Hit P to pre-set an initial position. Hit F 12 to reset "
                                   "the game mode. Hit Q to quit the program."}));
    EXPECT_EQ(form->windowTitle(), "KV Kingside 1.0 [Blind accessible]");
}

TEST_F(Kingside, DamagedOptionsAndStatisticsGiveTheDefaultsWrittenBack) {
    Start();
    // The file of an undamaged first start serves twice, as the base for the damaged copies and as
    // the result expected after each of them.
    const auto options = File("kingside.opt");
    form.reset();
    std::vector<std::uint8_t> stats(16, 0);
    stats[0] = 3;  // three games played as white, five won
    stats[8] = 5;
    for (const auto& opt : DamagedCopies(options, {{0, 2, true, "sound effects 2"}})) {
        ASSERT_TRUE(folder.write("kingside.opt", opt));
        ASSERT_TRUE(folder.write("kingside.sts", stats));
        Start();
        EXPECT_EQ(File("kingside.opt"), options) << "written back at once";
        EXPECT_EQ(File("kingside.sts"), std::vector<std::uint8_t>(16, 0));
        EXPECT_EQ(form->Options.soundEffects, 1);
        Forget();
        // F7 speaks the counters in memory, so this shows that the impossible counts were dropped
        // there as well as in the file.
        Tap(VK_F7);
        EXPECT_TRUE(Said().value(0).startsWith(
            "Your statistics against the computer are: Games played: 0. Games won: 0. "));
        form.reset();
    }
}

TEST_F(Kingside, NPressedBeforeOrWhileTheGreetingIsSpokenIsHandledAfterIt) {
    // Both moments expect the same three texts in the same order: the key is kept until the
    // greeting and the prompt have been spoken, and it neither cuts them short nor gets lost.
    for (int at : {200, 1100}) {  // before the start timer, while the greeting speaks
        form = std::make_unique<TfrmMain>();
        Recorder(*form).setUtteranceMs(300);
        QTimer::singleShot(at, form.get(), [this] { PostKey(*form, 'N'); });
        form->Start(true);
        RunEventLoopUntil([this] { return Said().size() >= 3; }, 4000);
        EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Kingside.",
                                       "Hit N to start a new game. Hit P to pre-set an initial position. Hit F 12 to "
                                       "reset the game mode. Hit Q to quit the program.",
                                       "The skill level is set to Advanced. You are playing White against the "
                                       "computer. Hit Enter to accept these settings. Hit Escape to cancel and "
                                       "re-select your settings"}))
            << at;
        EXPECT_EQ(form->GameState, gs_CheckSettings);
        form.reset();
    }
}

TEST_F(Kingside, NewGameReadsTheSettingsFirst) {
    Start();
    Forget();
    // N alone starts no game: the form waits in gs_CheckSettings until Return sends "new" to the
    // engine or Escape leads back to gs_None.
    Tap('N');
    EXPECT_EQ(Said().last(), "The skill level is set to Advanced. You are playing White against the computer. Hit "
                             "Enter to accept these settings. Hit Escape to cancel and re-select your settings");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(),
              "New game cancelled. Change the settings as required, then hit N to re-start the new game.");
    EXPECT_EQ(form->GameState, gs_None);
    Tap('N');
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(), "You are playing white. It is your turn to play.");
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_EQ(engine->sent.back(), "new");
    EXPECT_EQ(SoundRecorder(*form).played().last(), "StartGame");
}

TEST_F(Kingside, TypedMoveIsSentSpokenAndListed) {
    Start();
    NewBlindGame();
    // Must be set before the last key of the move: that Tap pumps through the player's move and
    // through the "go" that follows it, so the script is used up before Tap returns.
    engine->script = {"e7e5"};
    Tap('M');
    Tap('E');
    Tap('2');
    Tap('E');
    Tap('4');
    const QStringList said = Said();
    ASSERT_GE(said.size(), 7);
    EXPECT_EQ(said.mid(0, 6), (QStringList{"Enter move.", "E.", "2.", "E.", "4.", "White. pawn to \"e\" 4 "}));
    EXPECT_EQ(said[6], "Black. pawn to \"e\" 5 ");
    // White's move fills eight columns before Black's begins: "e4" is followed by six spaces, a
    // longer "exd5" by four.
    EXPECT_EQ(form->MoveListLines(), QStringList{"  1. e4      e5"});
    EXPECT_EQ(form->memMoveList->toPlainText(), "  1. e4      e5");
    EXPECT_EQ(engine->SentStarting("usermove"), std::vector<std::string>{"usermove e2e4"});
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_EQ(form->Cursor, (TSquare{4, 4}));  // on the last move's square

    // A wrong key is answered, repeated by F2, and Escape cancels.
    Forget();
    Tap('M');
    Tap('Z');
    EXPECT_EQ(Said().last(), "You must enter a letter \"A\" through \"H\". Try again!");
    Tap(VK_F2);
    EXPECT_EQ(Said().last(), "You must enter a letter \"A\" through \"H\". Try again!");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(), "Operation cancelled!");
    EXPECT_EQ(form->GameState, gs_Playing);
}

TEST_F(Kingside, PromotionAsksForThePieceAndBadMovesAreRefused) {
    Start();
    NewBlindGame();
    // The position is set in the engine directly, which posts no board to the form. The form must
    // be given the same board by hand, because it decides before the move is sent that a pawn is
    // reaching the last rank.
    engine->Chess().SetPosition("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    form->BoardText = engine->Board();
    Forget();
    TypeMove("A7A8");
    EXPECT_EQ(form->GameState, gs_PromotionPiece);
    EXPECT_EQ(Said().last(), "Enter \"Q\", \"R\", \"B\" or \"N\" to specify your promotion piece.");
    // At this step Escape is answered as a wrong key and does not cancel, unlike during the entry
    // of the squares.
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(), "You must enter \"Q\", \"R\", \"B\" or \"N\" for your promotion piece. Try again!");
    // The rook on a8 will give check along the eighth rank, so the scripted answer has to be a
    // legal way out: the king steps to d7.
    engine->script = {"e8d7"};
    Tap('R');
    EXPECT_EQ(engine->SentStarting("usermove").back(), "usermove a7a8r");
    EXPECT_TRUE(Said().contains("White. pawn to \"a\" 8 promoted to rook . Check!"));
    Forget();
    TypeMove("E1E3");  // a king cannot go two squares
    EXPECT_TRUE(Said().contains("Bad move!"));
    EXPECT_EQ(form->HalfMoveCount(), 2);
    EXPECT_EQ(SoundRecorder(*form).played().last(), "IllegalMove");
    EXPECT_EQ(form->GameState, gs_Playing);
}

TEST_F(Kingside, HintLeavesTheGameAsItWasAndUndoTakesBackTwo) {
    Start();
    NewBlindGame();
    engine->script = {"e7e5"};
    TypeMove("E2E4");
    const std::string board = form->BoardText;
    Forget();
    // The hint is a move the engine makes for the player's side, so it comes from the script like
    // a move of the computer. It has to be taken back in the engine too, otherwise the two boards
    // would differ by this knight move.
    engine->script = {"g1f3"};
    Tap('H');
    EXPECT_EQ(Said().last(), "I suggest knight to \"f\" 3 . Which is, \"g\" 1 \"f\" 3");
    EXPECT_EQ(form->BoardText, board);
    EXPECT_EQ(form->HalfMoveCount(), 2);
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_EQ(engine->Board(), board);  // the suggestion was taken back
    Forget();
    // Against the computer one Backspace takes back two half-moves, so the count goes from 2 to 0
    // and it is the player's turn again.
    Tap(VK_BACK);
    EXPECT_EQ(Said().last(), "The computer's last move and your last move have been removed.");
    EXPECT_EQ(form->HalfMoveCount(), 0);
    EXPECT_EQ(form->BoardText, kStartBoard);
    EXPECT_EQ(SoundRecorder(*form).played().last(), "UndoMove");
    // Too few moves: nothing happens and nothing is said.
    Forget();
    Tap(VK_BACK);
    EXPECT_TRUE(Said().isEmpty());
}

TEST_F(Kingside, WhileTheComputerThinksItsTurnIsNotTaken) {
    // Each key that would act on the computer's turn only gets the note.
    auto onlyTheNote = [this] {
        for (int key : {int('H'), int('S'), VK_BACK, int('X'), int('C'), int('M')}) {
            Forget();
            Tap(key);
            EXPECT_EQ(Said(), QStringList{"Please wait. The computer is moving."}) << key;
        }
    };
    Start();
    NewBlindGame();
    engine->hold = true;
    TypeMove("E2E4");
    // Release moves what is held now and leaves hold set. While Pump delivers the player's move
    // the form sends "go", and the answer to that is held in its turn; to the form this looks like
    // an engine that is still thinking.
    engine->Release();  // the player's move comes back; the computer thinks
    Pump();
    engine->hold = true;
    const auto sentBefore = engine->sent.size();
    onlyTheNote();
    EXPECT_EQ(engine->sent.size(), sentBefore);
    engine->hold = false;
    engine->Release();
    Pump();
    EXPECT_EQ(form->HalfMoveCount(), 2);

    // After X the engine works on the computer's move before any reply has
    // come: the same keys get the same note and send nothing.
    engine->hold = true;
    Tap('X');
    ASSERT_EQ(form->GameState, gs_ComputerMoving);
    const auto sentAfterSwap = engine->sent.size();
    onlyTheNote();
    EXPECT_EQ(engine->sent.size(), sentAfterSwap);
    EXPECT_EQ(form->GameState, gs_ComputerMoving);
    engine->hold = false;
    engine->Release();
    Pump();
    // After two half-moves White is to move, so the swap has the engine play one white move, the
    // third half-move.
    EXPECT_EQ(form->HalfMoveCount(), 3);
}

TEST_F(Kingside, SaveAndResumeRestoreTheGameOnce) {
    Start();
    NewBlindGame();
    engine->script = {"d7d5"};
    TypeMove("E2E4");
    engine->script = {"d8d5"};
    TypeMove("E4D5");  // exd5 Qxd5
    // The fields are named for the colour of the men lost: exd5 took a black pawn, "p", and Qxd5
    // took a white one, "P".
    ASSERT_EQ(form->Game.CapturedBlack, "p");
    ASSERT_EQ(form->Game.CapturedWhite, "P");
    Answer('Y');
    Forget();
    Tap('S');
    EXPECT_EQ(Said().last(), "Your game has been saved and the current game ended.");
    EXPECT_EQ(form->GameState, gs_None);
    ASSERT_EQ(File("kingside.gam").size(), 26164u);

    // The engine starts again from the start position; resuming sends the FEN.
    engine->Chess().SetPosition("");
    Forget();
    Tap('Y');  // the answer's release is passed over
    Tap('R');
    EXPECT_EQ(Said().last(), "Your game has been resumed. You are playing white. It is your turn to move.");
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_EQ(form->HalfMoveCount(), 4);
    EXPECT_EQ(form->Game.CapturedBlack, "p");
    EXPECT_EQ(form->MoveListLines(), (QStringList{"  1. e4      d5", "  2. exd5    Qxd5"}));
    EXPECT_EQ(engine->SentStarting("SETFEN").size(), 1u);
    EXPECT_TRUE(File("kingside.gam").empty());
    // The engine was put back to the start position before, so equal boards prove that the FEN of
    // the saved game reached it.
    EXPECT_EQ(form->BoardText, engine->Board());
    // Taking back right after resuming is refused.
    Forget();
    // Four half-moves are listed at this point, so it is not their number that makes Backspace do
    // nothing.
    Tap(VK_BACK);
    EXPECT_TRUE(Said().isEmpty());

    Answer('Y');
    // R means two things: in a game it resigns, outside one it resumes. The first R here ends the
    // resumed game; the second finds nothing to resume, because the saved game was used up when it
    // was taken in.
    Tap('R');
    Tap('Y');
    Forget();
    Tap('R');
    EXPECT_EQ(Said().value(0), "There is no saved game to resume!");
}

TEST_F(Kingside, ADamagedSavedGameIsReportedAndNotResumed) {
    Start();
    // The size is that of a real saved game, so the refusal must come from the content. The first
    // byte is the length of the FEN text, whose field holds at most 70 characters.
    std::vector<std::uint8_t> bytes(26164, 0);
    bytes[0] = 200;  // a FEN length beyond its field
    EXPECT_TRUE(folder.write("kingside.gam", bytes));
    Forget();
    Tap('R');
    // The refusal, then what the player can do now.
    EXPECT_EQ(Said(), (QStringList{"Error opening the saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new game. Hit P to pre-set an "
                                   "initial position. Hit F 12 to reset the game mode. Hit Q to quit the program."}));
    EXPECT_EQ(form->GameState, gs_None);
    EXPECT_TRUE(engine->SentStarting("SETFEN").empty());
    std::filesystem::remove(folder.file("kingside.gam"));
    Forget();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to resume!",
                                   "Hit N to start a new game. Hit P to pre-set an initial position. Hit F 12 to "
                                   "reset the game mode. Hit Q to quit the program."}));
}

// A saved game no play leaves (a position without kings, twenty queens
// taken, a thousand half-moves) is refused as damaged and kept; a new game
// then starts as ever.
TEST_F(Kingside, ASavedGameNoPlayLeavesIsRefusedAndKept) {
    Start();
    NewBlindGame();
    engine->script = {"d7d5"};
    TypeMove("E2E4");
    Answer('Y');
    Tap('S');
    // A game saved by the program itself is the base, so a copy below is wrong in the one value
    // that was changed in it.
    const auto saved = File("kingside.gam");
    ASSERT_EQ(saved.size(), 26164u);
    Tap('Y');
    RecordBuffer noKings{std::vector<std::uint8_t>(saved)};
    noKings.setShortString(0, 70, "rnbq1bnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQ1BNR w - - 0 2");
    RecordBuffer queens{std::vector<std::uint8_t>(saved)};
    // Twenty letters fit the field exactly, so the length is in order. The number is what no play
    // can reach, as a side has fifteen men besides its king.
    queens.setShortString(26076, 20, "qqqqqqqqqqqqqqqqqqqq");
    for (const auto& bytes : {noKings.bytes(), queens.bytes(),
                              DamagedCopies(saved, {{26072, 1000, false, "a thousand half-moves"}}).back()}) {
        ASSERT_TRUE(folder.write("kingside.gam", bytes));
        Forget();
        Tap('R');
        EXPECT_EQ(Said().value(0), "Error opening the saved game file!");
        EXPECT_EQ(form->GameState, gs_None);
        EXPECT_EQ(File("kingside.gam"), bytes);
    }
    EXPECT_TRUE(engine->SentStarting("SETFEN").empty());
    Forget();
    NewBlindGame();
    EXPECT_EQ(form->GameState, gs_Playing);
}

TEST_F(Kingside, ResignCountsALossAndF7SpeaksAndResets) {
    Start();
    NewBlindGame();
    Answer('Y');
    Tap('R');
    const QStringList said = Said();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said[said.size() - 3], "You have chosen to resign this game.");
    EXPECT_EQ(said[said.size() - 2], "You have resigned. The computer wins!");
    EXPECT_EQ(form->GameState, gs_None);
    EXPECT_EQ(form->MoveListLines(), QStringList{"  1. Resigns"});
    Tap('Y');
    // The first F7 speaks the counters, the next one clears them, and the zeros go into the file
    // at once.
    Tap(VK_F7);
    EXPECT_EQ(Said().last(),
              "Your statistics against the computer are: Games played: 1. Games won: 0. Percentage games won: 0 "
              "percent. Games played as white: 1. Games won as white: 0. Games played as black: 0. Games won as black: "
              "0. Hit F7 again to re-set your statistics to zero.");
    Tap(VK_F7);
    EXPECT_EQ(Said().last(), "Your game statistics have been re-set to zero.");
    EXPECT_EQ(File("kingside.sts"), std::vector<std::uint8_t>(16, 0));
    // R outside a game resumes; R in the settings check does nothing.
    Tap('N');
    Forget();
    Tap('R');
    EXPECT_TRUE(Said().isEmpty());
}

TEST_F(Kingside, RepliesStillDueWhenTheGameEndsAreDropped) {
    Start();
    NewBlindGame();
    engine->hold = true;
    TypeMove("E2E4");
    engine->Release();
    Pump();                 // the computer now thinks (its replies held)
    engine->Chess();        // its move is still to come
    engine->hold = false;
    // The player resigns while the computer thinks; the engine then
    // answers the move it was thinking over.
    engine->hold = true;
    Answer('Y');
    Tap('R');
    engine->hold = false;
    engine->Release();
    // The late answer is a full set: the SAN text, the move and the board. The form is already in
    // gs_None; taking the move in would make the count 3.
    Pump();
    EXPECT_EQ(form->GameState, gs_None);
    EXPECT_EQ(form->HalfMoveCount(), 2);  // e4 and "Resigns"
    // A new game afterwards starts clean.
    Tap('Y');
    NewBlindGame();
    EXPECT_EQ(form->HalfMoveCount(), 0);
    EXPECT_EQ(form->BoardText, kStartBoard);
}

TEST_F(Kingside, AMoveTheEngineMakesAfterADrawIsDropped) {
    Start();
    NewBlindGame();
    engine->Chess().SetPosition("4k3/8/8/8/8/8/3n4/4K3 w - - 0 1");
    form->BoardText = engine->Board();
    // Without this flag the fake ignores "go" once a result stands, and there would be no late
    // move to drop.
    engine->playOnAfterResult = true;
    TypeMove("E1D2");  // Kxd2: king against king
    EXPECT_TRUE(Said().contains("Draw by Insufficient Material!"));
    EXPECT_EQ(form->GameState, gs_None);
    // The result is spoken in full, but its line in the move list keeps the first 24 characters.
    EXPECT_EQ(form->MoveListLines(), (QStringList{"  1. Kxd2    ", "Draw by Insufficient Mat"}));
    EXPECT_FALSE(Said().filter("Black. ").size());
    // The next game starts clean.
    NewBlindGame();
    EXPECT_EQ(form->HalfMoveCount(), 0);
    EXPECT_EQ(form->BoardText, kStartBoard);
}

TEST_F(Kingside, MateEndsTheGameAndTheMoveListCanBeWritten) {
    Start();
    NewBlindGame();
    // The shortest mate: f3 e5, g4 Qh4. Both answers of the computer are queued at once, one for
    // each "go".
    engine->script = {"e7e5", "d8h4"};
    TypeMove("F2F3");
    TypeMove("G2G4");
    EXPECT_TRUE(Said().contains("CHECKMATE! Black wins!"));
    EXPECT_EQ(form->MoveListLines().last(), "CHECKMATE! Black wins!");
    EXPECT_EQ(form->GameState, gs_None);
    EXPECT_EQ(form->Stats.PlayedAsWhite, 1);
    EXPECT_EQ(form->Stats.WonAsWhite, 0);
    Forget();
    Tap('F');
    EXPECT_EQ(Said().last(),
              "The move list has been written to the file MoveList dot text in the installation folder.");
    const auto bytes = File("MoveList.txt");
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                                  .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "  You played WHITE");
    EXPECT_EQ(lines[2], "Computer played BLACK");
    EXPECT_EQ(lines[3], "     WHITE   BLACK");
    EXPECT_EQ(lines[4], "  1. f3      e5");
    EXPECT_EQ(lines[6], "CHECKMATE! Black wins!");
}

TEST_F(Kingside, TheComputerResignsAndPlaysFirstAsWhite) {
    Start();
    Tap(VK_F11, ssShift);  // the computer's colour: hear it, then change it
    Tap(VK_F11, ssShift);  // black -> nobody
    Tap(VK_F11, ssShift);  // nobody -> white
    ASSERT_EQ(form->ComputerPlays(), cpWhite);
    Tap(VK_RETURN);
    Tap('N');
    Forget();
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(), "You are playing black. The computer is playing its first move.") << Said().join("|").toStdString();
    // The computer's opening move hangs on this timer, which the test fires by hand instead of
    // waiting for it.
    EXPECT_TRUE(form->tmrNewGame.enabled());
    engine->script = {"e2e4", "RES"};
    form->tmrNewGame.fire();
    Pump();
    EXPECT_EQ(form->HalfMoveCount(), 1);
    TypeMove("E7E5");
    EXPECT_TRUE(Said().contains("The computer resigns. You win!"));
    EXPECT_EQ(form->Stats.WonAsBlack, 1);
    EXPECT_EQ(form->MoveListLines(), (QStringList{"  1. e4      e5", "  2. Resigns"}));
}

TEST_F(Kingside, TwoPlayersTakeBackOneMoveAtATime) {
    Start();
    Tap(VK_F11, ssShift);
    Tap(VK_F11, ssShift);  // nobody
    Tap(VK_RETURN);
    NewBlindGame();
    TypeMove("E2E4");
    TypeMove("E7E5");
    // When the computer plays neither side, the engine checks the typed moves but is not asked for
    // one of its own.
    EXPECT_TRUE(engine->SentStarting("go").empty());
    Forget();
    Tap(VK_BACK);
    EXPECT_EQ(Said().last(), "The last move has been undone. It is black's turn to move.");
    EXPECT_EQ(form->HalfMoveCount(), 1);
    Answer('Y');
    Tap('R');
    EXPECT_TRUE(Said().contains("You have resigned. Your opponent wins!"));
    EXPECT_EQ(form->Stats.Played(), 0);  // only games against the computer count
}

TEST_F(Kingside, QuitAsksDuringAGameAndEndsTheEngine) {
    Start();
    NewBlindGame();
    Answer('N');
    Tap('Q');
    RunEventLoop(20);
    Pump();
    EXPECT_TRUE(Said().contains("You have chosen to return to your game."));
    EXPECT_EQ(form->GameState, gs_Playing);
    Tap('N');  // the answer's release
    EXPECT_EQ(form->GameState, gs_Playing);

    // Asked while a move is typed, the answer's release is no rank key.
    Tap('M');
    Tap('E');
    Answer('N');
    // Closing the form asks the same question as Q. The half-typed move survives it: the file e
    // has been given, and afterwards the form still waits for the rank.
    form->close();
    RunEventLoop(20);
    Pump();
    EXPECT_EQ(form->GameState, gs_FromRank);
    Forget();
    Tap('N');  // the answer's release
    EXPECT_TRUE(Said().isEmpty());
    Tap('2');
    EXPECT_EQ(Said(), QStringList{"2."});
    Tap(VK_ESCAPE);

    Forget();
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    Answer('Y');
    Tap('Q');
    RunEventLoop(20);
    Pump();
    // Leaving has several marks: the engine was told to quit, the farewell was spoken and the
    // window reported its end. The game broken off counts as played.
    EXPECT_TRUE(engine->quitSent);
    EXPECT_TRUE(Said().contains("Thank you for playing Korvane Kingside."));
    EXPECT_TRUE(closed);
    EXPECT_EQ(form->Stats.PlayedAsWhite, 1);
}

// The window manager's close during a game, answered N, then made again.
// Made after the answer (all four kept while a text is spoken), the second
// close is a close of its own even though it comes while the first question
// is still being left: it asks, and Y ends the program with its farewell.
// Made while the question is asked, it is the same close: ignored.
TEST_F(Kingside, ACloseMadeAgainAsksAgainOnlyAfterTheAnswer) {
    const QString question = "You are playing a game. Do you really want to quit the program? \n\nHit Y to quit the "
                             "program and record a loss. \nHit N to continue playing.";
    const QString back = "You have chosen to return to your game.";
    const QString farewell = "Thank you for playing Korvane Kingside.";
    struct Case {
        const char* what;
        const char* kept;        // c: the close, else a key, posted while a text is spoken
        bool againWhileAsked;    // the close again while the question is asked, then N
        QStringList texts;
    };
    const Case cases[] = {
        {"the close again after the answer", "cNcY", false, {question, back, question, farewell}},
        {"the close again while the question is asked", "c", true, {question, back}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start().show();  // the window manager's close needs a window
        NewBlindGame();
        // The cases share one folder, so the loss recorded by the first is still in the file when
        // the second starts; the check below therefore counts from this value.
        const int lost = form->Stats.PlayedAsWhite;
        bool closed = false;
        QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
        // A text lasts 60 ms and the input comes after 10 ms, so it falls inside the sentence that
        // is spoken further down.
        Recorder(*form).setUtteranceMs(60);
        QTimer::singleShot(10, form.get(), [this, &c] {
            for (const char* k = c.kept; *k; ++k) {
                if (*k == 'c') CloseFromOutside(*form);
                else PostKey(*form, *k);
            }
        });
        ShellPresentation::SetDialogObserver([&](QWidget* d) {
            if (!c.againWhileAsked || !dynamic_cast<YesNoDialog*>(d)) return;
            CloseFromOutside(*form);
            // Half a second gives the repeated close time to raise another question, were it not
            // ignored; then N answers the one that is open.
            QTimer::singleShot(500, d, [d] { QTest::keyPress(d, Qt::Key_N); });  // once it has been asked
        });
        // A question that nothing answers is dismissed, so the test ends.
        QTimer::singleShot(4000, form.get(), [] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
        });
        form->SayTextAndWait("You are playing white. It is your turn to play.");
        // The sentence spoken above is counted too, so having more texts than c.texts means that
        // the last expected one has begun; the speech must then be over as well.
        RunEventLoopUntil([&] { return closed || (Said().size() > c.texts.size() && !form->IsSpeaking()); }, 5000);
        RunEventLoop(300);
        EXPECT_EQ(Said().mid(1), c.texts);
        EXPECT_EQ(closed, c.texts.endsWith(farewell));
        EXPECT_EQ(engine->quitSent, closed);
        EXPECT_EQ(form->Stats.PlayedAsWhite, lost + (closed ? 1 : 0));
        if (!closed) EXPECT_EQ(form->GameState, gs_Playing);
        // The observer refers to locals of this pass, so it is removed before they go.
        ShellPresentation::SetDialogObserver(nullptr);
        form.reset();
    }
}

TEST_F(Kingside, QuitWithoutAGameSaysFarewellAndCloses) {
    Start();
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    Forget();
    // No game is on, so there is no question, and the form closes within the key press, without a
    // turn of the event loop.
    Tap('Q');
    EXPECT_TRUE(closed);
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Kingside."});
}

// ------------------------------------------------- the real engine thread

TEST(KingsideEngine, PlaysAgainstTheEngineThreadAndQuitsWhileItThinks) {
    // This test stands outside the fixture, so it makes its own application and folder. The null
    // factory set below gives the form the real engine thread.
    EnsureApp();
    TempProgramFolder folder;
    SetEngineLinkFactory(nullptr);
    // The book and the rook-and-pawn table of the program folder.
    for (const char* name : {"Chess.obk", "Chess.bin"}) {
        QFile::copy(QStringLiteral(KORVANE_KINGSIDE_DIR "/") + name, folder.path() + "/" + name);
    }
    auto form = std::make_unique<TfrmMain>();
    form->Start();
    // No Pump from here on: the replies come from another thread in their own time, and the form
    // takes them while the event loop runs.
    form->tmrStart.fire();
    TapKey(*form, 'N');
    TapKey(*form, VK_RETURN);
    for (char c : std::string("ME2E4")) TapKey(*form, c);
    // The engine answers within seconds.
    ASSERT_TRUE(RunEventLoopUntil([&] { return form->HalfMoveCount() == 2 && form->GameState == gs_Playing; }, 20000));
    EXPECT_TRUE(Recorder(*form).texts().filter("Black. ").size() == 1);
    EXPECT_EQ(form->MoveListLines().size(), 1);
    // Let the computer think for the player, and quit meanwhile.
    TapKey(*form, 'C');
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    ShellPresentation::SetDialogObserver([](QWidget* d) {
        if (dynamic_cast<YesNoDialog*>(d)) QTest::keyPress(d, Qt::Key_Y);
    });
    // The question comes up while the engine thread is at work. The 20 seconds are a limit for the
    // shutdown, not an expected time.
    TapKey(*form, 'Q');
    ASSERT_TRUE(RunEventLoopUntil([&] { return closed; }, 20000));
    // No TearDown does this here; left in place, the observer would go on answering Y to later
    // questions.
    ShellPresentation::SetDialogObserver(nullptr);
    form.reset();
}

// ------------------------------------------------------------- blind play

namespace {
std::string Name(const char* square) { return std::string("\"") + square[0] + "\" " + square[1]; }
}  // namespace

TEST_F(Kingside, ArrowsMoveTheCursorAndWrapAtTheEdges) {
    Start();
    NewBlindGame();  // the cursor starts on e2
    Tap(VK_UP);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("e3")));
    for (int i = 0; i < 5; ++i) Tap(VK_UP);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("e8") + ". Black king."));
    Tap(VK_UP);  // rank 8 up lands on rank 1
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("e1") + ". White king."));
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);  // file h right lands on file a
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("a1") + ". White rook."));
    Tap(VK_DOWN);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("a8") + ". Black rook."));
    // Shift+Up from a8: silently to a1, then spoken one step left to h1.
    Forget();
    // With Shift or Alt the vertical arrows make diagonal steps: Shift+Up goes up and left, Alt+Up
    // up and right, Shift+Down down and right, Alt+Down down and left. Both halves wrap on their
    // own, and the second alone speaks, so one key gives one text.
    Tap(VK_UP, ssShift);
    EXPECT_EQ(Said(), QStringList{QString::fromStdString(Name("h1") + ". White rook.")});
    Tap(VK_UP, ssAlt);  // h2, then right: a2
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("a2") + ". White pawn."));
    Tap(VK_DOWN, ssShift);  // a1, then right: b1
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("b1") + ". White knight."));
    Tap(VK_DOWN, ssAlt);  // b8, then left: a8
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("a8") + ". Black rook."));
    // The next and previous men.
    Tap(VK_RIGHT, ssShift);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("b8") + ". Black knight."));
    // Men are visited in reading order from a8 to h1. Going back from b8 gives a8 first, then
    // wraps to the last square, h1.
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);  // a8 back past a1..h1 to h1
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("h1") + ". White rook."));
    // A and Shift+A.
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);
    Tap(VK_LEFT, ssShift);  // a1
    Forget();
    Tap('A', ssShift);
    EXPECT_EQ(Said(), QStringList{QString::fromStdString(Name("a1") + ". dark square.")});
    Tap('A');
    EXPECT_EQ(Said().last(), "White rook.");
}

TEST_F(Kingside, FromBlacksSideTheArrowsTurnRound) {
    Start();
    Tap(VK_F11, ssShift);
    Tap(VK_F11, ssShift);
    Tap(VK_F11, ssShift);  // the computer plays white
    NewBlindGame();
    // Keeps the computer's opening move from being asked for, so the men stay on their first
    // squares.
    form->tmrNewGame.stop();
    // The arrows follow the picture, where Black's side has file h on the left and rank 1 at the
    // top. Left leads from e2 to f2, and Shift+Left becomes the step to the next man in reading
    // order.
    Tap(VK_LEFT);  // from e2 towards file h
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("f2") + ". White pawn."));
    Tap(VK_UP);  // towards rank 1
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("f1") + ". White bishop."));
    Tap(VK_LEFT, ssShift);  // the next man
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("g1") + ". White knight."));
}

TEST_F(Kingside, GoToSquareAndGoToPiece) {
    Start();
    NewBlindGame();
    Tap('A');
    EXPECT_EQ(Said().last(), "White pawn.");
    Forget();
    Tap('G');
    Tap('E');
    Tap('4');
    EXPECT_EQ(Said(), (QStringList{"Go to square.", "E.", "4."}));
    EXPECT_EQ(form->Cursor, (TSquare{4, 3}));
    Forget();
    Tap('G', ssShift);
    Tap('B');
    Tap('Q');
    EXPECT_EQ(Said(), (QStringList{"Go to piece.", "Black.", "Queen.", QString::fromStdString(Name("d8") + ". ")}));
    EXPECT_EQ(form->Cursor, (TSquare{3, 7}));
    // Wrong keys are answered; Escape ends the go-to.
    Forget();
    Tap('G', ssShift);
    // A wrong key keeps the step open, so W is then taken as the colour without starting again.
    Tap('X');
    EXPECT_EQ(Said().last(), "You must enter \"B\" for black, or \"W\" for white. Try again!");
    Tap('W');
    Tap('Z');
    EXPECT_EQ(Said().last(),
              "You must enter a piece identifier from \"B\", \"K\", \"N\", \"P\", \"Q\", or \"R\". Try again!");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(), "Operation cancelled!");
    // Without a black queen the cursor stays where it is.
    engine->Chess().SetPosition("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    form->BoardText = engine->Board();
    Forget();
    Tap('G', ssShift);
    Tap('B');
    Tap('Q');
    EXPECT_EQ(Said().last(), "There is no black  queen  on the board.");
    EXPECT_EQ(form->Cursor, (TSquare{3, 7}));
}

TEST_F(Kingside, CaptureAndDefenceQueriesCycleAndStartAfresh) {
    Start();
    NewBlindGame();  // on e2
    Forget();
    // Repeated presses name one defender after another and start over after the last: d1, f1, g1,
    // then d1 again. The king on e1 also stands beside e2 but is not named.
    Tap(VK_F5);
    Tap(VK_F5);
    Tap(VK_F5);
    Tap(VK_F5);
    EXPECT_EQ(Said(), (QStringList{"Protected by white queen on " + QString::fromStdString(Name("d1")),
                                   "Protected by white bishop on " + QString::fromStdString(Name("f1")),
                                   "Protected by white knight on " + QString::fromStdString(Name("g1")),
                                   "Protected by white queen on " + QString::fromStdString(Name("d1"))}));
    Tap(VK_F5, ssShift);
    EXPECT_EQ(Said().last(), "This square is not attacked by an enemy man.");
    Tap(VK_F4);
    EXPECT_EQ(Said().last(), "The square must be empty. Use \"F\" 5 instead.");
    Tap(VK_F4, ssShift);
    EXPECT_EQ(Said().last(), "The square must be empty.  Use \"F\" 5 instead.");
    Tap(VK_F2);  // the wrong-square message of F4 is remembered
    EXPECT_EQ(Said().last(), "The square must be empty.  Use \"F\" 5 instead.");
    Tap(VK_UP);  // e3, empty
    Tap(VK_F5);
    EXPECT_EQ(Said().last(), "The square must be occupied. Use \"F\" 4 instead.");
    Tap(VK_F4);
    EXPECT_EQ(Said().last(), QString::fromStdString("Protected by white pawn on " + Name("d2")));
    Tap(VK_F4);
    EXPECT_EQ(Said().last(), QString::fromStdString("Protected by white pawn on " + Name("f2")));
    // Moving the cursor starts a new query, here on a square that no white man reaches from its
    // first place.
    Tap(VK_UP);  // e4
    Tap(VK_F4);
    EXPECT_EQ(Said().last(), "Not protected by a friendly man.");
    // A man attacked only by the enemy king, and a king's captures.
    engine->Chess().SetPosition("4k3/3P4/8/8/8/8/8/4K3 w - - 0 1");
    form->BoardText = engine->Board();
    Tap('G');
    Tap('D');
    Tap('7');
    // The king on e8 stands beside the pawn on d7, yet the answer is that nothing attacks it:
    // these queries leave the king out, and F3 below does the same for the king's own captures.
    Tap(VK_F5, ssShift);
    EXPECT_EQ(Said().last(), "This square is not attacked by an enemy man.");
    Tap(VK_F3, ssShift);
    EXPECT_EQ(Said().last(), "This man is not threatened by an enemy man.");
    Tap(VK_RIGHT);
    Tap(VK_UP);  // e8
    Tap(VK_F3);
    EXPECT_EQ(Said().last(), "This man cannot capture any enemy men.");
}

TEST_F(Kingside, LastMovesAndCapturedMen) {
    Start();
    NewBlindGame();
    Tap('L');
    EXPECT_EQ(Said().last(), "No-one has yet moved.");
    engine->script = {"e7e5"};
    TypeMove("E2E4");
    Tap('L');
    EXPECT_EQ(Said().last(), "Move 1, White. pawn to \"e\" 4 . Black. pawn to \"e\" 5 ");
    engine->script = {"b8c6"};
    TypeMove("D2D4");
    engine->script = {"c6d4"};
    TypeMove("D4E5");  // dxe5 Nxd4? no: d4 is empty now; the knight takes nothing
    Forget();
    // B and W ask about the lost men of that colour. The white pawn took one on e5, while the
    // black knight went to the empty d4, so White has taken a pawn and Black nothing.
    Tap('B');
    EXPECT_EQ(Said().last(), "You have captured one pawn. ");
    Tap('W');
    EXPECT_EQ(Said().last(), "The computer has captured nothing.");
    Tap('B', ssShift);
    EXPECT_EQ(Said().last(), "You have captured pawn .");
    Tap('L');
    EXPECT_EQ(Said().last(), "Move 3, White. pawn on \"d\" takes \"e\" 5 . Black. knight to \"d\" 4 ");
}

TEST_F(Kingside, SpacebarPicksUpAndDropsAMan) {
    Start();
    NewBlindGame();
    Tap(VK_SPACE);
    EXPECT_EQ(Said().last(), QString::fromStdString("Pick up pawn  from " + Name("e2")));
    Tap(VK_F1, ssShift);
    EXPECT_EQ(Said().last(), "You have picked up a pawn  from e2. Hit the spacebar to drop this piece onto the current "
                             "square.");
    // The cursor is still on e2, so the pawn would land on the square it came from, which counts
    // as held by an own man. The refusal leaves it in hand, in gs_SpaceMove.
    Tap(VK_SPACE);
    EXPECT_EQ(Said().last(), "You cannot drop the piece on one of your own pieces! Try again.");
    EXPECT_EQ(form->GameState, gs_SpaceMove);
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(), "Spacebar moving cancelled.");
    EXPECT_EQ(form->GameState, gs_Playing);
    Tap(VK_UP);
    Forget();
    Tap(VK_SPACE);
    EXPECT_EQ(Said().last(), "You cannot pick up a piece from an empty square! Try again.");
    Tap(VK_UP);
    Tap(VK_UP);
    Tap(VK_UP);
    Tap(VK_UP);  // e7
    Tap(VK_SPACE);
    EXPECT_EQ(Said().last(), "You cannot pick up your opponent's piece! Try again.");
    Tap('G');
    Tap('E');
    Tap('2');
    engine->script = {"e7e5"};
    Tap(VK_SPACE);
    Tap(VK_UP);
    Tap(VK_UP);
    Tap(VK_SPACE);
    // One command in all: the refused pick-ups and the refused drop did not reach the engine.
    EXPECT_EQ(engine->SentStarting("usermove"), std::vector<std::string>{"usermove e2e4"});
    EXPECT_EQ(form->HalfMoveCount(), 2);
}

TEST_F(Kingside, SettingsKeysSpeakFirstAndChangeOnTheSecondPress) {
    Start();
    Forget();
    // The first press of a settings key tells the present value, the next ones change it. The
    // level goes from 1600 to 2300, then round to 600 and on to 1000; the engine is told of the
    // change.
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said(), (QStringList{"The computer skill level is set to Advanced",
                                   "The computer skill level is set to Expert"}));
    EXPECT_EQ(form->Opts.SkillLevel, 2300);
    EXPECT_EQ(engine->sent.back(), "SKILL 2300");
    Tap(VK_F11);
    EXPECT_EQ(form->Opts.SkillLevel, 600);
    Tap(VK_F11);
    EXPECT_EQ(Said().last(), "The computer skill level is set to Novice");
    EXPECT_EQ(File("kingside.opt")[20] | File("kingside.opt")[21] << 8, 1000);
    // In a game the level stays.
    NewBlindGame();
    Tap(VK_F11);
    Tap(VK_F11);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"You cannot change the skill level when you are playing a game.",
                           "The computer skill level is set to Novice"}));
    Answer('Y');
    Tap('R');
    Tap('Y');
    Forget();
    Tap(VK_F11, ssShift);
    Tap(VK_F11, ssShift);
    EXPECT_EQ(Said().last(), "You are set to play white. Your human opponent is set to play Black.");
    Tap(VK_F12);
    Tap(VK_F12);
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"The game mode is set for vision impaired players. Use the mouse to control the game.",
                           "Hit F 12 again to change the game mode."}));
    // One step from blind, 3 in the file, to vision impaired, 2; the controls, which the mouse
    // needs, are switched on with it.
    EXPECT_EQ(form->GameMode(), gm_VisionImpaired);
    EXPECT_TRUE(form->pnlControls->isEnabled());
    EXPECT_EQ(File("kingside.opt")[32], 2);
    EXPECT_EQ(form->windowTitle(), "Marrowby Kingside 1.0 [Vision impaired]");
}

TEST_F(Kingside, CtrlKeysSpeakTheirHelp) {
    Start();
    bool closed = false;
    QObject::connect(form.get(), &ShellWindow::closed, [&] { closed = true; });
    Forget();
    // With Ctrl a key explains itself and does nothing else, so Q must not close the program.
    Tap('Q', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit the Q key to quit Korvane Kingside. Hit the Q key when using the Go To Piece "
                                  "function, to specify a Queen. "});
    EXPECT_FALSE(closed);
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said().last(), "This key is not used by Korvane Kingside.");
    Tap(VK_NUMPAD0 + 3, ssCtrl);
    EXPECT_EQ(Said().last(), "Hit this key to enter the rank number when using the Go To function or entering a move.");
    Forget();
    Tap('P', ssCtrl);
    EXPECT_EQ(Said(), (QStringList{"Hit the P key when not playing a game, to invoke the Pre-set editor. ",
                                   "Hit the P key when using the Go To Piece function, to specify a Pawn. "}));
}

TEST_F(Kingside, NextManOnAnEmptyBoardStopsAfterOnePass) {
    Start();
    Tap('P');  // the editor starts with an empty board
    EXPECT_EQ(form->BoardText, kEmptyBoard);
    Tap(VK_UP);
    const TSquare before = form->Cursor;
    Forget();
    // With no man to find, a search for the next one would go round the board without end. It has
    // to stop after one pass, say so, and leave the cursor where it was.
    Tap(VK_RIGHT, ssShift);
    Tap(VK_LEFT, ssShift);
    EXPECT_EQ(Said(), (QStringList{"There are no men on the board.", "There are no men on the board."}));
    EXPECT_EQ(form->Cursor, before);
}

// ------------------------------------------------------- the preset editor

TEST_F(Kingside, BlindPresetEditorPlacesMenAndPlaysThePosition) {
    Start();
    Forget();
    Tap('P');
    EXPECT_EQ(Said().last(), "Pre-set a position. Hit Enter to play the position. Hit ESC to cancel without playing.");
    EXPECT_EQ(engine->sent.back(), "clear");
    EXPECT_EQ(form->BoardText, kEmptyBoard);
    EXPECT_EQ(form->GameState, gs_Editing);
    Tap('G');  // G is a key of the game, not of the editor
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);  // e1
    // In the editor Shift and a letter place a white man, the letter alone a black one. After the
    // change the whole position goes to the engine as a FEN.
    Tap('K', ssShift);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("e1") + ". White king."));
    EXPECT_EQ(engine->sent.back(), "SETFEN 8/8/8/8/8/8/8/4K3 w - - 0 0");
    Tap('K');
    EXPECT_EQ(Said().last(), "The current square is already occupied.");
    Tap(VK_DELETE);
    EXPECT_EQ(Said().last(), QString::fromStdString(Name("e1")));
    EXPECT_EQ(engine->sent.back(), "SETFEN 8/8/8/8/8/8/8/8 w - - 0 0");
    Tap('K', ssShift);
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(),
              "A minimum position must contain a Black King and a White King. You cannot play this position.");
    EXPECT_EQ(form->GameState, gs_Editing);
    // The editor's refusals.
    Tap(VK_UP);
    Tap('K', ssShift);
    EXPECT_EQ(Said().last(), "There is already a white king on the board.");
    // The white king is the lone man, so the search back from e2 passes a8 and wraps to h1 before
    // it comes to e1.
    Tap(VK_LEFT, ssShift);  // the next man back: e1
    Tap(VK_DOWN);           // e8
    Tap('P', ssShift);
    EXPECT_EQ(Said().last(), "A pawn cannot stand on the first or the last rank.");
    Tap('K');
    EXPECT_EQ(engine->sent.back(), "SETFEN 4k3/8/8/8/8/8/8/4K3 w - - 0 0");
    Tap(VK_DOWN);
    Tap(VK_DOWN);  // e6
    // The rook on e6 looks along the e file at the king on e8, with e7 empty between them.
    Tap('R', ssShift);  // the black king in check
    Forget();
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(), "Which color moves first? Hit \"W\" for White or \"B\" for Black.");
    Tap('Z');
    EXPECT_EQ(Said().last(), "You must enter \"B\" for black to move first, or \"W\" for white to move first.");
    // White to move could take the king, so no legal play leads here; with Black to move the same
    // position is accepted below.
    Tap('W');
    EXPECT_EQ(Said().last(), "The black king is in check, but White is to move. You cannot play this position.");
    EXPECT_EQ(form->GameState, gs_Editing);
    // Black to move first: the settings, then a game whose list starts with "-".
    Forget();
    Tap(VK_RETURN);
    Tap('B');
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"Black will move first.",
                           "The skill level is set to Advanced. You are playing White against the computer. Hit Enter "
                           "to accept these settings. Hit Escape to cancel and re-select your settings"}));
    engine->script = {"e8d7"};
    Tap(VK_RETURN);
    EXPECT_EQ(engine->SentStarting("BLACK").size(), 1u);
    EXPECT_TRUE(Said().contains("You are playing white. The computer is playing its move."));
    // The computer has Black and Black moves first, so its move hangs on the same timer as an
    // opening move with White.
    form->tmrNewGame.fire();
    Pump();
    EXPECT_EQ(form->MoveListLines(), QStringList{"  1. -       Kd7"});
    EXPECT_EQ(form->Game.GameType, gt_Preset);
    EXPECT_EQ(form->GameState, gs_Playing);
    // A preset game is not counted.
    Answer('Y');
    Tap('R');
    EXPECT_EQ(form->Stats.Played(), 0);
}

TEST_F(Kingside, CancellingTheEditorKeepsItsPosition) {
    Start();
    Tap('P');
    Tap('K', ssShift);  // a1
    Tap(VK_UP);
    Tap(VK_UP);
    Tap('K');  // a3
    // Kept for comparison after leaving and coming back. The kings on a1 and a3 have a rank
    // between them, so the position can be played.
    const std::string board = form->BoardText;
    Forget();
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().first(), "Pre-set position has been cancelled.");
    EXPECT_EQ(form->GameState, gs_None);
    // Counted rather than looked for, since the first visit already sent a "clear"; coming back
    // must not add another.
    const auto clears = engine->SentStarting("clear").size();
    Tap('P');
    EXPECT_EQ(form->BoardText, board);
    EXPECT_EQ(engine->SentStarting("clear").size(), clears);
    // Escape after the settings were read out leaves the position too.
    Tap(VK_RETURN);
    Tap('W');
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().last(), "Preset position cancelled. Change the settings as required, then hit P to re-enter the "
                             "Preset editor.");
    EXPECT_EQ(form->GameState, gs_None);
    Tap('P');
    EXPECT_EQ(form->BoardText, board);
}

TEST_F(Kingside, TheEditorRefusesASeventeenthMan) {
    Start();
    Tap('P');
    // Sixteen white knights on ranks 1 and 2 (the cursor starts on a1).
    for (int rank = 0; rank < 2; ++rank) {
        // Eight steps right wrap back to file a, so the Up after the row begins the next one at
        // its first square.
        for (int file = 0; file < 8; ++file) {
            Tap('N', ssShift);
            Tap(VK_RIGHT);
        }
        Tap(VK_UP);
    }
    Forget();
    // After two rows the cursor is on a3, an empty square, so the refusal comes from the number of
    // white men.
    Tap('Q', ssShift);
    EXPECT_EQ(Said().last(), "There are already 16 white men on the board.");
    EXPECT_EQ(ManAt(form->BoardText, {0, 2}), '.');
}

// ----------------------------------------------------------- the window

namespace {
// Options for a start in another mode or with the computer on another side.
std::vector<std::uint8_t> OptionsFile(int mode, int computerPlays) {
    TChessOptions o;
    o.GameMode = std::uint8_t(mode);
    o.ComputerPlays = std::uint8_t(computerPlays);
    return o.write().bytes();
}
}  // namespace

// Adds a shown window and the mouse to the fixture. Points are in the board's own coordinates and
// are found through CellOrigin, so square names work from either side of the board.
class KingsideWindow : public Kingside {
protected:
    TfrmMain& StartSighted(int computerPlays = cpBlack) {
        // Written before the form exists, since the form reads its options when it starts. EXPECT
        // is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(folder.write("kingside.opt", OptionsFile(gm_Sighted, computerPlays)));
        Start();
        form->resize(630, 444);
        form->show();
        RunEventLoop(20);
        return *form;
    }
    QPoint Centre(const char* square) const {
        const BoardView& v = form->Board();
        return v.CellOrigin(*ParseSquare(square)) + QPoint(v.CellWidth() / 2, v.CellHeight() / 2);
    }
    void Drag(const char* from, const char* to) { Drag(Centre(from), Centre(to)); }
    // Sends press, move and release straight to the board, then pumps. With hold set, a test sees
    // the board right after the drop, before the engine has answered.
    void Drag(QPoint from, QPoint to) {
        QWidget* board = &form->Board();
        QTest::mousePress(board, Qt::LeftButton, {}, from);
        QTest::mouseMove(board, to);
        QTest::mouseRelease(board, Qt::LeftButton, {}, to);
        Pump();
    }
};

TEST_F(KingsideWindow, DraggingAManPlaysItAndTheComputerAnswers) {
    StartSighted();
    // In sighted play the button starts the game directly, without the settings check of blind
    // play.
    QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
    Pump();
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_EQ(form->btnNewGame->text(), "Resign");
    engine->hold = true;
    engine->script = {"e7e5"};
    Drag("e2", "e4");
    // Shown at once, before the engine's board comes back.
    EXPECT_EQ(ManAt(form->BoardText, {4, 3}), 'P');
    EXPECT_EQ(ManAt(form->BoardText, {4, 1}), '.');
    EXPECT_EQ(engine->SentStarting("usermove").back(), "usermove e2e4");
    EXPECT_TRUE(form->ThinkingShown);
    // The move comes back; the computer thinks (its replies held).
    engine->Release();
    Pump();
    ASSERT_FALSE(form->IsPlayersTurn());
    // Meanwhile a press does nothing.
    QTest::mousePress(&form->Board(), Qt::LeftButton, {}, Centre("d2"));
    EXPECT_FALSE(form->Board().Dragging);
    QTest::mouseRelease(&form->Board(), Qt::LeftButton, {}, Centre("d2"));
    EXPECT_EQ(ManAt(form->BoardText, {3, 1}), 'P');
    engine->hold = false;
    engine->Release();
    Pump();
    EXPECT_EQ(form->HalfMoveCount(), 2);
    EXPECT_EQ(ManAt(form->BoardText, {4, 4}), 'p');
    EXPECT_FALSE(form->ThinkingShown);
    EXPECT_EQ(form->memMoveList->toPlainText(), "  1. e4      e5");

    // An illegal drop: the sound, and the engine's board puts it back.
    engine->hold = true;
    Drag("d1", "d5");
    // Before the engine has judged the move the queen is shown on d5, though the pawn on d2 blocks
    // her way. The refusal plays the sound, and the board sent after it puts her back on d1.
    EXPECT_EQ(ManAt(form->BoardText, {3, 4}), 'Q');
    engine->hold = false;
    engine->Release();
    Pump();
    EXPECT_EQ(SoundRecorder(*form).played().last(), "IllegalMove");
    EXPECT_EQ(form->BoardText, engine->Board());
    EXPECT_EQ(ManAt(form->BoardText, {3, 0}), 'Q');
    // A drop off the board puts the man back.
    const auto sent = engine->sent.size();
    // The board has a margin one cell wide, so (2, 2) lies outside the squares. No command is sent
    // for such a drop.
    Drag(Centre("g1"), QPoint(2, 2));
    EXPECT_EQ(form->BoardText, engine->Board());
    EXPECT_EQ(engine->sent.size(), sent);
    EXPECT_FALSE(form->Board().Dragging);
}

TEST_F(KingsideWindow, FromBlacksSideRankOneIsAtTheTop) {
    StartSighted(cpWhite);
    const BoardView& v = form->Board();
    const int cw = v.CellWidth(), ch = v.CellHeight();
    EXPECT_EQ(v.SquareAtPoint(cw + 1, ch + 1), 64);          // the top-left cell is h1
    // Squares are numbered from 1 at a8 to 64 at h1. The eight cells run from cw to 9 * cw - 1;
    // one pixel further the result is empty.
    EXPECT_EQ(v.SquareAtPoint(9 * cw - 1, 9 * ch - 1), 1);   // the bottom-right a8
    EXPECT_FALSE(v.SquareAtPoint(cw - 1, ch + 1));           // the margin
    EXPECT_FALSE(v.SquareAtPoint(9 * cw, ch + 1));
    EXPECT_EQ(v.CellOrigin({7, 0}), QPoint(cw, ch));
    // The man on h1 is drawn in the top-left cell: a white rook, whose
    // picture holds black outline pixels there.
    const QImage shot = form->Board().grab().toImage();
    const QRgb light = WinColour(form->Opts.LightColour).rgb();
    bool drawn = false;
    for (int x = cw; x < 2 * cw; ++x)
        for (int y = ch; y < 2 * ch; ++y) drawn |= shot.pixel(x, y) != light && qGray(shot.pixel(x, y)) < 40;
    EXPECT_TRUE(drawn);
}

TEST_F(KingsideWindow, APawnOnTheLastRankOpensThePromotionDialog) {
    // The computer plays neither side, so no answering move comes in between, and the undo below
    // takes back just the promotion.
    EXPECT_TRUE(folder.write("kingside.opt", OptionsFile(gm_Sighted, cpNobody)));
    Start();
    form->resize(630, 444);
    form->show();
    QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
    engine->Chess().SetPosition("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    form->BoardText = engine->Board();
    QString title;
    bool whiteMen = false, queenChosen = false;
    // The drop waits for the dialog to close, so what the observer stores in these locals is there
    // when Drag returns.
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        auto* p = dynamic_cast<PromotionDialog*>(d);
        if (!p) return;
        title = p->findChild<QLabel*>()->text();
        queenChosen = p->Choice() == 'q';
        // A pixmap may keep another pixel format than the piece sheet, so the expected picture is
        // converted to that format before the comparison.
        whiteMen = p->Image('q')->pixmap().toImage() == ManPicture('Q').convertToFormat(p->Image('q')->pixmap().toImage().format());
        p->btnOK->click();
    });
    Drag("a7", "a8");
    EXPECT_EQ(title, "Select your promotion piece");
    EXPECT_TRUE(queenChosen);
    EXPECT_TRUE(whiteMen);
    EXPECT_EQ(engine->SentStarting("usermove").back(), "usermove a7a8q");
    // A click on the rook first promotes to a rook.
    QTest::mouseClick(form->btnUndo, Qt::LeftButton);  // take the queen back
    ASSERT_EQ(ManAt(form->BoardText, {0, 6}), 'P');
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        auto* p = dynamic_cast<PromotionDialog*>(d);
        if (!p) return;
        QTest::mouseClick(p->Image('r'), Qt::LeftButton);
        p->btnOK->click();
    });
    Drag("a7", "a8");
    EXPECT_EQ(engine->SentStarting("usermove").back(), "usermove a7a8r");
    EXPECT_EQ(ManAt(form->BoardText, {0, 7}), 'R');
}

TEST_F(KingsideWindow, ColoursResizeAndTheCapturedMen) {
    StartSighted();
    ShellPresentation::SetDialogObserver([](QWidget* d) {
        if (auto* c = dynamic_cast<QColorDialog*>(d)) {
            c->setCurrentColor(QColor(10, 20, 30));
            c->accept();
        }
    });
    QTest::mouseClick(form->pnlDarkColor, Qt::LeftButton);
    // The value is laid out as blue, green, red: 30 is 0x1E, 20 is 0x14 and 10 is 0x0A. In the
    // file the lowest byte comes first, so byte 8 holds the red 10.
    EXPECT_EQ(form->Opts.DarkColour, 0x1E140Au);
    const auto opt = File("kingside.opt");
    EXPECT_EQ(opt[8] | opt[9] << 8 | opt[10] << 16, 0x1E140A);
    const QImage shot = form->Board().grab().toImage();
    const BoardView& v = form->Board();
    EXPECT_EQ(shot.pixelColor(v.CellOrigin({0, 0}) + QPoint(3, 3)), QColor(10, 20, 30));  // a1 is dark

    // Resizing rescales the control panel and later stores the state.
    const QRect button = form->btnNewGame->geometry();
    // Twice the earlier size of 630 x 444, so the button's place and size must double exactly.
    form->resize(1260, 888);
    RunEventLoop(20);
    EXPECT_EQ(form->pnlControls->height(), 888);
    EXPECT_EQ(form->btnNewGame->geometry(), QRect(button.x() * 2, button.y() * 2, button.width() * 2, button.height() * 2));
    EXPECT_TRUE(form->tmrResize.enabled());
    form->showMaximized();
    form->tmrResize.fire();
    EXPECT_EQ(File("kingside.opt")[33], 2);

    // Captured men: 35-pixel cells, six in a row.
    CapturedPiecesPanel& panel = *form->pnlCapturedPieces;
    panel.Clear();
    // Positions 0 to 6. The seventh man has p = 6, so x = (6 mod 6) * 35 = 0 and y = 9 + (6 div 6)
    // * 35 = 44, where 9 is the base of the upper block.
    for (int i = 0; i < 7; ++i) panel.DrawCapturedPiece('p', i, true);
    const QImage& pic = panel.Picture();
    EXPECT_EQ(pic.size(), QSize(210, 247));
    const QColor back = WinColour(kCapturedBack);
    // A cell counts as drawn when one of its 35 x 35 pixels differs from the background. The
    // farthest cell asked about ends at x = 175 + 34 = 209, the last column of the picture.
    const auto drawn = [&](int x, int y) {
        for (int dx = 0; dx < 35; ++dx)
            for (int dy = 0; dy < 35; ++dy)
                if (pic.pixelColor(x + dx, y + dy) != back) return true;
        return false;
    };
    EXPECT_TRUE(drawn(5 * 35, 9));   // the sixth
    EXPECT_TRUE(drawn(0, 9 + 35));   // the seventh starts the next row
    EXPECT_FALSE(drawn(35, 9 + 35));
    EXPECT_FALSE(drawn(0, 133));     // white men below
    // The letter 's' leaves the cell in the background colour, so it wipes the pawn drawn there
    // before.
    panel.DrawCapturedPiece('s', 6, true);
    EXPECT_FALSE(drawn(0, 9 + 35));
}

TEST_F(KingsideWindow, BlindModeFramesTheCursorAndTheLogShowsTheTraffic) {
    Start();
    form->resize(630, 444);
    form->show();
    EXPECT_FALSE(form->pnlControls->isEnabled());
    NewBlindGame();
    const BoardView& v = form->Board();
    const QPoint at = v.CellOrigin({4, 1});
    QImage shot = form->Board().grab().toImage();
    // Three pixels wide, from one pixel outside the cell.
    EXPECT_EQ(shot.pixelColor(at + QPoint(-2, v.CellHeight() / 2)), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(at + QPoint(0, v.CellHeight() / 2)), QColor(Qt::black));

    // These keys switch the log on and, pressed again below, off.
    Tap('T', ssShift | ssCtrl | ssAlt);
    ASSERT_TRUE(form->MessageLogOn);
    ASSERT_NE(form->Log(), nullptr);
    EXPECT_EQ(form->Log()->windowTitle(), "Message Log");
    engine->script = {"e7e5"};
    TypeMove("E2E4");
    QStringList lines;
    for (int i = 0; i < form->Log()->lstMessages->count(); ++i) lines << form->Log()->lstMessages->item(i)->text();
    EXPECT_TRUE(lines.contains("[SENT]usermove e2e4"));
    EXPECT_TRUE(lines.contains("[RECEIVED]SANe4"));
    // Closing by the frame is refused while the log is on.
    form->Log()->close();
    EXPECT_TRUE(form->Log()->isVisible());
    // The overlay: the game type at (10, 2) and the state at (200, 2) in white.
    const auto whiteIn = [](const QImage& img, QRect r) {
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (img.pixelColor(x, y) == QColor(Qt::white)) return true;
        return false;
    };
    shot = form->Board().grab().toImage();
    EXPECT_TRUE(whiteIn(shot, QRect(10, 2, 60, 14)));
    EXPECT_TRUE(whiteIn(shot, QRect(200, 2, 80, 14)));
    Tap('T', ssShift | ssCtrl | ssAlt);
    EXPECT_FALSE(form->MessageLogOn);
    EXPECT_EQ(form->Log(), nullptr);
    EXPECT_FALSE(whiteIn(form->Board().grab().toImage(), QRect(200, 2, 80, 14)));

    // In sighted mode no frame is drawn.
    Tap(VK_F12);
    Tap(VK_F12);  // vision impaired
    Tap(VK_F12);  // sighted
    ASSERT_EQ(form->GameMode(), gm_Sighted);
    shot = form->Board().grab().toImage();
    // The same pixel was black in blind play, so the difference comes from the mode.
    EXPECT_NE(shot.pixelColor(at + QPoint(0, v.CellHeight() / 2)), QColor(Qt::black));
}

TEST_F(KingsideWindow, SightedEditorDragsMenFromThePalette) {
    StartSighted();
    Tap('P');
    EXPECT_TRUE(form->pnlSetPosition->isVisible());
    EXPECT_TRUE(form->pnlSighted->isVisible());
    // Finds the image by its object name. An unknown name clicks nothing, which the check of
    // Dragging after the first use would show.
    const auto clickPalette = [&](const char* name) {
        for (PaletteImage* img : form->PaletteImages)
            if (img->objectName() == name) QTest::mouseClick(img, Qt::LeftButton);
    };
    // A click picks the man up and leaves it in hand with no button held, so the drop below is a
    // release without a press before it.
    clickPalette("imgWK");
    ASSERT_TRUE(form->Board().Dragging);
    QTest::mouseMove(&form->Board(), Centre("e1"));
    QTest::mouseRelease(&form->Board(), Qt::LeftButton, {}, Centre("e1"));
    Pump();
    EXPECT_EQ(engine->sent.back(), "SETFEN 8/8/8/8/8/8/8/4K3 w - - 0 0");
    EXPECT_FALSE(form->Board().Dragging);
    clickPalette("imgBK");
    QTest::mouseRelease(&form->Board(), Qt::LeftButton, {}, Centre("e1"));  // occupied: stays in hand
    EXPECT_TRUE(form->Board().Dragging);
    QTest::mouseRelease(&form->Board(), Qt::LeftButton, {}, Centre("e8"));
    Pump();
    EXPECT_EQ(engine->sent.back(), "SETFEN 4k3/8/8/8/8/8/8/4K3 w - - 0 0");
    clickPalette("imgWP");
    QTest::mouseRelease(&form->Board(), Qt::LeftButton, {}, Centre("d2"));
    Pump();
    // Dragged off the board it is gone.
    Drag(Centre("d2"), QPoint(2, 2));
    // Unlike in a game, the man does not go back: the FEN is the one from before the pawn.
    EXPECT_EQ(engine->sent.back(), "SETFEN 4k3/8/8/8/8/8/8/4K3 w - - 0 0");
    QTest::mouseClick(form->rbtnBlackFirst, Qt::LeftButton);
    // The radio button takes the place of the question asked in blind play: the side to move goes
    // straight into the FEN, here as "b".
    EXPECT_EQ(engine->sent.back(), "SETFEN 4k3/8/8/8/8/8/8/4K3 b - - 0 0");
    engine->script = {"e8d7"};
    QTest::mouseClick(form->btnPlay, Qt::LeftButton);
    EXPECT_EQ(form->GameState, gs_Playing);
    EXPECT_FALSE(form->pnlSetPosition->isVisible());
    // The computer's first move hangs on tmrNewGame, which is not fired here, so the list has the
    // "-" for White and nothing after it.
    EXPECT_EQ(form->MoveListLines(), QStringList{"  1. -"});
}
