// The nomination whist window driven by keys, with the recording voice.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "FormTest.h"
#include "ShellTesting.h"
#include "WhistWindow.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::trickbid;

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the global namespace
// beside QString. Moved into the unnamed namespace below, it would no longer be found, and a
// failed comparison would not show the text as a readable line.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Said() returns the lines spoken since the last call and forgets them. A bare Said() therefore
// throws away earlier speech, so that the next comparison sees only the effect of the keys after
// it.
class WhistForm : public FormTest<WhistWindow> {
protected:
    WhistForm() : FormTest(31) {}
    Whist& M() { return form->Model(); }
    std::uint8_t State() const { return form->GameState(); }
    // Enter through the cut, the deal and the bidding (South bidding as the
    // computer would) until the state wanted.
    void PlayUntil(std::uint8_t wanted) {
        // The bound turns a state that is never reached into a failed assertion instead of an
        // endless loop. If the game is already in the wanted state, no key is pressed at all.
        for (int guard = 0; guard < 400 && State() != wanted; ++guard) {
            if (State() == gs_SouthBids) {
                // Enter alone would be refused here for want of a bid, so a number has to be typed
                // first.
                TypeKeys(*form, std::to_string(M().ComputerBid()));
            }
            Tap(VK_RETURN);
        }
        // A fatal assertion inside a helper leaves only the helper. The calling test runs on, so a
        // failure here can be followed by further ones that merely result from it.
        ASSERT_EQ(State(), wanted);
    }
    // Stops at South's first card of the first hand. Whether South leads or follows depends on the
    // deal and the bidding, so callers must cope with both.
    void NewGameToSouthsTurn() {
        Tap('N');
        PlayUntil(gs_SouthPlays);
    }

};

TEST_F(WhistForm, StartWritesTheOptionsAndClosesOnlyThroughQ) {
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Nomination Whist.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    // No key has been pressed yet, so the options must have been written by the start itself. The
    // checks below read single bytes, which ties the test to the record's layout as well as to the
    // default values.
    const auto opt = folder->read("trickbid.opt");
    ASSERT_EQ(opt.size(), 68u);
    EXPECT_EQ(opt[64], 1);  // sort
    EXPECT_EQ(opt[65], 0);  // exact bidding
    EXPECT_EQ(opt[66], 1);  // cyclic trumps
    EXPECT_EQ(opt[67], 0);  // no trumps
    EXPECT_EQ(opt[24], 1);  // verbose
    // The spy must exist before close() is called, since it counts only signals sent after its
    // creation.
    QSignalSpy closed(form.get(), &ShellWindow::closed);
    form->close();
    EXPECT_EQ(Said(), QStringList{"You must use the Q key to quit the program."});
    EXPECT_EQ(closed.count(), 0);
    // With no game in progress a single Q quits; during an unsaved game the same key first asks
    // for confirmation.
    Tap('Q');
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Nomination Whist."});
}

TEST_F(WhistForm, NPressedBeforeOrWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    const QStringList started{"Welcome to Korvane Nomination Whist.",
                              "Hit N to start a new game. Hit Q to quit the program.",
                              "Hit Enter to cut for first deal."};
    // While the welcome is spoken.
    form = std::make_unique<WhistWindow>();
    // The window is started by hand here instead of through Open(), so that the test itself
    // decides when the start timer fires.
    form->Start();
    Recorder(*form).setUtteranceMs(200);
    // With 200 ms for each utterance, a key posted after 50 ms lands inside the first sentence of
    // the welcome.
    QTimer::singleShot(50, form.get(), [this] { PostKey(*form, 'N'); });
    form->tmrStart.fire();
    EXPECT_TRUE(RunEventLoopUntil([this] { return State() == gs_WaitingToCut; }, 2000));
    EXPECT_EQ(Said(), started);
    // Before the start timer has greeted.
    form = std::make_unique<WhistWindow>();
    form->Start();
    // The timer has not fired, so N itself has to bring on the greeting before its own prompt. The
    // timer must then be off, or the welcome would be spoken a second time.
    Tap('N');
    EXPECT_EQ(State(), gs_WaitingToCut);
    EXPECT_EQ(Said(), started);
    EXPECT_FALSE(form->tmrStart.enabled());
}

