/*
 * Drives the anagram game's window: it turns keys into calls on the Game model, speaks the outcome
 * and redraws the letter panels and captions. The game state decides what a key means, which
 * prompt is spoken and whether anything is drawn. SetGameState runs the entry actions in
 * OnEnterState, while SetGameStateDirectly is used where those actions would speak or score a
 * second time. Four timers carry play across its pauses: the next jumble, the end of a round,
 * judging a typed solution and recording a finished game. Options with statistics and the saved
 * game live in two separate files.
 */
#include "AnagramWindow.h"

#include <QFont>
#include <QPalette>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace korvane::anagrammer {

namespace {

// Client size in pixels, which the fixed caption rectangles below are laid out for: the right-hand
// captions end at 592 (402 + 190 and 302 + 290), leaving the same 8 pixels as on the left, and the
// bottom row ends at 252 (216 + 36).
constexpr int kClientWidth = 600;
constexpr int kClientHeight = 261;
constexpr const char* kOptionsFile = "YEL.opt";
constexpr const char* kDictionaryFile = "YEL.dic";

// Converts the model's std::string text, read as UTF-8, for the Qt calls.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function because its result is passed to the GameFrame base, which is constructed before
// any member of AnagramWindow exists.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Anagrammer");
    s.savedGame = AnagramSavedGame();
    // The toggles' pending marks are cleared before the Ctrl+key help.
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Anagrammer version 1.0");
    return s;
}

}  // namespace

// Builds the widgets and connects the timers, but reads no file and speaks nothing; options and
// the word list are loaded later by LoadOptions and FormCreate.
AnagramWindow::AnagramWindow(QWidget* parent) : GameFrame("anagrammer", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Anagrammer"));
    pnlMain_ = new QWidget(this);
    pnlMain_->setObjectName(QStringLiteral("pnlMain"));
    pnlMain_->resize(kClientWidth, kClientHeight);
    setCentralWidget(pnlMain_);
    resize(kClientWidth, kClientHeight);

    QFont letters(QStringLiteral("Times New Roman"));
    letters.setBold(true);
    letters.setPixelSize(48);
    // Nine panels, the longest word length. A shorter jumble shows the first WordLength of them.
    JumblePanels = std::make_unique<words::LetterPanelRow>(pnlMain_, QStringLiteral("Panel"), 1, 9, QPoint(14, 46),
                                                           60, 64, letters);
    // The entry row lies below the jumble row and takes its numbers from 10, after the nine of the
    // first row, so the two rows' numbers do not overlap.
    EntryPanels = std::make_unique<words::LetterPanelRow>(pnlMain_, QStringLiteral("Panel"), 10, 9, QPoint(14, 114),
                                                          60, 64, letters);
    QFont captions(QStringLiteral("Times New Roman"));
    captions.setBold(true);
    captions.setPixelSize(27);
    // Makes one caption label. The parent panel owns it, so the plain pointers kept in the members
    // need no delete. A child label does not fill its background by default, so the scheme's face
    // colour would not show without setAutoFillBackground.
    auto caption = [&](const char* name, const QRect& r) {
        auto* l = new QLabel(pnlMain_);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(captions);
        l->setAutoFillBackground(true);
        return l;
    };
    pnlRoundNumber = caption("pnlRoundNumber", {8, 6, 190, 34});
    pnlJumbleNumber = caption("pnlJumbleNumber", {205, 6, 190, 34});
    pnlBonus = caption("pnlBonus", {402, 6, 190, 34});
    pnlScore = caption("pnlScore", {8, 216, 290, 36});
    pnlHiScore = caption("pnlHiScore", {302, 216, 290, 36});
    ContentPanel = pnlMain_;

    tgDifficulty_ = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);

    // A timer that falls due while a statistics question is open waits for
    // the answer.
    auto deferred = [this](GameTimer& t) {
        const auto s = GameState();
        if (s != gs_ChooseStatistics && s != gs_ChooseStatisticsReset) return false;
        t.start();
        return true;
    };
    // Deferral matters here because going back to gs_CheckingSolution from a statistics question
    // starts no timer; if this one were simply dropped, the next jumble would never come.
    tmrNextWord.setOnTimer([this, deferred] {
        if (!deferred(tmrNextWord)) NextJumble();
    });
    // Not deferred like the others: if a statistics question is open the event is dropped, and
    // going back to gs_EndOfRound starts this timer again in OnEnterState.
    tmrEndRound.setOnTimer([this] {
        if (GameState() == gs_EndOfRound) EndRound();
    });
    tmrFinalizeEntry.setOnTimer([this, deferred] {
        if (deferred(tmrFinalizeEntry)) return;
        // The state must be gs_Arranging before judging, because SubmitSolution returns without
        // touching the state when no letter has been moved, and the player must then be able to go
        // on. Set directly, it does not speak the round prompt between placing and judging.
        SetGameStateDirectly(gs_Arranging);
        SubmitSolution();
    });
    tmrGameOver.setOnTimer([this, deferred] {
        if (!deferred(tmrGameOver)) GameOver();
    });
}

AnagramWindow::~AnagramWindow() = default;

// ---- options and start ---------------------------------------------------------------------

void AnagramWindow::LoadOptions() {
    // The game takes over the stored difficulty at once, since the high score read-out looks up
    // its statistics by Game.G.Difficulty even before a first game is started.
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
    Game.G.Difficulty = GameOptions.Difficulty;
}

WriteResult AnagramWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// Welcomes the player, then loads the word list. A missing list does not stop the program: the
// message is spoken and shown, and DictionaryLoaded stays false, which makes NewGame and
// RezoomGame refuse.
void AnagramWindow::FormCreate() {
    SetGameState(gs_Welcome);
    DictionaryLoaded = Lists.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile));
    if (!DictionaryLoaded) {
        const QString message = Q(words::DictionaryMissing(kDictionaryFile).message);
        SayText(message);
        ShowMessageBox(message);
    }
    ResetDisplay();
    SetGameState(gs_None);
}

