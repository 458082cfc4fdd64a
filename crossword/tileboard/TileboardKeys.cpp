// The key dispatcher: the states that take every key, help with Ctrl, and
// the command table.
#include "TileboardForm.h"

namespace tileboard {

using namespace korvane;

namespace {
const ShiftState ssCtrlAltShift = ssCtrl | ssAlt | ssShift;
}  // namespace

// Keys that only tell the player something (or change a shell setting);
// they answer while the computer lays its word.
bool TileboardForm::InformationKey(const KeyEvent& key) {
    // The test is for Ctrl alone, so help on a key passes the busy check in HandleKeyUp even when
    // the command behind that key would not.
    if (key.shift == ssCtrl) return true;  // help
    switch (key.key) {
    case VK_F1:
    case VK_F2:
    case VK_F3:
    case VK_F4:
    case VK_F5:
    // F1 to F5 fall through to this line too. Only Shift+F7 gives false, since it resets the high
    // scores; for the other five keys the comparison cannot match and the answer is true.
    case VK_F7: return !key.is(VK_F7, ssShift);
    case VK_F6: return key.is(VK_F6, ssShift);
    case VK_F8:
    case VK_F9:
    case 'I':
    case 'W':
    case 'L': return true;
    default: return false;
    }
}

void TileboardForm::SpeakKeyHelp(int key) {
    StopSpeech();
    const std::string text = KeyHelpText(key);
    SayText(text.empty() ? std::string("This key is not used by Korvane Tileboard.") : text);
}

// A key goes through in a fixed order: the display toggle, the states with a handler of their own,
// the busy check, help with Ctrl, and last the command table. A key taken at one stage is not seen
// by the later ones.
void TileboardForm::HandleKeyUp(const KeyEvent& key) {
    // The pending toggles were settled by the shell before this handler.
    if (key.is('T', ssCtrlAltShift)) {
        // Tested ahead of the state switch, so the display can be turned on and off in every
        // state, gs_Startup included.
        showStateDisplay_ = !showStateDisplay_;
        RefreshBoard();
        return;
    }
    // The states listed here bypass both the busy check and the Ctrl help below. A new state that
    // reads typed letters belongs in this list, or its letters would run as commands.
    switch (GameState()) {
    case gs_PlayerNames: SetupKey(key); return;
    case gs_Blank: DropBlank(key); return;
    case gs_Moving: MultipleMoveKey(key); return;
    case gs_GoTo: GoToKey(key); return;
    case gs_FindLetter: StartFindLetter(key); return;
    case gs_Startup: return;
    default: break;
    }
    // While the computer lays its word (or a play is being scored) only the
    // keys that tell something answer.
    if (Busy() && !InformationKey(key)) return;
    if (key.shift == ssCtrl) {
        // Without this test, letting go of Shift while Ctrl is still down would be taken as a
        // request for help on Shift.
        if (!key.isModifier()) SpeakKeyHelp(key.key);
        return;
    }
    CommandKey(key);
}

// Returns true for a key that has a place in the table, even where the state or the shift keys
// make it do nothing, and false only for an unknown key. Commands that ask first keep the open
// question in the game state: the same letter pressed in that state confirms, and Escape goes
// back.
bool TileboardForm::CommandKey(const KeyEvent& key) {
    const std::uint8_t state = GameState();
    const bool playing = state == gs_Playing;
    const ShiftState s = key.shift;
    const bool none = s == ssNone, shift = s == ssShift, alt = s == ssAlt;
    // True for no shift key, Shift alone or Alt alone; two together, such as Shift+Alt, fail.
    const bool any = none || shift || alt;  // "the same" in the table

    if (key.isDigit() || key.isNumpadDigit()) {
        if (any && state == gs_PlayerCount) SetPlayerCount(key);
        return true;
    }

    switch (key.key) {
    case VK_RETURN:
        if (none) {
            if (playing) {
                // Enter and D share PickUpOrDrop; this flag must be set before the call, as it is
                // what tells the two keys apart.
                dropSwitchesToRack_ = true;
                PickUpOrDrop();
            } else if (state == gs_NextPlayer) {
                NextPlayer();
            } else if (state == gs_EndOfGameScoring) {
                game_.ScoreEndOfGame();
                tmrEndOfGameScores.start();
            }
        } else if (shift && playing) {
            ScorePlay();
        } else if (alt && playing) {
            PreviewPlay();
        }
        return true;
    case VK_ESCAPE:
        if (!any) return true;
        if (state == gs_Exchanging) CancelExchange();
        else if (state == gs_Passing || state == gs_NewGame) SetGameState(gs_Playing);
        else if (state == gs_Ending) SetGameState(endingFrom_);
        else if (state == gs_Quitting) SetGameState(prevState_);
        return true;
    case VK_SPACE:
        if (any && playing) ToggleActiveArea();
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: HandleArrowKey(key); return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: HandlePageKey(key); return true;
    case VK_DELETE:
        if (any && state == gs_Exchanging) RemoveExchangeTile();
        return true;
    default: break;
    }

    if (key.isLetter()) {
        if (!any) return true;
        switch (key.key) {
        case 'A':
            if (playing) SortCurrentRack(ro_Alphabetic, "Alphabetic.");
            return true;
        case 'C':
            if (playing) CentreCursor();
            return true;
        case 'D':
            if (playing && boardActive_) {
                dropSwitchesToRack_ = false;
                PickUpOrDrop();
            }
            return true;
        case 'E':
            if (playing || state == gs_NextPlayer) {
                // The state is kept before it is replaced, as the end can be asked for from two of
                // them: E in gs_NextPlayer and then Escape leads back to gs_NextPlayer, not to
                // gs_Playing.
                endingFrom_ = state;
                gameSaved_ = false;
                SetGameState(gs_Ending);
            } else if (state == gs_Ending) {
                AgreeToEnd();
            }
            return true;
        case 'F':
            if (none && playing) FindNextLetter();
            else if (shift && playing) SetGameState(gs_FindLetter);
            return true;
        case 'G': StartGoTo(); return true;
        case 'I':
            if (none) SpeakPoolCount();
            else if (shift) SpeakRackCount();
            else SpeakTentativeCount();
            return true;
        case 'L':
            if (!none || !GameInProgress()) return true;
            if (boardActive_) SpeakSquarePhonetic();
            else SpeakRackTilePhonetic();
            return true;
        case 'M': StartMultipleMove(); return true;
        case 'N':
            if (state == gs_None || state == gs_GameOver || state == gs_NewGame) NewGameSetup();
            else if (playing) SetGameState(gs_NewGame);
            return true;
        case 'P':
            // Tested first, so in gs_Passing P confirms with or without Shift; elsewhere plain P
            // sorts the rack and Shift+P puts the question.
            if (state == gs_Passing) Pass();
            else if (none && (playing || state == gs_ComputerPlaying)) SortCurrentRack(ro_Points, "Point values.");
            else if (shift && (playing || state == gs_ComputerPlaying)) AskToPass();
            return true;
        case 'Q':
            // With no game under way Q quits at once; otherwise the first Q asks and the second,
            // now in gs_Quitting, quits.
            if (state == gs_None || state == gs_GameOver || state == gs_Quitting) Quit();
            else SetGameState(gs_Quitting);
            return true;
        case 'R':
            if (state == gs_None || state == gs_GameOver) {
                if (CheckSavedGame(true)) RezoomGame();
                else
                    RefuseRezoom("There is no saved game to rezoom, or the saved game is in an older format which is "
                                 "no longer recognized.");
            }
            return true;
        case 'S': SaveGame(); return true;
        case 'T': ReturnTentativeTiles(false); return true;
        case 'U':
            if (playing) SortCurrentRack(ro_Unsorted, "Unsorted.");
            return true;
        case 'V':
            if (playing) SortCurrentRack(ro_Vowels, "Vowels and consonants.");
            return true;
        case 'W':
            if (none) SpeakActiveSquare();
            else if (shift) SpeakCarriedTile();
            return true;
        case 'X':
            // X opens the exchange and X again carries it out; in between, Delete calls
            // RemoveExchangeTile and Escape cancels.
            if (playing) BeginExchange();
            else if (state == gs_Exchanging) ExchangeTiles();
            return true;
        default: return true;
        }
    }

    // Unlike the letters, the function keys have no common shift test: the branches name their own
    // combinations, so Shift+Alt+F5 counts as known but does nothing.
    switch (key.key) {
    case VK_F1:
        if (none) ShowHelpFile();
        return true;
    case VK_F2:
        if (none) RepeatLastText();
        else if (shift) SpeakStatePrompt();
        return true;
    case VK_F3:
        if (none) SpeakActiveArea();
        return true;
    case VK_F4:
        if (none) SpeakScores();
        else if (shift) SpeakLastMove();
        return true;
    case VK_F5:
        if (none) SpeakWordsMade(0);
        else if (shift) SpeakWordsMade(1);
        else if (alt) SpeakWordsMade(2);
        return true;
    case VK_F6:
        if (none) ShowCredits();
        else if (shift) SayText("This is Korvane Tileboard, version 2.0. ");
        return true;
    case VK_F7:
        if (none) SpeakHighScores();
        else if (shift) ResetHighScores(false);
        return true;
    case VK_F8:
        if (none) DecreaseVoiceRate();
        else if (shift) IncreaseVoiceRate();
        return true;
    case VK_F9:
        if (none) ToggleMusic();
        else if (shift) ToggleSoundEffects();
        return true;
    // The shift state is handed on untested, so telling the combinations apart is left to
    // SuggestMove.
    case VK_F10: SuggestMove(s); return true;
    case VK_F11:
        if (none) ToggleDictionaryOption();
        return true;
    default: return false;
    }
}

}  // namespace tileboard
