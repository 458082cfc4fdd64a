// The picture-pair game's main form: the 54 tile panels laid out for the
// format, the two score labels, the game states and their entry actions,
// the key dispatcher with the names, the confirmations and the option
// keys, turning tiles by keyboard or mouse, the cursor and the pointer,
// the reports, the options file with the high scores and the saved game.
#pragma once

#include <QLabel>
#include <array>

#include "GameFrame.h"
#include "Mindmatch.h"
#include "platform/Waits.h"

namespace mindmatch {

class TfrmMain;

// One tile panel; its Tag is its panel index (1..54).
class TTilePanel : public QLabel {
public:
    TTilePanel(TfrmMain& form, int tag, QWidget* parent);
    int Tag;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TfrmMain& form_;
};

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override;
    void ApplyColourScheme() override;
    void RelayoutWindow() override { LayoutPicturePanels(); }
    void SpeakStatePrompt() override;

    // The panel events (the panels call them).
    void TileClick(int tag);
    void TileMouseMove(int tag);

    // ---- read by tests ----
    TGame Game;
    TOptions GameOptions;
    bool SavedGameFlag = false;
    korvane::GameTimer tmrStart{this, 1000, true};
    std::array<TTilePanel*, PanelCount> Panels{};
    QLabel* lblScore1 = nullptr;
    QLabel* lblScore2 = nullptr;
    TTilePanel* PanelAt(int position) const { return Panels[std::size_t(PanelIndexOf(position, Game.Columns) - 1)]; }
    void LayoutPicturePanels();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void NewGame();
    void StartRound2();
    // The first tile's turn with the cursor on `position`: its prompt is
    // heard to its end, as the cursor's tile that follows would cut it off.
    void FirstTileAt(int position);
    // A prompt: spoken to its end while something is to follow it at once.
    void SayPrompt(const QString& text);
    void CompareTiles();
    void GameOver();
    void TurnUpTile();
    void TurnUp(int position, bool keyboard);
    void MoveCursor(int position);
    // `wait`: a tile just turned up is always heard, and to its end, as the
    // prompt that follows would cut it off.
    void SpeakTile(int panel, bool wait = false);
    void ShowTile(int position, std::uint8_t state);
    void PaintPanel(int panel);
    void RedrawBoard();
    void HideAllPanels();
    void ShowScores();
    void CursorKey(int key, bool shift);
    void EnterTileDigit(int digit);
    void HandleVerifyNamesKey(const korvane::KeyEvent& ev);
    void EnterPlayerName(const korvane::KeyEvent& ev);
    void EraseNameLetter();
    void HandleResetHighScoreKey(const korvane::KeyEvent& ev);
    void SpeakGameSettings();
    void SpeakPlayerInterfaces();
    void SpeakScore();
    void SpeakHighScore();
    void ToggleGameMode();
    void ToggleFormat();
    void ToggleDifficulty();
    void TogglePlayerInterface(int player);
    void SaveGame();
    void RezoomGame();
    void RezoomRefused(const QString& text);
    bool SavedGameExists() const;
    QString NamesPrompt() const;
    QString IdleText() const;

    int tgGameMode = -1, tgFormat = -1, tgDifficulty = -1, tgInterface1 = -1, tgInterface2 = -1;
    bool keepGameModeMark_ = false;
    bool promptToEnd_ = false;
    int nameIndex_ = 1;
};

}  // namespace mindmatch
