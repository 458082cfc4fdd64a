/*
 * Holds the rules and state of a sea battle between two oceans: ship types, parameter checks, the
 * saved record, placement, shots, turn order, the computer's aim and the spoken texts. Free
 * functions work on the grids and tables handed to them, while the SeaBattle methods apply them to
 * the one game in G and to working fields such as Floating and Damaged. InitNewGame comes first,
 * then the fleets are placed and the not-sunk lists filled. After that Fire marks the other
 * player's ocean and the shooter's target grid, and NextTurn decides from the counters Fire left
 * behind who plays next.
 */
#include "SeaBattle.h"

#include <algorithm>
#include <cstring>

namespace korvane::seastrike {

// ---- Ship types ----------------------------------------------------------

namespace {

// The article carries its own trailing space, so it is joined straight to the name: "an " and
// "Aircraft Carrier" give "an Aircraft Carrier". The length and count are the starting values that
// DefaultShips copies into a new table.
struct TypeInfo {
    char letter;
    const char* name;
    const char* article;  // "an " or "a "
    int length, count;
};
// The rows must stay in the order of kShipLetters, because Info finds a row by the letter's
// position there and does not compare the letter stored here. The counts give a default fleet of
// five ships on 5 + 4 + 3 + 2 + 3 = 17 cells, with no frigate or patrol boat.
constexpr TypeInfo kTypes[kShipTypes] = {
    {'A', "Aircraft Carrier", "an ", 5, 1}, {'B', "Seastrike", "a ", 4, 1}, {'C', "Cruiser", "a ", 3, 1},
    {'D', "Destroyer", "a ", 2, 1},         {'F', "Frigate", "a ", 3, 0},   {'P', "Patrol Boat", "a ", 2, 0},
    {'S', "Submarine", "a ", 3, 1},
};

// Gives null for a letter that is no ship type, which the naming functions below turn into
// "Unknown".
const TypeInfo* Info(char letter) {
    const int i = ShipTypeIndex(letter);
    return i ? &kTypes[i - 1] : nullptr;
}

}  // namespace

// The position is counted from 1 so that 0 can mean "not a ship". Whoever indexes a table with the
// result must take 1 off first and deal with the 0 case, as ShipLength does and as FleetOf does by
// testing for a negative type.
int ShipTypeIndex(char letter) {
    for (int i = 0; i < kShipTypes; ++i)
        if (kShipLetters[i] == letter) return i + 1;
    return 0;
}

bool IsShipLetter(char c) { return c != 0 && ShipTypeIndex(c) != 0; }

std::string ShipTypeName(char letter) {
    const TypeInfo* t = Info(letter);
    return t ? t->name : "Unknown";
}

std::string ShipWithArticle(char letter) {
    const TypeInfo* t = Info(letter);
    return t ? std::string(t->article) + t->name + "." : "Unknown.";
}

std::string ShipTypeText(char letter) { return ShipTypeName(letter) + "."; }

TShipTable DefaultShips() {
    TShipTable t;
    for (int i = 0; i < kShipTypes; ++i) t[std::size_t(i)] = {kTypes[i].letter, kTypes[i].length, kTypes[i].count};
    return t;
}

// Looks the row up by position, not by its Letter field, so the table must be in kShipLetters
// order; ParametersValid enforces that for tables read from a saved game. An unknown letter gives
// length 0.
int ShipLength(const TShipTable& ships, char letter) {
    const int i = ShipTypeIndex(letter);
    return i ? ships[std::size_t(i - 1)].Length : 0;
}

int ShipCount(const TShipTable& ships, char letter) {
    const int i = ShipTypeIndex(letter);
    return i ? ships[std::size_t(i - 1)].Count : 0;
}

// Counts the cells the whole fleet covers, which ParametersValid holds against the size of the
// grid. Two ships of length 3 and one of length 4 come to 10.
int FleetCells(const TShipTable& ships) {
    int n = 0;
    for (const TShipSpec& s : ships)
        if (s.Count > 0) n += s.Length * s.Count;
    return n;
}

// Each entry takes 12 bytes: the letter in the first, the length at offset 4 and the count at
// offset 8, with the three bytes after the letter left unwritten. Seven types starting at 16 end
// just before 100, where write() puts ShipPlacement, so another type would move everything behind
// the table.
void WriteShipTable(RecordBuffer& b, std::size_t at, const TShipTable& ships) {
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const std::size_t o = at + i * 12;
        b.setByte(o, std::uint8_t(ships[i].Letter));
        b.setInteger(o + 4, ships[i].Length);
        b.setInteger(o + 8, ships[i].Count);
    }
}

// Takes the entries as they stand, without checks. TBattleGame::read passes the result through
// ParametersValid before anything indexes by it.
TShipTable ReadShipTable(const RecordBuffer& b, std::size_t at) {
    TShipTable ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const std::size_t o = at + i * 12;
        ships[i] = {char(b.getByte(o)), b.getInteger(o + 4), b.getInteger(o + 8)};
    }
    return ships;
}

const char* StateName(std::uint8_t state) {
    // Indexed directly by the state's number, so the names must follow the numbering of the gs_
    // constants, with gs_GameOver as the last.
    static const char* const names[] = {
        "gs_None",           "gs_Welcome",         "gs_Player1Type",     "gs_Player2Type",     "gs_Player1Name",
        "gs_Player2Name",    "gs_AutoPlacing",     "gs_Player1Placing",  "gs_Player2Placing",  "gs_Player1Playing",
        "gs_Player2Playing", "gs_Player1Shooting", "gs_Player2Shooting", "gs_ConfirmNewGame",  "gs_ConfirmEnd",
        "gs_ConfirmQuit",    "gs_GameOver",
    };
    return state <= gs_GameOver ? names[state] : "Unknown";
}

// ---- Parameters --------------------------------------------------------------

bool ParametersValid(const TGameParameters& p) {
    auto oneOrTwo = [](std::uint8_t v) { return v == 1 || v == 2; };
    if (!oneOrTwo(p.GameMode) || !oneOrTwo(p.GameType) || !oneOrTwo(p.ShipGeneration) ||
        !oneOrTwo(p.ShipPlacement) || p.BonusTurn > 1 || p.SpecifyType > 1)
        return false;
    if (p.GridRows < kMinGrid || p.GridRows > kMaxGrid || p.GridCols < kMinGrid || p.GridCols > kMaxGrid) return false;
    // A ship must be at least three cells shorter than the shorter side, so a grid of 10 by 12
    // allows lengths up to 7. This also keeps the ranges of starting cells in AutoPlaceFleet from
    // going negative.
    const int longest = std::min(p.GridRows, p.GridCols) - 3;
    int ships = 0;
    for (int i = 0; i < kShipTypes; ++i) {
        const TShipSpec& s = p.Ships[std::size_t(i)];
        // The letters must stand in their fixed order, since ShipLength, ShipCount and FleetOf
        // reach the table by position.
        if (s.Letter != kShipLetters[i]) return false;
        // The limit of 9 ships of a type keeps ship numbers to one digit and inside the ten places
        // per type that FleetState holds.
        if (s.Length < 1 || s.Length > longest || s.Count < 0 || s.Count > 9) return false;
        ships += s.Count;
    }
    if (ships == 0) return false;
    // The fleet may cover at most a quarter of the grid, rounded down. On 10 by 10 that is 25
    // cells, which the default 17 fit; on 9 by 9 it is 81 * 25 / 100 = 20.
    return FleetCells(p.Ships) <= p.GridRows * p.GridCols * 25 / 100;
}

