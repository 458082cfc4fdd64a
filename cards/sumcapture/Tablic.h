// The tablic solitaire: the table, the rules of capturing, the score and
// the byte layouts of sumcapture.opt, sumcapture.sts and sumcapture.gam.
// Plain C++; the form drives it and says what happened.
//
// Four talon cards and four hand cards are dealt from a 52-card stock. A
// selected hand card captures talon cards whose values make, in the order
// they were captured, one or more sets each adding up to the hand card's
// value; completing the capture scores. A hand card may instead be laid on
// the talon while it has room. The hand, the talon and the captured cards
// are arrays of cells kept packed: their occupied cells come first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Cards.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "StreakStatistics.h"

namespace korvane::sumcapture {

using cards::TDeckCard12;

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_NewGame = 1,
    gs_Playing = 2,
    gs_ConfirmEnd = 3,
    gs_GameOver = 4,
    // 5 is not used.
    gs_DealingTalon = 6,
    gs_DealingHand = 7,
    gs_Scoring = 8,
    gs_PlayingToTalon = 9,
    gs_ReturningCards = 10,
    gs_Capturing = 11,
    gs_ConfirmResetStatistics = 12,
    gs_ConfirmResetAllStatistics = 13,
};

enum TZone : std::uint8_t { zn_None = 0, zn_Hand = 1, zn_Talon = 2, zn_Captured = 3 };

inline constexpr int kTalonPlaces = 8;
inline constexpr int kCapturePlaces = 8;
inline constexpr int kHandPlaces = 4;
inline constexpr int kDealCount = 4;  // talon cards at the start, and every hand
inline constexpr int kTwoOfClubsId = 1;
inline constexpr int kTenOfDiamondsId = 22;
// The most a game can score: a capture scores one point a captured card
// beyond the first, one for clearing the talon and one for each special
// card, so a game gives at most one a captured card (51: a hand card
// captures) and the two special cards.
inline constexpr int kMostPoints = cards::kDeckSize - 1 + 2;

// The value a card captures with, or counts for: the rank, jack 12, queen
// 13, king 14; the ace 11 as the hand card and 1 anywhere else.
int CaptureValue(const TDeckCard12& card, bool inHand = false);

// TCardCell, 16 bytes: Occupied byte, 3 pad bytes, the card.
struct TCardCell {
    static constexpr std::size_t kSize = 16;
    bool Occupied = false;
    TDeckCard12 Card;

    void write(RecordBuffer& b, std::size_t off) const;
    static TCardCell read(const RecordBuffer& b, std::size_t off);
    friend bool operator==(const TCardCell&, const TCardCell&) = default;
};

// The occupied cells of a packed array (they are the first ones).
int OccupiedCount(std::span<const TCardCell> cells);
// Takes the card at `index` out and moves the later cards down one place.
TDeckCard12 TakeOut(std::span<TCardCell> cells, int index);
// Puts a card in the first free place; its index, or -1 when full.
int PutIn(std::span<TCardCell> cells, const TDeckCard12& card);

// TTablicGame, 972 bytes: the whole game, the saved game and the undo
// snapshot.
struct TTablicGame {
    static constexpr std::size_t kSize = 972;

    std::uint8_t State = gs_None;
    std::array<TCardCell, kTalonPlaces> Talon{};
    std::array<TCardCell, kCapturePlaces> Captured{};  // in the order of capture
    std::int32_t CapturedCount = 0;
    std::array<TCardCell, kHandPlaces> Hand{};
    std::int32_t Selected = -1;  // the selected hand card, -1 none
    std::array<TDeckCard12, cards::kDeckSize> Deck{};  // the stock is Deck[0 .. StockCount - 1]
    std::int32_t StockCount = 0;
    std::int32_t Score = 0;
    std::uint8_t Zone = zn_None;
    std::int32_t Position = -1;  // the active card in the active zone, -1 none

    void write(RecordBuffer& b, std::size_t off = 0) const;
    static TTablicGame read(const RecordBuffer& b, std::size_t off = 0);
    // A game in play as the program saves it: every count, index, state and
    // card in range, the arrays packed, the deck a whole pack and every
    // card on the table one of those dealt, once; the score no more than
    // the cards out of play can have given.
    bool valid() const;
    // The record of sumcapture.gam read and checked as above (its flag
    // bytes too); nothing when it fails.
    static std::optional<TTablicGame> readChecked(const RecordBuffer& b);
    friend bool operator==(const TTablicGame&, const TTablicGame&) = default;
};

// TOptions of sumcapture.opt, 28 bytes (sound effects come first).
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 28;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 24, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t Sort = 0;  // 0 off, 1 hand only, 2 talon only, 3 both

    RecordBuffer write() const;
    // Nothing when a field is out of range.
    static std::optional<TOptions> read(const RecordBuffer& b);
};

// TTablicStatistics, 24 bytes, the one record of sumcapture.sts: the
// streaks (GamesLost, GamesWon, WinningStreak, LongestWinningStreak), then
// the highest and the lowest score.
struct TTablicStatistics {
    static constexpr std::size_t kSize = 24;
    static constexpr std::int32_t kNoLowestScore = 999;
    cards::TStreakStatistics Streaks;
    std::int32_t HighestScore = 0;
    std::int32_t LowestScore = kNoLowestScore;

