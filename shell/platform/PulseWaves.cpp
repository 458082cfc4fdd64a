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
#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "PulsePlayback.h"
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
        PulsePlayback::Format format{};
        format.name = "Sound effects";
        format.role = "game";
        format.rate = kRate;
        format.channels = 1;
        format.targetMs = kTargetMs;
        format.requestMs = kRequestMs;
        format.prebuffer = false;  // never waits to fill up: an underrun plays silence and goes on
        format.flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        out_ = std::make_unique<PulsePlayback>(
            format, [this](pa_stream* s, std::size_t bytes) { writeFrom(s, bytes, PA_SEEK_RELATIVE); },
            [this](pa_stream*) {
                if (pendingStart_ && current_ >= 0) startLocked();
            });
    }

    ~PulseWavePlayer() override { out_.reset(); }

    void load(const QStringList& names, const QString& folder) override {
        WavePlayer::load(names, folder);
        std::vector<std::vector<std::int16_t>> pcm;
        for (const QString& f : files_) pcm.push_back(ReadWaveSamples(f, kRate));
        out_->lock();
        stopLocked();
        pcm_ = std::move(pcm);
        out_->unlock();
    }

    void play(int index) override {
        if (!valid(index)) return;
        out_->lock();
        playLocked(index);
        out_->unlock();
    }

    // The tone takes the slot after the waves.
    void playTone(int hertz, int ms) override {
        out_->lock();
        const std::size_t slot = std::size_t(names_.size());
        if (pcm_.size() <= slot) pcm_.resize(slot + 1);
        pcm_[slot] = ToneSamples(hertz, ms, kRate);
        playLocked(int(slot));
        out_->unlock();
    }

    void stop() override {
        out_->lock();
        stopLocked();
        out_->unlock();
    }

    bool isPlaying() const override {
        auto* self = const_cast<PulseWavePlayer*>(this);
        out_->lock();
        bool playing = false;
        if (current_ >= 0) {
            const int lengthMs = int(pcm_[std::size_t(current_)].size() * 1000 / kRate);
            const auto state = out_->state();
            pa_usec_t now = 0;
            if (state == PulsePlayback::State::Ready && !pendingStart_ && hasEnd_ &&
                pa_stream_get_time(out_->stream(), &now) >= 0)
                playing = now < end_;
            else if (state == PulsePlayback::State::Failed)
                playing = false;
            else
                playing = clock_.elapsed() < lengthMs + 30;  // bounded: nothing can hang on it
            if (!playing) self->current_ = -1;
        }
        out_->unlock();
        return playing;
    }

    QString kind() const override { return QStringLiteral("pulse"); }

private:
    bool ready() const { return out_->state() == PulsePlayback::State::Ready; }

    void playLocked(int index) {
        // A server that went away is looked for again, not more than every 2 s.
        if (out_->state() == PulsePlayback::State::Failed && out_->sinceConnect() > 2000) out_->connectLocked();
        if (index < int(pcm_.size()) && !pcm_[std::size_t(index)].empty()) {
            current_ = index;
            clock_.start();
            if (ready())
                startLocked();
            else
                pendingStart_ = true;  // starts as soon as the stream is up
        } else {
            stopLocked();
        }
    }

    // The rest of the effect, then silence.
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
        pa_stream* stream = out_->stream();
        const pa_timing_info* timing = pa_stream_get_timing_info(stream);
        pa_usec_t now = 0;
        if (timing && pa_stream_get_time(stream, &now) >= 0) {
            end_ = now + timing->sink_usec + pa_usec_t(source_->size()) * PA_USEC_PER_SEC / kRate;
            hasEnd_ = true;
        }
        writeFrom(stream, queued, PA_SEEK_RELATIVE_ON_READ);
    }

    void stopLocked() {
        current_ = -1;
        pendingStart_ = false;
        if (source_ && ready() && pos_ > 0) {
            source_ = nullptr;
            writeFrom(out_->stream(), 2 * kTargetMs * kBytesPerMs, PA_SEEK_RELATIVE_ON_READ);
        }
        source_ = nullptr;
    }

    std::vector<std::vector<std::int16_t>> pcm_;
    const std::vector<std::int16_t>* source_ = nullptr;  // what the stream plays (stream's lock)
    std::size_t pos_ = 0;
    int current_ = -1;             // the effect asked for last, while it may still play
    bool pendingStart_ = false;
    bool hasEnd_ = false;
    pa_usec_t end_ = 0;            // stream time at which the effect has been heard whole
    QElapsedTimer clock_;
    std::unique_ptr<PulsePlayback> out_;  // last: its thread calls into what is above
};

}  // namespace

std::unique_ptr<WavePlayer> CreatePulseWavePlayer() { return std::make_unique<PulseWavePlayer>(); }

}  // namespace korvane
