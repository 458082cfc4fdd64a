// The tile-doubling game's main form: the board of sixteen tile panels with
// the highlight frame, the statistics panels, the nine states with their
// prompts, the key dispatcher with its confirmations, the slides, the undo,
// the board read by ear, the game-over and resume timers, the statistics
// and the saved game.
#pragma once

#include <QLabel>
#include <array>

#include "GameFrame.h"
#include "Mergix.h"
#include "platform/Waits.h"

namespace mergix {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void WindowRescaled(int, int) override { ShowHighlight(); }

    // ---- read by tests ----
    TGame Game;
    TGame UndoCopy;
    bool UndoAvailable = false;
    TOptions GameOptions;
    korvane::GameTimer tmrGameOver{this, 100, true};
    korvane::GameTimer tmrResumeGame{this, 100, true};
    QWidget* pnlBoard = nullptr;
    QLabel* pnlHighlight = nullptr;
    QLabel *pnlScore = nullptr, *pnlBest = nullptr, *pnlPlayed = nullptr, *pnlWon = nullptr,
           *pnlHighestValue = nullptr;
    QLabel* Tile(int row, int column) const { return tiles_[std::size_t((row - 1) * 4 + column - 1)]; }
    void ShowBoard();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool Playing() const { return GameState() == gs_Playing; }
    void ShowHighlight();
    void ShowStatistics();
    int HighestTile();
    void NewGame();
    void SlideTiles(Direction d);
    void UndoMove();
    void MoveActiveTile(int key);
    void SpeakActiveTile();
    void SpeakTileAttributes();
    void GameOverTimer();
    void GameOver();
    void SpeakStatistics();
    void ResetStatistics();
    void SaveGame();
    void RezoomGame();

    std::array<QLabel*, 16> tiles_{};
};

}  // namespace mergix
