/*
 * Runs the tone-sequence game's window: it paints the four lights, plays the sequence, takes the
 * player's notes and speaks the prompts. Keys arrive in HandleCommandKey, or in HandleChoiceKey
 * while a question is open, and mostly act by changing the state. SetGameState leads to
 * OnEnterState, which does the work of the new state, such as playing the sequence and then
 * handing the turn to the player; SetGameStateDirectly changes the state without that work.
 * Playback and speech run inside these calls while messages are still processed, so keys or a
 * closing window can come in halfway. That is why the state is set before each wait and
 * QuitAllowed is checked after ProcessMessages.
 */
#include "TonechainForm.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "KeyHelp.h"
#include "PanelPaint.h"
#include "platform/ProgramFolder.h"

namespace tonechain {

using namespace korvane;

namespace {

constexpr int kSize = 750;
const char* const kOptionsFile = "NOX.opt";
constexpr int wvGameStart = 0, wvRoundComplete = 2, wvClickedWrongNote = 4;

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Tonechain");
    s.savedGame = TonechainSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Tonechain version 1.0");
    return s;
}

// ---- the picture: four lights round a black centre, drawn by our own code ----

// Quadrants in the order of the notes: up (top left), down (top right),
// right (bottom right), left (bottom left).
constexpr std::array<QPoint, 4> kLightAt{QPoint(0, 0), QPoint(387, 0), QPoint(386, 387), QPoint(0, 386)};
constexpr int kLightSize = 364;
const std::array<QColor, 4> kUnlit{QColor(0, 90, 0), QColor(110, 0, 0), QColor(0, 0, 120), QColor(120, 110, 0)};
const std::array<QColor, 4> kLit{QColor(60, 255, 60), QColor(255, 50, 50), QColor(70, 110, 255), QColor(255, 240, 40)};

// The sector of a light in the coordinates of the whole picture.
QPainterPath LightSector(int note) {
    const QPointF c(kSize / 2.0, kSize / 2.0);
    const double outer = 368, inner = 190, gap = 8;
    // Qt angles: counter-clockwise from three o'clock.
    static constexpr std::array<double, 4> kStart{90, 0, 270, 180};
    const double start = kStart[std::size_t(note - 1)];
    QPainterPath p;
    p.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start);
    p.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start, 90);
    p.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), start + 90, -90);
    p.closeSubpath();
    // The gaps between the lights: a cross of black bars.
    QPainterPath bars;
    // Each bar is 16 pixels wide, from 367 to 383, centred on the middle of the picture at 375.
    bars.addRect(QRectF(c.x() - gap, 0, 2 * gap, kSize));
    bars.addRect(QRectF(0, c.y() - gap, kSize, 2 * gap));
    return p.subtracted(bars);
}

// The unlit picture (imgLightsOff).
class LightsOffPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::black);
        for (int n = 1; n <= 4; ++n) p.fillPath(LightSector(n), kUnlit[std::size_t(n - 1)]);
    }
};

// One lit light, laid over its quadrant.
class LitPicture : public QWidget {
public:
    LitPicture(int note, QWidget* parent) : QWidget(parent), note_(note) {
        // The overlay takes only its own quadrant of the parent, so showing or hiding it leaves
        // the other three lights alone.
        setGeometry(QRect(kLightAt[std::size_t(note - 1)], QSize(kLightSize, kLightSize)));
        // Mouse events go on to the picture underneath, as if the overlay were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // LightSector works in the coordinates of the whole picture, while a widget paints from
        // its own top left corner. Shifting by the widget's position makes the two match: for note
        // 2 at (387, 0), picture point (400, 50) lands on widget point (13, 50).
        p.translate(-pos());
        p.fillPath(LightSector(note_), kLit[std::size_t(note_ - 1)]);
    }

private:
    int note_;
};