// ---- The record -----------------------------------------------------------------

namespace {

// These offsets are the layout of the saved record, shared by write() and read(); changing one
// makes existing files unreadable. The four grids follow each other 4800 bytes apart, which is 400
// cells of 12 bytes, and the two not-sunk lists 101 bytes apart, a length byte and 100 characters.
constexpr std::size_t kShipsAt = 16;
constexpr std::size_t kGridSize = 4800, kCellSize = 12;
constexpr std::size_t kP1Ocean = 172, kP1Target = 4972, kP2Ocean = 9772, kP2Target = 14572;
constexpr std::size_t kP1NotSunk = 19372, kP2NotSunk = 19473;

// Writes the full grid whatever size is in play, so that each grid fills the same space in the
// record and the offsets after it stay fixed.
void WriteGrid(RecordBuffer& b, std::size_t at, const TOceanGrid& g) {
    for (std::size_t i = 0; i < g.Cells.size(); ++i) {
        const TOceanCell& c = g.Cells[i];
        const std::size_t o = at + i * kCellSize;
        b.setByte(o, std::uint8_t(c.Content));
        b.setInteger(o + 4, c.ShipNumber);
        b.setBool(o + 8, c.Shot);
    }
}

// False when a cell of the grid in use (rows x cols) holds what the grid
// cannot hold. The cells beyond it are unused places: whatever they hold,
// they are read as cleared water.
bool ReadGrid(const RecordBuffer& b, std::size_t at, TOceanGrid& g, bool target, int rows, int cols) {
    g.Clear();
    for (std::size_t i = 0; i < g.Cells.size(); ++i) {
        // Cells are stored row by row with kMaxGrid to a row, so the index divided by kMaxGrid is
        // the row and the remainder the column. Skipped cells keep what Clear gave them.
        if (int(i) / kMaxGrid >= rows || int(i) % kMaxGrid >= cols) continue;
        TOceanCell& c = g.Cells[i];
        const std::size_t o = at + i * kCellSize;
        c.Content = char(b.getByte(o));
        c.ShipNumber = b.getInteger(o + 4);
        const std::uint8_t shot = b.getByte(o + 8);
        // The byte is tested before it becomes a bool, so any value but 0 and 1 refuses the record
        // instead of passing for true.
        if (shot > 1) return false;
        c.Shot = shot != 0;
        const bool letter = IsShipLetter(c.Content);
        // An ocean holds only water and ship letters. The marks for a miss, X, and for a hit of
        // unnamed type, H, can stand only on a target grid.
        if (!(c.Content == 'W' || letter || (target && (c.Content == 'X' || c.Content == 'H')))) return false;
        if (c.ShipNumber < 0 || c.ShipNumber > 9) return false;
        // On an ocean a ship's cell has a number from 1 up and water has 0. FleetOf counts cells
        // by that number and relies on this. A target's numbers are checked later, in TargetShows.
        if (!target && letter != (c.ShipNumber > 0)) return false;
    }
    return true;
}

// What an ocean read from a saved game holds: whether its ships are the
// fleet of the ship table (ship k of a type on as many cells as the type
// is long), which of them are sunk, how many are afloat and how many cells
// have been fired at.
struct FleetState {
    // Stays false until every check in FleetOf has passed. When it is false the other fields may
    // be only partly counted and must not be used.
    bool placed = false;
    std::array<std::array<int, 10>, kShipTypes> cells{};  // by type and ship number
    std::array<std::array<int, 10>, kShipTypes> hit{};
    int afloat = 0;
    int shots = 0;
    // A ship is sunk when as many of its cells are hit as it has. The test means something only
    // for ships that are on the grid, since 0 of 0 also compares equal.
    bool sunk(int type, int number) const {
        return hit[std::size_t(type)][std::size_t(number)] == cells[std::size_t(type)][std::size_t(number)];
    }
};

// Goes over the cells once to count them by ship, then checks each ship the table calls for
// against its length. It counts cells and does not test that they lie in a line. The grid must
// have passed ReadGrid and the parameters ParametersValid, or the numbers could run outside the
// arrays.
FleetState FleetOf(const TOceanGrid& ocean, const TGameParameters& p) {
    FleetState f;
    for (int r = 0; r < p.GridRows; ++r)
        for (int c = 0; c < p.GridCols; ++c) {
            const TOceanCell& cell = ocean.at(r, c);
            if (cell.Shot) ++f.shots;
            const int type = ShipTypeIndex(cell.Content) - 1;
            if (type < 0) continue;
            // A number above the type's count belongs to no ship of the fleet. Returning here
            // leaves placed false, and read() then refuses the game.
            if (cell.ShipNumber > p.Ships[std::size_t(type)].Count) return f;
            ++f.cells[std::size_t(type)][std::size_t(cell.ShipNumber)];
            if (cell.Shot) ++f.hit[std::size_t(type)][std::size_t(cell.ShipNumber)];
        }
    for (int t = 0; t < kShipTypes; ++t)
        for (int k = 1; k <= p.Ships[std::size_t(t)].Count; ++k) {
            if (f.cells[std::size_t(t)][std::size_t(k)] != p.Ships[std::size_t(t)].Length) return f;
            if (!f.sunk(t, k)) ++f.afloat;
        }
    f.placed = true;
    return f;
}

// A target grid as the shots at the other player's ocean leave it: water
// where that ocean was not fired at, a miss on its water, and on its ships
// the hit with the ship's number, its letter shown where the game names
// the type of hits or the ship is sunk.
bool TargetShows(const TOceanGrid& target, const TOceanGrid& ocean, const FleetState& fleet,
                 const TGameParameters& p) {
    for (int r = 0; r < p.GridRows; ++r)
        for (int c = 0; c < p.GridCols; ++c) {
            const TOceanCell& o = ocean.at(r, c);
            const TOceanCell& t = target.at(r, c);
            // Where the ocean was not fired at, the target must show plain water even if a ship
            // lies there; a shot on water must show X. In both cases the ship number has to be 0.
            if (!o.Shot || o.Content == 'W') {
                if (t.Content != (o.Shot ? 'X' : 'W') || t.ShipNumber != 0) return false;
                continue;
            }
            // Follows the marking done by Fire: with SpecifyType a hit shows its letter at once,
            // otherwise it shows H until the ship sinks and all its cells turn to the letter. The
            // ship number is there from the first hit either way.
            const bool shown = p.SpecifyType || fleet.sunk(ShipTypeIndex(o.Content) - 1, o.ShipNumber);
            if (t.Content != (shown ? o.Content : 'H') || t.ShipNumber != o.ShipNumber) return false;
        }
    return true;
}

}  // namespace

