/*
 * Runs a spoken two-player word game as a chain of states. Most steps put the next state in
 * NextState and start a timer, whose tick enters it and redraws the board. OnEnterState does a
 * state's work, SpeakStatePrompt voices it, and HandleCommandKey routes a key to the handler of
 * the present state. Game holds board, players and scores, Lists the dictionaries, Computer the
 * automatic player, and GameOptions the default players and statistics. States come in pairs for
 * the two players: Player1Form folds a pair into one case and ForPlayer picks player n's member
 * again.
 */
#include "LetterCraftWindow.h"

#include <QFont>
#include <QPainter>
#include <QPalette>

#include "DebugTrace.h"
#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "ShellFields.h"
#include "LetterPanels.h"
#include "WordSearchWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "platform/Waits.h"

namespace korvane::lettercraft {

namespace {

constexpr int kClientWidth = 975;
constexpr int kClientHeight = 248;
constexpr const char* kOptionsFile = "YOT.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function, because the base class takes the result before any member of the window has
// been constructed.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Word Builder");
    s.savedGame = WordBuilderSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Word Builder version 1.0");
    return s;
}

}  // namespace

// ---- the icons ----------------------------------------------------------------------

PlayerIcon::PlayerIcon(QWidget* parent, bool computer) : QWidget(parent), computer_(computer) {}

void PlayerIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 2-pixel pen inside the widget. The drawing below is placed as shares of
    // this rectangle, so it follows the icon's size.
    const QRectF r = rect().adjusted(2, 2, -2, -2);
    p.setPen(QPen(Qt::black, 2));
    if (computer_) {
        // A screen on a stand and a keyboard.
        const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.6);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(screen);
        p.setBrush(QColor(40, 80, 160));
        p.drawRect(screen.adjusted(4, 4, -4, -4));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(r.center().x() - 3, screen.bottom(), 6, r.height() * 0.12));
        p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.78, r.width(), r.height() * 0.2));
    } else {
        // A head and shoulders.
        p.setBrush(QColor(240, 200, 160));
        const double d = r.width() * 0.45;
        p.drawEllipse(QRectF(r.center().x() - d / 2, r.top(), d, d));
        p.setBrush(QColor(60, 120, 60));
        // Angles count in sixteenths of a degree, so 180 * 16 is half a turn starting at the
        // right. Only the upper half of the ellipse is drawn, which makes the shoulders.
        p.drawChord(QRectF(r.left(), r.top() + d + 2, r.width(), r.height() * 1.1), 0, 180 * 16);
    }
}

// ---- construction -------------------------------------------------------------------