// The arrow of a light's key, on top of the light.
class ArrowPicture : public QWidget {
public:
    ArrowPicture(int note, QWidget* parent) : QWidget(parent), note_(note) {
        const QPointF c(kSize / 2.0, kSize / 2.0);
        // 279 is the middle of the ring, (190 + 368) / 2. Divided by the square root of two it
        // gives about 197 pixels along each axis, so the arrow for note 1 is centred at (178, 178)
        // and its widget starts at (128, 128).
        const double r = 279 / 1.41421356;  // half-way across the light, on the diagonal
        static constexpr std::array<QPointF, 4> kDir{QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)};
        const QPointF d = kDir[std::size_t(note - 1)];
        const QPoint centre = (c + d * r).toPoint();
        setGeometry(centre.x() - 50, centre.y() - 50, 100, 100);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(50, 50);
        // Pointing up, then turned to the key's direction.
        static constexpr std::array<int, 4> kTurn{0, 180, 90, 270};
        // Positive angles turn clockwise in QPainter, so 90 points right and 270 points left. The
        // origin was moved to the middle of the 100 by 100 widget first, because the arrow is
        // drawn round (0, 0).
        p.rotate(kTurn[std::size_t(note_ - 1)]);
        QPolygonF arrow({QPointF(0, -42), QPointF(34, -4), QPointF(13, -4), QPointF(13, 40), QPointF(-13, 40),
                         QPointF(-13, -4), QPointF(-34, -4)});
        p.setPen(QPen(Qt::black, 4));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    }

private:
    int note_;
};

// Creates a centred panel that stays hidden until ShowPanels; the parent widget owns it.
QLabel* BigPanel(const QString& caption, const char* name, int top, QWidget* parent) {
    QLabel* l = BoldLabel(parent, caption, name, QRect(kSize / 2 - 175, top, 350, 64), 48);
    PaintPanel(l, Qt::black, Qt::white);
    l->hide();
    return l;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : GameFrame("tonechain", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Tonechain"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // ToggleGameMode passes this mark to TwoPressToggle, to tell a second press of F11 from a
    // first.
    tgGameMode = Marks().add(VK_F11, ssNone);
    Marks().bind(tgVerbose, VK_F12, ssAlt);

    auto* main = new LightsOffPicture(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->resize(kSize, kSize);
    setCentralWidget(main);
    resize(kSize, kSize);
    static constexpr std::array<const char*, 4> kNames{"imgGreenLightOn", "imgRedLightOn", "imgBlueLightOn",
                                                       "imgYellowLightOn"};
    static constexpr std::array<const char*, 4> kArrows{"imgArrowUp", "imgArrowDown", "imgArrowRight",
                                                        "imgArrowLeft"};
    for (int n = 1; n <= 4; ++n) {
        auto* lit = new LitPicture(n, main);
        lit->setObjectName(QString::fromLatin1(kNames[std::size_t(n - 1)]));
        lit->hide();
        lights_[std::size_t(n - 1)] = lit;
    }
    // The arrows are made after all the lights and raised, so a light that comes on does not cover
    // its arrow.
    for (int n = 1; n <= 4; ++n) {
        auto* arrow = new ArrowPicture(n, main);
        arrow->setObjectName(QString::fromLatin1(kArrows[std::size_t(n - 1)]));
        arrow->raise();
    }
    // The panels are 64 high and 70 apart, which leaves gaps of 6. Together they reach from 273 to
    // 477, centred on the picture's middle at 375. ShowPanels replaces the texts given here before
    // anything is visible.
    pnlRoundNumber = BigPanel(QStringLiteral("Round 1"), "pnlRoundNumber", 273, main);
    pnlLongestSequence = BigPanel(QStringLiteral("Length: 0"), "pnlLongestSequence", 343, main);
    pnlScore = BigPanel(QStringLiteral("Score: 0"), "pnlScore", 413, main);

    tmrGameOver.setOnTimer([this] { GameOverTimer(); });
}

// ---- options ---------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- states and prompts ----------------------------------------------------------------

void TfrmMain::FormCreate() {
    if (screen()) move(screen()->availableGeometry().center() - QPoint(kSize / 2, kSize / 2));  // centred on the screen
    // Entering gs_Welcome speaks the greeting and moves on to gs_None by itself, so the program
    // starts up idle.
    SetGameState(gs_Welcome);
}

// The three in-game questions count as a game in progress, since Escape returns to it. The
// question about resetting statistics does not, because it is only asked outside a game.
bool TfrmMain::GameInProgress() const {
    switch (GameState()) {
    case gs_YourTurn:
    case gs_Repeating:
    case gs_Listening:
    case gs_RoundComplete:
    case gs_ConfirmEnd:
    case gs_ConfirmQuit:
    case gs_ConfirmNewGame: return true;
    default: return false;
    }
}

// Does the work of a state as it is entered. Some cases enter the next state from inside this
// call, so gs_Listening returns only after the sequence has played and the player's turn has been
// announced.
void TfrmMain::OnEnterState(std::uint8_t state) {
    // The game keeps its own copy of the state, which has to be set even when the window is
    // closing. Code that uses SetGameStateDirectly bypasses this line.
    Game.State = state;
    if (QuitAllowed) return;  // the window is closing: nothing more is played or said
    switch (state) {
    case gs_Welcome:
        SpeakGreeting();
        SetGameState(gs_None);
        break;
    case gs_YourTurn:
        // Each turn starts again at the first note. AtRepetitionStart depends on this, and with it
        // saving, replaying and the questions about ending or starting anew.
        Game.Position = 1;
        SpeakStatePrompt();
        break;
    case gs_Listening:
        SayTextAndWait(StatePrompt(gs_Listening, Verbose()));
        // If the window closes during playback, PlaySequence returns early and the state change
        // below ends at the QuitAllowed check.
        PlaySequence();
        SetGameState(gs_YourTurn);
        break;
    case gs_RoundComplete: PlaySoundEffectAndWait(wvRoundComplete); break;
    default: SpeakStatePrompt(); break;
    }
}

QString TfrmMain::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
    case gs_None:
    case gs_GameOver:
        return QStringLiteral("Game mode is ") + Q(GameModeName(GameOptions.GameMode)) + QStringLiteral(". ") +
               IdlePrompt();
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Tonechain.");
    case gs_YourTurn: return verbose ? QStringLiteral("Repeat the sequence.") : QStringLiteral("Your turn.");
    case gs_Listening: return QStringLiteral("Listen carefully.");
    case gs_ConfirmResetStatistics:
        return verbose ? QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.")
                       : QStringLiteral("Hit Shift F 7 again to reset, or Escape to cancel.");
    case gs_ConfirmEnd:
        return QStringLiteral(
            "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
    case gs_ConfirmQuit:
        return QStringLiteral(
            "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.");
    case gs_ConfirmNewGame:
        return verbose ? QStringLiteral("Are you sure you want to start a new game? Hit N again to start a new game. "
                                        "Hit Escape to continue playing. ")
                       : QStringLiteral("Hit N again to start a new game. Hit Escape to continue playing. ");
    // gs_Repeating and gs_RoundComplete have no prompt, so going from note to note within a
    // repetition says nothing.
    default: return {};
    }
}

bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    return s == gs_ConfirmResetStatistics || s == gs_ConfirmEnd || s == gs_ConfirmQuit || s == gs_ConfirmNewGame;
}

