/*
 * Runs the window of a spoken solitaire: it deals, handles keys, draws the cards and keeps the
 * game's state, history and files in step. A key passes through Dispatch, which drops it while a
 * move or a deal is running, hands it to a pending locate or go-to input, or treats it as a
 * command. The rules of a particular game come in through calls such as MoveActiveCard,
 * Placements, EncodeState and CheckState. GameState steers both the keys and the speech, and busy_
 * guards the stretches where queued messages are run. A win leaves the move by an exception and is
 * finished by a timer.
 */
#include "SolitaireWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "platform/ProgramFolder.h"

namespace korvane::klondike {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Returns the column counted from 1, or 0 when the key names none. With 7 columns the main keys 1
// to 7 and the same keys of the number pad are accepted, and any shift state rules the key out.
int SolitaireWindow::ColumnDigit(const KeyEvent& key) const {
    if (key.shift != ssNone) return 0;
    const int n = words_.columns;
    if (key.key >= '1' && key.key < '1' + n) return key.key - '0';
    if (key.key >= VK_NUMPAD0 + 1 && key.key <= VK_NUMPAD0 + n) return key.key - VK_NUMPAD0;
    return 0;
}

// An empty refusal means that the active card did move, so it is highlighted and described.
// Otherwise only the refusal is spoken.
void SolitaireWindow::Navigated(const std::string& refusal) {
    if (!refusal.empty()) {
        SayText(Q(refusal));
        return;
    }
    HighlightActiveCard();
    DescribeActiveCard();
}

SolitaireWindow::SolitaireWindow(std::string_view program, OptionsLayout layout, std::size_t stateSize,
                                 FamilyWords words)
    : ShellWindow(program),
      FamilyFiles(*this, layout),
      History(stateSize),
      tmrStart(this, 200, true),
      tmrDelaySpeak(this, 500, true),
      tmrEndGame(this, 300, true),
      layout_(layout),
      words_(std::move(words)) {
    SetGameName(words_.farewellName);
    setWindowTitle(QStringLiteral("Korvane ") + words_.name);
    // No maximise button is asked for; the M key changes the window size instead.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    table_ = new QWidget(this);
    table_->setAutoFillBackground(true);
    QPalette p = table_->palette();
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    table_->setPalette(p);
    setCentralWidget(table_);
    resize(632, words_.clientHeight);
    // The window starts centred on the screen (before a stored maximised
    // state is applied, so that normalising returns it there).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    WhenResized(table_, [this] {
        // Resizes can arrive before FormCreate has made the cards, and RelayoutWindow uses every
        // card pointer. The markers are created after the cards, so a marker in the list shows
        // that all 52 cards exist.
        if (!Markers.empty()) RelayoutWindow();
    });

    tmrStart.setOnTimer([this] { tmrStartTimer(); });
    GreetBeforeFirstKey(tmrStart);
    tmrDelaySpeak.setOnTimer([this] { tmrDelaySpeakTimer(); });
    tmrEndGame.setOnTimer([this] { tmrEndGameTimer(); });

    tgColumnNumbers = Marks().add(VK_F10, ssNone);
    tgAutoMove = Marks().add(VK_F11, ssNone);
    tgBlockMoves = Marks().add(VK_F12, ssNone);
}

SolitaireWindow::~SolitaireWindow() = default;

// ---------------------------------------------------------------- files

std::string SolitaireWindow::SavedGamePath() const { return ProgramFile(std::string(profile().program) + ".gam"); }
bool SolitaireWindow::SavedGameExists() const { return FileExists(SavedGamePath()); }

void SolitaireWindow::LoadOptions() { LoadFamilyOptions(); }

WriteResult SolitaireWindow::SaveOptions() { return SaveFamilyOptions(); }

// ---------------------------------------------------------------- start

void SolitaireWindow::FormCreate() {
    LoadFamilyStatistics();
    GoToPending = false;
    // The controls must exist before the start timer is started, because its handler lays them
    // out.
    CreateCardControls();
    LastSpokenText.clear();
    tmrStart.start();
}

