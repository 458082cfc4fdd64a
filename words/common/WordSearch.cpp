/*
 * Keeps the state of a letter-grid word search and stores it as text. Letters move from the grid's
 * cells into the word being built and back again, and a submitted word that belongs to the
 * solution moves from the missed list to the made list. The word lists stay sorted, since their
 * binary searches depend on that order. Loading parses into a separate game and replaces the
 * caller's only when every test has passed.
 */
#include "WordSearch.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "Jumble.h"
#include "RecordFile.h"
#include "WordList.h"

namespace korvane::words {

std::string LowerWord(std::string_view word) {
    std::string s(word);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ScrambleLetters(std::string letters, Random& rng) {
    // The guard matters because size() - 1 on an empty string would wrap to a huge index.
    if (!letters.empty()) ExchangeWithFirst(letters, 0, letters.size() - 1, 250, rng);
    return letters;
}

// ---- WordListBox -------------------------------------------------------------

int WordListBox::indexOf(std::string_view word) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), word);
    if (it == items_.end() || *it != word) return -1;
    return static_cast<int>(it - items_.begin());
}

bool WordListBox::add(std::string_view word) {
    if (word.empty()) return false;
    auto it = std::lower_bound(items_.begin(), items_.end(), word);
    if (it != items_.end() && *it == word) return false;
    items_.insert(it, std::string(word));
    return true;
}

bool WordListBox::remove(std::string_view word) {
    const int i = indexOf(word);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    return true;
}

void WordListBox::assign(std::vector<std::string> words) {
    std::erase_if(words, [](const std::string& w) { return w.empty(); });
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    items_ = std::move(words);
}

// ---- LetterGrid --------------------------------------------------------------

LetterGrid::LetterGrid(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), 0) {}

