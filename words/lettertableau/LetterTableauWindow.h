// The letter-grid solitaire's window: the 25 grid panels, the ten line
// scores, the letter to play, the score and the high score; the seven
// states on the key-again frame with the 250 ms game-over timer; the keys,
// the statistics, JAK.opt and JAK.gam.
#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "GameFrame.h"
#include "LetterTableau.h"

namespace korvane::words {
class LetterPanelRow;
}

namespace korvane::lettertableau {

// The wave list, in index order.
enum Sound : int {
    sndEdgeOfGrid = 0,
    sndGameStart = 1,
    sndGameOver = 2,
    sndBlank = 3,
    sndIllegalAction = 4,
    sndNotALetter = 5,
};

class LetterTableauWindow : public GameFrame {
    Q_OBJECT
public:
    explicit LetterTableauWindow(QWidget* parent = nullptr);
    ~LetterTableauWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override { return GameState() == gs_Playing; }
    void SpeakStatePrompt() override;
    void ApplyColourScheme() override;

    LetterTableauGame Game;
    TOptions GameOptions;
    words::LengthSplitWordLists Lists{2, 5};
    GameTimer tmrGameOver{this, 250, true};
    // The blocking pauses, in percent of their length (tests shorten them).
    int PausePercent = 100;

    // ---- the window ----
    std::array<std::unique_ptr<words::LetterPanelRow>, kSize> GridRows;
    std::array<QLabel*, kSize * kSize> pnlGrid{};  // Panel1 .. Panel25, row by row
    std::array<QLabel*, kSize> pnlRowScore{}, pnlColScore{};
    QLabel* pnlLetter = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* pnlHighScore = nullptr;
    void ShowGame();

protected:
    void StateStored(std::uint8_t state) override { Game.G.State = state; }
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    void NewGame();
    void PlayCurrentLetter();
    void PlayWildCard(const KeyEvent& ev);
    void PlaceLetter(char letter);
    void EndOfGame();
    void MoveActiveCell(const KeyEvent& ev);
    void SetActiveCell(int row, int col);
    void SaveGame();
    void RezoomGame();
    void SpeakActiveCell(bool phonetic);
    void SpeakLetterToPlay(bool phonetic);
    void SpeakScore();
    void SpeakStatistics(bool reset);
    void Pause(int ms);

    bool NewHighScore = false;
    bool GameFinished = false;  // the grid was completed (not ended with E)
};

}  // namespace korvane::lettertableau
