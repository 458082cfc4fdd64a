// Typing answers into the grid and clearing them, the suggestion and
// anagram lists, the clue review, and progress, reveal, validation, the
// full check and printing the progress.
#include <QLabel>
#include <QLineEdit>

#include "ClueText.h"
#include "CluegridForm.h"
#include "GridText.h"
#include "ListDialogs.h"
#include "GridWindow.h"
#include "XWordGridWidget.h"

namespace cluegrid {

using namespace korvane;

namespace {
std::string Num(int n) { return std::to_string(n); }
}  // namespace

// Called after the solve grid has changed, so that both the drawn grid and the word list, filled
// for the grid's direction, show the new letters.
void TfrmMain::RefreshAfterGridChange() {
    GridWidget().Repaint();
    FillWordList(Grid().Direction());
}

// The grid's current word is the one chosen in the lists.
std::string TfrmMain::CurrentSolution() const {
    // The selected entry supplies both the word's key in the cell map and, by the length of its
    // text, how many letters to take from the solution. Empty when nothing is selected.
    const int i = lstWords->Selected();
    if (!lstWords->Has(i)) return {};
    const std::string& cells = frmGrid_->XWordGrid().Grid().CellContents();
    return SolutionOfWord(cellMap_, cells, Down(), lstWords->Object(i), static_cast<int>(lstWords->Text(i).size()));
}

// ---------------------------------------------------------------- word entry

void TfrmMain::StartWordEntry() {
    if (!lstWords->Has(lstWords->Selected())) return;
    const std::string old = CurrentWord();
    pnlOldWord->setText(Latin1Text(old));
    // The old word's length becomes the limit EnterWord holds the typing to. The typed word starts
    // empty rather than with the letters already in the grid.
    typedWordLength_ = static_cast<int>(old.size());
    typedWord_.clear();
    pnlWord->clear();
    SetGameState(gs_EnteringWord);
    pnlFullClue->hide();
    pnlReviewClue->hide();
    pnlEnterWord->show();
    pnlEnterWord->raise();
}

void TfrmMain::ShowTypedWord() { pnlWord->setText(Latin1Text(typedWord_)); }

// Handles one key while a word is being typed. typedWord_ holds what has been entered, with "."
// for a square left open; the grid does not change until InsertTypedWord accepts the word. A
// refused word leaves the state and the typed letters as they are, so typing can go on.
void TfrmMain::EnterWord(const KeyEvent& key) {
    const std::string length = Num(typedWordLength_);
    switch (key.key) {
        case VK_BACK:
            if (typedWord_.empty()) {
                SayText("Word is empty.");
            } else {
                typedWord_.pop_back();
                SayText("Back.");
            }
            break;
        case VK_RETURN:
            // Plain Enter insists that letters already in the grid are kept; Shift+Enter allows
            // them to be overwritten. Enter with other modifiers does nothing.
            if (key.shift == ssNone) InsertTypedWord(typedWord_, true);
            else if (key.shift == ssShift) InsertTypedWord(typedWord_, false);
            break;
        case VK_ESCAPE:
            SayText("Word Entry mode has been cancelled.");
            SetGameState(gs_Solving);
            break;
        case VK_DELETE:
            typedWord_.clear();
            SayText("Word is empty.");
            break;
        case VK_F2:
            if (key.shift == ssShift) SpeakStatePrompt();
            else if (key.shift == ssNone) RepeatLastText();
            break;
        case VK_F3: {
            // Padding lets the word be heard at its full length: "AB" typed for five squares is
            // read as "AB...". typedWord_ itself is not padded.
            const std::string word = PadWithDots(typedWord_, typedWordLength_);
            if (key.shift == ssShift) SpellWord(word);
            else if (key.shift == ssAlt) SpellWordPhonetically(word);
            else if (key.shift == ssNone) ReadWord(word);
            break;
        }
        case VK_F4: ReadClue(); break;
        default: {
            // Only Shift+F asks for anagrams; an F without Shift goes on below as a letter.
            // Anagrams need every letter, so a short word or one holding a dot is refused.
            if (key.key == 'F' && key.shift == ssShift) {
                if (static_cast<int>(typedWord_.size()) < typedWordLength_ || typedWord_.find('.') != std::string::npos)
                    SayText(QString::fromStdString("You must enter all " + length + " letters."));
                else
                    StartAnagramMode();
                break;
            }
            const bool dot = key.key == VK_OEM_PERIOD || key.key == VK_DECIMAL;
            if (!key.isLetter() && !dot) break;
            // Dots take up a square as letters do, so both are held to the limit.
            if (static_cast<int>(typedWord_.size()) >= typedWordLength_) {
                PlaySoundOrSay(wvIllegalAction,
                               QString::fromStdString("The word cannot be longer than " + length + " letters"));
            } else if (dot) {
                typedWord_ += '.';
                SayText("dot");
            } else {
                // The key code of a letter is its capital in ASCII, so the typed word is in upper
                // case, as the comparison in CheckTypedWord needs.
                typedWord_ += static_cast<char>(key.key);
                SayText(QString(QChar(key.key)));
            }
            break;
        }
    }
    // Enter and Escape may have ended the entry by now, and the panel is then left alone.
    if (gameState_ == gs_EnteringWord) ShowTypedWord();
}

// Says why a word cannot go in and returns false, or returns true in silence. The length is tested
// first because the loop below indexes word by the positions of the current word.
bool TfrmMain::CheckTypedWord(const std::string& word, bool crossingCheck) {
    const std::string p = CurrentWord();
    if (word.size() < p.size()) {
        SayText(QString::fromStdString("You must enter all " + Num(static_cast<int>(p.size())) + " letters."));
        return false;
    }
    if (crossingCheck) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Only upper-case letters of the current word bind. With "C.T" in the grid "CAT" and
            // "COT" pass, while "BAT" fails; a dot typed over the C fails too.
            if (xword::IsUpperLetter(p[i]) && word[i] != p[i]) {
                SayText("Your word contains a letter which does not match a letter of an intersecting word.");
                return false;
            }
        }
    }
    return true;
}

