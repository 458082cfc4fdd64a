// The main window every seven-column solitaire shares: the card controls
// laid out in percent of the client area, the game states with their spoken
// entry actions, delayed speech, the start and end timers, the undo history,
// the saved game, the streak statistics and options files, the four yes/no
// questions, and the keys the family has in common (locate, remember, go to
// a column, target-column choice, option toggles, statistics).
//
// A game derives from it and supplies its state record, its deal, where its
// cards lie, its descriptions and its own keys (the hooks below).
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "FamilyFiles.h"
#include "PlayingCard.h"
#include "ShellWindow.h"
#include "SolitaireModel.h"
#include "platform/Waits.h"

namespace korvane::klondike {

enum TGameState : std::uint8_t { gs_NoGame = 0, gs_Playing = 1, gs_MoveInProgress = 2, gs_AutoMoving = 3 };

// Sound effects of the family, by index.
enum SolitaireSound : int { snd_AutoMove = 0, snd_BlockMove = 1, snd_CardMove = 2, snd_GameWon = 3 };

// Where the active card is: the zone and the position in it.
struct ActivePosition {
    std::uint8_t zone = 0;
    int column = 0;
    int row = -1;
};

// One card as RedrawLayout places it.
struct CardPlace {
    int id = 0;
    Point at;
    std::uint8_t face = cs_FaceUp;
};

// What differs in the words of the framework from game to game.
struct FamilyWords {
    QString name;                    // "Scorpion Solitaire"
    QString farewellName;            // as the farewell says it
    bool saveMessageEndsWithQuit = true;
    QString rezoomFailed;            // "Game cannot be re-zoomed."
    bool rezoomChecksFile = false;   // "You do not have a saved game to re-zoom."
    bool closeNoSaysReturned = false;  // "You have been returned to the game."
    bool stopSpeechOnWin = false;
    int columns = 7;
    bool speakAtOnce = false;       // SayTextLater speaks at once (penguin)
    bool goToSaysLater = false;     // G's column texts go through SayTextLater (freecell)
    bool arrowsNeedGame = false;    // Space and the arrows without Shift only in play (freecell)
    QString dealFailed;             // said when a deal leaves the layout incomplete
    int clientHeight = 453;         // the designed client area is 632 wide
};

// The silent abort of a winning move: thrown once the end timer runs and
// caught by the key handler, so nothing after the winning step runs.
struct GameWonAbort {};

class SolitaireWindow : public ShellWindow, public FamilyFiles {
public:
    SolitaireWindow(std::string_view program, OptionsLayout layout, std::size_t stateSize, FamilyWords words);
    ~SolitaireWindow() override;

    // ---- held while the program runs ----
    std::uint8_t GameState = gs_NoGame;
    std::uint8_t PreviousState = gs_NoGame;
    bool MoveMade = false;
    int ReturnColumn = 0;
    UndoHistory History;
    Deck TheDeck;
    QString DelayedText;

    // The remembered card (K).
    bool Remembered = false;
    ActivePosition RememberedPosition;
    // Locate and go-to inputs.
    int LocateInput = 0;  // 0 none, 1 rank, 2 suit
    int LocateMode = 1;   // 1 locate, 2 locate and make active
    int TypedRank = 0;
    bool GoToPending = false;

    GameTimer tmrStart;
    GameTimer tmrDelaySpeak;
    GameTimer tmrEndGame;

    // Answers the four questions instead of the spoken dialogs (tests):
    // mrYes or mrNo.
    std::function<int(FixedQuestion)> AnswerQuestion;

    std::array<TPlayingCard*, kDeckSize> Cards{};
    std::vector<TPlayingCard*> Markers;
    QWidget* Table() const { return table_; }

    // ---- files (beside the program) ----
    std::string SavedGamePath() const;
    bool SavedGameExists() const;

    // ---- the flow ----
    void SetGameState(std::uint8_t state);
    // The prompt of state 0: the re-zoom hint when a saved game exists, then
    // "Hit N to start a new game. Hit Q to quit the program.".
    void SpeakIdlePrompt();
    void SayTextLater(const QString& text);
    void DescribeActiveCard();
    void PushUndo();
    void Undo();
    void UndoToState(int n);
    void NewGame();
    void StartNewGame();
    void EndGame();
    void EndCurrentGame(int result);
    void SaveGame();
    void RezoomGame();
    void RestartGame();
    void ClearLayout();
    void RelayoutWindow() override;
    void RedrawLayout();
    void HighlightActiveCard();
    void SpeakStatistics();
    // The winning step: the end timer starts and the move is abandoned.
    [[noreturn]] void GameWon();
    // Lets pending window messages run (the screen shows the move).
    void LetMessagesRun();
    // Asks one of the four fixed questions; true for yes.
    bool Ask(FixedQuestion q);

    ClientArea Client() const;
    bool GameInProgress() const override { return GameState >= gs_Playing; }

