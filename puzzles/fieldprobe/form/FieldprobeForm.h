// The minefield game's main form: the board surface and its labels, the
// game states and prompts, the key dispatcher with its confirmations and
// choices, moving by arrows, searches and the bookmark, the hint, the
// reports, the options file with the statistics and the saved game.
#pragma once

#include <QLabel>

#include "GameFrame.h"
#include "Minefield.h"
#include "DrawingTimer.h"
#include "platform/Waits.h"

namespace fieldprobe {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override;
    void SpeakStatePrompt() override;

    // ---- read by tests ----
    TMineGame Game;
    TOptions GameOptions;
    bool MineDisplay = false;
    korvane::GameTimer tmrStart{this, 250, true};
    korvane::GameTimer tmrGameOver{this, 200, true};
    // The board's drawing timer: 100 ms, whatever program is active.
    korvane::DrawingTimer DXTimer{this, 100, korvane::DrawingTimer::Runs::Always,
                                  korvane::DrawingTimer::Ticks::DuringWaits};
    korvane::DrawingSurface* DXDraw = nullptr;
    QLabel* lblMinesLeft = nullptr;
    QLabel* lblFrameRate = nullptr;
    // The drawing timer's work besides the board (tests).
    void DXTimerTimer();
    // The picture of a square as the surface draws it.
    int PictureAt(int row, int column) const;
    void GameOver();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    void Paint(QPainter& p);
    void DescribeBoard(korvane::PictureKey& key) const;
    void ReturnToPreviousState();
    void EnterChoice(std::uint8_t state);
    void Reveal();
    void Mark();
    void Move(int dr, int dc);
    void SpeakSquare(bool wait = false);
    void SpeakLocation();
    void SpeakNumberedSquare();
    void SpeakMinesLeft();
    void SpeakRevealed();
    void ClearBookmarkSpoken();
    void StartSearch(bool forward, int digit);
    void BookmarkKey();
    void GoToBookmark();
    void GiveHint();
    void StartNewGame();
    void CycleDifficulty();
    void SaveGame();
    void RezoomGame();
    void SpeakStatistics(int difficulty);
    void ResetStatistics(int difficulty, bool silent);
    void AfterReveal();
    int BoardRows() const;
    int BoardColumns() const;

    int tgDifficulty = -1;
};

}  // namespace fieldprobe
