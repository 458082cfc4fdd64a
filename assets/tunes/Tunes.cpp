/*
 * Holds tunes as short text lines and turns them into MIDI files. ParseMelody and ParseChords read
 * the notation into notes, chords and beats; Build checks that the two agree in length, then lays
 * out the melody tracks and one accompaniment track. BackgroundTunes and ThemeTune supply the
 * scores. A malformed line or a length mismatch makes Build throw, so changing a melody's length
 * means changing its chords too.
 */
#include "Tunes.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <algorithm>

#include "MidiWriter.h"

namespace korvane::assets {
namespace {

// General MIDI programs (counted from 0).
constexpr int kPiano = 0, kCelesta = 8, kVibraphone = 11, kNylonGuitar = 24, kAcousticBass = 32,
              kStrings = 48, kClarinet = 71, kFlute = 73, kRecorder = 74, kOboe = 68,
              kAccordion = 21, kHarp = 46;

// Accepts one letter with an optional dot, which adds half: "q." is 1.5 beats and "h." is 3. On
// failure beats is left untouched.
bool ParseDuration(const std::string& d, double& beats) {
    if (d.empty()) return false;
    double base;
    switch (d[0]) {
    case 'w': base = 4; break;
    case 'h': base = 2; break;
    case 'q': base = 1; break;
    case 'e': base = 0.5; break;
    case 's': base = 0.25; break;
    default: return false;
    }
    if (d.size() == 1) {
        beats = base;
        return true;
    }
    if (d.size() == 2 && d[1] == '.') {
        beats = base * 1.5;
        return true;
    }
    return false;
}

// "C#4" -> 61; the octave digit is required.
bool ParsePitch(const std::string& p, int& note) {
    // Semitones above C within the octave. The table starts at A, so A and B hold the highest
    // values.
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (p.size() < 2) return false;
    char letter = char(std::toupper(static_cast<unsigned char>(p[0])));
    if (letter < 'A' || letter > 'G') return false;
    int n = offsets[letter - 'A'];
    std::size_t i = 1;
    if (p[i] == '#') { ++n; ++i; }
    else if (p[i] == 'b') { --n; ++i; }
    // One digit must be left and must end the text, so "C", "C10" and "C4x" are all refused. The
    // length test comes first and keeps p[i] in range.
    if (i + 1 != p.size() || !std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    // Octave 4 gives 12 * 5 = 60 for C, and the sharp adds one for 61.
    note = 12 * (p[i] - '0' + 1) + n;
    return true;
}

// A rest has no notes and a bass of -1; otherwise bass is the root in octave 3, which Build lowers
// by another octave.
struct Chord {
    std::vector<int> notes;  // root position triad (or seventh) around middle C
    int bass;
    double beats;
};

// Reads tokens such as "Am:h." or "D7:h.". Unlike in a melody, each chord must carry its own
// duration. On failure out may already hold the chords before the bad token.
bool ParseChords(const std::string& text, std::vector<Chord>& out) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        auto colon = token.find(':');
        if (colon == std::string::npos) return false;
        std::string name = token.substr(0, colon);
        double beats;
        if (!ParseDuration(token.substr(colon + 1), beats)) return false;
        if (name == "R") {
            out.push_back({{}, -1, beats});
            continue;
        }
        int root;
        std::size_t i = 1;
        std::string pitch = name.substr(0, 1);
        // Moves i past the accidental, so that what follows is the chord quality alone.
        if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) pitch += name[i++];
        if (!ParsePitch(pitch + "3", root)) return false;
        std::string quality = name.substr(i);
        std::vector<int> intervals;
        if (quality.empty()) intervals = {0, 4, 7};
        else if (quality == "m") intervals = {0, 3, 7};
        else if (quality == "7") intervals = {0, 4, 7, 10};
        else return false;
        Chord c{{}, root, beats};
        // C3 is 48 and gives 60, which stays. G3 is 55 and gives 67, above 62, so it drops back to
        // 55 and the chord becomes 55, 59, 62.
        int top = root + 12;
        if (top > 62) top -= 12;  // keep the chords below the melody
        for (int iv : intervals) c.notes.push_back(top + iv);
        out.push_back(c);
    }
    return true;
}

// Waltz plays the bass on a chord's first beat and the chord on the others; March alternates the
// two; Block holds both for the whole chord.
enum class Style { Waltz, March, Block };

