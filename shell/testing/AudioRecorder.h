// Records what the audio server plays (the monitor of its default sink) for
// the audio tests and the audio benchmark, and finds the sounds in it.
//
// Every sample is given a time on the steady clock, so a recording can be
// laid beside the moments at which a program asked for a sound. The time of
// sample n is anchor + n / rate, the anchor being the earliest that the
// arrival of every block allows (a block can arrive late, never early).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvane::testing {

using AudioClock = std::chrono::steady_clock;

// One sound found in a recording: where it starts and how long it lasts.
struct HeardSound {
    double startMs = 0;   // on the recorder's scale: ms after the recording's first sample
    double lengthMs = 0;
    AudioClock::time_point start;
};

// For each request, the sound that answers it: the first that starts after
// it and less than windowMs after it. One that starts up to earlyMs before
// it counts too (delay 0): the recorder's clock is only that exact, the
// more so on a loaded machine, where the server renders further ahead.
// delayMs < 0: none.
struct Answer {
    double delayMs = -1;
    double lengthMs = 0;
};
std::vector<Answer> MatchRequests(const std::vector<HeardSound>& sounds,
                                  const std::vector<AudioClock::time_point>& requests, double windowMs,
                                  double earlyMs = 10);

// Makes `count` requests `gap` apart (the first 50 ms from now); returns
// the moment of each.
std::vector<AudioClock::time_point> RequestEvery(int count, std::chrono::milliseconds gap,
                                                 const std::function<void()>& request);

class AudioRecorder {
public:
    static constexpr int kRate = 16000;

    AudioRecorder() = default;
    ~AudioRecorder() { stop(); }
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Starts recording the monitor of the default sink (or `source`).
    // False, with error() telling why, when the server cannot be reached.
    bool start(const std::string& source = "");
    void stop();
    std::string error() const { return error_; }

    // A copy of the samples so far (16-bit mono at kRate).
    std::vector<std::int16_t> samples() const;
    // The steady-clock time of sample index i, and the index at time t.
    AudioClock::time_point timeOf(std::size_t index) const;
    std::size_t indexAt(AudioClock::time_point t) const;

    // Sounds in the recording from time `from` on: runs of 5 ms windows above
    // the threshold, joined across quiet gaps shorter than joinGapMs.
    std::vector<HeardSound> sounds(AudioClock::time_point from, double joinGapMs = 30,
                                   double threshold = 300) const;
    // The first sample after `from` that is louder than the threshold.
    bool firstSoundAfter(AudioClock::time_point from, AudioClock::time_point& at,
                         double threshold = 300) const;
    // The last loud sample after `from`; false when all is quiet.
    bool lastSoundAfter(AudioClock::time_point from, AudioClock::time_point& at,
                        double threshold = 300) const;
    // Milliseconds with sound (5 ms windows above the threshold) between two times.
    double soundMsBetween(AudioClock::time_point from, AudioClock::time_point to,
                          double threshold = 300) const;

    // Where the start of a sound recorded in `reference` (its first
    // `lengthMs` from `refOnset`) is found here, between `from` and `to`: the
    // best match of the two loudness curves. Finds a newer text's start
    // even when an older one runs straight into it.
    bool findStartOf(const AudioRecorder& reference, AudioClock::time_point refOnset, double lengthMs,
                     AudioClock::time_point from, AudioClock::time_point to, AudioClock::time_point& at) const;

    // Blocks until `done` or the time limit; true when done.
    template <class F>
    bool waitFor(F done, std::chrono::milliseconds limit) const {
        const auto end = AudioClock::now() + limit;
        while (AudioClock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // Waits until the recording reaches time t (the server has played up to it).
    bool waitUntilRecorded(AudioClock::time_point t, std::chrono::milliseconds limit = std::chrono::seconds(3)) const;

    // How long a sound (16-bit mono at kRate) is loud enough to be found by
    // sounds(): its length as this recorder would hear it.
    static double AudibleMs(const std::vector<std::int16_t>& samples, double threshold = 300);

    // Writes the recording as a WAV file (for listening to a failure).
    bool saveWav(const std::string& path) const;

private:
    void run(void* stream);

    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;
    AudioClock::time_point anchor_{};
    bool anchored_ = false;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::string error_;
};

}  // namespace korvane::testing
