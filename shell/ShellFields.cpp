#include "ShellFields.h"

namespace korvane {

namespace {

using namespace shellfields;

void SetSizes(RecordBuffer& b, const ShellFieldOffsets& at, const WindowSizes& w) {
    SetInteger(b, at.normalWidth, w.normalWidth);
    SetInteger(b, at.normalHeight, w.normalHeight);
    SetInteger(b, at.actualWidth, w.actualWidth);
    SetInteger(b, at.actualHeight, w.actualHeight);
}

}  // namespace

void ReadShellFields(const RecordBuffer& b, const ShellFieldOffsets& at, ShellOptions& o, WindowSizes& w) {
    GetByte(b, at.music, o.music);
    GetByte(b, at.soundEffects, o.soundEffects);
    GetByte(b, at.verbose, o.verbose);
    GetInteger(b, at.voiceRate, o.voiceRate);
    GetInteger(b, at.normalWidth, w.normalWidth);
    GetInteger(b, at.normalHeight, w.normalHeight);
    GetInteger(b, at.actualWidth, w.actualWidth);
    GetInteger(b, at.actualHeight, w.actualHeight);
}

void WriteShellFields(RecordBuffer& b, const ShellFieldOffsets& at, const ShellOptions& o, const WindowSizes& w) {
    SetByte(b, at.music, o.music);
    SetByte(b, at.soundEffects, o.soundEffects);
    SetByte(b, at.verbose, o.verbose);
    SetInteger(b, at.voiceRate, o.voiceRate);
    SetSizes(b, at, w);
}

void WriteDefaultShellFields(RecordBuffer& b, const ShellFieldOffsets& at, std::int32_t voiceRate,
                             const WindowSizes& design) {
    SetInteger(b, at.voiceRate, voiceRate);
    SetSizes(b, at, design);
}

}  // namespace korvane
