// Small text helpers for building spoken texts. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Which phonetic table a program spells with.
enum class SpellTable : std::uint8_t {
    None,          // the program does not spell
    LeemaSpace,    // L "Leema", blank "space", "-" "dash", others " "
    LeemaBlank,    // L "Leema", blank "blank", "-" "dash", others " "
    LimaSpace,     // L "Lima",  blank "space", "-" "dash", others " "
    LimaUnknown,   // L "Lima",  anything but a letter "Unknown letter"
    LetterNames,   // the letters' own names ("ay", "bee", "see" ...), anything else "not a letter"
};

// The phonetic word for one character (letters of either case).
std::string SpellPhonetic(char ch, SpellTable table = SpellTable::LeemaSpace);

// 1st, 2nd, 3rd, 4th, 11th, 21st, 111th; a negative number not a multiple
// of ten has no suffix (-3), -10 gives -10th.
std::string OrdinalNumber(std::int32_t n);

// Lower case, with the first letter and the first letter after every "."
// or ":" in upper case (other characters keep the capital pending).
std::string SentenceCase(const std::string& text);

// A fraction with `decimals` digits after a point, rounded as printf's
// "%.*f" rounds (1.5 and 2 give "1.50"): always a point, never the
// locale's decimal comma, so a voice reads it the same everywhere. Every
// spoken or written fraction is formatted here.
std::string DecimalText(double value, int decimals);

// The file name without its folder. Either separator counts as a folder
// separator.
std::string FileName(const std::string& path);

// The file name without its folder, cut before its first "." (the whole
// name when it has none).
std::string FileNameNoExt(const std::string& path);

// The names (without folder) of the plain, non-hidden files of a folder
// that match a mask with * and ? (compared without regard to case), in the
// order the file system lists them. "Teams/*.tdf" or a folder and a mask.
// A folder that does not exist or holds no match gives an empty list.
std::vector<std::string> ListFiles(const std::string& folderAndMask);
std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask);

// True when every character is printable ASCII, space to tilde (the names
// a player types or the programs give as defaults; empty text too).
bool PrintableAscii(std::string_view text);

// Whether name matches a mask of * and ? without regard to case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace korvane
