/*
 * Turns key presses into moves on the Tablic model, draws the table and speaks what happened. A
 * key release goes through FormKeyUp to HandleChoiceKey while a question is open or to
 * HandleCommandKey otherwise; a command checks that play is on, changes Model, redraws, speaks and
 * enters gs_Playing again. That entry, in OnEnterState, is the hub: an empty hand there deals the
 * next one or, with the stock gone, starts the timer that ends the game. Model.game is the one
 * record shared by the moves, the painting and the saved game, so a move must finish changing it
 * before Redraw and before the state is set.
 */
#include "TablicWindow.h"

#include <QPainter>

#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::sumcapture {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kOptionsFile = "sumcapture.opt";
constexpr const char* kStatisticsFile = "sumcapture.sts";
constexpr const char* kSavedGameFile = "sumcapture.gam";

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QString::fromUtf8(kGameName);
    s.ctrlHelpFirst = true;  // the game's own saved game: none through the frame
    s.versionText = QStringLiteral("This is KV Tablic Solitaire Version 1.0");
    return s;
}

// The play button behind the score: a raised dark panel.
QImage PlayButtonPicture() {
    // Light lines on the top and left and black ones on the bottom and right make the panel look
    // raised. The last pixels are 50 and 20, one less than the size.
    QImage img(51, 21, QImage::Format_ARGB32);
    img.fill(QColor(32, 32, 32));
    QPainter p(&img);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, 0, 50, 0);
    p.drawLine(0, 0, 0, 20);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(50, 0, 50, 20);
    p.drawLine(0, 20, 50, 20);
    return img;
}

}  // namespace

// ---- the drawing surface ----------------------------------------------------

TablicView::TablicView(const TablicWindow& w, QWidget* parent) : QWidget(parent), w_(w) {
    // Every picture is cut from the sheets once, here, so painting only looks them up. The suit
    // number for the sheet counts from 1: id 22, the ten of diamonds, gives 22 / 13 + 1 = 2.
    const QImage sheet = cards::MakeCardSheet();
    const QImage lit = cards::MakeHighlightedCardSheet();
    for (int id = 0; id < cards::kDeckSize; ++id) {
        const TDeckCard12 card = TDeckCard12::FromId(id);
        const QRect cell = cards::SheetRectOfCard(card.Rank, id / cards::kRanksPerSuit + 1);
        pictures_.insert(CardPictureName(card), sheet.copy(cell));
        pictures_.insert(CardPictureName(card, true), lit.copy(cell));
    }
    pictures_.insert(QStringLiteral("Card_Back"), sheet.copy(cards::SheetRectOfId(cards::kCardBackPicture)));
    pictures_.insert(QStringLiteral("PlayButton"), PlayButtonPicture());
    setMinimumSize(kDesignWidth, kDesignHeight);
}

// The constructor stores under this name and paintEvent looks up by it, so both must build it
// here. The rank is padded to two digits, 7 giving "07", and a highlighted picture ends in "H".
QString TablicView::CardPictureName(const TDeckCard12& card, bool highlighted) {
    return QStringLiteral("Card_%1%2%3")
        .arg(QChar(card.Suit))
        .arg(card.Rank, 2, 10, QLatin1Char('0'))
        .arg(highlighted ? QStringLiteral("H") : QString());
}

// An unknown name gives a shared null image, which draws as nothing. The reference points into
// pictures_, so it must not be held across an insertion.
const QImage& TablicView::Picture(const QString& name) const {
    static const QImage none;
    auto it = pictures_.constFind(name);
    return it == pictures_.constEnd() ? none : *it;
}