// Puts a word into the grid and returns to solving; typed words and chosen suggestions both come
// through here. A word must be selected in the list, since its entry is used without a further
// test. If the check fails nothing changes, the game state included.
void TfrmMain::InsertTypedWord(const std::string& word, bool crossingCheck) {
    if (!CheckTypedWord(word, crossingCheck)) return;
    xword::TXWordGrid& g = Grid();
    // The solve grid marks an empty square with "0", not ".". The change is made in a copy because
    // the word is still read out below with its dots.
    std::string letters = word;
    for (char& c : letters)
        if (c == '.') c = '0';
    // The insertion takes no position: it goes to the grid's current word, so the word chosen in
    // the list has to be selected first.
    g.SelectWord(lstWords->Object(lstWords->Selected()));
    g.InsertWordInSolve(letters);
    RefreshAfterGridChange();
    // Tested after the insertion, so the word that fills the last square brings the message. The
    // word is spoken to its end first. Full does not mean right: with a solution at hand the
    // player is sent to the check, without one the congratulations come at once.
    if (GridIsFull(g.SolveContents())) {
        SayTextAndWait(Latin1Text(WordReading(word, CurrentClue(), Options.verboseOn())));
        if (!HasSolution(g.CellContents())) {
            SayTextAndWait(Options.verboseOn() ? "Congratulations! Your crossword is fully solved, but the solution "
                                                 "is unavailable, so it cannot be checked."
                                               : "Congratulations! Your crossword is fully solved. Solution "
                                                 "unavailable.");
            PlaySoundEffect(wvFanfare);
        } else {
            SayText("Your crossword is fully solved. Hit K to check your solution.");
        }
    } else {
        ReadWord(word);
    }
    SetGameState(gs_Solving);
}

// ---------------------------------------------------------------- clearing

void TfrmMain::ClearWord() {
    if (!lstWords->Has(lstWords->Selected())) return;
    // As with an insertion, the grid clears its own current word, so the list's choice is selected
    // first.
    Grid().SelectWord(lstWords->Object(lstWords->Selected()));
    Grid().ClearCurrentWord();
    SayText("The word has been cleared.");
    FillWordList(Grid().Direction());
}

// Empties each square of the word, those shared with crossing words included, by writing "0" into
// a copy of the solve contents and handing it back whole.
void TfrmMain::ClearWordLetters() {
    if (!lstWords->Has(lstWords->Selected())) return;
    xword::TXWordGrid& g = Grid();
    std::string solve = g.SolveContents();
    // The cell map turns the word's key and direction into positions in the contents string; a
    // position beyond its end is skipped.
    for (std::size_t i : CellsOfWord(cellMap_, Down(), lstWords->Object(lstWords->Selected())))
        if (i < solve.size()) solve[i] = '0';
    g.SetSolveContents(solve);
    RefreshAfterGridChange();
    SayText("All the letters of the word have been cleared.");
}

void TfrmMain::ClearCrosswordGrid() {
    const int answer = AskYesNo(QStringLiteral("Clear Crossword Grid"),
                                QStringLiteral("Do you really want to clear the complete crossword grid? \n\nHit Y to "
                                               "clear. \nHit N to return to the puzzle."));
    // Only an answer of No keeps the grid.
    if (answer == mrNo) {
        // The answer was given by pressing N, whose release is still to come and is not to count
        // as a command. FormKeyDown lifts the mark at the next fresh press; ignoreNextY_ below
        // does the same for Y.
        ignoreNextN_ = true;
        SayTextAndWait("Continue to solve the puzzle.");
        return;
    }
    ignoreNextY_ = true;
    xword::TXWordGrid& g = Grid();
    g.ClearSolveGrid();
    GridWidget().Repaint();
    g.SetDirection(g.Direction());
    SayTextAndWait("The crossword grid has been cleared.");
}

