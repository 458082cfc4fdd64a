// The generated assets: sound effects, the MIDI writer and the tunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Gallows.h"
#include "MidiWriter.h"
#include "Synth.h"
#include "Tunes.h"
#include "WaveLists.h"

using namespace korvane::assets;

namespace {

// Starts at the highest byte and shifts down to the lowest, so bytes 10 27 (hex) read as 10000.
// The at() call throws on a short buffer, which fails the test instead of reading past the end.
std::uint32_t LE(const std::vector<std::uint8_t>& b, std::size_t off, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(off + i);
    return v;
}
std::uint32_t BE(const std::vector<std::uint8_t>& b, std::size_t off, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(off + i);
    return v;
}

}  // namespace

// Renders each distinct effect and checks the header fields at their fixed offsets, then the
// length, the loudness and that a second rendering matches.
TEST(WaveSynth, EveryEffectIsShortAudibleMonoPcmAndTheSameEachRun) {
    auto programs = ProgramsWithWaves();
    EXPECT_EQ(programs.size(), 43u);
    std::set<std::string> seen;
    for (const auto& program : programs) {
        for (const auto& name : WaveNamesOf(program)) {
            // Programs may share an effect; each name is rendered once only.
            if (!seen.insert(name).second) continue;
            SCOPED_TRACE(name);
            auto wav = EncodeWav(SynthesiseEffect(name));
            ASSERT_GT(wav.size(), 44u);
            EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
            // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
            EXPECT_EQ(LE(wav, 4, 4), wav.size() - 8);
            EXPECT_EQ(LE(wav, 20, 2), 1u);   // PCM
            EXPECT_EQ(LE(wav, 22, 2), 1u);   // mono
            EXPECT_EQ(LE(wav, 24, 4), std::uint32_t(kSampleRate));
            EXPECT_EQ(LE(wav, 34, 2), 16u);
            EXPECT_EQ(LE(wav, 40, 4), wav.size() - 44);
            const double seconds = (wav.size() - 44) / 2.0 / kSampleRate;
            // The ambience effect is drawn 4 seconds long and gains a short silent tail, so it
            // needs the wider limit.
            EXPECT_LT(seconds, name == "MCGAmbience" ? 5.0 : 4.0);
            int peak = 0;
            // Samples are two bytes each; the cast to a signed 16-bit value brings back the
            // negative half before the peak is taken.
            for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
                peak = std::max(peak, std::abs(int(std::int16_t(LE(wav, i, 2)))));
            EXPECT_GT(peak, 3000);
            // Catches any randomness that doesn't come from the name.
            EXPECT_EQ(wav, EncodeWav(SynthesiseEffect(name)));
        }
    }
}

TEST(WaveSynth, TheEightNotesRiseInPitch) {
    // Count zero crossings: each note of the scale must be higher than the last.
    int last = 0;
    // The notes have equal lengths, so more sign changes mean a higher frequency, and no division
    // by time is needed.
    for (int i = 1; i <= 8; ++i) {
        auto s = SynthesiseEffect("Note" + std::to_string(i));
        int crossings = 0;
        for (std::size_t k = 1; k < s.size(); ++k)
            if ((s[k - 1] < 0) != (s[k] < 0)) ++crossings;
        EXPECT_GT(crossings, last) << "Note" << i;
        last = crossings;
    }
}

TEST(MidiWriter, WritesHeaderTracksVariableLengthsAndSortedEvents) {
    MidiFile midi(480);
    MidiTrack& t = midi.AddTrack();
    // The delta written is 199520, as the other note's end at 480 comes before it.
    t.Note(200000, 10, 0, 60, 100);  // a delta that needs three bytes
    // Added second but starting first, so the encoder has to sort. Its channel 1 shows up as 0x91
    // and 0x81 below.
    t.Note(0, 480, 1, 64, 90);
    auto b = midi.Encode();
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
    EXPECT_EQ(BE(b, 8, 2), 1u);     // format 1
    EXPECT_EQ(BE(b, 10, 2), 1u);    // one track
    EXPECT_EQ(BE(b, 12, 2), 480u);
    EXPECT_EQ(std::string(b.begin() + 14, b.begin() + 18), "MTrk");
    // The track chunk starts after the 14-byte file header, and its length excludes its own 8-byte
    // chunk header, hence 22.
    EXPECT_EQ(BE(b, 18, 4), b.size() - 22);
    const std::vector<std::uint8_t> expected = {
        0x00, 0x91, 64, 90,                    // note on at 0
        0x83, 0x60, 0x81, 64, 0,               // off after 480
        0x8C, 0x96, 0x60, 0x90, 60, 100,       // on at 200000, 199520 later
        0x0A, 0x80, 60, 0,
        0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 22, b.end()), expected);
}

