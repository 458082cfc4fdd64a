/*
 * Carries the parts that the word-search games have in common: the letter grid, the word lists,
 * their spoken examination, manual entry, key help and the saved game. The data sits in Grid and
 * Lists, and the labels and list views are copies that have to be refreshed through ShowGrid and
 * ShowLists after a change. Key releases go either to the examined list or to the game's own
 * HandleKeyUp, depending on examined_. SetGameState records the state left behind, and the list
 * methods use it to find their way back. Many steps speak and wait, so the order of speech, flags
 * and message processing matters.
 */
#include "WordSearchWindow.h"

#include <QFont>

#include "DictionaryStatus.h"
#include "PanelPaint.h"
#include "ShellPresentation.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"
#include "platform/TextUtil.h"

namespace korvane::words {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A panel or list in the scheme's colours (Windows colour values).
void Paint(QWidget* w, std::uint32_t back, std::uint32_t text) {
    if (w) korvane::PaintPanel(w, ToQColor(back), ToQColor(text));
}

}  // namespace

// ---- WordListView ------------------------------------------------------------

WordListView::WordListView(QWidget* parent) : QListWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void WordListView::setWords(const WordListBox& words) {
    // The row has to be read before clear() drops the current item. It is restored by number and
    // not by word, and if the new list is too short for it, nothing is selected.
    const int row = currentRow();
    clear();
    for (const auto& w : words.items()) addItem(Q(w));
    if (row >= 0 && row < count()) setCurrentRow(row);
}

QString WordListView::selectedWord() const {
    const QListWidgetItem* item = currentItem();
    // An item can be current in Qt without being selected, so both are checked; otherwise the
    // result is an empty string.
    return item && item->isSelected() ? item->text() : QString();
}

void WordListView::selectIndex(int index) {
    // An index outside the list, such as -1, removes the selection, which makes selectedWord()
    // return an empty string.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    item(index)->setSelected(true);
}

// Moves the selection for a key code and returns true if the key is one the list understands, even
// when the selection stays where it is. An empty list handles no key.
bool WordListView::moveByKey(int vk) {
    const int n = count();
    if (n == 0) return false;
    const int row = std::max(currentRow(), 0);
    // A page is one row less than fits in the view, so one row of context remains: 200 pixels with
    // rows of 20 give 10 - 1 = 9. The inner max prevents a division by zero, the outer one makes a
    // page at least one row.
    const int page = std::max(1, viewport()->height() / std::max(1, sizeHintForRow(0)) - 1);
    int next = row;
    if (vk == VK_UP || vk == VK_LEFT) next = row - 1;
    else if (vk == VK_DOWN || vk == VK_RIGHT) next = currentRow() < 0 ? 0 : row + 1;
    else if (vk == VK_HOME) next = 0;
    else if (vk == VK_END) next = n - 1;
    else if (vk == VK_PRIOR) next = row - page;
    else if (vk == VK_NEXT) next = row + page;
    else if (vk >= 'A' && vk <= 'Z') {
        // The next word after the selection that begins with the letter,
        // wrapping round to the top.
        next = -1;
        // k runs up to n, so the current row itself is tried last. With 5 words and row 3 the
        // order is 4, 0, 1, 2, 3, and a word that is the only one with its letter stays selected.
        for (int k = 1; k <= n && next < 0; ++k) {
            const int i = (row + k) % n;
            if (item(i)->text().startsWith(QChar(vk))) next = i;
        }
        // No word begins with the letter: the key counts as handled and the selection is left
        // alone.
        if (next < 0) return true;
    } else {
        return false;
    }
    // Steps past either end stop at the first or last word; only the letter search wraps round.
    selectIndex(std::clamp(next, 0, n - 1));
    return true;
}

// ---- the window ----------------------------------------------------------------

