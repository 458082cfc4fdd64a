/*
 * Drives a golf solitaire window as a chain of game states: keys go to the model, the model
 * changes Model.game, and the labels and table are redrawn from that. A game runs from NewGame
 * through ChooseCourse to StartHole; the model reports a finished hole through HoleFinished, and
 * timers then carry it through EndHole to the next hole or to EndGame. ChangedSinceSaved and
 * InSavedFile tie the game in play to the saved file, so each path that starts, resumes or ends a
 * game has to set them in step with the state.
 */
#include "GolfWindow.h"

#include <QFileInfo>
#include <QFont>
#include <QPalette>

#include "CardPrompts.h"
#include "CardSheet.h"
#include "platform/ProgramFolder.h"

namespace korvane::parcards {

namespace {

constexpr int kClientWidth = 752;
constexpr int kClientHeight = 404;
constexpr int kDisplayHeight = 82;
constexpr int kSurfaceHeight = kClientHeight - kDisplayHeight;  // 322
constexpr int kCardWidth = cards::kSheetColumnWidth;
constexpr int kCardHeight = cards::kSheetRowHeight;
// Sprites() also spaces the column cards by a literal 18 and the discards by a literal 12. Change
// a strip and its step together, or the cards show gaps or cover each other's strips.
constexpr int kColumnStrip = 18;   // a covered column card shows its top 18 pixels
constexpr int kDiscardStrip = 12;  // a covered discard its left 12

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Golf Solitaire");
    s.savedGame = GolfSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Golf Solitaire version 1.0a");
    return s;
}

// Gives 1 to 3 for a course key and 0 for anything else, so callers can test the result as a
// condition before using it as a course number.
int CourseOfKey(const KeyEvent& ev) {
    const char c = ev.character();
    return c >= '1' && c <= '3' ? c - '0' : 0;
}

}  // namespace

GolfWindow::GolfWindow() : GameFrame("parcards", Settings()) {
    setWindowTitle(QStringLiteral("KV Golf Solitaire"));
    QWidget* central = cards::MakeTablePanel(this, {kClientWidth, kClientHeight}, "pnlMain");

    pnlDisplay_ = new QWidget(central);
    pnlDisplay_->setObjectName(QStringLiteral("pnlDisplay"));
    pnlDisplay_->setAutoFillBackground(true);
    pnlDisplay_->setGeometry(0, 0, kClientWidth, kDisplayHeight);
    auto label = [this](const QString& text, const QRect& at) {
        return cards::MakeTableLabel(pnlDisplay_, text, at, 24);
    };
    lblCourseName_ = label(QStringLiteral("KV Golf Solitaire"), {8, 6, 736, 32});
    lblHoleNumber_ = label(QString(), {8, 44, 360, 32});
    lblScore_ = label(QString(), {384, 44, 360, 32});

    // The order of the two sheets matters: Sprites() picks a sheet by index, 0 for the plain cards
    // and 1 for the highlighted one under the cursor.
    table_ = new cards::CardTable(central, {kClientWidth, kSurfaceHeight},
                                  {cards::MakeCardSheet(), cards::MakeHighlightedCardSheet()},
                                  [this] { return Sprites(); });
    table_->setGeometry(0, kDisplayHeight, kClientWidth, kSurfaceHeight);

    DXTimer.watch(table_, [this](PictureKey& key) { table_->Describe(key); });
    tmrWelcome.setOnTimer([this] { SetGameState(gs_None); });
    // The end of a hole takes two timers. tmrEndHole2 leads from HoleFinished to the scoring in
    // EndHole, and tmrEndHole then leaves a second before the hole total is spoken and Enter is
    // accepted for the next hole.
    tmrEndHole2.setOnTimer([this] { EndHole(); });
    tmrEndHole.setOnTimer([this] {
        Model.SpeakHoleTotal();
        SetGameState(gs_BetweenHoles);
    });
    tmrEndGame.setOnTimer([this] { EndGame(); });
    tmrResumeGame.setOnTimer([this] { ResumeTick(); });
    // F10 switches the scheme with any modifier; F12 verbose alone or with Alt.
    Marks().bind(tgColourScheme, VK_F10, ssShift);
    Marks().bind(tgColourScheme, VK_F10, ssAlt);
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The colour scheme is applied to this panel and its labels; the card table keeps its own
    // look.
    ContentPanel = pnlDisplay_;
}

