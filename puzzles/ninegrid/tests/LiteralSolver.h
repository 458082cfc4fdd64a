// A second, deliberately plain solver for the tests: it works on the digit
// strings of the grid records themselves, step by step as the game's rules
// describe the techniques, with no bit sets and no shortcuts. The model's
// solver must agree with it on every result, counter, text and cell.
#pragma once

#include "SudokuGrid.h"

#include <array>
#include <cstdint>
#include <string>

namespace ninegrid::plain {

// Solve keeps a pointer to the grid and hands technique numbers to Try. A technique that changes
// the grid writes text, row, col and its counter and returns true; Solve then starts again from
// the first technique. The grid is edited in place, so after a contradiction it stays as the last
// step left it.
class LiteralSolver {
public:
    // Indexed by technique number, but the unit counted differs. Singles and hidden pairs add one
    // per step, hidden triples and quads one per digit set that removed something, locked
    // candidates one per candidate removed, and naked pairs, triples, quads and X-Wing one per
    // cell changed.
    std::array<std::int32_t, 12> counters{};
    std::string text;
    int row = 0, col = 0;

    // Bit t of mask allows technique t, so mask 3 allows naked and hidden singles alone. With
    // stepOnly the existing pencil marks are used as they are and one step ends the call;
    // otherwise the marks are filled in first and steps go on until none applies or a
    // contradiction turns up.
    bool Solve(TGridData& grid, std::uint16_t mask, bool stepOnly) {
        g_ = &grid;
        // A placement that removes nothing from its peers leaves contra_ as it was, so a value
        // kept from an earlier call would make that step look like a contradiction.
        contra_ = false;
        counters.fill(0);
        if (!stepOnly) FillAllCandidates(grid);
        // Order of trial, not of numbering: naked pairs (4) come before locked candidates (2 and
        // 3), and hidden pairs (7) before naked triples (5). The scan restarts at the front after
        // a step, so this order decides which step is taken, and with it the texts and counters.
        static const int order[12] = {0, 1, 4, 2, 3, 7, 5, 6, 8, 9, 10, 11};
        for (;;) {
            bool applied = false;
            for (int t : order) {
                if (!(mask & (1u << t))) continue;
                if (Try(t)) {
                    applied = true;
                    break;
                }
            }
            if (applied) {
                // contra_ is read only after a step that changed something. NakedSet and XWing can
                // stop with it set and nothing changed; they then return false and the search goes
                // on.
                if (contra_) return false;
                if (stepOnly) return true;
                continue;
            }
            if (stepOnly) return false;
            const bool solved = IsGridSolved(grid);
            if (solved) text = "The puzzle has been solved!";
            return solved;
        }
    }

private:
    TGridData* g_ = nullptr;
    // Outcome of the latest removal: true if it left, or would have left, an open cell without
    // candidates. It is not cumulative, so a later removal can reset it.
    bool contra_ = false;

    bool Open(int cell) const { return (*g_)[cell].Mode == cm_Pencil; }
    std::string Val(int cell) const { return std::string((*g_)[cell].Value()); }
    void Set(int cell, const std::string& v) { (*g_)[cell].SetValue(v); }
    static char Ch(int d) { return static_cast<char>('0' + d); }
    bool Has(int cell, int d) const { return Open(cell) && Val(cell).find(Ch(d)) != std::string::npos; }

    // Returns true only when the digit was there and is now gone. Taking 5 from 258 leaves 28;
    // taking it from 5 alone leaves an empty string and sets contra_. When nothing is removed,
    // contra_ keeps its value.
    bool RemoveCandidate(int d, int cell) {
        std::string v = Val(cell);
        const auto at = v.find(Ch(d));
        if (!Open(cell) || at == std::string::npos) return false;
        v.erase(at, 1);
        Set(cell, v);
        contra_ = v.empty();
        return true;
    }
    // Stops at the first peer left empty, before another removal can overwrite contra_; the peers
    // after it keep the digit. Cells shared by the box and a line come up twice, and the second
    // visit finds nothing to remove.
    void RemoveFromPeers(int cell, int d) {
        for (const auto& unit : {RowCells(cell / 9), ColumnCells(cell % 9), BoxCellsAt(cell / 9, cell % 9)})
            for (int p : unit)
                if (RemoveCandidate(d, p) && contra_) return;
    }
    // The cell is closed first. Were it still open, RemoveFromPeers, whose three units include the
    // cell itself, would strike the new digit out again.
    void PlaceDigit(int cell, int d) {
        (*g_)[cell].Mode = cm_PenInProgress;
        Set(cell, std::string(1, Ch(d)));
        RemoveFromPeers(cell, d);
    }

