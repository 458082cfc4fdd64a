// The cryptogram: the dictionary split by word length, the generator (word
// counts per length, word choice until all 26 letters occur, the code of
// 5000 exchanges, the three given letters), the cracking rule, the moves
// of the cursor through the words and the coded letters, the statistics,
// the options record and the saved game. Plain C++; the form speaks.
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

namespace cipherwords {

constexpr int MinLength = 3, MaxLength = 15, MaxWords = 35, Letters = 26;

enum : std::uint8_t {
    gs_None = 0,
    gs_Playing = 1,
    gs_ConfirmEnd = 2,
    gs_GameOver = 3,
    gs_ConfirmQuit = 4,
    gs_ConfirmNewGame = 5,
};

enum : std::uint8_t { zoneWord = 1, zoneLetters = 3 };

// "E." for a letter, "unknown letter" for anything else.
std::string LetterName(char c);

// The 13 sorted lists of 3 to 15 letters; words holding anything but the
// letters A..Z cannot be coded and are left out.
class Dictionary {
public:
    bool load(const std::string& path);
    void assign(const std::vector<std::string>& words);
    const korvane::words::SortedWordList& list(int length) const { return lists_.list(std::size_t(length)); }
    std::size_t size() const { return lists_.totalSize(); }
    // Every letter A..Z occurs in some word of the lists.
    bool coversAlphabet() const { return covered_ == (1u << Letters) - 1; }

private:
    korvane::words::LengthSplitWordLists lists_{MinLength, MaxLength};
    std::uint32_t covered_ = 0;
};

struct TCodeEntry {
    char Letter = 'A';
    std::uint8_t Cracked = 0;
    std::uint8_t InWords = 0;
    bool operator==(const TCodeEntry&) const = default;
};

// What a claim of a letter did.
enum class CrackResult { Wrong, AlreadyCracked, Cracked };

struct TPuzzle {
    std::uint8_t GameState = gs_None;
    std::vector<std::string> Words;  // numbered from 1 in the game; [0] here
    std::int32_t CurrentWord = 1;
    std::array<TCodeEntry, Letters> Codes{};  // code n at [n - 1]
    std::int32_t Errors = 0;
    std::int32_t SavedCursorPos = 1, CursorPos = 1, HighlightedLetter = 1;
    std::int32_t Reserved = 0;
    std::uint8_t ActiveZone = zoneWord;

    int WordCount() const { return int(Words.size()); }
    bool HasPuzzle() const { return !Words.empty(); }
    const std::string& Word() const { return Words[std::size_t(CurrentWord - 1)]; }
    char CursorLetter() const { return Word()[std::size_t(CursorPos - 1)]; }

    // ---- the generator ----
    static std::array<int, MaxLength + 1> PlanWordCounts(korvane::Random& random);
    // Draws words by the plan until all 26 letters occur; false after
    // `tries` draws of the whole list without them (the list is then
    // empty). Lengths whose list is empty give no words.
    bool ChooseWords(const Dictionary& d, const std::array<int, MaxLength + 1>& plan, korvane::Random& random,
                     int tries);
    void AssignCodes(korvane::Random& random);
    void RevealStarterLetters(korvane::Random& random);
    // The whole puzzle: a plan, the words, the code; cursor on the first
    // letter of the first word. False when the dictionary cannot give all
    // 26 letters.
    bool Generate(const Dictionary& d, korvane::Random& random);

    // ---- the code ----
    int CodeOf(char letter) const;
    bool IsCracked(char letter) const;
    bool IsSolved() const;
    int CountCracked() const;
    // Cracked letters of the current word (a letter twice counts twice).
    int CountCrackedInWord() const;
    bool WordComplete(int word) const;
    // The claim that the code under the cursor stands for `letter`.
    CrackResult CrackLetter(char letter);
    void RevealAll();
    // A coded letter's panel shows while it occurs in the words, not cracked.
    bool LetterVisible(int letter) const;

    // ---- moving ----
    // The nearest uncracked letter before (after) the cursor; 0 for none.
    int UncrackedBefore() const;
    int UncrackedAfter() const;
    // The previous or next word that is not complete, wrapping; the
    // current word when no other is.
    int IncompleteWord(bool forward) const;
    // From letter n in a direction (1 forward, 2 backward) to the first
    // visible letter, wrapping; above 26 is 1, 0 is 26; 0 when none shows
    // (or n is below 0).
    int VisibleLetterFrom(int n, int direction) const;

    // ---- the saved game: cipherwords.gam, 680 bytes, tag "MYQ001" ----
    void write(korvane::RecordBuffer& record) const;
    // Nothing when any field is out of range or the puzzle is solved (a
    // puzzle in play has a code to crack).
    static std::optional<TPuzzle> read(const korvane::RecordBuffer& record);
};

korvane::SavedGameFormat CipherwordsSavedGame();

struct TStatistics {
    std::int32_t GamesPlayed = 0, TotalErrors = 0, LastGameErrors = 0;
    void Solved(int errors);
    // Figures solved puzzles can give: none negative, the last game's
    // errors among the total, and no errors without a game.
    bool Possible() const;
    std::string Text() const;
    bool operator==(const TStatistics&) const = default;
};

// cipherwords.opt, 88 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 88;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 72,
                                                            .voiceRate = 4, .normalWidth = 8,
                                                            .normalHeight = 12, .actualWidth = 16,
                                                            .actualHeight = 20};
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 5;
    TStatistics Statistics;
    korvane::RecordBuffer write() const;
    // nullopt for statistics that are not Possible. (The shell's fields and
    // the scheme are the shell's to check.)
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

}  // namespace cipherwords
