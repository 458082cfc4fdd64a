// The cryptogram's main form: the 93 letter panels (the current word, the
// code numbers with their decoded letters, the coded letters still to be
// cracked), the two active zones, the game states and prompts, the key
// dispatcher with the letter claims and questions, the reports, the
// options file with the statistics, the saved game and the closing rule.
#pragma once

#include <QLabel>
#include <array>

#include "Cryptogram.h"
#include "GameFrame.h"
#include "platform/Waits.h"

namespace cipherwords {

class TfrmMain : public korvane::GameFrame {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyUp(const korvane::KeyEvent& ev) override;
    bool GameInProgress() const override { return GameState() == gs_Playing; }
    void ApplyColourScheme() override;
    void AfterColourSchemeToggle() override;
    void WindowRescaled(int num, int den) override;

    // ---- read by tests ----
    TPuzzle Puzzle;
    TOptions GameOptions;
    Dictionary Words;
    bool DictionaryLoaded = false;
    korvane::GameTimer tmrStart{this, 250, true};
    std::array<QLabel*, MaxLength> WordPanels{};
    std::array<QLabel*, Letters> CodePanels{}, DecodedPanels{}, LetterPanels{};
    int FontSmall = 24, FontLarge = 36;
    // The highlighted word panel (1..15) and letter panel (1..26), 0 for none.
    int HighlightedWordPanel() const;
    int HighlightedLetterPanel() const;

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const korvane::KeyEvent& ev) override;
    bool HandleCommandKey(const korvane::KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void RefuseClose() override;

private:
    void NewGame();
    void ResetPanels();
    void ShowCurrentWord();
    void ShowDecodedLetters();
    void ShowCodedLetters();
    void ShowAll();
    void Paint(QLabel* panel, bool highlighted);
    void HighlightWordCell(int position);
    void HighlightCodeLetter(int letter, int direction);
    void SetActiveZone(std::uint8_t zone);
    void SwitchZone();
    void CrackLetter(char letter);
    void AskLetter(char letter);
    void MoveInWord(int position, bool limit);
    void GoToWord(int word, bool sayComplete);
    void SpeakCurrentChar();
    void SpeakHighlightedLetter();
    void SpeakPhonetic();
    void SpeakWordProgress();
    void SpeakCrackedCount();
    void SpellCurrentWord();
    void SpeakErrors();
    QString LettersText(bool cracked) const;
    void SpeakActiveZone();
    void SaveGame();
    void RezoomGame();
    bool SavedGameExists() const;
    bool WordZone() const { return Puzzle.ActiveZone == zoneWord; }
};

}  // namespace cipherwords
