/*
 * Holds the rules of the game without screen or sound: slides and merges, new tiles, points, the
 * spoken sentences, and the records for saved games and options. A move runs CannotSlide, then
 * Slide, then AddRandomTile, in that order. Rows and columns count from 1 to 4 through Cell, while
 * Board itself is indexed from 0. Records read from a file are checked against limits that real
 * play cannot exceed, and a failed check gives an empty optional instead of a partly filled
 * object.
 */
#include "Mergix.h"

#include "Counts.h"

namespace mergix {

using korvane::RecordBuffer;

// An empty cell and 8192 share one colour. Values without a case, such as 16384, are black; the
// form's TextOn gives white text on that and on the colour of 4096.
std::uint32_t TileColour(int value) {
    switch (value) {
    case 0:
    case 8192: return 0xC0C0C0;
    case 2: return 0xFFFFFF;
    case 4: return 0xC0C0FF;
    case 8: return 0x8080FF;
    case 16: return 0x4040FF;
    case 32: return 0x97D2FF;
    case 64: return 0x59B3FF;
    case 128: return 0x1B96FF;
    case 256: return 0xC0FFC0;
    case 512: return 0x80FF80;
    case 1024: return 0x40FF40;
    case 2048: return 0x00FFFF;
    case 4096: return 0x808080;
    default: return 0x000000;
    }
}

namespace {

// The cell of a line at a distance from the wall a slide goes towards.
TCell& At(TGame& g, Direction d, int line, int fromWall) {
    switch (d) {
    case Direction::Left: return g.Cell(line, fromWall + 1);
    case Direction::Right: return g.Cell(line, 4 - fromWall);
    case Direction::Up: return g.Cell(fromWall + 1, line);
    case Direction::Down: return g.Cell(4 - fromWall, line);
    }
    return g.Cell(1, 1);
}

const TCell& At(const TGame& g, Direction d, int line, int fromWall) {
    // The cast lets both overloads share one mapping. Nothing is written through it, and the
    // reference goes back as const.
    return At(const_cast<TGame&>(g), d, line, fromWall);
}

}  // namespace

void TGame::FillBoard(int value) {
    for (auto& row : Board)
        for (auto& c : row) c = TCell{value, 0};
}

bool TGame::BoardFull() const {
    for (const auto& row : Board)
        for (const auto& c : row)
            if (c.Value == 0) return false;
    return true;
}

bool TGame::NoEqualNeighbours() const {
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            // Looking right and down is enough to meet each pair once; the limits keep Cell from
            // being asked for column 5 or row 5. Two empty neighbours count as equal too, so the
            // result says something about the end of a game only on a full board.
            if (c < 4 && Cell(r, c).Value == Cell(r, c + 1).Value) return false;
            if (r < 4 && Cell(r, c).Value == Cell(r + 1, c).Value) return false;
        }
    return true;
}

bool TGame::CannotSlide(Direction d) const {
    for (int line = 1; line <= 4; ++line)
        for (int k = 1; k <= 3; ++k) {
            // A tile can move if the cell nearer the wall is empty or holds the same value. With
            // 2, 4, 0, 0 in a row, Left finds no such tile, but Right finds the 4 next to an empty
            // cell. The count starts at 1 because the cell at the wall has nowhere to go.
            const TCell& cell = At(*this, d, line, k);
            const TCell& next = At(*this, d, line, k - 1);
            if (cell.Value > 0 && (next.Value == 0 || next.Value == cell.Value)) return false;
        }
    return true;
}