// ---- the lights and the playback ------------------------------------------------------------

int TfrmMain::Wave(int note) const { return WaveIndex(Q(NoteWave(note))); }

void TfrmMain::LightsOff() {
    for (QWidget* l : lights_) l->hide();
}

// Turns the others off first, so at most one light is lit. LightsShown also receives the player's
// own notes, because HandleNoteKey shows its light through here, and it keeps growing across
// games.
void TfrmMain::ShowLight(int note) {
    LightsOff();
    lights_[std::size_t(note - 1)]->show();
    LightsShown.push_back(note);
}

// Shows and plays notes 1 to Length in order. The waiting calls for the sound and the word keep
// each light on; which of them run depends on the game mode. The caller sets the state before and
// after.
void TfrmMain::PlaySequence() {
    const int mode = GameOptions.GameMode;
    for (int i = 1; i <= Game.Length; ++i) {
        const int note = Game.NoteAt(i);
        ShowLight(note);
        ProcessMessages();  // the light is drawn; a note key meanwhile only sounds
        // ProcessMessages may have let the window close, and then no further sound or speech may
        // start.
        if (QuitAllowed) return;
        if (ModeSoundsNotes(mode)) PlaySoundEffectAndWait(Wave(note));
        if (ModeSpeaksNotes(mode)) SayTextAndWait(Q(NoteWord(note)));
        LightsOff();
    }
}

void TfrmMain::ReplaySequence() {
    if (!AtRepetitionStart()) return;
    // Keys during the replay count as keys during the playback.
    SetGameStateDirectly(gs_Listening);
    // The direct state change skips OnEnterState, so the prompt has to be spoken here. Entering
    // gs_Listening normally would play the sequence by itself and then announce the turn as well.
    SayTextAndWait(StatePrompt(gs_Listening, Verbose()));
    PlaySequence();
    SetGameStateDirectly(gs_YourTurn);
}

