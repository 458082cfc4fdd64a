/*
 * Runs the window of a spoken four-peg code-breaking game, turning keys into pegs, cursor moves
 * and commands and reporting by picture, caption and speech. HandleCommandKey carries out ordinary
 * keys, HandleChoiceKey the answers to a pending question. Commands change Game, redraw from it
 * and go through SetState, whose entry action OnEnterState sets the caption and speaks the prompt.
 * MoveCursor ties position to state: the latest row means guessing, an earlier one browsing.
 * NewGameKey copies the rules from GameOptions into Game, so a running game keeps the rules it
 * started with. Guess rows count from 1, row 0 of holes_ is the secret code, and holes count from
 * 0.
 */
#include "PegcodeForm.h"

#include <QPainter>
#include <QRadialGradient>

#include "platform/ProgramFolder.h"

namespace pegcode {

using namespace korvane;

namespace {

constexpr int kClientWidth = 224, kClientHeight = 446;
constexpr int wvGameStart = 0, wvIllegalAction = 3, wvMoveClick = 4, wvPlayerWins = 5, wvComputerWins = 6;
const char* const kOptionsFile = "pegcode.opt";
const QColor kGrey(0x80, 0x80, 0x80), kSilver(0xC0, 0xC0, 0xC0), kBoard(0xC0, 0xC0, 0xC0);
const QColor kMainColour(0x00, 0x80, 0x80);

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Pegcode");
    s.savedGame = PegcodeSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is Korvane Pegcode, version 1.0.");
    return s;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The peg sheet: six shaded balls in the colours of values 1..6 in the top
// row, the same balls carrying the numbers 1 to 6 in the bottom row.
QPixmap PegSheet() {
    // Index i holds the colour of peg value i + 1. ColourOf and the colour names in KeyHelp follow
    // the same order, so a change here has to be made there too.
    const std::array<QColor, 6> colours = {QColor(220, 20, 20),  QColor(30, 60, 220),   QColor(240, 220, 30),
                                           QColor(30, 170, 50),  QColor(205, 170, 120), QColor(250, 150, 200)};
    // Six cells across and two down, each 35 pixels square. DrawPeg cuts its pictures out with the
    // same cell size.
    QPixmap sheet(210, 70);
    // A new pixmap starts with undefined contents, so the corners around the balls have to be made
    // transparent explicitly.
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
            // The centre of the cell: value 3 in the number row has i = 2 and row = 1, which gives
            // (87.5, 52.5).
            const QPointF c(35 * i + 17.5, 35 * row + 17.5);
            // The gradient centre sits up and to the left of the ball's centre, which puts the
            // highlight there and makes the ball look round.
            QRadialGradient g(c - QPointF(5, 5), 18);
            g.setColorAt(0, colours[std::size_t(i)].lighter(170));
            g.setColorAt(0.6, colours[std::size_t(i)]);
            g.setColorAt(1, colours[std::size_t(i)].darker(170));
            // Set again for each ball, because drawing a number leaves a black or white pen behind
            // that would outline the next ball.
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, 15.5, 15.5);
            if (row == 1) {
                QFont f(QStringLiteral("Arial"));
                f.setBold(true);
                f.setPixelSize(18);
                p.setFont(f);
                // Black digits on the two light balls, values 3 (yellow) and 6 (pink), where white
                // would be hard to read.
                p.setPen(i == 2 || i == 5 ? Qt::black : Qt::white);
                p.drawText(QRectF(35 * i, 35, 35, 35), Qt::AlignCenter, QString::number(i + 1));
            }
        }
    return sheet;
}

// Accepts a digit from lo to hi on the main keys or on the numeric keypad. Both bounds are
// inclusive, so (0, 0) tests for zero alone.
bool IsDigitKey(int k, int lo, int hi) {
    return (k >= '0' + lo && k <= '0' + hi) || (k >= VK_NUMPAD0 + lo && k <= VK_NUMPAD0 + hi);
}
// Expects a key that IsDigitKey has accepted. The keypad codes lie above those of the main digits,
// so one comparison tells them apart: '7' gives 55 - 48 = 7.
int DigitOf(int k) { return k >= VK_NUMPAD0 ? k - VK_NUMPAD0 : k - '0'; }

// Peg value of a colour letter. X gives 0, the empty hole, which is a valid result, so callers
// must test for >= 0 and not for non-zero; -1 means the key is no colour.
int ColourOf(int k) {
    switch (k) {
    case 'R': return 1;
    case 'B': return 2;
    case 'Y': return 3;
    case 'G': return 4;
    case 'T': return 5;
    case 'P': return 6;
    case 'X': return 0;
    default: return -1;
    }
}

}  // namespace

// Builds the board in dependency order: the peg sheet, then the holes and key pegs, then
// ClearBoard, which draws into all of them. The widgets are given parents, so Qt deletes them
// together with the form.
TfrmMain::TfrmMain(QWidget* parent) : GameFrame("pegcode", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Pegcode"));
    // The ids returned here are what OptionKey compares to learn which option a key stands for.
    // F11 serves two options, told apart by Shift.
    tgNumbers = Marks().add(VK_F10, ssNone);
    tgDuplicates = Marks().add(VK_F11, ssNone);
    tgEmptyHoles = Marks().add(VK_F11, ssShift);
    pegSheet_ = PegSheet();

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    // Without this a child widget would not paint the window colour set in its palette. The other
    // coloured panels need it for the same reason.
    pnlMain->setAutoFillBackground(true);
    QPalette pal = pnlMain->palette();
    pal.setColor(QPalette::Window, kMainColour);
    pnlMain->setPalette(pal);
    pnlMain->resize(kClientWidth, kClientHeight);
    setCentralWidget(pnlMain);
    resize(kClientWidth, kClientHeight);

    // Makes one hole: a 29 pixel frame with a 25 pixel picture inset by 2 on each side, so the 2
    // pixel raised or sunken border stays visible as the cursor mark.
    auto hole = [this](QWidget* parent, int x, int y) {
        Hole h;
        h.panel = new QFrame(parent);
        h.panel->setGeometry(x, y, 29, 29);
        h.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        h.panel->setLineWidth(2);
        h.panel->setAutoFillBackground(true);
        h.image = new QLabel(h.panel);
        h.image->setGeometry(2, 2, 25, 25);
        // The sheet's cells are 35 pixels wide and the blank picture 100, so the label has to
        // scale whatever DrawPeg gives it.
        h.image->setScaledContents(true);
        return h;
    };
    pnlSecretCode = new QFrame(pnlMain);
    pnlSecretCode->setObjectName(QStringLiteral("pnlSecretCode"));
    pnlSecretCode->setGeometry(8, 6, 130, 33);
    // Row 0 of holes_ is the secret code. The panel starts at x = 8 and its first hole at 1 inside
    // it, so the columns line up with the guess rows, which start at x = 9.
    for (int h = 0; h < 4; ++h) holes_[0][std::size_t(h)] = hole(pnlSecretCode, 1 + 32 * h, 2);
    // Rows are 32 pixels apart, starting at 44: row 3 lies at y = 44 + 64 = 108. The row index
    // matches the guess number.
    for (int r = 1; r <= GuessRows; ++r)
        for (int h = 0; h < 4; ++h) holes_[std::size_t(r)][std::size_t(h)] = hole(pnlMain, 9 + 32 * h, 44 + 32 * (r - 1));

    pnlKeyPegs = new QFrame(pnlMain);
    pnlKeyPegs->setObjectName(QStringLiteral("pnlKeyPegs"));
    pnlKeyPegs->setGeometry(146, 42, 70, 32 * GuessRows + 2);
    pnlKeyPegs->setAutoFillBackground(true);
    QPalette kp = pnlKeyPegs->palette();
    kp.setColor(QPalette::Window, kBoard);
    pnlKeyPegs->setPalette(kp);
    // Key pegs sit two by two beside their guess. Here r counts from 0, unlike holes_: slot 3 of
    // the second row has r = 1 and lands at x = 22 + 14 = 36, y = 8 + 32 + 12 = 52.
    for (int r = 0; r < GuessRows; ++r)
        for (int i = 0; i < 4; ++i) {
            auto* f = new QFrame(pnlKeyPegs);
            f->setGeometry(22 + 14 * (i % 2), 8 + 32 * r + 12 * (i / 2), 9, 9);
            f->setAutoFillBackground(true);
            keyPegs_[std::size_t(r)][std::size_t(i)] = f;
        }

    pnlGameState = new QLabel(Caption(gs_None), pnlMain);
    pnlGameState->setObjectName(QStringLiteral("pnlGameState"));
    pnlGameState->setGeometry(8, 372 + 30, 208, 30);
    pnlGameState->setAlignment(Qt::AlignCenter);
    pnlGameState->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlGameState->setAutoFillBackground(true);
    QPalette sp = pnlGameState->palette();
    sp.setColor(QPalette::Window, kSilver);
    sp.setColor(QPalette::WindowText, Qt::black);
    pnlGameState->setPalette(sp);
    QFont bold = pnlGameState->font();
    bold.setBold(true);
    bold.setPointSize(11);
    pnlGameState->setFont(bold);
    ContentPanel = pnlMain;

    // Entering gs_None while already in it is what OnEnterState recognises as program start, so
    // this is where the welcome comes from.
    tmrStart.setOnTimer([this] { SetState(gs_None, false); });
    GreetBeforeFirstKey(tmrStart);
    // Each tick continues a running check with the next row. CheckMode keeps the mode of the key
    // that began it, since the timer passes none.
    tmrCompatibility.setOnTimer([this] { CheckCompatibility(CheckMode); });
    ClearBoard();
    // ClearBoard covers the guess rows alone, so the secret row is blanked separately.
    for (int h = 0; h < 4; ++h) DrawPeg(0, 0, h);
}