// Decided by exclusion, so the confirmation questions and the short states between jumbles count
// as a game in progress, not just gs_Arranging.
bool AnagramWindow::GameInProgress() const {
    const auto s = GameState();
    return s != gs_None && s != gs_GameOver && s != gs_Welcome;
}

// Gives the stored record itself, so Record and Reset on the result change GameOptions in place;
// the caller must then save the options. The clamp keeps the index within the three entries, so 7
// gives the hard level's record.
TStatistics& AnagramWindow::StatisticsOf(int difficulty) {
    return GameOptions.Statistics[static_cast<std::size_t>(std::clamp(difficulty, 0, 2))];
}

// ---- states and prompts ------------------------------------------------------------------------

void AnagramWindow::OnEnterState(std::uint8_t state) {
    switch (state) {
        case gs_EnteringSolution:
            // Emptied before the redraw, or the letters of an earlier attempt would appear in the
            // entry row.
            Game.G.Typed.clear();
            RefreshDisplay();
            SpeakStatePrompt();
            break;
        // Passing states without a prompt: a running timer, not a key, normally leads out of them.
        case gs_PlacingSolution:
        case gs_CheckingSolution: break;
        case gs_SolutionShown:
            // The solution must be in place before the redraw and the prompt, which show and speak
            // it.
            Game.RevealSolution();
            Changed();
            RefreshDisplay();
            SpeakStatePrompt();
            break;
        case gs_EndOfRound: tmrEndRound.start(); break;
        case gs_GameOver:
            // Written here because RefreshDisplay draws nothing in gs_GameOver. The score is not
            // recorded yet: that waits for the timer, or for FinishPendingGameOver if the player
            // is quicker.
            pnlScore->setText(QStringLiteral("Score: %1").arg(Game.G.Score));
            tmrGameOver.start();
            break;
        default: SpeakStatePrompt(); break;
    }
}

// Speaks the prompt of the current state. The welcome and the arranging prompt are put together
// here; other states go on to the frame's version. It also serves Shift+F2, so it has to work at
// any time within a state, not just on entry.
void AnagramWindow::SpeakStatePrompt() {
    switch (GameState()) {
        case gs_Welcome: SayTextAndWait(QStringLiteral("Welcome to Korvane Anagrammer")); return;
        case gs_Arranging:
            SayTextAndWait(QStringLiteral("Round %1. Jumble %2. %3 letters.")
                               .arg(Game.G.RoundNumber)
                               .arg(Game.G.JumbleNumber)
                               .arg(Game.G.WordLength));
            // The active letter follows the count, so a player who cannot see the highlight knows
            // which letter the keys will act on.
            SayText(QString(QChar(Game.ActiveLetter())) + QStringLiteral(". "));
            return;
        case gs_SolutionShown:
            // The solution is presented from its first letter, wherever the active position stood
            // in the jumble, and asking for the prompt again goes back there.
            Game.G.ActivePosition = 1;
            RefreshDisplay();
            break;
        default: break;
    }
    GameFrame::SpeakStatePrompt();
}

