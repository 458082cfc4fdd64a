/*
 * Holds the rules of the rune game without any drawing or speech, together with the layouts of its
 * options record and saved game. A play goes through PlayRune, which places the rune, clears full
 * lines and then scores. The cell lists are derived from the board, the rune to play and FreePlay;
 * PlayRune does not rebuild them, while DrawNextRune and StartNextLevel do. Rows and columns count
 * from 1 in the rules but from 0 in the Board array. ReadGame accepts a record only if its values
 * fit each other under these same rules, so a changed rule usually needs a matching change there.
 */
#include "Runeforge.h"

#include <algorithm>

#include "Counts.h"

namespace elementfuse {

using korvane::RecordBuffer;

// ---- names and tables --------------------------------------------------------------

DifficultyRow DifficultyTable(int difficulty) {
    // A value other than 2 or 3 gets the easy row, even one that DifficultyName calls unknown.
    switch (difficulty) {
    case 2: return {7, 5, 2};
    case 3: return {10, 6, 4};
    default: return {4, 4, 1};
    }
}

// The numbers are the ones RuneSheetRect uses: 1..15 are the symbols, 16 the stone and 17 the
// skull. Other numbers get a text instead of reading outside the table.
std::string SymbolName(int symbol) {
    static const char* const names[] = {"Air ease", "Torus",    "Gemini",   "Cancer",     "Leo",
                                        "Virgo",    "Libra",    "Scorpio",  "Saggitarius", "Capricorn",
                                        "Aquarius", "Pisces",   "Trident",  "Pentagram",  "Crucible",
                                        "Stone",    "Skull"};
    if (symbol < 1 || symbol > 17) return "Unknown rune type";
    return names[symbol - 1];
}

std::string ColourName(int colour) {
    static const char* const names[] = {"Aqua", "Blue", "Green", "Magenta", "Orange", "Red", "Yellow"};
    if (colour < 1 || colour > 7) return "Unknown color";
    return names[colour - 1];
}

std::string RuneName(const TRune& r) {
    const std::string colour = r.IsStone() || r.IsSkull() ? std::string() : ColourName(r.Colour);
    return colour + ", " + SymbolName(r.Symbol);
}

std::string DifficultyName(int difficulty) {
    switch (difficulty) {
    case 1: return "easy";
    case 2: return "average";
    case 3: return "hard";
    default: return "unknown";
    }
}

// The four names cover the range HeatForge can reach, 0 to 3.
std::string ForgeHeatName(int heat) {
    switch (heat) {
    case 0: return "cold";
    case 1: return "cool";
    case 2: return "warm";
    case 3: return "hot";
    default: return "unknown temperature";
    }
}

std::string RankForScore(std::int32_t score) {
    struct TRankEntry {
        std::int32_t Threshold;
        const char* Name;
    };
    // The thresholds must rise, because the search below depends on it. TBestScore::Possible works
    // the rank out again from the stored score, so changing a threshold or a name makes options
    // records that hold an affected rank fail to read.
    static const TRankEntry table[] = {
        {0, "Beginner"},
        {400, "Bungler"},
        {700, "Dabbler"},
        {1000, "Junior Apprentice"},
        {1500, "Apprentice"},
        {2000, "Senior Apprentice"},
        {2500, "Prestidigitator"},
        {3000, "Hedge Wizard"},
        {3500, "Concoctionist"},
        {4500, "Thaumaturge"},
        {5000, "Transmuter"},
        {6000, "Wizard Third Class"},
        {7000, "Wizard Second Class"},
        {8000, "Wizard First Class"},
        {10000, "Grand Wizard"},
        {12000, "Alchemist Third Class"},
        {14000, "Alchemist Second Class"},
        {16000, "Alchemist First Class"},
        {20000, "Master Alchemist"},
        {25000, "Grand Alchemist"},
        {30000, "Supreme Alchemist"},
        {40000, "Grand Alchemical Emperor"},
    };
    // Searching from the top, the first threshold not above the score wins: 1200 passes over 1500
    // and stops at 1000, Junior Apprentice.
    for (auto it = std::rbegin(table); it != std::rend(table); ++it)
        if (it->Threshold <= score) return it->Name;
    return "";  // a negative score: no rank
}

// ---- the cell lists ----------------------------------------------------------------------

bool TCellList::StepForward() {
    // Position counts from 1, and 0 stands before the first entry. With three entries, a step from
    // 3 goes to 4 and wraps to 1, and true reports the wrap. The list must have entries, since an
    // empty one would be left at position 1.
    ++Position;
    if (Position > Count) {
        Position = 1;
        return true;
    }
    return false;
}

bool TCellList::StepBack() {
    // From position 1, or from 0 before the first entry, the step lands on the last entry and
    // reports a wrap.
    --Position;
    if (Position <= 0) {
        Position = Count;
        return true;
    }
    return false;
}

// ---- a game and its levels ------------------------------------------------------------------

void TRuneGame::ClearBoard() {
    // Symbol and Colour keep their old values in the emptied cells. That does no harm as long as
    // the rules test Occupied before reading them, which new code has to do as well.
    for (auto& row : Board)
        for (auto& c : row) {
            c.Occupied = 0;
            c.Gold = 0;
        }
}

TRune TRuneGame::NextRune(korvane::Random& random) const {
    // The skull is drawn for only if the stone did not come up. With even draws a stone comes 1
    // time in 25 (4%), a skull 24/25 * 1/25 of the time (3.84%), and an ordinary rune in the other
    // 92.16%.
    if (random.below(25) == 0) return Stone;
    if (random.below(25) == 0) return Skull;
    TRune r;
    // The + 1 moves the draw to 1..SymbolCount, as 0 is not a symbol. The same holds for the
    // colour.
    r.Symbol = std::uint8_t(1 + random.below(SymbolCount));
    r.Colour = std::uint8_t(1 + random.below(ColourCount));
    return r;
}

// The playable and matching cells depend on the rune, so the lists are rebuilt as soon as it
// changes.
void TRuneGame::DrawNextRune(korvane::Random& random) {
    RuneToPlay = NextRune(random);
    BuildLists();
}

void TRuneGame::NewGame(int difficulty, korvane::Random& random) {
    CursorRow = 4;
    CursorColumn = 5;
    PlaysSinceDrop = PlaysThisGame = LongestRun = 0;
    Difficulty = std::uint8_t(difficulty);
    const DifficultyRow d = DifficultyTable(difficulty);
    SymbolCount = d.Symbols;
    ColourCount = d.Colours;
    ClearBoard();
    // The starting stone gives the first rune something to match, and its cell already counts as
    // gold, which MinimumPlays allows for. As the board is not empty, FreePlay has to be 0.
    Cell(4, 5) = {1, symStone, 1, 1};
    FreePlay = 0;
    TargetWasGold = 0;
    ForgeHeat = 0;
    // -1 means that no line was completed.
    CompletedRow = CompletedColumn = -1;
    Level = 1;
    Score = 0;
    // This comes last because the draw needs the symbol and colour counts, and the lists need the
    // finished board.
    DrawNextRune(random);
}

void TRuneGame::StartNextLevel() {
    ClearBoard();
    korvane::AddCount(Level, 1, MostLevel);
    // Colours and symbols grow in turn, one per level: 4 symbols and 4 colours become 4 and 5,
    // then 5 and 5, then 5 and 6. Once the colours are at their maximum only the symbols grow.
    // CountsAtLevel repeats this rule for saved games, so the two must change together.
    if (SymbolCount >= ColourCount && ColourCount < MaxColours)
        ++ColourCount;
    else if (SymbolCount < MaxSymbols)
        ++SymbolCount;
    CursorRow = 4;
    CursorColumn = 4;
    // The board is empty, so the level opens with a stone that may go anywhere. All four lists
    // come out empty here: FreePlay stops the playable cells, the stone stops both matches, and no
    // cell has neighbours.
    RuneToPlay = Stone;
    FreePlay = 1;
    BuildLists();
    ForgeHeat = 0;
}

// ---- the placement rule -------------------------------------------------------------------

bool TRuneGame::RuneMatchesCell(int row, int column, int nRow, int nColumn, bool emptyResult) const {
    // Judges the target against one neighbour. emptyResult is the answer when that neighbour is
    // off the board or empty, which lets CanPlaceRune ask two different questions with the same
    // test.
    if (!OnBoard(row, column)) return false;
    const TRuneCell& target = Cell(row, column);
    // A skull needs only a rune in the target cell; the neighbours do not matter.
    if (RuneToPlay.IsSkull()) return target.Occupied != 0;
    if (target.Occupied) return false;
    if (!OnBoard(nRow, nColumn)) return emptyResult;
    const TRuneCell& n = Cell(nRow, nColumn);
    if (!n.Occupied) return emptyResult;
    // A stone on either side goes with anything. Otherwise one shared trait, symbol or colour, is
    // enough.
    if (n.Symbol == symStone || RuneToPlay.IsStone()) return true;
    return n.Symbol == RuneToPlay.Symbol || n.Colour == RuneToPlay.Colour;
}

bool TRuneGame::CanPlaceRune(int row, int column) const {
    // On an empty board no neighbour can match, so without this answer nothing could be placed. It
    // comes before the board test, so the position has to be on the board already.
    if (FreePlay) return true;
    // Left, right, up, down.
    const int dr[4] = {0, 0, -1, 1}, dc[4] = {-1, 1, 0, 0};
    // The first pass looks for one real match and counts empty neighbours as failures; the second
    // accepts empty neighbours but refuses a clash. A red Leo fits between a red Torus and a green
    // Leo, but a blue Virgo on a third side rules it out. The second pass starts from 0 again
    // because the first may have skipped a clashing neighbour on its way.
    int first = -1;
    for (int i = 0; i < 4 && first < 0; ++i)
        if (RuneMatchesCell(row, column, row + dr[i], column + dc[i], false)) first = i;
    if (first < 0) return false;
    for (int i = 0; i < 4; ++i)
        if (i != first && !RuneMatchesCell(row, column, row + dr[i], column + dc[i], true)) return false;
    return true;
}

int TRuneGame::NeighbourCount(int row, int column) const {
    int n = 0;
    const int dr[4] = {0, 0, -1, 1}, dc[4] = {-1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const int r = row + dr[i], c = column + dc[i];
        if (OnBoard(r, c) && Cell(r, c).Occupied) ++n;
    }
    return n;
}

int TRuneGame::NeighbourScore(int count, bool wasGold) const {
    // A cell that is not yet gold pays far more: three neighbours give 30 there but 3 on gold,
    // before the multiplier. No neighbours, as in a free play on an empty board, give 0.
    static const int lead[4] = {5, 15, 30, 50}, gold[4] = {1, 2, 3, 4};
    if (count < 1 || count > 4) return 0;
    return (wasGold ? gold : lead)[count - 1] * Multiplier();
}

int TRuneGame::LineBonus(int lines, bool wasGold) const {
    // Completing a row and a column in one play pays five times a single line: 250 against 50, or
    // 30 against 6 on gold.
    static const int lead[2] = {50, 250}, gold[2] = {6, 30};
    if (lines < 1 || lines > 2) return 0;
    return (wasGold ? gold : lead)[lines - 1] * Multiplier();
}

int TRuneGame::EmptyInRow(int row) const {
    int n = 0;
    for (int c = 1; c <= Columns; ++c) n += Cell(row, c).Occupied ? 0 : 1;
    return n;
}

int TRuneGame::EmptyInColumn(int column) const {
    int n = 0;
    for (int r = 1; r <= Rows; ++r) n += Cell(r, column).Occupied ? 0 : 1;
    return n;
}

// Foretells what PlayRune would score at this cell without changing the board, so it has to follow
// the same rules as PlaceRune and ClearCompletedLines.
int TRuneGame::PotentialScore(int row, int column) const {
    if (!OnBoard(row, column)) return 0;
    const TRuneCell& c = Cell(row, column);
    if (c.Occupied || RuneToPlay.IsSkull() || !CanPlaceRune(row, column)) return 0;
    // The cell itself is empty, so a line with exactly one gap is one this play would complete. A
    // cell not yet gold with two neighbours and one such line gives (15 + 50) times the
    // multiplier.
    const int lines = (EmptyInRow(row) == 1 ? 1 : 0) + (EmptyInColumn(column) == 1 ? 1 : 0);
    return NeighbourScore(NeighbourCount(row, column), c.Gold) + LineBonus(lines, c.Gold);
}

// ---- playing ---------------------------------------------------------------------------------

void TRuneGame::RemoveRune() {
    TRuneCell& c = Cell(CursorRow, CursorColumn);
    // Gold is left alone, so the cell still counts towards the level after its rune is gone.
    c.Occupied = c.Symbol = c.Colour = 0;
    FreePlay = IsBoardEmpty() ? 1 : 0;
}

// Places the rune at the cursor without testing the rule; the caller has to ask CanPlaceRune
// first.
int TRuneGame::PlaceRune() {
    FreePlay = 0;
    TRuneCell& c = Cell(CursorRow, CursorColumn);
    // This must be read before the cell is overwritten, since placing turns it gold.
    // ClearCompletedLines needs it later for the bonus.
    TargetWasGold = c.Gold;
    const int score = NeighbourScore(NeighbourCount(CursorRow, CursorColumn), TargetWasGold);
    c = {1, RuneToPlay.Symbol, RuneToPlay.Colour, 1};
    return score;
}

LinesCleared TRuneGame::ClearCompletedLines() {
    LinesCleared l;
    // Both searches finish before anything is cleared. Emptying the row first would open a gap
    // where it crosses the column, and a full column would be missed.
    for (int r = 1; r <= Rows && l.Row < 0; ++r)
        if (EmptyInRow(r) == 0) l.Row = r;
    for (int c = 1; c <= Columns && l.Column < 0; ++c)
        if (EmptyInColumn(c) == 0) l.Column = c;
    CompletedRow = l.Row;
    CompletedColumn = l.Column;
    // Only Occupied is reset, so the cells of a cleared line stay gold and keep their progress.
    if (l.Row > 0)
        for (int c = 1; c <= Columns; ++c) Cell(l.Row, c).Occupied = 0;
    if (l.Column > 0)
        for (int r = 1; r <= Rows; ++r) Cell(r, l.Column).Occupied = 0;
    l.Bonus = LineBonus(l.Count(), TargetWasGold);
    // Clearing may have taken the last runes, and then the next rune may go anywhere.
    FreePlay = IsBoardEmpty() ? 1 : 0;
    return l;
}

bool TRuneGame::ScorePlay(int neighbourScore, int bonus) {
    korvane::AddTotal(Score, neighbourScore + bonus);
    korvane::AddCount(PlaysSinceDrop);
    korvane::AddCount(PlaysThisGame);
    // False means the forge was already cold, so there was nothing to cool.
    if (ForgeHeat <= 0) return false;
    // A completed line cools the forge right down, and another play by one step: from heat 3 it
    // goes to 0 with a bonus and to 2 without.
    ForgeHeat = bonus > 0 ? 0 : std::max(0, ForgeHeat - 1);
    return true;
}

PlayResult TRuneGame::PlayRune() {
    PlayResult r;
    // The order matters: placing fills the cell that may complete a line and sets TargetWasGold,
    // and the bonus from clearing goes into the score and the cooling.
    r.NeighbourScore = PlaceRune();
    r.Lines = ClearCompletedLines();
    r.Cooled = ScorePlay(r.NeighbourScore, r.Lines.Bonus);
    return r;
}

bool TRuneGame::HeatForge() {
    // The heat stops at 3. False tells the caller that the forge could take no more, and the heat
    // is left unchanged.
    if (ForgeHeat > 2) return false;
    ++ForgeHeat;
    return true;
}

void TRuneGame::NoteDrop() {
    // The run is compared before it is reset. LongestRun changes only here during a game, so the
    // run still going on is not in it yet.
    LongestRun = std::max(LongestRun, PlaysSinceDrop);
    PlaysSinceDrop = 0;
}

bool TRuneGame::IsBoardEmpty() const {
    for (const auto& row : Board)
        for (const auto& c : row)
            if (c.Occupied) return false;
    return true;
}

// Counts gold cells whether or not a rune still lies on them, so cleared lines do not delay the
// end of a level.
bool TRuneGame::IsBoardAllGold() const { return CountGoldCells() == CellCount; }

int TRuneGame::CountGoldCells() const {
    int n = 0;
    for (const auto& row : Board)
        for (const auto& c : row) n += c.Gold ? 1 : 0;
    return n;
}

// ---- the cell lists -------------------------------------------------------------------------

void TRuneGame::BuildPlayableCells() {
    PlayableCells.Clear();
    // In free play every cell is open, and the list is left empty instead of holding the whole
    // board.
    if (FreePlay) return;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) {
            const bool occupied = Cell(r, c).Occupied;
            // A skull goes on occupied cells, any other rune on empty ones that pass the placement
            // rule.
            if (RuneToPlay.IsSkull() ? occupied : (!occupied && CanPlaceRune(r, c))) PlayableCells.Add(r, c);
        }
}

