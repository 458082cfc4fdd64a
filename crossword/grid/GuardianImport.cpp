// Crossword web pages saved to disk, in their two generations: the older
// page (solution assignments in a script, the grid in positioned elements)
// and the newer one (the whole crossword as HTML-escaped JSON on one line).
// Both readers scan lines for fixed markers; the page file is only read.
#include <map>

#include "GridImport.h"
#include "GridText.h"
#include "XWordGrid.h"

namespace xword {

namespace {

constexpr int kSquarePixels = 29;
constexpr std::size_t kMaxClue = 150, kMaxGroup = 150, kMaxSolution = 20, kMaxName = 50;

// The page as plain text, in memory: lines shorter than two characters and
// a line that begins with a UTF-16 byte-order mark are dropped, zero
// characters removed (a page saved as UTF-16 becomes readable). Every line
// is then trimmed.
std::vector<std::string> PlainTextLines(const std::string& page) {
    std::vector<std::string> out;
    // A line ends at LF or at CR (Delphi-style line ends: a CR also ends a
    // line, and CR LF gives an empty line between, which is dropped).
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = start;
        while (end < page.size() && page[end] != '\n' && page[end] != '\r') ++end;
        if (end - start >= 2) {
            const auto b0 = static_cast<unsigned char>(page[start]), b1 = static_cast<unsigned char>(page[start + 1]);
            if (!((b0 == 255 && b1 == 254) || (b0 == 254 && b1 == 255))) {
                std::string clean;
                clean.reserve(end - start);
                for (std::size_t i = start; i < end; ++i)
                    if (page[i] != '\0') clean += page[i];
                out.push_back(Trim(clean));
            }
        }
        start = end + 1;
    }
    return out;
}

bool Contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// The number after `key` and one blank, up to `stop` (both sought from the key on).
bool NumberAfter(const std::string& line, const std::string& key, const std::string& stop, int& value) {
    const std::size_t k = line.find(key);
    if (k == std::string::npos) return false;
    const std::size_t from = k + key.size() + 1;
    const std::size_t s = line.find(stop, from);
    if (s == std::string::npos || from > s) return false;
    const auto v = ParseInt(line.substr(from, s - from));
    if (!v) return false;
    value = *v;
    return true;
}

// The linked-entry prefix of the older page from the clue-number text;
// false when the text names more entries (the clue's own among them) than
// the grid has.
bool OlderPrefix(const std::string& t, bool across, std::size_t entries, std::string& prefix) {
    prefix.clear();
    std::size_t named = 1;
    for (std::size_t comma = t.find(','); comma != std::string::npos;) {
        if (++named > entries) return false;
        const std::size_t next = t.find(',', comma + 1);
        const std::string p = t.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        std::size_t at;
        if ((at = p.find("across")) != std::string::npos)
            prefix += Trim(p.substr(0, at)) + " across";
        else if ((at = p.find("down")) != std::string::npos)
            prefix += Trim(p.substr(0, at)) + " down";
        else
            prefix += Trim(p) + (across ? " across" : " down");
        prefix += next != std::string::npos ? ", " : ". ";
        comma = next;
    }
    return true;
}

// Lays a solution word into the grid from (row, col), counted from 0 (a
// blank is written as "0"), and states the entry it makes; false when it
// runs outside the grid or holds anything but letters and blanks.
bool LayWord(TImported& d, int number, int row, int col, bool across, const std::string& word) {
    if (row < 0 || col < 0 || row >= d.rows || col >= d.cols) return false;
    std::string laid;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int r = row + (across ? 0 : static_cast<int>(i));
        const int c = col + (across ? static_cast<int>(i) : 0);
        if (r < 0 || c < 0 || r >= d.rows || c >= d.cols) return false;
        if (word[i] != ' ' && !IsLetter(word[i])) return false;
        laid += word[i] == ' ' ? '0' : word[i];
        d.cells[static_cast<std::size_t>(r * d.cols + c)] = laid.back();
    }
    (across ? d.acrossEntries : d.downEntries).push_back(FormatEntry(number, row + 1, col + 1, laid));
    return true;
}

// The common end of both page readers: the player's grid, and the clue
// lists cut to one clue per solution word. Whether the words laid are the
// entries the grid numbers is the common check's to say.
bool FinishPage(TImported& d, std::size_t acrossWords, std::size_t downWords) {
    d.solve = d.cells;
    for (char& c : d.solve) c = c == '1' ? '1' : '0';
    if (d.across.size() < acrossWords || d.down.size() < downWords) return false;
    d.across.resize(acrossWords);
    d.down.resize(downWords);
    d.statesEntries = true;
    return true;
}

