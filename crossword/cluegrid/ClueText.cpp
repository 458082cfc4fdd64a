/*
 * Turns clue items and words into the text the player speaks, and into the answers the clue review
 * gives. Groups parses an enumeration and FormatWithEnumeration applies it to the word;
 * WordReading returns the result whole, while Spelled walks it character by character for both the
 * plain and the phonetic spelling. In a word, "." stands for an empty square. No state is kept
 * between calls, and of the public functions only MarkClueBlanks changes what it is given. The
 * review functions share a caret that counts bytes from 0 to the length of the text.
 */
#include "ClueText.h"

#include <cstdint>

#include "GridText.h"

namespace cluegrid {

using xword::IsLetter;
using xword::Trim;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The same three marks that FormatWithEnumeration can put into a word, so HasSeparator recognises
// its output as laid out already.
bool IsSeparator(char c) { return c == ' ' || c == '\'' || c == '-'; }
bool IsLetterPosition(char c) { return IsLetter(c) || c == '.'; }
// Letters of the Latin-1 set beyond ASCII, which a clue word may hold.
bool IsLatin1Letter(char c) {
    // The cast matters where char is signed: these bytes would be negative there and fail the
    // comparison. 215 and 247 are the multiplication and division signs, which lie among the
    // letters.
    const auto u = static_cast<unsigned char>(c);
    return u >= 192 && u != 215 && u != 247;
}

// One number of an enumeration: "3,4" gives size 3 with separator "," and then size 4 with
// separator 0.
struct Group {
    std::int64_t size = 0;
    char separator = 0;  // the mark after the group, 0 at the end
};

// The groups of an enumeration such as "3,4" or "1'5"; empty when it holds
// any other character or no digit.
std::vector<Group> Groups(const std::string& enumeration) {
    std::vector<Group> groups;
    bool inNumber = false;
    for (char c : enumeration) {
        if (IsDigit(c)) {
            if (!inNumber) groups.push_back({});
            inNumber = true;
            Group& g = groups.back();
            // Once the size has reached 1000000 further digits are ignored, so it stays below ten
            // million and a long digit run cannot overflow it or the total.
            if (g.size < 1000000) g.size = g.size * 10 + (c - '0');
        } else if (c == ',' || c == '-' || c == '\'') {
            // Only the first mark after a number counts: in "4,-5" the comma is kept and the
            // hyphen ignored. A mark before the first number has no group to belong to and is
            // skipped.
            if (inNumber) groups.back().separator = c;
            inNumber = false;
        } else {
            // A blank counts as another character too, so "3, 4" yields no groups and the word is
            // left as it is.
            return {};
        }
    }
    return groups;
}

// The run of "." from position i, its spoken form appended; i passes it.
void AppendDots(const std::string& text, std::size_t& i, std::string& out) {
    std::size_t k = 0;
    while (i < text.size() && text[i] == '.') {
        ++k;
        ++i;
    }
    // One or two dots are spoken singly and longer runs as a count, so "..." becomes "3 dots, ".
    // The caller has seen a "." at i, so k is at least 1.
    if (k == 1) out += "dot, ";
    else if (k == 2) out += "dot, dot, ";
    else out += std::to_string(k) + " dots, ";
}

// Spells a word with name giving the spoken form of each character other than ".". A word that has
// a separator is not laid out again, since the enumeration counts letters only. Seven empty
// squares with "(3,4)" are laid out as "... ....", so the two runs are counted apart, as 3 and 4
// dots.
template <class Name>
std::string Spelled(const std::string& word, const std::string& clueItem, bool verbose, Name name) {
    const std::string text = HasSeparator(word) ? word : FormatWithEnumeration(word, clueItem);
    std::string letters;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '.') {
            AppendDots(text, i, letters);
            continue;
        }
        letters += name(text[i]);
        ++i;
    }
    // The count is taken from letters and dots alone, so separators do not add to it.
    if (verbose) return std::to_string(CountLetterCells(word)) + " letters, " + letters + ".";
    return letters + ".";
}

}  // namespace

std::string FormatWithEnumeration(const std::string& word, const std::string& clue) {
    const std::string c = Trim(clue);
    // At least two characters are needed for a pair of brackets, and the subtractions of 2 below
    // rely on it.
    if (c.size() < 2) return word;
    const char close = c.back();
    const char open = close == ')' ? '(' : close == ']' ? '[' : 0;
    if (!open) return word;
    // The search runs backwards from just before the closing bracket, so earlier brackets in the
    // clue's text are passed over.
    const std::size_t at = c.rfind(open, c.size() - 2);
    if (at == std::string::npos) return word;
    // For "(3,4)" the size is 5 and at is 0, so three characters from position 1 are taken: "3,4".
    const std::vector<Group> groups = Groups(c.substr(at + 1, c.size() - 2 - at));
    if (groups.empty()) return word;
    std::int64_t total = 0;
    for (const Group& g : groups) total += g.size;
    // This also keeps from within the word in the loop below, where substr would throw if it
    // started past the end.
    if (static_cast<std::int64_t>(word.size()) < total) return word;
    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto n = static_cast<std::size_t>(groups[i].size);
        out += word.substr(from, n);
        from += n;
        if (i + 1 == groups.size()) break;
        switch (groups[i].separator) {
            case '\'': out += '\''; break;
            case ',': out += ' '; break;
            case '-': out += '-'; break;
            default: break;
        }
    }
    return out;
}

