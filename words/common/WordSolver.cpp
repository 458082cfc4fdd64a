/*
 * Lists the words that a puzzle's letters can spell, by depth-first search under one of three rule
 * sets. FindAllWords resets the search state, upper-cases the letters and starts SearchWords at
 * each position. SearchWords adds its letter to current_, looks the string up, reports a hit
 * through AddFoundWord, and recurses until no list entry begins with the string. used_ and
 * current_ are shared by the whole recursion, so each call has to undo its own change before it
 * returns.
 */
#include "WordSolver.h"

#include <algorithm>

namespace korvane::words {

const SolverRules kCubewordsRules{16, true, 3, true, 16, true, false, true, true, 17, 17};
const SolverRules kNinewordsRules{9, false, 4, false, 9, true, true, false, false, 9, 17};
const SolverRules kLetterdropRules{6, false, 3, false, 6, false, false, false, false, 9, 0};

bool WordFinder::FindAllWords(std::string_view letters, std::vector<std::string>& result) {
    result.clear();
    result_ = &result;
    seen_.clear();
    current_.clear();
    used_.fill(false);
    if (main_ == nullptr || letters.size() != static_cast<std::size_t>(rules_.positions)) return false;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        char c = letters[i];
        letters_[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    centre_ = rules_.needsCentreLetter ? letters_[4] : 0;
    if (rules_.grid) {
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) SearchCell(row, column);
    } else {
        for (int i = 0; i < rules_.positions; ++i) SearchWords(i);
    }
    if (rules_.sortedResult) std::sort(result.begin(), result.end());
    result_ = nullptr;
    return true;
}

bool WordFinder::FindAllWords(const std::array<std::array<char, 4>, 4>& grid, std::vector<std::string>& result) {
    std::string letters;
    for (const auto& row : grid)
        for (char c : row) letters += c;
    return FindAllWords(letters, result);
}

bool WordFinder::ContainsTargetLetter(std::string_view word) const {
    return word.find(centre_) != std::string_view::npos;
}

bool WordFinder::LongEnoughForLookup() const {
    std::size_t n = current_.size();
    // With a minimum of 3, the two cubes A and Q count as 1 + 1 + 1 = 3, so they are looked up
    // already, standing for AQU.
    if (rules_.qCountsTwice) n += static_cast<std::size_t>(std::count(current_.begin(), current_.end(), 'Q'));
    return n >= rules_.minLength;
}

void WordFinder::SearchCell(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) return;
    SearchWords(row * 4 + column);
}

void WordFinder::SearchWords(int position) {
    if (position < 0 || position >= rules_.positions) return;
    const auto p = static_cast<std::size_t>(position);
    if (used_[p]) return;
    used_[p] = true;
    current_ += letters_[p];
    bool stop = false;

    if (LongEnoughForLookup()) {
        const Lookup inMain = main_->find(current_);
        const bool useUser = rules_.searchUserList && user_ != nullptr;
        Lookup inUser;
        if (!inMain.found && useUser) inUser = user_->find(current_);
        // A hit does not end the branch, because a longer word may begin with this one. On a miss
        // in both lists, inUser has been filled whenever useUser is true, so its index can be used
        // for the prefix test.
        if (inMain.found || inUser.found) {
            if (!rules_.needsCentreLetter || ContainsTargetLetter(current_)) AddFoundWord(current_);
        } else if (!main_->entryStartsWith(inMain.index, current_) &&
                   !(useUser && user_->entryStartsWith(inUser.index, current_))) {
            stop = true;
        }
    }

    if (!stop && current_.size() < rules_.maxLength) {
        if (rules_.grid) {
            const int row = position / 4, column = position % 4;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    if (dc != 0 || dr != 0) SearchCell(row + dr, column + dc);
        } else {
            for (int i = 0; i < rules_.positions; ++i) SearchWords(i);
        }
    }

    used_[p] = false;
    current_.pop_back();
}

void WordFinder::AddFoundWord(const std::string& word) {
    std::string w = rules_.writeQU ? ExpandQU(word) : word;
    // Equal letters at different positions spell the same word along several paths; seen_ lets the
    // first one through and keeps the order of discovery.
    if (seen_.insert(w).second) result_->push_back(std::move(w));
}

}  // namespace korvane::words
