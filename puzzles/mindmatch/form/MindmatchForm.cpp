/*
 * Runs the window of the tile-matching game, turning keys and the pointer into state changes,
 * speech and painted panels. SetGameState moves the game on, and OnEnterState then speaks the
 * prompt or does the work of the new state. In a turn TurnUp shows a tile, the second one leads to
 * CompareTiles, and that picks the next turn, the second round or the end. GameOptions holds the
 * stored settings and Game those in play, so a changed option is written to both. Text that more
 * speech follows at once is spoken with SayTextAndWait.
 */
#include "MindmatchForm.h"

#include <QFile>
#include <QMouseEvent>
#include <QResizeEvent>

#include "KeyHelp.h"
#include "platform/ProgramFolder.h"

namespace mindmatch {

using namespace korvane;

namespace {

constexpr int kClientWidth = 792, kClientHeight = 566;
constexpr int wvEmptyTile = 0, wvIllegalAction = 1, wvWrapAround = 2;
// Both names are passed through ProgramFile or the options helpers, so the files lie in the
// program's folder.
const char* const kOptionsFile = "mindmatch.opt";
const char* const kSavedGameFile = "mindmatch.gam";

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString N(int n) { return QString::number(n); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Mindmatch");
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is Korvane Mindmatch, version 1.0a. ");
    return s;  // the saved game has no tag: the form keeps it itself
}

// Only exactly 1 takes the singular; 0 gives "0 points".
QString PointsText(int n) { return n == 1 ? QStringLiteral("1 point") : N(n) + QStringLiteral(" points"); }

// A value other than KeyboardInterface is read out as mouse.
QString InterfaceName(std::uint8_t i) { return i == KeyboardInterface ? QStringLiteral("keyboard") : QStringLiteral("mouse"); }

QString InterfaceText(int player, std::uint8_t i) {
    return QStringLiteral("Player %1's interface is set to %2.")
        .arg(player == 1 ? QStringLiteral("one") : QStringLiteral("two"), InterfaceName(i));
}

}  // namespace

// ---- the tile panels ------------------------------------------------------------------------

TTilePanel::TTilePanel(TfrmMain& form, int tag, QWidget* parent) : QLabel(parent), Tag(tag), form_(form) {
    setObjectName(QStringLiteral("Panel%1").arg(tag));
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    // Without tracking, Qt sends move events only while a button is held, and tiles under a
    // hovering pointer would stay silent.
    setMouseTracking(true);
    setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    setFont(f);
}

void TTilePanel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    form_.TileMouseMove(Tag);
}

void TTilePanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Qt sends the release to the panel where the press began, even when the pointer has left it.
    // Testing the rectangle lets a player drag off a tile to take a click back.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) form_.TileClick(Tag);
}

// ---- the form -------------------------------------------------------------------------------

TfrmMain::TfrmMain(QWidget* parent) : GameFrame("mindmatch", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Mindmatch"));
    // One mark for each key that reports on its first press and changes the setting on the next.
    // F11 and F12 have two, since Shift makes them different keys.
    tgGameMode = Marks().add(VK_F7, ssNone);
    tgFormat = Marks().add(VK_F12, ssNone);
    tgDifficulty = Marks().add(VK_F12, ssShift);
    tgInterface1 = Marks().add(VK_F11, ssNone);
    tgInterface2 = Marks().add(VK_F11, ssShift);

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);
    // The panels are made once for the largest grid and hidden. LayoutPicturePanels later places
    // and shows those the current format uses, so these positions are just a start.
    for (int i = 1; i <= PanelCount; ++i) {
        auto* p = new TTilePanel(*this, i, main);
        p->setGeometry(20 + ((i - 1) % PanelColumns) * 84, 52 + ((i - 1) / PanelColumns) * 84, 80, 80);
        p->hide();
        Panels[std::size_t(i - 1)] = p;
    }
    // Makes a score label, hidden until a game shows it. The main widget owns it as its parent.
    auto label = [main](const char* name, Qt::Alignment align) {
        auto* l = new QLabel(main);
        l->setObjectName(QString::fromLatin1(name));
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(48);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
        l->setAlignment(align | Qt::AlignVCenter);
        l->hide();
        return l;
    };
    lblScore1 = label("lblScore1", Qt::AlignLeft);
    lblScore2 = label("lblScore2", Qt::AlignRight);

    // Entering gs_Welcome speaks the greeting and goes straight on to gs_None with its idle
    // prompt.
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
}

// ---- options ----------------------------------------------------------------------------------

void TfrmMain::LoadOptions() {
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
    // The stored settings are copied into Game at once, because the reports on F3 and F5 read Game
    // even before a first game is dealt. The names wait for NewGame.
    Game.Interfaces = GameOptions.Interfaces;
    Game.Difficulty = GameOptions.Difficulty;
    Game.GameMode = GameOptions.GameMode;
    Game.ApplyFormat(GameOptions.Format);
    Game.NumberOfPlayers = GameOptions.GameMode == TwoPlayer ? 2 : 1;
}

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- drawing the tiles --------------------------------------------------------------------------

void TfrmMain::ApplyColourScheme() {
    QWidget* main = centralWidget();
    QPalette pal = main->palette();
    // Colour 2 also paints removed tiles, so a matched pair melts into the background.
    pal.setColor(QPalette::Window, ToQColor(Scheme.colour(2)));
    main->setPalette(pal);
    for (int i = 1; i <= PanelCount; ++i) PaintPanel(i);
}