LetterCraftWindow::LetterCraftWindow(QWidget* parent)
    : GameFrame("lettercraft", Settings(), parent), Computer(ProgramRandom()) {
    setWindowTitle(QStringLiteral("Korvane Word Builder"));
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    QFont squareFont(QStringLiteral("Arial"));
    squareFont.setBold(true);
    squareFont.setPointSize(48);
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setBold(true);
    panelFont.setPixelSize(20);
    // The labels are children of the main panel, which deletes them with itself, so the pointers
    // kept in the window are not owners.
    auto panel = [&](const QString& name, const QRect& r, const QFont& f) {
        auto* l = new QLabel(main);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    Squares = std::make_unique<words::LetterPanelRow>(main, QStringLiteral("Panel"), 1, kBoardSize, QPoint(8, 8), 60,
                                                       64, squareFont);
    for (int n = 0; n < 2; ++n) {
        const auto k = static_cast<std::size_t>(n);
        const QString p = QStringLiteral("pnlPlayer%1").arg(n + 1);
        // Player 2's side mirrors player 1's: the icon spans 919 to 967, leaving the same 8-pixel
        // margin as on the left, and the panels span 661 to 911.
        const int iconX = n == 0 ? 8 : kClientWidth - 56;
        const int left = n == 0 ? 64 : kClientWidth - 64 - 250;
        imgHuman[k] = new PlayerIcon(main, false);
        imgHuman[k]->setObjectName(QStringLiteral("imgHuman%1").arg(n + 1));
        imgComputer[k] = new PlayerIcon(main, true);
        imgComputer[k]->setObjectName(QStringLiteral("imgComputer%1").arg(n + 1));
        // Both icons of a player share one place. UpdateDisplay shows the one that matches the
        // player's type, so they must not be made visible together.
        for (QWidget* icon : {static_cast<QWidget*>(imgHuman[k]), static_cast<QWidget*>(imgComputer[k])})
            icon->setGeometry(iconX, 80, 48, 48);
        pnlName[k] = panel(p + QStringLiteral("Name"), {left, 80, 250, 30}, panelFont);
        pnlScore[k] = panel(p + QStringLiteral("Score"), {left, 114, 110, 30}, panelFont);
        pnlSkill[k] = panel(p + QStringLiteral("Skill"), {left + 114, 114, 136, 30}, panelFont);
    }
    QFont wordFont = panelFont;
    wordFont.setPixelSize(32);
    pnlFullWord = panel(QStringLiteral("pnlFullWord"), {330, 80, 315, 50}, wordFont);
    lstPlayerNames = new words::WordListView(main);
    lstPlayerNames->setObjectName(QStringLiteral("lstPlayerNames"));
    // The list lies over pnlFullWord, in the 16-pixel-margined gap between the two players'
    // panels. It starts hidden and is raised when the statistics open.
    lstPlayerNames->setGeometry(330, 76, 315, 164);
    lstPlayerNames->setFont(panelFont);
    lstPlayerNames->hide();
    auto debugLabel = [&](const char* name, int row) {
        auto* l = new QLabel(main);
        l->setObjectName(QString::fromLatin1(name));
        // Four rows of 13 pixels end 4 pixels above the bottom: the tops are 192, 205, 218 and
        // 231. The labels stay hidden until a DebugTrace shows them.
        l->setGeometry(kClientWidth - 169 - 4, kClientHeight - 4 * 13 - 4 + row * 13, 169, 13);
        PaintPanel(l, Qt::yellow, Qt::black);
        QFont f = l->font();
        f.setPixelSize(11);
        l->setFont(f);
        l->hide();
        return l;
    };
    lblComputerWord = debugLabel("lblComputerWord", 0);
    lblPossibleCount = debugLabel("lblPossibleCount", 1);
    lblTestCount = debugLabel("lblTestCount", 2);
    lblControlCount = debugLabel("lblControlCount", 3);
    ContentPanel = main;

    // The mark is how CycleSkillLevel tells a second F11, which changes the level, from a first
    // one, which just announces it.
    tgSkill_ = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    tmrNextGameState.setOnTimer([this] {
        // Raised for the length of the step because speech and list updates can let messages in.
        // HandleCommandKey sees the count and does not start another step inside this one. It must
        // come down again after the step, or later keys would no longer bring due states forward.
        ++stepsRunning_;
        SetGameState(NextState);
        UpdateDisplay();
        --stepsRunning_;
    });
}

// Computer may hold a pointer to the debug trace. Setting it back to the silent default first
// means it cannot be left pointing at a trace that is destroyed along with the other members.
LetterCraftWindow::~LetterCraftWindow() { Computer.setTrace(nullptr); }

// ---- options and start ------------------------------------------------------------------

void LetterCraftWindow::LoadOptions() {
    // Has to be read before the options are loaded, since FormCreate wants the rate as it was
    // before them for the greeting.
    voiceOwnRate_ = VoiceRate();
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
}

WriteResult LetterCraftWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

void LetterCraftWindow::FormCreate() {
    // The window is up and takes keys (kept until the greeting ends). The
    // greeting is spoken at the voice's own rate, as before the options
    // were read; then the word lists.
    const int storedRate = VoiceRate();
    SetVoiceRate(voiceOwnRate_);
    // Entering this state speaks the greeting, so the changed rate is put in place just before the
    // call and taken back just after it.
    SetGameState(gs_Welcome);
    SetVoiceRate(storedRate);
    Lists.Load(ProgramFile("Dictionary"));
    // A missing word list is reported but does not stop the program. Two people can still play,
    // with unlisted words put to them as a question, while ComputerReady later refuses a computer
    // player.
    if (!Lists.MainLoaded()) {
        const QString message = Q(words::DictionaryMissing(kMainListFile).message);
        SayText(message);
        ShowMessageBox(message);
    }
    SetGameState(gs_None);
}

// True also during player set-up, the confirmation questions and the statistics list, not just
// while letters are being played. Callers that need an actual turn must test for the turn states,
// as SaveGame does.
bool LetterCraftWindow::GameInProgress() const {
    const auto s = GameState();
    return s != gs_None && s != gs_GameOver && s != gs_Welcome;
}

void LetterCraftWindow::ApplyColourScheme() {
    auto* main = centralWidget();
    // There is no central widget until the constructor has set one, and the panels painted below
    // do not exist before that either.
    if (!main) return;
    const QColor face = ToQColor(Scheme.colour(1)), back = ToQColor(Scheme.colour(2)),
                 font = ToQColor(Scheme.colour(3));
    PaintPanel(main, back, font);
    for (std::size_t n = 0; n < 2; ++n)
        for (QLabel* l : {pnlName[n], pnlScore[n], pnlSkill[n]}) PaintPanel(l, face, font);
    PaintPanel(pnlFullWord, face, font);
    PaintPanel(lstPlayerNames, face, font);
    // The squares take their colours in UpdateDisplay, so without this call they would keep the
    // old scheme.
    UpdateDisplay();
}

// ---- states ----------------------------------------------------------------------------------

void LetterCraftWindow::ScheduleState(std::uint8_t state) {
    // One state can wait at a time: a second call before the tick replaces the first. The present
    // state stays in force until then, so code after a call to this still sees the old one.
    NextState = state;
    tmrNextGameState.start();
}

QString LetterCraftWindow::Name(int n) const { return Q(Game.G.player(n).Name); }

// Keeps the state inside the game record too, so that a saved game carries it and RezoomGame can
// return to the same turn.
void LetterCraftWindow::StateStored(std::uint8_t s) { Game.G.GameState = s; }

void LetterCraftWindow::OnEnterState(std::uint8_t s) {
    // n is the player the state belongs to: the one to move, the claimant or the challenger. The
    // opponent is 3 - n, which gives 2 for 1 and 1 for 2.
    const int n = PlayerIndexFromGameState(s);
    switch (Player1Form(s)) {
        case gs_None:
        case gs_Welcome:
            UpdateDisplay();
            SpeakStatePrompt();
            return;
        case gs_Player1Name:
            // A person's name is emptied here and then typed through NameEntryKey. A computer
            // already got its name in the skill step, so the chain goes straight on to player 2.
            if (Human(1)) {
                Game.G.player(1).Name.clear();
                UpdateDisplay();
                SpeakStatePrompt();
            } else {
                ScheduleState(gs_Player2Type);
            }
            return;
        case gs_Player2Name:
            if (Human(2)) {
                Game.G.player(2).Name.clear();
                UpdateDisplay();
                SpeakStatePrompt();
            } else {
                UpdateDisplay();
                // With a computer as player 2 no name is typed, so set-up ends here and the
                // defaults are stored here. For a person NameEntryKey does the same after Enter.
                StoreDefaultPlayers();
                ScheduleState(gs_Player1Turn);
            }
            return;
        case gs_Player2Type:
            // When player 1 is the computer, player 2 is made human without asking, so set-up
            // cannot produce two computers.
            if (Game.G.player(1).computer()) {
                Game.G.player(2).PlayerType = ptHuman;
                ScheduleState(gs_Player2Name);
            } else {
                SpeakStatePrompt();
            }
            return;
        case gs_Player1Turn:
            SpeakStatePrompt();
            // For the computer the prompt is at most a short notice, and its decision follows in
            // the same step. A person's turn ends here and waits for TurnKey.
            if (!Human(n)) StartComputerTurn();
            return;
        case gs_Player1Claim:
            // A person's word is looked up in the dictionaries. The computer's claim is accepted
            // without a look-up, because it claims words from its own dictionary, which was drawn
            // from the full list.
            if (Human(n)) {
                SpeakStatePrompt();
                ValidateClaim(n);
            } else {
                ScheduleState(ForPlayer(gs_Player1ClaimAccepted, n));
            }
            return;
        case gs_Player1Challenge:
            // n is the challenger, so it is the other player who has to name a word. A person
            // types it through EnterChallengeWord; the computer reveals the one it has stored.
            if (Human(3 - n)) SpeakStatePrompt();
            else RevealComputerWord();
            return;
        case gs_Player1Letter:
            if (Human(n)) SpeakStatePrompt();
            else ComputerPlayLetter();
            return;
        // In these four cases Game changes the score and returns the sentence to speak. The
        // argument is worked out before ScoreAndEndRound starts, so the redraw there already shows
        // the new score.
        case gs_Player1ClaimAccepted: ScoreAndEndRound(Game.ScoreClaimAccepted(n)); return;
        case gs_Player1ClaimRejected: ScoreAndEndRound(Game.ScoreClaimRejected(n)); return;
        case gs_Player1ChallengeUpheld: ScoreAndEndRound(Game.ScoreChallengeUpheld(n)); return;
        case gs_Player1ChallengeFailed: ScoreAndEndRound(Game.ScoreChallengeFailed(n)); return;
        case gs_EndOfRound: EndRound(); return;
        case gs_NewRound: {
            // Game resets the round and also says which state comes next. The board is redrawn
            // before the announcement so that the screen matches what is heard.
            const std::uint8_t next = Game.StartNewRound();
            UpdateDisplay();
            SayTextAndWait("New round started. ");
            ScheduleState(next);
            return;
        }
        case gs_GameOver:
            // The saved copy belongs to the game that has just finished, so it is dealt with
            // before the prompt, and the change flag is cleared so that quitting asks nothing.
            if (InSavedFile) {
                SavedGameEnded();
                ChangedSinceSaved = false;
            }
            UpdateDisplay();
            SpeakStatePrompt();
            return;
        default: SpeakStatePrompt(); return;
    }
}

// Returns an empty text for states without a fixed sentence. SpeakStatePrompt handles several of
// those itself and stays silent for the rest.
QString LetterCraftWindow::StatePrompt(std::uint8_t s, bool verbose) {
    const int n = PlayerIndexFromGameState(s);
    switch (Player1Form(s)) {
        case gs_AcceptPlayers:
            return QStringLiteral("Player 1's name is %1. Player 2's name is %2. Hit Y to accept these players. Hit N "
                                  "to define new players. Hit X to switch players.")
                .arg(Name(1), Name(2));
        case gs_Player1Name: return QStringLiteral("Enter the name of player 1.");
        case gs_Player1Type:
            return QStringLiteral("If player 1 is human, enter \"H\". Otherwise, enter \"C\" for computer.");
        case gs_Player1SkillChoice:
        case gs_Player2SkillChoice:
            return QStringLiteral("Hit F 11 until the desired skill level is announced, then hit Enter.");
        case gs_Player2Name: return QStringLiteral("Enter the name of player 2.");
        case gs_Player2Type:
            return QStringLiteral("If player 2 is human, enter \"H\". Otherwise enter \"C\" for computer.");
        case gs_Player1Turn: {
            const auto len = Game.PartialWord().size();
            const QString p = Name(n);
            // These limits have to agree with TurnKey, which wants kMinimumWord letters for a
            // claim and two for a challenge. If they drift apart, the prompt offers a key that is
            // then refused.
            if (len >= 4)
                return verbose ? QStringLiteral("It is %1's turn. Hit C to claim the word. Hit X to challenge the "
                                                "word. Hit space bar to play a letter.")
                                     .arg(p)
                               : QStringLiteral("%1's turn. C to claim. X to challenge. Space bar to play.").arg(p);
            if (len >= 2)
                return verbose ? QStringLiteral("It is %1's turn. Hit X to challenge the word. Hit space bar to play "
                                                "a letter.")
                                     .arg(p)
                               : QStringLiteral("%1's turn. X to challenge. Space bar to play.").arg(p);
            return verbose ? QStringLiteral("It is %1's turn. Hit space bar to play a letter.").arg(p)
                           : QStringLiteral("%1's turn. Space bar to play.").arg(p);
        }
        case gs_Player1Challenge:
            // The first name is the challenger and the second the player who must answer. With n =
            // 2 it reads that player 2 challenges player 1's play.
            return verbose ? QStringLiteral("%1 challenges %2's play. %2, please enter the word you had in mind, or "
                                            "Escape to forfeit.")
                                 .arg(Name(n), Name(3 - n))
                           : QStringLiteral("%1 challenges %2's play. Enter the word you had in mind, or Escape to "
                                            "forfeit.")
                                 .arg(Name(n), Name(3 - n));
        case gs_Player1Letter:
            return verbose ? QStringLiteral("%1, play a letter to the board.").arg(Name(n))
                           : QStringLiteral("%1, play a letter.").arg(Name(n));
        case gs_Player1ClaimOffer:
            if (!verbose)
                return QStringLiteral("%1, claim this word? C to claim. Escape to pass. Delete to cancel and try again.")
                    .arg(Name(n));
            return n == 1 ? QStringLiteral("%1, do you want to claim this word? Hit C to claim. Escape to pass. "
                                           "Delete to cancel your play and try again.")
                                .arg(Name(n))
                          : QStringLiteral("%1, do you want to claim this word? Hit C to claim. Hit Escape to pass. "
                                           "Delete to cancel your play and try again.")
                                .arg(Name(n));
        case gs_Player1ClaimUnknown:
        case gs_Player1ChallengeUnknown:
            return verbose ? QStringLiteral("Word cannot be found in the dictionary. Is this really a word? If Yes, "
                                            "hit Y. If No, hit N.")
                           : QStringLiteral("Word not in dictionary. Is this really a word? If Yes, hit Y. If No, "
                                            "hit N.");
        case gs_ConfirmQuit:
            return QStringLiteral("Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
        case gs_ConfirmSave:
            return QStringLiteral(
                "Do you really want to save your game? Hit S again to save. Hit Escape to continue playing.");
        case gs_ConfirmEnd:
            return QStringLiteral(
                "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
        case gs_PlayerStatistics:
            // The selected name is part of the prompt, so the list must be filled and have a
            // selection before this state is entered, as ShowPlayerStatistics arranges.
            return QStringLiteral("Player statistics. Escape to cancel. Select a player. ") +
                   lstPlayerNames->selectedWord();
        default: return {};
    }
}

// The cases in the switch speak for themselves and return, because they need several sentences or
// have to wait for the speech to end. The others break out and use the StatePrompt text.
void LetterCraftWindow::SpeakStatePrompt() {
    const auto s = GameState();
    const int n = PlayerIndexFromGameState(s);
    switch (Player1Form(s)) {
        case gs_None:
        case gs_GameOver:
            SayText(IdlePrompt(true));
            return;
        case gs_Welcome: SpeakGreeting(); return;
        case gs_Player1Skill:
        case gs_Player2Skill:
            SpeakSkillLevel("The computer skill level is set to ");
            SayText("Hit Y to accept. Hit N to specify a new skill level.");
            return;
        case gs_Player1Turn:
            // The keys in the normal turn prompt are of no use on the computer's turn, so it is
            // replaced by a notice in verbose mode and by silence otherwise.
            if (!Human(n)) {
                if (Verbose()) SayTextAndWait("Computer is playing.");
                return;
            }
            break;
        case gs_Player1Claim:
            SayTextAndWait(Verbose() ? "Your word is being validated." : "Validating.");
            return;
        default: break;
    }
    const QString p = StatePrompt(s, Verbose());
    if (!p.isEmpty()) SayText(p);
}

void LetterCraftWindow::SpeakSkillLevel(const char* lead) {
    SayTextAndWait(QString::fromLatin1(lead) + Q(SkillWord(Game.G.SkillLevel)) + QLatin1Char('.'));
}

// ---- the screen -------------------------------------------------------------------------

void LetterCraftWindow::UpdateDisplay() {
    const auto s = GameState();
    // While the statistics are open the screen behind them is left as it was. The second test
    // covers calls made before the constructor has set the central widget.
    if (s == gs_PlayerStatistics || !centralWidget()) return;
    const TGameRecord& g = Game.G;
    const bool hidden = s == gs_None || s == gs_GameOver;
    Squares->showFirst(hidden ? 0 : kBoardSize);
    Squares->setLetters(g.Board);
    Squares->paint(ToQColor(Scheme.colour(1)), ToQColor(Scheme.colour(3)),
                   GameInProgress() ? g.ActiveSquare : 0, ToQColor(Scheme.colour(4)));
    // The welcome state shows the empty row of squares but no players, while idle and game over
    // hide both.
    const bool shown = !hidden && s != gs_Welcome;
    for (int n = 1; n <= 2; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        const TPlayerRecord& p = g.player(n);
        pnlName[k]->setVisible(shown);
        pnlScore[k]->setVisible(shown);
        pnlName[k]->setText(Q(p.Name));
        pnlScore[k]->setText(QString::number(p.Score));
        // The skill level belongs to the game, not to a player, so the same caption is written for
        // both and shown just beside a computer.
        pnlSkill[k]->setVisible(shown && p.computer());
        pnlSkill[k]->setText(Q(SkillCaption(g.SkillLevel)));
        imgHuman[k]->setVisible(shown && p.human());
        imgComputer[k]->setVisible(shown && p.computer());
    }
    const auto f = Player1Form(s);
    // The word panel belongs to the challenge states alone. TurnKey and ComputerPlayLetter show it
    // a moment early, before the challenge state is entered; from then on this test decides.
    const bool word = f == gs_Player1Challenge || f == gs_Player1ChallengeUnknown || f == gs_Player1ChallengeUpheld ||
                      f == gs_Player1ChallengeFailed;
    pnlFullWord->setVisible(word);
    pnlFullWord->setText(word ? Q(g.WordInMind) : QString());
}

// ---- keys ---------------------------------------------------------------------------------

void LetterCraftWindow::FormKeyUp(const KeyEvent& ev) {
    if (ev.isModifier()) return;
    // The statistics list has the keys while it is open.
    if (GameState() == gs_PlayerStatistics) {
        StatisticsKey(ev);
        return;
    }
    // Must stand before the general Ctrl test: this combination contains Ctrl and would otherwise
    // be answered with key help for T.
    if (ev.is('T', ssCtrl | ssAlt | ssShift)) {
        ToggleDebugMode();
        return;
    }
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    GameFrame::HandleKeyUp(ev);
}

// The most scheduled steps a key lets run before it (a challenge's result,
// the end of the round, the next round).
constexpr int kStepsBeforeAKey = 8;

bool LetterCraftWindow::HandleCommandKey(const KeyEvent& ev) {
    // Function keys come first and do not bring a due state forward, so help, repeat or scores can
    // be asked for between two steps.
    if (HandleGeneralFunctionKey(ev)) return true;
    // The next state is due: a key that comes before its tick (one kept
    // while a text was spoken, typed right after the key that asked for the
    // state) finds it entered, and the steps it leads to taken, as it would
    // have on time. A key let in during a step (the computer's move lets
    // messages run) or a step still due after them takes no state keys.
    for (int step = 0; stepsRunning_ == 0 && step < kStepsBeforeAKey && tmrNextGameState.enabled(); ++step)
        tmrNextGameState.fire();
    if (tmrNextGameState.enabled()) return true;
    const auto s = GameState();
    const int n = PlayerIndexFromGameState(s);
    const auto f = Player1Form(s);
    // Stops a person from pressing keys for the computer. The challenge state is left out on
    // purpose of the rule: n is then the challenger, and when that is the computer it is the
    // person who must type a word.
    if (n > 0 && !Human(n) &&
        (f == gs_Player1Turn || f == gs_Player1Letter || f == gs_Player1Claim || f == gs_Player1ClaimOffer))
        return true;
    switch (f) {
        case gs_AcceptPlayers: AcceptPlayersKey(ev); break;
        case gs_Player1Name:
        case gs_Player2Name: NameEntryKey(ev); break;
        case gs_Player1Type:
        case gs_Player2Type: PlayerTypeKey(ev); break;
        case gs_Player1Skill:
        case gs_Player2Skill: SkillOfferKey(ev); break;
        case gs_Player1SkillChoice:
        case gs_Player2SkillChoice: SkillChoiceKey(ev); break;
        case gs_Player1Turn: TurnKey(ev); break;
        case gs_Player1Letter: PlayLetterKey(ev); break;
        case gs_Player1ClaimOffer: ClaimOfferKey(ev); break;
        case gs_Player1Challenge: EnterChallengeWord(ev); break;
        case gs_Player1ClaimUnknown:
        case gs_Player1ChallengeUnknown: UnknownWordKey(ev); break;
        case gs_ConfirmQuit:
        case gs_ConfirmSave:
        case gs_ConfirmEnd: ConfirmKey(ev); break;
        // Idle, game over and the passing states have no handler of their own, so the general keys
        // work there.
        default: HandleGeneralKey(ev); break;
    }
    return true;
}

// A true result means that the key is used up, even if it had nothing to do. False, also for a
// wrong modifier, lets HandleCommandKey offer it to the present state; F11 gets to SkillChoiceKey
// or HandleGeneralKey in that way.
bool LetterCraftWindow::HandleGeneralFunctionKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const auto s = GameState();
    const bool inGame = GameInProgress();
    switch (ev.key) {
        case VK_F1:
            if (!none) return false;
            ShowHelpFile();
            return true;
        case VK_F2:
            if (none) {
                if (!LastSpokenText.isEmpty()) RepeatLastText();
            } else if (shift) {
                SpeakStatePrompt();
            } else {
                return false;
            }
            return true;
        case VK_F3:
            if (!none && !shift && !alt) return false;
            // The modifier is passed on and picks the form of the read-out: plain for letters,
            // Shift for phonetic spelling, Alt for the whole word. Outside a game the key is used
            // up in silence.
            if (inGame) SpeakPartialWord(ev.shift);
            return true;
        case VK_F4:
            if (!none && !shift && !alt) return false;
            // Game over is allowed as well, because the last word and the final scores are still
            // of interest then.
            if (inGame || s == gs_GameOver) SpeakLastWord(ev.shift);
            return true;
        case VK_F5:
            if (!none) return false;
            if (inGame || s == gs_GameOver) SpeakScores();
            return true;
        case VK_F6:
            if (shift) SayText(settings().versionText);
            else if (none) ShowCredits();
            else return false;
            return true;
        case VK_F7:
            if (!none) return false;
            // Refused while a state is due, since its tick would enter that state and pull the
            // window out of the statistics with the list still open.
            if (!tmrNextGameState.enabled()) ShowPlayerStatistics();
            return true;
        case VK_F8:
            if (none) DecreaseVoiceRate();
            else if (shift) IncreaseVoiceRate();
            else return false;
            return true;
        case VK_F9:
            if (none) ToggleMusic();
            else if (shift) ToggleSoundEffects();
            else return false;
            return true;
        case VK_F10:
            if (!none) return false;
            ToggleColourScheme();
            setFocus();
            return true;
        case VK_F12:
            if (!none && !alt) return false;
            ToggleVerbose();
            return true;
        default: return false;
    }
}

// Reached from states without their own key handler. Most keys split on inGame, which is also true
// in passing states such as an accepted claim, so N and E answer differently there than at idle.
void LetterCraftWindow::HandleGeneralKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone;
    const bool inGame = GameInProgress();
    switch (ev.key) {
        case VK_LEFT:
        case VK_RIGHT:
            if (inGame) MoveActiveSquare(ev);
            return;
        case 'E':
            if (inGame) SetGameState(gs_ConfirmEnd);
            else PlaySoundOrSay(sndIllegalAction, "You are not playing a game, so you cannot end it.");
            return;
        case 'M': ToggleWindowSize(); return;
        case 'N':
            if (inGame) {
                if (none || ev.shift == ssShift)
                    SayText("You are already playing a game. Hit E to end the game without scoring.");
            } else if (none) {
                StartNewGame();
            } else if (ev.shift == ssShift) {
                StartGameWithDefaults();
            }
            return;
        case 'Q':
            if (!none) return;
            // The question is asked only if something would be lost; an unchanged or freshly saved
            // game quits at once.
            if (inGame && ChangedSinceSaved) SetGameState(gs_ConfirmQuit);
            else QuitNow();
            return;
        case 'R': RezoomGame(); return;
        case VK_ADD: IncreaseVoiceRate(); return;
        case VK_SUBTRACT: DecreaseVoiceRate(); return;
        case VK_F11:
            // Outside a game F11 works on the default level. During set-up SkillChoiceKey handles
            // it and copies the level into the game as well.
            if (none && !inGame) CycleSkillLevel();
            return;
        default: return;
    }
}

void LetterCraftWindow::QuitNow() { QuitProgram(); }

// ---- player set-up ---------------------------------------------------------------------

void LetterCraftWindow::StartNewGame() {
    Game.NewGame(GameOptions.DefaultPlayers, GameOptions.DefaultSkill);
    Game.G.ActiveSquare = 8;
    // A saved game, if any, belongs to another game.
    InSavedFile = false;
    ChangedSinceSaved = false;
    // A defined type for player 1 means that default players were stored earlier, so they are
    // offered for acceptance. Otherwise set-up starts with the first question.
    ScheduleState(Game.G.player(1).PlayerType != ptUndefined ? gs_AcceptPlayers : gs_Player1Type);
}

// Starts without questions, with the two default players in swapped order.
void LetterCraftWindow::StartGameWithDefaults() {
    const auto& d = GameOptions.DefaultPlayers;
    if (d[0].Name.empty() || d[1].Name.empty()) {
        SayText("No default players have been defined yet. Please hit N to start your new game.");
        return;
    }
    const bool computer = d[0].computer() || d[1].computer();
    // Checked before anything is changed, so a refusal leaves the stored players and any game on
    // the board as they are.
    if (computer && !ComputerReady()) return;
    // The swap is stored, so the first move alternates: with ANN and BOB stored, BOB starts this
    // game, and the next call puts ANN first again.
    GameOptions.DefaultPlayers = {d[1], d[0]};
    SaveOptionsReported();
    Game.NewGame(GameOptions.DefaultPlayers, GameOptions.DefaultSkill);
    BuildComputerDictionary();
    InSavedFile = false;
    ChangedSinceSaved = false;
    ScheduleState(gs_Player1Turn);
}

void LetterCraftWindow::CancelNameEntry() {
    SayTextAndWait("Name entry has been cancelled.");
    ScheduleState(gs_None);
}

void LetterCraftWindow::StoreDefaultPlayers() {
    GameOptions.DefaultPlayers = Game.G.Players;
    // The players are copied together with their scores, which must not carry over into the next
    // game started from these defaults.
    for (auto& p : GameOptions.DefaultPlayers) p.Score = 0;
    GameOptions.DefaultSkill = Game.G.SkillLevel;
    SaveOptionsReported();
}

// Speaks the reason for a refusal itself, so callers only return or repeat their prompt.
bool LetterCraftWindow::ComputerReady() {
    // With four words a level cannot end up empty-handed: even if the first two are skipped,
    // Beginner still keeps index 2 and the higher levels keep 2 and 3.
    const auto d = words::CheckDictionary(kMainListFile, Lists.MainLoaded(), Lists.Full().size() >= 4);
    if (d.ok()) return true;
    SayTextAndWait(Q(d.message));
    return false;
}

void LetterCraftWindow::BuildComputerDictionary() {
    // Uses the level in the game record, not the default in the options, so the record must hold
    // the chosen level first. Each call draws a new skip, so two games at one level can differ
    // slightly.
    Computer.BuildComputerDictionary(Lists.Full(), Game.G.SkillLevel);
}

void LetterCraftWindow::CycleSkillLevel() {
    if (TwoPressToggle(tgSkill_)) {
        // Steps 1 to 2, 2 to 3 and 3 back to 1: 3 % 3 + 1 is 1. A first press leaves the level
        // alone and just speaks it below.
        GameOptions.DefaultSkill = static_cast<std::uint8_t>(GameOptions.DefaultSkill % 3 + 1);
        SaveOptionsReported();
    }
    SayText(QStringLiteral("The computer skill level is set to ") + Q(SkillWord(GameOptions.DefaultSkill)) +
            QLatin1Char('.'));
}

void LetterCraftWindow::AcceptPlayersKey(const KeyEvent& ev) {
    switch (ev.key) {
        case VK_ESCAPE: CancelNameEntry(); return;
        case 'N':
            // Both players are wiped, types included, so nothing of the old defaults shows while
            // the new ones are entered.
            for (auto& p : Game.G.Players) p = TPlayerRecord{};
            UpdateDisplay();
            ScheduleState(gs_Player1Type);
            return;
        case 'X':
            std::swap(Game.G.Players[0], Game.G.Players[1]);
            StoreDefaultPlayers();
            UpdateDisplay();
            // The same state is entered again so that the question is spoken with the names in
            // their new order.
            ScheduleState(gs_AcceptPlayers);
            return;
        case 'Y':
            // The stored defaults may name a computer although the word list is missing in this
            // session, so the check made in PlayerTypeKey is needed here too.
            if ((Game.G.player(1).computer() || Game.G.player(2).computer()) && !ComputerReady()) {
                SpeakStatePrompt();
                return;
            }
            BuildComputerDictionary();
            ScheduleState(gs_Player1Turn);
            return;
        default: SpeakStatePrompt(); return;
    }
}

void LetterCraftWindow::NameEntryKey(const KeyEvent& ev) {
    const int n = GameState() == gs_Player1Name ? 1 : 2;
    // A reference into the game record: what is typed is stored at once, and clearing it below
    // clears the player's name on the screen after the next redraw.
    std::string& name = Game.G.player(n).Name;
    if (ev.isLetter()) {
        if (static_cast<int>(name.size()) < kMaxName) name += static_cast<char>(ev.key);
        UpdateDisplay();
        SayText(QString(QChar(ev.key)));
        return;
    }
    switch (ev.key) {
        case VK_BACK:
            if (!name.empty()) name.pop_back();
            UpdateDisplay();
            // Reads the remaining letters back one by one, so that the player hears what is left
            // after the deletion.
            SpeakLetters(name, {}, false, false);
            if (name.empty()) SayText("Name is empty.");
            return;
        case VK_RETURN:
            if (static_cast<int>(name.size()) < kMinName) {
                name.clear();
                UpdateDisplay();
                const QString text = QStringLiteral("Player name must be at least two letters long. Try again! Name is "
                                                    "empty.");
                if (n == 1) SayText(text);
                else SayTextAndWait(text);
                return;
            }
            // EndRound records results by name, so two equal names could not be told apart in the
            // statistics. Player 1's name is not compared, as player 2 has none yet.
            if (n == 2 && name == Game.G.player(1).Name) {
                name.clear();
                UpdateDisplay();
                SayText("Player names cannot be the same. Please re-enter the name of player 2. Name is empty.");
                return;
            }
            if (n == 1) {
                SayTextAndWait(QStringLiteral("Player one's name is ") + Q(name));
                ScheduleState(gs_Player2Type);
            } else {
                SayTextAndWait(QStringLiteral("Player two's name is ") + Q(name));
                // A typed name for player 2 is the last step of set-up, so the defaults are saved
                // here, before the first turn.
                StoreDefaultPlayers();
                ScheduleState(gs_Player1Turn);
            }
            return;
        case VK_ESCAPE: CancelNameEntry(); return;
        default: PlaySoundEffect(sndIllegalAction); return;
    }
}

void LetterCraftWindow::PlayerTypeKey(const KeyEvent& ev) {
    const int n = GameState() == gs_Player1Type ? 1 : 2;
    switch (ev.key) {
        case 'H':
            SayTextAndWait(QStringLiteral("Player %1 type is Human.").arg(n));
            Game.G.player(n).PlayerType = ptHuman;
            ScheduleState(n == 1 ? gs_Player1Name : gs_Player2Name);
            return;
        case 'C':
            // Without its word list the computer cannot play.
            if (!ComputerReady()) {
                SpeakStatePrompt();
                return;
            }
            SayTextAndWait(QStringLiteral("Player %1 type is Computer.").arg(n));
            Game.G.player(n).PlayerType = ptComputer;
            // The stored level is taken into the game as a proposal, which the next state reads
            // out for a yes or no.
            Game.G.SkillLevel = GameOptions.DefaultSkill;
            ScheduleState(n == 1 ? gs_Player1Skill : gs_Player2Skill);
            return;
        case VK_ESCAPE: CancelNameEntry(); return;
        default: SpeakStatePrompt(); return;
    }
}

void LetterCraftWindow::SkillOfferKey(const KeyEvent& ev) {
    const int n = PlayerIndexFromGameState(GameState());
    switch (ev.key) {
        case 'Y':
            SpeakSkillLevel("The computer skill level is set to ");
            // The computer's name is filled in here because the name state asks a computer nothing
            // and moves straight on.
            Game.NameComputers();
            UpdateDisplay();
            ScheduleState(n == 1 ? gs_Player1Name : gs_Player2Name);
            BuildComputerDictionary();
            return;
        case 'N':
            SpeakSkillLevel("The computer skill level is set to ");
            Game.NameComputers();
            UpdateDisplay();
            ScheduleState(n == 1 ? gs_Player1SkillChoice : gs_Player2SkillChoice);
            // The first F11 already changes the level.
            Marks().arm(tgSkill_);
            return;
        case VK_ESCAPE: CancelNameEntry(); return;
        default: SpeakStatePrompt(); return;
    }
}

void LetterCraftWindow::SkillChoiceKey(const KeyEvent& ev) {
    const int n = PlayerIndexFromGameState(GameState());
    switch (ev.key) {
        case VK_F11:
            if (ev.shift != ssNone) return;
            CycleSkillLevel();
            // CycleSkillLevel works on the options alone. Without this copy the game would keep
            // the old level, and both the caption and the dictionary built on Enter would follow
            // it.
            Game.G.SkillLevel = GameOptions.DefaultSkill;
            Game.NameComputers();
            UpdateDisplay();
            return;
        case VK_RETURN:
            SpeakSkillLevel("The computer skill level has been reset to ");
            ScheduleState(n == 1 ? gs_Player1Name : gs_Player2Name);
            // Drawn when Enter settles the level, not at each F11, as the levels passed on the way
            // need no dictionary.
            BuildComputerDictionary();
            return;
        case VK_ESCAPE: CancelNameEntry(); return;
        default: SpeakStatePrompt(); return;
    }
}

// ---- a turn ---------------------------------------------------------------------------------

void LetterCraftWindow::TurnKey(const KeyEvent& ev) {
    const int n = PlayerIndexFromGameState(GameState());
    const std::string f = Game.PartialWord();
    switch (ev.key) {
        case VK_SPACE:
            // On a full board no letter can be placed, so the round ends without a score instead
            // of entering the letter state.
            if (BoardIsFull(Game.G.Board)) {
                SayTextAndWait("Board is full. Round ended automatically. Neither player scores any points.");
                ScheduleState(gs_NewRound);
            } else {
                ScheduleState(ForPlayer(gs_Player1Letter, n));
            }
            return;
        case VK_HOME: MoveActiveSquareTo(Game.PlayableRange().first); return;
        case VK_END: MoveActiveSquareTo(Game.PlayableRange().second); return;
        case VK_LEFT:
        case VK_RIGHT: MoveActiveSquare(ev); return;
        case 'A':
            if (ev.shift == ssNone) SpeakActiveSquare();
            else if (ev.shift == ssShift) SpellActiveLetter();
            return;
        case 'C':
            if (static_cast<int>(f.size()) >= kMinimumWord) ScheduleState(ForPlayer(gs_Player1Claim, n));
            else PlaySoundEffect(sndIllegalAction);
            return;
        // Confirmations are entered at once and not by the timer, and the turn they interrupt is
        // what PreviousState() is later used to go back to.
        case 'E': SetGameState(gs_ConfirmEnd); return;
        case 'M': ToggleWindowSize(); return;
        case 'Q':
            if (ChangedSinceSaved) SetGameState(gs_ConfirmQuit);
            else QuitNow();
            return;
        case 'S': SetGameState(gs_ConfirmSave); return;
        case 'X':
            // A single letter cannot be challenged; this matches the two-letter limit in the
            // spoken prompt.
            if (f.size() < 2) {
                PlaySoundEffect(sndIllegalAction);
                return;
            }
            // A human opponent types the word from scratch, so any leftover is removed. The
            // computer keeps its target or, at Advanced, swaps it for its longest fitting word.
            if (Human(3 - n)) Game.G.WordInMind.clear();
            else Computer.AnswerChallenge(Game.G);
            pnlFullWord->setText(Q(Game.G.WordInMind));
            // Shown directly, because UpdateDisplay would still hide the panel while the state is
            // a turn.
            pnlFullWord->show();
            ScheduleState(ForPlayer(gs_Player1Challenge, n));
            return;
        default: SpeakStatePrompt(); return;
    }
}

// Letters such as C, E, Q, S and X are commands in TurnKey but letters to play here, which is why
// playing has a state of its own behind the space bar.
void LetterCraftWindow::PlayLetterKey(const KeyEvent& ev) {
    const int n = PlayerIndexFromGameState(GameState());
    switch (ev.key) {
        case VK_HOME: MoveActiveSquareTo(Game.PlayableRange().first); return;
        case VK_END: MoveActiveSquareTo(Game.PlayableRange().second); return;
        case VK_LEFT:
        case VK_RIGHT: MoveActiveSquare(ev); return;
        default: break;
    }
    if (!ev.isLetter()) {
        SayText("You must play a letter A. through Z.");
        return;
    }
    const char letter = static_cast<char>(ev.key);
    // The letter goes on the active square. A refusal changes no state, so the player can move to
    // another square and try again.
    if (!Game.PlayLetter(letter, true)) {
        PlaySoundOrSay(sndIllegalAction, "You cannot play a letter on top of an already played letter.");
        return;
    }
    ChangedSinceSaved = true;
    UpdateDisplay();
    SayTextAndWait(QStringLiteral("%1 has played the letter %2. On square %3.")
                       .arg(Name(n))
                       .arg(QChar(letter))
                       .arg(Game.G.ActiveSquare));
    // Below the minimum length there is nothing to claim and the turn passes. Once the word is
    // long enough, the same player is first asked about a claim.
    if (static_cast<int>(Game.PartialWord().size()) < kMinimumWord)
        ScheduleState(ForPlayer(gs_Player1Turn, 3 - n));
    else
        ScheduleState(ForPlayer(gs_Player1ClaimOffer, n));
}

void LetterCraftWindow::ClaimOfferKey(const KeyEvent& ev) {
    const int n = PlayerIndexFromGameState(GameState());
    switch (ev.key) {
        // Escape means no claim: the letter stays on the board and the opponent moves.
        case VK_ESCAPE: ScheduleState(ForPlayer(gs_Player1Turn, 3 - n)); return;
        case VK_LEFT:
        case VK_RIGHT: MoveActiveSquare(ev); return;
        case VK_DELETE:
            // Takes the letter off again and returns to the letter state for the same player, so
            // the turn is replayed and not lost.
            Game.TakeBackLastLetter();
            UpdateDisplay();
            ScheduleState(ForPlayer(gs_Player1Letter, n));
            return;
        case 'C': ScheduleState(ForPlayer(gs_Player1Claim, n)); return;
        // Other keys are ignored without a sound or a repeat of the question.
        default: return;
    }
}

void LetterCraftWindow::EnterChallengeWord(const KeyEvent& ev) {
    // n is the challenger, but the keys come from the other player, who is naming the word. It
    // grows in the game record, where the word panel and F3 read it.
    const int n = PlayerIndexFromGameState(GameState());
    std::string& word = Game.G.WordInMind;
    if (ev.isLetter()) {
        if (static_cast<int>(word.size()) < kBoardSize) word += static_cast<char>(ev.key);
        UpdateDisplay();
        SayText(QString(QChar(ev.key)));
        return;
    }
    switch (ev.key) {
        case VK_BACK:
            if (!word.empty()) word.pop_back();
            UpdateDisplay();
            SpeakLetters(word, {}, false, false);
            if (word.empty()) SayText("Your word is empty.");
            return;
        case VK_RETURN:
            UpdateDisplay();
            SayTextAndWait(Name(n) + QStringLiteral("'s challenge is being validated."));
            ValidateChallengeWord(n);
            return;
        // Giving up counts as naming no valid word, so the challenge is upheld in favour of n.
        case VK_ESCAPE: ScheduleState(ForPlayer(gs_Player1ChallengeUpheld, n)); return;
        default: PlaySoundEffect(sndIllegalAction); return;
    }
}

void LetterCraftWindow::UnknownWordKey(const KeyEvent& ev) {
    if (ev.key == 'Y' || ev.key == 'N') AddToUserDictionary(ev.key == 'Y');
    else SpeakStatePrompt();
}

void LetterCraftWindow::ConfirmKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone;
    // Puts the interrupted state back without scheduling it. The callers speak its prompt
    // themselves, because the player needs to hear where the game stands.
    const auto back = [this] { SetGameStateDirectly(PreviousState()); };
    switch (GameState()) {
        case gs_ConfirmQuit:
            if (ev.key == VK_ESCAPE && none) {
                CancelQuit(PreviousState());
            } else if (ev.key == 'Q' && none) {
                QuitNow();
            }
            return;
        case gs_ConfirmSave:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait("Save game cancelled. Continue playing.");
                back();
                SpeakStatePrompt();
            } else if (ev.key == 'S' && none) {
                // The turn must be restored before saving: SaveGame writes only in a turn state,
                // and the record carries the state. Called while the question is still the present
                // state, it would do nothing.
                back();
                SaveGame();
                SpeakStatePrompt();
            }
            return;
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                CancelEnd(PreviousState());
            } else if (ev.key == 'E' && none) {
                EndGameNow();
            }
            return;
        default: return;
    }
}

