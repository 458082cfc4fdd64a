/*
 * Runs the game on screen and by speech: it lays out the window, answers the keys and moves
 * between the game states. HandleKeyUp takes every key and calls one action, and actions that
 * start or end something call SetGameState, whose consequences are in OnEnterState. The actions
 * share the grid, the word lists and two flags: ChangedSinceSaved decides whether Q may quit, and
 * ResumedGame whether the saved game is deleted at the end. A new game fills the grid and the
 * lists first and enters gs_Playing last.
 */
#include "CubewordsWindow.h"

#include <QFont>

#include "ShellFields.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/TextUtil.h"
#include "frame/GameFiles.h"

namespace korvane::cubewords {

using namespace korvane::words;

namespace {

constexpr int kClientWidth = 624;
constexpr int kClientHeight = 436;
constexpr const char* kOptionsFile = "cubewords.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function, because its result goes to the base class constructor, which runs before this
// window's own members exist.
WordSearchSettings Settings() {
    WordSearchSettings s;
    s.gameName = QStringLiteral("Cubewords");
    s.rows = 4;
    s.columns = 4;
    s.cubes = true;
    s.savedGameFile = "cubewords.gam";
    s.savedGame = CubewordsSavedGame();
    s.dictionaryFile = "cubewords.dic";
    s.userDictionaryFile = "user.dic";
    s.rules = kCubewordsRules;
    s.texts.gridFilled = QStringLiteral("You have filled the Cubewords grid. Hit Shift N to play this game.");
    s.texts.manualCancelled = QStringLiteral("Your manual game has been cancelled.");
    s.texts.wordsListFromPlay = QStringLiteral("Hit Escape to continue to find words.");
    s.texts.wordsListAfterGame = QStringLiteral("Hit Escape to cancel.");
    s.texts.savedAndClosed = QStringLiteral(
        "Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit Shift N to "
        "manually enter the letters. Hit R to re-zoom your saved game. Hit Q to quit the program.");
    s.texts.noSavedGame = QStringLiteral("There is no game to re-zoom.");
    s.listLetsMessagesRun = true;
    return s;
}

}  // namespace

CubewordsWindow::CubewordsWindow(QWidget* parent) : WordSearchWindow("cubewords", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Cubewords"));
    resize(kClientWidth, kClientHeight);
    pnlMain->resize(kClientWidth, kClientHeight);
    BuildGrid(8, 12, 100, 100, 104, 104);
    QFont cube(QStringLiteral("Arial"));
    cube.setBold(true);
    cube.setPixelSize(64);
    for (QLabel* p : Panels) p->setFont(cube);
    QFont word(QStringLiteral("Courier New"));
    word.setBold(true);
    word.setPixelSize(22);
    pnlCurrentWord->setFont(word);
    pnlCurrentWord->setGeometry(428, 12, 188, 40);
    // The three lists end at the same height, 60 + 364 = 12 + 412 = 424, which leaves 12 below
    // them in the 436 high window. Change a top and its height together.
    lstWords->setGeometry(428, 60, 188, 364);
    // The missed words take the current word's place, the unknown words too.
    lstMissedWords->setGeometry(428, 12, 188, 412);
    lstUnknownWords->setGeometry(428, 12, 188, 412);
    // The mark for pressing F7 twice. SpeakBestPercentages asks it whether this press is the
    // second.
    tgBest_ = Marks().add(VK_F7, ssNone);
    // The state is tested when the timer fires, so a game started in the meantime is not thrown
    // back to gs_None.
    tmrStart.setOnTimer([this] {
        if (GameState() == gs_None) SetGameState(gs_None);
    });
}

CubewordsWindow::~CubewordsWindow() = default;

// ---- options --------------------------------------------------------------------

void CubewordsWindow::LoadOptions() { GameOptions = LoadOptionsFile<TOptions>(kOptionsFile); }

WriteResult CubewordsWindow::SaveOptions() { return SaveOptionsFile(kOptionsFile, GameOptions); }

// The dictionaries are loaded and the lists emptied before the first state is set. Entering
// gs_Welcome speaks the greeting and goes straight on to gs_None, which clears the board and
// speaks the prompt.
void CubewordsWindow::FormCreate() {
    LoadDictionaries();
    Cubes.InitCubeFaces();
    ClearWordLists();
    SetGameState(gs_Welcome);
    tmrStart.start();
}

bool CubewordsWindow::GameInProgress() const { return InGame(); }

// The welcome counts as a game, so N is refused while it lasts. Manual entry and a finished game
// do not count: there E and S have no game to act on.
bool CubewordsWindow::InGame() const {
    const auto s = GameState();
    return s == gs_Welcome || s == gs_Playing || s == gs_ExaminingWords;
}

// ---- states -------------------------------------------------------------------------

void CubewordsWindow::OnEnterState(std::uint8_t from, std::uint8_t state) {
    // What happens depends on the state left as well as the one entered, so a new transition needs
    // its from value considered in both cases.
    switch (state) {
        case gs_None:
            // Clears only after the welcome or a cancelled manual grid. Entering gs_None from
            // gs_None leaves the board alone and says nothing.
            if (from == gs_Welcome || from == gs_ManualEntry) {
                ClearGrid();
                ClearWordLists();
                if (from == gs_ManualEntry) SayTextAndWait(settings().texts.manualCancelled);
                SpeakStateMessage();
            }
            break;
        case gs_Welcome:
            SayTextAndWait("Welcome to Korvane cubewords.");
            // Changes state from inside a state change. By the time this returns the window has
            // moved on, so nothing that relies on gs_Welcome may follow.
            SetGameState(gs_None);
            break;
        case gs_Playing:
            // The list can be left for a running or a finished game, so this case and gs_GameOver
            // both close it.
            if (from == gs_ExaminingWords) CloseExaminedList();
            SayTextAndWait("Select letters to make words.");
            break;
        case gs_ExaminingWords: OpenWordsList(); break;
        case gs_ManualEntry:
            ClearGrid();
            ClearWordLists();
            SayText("You can now manually enter a Cubewords puzzle.");
            break;
        case gs_GameOver:
            // The ending belongs to the step from play to game over. Coming back from the word
            // list of a finished game must not play it or check the best percentages a second
            // time.
            if (from == gs_Playing)
                EndOfGame();
            else if (from == gs_ExaminingWords)
                CloseExaminedList();
            break;
        default: break;
    }
}

// Spoken on entering gs_None and again on Shift F2. The word list and manual entry have no message
// here and stay silent.
void CubewordsWindow::SpeakStateMessage() {
    switch (GameState()) {
        case gs_None:
        case gs_GameOver: SpeakStatePrompt(); break;
        case gs_Welcome: SayTextAndWait("Welcome to Korvane cubewords."); break;
        case gs_Playing: SayTextAndWait("Select letters to make words."); break;
        default: break;
    }
}

// ---- the shake and the manual grid ------------------------------------------------------

void CubewordsWindow::ShakeCubes() {
    // Tested before the grid is cleared, so a missing or unusable dictionary leaves the previous
    // grid on screen.
    if (const DictionaryStatus d = DictionaryState(); !d.ok()) {
        SayText(Q(d.message));
        return;
    }
    ClearGrid();
    const auto shaken = ShakeUntilPlayable(Cubes, ProgramRandom(), Finder);
    // No playable grid came of the shakes, and the message puts it down to the dictionary. The
    // grid is already empty here and the state unchanged, so N can be tried again.
    if (!shaken) {
        SayText(Q(DictionaryUnsuitable(settings().dictionaryFile).message));
        return;
    }
    // Letters and solution come from the same shake and must be set together, since submitted
    // words are judged by these lists and not by the grid.
    Grid.setLetters(shaken->letters);
    Lists.startPuzzle(shaken->solution);
    // This game did not come from the saved file, so its end must not delete that file.
    ResumedGame = false;
    ShowGrid();
    ShowLists();
    StopSpeech();
    PlaySoundOrSay(sndShake, "The cubes have been shuffled.");
    Pause(7000);
    SpeakTarget();
    // A fresh grid counts as unsaved from the start, so Q is refused until the game is saved or
    // ended.
    ChangedSinceSaved = true;
    // Last, because entering gs_Playing opens the game to the word keys and speaks the first
    // instruction. Grid and lists must be complete by then.
    SetGameState(gs_Playing);
}

// Unlike a shake, a grid typed in is accepted however few words it holds, even none. EndOfGame
// allows for the empty solution.
void CubewordsWindow::PlayManualGrid() {
    if (!Grid.full()) {
        SayText("You must enter a letter into all 16 cells of the Cubewords grid, before you can play the game.");
        return;
    }
    Grid.dropWord();
    Grid.moveCursor(0, 0);
    // The solution is worked out from the letters typed in, so this may come only after the grid
    // is known to be full.
    Lists.startPuzzle(SolveGrid());
    ResumedGame = false;
    ShowGrid();
    ShowLists();
    SpeakTarget();
    SetGameState(gs_Playing);
}

// Reads the target from Lists, so the puzzle must have been set before the call. For a resumed
// game it gives the whole grid's target, not what is left of it.
void CubewordsWindow::SpeakTarget() {
    SayTextAndWait(QStringLiteral("Your target is: %1 words, for a maximum word score of %2.")
                       .arg(Lists.allWords.size())
                       .arg(TotalScore(Lists.allWords.items())));
}

// ---- the cursor and the cubes ---------------------------------------------------------------

void CubewordsWindow::MoveCursor(int dRow, int dColumn) {
    // Manual entry needs the cursor too, to choose the cell for the next letter. The other cube
    // actions below ask for Playing() instead.
    if (GameState() != gs_Playing && GameState() != gs_ManualEntry) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    const int row = Grid.cursorRow + dRow, column = Grid.cursorColumn + dColumn;
    if (!Grid.inside(row, column)) {
        // The edge is named from the direction of the step. Rows are tested first, which is enough
        // because an arrow key changes either the row or the column.
        PlaySoundOrSay(sndIllegalAction, dRow < 0   ? "Top edge."
                                         : dRow > 0 ? "Bottom edge."
                                         : dColumn < 0 ? "Left edge."
                                                       : "Right edge.");
        return;
    }
    Grid.moveCursor(row, column);
    HighlightCursor();
    SpeakCurrentCube();
}

void CubewordsWindow::SpeakCurrentCube() {
    const char c = Grid.cursorLetter();
    // 0 stands for a cell with no letter to offer: not yet filled in, or a cube already used in
    // the current word.
    if (c == 0) {
        PlaySoundOrSay(sndCubeUsed, "Blank.");
        return;
    }
    SayText(c == 'Q' ? QStringLiteral("Q, U") : QString(QChar(c)));
    // The same test as in AddCubeToWord. The two must stay alike, or the tick would announce a
    // cube that the space bar then refuses.
    if (Grid.touchesLastLetter(Grid.cursorRow, Grid.cursorColumn)) {
        // The tick: this cube can be added to the word.
        Pause(200);
        PlaySoundEffect(sndTick);
    }
}

void CubewordsWindow::SpeakCurrentCubePhonetic() {
    const char c = Grid.cursorLetter();
    if (c == 0) {
        PlaySoundOrSay(sndCubeUsed, "Blank.");
        return;
    }
    // The Qu cube is spelt as two letters, so both code words are spoken.
    if (c == 'Q')
        SayText(Q(SpellPhonetic('Q', profile().spell) + ", " + SpellPhonetic('U', profile().spell)));
    else
        SayText(Q(SpellPhonetic(c, profile().spell) + "."));
}

void CubewordsWindow::SpeakNeighbours(int dRow, int dColumn) {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    // The cell one step away is the middle of the line to be read. If it is outside the grid, so
    // is the whole line.
    const int row = Grid.cursorRow + dRow, column = Grid.cursorColumn + dColumn;
    if (!Grid.inside(row, column)) {
        PlaySoundOrSay(sndIllegalAction, dRow < 0   ? "No cubes above."
                                         : dRow > 0 ? "No cubes below."
                                         : dColumn < 0 ? "No cubes at left."
                                                       : "No cubes at right.");
        return;
    }
    // The two or three cubes of that row (column) that touch the cursor.
    QStringList names;
    for (int k = -1; k <= 1; ++k) {
        // Moving up or down, k runs along the columns; moving sideways, along the rows. From row
        // 1, column 0 with dRow 1 the cells are (2,-1), (2,0) and (2,1); the first is outside and
        // skipped, so two are read.
        const int r = dRow != 0 ? row : row + k, c = dRow != 0 ? column + k : column;
        if (!Grid.inside(r, c)) continue;
        const char l = Grid.letter(r, c);
        names << (l == 0 ? QStringLiteral("Blank") : l == 'Q' ? QStringLiteral("Q U") : QString(QChar(l)));
    }
    SayText(names.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

// ---- words ------------------------------------------------------------------------------------

void CubewordsWindow::AddCubeToWord() {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    // Comes before the touching test, so a cube already used is reported as blank and cannot be
    // taken twice.
    if (Grid.cursorLetter() == 0) {
        PlaySoundOrSay(sndCubeUsed, "Blank.");
        return;
    }
    if (!Grid.touchesLastLetter(Grid.cursorRow, Grid.cursorColumn)) {
        PlaySoundOrSay(sndIllegalCube, "Letter not connected to previous letter!");
        return;
    }
    Grid.takeLetter(Grid.cursorRow, Grid.cursorColumn);
    ShowGrid();
    SpeakWordSoFar(true);
    ChangedSinceSaved = true;
}

// Does not set ChangedSinceSaved itself: the key handler does so before the call, and another
// caller would have to do the same.
void CubewordsWindow::DeleteLastLetter() {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    if (!Grid.hasWord()) {
        PlaySoundOrSay(sndIllegalAction, "No letters to delete.");
        return;
    }
    Grid.giveBackLastLetter();
    ShowGrid();
    SpeakWordSoFar(false);
}

// Enter passes true and gives the cubes back. Shift Enter passes false and keeps them, so a longer
// word can be built on the same letters.
void CubewordsWindow::SubmitWord(bool clearAfter) {
    if (!Playing()) {
        PlaySoundOrSay(sndIllegalAction, "You are not playing a game.");
        return;
    }
    if (!Grid.hasWord()) {
        PlaySoundOrSay(sndIllegalAction, "There is no word to add.");
        return;
    }
    // The word in the grid has a single Q for the Qu cube, while the lists hold QU written out:
    // QOTE is submitted as QUOTE.
    const std::string w = ExpandQU(Grid.word());
    switch (Lists.submit(w)) {
        case Submission::Unknown:
            // Answered again when it is already in the unknown list.
            SpeakWordSoFar(true);
            SayTextAndWait("Word unknown.");
            // The length is that of the written-out word: the Qu cube alone is QU, two letters,
            // and is not kept, but Qu and A make QUA and are.
            if (w.size() > 2) Lists.unknownWords.add(w);
            break;
        case Submission::NewWord:
            PlaySoundOrSay(sndNewWord, "New word.");
            ChangedSinceSaved = true;
            SayTextAndWait(Q(LowerWord(w)));
            ShowLists();
            // Entering gs_GameOver runs the whole ending, speech included, before this returns.
            // The steps below therefore ask Playing() again.
            if (Lists.solved()) SetGameState(gs_GameOver);
            break;
        case Submission::AlreadyFound: SayTextAndWait(Q(LowerWord(w) + ", already found.")); break;
    }
    // Must be copied before RestoreWordCells gives the cubes back. F3 speaks this word when no new
    // one has been begun.
    Grid.lastWord = Grid.word();
    if (clearAfter) {
        RestoreWordCells();
        // After the last word the game is over: its prompt is not cut off.
        if (Playing()) {
            Pause(500);
            SpeakCurrentCube();
        }
    } else if (Playing()) {
        SpeakWordSoFar(true);
    }
}

// ---- scores ------------------------------------------------------------------------------------

void CubewordsWindow::SpeakWordCount() {
    SayText(QStringLiteral("You have made %1 words, out of a possible %2, or %3 percent.")
                .arg(Lists.words.size())
                .arg(Lists.allWords.size())
                .arg(Percentages(Lists).wordCount));
}

void CubewordsWindow::SpeakScore() {
    SayText(QStringLiteral("You have scored %1 points, out of a possible %2, or %3 percent.")
                .arg(TotalScore(Lists.words.items()))
                .arg(TotalScore(Lists.allWords.items()))
                .arg(Percentages(Lists).wordScore));
}

// Count and score are separate records, and one game can beat both. Equalling a best is not
// beating it: 12 of 40 words gives 30, which beats 29 but not 30. Each new best is saved at once.
void CubewordsWindow::CheckBestPercentages() {
    const GamePercentages p = Percentages(Lists);
    if (p.wordCount > GameOptions.BestWordCountPercent) {
        SayTextAndWait("You have beaten your highest word count percentage!");
        GameOptions.BestWordCountPercent = p.wordCount;
        SaveOptionsReported();
    }
    if (p.wordScore > GameOptions.BestWordScorePercent) {
        SayTextAndWait("You have beaten your highest word score percentage!");
        GameOptions.BestWordScorePercent = p.wordScore;
        SaveOptionsReported();
    }
}

void CubewordsWindow::SpeakBestPercentages() {
    // The first press goes on to the sentence below, which invites the second. The second press
    // lands here and resets both records.
    if (TwoPressToggle(tgBest_)) {
        // Without this the next press could count as another second press. Disarmed, it reads the
        // bests out again.
        Marks().disarm(tgBest_);
        GameOptions.BestWordCountPercent = GameOptions.BestWordScorePercent = 0;
        SaveOptionsReported();
        SayText("Your highest score has been re-set to zero.");
        return;
    }
    SayText(QStringLiteral("Your highest percentage word count is %1 percent. Your highest percentage word score is "
                           "%2 percent. Hit F7 again to re-set your highest score to zero.")
                .arg(GameOptions.BestWordCountPercent)
                .arg(GameOptions.BestWordScorePercent));
}

void CubewordsWindow::EndOfGame() {
    // A grid without a word (typed in by hand) is never solved.
    if (!Lists.allWords.empty() && Lists.solved()) {
        PlaySoundEffect(sndGridSolved);
        Pause(2000);
        SayTextAndWait("Congratulations! You have completely solved the grid.");
    } else {
        PlaySoundEffect(sndGameOver);
        Pause(5000);
        SayTextAndWait("You have chosen to end the game.");
    }
    // Checked for a game broken off as well as a solved one, so an unfinished game can set a
    // record.
    CheckBestPercentages();
    // The result is recorded before the saved game it came from goes.
    if (ResumedGame) {
        // Only a resumed game removes the file. Ending a shaken or typed-in game leaves an earlier
        // saved game to be resumed with R.
        DeleteFileIfExists(SavedGamePath());
        ResumedGame = false;
        ChangedSinceSaved = false;
    }
    // After the flags are settled, since the player may answer the prompt with a new game or with
    // Q.
    SpeakStatePrompt();
}

// ---- files ---------------------------------------------------------------------------------------

void CubewordsWindow::GameRezoomed() {
    // Remembers where the game came from, so that EndOfGame deletes the saved file once the game
    // is over.
    ResumedGame = true;
    // The game is the same as its file at this point, so Q may quit until something changes.
    ChangedSinceSaved = false;
    Grid.moveCursor(0, 0);
    ShowGrid();
    SpeakTarget();
    SetGameState(gs_Playing);
}

// ---- keys -------------------------------------------------------------------------------------------

void CubewordsWindow::HandleKeyUp(const KeyEvent& ev) {
    // With Ctrl held a key is explained and not carried out. This returns before noteKey, so
    // asking for help is not passed to the marks as a key press.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    // Comes ahead of the switch, so the marks have taken in this key before F7 asks about a second
    // press.
    Marks().noteKey(ev, profile().modifiers);
    // alone and exactlyShift compare the whole set of modifiers, while shift is also true when Alt
    // is held with it.
    const bool alone = ev.shift == ssNone, exactlyShift = ev.shift == ssShift, shift = ev.shift.has(ssShift);
    const std::uint8_t s = GameState();
    // Manual entry is neither idle nor InGame(), so a key that tests just one of the two needs a
    // thought for that state.
    const bool idle = s == gs_None || s == gs_GameOver;
    const int k = ev.key;

    // While a grid is typed in, every letter key ends here and the letter commands of the switch
    // are out of reach. Other keys, such as the arrows and Escape, go on to it.
    if (s == gs_ManualEntry && ev.isLetter()) {
        // Plain E and N have to remain letters for the grid, so cancelling and playing need Shift.
        // The code of a letter key is its capital letter, so it can be stored as it is.
        if (k == 'E' && exactlyShift)
            SetGameState(gs_None);
        else if (k == 'N' && shift)
            PlayManualGrid();
        else
            EnterManualLetter(static_cast<char>(k));
        return;
    }
    switch (k) {
        case VK_BACK:
        case VK_DELETE:
            if (alone) {
                ChangedSinceSaved = true;
                DeleteLastLetter();
            } else if (exactlyShift) {
                ChangedSinceSaved = true;
                CancelWord();
            }
            break;
        case VK_RETURN:
        case VK_NUMPAD0:
            if (alone) SubmitWord(true);
            else if (exactlyShift) SubmitWord(false);
            break;
        case VK_ESCAPE:
            // Escape answers when idle and during manual entry. In a running game it does nothing
            // here.
            if (idle) SpeakStatePrompt();
            else if (s == gs_ManualEntry)
                SpeakManualGridStatus(QStringLiteral("The Cubewords grid is complete. Hit Shift N to play this game."));
            break;
        case VK_SPACE:
            if (alone) AddCubeToWord();
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: {
            // One of the two is always 0, which MoveCursor and SpeakNeighbours count on when they
            // name the edge or pick the line to read.
            const int dr = k == VK_UP ? -1 : k == VK_DOWN ? 1 : 0, dc = k == VK_LEFT ? -1 : k == VK_RIGHT ? 1 : 0;
            if (alone) MoveCursor(dr, dc);
            else if (exactlyShift) SpeakNeighbours(dr, dc);
            break;
        }
        case 'A':
            if (exactlyShift) SpeakCurrentCubePhonetic();
            else if (alone) SpeakCurrentCube();
            break;
        case 'D':
            // The unknown words and, under X, the missed words open only after the game, as the
            // missed words would give away the answers.
            if (s == gs_GameOver) OpenUnknownList();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'E':
            if (InGame()) {
                // The state changes only if the player confirms, and the ending then follows from
                // OnEnterState.
                if (AskEndGame()) SetGameState(gs_GameOver);
            } else {
                PlaySoundEffect(sndIllegalAction);
            }
            break;
        case 'L':
            if (InGame()) ListWordsMade();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'M':
            StopSpeech();
            ToggleWindowSize();
            break;
        case 'N':
            if (shift) {
                // Shift N has two meanings: here it opens an empty grid, and during manual entry
                // the branch above the switch uses it to play the finished one.
                if (idle) SetGameState(gs_ManualEntry);
                else
                    SayText(
                        "You cannot manually enter a new game while you are playing a game. Hit E to end this game.");
            } else if (idle) {
                ShakeCubes();
            } else {
                SayText("You cannot begin a new game while you are playing a game. Hit the E key to end this game.");
            }
            break;
        case 'Q':
            // A game in progress blocks quitting only while it has unsaved changes, so S followed
            // by Q leaves the program without ending the game.
            if (InGame() && ChangedSinceSaved)
                SayText(
                    "You cannot quit while a game is in progress. Hit E to end this game without saving. Hit S to "
                    "save this game, then Q to quit.");
            else
                Quit();
            break;
        case 'R':
            if (InGame()) SayText("You cannot re-zoom a game while a game is in progress. Hit E to end this game.");
            else RezoomGame();
            break;
        case 'S':
            if (InGame()) SaveGame();
            else SayText("You cannot save a game when no game is in progress.");
            break;
        case 'W':
            // Allowed during play and after it. The list is a state of its own, so the keys that
            // test for gs_Playing or idle do not act on the game behind it.
            if (s == gs_Playing || s == gs_GameOver) SetGameState(gs_ExaminingWords);
            else PlaySoundEffect(sndIllegalAction);
            break;
        case 'X':
            if (s == gs_GameOver) OpenMissedList();
            else PlaySoundEffect(sndIllegalAction);
            break;
        case VK_ADD:
            if (alone) IncreaseVoiceRate();
            break;
        case VK_SUBTRACT:
            if (alone) DecreaseVoiceRate();
            break;
        case VK_F1:
            if (alone) ShowHelpFile();
            break;
        case VK_F2:
            if (alone) RepeatLastText();
            else if (exactlyShift) SpeakStateMessage();
            break;
        case VK_F3:
            if (ev.shift == ssAlt) SpellCurrentWordPhonetic();
            else if (exactlyShift) SpellCurrentWord();
            else if (alone) SpeakCurrentWord();
            break;
        case VK_F4:
            // Idle includes a finished game, so its count and score can no longer be asked for
            // with F4.
            if (idle) PlaySoundEffect(sndIllegalAction);
            else if (exactlyShift) SpeakScore();
            else if (alone) SpeakWordCount();
            break;
        case VK_F6:
            if (alone) ShowCredits();
            else if (exactlyShift) SayText("This is KV Cubewords version 1.0a");
            break;
        case VK_F7:
            if (alone) SpeakBestPercentages();
            break;
        case VK_F8:
            // Shift F8 speeds the voice up and F8 slows it down, the same actions as plus and
            // minus on the number pad.
            if (exactlyShift) IncreaseVoiceRate();
            else if (alone) DecreaseVoiceRate();
            break;
        case VK_F9:
            if (exactlyShift) ToggleSoundEffects();
            else if (alone) ToggleMusic();
            break;
        case VK_F10:
            if (alone) ToggleColourScheme();
            break;
        case VK_F12:
            if (alone) ToggleVerbose();
            break;
        default: break;
    }
}

// Gives the text for a key pressed with Ctrl, and an empty string for a key without an entry. The
// texts are separate from HandleKeyUp, so a key whose action changes there needs its sentence
// changed here.
QString CubewordsWindow::KeyHelp(int key) const {
    switch (key) {
        case VK_SPACE:
            return QStringLiteral("Hit the space bar to add the letter on the current cube, to the current word.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow key to move the current cube one column to the left. Hit "
                                  "Shift left arrow to read the cubes at left of current cube.");
        case VK_UP:
            return QStringLiteral("Hit the up arrow key to move the current cube one row up. Hit Shift up arrow "
                                  "to read the cubes above the current cube.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow key to move the current cube one column to the right. Hit "
                                  "Shift right arrow to read the cubes at right of current cube.");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow key to move the current cube one row down. Hit Shift down "
                                  "arrow to read the cubes below the current cube.");
        case 'A':
            return QStringLiteral("Hit the A key to hear the top face of the current cube. Blank means that this "
                                  "cube has already been used in the current word. Hit Shift A to hear the top "
                                  "face of the current cube phonetically.");
        case 'R':
            return QStringLiteral("Hit the R key when no game is in progress, to resume a previously saved game.");
        case 'S':
            return QStringLiteral("Hit the S key while a game is in progress, to save the current game for later.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to find out what to do "
                                  "next.");
        case VK_F3:
            return QStringLiteral("Hit F 3 to speak the current word so far. If there is no current word, the "
                                  "last word will be spoken. Hit Shift F3 to spell the current word. If there is "
                                  "no current word, the last word will be spelt instead. Hit Alt F 3 to spell "
                                  "the current word phonetically. If there is no current word, the last word "
                                  "will be spelled phonetically.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to find out how many words you have made so far. Hit Shift F 4 to "
                                  "find out your score so far.");
        case VK_F6:
            return QStringLiteral("Hit F 6 to hear the program credits and version number.");
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your highest score to date. Hit F 7 again to reset the "
                                  "highest score to zero.");
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the color scheme option. Hit F 10 "
                                  "again to toggle between Black numbers on a white background, and White "
                                  "numbers on a black background.");
        default: return {};
    }
}

}  // namespace korvane::cubewords
