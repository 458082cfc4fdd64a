// Where a game's options record keeps the shell's settings, and the two
// routines that copy them between the record and the shell's Options and
// Window. Every game names its offsets once in a ShellFieldOffsets; a field
// the record does not have is -1 and is left alone both ways.
#pragma once

#include "Shell.h"
#include "ShellPresentation.h"
#include "platform/RecordFile.h"

namespace korvane {

struct ShellFieldOffsets {
    int music = -1;         // byte
    int soundEffects = -1;  // byte
    int verbose = -1;       // byte
    int voiceRate = -1;     // 32-bit
    int normalWidth = -1;   // 32-bit, and the three sizes below
    int normalHeight = -1;
    int actualWidth = -1;
    int actualHeight = -1;
};

// Record -> Options, Window (LoadOptions). The bytes are copied as stored.
void ReadShellFields(const RecordBuffer& record, const ShellFieldOffsets& at, ShellOptions& options,
                     WindowSizes& window);
// Options, Window -> record (SaveOptions); the record's other bytes stay.
void WriteShellFields(RecordBuffer& record, const ShellFieldOffsets& at, const ShellOptions& options,
                      const WindowSizes& window);
// A new record's shell fields: the voice's rate and the designed window
// sizes; the switches keep the record's own defaults.
void WriteDefaultShellFields(RecordBuffer& record, const ShellFieldOffsets& at, std::int32_t voiceRate,
                             const WindowSizes& design);

}  // namespace korvane
