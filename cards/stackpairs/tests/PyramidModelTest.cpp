/*
 * Puts a PyramidGame through deals, removals, talon turns, undo, reports and saved records without
 * opening a window. A Fixture joins the game to a VoiceLog, which gathers sounds and spoken lines,
 * and to a Table, which takes the calls meant for the window. Many tests clear the dealt table,
 * put down the few cards they need and call Settle so that the counts add up to 52 again. They
 * then make a move and compare the log and the game record with what play should give. The log
 * gathers until it is read out, so leftover lines are taken before the call under test.
 */
#include "PyramidModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "RecordCases.h"
#include "VoiceLog.h"

using namespace korvane;
using namespace korvane::stackpairs;
using cards::testing::VoiceLog;

namespace {

// The program's side: the state kept in the record, the calls counted.
struct Table : PyramidTable {
    // Set after construction, because the game itself needs the table first. SetGameState goes
    // through this pointer, so it must be set before a call that changes the state.
    PyramidGame* game = nullptr;
    int gameOverTimers = 0;
    int optionsSaved = 0;
    int attached = 0;
    void DrawLayout() override {}
    void AttachCardPictures() override { ++attached; }
    void ShowScore() override {}
    void ShowCounts() override {}
    // The state goes into the game record itself, as PyramidWindow::StateStored does, so record
    // comparisons and saved games include it.
    void SetGameState(std::uint8_t s) override { game->game.State = s; }
    // Only counts: GameOver does not follow by itself here, so a test that wants the end of the
    // game calls it by hand.
    void StartGameOverTimer() override { ++gameOverTimers; }
    void SaveStatistics() override { ++optionsSaved; }
};

// A dealt game ready for play. The members' order matters: voice and table are built before the
// game, which takes references to both.
struct Fixture {
    VoiceLog voice;
    Table table;
    PyramidGame g{voice, table};
    Random rng{7};

    // The difficulty must be in Options before NewGame, which carries it into the game record. The
    // final take drops the start announcement, so a test's log begins with its own moves.
    explicit Fixture(std::uint8_t difficulty = kEasier) {
        table.game = &g;
        g.Options.Difficulty = difficulty;
        g.InitDeck(rng);
        g.NewGame(rng);
        voice.take();
    }

    // An empty table in play: every card discarded but those placed.
    void Clear() {
        // Switches off the presence flags but leaves the old ranks and suits in the cells. The
        // cursor, the score and the undo history also stay as dealt: the cursor at (7,1), the
        // score at 100 and one snapshot in the history.
        for (auto& c : g.game.Pyramid) c.Present = 0;
        g.game.TalonCount = g.game.WasteCount = 0;
        g.game.Held = pileNone;
        g.game.Focus = pilePyramid;
    }
    // Overwrites whatever lies at the place. Ranks run from 1 for the ace to 13 for the king, and
    // the discard count is left for Settle to put right.
    void Put(Place p, int rank, int suit = cards::Spades) {
        g.game.cell(p) = {1, {rank, suit}};
    }
    // The slots count from 1 and the last card listed becomes the top: {4, 1}, {13, 2} leaves the
    // king on top of the 4.
    void Talon(std::initializer_list<TCard> cs) {
        g.game.TalonCount = 0;
        for (const TCard& c : cs) g.game.talon(++g.game.TalonCount) = c;
    }
    void Waste(std::initializer_list<TCard> cs) {
        g.game.WasteCount = 0;
        for (const TCard& c : cs) g.game.waste(++g.game.WasteCount) = c;
    }
    // Every card is placed once: the rest count as discarded.
    void Settle() {
        // Must follow the last card placed, since it is worked out from the present counts. Three
        // pyramid cards and two talon cards, for example, give 52 - 3 - 2 - 0 = 47.
        g.game.DiscardCount = 52 - g.PyramidCount() - g.game.TalonCount - g.game.WasteCount;
    }
};

// Gives the game record as bytes from offset 0, so that a test can look at single fields or
// compare two positions whole.
RecordBuffer Written(const TPyramidGame& g) {
    RecordBuffer b(TPyramidGame::kSize);
    g.write(b, 0);
    return b;
}

}  // namespace

TEST(PyramidDeal, NewGameSpeaksAndDeals) {
    Fixture f;
    Random rng(7);
    PyramidGame& g = f.g;
    g.NewGame(rng);
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"A new easier game has been started."});
    EXPECT_EQ(g.game.State, gs_Playing);
    EXPECT_EQ(g.game.Score, 100);
    EXPECT_EQ(g.game.Focus, pilePyramid);
    EXPECT_EQ(g.game.Held, pileNone);
    EXPECT_EQ(g.Active, (Place{7, 1}));
    EXPECT_EQ(g.game.TalonCount, 24);
    // The first 28 cards of the deck fill the pyramid row by row and the other 24 go to the talon
    // in deck order, which leaves the deck's last card on top.
    EXPECT_EQ(g.game.talon(24), g.game.Deck[51]);
    EXPECT_EQ(g.game.cell({1, 1}).Card, g.game.Deck[0]);
    // Rows 1 and 2 take 1 + 2 = 3 cards, so row 3 starts at Deck[3]. In the same way row 7 starts
    // at Deck[21] and ends at Deck[27].
    EXPECT_EQ(g.game.cell({3, 1}).Card, g.game.Deck[3]);
    EXPECT_EQ(g.game.cell({7, 7}).Card, g.game.Deck[27]);
    EXPECT_EQ(g.PyramidCount(), 28);
    // The deal itself is the first snapshot. Undo needs an older one beneath it to go back to, so
    // it is refused below although the history is not empty.
    EXPECT_EQ(g.History.count(), 1);

    g.SpeakScore();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"Your score so far is: 100 points."});
    g.Undo();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 1", "say: No undo information available."}));

    Fixture harder(kHarder);
    // Dealt a second time because the fixture has already thrown away the announcement of its own
    // deal.
    harder.g.NewGame(harder.rng);
    EXPECT_EQ(harder.voice.said(), std::vector<std::string>{"A new harder game has been started."});
    EXPECT_EQ(harder.g.game.Difficulty, kHarder);
}