// A panel painted by its tile's state: its caption, colours and font colour.
void TfrmMain::PaintPanel(int panel) {
    // Lets callers pass a panel number worked out from a position without checking it first.
    if (panel < 1 || panel > PanelCount) return;
    TTilePanel* p = Panels[std::size_t(panel - 1)];
    const TTile& t = Game.Panel(panel);
    // The cursor is kept as a tile position, so it has to be converted before it is compared with
    // a panel number. A cursor of 0 means there is none yet.
    const bool cursor = Game.Cursor > 0 && PanelIndexOf(Game.Cursor, Game.Columns) == panel;
    QColor back = ToQColor(Scheme.colour(1)), font = ToQColor(Scheme.colour(4));
    QString caption;
    if (t.State == ts_Removed) {
        back = ToQColor(Scheme.colour(2));
    } else if (t.State == ts_FaceDown) {
        // The number shown is the one the player types and hears, which differs from the panel
        // number when the format has fewer columns than the panel grid.
        caption = N(PositionOfPanel(panel, Game.Columns, Game.Rows));
    } else {
        font = ToQColor(Scheme.colour(3));
        caption = Q(PictureName(t.Picture));
    }
    // Comes after the colours of the state, so that the cursor stays visible on a removed tile
    // too.
    if (cursor) back = ToQColor(Scheme.colour(5));
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, font);
    p->setPalette(pal);
    p->setText(caption);
}

void TfrmMain::LayoutPicturePanels() {
    // The client area: the window has no menu or status bar.
    const int cw = width(), ch = height();
    // 40 is a margin of 20 on both sides, and 4 is the gap between tiles: a width of 792 with 4
    // columns gives 752 / 4 - 4 = 184. The inner max prevents a division by zero and the outer one
    // keeps a tiny window from giving a width of 0 or less.
    const int w = std::max(1, (cw - 40) / std::max(1, Game.Columns) - 4);
    // 72 is the 52 pixels kept for the scores at the top and a margin of 20 below.
    const int h = std::max(1, (ch - 72) / std::max(1, Game.Rows) - 4);
    for (int r = 0; r < Game.Rows; ++r)
        for (int c = 0; c < Game.Columns; ++c) {
            const int panel = PanelIndexAt(r, c);
            TTilePanel* p = Panels[std::size_t(panel - 1)];
            p->setGeometry((w + 4) * c + 20, (h + 4) * r + 52, w, h);
            const std::uint8_t state = Game.Panel(panel).State;
            if (state != ts_Removed) {
                QFont f = p->font();
                // The font grows with the tile. At a width of 80 a number gets 30 points and a
                // picture's name 10, as names are longer. A removed tile has no caption and keeps
                // its font.
                f.setPointSize(std::max(1, state == ts_FaceDown ? w * 30 / 80 : w * 10 / 80));
                p->setFont(f);
            }
            // With no game the panels are hidden. Panels outside the current rows and columns are
            // not touched here, so a change of format needs HideAllPanels first.
            p->setVisible(GameState() != gs_None);
        }
    lblScore1->setGeometry(20, 0, cw / 2 - 20, 52);
    lblScore2->setGeometry(cw / 2, 0, cw / 2 - 20, 52);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    GameFrame::resizeEvent(event);
    LayoutPicturePanels();
}

void TfrmMain::HideAllPanels() {
    for (TTilePanel* p : Panels) p->hide();
}

void TfrmMain::ShowTile(int position, std::uint8_t state) {
    const int panel = PanelIndexOf(position, Game.Columns);
    if (panel < 1 || panel > PanelCount) return;
    // The state is stored before painting and layout, since both read it for the caption, the
    // colours and the font size.
    Game.Panel(panel).State = state;
    PaintPanel(panel);
    LayoutPicturePanels();
    // A tile turned up is heard to its end before the game goes on.
    if (state == ts_FaceUp) SpeakTile(panel, true);
}

// Puts the board on screen after a resume. It sends each tile through ShowTile with the state it
// already has, so a tile saved face up is spoken again.
void TfrmMain::RedrawBoard() {
    for (int r = 0; r < Game.Rows; ++r)
        for (int c = 0; c < Game.Columns; ++c) {
            const int panel = PanelIndexAt(r, c);
            Panels[std::size_t(panel - 1)]->show();
            ShowTile(PositionOfPanel(panel, Game.Columns, Game.Rows), Game.Panel(panel).State);
        }
}

// Sets both texts in every mode; whether the second label is visible is up to the caller.
void TfrmMain::ShowScores() {
    lblScore1->setText(Q(Game.Names[0]) + QStringLiteral(": ") + N(Game.Scores[0]));
    lblScore2->setText(Q(Game.Names[1]) + QStringLiteral(": ") + N(Game.Scores[1]));
}

// ---- start, states and prompts -------------------------------------------------------------------

void TfrmMain::FormCreate() {
    for (auto& t : Game.Tiles) t = {0, ts_FaceDown};
    HideAllPanels();
    // No cursor until a game begins, so the first painting highlights nothing and MoveCursor has
    // no old panel to repaint.
    Game.Cursor = 0;
    LayoutPicturePanels();
    ApplyColourScheme();
    // Started last, so that the greeting finds the panels laid out and painted.
    tmrStart.start();
}

bool TfrmMain::GameInProgress() const {
    const std::uint8_t s = GameState();
    // The quit question is not among these states, so S is refused while it is open.
    return s == gs_FirstTile || s == gs_SecondTile || s == gs_Round2Pending;
}

bool TfrmMain::SavedGameExists() const { return QFile::exists(Q(ProgramFile(kSavedGameFile))); }

QString TfrmMain::IdleText() const {
    const QString mode = GameOptions.GameMode == TwoPlayer ? QStringLiteral("two") : QStringLiteral("single");
    const QString text = QStringLiteral("Hit the N key to start a new %1 player game. Hit Q to quit the program.").arg(mode);
    // Looks for the file anew each time, so the offer to resume goes as soon as the file does.
    return SavedGameExists() ? QStringLiteral("Hit the R key to rezoom your saved game. ") + text : text;
}