// A page's clue without its tags, dashes repaired; its tabs are white
// space, which the common check makes one blank with the rest.
std::string CleanPageClue(const std::string& text) {
    std::string clue = RemoveTags(text);
    CleanClueText(clue);
    return clue;
}

bool ParseOlderPage(const std::vector<std::string>& lines, TImported& d) {
    std::size_t at = 0;
    auto skipTo = [&](const char* marker) {
        while (at < lines.size())
            if (Contains(lines[at++], marker)) return true;
        return false;
    };
    // Title
    if (!skipTo("<title>")) return false;
    {
        const std::string& l = lines[at - 1];
        const std::size_t from = l.find("<title>") + 7;
        std::size_t to = l.find('|', from);
        if (to == std::string::npos) to = l.find("</title>", from);
        d.title = Trim(l.substr(from, to == std::string::npos ? std::string::npos : to - from));
    }
    // Solutions, across in rising order and then down: the one fall of the
    // number marks the change of direction.
    if (!skipTo("var solutions = {};")) return false;
    struct Solution {
        int number;
        std::string word;
    };
    std::vector<Solution> acrossWords, downWords;
    std::string word;
    int number = -1;
    char letter = 0;
    bool ended = false;
    while (at < lines.size()) {
        const std::string& l = lines[at++];
        if (Contains(l, "var has_numbers = true;")) {
            ended = true;
            break;
        }
        if (!Contains(l, "solutions[")) continue;
        const std::size_t q1 = l.find('"');
        const std::size_t q2 = l.find("\"]");
        const std::size_t eq = l.find("= \"");
        if (q1 == std::string::npos || q2 == std::string::npos || q2 <= q1 || eq == std::string::npos ||
            eq + 3 >= l.size())
            return false;
        const std::string key = l.substr(q1 + 1, q2 - q1 - 1);
        const std::size_t dash = key.find('-');
        if (dash == std::string::npos || dash + 1 >= key.size()) return false;
        const auto n = ParseInt(key.substr(0, dash));
        if (!n) return false;
        const char dir = key[dash + 1];
        const char ch = l[eq + 3];
        if (number != -1 && *n != number) {
            const bool toAcross = (dir == 'a' && *n > number) || (dir == 'd' && *n < number);
            (toAcross ? acrossWords : downWords).push_back({number, word});
            word.clear();
        }
        number = *n;
        letter = dir;
        word += ch;
    }
    if (!ended) return false;
    if (number != -1) (letter == 'a' ? acrossWords : downWords).push_back({number, word});
    // Grid
    if (!skipTo("<div id=\"grid\"")) return false;
    int width = 0, height = 0;
    if (!NumberAfter(lines[at - 1], "width:", "px", width) || !NumberAfter(lines[at - 1], "height:", "px;\"", height))
        return false;
    d.cols = width / kSquarePixels;
    d.rows = height / kSquarePixels;
    if (d.rows < 1 || d.rows > MaxGridSize || d.cols < 1 || d.cols > MaxGridSize) return false;
    d.cells.assign(static_cast<std::size_t>(d.rows * d.cols), '1');
    std::size_t acrossSquare = 0, downSquare = 0;
    ended = false;
    while (at < lines.size()) {
        const std::string& l = lines[at++];
        if (Contains(l, "<div id=\"active-clue\"")) {
            ended = true;
            break;
        }
        if (!Contains(l, "<div id=\"")) continue;
        int left = 0, top = 0;
        if (!NumberAfter(l, "left:", "px;", left) || !NumberAfter(l, "top:", "px;\"", top)) return false;
        const bool across = Contains(l, "across");
        auto& words = across ? acrossWords : downWords;
        std::size_t& k = across ? acrossSquare : downSquare;
        if (k >= words.size()) return false;  // more square elements than solution words
        if (!LayWord(d, words[k].number, top / kSquarePixels, left / kSquarePixels, across, words[k].word)) return false;
        ++k;
    }
    if (!ended || acrossSquare != acrossWords.size() || downSquare != downWords.size()) return false;
    // Clues
    if (!skipTo("<div id=\"clues\">")) return false;
    ended = false;
    while (at < lines.size()) {
        const std::string& l = lines[at++];
        if (Contains(l, "<div id=\"crossword-help\">")) {
            ended = true;
            break;
        }
        if (!Contains(l, "<li><label id=\"")) continue;
        const bool across = Contains(l, "across");
        if (!skipTo("\"clue-number\"")) return false;
        const std::string& numberLine = lines[at - 1];
        const std::size_t gt = numberLine.find('>');
        const std::size_t span = numberLine.find("</span", gt == std::string::npos ? 0 : gt);
        std::string text;
        if (gt != std::string::npos && span != std::string::npos &&
            !OlderPrefix(numberLine.substr(gt + 1, span - gt - 1), across, acrossWords.size() + downWords.size(), text))
            return false;
        // The end marker is sought in the lines joined as they come, where
        // it may be wrapped too, and only where it could begin in what has
        // just been added, not again in the whole of the growing clue. The
        // clue itself is wrapped text: its lines are parted by a blank.
        static const std::string kClueEnd = "</label></li>";
        std::vector<std::size_t> breaks;  // where each line after the prefix or a line begins
        std::size_t end = text.find(kClueEnd);
        while (end == std::string::npos) {
            if (at >= lines.size()) return false;
            const std::size_t from = text.size() < kClueEnd.size() ? 0 : text.size() - kClueEnd.size() + 1;
            if (!text.empty()) breaks.push_back(text.size());
            text += lines[at++];
            end = text.find(kClueEnd, from);
        }
        std::string clue;
        clue.reserve(end + breaks.size());
        std::size_t taken = 0;
        for (const std::size_t b : breaks) {
            if (b >= end) break;
            clue.append(text, taken, b - taken);
            clue += ' ';
            taken = b;
        }
        clue.append(text, taken, end - taken);
        (across ? d.across : d.down).push_back(CleanPageClue(clue));
    }
    if (!ended) return false;
    d.presetMode = xgmSolve;
    return FinishPage(d, acrossWords.size(), downWords.size());
}

