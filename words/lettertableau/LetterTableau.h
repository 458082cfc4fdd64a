// The letter-grid solitaire: 25 turns, one letter a turn from a bag of 100
// (three turns give a wild card instead) placed on a 5 x 5 grid; every
// placement rescores the words of 2 to 5 letters along the rows and the
// columns. The game record with the grid (saved whole in JAK.gam), the bag,
// the draw, the scoring and its spoken line summaries, the statistics and
// options record JAK.opt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordList.h"

namespace korvane::lettertableau {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Playing = 1,
    gs_ConfirmQuit = 2,
    gs_ConfirmEnd = 3,
    gs_ConfirmResetStatistics = 4,
    gs_GameOver = 5,
    gs_Startup = 6,
};

inline constexpr int kSize = 5;
inline constexpr int kTurns = 25;
inline constexpr int kBagSize = 100;
inline constexpr int kWildCards = 3;
inline constexpr char kDrawn = '*';
inline constexpr char kWildCard = ' ';

// The bag's letters in alphabetical order ("A" nine times, ... "Z" once).
std::string FullLetterBag();
// The score of a word of n letters: n (n - 1) / 2.
int WordScoreOfLength(std::size_t length);
// The most a line can score: all ten of its runs words (4 of two letters,
// 3 of three, 2 of four, 1 of five), times ten words; and a whole grid.
inline constexpr std::int32_t kMaxLineScore = 10 * (4 * 1 + 3 * 3 + 2 * 6 + 1 * 10);
inline constexpr std::int32_t kMaxGameScore = 2 * kSize * kMaxLineScore;

struct LineWord {
    std::string Word;
    std::int32_t Score = 0;
};

// The game record and the grid. Lines 0 .. 4 are the rows, 5 .. 9 the
// columns.
struct TGameRecord {
    std::uint8_t State = gs_None;
    std::string Bag = FullLetterBag();
    std::array<std::uint8_t, kTurns> WildCardTurns{};  // turn 1 at index 0
    bool WildCardPending = false;
    std::int32_t ActiveRow = 0;
    std::int32_t ActiveCol = 0;
    std::int32_t Turn = 0;
    std::int32_t Score = 0;
    std::array<char, kSize * kSize> Grid{};  // 0 for an empty cell
    std::array<std::int32_t, kSize> RowScores{}, ColScores{};
    char CurrentLetter = 0;  // a blank on a wild-card turn, 0 before the first draw

    char cell(int row, int col) const { return Grid[static_cast<std::size_t>(row * kSize + col)]; }
    char& cell(int row, int col) { return Grid[static_cast<std::size_t>(row * kSize + col)]; }
    bool wildTurn(int turn) const { return WildCardTurns[static_cast<std::size_t>(turn - 1)] != 0; }
};

class LetterTableauGame {
public:
    TGameRecord G;
    // The words found in each line at the last scoring, in the scan order.
    std::array<std::vector<LineWord>, 2 * kSize> LineWords;

    // A new game: a full bag, three wild-card turns, the first letter drawn.
    void NewGame(Random& rng);
    void FillLetterBag() { G.Bag = FullLetterBag(); }
    void ChooseWildCardTurns(Random& rng);
    // The next turn: a wild card, or a letter taken from the bag.
    void DrawLetter(Random& rng);
    // The letter on the active cell, the grid rescored; false when the
    // cell is occupied.
    bool PlaceLetter(char letter, const words::LengthSplitWordLists& lists);
    // Scores every line (rows, then columns), fills the line words and
    // the line scores; the total.
    std::int32_t ScoreGrid(const words::LengthSplitWordLists& lists);
    bool GridFull() const { return G.Turn >= kTurns; }

    // The letters of a line in reading order (0 for an empty cell).
    std::string LineLetters(int line) const;
    // F5 / Shift+F5: "Row 1. A. T.  scores 1 point. ..."
    std::string ScoreLineText(int line) const;
    // Alt+F3: "3 letters to play: 1 wild card left."
    std::string LettersLeftText() const;
    // 1 .. 5 / Shift: "Row 2. A. Blank. ..."
    std::string LineContentsText(int line) const;
    // Alt+Up / Alt+Down: the previous / next empty cell in reading order
    // from the active cell; false when there is none.
    bool MoveToEmptyCell(int direction);
};

// ---- options and statistics ------------------------------------------------------------

// JAK.opt, 96 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 96;
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 4;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 68, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::int32_t GamesAllTime = 0;
    std::int32_t TotalAllTime = 0;
    std::int32_t HighAllTime = 0;
    std::int32_t GamesCurrent = 0;
    std::int32_t TotalCurrent = 0;
    std::int32_t HighCurrent = 0;

    RecordBuffer write() const;
    // nullopt for statistics no games can give: a negative figure, games
    // above kMostCount, a high score above a full grid's best, more games
    // or points since the reset than ever, totals above their games at the
    // best score (since the reset: at its high score), or an all-time high
    // with no game. (The shell's fields and the scheme are the shell's to
    // check.)
    static std::optional<TOptions> read(const RecordBuffer& b);

    // A full grid's score counted in both sets of figures; once kMostCount
    // games are counted nothing more is (the totals stay within 32 bits).
    void RecordGame(std::int32_t score);
    void ResetCurrent() { GamesCurrent = TotalCurrent = HighCurrent = 0; }
    // F7: "Your all time high score over ..." or "You have not yet played
    // any games."
    std::string StatisticsText() const;
};

// JAK.gam: the tag "JAK001", the record at 8, 248 bytes.
inline constexpr std::size_t kSavedGameSize = 248;
void WriteSavedGame(RecordBuffer& b, const TGameRecord& g);
// Every field range-checked, and the fields together a game the turns
// can have made (the letters placed, drawn and to play, the wild cards,
// the line scores and their sum); nullopt otherwise.
std::optional<TGameRecord> ReadSavedGame(const RecordBuffer& b);
SavedGameFormat LetterTableauSavedGame();

}  // namespace korvane::lettertableau
