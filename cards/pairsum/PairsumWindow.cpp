/*
 * Paints the elevens table and turns keys into calls on Model, then voices and sounds whatever
 * result the call returns; the rules themselves stay in Model. FormKeyUp passes keys on to the
 * frame, and HandleChoiceKey and HandleCommandKey act on them according to the game state. A
 * finished game always goes through tmrGameOver: its being enabled marks a game that is being
 * ended, and EndGame then records the result before it clears the tableau. GameOptions.Choice is
 * the difficulty of the next game, while Model.game.Difficulty belongs to the one being played,
 * and the two can differ after F11.
 */
#include "PairsumWindow.h"

#include <QPainter>

#include "CardFrameKeys.h"
#include "CardPrompts.h"
#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::pairsum {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kOptionsFile = "pairsum.opt";
// Left and top edges in design units. Columns are 88 apart and frames 81 wide, which leaves a gap
// of 7; rows are 112 apart and frames 106 high, which leaves 6.
constexpr int kCellLeft[kMaxColumns] = {132, 220, 308, 396};
constexpr int kCellTop[kRows] = {12, 124, 236};
const QColor kSilver(192, 192, 192), kAqua(0, 255, 255), kGreen(0, 128, 0);
// The order counts: HandleChoiceKey receives the choice as a difficulty number, so E has to stay
// first for kEasier (1) and H second for kHarder (2).
const cards::StatisticsChoices kDifficultyChoices{{'E', "Easier"}, {'H', "Harder"}};

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QString::fromUtf8(kGameName);
    s.savedGame = ElevensSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Elevens Solitaire version 1.0");
    return s;
}

}  // namespace

// ---- the view -------------------------------------------------------------------

PairsumView::PairsumView(const Elevens& model, QWidget* parent)
    : QWidget(parent), m_(model), sheet_(cards::MakeCardSheet()) {}

void PairsumView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Filled before the scaling below, because rect() is in widget pixels and not in design units.
    p.fillRect(rect(), kGreen);
    // From here on all coordinates are design units, so the picture stretches with the window: at
    // twice the design width, the first column at 132 starts at pixel 264.
    p.scale(width() / double(kDesignWidth), height() / double(kDesignHeight));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    auto picture = [&](int left, int top, const TCard& card, bool inverted) {
        // The 71 by 96 picture sits 5 units inside its 81 by 106 frame, so a rim of the frame
        // colour stays visible on every side.
        cards::DrawSheetCell(p, QRect(left + 5, top + 5, 71, 96), sheet_, cards::SheetRectOfCard(card.Rank, card.Suit),
                             inverted);
    };
    const TElevensGame& g = m_.game;
    // ColumnCount decides how much of the grid is drawn: 3 in Harder leaves the place of the
    // fourth column green. It must not exceed kMaxColumns, or kCellLeft would be read past its
    // end.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= g.ColumnCount; ++c) {
            const int left = kCellLeft[c - 1];
            const int top = kCellTop[r - 1];
            // The aqua frame shows only in gs_Playing, so it disappears while a confirm or
            // statistics prompt is open. That is why a change of state needs a redraw.
            const bool active = g.State == gs_Playing && r == m_.row && c == m_.column;
            p.fillRect(QRect(left, top, 81, 106), active ? kAqua : kSilver);
            const TElevensCell& cell = m_.Cell(r, c);
            // Occupied is tested before Card and Held, so whatever an empty cell still has in
            // those fields is never shown.
            picture(left, top, cell.Occupied ? cell.Card : kEmptyCellCard, cell.Occupied && cell.Held);
        }
    // The stock (a back while cards are left) and the discard (the last card removed).
    p.fillRect(QRect(12, 12, 81, 106), kSilver);
    if (g.StockCount > 0)
        cards::DrawSheetCell(p, QRect(17, 17, 71, 96), sheet_, cards::SheetRectOfId(cards::kCardBackPicture));
    else
        picture(12, 12, kEmptyCellCard, false);
    p.fillRect(QRect(12, 236, 81, 106), kSilver);
    picture(12, 236, m_.LastDiscard.value_or(kEmptyCellCard), false);

    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(10);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(12, 120, 50, 18), Qt::AlignLeft, QStringLiteral("Stock"));
    p.drawText(QRect(62, 120, 31, 18), Qt::AlignRight, QString::number(g.StockCount));
    p.drawText(QRect(12, 180, 110, 18), Qt::AlignLeft, QStringLiteral("Score: %1").arg(g.Score));
    p.drawText(QRect(12, 344, 50, 18), Qt::AlignLeft, QStringLiteral("Discard"));
    p.drawText(QRect(62, 344, 31, 18), Qt::AlignRight, QString::number(g.DiscardCount));
}

