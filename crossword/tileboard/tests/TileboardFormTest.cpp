// The tile-board window driven by keys: what it says and plays, and what it
// does to the game.
#include <QKeyEvent>

#include "FormFixture.h"

namespace tileboard {
namespace {

// Walks the set-up from step to step: the number of players, then for each player a name, a type,
// and a rack order or a skill. A refused entry stays on its step, and Escape drops the whole
// set-up.
TEST_F(TileboardFormTest, PlayersAreSetUpByKeys) {
    Open();
    EXPECT_EQ(Said(), QStringList{"Welcome to Korvane Tileboard. Hit N to start a new game. Hit Q to quit the program."});
    Clear();
    Tap('N');
    // One digit completes this step, so no Enter follows. Names and skills, which vary in length,
    // do need one.
    Type("3");
    EXPECT_EQ(Said(), (QStringList{"Enter the number of players - from 1 to 4.", "Enter the name of Player 1"}));
    Clear();
    Tap(VK_RETURN);  // no name yet
    EXPECT_EQ(Played(), QStringList{"Error"});
    Type("ANNB");
    // Backspace spells out what is left, A, N, N, and the A typed next makes it ANNA. The name is
    // spoken as Anna once Enter accepts it.
    Tap(VK_BACK);
    EXPECT_EQ(Said().last(), "A, N, N.");
    Type("A");
    Clear();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"Player 1's name is Anna", "Enter player type. H for human. C for computer."}));
    Clear();
    Tap('Z');
    EXPECT_EQ(Said(), QStringList{"You must enter H for a human or C for computer, or hit Escape to cancel."});
    Clear();
    Tap('H');
    EXPECT_EQ(Said(), (QStringList{"Player type set to Human.", "Enter sort rack order. A, P, V, or U."}));
    Clear();
    // The rack order is a person's last step, so this key also moves on to the next player.
    Tap('A');
    EXPECT_EQ(Said(), (QStringList{"Sort rack order set to Alphabetic.", "Enter the name of Player 2"}));
    EXPECT_EQ(Game().Player(1).RackOrder, ro_Alphabetic);
    // A person is never asked for a skill and gets 100.
    EXPECT_EQ(Game().Player(1).Skill, 100);

    Type("BOB");
    Tap(VK_RETURN);
    Tap('C');
    Clear();
    Tap(VK_RETURN);  // no skill typed: refused, the step stays
    EXPECT_EQ(Played(), QStringList{"Error"});
    EXPECT_EQ(Said(), QStringList{"Enter computer skill percent. 1 through 100."});
    Clear();
    // The refused 101 is dropped. The 75 typed afterwards is spoken as 7 and 75, not as digits
    // added to the old ones.
    Type("101");
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(),
              "You have specified a percentage of 101 which is outside the range 1 to 100. Try again.");
    Clear();
    Type("75");
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"7", "75", "Computer skill is set to 75per cent.", "Enter the name of Player 3"}));
    EXPECT_EQ(Game().Player(2).PlayerType, pt_Computer);
    EXPECT_EQ(Game().Player(2).Skill, 75);

    // Escape comes in the middle of the third name, when two players are already complete, and
    // still cancels everything.
    Type("C");
    Clear();
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), (QStringList{"Entering player details has been cancelled.",
                                   "Welcome to Korvane Tileboard. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(State(), gs_None);
}

TEST_F(TileboardFormTest, TheNameEntryOnOtherLayouts) {
    // Keys as the window system hands them (keycode, keysym, character),
    // with no keymap to read: the German ü is refused as any sign the
    // entry does not take, the Russian т is the N of its place.
    Open();
    Tap('N');
    Type("1");
    Clear();
    // Sends the press and the release straight to the form. sendEvent works at once and leaves the
    // event with the caller, so an object on the stack will do; postEvent would take it over.
    const auto tapNative = [&](int qtKey, quint32 scanCode, quint32 keysym, const QString& text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, qtKey, Qt::NoModifier, scanCode, keysym, 0, text);
            QCoreApplication::sendEvent(form_, &e);
        }
    };
    tapNative(Qt::Key_Udiaeresis, 34, 0xfc, QString::fromUtf8("ü"));
    EXPECT_EQ(Played(), QStringList{"Error"});
    tapNative(0x422, 57, 0x6d4, QString::fromUtf8("т"));
    // The name is still the raw entry, as no Enter has been hit. It also shows that the refused
    // letter left nothing behind.
    EXPECT_EQ(Game().Player(1).Name, "N");
}