namespace {

// The cells holding a rune of symbol 1..15 that the test accepts; none with
// a stone or skull to play.
template <class Test>
void BuildMatches(const TRuneGame& g, TCellList& list, Test matches) {
    list.Clear();
    if (g.RuneToPlay.IsStone() || g.RuneToPlay.IsSkull()) return;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) {
            const TRuneCell& cell = g.Cell(r, c);
            // The symbol test keeps stones out. A stone carries colour 1, which would otherwise
            // make it a match for an Aqua rune.
            if (cell.Occupied && cell.Symbol >= 1 && cell.Symbol <= MaxSymbols && matches(cell)) list.Add(r, c);
        }
}

}  // namespace

void TRuneGame::BuildColourMatches() {
    BuildMatches(*this, ColourMatches, [this](const TRuneCell& c) { return c.Colour == RuneToPlay.Colour; });
}

void TRuneGame::BuildSymbolMatches() {
    BuildMatches(*this, SymbolMatches, [this](const TRuneCell& c) { return c.Symbol == RuneToPlay.Symbol; });
}

void TRuneGame::BuildLeadCells() {
    // Lead cells are those not yet gold with at least two occupied neighbours, whatever the rune
    // to play. Occupied is not tested because placing a rune turns its cell gold.
    LeadCells.Clear();
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c)
            if (!Cell(r, c).Gold && NeighbourCount(r, c) >= 2) LeadCells.Add(r, c);
}