// The state number is the index into the table, so the texts must stay in the order of the state
// constants. Slot 9 is deliberately blank text, and numbers from 13 up give an empty string
// instead of reading past the end.
QString TfrmMain::Caption(std::uint8_t s) {
    static const char* const captions[] = {"No game",     "Guessing...", "Browsing...", "Tentative...", "Evaluating...",
                                           "Suggesting...", "Go to...",  "Quitting...", "Ending...",    "",
                                           "Game over",   "Game ended",  "Resetting..."};
    return s < 13 ? QString::fromLatin1(captions[s]) : QString();
}

// Row 0 gives the secret code's holes, 1 to GuessRows the guesses. The indexes are not checked, so
// callers have to stay in range.
QFrame* TfrmMain::HolePanel(int row, int hole) const { return holes_[std::size_t(row)][std::size_t(hole)].panel; }

// Reads the colour back from the widget's palette, thus what is shown and not what Game holds. Row
// counts from 1 while keyPegs_ counts from 0, hence the subtraction.
QColor TfrmMain::KeyPegColour(int row, int slot) const {
    return keyPegs_[std::size_t(row - 1)][std::size_t(slot)]->palette().color(QPalette::Window);
}

// ---- options --------------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- states -----------------------------------------------------------------------------------

void TfrmMain::FormCreate() {
    pnlSecretCode->setVisible(SecretDisplay);
    Game.CurrentRow = 1;
    Game.CurrentHole = 0;
    tmrStart.start();
}

// True also while the player is being asked to confirm quitting or ending, since the game goes on
// if the answer is Escape. The range test depends on the numeric order of the states: one inserted
// between gs_Guessing and gs_Evaluating would count as a game in progress.
bool TfrmMain::GameInProgress() const {
    const std::uint8_t s = GameState();
    return (s >= gs_Guessing && s <= gs_Evaluating) || s == gs_ConfirmQuit || s == gs_ConfirmEnd;
}

// The lowest row the cursor may reach. After the game there is no next guess to enter, so it is
// the last evaluated row: 5 after five guesses, and 1 when the game ended before any was
// evaluated, because row 0 is the secret code.
int TfrmMain::LatestRow() const {
    return GameState() == gs_GameOver ? std::max(1, Game.Evaluated) : Game.LatestRow();
}

// Hands the quiet flag to OnEnterState through quiet_, as the entry action receives the state
// alone. The old value is put back afterwards, so a SetState made from inside another one does not
// change the flag of the outer call.
void TfrmMain::SetState(std::uint8_t state, bool quiet) {
    const bool was = quiet_;
    quiet_ = quiet;
    SetGameState(state);
    quiet_ = was;
}

// Entry action of all states: records the state in Game, shows the caption and speaks the prompt
// unless the entry is quiet. Several branches compare the previous state with the new one, because
// entering a state again is how Shift F2 asks for its prompt.
void TfrmMain::OnEnterState(std::uint8_t state) {
    // Taken before messages are processed and speech is played, so that the branches below use the
    // values at entry even if another state change happens meanwhile.
    const bool quiet = quiet_;
    const std::uint8_t previous = PreviousState();
    const bool verbose = Verbose();
    Game.State = state;
    // While the result is announced the caption of the state before it stays on display.
    if (state != gs_Announcing) pnlGameState->setText(Caption(state));
    ProcessMessages();
    switch (state) {
    case gs_None:
        // Both states are gs_None at program start and when the prompt is repeated. Arriving here
        // from another state says nothing.
        if (!quiet && previous == gs_None) {
            SayTextAndWait("Welcome to Korvane Pegcode.");
            SayText(NoGamePrompt());
        }
        break;
    case gs_Guessing:
        if (quiet) break;
        // After a compatibility check the player already knows the guess number, so just the Enter
        // hint is given. The flag is used up here; a quiet entry leaves it set for the next spoken
        // one.
        if (CompatibilityChecked) {
            CompatibilityChecked = false;
            SayTextAndWait("Hit Enter to evaluate your guess.");
        } else if (verbose) {
            SayTextAndWait(QStringLiteral("Enter guess number%1. Hit Enter to evaluate your guess.").arg(Game.CurrentRow));
        } else {
            SayTextAndWait(QStringLiteral("Enter guess number %1.").arg(Game.CurrentRow));
        }
        break;
    case gs_Browsing:
        // Heard when the state is entered again, not when the cursor first moves up from the
        // latest row.
        if (!quiet && previous == gs_Browsing) SayText("Use Shift down arrow to enter your next guess.");
        break;
    case gs_GameOver:
        // A repeat always speaks, even a quiet one. The first entry speaks in verbose mode alone,
        // since the result has just been announced.
        if (previous == gs_GameOver || (!quiet && verbose)) SayText(NoGamePrompt());
        break;
    default:
        if (!quiet) {
            const QString p = StatePrompt(state, verbose);
            if (!p.isEmpty()) SayTextAndWait(p);
        }
        break;
    }
}

// The prompt of the states without a game: R offered while a saved game exists.
QString TfrmMain::NoGamePrompt() const {
    // The file is looked up on each call, so the offer of R disappears as soon as RezoomGame has
    // deleted an outdated file.
    const QString idle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
    return FileExists(SavedGame().path()) ? QStringLiteral("Hit R to re-zoom your saved game. ") + idle : idle;
}