TEST(PyramidRecord, LayoutRoundTripAndChecks) {
    Fixture f;
    const RecordBuffer b = Written(f.g.game);
    EXPECT_EQ(b.getByte(0), gs_Playing);
    // The 49 places lie row by row from offset 4, seven to a row and 16 bytes each: presence,
    // rank, suit and picture reference. So (2,1) starts at 4 + 16 * 7 = 116, and the places end at
    // 4 + 49 * 16 = 788, where the talon count follows.
    EXPECT_EQ(b.getByte(4), 1);                                     // (1,1) present
    EXPECT_EQ(b.getInteger(8), f.g.game.Deck[0].Rank);              // its card
    EXPECT_EQ(b.getInteger(16), 0);                                 // the picture reference
    EXPECT_EQ(b.getByte(4 + 16 * 7), 1);                            // (2,1)
    EXPECT_EQ(b.getByte(4 + 16 * 1 + 16), 0);                       // (1,2) never used
    EXPECT_EQ(b.getInteger(788), 24);
    // The talon's 24 slots start at 792 with 8 bytes each, rank before suit. Slot 24 is therefore
    // at 792 + 23 * 8 = 976, and the slots end at 984, where the passes are kept.
    EXPECT_EQ(b.getInteger(792 + 23 * 8), f.g.game.Deck[51].Rank);  // the talon's top
    EXPECT_EQ(b.getByte(1184), pilePyramid);
    EXPECT_EQ(b.getByte(1608), kEasier);
    EXPECT_EQ(b.getInteger(1612), 100);
    EXPECT_TRUE(TPyramidGame::Check(b, 0));
    EXPECT_EQ(TPyramidGame::read(b, 0), f.g.game);

    // One field to spoil: its offset, the wrong value, whether the field is a single byte, and the
    // words shown when the record is accepted after all.
    struct Spoil {
        std::size_t at;
        int value;
        bool byte;
        const char* what;
    };
    // Some values are out of range by themselves, such as rank 14. Others only clash with the
    // rest: 28 pyramid cards, 24 on the talon and one on the waste or among the discards make 53.
    for (const Spoil& s : {Spoil{0, 9, true, "state"}, Spoil{4 + 16 * 1, 1, true, "(1,2) present"},
                           Spoil{4, 2, true, "present 2"}, Spoil{8, 14, false, "rank 14"},
                           Spoil{788, 25, false, "talon count"}, Spoil{984, 4, false, "passes"},
                           Spoil{988, 1, false, "a waste card too many"}, Spoil{1184, 4, true, "focus"},
                           Spoil{1185, 7, true, "held"}, Spoil{1188, 1, false, "discard count"},
                           Spoil{1608, 3, true, "difficulty"}, Spoil{1616, 2, true, "cleared"}}) {
        // A fresh copy each time, so that a refusal can come from this one field and not from an
        // earlier change.
        RecordBuffer x = b;
        // The width matters: an integer written at the focus byte, 1184, would also overwrite the
        // held byte at 1185.
        s.byte ? x.setByte(s.at, static_cast<std::uint8_t>(s.value)) : x.setInteger(s.at, s.value);
        EXPECT_FALSE(TPyramidGame::Check(x, 0)) << s.what;
    }
    // A card twice: in the deck, on the table.
    for (std::size_t at : {std::size_t{1192}, std::size_t{792}}) {
        // The second card of the deck or of the talon is copied over the first, rank and suit. The
        // counts still add up, so the check has to look at the cards themselves to refuse this.
        RecordBuffer x = b;
        x.setInteger(at, x.getInteger(at + 8));
        x.setInteger(at + 4, x.getInteger(at + 12));
        EXPECT_FALSE(TPyramidGame::Check(x, 0)) << at;
    }
}

TEST(PyramidRemoval, RefusalsChangeNothing) {
    // The set function runs on a table where the ace at (7,1) lies alone under the cursor, the
    // focus is on the pyramid and nothing is held. It changes only what its case needs.
    struct Case {
        const char* what;
        std::function<void(Fixture&)> set;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a solitary queen on the talon",
         [](Fixture& f) {
             f.Talon({{12, 1}});
             f.g.game.Focus = pileTalon;
         },
         "You cannot discard a solitary Queen."},
        {"not thirteen",
         [](Fixture& f) {
             // Replaces the ace, so the cursor's 8 and the held 4 make 12.
             f.Put({7, 1}, 8);
             f.Put({7, 2}, 4);
             f.g.game.Held = pilePyramid;
             f.g.Held = {7, 2};
         },
         "Card ranks do not total 13."},
        {"a covered card",
         [](Fixture& f) {
             // The ranks are right, 8 and the talon's 5 making 13, so the refusal comes from the
             // cover alone: (7,1) and (7,2) both lie on (6,1).
             f.Put({6, 1}, 8);
             f.Put({7, 2}, 5);
             f.g.Active = {6, 1};
             f.Talon({{5, 2}});
             f.g.game.Held = pileTalon;
         },
         "You cannot discard a card unless it is completely exposed."},
        {"a covered king",
         [](Fixture& f) {
             // A king goes without a partner, but it too must be free, and the ace at (7,1) still
             // lies on it.
             f.Put({6, 1}, 13);
             f.g.Active = {6, 1};
         },
         "You cannot discard a card unless it is completely exposed."},
        {"held and active the same",
         [](Fixture& f) {
             // Pile cards are known by their pile alone, so holding the talon's card with the
             // focus on the talon makes both cards the same one.
             f.Talon({{5, 1}});
             f.g.game.Held = pileTalon;
             f.g.game.Focus = pileTalon;
         },
         "The held card and the active card cannot be one and the same."},
        {"talon and waste not thirteen",
         [](Fixture& f) {
             // Both cards are pile tops and so free to go, but 5 and 7 make only 12.
             f.Talon({{5, 1}});
             f.Waste({{7, 1}});
             f.g.game.Held = pileWaste;
             f.g.game.Focus = pileTalon;
         },
         "Card ranks do not total 13."},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Clear();
        // Put down before the case is set up, so that a case can replace it or use it as the cover
        // on (6,1).
        f.Put({7, 1}, 1);
        c.set(f);
        f.Settle();
        // Taken after Settle, so that the discard count is part of the comparison.
        const RecordBuffer before = Written(f.g.game);
        const int undo = f.g.History.count();
        // Despite its name this call tries the removal: the active card together with the held
        // one, or a king by itself.
        f.g.CheckPyramidCleared();
        EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 1", "say: " + c.text})) << c.what;
        EXPECT_EQ(Written(f.g.game).bytes(), before.bytes()) << c.what;
        // A snapshot stored for a refused move would make the next Undo return to the very same
        // position.
        EXPECT_EQ(f.g.History.count(), undo) << c.what;
    }
}

