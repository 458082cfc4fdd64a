/*
 * Runs a spoken word game on a three by three letter grid, on top of the window that letter-grid
 * games share. Key releases and mouse clicks either call an action directly or change the game
 * state, and OnEnterState does the work that belongs to the new state. Random, hand-typed and
 * re-zoomed puzzles all pass through BeginPuzzle, which derives the target letter, the rating
 * thresholds, the letter value and the score from Grid and Lists, so both must be filled before it
 * runs. SubmitWord then adds to Score until a timer moves the state from playing to game over,
 * where EndOfGame brings the statistics in GameOptions up to date and saves them.
 */
#include "NinewordsWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>

#include "ShellFields.h"
#include "frame/GameFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/TextUtil.h"
#include "platform/Waits.h"

namespace korvane::ninewords {

using namespace korvane::words;

namespace {

// The layout uses fixed coordinates inside this size. The right-hand column starts at 336 and is
// 215 wide, so it ends at 551 of 567, and the lists end at 406 of 420. A smaller client area would
// cut them off.
constexpr int kClientWidth = 567;
constexpr int kClientHeight = 420;
constexpr const char* kOptionsFile = "ZYM.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Gathers what the shared window needs to know of this game. It is a free function because its
// result goes to the base class constructor, which runs before any member of NinewordsWindow
// exists.
WordSearchSettings Settings() {
    WordSearchSettings s;
    s.gameName = QStringLiteral("Ninewords");
    s.rows = 3;
    s.columns = 3;
    s.cubes = false;
    s.savedGameFile = "ninewords.gam";
    s.savedGame = NinewordsSavedGame();
    s.dictionaryFile = "ninewords.dic";
    s.userDictionaryFile = "ninewordsUser.dic";
    s.rules = kNinewordsRules;
    s.texts.gridFilled = QStringLiteral("You have filled the Ninewords puzzle grid. Hit Shift N to play this game.");
    s.texts.manualCancelled = QStringLiteral("Your manual game has been canceled.");
    s.texts.wordsListFromPlay =
        QStringLiteral("Hit Escape to finish examining the word list, and return to the game.");
    s.texts.wordsListAfterGame = QStringLiteral("Hit Escape to finish examining the word list.");
    s.texts.backToPlay = QStringLiteral("Continue to find words.");
    s.texts.savedAndClosed = QStringLiteral(
        "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit R to re-zoom "
        "your saved game. Hit Q to quit the program.");
    s.texts.noSavedGame = QStringLiteral("The game cannot be re-zoomed.");
    s.confirmPluralS = true;
    return s;
}

// Translates Qt's modifiers so that clicks are tested with the same type as keys. Modifiers other
// than Shift, Alt and Ctrl are dropped.
ShiftState FromQt(Qt::KeyboardModifiers m) {
    ShiftState s;
    if (m & Qt::ShiftModifier) s = s | ssShift;
    if (m & Qt::AltModifier) s = s | ssAlt;
    if (m & Qt::ControlModifier) s = s | ssCtrl;
    return s;
}

}  // namespace

// Builds the widgets in dependency order: BuildGrid comes before the loop over Panels, and the
// status panels are created as children of pnlMain, which then owns and deletes them.
NinewordsWindow::NinewordsWindow(QWidget* parent) : WordSearchWindow("ninewords", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Ninewords 1.0a"));
    resize(kClientWidth, kClientHeight);
    pnlMain->resize(kClientWidth, kClientHeight);
    BuildGrid(24, 8, 97, 93, 100, 96);
    QFont letter(QStringLiteral("Arial"));
    letter.setPixelSize(64);
    for (QLabel* p : Panels) {
        p->setFont(letter);
        // A QLabel has no click signal, so the mouse releases are picked up in eventFilter.
        p->installEventFilter(this);
    }
    QFont centre(QStringLiteral("Arial"));
    centre.setBold(true);
    centre.setPixelSize(85);
    // Panels are in reading order, so index 4 is row 1, column 1, the target letter's cell. This
    // must follow the loop above, which gives all panels the smaller font.
    Panels[4]->setFont(centre);
    QFont status(QStringLiteral("Arial"));
    status.setBold(true);
    status.setPixelSize(20);
    // The three panels share one left edge and size. Their tops lie 36 apart (304, 340, 376) and
    // each is 30 high, which leaves a gap of 6.
    auto statusPanel = [&](const char* name, int top) {
        auto* l = new QLabel(pnlMain);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(24, top, 297, 30);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(status);
        return l;
    };
    pnlWordCount = statusPanel("pnlWordCount", 304);
    pnlRating = statusPanel("pnlRating", 340);
    pnlScore = statusPanel("pnlScore", 376);
    QFont word(QStringLiteral("Arial"));
    word.setBold(true);
    word.setPixelSize(22);
    pnlCurrentWord->setFont(word);
    pnlCurrentWord->setGeometry(336, 8, 215, 40);
    lstWords->setGeometry(336, 56, 215, 350);
    // The missed and unknown lists take up the whole right-hand column, the same rectangle for
    // both, and so lie over the current word and the list of made words.
    lstMissedWords->setGeometry(336, 8, 215, 398);
    lstUnknownWords->setGeometry(336, 8, 215, 398);
    // F7 and F11 work with any Shift or Alt: every form arms the same mark.
    tgStatistics_ = Marks().add(VK_F7, ssNone);
    tgGameType_ = Marks().add(VK_F11, ssNone);
    // Together with the plain key bound above, these three combinations make up all uses of Shift
    // and Alt. Ctrl is left out because HandleKeyUp answers any key held with Ctrl by speaking its
    // help, before a toggle could be reached.
    for (ShiftState s : {ssShift, ssAlt, ssShift | ssAlt}) {
        Marks().bind(tgStatistics_, VK_F7, s);
        Marks().bind(tgGameType_, VK_F11, s);
        Marks().bind(tgVerbose, VK_F12, s);
        Marks().bind(tgColourScheme, VK_F10, s);
    }
    // Started by the last word found and by the E key. The state is tested again when the timer
    // fires, since the game may have left gs_Playing in between; the step from gs_Playing to
    // gs_GameOver is the one OnEnterState answers with EndOfGame.
    tmrEndGame.setOnTimer([this] {
        if (GameState() == gs_Playing) SetGameState(gs_GameOver);
    });
}

NinewordsWindow::~NinewordsWindow() = default;

// ---- options ------------------------------------------------------------------

void NinewordsWindow::LoadOptions() { GameOptions = LoadOptionsFile<TOptions>(kOptionsFile); }

WriteResult NinewordsWindow::SaveOptions() { return SaveOptionsFile(kOptionsFile, GameOptions); }

// Extends the base's colouring to the three status panels. A panel pointer that is null is
// skipped.
void NinewordsWindow::ApplyColourScheme() {
    WordSearchWindow::ApplyColourScheme();
    for (QLabel* l : {pnlWordCount, pnlRating, pnlScore}) {
        if (!l) continue;
        const Rgb back = ToRgb(Scheme.colour(1)), text = ToRgb(Scheme.colour(3));
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(back.r, back.g, back.b));
        pal.setColor(QPalette::WindowText, QColor(text.r, text.g, text.b));
        l->setPalette(pal);
        // Without this Qt would not paint the palette's Window colour behind a child label, and
        // only the text colour would change.
        l->setAutoFillBackground(true);
    }
}