// Supplies the prompts of the states that wait for an answer. An empty result means the state has
// none, and OnEnterState then stays silent.
QString TfrmMain::StatePrompt(std::uint8_t state, bool verbose) {
    const bool changed = ChangedSinceSaved;
    switch (state) {
    case gs_ConfirmSuggestion:
        return verbose ? QStringLiteral("If you get a suggestion, your game will not count towards your statistics. "
                                        "Hit Shift H again to get a suggestion. Hit Escape to cancel.")
                       : QStringLiteral("Hit Shift H again to get a suggestion. Hit Escape to cancel.");
    case gs_GoToGuess:
        // The upper limit follows the guesses evaluated so far: after four of them the prompt says
        // 1 through 4, the same limit HandleChoiceKey enforces.
        return QStringLiteral("Enter a digit 1 through %1 or hit Escape to cancel. ").arg(Game.Evaluated);
    case gs_ConfirmQuit:
        // With unsaved changes the question mentions saving. ChangedSinceSaved is set by entering,
        // deleting and evaluating pegs.
        if (changed)
            return verbose ? QStringLiteral("Do you really want to quit without saving your game? Hit Q again to "
                                            "Quit. Hit Escape to cancel.")
                           : QStringLiteral("Quit without saving? Hit Q again to Quit. Hit Escape to cancel.");
        return verbose ? QStringLiteral("Do you really want to quit the program? Hit Q again to Quit. Hit Escape to "
                                        "cancel.")
                       : QStringLiteral("Hit Q again to Quit. Hit Escape to cancel.");
    case gs_ConfirmEnd:
        return verbose ? QStringLiteral("Do you really want to end the game? Hit E again to end. Hit Escape to cancel.")
                       : QStringLiteral("Hit E again to end. Hit Escape to cancel.");
    case gs_ConfirmResetStatistics:
        return verbose ? QStringLiteral("Do you really want to reset your statistics? Hit F 7 again to reset. Hit "
                                        "Escape to cancel.")
                       : QStringLiteral("Hit F 7 again to reset statistics. Hit Escape to cancel.");
    default: return {};
    }
}

// Lists the same states as the cases in HandleChoiceKey. The two have to be changed together, or a
// state would wait for an answer that nothing handles.
bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    return s == gs_ConfirmSuggestion || s == gs_GoToGuess || s == gs_ConfirmQuit || s == gs_ConfirmEnd ||
           s == gs_ConfirmResetStatistics;
}

// Back from a confirmation: guessing on the latest row, else browsing; the
// caption only, no entry action.
void TfrmMain::BackToRow() {
    const std::uint8_t s = Game.CurrentRow == Game.LatestRow() ? gs_Guessing : gs_Browsing;
    // Bypasses the entry action so that no prompt is spoken over the cancel message. Game.State
    // and the caption, which OnEnterState would otherwise set, therefore have to be updated by
    // hand.
    SetGameStateDirectly(s);
    Game.State = s;
    pnlGameState->setText(Caption(s));
}

// ---- the board ---------------------------------------------------------------------------------

void TfrmMain::DrawPeg(int value, int row, int hole) {
    const Hole& h = holes_[std::size_t(row)][std::size_t(hole)];
    if (value >= 1 && value <= 6) {
        // Number mode takes the lower row of the sheet: value 4 is then cut from x = 105, y = 35.
        const int top = Game.NumberMode ? 35 : 0;
        h.image->setPixmap(pegSheet_.copy(35 * (value - 1), top, 35, 35));
        return;
    }
    // Filled with the form's own background colour, so an empty hole looks as if one could see
    // through it.
    QPixmap blank(100, 100);
    blank.fill(kMainColour);
    h.image->setPixmap(blank);
    // Row 0 is left out: blanking the secret code on screen must not alter the code in Game.
    if (row >= 1) Game.Row(row).Pegs[std::size_t(hole)] = 0;
}

// Paints the four key pegs of a guess from Game. Slots that are neither black nor white take the
// colour of the board and so disappear into it.
void TfrmMain::DrawKeyPegs(int row) {
    const KeyPegs& k = Game.Row(row).Keys;
    for (int i = 0; i < 4; ++i) {
        QFrame* f = keyPegs_[std::size_t(row - 1)][std::size_t(i)];
        QPalette p = f->palette();
        p.setColor(QPalette::Window, k[std::size_t(i)] == kp_Black   ? QColor(Qt::black)
                                     : k[std::size_t(i)] == kp_White ? QColor(Qt::white)
                                                                     : kBoard);
        f->setPalette(p);
    }
}

// Empties Game first, because DrawKeyPegs paints from it, then resets pictures and cursor shading
// of the guess rows. The pegs drawn in the secret row are left alone; NewGameKey and the
// constructor blank those themselves.
void TfrmMain::ClearBoard() {
    Game.ClearBoard();
    for (int r = 1; r <= GuessRows; ++r) {
        for (int h = 0; h < 4; ++h) {
            DrawPeg(0, r, h);
            QFrame* panel = HolePanel(r, h);
            panel->setFrameShadow(QFrame::Raised);
            QPalette p = panel->palette();
            p.setColor(QPalette::Window, kGrey);
            panel->setPalette(p);
        }
        DrawKeyPegs(r);
    }
    // Also undoes a ShowSecretCode from the end of the last game, which makes the panel visible
    // whatever SecretDisplay says.
    pnlSecretCode->setVisible(SecretDisplay);
}

// Redraws the whole board from Game without changing it: DrawPeg writes a zero back just where a
// zero is already stored. Used after a resumed game is loaded and after the window changes size.
void TfrmMain::PaintGuessRows() {
    for (int r = 1; r <= GuessRows; ++r) {
        for (int h = 0; h < 4; ++h) DrawPeg(Game.Row(r).Pegs[std::size_t(h)], r, h);
        DrawKeyPegs(r);
    }
    if (pnlSecretCode->isVisible())
        for (int h = 0; h < 4; ++h) DrawPeg(Game.Secret[std::size_t(h)], 0, h);
}

// Reveals the code regardless of SecretDisplay. The pegs are drawn each time, since PaintGuessRows
// skips them while the panel is hidden.
void TfrmMain::ShowSecretCode() {
    pnlSecretCode->setVisible(true);
    for (int h = 0; h < 4; ++h) DrawPeg(Game.Secret[std::size_t(h)], 0, h);
}

// Moves the cursor and keeps the state in step with it: the latest row means guessing, another row
// browsing. Out-of-range targets are clamped to the board. As it also leaves gs_Tentative and
// gs_Evaluating this way, callers use it to return to play, with quiet deciding whether the prompt
// of the new state is heard.
void TfrmMain::MoveCursor(int row, int hole, bool quiet) {
    row = std::clamp(row, 1, GuessRows);
    hole = std::clamp(hole, 0, 3);
    auto shade = [this](int r, int h, bool active) {
        QFrame* panel = HolePanel(r, h);
        panel->setFrameShadow(active ? QFrame::Sunken : QFrame::Raised);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, active ? kSilver : kGrey);
        panel->setPalette(p);
    };
    // The old hole is unshaded before the new one is shaded. In the other order a move to the same
    // hole would leave no cursor visible.
    shade(Game.CurrentRow, Game.CurrentHole, false);
    shade(row, hole, true);
    // Stored before the state changes, because the prompt for guessing speaks CurrentRow as the
    // guess number.
    Game.CurrentRow = row;
    Game.CurrentHole = hole;
    const std::uint8_t target = row == Game.LatestRow() ? gs_Guessing : gs_Browsing;
    // No change of state means no prompt, so moving along a row stays silent here. After the game
    // the player may browse the rows without falling back into play.
    if (GameState() != target && GameState() != gs_GameOver) SetState(target, quiet);
    ProcessMessages();
}

// ---- speech --------------------------------------------------------------------------------------

QString TfrmMain::Word(int value) const { return Q(PegWord(value, Game.NumberMode != 0)); }

