// The main form of the cribbage solitaire: the game states, the key
// dispatcher and the timers on the key-again game frame; the rules and
// everything said come from HandgridGame.
#pragma once

#include "GameFrame.h"
#include "HandgridModel.h"
#include "HandgridView.h"
#include "platform/Waits.h"

namespace korvane::handgrid {

class HandgridForm : public GameFrame {
    Q_OBJECT
public:
    explicit HandgridForm(QWidget* parent = nullptr);

    HandgridGame& game() { return game_; }
    TOptions& options() { return options_; }
    GameTimer& startTimer() { return tmrStart; }
    const HandgridView& view() const { return *view_; }

    void LoadOptions() override;
    bool SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    // Carries out what the game asked for, in order.
    void Run(const Output& out);
    void Refuse();
    void SaveStatisticsIfChanged(int playedBefore);
    void SpeakSelfScoreOption();

    HandgridGame game_;
    TOptions options_;
    HandgridView* view_ = nullptr;
    GameTimer tmrStart{this, 500, true};
    int selfScoreToggle_ = -1;
};

}  // namespace korvane::handgrid