// Paints the whole table afresh from Model.game and changes nothing in it. All coordinates below
// are design units, because the scale set at the start stretches them to the window's present
// size.
void TablicView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 0));
    // Drawn in design coordinates, scaled to the window.
    p.scale(width() / double(kDesignWidth), height() / double(kDesignHeight));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Tablic& m = w_.Model;
    const TTablicGame& g = m.game;
    // The outline lies a few units inside the 71 by 96 space a card takes, so a card drawn at the
    // same x and y covers it fully.
    auto emptyPlace = [&](int x, int y) {
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(x + 3, y + 3), QPoint(x + 65, y + 90)));
    };
    auto card = [&](const TDeckCard12& c, int x, int y, bool active) {
        p.drawImage(QRect(x, y, 71, 96), Picture(CardPictureName(c, active)));
    };
    // Zone and position must both match, so at most one card is highlighted, and none while
    // Position is -1.
    auto active = [&](int zone, int i) { return g.Zone == zone && g.Position == i; };
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    bold.setPointSize(14);

    // The score over the play button.
    p.drawImage(QRect(QPoint(195, 270), QPoint(246, 291)), Picture(QStringLiteral("PlayButton")));
    QFont courier(QStringLiteral("Courier New"));
    courier.setBold(true);
    courier.setPointSize(14);
    p.setFont(courier);
    p.setPen(QColor(0, 255, 0));
    p.drawText(QRect(195, 270, 51, 22), Qt::AlignHCenter | Qt::AlignTop, QString::number(g.Score));

    // The stock and its count.
    if (g.StockCount > 0) {
        p.drawImage(QRect(QPoint(253, 233), QPoint(324, 329)), Picture(QStringLiteral("Card_Back")));
        p.setFont(bold);
        p.setPen(Qt::white);
        p.drawText(QRect(168, 289, 80, 40), Qt::AlignRight | Qt::AlignBottom, QString::number(g.StockCount));
    } else {
        emptyPlace(253, 233);
    }

    // The talon: two rows of four places.
    for (int i = 0; i < kTalonPlaces; ++i) {
        // Place 5, for example, is column 1 of row 1: x = 81 + 14 = 95 and y = 106 + 14 = 120.
        const int x = (i % 4) * 81 + 14;
        const int y = (i / 4) * 106 + 14;
        const TCardCell& c = g.Talon[static_cast<std::size_t>(i)];
        if (c.Occupied)
            card(c.Card, x, y, active(zn_Talon, i));
        else
            emptyPlace(x, y);
    }
    // The captured cards, fanned.
    for (int i = 0; i < g.CapturedCount && i < kCapturePlaces; ++i)
        card(g.Captured[static_cast<std::size_t>(i)].Card, 12 + 15 * i, 237, active(zn_Captured, i));
    // The hand, the selected card raised with its value under it.
    for (int i = 0; i < kHandPlaces; ++i) {
        const int x = 12 + 81 * i;
        const TCardCell& c = g.Hand[static_cast<std::size_t>(i)];
        if (!c.Occupied) {
            emptyPlace(x, 356);
            continue;
        }
        // Selected is an index into Hand and is -1 with no selection, which no place equals. The
        // selected card is drawn 15 units higher, at 341 instead of 356.
        const bool selected = i == g.Selected;
        card(c.Card, x, selected ? 341 : 356, active(zn_Hand, i));
        if (selected) {
            p.setFont(bold);
            p.setPen(Qt::white);
            // The text box is centred on the middle of the card, 47 + 81 * i. The value is asked
            // for as a hand card, so an ace shows 11 and not 1.
            p.drawText(QRect(47 + 81 * i - 35, 452 - 4, 70, 24), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(CaptureValue(c.Card, true)));
        }
    }
}

// ---- the window -------------------------------------------------------------

TablicWindow::TablicWindow(QWidget* parent) : GameFrame("sumcapture", Settings(), parent) {
    setWindowTitle(QStringLiteral("KV Tablic Solitaire"));
    view_ = new TablicView(*this, this);
    setCentralWidget(view_);
    resize(TablicView::kDesignWidth, TablicView::kDesignHeight);
    tgSort_ = Marks().add(VK_F11, ssNone);
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The timer runs once for each start. It is stopped before EndOfGame because Playing() counts
    // an enabled timer as a game already over. EndGameTag, set by whoever starts the timer,
    // chooses the result: 1 is a win, anything else a loss.
    tmrEndGame.setOnTimer([this] {
        tmrEndGame.stop();
        EndOfGame(EndGameTag == 1 ? GameResult::Won : GameResult::Lost);
    });
    // The view draws from the game record alone.
    DXTimer.watch(view_, [this](PictureKey& key) { key.addPlain(Model.game); });
}

TablicWindow::~TablicWindow() = default;

// ---- files --------------------------------------------------------------------

void TablicWindow::LoadOptions() {
    GameOptions = LoadGameOptions<TOptions>(kOptionsFile);
    // The model sorts by its own copy of the option, so the two must be set together, as F11 does
    // as well.
    Model.sortOption = GameOptions.Sort;
}

