// The word lists of the tile-board game: every word of the dictionary file,
// sorted with duplicates dropped and searched regardless of case, and one
// list per first letter "A" to "Z" for the computer player's lookups.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tileboard {

// A prefix tree over the letter lists, so that the computer player can follow
// a fragment letter by letter. A node exists exactly when some entry of the
// letter lists begins with its letters (regardless of case).
class TFragmentTree {
public:
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    static constexpr std::uint32_t Root = 0;

    void Build(const std::array<std::vector<std::string>, 26>& letterLists);
    void Clear();

    // The node of `node`'s letters followed by `letter` (0 = "A"), or None.
    std::uint32_t Child(std::uint32_t node, int letter) const {
        const Node& n = nodes_[node];
        const std::uint32_t bit = 1u << letter;
        if (!(n.children & bit)) return None;
        return n.first + static_cast<std::uint32_t>(__builtin_popcount(n.children & (bit - 1)));
    }
    std::uint32_t ChildMask(std::uint32_t node) const { return nodes_[node].children; }
    // True when an entry equals the node's letters.
    bool IsWord(std::uint32_t node) const { return nodes_[node].word; }
    std::size_t NodeCount() const { return nodes_.size(); }

private:
    struct Node {
        std::uint32_t children = 0;  // bit per letter
        std::uint32_t first = 0;     // index of the first child; children lie side by side
        bool word = false;
    };
    std::vector<Node> nodes_{Node{}};
};

class TWordLists {
public:
    // Replaces both lists from a file of one word a line. False, with both
    // lists empty, when the file cannot be read.
    bool LoadDictionary(const std::string& path);
    // The same from lines already in memory.
    void LoadWords(const std::vector<std::string>& lines);
    void Clear();

    bool IsWord(std::string_view word) const;

    const std::vector<std::string>& WordList() const { return wordList_; }
    // The words beginning with `letter` ("A" to "Z"); empty for anything else.
    const std::vector<std::string>& LetterList(char letter) const;
    const TFragmentTree& Fragments() const { return tree_; }

private:
    std::vector<std::string> wordList_;
    std::array<std::vector<std::string>, 26> letterLists_;
    TFragmentTree tree_;
};

// Letters compared regardless of case: <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);

}  // namespace tileboard
