// The key-again game frame: the skeleton that card games, word games,
// puzzles and the dominoes share. A one-byte game state whose entry speaks
// a prompt, one key handler that routes every key by the state, help on
// any key with Ctrl, risky commands confirmed by pressing the key again, an
// options file and a tagged saved game of one record each, a greeting and
// a farewell, and closing only through Q.
//
// A game derives from GameFrame, gives its settings (FrameSettings, with
// the SavedGameFormat it states beside its model) and overrides the hooks:
// the entry action and prompt of each state, which states are confirmation
// or choice states and their keys, its command keys and the help text of
// each key. shell/README.md, "The key-again game frame", has an example.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "GameFiles.h"
#include "ShellFields.h"
#include "ShellWindow.h"
#include "platform/Keys.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

namespace korvane {

// How a cancelled confirmation goes back to a state: directly, with the
// state's prompt, or by entering it (its entry action runs).
enum class StateReturn { Direct, Enter };

struct FrameSettings {
    QString gameName;            // "Aces Up Solitaire": greeting, "Not used by KV ..."
    SavedGameFormat savedGame;   // file, tag, layout, check, wordings; no file: no saved game
    bool ctrlHelpFirst = true;   // Ctrl+key help before the state checks
    QString versionText;         // Shift+F6; empty: the shell's version line
    bool stopSpeechOnKey = false; // every key released (a modifier alone apart) first stops the speech
};

class GameFrame : public ShellWindow {
    Q_OBJECT
public:
    GameFrame(std::string_view program, FrameSettings settings, QWidget* parent = nullptr);

    // Frame variables.
    std::uint8_t GameState() const { return gameState_; }
    std::uint8_t PreviousState() const { return previousState_; }
    // QuitAllowed is the shell window's.
    bool ChangedSinceSaved = false;
    bool InSavedFile = false;

    // Enter a state: remember the previous one, then run the entry action.
    void SetGameState(std::uint8_t state);
    // Set the state directly: no entry action, the previous state kept.
    void SetGameStateDirectly(std::uint8_t state) {
        gameState_ = state;
        StateStored(state);
    }
    // Escape in a quit confirmation: quitting withdrawn, "Quit program
    // cancelled. Continue playing." spoken to its end, then back to `state`
    // (directly with its prompt, or entering it).
    void CancelQuit(std::uint8_t state, StateReturn back = StateReturn::Direct);
    // Escape in an end confirmation: "End game cancelled. Continue
    // playing." spoken to its end, then back to `state` (directly with its
    // prompt, or entering it).
    void CancelEnd(std::uint8_t state, StateReturn back = StateReturn::Direct);

    // ---- the answers of the confirmations -----------------------------
    // Whether Escape in a confirmation counts alone only or with any
    // modifier held.
    enum class EscapeKey { Alone, AnyModifier };
    // The new-game confirmation: N again (any modifier) runs `newGame`,
    // Escape enters `back`; every other key is ignored.
    template <class NewGame>
    void ConfirmNewGameKey(const KeyEvent& ev, std::uint8_t back, NewGame&& newGame,
                           EscapeKey escape = EscapeKey::AnyModifier) {
        if (escape == EscapeKey::AnyModifier ? ev.key == VK_ESCAPE : ev.is(VK_ESCAPE))
            SetGameState(back);
        else if (ev.key == 'N')
            newGame();
    }
    // The quit confirmation: Q again (alone) quits, Escape (alone)
    // withdraws the quitting and goes back to `back` (CancelQuit).
    void ConfirmQuitKey(const KeyEvent& ev, std::uint8_t back, StateReturn how = StateReturn::Direct);

    // ---- E, N and Q as commands ---------------------------------------
    // Q: while `playing` with changes not saved, ask again in `confirm`;
    // otherwise quit at once.
    void QuitOrConfirm(bool playing, std::uint8_t confirm);
    // The states in which E, N and Q are asked again.
    struct ConfirmStates {
        std::uint8_t end, newGame, quit;
    };
    // E, N and Q alone for a game that is either playing or not: while
    // `playing`, E and N ask again and Q as QuitOrConfirm; otherwise E says
    // "You are not playing a game, so you cannot end it.", N runs `newGame`
    // and Q quits. False (nothing done) for every other key.
    template <class NewGame>
    bool EndNewQuitKey(const KeyEvent& ev, bool playing, ConfirmStates states, NewGame&& newGame) {
        if (ev.is('E')) {
            if (playing)
                SetGameState(states.end);
            else
                SayText(QStringLiteral("You are not playing a game, so you cannot end it."));
        } else if (ev.is('N')) {
            if (playing)
                SetGameState(states.newGame);
            else
                newGame();
        } else if (ev.is('Q')) {
            QuitOrConfirm(playing, states.quit);
        } else {
            return false;
        }
        return true;
    }
    // Speak the current state's prompt (long or short by verbose).
    virtual void SpeakStatePrompt();
    // Route one key (the key-up handler calls it).
    void HandleKeyUp(const KeyEvent& ev);
    void FormKeyUp(const KeyEvent& ev) override { HandleKeyUp(ev); }
    // Stop speech, then the help of the key, or "Not used." / "Not used by
    // KV <name>.".
    void SpeakKeyHelp(int key);