// Covers durations carried over from the token before (D4 and R have none of their own), sharps,
// flats, dots and rests. The refused lines have an unknown letter, an unknown duration and a pitch
// without its octave.
TEST(Tunes, MelodyNotation) {
    struct Case { const char* text; bool ok; std::vector<ParsedNote> notes; };
    const Case cases[] = {
        {"C4:q D4 E4:h.", true, {{60, 1}, {62, 1}, {64, 3}}},
        {"A4:e R G#4:s Bb3:w", true, {{69, 0.5}, {-1, 0.5}, {68, 0.25}, {58, 4}}},
        {"H4:q", false, {}},
        {"C4:x", false, {}},
        {"C:q", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<ParsedNote> out;
        EXPECT_EQ(ParseMelody(c.text, out), c.ok) << c.text;
        // A refused line promises nothing about the notes already in out.
        if (!c.ok) continue;
        ASSERT_EQ(out.size(), c.notes.size()) << c.text;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].note, c.notes[i].note) << c.text;
            EXPECT_DOUBLE_EQ(out[i].beats, c.notes[i].beats) << c.text;
        }
    }
}

TEST(Tunes, AtLeastFivePiecesOfValidMidiWithDistinctNamesAndATheme) {
    auto tunes = BackgroundTunes();
    EXPECT_GE(tunes.size(), 5u);
    std::set<std::string> names;
    for (const auto& t : tunes) {
        names.insert(t.file);
        EXPECT_EQ(t.file.substr(t.file.size() - 4), ".mid");
        EXPECT_EQ(std::string(t.bytes.begin(), t.bytes.begin() + 4), "MThd");
        EXPECT_GT(t.bytes.size(), 200u);
    }
    // Equal sizes mean no two tunes share a file name, so none would overwrite another in the same
    // folder.
    EXPECT_EQ(names.size(), tunes.size());
    EXPECT_EQ(ThemeTune().file, "The Sailors Hornpipe.mid");
}

// Counts ink pixels for 0 to 9 parts in both colour schemes, then checks the bitmap header of one
// picture.
TEST(GallowsPictures, EachBadLetterAddsAPartInBothSchemes) {
    EXPECT_EQ(GallowsFileName(0, false), "Hangman 0.bmp");
    EXPECT_EQ(GallowsFileName(9, true), "Hangman 9a.bmp");
    for (bool inverse : {false, true}) {
        const std::uint8_t ink = inverse ? 255 : 0;
        std::size_t before = 0;
        for (int parts = 0; parts <= kGallowsParts; ++parts) {
            SCOPED_TRACE(parts);
            const auto grey = GallowsPicture(parts, inverse);
            ASSERT_EQ(grey.size(), std::size_t(kGallowsWidth * kGallowsHeight));
            const auto inked = static_cast<std::size_t>(std::count(grey.begin(), grey.end(), ink));
            // Strict growth: each part must ink pixels that no earlier stroke covered. Starting
            // from 0 also requires the bare frame to show.
            EXPECT_GT(inked, before);
            // The limit is 12000 of the 48000 pixels, so swapped ink and ground would fail here.
            EXPECT_LT(inked, grey.size() / 4);  // lines on a plain ground
            before = inked;
        }
        const auto bmp = EncodeBmp(GallowsPicture(3, inverse), kGallowsWidth, kGallowsHeight);
        ASSERT_GE(bmp.size(), 54u);
        EXPECT_EQ(std::string(bmp.begin(), bmp.begin() + 2), "BM");
        EXPECT_EQ(LE(bmp, 2, 4), bmp.size());
        EXPECT_EQ(LE(bmp, 18, 4), std::uint32_t(kGallowsWidth));
        EXPECT_EQ(LE(bmp, 22, 4), std::uint32_t(kGallowsHeight));
        EXPECT_EQ(LE(bmp, 28, 2), 24u);
        // The bottom-left pixel (first in the file) is ground.
        EXPECT_EQ(bmp[54], inverse ? 0 : 255);
    }
}
