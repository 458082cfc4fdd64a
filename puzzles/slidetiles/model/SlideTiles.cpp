/*
 * Shuffles, plays and checks the 4 x 4 board, and turns games and options into fixed-size byte
 * records and back. The shuffle makes only legal moves from the solved board, so undoing them
 * solves the puzzle. ShufflePuzzle sets neither State nor Moves: the caller must make State
 * gs_Playing before MoveTile or IsPuzzleSolved can succeed. Both read functions fill a fresh
 * object and return nullopt on a bad record, so a failed load changes nothing the caller holds.
 */
#include "SlideTiles.h"

#include "Counts.h"

#include <algorithm>
#include <climits>

namespace slidetiles {

using korvane::RecordBuffer;

void TGame::SetSolvedBoard() {
    for (int i = 0; i < 15; ++i) Cells[std::size_t(i)] = i + 1;
    Cells[15] = 0;
    CursorColumn = CursorRow = 0;
}

void TGame::ClearBoard() {
    Cells.fill(0);
    CursorColumn = CursorRow = -1;
}

std::string TGame::ShufflePuzzle(korvane::Random& random) {
    SetSolvedBoard();
    const int cursorColumn = CursorColumn, cursorRow = CursorRow;
    Target = 0;
    std::array<int, 16> moved{};  // by tile number
    int last = 0;
    int blankRow = 3, blankColumn = 3;
    std::string solution;
    // The least-moved tile decides when the walk ends; others may have moved more than five times
    // by then, so Target can exceed 75.
    auto allDone = [&] {
        for (int t = 1; t <= 15; ++t)
            if (moved[std::size_t(t)] < 5) return false;
        return true;
    };
    // Up, right, down, left: the bits 1, 2, 4, 8.
    static constexpr int kRow[4] = {-1, 0, 1, 0}, kColumn[4] = {0, 1, 0, -1};
    while (!allDone()) {
        // The least-moved neighbours of the blank, but never the tile just
        // moved: the walk never steps straight back and always goes on.
        int least = INT_MAX, candidates = 0;
        for (int d = 0; d < 4; ++d) {
            const int r = blankRow + kRow[d], c = blankColumn + kColumn[d];
            if (r < 0 || r > 3 || c < 0 || c > 3 || Cell(r, c) == last) continue;
            const int count = moved[std::size_t(Cell(r, c))];
            if (count < least) {
                // A smaller count empties the mask, so only ties for the minimum stay: counts 3,
                // 2, 2 leave the bits of the last two.
                least = count;
                candidates = 0;
            }
            if (count == least) candidates |= 1 << d;
        }
        int d = 0;
        // Drawing again until a marked direction comes up favours no candidate. The mask is never
        // empty, since even a corner blank has two neighbours and at most one is the tile just
        // moved.
        do d = random.below(4);
        while (!(candidates & (1 << d)));
        const int r = blankRow + kRow[d], c = blankColumn + kColumn[d];
        const int tile = Cell(r, c);
        Cell(blankRow, blankColumn) = tile;
        Cell(r, c) = 0;
        blankRow = r;
        blankColumn = c;
        ++Target;
        ++moved[std::size_t(tile)];
        // Each tile goes in front, so reading from left to right undoes the walk from its last
        // move to its first.
        solution = std::to_string(tile) + " " + solution;
        last = tile;
    }
    CursorColumn = cursorColumn;
    CursorRow = cursorRow;
    return solution;
}

int TGame::TilePosition(int value) const {
    for (int i = 0; i < 16; ++i)
        if (Cells[std::size_t(i)] == value) return i + 1;
    // Callers subtract 1, so a missing value becomes -1, which they test before using it as an
    // index.
    return 0;
}

bool TGame::IsNextToBlank(int tile) const {
    const int a = TilePosition(tile) - 1, b = TilePosition(0) - 1;
    if (a < 0 || b < 0) return false;
    // Rows and columns are compared because consecutive indices may not touch: 3 is the end of row
    // 0 and 4 the start of row 1.
    const int ra = a / 4, ca = a % 4, rb = b / 4, cb = b % 4;
    return (ra == rb && std::abs(ca - cb) == 1) || (ca == cb && std::abs(ra - rb) == 1);
}

void TGame::SwapTileWithBlank(int tile) {
    const int a = TilePosition(tile) - 1, b = TilePosition(0) - 1;
    if (a < 0 || b < 0) return;
    Cells[std::size_t(a)] = 0;
    Cells[std::size_t(b)] = tile;
}

bool TGame::IsPuzzleSolved() const {
    if (State != gs_Playing) return false;
    for (int i = 0; i < 15; ++i)
        if (Cells[std::size_t(i)] != i + 1) return false;
    return Cells[15] == 0;
}

MoveResult TGame::MoveTile() {
    // The cursor test must come before CursorTile, which would index outside Cells with a cursor
    // of -1.
    if (State != gs_Playing || !HasCursor()) return MoveResult::NotPlaying;
    const int tile = CursorTile();
    if (tile == 0) return MoveResult::Blank;
    if (!IsNextToBlank(tile)) return MoveResult::NotNextToBlank;
    SwapTileWithBlank(tile);
    korvane::AddCount(Moves);
    return MoveResult::Moved;
}

// At the bottom right the formula gives 16, which no tile carries, so the blank in its own corner
// is not a home tile.
bool TGame::CursorOnHomeTile() const { return HasCursor() && CursorTile() == CursorRow * 4 + CursorColumn + 1; }

int ScoreFor(int target, int moves) {
    // Widened to 64 bits before multiplying so a large target cannot overflow. The division drops
    // the fraction: target 80 in 82 moves gives 975.
    return moves > 0 ? int(std::min<std::int64_t>(std::int64_t(target) * 1000 / moves, korvane::kMostTotal)) : 0;
}

RecordBuffer TGame::write() const {
    RecordBuffer b(kSize);
    b.setByte(0, State);
    for (std::size_t i = 0; i < 16; ++i) b.setInteger(4 + 4 * i, Cells[i]);
    b.setInteger(68, CursorColumn);
    b.setInteger(72, CursorRow);
    b.setInteger(76, Target);
    b.setInteger(80, Moves);
    b.setInteger(84, Score);
    return b;
}

std::optional<TGame> TGame::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TGame g;
    g.State = b.getByte(0);
    std::array<bool, 16> seen{};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::int32_t v = b.getInteger(4 + 4 * i);
        // The range test comes first because v indexes seen. Sixteen different values from 0 to 15
        // must include every tile and the blank exactly once.
        if (v < 0 || v > 15 || seen[std::size_t(v)]) return std::nullopt;
        seen[std::size_t(v)] = true;
        g.Cells[i] = v;
    }
    g.CursorColumn = b.getInteger(68);
    g.CursorRow = b.getInteger(72);
    g.Target = b.getInteger(76);
    g.Moves = b.getInteger(80);
    g.Score = b.getInteger(84);
    if (g.State != gs_Playing) return std::nullopt;
    if (g.CursorColumn < 0 || g.CursorColumn > 3 || g.CursorRow < 0 || g.CursorRow > 3) return std::nullopt;
    // Every tile moves five times in the shuffle; the score is the last
    // solved puzzle's, or 0.
    if (g.Target < kLeastTarget || !korvane::CountReadable(g.Target) || !korvane::CountReadable(g.Moves) ||
        !korvane::Within(g.Score, 0, korvane::kMostTotal))
        return std::nullopt;
    return g;
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(24, TileColour);
    b.setInteger(28, HighestScore);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.TileColour = b.getByte(24);
    o.HighestScore = b.getInteger(28);
    if (o.TileColour > 1 || !korvane::Within(o.HighestScore, 0, korvane::kMostTotal)) return std::nullopt;
    return o;
}

}  // namespace slidetiles