GolfWindow::~GolfWindow() = default;

// The statistics are loaded before the first state is set, so the course prompts and par have
// their figures from the start. The welcome state comes last because entering it speaks and starts
// tmrWelcome.
void GolfWindow::FormCreate() {
    Model.InitDeck();
    lblHoleNumber_->clear();
    lblScore_->clear();
    LoadStatistics();
    DXTimer.start();
    SetGameState(gs_Welcome);
}

// Choosing a course already counts as a game in progress. The statistics choice can be opened from
// play or from idle, so it counts only when the state before it was a game: opened from gs_None or
// gs_GameOver the answer is false.
bool GolfWindow::GameInProgress() const {
    const auto s = GameState();
    return s != gs_None && s != gs_Welcome && s != gs_GameOver &&
           !(s == gs_ChooseStatisticsReset && (PreviousState() == gs_None || PreviousState() == gs_GameOver));
}

void GolfWindow::resizeEvent(QResizeEvent* e) {
    GameFrame::resizeEvent(e);
    LayOutSurface();
}

// M rescales the panel after the window has its new size.
void GolfWindow::WindowRescaled(int, int) { LayOutSurface(); }

void GolfWindow::LayOutSurface() {
    // Qt can deliver a resize before the constructor has made the table, so both pointers are
    // tested first.
    if (!table_ || !centralWidget()) return;
    // QRect::bottom() is the last row inside the rectangle, so the table starts one below it: a
    // panel at 0 with height 82 has bottom 81 and the table begins at 82. The height is held at 0
    // or more for a window shorter than the panel.
    const int top = pnlDisplay_->geometry().bottom() + 1;
    table_->setGeometry(0, top, centralWidget()->width(), std::max(0, centralWidget()->height() - top));
}

// ---------------------------------------------------------------- files

void GolfWindow::LoadOptions() { SchemeChoice = LoadGameOptions<GolfOptions>("parcards.opt").ColourScheme; }

WriteResult GolfWindow::SaveOptions() {
    GolfOptions o;
    o.ColourScheme = SchemeChoice;
    return SaveGameOptions("parcards.opt", o);
}

void GolfWindow::LoadStatistics() {
    const std::string path = ProgramFile("parcards.sts");
    // Whether the file exists is noted before reading, since a missing file and an unreadable one
    // both fall through to the defaults below but need different best scores.
    const bool exists = QFileInfo::exists(QString::fromStdString(path));
    if (auto record = ReadRecordFile(path, GolfStatistics::kSize)) {
        if (auto s = GolfStatistics::read(*record)) {
            Model.Statistics = *s;
            return;
        }
    }
    // A new file holds no best score yet; an unreadable one is replaced by
    // one whose best score any game beats.
    Model.Statistics = GolfStatistics::Defaults(exists ? kUnreadableBestScore : 0);
    // The defaults are written at once, so a file that could not be read is overwritten here and
    // its old figures are gone.
    SaveStatistics();
}

void GolfWindow::SaveStatistics() {
    ReportWrite(WriteRecordFile(ProgramFile("parcards.sts"), Model.Statistics.write()), "Cannot write statistics file.");
}

// ---------------------------------------------------------------- drawing

