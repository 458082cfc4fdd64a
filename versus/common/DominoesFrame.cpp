/*
 * Runs a dominoes game for one player against the computer as a set of states moved on by keys and
 * timers; the table, the layout and the scoring come in through calls such as Table(),
 * DrawLayout() and HandResult(). A deal starts tmrStartPlay, whose tick makes the opening play,
 * and the turns then alternate between PlayerPlay and ComputerPlay. Once the hand is over,
 * tmrEndOfHand leads to scoring, and from there to the next hand or through tmrEndOfGame to
 * GameOver. Questions such as ending or quitting are states laid over the game: Back() leaves
 * them, and timers that fire meanwhile are put off. FormCreate has to run before a game starts, as
 * it builds the set.
 */
#include "DominoesFrame.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "KeyHelp.h"
#include "platform/ProgramFolder.h"

namespace korvane::dominoes {

namespace {

constexpr int kClientWidth = 1018;
constexpr int kClientHeight = 740;
constexpr QRect kLayoutRect(0, 0, 758, 585);
constexpr QRect kHandRect(0, 588, 757, 149);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Every shift state but Ctrl alone (which asks for a key's help).
const ShiftState kAnyShift[] = {ssNone, ssShift, ssAlt, ssShift | ssAlt, ssCtrl | ssShift, ssCtrl | ssAlt,
                                ssCtrl | ssShift | ssAlt};

}  // namespace

DominoesFrame::DominoesFrame(std::string_view program, FrameSettings settings, const StateNumbers& states,
                             QWidget* parent)
    : GameFrame(program, std::move(settings), parent), st_(states) {
    // Each widget below gets a parent, this window or one inside it, and Qt deletes it along with
    // that parent.
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);
    // Everything is placed at fixed coordinates, so the window must not be resized.
    setFixedSize(kClientWidth, kClientHeight);

    DXLayout = new DrawingSurface(main, [this](QPainter& p) {
        // The painter works from the surface's own corner, so only the size of kLayoutRect is used
        // here, not its position. The green goes first because DrawLayout paints on top of it.
        p.fillRect(QRect(QPoint(0, 0), kLayoutRect.size()), QColor(0, 128, 0));
        DrawLayout(p);
    });
    DXLayout->setObjectName(QStringLiteral("DXLayout"));
    DXLayout->setGeometry(kLayoutRect);
    DXHand = new DrawingSurface(main, [this](QPainter& p) { DrawHand(p); });
    DXHand->setObjectName(QStringLiteral("DXHand"));
    DXHand->setGeometry(kHandRect);

    pnlStats_ = new QWidget(main);
    pnlStats_->setObjectName(QStringLiteral("pnlStats"));
    pnlStats_->setAutoFillBackground(true);
    pnlStats_->setGeometry(766, 0, 252, kClientHeight);
    QFont big = pnlStats_->font();
    big.setPointSize(14);
    big.setBold(true);
    lblGameName = new QLabel(pnlStats_);
    lblGameName->setObjectName(QStringLiteral("lblGameName"));
    lblGameName->setGeometry(8, 16, 236, 60);
    lblGameName->setAlignment(Qt::AlignCenter);
    lblGameName->setWordWrap(true);
    lblGameName->setFont(big);
    lblGameName->setAutoFillBackground(true);
    // The labels kept in captions_ and values_ are the ones ApplyColourScheme recolours; a label
    // left out of both keeps its first colours.
    captions_ << lblGameName;
    // Builds a caption with a boxed value 26 pixels below its top, and returns the value label so
    // that FillPanels can set its text later.
    auto row = [&](const QString& caption, const char* name, int top) {
        auto* c = new QLabel(caption, pnlStats_);
        c->setGeometry(20, top, 212, 24);
        c->setAlignment(Qt::AlignCenter);
        c->setAutoFillBackground(true);
        captions_ << c;
        auto* v = new QLabel(QStringLiteral("0"), pnlStats_);
        v->setObjectName(QString::fromLatin1(name));
        v->setGeometry(60, top + 26, 132, 36);
        v->setAlignment(Qt::AlignCenter);
        v->setFrameShape(QFrame::Box);
        v->setAutoFillBackground(true);
        v->setFont(big);
        values_ << v;
        return v;
    };
    pnlPlayerScore_ = row(QStringLiteral("Your score"), "pnlPlayerScore", 110);
    pnlComputerScore_ = row(QStringLiteral("Computer score"), "pnlComputerScore", 200);
    pnlBoneyard_ = row(QStringLiteral("Boneyard"), "pnlBoneyard", 290);
    pnlGamesPlayed_ = row(QStringLiteral("Games played"), "pnlGamesPlayed", 400);
    pnlGamesWon_ = row(QStringLiteral("Games won"), "pnlGamesWon", 490);
    // This label and the list of the computer's hand are hidden here, yet FillPanels keeps both up
    // to date.
    lblGameState = new QLabel(pnlStats_);
    lblGameState->setObjectName(QStringLiteral("lblGameState"));
    lblGameState->hide();
    lstComputerHand = new QListWidget(pnlStats_);
    lstComputerHand->setObjectName(QStringLiteral("lstComputerHand"));
    lstComputerHand->hide();

