// The grid's dictionary, the pattern and anagram searches, writing words
// into the grid, emptying the current word and checking the solution.
#include <array>

#include "GridText.h"
#include "RecordFile.h"
#include "XWordGrid.h"

namespace xword {

// Keeps the list of upper-case dictionary lines in step with its file, searches it, and fills or
// empties the squares of the current word. A suggestion starts in SuggestWord: the squares become
// FPattern, FindMatches collects the lines that fit, the view picks one, and the pick goes into
// the solution or the player's grid, depending on the mode. The word methods share
// FarrCurrentWord, FCurrentWordLength and FCurrentDirection, so a word must be selected before
// they have anything to work on. Additions reach the file first and the list second.
void TXWordGrid::SetDictionaryName(const std::string& name) {
    FDictionaryName = name;
    // An empty name returns before the list is cleared: words already loaded can still be
    // searched, while adding and deleting, which need a name, answer false.
    if (name.empty()) return;
    FDictionary.clear();
    const auto text = ReadSmallFile(name, 64u << 20);
    // The list was emptied before the read, so after a failed load it stays empty although the
    // name is kept.
    if (!text) {
        Message("Cannot load dictionary '" + name + "'", TMessageKind::Error);
        return;
    }
    for (auto& line : SplitLines(*text)) FDictionary.push_back(UpperCaseLatin1(line));
}

// The word must come condensed and in upper case, as the callers in this file pass it, because the
// items are stored in upper case and only the item is condensed here.
bool TXWordGrid::WordIsInDictionary(const std::string& word) const {
    if (word.empty()) return false;
    for (const auto& item : FDictionary)
        if (!item.empty() && item[0] == word[0] && item.size() >= word.size() && Condensed(item) == word) return true;
    return false;
}

namespace {
// A dictionary item is one line of words: a control character (a line
// break above all) has no place in it.
bool HoldsControl(const std::string& text) {
    for (char c : text) {
        // Plain char may be signed. Byte 0xE9 would then be -23, fall below 0x20, and make an
        // accented Latin-1 letter count as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

// Appends one line to the dictionary file; a file whose last line has no
// line end gets one first, so the new word never joins that line.
korvane::WriteResult AppendDictionaryLine(const std::string& path, const std::string& word) {
    // The text is taken from the file and not from FDictionary, so the lines already there are
    // written back as they stand.
    auto old = ReadSmallFile(path, 64u << 20);
    if (!old) return false;  // a missing or unreadable file is not created
    std::string text = *old;
    // A file holding CAT without a line end becomes CAT, line end, DOG, line end. An empty file
    // gets no blank first line.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += word + "\r\n";
    return korvane::WriteFileAtomic(path, text.data(), text.size());
}
}  // namespace

// The silent way to add a word: every refusal is a plain false. Duplicates are judged by the
// condensed form, but the line stored is the upper-case text as given.
bool TXWordGrid::AddWordToDictionary(const std::string& word) {
    if (FDictionaryName.empty()) return false;
    const std::string upper = UpperCaseLatin1(word);
    const std::string key = Condensed(upper);
    if (key.empty() || HoldsControl(upper) || WordIsInDictionary(key)) return false;
    // The file comes first, so a failed write leaves the list in memory without a word the file
    // lacks.
    if (!AppendDictionaryLine(FDictionaryName, upper)) return false;
    FDictionary.push_back(upper);
    return true;
}

// With formatPrompt the user's callback may reshape the phrase before it is stored, and a
// duplicate is refused silently. Without it, a duplicate is reported by a message.
bool TXWordGrid::AddWordToDictionary(const std::string& word, bool formatPrompt) {
    if (FDictionaryName.empty()) return false;
    std::string upper = UpperCaseLatin1(word);
    const std::string key = Condensed(upper);
    if (key.empty() || HoldsControl(upper)) return false;
    if (WordIsInDictionary(key)) {
        if (!formatPrompt) Message("The word is already in the dictionary.", TMessageKind::Information);
        return false;
    }
    // With no callback installed the word is added just as it was given.
    if (formatPrompt && OnPhrasePrompt) {
        if (!OnPhrasePrompt(upper)) return false;
        // The callback may have changed the text, so upper-casing and the tests for empty text and
        // control characters are repeated on what came back.
        upper = UpperCaseLatin1(upper);
        if (Condensed(upper).empty() || HoldsControl(upper)) return false;
    }
    if (!AppendDictionaryLine(FDictionaryName, upper)) return false;
    FDictionary.push_back(upper);
    return true;
}

bool TXWordGrid::DeleteWordFromDictionary(const std::string& word) {
    if (FDictionaryName.empty()) return false;
    const std::string key = UpperCaseLatin1(word);
    for (auto it = FDictionary.begin(); it != FDictionary.end(); ++it) {
        // Whole lines are compared here, not condensed forms, so the blanks of a phrase must match
        // too. Only the first equal line is removed.
        if (UpperCaseLatin1(*it) == key) {
            // The erase makes the iterator invalid, which is why the method returns at once
            // instead of going on with the loop.
            FDictionary.erase(it);
            return WriteTextLines(FDictionaryName, FDictionary).written();
        }
    }
    return false;
}

// The pattern selects the search: one character lists the items beginning with it, a pattern with
// dots is matched by position, and a longer one without dots is taken as letters to rearrange.
// Letters must be in upper case, like the items.
void TXWordGrid::FindMatches(const std::string& pattern, std::vector<std::string>& matches) {
    matches.clear();
    if (pattern.empty()) return;
    if (pattern.size() == 1) {
        for (const auto& item : FDictionary)
            if (!item.empty() && item[0] == pattern[0]) matches.push_back(item);
        return;
    }
    if (pattern.find('.') != std::string::npos) {
        for (const auto& item : FDictionary) {
            // Each character of the pattern needs one in the item, so a shorter item cannot match.
            if (item.size() < pattern.size()) continue;
            if (FSearchSingleWords) {
                if (IsLettersOnly(item) && MatchesPattern(item, pattern, false)) matches.push_back(item);
            } else if (MatchesPattern(item, pattern, true)) {
                matches.push_back(item);
            }
        }
        return;
    }
    // An anagram search: the candidates sorted by first letter in one pass.
    std::array<std::vector<const std::string*>, 26> reference;
    const int want = static_cast<int>(pattern.size());
    for (const auto& item : FDictionary) {
        if (LetterCount(item) != want) continue;
        // The first letter is the index into 26 lists, A giving 0 and Z giving 25. Another first
        // character would index outside the array, so the item is reported and passed over.
        if (item.empty() || !IsUpperLetter(item[0])) {
            Message("Index for strlReference is out of range.", TMessageKind::Plain);
            continue;
        }
        // These point into FDictionary, so the list must not change until the matches have been
        // copied. Results come out grouped by first letter, in dictionary order within a letter.
        reference[static_cast<std::size_t>(item[0] - 'A')].push_back(&item);
    }
    const std::string signature = LetterSignature(pattern);
    for (const auto& list : reference)
        for (const std::string* item : list)
            if (LetterSignature(*item) == signature) matches.push_back(*item);
}

// Writes one character per square of the current word, a dot where the letter is open. The squares
// are stored from index 1, not 0.
void TXWordGrid::BuildPattern(const std::string& contents) {
    FPattern.clear();
    for (int i = 1; i <= FCurrentWordLength; ++i) {
        const TSquarePos sq = FarrCurrentWord[i];
        const std::size_t idx = static_cast<std::size_t>(CellIndex(sq.Row, sq.Col));
        // In clue mode the letters are already there, so only those held by a complete crossing
        // word count as known. If just the C of CAT is crossed, the pattern is "C.." and the rest
        // may be replaced.
        if (FGridMode == xgmClue) {
            const char c = Cell(sq.Row, sq.Col);
            FPattern += (IsLetter(c) && CrossingWordComplete(FCellContents, sq.Row, sq.Col)) ? UpperCaseLetter(c) : '.';
        } else {
            const char c = idx < contents.size() ? contents[idx] : '0';
            FPattern += IsLetter(c) ? UpperCaseLetter(c) : '.';
        }
    }
}

std::vector<std::string> TXWordGrid::FillSuggestionList() {
    std::vector<std::string> words;
    FindMatches(FPattern, words);
    return words;
}

void TXWordGrid::SuggestWord(bool solveContents) {
    if (!view_->IsEnabled()) return;
    BuildPattern(solveContents ? FSolveContents : FCellContents);
    const bool hasUnknown = FPattern.find('.') != std::string::npos;
    const bool hasKnown = FPattern.find_first_not_of('.') != std::string::npos;
    // "C.T" is searched, while "CAT" has nothing open and "..." nothing to go by. A one-square
    // word is always one of these two, so the search from here is always the one by position.
    if (!hasUnknown || !hasKnown) return;
    const std::vector<std::string> words = FillSuggestionList();
    std::string chosen;
    if (view_->ChooseSuggestion(words, chosen) && !chosen.empty()) {
        // The mode decides which grid is written; solveContents only decided which one the pattern
        // was read from.
        switch (FGridMode) {
            case xgmSolution:
                InsertWordInPuzzle(FCellContents, chosen);
                ToggleWordHighlight();
                ClearCurrentWordSelection();
                break;
            case xgmClue:
                InsertWordInPuzzle(FCellContents, chosen);
                // Clue mode has word lists, so the entry must take the new word along with the
                // squares, or the two would disagree.
                UpdateEntryWord(chosen);
                break;
            case xgmSolve:
                InsertWordInPuzzle(FSolveContents, chosen);
                ToggleWordHighlight();
                ClearCurrentWordSelection();
                break;
            case xgmSkeleton:
                break;
        }
    }
    view_->Repaint();
}

void TXWordGrid::InsertWordInPuzzle(std::string& contents, const std::string& word) {
    const std::string w = Condensed(word);
    // A word shorter than the current word fills the squares it reaches.
    for (int i = 1; i <= FCurrentWordLength && static_cast<std::size_t>(i) <= w.size(); ++i) {
        const std::size_t idx = static_cast<std::size_t>(CellIndex(FarrCurrentWord[i].Row, FarrCurrentWord[i].Col));
        if (idx < contents.size()) contents[idx] = w[static_cast<std::size_t>(i - 1)];
    }
    FModified = true;
}

void TXWordGrid::UpdateEntryWord(const std::string& word) {
    auto& list = FCurrentDirection == xdrDown ? FDownWords : FAcrossWords;
    if (FClueIndex < 0 || static_cast<std::size_t>(FClueIndex) >= list.size()) return;
    std::string& entry = list[static_cast<std::size_t>(FClueIndex)];
    TWordEntry e;
    if (!ParseEntry(entry, e)) return;
    const std::string w = Condensed(word);
    // The word starts at index 13: in "001|01|01|05|limes|" the number takes 4 characters with its
    // bar, and row, column and length 3 each. Length bounds the loop, so the bar and clue after
    // the word are untouched.
    for (int i = 0; i < e.Length && static_cast<std::size_t>(i) < w.size(); ++i)
        entry[static_cast<std::size_t>(13 + i)] = w[static_cast<std::size_t>(i)];
}

// Looks along the line at right angles to the current direction. It is complete when it has no
// empty square and is longer than one: in a grid with CAT across and COW down, C passes, while an
// A with black below it at the top edge does not.
bool TXWordGrid::CrossingWordComplete(const std::string& contents, int row, int col) const {
    if (FCurrentDirection == xdrNone) return true;
    const bool vertical = FCurrentDirection == xdrAcross;
    const int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
    auto at = [&](int r, int c) -> char {
        // Outside the grid counts as black, which ends both walks at the border.
        if (!InGrid(r, c)) return '1';
        const std::size_t i = static_cast<std::size_t>(CellIndex(r, c));
        return i < contents.size() ? contents[i] : '1';
    };
    int r = row, c = col;
    while (at(r - dr, c - dc) != '1') {
        r -= dr;
        c -= dc;
    }
    int len = 0;
    for (; at(r, c) != '1'; r += dr, c += dc) {
        if (at(r, c) == '0') return false;
        ++len;
    }
    return len > 1;
}

void TXWordGrid::ClearCurrentWord() {
    // Other modes give null: nothing is emptied and the view is only repainted.
    std::string* contents = FGridMode == xgmSolution ? &FCellContents : FGridMode == xgmSolve ? &FSolveContents : nullptr;
    if (contents) {
        // Judged before any square is emptied, so the order of the squares
        // does not matter.
        std::vector<std::size_t> clear;
        for (int i = 1; i <= FCurrentWordLength; ++i) {
            const TSquarePos sq = FarrCurrentWord[i];
            // Letters that complete crossing words share are kept: CAT crossed by COW and TEN,
            // with nothing crossing the A, becomes "C0T".
            if (!CrossingWordComplete(*contents, sq.Row, sq.Col))
                clear.push_back(static_cast<std::size_t>(CellIndex(sq.Row, sq.Col)));
        }
        for (std::size_t idx : clear)
            if (idx < contents->size()) (*contents)[idx] = '0';
    }
    view_->Repaint();
}

bool TXWordGrid::CheckSolution() {
    if (FGridMode != xgmSolve) return false;
    if (FSolveContents.size() != FCellContents.size()) return false;
    // A single empty square ends the check before any letter has been marked.
    if (FSolveContents.find('0') != std::string::npos) return false;
    bool right = true;
    for (std::size_t i = 0; i < FSolveContents.size(); ++i) {
        char& mine = FSolveContents[i];
        if (UpperCaseLetter(mine) == UpperCaseLetter(FCellContents[i])) {
            mine = UpperCaseLetter(mine);
        } else {
            // Case carries the verdict: for CAT, a player's "cot" becomes "CoT". The loop does not
            // stop at the first mistake, so every square gets its mark.
            mine = LowerCaseLetter(mine);
            right = false;
        }
    }
    view_->Repaint();
    return right;
}

// Expects a condensed upper-case word. When the dictionary has it, word is replaced by the item as
// stored and the enumeration is made from that; otherwise a five-letter word gives " (5)".
void TXWordGrid::WordEnumeration(std::string& word, std::string& enumeration) const {
    if (!word.empty()) {
        for (const auto& item : FDictionary) {
            if (!item.empty() && item[0] == word[0] && item.size() >= word.size() && Condensed(item) == word) {
                word = item;
                enumeration = PhraseEnumeration(item);
                return;
            }
        }
    }
    enumeration = " (" + std::to_string(word.size()) + ")";
}

}  // namespace xword