    static UnitCells Unit(int kind, int n) {
        return kind == 0 ? RowCells(n) : kind == 1 ? ColumnCells(n) : BoxCells(n);
    }
    static const char* KindName(int kind) { return kind == 0 ? "row" : kind == 1 ? "column" : "box"; }
    void UnitPosition(int kind, int n) {
        if (kind == 0) {
            row = n;
            col = 0;
        } else if (kind == 1) {
            row = 0;
            col = n;
        } else {
            // Top left cell of the box: n = 7 gives row 6, column 3, counted from zero.
            row = 3 * (n / 3);
            col = 3 * (n % 3);
        }
    }

    bool Try(int t) {
        switch (t) {
            case 0: return NakedSingle();
            case 1: return HiddenSingle();
            case 2: return LockedLine();
            case 3: return LockedBox();
            case 10: return XWing();
            case 11: return false;
            default: return UnitSearches(t);
        }
    }

    bool NakedSingle() {
        for (int c = 0; c < 81; ++c) {
            if (!Open(c) || Val(c).size() != 1) continue;
            PlaceDigit(c, Val(c)[0] - '0');
            text = "Naked single in row " + std::to_string(c / 9 + 1) + ", column " + std::to_string(c % 9 + 1) + ".";
            row = c / 9;
            col = c % 9;
            ++counters[0];
            return true;
        }
        return false;
    }

    // A digit with one open cell left in a unit is placed there. Afterwards row and col point to
    // the start of that unit, not to the filled cell.
    bool HiddenSingle() {
        for (int kind = 0; kind < 3; ++kind)
            for (int n = 0; n < 9; ++n)
                for (int d = 1; d <= 9; ++d) {
                    const UnitCells u = Unit(kind, n);
                    int count = 0, where = -1;
                    for (int cell : u)
                        if (Has(cell, d)) {
                            ++count;
                            where = cell;
                        }
                    if (count != 1) continue;
                    PlaceDigit(where, d);
                    // PlaceDigit has already swept the peers. This sweep finds something only if
                    // the first one stopped early at an emptied cell, and then it carries on with
                    // the peers behind it.
                    RemoveFromPeers(where, d);
                    text = std::string("Hidden single in ") + KindName(kind) + " " + std::to_string(n + 1) + ".";
                    UnitPosition(kind, n);
                    ++counters[1];
                    return true;
                }
        return false;
    }

    // When all candidates for a digit within a box lie in one row, or one column on the second
    // pass, the digit must fall there, so it is removed from the rest of that line outside the
    // box.
    bool LockedLine() {
        for (int byColumns = 0; byColumns < 2; ++byColumns)
            for (int box = 0; box < 9; ++box) {
                const int r0 = 3 * (box / 3), c0 = 3 * (box % 3);
                for (int d = 1; d <= 9; ++d) {
                    int lines[3] = {0, 0, 0};
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j)
                            if (Has((r0 + i) * 9 + c0 + j, d)) ++lines[byColumns ? j : i];
                    int withAny = 0, which = 0;
                    for (int k = 0; k < 3; ++k)
                        if (lines[k] > 0) {
                            ++withAny;
                            which = k;
                        }
                    if (withAny != 1) continue;
                    bool removed = false;
                    if (!byColumns) {
                        const int r = r0 + which;
                        // Text and position are written before it is known whether anything can be
                        // removed, so they change even when this combination gives no step.
                        text = "Locked Candidates in line, row " + std::to_string(r + 1) + ".";
                        row = r;
                        col = 0;
                        for (int c = 0; c < 9; ++c)
                            if ((c < c0 || c > c0 + 2) && Open(r * 9 + c) && RemoveCandidate(d, r * 9 + c)) {
                                ++counters[2];
                                removed = true;
                            }
                    } else {
                        const int c = c0 + which;
                        text = "Locked Candidates in line, column " + std::to_string(c + 1) + ".";
                        row = 0;
                        col = c;
                        for (int r = 0; r < 9; ++r)
                            if ((r < r0 || r > r0 + 2) && Open(r * 9 + c) && RemoveCandidate(d, r * 9 + c)) {
                                ++counters[2];
                                removed = true;
                            }
                    }
                    if (removed) return true;
                }
            }
        return false;
    }