// ---------------------------------------------------------------- suggestions and anagrams

void TfrmMain::StartSuggestionMode() {
    if (gameState_ != gs_Solving) return;
    const std::string word = CurrentWord();
    if (word.empty()) return;
    // A word of dots alone gives nothing to match: for "....." both counts are 5 and the list is
    // refused, while "A...." gives 4 and is let through.
    if (CountUnknownLetters(word) == static_cast<int>(word.size())) {
        SayText("At least one letter must be defined, before you can display the suggestion list.");
        return;
    }
    // The list is built for the word as it stands. The choice is inserted without the crossing
    // check, and the state set at the end returns to solving after a cancelled list and also when
    // InsertTypedWord refuses the word.
    TfrmSuggestions dialog(*this, word);
    dialog.setWindowTitle(QStringLiteral("Suggestion List"));
    SetGameState(gs_Suggestions);
    if (dialog.ShowModal())
        InsertTypedWord(dialog.SelectedWord(), false);
    else
        SayTextAndWait("Suggestion mode has been cancelled.");
    SetGameState(gs_Solving);
}

// Reached from EnterWord with a complete typed word. The chosen anagram only replaces that word:
// the grid is untouched, and the state goes back to word entry so that Enter can insert it under
// the usual check.
void TfrmMain::StartAnagramMode() {
    TfrmSuggestions dialog(*this, typedWord_);
    dialog.setWindowTitle(QStringLiteral("Anagram List"));
    SetGameState(gs_Anagrams);
    if (dialog.ShowModal()) {
        typedWord_ = xword::Condensed(dialog.SelectedWord());
        ShowTypedWord();
        SayTextAndWait("Hit Enter to insert the word into your crossword.");
    } else {
        SayTextAndWait("Anagram mode has been cancelled.");
    }
    SetGameState(gs_EnteringWord);
}

// ---------------------------------------------------------------- the clue review

void TfrmMain::StartClueReview() {
    if (!lstClues->Has(lstClues->Selected())) return;
    // The review works on this copy, which the edit box shows one character for each byte, so the
    // box's caret position is also an index into reviewText_.
    reviewText_ = CurrentClue();
    edtReviewClue->setText(Latin1Text(reviewText_));
    SetGameState(gs_ReviewingClue);
    pnlFullClue->hide();
    pnlEnterWord->hide();
    pnlReviewClue->show();
    pnlReviewClue->raise();
    edtReviewClue->setFocus();
    edtReviewClue->deselect();
    // The review begins at the start of the clue with nothing selected.
    edtReviewClue->setCursorPosition(0);
}

void TfrmMain::FormKeyDown(const KeyEvent& key) {
    // A new press of Y or N: the release of the key that answered a question
    // has gone elsewhere (to the file list opened next, or Enter answered),
    // so this key's own release is not to be eaten.
    if (!key.autoRepeat) {
        // Repeats of a key still held down are left out, or holding the answering key would lift
        // the mark before its release came.
        if (key.key == 'Y') ignoreNextY_ = false;
        if (key.key == 'N') ignoreNextN_ = false;
    }
    // The review line's caret moves as an edit box moves it; what it passed
    // over is said when the key is let go.
    if (gameState_ != gs_ReviewingClue) return;
    const bool ctrl = key.shift == ssCtrl;
    // Shift, Alt and mixed modifiers stop the arrows, but Home and End work with any of them.
    if (!ctrl && key.shift != ssNone && key.key != VK_HOME && key.key != VK_END) return;
    TCaretKey move;
    switch (key.key) {
        case VK_LEFT:
        case VK_UP: move = ctrl ? TCaretKey::WordLeft : TCaretKey::Left; break;
        case VK_RIGHT:
        case VK_DOWN: move = ctrl ? TCaretKey::WordRight : TCaretKey::Right; break;
        case VK_HOME: move = TCaretKey::Home; break;
        case VK_END: move = TCaretKey::End; break;
        default: return;
    }
    // The new position is reckoned from the box's own caret, so there is no second copy of it to
    // keep in step. ReviewKeyUp later reads the same position.
    edtReviewClue->setCursorPosition(MoveReviewCaret(reviewText_, edtReviewClue->cursorPosition(), move));
}

