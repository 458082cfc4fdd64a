// The code-guessing game's main form: the board of ten guess rows with
// their key pegs and the secret panel, the cursor, the thirteen states with
// their captions and prompts, the key dispatcher with its confirmations,
// the compatibility run, the suggestion, the option keys for the next game,
// the statistics and the saved game.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <array>

#include "GameFrame.h"
#include "Pegcode.h"
#include "platform/Waits.h"

namespace pegcode {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override;
    void WindowRescaled(int, int) override { PaintGuessRows(); }

    // ---- read by tests ----
    TGame Game;
    TOptions GameOptions;
    bool SecretDisplay = false;
    bool CompatibilityChecked = false;
    int CheckMode = 0;
    int IncompatibleCount = 0;
    korvane::GameTimer tmrStart{this, 200, true};
    korvane::GameTimer tmrCompatibility{this, 100, true};
    QLabel* pnlGameState = nullptr;
    QFrame* pnlSecretCode = nullptr;
    // The colour a key-peg panel shows (row 1..10, slot 0..3).
    QColor KeyPegColour(int row, int slot) const;
    // The hole panel of row 1..10 (row 0: the secret).
    QFrame* HolePanel(int row, int hole) const;
    static QString Caption(std::uint8_t state);

    void SetState(std::uint8_t state, bool quiet);
    QString NoGamePrompt() const;
    void MoveCursor(int row, int hole, bool quiet);
    void PaintGuessRows();

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    bool ChoiceStateBeforeHelp(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    bool IsPlaying() const { return GameState() == gs_Guessing || GameState() == gs_Browsing; }
    int LatestRow() const;
    void BackToRow();
    void DrawPeg(int value, int row, int hole);
    void DrawKeyPegs(int row);
    void ClearBoard();
    void ShowSecretCode();
    QString Word(int value) const;
    void SpeakPeg(int row, int hole, bool wait);
    void SpeakCode(int row, bool wait);
    void SpeakKeyPegs(int row);
    void SpeakPosition();
    void SpeakGameOptions();
    void SpeakStatistics(bool wait);
    void ReviewSecretCode();
    void NewGameKey();
    void EndGame();
    void EnterPeg(int value, const QString& said);
    void NumberKey(int digit);
    void ColourKey(int value);
    void BackspacePeg();
    void ClearLatestGuess();
    void CursorLeft();
    void CursorRight();
    void CursorHome(bool shift);
    void CursorEnd(bool shift);
    void CursorUp(const korvane::KeyEvent& ev);
    void CursorDown(const korvane::KeyEvent& ev);
    void Refuse(const QString& text);
    void Click();
    void EvaluateGuess(bool shift);
    void FinishGame();
    void AnnounceGameResult();
    void CheckCompatibility(int mode);
    void SuggestCode();
    void OptionKey(int id, const korvane::KeyEvent& ev);
    void SaveGame();
    void RezoomGame();

    struct Hole {
        QFrame* panel = nullptr;
        QLabel* image = nullptr;
    };
    std::array<std::array<Hole, 4>, GuessRows + 1> holes_{};  // [0]: the secret
    std::array<std::array<QFrame*, 4>, GuessRows> keyPegs_{};
    QFrame* pnlKeyPegs = nullptr;
    QWidget* pnlMain = nullptr;
    QPixmap pegSheet_;
    bool quiet_ = false;
    int tgNumbers = -1, tgDuplicates = -1, tgEmptyHoles = -1;
};

}  // namespace pegcode