// Every field has a fixed offset, which read() must match. The parameters sit on both sides of the
// ship table, and the integers lie on multiples of four. Names and lists are cut to their capacity
// before they are stored.
RecordBuffer TBattleGame::write() const {
    RecordBuffer b(kGameRecordSize);
    b.setShortString(0, 6, kVersionTag);
    b.setByte(7, State);
    b.setByte(8, P.GameMode);
    b.setByte(9, P.GameType);
    b.setByte(10, P.BonusTurn);
    b.setByte(11, P.SpecifyType);
    b.setByte(12, P.ShipGeneration);
    WriteShipTable(b, kShipsAt, P.Ships);
    b.setByte(100, P.ShipPlacement);
    b.setInteger(104, P.GridRows);
    b.setInteger(108, P.GridCols);
    b.setInteger(112, CursorRow);
    b.setInteger(116, CursorCol);
    b.setInteger(120, Player1CursorRow);
    b.setInteger(124, Player1CursorCol);
    b.setInteger(128, Player2CursorRow);
    b.setInteger(132, Player2CursorCol);
    b.setByte(136, Player1Type);
    b.setByte(137, Player2Type);
    b.setShortString(138, kNameCapacity, Player1Name.substr(0, kNameCapacity));
    b.setShortString(154, kNameCapacity, Player2Name.substr(0, kNameCapacity));
    WriteGrid(b, kP1Ocean, Player1Ocean);
    WriteGrid(b, kP1Target, Player1Target);
    WriteGrid(b, kP2Ocean, Player2Ocean);
    WriteGrid(b, kP2Target, Player2Target);
    b.setShortString(kP1NotSunk, kNotSunkCapacity, Player1NotSunk.substr(0, kNotSunkCapacity));
    b.setShortString(kP2NotSunk, kNotSunkCapacity, Player2NotSunk.substr(0, kNotSunkCapacity));
    b.setInteger(19576, ShotsThisTurn);
    b.setInteger(19580, Player1ShipsAfloat);
    b.setInteger(19584, Player2ShipsAfloat);
    b.setByte(19588, BonusPending);
    return b;
}

// Refuses the record at the first value that does not hold, so a game that comes back is
// consistent throughout. The order matters: the parameters are checked before the cursors and
// grids, because the grid size and ship counts from them bound every loop and index that follows.
std::optional<TBattleGame> TBattleGame::read(const RecordBuffer& b) {
    if (b.size() != kGameRecordSize) return std::nullopt;
    if (!b.shortStringValid(0, 6) || b.getShortString(0, 6) != kVersionTag) return std::nullopt;
    TBattleGame g;
    g.State = b.getByte(7);
    // Only the two states that wait for a player's shot can be resumed; a record in the middle of
    // placing, shooting or confirming is refused.
    if (g.State != gs_Player1Playing && g.State != gs_Player2Playing) return std::nullopt;
    g.P.GameMode = b.getByte(8);
    g.P.GameType = b.getByte(9);
    g.P.BonusTurn = b.getByte(10);
    g.P.SpecifyType = b.getByte(11);
    g.P.ShipGeneration = b.getByte(12);
    g.P.Ships = ReadShipTable(b, kShipsAt);
    g.P.ShipPlacement = b.getByte(100);
    g.P.GridRows = b.getInteger(104);
    g.P.GridCols = b.getInteger(108);
    if (!ParametersValid(g.P)) return std::nullopt;
    const int rows = g.P.GridRows, cols = g.P.GridCols;
    auto inGrid = [&](std::int32_t r, std::int32_t c) { return r >= 0 && c >= 0 && r < rows && c < cols; };
    g.CursorRow = b.getInteger(112);
    g.CursorCol = b.getInteger(116);
    g.Player1CursorRow = b.getInteger(120);
    g.Player1CursorCol = b.getInteger(124);
    g.Player2CursorRow = b.getInteger(128);
    g.Player2CursorCol = b.getInteger(132);
    if (!inGrid(g.CursorRow, g.CursorCol) || !inGrid(g.Player1CursorRow, g.Player1CursorCol) ||
        !inGrid(g.Player2CursorRow, g.Player2CursorCol))
        return std::nullopt;
    g.Player1Type = b.getByte(136);
    g.Player2Type = b.getByte(137);
    if ((g.Player1Type != kHuman && g.Player1Type != kComputer) ||
        (g.Player2Type != kHuman && g.Player2Type != kComputer))
        return std::nullopt;
    // A game is saved only on a person's turn.
    if (g.Type(g.State == gs_Player1Playing ? 1 : 2) != kHuman) return std::nullopt;
    if (!b.shortStringValid(138, kNameCapacity) || !b.shortStringValid(154, kNameCapacity)) return std::nullopt;
    g.Player1Name = b.getShortString(138, kNameCapacity);
    g.Player2Name = b.getShortString(154, kNameCapacity);
    if (!ReadGrid(b, kP1Ocean, g.Player1Ocean, false, rows, cols) ||
        !ReadGrid(b, kP1Target, g.Player1Target, true, rows, cols) ||
        !ReadGrid(b, kP2Ocean, g.Player2Ocean, false, rows, cols) ||
        !ReadGrid(b, kP2Target, g.Player2Target, true, rows, cols))
        return std::nullopt;
    if (!b.shortStringValid(kP1NotSunk, kNotSunkCapacity) || !b.shortStringValid(kP2NotSunk, kNotSunkCapacity))
        return std::nullopt;
    // The lists are rebuilt from the oceans, so a fleet too large for the
    // stored 100 characters still reads right.
    g.Player1NotSunk = NotSunkListOf(g.Player2Ocean, g.P);
    g.Player2NotSunk = NotSunkListOf(g.Player1Ocean, g.P);
    g.ShotsThisTurn = b.getInteger(19576);
    g.Player1ShipsAfloat = b.getInteger(19580);
    g.Player2ShipsAfloat = b.getInteger(19584);
    g.BonusPending = b.getByte(19588);
    if (g.BonusPending > 1) return std::nullopt;
    // Each ocean holds the fleet, and each target shows what the shots at
    // the other ocean found.
    const FleetState fleet1 = FleetOf(g.Player1Ocean, g.P), fleet2 = FleetOf(g.Player2Ocean, g.P);
    // The placed tests come first because TargetShows asks each fleet which ships are sunk, and
    // that answer needs complete counts. Each target is compared with the other player's ocean.
    if (!fleet1.placed || !fleet2.placed || !TargetShows(g.Player1Target, g.Player2Ocean, fleet2, g.P) ||
        !TargetShows(g.Player2Target, g.Player1Ocean, fleet1, g.P))
        return std::nullopt;
    // The ships afloat are those not sunk on the grid; a game with a fleet
    // sunk is over, and over games are not saved.
    if (g.Player1ShipsAfloat != fleet1.afloat || g.Player2ShipsAfloat != fleet2.afloat || fleet1.afloat < 1 ||
        fleet2.afloat < 1)
        return std::nullopt;
    // A battle of salvos counts the shots of the turn in progress, fewer
    // than the shooter's ships afloat; every other game counts its shots
    // on from the first.
    const int mover = g.State == gs_Player1Playing ? 1 : 2;
    // The two counts match what NextTurn does. In a battle of salvos it sets the count back to 0
    // when the turn passes, so with five ships afloat a saved count can be 0 to 4. In the other
    // games nothing resets it, so it equals all the shots on both oceans.
    if (g.P.GameMode == kBattle && g.P.GameType == kSalvo) {
        if (g.ShotsThisTurn < 0 || g.ShotsThisTurn >= g.ShipsAfloat(mover)) return std::nullopt;
    } else if (g.ShotsThisTurn != fleet1.shots + fleet2.shots) {
        return std::nullopt;
    }
    return g;
}