void TRuneGame::BuildLists() {
    BuildPlayableCells();
    BuildColourMatches();
    BuildSymbolMatches();
    BuildLeadCells();
}

std::optional<TCellPos> TRuneGame::BestPlayableCell() const {
    std::optional<TCellPos> best;
    int bestScore = 0;
    for (int i = 1; i <= PlayableCells.Count; ++i) {
        const TCellPos& p = PlayableCells.At(i);
        const int s = PotentialScore(p.Row, p.Column);
        // Only a higher score replaces the choice, so a tie keeps the earlier cell, by row and
        // then by column. The test on best lets a first cell worth 0 count, as with a skull, where
        // every cell scores 0. An empty list returns nothing.
        if (!best || s > bestScore) {
            best = p;
            bestScore = s;
        }
    }
    return best;
}

// ---- the options record ------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    // Each entry holds the score at 0, the level at 4 and the rank as a short string at 8; read
    // uses the same places.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = kBestOffset + i * kBestSize;
        b.setInteger(at, BestScores[i].HighScore);
        b.setInteger(at + 4, BestScores[i].HighLevel);
        // A rank longer than the capacity is cut, and would then no longer equal RankForScore when
        // read back, so rank names have to fit.
        b.setShortString(at + 8, kRankCapacity, BestScores[i].HighRank.substr(0, kRankCapacity));
    }
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = kBestOffset + i * kBestSize;
        // The string is checked before it is fetched. One bad entry refuses the whole record, not
        // just that score.
        if (!b.shortStringValid(at + 8, kRankCapacity)) return std::nullopt;
        o.BestScores[i] = {b.getInteger(at), b.getInteger(at + 4), b.getShortString(at + 8, kRankCapacity)};
        if (!o.BestScores[i].Possible()) return std::nullopt;
    }
    return o;
}

