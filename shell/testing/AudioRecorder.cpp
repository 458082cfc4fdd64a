/*
 * Records what the audio server plays and works out when sounds were heard, so that tests can set
 * them against the moments they were asked for. start() opens a mono stream and hands it to a
 * thread, where run() appends blocks to samples_ and refines anchor_, the clock time of sample 0;
 * mutex_ guards both. The queries take a copy of the samples, turn times into indices with
 * indexAt() and back with timeOf(), and judge loudness by single samples or by the 5 ms windows of
 * Envelope(). A query sees only what has arrived so far, so waitUntilRecorded() comes before one
 * about a recent moment.
 */
#include "AudioRecorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvane::testing {

namespace {
constexpr int kBlockFrames = AudioRecorder::kRate / 200;  // 5 ms
constexpr double kWindowMs = 5.0;
}  // namespace

// Gives one answer per request, in the same order; a request with no sound in its window keeps a
// default Answer. The first fitting sound in the list is taken, so the list should run by start
// time, as sounds() returns it. One sound may answer several requests.
std::vector<Answer> MatchRequests(const std::vector<HeardSound>& sounds,
                                  const std::vector<AudioClock::time_point>& requests, double windowMs,
                                  double earlyMs) {
    std::vector<Answer> out;
    for (const auto& t : requests) {
        Answer a;
        for (const auto& h : sounds) {
            const double d = std::chrono::duration<double, std::milli>(h.start - t).count();
            // The clock estimate can put a sound slightly before its request. With earlyMs 5, a
            // sound at -3 ms still counts and is reported as a delay of 0.
            if (d > -earlyMs && d < windowMs) {
                a.delayMs = std::max(0.0, d);
                a.lengthMs = h.lengthMs;
                break;
            }
        }
        out.push_back(a);
    }
    return out;
}

std::vector<AudioClock::time_point> RequestEvery(int count, std::chrono::milliseconds gap,
                                                 const std::function<void()>& request) {
    std::vector<AudioClock::time_point> asked;
    const auto first = AudioClock::now() + std::chrono::milliseconds(50);
    for (int i = 0; i < count; ++i) {
        // Each moment is reckoned from the first, not from the previous request, so the time
        // request() takes does not add up. A call that outlasts the gap makes the next one follow
        // at once.
        std::this_thread::sleep_until(first + i * gap);
        // Noted before the call, so a measured delay includes the time request() itself takes.
        asked.push_back(AudioClock::now());
        request();
    }
    return asked;
}

bool AudioRecorder::start(const std::string& source) {
    // An earlier thread must have ended before the samples are cleared, and before thread_ is
    // assigned: assigning over a joinable std::thread terminates the program.
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        samples_.clear();
        anchored_ = false;
    }
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = kRate;
    spec.channels = 1;
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    // In bytes, two per frame: asks the server for 5 ms pieces. Larger ones would arrive later and
    // make the arrival times a coarser basis for the clock.
    attr.fragsize = kBlockFrames * 2;
    std::string device = source;
    if (device.empty()) {
        const char* env = std::getenv("KORVANE_RIG_MONITOR");
        // An empty variable counts as unset; the default output's monitor then serves.
        device = env && *env ? env : "@DEFAULT_MONITOR@";
    }
    int err = 0;
    pa_simple* s = pa_simple_new(nullptr, "korvane-recorder", PA_STREAM_RECORD, device.c_str(), "monitor", &spec,
                                 nullptr, &attr, &err);
    if (!s) {
        error_ = std::string("cannot record from the audio server: ") + pa_strerror(err);
        return false;
    }
    // Set before the thread starts, or run() could see false and leave at once. From here the
    // stream belongs to run(), which frees it.
    running_ = true;
    thread_ = std::thread([this, s] { run(s); });
    // The first block anchors the clock.
    waitFor([this] {
        std::lock_guard<std::mutex> lock(mutex_);
        return anchored_;
    }, std::chrono::seconds(3));
    return true;
}

void AudioRecorder::run(void* stream) {
    auto* s = static_cast<pa_simple*>(stream);
    std::int16_t block[kBlockFrames];
    while (running_) {
        int err = 0;
        // Blocks until a whole block is there, without holding the mutex, so the queries are not
        // held up meanwhile. A read error ends the recording, but what was recorded stays.
        if (pa_simple_read(s, block, sizeof block, &err) < 0) break;
        const auto arrived = AudioClock::now();
        std::lock_guard<std::mutex> lock(mutex_);
        samples_.insert(samples_.end(), block, block + kBlockFrames);
        const auto span = std::chrono::duration_cast<AudioClock::duration>(
            std::chrono::duration<double>(double(samples_.size()) / kRate));
        // Where sample 0 would lie if this block had come without delay. Delays only push it
        // later, so the earliest candidate is the best one: blocks arriving at 12, 15 and 30 ms
        // give 7, 5 and 15, and the anchor stays at 5.
        const auto candidate = arrived - span;
        if (!anchored_ || candidate < anchor_) anchor_ = candidate;
        anchored_ = true;
    }
    pa_simple_free(s);
}