WordSearchWindow::WordSearchWindow(std::string_view program, WordSearchSettings settings, QWidget* parent)
    : ShellWindow(program, parent),
      Grid(settings.rows, settings.columns),
      MainList(settings.rules.mainSentinel),
      UserList(settings.rules.userSentinel, settings.cubes ? words::WordForm::Cube : words::WordForm::AsWritten),
      Finder(settings.rules),
      settings_(std::move(settings)) {
    SetGameName(settings_.gameName);
    // Each dispatcher clears the pending marks at its own step.
    AutoClearToggleMarks = false;
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    setCentralWidget(pnlMain);
    pnlCurrentWord = new QLabel(pnlMain);
    pnlCurrentWord->setObjectName(QStringLiteral("pnlCurrentWord"));
    pnlCurrentWord->setAlignment(Qt::AlignCenter);
    lstWords = new WordListView(pnlMain);
    lstWords->setObjectName(QStringLiteral("lstWords"));
    // The list of made words stays in view but takes no input until OpenWordsList enables it. The
    // other two lists are hidden until they are opened.
    lstWords->setEnabled(false);
    lstMissedWords = new WordListView(pnlMain);
    lstMissedWords->setObjectName(QStringLiteral("lstMissedWords"));
    lstMissedWords->hide();
    lstUnknownWords = new WordListView(pnlMain);
    lstUnknownWords->setObjectName(QStringLiteral("lstUnknownWords"));
    lstUnknownWords->hide();
    ContentPanel = pnlMain;
}

WordSearchWindow::~WordSearchWindow() = default;

// Creates the cell labels row by row, so the cell at row r, column c is Panels[r * columns + c].
// With 4 columns, row 1 and column 2 give index 6 and the name Panel7. It has to run once, before
// ShowGrid or HighlightCursor, which index Panels without a bounds check.
void WordSearchWindow::BuildGrid(int left, int top, int width, int height, int dx, int dy) {
    for (int r = 0; r < settings_.rows; ++r) {
        for (int c = 0; c < settings_.columns; ++c) {
            auto* p = new QLabel(pnlMain);
            p->setObjectName(QStringLiteral("Panel%1").arg(r * settings_.columns + c + 1));
            p->setGeometry(left + c * dx, top + r * dy, width, height);
            p->setAlignment(Qt::AlignCenter);
            p->setFrameShape(QFrame::Panel);
            p->setFrameShadow(QFrame::Raised);
            Panels.push_back(p);
        }
    }
}

// Scales the pause by PausePercent: 500 ms at 50 percent become 250 ms. Multiplying before
// dividing keeps the integer arithmetic from losing the fraction.
void WordSearchWindow::Pause(int ms) { PauseFor(ms * PausePercent / 100); }

void WordSearchWindow::SetGameState(std::uint8_t state) {
    const std::uint8_t from = gameState_;
    // Both states are stored before the hook runs, so OnEnterState already works with the new
    // values. Only one step back is remembered, and entering the state the window is already in
    // makes both the same.
    previousState_ = from;
    gameState_ = state;
    OnEnterState(from, state);
}

QString WordSearchWindow::CellCaption(char letter) const {
    // A letter of 0 is an empty cell and gets no caption. A Q reads Qu only in games played with
    // cubes.
    if (letter == 0) return {};
    if (settings_.cubes && letter == 'Q') return QStringLiteral("Qu");
    return QString(QChar(letter));
}

std::string WordSearchWindow::WrittenWord(const std::string& cubeForm) const {
    return settings_.cubes ? ExpandQU(cubeForm) : cubeForm;
}

// Brings the cell captions, the cursor highlight and the line with the current word into step with
// Grid. Call it after any change to the cells.
void WordSearchWindow::ShowGrid() {
    for (int r = 0; r < Grid.rows(); ++r)
        for (int c = 0; c < Grid.columns(); ++c)
            Panels[static_cast<std::size_t>(r * Grid.columns() + c)]->setText(CellCaption(Grid.letter(r, c)));
    HighlightCursor();
    ShowCurrentWord();
}

// Repaints all cells and not just the cursor's, so the highlight also disappears from the cell the
// cursor has left.
void WordSearchWindow::HighlightCursor() {
    for (int r = 0; r < Grid.rows(); ++r)
        for (int c = 0; c < Grid.columns(); ++c) PaintPanel(r, c, r == Grid.cursorRow && c == Grid.cursorColumn);
}

void WordSearchWindow::PaintPanel(int row, int column, bool cursor) {
    QLabel* p = Panels[static_cast<std::size_t>(row * Grid.columns() + column)];
    // In the scheme, colour 4 is the face of the cursor cell, 1 the face of other cells, of the
    // word line and of the lists, 2 the main panel and 3 the text.
    Paint(p, cursor ? Scheme.colour(4) : Scheme.colour(1), Scheme.colour(3));
}

void WordSearchWindow::ClearGrid() {
    Grid.clear();
    // Manual entry announces a full grid once; an emptied grid has to be able to announce it
    // again.
    GridAnnounced = false;
    ShowGrid();
}

void WordSearchWindow::ClearWordLists() {
    // Clears the made and the unknown words. allWords and missedWords keep their contents.
    Lists.words.clear();
    Lists.unknownWords.clear();
    ShowLists();
}