void TfrmMain::SpeakPeg(int row, int hole, bool wait) {
    if (GameState() == gs_None) return;
    const QString w = Word(Game.Row(row).Pegs[std::size_t(hole)]);
    if (wait)
        SayTextAndWait(w);
    else
        SayText(w);
}

// Speaks the four pegs one by one. With wait set, each is heard to its end before the next begins.
void TfrmMain::SpeakCode(int row, bool wait) {
    for (int h = 0; h < 4; ++h) SpeakPeg(row, h, wait);
}

// Silent outside the four states listed. gs_Evaluating is among them because EvaluateGuess reports
// the score while still in that state.
void TfrmMain::SpeakKeyPegs(int row) {
    const std::uint8_t s = GameState();
    if (s != gs_Guessing && s != gs_Browsing && s != gs_Evaluating && s != gs_GameOver) return;
    SayTextAndWait(Q(KeyPegsText(Game.Row(row).Keys)));
}

// Holes count from 0 but are spoken from 1: row 3, hole 1 of the current guess is read as "Latest
// guess 3. Peg 2." followed by the peg itself.
void TfrmMain::SpeakPosition() {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    const int r = Game.CurrentRow, h = Game.CurrentHole;
    SayText((r == Game.LatestRow() ? QStringLiteral("Latest guess ") : QStringLiteral("Previous guess ")) +
            QStringLiteral("%1. Peg %2. ").arg(r).arg(h + 1) + Word(Game.Row(r).Pegs[std::size_t(h)]));
}

// Between games the settings for the next game are reported, during play those the running game
// was started with. NewGameKey calls this before the state changes, which works because it has
// just copied one set into the other.
void TfrmMain::SpeakGameOptions() {
    const std::uint8_t s = GameState();
    bool numbers, dups, empty;
    if (s == gs_None || s == gs_GameOver || s == gs_GameEnded) {
        numbers = GameOptions.NumberMode;
        dups = GameOptions.Duplicates;
        empty = GameOptions.EmptyHoles;
    } else if (IsPlaying()) {
        numbers = Game.NumberMode;
        dups = Game.Duplicates;
        empty = Game.EmptyHoles;
    } else {
        return;
    }
    QString t;
    if (Verbose()) {
        t = numbers ? QStringLiteral("Use numbers for the secret code. ") : QStringLiteral("Use colors for the secret code. ");
        t += dups ? QStringLiteral("Duplicates are allowed. ") : QStringLiteral("Duplicates are not allowed. ");
        t += empty ? QStringLiteral("Empty holes are allowed. ") : QStringLiteral("Empty holes are not allowed. ");
    } else {
        t = numbers ? QStringLiteral("Use numbers. ") : QStringLiteral("Use colors. ");
        t += dups ? QStringLiteral("Duplicates. ") : QStringLiteral("No duplicates. ");
        t += empty ? QStringLiteral("Empty holes. ") : QStringLiteral("No empty holes. ");
    }
    SayTextAndWait(t);
}

void TfrmMain::SpeakStatistics(bool wait) {
    const QString t = Q(StatisticsText(GameOptions.Statistics));
    if (wait)
        SayTextAndWait(t);
    else
        SayText(t);
}

// Speaks the code only once the game has finished. EndGame therefore enters gs_GameEnded before
// calling it; during play the answer would be the refusal below.
void TfrmMain::ReviewSecretCode() {
    const std::uint8_t s = GameState();
    if (s == gs_GameOver || s == gs_GameEnded) {
        SayTextAndWait("The secret code is: ");
        for (int h = 0; h < 4; ++h) {
            const int v = Game.Secret[std::size_t(h)];
            // In number mode an empty hole is read as the digit 0, the key it is entered with,
            // instead of the word used elsewhere.
            SayTextAndWait(Game.NumberMode && v == 0 ? QStringLiteral("0.") : Word(v));
        }
    } else if (s == gs_None) {
        SayText("There is no secret code to review.");
    } else if (GameInProgress()) {
        SayText("You are not allowed to review the secret code until after the game has finished.");
    }
}

void TfrmMain::Refuse(const QString& text) { PlaySoundOrSay(wvIllegalAction, text); }

void TfrmMain::Click() { PlaySoundEffect(wvMoveClick); }

// ---- game commands --------------------------------------------------------------------------------

void TfrmMain::NewGameKey() {
    StopSpeech();
    if (GameInProgress()) {
        SayText("Game in progress! You must first end the current game using the E key.");
        return;
    }
    Game.NumberMode = GameOptions.NumberMode;
    Game.Duplicates = GameOptions.Duplicates;
    Game.EmptyHoles = GameOptions.EmptyHoles;
    // A new game has no file of its own. Left set, the flag would make the end of this game remove
    // a saved game that belongs to another one.
    InSavedFile = false;
    ChangedSinceSaved = false;
    ClearBoard();
    // Wipes the pegs of the last game's code, which ClearBoard leaves in place.
    for (int h = 0; h < 4; ++h) DrawPeg(0, 0, h);
    Game.Secret = DrawCode(ProgramRandom(), Game.Duplicates, Game.EmptyHoles);
    if (SecretDisplay) ShowSecretCode();
    ProcessMessages();
    PlaySoundEffect(wvGameStart);
    // Spoken to its end, so that the options report follows it.
    SayTextAndWait("The secret code has been generated. ");
    if (Verbose()) SpeakGameOptions();
    Game.SuggestionUsed = 0;
    Game.Evaluated = 0;
    MoveCursor(1, 0, true);
    // Needed when the last game has just finished: MoveCursor does not leave gs_GameOver by
    // itself. From gs_None it already has, and this merely enters the state again without speech.
    SetState(gs_Guessing, true);
}

// Ends a game early: reveals the code, drops the saved game it came from and goes on to
// gs_GameOver. No win or loss is recorded.
void TfrmMain::EndGame() {
    if (!GameInProgress() && GameState() != gs_ConfirmEnd) {
        if (Verbose())
            SayText("End game does not function, when there is no game in progress.");
        else
            Refuse("There is no game in progress.");
        return;
    }
    SayTextAndWait("Game ended prematurely!");
    // Must come before ReviewSecretCode, which refuses to read the code while a game is in
    // progress.
    SetState(gs_GameEnded, true);
    ReviewSecretCode();
    ShowSecretCode();
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SetState(gs_GameOver, false);
}

// Puts a peg under the cursor and steps right; on the fourth peg the cursor stays put. Keys
// pressed outside gs_Guessing are ignored, which protects rows already evaluated.
void TfrmMain::EnterPeg(int value, const QString& said) {
    if (GameState() != gs_Guessing) return;
    const int r = Game.CurrentRow, h = Game.CurrentHole;
    // Stored here because DrawPeg writes to Game for an empty hole alone.
    Game.Row(r).Pegs[std::size_t(h)] = value;
    DrawPeg(value, r, h);
    if (h < 3) {
        SayText(said);
        MoveCursor(r, h + 1, false);
        Click();
    } else {
        // The last peg is heard before the prompt that follows it.
        SayTextAndWait(said);
        SayText("Hit Enter to evaluate your guess.");
    }
    ChangedSinceSaved = true;
}

// Enters a peg in number mode; in colour mode it tells the player which key to use instead. The
// mode is that of the running game, not the option for the next one.
void TfrmMain::NumberKey(int d) {
    if (Game.NumberMode) {
        EnterPeg(d, d == 0 ? QStringLiteral("Empty.") : QString::number(d));
        return;
    }
    if (!IsPlaying()) return;
    if (d == 0)
        SayText(Verbose() ? "Use X to clear the peg position to empty." : "Use X.");
    else if (d == 1 && GameState() != gs_Guessing)
        return;  // the 1 only counts while guessing
    else
        SayText(Verbose() ? "You cannot use numbers when you have chosen to use colors." : "Use colors.");
}

