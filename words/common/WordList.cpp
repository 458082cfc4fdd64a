/*
 * Reads word files into upper-case lists and answers lookups, random draws and edits on them. Text
 * passes through ReadWordFile and ParseWordLines, and through ToForm where a form or length window
 * applies. The sorted list stays in order without duplicates, which its binary search depends on;
 * the split lists keep one such list per length, while the unsorted list keeps the file's order
 * and repeats. The user list adds a path and writing back, so its load must come before a save can
 * work.
 */
#include "WordList.h"

#include <algorithm>
#include <sys/stat.h>

#include "RecordFile.h"

namespace korvane::words {

namespace {

// The newline is left out because lines are already cut there; the carriage return covers files
// with Windows line ends.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A maxLength of 0 means no upper limit, so 3 and 0 accept a word of 12 letters.
bool InWindow(std::size_t length, std::size_t minLength, std::size_t maxLength) {
    return length >= minLength && (maxLength == 0 || length <= maxLength);
}

void SortUnique(std::vector<std::string>& words) {
    std::sort(words.begin(), words.end());
    // unique drops equal neighbours only, so the sort has to come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
}

std::string JoinLines(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) {
        text += w;
        text += '\n';
    }
    return text;
}

}  // namespace

// Changes a to z and leaves other bytes alone, so the result does not depend on the locale.
std::string UpperWord(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::vector<std::string> ParseWordLines(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        if (!line.empty()) words.push_back(UpperWord(line));
        // When the last line has no newline, end is the text's size, and this step past it ends
        // the loop.
        pos = end + 1;
    }
    return words;
}

// An unreadable file gives no value, an empty file gives an empty list; the load methods rely on
// that difference.
std::optional<std::vector<std::string>> ReadWordFile(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return ParseWordLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Tells whether something is at the path, not whether it can be read. The user list uses this to
// tell a missing file from an unreadable one.
bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string CollapseQU(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        out += word[i];
        // Skips the one U behind a Q, so QUIZ becomes QIZ. A Q without a U stays as it is.
        if ((word[i] == 'Q' || word[i] == 'q') && i + 1 < word.size() && (word[i + 1] == 'U' || word[i + 1] == 'u'))
            ++i;
    }
    return out;
}

// Undoes CollapseQU for words in which each Q had its U: QIZ becomes QUIZ again, the U taking the
// case of the Q.
std::string ExpandQU(std::string_view word) {
    std::string out;
    out.reserve(word.size() + 2);
    for (char c : word) {
        out += c;
        if (c == 'Q') out += 'U';
        else if (c == 'q') out += 'u';
    }
    return out;
}

// Measures a collapsed word as it is spelled, a Q counting for two letters: QIZ gives 4.
int CubeWordLength(std::string_view word) {
    int n = static_cast<int>(word.size());
    for (char c : word)
        if (c == 'Q' || c == 'q') ++n;
    return n;
}

// A Q at the very end fails too: QUIT passes, IRAQ does not. The size test comes first so that the
// next letter is read only if there is one.
bool EveryQHasU(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((word[i] == 'Q' || word[i] == 'q') && (i + 1 >= word.size() || (word[i + 1] != 'U' && word[i + 1] != 'u')))
            return false;
    return true;
}

std::vector<std::string> ToForm(std::vector<std::string> words, WordForm form, std::size_t minLength,
                                std::size_t maxLength) {
    std::vector<std::string> out;
    out.reserve(words.size());
    for (auto& w : words) {
        // The window applies to the spelled word before collapsing, so QUIZ meets a minimum of 4
        // although it is stored as QIZ.
        if (!InWindow(w.size(), minLength, maxLength)) continue;
        if (form == WordForm::Cube) {
            // Such a word could not be restored: QAT would come back from ExpandQU as QUAT.
            if (!EveryQHasU(w)) continue;
            out.push_back(CollapseQU(w));
        } else {
            out.push_back(std::move(w));
        }
    }
    return out;
}

// ---------------------------------------------------------------- sorted

SortedWordList::SortedWordList(std::size_t sentinelLength) : sentinel_(sentinelLength, 'Z') {}

void SortedWordList::assign(std::vector<std::string> words, std::size_t minLength, std::size_t maxLength) {
    words_.clear();
    words_.reserve(words.size());
    for (auto& w : words)
        if (!w.empty() && InWindow(w.size(), minLength, maxLength)) words_.push_back(UpperWord(w));
    SortUnique(words_);
}

