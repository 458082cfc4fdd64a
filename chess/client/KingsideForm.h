// The chess program's main form: the game states, the engine link, the key
// dispatcher and blind play, the preset editor and the control panel. The
// board is drawn by BoardView; the files and the spoken words come from the
// model (KingsideRecords, ChessWords, BoardModel).
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "BoardModel.h"
#include "EngineLink.h"
#include "KingsideRecords.h"
#include "ShellWindow.h"
#include "platform/Waits.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace korvane::kingside {

class BoardView;
class CapturedPiecesPanel;
class ColourPanel;
class MessageLog;
class PaletteImage;

enum TGameState : std::uint8_t {
    gs_None = 0,
    gs_CheckSettings,
    gs_GoToFile,
    gs_GoToRank,
    gs_FromFile,
    gs_FromRank,
    gs_ToFile,
    gs_ToRank,
    gs_GoToPieceColour,
    gs_GoToPieceType,
    gs_PromotionPiece,
    gs_Undo,
    gs_Playing,
    gs_SpaceMove,
    gs_ComputerMoving,
    gs_Hint,
    gs_EndHint,
    gs_Resuming,
    gs_Saving,
    gs_Editing,
    gs_GetWhiteBlack,
    gs_WaitingToQuit,
    gs_OKToQuit,
};

// The names the debug overlay shows ("gs_UNKNOWN", "gt_UNKNOWN" otherwise).
QString GameStateName(int state);
QString GameTypeName(int type);

class TfrmMain : public ShellWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- Shell hooks ----
    void LoadOptions() override;
    WriteResult SaveOptions() override;
    bool GameInProgress() const override;
    void FormCreate() override;
    void FormKeyUp(const KeyEvent& key) override;
    ClosePolicy closePolicy() const override { return ClosePolicy::Ask; }
    bool ConfirmClose() override;
    QString Farewell() const override;

    // ---- What tests and the board read ----
    TGameState GameState = gs_None;
    TChessOptions Opts;
    TChessStatistics Stats;
    TGameRecord Game;
    std::string BoardText = kStartBoard;
    std::string BoardBeforeMove;
    int UndoFloor = 0;
    QString ThinkingText;
    bool ThinkingShown = false;
    bool MessageLogOn = false;
    TSquare Cursor;
    bool EngineConfigured = false;
    int ComputerPlays() const { return Opts.ComputerPlays; }
    bool IsPlayersTurn() const;
    int HalfMoveCount() const { return Game.HalfMoveCount(); }
    QStringList MoveListLines() const;
    EngineLink& Engine() { return *engine_; }
    BoardView& Board() { return *DXDraw; }
    MessageLog* Log() { return frmMsgLog_; }

    GameTimer tmrStart{this, 1000, true};
    GameTimer tmrResult{this, 200, false};
    GameTimer tmrNewGame{this, 2000, true};
    GameTimer tmrResize{this, 250, true};

    // ---- The control panel ----
    QWidget* pnlWindow = nullptr;
    BoardView* DXDraw = nullptr;
    QWidget* pnlControls = nullptr;
    QLabel* imgTitle = nullptr;
    QPushButton* btnNewGame = nullptr;
    QPushButton* btnUndo = nullptr;
    QGroupBox* grpSkill = nullptr;
    QSlider* tbSkill = nullptr;
    QGroupBox* grpComputerPlays = nullptr;
    QRadioButton* rbtnWhite = nullptr;
    QRadioButton* rbtnBlack = nullptr;
    QRadioButton* rbtnNone = nullptr;
    QGroupBox* grpColours = nullptr;
    ColourPanel* pnlDarkColor = nullptr;
    ColourPanel* pnlLightColor = nullptr;
    ColourPanel* pnlBackColor = nullptr;
    QPlainTextEdit* memMoveList = nullptr;
    CapturedPiecesPanel* pnlCapturedPieces = nullptr;
    QWidget* pnlSetPosition = nullptr;
    QWidget* pnlSighted = nullptr;
    std::vector<PaletteImage*> PaletteImages;
    QRadioButton* rbtnWhiteFirst = nullptr;
    QRadioButton* rbtnBlackFirst = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnCancel = nullptr;

    // ---- Game flow ----
    void SetGameState(TGameState state);
    void SpeakStatePrompt();
    void SendToEngine(const std::string& command);
    void HandleEngineReply(const std::string& reply);
    void NewGame();
    void StartGame();
    void UndoMoves();
    void RezoomGame();
    void ConfirmResign();
    void ConfirmSave();
    void SetGameMode(int mode);
    void ApplyOptions();

    // ---- Moves from the board (mouse) and the keyboard ----
    // Sends the player's move ("e2e4", "e7e8q").
    void SendPlayerMove(const std::string& move);
    void MakeMouseMove(TSquare from, TSquare to);
    // The promotion dialog's choice ("q", "r", "b", "n"); tests replace it.
    std::function<char(bool white)> PromotionChooser;
    void MoveCursorTo(TSquare square, bool silent);

    // ---- The preset editor ----
    std::string BuildFen() const;
    void SendPresetPosition();
    void PlayPresetPosition();
    void CancelPreset();
    // Puts a man on an empty square of the editor's board; false (with the
    // reason said or shown) when the editor refuses it.
    bool PlacePresetMan(char man, TSquare square);
    void RemovePresetMan(TSquare square);

    // The information dialog (outside blind mode); `prompt` without the two
    // leading line breaks.
    void ShowInfoDialog(const QString& caption, const QString& prompt);
    // A failure outside blind mode in a message box, in blind mode spoken.
    void ReportFailure(const QString& text);

    // ---- The captured-pieces panel ----
    void ClearCapturedPieces();
    void RedrawCapturedPieces();

    // ---- The debug message log ----
    void AddLogLine(const QString& line);
    void ToggleMessageLog();