char LetterGrid::letter(int row, int column) const {
    // Outside the grid reads as empty, so takeLetter refuses such a cell without a bounds test of
    // its own.
    if (!inside(row, column)) return 0;
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void LetterGrid::setLetter(int row, int column, char letter) {
    if (inside(row, column)) cells_[static_cast<std::size_t>(row * columns_ + column)] = letter;
}

void LetterGrid::clear() {
    std::fill(cells_.begin(), cells_.end(), 0);
    dropWord();
    moveCursor(0, 0);
}

bool LetterGrid::full() const {
    return std::all_of(cells_.begin(), cells_.end(), [](char c) { return c != 0; });
}

std::string LetterGrid::letters() const {
    std::string s;
    for (char c : cells_) s += c ? c : ' ';
    return s;
}

bool LetterGrid::setLetters(std::string_view letters) {
    if (letters.size() != cells_.size()) return false;
    for (char c : letters)
        if (c < 'A' || c > 'Z') return false;
    std::copy(letters.begin(), letters.end(), cells_.begin());
    dropWord();
    return true;
}

bool LetterGrid::touchesLastLetter(int row, int column) const {
    if (path_.empty()) return true;
    const GridCell& last = path_.back();
    // Diagonal neighbours count, and so does the last cell itself; takeLetter turns that one down
    // because taking a letter empties its cell.
    return std::abs(last.row - row) <= 1 && std::abs(last.column - column) <= 1;
}

bool LetterGrid::takeLetter(int row, int column) {
    const char c = letter(row, column);
    if (c == 0) return false;
    // word_ and path_ grow together, so word_[k] came from path_[k]; both ways of giving letters
    // back depend on this. Whether the cell touches the last one is not tested here.
    word_ += c;
    path_.push_back({row, column});
    setLetter(row, column, 0);
    return true;
}

bool LetterGrid::giveBackLastLetter() {
    if (path_.empty()) return false;
    // A copy, not a reference, since the cell is still needed for the cursor after pop_back has
    // removed it.
    const GridCell cell = path_.back();
    setLetter(cell.row, cell.column, word_.back());
    path_.pop_back();
    word_.pop_back();
    moveCursor(cell.row, cell.column);
    return true;
}

void LetterGrid::restoreWordCells() {
    if (path_.empty()) return;
    for (std::size_t k = 0; k < path_.size(); ++k) setLetter(path_[k].row, path_[k].column, word_[k]);
    // The cursor has to move before dropWord empties the path that front() reads.
    moveCursor(path_.front().row, path_.front().column);
    dropWord();
}

// The taken letters go with the word: their cells stay empty until they are set again, which is
// why restoreWordCells puts the letters back first.
void LetterGrid::dropWord() {
    word_.clear();
    path_.clear();
}

void LetterGrid::advanceCursor() {
    // On a 3 x 3 grid, (0, 2) steps to (1, 0) and (2, 2) wraps to (0, 0).
    if (++cursorColumn < columns_) return;
    cursorColumn = 0;
    if (++cursorRow >= rows_) cursorRow = 0;
}

// ---- WordSearchLists ---------------------------------------------------------

void WordSearchLists::startPuzzle(const std::vector<std::string>& solution) {
    allWords.assign(solution);
    // Copied from the sorted box, not from the argument, so duplicates are gone. From here submit
    // keeps words and missedWords as two parts that together make allWords, which is why solved()
    // can compare sizes alone.
    missedWords = allWords;
    words.clear();
    unknownWords.clear();
}

Submission WordSearchLists::submit(std::string_view word) {
    // An unknown word changes no list here, not even unknownWords.
    if (!allWords.contains(word)) return Submission::Unknown;
    if (words.contains(word)) return Submission::AlreadyFound;
    words.add(word);
    missedWords.remove(word);
    return Submission::NewWord;
}

void WordSearchLists::clear() {
    allWords.clear();
    words.clear();
    missedWords.clear();
    unknownWords.clear();
}

// ---- the text saved game -------------------------------------------------------

namespace {

constexpr std::string_view kSectionHeaders[] = {"[ALL WORDS]", "[WORDS]", "[MISSED WORDS]", "[UNKNOWN WORDS]"};

// Converts to upper case in place while it checks, so callers store the converted string; after
// false the string may be partly converted.
bool IsWord(std::string& s) {
    if (s.empty()) return false;
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

// The lines of a text, each without its line end (CR LF or LF).
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line.assign(text_.substr(pos_, end - pos_));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pos_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::vector<std::string> SortedSet(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The words made among the solution, the missed words the rest of it.
bool ListsAgree(const TextSavedGame& g) {
    // includes and set_difference need sorted input. With a solution of CAT, DOG and TEN and only
    // DOG made, the missed list must be CAT and TEN; order and duplicates in the file do not
    // matter.
    const auto all = SortedSet(g.allWords), made = SortedSet(g.words), missed = SortedSet(g.missedWords);
    if (!std::includes(all.begin(), all.end(), made.begin(), made.end())) return false;
    std::vector<std::string> rest;
    std::set_difference(all.begin(), all.end(), made.begin(), made.end(), std::back_inserter(rest));
    return rest == missed;
}

}  // namespace

std::string FormatTextSavedGame(const TextSavedGameFormat& format, const TextSavedGame& game) {
    std::string out;
    auto line = [&out](std::string_view s) {
        out += s;
        out += "\r\n";
    };
    line(format.tag);
    line(format.lettersHeader);
    line(game.letters);
    const std::vector<std::string>* lists[] = {&game.allWords, &game.words, &game.missedWords, &game.unknownWords};
    for (int i = 0; i < 4; ++i) {
        line(kSectionHeaders[i]);
        for (const auto& w : *lists[i]) line(w);
    }
    // Begins with "[", which is what closes the fourth list when the text is parsed.
    line("[END OF FILE]");
    return out;
}

WriteResult WriteTextSavedGame(const std::string& path, const TextSavedGameFormat& format, const TextSavedGame& game) {
    const std::string text = FormatTextSavedGame(format, game);
    return WriteFileAtomic(path, text.data(), text.size());
}

TextSavedGameRead ParseTextSavedGame(std::string_view text, const TextSavedGameFormat& format, TextSavedGame& game) {
    Lines lines(text);
    std::string line;
    if (!lines.next(line)) return TextSavedGameRead::Damaged;
    if (line != format.tag) return TextSavedGameRead::WrongTag;
    TextSavedGame read;
    // The letters' header is skipped, then the letters.
    if (!lines.next(line) || line.empty()) return TextSavedGameRead::Damaged;
    if (!lines.next(line) || line.size() < static_cast<std::size_t>(format.letterCount))
        return TextSavedGameRead::Damaged;
    // Anything after the expected count is ignored: with letterCount 16, a line of 18 characters
    // keeps its first 16.
    read.letters = line.substr(0, static_cast<std::size_t>(format.letterCount));
    if (!IsWord(read.letters)) return TextSavedGameRead::Damaged;
    // The first list's header is skipped; each list ends at a line that
    // begins with "[", which is the next list's header.
    if (!lines.next(line) || line.empty()) return TextSavedGameRead::Damaged;
    std::vector<std::string>* lists[] = {&read.allWords, &read.words, &read.missedWords, &read.unknownWords};
    for (auto* list : lists) {
        for (;;) {
            // An empty list is a header followed at once by the next one. Running out of lines
            // before a closing "[" counts as damage, so a text cut off inside a list is refused.
            if (!lines.next(line) || line.empty()) return TextSavedGameRead::Damaged;
            // The header's name is not compared, so the lists are told apart by their order alone.
            if (line.front() == '[') break;
            if (!IsWord(line)) return TextSavedGameRead::Damaged;
            list->push_back(line);
        }
    }
    // The format's check runs last, on upper-case words and agreeing lists, so it may rely on
    // both.
    if (!ListsAgree(read) || (format.check && !format.check(read))) return TextSavedGameRead::Damaged;
    game = std::move(read);
    return TextSavedGameRead::Ok;
}

TextSavedGameRead ReadTextSavedGame(const std::string& path, const TextSavedGameFormat& format, TextSavedGame& game) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return TextSavedGameRead::NoFile;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return ParseTextSavedGame(text, format, game);
}

}  // namespace korvane::words
