// A game model's TableVoice spoken through the program's shell: a
// trick-taking game's window holds one of these, derived from the model's
// table interface, and fills in the table hooks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "Seats.h"
#include "Shell.h"

namespace korvane::tricks {

template <class Table>
class ShellVoiced : public Table {
public:
    explicit ShellVoiced(Shell& shell) : shell_(shell) {}

    void SayText(const std::string& text) override { shell_.SayText(text); }
    void SayTextAndWait(const std::string& text) override { shell_.SayTextAndWait(text); }
    void StopSpeech() override { shell_.StopSpeech(); }
    void PlaySound(std::string_view wave) override {
        shell_.PlaySoundEffect(shell_.WaveIndex(QString::fromUtf8(wave.data(), qsizetype(wave.size()))));
    }

protected:
    Shell& shell_;
};

}  // namespace korvane::tricks