    // ---- shell hooks ----
    void LoadOptions() override;
    WriteResult SaveOptions() override;
    void FormCreate() override;
    void FormKeyDown(const KeyEvent& key) override;
    bool ConfirmClose() override;

protected:
    // ---- what each game supplies ----
    virtual RecordBuffer EncodeState() const = 0;
    // Takes a state that passed CheckState.
    virtual void DecodeState(const RecordBuffer& b) = 0;
    virtual bool CheckState(const RecordBuffer& b, std::size_t off) const = 0;
    // Empties every pile, cell and column.
    virtual void ClearState() = 0;
    // Deals into the state from TheDeck (shuffled); false when the deal
    // failed.
    virtual bool DealIntoState() = 0;
    // Every card in placing order, at its place for this client area.
    virtual std::vector<CardPlace> Placements(const ClientArea& area) const = 0;
    virtual std::vector<Point> MarkerPlaces(const ClientArea& area) const = 0;
    // The active card's Id, if there is one.
    virtual std::optional<int> ActiveCardId() const = 0;
    virtual ActivePosition GetActive() const = 0;
    // Makes a position active (a remembered one may have gone stale).
    virtual void SetActive(const ActivePosition& p) = 0;
    virtual std::optional<int> CardIdAt(const ActivePosition& p) const = 0;
    virtual QString DescribeText() const = 0;
    // Keys of the game's own (navigation, Enter in play, summaries, its
    // options); true when the key was one of them.
    virtual bool GameKey(const KeyEvent& key) = 0;
    // A move key (a column digit, C, H, F): true when it is one.
    virtual bool IsMoveKey(const KeyEvent& key) const = 0;
    virtual void MoveActiveCard(const KeyEvent& key) = 0;
    // L / Shift+L input complete: locate and speak (LocateMode applies).
    virtual void LocateCard(int rank, char suit) = 0;
    // A: where the active card lies.
    virtual void LocateActiveCard() = 0;
    // G then a column number 0-based: true when the column holds cards (it
    // is then active at the game's row).
    virtual bool GoToColumn(int column) = 0;
    // What E says after a Yes.
    virtual QString EndGameMessage() const = 0;
    // "Bad luck. You lose this game. Hit N to start a new game. ", the
    // re-zoom hint when a saved game exists, "Hit Q to quit the program.".
    QString BadLuckMessage() const;
    // E ends the game at once without asking (and says why).
    virtual bool EndWithoutAsking() { return false; }
    // State 1 entered from state 3.
    virtual void AfterAutoMove() {}
    // PushUndo's last step.
    virtual void AutoMoveCards() {}


    const FamilyWords& Words() const { return words_; }
    OptionsLayout Layout() const { return layout_; }

    // The column digit of a key (main keyboard or numeric pad, no shift),
    // 1 to the game's column count; 0 for none.
    int ColumnDigit(const KeyEvent& key) const;
    // After a navigation step: says the refusal, or highlights and
    // describes the new active card.
    void Navigated(const std::string& refusal);

    // Option toggles of the family: true when the key was one.
    bool OptionKey(const KeyEvent& key);
    int tgColumnNumbers = -1;
    int tgAutoMove = -1;
    int tgBlockMoves = -1;

    bool busy_ = false;  // a deal or stock turn lets messages run

private:
    void Dispatch(const KeyEvent& key);
    void CommandKey(const KeyEvent& key);
    void LocateKey(const KeyEvent& key);
    void GoToKey(const KeyEvent& key);
    void RememberKey(bool shift);
    void CreateCardControls();
    void tmrStartTimer();
    void tmrDelaySpeakTimer();
    void tmrEndGameTimer();
    void ClearHighlights();
    void applyState(const RecordBuffer& b);

    OptionsLayout layout_;
    FamilyWords words_;
    QWidget* table_ = nullptr;
};

// A game's window over its state record S (encode(), read(b, off),
// Check(b, off), kSize, and DealCards(S&, Deck&) beside it, returning void
// or whether the deal succeeded): the state hooks are filled in. Base is
// SolitaireWindow or a window of the family derived from it.
template <class S, class Base = SolitaireWindow>
class SolitaireGame : public Base {
public:
    SolitaireGame(std::string_view program, OptionsLayout layout, FamilyWords words)
        : Base(program, layout, S::kSize, std::move(words)) {}

    S State;

protected:
    RecordBuffer EncodeState() const override { return State.encode(); }
    void DecodeState(const RecordBuffer& b) override { State = S::read(b, 0); }
    bool CheckState(const RecordBuffer& b, std::size_t off) const override { return S::Check(b, off); }
    void ClearState() override { State = S{}; }
    bool DealIntoState() override {
        if constexpr (std::is_void_v<decltype(DealCards(State, this->TheDeck))>) {
            DealCards(State, this->TheDeck);
            return true;
        } else {
            return DealCards(State, this->TheDeck);
        }
    }
};

// Spoken in the game's SetGameState(0) and elsewhere.
inline constexpr const char* kHitNOrQ = "Hit N to start a new game. Hit Q to quit the program.";
inline constexpr const char* kHitRToRezoom = "Hit R to re-zoom your saved game. ";

}  // namespace korvane::klondike
