// Cribbage solitaire on a four-by-four grid: the rules, the records of its
// files and everything it says, with no user interface.
//
// Sixteen cards are turned one at a time and placed in the free cells of the
// grid; a seventeenth is turned up as the starter. Every row and column is
// then scored as a cribbage hand with the starter (plus two for a line that
// counts 31), two more for his heels when the starter is a jack; more than
// 61 wins. With self scoring the player states each line's score.
//
// The placing, the cursor, the read-outs and the saved game are the placing
// games' (cards/common/PlacingGrid.h); the game never speaks by itself:
// each action appends what is to be said, played or entered to an Output,
// in order, and the form carries it out.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Cards.h"
#include "CribbageScoring.h"
#include "GameFiles.h"
#include "GameStatistics.h"
#include "PlacingGrid.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::handgrid {

using cards::Direction;
using cards::Output;
using cards::TCard;
using cards::TGameStatistics;
using cards::Utterance;
using cards::kSoundEdgeOfBoard;
using cards::kSoundEmptyCell;
using cards::kSoundIllegalAction;
using cards::kSoundPlayCard;

inline constexpr int kGridSize = 4;
inline constexpr int kCellCount = 16;
inline constexpr int kLineCount = 8;  // rows 1-4 at 0-3, columns 1-4 at 4-7
inline constexpr int kWinAbove = 61;
inline constexpr int kMaxTypedDigits = 2;  // a line never scores more than 29
// The scores a game can reach: eight lines of at most 29, each with the 2
// of a line counting 31, and 2 for his heels; a self-scored line loses
// what was claimed above its worth, so it scores no less than -99.
inline constexpr int kMostPoints = kLineCount * (29 + 2) + 2;
inline constexpr int kFewestPoints = kLineCount * -99;

inline constexpr const char* kGameName = "Cribbage Solitaire";
inline constexpr const char* kSavedGameTag = "KEZ002";

enum TGameState : std::uint8_t {
    gs_None = 0,            // no game (idle)
    gs_Welcome = 1,         // passes at once to gs_None
    gs_PlacingCards = 2,
    gs_LayoutComplete = 3,  // passing
    gs_ScoreRow1 = 4,       // 4..7 rows 1..4
    gs_ScoreColumn1 = 8,    // 8..11 columns 1..4
    gs_ScoreColumn4 = 11,
    gs_GameOver = 12,
    gs_ConfirmNewGame = 13,
    gs_ConfirmEnd = 14,
    gs_ConfirmQuit = 15,
    gs_ConfirmResetStatistics = 16,
};

inline bool IsSelfScoring(int state) { return state >= gs_ScoreRow1 && state <= gs_ScoreColumn4; }

// ---- records ----------------------------------------------------------

// TGridCell, 20 bytes: the placing games' cell.
using TGridCell = cards::TPlacingCell;

// TGridGame, 756 bytes: the whole game, written as the saved game. Its
// NextCard is the card to place next (16 once the starter is up), its
// CardsPlayed the cards placed, its option byte SelfScoreGame.
struct TGridGame : cards::TPlacingGame {
    static constexpr std::size_t kSize = 756;
    TGridGame() : TPlacingGame(kGridSize) {}
    TGridGame(const TPlacingGame& g) : TPlacingGame(g) {}
    bool SelfScoreGame() const { return Option != 0; }

    RecordBuffer write() const { return TPlacingGame::write(kSavedGameTag); }  // with the version tag
    // Reads a saved game; nothing when the tag, a count, an index or the
    // cards are out of range (a saved game is always one in play).
    static std::optional<TGridGame> read(const RecordBuffer& b);
};

// True when the record begins with this version's tag.
bool HasCurrentTag(const RecordBuffer& b);
// The same check TGridGame::read makes, for file helpers that take one.
bool IsValidSavedGame(const RecordBuffer& b);

// handgrid.gam: the tag, then the game record from byte 7 (no pad byte),
// with the game's own wordings.
SavedGameFormat SavedGameFormatOfHandgrid();

// TOptions, 48 bytes, the one record of handgrid.opt.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 48;
    // Where the record keeps the shell's settings.
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 25, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::uint8_t SelfScore = 0;
    TGameStatistics Statistics;

    RecordBuffer write() const;
    // Nothing when a value is one the program never writes (then the
    // defaults are used): the self-score flag 0 or 1; the statistics not
    // negative, no more won than played, the highest scores and the sum of
    // the scores within what the games played can give.
    static std::optional<TOptions> read(const RecordBuffer& b);
};

// ---- what the game says -----------------------------------------------

// The spoken name of a card: "Queen of Hearts".
std::string CardText(const TCard& c);

std::string StatisticsText(const TGameStatistics& s);

// The help of a key (Windows virtual-key number) spoken with Ctrl; a key
// without one: "This key is not used by KV Cribbage Solitaire." (verbose)
// or "Not used.".
std::string KeyHelpText(int vk, bool verbose);

// ---- the game ------------------------------------------------------------

class HandgridGame : public cards::PlacingGame {
public:
    // savedGamePath: handgrid.gam beside the program.
    explicit HandgridGame(std::string savedGamePath);

    const TCard& starter() const { return rec_.Deck[kCellCount]; }
    std::optional<TCard> StockCard() const override;
    int hisHeels() const { return hisHeels_; }
    const cribbage::LineScore& result(int line) const { return results_[static_cast<std::size_t>(line)]; }
    const std::string& typedScore() const { return typed_; }

    // The prompt of a state (long or short by `verbose`). The idle prompts
    // ask whether a saved game exists: pass the answer.
    std::string StatePrompt(int state, bool savedGameExists) const;

    // N in states 0 and 12 (or N again when confirming).
    void NewGame(Random& rng, bool selfScoreOption, Output& out);
    int TotalScore() const override;
    int LineScore(int line) const override { return result(line).score; }

    // Self scoring (states 4 to 11).
    void TypeDigit(int digit, Output& out);
    void Backspace(Output& out);
    void EnterScore(TGameStatistics& stats, Output& out);

    std::string LineResultText(int line) const override;  // "Row 1: ..." / "Column 2: ..."
    std::string TurnupText() const;                        // Shift+F3

    // Statistics of a finished game (the caller saves the options after).
    static void RecordGameResult(TGameStatistics& stats, int total, Output& out);
    // Shift+F7 confirmed: all but the highest score ever go back to zero.
    static void ResetStatistics(TGameStatistics& stats);

protected:
    void ClearLayout() override;
    void CompleteLayout(TGameStatistics& stats, Output& out) override;
    std::string SaveRefusal(int state) const override;

private:
    void ComputeFinalScores();
    void ScoreLine(int line);
    void BeginSelfScoringLine(int state, Output& out);

    int hisHeels_ = 0;
    std::array<cribbage::LineScore, kLineCount> results_{};
    std::string typed_;
};

}  // namespace korvane::handgrid