// ---- the window -----------------------------------------------------------------

PairsumWindow::PairsumWindow(QWidget* parent) : GameFrame("pairsum", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Elevens Solitaire"));
    view_ = new PairsumView(Model, this);
    setCentralWidget(view_);
    resize(PairsumView::kDesignWidth, PairsumView::kDesignHeight);
    ContentPanel = view_;
    // Mark for the two presses of F11 that change the difficulty; HandleCommandKey passes it to
    // TwoPressToggle.
    tgDifficulty_ = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
    tmrGameOver.setOnTimer([this] { EndGame(); });
}

void PairsumWindow::LoadOptions() {
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
}

WriteResult PairsumWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

void PairsumWindow::FormCreate() {
    Model.InitDeck();
    // Takes the layout from GameOptions.Choice, so the options have to be loaded before this for
    // the stored difficulty to show.
    Model.ResetTableau(GameOptions.Choice);
    Redraw();
    tmrStart.start();
}

// The confirm states are entered from a running game and count as part of it. The statistics
// states can also be opened with no game running, so there the previous state decides: F7 pressed
// in gs_None gives false, in gs_Playing true.
bool PairsumWindow::GameInProgress() const {
    const auto s = GameState();
    if (s == gs_Playing || s == gs_ConfirmNewGame || s == gs_ConfirmQuit || s == gs_ConfirmEnd) return true;
    return (s == gs_ChooseStatistics || s == gs_ChooseStatisticsReset) && PreviousState() == gs_Playing;
}

void PairsumWindow::Redraw() { view_->update(); }

// ---- states -------------------------------------------------------------------

void PairsumWindow::OnEnterState(std::uint8_t state) {
    // Comes before any speech, since some prompts below are waited for and the frame of the active
    // cell depends on the state.
    Redraw();
    switch (state) {
    case gs_Welcome:
        // Spoken to its end, so that the idle prompt does not cut it off.
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        // Moves straight on to gs_None, which takes the default branch and speaks the idle prompt.
        SetGameState(gs_None);
        break;
    // Waited for because StartNewGame names the active cell right afterwards, which would
    // otherwise cut the prompt short.
    case gs_Playing: SayTextAndWait(StatePrompt(gs_Playing, Verbose())); break;
    case gs_ConfirmQuit:
    case gs_ConfirmEnd: break;  // the key handler speaks their prompts
    default: SpeakStatePrompt(); break;
    }
}

QString PairsumWindow::StatePrompt(std::uint8_t state, bool verbose) {
    // The difficulty set in the options, not that of the game in progress. With a Harder game
    // running and F11 set to Easier, the new game prompt gets "easier", which is what StartNewGame
    // will use.
    const std::string d = DifficultyName(GameOptions.Choice);
    switch (state) {
    case gs_None:
    case gs_GameOver: return Q(cards::IdlePrompt(d, CheckSavedGame()));
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Elevens Solitaire");
    case gs_Playing:
        // Both tests are needed: while a cell is empty, a deal may still bring a move, so only a
        // full tableau without a move is announced as the end.
        if (Model.TableauFull() && !Model.MoveAvailable())
            return QStringLiteral("Sorry. There are no more moves. Hit E to end the game.");
        return QStringLiteral("Select a card to remove.");
    case gs_ConfirmNewGame: return Q(cards::ConfirmNewGamePrompt(d, verbose));
    case gs_ConfirmQuit: return QString::fromUtf8(cards::kConfirmQuitPrompt);
    case gs_ConfirmEnd: return QString::fromUtf8(cards::kConfirmEndPrompt);
    case gs_ChooseStatistics: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, false, verbose));
    case gs_ChooseStatisticsReset: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, true, verbose));
    default: return {};
    }
}