TEST_F(TileboardFormTest, FirstTurnAndInformationKeys) {
    Open();
    Clear();
    TwoHumans();
    ASSERT_EQ(State(), gs_Playing);
    // The rack is drawn at random, so the expected words are worked out from the tiles actually
    // dealt. A space stands for the blank.
    const std::string rack = Game().Player(1).Rack;
    const QStringList said = Said();
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said[said.size() - 3], "Loading dictionary Compact");
    EXPECT_EQ(said[said.size() - 2], "It is Anna's turn.");
    EXPECT_EQ(said.last(), QString::fromStdString(rack[0] == ' ' ? "Blank" : LetterName(rack[0])));
    // Two racks of 7 leave 86 of the 100 tiles.
    EXPECT_EQ(Game().TilePool.size(), 100u - 14u);

    // Each case gives a key with its modifiers and the first thing it should say. These keys just
    // report, so they can share one turn and none needs undoing.
    const std::pair<std::pair<int, ShiftState>, QString> cases[] = {
        {{'I', ssShift}, "There are 7 tiles in your rack."},
        {{'I', ssNone}, "There are 86 tiles left in the tile pool."},
        {{'I', ssAlt}, "There are no tentative tiles on the board  and no floating letter."},
        {{'W', ssNone}, "The board is not active at this time."},
        {{'W', ssShift}, "You are not carrying a tile."},
        {{VK_F3, ssNone}, "The tile rack is active. Hit the space bar to activate the board."},
        {{'K', ssCtrl}, "This key is not used by Korvane Tileboard."},
        {{VK_F6, ssShift}, "This is Korvane Tileboard, version 2.0. "},
        {{VK_F2, ssShift}, "It is Anna's turn."},
    };
    for (const auto& [key, text] : cases) {
        Clear();
        Tap(key.first, key.second);
        // An assert, because first() must not be called on an empty list.
        ASSERT_FALSE(Said().isEmpty()) << key.first;
        EXPECT_EQ(Said().first(), text) << key.first;
    }
    Clear();
    Tap(VK_F4);
    EXPECT_EQ(Said(), (QStringList{"Anna has 0 points. ", "Bob has 0 points. "}));
}

