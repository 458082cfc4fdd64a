// Pyramid solitaire: 28 cards in a pyramid of seven rows, a talon of 24
// whose top card turns onto a waste pile, kings removed alone and pairs of
// available cards whose ranks total 13. The game record (the unit of the
// undo history and the body of the saved game), the deal, removals, the
// talon and its passes, the focus and the cursor, the searches for a
// partner and for a king, the undo history, the score, the end of a game
// with its statistics, and the byte layouts of stackpairs.opt and
// stackpairs.gam. Plain C++: what is said goes to a TableVoice, what is
// shown and the state changes to a PyramidTable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Cards.h"
#include "Counts.h"
#include "GameFiles.h"
#include "GameStatistics.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "Staggered.h"
#include "TableVoice.h"
#include "UndoHistory.h"

namespace korvane::stackpairs {

using cards::Place;
using cards::TCard;

inline constexpr int kRows = 7;
inline constexpr int kPyramidCards = 28;
inline constexpr int kTalonSize = 24;
inline constexpr int kMaxPasses = 3;
inline constexpr int kUndoCapacity = 50;
inline constexpr int kStartScore = 100;
inline constexpr int kRemovalPoints = 20;
inline constexpr int kClearanceBonus = 100;
// The score has no bound in the rules: a removal taken back costs a point
// but keeps its 20, a card turned and taken back costs two. No player goes
// round either loop for ten million points, so the score stops at these; a
// saved game or statistics beyond them are damaged.
inline constexpr int kMostScore = kMostCount;
inline constexpr int kFewestScore = -kMostCount;

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_GameOver = 3,
    gs_ConfirmNewGame = 4,
    gs_ConfirmQuit = 5,
    gs_ConfirmEnd = 6,
    gs_ChooseStatistics = 7,
    gs_ChooseStatisticsReset = 8,
};
inline constexpr std::uint8_t kLastState = gs_ChooseStatisticsReset;

// Where the focus and the held card lie.
enum Pile : std::uint8_t { pileNone = 0, pileTalon = 1, pileWaste = 2, pilePyramid = 3 };

inline constexpr std::uint8_t kEasier = 1;
inline constexpr std::uint8_t kHarder = 2;
// "easier", "harder", else "unknown difficulty".
std::string DifficultyName(int difficulty);

// The program's waves, by index.
enum PyramidSound : int { snd_PyramidLimits = 0, snd_IllegalAction = 1, snd_RemoveCards = 2, snd_HeldCard = 3 };

// TPyramidCell, 16 bytes: Present, 3 pad bytes, the card, and the picture
// reference (written as 4 zero bytes, never read back).
struct TPyramidCell {
    static constexpr std::size_t kSize = 16;
    std::uint8_t Present = 0;
    TCard Card;

    void write(RecordBuffer& b, std::size_t off) const;
    static TPyramidCell read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TPyramidCell&, const TPyramidCell&) = default;
};

// TPyramidGame, 1620 bytes.
struct TPyramidGame {
    static constexpr std::size_t kSize = 1620;

    std::uint8_t State = gs_None;
    std::array<TPyramidCell, kRows * kRows> Pyramid{};  // row-major, (r-1)*7 + (c-1)
    std::int32_t TalonCount = 0;
    std::array<TCard, kTalonSize> Talon{};  // entries 1..24 at index 0..23
    std::int32_t Passes = 0;
    std::int32_t WasteCount = 0;
    std::array<TCard, kTalonSize> Waste{};
    std::uint8_t Focus = pileNone;
    std::uint8_t Held = pileNone;
    std::int32_t DiscardCount = 0;
    std::array<TCard, cards::kDeckSize> Deck{};
    std::uint8_t Difficulty = kEasier;
    std::int32_t Score = 0;
    std::uint8_t ClearedAnnounced = 0;

