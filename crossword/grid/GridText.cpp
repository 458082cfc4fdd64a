/*
 * Supplies the text and file helpers that the crossword readers and writers rest on: ASCII letter
 * tests and case changes, clue clean-up, number parsing and whole-file input and output. The
 * functions share no state; CleanClueText and CollapseWhiteSpace alter their argument, and the
 * others return a result. FormatEntry builds the head of an entry, a clue may be appended to it,
 * and ParseEntry and EntryHasClue read the joined string back. Text comes in whole through
 * ReadSmallFile and goes out through WriteTextLines with CR LF line ends.
 */
#include "GridText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "RecordFile.h"

namespace xword {

// These tests look at ASCII alone and do not depend on the locale, so a byte above 127 is never a
// letter here.
char LowerCaseLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char UpperCaseLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpperLetter(c) || IsLowerLetter(c); }

std::string UpperCaseAscii(std::string s) {
    for (char& c : s) c = UpperCaseLetter(c);
    return s;
}

std::string LowerCaseAscii(std::string s) {
    for (char& c : s) c = LowerCaseLetter(c);
    return s;
}

std::string UpperCaseLatin1(std::string s) {
    for (char& c : s) {
        auto u = static_cast<unsigned char>(c);
        // For text with one byte to a character. The accented small letters 224 to 254 lie 32
        // above their capitals; 247 is the division sign and has no capital, and 255 has none
        // within Latin-1.
        if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
        else if (u >= 224 && u <= 254 && u != 247) c = static_cast<char>(u - 32);
    }
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

int CountChar(char c, const std::string& s) {
    int n = 0;
    for (char x : s) n += (x == c);
    return n;
}

// Keeps letters and "0", the mark of a square without a letter, and drops the rest, so "ice-cream"
// becomes "icecream".
std::string Condensed(const std::string& word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word)
        if (c == '0' || IsLetter(c)) out += c;
    return out;
}

// Two texts made of the same capitals give the same signature, whatever their order. Small letters
// are not counted, so the caller raises the case first. The cap of 200 keeps '0' plus the count
// within one byte.
std::string LetterSignature(const std::string& text) {
    int counts[26] = {};
    for (char c : text)
        if (IsUpperLetter(c)) ++counts[c - 'A'];
    std::string sig(26, '0');
    for (int i = 0; i < 26; ++i) sig[i] = static_cast<char>('0' + std::min(counts[i], 200));
    return sig;
}

int LetterCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += IsUpperLetter(c);
    return n;
}

bool IsLettersOnly(const std::string& text) {
    for (char c : text)
        if (!IsLetter(c)) return false;
    return true;
}

// A letter in the pattern matches without regard to case, and a blank or hyphen must match
// exactly. Any other character matches anything, so "c?t" accepts "Cat". With `condense` the word
// loses its blanks and hyphens first, and the lengths are compared after that.
bool MatchesPattern(const std::string& word, const std::string& pattern, bool condense) {
    const std::string w = condense ? Condensed(word) : word;
    if (w.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char p = pattern[i];
        if (IsLetter(p)) {
            if (UpperCaseLetter(w[i]) != UpperCaseLetter(p)) return false;
        } else if (p == ' ' || p == '-') {
            if (w[i] != p) return false;
        }
    }
    return true;
}

// "ice-cream van" gives " (3-5,3)": each blank or hyphen closes the count before it, and the
// bracket closes the last one. Other characters, such as an apostrophe, neither count nor divide.
std::string PhraseEnumeration(const std::string& phrase) {
    std::string out = " (";
    int count = 0;
    for (char c : phrase) {
        if (IsLetter(c)) {
            ++count;
        } else if (c == ' ') {
            out += std::to_string(count) + ",";
            count = 0;
        } else if (c == '-') {
            out += std::to_string(count) + "-";
            count = 0;
        }
    }
    out += std::to_string(count) + ")";
    return out;
}

