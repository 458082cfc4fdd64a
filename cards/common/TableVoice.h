// What a card game's rules say and play. A model speaks through this
// interface: the program hands it the shell's routines (FrameVoice), tests a
// recorder (testing/VoiceLog.h). Sounds are indices of the program's wave
// list.
#pragma once

#include <string>

namespace korvane::cards {

class TableVoice {
public:
    virtual ~TableVoice() = default;
    virtual void Say(const std::string& text) = 0;         // SayText
    virtual void SayAndWait(const std::string& text) = 0;  // SayTextAndWait
    virtual void Sound(int index) = 0;                     // PlaySoundEffect
    virtual void SoundAndWait(int index) = 0;              // PlaySoundEffectAndWait
    // The sound, or the text when sound effects are off; waits either way.
    virtual void SoundOrSayAndWait(int index, const std::string& text) = 0;
    virtual bool Verbose() const = 0;
    // Cuts off what is being said (the klondike family's Escape and its
    // announcements of South's card in hearts).
    virtual void StopSpeech() {}
    // The long or the short wording by the verbose option.
    std::string Pick(const std::string& verbose, const std::string& brief) const {
        return Verbose() ? verbose : brief;
    }
};

}  // namespace korvane::cards