void SolitaireWindow::CreateCardControls() {
    const CardMetrics m = CardMetricsFor(Client());
    for (int id = 0; id < kDeckSize; ++id) {
        auto* card = new TPlayingCard(table_, static_cast<std::uint8_t>(CardRank(id)), CardSuit(id));
        QFont f = card->font();
        // The font size works out as 0 in a very low window, and Qt accepts only point sizes above
        // 0.
        f.setPointSize(std::max(1, m.fontSize));
        card->setFont(f);
        card->resize(m.width, m.height);
        // The index is the card's Id, and the drawing code relies on that to find the control for
        // a placement.
        Cards[static_cast<std::size_t>(id)] = card;
    }
    for (const Point& at : MarkerPlaces(Client())) {
        auto* marker = new TPlayingCard(table_, 0, 'X');
        marker->resize(m.width, m.height);
        marker->move(at.left, at.top);
        marker->show();
        Markers.push_back(marker);
    }
}

// The table is laid out and pending messages are run before the state is set, so the window can
// appear before the welcome is spoken.
void SolitaireWindow::tmrStartTimer() {
    RelayoutWindow();
    LetMessagesRun();
    TheDeck.Init();
    SetGameState(gs_NoGame);
}

ClientArea SolitaireWindow::Client() const { return ClientArea{table_->width(), table_->height()}; }

// ---------------------------------------------------------------- states and speech

void SolitaireWindow::SetGameState(std::uint8_t state) {
    PreviousState = GameState;
    GameState = state;
    if (state == gs_NoGame) {
        SayText(QStringLiteral("Welcome to Korvane ") + words_.name + QLatin1Char('.'));
        SpeakIdlePrompt();
    } else if (state == gs_Playing && PreviousState == gs_NoGame) {
        SayText("The cards are dealt. Get ready to play.");
        DescribeActiveCard();
    } else if (state == gs_Playing && PreviousState == gs_AutoMoving) {
        AfterAutoMove();
    } else if (state == gs_MoveInProgress && PreviousState == gs_Playing) {
        // The column is noted before the move can change the active card.
        ReturnColumn = GetActive().column;
    }
}

void SolitaireWindow::SpeakIdlePrompt() {
    SayText(QString::fromLatin1(SavedGameExists() ? kHitRToRezoom : "") + QString::fromLatin1(kHitNOrQ));
}

void SolitaireWindow::SayTextLater(const QString& text) {
    if (words_.speakAtOnce) {
        SayText(text);
        return;
    }
    // One text can wait at a time. A newer one replaces it, so quick steps through the cards do
    // not leave a queue of outdated descriptions.
    DelayedText = text;
    tmrDelaySpeak.setEnabled(true);
}

void SolitaireWindow::tmrDelaySpeakTimer() { SayText(DelayedText); }

void SolitaireWindow::DescribeActiveCard() { SayTextLater(DescribeText()); }

void SolitaireWindow::LetMessagesRun() {
    // Keys that arrive meanwhile are dropped: they must not start a second
    // operation in the middle of this one.
    const bool wasBusy = busy_;
    busy_ = true;
    ProcessMessages();
    busy_ = wasBusy;
}

bool SolitaireWindow::Ask(FixedQuestion q) {
    // AnswerQuestion, when set, answers in place of the dialog. Anything but mrYes counts as a
    // refusal, including a cancelled question.
    return (AnswerQuestion ? AnswerQuestion(q) : AskFixed(q)) == mrYes;
}

// ---------------------------------------------------------------- layout

void SolitaireWindow::RelayoutWindow() {
    const CardMetrics m = CardMetricsFor(Client());
    for (TPlayingCard* card : Cards) {
        card->hide();
        card->resize(m.width, m.height);
        QFont f = card->font();
        f.setPointSize(std::max(1, m.fontSize));
        card->setFont(f);
    }
    for (TPlayingCard* marker : Markers) marker->resize(m.width, m.height);
    RedrawLayout();
    HighlightActiveCard();
}

// All cards are hidden first, because Placements names just the cards to be shown; a card that has
// left the layout would otherwise stay on the table.
void SolitaireWindow::RedrawLayout() {
    const ClientArea area = Client();
    for (TPlayingCard* card : Cards) card->hide();
    const std::vector<Point> marks = MarkerPlaces(area);
    for (std::size_t i = 0; i < Markers.size() && i < marks.size(); ++i) Markers[i]->move(marks[i].left, marks[i].top);
    const std::vector<CardPlace> places = Placements(area);
    for (const CardPlace& p : places) {
        TPlayingCard* card = Cards[static_cast<std::size_t>(p.id)];
        card->move(p.at.left, p.at.top);
        card->SetZOrder(true);
        card->show();
    }
    for (const CardPlace& p : places) Cards[static_cast<std::size_t>(p.id)]->SetCardFace(p.face);
}

