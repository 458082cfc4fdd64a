/*
 * Plays dots and boxes by keyboard and speech as a state machine held in GameState. FormKeyUp
 * sends each key to the handler that fits the state, and SetGameState records the change, speaks
 * the prompt and starts the timer a state needs. A side drawn by the player (DrawSide) or by the
 * computer (ComputerMove, run from its timer) ends in AfterSide, which keeps the turn, passes it
 * on or starts EndGame. The view paints straight from the form's Game and Window, so these must be
 * up to date before a repaint. A game is saved only as the player's turn and is resumed once at
 * the next start.
 */
#include "BoxesForm.h"

#include <QPainter>
#include <map>

#include "ShellFields.h"
#include "platform/ProgramFolder.h"

namespace korvane::dotlines {

namespace {

constexpr int kClientSize = 640;
constexpr int wvWrap = 0, wvCreateBox = 1, wvWinGame = 2;
const char* const kOptionsFile = "dotlines.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The Windows codes for left, up, right and down are consecutive (0x25 to 0x28), so a range test
// covers the four arrows.
bool IsArrow(int key) { return key >= VK_LEFT && key <= VK_DOWN; }

}  // namespace

// The board: a grey surface, the boxes scaled by the client sizes, owned
// boxes in red or yellow, drawn sides as black lines, a dot at every corner
// and, while a game is on, a black disc blinking in the active box.
class BoxesView : public QWidget {
public:
    // With this attribute Qt does not erase the background first, so paintEvent has to fill the
    // whole rectangle itself.
    explicit BoxesView(TfrmMain* form) : QWidget(form), f_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const BoxesGame& g = f_->Game;
        const WindowSizes& w = f_->Window;
        // A zero stored width never divides: the board is then drawn unscaled.
        const int num = w.actualClientWidth > 0 && w.normalClientWidth > 0 ? w.actualClientWidth : 1;
        // Both divisor and multiplier fall back to 1 together; changing only one of them would
        // distort the scale.
        const int den = w.actualClientWidth > 0 && w.normalClientWidth > 0 ? w.normalClientWidth : 1;
        // Integer scaling from the normal client width to the actual one: at 1280 against 640,
        // s(60) is 120.
        auto s = [&](int x) { return x * num / den; };
        // At least 1, because the box size below is divided by it.
        const int n = std::max(1, int(g.BoardSize));
        // A margin of 30 is kept on both sides. Unscaled, a width of 640 and a 5 by 5 board give
        // (640 - 60) / 5 = 116 pixels a box; the same size is used for the height, so boxes are
        // square.
        const int size = std::max(1, (width() - s(60)) / n);
        const int margin = s(30);
        const int pen = std::max(1, s(5));
        const double dot = std::max(1, s(15) / 2);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const TBox& b = g.at(r, c);
                const int x = margin + c * size, y = margin + r * size;
                // Boxes are painted row by row, and this fill covers half the thickness of a line
                // its left or upper neighbour has just drawn. The line comes back below because a
                // shared side is recorded in both boxes.
                if (b.Owner == owRed) p.fillRect(x, y, size, size, Qt::red);
                else if (b.Owner == owYellow) p.fillRect(x, y, size, size, Qt::yellow);
                p.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::RoundCap));
                if (b.Sides & sdTop) p.drawLine(x, y, x + size, y);
                if (b.Sides & sdBottom) p.drawLine(x, y + size, x + size, y + size);
                if (b.Sides & sdLeft) p.drawLine(x, y, x, y + size);
                if (b.Sides & sdRight) p.drawLine(x + size, y, x + size, y + size);
                // Without a pen the dots keep their exact radius; the wide line pen would enlarge
                // them.
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                for (int dy : {0, size})
                    for (int dx : {0, size}) p.drawEllipse(QPointF(x + dx, y + dy), dot, dot);
                // BlinkCounter runs from 0 to 9 in steps of 100 ms, so the disc shows for half a
                // second and is hidden for half a second.
                if (f_->GameInProgressFlag && f_->BlinkCounter < 5 && r == g.ActiveRow && c == g.ActiveCol)
                    p.drawEllipse(QRectF(x + size / 4.0, y + size / 4.0, size / 2.0, size / 2.0));
            }
    }

