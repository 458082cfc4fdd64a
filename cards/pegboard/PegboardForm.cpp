/*
 * Joins the cribbage game to its Qt window in both directions. Keys reach the game through the
 * frame's handlers, which pick a game command by the key and its shift state; while a save is
 * named or a saved game chosen, they go to the choice handler. The game answers through Table,
 * which turns its calls into speech, sounds, repaints, timer starts and saved options. Two timers
 * drive the rest: one speaks the welcome and enters the idle state, the other plays the computer's
 * card.
 */
#include "PegboardForm.h"

#include "platform/ProgramFolder.h"

namespace korvane::pegboard {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings f;
    f.gameName = QString::fromUtf8(kGameName);
    f.ctrlHelpFirst = false;  // the name entry and the choosing take every key
    f.versionText = QStringLiteral("This is KV Cribbage version 1.2e");
    f.stopSpeechOnKey = true;
    return f;
}

}  // namespace

// What the game asks of the window.
class PegboardForm::Table : public CribbageTable {
public:
    // Holds a reference to the form that owns it, so a Table must not outlive its form.
    explicit Table(PegboardForm& form) : f_(form) {}
    void Say(const std::string& text) override { f_.SayText(Q(text)); }
    void SayAndWait(const std::string& text) override { f_.SayTextAndWait(Q(text)); }
    void SoundAndWait(int sound) override { f_.PlaySoundEffectAndWait(sound); }
    void Pause(int ms) override {
        if (f_.PegPauses) PauseFor(ms);
    }
    void Show() override {
        // HandTop is taken from the view ahead of the repaint, so the record follows the window's
        // present size and a game saved later carries a current value.
        if (f_.game_) f_.game_->record().HandTop = f_.view_->HandTop();
        f_.view_->update();
    }
    // The game has set its own State before it calls this, so the frame just follows. Calling the
    // game's SetGameState from here would run the entry action a second time.
    void StateChanged(std::uint8_t state) override { f_.SetGameStateDirectly(state); }
    void StartComputerPlayTimer() override { f_.tmrComputerPlayCard.start(); }
    void StopComputerPlayTimer() override { f_.tmrComputerPlayCard.stop(); }
    void OptionsChanged() override { f_.SaveOptionsReported(); }

private:
    PegboardForm& f_;
};

PegboardForm::PegboardForm(QWidget* parent) : GameFrame("pegboard", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Cribbage"));
    // The order matters: the game keeps a reference to the table, and the view is built on the
    // game. Members are destroyed in reverse order of declaration, so the timers go first, then
    // the game, then the table.
    table_ = std::make_unique<Table>(*this);
    game_ = std::make_unique<PegboardGame>(*table_, ProgramRandom(), ProgramFolder().toStdString());
    view_ = new PegboardView(*game_, this);
    setCentralWidget(view_);
    ContentPanel = view_;
    resize(PegboardView::kClientWidth, PegboardView::kClientHeight);
    markF5_ = Marks().add(VK_F5, ssNone);
    markF7_ = Marks().add(VK_F7, ssNone);
    markF10_ = Marks().add(VK_F10, ssNone);
    markF11_ = Marks().add(VK_F11, ssNone);
    markF12_ = Marks().add(VK_F12, ssNone);
    markQ_ = Marks().add('Q', ssNone);
    tmrStart.setOnTimer([this] {
        // Spoken to its end, so that the start prompt does not cut it off.
        SayTextAndWait(QStringLiteral("Welcome to Korvane Cribbage"));
        // Entering gs_None is what speaks the start prompt, so it waits for the welcome to end.
        game_->SetGameState(gs_None);
    });
    tmrComputerPlayCard.setOnTimer([this] { game_->ComputerPlayTimer(); });
}

// Defined here and not in the header because unique_ptr needs the complete Table to delete it, and
// Table is defined in this file.
PegboardForm::~PegboardForm() = default;

// ---- options ---------------------------------------------------------------

