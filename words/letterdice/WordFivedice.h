// The word game on a five-dice score sheet: nine rounds of words taken
// letter by letter from a 4 x 4 grid dealt from two eight-letter words,
// each round scored against one category of the sheet. The game block
// (saved whole in ZEK.gam), the grid and the word being made, the checks on
// a word, the round's words, the potentials and the scoring, the top ten
// and the options record ZEK.opt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFiles.h"
#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordList.h"
#include "WordSearch.h"

namespace korvane::letterdice {

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_Welcome = 1,
    gs_RoundReady = 2,
    gs_MakingWords = 3,
    gs_ConfirmEndRound = 4,
    gs_Scoring = 5,
    gs_GameFinished = 6,
    gs_ConfirmEnd = 7,
    gs_ConfirmQuit = 8,
    gs_ConfirmNewGame = 9,
    gs_ConfirmResetTopTen = 10,
    gs_AfterGame = 11,
};

inline constexpr int kGridSize = 4;
inline constexpr int kMaxWordLength = 10;
inline constexpr int kLettersPerRound = 100;
inline constexpr int kMaxWords = 100;
inline constexpr int kRounds = 9;
inline constexpr int kSheetLines = 14;

// The score sheet's lines, numbered as the sheet shows them.
enum ScoreLineNumber : int {
    slThrees = 1,
    slFours = 2,
    slFives = 3,
    slSixes = 4,
    slTopBonus = 5,
    slTopTotal = 6,
    slTwentyPlus = 7,
    slFullHouse = 8,
    slSmallStraight = 9,
    slLargeStraight = 10,
    slChance = 11,
    slBottomBonus = 12,
    slBottomTotal = 13,
    slTotalScore = 14,
};
bool IsCategory(int line);
// "Threes" .. "Total Score" as the sheet's captions read.
std::string LineCaption(int line);

struct TLetterCell {
    char Letter = 0;  // 0 while the letter is in the word being made
    std::int32_t Uses = 0;
};

struct TWordLetter {
    char Letter = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
};

struct TScoreLine {
    std::int32_t Value = 0;
    bool Used = false;
};

// The game block, saved from offset 12 of ZEK.gam.
struct TGameBlock {
    std::uint8_t State = gs_None;
    std::int32_t ActiveRow = 1;
    std::int32_t ActiveCol = 1;
    std::int32_t ActiveScore = 1;
    std::int32_t LettersLeft = kLettersPerRound;
    std::int32_t AllUsedLevel = 0;
    std::array<std::array<TLetterCell, kGridSize>, kGridSize> Grid{};
    std::vector<TWordLetter> Word;      // the word being made, at most 10 letters
    std::vector<TWordLetter> LastWord;  // the word last completed with Enter
    words::WordListBox Words;           // the round's words, sorted
    std::array<TScoreLine, kSheetLines> Sheet{};
    std::int32_t Round = 0;

    TLetterCell& cell(int row, int col) { return Grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]; }
    const TLetterCell& cell(int row, int col) const {
        return Grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }
    TScoreLine& line(int n) { return Sheet[static_cast<std::size_t>(n - 1)]; }
    const TScoreLine& line(int n) const { return Sheet[static_cast<std::size_t>(n - 1)]; }

    void write(RecordBuffer& b) const;
    // Every field range-checked, and the round and the sheet as play
    // leaves them (the letters left and the uses those of the words made;
    // a category scored in each round before; no category above what a
    // round can give; the sums added up): nullopt otherwise.
    static std::optional<TGameBlock> read(const RecordBuffer& b);
};

// Where a word stood when it was submitted.
enum class WordCheck { TooShort, NotInDictionary, AlreadyFound, Accepted };

struct Submitted {
    WordCheck check = WordCheck::TooShort;
    std::string word;
    bool eights = false;  // 8 letters or more
    bool first = false;   // the round's first word
};

enum class Taken { Added, Empty, TooLong };
enum class Recall { Recalled, NotEmpty, NoLastWord };

