// The main form of the tile-board word game: the game states and their
// prompts, the set-up of the players, the turns of persons and computers,
// the board cursor, the rack and the carried tile, every key, the options,
// high scores and saved game. The rules live in the model (TileBoard.h,
// MoveGenerator.h); the picture in TileboardView.
#pragma once

#include <QString>
#include <string>

#include "MoveGenerator.h"
#include "Records.h"
#include "ShellWindow.h"
#include "Texts.h"
#include "TileBoard.h"
#include "WordLists.h"
#include "platform/Waits.h"

namespace tileboard {

class TileboardView;

class TileboardForm : public korvane::ShellWindow {
    Q_OBJECT
public:
    explicit TileboardForm(QWidget* parent = nullptr);
    ~TileboardForm() override;

    void LoadOptions() override;
    korvane::WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyUp(const korvane::KeyEvent& key) override { HandleKeyUp(key); }
    void HandleKeyUp(const korvane::KeyEvent& key);

    // ---- read by the view and by tests ----
    const TGame& Game() const { return game_; }
    TGame& Game() { return game_; }
    std::uint8_t GameState() const { return game_.State; }
    std::uint8_t PrevState() const { return prevState_; }
    const TOptions& GameOptions() const { return options_; }
    TOptions& GameOptions() { return options_; }
    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }
    int RackPos() const { return rackPos_; }
    bool BoardActive() const { return boardActive_; }
    bool SavedGameInUse() const { return savedGameInUse_; }
    bool ShowStateDisplay() const { return showStateDisplay_; }
    const TMoveGenerator& Generator() const { return generator_; }
    bool HaveCandidates() const { return haveCandidates_; }
    // True while a computer turn (or a suggestion) is laying its word.
    bool Laying() const { return laying_; }
    TileboardView* View() const { return view_; }

    // The pause after each tile a computer lays, so onlookers see them
    // appear one by one (tests set 0).
    int ComputerTileDelayMs = 150;

    // The timers of the game (tests fire them).
    korvane::GameTimer tmrScoreWords{this, 200, true};
    korvane::GameTimer tmrEndOfGameScores{this, 200, true};
    // The next turn after an exchange or a pass, and a computer's turn:
    // both begin from the event loop.
    korvane::GameTimer tmrNextPlayer{this, 0, true};
    korvane::GameTimer tmrComputerTurn{this, 0, true};

    // Wave indices of the profile's list.
    enum Wave {
        wvTentativeTile = 0,
        wvBIP = 1,
        wvTileClick = 2,
        wvError = 3,
        wvPOP = 4,
        wvEdgeOfBoard = 5,
        wvWHOOSH = 6,
        wvTADA = 7,
        wv50PointBonus = 8,
    };

private:
    // ---- states and prompts ----
    void SetGameState(std::uint8_t state, bool prompt = true);
    void SpeakStatePrompt();
    QString StatePromptText(bool savedGameUsable) const;
    bool Busy() const;

    // ---- set-up ----
    void SetPlayerCount(const korvane::KeyEvent& key);
    void SetupKey(const korvane::KeyEvent& key);
    void EnterPlayerName(const korvane::KeyEvent& key);
    void EnterPlayerType(const korvane::KeyEvent& key);
    void EnterRackOrder(const korvane::KeyEvent& key);
    void EnterComputerSkill(const korvane::KeyEvent& key);
    bool SetupCommonKey(const korvane::KeyEvent& key);
    void NextSetupPlayer();
    void NewGameSetup();