    // F12 alone or with Alt; F10 with any shift state.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    for (ShiftState s : kAnyShift)
        if (!(s == ssNone)) Marks().bind(tgColourScheme, VK_F10, s);

    tmrStartPlay.setOnTimer([this] { StartPlayTimer(); });
    tmrComputerPlay.setOnTimer([this] { ComputerPlayTimer(); });
    tmrEndOfHand.setOnTimer([this] { EndOfHandTimer(); });
    tmrEndOfGame.setOnTimer([this] { EndOfGameTimer(); });
    DXTimer.watch(DXLayout, [this](PictureKey& key) { DescribeLayout(key); });
    // The key holds the two things DrawHand reads, the player's hand and the active domino. If
    // DrawHand comes to depend on anything more, it belongs in the key too.
    DXTimer.watch(DXHand, [this](PictureKey& key) {
        const DominoTable& t = Table();
        key.addPlain(t.PlayerHand).add(t.ActiveIndex);
    });
    // The panels follow the same pattern: DescribePanels has to name whatever FillPanels shows.
    DXTimer.watch([this](PictureKey& key) { DescribePanels(key); }, [this] { FillPanels(); });
}

DominoesFrame::~DominoesFrame() = default;

void DominoesFrame::FormCreate() {
    DominoTable& t = Table();
    // The set is built once, here. Later deals only shuffle it on, so without this step they would
    // deal empty dominoes.
    t.MakeDominoSet();
    t.ShuffleDominoes(ProgramRandom());
    t.ClearLayout();
    SetGameName(GameTitle());
    DXTimer.start();
    // Fired by hand so that the window is filled before the welcome, which is spoken to its end.
    DXTimer.fire();
    // Comes last because entering Welcome speaks and moves on to None at once.
    SetGameState(st_.Welcome);
}

bool DominoesFrame::GameInProgress() const {
    const auto s = GameState();
    return s != st_.None && s != st_.Welcome && s != st_.GameOver;
}

bool DominoesFrame::PlayersTurn() const {
    // While tmrEndOfHand runs, the hand is over but the state is still PlayerPlay; the timer test
    // keeps the player from moving, drawing or passing before the scoring. An active index of 0
    // means an empty hand.
    return GameState() == st_.PlayerPlay && !tmrEndOfHand.enabled() && Table().ActiveIndex >= 1;
}

// ---- states ----------------------------------------------------------------

void DominoesFrame::OnEnterState(std::uint8_t s) {
    DominoTable& t = Table();
    // Welcome is not a state to wait in: after its greeting it passes to None, whose own prompt
    // says which keys can be hit.
    if (s == st_.Welcome) {
        SpeakPrompt();
        SetGameState(st_.None);
    } else if (s == st_.PlayerPlay) {
        // Set on entering the turn, because WhoseTurn is written into the saved game next to the
        // state.
        t.WhoseTurn = sidePlayer;
        SpeakPrompt();
    } else if (s == st_.ComputerPlay) {
        t.WhoseTurn = sideComputer;
        SpeakPrompt();
        // Started after the prompt has been spoken, so the computer does not move while its turn
        // is being announced.
        tmrComputerPlay.start();
    } else if (s == st_.EndOfHand) {
        // The scoring chooses the next state itself, so the game does not stay in EndOfHand.
        ScoreEndOfHand();
    } else if (s == st_.Scoring || s == st_.GameEnding) {
        // The end-of-game timer runs.
    } else if (s == st_.None || s == st_.GameOver || s == st_.StartingHand || s == st_.Ending || s == st_.Quitting ||
               s == st_.StartingNew || s == st_.ResettingStats || s == st_.ConfirmingSave) {
        // These states only speak their prompt and then wait for a key.
        SpeakStatePrompt();
    } else {
        // What is left are the states a game adds for itself, such as ChoosingArm.
        EnterGameState(s);
    }
}

QString DominoesFrame::StatePrompt(std::uint8_t s, bool verbose) {
    // R is offered only when CheckSavedGame() finds a game to resume.
    if (s == st_.None || s == st_.GameOver)
        return IdlePromptStart() + (CheckSavedGame()
                                        ? QStringLiteral("Hit R to rezoom your saved game. Hit Q to quit the program.")
                                        : QStringLiteral("Hit Q to quit the program."));
    if (s == st_.Welcome) return QStringLiteral("Welcome to Korvane %1.").arg(GameTitle());
    if (s == st_.StartingHand) return QStringLiteral("Hit Enter to start the next hand.");
    if (s == st_.PlayerPlay) return verbose ? QStringLiteral("Your turn to play.") : QStringLiteral("Your turn.");
    if (s == st_.ComputerPlay) return verbose ? QStringLiteral("My turn to play.") : QStringLiteral("My turn.");
    if (s == st_.Ending)
        return verbose ? QStringLiteral("Do you really want to end the current game? Hit E again to end. Hit Escape to "
                                        "continue playing.")
                       : QStringLiteral("Hit E again to end. Hit Escape to continue playing.");
    if (s == st_.Quitting)
        return verbose ? QStringLiteral("Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to "
                                        "continue playing.")
                       : QStringLiteral("Hit Q again to Quit. Hit Escape to continue playing.");
    if (s == st_.StartingNew)
        return verbose ? QStringLiteral("Are you sure you want to start a new game? Hit N again to start a new game. "
                                        "Hit Escape to continue playing. ")
                       : QStringLiteral("Hit N again to start a new game. Hit Escape to continue playing. ");
    if (s == st_.ResettingStats)
        return verbose ? QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.")
                       : QStringLiteral("Hit Shift F 7 again or Escape to cancel.");
    if (s == st_.ConfirmingSave)
        return verbose ? QStringLiteral("There is already a saved game. Hit the S key again to overwrite the saved "
                                        "game. Hit Escape to cancel.")
                       : QStringLiteral("Hit the S key again to save. Hit Escape to cancel.");
    // Shared states are answered above; the game supplies the prompt for its own.
    return GamePrompt(s, verbose);
}

void DominoesFrame::SpeakPrompt() {
    const auto s = GameState();
    // These three prompts are waited for because the game carries on right after them; the other
    // states sit until a key is hit.
    if (s == st_.Welcome || s == st_.PlayerPlay || s == st_.ComputerPlay) {
        const QString p = StatePrompt(s, Verbose());
        if (!p.isEmpty()) SayTextAndWait(p);
    } else {
        SpeakStatePrompt();
    }
}

bool DominoesFrame::IsChoiceState(std::uint8_t s) const {
    // The test against 255 keeps a game without a statistics choice from treating that number as a
    // real state.
    return s == st_.Ending || s == st_.Quitting || s == st_.StartingNew || s == st_.ResettingStats ||
           s == st_.ConfirmingSave || (st_.ChoosingStats != 255 && s == st_.ChoosingStats);
}

void DominoesFrame::HandleChoiceKey(const KeyEvent& ev) {
    const auto s = GameState();
    const bool escape = ev.key == VK_ESCAPE;
    if (s == st_.ConfirmingSave) {
        if (ev.is('S')) {
            // Back() has to come before SaveGame, which stores the current state: a block saved as
            // ConfirmingSave could not be resumed.
            Back();
            SaveGame();
        } else if (escape) {
            SayTextAndWait("Saving game cancelled. ");
            Back();
        }
    } else if (s == st_.ResettingStats) {
        if (ev.is(VK_F7, ssShift)) {
            ResetStatistics();
            // Written out at once, so the reset statistics do not depend on a later save.
            SaveOptionsReported();
            SayText("Your game statistics have been reset.");
            // F7 with another shift state neither resets nor cancels; it repeats what the question
            // expects.
            Back();
        } else if (ev.key == VK_F7) {
            SayText("Hit Shift F 7 to reset your statistics or Escape to cancel.");
        } else if (escape) {
            SayTextAndWait("Reset statistics cancelled. ");
            Back();
        }
    } else if (s == st_.Ending) {
        if (ev.is('E')) {
            // Done before GameOver is entered, since the prompt of that state asks whether there
            // is a saved game.
            SavedGameEnded();
            ChangedSinceSaved = false;
            ClearGame();
            SayTextAndWait("Your current game has been ended.");
            SetGameState(st_.GameOver);
        } else if (escape) {
            SayTextAndWait("End game cancelled. Continue playing.");
            // The state is restored first so that SpeakPrompt speaks for the point where the game
            // was interrupted, a turn or the wait for the next hand.
            Back();
            SpeakPrompt();
        }
    } else if (s == st_.StartingNew) {
        if (ev.key == 'N') {
            // No Back() is needed here, because StartNewGame closes the question itself.
            StartNewGame();
        } else if (escape) {
            Back();
            SpeakPrompt();
        }
    } else if (s == st_.Quitting) {
        if (ev.is('Q')) {
            QuitProgram();
        } else if (ev.is(VK_ESCAPE)) {
            QuitAllowed = false;
            SayTextAndWait("Quit program cancelled. Continue playing.");
            Back();
            SpeakPrompt();
        }
    } else {
        // Choice states that are not shared, such as ChoosingStats, are answered by the game.
        HandleGameChoiceKey(ev);
    }
}

void DominoesFrame::ClearGame() {
    // The timers stop first, so that no tick left from the old game acts on the emptied table.
    tmrStartPlay.stop();
    tmrComputerPlay.stop();
    tmrEndOfHand.stop();
    tmrEndOfGame.stop();
    DominoTable& t = Table();
    t.ActiveIndex = 0;
    // Setting the counts to 0 is enough to empty the hands; the places behind them are not read
    // until they are filled again.
    t.ComputerHand.Count = 0;
    t.PlayerHand.Count = 0;
    t.ComputerScore = 0;
    t.PlayerScore = 0;
    t.ClearLayout();
}

// ---- keys --------------------------------------------------------------------

bool DominoesFrame::HandleCommandKey(const KeyEvent& ev) {
    // The game sees each key first and can take over any of the shared ones below.
    if (HandleGameKey(ev)) return true;
    const auto s = GameState();
    DominoTable& t = Table();
    const bool idle = s == st_.None || s == st_.GameOver;
    const bool playStates = s == st_.StartingHand || s == st_.PlayerPlay;
    // The deal and the scoring of a hand or a game take a moment: the keys
    // that start, end or save a game wait for them.
    const bool busy = Dealing() || s == st_.EndOfHand || s == st_.GameEnding || s == st_.Welcome;
    // Tests on k accept the key with any shift state, while ev.is() wants the exact one: Shift+A
    // acts like A, but Shift+P does not pass.
    const int k = ev.key;
    if (k == VK_RETURN) {
        // StartNewHand leaves the state at StartingHand until the start timer ticks, so without
        // the Dealing() test a second Enter would deal again.
        if (s == st_.StartingHand && !Dealing()) StartNewHand();
    } else if (ev.is(VK_LEFT) || ev.is(VK_RIGHT)) {
        // A key that does not apply at the moment does nothing, but still counts as handled: the
        // function returns true at the end.
        if (PlayersTurn()) MoveActiveDomino(k == VK_LEFT ? -1 : 1);
    } else if (ev.is(VK_LEFT, ssShift)) {
        if (PlayersTurn()) PrevPlayableDomino();
    } else if (ev.is(VK_RIGHT, ssShift)) {
        if (PlayersTurn()) NextPlayableDomino();
    } else if (ev.is(VK_UP)) {
        if (PlayersTurn()) PlayerDraw();
    } else if (k == 'A') {
        if (PlayersTurn()) SpeakActiveDomino(true);
    } else if (ev.is('P')) {
        if (PlayersTurn()) PlayerPass();
    } else if (ev.is('E')) {
        if (playStates && !Dealing()) SetGameState(st_.Ending);
    } else if (ev.is('N')) {
        // Ignored quietly, as a new game must not cut into a deal or a scoring that is under way.
        if (busy) return true;
        if (idle)
            StartNewGame();
        else
            SetGameState(st_.StartingNew);
    } else if (ev.is('Q')) {
        if (playStates && ChangedSinceSaved)
            SetGameState(st_.Quitting);
        else
            QuitProgram();
    } else if (ev.is('S')) {
        if (!Dealing()) SaveKey();
    } else if (ev.is(VK_F3)) {
        if (playStates) SayText(Q(HandCountsText(t)));
    } else if (ev.is(VK_F3, ssShift)) {
        if (playStates) SayText(Q(BoneyardCountText(t)));
    } else if (ev.is(VK_F4)) {
        if (playStates) SayText(Q(ScoresText(t)));
    } else if (ev.is(VK_F7, ssShift)) {
        SetGameState(st_.ResettingStats);
    } else if (k == VK_F10) {
        ToggleColourScheme();
    } else if (k == VK_F12 && (ev.shift == ssNone || ev.shift == ssAlt)) {
        ToggleVerbose();
    } else if (k == 'M') {
        // No window-size key in these games.
    } else {
        // Only a key matched by none of the branches is handed back to the caller.
        return false;
    }
    return true;
}

QString DominoesFrame::KeyHelp(int key) {
    // A text from the game replaces the shared one for the same key; an empty one falls through to
    // the list below.
    const QString own = GameKeyHelp(key);
    if (!own.isEmpty()) return own;
    switch (key) {
        case VK_RETURN: return QStringLiteral("Hit the Enter key when prompted, to start playing a new hand. ");
        case VK_SPACE: return QStringLiteral("Hit the space bar to play the active domino in your hand to the layout.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow key when it is your turn to play, to move left through the "
                                  "dominoes in your hand. Hit Shift left arrow to move to the previous playable domino.");
        case VK_UP:
            return QStringLiteral(
                "Hit the up arrow when it is your turn to play, to draw a domino from the bone-yard.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow key when it is your turn to play, to move right through the "
                                  "dominoes in your hand. Hit Shift right arrow to move to the next playable domino.");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow when it is your turn to play, to hear the values of the open "
                                  "ends of the domino chain.");
        case 'A':
            return QStringLiteral("Hit the A. key when it is your turn to play to hear the value of the active "
                                  "domino. If it is playable, you will also hear a ding sound.");
        case 'N': return QStringLiteral("Hit the N key when prompted, to begin a new game.");
        case 'P': return QStringLiteral("Hit the P key to pass when the bone-yard is empty.");
        case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
        case 'S':
            return QStringLiteral(
                "Hit the S key when it is your turn to play, to save the current game to your hard drive.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to hear the last thing spoken. Hit Shift F 2 to hear what to do next. ");
        case VK_F3:
            return QStringLiteral("Hit F 3 to hear how many dominoes each player has left. Hit Shift F 3 to hear how "
                                  "many dominoes are left in the bone-yard.");
        case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your game statistics. Hit Shift F 7 to clear your game statistics "
                                  "and start again. ");
        case VK_F8:
        case VK_F9: return QString::fromUtf8(ShellKeyHelpText(key));
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to "
                                  "cycle through the possible settings. ");
        // An empty text means that there is no help for the key.
        default: return {};
    }
}

