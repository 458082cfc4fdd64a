// The tri-peaks window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "FormTest.h"
#include "TriPeaksWindow.h"
#include "platform/ProgramFolder.h"

// Failures print the texts, not their code units.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::threecrests;

namespace {

const QString kIdle = "Hit N to start a new game. Hit Q to quit the program.";

int Id(int rank, int suit = cards::Clubs) { return (suit - 1) * 13 + rank; }

class TriPeaksForm : public FormTest<TriPeaksWindow> {
protected:
    TriPeaksForm() : FormTest(35) {}
    void TearDown() override {
        ShellPresentation::SetDialogObserver(nullptr);
        FormTest::TearDown();
    }
    // N, answered with `key` as soon as the question shows (or `afterMs`
    // later).
    void NewGame(Qt::Key key, int afterMs = 0) {
        ShellPresentation::SetDialogObserver([key, afterMs](QWidget* d) {
            QTimer::singleShot(afterMs, d, [d, key] {
                QTest::keyPress(d, key);
                QTest::keyRelease(d, key);
            });
        });
        Tap('N');
        ShellPresentation::SetDialogObserver(nullptr);
    }
    // An empty board with the given face-up cards and discard.
    void Lay(std::initializer_list<std::pair<Place, int>> up, int discard, std::initializer_list<int> stock = {}) {
        TTriPeaksGame& g = form->Model.game;
        for (TBoardCell& c : g.Board) c = {};
        // The peaks not laid count as cleared, as play leaves them.
        g.PeaksCleared = kPeaks;
        for (auto [p, id] : up) {
            g.cell(p) = {1, kFaceUp, id};
            if (p.row == 0) --g.PeaksCleared;
        }
        g.Discard = {1, kFaceUp, discard};
        g.StockCount = 0;
        for (int id : stock) g.stock(++g.StockCount) = id;
        g.ActiveRow = up.begin()->first.row;
        g.ActivePosition = up.begin()->first.col;
        Said();
        Played();
    }
};

}  // namespace

TEST_F(TriPeaksForm, TheGameTypeQuestionTakesItsKeyWhole) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Try-Peaks Solitaire.", kIdle}));
    EXPECT_EQ(folder->read("JIR.opt").size(), 76u);
    EXPECT_EQ(folder->read("JIR.opt")[0], 53);
    EXPECT_EQ(form->windowTitle(), "KV TriPeaks Solitaire");
    Recorder(*form).setUtteranceMs(30);
    NewGame(Qt::Key_S);  // before the prompt: a short game, and no save
    // The playing prompt is heard to its end before the starter card.
    EXPECT_FALSE(Recorder(*form).cutOff().contains("Hit space bar to remove a card."));
    Recorder(*form).setUtteranceMs(0);
    const QStringList said = Said();
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[1], "Hit space bar to remove a card.");
    EXPECT_TRUE(said[2].startsWith("Start "));
    EXPECT_TRUE(Played().contains("GameStart"));
    EXPECT_EQ(form->Model.game.GameType, kShortGame);
    EXPECT_EQ(form->windowTitle(), "KV TriPeaks Solitaire - Short game");
    EXPECT_TRUE(folder->read("JIR.gam").empty());
    // Answered after the prompt: the prompt was said 250 ms after the
    // question showed, and the L goes no further.
    Tap('E');
    Tap('E');
    form->tmrGameOver.fire();
    Said();
    NewGame(Qt::Key_L, 400);
    EXPECT_EQ(Said().first(), "Hit S for a Short game. Hit L for a Long game.");
    EXPECT_EQ(form->windowTitle(), "KV TriPeaks Solitaire - Long game");
    Tap(VK_F4);
    EXPECT_EQ(Said(), QStringList{"You are playing a long game. There are 28 cards left to remove."});
}

TEST_F(TriPeaksForm, StreaksTonesBonusesAndTheFreeDeal) {
    Open();
    NewGame(Qt::Key_L);
    form->Model.game.DealsLeft = 1;
    Lay({{{0, 0}, Id(4)}, {{0, 3}, Id(5)}, {{0, 6}, Id(6)}, {{3, 9}, Id(13)}}, Id(3), {Id(2)});
    Tap(VK_SPACE);
    Tap(VK_SPACE);  // the cursor went on to the nearest peak
    EXPECT_EQ(form->BonusPanel()->text(), "Bonus 1000 points!");
    EXPECT_FALSE(form->BonusPanel()->isHidden());
    form->tmrBonus.fire();
    EXPECT_TRUE(form->BonusPanel()->isHidden());
    EXPECT_EQ(form->ScorePanel()->text(), "Score: 1900");
    const QStringList played = Played();
    EXPECT_TRUE(played.contains("Tone 659"));
    EXPECT_TRUE(played.contains("Tone 740"));
    // A stock card breaks the streak.
    Said();
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(Said(), QStringList{"Start 2"});
    form->Model.game.Discard.Card = Id(5);
    Tap(VK_SPACE);  // the last peak
    EXPECT_TRUE(Played().contains("Tone 659"));
    EXPECT_TRUE(form->tmrBoardCompleted.enabled());
    Tap(VK_BACK);  // the board is being completed: nothing is taken back
    EXPECT_FALSE(Said().contains("Back"));
    form->tmrBoardCompleted.fire();
    const QStringList free = Said();
    EXPECT_EQ(free.first(), "You have cleared the board! You have earned a FREE deal!");
    EXPECT_TRUE(free.last().startsWith("New deal. Start "));
    EXPECT_EQ(form->BonusPanel()->text(), "Bonus 5000 points!");
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"Score 7000. Boards cleared 1. Deals left 2"});
    EXPECT_EQ(form->BoardsPanel()->text(), "Boards completed: 1");
    // Nothing to take back across a deal.
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"You can only undo your last move."});
}