// Takes one note from the player: lights and sounds it, lets the game judge it, then follows the
// outcome. Outside a repetition the key only sounds its note and changes nothing in the game.
void TfrmMain::HandleNoteKey(int note) {
    if (!IsPlaying()) {
        PlaySoundEffect(Wave(note));
        return;
    }
    ChangedSinceSaved = true;
    // Other keys while the note sounds count as keys in the middle of a
    // repetition.
    SetGameStateDirectly(gs_Repeating);
    // The state is gs_Repeating from here on, so AtRepetitionStart is false and a save, a replay
    // or a question cannot begin while the note is being handled.
    const int mode = GameOptions.GameMode;
    ShowLight(note);
    ProcessMessages();
    if (QuitAllowed) return;
    // The sound is not waited for, unlike in playback; only a spoken word delays the judgement of
    // the note.
    if (ModeSoundsNotes(mode)) PlaySoundEffect(Wave(note));
    if (ModeSpeaksNotes(mode)) SayTextAndWait(Q(NoteWord(note)));
    LightsOff();

    const NoteResult r = Game.GiveNote(note);
    // The score is shown before the outcome is followed, so the panel is up to date when the next
    // playback or announcement begins.
    if (r.right) {
        ShowScore();
        SetGameState(gs_Repeating);
    }
    switch (r.outcome) {
    case NoteOutcome::Right: return;
    case NoteOutcome::Repeated:
        // The whole sequence has been repeated. Entering gs_Listening plays it again and returns
        // only when it is the player's turn.
        ShowLongest();
        SetGameState(gs_Listening);
        return;
    case NoteOutcome::NextRound:
    case NoteOutcome::GameOver:
        // Running out of notes is announced in words; the wrong-note sound is kept for a real
        // mistake. Either case can lead to the next round or to the end of the game.
        if (r.exhausted) {
            ShowLongest();
            SayTextAndWait("Note sequence exhausted!. ");
        } else {
            PlaySoundEffectAndWait(wvClickedWrongNote);
        }
        if (r.outcome == NoteOutcome::NextRound)
            NextRound();
        else
            GameOver();
        return;
    }
}

void TfrmMain::NextRound() {
    // The new round is set up first, because the panel and the announcement below read Game.Round.
    Game.StartNextRound(ProgramRandom());
    // Entering this state plays the round sound and waits for it, so the announcement does not
    // talk over it.
    SetGameState(gs_RoundComplete);
    ShowRound();
    SayTextAndWait(Q(RoundAnnouncement(Game.Round)));
    ShowLongest();
    SetGameState(gs_Listening);
}

void TfrmMain::ShowRound() {
    pnlRoundNumber->setText(QStringLiteral("Round %1").arg(Game.Round));
    // repaint draws at once instead of waiting for the event loop, so the new text is visible
    // before any speech that follows.
    pnlRoundNumber->repaint();
}

void TfrmMain::ShowScore() {
    pnlScore->setText(QStringLiteral("Score: %1").arg(Game.Score));
    pnlScore->repaint();
}

void TfrmMain::ShowLongest() {
    pnlLongestSequence->setText(QStringLiteral("Longest: %1").arg(Game.Longest));
    pnlLongestSequence->repaint();
}

// Fills in all three texts before showing the panels, so no figure from an earlier game appears.
void TfrmMain::ShowPanels() {
    ShowRound();
    ShowScore();
    ShowLongest();
    pnlRoundNumber->show();
    pnlScore->show();
    pnlLongestSequence->show();
}

// ---- a game -----------------------------------------------------------------------------

void TfrmMain::NewGame() {
    if (IsPlaying()) {
        SayText("You are playing a game. Hit E to end this game and then try again.");
        return;
    }
    // Keys while the game is set up count as keys in the playback.
    SetGameStateDirectly(gs_Listening);
    // The state is already gs_Listening, which makes note keys only sound while the game is being
    // replaced. The work of that state starts with the last line, after the opening sound.
    Game.NewGame(ProgramRandom());
    ShowPanels();
    ProcessMessages();
    if (QuitAllowed) return;
    ChangedSinceSaved = true;
    // A new game has no connection with the saved one, so its end must not count as the end of the
    // saved game in GameOverTimer.
    InSavedFile = false;
    PlaySoundEffectAndWait(wvGameStart);
    SetGameState(gs_Listening);
}