// Only the two highlight colours are reset, so a background set for another purpose survives.
void SolitaireWindow::ClearHighlights() {
    for (TPlayingCard* card : Cards)
        if (card->Background() == kActiveAqua || card->Background() == kRememberedLime)
            card->SetBackground(card->FaceColour());
}

void SolitaireWindow::HighlightActiveCard() {
    ClearHighlights();
    if (Remembered)
        if (auto id = CardIdAt(RememberedPosition)) Cards[static_cast<std::size_t>(*id)]->SetBackground(kRememberedLime);
    // The active card is coloured last, so aqua wins when it is also the remembered one.
    if (auto id = ActiveCardId()) Cards[static_cast<std::size_t>(*id)]->SetBackground(kActiveAqua);
}

void SolitaireWindow::ClearLayout() {
    ClearState();
    for (TPlayingCard* card : Cards) card->hide();
    ClearHighlights();
}

// ---------------------------------------------------------------- history

void SolitaireWindow::PushUndo() {
    LetMessagesRun();
    History.push(EncodeState());
    AutoMoveCards();
}

void SolitaireWindow::applyState(const RecordBuffer& b) {
    // The record is checked before it is decoded, so a bad one leaves the state and the table as
    // they are.
    if (!CheckState(b, 0)) return;
    DecodeState(b);
    RedrawLayout();
    HighlightActiveCard();
    DescribeActiveCard();
}

void SolitaireWindow::Undo() {
    auto previous = History.undo();
    if (!previous) {
        SayText("You are back at the beginning of the game.");
        return;
    }
    applyState(*previous);
}

void SolitaireWindow::UndoToState(int n) {
    // When undoTo refuses, for instance because just the deal is stored, nothing is redrawn or
    // described.
    if (auto e = History.undoTo(n)) applyState(*e);
}

// ---------------------------------------------------------------- game flow

void SolitaireWindow::EndCurrentGame(int result) {
    GameState = gs_NoGame;
    RecordFamilyResult(result);
    if (result == kGameLost) ClearLayout();
}

void SolitaireWindow::NewGame() {
    // A deal in which no move was made is replaced without a question and without counting as a
    // loss.
    if (GameInProgress() && MoveMade) {
        if (!Ask(FixedQuestion::NewGame)) {
            SayText("You have been returned to the current game.");
            return;
        }
        EndCurrentGame(kGameLost);
    }
    // The layout is emptied before the shuffle, and the shuffle restores the full deck, so the
    // deal starts from 52 cards.
    ClearLayout();
    TheDeck.Shuffle(ProgramRandom());
    StartNewGame();
}

void SolitaireWindow::StartNewGame() {
    Remembered = false;
    MoveMade = false;
    Marks().disarm(tgStatistics);
    History.clear();
    // A deal is always announced, also when it replaces a deal in which no
    // move was made.
    GameState = gs_NoGame;
    // Keys are ignored until the deal has been drawn, because LetMessagesRun could otherwise
    // deliver a command in the middle of it.
    busy_ = true;
    const bool dealt = DealIntoState();
    RedrawLayout();
    LetMessagesRun();
    busy_ = false;
    if (!dealt) {
        SayText(words_.dealFailed);
        ClearLayout();
        SetGameState(gs_NoGame);
        return;
    }
    // The history was cleared above, so this push makes the deal entry 0, which RestartGame later
    // returns to.
    PushUndo();
    HighlightActiveCard();
    // GameState was set to gs_NoGame above, so this change announces the deal and describes the
    // active card.
    SetGameState(gs_Playing);
}

void SolitaireWindow::EndGame() {
    if (!GameInProgress()) {
        SayText("End game does not function, when there is no game in progress.");
        return;
    }
    // A true result means that the matter is settled, so neither the question nor the loss below
    // follows.
    if (EndWithoutAsking()) return;
    if (!Ask(FixedQuestion::EndGame)) {
        SayText("You have been returned to the game.");
        return;
    }
    EndCurrentGame(kGameLost);
    SayText(EndGameMessage());
}