    RecordBuffer write() const;
    // Nothing when the record holds what no games can give: a negative
    // count, a winning streak longer than the longest or than the games
    // won, more wins than the streaks hold (streaksFit: a reset may keep
    // the longest streak), a score above the most a game scores, a lowest
    // score other than kNoLowestScore before any game or a highest one
    // before a win.
    static std::optional<TTablicStatistics> read(const RecordBuffer& b);
    friend bool operator==(const TTablicStatistics&, const TTablicStatistics&) = default;
};

enum class GameResult { Won = cards::kGameWon, Lost = cards::kGameLost };

// A finished game: the counts, the streaks and the scores; once kMostCount
// games are counted nothing changes.
void RecordGameResult(TTablicStatistics& s, GameResult result, int score);
// Resets all but the longest winning streak, or everything.
void ResetStatistics(TTablicStatistics& s, bool withLongestStreak);

// What V finds among the captured cards.
enum class CaptureCheck { NoSelection, Valid, TooMuch, SetOpen };

// What Enter in the hand zone did.
enum class TalonPlay { CapturedOnTable, TalonFull, Played };

class Tablic {
public:
    TTablicGame game;
    // The sort option the moves sort by (TOptions::Sort).
    int sortOption = 0;

    // Predicates on the occupied cells.
    int HandCount() const { return OccupiedCount(game.Hand); }
    int TalonCount() const { return OccupiedCount(game.Talon); }
    bool HandIsEmpty() const { return HandCount() == 0; }
    bool TalonIsEmpty() const { return TalonCount() == 0; }
    bool TalonIsFull() const { return TalonCount() == kTalonPlaces; }
    bool ThereAreNoCapturedCards() const { return game.CapturedCount == 0; }
    int ZoneCount(int zone) const;
    // The card at the active position, or nothing.
    std::optional<TDeckCard12> ActiveCard() const;
    std::optional<TDeckCard12> SelectedCard() const;

    // Every cell empty, nothing captured or selected, score 0, a full stock.
    void ClearTable();
    // A fresh deck shuffled for a new game on a clear table.
    void NewGame(Random& rng);
    // The top stock card into the next talon or hand place; its index.
    int DealToTalon();
    int DealToHand();

    // Sorts the hand (options 1 and 3) and the talon (2 and 3) by the sort
    // option. The active position keeps its place number; the selection
    // stays on its card.
    void SortCards();

    // The captured cards divide, in capture order, into sets that each add
    // up to the selected hand card's value.
    bool CapturedCardsValid() const;
    CaptureCheck CheckCapturedCards(int* required = nullptr) const;

    // Moves the active talon card to the end of the captured cards and
    // closes the gap; the position past the end goes back to place 0. The
    // snapshot for undo is taken first. The card moved.
    TDeckCard12 CaptureActiveTalonCard();
    // The points of completing the valid capture now on the table.
    int CapturePoints() const;
    // Removes the selected hand card and the captured cards and adds the
    // points; returns them.
    int CompleteCapture();

    // Lays the active hand card on the talon (the card is reported through
    // `played`); the snapshot for undo is taken first.
    TalonPlay PlayToTalon(TDeckCard12* played = nullptr);
    // The active captured card back to the talon; the card.
    TDeckCard12 ReturnCapturedCard();
    // Every captured card back to the talon, the last first.
    void ReturnCapturedCards();

    // Left and Right: the previous or next occupied place of the zone;
    // true when it wrapped round.
    bool MoveLeft();
    bool MoveRight();

    // ---- undo: one snapshot, taken before a move ----------------------
    void SaveUndo() {
        undo_ = game;
        undoAvailable_ = true;
    }
    bool UndoAvailable() const { return undoAvailable_; }
    void ClearUndo() { undoAvailable_ = false; }
    // Copies the snapshot back; false when there is none.
    bool Undo();

private:
    TTablicGame undo_;
    bool undoAvailable_ = false;
};

// ---- what the game says ------------------------------------------------

inline constexpr const char* kGameName = "Tablic Solitaire";

// A: the card and its value where it matters ("Ace of Clubs. Value is 1",
// "6 of Hearts.", "King of Spades selected. Value is 14"); "" when there is
// no active card.
std::string ActiveCardText(const Tablic& t);
// S.
std::string SelectedCardText(const Tablic& t, bool verbose);
// V.
std::string CheckCapturedText(const Tablic& t);
// The words of a zone made active ("Your hand.", "Talon.", "Captured cards.").
std::string ZoneWords(int zone);
// Shift+Z.
std::string ActiveZoneText(int zone);
// Shift+C, Shift+H, Shift+T.
std::string ZoneCardsText(const Tablic& t, int zone, bool verbose);
// F3 and Shift+F3.
std::string StockText(const Tablic& t);
std::string TalonCountText(const Tablic& t);
// F5 while playing, and after a game.
std::string ScoreText(const Tablic& t, const TTablicStatistics& s, bool playing);
// F7.
std::string StatisticsText(const TTablicStatistics& s);
// F11.
std::string SortOptionText(int option);
// Ctrl+key: the help of a key, "" for a key without.
std::string KeyHelpText(int key);

}  // namespace korvane::sumcapture
