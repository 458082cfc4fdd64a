/*
 * Plays the computer's side of the letter game against a private dictionary cut from the full word
 * list. A turn starts in StartComputerTurn, which reads the board and decides between claiming, a
 * full board and playing on; ComputerPlayLetter then writes a letter into the game record or turns
 * to a challenge. To choose, it narrows the dictionary to possible_, then test_, and uses control_
 * to weed test_, so these lists are scratch space that later calls overwrite.
 * BuildComputerDictionary has to run first, since an empty dictionary leaves no move on an empty
 * board.
 */
#include "ComputerPlayer.h"

#include <algorithm>
#include <unordered_set>

namespace korvane::lettercraft {

void ComputerPlayer::Enter(const char* routine) {
    if (trace_->enabled()) trace_->Line(std::string("Entering ") + routine);
}

// An exit number of 0, the default, is left out of the line; routines with several ways out pass 1
// or more so the log shows which one was taken.
void ComputerPlayer::Leave(const char* routine, int exit) {
    if (!trace_->enabled()) return;
    std::string line = std::string("Leaving ") + routine;
    if (exit > 0) line += " [" + std::to_string(exit) + "]";
    trace_->Line(line);
}

void ComputerPlayer::Show(DebugList list, const std::vector<std::string>& words, bool counted) {
    if (trace_->enabled()) trace_->ListShown(list, words, counted);
}

// The list must not be empty. A one-entry list draws no random number, and the result is a
// reference into the list, so it lasts only until that list changes.
const std::string& ComputerPlayer::RandomEntry(const std::vector<std::string>& list) {
    if (list.size() == 1) return list.front();
    return list[static_cast<std::size_t>(rng_.below(static_cast<int>(list.size())))];
}

void ComputerPlayer::BuildComputerDictionary(const words::SortedWordList& full, int skill) {
    Enter("BuildComputerDictionary");
    dictionary_.clear();
    const std::size_t skip = static_cast<std::size_t>(rng_.below(3));
    const auto& all = full.words();
    // The index counts from the start of the full list, not from the skip: Beginner with skip 1
    // takes 2, 4, 6, and Intermediate drops 30, 60 and so on wherever it began. Words are appended
    // in list order, which the binary search in Knows depends on.
    for (std::size_t i = skip; i < all.size(); ++i) {
        bool take = false;
        switch (skill) {
            case skBeginner: take = i % 2 == 0; break;
            case skIntermediate: take = i % 30 != 0; break;
            case skAdvanced: take = i % 50 != 0; break;
            default: break;
        }
        if (take) dictionary_.push_back(all[i]);
    }
    Leave("BuildComputerDictionary");
}

bool ComputerPlayer::Knows(std::string_view word) const {
    return std::binary_search(dictionary_.begin(), dictionary_.end(), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

// Claiming is tested before the full board, so a known word that fills the board is still claimed.
// Nothing in the game record changes here.
TurnStart ComputerPlayer::StartComputerTurn(const TGameRecord& g) {
    Enter("StartComputerTurn");
    const std::string f = GetPartialWord(g.Board);
    TurnStart r = TurnStart::PlayLetter;
    if (static_cast<int>(f.size()) >= kMinimumWord && Knows(f))
        r = TurnStart::Claim;
    else if (BoardIsFull(g.Board))
        r = TurnStart::BoardFull;
    Leave("StartComputerTurn");
    return r;
}

ComputerMove ComputerPlayer::ComputerPlayLetter(TGameRecord& g) {
    Enter("ComputerPlayLetter");
    ComputerMove m;
    const std::string f = GetPartialWord(g.Board);
    const auto [l, r] = FindPartialWordEnds(g.Board);
    if (f.empty()) {
        // A word the computer knows, with one of its letters where the
        // whole word would fit.
        if (dictionary_.empty()) {
            Leave("ComputerPlayLetter", 1);
            return m;
        }
        const std::string& w = RandomEntry(dictionary_);
        const int len = static_cast<int>(w.size());
        const int k = rng_.below(len) + 1;
        // k is the letter's place in the word, counted from 1, and the random part shifts the
        // whole word right. For 5 letters and k = 3 the shift is 0 to 10, so the letter lands on 3
        // to 13 and the word ends by square 15.
        m.square = k + rng_.below(16 - len);
        m.letter = w[static_cast<std::size_t>(k - 1)];
        m.kind = ComputerMove::Letter;
        g.setSquare(m.square, m.letter);
        g.ActiveSquare = m.square;
        Leave("ComputerPlayLetter", 1);
        return m;
    }
    ExtractPossibleWords(g, f);
    // No known word holds the letters where they stand, so the opponent is challenged. The word in
    // mind is emptied because the opponent's answer is typed into it.
    if (possible_.empty()) {
        g.WordInMind.clear();
        m.kind = ComputerMove::Challenge;
        Leave("ComputerPlayLetter", 2);
        return m;
    }
    ExtractFixedTestWords(f.size() + 1);
    std::string target;
    // These words are one letter longer than the partial word, so this play completes one. From
    // three letters on that is preferred to any longer plan.
    if (f.size() >= 3 && !test_.empty()) {
        target = RandomEntry(test_);
        // The target has one extra letter, so the partial word starts at index 0 or 1. LAY in PLAY
        // is found at 1 and P goes to the left; LAY in LAYS is found at 0 and S goes to the right.
        if (target.find(f) == 1) {
            m.letter = target.front();
            m.square = l - 1;
        } else {
            m.letter = target.back();
            m.square = r + 1;
        }
    } else {
        target = g.SkillLevel == skBeginner ? RandomEntry(possible_) : FindWordOfAppropriateLength(f, g.SkillLevel);
        std::tie(m.letter, m.square) = WorkOutWhichLetterToPlay(g, f, target);
    }
    m.kind = ComputerMove::Letter;
    m.towardTarget = true;
    m.target = target;
    g.setSquare(m.square, m.letter);
    g.ActiveSquare = m.square;
    g.WordInMind = target.substr(0, kBoardSize);
    // Read again because the board has just gained a letter; the claim concerns the new word, not
    // f.
    const std::string now = GetPartialWord(g.Board);
    m.claim = static_cast<int>(now.size()) >= kMinimumWord && Knows(now);
    Leave("ComputerPlayLetter", 3);
    return m;
}

// Below Advanced the target stored by the last ComputerPlayLetter stays as the answer. At Advanced
// it is replaced by the longest fitting word, which may differ from the target.
void ComputerPlayer::AnswerChallenge(TGameRecord& g) {
    if (g.SkillLevel == skAdvanced) g.WordInMind = FindLongestPossibleWord(g, GetPartialWord(g.Board));
}

void ComputerPlayer::ExtractPossibleWords(const TGameRecord& g, const std::string& partial) {
    Enter("ExtractPossibleWords");
    possible_.clear();
    const int s = FindPartialWordEnds(g.Board).first;
    if (s > 0 && !partial.empty()) {
        for (const auto& w : dictionary_) {
            const auto at = w.find(partial);
            if (at == std::string::npos) continue;
            // WordFitsOnBoard with the first occurrence only.
            const int p = static_cast<int>(at) + 1;
            // The word would cover squares s - p + 1 to s - p + its length. AT starting on square
            // 2 rules out BOAT (p = 3, start 0); on square 3 BOAT covers 1 to 4 and fits.
            if (s - p + 1 >= 1 && s - p + static_cast<int>(w.size()) <= kBoardSize) possible_.push_back(w);
        }
    }
    Show(DebugList::Possible, possible_);
    Leave("ExtractPossibleWords");
}

void ComputerPlayer::ExtractFixedTestWords(std::size_t length) {
    Enter("ExtractFixedTestWords");
    test_.clear();
    for (const auto& w : possible_)
        if (w.size() == length) test_.push_back(w);
    Show(DebugList::Test, test_);
    Leave("ExtractFixedTestWords");
}

// Called with the partial length plus 3, this picks words the computer itself would finish if both
// sides played toward them: it adds letters 1 and 3, the opponent letter 2. Advanced also takes
// lengths 2, 4 or more beyond that, which keep the same turn order; Beginner gets an empty list.
void ComputerPlayer::ExtractTestWords(std::size_t length, int skill) {
    Enter("ExtractTestWords");
    test_.clear();
    for (const auto& w : possible_) {
        if (skill == skAdvanced ? w.size() >= length && w.size() % 2 == length % 2
                                : skill == skIntermediate && w.size() == length)
            test_.push_back(w);
    }
    Show(DebugList::Test, test_);
    Leave("ExtractTestWords");
}

void ComputerPlayer::ExtractControlWords(std::size_t length) {
    Enter("ExtractControlWords");
    control_.clear();
    for (const auto& w : possible_)
        if (w.size() == length) control_.push_back(w);
    Show(DebugList::Control, control_);
    Leave("ExtractControlWords");
}

// Control words are two letters longer than the partial word, so the opponent could finish one
// right after the computer's letter. If CARD is the only one, the forms are CARD, CAR and ARD;
// CARDS and GUARD go, SHARE stays.
void ComputerPlayer::RemoveTestWords(std::size_t partialLength) {
    Enter("RemoveTestWords");
    ExtractControlWords(partialLength + 2);
    // A test word goes when a control word, or a control word less its
    // first or last letter, lies anywhere in it. Whether a word goes never
    // depends on the others, so one pass over the test words serves; the
    // three forms of every control word are looked up by their lengths.
    std::unordered_set<std::string_view> forms;
    std::vector<std::size_t> lengths;
    for (const auto& c : control_) {
        const std::string_view v(c);
        forms.insert(v);
        if (!v.empty()) {
            forms.insert(v.substr(0, v.size() - 1));
            forms.insert(v.substr(1));
        }
    }
    for (std::string_view f : forms)
        if (std::find(lengths.begin(), lengths.end(), f.size()) == lengths.end()) lengths.push_back(f.size());
    auto holdsControl = [&](const std::string& t) {
        const std::string_view v(t);
        for (std::size_t len : lengths)
            for (std::size_t i = 0; i + len <= v.size(); ++i)
                if (forms.count(v.substr(i, len))) return true;
        return false;
    };
    if (!forms.empty()) test_.erase(std::remove_if(test_.begin(), test_.end(), holdsControl), test_.end());
    // The count label is left alone here; FindWordOfAppropriateLength sets it through
    // TestCountShown.
    Show(DebugList::Test, test_, false);
    Leave("RemoveTestWords");
}

// Falls back to a random possible word when the wanted length exceeds the board, when no word has
// that length, or when the removal empties the list. The result is empty only if possible_ is
// empty too.
std::string ComputerPlayer::FindWordOfAppropriateLength(const std::string& partial, int skill) {
    Enter("FindWordOfAppropriateLength");
    const std::size_t k = partial.size() + 3;
    if (k > static_cast<std::size_t>(kBoardSize)) {
        std::string w = possible_.empty() ? std::string() : RandomEntry(possible_);
        Leave("FindWordOfAppropriateLength", 1);
        return w;
    }
    if (trace_->enabled()) trace_->Line("Top of while sLen in FindWordOfAppropriateLength");
    ExtractTestWords(k, skill);
    if (test_.empty()) {
        std::string w = possible_.empty() ? std::string() : RandomEntry(possible_);
        Leave("FindWordOfAppropriateLength", 4);
        return w;
    }
    if (skill == skIntermediate || skill == skAdvanced) {
        RemoveTestWords(partial.size());
        if (trace_->enabled()) trace_->TestCountShown(test_.size());
    }
    if (test_.empty()) {
        std::string w = possible_.empty() ? std::string() : RandomEntry(possible_);
        Leave("FindWordOfAppropriateLength", 2);
        return w;
    }
    std::string w = RandomEntry(test_);
    Leave("FindWordOfAppropriateLength", 3);
    return w;
}

// The target must contain the partial word and be longer. For EAR in HEARTS, p is 2 and both sides
// are open: T goes right or H goes left, by chance unless the word already touches an edge of the
// board.
std::pair<char, int> ComputerPlayer::WorkOutWhichLetterToPlay(const TGameRecord& g, const std::string& partial,
                                                              const std::string& target) {
    Enter("WorkOutWhichLetterToPlay");
    const auto [l, r] = FindPartialWordEnds(g.Board);
    const int n = static_cast<int>(partial.size());
    const int p = static_cast<int>(target.find(partial)) + 1;
    const int len = static_cast<int>(target.size());
    auto at = [&](int i) { return target[static_cast<std::size_t>(i - 1)]; };
    std::pair<char, int> out;
    if (p == 1) {
        out = {at(n + 1), r + 1};
    } else if (p == len - n + 1) {
        out = {at(p - 1), l - 1};
    } else {
        bool right;
        if (l == 1) right = true;
        else if (r == kBoardSize) right = false;
        else right = rng_.below(100) % 2 == 1;
        out = right ? std::pair<char, int>{at(p + n), r + 1} : std::pair<char, int>{at(p - 1), l - 1};
    }
    Leave("WorkOutWhichLetterToPlay");
    return out;
}

std::string ComputerPlayer::FindLongestPossibleWord(const TGameRecord& g, const std::string& partial) {
    Enter("FindLongestPossibleWord");
    ExtractPossibleWords(g, partial);
    std::string best;
    for (const auto& w : possible_)
        if (w.size() > best.size()) best = w;
    Leave("FindLongestPossibleWord");
    return best;
}

}  // namespace korvane::lettercraft
