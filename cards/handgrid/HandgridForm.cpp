#include "HandgridForm.h"

#include "ShellFields.h"
#include "platform/ProgramFolder.h"

namespace korvane::handgrid {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool PlacingOrScoring(int s) { return s == gs_PlacingCards || IsSelfScoring(s); }
// The states in which the grid can be looked at.
bool GridStates(int s) { return s == gs_PlacingCards || (s >= gs_ScoreRow1 && s <= gs_GameOver); }

FrameSettings Settings() {
    FrameSettings f;
    f.gameName = QString::fromUtf8(kGameName);
    f.savedGame = SavedGameFormatOfHandgrid();
    f.ctrlHelpFirst = false;
    f.versionText = QStringLiteral("This is KV Cribbage Solitaire version 1.0");
    return f;
}

}  // namespace

HandgridForm::HandgridForm(QWidget* parent)
    : GameFrame("handgrid", Settings(), parent), game_(std::string()) {
    SetGameName(QString::fromUtf8(kGameName));
    setWindowTitle(QStringLiteral("KV Cribbage Solitaire"));
    view_ = new HandgridView(game_, this);
    setCentralWidget(view_);
    ContentPanel = view_;
    resize(HandgridView::kClientWidth, HandgridView::kClientHeight);
    selfScoreToggle_ = Marks().add(VK_F11, ssNone);
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
}

// ---- options -----------------------------------------------------------

void HandgridForm::LoadOptions() {
    options_ = LoadGameOptions<TOptions>("handgrid.opt");
    game_.verbose = Options.verboseOn();
}

bool HandgridForm::SaveOptions() { return SaveGameOptions("handgrid.opt", options_); }

bool HandgridForm::GameInProgress() const { return PlacingOrScoring(GameState()); }

void HandgridForm::FormCreate() {
    game_.setSavedGamePath(ProgramFile("handgrid.gam"));
    game_.setActiveCell(0, 0);
    view_->update();
    tmrStart.start();
}

// ---- states --------------------------------------------------------------

void HandgridForm::OnEnterState(std::uint8_t state) {
    game_.setState(state);
    game_.verbose = Verbose();
    view_->update();
    switch (state) {
    case gs_Welcome:
        // Spoken to its end, so that the idle prompt does not cut it off.
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        SetGameState(gs_None);
        return;
    case gs_LayoutComplete:
    case gs_ConfirmEnd:
    case gs_ConfirmQuit:
        return;  // the key handler speaks the prompts of the confirmations itself
    default: SpeakStatePrompt(); return;
    }
}

QString HandgridForm::StatePrompt(std::uint8_t state, bool verbose) {
    game_.verbose = verbose;
    bool saved = false;
    if (state == gs_None || state == gs_GameOver) {
        Output out;
        saved = game_.CheckSavedGame(out);
        Run(out);
    }
    return Q(game_.StatePrompt(state, saved));
}

bool HandgridForm::IsChoiceState(std::uint8_t state) const { return state >= gs_ConfirmNewGame; }

bool HandgridForm::ChoiceStateBeforeHelp(std::uint8_t state) const {
    return state == gs_ConfirmNewGame || state == gs_ConfirmResetStatistics;
}

void HandgridForm::HandleChoiceKey(const KeyEvent& ev) {
    game_.verbose = Verbose();
    switch (GameState()) {
    case gs_ConfirmNewGame:
        if (ev.key == VK_ESCAPE) {
            SetGameState(PreviousState());
        } else if (ev.key == 'N') {
            Output out;
            game_.NewGame(ProgramRandom(), options_.SelfScore != 0, out);
            Run(out);
        }
        break;
    case gs_ConfirmResetStatistics:
        if (ev.key == VK_ESCAPE) {
            SetGameState(PreviousState());
        } else if (ev.is(VK_F7, ssShift)) {
            HandgridGame::ResetStatistics(options_.Statistics);
            SaveOptionsReported();
            SayTextAndWait(QStringLiteral("Your statistics have been reset."));
            SetGameState(PreviousState());
        }
        break;
    case gs_ConfirmEnd:
        if (ev.key == VK_ESCAPE) {
            SayTextAndWait(QStringLiteral("End game cancelled. Continue playing."));
            SetGameState(gs_PlacingCards);
        } else if (ev.is('E')) {
            Output out;
            game_.EndGame(out);
            Run(out);
        }
        break;
    case gs_ConfirmQuit:
        if (ev.key == VK_ESCAPE) {
            QuitAllowed = false;
            SayTextAndWait(QStringLiteral("Quit program cancelled. Continue playing."));
            SetGameState(PreviousState());
        } else if (ev.is('Q')) {
            QuitProgram();
        }
        break;
    default: break;
    }
}

// ---- keys ----------------------------------------------------------------

void HandgridForm::Refuse() {
    PlaySoundOrSay(WaveIndex(kSoundIllegalAction), QStringLiteral("You cannot do that now."));
}