std::vector<cards::CardSprite> GolfWindow::Sprites() const {
    // The list is rebuilt from Model.game on each call, so nothing drawn is stored apart from the
    // game itself. Covered cards are cropped in source and target alike, which keeps them
    // unscaled.
    std::vector<cards::CardSprite> s;
    const TGolfGame& g = Model.game;
    // Suits are stored from 0 while the sheet lookup is given them from 1, hence the added 1.
    auto face = [](const TGolfCard& c) { return cards::SheetRectOfCard(c.Rank, c.Suit + 1); };
    for (int c = 0; c < kColumns; ++c) {
        const TGolfColumn& col = g.column(c);
        for (int j = 0; j < col.Count; ++j) {
            const bool exposed = j == col.Count - 1;
            const bool active = c == g.ActiveColumn && j == g.ActiveIndex;
            QRect source = face(col.Cards[static_cast<std::size_t>(j)]);
            if (!exposed) source.setHeight(kColumnStrip);
            // Column 2, card 3 lands at x = 90 + 168 = 258 and y = 10 + 54 = 64. Only the last
            // card of a column gets its full height; the highlighted sheet is used where both the
            // column and the index match the cursor.
            s.push_back({QRect(90 + 84 * c, 10 + 18 * j, kCardWidth, exposed ? kCardHeight : kColumnStrip), source,
                         false, active ? 1 : 0});
        }
    }
    // One card back stands for the whole stock, and it disappears when the last card is turned.
    if (g.StockCount > 0)
        s.push_back({QRect(10, 205, kCardWidth, kCardHeight), cards::SheetRectOfId(cards::kCardBackPicture)});
    for (int i = 0; i < g.DiscardCount; ++i) {
        const bool top = i == g.DiscardCount - 1;
        QRect source = face(g.Discard[static_cast<std::size_t>(i)]);
        if (!top) source.setWidth(kDiscardStrip);
        // The discards run left to right in the order they were played, so the eleventh (i = 10)
        // starts at x = 94 + 120 = 214. The last one is the top and is shown whole.
        s.push_back({QRect(94 + 12 * i, 205, top ? kCardWidth : kDiscardStrip, kCardHeight), source});
    }
    return s;
}

void GolfWindow::ShowHoleAndScore() {
    lblHoleNumber_->setText(QStringLiteral("Hole %1").arg(Model.game.Hole));
    lblScore_->setText(QStringLiteral("Score: %1").arg(Model.game.TotalStrokes));
}

void GolfWindow::ApplyColourScheme() {
    // Any choice other than 1 (black on white) or 2 (white on black) leaves the present colours
    // alone.
    if (SchemeChoice != 1 && SchemeChoice != 2) return;
    const bool light = SchemeChoice == 1;
    QPalette p = pnlDisplay_->palette();
    p.setColor(QPalette::Window, light ? Qt::white : Qt::black);
    p.setColor(QPalette::WindowText, light ? Qt::black : Qt::white);
    pnlDisplay_->setPalette(p);
    for (QLabel* l : {lblCourseName_, lblHoleNumber_, lblScore_}) l->setPalette(p);
}

// ---------------------------------------------------------------- states

std::vector<int> GolfWindow::ResettableCourses() const {
    // Both the spoken list on entering the reset state and its repeated prompt are built from
    // this, so the two offer the same courses, in course order.
    std::vector<int> n;
    for (int c = 1; c <= kCourses; ++c)
        if (Model.Statistics.course(c).GamesPlayed > 0) n.push_back(c);
    return n;
}

void GolfWindow::OnEnterState(std::uint8_t state) {
    switch (state) {
    case gs_None:
        // Entering the idle state clears the cards, so cancelling a new game also leaves an empty
        // table.
        Model.ClearTable();
        table_->update();
        SpeakStatePrompt();
        break;
    case gs_Welcome:
        SayTextAndWait(StatePrompt(gs_Welcome, Verbose()));
        tmrWelcome.start();
        break;
    case gs_Playing:
        SayTextAndWait(StatePrompt(gs_Playing, Verbose()));
        Model.SpeakTable();
        break;
    // These two states say nothing on entry: EndHole and EndGame do the work and the model speaks
    // the results.
    case gs_HoleOver:
    case gs_GameEnding: break;
    case gs_ChooseStatisticsReset: {
        const std::vector<int> courses = ResettableCourses();
        if (courses.empty()) {
            SayTextAndWait(QStringLiteral("Statistics for all three courses have already been reset."));
            // With nothing to reset the state hands straight back to the one before, from inside
            // the entry step. Coming back to gs_Playing that way speaks the table again.
            SetGameState(PreviousState());
            break;
        }
        // The empty first entry lets the course number, 1 to 3, index the array directly.
        static const char* const kHit[] = {"", "Hit 1 to reset the statistics for ",
                                           "Hit 2 to reset the statistics for ", "Hit 3 to reset the statistics for "};
        for (int c : courses) SayTextAndWait(Q(kHit[c] + Model.CourseName(c) + ". "));
        SayTextAndWait(QStringLiteral("Hit Escape to cancel. "));
        break;
    }
    default: SpeakStatePrompt(); break;
    }
}

