/*
 * Shows the pyramid game in a window and turns keys into calls on Model, which holds the game
 * record and its rules. HandleCommandKey tries the reports first, then the keys of play, then the
 * commands; a key of play ends in AfterMove, which hands the model's changed flag to the frame and
 * asks for a repaint. Questions such as ending the game are states of their own, answered in
 * HandleChoiceKey. The cards are described afresh from the record by Sprites, so redrawing needs
 * no copy of the table, but the score and count labels have to be set separately.
 */
#include "PyramidWindow.h"

#include <QFont>
#include <QPalette>

#include "CardFrameKeys.h"
#include "CardPrompts.h"
#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::stackpairs {

namespace {

constexpr int kClientWidth = 614;
constexpr int kClientHeight = 380;
constexpr int kCardWidth = cards::kSheetColumnWidth;
constexpr int kCardHeight = cards::kSheetRowHeight;
const QRect kTalonRect(10, 12, kCardWidth, kCardHeight);
const QRect kWasteRect(92, 12, kCardWidth, kCardHeight);
const QRect kDiscardRect(512, 12, kCardWidth, kCardHeight);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The order matters: the choice keys hand E on as kEasier (1) and H as kHarder (2), the numbers
// StatisticsOf expects.
const cards::StatisticsChoices kDifficultyChoices{{'E', "Easier"}, {'H', "Harder"}};

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Pyramid Solitaire");
    s.savedGame = PyramidSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Pyramid Solitaire version 1.0a");
    return s;
}

}  // namespace

PyramidWindow::PyramidWindow() : GameFrame("stackpairs", Settings()) {
    setWindowTitle(QStringLiteral("KV Pyramid Solitaire"));
    QWidget* main = cards::MakeTablePanel(this, {kClientWidth, kClientHeight});

    // The table gets a function rather than a list of cards, so what it draws comes from Model as
    // it stands when the function is called.
    table_ = new cards::CardTable(main, {kClientWidth, kClientHeight}, {cards::MakeCardSheet()},
                                  [this] { return Sprites(); });
    table_->setGeometry(0, 0, kClientWidth, kClientHeight);
    lblScore_ = cards::MakeTableLabel(main, QStringLiteral("Score: 0"), {232, 14, 150, 24}, 18);
    const int captionTop = 110, countTop = 126;
    cards::MakeTableLabel(main, QStringLiteral("Talon"), {kTalonRect.left(), captionTop, kCardWidth, 16}, 12);
    cards::MakeTableLabel(main, QStringLiteral("Waste"), {kWasteRect.left(), captionTop, kCardWidth, 16}, 12);
    cards::MakeTableLabel(main, QStringLiteral("Discard"), {kDiscardRect.left(), captionTop, kCardWidth, 16}, 12);
    lblTalonCount_ = cards::MakeTableLabel(main, QStringLiteral("0"), {kTalonRect.left(), countTop, kCardWidth, 16}, 12);
    lblWasteCount_ = cards::MakeTableLabel(main, QStringLiteral("0"), {kWasteRect.left(), countTop, kCardWidth, 16}, 12);
    lblDiscardCount_ = cards::MakeTableLabel(main, QStringLiteral("0"), {kDiscardRect.left(), countTop, kCardWidth, 16}, 12);

    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
    // The end of a game runs from this timer, not from the key that caused it. Until it fires the
    // record is still whole and the state unchanged, which is why the key handlers test Ending().
    tmrGameOver.setOnTimer([this] { Model.GameOver(); });
    tgDifficulty = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    ContentPanel = main;
}

PyramidWindow::~PyramidWindow() = default;

void PyramidWindow::FormCreate() {
    // The pack has to be filled here before the first game. ClearTable then leaves an empty table
    // to draw until the welcome and the idle prompt have been spoken.
    Model.InitDeck(ProgramRandom());
    Model.ClearTable();
    tmrStart.start();
}

bool PyramidWindow::GameInProgress() const {
    const auto s = GameState();
    // The confirmations count as a game in progress because Escape or a refusal returns to it. The
    // statistics questions can also be opened with no game, so they count only when the state
    // before them was gs_Playing.
    return s == gs_Playing || s == gs_ConfirmNewGame || s == gs_ConfirmQuit || s == gs_ConfirmEnd ||
           ((s == gs_ChooseStatistics || s == gs_ChooseStatisticsReset) && PreviousState() == gs_Playing);
}

// ---------------------------------------------------------------- options

void PyramidWindow::LoadOptions() { Model.Options = LoadGameOptions<PyramidOptions>("stackpairs.opt"); }

