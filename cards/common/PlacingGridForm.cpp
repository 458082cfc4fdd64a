/*
 * Draws the placing grid and turns key presses into actions on a PlacingGame. A key handler calls
 * the game, which appends to an Output what is to be said, played or entered, and Run carries that
 * out in order. An entry that enters a state goes through SetGameState to OnEnterState, which
 * copies the state into the game record before anything is drawn or spoken. The view keeps no copy
 * of the cards or scores: it reads the game at each paint, so changes show after an update() call.
 * The settings that the game's wording depends on are refreshed from the form before keys are
 * handled.
 */
#include "PlacingGridForm.h"

#include <algorithm>

#include <QPainter>
#include <QTimer>

#include "CardPrompts.h"
#include "CardSheet.h"

namespace korvane::cards {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPanelW = 81, kPanelH = 106;  // a cell's frame
constexpr int kCardW = 71, kCardH = 96;
const QColor kGreen(0, 128, 0), kSilver(192, 192, 192), kMaroon(128, 0, 0);

// Centres the card in its frame: (81 - 71) / 2 and (106 - 96) / 2 both give a border of 5, so a
// frame at (10, 20) holds its card at (15, 25). The border is where the active cell's colour
// shows.
QRect Inner(const QRect& frame) {
    return {frame.x() + (kPanelW - kCardW) / 2, frame.y() + (kPanelH - kCardH) / 2, kCardW, kCardH};
}

}  // namespace

// ---- the view ---------------------------------------------------------------

PlacingGridView::PlacingGridView(const PlacingGame& game, PlacingLayout layout, QWidget* parent)
    : QWidget(parent), placing_(game), layout_(layout), sheet_(MakeCardSheet()) {
    setMinimumSize(layout_.clientWidth, layout_.clientHeight);
}

// Each flash takes a new number and its timer acts only if that number is still the latest. If
// flash 2 starts while flash 1 is showing, the timer of flash 1 finds flashes_ at 2 and does
// nothing, so the back stays up for the full time of flash 2.
void PlacingGridView::FlashStockBack() {
    stockBack_ = true;
    const int flash = ++flashes_;
    update();
    // With this as the context object, Qt drops the call if the view is destroyed first, so the
    // lambda cannot run on a dead view.
    QTimer::singleShot(kBackFlashMs, this, [this, flash] {
        if (flash != flashes_) return;
        stockBack_ = false;
        update();
    });
}

void PlacingGridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is filled before scaling because rect() is in real widget pixels, while
    // everything after the scale uses the designed coordinates. Width and height scale separately:
    // a window 1.5 times as wide but no taller stretches the cards sideways only.
    p.fillRect(rect(), kGreen);
    // Drawn at the designed size, scaled with the window.
    p.scale(width() / double(layout_.clientWidth), height() / double(layout_.clientHeight));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const PlacingLayout& l = layout_;
    const int n = placing_.size();
    auto card = [&](const QRect& frame, const TCard& c) {
        DrawSheetCell(p, Inner(frame), sheet_, SheetRectOfCard(c.Rank, c.Suit));
    };
    auto empty = [&](const QRect& frame) {
        DrawSheetCell(p, Inner(frame), sheet_, SheetRectOfId(kColumnBasePicture));
    };

    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const QRect frame(l.gridLeft + c * l.columnStep, l.gridTop + r * l.rowStep, kPanelW, kPanelH);
            const bool active = r == placing_.activeRow() && c == placing_.activeColumn();
            p.fillRect(frame, active ? kMaroon : kSilver);
            const TPlacingCell& cell = placing_.cell(r, c);
            if (cell.Occupied)
                card(frame, cell.Card);
            else
                empty(frame);
        }

    const QRect stock(l.stockLeft, l.stockTop, kPanelW, kPanelH);
    p.fillRect(stock, kSilver);
    // The flash takes precedence over the card, so the next card is hidden until the timer clears
    // stockBack_.
    if (stockBack_)
        DrawSheetCell(p, Inner(stock), sheet_, SheetRectOfId(kCardBackPicture));
    else if (const auto next = placing_.StockCard())
        card(stock, *next);
    else
        empty(stock);

    // Scores: rows to the right, columns below, the total in yellow on black.
    QFont f = font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    const int rightOfRows = l.gridLeft + n * l.columnStep;
    const int belowGrid = l.gridTop + n * l.rowStep;
    // A line whose score is not yet shown reads 0, so the panel does not give away a result before
    // the game reveals it.
    auto scorePanel = [&](const QRect& box, int line) {
        p.fillRect(box, kSilver);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, QString::number(placing_.lineScoreShown(line) ? placing_.LineScore(line) : 0));
    };
    for (int r = 0; r < n; ++r) scorePanel(QRect(rightOfRows, l.gridTop + r * l.rowStep + 33, 75, 40), r);
    for (int c = 0; c < n; ++c) scorePanel(QRect(l.gridLeft + c * l.columnStep + 3, belowGrid, 75, 40), n + c);
    const QRect total(rightOfRows, belowGrid, 75, 40);
    p.fillRect(total, Qt::black);
    p.setPen(Qt::yellow);
    p.drawText(total, Qt::AlignCenter, QString::number(placing_.totalShown() ? placing_.TotalScore() : 0));
}