bool TBestScore::Possible() const {
    // An entry still at its defaults stands for no score yet.
    if (*this == TBestScore{}) return true;
    // Only a game that beat the score before it is stored: more than 0
    // points, a level reached, and the rank of those points.
    return HighScore > 0 && HighScore <= korvane::kMostTotal && HighLevel >= 1 && HighLevel <= MostLevel &&
           HighRank == RankForScore(HighScore);
}

int TRuneGame::MinimumPlays() const {
    // Only a placed rune turns a cell gold; a level is done when all 72
    // are, and the first level begins with one (the stone).
    const int gold = CountGoldCells();
    if (Level <= 1) return std::max(0, gold - 1);
    // Later levels begin with no gold, so each finished one after the first took 72 plays and the
    // first took 71. Level 3 with 10 gold cells needs 71 + 72 + 10 = 153. The sum is made in 64
    // bits so that a high level cannot overflow before the cap is applied.
    return int(std::min<std::int64_t>(korvane::kMostCount, (CellCount - 1) + std::int64_t(CellCount) * (Level - 2) + gold));
}

// ---- the saved game ---------------------------------------------------------------------------------

namespace {

// The board takes 72 cells of 4 bytes, from 13 up to 301. The four lists follow one another from
// 356, each with 640 bytes of entries and then its position and count.
constexpr std::size_t kBoardAt = 13, kListsAt = 356, kListSize = 648;

void WriteList(RecordBuffer& b, std::size_t at, const TCellList& l) {
    // All slots are written, including those past Count, so a list takes the same room however
    // full it is.
    for (std::size_t i = 0; i < TCellList::Capacity; ++i) {
        b.setInteger(at + i * 8, l.Entries[i].Row);
        b.setInteger(at + i * 8 + 4, l.Entries[i].Column);
    }
    b.setInteger(at + 640, l.Position);
    b.setInteger(at + 644, l.Count);
}

bool ReadList(const RecordBuffer& b, std::size_t at, TCellList& l) {
    for (std::size_t i = 0; i < TCellList::Capacity; ++i)
        l.Entries[i] = {b.getInteger(at + i * 8), b.getInteger(at + i * 8 + 4)};
    l.Position = b.getInteger(at + 640);
    l.Count = b.getInteger(at + 644);
    // The bounds are tested before the loop below uses Count to index the entries. Position 0 is
    // allowed, as a list may not have been stepped through yet. Entries past Count are not
    // checked.
    if (l.Count < 0 || l.Count > TCellList::Capacity || l.Position < 0 || l.Position > l.Count) return false;
    for (int i = 1; i <= l.Count; ++i)
        if (!TRuneGame::OnBoard(l.At(i).Row, l.At(i).Column)) return false;
    return true;
}

// A loose test that also lets 0 through, because RemoveRune leaves zeros in an emptied cell.
// RuneOnBoard is the strict one for occupied cells.
bool RuneInRange(std::uint8_t symbol, std::uint8_t colour) { return symbol <= symSkull && colour <= MaxColours; }

// A rune that lies on the board: a stone, or a symbol of 1..15 in a colour.
bool RuneOnBoard(const TRuneCell& c) {
    // A stone has one fixed colour. A skull fails both tests, as it does not lie on the board.
    if (c.Symbol == symStone) return c.Colour == Stone.Colour;
    return c.Symbol >= 1 && c.Symbol <= MaxSymbols && c.Colour >= 1 && c.Colour <= MaxColours;
}

// The symbols and colours in play at a level of a difficulty.
std::pair<int, int> CountsAtLevel(int difficulty, std::int32_t level) {
    // Replays StartNextLevel's growth from level 1: easy at level 4 gives 5 symbols and 6 colours.
    // The loop stops once both are at their maximum, so a huge level number costs no extra rounds.
    const DifficultyRow d = DifficultyTable(difficulty);
    int symbols = d.Symbols, colours = d.Colours;
    for (std::int32_t l = 1; l < level && (symbols < MaxSymbols || colours < MaxColours); ++l) {
        if (symbols >= colours && colours < MaxColours) ++colours;
        else if (symbols < MaxSymbols) ++symbols;
    }
    return {symbols, colours};
}

}  // namespace