QString SolitaireWindow::BadLuckMessage() const {
    QString text = QStringLiteral("Bad luck. You lose this game. Hit N to start a new game. ");
    if (SavedGameExists()) text += QStringLiteral("Hit R to re-zoom your saved game. ");
    return text + QStringLiteral("Hit Q to quit the program.");
}

void SolitaireWindow::SaveGame() {
    // This must be read before the file is written; afterwards a file would exist in either case
    // and each save would count a loss.
    const bool replacing = SavedGameExists();
    if (replacing && !Ask(FixedQuestion::SaveGame)) {
        SayText("You have been returned to the game you were playing.");
        return;
    }
    // The game is closed only after the file has been written, so a failed save leaves it in play.
    if (!WriteSavedGame(SavedGamePath(), EncodeState(), History)) {
        SayText("Your game could not be saved.");
        return;
    }
    if (replacing) EndCurrentGame(kGameLost);  // the saved game it replaces counts as lost
    // A first save records no result, as the game can still be resumed.
    GameState = gs_NoGame;
    ClearLayout();
    QString text = QStringLiteral(
        "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit R to "
        "re-zoom your saved game.");
    if (words_.saveMessageEndsWithQuit) text += QStringLiteral(" Hit Q to quit the program.");
    SayText(text);
}

void SolitaireWindow::RezoomGame() {
    // A refusal is followed by what the player can do now (the voice
    // queues it behind the refusal).
    if (words_.rezoomChecksFile && !SavedGameExists()) {
        SayText("You do not have a saved game to re-zoom.");
        SpeakIdlePrompt();
        return;
    }
    auto saved = ReadSavedGame(SavedGamePath(), History.stateSize(),
                               [this](const RecordBuffer& b, std::size_t off) { return CheckState(b, off); });
    if (!saved) {
        SayText(words_.rezoomFailed);
        SpeakIdlePrompt();
        return;
    }
    // The file is deleted once its contents have been read and checked, so one save can be resumed
    // once. A refused file stays where it is.
    DeleteFileIfExists(SavedGamePath());
    ClearLayout();
    DecodeState(saved->current);
    History.assign(saved->history.raw().data(), saved->history.raw().size(), saved->history.count());
    Remembered = false;
    RedrawLayout();
    HighlightActiveCard();
    DescribeActiveCard();
    // A resumed game counts as played even before the next move, so starting a new one asks first
    // and records a loss.
    MoveMade = true;
    SetGameState(gs_Playing);
    SayText("Your game has been re-zoomed.");
}

void SolitaireWindow::RestartGame() {
    if (!Ask(FixedQuestion::RestartGame)) {
        SayText("The game has not been restarted.");
        return;
    }
    // The argument keeps one entry, the deal. If no move was made the position is already the
    // deal, and only the message below follows.
    UndoToState(1);
    SayText("The game has been restarted.");
}

void SolitaireWindow::GameWon() {
    if (words_.stopSpeechOnWin) StopSpeech();
    // Keys wait for the congratulation, also when the last step of an
    // automatic chain has already returned to play.
    GameState = gs_MoveInProgress;
    // The congratulation is the last word: a description still waiting
    // would follow it about the finished layout.
    tmrDelaySpeak.stop();
    tmrEndGame.start();
    // The exception leaves the running move at once, so CommandKey does not reach its return to
    // gs_Playing. GameState stays at gs_MoveInProgress and Dispatch drops keys until
    // tmrEndGameTimer ends the game. FormKeyDown catches it, so GameWon has to be reached from a
    // key's handling.
    throw GameWonAbort{};
}

void SolitaireWindow::tmrEndGameTimer() {
    EndCurrentGame(kGameWon);
    PlaySoundEffect(snd_GameWon);
    SayText("Congratulations! You have won the game.");
    SayText(kHitNOrQ);
}

bool SolitaireWindow::ConfirmClose() {
    if (Ask(FixedQuestion::EndGame)) {
        // A game won while the question waited has been counted already.
        if (GameInProgress()) EndCurrentGame(kGameLost);
        return true;
    }
    if (words_.closeNoSaysReturned) SayText("You have been returned to the game.");
    return false;
}

void SolitaireWindow::SpeakStatistics() { SpeakFamilyStatistics(); }