TEST_F(TileboardFormTest, PickingUpAndDroppingTiles) {
    Open();
    TwoHumans();
    Game().Player(1).Rack = "CAT ES";
    // The rack cursor starts on the C, so two steps bring it to the T.
    Tap(VK_RIGHT);
    Tap(VK_RIGHT);
    Clear();
    Tap(VK_RETURN);  // tile 3 picked up; the board becomes active
    EXPECT_EQ(Said(), (QStringList{"Letter T picked up from tile rack.", "Board.", "Double word."}));
    EXPECT_TRUE(form_->BoardActive());
    EXPECT_EQ(Game().CarriedTile, 'T');
    Clear();
    // With the T gone the rack is "CA ES" and its cursor is still on the third place, which now
    // holds the blank.
    Tap(VK_RETURN);  // dropped on H8; the rack is active again
    EXPECT_EQ(Said(), (QStringList{"Letter T dropped onto double word.", "Rack.", "Blank"}));
    EXPECT_EQ(Played(), QStringList{"TileClick"});
    EXPECT_FALSE(form_->BoardActive());
    EXPECT_EQ(Game().Board[7][7].Letter, 'T');
    EXPECT_EQ(Game().TentativeCount, 1);

    Tap(VK_RETURN);  // the blank
    Tap(VK_RIGHT);   // I8
    Clear();
    // D drops like Enter, but a blank must first be given its letter, so the game waits in
    // gs_Blank before it goes on.
    Tap('D');
    EXPECT_EQ(State(), gs_Blank);
    EXPECT_EQ(Said(), QStringList{"Define letter for blank tile."});
    Clear();
    Tap(VK_F4);  // ignored: only a letter will do
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Letter queue dropped onto board."});
    EXPECT_EQ(State(), gs_Playing);
    EXPECT_TRUE(form_->BoardActive());  // D leaves the board active
    // The square keeps both facts: the letter the blank stands for, and that it is a blank.
    EXPECT_EQ(Game().Board[7][8].IsBlank, 1);
    EXPECT_EQ(Game().Board[7][8].Letter, 'Q');

    Clear();
    Tap(VK_RETURN);  // the blank picked up again
    EXPECT_EQ(Said(), QStringList{"Blank tile picked up from board."});
    // Picked up again, the blank loses its Q and is carried as a plain space. The one tentative
    // tile left is the T on H8, which is why the drop after the next step is refused.
    EXPECT_EQ(Game().CarriedTile, ' ');
    EXPECT_EQ(Game().TentativeCount, 1);
    Tap(VK_LEFT);
    Clear();
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), QStringList{"You cannot drop a tile on an already occupied square."});
    Clear();
    // Space goes back to the rack with the tile still in hand. The rack is CAES, so its third
    // place speaks an e, and Enter there puts the carried blank back.
    Tap(VK_SPACE);
    Tap(VK_RETURN);
    EXPECT_EQ(Said(), (QStringList{"Rack.", "e", "Blank tile returned to tile rack."}));
}

TEST_F(TileboardFormTest, GoToAndMovingTheCursor) {
    Open();
    TwoHumans();
    Clear();
    // The letter gives the place across and the number the row, so H8 is row 7 counted from 0. A
    // single digit needs Enter to finish it.
    Type("GH8");
    Tap(VK_RETURN);
    EXPECT_EQ(Said().mid(Said().size() - 2), (QStringList{"aitch eight. ", "Double word."}));
    EXPECT_EQ(form_->CursorRow(), 7);
    // Two digits complete the number, so 15 moves the cursor without Enter.
    Type("GH15");
    EXPECT_EQ(form_->CursorRow(), 14);
    EXPECT_EQ(State(), gs_Playing);
    Clear();
    // After the 1 only 0 to 5 can follow. The 6 is refused and the entry stays open until the
    // Escape below.
    Type("GH16");
    EXPECT_EQ(Said().last(),
              "You must either enter a digit between 0 and 5 to complete the column number, or hit Enter to "
              "terminate a single digit column number. Hit Escape to cancel.");
    EXPECT_EQ(State(), gs_GoTo);
    Tap(VK_ESCAPE);
    Clear();
    // Unlike the wrong second digit, a number out of range ends the whole entry, and the turn goes
    // on.
    Type("GH0");
    Tap(VK_RETURN);
    EXPECT_EQ(Said().last(), "Column number out of range. Go To has been cancelled.");
    EXPECT_EQ(State(), gs_Playing);
    Clear();
    Type("GX");
    EXPECT_EQ(Said().last(), "Nobody has yet played. Go to has been cancelled.");

    Type("GK8");
    Tap(VK_RETURN);
    Clear();
    Tap('M');
    Tap(VK_RIGHT);
    // K is column 10 and nine steps would lead to 19, so the cursor stops at 14, the last column,
    // with the edge sound.
    Type("9");
    EXPECT_EQ(form_->CursorCol(), 14);
    EXPECT_EQ(Played(), QStringList{"EdgeOfBoard"});
    EXPECT_EQ(Said(), (QStringList{"Moving. Hit an arrow key followed by a single digit. Hit Escape to cancel.",
                                   "Right.", "9", "Triple word."}));
    EXPECT_EQ(State(), gs_Playing);
    Clear();
    Tap(VK_PRIOR, ssShift);  // 8 up from O8: O1
    EXPECT_EQ(form_->CursorRow(), 0);
    // With Shift the arrow runs on until something stops it, here the left edge, 14 columns away.
    Tap(VK_LEFT, ssShift);
    EXPECT_EQ(Said().last(), "Left edge of board.");
    EXPECT_EQ(form_->CursorCol(), 0);
    Clear();
    Tap('C');
    EXPECT_EQ(Said(), QStringList{"Active cell moved to the central star square."});
    EXPECT_EQ(form_->CursorRow(), 7);
    EXPECT_EQ(form_->CursorCol(), 7);
}

