/*
 * Keeps the rules and records of the minefield game, apart from any drawing or speech. NewGame
 * sets up an empty board, PlaceMines must run before the first RevealCell, which opens the square
 * under the cursor, and ConvertForReview turns the finished board into its display form. Games and
 * options take their size from one difficulty table, and both readers refuse a record that
 * disagrees with it. Writers and readers address the same fixed byte offsets, so they have to
 * change in pairs.
 */
#include "Minefield.h"

#include <algorithm>
#include <cstdlib>

#include "Counts.h"

namespace fieldprobe {

using korvane::RecordBuffer;

namespace {

// Row 0 is difficulty 1. A changed size or mine count makes records saved with the old numbers
// fail in TOptions::read and ReadGame.
const std::array<DifficultyInfo, 3> kTable = {{
    {"Beginner", 9, 9, 10},
    {"Intermediat", 16, 16, 40},
    {"Advanced", 22, 22, 100},
}};

// Clockwise from up: the order of the flood and of the bookmark walk.
constexpr std::array<std::array<int, 2>, 8> kAround = {{
    {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1},
}};

// The storage is 30 by 30 squares of 8 bytes, 7200 in all, so the board ends at 7228, where the
// cursor's row begins.
constexpr std::size_t kBoardAt = 28, kCellSize = 8;

}  // namespace

const DifficultyInfo& DifficultyRow(int d) { return d >= 1 && d <= 3 ? kTable[std::size_t(d - 1)] : kTable[0]; }

std::string DifficultyName(int d) { return d >= 1 && d <= 3 ? kTable[std::size_t(d - 1)].Name : "Unknown"; }

// ---- the game ---------------------------------------------------------------------

void TMineGame::ClearBoard() {
    for (auto& row : Board) row.fill(TMineCell{});
}

// GameState is left alone. No mines are laid yet: FirstRevealPending stays 1 until PlaceMines,
// which keeps the surroundings of the cursor free.
void TMineGame::NewGame(int difficulty) {
    const DifficultyInfo& d = DifficultyRow(difficulty);
    GameDifficulty = std::uint8_t(difficulty >= 1 && difficulty <= 3 ? difficulty : 1);
    Rows = d.Rows;
    Columns = d.Columns;
    Mines = d.Mines;
    FlagsPlaced = 0;
    SearchDigit = 1;
    CursorRow = Rows / 2;
    CursorColumn = Columns / 2;
    ClearBookmark();
    GameWon = false;
    Exploded = {-1, -1};
    FirstRevealPending = 1;
    ClearBoard();
}

// Draws random squares, and draws again on a mine or a square within one step of the cursor. The
// square under the cursor therefore gets a count of 0 and floods when opened. ClearBoard drops
// marks without touching FlagsPlaced, so the board must be unmarked here.
void TMineGame::PlaceMines(korvane::Random& random) {
    FirstRevealPending = 0;
    ClearBoard();
    // The board always has room: the largest block kept free is 9 squares.
    const int room = Rows * Columns - 9;
    // The loop ends only if enough squares may take a mine: Beginner has 81 - 9 = 72 for its 10.
    const int mines = std::min(Mines, std::max(0, room));
    int laid = 0;
    while (laid < mines) {
        const int r = random.below(Rows);
        const int c = random.below(Columns);
        if (At(r, c).Kind == ck_Mine) continue;
        if (std::abs(r - CursorRow) <= 1 && std::abs(c - CursorColumn) <= 1) continue;
        At(r, c).Kind = ck_Mine;
        ++laid;
    }
    ComputeAdjacentCounts();
}

// Only ck_Mine is counted, so this must not run after ConvertForReview, which changes the mines'
// kinds. A mine's own count is 0, and ReadGame expects that of a saved one too.
void TMineGame::ComputeAdjacentCounts() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            TMineCell& cell = At(r, c);
            cell.Count = 0;
            if (cell.Kind == ck_Mine) continue;
            for (const auto& [dr, dc] : kAround)
                if (OnBoard(r + dr, c + dc) && At(r + dr, c + dc).Kind == ck_Mine) ++cell.Count;
        }
}