// Collects the keys that make sense in the present state into one text, so that it is spoken as a
// single utterance. The three list keys are named only after a game that ended with fewer words
// made than the solution holds.
void WordSearchWindow::SpeakStatePrompt() {
    QString s = QStringLiteral("Hit N to start a new game. Hit Shift N to manually enter the letters. ");
    if (SavedGameExists()) s += QStringLiteral("Hit R to re-zoom your saved game. ");
    if (GameState() == gs_GameOver && Lists.words.size() < Lists.allWords.size())
        s += QStringLiteral(
            "Hit W to examine a list of the words you made. Hit X to examine a list of the words you missed. Hit Dee "
            "to add unknown words to your user dictionary. ");
    s += QStringLiteral("Hit Q to quit the program.");
    SayText(s);
}

void WordSearchWindow::ShowCurrentWord() { pnlCurrentWord->setText(Q(WrittenWord(Grid.word()))); }

void WordSearchWindow::ShowLists() {
    // The views hold copies of the words, so a change to Lists shows only after this call or a
    // setWords of its own.
    lstWords->setWords(Lists.words);
    lstMissedWords->setWords(Lists.missedWords);
    lstUnknownWords->setWords(Lists.unknownWords);
}

void WordSearchWindow::ApplyColourScheme() {
    Paint(pnlMain, Scheme.colour(2), Scheme.colour(3));
    Paint(pnlCurrentWord, Scheme.colour(1), Scheme.colour(3));
    for (QWidget* w : {static_cast<QWidget*>(lstWords), static_cast<QWidget*>(lstMissedWords),
                       static_cast<QWidget*>(lstUnknownWords)})
        Paint(w, Scheme.colour(1), Scheme.colour(3));
    // The grid cells take their new colours here, as they depend on where the cursor is.
    HighlightCursor();
}

// ---- speaking words ----------------------------------------------------------------

void WordSearchWindow::SpellWord(const std::string& text, bool wait) {
    QString s;
    // The text must be in cube form, because WrittenWord expands it: in a cube game QIT is spelled
    // as Q, U, I, T. A word already written with QU has to go through CollapseQU first, or its U
    // would be spelled twice.
    for (char c : WrittenWord(text)) {
        if (!s.isEmpty()) s += QStringLiteral(", ");
        s += QChar(c);
    }
    s += QLatin1Char('.');
    if (wait)
        SayTextAndWait(s);
    else
        SayText(s);
}

void WordSearchWindow::SpellWordPhonetic(const std::string& text) {
    QString s;
    for (char c : WrittenWord(text)) {
        if (!s.isEmpty()) s += QStringLiteral(", ");
        // The alphabet words come from the spelling settings of the current profile. Otherwise
        // this works like SpellWord, except that it does not wait for the end of the speech.
        s += Q(SpellPhonetic(c, profile().spell));
    }
    s += QLatin1Char('.');
    SayText(s);
}

// Spells the word being built. Without one it says so and then speaks the cell under the cursor.
void WordSearchWindow::SpeakWordSoFar(bool wait) {
    if (Grid.hasWord()) {
        SpellWord(Grid.word(), wait);
        return;
    }
    // Spoken to its end, so that the cursor cell does not cut it off.
    SayTextAndWait("No current word.");
    SpeakCursorCell();
}

void WordSearchWindow::SpeakCurrentWord() {
    if (!Playing()) {
        PlaySoundOrSay(IllegalActionSound(), "You are not playing a game.");
        return;
    }
    // A word still being built is spelled letter by letter, while the last finished one is spoken
    // as a word, in lower case. If there is neither, nothing is said.
    if (Grid.hasWord())
        SpellWord(Grid.word(), true);
    else if (!Grid.lastWord.empty())
        SayText(Q(LowerWord(WrittenWord(Grid.lastWord))));
}

void WordSearchWindow::SpellCurrentWord() {
    if (!Playing()) {
        PlaySoundOrSay(IllegalActionSound(), "You are not playing a game.");
        return;
    }
    // Falls back to the last word when none is being built, and unlike SpeakCurrentWord spells it
    // in both cases.
    const std::string& w = Grid.hasWord() ? Grid.word() : Grid.lastWord;
    if (!w.empty()) SpellWord(w, true);
}