TEST_F(WhistForm, TheCutTheDealAndTheTypedBid) {
    Open();
    Said();
    Tap('N');
    EXPECT_EQ(Said(), QStringList{"Hit Enter to cut for first deal."});
    Tap(VK_RETURN);
    QStringList t = Said();
    ASSERT_EQ(t.size(), 5);
    EXPECT_TRUE(t[0].startsWith("You have cut: "));
    EXPECT_TRUE(t[1].startsWith("West has cut: "));
    EXPECT_TRUE(t[4].endsWith(" Hit Enter to deal 13 cards."));
    // The four cut cards lie on the table until the deal; the same loop after the next Enter
    // expects 0, an empty place, at each seat.
    for (TSeat s : tricks::kAllSeats) EXPECT_NE(form->PlayCard(s), 0);
    Tap(VK_RETURN);
    t = Said();
    // Only the last three lines are compared, because the lines before them depend on the cards
    // dealt.
    EXPECT_EQ(t.mid(t.size() - 3), (QStringList{"There are 13 tricks available.", "Trumps are clubs.",
                                                "Hit Enter to start the bidding."}));
    EXPECT_TRUE(form->TrumpsShown());
    EXPECT_EQ(form->PanelText("lblCardsInDeal"), "13");
    for (TSeat s : tricks::kAllSeats) EXPECT_EQ(form->PlayCard(s), 0);
    Tap(VK_F4, ssShift);
    EXPECT_TRUE(Said().last().startsWith("You have 13 cards consisting of "));
    PlayUntil(gs_SouthBids);
    Said();
    Tap(VK_BACK);
    EXPECT_EQ(Said(), QStringList{"Please enter your bid again."});
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Save game is not active in the middle of a round of bidding."});
    // 123456789012 is far above 2147483647, the largest 32-bit int. The bid must be refused as too
    // high, not wrap round to some small number that might be accepted.
    TypeKeys(*form, "123456789012");
    EXPECT_EQ(Said().last(), "123456789012");
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{
                          "You cannot bid more tricks than you have cards in your hand. Please enter your bid again."});
    EXPECT_EQ(State(), gs_SouthBids);
    // The refusal has also cleared the typed digits, so a second Enter finds no bid at all.
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"You haven't yet entered your bid. Please enter your bid."});
    Tap(VK_NUMPAD0 + 1);
    EXPECT_EQ(Said(), QStringList{"1"});
    Tap('Z');  // letters do nothing while South bids
    EXPECT_TRUE(Said().isEmpty());
    // The forbidden bid depends on the deal and the other bids, so 1 may or may not be allowed. If
    // it is forbidden, Enter is refused and clears the 1, and the 2 typed next stands alone
    // instead of making 12.
    const int forbidden = M().ForbiddenBid();
    if (forbidden == 1) {
        Tap(VK_RETURN);
        Said();
        Tap('2');
    }
    Tap(VK_RETURN);
    t = Said();
    ASSERT_FALSE(t.isEmpty());
    // Checks the singular and the plural wording. Only the first line is compared, since the
    // others may go on bidding after South.
    EXPECT_EQ(t[0], forbidden == 1 ? "You bid 2 tricks." : "You bid 1 trick.");
    EXPECT_EQ(form->PanelText("pnlBidSouth"), forbidden == 1 ? "2" : "1");
}