// The probe of 7 bytes is the version tag alone, a length byte and six characters, and the game's
// own fields begin right after it with the state. The check runs the full read(), so a file passes
// only if it would also load.
SavedGameFormat SeastrikeSavedGame() {
    SavedGameFormat f;
    f.file = "seastrike.gam";
    f.tag = kVersionTag;
    f.tagCapacity = 6;
    f.probeSize = 7;
    f.gameOffset = 7;
    f.size = kGameRecordSize;
    f.check = [](const RecordBuffer& r) { return TBattleGame::read(r).has_value(); };
    f.wording = LaterSavedGameWording();
    f.wording.rezoomed = {"Your game has been rezoomed.", "Game rezoomed."};
    return f;
}

// ---- Placement -------------------------------------------------------------------

bool CanPlaceShip(const TOceanGrid& ocean, const TFloatingShip& s, int rows, int cols, std::uint8_t placement) {
    // Walks the ship from its first cell, to the right or downwards. Where ships may not touch, it
    // also wants water around each cell; only the four straight neighbours count, so ships may
    // still meet at a corner. Neighbours beyond the edge are skipped.
    const bool across = s.Orientation == kHorizontal;
    const int dr = across ? 0 : 1, dc = across ? 1 : 0;
    auto water = [&](int r, int c) { return ocean.at(r, c).Content == 'W'; };
    for (int i = 0; i < s.Length; ++i) {
        const int r = s.Row + i * dr, c = s.Col + i * dc;
        if (r < 0 || c < 0 || r >= rows || c >= cols) return false;
        if (!water(r, c)) return false;
        if (placement != kNotTouching) continue;
        // The cell before the ship's start is looked at only once. For later cells that neighbour
        // is the ship's own previous cell, already found to be water.
        if (i == 0) {
            if (across && c > 0 && !water(r, c - 1)) return false;
            if (!across && r > 0 && !water(r - 1, c)) return false;
        }
        if (across) {
            if (c < cols - 1 && !water(r, c + 1)) return false;
            if (r > 0 && !water(r - 1, c)) return false;
            if (r < rows - 1 && !water(r + 1, c)) return false;
        } else {
            if (r < rows - 1 && !water(r + 1, c)) return false;
            if (c > 0 && !water(r, c - 1)) return false;
            if (c < cols - 1 && !water(r, c + 1)) return false;
        }
    }
    return true;
}

// Writes without checking, so CanPlaceShip must have accepted the same ship first; otherwise it
// could overwrite another ship or run off the grid in play.
void PlaceShip(TOceanGrid& ocean, const TFloatingShip& s) {
    const bool across = s.Orientation == kHorizontal;
    for (int i = 0; i < s.Length; ++i) {
        TOceanCell& c = ocean.at(s.Row + (across ? 0 : i), s.Col + (across ? i : 0));
        c.Content = s.Letter;
        c.ShipNumber = s.ShipNumber;
    }
}

// Places the ships one after another at random and never moves one already placed. On false the
// ships placed so far remain, so the ocean has to be cleared before another attempt.
bool AutoPlaceFleet(TOceanGrid& ocean, const TGameParameters& p, Random& rng) {
    for (const TShipSpec& spec : p.Ships) {
        for (int k = 1; k <= spec.Count; ++k) {
            int attempts = 0;
            for (;;) {
                TFloatingShip s{spec.Letter, k, spec.Length, rng.below(2) == 0 ? kHorizontal : kVertical, 0, 0};
                // The start is drawn only from cells where the whole ship stays on the grid. A
                // ship of length 4 lying across a 10 by 10 grid can start in rows 0 to 9 and
                // columns 0 to 6.
                const int lastRow = s.Orientation == kHorizontal ? p.GridRows - 1 : p.GridRows - s.Length;
                const int lastCol = s.Orientation == kHorizontal ? p.GridCols - s.Length : p.GridCols - 1;
                // A start on water; a grid without any is no place for the ship.
                bool start = false;
                for (int tries = 0; tries < 100000 && !start; ++tries) {
                    s.Row = rng.between(0, lastRow);
                    s.Col = rng.between(0, lastCol);
                    start = ocean.at(s.Row, s.Col).Content == 'W';
                }
                if (start && CanPlaceShip(ocean, s, p.GridRows, p.GridCols, p.ShipPlacement)) {
                    PlaceShip(ocean, s);
                    break;
                }
                // Each failed attempt draws a new direction as well as a new cell. The limit of
                // 1000 counts for one ship, and the next failure after it gives up, since earlier
                // ships may have left no room for this one.
                if (++attempts > 1000) return false;
            }
        }
    }
    return true;
}

// True when no ship cell is left without a shot. That also holds for a grid with no ships at all,
// so the question makes sense only once the fleet is placed.
bool FleetSunk(const TOceanGrid& ocean, int rows, int cols) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const TOceanCell& cell = ocean.at(r, c);
            if (IsShipLetter(cell.Content) && !cell.Shot) return false;
        }
    return true;
}

// Builds the list as a space and a letter for each ship, in table order, so one carrier and two
// cruisers give " A C C". RemoveFromNotSunk relies on the pairs, and ShipsNotSunkText on equal
// letters standing together.
std::string NotSunkList(const TShipTable& ships) {
    std::string s;
    for (const TShipSpec& spec : ships)
        for (int k = 0; k < spec.Count; ++k) {
            s += ' ';
            s += spec.Letter;
        }
    return s;
}