// Gives the text without speaking it, and an empty string for a state that has no question to ask.
// The verbose flag picks the longer wording where there are two.
QString AnagramWindow::StatePrompt(std::uint8_t state, bool verbose) {
    // Taken from the options and not from the game, because the prompts that use it announce the
    // next new game, whose level may have been changed since the last one began.
    const QString difficulty = Q(DifficultyName(GameOptions.Difficulty));
    const QString solution = Q(Game.G.Solution);
    switch (state) {
        case gs_None:
        case gs_GameOver:
            // The saved game is looked for each time the prompt is made, so the offer to rezoom
            // follows what is there at that moment.
            if (CheckSavedGame())
                return QStringLiteral("Hit R to rezoom your saved game. Hit N to start a new %1 game. Hit Q to quit the "
                                      "program.")
                    .arg(difficulty);
            return QStringLiteral("Hit N to start a new %1 game. Hit Q to quit the program.").arg(difficulty);
        case gs_EnteringSolution:
            return verbose ? QStringLiteral("Enter the letters of your solution. Hit Enter to submit your solution. Hit "
                                            "Escape to cancel.")
                           : QStringLiteral("Enter your solution. Hit Escape to cancel.");
        case gs_ConfirmSkip:
            return verbose ? QStringLiteral(
                                 "Do you really want to skip this jumble? Hit X again to skip. Hit Escape to cancel.")
                           : QStringLiteral("Hit X again to skip this jumble. Hit Escape to cancel.");
        case gs_ConfirmReshuffle:
            return verbose ? QStringLiteral("Do you really want to shuffle the letters? Hit F 4 again to shuffle. Hit "
                                            "Escape to cancel.")
                           : QStringLiteral("Hit F 4 again to shuffle. Hit Escape to cancel.");
        case gs_SolutionShown:
            return verbose ? QStringLiteral("The solution is %1. The solution is displayed. Hit Enter to proceed to the "
                                            "next jumble.")
                                 .arg(solution)
                           : QStringLiteral("Solution is %1. Hit Enter to proceed to the next jumble.").arg(solution);
        case gs_ConfirmQuit:
            return QStringLiteral("Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
        case gs_ConfirmEnd:
            return QStringLiteral(
                "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
        case gs_ChooseStatistics:
            return verbose ? QStringLiteral("Which statistics do you want to hear? Enter E for Easy, I for "
                                            "Intermediat, or H for Hard. Hit Escape to cancel. ")
                           : QStringLiteral("Which statistics do you want to hear? Enter E, I, or H. Hit Escape to "
                                            "cancel. ");
        case gs_ChooseStatisticsReset:
            return verbose ? QStringLiteral("Which statistics do you want to reset? Enter E for Easy, I for "
                                            "Intermediat, or H for Hard. Hit Escape to cancel. ")
                           : QStringLiteral("Which statistics do you want to reset? Enter E, I, or H. Hit Escape to "
                                            "cancel. ");
        default: return {};
    }
}

// Leaves a statistics question. Going back through SetGameState repeats the entry actions, which
// is wanted: gs_Arranging speaks its jumble again and gs_EndOfRound restarts its timer. For
// gs_GameOver the same route would start tmrGameOver again and record the score a second time.
void AnagramWindow::ReturnToPreviousState() {
    const auto back = PreviousState();
    if (back == gs_GameOver) {
        // A finished game is scored once: only its prompt again.
        SetGameStateDirectly(gs_GameOver);
        SpeakStatePrompt();
        return;
    }
    SetGameState(back);
}

// ---- keys -------------------------------------------------------------------------------------------

bool AnagramWindow::HandleCommandKey(const KeyEvent& ev) {
    switch (GameState()) {
        case gs_EnteringSolution: HandleEnteringSolutionKey(ev); break;
        case gs_SolutionShown: HandleSolutionShownKey(ev); break;
        case gs_ConfirmSkip:
        case gs_ConfirmReshuffle:
        case gs_ConfirmQuit:
        case gs_ConfirmEnd: HandleConfirmKey(ev); break;
        case gs_ChooseStatistics:
        case gs_ChooseStatisticsReset: HandleStatisticsKey(ev); break;
        default: HandleGeneralKey(ev); break;
    }
    return true;
}

// The keys of normal play and of the time without a game. Keys that act on the jumble test the
// arranging flag; those for files, voice, options and statistics do not depend on it or leave the
// check to the method they call.
void AnagramWindow::HandleGeneralKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const bool arranging = Arranging();
    // Takes 1 to 9 from either digit row; 0 is no position. The key '5' (53) less '0' (48) and
    // keypad 5 (101) less VK_NUMPAD0 (96) both give 5. A digit beyond the word, such as 8 for a
    // word of 5 letters, is passed on and answered by MoveLetterTo.
    if ((ev.key >= '1' && ev.key <= '9') || (ev.key >= VK_NUMPAD0 + 1 && ev.key <= VK_NUMPAD9)) {
        if (arranging && none) MoveLetterTo(ev.key >= VK_NUMPAD0 ? ev.key - VK_NUMPAD0 : ev.key - '0');
        return;
    }
    switch (ev.key) {
        case VK_RETURN:
            if (arranging && none) SubmitSolution();
            else if (arranging && shift) SetGameState(gs_EnteringSolution);
            return;
        case VK_HOME:
        case VK_END:
            if (!arranging) return;
            // Positions count from 1, so the right end is WordLength itself.
            Game.G.ActivePosition = ev.key == VK_HOME ? 1 : Game.G.WordLength;
            RefreshDisplay();
            SpeakActiveLetter(false, true);
            return;
        case VK_LEFT:
        case VK_RIGHT:
            // Plain arrows choose another letter, Shift with an arrow carries the active letter
            // along with it.
            if (arranging && none) MoveActivePosition(ev.key == VK_LEFT ? -1 : 1, false);
            else if (arranging && shift) ShiftActiveLetter(ev.key == VK_LEFT ? -1 : 1);
            return;
        case 'A':
            if (arranging && (none || shift)) SpeakActiveLetter(shift, true);
            return;
        case 'E':
            if (arranging) SetGameState(gs_ConfirmEnd);
            else SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
            return;
        case 'H':
            if (arranging && (none || shift)) GiveHint(shift);
            return;
        case 'M': ToggleWindowSize(); return;
        case 'N':
            if (!none) return;
            // A game being arranged cannot be replaced by a slip of the finger: the player has to
            // end it with E first.
            if (arranging) SayText(QStringLiteral("You are already playing a game. Hit E to end the game without scoring."));
            else NewGame();
            return;
        case 'Q':
            if (!none) return;
            // Asks only when something would be lost: a game just started, saved or resumed has no
            // unsaved change, and the program quits at once.
            if (arranging && ChangedSinceSaved) SetGameState(gs_ConfirmQuit);
            else QuitProgram();
            return;
        case 'R': RezoomGame(); return;
        case 'S': SaveGame(); return;
        case 'X':
            if (arranging) SetGameState(gs_ConfirmSkip);
            return;
        case VK_ADD: IncreaseVoiceRate(); return;
        case VK_SUBTRACT: DecreaseVoiceRate(); return;
        case VK_F1:
            if (none) ShowHelpFile();
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            // No arranging test here, because SpeakJumbleLetters checks the state itself.
            if (none || shift) SpeakJumbleLetters(shift);
            return;
        case VK_F4:
            if (!arranging) return;
            if (none) SetGameState(gs_ConfirmReshuffle);
            else if (shift || alt) RepeatHints(alt);
            return;
        case VK_F5:
            if (none) SpeakScore();
            else if (shift) SpeakHighScores();
            return;
        case VK_F6:
            if (none) ShowCredits();
            else if (shift) SayText(settings().versionText);
            return;
        case VK_F7:
            if (none) SetGameState(gs_ChooseStatistics);
            else if (shift) SetGameState(gs_ChooseStatisticsReset);
            return;
        case VK_F8:
        case VK_F9: HandleCommonKey(ev); return;  // alone and with Shift
        case VK_F10:
            if (!none) return;
            ToggleColourScheme();
            activateWindow();
            setFocus();
            return;
        case VK_F11:
            if (none) ToggleDifficulty();
            return;
        case VK_F12:
            if (none || alt) ToggleVerbose();
            return;
        default: return;
    }
}

// While a solution is typed, letters are text, so H, Q or X are entered and not obeyed. Commands
// are limited to editing keys, arrows, F2 and F3. The entry is kept in Game.G.Typed, and the
// jumble stays unchanged until Enter is accepted.
void AnagramWindow::HandleEnteringSolutionKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    TJumbleGame& g = Game.G;
    if (ev.isLetter() && !ev.shift.has(ssCtrl)) {
        // With a word of 5 letters the sixth is refused and the five already typed are kept.
        if (static_cast<int>(g.Typed.size()) < g.WordLength) {
            // The virtual key code of a letter equals its capital in ASCII, so the entry is in
            // capitals whether or not Shift was held.
            const char c = static_cast<char>(ev.key);
            g.Typed += c;
            RefreshDisplay();
            SayText(QString(QChar(c)) + QStringLiteral(". "));
        } else {
            PlaySoundEffect(sndIllegalAction);
            SayTextAndWait(QStringLiteral("Solution cannot be longer than the original jumble."));
        }
        return;
    }
    switch (ev.key) {
        case VK_BACK:
            // Guards the back and pop_back below, which are undefined for an empty string.
            if (g.Typed.empty()) {
                PlaySoundEffect(sndIllegalAction);
                return;
            }
            SayTextAndWait(QStringLiteral("Back."));
            // Spoken before it is removed, while back still gives the letter being deleted.
            SayText(QString(QChar(g.Typed.back())) + QStringLiteral(". "));
            g.Typed.pop_back();
            RefreshDisplay();
            return;
        case VK_DELETE:
            g.Typed.clear();
            RefreshDisplay();
            SayText(Verbose() ? QStringLiteral("Solution cleared.") : QStringLiteral("Cleared."));
            return;
        case VK_RETURN: SubmitTypedSolution(); return;
        case VK_ESCAPE:
            // Hidden by hand, because RefreshDisplay fills and shows the entry row but does not
            // hide it when the state changes.
            EntryPanels->hideAll();
            SayTextAndWait(QStringLiteral("Solution entry cancelled."));
            SetGameState(PreviousState());
            return;
        case VK_LEFT:
        case VK_RIGHT:
            if (!none) return;
            // Moves through the jumble, not through the typed letters. The result is ignored, so
            // at an end the same letter is spoken again instead of an edge sound.
            Game.MoveActivePosition(ev.key == VK_LEFT ? -1 : 1);
            RefreshDisplay();
            SayText(QString(QChar(Game.ActiveLetter())) + QStringLiteral(". "));
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            if (none || shift) SpeakJumbleLetters(shift);
            else if (alt || ev.shift == (ssShift | ssAlt)) SpeakTypedLetters(ev.shift != ssAlt);
            return;
        default: return;
    }
}