private:
    // The form is the widget's parent as well as its source of data; the view keeps no copy of the
    // game.
    TfrmMain* f_;
};

// Builds the view and connects the timers; no timer is started directly here. FormCreate starts
// the drawing timer and tmrStart, and later states start the others.
TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("dotlines", parent) {
    SetGameName(QStringLiteral("Boxes"));
    setWindowTitle(QStringLiteral("Korvane Boxes"));
    DXDraw = new BoxesView(this);
    DXDraw->setObjectName(QStringLiteral("DXDraw"));
    setCentralWidget(DXDraw);
    resize(kClientSize, kClientSize);
    savedGame_ = TaggedGameFile(BoxesSavedGame(), ProgramFile("dotlines.gam"));

    // The first decision of a run: a saved game that passes the version check is resumed,
    // otherwise the welcome is spoken.
    tmrStart.setOnTimer([this] {
        if (CheckSavedGameVersion(savedGame_)) RezoomGame();
        else SetGameState(gs_Welcome);
    });
    GreetBeforeFirstKey(tmrStart);
    // A key pressed while the welcome was spoken (N) has moved on already.
    tmrWelcome.setOnTimer([this] {
        if (GameState == gs_Welcome) SetGameState(gs_None);
    });
    // The computer's move and the end of the game run from timers, so the key or move that led to
    // them has returned before they begin.
    tmrComputerPlay.setOnTimer([this] { ComputerMove(); });
    tmrEndGame.setOnTimer([this] { EndGame(); });
    DXTimer.setOnTimer([this] { DXTimerTimer(); });
    // What the view draws from.
    DXTimer.watch(DXDraw, [this](PictureKey& key) {
        // The key names what paintEvent reads, so a new thing drawn there belongs here too.
        key.add(Window.actualClientWidth).add(Window.normalClientWidth).add(Game.BoardSize).addPlain(Game.Board);
        // The active box counts only while its disc is visible. Adding it just in that half of the
        // blink also makes the key differ between shown and hidden.
        if (GameInProgressFlag && BlinkCounter < 5) key.add(Game.ActiveRow).add(Game.ActiveCol);
    });
}

TfrmMain::~TfrmMain() = default;

QWidget* TfrmMain::Board() const { return DXDraw; }

// ---- options ------------------------------------------------------------------

void TfrmMain::LoadOptions() {
    // The record starts from a default TOptions, and the shell's part is then overwritten with the
    // voice rate and window sizes in use.
    auto defaults = [this] {
        RecordBuffer d = TOptions{}.write();
        WriteDefaultShellFields(d, TOptions::kShellFields, VoiceRate(), DesignWindowSizes());
        return d;
    };
    // A record must pass both the shell's check and the game's own, which covers sizes, voice rate
    // and counts.
    auto valid = [this](const RecordBuffer& r) {
        return ShellFieldsReadable(r, TOptions::kShellFields) && TOptions::read(r).has_value();
    };
    const RecordBuffer record = LoadOptionsReported(ProgramFile(kOptionsFile), TOptions::kSize, defaults, valid);
    // The dereference relies on the record being one that TOptions::read accepts, which is what
    // valid tests and the defaults must satisfy too.
    GameOptions = *TOptions::read(record);
    ReadShellFields(record, TOptions::kShellFields, Options, Window);
}