// Leaves the game without a winner: no result goes into the statistics, and the window returns to
// idle rather than to game over.
void LetterCraftWindow::EndGameNow() {
    if (InSavedFile) SavedGameEnded();
    ChangedSinceSaved = false;
    SayTextAndWait("Your current game has been ended.");
    SetGameState(gs_None);
}

// ---- claims, challenges and rounds ---------------------------------------------------------------

void LetterCraftWindow::ValidateClaim(int n) {
    // An unlisted word is not rejected here. It goes to the unknown-word question, where the
    // players decide, and a yes also adds it to the user dictionary.
    ScheduleState(ForPlayer(Lists.contains(Game.PartialWord()) ? gs_Player1ClaimAccepted : gs_Player1ClaimUnknown, n));
}

void LetterCraftWindow::ValidateChallengeWord(int challenger) {
    const ChallengeCheck c = Game.ValidateChallengeWord(Lists);
    switch (c) {
        case ChallengeCheck::Good: ScheduleState(ForPlayer(gs_Player1ChallengeFailed, challenger)); return;
        case ChallengeCheck::Unknown: ScheduleState(ForPlayer(gs_Player1ChallengeUnknown, challenger)); return;
        // The remaining results mean that the word was refused outright. The reason is spoken for
        // the player who named it, and the challenger wins without the unknown-word question.
        default:
            SayTextAndWait(Q(Game.ChallengeRefusal(3 - challenger, c)));
            ScheduleState(ForPlayer(gs_Player1ChallengeUpheld, challenger));
            return;
    }
}

