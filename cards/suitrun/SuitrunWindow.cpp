/*
 * Shows a spider solitaire table, speaks its prompts and turns keys into calls on a model that
 * holds the game. Play keys go through PlayKey, which acts on the model only during play;
 * HandleCommandKey takes what PlayKey leaves, and HandleChoiceKey answers the confirm, find and
 * statistics states. The handlers change the model first and then call Refresh, which brings the
 * card panels, markers, stock and score in line with it. ChangedSinceSaved and InSavedFile record
 * how the game on the table relates to the saved one, so they must be kept right whenever a game
 * starts, changes, ends or is restored.
 */
#include "SuitrunWindow.h"

#include <QFont>
#include <QPalette>
#include <QPixmap>

#include "CardFrameKeys.h"
#include "CardPrompts.h"
#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::suitrun {

using klondike::TPlayingCard;

namespace {

// All positions and sizes are given for a table of 824 by 627; Scaled and Refresh convert them to
// the panel's real size.
constexpr int kClientWidth = 824;
constexpr int kClientHeight = 627;
constexpr int kCardWidth = 72;
constexpr int kCardHeight = 91;
constexpr int kFontSize = 9;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Shared by the statistics prompts and the key handling, so the letters spoken and the letters
// accepted stay the same.
const cards::StatisticsChoices kDifficultyChoices{{'E', "Easy"}, {'I', "Intermediat"}, {'H', "Hard"}};

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Spider Solitaire");
    s.savedGame = SpiderSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Spider Solitaire version 1.0b");
    return s;
}

// The left edge of a column (1..10) and the top of a row at normal size.
int ColumnLeft(int column) { return 16 + 80 * (column - 1); }

// 20 pixels while a column holds at most 19 cards, then closer, so that a
// long column stays within the window.
int CardSpacing(int length) { return length <= 19 ? 20 : 360 / (length - 1); }

}  // namespace