bool PairsumWindow::IsChoiceState(std::uint8_t state) const {
    // Relies on the order of TGameState: values 4 to 8 are the choice states. A state inserted
    // between them would become a choice state too.
    return state >= gs_ConfirmNewGame && state <= gs_ChooseStatisticsReset;
}

bool PairsumWindow::ChoiceStateBeforeHelp(std::uint8_t state) const {
    // Leaves out gs_ConfirmQuit and gs_ConfirmEnd. FormKeyUp uses the difference: Ctrl+Left merely
    // stops the speech in those two, but goes on to HandleKeyUp in the three states listed here.
    return state == gs_ConfirmNewGame || state == gs_ChooseStatistics || state == gs_ChooseStatisticsReset;
}

// ---- keys -------------------------------------------------------------------------

void PairsumWindow::FormKeyUp(const KeyEvent& ev) {
    // Ctrl with Enter or an arrow only stops the speech.
    const bool quietHelp = ev.key == VK_RETURN || (ev.key >= VK_LEFT && ev.key <= VK_DOWN);
    const auto s = GameState();
    if (ev.shift == ssCtrl && quietHelp && !(IsChoiceState(s) && ChoiceStateBeforeHelp(s))) {
        // This path skips HandleKeyUp, so the key is reported to the marks here, before returning.
        Marks().noteKey(ev, profile().modifiers);
        StopSpeech();
        return;
    }
    HandleKeyUp(ev);
}

void PairsumWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { StartNewGame(); }); break;
    case gs_ChooseStatistics:
    case gs_ChooseStatisticsReset:
        // E, H: kEasier, kHarder.
        cards::DifficultyStatisticsKey(
            *this, ev, kDifficultyChoices, GameState() == gs_ChooseStatisticsReset,
            [this](int d) -> TGameStatistics& { return GameOptions.StatisticsOf(d); },
            [](int d, const TGameStatistics& stats) { return StatisticsText(d, stats); },
            [](int d) { return "Your statistics for " + DifficultyWord(d) + " difficulty have been reset."; });
        break;
    case gs_ConfirmEnd:
        if (tmrGameOver.enabled()) break;  // the game is being ended
        if (ev.is('E')) {
            SayTextAndWait(QStringLiteral("Your current game has been ended."));
            // Started only once the text has been spoken. The state stays gs_ConfirmEnd until
            // EndGame sets gs_GameOver, so the check above is what keeps a second E from repeating
            // the announcement.
            tmrGameOver.start();
        } else if (ev.key == VK_ESCAPE) {
            CancelEnd(gs_Playing);
        }
        break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); break;
    default: break;
    }
    Redraw();
}

