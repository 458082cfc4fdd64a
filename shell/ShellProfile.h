// One data row per program with the shell's variation points: speech
// generation, key event, modifier rule, voice-rate keys, sound routines and
// wave list, toggle forms and wordings, spelling table, close policy.
// Look a program's row up with ShellProfileFor("tallybones").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PresentProfile.h"
#include "platform/TextUtil.h"

namespace korvane {

// The four variants of the speech routines.
enum class Generation : std::uint8_t {
    Newer,     // SayText purges, then speaks; SayTextAndWait waits (time-out 1000000 ms)
    Older,     // as newer; the waiting form speaks synchronously
    Klondike,  // SayText queues (no purge); SayTextAndWait neither purges nor remembers
    Chess,     // SpeakAsync / SpeakSync with a remember flag and a set of game modes
};

// The form event the game's key handler hangs on.
enum class KeyEventKind : std::uint8_t { KeyUp, KeyDown, KeyUpAndDown };

// Whether Shift, Ctrl and Alt pressed or released alone count as another
// key for the two-press toggles.
enum class ModifierRule : std::uint8_t { PassedOver, Count, ShiftPassedOver };

// F9's music toggle: form A switches then starts or stops; form B starts or
// stops on every press. None: the program has no music option.
enum class MusicToggle : std::uint8_t { FormA, FormB, None };

enum class VerboseKey : std::uint8_t { None, F12, ShiftF10 };

// How PlaySoundOrSay differs: StopSpeechFirst stops speech before the wave;
// SayWithoutWait speaks the text with SayText instead of SayTextAndWait.
enum class PlayOrSayStyle : std::uint8_t { Standard, StopSpeechFirst, SayWithoutWait };

// What closing the window by any means but Q does.
enum class ClosePolicy : std::uint8_t {
    RefuseWithMessage,  // "You must use the Q key to quit the program."
    RefuseSilently,
    SaveAndClose,       // the game in progress is saved, then the farewell
    Ask,                // the game's ConfirmClose() asks while a game is in progress
    CloseWhenNoGame,    // closes only when no game is in progress
    Close,              // simply closes, with the farewell
};

// The sound routines a program carries (informational bits).
enum SoundRoutine : std::uint8_t {
    srEffect = 1,         // PlaySoundEffect
    srEffectAndWait = 2,  // PlaySoundEffectAndWait
    srOrSay = 4,          // PlaySoundOrSay
    srOrSayAndWait = 8,   // PlaySoundOrSayAndWait
};

struct ShellProfile {
    std::string_view program;             // "tallybones"
    Generation generation = Generation::Newer;
    bool taskbar = false;                 // the main form owns the taskbar button
    KeyEventKind keyEvent = KeyEventKind::KeyUp;
    bool setsTitle = false;               // the application title is the form's caption
    bool sentenceCase = false;            // texts pass through SentenceCase when spoken
    bool repeatOnlyWhenNotEmpty = false;  // F2 says nothing while no text was spoken
    bool numpadVoiceRate = false;         // numeric-pad minus / plus change the rate too
    bool appliesStoredRate = true;        // the start gives the voice the options record's rate
    std::uint8_t soundRoutines = 0;       // SoundRoutine bits
    std::vector<std::string> waves;       // wave items in index order
    PlayOrSayStyle playOrSay = PlayOrSayStyle::Standard;
    MusicToggle music = MusicToggle::FormA;
    std::string_view noMusicText;         // what F9 says in a program without music, if anything
    bool defaultMusic = false;            // music byte of a newly created options file
    VerboseKey verboseKey = VerboseKey::F12;
    std::string_view verboseOn = "The verbose option is on.";
    std::string_view verboseOff = "The verbose option is off.";
    ModifierRule modifiers = ModifierRule::PassedOver;
    SpellTable spell = SpellTable::None;
    ClosePolicy closePolicy = ClosePolicy::RefuseWithMessage;
    std::string_view saveOptionsFailedText = "Cannot write options file.";
    std::vector<std::string> secondWaves; // a second list on a device of its own, looped by the game
    // Music, window size, colour schemes, help, credits, yes/no dialogs.
    PresentProfile present;

    bool keyUp() const { return keyEvent != KeyEventKind::KeyDown; }
    bool keyDown() const { return keyEvent != KeyEventKind::KeyUp; }
    bool klondike() const { return generation == Generation::Klondike; }
    bool chess() const { return generation == Generation::Chess; }
    int waveIndex(std::string_view name) const;
};

// Every program's row (43).
const std::vector<ShellProfile>& AllShellProfiles();
// The row of a program, or nullptr when the name is unknown.
const ShellProfile* FindShellProfile(std::string_view program);
// The row of a program; an unknown name aborts with a message (a build fault).
const ShellProfile& ShellProfileFor(std::string_view program);

}  // namespace korvane