// Counterpart of NumberKey for the letters: a peg in colour mode, a hint in number mode, with zero
// named as the key that empties a hole.
void TfrmMain::ColourKey(int v) {
    if (!Game.NumberMode) {
        EnterPeg(v, Word(v));
        return;
    }
    if (!IsPlaying()) return;
    if (v == 0)
        SayText(Verbose() ? "Use zero to clear the current peg position to empty." : "Use zero.");
    else
        SayText(Verbose() ? "You cannot use colors when you have chosen to use numbers." : "Use numbers.");
}

// Empties the hole under the cursor, then steps left without emptying that one. After three pegs
// the cursor is on the empty fourth hole, so the first Backspace moves back to peg 3 and the
// second removes it; after four pegs the first one removes the fourth.
void TfrmMain::BackspacePeg() {
    if (!IsPlaying()) return;
    if (Game.CurrentRow != Game.LatestRow()) {
        Refuse("Cannot backspace over a previous guess.");
        return;
    }
    const int r = Game.CurrentRow, h = Game.CurrentHole;
    // This also clears the peg stored in Game, so no separate assignment is needed.
    DrawPeg(0, r, h);
    if (h > 0) MoveCursor(r, h - 1, false);
    Click();
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
    ChangedSinceSaved = true;
}

// Works while browsing too: it empties the latest row wherever the cursor is and brings the cursor
// there.
void TfrmMain::ClearLatestGuess() {
    if (!IsPlaying()) {
        SayText(Verbose() ? "You cannot clear your latest guess when you are not playing a game."
                          : "You are not playing a game.");
        return;
    }
    const int l = Game.LatestRow();
    // Drawing value 0 also sets the stored pegs of the row to empty.
    for (int h = 0; h < 4; ++h) DrawPeg(0, l, h);
    MoveCursor(l, 0, true);
    SayText(Verbose() ? "Your latest guess has been cleared." : "Latest guess cleared.");
    ChangedSinceSaved = true;
}

// ---- the cursor keys ----------------------------------------------------------------------------------

void TfrmMain::CursorLeft() {
    if (!IsPlaying() && GameState() != gs_GameOver) {
        Refuse("You are not playing a game.");
        return;
    }
    if (Game.CurrentHole == 0) {
        Refuse(" Cannot move left of peg 1");
        return;
    }
    MoveCursor(Game.CurrentRow, Game.CurrentHole - 1, false);
    Click();
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
}

// To the right of the fourth peg lie the key pegs: on an evaluated row a further press reads them.
// With three guesses evaluated, row 3 reads its score and row 4 gives the refusal sound.
void TfrmMain::CursorRight() {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    if (Game.CurrentHole < 3) {
        MoveCursor(Game.CurrentRow, Game.CurrentHole + 1, false);
        Click();
        SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
    } else if (Game.CurrentRow > Game.Evaluated) {
        PlaySoundEffect(wvIllegalAction);
    } else {
        SpeakKeyPegs(Game.CurrentRow);
    }
}

void TfrmMain::CursorHome(bool shift) {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    MoveCursor(shift ? 1 : Game.CurrentRow, 0, false);
    Click();
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
}

// Shift End goes to the first peg of the latest row, not the last, as that is where entry of a
// guess begins. LatestRow here is the form's own, so after the game it is the last evaluated row.
void TfrmMain::CursorEnd(bool shift) {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    if (shift)
        MoveCursor(LatestRow(), 0, false);
    else
        MoveCursor(Game.CurrentRow, 3, false);
    Click();
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
}

// Plain Up keeps the column, Alt goes to the first peg of the row above, and Shift jumps to the
// first peg of row 1.
void TfrmMain::CursorUp(const KeyEvent& ev) {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    if (ev.shift == ssShift) {
        MoveCursor(1, 0, false);
        Click();
    } else if (Game.CurrentRow == 1) {
        Refuse("Cannot move above row 1.");
        return;
    } else {
        Click();
        MoveCursor(Game.CurrentRow - 1, ev.shift == ssAlt ? 0 : Game.CurrentHole, true);
    }
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
}

// Mirror of CursorUp, bounded by the latest row so that unused rows cannot be reached. Shift Down
// moves with speech on and so gives the prompt for the next guess; a single step does not, and
// just reads the peg.
void TfrmMain::CursorDown(const KeyEvent& ev) {
    if (!IsPlaying() && GameState() != gs_GameOver) return;
    if (ev.shift == ssShift) {
        MoveCursor(LatestRow(), 0, false);
        Click();
    } else if (Game.CurrentRow >= GuessRows || Game.CurrentRow >= LatestRow()) {
        Refuse(QStringLiteral("Cannot move below row %1.").arg(Game.CurrentRow));
        return;
    } else {
        Click();
        MoveCursor(Game.CurrentRow + 1, ev.shift == ssAlt ? 0 : Game.CurrentHole, true);
    }
    SpeakPeg(Game.CurrentRow, Game.CurrentHole, false);
}

// ---- evaluation, result, compatibility, suggestion ------------------------------------------------------

void TfrmMain::EvaluateGuess(bool shift) {
    const int l = Game.LatestRow();
    if (Game.IsRepeatedGuess(Game.Latest())) {
        SayTextAndWait("You have used this guess before. Try again. ");
        MoveCursor(l, 0, true);
        SpeakCode(l, true);
        SetState(gs_Guessing, false);
        return;
    }
    // Entered before the score is spoken. Each early return below has to go back to gs_Guessing,
    // or the player could not correct the guess.
    SetState(gs_Evaluating, true);
    if (!shift && !Game.EmptyHoles && Game.HasEmptyHole()) {
        SayTextAndWait("Your latest guess is incomplete.");
        SetState(gs_Guessing, false);
        return;
    }
    if (!shift && !Game.Duplicates && Game.HasDuplicates()) {
        SayTextAndWait(Verbose() ? "Your latest guess cannot contain duplicates." : "Guess cannot contain duplicates.");
        SpeakCode(l, true);
        SetState(gs_Guessing, false);
        return;
    }
    // Scoring comes first, as both the drawing and the speech read the key pegs from the row.
    Game.ScoreGuess(l);
    DrawKeyPegs(l);
    SpeakKeyPegs(l);
    ++Game.Evaluated;
    // The last row or a cracked code ends the game. Returning here also guarantees that the row
    // moved to below is still on the board.
    if (Game.Evaluated == GuessRows || Game.IsCodeCracked()) {
        FinishGame();
        return;
    }
    // The state is still gs_Evaluating, so the move enters gs_Guessing and speaks the prompt for
    // the next guess number.
    MoveCursor(Game.Evaluated + 1, 0, false);
    ChangedSinceSaved = true;
}

void TfrmMain::FinishGame() {
    // The result is recorded before the saved game it came from is deleted,
    // so that no stop in between loses it.
    AnnounceGameResult();
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    // Last, so that the prompt for starting another game follows the result and a removed save is
    // no longer offered in it.
    SetState(gs_GameOver, false);
}