// ---- the form -------------------------------------------------------------------

PlacingGridForm::PlacingGridForm(std::string_view program, FrameSettings settings, PlacingGame& game,
                                 PlacingFormStates states, PlacingLayout layout, QWidget* parent)
    : GameFrame(program, std::move(settings), parent), placing_(game), states_(states) {
    view_ = new PlacingGridView(placing_, layout, this);
    setCentralWidget(view_);
    ContentPanel = view_;
    resize(layout.clientWidth, layout.clientHeight);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    tmrStart.setOnTimer([this] { SetGameState(states_.welcome); });
    GreetBeforeFirstKey(tmrStart);
}

bool PlacingGridForm::GameInProgress() const { return PlayingState(GameState()); }

void PlacingGridForm::FormCreate() {
    placing_.setActiveCell(0, 0);
    view_->update();
    tmrStart.start();
}

// The record's state is set first because the game's own methods and the repaint read it. Welcome
// is only passed through: the nested SetGameState enters the idle state and handles its prompt, so
// this call must return without speaking another.
void PlacingGridForm::OnEnterState(std::uint8_t state) {
    placing_.setState(state);
    placing_.verbose = Verbose();
    view_->update();
    if (state == states_.welcome) {
        // Spoken to its end, so that the idle prompt does not cut it off.
        SayTextAndWait(StatePrompt(state, Verbose()));
        SetGameState(states_.none);
        return;
    }
    if (!SilentState(state)) SpeakStatePrompt();
}

// Any messages from the check are spoken here, and outside the idle states the file is not looked
// at.
bool PlacingGridForm::SavedGameOnOffer(std::uint8_t state) {
    if (!placing_.Idle(state)) return false;
    Output out;
    const bool saved = placing_.CheckSavedGame(out);
    Run(out);
    return saved;
}

QString PlacingGridForm::ConfirmPrompt(std::uint8_t state, bool verbose) const {
    if (state == states_.confirmNewGame) return Q(ConfirmNewGamePrompt("", verbose));
    if (state == states_.confirmEnd) return QString::fromUtf8(kConfirmEndPrompt);
    if (state == states_.confirmQuit) return QString::fromUtf8(kConfirmQuitPrompt);
    return {};
}

// Returns true for every key in a confirmation state, so a key that answers nothing is swallowed
// and cannot act on the game behind the question. False means that no question is open.
bool PlacingGridForm::HandlePlacingChoiceKey(const KeyEvent& ev) {
    placing_.verbose = Verbose();
    const int s = GameState();
    if (s == states_.confirmNewGame) {
        if (ev.key == VK_ESCAPE)
            SetGameState(PreviousState());
        else if (ev.key == 'N')
            NewGame();
    } else if (s == states_.confirmEnd) {
        if (ev.key == VK_ESCAPE) {
            // E opens this question only from the placing state, so that is the state to go back
            // to. The other two questions can be opened from elsewhere and use PreviousState().
            CancelEnd(states_.placing, StateReturn::Enter);
        } else if (ev.is('E')) {
            Output out;
            placing_.EndGame(out);
            Run(out);
        }
    } else if (s == states_.confirmQuit) {
        if (ev.key == VK_ESCAPE) {
            CancelQuit(PreviousState(), StateReturn::Enter);
        } else if (ev.is('Q')) {
            QuitProgram();
        }
    } else {
        return false;
    }
    return true;
}

// Compares the count of games played with the one taken before the action, so the options are
// written only when that action recorded a finished game.
void PlacingGridForm::SaveStatisticsIfChanged(int playedBefore) {
    if (FinishedGameStatistics().Played != playedBefore) SaveOptionsReported();
}