WriteResult PyramidWindow::SaveOptions() { return SaveGameOptions("stackpairs.opt", Model.Options); }

// ---------------------------------------------------------------- drawing

QRect PyramidWindow::PlaceRect(Place p) {
    // Each row starts 40 pixels further left and 30 lower than the one above, and cards in a row
    // are 80 apart, so a card sits midway over the two that cover it. Row 1 is at (272, 54); row
    // 3, column 2 is at 272 - 80 + 80 = 272, 54 + 60 = 114; row 7 runs from x = 32 to x = 512,
    // with its top at 234.
    return {272 - 40 * (p.row - 1) + 80 * (p.col - 1), 54 + 30 * (p.row - 1), kCardWidth, kCardHeight};
}

std::vector<cards::CardSprite> PyramidWindow::Sprites() const {
    std::vector<cards::CardSprite> s;
    const TPyramidGame& g = Model.game;
    // Rows go from the apex down, so a covering card comes later in the list than the card it
    // overlaps. Keep this order if the loops change.
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= r; ++c) {
            const Place p{r, c};
            if (!Model.Present(p)) continue;
            const TCard& card = g.cell(p).Card;
            // The cursor's card and the held card, inverted once each.
            const bool lit = (g.Focus == pilePyramid && Model.Active == p) || (g.Held == pilePyramid && Model.Held == p);
            s.push_back({PlaceRect(p), cards::SheetRectOfCard(card.Rank, card.Suit), lit});
        }
    }
    auto pile = [&](const QRect& at, int count, const TCard& top, std::uint8_t which) {
        if (count > 0)
            s.push_back({at, cards::SheetRectOfCard(top.Rank, top.Suit), g.Focus == which || g.Held == which});
        else
            s.push_back({at, cards::SheetRectOfId(cards::kColumnBasePicture), false});
    };
    // The top is entry Count, counted from 1. With a count of 0 that would index before the array,
    // so an empty pile passes a blank card, which the lambda ignores in favour of the empty-base
    // picture.
    pile(kTalonRect, g.TalonCount, g.TalonCount > 0 ? g.talon(g.TalonCount) : TCard{}, pileTalon);
    pile(kWasteRect, g.WasteCount, g.WasteCount > 0 ? g.waste(g.WasteCount) : TCard{}, pileWaste);
    // The record keeps only a count of discarded cards, not which they were, so the pile shows a
    // card back or the empty base and is never inverted.
    s.push_back({kDiscardRect,
                 cards::SheetRectOfId(g.DiscardCount > 0 ? cards::kCardBackPicture : cards::kColumnBasePicture), false});
    return s;
}

// update() only queues a repaint, and Qt merges requests made before it happens, so calling this
// several times in one key press costs little. The labels are not touched here.
void PyramidWindow::DrawLayout() { table_->update(); }
void PyramidWindow::AttachCardPictures() { table_->update(); }
void PyramidWindow::ShowScore() { lblScore_->setText(QStringLiteral("Score: %1").arg(Model.game.Score)); }

void PyramidWindow::ShowCounts() {
    lblDiscardCount_->setText(QString::number(Model.game.DiscardCount));
    lblTalonCount_->setText(QString::number(Model.game.TalonCount));
    lblWasteCount_->setText(QString::number(Model.game.WasteCount));
}

// ---------------------------------------------------------------- states

QString PyramidWindow::Difficulty() const { return Q(DifficultyName(Model.Options.Difficulty)); }

void PyramidWindow::OnEnterState(std::uint8_t state) {
    switch (state) {
    case gs_Welcome:
        // Spoken to its end: the idle prompt would cut it off at once.
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        SetGameState(gs_None);
        break;
    case gs_GameOver:
        // The prompt comes last because StatePrompt asks CheckSavedGame, and the answer should
        // reflect the file as SavedGameEnded leaves it.
        if (InSavedFile) SavedGameEnded();
        ChangedSinceSaved = false;
        SpeakStatePrompt();
        break;
    case gs_ConfirmQuit:
    case gs_ConfirmEnd: break;  // the caller speaks the prompt
    default: SpeakStatePrompt(); break;
    }
    DrawLayout();
}