// ---- start and close ----------------------------------------------------------------

void NinewordsWindow::FormCreate() {
    // Spoken to the end before loading starts, so the player knows why nothing else happens for a
    // while.
    SayTextAndWait("Please wait while the dictionary is loaded.");
    LoadDictionaries();
    ClearGrid();
    SetGameStateDirectly(gs_Starting);
}

// Completes the start: the step from gs_Starting to gs_None makes OnEnterState speak the welcome.
// A later show finds another state, so the welcome is not repeated.
void NinewordsWindow::FormShow() {
    if (GameState() == gs_Starting) SetGameState(gs_None);
}

// Counts a finished game, manual entry and the examining of a list as in progress. This is wider
// than the test in HandleKeyUp, where gs_GameOver is idle and allows a new game, a re-zoom or
// quitting.
bool NinewordsWindow::GameInProgress() const { return GameState() != gs_None && GameState() != gs_Quitting; }

void NinewordsWindow::closeEvent(QCloseEvent* event) {
    // The window closes only when no game is in progress; after a game it
    // tells the player how to quit.
    if (!QuitAllowed && GameState() == gs_GameOver) {
        SayText("Hit Q to quit the program.");
        // An ignored close event keeps the window open in Qt. Every other case is left to the base
        // class.
        event->ignore();
        return;
    }
    WordSearchWindow::closeEvent(event);
}

// ---- states ------------------------------------------------------------------------------