// Opens the given square and spreads by scanning the board until a pass opens nothing; the result
// includes the first square. The caller must have made sure that it is water without a flag.
int TMineGame::FloodReveal(int row, int column) {
    At(row, column).Kind = ck_Revealed;
    At(row, column).Mark = mk_None;
    int opened = 1;
    // Squares opened later in the scan order are picked up in the same pass, earlier ones in the
    // next. A further pass needs at least one new opening, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                const TMineCell& cell = At(r, c);
                if (cell.Kind != ck_Revealed) continue;
                for (const auto& [dr, dc] : kAround) {
                    const int nr = r + dr, nc = c + dc;
                    if (!OnBoard(nr, nc)) continue;
                    TMineCell& n = At(nr, nc);
                    // Any mark stops the flood, a query as well as a flag.
                    if (n.Kind != ck_Water || n.Mark != mk_None) continue;
                    // One of the two squares must have a count of 0. A blank opens its numbers,
                    // and a number also opens a blank beside it: opening a 1 next to a 0 releases
                    // that blank area, but a 1 does not open a 2.
                    if (cell.Count != 0 && n.Count != 0) continue;
                    n.Kind = ck_Revealed;
                    ++opened;
                    again = true;
                }
            }
    }
    return opened;
}

// A flag protects the square whether or not a mine is under it; a query does not. An exploded mine
// keeps its kind here and just its position is stored, since ConvertForReview looks for ck_Mine
// there.
RevealOutcome TMineGame::RevealCell() {
    TMineCell& cell = Cursor();
    LastFloodCount = 0;
    if (cell.Kind == ck_Revealed) return RevealOutcome::AlreadyRevealed;
    if (cell.Kind == ck_Water) {
        if (cell.Mark == mk_Flag) return RevealOutcome::Flagged;
        LastFloodCount = FloodReveal(CursorRow, CursorColumn);
        return RevealOutcome::Opened;
    }
    if (cell.Mark == mk_Flag) return RevealOutcome::Flagged;
    GameWon = false;
    Exploded = {CursorRow, CursorColumn};
    return RevealOutcome::Exploded;
}

// The marks go round from none to flag to query to none. FlagsPlaced follows the flag alone and
// may exceed Mines; ReadGame compares it with the flags on the board.
bool TMineGame::CycleMark() {
    TMineCell& cell = Cursor();
    if (!cell.Covered()) return false;
    if (cell.Mark == mk_None) {
        cell.Mark = mk_Flag;
        ++FlagsPlaced;
    } else if (cell.Mark == mk_Flag) {
        cell.Mark = mk_Query;
        --FlagsPlaced;
    } else {
        cell.Mark = mk_None;
    }
    return true;
}

int TMineGame::CountRevealed() const {
    int n = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (At(r, c).Kind == ck_Revealed) ++n;
    return n;
}

// Flags play no part: Beginner takes 81 - 10 = 71 opened squares. The sum uses Mines, so it relies
// on PlaceMines having laid that many.
bool TMineGame::AllRevealed() const { return CountRevealed() + Mines == Rows * Columns; }

// False means the square gives no clue: off the board, not opened, or with a count of 0. The water
// figure takes in covered squares with a query, as these are still undecided.
bool TMineGame::CountAround(int row, int column, int& flags, int& water) const {
    flags = water = 0;
    if (!OnBoard(row, column)) return false;
    const TMineCell& cell = At(row, column);
    if (cell.Kind != ck_Revealed || cell.Count <= 0) return false;
    for (const auto& [dr, dc] : kAround) {
        if (!OnBoard(row + dr, column + dc)) continue;
        const TMineCell& n = At(row + dr, column + dc);
        if (!n.Covered()) continue;
        if (n.Mark == mk_Flag)
            ++flags;
        else
            ++water;
    }
    return true;
}

LogicalMove TMineGame::FindLogicalMove() const {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            int flags = 0, water = 0;
            if (!CountAround(r, c, flags, water)) continue;
            const int count = At(r, c).Count;
            // In the first case the covered neighbours must all be mines: a 3 with 1 flag and 2
            // others leaves both to flag. In the second the mines are accounted for: a 2 with 2
            // flags and 1 other leaves that one to open. Flags are taken as placed, not compared
            // with the mines.
            if ((flags + water == count && flags < count) || (flags == count && water > 0))
                return {true, r, c, flags, water};
        }
    return {};
}

// After a win the mines become flagged ones even where the player placed no flag; after a loss
// correct flags, missed mines and wrong flags get separate kinds.
void TMineGame::ConvertForReview(bool won) {
    FlagsPlaced = Mines;
    // The exploded mine is converted first, so that the loop below no longer sees ck_Mine there
    // and leaves it alone.
    if (!won && OnBoard(Exploded.Row, Exploded.Column) && At(Exploded.Row, Exploded.Column).Kind == ck_Mine)
        At(Exploded.Row, Exploded.Column).Kind = ck_ExplodedMine;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            TMineCell& cell = At(r, c);
            if (cell.Kind == ck_Mine)
                cell.Kind = (won || cell.Mark == mk_Flag) ? ck_FlaggedMine : ck_UnflaggedMine;
            else if (cell.Kind == ck_Water && cell.Mark == mk_Flag)
                cell.Kind = ck_FlaggedNonMine;
        }
}

