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
    // The inner (client) sizes, 32-bit each (dotlines).
    int normalClientWidth = -1;
    int normalClientHeight = -1;
    int actualClientWidth = -1;
    int actualClientHeight = -1;
    // The one-byte colour choice (1 black on white, 2 white on black) of
    // the programs that keep no scheme record.
    int schemeChoice = -1;
    // The one-byte maximised flag of the programs that keep it in place of
    // a current size (lettertrail, elementfuse).
    int maximised = -1;
};

// The shell's fields as a model's options struct holds them, with a new
// record's defaults; a struct derives from it (struct TOptions :
// RecordShellFields) and adds its own fields. Switches are bytes, 0 or 1
// (a record with any other byte there is unreadable: ShellFieldsReadable).
struct RecordShellFields {
    std::uint8_t Music = 0;
    std::uint8_t SoundEffects = 1;
    std::uint8_t Verbose = 1;
    std::int32_t VoiceRate = 0;
    std::int32_t NormalWidth = 0;
    std::int32_t NormalHeight = 0;
    std::int32_t ActualWidth = 0;
    std::int32_t ActualHeight = 0;
    bool operator==(const RecordShellFields&) const = default;
};

namespace shellfields {

// Reads or writes one field at its offset (nothing at -1): a byte for an
// 8-bit field, a 32-bit integer for the others.
template <class Field>
void Get(const RecordBuffer& b, int at, Field& field) {
    if (at < 0) return;
    if constexpr (sizeof(Field) == 1)
        field = b.getByte(static_cast<std::size_t>(at));
    else
        field = b.getInteger(static_cast<std::size_t>(at));
}
template <class Field>
void Set(RecordBuffer& b, int at, const Field& field) {
    if (at < 0) return;
    if constexpr (sizeof(Field) == 1)
        b.setByte(static_cast<std::size_t>(at), field);
    else
        b.setInteger(static_cast<std::size_t>(at), field);
}

// Calls f(offset, field) for each shell field of a model's record struct:
// Music, SoundEffects and VoiceRate, and where the struct has them Verbose,
// NormalWidth, NormalHeight, ActualWidth, ActualHeight, the four client
// sizes (NormalClientWidth ...), the colour choice SchemeChoice and the
// maximised flag Maximised.
template <class R, class F>
void ForEachField(const ShellFieldOffsets& at, R& o, F f) {
    f(at.music, o.Music);
    f(at.soundEffects, o.SoundEffects);
    f(at.voiceRate, o.VoiceRate);
    if constexpr (requires { o.Verbose; }) f(at.verbose, o.Verbose);
    if constexpr (requires { o.NormalWidth; }) {
        f(at.normalWidth, o.NormalWidth);
        f(at.normalHeight, o.NormalHeight);
        f(at.actualWidth, o.ActualWidth);
        f(at.actualHeight, o.ActualHeight);
    }
    if constexpr (requires { o.NormalClientWidth; }) {
        f(at.normalClientWidth, o.NormalClientWidth);
        f(at.normalClientHeight, o.NormalClientHeight);
        f(at.actualClientWidth, o.ActualClientWidth);
        f(at.actualClientHeight, o.ActualClientHeight);
    }
    if constexpr (requires { o.SchemeChoice; }) f(at.schemeChoice, o.SchemeChoice);
    if constexpr (requires { o.Maximised; }) f(at.maximised, o.Maximised);
}

}  // namespace shellfields

// What the stored window sizes may be. The normal size is the designed size
// (it never changes), or that size with the window's frame counted in, as
// another version may have stored it: any positive size within the largest
// screen (the shell takes the design as the normal size then); a current
// size is the normal size or no larger than the largest screen, since only
// the fit to the screen stores another.
struct WindowLimits {
    int designWidth = 0, designHeight = 0;  // the whole window; the client size of dotlines is the same
    int screenWidth = 0, screenHeight = 0;  // the largest screen's width and height
};

// The sizes no program writes are refused before anything is looked at:
// a window of this many pixels would take the machine's memory.
inline constexpr int kMaxWindowSide = 16384;

// True when the shell's fields of a record hold values the program can have
// written: switches 0 or 1 (the maximised flag too), the voice rate within
// -10..10, the one-byte colour choice 1 or 2, and window sizes within
// `limits`. A record that fails is unreadable, like a short one.
bool ShellFieldsReadable(const RecordBuffer& record, const ShellFieldOffsets& at, const WindowLimits& limits);

// True when a colour scheme record's name at `offset` is one of the two
// schemes ("BlackOnWhite", "WhiteOnBlack").
bool SchemeNameReadable(const RecordBuffer& record, std::size_t offset);

// The whole options record of a record type R (kSize, kShellFields,
// read(b) returning an optional; where it names kSchemeAt, the scheme's
// name): what the shell's LoadGameOptions reads, and what a model test asks.
template <class R>
bool OptionsRecordReadable(const RecordBuffer& record, const WindowLimits& limits) {
    if (record.size() != R::kSize) return false;
    if (!ShellFieldsReadable(record, R::kShellFields, limits)) return false;
    if constexpr (requires { R::kSchemeAt; })
        if (!SchemeNameReadable(record, R::kSchemeAt)) return false;
    return R::read(record).has_value();
}

template <class R>
void ReadRecordShellFields(const RecordBuffer& b, const ShellFieldOffsets& at, R& o) {
    shellfields::ForEachField(at, o, [&](int off, auto& field) { shellfields::Get(b, off, field); });
}

template <class R>
void WriteRecordShellFields(RecordBuffer& b, const ShellFieldOffsets& at, const R& o) {
    shellfields::ForEachField(at, o, [&](int off, const auto& field) { shellfields::Set(b, off, field); });
}

}  // namespace korvane
