// The main window of the cricket program: the scoreboard, the key
// dispatcher, the general keys and readouts, the options file, the three
// match timers and the crowd noise. The match itself is CricketMatch; this
// form is its host.
#pragma once

#include <functional>

#include "CricketMatch.h"
#include "Scoreboard.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

namespace korvane::oversmatch {

class TfrmMain : public ShellWindow, public MatchHost {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    CricketMatch& match() { return Match; }
    TOptions& options() { return GameOptions; }
    Scoreboard& scoreboard() { return *board_; }
    GameTimer& startTimer() { return tmrStart; }
    GameTimer& timer(MatchTimer t);

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormKeyUp(const KeyEvent& key) override;
    void WindowRescaled(int num, int den) override;

    // The key dispatcher of the main window.
    void HandleKeyUp(const KeyEvent& key);
    QString KeyHelpText(int key) const;

    // Opens the team builder (T); tests may replace what it does.
    std::function<void()> OpenTeamBuilder;

    // ---- MatchHost ----
    void Say(const std::string& text) override;
    void SayAndWait(const std::string& text) override;
    void PlaySound(int wave) override { PlaySoundEffect(wave); }
    void PlaySoundAndWait(int wave) override { PlaySoundEffectAndWait(wave); }
    void Pause(int ms) override { PauseFor(ms); }
    void FlushKeyUps() override { ShellWindow::FlushKeyUps(); }
    void StartTimer(MatchTimer t) override { timer(t).start(); }
    void StopTimer(MatchTimer t) override { timer(t).stop(); }
    void StartCrowd() override;
    void StopCrowd() override { StopLoopedWave(); }
    void Refresh() override;

private:
    bool HandleGeneralKey(const KeyEvent& key);
    bool HandleConfirmQuitKey(const KeyEvent& key);
    void ToggleAustralianScoring();
    void ToggleBackgroundNoise();
    void ShowTeamBuilder();

    Scoreboard* board_ = nullptr;
    CricketMatch Match;
    TOptions GameOptions;
    GameTimer tmrStart{this, 200, true};
    GameTimer tmrStartGame{this, kStartGameMs, true};
    GameTimer tmrEndInnings{this, kEndInningsMs, true};
    GameTimer tmrDRSWait{this, kReviewWaitMs, true};
    int tgAustralian_ = -1;
    int tgBackground_ = -1;
};

}  // namespace korvane::oversmatch