// ---- the flow -------------------------------------------------------------------

void DominoesFrame::StartNewGame() {
    DominoTable& t = Table();
    // Stops the old game's timers and sets both scores to 0 before anything is dealt.
    ClearGame();
    // A question open when the game was started is closed by it.
    SetGameStateDirectly(st_.None);
    // The new game is not the one in the file, so the S key asks before overwriting a saved game.
    InSavedFile = false;
    // Copied into the table, so a later change of the option leaves the score this game is played
    // to as it is.
    t.GameWinningScore = OptionWinningScore();
    AdoptGameOptions();
    t.DealUntilDouble(ProgramRandom());
    PlaySoundOrSayAndWait(sndGameStart, "New game started.");
    PlaySoundEffectAndWait(sndDominoShuffle);
    AnnounceNewGame();
    // Started after the announcements, so the opening play follows them. Until its tick the state
    // stays None.
    tmrStartPlay.start();
}

void DominoesFrame::StartNewHand() {
    // Only hands, layout and boneyard are renewed; the scores carry over from the hand before.
    Table().DealUntilDouble(ProgramRandom());
    PlaySoundOrSayAndWait(sndDominoShuffle, "New hand started.");
    tmrStartPlay.start();
}

bool DominoesFrame::Postponed(GameTimer& timer) {
    // While a question is open the tick does no work and the timer is started again, so a computer
    // turn, for instance, waits until the question is answered.
    if (!IsChoiceState(GameState())) return false;
    timer.start();
    return true;
}