void NinewordsWindow::OnEnterState(std::uint8_t from, std::uint8_t state) {
    // The state being left decides as much as the one entered. A new case has to consider each
    // state it can be reached from, because opening and closing the word list also passes through
    // here.
    switch (state) {
        case gs_None:
            // The grid and lists are emptied only on the first start or after manual entry was
            // cancelled. Coming from gs_GameOver just repeats the prompt and leaves the finished
            // puzzle in place.
            if (from == gs_Starting || from == gs_ManualEntry) {
                ClearGrid();
                ClearWordLists();
                SayTextAndWait(from == gs_Starting ? QStringLiteral("Welcome to Korvane Ninewords.")
                                                   : settings().texts.manualCancelled);
                SpeakStatePrompt();
            } else if (from == gs_GameOver) {
                SpeakStatePrompt();
            }
            break;
        case gs_Playing:
            // Returning from the word list continues the same game, so it only closes the list;
            // the start sound and the first cell belong to a newly begun puzzle.
            if (from == gs_ExaminingWords) {
                CloseExaminedList();
            } else {
                PlaySoundEffect(sndGameStart);
                // Gives the start sound time to play before the letter of the cell is spoken.
                Pause(2200);
                SpeakActiveCell();
            }
            break;
        case gs_ExaminingWords: OpenWordsList(); break;
        case gs_ManualEntry:
            ClearGrid();
            ClearWordLists();
            SayText("You can now manually enter a Ninewords puzzle.");
            break;
        // EndOfGame belongs to the step from gs_Playing alone. A finished game whose word list was
        // examined comes back here too, and running EndOfGame again would count that game twice in
        // the statistics.
        case gs_GameOver:
            if (from == gs_Playing)
                EndOfGame();
            else if (from == gs_ExaminingWords)
                CloseExaminedList();
            break;
        default: break;
    }
}

void NinewordsWindow::SpeakStateMessage() {
    switch (GameState()) {
        case gs_None:
        case gs_GameOver: SpeakStatePrompt(); break;
        case gs_Playing:
            // Waits for the sentence to finish, so that the letter of the active cell follows it
            // and does not cut it off.
            SayTextAndWait("Continue to make words. ");
            SpeakActiveCell();
            break;
        case gs_ManualEntry: SayText("You can now manually enter a Ninewords puzzle."); break;
        default: break;
    }
}

// Adds the labels to what the base clears. The labels are all this step touches: callers that also
// need Score or the word lists reset do that themselves.
void NinewordsWindow::ClearGrid() {
    WordSearchWindow::ClearGrid();
    for (QLabel* l : {pnlWordCount, pnlRating, pnlScore, pnlCurrentWord}) l->clear();
}

// ---- puzzles -----------------------------------------------------------------------------------

void NinewordsWindow::StartRandomGame() {
    // Tested before anything is cleared, so that with an unusable dictionary the previous grid and
    // score stay as they were.
    if (const DictionaryStatus d = DictionaryState(); !d.ok()) {
        SayText(Q(d.message));
        return;
    }
    if (Options.verboseOn()) {
        const int answer = AskYesNo(
            QStringLiteral("Confirm game type"),
            QStringLiteral("You have chosen to start a new random game. The game type is set to %1\n\nHit Y to accept "
                           "this setting. \nHit N to cancel and change the setting.")
                .arg(Q(GameTypeQuestionText(GameOptions.GameType))));
        // Only an explicit No stops the start; any other answer goes on to generate the puzzle.
        // Without the verbose option the question is not asked at all.
        if (answer == mrNo) {
            AnswerSwallowed = true;
            SayTextAndWait("Use F 11 to change the setting of the game type option.");
            return;
        }
    }
    SayText("Please wait while your puzzle is generated.");
    // The grid is emptied and repainted before the search, so the old puzzle does not stay on
    // screen while a new one is being generated.
    ClearGrid();
    ProcessMessages();
    Score = 0;
    std::optional<Puzzle> puzzle;
    {
        // Keys pressed meanwhile wait for the puzzle; the window repaints.
        WaitScope wait;
        // The search may take long: with the default limit of 3000 words and up to nine rotations
        // each, as many as 27000 solves. Handling messages after each solve keeps the window
        // painted.
        puzzle = GeneratePuzzle(MainList, Finder, ProgramRandom(), GameOptions.GameType, [] { ProcessMessages(); });
    }
    // On failure the state has not changed, but the grid is already empty and Score is 0. No
    // puzzle is handed to Lists.
    if (!puzzle) {
        SayText(Q(DictionaryUnsuitable(settings().dictionaryFile).message));
        return;
    }
    // Grid and Lists must both hold the new puzzle before BeginPuzzle, which reads the target
    // letter from one and the solution from the other.
    Grid.setLetters(puzzle->letters);
    ShowGrid();
    ProcessMessages();
    Lists.startPuzzle(puzzle->solution);
    BeginPuzzle();
}

// Plays the letters typed by hand. With a cell still empty nothing changes and entry goes on. The
// game type is not applied here, so the solution may have any number of words, even none;
// EndOfGame allows for that.
void NinewordsWindow::PlayManualPuzzle() {
    if (!Grid.full()) {
        SayText("You must enter a letter into all 9 cells of the Ninewords puzzle grid, before you can play the game.");
        return;
    }
    Score = 0;
    ProcessMessages();
    Lists.startPuzzle(SolveGrid());
    BeginPuzzle();
}