TEST_F(TriPeaksForm, RefusalsReportsAndUndo) {
    Open();
    NewGame(Qt::Key_S);
    Said();
    Tap(VK_BACK);  // right after N
    EXPECT_EQ(Said(), QStringList{"You can only undo your last move."});
    Tap(VK_UP);
    EXPECT_EQ(Said(), QStringList{"No cards will be revealed."});
    Tap('D');
    EXPECT_EQ(Said(), QStringList{"You cannot re-deal until the stock pile is empty."});
    Lay({{{3, 4}, Id(12)}, {{3, 6}, Id(6)}}, Id(1, cards::Hearts), {Id(9)});
    Tap(VK_SPACE);
    EXPECT_EQ(Said(), QStringList{"Card value must be one above or one below the starter card."});
    form->Model.game.Discard.Card = Id(11);
    Tap(VK_SPACE);
    Said();
    Tap(VK_BACK);
    EXPECT_EQ(Said(), (QStringList{"Back", "Queen"}));
    EXPECT_EQ(form->Model.game.cell({3, 4}).Present, 1);
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"You can only undo your last move."});
    Tap('A', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit the A. key during a game, to hear the attributes of the active card."});
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Not used by KV Try Peaks Solitaire."});
}

TEST_F(TriPeaksForm, TheGameEndsByItselfAndItsStatistics) {
    Open();
    NewGame(Qt::Key_L);
    form->Model.game.DealsLeft = 0;
    Lay({{{3, 0}, Id(9)}}, Id(1), {Id(4)});
    Tap(VK_DOWN, ssShift);  // the last stock card, nothing to play
    EXPECT_TRUE(form->tmrGameOver.enabled());
    Tap(VK_BACK);  // the game is ending: nothing is taken back
    EXPECT_EQ(form->Model.game.StockCount, 0);
    RunEventLoopUntil([&] { return form->GameState() == gs_GameOver; }, 2000);
    EXPECT_EQ(Said().mid(1), (QStringList{"Game over. Hit F5 to hear your final score.", kIdle}));
    EXPECT_EQ(form->windowTitle(), "KV TriPeaks Solitaire");
    Tap(VK_F5);
    EXPECT_EQ(Said(), QStringList{"Final score 0. Boards cleared 0"});
    Tap(VK_F7);
    Tap('L');
    EXPECT_EQ(Said(), (QStringList{"Hit L to hear your long game statistics. Hit S to hear your short game statistics. "
                                   "Hit Escape to cancel.",
                                   "Here are your statistics for the Long game. High score 0. Most boards cleared in "
                                   "a game 0. Total boards cleared 0. Total long games played 1.",
                                   kIdle}));
    Tap(VK_F7, ssShift);
    Tap('L');
    EXPECT_EQ(Said().mid(1, 1), QStringList{"Your Long statistics have been reset."});
    EXPECT_EQ(folder->read("JIR.opt")[52 + 20], 0);  // long games played
}

TEST_F(TriPeaksForm, SaveAndRezoom) {
    Open();
    NewGame(Qt::Key_S);
    Tap(VK_DOWN, ssShift);
    Tap('S');
    EXPECT_EQ(Said().last(), "Game saved!");
    std::vector<std::uint8_t> file = folder->read("JIR.gam");
    ASSERT_EQ(file.size(), 632u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 7), std::string("\x06JIR001"));
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Try Peaks Solitaire."});
    form.reset();

    Open();
    EXPECT_EQ(Said().last(), "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
    Tap('R');
    EXPECT_EQ(form->Model.game.StockCount, 22);
    EXPECT_EQ(form->windowTitle(), "KV TriPeaks Solitaire - Short game");
    Tap(VK_BACK);  // right after R
    EXPECT_EQ(Said().last(), "You can only undo your last move.");
    Tap('E');
    Tap('E');
    form->tmrGameOver.fire();
    EXPECT_TRUE(folder->read("JIR.gam").empty());
    // Another version's file is refused by R and kept; the idle prompt
    // that follows no longer offers it.
    file[6] = '2';
    ASSERT_TRUE(folder->write("JIR.gam", file));
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"The saved game is an old version and cannot be resumed.", kIdle}));
    EXPECT_EQ(folder->read("JIR.gam"), file);
    // A damaged one is refused and kept.
    file[6] = '1';
    file[8 + 588] = 30;  // 30 cards in the stock
    ASSERT_TRUE(folder->write("JIR.gam", file));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"ERROR: Cannot open your saved game file!",
                                   "Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program."}));
    EXPECT_EQ(folder->read("JIR.gam").size(), 632u);
    EXPECT_EQ(form->GameState(), gs_GameOver);
}

