// The game shell's routines: speech (SayText, SayTextAndWait, StopSpeech,
// RepeatLastText, the chess SpeakAsync/SpeakSync), the voice rate, the sound
// routines, the two-press option toggles and the common shell keys.
//
// A game's form derives from ShellWindow (ShellWindow.h), which is a Shell;
// inside the form call the routines directly (SayText("...")). Code outside
// the form calls the free functions of the same names at the bottom of this
// file, which act on the program's one main window.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameFiles.h"
#include "ShellProfile.h"
#include "platform/Keys.h"
#include "platform/Voice.h"
#include "platform/WaveLoop.h"
#include "platform/Waves.h"

namespace korvane {

// A text to speak: a QString, a std::string (UTF-8) or a literal.
class SpeechText {
public:
    SpeechText(const QString& s) : s_(s) {}
    SpeechText(const char* s) : s_(QString::fromUtf8(s)) {}
    SpeechText(const std::string& s) : s_(QString::fromStdString(s)) {}
    SpeechText(std::string_view s) : s_(QString::fromUtf8(s.data(), qsizetype(s.size()))) {}
    const QString& str() const { return s_; }
    operator const QString&() const { return s_; }

private:
    QString s_;
};

// The shell's fields of the game's options record. The game's LoadOptions
// fills them from its record and its SaveOptions writes them back; the
// shell switches and reads them. A record is read only with switches of 0
// or 1 (ShellFieldsReadable), so a switch flips between the two.
struct ShellOptions {
    std::uint8_t music = 0;
    std::uint8_t soundEffects = 1;
    std::uint8_t verbose = 1;
    std::int32_t voiceRate = 0;

    bool musicOn() const { return music != 0; }
    bool soundEffectsOn() const { return soundEffects != 0; }
    bool verboseOn() const { return verbose != 0; }
};

// Chess game modes and mode sets (bit n stands for mode n).
inline constexpr int gm_Sighted = 1;
inline constexpr int gm_VisionImpaired = 2;
inline constexpr int gm_Blind = 3;
inline constexpr std::uint8_t ModeBit(int mode) { return std::uint8_t(1u << mode); }
inline constexpr std::uint8_t gmsAll = ModeBit(gm_Sighted) | ModeBit(gm_VisionImpaired) | ModeBit(gm_Blind);
inline constexpr std::uint8_t gmsBlind = ModeBit(gm_Blind);

// Pending marks of the two-press toggles. Each toggle answers one or more
// keys (virtual key and exact shift set); a key handled that is none of a
// toggle's keys clears that toggle's mark.
class ToggleMarks {
public:
    // Returns the new toggle's id.
    int add(int vk, ShiftState shift);
    void bind(int id, int vk, ShiftState shift);
    void rebind(int id, int vk, ShiftState shift);

    bool armed(int id) const;
    void arm(int id);
    void disarm(int id);
    void clearAll();

    // Called for every key the game's key handling receives, before it acts.
    void noteKey(const KeyEvent& key, ModifierRule rule);

private:
    struct Binding {
        int vk;
        ShiftState shift;
    };
    std::vector<std::vector<Binding>> keys_;
    std::vector<bool> armed_;
};

// The shell's own toggles, first in every ToggleMarks.
enum ShellToggle : int { tgMusic = 0, tgSoundEffects = 1, tgVerbose = 2, tgColourScheme = 3 };

// Music as the presentation half of the shell provides it.
class MusicControl {
public:
    virtual ~MusicControl() = default;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
};

class Shell {
public:
    explicit Shell(const ShellProfile& profile);
    virtual ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The program's shell (the main window), or nullptr.
    static Shell* current();

    const ShellProfile& profile() const { return *profile_; }

    // ---- Hooks the game fills in ----
    // Writes the whole options record and says whether it was written. The
    // shell calls it through SaveOptionsReported, which speaks a failure;
    // a game does the same (the result cannot be dropped).
    virtual WriteResult SaveOptions() { return true; }
    virtual bool GameInProgress() const { return false; }

    // The shell's fields of the options record.
    ShellOptions Options;
    // The text F2 repeats.
    QString LastSpokenText;

    // ---- Speech ----
    void SayText(const SpeechText& text);
    void SayTextAndWait(const SpeechText& text);
    // As SayText (remembered for F2), but spoken after what is being said
    // now instead of cutting it off.
    void SayTextQueued(const SpeechText& text);
    void StopSpeech();
    void RepeatLastText();
    // Chess: remember sets LastSpokenText; spoken only when the current game
    // mode is in modes (a set of ModeBit values).
    void SpeakAsync(const SpeechText& text, bool remember, std::uint8_t modes);
    void SpeakSync(const SpeechText& text, bool remember, std::uint8_t modes);
    void SetGameMode(int mode) { gameMode_ = mode; }
    int GameMode() const { return gameMode_; }
    bool IsSpeaking() const;
    // Blocks (handling no key and no game timer) until the voice is done.
    bool WaitUntilDone(int timeoutMs = 1000000);