// Looks from the square after start and wraps at the board's ends until it is back at start. A
// failed search returns start itself with Wrapped true, so Wrapped alone does not mean a find. On
// a 9 by 9 board, forward from (8, 8) continues at (0, 0) with Wrapped set.
TMineGame::SearchResult TMineGame::SearchNumber(Position start, bool forward, int digit) const {
    SearchResult res{start, false};
    Position p = start;
    for (int steps = 0; steps < Rows * Columns; ++steps) {
        if (forward) {
            if (++p.Column >= Columns) {
                p.Column = 0;
                if (++p.Row >= Rows) {
                    p.Row = 0;
                    res.Wrapped = true;
                }
            }
        } else if (--p.Column < 0) {
            p.Column = Columns - 1;
            if (--p.Row < 0) {
                p.Row = Rows - 1;
                res.Wrapped = true;
            }
        }
        if (p == start) break;
        const TMineCell& cell = At(p.Row, p.Column);
        const bool match = digit > 0 ? cell.Kind == ck_Revealed && cell.Count == digit
                                     : cell.Covered() && cell.Mark == mk_None;
        if (match) {
            res.At = p;
            return res;
        }
    }
    res.At = start;
    return res;
}

TMineGame::SearchResult TMineGame::SearchWater(Position start, bool forward) const {
    return SearchNumber(start, forward, 0);
}

// Expects a bookmark to be set, as a row of -1 is not tested here. From the bookmark itself the
// cursor goes up, in the top row right, and in the top right corner down.
std::optional<Position> TMineGame::WalkAroundBookmark() const {
    const int br = BookmarkRow, bc = BookmarkColumn;
    if (CursorRow == br && CursorColumn == bc) {
        if (br > 0) return Position{br - 1, bc};
        if (bc < Columns - 1) return Position{br, bc + 1};
        return Position{br + 1, bc};
    }
    const int dr = CursorRow - br, dc = CursorColumn - bc;
    int from = -1;
    for (int i = 0; i < 8; ++i)
        if (kAround[std::size_t(i)][0] == dr && kAround[std::size_t(i)][1] == dc) from = i;
    if (from < 0) return std::nullopt;
    // Squares off the board are passed over: with the bookmark at (0, 0) the walk goes (0, 1), (1,
    // 1), (1, 0), then skips five places back to (0, 1).
    for (int k = 1; k <= 8; ++k) {
        const auto& [r, c] = kAround[std::size_t((from + k) % 8)];
        if (OnBoard(br + r, bc + c)) return Position{br + r, bc + c};
    }
    return std::nullopt;
}

// ---- statistics ----------------------------------------------------------------------

void TMineStatistics::Update(bool won) {
    // At the ceiling nothing more is counted: every count stays within the
    // games played, so the record still reads back.
    if (GamesPlayed >= korvane::kMostCount) return;
    ++GamesPlayed;
    // After win, win, loss the winning run is 0, the losing run 1, the longest winning streak 2
    // and the current streak 1.
    if (won) {
        ++GamesWon;
        ++WinningRun;
        LosingRun = 0;
        LongestWinningStreak = std::max(LongestWinningStreak, WinningRun);
        CurrentStreak = WinningRun;
    } else {
        ++LosingRun;
        WinningRun = 0;
        LongestLosingStreak = std::max(LongestLosingStreak, LosingRun);
        CurrentStreak = LosingRun;
    }
}

std::string StatisticsText(const TMineStatistics& s, int difficulty) {
    if (s.GamesPlayed == 0) return "You have not yet played any games, so statistics are unavailable.";
    const std::string won = std::to_string(s.GamesWon), played = std::to_string(s.GamesPlayed);
    std::string t = "Here are your statistics for the " + DifficultyName(difficulty) + " difficulty: ";
    if (s.GamesWon == 1 && s.GamesPlayed == 1)
        t += "You have won 1 game out of a total of 1 game played. ";
    else if (s.GamesWon == 1)
        t += "You have won 1 game out of a total of " + played + " games played. ";
    else if (s.GamesPlayed == 1)
        t += "You have won " + won + " games out of a total of 1 game played. ";
    else
        t += "You have won " + won + " games out of a total of " + played + " games played. ";
    t += "Longest winning streak " + std::to_string(s.LongestWinningStreak) + ". ";
    t += "Longest losing streak " + std::to_string(s.LongestLosingStreak) + ". ";
    t += "Current streak " + std::to_string(s.CurrentStreak) + ". ";
    return t;
}