WriteResult TablicWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// Statistics takes a record only when it was read and passed the checks of
// TTablicStatistics::read. Otherwise the defaults take its place and are written out at once,
// replacing the file, and the result is false.
bool TablicWindow::LoadStatistics() {
    const auto rec = ReadRecordFile(ProgramFile(kStatisticsFile), TTablicStatistics::kSize);
    if (rec)
        if (const auto s = TTablicStatistics::read(*rec)) {
            Statistics = *s;
            return true;
        }
    Statistics = TTablicStatistics{};
    SaveStatistics();
    return false;
}

bool TablicWindow::SaveStatistics() {
    return ReportWrite(WriteRecordFile(ProgramFile(kStatisticsFile), Statistics.write()));
}

void TablicWindow::FormCreate() {
    LoadStatistics();
    // The deck must hold a whole pack even before the first game is started.
    cards::InitDeck(std::span(Model.game.Deck));
    GamePlayed = false;
    DXTimer.start();
    if (FileExists(ProgramFile(kSavedGameFile)))
        RezoomGame();
    else
        SetGameState(gs_None);
}

// The range from gs_DealingTalon to gs_Capturing takes in the short states a move passes through,
// so a game interrupted in the middle of one still counts. gs_NewGame and gs_GameOver do not. A
// statistics question asked from gs_None has gs_None as its previous state and gives false.
bool TablicWindow::GameInProgress() const {
    const auto s = GameState();
    if (s == gs_Playing || (s >= gs_DealingTalon && s <= gs_Capturing)) return true;
    // A question asked during play leaves the game in play.
    return (s == gs_ConfirmEnd || s == gs_ConfirmResetStatistics || s == gs_ConfirmResetAllStatistics) &&
           PreviousState() == gs_Playing;
}

// Saves a copy of the game, leaving the model as it is. `said` is filled only on success; on
// failure the error is spoken here and false is returned.
bool TablicWindow::TrySaveGameOnClose(QString& said) {
    TTablicGame g = Model.game;
    // Closing may come during a question or in the middle of a deal, but the record is to be read
    // back as a game in play, so the copy's state is set to gs_Playing.
    g.State = gs_Playing;
    RecordBuffer rec(TTablicGame::kSize);
    g.write(rec);
    if (!WriteRecordFile(ProgramFile(kSavedGameFile), rec)) {
        SayTextAndWait(QStringLiteral("Error. Your game could not be saved!"));
        return false;
    }
    said = QStringLiteral("Your game has been saved. ");
    return true;
}

// The game saved on closing comes back at the next start, once.
void TablicWindow::RezoomGame() {
    const std::string path = ProgramFile(kSavedGameFile);
    const auto rec = ReadRecordFile(path, TTablicGame::kSize);
    const std::optional<TTablicGame> g = rec ? TTablicGame::readChecked(*rec) : std::nullopt;
    // The file goes before the result is looked at, so a record that fails the checks is not tried
    // again at the following start.
    DeleteFileIfExists(path);
    if (!g) {
        SayTextAndWait(QStringLiteral("Error. Cannot open your saved game file!"));
        SetGameState(gs_None);
        return;
    }
    // The whole record is replaced, so the cards are sorted again by the option now in force. The
    // game is then announced as it was saved, and only after that is an empty hand dealt with,
    // since dealing changes the zone and the active card.
    Model.game = *g;
    Model.SortCards();
    SetGameStateDirectly(gs_Playing);
    Redraw();
    SayTextAndWait(QStringLiteral("Your saved game has been rezoomed."));
    SayTextAndWait(Q(ActiveZoneText(Model.game.Zone)));
    SpeakActiveCard();
    // A game saved with its last hand played out deals or ends now.
    if (Model.HandIsEmpty()) SetGameState(gs_Playing, true);
}

// ---- states -------------------------------------------------------------------

void TablicWindow::SetGameState(std::uint8_t state, bool quiet) {
    // GameFrame::SetGameState takes no quiet flag, so it travels to OnEnterState in quiet_. The
    // earlier value is put back afterwards, because these calls nest: entering gs_Playing may deal
    // a hand, which sets further states before the outer call returns.
    const bool before = quiet_;
    quiet_ = quiet;
    GameFrame::SetGameState(state);
    quiet_ = before;
}