void DominoesFrame::StartPlayTimer() {
    if (Postponed(tmrStartPlay)) return;
    SayTextAndWait("The hands are dealt. ");
    int position = 0;
    // The holder of the highest double must open with it; position is its place in that hand.
    const int who = Table().FindHighestDouble(position);
    // An opening play that ends the hand (a score reaching the winning
    // score) leaves the opener's turn waiting for the end-of-hand timer.
    if (who == sidePlayer) {
        SayTextAndWait("You have been dealt the highest double.");
        if (PlayerOpens(position))
            SetGameState(st_.ComputerPlay);
        else
            SetGameStateDirectly(st_.PlayerPlay);
    } else if (who == sideComputer) {
        SayTextAndWait("I have been dealt the highest double.");
        if (ComputerOpens(position))
            SetGameState(st_.PlayerPlay);
        else
            SetGameStateDirectly(st_.ComputerPlay);
    } else {
        // DealUntilDouble does not return without a double in one of the hands, so a normal deal
        // does not lead here.
        SayText("Computer error 3.");
    }
}

void DominoesFrame::ComputerPlayTimer() {
    if (Postponed(tmrComputerPlay)) return;
    // The state is checked again because the game may have left the computer's turn since the
    // timer was started.
    if (GameState() == st_.ComputerPlay) ComputerTurn();
}