QString PyramidWindow::StatePrompt(std::uint8_t state, bool verbose) {
    // This is the difficulty set in the options, the one F11 changes; the record of a game carries
    // its own, which RezoomGame reads.
    const QString d = Difficulty();
    switch (state) {
    case gs_None:
    case gs_GameOver: return Q(cards::IdlePrompt(d.toStdString(), CheckSavedGame()));
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Pyramid Solitaire");
    case gs_Playing: return verbose ? QStringLiteral("Select a card to remove.") : QStringLiteral("Remove a card.");
    case gs_ConfirmNewGame: return Q(cards::ConfirmNewGamePrompt(d.toStdString(), verbose));
    case gs_ConfirmQuit: return QString::fromUtf8(cards::kConfirmQuitPrompt);
    case gs_ConfirmEnd: return QString::fromUtf8(cards::kConfirmEndPrompt);
    case gs_ChooseStatistics: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, false, verbose));
    case gs_ChooseStatisticsReset: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, true, verbose));
    default: return {};
    }
}

// A range test on the enum's order: the states 4 to 8 are questions. A new state placed among them
// becomes a question too, and one added after them needs kLastState moved.
bool PyramidWindow::IsChoiceState(std::uint8_t state) const { return state >= gs_ConfirmNewGame && state <= kLastState; }

bool PyramidWindow::ChoiceStateBeforeHelp(std::uint8_t state) const {
    return state != gs_ConfirmQuit && state != gs_ConfirmEnd;
}

QString PyramidWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---------------------------------------------------------------- the game

void PyramidWindow::NewGame() {
    // Cleared first, so that the end of this new game is not taken for the end of the saved one in
    // OnEnterState.
    InSavedFile = false;
    Model.NewGame(ProgramRandom());
    AfterMove();
}

// A move's flag becomes the frame's.
void PyramidWindow::AfterMove() {
    // The flag is only ever raised here, not lowered: a key that changes nothing must not hide an
    // earlier unsaved move. Entering gs_GameOver and rezooming lower it.
    if (Model.Changed) ChangedSinceSaved = true;
    Model.Changed = false;
    DrawLayout();
}

void PyramidWindow::SaveGame() {
    // SaveRefused is asked first so it can deal with the idle and finished states; the Playing
    // test then also stops a save in any other state.
    if (SaveRefused(GameState() == gs_None, GameState() == gs_GameOver) || !Playing()) return;
    RecordBuffer record = NewSavedGameRecord();
    WriteSavedGame(Model, record);
    SaveGameRecord(std::move(record));
}

void PyramidWindow::RezoomGame() {
    const auto record = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver, snd_IllegalAction);
    // With no record the method leaves before Model is touched, so the present state stays as it
    // was.
    if (!record) return;
    ReadSavedGame(Model, *record);
    const std::string name = DifficultyName(Model.game.Difficulty);
    // Spoken to its end before the state changes, since entering gs_Playing speaks a prompt of its
    // own.
    SayTextAndWait(Verbose() ? Q("Your " + name + " game has been rezoomed.") : Q(name + " game rezoomed."));
    SetGameState(gs_Playing);
    InSavedFile = true;
    ChangedSinceSaved = false;
    // R does not pass through AfterMove, so the model's flag is cleared by hand. Left set, it
    // would make the next key of play mark the game as changed, even one that moved nothing, and Q
    // would then ask for confirmation.
    Model.Changed = false;
    AttachCardPictures();
    DrawLayout();
    ShowScore();
    ShowCounts();
}

// ---------------------------------------------------------------- keys

void PyramidWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { NewGame(); }); break;
    case gs_ChooseStatistics:
    case gs_ChooseStatisticsReset:
        // E, H: kEasier, kHarder.
        cards::DifficultyStatisticsKey(
            *this, ev, kDifficultyChoices, GameState() == gs_ChooseStatisticsReset,
            [this](int d) -> cards::TGameStatistics& { return Model.Options.StatisticsOf(d); }, StatisticsText,
            StatisticsResetText);
        break;
    case gs_ConfirmEnd:
        // After E the state stays gs_ConfirmEnd until the timer fires. Without this test a second
        // E would announce the end again, and Escape would return to a game already declared
        // ended.
        if (Ending()) break;  // the game is being ended
        if (ev.is('E')) {
            SayTextAndWait(QStringLiteral("Your current game has been ended."));
            tmrGameOver.start();
        } else if (ev.is(VK_ESCAPE)) {
            CancelEnd(gs_Playing);
        }
        break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); break;
    default: break;
    }
}