TEST(PyramidRemoval, PairScoresAndUndoCostsAPoint) {
    Fixture f;
    f.Clear();
    f.Put({7, 1}, 8, cards::Hearts);
    f.Put({7, 3}, 5, cards::Clubs);
    f.Put({6, 1}, 2);
    f.Talon({{1, 1}, {9, 2}});
    f.Settle();
    // Drops the snapshot of the deal and stores the table just built, so that Undo comes back to
    // these cards and not to the dealt pyramid.
    f.g.History.clear();
    f.g.PushUndo();
    f.g.Active = {7, 1};
    f.g.ToggleHeldCard();
    EXPECT_EQ(f.voice.take(), std::vector<std::string>{"sound: 3"});
    f.g.Held = {7, 1};
    f.g.MoveRight();  // (7,2) is gone: to (7,3)
    EXPECT_EQ(f.g.Active, (Place{7, 3}));
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"5 of Clubs exposed."});
    f.g.CheckPyramidCleared();
    // The cursor's card is gone: the first card from the foot takes its
    // place and is spoken.
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 2", "wait: 5 and 8 discarded.",
                                                        "say: 2 of Spades exposed."}));
    // A removal brings 20 points, so the starting 100 becomes 120.
    EXPECT_EQ(f.g.game.Score, 120);
    EXPECT_EQ(f.g.game.Held, pileNone);
    EXPECT_EQ(f.g.Active, (Place{6, 1}));
    EXPECT_EQ(f.g.game.Focus, pilePyramid);
    f.g.Undo();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"Back."});
    // Undo does not bring back the old 100. It keeps the score reached and takes one point for the
    // undo, 120 - 1 = 119.
    EXPECT_EQ(f.g.game.Score, 119);
    EXPECT_TRUE(f.g.Present({7, 1}));
    EXPECT_TRUE(f.g.Present({7, 3}));
    EXPECT_EQ(f.g.Active, (Place{7, 1}));
}

TEST(PyramidRemoval, PilesAndKings) {
    Fixture f;
    f.Clear();
    f.Put({7, 1}, 3);
    f.Talon({{4, 1}, {13, 2}});
    f.Waste({{6, 1}, {7, 3}});
    f.Settle();
    // With nothing held, the king on top of the talon goes by itself, and the 4 beneath it becomes
    // the new top.
    f.g.game.Focus = pileTalon;
    f.g.CheckPyramidCleared();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 2", "wait: King discarded.",
                                                        "wait: 4 of Clubs revealed in talon."}));
    EXPECT_EQ(f.g.game.Score, 120);
    // Talon 4 held, waste top 7: not 13; then the pyramid's 3 is not either.
    f.g.ToggleHeldCard();
    // The talon stays held while the focus moves to the waste, which offers the two pile tops as a
    // pair: 4 and 7 make 11.
    f.g.game.Focus = pileWaste;
    f.voice.take();
    f.g.CheckPyramidCleared();
    EXPECT_EQ(f.voice.last(), "Card ranks do not total 13.");
    // A 6 on the talon: 6 and 7 from the two piles.
    f.g.game.talon(1) = {6, 4};
    // What is held is the talon and not a particular card, so the 6 just written into slot 1 is
    // now the held card, and 6 + 7 = 13.
    f.voice.take();
    f.g.CheckPyramidCleared();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 2", "wait: 6 and 7 discarded.",
                                                        "wait: The talon is empty.",
                                                        "wait: 6 of Clubs revealed in waste."}));
    // The waste still has its 6, so the focus can stay there although the talon has run out.
    EXPECT_EQ(f.g.game.Focus, pileWaste);
    // The talon emptied by a removal is no pass.
    EXPECT_EQ(f.g.game.Passes, 0);
}

// A held pile card paired with the cursor's card: the card the cursor moves
// to is heard to its end before the pile's report would cut it off.
TEST(PyramidRemoval, TheCursorsNewCardIsHeardBeforeThePileReport) {
    Fixture f;
    f.Clear();
    f.Put({1, 1}, 2, cards::Clubs);
    f.Put({2, 1}, 5, cards::Clubs);
    f.Put({2, 2}, 6, cards::Hearts);
    f.Talon({{1, 1}, {8, 2}});
    f.Settle();
    f.g.game.Focus = pileTalon;
    f.g.ToggleHeldCard();
    f.g.game.Focus = pilePyramid;
    // The cursor's 5 and the held 8 make 13. With (2,1) gone the cursor goes to (2,2), since that
    // card still covers (1,1).
    f.g.Active = {2, 1};
    f.voice.take();
    f.g.CheckPyramidCleared();
    // The exposed card is a wait line here because the pile's report comes after it. In
    // PairScoresAndUndoCostsAPoint nothing follows, and the same kind of line is a say line.
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 2", "wait: 5 and 8 discarded.",
                                                        "wait: 6 of Hearts exposed.",
                                                        "wait: Ace of Clubs revealed in talon."}));
}