// ---------------------------------------------------------------- keys

void SolitaireWindow::FormKeyDown(const KeyEvent& key) {
    try {
        Dispatch(key);
    } catch (const GameWonAbort&) {
        // The end timer finishes the game.
    }
}

void SolitaireWindow::Dispatch(const KeyEvent& key) {
    if (GameState == gs_MoveInProgress || GameState == gs_AutoMoving || busy_) return;
    // A modifier pressed alone must not count as input; pressing Shift after L would otherwise be
    // taken as a wrong rank.
    if (key.isModifier()) return;
    // Pending input comes before the commands, so Q typed after L means the queen and does not
    // quit the program.
    if (LocateInput != 0) {
        LocateKey(key);
        return;
    }
    if (GoToPending) {
        GoToKey(key);
        return;
    }
    CommandKey(key);
}

bool SolitaireWindow::OptionKey(const KeyEvent& key) {
    // When TwoPressToggle returns false, the press just speaks the present setting. When it
    // returns true, the option is flipped and saved before the new setting is spoken.
    auto toggle = [this](int mark, std::uint8_t& option, const char* on, const char* off) {
        if (TwoPressToggle(mark)) {
            option = option ? 0 : 1;
            SaveOptionsReported();
        }
        SayText(option ? on : off);
    };
    if (key.is(VK_F10)) {
        toggle(tgColumnNumbers, Opt.ColumnNumbers, "The column numbers option is on.",
               "The column numbers option is off.");
        return true;
    }
    if (key.is(VK_F11) && layout_ != OptionsLayout::Scorpion) {
        toggle(tgAutoMove, Opt.AutoMove, "The auto move cards option is on.", "The auto move cards option is off.");
        return true;
    }
    // Freecell is the one layout whose record has a BlockMoves byte. In the other games the key is
    // reported as not handled and goes on to the later handlers.
    if (key.is(VK_F12) && layout_ == OptionsLayout::Freecell) {
        toggle(tgBlockMoves, Opt.BlockMoves, "The block moves option is on.", "The block moves option is off.");
        return true;
    }
    return false;
}

void SolitaireWindow::CommandKey(const KeyEvent& key) {
    const bool playing = GameState == gs_Playing;
    // A game's move keys are tested first and so take precedence over the commands below, even
    // when no game is being played and the key does nothing.
    if (IsMoveKey(key)) {
        if (!playing) return;
        StopSpeech();
        // While a card is remembered the active card may be elsewhere, so the player must settle
        // which one counts before moving.
        if (Remembered) {
            SayText(
                "You must hit the kay key again, to reinstate the remembered active card, or press Shift kay to make "
                "the current card active, before you can move a card.");
            return;
        }
        // Entering this state notes the column the move starts from and makes Dispatch ignore keys
        // that arrive while the move runs messages.
        SetGameState(gs_MoveInProgress);
        MoveActiveCard(key);
        SetGameState(gs_Playing);
        return;
    }
    if (key.is(VK_BACK)) {
        StopSpeech();
        Undo();
    } else if (key.is(VK_RETURN) && GameState == gs_NoGame) {
        NewGame();
    } else if (key.is(VK_ESCAPE)) {
        StopSpeech();
    } else if (key.is('A')) {
        if (playing) LocateActiveCard();
    } else if (key.is('E')) {
        EndGame();
    } else if (key.is('G')) {
        if (playing) {
            SayText("Go to");
            GoToPending = true;
        }
    } else if (key.key == 'K' && (key.shift == ssNone || key.shift == ssShift)) {
        if (playing) RememberKey(key.shift == ssShift);
    } else if (key.key == 'L' && (key.shift == ssNone || key.shift == ssShift)) {
        if (playing) {
            const bool shift = key.shift == ssShift;
            SayText(shift ? "Locate and Shift." : "Locate.");
            LocateMode = shift ? 2 : 1;
            LocateInput = 1;
        }
    } else if (key.is('M')) {
        ToggleWindowSize();
    } else if (key.is('N')) {
        StopSpeech();
        NewGame();
    } else if (key.is('Q')) {
        StopSpeech();
        close();
    } else if (key.is('R')) {
        StopSpeech();
        // The same key resumes a saved game when none is in play and restarts the current one
        // otherwise.
        if (GameState == gs_NoGame)
            RezoomGame();
        else if (playing)
            RestartGame();
    } else if (key.is('S')) {
        if (playing) {
            StopSpeech();
            SaveGame();
        }
    } else if (key.is(VK_F1)) {
        ShowHelpFile();
    } else if (key.is(VK_F6)) {
        ShowCredits();
    } else if (key.is(VK_F7)) {
        SpeakStatistics();
    } else if (OptionKey(key) || HandleCommonKey(key)) {
        // done
    } else {
        GameKey(key);
    }
}

