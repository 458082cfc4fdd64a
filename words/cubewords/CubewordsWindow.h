// The cubewords main window: the sixteen cube panels, the current word and
// the word lists, the game states and the key dispatcher, cubewords.opt,
// cubewords.gam and the user word list.
#pragma once

#include "Cubewords.h"
#include "WordSearchWindow.h"

namespace korvane::cubewords {

// The wave list, in index order.
enum Sound : int {
    sndTick = 0,
    sndIllegalAction = 1,
    sndIllegalCube = 2,
    sndNewWord = 3,
    sndShake = 4,
    sndCubeUsed = 5,
    sndAlarm = 6,
    sndGameOver = 7,
    sndGridSolved = 8,
};

class CubewordsWindow : public words::WordSearchWindow {
    Q_OBJECT
public:
    explicit CubewordsWindow(QWidget* parent = nullptr);
    ~CubewordsWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;

    TOptions GameOptions;
    CubeTable Cubes;
    GameTimer tmrStart{this, 200, true};

    // The game's operations.
    void ShakeCubes();
    void PlayManualGrid();
    void SpeakTarget();
    void MoveCursor(int dRow, int dColumn);
    void SpeakCurrentCube();
    void SpeakCurrentCubePhonetic();
    void SpeakNeighbours(int dRow, int dColumn);
    void AddCubeToWord();
    void DeleteLastLetter();
    void SubmitWord(bool clearAfter);
    void SpeakWordCount();
    void SpeakScore();
    void CheckBestPercentages();
    void SpeakBestPercentages();
    void SpeakStateMessage();

protected:
    void OnEnterState(std::uint8_t from, std::uint8_t state) override;
    void HandleKeyUp(const KeyEvent& ev) override;
    void SpeakCursorCell() override { SpeakCurrentCube(); }
    QString KeyHelp(int key) const override;
    void GameRezoomed() override;

private:
    void EndOfGame();
    bool InGame() const;  // gs_Welcome .. gs_ExaminingWords
    int tgBest_ = -1;
};

}  // namespace korvane::cubewords
