// The background tunes the build writes into every program's Music folder:
// a few traditional melodies and some of our own, each with a simple
// accompaniment, kept short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::assets {

struct Tune {
    std::string file;   // file name, e.g. "Ode to Joy.mid"
    std::vector<std::uint8_t> bytes;
};

// The background pieces (at least five).
std::vector<Tune> BackgroundTunes();

// The sea battle's theme, played at the end of every game.
Tune ThemeTune();

// Parses one line of melody ("E5:q D5:e R:h ..."); durations in beats.
// Exposed for tests. Returns false on a malformed token.
struct ParsedNote {
    int note;      // MIDI note number, -1 for a rest
    double beats;
};
bool ParseMelody(const std::string& text, std::vector<ParsedNote>& out);

}  // namespace korvane::assets