    // The reverse of LockedLine: when a digit's candidates in a row or column all lie in one box,
    // the digit is removed from the cells of that box off the line.
    bool LockedBox() {
        for (int byColumns = 0; byColumns < 2; ++byColumns)
            for (int line = 0; line < 9; ++line)
                for (int d = 1; d <= 9; ++d) {
                    int boxes[3] = {0, 0, 0};
                    for (int k = 0; k < 9; ++k) {
                        const int cell = byColumns ? k * 9 + line : line * 9 + k;
                        if (Has(cell, d)) ++boxes[k / 3];
                    }
                    int withAny = 0, which = 0;
                    for (int k = 0; k < 3; ++k)
                        if (boxes[k] > 0) {
                            ++withAny;
                            which = k;
                        }
                    if (withAny != 1) continue;
                    int box;
                    if (!byColumns) {
                        text = "Locked Candidates in box, row " + std::to_string(line + 1) + ".";
                        row = line;
                        col = 3 * which;
                        // Row 4 with which = 2 gives box 3 * 1 + 2 = 5. For columns the parts
                        // swap: column 7 with which = 0 gives box 0 + 2 = 2.
                        box = 3 * (line / 3) + which;
                    } else {
                        text = "Locked Candidates in box, column " + std::to_string(line + 1) + ".";
                        row = 3 * which;
                        col = line;
                        box = 3 * which + line / 3;
                    }
                    bool removed = false;
                    for (int cell : BoxCells(box)) {
                        const bool inLine = byColumns ? cell % 9 == line : cell / 9 == line;
                        if (!inLine && Open(cell) && RemoveCandidate(d, cell)) {
                            ++counters[3];
                            removed = true;
                        }
                    }
                    if (removed) return true;
                }
        return false;
    }

    // Start of the text for the unit being searched, up to the unit's number. The searches copy it
    // into text and UnitSearches then adds the number, so it must be set before they are called.
    std::string prefix_;

    bool UnitSearches(int t) {
        static const char* names[12] = {"", "", "", "", "Naked pairs", "Naked triples", "Naked quads",
                                        "Hidden pairs", "Hidden triples", "Hidden quads", "", ""};
        for (int kind = 0; kind < 3; ++kind)
            for (int n = 0; n < 9; ++n) {
                prefix_ = std::string(names[t]) + " in " + KindName(kind) + " ";
                const UnitCells u = Unit(kind, n);
                bool ok = false;
                if (t == 4) ok = NakedPairs(u);
                if (t == 7) ok = HiddenPairs(u);
                if (t == 5) ok = NakedSet(u, 3, 5);
                if (t == 6) ok = NakedSet(u, 4, 6);
                if (t == 8) ok = HiddenSet(u, 3, 8);
                if (t == 9) ok = HiddenSet(u, 4, 9);
                if (ok) {
                    text = prefix_ + std::to_string(n + 1) + ".";
                    UnitPosition(kind, n);
                    return true;
                }
            }
        return false;
    }

    // Looks for two cells with the same two candidates and removes both digits from the unit's
    // other open cells. The cells are compared as strings, so their digits have to be stored in
    // the same order to match.
    bool NakedPairs(const UnitCells& u) {
        for (int i = 0; i < 9; ++i)
            for (int j = i + 1; j < 9; ++j) {
                if (!Open(u[i]) || Val(u[i]).size() != 2 || !Open(u[j]) || Val(u[j]) != Val(u[i])) continue;
                const std::string pair = Val(u[i]);
                bool changed = false;
                for (int k = 0; k < 9; ++k) {
                    if (k == i || k == j || !Open(u[k])) continue;
                    // Two separate calls, since joining them with || would skip the second removal
                    // whenever the first succeeds. A cell losing both digits still counts once.
                    const bool a = RemoveCandidate(pair[0] - '0', u[k]);
                    const bool b = RemoveCandidate(pair[1] - '0', u[k]);
                    if (a || b) {
                        ++counters[4];
                        text = prefix_;
                        changed = true;
                    }
                }
                if (changed) return true;
            }
        return false;
    }

