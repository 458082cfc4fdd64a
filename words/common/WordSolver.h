// The word finder of the three word-search games: given the letters of a
// puzzle it lists every word of the game's lists that can be made from
// them. A depth-first search from every letter position extends the current
// string one letter at a time, looks it up by binary search and gives up
// on a branch as soon as no word of the lists begins with the string.
//
// One module, three sets of rules (cubewords, ninewords, letterdrop); the
// state of a search lives in the WordFinder instance.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "WordList.h"

namespace korvane::words {

struct SolverRules {
    int positions;            // letter positions of a puzzle: 16, 9 or 6
    bool grid;                // successors: the 8 neighbours on a 4 x 4 grid (else every position)
    std::size_t minLength;    // length of the first lookup
    bool qCountsTwice;        // each Q counts two letters toward minLength (the Qu cube)
    std::size_t maxLength;    // letters on the longest path
    bool searchUserList;      // the user list is searched after the main list
    bool needsCentreLetter;   // a result must contain letter 4, the centre
    bool writeQU;             // results show each Q as QU
    bool sortedResult;        // the caller's result list is sorted (else order of discovery)
    std::size_t mainSentinel; // Z's of the sentinel the main list is built with
    std::size_t userSentinel; // the same for the user list
};

// cubewords: 16 cubes of a 4 x 4 grid, row by row; the Qu cube is Q.
extern const SolverRules kCubewordsRules;
// ninewords: 9 letters in reading order; position 4 is the centre letter.
extern const SolverRules kNinewordsRules;
// letterdrop: 6 letters.
extern const SolverRules kLetterdropRules;

class WordFinder {
public:
    explicit WordFinder(const SolverRules& rules) : rules_(rules) {}

    // The lists searched (owned by the caller, sorted, upper-case; for
    // cubewords in cube form). The user list is used only by rules that
    // search one; it may be null.
    void setLists(const SortedWordList* main, const SortedWordList* user = nullptr) {
        main_ = main;
        user_ = user;
    }
    const SolverRules& rules() const { return rules_; }

    // Clears result and fills it with every distinct word found. Letters:
    // cubewords the 16 grid letters row by row from the top left, ninewords
    // 9 letters in reading order, letterdrop 6 letters. False (and an empty
    // result) when the letters do not fit the rules or no main list is set.
    bool FindAllWords(std::string_view letters, std::vector<std::string>& result);
    // cubewords: the grid as rows of letters.
    bool FindAllWords(const std::array<std::array<char, 4>, 4>& grid, std::vector<std::string>& result);

    // True when some letter of word is the centre letter of the last search.
    bool ContainsTargetLetter(std::string_view word) const;

private:
    void SearchWords(int position);
    void SearchCell(int row, int column);
    void AddFoundWord(const std::string& word);
    bool LongEnoughForLookup() const;

    SolverRules rules_;
    const SortedWordList* main_ = nullptr;
    const SortedWordList* user_ = nullptr;
    std::array<char, 16> letters_{};
    std::array<bool, 16> used_{};
    std::string current_;
    char centre_ = 0;
    std::vector<std::string>* result_ = nullptr;
    std::unordered_set<std::string> seen_;
};

}  // namespace korvane::words