korvane::SavedGameFormat ElementfuseSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "elementfuse.gam";
    f.tag = "ZUL003";
    f.tagCapacity = 10;
    f.probeSize = 11;
    f.gameOffset = kGameOffset;
    f.size = kSavedGameSize;
    // Reads the whole game and keeps only whether that worked, so the check and the real reading
    // cannot disagree.
    f.check = [](const RecordBuffer& r) { return ReadGame(r).has_value(); };
    auto& w = f.wording;
    // Saved on closing: the form says so itself.
    w.saved = {};
    w.notSaved = {};
    w.rezoomError = {"Error. Cannot open your saved game file!"};
    return f;
}

void WriteGame(const TRuneGame& g, RecordBuffer& b) {
    // The offsets here must agree with those in ReadGame. Bytes between the fields, such as 301 to
    // 303, are not written and keep what the buffer held.
    b.setByte(12, g.GameState);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const TRuneCell& cell = g.Board[std::size_t(r)][std::size_t(c)];
            // Cells lie row by row, 4 bytes each, with indexes from 0: the last, number 71, starts
            // at 297.
            const std::size_t at = kBoardAt + std::size_t(r * Columns + c) * 4;
            b.setByte(at, cell.Occupied);
            b.setByte(at + 1, cell.Symbol);
            b.setByte(at + 2, cell.Colour);
            b.setByte(at + 3, cell.Gold);
        }
    b.setInteger(304, g.CursorRow);
    b.setInteger(308, g.CursorColumn);
    b.setInteger(312, g.Score);
    b.setInteger(316, g.Level);
    b.setByte(320, g.RuneToPlay.Symbol);
    b.setByte(321, g.RuneToPlay.Colour);
    b.setByte(322, g.FreePlay);
    b.setByte(323, g.TargetWasGold);
    b.setByte(324, g.SymbolCount);
    b.setByte(325, g.ColourCount);
    b.setInteger(328, g.PlaysSinceDrop);
    b.setInteger(332, g.PlaysThisGame);
    b.setInteger(336, g.ForgeHeat);
    b.setInteger(340, g.CompletedRow);
    b.setInteger(344, g.CompletedColumn);
    b.setByte(348, g.Difficulty);
    b.setInteger(352, g.LongestRun);
    WriteList(b, kListsAt, g.PlayableCells);
    WriteList(b, kListsAt + kListSize, g.ColourMatches);
    WriteList(b, kListsAt + 2 * kListSize, g.SymbolMatches);
    WriteList(b, kListsAt + 3 * kListSize, g.LeadCells);
}