// Slides every line towards the wall and returns the points of the merges. For Left, 2, 2, 4, 0
// first merges to 4, 0, 4, 0 for 4 points, then the second 4 moves up to give 4, 4, 0, 0. That
// move causes another sweep, but the first 4 is marked as merged, so the two stay apart and the
// line does not become 8.
int TGame::SlidePass(Direction d) {
    int points = 0;
    for (int line = 1; line <= 4; ++line) {
        bool moved = true;
        while (moved) {
            moved = false;
            // From the wall outwards; a merge alone does not sweep again.
            for (int k = 1; k <= 3; ++k) {
                TCell& cell = At(*this, d, line, k);
                TCell& next = At(*this, d, line, k - 1);
                if (cell.Value <= 0) continue;
                if (next.Value == 0) {
                    // The whole cell is copied, so the merged mark travels with the tile and still
                    // blocks a second merge in this slide.
                    next = cell;
                    cell = TCell{};
                    moved = true;
                } else if (next.Value == cell.Value && !next.Merged && !cell.Merged) {
                    next.Value += cell.Value;
                    next.Merged = 1;
                    points += next.Value;
                    cell = TCell{};
                }
            }
        }
    }
    return points;
}

void TGame::Slide(Direction d) {
    // Marks from the previous slide have to go first, or tiles merged then could not merge now.
    for (auto& row : Board)
        for (auto& c : row) c.Merged = 0;
    const int points = SlidePass(d);
    Score += points;
    LastPoints = points;
}

NewTile TGame::AddRandomTile(korvane::Random& random) {
    int empty = 0;
    for (const auto& row : Board)
        for (const auto& c : row) empty += c.Value == 0;
    // On a full board the caller gets a default NewTile; the form checks its value for 0 before
    // announcing it.
    if (empty == 0) return {};
    // The n-th empty cell, counted row by row: every empty cell equally likely.
    int n = random.below(empty);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            // The count goes down on empty cells only, because the first test already skips filled
            // ones. With n = 2 two empty cells are passed over and the third is taken.
            if (Cell(r, c).Value != 0 || n-- > 0) continue;
            // The draw is 0 or 1, which gives a 2 or a 4.
            const int value = random.below(2) * 2 + 2;
            Cell(r, c) = TCell{value, 0};
            return {value, r, c};
        }
    return {};
}

int TGame::HighestTile(bool* raised) {
    int high = 0;
    for (const auto& row : Board)
        for (const auto& c : row) high = std::max(high, int(c.Value));
    // Highest never falls here, and the caller hears of a raise just once. The pointer may be null
    // if the caller does not need to know.
    const bool up = high > Highest;
    if (up) Highest = high;
    if (raised) *raised = up;
    return high;
}

void TGame::NewGame(korvane::Random& random) {
    FillBoard(0);
    // The first tiles are 2 or 4, so starting at 4 means the first raise reported is an 8.
    // TGame::read uses the same lower limit.
    Highest = 4;
    AddRandomTile(random);
    AddRandomTile(random);
    ActiveRow = ActiveColumn = 1;
    Score = LastPoints = 0;
}

void TGame::write(RecordBuffer& b, std::size_t at) const {
    b.setByte(at, State);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Each cell takes 8 bytes from offset 4, the value first and the mark 4 bytes later.
            // Row 2, column 3 lies at 4 + 8 * 6 = 52, and sixteen cells end at 132, where the
            // active row follows. read uses the same offsets, so a change here needs one there.
            const std::size_t cell = at + 4 + 8 * std::size_t(r * 4 + c);
            b.setInteger(cell, Board[std::size_t(r)][std::size_t(c)].Value);
            b.setByte(cell + 4, Board[std::size_t(r)][std::size_t(c)].Merged);
        }
    b.setInteger(at + 132, ActiveRow);
    b.setInteger(at + 136, ActiveColumn);
    b.setInteger(at + 140, Score);
    b.setInteger(at + 144, LastPoints);
    b.setInteger(at + 148, Highest);
}