QString TfrmMain::NamesPrompt() const {
    const auto& n = GameOptions.Names;
    // Each placeholder occurs twice where a name is repeated, and arg() fills both places with the
    // same value.
    if (GameOptions.GameMode != TwoPlayer)
        return QStringLiteral("Player name is %1. %1 will use the %2. Hit Y to accept. Hit N to enter a new name. Hit "
                              "Escape to cancel.")
            .arg(Q(n[0]), InterfaceName(Game.Interfaces[0]));
    return QStringLiteral("Player one's name is %1. %1 will use the %2. Player two's name is %3. %3 will use the %4. "
                          "Hit Y to accept. Hit N to enter new names. Hit Escape to cancel.")
        .arg(Q(n[0]), InterfaceName(Game.Interfaces[0]), Q(n[1]), InterfaceName(Game.Interfaces[1]));
}

QString TfrmMain::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
    case gs_None: return IdleText();
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Mindmatch.");
    case gs_VerifyNames: return NamesPrompt();
    // nameIndex_ must be set before gs_EnterNames is entered, as the prompt reads it.
    case gs_EnterNames: return QStringLiteral("Enter the name of Player %1").arg(nameIndex_);
    case gs_FirstTile:
        if (!Game.TwoPlayers()) return verbose ? QStringLiteral("Turn over first tile.") : QStringLiteral("First tile.");
        return Q(Game.CurrentName()) +
               (verbose ? QStringLiteral("'s turn. Turn over first tile.") : QStringLiteral("'s turn. First tile."));
    case gs_SecondTile: return QStringLiteral("Second tile.");
    case gs_ConfirmResetHighScore: return QStringLiteral("Hit Y to reset the high score. Hit Escape to cancel.");
    case gs_Round2Pending: return QStringLiteral("Hit Enter to begin round 2.");
    case gs_ConfirmQuit: return QStringLiteral("Do you really want to quit? Hit Q again to quit. Hit Escape to cancel.");
    // An empty prompt tells OnEnterState to say nothing.
    default: return {};
    }
}

void TfrmMain::OnEnterState(std::uint8_t state) {
    // SaveGame writes Game whole, so this copy is what lets a resumed game return to the same
    // point of the turn.
    Game.GameState = state;
    switch (state) {
    case gs_Welcome:
        SpeakGreeting();
        SetGameState(gs_None);
        break;
    case gs_FirstTile: {
        // Forgets the last tile spoken. Otherwise a mouse player who begins the turn on that same
        // tile would not hear it.
        Game.LastTileText.clear();
        const QString p = StatePrompt(state, Verbose());
        SayPrompt(Game.TwoPlayers() && Verbose() ? QStringLiteral("It is ") + p : p);
        break;
    }
    // CompareTiles chooses the following state itself, so the change of state nests and this call
    // returns with the game already past gs_Compare.
    case gs_Compare: CompareTiles(); break;
    case gs_GameOver: GameOver(); break;
    default: {
        const QString p = StatePrompt(state, Verbose());
        if (!p.isEmpty()) SayPrompt(p);
        break;
    }
    }
}

void TfrmMain::SayPrompt(const QString& text) {
    // promptToEnd_ is set around a change of state when more speech follows at once; a plain
    // SayText would run into it.
    if (promptToEnd_) SayTextAndWait(text);
    else SayText(text);
}

// Begins a turn with the cursor on `position`. The state has to change first, because MoveCursor
// speaks its tile only while a first or second tile is awaited. The prompt is heard to its end so
// that the tile does not cut it off.
void TfrmMain::FirstTileAt(int position) {
    promptToEnd_ = true;
    SetGameState(gs_FirstTile);
    promptToEnd_ = false;
    MoveCursor(position);
}

// Shift+F2: the prompt of where the game stands.
void TfrmMain::SpeakStatePrompt() {
    const std::uint8_t s = GameState();
    switch (s) {
    case gs_None:
    case gs_VerifyNames:
    case gs_EnterNames:
    // Entering the same state again makes OnEnterState repeat its prompt.
    case gs_FirstTile: SetGameState(s); break;
    case gs_SecondTile:
        // The prompt of this state is just "Second tile.", so the player's name goes ahead of it.
        if (Game.TwoPlayers()) SayTextAndWait(QStringLiteral("It is ") + Q(Game.CurrentName()) + QStringLiteral("'s turn."));
        SetGameState(s);
        break;
    case gs_Round2Pending: SayPrompt("Hit Enter to start round 2."); break;
    default: break;
    }
}

bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    // The quit question is left out: its Q and Escape are handled in HandleCommandKey.
    return s == gs_VerifyNames || s == gs_EnterNames || s == gs_ConfirmResetHighScore;
}

// ---- a game, its rounds and its end ------------------------------------------------------------

void TfrmMain::NewGame() {
    Game.LastTileText.clear();
    Game.Multiplier = 1;
    Game.Scores = {0, 0};
    // Taken from the options and not from what was last typed, so a name that was begun and
    // cancelled does not enter the game.
    Game.Names = GameOptions.Names;
    Game.Interfaces = GameOptions.Interfaces;
    Game.Difficulty = GameOptions.Difficulty;
    Game.GameMode = GameOptions.GameMode;
    Game.NumberOfPlayers = Game.TwoPlayers() ? 2 : 1;
    // The format sets rows and columns, so it has to come before the deal and the layout.
    Game.ApplyFormat(GameOptions.Format);
    Game.CurrentPlayer = 1;
    Game.Round = 1;
    lblScore1->show();
    lblScore2->setVisible(Game.TwoPlayers());
    ShowScores();
    Game.DigitBuffer.clear();
    // This game has no file of its own, so its end must leave an older saved game alone.
    SavedGameFlag = false;
    // A larger format may have left panels showing that the new one does not use.
    HideAllPanels();
    Game.DealTiles(ProgramRandom());
    for (int i = 1; i <= PanelCount; ++i) PaintPanel(i);
    LayoutPicturePanels();
    if (Game.TwoPlayers()) SayTextAndWait("Round 1.");
    FirstTileAt(1);
}

