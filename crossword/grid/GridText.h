// Text helpers of the crossword grid: letters, condensed forms, patterns,
// enumerations, clue repair, word-list entries and the small file reader.
// Text is 8-bit throughout: every byte of a file is one character (Latin-1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecordFile.h"

namespace xword {

// "A".."Z" becomes "a".."z"; every other character is returned unchanged.
char LowerCaseLetter(char c);
// "a".."z" becomes "A".."Z"; every other character is returned unchanged.
char UpperCaseLetter(char c);
bool IsUpperLetter(char c);    // A..Z
bool IsLowerLetter(char c);    // a..z
bool IsLetter(char c);         // A..Z or a..z
std::string UpperCaseAscii(std::string s);
std::string LowerCaseAscii(std::string s);
// Upper case by the Latin-1 rules: a..z and the accented small letters
// (224-254 but 247) become capitals.
std::string UpperCaseLatin1(std::string s);
// Leading and trailing blanks and control characters removed.
std::string Trim(const std::string& s);
int CountChar(char c, const std::string& s);

// The characters "0", A..Z and a..z of a text, in order.
std::string Condensed(const std::string& word);
// 26 characters, one per letter A..Z, each "0" raised by one code for
// every upper-case occurrence of that letter.
std::string LetterSignature(const std::string& text);
// The number of upper-case letters A..Z.
int LetterCount(const std::string& text);
// True when every character is a letter A..Z or a..z (empty text too).
bool IsLettersOnly(const std::string& text);
// One word against a pattern: "." (and any other sign) matches anything,
// a letter, blank or hyphen must be matched (letters without case).
bool MatchesPattern(const std::string& word, const std::string& pattern, bool condense);
// " (3-5,4)" for ICE-CREAM CONE, " (5)" for HELLO.
std::string PhraseEnumeration(const std::string& phrase);
// Every `from` in the text, from the front and without overlap, replaced by
// `to` in one pass (what the replacement puts in is not sought again).
std::string ReplaceEvery(const std::string& text, const std::string& from, const std::string& to);
// Dashes and soft hyphens that reached a clue as mis-decoded bytes.
void CleanClueText(std::string& text);
// Every tag (from "<" to the next ">") removed.
std::string RemoveTags(const std::string& text);
// What every reader makes of a title, author, copyright or clue before the
// grid takes it: each run of white space (blanks, tabs, LF, CR, vertical
// tabs, form feeds) becomes one blank, then the text is trimmed. It is then
// one line of a text file with no control character for the voice: a tab
// or line break between two words is heard (and saved) as the blank
// between them, and a text of white space alone is empty.
void CollapseWhiteSpace(std::string& text);

// A decimal whole number (blanks around it allowed), or nothing.
std::optional<int> ParseInt(const std::string& s);

// One entry of the word lists:
//   NNN|RR|CC|LL|WORD|clue
struct TWordEntry {
    std::string Number;   // the three characters as stored
    int Row = 0;
    int Col = 0;
    int Length = 0;
    std::string Word;
    std::string Clue;
};
// Formats an entry without clue: "012|03|01|04|WORD|".
std::string FormatEntry(int number, int row, int col, const std::string& word);
// Reads an entry; false when it is not well formed.
bool ParseEntry(const std::string& entry, TWordEntry& out);
// Whether an entry has a clue (its last character is not "|").
bool EntryHasClue(const std::string& entry);

// The lines of a text file: split at LF, a CR before it dropped. A last
// line without LF counts; an empty file has no lines.
std::vector<std::string> SplitLines(const std::string& text);

// The largest crossword file the readers take.
constexpr std::size_t kMaxCrosswordFile = 16u << 20;

// The whole of a regular file of at most `cap` bytes, or nothing (missing,
// not a regular file, unreadable, too large). Never blocks on a device.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t cap = kMaxCrosswordFile);
// Writes the lines, each ended by CR LF, to a temporary file renamed over
// `path`; false (and the old file intact) on failure.
korvane::WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// The file's extension from its last full stop (".xwc"), or empty; a full
// stop in a folder name does not count.
std::string FileExtension(const std::string& path);
// The path with its extension replaced (or added).
std::string ChangeFileExt(const std::string& path, const std::string& ext);

}  // namespace xword