void TablicWindow::OnEnterState(std::uint8_t state) {
    const bool quiet = quiet_;
    quiet_ = false;  // states entered from here have their own say
    switch (state) {
    case gs_None:
        // With no game on, no zone or card is active, so no card is highlighted. The score stays,
        // and F5 can still tell it.
        Model.game.Zone = zn_None;
        Model.game.Position = -1;
        break;
    case gs_Playing:
        // Each move ends by entering gs_Playing, so this one test notices that the last hand card
        // has gone. The nested entry made by DealHand finds cards in the hand and goes on to the
        // prompt; the return here keeps the outer entry from giving it a second time.
        if (Model.HandIsEmpty()) {
            if (Model.game.StockCount > 0) {
                DealHand();  // enters gs_Playing with its prompt
                return;
            }
            // Playing out the whole stock is a win. The end comes through the timer rather than
            // from here, so the move that led to it can finish first; until it fires Playing() is
            // false and the play keys do nothing.
            EndGameTag = 1;
            tmrEndGame.start();
            return;
        }
        break;
    // Only marks that there is a finished game for F5 to tell about. EndOfGame does the speaking,
    // so there is no prompt.
    case gs_GameOver: GamePlayed = true; return;
    default: break;
    }
    Redraw();
    if (!quiet) SpeakStatePrompt();
}

// The order of the tests in play matters. A selected card asks for matching first; a full talon
// then leaves out playing a card, which PlayToTalon would refuse. Verbose changes only the last
// wording. A state without a prompt gives an empty string.
QString TablicWindow::StatePrompt(std::uint8_t state, bool verbose) {
    switch (state) {
    case gs_None: return QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
    case gs_Playing:
        if (Model.SelectedCard()) return QStringLiteral("Match sets of cards from the talon.");
        if (Model.TalonIsFull()) return QStringLiteral("Select a card from your hand.");
        return verbose ? QStringLiteral("Select a card from your hand or play a card to the talon.")
                       : QStringLiteral("Select or play a card.");
    case gs_ConfirmEnd:
        return QStringLiteral("Hit E again to end the current game. Hit Escape to return to the game.");
    case gs_ConfirmResetStatistics:
        return QStringLiteral("Hit Y to reset the statistics excluding the longest winning streak. Hit N to cancel.");
    case gs_ConfirmResetAllStatistics:
        return QStringLiteral("Hit Y to reset the statistics including the longest winning streak. Hit N to cancel.");
    default: return {};
    }
}

bool TablicWindow::IsChoiceState(std::uint8_t state) const {
    return state == gs_ConfirmEnd || state == gs_ConfirmResetStatistics || state == gs_ConfirmResetAllStatistics;
}

// While the end timer runs the state may still be gs_Playing although the game has been decided,
// so both are tested.
bool TablicWindow::Playing() const { return GameState() == gs_Playing && !tmrEndGame.enabled(); }

// repaint() paints before it returns, where update() would only queue it. The callers go on to
// wait for sounds and speech, and the moved card has to be on the screen by then.
void TablicWindow::Redraw() { view_->repaint(); }

// ---- keys -----------------------------------------------------------------------

void TablicWindow::FormKeyDown(const KeyEvent& ev) {
    // Remembers which keys went down in this window, so that FormKeyUp can ignore a release whose
    // press was never seen here.
    if (!ev.isModifier()) pressed_.insert(ev.key);
}

void TablicWindow::FormKeyUp(const KeyEvent& ev) {
    // remove() gives false for a key that was not recorded. The undo snapshot is then dropped
    // before the command runs, so one that the command takes itself survives: Enter captures a
    // card and Backspace brings it back, but an arrow key between the two loses it.
    if (!ev.isModifier() && !pressed_.remove(ev.key)) return;
    // Only the last move, and only right after it, can be taken back.
    if (!ev.isModifier() && ev.key != VK_BACK) Model.ClearUndo();
    const auto s = GameState();
    if (ev.key == VK_F2 && ev.shift != ssCtrl) {
        // F2 says nothing while the end of the game is asked about; the
        // statistics questions repeat themselves on F2 with any modifier.
        if (s == gs_ConfirmEnd && ev.shift == ssNone) return;
        if (s == gs_ConfirmResetStatistics || s == gs_ConfirmResetAllStatistics) {
            SpeakStatePrompt();
            return;
        }
    }
    HandleKeyUp(ev);
}