// Returns true for a key that belongs to a command, even when the state makes it do nothing, and
// false for a key unknown here. Tests on k alone, as for A or D, accept the key with whatever
// modifiers reach this point.
bool PairsumWindow::HandleCommandKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState sh = ev.shift;
    const bool playing = Playing();
    const auto s = GameState();
    if (ev.is(VK_RETURN)) {
        if (playing) RemoveHeldCards();
    } else if (k == VK_SPACE && (sh == ssNone || sh == ssShift)) {
        if (playing) HoldCard(sh == ssShift);
    } else if (k >= VK_LEFT && k <= VK_DOWN && sh == ssNone) {
        if (playing) {
            // Up and Down change the row, Left and Right the column; Right gives dr 0 and dc 1.
            // One of the two is always 0, so the cursor never moves diagonally.
            const int dr = k == VK_UP ? -1 : k == VK_DOWN ? 1 : 0;
            const int dc = k == VK_LEFT ? -1 : k == VK_RIGHT ? 1 : 0;
            // MoveCursor has already changed Model.row and Model.column; passing them to
            // SetActiveCell adds the redraw, the held sound and the spoken card.
            if (Model.MoveCursor(dr, dc))
                SetActiveCell(Model.row, Model.column);
            else
                PlaySoundEffect(sndTableauLimits);
        }
    } else if (k == 'A') {
        if (playing) SpeakActiveCell();
    } else if (k == 'D') {
        if (playing) DealCards();
    } else if (ev.is('E')) {
        if (tmrGameOver.enabled()) return true;
        if (playing) {
            // A stuck game ends without asking, as nothing is left to lose; any other game goes
            // through gs_ConfirmEnd first.
            if (Model.TableauFull() && !Model.MoveAvailable()) {
                SayTextAndWait(QStringLiteral("Game ended. No more moves."));
                tmrGameOver.start();
            } else {
                SetGameState(gs_ConfirmEnd);
                // Spoken here because OnEnterState stays silent for gs_ConfirmEnd; the quit prompt
                // below works the same way.
                SayText(StatePrompt(gs_ConfirmEnd, Verbose()));
            }
        } else {
            SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        }
    } else if (k == 'H') {
        if (!playing) return true;
        const std::string held = HeldCardsText(Model);
        if (held.empty()) {
            PlaySoundEffect(sndIllegalAction);
            SayText(QStringLiteral("There are no held cards."));
        } else {
            SayText(Q(held));
        }
    } else if (k == 'M') {
        ToggleWindowSize();
    } else if (ev.is('N')) {
        if (tmrGameOver.enabled()) return true;
        // Uses the state read on entry. A new game starts at once when none is running, and a
        // running one has to be given up through gs_ConfirmNewGame first.
        if (s == gs_None || s == gs_GameOver)
            StartNewGame();
        else if (s == gs_Playing)
            SetGameState(gs_ConfirmNewGame);
    } else if (ev.is('Q')) {
        if (playing && ChangedSinceSaved) {
            SetGameState(gs_ConfirmQuit);
            SayText(StatePrompt(gs_ConfirmQuit, Verbose()));
        } else {
            QuitProgram();
        }
    } else if (ev.is('R')) {
        if (!tmrGameOver.enabled()) RezoomGame();
    } else if (ev.is('S')) {
        if (!tmrGameOver.enabled()) SaveGame();
    } else if (k == VK_F1) {
        ShowHelpFile();
    } else if (ev.is(VK_F3)) {
        SayText(Q(CountsText(Model)));
    } else if (ev.is(VK_F5)) {
        if (playing) SayText(QStringLiteral("Your score so far is: %1 points.").arg(Model.game.Score));
    } else if (ev.is(VK_F7)) {
        SetGameState(gs_ChooseStatistics);
    } else if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ChooseStatisticsReset);
    } else if (ev.is(VK_F11)) {
        // A press that does not complete the toggle changes nothing and just has the current
        // difficulty read out below.
        if (TwoPressToggle(tgDifficulty_)) {
            GameOptions.Choice = GameOptions.Choice == kHarder ? kEasier : kHarder;
            SaveOptionsReported();
            // The game in progress keeps its own difficulty.
            if (s == gs_None || s == gs_GameOver) {
                // With no game running, the empty grid changes at once between 4 and 3 columns.
                // During a game this would wipe the cards, since SetLayout empties the cells.
                Model.SetLayout(GameOptions.Choice);
                Redraw();
            }
        }
        SayText(Q("The difficulty is set to " + DifficultyWord(GameOptions.Choice) + "."));
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

QString PairsumWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---- the game ----------------------------------------------------------------------

void PairsumWindow::StartNewGame() {
    // The new game is not the one in the saved file, so EndGame must not report the saved game as
    // ended. Setting ChangedSinceSaved makes Q ask for confirmation from the first moment.
    InSavedFile = false;
    ChangedSinceSaved = true;
    Model.StartNewGame(GameOptions.Choice, ProgramRandom());
    // Painted immediately and not through update(), which waits for the event loop, because the
    // sound and text that follow are waited for.
    view_->repaint();
    PlaySoundEffectAndWait(sndGameStart);
    SayTextAndWait(Q("A new " + DifficultyName(Model.game.Difficulty) + " game has been started."));
    SetGameState(gs_Playing);
    // Comes after gs_Playing is set, as the active frame is drawn only in that state.
    SetActiveCell(1, 1);
}

// Row and column are 1-based and must lie within the current grid, because Model.ActiveCell()
// subtracts 1 and indexes without a check.
void PairsumWindow::SetActiveCell(int row, int column) {
    Model.row = row;
    Model.column = column;
    Redraw();
    const TElevensCell& cell = Model.ActiveCell();
    if (cell.Occupied && cell.Held) PlaySoundEffect(sndHeldCard);
    SpeakActiveCell();
}

void PairsumWindow::SpeakActiveCell() {
    // An empty name is the sign of an empty cell, which gets a sound and a word of its own.
    const std::string name = ActiveCellText(Model);
    if (!name.empty()) {
        SayText(Q(name));
        return;
    }
    PlaySoundEffect(sndEmptyCell);
    SayText(QStringLiteral("Empty."));
}

void PairsumWindow::HoldCard(bool all) {
    if (all) {
        Model.ReleaseAll();
        SayText(QStringLiteral("All held cards released."));
    } else {
        // Taken for the two spoken results below; it is empty for an empty cell, where it is not
        // used.
        const std::string name = ActiveCellText(Model);
        switch (Model.HoldCard()) {
        case HoldResult::EmptyCell:
            PlaySoundEffect(sndIllegalAction);
            SayText(QStringLiteral("You cannot hold an empty cell."));
            break;
        case HoldResult::Released: SayText(Q(name + " released.")); break;
        case HoldResult::Held:
            PlaySoundEffect(sndHeldCard);
            SayText(Q(name + " held."));
            break;
        }
    }
    Redraw();
}

void PairsumWindow::RemoveHeldCards() {
    int removed = 0;
    switch (Model.RemoveHeldCards(&removed)) {
    case RemoveResult::WrongCount:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("You can only remove cards in groups of 2 or 3."));
        break;
    case RemoveResult::NotEleven:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("A pair of cards must add up to 11."));
        break;
    case RemoveResult::NotRoyal:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("The three selected cards must be Jack, Queen, and King."));
        break;
    case RemoveResult::Removed:
        Redraw();
        PlaySoundEffect(sndRemoveCards);
        SayText(QStringLiteral("%1 cards removed.").arg(removed));
        // An emptied tableau is refilled without waiting for D. No cards are left on it, so this
        // deal cannot be refused for removable ones.
        if (Model.TableauEmpty() && Model.game.StockCount > 0) {
            SayTextAndWait(QStringLiteral("You have cleared the tableau."));
            DealCards();
        }
        break;
    }
    Redraw();
    // Reached after every result, including a refused one. Without the timer check, Enter pressed
    // again after the last card would repeat the congratulation and start the timer anew. When all
    // 52 cards are discarded the stock is 0, so the deal above did not run.
    if (Model.AllRemoved() && !tmrGameOver.enabled()) {
        SayTextAndWait(QStringLiteral("Congratulations! You have removed all 52 cards."));
        tmrGameOver.start();
    }
}