    // "Welcome to Korvane <name>." spoken to the end.
    void SpeakGreeting();
    // The card games' idle prompt: offers R when a saved game of this
    // version exists (after N, or first where rezoomFirst).
    QString IdlePrompt(bool rezoomFirst = false);

    // ---- the saved game ----------------------------------------------
    // True when a saved game of this version exists (its tag alone is
    // read); speaks the older-format or cannot-open message otherwise.
    bool CheckSavedGame();
    // S: writes the record (tag filled in by the frame); the saved message
    // only when written, the not-saved message otherwise. Sets InSavedFile
    // and clears ChangedSinceSaved when written.
    bool SaveGameRecord(RecordBuffer record);
    // R: the whole record, or nothing after speaking why not (to its end)
    // and then the prompt of the state the game is in. The file stays; the
    // game copies the record, sets InSavedFile and announces.
    std::optional<RecordBuffer> ReadSavedGameRecord();
    // A refused R of the game's own: the message to its end, then the
    // state's prompt (nothing at all for a message without text).
    void RefuseRezoom(const SavedGameMessage& m);
    // R as the card games have it: outside the idle states `idle` says no
    // and "You cannot rezoom a game, while you are playing a game." is said
    // (after the wave `refusalSound`, -1 for none), then the state's
    // prompt; otherwise
    // ReadSavedGameRecord.
    std::optional<RecordBuffer> RezoomRecord(bool idle, int refusalSound = -1);
    // S outside a game as the card games refuse it: "Save is not active
    // when a game is not in progress." when `idle`, "Save is not active
    // when the game is over." when `over`. True when it refused.
    bool SaveRefused(bool idle, bool over);
    // A new record of the saved game's size with its tag.
    RecordBuffer NewSavedGameRecord() const { return savedGame_.NewRecord(); }
    // When the game in the saved file ends: delete the file, clear the flag.
    void SavedGameEnded();
    // SpeakSavedGameMessage(m) is the shell's (Shell.h).
    const TaggedGameFile& SavedGame() const { return savedGame_; }

    // Q with no modifier when no confirmation is needed, or Q again: the
    // farewell, then the window closes. Any other close is refused with
    // "You must use the Q key to quit the program." (the shell's policy).
    void QuitProgram() { Quit(); }

    const FrameSettings& settings() const { return settings_; }

protected:
    // ---- hooks of the game ---------------------------------------------
    // The state was stored (by SetGameState before the entry action, or
    // SetGameStateDirectly): a game whose record keeps the state copies it.
    virtual void StateStored(std::uint8_t state) { (void)state; }
    // The entry action of a state (most speak the prompt).
    virtual void OnEnterState(std::uint8_t state) { (void)state; SpeakStatePrompt(); }
    // The prompt of a state; empty for a state without one.
    virtual QString StatePrompt(std::uint8_t state, bool verbose) = 0;
    // Confirmation and choice states take their keys before anything else.
    virtual bool IsChoiceState(std::uint8_t state) const = 0;
    // Where Ctrl+key help comes after the choice states, the states that
    // still take their keys before it (the rest come after it).
    virtual bool ChoiceStateBeforeHelp(std::uint8_t state) const { (void)state; return true; }
    // A key in a confirmation or choice state (F2 and Shift+F2 are the
    // frame's); every key it does not take is ignored.
    virtual void HandleChoiceKey(const KeyEvent& ev) = 0;
    // A command key in any other state, after the pending marks are
    // cleared. Return false to let the frame try the shell's keys.
    virtual bool HandleCommandKey(const KeyEvent& ev) = 0;
    // The help text of a key, "" for a key without one.
    virtual QString KeyHelp(int key) = 0;

    // The shell's keys that every state reaching the command step knows:
    // F1 help page, F2, Shift+F2 the prompt, F6 credits, Shift+F6 the
    // version, F8, Shift+F8, F9, Shift+F9, F12, M window size.
    bool HandleShellKey(const KeyEvent& ev);
    bool Verbose() const { return Options.verboseOn(); }

private:
    void HandleChoiceStateKey(const KeyEvent& ev);
    void ReturnTo(std::uint8_t state, StateReturn back);

    FrameSettings settings_;
    TaggedGameFile savedGame_;
    std::uint8_t gameState_ = 0;
    std::uint8_t previousState_ = 0;
    // While the prompt after a refused R is spoken: the file R refused
    // stays, and is not spoken of again.
    bool quietProbe_ = false;
};

}  // namespace korvane