TEST_F(WhistForm, SouthsTurnKeys) {
    Open();
    NewGameToSouthsTurn();
    Said();
    Whist& m = M();
    // The deal decides who leads, so each key below has one expected answer for leading and
    // another for following.
    const bool leads = m.game.Leader == seSouth;
    Tap(VK_F3);
    if (leads) {
        EXPECT_EQ(Said(), QStringList{"It is your turn to lead to a new trick."});
    } else {
        const QStringList t = Said();
        EXPECT_EQ(t.first(), "Cards played so far: ");
        // One heading, then one line for each card already in the trick: two cards played give
        // three lines.
        EXPECT_EQ(t.size(), 1 + int(m.TrickSoFar().size()));
    }
    Tap(VK_DOWN);
    QStringList t = Said();
    if (leads) {
        EXPECT_EQ(t, QStringList{"It is your lead to the current trick."});
    } else if (m.FirstOfSuit(m.game.SuitLed)) {
        // FirstOfSuit gives a position in the hand counted from 1, and 0 when the suit is missing,
        // which is why it can serve as the condition above.
        EXPECT_EQ(m.Selected, m.FirstOfSuit(m.game.SuitLed));
    } else {
        EXPECT_EQ(t.first(), "You have no cards of the suit led.");
    }
    // Shift+Down without trumps in hand: take the clubs out of South's hand.
    auto& seat = m.game.Seats[0];
    int kept = 0;
    // Closes the gaps in place. kept never passes i, so no card is overwritten before it has been
    // looked at, and the remaining cards keep their order.
    for (int i = 0; i < seat.Count; ++i)
        if (CardSuit(seat.Cards[std::size_t(i)]) != m.game.Trumps) seat.Cards[std::size_t(kept++)] = seat.Cards[std::size_t(i)];
    seat.Count = kept;
    // The old selection could lie beyond the shortened hand. Positions count from 1, while the
    // Cards array counts from 0.
    m.Selected = 1;
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(Said(), (QStringList{"You do not have any trumps.", QString::fromStdString(GetCardName(m.Card(seSouth, 1))) + "."}));
    Tap(VK_F5);
    EXPECT_TRUE(Said().last().startsWith("You bid "));
    Tap(VK_F3, ssShift);
    EXPECT_TRUE(Said().last().endsWith("to the current trick."));
}

TEST_F(WhistForm, SaveAndRezoom) {
    Open();
    NewGameToSouthsTurn();
    // A copy, not a reference: the window and its model are destroyed before the comparison.
    const TWhistGame before = M().game;
    Said();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your current game has been saved."});
    const auto bytes = folder->read("trickbid.gam");
    ASSERT_EQ(bytes.size(), 888u);
    // The version tag is stored as a length byte, 6, followed by its six characters in bytes 1 to
    // 6. The game state comes right after it, in byte 7.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 7), "TAZ001");
    EXPECT_EQ(bytes[7], gs_SouthPlays);

    // E right after S ends at once and keeps the file.
    Tap('E');
    EXPECT_EQ(Said().first(), "Your current game has been ended.");
    EXPECT_EQ(State(), gs_None);
    EXPECT_TRUE(FileExists(folder->file("trickbid.gam")));

    // The old window goes first, so whatever the new one knows about the game must have come from
    // the disk.
    form.reset();
    Open();
    EXPECT_EQ(Said().last(), "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program.");
    Tap('R');
    const QStringList t = Said();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "Your game has been rezoomed.");
    EXPECT_EQ(t[1], "It is your turn to play a card.");
    EXPECT_EQ(State(), gs_SouthPlays);
    EXPECT_TRUE(FileExists(folder->file("trickbid.gam")));
    EXPECT_EQ(M().game.Seats[0].Cards, before.Seats[0].Cards);
    // Each card of the unfinished trick must be back on the table at some seat. If South is to
    // lead, the trick is empty and this loop checks nothing.
    for (int c : M().TrickSoFar()) {
        bool shown = false;
        for (TSeat s : tricks::kAllSeats) shown = shown || form->PlayCard(s) == c;
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(form->PanelText("pnlBidSouth"), QString::number(before.Bids[0]));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"You cannot rezoom a game, while you are playing a game.",
                                   "It is your turn to play a card."}))
        << "the refusal, then the prompt of the state the game is in";

    // The game played to its end deletes the saved file.
    for (int guard = 0; guard < 2000 && State() != gs_None; ++guard) {
        if (State() == gs_SouthBids) TypeKeys(*form, std::to_string(M().ComputerBid()));
        Tap(VK_RETURN);
    }
    EXPECT_EQ(State(), gs_None);
    EXPECT_FALSE(FileExists(folder->file("trickbid.gam")));
    const auto opt = folder->read("trickbid.opt");
    EXPECT_EQ(opt[28], 1);  // one game played
}