TEST_F(TileboardFormTest, PreviewScoreSuggestAndTakeBack) {
    Open();
    TwoHumans();
    Game().Player(1).Rack = "ABCDEFG";
    // The seven tiles run along row 7 from H8 to N8, which uses up the rack and so earns the
    // bonus.
    LayFromRack(7, 7, "ABCDEFG", true);
    Clear();
    // Alt with Enter only tells the score. Shift with Enter, further down, makes the play.
    Tap(VK_RETURN, ssAlt);
    // A1 B3 C3 D2 E1 (double letter) F4 G2 = 17, double word 34, and 50.
    EXPECT_EQ(Said(), (QStringList{"Congratulations! You get a bonus of 50 points for playing all 7 tiles.",
                                   "This play will score 84 points."}));
    Clear();
    Tap(VK_RETURN, ssShift);
    // Scoring waits on this timer. The test fires it by hand, which leaves a moment in between to
    // try a key.
    ASSERT_TRUE(form_->tmrScoreWords.enabled());
    Tap('T');  // nothing acts while the play is being scored
    EXPECT_TRUE(Said().isEmpty());
    form_->tmrScoreWords.fire();
    EXPECT_EQ(Said(), (QStringList{"Anna has made the following  word. ABCDEFG: 34.  For a total of 34 points. ",
                                   "Congratulations! Anna gets a bonus of 50 points for playing all 7 tiles.",
                                   "Hit Enter to advance to next turn."}));
    EXPECT_EQ(Played(), QStringList{"50PointBonus"});
    // The word is announced with its 34 and the bonus apart from it. The player's score takes
    // both, 34 + 50.
    EXPECT_EQ(Game().Player(1).Score, 84);
    // All seven tiles were played, so a full rack shows that it was refilled from the pool.
    EXPECT_EQ(Game().Player(1).Rack.size(), 7u);
    EXPECT_EQ(State(), gs_NextPlayer);

    Tap(VK_RETURN);
    ASSERT_EQ(State(), gs_Playing);
    Game().Player(2).Rack = "CATXXXX";
    Clear();
    Tap(VK_F10);
    ASSERT_GE(Said().size(), 2);
    EXPECT_EQ(Said()[0], "Please wait.");
    // Just the opening words are checked, as the test does not fix which word is found.
    EXPECT_TRUE(Said()[1].startsWith("I suggest ")) << Said()[1].toStdString();
    EXPECT_GT(Game().TentativeCount, 0);
    EXPECT_EQ(State(), gs_Playing);
    Clear();
    // The suggestion was laid as ordinary tentative tiles, so T takes it back like any other.
    Tap('T');
    EXPECT_EQ(Said().first(), "All tentative tiles have been returned to Bob's tile rack.");
    EXPECT_EQ(Game().TentativeCount, 0);
    EXPECT_EQ(Game().Player(2).Rack.size(), 7u);

    // A play that fails is explained and changes nothing.
    Clear();
    Tap(VK_RETURN, ssShift);
    EXPECT_EQ(Said(), QStringList{"You must play at least one tile, exchange tiles or pass."});
    EXPECT_FALSE(form_->tmrScoreWords.enabled());
}