// The same list as NotSunkList, taken from the ocean: a ship is named only while one of its cells
// has not been fired at. The search for a ship stops at the first such cell.
std::string NotSunkListOf(const TOceanGrid& ocean, const TGameParameters& p) {
    std::string s;
    for (const TShipSpec& spec : p.Ships)
        for (int k = 1; k <= spec.Count; ++k) {
            bool afloat = false;
            for (int r = 0; r < p.GridRows && !afloat; ++r)
                for (int c = 0; c < p.GridCols && !afloat; ++c) {
                    const TOceanCell& cell = ocean.at(r, c);
                    afloat = cell.Content == spec.Letter && cell.ShipNumber == k && !cell.Shot;
                }
            if (afloat) {
                s += ' ';
                s += spec.Letter;
            }
        }
    return s;
}

// Takes out the letter and the character after it, so removing the first C from " A C C" leaves "
// A C". For the last letter there is nothing behind it and its leading space stays, which does no
// harm because readers look for letters only. A letter not in the list changes nothing.
void RemoveFromNotSunk(std::string& list, char letter) {
    const auto at = list.find(letter);
    if (at != std::string::npos) list.erase(at, 2);
}

int CountInList(const std::string& list, char letter) {
    return int(std::count(list.begin(), list.end(), letter));
}

// ---- The game --------------------------------------------------------------------

void SeaBattle::InitNewGame(const TGameParameters& p) {
    G.P = p;
    G.Player1Ocean.Clear();
    G.Player1Target.Clear();
    G.Player2Ocean.Clear();
    G.Player2Target.Clear();
    G.Player1Name.clear();
    G.Player2Name.clear();
    G.Player1NotSunk.clear();
    G.Player2NotSunk.clear();
    G.Player1Type = G.Player2Type = kHuman;
    G.CursorRow = G.CursorCol = 0;
    G.Player1CursorRow = G.Player1CursorCol = G.Player2CursorRow = G.Player2CursorCol = 0;
    G.ShotsThisTurn = 0;
    G.Player1ShipsAfloat = G.Player2ShipsAfloat = TotalShipCount();
    G.BonusPending = 0;
    Damaged.clear();
    Winner = 0;
    PlacingList.clear();
}

int SeaBattle::TotalShipCount() const {
    int n = 0;
    for (const TShipSpec& s : G.P.Ships) n += s.Count;
    return n;
}

// Both lists start out equal because both players have the same fleet. Each player's list names
// the enemy ships that player has yet to sink.
void SeaBattle::InitNotSunkLists() {
    G.Player1NotSunk = G.Player2NotSunk = NotSunkList(G.P.Ships);
}

// Needs cleared oceans, as InitNewGame leaves them. When either fleet cannot be placed the lists
// are not filled in.
bool SeaBattle::AutoPlaceBothFleets(Random& rng) {
    if (!AutoPlace(1, rng) || !AutoPlace(2, rng)) return false;
    InitNotSunkLists();
    return true;
}

// Queues one letter for each ship, so the default fleet gives "ABCDS". PreviousLetter starts as X,
// which is no ship's letter, so the first ship is sure to get number 1.
void SeaBattle::StartPlacingShips() {
    PlacingList.clear();
    for (const TShipSpec& s : G.P.Ships) PlacingList.append(std::size_t(std::max(0, s.Count)), s.Letter);
    PreviousLetter = 'X';
    TakeNextShipToPlace();
}

bool SeaBattle::TakeNextShipToPlace() {
    if (PlacingList.empty()) return false;
    const char letter = PlacingList.front();
    PlacingList.erase(0, 1);
    // Ships of one type stand next to each other in the queue, so counting up while the letter
    // repeats numbers them 1, 2, 3, and a new letter starts again at 1.
    Floating.ShipNumber = letter == PreviousLetter ? Floating.ShipNumber + 1 : 1;
    Floating.Letter = letter;
    Floating.Length = ShipLength(G.P.Ships, letter);
    Floating.Orientation = kHorizontal;
    Floating.Row = Floating.Col = 0;
    PreviousLetter = letter;
    return true;
}

bool SeaBattle::CanPlaceFloatingShip(int player) const {
    return CanPlaceShip(G.Ocean(player), Floating, Rows(), Cols(), G.P.ShipPlacement);
}

void SeaBattle::PlaceFloatingShip(int player) { PlaceShip(G.Ocean(player), Floating); }

// Stops at the edge for the whole ship, not just its first cell: an upright ship of length 4 on 10
// rows can start no lower than row 6. Other ships are no obstacle here; CanPlaceFloatingShip
// judges the final spot.
MoveResult SeaBattle::MoveFloatingShip(Direction d) {
    TFloatingShip& s = Floating;
    const bool across = s.Orientation == kHorizontal;
    switch (d) {
    case dirUp:
        if (s.Row == 0) return MoveResult::Edge;
        --s.Row;
        break;
    case dirDown:
        if (s.Row >= (across ? Rows() - 1 : Rows() - s.Length)) return MoveResult::Edge;
        ++s.Row;
        break;
    case dirLeft:
        if (s.Col == 0) return MoveResult::Edge;
        --s.Col;
        break;
    case dirRight:
        if (s.Col >= (across ? Cols() - s.Length : Cols() - 1)) return MoveResult::Edge;
        ++s.Col;
        break;
    }
    return MoveResult::Moved;
}

void SeaBattle::TurnFloatingShip() {
    TFloatingShip& s = Floating;
    if (s.Orientation == kHorizontal) {
        s.Orientation = kVertical;
        // Turning keeps the first cell and pulls the ship back only if its end would leave the
        // grid. With length 5 on 10 rows, a ship in row 8 moves up to row 5, while one in row 3
        // stays.
        s.Row = std::min(s.Row, Rows() - s.Length);
    } else {
        s.Orientation = kHorizontal;
        s.Col = std::min(s.Col, Cols() - s.Length);
    }
}

// Moves the cursor in use and, while a player is to play, also stores it as that player's own, so
// each player's place can be remembered between turns. In other states only the shared cursor
// moves.
void SeaBattle::SetCursor(int row, int col) {
    G.CursorRow = row;
    G.CursorCol = col;
    if (G.State == gs_Player1Playing) {
        G.Player1CursorRow = row;
        G.Player1CursorCol = col;
    } else if (G.State == gs_Player2Playing) {
        G.Player2CursorRow = row;
        G.Player2CursorCol = col;
    }
}

int SeaBattle::PlayerToShoot() const {
    switch (G.State) {
    case gs_Player1Playing:
    case gs_Player1Shooting: return 1;
    case gs_Player2Playing:
    case gs_Player2Shooting: return 2;
    default: return 0;
    }
}

