// The five-dice game's main form: the score card's 34 panels painted from
// the model, the five dice with faces drawn by our own code and their
// markers, the round label, the four-colour scheme, the four states with
// their prompts, the two sections, the key dispatcher with its two-press
// keys, the pauses of a game's start and of a roll, and the spoken yes/no
// questions of ending a game and of quitting.
#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "Fivedice.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

namespace fivedice {

class DieFace;

class TfrmMain : public korvane::ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override { return GameState == gs_Playing; }
    bool ConfirmClose() override;
    void ApplyColourScheme() override;
    void AfterColourSchemeToggle() override;

    // ---- read by tests ----
    std::uint8_t GameState = gs_Startup;
    TScoreCard Card;
    TDice Dice;
    int Rolls = 0, RoundsScored = 0;
    bool DiceRolled = false;
    bool DiceSection = false;  // the section: the dice, or the score card
    int CurrentRow = 0, CurrentDie = 1;
    TOptions GameOptions;
    // The game's pauses (a new game, a roll) in percent of their length (tests shorten them).
    int PausePercent = 100;
    QLabel* lblRoundNum = nullptr;
    QLabel* ValuePanel(int row) const { return values_[std::size_t(row)]; }
    QFrame* DiePanel(int die) const { return diePanels_[std::size_t(die - 1)]; }
    QWidget* Indicator(int die) const { return indicators_[std::size_t(die - 1)]; }
    int DieFaceShown(int die) const;

    void SetGameState(std::uint8_t state);

private:
    void SpeakKeyHelp(int key);
    void Pause(int ms) { korvane::PauseFor(ms * PausePercent / 100); }
    void PaintCard();
    void ShowDice();
    void HighlightScoreRow(int row);
    void ShowDiceSelection(int die);
    void SelectSection(bool dice);
    void ToggleSection();
    void SpeakDieAttributes();
    void SpeakCategoryName();
    void SpeakAttributes();
    void UpdateTotals();
    void NewGame();
    void ClearDice();
    void RollDice();
    void ToggleFixDie();
    void HandleEnter();
    void ScoreRow();
    void MoveInCard(bool down, bool unscored);
    void MoveDie(bool down, bool free);
    void HotKey(int row);
    void SpeakDice(bool sorted);
    void SpeakRollsLeft();
    void CheckHighScore();
    void SpeakHighScore();
    void EndGame();

    std::array<QLabel*, CardRows + 1> values_{}, captions_{};
    std::array<QFrame*, 5> diePanels_{};
    std::array<DieFace*, 5> faces_{};
    std::array<QWidget*, 5> indicators_{};
    QWidget* pnlMain = nullptr;
    QLabel* lblRound = nullptr;
    std::uint8_t previousState_ = gs_Startup;
    int tgHighScore = -1;
};

}  // namespace fivedice
