// The program's side of a card model's TableVoice: the shell's speech and
// sound routines of the main window.
#pragma once

#include <QString>

#include "Shell.h"
#include "TableVoice.h"

namespace korvane::cards {

class FrameVoice : public TableVoice {
public:
    explicit FrameVoice(Shell& shell) : shell_(shell) {}
    void Say(const std::string& text) override { shell_.SayText(QString::fromStdString(text)); }
    void SayAndWait(const std::string& text) override { shell_.SayTextAndWait(QString::fromStdString(text)); }
    void Sound(int index) override { shell_.PlaySoundEffect(index); }
    void SoundAndWait(int index) override { shell_.PlaySoundEffectAndWait(index); }
    void SoundOrSayAndWait(int index, const std::string& text) override {
        shell_.PlaySoundOrSayAndWait(index, QString::fromStdString(text));
    }
    bool Verbose() const override { return shell_.Options.verboseOn(); }
    void StopSpeech() override { shell_.StopSpeech(); }

private:
    Shell& shell_;
};

}  // namespace korvane::cards
