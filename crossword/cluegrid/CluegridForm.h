// The crossword player's main window: the game states and their prompts,
// the one key dispatcher, the word and clue lists of one direction, the
// spoken clues and words, loading, saving and filing crosswords, word
// entry, the suggestion and anagram lists, the clue review, progress,
// reveal, validation and the full check. The grid window (GridWindow.h)
// shows the crossword; the grid model does the rest.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CrosswordFiles.h"
#include "ShellWindow.h"
#include "SolveWords.h"
#include "XWordGrid.h"
#include "platform/Waits.h"

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace xword {
class TXWordGridWidget;
}

namespace cluegrid {

class TClueList;
class TfrmGrid;

enum TGameState : std::uint8_t {
    gs_Welcome = 0,
    gs_NoCrossword = 1,
    gs_ConfirmLoadFormat = 2,
    gs_ChoosingCrossword = 3,
    gs_Solving = 4,
    gs_EnteringWord = 5,
    gs_ReviewingClue = 6,
    gs_ConfirmPrint = 7,
    gs_Suggestions = 8,
    gs_Anagrams = 9,
    gs_GoTo = 10,
};

class TfrmMain : public korvane::ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- the shell's hooks ----
    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyUp(const korvane::KeyEvent& key) override { HandleKeyUp(key); }
    void FormKeyDown(const korvane::KeyEvent& key) override;
    bool ConfirmClose() override;
    void ApplyColourScheme() override;
    void AfterColourSchemeSwitch() override;
    void WindowRescaled(int num, int den) override;

    // ---- states and keys ----
    void HandleKeyUp(const korvane::KeyEvent& key);
    void SetGameState(TGameState state);
    void SpeakStatePrompt();
    TGameState GameState() const { return gameState_; }

    // ---- what the dialogs and the grid window use ----
    xword::TXWordGrid& Grid();
    xword::TXWordGridWidget& GridWidget();
    TfrmGrid& GridWindow() { return *frmGrid_; }
    // The selected word (letters, "." for an empty square) and its clue
    // item; empty when the list has none.
    std::string CurrentWord() const;
    std::string CurrentClue() const;
    void ReadClue();
    void ReadWord(const std::string& word);
    void SpellWord(const std::string& word);
    void SpellWordPhonetically(const std::string& word);

    // ---- read by tests ----
    const TOptions& GameOptions() const { return options_; }
    TClueList& WordList() const { return *lstWords; }
    TClueList& ClueList() const { return *lstClues; }
    QString TitleText() const;
    QString DirectionText() const;
    const std::string& CurrentCrosswordFile() const { return currentCrosswordFile_; }
    bool CrosswordSolved() const { return crosswordSolved_; }
    bool EnterWordShown() const;
    bool ReviewShown() const;
    bool FullClueShown() const;
    const std::string& TypedWord() const { return typedWord_; }
    int ReviewCaret() const;
    const TCellMap& CellMap() const { return cellMap_; }

    korvane::GameTimer tmrShow{this, 500, true};

    // Wave indices of the profile's list.
    enum Wave { wvTick = 0, wvIllegalAction = 1, wvFanfare = 2 };

protected:
    void BeforeCloseDecided() override;

private:
    // ---- window ----
    void BuildWindow();
    void SayLatin1(const std::string& text);

    // ---- keys ----
    void DispatchKey(int key, korvane::ShiftState shift);
    void SpeakKeyHelp(int key);
    QString StatePrompt(TGameState state, bool verbose) const;
    void ToggleLoadFormat();
    void SpeakLoadFormatStatus();
    void LoadKey(korvane::ShiftState shift);
    void SwapWindowOrder();
    void ToggleFullClue();
    void SpeakTitle();

    // ---- lists (CluegridLists.cpp) ----
    void XWordGridAfterDirectionChange();
    void XWordGridAfterClueChange(const std::vector<std::string>& across, const std::vector<std::string>& down);
    void FillWordList(xword::TDirection direction);
    bool Down() const;
    int& RememberedIndex();
    bool& Filtered();
    TClueFilter& Filter();
    void SelectItem(int index);
    void StepToNextClue();
    void StepToPreviousClue();
    void MoveToClue(korvane::ShiftState shift, bool forward);
    void SelectDirection(bool down, korvane::ShiftState shift);
    void ReadCurrentItem(bool withNumber, const std::string& before = {});
    void StartGoTo();
    void GoToDigit(int key);
    void GoToDirection(bool down);
    void GoToClue();

    // ---- files (CluegridLoad.cpp) ----
    void LoadACrossword();
    bool ReadCrossword(const TFormatFolder& format, const std::string& path);
    void SaveCurrentCrossword();
    void FileSolvedCrossword();

    // ---- word entry, lists, review, checks (CluegridEntry.cpp) ----
    void StartWordEntry();
    void EnterWord(const korvane::KeyEvent& key);
    bool CheckTypedWord(const std::string& word, bool crossingCheck);
    void InsertTypedWord(const std::string& word, bool crossingCheck);
    void ShowTypedWord();
    void ClearWord();
    void ClearWordLetters();
    void ClearCrosswordGrid();
    void StartSuggestionMode();
    void StartAnagramMode();
    void StartClueReview();
    void ReviewKeyUp(const korvane::KeyEvent& key);
    void SpeakProgress();
    void RevealWord();
    void ValidateWord();
    void CheckCrossword();
    void PrintProgress();
    std::string CurrentSolution() const;
    void RefreshAfterGridChange();

    TOptions options_;
    TGameState gameState_ = gs_Welcome;
    TfrmGrid* frmGrid_ = nullptr;

    // Player globals.
    int acrossIndex_ = 0, downIndex_ = 0;
    bool acrossFiltered_ = false, downFiltered_ = false;
    TClueFilter acrossFilter_, downFilter_;
    xword::TDirection previousDirection_ = xword::xdrAcross;
    bool crosswordSolved_ = false;
    std::string goToNumber_;
    std::uint8_t goToDirection_ = 0;
    bool cluesInFront_ = false;
    bool ignoreNextY_ = false, ignoreNextN_ = false;
    std::string currentCrosswordFile_;
    TCellMap cellMap_;
    TMyFileList flstCrosswords;
    int tgLoadFormat_ = -1;

    // Word entry.
    std::string typedWord_;
    int typedWordLength_ = 0;
    // The clue under review (8-bit, as the list holds it).
    std::string reviewText_;

    // ---- controls ----
    QWidget* pnlBackground = nullptr;
    QFrame* pnlTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QFrame* pnlDirection = nullptr;
    QLabel* lblDirection = nullptr;
    TClueList* lstWords = nullptr;
    TClueList* lstClues = nullptr;
    QFrame* pnlFullClue = nullptr;
    QLabel* lblFullClue = nullptr;
    QFrame* pnlEnterWord = nullptr;
    QLabel* pnlOldWord = nullptr;
    QLabel* pnlWord = nullptr;
    QFrame* pnlReviewClue = nullptr;
    QLineEdit* edtReviewClue = nullptr;
};

}  // namespace cluegrid