void DominoesFrame::EndOfHandTimer() {
    if (Postponed(tmrEndOfHand)) return;
    const auto s = GameState();
    // Without a game in progress there is no hand left to score.
    if (s != st_.None && s != st_.GameOver) SetGameState(st_.EndOfHand);
}

void DominoesFrame::EndOfGameTimer() {
    if (Postponed(tmrEndOfGame)) return;
    if (GameState() == st_.GameEnding) EndOfGame();
}

bool DominoesFrame::EndOfHandCheck() {
    if (!Table().HandOver()) return false;
    // The state is left alone; the running timer marks the hand as over. A caller that gets true
    // must not pass the turn on.
    tmrEndOfHand.start();
    return true;
}

void DominoesFrame::ComputerTurn() {
    DominoTable& t = Table();
    if (t.HasPlayable(t.ComputerHand)) {
        // The turn passes only when ComputerPlays() returns true; otherwise the state stays
        // ComputerPlay, as after an opening play that ends the hand.
        if (ComputerPlays()) SetGameState(st_.PlayerPlay);
        return;
    }
    if (!t.BoneyardEmpty()) {
        int drawn = 0;
        // Draws until something can be played or the boneyard is empty. If the second domino drawn
        // fits, drawn is 2 and the hand has grown by two.
        do {
            t.AppendToHand(t.ComputerHand, t.TakeFromBoneyard());
            ++drawn;
        } while (!t.HasPlayable(t.ComputerHand) && !t.BoneyardEmpty());
        ChangedSinceSaved = true;
        SayTextAndWait(Q(ComputerDrawText(drawn, Verbose())));
        // The play itself waits for the next tick, which runs this method again: it then plays, or
        // finds the boneyard empty and goes on to pass.
        tmrComputerPlay.start();
        return;
    }
    // The computer can neither play nor draw at this point. If the player cannot play either, the
    // hand is blocked and gets scored; otherwise the computer passes.
    if (EndOfHandCheck()) return;
    SayTextAndWait(Verbose() ? "Bone yard is empty. I cannot play, so I must pass." : "I pass.");
    SetGameState(st_.PlayerPlay);
}