TEST(PyramidTalon, TurningAndPasses) {
    Fixture f;
    PyramidGame& g = f.g;
    const TCard top = g.game.talon(24);
    const TCard next = g.game.talon(23);
    g.TurnTalonCard();
    EXPECT_EQ(f.voice.said(), (std::vector<std::string>{cards::GetCardName(top) + " moved to waste.",
                                                        cards::GetCardName(next) + " revealed."}));
    // Turning a talon card costs a point: 100 - 1 = 99.
    EXPECT_EQ(g.game.Score, 99);
    EXPECT_EQ(g.game.WasteCount, 1);
    g.ReplenishTalon();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{
                                  "sound: 1", "say: You cannot replenish the talon, when the talon is not empty."}));
    // Through the talon three times.
    for (int pass = 1; pass <= 3; ++pass) {
        while (g.game.TalonCount > 0) g.TurnTalonCard();
        // A pass is counted when the last talon card is turned, before the talon is replenished.
        // The first round turns only 23 cards here, as one was turned above.
        EXPECT_EQ(g.game.Passes, pass);
        EXPECT_EQ(f.voice.last(), "The talon is empty.");
        f.voice.take();
        // No replenishing after the third pass, so that all 24 cards are still on the waste for
        // the refusal below.
        if (pass < 3) {
            g.ReplenishTalon();
            EXPECT_EQ(f.voice.take()[0], "wait: The talon has been replenished.");
            // Turned over: the first card turned is on top again.
            EXPECT_EQ(g.game.talon(24), top);
            EXPECT_EQ(g.game.WasteCount, 0);
        }
    }
    EXPECT_EQ(g.game.WasteCount, 24);
    // The talon is empty, which would otherwise allow it, so the refusal comes from the three
    // passes already made.
    g.ReplenishTalon();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{
                                  "sound: 1", "say: You have reached your maximum passes through the talon."}));
    g.TurnTalonCard();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 1", "say: The talon is empty."}));
}

TEST(PyramidTalon, TurningReleasesAHeldPileCardAndMovesAnEmptyFocus) {
    Fixture f;
    PyramidGame& g = f.g;
    f.Clear();
    f.Put({7, 1}, 2);
    // One card only, so a single turn both moves the held card away and empties the pile that has
    // the focus.
    f.Talon({{9, 1}});
    f.Settle();
    g.game.Focus = pileTalon;
    g.ToggleHeldCard();
    g.TurnTalonCard();
    // The hold belonged to the talon's top card, which now lies on the waste. Had it stayed, it
    // would point at an empty pile.
    EXPECT_EQ(g.game.Held, pileNone);
    EXPECT_EQ(g.game.Focus, pileWaste);  // the talon is empty now
    EXPECT_EQ(g.game.Passes, 1);
}

TEST(PyramidSearch, FindAndKingRefusals) {
    Fixture f;
    // Straight after the deal nothing is held, so there is no rank to look for.
    f.g.FindPairingCard();
    EXPECT_EQ(f.voice.take(),
              (std::vector<std::string>{"sound: 1", "say: To find a paired card, there must be a held card."}));
    f.Clear();
    f.Put({7, 1}, 13);
    f.Put({6, 1}, 13, cards::Hearts);
    f.Put({7, 3}, 4);
    f.g.Active = {7, 1};
    f.g.ToggleHeldCard();
    f.g.Held = {7, 1};
    f.voice.take();
    // A king already makes 13 alone and would need a partner of rank 0, so the search is refused
    // at once.
    f.g.FindPairingCard();
    EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 1", "say: A King cannot be paired with another card."}));
    f.g.game.Held = pileNone;
    f.g.game.cell({7, 1}).Present = 0;
    f.g.Active = {7, 3};
    f.g.GoToKing();  // (6,1) is covered by nothing now that (7,1) and (7,2) are gone
    EXPECT_EQ(f.g.Active, (Place{6, 1}));
    // With the last king gone the search fails, and GoToKing says so.
    f.g.game.cell({6, 1}).Present = 0;
    f.voice.take();
    f.g.GoToKing();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"There is no exposed King."});
}

TEST(PyramidSearch, FindFollowsTheFocusOrder) {
    Fixture f;
    f.Clear();
    f.Put({7, 1}, 9);
    f.Put({7, 4}, 4, cards::Hearts);  // a partner right of the cursor
    f.Put({7, 6}, 4, cards::Clubs);
    f.Put({7, 2}, 4, cards::Diamonds);
    f.Talon({{4, 4}});
    f.Waste({{4, 3}});
    f.Settle();
    // The 9 at (7,1) is held, so every 4 on the table is a partner. The cursor then goes to a 10
    // at (7,3), which does not pair and has partners on both sides.
    f.g.Active = {7, 1};
    f.g.ToggleHeldCard();
    f.g.Held = {7, 1};
    f.g.Active = {7, 3};
    f.g.game.cell({7, 3}) = {1, {10, 1}};
    f.voice.take();
    // Pyramid focus: the rest of the cursor's row first.
    f.g.FindPairingCard();
    // The search goes right from the cursor, so it finds (7,4) and not the 4 at (7,2) behind it.
    EXPECT_EQ(f.g.Active, (Place{7, 4}));
    // Talon focus: the waste top first.
    f.g.game.Focus = pileTalon;
    f.g.FindPairingCard();
    EXPECT_EQ(f.g.game.Focus, pileWaste);
    EXPECT_EQ(f.voice.last(), "4 of Hearts: Waste.");
    // Waste focus: the pyramid from its foot.
    f.g.FindPairingCard();
    EXPECT_EQ(f.g.game.Focus, pilePyramid);
    // Row 7 is searched from its left end, which gives (7,2). The talon's 4 would pair as well,
    // but the pyramid comes before it.
    EXPECT_EQ(f.g.Active, (Place{7, 2}));
    // Nothing left to pair.
    for (Place p : {Place{7, 2}, Place{7, 4}, Place{7, 6}}) f.g.game.cell(p).Present = 0;
    f.g.game.TalonCount = f.g.game.WasteCount = 0;
    f.voice.take();
    f.g.FindPairingCard();
    // Finding nothing is an answer and not a refused command, so sound 1 is not played.
    EXPECT_EQ(f.voice.take(),
              std::vector<std::string>{"say: There is no available card to pair with the held card."});
}