// Speaks what FormKeyDown has done, so it must run after the caret has moved. While an arrow
// repeats, only the place where it comes to rest is spoken.
void TfrmMain::ReviewKeyUp(const KeyEvent& key) {
    const int caret = edtReviewClue->cursorPosition();
    switch (key.key) {
        case VK_ESCAPE:
            SayText("Continue solving.");
            SetGameState(gs_Solving);
            return;
        case VK_END: SayText("End of clue."); return;
        case VK_HOME: SayText("Beginning of clue."); return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // With Ctrl the word beginning at the caret is read, otherwise the character before
            // it. In "Cat", Right from 0 goes to 1 and says "C."; Left from 2 also goes to 1 and
            // says "C.", not the letter passed over.
            if (key.shift == ssCtrl) SayLatin1(ReviewWordText(reviewText_, caret));
            else if (key.shift == ssNone) SayLatin1(ReviewCharacterText(reviewText_, caret));
            return;
        case VK_F2:
            if (key.shift == ssShift) SpeakStatePrompt();
            else if (key.shift == ssNone) RepeatLastText();
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- progress, reveal, validate, check

void TfrmMain::SpeakProgress() {
    const xword::TXWordGrid& g = Grid();
    // Both directions are counted afresh from the solve contents, whichever list is on show, and
    // set against the number of words the grid has in each.
    const int across = SolvedCount(ReadSolveWords(g.SolveContents(), g.Rows(), g.Cols(), false));
    const int down = SolvedCount(ReadSolveWords(g.SolveContents(), g.Rows(), g.Cols(), true));
    SayText(QString::fromStdString(ProgressText(across, static_cast<int>(g.AcrossWords().size()), down,
                                                static_cast<int>(g.DownWords().size()), Options.verboseOn())));
}

void TfrmMain::RevealWord() {
    xword::TXWordGrid& g = Grid();
    if (!HasSolution(g.CellContents())) {
        SayText(Options.verboseOn() ? "Solution unavailable. Cannot reveal word." : "Solution unavailable.");
        return;
    }
    const std::string word = CurrentWord();
    if (word.empty()) return;
    const std::string solution = CurrentSolution();
    // A word that is right already is reported and not inserted again.
    if (solution == word) {
        SayText("Your answer is correct.");
        return;
    }
    // The solution overwrites what stands in the word, without the crossing check. Unlike
    // InsertTypedWord, this gives no message when it fills the last square.
    g.SelectWord(lstWords->Object(lstWords->Selected()));
    g.InsertWordInSolve(solution);
    RefreshAfterGridChange();
    // Lets pending events run, so the repaint can show before the speech that is waited for.
    ProcessMessages();
    if (Options.verboseOn()) SayTextAndWait("The answer has been inserted into the crossword.");
    ReadWord(solution);
}

void TfrmMain::ValidateWord() {
    if (!HasSolution(Grid().CellContents())) {
        SayText(Options.verboseOn() ? "Solution unavailable. Cannot validate." : "Solution unavailable.");
        return;
    }
    const std::string word = CurrentWord();
    if (word.empty()) return;
    // An empty square could not equal a letter of the solution, so an unfinished word would
    // otherwise be called wrong.
    if (word.find('.') != std::string::npos) {
        SayText(Options.verboseOn() ? "The word is not complete, so cannot be validated." : "The word is not complete.");
        return;
    }
    SayText(word == CurrentSolution() ? "Your answer is correct." : "Your answer is wrong!");
}

void TfrmMain::CheckCrossword() {
    xword::TXWordGrid& g = Grid();
    // Without a crossword being solved there is nothing to check against
    // (after a failed load the grid still holds the one before).
    if (!HasSolution(g.CellContents()) || g.GridMode() != xword::xgmSolve || currentCrosswordFile_.empty()) {
        SayText(Options.verboseOn() ? "Solution unavailable. Cannot check your solution." : "Solution unavailable.");
        return;
    }
    if (!GridIsFull(g.SolveContents())) {
        SayText("You can only check your solution when the crossword has been fully solved.");
        return;
    }
    // The contents are read only after CheckSolution has run. Letters in lower case are then taken
    // as the wrong ones and emptied, while capitals stay, so the player keeps the right part of
    // the answer.
    if (g.CheckSolution()) {
        PlaySoundEffect(wvFanfare);
        PauseFor(2000);
        SayTextAndWait("Congratulations! You have correctly solved the puzzle.");
        crosswordSolved_ = true;
        return;
    }
    std::string solve = g.SolveContents();
    for (char& c : solve)
        if (xword::IsLowerLetter(c)) c = '0';
    g.SetSolveContents(solve);
    RefreshAfterGridChange();
    SayText("There are errors in your solution. The incorrect letters have been cleared from the grid. Try again.");
}

void TfrmMain::PrintProgress() {
    // The widget returns the text that tells how the printing went, and the state goes back to
    // solving whatever that text is.
    SayTextAndWait(QString::fromStdString(GridWidget().PrintProgress()));
    SetGameState(gs_Solving);
}

}  // namespace cluegrid