void TfrmMain::StartRound2() {
    // Player 2 opens the second round. Scores, names and multiplier are not reset; just the tiles
    // and the turn are new.
    Game.CurrentPlayer = 2;
    Game.Round = 2;
    Game.DigitBuffer.clear();
    HideAllPanels();
    Game.DealTiles(ProgramRandom());
    for (int i = 1; i <= PanelCount; ++i) PaintPanel(i);
    LayoutPicturePanels();
    SayTextAndWait("Round 2.");
    FirstTileAt(1);
}

void TfrmMain::CompareTiles() {
    const FaceUpPair f = Game.FindFaceUp();
    if (!f.Found()) {
        SayText("Cannot compare tiles because two tiles are not turned face up. Program error!");
        return;
    }
    // Positions are needed because ShowTile takes a tile number, while FindFaceUp returns panels.
    const int a = PositionOfPanel(f.A, Game.Columns, Game.Rows), b = PositionOfPanel(f.B, Game.Columns, Game.Rows);
    if (Game.Panel(f.A).Picture == Game.Panel(f.B).Picture) {
        // The match is scored before the multiplier doubles, so a doubling first counts for the
        // next match in a row.
        const std::string said = Game.ScoreMatch();
        if (!said.empty()) SayTextAndWait(Q(said));
        ShowScores();
        Game.DoubleMultiplier();
        Game.Panel(f.A).Picture = Game.Panel(f.B).Picture = 0;
        ShowTile(a, ts_Removed);
        ShowTile(b, ts_Removed);
        if (Game.CountTilesLeft() != 0) {
            // After a match the same player goes on, with the cursor left where it was.
            FirstTileAt(Game.Cursor);
        } else if (Game.TwoPlayers() && Game.Round == 1) {
            SetGameState(gs_Round2Pending);
        } else {
            SetGameState(gs_GameOver);
        }
        return;
    }
    Game.HalveMultiplier();
    if (!Game.TwoPlayers()) {
        SayTextAndWait(Verbose() ? "Tiles do not match. Try again." : "Try again.");
    } else {
        // Swaps the players: 3 - 1 is 2 and 3 - 2 is 1.
        Game.CurrentPlayer = 3 - Game.CurrentPlayer;
        // Silent here, as the state is still gs_Compare; the cursor is just put back on the first
        // tile for the next player.
        MoveCursor(1);
        SayTextAndWait("Tiles do not match.");
    }
    // The tiles are turned back after the message has been heard, so both pictures stay in view
    // until then.
    ShowTile(a, ts_FaceDown);
    ShowTile(b, ts_FaceDown);
    SetGameState(gs_FirstTile);
}

void TfrmMain::GameOver() {
    HideAllPanels();
    if (!Game.TwoPlayers())
        SayTextAndWait((Verbose() ? QStringLiteral("Congratulations! You have cleared the board. Your final score is ")
                                  : QStringLiteral("Congratulations! Your final score is ")) +
                       N(Game.Scores[0]) + QStringLiteral(" points."));
    THighScore& stored = GameOptions.HighScore(Game.Format, Game.Difficulty);
    // The comparison reads the old high score through `stored`, so it has to come before that
    // entry is overwritten below.
    const GameResult r = AnnounceGameResult(Game, stored);
    // Heard to its end: the idle prompt follows at once.
    SayTextAndWait(Q(r.Text));
    if (r.NewHighScore) {
        stored = {Game.Names[0], Game.Scores[0]};
        SaveOptionsReported();
    }
    // The result is recorded before the saved game it came from goes.
    if (SavedGameFlag) {
        QFile::remove(Q(ProgramFile(kSavedGameFile)));
        SavedGameFlag = false;
    }
    SetGameState(gs_None);
}

// ---- turning tiles, the cursor and the pointer ----------------------------------------------------

void TfrmMain::TurnUpTile() {
    const std::uint8_t s = GameState();
    // Either kind of player may start the second round by key; turning a tile by key is for
    // keyboard players.
    if (s == gs_Round2Pending) {
        StartRound2();
    } else if ((s == gs_FirstTile || s == gs_SecondTile) && Game.KeyboardPlayer()) {
        TurnUp(Game.Cursor, true);
    }
}

void TfrmMain::TurnUp(int position, bool keyboard) {
    const TTile& t = Game.At(position);
    if (t.State == ts_FaceDown) {
        ShowTile(position, ts_FaceUp);
        // The first tile leads on to the second and the second to the comparison. A tile already
        // up or removed changes no state, so the player simply chooses again.
        SetGameState(GameState() == gs_FirstTile ? gs_SecondTile : gs_Compare);
    } else if (t.State == ts_FaceUp) {
        const QString picture = Q(DescribePicture(t.Picture, Verbose()));
        // A keyboard player with short speech gets a sound and the picture; the others hear the
        // full sentence.
        if (!keyboard || Verbose()) {
            SayText(QStringLiteral("This tile is already face up. ") + picture);
        } else {
            PlaySoundEffect(wvIllegalAction);
            SayText(picture);
        }
    } else {
        SayText(keyboard && !Verbose() ? "Empty." : "This tile position is empty.");
    }
}

void TfrmMain::TileClick(int tag) {
    const std::uint8_t s = GameState();
    if (GameOptions.Interfaces[std::size_t(Game.CurrentPlayer - 1)] != MouseInterface) return;
    if (s != gs_FirstTile && s != gs_SecondTile) return;
    const int position = PositionOfPanel(tag, Game.Columns, Game.Rows);
    // A panel without a position on the current board is ignored.
    if (position < 1) return;
    TurnUp(position, false);
}

void TfrmMain::TileMouseMove(int tag) {
    if (GameOptions.Interfaces[std::size_t(Game.CurrentPlayer - 1)] != MouseInterface) return;
    const int position = PositionOfPanel(tag, Game.Columns, Game.Rows);
    if (position < 1) return;
    // Qt reports many small movements over one panel, so the pointer is acted on only when the
    // tile differs from the one last spoken.
    const QString caption = Panels[std::size_t(tag - 1)]->text();
    const QString last = Q(Game.LastTileText);
    // A face-up tile was announced by its spoken form; a face-down one must
    // not be, or the silence would give its picture away.
    const TTile& t = Game.Panel(tag);
    if (caption == last || (t.State == ts_FaceUp && Q(DescribePicture(t.Picture, Verbose())) == last)) return;
    MoveCursor(position);
    const std::uint8_t s = GameState();
    const bool spoken = s == gs_FirstTile || s == gs_SecondTile;  // MoveCursor has said the tile
    Game.LastTileText = caption.toStdString();
    if (!spoken) SpeakTile(tag);
}

