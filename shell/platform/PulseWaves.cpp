// Sound effects on one output stream of the desktop's sound server
// (PulseAudio, or PipeWire through its PulseAudio service).
//
// The stream is opened once, in the background, and kept running: it plays
// silence between effects, so an effect never waits for a stream to start.
// A new effect is written over the silence already queued at the server,
// from the point the server reads next, so it starts within a few
// milliseconds and cuts off the effect before it. The server's clock tells
// when the effect has really been played out, which is what the waiting
// sound routines wait for.
#include <pulse/pulseaudio.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "Waves.h"

namespace korvane {

namespace {

constexpr int kRate = 22050;               // the rate of our waves; others are converted
constexpr std::uint32_t kTargetMs = 100;   // what the server keeps queued (room for a loaded machine)
constexpr std::uint32_t kRequestMs = 10;   // it asks for more in steps of this
constexpr std::size_t kBytesPerMs = kRate * 2 / 1000;

class PulseWavePlayer : public WavePlayer {
public:
    PulseWavePlayer() {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) {
            state_ = State::Failed;
            return;
        }
        pa_threaded_mainloop_start(loop_);
        pa_threaded_mainloop_lock(loop_);
        connectLocked();
        pa_threaded_mainloop_unlock(loop_);
    }

    ~PulseWavePlayer() override {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        closeLocked();
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    void load(const QStringList& names, const QString& folder) override {
        WavePlayer::load(names, folder);
        std::vector<std::vector<std::int16_t>> pcm;
        for (const QString& f : files_) pcm.push_back(ReadWaveSamples(f, kRate));
        lock();
        stopLocked();
        pcm_ = std::move(pcm);
        unlock();
    }

    void play(int index) override {
        if (!valid(index)) return;
        lock();
        playLocked(index);
        unlock();
    }

    // The tone takes the slot after the waves.
    void playTone(int hertz, int ms) override {
        lock();
        const std::size_t slot = std::size_t(names_.size());
        if (pcm_.size() <= slot) pcm_.resize(slot + 1);
        pcm_[slot] = ToneSamples(hertz, ms, kRate);
        playLocked(int(slot));
        unlock();
    }

    void stop() override {
        lock();
        stopLocked();
        unlock();
    }

    bool isPlaying() const override {
        auto* self = const_cast<PulseWavePlayer*>(this);
        self->lock();
        bool playing = false;
        if (current_ >= 0) {
            const int lengthMs = int(pcm_[std::size_t(current_)].size() * 1000 / kRate);
            pa_usec_t now = 0;
            if (state_ == State::Ready && !pendingStart_ && hasEnd_ && pa_stream_get_time(stream_, &now) >= 0)
                playing = now < end_;
            else if (state_ == State::Failed)
                playing = false;
            else
                playing = clock_.elapsed() < lengthMs + 30;  // bounded: nothing can hang on it
            if (!playing) self->current_ = -1;
        }
        self->unlock();
        return playing;
    }

    QString kind() const override { return QStringLiteral("pulse"); }

private:
    enum class State { Connecting, Ready, Failed };

    void playLocked(int index) {
        if (state_ == State::Failed && retryClock_.isValid() && retryClock_.elapsed() > 2000) connectLocked();
        if (index < int(pcm_.size()) && !pcm_[std::size_t(index)].empty()) {
            current_ = index;
            clock_.start();
            if (state_ == State::Ready)
                startLocked();
            else
                pendingStart_ = true;  // starts as soon as the stream is up
        } else {
            stopLocked();
        }
    }

    void lock() const {
        if (loop_) pa_threaded_mainloop_lock(loop_);
    }
    void unlock() const {
        if (loop_) pa_threaded_mainloop_unlock(loop_);
    }

    void connectLocked() {
        closeLocked();
        state_ = State::Connecting;
        retryClock_.start();
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Korvane");
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Korvane", props);
        pa_proplist_free(props);
        if (!context_) {
            state_ = State::Failed;
            return;
        }
        pa_context_set_state_callback(context_, &PulseWavePlayer::OnContextState, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) state_ = State::Failed;
    }

    void closeLocked() {
        if (stream_) {
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }

    static void OnContextState(pa_context* c, void* data) {
        auto* self = static_cast<PulseWavePlayer*>(data);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->state_ = State::Failed;
            break;
        default:
            break;
        }
    }

    void openStream() {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = kRate;
        spec.channels = 1;
        stream_ = pa_stream_new(context_, "Sound effects", &spec, nullptr);
        if (!stream_) {
            state_ = State::Failed;
            return;
        }
        pa_stream_set_state_callback(stream_, &PulseWavePlayer::OnStreamState, this);
        pa_stream_set_write_callback(stream_, &PulseWavePlayer::OnWrite, this);
        pa_buffer_attr attr{};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(kTargetMs * kBytesPerMs);
        attr.prebuf = 0;  // never waits to fill up: an underrun plays silence and goes on
        attr.minreq = std::uint32_t(kRequestMs * kBytesPerMs);
        attr.fragsize = std::uint32_t(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                             PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) state_ = State::Failed;
    }

    static void OnStreamState(pa_stream* s, void* data) {
        auto* self = static_cast<PulseWavePlayer*>(data);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            self->state_ = State::Ready;
            if (self->pendingStart_ && self->current_ >= 0) self->startLocked();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            self->state_ = State::Failed;
            break;
        default:
            break;
        }
    }

