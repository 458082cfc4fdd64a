// Spider solitaire: ten tableau columns dealt from two packs, descending
// runs, same-suit runs moved as blocks, five further rows from the stock,
// and eight complete King-to-Ace suits removed to win. The game record (the
// unit of the undo history and the body of the saved game), the decks by
// difficulty, the deals, the held and active cards, every move and its
// checks, completed sets, the score, the undo history, the cursor with its
// descriptions and searches, and the spoken reports. Plain C++: what is to
// be said and shown goes to a SpiderView.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Cards.h"
#include "Counts.h"
#include "GameFiles.h"
#include "GameStatistics.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "UndoHistory.h"

namespace korvane::suitrun {

using cards::TCard;

inline constexpr int kColumns = 10;
inline constexpr int kRows = 100;
inline constexpr int kDeckSize = 104;
inline constexpr int kSetSlots = 8;
inline constexpr int kUndoCapacity = 50;
inline constexpr int kStockDeals = 5;
inline constexpr int kStartScore = 500;
// The score stops at these instead of wrapping. A move or an undo costs a
// point and a set earns 100 (again after it is taken back), so getting
// there takes hundreds of millions of moves.
inline constexpr std::int32_t kMostScore = korvane::kMostTotal;
inline constexpr std::int32_t kFewestScore = -korvane::kMostTotal;

// The game states; the current one is kept in the game record.
enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_GameOver = 3,
    gs_ConfirmNewGame = 4,
    gs_ConfirmQuit = 5,
    gs_ConfirmEnd = 6,
    gs_FindRank = 7,
    gs_ChooseStatistics = 8,
    gs_ChooseStatisticsReset = 9,
};
inline constexpr std::uint8_t kLastState = gs_ChooseStatisticsReset;

// The program's waves, by index.
enum SpiderSound : int { snd_IllegalAction = 0, snd_LimitOfColumn = 1, snd_MoveCard = 2, snd_EmptyColumn = 3, snd_HeldCard = 4 };

inline constexpr std::uint8_t kEasy = 1;
inline constexpr std::uint8_t kIntermediat = 2;
inline constexpr std::uint8_t kHard = 3;
// "Easy", "Intermediat", "Hard"; "Unknown difficulty" for anything else.
std::string DifficultyName(int difficulty);

// (row, column): rows 1..100 from the top of the column, columns 1..10;
// row 0 with a column is the empty column itself; (0, 0) no position.
struct Position {
    std::int32_t row = 0;
    std::int32_t column = 0;
    bool none() const { return row == 0 && column == 0; }
    friend bool operator==(const Position&, const Position&) = default;
};

// TTableauCell, 16 bytes; the panel reference is written as 4 zero bytes
// and never read back.
struct TTableauCell {
    static constexpr std::size_t kSize = 16;
    std::uint8_t Occupied = 0;
    std::uint8_t FaceDown = 0;
    std::int32_t Rank = 0;
    std::int32_t Suit = 0;

    TCard card() const { return {Rank, Suit}; }
    void write(RecordBuffer& b, std::size_t off) const;
    static TTableauCell read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TTableauCell&, const TTableauCell&) = default;
};

// A completed-set slot, 12 bytes: Used, 3 pad bytes, Rank (13), Suit.
struct TSetSlot {
    static constexpr std::size_t kSize = 12;
    std::uint8_t Used = 0;
    std::int32_t Rank = 0;
    std::int32_t Suit = 0;
    friend bool operator==(const TSetSlot&, const TSetSlot&) = default;
};

// TSpiderGame, 16,952 bytes as it lies in snapshots and the saved game.
struct TSpiderGame {
    static constexpr std::size_t kSize = 16952;
    static constexpr std::size_t kSetsOff = 16004;
    static constexpr std::size_t kSetCountOff = 16100;
    static constexpr std::size_t kDealsLeftOff = 16104;
    static constexpr std::size_t kDeckOff = 16108;
    static constexpr std::size_t kDifficultyOff = 16940;
    static constexpr std::size_t kScoreOff = 16948;

