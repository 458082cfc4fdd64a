/*
 * Turns notes and settings with absolute ticks into the bytes of a MIDI file. MidiTrack gathers
 * events in any order; its Encode sorts them, writes the time between neighbours and adds the
 * chunk header. MidiFile's Encode puts the file header before the encoded tracks, in the order
 * they were added.
 */
#include "MidiWriter.h"

#include <algorithm>

namespace korvane::assets {
namespace {

void PutBE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

// Splits v into groups of 7 bits, lowest first, and writes them in reverse; all but the last byte
// carry the high bit. 480 becomes 0x83 0x60. Five groups cover 35 bits, so the buffer holds any
// 32-bit value.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0) buf[n++] = std::uint8_t((v & 0x7F) | 0x80);
    while (n > 0) out.push_back(buf[--n]);
}

}  // namespace

void MidiTrack::ProgramChange(std::uint32_t tick, int channel, int program) {
    // Order 0 puts this before notes on the same tick, so they sound with the new program.
    events_.push_back({tick, 0, {std::uint8_t(0xC0 | (channel & 15)), std::uint8_t(program & 127)}});
}

void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int note, int velocity) {
    const auto ch = std::uint8_t(channel & 15);
    const auto key = std::uint8_t(std::clamp(note, 0, 127));
    // Velocity is kept at 1 or more because a note-on with velocity 0 counts as a note-off.
    events_.push_back({tick, 2, {std::uint8_t(0x90 | ch), key, std::uint8_t(std::clamp(velocity, 1, 127))}});
    // Order 1 sorts the end before a new start on the same tick, so a repeated key isn't cut off.
    events_.push_back({tick + length, 1, {std::uint8_t(0x80 | ch), key, 0}});
}

void MidiTrack::Tempo(std::uint32_t tick, int us) {
    // The tempo takes three bytes, so only the low 24 bits of us are kept.
    events_.push_back({tick, 0, {0xFF, 0x51, 0x03, std::uint8_t((us >> 16) & 0xFF),
                                 std::uint8_t((us >> 8) & 0xFF), std::uint8_t(us & 0xFF)}});
}

std::vector<std::uint8_t> MidiTrack::Encode() const {
    std::vector<Event> sorted = events_;
    // A stable sort leaves events with equal tick and order as they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    if (!name_.empty()) {
        body.insert(body.end(), {0x00, 0xFF, 0x03});
        PutVarLen(body, std::uint32_t(name_.size()));
        body.insert(body.end(), name_.begin(), name_.end());
    }
    std::uint32_t now = 0;
    for (const Event& e : sorted) {
        // Sorting guarantees e.tick is at least now; otherwise this unsigned difference would
        // wrap.
        PutVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});  // end of track
    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    // The length comes before the events, so the body is built first.
    PutBE(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> MidiFile::Encode() const {
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
    PutBE(out, 6, 4);
    PutBE(out, 1, 2);  // format 1
    PutBE(out, std::uint32_t(tracks_.size()), 2);
    PutBE(out, std::uint32_t(division_), 2);
    for (const MidiTrack& t : tracks_) {
        auto bytes = t.Encode();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

}  // namespace korvane::assets