void HandgridForm::SaveStatisticsIfChanged(int playedBefore) {
    if (options_.Statistics.Played != playedBefore) SaveOptionsReported();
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

    if (key >= VK_LEFT && key <= VK_DOWN && (sh == ssNone || sh == ssShift)) {
        static constexpr Direction kDir[] = {Direction::Left, Direction::Up, Direction::Right, Direction::Down};
        const bool shift = sh == ssShift;
        if (!GridStates(s) || (shift && s != gs_PlacingCards)) {
            Refuse();
            return true;
        }
        game_.Move(kDir[key - VK_LEFT], shift, out);
        Run(out);
        return true;
    }

    const char digit = ev.character();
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
        const int played = options_.Statistics.Played;
        if (key == VK_BACK)
            game_.Backspace(out);
        else
            game_.EnterScore(options_.Statistics, out);
        Run(out);
        SaveStatisticsIfChanged(played);
        return true;
    }

    if (ev.is(VK_SPACE)) {
        if (s != gs_PlacingCards) {
            Refuse();
            return true;
        }
        const int played = options_.Statistics.Played;
        const int placed = game_.record().Placed;
        game_.PlaceCard(options_.Statistics, out);
        if (game_.record().Placed != placed) view_->FlashStockBack();
        Run(out);
        SaveStatisticsIfChanged(played);
        return true;
    }

    if (ev.is('A')) {
        if (GridStates(s))
            SayText(Q(game_.ActiveCellText()));
        else
            Refuse();
        return true;
    }
    if (ev.is('E')) {
        if (s == gs_PlacingCards) {
            SetGameState(gs_ConfirmEnd);
            SayText(StatePrompt(gs_ConfirmEnd, Verbose()));
        } else {
            SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        }
        return true;
    }
    if (ev.is('N')) {
        if (s == gs_None || s == gs_GameOver) {
            game_.NewGame(ProgramRandom(), options_.SelfScore != 0, out);
            Run(out);
        } else {
            SetGameState(gs_ConfirmNewGame);
        }
        return true;
    }
    if (ev.is('Q')) {
        if (!PlacingOrScoring(s) || !game_.unsavedChanges()) {
            QuitProgram();
        } else {
            SetGameState(gs_ConfirmQuit);
            SayText(StatePrompt(gs_ConfirmQuit, Verbose()));
        }
        return true;
    }
    if (ev.is('R')) {
        game_.RezoomGame(ProgramRandom(), out);
        Run(out);
        return true;
    }
    if (ev.is('S')) {
        game_.SaveGame(out);
        Run(out);
        return true;
    }

    if (key == VK_F3) {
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
    if (key == VK_F4 && (sh == ssNone || sh == ssShift)) {
        if (!GridStates(s))
            Refuse();
        else
            SayText(Q(sh == ssShift ? game_.ColumnContents(game_.activeColumn())
                                    : game_.RowContents(game_.activeRow())));
        return true;
    }
    if (key == VK_F5 && (sh == ssNone || sh == ssShift || sh == ssAlt)) {
        if (s != gs_GameOver) {
            Refuse();
        } else if (sh == ssAlt) {
            // All eight lines and the total as one text, so the next key cuts it short.
            Output all;
            game_.SpeakAllResults(all);
            QString text;
            for (const auto& u : all) text += Q(u.text) + ' ';
            SayText(text.trimmed());
        } else {
            SayText(Q(game_.LineResultText(sh == ssShift ? 4 + game_.activeColumn() : game_.activeRow())));
        }
        return true;
    }
    if (ev.is(VK_F7)) {
        SayText(Q(StatisticsText(options_.Statistics)));
        return true;
    }
    if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ConfirmResetStatistics);
        return true;
    }
    if (ev.is(VK_F11)) {
        if (TwoPressToggle(selfScoreToggle_)) {
            options_.SelfScore = options_.SelfScore ? 0 : 1;
            SaveOptionsReported();
        }
        SpeakSelfScoreOption();
        return true;
    }
    if (ev.is(VK_F12, ssAlt)) return HandleShellKey(KeyEvent{VK_F12, ssNone});
    return false;
}

QString HandgridForm::KeyHelp(int key) { return Q(KeyHelpText(key, Verbose())); }

// ---- carrying out ----------------------------------------------------------

void HandgridForm::Run(const Output& out) {
    for (const Utterance& u : out) {
        switch (u.kind) {
        case Utterance::Kind::Say: SayText(Q(u.text)); break;
        case Utterance::Kind::SayAndWait: SayTextAndWait(Q(u.text)); break;
        case Utterance::Kind::SayQueued:
            WaitUntilDone();
            SayText(Q(u.text));
            break;
        case Utterance::Kind::Sound: PlaySoundEffect(WaveIndex(Q(u.sound))); break;
        case Utterance::Kind::SoundOrSay: PlaySoundOrSay(WaveIndex(Q(u.sound)), Q(u.text)); break;
        case Utterance::Kind::EnterState: SetGameState(static_cast<std::uint8_t>(u.state)); break;
        }
    }
    view_->update();
}

}  // namespace korvane::handgrid