WriteResult TfrmMain::SaveOptions() {
    // GameOptions supplies the statistics but also writes its own copy of the shell fields. The
    // live Options and Window must therefore be written second, or the stale copy would be saved.
    RecordBuffer record = GameOptions.write();
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// ---- start, states -------------------------------------------------------------

void TfrmMain::FormCreate() {
    Options.soundEffects = 1;  // on at every start
    // The size has to be set before the clear, whose loops run up to BoardSize; the view also
    // draws this empty board behind the welcome.
    Game.BoardSize = 5;
    Game.ClearBoard();
    DXTimer.start();
    tmrStart.start();
}

void TfrmMain::SetGameState(std::uint8_t state) {
    // Set even when the state stays the same. The computer's turn uses this to tell an extra turn
    // from a new one, and ConfirmEnd uses it to find the way back.
    PreviousState = GameState;
    GameState = state;
    switch (state) {
    case gs_Welcome:
        SpeakStatePrompt();
        // Started after the welcome has been spoken, so gs_None and its prompt follow a short
        // pause.
        tmrWelcome.start();
        break;
    case gs_ComputerTurn:
        // Spoken when the turn passes to the computer, not again for each further line it draws
        // after completing a box.
        if (PreviousState != gs_ComputerTurn) SayTextAndWait("The computer is playing.");
        tmrComputerPlay.start();
        break;
    // No prompt here: EndGame enters this state and speaks the result itself.
    case gs_GameOver: GameInProgressFlag = false; break;
    default: SpeakStatePrompt(); break;
    }
}

void TfrmMain::SpeakStatePrompt() {
    // Called on each change to a state with a prompt and again by Shift+F2, so whatever a case
    // does besides speaking is repeated then.
    switch (GameState) {
    case gs_None:
        // Entering gs_None is what removes an abandoned game from the board, as after E is
        // confirmed.
        Game.ClearBoard();
        GameInProgressFlag = false;
        SayText("Hit N to start a new game. Hit Q to quit the program.");
        break;
    case gs_Welcome: SayTextAndWait("Welcome to Korvane Boxes."); break;
    case gs_ChooseBoardSize: SayText("Select the board size. Hit 3, 5, 7 or 9. "); break;
    case gs_ChooseSkill: SayText("Select computer skill level, Low, Medium or High. Hit L, M or H."); break;
    case gs_ChooseFirst:
        SayText("You are playing Red. Computer is playing Yellow. Do you want to go first? Hit Y or N. ");
        break;
    case gs_HumanTurn: SayText("Your turn to draw a line. "); break;
    case gs_ConfirmEnd: SayText("Hit the E key again to end. Hit Escape to cancel. "); break;
    case gs_AfterGame: SayText("Hit N to start a new game. Hit Q to quit the program."); break;
    default: break;
    }
}

void TfrmMain::NewGame() {
    // A computer move or an end of game still pending from the last game would otherwise run in
    // the new one.
    tmrComputerPlay.stop();
    tmrEndGame.stop();
    // Clears at the size of the last game; HandleChoosingKey clears again once the new size is
    // known.
    Game.ClearBoard();
    // Holds until a skill is chosen.
    Game.Skill = kSkillHigh;
    GameInProgressFlag = true;
    BlinkCounter = 0;
    Game.ActiveRow = Game.ActiveCol = 0;
    // Leads through the board size, the skill and the first player, in that order, before a turn
    // begins.
    SetGameState(gs_ChooseBoardSize);
}

void TfrmMain::DXTimerTimer() { BlinkCounter = (BlinkCounter + 1) % 10; }

// ---- turns --------------------------------------------------------------------------

void TfrmMain::DrawSide(const KeyEvent& key) {
    // Arrows without Shift also work in the computer's turn. That does not disturb its move, which
    // sets the active box itself before drawing.
    if (GameState != gs_HumanTurn && GameState != gs_ComputerTurn) return;
    if (key.shift.empty()) {
        // The arrow's key code goes to the model as it is; true means that the step left one edge
        // and came in at the opposite one.
        if (Game.MoveActive(key.key)) PlaySoundOrSay(wvWrap, "Wrap.");
        SpeakBox(Game.ActiveRow, Game.ActiveCol);
        return;
    }
    // Drawing needs Shift alone and the player's own turn.
    if (key.shift != ssShift || GameState != gs_HumanTurn) return;
    const DrawResult result = Game.DrawSide(key.key, owRed);
    // The state is left as it is, so the player keeps the turn and can try another side.
    if (result.alreadyDrawn) {
        SayTextAndWait(Q(result.message));
        return;
    }
    AfterSide(result);
}

void TfrmMain::AfterSide(const DrawResult& result) {
    // One sound for each box claimed, at most two, since a line borders no more than two boxes.
    for (int i = 0; i < result.claimed; ++i) PlaySoundEffectAndWait(wvCreateBox);
    // Paints at once instead of waiting for the next tick, so the new line is visible before the
    // next prompt is spoken.
    DXDraw->repaint();
    if (result.finished) {
        // The state stays a turn state until the timer runs EndGame, and no further turn is
        // started.
        tmrEndGame.start();
        return;
    }
    const bool human = GameState == gs_HumanTurn;
    // Setting the same state again gives the extra turn: the player hears the prompt once more,
    // the computer just restarts its timer. A line that completes only the neighbouring box claims
    // it but still passes the turn.
    if (result.activeComplete) SetGameState(GameState);
    else SetGameState(human ? gs_ComputerTurn : gs_HumanTurn);
}

void TfrmMain::ComputerMove() {
    // The state may have changed between the start of the timer and this call.
    if (GameState != gs_ComputerTurn) return;
    // The choice also makes the chosen box active, and DrawSide below draws on the active box, so
    // nothing may move it in between.
    const auto move = Game.ComputerMove(ProgramRandom());
    if (!move) return;
    const DrawResult result = Game.DrawSide(move->key, owYellow);
    if (result.alreadyDrawn) return;
    AfterSide(result);
}

void TfrmMain::EndGame() {
    // First, so that the disc is off and the turn keys do nothing while the result is spoken.
    SetGameState(gs_GameOver);
    PlaySoundEffectAndWait(wvWinGame);
    // The boards have 9, 25, 49 or 81 boxes, all owned by now, so the two counts cannot be equal:
    // on 5 by 5 the closest result is 13 to 12.
    const int red = Game.RedBoxCount(), yellow = Game.YellowBoxCount();
    SayTextAndWait(QStringLiteral("Game over! The final score is Red %1 boxes. Yellow %2 boxes. ").arg(red).arg(yellow) +
                   (red < yellow ? "Unfortunately the computer has won. Better luck next time. "
                                 : "Congratulations! You have won. "));
    // The second argument says whether the player went first, which picks the counter a win is
    // added to.
    GameOptions.CountGame(red > yellow, Game.FirstPlayer == 1);
    SaveOptionsReported();
    SetGameState(gs_AfterGame);
}

// ---- what the player asks -------------------------------------------------------------

void TfrmMain::SpeakBox(int row, int col) {
    const TBox& b = Game.at(row, col);
    // Rows and columns are stored from 0 and spoken from 1, so box (0, 0) is heard as 1 and 1.
    const QString where = QStringLiteral("Roe %1. Column %2. ").arg(row + 1).arg(col + 1);
    // The owner is looked at before the sides: an owned box has all four, and its colour says so.
    if (b.Owner == owRed) {
        SayText("Red. " + where);
    } else if (b.Owner == owYellow) {
        SayText("Yellow. " + where);
    } else if (b.Sides == 0) {
        SayText("No lines. " + where);
    } else {
        QString s;
        if (b.Sides & sdLeft) s += "Left. ";
        if (b.Sides & sdTop) s += "Top. ";
        if (b.Sides & sdRight) s += "Right. ";
        if (b.Sides & sdBottom) s += "Bottom. ";
        SayText(s + where);
    }
}

void TfrmMain::SpeakScore() {
    const int red = Game.RedBoxCount(), yellow = Game.YellowBoxCount();
    QString s = GameState == gs_AfterGame ? QStringLiteral("The final score is. You: ")
                                          : QStringLiteral("The score so far is. You: ");
    // Singular only for exactly 1; zero takes the plural.
    s += QString::number(red) + (red == 1 ? " box. Computer: " : " boxes. Computer: ");
    s += QString::number(yellow) + (yellow == 1 ? " box. " : " boxes. ");
    s += QStringLiteral(" Board size is %1 by %1. ").arg(Game.BoardSize);
    SayText(s);
}

void TfrmMain::SpeakStatistics() {
    SayText(QStringLiteral("Here are your statistics. Games played: %1. Games won going first: %2. Games won going "
                           "second: %3. ")
                .arg(GameOptions.GamesPlayed)
                .arg(GameOptions.GamesWonFirst)
                .arg(GameOptions.GamesWonSecond));
}

void TfrmMain::ResetStatistics() {
    // Only the three counts are cleared; the shell settings are saved with their current values.
    GameOptions.GamesPlayed = GameOptions.GamesWonFirst = GameOptions.GamesWonSecond = 0;
    SaveOptionsReported();
    SayText("Your statistics have been reset to zero. ");
}

void TfrmMain::SpeakHint() {
    // Uses the strategic choice whatever the skill level. It moves the active box to the suggested
    // one and speaks that box, but does not name the side.
    if (Game.ChooseStrategicMove(ProgramRandom())) SpeakBox(Game.ActiveRow, Game.ActiveCol);
}

void TfrmMain::NextBoxInList(bool threeLine) {
    bool wrapped = false;
    // Steps through the list and makes the box found active. A drawn side rebuilds the lists, so
    // the walk then starts over at the first entry.
    const auto cell = Game.NextInList(threeLine ? Game.ThreeLine : Game.Safe, wrapped);
    if (!cell) {
        SayText(threeLine ? "There are no three line boxes." : "There are no zero or one line boxes.");
        return;
    }
    // The wrap sound tells the player that the walk has started again from the top of the list.
    if (wrapped) PlaySoundEffect(wvWrap);
    SpeakBox(cell->first, cell->second);
}

// ---- files -----------------------------------------------------------------------------


WriteResult TfrmMain::SaveGame() {
    // The state is fixed to the player's turn because ReadSaved refuses any other.
    RecordBuffer record = Game.WriteSaved(gs_HumanTurn);
    savedGame_.StampTag(record);
    return savedGame_.Write(record);
}

void TfrmMain::RezoomGame() {
    const Resumed r = savedGame_.Read();
    // Both a failed read and a record that breaks the rules of the game end up as no game, and so
    // share one message.
    const auto game = r.result == ResumeResult::Ok ? BoxesGame::ReadSaved(r.record) : std::optional<BoxesGame>();
    if (!game) {
        SpeakSavedGameMessage(savedGame_.wording().rezoomError);
        SetGameState(gs_Welcome);
        return;
    }
    Game = *game;
    // Deleted once it has been taken over, so the same position is not resumed a second time;
    // closing in the player's turn writes a new file.
    savedGame_.Delete();
    SayTextAndWait("Welcome to Korvane Boxes. Your game has been rezoomed.");
    // The record does not hold this flag, and without it the active box would not blink.
    GameInProgressFlag = true;
    // The lists are not stored either; F3 and Shift+F3 would find nothing until the next line was
    // drawn.
    Game.RebuildBoxLists();
    PreviousState = GameState;
    GameState = gs_HumanTurn;
    SpeakStatePrompt();
}

bool TfrmMain::CanCloseNow() const {
    // False during the welcome, the choices, the confirmation, the computer's turn and the end of
    // a game.
    return GameState == gs_None || GameState == gs_AfterGame || GameState == gs_HumanTurn;
}

bool TfrmMain::TrySaveGameOnClose(QString& said) {
    // On failure said is left untouched and the error is spoken here; on success the sentence is
    // handed to the caller to speak.
    if (!SaveGame()) {
        SpeakSavedGameMessage(savedGame_.wording().notSaved);
        return false;
    }
    said = QStringLiteral("Your game has been saved. ");
    return true;
}

// ---- keys ----------------------------------------------------------------------------------

void TfrmMain::HandleChoosingKey(const KeyEvent& key) {
    if (key.is(VK_F2)) {
        RepeatLastText();
        return;
    }
    if (key.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
        return;
    }
    // Digits are compared by the character typed, letters by key code, so H counts with or without
    // Shift.
    const char ch = key.character();
    if (GameState == gs_ChooseBoardSize && (ch == '3' || ch == '5' || ch == '7' || ch == '9')) {
        // The size must be in place before ClearBoard, which works only within BoardSize. For '7'
        // the subtraction gives 7.
        Game.BoardSize = ch - '0';
        Game.ClearBoard();
        SayTextAndWait(QStringLiteral("Board size is %1 by %1").arg(Game.BoardSize));
        SetGameState(gs_ChooseSkill);
    } else if (GameState == gs_ChooseSkill && (key.key == 'H' || key.key == 'L' || key.key == 'M')) {
        Game.Skill = key.key == 'H' ? kSkillHigh : key.key == 'L' ? kSkillLow : kSkillMedium;
        SayTextAndWait(Q("Computer skill is " + SkillName(Game.Skill) + "."));
        SetGameState(gs_ChooseFirst);
    } else if (GameState == gs_ChooseFirst && (key.key == 'Y' || key.key == 'N')) {
        // ClearBoard left the lists empty. On the blank board every box has no lines, so 25 boxes
        // of a 5 by 5 board become available to Shift+F3 before the first line.
        Game.RebuildBoxLists();
        // Kept with the game, and saved with it, for the statistics at the end.
        Game.FirstPlayer = key.key == 'Y' ? 1 : 2;
        SetGameState(key.key == 'Y' ? gs_HumanTurn : gs_ComputerTurn);
    } else {
        // A key that does not answer the question repeats it.
        SpeakStatePrompt();
    }
}

void TfrmMain::FormKeyUp(const KeyEvent& key) {
    // Letting go of Shift after Shift+arrow arrives as a key of its own and would otherwise cut
    // off the speech that the arrow started.
    if (key.isModifier()) return;
    StopSpeech();
    // Ctrl explains a key instead of carrying it out, in any state, so it comes before the state
    // is looked at.
    if (key.shift.has(ssCtrl)) {
        SpeakKeyHelp(key.key);
        return;
    }
    const std::uint8_t s = GameState;
    if (s == gs_ChooseBoardSize || s == gs_ChooseSkill || s == gs_ChooseFirst) {
        HandleChoosingKey(key);
        return;
    }
    if (s == gs_ConfirmEnd) {
        if (key.key == VK_ESCAPE) {
            SayTextAndWait("You have been returned to your game.");
            // PreviousState is the player's turn here, the only state that leads to the
            // confirmation. It is passed by value, which matters because SetGameState overwrites
            // the member first.
            SetGameState(PreviousState);
        } else if (key.is('E')) {
            SayTextAndWait("Your current game has been ended.");
            // Goes to gs_None without CountGame, so an abandoned game leaves the statistics as
            // they were.
            SetGameState(gs_None);
        } else if (key.key == VK_F2) {
            SpeakStatePrompt();
        }
        // Other keys are swallowed, so nothing else can happen between the two presses of E.
        return;
    }
    if (HandleCommonKey(key)) return;  // F2, F8, Shift+F8, F9, Shift+F9, F12
    const bool human = s == gs_HumanTurn;
    // Arrows go on with whatever modifiers they carry; DrawSide decides between moving and
    // drawing.
    if (IsArrow(key.key)) {
        DrawSide(key);
    } else if (key.key == 'A' && key.shift.empty()) {
        if (human) SpeakBox(Game.ActiveRow, Game.ActiveCol);
    } else if (key.is('E')) {
        // The game is not ended yet, only the question is asked. In the computer's turn the key
        // does nothing.
        if (human) SetGameState(gs_ConfirmEnd);
        else if (s == gs_None || s == gs_AfterGame)
            SayText("You cannot end a game when you are not playing a game. ");
    } else if (key.is('M')) {
        ToggleWindowSize(true);
    } else if (key.is('N')) {
        NewGame();
    } else if (key.is('Q')) {
        close();
    } else if (key.is(VK_F1)) {
        ShowHelpFile();
    } else if (key.is(VK_F2, ssShift)) {
        SpeakStatePrompt();
    } else if (key.is(VK_F3)) {
        // The walk, the hint and the box keys act only in the player's turn, as they read or move
        // the active box.
        if (human) NextBoxInList(true);
    } else if (key.is(VK_F3, ssShift)) {
        if (human) NextBoxInList(false);
    } else if (key.is(VK_F4)) {
        if (human) SpeakHint();
    } else if (key.is(VK_F5)) {
        if (human || s == gs_AfterGame) SpeakScore();
    } else if (key.is(VK_F5, ssShift)) {
        if (human)
            SayText(QStringLiteral("Board size is %1 by %1. Computer skill level is %2. ")
                        .arg(Game.BoardSize)
                        .arg(Q(SkillName(Game.Skill))));
    } else if (key.is(VK_F6)) {
        ShowCredits();
    } else if (key.is(VK_F6, ssShift)) {
        SayText(VersionLine());
    } else if (key.is(VK_F7)) {
        SpeakStatistics();
    } else if (key.is(VK_F7, ssShift)) {
        ResetStatistics();
    }
}

void TfrmMain::SpeakKeyHelp(int key) {
    // Built on the first call and kept. The keys are virtual key codes, which for letters and
    // top-row digits equal the characters used here.
    static const std::map<int, const char*> help = {
        {VK_LEFT,
         "Hit the left arrow during a game, to move the active box left to the previous column. Hit Shift left arrow "
         "to draw the left line of the active box. "},
        {VK_UP,
         "Hit the up arrow during a game, to move the active cell up to the previous roe. Hit Shift up arrow to draw "
         "the top line of the active box. "},
        {VK_RIGHT,
         "Hit the right arrow during a game, to move the active box right to the next column. Hit Shift right arrow "
         "to draw the right line of the active box. "},
        {VK_DOWN,
         "Hit the down arrow during a game, to move the active box down to the next roe. Hit Shift down arrow to draw "
         "the bottom line of the active box. "},
        {'3', "Hit this key when starting a game, to specify a board size of 3 by 3. "},
        {'5', "Hit this key when starting a game, to specify a board size of 5 by 5. "},
        {'7', "Hit this key when starting a game, to specify a board size of 7 by 7. "},
        {'9', "Hit this key when starting a game, to specify a board size of 9 by 9. "},
        {'A', "Hit the A. key during a game, to hear the attributes of the active box. "},
        {'E',
         "Hit the E key to end the current game. The game will be scrapped and the statistics will not be updated. "},
        {'H', "Hit the H key when prompted at the start of a game, to select a high computer skill level. "},
        {'L', "Hit the L key when prompted at the start of a game, to select a low computer skill level. "},
        {'M',
         "Hit the M key, to toggle the game window between normalized and maximized. Hit the M key when prompted at "
         "the start of a game, to select a medium computer skill level. "},
        {'N', "Hit the N key when prompted to do so, to start a new game. "},
        {'Q',
         "Hit the Q key to quit the program. If you are playing a game, your game will be automatically saved. "},
        {VK_F1, "Hit F 1 to display the KV Boxes reference manual."},
        {VK_F2, "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next."},
        {VK_F3,
         "Hit F 3 to move to the next three-line box. Hit Shift F 3 to move to the next zero-line or one-line box. "},
        {VK_F4, "Hit F 4 to get a hint from the computer. "},
        {VK_F5,
         "Hit F 5 during a game to hear the current score. Hit Shift F 5 to hear the board size and the computer skill "
         "level. "},
        {VK_F6,
         "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear the program version number "
         "only. "},
        {VK_F7, "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. "},
        {VK_F8, "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate."},
        {VK_F9,
         "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the background "
         "music on and off. Hit Shift F 9 to hear the current setting of the sound effects option. Hit Shift F 9 "
         "again to toggle the sound effects option on and off. "},
        {VK_F12,
         "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose option on "
         "and off. "},
    };
    int k = key;
    // Number pad 5 becomes '0' + 5, the entry for '5'.
    if (k >= VK_NUMPAD0 && k <= VK_NUMPAD9) k = '0' + (k - VK_NUMPAD0);  // the pad's digits as the top row's
    StopSpeech();
    const auto it = help.find(k);
    if (it != help.end()) SayText(it->second);
    else SayText(Options.verboseOn() ? "Not used by KV Boxes." : "Not used.");
}

}  // namespace korvane::dotlines
