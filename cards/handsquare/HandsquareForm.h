// The main form of the poker solitaire: the placing grid's window with this
// game's states, prompts and keys (the scoring option, the statistics per
// scoring system, the row and column read-outs); the rules and everything
// said come from HandsquareGame.
#pragma once

#include "HandsquareModel.h"
#include "PlacingGridForm.h"

namespace korvane::handsquare {

class HandsquareForm : public cards::PlacingGridForm {
    Q_OBJECT
public:
    explicit HandsquareForm(QWidget* parent = nullptr);

    HandsquareGame& game() { return game_; }
    TOptions& options() { return options_; }

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;

protected:
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

    void NewGame() override;
    TGameStatistics& FinishedGameStatistics() override { return options_.StatisticsOf(game_.record().Option); }

private:
    HandsquareGame game_;
    TOptions options_;
    int scoringToggle_ = -1;
};

}  // namespace korvane::handsquare
