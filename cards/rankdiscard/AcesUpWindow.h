// The aces up main window: the table drawn from the card sheet, the
// statistics panels, the game states and keys, the deal and game-over
// timers, JUN.opt and JUN.gam.
#pragma once

#include <QImage>

#include "AcesUp.h"
#include "GameFrame.h"

class QLabel;

namespace korvane::rankdiscard {

// The wave list, in index order.
enum Sound : int {
    sndBeep = 0,
    sndCardMove = 1,
    sndClick = 2,
    sndCuckoo = 3,
    sndDing = 4,
    sndDring = 5,
    sndGameOver = 6,
    sndGameStart = 7,
    sndPop = 8,
    sndSqueak = 9,
    sndTada = 10,
    sndDealCards = 11,
};

class AcesUpTable;

class AcesUpWindow : public GameFrame {
    Q_OBJECT
public:
    explicit AcesUpWindow(QWidget* parent = nullptr);
    ~AcesUpWindow() override;

    // The start after the options are loaded: the table, the panels and
    // the welcome state.
    void FormCreate() override;
    void LoadOptions() override;

    AcesUp Model;
    TOptions GameOptions;

    WriteResult SaveOptions() override;
    bool GameInProgress() const override;

    // The game's operations.
    void NewGame();
    void RemoveCard();
    void DealFourCards();
    void GameOver();
    void SetActiveCard(int row, int column);
    void ClearActiveCard();
    void SpeakFinalScore(bool wait = false);
    void SpeakStatistics();
    void SaveGame();
    void RezoomGame();

    GameTimer tmrDeal4Cards{this, 250, true};
    GameTimer tmrGameOver{this, 250, true};
    int DealCount = 0;

    const QImage& CardSheet() const { return sheet_; }

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    void Deal4CardsTick();
    void GameOverTick();
    void Navigate(const KeyEvent& ev);
    void ResetStatistics();
    void ShowPanels();
    void Redraw();
    bool InPlay() const { return GameState() == gs_Playing; }

    // A new game's playing prompt is still being spoken while its first
    // four cards are dealt.
    bool promptBeforeDeal_ = false;
    QImage sheet_;
    AcesUpTable* table_ = nullptr;
    QLabel* pnlGamesPlayed_ = nullptr;
    QLabel* pnlAverageScore_ = nullptr;
    QLabel* pnlSessionGamesPlayed_ = nullptr;
    QLabel* pnlSessionAverageScore_ = nullptr;
    QLabel* pnlScore_ = nullptr;
    QLabel* pnlMissedCards_ = nullptr;
    QLabel* pnlUndealtCards_ = nullptr;
};

}  // namespace korvane::rankdiscard