bool SortedWordList::load(const std::string& path, WordForm form, std::size_t minLength, std::size_t maxLength) {
    // Cleared before reading, so a failed load leaves an empty list and not the previous words.
    words_.clear();
    auto words = ReadWordFile(path);
    if (!words) return false;
    // No window is passed on: a second check would measure QIZ as 3 letters.
    assign(ToForm(std::move(*words), form, minLength, maxLength));
    return true;
}

// Expects upper case, which the callers here supply. When the word is absent, index is the place
// where it belongs: BAT in APPLE, CAT gives 1.
Lookup SortedWordList::find(std::string_view word) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), word,
                               [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
    Lookup r;
    r.index = static_cast<std::size_t>(it - words_.begin());
    r.found = it != words_.end() && std::string_view(*it) == word;
    return r;
}

// Past the end this gives a run of Z's, so a caller may step beyond the last word without a bounds
// check.
const std::string& SortedWordList::entry(std::size_t index) const {
    return index < words_.size() ? words_[index] : sentinel_;
}

bool SortedWordList::entryStartsWith(std::size_t index, std::string_view prefix) const {
    if (index >= words_.size()) return false;
    const std::string& e = words_[index];
    return e.size() >= prefix.size() && std::string_view(e).substr(0, prefix.size()) == prefix;
}

bool SortedWordList::insert(std::string_view word) {
    std::string w = UpperWord(word);
    if (w.empty()) return false;
    Lookup r = find(w);
    if (r.found) return false;
    // Inserting at the place find returned keeps the order without a new sort.
    words_.insert(words_.begin() + static_cast<std::ptrdiff_t>(r.index), std::move(w));
    return true;
}

bool SortedWordList::remove(std::string_view word) {
    Lookup r = find(UpperWord(word));
    if (!r.found) return false;
    words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(r.index));
    return true;
}

std::optional<std::string> SortedWordList::randomWord(Random& rng) const {
    // Also keeps an empty range from reaching the random generator.
    if (words_.empty()) return std::nullopt;
    return words_[static_cast<std::size_t>(rng.below(static_cast<int>(words_.size())))];
}

// ---------------------------------------------------------- split by length

LengthSplitWordLists::LengthSplitWordLists(std::size_t minLength, std::size_t maxLength)
    : min_(minLength), max_(maxLength), lists_(maxLength >= minLength ? maxLength - minLength + 1 : 0) {}

void LengthSplitWordLists::assign(const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> byLength(lists_.size());
    for (const auto& w : words)
        if (w.size() >= min_ && w.size() <= max_) byLength[w.size() - min_].push_back(w);
    for (std::size_t i = 0; i < lists_.size(); ++i) lists_[i].assign(std::move(byLength[i]));
}

bool LengthSplitWordLists::load(const std::string& path) {
    auto words = ReadWordFile(path);
    if (!words) {
        // Empties all the lengths, so no words of an earlier file remain after a failure.
        assign({});
        return false;
    }
    assign(*words);
    return true;
}

const SortedWordList& LengthSplitWordLists::list(std::size_t length) const {
    // A length outside the range gets a shared empty list, so contains simply answers false.
    if (length < min_ || length > max_) return none_;
    return lists_[length - min_];
}

bool LengthSplitWordLists::contains(std::string_view word) const {
    return list(word.size()).contains(UpperWord(word));
}

std::size_t LengthSplitWordLists::totalSize() const {
    std::size_t n = 0;
    for (const auto& l : lists_) n += l.size();
    return n;
}

// ---------------------------------------------------------------- unsorted

bool UnsortedWordList::load(const std::string& path) {
    auto words = ReadWordFile(path);
    words_ = words ? std::move(*words) : std::vector<std::string>{};
    return words.has_value();
}

// Walks the whole list, as there is no order to search by.
bool UnsortedWordList::contains(std::string_view word) const {
    std::string w = UpperWord(word);
    return std::find(words_.begin(), words_.end(), w) != words_.end();
}

std::optional<std::string> UnsortedWordList::randomWord(Random& rng) const {
    if (words_.empty()) return std::nullopt;
    return words_[static_cast<std::size_t>(rng.below(static_cast<int>(words_.size())))];
}

