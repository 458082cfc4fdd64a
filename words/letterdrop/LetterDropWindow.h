// The letter drop main window: the level, clock, score and word panels and
// the six letter frames, the game states on the key-again frame, the two
// clocks and the level and game-over timers, JEX.opt and letterdrop.gam.
#pragma once

#include <QLabel>
#include <array>

#include "GameFrame.h"
#include "LetterDrop.h"

namespace korvane::letterdrop {

// The wave list, in index order.
enum Sound : int {
    sndGameStart = 0,
    sndLevelComplete = 1,
    sndGameOver = 2,
    sndNewWord = 3,
    sndAlreadyFound = 4,
    sndNotKnown = 5,
    sndClockTick = 6,
    sndWrap = 7,
};

class LetterDropWindow : public GameFrame {
    Q_OBJECT
public:
    explicit LetterDropWindow(QWidget* parent = nullptr);
    ~LetterDropWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void SpeakStatePrompt() override;

    LetterDropGame Game;
    TOptions GameOptions;
    words::SortedWordList WordList{words::kLetterdropRules.mainSentinel};
    words::WordFinder Finder{words::kLetterdropRules};
    bool DictionaryLoaded = false;

    GameTimer tmrLevel{this, 1000, true};
    GameTimer tmrTraining{this, 1000, false};
    GameTimer tmrEndOfLevel{this, 250, true};
    GameTimer tmrGameOver{this, 250, true};

    // The game's operations.
    void NewGame();
    void AnswerTimedQuestion(bool yes);
    void StartLevel();
    void MoveLetterToWord();
    void TypeLetter(char letter);
    void RemoveLastLetter();
    void ClearWord();
    void MoveCurrentPosition(int direction);
    void SpeakCurrentLetter();
    void SpeakCurrentLetterPhonetic();
    void SubmitWord(bool clearAfter);
    void LevelClockTick();
    void TrainingClockTick();
    void CompleteLevel();
    void SpeakLevelResults();
    void EndGameOnTime();
    void SaveGame();
    void RezoomGame();
    // Read-outs.
    void SpeakWordLetters(bool phonetic);
    void SpeakAvailableLetters(bool phonetic);
    void SpeakSixLetterWords(bool foundOnly);
    void SpeakTotalScore();
    void SpeakHighScore();
    void SpeakGameType();

    void RefreshDisplay();
    void ClearLevelDisplay();

    QLabel* pnlLevel = nullptr;
    QLabel* pnlTimeDisplay = nullptr;
    QLabel* pnlScore = nullptr;
    QLabel* pnlHighScore = nullptr;
    QLabel* pnlWordsRequired = nullptr;
    std::array<QLabel*, 6> pnlWord{};
    std::array<QLabel*, 6> pnlHighlight{};
    std::array<QLabel*, 6> pnlLetter{};

protected:
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    // The keys of the general table, in every state.
    void HandleGeneralKey(const KeyEvent& ev);
    bool HandleMakingWordsKey(const KeyEvent& ev);
    void StartClock();
    QString LetterText(int position) const;
    // The next prompt of word making comes from a word's check.
    bool promptAfterVerdict_ = false;
    void SpeakWordAndLetters(const std::string& word);
};

}  // namespace korvane::letterdrop