    TPyramidCell& cell(Place p) { return Pyramid[static_cast<std::size_t>((p.row - 1) * kRows + p.col - 1)]; }
    const TPyramidCell& cell(Place p) const { return Pyramid[static_cast<std::size_t>((p.row - 1) * kRows + p.col - 1)]; }
    // Talon and waste entries count from 1; the top is entry Count.
    TCard& talon(int i) { return Talon[static_cast<std::size_t>(i - 1)]; }
    const TCard& talon(int i) const { return Talon[static_cast<std::size_t>(i - 1)]; }
    TCard& waste(int i) { return Waste[static_cast<std::size_t>(i - 1)]; }
    const TCard& waste(int i) const { return Waste[static_cast<std::size_t>(i - 1)]; }

    void write(RecordBuffer& b, std::size_t off) const;
    static TPyramidGame read(const RecordBuffer& b, std::size_t off);
    // Every field in range: the state, the cells (only the 28 places of the
    // pyramid), the counts, focus, held, difficulty, the score within
    // kFewestScore .. kMostScore, every card valid, each card of the pack in
    // exactly one place (pyramid, talon, waste or the discard count) and the
    // deck a whole pack.
    static bool Check(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TPyramidGame&, const TPyramidGame&) = default;
};

// A place of the pyramid: row 1..7, column 1..row.
inline bool OnPyramid(Place p) { return p.row >= 1 && p.row <= kRows && p.col >= 1 && p.col <= p.row; }

// TPyramidSnapshot, 1636 bytes: the game, the cursor and the held place.
struct TPyramidSnapshot {
    static constexpr std::size_t kSize = TPyramidGame::kSize + 16;
    TPyramidGame Game;
    Place Active;
    Place Held;

    void write(RecordBuffer& b, std::size_t off) const;
    static TPyramidSnapshot read(const RecordBuffer& b, std::size_t off);
    // The game checked, the cursor on the pyramid, the held place on it
    // while a pyramid card is held.
    static bool Check(const RecordBuffer& b, std::size_t off);
};

using PyramidHistory = cards::UndoHistory<TPyramidSnapshot, kUndoCapacity>;

// stackpairs.opt, 68 bytes: the shell's fields, the difficulty (24), verbose
// (25) and the statistics of Easier (28) and Harder (48).
struct PyramidOptions : RecordShellFields {
    static constexpr std::size_t kSize = 68;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 25, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t Difficulty = kEasier;
    std::array<cards::TGameStatistics, 2> Statistics{};

    cards::TGameStatistics& StatisticsOf(int difficulty) {
        return Statistics[static_cast<std::size_t>(difficulty == kHarder ? 1 : 0)];
    }
    RecordBuffer write() const;
    // Nothing when a field is out of range (the defaults are then written):
    // the difficulty, and each difficulty's statistics within the scores a
    // game can end with.
    static std::optional<PyramidOptions> read(const RecordBuffer& b);
};

// What the program shows and does for the rules.
class PyramidTable {
public:
    virtual ~PyramidTable() = default;
    virtual void DrawLayout() = 0;          // redraw the table from the record
    virtual void AttachCardPictures() = 0;  // the record was replaced
    virtual void ShowScore() = 0;
    virtual void ShowCounts() = 0;
    virtual void SetGameState(std::uint8_t state) = 0;
    virtual void StartGameOverTimer() = 0;  // GameOver 200 ms later
    virtual void SaveStatistics() = 0;      // the options record, after a result is recorded
};

// Ctrl+key help: the text of a key, "" for a key without one.
std::string KeyHelpText(int vk);

class PyramidGame {
public:
    PyramidGame(cards::TableVoice& voice, PyramidTable& table) : voice_(voice), table_(table) {}

    TPyramidGame game;
    Place Active{kRows, 1};
    Place Held{0, 0};
    PyramidHistory History;
    PyramidOptions Options;
    // Set by every move, undo and new game; the program moves it into its
    // ChangedSinceSaved.
    bool Changed = false;