void TfrmMain::GameOver() {
    // A normal entry would speak the idle prompt now, ahead of the score. The direct change avoids
    // that, and the game's own copy of the state is therefore set by hand.
    SetGameStateDirectly(gs_GameOver);
    Game.State = gs_GameOver;
    SayTextAndWait(QStringLiteral("Game over. You have scored %1 points.").arg(Game.Score));
    // Only games that reach this point enter the statistics; one ended with the E key goes
    // straight to the timer.
    GameOptions.Statistics.RecordGame(Game.Score, Game.Longest);
    SaveOptionsReported();
    tmrGameOver.start();
}

// Second half of the ending, shared by GameOver and a confirmed E. It closes the saved game if
// this one came from it, then enters gs_GameOver normally so that the idle prompt is heard.
void TfrmMain::GameOverTimer() {
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SayTextAndWait("Hit F 7 to hear your latest statistics.");
    SetGameState(gs_GameOver);
}

void TfrmMain::SpeakProgress() {
    if (GameInProgress()) SayTextAndWait(Q(ProgressText(Game)));
}

void TfrmMain::ToggleGameMode() {
    // During a game the first test fails and TwoPressToggle is not called, so the mode cannot
    // change under a running sequence. The status below is spoken in every case, after any change.
    if (!GameInProgress() && TwoPressToggle(tgGameMode)) {
        GameOptions.GameMode = std::uint8_t(NextGameMode(GameOptions.GameMode));
        SaveOptionsReported();
    }
    SayText(Q(GameModeStatus(GameOptions.GameMode)));
}

void TfrmMain::SpeakStatistics() { SayTextAndWait(Q(StatisticsText(GameOptions.Statistics))); }

void TfrmMain::ResetStatistics() {
    GameOptions.Statistics = TStatistics{};
    SaveOptionsReported();
    SayTextAndWait("Your statistics have been reset.");
    // Returns to the state from which the question was asked, which also speaks that state's
    // prompt.
    SetGameState(PreviousState());
}

// ---- the saved game -----------------------------------------------------------------------

void TfrmMain::SaveGame() {
    // Saving is possible only before the first note of a repetition, so a half-given sequence
    // never reaches the file.
    if (!AtRepetitionStart()) {
        SayTextAndWait("You cannot save a game, because you are not playing a game!");
        return;
    }
    RecordBuffer rec = NewSavedGameRecord();
    Game.State = gs_YourTurn;
    Game.write(rec, kGameOffset);
    SaveGameRecord(std::move(rec));
    // Entering the turn again repeats its prompt, so the player hears that the game goes on.
    SetGameState(gs_YourTurn);
}

void TfrmMain::RezoomGame() {
    // Refused in a game (then the game's prompt again), or the file's refusal.
    const auto rec = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver);
    if (!rec) return;
    const auto game = TGame::read(*rec, kGameOffset);
    if (!game) return;  // the record's check has refused it already
    Game = *game;
    SetGameStateDirectly(gs_Listening);
    ShowPanels();
    ProcessMessages();
    if (QuitAllowed) return;
    // From here on the running game is the one in the file, so GameOverTimer will close the saved
    // game when it ends.
    InSavedFile = true;
    ChangedSinceSaved = false;
    SayTextAndWait("Your game has been rezoomed. ");
    // ReplaySequence does nothing unless it is the player's turn at the first note, so the state
    // must be set before the call. The normal entry after it speaks the turn prompt, which the
    // replay leaves out.
    SetGameStateDirectly(gs_YourTurn);
    ReplaySequence();
    SetGameState(gs_YourTurn);
}

// ---- the dispatcher ----------------------------------------------------------------------------

void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ConfirmResetStatistics:
        if (ev.is(VK_ESCAPE)) {
            SayTextAndWait("Reset statistics cancelled. ");
            SetGameState(PreviousState());
        } else if (ev.is(VK_F7, ssShift)) {
            ResetStatistics();
        }
        break;
    case gs_ConfirmEnd:
        if (ev.is(VK_ESCAPE)) {
            CancelEnd(gs_YourTurn, StateReturn::Enter);
        } else if (ev.is('E')) {
            SayTextAndWait("Your current game has been ended.");
            // Until the timer closes the game, keys act as after a game.
            SetGameStateDirectly(gs_GameOver);
            // The timer finishes the ending as it does after a lost game, but no score is spoken
            // and no statistics are recorded.
            tmrGameOver.start();
        }
        break;
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_YourTurn, [this] { NewGame(); }, EscapeKey::Alone); break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_YourTurn, StateReturn::Enter); break;
    default: break;
    }
}