void TfrmMain::MoveCursor(int position) {
    const int old = Game.Cursor;
    // Set before any painting, because PaintPanel asks Game.Cursor which panel to highlight. With
    // the order reversed the old panel would keep its highlight.
    Game.Cursor = position;
    if (old > 0) PaintPanel(PanelIndexOf(old, Game.Columns));
    PaintPanel(PanelIndexOf(position, Game.Columns));
    const std::uint8_t s = GameState();
    // Outside a turn the move is silent, which CompareTiles relies on when it resets the cursor.
    if (s == gs_FirstTile || s == gs_SecondTile) SpeakTile(PanelIndexOf(position, Game.Columns));
}

void TfrmMain::SpeakTile(int panel, bool wait) {
    if (panel < 1 || panel > PanelCount) return;
    const TTile& t = Game.Panel(panel);
    if (t.State == ts_Removed) {
        PlaySoundOrSay(wvEmptyTile, "Empty.");
        return;
    }
    const std::string text = t.State == ts_FaceDown ? std::to_string(PositionOfPanel(panel, Game.Columns, Game.Rows))
                                                    : DescribePicture(t.Picture, Verbose());
    // A mouse player does not hear the same tile twice running; a keyboard player does, since a
    // key press expects an answer. A tile just turned up, spoken with `wait`, is never held back.
    if (!wait && !Game.KeyboardPlayer() && text == Game.LastTileText) return;
    if (wait) SayTextAndWait(Q(text));
    else SayText(Q(text));
    // Remembered for the test above and for TileMouseMove.
    Game.LastTileText = text;
}

void TfrmMain::CursorKey(int key, bool shift) {
    const std::uint8_t s = GameState();
    if ((s != gs_FirstTile && s != gs_SecondTile) || !Game.KeyboardPlayer()) return;
    // Positions run from 1 to t, row by row, with c tiles to a row.
    const int p = Game.Cursor, c = Game.Columns, t = Game.TileCount();
    int to = p;
    bool wrapped = false;
    if (shift) {
        // With Shift the four arrows become two directions: down and right search forwards, up and
        // left backwards.
        to = (key == VK_DOWN || key == VK_RIGHT) ? Game.NextUnmatchedPosition() : Game.PreviousUnmatchedPosition();
    } else if (key == VK_DOWN) {
        to = p + c;
        // Wraps within the column: with 4 columns and 16 tiles, down from 14 gives 18 and so 2.
        if (to > t) to -= t, wrapped = true;
    } else if (key == VK_UP) {
        to = p - c;
        // The reverse: up from 2 gives -2, and adding 16 makes it 14.
        if (to <= 0) to += t, wrapped = true;
    } else if (key == VK_RIGHT) {
        to = p + 1;
        // Compares the row of p with the row of p + 1. With 4 columns, 4 and 5 lie in different
        // rows, so right from 4 goes back to 1.
        if ((p - 1) / c != p / c) to = p + 1 - c, wrapped = true;
    } else {
        to = p - 1;
        // Left from 5 crosses a row and gives 4 + 4 = 8. Tile 1 needs its own test: integer
        // division rounds towards zero, so 0 / c and -1 / c are both 0 and the crossing would not
        // show.
        if (p - 1 < 1 || (p - 1) / c != (p - 2) / c) to = p - 1 + c, wrapped = true;
    }
    if (wrapped) PlaySoundEffect(wvWrapAround);
    MoveCursor(to);
}

void TfrmMain::EnterTileDigit(int digit) {
    const std::uint8_t s = GameState();
    if (s != gs_FirstTile && s != gs_SecondTile) return;
    // Two digits make a number, so tile 8 is entered as 0 and 8. The first is echoed and waits in
    // the buffer for the second.
    Game.DigitBuffer += char('0' + digit);
    if (Game.DigitBuffer.size() == 1) {
        SayText(N(digit));
        return;
    }
    const int n = std::stoi(Game.DigitBuffer);
    // Emptied before the range test, so a number that is too high does not spoil the next entry.
    Game.DigitBuffer.clear();
    if (n >= 1 && n <= Game.TileCount())
        MoveCursor(n);
    else
        SayText(QStringLiteral("Tile number must be between 1 and ") + N(Game.TileCount()));
}

// ---- the dispatcher --------------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    // Another key drops a half-typed number: 1, an arrow and then 2 does not mean tile 12.
    if (!ev.isDigit() && !ev.isNumpadDigit()) Game.DigitBuffer.clear();
    // The game mode's mark is kept by keys pressed with a modifier; the other
    // marks go with any other key, a modifier released alone included.
    const bool gameModeArmed = Marks().armed(tgGameMode);
    Marks().noteKey(ev, profile().modifiers);
    // Remembered in a field because HandleCommandKey arms the mark again from it before it looks
    // at the key.
    keepGameModeMark_ = gameModeArmed && !ev.isModifier() && ev.shift != ssNone;
    if (keepGameModeMark_) Marks().arm(tgGameMode);
    GameFrame::FormKeyUp(ev);
}

void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_VerifyNames: HandleVerifyNamesKey(ev); break;
    case gs_EnterNames: EnterPlayerName(ev); break;
    case gs_ConfirmResetHighScore: HandleResetHighScoreKey(ev); break;
    default: break;
    }
}

