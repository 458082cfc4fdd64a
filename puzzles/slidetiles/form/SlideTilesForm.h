// The sliding-tile game's main form: the sixteen tile panels in their
// frame, the move, target and score labels, the two states with their
// prompts, the key dispatcher with its two-press keys, the cursor and its
// neighbour readouts, the solved timer, the end and save questions in the
// shell's fixed yes/no forms, the options and the saved game.
#pragma once

#include <QLabel>
#include <array>

#include "ShellWindow.h"
#include "SlideTiles.h"
#include "platform/Waits.h"

namespace slidetiles {

class TfrmMain : public korvane::ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override { return Game.State == gs_Playing; }
    bool ConfirmClose() override;

    // ---- read by tests ----
    TGame Game;
    TOptions GameOptions;
    std::string SolutionText;  // the hidden memo: the walk, most recent tile first
    korvane::GameTimer tmrStart{this, 200, true};
    korvane::GameTimer tmrPuzzleSolved{this, 300, true};
    QLabel *lblMoveCount = nullptr, *lblTarget = nullptr, *lblScore = nullptr;
    // The panel of a cell (row-major index 0..15).
    QLabel* TilePanel(int cell) const { return tiles_[std::size_t(cell)]; }
    QColor CursorColour() const { return cursorColour_; }

    void SetGameState(std::uint8_t state);

private:
    void SpeakKeyHelp(int key);
    void ShowTiles();
    void PaintTiles();
    void HighlightCursor();
    void ApplyTileColours(bool white);
    void ShowMoveCount();
    void ShowScore();
    void ShowTarget(bool speak);
    // wait: spoken to its end before the next text (the resumed game's report).
    void SpeakCurrentTile(bool wait = false);
    void SpeakCell(int row, int column, bool wait = false);
    void CursorMove(int key, bool shift);
    void CheckCorrectPlace();
    void FindBlank();
    void MoveTile();
    void PuzzleSolved();
    void SpeakHighScore();
    void DemonstrateSounds();
    void SpeakMovesSoFar(bool wait = false);
    void ToggleTileColour();
    void NewGame();
    void EndGame();
    void SaveKey();
    void ResumeKey();
    void CloseGame();
    // The start timer's work: the tile colours, and gs_None with the welcome.
    void Greet();
    // What to do with no game in progress: R (when saved), N, Q.
    QString IdlePrompt() const;
    QString MenuText() const;
    bool SavedGameExists() const;

    std::array<QLabel*, 16> tiles_{};
    QColor cursorColour_;
    std::uint8_t previousState_ = gs_None;
    int tgTileColour = -1, tgHighScore = -1;
};

}  // namespace slidetiles