// Ending the game repeats its prompt on an unknown key, while the statistics questions ignore one.
// Y and N are compared by key alone, so modifiers make no difference to them.
void TablicWindow::HandleChoiceKey(const KeyEvent& ev) {
    const auto s = GameState();
    if (s == gs_ConfirmEnd) {
        if (ev.key == VK_ESCAPE) {
            CancelEnd(PreviousState());
        } else if (ev.is('E')) {
            SayTextAndWait(QStringLiteral("Your current game has been ended."));
            // The table is cleared before the timer fires, so EndOfGame records this loss with the
            // score of a cleared table, 0.
            Model.ClearTable();
            SetGameState(gs_None, true);
            EndGameTag = 0;
            tmrEndGame.start();
        } else {
            SpeakStatePrompt();
        }
        return;
    }
    // The statistics resets.
    if (ev.key == 'Y') {
        // This flag decides both what is reset and what is said: true also clears the longest
        // winning streak. Either answer returns to the state the question was asked from, with its
        // prompt.
        const bool all = s == gs_ConfirmResetAllStatistics;
        ResetStatistics(Statistics, all);
        SaveStatistics();
        SayTextAndWait(all ? QStringLiteral("Your statistics have been reset including the longest winning streak.")
                           : QStringLiteral("Your statistics have been reset. Longest winning streak has been retained."));
        SetGameState(PreviousState());
    } else if (ev.key == 'N') {
        SayTextAndWait(QStringLiteral("You have been returned to the program without resetting the statistics."));
        SetGameState(PreviousState());
    }
}

// Returns true for a key that belongs to this game even when it does nothing at the moment, and
// false for one that has no command here.
bool TablicWindow::HandleCommandKey(const KeyEvent& ev) {
    const int k = ev.key;
    const ShiftState sh = ev.shift;
    // Read once, before any branch changes the state, so a command is judged by the state in which
    // the key arrived.
    const bool playing = Playing();
    if (k == VK_BACK) {
        if (playing && Model.Undo()) {
            // Undo puts back the whole record, zone and active position included, so everything is
            // redrawn and play is entered again quietly.
            Redraw();
            SayTextAndWait(QStringLiteral("Last move has been undone."));
            SetGameState(gs_Playing, true);
        }
    } else if (k == VK_RETURN) {
        if (!playing) return true;
        // Enter moves a card on by one step from where the player stands: hand to talon, talon to
        // captured, captured to scored.
        switch (Model.game.Zone) {
        case zn_Hand: PlayToTalon(); break;
        case zn_Talon: CaptureFromTalon(); break;
        case zn_Captured: CompleteCapture(); break;
        default: break;
        }
    } else if (k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN) {
        if (playing) Navigate(ev);
    } else if (ev.is('A')) {
        if (playing) SpeakActiveCard();
    } else if (k == 'C' || k == 'H' || k == 'T') {
        const int zone = k == 'C' ? zn_Captured : k == 'H' ? zn_Hand : zn_Talon;
        if (sh == ssNone) {
            if (playing) SetActiveZone(zone, false);
        } else if (sh == ssShift) {
            if (playing) SayText(Q(ZoneCardsText(Model, zone, Verbose())));
        } else {
            return false;
        }
    } else if (ev.is('E')) {
        if (playing) SetGameState(gs_ConfirmEnd);
    } else if (ev.is('N')) {
        if (GameState() == gs_None) NewGame();
    } else if (ev.is('Q')) {
        QuitProgram();
    } else if (ev.is('S')) {
        if (playing) SayText(Q(SelectedCardText(Model, Verbose())));
    } else if (ev.is('V')) {
        if (playing) SayText(Q(CheckCapturedText(Model)));
    } else if (ev.is('Z')) {
        if (playing) CycleActiveZone();
    } else if (ev.is('Z', ssShift)) {
        SayTextAndWait(Q(ActiveZoneText(Model.game.Zone)));
    } else if (ev.is(VK_F3)) {
        if (playing) SayText(Q(StockText(Model)));
    } else if (ev.is(VK_F3, ssShift)) {
        if (playing) SayText(Q(TalonCountText(Model)));
    } else if (ev.is(VK_F5)) {
        // Outside play the score is told only once a game has ended since the program started. The
        // test for gs_Playing keeps F5 silent while the end timer is still running.
        if (playing)
            SayText(Q(ScoreText(Model, Statistics, true)));
        else if (GamePlayed && GameState() != gs_Playing)
            SayText(Q(ScoreText(Model, Statistics, false)));
    } else if (ev.is(VK_F7)) {
        SayText(Q(StatisticsText(Statistics)));
    } else if (ev.is(VK_F7, ssShift)) {
        // Can be asked with or without a game on, since the answer goes back to PreviousState().
        SetGameState(gs_ConfirmResetStatistics);
    } else if (ev.is(VK_F7, ssAlt)) {
        SetGameState(gs_ConfirmResetAllStatistics);
    } else if (ev.is(VK_F11)) {
        if (TwoPressToggle(tgSort_)) {
            // Runs through 0, 1, 2, 3 and back to 0, as (3 + 1) % 4 = 0. The option, the model's
            // copy, the cards on the table and the file are all brought into line before the new
            // setting is spoken.
            GameOptions.Sort = static_cast<std::uint8_t>((GameOptions.Sort + 1) % 4);
            Model.sortOption = GameOptions.Sort;
            Model.SortCards();
            Redraw();
            SaveOptionsReported();
        }
        SayText(Q(SortOptionText(GameOptions.Sort)));
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        return false;
    }
    return true;
}