// Serves both unknown-word questions. Yes on a claim accepts it and on a challenge makes the
// challenge fail; no rejects the claim or upholds the challenge. In each case n stays the claimant
// or challenger.
void LetterCraftWindow::AddToUserDictionary(bool yes) {
    const auto s = GameState();
    const int n = PlayerIndexFromGameState(s);
    const bool claim = Player1Form(s) == gs_Player1ClaimUnknown;
    if (yes) {
        // A claim concerns the letters on the board, while a challenge concerns the word that the
        // other player typed.
        const std::string word = claim ? Game.PartialWord() : Game.G.WordInMind;
        const auto r = Lists.Add(word);
        // The word counts for this decision even if the user dictionary could not be written; only
        // the message differs.
        if (r == words::UserWordList::AddResult::AddedNotSaved)
            SayTextAndWait("New word kept for this session only. The user dictionary could not be written.");
        else
            SayTextAndWait("New word added to user dictionary.");
        ScheduleState(ForPlayer(claim ? gs_Player1ClaimAccepted : gs_Player1ChallengeFailed, n));
    } else {
        ScheduleState(ForPlayer(claim ? gs_Player1ClaimRejected : gs_Player1ChallengeUpheld, n));
    }
}

void LetterCraftWindow::ScoreAndEndRound(const std::string& message) {
    UpdateDisplay();
    SayTextAndWait(Q(message));
    ScheduleState(gs_EndOfRound);
}

