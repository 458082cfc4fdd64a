// The crossword player's lists: the owner-drawn list of the main window
// (words and clues) and of its two spoken list dialogs, the crossword file
// list ("Load A Crossword") and the suggestion and anagram list.
#pragma once

#include <QColor>
#include <QDialog>
#include <QListWidget>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/Waits.h"

namespace cluegrid {

class TfrmMain;

// A Latin-1 text of the grid as Qt text; the printer's quotes and dashes
// (codes 128 to 159 of the Windows code page) become their characters.
QString Latin1Text(const std::string& text);

// An owner-drawn list of texts, each with an object (a word index): the
// selected item filled with the highlight colour, the others with the face
// colour, the text drawn 2 pixels from the left. The texts are kept as the
// grid gives them (8-bit).
class TClueList : public QListWidget {
public:
    TClueList(QWidget* parent, const QFont& font, int itemHeight);

    void SetColours(QColor face, QColor text, QColor hilite);
    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    QColor Face() const { return face_; }
    QColor TextColour() const { return text_; }
    QColor Hilite() const { return hilite_; }

    // The texts are file names (UTF-8) rather than the grid's 8-bit text.
    void SetUtf8(bool utf8) { utf8_ = utf8; }

    void Clear();
    void Add(const std::string& text, int object);
    int Count() const { return static_cast<int>(texts_.size()); }
    const std::string& Text(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
    int Object(int i) const { return objects_.at(static_cast<std::size_t>(i)); }
    void SetText(int i, const std::string& text);
    // Selects item i (none for an index outside the list) and shows it.
    void Select(int i);
    int Selected() const { return currentRow(); }
    bool Has(int i) const { return i >= 0 && i < Count(); }
    // The number of whole items the list shows.
    int PageSize() const;

private:
    std::vector<std::string> texts_;
    std::vector<int> objects_;
    int itemHeight_;
    bool utf8_ = false;
    QColor face_ = Qt::white, text_ = Qt::black, hilite_ = Qt::gray;
};

// A spoken list in a small modal window: keys act on their release;
// Enter closes with OK, Escape as cancelled.
class TSpokenListDialog : public QDialog {
public:
    TSpokenListDialog(TfrmMain& main, const QString& caption);
    TClueList* lstWords = nullptr;
    // Shows the window modally; true for OK.
    bool ShowModal();

protected:
    virtual void FormKeyUp(const korvane::KeyEvent& key) = 0;
    // Up (back) or down by one item, wrapping at the ends.
    void Step(int by);
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    TfrmMain& main_;

private:
    std::map<int, korvane::ShiftState> pressedWith_;
};

// "Load A Crossword": the names of a format folder's files, spoken up to
// their first ".".
class TfrmLoadCrossword : public TSpokenListDialog {
public:
    TfrmLoadCrossword(TfrmMain& main, const std::vector<std::string>& files);

protected:
    void FormKeyUp(const korvane::KeyEvent& key) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

// The suggestion and anagram list: the dictionary words that fit the
// pattern, laid out by the clue's enumeration. Building it speaks how many
// there are (before the window shows); with none, it closes itself as
// cancelled 500 ms after showing.
class TfrmSuggestions : public TSpokenListDialog {
public:
    TfrmSuggestions(TfrmMain& main, const std::string& pattern);
    // The selected word, as the dictionary writes it.
    std::string SelectedWord() const;
    korvane::GameTimer tmrDelay{this, 500, true};

protected:
    void FormKeyUp(const korvane::KeyEvent& key) override;

private:
    void BuildSuggestionList(const std::string& pattern);
    void SpeakSelected();
};

}  // namespace cluegrid