    // ---- the deck and the game ----
    // Fills the deck in order and shuffles it (once, when the program starts).
    void InitDeck(Random& rng);
    void ShuffleDeck(Random& rng);
    void NewGame(Random& rng);
    void DealCards();
    // Empties the talon, the waste, the discard pile and every cell; score 0.
    void ClearTable();

    // ---- the table ----
    bool Present(Place p) const { return OnPyramid(p) && game.cell(p).Present; }
    bool IsExposed(Place p) const;
    // The Easier pairing of a pyramid card with the one lying on it.
    bool CardsCanPair(Place p, Place q) const;
    int PyramidCount() const;
    bool PyramidEmpty() const { return PyramidCount() == 0; }
    bool AllRemoved() const { return PyramidEmpty() && game.TalonCount == 0 && game.WasteCount == 0; }
    bool Playing() const { return game.State == gs_Playing; }

    // ---- the keys of play (each acts only in gs_Playing) ----
    // Enter: a removal, then the cleared and all-removed checks.
    void CheckPyramidCleared();
    void TurnTalonCard();
    void ReplenishTalon();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void PreviousExposed();
    void NextExposed();
    void FindPairingCard();
    void GoToKing();
    void ToggleHeldCard();
    void FocusTalon();
    void FocusWaste();
    void FocusPyramid();
    void Undo();
    void PushUndo();
    void SetActivePosition(Place p);
    // reportFollows: a pile's report comes next, so a card the cursor moves
    // to is spoken to its end first.
    void UpdateFocus(bool reportFollows = false);

    // ---- the end ----
    // The final score, the win test, the statistics, the table cleared and
    // gs_GameOver.
    void GameOver();
    void RecordGameResult(bool won);
    bool GameWon() const;

    // ---- reports ----
    void SpeakActiveCard(bool wait = false);
    void SpeakHeldCard();
    void SpeakTalonAndWaste();  // F3
    void SpeakPileCounts();
    void SpeakExposedCards();
    void SpeakScore();
    std::string TalonTopText() const;
    std::string WasteTopText() const;

private:
    // Removal (Enter); true when cards were removed.
    bool RemoveCards();
    bool Refuse(const std::string& text);
    void PairRemoved(bool reportFollows = false);
    // After a king is taken off alone and counted: the sound and the words,
    // the focus, the undo step and the points.
    void KingDiscarded();
    void TalonReport();
    void WasteReport();
    const TCard* PileTop(std::uint8_t pile) const;
    void TakeFromPile(std::uint8_t pile);
    std::string Name(const TCard& c) const { return cards::GetCardName(c); }
    // A pyramid card the held card pairs with (FindPairingCard).
    bool Partners(Place candidate, int rank) const;
    bool PileTopHas(std::uint8_t pile, int rank) const;
    void FocusOnPile(std::uint8_t pile);
    void FocusPile(std::uint8_t pile, const std::string& switched, const std::string& empty);
    // The score moved by `points`, within kFewestScore .. kMostScore.
    void AddScore(int points);

    cards::TableVoice& voice_;
    PyramidTable& table_;
};

// "Your final score for the game is 140."
std::string FinalScoreText(int score);
// F7: "Here are your statistics for the  Easier difficulty. " and the figures.
std::string StatisticsText(int difficulty, const cards::TGameStatistics& s);
// "Your statistics for Easier difficulty have been reset."
std::string StatisticsResetText(int difficulty);

// stackpairs.gam, 83,448 bytes: the tag "KOZ003", the game at 8, the four
// positions at 1628, the undo count at 1644 and the 50 snapshots at 1648.
inline constexpr std::size_t kSavedGameSize = 83448;
inline constexpr std::size_t kGameOffset = 8;
inline constexpr std::size_t kPositionsOffset = 1628;
inline constexpr std::size_t kHistoryOffset = 1644;
SavedGameFormat PyramidSavedGame();
bool SavedGameRecordValid(const RecordBuffer& b);
void WriteSavedGame(const PyramidGame& g, RecordBuffer& b);
void ReadSavedGame(PyramidGame& g, const RecordBuffer& b);

}  // namespace korvane::stackpairs