void WordSearchWindow::SpellCurrentWordPhonetic() {
    if (!Playing()) {
        PlaySoundOrSay(IllegalActionSound(), "You are not playing a game.");
        return;
    }
    // The same choice of word as in SpellCurrentWord, read out with the phonetic alphabet.
    const std::string& w = Grid.hasWord() ? Grid.word() : Grid.lastWord;
    if (!w.empty()) SpellWordPhonetic(w);
}

void WordSearchWindow::ListWordsMade() {
    SayTextAndWait(QStringLiteral("You have made the following %1 words. ").arg(Lists.words.size()));
    // The words made when the list was asked for: keys let in between them
    // (a new game, the end of this one) do not change what is read.
    const std::vector<std::string> words = Lists.words.items();
    for (const auto& w : words) {
        // The word line is borrowed to show each word while it is read; ShowCurrentWord puts the
        // player's own word back after the loop.
        pnlCurrentWord->setText(Q(w));
        // Where the settings allow it, pending messages run before each word, so the label can
        // repaint and keys can act during the reading.
        if (settings_.listLetsMessagesRun) ProcessMessages();
        SayTextAndWait(Q(w + "."));
    }
    ShowCurrentWord();
}

// ---- building words ------------------------------------------------------------------

void WordSearchWindow::RestoreWordCells() {
    // Grid puts back the cells the unfinished word had used. The redraw then updates the captions
    // and the word line together.
    Grid.restoreWordCells();
    ShowGrid();
}

void WordSearchWindow::CancelWord() {
    if (!Playing()) return;
    // Without a word in progress there are no cells to restore, but the cancellation is confirmed
    // all the same.
    if (Grid.hasWord()) {
        RestoreWordCells();
        ProcessMessages();
        HighlightCursor();
    }
    SayText("Word cancelled.");
}

// ---- manual grid ----------------------------------------------------------------------

void WordSearchWindow::EnterManualLetter(char letter) {
    // Writes the letter at the cursor and speaks that cell before the cursor moves, since
    // SpeakCursorCell goes by the cursor position.
    Grid.setLetter(Grid.cursorRow, Grid.cursorColumn, letter);
    ChangedSinceSaved = true;
    ShowGrid();
    SpeakCursorCell();
    // While the grid is being filled, each letter moves the cursor on, including the one that
    // completes the grid. After the announcement the cursor stays put, so a further letter
    // replaces the one at the cursor without moving on.
    if (!GridAnnounced) {
        if (Grid.full()) {
            GridAnnounced = true;
            SayText(settings_.texts.gridFilled);
        }
        AdvanceManualCursor();
    }
    // Pending messages run only once the cursor has moved on: a letter typed
    // while this one was spoken goes into the next cell, not over this one.
    ProcessMessages();
}

void WordSearchWindow::AdvanceManualCursor() {
    Grid.advanceCursor();
    // Advancing changes only the position in Grid, so the highlight has to be drawn again.
    HighlightCursor();
}

void WordSearchWindow::SpeakManualGridStatus(const QString& complete) {
    // The caller supplies the sentence for a full grid; for an incomplete one it is the same in
    // each game.
    if (Grid.full())
        SayText(complete);
    else
        SayText("You have not yet filled the grid with letters. Hit Shift E to cancel manual entry.");
}

// ---- lists -------------------------------------------------------------------------------

WordListView* WordSearchWindow::ExaminedView() const {
    // Maps the examined list to its view. The result is null when no list is being examined, so
    // callers have to check it or know that one is open.
    switch (examined_) {
        case ExaminedList::Words: return lstWords;
        case ExaminedList::Missed: return lstMissedWords;
        case ExaminedList::Unknown: return lstUnknownWords;
        case ExaminedList::None: break;
    }
    return nullptr;
}

void WordSearchWindow::OpenWordsList() {
    lstWords->setEnabled(true);
    lstWords->setWords(Lists.words);
    if (Lists.words.empty()) {
        SayTextAndWait("There are no words in the list.");
        // There is nothing to examine, so the window goes back to the state it came from. This
        // relies on the examining state having been entered through SetGameState just before.
        SetGameState(PreviousState());
        return;
    }
    // Set before messages are processed, so a key that arrives meanwhile already goes to the list
    // and not to the game.
    examined_ = ExaminedList::Words;
    lstWords->selectIndex(0);
    lstWords->setFocus();
    ProcessMessages();
    // Escape leads back into a running game or, after its end, to the closing prompt, and the
    // wording follows that.
    SayTextAndWait(PreviousState() == gs_Playing
                       ? "You can now examine the word list. Hit Escape to return to the game."
                       : "You can now examine the word list. Hit Escape to cancel.");
    Pause(500);
    SayText(lstWords->selectedWord());
}