QString TablicWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// Left and Right work in each zone. Up returns captured cards, all of them with Shift; in the hand
// Up selects and Down deselects; in the talon neither does anything.
void TablicWindow::Navigate(const KeyEvent& ev) {
    const int zone = Model.game.Zone;
    if (ev.key == VK_LEFT || ev.key == VK_RIGHT) {
        // An empty zone has no occupied place to move to.
        if (Model.ZoneCount(zone) == 0) return;
        const bool wrapped = ev.key == VK_LEFT ? Model.MoveLeft() : Model.MoveRight();
        Redraw();
        if (wrapped) PlaySoundOrSay(sndWrap, QStringLiteral("Wrap."));
        SpeakActiveCard();
        return;
    }
    if (zone == zn_Captured) {
        if (ev.key != VK_UP) return;
        if (ev.shift == ssShift)
            ReturnCapturedCards();
        else
            ReturnCapturedCard();
        return;
    }
    if (zone != zn_Hand || !Model.ActiveCard()) return;
    TTablicGame& g = Model.game;
    if (ev.key == VK_UP) {
        if (g.Position == g.Selected) {
            SayTextAndWait(QStringLiteral("Active card already selected."));
        } else {
            PlaySoundEffect(sndSelect);
            // Selecting replaces an earlier selection. Cards captured so far were gathered for the
            // old card's value, so they go back: a 6 taken towards a 10 is returned when an 8 is
            // selected instead.
            g.Selected = g.Position;
            Redraw();
            if (g.CapturedCount > 0) ReturnCapturedCards();
        }
    } else {
        if (g.Selected >= 0 && g.Position == g.Selected) {
            PlaySoundEffect(sndDeselect);
            // Captured cards need a selected card to be measured against, so they cannot stay once
            // it is deselected.
            g.Selected = -1;
            Redraw();
            if (g.CapturedCount > 0) ReturnCapturedCards();
        } else {
            SayTextAndWait(QStringLiteral("Active card is already not selected."));
        }
    }
    SpeakActiveCard();
}

// ---- the game -------------------------------------------------------------------

void TablicWindow::NewGame() {
    // The model shuffles and clears first, so the first redraw already shows an empty table and a
    // full stock. DealHand must come last because it is what enters gs_Playing.
    Model.NewGame(ProgramRandom());
    SetGameState(gs_NewGame, true);
    Redraw();
    PlaySoundEffectAndWait(sndGameStart);
    DealTalon();
    DealHand();
}

void TablicWindow::DealTalon() {
    SetGameState(gs_DealingTalon, true);
    for (int i = 0; i < kDealCount && Model.game.StockCount > 0; ++i) {
        Model.DealToTalon();
        Redraw();
        PlaySoundEffectAndWait(sndCardMove);
        // Each card is sorted in after it has been shown and heard, so the next redraw shows it in
        // its place.
        Model.SortCards();
    }
}