    // The server asks for more: the rest of the effect, then silence.
    static void OnWrite(pa_stream* s, std::size_t bytes, void* data) {
        auto* self = static_cast<PulseWavePlayer*>(data);
        self->writeFrom(s, bytes, PA_SEEK_RELATIVE);
    }

    void writeFrom(pa_stream* s, std::size_t bytes, pa_seek_mode_t seek) {
        bytes &= ~std::size_t(1);
        if (bytes == 0) return;
        std::vector<std::int16_t> out(bytes / 2, 0);
        if (source_ && pos_ < source_->size()) {
            const std::size_t n = std::min(out.size(), source_->size() - pos_);
            std::memcpy(out.data(), source_->data() + pos_, n * 2);
            pos_ += n;
        }
        pa_stream_write(s, out.data(), bytes, nullptr, 0, seek);
    }

    // The effect goes over what is queued, from where the server reads next;
    // twice the queue's length is written so nothing of the old one is left.
    void startLocked() {
        pendingStart_ = false;
        source_ = &pcm_[std::size_t(current_)];
        pos_ = 0;
        const std::size_t queued = 2 * kTargetMs * kBytesPerMs;
        hasEnd_ = false;
        const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
        pa_usec_t now = 0;
        if (timing && pa_stream_get_time(stream_, &now) >= 0) {
            end_ = now + timing->sink_usec + pa_usec_t(source_->size()) * PA_USEC_PER_SEC / kRate;
            hasEnd_ = true;
        }
        writeFrom(stream_, queued, PA_SEEK_RELATIVE_ON_READ);
    }

    void stopLocked() {
        current_ = -1;
        pendingStart_ = false;
        if (source_ && state_ == State::Ready && pos_ > 0) {
            source_ = nullptr;
            writeFrom(stream_, 2 * kTargetMs * kBytesPerMs, PA_SEEK_RELATIVE_ON_READ);
        }
        source_ = nullptr;
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<State> state_{State::Connecting};
    std::vector<std::vector<std::int16_t>> pcm_;
    const std::vector<std::int16_t>* source_ = nullptr;  // what the stream plays (mainloop lock)
    std::size_t pos_ = 0;
    int current_ = -1;             // the effect asked for last, while it may still play
    bool pendingStart_ = false;
    bool hasEnd_ = false;
    pa_usec_t end_ = 0;            // stream time at which the effect has been heard whole
    QElapsedTimer clock_;
    QElapsedTimer retryClock_;
};

}  // namespace

std::unique_ptr<WavePlayer> CreatePulseWavePlayer() { return std::make_unique<PulseWavePlayer>(); }

}  // namespace korvane