// The common start of random, manual and re-zoomed games. Everything that depends on the puzzle is
// derived again here from Grid and Lists, so no value of an earlier puzzle can survive. The state
// change has to stay last, as it begins play.
void NinewordsWindow::BeginPuzzle() {
    TargetLetter = Grid.letter(1, 1);
    Rating = SetRatingThresholds(TotalCount());
    // The value is such that the whole solution adds up to 1000. With 200 letters in all and two
    // nine-letter words it is (1000 - 2 x 50) / 200 = 4.5; a five-letter word then scores 22.5, a
    // nine-letter word 9 x 4.5 + 50 = 90.5, and all words together 200 x 4.5 + 100 = 1000.
    LetterValue = ComputeLetterValue(Lists.allWords.items());
    Score = 0;
    // Adds up the words already made, so a re-zoomed game regains its score from its word list. It
    // has to use the same formula as SubmitWord, or the score would change on saving and
    // re-zooming. With no words made the sum stays 0.
    for (const auto& w : Lists.words.items()) Score += WordScore(w, LetterValue);
    Grid.dropWord();
    // Placing the cursor on the centre before the state change makes the target letter the first
    // one spoken when play begins.
    Grid.moveCursor(1, 1);
    ShowGrid();
    ShowLists();
    UpdateStatusPanels();
    if (Options.verboseOn()) SpeakRatingThresholds();
    SetGameState(gs_Playing);
}

// The first press only reads the setting; when TwoPressToggle reports a further press the type
// moves on, for instance from average (1) to most (0), and is saved. The text is spoken after the
// change, so it names the type now in force. A puzzle already in play keeps its letters and
// solution, since the type is used when a puzzle is generated.
void NinewordsWindow::ToggleGameType() {
    if (TwoPressToggle(tgGameType_)) {
        GameOptions.GameType = NextGameType(GameOptions.GameType);
        SaveOptionsReported();
    }
    SayText(Q(GameTypeText(GameOptions.GameType)));
}

// ---- the grid ------------------------------------------------------------------------------------

void NinewordsWindow::SpeakActiveCell() {
    const auto s = GameState();
    if (s != gs_Playing && s != gs_ManualEntry && s != gs_GameOver) return;
    const char c = Grid.cursorLetter();
    // A letter of 0 stands for an empty cell: one not yet filled in manual entry, or one whose
    // letter has been taken into the current word.
    if (c == 0) {
        PlaySoundOrSay(sndBlank, "Blank.");
        return;
    }
    const QString letter = QString(QChar(c));
    // Names the centre as the target letter during manual entry too, which tells the player where
    // that letter belongs. A blank centre has already been answered above as an ordinary blank.
    SayText(Grid.cursorRow == 1 && Grid.cursorColumn == 1 ? QStringLiteral("Target letter, ") + letter : letter);
}

void NinewordsWindow::SpeakActiveCellPhonetic() {
    const auto s = GameState();
    // Manual entry is not accepted here, unlike in SpeakActiveCell.
    if (s != gs_Playing && s != gs_GameOver) return;
    const char c = Grid.cursorLetter();
    if (c == 0) {
        PlaySoundOrSay(sndBlank, "Blank.");
        return;
    }
    const QString word = Q(SpellPhonetic(c, profile().spell));
    SayText(Grid.cursorRow == 1 && Grid.cursorColumn == 1 ? QStringLiteral("Target letter, ") + word : word);
}

// Moves one cell, or with toEdge to the far row or column. From (1,1) the left key gives (1,0); a
// second press would give column -1, so the edge is announced and the cursor stays. With toEdge,
// up from (2,1) gives (0,1), and a cursor already at that edge just has its letter spoken again.
void NinewordsWindow::MoveCursor(int key, bool toEdge) {
    if (GameState() != gs_Playing && GameState() != gs_ManualEntry) return;
    int row = Grid.cursorRow, column = Grid.cursorColumn;
    const int dr = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0, dc = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    if (toEdge) {
        if (dr != 0) row = dr < 0 ? 0 : 2;
        if (dc != 0) column = dc < 0 ? 0 : 2;
    } else if (!Grid.inside(row + dr, column + dc)) {
        // The caller passes arrow keys only, so exactly one of dr and dc is not zero and the last
        // choice can only mean the down key.
        PlaySoundOrSay(sndEdgeOfGrid, dc < 0   ? "Left edge of grid."
                                      : dr < 0 ? "Top edge of grid."
                                      : dc > 0 ? "Right edge of grid."
                                               : "Bottom edge of grid.");
        return;
    } else {
        row += dr;
        column += dc;
    }
    Grid.moveCursor(row, column);
    SpeakActiveCell();
    HighlightCursor();
}

// ---- words -------------------------------------------------------------------------------------------