// Reveals the code, reports a win or loss and updates the statistics. A game in which a suggestion
// was asked for is announced but not counted, whichever way it ended.
void TfrmMain::AnnounceGameResult() {
    SetState(gs_Announcing, true);
    ShowSecretCode();
    // Tested before the loss, so a code cracked with the very last guess counts as a win.
    if (Game.IsCodeCracked()) {
        PlaySoundEffect(wvPlayerWins);
        SayTextAndWait(QStringLiteral("Congratulations! You cracked the secret code in %1 guesses.").arg(Game.Evaluated));
        if (Game.SuggestionUsed) {
            SayTextAndWait(
                "Unfortunately the result cannot be included in your statistics, because you asked for a suggestion.");
        } else {
            // Wins are recorded with the number of guesses taken and saved at once, so they
            // survive whatever happens to the program next.
            GameOptions.Statistics.RecordWin(Game.Evaluated);
            SaveOptionsReported();
            SpeakStatistics(true);  // to its end: the game-over prompt follows
        }
        return;
    }
    PlaySoundEffect(wvComputerWins);
    SayTextAndWait(QStringLiteral("You failed to crack the secret code in %1 guesses!").arg(GuessRows));
    if (Game.SuggestionUsed) {
        SayTextAndWait("The result will not be included in your statistics, because you asked for a suggestion.");
    } else {
        GameOptions.Statistics.RecordLoss();
        SaveOptionsReported();
    }
}

// Compares the latest guess with one earlier row, using CurrentRow as the progress mark. Mode 0
// does one row per key press; mode 1 runs through all rows by timer; mode 2 does so too but stops
// at the first mismatch. With three guesses evaluated, a start from row 4 checks 1, 2 and 3 and
// comes back to row 4.
void TfrmMain::CheckCompatibility(int mode) {
    if (!IsPlaying()) {
        SayText(Verbose() ? "You cannot check for compatibility when you are not playing a game."
                          : "You are not playing a game.");
        return;
    }
    const int l = Game.LatestRow();
    if (Game.IsRepeatedGuess(Game.Latest())) {
        SayTextAndWait("You have used this guess before. Try again. ");
        MoveCursor(l, 0, true);
        SpeakCode(l, true);
        SetState(gs_Guessing, true);
        return;
    }
    SetState(gs_Tentative, true);
    // The cursor is on the row being entered, so a new pass begins: go to row 1 and forget earlier
    // mismatches. On an evaluated row the pass continues from there.
    if (Game.Evaluated < Game.CurrentRow) {
        if (Game.Evaluated == 0) {
            Refuse("F 5 does not function when there are no previous guesses.");
            SetState(gs_Guessing, true);
            return;
        }
        MoveCursor(1, 0, true);
        IncompatibleCount = 0;
    }
    const int r = Game.CurrentRow;
    if (!Game.EmptyHoles && Game.HasEmptyHole()) {
        SayTextAndWait("Your latest guess is incomplete.");
        SpeakCode(l, true);
        MoveCursor(l, 0, false);
        return;
    }
    if (!Game.Duplicates && Game.HasDuplicates()) {
        SayTextAndWait("Your latest guess cannot contain duplicates.");
        SpeakCode(l, true);
        MoveCursor(l, 0, false);
        return;
    }
    // Mismatches are always spoken. Matches are left out of a timed run unless verbose, which
    // keeps it short.
    if (Game.IsCompatible(Game.Latest(), r)) {
        if (Verbose())
            SayTextAndWait(QStringLiteral("Latest guess compatible with guess %1.").arg(r));
        else if (mode == 0)
            SayTextAndWait(QStringLiteral("Compatible with guess %1.").arg(r));
    } else {
        ++IncompatibleCount;
        SayTextAndWait(Verbose() ? QStringLiteral("Latest guess not compatible with guess %1.").arg(r)
                                 : QStringLiteral("Not compatible with guess %1.").arg(r));
        // The cursor stays on the row that does not fit, so the player can examine it at once.
        if (mode == 2) {
            SetState(gs_Browsing, true);
            return;
        }
    }
    // Set before the move, which may enter gs_Guessing and speak the shorter prompt that this flag
    // selects.
    CompatibilityChecked = true;
    // Mode 1 moves silently, as its closing message comes below. In the other modes arrival on the
    // latest row is announced by the prompt.
    MoveCursor(r + 1, Game.CurrentHole, mode == 1);
    // The next row is the guess itself, so there is nothing left to compare. The summary belongs
    // to the timed runs and is given when no mismatch was counted.
    if (r + 1 == l) {
        if (mode != 0 && IncompatibleCount == 0) {
            SayTextAndWait(Verbose() ? "All previous guesses are compatible with your latest guess."
                                     : "All guesses compatible.");
            // The move has already entered gs_Guessing; entering it again aloud puts the prompt
            // after the summary.
            SetState(GameState(), false);
        }
        SetState(gs_Guessing, true);
    } else if (mode != 0) {
        // The next row is left to a timer tick instead of a loop, so control returns to the event
        // loop between rows.
        tmrCompatibility.start();
    } else {
        // Single steps wait for the next key. The cursor is already on the following row, so
        // pressing it again checks that one.
        SetState(gs_Browsing, true);
    }
}

// Speaks a suggested code but does not enter it; the player has to type the pegs. Callers go to
// gs_Guessing first, as no code is given in another state.
void TfrmMain::SuggestCode() {
    // From now on the game stays out of the statistics, and the next Shift H skips the
    // confirmation.
    Game.SuggestionUsed = 1;
    if (GameState() != gs_Guessing) return;
    const Code c = Game.SuggestCode(ProgramRandom());
    SayTextAndWait("I suggest: ");
    for (int v : c) SayTextAndWait(Word(v));
}

// ---- option keys ------------------------------------------------------------------------------------

void TfrmMain::OptionKey(int id, const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    const bool inGame = s != gs_None && s != gs_GameOver && s != gs_GameEnded;
    if (id == tgNumbers) {
        if (inGame) {
            SayText("You cannot change the setting of the Numbers or Colors option while a game is in progress.");
            return;
        }
        if (TwoPressToggle(id)) {
            // The options are stored as 0 or 1, so this flips between the two.
            GameOptions.NumberMode ^= 1;
            SaveOptionsReported();
        }
        if (Verbose())
            SayText(GameOptions.NumberMode ? "Use numbers for the secret code." : "Use colors for the secret code.");
        else
            SayText(GameOptions.NumberMode ? "Use numbers." : "Use colors.");
        return;
    }
    const bool dups = id == tgDuplicates;
    if (inGame) {
        SayText(dups ? "You cannot change the Duplicates option while a game is in progress."
                     : "You cannot change the Empty Holes option while a game is in progress.");
        return;
    }
    (void)ev;
    // A reference, so the flip below changes GameOptions itself before it is saved.
    std::uint8_t& option = dups ? GameOptions.Duplicates : GameOptions.EmptyHoles;
    if (TwoPressToggle(id)) {
        option ^= 1;
        SaveOptionsReported();
    }
    if (dups)
        SayText(option ? "Duplicates are allowed." : "Duplicates are not allowed.");
    else
        SayText(option ? "Empty Holes are allowed." : "Empty Holes are not allowed.");
}

// ---- files ------------------------------------------------------------------------------------------

void TfrmMain::SaveGame() {
    const std::uint8_t s = GameState();
    if (SaveRefused(s == gs_None, s == gs_GameOver) || !IsPlaying()) return;
    RecordBuffer rec = NewSavedGameRecord();
    WriteGame(Game, rec);
    SaveGameRecord(std::move(rec));
}