SuitrunWindow::SuitrunWindow() : GameFrame("suitrun", Settings()) {
    setWindowTitle(QStringLiteral("Korvane Spider Solitaire"));
    pnlMain_ = new QWidget(this);
    pnlMain_->setObjectName(QStringLiteral("pnlMain"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // green would not show.
    pnlMain_->setAutoFillBackground(true);
    QPalette pal = pnlMain_->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    pal.setColor(QPalette::WindowText, QColor(255, 255, 255));
    pnlMain_->setPalette(pal);
    setCentralWidget(pnlMain_);
    resize(kClientWidth, kClientHeight);

    // Our pictures: the column slot, the empty-column marker, a completed
    // set (its king) and the stock (a card back), cut from the card sheet.
    const QImage sheet = cards::MakeCardSheet();
    // Cuts one cell out of the sheet. The contents are scaled so that the picture stretches with
    // the rectangle Relayout gives it.
    auto picture = [&](const QRect& cell) {
        auto* label = new QLabel(pnlMain_);
        label->setPixmap(QPixmap::fromImage(sheet.copy(cell)));
        label->setScaledContents(true);
        return label;
    };
    // The marker has the same rectangle as the slot and stays hidden until Refresh finds the
    // cursor on an empty column.
    for (int c = 0; c < kColumns; ++c) {
        slots_[static_cast<std::size_t>(c)] = picture(cards::SheetRectOfId(cards::kColumnBasePicture));
        markers_[static_cast<std::size_t>(c)] = picture(cards::SheetRectOfId(cards::kColumnBasePicture + 1));
        markers_[static_cast<std::size_t>(c)]->hide();
    }
    for (int i = 0; i < kSetSlots; ++i) {
        sets_[static_cast<std::size_t>(i)] = picture(cards::SheetRectOfCard(13, 4));
        sets_[static_cast<std::size_t>(i)]->hide();
    }
    for (int i = 0; i < kStockDeals; ++i) {
        stock_[static_cast<std::size_t>(i)] = picture(cards::SheetRectOfId(cards::kCardBackPicture));
        stock_[static_cast<std::size_t>(i)]->hide();
    }
    lblScore_ = new QLabel(pnlMain_);
    lblScore_->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(32);
    lblScore_->setFont(f);
    lblScore_->hide();

    tmrStart.setOnTimer([this] { SetGameState(gs_Welcome); });
    GreetBeforeFirstKey(tmrStart);
    // HandleCommandKey passes these marks to TwoPressToggle and changes the option only when that
    // returns true.
    tgSmartPositioning = Marks().add(VK_F10, ssNone);
    tgDifficulty = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // Hooked up only now because Relayout uses every label without a null check, and the Refresh
    // it calls does too.
    klondike::WhenResized(pnlMain_, [this] { Relayout(); });
    Relayout();
}

// Qt deletes child widgets with their parent, and the labels and card panels are all children of
// pnlMain_.
SuitrunWindow::~SuitrunWindow() = default;

void SuitrunWindow::FormCreate() {
    Random& rng = ProgramRandom();
    // The difficulty here does not matter for play: the board is cleared at once, and NewGame
    // passes the chosen one to StartNewGame.
    Model.InitDeck(kEasy, rng);
    Model.ClearBoard();
    Refresh();
    tmrStart.start();
}

bool SuitrunWindow::GameInProgress() const {
    const auto s = GameState();
    // Statistics can be opened from the idle table as well as from play, so for those two states
    // the previous state decides: opened from gs_None the answer is false, from gs_Playing true.
    return s == gs_Playing || s == gs_ConfirmNewGame || s == gs_ConfirmQuit || s == gs_ConfirmEnd ||
           s == gs_FindRank || ((s == gs_ChooseStatistics || s == gs_ChooseStatisticsReset) && PreviousState() == gs_Playing);
}

// ---------------------------------------------------------------- options

void SuitrunWindow::LoadOptions() {
    GameOptions = LoadGameOptions<SpiderOptions>("suitrun.opt");
    // The model has its own flag for this option; it must be set again wherever the option
    // changes, as the F10 key does.
    Model.SmartPositioning = GameOptions.SmartPositioning != 0;
}

WriteResult SuitrunWindow::SaveOptions() { return SaveGameOptions("suitrun.opt", GameOptions); }

// ---------------------------------------------------------------- the view

void SuitrunWindow::Say(const std::string& text) { SayText(Q(text)); }
void SuitrunWindow::SayAndWait(const std::string& text) { SayTextAndWait(Q(text)); }
void SuitrunWindow::Sound(int index) { PlaySoundEffect(index); }
bool SuitrunWindow::Verbose() const { return Options.verboseOn(); }

void SuitrunWindow::ShowTable() {
    Refresh();
    // A short blocking wait lets the window paint; keys pressed meanwhile
    // are handled after the step.
    PauseFor(10);
}

// Multiplies before dividing, since these are integers and a ratio taken first would be cut to a
// whole number. On a panel 1648 wide, a left edge of 96 becomes 96 * 1648 / 824 = 192.
QRect SuitrunWindow::Scaled(int left, int top, int width, int height) const {
    const int w = pnlMain_->width();
    const int h = pnlMain_->height();
    return {left * w / kClientWidth, top * h / kClientHeight, width * w / kClientWidth, height * h / kClientHeight};
}

// Places only the fixed pictures. The cards are placed by the Refresh at the end, because their
// spacing depends on how long each column is.
void SuitrunWindow::Relayout() {
    for (int c = 0; c < kColumns; ++c) {
        slots_[static_cast<std::size_t>(c)]->setGeometry(Scaled(ColumnLeft(c + 1), 16, 71, 96));
        markers_[static_cast<std::size_t>(c)]->setGeometry(Scaled(ColumnLeft(c + 1), 16, 71, 96));
    }
    for (int i = 0; i < kSetSlots; ++i) sets_[static_cast<std::size_t>(i)]->setGeometry(Scaled(16 + 80 * i, 488, 71, 96));
    // The backs overlap, at 664, 684 and so on with a width of 71, so each deal still in stock
    // remains visible as a strip.
    for (int i = 0; i < kStockDeals; ++i)
        stock_[static_cast<std::size_t>(i)]->setGeometry(Scaled(664 + 20 * i, 488, 71, 96));
    lblScore_->setGeometry(Scaled(11, 588, 801, 38));
    QFont f = lblScore_->font();
    // Follows the height alone: 32 pixels at 627, 64 at 1254. The lower bound of 1 is there
    // because Qt rejects a pixel size of zero.
    f.setPixelSize(std::max(1, 32 * pnlMain_->height() / kClientHeight));
    lblScore_->setFont(f);
    Refresh();
}

// Rows and columns count from 1 and the array is stored row by row: with ten columns, row 2 column
// 3 is index 10 + 2 = 12. The result is null where the cell holds no card.
TPlayingCard* SuitrunWindow::PanelAt(int row, int column) const {
    return panels_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

// isHidden tells whether the label itself was hidden; isVisible would also be false while the
// window is not on screen. The two counts below rely on the same difference.
bool SuitrunWindow::MarkerShown(int column) const {
    return !markers_[static_cast<std::size_t>(column - 1)]->isHidden();
}

int SuitrunWindow::SetPicturesShown() const {
    int n = 0;
    for (QLabel* l : sets_) n += !l->isHidden();
    return n;
}

int SuitrunWindow::StockPicturesShown() const {
    int n = 0;
    for (QLabel* l : stock_) n += !l->isHidden();
    return n;
}

// Can be called at any time and repeatedly: it compares each cell with the panel already there,
// and creates or deletes panels only where the card differs.
void SuitrunWindow::Refresh() {
    const TSpiderGame& g = Model.game;
    const int w = pnlMain_->width();
    const int h = pnlMain_->height();
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(std::max(1, kFontSize * w / kClientWidth));
    for (int c = 1; c <= kColumns; ++c) {
        const int length = g.length(c);
        // A column of 25 gets 360 / 24 = 15 pixels, so its last card starts at 16 + 15 * 24 = 376
        // and ends at 467, above the stock row at 488. Lengths 0 and 1 take the fixed spacing and
        // never reach the division.
        const int spacing = CardSpacing(length);
        for (int r = 1; r <= kRows; ++r) {
            // A reference to the array element, so that deleting and replacing below also updates
            // panels_ and leaves no dangling pointer.
            TPlayingCard*& panel = panels_[static_cast<std::size_t>((r - 1) * kColumns + c - 1)];
            const TTableauCell& cell = g.cell(r, c);
            if (!cell.Occupied) {
                delete panel;
                panel = nullptr;
                continue;
            }
            // A panel is made for one rank and suit, so another card in the cell needs a new
            // panel. A card that was only turned over keeps its panel and gets its new face below.
            if (panel && (panel->Rank() != cell.Rank || panel->Suit() != static_cast<char>(cell.Suit))) {
                delete panel;
                panel = nullptr;
            }
            if (!panel) {
                panel = new TPlayingCard(pnlMain_, static_cast<std::uint8_t>(cell.Rank), static_cast<char>(cell.Suit),
                                         klondike::CardVariant::Spider);
            }
            panel->setFont(font);
            panel->setGeometry(ColumnLeft(c) * w / kClientWidth, (16 + spacing * (r - 1)) * h / kClientHeight,
                               kCardWidth * w / kClientWidth, kCardHeight * h / kClientHeight);
            panel->SetCardFace(cell.FaceDown ? klondike::cs_FaceDown : klondike::cs_FaceUp);
            // The active and the held card share one colour. A face-down card is never lit, even
            // when the cursor is on it.
            const bool lit = (Model.Active == Position{r, c}) || (Model.Held == Position{r, c});
            panel->SetBackground(lit && !cell.FaceDown ? klondike::kActiveAqua : panel->FaceColour());
            panel->SetZOrder(true);
            panel->show();
        }
    }
    for (int c = 1; c <= kColumns; ++c) {
        QLabel* marker = markers_[static_cast<std::size_t>(c - 1)];
        // Row 0 means that the cursor is on a column without choosing a card. The length is
        // checked too, so the marker never covers cards.
        const bool on = Model.Active.row == 0 && Model.Active.column == c && g.length(c) == 0;
        marker->setVisible(on);
        if (on) marker->raise();
    }
    // Pictures fill from the left: with two sets complete, indexes 0 and 1 show. The stock works
    // alike, so its rightmost back disappears first.
    for (int i = 0; i < kSetSlots; ++i) sets_[static_cast<std::size_t>(i)]->setVisible(i < g.SetCount);
    for (int i = 0; i < kStockDeals; ++i) stock_[static_cast<std::size_t>(i)]->setVisible(i < g.DealsLeft);
    lblScore_->setText(QStringLiteral("Score: %1").arg(g.Score));
    lblScore_->setVisible(scoreShown_);
}

// ---------------------------------------------------------------- states

void SuitrunWindow::OnEnterState(std::uint8_t state) {
    // The model carries a copy of the state beside the frame's own.
    Model.game.State = state;
    switch (state) {
    case gs_Welcome:
        // Heard to its end: the idle prompt follows at once.
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        // Enters the idle state from inside this call; its prompt is spoken by the default branch.
        SetGameState(gs_None);
        break;
    case gs_GameOver:
        // Only a game that came from the saved file may end that file's game; a newly dealt one
        // leaves it alone.
        if (InSavedFile) SavedGameEnded();
        ChangedSinceSaved = false;
        scoreShown_ = false;
        Model.ClearBoard();
        Refresh();
        SpeakStatePrompt();
        break;
    // Silent here: HandleCommandKey speaks the two confirmations itself after changing the state,
    // and says only "Find." for the search. A prompt from here would be heard in addition.
    case gs_ConfirmQuit:
    case gs_ConfirmEnd:
    case gs_FindRank: break;
    default: SpeakStatePrompt(); break;
    }
}

QString SuitrunWindow::StatePrompt(std::uint8_t state, bool verbose) {
    // The difficulty chosen for the next game, which can differ from that of the game on the table
    // once F11 has been used.
    const QString d = Q(DifficultyName(GameOptions.Difficulty));
    switch (state) {
    case gs_None:
    // CheckSavedGame is called each time the prompt is built, so a game saved or ended since then
    // is taken into account.
    case gs_GameOver: return Q(cards::IdlePrompt(d.toStdString(), CheckSavedGame()));
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Spider Solitaire");
    case gs_Playing: return verbose ? QStringLiteral("Select a card to move.") : QStringLiteral("Move a card.");
    case gs_ConfirmNewGame:
        return verbose ? QStringLiteral("Are you sure you want to start a new %1 game? Hit N again to start a new game. "
                                        "Hit Escape to continue playing. ")
                             .arg(d)
                       : QStringLiteral("Hit N again to start a new %1 game. Hit Escape to continue playing. ").arg(d);
    case gs_ConfirmQuit: return QString::fromUtf8(cards::kConfirmQuitPrompt);
    case gs_ConfirmEnd: return QString::fromUtf8(cards::kConfirmEndPrompt);
    case gs_FindRank:
        return verbose ? QStringLiteral("Enter the rank you wish to find. Hit Escape to cancel. ")
                       : QStringLiteral("Enter rank. Escape to cancel. ");
    case gs_ChooseStatistics: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, false, verbose));
    case gs_ChooseStatisticsReset: return Q(cards::ChooseStatisticsPrompt(kDifficultyChoices, true, verbose));
    default: return {};
    }
}

// Depends on the numeric order of the gs_ values: a new state that waits for an answer must lie in
// this range, and needs a case in HandleChoiceKey.
bool SuitrunWindow::IsChoiceState(std::uint8_t state) const { return state >= gs_ConfirmNewGame && state <= kLastState; }

bool SuitrunWindow::ChoiceStateBeforeHelp(std::uint8_t state) const {
    return state != gs_ConfirmQuit && state != gs_ConfirmEnd;
}

QString SuitrunWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---------------------------------------------------------------- the game

void SuitrunWindow::NewGame() {
    Model.StartNewGame(GameOptions.Difficulty, ProgramRandom());
    InSavedFile = false;
    // A new game counts as unsaved from the first card, so quitting asks for confirmation even
    // before a move.
    ChangedSinceSaved = true;
    scoreShown_ = true;
    Refresh();
    // The active card's description is heard to its end before the prompt.
    WaitUntilDone();
    SetGameState(gs_Playing);
    // Comes after the state change, when OnEnterState has already copied gs_Playing into the
    // model.
    Model.PushUndo();
}

void SuitrunWindow::AfterOutcome(Outcome o) {
    // The flag is only ever raised here, so a key that changes nothing cannot hide an earlier
    // move. It must come before GameWon, whose game-over state lowers it again.
    if (Model.Changed) ChangedSinceSaved = true;
    Model.Changed = false;
    if (o == Outcome::Won) GameWon();
    Refresh();
}

void SuitrunWindow::GameWon() {
    // The score is spoken and recorded before gs_GameOver is entered, because entering it clears
    // the board.
    SayTextAndWait(Q(FinalScoreText(Model.game.Score)));
    RecordGameResult(true);
    SetGameState(gs_GameOver);
}

void SuitrunWindow::EndGame() {
    SayTextAndWait(QStringLiteral("Your current game has been ended."));
    SayTextAndWait(Q(FinalScoreText(Model.game.Score)));
    // A game ended by hand is recorded as not won, again before the board is cleared.
    RecordGameResult(false);
    SetGameState(gs_GameOver);
}

void SuitrunWindow::RecordGameResult(bool won) {
    // Uses the difficulty the game was dealt with, not the option, which may have changed during
    // play. The clamp keeps the lookup within the known difficulties: a value above kHard is
    // counted under kHard.
    const int difficulty = std::clamp<int>(Model.game.Difficulty, kEasy, kHard);
    const cards::HighScoreNews news =
        cards::RecordGameResult(GameOptions.StatisticsOf(difficulty), Model.game.Score, won);
    if (won) SayTextAndWait(Q(std::string(cards::kGameWonText)));
    if (news != cards::HighScoreNews::None) SayTextAndWait(Q(std::string(cards::HighScoreText(news))));
    // StatisticsOf refers to statistics inside GameOptions, so the result just recorded reaches
    // the disk with the options.
    SaveOptionsReported();
}

void SuitrunWindow::SaveGame() {
    // Whatever SaveRefused answers, nothing is written in any state but gs_Playing.
    if (SaveRefused(GameState() == gs_None, GameState() == gs_GameOver) || !Playing()) return;
    RecordBuffer record = NewSavedGameRecord();
    WriteSavedGame(Model, record);
    SaveGameRecord(std::move(record));
}

void SuitrunWindow::RezoomGame() {
    const auto record = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver, snd_IllegalAction);
    // Without a record the table and all flags stay as they were.
    if (!record) return;
    ReadSavedGame(Model, *record);
    // The state is set directly, not through SetGameState, whose entry would speak the play prompt
    // at once. Here the active card and the message come first, and the prompt is spoken by hand
    // after them.
    Model.game.State = gs_Playing;
    SetGameStateDirectly(gs_Playing);
    scoreShown_ = true;
    Refresh();
    Model.DescribeActiveCard();
    const std::string name = DifficultyName(Model.game.Difficulty);
    // Heard to its end: the prompt follows at once.
    SayTextAndWait(Verbose() ? Q("Your " + name + " game has been rezoomed.") : Q(name + " game rezoomed."));
    SpeakStatePrompt();
    // The table now matches the saved game, so its end must also end the saved one. The changed
    // flags are cleared last, so that nothing raised while restoring counts as a move.
    InSavedFile = true;
    ChangedSinceSaved = false;
    Model.Changed = false;
}