QString GolfWindow::StatePrompt(std::uint8_t state, bool) {
    switch (state) {
    case gs_None:
    case gs_GameOver: return IdlePrompt();
    case gs_Welcome: return QStringLiteral("Welcome to Korvane Golf Solitaire.");
    case gs_ChooseCourse:
        return Q("Choose your course. One for " + Model.CourseName(1) + ". Two for " + Model.CourseName(2) +
                 ". Three for " + Model.CourseName(3) + ". Hit Escape to cancel.");
    case gs_Playing: return QStringLiteral("Ready to play hole %1").arg(Model.game.Hole);
    case gs_BetweenHoles:
        // Hole still names the hole just finished, because Model.StartHole is what moves it on.
        // After hole 8 of 9 the next one is therefore the last.
        return Model.game.Hole == kHoles - 1 ? QStringLiteral("Hit enter to play the last hole.")
                                             : QStringLiteral("Hit enter to play the next hole.");
    case gs_ConfirmQuit:
        return QString::fromUtf8(cards::kConfirmQuitUnsavedPrompt);
    case gs_ChooseStatisticsReset: {
        QString t;
        for (int c : ResettableCourses())
            t += QStringLiteral("Hit %1 to reset the statistics for %2. ").arg(c).arg(Q(Model.CourseName(c)));
        return t + QStringLiteral("Hit Escape to cancel. ");
    }
    case gs_ConfirmNewGame:
        return QStringLiteral("You are already playing a game. Hit N again to scrap the current game and start a new "
                              "one. Hit Escape to cancel.");
    default: return {};
    }
}

// The states that take their own keys: the choices and confirmations, and
// the steps between holes, where only their few keys answer.
bool GolfWindow::IsChoiceState(std::uint8_t state) const {
    // gs_None, gs_Playing and gs_GameOver are left out, as their keys are the commands in
    // HandleCommandKey. A new state with its own keys needs an entry here as well as a case in
    // HandleChoiceKey.
    return state == gs_Welcome || state == gs_ChooseCourse || state == gs_HoleOver || state == gs_BetweenHoles ||
           state == gs_GameEnding || state == gs_ConfirmQuit || state == gs_ChooseStatisticsReset ||
           state == gs_ConfirmNewGame;
}

QString GolfWindow::KeyHelp(int key) { return Q(KeyHelpText(key)); }

// ---------------------------------------------------------------- the game

void GolfWindow::NewGame() {
    // The saved file holds another game now: ending this one keeps it.
    InSavedFile = false;
    // A new game counts as unsaved from its first moment, before any card has moved.
    ChangedSinceSaved = true;
    Model.NewGame();
    SetGameState(gs_ChooseCourse);
}

void GolfWindow::ChooseCourse(int course) {
    Model.game.Course = static_cast<std::uint8_t>(course);
    const TCourseStatistics& c = Model.Statistics.course(course);
    lblCourseName_->setText(Q(c.Name));
    SayTextAndWait(Q("You are playing at " + c.Name));
    // Par is an average over the games played, so it is spoken only when there is at least one.
    if (c.GamesPlayed > 0) SayTextAndWait(QStringLiteral("Par for this course is %1.").arg(c.Par()));
    StartHole();
}

void GolfWindow::StartHole() {
    // The model advances the hole number and deals first. The labels, the spoken prompt and the
    // table reading that follow all depend on the new hole being in place.
    Model.StartHole(ProgramRandom());
    ShowHoleAndScore();
    table_->update();
    SetGameState(gs_Playing);
}