void WordSearchWindow::OpenMissedList() {
    lstMissedWords->setWords(Lists.missedWords);
    lstMissedWords->show();
    if (Lists.missedWords.empty()) {
        SayText("You have not missed any words.");
        return;
    }
    // Set only once there is something to show. With an empty list examined_ stays unchanged and
    // no list keys are taken over.
    examined_ = ExaminedList::Missed;
    lstMissedWords->selectIndex(0);
    lstMissedWords->setFocus();
    ProcessMessages();
    SayTextAndWait("You can now examine the missed words list. Hit Escape to cancel.");
    Pause(500);
    SayText(lstMissedWords->selectedWord());
}

void WordSearchWindow::OpenUnknownList() {
    // Checked before the view is filled or shown, so an empty list never appears; the player hears
    // the available keys instead.
    if (Lists.unknownWords.empty()) {
        SayTextAndWait("There are no unknown words to add to the User dictionary.");
        SpeakStatePrompt();
        return;
    }
    lstUnknownWords->setWords(Lists.unknownWords);
    lstUnknownWords->show();
    examined_ = ExaminedList::Unknown;
    lstUnknownWords->selectIndex(0);
    lstUnknownWords->setFocus();
    ProcessMessages();
    SayTextAndWait(
        "You can now examine the unknown words list and add valid words to the User Dictionary. Hit Escape to "
        "cancel.");
    Pause(500);
    SayText(lstUnknownWords->selectedWord());
}

void WordSearchWindow::CloseExaminedList() {
    // The made words stay visible and are merely disabled, while the other two lists disappear.
    // Focus then returns to the window, so that keys reach it again. With no list open, only the
    // focus changes.
    if (examined_ == ExaminedList::Words) lstWords->setEnabled(false);
    if (examined_ == ExaminedList::Missed) lstMissedWords->hide();
    if (examined_ == ExaminedList::Unknown) lstUnknownWords->hide();
    examined_ = ExaminedList::None;
    setFocus();
}

void WordSearchWindow::SelectAfterRemoval(int index) {
    lstUnknownWords->setWords(Lists.unknownWords);
    const int n = static_cast<int>(Lists.unknownWords.size());
    // The word after the removed one has moved up to the same index and becomes selected. After
    // removing the last of 5 words, index 4 is limited to 3; an emptied list gets -1, no
    // selection.
    lstUnknownWords->selectIndex(n == 0 ? -1 : std::min(index, n - 1));
}

void WordSearchWindow::FormKeyDown(const KeyEvent& ev) {
    // A new press of N: the answer's own release has been used up elsewhere.
    if (ev.key == 'N' && !ev.autoRepeat) AnswerSwallowed = false;
    WordListView* view = ExaminedView();
    // The selection moves on key down, so holding a key scrolls through the list, while the word
    // is spoken on key up. Combinations with Ctrl or Alt do not move it.
    if (view && !ev.shift.has(ssCtrl) && !ev.shift.has(ssAlt)) view->moveByKey(ev.key);
}

void WordSearchWindow::FormKeyUp(const KeyEvent& ev) {
    // The release of the N that answered a question belongs to the answer.
    if (AnswerSwallowed && ev.key == 'N') {
        AnswerSwallowed = false;
        return;
    }
    // While a list is examined it gets the key releases in place of the game.
    if (examined_ != ExaminedList::None)
        HandleListKeyUp(ev);
    else
        HandleKeyUp(ev);
}

