// The sea battle's model: ship types, ocean grids, the game record (which is
// also the saved-game file), fleet placement, shots and their resolution,
// turns, the computer player and the information searches. Plain C++; the
// random numbers come from the generator the caller passes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFiles.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"

namespace korvane::seastrike {

// ---- Ship types ----------------------------------------------------------

inline constexpr int kShipTypes = 7;
inline constexpr char kShipLetters[] = "ABCDFPS";

// 1-based position of a type letter in "ABCDFPS"; 0 for any other character.
int ShipTypeIndex(char letter);
bool IsShipLetter(char c);
// "Aircraft Carrier" ... "Submarine"; "Unknown" for another letter.
std::string ShipTypeName(char letter);
// "an Aircraft Carrier.", "a Seastrike." ...
std::string ShipWithArticle(char letter);
// "Aircraft Carrier.", "Seastrike." ...
std::string ShipTypeText(char letter);

struct TShipSpec {
    char Letter = 'A';
    std::int32_t Length = 0;
    std::int32_t Count = 0;
};
using TShipTable = std::array<TShipSpec, kShipTypes>;

// A 5 x 1, B 4 x 1, C 3 x 1, D 2 x 1, F 3 x 0, P 2 x 0, S 3 x 1.
TShipTable DefaultShips();
// The length of a type in a table (0 for an unknown letter).
int ShipLength(const TShipTable& ships, char letter);
int ShipCount(const TShipTable& ships, char letter);
// Ship cells of the whole fleet: length x count over the types.
int FleetCells(const TShipTable& ships);
// The seven 12-byte ship entries of a record (letter, 3 reserved bytes,
// length, count) at an offset.
void WriteShipTable(RecordBuffer& b, std::size_t at, const TShipTable& ships);
TShipTable ReadShipTable(const RecordBuffer& b, std::size_t at);

// ---- Grids ---------------------------------------------------------------

inline constexpr int kMaxGrid = 20;
inline constexpr int kMinGrid = 8;

struct TOceanCell {
    char Content = 'W';  // 'W' water / not fired at, a ship letter, 'X' miss, 'H' hit of withheld type
    std::int32_t ShipNumber = 0;
    bool Shot = false;
};

struct TOceanGrid {
    std::array<TOceanCell, kMaxGrid * kMaxGrid> Cells{};
    TOceanCell& at(int r, int c) { return Cells[std::size_t(r * kMaxGrid + c)]; }
    const TOceanCell& at(int r, int c) const { return Cells[std::size_t(r * kMaxGrid + c)]; }
    void Clear() { Cells.fill(TOceanCell{}); }
};

// ---- Game state ----------------------------------------------------------

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome,
    gs_Player1Type,
    gs_Player2Type,
    gs_Player1Name,
    gs_Player2Name,
    gs_AutoPlacing,
    gs_Player1Placing,
    gs_Player2Placing,
    gs_Player1Playing,
    gs_Player2Playing,
    gs_Player1Shooting,
    gs_Player2Shooting,
    gs_ConfirmNewGame,
    gs_ConfirmEnd,
    gs_ConfirmQuit,
    gs_GameOver,
};
const char* StateName(std::uint8_t state);

inline constexpr std::uint8_t kSolitaire = 1, kBattle = 2;
inline constexpr std::uint8_t kSingleShot = 1, kSalvo = 2;
inline constexpr std::uint8_t kAutomatic = 1, kManual = 2;
inline constexpr std::uint8_t kTouching = 1, kNotTouching = 2;
inline constexpr std::uint8_t kHuman = 1, kComputer = 2;
inline constexpr std::uint8_t kHorizontal = 1, kVertical = 2;

// The waves of the program's list, by number.
enum Wave : int {
    wvIllegalAction = 0,
    wvEdgeOfBoard,
    wvClick,
    wvExplosion,
    wvMissile,
    wvSink,
    wvSplash,
    wvWhoosh,
    wvEmptyTile,
    wvGoodPlacement,
    wvBadPlacement,
};

// ---- The game parameters a game copies at its start -------------------------

struct TGameParameters {
    std::uint8_t GameMode = kSolitaire;
    std::uint8_t GameType = kSingleShot;
    std::uint8_t BonusTurn = 0;
    std::uint8_t SpecifyType = 1;
    std::uint8_t ShipGeneration = kAutomatic;
    TShipTable Ships = DefaultShips();
    std::uint8_t ShipPlacement = kNotTouching;
    std::int32_t GridRows = 10;
    std::int32_t GridCols = 10;
};

// ---- The game record (19592 bytes; the saved-game file) --------------------

