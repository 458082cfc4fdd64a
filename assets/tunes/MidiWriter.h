// A small Standard MIDI File writer (format 1, one track per part).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::assets {

class MidiTrack {
public:
    // Times are in ticks from the start of the piece; events may be added in
    // any order and are sorted when the file is written.
    void ProgramChange(std::uint32_t tick, int channel, int program);
    void Note(std::uint32_t tick, std::uint32_t length, int channel, int note, int velocity);
    void Tempo(std::uint32_t tick, int microsecondsPerQuarter);
    void Name(const std::string& name) { name_ = name; }

    std::vector<std::uint8_t> Encode() const;

private:
    struct Event {
        std::uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events_;
    std::string name_;
};

class MidiFile {
public:
    explicit MidiFile(int ticksPerQuarter = 480) : division_(ticksPerQuarter) {}
    MidiTrack& AddTrack() { return tracks_.emplace_back(); }
    int TicksPerQuarter() const { return division_; }
    std::vector<std::uint8_t> Encode() const;

private:
    int division_;
    std::vector<MidiTrack> tracks_;
};

}  // namespace korvane::assets