void TfrmMain::HandleVerifyNamesKey(const KeyEvent& ev) {
    // Shift is not looked at here, so Shift+Y accepts as well.
    if (ev.key == 'Y') {
        NewGame();
    } else if (ev.key == 'N') {
        // The index goes first, as the prompt of gs_EnterNames names this player.
        nameIndex_ = 1;
        // Clears the working name alone; the stored one stays until Enter, so Escape loses
        // nothing.
        Game.Names[0].clear();
        SetGameState(gs_EnterNames);
    } else if (ev.key == VK_ESCAPE) {
        SayTextAndWait("Verifying player names cancelled.");
        SetGameState(gs_None);
    }
}

void TfrmMain::EnterPlayerName(const KeyEvent& ev) {
    std::string& name = Game.Names[std::size_t(nameIndex_ - 1)];
    if (ev.isLetter() && (ev.shift == ssNone || ev.shift == ssShift)) {
        // NameCapacity bounds the name; letters beyond it are not added.
        if (int(name.size()) < NameCapacity) name += char(ev.key);
        SayText(QString(QChar(ev.key)));
    } else if (ev.key == VK_BACK) {
        EraseNameLetter();
    } else if (ev.key == VK_RETURN) {
        if (name.empty()) {
            PlaySoundEffect(wvIllegalAction);
            SayTextAndWait("Player name has not been defined. ");
            SpeakStatePrompt();
            return;
        }
        // Each accepted name is saved at once, so the first player's name is kept even if the
        // second entry is cancelled.
        name = CapitaliseName(name);
        GameOptions.Names[std::size_t(nameIndex_ - 1)] = name;
        SaveOptionsReported();
        SayTextAndWait(QStringLiteral("Player %1's name is ").arg(nameIndex_) + Q(name));
        // In a two player game the prompt comes round again for player 2; after the last name the
        // game starts and takes the names from the options.
        if (nameIndex_ < Game.NumberOfPlayers) {
            ++nameIndex_;
            Game.Names[std::size_t(nameIndex_ - 1)].clear();
            SpeakStatePrompt();
        } else {
            NewGame();
        }
    } else if (ev.key == VK_ESCAPE) {
        SayTextAndWait("Entering player names cancelled.");
        SetGameState(gs_None);
    } else {
        PlaySoundEffect(wvIllegalAction);
    }
}

void TfrmMain::EraseNameLetter() {
    std::string& name = Game.Names[std::size_t(nameIndex_ - 1)];
    // pop_back on an empty string is undefined, so Backspace on an empty name just repeats the
    // prompt.
    if (!name.empty()) name.pop_back();
    if (name.empty()) {
        SpeakStatePrompt();
        return;
    }
    // Spells what is left after the erasure: ABC becomes "A, B."
    QString spelt;
    for (std::size_t i = 0; i < name.size(); ++i)
        spelt += QChar(name[i]) + QString(i + 1 < name.size() ? QStringLiteral(", ") : QStringLiteral("."));
    SayText(spelt);
}

void TfrmMain::HandleResetHighScoreKey(const KeyEvent& ev) {
    if (ev.key == 'Y') {
        // Resets the one entry for the current format and difficulty; the other high scores stay.
        GameOptions.HighScore(GameOptions.Format, GameOptions.Difficulty) = THighScore{};
        SaveOptionsReported();
        // Heard to its end before the prompt of the state returned to.
        SayTextAndWait("The high score for this format and difficulty has been reset to zero.");
        // The reset can be asked for in the middle of a game, so it returns to the state before
        // the question and speaks that prompt.
        SetGameState(PreviousState());
    } else if (ev.key == VK_ESCAPE) {
        SayTextAndWait("Reset high score cancelled.");
        SetGameState(PreviousState());
    }
}

bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    if (keepGameModeMark_) Marks().arm(tgGameMode);
    const std::uint8_t s = GameState();
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    const int k = ev.key;
    // Handled ahead of the switch so that both rows of digits work alike; character() gives the
    // digit for either.
    if (ev.isDigit() || ev.isNumpadDigit()) {
        EnterTileDigit(ev.character() - '0');
        return true;
    }
    switch (k) {
    case VK_RETURN:
    case VK_SPACE: TurnUpTile(); break;
    case VK_ESCAPE:
        // Escape takes back the quit question and otherwise does nothing here.
        if (s == gs_ConfirmQuit) SetGameState(PreviousState());
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (none || shift) CursorKey(k, shift);
        break;
    case 'M': ToggleWindowSize(); break;
    case 'N':
        if (s == gs_None) SetGameState(gs_VerifyNames);
        break;
    case 'Q':
        // With no game Q quits at once. During play the first Q asks, and the second finds
        // gs_ConfirmQuit and quits.
        if (s == gs_None || s == gs_GameOver || s == gs_ConfirmQuit) QuitProgram();
        else SetGameState(gs_ConfirmQuit);
        break;
    case 'R':
        if (!none) break;
        if (s == gs_None || s == gs_GameOver) RezoomGame();
        else RezoomRefused("You can only rezoom a saved game when you are not playing a game.");
        break;
    case 'S':
        if (!none) break;
        if (GameInProgress()) SaveGame();
        else SayText("You can only save the game while you are playing a game.");
        break;
    case VK_F1:
        if (none) ShowHelpFile();
        break;
    case VK_F2:
        // Before anything has been spoken there is nothing to repeat.
        if (none && !LastSpokenText.isEmpty()) RepeatLastText();
        else if (shift) SpeakStatePrompt();
        break;
    case VK_F3:
        if (none) SpeakGameSettings();
        else if (shift) SpeakPlayerInterfaces();
        break;
    case VK_F4:
        if (none) SpeakScore();
        break;
    case VK_F5:
        if (none) SpeakHighScore();
        else if (shift && Game.TwoPlayers())
            SayText("High score cannot be reset to zero, because high scores are not retained for a two player game.");
        else if (shift) SetGameState(gs_ConfirmResetHighScore);
        break;
    case VK_F6:
        if (none || shift) HandleShellKey(ev);
        break;
    case VK_F7: ToggleGameMode(); break;
    case VK_F8:
    case VK_F9:
        if (none || shift) HandleShellKey(ev);
        break;
    case VK_F10:
        if (none) ToggleColourScheme();
        else if (shift) ToggleVerbose();
        break;
    case VK_F11:
        if (none || shift) TogglePlayerInterface(none ? 1 : 2);
        break;
    case VK_F12:
        if (none) ToggleFormat();
        else if (shift) ToggleDifficulty();
        break;
    default: break;
    }
    return true;
}