TEST_F(TileboardFormTest, ExchangingAndPassing) {
    Open();
    TwoHumans();
    // The E stands first, where the rack cursor is when Delete is hit.
    Game().Player(1).Rack = "EABCDFG";
    Clear();
    Tap('X');
    EXPECT_EQ(Said(), (QStringList{"You can exchange a maximum of 7 tiles.",
                                   "Hit delete to remove each tile you want to exchange. Hit X again to exchange your "
                                   "tiles. Hit Escape to cancel."}));
    Clear();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Save is not active while exchanging tiles."});
    Clear();
    Tap(VK_DELETE);
    EXPECT_EQ(Said(), QStringList{"Letter E deleted."});
    Clear();
    Tap('X');
    EXPECT_EQ(Said(), QStringList{"Anna has exchanged one tile."});
    EXPECT_EQ(Game().Player(1).Rack.size(), 7u);
    // One tile went back and one was drawn, so the pool is again 86.
    EXPECT_EQ(Game().TilePool.size(), 86u);
    // The next turn comes by itself a little later, so the event loop has to run until it does.
    RunEventLoopUntil([&] { return State() == gs_Playing; }, 1000);
    EXPECT_EQ(Said().mid(1, 1), QStringList{"It is Bob's turn."});

    // Four passes in a row end the game.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(State(), gs_Playing) << i;
        Clear();
        Tap('P', ssShift);
        EXPECT_EQ(Said(), QStringList{"Do you really want to pass? Hit P again to pass. Hit Escape to cancel."});
        Tap('P');
        // Waits for any state but gs_NextPlayer, because the fourth pass leads to the final
        // scoring and not to another turn.
        RunEventLoopUntil([&] { return State() != gs_NextPlayer; }, 1000);
    }
    // The exchange gave the turn to Bob, so the passes run Bob, Anna, Bob, Anna, and hers is the
    // last one spoken.
    EXPECT_EQ(Said().mid(Said().size() - 3),
              (QStringList{"Anna passes.", "All players have passed twice.",
                           "The game is ended. Hit Enter to hear the final scores."}));
    EXPECT_EQ(State(), gs_EndOfGameScoring);
}

TEST_F(TileboardFormTest, OnePlayerCannotPass) {
    Open();
    NewGame({{"ANNA", 'H', "A"}});
    // With a single player the turn is announced without a name.
    EXPECT_EQ(Said().mid(Said().size() - 2, 1), QStringList{"It is your turn."});
    Clear();
    Tap('P', ssShift);
    EXPECT_EQ(Said(), QStringList{"With only one player, you cannot pass. Hit E to end the game."});
    EXPECT_EQ(State(), gs_Playing);
}

