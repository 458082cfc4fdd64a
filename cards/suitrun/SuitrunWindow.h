// The spider solitaire's main window on the key-again game frame: the green
// table with its card panels and pictures, the game states and prompts, the
// key map of every state, the two game options, the statistics per
// difficulty, the options file and the saved game.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "GameFrame.h"
#include "PlayingCard.h"
#include "SpiderModel.h"
#include "platform/Waits.h"

namespace korvane::suitrun {

class SuitrunWindow : public GameFrame, private SpiderView {
public:
    SuitrunWindow();
    ~SuitrunWindow() override;

    SpiderGame Model{*this};
    SpiderOptions GameOptions;
    GameTimer tmrStart{this, 500, true};

    // The window's parts, for tests.
    QWidget* Table() const { return pnlMain_; }
    klondike::TPlayingCard* PanelAt(int row, int column) const;
    QLabel* ScoreLabel() const { return lblScore_; }
    bool MarkerShown(int column) const;
    int SetPicturesShown() const;
    int StockPicturesShown() const;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;

    void NewGame();
    void EndGame();
    void SaveGame();
    void RezoomGame();
    void RecordGameResult(bool won);
    // Shows the table as the model has it.
    void Refresh();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    // SpiderView
    void Say(const std::string& text) override;
    void SayAndWait(const std::string& text) override;
    void Sound(int index) override;
    void ShowTable() override;
    bool Verbose() const override;

    bool Playing() const { return GameState() == gs_Playing; }
    void AfterOutcome(Outcome o);
    void GameWon();
    bool PlayKey(const KeyEvent& ev);
    void Relayout();
    QRect Scaled(int left, int top, int width, int height) const;

    QWidget* pnlMain_ = nullptr;
    std::array<QLabel*, kColumns> slots_{};
    std::array<QLabel*, kColumns> markers_{};
    std::array<QLabel*, kSetSlots> sets_{};
    std::array<QLabel*, kStockDeals> stock_{};
    QLabel* lblScore_ = nullptr;
    std::array<klondike::TPlayingCard*, kRows * kColumns> panels_{};
    bool scoreShown_ = false;
    int tgSmartPositioning = -1;
    int tgDifficulty = -1;
};

}  // namespace korvane::suitrun