    // ---- turns ----
    bool LoadDictionary(const std::string& path);
    void StartGame();
    void BeginTurn();
    void NextPlayer();
    int FollowingPlayer() const;
    void EndTurnWithoutScore();
    void ScoreWordsTimer();
    void ComputerTurn();
    void PlayCandidateMove(const TCandidateMove& move, bool commit);
    void SuggestMove(korvane::ShiftState shift);
    void BeginExchange();
    void RemoveExchangeTile();
    void ExchangeTiles();
    void CancelExchange();
    void ComputerExchange();
    void AskToPass();
    void Pass();
    void ReturnTentativeTiles(bool silent);
    void ScorePlay();
    void PreviewPlay();
    void SpeakPlayScore();
    void AgreeToEnd();
    void EndOfGameScoresTimer();
    void SpeakWordsMade(int mode);
    void SpeakScores();
    bool AllComputers() const;

    // ---- cursor, rack, carried tile ----
    std::string& Rack() { return game_.Current().Rack; }
    // The active rack tile, 0 when there is none.
    char ActiveRackTile();
    void SpeakSquare();
    void SpeakSquarePhonetic();
    void SpeakRackTile();
    void SpeakRackTilePhonetic();
    void SpeakRackTileValue();
    void ToggleActiveArea();
    void ActivateArea(bool board);
    void HandleArrowKey(const korvane::KeyEvent& key);
    void HandlePageKey(const korvane::KeyEvent& key);
    void PickUpOrDrop();
    void DropBlank(const korvane::KeyEvent& key);
    void StartGoTo();
    void GoToKey(const korvane::KeyEvent& key);
    void GoToSquare();
    void LeaveGoTo();
    void StartMultipleMove();
    void MultipleMoveKey(const korvane::KeyEvent& key);
    void MultipleMove(const std::string& entry);
    void StartFindLetter(const korvane::KeyEvent& key);
    void FindNextLetter();
    void SortCurrentRack(int order, const char* spoken);
    void SortRackByOrder();
    void SpeakActiveSquare();
    void SpeakCarriedTile();
    void SpeakActiveArea();
    void SpeakPoolCount();
    void SpeakRackCount();
    void SpeakTentativeCount();
    void SpeakLastMove();
    void CentreCursor();
    QString DropEnding() const;
    void ClampRackPos();

    // ---- keys ----
    bool CommandKey(const korvane::KeyEvent& key);
    void SpeakKeyHelp(int key);
    static bool InformationKey(const korvane::KeyEvent& key);

    // ---- options, high scores, saved game ----
    std::string DictionaryFolder() const;
    void ToggleDictionaryOption();
    void SpeakDictionaryOption();
    void SpeakHighScores();
    void ResetHighScores(bool silent);
    bool CheckSavedGame(bool speak);
    void SaveGame();
    // A refused R: the refusal to its end, then the prompt of the state.
    void RefuseRezoom(const QString& text);
    void RezoomGame();
    void ResumeGame();
    void DeleteSavedGame();

    // ---- the picture ----
    void ClearBoardPicture();
    void DrawFixedTiles();
    void RefreshBoard();

    TGame game_;
    std::uint8_t prevState_ = gs_None;
    TOptions options_;
    TWordLists words_;
    TMoveGenerator generator_;
    TileboardView* view_ = nullptr;

    // Set-up.
    int setupIndex_ = 1;
    std::string skillEntry_;

    // Flow.
    bool gameSaved_ = false;
    bool savedGameInUse_ = false;
    std::string exchangeLetters_;
    int exchangeMax_ = 0;
    TCandidateMove computerMove_;
    TCandidateMove suggestedMove_;
    std::uint8_t endingFrom_ = gs_Playing;
    int scorelessTurns_ = 0;
    bool laying_ = false;
    bool haveCandidates_ = false;
    bool showStateDisplay_ = false;

    // Cursor and rack.
    int cursorRow_ = -1;
    int cursorCol_ = -1;
    int rackPos_ = 0;
    bool boardActive_ = false;
    bool dropSwitchesToRack_ = false;
    char findLetter_ = 'A';
    int findRow_ = 0;
    int findCol_ = -1;
    int findCount_ = 0;
    std::string goToEntry_;
    std::string moveEntry_;

    int tgDictionary_ = -1;
};

}  // namespace tileboard