void PegboardForm::LoadOptions() { game_->options = LoadGameOptions<TCribbageOptions>("pegboard.opt"); }

WriteResult PegboardForm::SaveOptions() { return SaveGameOptions("pegboard.opt", game_->options); }

// Whatever differs from gs_None counts as a game, including the wait between two games of a series
// and the naming of a save.
bool PegboardForm::GameInProgress() const { return game_->State() != gs_None; }

void PegboardForm::FormCreate() {
    // The saved games are listed before tmrStart runs, so the list is ready when the start prompt
    // is put together.
    game_->RefreshSavedGames();
    game_->record().HandTop = view_->HandTop();
    view_->update();
    tmrStart.start();
}

void PegboardForm::WindowRescaled(int, int) {
    game_->record().HandTop = view_->HandTop();
    view_->update();
}

// ---- states ------------------------------------------------------------------

QString PegboardForm::StatePrompt(std::uint8_t state, bool) {
    QStringList pieces;
    for (const auto& p : game_->StatePrompt(state)) pieces << Q(p);
    return pieces.join(' ');
}

bool PegboardForm::IsChoiceState(std::uint8_t state) const { return IsSavedGameChoice(state); }

// The name entry and the choosing of a saved game take every key.
void PegboardForm::HandleChoiceKey(const KeyEvent& ev) {
    const bool plain = ev.shift == ssNone;
    switch (game_->State()) {
    // Letters of a name may be typed with or without Shift. With Ctrl or Alt the flag is false and
    // TypeSaveName adds no letter.
    case gs_EnterNameForSave: game_->TypeSaveName(ev.key, plain || ev.shift == ssShift); break;
    case gs_SelectGameToResume:
        if (plain) game_->SelectGameToResume(ev.key);
        break;
    case gs_SelectGameToDelete:
        if (plain) game_->SelectGameToDelete(ev.key);
        break;
    default: break;
    }
}

// ---- keys ----------------------------------------------------------------------

void PegboardForm::FormKeyDown(const KeyEvent& ev) {
    // Escape works when pressed, not when released, and a held key counts once. While a score is
    // typed it drops the digits; otherwise it silences the speech.
    if (ev.key != VK_ESCAPE || ev.autoRepeat) return;
    if (game_->TypingScore())
        game_->CancelTypedScore();
    else
        StopSpeech();
}

void PegboardForm::SpeakPieces(const std::vector<std::string>& pieces) {
    // The pieces before the last are spoken to their end so that they do not cut each other off.
    // The last is just started, which gives control back while it is heard. An empty list says
    // nothing.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i + 1 < pieces.size())
            SayTextAndWait(Q(pieces[i]));
        else
            SayText(Q(pieces[i]));
    }
}

// A game option: the first press speaks it, a second press in a row
// changes it, saves and speaks the new setting.
void PegboardForm::OptionKey(int mark, const std::function<void()>& change, const std::function<QString()>& text) {
    if (TwoPressToggle(mark)) {
        // Disarming makes the next press a first press again: pressing F10 three times speaks the
        // setting, changes it, then speaks it.
        Marks().disarm(mark);
        change();
        SaveOptionsReported();
    }
    // The text is built after the change, so a second press speaks the new setting.
    SayText(text());
}