std::optional<TRuneGame> ReadGame(const RecordBuffer& b) {
    // With the size settled first, the fixed offsets below need no checks of their own.
    if (b.size() != kSavedGameSize) return std::nullopt;
    TRuneGame g;
    g.GameState = b.getByte(12);
    // Only a game in play can be resumed; a record in another state is refused.
    if (g.GameState != gs_Playing) return std::nullopt;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            TRuneCell& cell = g.Board[std::size_t(r)][std::size_t(c)];
            const std::size_t at = kBoardAt + std::size_t(r * Columns + c) * 4;
            cell = {b.getByte(at), b.getByte(at + 1), b.getByte(at + 2), b.getByte(at + 3)};
            if (cell.Occupied > 1 || cell.Gold > 1 || !RuneInRange(cell.Symbol, cell.Colour)) return std::nullopt;
            // A rune lies only where it was placed, which turned the cell gold.
            if (cell.Occupied && (!cell.Gold || !RuneOnBoard(cell))) return std::nullopt;
        }
    g.CursorRow = b.getInteger(304);
    g.CursorColumn = b.getInteger(308);
    g.Score = b.getInteger(312);
    g.Level = b.getInteger(316);
    g.RuneToPlay = {b.getByte(320), b.getByte(321)};
    g.FreePlay = b.getByte(322);
    g.TargetWasGold = b.getByte(323);
    g.SymbolCount = b.getByte(324);
    g.ColourCount = b.getByte(325);
    g.PlaysSinceDrop = b.getInteger(328);
    g.PlaysThisGame = b.getInteger(332);
    g.ForgeHeat = b.getInteger(336);
    g.CompletedRow = b.getInteger(340);
    g.CompletedColumn = b.getInteger(344);
    g.Difficulty = b.getByte(348);
    g.LongestRun = b.getInteger(352);
    // These ranges come before the combined checks that build on them. An unknown difficulty, for
    // one, would get the easy row from DifficultyTable and could pass as an easy game.
    if (!TRuneGame::OnBoard(g.CursorRow, g.CursorColumn) || !RuneInRange(g.RuneToPlay.Symbol, g.RuneToPlay.Colour) ||
        g.SymbolCount < 1 || g.SymbolCount > MaxSymbols || g.ColourCount < 1 || g.ColourCount > MaxColours ||
        g.Difficulty < 1 || g.Difficulty > 3 || g.ForgeHeat < 0 || g.ForgeHeat > 3)
        return std::nullopt;
    // FreePlay has to agree with the board: set on an occupied one it would allow any placement,
    // and missing on an empty one it would allow none.
    if (g.FreePlay > 1 || g.TargetWasGold > 1 || g.FreePlay != (g.IsBoardEmpty() ? 1 : 0)) return std::nullopt;
    if (!(g.CompletedRow == -1 || (g.CompletedRow >= 1 && g.CompletedRow <= Rows)) ||
        !(g.CompletedColumn == -1 || (g.CompletedColumn >= 1 && g.CompletedColumn <= Columns)))
        return std::nullopt;
    // The rune to play is a stone, a skull or one of the runes in play.
    const TRune r = g.RuneToPlay;
    if (!(r == Stone || r == Skull ||
          (r.Symbol >= 1 && r.Symbol <= g.SymbolCount && r.Colour >= 1 && r.Colour <= g.ColourCount)))
        return std::nullopt;
    // The level, the runes in play, the plays and the score, together.
    if (g.Level < 1 || g.Level > MostLevel ||
        CountsAtLevel(g.Difficulty, g.Level) != std::pair<int, int>(g.SymbolCount, g.ColourCount))
        return std::nullopt;
    // Neither run can be longer than the game. They are not compared with each other, because the
    // current run may already exceed LongestRun until NoteDrop takes it in.
    if (!korvane::CountsReadable(g.PlaysThisGame, g.PlaysSinceDrop, g.LongestRun) ||
        g.PlaysSinceDrop > g.PlaysThisGame || g.LongestRun > g.PlaysThisGame)
        return std::nullopt;
    // A count that has reached the ceiling tells only that there were at least as many.
    if (g.PlaysThisGame < korvane::kMostCount && g.PlaysThisGame < g.MinimumPlays()) return std::nullopt;
    // The limit per play is scaled by the multiplier, as both the neighbour score and the line
    // bonus are. Before scaling, their tables top out at 50 + 250 = 300 for one play.
    if (!korvane::TotalReadable(g.Score, g.PlaysThisGame, 0, MostPointsPerPlay * g.Multiplier())) return std::nullopt;
    // The lists are taken as stored, in the order WriteGame puts them, which keeps the player's
    // position in each. Only their bounds are checked here, not whether they match the board.
    if (!ReadList(b, kListsAt, g.PlayableCells) || !ReadList(b, kListsAt + kListSize, g.ColourMatches) ||
        !ReadList(b, kListsAt + 2 * kListSize, g.SymbolMatches) || !ReadList(b, kListsAt + 3 * kListSize, g.LeadCells))
        return std::nullopt;
    return g;
}

}  // namespace elementfuse
