// The word maze model: seven levels of mazes carved at random, the one path
// from the start (top left) to the goal (bottom right), a hidden word whose
// scrambled letters lie along that path, the unjumbling of the collected
// letters with hints and reshuffles, the check and score of a word, the
// statistics, and the byte layouts of lettertrail.opt and lettertrail.gam.
// Every text returned here is what the program speaks, word for word.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Counts.h"
#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "TextUtil.h"
#include "WordList.h"

namespace korvane::lettertrail {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_Traversing = 2,
    gs_Unjumbling = 3,
    gs_EnteringSolution = 4,
    gs_CheckingSolution = 5,
    gs_ScoringWord = 6,
    gs_LevelComplete = 7,
    gs_ConfirmQuit = 8,
    gs_ConfirmEnd = 9,
    gs_ConfirmNewGame = 10,
    gs_GameEnding = 11,
    gs_ConfirmResetStatistics = 12,
    gs_GameOver = 13,
};

// Directions by their codes; in a set a direction is the bit of its code.
enum Direction : int { dirLeft = 1, dirRight = 2, dirUp = 3, dirDown = 4 };
constexpr std::uint8_t Bit(Direction d) { return static_cast<std::uint8_t>(1u << d); }
constexpr std::uint8_t kAllDirections = 30;
Direction Opposite(Direction d);

inline constexpr int kLevels = 7;
inline constexpr int kMaxRows = 20;
inline constexpr int kMaxColumns = 24;
inline constexpr int kMaxPath = 500;
inline constexpr int kMaxWord = 20;
inline constexpr int kWalkTries = 20;
inline constexpr int kHiddenWordExchanges = 500;
inline constexpr int kReshuffleExchanges = 1000;
// Hidden words drawn for a level before the list is found wanting.
inline constexpr int kMaxHiddenWordDraws = 200;

constexpr int RowsOfLevel(int level) { return level + 3; }
constexpr int ColumnsOfLevel(int level) { return level + 5; }
// The most a game can have scored once `level` levels are done: double
// points for the hidden word of each (as long as the maze has rows), no
// hint and no wrong solution.
constexpr std::int32_t MaxScoreThroughLevel(int level) {
    std::int32_t most = 0;
    for (int l = 1; l <= level; ++l) most += 2 * RowsOfLevel(l);
    return most;
}
inline constexpr std::int32_t kMaxGameScore = MaxScoreThroughLevel(kLevels);
// Hints a level gives.
inline constexpr int kMaxHints = 2;
// The least a level can score: no points for the word, both hints and
// every wrong solution the count holds; and a whole game of such levels.
inline constexpr std::int32_t kLeastLevelScore = -(kMaxHints + kMostCount);
inline constexpr std::int32_t kLeastGameScore = kLevels * kLeastLevelScore;

struct TMazeCell {
    std::uint8_t Openings = 0;  // directions in which a passage leads out
    std::uint8_t Uncarved = 0;  // directions to a neighbour not carved yet (carving only)
    std::uint8_t Reserved = 0;
    std::uint8_t Visited = 0;   // carving: reached; play: the player has been here
    std::uint8_t OnPath = 0;
    std::uint8_t Letter = 0;    // 0, or the upper-case letter lying here

    bool open(Direction d) const { return (Openings & Bit(d)) != 0; }
    bool operator==(const TMazeCell&) const = default;
};

struct TPosition {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool operator==(const TPosition&) const = default;
};

// The grid (20 x 24 cells indexed from 1, a level using R x C of them) and
// the start-to-goal path.
class TMaze {
public:
    std::int32_t Rows = 0;
    std::int32_t Columns = 0;
    std::int32_t PathLength = 0;

    TMazeCell& cell(int row, int col) { return cells_[index(row, col)]; }
    const TMazeCell& cell(int row, int col) const { return cells_[index(row, col)]; }
    TMazeCell& cell(TPosition p) { return cell(p.Row, p.Col); }
    const TMazeCell& cell(TPosition p) const { return cell(p.Row, p.Col); }
    // Path entry 1 .. 500.
    TPosition& path(int entry) { return path_[static_cast<std::size_t>(entry - 1)]; }
    const TPosition& path(int entry) const { return path_[static_cast<std::size_t>(entry - 1)]; }