TEST_F(WhistForm, BadSavedGames) {
    Open();
    Tap('N');
    PlayUntil(gs_HandDealt);
    Tap('S');
    auto bytes = folder->read("trickbid.gam");
    // The tag stays valid and only a card is impossible, so the fault shows up when R reads the
    // game, not at the start. The prompt goes on offering R, as the saved game is kept.
    bytes[216 + 8] = 99;  // South's first card
    EXPECT_TRUE(folder->write("trickbid.gam", bytes));
    form.reset();
    Open();
    Said();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!",
                                   "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(State(), gs_None);

    // The tag now reads XAZ001. It is judged at the start, before R is pressed, and this time the
    // saved game is deleted.
    bytes[1] = 'X';  // another version
    EXPECT_TRUE(folder->write("trickbid.gam", bytes));
    form.reset();
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Nomination Whist.",
                                   "Your saved game is in an older format and cannot be opened.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_FALSE(FileExists(folder->file("trickbid.gam")));
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
}

TEST_F(WhistForm, Confirmations) {
    Open();
    Tap('N');
    Tap(VK_RETURN);
    Said();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit without saving your game? Hit Q again to Quit. Hit "
                                  "Escape to continue playing."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said().first(), "Quit program cancelled. Continue playing.");
    // N in the middle of a game also waits for an answer. Escape must leave the game as it was,
    // here still waiting for the deal.
    Tap('N');
    Said();
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList{"Continue playing. "});
    EXPECT_EQ(State(), gs_WaitingToDeal);
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"Do you really want to end the current game without saving? Hit E again to end. Hit "
                                  "Escape to continue playing."});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"End game cancelled. Continue playing.",
                                   QString::fromStdString(M().StatePrompt(gs_WaitingToDeal, true))}));
    // The earlier Escape withdrew the first request, so E has to be pressed twice again from the
    // beginning.
    Tap('E');
    Said();
    Tap('E');
    EXPECT_EQ(Said(), (QStringList{"Your current game has been ended.",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"You are not playing a game, so you cannot end it."});
}

TEST_F(WhistForm, OptionsAndStatistics) {
    Open();
    Said();
    Tap(VK_F10);
    EXPECT_EQ(Said(), QStringList{"The trumps generation option is set to cyclic."});
    // The first F10 only told the setting; pressing it again changes it. The new value is on disk
    // at once, with byte 66 going from 1 to 0.
    Tap(VK_F10);
    EXPECT_EQ(Said(), QStringList{"The trumps generation option is set to random."});
    EXPECT_EQ(folder->read("trickbid.opt")[66], 0);
    Tap(VK_F10, ssShift);
    Tap(VK_F11);
    EXPECT_EQ(Said(), (QStringList{"No Trumps is not allowed.", "The exact bidding option is off."}));
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"Which statistics do you want to hear? Enter P for Personal, or G for General. Hit "
                                  "Escape to cancel. "});
    Tap('P');
    EXPECT_EQ(Said(), (QStringList{"Here are your personal statistics. You haven't played any games yet! ",
                                   "Hit N to start a new game. Hit Q to quit the program."}));
    Tap('Z', ssCtrl);
    EXPECT_EQ(Said(), QStringList{"This key is not used by KV Nomination Whist."});
    Tap(VK_F1, ssCtrl);
    EXPECT_EQ(Said(), QStringList{"Hit F 1 to display the KV Nomination Whist reference manual."});
    Tap(VK_F7, ssShift);
    Said();
    Tap('G');
    EXPECT_EQ(Said().first(), "The general statistics have been reset.");
    Tap(VK_F6, ssShift);
    EXPECT_EQ(Said(), QStringList{"This is KV Nomination Whist version 1.0a"});
}

TEST_F(WhistForm, OptionsWithStatisticsNoGameGivesAreReplacedByTheDefaults) {
    TOptions damaged = WithDesignSizes(TOptions{});
    damaged.Personal = {3, 1, 900, 900, 1500};
    // Differs from the default of 1 on purpose. Reading 1 later proves that the whole record was
    // replaced, not just its statistics.
    damaged.CyclicTrumps = 0;
    const RecordBuffer bytes = damaged.write();
    EXPECT_TRUE(folder->write("trickbid.opt", {bytes.bytes().begin(), bytes.bytes().end()}));
    Open();
    const auto opt = ReadRecordFile(folder->file("trickbid.opt"), TOptions::kSize);
    ASSERT_TRUE(opt);
    const auto o = TOptions::read(*opt);
    ASSERT_TRUE(o) << "written back with the defaults";
    EXPECT_EQ(o->Personal, TGameStatistics{});
    EXPECT_EQ(o->CyclicTrumps, 1);
    Said();
    Tap(VK_F7);
    Tap('P');
    EXPECT_EQ(Said().mid(1, 1), QStringList{"Here are your personal statistics. You haven't played any games yet! "});
}

