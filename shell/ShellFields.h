// The routines that copy the shell's settings between a game's options
// record and the shell's Options and Window, at the record's
// ShellFieldOffsets (platform/ShellFieldOffsets.h); a field the record does
// not have (-1) is left alone both ways.
#pragma once

#include "Shell.h"
#include "ShellPresentation.h"
#include "platform/RecordFile.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane {

// Record -> Options, Window (LoadOptions). The bytes are copied as stored.
void ReadShellFields(const RecordBuffer& record, const ShellFieldOffsets& at, ShellOptions& options,
                     WindowSizes& window);
// Options, Window -> record (SaveOptions); the record's other bytes stay.
void WriteShellFields(RecordBuffer& record, const ShellFieldOffsets& at, const ShellOptions& options,
                      const WindowSizes& window);
// The same with the one-byte colour choice (ShellPresentation::SchemeChoice)
// at the record's schemeChoice offset.
void ReadShellFields(const RecordBuffer& record, const ShellFieldOffsets& at, ShellOptions& options,
                     WindowSizes& window, std::uint8_t& schemeChoice);
void WriteShellFields(RecordBuffer& record, const ShellFieldOffsets& at, const ShellOptions& options,
                      const WindowSizes& window, std::uint8_t schemeChoice);
// A new record's shell fields: the voice's rate and the designed window
// sizes; the switches keep the record's own defaults.
void WriteDefaultShellFields(RecordBuffer& record, const ShellFieldOffsets& at, std::int32_t voiceRate,
                             const WindowSizes& design);

}  // namespace korvane