bool PegboardForm::HandleCommandKey(const KeyEvent& ev) {
    PegboardGame& g = *game_;
    TCribbageOptions& o = g.options;
    const int key = ev.key;
    if (ev.shift == ssNone) {
        switch (key) {
        case VK_RETURN:
        case VK_SPACE:
            // Enter is swallowed while the welcome is still due. A game begun then would be thrown
            // back to gs_None when tmrStart fires.
            if (!tmrStart.enabled()) g.AdvanceGame();
            return true;
        case VK_LEFT: g.CursorLeft(); return true;
        case VK_RIGHT: g.CursorRight(); return true;
        case VK_UP: g.CursorUp(); return true;
        case VK_DOWN: g.CursorDown(); return true;
        case VK_ESCAPE: return true;  // taken when pressed
        case 'N':
            if (g.State() == gs_None && !tmrStart.enabled()) g.NewGame();
            return true;
        case 'Q':
            if (TwoPressToggle(markQ_))
                QuitProgram();
            else
                SayText(QStringLiteral("Hit Q again to exit the program."));
            return true;
        case 'S': g.StartSaveGame(); return true;
        case 'R': g.StartRezoomGame(); return true;
        case 'D': g.StartDeleteGame(); return true;
        case VK_F2: g.SpeakStatePrompt(); return true;
        case VK_F3: SpeakPieces(g.CardsPlayedReport()); return true;
        case VK_F4: SpeakPieces(g.ScoresReport()); return true;
        case VK_F5: {
            auto pieces = g.SeriesReport();
            // The first press speaks the series and the overall wins, ending with the offer to
            // reset. The second speaks the series once more, zeroes the overall wins and saves;
            // the series itself is not touched.
            if (TwoPressToggle(markF5_)) {
                Marks().disarm(markF5_);
                for (const auto& p : pieces) SayTextAndWait(Q(p));
                g.ResetOverallResults();
                SaveOptionsReported();
                SayText(QStringLiteral("The overall scores have been reset to zero."));
            } else {
                for (auto& p : g.OverallReport()) pieces.push_back(p);
                SpeakPieces(pieces);
            }
            return true;
        }
        case VK_F7:
            // ScoreMode goes 1, 2, 3 and back to 1: 3 % 3 + 1 is 1.
            OptionKey(
                markF7_, [&o] { o.ScoreMode = o.ScoreMode % 3 + 1; },
                [&o] {
                    return o.ScoreMode == 1   ? QStringLiteral("Score hand is set to auto score.")
                           : o.ScoreMode == 2 ? QStringLiteral("Score hand is set to self score.")
                                              : QStringLiteral("Score hand is set to self score with muggins.");
                });
            return true;
        case VK_F10:
            OptionKey(
                markF10_, [&o] { o.PromptsOnly = o.PromptsOnly ? 0 : 1; },
                [&o] { return o.PromptsOnly ? QStringLiteral("Prompts only is on") : QStringLiteral("Prompts only is off."); });
            return true;
        case VK_F11:
            OptionKey(
                markF11_, [&o] { o.ReadHand = o.ReadHand ? 0 : 1; },
                [&o] { return o.ReadHand ? QStringLiteral("Read hand is on.") : QStringLiteral("Read hand is off."); });
            return true;
        case VK_F12:
            // SortHand goes 0, 1, 2 and back to 0. The hand already dealt keeps its order; the
            // setting is read at the next deal or show.
            OptionKey(
                markF12_, [&o] { o.SortHand = (o.SortHand + 1) % 3; },
                [&o] {
                    return o.SortHand == 0   ? QStringLiteral("Sort hand is set to not sorted.")
                           : o.SortHand == 1 ? QStringLiteral("Sort hand is set to sort ascending.")
                                             : QStringLiteral("Sort hand is set to sort descending.");
                });
            return true;
        case VK_SUBTRACT: DecreaseVoiceRate(); return true;
        case VK_ADD: IncreaseVoiceRate(); return true;
        default: break;
        }
        // Digits belong to the game just while a score is typed. At other times they fall through
        // and are reported as not handled.
        if ((ev.isDigit() || ev.isNumpadDigit()) && g.TypingScore()) {
            g.TypeDigit(ev.character() - '0');
            return true;
        }
    }
    if (ev.is(VK_F11, ssShift)) {
        g.ReadScoredCards();
        return true;
    }
    return false;  // F1, F6, Shift+F6, M, F8, F9 and their shifted forms are the shell's
}

QString PegboardForm::KeyHelp(int key) { return Q(KeyHelpText(key)); }

}  // namespace korvane::pegboard