// Branches that only fill out fall through to the Run at the end; those that speak for themselves
// or need steps after Run return early. False leaves the key to the caller.
bool PlacingGridForm::HandlePlacingKey(const KeyEvent& ev) {
    const int s = GameState();
    placing_.verbose = Verbose();
    Output out;
    const int key = ev.key;
    const ShiftState sh = ev.shift;

    if (key >= VK_LEFT && key <= VK_DOWN && (sh == ssNone || sh == ssShift)) {
        // The table follows the order of the Windows key codes, left, up, right, down, so VK_RIGHT
        // - VK_LEFT = 2 picks Right. Reordering it would swap the arrows.
        static constexpr Direction kDir[] = {Direction::Left, Direction::Up, Direction::Right, Direction::Down};
        const bool shift = sh == ssShift;
        if (!GridState(s) || (shift && s != states_.placing)) {
            Refuse();
            return true;
        }
        placing_.Move(kDir[key - VK_LEFT], shift, out);
    } else if (ev.is(VK_SPACE)) {
        if (s != states_.placing) {
            Refuse();
            return true;
        }
        TGameStatistics& stats = FinishedGameStatistics();
        // Both counts must be read before PlaceCard, since stats is a reference and the record
        // changes in place. An unchanged CardsPlayed means the card was refused, and then the
        // stock does not flash.
        const int played = stats.Played;
        const int placed = placing_.record().CardsPlayed;
        placing_.PlaceCard(stats, out);
        if (flashStock_ && placing_.record().CardsPlayed != placed) view_->FlashStockBack();
        Run(out);
        SaveStatisticsIfChanged(played);
        // A game complete: its saved file goes once its result is written.
        placing_.DeleteReleasedFile();
        return true;
    } else if (ev.is('A')) {
        if (!GridState(s)) {
            Refuse();
            return true;
        }
        SayText(Q(placing_.ActiveCellText()));
    } else if (ev.is('E')) {
        if (s == states_.placing) {
            SetGameState(states_.confirmEnd);
            SayText(ConfirmPrompt(states_.confirmEnd, Verbose()));
        } else {
            SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        }
    } else if (ev.is('N')) {
        if (placing_.Idle(s))
            NewGame();
        else
            SetGameState(states_.confirmNewGame);
    } else if (ev.is('Q')) {
        // Quits at once when no game is being played, or when the setting does not ask and nothing
        // is unsaved. Unsaved changes bring up the question even with the setting off.
        if (!PlayingState(s) || (!QuitAsks() && !placing_.unsavedChanges())) {
            QuitProgram();
        } else {
            SetGameState(states_.confirmQuit);
            SayText(ConfirmPrompt(states_.confirmQuit, Verbose()));
        }
    } else if (ev.is('R')) {
        RezoomGame();
        return true;
    } else if (ev.is('S')) {
        placing_.SaveGame(out);
    } else if (key == VK_F4 && (sh == ssNone || sh == ssShift)) {
        if (!RowReadingState(s)) {
            Refuse();
            return true;
        }
        SayText(Q(sh == ssShift ? placing_.ColumnContents(placing_.activeColumn()) : placing_.RowContents(placing_.activeRow())));
    } else if (key == VK_F5 && (sh == ssNone || sh == ssShift || sh == ssAlt)) {
        if (s != states_.gameOver) {
            Refuse();
        } else if (sh == ssAlt) {
            // All lines and the total as one text, so the next key cuts it short.
            Output all;
            placing_.SpeakAllResults(all);
            QString text;
            for (const auto& u : all) text += Q(u.text) + ' ';
            SayText(text.trimmed());
        } else {
            const int n = placing_.size();
            SayText(Q(placing_.LineResultText(sh == ssShift ? n + placing_.activeColumn() : placing_.activeRow())));
        }
        return true;
    } else if (ev.is(VK_F12, ssAlt)) {
        return HandleShellKey(KeyEvent{VK_F12, ssNone});
    } else {
        return false;
    }
    Run(out);
    return true;
}

// An EnterState entry in the output is the sign that a game was resumed; its prompt then comes
// with the state change. Otherwise the state stays as it was and its prompt is repeated after the
// messages.
bool PlacingGridForm::RezoomGame() {
    Output out;
    placing_.RezoomGame(ProgramRandom(), out);
    const bool resumed =
        std::any_of(out.begin(), out.end(), [](const Utterance& u) { return u.kind == Utterance::Kind::EnterState; });
    // Plain Say entries become waiting ones because the prompt spoken next would otherwise cut the
    // message off.
    if (!resumed)
        for (Utterance& u : out)
            if (u.kind == Utterance::Kind::Say) u.kind = Utterance::Kind::SayAndWait;
    Run(out);
    if (!resumed) SpeakStatePrompt();
    return resumed;
}

// Entries run strictly in order, and EnterState may itself speak through OnEnterState before the
// next entry is reached. The closing update shows whatever the action changed in the game.
void PlacingGridForm::Run(const Output& out) {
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

}  // namespace korvane::cards
