/*
 * Turns a dictionary file into three forms: one sorted list for IsWord, a list per first capital
 * letter, and a fragment tree built from those lists. LoadDictionary cuts the bytes into lines and
 * hands them to LoadWords, which sorts, drops duplicates, fills the letter lists and builds the
 * tree last. CompareText gives the one order that sorting, duplicate removal and the binary search
 * share, so a change to it reaches all three.
 */
#include "WordLists.h"

#include <algorithm>
#include <utility>

#include "RecordFile.h"

namespace tileboard {

namespace {

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

bool LessText(const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }

// LetterList returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::string> kNoWords;

}  // namespace

// Bytes compare unsigned after upper-casing, and when one text runs out the shorter comes first:
// "CAT" is below "cats", which is below "CB".
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void TFragmentTree::Clear() { nodes_.assign(1, Node{}); }

// Each queue entry pairs a node with the range of sorted keys that share its letters. For "AB" and
// "AT" the root is node 0, A is 1, B and T are 2 and 3; Child reaches T as first (2) plus the one
// mask bit below T.
void TFragmentTree::Build(const std::array<std::vector<std::string>, 26>& letterLists) {
    // Each entry in upper case, cut at its first character outside "A" to
    // "Z": no fragment of board letters can follow it further, but the cut
    // part still tells that some entry begins with it.
    std::vector<std::pair<std::string, bool>> keys;
    for (const auto& list : letterLists) {
        for (const auto& entry : list) {
            std::string key;
            bool whole = true;
            for (char ch : entry) {
                const unsigned char u = Upper(static_cast<unsigned char>(ch));
                if (u < 'A' || u > 'Z') { whole = false; break; }
                key.push_back(static_cast<char>(u));
            }
            keys.emplace_back(std::move(key), whole);
        }
    }
    // Sorting puts keys with a common beginning side by side and a key before its own extensions;
    // both inner loops below count on this.
    std::sort(keys.begin(), keys.end());

    Clear();
    struct Pending { std::uint32_t node; std::size_t lo, hi, depth; };
    std::vector<Pending> queue;
    queue.push_back({Root, 0, keys.size(), 0});
    // Breadth first, so that the children of every node lie side by side.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        // Copied, because the push_back below may move the queue's storage.
        const Pending p = queue[head];
        std::size_t i = p.lo;
        while (i < p.hi && keys[i].first.size() == p.depth) {
            // A cut entry sets no mark: "CAN'T" leads to the node for CAN without making CAN a
            // word.
            if (keys[i].second) nodes_[p.node].word = true;
            ++i;
        }
        nodes_[p.node].first = static_cast<std::uint32_t>(nodes_.size());
        while (i < p.hi) {
            const char letter = keys[i].first[p.depth];
            std::size_t j = i;
            while (j < p.hi && keys[j].first[p.depth] == letter) ++j;
            nodes_[p.node].children |= 1u << (letter - 'A');
            const auto child = static_cast<std::uint32_t>(nodes_.size());
            nodes_.push_back(Node{});
            queue.push_back({child, i, j, p.depth + 1});
            i = j;
        }
    }
}

void TWordLists::Clear() {
    wordList_.clear();
    for (auto& list : letterLists_) list.clear();
    tree_.Clear();
}

bool TWordLists::LoadDictionary(const std::string& path) {
    Clear();
    const auto bytes = korvane::ReadWholeFile(path);
    if (!bytes) return false;
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t b : *bytes) {
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is emptied before reuse.
            line.clear();
        } else {
            line.push_back(static_cast<char>(b));
        }
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    LoadWords(lines);
    return true;
}

void TWordLists::LoadWords(const std::vector<std::string>& lines) {
    Clear();
    wordList_.reserve(lines.size());
    for (const auto& l : lines)
        if (!l.empty()) wordList_.push_back(l);
    // Sorted regardless of case; of equal words the first line is kept.
    std::stable_sort(wordList_.begin(), wordList_.end(), LessText);
    wordList_.erase(std::unique(wordList_.begin(), wordList_.end(),
                                [](const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }),
                    wordList_.end());
    // Only lines beginning with "A" to "Z" go into the letter lists.
    for (const auto& w : wordList_)
        if (w[0] >= 'A' && w[0] <= 'Z') letterLists_[w[0] - 'A'].push_back(w);
    tree_.Build(letterLists_);
}

bool TWordLists::IsWord(std::string_view word) const {
    // The search gives the first word not below the one asked for, which may be a later one: "DOG"
    // among "CAT" and "EEL" finds "EEL", hence the second comparison.
    auto it = std::lower_bound(wordList_.begin(), wordList_.end(), word,
                               [](const std::string& a, std::string_view b) { return CompareText(a, b) < 0; });
    return it != wordList_.end() && CompareText(*it, word) == 0;
}

const std::vector<std::string>& TWordLists::LetterList(char letter) const {
    if (letter < 'A' || letter > 'Z') return kNoWords;
    return letterLists_[letter - 'A'];
}

}  // namespace tileboard