inline constexpr const char* kVersionTag = "JOT003";
inline constexpr std::size_t kGameRecordSize = 19592;
inline constexpr std::size_t kNameCapacity = 15;
inline constexpr std::size_t kNotSunkCapacity = 100;

struct TBattleGame {
    std::uint8_t State = gs_None;
    TGameParameters P;
    std::int32_t CursorRow = 0, CursorCol = 0;
    std::int32_t Player1CursorRow = 0, Player1CursorCol = 0;
    std::int32_t Player2CursorRow = 0, Player2CursorCol = 0;
    std::uint8_t Player1Type = kHuman, Player2Type = kHuman;
    std::string Player1Name, Player2Name;
    TOceanGrid Player1Ocean, Player1Target, Player2Ocean, Player2Target;
    // Kept whole in memory; the record holds the first 100 characters.
    std::string Player1NotSunk, Player2NotSunk;
    std::int32_t ShotsThisTurn = 0;
    std::int32_t Player1ShipsAfloat = 0, Player2ShipsAfloat = 0;
    std::uint8_t BonusPending = 0;

    // Player 1 or 2.
    TOceanGrid& Ocean(int p) { return p == 1 ? Player1Ocean : Player2Ocean; }
    const TOceanGrid& Ocean(int p) const { return p == 1 ? Player1Ocean : Player2Ocean; }
    TOceanGrid& Target(int p) { return p == 1 ? Player1Target : Player2Target; }
    const TOceanGrid& Target(int p) const { return p == 1 ? Player1Target : Player2Target; }
    std::string& NotSunk(int p) { return p == 1 ? Player1NotSunk : Player2NotSunk; }
    const std::string& NotSunk(int p) const { return p == 1 ? Player1NotSunk : Player2NotSunk; }
    std::string& Name(int p) { return p == 1 ? Player1Name : Player2Name; }
    const std::string& Name(int p) const { return p == 1 ? Player1Name : Player2Name; }
    std::uint8_t& Type(int p) { return p == 1 ? Player1Type : Player2Type; }
    std::uint8_t Type(int p) const { return p == 1 ? Player1Type : Player2Type; }
    std::int32_t& ShipsAfloat(int p) { return p == 1 ? Player1ShipsAfloat : Player2ShipsAfloat; }
    std::int32_t ShipsAfloat(int p) const { return p == 1 ? Player1ShipsAfloat : Player2ShipsAfloat; }

    RecordBuffer write() const;
    // The record of a saved game, checked field by field (state 9 or 10, the
    // parameters within the dialog's limits, cells, names and lists in
    // range) and as a whole: each ocean holds the fleet, each target shows
    // the shots at the other ocean, the ships afloat are the ships not sunk
    // and the shots counted are the shots fired (a salvo's: fewer than the
    // shooter's ships afloat); nothing when any check fails.
    static std::optional<TBattleGame> read(const RecordBuffer& record);
};

// seastrike.gam: the game record itself, tag "JOT003" in its first 7 bytes,
// with this game's wordings.
SavedGameFormat SeastrikeSavedGame();

// Checks of the parameters as the dialog enforces them: grid 8..20,
// lengths 1..(smaller side - 3), counts 0..9, at least one ship, no more
// than a quarter of the grid covered, modes and flags in range.
bool ParametersValid(const TGameParameters& p);

// ---- Placement ----------------------------------------------------------------

struct TFloatingShip {
    char Letter = 'A';
    int ShipNumber = 1;
    int Length = 1;
    int Orientation = kHorizontal;
    int Row = 0, Col = 0;
};

// The placement test on an ocean grid: every cell water and, when touching
// is forbidden, every orthogonal neighbour water too.
bool CanPlaceShip(const TOceanGrid& ocean, const TFloatingShip& ship, int rows, int cols, std::uint8_t placement);
void PlaceShip(TOceanGrid& ocean, const TFloatingShip& ship);
// Places the fleet of a ship table at random; false after more than 1000
// attempts for one ship.
bool AutoPlaceFleet(TOceanGrid& ocean, const TGameParameters& p, Random& rng);
// Every ship cell of the used area has been fired at.
bool FleetSunk(const TOceanGrid& ocean, int rows, int cols);
// " A B C D S" for the default fleet.
std::string NotSunkList(const TShipTable& ships);
// The list rebuilt from the ships of an ocean that are not wholly shot, in
// the table's order (a resumed game).
std::string NotSunkListOf(const TOceanGrid& ocean, const TGameParameters& p);
// Deletes the first occurrence of the letter and the character after it.
void RemoveFromNotSunk(std::string& list, char letter);
int CountInList(const std::string& list, char letter);

// ---- The computer's damaged-ship list ---------------------------------------