signals:
    void boardChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void BuildPresetPanel();
    void ConnectControls();
    void tmrStartTimer();
    void tmrResultTimer();
    void tmrNewGameTimer();
    void tmrResizeTimer();

    // Engine replies.
    void MoveMade(const std::string& san);
    void GameOver(const std::string& reply);
    void ComputerResigns();
    void DetectCapture();
    void ShowThinking();
    void ShowMoveList();
    void CountGame(TGameOutcome outcome);
    void SaveGame();
    void ResignGame();
    bool TakeBackMoves(int count);
    void SwapSides();
    void DropRepliesOfEndedGame();
    bool ComputerToMove() const;
    bool RefuseWhileComputerMoves();
    void ShowStatisticsDialog();
    void SpeakStatistics();
    void WriteMoveList();
    bool SaveStatistics();
    void LoadStatistics();
    void AskQuitQuestion();
    // A yes/no question during a game; No returns to it.
    bool AskDuringGame(const QString& title, const QString& question, const QString& yesLine);
    bool InGameState() const;
    void SetControlsEnabled();

    // Keys.
    void SpeakKeyHelp(int key);
    void CursorStep(int df, int dr, bool silent);
    void CursorLeft(ShiftState shift, bool silent = false);
    void CursorRight(ShiftState shift, bool silent = false);
    void CursorUp(bool silent = false);
    void CursorDown(bool silent = false);
    void ArrowKey(const KeyEvent& key);
    void NextOccupiedSquare(int step);
    void SetCursorToMove(const std::string& san);
    void GoToFileKey(const KeyEvent& key);
    void GoToRankKey(const KeyEvent& key);
    void GoToPieceColourKey(const KeyEvent& key);
    void GoToPieceTypeKey(const KeyEvent& key);
    void FindPiece(char man);
    void MoveEntryKey(const KeyEvent& key);
    void PromotionPieceKey(const KeyEvent& key);
    void FinishTypedMove();
    void PickUpPiece();
    void DropPiece();
    void SpeakSquare(ShiftState shift);
    void SpeakCapturedPieces(char colour, ShiftState shift);
    void RunBoardQuery(TQuery query);
    void ToggleSkillLevel();
    void ToggleComputerColour();
    void ToggleGameMode();
    void SpeakComputerColour();
    void SpeakGameMode();
    void SideToMoveKey(const KeyEvent& key);
    void PlacePiece(char letter, ShiftState shift);
    void DeletePiece();
    void EnterEditor();

    std::unique_ptr<EngineLink> engine_;
    MessageLog* frmMsgLog_ = nullptr;
    bool greeted_ = false;
    bool quitting_ = false;
    TGameState stateBeforeQuit_ = gs_Playing;
    // Replies of a game that ended while the engine still owed some are
    // dropped until the answer of a GETFEN sent at the end comes back.
    int fencesPending_ = 0;
    bool IgnoreNextN = false;
    bool IgnoreNextY = false;
    std::string HintSan;
    std::string HintMove;
    std::string typedMove_;
    int spaceFrom_ = 0;
    char spaceMan_ = '.';
    char goToColour_ = 'W';
    TQuery lastQuery_ = TQuery::None;
    std::vector<TQueryEntry> queryList_;
    std::size_t queryPosition_ = 0;
    int tgStatistics_ = -1;
    int tgSkill_ = -1;
    int tgColour_ = -1;
    int tgGameMode_ = -1;
    int controlsHeight_ = 0;
};

}  // namespace korvane::kingside
