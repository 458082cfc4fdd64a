// sudoku-grade [FILE...]: grades puzzles, one 81-character line each ("." or
// "0" for a blank), read from the files or from standard input. Prints each
// puzzle with its stars (or "unsolvable") and the technique counters.
// Empty lines and lines starting with "#" are skipped.
#include "SudokuGenerator.h"
#include "SudokuSolver.h"

#include <fstream>
#include <iostream>
#include <string>

using namespace ninegrid;

namespace {

// Indexed by technique number, so the order must follow TSolvingTechnique. A name too few would
// still compile and leave a null pointer at the end.
const char* const CounterNames[TechniqueCount] = {
    "naked-single",  "hidden-single", "locked-line",   "locked-box",
    "naked-pairs",   "naked-triples", "naked-quads",   "hidden-pairs",
    "hidden-triples", "hidden-quads", "x-wing",        "reserved",
};

// Returns false if a line could not be parsed. An unsolvable puzzle is a normal result and does
// not count as a failure.
bool GradeStream(std::istream& in, const std::string& name, TSudokuSolver& solver) {
    bool allRead = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before lines are skipped, so that messages give the real line number in the
        // input.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TGridData grid;
        if (!ParsePuzzleLine(line, grid)) {
            std::cerr << name << ":" << number << ": not a puzzle (81 characters of 1-9, '.' or '0' expected)\n";
            allRead = false;
            continue;
        }
        const GradeResult g = GradePuzzle(grid, solver);
        std::cout << PuzzleLine(grid) << '\t';
        if (g.Solvable)
            std::cout << g.Difficulty << (g.Difficulty == 1 ? " star" : " stars");
        else
            std::cout << "unsolvable";
        std::cout << "\ttechniques " << g.TechniquesUsed << '\t';
        for (int t = 0; t < TechniqueCount; ++t)
            std::cout << (t ? " " : "") << CounterNames[t] << '=' << g.Counters[t];
        std::cout << '\n';
    }
    return allRead;
}

}  // namespace

int main(int argc, char** argv) {
    TSudokuSolver solver;
    bool ok = true;
    if (argc < 2) {
        ok = GradeStream(std::cin, "<stdin>", solver);
    } else {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "-h" || arg == "--help") {
                std::cout << "usage: sudoku-grade [FILE...]\n";
                return 0;
            }
            std::ifstream in(arg);
            if (!in) {
                std::cerr << "sudoku-grade: cannot read " << arg << '\n';
                ok = false;
                continue;
            }
            // The call stands left of && so that it runs even when ok is already false; the other
            // way round, one bad file would stop the grading of those after it.
            ok = GradeStream(in, arg, solver) && ok;
        }
    }
    // 1 means an unreadable file or a malformed line; the other puzzles are still graded.
    return ok ? 0 : 1;
}
