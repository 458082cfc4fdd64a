// The state and the operations of the sudoku board that the grid control
// shows: the three grids (the puzzle as set, the game in progress and the
// solution), the grid mode, the cursor, the pen, the undo list and the
// checks. Plain C++: the grid control (a Qt widget) draws the grid of the
// current mode and speaks what these operations return.
//
// The grid records are the truth: every operation leaves the record of the
// current mode equal to what the cells show, so a hint, F4 or an export
// after any operation sees exactly the board.
#pragma once

#include "SudokuGrid.h"
#include "SudokuSolver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ninegrid {

enum TGridMode : std::uint8_t {
    gm_None = 0,        // no puzzle in use
    gm_Original = 1,    // editing the puzzle as set
    gm_InProgress = 2,  // playing
    gm_Solution = 3,    // never switched to by the program
};

enum TPenMode : std::uint8_t { pm_None = 0, pm_Big = 1, pm_Small = 2 };

enum class Unit { Box, Column, Row };

struct EntryResult {
    std::string text;       // what to say (SayText)
    bool complete = false;  // playing, and all 81 cells are now fixed
};

enum class UndoResult { NotPlaying, Empty, Undone };

enum class BackstepResult {
    NotPlaying,  // nothing said, counts as success
    NoErrors,    // "The grid has no errors to backstep over."
    Backstepped, // "Your game has been backstepped over all the errors."
    NotEnough,   // "There is not enough backstep information ..." (failure)
};

struct HintResult {
    bool found = false;
    std::string text;  // the step's text, or "From this position, the puzzle is not solvable."
};

class SudokuBoard {
public:
    TGridData Original{};
    TGridData InProgress{};
    TGridData Solution{};
    std::int32_t Difficulty = 0;
    bool AllPencilMarks = false;

    TGridMode Mode = gm_None;
    TGridMode PreviousMode = gm_None;
    TPenMode Pen = pm_Big;
    int CurrentRow = 0;
    int CurrentCol = 0;
    std::string CurrentNumber = "1";
    bool Modified = false;
    bool PuzzleSolved = false;
    bool RandomGenerationInProgress = false;
    std::vector<TGridData> UndoList;

    SudokuBoard();

    // The grid the cells show: the original while editing, else the game
    // in progress.
    TGridData& Shown() { return Mode == gm_Original ? Original : InProgress; }
    const TGridData& Shown() const { return Mode == gm_Original ? Original : InProgress; }
    int CursorCell() const { return CurrentRow * 9 + CurrentCol; }
    bool Editing() const { return Mode == gm_Original; }
    bool Playing() const { return Mode == gm_InProgress; }

    // Leaving editing with an empty in-progress grid copies the whole
    // original into it first; the pen returns to pm_Big.
    void SetCurrentGridMode(TGridMode mode);
    // Every cell empty with mode cm_PenOriginal; clears Modified.
    void ClearGrid(TGridData& grid);
    void ClearUndoList() { UndoList.clear(); }
    void PushUndo();

    // The digit keys and Shift+digit on the cursor cell.
    EntryResult EnterDigit(int digit, bool shift);
    // Delete: the text to say ("" when nothing is said).
    std::string DeleteCell();
    // A mouse button released on a cell (left: shift / ctrl as held; right
    // switches the pen while playing). True when the game is now complete.
    bool MouseRelease(int cell, bool left, bool shift, bool ctrl);

    UndoResult Undo();
    BackstepResult BackstepOverErrors();
    // The in-progress grid becomes the original again; undo list cleared.
    void RestartPuzzle();
    // Shift+P.
    void InsertAllPencilMarks();

    // An entered digit that differs from the solution.
    bool HasErrors() const;
    // Every cell fixed and legal; then an empty solution takes the grid.
    bool CheckCompletedGrid();
    // Number of fixed cells of the in-progress grid (F4).
    int FixedCellCount() const;

    // One solver step on the player's pencil marks, with the difficulty's
    // techniques and, when they find nothing, with all of them; the grid is
    // left as it was and the cursor moves to the step.
    HintResult Hint(TSudokuSolver& solver);

    // ---- readouts of the shown grid ----
    int DigitAt(int cell) const { return Shown()[cell].FixedDigit(); }
    bool ShowsDigit(int cell) const { return Shown()[cell].IsFixed(); }
    // "Blank. " or "5. ", then "Row 1, column 1, box 1."
    std::string CellWithPositionText() const;
    // "Pencil 1, 3, 7.", "Fixed 5" or "No pencil marks."
    std::string PencilMarksText() const;
    // V: "Valid, 2. 6. " / "No number is valid in this cell." / "" when the
    // cell is fixed (the caller says "This cell has already been fixed. ").
    std::string ValidNumbersText() const;
    // B, C, R: the fixed digits and blanks (plain) or every cell (Shift).
    std::string UnitText(Unit unit, bool allCells) const;
    // X: the first cell in row order with exactly one possible digit;
    // -1 when there is none.
    int FirstNakedSingle() const;

private:
    int TouchCell(int cell, int digit);  // entry with peers' marks removed
    void AfterChange();
    EntryResult Finish();
};

// "1 star" for the rating text, "Fixed " + digit etc. share these.
std::string DigitText(int digit);

}  // namespace ninegrid