    // ---- Voice rate ----
    void DecreaseVoiceRate();
    void IncreaseVoiceRate();
    // Sets the voice's rate (LoadOptions calls it with Options.voiceRate);
    // a stored value outside -10 .. 10 is brought within it.
    void SetVoiceRate(int rate);
    int VoiceRate() const;

    // ---- Sound effects (wave index of the profile's list) ----
    void PlaySoundEffect(int index);
    void PlaySoundEffectAndWait(int index);
    void PlaySoundOrSay(int index, const SpeechText& text);
    void PlaySoundOrSayAndWait(int index, const SpeechText& text);
    int WaveIndex(const QString& name) const;
    // A sine tone (the streak tones in place of the system beep): plays
    // whatever the sound-effects option, and returns when it has been heard
    // (at once without a sound device).
    void PlayToneAndWait(int hertz, int ms);

    // ---- The second wave list (profile().secondWaves), looped on a device
    // of its own under the effects ----
    // Starts wave index of that list looping; nothing while sound effects are
    // off. Switching sound effects off later does not stop it.
    void PlayLoopedWave(int index);
    void StopLoopedWave();
    bool LoopedWavePlaying() const { return loop_ && loop_->playing(); }
    // The loop's channel (nullptr in a program without a second list).
    WaveLoop* waveLoop() { return loop_.get(); }

    // ---- Option toggles ----
    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleVerbose();
    void SpeakMusicStatus();
    void SpeakSoundEffectsStatus();
    void SpeakVerboseStatus();
    ToggleMarks& Marks() { return marks_; }
    // The two-press rule for a toggle of the game's own (id from Marks().add):
    // true when its mark was set (switch now, save, speak); otherwise sets
    // the mark and returns false (only speak).
    bool TwoPressToggle(int id);

    // The shell keys every program shares: F2, F8, Shift+F8, the numeric-pad
    // minus and plus where the profile has them, F9, Shift+F9 and the verbose
    // key. Returns true when the key was one of them and was handled.
    bool HandleCommonKey(const KeyEvent& key);

    // Calls SaveOptions; when it fails, says so (the profile's wording,
    // waiting) and returns false. Play goes on either way.
    bool SaveOptionsReported();

    // A write of options, statistics or a saved game, reported: when it
    // failed, `failedText` is said (waiting; empty: the profile's "Cannot
    // write options file."), and play goes on. One event (a key and what
    // follows from it until the next key: its timers, a game's end) says
    // each wording once, so an end that writes two files that both fail
    // says it once. Returns whether the file was written.
    bool ReportWrite(WriteResult written, std::string_view failedText = {});
    // A new event begins (the window calls it for every key it handles).
    void NoteNewEvent() { reportedFailures_.clear(); }

    // ---- Saved games (GameFiles.h) ----
    // One message of the saved-game routines: its sound, then its wording
    // by the verbose option, to its end when the message says so.
    void SpeakSavedGameMessage(const SavedGameMessage& m);
    // The start-up probe (CheckSavedGameVersion): reads the tag alone and
    // speaks the older-format or cannot-open message; true for a saved
    // game of this version.
    bool CheckSavedGameVersion(const TaggedGameFile& file);

    // ---- Music (the presentation half of the shell plugs in here) ----
    void StartMusic();
    void StopMusic();
    void setMusicControl(MusicControl* music) { music_ = music; }
    MusicControl* musicControl() const { return music_; }

    // ---- Platform parts ----
    Voice& voice() { return *voice_; }
    void setVoice(std::unique_ptr<Voice> voice);
    WavePlayer& waves() { return *waves_; }
    void setWaves(std::unique_ptr<WavePlayer> waves);
    // Loads the profile's waves from "<program folder>/Sounds".
    void LoadWaves();

    // The shell's own messages: through SayText, or in chess in every mode
    // without becoming the last spoken text.
    void ShellSay(const SpeechText& text);
    void ShellSayAndWait(const SpeechText& text);

    // The window has closed for good after its farewell: nothing more is
    // spoken or played.
    void Silence();

private:
    void handToVoice(const QString& text);
    QString filtered(const QString& text) const;
    void playWave(int index);
    void waitForWave(int index);

    const ShellProfile* profile_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<WavePlayer> waves_;
    std::unique_ptr<WaveLoop> loop_;
    ToggleMarks marks_;
    MusicControl* music_ = nullptr;
    int gameMode_ = gm_Blind;
    bool silenced_ = false;
    // The failed-write wordings said in the current event.
    std::vector<std::string> reportedFailures_;
};

// The same routines for code outside the form; they act on Shell::current()
// and do nothing when there is none.
void SayText(const SpeechText& text);
void SayTextAndWait(const SpeechText& text);
void StopSpeech();
void RepeatLastText();
void PlaySoundEffect(int index);
void PlaySoundEffectAndWait(int index);
void PlaySoundOrSay(int index, const SpeechText& text);
void PlaySoundOrSayAndWait(int index, const SpeechText& text);

}  // namespace korvane
