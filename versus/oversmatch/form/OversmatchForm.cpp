/*
 * Turns key presses into cricket match actions, spoken text and scoreboard updates. The form owns
 * a Match and is also its host: Match calls back for speech, crowd sound, redraws and timers,
 * while the form forwards keys and timer ticks to it. A released key goes through Ctrl help, the
 * review wait, the keys of the current state and finally the general keys, and the first stage
 * that takes it ends the search. Scoring style and background noise live in Match while the
 * program runs, are loaded into it from the options record and are collected from it again on
 * saving.
 */
#include "OversmatchForm.h"

#include <QMessageBox>

#include "KeyHelp.h"
#include "ShellFields.h"
#include "TeamBuilderForm.h"
#include "platform/ProgramFolder.h"

namespace korvane::oversmatch {

namespace {

// The program's texts are 8-bit strings: team and player names come from
// the team files byte for byte.
QString Q(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

constexpr const char* kGameName = "Vovive 20 Zezavur";
// Both LoadOptions and SaveOptions use this name, so the record written is the one read at the
// next start.
constexpr const char* kOptionsFile = "JYKO.opt";
constexpr const char* kTeamBuilderHelp = "Help/JYKOTBHelp.htm";

// The range tests rest on the numeric order of the gs_ values. A state inserted between
// gs_ChoosingBowler and gs_AnnouncingResult gets F3 and F4 without any change here, and moving an
// end point changes which states have them.
bool StatesWithReadouts(int s) {  // F3 and F4
    return (s >= gs_ChoosingBowler && s <= gs_AnnouncingResult) || (s >= gs_ChoosingSavedGame && s <= gs_ConfirmQuit);
}
// Takes just the two ends of the second range in StatesWithReadouts. A state numbered strictly
// between gs_ChoosingSavedGame and gs_ConfirmQuit therefore answers F3 and F4 but not F5.
bool StatesWithBatsmenIn(int s) {  // F5
    return (s >= gs_ChoosingBowler && s <= gs_AnnouncingResult) || s == gs_ChoosingSavedGame || s == gs_ConfirmQuit;
}
// States whose keys are offered to a state handler before the general keys. A state left out of
// this list never has its keys passed to Match.HandleStateKey. gs_ReviewWait is absent because
// HandleKeyUp deals with it earlier.
bool StatesWithStateKeys(int s) {
    switch (s) {
    case gs_ChoosingFirstTeam:
    case gs_ChoosingSecondTeam:
    case gs_ChoosingController:
    case gs_CallingToss:
    case gs_ChoosingBatOrBowl:
    case gs_ChoosingBowler:
    case gs_ReadyToBowl:
    case gs_ChoosingStroke:
    case gs_ChoosingRun:
    case gs_StartingSecondInnings:
    case gs_AnnouncingResult:
    case gs_ReadingBatsmen:
    case gs_ReadingBowlers:
    case gs_ChoosingSavedGame:
    case gs_ConfirmQuit: return true;
    default: return false;
    }
}

}  // namespace

// Match receives this form as its host before the body has run, so board_ is not set yet: nothing
// called during Match's construction may reach Refresh, which uses board_.
TfrmMain::TfrmMain(QWidget* parent)
    : ShellWindow("oversmatch", parent),
      Match(*this, ProgramRandom(), ProgramFile("Teams"), ProgramFile("Saved games")) {
    SetGameName(QString::fromLatin1(kGameName));
    setWindowTitle(QStringLiteral("Korvane Vovive 20 Zezavur"));
    board_ = new Scoreboard(this);
    setCentralWidget(board_);
    ContentPanel = board_;
    resize(kMainWidth, kMainHeight);
    // The ids kept here are what TwoPressToggle is later asked about. Their keys, F7 and F9
    // without a modifier, are the same ones that lead to the two toggle methods in
    // HandleGeneralKey.
    tgAustralian_ = Marks().add(VK_F7, ssNone);
    tgBackground_ = Marks().add(VK_F9, ssNone);
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The callbacks only say what happens on a tick. This first timer is started in FormCreate;
    // Match reaches the other three through timer().
    tmrStart.setOnTimer([this] { Match.Start(); });
    GreetBeforeFirstKey(tmrStart);
    tmrStartGame.setOnTimer([this] { Match.OnStartGameTimer(); });
    tmrEndInnings.setOnTimer([this] { Match.OnEndInningsTimer(); });
    tmrDRSWait.setOnTimer([this] { Match.OnReviewTimer(); });
    // The T key calls through this member and not ShowTeamBuilder directly, so another action can
    // be put in its place without touching the key handling.
    OpenTeamBuilder = [this] { ShowTeamBuilder(); };
}

// Gives Match a reference to the form's own timer, not a copy, so starting or stopping it acts on
// the timer wired up in the constructor.
GameTimer& TfrmMain::timer(MatchTimer t) {
    switch (t) {
    case MatchTimer::StartGame: return tmrStartGame;
    case MatchTimer::EndInnings: return tmrEndInnings;
    case MatchTimer::ReviewWait: break;
    }
    // ReviewWait breaks out of the switch to arrive here, which gives the function a return value
    // on every path.
    return tmrDRSWait;
}

// ---- options ----------------------------------------------------------------------

void TfrmMain::LoadOptions() {
    // Missing, short or holding what this program cannot write: a new record
    // with the defaults, written at once.
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
    // From here on Match holds the working values of these two switches. A change made to
    // GameOptions alone would have no effect on play and would be overwritten by the next
    // SaveOptions.
    Match.australianScoring = GameOptions.AustralianScoring != 0;
    Match.atmosphereOn = GameOptions.AtmosphereOn != 0;
    Match.verbose = Options.verboseOn();
}

// Collects the switches from Match, turns them into a record and then lays the shell's fields over
// it. WriteShellFields has to follow write(), since it changes the finished record: the shell
// settings saved are those in Options and Window, not the ones GameOptions was loaded with.
WriteResult TfrmMain::SaveOptions() {
    GameOptions.AustralianScoring = Match.australianScoring ? 1 : 0;
    GameOptions.AtmosphereOn = Match.atmosphereOn ? 1 : 0;
    RecordBuffer record = GameOptions.write();
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// gs_Welcome counts as no game here, whereas the idle test in HandleGeneralKey leaves it out.
// During the welcome N, R and T are therefore refused although this returns false.
bool TfrmMain::GameInProgress() const {
    const int s = Match.State();
    return s != gs_None && s != gs_Welcome && s != gs_GameOver;
}

// The board is filled before the start timer runs, so the window already shows a scoreboard when
// Match.Start is called.
void TfrmMain::FormCreate() {
    Refresh();
    tmrStart.start();
}

void TfrmMain::WindowRescaled(int, int) { Refresh(); }

// ---- host ---------------------------------------------------------------------------

void TfrmMain::Say(const std::string& text) { SayText(Q(text)); }

void TfrmMain::SayAndWait(const std::string& text) { SayTextAndWait(Q(text)); }

// Does not look at atmosphereOn; the caller has to check it, as ToggleBackgroundNoise does.
void TfrmMain::StartCrowd() { PlayLoopedWave(0); }

// Fetches the whole scoreboard from Match each time, so any change in Match can be shown by
// calling this, with no record of what changed.
void TfrmMain::Refresh() { board_->RefreshScoreboard(Match.Scoreboard()); }

// ---- keys ---------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& key) { HandleKeyUp(key); }

// The order of the tests decides what a key means. Ctrl help comes first, so asking about a key
// never performs its action, and state keys come before general ones because letters are shared: N
// declines a run when prompted, but starts a new game when none is being played.
void TfrmMain::HandleKeyUp(const KeyEvent& key) {
    if (key.isModifier()) return;
    // The verbose setting belongs to Options, and Match works from a copy. Renewing it on each key
    // keeps the two equal even if the setting was changed elsewhere.
    Match.verbose = Options.verboseOn();
    // The comparison is exact: Ctrl together with Shift or Alt is not a help request and carries
    // on as an ordinary key.
    if (key.shift == ssCtrl) {
        StopSpeech();
        SayText(KeyHelpText(key.key));
        return;
    }
    if (key.is(VK_F11, ssCtrl | ssAlt | ssShift))
        QMessageBox::information(this, windowTitle(), QStringLiteral("Game.State = %1").arg(Match.State()));
    // Read after the message box above, not before it. The box runs its own event loop, so a timer
    // can move the match to another state while it is open.
    const int s = Match.State();
    // While a review can be asked for, D is passed on and other keys are dropped, so Q, N or the
    // function keys cannot change the state under the running timer.
    if (s == gs_ReviewWait) {
        if (key.is('D')) Match.ReviewKey();
        return;
    }
    if (StatesWithStateKeys(s)) {
        // The quit question is answered by the form, since quitting is its job. A key that the
        // handler declines still goes on to the general keys, so F1 works while a prompt is
        // waiting.
        if (s == gs_ConfirmQuit ? HandleConfirmQuitKey(key) : Match.HandleStateKey(key)) return;
    }
    HandleGeneralKey(key);
}

// Returns true when the key has been dealt with, which includes ignoring it: Shift+Q is swallowed,
// so it neither quits nor reaches the general keys. Keys other than Q and Escape are declined.
bool TfrmMain::HandleConfirmQuitKey(const KeyEvent& key) {
    if (key.key != 'Q' && key.key != VK_ESCAPE) return false;
    if (key.shift != ssNone) return true;
    if (key.key == 'Q') {
        Quit();
        return true;
    }
    // Waits for the message to end before the earlier state returns, so that anything spoken by
    // that state does not cut it short.
    SayTextAndWait(QStringLiteral("Quit program cancelled. Continue playing."));
    Match.ReturnToPreviousState();
    return true;
}

// A result of true means that the key belongs here, even if the present state gave it nothing to
// do; false means an unknown key or a modifier it does not take.
bool TfrmMain::HandleGeneralKey(const KeyEvent& key) {
    const int s = Match.State();
    const bool idle = s == gs_None || s == gs_GameOver;
    const ShiftState sh = key.shift;
    switch (key.key) {
    case 'M':
        if (sh != ssNone) return false;
        ToggleWindowSize();
        return true;
    case 'N':
        if (sh != ssNone) return false;
        if (idle)
            Match.StartNewMatch();
        else
            SayText(QStringLiteral("You cannot start a new game while you are already playing a game."));
        return true;
    case 'Q':
        if (sh != ssNone) return false;
        // During a match the first Q only raises the question by entering gs_ConfirmQuit. The
        // second Q is then caught by HandleConfirmQuitKey, which quits.
        if (idle || s == gs_ConfirmQuit)
            Quit();
        else
            Match.SetGameState(gs_ConfirmQuit);
        return true;
    case 'R':
        if (sh != ssNone) return false;
        if (idle) {
            Match.ChooseSavedGame();
        } else {
            // The refusal is spoken to its end first, because the prompt that follows would
            // otherwise compete with it.
            SayTextAndWait(QStringLiteral("You cannot rezoom a game while a game is in progress."));
            Match.SpeakStatePrompt();
        }
        return true;
    case 'S':
        if (sh != ssNone) return false;
        // No state is tested here, so Match.SaveGame is called in whatever state the general keys
        // are reached and has to decide for itself.
        Match.SaveGame();
        return true;
    case 'T':
        if (sh != ssNone) return false;
        if (idle)
            OpenTeamBuilder();
        else
            SayText(QStringLiteral("The Team Builder cannot be used while a game is in progress."));
        return true;
    case 'W':
        if (sh != ssNone) return false;
        // A required score exists only once the second side is batting. In the first innings, or
        // in another state, W is accepted silently.
        if ((s == gs_ReadyToBowl || s == gs_ChoosingStroke) && Match.Game.Innings == 2)
            SayText(Q(Match.RequiredReadout()));
        return true;
    case VK_F1:
        if (sh == ssNone) ShowHelpFile();
        else if (sh == ssShift) ShowHelpFile(QString::fromLatin1(kTeamBuilderHelp));
        else return false;
        return true;
    case VK_F2:
        if (sh == ssNone) RepeatLastText();
        else if (sh == ssShift) Match.SpeakStatePrompt();
        else return false;
        return true;
    case VK_F3:
        if (sh != ssNone && sh != ssShift) return false;
        // Reading the board is a state of its own, not a single announcement. Both reading states
        // are listed in StatesWithStateKeys, so the keys that follow go to Match first.
        if (StatesWithReadouts(s)) Match.SetGameState(sh == ssNone ? gs_ReadingBatsmen : gs_ReadingBowlers);
        return true;
    case VK_F4:
        if (sh != ssNone && sh != ssShift) return false;
        if (StatesWithReadouts(s)) {
            if (sh == ssNone)
                SayTextAndWait(Q(Match.BattingSummary()));
            else
                SayText(Q(Match.FieldingSummary()));
        }
        return true;
    case VK_F5:
        if (sh != ssNone && sh != ssShift && sh != ssAlt) return false;
        if (StatesWithBatsmenIn(s)) {
            if (sh == ssNone) Match.SpeakBatsmenIn();
            else if (sh == ssShift) SayText(Q(Match.AppealsLeftText()));
            else SayText(Q(Match.ControllersText()));
        }
        return true;
    case VK_F6:
        if (sh == ssNone) ShowCredits();
        else if (sh == ssShift) SayText(QStringLiteral("This is Korvane Vovive 20 Zezavur version 1.0"));
        else return false;
        return true;
    case VK_F7:
        if (sh == ssNone) {
            ToggleAustralianScoring();
        } else if (sh == ssShift) {
            if (s == gs_GameOver)
                Match.AnnounceResult();
            else
                SayText(QStringLiteral("You cannot announce the final result until the match is over."));
        } else {
            return false;
        }
        return true;
    case VK_F8:
        if (sh == ssNone) DecreaseVoiceRate();
        else if (sh == ssShift) IncreaseVoiceRate();
        else return false;
        return true;
    case VK_F9:
        if (sh == ssNone) ToggleBackgroundNoise();
        else if (sh == ssShift) ToggleSoundEffects();
        else return false;
        return true;
    case VK_F12:
        if (sh != ssNone && sh != ssAlt) return false;
        ToggleVerbose();
        // HandleKeyUp made its copy before this toggle, so without a second one Match would keep
        // the old setting until the next key.
        Match.verbose = Options.verboseOn();
        return true;
    default: return false;
    }
}

// Speaks the setting on every press but flips it only when TwoPressToggle agrees. With scoring
// off, a first F7 says it is off; a second one flips it and says it is on, because the text is
// chosen after the flip.
void TfrmMain::ToggleAustralianScoring() {
    if (TwoPressToggle(tgAustralian_)) {
        Match.australianScoring = !Match.australianScoring;
        // Must follow the flip, since SaveOptions takes the value from Match.
        SaveOptionsReported();
        Refresh();
    }
    SayText(Match.australianScoring ? QStringLiteral("Australian scoring is on.")
                                    : QStringLiteral("Australian scoring is off."));
}

void TfrmMain::ToggleBackgroundNoise() {
    if (TwoPressToggle(tgBackground_)) {
        Match.atmosphereOn = !Match.atmosphereOn;
        SaveOptionsReported();
        // Switching off stops the sound in any state, but switching on starts it only during a
        // match; otherwise the crowd would be heard with no game being played.
        if (!Match.atmosphereOn)
            StopLoopedWave();
        else if (Match.InMatch())
            StartCrowd();
    }
    SayText(Match.atmosphereOn ? QStringLiteral("Background noise is on.")
                               : QStringLiteral("Background noise is off."));
}

void TfrmMain::ShowTeamBuilder() {
    {
        // Edits the same Teams folder that Match was given in the constructor. The inner braces
        // destroy the dialog before the main window speaks again.
        TfrmTeamBuilder builder(*this, ProgramFile("Teams"));
        builder.exec();
    }
    SayTextAndWait(QStringLiteral("You are back in the main game window. "));
    Match.SpeakStatePrompt();
}

// Looks at the key alone, because Ctrl is already held to ask for help. One text must therefore
// cover the plain, Shift and Alt uses of a key, and has to be kept in step by hand with
// HandleGeneralKey and the state keys.
QString TfrmMain::KeyHelpText(int key) const {
    switch (key) {
    case VK_RETURN:
        return QStringLiteral("Hit the Enter key to bowl each ball of each over. Also hit Enter to start the second "
                              "innings, and to announce the final result at the end of the match.");
    case VK_SPACE:
        return QStringLiteral("Hit the space bar to select from various lists, such as saved games, team lists, "
                              "bowlers, and so on.");
    case VK_LEFT:
    case VK_RIGHT:
        return QStringLiteral("Hit the left or right arrow to swap panes when reading batsmen or bowlers information "
                              "from the scoreboard. ");
    case VK_UP: return QStringLiteral("Hit the up arrow to scroll up through various lists to make a selection. ");
    case VK_DOWN:
        return QStringLiteral("Hit the down arrow to scroll down through various lists to make a selection. ");
    case 'A':
        return QStringLiteral("Hit the A. key when prompted during a game, to play an aggressive stroke. Hit the A. "
                              "key when prompted at the start of a game, to elect to bat first. ");
    case 'B': return QStringLiteral("Hit the B key when prompted at the start of a game, to elect to bowl first. ");
    case 'C':
        return QStringLiteral("Hit the C key when prompted at the start of a game, to allow the computer to control "
                              "the second team. Hit the C key when prompted during a game, to play a conservative "
                              "stroke. ");
    case 'D':
        return QStringLiteral("Hit the D key when a batsman is declared out, to invoke the decision review system. You "
                              "can only do this if you have D.R.S. appeals remaining. ");
    case 'H':
        return QStringLiteral("Hit the H key when prompted at the start of a game, to call heads during the coin toss. "
                              "Hit the H key when prompted at the start of a game, to allow a human to control the "
                              "second team. ");
    case 'M': return QStringLiteral("Hit the M key, to toggle the game window between normalized and maximized. ");
    case 'N':
        return QStringLiteral("Hit the N key, when not playing a game, to start a new game. Hit the N key when prompted "
                              "during a game, to elect not to run.");
    case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
    case 'R': return QStringLiteral("Hit the R key when not playing a game, to rezoom a previously saved game.");
    // This text comes from a shared helper and is decoded as UTF-8, unlike the match texts, which
    // pass through Q as Latin-1.
    case 'S': return QString::fromUtf8(CommonKeyHelpText(key));
    case 'T':
        return QStringLiteral("Hit the T key when not playing a game, to invoke the Team Builder application which "
                              "allows you to create and edit your teams. Hit the T key when prompted at the start of a "
                              "game, to call tails during the coin toss. ");
    case 'W':
        return QStringLiteral("Hit the W key during the second innings to announce runs and balls required by the "
                              "chasing team.");
    case 'Y':
        return QStringLiteral("Hit the Y key when prompted during a game, to elect to run when the batsman edges the "
                              "ball.");
    case VK_F1:
        return QStringLiteral("Hit F 1 to display the KV Vovive 20 Zezavur reference manual. Hit Shift F 1 to display "
                              "the Team Builder reference manual.");
    case VK_F2: return QString::fromUtf8(CommonKeyHelpText(key));
    case VK_F3:
        return QStringLiteral("Hit F 3 while playing a match, to read the batter information from the scoreboard. Hit "
                              "Shift F 3 while playing a match, to read the bowler information from the scoreboard. ");
    case VK_F4:
        return QStringLiteral("Hit F 4 while playing a match, to read the miscellaneous information from the left pane "
                              "of the scoreboard. Hit Shift F 4 while playing a match, to read the miscellaneous "
                              "information from the right pane of the scoreboard.");
    case VK_F5:
        return QStringLiteral("Hit F 5 while playing a match, to find out the names of the batsmen who are currently "
                              "in, and the over count. Hit Shift F 5 while playing a match, to find out how many D R S "
                              "appeals the current batting team has left. Hit Alt F 5 while playing a match to find "
                              "out who controls each team, human or computer.");
    case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F7:
        return QStringLiteral("Hit F 7 to hear the current setting of the Australian scoring option.Hit F 7 again to "
                              "toggle the option on and off. Hit Shift F 7 after a match has finished, to hear the "
                              "final result. ");
    case VK_F8: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F9:
        return QStringLiteral("Hit F 9 to hear the current setting of the background noise option. Hit F 9 again to "
                              "toggle the background noise on and off. Hit Shift F 9 to hear the current setting of "
                              "the sound effects option. Hit Shift F 9 again to toggle the sound effects option on "
                              "and off. ");
    case VK_F12:
        return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle "
                              "the Verbose option on and off. ");
    // Every key without a case ends here, so Ctrl with any key gets a spoken answer. The verbose
    // setting only decides whether the program is named in it.
    default:
        return Options.verboseOn() ? QStringLiteral("Not used by KV Vovive 20 Zezavur.") : QStringLiteral("Not used.");
    }
}

}  // namespace korvane::oversmatch