// Expects an empty hand. Four talon cards leave 48 in the stock, which is twelve hands of four, so
// in a normal game the last hand is a full one.
void TablicWindow::DealHand() {
    SetGameState(gs_DealingHand, true);
    for (int i = 0; i < kDealCount && Model.game.StockCount > 0; ++i) {
        Model.DealToHand();
        Redraw();
        PlaySoundEffectAndWait(sndCardMove);
    }
    // Sorting comes before the zone is set, because SetActiveZone makes place 0 active and names
    // the card there.
    Model.SortCards();
    SetActiveZone(zn_Hand, false);
    // The prompt follows the active card rather than cutting it off.
    WaitUntilDone();
    SetGameState(gs_Playing);
}

void TablicWindow::SpeakActiveCard() {
    const std::string text = ActiveCardText(Model);
    if (!text.empty()) SayText(Q(text));
}

// Each case tests for cards before anything is changed, so a refused switch leaves the zone and
// the position as they were. `quiet` silences only the announcement of a successful switch, not
// the refusals.
void TablicWindow::SetActiveZone(int zone, bool quiet) {
    TTablicGame& g = Model.game;
    switch (zone) {
    case zn_Hand:
        // No error is spoken here: moves ask for the hand even after its last card has gone, and
        // entering gs_Playing then deals or ends.
        if (Model.HandIsEmpty()) return;
        g.Position = 0;
        break;
    case zn_Talon:
        if (Model.TalonIsEmpty()) {
            PlaySoundEffectAndWait(sndError);
            SayTextAndWait(Verbose() ? QStringLiteral(
                                           "You cannot switch the active zone to the talon when the talon is empty.")
                                     : QStringLiteral("Talon is empty."));
            return;
        }
        g.Position = 0;
        break;
    case zn_Captured:
        if (Model.ThereAreNoCapturedCards()) {
            PlaySoundEffectAndWait(sndError);
            SayTextAndWait(Verbose() ? QStringLiteral("You cannot switch the active zone to the captured cards, when "
                                                      "there are no captured cards.")
                                     : QStringLiteral("No captured cards."));
            SpeakActiveCard();
            return;
        }
        // Starts on the card captured last: with three captured, position 2.
        g.Position = g.CapturedCount - 1;
        break;
    default: return;
    }
    g.Zone = static_cast<std::uint8_t>(zone);
    Redraw();
    if (quiet) return;
    SayTextAndWait(Q(ZoneWords(zone)));
    SpeakActiveCard();
}

// Goes round hand, talon, captured cards and hand again, skipping an empty zone. With the talon
// empty, Z in the hand leads straight to the captured cards. When no other zone has cards nothing
// changes.
void TablicWindow::CycleActiveZone() {
    const bool hand = !Model.HandIsEmpty();
    const bool talon = !Model.TalonIsEmpty();
    const bool captured = !Model.ThereAreNoCapturedCards();
    switch (Model.game.Zone) {
    case zn_Hand:
        if (talon) SetActiveZone(zn_Talon, false);
        else if (captured) SetActiveZone(zn_Captured, false);
        break;
    case zn_Talon:
        if (captured) SetActiveZone(zn_Captured, false);
        else if (hand) SetActiveZone(zn_Hand, false);
        break;
    default:
        if (hand) SetActiveZone(zn_Hand, false);
        else if (talon) SetActiveZone(zn_Talon, false);
        break;
    }
}

void TablicWindow::CaptureFromTalon() {
    if (!Model.SelectedCard()) {
        PlaySoundEffectAndWait(sndError);
        SayTextAndWait(Verbose() ? QStringLiteral("You cannot capture a card from the talon, when no card has been "
                                                  "selected in your hand.")
                                 : QStringLiteral("No card selected."));
        return;
    }
    if (!Model.ActiveCard()) return;
    SetGameState(gs_Capturing, true);
    // Any talon card may be taken here, even one that makes the sum too great; the sets are judged
    // as a whole when the capture is completed.
    const TDeckCard12 card = Model.CaptureActiveTalonCard();
    Redraw();
    PlaySoundEffect(sndCardMove);
    // Heard to its end: the next card named would cut it off.
    SayTextAndWait(Q(cards::GetCardName(card) + " captured."));
    if (Model.TalonIsEmpty())
        SetActiveZone(zn_Hand, false);
    else
        SpeakActiveCard();
    // True each time the cards so far divide into whole sets. For a selected 10, taking 6, 4, 7
    // and 3 in that order gives the signal after the 4 and again after the 3.
    if (Model.CapturedCardsValid()) {
        // Said in words, it waits for the card named above instead of cutting it off.
        if (!Options.soundEffectsOn()) WaitUntilDone();
        PlaySoundOrSay(sndSetComplete, QStringLiteral("Set complete."));
    }
    SetGameState(gs_Playing, true);
}