void TfrmMain::RezoomGame() {
    // The whole record is read and checked before the game on the board is touched.
    const Resumed r = SavedGame().Read();
    if (r.result != ResumeResult::Ok) {
        // The refusal to its end, then what can be done now (no R for a file
        // of an older version: it is gone).
        if (r.result == ResumeResult::OldVersion) SavedGame().Delete();
        SavedGameMessage m = SavedGame().Message(r.result);
        // Wait for the message to finish, so that the prompt after it does not cut it off.
        m.wait = true;
        SpeakSavedGameMessage(m);
        SayText(NoGamePrompt());
        return;
    }
    // A record that cannot be turned into a game leaves the present board and flags as they were.
    const std::optional<TGame> g = ReadGame(r.record);
    if (!g) return;
    ChangedSinceSaved = false;
    ClearBoard();
    const std::uint8_t state = g->State;
    const int row = g->CurrentRow, hole = g->CurrentHole;
    Game = *g;
    // The loaded state and cursor are not yet in force. Game first gets the form's actual state
    // and a cursor at the top left, the position MoveCursor will leave; the saved ones are applied
    // through MoveCursor and SetState once the board is painted.
    Game.State = GameState();
    Game.CurrentRow = 1;
    Game.CurrentHole = 0;
    PaintGuessRows();
    pnlSecretCode->setVisible(SecretDisplay);
    if (SecretDisplay) ShowSecretCode();
    ProcessMessages();
    SayTextAndWait("Your game has been rezoomed.");
    MoveCursor(row, hole, true);
    // Explicit, because MoveCursor picks guessing or browsing at most, and nothing at all after a
    // finished game. Entered aloud, so the player hears where the game stands.
    SetState(state, false);
    // Makes the end of this game, by result or by E, remove the file it was loaded from.
    InSavedFile = true;
}

// ---- the dispatcher -----------------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    if (ev.is('T', ssCtrl | ssAlt | ssShift)) {
        SecretDisplay = !SecretDisplay;
        pnlSecretCode->setVisible(SecretDisplay);
        if (SecretDisplay) ShowSecretCode();
        return;
    }
    GameFrame::FormKeyUp(ev);
}

// Handles the answer to a question: the same key again confirms, Escape goes back, and other keys
// are ignored so the question stays open.
void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    const bool escape = ev.key == VK_ESCAPE;
    switch (s) {
    case gs_ConfirmSuggestion:
        if (escape) {
            BackToRow();
            SayText("Suggestion cancelled. Continue playing.");
        } else if (ev.is('H', ssShift)) {
            // SuggestCode speaks a code in gs_Guessing alone, so the state is changed before the
            // call.
            SetState(gs_Guessing, true);
            MoveCursor(Game.LatestRow(), 0, true);
            SuggestCode();
        }
        break;
    case gs_GoToGuess:
        if (escape) {
            // Goes back without the entry action, so no prompt follows the cancel message.
            // Game.State and the caption are then set by hand, as in BackToRow.
            SetGameStateDirectly(PreviousState());
            Game.State = GameState();
            pnlGameState->setText(Caption(GameState()));
            SayText("Go to previous guess, cancelled.");
        } else if (IsDigitKey(ev.key, 1, 9)) {
            const int n = DigitOf(ev.key);
            // A digit beyond the evaluated guesses is refused but the state is kept, so another
            // digit can be tried.
            if (n > Game.Evaluated) {
                PlaySoundEffect(wvIllegalAction);
                return;
            }
            SayTextAndWait(QStringLiteral("%1.").arg(n));
            SetState(gs_Browsing, true);
            // Speech is off for the move, as the number has just been read out.
            MoveCursor(n, 0, true);
        }
        break;
    case gs_ConfirmQuit:
        if (escape) {
            QuitAllowed = false;
            BackToRow();
            SayText("Quit program cancelled. Continue playing.");
        } else if (ev.key == 'Q' && !ev.shift.has(ssCtrl)) {
            QuitProgram();
        }
        break;
    case gs_ConfirmEnd:
        if (escape) {
            BackToRow();
            SayText("End game cancelled. Continue playing.");
        } else if (ev.key == 'E' && !ev.shift.has(ssCtrl)) {
            StopSpeech();
            EndGame();
        }
        break;
    case gs_ConfirmResetStatistics:
        if (escape) {
            // Statistics can be reset with or without a game, so this returns to the state before
            // the question. BackToRow would turn the absence of a game into guessing.
            SetGameStateDirectly(PreviousState());
            Game.State = GameState();
            pnlGameState->setText(Caption(GameState()));
            SayText("Reset statistics cancelled.");
        } else if (ev.key == VK_F7) {
            StopSpeech();
            GameOptions.Statistics = TStatistics{};
            SaveOptionsReported();
            SetGameStateDirectly(PreviousState());
            Game.State = GameState();
            pnlGameState->setText(Caption(GameState()));
            SayText("Your statistics have been reset.");
        }
        break;
    default: break;
    }
}

// Maps a key to its command; the first matching branch wins, so the order matters. The result is
// true for a key that belongs to the game even when it has no effect in the present state, and
// false for keys left to the frame.
bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState sh = ev.shift;
    const bool none = sh == ssNone, shift = sh == ssShift, alt = sh == ssAlt;
    if (IsDigitKey(k, 0, 0)) {
        NumberKey(0);
    } else if (IsDigitKey(k, 1, 6)) {
        NumberKey(DigitOf(k));
    } else if (k == 'R' && (GameState() == gs_None || GameState() == gs_GameOver || GameState() == gs_GameEnded)) {
        // Outside a game R loads the saved one. This has to be tested before the colour letters,
        // which would take it as the red peg.
        RezoomGame();
    } else if (k == 'R') {
        // Red counts while guessing; in other states of a game the key is consumed without a word.
        if (GameState() == gs_Guessing) ColourKey(1);
    } else if (ColourOf(k) >= 0) {
        ColourKey(ColourOf(k));
    } else if (k == VK_BACK) {
        BackspacePeg();
    } else if (k == VK_RETURN) {
        if (GameState() == gs_Guessing)
            EvaluateGuess(sh.has(ssShift));
        else if (GameState() == gs_Browsing)
            SayText("Hit Shift down arrow to move to your latest guess.");
    } else if ((k == VK_SPACE || k == VK_F5) && (none || shift || alt)) {
        if (!IsPlaying()) {
            Refuse("You are not playing a game.");
        } else {
            // No modifier checks one row, Shift runs through all of them, and Alt runs until the
            // first mismatch.
            CheckMode = none ? 0 : shift ? 1 : 2;
            // Timed runs start from the latest row, which makes CheckCompatibility begin at row 1.
            // A single step keeps the cursor, as it marks how far the check has come.
            if (CheckMode != 0) MoveCursor(Game.LatestRow(), 0, true);
            CheckCompatibility(CheckMode);
        }
    } else if (k == VK_LEFT) {
        CursorLeft();
    } else if (k == VK_RIGHT) {
        CursorRight();
    } else if (k == VK_UP) {
        CursorUp(ev);
    } else if (k == VK_DOWN) {
        CursorDown(ev);
    } else if (k == VK_HOME) {
        CursorHome(shift);
    } else if (k == VK_END) {
        CursorEnd(shift);
    } else if (k == VK_DELETE) {
        ClearLatestGuess();
    } else if (k == 'A') {
        SpeakPosition();
    } else if (ev.is('E')) {
        if (IsPlaying())
            SetState(gs_ConfirmEnd, false);
        else
            SayText("You are not playing a game, so you cannot end it.");
    } else if (ev.is('H', ssShift)) {
        if (!IsPlaying()) {
            PlaySoundEffect(wvIllegalAction);
        } else if (Game.SuggestionUsed) {
            // The player has already accepted that this game will not count, so there is no second
            // question.
            SetState(gs_Guessing, true);
            MoveCursor(Game.LatestRow(), 0, true);
            SuggestCode();
        } else {
            SetState(gs_ConfirmSuggestion, false);
        }
    } else if (k == 'L') {
        if (IsPlaying() && Game.Evaluated > 0) {
            // First half of a sentence: HandleChoiceKey adds the number typed, as in "Go to guess
            // 3." The state is entered quietly so that its prompt does not come in between.
            SayTextAndWait("Go to guess ");
            SetState(gs_GoToGuess, true);
        } else {
            PlaySoundEffect(wvIllegalAction);
        }
    } else if (k == 'M') {
        ToggleWindowSize();
        PaintGuessRows();
    } else if (k == 'N' && !shift) {
        NewGameKey();
    } else if (ev.is('N', ssShift)) {
        SpeakGameOptions();
    } else if (ev.is('Q')) {
        // A question is asked during play alone; without a game the program quits at once.
        if (IsPlaying()) {
            SetState(gs_ConfirmQuit, false);
        } else {
            StopSpeech();
            QuitProgram();
        }
    } else if (k == 'S') {
        SaveGame();
    } else if (ev.is(VK_F2, ssShift)) {
        // Entering the present state again repeats its prompt; OnEnterState has branches for
        // exactly this case.
        SetState(GameState(), false);
    } else if (k == VK_F3 && (none || shift || alt)) {
        if (IsPlaying() || GameState() == gs_GameOver) {
            // Plain F3 reads the code pegs, Shift F3 the key pegs and Alt F3 both, which the two
            // tests express by exclusion.
            if (!shift) SpeakCode(Game.CurrentRow, true);
            if (!none) SpeakKeyPegs(Game.CurrentRow);
        }
    } else if (ev.is(VK_F4)) {
        ReviewSecretCode();
    } else if (ev.is(VK_F7)) {
        SpeakStatistics(false);
    } else if (ev.is(VK_F7, ssShift)) {
        SetState(gs_ConfirmResetStatistics, false);
    } else if (ev.is(VK_F10)) {
        OptionKey(tgNumbers, ev);
    } else if (ev.is(VK_F11)) {
        OptionKey(tgDuplicates, ev);
    } else if (ev.is(VK_F11, ssShift)) {
        OptionKey(tgEmptyHoles, ev);
    } else if (k == VK_F12) {
        ToggleVerbose();
    } else {
        return false;  // the frame's shell keys (F1, F2, F6, F8, F9, the pad's + and -)
    }
    return true;
}