TEST(PyramidRemoval, EasierPairsACardWithTheOneLyingOnIt) {
    for (std::uint8_t difficulty : {kEasier, kHarder}) {
        Fixture f(difficulty);
        f.Clear();
        // The 5 at (7,1) is the only card lying on this 8, and the two make 13. Whether the cover
        // may serve as the partner is what the two difficulties decide differently.
        f.Put({6, 1}, 8);
        f.Put({7, 1}, 5);
        f.Put({5, 1}, 3);
        f.Settle();
        f.g.Active = {6, 1};
        f.g.ToggleHeldCard();
        f.g.Held = {6, 1};
        f.g.Active = {7, 1};
        f.voice.take();
        f.g.CheckPyramidCleared();
        if (difficulty == kEasier) {
            // Both cards leave together, which frees the 3 at (5,1), and the cursor goes there.
            EXPECT_EQ(f.voice.take(), (std::vector<std::string>{"sound: 2", "wait: 5 and 8 discarded.",
                                                                "say: 3 of Spades exposed."}));
        } else {
            EXPECT_EQ(f.voice.take(),
                      (std::vector<std::string>{
                          "sound: 1", "say: You cannot discard a card unless it is completely exposed."}));
        }
    }
    // The lower card must itself be free: (6,1) under (5,1) is still
    // covered by (7,1).
    Fixture f;
    f.Clear();
    f.Put({5, 1}, 8);
    f.Put({6, 1}, 5);
    f.Put({7, 1}, 1);
    f.Settle();
    f.g.Active = {5, 1};
    f.g.ToggleHeldCard();
    f.g.Held = {5, 1};
    f.g.Active = {6, 1};
    // The ranks 5 and 8 would do and the game is an easier one, so only the ace at (7,1) stands in
    // the way.
    EXPECT_FALSE(f.g.CardsCanPair({6, 1}, {5, 1}));
    f.voice.take();
    f.g.CheckPyramidCleared();
    EXPECT_EQ(f.voice.last(), "You cannot discard a card unless it is completely exposed.");
}

TEST(PyramidEnd, AllCardsRemovedWinsWithTheBonus) {
    for (std::uint8_t difficulty : {kEasier, kHarder}) {
        Fixture f(difficulty);
        f.Clear();
        f.Put({1, 1}, 13);
        // Counts 51 cards as discarded, so the king at the apex is the 52nd.
        f.Settle();
        f.g.Active = {1, 1};
        f.g.game.Score = 400;
        f.g.CheckPyramidCleared();
        EXPECT_EQ(f.voice.said(), (std::vector<std::string>{
                                      "King discarded.", "You have cleared the Pyramid.",
                                      "You have removed all 52 cards, and have been awarded a bonus of 100 points."}));
        // The 400 points grow by 20 for the king and 100 for the bonus.
        EXPECT_EQ(f.g.game.Score, 520);
        // The removal only starts the timer and does not run GameOver itself, so the closing lines
        // are spoken later.
        EXPECT_EQ(f.table.gameOverTimers, 1);
        // A further Enter before the timer removes nothing and adds nothing.
        f.g.CheckPyramidCleared();
        EXPECT_EQ(f.g.game.Score, 520);
        EXPECT_EQ(f.table.gameOverTimers, 1);
        f.voice.take();
        // Done by hand in place of the timer, which the test's table only counts.
        f.g.GameOver();
        // No score is on record yet for this difficulty, so 520 beats both the previous highest
        // and the highest ever.
        EXPECT_EQ(f.voice.said(), (std::vector<std::string>{
                                      "Your final score for the game is 520.",
                                      "Congratulations! You have won this game.",
                                      "Congratulations! Not only have you beaten your previous highest score, but you "
                                      "have beaten your highest score ever!"}));
        const auto& s = f.g.Options.StatisticsOf(difficulty);
        EXPECT_EQ(s.Played, 1);
        EXPECT_EQ(s.Won, 1);
        EXPECT_EQ(s.ScoreSum, 520);
        // The difficulties keep separate statistics, and this game must not show up in the other
        // one's.
        EXPECT_EQ(f.g.Options.StatisticsOf(difficulty == kEasier ? kHarder : kEasier).Played, 0);
        EXPECT_EQ(f.g.game.State, gs_GameOver);
        EXPECT_EQ(f.table.optionsSaved, 1);
        EXPECT_EQ(f.g.game.Score, 0);  // the table cleared
    }
}

TEST(PyramidEnd, EasierIsWonOnceThePyramidIsEmpty) {
    for (std::uint8_t difficulty : {kEasier, kHarder}) {
        Fixture f(difficulty);
        f.Clear();
        f.Put({1, 1}, 13);
        // The ace left on the talon keeps the count of removed cards at 51, so the pyramid is
        // cleared without the bonus or the timer.
        f.Talon({{1, 1}});
        f.Settle();
        f.g.Active = {1, 1};
        f.g.CheckPyramidCleared();
        EXPECT_EQ(f.voice.said(), (std::vector<std::string>{"King discarded.", "You have cleared the Pyramid."}));
        EXPECT_EQ(f.table.gameOverTimers, 0);  // the game goes on until E
        // An easier game needs only the empty pyramid. A harder one also needs the talon and the
        // waste to be gone.
        EXPECT_EQ(f.g.GameWon(), difficulty == kEasier);
        f.g.FocusPyramid();
        EXPECT_EQ(f.voice.said(), std::vector<std::string>{"The pyramid is empty. Focus not swtiched."});
        f.g.GameOver();
        // The first line gives the final score, so the verdict is the second one.
        EXPECT_EQ(f.voice.said()[1], difficulty == kEasier ? "Congratulations! You have won this game."
                                                           : "Unfortunately you did not win this game.");
    }
}