std::string ReplaceEvery(const std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` would be found at every position without moving `at` forward, and the loop
    // would not end.
    if (from.empty()) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t pos; (pos = text.find(from, at)) != std::string::npos; at = pos + from.size()) {
        out.append(text, at, pos - at);
        out += to;
    }
    out.append(text, at, std::string::npos);
    return out;
}

void CleanClueText(std::string& text) {
    // Each repair is made until the text no longer holds what it seeks. The
    // first three put in text that holds no character of what they seek, so
    // one pass from the front leaves nothing to find again.
    auto repair = [&text](const std::string& from, const char* to) {
        if (text.find(from) != std::string::npos) text = ReplaceEvery(text, from, to);
    };
    repair(std::string{'\xE2', '\x80', '\x94'}, "-");
    repair(std::string{'\xC2', '\xAC'}, " -");
    repair(std::string(1, '\x14'), "-");
    // Removing a soft hyphen may join a 194 before it to a 173 after it,
    // which is removed in turn: kept like brackets, each 173 takes away the
    // 194 just before it.
    if (text.find('\xAD') == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t pos; (pos = text.find('\xAD', at)) != std::string::npos; at = pos + 1) {
        // The text between two soft hyphens is copied first, so that `out.back()` is the byte now
        // standing before this one. The bytes 194 194 173 173 thus vanish completely, while a 173
        // after any other byte stays, as it may be part of another character.
        out.append(text, at, pos - at);
        if (!out.empty() && out.back() == '\xC2')
            out.pop_back();
        else
            out += '\xAD';
    }
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

std::string RemoveTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Once a "<" has no ">" after it, no later one has either: the rest is
    // text.
    std::size_t at = 0;  // what is not yet in `out`
    for (std::size_t pos = text.find('<'); pos != std::string::npos; pos = text.find('<', at)) {
        // The tag ends at the first ">" after the "<", so "a<b>c" gives "ac".
        const std::size_t close = text.find('>', pos + 1);
        if (close == std::string::npos) break;
        out.append(text, at, pos - at);
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

namespace {
// The range from tab to CR covers tab, LF, vertical tab, form feed and CR.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

// Works in place. A blank is written only after at least one white character has been read and
// skipped, so `to` does not overtake the reading position. Leading white space writes nothing, and
// a pending run at the end is dropped.
void CollapseWhiteSpace(std::string& text) {
    std::size_t to = 0;
    bool blank = false;  // a run of white space is pending
    for (const char c : text) {
        if (IsWhiteSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && to > 0) text[to++] = ' ';
        blank = false;
        text[to++] = c;
    }
    text.resize(to);
    // Trim also takes control characters other than white space from both ends, and any blank they
    // had been hiding.
    text = Trim(text);
}

// Accepts blanks around the number and one sign, but nothing else beside the digits: "12a" and a
// lone "-" give no value.
std::optional<int> ParseInt(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '+' || t[0] == '-') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        // Tested after every digit, so `v` cannot outgrow long long however long the input is. The
        // bound applies before the sign, which makes -2147483647 the lowest value accepted.
        if (v > 2147483647LL) return std::nullopt;
    }
    return static_cast<int>(neg ? -v : v);
}

// Number 1, row 1, column 5 and "CAT" give "001|01|05|03|CAT|". The widths are minimums, but
// ParseEntry needs exactly three digits and then two each.
std::string FormatEntry(int number, int row, int col, const std::string& word) {
    char head[32];
    std::snprintf(head, sizeof head, "%03d|%02d|%02d|%02d|", number, row, col, static_cast<int>(word.size()));
    return head + word + "|";
}

namespace {
bool Digits(const std::string& s, std::size_t pos, std::size_t n) {
    for (std::size_t i = pos; i < pos + n; ++i)
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

bool ParseEntry(const std::string& e, TWordEntry& out) {
    // The head takes 13 characters and the bar after the word one more, so 15 is the shortest
    // entry with a word of one letter.
    if (e.size() < 15) return false;
    if (!Digits(e, 0, 3) || e[3] != '|' || !Digits(e, 4, 2) || e[6] != '|' || !Digits(e, 7, 2) || e[9] != '|' ||
        !Digits(e, 10, 2) || e[12] != '|')
        return false;
    // The digits were checked above, so std::stoi cannot throw.
    const int len = std::stoi(e.substr(10, 2));
    if (e.size() < static_cast<std::size_t>(14 + len)) return false;
    // The bar is looked for where the stated length puts it, not searched for, so the clue may
    // contain bars. For "001|01|05|03|CAT|Pet" it stands at 16 and the clue starts at 17.
    if (e[13 + len] != '|') return false;
    out.Number = e.substr(0, 3);
    out.Row = std::stoi(e.substr(4, 2));
    out.Col = std::stoi(e.substr(7, 2));
    out.Length = len;
    out.Word = e.substr(13, len);
    out.Clue = e.substr(14 + len);
    return true;
}

// An entry without a clue ends in the bar after its word. A clue that itself ends in a bar counts
// as none too.
bool EntryHasClue(const std::string& entry) { return !entry.empty() && entry.back() != '|'; }

// Removes one CR before the LF and otherwise keeps blanks. Empty lines are kept, but an LF at the
// very end does not start another line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::size_t cut = end;
        if (cut > start && text[cut - 1] == '\r') --cut;
        lines.push_back(text.substr(start, cut - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t cap) {
    // Opened without blocking so that a pipe or device never stalls us,
    // then refused unless it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // The size and kind are asked of the open descriptor, so they belong to the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > cap) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // A read may return less than was asked, hence the loop. If the file has shrunk since its size
    // was taken, the read of zero ends it and the result is cut to what arrived.
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

korvane::WriteResult WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return korvane::WriteFileAtomic(path, text.data(), text.size());
}

std::string FileExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot in a directory name is not an extension: "a.b/c" has none. The answer includes the
    // dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

// "a/b.puz" with ".xwc" gives "a/b.xwc"; a path without an extension simply has it appended.
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    const std::string old = FileExtension(path);
    return path.substr(0, path.size() - old.size()) + ext;
}

}  // namespace xword