// ---- reports ------------------------------------------------------------------------------------------

void TfrmMain::SpeakGameSettings() {
    // Describes the game in play, so after a resume it gives the settings of that game, which may
    // differ from the stored options.
    QString t = Q(FormatText(Game.Format)) + QStringLiteral(" ");
    t += Game.Difficulty == Easy ? QStringLiteral("Game difficulty is Easy. ") : QStringLiteral("Game difficulty is Hard. ");
    t += Game.TwoPlayers() ? QStringLiteral("Game mode is Two Player. ") : QStringLiteral("Game mode is Single Player. ");
    if (Game.TwoPlayers() && GameInProgress()) t += QStringLiteral("This is Round %1.").arg(Game.Round);
    SayText(t);
}

void TfrmMain::SpeakPlayerInterfaces() {
    SayTextAndWait(InterfaceText(1, Game.Interfaces[0]));
    SayTextAndWait(InterfaceText(2, Game.Interfaces[1]));
}

void TfrmMain::SpeakScore() {
    // No game, no score: the key stays silent.
    if (GameState() == gs_None) return;
    if (!Game.TwoPlayers()) {
        SayText(QStringLiteral("Your current score is ") + PointsText(Game.Scores[0]) + QStringLiteral("."));
        return;
    }
    QString t = QStringLiteral(" ");
    for (int i = 0; i < 2; ++i)
        t += Q(Game.Names[std::size_t(i)]) + QStringLiteral("'s current score is ") + PointsText(Game.Scores[std::size_t(i)]) +
             QStringLiteral(". ");
    SayText(t);
}

void TfrmMain::SpeakHighScore() {
    if (Game.TwoPlayers()) {
        SayText("High scores are not retained for a two player game.");
        return;
    }
    // Looked up by the format and difficulty of the game in play, the same pair GameOver uses to
    // record a result.
    const THighScore& h = GameOptions.HighScore(Game.Format, Game.Difficulty);
    SayText(QStringLiteral("The current high score for this format and difficulty is held by ") + Q(h.Name) +
            QStringLiteral(" with ") + N(h.Score) + QStringLiteral(" points."));
}

// ---- the game's option keys ------------------------------------------------------------------------------

// A first press only reports, and arms the key only with no game; a press
// while armed changes the setting (and the key stays armed).
void TfrmMain::ToggleGameMode() {
    // Its mark outlives keys pressed with a modifier (a game started with
    // Shift+N, Shift+Y), but a game keeps the mode it was dealt with.
    if (Marks().armed(tgGameMode) && GameState() == gs_None) {
        GameOptions.GameMode = GameOptions.GameMode == TwoPlayer ? SinglePlayer : TwoPlayer;
        // Both copies change together, so that the idle prompt and the next game agree.
        Game.GameMode = GameOptions.GameMode;
        Game.NumberOfPlayers = Game.TwoPlayers() ? 2 : 1;
        SaveOptionsReported();
    } else if (GameState() == gs_None) {
        Marks().arm(tgGameMode);
    }
    // Spoken after any change, so a first press tells the old setting and a second the new one.
    SayText(GameOptions.GameMode == TwoPlayer ? "Game mode is two player." : "Game mode is single player.");
}

void TfrmMain::ToggleFormat() {
    // Needs no test of the state: the mark is set only with no game, and the keys that start one
    // drop it.
    if (Marks().armed(tgFormat)) {
        // After the last format it starts again from 0.
        GameOptions.Format = std::uint8_t((GameOptions.Format + 1) % FormatCount);
        Game.ApplyFormat(GameOptions.Format);
        // The new rows and columns give other tile sizes.
        LayoutPicturePanels();
        SaveOptionsReported();
    } else if (GameState() == gs_None) {
        Marks().arm(tgFormat);
    }
    SayText(Q(FormatText(GameOptions.Format)));
}

void TfrmMain::ToggleDifficulty() {
    if (Marks().armed(tgDifficulty)) {
        GameOptions.Difficulty = GameOptions.Difficulty == Easy ? Hard : Easy;
        Game.Difficulty = GameOptions.Difficulty;
        SaveOptionsReported();
    } else if (GameState() == gs_None) {
        Marks().arm(tgDifficulty);
    }
    SayText(GameOptions.Difficulty == Easy ? "Game difficulty is Easy." : "Game difficulty is Hard.");
}

void TfrmMain::TogglePlayerInterface(int player) {
    const std::size_t i = std::size_t(player - 1);
    // Allowed during a game too, so a player can change over to the mouse in the middle of a turn.
    if (TwoPressToggle(player == 1 ? tgInterface1 : tgInterface2)) {
        GameOptions.Interfaces[i] = GameOptions.Interfaces[i] == KeyboardInterface ? MouseInterface : KeyboardInterface;
        Game.Interfaces[i] = GameOptions.Interfaces[i];
        SaveOptionsReported();
    }
    SayTextAndWait(InterfaceText(player, GameOptions.Interfaces[i]));
}

// ---- the saved game ----------------------------------------------------------------------------------------

void TfrmMain::SaveGame() {
    if (!WriteRecordFile(ProgramFile(kSavedGameFile), Game.write())) {
        SayText("Error. Your game could not be saved!");
        return;
    }
    // Set only once the file is written. From here the game belongs to the file, and GameOver
    // removes it at the end.
    SavedGameFlag = true;
    SayText("The current game has been saved.");
}

// A refused R: the refusal to its end, then the prompt of the state the
// game is in.
void TfrmMain::RezoomRefused(const QString& text) {
    SayTextAndWait(text);
    // SpeakStatePrompt has nothing to say for the quit question, so its text is spoken directly.
    if (GameState() == gs_ConfirmQuit)
        SayText(StatePrompt(gs_ConfirmQuit, Verbose()));
    else
        SpeakStatePrompt();
}

