#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "SevenpilesWindow.h"
#include "FamilyFormTest.h"
#include "LayoutFixtures.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::sevenpiles;
using klondike::CardOf;
using klondike::fixtures::Card;
namespace fixtures = klondike::fixtures;
using klondike::TStreakStatistics;

namespace {

struct Layout {
    std::vector<std::vector<std::string>> columns;
    std::vector<std::string> stock;   // the last is turned next
    std::vector<std::string> turnUp;  // the last on top
    std::vector<std::string> home;    // top cards, cells 1..
    std::uint8_t used = 0;
};

// A whole position: every card not placed (and not below a home card) lies
// face down at the top of column 7.
KlondikeState Position(const Layout& l, std::uint8_t zone, int column, int row) {
    KlondikeState s;
    std::set<int> placed = fixtures::IdsOf(l.columns);
    for (const auto& t : l.stock) placed.insert(Card(t).Id);
    for (const auto& t : l.turnUp) placed.insert(Card(t).Id);
    for (std::size_t i = 0; i < l.home.size(); ++i) {
        const TDeckCard top = Card(l.home[i]);
        for (int id = top.Id - top.Rank + 1; id <= top.Id; ++id) placed.insert(id);
        s.HomeCells[i] = TCardCell{1, top};
    }
    fixtures::PlaceTheRestInColumnSeven(s, placed);
    fixtures::PlaceColumns(s, l.columns);
    for (const auto& t : l.stock) {
        s.Stock[static_cast<std::size_t>(s.StockCount++)] = Card(t);
        s.FaceStates[static_cast<std::size_t>(Card(t).Id)] = kFaceDown;
    }
    for (const auto& t : l.turnUp) s.TurnUp[static_cast<std::size_t>(s.TurnUpCount++)] = Card(t);
    s.CardUsedThisPass = l.used;
    s.ActiveZone = zone;
    s.ActiveColumn = column;
    s.ActiveRow = row;
    return s;
}

class SevenpilesForm : public fixtures::FamilyFormTest<SevenpilesWindow> {
protected:
    SevenpilesForm() : FamilyFormTest(99) {}

    SevenpilesWindow& Start() {
        Open();
        Said();
        return *form;
    }
    void Use(const KlondikeState& s) {
        ASSERT_TRUE(KlondikeState::Check(s.encode(), 0));
        Tap('N');
        Show(s);
        Said();
        Played();
    }
    int HomeCount() const { return CountHomeCards(form->State); }

};

}  // namespace

TEST_F(SevenpilesForm, DealAndTheStock) {
    Start();
    EXPECT_EQ(folder->read("sevenpiles.opt"), (std::vector<std::uint8_t>{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Tap(VK_RETURN);  // Enter with no game deals
    const QStringList dealt = Said();
    ASSERT_EQ(dealt.size(), 2);
    EXPECT_EQ(dealt[0], "The cards are dealt. Get ready to play.");
    int shown = 0, up = 0;
    for (auto* c : form->Cards) {
        shown += c->isVisibleTo(form->Table());
        up += c->isVisibleTo(form->Table()) && c->TopLabel() != "Face down";
    }
    EXPECT_EQ(shown, 52);
    EXPECT_EQ(up, 7);
    EXPECT_EQ(form->State.StockCount, 24);
    EXPECT_EQ(form->Markers.size(), 6u);

    const int top = form->State.Stock[23].Id;
    form->Opt.AutoMove = 0;  // an ace in the columns would go home
    Tap(VK_RETURN);
    EXPECT_EQ(form->State.TurnUpCount, 1);
    EXPECT_EQ(form->State.ActiveZone, kZoneTurnUp);
    EXPECT_EQ(form->Cards[static_cast<std::size_t>(top)]->Background(), klondike::kActiveAqua);
    const QStringList turned = Said();
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_TRUE(turned.back().endsWith(". Turn up.")) << turned.back().toStdString();
    EXPECT_FALSE(form->MoveMade);
}

TEST_F(SevenpilesForm, PassesThroughTheStock) {
    Start();
    Use(Position({{{"KS"}, {"KH"}}, {}, {"9C", "5D"}, {}, 1}, kZoneTurnUp, 0, 0));
    Tap(VK_RETURN);
    QStringList said = Said();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said[0], "The Turn up pile has been turned over, and the top card turned up.");
    EXPECT_EQ(said.back(), "9 of Clubs.. Turn up.");
    Tap(VK_RETURN);
    Said();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"You have not used any cards from the Stock this time through. Unless you can move a "
                                  "card in the columns to turn up a face down card, the game is over. Hit E to end "
                                  "this game."});
    // E now ends the game at once, without a question.
    Tap('E');
    EXPECT_EQ(Said(),
              QStringList{"Bad luck! You have lost this game. Better luck next time! Hit N to start a new game. "});
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(form->Stats.GamesLost, 1);
    EXPECT_EQ(form->GameState, klondike::gs_NoGame);
}