// ---- the newer page ----

// The JSON line consumed from the front. Where each text sought was last
// found is remembered: the cursor only moves on, and a text found at p is
// also the first from any place up to p (one not found, from any place
// further on), so no search covers the same part of the line twice.
struct JsonCursor {
    const std::string& line;
    std::size_t at = 0;
    struct Found {
        std::size_t from, place;  // the first place of the text at or after `from` (npos: none)
    };
    std::map<std::string, Found> found;
    std::size_t Find(const std::string& what, std::size_t from) {
        auto it = found.find(what);
        if (it != found.end()) {
            const Found& f = it->second;
            if (from >= f.from && (f.place == std::string::npos || from <= f.place)) return f.place;
        }
        const Found now{from, line.find(what, from)};
        found[what] = now;
        return now.place;
    }
    std::size_t Find(const std::string& what) { return Find(what, at); }
    std::size_t Find(char c, std::size_t from) { return Find(std::string(1, c), from); }
    std::size_t Find(char c) { return Find(c, at); }
    // Past the quoted key and its colon; false when the key never comes.
    bool Key(const char* key) {
        const std::string quoted = std::string("\"") + key + "\":";
        const std::size_t k = Find(quoted);
        if (k == std::string::npos) return false;
        at = k + quoted.size();
        return true;
    }
    // From the cursor up to `stop` (not included).
    std::string UpTo(char stop) {
        const std::size_t s = Find(stop);
        const std::size_t end = s == std::string::npos ? line.size() : s;
        std::string v = line.substr(at, end - at);
        at = end;
        return v;
    }
    bool Skip(char c) {
        if (at < line.size() && line[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    std::string Quoted() {
        if (!Skip('"')) return {};
        std::string v = UpTo('"');
        Skip('"');
        return v;
    }
};

struct PageEntry {
    std::string number, clue, group, x, y, solution;
    char direction = 0;
};

std::string Cut(const std::string& s, std::size_t max) { return s.size() > max ? s.substr(0, max) : s; }

// The linked-entry prefix of the newer page: only the head of a group
// names the others.
std::string NewerPrefix(const PageEntry& e, int number) {
    const std::string& g = e.group;
    if (g.size() < 20) return {};
    std::size_t q = g.find('"');
    if (q == std::string::npos) return {};
    std::size_t close = g.find('"', q + 1);
    if (close == std::string::npos) return {};
    std::string id = g.substr(q + 1, close - q - 1);
    std::size_t dash = id.find('-');
    if (dash == std::string::npos || dash + 1 >= id.size()) return {};
    const auto head = ParseInt(id.substr(0, dash));
    if (!head || *head != number || id[dash + 1] != e.direction) return {};
    std::string prefix;
    while (close + 3 < g.size() && g[close + 1] == ',') {
        q = close + 2;
        close = g.find('"', q + 1);
        if (close == std::string::npos) break;
        id = g.substr(q + 1, close - q - 1);
        dash = id.find('-');
        if (dash == std::string::npos || dash + 1 >= id.size()) continue;
        const std::string n = id.substr(0, dash);
        if (id[dash + 1] == 'a') prefix += n + " across. ";
        else if (id[dash + 1] == 'd') prefix += n + " down. ";
    }
    return prefix;
}

bool ParseNewerPage(const std::vector<std::string>& lines, TImported& d) {
    std::size_t i = 0;
    while (i < lines.size() && !Contains(lines[i], "js-crossword")) ++i;
    if (i >= lines.size()) return false;
    std::string line = ReplaceEvery(lines[i], "\\&quot;", "'");
    line = ReplaceEvery(line, "&quot;", "\"");
    line = ReplaceEvery(line, "&#x27;", "'");
    JsonCursor js{line};

    std::string name, creator;
    if (js.Key("name")) name = js.Quoted();
    if (js.Key("creator") && js.Key("name")) creator = js.Quoted();
    std::vector<PageEntry> entries;
    while (js.Key("number")) {
        PageEntry e;
        e.number = js.UpTo(',');
        if (js.Key("clue")) e.clue = Cut(js.Quoted(), kMaxClue);
        if (js.Key("direction")) {
            const std::string dir = js.Quoted();
            e.direction = dir.empty() ? 0 : dir[0];
        }
        if (js.Key("group")) {
            const std::size_t open = js.Find('[');
            const std::size_t close = open == std::string::npos ? std::string::npos : js.Find(']', open);
            if (open != std::string::npos && close != std::string::npos) {
                e.group = Cut(line.substr(open, close - open + 1), kMaxGroup);
                js.at = close + 1;
            }
        }
        if (js.Key("position") && js.Skip('{') && js.Key("x")) e.x = js.UpTo(',');
        if (js.Key("y")) e.y = js.UpTo('}');
        if (js.Key("solution")) e.solution = Cut(js.Quoted(), kMaxSolution);
        entries.push_back(e);
    }
    std::string cols, rows;
    if (js.Key("dimensions") && js.Skip('{') && js.Key("cols")) cols = js.UpTo(',');
    if (js.Key("rows")) rows = js.UpTo('}');

    d.title = Trim(Cut(name, kMaxName));
    d.author = Trim(Cut(creator, kMaxName));
    const auto c = ParseInt(cols), r = ParseInt(rows);
    if (!c || !r || *c < 1 || *c > MaxGridSize || *r < 1 || *r > MaxGridSize) return false;
    d.cols = *c;
    d.rows = *r;
    d.cells.assign(static_cast<std::size_t>(d.rows * d.cols), '1');
    for (const auto& e : entries) {
        const auto n = ParseInt(e.number), x = ParseInt(e.x), y = ParseInt(e.y);
        if (!n || !x || !y || (e.direction != 'a' && e.direction != 'd')) return false;
        const bool across = e.direction == 'a';
        if (!LayWord(d, *n, *y, *x, across, e.solution)) return false;
        (across ? d.across : d.down).push_back(CleanPageClue(NewerPrefix(e, *n) + e.clue));
    }
    d.presetMode = xgmClue;
    return FinishPage(d, d.acrossEntries.size(), d.downEntries.size());
}

}  // namespace

int DetectGuardianVariant(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (Contains(l, "var solutions = {};")) return 1;
    for (const auto& l : lines)
        if (Contains(l, "js-crossword")) return 2;
    return 0;
}

bool TXWordGrid::ImportGuardian(const std::string& fileName) {
    const auto page = ReadSmallFile(fileName);
    if (!page) return false;
    const std::vector<std::string> lines = PlainTextLines(*page);
    const int variant = DetectGuardianVariant(lines);
    if (variant == 0) {
        Message("Unknown import file type " + FileExtension(fileName), TMessageKind::Error);
        return false;
    }
    TImported d;
    if (!(variant == 1 ? ParseOlderPage(lines, d) : ParseNewerPage(lines, d))) return false;
    return FinishImport(d, ChangeFileExt(fileName, ".xwc"));
}

}  // namespace xword
