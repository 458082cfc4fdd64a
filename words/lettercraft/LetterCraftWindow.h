// The word builder's main window: the fifteen squares, the players'
// panels and icons, the challenged word, the statistics list and the debug
// labels; the forty game states on the key-again frame, carried from one
// to the next by a 100 ms timer; player set-up; the keys of every state and
// of the statistics list; YOT.opt and YOT.gam.
#pragma once

#include <QLabel>
#include <array>
#include <memory>

#include "ComputerPlayer.h"
#include "GameFrame.h"
#include "WordBuilder.h"

namespace korvane::words {
class LetterPanelRow;
class WordListView;
}

namespace korvane::lettercraft {

class DebugTrace;

// The wave list, in index order.
enum Sound : int {
    sndAnswerCorrect = 0,
    sndAnswerWrong = 1,
    sndEdgeOfBoard = 2,
    sndGameOver = 3,
    sndGameStart = 4,
    sndIllegalAction = 5,
    sndRoundComplete = 6,
    sndEmptyTile = 7,
};

// A player's type icon, drawn by the window.
class PlayerIcon : public QWidget {
public:
    PlayerIcon(QWidget* parent, bool computer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool computer_;
};

class LetterCraftWindow : public GameFrame {
    Q_OBJECT
public:
    explicit LetterCraftWindow(QWidget* parent = nullptr);
    ~LetterCraftWindow() override;

    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    bool GameInProgress() const override;
    void SpeakStatePrompt() override;
    void ApplyColourScheme() override;
    void FormKeyUp(const KeyEvent& ev) override;

    WordBuilderGame Game;
    TOptions GameOptions;
    WordBuilderLists Lists;
    ComputerPlayer Computer;

    // The state the 100 ms timer enters next.
    std::uint8_t NextState = gs_None;
    GameTimer tmrNextGameState{this, 100, true};
    int stepsRunning_ = 0;  // scheduled steps under way (nested where one lets messages run)
    void ScheduleState(std::uint8_t state);

    bool DebugMode() const { return debug_ != nullptr; }
    void ToggleDebugMode();
    DebugTrace* Debug() const { return debug_.get(); }

    // ---- the window ----
    std::unique_ptr<words::LetterPanelRow> Squares;  // the 15 squares, Panel1 .. Panel15
    std::array<QLabel*, 2> pnlName{}, pnlScore{}, pnlSkill{};
    std::array<PlayerIcon*, 2> imgHuman{}, imgComputer{};
    QLabel* pnlFullWord = nullptr;
    words::WordListView* lstPlayerNames = nullptr;
    QLabel* lblComputerWord = nullptr;
    QLabel* lblPossibleCount = nullptr;
    QLabel* lblTestCount = nullptr;
    QLabel* lblControlCount = nullptr;
    void UpdateDisplay();

protected:
    void StateStored(std::uint8_t state) override;
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t) const override { return false; }
    void HandleChoiceKey(const KeyEvent&) override {}
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;

private:
    friend class DebugTrace;
    // The keys of every state (F1 .. F12); false for the others.
    bool HandleGeneralFunctionKey(const KeyEvent& ev);
    // The states without a key handler of their own.
    void HandleGeneralKey(const KeyEvent& ev);
    void AcceptPlayersKey(const KeyEvent& ev);
    void NameEntryKey(const KeyEvent& ev);
    void PlayerTypeKey(const KeyEvent& ev);
    void SkillOfferKey(const KeyEvent& ev);
    void SkillChoiceKey(const KeyEvent& ev);
    void TurnKey(const KeyEvent& ev);
    void PlayLetterKey(const KeyEvent& ev);
    void ClaimOfferKey(const KeyEvent& ev);
    void EnterChallengeWord(const KeyEvent& ev);
    void UnknownWordKey(const KeyEvent& ev);
    void ConfirmKey(const KeyEvent& ev);
    void StatisticsKey(const KeyEvent& ev);

    // Player set-up and the game.
    void StartNewGame();
    void StartGameWithDefaults();
    void CancelNameEntry();
    void StoreDefaultPlayers();
    void CycleSkillLevel();
    void SpeakSkillLevel(const char* lead);
    bool ComputerReady();
    void BuildComputerDictionary();
    void ValidateClaim(int n);
    void ValidateChallengeWord(int challenger);
    void AddToUserDictionary(bool yes);
    void EndRound();
    void StartComputerTurn();
    void ComputerPlayLetter();
    void RevealComputerWord();
    void AnswerChallenge(int challenger);
    void ScoreAndEndRound(const std::string& message);

    // Read-outs.
    void MoveActiveSquare(const KeyEvent& ev);
    void MoveActiveSquareTo(int square);
    void SpeakActiveSquare();
    void SpellActiveLetter();
    void SpeakEmptySquaresLeft();
    void SpeakEmptySquaresRight();
    void SpeakLetters(const std::string& word, const QString& lead, bool phonetic, bool count);
    void SpeakPartialWord(ShiftState shift);
    void SpeakLastWord(ShiftState shift);
    void SpeakScores();

    // Files and statistics.
    void SaveGame();
    void RezoomGame();
    void EndGameNow();
    void ShowPlayerStatistics();
    void FillStatisticsList();
    int SelectedSlot() const;
    void SpeakSelectedName(bool prompt);
    void DeleteSelectedRecord();
    void QuitNow();

    QString Name(int n) const;
    bool Human(int n) const { return Game.G.player(n).human(); }

    int tgSkill_ = -1;
    // The voice's rate before the stored one was applied: the greeting's.
    int voiceOwnRate_ = 0;
    std::unique_ptr<DebugTrace> debug_;
};

}  // namespace korvane::lettercraft