// Carries out one shot from start to finish: marks the ocean, updates the shooter's target, works
// out hit, sinking and win, and collects sounds and message in the order they happen. It leaves
// the state at the shooter's Shooting value, which NextTurn reads to know who fired.
ShotResult SeaBattle::Fire(int shooter, int row, int col, bool verbose, bool computer) {
    ShotResult out;
    // The players are 1 and 2, so 3 minus one gives the other.
    const int other = 3 - shooter;
    TOceanGrid& ocean = G.Ocean(other);
    TOceanGrid& target = G.Target(shooter);
    TOceanCell& cell = ocean.at(row, col);
    // The refusal comes before anything changes, so a repeated shot neither counts nor moves the
    // game out of its current state.
    if (cell.Shot && !computer) {
        out.refused = true;
        out.waves = {wvIllegalAction};
        out.message = verbose ? "You have already targetted this cell. Try again." : "";
        return out;
    }
    ++G.ShotsThisTurn;
    G.State = shooter == 1 ? gs_Player1Shooting : gs_Player2Shooting;
    cell.Shot = true;
    out.waves.push_back(wvMissile);
    if (!IsShipLetter(cell.Content)) {
        out.waves.push_back(wvSplash);
        target.at(row, col).Content = 'X';
        return out;
    }
    out.hit = true;
    // Only a single-shot game with the bonus rule gives the extra turn for a hit. In a salvo
    // NextTurn sets this flag itself.
    if (G.P.GameType == kSingleShot && G.P.BonusTurn) G.BonusPending = 1;
    out.waves.push_back(wvExplosion);
    if (computer) RecordHitOnShip(cell, row, col);
    target.at(row, col).Content = G.P.SpecifyType ? cell.Content : 'H';
    // The ship's number goes to the target even where the type is not named; TargetShows expects
    // it when the game is read back.
    target.at(row, col).ShipNumber = cell.ShipNumber;

    // The hit resolved: a hit, or the ship's last cell.
    const char letter = cell.Content;
    const int number = cell.ShipNumber;
    const std::string& me = G.Name(shooter);
    const std::string& them = G.Name(other);
    bool afloat = false;
    // Looks for a cell of the same ship not yet fired at. The current cell was marked above, so
    // finding none means this shot sank the ship.
    for (int r = 0; r < Rows() && !afloat; ++r)
        for (int c = 0; c < Cols() && !afloat; ++c) {
            const TOceanCell& o = ocean.at(r, c);
            afloat = o.Content == letter && o.ShipNumber == number && !o.Shot;
        }
    // A hit that does not sink is described only as far as the rules allow. Without SpecifyType
    // the type stays hidden, so a battle gets at most the general sentence and solitaire an empty
    // message, leaving the explosion to tell of it.
    if (afloat) {
        if (G.P.SpecifyType) {
            if (Solitaire())
                out.message = verbose ? "You have hit " + ShipWithArticle(letter) : ShipWithArticle(letter);
            else
                out.message = verbose ? me + " has hit " + them + "'s " + ShipTypeText(letter) : ShipTypeText(letter);
        } else if (!Solitaire() && verbose) {
            out.message = me + " has hit one of " + them + "'s ships.";
        }
    } else {
        out.sunk = true;
        out.waves.push_back(wvSink);
        if (Solitaire())
            out.message = verbose ? "You have sunk " + ShipWithArticle(letter) : ShipTypeText(letter);
        else
            out.message = verbose ? me + " has sunk " + them + "'s " + ShipTypeText(letter) : ShipTypeText(letter);
        if (computer) RemoveDamagedShip(letter, number);
        RemoveFromNotSunk(G.NotSunk(shooter), letter);
        // In a salvo this also shortens the other player's coming turns, since NextTurn allows as
        // many shots as the shooter has ships afloat.
        --G.ShipsAfloat(other);
        // Until now the hits on this ship showed only H. With the ship sunk its type is known, so
        // all its cells take the letter; with SpecifyType they have it already.
        if (!G.P.SpecifyType)
            for (int r = 0; r < Rows(); ++r)
                for (int c = 0; c < Cols(); ++c) {
                    const TOceanCell& o = ocean.at(r, c);
                    if (o.Content == letter && o.ShipNumber == number) target.at(r, c).Content = letter;
                }
    }
    if (FleetSunk(ocean, Rows(), Cols())) out.winner = Winner = shooter;
    return out;
}

// ---- The computer player ----------------------------------------------------------

void SeaBattle::RecordHitOnShip(const TOceanCell& hit, int r, int c) {
    for (TDamagedShip& d : Damaged)
        if (d.Letter == hit.Content && d.ShipNumber == hit.ShipNumber) {
            ++d.HitCount;
            d.Hits.emplace_back(r, c);
            return;
        }
    Damaged.push_back({1, hit.Content, hit.ShipNumber, {{r, c}}});
}

void SeaBattle::RemoveDamagedShip(char letter, int number) {
    std::erase_if(Damaged, [&](const TDamagedShip& d) { return d.Letter == letter && d.ShipNumber == number; });
}

// Aims next to the damaged ship that was hit first. One hit leaves the direction open, so the four
// neighbours are tried in turn: above, below, left, right. Nothing comes back when no ship is
// damaged or no fitting cell is still water, and the random choice takes over.
std::optional<std::pair<int, int>> SeaBattle::ChooseFollowUpTarget(int shooter) const {
    if (Damaged.empty()) return std::nullopt;
    const TOceanGrid& target = G.Target(shooter);
    const TDamagedShip& d = Damaged.front();
    auto open = [&](int r, int c) { return InGrid(r, c) && target.at(r, c).Content == 'W'; };
    if (d.Hits.size() == 1) {
        const auto [r, c] = d.Hits.front();
        for (const auto& [rr, cc] : {std::pair{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}})
            if (open(rr, cc)) return std::pair{rr, cc};
        return std::nullopt;
    }
    // Two hits on one ship fix its direction. With hits at (3,4) and (3,5) the row is the same, so
    // (3,3) is tried first; if that is no longer water, the search reaches (3,6) from the second
    // hit.
    const bool across = d.Hits[0].first == d.Hits[1].first;
    for (const auto& [r, c] : d.Hits) {
        const std::pair<int, int> first = across ? std::pair{r, c - 1} : std::pair{r - 1, c};
        const std::pair<int, int> second = across ? std::pair{r, c + 1} : std::pair{r + 1, c};
        if (open(first.first, first.second)) return first;
        if (open(second.first, second.second)) return second;
    }
    return std::nullopt;
}

// Where ships may not touch, a cell beside a known ship cannot hold another, so it is not worth a
// shot. The rule is suspended while a damaged ship is on the list, because the rest of that ship
// does lie beside its hits.
bool SeaBattle::CellAllowedByNoTouching(const TOceanGrid& target, int r, int c) const {
    if (!Damaged.empty() || G.P.ShipPlacement == kTouching) return true;
    for (const auto& [rr, cc] : {std::pair{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}}) {
        if (!InGrid(rr, cc)) continue;
        const char x = target.at(rr, cc).Content;
        if (IsShipLetter(x) || x == 'H') return false;
    }
    return true;
}