// One melody line with its own track and channel. startBeat delays its entry, which is how a round
// is made from one text.
struct Part {
    int program;
    int velocity;
    double startBeat;
    std::string notes;
};

// The file name must end in a four-character extension, as Build cuts four characters off to get
// the title. The tempo must not be zero, as it is a divisor.
struct Score {
    std::string file;
    int tempo;  // quarter notes a minute
    int repeats;
    std::vector<Part> melodies;
    int chordProgram;
    Style style;
    std::string chords;
};

// Works in two passes: the first parses everything and finds the length of one turn, the second
// writes notes, once that length is known to fit the chords.
Tune Build(const Score& s) {
    MidiFile midi(480);
    const int tpq = midi.TicksPerQuarter();
    // Positions are rounded from absolute beats, so rounding errors don't add up along the piece.
    auto ticks = [&](double beats) { return std::uint32_t(std::lround(beats * tpq)); };

    // Finish with this reference before the next AddTrack: the tracks live in a vector, which may
    // move them when it grows. The melody tracks below follow the same rule.
    MidiTrack& conductor = midi.AddTrack();
    conductor.Name(s.file.substr(0, s.file.size() - 4));
    // MIDI wants microseconds a quarter note: 112 a minute gives 535714.
    conductor.Tempo(0, 60000000 / s.tempo);

    double pieceBeats = 0;
    int channel = 0;
    for (const Part& p : s.melodies) {
        std::vector<ParsedNote> notes;
        if (!ParseMelody(p.notes, notes)) throw std::runtime_error(s.file + ": bad melody line");
        double len = 0;
        for (const auto& n : notes) len += n.beats;
        // The piece lasts until the latest part ends. In the round, the third voice enters at beat
        // 16 and runs 32 beats, giving 48, which matches twelve whole-note chords.
        pieceBeats = std::max(pieceBeats, p.startBeat + len);
    }
    std::vector<Chord> chords;
    if (!ParseChords(s.chords, chords)) throw std::runtime_error(s.file + ": bad chord line");
    double chordBeats = 0;
    for (const auto& c : chords) chordBeats += c.beats;
    // With unequal lengths, the chords would leave a gap or run into the next repeat, since both
    // restart at multiples of the cycle.
    if (std::fabs(chordBeats - pieceBeats) > 1e-6)
        throw std::runtime_error(s.file + ": the chords and the melody differ in length");
    const double cycle = pieceBeats;

    for (const Part& p : s.melodies) {
        MidiTrack& t = midi.AddTrack();
        t.ProgramChange(0, channel, p.program);
        std::vector<ParsedNote> notes;
        // The result needs no check, as the first pass has already parsed the same text.
        ParseMelody(p.notes, notes);
        for (int r = 0; r < s.repeats; ++r) {
            double beat = r * cycle + p.startBeat;
            for (const auto& n : notes) {
                // Notes sound for 92 percent of their time: a quarter lasts 442 of 480 ticks, so
                // repeated notes are heard apart. Rests only move the beat on.
                if (n.note >= 0) t.Note(ticks(beat), ticks(n.beats * 0.92), channel, n.note, p.velocity);
                beat += n.beats;
            }
        }
        ++channel;
    }

    MidiTrack& accomp = midi.AddTrack();
    // Chords and bass take the two channels after the melodies. Three melodies use 0 to 2, so
    // these get 3 and 4. More than seven melodies would push the bass onto channel 9, which
    // General MIDI keeps for drums.
    const int chordChannel = channel, bassChannel = channel + 1;
    accomp.ProgramChange(0, chordChannel, s.chordProgram);
    accomp.ProgramChange(0, bassChannel, kAcousticBass);
    for (int r = 0; r < s.repeats; ++r) {
        double beat = r * cycle;
        for (const Chord& c : chords) {
            if (c.bass >= 0) {
                if (s.style == Style::Block) {
                    accomp.Note(ticks(beat), ticks(c.beats * 0.95), bassChannel, c.bass - 12, 70);
                    for (int n : c.notes) accomp.Note(ticks(beat), ticks(c.beats * 0.95), chordChannel, n, 45);
                } else {
                    // Steps through whole beats from the chord's start. The small margin prevents
                    // an extra stroke should b fall a rounding error short of the chord's end.
                    for (double b = 0; b + 0.001 < c.beats; b += 1) {
                        // Beats count from the chord, not the bar. A four-beat C in March style
                        // gives bass 36, chord, bass 43 (the fifth), chord; a two-beat chord never
                        // reaches the fifth.
                        bool bass = s.style == Style::Waltz ? b == 0 : int(b) % 2 == 0;
                        if (bass)
                            accomp.Note(ticks(beat + b), ticks(0.9), bassChannel,
                                        c.bass - 12 + (s.style == Style::March && int(b) % 4 == 2 ? 7 : 0), 75);
                        else
                            for (int n : c.notes) accomp.Note(ticks(beat + b), ticks(0.5), chordChannel, n, 42);
                    }
                }
            }
            beat += c.beats;
        }
    }
    return {s.file, midi.Encode()};
}