void NinewordsWindow::AddLetterToWord(bool spellWord) {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    // Read before takeLetter, because a taken cell reads as blank afterwards and the letter is
    // still to be spoken.
    const char c = Grid.cursorLetter();
    if (c == 0) {
        PlaySoundOrSay(sndBlank, "Blank.");
        return;
    }
    Grid.takeLetter(Grid.cursorRow, Grid.cursorColumn);
    ShowGrid();
    // The space bar asks for the whole word to be spelled, a mouse click only for the letter just
    // added.
    if (spellWord)
        SpellWord(Grid.word(), false);
    else
        SayText(QString(QChar(c)));
}

void NinewordsWindow::DeleteLastLetter() {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    // A false result means that there was no letter to give back. Otherwise the letter returns to
    // its cell, and what remains of the word is spelled.
    if (!Grid.giveBackLastLetter()) {
        PlaySoundOrSay(sndIllegalAction, "No letters to delete.");
        return;
    }
    ShowGrid();
    if (Grid.hasWord())
        SpellWord(Grid.word(), false);
    else
        SayText("Word cancelled.");
}

// Judges the current word. With clearAfter the letters go back to their cells; without it the word
// stays in the grid, so the player can submit a word and then lengthen it, for example by an S.
void NinewordsWindow::SubmitWord(bool clearAfter) {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    if (!Grid.hasWord()) {
        PlaySoundOrSay(sndIllegalAction, "There is no word to add.");
        return;
    }
    // A copy, since the word is still needed for lastWord after the steps below have dealt with
    // the grid.
    const std::string w = Grid.word();
    switch (Lists.submit(w)) {
        case Submission::Unknown:
            SpellWord(w, true);
            // The reason is given the first time a word is refused; if it was kept in the unknown
            // list, later tries just hear that it is unknown. A word that is too short or lacks
            // the target letter is not kept, so its reason is given each time.
            if (Lists.unknownWords.contains(w)) {
                SayTextAndWait("Word unknown.");
            } else {
                SayTextAndWait(Q(RefusalOf(w, TargetLetter)));
                if (KeptAsUnknown(w, TargetLetter)) Lists.unknownWords.add(w);
            }
            break;
        case Submission::NewWord:
            PlaySoundOrSay(sndNewWord, "New word.");
            SayTextAndWait(Q(LowerWord(w)));
            // Only a new word adds points; a word submitted again is reported as already found and
            // leaves the score alone.
            Score += WordScore(w, LetterValue);
            ShowLists();
            UpdateStatusPanels();
            // The state is not changed here. The timer that also serves the E key ends the game,
            // so both ways of ending take the same path to EndOfGame.
            if (Lists.solved()) tmrEndGame.start();
            break;
        case Submission::AlreadyFound: SayTextAndWait(Q(LowerWord(w) + ", already found.")); break;
    }
    // Set for refused and repeated words as well, because the F3 keys fall back on the last word
    // when no word is being built.
    Grid.lastWord = w;
    if (clearAfter) {
        RestoreWordCells();
        Pause(500);
        SpeakActiveCell();
    } else {
        SpellWord(w, true);
    }
}

void NinewordsWindow::SpeakTargetLetter() {
    if (Playing())
        SayText(QStringLiteral("Target letter is: '%1'.").arg(QChar(TargetLetter)));
    else
        SayText("You are not playing a game. No Target letter is defined.");
}

// ---- scores ----------------------------------------------------------------------------------------------

void NinewordsWindow::SpeakWordCountAndScore() {
    // Score stays a fraction and is rounded only when spoken or shown. At 1000 / 300 = 3.33 points
    // a letter, three five-letter words make 50; rounding each of them to 17 would make 51.
    SayText(QStringLiteral("You have made %1 words out of a possible %2. For a score of %3 points.")
                .arg(MadeCount())
                .arg(TotalCount())
                .arg(RoundedScore(Score)));
}

// Rating holds the thresholds that BeginPuzzle set, not a rating. The rating itself is worked out
// from the words made whenever it is needed, so it cannot fall behind the count.
void NinewordsWindow::SpeakRating() { SayText(Q(RatingText(RatingOf(MadeCount(), TotalCount(), Rating)))); }

// Waits until the text is spoken, since BeginPuzzle goes straight on to the start sound.
void NinewordsWindow::SpeakRatingThresholds() { SayTextAndWait(Q(ThresholdsText(Rating))); }

// During play the missed words are the ones not found yet; after the game the X key opens the same
// list.
void NinewordsWindow::SpeakWordsStillToFind() { SayText(Q(WordsStillToFindText(Lists.missedWords.items()))); }

// Needs Rating and Score to be current, so callers set them first. Messages are handled at the end
// to paint the figures before any speech or pause that follows.
void NinewordsWindow::UpdateStatusPanels() {
    pnlWordCount->setText(QStringLiteral("%1 words out of a possible %2").arg(MadeCount()).arg(TotalCount()));
    pnlRating->setText(
        QStringLiteral("Your current rating is: ") + Q(RatingName(RatingOf(MadeCount(), TotalCount(), Rating))));
    pnlScore->setText(QStringLiteral("Your current score is: %1 points").arg(RoundedScore(Score)));
    ProcessMessages();
}

