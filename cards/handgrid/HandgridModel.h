// Cribbage solitaire on a four-by-four grid: the rules, the records of its
// files and everything it says, with no user interface.
//
// Sixteen cards are turned one at a time and placed in the free cells of the
// grid; a seventeenth is turned up as the starter. Every row and column is
// then scored as a cribbage hand with the starter (plus two for a line that
// counts 31), two more for his heels when the starter is a jack; more than
// 61 wins. With self scoring the player states each line's score.
//
// The game never speaks by itself: each action appends what is to be said,
// played or entered to an Output, in order, and the form carries it out.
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
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::handgrid {

using cards::TCard;
using cards::TGameStatistics;

inline constexpr int kGridSize = 4;
inline constexpr int kCellCount = 16;
inline constexpr int kLineCount = 8;  // rows 1-4 at 0-3, columns 1-4 at 4-7
inline constexpr int kWinAbove = 61;
inline constexpr int kMaxTypedDigits = 2;  // a line never scores more than 29
inline constexpr int kShuffleExchanges = 5000;

inline constexpr const char* kGameName = "Cribbage Solitaire";
inline constexpr const char* kSavedGameTag = "KEZ002";

// Sound effects of the game.
inline constexpr const char* kSoundEdgeOfBoard = "EdgeOfBoard";
inline constexpr const char* kSoundIllegalAction = "IllegalAction";
inline constexpr const char* kSoundEmptyCell = "EmptyCell";
inline constexpr const char* kSoundPlayCard = "PlayCard";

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

// TGridCell, 20 bytes: Occupied byte, 3 pad, Card (8), two picture
// references that mean nothing on disk (written as zero).
struct TGridCell {
    static constexpr std::size_t kSize = 20;
    bool Occupied = false;
    TCard Card;
};

// TGridGame, 756 bytes: the whole game, written as the saved game.
struct TGridGame {
    static constexpr std::size_t kSize = 756;
    static constexpr std::size_t kStateOffset = 7;
    static constexpr std::size_t kGridOffset = 8;
    static constexpr std::size_t kDeckOffset = 328;
    static constexpr std::size_t kPositionOffset = 744;
    static constexpr std::size_t kPlacedOffset = 748;
    static constexpr std::size_t kSelfScoreOffset = 752;

    std::uint8_t State = gs_None;
    std::array<std::array<TGridCell, kGridSize>, kGridSize> Grid{};
    std::array<TCard, cards::kDeckSize> Deck{};
    std::int32_t Position = 0;  // the card to place next; 16 once the starter is up
    std::int32_t Placed = 0;
    bool SelfScoreGame = false;

    RecordBuffer write() const;  // with the version tag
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
    // Nothing when the record is out of range (then the defaults are used).
    static std::optional<TOptions> read(const RecordBuffer& b);
};

// ---- what the game says -----------------------------------------------

struct Utterance {
    enum class Kind {
        Say,          // speak, cutting off what is being said
        SayAndWait,   // speak and wait until it has been spoken
        SayQueued,    // speak after what is being said (a prompt) ends
        Sound,        // play a sound effect
        SoundOrSay,   // the sound with sound effects on, else the text
        EnterState,   // SetGameState(state): its prompt is spoken
    };
    Kind kind = Kind::Say;
    std::string text;
    std::string sound;
    int state = 0;

    friend bool operator==(const Utterance&, const Utterance&) = default;
};
using Output = std::vector<Utterance>;

// The spoken name of a card: "Queen of Hearts".
std::string CardText(const TCard& c);

std::string StatisticsText(const TGameStatistics& s);

// The help of a key (Windows virtual-key number) spoken with Ctrl; a key
// without one: "This key is not used by KV Cribbage Solitaire." (verbose)
// or "Not used.".
std::string KeyHelpText(int vk, bool verbose);

// ---- the game ------------------------------------------------------------

enum class Direction { Left, Right, Up, Down };

class HandgridGame {
public:
    // savedGamePath: handgrid.gam beside the program.
    explicit HandgridGame(std::string savedGamePath);
    const TaggedGameFile& savedGame() const { return savedGame_; }
    void setSavedGamePath(std::string path);

    TGridGame& record() { return game_; }
    const TGridGame& record() const { return game_; }
    int state() const { return game_.State; }
    void setState(int s) { game_.State = static_cast<std::uint8_t>(s); }

    // Settings the texts depend on; the form keeps them current.
    bool verbose = true;

    int activeRow() const { return row_; }
    int activeColumn() const { return column_; }
    void setActiveCell(int row, int column);
    const TGridCell& cell(int row, int column) const { return game_.Grid[row][column]; }
    const TCard& nextCard() const { return game_.Deck[std::clamp(game_.Position, 0, 16)]; }
    const TCard& starter() const { return game_.Deck[16]; }
    int hisHeels() const { return hisHeels_; }
    const cribbage::LineScore& result(int line) const { return results_[line]; }
    const std::string& typedScore() const { return typed_; }
    bool unsavedChanges() const { return unsavedChanges_; }
    bool savedFileOwned() const { return savedFileOwned_; }
    // Score panels show their numbers once the scores are known.
    bool lineScoreShown(int line) const { return lineShown_[line]; }
    bool totalShown() const { return totalShown_; }

    // The prompt of a state (long or short by `verbose`). The idle prompts
    // ask whether a saved game exists: pass the answer.
    std::string StatePrompt(int state, bool savedGameExists) const;

    // N in states 0 and 12 (or N again when confirming).
    void NewGame(Random& rng, bool selfScoreOption, Output& out);
    // Space in state 2.
    void PlaceCard(TGameStatistics& stats, Output& out);
    int TotalScore() const;

    // Self scoring (states 4 to 11).
    void TypeDigit(int digit, Output& out);
    void Backspace(Output& out);
    void EnterScore(TGameStatistics& stats, Output& out);

    // Arrow keys; `shift` jumps to the next or previous empty cell (state 2).
    void Move(Direction d, bool shift, Output& out);

    // Listening.
    std::string ActiveCellText() const;    // A
    std::string RowContents(int row) const;      // 1-4 while placing, F4
    std::string ColumnContents(int column) const;
    std::string LineResultText(int line) const;  // "Row 1: ..." / "Column 2: ..."
    std::string PlacedText() const;              // F3
    std::string TurnupText() const;              // Shift+F3
    void SpeakAllResults(Output& out) const;     // the eight lines and the total

    // Files. Each speaks its own messages.
    bool CheckSavedGame(Output& out);
    void SaveGame(Output& out);
    void RezoomGame(Random& rng, Output& out);
    // E confirmed: the game ends, the saved file stays.
    void EndGame(Output& out);

    // Statistics of a finished game (the caller saves the options after).
    static void RecordGameResult(TGameStatistics& stats, int total, Output& out);
    // Shift+F7 confirmed: all but the highest score ever go back to zero.
    static void ResetStatistics(TGameStatistics& stats);

private:
    void ClearLayout();
    void CompleteLayout(TGameStatistics& stats, Output& out);
    void ComputeFinalScores();
    void ScoreLine(int line);
    void BeginSelfScoringLine(int state, Output& out);
    void SpeakActiveCard(Utterance::Kind kind, Output& out) const;
    std::string CellWords(int row, int column, const char* emptyText) const;

    TaggedGameFile savedGame_;
    TGridGame game_;
    int row_ = 0;
    int column_ = 0;
    int hisHeels_ = 0;
    std::array<cribbage::LineScore, kLineCount> results_{};
    std::array<bool, kLineCount> lineShown_{};
    bool totalShown_ = false;
    std::string typed_;
    bool unsavedChanges_ = false;
    bool savedFileOwned_ = false;
};

}  // namespace korvane::handgrid