    std::uint8_t State = gs_None;
    std::array<TTableauCell, kRows * kColumns> Tableau{};
    std::array<TSetSlot, kSetSlots> Sets{};
    std::int32_t SetCount = 0;
    std::int32_t DealsLeft = 0;
    std::array<TCard, kDeckSize> Deck{};
    std::uint8_t Difficulty = kEasy;
    std::int32_t Score = 0;

    TTableauCell& cell(int row, int column) { return Tableau[static_cast<std::size_t>((row - 1) * kColumns + column - 1)]; }
    const TTableauCell& cell(int row, int column) const {
        return Tableau[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
    }
    const TTableauCell& cell(Position p) const { return cell(p.row, p.column); }
    // Rows 1..n occupied: n, or 0 for an empty column.
    int length(int column) const;

    void write(RecordBuffer& b, std::size_t off) const;
    static TSpiderGame read(const RecordBuffer& b, std::size_t off);
    // Every byte in range: the state, the cells (no gaps, face-down cards
    // only above face-up ones), the sets, the counts, the deck, the
    // difficulty, the score, and each card of the deck in exactly one place
    // (tableau, a completed set or the stock still to deal).
    static bool Check(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TSpiderGame&, const TSpiderGame&) = default;
};

// A snapshot of the undo history: the game and the active and held
// positions (16,968 bytes).
struct TSpiderSnapshot {
    static constexpr std::size_t kSize = TSpiderGame::kSize + 16;
    TSpiderGame Game;
    Position Active;
    Position Held;

    void write(RecordBuffer& b, std::size_t off) const;
    static TSpiderSnapshot read(const RecordBuffer& b, std::size_t off);
    // The game checked and the positions on the table: the active one on a
    // face-up card or an empty column, the held one none or a face-up card.
    static bool Check(const RecordBuffer& b, std::size_t off);
};

using SpiderHistory = cards::UndoHistory<TSpiderSnapshot, kUndoCapacity>;

// What the game says and shows. The form speaks through the shell; tests
// record.
class SpiderView {
public:
    virtual ~SpiderView() = default;
    virtual void Say(const std::string& text) = 0;         // SayText
    virtual void SayAndWait(const std::string& text) = 0;  // SayTextAndWait
    virtual void Sound(int index) = 0;
    // Lets the window show the table as it now is (the deal, a set removed).
    virtual void ShowTable() = 0;
    virtual bool Verbose() const = 0;
};

// The outcome of a move or a deal: the eighth set removed wins the game and
// the rest of the key's handling is abandoned.
enum class Outcome { Done, Won };

// Ctrl+key help: the text of a key, "" for a key without one.
std::string KeyHelpText(int vk);

class SpiderGame {
public:
    explicit SpiderGame(SpiderView& view) : view_(view) {}

    TSpiderGame game;
    Position Active;
    Position Held;
    Position LastRevealed;  // not saved, not reset by a new game
    bool SmartPositioning = true;
    // Set by every move, deal, undo and new game.
    bool Changed = false;

    // The undo history: up to 50 snapshots, the newest the position now.
    SpiderHistory History;

    // ---- the deck and the deals ----
    // Fills the deck for the difficulty, then shuffles it.
    void InitDeck(int difficulty, Random& rng);
    void ShuffleDeck(Random& rng);
    // Steps 1 to 6 of a new game (score, difficulty, decks, "A new game of
    // ..." and the first deal); the form then enters play and PushUndo.
    void StartNewGame(int difficulty, Random& rng);
    void DealTableau();
    Outcome DealRow();
    // Empties the board: cells, sets, deals left, both positions.
    void ClearBoard();

    // ---- holding and moving ----
    void ToggleHeldCard();
    void SpeakHeldCard();
    void MakeHeldCardActive();
    Outcome MoveBlock();
    // Enter: none or Shift MoveBlock; Alt the reverse move.
    Outcome MoveHeldCard(bool alt);
    void Undo();
    void PushUndo();

