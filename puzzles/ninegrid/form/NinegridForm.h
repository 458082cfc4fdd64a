// The sudoku program's main form: the grid control, the difficulty stars,
// the game clock, the key dispatcher with its readouts and hint, the
// commands (new, typed, resume, save, end, restart, close) with their
// spoken yes/no questions, and the two files beside the program.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ShellWindow.h"
#include "SudokuFiles.h"
#include "SudokuGridControl.h"
#include "platform/Waits.h"

namespace ninegrid {

class TfrmMain : public korvane::ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    bool GameInProgress() const override { return Grid->Board.Modified; }
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& key) override;
    void ApplyColourScheme() override;
    bool ConfirmClose() override;

    // ---- read by tests ----
    TSudokuGrid* Grid = nullptr;
    SudokuBoard& Board() { return Grid->Board; }
    TOptions GameOptions;
    std::int32_t ElapsedSeconds = 0;
    QLabel* pnlClock = nullptr;
    std::array<QToolButton*, 5> Stars{};
    bool KeyPaused = false;
    bool EscapePaused = false;
    bool IgnoreNextN = false;
    korvane::GameTimer tmrStart{this, 250, true};
    korvane::GameTimer tmrClock{this, 1000, false};
    korvane::GameTimer tmrTick{this, 1000, false};
    std::string CurrentFileName;
    QString SavedGamePath() const;
    QString OptionsPath() const;

    void ShowStars(int n);
    int CountStars() const;
    QString ElapsedText() const;
    void SpeakMainPrompt();

    // The commands the dispatcher calls.
    void HandleKeyUp(const korvane::KeyEvent& key);
    void StartRandomGame();
    void PlayTypedPuzzle();
    void SaveCurrentGame();
    void RezoomGame();
    void EndGame();
    void RestartGame();
    void ResetForNewPuzzle();
    // Grades the original grid and starts play (typed: an unsolvable
    // puzzle's solution is emptied; imported: it keeps what was read).
    void GradeAndPlay(bool typed);

    // I and O. The file dialogs are replaceable (tests).
    struct ExportChoice {
        QString path;
        int format = 0;  // the filter index - 1
    };
    std::function<std::optional<ExportChoice>()> ChooseExportFile;
    std::function<QString()> ChooseImportFile;  // empty: cancelled
    void ExportPuzzleFile();
    void ImportPuzzleFile();
    bool ExportPuzzle(const QString& path, int format);
    bool ImportPuzzle(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void InitPuzzleFileDialogs();
    void tmrStartTimer();
    void tmrClockTimer();
    void ShowClock();
    void ResetClock();
    void SetCaption(const std::string& fileName);
    void GridModeChange();
    void PuzzleComplete();
    bool SaveGame();
    korvane::WriteResult WriteSavedGame();
    void SpeakKeyHelp(int key);
    bool HandleGameKey(const korvane::KeyEvent& key);
    bool HandleCommonKeys(const korvane::KeyEvent& key);
    void HandleN(const korvane::KeyEvent& key);
    void MoveCursor(int rows, int cols);
    void MoveToNextBox(int key);
    void SpeakCellContent();
    void SpeakCellWithPosition();
    void SpeakCell();  // by verbose
    void SpeakHint();
    void PauseGame();
    void ToggleDifficulty();
    void EnterDigit(int digit, bool shift);
    void ShowSaved(int reply);
    int AskYesNoNoted(const QString& title, const QString& question);

    QWidget* pnlMain = nullptr;
    QLabel* imgTitle = nullptr;
    int tgDifficulty = -1;
    int RememberedRow = 0;
    int RememberedCol = 0;
    bool ResettingQuietly = false;
    bool CloseAfterGeneration = false;
};

}  // namespace ninegrid