// Needs an open list, because the view is used without a null check; FormKeyUp makes sure of that.
void WordSearchWindow::HandleListKeyUp(const KeyEvent& ev) {
    WordListView* view = ExaminedView();
    const int k = ev.key;
    const std::string selected = view->selectedWord().toStdString();
    // The list words are written out; the spelling routines take cube form.
    const std::string spelled = settings_.cubes ? CollapseQU(selected) : selected;
    if (k == VK_UP || k == VK_DOWN || k == VK_LEFT || k == VK_RIGHT || k == VK_HOME || k == VK_END ||
        k == VK_PRIOR || k == VK_NEXT || (k >= 'A' && k <= 'Z' && !ev.shift.has(ssCtrl) && !ev.shift.has(ssAlt))) {
        // The key press has already moved the selection, so this is the word arrived at, not the
        // one left.
        if (!selected.empty()) SayText(Q(selected));
    } else if (k == VK_F3) {
        // F3 is tested ahead of the F1 to F12 branch, which would otherwise answer it with a hint.
        // Plain F3 says the word, Shift spells it and Alt spells it phonetically; other
        // combinations are silent.
        if (selected.empty()) return;
        if (ev.shift == ssShift)
            SpellWord(spelled, true);
        else if (ev.shift == ssAlt)
            SpellWordPhonetic(spelled);
        else if (ev.shift == ssNone)
            SayText(Q(selected));
    } else if (k >= VK_F1 && k <= VK_F12) {
        // The remaining function keys tell the player how to leave the list that is open.
        if (examined_ == ExaminedList::Words)
            SayText(PreviousState() == gs_Playing ? settings_.texts.wordsListFromPlay
                                                  : settings_.texts.wordsListAfterGame);
        else if (examined_ == ExaminedList::Missed)
            SayText("Hit Escape to finish examining the missed words list.");
        else
            SayText("Hit Escape to finish adding words to the User Dictionary.");
    } else if (k == VK_ESCAPE) {
        if (examined_ == ExaminedList::Words) {
            // Examining the made words is a game state of its own, so it ends with a change of
            // state. The other two lists are simply put away.
            CloseWordsList();
        } else {
            CloseExaminedList();
            SpeakStatePrompt();
        }
    } else if (k == VK_RETURN && examined_ == ExaminedList::Unknown) {
        if (!selected.empty()) AddSelectedUnknownWord();
    }
}

void WordSearchWindow::CloseWordsList() {
    // PreviousState() has to be read before SetGameState, which overwrites it. Any earlier state
    // other than play leads to the end-of-game state and its prompt.
    if (PreviousState() == gs_Playing) {
        SetGameState(gs_Playing);
        if (!settings_.texts.backToPlay.isEmpty()) SayText(settings_.texts.backToPlay);
        return;
    }
    SetGameState(gs_GameOver);
    SayTextAndWait("The game is over.");
    SpeakStatePrompt();
}

void WordSearchWindow::AddSelectedUnknownWord() {
    const std::string word = lstUnknownWords->selectedWord().toStdString();
    // The position is noted before the word is removed, so that SelectAfterRemoval can choose the
    // neighbour.
    const int index = lstUnknownWords->selectedIndex();
    if (settings_.confirmPluralS && word.ends_with('S')) {
        const int answer = AskYesNo(QStringLiteral("Confirmation"),
                                    QStringLiteral("Are you sure this word is not a plural or a verb form ending in "
                                                   "S? \n\nHit Y to add the word to your user dictionary. \nHit N to "
                                                   "cancel without adding."));
        if (answer == mrNo) {
            // The N that answered the question is still to be released, and FormKeyUp must not
            // take that release for a command. The flag is set before the speech, so a release
            // during the sentence is caught too.
            AnswerSwallowed = true;
            SayTextAndWait("The word has not been added.");
            return;
        }
    }
    const auto r = AddToUserDictionary(word);
    // AddedNotSaved counts as a success here: the word is kept for this session although the file
    // could not be written, and the text spoken below says so.
    if (r != UserWordList::AddResult::Added && r != UserWordList::AddResult::AddedNotSaved) {
        SayText("Word is already in the User Dictionary.");
        return;
    }
    // The spelled word is the first half of a spoken sentence that AddedToUserDictionaryText
    // completes. SpellWord waits, so the second half does not cut it off.
    SpellWord(settings_.cubes ? CollapseQU(word) : word, true);
    if (settings_.confirmPluralS)
        SayTextAndWait(AddedToUserDictionaryText(r));
    else
        SayText(AddedToUserDictionaryText(r));
    // The list keeps the written form, so the word is removed as it was selected and not as it was
    // collapsed for spelling.
    Lists.unknownWords.remove(word);
    // Only games that ask about a final S close an emptied list by themselves. In the others it
    // stays open without a selection until Escape.
    if (Lists.unknownWords.empty() && settings_.confirmPluralS) {
        // The emptied list is put away.
        CloseExaminedList();
        lstUnknownWords->setWords(Lists.unknownWords);
        ProcessMessages();
        SayTextAndWait("You have emptied the Unknown words list.");
        SpeakStatePrompt();
        return;
    }
    SelectAfterRemoval(index);
}

// ---- keys ------------------------------------------------------------------------------------

