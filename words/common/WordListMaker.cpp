/*
 * Turns the table of lists and the text of the source dictionaries into the finished text of a
 * game's word list. The table parser gives one checked row per list, the source and exclusion
 * readers give upper-case words, and MakeWordList filters the words by a row and returns them
 * sorted. Nothing here opens a file, and the only lasting state is a constant table of sources.
 * Filters compare bytes, so words must be in upper case before they reach MakeWordList.
 */
#include "WordListMaker.h"

#include <algorithm>
#include <sstream>

#include "WordList.h"

namespace korvane::words {

namespace {

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::istringstream in{std::string(line)};
    std::string f;
    while (in >> f) fields.push_back(f);
    return fields;
}

std::string_view StripComment(std::string_view line) {
    auto hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

bool HasVowel(const std::string& w) {
    return w.find_first_of("AEIOUY") != std::string::npos;
}

bool QAlwaysWithU(const std::string& w) { return EveryQHasU(w); }

// Both parts must be present, so "-5" and "3-" fail at once. Comparing used with the length of
// each part refuses trailing characters: in "3x-5" stoul stops after one character while the dash
// is at index 2. The outputs may already be changed when this returns false.
bool ParseLengths(const std::string& s, std::size_t& lo, std::size_t& hi) {
    auto dash = s.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= s.size()) return false;
    try {
        std::size_t used = 0;
        lo = std::stoul(s.substr(0, dash), &used);
        if (used != dash) return false;
        hi = std::stoul(s.substr(dash + 1), &used);
        if (used != s.size() - dash - 1) return false;
    } catch (...) {
        return false;
    }
    return lo >= 1 && lo <= hi;
}

}  // namespace

const std::vector<WordSource>& WordSources() {
    // The vector is constant and lives until exit, so pointers handed out by FindWordSource stay
    // valid.
    static const std::vector<WordSource> sources{
        {"large", "british-english", "wbritish"},
        {"small", "british-english-small", "wbritish-small"},
    };
    return sources;
}

const WordSource* FindWordSource(std::string_view name) {
    for (const auto& s : WordSources())
        if (s.name == name) return &s;
    return nullptr;
}

std::optional<std::vector<WordListSpec>> ParseWordListTable(std::string_view text, std::string* error) {
    std::vector<WordListSpec> specs;
    std::size_t pos = 0;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<std::vector<WordListSpec>> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // The test is <= because pos ends at size + 1 after the last line; text ending in a line break
    // yields one more empty line, which is skipped. Empty text therefore gives an empty table, not
    // nullopt.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++lineNo;
        auto fields = SplitFields(StripComment(text.substr(pos, end - pos)));
        pos = end + 1;
        // Blank and comment lines are counted before they are skipped, so an error names the row's
        // true place in the text.
        if (fields.empty()) continue;
        if (fields.size() < 4) return fail("expected: program file min-max source [rule ...]");
        WordListSpec spec;
        spec.program = fields[0];
        spec.file = fields[1];
        if (spec.file.find('/') != std::string::npos || spec.program.find('/') != std::string::npos)
            return fail("names may not contain '/'");
        if (!ParseLengths(fields[2], spec.minLength, spec.maxLength)) return fail("bad length window " + fields[2]);
        if (!FindWordSource(fields[3])) return fail("unknown source " + fields[3]);
        spec.source = fields[3];
        for (std::size_t i = 4; i < fields.size(); ++i) {
            if (fields[i] == "q-needs-u") spec.qNeedsU = true;
            else if (fields[i] == "no-s-forms") spec.noSForms = true;
            else if (fields[i] == "two-letters-from-small") spec.twoLettersFromSmall = true;
            else return fail("unknown rule " + fields[i]);
        }
        for (const auto& s : specs)
            if (s.program == spec.program && s.file == spec.file) return fail("row repeated");
        specs.push_back(std::move(spec));
    }
    return specs;
}

std::set<std::string> ParseExclusions(std::string_view text) {
    std::set<std::string> out;
    for (const auto& w : ParseWordLines(text)) {
        auto fields = SplitFields(StripComment(w));
        for (const auto& f : fields) out.insert(UpperWord(f));
    }
    return out;
}

std::vector<std::string> SourceWords(std::string_view sourceText) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < sourceText.size()) {
        std::size_t end = sourceText.find('\n', pos);
        if (end == std::string_view::npos) end = sourceText.size();
        std::string_view line = sourceText.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
        words.push_back(UpperWord(line));
    }
    return words;
}

bool IsSForm(const std::string& w, const std::set<std::string>& sourceWords) {
    if (w.size() < 2 || w.back() != 'S') return false;
    auto ends = [&](std::string_view tail) {
        // The strict > leaves at least one letter of stem. CITIES shows the order of the tests:
        // CITIE and CITI are looked up first, then CIT + Y.
        return w.size() > tail.size() && std::string_view(w).substr(w.size() - tail.size()) == tail;
    };
    // A stem that ends in S takes ES, never S alone: MOSS, PRESS and PRINCESS
    // are words of their own, not forms of MOS, PRES and PRINCES.
    if (!ends("SS") && sourceWords.count(w.substr(0, w.size() - 1))) return true;
    if (ends("ES") && sourceWords.count(w.substr(0, w.size() - 2))) return true;
    if (ends("IES") && sourceWords.count(w.substr(0, w.size() - 3) + "Y")) return true;
    return false;
}

std::string MakeWordList(const WordListSpec& spec, const std::vector<std::string>& mainSource,
                         const std::vector<std::string>& smallSource, const std::set<std::string>& exclusions) {
    std::set<std::string> stems;
    // The stems are the whole main source, before the length window and exclusions, so CATS is
    // dropped for CAT even where CAT itself is too short or excluded.
    if (spec.noSForms) stems.insert(mainSource.begin(), mainSource.end());

    std::vector<std::string> words;
    auto take = [&](const std::vector<std::string>& source, bool twoLetters) {
        for (const auto& w : source) {
            // With the rule on, each source gives only its share: the main pass skips two-letter
            // words and the small pass skips all others. With it off, only the main pass runs and
            // this test skips nothing.
            if (spec.twoLettersFromSmall && (w.size() == 2) != twoLetters) continue;
            if (w.size() < spec.minLength || w.size() > spec.maxLength) continue;
            if (!HasVowel(w) || exclusions.count(w)) continue;
            if (spec.qNeedsU && !QAlwaysWithU(w)) continue;
            if (spec.noSForms && IsSForm(w, stems)) continue;
            words.push_back(w);
        }
    };
    take(mainSource, false);
    if (spec.twoLettersFromSmall) take(smallSource, true);

    std::sort(words.begin(), words.end());
    // unique removes only neighbouring repeats, so it relies on the sort.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::string text;
    for (const auto& w : words) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace korvane::words
