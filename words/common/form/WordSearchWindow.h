// The main window that the two letter-grid word searches share (cubewords
// and ninewords): the grid panels with the cursor, the word being built,
// the four word lists and the three that the player examines with the
// keyboard, the spelling read-outs, the end-game question, the manual grid,
// the text saved game and the player's own word list.
//
// A game derives from it, gives its settings and layout and handles its
// keys (HandleKeyUp); the shared routines speak the texts both games speak.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <cstdint>
#include <vector>

#include "DictionaryStatus.h"
#include "ShellFields.h"
#include "ShellWindow.h"
#include "frame/GameFiles.h"
#include "platform/ProgramFolder.h"
#include "WordList.h"
#include "WordSearch.h"
#include "WordSolver.h"

namespace korvane::words {

// The game states of both games (never stored, so one numbering serves).
enum WordSearchState : std::uint8_t {
    gs_None = 0,           // no game: waiting for N, Shift+N, R or Q
    gs_Welcome = 1,        // start-up, while the welcome is spoken (cubewords)
    gs_Playing = 2,        // a grid is being played
    gs_ExaminingWords = 3, // the list of words made has the focus
    gs_ManualEntry = 4,    // the player types the letters of a grid
    gs_GameOver = 5,       // a game has ended; its lists can be examined
    gs_Starting = 6,       // until the window is first shown (ninewords)
    gs_Quitting = 7,       // Q accepted, the window closes (ninewords)
};

// Which list box has the keys.
enum class ExaminedList { None, Words, Missed, Unknown };

// A sorted list box of words that the keyboard moves through: arrows,
// Home, End, Page Up, Page Down, and a letter selects the next word that
// begins with it.
class WordListView : public QListWidget {
public:
    explicit WordListView(QWidget* parent);
    void setWords(const WordListBox& words);
    // The selected word, or "" when nothing is selected.
    QString selectedWord() const;
    int selectedIndex() const { return currentRow(); }
    void selectIndex(int index);
    // Moves the selection for a key press; false for a key that does not.
    bool moveByKey(int vk);
};

struct WordSearchTexts {
    QString gridFilled;        // the manual grid's last cell typed
    QString manualCancelled;   // Shift+E in manual entry
    QString wordsListFromPlay; // F keys in the list of words made, opened from play
    QString wordsListAfterGame;
    QString backToPlay;        // said after Escape from the list of words made back to play ("": nothing)
    QString savedAndClosed;    // S
    QString noSavedGame;       // R without a saved game
};

struct WordSearchSettings {
    QString gameName;                    // "Cubewords"
    int rows = 4;
    int columns = 4;
    bool cubes = false;                  // Q is the Qu cube: shown "Qu", words written with QU
    std::string savedGameFile;           // "cubewords.gam"
    TextSavedGameFormat savedGame;
    std::string dictionaryFile;          // "cubewords.dic", in Dictionary/
    std::string userDictionaryFile;      // "user.dic"
    SolverRules rules;
    WordSearchTexts texts;
    // Adding an unknown word: a word ending in S is confirmed first; the
    // added message is spoken to its end; the emptied list is put away.
    bool confirmPluralS = false;
    // Listing the words made (L) lets pending window messages run before
    // each word, so that keys pressed meanwhile are handled between them.
    bool listLetsMessagesRun = false;
};

class WordSearchWindow : public ShellWindow {
    Q_OBJECT
public:
    WordSearchWindow(std::string_view program, WordSearchSettings settings, QWidget* parent = nullptr);
    ~WordSearchWindow() override;

    const WordSearchSettings& settings() const { return settings_; }

    // ---- state -------------------------------------------------------------
    std::uint8_t GameState() const { return gameState_; }
    std::uint8_t PreviousState() const { return previousState_; }
    void SetGameState(std::uint8_t state);
    void SetGameStateDirectly(std::uint8_t state) { gameState_ = state; }
    bool Playing() const { return gameState_ == gs_Playing; }
    ExaminedList Examined() const { return examined_; }

    // ---- the model -----------------------------------------------------------
    LetterGrid Grid;
    WordSearchLists Lists;
    SortedWordList MainList;
    UserWordList UserList;
    WordFinder Finder;
    bool DictionaryLoaded = false;
    bool ChangedSinceSaved = false;
    bool ResumedGame = false;
    bool GridAnnounced = false;
    // Set when No answered a yes/no question: the release of the N that
    // answered belongs to the answer and does nothing (a new press of N
    // clears it).
    bool AnswerSwallowed = false;

    // The blocking pauses of the game, in percent of their length (tests
    // shorten them).
    int PausePercent = 100;
    void Pause(int ms);

    // ---- the window ------------------------------------------------------------
    QWidget* pnlMain = nullptr;
    std::vector<QLabel*> Panels;  // row by row
    QLabel* pnlCurrentWord = nullptr;
    WordListView* lstWords = nullptr;
    WordListView* lstMissedWords = nullptr;
    WordListView* lstUnknownWords = nullptr;

    // The caption of a cell's letter ("Qu" for the Qu cube).
    QString CellCaption(char letter) const;
    // Every cell empty, the cursor on the first, highlighted.
    virtual void ClearGrid();
    // The words made and the unknown words emptied.
    void ClearWordLists();
    // A word as the player sees and hears it (QU written out).
    std::string WrittenWord(const std::string& cubeForm) const;
    // Shows every cell's letter, the cursor highlight and the current word.
    void ShowGrid();
    void HighlightCursor();
    void ShowCurrentWord();
    void ShowLists();