void NinewordsWindow::CheckHighScore() {
    // The comparison is strict, so equalling the highest score counts as not beating it. A new
    // highest score is stored and saved even when the verbose option is off; only the announcement
    // depends on it.
    if (Score > GameOptions.HighestScore) {
        GameOptions.HighestScore = Score;
        if (Options.verboseOn())
            SayTextAndWait(QStringLiteral("Congratulations! You have beaten your highest score. Your new high score "
                                          "is %1 points out of a possible one thousand.")
                               .arg(RoundedScore(Score)));
        SaveOptionsReported();
    } else if (Options.verboseOn()) {
        SayTextAndWait(QStringLiteral("Unfortunately your score of %1 did not beat your previous highest score of "
                                      "%2. Better luck next time!")
                           .arg(RoundedScore(Score))
                           .arg(RoundedScore(GameOptions.HighestScore)));
    }
}

void NinewordsWindow::SpeakStatistics() {
    if (TwoPressToggle(tgStatistics_)) {
        // Without this the next F7 could count as a further press and reset again; disarmed, it
        // reads out the figures.
        Marks().disarm(tgStatistics_);
        // All three values are reset together, because TOptions::read refuses a record with a
        // highest score but no games, or with more perfect scores than games.
        GameOptions.HighestScore = 0;
        GameOptions.GamesPlayed = GameOptions.PerfectScores = 0;
        SaveOptionsReported();
        SayText("Your game statistics have been re-set to zero.");
        return;
    }
    // Both forms end in a comma and a space, which is why the sentence below has no space after
    // %2.
    const QString perfect = GameOptions.PerfectScores == 1
                                ? QStringLiteral("one perfect score of 1000 points, ")
                                : QStringLiteral("%1 perfect scores of 1000 points, ").arg(GameOptions.PerfectScores);
    SayText(QStringLiteral("Your highest score to date is %1 points. You have made %2in a total of %3 games played. "
                           "Hit F7 again to re-set your game statistics to zero.")
                .arg(RoundedScore(GameOptions.HighestScore))
                .arg(perfect)
                .arg(GameOptions.GamesPlayed));
}

// Counts the game, saves the statistics and tells the result, in one way for a solved puzzle and
// another for a game ended early. It must run once per game.
void NinewordsWindow::EndOfGame() {
    // A puzzle without a solution ends as a game the player ended.
    if (TotalCount() > 0 && Lists.solved()) {
        PlaySoundEffect(sndGridSolved);
        Pause(2000);
        // Counting comes before the text is built, so the numbers spoken include this game and the
        // test for one perfect score sees the new count.
        GameOptions.CountGame(true);
        QString s = QStringLiteral(
            "Congratulations! You have completely solved the puzzle. This rates you as a Super Genius! ");
        if (Options.verboseOn()) {
            s += GameOptions.PerfectScores == 1
                     ? QStringLiteral("You have now made one perfect score, ")
                     : QStringLiteral("You have now made %1 perfect scores, ").arg(GameOptions.PerfectScores);
            s += QStringLiteral("in a total of %1 games played. Your highest score has been automatically reset to "
                                "zero.")
                     .arg(GameOptions.GamesPlayed);
        }
        SayTextAndWait(s);
        // A full solution is worth 1000 points, which no later game could beat, so the record
        // starts again from zero and the perfect score lives on in its own count. For the same
        // reason CheckHighScore is not called in this branch.
        GameOptions.HighestScore = 0;
        SaveOptionsReported();
    } else {
        PlaySoundEffect(sndGameOver);
        Pause(5000);
        // Counted and saved before the result is spoken, and before CheckHighScore may store a
        // highest score: a record with a highest score but no games played would be refused when
        // read.
        GameOptions.CountGame(false);
        SaveOptionsReported();
        SayTextAndWait(QStringLiteral("You have chosen to end the game. You found %1 words out of a possible %2. This "
                                      "rates you as %3")
                           .arg(MadeCount())
                           .arg(TotalCount())
                           .arg(Q(RatingName(RatingOf(MadeCount(), TotalCount(), Rating)))));
        CheckHighScore();
    }
    SpeakStatePrompt();
}

// ---- files ------------------------------------------------------------------------------------------------

void NinewordsWindow::GameRezoomed() { BeginPuzzle(); }

// ---- mouse and keys ---------------------------------------------------------------------------------------------

bool NinewordsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of a button. The position of the label in Panels becomes the cell
    // number, and returning true keeps the label from handling the event too; everything else goes
    // to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t i = 0; i < Panels.size(); ++i) {
            if (Panels[i] != watched) continue;
            const auto* me = static_cast<QMouseEvent*>(event);
            HandleGridClick(static_cast<int>(i), me->button(), FromQt(me->modifiers()));
            return true;
        }
    }
    return WordSearchWindow::eventFilter(watched, event);
}