std::optional<TGame> TGame::read(const RecordBuffer& b, std::size_t at) {
    if (b.size() < at + kSize) return std::nullopt;
    TGame g;
    g.State = b.getByte(at);
    if (g.State != gs_Playing) return std::nullopt;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const std::size_t cell = at + 4 + 8 * std::size_t(r * 4 + c);
            TCell& t = g.Board[std::size_t(r)][std::size_t(c)];
            t.Value = b.getInteger(cell);
            t.Merged = b.getByte(cell + 4);
            // A power of two has a single bit set, so 8 & 7 is 0 and passes, while 12 & 11 is 8
            // and is refused.
            const bool power = t.Value >= 2 && (t.Value & (t.Value - 1)) == 0;
            if ((t.Value != 0 && !power) || t.Merged > 1) return std::nullopt;
        }
    g.ActiveRow = b.getInteger(at + 132);
    g.ActiveColumn = b.getInteger(at + 136);
    g.Score = b.getInteger(at + 140);
    g.LastPoints = b.getInteger(at + 144);
    g.Highest = b.getInteger(at + 148);
    // The active tile is later passed to Cell and used to place the frame, so it has to lie on the
    // board.
    if (g.ActiveRow < 1 || g.ActiveRow > 4 || g.ActiveColumn < 1 || g.ActiveColumn > 4) return std::nullopt;
    // The game's highest tile is the board's (4 before any is higher); the
    // score, what the merges that made the tiles on the board gave.
    int boardHighest = 0;
    std::int64_t points = 0;
    for (const auto& row : g.Board)
        for (const TCell& c : row) {
            // Refused before its points are added, which keeps both the tile and the sum within
            // known limits.
            if (c.Value > kMostTile) return std::nullopt;
            boardHighest = std::max(boardHighest, int(c.Value));
            points += TilePoints(c.Value);
        }
    // With 64 as the largest tile Highest must be 64; with only 2s it must be 4. A rezoomed game
    // therefore does not report a raise at its first repaint.
    if (g.Highest != std::max(4, boardHighest)) return std::nullopt;
    if (g.Score < 0 || g.Score > points || g.LastPoints < 0 || g.LastPoints > g.Score) return std::nullopt;
    return g;
}

// ---- what is spoken ------------------------------------------------------------------

std::string NewTileText(const NewTile& t, bool verbose) {
    const std::string v = std::to_string(t.value), r = std::to_string(t.row), c = std::to_string(t.column);
    return verbose ? "New " + v + "tile, row " + r + ", column " + c + "."
                   : "New " + v + ", row " + r + ", col " + c + ".";
}

std::string TileText(int value) { return value == 0 ? "" : std::to_string(value) + ". "; }

namespace {
std::string CellsText(int value) { return value == 0 ? "Empty, " : std::to_string(value) + ", "; }
}  // namespace

std::string RowText(const TGame& g, int row) {
    std::string t = "Row " + std::to_string(row) + ". ";
    for (int c = 1; c <= 4; ++c) t += CellsText(g.Cell(row, c).Value);
    return t;
}

std::string ColumnText(const TGame& g, int column) {
    std::string t = "Column " + std::to_string(column) + ". ";
    for (int r = 1; r <= 4; ++r) t += CellsText(g.Cell(r, column).Value);
    return t;
}

std::string LastMovePointsText(int points, bool verbose) {
    return verbose ? "You scored " + std::to_string(points) + " points on your last move."
                   : "Last move: " + std::to_string(points) + ".";
}

std::string HighestTileAndScoreText(int highest, int score) {
    return "The highest value tile so far is " + std::to_string(highest) + ". " + "Your score is " +
           std::to_string(score) + ".";
}

std::string ResultWinText(int highest) {
    return highest < 2048 ? "Unfortunately you did not win, but you achieved a high value of " + std::to_string(highest)
                          : "Congratulations! You have notched up a win with a high value of " +
                                std::to_string(highest) + ".";
}

// An equal score does not count as beating the best. Here best must be the value from before
// UpdateStatistics.
std::string ResultScoreText(int score, int best) {
    return score > best ? "Your score for this game is " + std::to_string(score) + ", which beats your best score of " +
                              std::to_string(best) + ". Well done!"
                        : "Your score for this game is " + std::to_string(score) +
                              ", which does not beat your best score of " + std::to_string(best) + ".";
}

// The win count and the highest tile are raised from the same value, so Won is above 0 just when
// HighestTile has reached 2048. Possible checks this link, and ResultWinText uses the same limit
// of 2048.
void UpdateStatistics(TStatistics& s, int score, int highest) {
    korvane::AddCount(s.Played);
    if (highest >= 2048) korvane::AddCount(s.Won);
    if (score > s.BestScore) s.BestScore = score;
    if (highest > s.HighestTile) s.HighestTile = highest;
}

