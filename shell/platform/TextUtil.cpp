/*
 * Builds and formats short texts for speech, and picks files by name. Case changes and comparisons
 * touch ASCII letters alone, through two shared helpers, so the bytes of UTF-8 characters pass
 * unchanged and the locale has no say. Listing a folder puts the names of its plain files through
 * the mask matcher, and the one-argument form splits its text before handing over to the other.
 * Nothing is remembered between calls.
 */
#include "TextUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace korvane {

namespace {
// Indexed by letter minus 'A'. SpellPhonetic answers L before it looks here, since that word
// depends on the table asked for.
const char* const kPhonetic[26] = {
    "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India",
    "Juliet", "Kee-low", "Leema", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo",
    "Sierra", "Tango", "Uniform", "Victor", "Whiskey", "X-ray", "Yankee", "Zulu"};
const char* const kLetterNames[26] = {
    "ay", "bee", "see", "dee", "e", "eff", "gee", "aitch", "eye", "jay", "kay", "ell", "em",
    "en", "oh", "pee", "queue", "ar", "ess", "tee", "you", "vee", "double you", "ecks", "why", "z"};

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
}  // namespace

std::string SpellPhonetic(char ch, SpellTable table) {
    const char up = upperAscii(ch);
    const bool lima = table == SpellTable::LimaSpace || table == SpellTable::LimaUnknown;
    if (table == SpellTable::LetterNames) return up >= 'A' && up <= 'Z' ? kLetterNames[up - 'A'] : "not a letter";
    if (up >= 'A' && up <= 'Z') {
        if (up == 'L') return lima ? "Lima" : "Leema";
        return kPhonetic[up - 'A'];
    }
    // Comes before the blank and the dash, which this table does not tell from other characters.
    if (table == SpellTable::LimaUnknown) return "Unknown letter";
    if (ch == ' ') return table == SpellTable::LeemaBlank ? "blank" : "space";
    if (ch == '-') return "dash";
    return " ";
}

std::string OrdinalNumber(std::int32_t n) {
    const std::string digits = std::to_string(n);
    // The remainder keeps the sign of n: -3 gives -3 and no suffix, while -10 gives 0 and runs on
    // to "th". For 111, d is 1 but h is 11, hence "th" and not "st".
    const std::int32_t d = n % 10;    // sign of n, as the routine asks
    const std::int32_t h = n % 100;
    if (d < 0) return digits;
    if (d == 1) return digits + (h == 11 ? "th" : "st");
    if (d == 2) return digits + (h == 12 ? "th" : "nd");
    if (d == 3) return digits + (h == 13 ? "th" : "rd");
    return digits + "th";
}

std::string SentenceCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool capital = true;
    for (char c : text) {
        c = lowerAscii(c);
        // "2 DOGS. OK" becomes "2 Dogs. Ok": the digit and the blanks leave capital set for the
        // next letter.
        if (c >= 'a' && c <= 'z') {
            if (capital) c = upperAscii(c);
            capital = false;
        } else if (c == '.' || c == ':') {
            capital = true;
        }
        out.push_back(c);
    }
    return out;
}

std::string DecimalText(double value, int decimals) {
    // to_chars never looks at the locale; 330 characters hold any double
    // in fixed notation with up to 20 decimals.
    char buf[352];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::clamp(decimals, 0, 20));
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string();
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileNameNoExt(const std::string& path) {
    std::string name = FileName(path);
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
    // Iterative wildcard match with backtracking on the last '*'.
    std::size_t n = 0, m = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || lowerAscii(mask[m]) == lowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            mark = n;
        } else if (star != std::string::npos) {
            // Let the last star swallow one more character and try the rest of the mask again.
            // With "aab" and "*ab" the first try fails at the second "a", so mark moves to 1 and
            // "ab" then fits.
            m = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
    // An error while reading on ends the list with the names found so far; it is not reported to
    // the caller.
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code fec;
        if (!it->is_regular_file(fec) || fec) continue;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') continue;  // hidden
        if (MatchesMask(name, mask)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> ListFiles(const std::string& folderAndMask) {
    const auto slash = folderAndMask.find_last_of("/\\");
    if (slash == std::string::npos) return ListFiles(".", folderAndMask);
    return ListFiles(folderAndMask.substr(0, slash), folderAndMask.substr(slash + 1));
}

bool PrintableAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace korvane