const char* kOdeToJoy =
    "E5:q E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 E5:q. D5:e D5:h "
    "E5:q E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 D5:q. C5:e C5:h "
    "D5:q D5 E5 C5 D5 E5:e F5 E5:q C5 D5 E5:e F5 E5:q D5 C5 D5 G4:h "
    "E5:q E5 F5 G5 G5 F5 E5 D5 C5 C5 D5 E5 D5:q. C5:e C5:h";
// Sums to 64 beats, as the melody does.
const char* kOdeToJoyChords =
    "C:w G:w C:w G:w C:w G:w C:w G:h C:h "
    "G:w G:h C:h G:h C:h C:h G:h "
    "C:w G:w C:w G:h C:h";

const char* kFrereJacques =
    "C5:q D5 E5 C5 C5 D5 E5 C5 E5 F5 G5:h E5:q F5 G5:h "
    "G5:e A5 G5 F5 E5:q C5 G5:e A5 G5 F5 E5:q C5 C5 G4 C5:h C5:q G4 C5:h";

const char* kTwinkle =
    "C5:q C5 G5 G5 A5 A5 G5:h F5:q F5 E5 E5 D5 D5 C5:h "
    "G5:q G5 F5 F5 E5 E5 D5:h G5:q G5 F5 F5 E5 E5 D5:h "
    "C5:q C5 G5 G5 A5 A5 G5:h F5:q F5 E5 E5 D5 D5 C5:h";
const char* kTwinkleChords =
    "C:w F:h C:h F:h C:h G:h C:h C:h G:h C:h G:h C:h G:h C:h G:h "
    "C:w F:h C:h F:h C:h G:h C:h";

const char* kGreensleeves =
    "A4:q C5:h D5:q E5:q. F5:e E5:q D5:h B4:q G4:q. A4:e B4:q C5:h A4:q A4:q. G#4:e A4:q "
    "B4:h G#4:q E4:h A4:q C5:h D5:q E5:q. F5:e E5:q D5:h B4:q G4:q. A4:e B4:q "
    "C5:q. B4:e A4:q G#4:q. F#4:e G#4:q A4:h. A4:h. "
    "G5:h. G5:q. F#5:e E5:q D5:h B4:q G4:q. A4:e B4:q C5:h A4:q A4:q. G#4:e A4:q "
    "B4:h G#4:q E4:h. G5:h. G5:q. F#5:e E5:q D5:h B4:q G4:q. A4:e B4:q "
    "C5:q. B4:e A4:q G#4:q. F#4:e G#4:q A4:h. A4:h.";
// The opening rest of one beat matches the melody's upbeat, so chord changes fall on the bar.
const char* kGreensleevesChords =
    "R:q Am:h. C:h. G:h. Em:h. Am:h. Am:h. E:h. E:h. Am:h. C:h. G:h. Em:h. Am:h. E:h. Am:h. Am:h. "
    "C:h. C:h. G:h. Em:h. Am:h. Am:h. E:h. E:h. C:h. C:h. G:h. Em:h. Am:h. E:h. Am:h. Am:h.";

const char* kAmazingGrace =
    "G4:q C5:h E5:e C5 E5:h D5:q C5:h A4:q G4:h G4:q C5:h E5:e C5 E5:h D5:q G5:h. "
    "G5:h E5:q G5:q. E5:e G5 E5 C5:h G4:q A4:q. C5:e C5 A4 G4:h G4:q C5:h E5:e C5 "
    "E5:h D5:q C5:h. C5:h";
// The upbeat takes one beat, and the last chord is a beat short to make up for it: 1 + 15 * 3 + 2
// = 48.
const char* kAmazingGraceChords =
    "R:q C:h. C:h. F:h. C:h. C:h. G:h. G:h. G:h. C:h. C:h. F:h. C:h. C:h. G:h. C:h. C:h";

