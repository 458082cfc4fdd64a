/*
 * Puts a poker solitaire on a window that reads the game out. The form owns the game and its
 * options, and copies the verbosity and scoring choice into the game before asking it for text.
 * Keys arrive through HandleCommandKey, or through HandleChoiceKey where a question is open. The
 * game's replies come back either as strings to speak or as an Output that Run carries out. What
 * this class doesn't recognise is left to the placing-grid base.
 */
#include "HandsquareForm.h"

#include "CardFrameKeys.h"
#include "platform/ProgramFolder.h"

namespace korvane::handsquare {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kOptionsFile = "handsquare.opt";
const cards::StatisticsChoices kScoringChoices{{'A', "American"}, {'B', "British"}};

FrameSettings Settings() {
    FrameSettings f;
    f.gameName = QString::fromUtf8(kGameName);
    f.savedGame = SavedGameFormatOfHandsquare();
    f.ctrlHelpFirst = false;
    f.versionText = QStringLiteral("This is KV Poker Solitaire version 1.0");
    return f;
}

cards::PlacingLayout Layout() {
    cards::PlacingLayout l;
    l.clientWidth = 610;
    l.clientHeight = 651;
    l.gridLeft = 100;
    l.gridTop = 48;
    l.columnStep = 84;
    l.rowStep = 108;
    // 264 is gridTop plus two rowSteps, 48 + 2 * 108, so a change to either of those calls for a
    // new stockTop.
    l.stockLeft = 12;
    l.stockTop = 264;
    return l;
}

}  // namespace

// Bases are initialised before members, so game_ is handed over here before its own constructor
// has run, and the base constructor must not use its contents. The saved-game path starts empty
// and is filled in by FormCreate.
HandsquareForm::HandsquareForm(QWidget* parent)
    : PlacingGridForm("handsquare", Settings(), game_, cards::PlacingFormStates{{gs_None, gs_Welcome, gs_Playing, gs_GameOver}, gs_ConfirmNewGame, gs_ConfirmEnd, gs_ConfirmQuit}, Layout(), parent), game_(std::string()) {
    setWindowTitle(QStringLiteral("KV Poker Solitaire"));
    scoringToggle_ = Marks().add(VK_F11, ssNone);
}

// ---- options ------------------------------------------------------------------

void HandsquareForm::LoadOptions() {
    options_ = LoadGameOptions<TOptions>(kOptionsFile);
    game_.verbose = Options.verboseOn();
    game_.scoringOption = options_.Choice;
}

WriteResult HandsquareForm::SaveOptions() { return SaveGameOptions(kOptionsFile, options_); }

void HandsquareForm::FormCreate() {
    // Set ahead of the base's FormCreate, so that the path is in place for whatever runs there.
    game_.setSavedGamePath(ProgramFile("handsquare.gam"));
    PlacingGridForm::FormCreate();
}

// ---- states ---------------------------------------------------------------------

QString HandsquareForm::StatePrompt(std::uint8_t state, bool verbose) {
    // Copied again for each prompt, because F11 and R change options_.Choice without touching
    // game_.scoringOption.
    game_.verbose = verbose;
    game_.scoringOption = options_.Choice;
    // An empty confirmation text means that the state is not a confirmation, and the game then
    // words the prompt.
    if (const QString confirm = ConfirmPrompt(state, verbose); !confirm.isEmpty()) return confirm;
    return Q(game_.StatePrompt(state, SavedGameOnOffer(state)));
}

bool HandsquareForm::IsChoiceState(std::uint8_t state) const {
    // A range test: it relies on the declaration order of the states, so a new choice state has to
    // be declared between these two.
    return state >= gs_ConfirmNewGame && state <= gs_ChooseStatisticsReset;
}

bool HandsquareForm::ChoiceStateBeforeHelp(std::uint8_t state) const {
    return state == gs_ConfirmNewGame || state == gs_ChooseStatistics || state == gs_ChooseStatisticsReset;
}

void HandsquareForm::HandleChoiceKey(const KeyEvent& ev) {
    // The base sees the key first; the statistics choice gets just what it declines.
    if (HandlePlacingChoiceKey(ev)) return;
    // The statistics of a scoring system: A kAmerican, B kBritish.
    cards::DifficultyStatisticsKey(
        *this, ev, kScoringChoices, GameState() == gs_ChooseStatisticsReset,
        [this](int scoring) -> TGameStatistics& { return options_.StatisticsOf(scoring); },
        [](int scoring, const TGameStatistics& stats) { return StatisticsText(scoring, stats); },
        [](int scoring) { return "Your " + ScoringName(scoring) + " scoring system statistics have been reset."; });
}

// ---- keys ------------------------------------------------------------------------

void HandsquareForm::NewGame() {
    Output out;
    game_.NewGame(ProgramRandom(), options_.Choice, out);
    Run(out);
}

bool HandsquareForm::HandleCommandKey(const KeyEvent& ev) {
    const int s = GameState();
    const int key = ev.key;
    const ShiftState sh = ev.shift;
    game_.verbose = Verbose();

    // 1 to 5: a row; Shift with them: a column (while playing).
    if (key >= '1' && key <= '5' && (sh == ssNone || sh == ssShift)) {
        // Turns the key into a zero-based index, so '3' gives 2. The key counts as handled even
        // when no game is in play and nothing is said.
        const int n = key - '1';
        if (s == gs_Playing) SayText(Q(sh == ssShift ? game_.ColumnContents(n) : game_.RowContents(n)));
        return true;
    }
    if (key == 'R') {  // with any modifiers
        // The option takes the resumed game's scoring system.
        if (RezoomGame()) options_.Choice = game_.record().Option;
        return true;
    }
    if (key == 'S') {
        Output out;
        game_.SaveGame(out);
        Run(out);
        return true;
    }
    if (key == 'M') {
        ToggleWindowSize();
        return true;
    }
    // Keys that the placing grid accepts stop here and don't reach the function-key tests below.
    if (HandlePlacingKey(ev)) return true;
    if (ev.is(VK_F3)) {
        if (s == gs_Playing) SayText(Q(game_.PlacedText()));
        return true;
    }
    if (ev.is(VK_F7)) {
        SetGameState(gs_ChooseStatistics);
        return true;
    }
    if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ChooseStatisticsReset);
        return true;
    }
    if (ev.is(VK_F11)) {
        if (TwoPressToggle(scoringToggle_)) {
            if (s == gs_Playing) {
                SayTextAndWait(QStringLiteral("You cannot change the scoring system while you are playing a game."));
            } else {
                options_.Choice = options_.Choice == kAmerican ? kBritish : kAmerican;
                SaveOptionsReported();
            }
        }
        // Reached whether or not the setting changed, so a refused change during play is followed
        // by the setting that still holds.
        SayText(Q("Scoring system set to " + ScoringName(options_.Choice) + "."));
        return true;
    }
    return false;
}

QString HandsquareForm::KeyHelp(int key) { return Q(KeyHelpText(key, Verbose())); }

}  // namespace korvane::handsquare
