// The ninewords main window: the nine letter panels with the mouse, the
// current word, the status panels and the word lists, the game states and
// the key dispatcher, ZYM.opt, ninewords.gam and the user word list.
#pragma once

#include "Ninewords.h"
#include "WordSearchWindow.h"

namespace korvane::ninewords {

// The wave list, in index order.
enum Sound : int {
    sndEdgeOfGrid = 0,
    sndGameStart = 1,
    sndGameOver = 2,
    sndBlank = 3,
    sndIllegalAction = 4,
    sndNewWord = 5,
    sndGridSolved = 6,
};

class NinewordsWindow : public words::WordSearchWindow {
    Q_OBJECT
public:
    explicit NinewordsWindow(QWidget* parent = nullptr);
    ~NinewordsWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormShow() override;
    bool GameInProgress() const override;

    TOptions GameOptions;
    char TargetLetter = 0;
    double Score = 0;
    double LetterValue = 0;
    Thresholds Rating;
    GameTimer tmrEndGame{this, 100, true};

    QLabel* pnlWordCount = nullptr;
    QLabel* pnlRating = nullptr;
    QLabel* pnlScore = nullptr;

    // The game's operations.
    void StartRandomGame();
    void PlayManualPuzzle();
    void ClearGrid() override;
    void ToggleGameType();
    void SpeakActiveCell();
    void SpeakActiveCellPhonetic();
    void MoveCursor(int key, bool toEdge);
    void AddLetterToWord(bool spellWord);
    void DeleteLastLetter();
    void SubmitWord(bool clearAfter);
    void SpeakTargetLetter();
    void SpeakWordCountAndScore();
    void SpeakRating();
    void SpeakRatingThresholds();
    void SpeakWordsStillToFind();
    void SpeakStatistics();
    void UpdateStatusPanels();
    void CheckHighScore();
    void SpeakStateMessage();
    // A mouse button released on a letter panel.
    void HandleGridClick(int panel, Qt::MouseButton button, ShiftState shift);

    void ApplyColourScheme() override;

protected:
    void OnEnterState(std::uint8_t from, std::uint8_t state) override;
    void HandleKeyUp(const KeyEvent& ev) override;
    void SpeakCursorCell() override { SpeakActiveCell(); }
    QString KeyHelp(int key) const override;
    void GameRezoomed() override;
    int IllegalActionSound() const override { return sndIllegalAction; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The start of play of a new, typed or resumed puzzle.
    void BeginPuzzle();
    void EndOfGame();
    int MadeCount() const { return static_cast<int>(Lists.words.size()); }
    int TotalCount() const { return static_cast<int>(Lists.allWords.size()); }
    int tgStatistics_ = -1;
    int tgGameType_ = -1;
};

}  // namespace korvane::ninewords
