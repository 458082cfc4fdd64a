// The rune game's main form: the board surface, the rune box, the forge and
// the level, score and rank panels; the game states and their prompts, the
// key dispatcher, the cell speech and the list walks, the reports, the
// options file with the best scores and the game saved on closing.
#pragma once

#include <QLabel>

#include "GameFrame.h"
#include "DrawingTimer.h"
#include "Runeforge.h"
#include "platform/Waits.h"

namespace elementfuse {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override;
    bool TrySaveGameOnClose(QString& said) override;

    // ---- read by tests ----
    TRuneGame Game;
    TOptions GameOptions;
    korvane::GameTimer tmrStart{this, 100, true};
    korvane::GameTimer tmrWelcome{this, 200, true};
    korvane::GameTimer tmrEndLevel{this, 200, true};
    korvane::GameTimer tmrEndGame{this, 200, true};
    korvane::GameTimer ForgeOverheatTimer{this, 1750, false};
    // The board's drawing timer: 200 ms, whatever program is active.
    korvane::DrawingTimer DXTimer{this, 200, korvane::DrawingTimer::Runs::Always,
                                  korvane::DrawingTimer::Ticks::DuringWaits};
    korvane::DrawingSurface* DXDraw = nullptr;
    QWidget* pbRuneToPlay = nullptr;
    QLabel* imgBubbles = nullptr;
    QLabel* pnlLevel = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* pnlRank = nullptr;
    // The rank the game speaks and stores: the rank panel's caption.
    QString CurrentRankName() const { return pnlRank->text(); }
    // The cell's rectangle on the surface (rows and columns from 1).
    QRect CellRect(int row, int column) const;

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Paint(QPainter& p);
    void PaintRuneBox(QPainter& p);
    void LayOut();
    void ShowForge();
    void ShowPanels();
    void StartGame(int difficulty);
    void EndGameNow();
    void PlayRune();
    void DropRuneOnForge();
    void AfterPlay();
    void EndLevel();
    void EndGame();
    void ReportFinalScore();
    void MoveCursor(int dr, int dc);
    void SpeakCell(int row, int column);
    void SpeakCellScore(int row, int column);
    void SpeakNeighbourCell(int dr, int dc);
    void WalkPlayableCells(bool forward);
    // One step along a list that is not empty; the active cell follows.
    void StepThrough(TCellList& list, bool forward);
    void BestPlayableCell();
    void NextMatch(TCellList& list, bool colour);
    void NextLeadCell();
    void SpeakLineNeeds();
    void SpeakLevelScoreRank();
    void SpeakStatistics();
    void ResetStatistics();
    bool SaveGame();
    void RezoomGame();
    QString CellText(int row, int column) const;

    bool runeBoxBlank_ = true;
};

}  // namespace elementfuse
