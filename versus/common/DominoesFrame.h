// The main form both dominoes games share: the flow of a game from the
// deal to its end (opening play of the highest double, turns, drawing and
// passing, the computer's turn, the end of a hand and of the game), the
// confirmation states, the keys and reports both games have, moving
// through the hand, the winning-score option, the saved game, and the
// window: the layout surface, the hand surface and the score panels, looked
// at every 40 ms while the program is the active one (and after each event
// while it is not).
//
// A game derives from DominoesFrame, gives its state numbers and settings,
// and fills the hooks for what differs: its model, how the player and the
// computer play, how a hand is scored, its own keys and prompts, its
// options record and saved-game block, and the drawing of its layout.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>

#include "DominoPainter.h"
#include "Dominoes.h"
#include "DrawingTimer.h"
#include "GameFrame.h"
#include "ShellFields.h"
#include "platform/ProgramFolder.h"

class QLabel;
class QListWidget;

namespace korvane::dominoes {

// The wave list of both games, in index order.
enum Sound : int {
    sndCannotPlay = 0,
    sndGameOver = 1,
    sndGameStart = 2,
    sndStartHand = 3,
    sndPlayableDomino = 4,
    sndPlayDomino = 5,
    sndEndHand = 6,
    sndWrapAround = 7,
    sndDominoShuffle = 8,
};

// How a play of the player's ended.
enum class PlayOutcome { Refused, Cancelled, Played, HandOver };

class DominoesFrame : public GameFrame {
    Q_OBJECT
public:
    DominoesFrame(std::string_view program, FrameSettings settings, const StateNumbers& states,
                  QWidget* parent = nullptr);
    ~DominoesFrame() override;

    // The game's model.
    virtual DominoTable& Table() = 0;
    const DominoTable& Table() const { return const_cast<DominoesFrame*>(this)->Table(); }
    const StateNumbers& States() const { return st_; }

    void FormCreate() override;
    bool GameInProgress() const override;

    // ---- the flow ----
    void StartNewGame();
    void StartNewHand();
    // When the hand is over: starts the end-of-hand timer and returns true;
    // the caller then stops at once, skipping the rest of its steps.
    bool EndOfHandCheck();
    void ComputerTurn();
    void PlayerDraw();
    void PlayerPass();
    void ScoreEndOfHand();
    void EndOfGame();
    // Each timer a state waits for, started again (a resumed game).
    void RestartWaitingTimer();

    // ---- the hand ----
    void MoveActiveDomino(int step);
    void NextPlayableDomino();
    void PrevPlayableDomino();
    void SpeakActiveDomino(bool playableSound);

    // ---- options and files ----
    void ToggleWinningScore();
    void SaveKey();
    void SaveGame();
    void RezoomGame();

    // The states in which a domino may be played now (the player's turn,
    // the hand not over).
    bool PlayersTurn() const;
    // The opening play is waiting for its timer.
    bool Dealing() const { return tmrStartPlay.enabled(); }

    GameTimer tmrStartPlay{this, 250, true};
    GameTimer tmrComputerPlay{this, 250, true};
    GameTimer tmrEndOfHand{this, 250, true};
    GameTimer tmrEndOfGame{this, 250, true};
    // The drawing timer of both surfaces and the panels. It only looks at
    // what they show, so it ticks inside waits too: a play is drawn while it
    // is announced.
    DrawingTimer DXTimer{this, 40, DrawingTimer::Runs::WhileActive, DrawingTimer::Ticks::DuringWaits};

