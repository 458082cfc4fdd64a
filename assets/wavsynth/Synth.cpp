/*
 * Makes sound effects from their names and packs them as WAV files. SynthesiseEffect seeds a
 * Canvas from the name, Render picks a recipe by looking for words in the lower-cased name, and
 * the recipe mixes tones and noise into the canvas's sample buffer. Finish then limits the level
 * and hands the samples over, ready for EncodeWav. All randomness comes from the seed, so a name
 * gives the same sound on each run of the same build.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

namespace korvane::assets {
namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Shape { Sine, Square, Triangle, Saw };

// Phase counts whole cycles, not radians, and floor wraps it into 0 to 1. The triangle starts at
// -1, crosses 0 at a quarter and reaches 1 at half. Square and saw stay within 0.6 and 0.7, while
// the other two reach 1.
double Osc(Shape shape, double phase) {
    double p = phase - std::floor(phase);
    switch (shape) {
    case Shape::Sine: return std::sin(2 * kPi * p);
    case Shape::Square: return p < 0.5 ? 0.6 : -0.6;
    case Shape::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Shape::Saw: return 0.7 * (2 * p - 1);
    }
    return 0;
}

// Note number to frequency (69 = A4 = 440 Hz).
double Hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A growing buffer of mono samples. Each drawing call adds to what is already there, so sounds may
// overlap and be drawn in any time order. Random numbers come from one shared state, so moving a
// call that uses them changes the noise after it.
class Canvas {
public:
    // Xorshift never leaves zero, so a zero seed is replaced.
    explicit Canvas(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // A tone gliding from f0 to f1, starting at `at` seconds.
    void Tone(double at, double dur, double f0, double f1, Shape shape, double vol,
              double attack = 0.005, double decay = 0.0) {
        std::size_t start = Index(at), n = Index(dur);
        Grow(start + n);
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / n;
            double f = f0 + (f1 - f0) * t;
            // Adding up the frequency sample by sample keeps a glide on pitch; multiplying the
            // current frequency by the time would overshoot it.
            phase += f / kSampleRate;
            samples_[start + i] += float(vol * Envelope(i, n, attack, decay) * Osc(shape, phase));
        }
    }
    void Note(double at, double dur, int note, Shape shape = Shape::Triangle, double vol = 0.5,
              double decay = 0.0) {
        // Equal start and end frequencies give a steady pitch; the fixed 8 ms attack softens the
        // start.
        Tone(at, dur, Hz(note), Hz(note), shape, vol, 0.008, decay);
    }
    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1
    // (0 .. 1, higher is brighter).
    void Noise(double at, double dur, double c0, double c1, double vol, double attack = 0.003,
               double decay = 3.0) {
        std::size_t start = Index(at), n = Index(dur);
        Grow(start + n);
        double y = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / n;
            double c = c0 + (c1 - c0) * t;
            // Moves y a fraction c of the way to a new random value: c near 1 passes the noise
            // almost unchanged, while 0.05 smooths it to a dull rumble.
            y += c * (Random() - y);
            samples_[start + i] += float(vol * Envelope(i, n, attack, decay) * y * 1.8);
        }
    }
    // A short percussive click: a fast-decaying tone with a little noise.
    void Click(double at, double freq = 2200, double vol = 0.6, double dur = 0.025) {
        // The pitch falls to 70 percent, from 2200 to 1540 Hz by default, under a very steep
        // decay.
        Tone(at, dur, freq, freq * 0.7, Shape::Sine, vol, 0.0005, 6.0);
        // The noise covers only the first 60 percent of the click, 15 ms by default.
        Noise(at, dur * 0.6, 0.9, 0.6, vol * 0.5, 0.0005, 6.0);
    }
    void Chord(double at, double dur, std::initializer_list<int> notes, Shape shape, double vol,
               double decay = 1.5) {
        // Sharing the volume among the notes keeps their sum within vol, however many there are.
        for (int note : notes) Tone(at, dur, Hz(note), Hz(note), shape, vol / notes.size(), 0.01, decay);
    }
    void Arpeggio(double at, double step, std::initializer_list<int> notes, Shape shape,
                  double vol, double hold) {
        double t = at;
        for (int note : notes) {
            // Each note rings for hold seconds into the next one.
            Note(t, step + hold, note, shape, vol, 2.0);
            t += step;
        }
    }
    double Random() {  // -1 .. 1, xorshift
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto the range; the state is never zero, so -1 itself isn't
        // reached.
        return (state_ / 4294967295.0) * 2 - 1;
    }
    // Call this last: it moves the samples out of the canvas.
    std::vector<float> Finish() {
        float peak = 0;
        for (float s : samples_) peak = std::max(peak, std::fabs(s));
        // Only lowers the level. A peak of 1.8 halves every sample, while a quiet effect stays
        // quiet.
        if (peak > 0.9f)
            for (float& s : samples_) s *= 0.9f / peak;
        // a few milliseconds of silence so players never cut the tail short
        samples_.resize(samples_.size() + kSampleRate / 100, 0.0f);
        return std::move(samples_);
    }

private:
    // Rounds to the nearest sample. The time must not be negative, as the result is unsigned.
    static std::size_t Index(double seconds) { return std::size_t(seconds * kSampleRate + 0.5); }
    // Never shrinks, so a short sound drawn after a long one leaves the long one whole.
    void Grow(std::size_t n) {
        if (samples_.size() < n) samples_.resize(n, 0.0f);
    }
    // Linear attack, then an exponential decay (rate per whole length) and a
    // short release so no wave ends with a click.
    static double Envelope(std::size_t i, std::size_t n, double attack, double decay) {
        // Callers reach this only for i below n, so n is at least 1 and the divisions by total are
        // sound.
        double t = double(i) / kSampleRate;
        double total = double(n) / kSampleRate;
        double e = attack > 0 && t < attack ? t / attack : 1.0;
        // The decay is relative to the sound's length: a rate of 3 leaves about 5 percent at the
        // end, whether it lasts 0.1 or 1 second.
        if (decay > 0) e *= std::exp(-decay * t / total);
        // The release takes 10 ms, or a quarter of a very short sound: 6.25 ms of a 25 ms click.
        double release = std::min(0.01, total / 4);
        if (total - t < release) e *= (total - t) / release;
        return e;
    }

    std::uint32_t state_;
    std::vector<float> samples_;
};

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches anywhere inside s, not just whole words, which makes the order of the tests in Render
// matter.
bool Has(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s.find(w) != std::string::npos) return true;
    return false;
}

// The 32-bit FNV-1a hash; the multiplication is meant to wrap. It serves both as the seed and as
// the pitch for names without a recipe.
std::uint32_t Fnv(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Crowd sounds of the cricket match: many voices are noise shaped by slow
// swells, claps are dense random clicks.
void Crowd(Canvas& c, const std::string& n) {
    if (Has(n, {"ambience"})) {
        // A steady bed of noise with twelve overlapping swells on top; the last ends at 3.8
        // seconds, inside the bed.
        c.Noise(0, 4.0, 0.05, 0.05, 0.35, 0.5, 0.0);
        for (int i = 0; i < 12; ++i) c.Noise(0.3 * i, 0.5, 0.12, 0.08, 0.12, 0.2, 1.0);
        return;
    }
    if (Has(n, {"clap"})) {
        bool slow = Has(n, {"slow"});
        double len = Has(n, {"long"}) ? 3.0 : 1.8;
        // Slow clapping has three claps a second, 5 in the short form and 9 in the long. Otherwise
        // there are forty a second, 72 or 120.
        int claps = slow ? int(len * 3) : int(len * 40);
        for (int i = 0; i < claps; ++i) {
            // Slow claps keep time; the others fall at random. Holding back 0.05 seconds leaves
            // room for a whole 0.04-second clap before the end.
            double at = slow ? i / 3.0 : (len - 0.05) * (c.Random() + 1) / 2;
            c.Noise(at, 0.04, 0.9, 0.5, slow ? 0.7 : 0.35, 0.0005, 5.0);
        }
        if (Has(n, {"cheer"})) c.Noise(0, len, 0.15, 0.1, 0.4, 0.2, 1.0);
        return;
    }
    double len = 1.6;
    double glide = Has(n, {"miss", "oooh"}) ? -1 : 1;  // disappointment falls, joy rises
    c.Noise(0, len, 0.12, 0.08, 0.45, 0.15, 1.2);
    // Six voices from 180 to 480 Hz enter 0.05 seconds apart, each shortened by its delay so that
    // all end together. The lowest glides to 225 Hz for joy or 135 Hz for disappointment.
    for (int v = 0; v < 6; ++v) {
        double f = 180 + 60 * v;
        c.Tone(0.05 * v, len - 0.05 * v, f, f * (1 + 0.25 * glide), Shape::Saw, 0.06, 0.2, 1.5);
    }
}

// The first matching test wins and returns, so narrow names must stand before broad words they
// contain. "bowlererror", for one, is caught before the general "error" test. Check a new word
// against the names handled further down before adding it.
void Render(Canvas& c, const std::string& name) {
    const std::string n = Lower(name);

    // Notes of the tone-sequence game: one step of a major scale each.
    if (n.size() == 5 && n.rfind("note", 0) == 0 && n[4] >= '1' && n[4] <= '8') {
        // Semitone numbers of C major from C5 to C6, which rise with the digit.
        static const int scale[] = {72, 74, 76, 77, 79, 81, 83, 84};
        c.Note(0, 0.4, scale[n[4] - '1'], Shape::Triangle, 0.7, 1.0);
        return;
    }
    if (Has(n, {"clap", "cheer", "oooh", "ooomiss", "yeah", "yeh", "ambience"})) return Crowd(c, n);
    if (n == "howzatappeal") {
        c.Noise(0, 1.2, 0.15, 0.1, 0.5, 0.05, 1.5);
        c.Tone(0, 1.0, 300, 420, Shape::Saw, 0.2, 0.05, 1.0);
        return;
    }
    if (n == "drsmusic") {
        c.Arpeggio(0, 0.15, {60, 64, 67, 72, 67, 64, 72}, Shape::Square, 0.4, 0.05);
        return;
    }
    if (Has(n, {"bathitball"})) {
        // A name ending in 2 gets a higher knock, so the two variants can be told apart.
        c.Click(0, n.back() == '2' ? 1400 : 1100, 0.9, 0.05);
        c.Tone(0, 0.12, 700, 500, Shape::Sine, 0.4, 0.001, 5.0);
        return;
    }
    if (n == "stumpimpact") {
        c.Click(0, 900, 0.8, 0.04);
        c.Click(0.06, 700, 0.5, 0.04);
        c.Click(0.11, 600, 0.3, 0.03);
        return;
    }
    if (n == "ballhitpad") {
        c.Tone(0, 0.1, 180, 90, Shape::Sine, 0.8, 0.001, 4.0);
        c.Noise(0, 0.06, 0.4, 0.2, 0.3, 0.001, 5.0);
        return;
    }
    if (n == "bowlererror") {
        c.Tone(0, 0.35, 220, 200, Shape::Square, 0.35, 0.005, 0.5);
        return;
    }

    // Refusals: a low buzz.
    if (Has(n, {"illegal", "error", "cannot", "canot", "wrong", "bad", "notknown",
                "notindictionary", "notaletter", "blockmove"})) {
        // The two tones lie 8 Hz apart and both fall by 5 Hz, so they beat steadily eight times a
        // second, which makes the buzz.
        c.Tone(0, 0.25, 155, 150, Shape::Square, 0.35, 0.005, 0.3);
        c.Tone(0, 0.25, 147, 142, Shape::Square, 0.35, 0.005, 0.3);
        return;
    }
    // Edges and limits: a dull thud.
    if (Has(n, {"edge", "wall", "limit"})) {
        c.Tone(0, 0.14, 220, 80, Shape::Sine, 0.9, 0.001, 2.5);
        c.Click(0, 600, 0.3, 0.02);
        return;
    }
    // Wrapping round: a quick rising chirp.
    if (Has(n, {"wrap"})) {
        c.Tone(0, 0.07, 600, 1300, Shape::Sine, 0.6, 0.002, 0.5);
        c.Tone(0.07, 0.06, 1300, 1300, Shape::Sine, 0.5, 0.002, 3.0);
        return;
    }
    if (n == "deadmarch") {
        c.Arpeggio(0, 0.32, {57, 57, 57, 57, 60, 59, 59, 57, 57, 56, 57}, Shape::Triangle, 0.6, 0.1);
        return;
    }
    // Lost games: a falling line.
    if (Has(n, {"gameover", "gamelose", "computer_wins", "computerwins", "endgame"})) {
        // This test has to come before the triumphs: "computerwins" also contains "win" and would
        // otherwise sound like a victory.
        c.Arpeggio(0, 0.18, {67, 64, 60, 55}, Shape::Triangle, 0.6, 0.25);
        return;
    }
    // Openings: a rising arpeggio.
    if (Has(n, {"gamestart", "startgame", "newdeal", "starthand", "startround", "startlevel"})) {
        c.Arpeggio(0, 0.09, {60, 64, 67, 72}, Shape::Triangle, 0.55, 0.2);
        return;
    }
    // Triumphs: an arpeggio into a held major chord.
    if (Has(n, {"tada", "fanfare", "win", "won", "solved", "complete", "bonus", "newhigh",
                "newlow", "wins"})) {
        c.Arpeggio(0, 0.08, {60, 64, 67}, Shape::Square, 0.35, 0.05);
        // Three steps of 0.08 seconds end at 0.24, where the chord takes over while the last note
        // still rings.
        c.Chord(0.24, 0.6, {60, 64, 67, 72}, Shape::Square, 0.6, 1.5);
        return;
    }
    // Ends of levels, rounds and hands: a short two-note cadence.
    if (Has(n, {"endlevel", "endround", "endhand", "levelcomplete", "roundcomplete"})) {
        c.Note(0, 0.15, 67, Shape::Triangle, 0.6);
        c.Note(0.15, 0.3, 72, Shape::Triangle, 0.6, 2.0);
        return;
    }
    if (Has(n, {"skullexplosion", "explosion"})) {
        // The noise darkens as it fades, over a tone sinking from 90 to 40 Hz.
        c.Noise(0, 0.9, 0.6, 0.05, 0.9, 0.002, 3.0);
        c.Tone(0, 0.5, 90, 40, Shape::Sine, 0.6, 0.002, 3.0);
        return;
    }
    if (n == "sink") {
        c.Tone(0, 1.2, 300, 60, Shape::Saw, 0.4, 0.01, 1.5);
        c.Noise(0, 1.2, 0.2, 0.05, 0.4, 0.05, 1.5);
        return;
    }
    if (n == "splash") {
        c.Noise(0, 0.5, 0.8, 0.2, 0.7, 0.002, 3.5);
        return;
    }
    if (Has(n, {"whoosh", "missile"})) {
        // The cut-off rises and the attack takes a quarter of a second, so the rush swells instead
        // of striking.
        c.Noise(0, 0.55, 0.05, 0.6, 0.6, 0.25, 1.0);
        return;
    }
    if (Has(n, {"forgecooling"})) {
        c.Noise(0, 0.8, 0.7, 0.1, 0.5, 0.01, 2.0);
        return;
    }
    if (Has(n, {"forgeoverheat"})) {
        c.Tone(0, 0.6, 120, 400, Shape::Saw, 0.5, 0.01, 0.5);
        c.Noise(0, 0.6, 0.1, 0.6, 0.3, 0.05, 0.5);
        return;
    }
    if (Has(n, {"droponforge"})) {
        c.Tone(0, 0.12, 200, 90, Shape::Sine, 0.8, 0.001, 3.0);
        c.Noise(0.05, 0.4, 0.6, 0.2, 0.3, 0.02, 2.5);
        return;
    }
    if (Has(n, {"clearline", "revealcells"})) {
        c.Arpeggio(0, 0.04, {72, 74, 76, 79, 81, 84}, Shape::Sine, 0.5, 0.05);
        return;
    }
    // Shuffling, shaking, rolling and dealing: a rattle of small clicks.
    if (Has(n, {"shuffle", "shake", "diceroll", "dealcards"})) {
        double len = Has(n, {"shake"}) ? 0.9 : 0.6;
        int hits = Has(n, {"deal"}) ? 8 : 18;
        for (int i = 0; i < hits; ++i) {
            // Dealing gives eight even clicks 0.07 seconds apart; the rest scatter eighteen at
            // random, early enough for each to finish within len.
            double at = Has(n, {"deal"}) ? i * 0.07 : (len - 0.05) * (c.Random() + 1) / 2;
            // Pitches spread from 1500 to 3300 Hz. This draws from the random state after the time
            // above does, so swapping the two lines would change the sounds.
            c.Click(at, 1500 + 900 * (c.Random() + 1), 0.4, 0.03);
        }
        return;
    }
    if (n == "alarm") {
        // Six beeps alternate 880 and 660 Hz, each 0.15 seconds long on a 0.16 grid, leaving a 10
        // ms gap.
        for (int i = 0; i < 6; ++i)
            c.Tone(i * 0.16, 0.15, i % 2 ? 660 : 880, i % 2 ? 660 : 880, Shape::Square, 0.4, 0.003);
        return;
    }
    if (n == "cuckoo") {
        c.Note(0, 0.25, 79, Shape::Sine, 0.6, 2.0);
        // Four semitones below the first note, after a gap of 0.05 seconds.
        c.Note(0.3, 0.35, 75, Shape::Sine, 0.6, 2.0);
        return;
    }
    if (n == "squeak") {
        c.Tone(0, 0.12, 1500, 2600, Shape::Sine, 0.5, 0.005, 0.5);
        return;
    }
    if (n == "dring") {
        // Bursts of 35 ms start every 40 ms, and the short gaps turn one pitch into a ring.
        for (int i = 0; i < 10; ++i) c.Tone(i * 0.04, 0.035, 1000, 1000, Shape::Sine, 0.5, 0.002);
        return;
    }
    if (n == "chord") {
        c.Chord(0, 0.6, {60, 64, 67}, Shape::Triangle, 0.7, 2.0);
        return;
    }
    if (Has(n, {"ding", "heartplayed"})) {
        c.Tone(0, 0.5, 1320, 1320, Shape::Sine, 0.6, 0.002, 4.0);
        // An octave above the main tone, quieter and faster to fade, so the start is brighter than
        // the tail.
        c.Tone(0, 0.5, 2640, 2640, Shape::Sine, 0.15, 0.002, 6.0);
        return;
    }
    if (n == "qsplayed") {
        c.Note(0, 0.25, 50, Shape::Saw, 0.5);
        c.Note(0.25, 0.45, 49, Shape::Saw, 0.5, 2.0);
        return;
    }
    if (n == "brokenhearts") {
        c.Note(0, 0.2, 69, Shape::Triangle, 0.5);
        c.Note(0.2, 0.35, 65, Shape::Triangle, 0.5, 2.0);
        return;
    }
    if (Has(n, {"beep", "bip"})) {
        c.Tone(0, 0.15, 880, 880, Shape::Square, 0.35, 0.003);
        return;
    }
    if (Has(n, {"pop"})) {
        c.Tone(0, 0.05, 350, 950, Shape::Sine, 0.8, 0.001, 2.0);
        return;
    }
    if (Has(n, {"knock", "capture"})) {
        c.Click(0, 500, 0.8, 0.05);
        c.Click(0.12, 450, 0.7, 0.05);
        return;
    }
    if (Has(n, {"tick"})) {
        c.Click(0, 3000, 0.6, 0.015);
        return;
    }
    if (Has(n, {"click", "enterguess", "automove"})) {
        c.Click(0, 2200, 0.7, 0.03);
        return;
    }
    // Cards, tiles and pieces moving: a soft swish ending in a tap.
    if (Has(n, {"cardmove", "movecard", "playcard", "playdomino", "playrune", "tilemove",
                "movetile", "removecards", "pickupletter", "tentativetile", "piecemove", "createbox",
                "choosediscard", "playtrump", "trumpinhand"})) {
        c.Noise(0, 0.09, 0.3, 0.7, 0.4, 0.03, 0.5);
        // The tap starts 10 ms before the swish ends, so the two run together.
        c.Click(0.08, 1200, 0.5, 0.03);
        // Trump sounds add a note on top: 76 when the name says in hand, 79 when one is played.
        if (Has(n, {"trump"})) c.Note(0.1, 0.2, Has(n, {"inhand"}) ? 76 : 79, Shape::Sine, 0.4, 2.0);
        return;
    }
    // "deselect" contains "select", so it must be caught here, before the rising pair below.
    if (n == "undomove" || n == "bookmarkcleared" || n == "deselect") {
        c.Tone(0, 0.1, 1200, 600, Shape::Sine, 0.6, 0.002, 1.0);
        return;
    }
    // Good news about one item: a bright rising pair.
    if (Has(n, {"select", "heldcard", "playable", "legalplay", "goodguess", "answercorrect",
                "correctplace", "goodplacement", "newword", "newregion"})) {
        // Two short notes, the second five semitones higher, placed end to end.
        c.Note(0, 0.08, 88, Shape::Sine, 0.5);
        c.Note(0.08, 0.14, 93, Shape::Sine, 0.5, 2.0);
        return;
    }
    // Empty or already used places: a hollow low tone.
    if (Has(n, {"empty", "blank", "visited", "alreadyfound", "used"})) {
        c.Tone(0, 0.13, 220, 210, Shape::Triangle, 0.6, 0.004, 1.5);
        return;
    }
    // Anything else: a short tone whose pitch comes from the name.
    int note = 60 + int(Fnv(n) % 24);
    // The hash modulo 24 gives notes 60 to 83. It is taken from the lower-cased name, so case
    // doesn't alter the pitch, though two names may share one.
    c.Note(0, 0.2, note, Shape::Triangle, 0.5, 1.5);
}

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

}  // namespace

// The seed uses the name as given, while Render compares it in lower case: a change of case can
// alter the noise but not the recipe.
std::vector<float> SynthesiseEffect(const std::string& name) {
    Canvas canvas(Fnv(name));
    Render(canvas, name);
    return canvas.Finish();
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
    };
    tag("RIFF");
    // Counts what follows this field: the rest of the 44-byte header, 36 bytes, and the samples.
    PutLE(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);               // PCM
    PutLE(out, 1, 2);               // mono
    PutLE(out, kSampleRate, 4);
    // Two bytes a sample on one channel; this and the block align below must change if the
    // channels or the sample size do.
    PutLE(out, kSampleRate * 2, 4); // bytes per second
    PutLE(out, 2, 2);               // block align
    PutLE(out, 16, 2);              // bits per sample
    tag("data");
    PutLE(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the scaled value within -32767 to 32767, so it fits 16 bits.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Passing through the unsigned 16-bit type keeps the two's complement pattern: -1 is
        // written as FF FF.
        PutLE(out, std::uint32_t(std::uint16_t(std::int16_t(v))), 2);
    }
    return out;
}

}  // namespace korvane::assets