// ---------------------------------------------------------------- keys

void SuitrunWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ConfirmNewGame: ConfirmNewGameKey(ev, gs_Playing, [this] { NewGame(); }); break;
    case gs_FindRank:
        if (ev.key == VK_ESCAPE) {
            // Cancelling goes through SetGameState and so repeats the play prompt. The successful
            // branches set the state directly, leaving only what the model says. A key that
            // FindRank does not accept keeps the search open.
            SetGameState(gs_Playing);
        } else if (ev.key == 'E') {
            SetGameStateDirectly(gs_Playing);
            Model.GoToEmptyColumn();
        } else if (Model.FindRank(ev.key)) {
            SetGameStateDirectly(gs_Playing);
        }
        break;
    case gs_ChooseStatistics:
    case gs_ChooseStatisticsReset:
        // E, I, H: kEasy, kIntermediat, kHard.
        cards::DifficultyStatisticsKey(
            *this, ev, kDifficultyChoices, GameState() == gs_ChooseStatisticsReset,
            [this](int d) -> cards::TGameStatistics& { return GameOptions.StatisticsOf(d); }, StatisticsText,
            StatisticsResetText);
        break;
    case gs_ConfirmEnd:
        // The letter that opened this state also confirms it. Keys other than E and Escape leave
        // the question standing.
        if (ev.is('E'))
            EndGame();
        else if (ev.key == VK_ESCAPE)
            CancelEnd(gs_Playing);
        break;
    case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); break;
    default: break;
    }
    Refresh();
}