// The solution can be studied but not changed. Shift with an arrow, which carries a letter along
// during play, here just moves the position and speaks its number instead of the letter. Enter
// goes on to the next jumble.
void AnagramWindow::HandleSolutionShownKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    switch (ev.key) {
        case VK_RETURN: SkipJumble(); return;
        case VK_LEFT:
        case VK_RIGHT:
            if (none || shift) MoveActivePosition(ev.key == VK_LEFT ? -1 : 1, shift);
            return;
        case 'A':
            if (none || shift) SpeakActiveLetter(shift, true);
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            if (none || shift) SpeakJumbleLetters(shift);
            return;
        case VK_F5:
            if (none) SpeakScore();
            else if (shift) SpeakHighScores();
            return;
        default: return;
    }
}

// A question is answered by pressing the key that raised it once more without Shift, Ctrl or Alt,
// or is cancelled with Escape. Other keys are ignored and the question stays open.
void AnagramWindow::HandleConfirmKey(const KeyEvent& ev) {
    const auto s = GameState();
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    if (ev.key == VK_F2) {
        if (shift) SpeakStatePrompt();
        else if (none && (s == gs_ConfirmSkip || s == gs_ConfirmReshuffle)) RepeatLastText();
        return;
    }
    switch (s) {
        case gs_ConfirmSkip:
        case gs_ConfirmReshuffle:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait(QStringLiteral("Command cancelled."));
                // The prompt is spoken explicitly, since a direct state change runs no entry
                // action.
                SetGameStateDirectly(PreviousState());
                SpeakStatePrompt();
            } else if (s == gs_ConfirmSkip && ev.key == 'X' && none) {
                // Entering the state does the work: OnEnterState reveals the solution and marks
                // the game changed.
                SetGameState(gs_SolutionShown);
            } else if (s == gs_ConfirmReshuffle && ev.key == VK_F4 && none) {
                ReshuffleJumble();
            }
            return;
        case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Arranging); return;
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                CancelEnd(gs_Arranging);
            } else if (ev.key == 'E' && none) {
                EndGame();
            }
            return;
        default: return;
    }
}

// Serves both statistics questions: the letter picks a level, and the state tells whether its
// figures are read out or reset.
void AnagramWindow::HandleStatisticsKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    int difficulty = -1;
    switch (ev.key) {
        case 'E': difficulty = dfEasy; break;
        case 'I': difficulty = dfIntermediate; break;
        case 'H': difficulty = dfHard; break;
        case VK_ESCAPE: ReturnToPreviousState(); return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        default: return;
    }
    if (GameState() == gs_ChooseStatistics) {
        SayTextAndWait(Q(StatisticsOf(difficulty).Text(difficulty)));
    } else {
        // Clears the figures since the last reset; the all-time ones stay. They are saved at once,
        // and the redraw brings the high score caption up to date if that level is being played.
        StatisticsOf(difficulty).Reset();
        SaveOptionsReported();
        RefreshDisplay();
        SayTextAndWait(QStringLiteral("Your %1 statistics have been reset.").arg(Q(DifficultyName(difficulty))));
    }
    ReturnToPreviousState();
}

