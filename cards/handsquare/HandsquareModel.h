// Poker solitaire on a five-by-five grid: the rules, the poker hand table
// under the American and the British scoring, the records of its files and
// everything it says, with no user interface.
//
// Twenty-five cards are turned one at a time and placed anywhere in the
// grid; when it is full each row and column is scored as a poker hand, and
// a total above the table's threshold (200 American, 75 British) wins. The
// placing, the cursor, the read-outs and the saved game are the placing
// games' (cards/common/PlacingGrid.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameStatistics.h"
#include "PlacingGrid.h"
#include "ShellFieldOffsets.h"
#include "StatisticsOptions.h"

namespace korvane::handsquare {

using cards::Output;
using cards::TCard;
using cards::TGameStatistics;
using cards::Utterance;

inline constexpr int kGridSize = 5;
inline constexpr std::uint8_t kAmerican = 1;
inline constexpr std::uint8_t kBritish = 2;
inline constexpr const char* kGameName = "Poker Solitaire";
inline constexpr const char* kSavedGameTag = "HUZ001";

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Playing = 2,
    gs_GameOver = 3,
    gs_ConfirmNewGame = 4,
    gs_ConfirmEnd = 5,
    gs_ConfirmQuit = 6,
    gs_ChooseStatistics = 7,
    gs_ChooseStatisticsReset = 8,
};

// "American" or "British".
std::string ScoringName(int scoring);
// A total above this wins: 200 American, 75 British.
int WinAbove(int scoring);

// ---- hands -----------------------------------------------------------------

// The score of one row or column.
struct THandResult {
    std::string Name;  // "Full house."
    std::int32_t Score = 0;
    std::int32_t EmptyCount = 0;  // empty cells in the hand
};

// Scores five cards (an empty cell as rank 0) under a scoring system by
// the first matching row of the hand table.
THandResult EvaluatePokerHand(std::vector<TCard> cards, int scoring);

// ---- records -----------------------------------------------------------------

// TPokerGame, 936 bytes with its tag: the grid of 25 TPokerCell (the
// placing cell), the deck, NextCard, CardsPlayed and Scoring (the option
// byte: the scoring system of this game).
struct TPokerGame : cards::TPlacingGame {
    static constexpr std::size_t kSize = 936;
    TPokerGame() : TPlacingGame(kGridSize) {}
    explicit TPokerGame(const TPlacingGame& g) : TPlacingGame(g) {}
    std::uint8_t Scoring() const { return Option; }

    RecordBuffer write() const { return TPlacingGame::write(kSavedGameTag); }
    static std::optional<TPokerGame> read(const RecordBuffer& b);
};
using TPokerCell = cards::TPlacingCell;

bool IsValidSavedGame(const RecordBuffer& b);
// handsquare.gam: the tag, then the game record from byte 7.
SavedGameFormat SavedGameFormatOfHandsquare();

// The most a game can score: ten royal flushes.
int MostPoints(int scoring);

// TOptions, 68 bytes, the one record of handsquare.opt: verbose at 24, the
// scoring system (Choice) at 25, the American and British statistics.
using TOptions = cards::TStatisticsOptions<25, 24, MostPoints, 0>;

// ---- what the game says ---------------------------------------------------------

// "American scoring system selected. " and the figures.
std::string StatisticsText(int scoring, const TGameStatistics& s);
// The help of a key spoken with Ctrl; a key without one: "This key is not
// used by KV Poker Solitaire." (verbose) or "Not used.".
std::string KeyHelpText(int vk, bool verbose);

// ---- the game ------------------------------------------------------------------------

class HandsquareGame : public cards::PlacingGame {
public:
    explicit HandsquareGame(std::string savedGamePath);

    // The scoring option the idle prompts name; the form keeps it current.
    int scoringOption = kAmerican;

    // The prompt of a state (long or short by `verbose`). The idle prompts
    // ask whether a saved game exists: pass the answer.
    std::string StatePrompt(int state, bool savedGameExists) const;

    // N in the idle states (or N again when confirming).
    void NewGame(Random& rng, int scoring, Output& out);

    const THandResult& result(int line) const { return results_[static_cast<std::size_t>(line)]; }
    std::string LineResultText(int line) const override;
    int LineScore(int line) const override { return result(line).Score; }
    int TotalScore() const override;

protected:
    void ClearLayout() override;
    void CompleteLayout(TGameStatistics& stats, Output& out) override;
    SavedGameMessage RezoomedMessage() const override;

private:
    std::array<THandResult, 2 * kGridSize> results_{};
};

}  // namespace korvane::handsquare