TEST_F(TileboardFormTest, EndingFinalScoresAndHighScore) {
    Open();
    TwoHumans();
    Game().Player(1).Rack = "CATSEEE";
    LayFromRack(7, 7, "CAT", true);
    Tap(VK_RETURN, ssShift);
    form_->tmrScoreWords.fire();
    ASSERT_EQ(State(), gs_NextPlayer);
    const int annaAfterPlay = Game().Player(1).Score;
    // C 3, A 1 and T 1 make 5, doubled on the centre square to 10.
    EXPECT_EQ(annaAfterPlay, 10);
    // The rack was refilled at random. A known one makes the final penalty certain: S and three E
    // count 1 each, 4 in all.
    Game().Player(1).Rack = "SEEE";

    // E then Escape in the wait for the next turn gives nobody a second turn.
    Tap('E');
    EXPECT_EQ(State(), gs_Ending);
    Clear();
    Tap(VK_ESCAPE);
    EXPECT_EQ(State(), gs_NextPlayer);
    EXPECT_EQ(Said(), QStringList{"Hit Enter to advance to next turn."});
    // Anna has just played, so this Enter must bring Bob's turn and not another one of hers.
    Tap(VK_RETURN);
    ASSERT_EQ(State(), gs_Playing);
    ASSERT_EQ(Game().CurrentPlayer, 2);

    // Bob's tiles on the board at an agreed end still count against him.
    Game().Player(2).Rack = "QZAAAAA";
    // The Q and Z go down the column below the C and are never scored. At the end they count with
    // the five A left in the rack: 10 + 10 + 5 = 25, so Bob finishes at -25.
    LayFromRack(8, 7, "QZ", false);
    Tap('E');
    Tap('E');
    ASSERT_EQ(State(), gs_EndOfGameScoring);
    Clear();
    Tap(VK_RETURN);
    ASSERT_TRUE(form_->tmrEndOfGameScores.enabled());
    form_->tmrEndOfGameScores.fire();
    // 10 - 4 = 6, which is enough to beat the high score of 0.
    const int anna = annaAfterPlay - 4;  // S, E, E, E
    EXPECT_EQ(Said(),
              (QStringList{"After application of final penalties and bonuses, here are the final scores. ",
                           QString("Anna has %1 points. ").arg(anna), "Bob has -25 points. ",
                           QString("Congratulations! Anna has beaten the high score of 0 with a grand total of %1 "
                                   "points.")
                               .arg(anna),
                           "Game over. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(Played(), QStringList{"TADA"});
    EXPECT_EQ(State(), gs_GameOver);
    const auto stored = ReadOptionsFile(folder_.file("tileboard.opt"));
    ASSERT_TRUE(stored);
    // High scores are kept by number of players, less one: entry 1 is for two players, and entry 0
    // must stay as it was.
    EXPECT_EQ(stored->HighScores[1], (THighScore{"Anna", anna}));
    EXPECT_EQ(stored->HighScores[0], (THighScore{"Nobody", 0}));
}

TEST_F(TileboardFormTest, ComputerTurnLaysItsWordAndIsScored) {
    Open();
    NewGame({{"ANNA", 'H', "U"}, {"BOB", 'C', "100"}});
    Game().Player(1).Rack = "CATXXXX";
    LayFromRack(7, 7, "CAT", true);
    Tap(VK_RETURN, ssShift);
    form_->tmrScoreWords.fire();
    Game().Player(2).Rack = "SBEXXXX";
    Clear();
    Tap(VK_RETURN);
    // The state has not changed yet. The computer's turn begins when its own timer runs out.
    ASSERT_EQ(State(), gs_NextPlayer);
    ASSERT_TRUE(form_->tmrComputerTurn.enabled());
    // Keys pressed while the computer thinks and lays its word do not act
    // on its rack or turn; information keys answer.
    Recorder(*form_).setUtteranceMs(30);
    // At 10 ms the first announcement, 30 ms long, is still being spoken, so the keys arrive in
    // the middle of the computer's turn. The two P would pass the turn if it were a person's.
    QTimer::singleShot(10, form_, [this] {
        PostKey(*form_, 'P', ssShift);
        PostKey(*form_, 'P');
        PostKey(*form_, VK_F4);
    });
    // The scoring timer starts once the word has been laid, so this is the moment to look at the
    // tentative tiles.
    RunEventLoopUntil([&] { return form_->tmrScoreWords.enabled(); }, 1000);
    EXPECT_EQ(State(), gs_ComputerPlaying);
    EXPECT_EQ(Said().first(), "Bob is thinking.");
    EXPECT_TRUE(Said().contains("Anna has 10 points. "));
    EXPECT_EQ(Game().Player(2).RackOrder, ro_Unsorted);
    EXPECT_FALSE(Said().contains("Do you really want to pass? Hit P again to pass. Hit Escape to cancel."));
    EXPECT_GT(Game().TentativeCount, 0);
    form_->tmrScoreWords.fire();
    EXPECT_EQ(Said().last(), "Hit Enter to advance to next turn.");
    EXPECT_TRUE(Said()[Said().size() - 2].startsWith("Bob has made the following "));
    EXPECT_GT(Game().Player(2).Score, 0);
    EXPECT_EQ(Game().LastMoveValid, 1);
    EXPECT_EQ(State(), gs_NextPlayer);
}

TEST_F(TileboardFormTest, ComputerWithoutAWordExchangesOrPasses) {
    Open();
    NewGame({{"ANNA", 'H', "U"}, {"BOB", 'C', "50"}});
    Game().Player(2).Rack = "XXXXXXX";  // no word of the list
    Clear();
    Tap('P', ssShift);
    Tap('P');
    // Bob plays in gs_ComputerPlaying, so gs_Playing comes back only when it is Anna's turn again.
    RunEventLoopUntil([&] { return State() == gs_Playing; }, 2000);
    EXPECT_TRUE(Said().contains("Bob has exchanged 7 tiles.")) << Said().join("|").toStdString();
    // Anna had just passed. Bob's exchange sets the count back to 0.
    EXPECT_EQ(Game().PassCount, 0);

    Game().Player(2).Rack = "XXXXXXX";
    // With nothing in the pool Bob cannot exchange and has to pass. Together with Anna's pass that
    // makes 2.
    Game().TilePool.clear();
    Clear();
    Tap('P', ssShift);
    Tap('P');
    RunEventLoopUntil([&] { return State() == gs_Playing; }, 2000);
    EXPECT_TRUE(Said().contains("Bob passes.")) << Said().join("|").toStdString();
    EXPECT_EQ(Game().PassCount, 2);
}

TEST_F(TileboardFormTest, ComputersAloneStopAfterSixScorelessTurnsAndQuitIsServed) {
    {
        // The list is replaced before the form opens. Its one word needs eight Q, so neither
        // computer finds a play and each turn becomes an exchange.
        std::ofstream out(folder_.file("Dictionary/Compact.dic"));
        out << "QQQQQQQQ\n";  // nothing can be played
    }
    Open();
    NewGame({{"HAL", 'C', "80"}, {"EVE", 'C', "80"}});
    RunEventLoopUntil([&] { return State() == gs_EndOfGameScoring; }, 5000);
    EXPECT_EQ(State(), gs_EndOfGameScoring);
    EXPECT_EQ(Said().filter("has exchanged").size(), 6);

    // Q between the computers' turns stops the chain at once.
    Tap(VK_RETURN);
    form_->tmrEndOfGameScores.fire();
    Recorder(*form_).setUtteranceMs(10);
    NewGame({{"HAL", 'C', "80"}, {"EVE", 'C', "80"}});
    // The speech now takes 10 ms an utterance, so at 45 ms the Q lands while the computers are
    // still taking turns.
    QTimer::singleShot(45, form_, [this] { PostKey(*form_, 'Q'); });
    RunEventLoopUntil([&] { return State() == gs_Quitting; }, 2000);
    ASSERT_EQ(State(), gs_Quitting);
    // The count is taken when the quit prompt appears. Another 100 ms of events must add nothing
    // to it.
    const int exchanges = static_cast<int>(Said().filter("has exchanged").size());
    RunEventLoop(100);
    EXPECT_EQ(Said().filter("has exchanged").size(), exchanges);
    Clear();
    Tap(VK_ESCAPE);
    // Escape does not set the computers going again by itself; the game waits for Enter.
    EXPECT_EQ(Said(), QStringList{"Hit Enter to advance to next turn."});
    Tap(VK_RETURN);
    RunEventLoop(50);
    // How many turns were over when Q arrived depends on timing, so either name may come next.
    EXPECT_TRUE(Said().contains("Eve is thinking.") || Said().contains("Hal is thinking."));
}

TEST_F(TileboardFormTest, MissingDictionaryAndQuitting) {
    Open();
    // Changes the options of the running form, not the file, so the new game looks for a
    // dictionary that is not there.
    form_->GameOptions().DictionaryPath = folder_.file("Dictionary/Missing.dic");
    Clear();
    NewGame({{"ANNA", 'H', "U"}});
    // The refusal, then what the player can do now.
    EXPECT_EQ(Said().mid(Said().size() - 3),
              (QStringList{"Loading dictionary Missing", "Dictionary Missing cannot be found.",
                           "Welcome to Korvane Tileboard. Hit N to start a new game. Hit Q to quit the program."}));
    EXPECT_EQ(State(), gs_None);
    bool closed = false;
    // The handler writes to a local variable, which is fine as the wait for the closing is in this
    // same function.
    QObject::connect(form_, &ShellWindow::closed, [&] { closed = true; });
    Clear();
    // With no game in progress one Q is enough and no confirmation is asked. The window closes
    // later, from the event loop.
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Thank you for playing Korvane Tileboard."});
    RunEventLoopUntil([&] { return closed; }, 1000);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace tileboard
