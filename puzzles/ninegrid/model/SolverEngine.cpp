/*
 * Solves a sudoku board with pencil-and-paper techniques on nine-bit candidate sets, and counts
 * solutions by brute force. Load or LoadFilled fills a Board from a grid, SolverEngine::Run
 * changes it technique by technique, and Store writes the changed cells back. After a success Run
 * starts again from the front of TechniqueOrder, so an earlier technique gets its chance before a
 * later one. The searches share the board, the step description, the counters and two flags for
 * emptied cells, which Run reads after a technique returns. CountSolutions works on its own copy
 * of the candidates and leaves the board as it was.
 */
#include "SolverEngine.h"

#include <bit>

namespace ninegrid::detail {

namespace {

// Lookup tables of cell indexes 0..80, so that searches can walk a row, column or box with the
// same loop. A peers list holds 27 entries with repeats: the cell itself appears three times, and
// box cells in its row or column appear twice. Users must therefore tolerate visiting a cell
// again.
struct Tables {
    int unit[27][9];   // rows 0..8, columns 9..17, boxes 18..26
    int peers[81][27]; // the cell's row, then its column, then its box
    Tables() {
        for (int i = 0; i < 9; ++i) {
            const auto r = RowCells(i), c = ColumnCells(i), b = BoxCells(i);
            for (int k = 0; k < 9; ++k) {
                unit[i][k] = r[k];
                unit[9 + i][k] = c[k];
                unit[18 + i][k] = b[k];
            }
        }
        for (int cell = 0; cell < 81; ++cell) {
            const int* r = unit[cell / 9];
            const int* c = unit[9 + cell % 9];
            const int* b = unit[18 + BoxOfCell(cell)];
            for (int k = 0; k < 9; ++k) {
                peers[cell][k] = r[k];
                peers[cell][9 + k] = c[k];
                peers[cell][18 + k] = b[k];
            }
        }
    }
};

const Tables& T() {
    // Built on the first call and shared by all later ones; the language guarantees a single
    // initialisation.
    static const Tables tables;
    return tables;
}

inline int Count(DigitSet s) { return std::popcount(static_cast<unsigned>(s)); }
// Gives the index of the lowest set bit, so a digit is this plus 1, while a position in a unit is
// the index itself. The set must not be empty: for 0 the result is the width of the type, not a
// usable index.
inline int Lowest(unsigned s) { return std::countr_zero(s); }

// Characters other than 1 to 9 are skipped and a repeated digit sets the same bit again: "2215"
// gives bits 0, 1 and 4, which is 0x13.
DigitSet DigitsOf(std::string_view value) {
    DigitSet s = 0;
    for (char ch : value)
        if (ch >= '1' && ch <= '9') s |= DigitBit(ch - '0');
    return s;
}

std::string DigitString(DigitSet s) {
    std::string out;
    for (int d = 1; d <= 9; ++d)
        if (s & DigitBit(d)) out += static_cast<char>('0' + d);
    return out;
}

const char* const UnitNames[3] = {"row", "column", "box"};

const char* TechniqueName(int t) {
    switch (t) {
        case st_NakedPairs: return "Naked pairs";
        case st_NakedTriples: return "Naked triples";
        case st_NakedQuads: return "Naked quads";
        case st_HiddenPairs: return "Hidden pairs";
        case st_HiddenTriples: return "Hidden triples";
        case st_HiddenQuads: return "Hidden quads";
        default: return "";
    }
}

}  // namespace

// ---------------------------------------------------------------- board

void Board::Load(const TGridData& grid) {
    // Clearing cand and digit first keeps the rule that an open cell has no digit and a fixed cell
    // no candidates, even when the Board is loaded a second time.
    for (int i = 0; i < 81; ++i) {
        const TCellData& c = grid[i];
        cand[i] = 0;
        digit[i] = 0;
        if (c.IsOpen()) {
            kind[i] = ck_Open;
            cand[i] = DigitsOf(c.Value());
        } else if (c.IsFixed()) {
            kind[i] = ck_Fixed;
            digit[i] = static_cast<std::uint8_t>(c.FixedDigit());
        } else {
            kind[i] = ck_Other;
        }
    }
}

// Needs two passes: a blank's candidates depend on givens that may come later in the grid, so the
// used digits of all 27 units are collected first. Marks already in an open cell are ignored. A
// blank with 1, 2 and 3 in its row, 4 in its column and 5 in its box gets 6, 7, 8 and 9.
void Board::LoadFilled(const TGridData& grid) {
    DigitSet used[27] = {};
    for (int i = 0; i < 81; ++i) {
        const TCellData& c = grid[i];
        cand[i] = 0;
        digit[i] = 0;
        if (c.IsOpen() || c.Length == 0) {
            kind[i] = ck_Open;
        } else if (c.IsFixed()) {
            kind[i] = ck_Fixed;
            digit[i] = static_cast<std::uint8_t>(c.FixedDigit());
            // A fixed value that is no digit is held as 0 and must not reach DigitBit, which would
            // shift by -1.
            if (digit[i]) {
                const DigitSet b = DigitBit(digit[i]);
                used[i / 9] |= b;
                used[9 + i % 9] |= b;
                used[18 + BoxOfCell(i)] |= b;
            }
        } else {
            kind[i] = ck_Other;
        }
    }
    for (int i = 0; i < 81; ++i)
        if (kind[i] == ck_Open)
            cand[i] = AllDigits & ~(used[i / 9] | used[9 + i % 9] | used[18 + BoxOfCell(i)]);
}

// The board in before should be the one loaded from this same grid. Cells equal in kind,
// candidates and digit are skipped, so a given that the solver did not touch keeps its mode; a
// cell the solver filled becomes cm_PenInProgress and one with reduced candidates is written as
// pencil marks.
void Board::Store(TGridData& grid, const Board& before) const {
    for (int i = 0; i < 81; ++i) {
        if (kind[i] == before.kind[i] && cand[i] == before.cand[i] && digit[i] == before.digit[i]) continue;
        if (kind[i] == ck_Open) {
            grid[i].SetValue(DigitString(cand[i]));
            grid[i].Mode = cm_Pencil;
        } else if (kind[i] == ck_Fixed) {
            const char ch = static_cast<char>('0' + digit[i]);
            grid[i].SetValue(std::string_view(&ch, 1));
            grid[i].Mode = cm_PenInProgress;
        }
    }
}

// Looks at the kinds alone: it does not compare digits between cells.
bool Board::Solved() const {
    for (auto k : kind)
        if (k != ck_Fixed) return false;
    return true;
}

// ---------------------------------------------------------------- step text

std::string StepInfo::Text() const {
    switch (kind) {
        case StepKind::None: return {};
        case StepKind::Solved: return "The puzzle has been solved!";
        case StepKind::NakedSingle:
            return "Naked single in row " + std::to_string(a) + ", column " + std::to_string(b) + ".";
        case StepKind::HiddenSingle:
            return std::string("Hidden single in ") + UnitNames[unit] + " " + std::to_string(a) + ".";
        case StepKind::UnitSearch: {
            std::string text = std::string(TechniqueName(technique)) + " in " + UnitNames[unit] + " ";
            // While a is 0 the text ends after the unit's name and a space, as in "Naked pairs in
            // row "; with a = 4 it becomes "Naked pairs in row 4.".
            if (a) text += std::to_string(a) + ".";
            return text;
        }
        case StepKind::LockedLine:
            return std::string("Locked Candidates in line, ") + UnitNames[unit] + " " + std::to_string(a) + ".";
        case StepKind::LockedBox:
            return std::string("Locked Candidates in box, ") + UnitNames[unit] + " " + std::to_string(a) + ".";
        case StepKind::XWingRows: return "Exclude by X-Wing (rows)";
        case StepKind::XWingColumns: return "Exclude by X-Wing (columns)";
    }
    return {};
}

// ---------------------------------------------------------------- primitives

// Deletes the digit from an open cell that has it; the contradiction flag
// then tells whether the cell is left empty. Otherwise nothing changes.
bool SolverEngine::RemoveCandidate(int d, int cell) {
    const DigitSet b = DigitBit(d);
    if (board.kind[cell] != ck_Open || !(board.cand[cell] & b)) return false;
    board.cand[cell] &= static_cast<DigitSet>(~b);
    // Describes the latest removal only, so a later removal that leaves candidates resets it to
    // false. The line below keeps the fact in emptied_ until the next Run.
    contradiction_ = board.cand[cell] == 0;
    emptied_ |= contradiction_;
    return true;
}

// The cell must become fixed before its peers are visited, because it is in its own peer list;
// RemoveCandidate passes over cells that are not open.
void SolverEngine::PlaceDigit(int cell, int d) {
    board.kind[cell] = ck_Fixed;
    board.digit[cell] = static_cast<std::uint8_t>(d);
    board.cand[cell] = 0;
    RemoveFromPeers(cell, d);
}

// Row, then column, then box; stops at the first removal that empties a cell.
void SolverEngine::RemoveFromPeers(int cell, int d) {
    for (int p : T().peers[cell])
        if (RemoveCandidate(d, p) && contradiction_) return;
}

// ---------------------------------------------------------------- singles

bool SolverEngine::FindNakedSingle() {
    // Takes the first open cell in index order that has one candidate left. The digit is read from
    // the set before PlaceDigit clears it, and the step holds row and column counted from 1 while
    // stepRow and stepCol count from 0.
    for (int c = 0; c < 81; ++c) {
        if (board.kind[c] != ck_Open || Count(board.cand[c]) != 1) continue;
        PlaceDigit(c, Lowest(board.cand[c]) + 1);
        step = {StepKind::NakedSingle, 0, 0, static_cast<std::uint8_t>(c / 9 + 1),
                static_cast<std::uint8_t>(c % 9 + 1)};
        stepRow = c / 9;
        stepCol = c % 9;
        ++counters[st_NakedSingle];
        return true;
    }
    return false;
}

// Looks for a digit that fits in just one open cell of a unit, going through rows, then columns,
// then boxes, and places the lowest such digit of the first unit that has one.
bool SolverEngine::FindHiddenSingle() {
    for (int ui = 0; ui < 27; ++ui) {
        const int* u = T().unit[ui];
        DigitSet once = 0, twice = 0;
        for (int p = 0; p < 9; ++p) {
            if (board.kind[u[p]] != ck_Open) continue;
            // The digits seen before must be compared before this cell's are added, or each digit
            // would count as repeated at once. With cells {1,2}, {2,3} and {2}, once ends as
            // {1,2,3} and twice as {2}, so exact is {1,3} and digit 1 is placed.
            twice |= once & board.cand[u[p]];
            once |= board.cand[u[p]];
        }
        const DigitSet exact = once & static_cast<DigitSet>(~twice);
        if (!exact) continue;
        const int d = Lowest(exact) + 1;
        for (int p = 0; p < 9; ++p) {
            const int cell = u[p];
            if (board.kind[cell] != ck_Open || !(board.cand[cell] & DigitBit(d))) continue;
            PlaceDigit(cell, d);
            RemoveFromPeers(cell, d);
            const int type = ui / 9, n = ui % 9;
            step = {StepKind::HiddenSingle, 0, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(n + 1), 0};
            SetUnitStepPosition(type, n);
            ++counters[st_HiddenSingle];
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- locked candidates

bool SolverEngine::FindLockedCandidatesInLine() {
    // When a box has its candidates for a digit on a single row or column, the digit must land
    // there inside the box, so it can go from the rest of that line. The search ends at the first
    // box and digit that remove something.
    for (int pass = 0; pass < 2; ++pass) {  // rows, then columns
        for (int box = 0; box < 9; ++box) {
            const int r0 = BoxOriginRow(box), c0 = BoxOriginColumn(box);
            for (int d = 1; d <= 9; ++d) {
                const DigitSet b = DigitBit(d);
                // Bit i stands for the i-th row (or column) of the box that still has the digit.
                // With r0 = 3, a value of 0b010 means only row 4, so digit d is deleted from row 4
                // outside the box's three columns.
                unsigned linesWith = 0;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const int cell = (r0 + i) * 9 + c0 + j;
                        if (board.kind[cell] == ck_Open && (board.cand[cell] & b))
                            linesWith |= pass == 0 ? (1u << i) : (1u << j);
                    }
                if (std::popcount(linesWith) != 1) continue;
                bool removed = false;
                if (pass == 0) {
                    const int row = r0 + Lowest(linesWith);
                    step = {StepKind::LockedLine, 0, 0, static_cast<std::uint8_t>(row + 1), 0};
                    stepRow = row;
                    stepCol = 0;
                    for (int col = 0; col < 9; ++col)
                        if ((col < c0 || col >= c0 + 3) && RemoveCandidate(d, row * 9 + col)) {
                            // Counts removals, not patterns: one locked digit that clears three
                            // cells adds 3.
                            ++counters[st_LockedCandidatesLine];
                            removed = true;
                        }
                } else {
                    const int col = c0 + Lowest(linesWith);
                    step = {StepKind::LockedLine, 0, 1, static_cast<std::uint8_t>(col + 1), 0};
                    stepRow = 0;
                    stepCol = col;
                    for (int row = 0; row < 9; ++row)
                        if ((row < r0 || row >= r0 + 3) && RemoveCandidate(d, row * 9 + col)) {
                            ++counters[st_LockedCandidatesLine];
                            removed = true;
                        }
                }
                if (removed) return true;
            }
        }
    }
    return false;
}

bool SolverEngine::FindLockedCandidatesInBox() {
    // The reverse of the line search: when a line has its candidates for a digit inside one box,
    // the digit must lie on that line, so it is deleted from the box's other cells.
    for (int pass = 0; pass < 2; ++pass) {  // rows, then columns
        for (int line = 0; line < 9; ++line) {
            for (int d = 1; d <= 9; ++d) {
                const DigitSet b = DigitBit(d);
                unsigned boxesWith = 0;
                for (int k = 0; k < 9; ++k) {
                    const int cell = pass == 0 ? line * 9 + k : k * 9 + line;
                    // Nine cells of a line fall into three boxes of three, so k / 3 names the box
                    // along the line.
                    if (board.kind[cell] == ck_Open && (board.cand[cell] & b)) boxesWith |= 1u << (k / 3);
                }
                if (std::popcount(boxesWith) != 1) continue;
                const int k = Lowest(boxesWith);
                int box;
                if (pass == 0) {
                    // Turns a place along the line into a box number, with boxes counted row by
                    // row. For row 4 with candidates only in columns 6 to 8, k is 2, the box is 3
                    // * 1 + 2 = 5, and the step position is row 4, column 6.
                    box = 3 * (line / 3) + k;
                    step = {StepKind::LockedBox, 0, 0, static_cast<std::uint8_t>(line + 1), 0};
                    stepRow = line;
                    stepCol = 3 * k;
                } else {
                    box = 3 * k + line / 3;
                    step = {StepKind::LockedBox, 0, 1, static_cast<std::uint8_t>(line + 1), 0};
                    stepRow = 3 * k;
                    stepCol = line;
                }
                bool removed = false;
                for (int cell : T().unit[18 + box]) {
                    const bool inLine = pass == 0 ? cell / 9 == line : cell % 9 == line;
                    if (!inLine && RemoveCandidate(d, cell)) {
                        ++counters[st_LockedCandidatesBox];
                        removed = true;
                    }
                }
                if (removed) return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- unit searches

bool SolverEngine::UnitTechnique(TSolvingTechnique t) {
    // Runs one pair, triple or quad search over the rows, then columns, then boxes, and stops at
    // the first unit where it succeeds. A unit that yields nothing, including a naked-set search
    // that stopped at a contradiction, just passes the turn to the next.
    for (int ui = 0; ui < 27; ++ui) {
        const int* u = T().unit[ui];
        const int type = ui / 9, n = ui % 9;
        // Must be set before the search, since SetPrefix reads it when the search records its
        // step.
        step_unit_ = static_cast<std::uint8_t>(type);
        bool ok = false;
        switch (t) {
            case st_NakedPairs: ok = NakedPairsInUnit(u); break;
            case st_HiddenPairs: ok = HiddenPairsInUnit(u); break;
            case st_NakedTriples: ok = NakedSetInUnit(u, 3, t); break;
            case st_NakedQuads: ok = NakedSetInUnit(u, 4, t); break;
            case st_HiddenTriples: ok = HiddenSetInUnit(u, 3, t); break;
            case st_HiddenQuads: ok = HiddenSetInUnit(u, 4, t); break;
            default: return false;
        }
        if (!ok) continue;
        // Replaces the description left by SetPrefix, whose unit number is still 0, with one that
        // has the number counted from 1.
        step = {StepKind::UnitSearch, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(type),
                static_cast<std::uint8_t>(n + 1), 0};
        SetUnitStepPosition(type, n);
        return true;
    }
    return false;
}

void SolverEngine::SetPrefix(TSolvingTechnique t) {
    step = {StepKind::UnitSearch, static_cast<std::uint8_t>(t), step_unit_, 0, 0};
}

// Two open cells with the same two candidates use up both digits, so these are deleted from the
// unit's other open cells. A pair that removes nothing is passed over and the scan goes on.
bool SolverEngine::NakedPairsInUnit(const int* u) {
    for (int i = 0; i < 9; ++i) {
        const int ci = u[i];
        if (board.kind[ci] != ck_Open || Count(board.cand[ci]) != 2) continue;
        const DigitSet pair = board.cand[ci];
        // Clearing the lowest bit exposes the second digit: for 0b10010 the first is 1 + 1 = 2,
        // the rest is 0b10000, and the second is 4 + 1 = 5.
        const int d1 = Lowest(pair) + 1, d2 = Lowest(pair & (pair - 1)) + 1;
        for (int j = i + 1; j < 9; ++j) {
            const int cj = u[j];
            if (board.kind[cj] != ck_Open || board.cand[cj] != pair) continue;
            bool changed = false;
            for (int k = 0; k < 9; ++k) {
                if (k == i || k == j || board.kind[u[k]] != ck_Open) continue;
                // Both removals run before the test; joined in one condition, a success with d1
                // would skip d2. A cell that loses both digits still adds only 1 to the counter.
                const bool lost1 = RemoveCandidate(d1, u[k]);
                const bool lost2 = RemoveCandidate(d2, u[k]);
                if (lost1 || lost2) {
                    ++counters[st_NakedPairs];
                    SetPrefix(st_NakedPairs);
                    changed = true;
                }
            }
            if (changed) return true;
        }
    }
    return false;
}

// Finds two digits that each have exactly two places in the unit and share them. Those two cells
// must take the two digits, so their other candidates go.
bool SolverEngine::HiddenPairsInUnit(const int* u) {
    int count[10] = {};
    for (int p = 0; p < 9; ++p)
        if (board.kind[u[p]] == ck_Open)
            for (int d = 1; d <= 9; ++d)
                if (board.cand[u[p]] & DigitBit(d)) ++count[d];
    for (int d1 = 1; d1 <= 9; ++d1) {
        if (count[d1] != 2) continue;
        for (int d2 = d1 + 1; d2 <= 9; ++d2) {
            if (count[d2] != 2) continue;
            const DigitSet both = DigitBit(d1) | DigitBit(d2);
            int found[2], n = 0;
            for (int p = 0; p < 9 && n < 2; ++p)
                if (board.kind[u[p]] == ck_Open && (board.cand[u[p]] & both) == both) found[n++] = u[p];
            if (n < 2) continue;
            // Both cells already hold just the pair, so nothing would change. Reporting success
            // here would make Run repeat the same step without end.
            if (Count(board.cand[found[0]]) <= 2 && Count(board.cand[found[1]]) <= 2) continue;
            // Can be assigned directly, because both cells are known to contain the two digits;
            // neither can end up empty, so the contradiction flag needs no update.
            board.cand[found[0]] = both;
            board.cand[found[1]] = both;
            ++counters[st_HiddenPairs];
            SetPrefix(st_HiddenPairs);
            return true;
        }
    }
    return false;
}

// Naked triples and quads: positions chosen by nested forward scans over the
// unit; the digit union only grows while the first cell stays the same.
bool SolverEngine::NakedSetInUnit(const int* u, int size, TSolvingTechnique t) {
    int chosen[4];
    for (int a = 0; a < 9; ++a) {
        // Cells that are not open count as 0 and drop out with the empty ones on the next line.
        const int n = board.kind[u[a]] == ck_Open ? Count(board.cand[u[a]]) : 0;
        if (n < 1 || n > size) continue;
        DigitSet unionSet = board.cand[u[a]];
        chosen[0] = a;
        const int r = NakedSetLevel(u, size, 1, a, chosen, unionSet, t);
        // Maps the level's three results to a bool: 1 becomes true, while 2 gives false and also
        // ends the search of this unit, so no other first cell is tried.
        if (r != 0) return r == 1;
    }
    return false;
}

// 0: nothing more at this level; 1: the search succeeded; 2: the search
// stopped at a contradiction without changing anything.
int SolverEngine::NakedSetLevel(const int* u, int size, int level, int from, int* chosen, DigitSet& unionSet,
                                TSolvingTechnique t) {
    // Starting after the previous position keeps the chosen positions ascending, so the same cells
    // are not tried in another order.
    for (int p = from + 1; p < 9; ++p) {
        const int cell = u[p];
        if (board.kind[cell] != ck_Open) continue;
        const int n = Count(board.cand[cell]);
        if (n < 1 || n > size) continue;
        const DigitSet joined = unionSet | board.cand[cell];
        if (Count(joined) > size) continue;
        unionSet = joined;
        chosen[level] = p;
        if (level + 1 < size) {
            const int r = NakedSetLevel(u, size, level + 1, p, chosen, unionSet, t);
            if (r != 0) return r;
            continue;
        }
        // The deduction needs as many digits as cells: three cells that together hold exactly
        // three digits use those digits up. With fewer digits there is no such set.
        if (Count(unionSet) != size) continue;
        bool changed = false;
        for (int q = 0; q < 9; ++q) {
            bool isChosen = false;
            for (int k = 0; k < size; ++k) isChosen |= chosen[k] == q;
            if (isChosen || board.kind[u[q]] != ck_Open) continue;
            const DigitSet before = board.cand[u[q]];
            // The reduced set is tested before it is stored, so a cell that would become empty
            // keeps its candidates. For a union of {1,2,3}, a cell with {1,2,4} is left with {4},
            // while a cell with {1,3} stops the search; the result is then 1 if an earlier cell
            // was reduced, otherwise 2.
            const DigitSet after = before & static_cast<DigitSet>(~unionSet);
            contradiction_ = after == 0;
            emptied_ |= contradiction_;
            if (contradiction_) return changed ? 1 : 2;
            if (after != before) {
                board.cand[u[q]] = after;
                ++counters[t];
                SetPrefix(t);
                changed = true;
            }
        }
        if (changed) return 1;
    }
    return 0;
}

// Looks for 3 or 4 digits whose places in the unit together cover only that many cells. Those
// cells must take these digits, so their other candidates can go.
bool SolverEngine::HiddenSetInUnit(const int* u, int size, TSolvingTechnique t) {
    unsigned place[10] = {};
    for (int d = 1; d <= 9; ++d) {
        for (int p = 0; p < 9; ++p)
            if (board.kind[u[p]] == ck_Open && (board.cand[u[p]] & DigitBit(d))) place[d] |= 1u << p;
        // A digit with more places than the set has cells cannot belong to it. Setting 0 drops it
        // from the list below, along with digits that have no place at all.
        if (std::popcount(place[d]) > size) place[d] = 0;
    }
    int digits[9], nd = 0;
    for (int d = 1; d <= 9; ++d)
        if (place[d]) digits[nd++] = d;

    bool found = false;
    // Applies one combination; true when it removed anything.
    auto apply = [&](DigitSet keep, unsigned positions) {
        // Places {0,1}, {1,2} and {0,2} join to 0b111, three positions for three digits, which
        // qualifies although no digit occupies all three cells.
        if (std::popcount(positions) != size) return false;
        bool removed = false;
        for (unsigned rest = positions; rest; rest &= rest - 1) {
            const int cell = u[Lowest(rest)];
            for (int d = 1; d <= 9; ++d)
                if (!(keep & DigitBit(d)) && RemoveCandidate(d, cell)) removed = true;
        }
        if (removed) {
            // Adds 1 for the whole combination, however many candidates it deletes; the naked
            // searches count each reduced cell instead.
            ++counters[t];
            SetPrefix(t);
        }
        return removed;
    };
    for (int i = 0; i < nd; ++i)
        for (int j = i + 1; j < nd; ++j)
            for (int k = j + 1; k < nd; ++k) {
                const int d1 = digits[i], d2 = digits[j], d3 = digits[k];
                const DigitSet keep3 = DigitBit(d1) | DigitBit(d2) | DigitBit(d3);
                const unsigned places3 = place[d1] | place[d2] | place[d3];
                // A triple search returns at the first combination that removes something. A quad
                // search goes through the remaining combinations and remembers success in found,
                // so one call can apply several. The place masks stay as they were before the
                // first removal.
                if (size == 3) {
                    if (apply(keep3, places3)) return true;
                    continue;
                }
                for (int l = k + 1; l < nd; ++l) {
                    const int d4 = digits[l];
                    if (apply(keep3 | DigitBit(d4), places3 | place[d4])) found = true;
                }
            }
    return found;
}

// ---------------------------------------------------------------- X-wing

bool SolverEngine::FindXWing() {
    // When a digit has the same two places in two parallel lines, it takes one of them in each
    // line and so fills both crossing lines. It can then be deleted from those crossing lines
    // everywhere else.
    for (int pass = 0; pass < 2; ++pass) {  // rows, then columns
        // cellAt(line, k): the k-th cell of a row (pass 0) or a column (pass 1)
        auto cellAt = [pass](int line, int k) { return pass == 0 ? line * 9 + k : k * 9 + line; };
        auto placesOf = [&](int line, DigitSet b) {
            unsigned places = 0;
            for (int k = 0; k < 9; ++k) {
                const int cell = cellAt(line, k);
                if (board.kind[cell] == ck_Open && (board.cand[cell] & b)) places |= 1u << k;
            }
            return places;
        };
        // Stops at 7 because a second line must follow, and each pair of lines is looked at once
        // per digit in a pass.
        for (int l1 = 0; l1 < 8; ++l1) {
            for (int d = 1; d <= 9; ++d) {
                const DigitSet b = DigitBit(d);
                const unsigned places = placesOf(l1, b);
                if (std::popcount(places) != 2) continue;
                const int k1 = Lowest(places), k2 = Lowest(places & (places - 1));
                for (int l2 = l1 + 1; l2 < 9; ++l2) {
                    // Equal masks mean the same two places. A digit in columns 2 and 7 of rows 1
                    // and 5 gives 0b10000100 for both rows, so it is deleted from columns 2 and 7
                    // in the other seven rows.
                    if (placesOf(l2, b) != places) continue;
                    bool changed = false;
                    for (int k : {k1, k2}) {
                        for (int other = 0; other < 9; ++other) {
                            if (other == l1 || other == l2) continue;
                            // rows: columns k1 and k2 outside the two rows;
                            // columns: rows k1 and k2 outside the two columns
                            const int target = pass == 0 ? other * 9 + k : k * 9 + other;
                            if (board.kind[target] != ck_Open) continue;
                            const DigitSet before = board.cand[target];
                            const DigitSet after = before & static_cast<DigitSet>(~b);
                            contradiction_ = after == 0;
                            emptied_ |= contradiction_;
                            // Leaves before the cell is written, so the cell that would be emptied
                            // keeps its candidate. The result is true only if this pattern had
                            // already reduced another cell.
                            if (contradiction_) return changed;
                            if (after != before) {
                                board.cand[target] = after;
                                ++counters[st_XWing];
                                step = {pass == 0 ? StepKind::XWingRows : StepKind::XWingColumns, 0, 0, 0, 0};
                                changed = true;
                            }
                        }
                    }
                    if (changed) return true;
                }
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- driver

bool SolverEngine::Apply(TSolvingTechnique t) {
    // Makes one attempt at one technique and tells whether it changed the board. The flags and
    // counters are not reset here; Run does that at its start.
    switch (t) {
        case st_NakedSingle: return FindNakedSingle();
        case st_HiddenSingle: return FindHiddenSingle();
        case st_LockedCandidatesLine: return FindLockedCandidatesInLine();
        case st_LockedCandidatesBox: return FindLockedCandidatesInBox();
        case st_XWing: return FindXWing();
        case st_Reserved: return false;
        default: return UnitTechnique(t);
    }
}

// The step position of a unit: its first cell for a row or a column, the
// top-left cell for a box (type 0 row, 1 column, 2 box; n counted from 0).
void SolverEngine::SetUnitStepPosition(int type, int n) {
    if (type == 0) {
        stepRow = n;
        stepCol = 0;
    } else if (type == 1) {
        stepRow = 0;
        stepCol = n;
    } else {
        stepRow = BoxOriginRow(n);
        stepCol = BoxOriginColumn(n);
    }
}

// With stepOnly, returns true after one successful technique that left no contradiction, and false
// if none applies, even on a full board. Otherwise it repeats until nothing applies and returns
// whether every cell is fixed. The loop ends because a successful technique fixes a cell or
// deletes a candidate, and neither is undone.
bool SolverEngine::Run(TTechniqueMask mask, bool stepOnly, const std::function<void()>* onPass,
                       const Shortcuts& shortcuts) {
    contradiction_ = false;
    emptied_ = false;
    counters.fill(0);
    bool uniqueChecked = !shortcuts.checkUnique;
    unsigned used = 0;
    for (;;) {
        if (onPass && *onPass) (*onPass)();
        bool applied = false;
        for (TSolvingTechnique t : TechniqueOrder) {
            if (!(mask & TechniqueBit(t))) continue;
            // The check runs at most once, just before the first technique other than the two
            // singles is tried, so a puzzle that singles alone can finish does not pay for a
            // brute-force search.
            if (shortcuts.enabled && !uniqueChecked && t != st_NakedSingle && t != st_HiddenSingle) {
                uniqueChecked = true;
                // A limit of 2 is enough to tell none, one and several solutions apart without
                // counting them all.
                if (CountSolutions(board, 2) != 1) return false;
            }
            const bool ok = Apply(t);
            // Tested before ok, so an attempt that emptied a cell ends the run even when it
            // reported no success. Without shortcuts, only contradiction_ after a successful
            // technique ends it.
            if (shortcuts.enabled && emptied_) return false;
            if (ok) {
                // One bit per kind of technique, so repeated use counts once. With maxTechniques =
                // 3 the run goes on through any number of steps of three kinds and stops after the
                // first step of a fourth.
                used |= 1u << t;
                applied = true;
                break;
            }
        }
        if (applied) {
            if (contradiction_) return false;
            if (stepOnly) return true;
            if (shortcuts.enabled && std::popcount(used) > shortcuts.maxTechniques) return false;
            continue;
        }
        if (stepOnly) return false;
        const bool solved = board.Solved();
        if (solved) step = {StepKind::Solved, 0, 0, 0, 0};
        return solved;
    }
}

// ---------------------------------------------------------------- brute force

namespace {

// Backtracking search over the open cells. The first nOpen entries of open are the cells still to
// fill, used holds the digits taken in each of the 27 units, and a call to Run leaves both as it
// found them.
struct Search {
    std::uint8_t open[81];
    int nOpen = 0;
    DigitSet allowed[81];  // the board's candidates of each open cell
    DigitSet used[27] = {};
    int count = 0;
    int limit = 2;

    void Run() {
        if (count >= limit) return;
        // the open cell with the fewest digits still possible
        int best = -1, bestN = 10;
        DigitSet bestSet = 0;
        for (int i = 0; i < nOpen; ++i) {
            const int cell = open[i];
            const DigitSet s = allowed[cell] & static_cast<DigitSet>(~(used[cell / 9] | used[9 + cell % 9] |
                                                                      used[18 + BoxOfCell(cell)]));
            const int n = Count(s);
            if (n < bestN) {
                best = i;
                bestN = n;
                bestSet = s;
                // A cell with one digit is forced and one with none is a dead end, so looking for
                // a smaller number is not worth the time.
                if (n <= 1) break;
            }
        }
        // No open cell is left, so the current filling is a complete solution.
        if (best < 0) {
            ++count;
            return;
        }
        if (bestN == 0) return;
        const int cell = open[best];
        // Takes the cell out by moving the last entry into its slot, which avoids shifting the
        // list. The two lines after the loop reverse this exactly; callers further up rely on
        // their own index best still pointing at the same entry.
        open[best] = open[--nOpen];
        const int r = cell / 9, c = 9 + cell % 9, b = 18 + BoxOfCell(cell);
        // Tries the digits from lowest to highest: s & -s isolates the lowest bit and s & (s - 1)
        // clears it, so 0b0110 gives 0b0010 and then 0b0100. The loop also ends once the limit is
        // reached, but only after the digit's marks have been taken back.
        for (DigitSet s = bestSet; s && count < limit; s &= s - 1) {
            const DigitSet bit = s & static_cast<DigitSet>(-s);
            used[r] |= bit;
            used[c] |= bit;
            used[b] |= bit;
            Run();
            used[r] &= static_cast<DigitSet>(~bit);
            used[c] &= static_cast<DigitSet>(~bit);
            used[b] &= static_cast<DigitSet>(~bit);
        }
        open[nOpen++] = open[best];
        open[best] = static_cast<std::uint8_t>(cell);
    }
};

}  // namespace

// Returns 0 at once when two fixed cells in a unit hold the same digit. Fixed cells without a
// digit and cells of kind ck_Other put no limit on the others and are not filled in. A board with
// no open cells and no clash counts as one solution, provided limit is at least 1.
int CountSolutions(const Board& board, int limit) {
    Search s;
    s.limit = limit;
    for (int i = 0; i < 81; ++i) {
        if (board.kind[i] == ck_Open) {
            s.open[s.nOpen++] = static_cast<std::uint8_t>(i);
            s.allowed[i] = board.cand[i];
        } else if (board.kind[i] == ck_Fixed && board.digit[i]) {
            const DigitSet bit = DigitBit(board.digit[i]);
            const int units[3] = {i / 9, 9 + i % 9, 18 + BoxOfCell(i)};
            for (int u : units) {
                if (s.used[u] & bit) return 0;
                s.used[u] |= bit;
            }
        }
    }
    s.Run();
    return s.count;
}

}  // namespace ninegrid::detail
