// The main form of the cribbage solitaire: the placing grid's window with
// this game's states, prompts and keys (self scoring, the turnup, the
// statistics and their reset, the self-score option); the rules and
// everything said come from HandgridGame.
#pragma once

#include "HandgridModel.h"
#include "PlacingGridForm.h"

namespace korvane::handgrid {

class HandgridForm : public cards::PlacingGridForm {
    Q_OBJECT
public:
    explicit HandgridForm(QWidget* parent = nullptr);

    HandgridGame& game() { return game_; }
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
    TGameStatistics& FinishedGameStatistics() override { return options_.Statistics; }
    bool GridState(int s) const override { return s == gs_PlacingCards || (s >= gs_ScoreRow1 && s <= gs_GameOver); }
    bool RowReadingState(int s) const override { return GridState(s); }
    bool PlayingState(int s) const override { return s == gs_PlacingCards || IsSelfScoring(s); }
    // Q asks only while the game has changes not saved.
    bool QuitAsks() const override { return false; }
    void Refuse() override;
    bool SilentState(int s) const override {
        return s == gs_LayoutComplete || s == gs_ConfirmEnd || s == gs_ConfirmQuit;
    }

private:
    void SpeakSelfScoreOption();

    HandgridGame game_;
    TOptions options_;
    int selfScoreToggle_ = -1;
};

}  // namespace korvane::handgrid