    // ---- speaking words ------------------------------------------------------------
    // The letters separated by ", " and ended by ".".
    void SpellWord(const std::string& text, bool wait);
    void SpellWordPhonetic(const std::string& text);
    // The current word spelled, or "No current word." and the cursor cell.
    void SpeakWordSoFar(bool wait);
    // F3, Shift+F3, Alt+F3: only while playing.
    void SpeakCurrentWord();
    void SpellCurrentWord();
    void SpellCurrentWordPhonetic();
    // L: every word made.
    void ListWordsMade();

    // ---- building words -----------------------------------------------------------------
    // Every letter of the word back on the grid, the cursor on its first
    // cell, highlighted.
    void RestoreWordCells();
    // Shift+Backspace: only while playing.
    void CancelWord();

    // ---- manual grid ---------------------------------------------------------------------
    void EnterManualLetter(char letter);
    void AdvanceManualCursor();
    // Escape in manual entry.
    void SpeakManualGridStatus(const QString& complete);

    // ---- lists ------------------------------------------------------------------------------
    // The entry of gs_ExaminingWords.
    void OpenWordsList();
    // X and D after a game.
    void OpenMissedList();
    void OpenUnknownList();
    void CloseExaminedList();

    // ---- questions -------------------------------------------------------------------------
    // "End current game": true for yes; No sets AnswerSwallowed and says
    // "Continue to find words.".
    bool AskEndGame();

    // ---- files ---------------------------------------------------------------------------------
    // The options record of both games: the shell's fields and the colour
    // scheme at the same offsets (Opt::kShellFields, kSchemeAt), the game's
    // own fields after them (Opt::read gives nothing for a record out of
    // range).
    template <class Opt>
    Opt LoadOptionsFile(const std::string& file);
    template <class Opt>
    WriteResult SaveOptionsFile(const std::string& file, const Opt& options);
    // S: saves the game in play and closes it.
    void SaveGame();
    // R: reads the saved game, then GameRezoomed.
    void RezoomGame();
    // Loads the main list and the user list; false (the game cannot start)
    // when the main list is missing or empty.
    bool LoadDictionaries();
    DictionaryStatus DictionaryState() const;
    // The solution of the grid (its letters, all cells full).
    std::vector<std::string> SolveGrid();
    bool SavedGameExists() const;
    std::string SavedGamePath() const;
    // Writes the saved game (the word's letters first go back on the grid).
    WriteResult WriteSavedGame();
    // Reads the saved game into the grid and the lists.
    TextSavedGameRead ReadSavedGame();
    // Adds a word of the unknown list to the user list; says nothing.
    UserWordList::AddResult AddToUserDictionary(const std::string& word);
    // What is said after a word has been added, or could only be kept for
    // this session (Added, AddedNotSaved).
    QString AddedToUserDictionaryText(UserWordList::AddResult r) const;

    void ApplyColourScheme() override;

    // Both games' sounds are named; -1 when the profile has no such wave.
    int Sound(const char* name) const { return WaveIndex(QString::fromLatin1(name)); }

protected:
    // The entry action of a state (from is the state left).
    virtual void OnEnterState(std::uint8_t from, std::uint8_t state) = 0;
    // The game's dispatcher for keys while no list is examined.
    virtual void HandleKeyUp(const KeyEvent& ev) = 0;
    // The cursor cell spoken (the tick, the target letter ...).
    virtual void SpeakCursorCell() = 0;
    // The game's own help of a key with Ctrl ("" for the shared ones).
    virtual QString KeyHelp(int key) const = 0;
    // After R read the saved game: the game goes on.
    virtual void GameRezoomed() = 0;

public:
    // The state prompt of gs_None and gs_GameOver.
    void SpeakStatePrompt();
    // Ctrl with a key: its help, or "This key is not used by Korvane <name>.".
    void SpeakKeyHelp(int key);
    // Escape in the list of words made.
    void CloseWordsList();
    // Enter in the unknown list.
    void AddSelectedUnknownWord();

protected:

    void FormKeyDown(const KeyEvent& ev) override;
    void FormKeyUp(const KeyEvent& ev) override;

    // Builds the panels: cell (r, c) at left + c * dx, top + r * dy.
    void BuildGrid(int left, int top, int width, int height, int dx, int dy);
    void HandleListKeyUp(const KeyEvent& ev);
    WordListView* ExaminedView() const;
    // After a word left the unknown list: the same index selected, or the
    // one before when it was the last.
    void SelectAfterRemoval(int index);
    // The help texts both games share.
    QString SharedKeyHelp(int key) const;
    // The illegal-action sound index for "You are not playing a game.".
    virtual int IllegalActionSound() const { return Sound("IllegalAction"); }
    // The colour of a panel: the cursor's in the highlight colour.
    virtual void PaintPanel(int row, int column, bool cursor);

private:
    WordSearchSettings settings_;
    std::uint8_t gameState_ = gs_None;
    std::uint8_t previousState_ = gs_None;
    ExaminedList examined_ = ExaminedList::None;
};

// A record is taken only when the shell's fields, the scheme's name and the
// game's own fields (Opt::read) all hold values the program can write;
// otherwise the defaults are written back at once.
template <class Opt>
Opt WordSearchWindow::LoadOptionsFile(const std::string& file) {
    return LoadGameOptions<Opt>(file);
}

template <class Opt>
WriteResult WordSearchWindow::SaveOptionsFile(const std::string& file, const Opt& options) {
    return SaveGameOptions(file, options);
}

}  // namespace korvane::words
