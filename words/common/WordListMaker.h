// The making of the word games' lists from Debian's British English word
// lists: which words a game's list holds, from a table that is data (one
// row per program). The tool makewordlists runs it at build time.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::words {

// A source word list and the Debian package that installs it.
struct WordSource {
    std::string name;     // as written in the table: "large" or "small"
    std::string file;     // in /usr/share/dict
    std::string package;  // the package that installs it (its copyright goes beside the list)
};
const std::vector<WordSource>& WordSources();
const WordSource* FindWordSource(std::string_view name);

// One row of the table.
struct WordListSpec {
    std::string program;             // the program folder
    std::string file;                // the list's name in Dictionary/ (case-sensitive)
    std::size_t minLength = 0, maxLength = 0;
    std::string source;              // "large" or "small"
    bool qNeedsU = false;            // no word with a Q not followed by U
    bool noSForms = false;           // no word ending in S whose stem is a source word
    bool twoLettersFromSmall = false;  // two-letter words come from the small list
};

// Table text: one row a line, "#" starts a comment:
//   program file min-max source [rule ...]
// rules: q-needs-u, no-s-forms, two-letters-from-small.
// nullopt (and a message naming the line) when a row is malformed.
std::optional<std::vector<WordListSpec>> ParseWordListTable(std::string_view text, std::string* error);

// The exclusion list: one word a line, "#" comments; upper-cased.
std::set<std::string> ParseExclusions(std::string_view text);

// The words of a source that a list may take: lines all of a-z, in upper
// case (other lines, such as names and words with apostrophes, dropped).
std::vector<std::string> SourceWords(std::string_view sourceText);

// A stem test for the S-forms: the word less S (not for a word ending in SS),
// less ES, or with IES made Y.
bool IsSForm(const std::string& word, const std::set<std::string>& sourceWords);

// The bytes of one list: upper case, one word a line, LF, byte order, no
// duplicates; words without a vowel (A E I O U Y) and excluded words are
// dropped, then the row's length window and rules apply.
std::string MakeWordList(const WordListSpec& spec, const std::vector<std::string>& mainSource,
                         const std::vector<std::string>& smallSource, const std::set<std::string>& exclusions);

}  // namespace korvane::words
