// Where an options record keeps the shell's settings (music, sound effects,
// verbose, voice rate, window sizes). A game's model names the offsets once
// beside its record (-1 for a field the record lacks); the model's own
// record struct and the shell (ShellFields.h) both copy through them.
#pragma once

#include <cstdint>

#include "RecordFile.h"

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

namespace shellfields {

inline void GetByte(const RecordBuffer& b, int at, std::uint8_t& field) {
    if (at >= 0) field = b.getByte(static_cast<std::size_t>(at));
}
inline void GetInteger(const RecordBuffer& b, int at, std::int32_t& field) {
    if (at >= 0) field = b.getInteger(static_cast<std::size_t>(at));
}
inline void SetByte(RecordBuffer& b, int at, std::uint8_t value) {
    if (at >= 0) b.setByte(static_cast<std::size_t>(at), value);
}
inline void SetInteger(RecordBuffer& b, int at, std::int32_t value) {
    if (at >= 0) b.setInteger(static_cast<std::size_t>(at), value);
}

}  // namespace shellfields

// For a model's record struct with the fields Music, SoundEffects and
// VoiceRate, and where the record has them Verbose and NormalWidth,
// NormalHeight, ActualWidth, ActualHeight.
template <class R>
void ReadRecordShellFields(const RecordBuffer& b, const ShellFieldOffsets& at, R& o) {
    using namespace shellfields;
    GetByte(b, at.music, o.Music);
    GetByte(b, at.soundEffects, o.SoundEffects);
    GetInteger(b, at.voiceRate, o.VoiceRate);
    if constexpr (requires { o.Verbose; }) GetByte(b, at.verbose, o.Verbose);
    if constexpr (requires { o.NormalWidth; }) {
        GetInteger(b, at.normalWidth, o.NormalWidth);
        GetInteger(b, at.normalHeight, o.NormalHeight);
        GetInteger(b, at.actualWidth, o.ActualWidth);
        GetInteger(b, at.actualHeight, o.ActualHeight);
    }
}

template <class R>
void WriteRecordShellFields(RecordBuffer& b, const ShellFieldOffsets& at, const R& o) {
    using namespace shellfields;
    SetByte(b, at.music, o.Music);
    SetByte(b, at.soundEffects, o.SoundEffects);
    SetInteger(b, at.voiceRate, o.VoiceRate);
    if constexpr (requires { o.Verbose; }) SetByte(b, at.verbose, o.Verbose);
    if constexpr (requires { o.NormalWidth; }) {
        SetInteger(b, at.normalWidth, o.NormalWidth);
        SetInteger(b, at.normalHeight, o.NormalHeight);
        SetInteger(b, at.actualWidth, o.ActualWidth);
        SetInteger(b, at.actualHeight, o.ActualHeight);
    }
}

}  // namespace korvane
