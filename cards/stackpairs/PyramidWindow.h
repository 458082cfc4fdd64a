// The pyramid solitaire's main window on the key-again game frame: the
// green table drawn from the card sheet, the score and count labels, the
// game states and prompts, the keys, the difficulty option, the statistics
// per difficulty, stackpairs.opt and stackpairs.gam.
#pragma once

#include <QLabel>

#include "CardTable.h"
#include "FrameVoice.h"
#include "GameFrame.h"
#include "PyramidModel.h"
#include "platform/Waits.h"

namespace korvane::stackpairs {

class PyramidWindow : public GameFrame, private PyramidTable {
public:
    PyramidWindow();
    ~PyramidWindow() override;

    cards::FrameVoice Voice{*this};
    PyramidGame Model{Voice, *this};
    GameTimer tmrStart{this, 500, true};
    GameTimer tmrGameOver{this, 200, true};

    // The window's parts, for tests.
    cards::CardTable* Table() const { return table_; }
    QLabel* ScoreLabel() const { return lblScore_; }
    QLabel* TalonCountLabel() const { return lblTalonCount_; }
    QLabel* WasteCountLabel() const { return lblWasteCount_; }
    QLabel* DiscardCountLabel() const { return lblDiscardCount_; }
    // The sprites of the table as drawn now.
    std::vector<cards::CardSprite> Sprites() const;
    // Where the picture of a pyramid place lies (design coordinates).
    static QRect PlaceRect(Place p);

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;

    void NewGame();
    void SaveGame();
    void RezoomGame();

protected:
    void StateStored(std::uint8_t state) override { Model.game.State = state; }
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    // PyramidTable
    void DrawLayout() override;
    void AttachCardPictures() override;
    void ShowScore() override;
    void ShowCounts() override;
    void SetGameState(std::uint8_t state) override { GameFrame::SetGameState(state); }
    void StartGameOverTimer() override { tmrGameOver.start(); }
    void SaveStatistics() override { SaveOptionsReported(); }

    bool Playing() const { return GameState() == gs_Playing; }
    // The game is over but GameOver has not run yet: only the
    // information keys answer.
    bool Ending() const { return tmrGameOver.enabled(); }
    bool PlayKey(const KeyEvent& ev);
    bool InformationKey(const KeyEvent& ev);
    void AfterMove();
    QString Difficulty() const;

    cards::CardTable* table_ = nullptr;
    QLabel* lblScore_ = nullptr;
    QLabel* lblTalonCount_ = nullptr;
    QLabel* lblWasteCount_ = nullptr;
    QLabel* lblDiscardCount_ = nullptr;
    int tgDifficulty = -1;
};

}  // namespace korvane::stackpairs
