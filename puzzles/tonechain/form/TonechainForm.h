// The tone-sequence game's main form: the four lights with their lit
// overlays and arrows, the round, score and longest panels, the eleven
// states with their prompts, the key dispatcher with its confirmations, the
// playback of the sequence and of the player's notes, the game-over timer,
// the statistics, the game mode and the saved game.
#pragma once

#include <QLabel>
#include <array>

#include "GameFrame.h"
#include "Tonechain.h"
#include "platform/Waits.h"

namespace tonechain {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;

    // ---- read by tests ----
    TGame Game;
    TOptions GameOptions;
    bool Busy = false;
    korvane::GameTimer tmrGameOver{this, 250, true};
    QLabel* pnlRoundNumber = nullptr;
    QLabel* pnlLongestSequence = nullptr;
    QLabel* pnlScore = nullptr;
    // The lit overlay of a note (1..4): shown while the note plays.
    QWidget* LightOn(int note) const { return lights_[std::size_t(note - 1)]; }
    // Every light the playback showed, in order (tests).
    std::vector<int> LightsShown;

    void GameOver();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool IsPlaying() const { return GameState() == gs_YourTurn || GameState() == gs_Repeating; }
    bool AtRepetitionStart() const { return GameState() == gs_YourTurn && Game.Position == 1; }
    void LightsOff();
    void ShowLight(int note);
    void PlaySequence();
    void ReplaySequence();
    void HandleNoteKey(int note);
    void NextRound();
    void NewGame();
    void ShowRound();
    void ShowScore();
    void ShowLongest();
    void ShowPanels();
    void SpeakProgress();
    void ToggleGameMode();
    void SpeakStatistics();
    void ResetStatistics();
    void SaveGame();
    void RezoomGame();
    void GameOverTimer();
    int Wave(int note) const;

    std::array<QWidget*, 4> lights_{};
    int tgGameMode = -1;
};

}  // namespace tonechain