void DominoesFrame::PlayerDraw() {
    DominoTable& t = Table();
    ChangedSinceSaved = true;
    if (t.BoneyardEmpty()) {
        // Drawing the last domino is not followed by a check, so a hand blocked by that draw can
        // be noticed here, on the next attempt.
        if (EndOfHandCheck()) return;
        SayText(Verbose() ? "The bone yard is empty. You must pass." : "You must pass.");
        return;
    }
    const TDomino d = t.TakeFromBoneyard();
    t.AppendToHand(t.PlayerHand, d);
    // The domino just drawn becomes the active one, so it can be played without moving to it
    // first.
    t.ActiveIndex = t.PlayerHand.Count;
    const QString name = Q(DominoName(d));
    SayWithPlayableCue(Verbose() ? "You draw a " + name + " from the bone yard." : "You draw a " + name + ".",
                       t.IsPlayable(d), QStringLiteral("Playable"));
}

void DominoesFrame::PlayerPass() {
    // A blocked hand needs no check here, because ComputerTurn comes next and makes it before the
    // computer would pass in its turn.
    if (Table().BoneyardEmpty()) {
        SayTextAndWait("You pass.");
        SetGameState(st_.ComputerPlay);
    } else {
        SayText("You must play a domino, or draw from the bone-yard.");
    }
}

void DominoesFrame::ScoreEndOfHand() {
    // Lets the speech of the last play finish before the sound that ends the hand.
    WaitUntilDone();
    PlaySoundEffectAndWait(sndEndHand);
    DominoTable& t = Table();
    const HandScore r = HandResult();
    t.ComputerScore += r.computerPoints;
    t.PlayerScore += r.playerPoints;
    // A result without a text still adds its points, but says nothing.
    if (!r.text.empty()) SayTextAndWait(Q(r.text));
    // Reaching the winning score is enough to end the game: at 100, a score of 99 leads to another
    // hand and 100 to GameEnding.
    if (t.ComputerScore < t.GameWinningScore && t.PlayerScore < t.GameWinningScore) {
        SetGameState(st_.StartingHand);
    } else {
        SetGameState(st_.GameEnding);
        // Entering GameEnding starts nothing by itself, so the timer that leads to EndOfGame has
        // to be started here.
        tmrEndOfGame.start();
    }
}

void DominoesFrame::EndOfGame() {
    DominoTable& t = Table();
    PlaySoundOrSayAndWait(sndGameOver, "The game is over.");
    // Counted before SaveOptionsReported, so that the saved statistics include this game.
    CountGame(PlayerWonGame(t));
    SayTextAndWait(Q(GameResultText(t)));
    SaveOptionsReported();
    SayTextAndWait("Hit F 7 to hear your statistics.");
    ChangedSinceSaved = false;
    SavedGameEnded();
    // Entered last, because its prompt looks for a saved game and SavedGameEnded must have dealt
    // with that by then.
    SetGameState(st_.GameOver);
}

void DominoesFrame::RestartWaitingTimer() {
    const auto s = GameState();
    // A resumed game is put straight into its state, so the timer that state waits for must be
    // started here. The HandOver test comes before the computer's turn, so that a finished hand is
    // scored and not played on. PlayerPlay and StartingHand otherwise wait for a key.
    if (s == st_.GameEnding)
        tmrEndOfGame.start();
    else if (s == st_.EndOfHand || ((s == st_.PlayerPlay || s == st_.ComputerPlay) && Table().HandOver()))
        tmrEndOfHand.start();
    else if (s == st_.ComputerPlay)
        tmrComputerPlay.start();
}