std::optional<std::string> UnsortedWordList::randomWordOfLength(Random& rng, std::size_t length,
                                                                int maxDraws) const {
    if (words_.empty()) return std::nullopt;
    // Random draws come first and spare a full scan when the length is common. If they all miss,
    // the scan below collects every fitting position and draws among those, so a rare length is
    // still found.
    for (int i = 0; i < maxDraws; ++i) {
        const std::string& w = words_[static_cast<std::size_t>(rng.below(static_cast<int>(words_.size())))];
        if (w.size() == length) return w;
    }
    std::vector<std::size_t> fits;
    for (std::size_t i = 0; i < words_.size(); ++i)
        if (words_[i].size() == length) fits.push_back(i);
    if (fits.empty()) return std::nullopt;
    return words_[fits[static_cast<std::size_t>(rng.below(static_cast<int>(fits.size())))]];
}

// -------------------------------------------------------------- user list

UserWordList::UserWordList(std::size_t sentinelLength, WordForm form, std::size_t minLength, std::size_t maxLength)
    : list_(sentinelLength), form_(form), min_(minLength), max_(maxLength) {}

UserWordList::LoadResult UserWordList::load(const std::string& path) {
    // Stored even when reading fails, so a later save knows where to write.
    path_ = path;
    readFailed_ = false;
    list_.assign({});
    auto words = ReadWordFile(path);
    if (words) {
        list_.assign(ToForm(std::move(*words), form_, min_, max_));
        return LoadResult::Loaded;
    }
    if (!PathExists(path)) return LoadResult::Missing;
    // Makes save hold back until the words on disk have been merged or the file is gone.
    readFailed_ = true;
    return LoadResult::Unreadable;
}

std::size_t UserWordList::removeWordsIn(const SortedWordList& main) {
    // The words to keep are gathered apart, because the list cannot be changed while it is being
    // walked.
    std::vector<std::string> keep;
    std::size_t removed = 0;
    for (const auto& w : list_.words()) {
        if (main.contains(w)) ++removed;
        else keep.push_back(w);
    }
    if (removed > 0) list_.assign(std::move(keep));
    return removed;
}

WriteResult UserWordList::save() {
    if (path_.empty()) return false;
    if (readFailed_) {
        // The file could not be read: write only once its words are safe.
        if (auto words = ReadWordFile(path_)) {
            // Joins the words on disk with those added meanwhile; insert ignores the ones present
            // in both.
            for (auto& w : ToForm(std::move(*words), form_, min_, max_)) list_.insert(w);
            readFailed_ = false;
        } else if (PathExists(path_)) {
            // Still there but unreadable: writing now would replace words that were not loaded.
            return false;
        } else {
            readFailed_ = false;
        }
    }
    std::vector<std::string> written;
    written.reserve(list_.size());
    // The U is put back because the next load drops cube words whose Q has none.
    for (const auto& w : list_.words()) written.push_back(form_ == WordForm::Cube ? ExpandQU(w) : w);
    const std::string text = JoinLines(written);
    return WriteFileAtomic(path_, text.data(), text.size());
}

UserWordList::LoadResult UserWordList::loadAtStart(const std::string& path, const SortedWordList& main) {
    LoadResult r = load(path);
    // main must hold its words in the same form as this list, or QIZ and QUIZ would not match.
    removeWordsIn(main);
    // Only words the main list has are dropped: a file that cannot be
    // rewritten now keeps them, and loses nothing.
    if (r != LoadResult::Unreadable) static_cast<void>(save());
    return r;
}

UserWordList::AddResult UserWordList::add(std::string_view word) {
    std::string w = UpperWord(word);
    while (!w.empty() && IsBlank(w.back())) w.pop_back();
    if (w.empty()) return AddResult::Empty;
    if (form_ == WordForm::Cube) {
        // Checked before collapsing, which removes the very U it looks for.
        if (!EveryQHasU(w)) return AddResult::Unfit;
        w = CollapseQU(w);
    }
    if (!list_.insert(w)) return AddResult::AlreadyThere;
    // When writing fails the word stays in the list, so a later successful save still includes it.
    return save() ? AddResult::Added : AddResult::AddedNotSaved;
}

}  // namespace korvane::words