void AudioRecorder::stop() {
    // Cleared before the join, which would otherwise wait for a loop that goes on. The samples and
    // the anchor stay, so queries still work after a stop.
    running_ = false;
    if (thread_.joinable()) thread_.join();
}

std::vector<std::int16_t> AudioRecorder::samples() const {
    // The copy lets the analysis run without the lock while recording goes on.
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
}

AudioClock::time_point AudioRecorder::timeOf(std::size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return anchor_ + std::chrono::duration_cast<AudioClock::duration>(
                         std::chrono::duration<double>(double(index) / kRate));
}

std::size_t AudioRecorder::indexAt(AudioClock::time_point t) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const double s = std::chrono::duration<double>(t - anchor_).count();
    // Times before the recording map to its first sample. Times after its end give an index beyond
    // samples_, so callers check against the size.
    return s <= 0 ? 0 : std::size_t(s * kRate);
}

bool AudioRecorder::waitUntilRecorded(AudioClock::time_point t, std::chrono::milliseconds limit) const {
    // Sample number `want` exists only once the size is greater than `want`, hence the strict
    // comparison below.
    const std::size_t want = indexAt(t);
    return waitFor([&] {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_.size() > want;
    }, limit);
}

namespace {
// The root mean square of each 5 ms window of s from index `from` on.
std::vector<double> Envelope(const std::vector<std::int16_t>& s, std::size_t from) {
    const std::size_t w = std::size_t(AudioRecorder::kRate * kWindowMs / 1000);
    std::vector<double> env;
    // Window n starts at sample from + n * w, which callers use to get back to a sample index. A
    // last piece shorter than a window is left out, and a `from` beyond the end gives an empty
    // curve.
    for (std::size_t i = from; i + w <= s.size(); i += w) {
        double sum = 0;
        for (std::size_t j = i; j < i + w; ++j) sum += double(s[j]) * s[j];
        env.push_back(std::sqrt(sum / double(w)));
    }
    return env;
}
}  // namespace

std::vector<HeardSound> AudioRecorder::sounds(AudioClock::time_point from, double joinGapMs,
                                              double threshold) const {
    const auto s = samples();
    const std::size_t first = indexAt(from);
    const auto env = Envelope(s, first);
    std::vector<HeardSound> out;
    // Rounded up to whole windows: a joinGapMs of 12 gives 3, so three quiet windows inside a
    // sound are bridged and a fourth ends it.
    const int joinWindows = int(std::ceil(joinGapMs / kWindowMs));
    int i = 0;
    const int n = int(env.size());
    while (i < n) {
        if (env[i] < threshold) {
            ++i;
            continue;
        }
        int last = i;
        int j = i + 1;
        while (j < n) {
            if (env[j] >= threshold) {
                last = j;
            } else if (j - last > joinWindows) {
                break;
            }
            ++j;
        }
        // The exact first loud sample of the first window.
        const std::size_t w = std::size_t(kRate * kWindowMs / 1000);
        std::size_t onset = first + std::size_t(i) * w;
        const std::size_t limit = std::min(s.size(), onset + w);
        // The search starts one window early, because a sound that begins at the very end of a
        // window may leave that window's mean below the threshold. If no single sample exceeds the
        // threshold, the window's start remains the onset.
        std::size_t k = onset > w ? onset - w : 0;
        for (; k < limit; ++k)
            if (std::abs(int(s[k])) > threshold) break;
        if (k < limit) onset = k;
        HeardSound h;
        h.start = timeOf(onset);
        h.startMs = double(onset) * 1000.0 / kRate;
        // From the exact onset to the end of the last loud window. With first at 0, an onset at 13
        // ms and last = 5, that is 30 - 13 = 17 ms.
        h.lengthMs = double(first + std::size_t(last + 1) * w - onset) * 1000.0 / kRate;
        out.push_back(h);
        i = last + 1;
    }
    return out;
}

// Looks at single samples, not windows, so even a one-sample click counts. When nothing is found,
// `at` is left as it was.
bool AudioRecorder::firstSoundAfter(AudioClock::time_point from, AudioClock::time_point& at,
                                    double threshold) const {
    const auto s = samples();
    for (std::size_t i = indexAt(from); i < s.size(); ++i) {
        if (std::abs(int(s[i])) > threshold) {
            at = timeOf(i);
            return true;
        }
    }
    return false;
}

bool AudioRecorder::lastSoundAfter(AudioClock::time_point from, AudioClock::time_point& at,
                                   double threshold) const {
    const auto s = samples();
    const std::size_t first = indexAt(from);
    // i stands one past the sample examined, so the unsigned index can count down to first, even
    // 0, without wrapping.
    for (std::size_t i = s.size(); i > first; --i) {
        if (std::abs(int(s[i - 1])) > threshold) {
            at = timeOf(i - 1);
            return true;
        }
    }
    return false;
}