    // Two digits that have exactly two places each in the unit, and the same two, must fill those
    // cells; writing the pair as the whole value drops the other candidates there.
    bool HiddenPairs(const UnitCells& u) {
        int count[10] = {};
        for (int d = 1; d <= 9; ++d)
            for (int cell : u)
                if (Has(cell, d)) ++count[d];
        for (int d1 = 1; d1 <= 9; ++d1)
            for (int d2 = d1 + 1; d2 <= 9; ++d2) {
                if (count[d1] != 2 || count[d2] != 2) continue;
                int found[2], n = 0;
                for (int cell : u)
                    if (n < 2 && Has(cell, d1) && Has(cell, d2)) found[n++] = cell;
                if (n < 2) continue;
                // Both cells already hold just the pair. Without this test the same pair would be
                // reported as a step again and again, and Solve would not end.
                if (Val(found[0]).size() <= 2 && Val(found[1]).size() <= 2) continue;
                const std::string v{Ch(d1), Ch(d2)};
                Set(found[0], v);
                Set(found[1], v);
                ++counters[7];
                text = prefix_;
                return true;
            }
        return false;
    }

    // Nested forward scans, one loop per level, as described.
    bool NakedSet(const UnitCells& u, int k, int counter) {
        auto n = [&](int p) { return Open(u[p]) ? static_cast<int>(Val(u[p]).size()) : 0; };
        auto eligible = [&](int p) { return n(p) >= 1 && n(p) <= k; };
        // Digits of the chosen cells taken together. It starts afresh only when the outermost cell
        // moves on, so digits from an earlier inner choice still count: with k = 3, after 12 and
        // 13 it holds 123, and a later 24 is refused because the union would have four digits.
        std::string U;
        // next position after `from` that is eligible and keeps U within k digits
        auto next = [&](int from) {
            for (int p = from + 1; p < 9; ++p)
                if (eligible(p) && UnionDigits(U, Val(u[p])).size() <= static_cast<std::size_t>(k)) return p;
            return -1;
        };
        int chosen[4];
        int result = 0;  // 1 success, 2 stopped without change
        // the innermost level, examining the other cells; true to stop
        auto examine = [&]() {
            // k cells sharing fewer than k digits are passed over; three cells that all hold 12
            // give a union of two.
            if (U.size() != static_cast<std::size_t>(k)) return false;
            bool changed = false;
            for (int q = 0; q < 9; ++q) {
                bool isChosen = false;
                for (int i = 0; i < k; ++i) isChosen |= chosen[i] == q;
                if (isChosen || !Open(u[q])) continue;
                const std::string nv = RemoveDigits(Val(u[q]), U);
                // The new value is worked out before it is stored, so a cell that would become
                // empty keeps its candidates. If cells before it were changed, the call still
                // counts as a success, which lets Solve see contra_; if not, the search of this
                // unit ends without a step.
                contra_ = nv.empty();
                if (contra_) {
                    result = changed ? 1 : 2;
                    return true;
                }
                if (nv.size() < Val(u[q]).size()) {
                    Set(u[q], nv);
                    ++counters[counter];
                    text = prefix_;
                    changed = true;
                }
            }
            if (changed) result = 1;
            return changed;
        };
        int a = -1;
        for (;;) {
            int p = -1;
            for (int q = a + 1; q < 9; ++q)
                if (eligible(q)) {
                    p = q;
                    break;
                }
            if (p < 0) return false;
            a = p;
            U = Val(u[a]);
            chosen[0] = a;
            if (a == 8) return false;
            int b = a;
            for (;;) {
                b = next(b);
                if (b < 0) break;
                U = UnionDigits(U, Val(u[b]));
                chosen[1] = b;
                if (b == 8) break;
                int c = b;
                for (;;) {
                    c = next(c);
                    if (c < 0) break;
                    U = UnionDigits(U, Val(u[c]));
                    chosen[2] = c;
                    if (k == 3) {
                        if (examine()) return result == 1;
                        continue;
                    }
                    if (c == 8) break;
                    int d = c;
                    for (;;) {
                        d = next(d);
                        if (d < 0) break;
                        U = UnionDigits(U, Val(u[d]));
                        chosen[3] = d;
                        if (examine()) return result == 1;
                    }
                }
            }
        }
    }

