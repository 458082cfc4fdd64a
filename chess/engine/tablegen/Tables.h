// The seven stored tables made from the solver's results, their files, and
// the checks run on them (by the tablegen tool and by the tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Position.h"
#include "Solver.h"

namespace korvane::chess::tablegen {

struct StoredTable {
    const char* name;  // "kpk" .. "krpkr"
    const char* file;  // "kpk.z" .. "Chess.bin"
    std::int64_t bits;
    int men;
};
extern const StoredTable kStoredTables[7];
const StoredTable* FindStoredTable(const std::string& name);

// The table's bits (bit n is bit n % 8 of byte n / 8), solved as needed.
std::vector<std::uint8_t> BuildTable(Solver& solver, const StoredTable& table);
// One zlib stream of the bytes (best compression; the same bytes every run).
std::string Compress(const std::vector<std::uint8_t>& bytes);

// ------------------------------------------------------------- checks --

// The stored table that answers a position, and its answer: what the probe
// gives after the position was turned the way the table wants it.
struct ProbeAnswer {
    const StoredTable* table = nullptr;  // null: no table for this material
    int answer = 0;                      // the probe's result (0/1; KRPKR also -1, -2)
    bool covered = false;                // the index exists
    std::int64_t index = -1;
    std::string note;                    // a readable account of the answer
};
// Reads the bits through the given loaded tables (indexed as kStoredTables;
// an empty vector uses the engine's own probes).
ProbeAnswer ProbePosition(const TChessPosition& p, int side, const std::vector<std::string>* tables = nullptr);

// The result (kWin, kDraw, kLoss) for the side to move of any position the
// solver's tables hold, en passant rights included; kIllegal otherwise.
int SolvedValue(const Solver& solver, TChessPosition& p, int side);
// The same from a one-ply look-ahead: the engine's move generator plays each
// move and the solved results of the successors decide.
int LookAheadValue(const Solver& solver, TChessPosition& p, int side);
// A plain depth-limited search on the engine's move generator, knowing only
// mates, stalemates and bare kings (or a lone minor piece): the bounds
// [lo, hi] of the result for the side to move.
void SearchBounds(TChessPosition& p, int side, int depth, int& lo, int& hi);

// A position of the stored table's men (strong side White, its men in the
// order of the table's probe) with this side to move, set up for the engine.
TChessPosition TablePosition(const StoredTable& table, const int* squares);

// The bit a stored table holds for a stored-table position whose result for
// the side to move is `value` (kIllegal: an impossible position).
bool ExpectedBit(const StoredTable& table, int value, int side);
// The stored bit for these squares and side; -1 when not covered.
int StoredBit(const StoredTable& table, const std::string& bytes, const int* squares, int side);

struct CheckReport {
    std::uint64_t checked = 0, mismatches = 0, decided = 0;
    std::string firstMismatch;
};
// Every covered position (or `samples` random ones when samples > 0): the
// stored bit against the one-ply look-ahead. `bytes` is the inflated table.
CheckReport CheckConsistency(const Solver& solver, const StoredTable& table, const std::string& bytes,
                             std::uint64_t samples, std::uint64_t seed, ThreadPool& pool);
// `samples` random covered positions: the stored bit against the plain
// search where the search decides within `depth` plies (impossible
// positions are not counted as decided).
CheckReport CheckBySearch(const StoredTable& table, const std::string& bytes, std::uint64_t samples,
                          std::uint64_t seed, int depth, ThreadPool& pool);

}  // namespace korvane::chess::tablegen