// Turns the panel number into a cell, for example 5 into row 5 / 3 = 1 and column 5 % 3 = 2. The
// cursor moves first, because AddLetterToWord works on the cell under it. The move happens in any
// state, and a right click deletes the last letter of the word whichever cell was clicked.
void NinewordsWindow::HandleGridClick(int panel, Qt::MouseButton button, ShiftState shift) {
    Grid.moveCursor(panel / 3, panel % 3);
    HighlightCursor();
    const bool withShift = shift.has(ssShift);
    if (button == Qt::RightButton) {
        if (withShift)
            CancelWord();
        else
            DeleteLastLetter();
    } else if (button == Qt::LeftButton) {
        // A click on a blank cell submits the word, as Enter does, and Shift likewise keeps the
        // letters in the word.
        if (Grid.cursorLetter() != 0)
            AddLetterToWord(false);
        else
            SubmitWord(!withShift);
    }
}

void NinewordsWindow::HandleKeyUp(const KeyEvent& ev) {
    // Comes before every early return, so that the two-press marks are told of each key, including
    // those answered by key help or manual entry.
    Marks().noteKey(ev, profile().modifiers);
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    // The plain shift test also holds for Shift with Alt, while exactlyShift does not. Keys that
    // use alone or exactlyShift do nothing for other combinations.
    const bool shift = ev.shift.has(ssShift), alone = ev.shift == ssNone, exactlyShift = ev.shift == ssShift;
    // The state as it was when the key arrived. Actions below may change the state, and this copy
    // does not follow.
    const std::uint8_t s = GameState();
    const bool idle = s == gs_None || s == gs_GameOver;
    const int k = ev.key;

    // In manual entry each letter key fills a cell, so letter commands such as S, T or Q cannot be
    // reached. Only Shift E and Shift N act as commands; a plain E or N is entered like any other
    // letter. Arrows and function keys go on to the switch below.
    if (s == gs_ManualEntry && ev.isLetter()) {
        if (k == 'E' && shift)
            SetGameState(gs_None);
        else if (k == 'N' && shift)
            PlayManualPuzzle();
        else
            EnterManualLetter(static_cast<char>(k));
        return;
    }
    switch (k) {
        case VK_BACK:
        case VK_DELETE:
            if (shift) CancelWord();
            else DeleteLastLetter();
            break;
        case VK_RETURN:
        case VK_NUMPAD0: SubmitWord(!shift); break;
        case VK_ESCAPE:
            if (idle) SpeakStatePrompt();
            else if (s == gs_Playing) SayText("Continue to make words. Hit the E key to end this game.");
            else if (s == gs_ManualEntry)
                SpeakManualGridStatus(QStringLiteral("The Ninewords grid is complete. Hit Shift N to play this game."));
            break;
        case VK_SPACE: AddLetterToWord(true); break;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: MoveCursor(k, shift); break;
        case 'A':
            if (shift) SpeakActiveCellPhonetic();
            else SpeakActiveCell();
            break;
        case 'D':
            if (s == gs_GameOver) OpenUnknownList();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'E':
            if (s == gs_Playing) {
                if (AskEndGame()) {
                    // The letters of an unfinished word go back to their cells and are repainted
                    // first, so the finished game shows the complete grid.
                    RestoreWordCells();
                    ProcessMessages();
                    tmrEndGame.start();
                }
            } else {
                PlaySoundEffect(sndIllegalAction);
            }
            break;
        case 'L':
            if (s == gs_Playing) ListWordsMade();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'M': ToggleWindowSize(); break;
        case 'N':
            if (!idle)
                SayText(shift ? "You cannot manually enter a new game while you are playing a game. Hit E to end this "
                                "game."
                              : "You cannot begin a new game while you are playing a game. Hit the E key to end this "
                                "game.");
            else if (shift)
                SetGameState(gs_ManualEntry);
            else
                StartRandomGame();
            break;
        case 'Q':
            if (idle) {
                // The state must change before Quit, because closeEvent may refuse to close while
                // it is still gs_GameOver.
                SetGameState(gs_Quitting);
                Quit();
            } else {
                SayText("You cannot quit while a game is in progress. Hit E to end this game.");
            }
            break;
        case 'R':
            if (idle) RezoomGame();
            else SayText("You cannot re-zoom a game while a game is in progress. Hit E to end this game.");
            break;
        case 'S':
            if (idle) SayText("You cannot save a game when no game is in progress.");
            else SaveGame();
            break;
        case 'T': SpeakTargetLetter(); break;
        case 'W':
            // Allowed during and after a game. OnEnterState opens the list, and uses the state
            // left behind to handle the way back.
            if (s == gs_Playing || s == gs_GameOver) SetGameState(gs_ExaminingWords);
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'X':
            if (s == gs_GameOver) OpenMissedList();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case VK_ADD: IncreaseVoiceRate(); break;
        case VK_SUBTRACT: DecreaseVoiceRate(); break;
        case VK_F1: ShowHelpFile(); break;
        case VK_F2:
            if (alone) RepeatLastText();
            else if (exactlyShift) SpeakStateMessage();
            break;
        case VK_F3:
            // Alt is tested before Shift here and for F4, so holding both counts as Alt.
            if (ev.shift.has(ssAlt)) SpellCurrentWordPhonetic();
            else if (shift) SpellCurrentWord();
            else SpeakCurrentWord();
            break;
        case VK_F4:
            // Before the first puzzle there are no thresholds or counts to speak of, as
            // BeginPuzzle sets them.
            if (s == gs_None) PlaySoundEffect(sndIllegalAction);
            else if (ev.shift.has(ssAlt)) SpeakRatingThresholds();
            else if (shift) SpeakRating();
            else SpeakWordCountAndScore();
            break;
        case VK_F5:
            if (s == gs_Playing) SpeakWordsStillToFind();
            break;
        case VK_F6:
            if (alone) ShowCredits();
            else if (exactlyShift) SayText("This is Korvane Ninewords. Version 1.0a");
            break;
        case VK_F7: SpeakStatistics(); break;
        case VK_F8:
            if (shift) IncreaseVoiceRate();
            else DecreaseVoiceRate();
            break;
        case VK_F9:
            if (shift) ToggleSoundEffects();
            else ToggleMusic();
            break;
        case VK_F10:
            ToggleColourScheme();
            // Takes the keyboard focus back to the window after the colour change, so that key
            // presses keep arriving here.
            setFocus();
            break;
        case VK_F11: ToggleGameType(); break;
        case VK_F12: ToggleVerbose(); break;
        default: break;
    }
}

