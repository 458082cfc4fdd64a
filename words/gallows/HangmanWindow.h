// The hangman main window: the word and bad-letter zones of letter panels,
// the gallows picture, the game states on the key-again frame, the game
// saved whenever the window closes and resumed once at the next start,
// QEV.opt and QEV.gam.
#pragma once

#include <QLabel>
#include <memory>

#include "GameFrame.h"
#include "Hangman.h"
#include "LetterPanels.h"

namespace korvane::gallows {

// The wave list, in index order.
enum Sound : int { sndGoodGuess = 0, sndBadGuess = 1, sndDeadMarch = 2, sndEdgeOfBoard = 3, sndGameWin = 4 };

class HangmanWindow : public GameFrame {
    Q_OBJECT
public:
    explicit HangmanWindow(QWidget* parent = nullptr);
    ~HangmanWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    bool TrySaveGameOnClose(QString& said) override;
    void ApplyColourScheme() override;

    HangmanGame Game;
    TOptions GameOptions;
    words::SortedWordList WordList;
    GameTimer tmrGameOver{this, 200, true};

    // The game's operations.
    void ChooseWord(int difficulty);
    void GuessLetter(char c);
    void FinishGame();
    void ScrapGame();
    korvane::WriteResult SaveGame();
    void RezoomGame();
    void SpeakGallows();
    void SpeakActiveCell(bool phonetic);
    void SpeakActiveZone();
    void MoveCell(int direction, bool phonetic);
    void SwitchZone();
    void UpdateWordDisplay();
    // The picture file shown now ("Images/Hangman 3.bmp").
    QString PictureFile() const;

    std::unique_ptr<words::LetterPanelRow> WordPanels;
    std::unique_ptr<words::LetterPanelRow> BadPanels;
    QWidget* pnlHangman = nullptr;
    QLabel* imgHangman = nullptr;

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    void SpeakStatePrompt() override;
    bool IsChoiceState(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const KeyEvent&) override {}
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    void HandleGeneralKey(const KeyEvent& ev);
    bool Browsing() const { return GameState() == gs_Guessing || GameState() == gs_GameOver; }

    bool resetIncludesLongest_ = false;
    bool decided_ = false;  // won or lost, the game over not yet run
    QWidget* pnlMain_ = nullptr;
};

}  // namespace korvane::gallows
