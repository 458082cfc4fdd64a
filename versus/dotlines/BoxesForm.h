// The dots-and-boxes main form: states and prompts, the choice of board,
// skill and first player, the turns of the player and the computer, the
// information keys, the end of a game and the statistics, the options and
// the saved game (written when the window closes in the player's turn and
// resumed at the next start), and the blinking picture of the board.
#pragma once

#include <QWidget>

#include "BoxesModel.h"
#include "DrawingTimer.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

namespace korvane::dotlines {

class BoxesView;

class TfrmMain : public ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    // Only the player's turn has a game to keep when the window closes.
    bool GameInProgress() const override { return GameState == gs_HumanTurn; }
    bool CanCloseNow() const override;
    bool TrySaveGameOnClose(QString& said) override;
    void FormCreate() override;
    void FormKeyUp(const KeyEvent& key) override;

    void SetGameState(std::uint8_t state);
    void SpeakStatePrompt();

    // ---- Read by tests ----
    BoxesGame Game;
    TOptions GameOptions;
    std::uint8_t GameState = gs_None;
    std::uint8_t PreviousState = gs_None;
    bool GameInProgressFlag = false;
    int BlinkCounter = 0;
    GameTimer tmrStart{this, 1, true};
    GameTimer tmrWelcome{this, 250, true};
    GameTimer tmrComputerPlay{this, 100, true};
    GameTimer tmrEndGame{this, 100, true};
    // The drawing timer: 100 ms while the program is the active one; the
    // blink pauses with it.
    DrawingTimer DXTimer{this, 100, DrawingTimer::Runs::WhileActive};
    void DXTimerTimer();
    const TaggedGameFile& SavedGame() const { return savedGame_; }
    QWidget* Board() const;

private:
    void NewGame();
    void EndGame();
    void ComputerMove();
    void DrawSide(const KeyEvent& key);
    void AfterSide(const DrawResult& result);
    void SpeakBox(int row, int col);
    void SpeakScore();
    void SpeakStatistics();
    void ResetStatistics();
    void SpeakHint();
    void NextBoxInList(bool threeLine);
    void SpeakKeyHelp(int key);
    korvane::WriteResult SaveGame();
    void RezoomGame();
    void HandleChoosingKey(const KeyEvent& key);

    BoxesView* DXDraw = nullptr;
    TaggedGameFile savedGame_;
};

}  // namespace korvane::dotlines