// ---- the hand ------------------------------------------------------------------

void DominoesFrame::SayWithPlayableCue(const QString& text, bool playable, const QString& cue) {
    // With sound effects off the cue is spoken too, so the text has to finish first; a sound can
    // be played while the text is still being spoken.
    if (playable && !Options.soundEffectsOn()) {
        SayTextAndWait(text);
        PlaySoundOrSay(sndPlayableDomino, cue);
        return;
    }
    SayText(text);
    if (playable) PlaySoundOrSay(sndPlayableDomino, cue);
}

void DominoesFrame::SpeakActiveDomino(bool playableSound) {
    const TDomino d = Table().ActiveDomino();
    // No domino is active when the hand is empty, so there is nothing to name.
    if (d.none()) return;
    SayWithPlayableCue(Q(DominoName(d)), playableSound && Table().IsPlayable(d), QStringLiteral("Playable."));
}

void DominoesFrame::MoveActiveDomino(int step) {
    DominoTable& t = Table();
    // Steps first and then wraps: with seven dominoes, 7 + 1 = 8 becomes 1, and 1 - 1 = 0 becomes
    // 7. The keys that lead here are taken only while the hand holds a domino.
    t.ActiveIndex += step;
    if (t.ActiveIndex < 1) {
        t.ActiveIndex = t.PlayerHand.Count;
        PlaySoundEffectAndWait(sndWrapAround);
    } else if (t.ActiveIndex > t.PlayerHand.Count) {
        t.ActiveIndex = 1;
        PlaySoundEffectAndWait(sndWrapAround);
    }
    SpeakActiveDomino(false);
}

void DominoesFrame::NextPlayableDomino() { StepToPlayable(1); }

void DominoesFrame::PrevPlayableDomino() { StepToPlayable(-1); }

void DominoesFrame::StepToPlayable(int step) {
    DominoTable& t = Table();
    // This check also guarantees that the loop below ends, as it stops only at a playable domino.
    if (!t.HasPlayable(t.PlayerHand)) {
        SayText(Q(NothingPlayableText(t.BoneyardEmpty(), Verbose())));
        return;
    }
    // Round the hand from the active domino, which comes last.
    int i = t.ActiveIndex;
    // With five dominoes, 4 active and 2 and 4 playable, a step of 1 visits 5, wraps to 1 and
    // stops at 2. If only 4 were playable, the loop would come round to it again.
    do {
        i += step;
        if (i < 1 || i > t.PlayerHand.Count) {
            i = i < 1 ? t.PlayerHand.Count : 1;
            PlaySoundEffect(sndWrapAround);
        }
    } while (!t.IsPlayable(t.PlayerHand.at(i)));
    t.ActiveIndex = i;
    // No playable cue is asked for, since the search stops at nothing else.
    SpeakActiveDomino(false);
}

// ---- options and files -------------------------------------------------------------

void DominoesFrame::ToggleWinningScore() {
    // A press that does not switch falls through to the sentence below and only reads out the
    // setting.
    if (TwoPressToggle(tgWinningScore)) {
        SetOptionWinningScore(NextWinningScore(OptionWinningScore()));
        SaveOptionsReported();
    }
    // The option is read again here, so after a switch the new value is heard.
    SayText(QStringLiteral("Winning score is set to %1.").arg(OptionWinningScore()));
}

void DominoesFrame::SaveKey() {
    const auto s = GameState();
    if (s == st_.None || s == st_.GameOver || s == st_.Welcome) {
        SayText("Save is not active when a game is not in progress.");
        return;
    }
    // A game that is already the one in the file overwrites it without a question; only another
    // saved game needs the confirmation.
    if (!InSavedFile && CheckSavedGame())
        SetGameState(st_.ConfirmingSave);
    else
        SaveGame();
}

void DominoesFrame::SaveGame() {
    RecordBuffer rec = NewSavedGameRecord();
    // A hand that is over waits for the end-of-hand timer in the turn it
    // ended in: it is saved as ended, to be scored when it is resumed.
    std::uint8_t state = GameState();
    if ((state == st_.PlayerPlay || state == st_.ComputerPlay) && Table().HandOver()) state = st_.EndOfHand;
    WriteGame(rec, state);
    SaveGameRecord(std::move(rec));
}

void DominoesFrame::RezoomGame() {
    const auto rec = ReadSavedGameRecord();
    // Without a record the table, the state and both flags stay as they were.
    if (!rec) return;
    const std::uint8_t state = ReadGame(*rec);
    // The table now matches the file: S may overwrite it without asking, and Q need not warn until
    // something changes.
    InSavedFile = true;
    ChangedSinceSaved = false;
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    AnnounceRezoomed();
    // Set directly, because entering the state in the normal way would, for an ended hand, score
    // it before the table is shown. The prompt and the timer follow below instead.
    SetGameStateDirectly(state);
    DXTimer.fire();
    SpeakPrompt();
    // Comes last, so that the computer's turn or the scoring begins only after the prompt has been
    // spoken.
    RestartWaitingTimer();
}