    bool inside(int row, int col) const { return row >= 1 && row <= Rows && col >= 1 && col <= Columns; }
    TPosition goal() const { return {Rows, Columns}; }
    static TPosition neighbour(TPosition p, Direction d);

    void SetLevelSize(int level);
    // Openings empty, uncarved towards every neighbour of the level, the
    // flags and letters cleared (cells outside the level left alone).
    void InitMazeCells();
    // Carves a perfect maze of the level by the random walk with hunting,
    // then clears the visited flags.
    void Carve(Random& rng);
    // Fills the dead ends on a work grid, sets the on-path flags and traces
    // the path from the start in the order Up, Down, Left, Right.
    void FindSolutionPath();
    // Lays the jumble's letters on the path: the first on the goal, each
    // next one a step of (path length div letters + 1) entries back; below
    // entry 1, or on an entry already holding a letter, a random free path
    // cell instead.
    void LayLetters(std::string_view jumble, Random& rng);
    // The openings of a cell as "Left. Right. Up. Down. " (those open).
    std::string DirectionsText(TPosition p) const;

    bool operator==(const TMaze&) const = default;

private:
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>((row - 1) * kMaxColumns + (col - 1));
    }
    std::array<TMazeCell, kMaxRows * kMaxColumns> cells_{};
    std::array<TPosition, kMaxPath> path_{};
};

// The hidden word and its first jumble: a word of `length` letters and an
// arrangement of it (rounds of 500 exchanges with the first letter) that is
// no word. nullopt when the list has no word of that length, or no word
// drawn has an arrangement that is not a word.
struct HiddenWord {
    std::string word;
    std::string jumble;
};
std::optional<HiddenWord> ChooseHiddenWord(const words::UnsortedWordList& dictionary, int length, Random& rng);

// The name of a letter: the letter itself, or "unknown letter".
std::string LetterName(char c);
// A row's letter: "A" for row 1.
char RowLetter(int row);

// The statistics and settings of lettertrail.opt (32 bytes).
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 32;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4,
                                                    .normalWidth = 12, .normalHeight = 16, .maximised = 8};
    std::uint8_t Maximised = 0;
    std::int32_t GamesPlayed = 0;
    std::int32_t TotalScore = 0;
    std::int32_t HighScore = 0;

    RecordBuffer write() const;
    // nullopt for statistics no games can give: games played negative or
    // above kMostCount, a high score below 0 or above a whole game's best,
    // a total above the games' high scores or below their least, or scores
    // with no game played. (The shell's fields are the shell's to check.)
    static std::optional<TOptions> read(const RecordBuffer& b);

    std::int32_t Average() const { return GamesPlayed > 0 ? TotalScore / GamesPlayed : 0; }
    // F7.
    std::string StatisticsText() const;
    // A game ended with `score`: counts it and returns the congratulations
    // (empty when there are none). Once kMostCount games are counted
    // nothing more is.
    std::string UpdateStatistics(std::int32_t score);
    void Reset() { GamesPlayed = TotalScore = HighScore = 0; }
};

// What a walk did.
struct WalkResult {
    enum Kind { Wall, Visited, Unvisited } kind = Wall;
    char letter = 0;        // the letter of the cell entered (0: none)
    bool collected = false; // the letter was picked up (first visit)
    bool goal = false;      // the goal was entered
};

// A key's effect on the unjumbling: the wall sound (or, with effects off,
// the `orSay` text in its place) and/or a text.
struct EditResult {
    bool hitWall = false;
    std::string orSay;      // said instead of the wall sound when effects are off
    std::string text;       // said with SayText ("" nothing)
};

// The check of a submitted word: empty reason when accepted.
struct CheckResult {
    bool accepted = false;
    std::string reason;
};