void PairsumWindow::DealCards() {
    int toRemove = 0;
    switch (Model.DealCards(&toRemove)) {
    case DealResult::StockEmpty:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("No more cards left to deal."));
        return;
    case DealResult::TableauFull:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("Tableau is already full."));
        return;
    case DealResult::CardsToRemove:
        PlaySoundEffect(sndIllegalAction);
        SayText(QStringLiteral("There are still %1 cards to remove.").arg(toRemove));
        // The refusal costs a point for each removable card, so the score on the table has to be
        // drawn again. With 4 such cards it falls by 4.
        Redraw();
        return;
    case DealResult::Dealt: break;
    }
    Redraw();
    if (Model.TableauFull() && !Model.MoveAvailable()) {
        SayTextAndWait(QStringLiteral("Cards dealt but sorry, there are no more moves. Hit E to end the game."));
        // Returns without SetActiveCell, so the cursor stays where it was and no card name follows
        // the announcement.
        return;
    }
    SayTextAndWait(QStringLiteral("Cards dealt."));
    SetActiveCell(1, 1);
}

void PairsumWindow::EndGame() {
    // The key handlers take an enabled timer as a sign that the game is being ended; left running,
    // it would make them ignore E, N, R and S in the next game.
    tmrGameOver.stop();
    PlaySoundEffectAndWait(sndGameOver);
    SayTextAndWait(QStringLiteral("Your final score for the game is %1.").arg(Model.game.Score));
    // Must come before ResetTableau, which clears the score and the discard count that the result
    // is read from.
    RecordGameResult(Model.AllRemoved());
    Model.ResetTableau(GameOptions.Choice);
    // Holds for a game brought back by RezoomGame: once it is over, the frame is told so through
    // SavedGameEnded.
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SetGameState(gs_GameOver);
}