TEST(PyramidUndo, FiftySnapshotsAtMost) {
    Fixture f;
    PyramidGame& g = f.g;
    // 50 moves after the deal: the 51st snapshot drops the dealt position.
    for (int i = 0; i < 24; ++i) g.TurnTalonCard();
    g.ReplenishTalon();
    for (int i = 0; i < 24; ++i) g.TurnTalonCard();
    g.ReplenishTalon();
    // Two rounds of 24 turns and one replenishing make 50 moves. With the deal that is 51
    // positions, one more than the history keeps.
    EXPECT_EQ(g.History.count(), 50);
    EXPECT_EQ(g.History.slot(1).Game.TalonCount, 23);  // after the first turn
    f.voice.take();
    int undone = 0;
    // Runs past the end of the history on purpose: the later calls must be refused without
    // changing the position.
    for (int i = 0; i < 60; ++i) {
        g.Undo();
        if (f.voice.last() == "Back.") ++undone;
        f.voice.take();
    }
    // Fifty snapshots allow 49 steps back, because the oldest has nothing beneath it.
    EXPECT_EQ(undone, 49);
    EXPECT_EQ(g.game.TalonCount, 23);
}

TEST(PyramidCursor, MovesAndTheirLimits) {
    Fixture f;
    PyramidGame& g = f.g;
    struct Case {
        Place from;
        // A pointer to the member function, so that one loop can run the different cursor moves.
        void (PyramidGame::*move)();
        Place to;
        bool limit;
    };
    // The full dealt pyramid, then (6,1) and (7,2) removed.
    g.game.cell({6, 1}).Present = 0;
    g.game.cell({7, 2}).Present = 0;
    // A card at (r,c) is covered by (r+1,c) and (r+1,c+1). With (6,1) gone, down from (5,1)
    // therefore lands on (6,2), and moves along row 7 step over the gap at (7,2).
    const std::vector<Case> cases = {
        {{7, 1}, &PyramidGame::MoveLeft, {7, 1}, true},
        {{7, 7}, &PyramidGame::MoveRight, {7, 7}, true},
        {{7, 1}, &PyramidGame::MoveRight, {7, 3}, false},
        {{7, 3}, &PyramidGame::MoveLeft, {7, 1}, false},
        {{7, 1}, &PyramidGame::MoveDown, {7, 1}, true},
        {{1, 1}, &PyramidGame::MoveUp, {1, 1}, true},
        {{6, 2}, &PyramidGame::MoveUp, {5, 2}, false},
        {{5, 1}, &PyramidGame::MoveDown, {6, 2}, false},
        {{7, 3}, &PyramidGame::PreviousExposed, {7, 1}, false},
        {{7, 1}, &PyramidGame::NextExposed, {7, 3}, false},
        {{7, 7}, &PyramidGame::NextExposed, {7, 7}, true},
        {{7, 1}, &PyramidGame::PreviousExposed, {7, 1}, true},
    };
    for (const Case& c : cases) {
        g.Active = c.from;
        f.voice.take();
        (g.*c.move)();
        EXPECT_EQ(g.Active, c.to) << c.from.row << "," << c.from.col;
        // Sound 0 marks the end of the cursor's way, as against sound 1 for a refused command. It
        // must stay silent when the cursor does move.
        EXPECT_EQ(f.voice.has("sound: 0"), c.limit) << c.from.row << "," << c.from.col;
    }
    // Up from (r,1) with (r-1,1) gone does nothing and plays nothing.
    g.game.cell({5, 1}).Present = 0;
    // Put back so that the cursor can stand on it, with the only card above it, (5,1), now gone.
    g.game.cell({6, 1}).Present = 1;
    g.Active = {6, 1};
    f.voice.take();
    g.MoveUp();
    EXPECT_EQ(g.Active, (Place{6, 1}));
    EXPECT_TRUE(f.voice.take().empty());
    // Moves need the focus on the pyramid.
    g.game.Focus = pileTalon;
    g.MoveRight();
    EXPECT_EQ(g.Active, (Place{6, 1}));
}

TEST(PyramidReports, SpokenReports) {
    Fixture f;
    f.Clear();
    f.Put({7, 1}, 1, cards::Hearts);
    f.Put({7, 2}, 10, cards::Clubs);
    // Covered by the ace and the 10, so the queen is missing from the exposed cards but still
    // counts among the four left in the pyramid.
    f.Put({6, 1}, 12, cards::Diamonds);
    f.Put({7, 5}, 11);
    f.Talon({{2, 1}});
    f.Settle();
    f.g.SpeakExposedCards();
    f.g.SpeakPileCounts();
    // Turns on the short wording: the same counts are then spoken without "Cards left in".
    f.voice.verbose = false;
    f.g.SpeakPileCounts();
    f.g.SpeakTalonAndWaste();
    // A covered card can still be the cursor's card, and its name is spoken as usual.
    f.g.Active = {6, 1};
    f.g.SpeakActiveCard();
    f.g.SpeakHeldCard();
    EXPECT_EQ(f.voice.said(),
              (std::vector<std::string>{
                  "The exposed cards are: Ace of Hearts. 10 of Clubs. Jack of Spades. ",
                  "Cards left in talon: 1. Cards left in waste pile: 0. Cards left in pyramid: 4.",
                  "Talon: 1. Waste pile: 0. Pyramid: 4.", "2 of Clubs: Talon. The waste pile is empty. ",
                  "Queen of Diamonds.", "There is no held card."}));
    f.g.FocusTalon();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"2 of Clubs: Talon."});  // short: no "Focus switched"
    f.g.FocusWaste();
    EXPECT_EQ(f.voice.said(), std::vector<std::string>{"The waste is empty. Focus not switched."});
    f.voice.verbose = true;
    f.g.FocusPyramid();
    EXPECT_EQ(f.voice.said(), (std::vector<std::string>{"Focus switched to the pyramid.", "Queen of Diamonds."}));
}

