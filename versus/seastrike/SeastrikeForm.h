// The sea battle's main form: the game states and their prompts, the key
// dispatcher, the shots paced by the effect queue on the drawing timer,
// the end of a game with its theme tune, the options file and the
// information panel.
#pragma once

#include <QLabel>
#include <deque>
#include <optional>
#include <string>

#include "GameFiles.h"
#include "SeaBattle.h"
#include "SeaBoardView.h"
#include "SeaOptions.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

namespace korvane::seastrike {

class TfrmMain : public ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormKeyUp(const KeyEvent& key) override;
    void ApplyColourScheme() override;
    void WindowRescaled(int num, int den) override;

    // ---- Read by tests ----
    SeaBattle Game;
    TOptions GameOptions;
    std::uint8_t GameState() const { return Game.G.State; }
    bool UnsavedChanges = false;
    bool SavedOrResumed = false;
    GameTimer tmrStart{this, 250, true};
    GameTimer tmrGameOver{this, 250, true};
    GameTimer tmrHornpipe{this, 10500, true};
    // The drawing timer: 62 ms while the program is the active one; the
    // effect queue and the blast pause with it.
    DrawingTimer DXTimer{this, 62, DrawingTimer::Runs::WhileActive};
    // One tick's work besides the repaint (the blast, the effect queue and
    // the developer labels).
    void DXTimerTimer();
    bool ShotInProgress() const { return !EffectQueue.empty() || PendingMessage.has_value(); }
    SeaBoardView* Board() const { return DXDraw; }
    QLabel* lblPlayer1Name = nullptr;
    QLabel* lblPlayer1NotSunk = nullptr;
    QLabel* lblPlayer2Name = nullptr;
    QLabel* lblPlayer2NotSunk = nullptr;

    void SetGameState(std::uint8_t state);
    void SpeakStatePrompt();
    // The saved game beside the program.
    const TaggedGameFile& SavedGame() const { return savedGame_; }
    // Shift+F11: the parameters dialog (modal).
    void ShowGameParameters();

private:
    QString StatePrompt(bool savedGame = false) const;
    void NewGame();
    void InitNewGame();
    bool AutoPlacingFailed();
    void ShowPlayerLabels(bool one, bool two);
    void ShowNotSunkLists();
    void SetPlayerType(const KeyEvent& key);
    void HandleNameKey(const KeyEvent& key);
    void HandleConfirmKey(const KeyEvent& key);
    void HandlePlacingKey(const KeyEvent& key);
    int PlacingPlayer() const { return Game.G.State == gs_Player2Placing ? 2 : 1; }
    void SpeakPlacementFit();
    void SpeakPlacingPrompt();
    void EnterPlacing(int player);
    void EnterPlaying(int player);
    void FireAtCursor();
    void ComputerShoot(int player);
    void QueueShot(const ShotResult& shot);
    void ProcessEffectQueue();
    void NextTurn();
    void GameOver();
    void HornpipeDone();
    void UpdateStatistics();
    void SpeakStatistics();
    void ResetStatistics();
    void MoveCursor(const KeyEvent& key);
    void SpeakCursorCell(bool wait = false);
    void SpeakKeyHelp(int key);
    void ConfirmState(std::uint8_t state);
    void QuitNow();
    void SaveGame();
    void RezoomGame();
    void ApplyRezoomedGame();
    void MoveCursorByBlock(const KeyEvent& key);
    void HandleInformationKey(const KeyEvent& key);
    void SetCursor(int row, int col);

    SeaBoardView* DXDraw = nullptr;
    QWidget* pnlInfo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblPlayer1Heading = nullptr;
    QLabel* lblPlayer2Heading = nullptr;
    QLabel* lblGameState = nullptr;
    QLabel* lblFrameRate = nullptr;
    std::uint8_t PreviousState = gs_None;
    std::deque<int> EffectQueue;
    std::optional<std::string> PendingMessage;
    TaggedGameFile savedGame_;
};

}  // namespace korvane::seastrike