    // ---- the tableau ----
    Position ExposedPosition(int column) const;
    // The block from the position to the exposed card: its size, or 0 when
    // the cards do not form one same-suit descending sequence.
    int IsBlock(Position p) const;
    int RunLength(int column) const;
    int CountSequenceFrom(Position p) const;
    // The first column (1..10) holding a complete King-to-Ace suit at its
    // foot, or 0.
    int FindCompletedSet() const;
    Outcome RemoveCompletedSet(int column);

    // ---- the cursor ----
    void SetActivePosition(Position p);
    void DescribeActiveCard(bool wait = false);  // wait: heard to its end before what follows
    void CursorUp(bool shift, bool alt);
    void CursorDown(bool shift);
    void CursorSideways(int direction, bool shift, bool alt);
    // Column 1..10 (key 0 is 10).
    void GoToColumn(int column);
    void GoToExposedCard();
    void GoToTopFaceUp();
    void GoToRunTop(int column);
    void GoToSequenceTop();
    void GoToLastRevealed();
    void GoToEmptyColumn();
    // The rank of a key in the finding state (A, 1..9, T, 0, J, Q, K of
    // either keyboard), or 0.
    static int RankOfFindKey(int vk);
    // F then a rank: true when the key was a rank key (found or not).
    bool FindRank(int vk);

    // ---- reports ----
    void SpeakCardPosition();
    void SpeakScore();
    void SpeakEmptyColumns();
    void SpeakCompletedSets();
    void SpeakDealsLeft();

    int CountEmptyColumns() const;
    bool ActiveIsHeld() const { return !Held.none() && Active == Held; }

private:
    // Adds to the score, which stays within kFewestScore .. kMostScore.
    void AddScore(int points);
    void MoveCursor(Position p);  // SetActivePosition without the description
    std::vector<int> SearchOrder(int direction) const;
    void FindPlaceForHeld(int direction);
    void FindCardForHeld(int direction);
    bool FaceUpCard(Position p) const;
    std::string Name(Position p) const { return cards::GetCardName(game.cell(p).card()); }

    SpiderView& view_;
};

// "Your final score for the game is 530."
std::string FinalScoreText(int score);

// ---- the files ----------------------------------------------------------------

// suitrun.opt, 88 bytes: the shell's fields, SmartPositioning (2), the
// Difficulty (24) and the statistics of Easy, Intermediat and Hard (28, 48,
// 68).
struct SpiderOptions : RecordShellFields {
    static constexpr std::size_t kSize = 88;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 25, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t SmartPositioning = 1;
    std::uint8_t Difficulty = kEasy;
    std::array<cards::TGameStatistics, 3> Statistics{};

    cards::TGameStatistics& StatisticsOf(int difficulty) { return Statistics[static_cast<std::size_t>(difficulty - 1)]; }
    RecordBuffer write() const;
    // Nothing when a field is out of range, the statistics' scores
    // included (the options are then made anew).
    static std::optional<SpiderOptions> read(const RecordBuffer& b);
};

// " Easy difficulty. " and the rest after "Here are your statistics for
// the ".
std::string StatisticsText(int difficulty, const cards::TGameStatistics& s);
// "Your statistics for Easy difficulty have been reset."
std::string StatisticsResetText(int difficulty);
// "The difficulty is set to Easy. Spades only." and the other two.
std::string DifficultySetText(int difficulty);

// suitrun.gam, 865,380 bytes: the tag "YAN002", the game at 8, the four
// cursor numbers, the undo count and all 50 snapshots.
inline constexpr std::size_t kSavedGameSize = 865380;
inline constexpr std::size_t kSavedGameOffset = 8;
inline constexpr std::size_t kUndoCountOffset = 16976;
inline constexpr std::size_t kSnapshotsOffset = 16980;
SavedGameFormat SpiderSavedGame();
// The whole record: the game and its cursor, the undo count 1..50 and each
// snapshot in use.
bool SavedGameRecordValid(const RecordBuffer& b);
// Writes the game, cursor and history into a saved-game record.
void WriteSavedGame(const SpiderGame& g, RecordBuffer& b);
// Reads them back from a record that passed the check.
void ReadSavedGame(SpiderGame& g, const RecordBuffer& b);

}  // namespace korvane::suitrun