    // The window's parts, for tests and the games' drawing.
    DrawingSurface* DXLayout = nullptr;
    DrawingSurface* DXHand = nullptr;
    QLabel* lblGameName = nullptr;
    QLabel* lblGameState = nullptr;
    QListWidget* lstComputerHand = nullptr;
    // Fills the panels from the game; the drawing timer runs it when what
    // they show (DescribePanels) has changed, as it repaints the surfaces.
    void FillPanels();
    void DescribePanels(PictureKey& key) const;

protected:
    // ---- hooks of the game ----
    // "Fives Dominoes", "Draw Dominoes": greeting, farewell, credits.
    virtual QString GameTitle() const = 0;
    // The idle prompt's first sentence ("Hit N to start a new game of ...").
    virtual QString IdlePromptStart() = 0;
    // The prompt of a state the game alone has.
    virtual QString GamePrompt(std::uint8_t state, bool verbose) { (void)state, (void)verbose; return {}; }
    // The entry action of a state the game alone has.
    virtual void EnterGameState(std::uint8_t state) { (void)state; SpeakStatePrompt(); }
    // A new game takes the options of the next game (its winning score is
    // taken by the frame).
    virtual void AdoptGameOptions() {}
    // After "New game started." and the shuffle (the game's announcement).
    virtual void AnnounceNewGame() {}
    // After "Your game has been rezoomed.".
    virtual void AnnounceRezoomed() {}
    // The opening play of the highest double; true when the turn passes on
    // (the hand is not over).
    virtual bool PlayerOpens(int position) = 0;
    virtual bool ComputerOpens(int position) = 0;
    // The computer plays one of its playable dominoes; true when the turn
    // passes on.
    virtual bool ComputerPlays() = 0;
    // The end of a hand: what is said and who scores.
    struct HandScore {
        std::string text;
        int computerPoints = 0;
        int playerPoints = 0;
    };
    virtual HandScore HandResult() = 0;
    // A finished game counted in the statistics (saved by the caller).
    virtual void CountGame(bool won) = 0;
    // Shift+F7 confirmed: the statistics cleared (saved by the caller).
    virtual void ResetStatistics() = 0;
    // The statistics the panels show now (played, won), and the title above
    // them.
    virtual std::pair<int, int> PanelStatistics() const = 0;
    virtual QString PanelTitle() const { return GameTitle(); }
    virtual int OptionWinningScore() const = 0;
    virtual void SetOptionWinningScore(int score) = 0;
    // The game's block of the saved game, and back; read returns the state.
    virtual void WriteGame(RecordBuffer& record, std::uint8_t state) const = 0;
    virtual std::uint8_t ReadGame(const RecordBuffer& record) = 0;
    // The keys the game handles itself, before the shared ones; true when
    // the key was the game's. The arm question's keys come here too.
    virtual bool HandleGameKey(const KeyEvent& ev) = 0;
    // The help lines the game has of its own ("" for the shared line).
    virtual QString GameKeyHelp(int key) = 0;
    // Draws the layout on the green surface (758 x 585).
    virtual void DrawLayout(QPainter& p) = 0;
    // What DrawLayout draws from.
    virtual void DescribeLayout(PictureKey& key) const = 0;
    // Called at the end of a game or when it is ended (E): empties what the
    // game shows of the layout.
    virtual void ClearGame();

    // The game's options record O (with its kSize, kShellFields, write,
    // read and Valid) in `file` beside the program: read with the shell's
    // fields, or the defaults written when it is missing or holds a value
    // the program cannot have written (the shell's switches, rate and
    // colour choice, or the game's own fields); and written back.
    template <class O>
    O LoadOptionsFile(const char* file) {
        auto defaults = [this] {
            RecordBuffer d = O{}.write();
            WriteDefaultShellFields(d, O::kShellFields, VoiceRate(), DesignWindowSizes());
            return d;
        };
        auto readable = [this](const RecordBuffer& b) {
            return b.size() == O::kSize && ShellFieldsReadable(b, O::kShellFields) && O::Valid(b);
        };
        const RecordBuffer record = LoadOptionsReported(ProgramFile(file), O::kSize, defaults, readable);
        ReadShellFields(record, O::kShellFields, Options, Window, SchemeChoice);
        return O::read(record);
    }
    template <class O>
    WriteResult SaveOptionsFile(const char* file, const O& options) {
        RecordBuffer record = options.write();
        WriteShellFields(record, O::kShellFields, Options, Window, SchemeChoice);
        return WriteRecordFile(ProgramFile(file), record);
    }

    // ---- the frame's hooks, done here for both games ----
    void OnEnterState(std::uint8_t state) override;
    QString StatePrompt(std::uint8_t state, bool verbose) override;
    bool IsChoiceState(std::uint8_t state) const override;
    void HandleChoiceKey(const KeyEvent& ev) override;
    bool HandleCommandKey(const KeyEvent& ev) override;
    QString KeyHelp(int key) override;
    void ApplyColourScheme() override;

    // The prompt of the current state, to its end where the state's prompt
    // waits (the turns, the welcome).
    void SpeakPrompt();
    // Back to the state before a question, no entry action.
    void Back() { SetGameStateDirectly(PreviousState()); }
    // Says a report, and then the "Playable" cue when it applies: with the
    // sound effects off the cue is spoken, so the report is spoken to its
    // end first.
    void SayWithPlayableCue(const QString& text, bool playable, const QString& cue);
    // A choice key of the game's own states (the statistics question).
    virtual void HandleGameChoiceKey(const KeyEvent& ev) { (void)ev; }
    // The toggle mark of the winning-score option.
    int tgWinningScore = -1;

private:
    void StartPlayTimer();
    void ComputerPlayTimer();
    void EndOfHandTimer();
    void EndOfGameTimer();
    void DrawHand(QPainter& p);
    void StepToPlayable(int step);
    // A timer fired while a question is open: it tries again later.
    bool Postponed(GameTimer& timer);

    StateNumbers st_;
    QWidget* pnlStats_ = nullptr;
    QList<QLabel*> captions_;
    QList<QLabel*> values_;
    QLabel* pnlPlayerScore_ = nullptr;
    QLabel* pnlComputerScore_ = nullptr;
    QLabel* pnlBoneyard_ = nullptr;
    QLabel* pnlGamesPlayed_ = nullptr;
    QLabel* pnlGamesWon_ = nullptr;
};

// A state's name as the hidden state label shows it.
QString StateName(const StateNumbers& s, std::uint8_t state);

}  // namespace korvane::dominoes