std::string ClueNumberText(const std::string& clueItem, bool down) {
    // Without a "." find gives npos and the whole item is taken as the number.
    return clueItem.substr(0, clueItem.find('.')) + (down ? " down." : " across.");
}

std::string SpokenEnumeration(const std::string& clueItem) {
    const std::size_t open = clueItem.find('(');
    if (open == std::string::npos) return {};
    std::string out = "(";
    // Starts at the first "(", unlike FormatWithEnumeration, which takes the last. "(4-4)" becomes
    // "(4 dash 4))"; characters not named here are dropped.
    for (char c : Trim(clueItem.substr(open + 1))) {
        if (c == ' ' || c == '(' || c == ')' || IsDigit(c) || IsLetter(c)) out += c;
        else if (c == '-') out += " dash ";
        else if (c == ',') out += ", ";
    }
    return out + ")";
}

std::string ClueReading(const std::string& clueItem, bool down) {
    const std::string number = ClueNumberText(clueItem, down);
    const std::size_t dot = clueItem.find('.');
    const std::size_t from = dot == std::string::npos ? 0 : dot + 1;
    const std::size_t open = clueItem.find('(');
    if (open == std::string::npos) return number + ". " + Trim(clueItem.substr(from));
    // A "(" that comes before the first "." would make the unsigned difference wrap round, so the
    // text is then taken as empty.
    const std::string text = open > from ? clueItem.substr(from, open - from) : std::string();
    return number + ". " + Trim(text) + ". " + SpokenEnumeration(clueItem);
}

int CountLetterCells(const std::string& word) {
    int n = 0;
    for (char c : word) n += IsLetterPosition(c);
    return n;
}

int CountUnknownLetters(const std::string& word) { return xword::CountChar('.', word); }

bool HasSeparator(const std::string& word) {
    for (char c : word)
        if (IsSeparator(c)) return true;
    return false;
}

std::string WordReading(const std::string& word, const std::string& clueItem, bool verbose) {
    // Only the spelled form uses verbose; the other two return the word alone.
    if (word.find('.') != std::string::npos) return SpelledWord(word, clueItem, verbose);
    if (HasSeparator(word)) return word;
    return FormatWithEnumeration(word, clueItem);
}

std::string SpelledWord(const std::string& word, const std::string& clueItem, bool verbose) {
    return Spelled(word, clueItem, verbose, [](char c) -> std::string {
        switch (c) {
            case ' ': return " space, ";
            case '-': return " dash, ";
            case '\'': return " apostrophe, ";
            default: return std::string(1, c) + ", ";
        }
    });
}

std::string PhoneticWord(const std::string& word, const std::string& clueItem, bool verbose,
                         korvane::SpellTable table) {
    return Spelled(word, clueItem, verbose,
                   [table](char c) { return korvane::SpellPhonetic(c, table) + ", "; });
}

std::string PadWithDots(const std::string& word, int length) {
    std::string out = word;
    // A word already as long as the length is not cut, and a length of 0 or less adds nothing, so
    // the subtraction cannot go below zero.
    if (length > 0 && out.size() < static_cast<std::size_t>(length)) out.append(static_cast<std::size_t>(length) - out.size(), '.');
    return out;
}

void MarkClueBlanks(std::vector<std::string>& items) {
    // Every run of two or more underscores, and every run of two or more
    // hyphens, becomes ". dot, dot, dot. " (which holds neither mark, so no
    // run is made or joined by it): one pass over each item.
    for (std::string& item : items) {
        std::string out;
        std::size_t at = 0;  // what is not yet in `out`
        bool changed = false;
        for (std::size_t pos = 0; pos < item.size();) {
            const char c = item[pos];
            if (c != '_' && c != '-') {
                ++pos;
                continue;
            }
            std::size_t end = pos + 1;
            while (end < item.size() && item[end] == c) ++end;
            if (end - pos >= 2) {
                // Copies what lies between the last run and this one. In "Fill ___ in" the run is
                // 5 to 8: "Fill " goes out first, then the spoken blank, and at becomes 8 so that
                // " in" follows after the loop. A single mark, as in "well-known", stays in the
                // text.
                out.append(item, at, pos - at);
                out += ". dot, dot, dot. ";
                at = end;
                changed = true;
            }
            pos = end;
        }
        if (!changed) continue;
        out.append(item, at, std::string::npos);
        item = std::move(out);
    }
}

