// The word game on a five-dice score sheet: the sheet's panels, the 4 x 4
// letter grid, the word strip, the round, letters-left and words-made
// panels; the twelve states on the key-again frame with the 200 ms end of
// round; the read-outs; the top ten and the name form; ZEK.opt and ZEK.gam.
#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "GameFrame.h"
#include "WordFivedice.h"

namespace korvane::words {
class LetterPanelRow;
}

namespace korvane::letterdice {

// The wave list, in index order.
enum Sound : int {
    sndEmptyCell = 0,
    sndEndRound = 1,
    sndGameOver = 2,
    sndGameStart = 3,
    sndNotInDictionary = 4,
    sndStartRound = 5,
    sndWordLengthError = 6,
    sndEightsBonus = 7,
    sndLetterUsed = 8,
    sndEdgeOfBoard = 9,
    sndAllUsed = 10,
};

class LetterDiceWindow : public GameFrame {
    Q_OBJECT
public:
    explicit LetterDiceWindow(QWidget* parent = nullptr);
    ~LetterDiceWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override { return InGame(); }
    void SpeakStatePrompt() override;

    bool InGame() const;

    WordFivediceGame Game;
    TOptions GameOptions;
    words::UnsortedWordList Dictionary;
    bool DictionaryLoaded = false;
    GameTimer tmrEndRound{this, 200, true};

    // ---- the window ----
    std::array<QLabel*, kSheetLines> pnlValue{};
    std::array<std::array<QLabel*, kGridSize>, kGridSize> pnlFrame{}, pnlLetter{};
    std::unique_ptr<words::LetterPanelRow> WordStrip;  // pnlWordLetter1 .. 10
    QLabel* pnlRoundNumber = nullptr;
    QLabel* pnlLettersLeft = nullptr;
    QLabel* pnlWordsMade = nullptr;
    void ShowGame();

protected:
    void StateStored(std::uint8_t state) override;
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    void NewGame();
    bool DictionaryReady();
    void StartRound();
    void AddLetter();
    void RemoveLastLetter();
    void ClearWord();
    void RecallLastWord();
    void SubmitWord(bool returnLetters);
    void UpdateScoreSheet();
    void ScoreActiveLine();
    void FinishGame();
    void MoveActiveCell(int dRow, int dCol);
    void SetActiveScore(int line);
    void SaveGame();
    void RezoomGame();

    // Read-outs.
    void SpeakCurrentWord();
    void SpeakActiveCell(bool phonetic);
    void SpeakActiveScore();
    void SpeakStatus();
    void SpeakWordsMade();
    void SpeakWordCounts();
    void SpeakWordsOfLength(int length);
    void SpeakPotentialScores();
    void SpeakAvailableCategories();
    void SpeakLettersLeft();
};

}  // namespace korvane::letterdice