// ---- the options record ------------------------------------------------------------------

void TOptions::SetDifficulty(int d) {
    const DifficultyInfo& row = DifficultyRow(d);
    Difficulty = std::uint8_t(d >= 1 && d <= 3 ? d : 1);
    Rows = row.Rows;
    Columns = row.Columns;
    Mines = row.Mines;
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(25, Difficulty);
    b.setInteger(28, Rows);
    b.setInteger(32, Columns);
    b.setInteger(36, Mines);
    for (std::size_t i = 0; i < 3; ++i) {
        const TMineStatistics& s = Statistics[i];
        // Three blocks of seven 4-byte counts, at 40, 68 and 96. The order of the counts is part
        // of the file format and must equal the order in read.
        const std::size_t at = 40 + 28 * i;
        const std::int32_t v[7] = {s.GamesPlayed, s.GamesWon, s.LongestWinningStreak, s.LongestLosingStreak,
                                   s.WinningRun, s.LosingRun, s.CurrentStreak};
        for (std::size_t k = 0; k < 7; ++k) b.setInteger(at + 4 * k, v[k]);
    }
    return b;
}

bool TMineStatistics::Consistent() const {
    for (std::int32_t v : {GamesPlayed, GamesWon, LongestWinningStreak, LongestLosingStreak, WinningRun, LosingRun,
                           CurrentStreak})
        if (!korvane::CountReadable(v)) return false;
    const std::int32_t lost = GamesPlayed - GamesWon;
    if (GamesWon > GamesPlayed || LongestWinningStreak > GamesWon || LongestLosingStreak > lost) return false;
    // One run goes on, the other is 0; the current streak is that run.
    if (WinningRun > LongestWinningStreak || LosingRun > LongestLosingStreak) return false;
    if (WinningRun > 0 && LosingRun > 0) return false;
    if (CurrentStreak != WinningRun + LosingRun) return false;
    // Once a game is played one of the runs is at least 1, so a current streak of 0 belongs to an
    // empty record alone.
    if ((GamesPlayed == 0) != (CurrentStreak == 0)) return false;
    // The wins fall into runs no longer than the longest winning streak,
    // one before each loss and the run going on; the losses likewise. A
    // longest streak that is not the run going on ended before it began.
    return korvane::StreaksAsPlayed(GamesWon, lost, WinningRun, LongestWinningStreak) &&
           korvane::StreaksAsPlayed(lost, GamesWon, LosingRun, LongestLosingStreak);
}

// Gives back all or nothing: one inconsistent statistics block rejects the difficulty and the
// shell fields with it.
std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    const std::uint8_t difficulty = b.getByte(25);
    if (difficulty < 1 || difficulty > 3) return std::nullopt;
    o.SetDifficulty(difficulty);
    // The size is the difficulty's: the options never hold another.
    if (b.getInteger(28) != o.Rows || b.getInteger(32) != o.Columns || b.getInteger(36) != o.Mines)
        return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i) {
        TMineStatistics& s = o.Statistics[i];
        const std::size_t at = 40 + 28 * i;
        std::int32_t* v[7] = {&s.GamesPlayed, &s.GamesWon, &s.LongestWinningStreak, &s.LongestLosingStreak,
                              &s.WinningRun, &s.LosingRun, &s.CurrentStreak};
        for (std::size_t k = 0; k < 7; ++k) *v[k] = b.getInteger(at + 4 * k);
        if (!s.Consistent()) return std::nullopt;
    }
    return o;
}

// ---- the saved game ----------------------------------------------------------------------

korvane::SavedGameFormat FieldprobeSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "fieldprobe.gam";
    f.tag = "TUK003";
    f.gameOffset = 7;
    // SearchDigit at 7248 takes the last four bytes; ReadGame tests for the same size.
    f.size = 7252;
    f.check = [](const RecordBuffer& r) { return ReadGame(r).has_value(); };
    f.wording = korvane::LaterSavedGameWording();
    return f;
}