TEST_F(SevenpilesForm, EndWithNothingLeftLosesAtOnce) {
    Start();
    Use(Position({{{"KS"}}, {}, {}, {}, 0}, kZoneColumns, 0, 0));
    Tap(VK_RETURN);
    EXPECT_EQ(Said().front(), "The stock pile is exhausted. Unless you can move a card in the columns to turn up a "
                              "face down card, the game is over. Hit E to end this game.");
    Tap('E');
    EXPECT_EQ(Said(),
              QStringList{"Bad luck! You have lost this game. Better luck next time! Hit N to start a new game. "});
    EXPECT_TRUE(asked.empty());
}

TEST_F(SevenpilesForm, KingsOnlyIntoEmptyColumns) {
    Start();
    form->Opt.AutoMove = 0;
    Use(Position({{{"KS"}, {}, {"9C"}}, {"4D"}, {"KH", "QH"}, {}, 0}, kZoneTurnUp, 0, 0));
    Tap('2');
    EXPECT_EQ(Said(), QStringList{"You cannot move the Queen of Hearts. to column 2"});
    Tap('1');
    EXPECT_EQ(Said(), QStringList{"Moving the Queen of Hearts. to column 1."});
    EXPECT_EQ(Played(), QStringList{"CardMove"});
    EXPECT_EQ(form->State.CardUsedThisPass, 1);
    Tap(VK_SPACE);
    Said();
    Tap('2');
    EXPECT_EQ(Said(), QStringList{"Moving the King of Hearts. to column 2."});
    EXPECT_EQ(form->State.card(1, 0).Id, Card("KH").Id);
    // The king of spades heads a block at the top of its column: C offers
    // no empty column for it.
    form->State.ActiveColumn = 0;
    form->State.ActiveRow = 0;
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"You cannot move the King of Spades. to a column."});
    Tap('3');
    EXPECT_EQ(Said(), QStringList{"You cannot move the active card to column 3"});
}

TEST_F(SevenpilesForm, AutoMovesGoHomeOneHistoryEntryEach) {
    Start();
    Use(Position({{{"#5C", "AH"}, {"#6C", "2H"}, {"AS"}, {"KD"}}, {"3D", "9S"}, {}, {}, 0}, kZoneColumns, 3, 0));
    Tap(VK_RETURN);  // the turn of a stock card starts the chain
    const QStringList said = Said();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.contains("Auto moving complete."));
    EXPECT_FALSE(said.contains("Moving Ace of Hearts. to the home cells."));  // automatic moves are silent
    EXPECT_EQ(Played(), QStringList{"AutoMove"});
    EXPECT_EQ(HomeCount(), 3);  // the two of hearts and the ace of spades on top
    EXPECT_EQ(form->History.count(), 5);
    EXPECT_EQ(form->GameState, klondike::gs_Playing);
    EXPECT_EQ(form->State.ActiveColumn, 3);  // the column active when the move began
    EXPECT_FALSE(form->State.faceDown(form->State.card(0, 0)));

    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 2);
    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 1);
    Tap(VK_BACK);
    EXPECT_EQ(HomeCount(), 0);
    EXPECT_EQ(form->State.StockCount, 1);
    EXPECT_EQ(form->State.TurnUpCount, 1);
    Said();
    Tap(VK_BACK);
    EXPECT_EQ(form->State.TurnUpCount, 0);
    Tap(VK_BACK);
    EXPECT_TRUE(Said().contains("You are back at the beginning of the game."));
}