TEST_F(WhistForm, KeysDuringTheComputersTurns) {
    Open();
    Tap('N');
    PlayUntil(gs_SouthPlays);
    // Speech now takes time, which gives the posted keys a moment to arrive while the cards are
    // being played.
    Recorder(*form).setUtteranceMs(15);
    Said();
    // Keys arrive while South's card and the computers' cards are played.
    for (int key : {int('Q'), int('N'), int('E'), int('S'), VK_F2, VK_RETURN}) PostKey(*form, key);
    Tap(VK_RETURN);
    RunEventLoop(100);
    const QStringList t = Said();
    Recorder(*form).setUtteranceMs(0);
    // One Enter played one card; Q, N and E did nothing.
    EXPECT_EQ(M().Count(seSouth), 12);
    EXPECT_TRUE(State() == gs_SouthPlays || State() == gs_SouthBids) << int(State());
    for (const QString& line : t) EXPECT_FALSE(line.startsWith("Do you really")) << line.toStdString();
    EXPECT_TRUE(t.contains("Save is not active when a computer player is playing."));
    bool repeated = false;  // F2 said the last text again
    for (int i = 1; i < t.size(); ++i) repeated = repeated || t[i] == t[i - 1];
    EXPECT_TRUE(repeated);
}

// A refused bid or card leaves South to act: keys typed while the refusal
// is spoken are South's, not dropped as keys of the computers' turns.
TEST_F(WhistForm, KeysWhileARefusalIsSpokenAreKept) {
    Open();
    Tap('N');
    PlayUntil(gs_SouthBids);
    // Finds the lowest bid allowed. It must stay a single digit, because it is typed below as one
    // key.
    int bid = 0;
    while (!M().BidAllowed(bid)) ++bid;
    // 99 is more than any hand holds, so the Enter tapped below is certain to be refused.
    TypeKeys(*form, "99");
    Recorder(*form).setUtteranceMs(15);
    Said();
    PostKey(*form, '0' + bid);
    PostKey(*form, VK_RETURN);
    Tap(VK_RETURN);
    RunEventLoop(100);
    const QStringList t = Said();
    Recorder(*form).setUtteranceMs(0);
    EXPECT_EQ(t.value(0), "You cannot bid more tricks than you have cards in your hand. Please enter your bid again.");
    EXPECT_TRUE(t.contains(bid == 1 ? QString("You bid 1 trick.") : QString("You bid %1 tricks.").arg(bid)))
        << t.join(" | ").toStdString();

    // Play on until South must follow suit and holds a card of another suit.
    int count = 0, wrong = 0;
    for (int guard = 0; guard < 100 && !wrong; ++guard) {
        if (State() != gs_SouthPlays) PlayUntil(gs_SouthPlays);
        count = M().Count(seSouth);
        // A leader may play any suit, so a card can be refused only when someone else has led.
        if (M().game.Leader != seSouth)
            for (int p = 1; p <= count && !wrong; ++p)
                if (!M().CanPlayCard(CardSuit(M().Card(seSouth, p)))) wrong = p;
        if (!wrong) Tap(VK_RETURN);  // the suggested card follows suit
    }
    ASSERT_NE(wrong, 0);
    // Replaces the suggested card by the one that breaks suit, so that Enter meets a refusal.
    M().SelectCard(wrong, true);
    Recorder(*form).setUtteranceMs(15);
    Said();
    PostKey(*form, VK_UP);
    Tap(VK_RETURN);
    RunEventLoop(100);
    const QStringList u = Said();
    Recorder(*form).setUtteranceMs(0);
    // The refused card must still be in the hand.
    EXPECT_EQ(M().Count(seSouth), count);
    // Up said the selected card once more after the refusal and the prompt.
    ASSERT_GE(u.size(), 2);
    EXPECT_EQ(u.last(), u[u.size() - 2]) << u.join(" | ").toStdString();
}

}  // namespace