// ---- a game -----------------------------------------------------------------------------------------------

bool AnagramWindow::FinishPendingGameOver() {
    if (!tmrGameOver.enabled()) return false;
    tmrGameOver.stop();
    GameOver();
    return true;
}

// Starts a game at the level and round count of the options. Closing the last game comes first,
// then the two things that can prevent a new one: no word list, or a list without a word for the
// first jumble.
void AnagramWindow::NewGame() {
    FinishPendingGameOver();
    // A timer left from the previous game would otherwise advance or judge the first jumble of the
    // new one.
    tmrNextWord.stop();
    tmrEndRound.stop();
    tmrFinalizeEntry.stop();
    if (!DictionaryLoaded) {
        RefuseNewGame(Q(words::DictionaryMissing(kDictionaryFile).message));
        return;
    }
    // Cleared before the words are drawn, so that after a refusal the window shows no remains of
    // the last game.
    ResetDisplay();
    if (!Game.NewGame(GameOptions.Difficulty, GameOptions.RoundCount, Lists, ProgramRandom())) {
        RefuseNewGame(Q(words::DictionaryUnsuitable(kDictionaryFile).message));
        return;
    }
    // The new game is in no file, yet counts as unchanged: Q leaves without a question until the
    // player has done something.
    InSavedFile = false;
    ChangedSinceSaved = false;
    SayTextAndWait(QStringLiteral("A new %1 game has been started.").arg(Q(DifficultyMessageName(Game.G.Difficulty))));
    PlaySoundEffect(sndGameStart);
    // The state comes before the redraw, because RefreshDisplay returns at once in a state that
    // shows no jumble.
    SetGameState(gs_Arranging);
    RefreshDisplay();
}

void AnagramWindow::RefuseNewGame(const QString& why) {
    // Heard to its end, then what the player can do instead.
    SayTextAndWait(why);
    SpeakStatePrompt();
}

// Gives up a game for which the list has no further word. The timers are stopped so that none acts
// on the abandoned game, and the program goes back to waiting for a new one. No score is recorded.
void AnagramWindow::WordListFailed() {
    tmrNextWord.stop();
    tmrEndRound.stop();
    SayTextAndWait(Q(words::DictionaryUnsuitable(kDictionaryFile).message));
    ResetDisplay();
    SetGameState(gs_None);
}

// Has the model judge the jumble as it stands, then announces the verdict. Both Enter during play
// and a typed solution, once its letters are placed, end up here.
void AnagramWindow::SubmitSolution() {
    const Submitted r = Game.SubmitSolution(Lists);
    if (r == Submitted::NotMoved) {
        PlaySoundEffectAndWait(sndIllegalAction);
        // Returns with the state untouched, so the player goes straight on arranging.
        SayText(QStringLiteral("You must move a letter before you can submit a solution. Try again."));
        return;
    }
    // Holds off the keys of play while the verdict is given. A wrong answer goes back to
    // gs_Arranging below; a right one stays here until tmrNextWord brings the next jumble.
    SetGameState(gs_CheckingSolution);
    const QString jumble = Q(Game.G.Jumble);
    // Set by hand, since RefreshDisplay does nothing in gs_CheckingSolution and after a correct
    // answer the new score would stay unseen until the next jumble.
    pnlScore->setText(QStringLiteral("Score: %1").arg(Game.G.Score));
    if (r != Submitted::Correct) {
        PlaySoundEffect(sndAnswerWrong);
        SayText(jumble + QStringLiteral(". Word not in dictionary! Try again."));
        // WrongAgain does not mark the game as changed, so repeating an answer does not by itself
        // cause the question about quitting.
        if (r == Submitted::Wrong) Changed();
        SetGameStateDirectly(gs_Arranging);
        RefreshDisplay();
        return;
    }
    PlaySoundEffect(sndAnswerCorrect);
    SayTextAndWait(jumble + QStringLiteral(". Correct."));
    Changed();
    // Within a round the timer leads to NextJumble; after the last jumble the end of the round
    // takes over, whose own timer calls EndRound.
    if (!Game.LastJumbleOfRound()) {
        tmrNextWord.start();
    } else {
        PlaySoundEffect(sndRoundComplete);
        SetGameState(gs_EndOfRound);
    }
}

// Checks the typed word's length and letters, not whether it is a word. An accepted entry is
// placed in the jumble and judged a moment later by tmrFinalizeEntry through SubmitSolution, like
// an arrangement made by hand.
void AnagramWindow::SubmitTypedSolution() {
    TJumbleGame& g = Game.G;
    QString refusal;
    // Length is tested first to give the more helpful message: 4 letters for a jumble of 5 are
    // reported as too few, not as the wrong letters.
    if (static_cast<int>(g.Typed.size()) != g.WordLength)
        refusal = QStringLiteral("Your solution must be the same length as the original jumble. Try again.");
    else if (!Game.SameLetters())
        refusal = QStringLiteral("Your solution does not contain the correct letters! Try again.");
    if (!refusal.isEmpty()) {
        PlaySoundEffect(sndIllegalAction);
        SayTextAndWait(refusal);
        // A refused entry is emptied and the state stays gs_EnteringSolution, so the player types
        // again without another Shift+Enter.
        g.Typed.clear();
        RefreshDisplay();
        SpeakStatePrompt();
        return;
    }
    // Keys of play are held off while the placed letters are on view. RefreshDisplay does draw in
    // this state, so the player sees the solution in the jumble row before it is judged.
    SetGameStateDirectly(gs_PlacingSolution);
    Game.ArrangeTypedSolution();
    Changed();
    EntryPanels->hideAll();
    RefreshDisplay();
    tmrFinalizeEntry.start();
}