// ---- the window ------------------------------------------------------------------

void DominoesFrame::ApplyColourScheme() {
    // Scheme 1 is black on white; any other value gives white on black.
    const bool blackOnWhite = SchemeChoice == 1;
    // Changes only the two window colours of the palette. They show as a background because the
    // constructor turned on autoFillBackground for these widgets.
    auto paint = [](QWidget* w, const QColor& back, const QColor& text) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::WindowText, text);
        w->setPalette(pal);
    };
    const QColor face = blackOnWhite ? QColor(240, 240, 240) : QColor(Qt::black);
    const QColor faceText = blackOnWhite ? QColor(Qt::black) : QColor(Qt::white);
    paint(centralWidget(), face, faceText);
    paint(pnlStats_, face, faceText);
    for (QLabel* c : captions_) paint(c, face, faceText);
    for (QLabel* v : values_)
        paint(v, blackOnWhite ? QColor(Qt::white) : QColor(Qt::black), blackOnWhite ? QColor(Qt::black) : QColor(Qt::white));
}

void DominoesFrame::DrawHand(QPainter& p) {
    p.fillRect(QRect(QPoint(0, 0), kHandRect.size()), QColor(128, 0, 0));
    const DominoTable& t = Table();
    // i counts from 0 for the grid, while at() and ActiveIndex count from 1, hence the i + 1 in
    // both places.
    for (int i = 0; i < t.PlayerHand.Count; ++i) {
        // Seven 80 x 40 tiles to a row with gaps of 5. The tenth domino has i = 9, so column 2 and
        // row 1, and is drawn at x = 180, y = 50.
        const QRect r(10 + 85 * (i % 7), 5 + 45 * (i / 7), 80, 40);
        DrawDomino(p, r, t.PlayerHand.at(i + 1), i + 1 == t.ActiveIndex);
    }
}

void DominoesFrame::DescribePanels(PictureKey& key) const {
    const DominoTable& t = Table();
    const auto [played, won] = PanelStatistics();
    // These are the values FillPanels writes into the labels; one missing here could change
    // without the panel following.
    key.add(t.PlayerScore).add(t.ComputerScore).add(t.BoneyardCount()).add(played).add(won).add(PanelTitle());
    key.add(GameState()).addPlain(t.ComputerHand);
}

void DominoesFrame::FillPanels() {
    const DominoTable& t = Table();
    const auto [played, won] = PanelStatistics();
    pnlPlayerScore_->setText(QString::number(t.PlayerScore));
    pnlComputerScore_->setText(QString::number(t.ComputerScore));
    pnlBoneyard_->setText(QString::number(t.BoneyardCount()));
    pnlGamesPlayed_->setText(QString::number(played));
    pnlGamesWon_->setText(QString::number(won));
    lblGameName->setText(PanelTitle());
    lblGameState->setText(StateName(st_, GameState()));
    // The list is rebuilt from nothing each time and takes only the places in use, 1 to Count.
    lstComputerHand->clear();
    for (int i = 1; i <= t.ComputerHand.Count; ++i)
        lstComputerHand->addItem(QStringLiteral("%1-%2").arg(t.ComputerHand.at(i).First).arg(t.ComputerHand.at(i).Second));
}

QString StateName(const StateNumbers& s, std::uint8_t state) {
    // Searched by number and not indexed, because each game numbers its states in its own way.
    const std::pair<std::uint8_t, const char*> names[] = {
        {s.None, "gs_None"},
        {s.Welcome, "gs_Welcome"},
        {s.StartingHand, "gs_StartingHand"},
        {s.PlayerPlay, "gs_PlayerPlay"},
        {s.ChoosingArm, "gs_ChoosingArm"},
        {s.ComputerPlay, "gs_ComputerPlay"},
        {s.EndOfHand, "gs_EndOfHand"},
        {s.Scoring, "gs_Scoring"},
        {s.GameEnding, "gs_GameEnding"},
        {s.Ending, "gs_Ending"},
        {s.Quitting, "gs_Quitting"},
        {s.StartingNew, "gs_StartingNew"},
        {s.ChoosingStats, "gs_ChoosingStats"},
        {s.ResettingStats, "gs_ResettingStats"},
        {s.ConfirmingSave, "gs_ConfirmingSave"},
        {s.GameOver, "gs_GameOver"},
    };
    for (const auto& [number, name] : names)
        if (number == state) return QString::fromLatin1(name);
    // A number that is not in the table is shown as it is, so it can still be recognised.
    return QStringLiteral("Unknown! [%1]").arg(state);
}

}  // namespace korvane::dominoes