void LetterCraftWindow::SpeakScores() {
    SayTextAndWait(Q(Game.ScoreLine(1)));
    SayTextAndWait(Q(Game.ScoreLine(2)));
}

void LetterCraftWindow::EndRound() {
    SpeakScores();
    const RoundEnd end = Game.CheckEndOfRound();
    // Zero means that nobody has won yet, so play goes on with another round. The scores have been
    // spoken by then in both cases.
    if (end.winner == 0) {
        ScheduleState(gs_NewRound);
        return;
    }
    if (end.winner == 1) PlaySoundEffectAndWait(sndGameOver);
    SayTextAndWait(Q(Game.WinMessage(end)));
    const int loser = 3 - end.winner;
    GameOptions.RecordGameResult(Game.G.player(end.winner).Name, true, end.margin);
    // The margin belongs to the winner's record; the loser gets a loss with margin 0.
    GameOptions.RecordGameResult(Game.G.player(loser).Name, false, 0);
    SaveOptionsReported();
    ScheduleState(gs_GameOver);
}

// ---- the computer ----------------------------------------------------------------------------------

void LetterCraftWindow::StartComputerTurn() {
    const int n = PlayerIndexFromGameState(GameState());
    // Looks at the board before moving. A claim goes through the claim state, where OnEnterState
    // accepts it for the computer; otherwise the letter state follows and does the actual move.
    switch (Computer.StartComputerTurn(Game.G)) {
        case TurnStart::Claim: ScheduleState(ForPlayer(gs_Player1Claim, n)); return;
        case TurnStart::BoardFull:
            SayTextAndWait("Board is full. Round ended automatically. Neither player scores any points.");
            ScheduleState(gs_NewRound);
            return;
        case TurnStart::PlayLetter: ScheduleState(ForPlayer(gs_Player1Letter, n)); return;
    }
}

