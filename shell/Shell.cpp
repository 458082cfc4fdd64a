/*
 * Speaks, plays sounds and switches options for a game, with the profile choosing wordings, keys
 * and whether new speech cuts off old. Speech ends in handToVoice and effects in playWave; these
 * two, the tone and the loop each test silenced_, so Silence shuts them off together. The waiting
 * forms then block in WaitUntil under a time limit. Toggles depend on marks that noteKey has to
 * update before a key acts, and they save through SaveOptionsReported, which says a failure once
 * per event. The free functions at the end forward to the newest living shell.
 */
#include "Shell.h"

#include <algorithm>

#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "platform/Transcript.h"
#include "platform/Waits.h"

namespace korvane {

namespace {
// The shells alive, the newest last (tests make several one after another).
std::vector<Shell*> g_shells;
// 1000 seconds: an upper bound for a voice that never reports its end, not an expected length.
constexpr int kSpeechTimeoutMs = 1000000;
constexpr int kWaveSlackMs = 500;
}  // namespace

// ---------------------------------------------------------------- marks

int ToggleMarks::add(int vk, ShiftState shift) {
    // keys_ and armed_ grow together, so one id indexes both; adding to one alone would break
    // noteKey.
    keys_.push_back({{vk, shift}});
    armed_.push_back(false);
    return int(keys_.size()) - 1;
}

void ToggleMarks::bind(int id, int vk, ShiftState shift) {
    if (id >= 0 && id < int(keys_.size())) keys_[id].push_back({vk, shift});
}

void ToggleMarks::rebind(int id, int vk, ShiftState shift) {
    // Drops every earlier key of the toggle but leaves its mark as it stands.
    if (id >= 0 && id < int(keys_.size())) keys_[id] = {{vk, shift}};
}

bool ToggleMarks::armed(int id) const { return id >= 0 && id < int(armed_.size()) && armed_[id]; }
void ToggleMarks::arm(int id) {
    if (id >= 0 && id < int(armed_.size())) armed_[id] = true;
}
void ToggleMarks::disarm(int id) {
    if (id >= 0 && id < int(armed_.size())) armed_[id] = false;
}
void ToggleMarks::clearAll() { std::fill(armed_.begin(), armed_.end(), false); }

// Clears the mark of each toggle that does not own this key with exactly this shift set. After F9
// the music mark is armed; a second F9 keeps it, while Shift+F9 clears it.
void ToggleMarks::noteKey(const KeyEvent& key, ModifierRule rule) {
    // Pressing Shift is a key of its own. If it were not passed over, the Shift press leading to a
    // second Shift+F9 would clear the sound-effects mark before F9 arrived, unless Shift had been
    // held down throughout.
    if (key.isModifier()) {
        if (rule == ModifierRule::PassedOver) return;
        if (rule == ModifierRule::ShiftPassedOver && key.key == VK_SHIFT) return;
    }
    for (std::size_t id = 0; id < keys_.size(); ++id) {
        const bool ours = std::any_of(keys_[id].begin(), keys_[id].end(),
                                      [&](const Binding& b) { return b.vk == key.key && b.shift == key.shift; });
        if (!ours) armed_[id] = false;
    }
}

// ---------------------------------------------------------------- shell

Shell::Shell(const ShellProfile& profile) : profile_(&profile) {
    g_shells.push_back(this);
    Options.music = profile.defaultMusic ? 1 : 0;
    voice_ = CreateVoice();
    waves_ = CreateWavePlayer();
    // The loop gets a player of its own, so effects played through waves_ do not share its device.
    if (!profile.secondWaves.empty()) loop_ = std::make_unique<WaveLoop>(CreateWavePlayer());
    // The order of these four calls must follow ShellToggle: add hands out 0, 1, 2, 3, and the
    // toggles look up their marks by those numbers.
    marks_.add(VK_F9, ssNone);    // tgMusic
    marks_.add(VK_F9, ssShift);   // tgSoundEffects
    marks_.add(profile.verboseKey == VerboseKey::ShiftF10 ? VK_F10 : VK_F12,
               profile.verboseKey == VerboseKey::ShiftF10 ? ssShift : ssNone);  // tgVerbose
    marks_.add(profile.program == "gallows" ? VK_F11 : VK_F10, ssNone);           // tgColourScheme
}

// Erases by value, not from the back, so shells may be destroyed in any order and current() still
// finds the newest one left.
Shell::~Shell() { std::erase(g_shells, this); }

Shell* Shell::current() { return g_shells.empty() ? nullptr : g_shells.back(); }

// Carries the present rate over to the new voice, which would otherwise speak at its own. The
// argument must not be null, as it is used at once.
void Shell::setVoice(std::unique_ptr<Voice> voice) {
    const int rate = voice_ ? voice_->rate() : 0;
    voice_ = std::move(voice);
    voice_->setRate(rate);
}

void Shell::setWaves(std::unique_ptr<WavePlayer> waves) {
    // A replacement starts without the waves, so they are loaded again, but only if the old player
    // had some; before the first LoadWaves the swap stays empty.
    const bool loaded = waves_ && waves_->count() > 0;
    waves_ = std::move(waves);
    if (loaded) LoadWaves();
}

void Shell::LoadWaves() {
    QStringList names;
    for (const auto& n : profile_->waves) names << QString::fromStdString(n);
    waves_->load(names, ProgramPath(QStringLiteral("Sounds")));
    if (loop_) {
        QStringList second;
        for (const auto& n : profile_->secondWaves) second << QString::fromStdString(n);
        loop_->load(second, ProgramPath(QStringLiteral("Sounds")));
    }
}

// ---------------------------------------------------------------- speech

QString Shell::filtered(const QString& text) const {
    if (!profile_->sentenceCase) return text;
    return QString::fromStdString(SentenceCase(text.toStdString()));
}

// The transcript records just what goes to the voice: empty text and text after Silence reach
// neither.
void Shell::handToVoice(const QString& text) {
    if (text.isEmpty() || silenced_) return;
    Transcript::Say(text);
    voice_->speak(text);
}

void Shell::Silence() {
    silenced_ = true;
    // silenced_ only blocks new sounds; a loop already running has to be stopped here.
    StopLoopedWave();
}

bool Shell::IsSpeaking() const { return voice_->isSpeaking(); }

bool Shell::WaitUntilDone(int timeoutMs) {
    return WaitUntil([this] { return !voice_->isSpeaking(); }, timeoutMs);
}

void Shell::StopSpeech() {
    if (voice_->isSpeaking()) voice_->stop();
}

void Shell::SayText(const SpeechText& t) {
    if (profile_->chess()) {
        SpeakAsync(t, true, gmsBlind);
        return;
    }
    // In klondike new speech does not cut off what is being said.
    if (!profile_->klondike()) StopSpeech();
    SayTextQueued(t);
}

void Shell::SayTextQueued(const SpeechText& t) {
    // Stores the text before sentence casing; a repeat passes through filtered again.
    LastSpokenText = t.str();
    handToVoice(filtered(t.str()));
}

void Shell::SayTextAndWait(const SpeechText& t) {
    if (profile_->chess()) {
        SpeakSync(t, true, gmsBlind);
        return;
    }
    // In klondike a waited text neither stops the voice nor becomes the text F2 repeats, although
    // SayText there does remember its text.
    if (!profile_->klondike()) {
        LastSpokenText = t.str();
        StopSpeech();
    }
    handToVoice(filtered(t.str()));
    WaitUntilDone(kSpeechTimeoutMs);
}

void Shell::SpeakAsync(const SpeechText& t, bool remember, std::uint8_t modes) {
    // Remembered before the mode is tested, so F2 can later repeat a text that was not spoken when
    // it came.
    if (remember) LastSpokenText = t.str();
    // The range test comes first because ModeBit fits in eight bits. gmsBlind is 8: mode 3 gives 8
    // and is spoken, mode 1 gives 2 and is not.
    if (gameMode_ > 7 || gameMode_ < 0 || !(modes & ModeBit(gameMode_))) return;
    StopSpeech();
    handToVoice(t.str());
}

void Shell::SpeakSync(const SpeechText& t, bool remember, std::uint8_t modes) {
    if (remember) LastSpokenText = t.str();
    // Leaves without waiting when the mode is not in the set.
    if (gameMode_ > 7 || gameMode_ < 0 || !(modes & ModeBit(gameMode_))) return;
    StopSpeech();
    handToVoice(t.str());
    WaitUntilDone(kSpeechTimeoutMs);
}

void Shell::RepeatLastText() {
    // Without this flag, an empty repeat outside chess and klondike still cuts off current speech,
    // since SayText stops the voice before the empty text is dropped.
    if (profile_->repeatOnlyWhenNotEmpty && LastSpokenText.isEmpty()) return;
    if (profile_->chess()) {
        SpeakAsync(LastSpokenText, false, gmsBlind);
        return;
    }
    SayText(QString(LastSpokenText));
}

void Shell::ShellSay(const SpeechText& t) {
    if (profile_->chess())
        SpeakAsync(t, false, gmsAll);
    else
        SayText(t);
}

void Shell::ShellSayAndWait(const SpeechText& t) {
    if (profile_->chess())
        SpeakSync(t, false, gmsAll);
    else
        SayTextAndWait(t);
}

// ---------------------------------------------------------------- rate

int Shell::VoiceRate() const { return voice_->rate(); }

void Shell::SetVoiceRate(int rate) { voice_->setRate(std::clamp(rate, -10, 10)); }

void Shell::DecreaseVoiceRate() {
    const int r = voice_->rate();
    // The lowest rate is -10: from -9 the step is made, at -10 it is refused.
    if (r < -9 || r > 10) {
        ShellSay("You cannot make the voice speak any slower.");
        return;
    }
    // The rate changes before the announcement, so the player hears the new speed in it.
    voice_->setRate(r - 1);
    // Needed for klondike, where SayText would not cut off the old speech.
    StopSpeech();
    ShellSay("The voice speed has been decreased.");
    Options.voiceRate = voice_->rate();
    SaveOptionsReported();
}

void Shell::IncreaseVoiceRate() {
    const int r = voice_->rate();
    // Mirrors the lower end: 9 steps to 10, and 10 is refused.
    if (r < -10 || r > 9) {
        ShellSay("You cannot make the voice speak any faster.");
        return;
    }
    voice_->setRate(r + 1);
    StopSpeech();
    ShellSay("The voice speed has been increased.");
    // Reads the rate back from the voice, so the options store what it actually holds.
    Options.voiceRate = voice_->rate();
    SaveOptionsReported();
}

bool Shell::SaveOptionsReported() { return ReportWrite(SaveOptions()); }

bool Shell::ReportWrite(WriteResult written, std::string_view failedText) {
    if (written) return true;
    const std::string text(failedText.empty() ? profile_->saveOptionsFailedText : failedText);
    // Compares by wording, so two different failures in one event are both said. NoteNewEvent
    // empties the list.
    if (std::find(reportedFailures_.begin(), reportedFailures_.end(), text) != reportedFailures_.end()) return false;
    // Listed before it is spoken, so the same failure arising during the wait is not said again.
    reportedFailures_.push_back(text);
    ShellSayAndWait(text);
    return false;
}

// ---------------------------------------------------------------- sounds

int Shell::WaveIndex(const QString& name) const { return waves_->indexOf(name); }

void Shell::playWave(int index) {
    if (silenced_ || !waves_->valid(index)) return;
    Transcript::Sound(waves_->name(index));
    waves_->play(index);
}

void Shell::waitForWave(int index) {
    // Waits for the player as a whole to fall quiet, at most the wave's length plus the slack:
    // 2000 ms gives 2500.
    WaitUntil([this] { return !waves_->isPlaying(); }, waves_->lengthMs(index) + kWaveSlackMs);
}

void Shell::PlayToneAndWait(int hertz, int ms) {
    if (silenced_) return;
    Transcript::Sound(QStringLiteral("Tone %1 Hz").arg(hertz));
    waves_->playTone(hertz, ms);
    WaitUntil([this] { return !waves_->isPlaying(); }, ms + kWaveSlackMs);
}

void Shell::PlaySoundEffect(int index) {
    if (Options.soundEffectsOn()) playWave(index);
}

void Shell::PlaySoundEffectAndWait(int index) {
    if (!Options.soundEffectsOn()) return;
    playWave(index);
    waitForWave(index);
}

void Shell::PlayLoopedWave(int index) {
    // The index counts in the second wave list, so it is checked against the loop's player, not
    // waves_.
    if (silenced_ || !loop_ || !Options.soundEffectsOn() || !loop_->player().valid(index)) return;
    Transcript::Sound(loop_->player().name(index));
    loop_->start(index);
}

void Shell::StopLoopedWave() {
    if (loop_) loop_->stop();
}

// Sound replaces speech when effects are on; playOrSay then decides whether speech is cut off
// first, or, with effects off, whether the spoken text is waited for.
void Shell::PlaySoundOrSay(int index, const SpeechText& text) {
    if (Options.soundEffectsOn()) {
        if (profile_->playOrSay == PlayOrSayStyle::StopSpeechFirst) StopSpeech();
        playWave(index);
        return;
    }
    if (profile_->playOrSay == PlayOrSayStyle::SayWithoutWait)
        SayText(text);
    else
        SayTextAndWait(text);
}

void Shell::PlaySoundOrSayAndWait(int index, const SpeechText& text) {
    if (Options.soundEffectsOn()) {
        playWave(index);
        waitForWave(index);
        return;
    }
    SayTextAndWait(text);
}

// ---------------------------------------------------------------- toggles

void Shell::StartMusic() {
    if (music_) music_->StartMusic();
}

void Shell::StopMusic() {
    if (music_) music_->StopMusic();
}

// The mark stays set after a switch. F9 three times running speaks the state, switches, then
// switches back; any other key that noteKey does not pass over makes the next press speak only.
bool Shell::TwoPressToggle(int id) {
    if (marks_.armed(id)) return true;
    marks_.arm(id);
    return false;
}

void Shell::SpeakMusicStatus() { ShellSay(Options.musicOn() ? "Music is on." : "Music is off."); }

void Shell::SpeakSoundEffectsStatus() {
    ShellSay(Options.soundEffectsOn() ? "Sound effects are on." : "Sound effects are off.");
}

void Shell::SpeakVerboseStatus() {
    ShellSay(std::string(Options.verboseOn() ? profile_->verboseOn : profile_->verboseOff));
}

void Shell::ToggleMusic() {
    if (profile_->music == MusicToggle::None) {
        if (!profile_->noMusicText.empty()) ShellSay(std::string(profile_->noMusicText));
        return;
    }
    if (TwoPressToggle(tgMusic)) {
        // Flips between 0 and 1 only; a stored 2 would become 3 and still count as on.
        Options.music ^= 1;
        SaveOptionsReported();
        // FormA touches the music only when the option has really been switched.
        if (profile_->music == MusicToggle::FormA) {
            if (Options.musicOn())
                StartMusic();
            else
                StopMusic();
        }
    }
    // FormB applies the option at every press, so even a first press, which switches nothing,
    // calls StartMusic or StopMusic.
    if (profile_->music == MusicToggle::FormB) {
        if (Options.musicOn())
            StartMusic();
        else
            StopMusic();
    }
    SpeakMusicStatus();
}

void Shell::ToggleSoundEffects() {
    if (TwoPressToggle(tgSoundEffects)) {
        Options.soundEffects ^= 1;
        SaveOptionsReported();
    }
    SpeakSoundEffectsStatus();
}

void Shell::ToggleVerbose() {
    if (TwoPressToggle(tgVerbose)) {
        Options.verbose ^= 1;
        SaveOptionsReported();
    }
    SpeakVerboseStatus();
}

bool Shell::HandleCommonKey(const KeyEvent& k) {
    if (k.is(VK_F2)) {
        RepeatLastText();
        return true;
    }
    if (k.is(VK_F8) || (profile_->numpadVoiceRate && k.is(VK_SUBTRACT))) {
        DecreaseVoiceRate();
        return true;
    }
    if (k.is(VK_F8, ssShift) || (profile_->numpadVoiceRate && k.is(VK_ADD))) {
        IncreaseVoiceRate();
        return true;
    }
    if (k.is(VK_F9)) {
        // Returns false so that F9 stays unhandled here when there is neither music nor a text to
        // say about it.
        if (profile_->music == MusicToggle::None && profile_->noMusicText.empty()) return false;
        ToggleMusic();
        return true;
    }
    if (k.is(VK_F9, ssShift)) {
        ToggleSoundEffects();
        return true;
    }
    if ((profile_->verboseKey == VerboseKey::F12 && k.is(VK_F12)) ||
        (profile_->verboseKey == VerboseKey::ShiftF10 && k.is(VK_F10, ssShift))) {
        ToggleVerbose();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- saved games

void Shell::SpeakSavedGameMessage(const SavedGameMessage& m) {
    // A message without text is skipped whole, its sound included.
    if (m.text.empty()) return;
    // The sound is started without waiting, so the text may be spoken over it.
    if (!m.sound.empty()) PlaySoundEffect(WaveIndex(QString::fromStdString(m.sound)));
    const QString text = QString::fromStdString(m.wording(Options.verboseOn()));
    if (m.wait)
        SayTextAndWait(text);
    else
        SayText(text);
}

bool Shell::CheckSavedGameVersion(const TaggedGameFile& file) {
    const SavedGameCheck c = file.Probe();
    // Passes on the message for whatever the probe found; one with empty text stays silent.
    SpeakSavedGameMessage(file.Message(c));
    return c == SavedGameCheck::Current;
}

// ---------------------------------------------------------------- free functions

void SayText(const SpeechText& t) {
    if (auto* s = Shell::current()) s->SayText(t);
}
void SayTextAndWait(const SpeechText& t) {
    if (auto* s = Shell::current()) s->SayTextAndWait(t);
}
void StopSpeech() {
    if (auto* s = Shell::current()) s->StopSpeech();
}
void RepeatLastText() {
    if (auto* s = Shell::current()) s->RepeatLastText();
}
// The index counts in the current shell's wave list, so with several shells alive it must suit the
// newest one's profile.
void PlaySoundEffect(int index) {
    if (auto* s = Shell::current()) s->PlaySoundEffect(index);
}
void PlaySoundEffectAndWait(int index) {
    if (auto* s = Shell::current()) s->PlaySoundEffectAndWait(index);
}
void PlaySoundOrSay(int index, const SpeechText& t) {
    if (auto* s = Shell::current()) s->PlaySoundOrSay(index, t);
}
void PlaySoundOrSayAndWait(int index, const SpeechText& t) {
    if (auto* s = Shell::current()) s->PlaySoundOrSayAndWait(index, t);
}

}  // namespace korvane