class WordFivediceGame {
public:
    TGameBlock G;

    // N: round 0, an empty sheet, 100 letters.
    void NewGame();
    // The entry of gs_RoundReady: the next round made ready (no letters yet).
    void PrepareRound();
    // Deals the grid from two different eight-letter words of the list,
    // scrambled by 1000 exchanges with the first letter; false (nothing
    // dealt) when the list has no two such words.
    bool MakeRoundLetters(const words::UnsortedWordList& list, Random& rng);

    std::string CurrentWord() const;
    Taken AddLetter();
    bool RemoveLastLetter();
    void ReturnLetters(bool countUses);
    Recall RecallLastWord();
    // Enter (returnLetters) or Shift+Enter: the word checked and recorded.
    Submitted SubmitWord(bool returnLetters, const words::UnsortedWordList& list);

    int CountWordsOfLength(int length) const;
    // Words of 8 letters or more.
    int CountLongWords() const;
    // The potentials of the unused categories.
    void UpdatePotentials();
    // A new all-letters-used level reached: its text; empty otherwise.
    std::string AllLettersUsedText();
    // Scores the active line and recomputes the sums; false for a sum
    // line or a used category (nothing changes).
    bool ScoreCategory();
    bool GameOver() const { return G.Round >= kRounds; }

    // The next (+1) or previous (-1) unused category from the active line;
    // 0 when there is none.
    int FindUnusedCategory(int direction) const;
    // Moves the active cell; false at the edge of the grid.
    bool MoveActiveCell(int dRow, int dCol);
    // "Score 30 for threes." and the like.
    std::string ScoreText(int line) const;
};

// The suitability test of a list: two different words of 8 letters.
bool HasTwoEightLetterWords(const words::UnsortedWordList& list);

// ---- options and the top ten ----------------------------------------------------------

// The most a game can total: each of the nine rounds scores one category,
// and none gives more than Sixes can (seventeen six-letter words use up
// the round's letters: 850); the top bonus of four such; and 100 a round
// for each word of eight letters or more (thirteen use up the letters).
inline constexpr std::int32_t kRichestCategory = (kLettersPerRound + 5) / 6 * 50;
inline constexpr std::int32_t kMostEightsBonus = 100 * ((kLettersPerRound + 7) / 8);
inline constexpr std::int32_t kMaxTotalScore =
    kRounds * kRichestCategory + ((4 * kRichestCategory - 500) / 100 * 100 + 150) + kRounds * kMostEightsBonus;

// A name the program can have stored: no control characters.
bool PrintableName(const std::string& name);
// A name as it is stored: control characters dropped, cut to the 20 bytes
// of its field without splitting a character.
std::string FitName(const std::string& name);

struct TTopTenEntry {
    std::string Name;
    std::int32_t Score = 0;
    bool operator==(const TTopTenEntry&) const = default;
};

// ZEK.opt, 332 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 332;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::string PlayerName = "Unknown";
    std::vector<TTopTenEntry> TopTen{{"Unknown", 0}};

    TOptions() { Verbose = 0; }
    RecordBuffer write() const;
    // nullopt for a top-ten count outside 0 .. 10, a name too long or not
    // printable, or a top ten whose totals are no game's (below 0, above
    // kMaxTotalScore) or are not best first. (The shell's fields are the
    // shell's to check.)
    static std::optional<TOptions> read(const RecordBuffer& b);

    // The place (1 .. 10) the score takes, 0 when it does not enter.
    int AddToTopTen(const std::string& name, std::int32_t score);
    void ResetTopTen();
    // "Here is the Word Fivedice Top Ten: 1st. ..." or "The top ten is empty."
    std::string TopTenText() const;
};

// ZEK.gam: the tag "ZEK002" read as an 11-byte record, the block at 12,
// 2132 bytes.
inline constexpr std::size_t kBlockOffset = 12;
inline constexpr std::size_t kSavedGameSize = 2132;
SavedGameFormat WordFivediceSavedGame();

}  // namespace korvane::letterdice
