// What the crossword player says about clues and words: the clue's number
// and direction, its text and enumeration, a word read whole (laid out by
// the clue's enumeration), spelled letter by letter or in the phonetic
// alphabet, the blanks of a clue made speakable, and the clue review's
// characters, words and caret. Plain C++; texts are 8-bit (Latin-1) as the
// grid keeps them.
#pragma once

#include <string>
#include <vector>

#include "platform/TextUtil.h"

namespace cluegrid {

// The word laid out by the enumeration at the end of the clue: NEWYORK
// with "(3,4)" is "NEW YORK", ONCEOVER with "(4-4)" is "ONCE-OVER". A clue
// without a usable enumeration, or a word shorter than its total, leaves
// the word unchanged; letters beyond the total are dropped.
std::string FormatWithEnumeration(const std::string& word, const std::string& clue);

// "007 down." from the clue item "007. ..." in the list of that direction.
std::string ClueNumberText(const std::string& clueItem, bool down);
// "(4, 3))" from an item ending in "(4,3)"; empty without a "(".
std::string SpokenEnumeration(const std::string& clueItem);
// The whole clue as it is read: number, direction, text, enumeration.
std::string ClueReading(const std::string& clueItem, bool down);

// Letters (A to Z, a to z) and "." in a word; "." alone.
int CountLetterCells(const std::string& word);
int CountUnknownLetters(const std::string& word);
// A word that holds a space, a hyphen or an apostrophe (laid out already).
bool HasSeparator(const std::string& word);

// The word as it is read: spelled while it has an empty square, spoken as
// it stands when laid out, else laid out by the clue's enumeration.
std::string WordReading(const std::string& word, const std::string& clueItem, bool verbose);
// "5 letters, H, dot, dot, S, E, ." (verbose) or "H, dot, dot, S, E, .".
std::string SpelledWord(const std::string& word, const std::string& clueItem, bool verbose);
// The same in the phonetic alphabet of the given table.
std::string PhoneticWord(const std::string& word, const std::string& clueItem, bool verbose,
                         korvane::SpellTable table);

// The word followed by "." up to the length.
std::string PadWithDots(const std::string& word, int length);

// The blanks of clue items made speakable: every run of two or more
// underscores or of two or more hyphens becomes ". dot, dot, dot. ".
void MarkClueBlanks(std::vector<std::string>& items);

// Whether a dictionary match fits the layout the clue's enumeration gives
// the current word: of its length, separators (blank, apostrophe, hyphen)
// where the layout has them and letters where it has letters or "."; when
// the layout adds no separator, the length alone.
bool MatchFitsLayout(const std::string& match, const std::string& layout, std::size_t wordLength);

// ---- the clue review ----
// The caret keys of the review line.
enum class TCaretKey { Left, Right, Home, End, WordLeft, WordRight };
// Where the caret stands after the key (words are parted by blanks).
int MoveReviewCaret(const std::string& text, int caret, TCaretKey key);
// The character before the caret named ("Comma."), or "End of text." at the start.
std::string ReviewCharacterText(const std::string& text, int caret);
// The word that begins at the caret, or "Not the start of a word.".
std::string ReviewWordText(const std::string& text, int caret);

}  // namespace cluegrid