// The keys of play: they act only in gs_Playing (silently nothing
// otherwise). True when the key is one of them.
bool SuitrunWindow::PlayKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState s = ev.shift;
    const bool none = s == ssNone;
    const bool shift = s == ssShift;
    const bool alt = s == ssAlt;
    // Only moving the held card, moving a block and dealing replace this value, so only those
    // three keys can win the game.
    Outcome outcome = Outcome::Done;
    // The check sits inside the branch, not before the key tests: outside play a key of play is
    // still consumed and does not fall through to the commands.
    auto act = [&](auto&& f) {
        if (Playing()) f();
    };
    if (k == VK_BACK && none) {
        act([&] { Model.Undo(); });
    } else if (k == VK_RETURN && (none || shift || alt)) {
        act([&] { outcome = Model.MoveHeldCard(alt); });
    } else if (k == VK_SPACE && none) {
        act([&] { Model.ToggleHeldCard(); });
    } else if (k == VK_SPACE && shift) {
        act([&] { outcome = Model.MoveBlock(); });
    } else if (k == VK_END) {
        act([&] { Model.GoToExposedCard(); });
    } else if (k == VK_HOME && none) {
        act([&] { Model.GoToTopFaceUp(); });
    } else if ((k == VK_LEFT || k == VK_RIGHT) && (none || shift || alt)) {
        act([&] { Model.CursorSideways(k == VK_LEFT ? -1 : 1, shift, alt); });
    } else if (k == VK_UP && (none || shift || alt)) {
        act([&] { Model.CursorUp(shift, alt); });
    } else if (k == VK_DOWN && (none || shift)) {
        act([&] { Model.CursorDown(shift); });
    } else if (ev.isDigit() || ev.isNumpadDigit()) {
        // Both digit rows give 0 to 9, and 0 stands for the tenth column: 7 on the number pad goes
        // to column 7, 0 to column 10.
        const int digit = ev.isDigit() ? k - VK_0 : k - VK_NUMPAD0;
        act([&] { Model.GoToColumn(digit == 0 ? 10 : digit); });
    } else if (k == 'A' && none) {
        act([&] { Model.SpeakCardPosition(); });
    } else if (k == 'D') {
        act([&] { outcome = Model.DealRow(); });
    } else if (k == 'H' && (shift || alt)) {
        // Plain H is not taken here; it falls through to HandleCommandKey, which speaks the held
        // card.
        act([&] { Model.MakeHeldCardActive(); });
    } else if (k == VK_F3 && (none || shift || alt)) {
        act([&] {
            if (none) Model.SpeakEmptyColumns();
            if (shift) Model.SpeakCompletedSets();
            if (alt) Model.SpeakDealsLeft();
        });
    } else if (k == VK_F4 && (none || shift)) {
        act([&] { none ? Model.GoToLastRevealed() : Model.GoToSequenceTop(); });
    } else if (ev.is(VK_F5)) {
        act([&] { Model.SpeakScore(); });
    } else {
        return false;
    }
    // Runs for keys that only speak as well, with the outcome still Done, so the table is redrawn
    // after each of them.
    AfterOutcome(outcome);
    return true;
}