// Carries the active letter one place. At an end nothing has moved, so the game is not marked
// changed and nothing is redrawn. With silent set, a successful move gives neither speech nor
// sound, but the edge is still announced.
void AnagramWindow::ShiftActiveLetter(int direction, bool silent) {
    if (Game.ShiftActiveLetter(direction).kind == MoveResult::Edge) {
        PlaySoundOrSay(sndEdgeOfBoard, QStringLiteral("Edge of board."));
        return;
    }
    Changed();
    RefreshDisplay();
    if (silent) return;
    SayText(QString::number(Game.G.ActivePosition));
    PlaySoundEffect(sndMovePop);
}

// Takes the active letter to a position counted from 1. The two outcomes that move nothing return
// before Changed, so they leave no unsaved change behind.
void AnagramWindow::MoveLetterTo(int position) {
    switch (Game.MoveLetterTo(position).kind) {
        case MoveResult::OutOfRange:
            PlaySoundEffect(sndIllegalAction);
            SayText(QStringLiteral("Out of range"));
            return;
        case MoveResult::Already:
            SayText(QStringLiteral("Active letter is already at position %1.").arg(position));
            return;
        default: break;
    }
    Changed();
    RefreshDisplay();
    // The active position travels with the letter, so ActiveLetter still names the letter that was
    // moved.
    SayText(QString(QChar(Game.ActiveLetter())) + QStringLiteral(". Position %1.").arg(position));
}

// Chooses another letter without exchanging any, so the game is redrawn but not marked changed.
// Speaks the position number with a sound or the letter, as speakNumber says.
void AnagramWindow::MoveActivePosition(int direction, bool speakNumber) {
    if (!Game.MoveActivePosition(direction)) {
        PlaySoundOrSay(sndEdgeOfBoard, QStringLiteral("Edge of board."));
        return;
    }
    RefreshDisplay();
    if (speakNumber) {
        SayText(QString::number(Game.G.ActivePosition));
        PlaySoundEffect(sndMovePop);
    } else {
        SayText(QString(QChar(Game.ActiveLetter())) + QStringLiteral(". "));
    }
}

// Each sentence is heard to its end before the next one starts. The redraw afterwards shows what
// the hint cost.
void AnagramWindow::GiveHint(bool phonetic) {
    for (const std::string& t : Game.GiveHint(phonetic, profile().spell)) SayTextAndWait(Q(t));
    Changed();
    RefreshDisplay();
}

// Goes through the const HintTexts and not GiveHint, so hearing hints again costs nothing and
// changes nothing.
void AnagramWindow::RepeatHints(bool phonetic) {
    const auto texts = Game.HintTexts(phonetic, profile().spell);
    // Relies on HintTexts giving at least one sentence even when no hint has been taken; front on
    // an empty list would be undefined.
    if (Game.G.Hints == 0) {
        SayText(Q(texts.front()));
        return;
    }
    for (const std::string& t : texts) SayTextAndWait(Q(t));
}

// Carries out a confirmed reshuffle. Going back directly avoids the whole round prompt, and the
// redraw must follow the state change because gs_ConfirmReshuffle is not a state that is drawn.
void AnagramWindow::ReshuffleJumble() {
    Game.ReshuffleJumble(Lists, ProgramRandom());
    Changed();
    SayText(QStringLiteral("The letters have been reshuffled."));
    SetGameStateDirectly(gs_Arranging);
    RefreshDisplay();
}

// Leaves the shown solution and moves on by the same two ways as a correct answer: the next jumble
// by timer, or the end of the round.
void AnagramWindow::SkipJumble() {
    SayTextAndWait(QStringLiteral("Jumble skipped."));
    if (!Game.LastJumbleOfRound()) {
        // The next jumble is on its way: a second Enter skips nothing more.
        SetGameStateDirectly(gs_CheckingSolution);
        tmrNextWord.start();
    } else {
        PlaySoundEffect(sndRoundComplete);
        SetGameState(gs_EndOfRound);
    }
}

void AnagramWindow::NextJumble() { ArrangeNext(Game.NextJumble(Lists, ProgramRandom())); }

// Runs when the pause after a round is over. After the last round it enters gs_GameOver, which in
// turn starts the timer that records the score.
void AnagramWindow::EndRound() {
    if (Game.LastRound()) {
        SetGameState(gs_GameOver);
        return;
    }
    ArrangeNext(Game.NextRound(Lists, ProgramRandom()));
}

// The common end of NextJumble and NextRound: picked tells whether the model found a word. If not,
// the game is given up; otherwise the new jumble is announced on entering gs_Arranging and then
// drawn.
void AnagramWindow::ArrangeNext(bool picked) {
    Changed();
    if (!picked) {
        WordListFailed();
        return;
    }
    SetGameState(gs_Arranging);
    RefreshDisplay();
}

// Records a finished game. It runs from tmrGameOver or early from FinishPendingGameOver, and must
// run once for each game, as every call counts another game in the statistics.
void AnagramWindow::GameOver() {
    const std::int32_t score = Game.G.Score;
    SayTextAndWait(QStringLiteral("Your final score for the game is %1.").arg(score));
    // The level the game was played at, which can differ from the one in the options if F11 was
    // used meanwhile.
    TStatistics& s = StatisticsOf(Game.G.Difficulty);
    const std::string news = s.Record(score);
    if (!news.empty()) SayTextAndWait(Q(news));
    SaveOptionsReported();
    pnlHiScore->setText(QStringLiteral("Hi Score: %1").arg(s.Highest));
    SavedGameEnded();
    ChangedSinceSaved = false;
    // Made after SavedGameEnded, because the prompt checks for a saved game and offers R
    // accordingly.
    SayText(StatePrompt(gs_GameOver, Verbose()));
}

// Ends a game on request without scoring it: Record is not called, so the statistics keep their
// figures.
void AnagramWindow::EndGame() {
    tmrNextWord.stop();
    tmrEndRound.stop();
    tmrFinalizeEntry.stop();
    SavedGameEnded();
    ChangedSinceSaved = false;
    SayTextAndWait(QStringLiteral("Your current game has been ended."));
    ResetDisplay();
    SetGameState(gs_None);
}