int SeaBattle::SmallestShipAfloat(int shooter) const {
    const std::string& list = G.NotSunk(shooter);
    // The large start value means "none": with an empty list ShipFitsThrough finds no run long
    // enough, and ChooseRandomTarget falls back on any open cell.
    int m = 9999;
    for (const TShipSpec& s : G.P.Ships)
        if (s.Count > 0 && list.find(s.Letter) != std::string::npos) m = std::min(m, s.Length);
    return m;
}

bool SeaBattle::ShipFitsThrough(const TOceanGrid& target, int r, int c, int shooter) const {
    const int m = SmallestShipAfloat(shooter);
    auto open = [&](int rr, int cc) { return InGrid(rr, cc) && target.at(rr, cc).Content == 'W'; };
    // The run begins at 1 for the cell itself and grows through unbroken water on both sides,
    // first up and down, then left and right. If the smallest ship afloat has length 3, a cell
    // with just one water cell beside it makes a run of 2 and is passed over.
    int run = 1;
    for (int rr = r - 1; open(rr, c); --rr) ++run;
    for (int rr = r + 1; open(rr, c); ++rr) ++run;
    if (run >= m) return true;
    run = 1;
    for (int cc = c - 1; open(r, cc); --cc) ++run;
    for (int cc = c + 1; open(r, cc); ++cc) ++run;
    return run >= m;
}

std::pair<int, int> SeaBattle::ChooseRandomTarget(int shooter, Random& rng) const {
    // Drawing cells until one qualifies picks each qualifying cell alike;
    // choosing among them directly does the same and always ends. When none
    // qualifies, any cell not yet fired at is taken.
    const TOceanGrid& target = G.Target(shooter);
    std::vector<std::pair<int, int>> good, open;
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            if (target.at(r, c).Content != 'W') continue;
            open.emplace_back(r, c);
            if (CellAllowedByNoTouching(target, r, c) && ShipFitsThrough(target, r, c, shooter))
                good.emplace_back(r, c);
        }
    const auto& from = good.empty() ? open : good;
    // Reached only when the whole grid has been fired at; the result is then a placeholder and not
    // an open cell.
    if (from.empty()) return {0, 0};
    return from[std::size_t(rng.below(int(from.size())))];
}

std::pair<int, int> SeaBattle::ChooseComputerTarget(int shooter, Random& rng) const {
    if (auto cell = ChooseFollowUpTarget(shooter)) return *cell;
    return ChooseRandomTarget(shooter, rng);
}

// Must be called after Fire and before the state changes, as the shooter is taken from the
// Shooting state. The first value is the state to go to next, and the second is false only in
// solitaire, where the turn never passes.
std::pair<std::uint8_t, bool> SeaBattle::NextTurn() {
    const int shooter = G.State == gs_Player2Shooting ? 2 : 1;
    const std::uint8_t mine = shooter == 1 ? gs_Player1Playing : gs_Player2Playing;
    const std::uint8_t theirs = shooter == 1 ? gs_Player2Playing : gs_Player1Playing;
    if (Solitaire()) return {gs_Player1Playing, false};
    if (G.P.GameType == kSingleShot) return {G.BonusPending ? mine : theirs, true};
    // A salvo lasts as many shots as the shooter has ships afloat. With three afloat, shots 1 and
    // 2 keep the turn and set the bonus flag; shot 3 clears the flag and the count and hands over.
    if (G.ShotsThisTurn >= G.ShipsAfloat(shooter)) {
        G.BonusPending = 0;
        G.ShotsThisTurn = 0;
        return {theirs, true};
    }
    G.BonusPending = 1;
    return {mine, true};
}

int SeaBattle::SolitaireScore() const {
    int misses = 0, ships = 0;
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            const char x = G.Player1Target.at(r, c).Content;
            if (x == 'X') ++misses;
            else if (IsShipLetter(x)) ++ships;
        }
    // The misses are measured against the cells that hold no known ship. On 10 by 10 with all 17
    // ship cells showing, 83 are left; 20 misses cost 20 * 1000 / 83 = 240, rounded down, so the
    // score is 760. Cells still marked H count as neither ship nor miss.
    const int free = Rows() * Cols() - ships;
    return free > 0 ? 1000 - misses * 1000 / free : 0;
}

// ---- Information --------------------------------------------------------------------

std::string SeaBattle::TargetCellText(int player) const {
    const char x = G.Target(player).at(G.CursorRow, G.CursorCol).Content;
    std::string word;
    switch (x) {
    case 'F': word = "Frigate"; break;
    case 'H': word = "Hit ship."; break;
    case 'X': word = "Hit water."; break;
    case 'W': word = "Water."; break;
    default: word = ShipTypeText(x); break;
    }
    return std::string(1, char('A' + G.CursorRow)) + ". " + std::to_string(G.CursorCol + 1) + ". " + word;
}

std::string SeaBattle::ShipTypeInfoText(int player, char letter) const {
    return ShipTypeName(letter) + ". Length " + std::to_string(ShipLength(G.P.Ships, letter)) + ". " +
           std::to_string(CountInList(G.NotSunk(player), letter)) + " remaining.";
}

std::string SeaBattle::ShipsNotSunkText(int player, bool enemy, bool verbose) const {
    const int other = 3 - player;
    std::string s;
    if (!verbose) s = enemy ? "Enemy ships" : "Friendly ships";
    else if (enemy && Solitaire()) s = "You have yet to sink the following ships";
    else if (enemy) s = G.Name(player) + " has yet to sink the following enemy ships";
    else s = G.Name(other) + " has yet to sink the following friendly ships";
    // A player's own ships still afloat are those in the other player's list, as that list holds
    // what the other has yet to sink.
    std::string letters = G.NotSunk(enemy ? player : other);
    std::erase(letters, ' ');
    for (std::size_t i = 0; i < letters.size();) {
        std::size_t j = i;
        while (j < letters.size() && letters[j] == letters[i]) ++j;
        // Equal letters next to each other are counted as one group, so "ACC" is read as "1
        // Aircraft Carrier, 2 Cruisers". An empty list leaves just the opening words and the full
        // stop.
        const int run = int(j - i);
        s += ", " + std::to_string(run) + " " + ShipTypeName(letters[i]) + (run == 1 ? "" : "s");
        i = j;
    }
    return s + ".";
}

std::string SeaBattle::ShipLengthsText() const {
    std::string s;
    for (const TShipSpec& t : G.P.Ships)
        if (t.Count > 0) s += ShipTypeName(t.Letter) + ", length " + std::to_string(t.Length) + ". ";
    return s;
}