void TablicWindow::CompleteCapture() {
    if (Model.ThereAreNoCapturedCards()) return;
    if (!Model.CapturedCardsValid()) {
        SayTextAndWait(QStringLiteral("Captured cards are not valid."));
        // A failed capture costs nothing: the cards return to the talon and the hand card stays
        // selected, so matching can start again.
        ReturnCapturedCards();
        // ReturnCapturedCards has already announced the zone, so this switch is quiet.
        SetActiveZone(zn_Talon, true);
        return;
    }
    SetGameState(gs_Scoring, true);
    PlaySoundEffectAndWait(sndLegalPlay);
    const int points = Model.CompleteCapture();
    Redraw();
    SayTextAndWait(QStringLiteral("Score %1 points.").arg(points));
    // When the card just used was the last in the hand this changes nothing, and the next line
    // deals a new hand or starts the end of the game.
    SetActiveZone(zn_Hand, false);
    SetGameState(gs_Playing, true);
}

void TablicWindow::PlayToTalon() {
    if (!Model.ActiveCard()) return;
    // Tested before the model is asked, so below only a full talon or a completed play is left to
    // tell apart.
    if (!Model.ThereAreNoCapturedCards()) {
        PlaySoundEffectAndWait(sndError);
        SayText(Verbose() ? QStringLiteral(
                                "You cannot play a card to the Talon when there are captured cards on the table.")
                          : QStringLiteral("Illegal move! Captured cards on table."));
        return;
    }
    SetGameState(gs_PlayingToTalon, true);
    TDeckCard12 card;
    if (Model.PlayToTalon(&card) == TalonPlay::TalonFull) {
        PlaySoundEffectAndWait(sndError);
        SayText(Verbose() ? QStringLiteral("Talon is full. You cannot play a card to the talon.")
                          : QStringLiteral("Talon is full."));
    } else {
        Redraw();
        PlaySoundEffect(sndCardMove);
        SayTextAndWait(Q(cards::GetCardName(card) + " moved to talon."));
        // After the last hand card there is no active card and nothing is said; entering
        // gs_Playing then deals or ends.
        SpeakActiveCard();
    }
    SetGameState(gs_Playing, true);
}

void TablicWindow::ReturnCapturedCard() {
    if (!Model.ActiveCard()) return;
    SetGameState(gs_ReturningCards, true);
    // The zone stays on the captured cards while there are some, so Up can be pressed repeatedly;
    // after the last one the hand becomes active.
    const TDeckCard12 card = Model.ReturnCapturedCard();
    Redraw();
    SayTextAndWait(Q(cards::GetCardName(card) + " returned to the Talon."));
    if (Model.ThereAreNoCapturedCards())
        SetActiveZone(zn_Hand, false);
    else
        SpeakActiveCard();
    SetGameState(gs_Playing, true);
}

// Does not test for captured cards itself; the callers see to that.
void TablicWindow::ReturnCapturedCards() {
    SetGameState(gs_ReturningCards, true);
    Model.ReturnCapturedCards();
    Redraw();
    SayTextAndWait(QStringLiteral("Captured cards returned to the talon."));
    // With a card still selected the player goes back to matching in the talon, otherwise to
    // choosing in the hand.
    SetActiveZone(Model.SelectedCard() ? zn_Talon : zn_Hand, false);
    SetGameState(gs_Playing, true);
}

// Reached from the end timer for wins and losses alike. The result is recorded once and saved
// before gs_None is entered, whose prompt offers a new game.
void TablicWindow::EndOfGame(GameResult result) {
    SetGameState(gs_GameOver, true);
    // A finished game must not be brought back by Backspace.
    Model.ClearUndo();
    if (result == GameResult::Lost) {
        PlaySoundEffectAndWait(sndGameLose);
        SayTextAndWait(QStringLiteral("Game over. Sorry. You lose."));
    } else {
        PlaySoundEffectAndWait(sndGameWin);
        SayTextAndWait(
            QStringLiteral("Game over. Congratulations! You win with a score of %1 points.").arg(Model.game.Score));
    }
    RecordGameResult(Statistics, result, Model.game.Score);
    SaveStatistics();
    SetGameState(gs_None);
}

}  // namespace korvane::sumcapture