// The first press of F11 just tells the setting; a second one steps from 0 to 1 to 2 and back to
// 0, and is saved at once. Game.G.Difficulty is not touched, so a running game keeps its level and
// the change applies to the next one.
void AnagramWindow::ToggleDifficulty() {
    if (TwoPressToggle(tgDifficulty_)) {
        GameOptions.Difficulty = static_cast<std::uint8_t>((GameOptions.Difficulty + 1) % 3);
        SaveOptionsReported();
    }
    SayText(QStringLiteral("The difficulty option is set to %1.").arg(Q(DifficultyMessageName(GameOptions.Difficulty))));
}

// ---- the saved game ------------------------------------------------------------------------------------------

void AnagramWindow::SaveGame() {
    const auto s = GameState();
    if (s == gs_None || s == gs_Welcome) {
        SayText(QStringLiteral("Save is not active when a game is not in progress."));
        return;
    }
    if (s == gs_GameOver) {
        SayText(QStringLiteral("Save is not active when the game is over."));
        return;
    }
    if (s != gs_Arranging) return;
    // The record contains the state, so it is set before writing: a resumed game starts in
    // gs_Arranging.
    Game.G.State = gs_Arranging;
    RecordBuffer rec = NewSavedGameRecord();
    Game.G.write(rec, kGameRecordOffset);
    SaveGameRecord(std::move(rec));
}

// Resumes the saved game, after refusing when a game is in progress or the word list is missing.
// Game.G is replaced only when the whole record has been read and checked, so a failed read leaves
// the present game data as it was.
void AnagramWindow::RezoomGame() {
    const auto s = GameState();
    // Every refusal is heard to its end, then the prompt of the state the
    // game is in.
    if (s != gs_None && s != gs_GameOver && s != gs_Welcome) {
        RezoomRecord(false, sndIllegalAction);
        return;
    }
    if (!DictionaryLoaded) {
        // A resumed game could not be judged without the list.
        RefuseRezoom({words::DictionaryMissing(kDictionaryFile).message});
        return;
    }
    // A finished game still waiting for its timer is recorded now, while its score is in Game.G;
    // the assignment below would overwrite it.
    FinishPendingGameOver();
    const auto rec = ReadSavedGameRecord();
    if (!rec) return;
    const auto g = TJumbleGame::read(*rec, kGameRecordOffset);
    if (!g) return;  // the format's check read it already
    Game.G = *g;
    // Set directly so that the jumble's prompt is not spoken before the message that the game has
    // been rezoomed.
    SetGameStateDirectly(gs_Arranging);
    RefreshDisplay();
    const QString name = Q(DifficultyName(Game.G.Difficulty));
    // To its end: the jumble's prompt follows at once.
    SayTextAndWait(Verbose() ? QStringLiteral("Your %1 game has been rezoomed.").arg(name)
                             : QStringLiteral("%1 game rezoomed.").arg(name));
    SpeakStatePrompt();
    // What is in memory now equals the file, so Q can quit without asking until the next change.
    InSavedFile = true;
    ChangedSinceSaved = false;
}

// ---- read-outs ------------------------------------------------------------------------------------------------