void TfrmMain::RezoomGame() {
    if (!SavedGameExists()) {
        RezoomRefused("There is no saved game to rezoom.");
        return;
    }
    const std::optional<RecordBuffer> rec = ReadRecordFile(ProgramFile(kSavedGameFile), TGame::kSize);
    // A file of the wrong size and a block that does not read both end up as an empty result, and
    // the current Game is untouched until a good one is there.
    const std::optional<TGame> g = rec ? TGame::read(*rec) : std::nullopt;
    if (!g) {
        RezoomRefused("Cannot open the saved game file.");
        return;
    }
    // Worked out before Game is replaced, since the column count may change with it.
    const int oldCursor = Game.Cursor > 0 ? PanelIndexOf(Game.Cursor, Game.Columns) : 0;
    Game = *g;
    SavedGameFlag = true;
    // Has to come before RedrawBoard, because the layout hides the panels while the state is
    // gs_None. The prompt waits for SpeakStatePrompt below, after the board is up.
    SetGameStateDirectly(Game.GameState);
    HideAllPanels();
    // The old cursor's panel may lie outside the resumed format, where RedrawBoard would not take
    // its highlight away.
    if (oldCursor > 0) PaintPanel(oldCursor);
    RedrawBoard();
    lblScore1->show();
    lblScore2->setVisible(Game.TwoPlayers());
    ShowScores();
    SayTextAndWait("Your saved game has been rezoomed.");
    // The prompt says which tile of the turn is next: heard to its end
    // before the cursor's tile.
    promptToEnd_ = true;
    SpeakStatePrompt();
    promptToEnd_ = false;
    SpeakTile(PanelIndexOf(Game.Cursor, Game.Columns));
}

// ---- key help ---------------------------------------------------------------------------------------------

QString TfrmMain::KeyHelp(int key) {
    // All ten digits share one explanation, so they are answered before the switch.
    if (key >= '0' && key <= '9')
        return "Enter two consecutive digits to move the active tile to the tile with that number. For tiles with "
               "numbers less than 10, enter a leading zero. E.g. 0 8 for tile number 8.";
    switch (key) {
    case VK_RETURN: return "Hit the Enter key while playing a game, to turn up a tile. You can also hit the space bar.";
    case VK_ESCAPE: return "Hit Escape to cancel various actions during a game.";
    case VK_SPACE: return "Hit the space bar while playing a game, to turn up a tile. You can also hit the Enter key.";
    case VK_LEFT:
        return "Hit the left arrow key during a game, to move the active tile to the previous column. If the active "
               "tile is already in the first column, it wraps around to the last column. Hit Shift left arrow during a "
               "game, to move to the previous unmatched tile.";
    case VK_UP:
        return "Hit the up arrow key during a game, to move the active tile to the previous row. If the active tile is "
               "already in the top row, it wraps around to the bottom row. Hit Shift up arrow during a game, to move to "
               "the previous unmatched tile.";
    case VK_RIGHT:
        return "Hit the right arrow key during a game, to move the active tile to the next column. If the active tile "
               "is already in the last column, it wraps around to the first column. Hit Shift right arrow during a "
               "game, to move to the next unmatched tile.";
    case VK_DOWN:
        return "Hit the down arrow key during a game, to move the active tile to the next row. If the active tile is "
               "already in the bottom row, it wraps around to the top row. Hit Shift down arrow during a game, to move "
               "to the next unmatched tile.";
    case 'M': return "Hit the M key, to toggle the window between maximized and normalized.";
    case 'N': return "Hit the N key to start playing a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to rezoom a saved game.";
    case 'S': return "Hit the S key while playing a game, to save the game for later.";
    case VK_F1: return "Hit F 1 to display the Reference Manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to find out what to do next.";
    case VK_F3:
        return "Hit F 3 to hear the current game format and difficulty settings. Hit Shift F 3 to hear the player "
               "interface settings.";
    case VK_F4: return "Hit F 4 to hear your progressive score during a game.";
    case VK_F5:
        return "Hit F 5 to hear the high score for the current game format and difficulty setting. Hit Shift F 5 to "
               "reset the high score to zero.";
    case VK_F6:
        return "Hit F 6 to hear the credits and version number of the program. Hit Shift F 6 to hear the version "
               "number only.";
    case VK_F7:
        return "Hit F 7 to hear the current setting of the Game Mode option. Hit F 7 again to toggle the Game Mode "
               "option between single player and two player mode.";
    case VK_F8: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F9:
        return "Hit F 9 to hear the current setting of the Background Music option. Hit F 9 again to toggle the "
               "Background Music on and off. Hit Shift F 9 to hear the current setting of the Sound Effects option. Hit "
               "Shift F 9 again to toggle the Sound Effects option on and off.";
    case VK_F10:
        return "Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to toggle the Color "
               "Scheme option from Dark on Light to Light on Dark. Hit Shift F 10 to hear the current setting of the "
               "Verbose option. Hit Shift F 10 again to toggle the Verbose option on and off.";
    case VK_F11:
        return "Hit F 11 to hear the current setting of the Player 1 Interface option. Hit F 11 again to toggle the "
               "Player 1 Interface between keyboard and mouse. Hit Shift F 11 to hear the current setting of the Player "
               "2 Interface option. Hit Shift F 11 again to toggle the Player 2 Interface between keyboard and mouse.";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Game Format option. Hit F 12 again to cycle through the "
               "Game Format option settings. Hit Shift F 12 to hear the current setting of the Game Difficulty option. "
               "Hit Shift F 12 again to toggle the Game Difficulty between Easy and Hard.";
    // Unused keys get an answer too, so the player learns that the key was heard.
    default: return QStringLiteral("This key is not used by Korvane Mindmatch.");
    }
}

}  // namespace mindmatch
