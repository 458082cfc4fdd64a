/*
 * Pairs the shell's fields with their record offsets in one list that both directions walk, so a
 * field added there is read and written alike. The direction comes from the function passed in,
 * which calls shellfields::Get on a mutable field or shellfields::Set on a const one. The
 * overloads with a colour choice run the plain copy first and then move that one extra byte.
 */
#include "ShellFields.h"

namespace korvane {

namespace {

// Calls f(offset, field) for each of the shell's fields.
template <class O, class W, class F>
void ForEachShellField(const ShellFieldOffsets& at, O& o, W& w, F f) {
    f(at.music, o.music);
    f(at.soundEffects, o.soundEffects);
    f(at.verbose, o.verbose);
    f(at.voiceRate, o.voiceRate);
    f(at.normalWidth, w.normalWidth);
    f(at.normalHeight, w.normalHeight);
    f(at.actualWidth, w.actualWidth);
    f(at.actualHeight, w.actualHeight);
    f(at.normalClientWidth, w.normalClientWidth);
    f(at.normalClientHeight, w.normalClientHeight);
    f(at.actualClientWidth, w.actualClientWidth);
    f(at.actualClientHeight, w.actualClientHeight);
    f(at.maximised, w.maximised);
}

}  // namespace

void ReadShellFields(const RecordBuffer& b, const ShellFieldOffsets& at, ShellOptions& o, WindowSizes& w) {
    ForEachShellField(at, o, w, [&](int off, auto& field) { shellfields::Get(b, off, field); });
}

void WriteShellFields(RecordBuffer& b, const ShellFieldOffsets& at, const ShellOptions& o, const WindowSizes& w) {
    // The options and sizes are const here, so the template deduces const types for them and the
    // same list compiles for writing.
    ForEachShellField(at, o, w, [&](int off, const auto& field) { shellfields::Set(b, off, field); });
}

void ReadShellFields(const RecordBuffer& b, const ShellFieldOffsets& at, ShellOptions& o, WindowSizes& w,
                     std::uint8_t& schemeChoice) {
    ReadShellFields(b, at, o, w);
    shellfields::Get(b, at.schemeChoice, schemeChoice);
}

void WriteShellFields(RecordBuffer& b, const ShellFieldOffsets& at, const ShellOptions& o, const WindowSizes& w,
                      std::uint8_t schemeChoice) {
    WriteShellFields(b, at, o, w);
    shellfields::Set(b, at.schemeChoice, schemeChoice);
}

void WriteDefaultShellFields(RecordBuffer& b, const ShellFieldOffsets& at, std::int32_t voiceRate,
                             const WindowSizes& design) {
    // Only the rate and the sizes: the switches and the maximised flag keep
    // the record's own defaults.
    ShellFieldOffsets rateAndSizes = at;
    // The offsets are copied so that these four can be marked absent without touching the
    // caller's. The write below then skips them, and the default values in rate do not reach the
    // record.
    rateAndSizes.music = rateAndSizes.soundEffects = rateAndSizes.verbose = rateAndSizes.maximised = -1;
    ShellOptions rate;
    rate.voiceRate = voiceRate;
    WriteShellFields(b, rateAndSizes, rate, design);
}

}  // namespace korvane
