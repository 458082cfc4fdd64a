// The anagram game's main window: the jumble and entry rows of letter
// panels, the round, jumble, bonus and score captions, the game states on
// the key-again frame, the four one-shot timers, YEL.opt and YEL.gam.
#pragma once

#include <QLabel>
#include <memory>

#include "Anagram.h"
#include "GameFrame.h"
#include "LetterPanels.h"

namespace korvane::anagrammer {

// The wave list, in index order.
enum Sound : int {
    sndAnswerCorrect = 0,
    sndAnswerWrong = 1,
    sndEdgeOfBoard = 2,
    sndGameOver = 3,
    sndGameStart = 4,
    sndIllegalAction = 5,
    sndRoundComplete = 6,
    sndMovePop = 7,
};

class AnagramWindow : public GameFrame {
    Q_OBJECT
public:
    explicit AnagramWindow(QWidget* parent = nullptr);
    ~AnagramWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void ApplyColourScheme() override;

    AnagramGame Game;
    TOptions GameOptions;
    words::LengthSplitWordLists Lists{kMinWordLength, kMaxWordLength};
    bool DictionaryLoaded = false;

    GameTimer tmrNextWord{this, 200, true};
    GameTimer tmrEndRound{this, 200, true};
    GameTimer tmrFinalizeEntry{this, 250, true};
    GameTimer tmrGameOver{this, 250, true};

    // The game's operations.
    void NewGame();
    void SubmitSolution();
    void SubmitTypedSolution();
    void ShiftActiveLetter(int direction, bool silent = false);
    void MoveLetterTo(int position);
    void MoveActivePosition(int direction, bool speakNumber);
    void GiveHint(bool phonetic);
    void RepeatHints(bool phonetic);
    void ReshuffleJumble();
    void SkipJumble();
    void NextJumble();
    void EndRound();
    void GameOver();
    void EndGame();
    void ToggleDifficulty();
    void SaveGame();
    void RezoomGame();
    // Read-outs.
    void SpeakActiveLetter(bool phonetic, bool withPosition);
    void SpeakJumbleLetters(bool phonetic);
    void SpeakTypedLetters(bool phonetic);
    void SpeakScore();
    void SpeakHighScores();

    void RefreshDisplay();
    void ResetDisplay();

    std::unique_ptr<words::LetterPanelRow> JumblePanels;
    std::unique_ptr<words::LetterPanelRow> EntryPanels;
    QLabel* pnlRoundNumber = nullptr;
    QLabel* pnlJumbleNumber = nullptr;
    QLabel* pnlBonus = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* pnlHiScore = nullptr;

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
    void HandleEnteringSolutionKey(const KeyEvent& ev);
    void HandleSolutionShownKey(const KeyEvent& ev);
    void HandleConfirmKey(const KeyEvent& ev);
    void HandleStatisticsKey(const KeyEvent& ev);
    // Back to the state a question was asked in, its prompt spoken; a
    // finished game is never counted twice.
    void ReturnToPreviousState();
    void Changed() { ChangedSinceSaved = true; }
    bool Arranging() const { return GameState() == gs_Arranging; }
    TStatistics& StatisticsOf(int difficulty);
    // "A. B. C. ", or the phonetic words.
    QString LettersText(const std::string& letters, bool phonetic) const;
    // The next jumble picked (or not): arranging it, or the game stops.
    void ArrangeNext(bool picked);
    // N refused (no usable word list): why, then the prompt again.
    void RefuseNewGame(const QString& why);
    // The word list cannot give a jumble: the game stops.
    void WordListFailed();
    bool FinishPendingGameOver();

    int tgDifficulty_ = -1;
    QWidget* pnlMain_ = nullptr;
};

}  // namespace korvane::anagrammer