// The model calls this from within a play or a turn of the stock. It only closes the hole to
// further moves and starts the timer; scoring follows in EndHole.
void GolfWindow::HoleFinished() {
    // Nothing more may change this hole's strokes.
    SetGameStateDirectly(gs_HoleOver);
    tmrEndHole2.start();
}

void GolfWindow::EndHole() {
    SetGameState(gs_HoleOver);
    // The model adds the hole's strokes to the total here, so the score label is refreshed after
    // this call and not before.
    const HoleResult r = Model.EndHole();
    ShowHoleAndScore();
    if (r.lastHole)
        tmrEndGame.start();
    else
        tmrEndHole.start();
}

void GolfWindow::EndGame() {
    SetGameState(gs_GameEnding);
    // The result is recorded before the saved game it came from goes.
    Model.ScoreCourse();
    SaveStatistics();
    // Only a game that was resumed from the file ends the saved one. NewGame clears InSavedFile,
    // so a fresh game leaves a saved game alone.
    if (InSavedFile) {
        SavedGameEnded();
        ChangedSinceSaved = false;
    }
    SetGameState(gs_GameOver);
}

void GolfWindow::SaveGame() {
    // Saving is limited to gs_Playing, so the state written into the record is that of a hole in
    // play, which is also the state ResumeTick goes back to.
    if (!Playing()) {
        SayText(QStringLiteral("You cannot save your game, because you are not playing a game!"));
        return;
    }
    RecordBuffer record = NewSavedGameRecord();
    Model.game.write(record, kGameOffset);
    SaveGameRecord(std::move(record));
}

void GolfWindow::RezoomGame() {
    const auto record = RezoomRecord(GameState() == gs_None || GameState() == gs_GameOver);
    // No record means nothing is resumed, and the present table and state stay as they were.
    if (!record) return;
    // The game is replaced now but the window's state changes only in ResumeTick. In between,
    // HandleCommandKey swallows the keys.
    Model.game = TGolfGame::read(*record, kGameOffset);
    lblCourseName_->setText(Q(Model.CourseName(Model.game.Course)));
    ShowHoleAndScore();
    table_->update();
    tmrResumeGame.start();
}

void GolfWindow::ResumeTick() {
    SayTextAndWait(QStringLiteral("Your game has been rezoomed."));
    Model.SpeakPosition();
    InSavedFile = true;
    ChangedSinceSaved = false;
    // Left set, this flag would make the next AfterKey mark the freshly loaded game as changed.
    Model.Changed = false;
    SetGameState(gs_Playing);
}

// ---------------------------------------------------------------- keys

void GolfWindow::HandleChoiceKey(const KeyEvent& ev) {
    switch (GameState()) {
    case gs_ChooseCourse:
        if (const int course = CourseOfKey(ev); course && (ev.isDigit() || ev.isNumpadDigit())) {
            ChooseCourse(course);
        } else if (ev.key == VK_ESCAPE) {
            SayTextAndWait(QStringLiteral("Starting new game cancelled."));
            // Cancelling goes to idle and not back to an earlier game, because NewGame has already
            // replaced that one in the model.
            SetGameState(gs_None);
        } else {
            SpeakStatePrompt();
        }
        break;
    // Commands do not reach HandleCommandKey in this state, so the few reports allowed between
    // holes are repeated here. Other keys are ignored without a prompt.
    case gs_BetweenHoles:
        if (ev.is(VK_RETURN))
            StartHole();
        else if (ev.is(VK_F3))
            Model.SpeakPosition();
        else if (ev.is(VK_F3, ssShift))
            Model.SpeakPar();
        else if (ev.is(VK_F4))
            Model.SpeakCourseRules();
        break;
    case gs_ConfirmQuit:
        if (ev.is(VK_ESCAPE)) {
            CancelQuit(PreviousState(), StateReturn::Enter);
        } else if (ev.is('Q')) {
            QuitProgram();
        }
        break;
    case gs_ChooseStatisticsReset:
        if (ev.key == VK_ESCAPE) {
            SayTextAndWait(QStringLiteral("Resetting statistics cancelled."));
            SetGameState(PreviousState());
        } else if (const int course = CourseOfKey(ev); course && (ev.isDigit() || ev.isNumpadDigit())) {
            Model.ResetCourseStatistics(course);
            // The reset is written to disk at once and does not wait for the end of a game.
            SaveStatistics();
            SetGameState(PreviousState());
        }
        break;
    case gs_ConfirmNewGame:
        if (ev.key == VK_ESCAPE) {
            // The game under the question was never touched, so play goes on as it stood and only
            // the prompt is spoken.
            SetGameStateDirectly(PreviousState());
            SpeakStatePrompt();
        } else if (ev.key == 'N') {
            NewGame();
        }
        break;
    case gs_Welcome:
        // A key pressed while the welcome was spoken: the idle state now,
        // and the key acts there.
        tmrWelcome.stop();
        SetGameState(gs_None);
        HandleKeyUp(ev);
        break;
    default: break;  // the end of a hole or of the game: wait
    }
}