    // place[d] lists the positions in the unit where d is a candidate; a 4 at positions 1 and 6
    // gives 16. When k digits together occupy exactly k positions, the other candidates in those
    // cells go. The lists are not updated after a removal.
    bool HiddenSet(const UnitCells& u, int k, int counter) {
        std::string place[10];
        for (int d = 1; d <= 9; ++d) {
            for (int p = 0; p < 9; ++p)
                if (Has(u[p], d)) place[d] += Ch(p);
            // A digit with more than k places cannot belong to the set; clearing its list makes
            // the loops below skip it like a digit with none.
            if (place[d].size() > static_cast<std::size_t>(k)) place[d].clear();
        }
        bool found = false;
        auto apply = [&](const std::string& digits) {
            std::string where;
            for (char d : digits) where = UnionDigits(where, place[d - '0']);
            if (where.size() != static_cast<std::size_t>(k)) return false;
            bool removed = false;
            for (char p : where)
                for (int d = 1; d <= 9; ++d)
                    if (digits.find(Ch(d)) == std::string::npos && RemoveCandidate(d, u[p - '0'])) removed = true;
            if (removed) {
                ++counters[counter];
                text = prefix_;
            }
            return removed;
        };
        for (int d1 = 1; d1 <= 9; ++d1)
            for (int d2 = d1 + 1; d2 <= 9; ++d2)
                for (int d3 = d2 + 1; d3 <= 9; ++d3) {
                    if (place[d1].empty() || place[d2].empty() || place[d3].empty()) continue;
                    if (k == 3) {
                        if (apply(std::string{Ch(d1), Ch(d2), Ch(d3)})) return true;
                        continue;
                    }
                    // Quads do not stop at the first success: the remaining sets of four in the
                    // unit are tried in the same call, and those that remove something count
                    // separately. Triples return at once.
                    for (int d4 = d3 + 1; d4 <= 9; ++d4)
                        if (!place[d4].empty() && apply(std::string{Ch(d1), Ch(d2), Ch(d3), Ch(d4)})) found = true;
                }
        return found;
    }

    // If a digit has exactly two places in each of two parallel lines, at the same positions,
    // those lines use up both crossing lines, so the digit is removed from the other cells at
    // these positions.
    bool XWing() {
        for (int byColumns = 0; byColumns < 2; ++byColumns) {
            auto at = [&](int line, int k) { return byColumns ? k * 9 + line : line * 9 + k; };
            for (int l1 = 0; l1 < 8; ++l1)
                for (int d = 1; d <= 9; ++d) {
                    std::string places1;
                    for (int k = 0; k < 9; ++k)
                        if (Has(at(l1, k), d)) places1 += Ch(k);
                    if (places1.size() != 2) continue;
                    for (int l2 = l1 + 1; l2 < 9; ++l2) {
                        std::string places2;
                        for (int k = 0; k < 9; ++k)
                            if (Has(at(l2, k), d)) places2 += Ch(k);
                        if (places2 != places1) continue;
                        bool changed = false;
                        for (char kc : places1)
                            for (int other = 0; other < 9; ++other) {
                                if (other == l1 || other == l2) continue;
                                const int cell = at(other, kc - '0');
                                if (!Open(cell)) continue;
                                const std::string nv = RemoveDigits(Val(cell), std::string(1, Ch(d)));
                                // As in NakedSet, a value that would be empty is not stored. The
                                // return tells whether earlier cells were changed; if so, Solve
                                // ends on contra_.
                                contra_ = nv.empty();
                                if (contra_) return changed;
                                if (nv.size() < Val(cell).size()) {
                                    Set(cell, nv);
                                    ++counters[10];
                                    text = byColumns ? "Exclude by X-Wing (columns)" : "Exclude by X-Wing (rows)";
                                    changed = true;
                                }
                            }
                        if (changed) return true;
                    }
                }
        }
        return false;
    }
};

}  // namespace ninegrid::plain
