// The aces up solitaire: the table, the rules, the score and the byte
// layouts of JUN.opt and JUN.gam. Plain C++; the form drives it.
//
// Four columns of up to 13 cards (rows 1..13, row 1 at the top); row 0 of
// every column holds the column base picture. Cards are one-based ids
// 1..52 and the ace ranks above the king (14).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::rankdiscard {

enum TGameState : std::uint8_t {
    gs_Welcome = 0,
    gs_None = 1,
    gs_Playing = 2,
    gs_Dealing = 3,
    gs_GameOver = 4,
    gs_ConfirmEnd = 5,
    gs_ConfirmNewGame = 6,
    gs_ConfirmResetStatistics = 7,
    gs_ConfirmQuit = 8,
};
inline constexpr int kLastState = gs_ConfirmQuit;

inline constexpr int kColumns = 4;
inline constexpr int kRows = 14;  // row 0 (the base) and rows 1..13
inline constexpr int kMaxRow = 13;
inline constexpr int kDeckSize = 52;
inline constexpr int kAllDealt = 53;  // NextCard once the deck is used up

// TAcesUpGame, 688 bytes.
struct TAcesUpGame {
    static constexpr std::size_t kSize = 688;

    std::uint8_t State = gs_None;
    // Per place: the picture reference (kept as read, never used) and the
    // card id (0 = empty; 64 = the column base in row 0).
    std::array<std::array<std::int32_t, kColumns>, kRows> PictureRef{};
    std::array<std::array<std::int32_t, kColumns>, kRows> Cells{};
    std::int32_t ActiveRow = -1;
    std::int32_t ActiveColumn = -1;
    std::array<std::int32_t, kDeckSize + 1> Deck{};  // positions 1..52; 0 unused
    std::int32_t NextCard = kAllDealt;
    std::int32_t Score = 0;
    std::int32_t CardsMissed = 0;
    std::int32_t SessionGames = 0;
    std::int32_t SessionTotal = 0;

    void write(RecordBuffer& b, std::size_t off) const;
    static TAcesUpGame read(const RecordBuffer& b, std::size_t off);
    // Every field in range and the cards consistent: columns without gaps,
    // no card twice, the deck a permutation, the active place on the table,
    // the score, the cards missed and the session's games and total within
    // what play gives.
    bool valid() const;
};

// The removals one charge of cards missed can find: one per column beyond
// the first, or an empty column with a buried ace. The deal that starts a
// game finds none, so 12 more deals and the charge at the end make 13.
inline constexpr int kMostMissedAtADeal = 3;
inline constexpr int kMostCardsMissed = 13 * kMostMissedAtADeal;
// The points one game can end with. The most: every card but the aces
// discarded (+1 each), each ace once into an empty column (+10), the end
// bonus of 50. The fewest: every card but the aces moved into an empty
// column (-2 each; a card at the top of a column never moves again) and
// every removal missed (-1 each). A score during play lies within them too.
inline constexpr int kMostPointsInAGame = 48 + 4 * 10 + 50;
inline constexpr int kFewestPointsInAGame = -(48 * 2 + kMostCardsMissed);
// A count of games and the sum of their scores as the game can have them:
// the count 0 .. kMostCount, the sum within the count times the fewest and
// the most points.
bool GamesAndTotalReadable(std::int32_t games, std::int32_t total);
// One finished game added to such a count and sum; once kMostCount games
// are counted both stay as they are.
void CountGame(std::int32_t& games, std::int32_t& total, int score);

// TOptions of JUN.opt, 32 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 32;
    // Where the record keeps the shell's settings.
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::int32_t GamesPlayed = 0;
    std::int32_t TotalScore = 0;

    RecordBuffer toRecord() const;
    static TOptions fromRecord(const RecordBuffer& b);
    // The same record for the frame's options round; nothing when the
    // statistics are out of range (the shell checks its own fields).
    RecordBuffer write() const { return toRecord(); }
    static std::optional<TOptions> read(const RecordBuffer& b);
};

inline constexpr const char* kSavedGameTag = "JUN001";
inline constexpr std::size_t kSavedGameSize = 696;
inline constexpr std::size_t kGameRecordOffset = 8;  // after the tag and its pad byte
bool SavedGameRecordValid(const RecordBuffer& b);
// JUN.gam: the tag, a pad byte, the game record; the card games' wordings.
SavedGameFormat AcesUpSavedGame();

// What Space did.
enum class RemoveResult {
    NoCard,          // the active place is an empty column (or none)
    HiddenCard,      // not the exposed card of its column
    Removed,         // discarded, +1
    NoHigherCard,    // nothing to discard it for and no empty column
    AlreadyAtTop,    // alone in its column
    MovedAce,        // moved into an empty column, +10
    MovedOther,      // moved into an empty column, -2
};

// What one dealt card did.
struct DealtCard {
    int column = 0;
    int row = 0;
    int id = 0;
    bool aceIntoEmpty = false;  // +10
};

class AcesUp {
public:
    TAcesUpGame game;

    // The table ---------------------------------------------------------
    int ColumnCount(int column) const;
    bool IsExposed(int row, int column) const;
    bool CanRemoveCard(int row, int column) const;
    int FirstEmptyColumn() const;
    int CardAt(int row, int column) const;
    // The removals the position offers (the count charged at every deal).
    int CardsMissedCount() const;
    // Cards still to deal, by suit (1..4), and in all.
    std::array<int, 5> UndealtBySuit() const;
    int UndealtCount() const { return kAllDealt - game.NextCard; }

    // Play --------------------------------------------------------------
    // Clears the table, scores and deck, then shuffles a fresh deck.
    void NewGame(Random& rng);
    // Sets every place of row 0 to the column base and clears the rest.
    void ClearTable();
    // Space on the active place. On a discard or a move the active place
    // becomes the card now exposed in the old column (row - 1).
    RemoveResult RemoveCard();
    // The first step of D: charges the cards missed. True when the deck is
    // used up (the game is over).
    bool BeginDeal();
    // Deals the next card onto `column`.
    DealtCard DealOne(int column);
    // The end of the game: charges the cards missed, adds the end bonus
    // and counts the game in the session. Returns the bonus.
    int FinishGame();
    // The end bonus of the present table: 50 with the four aces alone in
    // their columns, 10 with an ace at the top of every column, else 0.
    int EndBonus() const;

private:
    // Adds to the score, which stays within the points a game can end with
    // (so a record resumed at the edge cannot carry more into the
    // statistics).
    void AddToScore(int points);
};

}  // namespace korvane::rankdiscard

namespace korvane::rankdiscard {

// ---- what the game says ------------------------------------------------

inline constexpr const char* kGameName = "Aces Up Solitaire";

// A: the active card and its place ("Ace of Spades. Row 2. Column 3"), or
// "Empty column 3" for an empty column's place; "" when nothing is active.
std::string ActiveCardText(const AcesUp& a);
// The name spoken when a place becomes active: the card, or the empty
// column's words.
std::string PlaceText(const AcesUp& a, int row, int column, bool verbose);
// F3.
std::string CardsLeftText(const AcesUp& a, bool verbose);
// Shift+F3.
std::string SuitsLeftText(const AcesUp& a, bool verbose);
// F4 on the active column.
std::string ColumnCardsText(const AcesUp& a, bool verbose);
// F5: "Game score: 12 points. Cards missed: 3."
std::string FinalScoreText(const AcesUp& a);
// F7 after the final score.
std::string StatisticsText(const AcesUp& a, const TOptions& o);
// Ctrl+key: the help of a key (virtual key number), "" for a key without.
std::string KeyHelpText(int key);

}  // namespace korvane::rankdiscard
