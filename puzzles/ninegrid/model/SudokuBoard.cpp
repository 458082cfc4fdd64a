/*
 * Applies key, mouse and command input to the sudoku grids and turns the shown grid into text to
 * be spoken. The grid mode decides the target: while the puzzle is edited, input goes to the
 * original and AfterChange copies that over the game in progress; while playing, PushUndo saves
 * the game before it is altered. Undo and BackstepOverErrors pop those copies, newest first. The
 * readouts go through Shown(), so they follow the mode, whereas HasErrors and CheckCompletedGrid
 * look at the game in progress whatever the mode is.
 */
#include "SudokuBoard.h"

#include "SudokuGenerator.h"

#include <algorithm>

namespace ninegrid {

// Makes exactly one character by counting up from '0', so the digit must lie in 0 to 9.
std::string DigitText(int digit) { return std::string(1, static_cast<char>('0' + digit)); }

namespace {

// Toggles digit d in an ascending digit string; true when it was added.
bool ToggleMark(TCellData& cell, int d) {
    // Works on a copy of the text. With 137 in the cell, toggling 5 appends it to give 1375 and
    // sorts that to 1357, while toggling 3 leaves 17. GridRecordValid accepts pencil cells only in
    // this ascending order, so the sort matters for saved games too.
    std::string v(cell.Value());
    const char ch = static_cast<char>('0' + d);
    const auto at = v.find(ch);
    if (at != std::string::npos) {
        v.erase(at, 1);
        cell.SetValue(v);
        return false;
    }
    v += ch;
    std::sort(v.begin(), v.end());
    cell.SetValue(v);
    return true;
}

const char* UnitName(Unit u) { return u == Unit::Box ? "box" : u == Unit::Column ? "column" : "row"; }

}  // namespace

SudokuBoard::SudokuBoard() {
    ClearGridData(Original);
    ClearGridData(InProgress);
    ClearGridData(Solution);
}

void SudokuBoard::SetCurrentGridMode(TGridMode mode) {
    // Tested before Mode is replaced, because it needs the mode being left. A game that already
    // holds something is kept, not overwritten.
    if (Mode == gm_Original && IsGridEmpty(InProgress)) InProgress = Original;
    PreviousMode = Mode;
    Mode = mode;
    Pen = pm_Big;
}

void SudokuBoard::ClearGrid(TGridData& grid) {
    ClearGridData(grid, cm_PenOriginal);
    Modified = false;
}

void SudokuBoard::PushUndo() {
    // Each entry is a copy of the whole grid, so undoing is a plain assignment. Call this before a
    // change, or the saved state will already contain it.
    UndoList.push_back(InProgress);
    Modified = true;
}

// Fixes the digit in the game in progress, whatever Mode is, and strikes it from the open cells of
// the same row, column and box. Cell 40, for example, is row 4, column 4. The box shares cells
// with the row and the column, so some peers are visited twice; the second visit finds the digit
// already gone.
int SudokuBoard::TouchCell(int cell, int digit) {
    TCellData& c = InProgress[cell];
    c.Mode = cm_PenInProgress;
    c.SetValue(DigitText(digit));
    const int row = cell / 9, col = cell % 9;
    for (const auto& unit : {RowCells(row), ColumnCells(col), BoxCellsAt(row, col)})
        for (int other : unit) {
            TCellData& o = InProgress[other];
            // Fixed peers are passed over, so one that clashes with the new digit keeps its value.
            if (other == cell || !o.IsOpen()) continue;
            o.SetValue(RemoveDigits(o.Value(), DigitText(digit)));
        }
    return digit;
}

void SudokuBoard::AfterChange() {
    // While editing, the game in progress is replaced by the puzzle after each change, so earlier
    // entries in it do not survive.
    if (Mode == gm_Original) InProgress = Original;
    Modified = true;
}

EntryResult SudokuBoard::Finish() {
    EntryResult r;
    // Filling all cells in the editor does not count as completing a game.
    r.complete = Mode == gm_InProgress && IsGridSolved(InProgress);
    return r;
}

EntryResult SudokuBoard::EnterDigit(int d, bool shift) {
    const int cell = CursorCell();
    // Shift selects the small pen for this one key press only; each return path below sets the pen
    // back to pm_Big.
    Pen = shift ? pm_Small : pm_Big;
    if (ShowsDigit(cell) && Pen == pm_Big) {
        Pen = pm_Big;
        return {"This cell already contains a fixed number.", false};
    }
    std::string text;
    if (Mode == gm_Original) {
        Original[cell].Mode = cm_PenOriginal;
        Original[cell].SetValue(DigitText(d));
        text = "Fixed " + DigitText(d) + " inserted.";
    } else if (Mode == gm_InProgress) {
        // Saved once, ahead of both pens, so that one key press is one undo step.
        PushUndo();
        if (Pen == pm_Big) {
            TouchCell(cell, d);
            text = "Fixed " + DigitText(d) + " inserted.";
        } else if (ShowsDigit(cell)) {
            CurrentNumber = DigitText(DigitAt(cell));
            text = "This cell already contains a fixed number.";
        } else {
            TCellData& c = InProgress[cell];
            // Resets a cell that is not open to an empty pencil cell, so that the first mark
            // starts from nothing.
            if (!c.IsOpen()) c.Clear(cm_Pencil);
            text = "Pencil " + DigitText(d) + (ToggleMark(c, d) ? " inserted." : " deleted.");
        }
    } else {
        Pen = pm_Big;
        return {};
    }
    Pen = pm_Big;
    AfterChange();
    EntryResult r = Finish();
    r.text = text;
    return r;
}

std::string SudokuBoard::DeleteCell() {
    if (Mode != gm_Original && Mode != gm_InProgress) return {};
    const int cell = CursorCell();
    TCellData& c = Shown()[cell];
    // Givens are protected only while playing; in the editor the same cells can be deleted.
    if (Mode == gm_InProgress && c.Mode == cm_PenOriginal && c.IsFixed())
        return "You cannot delete an original fixed value.";
    if (Mode == gm_InProgress) PushUndo();
    std::string text;
    // Built before Clear removes the value it quotes. Deleting pencil marks clears the cell as
    // well but leaves the text empty.
    if (c.IsFixed()) text = "Fixed " + std::string(c.Value()) + " deleted.";
    c.Clear(Mode == gm_Original ? cm_PenOriginal : cm_PenInProgress);
    AfterChange();
    return text;
}

// The first matching case wins: right button, then shift to clear, then ctrl to fix a lone pencil
// mark, then the plain click. A plain click picks up the digit of a fixed cell as the current
// number, or else writes or toggles the current number.
bool SudokuBoard::MouseRelease(int cell, bool left, bool shift, bool ctrl) {
    if (cell < 0 || cell >= 81 || (Mode != gm_Original && Mode != gm_InProgress)) return false;
    const bool playing = Mode == gm_InProgress;
    if (!left) {
        if (playing) Pen = Pen == pm_Small ? pm_Big : pm_Small;
        return false;
    }
    TCellData& c = Shown()[cell];
    // CurrentNumber is text: "7" gives 7, an empty string gives 1, and the clamp keeps other first
    // characters within 1 to 9.
    const int number = std::clamp(CurrentNumber.empty() ? 1 : CurrentNumber[0] - '0', 1, 9);
    if (shift) {
        if (playing) PushUndo();
        c.Clear(playing ? cm_PenInProgress : cm_PenOriginal);
    } else if (ctrl) {
        // Ctrl needs exactly one mark: an open cell holding just 4 becomes a fixed 4, while one
        // holding 4 and 6 stays as it is.
        if (c.IsOpen() && c.Length == 1 && c.Chars[0] >= '1' && c.Chars[0] <= '9') {
            PushUndo();
            TouchCell(cell, c.Chars[0] - '0');
        }
    } else if (c.IsFixed() && Pen != pm_Small) {
        if (const int d = c.FixedDigit()) CurrentNumber = DigitText(d);
    } else if (!playing) {
        c.Mode = cm_PenOriginal;
        c.SetValue(DigitText(number));
    } else {
        PushUndo();
        if (Pen == pm_Big) {
            TouchCell(cell, number);
        } else if (c.IsFixed()) {
            if (const int d = c.FixedDigit()) CurrentNumber = DigitText(d);
        } else {
            if (!c.IsOpen()) c.Clear(cm_Pencil);
            ToggleMark(c, number);
        }
    }
    AfterChange();
    return Finish().complete;
}

UndoResult SudokuBoard::Undo() {
    if (Mode != gm_InProgress) return UndoResult::NotPlaying;
    if (UndoList.empty()) return UndoResult::Empty;
    InProgress = UndoList.back();
    UndoList.pop_back();
    return UndoResult::Undone;
}

// Pops saved grids until no entered digit disagrees with the solution, so correct entries made
// after a mistake are undone along with it. If the list runs out first, the grid stays at the
// oldest saved state.
BackstepResult SudokuBoard::BackstepOverErrors() {
    if (Mode != gm_InProgress) return BackstepResult::NotPlaying;
    bool undone = false;
    for (;;) {
        if (!HasErrors()) return undone ? BackstepResult::Backstepped : BackstepResult::NoErrors;
        if (UndoList.empty()) return BackstepResult::NotEnough;
        InProgress = UndoList.back();
        UndoList.pop_back();
        undone = true;
    }
}

void SudokuBoard::RestartPuzzle() {
    InProgress = Original;
    Modified = true;
    AllPencilMarks = false;  // the marks went with the entries
    ClearUndoList();
}

void SudokuBoard::InsertAllPencilMarks() {
    PushUndo();
    AllPencilMarks = true;
    FillAllCandidates(InProgress);
}

bool SudokuBoard::HasErrors() const {
    for (int i = 0; i < 81; ++i) {
        const TCellData& c = InProgress[i];
        // Only digits entered during play are compared; givens and pencil marks are ignored.
        // Against an empty solution, an entered digit counts as different.
        if (c.Mode == cm_PenInProgress && c.IsFixed() && c.Value() != Solution[i].Value()) return true;
    }
    return false;
}

bool SudokuBoard::CheckCompletedGrid() {
    for (int i = 0; i < 81; ++i) {
        TCellData& c = InProgress[i];
        if (!c.IsFixed()) return false;
        const int d = c.FixedDigit();
        const TCellData kept = c;
        // Empties the cell for a moment so that its own digit is not taken for a clash. The
        // restore comes before the result is acted on, so an early return leaves the grid intact.
        c.Length = 0;
        const bool legal = d != 0 && IsDigitLegal(InProgress, d, i / 9, i % 9);
        c = kept;
        if (!legal) return false;
    }
    // A puzzle without a stored solution gets one here, which HasErrors can compare against from
    // then on.
    if (IsGridEmpty(Solution)) CopyValues(InProgress, Solution);
    return true;
}

int SudokuBoard::FixedCellCount() const {
    return static_cast<int>(std::count_if(InProgress.begin(), InProgress.end(),
                                          [](const TCellData& c) { return c.IsFixed(); }));
}

HintResult SudokuBoard::Hint(TSudokuSolver& solver) {
    PushUndo();
    const TGridData snapshot = InProgress;
    HintResult r;
    // Tries the techniques of the difficulty first, then all of them. The snapshot is put back
    // before each pass, as a failed one may have altered the grid, and the solver is handed the
    // cursor position again. An empty mask is skipped.
    for (const TTechniqueMask mask : {TechniqueMaskForDifficulty(Difficulty), AllTechniques}) {
        InProgress = snapshot;
        solver.StepRow = CurrentRow;
        solver.StepCol = CurrentCol;
        if (mask != 0 && solver.SolvePuzzle(InProgress, mask, true)) {
            r.found = true;
            break;
        }
    }
    // The step is only described: the grid returns to its state before it.
    InProgress = snapshot;
    // Takes off the copy pushed at the start, so the undo list ends as it began and a hint is not
    // an undo step.
    UndoList.pop_back();
    if (r.found) {
        // The clamp keeps the cursor on the board, since CursorCell turns these two values into an
        // array index.
        CurrentRow = std::clamp<int>(solver.StepRow, 0, 8);
        CurrentCol = std::clamp<int>(solver.StepCol, 0, 8);
        r.text = solver.StepText();
    } else {
        r.text = "From this position, the puzzle is not solvable.";
    }
    return r;
}

std::string SudokuBoard::CellWithPositionText() const {
    const int cell = CursorCell();
    std::string s = ShowsDigit(cell) ? std::string(Shown()[cell].Value()) + ". " : "Blank. ";
    // Positions are held from 0 and spoken from 1: row 4, column 7 is read as "Row 5, column 8".
    return s + "Row " + std::to_string(CurrentRow + 1) + ", column " + std::to_string(CurrentCol + 1) + ", box " +
           std::to_string(BoxOfCell(cell) + 1) + ".";
}

std::string SudokuBoard::PencilMarksText() const {
    const TCellData& c = Shown()[CursorCell()];
    if (c.IsOpen() && c.Length > 0) {
        std::string s = "Pencil ";
        const std::string_view v = c.Value();
        for (std::size_t i = 0; i < v.size(); ++i) {
            s += v[i];
            s += i + 1 < v.size() ? ", " : ".";
        }
        return s;
    }
    if (c.IsFixed()) return "Fixed " + std::string(c.Value());
    return "No pencil marks.";
}

std::string SudokuBoard::ValidNumbersText() const {
    if (ShowsDigit(CursorCell())) return {};
    std::string s;
    for (int d = 1; d <= 9; ++d)
        if (IsDigitLegal(Shown(), d, CurrentRow, CurrentCol)) s += DigitText(d) + ". ";
    return s.empty() ? "No number is valid in this cell." : "Valid, " + s;
}

// With allCells the cells are read in the order of the unit, blanks included. Otherwise the digits
// are sorted and the blanks counted, so a row holding 9, 2 and 5 gives "6 blanks. In row, 2. 5. 9.
// ".
std::string SudokuBoard::UnitText(Unit unit, bool allCells) const {
    const UnitCells cells = unit == Unit::Box      ? BoxCellsAt(CurrentRow, CurrentCol)
                            : unit == Unit::Column ? ColumnCells(CurrentCol)
                                                   : RowCells(CurrentRow);
    const std::string name = UnitName(unit);
    std::string head = "In " + name + ", ";
    if (allCells) {
        for (int cell : cells) head += ShowsDigit(cell) ? std::string(Shown()[cell].Value()) + ". " : "Blank. ";
        return head;
    }
    std::vector<std::string> digits;
    int blanks = 0;
    for (int cell : cells) {
        if (ShowsDigit(cell))
            digits.emplace_back(Shown()[cell].Value());
        else
            ++blanks;
    }
    std::sort(digits.begin(), digits.end());
    if (digits.empty()) return "The " + name + " is empty.";
    if (blanks == 0) {
        std::string cap = name;
        cap[0] = static_cast<char>(cap[0] - 'a' + 'A');
        return cap + " is complete.";
    }
    std::string s = std::to_string(blanks) + " blanks. " + head;
    for (const auto& d : digits) s += d + ". ";
    return s;
}

int SudokuBoard::FirstNakedSingle() const {
    for (int cell = 0; cell < 81; ++cell) {
        if (ShowsDigit(cell)) continue;
        // Candidates are counted afresh with IsDigitLegal, not read from the pencil marks, so the
        // answer does not depend on what the player has noted.
        int count = 0;
        for (int d = 1; d <= 9; ++d)
            if (IsDigitLegal(Shown(), d, cell / 9, cell % 9)) ++count;
        if (count == 1) return cell;
    }
    return -1;
}

}  // namespace ninegrid