bool SuitrunWindow::HandleCommandKey(const KeyEvent& ev) {
    if (PlayKey(ev)) return true;
    const int k = ev.key;
    if (ev.is('E')) {
        if (Playing()) {
            SetGameState(gs_ConfirmEnd);
            SpeakStatePrompt();
        } else {
            SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        }
    } else if (k == 'F') {
        if (Playing()) {
            SayText(QStringLiteral("Find."));
            SetGameState(gs_FindRank);
        }
    } else if (ev.is('H')) {
        Model.SpeakHeldCard();
    } else if (k == 'M') {
        ToggleWindowSize();
    } else if (ev.is('N')) {
        // With no game on the table there is nothing to lose, so the deal starts at once;
        // otherwise a second N is needed.
        if (GameState() == gs_None || GameState() == gs_GameOver)
            NewGame();
        else
            SetGameState(gs_ConfirmNewGame);
    } else if (ev.is('Q')) {
        // Asks only when something would be lost: a restored game without a move since then quits
        // straight away.
        if (Playing() && ChangedSinceSaved) {
            SetGameState(gs_ConfirmQuit);
            SpeakStatePrompt();
        } else {
            QuitProgram();
        }
    } else if (k == 'R') {
        RezoomGame();
    } else if (k == 'S') {
        SaveGame();
    } else if (k == VK_F1) {
        ShowHelpFile();
    } else if (ev.is(VK_F7)) {
        SetGameState(gs_ChooseStatistics);
    } else if (ev.is(VK_F7, ssShift)) {
        SetGameState(gs_ChooseStatisticsReset);
    } else if (ev.is(VK_F10)) {
        // When the toggle is refused, the setting stays and the sentence below just tells what it
        // is. When it is granted, the option, the model's flag and the options file must change
        // together.
        if (TwoPressToggle(tgSmartPositioning)) {
            GameOptions.SmartPositioning ^= 1;
            Model.SmartPositioning = GameOptions.SmartPositioning != 0;
            SaveOptionsReported();
        }
        SayText(GameOptions.SmartPositioning ? QStringLiteral("The Smart Positioning option is on.")
                                             : QStringLiteral("The Smart Positioning option is off."));
        activateWindow();
    } else if (ev.is(VK_F11)) {
        if (TwoPressToggle(tgDifficulty)) {
            // Steps to the next difficulty and wraps: at kHard the remainder is 0 and the result
            // 1. The game on the table keeps its own difficulty; the new one applies from the next
            // NewGame.
            GameOptions.Difficulty = static_cast<std::uint8_t>(GameOptions.Difficulty % kHard + 1);
            SaveOptionsReported();
        }
        SayText(Q(DifficultySetText(GameOptions.Difficulty)));
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    Refresh();
    return true;
}

}  // namespace korvane::suitrun
