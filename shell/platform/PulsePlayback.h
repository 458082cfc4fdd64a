// One playback stream on the desktop's sound server (PulseAudio, or PipeWire
// through its PulseAudio service), run by the sound library's own thread:
// the sound effects and the music each have one.
//
// The server asks for more when it needs it; `fill` answers on the library's
// thread with the lock held, so the owner holds the lock (lock, unlock)
// around anything that fill reads. The stream connects when it is made. A
// server that goes away fails the stream, which stays failed until the
// owner connects again (connectLocked); losses() counts the streams that
// were up and went away.
#pragma once

#include <pulse/pulseaudio.h>

#include <QElapsedTimer>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace korvane {

class PulsePlayback {
public:
    enum class State { Connecting, Ready, Failed };

    struct Format {
        const char* name;          // the stream's name at the server
        const char* role;          // its media role ("game", "music")
        int rate;                  // frames a second, 16-bit samples
        int channels;
        std::uint32_t targetMs;    // what the server keeps queued
        std::uint32_t requestMs;   // it asks for more in steps of about this
        bool prebuffer;            // fill up before playing; else an underrun plays silence and goes on
        pa_stream_flags_t flags;   // PA_STREAM_ADJUST_LATENCY is always set
    };
    // Asked for `bytes` more (library's thread, lock held).
    using Fill = std::function<void(pa_stream*, std::size_t bytes)>;
    // The stream is up (library's thread, lock held).
    using Up = std::function<void(pa_stream*)>;

    PulsePlayback(Format format, Fill fill, Up up = {});
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    void lock() const;
    void unlock() const;

    // Closes what was open and connects anew (lock held).
    void connectLocked();
    State state() const { return state_; }
    // Milliseconds since the last connection was begun.
    qint64 sinceConnect() const { return tried_.isValid() ? tried_.elapsed() : 0; }
    std::uint64_t losses() const { return losses_; }
    // The stream (lock held); use it only while state() is Ready.
    pa_stream* stream() const { return stream_; }
    std::size_t bytesPerMs() const { return std::size_t(format_.rate) * 2 * std::size_t(format_.channels) / 1000; }

private:
    void closeLocked();
    void fail();
    void openStream();
    static void OnContextState(pa_context* c, void* data);
    static void OnStreamState(pa_stream* s, void* data);
    static void OnWrite(pa_stream* s, std::size_t bytes, void* data);

    Format format_;
    Fill fill_;
    Up up_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::atomic<State> state_{State::Failed};
    std::atomic<std::uint64_t> losses_{0};
    QElapsedTimer tried_;
};

}  // namespace korvane