// Tests whether the given ship could lie here judging only by what the player can see. Each of its
// cells must be unshot water or a hit already known to be this same ship, so a miss or another
// ship rules the place out.
bool SeaBattle::ShipFitsOnTarget(const TOceanGrid& target, char letter, int number, int orientation, int row,
                                 int col, int length) const {
    const bool across = orientation == kHorizontal;
    auto same = [&](int r, int c) {
        const TOceanCell& x = target.at(r, c);
        return x.Content == letter && x.ShipNumber == number;
    };
    // Used for neighbours where ships may not touch. A miss is fine beside a ship though not under
    // it, the ship's own hits do not count against it, and places off the grid are no obstacle.
    auto clear = [&](int r, int c) {
        if (!InGrid(r, c)) return true;
        const char x = target.at(r, c).Content;
        return x == 'W' || x == 'X' || same(r, c);
    };
    for (int i = 0; i < length; ++i) {
        const int r = row + (across ? 0 : i), c = col + (across ? i : 0);
        if (!InGrid(r, c)) return false;
        if (target.at(r, c).Content != 'W' && !same(r, c)) return false;
        if (G.P.ShipPlacement != kNotTouching) continue;
        if (i == 0 && !clear(across ? r : r - 1, across ? c - 1 : c)) return false;
        if (across) {
            if (!clear(r, c + 1) || !clear(r - 1, c) || !clear(r + 1, c)) return false;
        } else {
            if (!clear(r + 1, c) || !clear(r, c - 1) || !clear(r, c + 1)) return false;
        }
    }
    return true;
}

// Suggests where a ship of the type may lie, using the target grid and not the enemy's ocean. A
// ship of this type already hit comes first; only when there is none does it search the open
// water. Hits are recognised by letter and number, so those shown as H are not taken for this
// type.
SeaBattle::Hint SeaBattle::FindPossibleShip(int player, char letter) const {
    Hint h;
    const std::string type = ShipTypeName(letter);
    if (CountInList(G.NotSunk(player), letter) == 0) {
        h.kind = Hint::NoneLeft;
        h.text = (Solitaire() ? "There are no " : "The other player does not have any ") + type + "s left to sink.";
        return h;
    }
    const TOceanGrid& target = G.Target(player);
    const int L = ShipLength(G.P.Ships, letter), count = ShipCount(G.P.Ships, letter);
    // Counts how much of one ship shows on the target: 0 is not yet hit, the full length is sunk,
    // and anything between is a damaged ship.
    auto cellsOf = [&](int number) {
        int n = 0;
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Cols(); ++c) n += target.at(r, c).Content == letter && target.at(r, c).ShipNumber == number;
        return n;
    };
    auto found = [&](int orientation, int r, int c) {
        h.kind = Hint::Found;
        h.row = r;
        h.col = c;
        h.text = (orientation == kHorizontal ? "Possible horizontal " : "Possible vertical ") + type;
        return h;
    };
    auto fits = [&](int number, int orientation, int r, int c) {
        return ShipFitsOnTarget(target, letter, number, orientation, r, c, L);
    };
    // The starts of a ship through the cell: across from the rightmost
    // start leftwards, then down from the lowest start upwards.
    auto aroundCell = [&](int number, int r, int c) {
        // Covers just the starts whose ship would include the cell and stay on the grid. For
        // length 3 and column 4 of 10 these are 4, 3 and 2; for column 9 only 7 is left.
        for (int sc = std::min(c, Cols() - L); sc >= std::max(0, c - L + 1); --sc)
            if (fits(number, kHorizontal, r, sc)) {
                found(kHorizontal, r, sc);
                return true;
            }
        for (int sr = std::min(r, Rows() - L); sr >= std::max(0, r - L + 1); --sr)
            if (fits(number, kVertical, sr, c)) {
                found(kVertical, sr, c);
                return true;
            }
        return false;
    };
    // A ship hit but not sunk: search through its hits.
    for (int number = 1; number <= count; ++number) {
        const int n = cellsOf(number);
        // Ships not yet hit or already sunk are passed over here. The first damaged ship settles
        // the answer, whether a place for it is found or not.
        if (n == 0 || n >= L) continue;
        int r0 = -1, c0 = -1;
        for (int r = 0; r < Rows() && r0 < 0; ++r)
            for (int c = 0; c < Cols(); ++c)
                if (target.at(r, c).Content == letter && target.at(r, c).ShipNumber == number) {
                    r0 = r;
                    c0 = c;
                    break;
                }
        // The first hit was found row by row, so it is the topmost and leftmost of its ship. Any
        // further hit of a straight ship must therefore lie below it or to its right, and looking
        // those two ways is enough to learn the direction.
        bool down = false, across = false;
        for (int r = r0 + 1; r < Rows(); ++r)
            down |= target.at(r, c0).Content == letter && target.at(r, c0).ShipNumber == number;
        for (int c = c0 + 1; c < Cols(); ++c)
            across |= target.at(r0, c).Content == letter && target.at(r0, c).ShipNumber == number;
        if (across) {
            for (int c = std::min(c0, Cols() - L); c >= 0; --c)
                if (fits(number, kHorizontal, r0, c)) return found(kHorizontal, r0, c);
        } else if (down) {
            for (int r = std::min(r0, Rows() - L); r >= 0; --r)
                if (fits(number, kVertical, r, c0)) return found(kVertical, r, c0);
        } else if (aroundCell(number, r0, c0)) {
            return h;
        }
        h.kind = Hint::NotFound;
        h.text = "Error 1. Cannot find a possible ship!";
        return h;
    }
    // Open water: a ship of this type not yet hit. Ships that show on the
    // grid already are sunk and are not looked for again.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c) {
            if (target.at(r, c).Content != 'W') continue;
            for (int number = 1; number <= count; ++number) {
                if (cellsOf(number) > 0) continue;
                if (aroundCell(number, r, c)) return h;
            }
        }
    h.kind = Hint::NotFound;
    h.text = "Error 2. Cannot find a possible ship!";
    return h;
}

// Gives the first hit, row by row, of the first ship in table order that shows some but not all of
// its cells. It goes by the letters on the target, and Fire puts a letter on an unsunk ship only
// with SpecifyType; otherwise the hits show as H and nothing is returned.
std::optional<std::pair<int, int>> SeaBattle::LocatePartiallySunkShip(int player) const {
    const TOceanGrid& target = G.Target(player);
    for (const TShipSpec& s : G.P.Ships)
        for (int number = 1; number <= s.Count; ++number) {
            int n = 0;
            std::optional<std::pair<int, int>> first;
            for (int r = 0; r < Rows(); ++r)
                for (int c = 0; c < Cols(); ++c)
                    if (target.at(r, c).Content == s.Letter && target.at(r, c).ShipNumber == number) {
                        if (!first) first = std::pair{r, c};
                        ++n;
                    }
            if (n > 0 && n < s.Length) return first;
        }
    return std::nullopt;
}

}  // namespace korvane::seastrike