void WordSearchWindow::SpeakKeyHelp(int key) {
    StopSpeech();
    // The game's own help comes first, so a game can replace a shared text by returning one for
    // the same key. An empty string passes the question on, and the last resort names the key as
    // unused.
    QString help = KeyHelp(key);
    if (help.isEmpty()) help = SharedKeyHelp(key);
    if (help.isEmpty()) help = QStringLiteral("This key is not used by Korvane %1.").arg(settings_.gameName);
    SayText(help);
}

// Help for keys that work alike in these games. The empty default is what makes SpeakKeyHelp fall
// through to its last sentence.
QString WordSearchWindow::SharedKeyHelp(int key) const {
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit the backspace key to remove the last letter from the current word. Hit Shift "
                                  "backspace to cancel the current word completely.");
        case VK_RETURN:
        case VK_NUMPAD0:
            return QStringLiteral(
                "Hit the Enter key, or the zero key on the numeric keypad, to add the current word to your list.");
        case 'D':
            return QStringLiteral("Hit the Dee key after you have ended a game, to examine the Unknown words list and "
                                  "add any new words to the User Dictionary. Hit Escape to finish adding new words.");
        case 'E':
            return QStringLiteral("Hit the E key to end the current game before you have found all the words. Hit "
                                  "Shift E while in manual entry mode, to cancel manual entry and not play the game.");
        case 'M':
            return QStringLiteral("Hit the M key to toggle between a normalized and a maximized window. The "
                                  "maximized window is ideal for visually impaired players.");
        case 'N':
            return QStringLiteral("Hit the N key when not playing a game, to start a new game. Hit Shift N when not "
                                  "playing a game, to manually enter a game. Hit Shift N when in manual entry mode, "
                                  "to play the manually entered game.");
        case 'Q': return QStringLiteral("Hit the Q key to quit Korvane %1.").arg(settings_.gameName);
        case 'W':
            return QStringLiteral("Hit the W key to examine the list of words already made. You can then use the "
                                  "letter keys on the keyboard to home in on a particular word, and the up and down "
                                  "arrow keys to move up and down the word list. When you have finished examining "
                                  "the list, hit Escape to cancel.");
        case 'X':
            return QStringLiteral("If you use the E key to end a game prematurely, you can then use the X key to "
                                  "examine a list of the words you missed.  You can then use the letter keys on the "
                                  "keyboard to home in on a particular word, and the up and down arrow keys to move "
                                  "up and down the word list.  Hit Escape to finish examining the list.");
        case VK_ADD: return QStringLiteral("Hit the plus key on the numeric keypad to increase the voice rate.");
        case VK_SUBTRACT: return QStringLiteral("Hit the minus key on the numeric keypad to decrease the voice rate.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the on-line help.");
        case VK_F8: return QStringLiteral("Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate.");
        case VK_F9:
            return QStringLiteral("Hit F 9 to hear the current setting of the background music option. Hit F 9 again "
                                  "to toggle the background music on and off. Hit Shift F 9 to hear the current "
                                  "setting of the sound effects option. Hit Shift F 9 again to toggle the sound "
                                  "effects option on and off.");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the verbose option. Hit F 12 again to "
                                  "toggle the verbose option on and off.");
        default: return {};
    }
}

// ---- questions ---------------------------------------------------------------------------

bool WordSearchWindow::AskEndGame() {
    const int answer = AskYesNo(QStringLiteral("End current game"),
                                QStringLiteral("Do you really want to end this game? \n\nHit Y to end the game. \n"
                                               "Hit N to return to the game."));
    // False means play on. As after the plural question, the release of the answering N has to be
    // swallowed.
    if (answer == mrNo) {
        AnswerSwallowed = true;
        SayTextAndWait("Continue to find words.");
        return false;
    }
    return true;
}

// ---- files ---------------------------------------------------------------------------------

bool WordSearchWindow::LoadDictionaries() {
    // Must match the form that the constructor gave UserList, since the finder compares the same
    // cube letters with both lists.
    const auto form = settings_.cubes ? words::WordForm::Cube : words::WordForm::AsWritten;
    DictionaryLoaded = MainList.load(ProgramFile("Dictionary/" + settings_.dictionaryFile), form);
    // The main list is loaded first because loading the user list takes it as an argument.
    UserList.loadAtStart(ProgramFile("Dictionary/" + settings_.userDictionaryFile), MainList);
    // The finder keeps pointers to both lists and not copies, so the lists have to outlive its
    // searches. As members of the same window they do.
    Finder.setLists(&MainList, &UserList.list());
    return DictionaryState().ok();
}