// Returns true when the key belongs to this game, even if it has no effect at the moment, and
// false for keys it does not know.
bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const int k = ev.key;
    const bool plain = ev.shift == ssNone;
    // The game-over timer has not closed the game yet: no new one.
    const bool closing = tmrGameOver.enabled();
    if (plain && (k == VK_UP || k == VK_DOWN || k == VK_RIGHT || k == VK_LEFT)) {
        // Busy stays set through everything that HandleNoteKey starts, including the playback of
        // the next sequence. A note key arriving in that time is dropped, so two notes are never
        // judged inside one another.
        if (!Busy) {
            Busy = true;
            HandleNoteKey(k == VK_UP ? nt_Up : k == VK_DOWN ? nt_Down : k == VK_RIGHT ? nt_Right : nt_Left);
            Busy = false;
        }
    } else if (ev.is(VK_SPACE)) {
        ReplaySequence();
    } else if (ev.is('E')) {
        if (AtRepetitionStart())
            SetGameState(gs_ConfirmEnd);
        else
            SayText("You are not playing a game, so you cannot end it.");
    } else if (ev.is('N')) {
        // While the game-over timer is pending, a new game must wait: GameOverTimer would
        // otherwise put the fresh game into gs_GameOver. Loading with R is held back for the same
        // reason.
        if ((GameState() == gs_None || GameState() == gs_GameOver) && !closing)
            NewGame();
        else if (AtRepetitionStart())
            SetGameState(gs_ConfirmNewGame);
    } else if (ev.is('Q')) {
        QuitOrConfirm(AtRepetitionStart(), gs_ConfirmQuit);
    } else if (ev.is('R')) {
        if (!closing) RezoomGame();
    } else if (ev.is('S')) {
        SaveGame();
    } else if (ev.is(VK_F5)) {
        SpeakProgress();
    } else if (ev.is(VK_F7)) {
        SpeakStatistics();
    } else if (ev.is(VK_F7, ssShift)) {
        // During a game the key is accepted but does nothing, so statistics can be reset only
        // between games.
        if (!GameInProgress()) SetGameState(gs_ConfirmResetStatistics);
    } else if (ev.is(VK_F11)) {
        ToggleGameMode();
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else if (k == 'M') {
        // No window key in this game.
    } else {
        return false;
    }
    return true;
}

// Gives the help text for a key. Keys that work alike in other games take the shared texts, and an
// unknown key gives an empty string.
QString TfrmMain::KeyHelp(int key) {
    switch (key) {
    case VK_SPACE: return QStringLiteral("Hit the space bar during a game, to repeat the current sequence of notes. ");
    case VK_LEFT:
        return QStringLiteral("Hit the left arrow key during a game, to play the appropriate note of a sequence.");
    case VK_UP: return QStringLiteral("Hit the up arrow key during a game, to play the appropriate note of a sequence.");
    case VK_RIGHT:
        return QStringLiteral("Hit the right arrow key during a game, to play the appropriate note of a sequence.");
    case VK_DOWN:
        return QStringLiteral("Hit the down arrow key during a game, to play the appropriate note of a sequence. ");
    case 'E': return QStringLiteral("Hit the E key during a game, to end that game immediately.");
    case 'N': return QString::fromUtf8(CommonKeyHelpText(key));
    case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
    case 'R':
    case 'S': return QString::fromUtf8(CommonKeyHelpText(key));
    case VK_F1: return QStringLiteral("Hit F 1 to display the KV Tonechain reference manual.");
    case VK_F2: return QString::fromUtf8(CommonKeyHelpText(key));
    case VK_F5:
        return QStringLiteral(
            "Hit F 5 during a game to hear your score so far, and your longest sequence for this game. ");
    case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F7: return QStringLiteral("Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ");
    case VK_F8: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F9:
        return QStringLiteral("Hit Shift F 9 to hear the current setting of the sound effects option. Hit Shift F 9 "
                              "again to toggle the sound effects option on and off. There is no background music "
                              "option in this game. ");
    case VK_F11:
        return QStringLiteral("Hit F 11 to hear the current setting of the game mode option. Hit F 11 again to cycle "
                              "through the game modes.");
    case VK_F12: return QString::fromUtf8(CommonKeyHelpText(key));
    default: return {};
    }
}

}  // namespace tonechain
