/*
 * Wraps the solver engine for callers that hold a TGridData: the grid is loaded into the engine's
 * board, the engine runs, and the board is stored back. The counters and step text stay in the
 * engine, so the accessors describe the latest run.
 */
#include "SudokuSolver.h"

#include "SolverEngine.h"

namespace ninegrid {

TSudokuSolver::TSudokuSolver() : engine_(std::make_unique<detail::SolverEngine>()) {}
TSudokuSolver::~TSudokuSolver() = default;

bool TSudokuSolver::SolvePuzzle(TGridData& grid, TTechniqueMask mask, bool stepOnly) {
    detail::Board before;
    before.Load(grid);
    if (stepOnly) {
        engine_->board = before;
    } else {
        engine_->board.LoadFilled(grid);
        // every open cell is rewritten, as filling the candidates does
        for (int i = 0; i < 81; ++i)
            if (engine_->board.kind[i] == detail::ck_Open) before.kind[i] = detail::ck_Other;
    }
    // The position goes in and comes back out, so a run that sets none returns the caller's own.
    engine_->stepRow = StepRow;
    engine_->stepCol = StepCol;
    const bool result = engine_->Run(mask, stepOnly, &OnPass);
    StepRow = engine_->stepRow;
    StepCol = engine_->stepCol;
    engine_->board.Store(grid, before);
    return result;
}

int TSudokuSolver::CountTechniquesUsed() const {
    int n = 0;
    for (auto c : engine_->counters)
        if (c > 0) ++n;
    return n;
}

void TSudokuSolver::ClearTechniqueCounters() { engine_->counters.fill(0); }

const std::array<std::int32_t, TechniqueCount>& TSudokuSolver::TechniqueCounters() const {
    return engine_->counters;
}

std::string TSudokuSolver::StepText() const { return engine_->step.Text(); }

}  // namespace ninegrid