void PairsumWindow::RecordGameResult(bool won) {
    // Chosen by the difficulty of the game played, since F11 may have changed GameOptions.Choice
    // meanwhile. The reference makes the new figures part of GameOptions, which is written at the
    // end.
    TGameStatistics& stats = GameOptions.StatisticsOf(Model.game.Difficulty);
    // Updates the statistics before anything is spoken; the high score news is kept until after
    // the won or lost text.
    const cards::HighScoreNews news = cards::RecordGameResult(stats, Model.game.Score, won);
    SayTextAndWait(won ? Q(std::string(cards::kGameWonText)) : QStringLiteral("Unfortunately you did not win this game."));
    if (news != cards::HighScoreNews::None) SayTextAndWait(Q(std::string(cards::HighScoreText(news))));
    SaveOptionsReported();
}

void PairsumWindow::SaveGame() {
    const auto s = GameState();
    if (s == gs_None) {
        SayText(QStringLiteral("Save is not active when a game is not in progress."));
    } else if (s == gs_GameOver) {
        SayText(QStringLiteral("Save is not active when the game is over."));
    } else if (s == gs_Playing) {
        // Saving works in gs_Playing alone; the two states without a game explain why not, and the
        // choice states do nothing.
        RecordBuffer record = NewSavedGameRecord();
        Model.WriteSavedGame(record);
        SaveGameRecord(std::move(record));
    }
}

void PairsumWindow::RezoomGame() {
    const auto record = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver, sndIllegalAction);
    // Without a record the model and the state are left as they were.
    if (!record) return;
    Model.ReadSavedGame(*record);
    // Set directly because the playing prompt is spoken further down, after the text that the game
    // is back. The model is filled first, as that prompt and the redraw both read it.
    SetGameStateDirectly(gs_Playing);
    Redraw();
    const std::string name = DifficultyName(Model.game.Difficulty);
    SayTextAndWait(Verbose() ? Q("Your " + name + " game has been rezoomed.") : Q(name + " game rezoomed."));
    SayTextAndWait(StatePrompt(gs_Playing, Verbose()));
    InSavedFile = true;
    ChangedSinceSaved = false;
    // The cursor came back with the record; this call marks its cell and speaks the card there.
    SetActiveCell(Model.row, Model.column);
}

}  // namespace korvane::pairsum