void LetterCraftWindow::ComputerPlayLetter() {
    // The player number is taken before the move, because the computer may pump messages while it
    // chooses.
    const int n = PlayerIndexFromGameState(GameState());
    const ComputerMove m = Computer.ComputerPlayLetter(Game.G);
    // Happens when the board is empty and the computer has no dictionary to choose from. The turn
    // passes to the opponent without a letter.
    if (m.kind == ComputerMove::NoMove) {
        ScheduleState(ForPlayer(gs_Player1Turn, 3 - n));
        return;
    }
    if (m.kind == ComputerMove::Challenge) {
        // The computer has cleared the word in mind, so the panel appears empty, ready for the
        // opponent's answer.
        pnlFullWord->setText(QString());
        pnlFullWord->show();
        ScheduleState(ForPlayer(gs_Player1Challenge, n));
        return;
    }
    UpdateDisplay();
    SayTextAndWait(QStringLiteral("%1 has played the letter %2. On square %3.")
                       .arg(Name(n))
                       .arg(QChar(m.letter))
                       .arg(m.square));
    // The first letter of a round carries no target and cannot complete a word, so there is no
    // debug word to show and no claim to consider.
    if (!m.towardTarget) {
        ScheduleState(ForPlayer(gs_Player1Turn, 3 - n));
        return;
    }
    if (debug_) debug_->ComputerWordShown(m.target);
    ChangedSinceSaved = true;
    // A completed word known to the computer goes straight to acceptance, skipping the claim
    // state; otherwise the opponent moves.
    ScheduleState(m.claim ? ForPlayer(gs_Player1ClaimAccepted, n) : ForPlayer(gs_Player1Turn, 3 - n));
}

// The word is not looked up, since it comes from the computer's own dictionary, so the challenge
// by n fails.
void LetterCraftWindow::RevealComputerWord() {
    const int n = PlayerIndexFromGameState(GameState());
    SayTextAndWait(QStringLiteral("Computer was thinking of ") + Q(Game.G.WordInMind));
    ScheduleState(ForPlayer(gs_Player1ChallengeFailed, n));
}