// Moves the model's change flag into ChangedSinceSaved, which stays set until a save, a resume or
// the end of a saved game clears it. The table is repainted after each handled command, even one
// that only spoke.
void GolfWindow::AfterKey() {
    if (Model.Changed) ChangedSinceSaved = true;
    Model.Changed = false;
    table_->update();
}

bool GolfWindow::HandleCommandKey(const KeyEvent& ev) {
    // The resumed game is already in the model while the window still shows the old state, so a
    // key acting now would work on a mixture of the two.
    if (tmrResumeGame.enabled()) return true;  // the resumed game is on its way
    const auto s = GameState();
    const bool over = s == gs_GameOver;
    if (ev.is(VK_SPACE)) {
        // The moves carry no Playing() test here because the model checks its own copy of the
        // state, which StateStored keeps up to date.
        Model.PlayActiveCard();
    } else if (ev.is(VK_LEFT)) {
        Model.MoveLeft();
    } else if (ev.is(VK_RIGHT)) {
        Model.MoveRight();
    } else if (ev.is(VK_UP)) {
        Model.MoveUp();
    } else if (ev.is(VK_DOWN)) {
        Model.MoveDown();
    } else if (ev.is(VK_UP, ssShift)) {
        Model.DealFromStock();
    } else if (ev.is(VK_DOWN, ssShift)) {
        if (Playing()) Model.SpeakTable();
    } else if (ev.is(VK_LEFT, ssShift) || ev.is(VK_RIGHT, ssShift)) {
        // nothing
    } else if (ev.is('A')) {
        if (Playing()) Model.SpeakActiveCard();
    } else if (ev.is('N')) {
        // Idle or over there is nothing to lose and the game starts at once; in play the key only
        // asks, and a second N confirms.
        if (s == gs_None || over)
            NewGame();
        else
            SetGameState(gs_ConfirmNewGame);
    } else if (ev.is('Q')) {
        QuitOrConfirm(Playing(), gs_ConfirmQuit);
    } else if (ev.is('R')) {
        RezoomGame();
    } else if (ev.is('S')) {
        SaveGame();
    } else if (ev.is(VK_F3)) {
        if (Playing() || over) Model.SpeakPosition();
    } else if (ev.is(VK_F3, ssShift)) {
        if (Playing() || over) Model.SpeakPar();
    } else if (ev.is(VK_F4)) {
        if (Playing() || over) Model.SpeakCourseRules();
    } else if (ev.is(VK_F5)) {
        if (Playing()) Model.SpeakColumnCards();
    } else if (ev.is(VK_F7)) {
        Model.SpeakStatistics(Model.game.Course, false);
    } else if (ev.is(VK_F7, ssShift)) {
        for (int c = 1; c <= kCourses; ++c) Model.SpeakStatistics(c, true);
    } else if (ev.is(VK_F7, ssAlt)) {
        SetGameState(gs_ChooseStatisticsReset);
    } else if (ev.key == VK_F10) {
        ToggleColourScheme();
    } else if (ev.is(VK_F12, ssAlt)) {
        ToggleVerbose();
    } else {
        // An unknown key is reported as not handled, and AfterKey is skipped for it.
        return false;
    }
    AfterKey();
    return true;
}

}  // namespace korvane::parcards