// Gives the most points one tile can have brought, as if it were built from 2s alone: (k - 1) *
// 2^k for the tile 2^k. An 8 gives 2 * 8 = 16, from one merge to 8 and two to 4. Tiles placed as a
// 4 earned less, so real scores may be lower. Values below 4 give 0.
std::int64_t TilePoints(int value) {
    int k = 0;
    while (k < 31 && (std::int64_t(1) << (k + 1)) <= value) ++k;
    return k < 1 ? 0 : std::int64_t(k - 1) * (std::int64_t(1) << k);
}

// Assumes all 16 cells hold the highest tile, which is more than play can reach but works as an
// upper limit. For 8 it is 16 * 16 = 256.
std::int64_t MostPointsUpTo(int highest) { return 16 * TilePoints(highest); }

bool TStatistics::Possible() const {
    // Without a finished game nothing else may be set, so a score or a win with Played at 0 is
    // refused.
    if (Played == 0) return *this == TStatistics{};
    if (!korvane::CountReadable(Played) || Won < 0 || Won > Played || BestScore < 0) return false;
    // A full board without equal neighbours holds a 4 at least; 16 cells
    // can reach 2^17 at the most.
    const bool power = HighestTile >= 4 && HighestTile <= kMostTile && (HighestTile & (HighestTile - 1)) == 0;
    if (!power) return false;
    // One won game puts a 2048 or more into HighestTile, and such a tile means a win; either one
    // without the other is refused.
    if ((Won > 0) != (HighestTile >= 2048)) return false;
    return BestScore <= MostPointsUpTo(HighestTile);
}

std::string StatisticsText(const TStatistics& s) {
    std::string t = "Your best score is: " + std::to_string(s.BestScore) + " points. " +
                    "Your highest value tile in a game was " + std::to_string(s.HighestTile) + ". ";
    t += s.Played == 1 ? std::string("You have played 1 game and ")
                       : "You have played " + std::to_string(s.Played) + "games and ";
    return t + "have won " + std::to_string(s.Won) + ".";
}

// ---- files -----------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(24, BoardWidth);
    b.setInteger(28, BoardHeight);
    b.setInteger(32, Statistics.Played);
    b.setInteger(36, Statistics.Won);
    b.setInteger(40, Statistics.BestScore);
    b.setInteger(44, Statistics.HighestTile);
    return b;
}

// The record must have exactly the expected size, and one impossible value refuses it as a whole.
// The offsets are those of TOptions::write.
std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.BoardWidth = b.getInteger(24);
    o.BoardHeight = b.getInteger(28);
    // The frame is placed by dividing by these.
    if (o.BoardWidth != kBoardSize || o.BoardHeight != kBoardSize) return std::nullopt;
    o.Statistics.Played = b.getInteger(32);
    o.Statistics.Won = b.getInteger(36);
    o.Statistics.BestScore = b.getInteger(40);
    o.Statistics.HighestTile = b.getInteger(44);
    if (!o.Statistics.Possible()) return std::nullopt;
    return o;
}

korvane::SavedGameFormat MergixSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "mergix.gam";
    f.tag = "mergix003";
    f.tagCapacity = 10;
    f.probeSize = 11;
    f.gameOffset = kGameOffset;
    // Ends exactly where the game ends, which is the least size TGame::read accepts for this
    // offset.
    f.size = kGameOffset + TGame::kSize;
    // The check is the same read that RezoomGame performs, so a record that passes can also be
    // turned into a game there.
    f.check = [](const RecordBuffer& r) { return TGame::read(r, kGameOffset).has_value(); };
    auto& w = f.wording;
    w.saved = {"Game saved!", "", "", false};
    w.nothingToRezoom = {"There is no game to rezoom.", "", "", false};
    w.oldVersion = {"The saved game is an old version and cannot be rezoomed.", "", "", false};
    w.rezoomError = {"ERROR: Cannot open your saved game file!", "", "", false};
    return f;
}

}  // namespace mergix