// GameWon and Exploded are not stored, as ReadGame accepts only a game still in play.
void WriteGame(const TMineGame& g, RecordBuffer& b) {
    b.setByte(7, g.GameState);
    b.setByte(8, g.GameDifficulty);
    b.setInteger(12, g.Rows);
    b.setInteger(16, g.Columns);
    b.setInteger(20, g.Mines);
    b.setInteger(24, g.FlagsPlaced);
    for (int r = 0; r < MaxBoard; ++r)
        for (int c = 0; c < MaxBoard; ++c) {
            // Rows lie MaxBoard squares apart whatever the board's size: square (1, 0) is at 28 +
            // 8 * 30 = 268.
            const std::size_t at = kBoardAt + kCellSize * std::size_t(r * MaxBoard + c);
            const TMineCell& cell = g.At(r, c);
            b.setByte(at, cell.Kind);
            b.setByte(at + 1, cell.Mark);
            b.setInteger(at + 4, cell.Count);
        }
    b.setInteger(7228, g.CursorRow);
    b.setInteger(7232, g.CursorColumn);
    b.setInteger(7236, g.BookmarkRow);
    b.setInteger(7240, g.BookmarkColumn);
    b.setByte(7244, g.FirstRevealPending);
    b.setInteger(7248, g.SearchDigit);
}

std::optional<TMineGame> ReadGame(const RecordBuffer& b) {
    if (b.size() != 7252) return std::nullopt;
    TMineGame g;
    g.GameState = b.getByte(7);
    g.GameDifficulty = b.getByte(8);
    g.Rows = b.getInteger(12);
    g.Columns = b.getInteger(16);
    g.Mines = b.getInteger(20);
    g.FlagsPlaced = b.getInteger(24);
    if (g.GameState != gs_Playing || g.GameDifficulty < 1 || g.GameDifficulty > 3) return std::nullopt;
    const DifficultyInfo& d = DifficultyRow(g.GameDifficulty);
    // This has to come before the loops, which use the stored size as their bounds.
    if (g.Rows != d.Rows || g.Columns != d.Columns || g.Mines != d.Mines) return std::nullopt;
    // Only the squares of the board's size are in use: the rest of the 30
    // by 30 storage is read as cleared, whatever it holds.
    int flags = 0, mines = 0, revealed = 0;
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c) {
            const std::size_t at = kBoardAt + kCellSize * std::size_t(r * MaxBoard + c);
            TMineCell& cell = g.At(r, c);
            cell.Kind = b.getByte(at);
            cell.Mark = b.getByte(at + 1);
            cell.Count = b.getInteger(at + 4);
            if (cell.Kind < ck_Water || cell.Kind > ck_Revealed || cell.Mark > mk_Query) return std::nullopt;
            // A square is opened only unmarked, and never marked again.
            if (cell.Kind == ck_Revealed && cell.Mark != mk_None) return std::nullopt;
            flags += cell.Mark == mk_Flag;
            mines += cell.Kind == ck_Mine;
            revealed += cell.Kind == ck_Revealed;
        }
    if (g.FlagsPlaced != flags) return std::nullopt;
    // Before the first reveal the board is empty and unmarked; from it on
    // it holds the game's mines, and at least the square first opened.
    g.FirstRevealPending = b.getByte(7244);
    if (g.FirstRevealPending > 1) return std::nullopt;
    // The conditional splits the whole test: the first three comparisons apply before the first
    // reveal, the last two after it.
    if (g.FirstRevealPending ? mines != 0 || revealed != 0 || flags != 0 : mines != g.Mines || revealed == 0)
        return std::nullopt;
    // A board in play still hides water: opening the last of it wins.
    if (revealed + mines >= g.Rows * g.Columns) return std::nullopt;
    // Every count is its square's mines around, as they were laid.
    const std::array<std::array<TMineCell, MaxBoard>, MaxBoard> stored = g.Board;
    // The recount overwrites the counts just read, hence the copy to compare with.
    g.ComputeAdjacentCounts();
    for (int r = 0; r < g.Rows; ++r)
        for (int c = 0; c < g.Columns; ++c)
            if (stored[std::size_t(r)][std::size_t(c)].Count != g.At(r, c).Count) return std::nullopt;
    g.CursorRow = b.getInteger(7228);
    g.CursorColumn = b.getInteger(7232);
    g.BookmarkRow = b.getInteger(7236);
    g.BookmarkColumn = b.getInteger(7240);
    g.SearchDigit = b.getInteger(7248);
    if (!g.OnBoard(g.CursorRow, g.CursorColumn)) return std::nullopt;
    // A row of -1 means no bookmark; its column then says nothing.
    if (g.BookmarkRow == -1)
        g.ClearBookmark();
    else if (!g.OnBoard(g.BookmarkRow, g.BookmarkColumn))
        return std::nullopt;
    // A digit of 0 would make SearchNumber look for covered squares instead of a number.
    if (g.SearchDigit < 1 || g.SearchDigit > 8) return std::nullopt;
    return g;
}

}  // namespace fieldprobe