// The keys that only tell: they answer even while the game is ending.
bool PyramidWindow::InformationKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState s = ev.shift;
    // A and H are matched by key alone, so they answer with any shift state. Outside play these
    // reports say nothing, yet the key still counts as handled and goes no further.
    if (k == 'A') {
        if (Playing()) Model.SpeakActiveCard();
    } else if (k == 'H') {
        if (Playing()) Model.SpeakHeldCard();
    } else if (ev.is(VK_F3)) {
        if (Playing()) Model.SpeakTalonAndWaste();
    } else if (ev.is(VK_F3, ssShift)) {
        if (Playing()) Model.SpeakPileCounts();
    } else if (ev.is(VK_F4)) {
        if (Playing()) Model.SpeakExposedCards();
    } else if (ev.is(VK_F5)) {
        if (Playing()) Model.SpeakScore();
    } else if (k == VK_F2 && (s == ssNone || s == ssShift)) {
        // F2 and Shift+F2 are passed on from here, rather than left to the caller, so that they
        // still work while the game is ending.
        HandleShellKey(ev);
    } else {
        return false;
    }
    return true;
}

// The keys of play; each acts only in gs_Playing.
bool PyramidWindow::PlayKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState s = ev.shift;
    // A recognised key returns true even when the model ignores it, so it cannot fall through to a
    // command. Shift+P is listed for that reason alone. F and K are matched with any shift state.
    if (ev.is(VK_BACK)) {
        Model.Undo();
    } else if (ev.is(VK_RETURN)) {
        Model.CheckPyramidCleared();
    } else if (ev.is(VK_SPACE)) {
        Model.ToggleHeldCard();
    } else if (ev.is(VK_LEFT)) {
        Model.MoveLeft();
    } else if (ev.is(VK_RIGHT)) {
        Model.MoveRight();
    } else if (ev.is(VK_LEFT, ssShift)) {
        Model.PreviousExposed();
    } else if (ev.is(VK_RIGHT, ssShift)) {
        Model.NextExposed();
    } else if (ev.is(VK_UP)) {
        Model.MoveUp();
    } else if (ev.is(VK_DOWN)) {
        Model.MoveDown();
    } else if (k == 'F') {
        Model.FindPairingCard();
    } else if (k == 'K') {
        Model.GoToKing();
    } else if (ev.is('P')) {
        Model.FocusPyramid();
    } else if (k == 'P' && s == ssShift) {
        // nothing
    } else if (ev.is('T')) {
        Model.FocusTalon();
    } else if (ev.is('T', ssShift)) {
        Model.ReplenishTalon();
    } else if (ev.is('W')) {
        Model.FocusWaste();
    } else if (ev.is('W', ssShift)) {
        Model.TurnTalonCard();
    } else {
        return false;
    }
    AfterMove();
    return true;
}

bool PyramidWindow::HandleCommandKey(const KeyEvent& ev) {
    // The order is the rule: reports answer even while the game is ending, then Ending() swallows
    // everything else, so no move or command can alter a game about to be scored.
    if (InformationKey(ev)) return true;
    // Once the game is over and GameOver is on its way, nothing else acts.
    if (Ending()) return true;
    if (PlayKey(ev)) return true;
    const int k = ev.key;
    if (ev.is('E')) {
        if (Playing()) {
            SetGameState(gs_ConfirmEnd);
            // OnEnterState is silent for gs_ConfirmEnd and gs_ConfirmQuit, so the prompt must be
            // spoken here. The new game and statistics questions speak theirs on entry and need no
            // such call.
            SpeakStatePrompt();
        } else {
            SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        }
    } else if (k == 'M') {
        ToggleWindowSize();
    } else if (ev.is('N')) {
        if (GameState() == gs_None || GameState() == gs_GameOver)
            NewGame();
        else
            SetGameState(gs_ConfirmNewGame);
    } else if (ev.is('Q')) {
        // Only unsaved changes in a running game bring up the question; a game just rezoomed, or
        // none at all, quits at once.
        if (Playing() && ChangedSinceSaved) {
            SetGameState(gs_ConfirmQuit);
            SpeakStatePrompt();
        } else {
            QuitProgram();
        }
    } else if (ev.is('R')) {
        RezoomGame();
    } else if (ev.is('S')) {
        SaveGame();
    } else if (k == VK_F1) {
        ShowHelpFile();
    } else if (ev.is(VK_F7)) {
        SetGameState(gs_ChooseStatistics);
    } else if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ChooseStatisticsReset);
    } else if (ev.is(VK_F11)) {
        // The setting changes only when TwoPressToggle returns true, but it is spoken either way,
        // so a press that does not switch still tells the current difficulty. A game under way
        // keeps the difficulty in its record.
        if (TwoPressToggle(tgDifficulty)) {
            Model.Options.Difficulty = Model.Options.Difficulty == kEasier ? kHarder : kEasier;
            SaveOptionsReported();
        }
        SayText(Model.Options.Difficulty == kHarder ? QStringLiteral("The difficulty is set to Harder.")
                                                    : QStringLiteral("The difficulty is set to Easier."));
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

}  // namespace korvane::stackpairs