double AudioRecorder::soundMsBetween(AudioClock::time_point from, AudioClock::time_point to,
                                     double threshold) const {
    const auto s = samples();
    const std::size_t a = indexAt(from);
    const std::size_t b = std::min(s.size(), indexAt(to));
    // Also covers a `from` beyond what has been recorded, where the iterators below would be out
    // of range.
    if (b <= a) return 0;
    const std::vector<std::int16_t> part(s.begin() + long(a), s.begin() + long(b));
    const auto env = Envelope(part, 0);
    // Only loud windows count, so pauses are left out, and the result is a multiple of 5 ms: a
    // span of 23 ms has 4 full windows and gives 20 at most.
    return double(std::count_if(env.begin(), env.end(), [&](double e) { return e >= threshold; })) * kWindowMs;
}

// Finds where a stretch of the reference recording begins in this one by sliding its loudness
// curve along this curve in 5 ms steps. Comparing loudness instead of samples makes small
// differences in the waveform matter little. `to` limits where the match may begin, not where it
// ends.
bool AudioRecorder::findStartOf(const AudioRecorder& reference, AudioClock::time_point refOnset, double lengthMs,
                                AudioClock::time_point from, AudioClock::time_point to,
                                AudioClock::time_point& at) const {
    const std::size_t w = std::size_t(kRate * kWindowMs / 1000);
    auto templ = Envelope(reference.samples(), reference.indexAt(refOnset));
    // The min lets resize only shorten the template; growing it would add silence the reference
    // never had.
    templ.resize(std::min(templ.size(), std::size_t(lengthMs / kWindowMs)));
    const auto mine = samples();
    const std::size_t a = indexAt(from);
    const auto env = Envelope(mine, a);
    const std::size_t positions = std::size_t(std::chrono::duration<double, std::milli>(to - from).count() / kWindowMs);
    if (templ.size() < 4 || env.size() < templ.size()) return false;
    double tMean = 0;
    for (double v : templ) tMean += v;
    tMean /= double(templ.size());
    // The correlation of the template with the curve from each place on.
    std::vector<double> r;
    for (std::size_t p = 0; p <= positions && p + templ.size() <= env.size(); ++p) {
        double eMean = 0;
        for (std::size_t i = 0; i < templ.size(); ++i) eMean += env[p + i];
        eMean /= double(templ.size());
        double num = 0, dt = 0, de = 0;
        for (std::size_t i = 0; i < templ.size(); ++i) {
            // Taking out both means, and dividing by both spreads below, makes the result
            // independent of volume: the same sound at half the level still gives 1.
            const double x = templ[i] - tMean, y = env[p + i] - eMean;
            num += x * y;
            dt += x * x;
            de += y * y;
        }
        // A flat stretch has no shape to compare and would divide by zero, so it gets the lowest
        // possible score.
        r.push_back(dt > 0 && de > 0 ? num / std::sqrt(dt * de) : -1);
    }
    if (r.empty()) return false;
    const double best = *std::max_element(r.begin(), r.end());
    if (best < 0.6) return false;
    // The earliest place that matches nearly as well (a text may repeat itself).
    const std::size_t bestAt = std::size_t(std::find_if(r.begin(), r.end(), [&](double v) { return v >= 0.9 * best; }) - r.begin());
    // With a best of 0.9 the bar is 0.81, so 0.83 at place 10 is taken before 0.9 at place 40, and
    // `at` lies 50 ms after `from`.
    at = timeOf(a + bestAt * w);
    return true;
}

double AudioRecorder::AudibleMs(const std::vector<std::int16_t>& s, double threshold) {
    const auto env = Envelope(s, 0);
    int first = -1, last = -1;
    for (int i = 0; i < int(env.size()); ++i)
        if (env[std::size_t(i)] >= threshold) {
            if (first < 0) first = i;
            last = i;
        }
    // Pauses between the first and last loud window are included, unlike in soundMsBetween(): loud
    // windows 2 and 9 give 8 * 5 = 40 ms. Silence gives 0.
    return first < 0 ? 0 : (last - first + 1) * kWindowMs;
}

bool AudioRecorder::saveWav(const std::string& path) const {
    const auto s = samples();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](std::uint32_t v) {
        const unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [f](std::uint16_t v) {
        const unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const std::uint32_t bytes = std::uint32_t(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own tag and size field: the header's 44 bytes less 8 are 36.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    // Format 1 is plain PCM; the next field is the single channel.
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16-bit
    // mono and must change together with it.
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (std::int16_t v : s) u16(std::uint16_t(v));
    // Closing writes out what is still buffered, so a failure there is reported too.
    return std::fclose(f) == 0;
}

}  // namespace korvane::testing