// Describes what HandleKeyUp does with a key, so a change to one needs the same change in the
// other. Keys without a text here, such as N, E, Q or F9, give an empty string.
QString NinewordsWindow::KeyHelp(int key) const {
    switch (key) {
        case VK_SPACE:
            return QStringLiteral("Hit the space bar to add the letter in the current cell, to the current word.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow key to move the current cell one column to the left. Hit "
                                  "Shift left arrow to move to the left edge of the grid.");
        case VK_UP:
            return QStringLiteral("Hit the up arrow key to move the current cell one row up. Hit Shift up arrow "
                                  "to move to the top edge of the grid.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow key to move the current cell one column to the right. Hit "
                                  "Shift right arrow to move to the right edge of the grid.");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow key to move the current cell one row down. Hit Shift down "
                                  "arrow to move to the bottom edge of the grid.");
        case 'A':
            return QStringLiteral("Hit the A key to hear the letter in the active cell. Blank means that this "
                                  "letter has already been used in the current word. Hit Shift A to hear the "
                                  "letter in the active cell phonetically.");
        case 'L':
            return QStringLiteral("Hit the L key to hear the complete list of the words you have already made.");
        case 'R':
            return QStringLiteral("Hit the R key when not playing a game, to resume a previously saved game.");
        case 'S':
            return QStringLiteral("Hit the S key when playing a game, to save the current game for later.");
        case 'T':
            return QStringLiteral("Hit the T key when playing a game, to hear the Target letter.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to repeat the current "
                                  "prompt.");
        case VK_F3:
            return QStringLiteral("Hit F 3 to speak the current word so far. If there is no current word, the "
                                  "last word will be spoken. Hit Shift F 3 to spell the current word. If there "
                                  "is no current word, the last word will be spelled instead. Hit Alt F 3 to "
                                  "spell the current word phonetically. If there is no current word, the last "
                                  "word will be spelled phonetically.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to find out how many words you have made so far. Hit Shift F 4 to "
                                  "find out your current rating, Fair to Genius. Hit Alt F 4 to find out the "
                                  "number of words required for each rating level.");
        case VK_F5:
            return QStringLiteral("Hit F 5 to find out how many words of each word length you still have to find.");
        case VK_F6:
            return QStringLiteral("Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear "
                                  "the version number only.");
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your game statistics to date. Hit F 7 again to reset the game "
                                  "statistics to zero.");
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the color scheme option. Hit F 10 "
                                  "again to toggle between Black letters on a white background, and White "
                                  "letters on a black background.");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the current setting of the game type option. Hit F 11 again "
                                  "to cycle through the settings to reset the game type. The game type setting "
                                  "will be used when a random puzzle is generated. When playing an edited "
                                  "puzzle, the game type setting is not applicable.");
        default: return {};
    }
}

}  // namespace korvane::ninewords
