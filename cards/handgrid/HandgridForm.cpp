/*
 * Turns keys and states of the window into calls on HandgridGame and carries out what the game
 * answers. Actions that change the game fill an Output, which Run then performs; plain questions
 * return a text that is spoken directly. While a confirmation is open, keys go through
 * HandleChoiceKey; HandleCommandKey serves the others and tests this game's digits before the keys
 * shared by placing games. Statistics and the self-score option live in options_, so code here
 * that changes them must also save them.
 */
#include "HandgridForm.h"

#include "platform/ProgramFolder.h"

namespace korvane::handgrid {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings f;
    f.gameName = QString::fromUtf8(kGameName);
    f.savedGame = SavedGameFormatOfHandgrid();
    f.ctrlHelpFirst = false;
    f.versionText = QStringLiteral("This is KV Cribbage Solitaire version 1.0");
    return f;
}

}  // namespace

// The game starts with an empty saved game path, which FormCreate fills in.
HandgridForm::HandgridForm(QWidget* parent)
    : PlacingGridForm("handgrid", Settings(), game_, cards::PlacingFormStates{{gs_None, gs_Welcome, gs_PlacingCards, gs_GameOver}, gs_ConfirmNewGame, gs_ConfirmEnd, gs_ConfirmQuit}, cards::PlacingLayout{}, parent), game_(std::string()) {
    setWindowTitle(QStringLiteral("KV Cribbage Solitaire"));
    flashStock_ = true;
    // The returned mark is kept because HandleCommandKey passes it to TwoPressToggle to tell a
    // first F11 from a second one.
    selfScoreToggle_ = Marks().add(VK_F11, ssNone);
}

// ---- options -----------------------------------------------------------

void HandgridForm::LoadOptions() {
    options_ = LoadGameOptions<TOptions>("handgrid.opt");
    game_.verbose = Options.verboseOn();
}

WriteResult HandgridForm::SaveOptions() { return SaveGameOptions("handgrid.opt", options_); }

void HandgridForm::FormCreate() {
    // Set before the base class runs, so that its start-up already finds the path in place.
    game_.setSavedGamePath(ProgramFile("handgrid.gam"));
    PlacingGridForm::FormCreate();
}

// ---- states --------------------------------------------------------------

QString HandgridForm::StatePrompt(std::uint8_t state, bool verbose) {
    // The game words its prompts by its own verbose flag, so the flag must be set before the text
    // is asked for.
    game_.verbose = verbose;
    return Q(game_.StatePrompt(state, SavedGameOnOffer(state)));
}

// Relies on the order of the state constants: anything numbered from gs_ConfirmNewGame upwards
// counts as a question. A new state that isn't one must be placed below it.
bool HandgridForm::IsChoiceState(std::uint8_t state) const { return state >= gs_ConfirmNewGame; }

bool HandgridForm::ChoiceStateBeforeHelp(std::uint8_t state) const {
    return state == gs_ConfirmNewGame || state == gs_ConfirmResetStatistics;
}

// The questions common to placing games are tried first; what remains here is the statistics
// reset. Escape goes back without changes, a second Shift F7 confirms, and other keys leave the
// question open.
void HandgridForm::HandleChoiceKey(const KeyEvent& ev) {
    if (HandlePlacingChoiceKey(ev)) return;
    if (GameState() != gs_ConfirmResetStatistics) return;
    if (ev.key == VK_ESCAPE) {
        SetGameState(PreviousState());
    } else if (ev.is(VK_F7, ssShift)) {
        HandgridGame::ResetStatistics(options_.Statistics);
        // Saved at once, so the cleared figures are on disk before the player is told.
        SaveOptionsReported();
        SayTextAndWait(QStringLiteral("Your statistics have been reset."));
        SetGameState(PreviousState());
    }
}

// ---- keys ----------------------------------------------------------------

void HandgridForm::NewGame() {
    Output out;
    game_.NewGame(ProgramRandom(), options_.SelfScore != 0, out);
    Run(out);
}

void HandgridForm::Refuse() {
    PlaySoundOrSay(WaveIndex(kSoundIllegalAction), QStringLiteral("You cannot do that now."));
}

void HandgridForm::SpeakSelfScoreOption() {
    SayText(options_.SelfScore ? QStringLiteral("The self score option is on.")
                               : QStringLiteral("The self score option is off."));
}

bool HandgridForm::HandleCommandKey(const KeyEvent& ev) {
    const int s = GameState();
    game_.verbose = Verbose();
    Output out;
    const int key = ev.key;
    const ShiftState sh = ev.shift;

    const char digit = ev.character();
    // Must come before the row keys below, or 1 to 4 could never be typed as part of a score.
    // Shifted digits skip this block and are refused by the next one during self scoring.
    if ((ev.isDigit() || ev.isNumpadDigit()) && sh == ssNone && IsSelfScoring(s)) {
        game_.TypeDigit(digit - '0', out);
        Run(out);
        return true;
    }
    if (digit >= '1' && digit <= '4' && (sh == ssNone || (sh == ssShift && ev.isDigit()))) {
        const int n = digit - '1';
        if (s == gs_PlacingCards)
            SayText(Q(sh == ssShift ? game_.ColumnContents(n) : game_.RowContents(n)));
        else if (s == gs_GameOver)
            SayText(Q(game_.LineResultText(sh == ssShift ? 4 + n : n)));
        else
            Refuse();
        return true;
    }
    if (ev.is(VK_BACK) || ev.is(VK_RETURN)) {
        if (!IsSelfScoring(s)) {
            Refuse();
            return true;
        }
        // Entering a score finishes the game on the last of the eight lines alone. Comparing
        // Played before and after detects that, so the options file isn't written after each line.
        const int played = options_.Statistics.Played;
        if (key == VK_BACK)
            game_.Backspace(out);
        else
            game_.EnterScore(options_.Statistics, out);
        Run(out);
        if (options_.Statistics.Played != played) SaveOptionsReported();
        return true;
    }
    if (HandlePlacingKey(ev)) return true;
    if (key == VK_F3) {
        // The range test needs the scoring states and gs_GameOver to be numbered in sequence. The
        // turnup is refused while placing, since it hasn't been turned up yet.
        if (sh == ssNone && s == gs_PlacingCards)
            SayText(Q(game_.PlacedText()));
        else if (sh == ssShift && s >= gs_ScoreRow1 && s <= gs_GameOver)
            SayText(Q(game_.TurnupText()));
        else if (sh == ssNone || sh == ssShift)
            Refuse();
        else
            return false;
        return true;
    }
    if (ev.is(VK_F7)) {
        SayText(Q(StatisticsText(options_.Statistics)));
        return true;
    }
    if (ev.is(VK_F7, ssShift)) {
        // Nothing is reset here; the state change asks the question and HandleChoiceKey acts on
        // the answer.
        SetGameState(gs_ConfirmResetStatistics);
        return true;
    }
    if (ev.is(VK_F11)) {
        // A first press just reports the setting and a second one flips it. The option is spoken
        // afterwards in both cases, so the player hears the value now in force.
        if (TwoPressToggle(selfScoreToggle_)) {
            options_.SelfScore = options_.SelfScore ? 0 : 1;
            SaveOptionsReported();
        }
        SpeakSelfScoreOption();
        return true;
    }
    return false;
}

QString HandgridForm::KeyHelp(int key) { return Q(KeyHelpText(key, Verbose())); }

}  // namespace korvane::handgrid