struct TDamagedShip {
    int HitCount = 0;
    char Letter = 0;
    int ShipNumber = 0;
    std::vector<std::pair<int, int>> Hits;  // row, column, in the order of the hits
};

// ---- The game --------------------------------------------------------------------

// What one shot did: the waves to play in turn, the message to speak once
// they have played ("SILENT" for none), and the winner (0 for none).
struct ShotResult {
    bool refused = false;  // the cell was fired at before
    std::vector<int> waves;
    std::string message = "SILENT";
    int winner = 0;
    bool hit = false, sunk = false;
};

enum class MoveResult { Moved, Edge };
enum Direction { dirUp, dirDown, dirLeft, dirRight };

class SeaBattle {
public:
    TBattleGame G;
    // Not saved.
    TFloatingShip Floating;
    std::string PlacingList;
    char PreviousLetter = 'X';
    std::vector<TDamagedShip> Damaged;
    int Winner = 0;

    int Rows() const { return G.P.GridRows; }
    int Cols() const { return G.P.GridCols; }
    bool Solitaire() const { return G.P.GameMode == kSolitaire; }
    bool InGrid(int r, int c) const { return r >= 0 && c >= 0 && r < Rows() && c < Cols(); }

    // A new game with these parameters: grids cleared, names and lists
    // empty, cells at (0, 0), counters at the fleet's size.
    void InitNewGame(const TGameParameters& p);
    int TotalShipCount() const;
    void InitNotSunkLists();
    // Both fleets at random, then the not-sunk lists; false when a fleet
    // could not be placed.
    bool AutoPlaceBothFleets(Random& rng);
    bool AutoPlace(int player, Random& rng) { return AutoPlaceFleet(G.Ocean(player), G.P, rng); }

    // Manual placement: the placing list from the game's ship table.
    void StartPlacingShips();
    bool TakeNextShipToPlace();
    bool CanPlaceFloatingShip(int player) const;
    void PlaceFloatingShip(int player);
    MoveResult MoveFloatingShip(Direction d);
    void TurnFloatingShip();

    // The active cell; in a playing state also that player's saved cell.
    void SetCursor(int row, int col);
    // The player whose turn it is in a playing or shooting state (0 otherwise).
    int PlayerToShoot() const;

    // A shot by `shooter` at (row, col) of the other player's ocean: counts
    // it, enters the shooting state, marks the target and resolves a hit.
    // A human's shot at a cell fired at before is refused. `computer` keeps
    // the damaged-ship list and never earns the refusal.
    ShotResult Fire(int shooter, int row, int col, bool verbose, bool computer = false);
    // The computer's choice of cell (follow-up, else the random search).
    std::pair<int, int> ChooseComputerTarget(int shooter, Random& rng) const;
    std::optional<std::pair<int, int>> ChooseFollowUpTarget(int shooter) const;
    std::pair<int, int> ChooseRandomTarget(int shooter, Random& rng) const;
    bool CellAllowedByNoTouching(const TOceanGrid& target, int r, int c) const;
    bool ShipFitsThrough(const TOceanGrid& target, int r, int c, int shooter) const;
    int SmallestShipAfloat(int shooter) const;
    void RecordHitOnShip(const TOceanCell& hit, int r, int c);
    void RemoveDamagedShip(char letter, int number);

    // After a shot's sounds and message: the state that follows and whether
    // its entry action runs (a solitaire game goes back without one).
    std::pair<std::uint8_t, bool> NextTurn();

    // 1000 - misses x 1000 div (cells - ship cells), over player 1's target.
    int SolitaireScore() const;

    // ---- What a player may ask about the own target grid ----
    // A: "C. 5. Hit water."
    std::string TargetCellText(int player) const;
    // Shift+letter: "Cruiser. Length 3. 1 remaining."
    std::string ShipTypeInfoText(int player, char letter) const;
    // F3 (enemy) and Shift+F3 (the player's own ships the other has yet to sink).
    std::string ShipsNotSunkText(int player, bool enemy, bool verbose) const;
    // F4: "Aircraft Carrier, length 5. ..." ("" for no ship).
    std::string ShipLengthsText() const;
    // The hint test: a ship of this letter and number could lie here.
    bool ShipFitsOnTarget(const TOceanGrid& target, char letter, int number, int orientation, int row, int col,
                          int length) const;
    struct Hint {
        enum Kind { NoneLeft, Found, NotFound } kind = NotFound;
        int row = 0, col = 0;
        std::string text;
    };
    // Alt+letter: a possible position of a ship of that type.
    Hint FindPossibleShip(int player, char letter) const;
    // Alt+X: the first cell of the first ship hit but not sunk.
    std::optional<std::pair<int, int>> LocatePartiallySunkShip(int player) const;
};

}  // namespace korvane::seastrike
