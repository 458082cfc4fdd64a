// The tri-peaks solitaire's main window on the key-again game frame: the
// board, the stock and the discard drawn from the card sheet, the counters
// and the bonus panel, the game-type question, the states and their
// caption, the keys, the statistics of short and long games, JIR.opt and
// JIR.gam.
#pragma once

#include <QLabel>

#include "CardTable.h"
#include "FrameVoice.h"
#include "GameFrame.h"
#include "TriPeaksModel.h"
#include "platform/Waits.h"

namespace korvane::threecrests {

class TriPeaksWindow : public GameFrame, private TriPeaksTable {
public:
    TriPeaksWindow();
    ~TriPeaksWindow() override;

    cards::FrameVoice Voice{*this};
    TriPeaksGame Model{Voice, *this};
    GameTimer tmrBonus{this, 2000, true};
    GameTimer tmrGameOver{this, 200, true};
    GameTimer tmrBoardCompleted{this, 200, true};

    // The window's parts, for tests.
    cards::CardTable* Table() const { return table_; }
    QLabel* ScorePanel() const { return pnlScore_; }
    QLabel* BoardsPanel() const { return pnlBoardsCompleted_; }
    QLabel* DealsPanel() const { return pnlDealsLeft_; }
    QLabel* CardsLeftPanel() const { return pnlCardsLeft_; }
    QLabel* BonusPanel() const { return pnlBonus_; }
    std::vector<cards::CardSprite> Sprites() const;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;

    void StartNewGame();
    void EndGame();
    void SaveGame();
    void RezoomGame();

protected:
    void StateStored(std::uint8_t state) override { Model.game.State = state; }
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    // TriPeaksTable
    void RedrawBoard() override;
    void ShowCounters() override;
    void ShowBonus(int points) override;
    void Tone(int hertz) override;
    void StartBoardCompletedTimer() override { tmrBoardCompleted.start(); }
    void StartGameOverTimer() override { tmrGameOver.start(); }
    void SaveStatistics() override { SaveOptionsReported(); }

    bool Playing() const { return GameState() == gs_Playing; }
    // A cleared board or the end of the game is on its way: only the
    // information keys answer.
    bool Busy() const { return tmrGameOver.enabled() || tmrBoardCompleted.enabled(); }
    bool InformationKey(const KeyEvent& ev);
    bool PlayKey(const KeyEvent& ev);
    void AfterMove();
    void UpdateCaption();
    void StatisticsChoice(const KeyEvent& ev, bool reset);

    cards::CardTable* table_ = nullptr;
    QLabel* pnlScore_ = nullptr;
    QLabel* pnlBoardsCompleted_ = nullptr;
    QLabel* pnlDealsLeft_ = nullptr;
    QLabel* pnlCardsLeft_ = nullptr;
    QLabel* pnlBonus_ = nullptr;
};

}  // namespace korvane::threecrests