TEST(PyramidFiles, SavedGameAndOptions) {
    Fixture f;
    f.g.TurnTalonCard();
    // The focus is still on the pyramid after the deal and the turn, so this holds a pyramid card
    // and gives the held place in the record a meaning.
    f.g.ToggleHeldCard();
    f.g.Held = f.g.Active;
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(f.g, b);
    EXPECT_TRUE(SavedGameRecordValid(b));
    EXPECT_EQ(b.getInteger(kPositionsOffset), 7);
    // One snapshot for the deal and one for the turn. Taking a card in hand adds none.
    EXPECT_EQ(b.getInteger(kHistoryOffset), 2);

    VoiceLog voice;
    // Its game pointer stays null, so reading a saved game must not go through SetGameState.
    Table table;
    PyramidGame back(voice, table);
    ReadSavedGame(back, b);
    EXPECT_EQ(back.game, f.g.game);
    EXPECT_EQ(back.Active, f.g.Active);
    EXPECT_EQ(back.History.count(), 2);
    EXPECT_EQ(back.History.top().Game, f.g.History.top().Game);

    // The value 51 is no pyramid row and is one more than the 50 snapshots allowed. The third
    // offset skips the undo count's 4 bytes to reach the difficulty, a byte at 1608, inside the
    // first snapshot.
    for (std::size_t at : {kPositionsOffset, kHistoryOffset, kHistoryOffset + 4 + 1608}) {
        RecordBuffer x = b;
        if (at == kHistoryOffset + 4 + 1608)
            x.setByte(at, 5);  // the first snapshot's difficulty
        else
            x.setInteger(at, 51);
        EXPECT_FALSE(SavedGameRecordValid(x)) << at;
    }
    RecordBuffer held = b;
    // The held row lies 8 bytes into the positions, after the cursor's row and column. Rows count
    // from 1, so 0 is no place for a card that is held.
    held.setInteger(kPositionsOffset + 8, 0);  // a held pyramid card nowhere
    EXPECT_FALSE(SavedGameRecordValid(held));

    PyramidOptions o;
    o.Difficulty = kHarder;
    o.StatisticsOf(kHarder).Played = 3;
    const RecordBuffer ob = o.write();
    EXPECT_EQ(ob.size(), 68u);
    EXPECT_EQ(ob.getByte(24), kHarder);
    EXPECT_EQ(ob.getByte(25), 1);  // verbose
    // The statistics start at 28 with five integers for each difficulty, so the harder ones begin
    // at 28 + 20 = 48 and the record ends at 68.
    EXPECT_EQ(ob.getInteger(48), 3);
    // Asserted, because the next line looks into the result, which is empty when the record is
    // refused.
    ASSERT_TRUE(PyramidOptions::read(ob));
    EXPECT_EQ(PyramidOptions::read(ob)->StatisticsOf(kHarder).Played, 3);
    RecordBuffer bad = ob;
    bad.setByte(24, 3);
    EXPECT_FALSE(PyramidOptions::read(bad));
    // Starts again from the good record, so that the wrong difficulty cannot hide what the next
    // value does.
    bad = ob;
    bad.setInteger(32, 4);  // more won than played
    EXPECT_FALSE(PyramidOptions::read(bad));
}

// The held place means something only while a pyramid card is held: a
// saved game with anything there while nothing is held is resumed and plays
// as the one the program wrote.
TEST(PyramidFiles, TheHeldPlaceWithNothingHeldMeansNothing) {
    Fixture f;
    f.g.ToggleHeldCard();
    f.g.ToggleHeldCard();  // taken and put back: the place stays behind
    ASSERT_EQ(f.g.game.Held, pileNone);
    f.voice.take();
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(f.g, b);
    ASSERT_TRUE(SavedGameRecordValid(b));
    // None of these is a place in the pyramid. With a pyramid card held, each would make the
    // record unreadable.
    for (const Place stray : {Place{0, 0}, Place{9, 12}, Place{-1, 3}}) {
        RecordBuffer x = b;
        x.setInteger(kPositionsOffset + 8, stray.row);
        x.setInteger(kPositionsOffset + 12, stray.col);
        ASSERT_TRUE(SavedGameRecordValid(x)) << stray.row << "," << stray.col;
        Fixture other;
        ReadSavedGame(other.g, x);
        EXPECT_EQ(other.g.game, f.g.game);
        EXPECT_EQ(other.g.Active, f.g.Active);
        // The unchanged record is played alongside, so that the test compares two resumed games
        // and not fixed texts.
        Fixture same;
        ReadSavedGame(same.g, b);
        for (PyramidGame* g : {&other.g, &same.g}) {
            g->SpeakHeldCard();
            // Taking the cursor's card writes a proper held place over the stray one, which is why
            // both games agree on Held at the end.
            g->ToggleHeldCard();
            g->SpeakHeldCard();
        }
        EXPECT_EQ(other.voice.take(), same.voice.take());
        EXPECT_EQ(other.g.Held, same.g.Held);
    }
}