void AnagramWindow::SpeakActiveLetter(bool phonetic, bool withPosition) {
    const char c = Game.ActiveLetter();
    QString t = (phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + QStringLiteral(". ");
    if (withPosition) t += QStringLiteral("Position %1.").arg(Game.G.ActivePosition);
    SayText(t);
}

// Puts a full stop and a space after each letter so that speech reads them one by one: "CAT"
// becomes "C. A. T. ", and an empty string gives an empty text.
QString AnagramWindow::LettersText(const std::string& letters, bool phonetic) const {
    QString t;
    for (char c : letters) t += (phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + ". ";
    return t;
}

// Silent outside the states in which the player works with the jumble or looks at its solution.
void AnagramWindow::SpeakJumbleLetters(bool phonetic) {
    const auto s = GameState();
    if (s != gs_Arranging && s != gs_EnteringSolution && s != gs_SolutionShown) return;
    SayText(LettersText(Game.G.Jumble, phonetic) + QStringLiteral("%1 letters. ").arg(Game.G.WordLength));
}

void AnagramWindow::SpeakTypedLetters(bool phonetic) {
    if (Game.G.Typed.empty()) {
        SayText(QStringLiteral("The solution string is empty."));
        return;
    }
    SayText(LettersText(Game.G.Typed, phonetic));
}

// Words the score as a running one or as a final one. In the remaining states the caller gets no
// speech at all.
void AnagramWindow::SpeakScore() {
    const auto s = GameState();
    const std::int32_t score = Game.G.Score;
    if (s == gs_Arranging || s == gs_SolutionShown)
        SayTextAndWait(score == 1 ? QStringLiteral("So far, you have scored 1 point.")
                                  : QStringLiteral("So far, you have scored %1 points.").arg(score));
    else if (s == gs_GameOver)
        SayTextAndWait(QStringLiteral("You have scored a total of %1 points.").arg(score));
}

// Reports for the level of the game in memory, the same one the high score caption uses, and not
// for the level chosen in the options.
void AnagramWindow::SpeakHighScores() {
    const TStatistics& s = StatisticsOf(Game.G.Difficulty);
    SayText(QStringLiteral("Your current high score is %1 points. You all time high score is %2 points.")
                .arg(s.Highest)
                .arg(s.HighestEver));
}

// ---- display ---------------------------------------------------------------------------------------------------

void AnagramWindow::RefreshDisplay() {
    const auto s = GameState();
    if (s != gs_Arranging && s != gs_EnteringSolution && s != gs_PlacingSolution && s != gs_SolutionShown) return;
    const TJumbleGame& g = Game.G;
    JumblePanels->setLetters(g.Jumble);
    JumblePanels->showFirst(g.WordLength);
    if (s == gs_EnteringSolution) {
        EntryPanels->setLetters(g.Typed);
        // As many places as the word has letters, not as many as have been typed, so the length to
        // be filled is visible from the start.
        EntryPanels->showFirst(g.WordLength);
    }
    pnlRoundNumber->setText(QStringLiteral("Round %1 of %2").arg(g.RoundNumber).arg(g.RoundCount));
    pnlJumbleNumber->setText(QStringLiteral("Jumble %1 of %2").arg(g.JumbleNumber).arg(g.JumblesPerRound));
    pnlBonus->setText(QStringLiteral("Bonus: %1").arg(g.Bonus));
    pnlScore->setText(QStringLiteral("Score: %1").arg(g.Score));
    pnlHiScore->setText(QStringLiteral("Hi Score: %1").arg(StatisticsOf(g.Difficulty).Highest));
    ApplyColourScheme();
}

// The look without a game: five empty places, no entry row and cleared captions. It does not
// depend on the state, so it can be called before the state changes.
void AnagramWindow::ResetDisplay() {
    JumblePanels->clear();
    JumblePanels->showFirst(kMinWordLength);
    EntryPanels->clear();
    EntryPanels->hideAll();
    pnlRoundNumber->setText(QStringLiteral("No game"));
    pnlJumbleNumber->clear();
    pnlBonus->clear();
    pnlScore->setText(QStringLiteral("Score: 0"));
    pnlHiScore->setText(QStringLiteral("Hi Score: 0"));
    ApplyColourScheme();
}

// Paints all parts in the four colours of the current scheme. RefreshDisplay and ResetDisplay end
// with it, which also moves the highlight to the present active position.
void AnagramWindow::ApplyColourScheme() {
    const QColor face = ToQColor(Scheme.colour(1)), back = ToQColor(Scheme.colour(2)), font = ToQColor(Scheme.colour(3)),
                 highlight = ToQColor(Scheme.colour(4));
    PaintPanel(pnlMain_, back, font);
    const auto s = GameState();
    const bool showing = s == gs_Arranging || s == gs_EnteringSolution || s == gs_PlacingSolution || s == gs_SolutionShown;
    // Positions start at 1, so 0 matches no panel and leaves the row without a highlight when no
    // jumble is being shown.
    JumblePanels->paint(face, font, showing ? Game.G.ActivePosition : 0, highlight);
    EntryPanels->paint(face, font);
    for (QLabel* l : {pnlRoundNumber, pnlJumbleNumber, pnlBonus, pnlScore, pnlHiScore}) PaintPanel(l, face, font);
}

// ---- help ---------------------------------------------------------------------------------------------------------

QString AnagramWindow::KeyHelp(int key) {
    if (key >= '1' && key <= '9')
        return QStringLiteral("Hit a number key during a game, to move the active letter to the corresponding position "
                              "within the jumble.");
    if (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD9)
        return QStringLiteral("Hit a number key on the numeric keypad during a game, to move the active letter to the "
                              "corresponding position within the jumble.");
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit Backspace when in solution entry mode to backspace over the last letter entered.");
        case VK_RETURN:
            return QStringLiteral("Hit Enter during a game, to submit your solution to the current jumble. Hit Shift "
                                  "Enter to enter your solution word.");
        case VK_END:
            return QStringLiteral("Hit the End key to move the active cell to the right-most letter of the jumble. ");
        case VK_HOME:
            return QStringLiteral("Hit the Home key to move the active cell to the left-most letter of the jumble. ");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow to move the active cell towards the left of the word. Hit Shift "
                                  "left arrow to physically shift the active letter towards the left of the word.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow to move the active cell towards the right of the word. Hit Shift "
                                  "right arrow to physically shift the active letter towards the right of the word.");
        case 'A':
            return QStringLiteral("Hit the A. key during a game, to hear the active letter. Hit Shift A. to hear the "
                                  "active letter spoken phonetically.");
        case 'E': return QStringLiteral("Hit the E key during a game, to end that game prematurely.");
        case 'H':
            return QStringLiteral("Hit the H key during a game, to get a hint, first, or first and last letters of the "
                                  "solution. Hit Shift H to hear the phonetically. ");
        case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
        case 'X': return QStringLiteral("Hit the X key during a game to skip the current jumble.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the KV Anagrammer reference manual.");
        case VK_F3:
            return QStringLiteral("Hit F 3 during a game, to hear the letters of the current jumble from left to right. "
                                  "Hit Shift F 3 to hear the letters of the current jumble using the International "
                                  "Phonetic Alphabet. Hit Alt F 3 during solution entry mode to hear the letters you "
                                  "have entered from left to right. Hit Shift Alt F 3 during solution entry mode to "
                                  "hear the letters you have entered so far, spoken phonetically.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to reshuffle the letters of the current jumble. Hit Shift F 4 to repeat the "
                                  "hint or hints given so far without incurring a penalty. Hit Alt F 4 to repeat the "
                                  "hints so far using the International Phonetic Alphabet.");
        case VK_F5:
            return QStringLiteral("Hit F 5 during a game, to hear your score so far. Hit Shift F 5 during a game, to "
                                  "hear your current high score.");
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ");
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to "
                                  "toggle the Color Scheme option between black on white, and white on black.");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the current setting of the Difficulty option. Hit F 11 again to "
                                  "cycle through the Difficulty settings.");
        case VK_F6:
        case VK_F8:
        case VK_F9: return Q(std::string(ShellKeyHelpText(key)));
        default: return Q(std::string(CommonKeyHelpText(key)));
    }
}

}  // namespace korvane::anagrammer