void LetterCraftWindow::ToggleDebugMode() {
    if (debug_) {
        // Computer must let go of the trace before it is destroyed; in the other order it would
        // hold a pointer to a dead object. Switching on runs the opposite way: first create, then
        // attach.
        Computer.setTrace(nullptr);
        debug_.reset();
    } else {
        debug_ = std::make_unique<DebugTrace>(*this);
        Computer.setTrace(debug_.get());
    }
}

// ---- read-outs ---------------------------------------------------------------------------------------

void LetterCraftWindow::MoveActiveSquareTo(int square) {
    // Makes no range check. Callers pass a value from PlayableRange or one step that
    // MoveActiveSquare has already checked.
    Game.G.ActiveSquare = square;
    UpdateDisplay();
    SpeakActiveSquare();
}

void LetterCraftWindow::MoveActiveSquare(const KeyEvent& ev) {
    const auto [lo, hi] = Game.PlayableRange();
    const bool left = ev.key == VK_LEFT;
    if (ev.shift == ssShift) {
        MoveActiveSquareTo(left ? lo : hi);
    } else if (ev.shift == ssAlt) {
        if (left) SpeakEmptySquaresLeft();
        else SpeakEmptySquaresRight();
    } else if (left ? Game.G.ActiveSquare <= lo : Game.G.ActiveSquare >= hi) {
        PlaySoundEffect(sndEdgeOfBoard);
        if (left) SpeakEmptySquaresLeft();
        else SpeakEmptySquaresRight();
    } else {
        MoveActiveSquareTo(Game.G.ActiveSquare + (left ? -1 : 1));
    }
}

void LetterCraftWindow::SpeakActiveSquare() {
    if (!GameInProgress()) return;
    const int sq = Game.G.ActiveSquare;
    const char c = Game.G.square(sq);
    // A blank gets its own sound or word first and then the number, while a letter and its square
    // are spoken as one text.
    if (c == ' ') {
        PlaySoundOrSay(sndEmptyTile, "Blank.");
        SayText(QStringLiteral("%1.").arg(sq));
    } else {
        SayText(QStringLiteral("%1. %2.").arg(QChar(c)).arg(sq));
    }
}

void LetterCraftWindow::SpellActiveLetter() {
    const int sq = Game.G.ActiveSquare;
    SayText(Q(SpellPhonetic(Game.G.square(sq), profile().spell)) + QStringLiteral(". %1.").arg(sq));
}

void LetterCraftWindow::SpeakEmptySquaresLeft() {
    // l is the square of the first letter, counted from 1, so l - 1 squares are free: with l = 4
    // there are three. An empty board gives 0 and must be tested first, or it would be announced
    // as -1.
    const auto [l, r] = FindPartialWordEnds(Game.G.Board);
    if (l == 0) SayText(QStringLiteral("The board is empty. All %1 squares are available for play.").arg(kBoardSize));
    else if (l == 1) SayText("There are no empty squares at the left end of the board.");
    else if (l == 2) SayText("There is one empty square at the left end of the board.");
    else SayText(QStringLiteral("There are %1 empty squares at the left end of the board.").arg(l - 1));
}

void LetterCraftWindow::SpeakEmptySquaresRight() {
    // The last letter stands on r, which leaves kBoardSize - r squares. The empty board is again
    // recognised by l being 0.
    const auto [l, r] = FindPartialWordEnds(Game.G.Board);
    if (l == 0) SayText(QStringLiteral("The board is empty. All %1 squares are available for play.").arg(kBoardSize));
    else if (r == kBoardSize) SayText("There are no empty squares at the right end of the board.");
    else if (r == kBoardSize - 1) SayText("There is one empty square at the right end of the board.");
    else SayText(QStringLiteral("There are %1 empty squares at the right end of the board.").arg(kBoardSize - r));
}