DictionaryStatus WordSearchWindow::DictionaryState() const {
    // Combines two facts, whether the load succeeded and whether the list holds any words, so an
    // empty dictionary can be told from one that failed to load.
    return CheckDictionary(settings_.dictionaryFile, DictionaryLoaded, !MainList.empty());
}

std::vector<std::string> WordSearchWindow::SolveGrid() {
    std::vector<std::string> solution;
    // The return value is not needed: letters that do not fit the rules, or a missing main list,
    // leave the solution empty.
    Finder.FindAllWords(Grid.letters(), solution);
    return solution;
}

std::string WordSearchWindow::SavedGamePath() const { return ProgramFile(settings_.savedGameFile); }

bool WordSearchWindow::SavedGameExists() const { return FileExists(SavedGamePath()); }

WriteResult WordSearchWindow::WriteSavedGame() {
    // Letters used by an unfinished word go back into the grid first, so the file gets the
    // complete grid. That word is given up, even if writing then fails.
    RestoreWordCells();
    TextSavedGame g;
    g.letters = Grid.letters();
    g.allWords = Lists.allWords.items();
    g.words = Lists.words.items();
    g.missedWords = Lists.missedWords.items();
    g.unknownWords = Lists.unknownWords.items();
    return WriteTextSavedGame(SavedGamePath(), settings_.savedGame, g);
}

TextSavedGameRead WordSearchWindow::ReadSavedGame() {
    TextSavedGame g;
    const TextSavedGameRead r = ReadTextSavedGame(SavedGamePath(), settings_.savedGame, g);
    // Reading goes into a local record, so on any failure the grid and the lists keep what they
    // had.
    if (r != TextSavedGameRead::Ok) return r;
    Grid.setLetters(g.letters);
    Lists.allWords.assign(std::move(g.allWords));
    Lists.words.assign(std::move(g.words));
    Lists.missedWords.assign(std::move(g.missedWords));
    Lists.unknownWords.assign(std::move(g.unknownWords));
    // Only the list views are refreshed here; the cell labels still need a ShowGrid.
    ShowLists();
    return r;
}

void WordSearchWindow::SaveGame() {
    if (!Playing()) {
        SayText("You cannot save a game, when no game is in progress.");
        return;
    }
    // On failure the state does not change, so the game stays in play and can be saved again.
    if (!WriteSavedGame()) {
        SayText("Your game could not be saved.");
        return;
    }
    // A saved game is also closed: the window leaves play, and the saved file is the way back to
    // it.
    SetGameState(gs_None);
    // The game written is no longer in play.
    ChangedSinceSaved = false;
    ResumedGame = false;
    SayText(settings_.texts.savedAndClosed);
}

void WordSearchWindow::RezoomGame() {
    // Loading would overwrite the grid and the lists of the running game. Examining words counts
    // as running too, even when the list was opened after the end of a game.
    if (GameState() == gs_Playing || GameState() == gs_ExaminingWords) {
        SayText("You cannot re-zoom a saved game, while a game is in progress.");
        return;
    }
    // An empty refusal stands for success further down, so the game's noSavedGame text must not be
    // empty.
    QString refusal;
    switch (ReadSavedGame()) {
        case TextSavedGameRead::NoFile: refusal = settings_.texts.noSavedGame; break;
        case TextSavedGameRead::WrongTag:
            refusal = QStringLiteral("The game cannot be re-zoomed because the version number is incorrect.");
            break;
        case TextSavedGameRead::Damaged: refusal = QStringLiteral("The game cannot be re-zoomed."); break;
        case TextSavedGameRead::Ok: break;
    }
    if (!refusal.isEmpty()) {
        // The refusal to its end, then what the player can do now.
        SayTextAndWait(refusal);
        SpeakStatePrompt();
        return;
    }
    // The announcement flag belongs to the grid that was just replaced.
    GridAnnounced = false;
    SayTextAndWait("Your game has been re-zoomed. Get ready to play.");
    // Called after the announcement has been spoken to its end, so whatever the game does next
    // does not cut it off.
    GameRezoomed();
}

UserWordList::AddResult WordSearchWindow::AddToUserDictionary(const std::string& word) { return UserList.add(word); }

// Both texts begin with a blank and a small letter because they continue the word that has just
// been spelled.
QString WordSearchWindow::AddedToUserDictionaryText(UserWordList::AddResult r) const {
    if (r == UserWordList::AddResult::AddedNotSaved)
        return QStringLiteral(
            " kept for this session only. Your user dictionary could not be written.");
    return QStringLiteral(" added to your user dictionary.");
}

}  // namespace korvane::words