TEST_F(SevenpilesForm, WinningAndTheStatistics) {
    Start();
    Use(Position({{{"KS"}, {"KC"}}, {}, {}, {"KH", "KD", "QC", "QS"}, 0}, kZoneColumns, 0, 0));
    Tap('H');
    EXPECT_EQ(Said().front(), "Moving King of Spades. to the home cells.");
    // The king of clubs follows by itself; the game is then won.
    EXPECT_EQ(HomeCount(), 52);
    EXPECT_EQ(form->GameState, klondike::gs_MoveInProgress);
    EXPECT_TRUE(form->tmrEndGame.enabled());
    Tap(VK_F7);
    EXPECT_TRUE(Said().isEmpty());
    RunEventLoop(800);  // past the end timer and the delayed speech
    EXPECT_EQ(Said(), (QStringList{"Congratulations! You have won the game.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    Tap(VK_F7);
    EXPECT_EQ(Said().mid(0, 4), (QStringList{"Games lost, 0.", "Games won, 1.", "Latest winning streak, 1.",
                                             "Longest winning streak, 1."}));
    auto sts = ReadRecordFile(folder->file("sevenpiles.sts"), 16);
    ASSERT_TRUE(sts);
    EXPECT_EQ(*TStreakStatistics::decode(*sts), (TStreakStatistics{0, 1, 1, 1}));
    EXPECT_EQ(form->GameState, klondike::gs_NoGame);
}

TEST_F(SevenpilesForm, ALongGameKeepsItsHistoryBoundedAndSaves) {
    Start();
    form->Opt.AutoMove = 0;
    Use(Position({{{"TS"}, {"TC"}, {"9H"}}, {}, {}, {}, 0}, kZoneColumns, 2, 0));
    // The nine of hearts goes back and forth between the black tens.
    for (int i = 0; i < 530; ++i) {
        const int from = i == 0 ? 2 : (i % 2 == 1 ? 0 : 1);
        form->State.ActiveZone = kZoneColumns;
        form->State.ActiveColumn = from;
        form->State.ActiveRow = form->State.count(from) - 1;
        Tap(i % 2 == 0 ? '1' : '2');
    }
    Said();
    EXPECT_EQ(form->History.count(), 500);
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your game has been saved, and the current game has been closed. Hit N to start a "
                                  "new game. Hit R to re-zoom your saved game. Hit Q to quit the program."});
    EXPECT_EQ(folder->read("sevenpiles.gam").size(), 1727452u);
    Tap('R');
    EXPECT_TRUE(Said().contains("Your game has been re-zoomed."));
    EXPECT_EQ(form->History.count(), 500);
    Tap(VK_BACK);
    EXPECT_EQ(form->History.count(), 499);
    Tap('R');  // restart: back to the deal
    EXPECT_EQ(form->History.count(), 1);
    EXPECT_EQ(form->State.card(2, 0).Id, Card("9H").Id);
    Tap('S');
    Tap('R');
    Tap('E');
    EXPECT_TRUE(Said().contains("Bad luck! You have lost this game. Better luck next time! Hit N to start a new game. "));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You do not have a saved game to re-zoom.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
}

TEST_F(SevenpilesForm, NewGameAndEndGameQuestions) {
    Start();
    form->Opt.AutoMove = 0;
    Tap('N');
    Tap('N');  // no move yet: dealt again, no question, no loss
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(form->Stats.GamesLost, 0);
    EXPECT_EQ(Said().count("The cards are dealt. Get ready to play."), 2);

    Use(Position({{{"KS"}, {"QH"}}, {"4D"}, {}, {}, 0}, kZoneColumns, 1, 0));
    Tap('1');
    Said();
    Tap('N');  // after a move: asked, and the game counts as lost
    EXPECT_EQ(asked, std::vector<FixedQuestion>{FixedQuestion::NewGame});
    EXPECT_EQ(form->Stats.GamesLost, 1);
    EXPECT_EQ(form->History.count(), 1);

    // E with cards left in the stock asks; a saved game adds the hint.
    ASSERT_TRUE(folder->write("sevenpiles.gam", {1, 2, 3}));
    Said();
    Tap('E');
    EXPECT_EQ(asked.back(), FixedQuestion::EndGame);
    EXPECT_EQ(Said(), QStringList{"The current game has been ended. Hit N to start a new game. Hit R to re-zoom a "
                                  "saved game."});
    EXPECT_EQ(form->Stats.GamesLost, 2);
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"End game does not function, when there is no game in progress."});
    Tap('R');  // the saved game is unreadable: refused and kept, then the prompt
    EXPECT_EQ(Said(), (QStringList{"Game cannot be re-zoomed.",
                                   "Hit R to re-zoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                   "program."}));
    EXPECT_TRUE(FileExists(folder->file("sevenpiles.gam")));
}

// The window takes keys as soon as it is shown; the game greets only when its
// start timer fires. N pressed before that deals right after the welcome.
TEST_F(SevenpilesForm, AKeyPressedBeforeTheWelcomeIsHandledAfterIt) {
    form = std::make_unique<SevenpilesWindow>();
    Prepare(*form);
    form->Start();
    Tap('N');  // before the start timer: the welcome and its prompt first
    EXPECT_FALSE(form->tmrStart.enabled());
    const QStringList said = Said();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said[0], "Welcome to Korvane Klondike Solitaire.");
    EXPECT_EQ(said[1], "Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_EQ(said[2], "The cards are dealt. Get ready to play.");
    EXPECT_EQ(form->GameState, klondike::gs_Playing);
    EXPECT_EQ(form->History.count(), 1);
}

// Options and statistics that no game can have written: the defaults and
// zeros, written back at once; every switch then goes both ways.
TEST_F(SevenpilesForm, DamagedOptionsAndStatisticsFilesAreReplaced) {
    ASSERT_TRUE(folder->write("sevenpiles.opt", {1, 1, 0, 0x26, 0, 0, 0, 0, 0, 0, 0, 0}));  // column numbers 0x26
    ASSERT_TRUE(folder->write("sevenpiles.sts", std::vector<std::uint8_t>(16, 0xFF)));
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Klondike Solitaire.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(folder->read("sevenpiles.opt"), (std::vector<std::uint8_t>{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(folder->read("sevenpiles.sts"), std::vector<std::uint8_t>(16, 0));
    Tap(VK_F7);
    EXPECT_EQ(Said(), (QStringList{"Games lost, 0.", "Games won, 0.", "Latest winning streak, 0.",
                                   "Longest winning streak, 0.", "Press F 7 again, to reset the statistics."}));
    Tap(VK_F10);
    Tap(VK_F10);
    EXPECT_EQ(Said(), (QStringList{"The column numbers option is on.", "The column numbers option is off."}));
    EXPECT_EQ(folder->read("sevenpiles.opt")[3], 0);
    Tap(VK_F10);  // pressed again in a row: switched back
    EXPECT_EQ(Said(), QStringList{"The column numbers option is on."});
    EXPECT_EQ(folder->read("sevenpiles.opt")[3], 1);
}