// ---- key help ----------------------------------------------------------------------------------------------

QString TfrmMain::KeyHelp(int key) {
    // Shared wording for the letters that do nothing but set a colour. R and X have texts of their
    // own, because R also resumes a game and X empties the hole.
    auto colour = [](const char* letter, const char* name) {
        return QStringLiteral("Hit the %1 key to define a peg in the current position as a %2 peg, when the Colors or "
                              "Numbers option is set to Colors. ")
            .arg(QLatin1String(letter), QLatin1String(name));
    };
    if (key == '0' || key == VK_NUMPAD0)
        return "Hit the zero key to define a peg in the current position as empty, when the Colors or Numbers option "
               "is set to Numbers. ";
    if ((key >= '1' && key <= '6') || (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD9))
        return "Hit a number key 1 through 6 to define a peg in the current position, when the Colors or Numbers "
               "option is set to Numbers. ";
    switch (key) {
    case VK_BACK: return "Hit Backspace while entering your guess, to backspace over an entry error.";
    case VK_RETURN:
        return "Hit Enter while playing a game, to evaluate your latest guess. Hit Shift Enter to evaluate a guess "
               "which contains duplicates when the Duplicates option is off, or a guess which contains empty holes "
               "when the Empty Holes option is off. ";
    case VK_SPACE:
        return "Hit the space bar to check the compatibility of your latest guess with each of your previous "
               "guesses. Instead of the space bar, you can also use the F 5 key. ";
    case VK_END:
        return "Hit the END key while playing a game, to move to the rightmost peg of your current guess. Hit Shift "
               "END to move to the leftmost peg of your last and latest guess. ";
    case VK_HOME:
        return "Hit the HOME key while playing a game, to move to the leftmost peg of your current guess. Hit Shift "
               "HOME to move to the leftmost peg of your first guess. ";
    case VK_LEFT: return "Hit the left arrow to move left through the current row of code pegs. ";
    case VK_UP:
        return "Hit the up arrow while playing a game, to move upwards to browse your previous guesses. Hit Shift up "
               "arrow to move to your first guess. ";
    case VK_RIGHT: return "Hit the right arrow to move right through the current row of code pegs. ";
    case VK_DOWN:
        return "Hit the down arrow while playing a game, to move downwards through your previous guesses. Hit Shift "
               "down arrow to continue to enter your next guess. ";
    case VK_DELETE: return "Hit the Delete key while playing a game, to clear your latest guess and start again. ";
    case 'A': return "Hit the A. key to speak the guess number, the active peg number and its attributes. ";
    case 'B': return colour("B", "Blue");
    case 'E':
        return "Hit the E key while playing a game, to end the game early. The result will not be counted in your "
               "statistics. ";
    case 'G': return colour("G", "Green");
    case 'H': return "Hit Shift H to get the computer to make a suggestion while you are playing a game. ";
    case 'L': return "Hit the L key followed by a digit 1 through 9 to locate a particular guess. ";
    case 'M': return "Hit the M key to toggle between a normalized window and a maximized window. ";
    case 'N':
        return "Hit the N key to start a new game. Hit Shift N before starting a new game, to hear the setting of the "
               "game options. ";
    case 'P': return colour("P", "Pink");
    case 'Q': return "Hit the Q key to quit the program. ";
    case 'R':
        return "Hit the R key while playing a game, to define a peg in the current position as a Red peg, when the "
               "Colors or Numbers option is set to Colors. Hit the R key when not playing a game, to resume a "
               "previously saved game. ";
    case 'S': return "Hit the S key while playing a game, to save the current game to your hard drive. ";
    case 'T': return colour("T", "Tan");
    case 'X':
        return "Hit the X key to define a peg in the current position as empty, when the Colors or Numbers option is "
               "set to Colors. ";
    case 'Y': return colour("Y", "Yellow");
    case VK_ADD: return "Hit the add key on the numeric keypad to increase the voice rate. ";
    case VK_SUBTRACT: return "Hit the subtract key on the numeric keypad to decrease the voice rate. ";
    case VK_F1: return "Hit F 1 to display the Pegcode Reference Manual.";
    case VK_F2: return "Hit F 2 to hear the last thing spoken. Hit Shift F 2 to repeat the last prompt. ";
    case VK_F3:
        return "Hit F 3 to read the code pegs in the current guess. Hit Shift F 3 to read the key pegs awarded to the "
               "current guess. Hit Alt F 3 to read both the code pegs and the key pegs awarded to the current guess. ";
    case VK_F4: return "Hit F 4 to review the secret code after the game has ended. ";
    case VK_F5:
        return "Hit F 5 to check the compatibility of your latest guess with each of your previous guesses. Instead "
               "of F 5, you can also use the space bar. Hit Shift F 5 or Shift space bar to perform the compatibility "
               "check with a single keystroke. ";
    case VK_F6:
        return "Hit F 6 to read the credits and the version number of the program. Hit Shift F 6 to hear the version "
               "number only. ";
    case VK_F7: return "Hit F 7 to read the game statistics. Hit Shift F 7 to reset statistics. ";
    case VK_F8: return "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate. ";
    case VK_F9:
        return "Hit F 9 to toggle the Music option on and off. Hit Shift F 9 to toggle the sound effects option on and "
               "off. ";
    case VK_F10: return "Hit F 10 to toggle between colors and numbers for the secret code. ";
    case VK_F11:
        return "Hit F 11 to toggle the duplicates option on and off. Hit Shift F 11 to toggle the empty holes option "
               "on and off. ";
    case VK_F12: return "Hit F 12 to toggle the Verbose option on and off. ";
    default: return QStringLiteral("This key is not used by Korvane Pegcode.");
    }
}

}  // namespace pegcode
