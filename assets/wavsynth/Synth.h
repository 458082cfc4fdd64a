// Synthesises the short sound effects of the programs: tones, sweeps,
// clicks and noise bursts, shaped to fit each effect's name. The output is
// the same bytes on every run (the noise comes from a generator seeded by
// the name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::assets {

constexpr int kSampleRate = 22050;

// Mono samples in -1 .. 1 for the named effect.
std::vector<float> SynthesiseEffect(const std::string& name);

// A complete WAV file: RIFF header, 16-bit PCM, mono, kSampleRate.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace korvane::assets