// ScoreWord's two spoken parts and the points.
struct ScoreResult {
    std::string wordText;     // "Your word was: ... "
    bool spellHiddenWord = false;  // after wordText, the hidden word letter by letter
    std::string pointsText;   // "You lose ... You score ... "
    std::int32_t points = 0;
};

// The game in play: the whole block of the saved game.
struct TWordMazeGame {
    static constexpr std::size_t kBlockSize = 6996;  // bytes 12 .. 7007 of the saved game

    std::uint8_t State = gs_None;
    TMaze Maze;
    TPosition Current{1, 1};
    TPosition Back{1, 1};
    std::int32_t Score = 0;
    std::int32_t WrongSolutions = 0;
    std::int32_t Hints = 0;
    std::string HiddenWord;
    std::string Jumble;
    std::string Arrangement;
    std::int32_t ActivePosition = 0;
    std::int32_t Level = 0;

    // ---- a game and its levels --------------------------------------------------------
    void NewGame();
    // The next level built: the maze, the path and the word laid on it;
    // player at the start, letters and counters cleared. False (nothing
    // changed) when the list has no word the level can use.
    bool BuildNextLevel(const words::UnsortedWordList& dictionary, Random& rng);
    // "Level 1. Travel from A. 1 to D 6. There are 4 letters to collect."
    std::string LevelIntroText() const;
    bool LastLevel() const { return Level >= kLevels; }

    // ---- walking -------------------------------------------------------------------------
    WalkResult Walk(Direction d);
    // Picks up the letter of the current cell (the back cell becomes it).
    void CollectLetter();
    // Backspace: to the back cell; its letter (0: none).
    char GoBack();
    void MarkVisited() { Maze.cell(Current).Visited = 1; }
    // "You are at A. 1. Heading for D 6. ", the row letters phonetic on request.
    std::string PositionText(bool phonetic, SpellTable spell) const;

    // ---- unjumbling ------------------------------------------------------------------------
    // Left, Right, Home, End alone; A: the letter at the active position.
    EditResult MoveActivePosition(int key);
    // Digits, keypad digits, Shift+Home/End/Left/Right: the active letter to
    // the position the key names.
    EditResult MoveActiveLetter(int key, bool shift, bool verbose);
    // A new arrangement from the hidden word: the hinted letters in place,
    // the free ones jumbled until no word (or left as they stand when every
    // arrangement is a word). True when the letters changed.
    bool ReshuffleLetters(const words::UnsortedWordList& dictionary, Random& rng);
    static std::string ReshuffledText(bool verbose) {
        return verbose ? "The letters have been reshuffled." : "Letters reshuffled.";
    }
    // H: the next hint's text (a third is free and changes nothing); a new
    // hint reshuffles silently.
    std::string GiveHint(bool phonetic, SpellTable spell, const words::UnsortedWordList& dictionary, Random& rng);
    std::string HintText(int hints, bool phonetic, SpellTable spell) const;
    std::string RepeatHints(bool phonetic, SpellTable spell) const;
    // The arrangement judged; a refusal puts the jumble back and counts a
    // wrong solution (up to kMostCount).
    CheckResult CheckSolution(const words::UnsortedWordList& dictionary);
    // The accepted arrangement scored and added.
    ScoreResult ScoreWord();
    char ActiveLetter() const;
    // "The maximum length word for level 3 was: WORD. "
    std::string MaximumWordText() const;

    // ---- the saved game ------------------------------------------------------------------
    void write(RecordBuffer& b, std::size_t at) const;
    // Every field range-checked (the score within what the levels done
    // can give, no hint or wrong solution before the goal); nullopt for a
    // block that fails.
    static std::optional<TWordMazeGame> read(const RecordBuffer& b, std::size_t at);

private:
    void ArrangeFromJumble() { Arrangement = Jumble; }
};

// lettertrail.gam: the tag "ZOR001" read alone as an 11-byte record, the
// game block at 12, 7008 bytes.
inline constexpr std::size_t kGameBlockOffset = 12;
inline constexpr std::size_t kSavedGameSize = 7008;
SavedGameFormat WordMazeSavedGame();

}  // namespace korvane::lettertrail