void LetterCraftWindow::SpeakLetters(const std::string& word, const QString& lead, bool phonetic, bool count) {
    // Without a count the letters are spoken singly, waiting after each but the last, so the
    // player can type on while the last one sounds. The lead text and phonetic spelling apply just
    // to the counted form.
    if (!count) {
        // A name or word read back letter by letter after a Backspace.
        for (std::size_t i = 0; i < word.size(); ++i) {
            const QString l(QChar(word[i]));
            if (i + 1 < word.size()) SayTextAndWait(l);
            else SayText(l);
        }
        return;
    }
    QString text = lead;
    for (char c : word) text += (phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + ". ";
    if (count) text += word.size() == 1 ? QStringLiteral("1 letter. ") : QStringLiteral("%1 letters. ").arg(word.size());
    SayText(text);
}

void LetterCraftWindow::SpeakPartialWord(ShiftState shift) {
    const auto f = Player1Form(GameState());
    // During a challenge the word of interest is the one being named, not the letters on the
    // board.
    const bool challenged = f == gs_Player1Challenge || f == gs_Player1ChallengeUnknown;
    const std::string word = challenged ? Game.G.WordInMind : Game.PartialWord();
    if (word.empty()) {
        SayText("No letters have been played yet.");
        return;
    }
    if (shift == ssAlt) SayText(Q(word));
    else SpeakLetters(word, {}, shift == ssShift, true);
}

void LetterCraftWindow::SpeakLastWord(ShiftState shift) {
    const std::string& w = Game.G.LastWord;
    if (w.empty()) {
        SayText("No word has yet been completed.");
        return;
    }
    if (shift == ssAlt) {
        SayText(QStringLiteral("Last word was: ") + Q(w));
        return;
    }
    QString text = QStringLiteral("Last word was: ");
    // Letters are joined with a stop after each so that they are spoken one by one. The Alt form
    // above hands over the whole word instead.
    for (char c : w) text += (shift == ssShift ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + ". ";
    SayText(text);
}

// ---- files --------------------------------------------------------------------------------------------------

void LetterCraftWindow::SaveGame() {
    const auto s = GameState();
    if (s == gs_None) {
        SayTextAndWait("Save is not active when a game is not in progress.");
    } else if (s == gs_GameOver) {
        SayTextAndWait("Save is not active when the game is over.");
    } else if (s == gs_Player1Turn || s == gs_Player2Turn) {
        RecordBuffer rec = NewSavedGameRecord();
        // RezoomGame reads from this same offset, so the two must change together.
        Game.G.write(rec, kGameRecordOffset);
        SaveGameRecord(std::move(rec));
    }
}

// Loads into a local copy first. The running record is replaced once the data has been read and a
// needed word list is known to be there, so a refusal leaves everything as it was.
void LetterCraftWindow::RezoomGame() {
    const auto rec = RezoomRecord(!GameInProgress(), sndIllegalAction);
    if (!rec) return;
    const auto g = TGameRecord::read(*rec, kGameRecordOffset);
    if (!g) return;  // the format's check read it already
    // A game with the computer cannot go on without its word list.
    if ((g->player(1).computer() || g->player(2).computer()) && !ComputerReady()) {
        SpeakStatePrompt();
        return;
    }
    Game.G = *g;
    // The state is restored first and the dictionary, display and speech follow by hand, in an
    // order that needs the loaded record: the dictionary uses its skill level and the prompt its
    // names.
    SetGameStateDirectly(g->GameState);
    BuildComputerDictionary();
    UpdateDisplay();
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    SpeakStatePrompt();
    // Marks this game as having a saved copy, so that ending it later also deals with that copy.
    // Nothing has been changed since it was read, so quitting asks no question.
    InSavedFile = true;
    ChangedSinceSaved = false;
    // At the computer's turn it moves at once.
    const int n = PlayerIndexFromGameState(GameState());
    if (!Human(n)) StartComputerTurn();
}

// ---- statistics ----------------------------------------------------------------------------------------------

void LetterCraftWindow::FillStatisticsList() {
    std::vector<std::pair<std::string, int>> entries;
    // Sorting by name breaks the link between row and slot, so the slot number travels with the
    // item. With ZOE in slot 1 and ANN in slot 2, the rows are ANN (2) and ZOE (1).
    for (int s = 1; s <= GameOptions.StatisticsCount; ++s) entries.emplace_back(GameOptions.slot(s).Name, s);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    lstPlayerNames->clear();
    for (const auto& [name, slot] : entries) {
        auto* item = new QListWidgetItem(Q(name));
        item->setData(Qt::UserRole, slot);
        lstPlayerNames->addItem(item);
    }
}

int LetterCraftWindow::SelectedSlot() const {
    const QListWidgetItem* item = lstPlayerNames->currentItem();
    // Slots count from 1, so 0 can stand for no selection; callers test for it before using the
    // number.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void LetterCraftWindow::ShowPlayerStatistics() {
    if (GameOptions.StatisticsCount == 0) {
        SayTextAndWait("No player statistics have yet been recorded.");
        return;
    }
    // The list is filled and its first row selected before the state is entered, because the
    // spoken prompt ends with the selected name.
    FillStatisticsList();
    lstPlayerNames->selectIndex(0);
    lstPlayerNames->show();
    // Brings the list in front of the word panel, which lies in the same place.
    lstPlayerNames->raise();
    lstPlayerNames->setFocus();
    SetGameState(gs_PlayerStatistics);
}

void LetterCraftWindow::SpeakSelectedName(bool prompt) {
    if (prompt) SpeakStatePrompt();
    else SayText(lstPlayerNames->selectedWord());
}

// Gets keys straight from FormKeyUp, so keys that work elsewhere must be handled here if they are
// to work at all. R and D have meanings of their own in this mode.
void LetterCraftWindow::StatisticsKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone;
    switch (ev.key) {
        case VK_RETURN:
            // With nothing selected the slot is 0 and the key does nothing.
            if (const int s = SelectedSlot()) SayText(Q(GameOptions.slot(s).Report()));
            return;
        case VK_ESCAPE:
            lstPlayerNames->hide();
            // The list had the keyboard, so the window takes it back before the earlier state is
            // entered again through the timer, which lets that state speak its prompt.
            setFocus();
            ScheduleState(PreviousState());
            return;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            lstPlayerNames->moveByKey(ev.key);
            lstPlayerNames->selectIndex(lstPlayerNames->selectedIndex());
            SpeakSelectedName(false);
            return;
        case VK_DELETE:
        case 'D': DeleteSelectedRecord(); return;
        case 'R':
            if (const int s = SelectedSlot()) {
                GameOptions.ResetStatisticsRecord(s);
                // The name is still in the slot after the reset: only the figures go, and the row
                // stays in the list.
                SayText(Q(GameOptions.slot(s).Name) + QStringLiteral("'s statistics have been reset to zero."));
                SaveOptionsReported();
            }
            return;
        case 'M': {
            ToggleWindowSize();
            const int h = lstPlayerNames->sizeHintForRow(0) > 0 ? lstPlayerNames->sizeHintForRow(0) : 20;
            for (int i = 0; i < lstPlayerNames->count(); ++i)
                lstPlayerNames->item(i)->setSizeHint(QSize(lstPlayerNames->item(i)->sizeHint().width(), h * 2));
            return;
        }
        case VK_F2:
            if (none) {
                if (!LastSpokenText.isEmpty()) RepeatLastText();
            } else if (ev.shift == ssShift) {
                SpeakStatePrompt();
            }
            return;
        default: return;
    }
}

void LetterCraftWindow::DeleteSelectedRecord() {
    const int s = SelectedSlot();
    if (s == 0) return;
    // Position and name are read before the deletion and the refill, which clears the list and
    // with it the selection.
    const int position = lstPlayerNames->selectedIndex();
    const QString name = Q(GameOptions.slot(s).Name);
    GameOptions.DeleteStatisticsRecord(s);
    SaveOptionsReported();
    // Rebuilt from the records rather than by removing one row, since the slot numbers stored in
    // the remaining rows may no longer match after a deletion.
    FillStatisticsList();
    ProcessMessages();
    SayTextAndWait(name + QStringLiteral("'s statistics record has been deleted."));
    if (GameOptions.StatisticsCount == 0) {
        SayTextAndWait("No player statistics records remain.");
        // With no record left there is nothing to manage, so the mode closes in the same way as
        // with Escape.
        lstPlayerNames->hide();
        setFocus();
        ScheduleState(PreviousState());
        return;
    }
    // Selects the row that moved up into the gap, or the new last row: after deleting row 2 of 0
    // to 2, two rows remain and min(2, 1) picks row 1.
    lstPlayerNames->selectIndex(std::min(position, lstPlayerNames->count() - 1));
    lstPlayerNames->setFocus();
    ProcessMessages();
    SayText(lstPlayerNames->selectedWord() + QLatin1Char('.'));
}

// ---- help ----------------------------------------------------------------------------------------------------

QString LetterCraftWindow::KeyHelp(int key) {
    // Keys without an entry return an empty text. Wording here has to be kept in step with the key
    // handlers above, since many keys mean one thing in a game and another in the statistics.
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit Backspace when in name entry mode to backspace over the last letter entered.");
        case VK_RETURN:
            return QStringLiteral("Hit Enter while in name entry mode to terminate a name entry. Hit Enter while "
                                  "managing statistics, to hear the statistics of the selected player. ");
        case VK_ESCAPE:
            return QStringLiteral("Hit Escape while in name entry mode to cancel name entry mode. Hit Escape during a "
                                  "game to pass the turn to the other player instead of claiming the current word. "
                                  "Hit Escape while in manage statistics mode, to exit manage statistics and return "
                                  "to the game. ");
        case VK_SPACE: return QStringLiteral("Hit the space bar during play, to play a letter to the board. ");
        case VK_PRIOR:
            return QStringLiteral("Hit page up while managing statistics, to move up the player list a page at a "
                                  "time. ");
        case VK_NEXT:
            return QStringLiteral("Hit page down while managing statistics, to move down the player list a page at a "
                                  "time. ");
        case VK_END:
            return QStringLiteral("Hit the End key to move the active cell to the right-most end of the partial word. "
                                  "Hit the End key while managing statistics, to move to the last entry of the player "
                                  "list. ");
        case VK_HOME:
            return QStringLiteral("Hit the Home key to move the active cell to the left-most end of the partial word. "
                                  "Hit the Home key while managing statistics, to move to the first entry of the "
                                  "player list. ");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow to move the active cell towards the left of the partial word. "
                                  "Hit Shift left arrow to shift the active cell to the leftmost extremity of the "
                                  "partial word. Hit the left arrow while managing statistics, to move up the player "
                                  "list. ");
        case VK_UP: return QStringLiteral("Hit the up arrow while managing statistics, to move up the player list. ");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow to move the active cell towards the right of the partial word. "
                                  "Hit Shift right arrow to shift the active cell to the rightmost extremity of the "
                                  "partial word. Hit the right arrow while managing statistics, to move down the "
                                  "player list. ");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow while managing statistics, to move down the player list. ");
        case VK_DELETE:
            return QStringLiteral("Hit the Delete key while managing statistics, to delete the statistics record of "
                                  "the selected player. You can also use the D key to perform this function. ");
        case 'A':
            return QStringLiteral("Hit the A. key during a game, to hear the active letter. Hit Shift A. to hear the "
                                  "active letter spoken phonetically.");
        case 'C':
            return QStringLiteral("Hit the C key during a game, to claim the current partial word, when the length of "
                                  "the partial word is 4 letters or longer. ");
        case 'D':
            return QStringLiteral("Hit the D key while managing statistics, to delete the statistics record of the "
                                  "selected player. You can also use the Delete key to perform this function. ");
        case 'E': return QStringLiteral("Hit the E key during a game, to end that game prematurely.");
        case 'M':
            return QStringLiteral("Hit the M key, to toggle the game window between normalized and maximized.");
        case 'N':
            return QStringLiteral("Hit the N key, to start a new game. Hit Shift N to start a new game with the latest "
                                  "default players.");
        case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
        case 'R':
            return QStringLiteral("Hit the R key when not playing a game, to resume a previously saved game. Hit the R "
                                  "key while managing statistics, to reset the statistics of the selected player to "
                                  "zero. ");
        case 'S':
            return QStringLiteral("Hit the S key during a game, to save the current game to your hard drive.");
        case 'X': return QStringLiteral("Hit the X key during a game, to challenge the current partial word. ");
        case VK_F1: return QStringLiteral("Hit F 1 to display the KV Word Builder reference manual.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next. ");
        case VK_F3:
            return QStringLiteral("Hit F 3 during a game, to hear the letters of the current partial word from left "
                                  "to right. Hit Shift F 3 to hear the letters of the current partial word using the "
                                  "International Phonetic Alphabet. Hit Alt F 3 to hear the current partial word.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to hear the letters of the last word claimed or challenged. Hit Shift F 4 "
                                  "to hear the letters of the last word claimed or challenged, using the "
                                  "International Phonetic Alphabet. Hit Alt F 4 to hear the last word claimed or "
                                  "challenged.");
        case VK_F5: return QStringLiteral("Hit F 5 during a game, to hear the scores so far. ");
        case VK_F6:
        case VK_F8:
        // These keys do the same in the shared program frame, so their text comes from there and
        // not from this switch.
        case VK_F9: return Q(std::string(ShellKeyHelpText(key)));
        case VK_F7:
            return QStringLiteral("Hit F 7 to manage player statistics. When in manage statistics mode, you can hear "
                                  "the statistics of the selected player by hitting Enter. You can reset the "
                                  "statistics of the selected player to zero, by hitting the R key. You can delete "
                                  "the statistics record of the selected player from the statistics data base, by "
                                  "hitting the D key or the Delete key. Hit Escape to exit manage statistics mode and "
                                  "return to the game. ");
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to "
                                  "toggle the Color Scheme option between black on white, and white on black.");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the current setting of the Computer Skill Level option. Hit F 11 "
                                  "again to cycle through the Computer Skill Level settings.");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off.");
        default: return {};
    }
}

}  // namespace korvane::lettercraft