// N pressed while the welcome is spoken asks for the game type once the
// welcome and the idle prompt are heard.
TEST_F(TriPeaksForm, AKeyPressedDuringTheWelcomeActsAfterIt) {
    ShellPresentation::SetDialogObserver([](QWidget* d) {
        QTimer::singleShot(0, d, [d] {
            QTest::keyPress(d, Qt::Key_L);
            QTest::keyRelease(d, Qt::Key_L);
        });
    });
    form = std::make_unique<TriPeaksWindow>();
    Recorder(*form).setUtteranceMs(200);
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->Start(true);
    ASSERT_TRUE(RunEventLoopUntil([this] { return form->GameState() == gs_Playing; }, 5000));
    EXPECT_EQ(Said().mid(0, 2), (QStringList{"Welcome to Korvane Try-Peaks Solitaire.", kIdle}));
    EXPECT_EQ(form->Model.game.GameType, kLongGame);
}

// A JIR.gam written by another writer of the same layout, with zeros in
// every byte that means nothing (the pictures, the padding, the reserved
// number, the places without a card, the twelve unused places among them,
// and the stock entries already turned), is resumed and played exactly as
// the file the program wrote.
TEST_F(TriPeaksForm, ASavedGameWithZerosWhereNothingIsMeantPlaysTheSame) {
    Open();
    NewGame(Qt::Key_S);
    Lay({{{3, 0}, Id(5)}, {{3, 1}, Id(7, cards::Hearts)}, {{3, 2}, Id(4)}, {{2, 1}, Id(8)}}, Id(6),
        {Id(2), Id(3, cards::Spades), Id(12)});
    form->Model.game.cell({2, 1}).Face = kFaceDown;
    // The peaks still to clear: a board without them is a cleared one.
    for (int p : {0, 3, 6}) form->Model.game.cell({0, p}) = {1, kFaceDown, Id(13, 1 + p / 3)};
    form->Model.game.PeaksCleared = 0;
    Tap('S');
    const std::vector<std::uint8_t> file = folder->read("JIR.gam");
    ASSERT_EQ(file.size(), 632u);

    RecordBuffer zeroed{file};
    const std::size_t g = 8;
    auto zero = [&](std::size_t at, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) zeroed.setByte(g + at + i, 0);
    };
    zero(2, 2);
    for (int r = 0; r < kRows; ++r)
        for (int p = 0; p < kPositions; ++p) {
            const std::size_t at = 4 + 120 * std::size_t(r) + 12 * std::size_t(p);
            if (zeroed.getByte(g + at + 4) == 0) {
                zero(at, 12);
            } else {
                zero(at, 4);
                zero(at + 6, 2);
            }
        }
    const int stockCount = zeroed.getInteger(g + 588);
    for (int k = stockCount + 1; k <= kStockSize; ++k) zero(492 + 4 * std::size_t(k - 1), 4);
    zero(584, 4);
    zero(592, 4);
    zero(598, 2);
    ASSERT_NE(zeroed.bytes(), file);

    auto play = [&](const std::vector<std::uint8_t>& bytes) {
        form.reset();
        EXPECT_TRUE(folder->write("JIR.gam", bytes));
        Open();
        Said();
        Tap('R');
        for (int key : {VK_SPACE, VK_F3, VK_SPACE, VK_RIGHT, int('A'), VK_F4, VK_F5}) Tap(key);
        Tap(VK_DOWN, ssShift);
        QStringList heard = Said();
        for (const cards::CardSprite& s : form->Sprites())
            heard << QStringLiteral("%1,%2 %3,%4 %5")
                         .arg(s.target.x())
                         .arg(s.target.y())
                         .arg(s.source.x())
                         .arg(s.source.y())
                         .arg(s.inverted);
        return heard;
    };
    const QStringList asWritten = play(file);
    EXPECT_EQ(asWritten.value(0), "Hit space bar to remove a card.");
    EXPECT_EQ(form->GameState(), gs_Playing);
    EXPECT_EQ(play(zeroed.bytes()), asWritten);
}
