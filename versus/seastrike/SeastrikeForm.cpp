/*
 * Runs the sea battle's main window as a state machine: Game.G.State tells what is awaited,
 * SetGameState enters a state and speaks its prompt, and FormKeyUp passes keys to the handler for
 * the current state. Some states lead straight on to the next, so one call to SetGameState can run
 * through several. A shot's outcome is not acted on at once: its sounds and message are queued,
 * and the drawing timer plays them out before the turn passes or the game ends. Options and saved
 * games travel through records on disk.
 */
#include "SeastrikeForm.h"

#include <QFont>
#include <map>

#include "GameParmsDialog.h"
#include "ShellFields.h"
#include "platform/ProgramFolder.h"

namespace korvane::seastrike {

namespace {

// The board's 600 pixels and the panel's 184 make up the client width of 784, and the height of
// 562 is the board's own.
constexpr int kClientWidth = 784, kClientHeight = 562, kInfoWidth = 184;
const char* const kOptionsFile = "seastrike.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool IsArrow(int key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

// HandlePlacingKey tests the key with IsArrow first; without that, a key other than the three
// named here would count as right.
Direction ArrowDirection(int key) {
    switch (key) {
    case VK_UP: return dirUp;
    case VK_DOWN: return dirDown;
    case VK_LEFT: return dirLeft;
    default: return dirRight;
    }
}

// The panel that carries the board and the information panel; the board
// takes whatever the information panel leaves.
class MainPanel : public QWidget {
public:
    using QWidget::QWidget;
    // Empty until the form has built both panels, so resize events that arrive during construction
    // move nothing.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (onResize) onResize();
    }
};

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("seastrike", parent) {
    SetGameName(QStringLiteral("Seastrike"));
    setWindowTitle(QStringLiteral("KV Seastrike"));

    auto* main = new MainPanel(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    SeaBoardView::Source src;
    // These calls look up the form's own objects each time they are made, so what they return
    // follows a resumed game, a changed grid size or a new scheme without the board being told.
    src.game = [this]() -> const SeaBattle& { return Game; };
    src.optionRows = [this] { return int(GameOptions.Parameters.GridRows); };
    src.optionCols = [this] { return int(GameOptions.Parameters.GridCols); };
    src.scheme = [this]() -> const ColorScheme& { return Scheme; };
    DXDraw = new SeaBoardView(std::move(src), main);
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    DXDraw->setGeometry(0, 0, SeaBoardView::kWidth, SeaBoardView::kHeight);

    pnlInfo = new QWidget(main);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setAutoFillBackground(true);
    pnlInfo->setGeometry(SeaBoardView::kWidth, 0, kInfoWidth, kClientHeight);
    // The label is made a child of pnlInfo, so Qt deletes it with the panel and ApplyColourScheme
    // finds it among the panel's children.
    auto label = [this](const QString& text, int top, int height, int points, bool bold) {
        auto* l = new QLabel(text, pnlInfo);
        l->setGeometry(8, top, kInfoWidth - 16, height);
        QFont f = l->font();
        f.setPointSize(points);
        f.setBold(bold);
        l->setFont(f);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    lblTitle = label(QStringLiteral("KV Seastrike"), 16, 32, 16, true);
    lblPlayer1Name = label(QStringLiteral("Player 1"), 80, 26, 12, true);
    lblPlayer1Heading = label(QStringLiteral("Ships not sunk:"), 108, 22, 10, false);
    lblPlayer1NotSunk = label(QString(), 132, 90, 12, true);
    lblPlayer2Name = label(QStringLiteral("Player 2"), 240, 26, 12, true);
    lblPlayer2Heading = label(QStringLiteral("Ships not sunk:"), 268, 22, 10, false);
    lblPlayer2NotSunk = label(QString(), 292, 90, 12, true);
    lblGameState = label(QString(), 490, 22, 9, false);
    lblFrameRate = label(QString(), 516, 22, 9, false);
    lblGameState->hide();
    lblFrameRate->hide();
    ShowPlayerLabels(false, false);

    // Set only now that the board and the panel exist. WindowRescaled ignores its two arguments
    // and measures the central widget itself, so the 1, 1 carries no meaning.
    main->onResize = [this] { WindowRescaled(1, 1); };
    ContentPanel = pnlInfo;
    savedGame_ = TaggedGameFile(SeastrikeSavedGame(), ProgramFile("seastrike.gam"));

    // The handlers are only attached here. FormCreate starts the start timer and the drawing
    // timer, ProcessEffectQueue starts the game-over timer, and GameOver starts the hornpipe's.
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
    tmrGameOver.setOnTimer([this] { GameOver(); });
    tmrHornpipe.setOnTimer([this] { HornpipeDone(); });
    DXTimer.setOnTimer([this] { DXTimerTimer(); });
    DXTimer.watch(DXDraw, [this](PictureKey& key) { DXDraw->Describe(key); });
}

TfrmMain::~TfrmMain() = default;

// The information panel keeps its width and moves to the right edge, and the board gets the
// remainder: a main panel 1000 wide with 184 for information leaves 816. The board is given at
// least 1 pixel of width, even when the window is narrower than the panel.
void TfrmMain::WindowRescaled(int, int) {
    if (!DXDraw || !pnlInfo || !centralWidget()) return;
    const QWidget* main = centralWidget();
    // The information panel keeps the right-hand side; the board fills the rest.
    pnlInfo->move(main->width() - pnlInfo->width(), 0);
    DXDraw->setGeometry(0, 0, std::max(1, pnlInfo->x()), main->height());
}

// ---- options ------------------------------------------------------------------

void TfrmMain::LoadOptions() {
    // Missing, short or holding what this program cannot write (the shell's
    // fields, the scheme's name, the parameters, the statistics): the
    // defaults with the black-on-white scheme, written at once.
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
}

WriteResult TfrmMain::SaveOptions() {
    // GameOptions lays down the whole record first, then the live scheme and the shell's live
    // settings are written over their own parts of it. In the opposite order the copies held in
    // GameOptions would overwrite the current settings.
    RecordBuffer record = GameOptions.write();
    Scheme.Write(record, TOptions::kSchemeAt);
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

void TfrmMain::ApplyColourScheme() {
    if (!pnlInfo) return;
    const Rgb back = ToRgb(Scheme.colour(2)), text = ToRgb(Scheme.colour(3));
    QPalette pal = pnlInfo->palette();
    pal.setColor(QPalette::Window, QColor(back.r, back.g, back.b));
    pal.setColor(QPalette::WindowText, QColor(text.r, text.g, text.b));
    pnlInfo->setPalette(pal);
    // The labels are looked up as children of the panel, so a label added there later is coloured
    // without a change here.
    for (QLabel* l : pnlInfo->findChildren<QLabel*>()) l->setPalette(pal);
    if (DXDraw) DXDraw->update();
}

// ---- start and states -------------------------------------------------------------

void TfrmMain::FormCreate() {
    ShowPlayerLabels(false, false);
    DXTimer.start();
    tmrStart.start();
}

bool TfrmMain::GameInProgress() const {
    // This tests a range, so it depends on the order of the state constants: a state inserted
    // between gs_Player1Placing and gs_Player2Playing would count as a game in progress.
    const std::uint8_t s = Game.G.State;
    return s >= gs_Player1Placing && s <= gs_Player2Playing;
}

void TfrmMain::ShowPlayerLabels(bool one, bool two) {
    for (QLabel* l : {lblPlayer1Name, lblPlayer1Heading, lblPlayer1NotSunk}) l->setVisible(one);
    for (QLabel* l : {lblPlayer2Name, lblPlayer2Heading, lblPlayer2NotSunk}) l->setVisible(two);
}

void TfrmMain::ShowNotSunkLists() {
    lblPlayer1NotSunk->setText(Q(Game.G.Player1NotSunk));
    lblPlayer2NotSunk->setText(Q(Game.G.Player2NotSunk));
}

// Returns the text without speaking it; an empty string means there is no question to ask.
// gs_Player1Type has none in solitaire and gs_Player2Type none when player 1 is the computer,
// because SetGameState passes through both without waiting for a key.
QString TfrmMain::StatePrompt(bool savedGame) const {
    const TBattleGame& g = Game.G;
    const bool battle = g.P.GameMode == kBattle;
    switch (g.State) {
    case gs_None:
        return savedGame ? QStringLiteral("Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit "
                                          "the program.")
                         : QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Seastrike. ");
    case gs_Player1Type:
        return battle ? QStringLiteral("If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer.")
                      : QString();
    case gs_Player2Type:
        return g.Player1Type == kHuman
                   ? QStringLiteral("If player 2 is human, enter \"H\". Otherwise enter \"C\" for computer.")
                   : QString();
    case gs_Player1Name:
        return battle ? QStringLiteral("Enter the name of player 1.") : QStringLiteral("Enter your name.");
    case gs_Player2Name: return QStringLiteral("Enter the name of player 2.");
    case gs_Player1Playing:
    case gs_Player2Playing: {
        if (!battle) return QStringLiteral("Your shot.");
        const int p = g.State == gs_Player1Playing ? 1 : 2;
        return Q(g.Name(p)) + (g.BonusPending ? "'s turn again." : "'s turn to shoot.");
    }
    case gs_ConfirmNewGame:
        return QStringLiteral("Do you really want to start a new game? Hit the N key again to start a new game. Hit "
                              "Escape to cancel.");
    case gs_ConfirmEnd:
        return QStringLiteral("Do you really want to end the game? Hit E again to end. Hit Escape to cancel.");
    case gs_ConfirmQuit:
        return QStringLiteral("Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape "
                              "to cancel.");
    default: return {};
    }
}

void TfrmMain::SpeakStatePrompt() {
    const std::uint8_t s = Game.G.State;
    if (s == gs_Welcome) {
        // The welcome is heard to its end because SetGameState goes on to gs_None straight
        // afterwards, and that state has a prompt of its own.
        SayTextAndWait(StatePrompt());
        return;
    }
    // StatePrompt has no text for the placing states. The fit is told first and then whose ship it
    // is, so after a new or turned ship the player learns whether it may be dropped where it
    // floats.
    if (s == gs_Player1Placing || s == gs_Player2Placing) {
        SpeakPlacementFit();
        SpeakPlacingPrompt();
        return;
    }
    // The && leaves the saved game unchecked in every other state, where the answer would not
    // alter the prompt.
    const QString prompt = StatePrompt(s == gs_None && CheckSavedGameVersion(savedGame_));
    if (!prompt.isEmpty()) SayText(prompt);
}

// Stores the state before acting on it, since the prompts read Game.G.State. A state that needs no
// answer calls SetGameState again for the next one, so the game may be several states further on
// when the outer call returns. In a battle with two human players and automatic ships the order is
// Player1Type, Player1Name, Player2Type, Player2Name, AutoPlacing, Player1Playing.
void TfrmMain::SetGameState(std::uint8_t state) {
    TBattleGame& g = Game.G;
    g.State = state;
    switch (state) {
    case gs_None:
        ShowPlayerLabels(false, false);
        SpeakStatePrompt();
        break;
    case gs_Welcome:
        SpeakStatePrompt();
        SetGameState(gs_None);
        break;
    case gs_Player1Type:
        if (g.P.GameMode == kSolitaire) {
            // Solitaire asks for no player type: its one player is human and goes straight on to
            // give a name.
            g.Player1Type = kHuman;
            SetGameState(gs_Player1Name);
        } else {
            SpeakStatePrompt();
        }
        break;
    case gs_Player2Type:
        if (g.Player1Type == kComputer) {
            // With a computer as player 1, player 2 becomes human without being asked, so setting
            // up a battle never yields two computers.
            g.Player2Type = kHuman;
            SetGameState(gs_Player2Name);
        } else {
            SpeakStatePrompt();
        }
        break;
    case gs_Player1Name:
    case gs_Player2Name: {
        const int p = state == gs_Player1Name ? 1 : 2;
        QLabel* name = p == 1 ? lblPlayer1Name : lblPlayer2Name;
        if (g.Type(p) == kHuman) {
            // A human's name starts empty. HandleNameKey builds it letter by letter and moves on
            // to the next state at Enter.
            g.Name(p).clear();
            name->setText(QString());
            SpeakStatePrompt();
            break;
        }
        g.Name(p) = "COMPUTER";
        name->setText(QStringLiteral("COMPUTER"));
        // The next state is chosen here by the same rule as in HandleNameKey at Enter, so a change
        // to the order of set-up must be made in both places.
        if (p == 1) SetGameState(g.P.GameMode == kBattle ? gs_Player2Type : gs_AutoPlacing);
        else SetGameState(g.P.ShipGeneration == kAutomatic ? gs_AutoPlacing : gs_Player1Placing);
        break;
    }
    case gs_AutoPlacing:
        // On failure AutoPlacingFailed has already gone to gs_None, so the lists and the first
        // turn must be skipped.
        if (!Game.AutoPlaceBothFleets(ProgramRandom())) {
            AutoPlacingFailed();
            break;
        }
        ShowNotSunkLists();
        SetGameState(gs_Player1Playing);
        break;
    case gs_Player1Placing: EnterPlacing(1); break;
    case gs_Player2Placing: EnterPlacing(2); break;
    case gs_Player1Playing: EnterPlaying(1); break;
    case gs_Player2Playing: EnterPlaying(2); break;
    case gs_GameOver:
        // SaveGame refuses a finished game, so nothing in it counts as unsaved any longer.
        UnsavedChanges = false;
        break;
    default: break;
    }
}

bool TfrmMain::AutoPlacingFailed() {
    PlaySoundEffect(wvIllegalAction);
    SayTextAndWait("Unable to auto place ships. Increase the grid size or reduce the number of ships and try again. "
                   "Game has been ended.");
    SetGameState(gs_None);
    return true;
}

// Sets the state directly so that only the question is spoken. PreviousState is kept for
// HandleConfirmKey, which puts it back on Escape in the same direct way. Going back through
// SetGameState would run the state's entry again: placing would start over, a human's active cell
// would be reloaded, and a computer would fire another shot.
void TfrmMain::ConfirmState(std::uint8_t state) {
    PreviousState = Game.G.State;
    Game.G.State = state;
    SpeakStatePrompt();
}

// ---- a new game, players and names ------------------------------------------------

void TfrmMain::NewGame() {
    const std::uint8_t s = Game.G.State;
    // HandleConfirmKey sets gs_None before it calls here, as this test would otherwise refuse the
    // new game that the player has just confirmed.
    if (s >= gs_Player1Type && s != gs_GameOver) {
        SayText("You cannot start a new game, while you are already playing a game.");
        return;
    }
    InitNewGame();
    SetGameState(gs_Player1Type);
}

void TfrmMain::InitNewGame() {
    // A new game counts as unsaved from its start. SavedOrResumed is dropped so that finishing
    // this game does not delete a saved game that belongs to an earlier one.
    UnsavedChanges = true;
    SavedOrResumed = false;
    Game.InitNewGame(GameOptions.Parameters);
    lblPlayer1Name->clear();
    lblPlayer2Name->clear();
    lblPlayer1NotSunk->clear();
    lblPlayer2NotSunk->clear();
    ShowPlayerLabels(true, Game.G.P.GameMode == kBattle);
}

void TfrmMain::SetPlayerType(const KeyEvent& key) {
    const bool one = Game.G.State == gs_Player1Type;
    const QString who = one ? QStringLiteral("Player 1") : QStringLiteral("Player 2");
    std::uint8_t type;
    // Only the key itself is compared, so C and H count with or without Shift, Ctrl or Alt. Any
    // other key is ignored without a sound and the question stays open.
    if (key.key == 'C') type = kComputer;
    else if (key.key == 'H') type = kHuman;
    else return;
    Game.G.Type(one ? 1 : 2) = type;
    SayTextAndWait(who + (type == kComputer ? " type is Computer." : " type is Human."));
    SetGameState(one ? gs_Player1Name : gs_Player2Name);
}

void TfrmMain::HandleNameKey(const KeyEvent& key) {
    const int p = Game.G.State == gs_Player1Name ? 1 : 2;
    std::string& name = Game.G.Name(p);
    QLabel* label = p == 1 ? lblPlayer1Name : lblPlayer2Name;
    if (key.isLetter()) {
        // The length is tested before a letter is added, so typing cannot take the name past
        // kNameCapacity.
        if (name.size() < kNameCapacity) name += char(key.key);
        label->setText(Q(name));
        SayText(QString(QChar(key.key)));
        return;
    }
    if (key.key == VK_BACK) {
        // Calling pop_back on an empty string is undefined, hence the test. What is left of the
        // name is then spelled out letter by letter, or reported as empty.
        if (!name.empty()) name.pop_back();
        label->setText(Q(name));
        if (name.empty()) SayText("Name is empty.");
        else
            for (char c : name) SayText(QString(QChar(c)));
        return;
    }
    if (key.key == VK_RETURN) {
        label->setText(Q(name));
        SayTextAndWait((p == 1 ? "Player one's name is " : "Player two's name is ") + Q(name));
        const TGameParameters& prm = Game.G.P;
        if (p == 1) SetGameState(prm.GameMode == kBattle ? gs_Player2Type : gs_AutoPlacing);
        else SetGameState(prm.ShipGeneration == kAutomatic ? gs_AutoPlacing : gs_Player1Placing);
        return;
    }
    if (key.key == VK_ESCAPE) {
        SayTextAndWait("Name entry has been cancelled.");
        SetGameState(gs_None);
        return;
    }
    PlaySoundEffect(wvIllegalAction);
}

// ---- placing ships by hand ----------------------------------------------------------

void TfrmMain::EnterPlacing(int player) {
    Game.StartPlacingShips();
    // A human places the ships by keys, so this returns after the prompt and HandlePlacingKey
    // carries on from there.
    if (Game.G.Type(player) == kHuman) {
        SpeakStatePrompt();
        return;
    }
    // A computer's fleet is placed in one go and the next state is entered from here: player 1
    // hands over to player 2's placing, and player 2 opens the play.
    if (!Game.AutoPlace(player, ProgramRandom())) {
        AutoPlacingFailed();
        return;
    }
    Game.InitNotSunkLists();
    ShowNotSunkLists();
    SetGameState(player == 1 ? gs_Player2Placing : gs_Player1Playing);
}

void TfrmMain::SpeakPlacementFit() {
    if (Game.CanPlaceFloatingShip(PlacingPlayer())) PlaySoundOrSay(wvGoodPlacement, "Yes.");
    else PlaySoundOrSay(wvBadPlacement, "No.");
}

void TfrmMain::SpeakPlacingPrompt() {
    const TFloatingShip& f = Game.Floating;
    QString orientation = f.Orientation == kHorizontal ? QStringLiteral("horizontal")
                          : f.Orientation == kVertical ? QStringLiteral("vertical")
                                                       : QStringLiteral("Unknown 2");
    const QString type = IsShipLetter(f.Letter) ? Q(ShipTypeName(f.Letter)) : QStringLiteral("Unknown 1");
    SayText(Q(Game.G.Name(PlacingPlayer())) + "'s turn to place a " + orientation + " " + type + ".");
}

void TfrmMain::HandlePlacingKey(const KeyEvent& key) {
    const int player = PlacingPlayer();
    if (IsArrow(key.key)) {
        if (!key.shift.empty()) return;
        // At the edge only the sound or word is given. After any other move the fit is told anew,
        // since it depends on where the ship floats.
        if (Game.MoveFloatingShip(ArrowDirection(key.key)) == MoveResult::Edge) {
            PlaySoundOrSay(wvEdgeOfBoard, "Edge");
            return;
        }
        SpeakPlacementFit();
        return;
    }
    if (key.key == VK_SPACE) {
        // Turning can change whether the ship fits, so the whole prompt is given, which tells the
        // fit as well as the new orientation.
        Game.TurnFloatingShip();
        SpeakStatePrompt();
        return;
    }
    if (key.key != VK_RETURN) return;
    if (!Game.CanPlaceFloatingShip(player)) {
        SayText("You cannot place the ship here. Try again");
        return;
    }
    // The ship is put down before TakeNextShipToPlace brings up another floating ship. When that
    // returns false the fleet is complete: player 1 makes way for player 2, and after player 2 the
    // lists are made and play begins.
    Game.PlaceFloatingShip(player);
    if (Game.TakeNextShipToPlace()) {
        SpeakStatePrompt();
        return;
    }
    SayTextAndWait(Q(Game.G.Name(player)) + " has finished placing ships.");
    if (player == 1) {
        SetGameState(gs_Player2Placing);
    } else {
        Game.InitNotSunkLists();
        ShowNotSunkLists();
        SetGameState(gs_Player1Playing);
    }
}

// ---- shots -------------------------------------------------------------------------

void TfrmMain::EnterPlaying(int player) {
    TBattleGame& g = Game.G;
    // A computer needs no prompt to wait on and fires within this call; only a human's turn goes
    // on below and then waits for keys.
    if (g.Type(player) == kComputer) {
        ComputerShoot(player);
        return;
    }
    // Both players share CursorRow and CursorCol, so a human's own stored position is loaded at
    // the start of the turn.
    g.CursorRow = player == 1 ? g.Player1CursorRow : g.Player2CursorRow;
    g.CursorCol = player == 1 ? g.Player1CursorCol : g.Player2CursorCol;
    SpeakStatePrompt();
    // Cleared after the prompt, which in a battle reads it to say "'s turn again." ComputerShoot
    // clears it beforehand, so a computer's bonus shot is announced like an ordinary one.
    g.BonusPending = 0;
}

void TfrmMain::FireAtCursor() {
    const int shooter = Game.PlayerToShoot();
    const ShotResult shot = Game.Fire(shooter, Game.G.CursorRow, Game.G.CursorCol, Options.verboseOn());
    // A refused shot queues nothing, so the turn does not pass and the same player may choose
    // another cell.
    if (shot.refused) {
        PlaySoundEffect(wvIllegalAction);
        if (!shot.message.empty()) SayText(Q(shot.message));
        return;
    }
    UnsavedChanges = true;
    QueueShot(shot);
}

// The shot is fired here but its outcome is only queued, and the turn passes on a later tick of
// the drawing timer. A computer that shoots several times running therefore does so from separate
// ticks, not from calls nested inside one another.
void TfrmMain::ComputerShoot(int player) {
    Game.G.BonusPending = 0;
    SpeakStatePrompt();
    const auto [row, col] = Game.ChooseComputerTarget(player, ProgramRandom());
    // The blast is drawn at the active cell, so the cursor must stand on the target before the
    // queued explosion is played.
    Game.G.CursorRow = row;
    Game.G.CursorCol = col;
    UnsavedChanges = true;
    QueueShot(Game.Fire(player, row, col, Options.verboseOn(), true));
}

void TfrmMain::QueueShot(const ShotResult& shot) {
    for (int w : shot.waves) EffectQueue.push_back(w);
    // Setting PendingMessage is what tells ProcessEffectQueue that a shot awaits its outcome. An
    // empty text still counts as set, so the turn moves on even when there is nothing to say.
    PendingMessage = shot.message;
    ShowNotSunkLists();
}

// Called on each tick of the drawing timer, and takes at most one step each time. With two waves
// queued, one tick starts the first, a later tick starts the second once the first has ended, and
// a tick after that, with the queue empty and no wave playing, speaks the message and moves the
// game on.
void TfrmMain::ProcessEffectQueue() {
    if (!EffectQueue.empty()) {
        if (waves().isPlaying()) return;
        const int wave = EffectQueue.front();
        EffectQueue.pop_front();
        if (wave == wvExplosion) DXDraw->StartBlast();
        PlaySoundEffect(wave);
        return;
    }
    if (waves().isPlaying() || !PendingMessage) return;
    const std::string message = *PendingMessage;
    // The message is copied and cleared before it is spoken, so a tick that arrives during the
    // wait finds nothing pending and cannot pass the turn twice.
    PendingMessage.reset();
    // "SILENT" marks an outcome that is not to be spoken; the game still moves on below.
    if (message != "SILENT") SayTextAndWait(Q(message));
    // With a winner the turn does not pass; GameOver runs from its own timer instead of inside
    // this tick.
    if (Game.Winner) tmrGameOver.start();
    else NextTurn();
}

void TfrmMain::NextTurn() {
    const auto [state, entry] = Game.NextTurn();
    // A state to be entered goes through SetGameState, with its prompt and, for a computer, its
    // shot. Otherwise only the value is stored, and neither the prompt nor the active cell is
    // touched.
    if (entry) SetGameState(state);
    else Game.G.State = state;
}

void TfrmMain::DXTimerTimer() {
    DXDraw->Tick();
    ProcessEffectQueue();
    if (lblGameState->isVisible()) {
        const std::uint8_t s = Game.G.State;
        // States from gs_ConfirmNewGame upward, gs_GameOver apart, are not written to the label,
        // which goes on showing the state before them.
        if (s < gs_ConfirmNewGame || s == gs_GameOver) lblGameState->setText(QString::fromLatin1(StateName(s)));
    }
    if (lblFrameRate->isVisible()) lblFrameRate->setText(QStringLiteral("Frame rate: %1").arg(DXTimer.tickRate()));
}

// ---- the end of a game ---------------------------------------------------------------

void TfrmMain::GameOver() {
    SayTextAndWait("Game over!");
    SetGameState(gs_GameOver);
    const TBattleGame& g = Game.G;
    if (g.P.GameMode == kSolitaire) {
        UpdateStatistics();
        SpeakStatistics();
    } else {
        if (Options.musicOn()) StopMusic();
        const int w = Game.Winner;
        if (w && g.Type(w) == kHuman) SayTextAndWait("Congratulations! " + Q(g.Name(w)) + " wins the battle.");
        else SayTextAndWait("Bad luck! The computer wins the battle.");
    }
    // The result is recorded before the saved game it came from goes.
    if (SavedOrResumed) {
        // Only a game that was saved or resumed removes the file. A game that was never saved
        // leaves an earlier saved game on disk.
        SavedOrResumed = false;
        savedGame_.Delete();
    }
    PlayTheme(QStringLiteral("Music/Theme/The Sailors Hornpipe.mid"));
    // HornpipeDone stops the theme when this timer fires. The game is in gs_None by then, so keys
    // are taken while the tune plays.
    tmrHornpipe.start();
    SetGameState(gs_None);
}

void TfrmMain::HornpipeDone() { StopTheme(); }

void TfrmMain::UpdateStatistics() {
    GameOptions.RecordGame(Game.SolitaireScore());
    SaveOptionsReported();
}

void TfrmMain::SpeakStatistics() {
    const TOptions& o = GameOptions;
    // Returning here also keeps the average below from dividing by zero.
    if (o.GamesPlayed <= 0) {
        SayText("You have not yet played any games, so statistics are unavailable.");
        return;
    }
    SayTextAndWait(o.GamesPlayed == 1 ? QStringLiteral("You have played 1 game. ")
                                      : QStringLiteral("You have played %1 games. ").arg(o.GamesPlayed));
    SayTextAndWait(QStringLiteral("In the last game you achieved a score of %1 points .").arg(o.LastScore));
    // The average is a whole-number division and drops the fraction: 1100 points over 3 games are
    // spoken as 366.
    SayTextAndWait(QStringLiteral("Which gives you an overall average score of %1 points. ")
                       .arg(o.TotalScore / o.GamesPlayed));
    SayTextAndWait(QStringLiteral("You have achieved a maximum score of %1 points. ").arg(o.MaxScore));
}

void TfrmMain::ResetStatistics() {
    // All four are cleared together, since TOptions::read accepts zero games only with zero
    // scores. One score left behind would have the whole record refused at the next start, and the
    // other options lost with it.
    GameOptions.GamesPlayed = GameOptions.LastScore = GameOptions.TotalScore = GameOptions.MaxScore = 0;
    SaveOptionsReported();
    SayText("The statistics have been reset to zero.");
}

// ---- the active cell --------------------------------------------------------------------

void TfrmMain::SpeakCursorCell(bool wait) {
    const int p = Game.PlayerToShoot();
    // When no player is to shoot there is no target grid to read from.
    if (!p) return;
    const char x = Game.G.Target(p).at(Game.G.CursorRow, Game.G.CursorCol).Content;
    // W marks an empty cell and is given as a sound or as "Empty."; any other content is a
    // character that is read out as it stands.
    if (x == 'W') {
        if (wait) PlaySoundOrSayAndWait(wvEmptyTile, "Empty.");
        else PlaySoundOrSay(wvEmptyTile, "Empty.");
    } else if (wait) {
        SayTextAndWait(QString(QChar(x)));
    } else {
        SayText(QString(QChar(x)));
    }
}

void TfrmMain::SetCursor(int row, int col) { Game.SetCursor(row, col); }

void TfrmMain::MoveCursorByBlock(const KeyEvent& key) {
    const bool twice = key.shift == ssShift;
    const int rows = Game.Rows(), cols = Game.Cols();
    // A plain key moves a quarter of the grid and Shift a half, both rounded down: 2 or 5 rows on
    // a grid of 10, 5 or 10 on a grid of 20. The smallest grid, 8, still gives 2 or 4, so a step
    // is never zero.
    const int down = twice ? rows / 2 : rows / 4, across = twice ? cols / 2 : cols / 4;
    int r = Game.G.CursorRow, c = Game.G.CursorCol;
    switch (key.key) {
    case VK_PRIOR: r -= down; break;
    case VK_NEXT: r += down; break;
    case VK_HOME: c -= across; break;
    default: c += across; break;
    }
    // The edge is noted before the clamping, after which r and c are inside the grid in any case.
    // From row 1 of 10, Page Up gives 1 - 2 = -1, so the active cell stops at row 0 and the edge
    // is told.
    const bool edge = r < 0 || r >= rows || c < 0 || c >= cols;
    r = std::clamp(r, 0, rows - 1);
    c = std::clamp(c, 0, cols - 1);
    SetCursor(r, c);
    // At the edge the cell is spoken to its end, so "Edge" does not cut it off.
    SpeakCursorCell(edge);
    if (edge) PlaySoundOrSayAndWait(wvEdgeOfBoard, "Edge");
}

void TfrmMain::HandleInformationKey(const KeyEvent& key) {
    const int p = Game.PlayerToShoot();
    const bool verbose = Options.verboseOn();
    // The letter A serves twice: alone it asks about the active cell, while with Shift or Alt it
    // stands for a type of ship.
    const bool shipLetter = key.isLetter() && IsShipLetter(char(key.key));
    if (key.key == VK_PRIOR || key.key == VK_NEXT || key.key == VK_HOME || key.key == VK_END) {
        if (key.shift.empty() || key.shift == ssShift) MoveCursorByBlock(key);
    } else if (key.is('A')) {
        SayText(Q(Game.TargetCellText(p)));
    } else if (shipLetter && key.shift == ssShift) {
        SayText(Q(Game.ShipTypeInfoText(p, char(key.key))));
    } else if (shipLetter && key.shift == ssAlt) {
        const SeaBattle::Hint hint = Game.FindPossibleShip(p, char(key.key));
        // The active cell moves only when a place was found; otherwise the text alone is spoken
        // and the player keeps the old position.
        if (hint.kind == SeaBattle::Hint::Found) {
            SetCursor(hint.row, hint.col);
            SayTextAndWait(Q(hint.text));
            SpeakCursorCell();
        } else {
            SayTextAndWait(Q(hint.text));
        }
    } else if (key.is('X', ssAlt)) {
        if (const auto cell = Game.LocatePartiallySunkShip(p)) {
            SetCursor(cell->first, cell->second);
            SayTextAndWait("Partially sunk ship located.");
            SpeakCursorCell();
        } else {
            SayTextAndWait("No partially sunk ship was found.");
        }
    } else if (key.is(VK_F3)) {
        SayText(Q(Game.ShipsNotSunkText(p, true, verbose)));
    } else if (key.is(VK_F3, ssShift) && !Game.Solitaire()) {
        // Shift+F3 asks about the player's own ships, which the enemy shoots at only in a battle,
        // so solitaire gives no answer.
        SayText(Q(Game.ShipsNotSunkText(p, false, verbose)));
    }
}

// ---- the saved game -------------------------------------------------------------------


void TfrmMain::SaveGame() {
    const std::uint8_t s = Game.G.State;
    if (s == gs_Player1Playing || s == gs_Player2Playing) {
        // The flags below change only after a successful write. After a failed one the game still
        // counts as unsaved, and quitting asks first.
        if (!savedGame_.Write(Game.G.write())) {
            SpeakSavedGameMessage(savedGame_.wording().notSaved);
            return;
        }
        SpeakSavedGameMessage(savedGame_.wording().saved);
        // From now on the file belongs to this game, so GameOver deletes it when the game is
        // finished.
        SavedOrResumed = true;
        UnsavedChanges = false;
    } else if (s == gs_None) {
        SayText("Save is not active when a game is not in progress.");
    } else if (s == gs_Player1Placing || s == gs_Player2Placing) {
        SayText("Save is not active while you are placing your ships.");
    } else if (s == gs_GameOver) {
        SayText("Save is not active when the game is over.");
    }
}

void TfrmMain::RezoomGame() {
    // A refusal is heard to its end, then the prompt of the state the game is in.
    const std::uint8_t s = Game.G.State;
    if (s != gs_None && s != gs_GameOver) {
        SayTextAndWait("You cannot rezoom a game, while you are playing a game.");
        SpeakStatePrompt();
        return;
    }
    const Resumed r = savedGame_.Read();
    const std::optional<TBattleGame> game =
        r.result == ResumeResult::Ok ? TBattleGame::read(r.record) : std::optional<TBattleGame>();
    // There are two ways to get no game: the file could not be read, or it was read but
    // TBattleGame::read refused the record, which is reported as a read error. In both cases
    // Game.G has not been touched.
    if (!game) {
        SavedGameMessage refusal =
            savedGame_.Message(r.result == ResumeResult::Ok ? ResumeResult::ReadError : r.result);
        refusal.wait = true;
        SpeakSavedGameMessage(refusal);
        SpeakStatePrompt();
        return;
    }
    Game.G = *game;
    ApplyRezoomedGame();
}

void TfrmMain::ApplyRezoomedGame() {
    UnsavedChanges = false;
    // The winner, the damaged ships and the queued effects are not part of Game.G, so the saved
    // record does not replace them. Left as they were, they would carry the last game over into
    // this one; a winner still set could end it after a single shot.
    Game.Winner = 0;
    Game.Damaged.clear();
    EffectQueue.clear();
    PendingMessage.reset();
    ShowPlayerLabels(true, Game.G.P.GameMode == kBattle);
    lblPlayer1Name->setText(Q(Game.G.Player1Name));
    lblPlayer2Name->setText(Q(Game.G.Player2Name));
    ShowNotSunkLists();
    ProcessMessages();
    SpeakSavedGameMessage(savedGame_.wording().rezoomed);
    SpeakStatePrompt();
    SavedOrResumed = true;
}

// ---- the parameters ------------------------------------------------------------------

void TfrmMain::ShowGameParameters() {
    TfrmGameParms::Hooks hooks;
    hooks.showHelp = [this] { ShowParametersHelpFile(); };
    hooks.save = [this](const TGameParameters& p) {
        // The change goes to the options and not to Game.G.P, so a game under way keeps the
        // parameters it began with. The new ones are taken up by the next InitNewGame.
        GameOptions.Parameters = p;
        SaveOptionsReported();
        DXDraw->update();
    };
    TfrmGameParms dialog(this, *this, GameOptions.Parameters, Scheme, std::move(hooks));
    dialog.Run();
}

void TfrmMain::MoveCursor(const KeyEvent& key) {
    const int p = Game.PlayerToShoot();
    const TOceanGrid& target = Game.G.Target(p);
    int dr = 0, dc = 0;
    switch (key.key) {
    case VK_UP: dr = -1; break;
    case VK_DOWN: dr = 1; break;
    case VK_LEFT: dc = -1; break;
    default: dc = 1; break;
    }
    int r = Game.G.CursorRow + dr, c = Game.G.CursorCol + dc;
    if (key.shift.empty()) {
        if (!Game.InGrid(r, c)) {
            PlaySoundOrSay(wvEdgeOfBoard, "Edge");
            return;
        }
    } else if (key.shift == ssShift) {
        // With Shift the search starts one cell on and walks the same way until it meets a W. In a
        // row holding W, two other marks and W, it goes from column 0 past 1 and 2 and stops at 3.
        // InGrid comes first in the condition so that no cell outside the grid is looked up.
        while (Game.InGrid(r, c) && target.at(r, c).Content != 'W') {
            r += dr;
            c += dc;
        }
        if (!Game.InGrid(r, c)) {
            PlaySoundOrSay(wvIllegalAction, "Empty cell not found");
            return;
        }
    } else {
        return;
    }
    // Until here r and c are local, so a move that fails at the edge or finds no empty cell leaves
    // the active cell where it was.
    Game.SetCursor(r, c);
    SpeakCursorCell();
}

// ---- keys ------------------------------------------------------------------------------

void TfrmMain::QuitNow() { Quit(); }

void TfrmMain::HandleConfirmKey(const KeyEvent& key) {
    const std::uint8_t s = Game.G.State;
    // Shift+F2 repeats the question here too, since FormKeyUp passes no key on to the ordinary
    // commands while a question is open.
    if (key.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
        return;
    }
    auto back = [this](const char* text) {
        SayTextAndWait(text);
        Game.G.State = PreviousState;
        SpeakStatePrompt();
    };
    if (s == gs_ConfirmNewGame) {
        if (key.is('N')) {
            SayTextAndWait("A new game has been started.");
            Game.G.State = gs_None;
            NewGame();
        } else if (key.is(VK_ESCAPE)) {
            back("Start new game has been cancelled. Continue playing.");
        }
    } else if (s == gs_ConfirmEnd) {
        if (key.is('E')) {
            SayTextAndWait("Your current game has been ended.");
            SetGameState(gs_None);
        } else if (key.key == VK_ESCAPE) {
            back("End game cancelled. Continue playing.");
        }
    } else if (s == gs_ConfirmQuit) {
        if (key.is('Q')) {
            QuitNow();
        } else if (key.is(VK_ESCAPE)) {
            QuitAllowed = false;
            back("Quit program cancelled. Continue playing.");
        }
    }
}

// The order of the tests matters. The player type and name come before the command letters, so an
// N or Q in a name is a letter and not a command. An open question then takes whatever key gets
// that far, and only after it are the keys for placing, playing and the general commands tried.
void TfrmMain::FormKeyUp(const KeyEvent& key) {
    // Tested before the Ctrl test below, which would otherwise answer this combination with the
    // help for T.
    if (key.is('T', ssCtrl | ssAlt | ssShift)) {
        const bool show = !lblGameState->isVisible();
        lblGameState->setVisible(show);
        lblFrameRate->setVisible(show);
        return;
    }
    // Letting go of Shift, Ctrl or Alt arrives as a key of its own. Without this return it would
    // be met with the illegal-action sound while a name is being typed.
    if (key.isModifier()) return;
    const std::uint8_t s = Game.G.State;
    if (s == gs_Player1Type || s == gs_Player2Type) {
        SetPlayerType(key);
        return;
    }
    if (s == gs_Player1Name || s == gs_Player2Name) {
        HandleNameKey(key);
        return;
    }
    // Ctrl with a key explains the key instead of carrying it out. This must come before the
    // placing keys, which ignore modifiers in their test: Ctrl+Enter would otherwise drop the
    // ship.
    if (key.shift.has(ssCtrl)) {
        SpeakKeyHelp(key.key);
        return;
    }
    if (s == gs_ConfirmNewGame || s == gs_ConfirmEnd || s == gs_ConfirmQuit) {
        HandleConfirmKey(key);
        return;
    }
    const bool placing = s == gs_Player1Placing || s == gs_Player2Placing;
    const bool playing = s == gs_Player1Playing || s == gs_Player2Playing;
    const bool on = placing || playing;
    if (placing && (key.key == VK_RETURN || key.key == VK_SPACE || IsArrow(key.key))) {
        HandlePlacingKey(key);
        return;
    }
    if (playing && key.is(VK_SPACE)) {
        FireAtCursor();
        return;
    }
    if (playing && IsArrow(key.key)) {
        MoveCursor(key);
        return;
    }
    // A ship's letter belongs here only together with Shift or Alt. During play Shift+S therefore
    // tells about a type of ship, while S alone goes on to the command below and saves the game.
    if (playing && (key.key == VK_PRIOR || key.key == VK_NEXT || key.key == VK_HOME || key.key == VK_END ||
                    key.key == VK_F3 || key.is('A') || key.is('X', ssAlt) ||
                    (IsShipLetter(char(key.key)) && (key.shift == ssShift || key.shift == ssAlt)))) {
        HandleInformationKey(key);
        return;
    }
    if (HandleCommonKey(key)) return;  // F2, F8, Shift+F8, F9, Shift+F9, F12
    if (key.is('E')) {
        if (on) ConfirmState(gs_ConfirmEnd);
        else SayText("You are not playing a game, so you cannot end it.");
    } else if (key.is('M')) {
        ToggleWindowSize(true);
    } else if (key.is('N')) {
        if (on) ConfirmState(gs_ConfirmNewGame);
        else NewGame();
    } else if (key.is('Q')) {
        // The question is asked only for a game in play that has changed since it was last saved
        // or resumed; in other cases the program quits at once.
        if (on && UnsavedChanges) ConfirmState(gs_ConfirmQuit);
        else QuitNow();
    } else if (key.is('R')) {
        RezoomGame();
    } else if (key.is('S')) {
        SaveGame();
    } else if (key.is(VK_F4)) {
        if (on) {
            const std::string lengths = Game.ShipLengthsText();
            if (!lengths.empty()) SayText(Q(lengths));
        }
    } else if (key.is(VK_F11)) {
        SayText(Q(GameParametersText(GameOptions.Parameters, Options.verboseOn())));
    } else if (key.is(VK_F11, ssShift)) {
        ShowGameParameters();
    } else if (key.is(VK_F1)) {
        ShowHelpFile();
    } else if (key.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
    } else if (key.is(VK_F6)) {
        ShowCredits();
    } else if (key.is(VK_F6, ssShift)) {
        SayText(VersionLine());
    } else if (key.is(VK_F7)) {
        SpeakStatistics();
    } else if (key.is(VK_F7, ssShift)) {
        ResetStatistics();
    } else if (key.is(VK_F10)) {
        ToggleColourScheme();
        setFocus();
    }
}

void TfrmMain::SpeakKeyHelp(int key) {
    // Built at the first request and kept for later ones. Only the key arrives here, without its
    // modifiers, so one entry has to cover the plain, Shift and Alt uses of that key.
    static const std::map<int, const char*> help = {
        {VK_RETURN,
         "Hit the Enter key while manually placing your ships, to drop the floating ship onto your Ocean grid. Hit "
         "the Enter key in the Game Parameters dialog, after you have entered the new value of a numeric parameter, "
         "to change its setting."},
        {VK_SPACE,
         "Hit space bar while playing a game, to shoot at the current active cell of your Target grid. Hit space bar "
         "while manually placing your ships, to toggle the orientation of the floating ship between horizontal and "
         "vertical. Hit space bar in the Game Parameters dialog, to select a new setting of a non-numeric "
         "parameter."},
        {VK_PRIOR,
         "Hit the Page Up key to move the active cell up multiple rows. Hit Shift Page Up to move the active cell up "
         "twice as many rows."},
        {VK_NEXT,
         "Hit the Page Down key to move the active cell down multiple rows. Hit Shift Page Down to move the active "
         "cell down twic as many rows."},
        {VK_END,
         "Hit the End key to move the active cell multiple columns to the right. Hit Shift End to move the active "
         "cell twice as many columns to the right."},
        {VK_HOME,
         "Hit the Home key to move the active cell multiple columns to the left. Hit Shift Home to move the active "
         "cell twice as many columns to the left."},
        {VK_LEFT,
         "Hit the left arrow to move the active cell left to the previous column. Hit Shift left arrow to move the "
         "active cell left to the previous empty cell. "},
        {VK_UP,
         "Hit the up arrow to move the active cell up to the previous row. Hit Shift up arrow to move the active cell "
         "up to the previous empty cell. "},
        {VK_RIGHT,
         "Hit the right arrow to move the active cell right to the next column. Hit Shift right arrow to move the "
         "active cell right to the next empty cell. "},
        {VK_DOWN,
         "Hit the down arrow to move the active cell down to the next row. Hit Shift down arrow to move the active "
         "cell down to the next empty cell. "},
        {'A',
         "Hit the A. key to hear the attributes of the active cell while playing a game. Hit Shift A. to hear the "
         "length of an Aircraft Carrier, and the number of enemy Aircraft Carriers remaining to be sunk. Hit Alt A. to "
         "move the active cell to the position of a possible Aircraft Carrier. "},
        {'B',
         "Hit Shift B to hear the length of a Seastrike, and the number of enemy Seastrikes remaining to be sunk. Hit "
         "Alt B to move the active cell to the position of a possible Seastrike. "},
        {'C',
         "Hit Shift C to hear the length of a Cruiser, and the number of enemy Cruisers remaining to be sunk. Hit Alt "
         "C to move the active cell to the position of a possible Cruiser. "},
        {'D',
         "Hit the D key in the Game Parameters dialog, to reset the parameters to their default values.Hit Shift D to "
         "hear the length of a Destroyer, and the number of enemy Destroyers remaining to be sunk. Hit Alt D to move "
         "the active cell to the position of a possible Destroyer. "},
        {'E', "Hit the E key while playing a game, to end that game."},
        {'F',
         "Hit Shift F to hear the length of a Frigate, and the number of enemy Frigates remaining to be sunk. Hit Alt "
         "F to move the active cell to the position of a possible Frigate. "},
        {'M', "Hit the M key to toggle between a normalized window and a maximized window."},
        {'N', "Hit the N key to start playing a new game."},
        {'P',
         "Hit Shift P to hear the length of a Patrol Boat, and the number of enemy Patrol Boats remaining to be sunk. "
         "Hit Alt P to move the active cell to the position of a possible Patrol Boat. "},
        {'Q', "Hit the Q key to quit the program."},
        {'R', "Hit the R key while not playing a game, to rezoom a previously saved game."},
        {'S',
         "Hit the S key while playing a game, to save the current game to disk.Hit Shift S to hear the length of a "
         "Submarine, and the number of enemy Submarines remaining to be sunk. Hit Alt S to move the active cell to "
         "the position of a possible Submarine. "},
        {'X',
         "Hit the X key in the Game Parameters dialog to exit the dialog. Hit Alt X to move the active cell to a "
         "partially sunk ship. "},
        {VK_F1, "Hit F 1 to display the KV Seastrike reference manual."},
        {VK_F2, "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt."},
        {VK_F3,
         "Hit F 3 to hear which enemy ships you have not yet sunk. Hit Shift F 3 to hear which of your ships the "
         "enemy has not yet sunk."},
        {VK_F4, "Hit F 4 to hear the lengths of the ships."},
        {VK_F6,
         "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear the program version number "
         "only."},
        {VK_F7, "Hit F 7 to hear your statistics for Solitaire games. Hit Shift F 7 to reset the statistics to zero."},
        {VK_F8, "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate."},
        {VK_F9,
         "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the background "
         "music on and off. Hit Shift F 9 to hear the current setting of the sound effects option. Hit Shift F 9 "
         "again to toggle the sound effects option on and off."},
        {VK_F10,
         "Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to toggle the Color Scheme "
         "option between Black letters on White, and White letters on Black."},
        {VK_F11,
         "Hit F 11 to hear the current settings of the Game Parameters. Hit Shift F 11 to display the Set Game "
         "Parameters dialog."},
        {VK_F12,
         "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose option on "
         "and off."},
    };
    // Speech still running is stopped first, so the answer does not have to wait for it.
    StopSpeech();
    const auto it = help.find(key);
    if (it != help.end()) SayText(it->second);
    else SayText(Options.verboseOn() ? "This key is not used by KV Seastrike." : "Not used.");
}

}  // namespace korvane::seastrike
