#include "ShellFields.h"

namespace korvane {

namespace {

std::size_t At(int offset) { return static_cast<std::size_t>(offset); }

void GetByte(const RecordBuffer& b, int at, std::uint8_t& field) {
    if (at >= 0) field = b.getByte(At(at));
}
void GetInteger(const RecordBuffer& b, int at, std::int32_t& field) {
    if (at >= 0) field = b.getInteger(At(at));
}
void SetByte(RecordBuffer& b, int at, std::uint8_t value) {
    if (at >= 0) b.setByte(At(at), value);
}
void SetInteger(RecordBuffer& b, int at, std::int32_t value) {
    if (at >= 0) b.setInteger(At(at), value);
}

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