// Works in two steps: LocateInput 1 waits for the rank, 2 for the suit, and 0 means no input is
// pending. L, Q, H speaks "Queen" and "of Hearts." and then looks for rank 12 of suit 'H'.
void SolitaireWindow::LocateKey(const KeyEvent& key) {
    if (key.key == VK_ESCAPE) {
        LocateInput = 0;
        return;
    }
    if (LocateInput == 1) {
        const LocateRankKey r = RankOfLocateKey(key.isDigit() || key.isLetter() ? static_cast<char>(key.key) : 0);
        if (r.rank == 0) {
            LocateInput = 0;
            SayText("You have entered an incorrect rank identifier. Please try again.");
            return;
        }
        TypedRank = r.rank;
        LocateInput = 2;
        SayText(Q(r.word));
        return;
    }
    // Cleared before the suit is judged, so a wrong suit ends the input just as a wrong rank does,
    // and the player starts again with L.
    LocateInput = 0;
    const char c = key.isLetter() ? static_cast<char>(key.key) : 0;
    if (c == 'C' || c == 'D' || c == 'H' || c == 'S') {
        SayText(Q(SuitWords(c)));
        LocateCard(TypedRank, c);
    } else if (c == 'B' || c == 'R') {
        // B and R each stand for two suits, so they cannot tell which single card is to become
        // active.
        if (LocateMode == 2) {
            SayText(c == 'B' ? "You cannot use B as a suit identifier if you are changing the active card. Please "
                               "try again."
                             : "You cannot use R as a suit identifier if you are changing the active card. Please "
                               "try again.");
            return;
        }
        SayText(c == 'B' ? " of Clubs and Spades." : " of Diamonds and Hearts.");
        // A colour is answered by two searches, clubs then spades or diamonds then hearts, in the
        // order just spoken.
        LocateCard(TypedRank, c == 'B' ? 'C' : 'D');
        LocateCard(TypedRank, c == 'B' ? 'S' : 'H');
    } else {
        SayText("You have entered an incorrect suit identifier. Please try again.");
    }
}

void SolitaireWindow::GoToKey(const KeyEvent& key) {
    if (key.key == VK_ESCAPE) {
        GoToPending = false;
        return;
    }
    // The start value of -1 fails the range test below, so a key that is no digit gets the same
    // reply as a wrong column. The input stays pending after a wrong key; Escape or a column in
    // range ends it.
    int n = -1;
    if (key.isDigit()) n = key.key - VK_0;
    if (key.isNumpadDigit()) n = key.key - VK_NUMPAD0;
    if (n < 1 || n > words_.columns) {
        SayText(QStringLiteral("Please enter a column number in the range 1 to %1.").arg(words_.columns));
        return;
    }
    GoToPending = false;
    auto say = [this](const QString& text) { words_.goToSaysLater ? SayTextLater(text) : SayText(text); };
    // The player counts columns from 1 and the state from 0, so typing 3 goes to column 2.
    if (GoToColumn(n - 1)) {
        say(QStringLiteral("Column %1.").arg(n));
        HighlightActiveCard();
        DescribeActiveCard();
    } else {
        say(QStringLiteral("Column %1 is empty.").arg(n));
    }
}

void SolitaireWindow::RememberKey(bool shift) {
    if (!Remembered) {
        RememberedPosition = GetActive();
        Remembered = true;
        SayText("The current active card has been remembered.");
        return;
    }
    // The second press goes back to the remembered card, or with Shift keeps the present one.
    // Either way the mark is dropped before the highlights are redrawn, so the lime background
    // goes away.
    if (!shift) SetActive(RememberedPosition);
    Remembered = false;
    HighlightActiveCard();
    DescribeActiveCard();
}

}  // namespace korvane::klondike
