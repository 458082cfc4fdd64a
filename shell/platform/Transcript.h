// A transcript for testers. When KORVANE_TRANSCRIPT names a file (or "-"
// for standard output), every text handed to the voice is appended as
// "say: TEXT", every sound effect that starts as "sound: NAME" and every
// music piece that starts as "music: FILE", one line each, flushed at once.
#pragma once

#include <QString>

namespace korvane::Transcript {

void Say(const QString& text);
void Sound(const QString& name);
void Music(const QString& file);

// Reopens the transcript from the environment (tests change it).
void Reopen();

}  // namespace korvane::Transcript
