// Word lists of the word games: reading the plain-text lists of the
// Dictionary folder and holding them in the forms the games search.
//
// Every reader accepts LF and CR LF line ends, strips a trailing CR and
// blanks, skips empty lines and upper-cases each word before its length is
// counted. All lists hold upper-case words, so "ignoring case" is plain
// byte comparison once a word is loaded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "RecordFile.h"

namespace korvane::words {

// ASCII upper case of a word.
std::string UpperWord(std::string_view word);

// The cleaned words of a list's text, in file order (duplicates kept).
std::vector<std::string> ParseWordLines(std::string_view text);

// The cleaned words of a file, or nullopt when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadWordFile(const std::string& path);

// True when something (file, folder, ...) exists at path.
bool PathExists(const std::string& path);

// The letter-cube form of a word: the U after each Q is dropped (one cube
// shows "Qu"), and back. CubeWordLength counts each Q twice.
std::string CollapseQU(std::string_view word);
std::string ExpandQU(std::string_view word);
int CubeWordLength(std::string_view word);
// True when every Q of the word is followed by a U, so that the word can be
// traced on the cubes.
bool EveryQHasU(std::string_view word);

// How words of a list are held in memory: as written, or in cube form (QU
// as Q on loading and adding, QU again on writing). A word whose Q has no
// U after it cannot be held in cube form and is skipped.
enum class WordForm { AsWritten, Cube };

// The result of a binary search: whether the word is there, and the index
// at which it is, or would be inserted.
struct Lookup {
    bool found = false;
    std::size_t index = 0;
};

// A sorted list of distinct words, searched by binary search. It may be
// ended by a sentinel of Z's: the sentinel is the entry after the last word
// (entry(size())), so that the entry at any insertion index can be read; it
// is never a word of the list, never found, never picked and never written.
class SortedWordList {
public:
    explicit SortedWordList(std::size_t sentinelLength = 0);

    // Replaces the list by the words (sorted, duplicates dropped), keeping
    // those of minLength .. maxLength letters (0 = no bound).
    void assign(std::vector<std::string> words, std::size_t minLength = 0, std::size_t maxLength = 0);
    // Loads a file; false (list left empty) when it cannot be read.
    bool load(const std::string& path, WordForm form = WordForm::AsWritten,
              std::size_t minLength = 0, std::size_t maxLength = 0);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& words() const { return words_; }
    const std::string& sentinel() const { return sentinel_; }

    // Binary search for an upper-case string.
    Lookup find(std::string_view word) const;
    bool contains(std::string_view word) const { return find(word).found; }
    // The entry at index; the sentinel (or "" without one) at size().
    const std::string& entry(std::size_t index) const;
    // The one-entry prefix test: the entry at the string's insertion index
    // begins with the string. The sentinel begins no string: it stands for
    // the end of the list, not for a word.
    bool entryStartsWith(std::size_t index, std::string_view prefix) const;

    // Inserts a word (upper-cased) in order; false when empty or present.
    bool insert(std::string_view word);
    bool remove(std::string_view word);

    // A word at a uniformly random index; nullopt when the list is empty.
    std::optional<std::string> randomWord(Random& rng) const;

private:
    std::vector<std::string> words_;
    std::string sentinel_;
};

// Sorted lists split by word length: the list of length n holds the words
// of n letters, and a word is a word when the list of its own length holds
// it.
class LengthSplitWordLists {
public:
    LengthSplitWordLists(std::size_t minLength, std::size_t maxLength);

    // Words of other lengths are skipped; repeated words are stored once.
    void assign(const std::vector<std::string>& words);
    bool load(const std::string& path);

    std::size_t minLength() const { return min_; }
    std::size_t maxLength() const { return max_; }
    // The list of words of `length` letters (an empty list outside the
    // window).
    const SortedWordList& list(std::size_t length) const;
    bool contains(std::string_view word) const;
    std::size_t totalSize() const;

private:
    std::size_t min_, max_;
    std::vector<SortedWordList> lists_;
    SortedWordList none_;
};

// A list in file order, searched entry by entry (whole entries, ignoring
// case) and drawn from by a uniform random index.
class UnsortedWordList {
public:
    void assign(std::vector<std::string> words) { words_ = std::move(words); }
    bool load(const std::string& path);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const std::vector<std::string>& words() const { return words_; }

    bool contains(std::string_view word) const;
    std::optional<std::string> randomWord(Random& rng) const;
    // A random word of exactly `length` letters: entries are drawn by a
    // uniform random index until one has that length; after maxDraws
    // draws, one of the words of that length is picked uniformly. nullopt
    // only when the list holds no word of that length.
    std::optional<std::string> randomWordOfLength(Random& rng, std::size_t length,
                                                  int maxDraws = 10000) const;

private:
    std::vector<std::string> words_;
};

// The player's own list beside a main list (the games that let the player
// add words). It is held sorted, with its own sentinel, in the main list's
// form. Saving writes the whole list through a temporary file.
//
// A list file that exists but cannot be read is never overwritten: until it
// can be read again, save() re-reads it, merges its words and writes only
// when the read succeeds or the file is gone, so no player's word is lost.
class UserWordList {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    UserWordList(std::size_t sentinelLength, WordForm form = WordForm::AsWritten,
                 std::size_t minLength = 0, std::size_t maxLength = 0);

    // Reads the file (a missing or unreadable file leaves the list empty).
    LoadResult load(const std::string& path);
    // Removes every word that the main list holds (both in this list's form).
    std::size_t removeWordsIn(const SortedWordList& main);
    // Writes the whole list (words in their written form, no sentinel).
    WriteResult save();
    // The start of a game: load, drop the main list's words, rewrite (not
    // when the file could not be read).
    LoadResult loadAtStart(const std::string& path, const SortedWordList& main);

    enum class AddResult { Added, AddedNotSaved, AlreadyThere, Empty, Unfit };
    // Adds a word given in its written form (QU written out) and writes the
    // list at once. Unfit: a cube-form list cannot hold a Q without a U.
    AddResult add(std::string_view word);

    const SortedWordList& list() const { return list_; }
    const std::string& path() const { return path_; }

private:
    SortedWordList list_;
    WordForm form_;
    std::size_t min_, max_;
    std::string path_;
    bool readFailed_ = false;
};

// The words of a file in the given form and length window.
std::vector<std::string> ToForm(std::vector<std::string> words, WordForm form,
                                std::size_t minLength = 0, std::size_t maxLength = 0);

}  // namespace korvane::words
