// The model that the two letter-grid word searches share (cubewords on a
// 4 x 4 grid of cubes, ninewords on a 3 x 3 grid round a target letter):
// the grid of letters with its cursor and the word being built along a
// path of cells, the four sorted word lists (the solution, the words made,
// the words still missing, the unknown words), and the text saved game
// with a tag line and one section per list.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "RecordFile.h"

namespace korvane::words {

// ASCII lower case of a word (a word is spoken in lower case, so that the
// voice does not spell it).
std::string LowerWord(std::string_view word);

// The puzzle generators' scramble: 250 times the letter at a random
// position exchanged with the first (ninewords, letterdrop).
std::string ScrambleLetters(std::string letters, Random& rng);

// A sorted list of distinct upper-case words, as a sorted list box holds
// them.
class WordListBox {
public:
    const std::vector<std::string>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::string& at(std::size_t i) const { return items_.at(i); }

    bool contains(std::string_view word) const { return indexOf(word) >= 0; }
    // The index of the word, or -1.
    int indexOf(std::string_view word) const;
    // Inserts in order; false when the word is empty or already there.
    bool add(std::string_view word);
    bool remove(std::string_view word);
    void clear() { items_.clear(); }
    // Replaces the items (sorted, duplicates and empty words dropped).
    void assign(std::vector<std::string> words);

private:
    std::vector<std::string> items_;
};

struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};

// The grid of letters, its cursor and the word being built. A cell holds a
// letter, or 0 while it is empty: its letter is in the current word (or,
// while a grid is typed in, it has not been filled yet).
class LetterGrid {
public:
    LetterGrid(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int cellCount() const { return rows_ * columns_; }
    bool inside(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns_; }

    char letter(int row, int column) const;
    void setLetter(int row, int column, char letter);
    // Every cell empty, no word, the cursor on the first cell.
    void clear();
    bool full() const;
    // The letters row by row from the top left (a blank for an empty cell).
    std::string letters() const;
    // Fills the grid from letters row by row; false (grid unchanged) unless
    // there is exactly one letter A .. Z per cell.
    bool setLetters(std::string_view letters);

    // The cursor.
    int cursorRow = 0;
    int cursorColumn = 0;
    GridCell cursor() const { return {cursorRow, cursorColumn}; }
    void moveCursor(int row, int column) {
        cursorRow = row;
        cursorColumn = column;
    }
    char cursorLetter() const { return letter(cursorRow, cursorColumn); }

    // The word being built: one letter per cell of the path.
    const std::string& word() const { return word_; }
    const std::vector<GridCell>& path() const { return path_; }
    bool hasWord() const { return !word_.empty(); }
    // The word at its last submission.
    std::string lastWord;

    // True when the cell touches the cell of the word's last letter (row
    // and column each differ by at most one), or when there is no word.
    bool touchesLastLetter(int row, int column) const;
    // Moves the cell's letter into the word; false for an empty cell.
    bool takeLetter(int row, int column);
    // Gives the word's last letter back to its cell and puts the cursor
    // there; false when there is no word.
    bool giveBackLastLetter();
    // Gives every letter of the word back, puts the cursor on the cell of
    // its first letter and empties the word (nothing without a word).
    void restoreWordCells();
    // Forgets the word without touching the cells.
    void dropWord();

    // The cursor's next cell in reading order, back to the first after the
    // last.
    void advanceCursor();

private:
    int rows_, columns_;
    std::vector<char> cells_;
    std::string word_;
    std::vector<GridCell> path_;
};

// What a submitted word was.
enum class Submission { Unknown, NewWord, AlreadyFound };

// The four lists of a letter-grid game.
struct WordSearchLists {
    WordListBox allWords;      // the solution
    WordListBox words;         // the words made
    WordListBox missedWords;   // solution words not made yet
    WordListBox unknownWords;  // words submitted that are not in the solution

    // A new puzzle: the solution, nothing made yet.
    void startPuzzle(const std::vector<std::string>& solution);
    // Where a word stands; a new word is moved from the missed list to the
    // words made.
    Submission submit(std::string_view word);
    bool solved() const { return words.size() == allWords.size(); }
    void clear();
};

// The text saved game: a tag line, a header and the grid's letters on one
// line, then the four lists, each after its header, and an end line; lines
// end with CR LF.
struct TextSavedGame {
    std::string letters;  // letterCount letters A .. Z
    std::vector<std::string> allWords, words, missedWords, unknownWords;
};

struct TextSavedGameFormat {
    std::string tag;            // "C"
    std::string lettersHeader;  // "[LETTER CUBES]"
    int letterCount = 0;        // 16
    // What else the game's figures rest on (none: nothing more).
    std::function<bool(const TextSavedGame&)> check = {};
};

std::string FormatTextSavedGame(const TextSavedGameFormat& format, const TextSavedGame& game);
// Writes through a temporary file; false when it could not be written (an
// earlier file stays as it was).
WriteResult WriteTextSavedGame(const std::string& path, const TextSavedGameFormat& format, const TextSavedGame& game);

enum class TextSavedGameRead {
    Ok,
    NoFile,      // no file, or it cannot be opened
    WrongTag,    // the first line is not the tag
    Damaged,     // a line missing, empty, too short, or not letters
};
// Reads a saved game. Any line beginning with "[" ends the section before
// it. Every letter and word must be made of the letters A .. Z (lower case
// is taken as upper case). The lists must be as play leaves them (the
// counts and percentages rest on it): every word made is a solution word,
// and the missed words are the solution words not made. Then the format's
// check.
TextSavedGameRead ParseTextSavedGame(std::string_view text, const TextSavedGameFormat& format, TextSavedGame& game);
TextSavedGameRead ReadTextSavedGame(const std::string& path, const TextSavedGameFormat& format, TextSavedGame& game);

}  // namespace korvane::words