bool MatchFitsLayout(const std::string& match, const std::string& layout, std::size_t wordLength) {
    if (match.size() != layout.size()) return false;
    if (layout.size() <= wordLength) return true;
    for (std::size_t i = 0; i < match.size(); ++i) {
        // Any separator matches any other, so "NEW-YORK" fits the layout "NEW YORK"; "NEWYORKS"
        // has the same length but fails at the fourth character.
        const bool bothSeparators = IsSeparator(match[i]) && IsSeparator(layout[i]);
        const bool bothLetters = IsLetterPosition(match[i]) && IsLetterPosition(layout[i]);
        if (!bothSeparators && !bothLetters) return false;
    }
    return true;
}

// ---------------------------------------------------------------- review

int MoveReviewCaret(const std::string& text, int caret, TCaretKey key) {
    const int len = static_cast<int>(text.size());
    if (caret < 0) caret = 0;
    if (caret > len) caret = len;
    // Control characters count as blanks too. Without the unsigned cast, accented letters could be
    // negative and would part words.
    auto blank = [&](int i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) <= ' '; };
    switch (key) {
        case TCaretKey::Left: return caret > 0 ? caret - 1 : 0;
        case TCaretKey::Right: return caret < len ? caret + 1 : len;
        case TCaretKey::Home: return 0;
        case TCaretKey::End: return len;
        // Leaves the current word and then the blanks after it, to stand on the next word's start:
        // in "ab cd" from 0 to 3.
        case TCaretKey::WordRight:
            while (caret < len && !blank(caret)) ++caret;
            while (caret < len && blank(caret)) ++caret;
            return caret;
        // Blanks are passed first, so from the start of one word the caret reaches the start of
        // the word before: in "ab cd" from 3 to 0.
        case TCaretKey::WordLeft:
            while (caret > 0 && blank(caret - 1)) --caret;
            while (caret > 0 && !blank(caret - 1)) --caret;
            return caret;
    }
    return caret;
}

std::string ReviewCharacterText(const std::string& text, int caret) {
    if (caret <= 0 || static_cast<std::size_t>(caret) > text.size()) return "End of text.";
    const char c = text[static_cast<std::size_t>(caret - 1)];
    if (IsDigit(c) || IsLetter(c)) return std::string(1, c) + ".";
    // Switching on the unsigned value lets the cases above 127 match where char is signed.
    switch (static_cast<unsigned char>(c)) {
        case ' ': return "Space.";
        case '!': return "Exclamation point.";
        case '"': return "Double quote.";
        case '#': return "Number sign.";
        case '$': return "Dollar sign.";
        case '%': return "Per cent.";
        case '&': return "and.";
        case '\'': return "Apostrophe.";
        case '(': return "Open parenthesis.";
        case ')': return "Close parenthesis.";
        case '*': return "Asterisk.";
        case '+': return "Plus.";
        case ',': return "Comma.";
        case '-': return "Dash.";
        case '.': return "Dot.";
        case '/': return "Forward slash.";
        case ':': return "Colon.";
        case ';': return "Semi colon.";
        case '?': return "Question mark.";
        case '@': return "At.";
        case '\\': return "Back slash.";
        case '_': return "Underscore.";
        case '~': return "Tilde.";
        case 145: return "Open quote.";
        case 146: return "Close quote.";
        case 147: return "Open quotes.";
        case 148: return "Close quotes.";
        default: return "Unknown character.";
    }
}

std::string ReviewWordText(const std::string& text, int caret) {
    std::string word;
    for (std::size_t i = caret < 0 ? 0 : static_cast<std::size_t>(caret); i < text.size(); ++i) {
        const char c = text[i];
        if (IsLetter(c) || IsLatin1Letter(c) || IsDigit(c) || c == '\'' || c == '(' || c == ')' || c == ',') {
            word += c;
        } else if (c == '-') {
            // A hyphen inside a word is kept, as in "well-known"; after a digit or at the start it
            // is spoken, so "5-4" gives "5, dash,4".
            const bool afterLetter = !word.empty() && (IsLetter(word.back()) || IsLatin1Letter(word.back()));
            word += afterLetter ? std::string("-") : std::string(", dash,");
        } else {
            // Other characters end the word, a full stop among them. A caret inside a word gives
            // the rest of that word, and one on a blank or at the end leaves it empty.
            break;
        }
    }
    return word.empty() ? std::string("Not the start of a word.") : word;
}

}  // namespace cluegrid