const char* kWaltz =
    "G4:q B4 D5 G5:h F#5:q E5 D5 C5 B4:h. A4:q C5 E5 G5:h F#5:q E5 F#5 A5 G5:h. "
    "B5:q A5 G5 F#5:h E5:q D5 E5 F#5 G5:h D5:q C5 B4 A4 B4:h G4:q A4 D5 F#4 G4:h.";
const char* kWaltzChords =
    "G:h. G:h. C:h. G:h. Am:h. D:h. D:h. G:h. Em:h. D:h. D:h. G:h. C:h. G:h. D7:h. G:h.";

const char* kMorningWalk =
    "C5:q E5 G5 E5 F5 D5 B4:h C5:q E5 G5 C6 B5:h G5 A5:q F5 D5 F5 G5 E5 C5:h "
    "D5:e E5 F5 D5 G5:q B4 C5:w";
const char* kMorningWalkChords = "C:w G7:w C:w G:w F:w C:w G:w C:w";

// Thirty-two beats; played twice at 150 a minute, the theme lasts 25.6 seconds.
const char* kHornpipe =
    "G4:e A4 B4 G4 D5:q D5 E5:e D5 C5 B4 A4:q D4 G4:e A4 B4 G4 D5:q G5 "
    "F#5:e E5 D5 C5 B4:q G4 C5:e B4 A4 G4 E5:q C5 B4:e A4 G4 F#4 G4:q B4 "
    "A4:e B4 C5 A4 F#4 G4 A4 F#4 G4:q B4 G4:h";
const char* kHornpipeChords = "G:w D:w G:w D:h G:h C:w G:w D:w G:w";

}  // namespace

// A duration stays in force until another is given and starts at one beat, so "C4:q D4 E4:h."
// yields 1, 1 and 3. Notes are appended to out, which isn't cleared, and those before a bad token
// remain there.
bool ParseMelody(const std::string& text, std::vector<ParsedNote>& out) {
    std::istringstream in(text);
    std::string token;
    double beats = 1;
    while (in >> token) {
        auto colon = token.find(':');
        // Without a colon the position is npos, and substr then takes the whole token.
        std::string pitch = token.substr(0, colon);
        if (colon != std::string::npos && !ParseDuration(token.substr(colon + 1), beats)) return false;
        int note = -1;
        if (pitch != "R" && !ParsePitch(pitch, note)) return false;
        out.push_back({note, beats});
    }
    return true;
}

std::vector<Tune> BackgroundTunes() {
    // Each entry follows the field order of Score: file, tempo, repeats, melodies, chord program,
    // style, chords.
    std::vector<Score> scores = {
        {"Ode to Joy.mid", 112, 2, {{kFlute, 90, 0, kOdeToJoy}}, kPiano, Style::March, kOdeToJoyChords},
        {"Brother John Round.mid", 120, 1,
         {{kClarinet, 85, 0, kFrereJacques}, {kOboe, 75, 8, kFrereJacques}, {kRecorder, 70, 16, kFrereJacques}},
         kNylonGuitar, Style::Block, "C:w C:w C:w C:w C:w C:w C:w C:w C:w C:w C:w C:w"},
        {"Little Star.mid", 100, 1, {{kCelesta, 95, 0, kTwinkle}}, kHarp, Style::March, kTwinkleChords},
        {"Greensleeves.mid", 150, 1, {{kRecorder, 90, 0, kGreensleeves}}, kNylonGuitar, Style::Waltz,
         kGreensleevesChords},
        {"New Britain.mid", 84, 1, {{kStrings, 85, 0, kAmazingGrace}}, kPiano, Style::Waltz,
         kAmazingGraceChords},
        {"Korvane Waltz.mid", 150, 2, {{kVibraphone, 90, 0, kWaltz}}, kPiano, Style::Waltz, kWaltzChords},
        {"Morning Walk.mid", 112, 2, {{kAccordion, 85, 0, kMorningWalk}}, kPiano, Style::March,
         kMorningWalkChords},
    };
    std::vector<Tune> out;
    for (const auto& s : scores) out.push_back(Build(s));
    return out;
}

Tune ThemeTune() {
    return Build({"The Sailors Hornpipe.mid", 150, 2, {{kFlute, 95, 0, kHornpipe}}, kAccordion,
                  Style::March, kHornpipeChords});
}

}  // namespace korvane::assets