// Every stored number beyond what play gives makes its record unreadable:
// the options then give way to the defaults, the saved game is refused.
TEST(PyramidFiles, NumbersNoGameGivesAreRefused) {
    Fixture f;
    f.g.TurnTalonCard();
    // Without a held pyramid card the held row and column would be ignored, and wrong values there
    // would be accepted.
    f.g.ToggleHeldCard();
    f.g.Held = f.g.Active;
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(f.g, b);
    // The offsets handed over count from kGameOffset, so the history's offset is brought down to
    // that base. The 4 steps over the undo count to the first snapshot.
    const std::size_t firstSnapshot = kHistoryOffset + 4 - kGameOffset;
    korvane::testing::ExpectExtremesRejected(
        b, kGameOffset,
        {{788, "talon count"}, {984, "passes"}, {988, "waste count"}, {1188, "discard count"}, {1612, "score"},
         {1620, "cursor row"}, {1624, "cursor column"}, {1628, "held row"}, {1632, "held column"},
         {kHistoryOffset - kGameOffset, "undo count"}, {firstSnapshot + 1612, "a snapshot's score"},
         {firstSnapshot + 984, "a snapshot's passes"}},
        SavedGameRecordValid);
    korvane::testing::ExpectEachRejected(b, kGameOffset,
                                         {{1188, 53, false, "a discard count past the deck"},
                                          {1612, kMostScore + 1, false, "a score above the most"},
                                          {1612, kFewestScore - 1, false, "a score below the fewest"}},
                                         SavedGameRecordValid);
    // The 52nd card removed wins the game, which ends at once; an empty
    // pyramid with cards left on the talon plays on.
    Fixture last;
    last.Clear();
    last.Put({1, 1}, 13);
    last.Settle();
    last.g.Active = {1, 1};
    RecordBuffer apex(kSavedGameSize);
    WriteSavedGame(last.g, apex);
    // In the first state all 52 cards are discarded, which no game in play shows. In the second
    // the apex is empty and one king lies on the talon, so 1 + 51 still makes 52 and the record is
    // good.
    korvane::testing::ExpectStates(apex, kGameOffset,
                                   {{"every card removed", {{4, 0, true}, {1188, 52}}},
                                    {"the pyramid empty, a card on the talon",
                                     {{4, 0, true}, {788, 1}, {792, 13}, {796, 4}, {1188, 51}}, true}},
                                   SavedGameRecordValid);

    PyramidOptions o;
    o.NormalWidth = o.ActualWidth = 500;
    o.NormalHeight = o.ActualHeight = 400;
    // The fields are played, won, highest, highest ever and sum. The sum may be negative, as in
    // the second set.
    o.Statistics[0] = {3, 1, 180, 250, 400};
    o.Statistics[1] = {2, 0, 0, 90, -30};
    const RecordBuffer options = o.write();
    const WindowLimits limits = korvane::testing::LimitsOf(options, PyramidOptions::kShellFields);
    korvane::testing::ExpectExtremesRejected(
        options, 0,
        {{4, "voice rate"}, {8, "normal width"}, {12, "normal height"}, {16, "current width"},
         {20, "current height"}, {28, "Easier games played"}, {32, "Easier games won"}, {36, "Easier highest"},
         {40, "Easier highest ever"}, {44, "Easier sum"}, {48, "Harder games played"}, {52, "Harder games won"},
         {56, "Harder highest"}, {60, "Harder highest ever"}, {64, "Harder sum"}},
        [&](const RecordBuffer& r) { return OptionsRecordReadable<PyramidOptions>(r, limits); });
}

// Removals taken back raise the score without end, turns taken back lower
// it: at its limits it stays there, and the saved game and the statistics
// the program then writes read back, at the most games too.
TEST(PyramidFiles, TheScoreStopsAtItsLimitsAndWhatIsWrittenReadsBack) {
    Fixture f;
    f.Clear();
    f.Put({7, 1}, 13);
    f.Put({7, 2}, 3);
    f.Talon({{4, 1}, {9, 2}});
    f.Settle();
    f.g.History.clear();
    f.g.PushUndo();
    // The king's 20 points would go 15 past the limit, so the score has to stop there instead.
    f.g.game.Score = kMostScore - 5;
    f.g.CheckPyramidCleared();  // the king: 20 points
    EXPECT_EQ(f.g.game.Score, kMostScore);
    RecordBuffer b(kSavedGameSize);
    WriteSavedGame(f.g, b);
    EXPECT_TRUE(SavedGameRecordValid(b));

    // The turn and the undo would each take a point, and neither may bring the score below the
    // limit.
    f.g.game.Score = kFewestScore;
    f.g.TurnTalonCard();
    f.g.Undo();
    EXPECT_EQ(f.g.game.Score, kFewestScore);
    WriteSavedGame(f.g, b);
    EXPECT_TRUE(SavedGameRecordValid(b));

    const std::int32_t top = korvane::kMostTotal;
    // One game short of the most games, with the sums already at their lowest and highest. The two
    // rounds below first reach the count's limit and then push against it.
    f.g.Options.Statistics[0] = {korvane::kMostCount - 1, 0, 0, kMostScore, -korvane::kMostTotal};
    f.g.Options.Statistics[1] = {korvane::kMostCount - 1, korvane::kMostCount - 1, kMostScore, kMostScore, top};
    ASSERT_TRUE(PyramidOptions::read(f.g.Options.write()));
    for (int game = 0; game < 2; ++game) {
        // The result is booked under the difficulty stored in the game record. Options stays on
        // easier throughout, yet the second result goes to the harder statistics.
        f.g.game.Difficulty = kEasier;
        f.g.game.Score = kFewestScore;
        f.g.RecordGameResult(false);
        f.g.game.Difficulty = kHarder;
        f.g.game.Score = kMostScore;
        f.g.RecordGameResult(true);
        const auto back = PyramidOptions::read(f.g.Options.write());
        ASSERT_TRUE(back) << game;
        EXPECT_EQ(back->Statistics[0].Played, korvane::kMostCount);
        // Won must stop together with Played: a win counted beyond the most games would leave more
        // won than played, and such a record is refused.
        EXPECT_EQ(back->Statistics[1].Won, korvane::kMostCount);
        EXPECT_EQ(back->Statistics[1].ScoreSum, top);
    }
}
