// Grid modes, numbering, word and clue lists, the current word, and the
// editing steps of the mouse and keys.
#include "XWordGrid.h"

#include "GridText.h"

namespace xword {

const char* const TXWordGrid::MemoLines[2] = {
    "Written by the crossword grid of Korvane,",
    "the accessible games for players who listen.",
};

// The word for a mode as text. The switch names all four modes.
const char* GridModeWord(TGridMode mode) {
    switch (mode) {
        case xgmSkeleton: return "Skeleton";
        case xgmSolution: return "Solution";
        case xgmClue: return "Clue";
        case xgmSolve: return "Solve";
    }
    // Reached by a value outside the four modes, for instance one cast from a number; it counts as
    // the skeleton.
    return "Skeleton";
}

TXWordGrid::TXWordGrid() { FCellContents.assign(static_cast<std::size_t>(FRows * FCols), '0'); }

void TXWordGrid::Message(const std::string& text, TMessageKind kind) const {
    if (OnMessage) OnMessage(text, kind);
}

// Rows and columns count from 1. A square outside the grid, or beyond the stored text, reads as
// '1' (black), so the word scans end at the border without a test of their own.
char TXWordGrid::Cell(int row, int col) const {
    if (!InGrid(row, col)) return '1';
    const std::size_t i = static_cast<std::size_t>(CellIndex(row, col));
    return i < FCellContents.size() ? FCellContents[i] : '1';
}

char TXWordGrid::Solve(int row, int col) const {
    if (!InGrid(row, col)) return '1';
    const std::size_t i = static_cast<std::size_t>(CellIndex(row, col));
    return i < FSolveContents.size() ? FSolveContents[i] : '1';
}

// The length must be rows times columns, so the size has to be set before the contents. The
// characters are not checked here, and neither the word lists nor the view are brought up to date.
bool TXWordGrid::SetCellContents(const std::string& cells) {
    if (cells.size() != static_cast<std::size_t>(FRows * FCols)) return false;
    FCellContents = cells;
    return true;
}

bool TXWordGrid::SetSolveContents(const std::string& solve) {
    if (solve.size() != static_cast<std::size_t>(FRows * FCols)) return false;
    FSolveContents = solve;
    return true;
}

// ---------------------------------------------------------------- sizes

bool TXWordGrid::SetRows(int rows) {
    // A size out of range is refused before anything changes. An accepted one, even the size the
    // grid already has, empties the grid.
    if (rows < 1 || rows > MaxGridSize) return false;
    FRows = rows;
    // Must follow the new size, since ClearGrid measures the contents by FRows and FCols.
    ClearGrid();
    view_->Repaint();
    return true;
}

bool TXWordGrid::SetCols(int cols) {
    if (cols < 1 || cols > MaxGridSize) return false;
    FCols = cols;
    ClearGrid();
    view_->Repaint();
    return true;
}

// The contents get their new length first: SetGridMode calls handlers and may repaint, and these
// must find one character for each square. The selection goes too, because its squares may lie
// outside a smaller grid.
void TXWordGrid::ClearGrid() {
    FCellContents.assign(static_cast<std::size_t>(FRows * FCols), '0');
    FSolveContents.clear();
    ClearCurrentWordSelection();
    SetGridMode(xgmSkeleton);
}

// Black squares ('1') stay; every other character becomes the empty white square '0'.
void TXWordGrid::ClearLetters() {
    for (char& c : FCellContents)
        if (c != '1') c = '0';
}

// Case carries meaning in the solution: StoreClue makes the letters of a word with a clue small.
// Capitals throughout therefore mean that no clue is held.
void TXWordGrid::UpperCaseLetters() {
    for (char& c : FCellContents) c = UpperCaseLetter(c);
}

// The player's grid is the solution with its letters blanked: "1aB0" gives "1000". Whatever the
// player had entered is lost.
void TXWordGrid::InitSolveGrid() {
    FSolveContents = FCellContents;
    for (char& c : FSolveContents)
        if (c != '1') c = '0';
}

// Works on the player's grid as it stands and needs no solution letters, which is why
// ResolvePuzzle can use it where clue mode is refused.
void TXWordGrid::ClearSolveGrid() {
    for (char& c : FSolveContents)
        if (c != '1') c = '0';
}

void TXWordGrid::ClearSkeleton() {
    if (FGridMode != xgmSkeleton) return;
    FCellContents.assign(static_cast<std::size_t>(FRows * FCols), '0');
    view_->Repaint();
}

// ---------------------------------------------------------------- modes

void TXWordGrid::SetCursor(int cursor) {
    FCursor = cursor;
    view_->CursorChanged(cursor);
}

// Only the across and down cursors turn the typing direction; with another one, such as crArrow,
// FDirection keeps its value. The clue lists are rebuilt from FGridMode as it is at this moment,
// so a caller that changes the mode has to mind which it does first.
void TXWordGrid::SetCursorDirection(int cursor) {
    SetCursor(cursor);
    if (cursor == crAcross || cursor == crDown) {
        FDirection = cursor == crAcross ? xdrAcross : xdrDown;
        if (AfterDirectionChange) AfterDirectionChange();
        BuildClueLists();
    }
    view_->ProcessMessages();
}

// Anything but xdrDown, xdrNone included, turns to across.
void TXWordGrid::SetDirection(TDirection d) { SetCursorDirection(d == xdrDown ? crDown : crAcross); }

// Checks whether the new mode may be entered, converts the letters and lists for it, then rebuilds
// the clue lists and paints. A refused change returns early with the old mode, grid and lists
// intact. BeforeGridModeChange is called in any case, even when the mode is already the wanted
// one.
void TXWordGrid::SetGridMode(TGridMode mode) {
    if (BeforeGridModeChange) BeforeGridModeChange();
    if (mode != FGridMode) {
        switch (mode) {
            case xgmSkeleton:
                ClearLetters();
                SetCursorDirection(crArrow);
                FGridMode = xgmSkeleton;
                FAcrossWords.clear();
                FDownWords.clear();
                if (AfterGridModeChange) AfterGridModeChange();
                break;
            case xgmSolution:
                SetCursorDirection(crAcross);
                FGridMode = xgmSolution;
                // The letters may now change, so the entries are dropped, and their clues with
                // them. BuildWordLists makes new ones on the next entry to clue mode.
                FAcrossWords.clear();
                FDownWords.clear();
                FCurrentWordLength = 0;
                FCurrentChar = 0;
                UpperCaseLetters();
                if (AfterGridModeChange) AfterGridModeChange();
                break;
            case xgmClue:
                // One white square without a letter is enough to refuse clue mode, as the entries
                // are built from whole words.
                if (FCellContents.find('0') != std::string::npos) {
                    if (GridModeChangeError) GridModeChangeError();
                    return;
                }
                // The mode and the word lists come before SetCursorDirection, which calls
                // BuildClueLists: that fills the clue lists only in clue or solve mode, and from
                // the words.
                FGridMode = xgmClue;
                BuildWordLists();
                SetCursorDirection(crAcross);
                view_->ProcessMessages();
                if (AfterGridModeChange) AfterGridModeChange();
                break;
            case xgmSolve:
                // Tested apart from AllCluesDefined, which is also true for empty lists. At least
                // one across and one down entry are needed.
                if (FAcrossWords.empty() || FDownWords.empty()) {
                    Message("You must define some clues before you can solve the puzzle.", TMessageKind::Error);
                    if (GridModeChangeError) GridModeChangeError();
                    return;
                }
                if (!AllCluesDefined()) {
                    Message("You must define all the clues before you can solve the puzzle.", TMessageKind::Error);
                    if (GridModeChangeError) GridModeChangeError();
                    return;
                }
                // Each change into solve mode from another mode starts with an empty player's
                // grid.
                InitSolveGrid();
                SetCursorDirection(crAcross);
                FGridMode = xgmSolve;
                if (AfterGridModeChange) AfterGridModeChange();
                break;
        }
    }
    // Needed once more after the switch, since some cases turn the cursor before they set
    // FGridMode, and the lists were then built for the old mode.
    BuildClueLists();
    // FPaint false suppresses one repaint only: the next call that gets this far skips painting
    // and sets it true again. A refused change leaves it as it was.
    if (FPaint)
        view_->Repaint();
    else
        FPaint = true;
}

// ---------------------------------------------------------------- symmetry

void TXWordGrid::ToggleSquare(int row, int col) {
    if (!InGrid(row, col)) return;  // a turned square that falls outside a grid that is not square
    // A letter is not kept: 'A' becomes '1', and a second toggle gives '0'.
    char& c = FCellContents[static_cast<std::size_t>(CellIndex(row, col))];
    c = c == '1' ? '0' : '1';
    view_->DrawSquare(row, col);
}

void TXWordGrid::ToggleBlackSquare(int row, int col) {
    FModified = true;
    // In a grid of odd size the middle square is its own partner: with 15 rows, 15 / 2 + 1 is 8
    // and 15 - 8 + 1 is 8 again. Toggled with its partners, it would change back at once.
    const bool centre = row == FRows / 2 + 1 && col == FCols / 2 + 1;
    switch (FSkeletonMode) {
        case xsmOneWay:
            ToggleSquare(row, col);
            break;
        case xsmTwoWay:
            ToggleSquare(row, col);
            if (!centre) ToggleSquare(FRows - row + 1, FCols - col + 1);
            break;
        case xsmFourWay:
            ToggleSquare(row, col);
            if (!centre) {
                // The half turn, followed by the two quarter turns. In a 15 by 15 grid, row 1,
                // column 2 takes with it (15,14), (2,15) and (14,1).
                ToggleSquare(FRows - row + 1, FCols - col + 1);
                ToggleSquare(col, FRows - row + 1);
                ToggleSquare(FCols - col + 1, row);
            }
            break;
    }
}

// ---------------------------------------------------------------- numbering

bool TXWordGrid::StartsDown(const std::string& cells, int row, int col) const {
    // Reads the text without a bounds check, so `cells` must hold the whole grid. The tests on row
    // below come before each look at a neighbour and keep it inside.
    auto at = [&](int r, int c) { return cells[static_cast<std::size_t>(CellIndex(r, c))]; };
    if (at(row, col) == '1') return false;
    // A word starts where the square above is black or the border and the square below is white. A
    // single white square thus starts no down word and gets no number for one.
    if (row != 1 && at(row - 1, col) != '1') return false;
    return row < FRows && at(row + 1, col) != '1';
}

bool TXWordGrid::StartsAcross(const std::string& cells, int row, int col) const {
    auto at = [&](int r, int c) { return cells[static_cast<std::size_t>(CellIndex(r, c))]; };
    if (at(row, col) == '1') return false;
    // The same rule turned: black or border to the left, white to the right.
    if (col != 1 && at(row, col - 1) != '1') return false;
    return col < FCols && at(row, col + 1) != '1';
}

// Reads on from the given square without looking back, so the caller passes the first square of
// the word.
std::string TXWordGrid::AcrossWordAt(int row, int col) const {
    std::string w;
    for (int c = col; c <= FCols && Cell(row, c) != '1'; ++c) w += Cell(row, c);
    return w;
}

std::string TXWordGrid::DownWordAt(int row, int col) const {
    std::string w;
    for (int r = row; r <= FRows && Cell(r, col) != '1'; ++r) w += Cell(r, col);
    return w;
}

// Walks the grid row by row, as crosswords are numbered, and makes entries without clues. Existing
// lists are left alone, because rebuilding them would lose the clues; a caller who wants new ones
// clears both first.
void TXWordGrid::BuildWordLists() {
    if (!FAcrossWords.empty() || !FDownWords.empty()) return;
    if (FCellContents.size() != static_cast<std::size_t>(FRows * FCols)) return;
    int n = 1;
    for (int r = 1; r <= FRows; ++r) {
        for (int c = 1; c <= FCols; ++c) {
            bool started = false;
            if (StartsDown(FCellContents, r, c)) {
                const std::string w = DownWordAt(r, c);
                FDownWords.push_back(FormatEntry(n, r, c, w));
                if (FAutoAddToDictionary) AddWordToDictionary(w, true);
                started = true;
            }
            if (StartsAcross(FCellContents, r, c)) {
                const std::string w = AcrossWordAt(r, c);
                FAcrossWords.push_back(FormatEntry(n, r, c, w));
                if (FAutoAddToDictionary) AddWordToDictionary(w, true);
                started = true;
            }
            // Raised once for a square, however many words start there: an across and a down word
            // from the same square share their number.
            if (started) ++n;
        }
    }
}

// The clue lists are derived from the word lists and never edited themselves. Each entry gives one
// line, even one that can't be parsed, so a position in a clue list is also the position in its
// word list, as SelectWord expects. In skeleton and solution mode both lists are empty, and the
// handler is still told.
void TXWordGrid::BuildClueLists() {
    FAcrossClues.clear();
    FDownClues.clear();
    if (FGridMode == xgmClue || FGridMode == xgmSolve) {
        auto fill = [](const std::vector<std::string>& words, std::vector<std::string>& clues) {
            for (const auto& e : words) {
                TWordEntry entry;
                if (ParseEntry(e, entry))
                    clues.push_back(entry.Number + ". " + entry.Clue);
                else
                    clues.push_back(e.substr(0, 3) + ". ");
            }
        };
        fill(FAcrossWords, FAcrossClues);
        fill(FDownWords, FDownClues);
    }
    if (AfterClueChange) AfterClueChange(FAcrossClues, FDownClues);
}

bool TXWordGrid::AllCluesDefined() const {
    for (const auto& e : FAcrossWords)
        if (!EntryHasClue(e)) return false;
    for (const auto& e : FDownWords)
        if (!EntryHasClue(e)) return false;
    return true;
}

// Judged by the letters and not by the word lists: a small letter belongs to a word with a clue.
// An empty white square also gives false.
bool TXWordGrid::NoCluesDefined() const {
    for (char c : FCellContents)
        if (c == '0' || IsLowerLetter(c)) return false;
    return true;
}

// ---------------------------------------------------------------- current word

bool TXWordGrid::WordThrough(int row, int col, TDirection dir, std::array<TSquarePos, MaxGridSize + 1>& squares,
                             int& length, int& position) const {
    // Steps back to the first square of the word, then collects forward. For a word in columns 3
    // to 7 asked at column 5 it takes two steps back, so the length is 5 and the position 3. The
    // given square must be white.
    const int dr = dir == xdrDown ? 1 : 0;
    const int dc = dir == xdrDown ? 0 : 1;
    int r = row, c = col, steps = 0;
    while (Cell(r - dr, c - dc) != '1') {
        r -= dr;
        c -= dc;
        ++steps;
    }
    int len = 0;
    // Squares are stored from index 1; index 0 stays unused, so that FCurrentChar 0 can mean no
    // current square. The limit on len keeps the index within the array.
    for (int rr = r, cc = c; Cell(rr, cc) != '1' && len < MaxGridSize; rr += dr, cc += dc) {
        ++len;
        squares[static_cast<std::size_t>(len)] = {rr, cc};
    }
    // One square is no word. `length` and `position` are then untouched, but `squares` may have
    // been written to.
    if (len < 2) return false;
    length = len;
    position = steps + 1;
    return true;
}

void TXWordGrid::ClearCurrentWordSelection() {
    FCurrentWordLength = 0;
    FCurrentChar = 0;
    FCurrentDirection = xdrNone;
}

// Makes the word through a square the current one, the typing direction tried first. It does not
// draw the highlight: callers invert the old word before this call and the new one after it.
void TXWordGrid::FindWordAt(int row, int col) {
    if (!InGrid(row, col) || Cell(row, col) == '1') {
        ClearCurrentWordSelection();
        return;
    }
    const TDirection first = FDirection == xdrDown ? xdrDown : xdrAcross;
    const TDirection other = first == xdrAcross ? xdrDown : xdrAcross;
    std::array<TSquarePos, MaxGridSize + 1> squares{};
    int length = 0, position = 0;
    TDirection found = xdrNone;
    if (WordThrough(row, col, first, squares, length, position)) {
        found = first;
    } else if (WordThrough(row, col, other, squares, length, position)) {
        // The typing direction turns to the one that has a word here.
        SetCursorDirection(other == xdrAcross ? crAcross : crDown);
        found = other;
    }
    if (found == xdrNone) {
        // A white square enclosed on all four sides belongs to no word.
        ClearCurrentWordSelection();
        return;
    }
    // The search worked on local copies, so the members change together and only once a word is
    // found.
    FarrCurrentWord = squares;
    FCurrentWordLength = length;
    FCurrentChar = position;
    FCurrentDirection = found;
}

// The entry is found by the word's first square, since entries store row and column but the
// current word has no index. The result is -1 without a current word or when the list has no such
// entry, as in solution mode, where the lists are empty.
int TXWordGrid::GetClueIndex() const {
    if (FCurrentWordLength == 0 || FCurrentDirection == xdrNone) return -1;
    const auto& list = FCurrentDirection == xdrAcross ? FAcrossWords : FDownWords;
    const TSquarePos first = FarrCurrentWord[1];
    for (std::size_t i = 0; i < list.size(); ++i) {
        TWordEntry e;
        if (ParseEntry(list[i], e) && e.Row == first.Row && e.Col == first.Col) return static_cast<int>(i);
    }
    return -1;
}

void TXWordGrid::SelectWord(int index) {
    if (FGridMode != xgmClue && FGridMode != xgmSolve) return;
    const auto& list = FDirection == xdrDown ? FDownWords : FAcrossWords;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    TWordEntry e;
    if (!ParseEntry(list[static_cast<std::size_t>(index)], e)) return;
    // The old word must be inverted back before FindWordAt replaces its squares.
    if (FGridMode == xgmSolve) ToggleWordHighlight();
    FindWordAt(e.Row, e.Col);
    ToggleWordHighlight();
    if (FGridMode == xgmClue) {
        EditClue();
        BuildClueLists();
    }
}

bool TXWordGrid::ResolvePuzzle() {
    // Going to clue mode and back makes SetGridMode see a change, so that InitSolveGrid runs. The
    // clues survive, as BuildWordLists leaves filled lists alone. With FPaint false the step
    // through clue mode is not painted.
    FPaint = false;
    SetGridMode(xgmClue);
    SetGridMode(xgmSolve);
    // A crossword without solution letters cannot pass through clue mode;
    // its player's letters are emptied all the same.
    if (FGridMode == xgmSolve) ClearSolveGrid();
    view_->Repaint();
    // The emptied grid is saved at once, under the current file name; the result is that of the
    // save.
    return SaveToFile(FCurrentFileName);
}

// ---------------------------------------------------------------- editing

void TXWordGrid::ToggleWordHighlight() {
    // Inverting is its own undo: the same call shows and hides the highlight. Calls must come in
    // pairs with FarrCurrentWord and FCurrentChar unchanged between them, or squares stay
    // inverted; MoveInWord keeps the balance when it shifts the current square.
    if (FCurrentWordLength == 0) return;
    if (view_->IsEnabled()) view_->FocusGrid();
    for (int i = 1; i <= FCurrentWordLength; ++i) view_->InvertSquare(FarrCurrentWord[i].Row, FarrCurrentWord[i].Col);
    // The current square is inverted a second time and so stands out from the rest of the word.
    // Clue mode has no typing position to show.
    if (FGridMode != xgmClue && FCurrentChar >= 1 && FCurrentChar <= FCurrentWordLength)
        view_->InvertSquare(FarrCurrentWord[FCurrentChar].Row, FarrCurrentWord[FCurrentChar].Col);
}

void TXWordGrid::MoveInWord(bool forward) {
    if (FCurrentChar < 1) return;
    // At either end of the word the position stays; it does not wrap or pass to another word.
    if (forward ? FCurrentChar < FCurrentWordLength : FCurrentChar >= 2) {
        view_->InvertSquare(FarrCurrentWord[FCurrentChar].Row, FarrCurrentWord[FCurrentChar].Col);
        FCurrentChar += forward ? 1 : -1;
        view_->InvertSquare(FarrCurrentWord[FCurrentChar].Row, FarrCurrentWord[FCurrentChar].Col);
    }
}

void TXWordGrid::EnterLetter(char c) {
    if (FCurrentChar == 0) return;
    const TSquarePos sq = FarrCurrentWord[FCurrentChar];
    // A blank in solution mode makes the square black, which cuts the word, so the word is sought
    // again from the next square. In a word of five with the second square current, squares 3 to 5
    // become the new word, with its first square current. At the last square there is nowhere to
    // move, and FindWordAt clears the selection on the black square.
    if (FGridMode == xgmSolution && c == ' ') {
        ToggleBlackSquare(sq.Row, sq.Col);
        MoveInWord(true);
        const TSquarePos now = FarrCurrentWord[FCurrentChar];
        FindWordAt(now.Row, now.Col);
        view_->Repaint();
        return;
    }
    const std::size_t i = static_cast<std::size_t>(CellIndex(sq.Row, sq.Col));
    if (FGridMode == xgmSolution && i < FCellContents.size())
        FCellContents[i] = c;
    else if (FGridMode == xgmSolve && i < FSolveContents.size())
        FSolveContents[i] = c;
    else
        return;
    view_->DrawSquare(sq.Row, sq.Col);
    view_->RedrawCellNumbers();
    MoveInWord(true);
}

void TXWordGrid::DeleteLetter() {
    if (FCurrentChar == 0) return;
    const TSquarePos sq = FarrCurrentWord[FCurrentChar];
    const std::size_t i = static_cast<std::size_t>(CellIndex(sq.Row, sq.Col));
    if (FGridMode == xgmSolution && i < FCellContents.size())
        FCellContents[i] = '0';
    else if (FGridMode == xgmSolve && i < FSolveContents.size())
        FSolveContents[i] = '0';
    else
        return;
    view_->DrawSquare(sq.Row, sq.Col);
    view_->RedrawCellNumbers();
}

void TXWordGrid::BackspaceLetter() {
    // Steps back first and then empties the square reached: from the third square the second is
    // emptied. On the first square there is no step, and that square itself is emptied.
    MoveInWord(false);
    DeleteLetter();
}

void TXWordGrid::NextWord(bool forward) {
    if (FCurrentWordLength == 0) return;
    // Hides the highlight while the word and position are still the ones it was drawn with.
    ToggleWordHighlight();
    // Taken before the search, because FindWordAt may turn FDirection when a square has a word
    // only the other way.
    const bool across = FDirection != xdrDown;
    // Forward across starts from the word's last square, or the next square would find the same
    // word again. Down words are sought from the first square, as the next one may start further
    // along the same row.
    TSquarePos sq = (forward && across) ? FarrCurrentWord[FCurrentWordLength] : FarrCurrentWord[1];
    // Every square is tried at most once; a grid without a word ends with
    // no current word.
    bool found = false;
    for (int tries = 0; tries < FRows * FCols && !found; ++tries) {
        if (forward) {
            // Reading order with wrap: after the last column comes column 1 of the next row, after
            // the last square the first. Going back is the mirror of it.
            if (++sq.Col > FCols) {
                sq.Col = 1;
                if (++sq.Row > FRows) sq.Row = 1;
            }
        } else {
            if (--sq.Col < 1) {
                sq.Col = FCols;
                if (--sq.Row < 1) sq.Row = FRows;
            }
        }
        FindWordAt(sq.Row, sq.Col);
        if (FCurrentWordLength == 0) continue;
        if (across) {
            found = true;
        } else {
            // Nearly any square of a row may lie in some down word, so while going down a square
            // counts only if the word found begins there. Across, a hit anywhere in the word will
            // do.
            const TSquarePos first = FarrCurrentWord[1];
            found = first.Row == sq.Row && first.Col == sq.Col;
        }
    }
    if (!found) {
        ClearCurrentWordSelection();
        return;
    }
    // Going back reaches an across word at its last square, so the position is set to the first
    // here.
    FCurrentChar = 1;
    ToggleWordHighlight();
    if (FGridMode == xgmClue) EditClue();
}

void TXWordGrid::MouseUp(TMouseButton button, bool shift, int row, int col) {
    if (!InGrid(row, col)) return;
    if (button == TMouseButton::Middle) return;
    if (button == TMouseButton::Right) {
        if (FGridMode == xgmSkeleton) return;
        const bool wasAcross = FDirection != xdrDown;
        // Must come before the length is set to 0, since ToggleWordHighlight does nothing without
        // a current word.
        if (FGridMode == xgmSolution || FGridMode == xgmSolve) ToggleWordHighlight();
        FCurrentWordLength = 0;
        FCurrentChar = 0;
        SetCursorDirection(wasAcross ? crDown : crAcross);
        return;
    }
    switch (FGridMode) {
        case xgmSkeleton:
            ToggleBlackSquare(row, col);
            break;
        case xgmSolution:
        case xgmSolve:
            if (FGridMode == xgmSolution && shift) {
                ToggleWordHighlight();
                ToggleBlackSquare(row, col);
                // If the clicked square turned black, the position moves on one square, which
                // takes it off that square if it stood there. The word is then sought again, as
                // the toggle may have cut or lengthened it.
                if (Cell(row, col) == '1') MoveInWord(true);
                if (FCurrentChar >= 1) {
                    const TSquarePos now = FarrCurrentWord[FCurrentChar];
                    FindWordAt(now.Row, now.Col);
                }
                view_->Repaint();
                break;
            }
            ToggleWordHighlight();
            FindWordAt(row, col);
            ToggleWordHighlight();
            if (FGridMode == xgmSolve && AfterClueChange) AfterClueChange(FAcrossClues, FDownClues);
            // A word is suggested only with a dictionary set, the option for this mode on, and the
            // click on the first square of the word found.
            if (!FDictionary.empty() && FCurrentWordLength > 0 &&
                ((FGridMode == xgmSolution && (FSuggestionModes & smSolution)) ||
                 (FGridMode == xgmSolve && (FSuggestionModes & smSolve))) &&
                FarrCurrentWord[1].Row == row && FarrCurrentWord[1].Col == col)
                SuggestWord(FGridMode == xgmSolve);
            break;
        case xgmClue:
            FindWordAt(row, col);
            if (FCurrentWordLength > 0) {
                ToggleWordHighlight();
                EditClue();
            }
            if (AfterClueChange) AfterClueChange(FAcrossClues, FDownClues);
            break;
    }
}

void TXWordGrid::GridKeyPress(TGridKey key, bool shift, char letter) {
    switch (key) {
        case TGridKey::Backspace:
            BackspaceLetter();
            FModified = true;
            break;
        case TGridKey::Tab:
            NextWord(!shift);
            break;
        case TGridKey::Enter:
            NextWord(true);
            break;
        case TGridKey::Space:
            if (FGridMode == xgmSolution) {
                EnterLetter(' ');
                FModified = true;
            }
            break;
        case TGridKey::Left:
            // Arrow keys act only along the typing direction; the other two are ignored and do not
            // turn it.
            if (FDirection == xdrAcross) MoveInWord(false);
            break;
        case TGridKey::Up:
            if (FDirection == xdrDown) MoveInWord(false);
            break;
        case TGridKey::Right:
            if (FDirection == xdrAcross) MoveInWord(true);
            break;
        case TGridKey::Down:
            if (FDirection == xdrDown) MoveInWord(true);
            break;
        case TGridKey::Delete:
            DeleteLetter();
            FModified = true;
            break;
        case TGridKey::Letter:
            if (IsLetter(letter)) {
                // Letters go in as capitals, since a small letter in the solution stands for a
                // word with a clue.
                EnterLetter(UpperCaseLetter(letter));
                FModified = true;
            }
            break;
        case TGridKey::Other:
            break;
    }
}

// ---------------------------------------------------------------- clues

void TXWordGrid::FillClueDialog(TClueDialog& dialog) {
    // Kept in a member because StoreClue writes to this entry after the dialog closes.
    FClueIndex = GetClueIndex();
    const auto& list = FCurrentDirection == xdrDown ? FDownWords : FAcrossWords;
    TWordEntry e;
    if (FClueIndex < 0 || !ParseEntry(list[static_cast<std::size_t>(FClueIndex)], e)) {
        dialog = TClueDialog{};
        return;
    }
    std::string word = UpperCaseAscii(e.Word), enumeration;
    WordEnumeration(word, enumeration);
    dialog.Clue = e.Clue;
    dialog.Word = word;
    dialog.Prompt = "Enter a clue for " + e.Number + (FCurrentDirection == xdrDown ? " Down (" : " Across (") +
                    std::to_string(e.Length) + " letters)";
    dialog.CaretAtEnd = false;
    // The enumeration is offered only where there is no clue yet, so an existing clue is not
    // overwritten.
    if (FAutoClueWordLength && dialog.Clue.empty())
        dialog.Clue = enumeration;
    else if (!FAutoClueWordLength)
        dialog.CaretAtEnd = true;
}

void TXWordGrid::StoreClue(const std::string& text) {
    FModified = true;
    auto& list = FCurrentDirection == xdrDown ? FDownWords : FAcrossWords;
    if (FClueIndex < 0 || static_cast<std::size_t>(FClueIndex) >= list.size()) return;
    std::string& entry = list[static_cast<std::size_t>(FClueIndex)];
    TWordEntry e;
    if (!ParseEntry(entry, e)) return;
    // The fixed part has 14 characters besides the word: "012|03|01|04|" is 13, and the bar after
    // the word makes 14. With a word of four letters the first 18 are kept and the old clue after
    // them is replaced.
    entry = entry.substr(0, static_cast<std::size_t>(14 + e.Length)) + text;
    // Marks the word in the grid by case: small with a clue, capitals when the clue is emptied.
    // The current word must still be the one FClueIndex was taken from.
    for (int i = 1; i <= FCurrentWordLength; ++i) {
        char& c = FCellContents[static_cast<std::size_t>(CellIndex(FarrCurrentWord[i].Row, FarrCurrentWord[i].Col))];
        c = text.empty() ? UpperCaseLetter(c) : LowerCaseLetter(c);
    }
    BuildClueLists();
}

// Expects the current word to be highlighted by the caller, hides it at the end and clears the
// selection.
void TXWordGrid::EditClue() {
    if (!view_->IsEnabled()) return;
    if (GetClueIndex() < 0) return;
    TClueDialog dialog;
    FillClueDialog(dialog);
    dialog.ShowChange = !FDictionary.empty();
    TClueResult result = view_->EditClueDialog(dialog);
    // After a change of word the dialog is filled anew, as the entry may hold another word.
    // ShowChange is carried over, because FillClueDialog resets the whole dialog when it finds no
    // entry.
    while (result == TClueResult::Change) {
        SuggestWord(false);
        const bool showChange = dialog.ShowChange;
        FillClueDialog(dialog);
        dialog.ShowChange = showChange;
        result = view_->EditClueDialog(dialog);
    }
    // Any other result leaves the old clue as it was.
    if (result == TClueResult::OK) StoreClue(dialog.Clue);
    ToggleWordHighlight();
    ClearCurrentWordSelection();
    view_->Repaint();
}

}  // namespace xword
